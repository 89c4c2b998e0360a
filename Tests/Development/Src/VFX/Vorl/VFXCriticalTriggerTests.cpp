// The critical trigger frame by frame with scripted pad buttons: what the
// battle HUD is told, the result the battle logic reads and the times it gets.
#include "Development/Src/QuorGame/Script/BuiltinState.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Vorl/VFXCriticalTrigger.h"
#include "Platform/Core/Random.h"
#include "Tests/Development/Src/VFX/Vorl/VorlRecordingTrigger.h"
#include "Tests/Development/Src/VFX/Vorl/VorlTestKit.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

// The battle menu of a menu manager (over a window manager) made for the
// test when none exists.
static UPellBattleMenu* TestBtlMenu()
{
    UPellBattleMenu::StaticClass();
    UObject::StaticInitClasses();
    UPellWindowManager::CreateInstance();
    UPellMenuManager* Menus = UPellMenuManager::CreateInstance();
    Menus->CreateBtlMenu();
    return Menus->GetBtlMenu();
}


namespace
{
// What the battle menu passed to its critical trigger window.
using FCall = FPellCallLog::FCall;

// In the cases below a trigger that wants a button logs Start first, while one with button 0 logs
// nothing but its result.
const FCall Prepare{"Start", {}};
const FCall Show{"StartJT", {}};
const FCall Hide{"EndJT", {}};
// Button is the place of the pressed pad button counted from 1: pads 24 to 27 give 1 to 4, and 0
// means that no press gave the result. Value is 0 for too early, 1 for success, 2 for too late and
// 3 for a miss.
FCall Result(int32 Button, int32 Value, int32 Option = 0)
{
    return {"SetResult", {Button, Value, Option}};
}

// A seed whose first draw is 0.
uint32 SeedDrawingZero()
{
    // Works out each seed's first draw by formula, without touching the generator. Seed 0 gives
    // 2531011 >> 16 = 38 and is passed over. The unsigned product may wrap; as the multiplier is
    // odd, every 32-bit state is reached by some seed, so the loop ends.
    for (uint32 Seed = 0;; ++Seed)
        if ((((Seed * 214013u + 2531011u) >> 16) & 0x7fffu) == 0)
            return Seed;
}

// Drives one trigger with buttons scripted by frame number. The links, the perfect switch and the
// settings outlive a test, so SetUp prepares them and TearDown puts them back.
class FCriticalTriggerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Menu().Calls.clear();
        FVorlCriticalTrigger::AlwaysPerfect() = false;
        Builtin_GetSettings().CTAutoEndTrigger = 0;
        FVorlCriticalTriggerLinks& Links = FVorlCriticalTrigger::Links();
        // The buttons are looked up at call time, so a test can fill Pads after SetUp; a frame
        // without an entry has no button down.
        Links.IsPadButtonPressed = [this](int32 PadButton)
        {
            const auto It = Pads.find(Frame);
            return It != Pads.end() && It->second.count(PadButton) > 0;
        };
        Links.ReportTimes = [this](int32 Elapsed, int32 Start, int32 End, int32 Length, int32 Button) {
            Times.push_back({Elapsed, Start, End, Length, Button});
        };
        appSRand(1);
    }
    void TearDown() override
    {
        // Both callbacks hold the address of this fixture and must be gone before it is destroyed.
        FVorlCriticalTrigger::Links() = {};
        FVorlCriticalTrigger::AlwaysPerfect() = false;
        Builtin_ResetSettings();
        Menu().Calls.clear();
    }

    static UVorlTestRecordingTrigger& Menu() { return VorlTest_RecordingTrigger(*TestBtlMenu()); }

    // Steps the trigger until it stops (at most 100 frames); the frame count.
    int32 Run()
    {
        // Frame has to be right before each step because the pad callback reads it. It is raised
        // after the step, so a trigger that stops in frame 30 returns 31. The limit keeps one that
        // does not stop from hanging the test.
        for (Frame = 0; Frame < 100 && (Flags & VBATTLE_TriggerRunning); ++Frame)
            Trigger.Step(Flags);
        return Frame;
    }

    FVorlCriticalTrigger Trigger;
    uint32 Flags = 0;
    int32 Frame = 0;
    std::map<int32, std::set<int32>> Pads; // frame -> pad buttons down
    TArray<std::array<int32, 5>> Times;
};

TEST_F(FCriticalTriggerTest, ScriptedButtonsGiveTheirResultsPromptsAndReports)
{
    // Button 2 (pad 25) wanted between frames 10 and 20 of 30, unless the
    // case wants none (button 0: the chance decides).
    struct FCase
    {
        const char* Name;
        int32 Button;
        int32 ChancePercent;
        int32 Option;
        std::map<int32, std::set<int32>> Pads;
        bool bPerfect;
        bool bAutoEnd;
        TArray<FCall> Expected;
        int32 FinalResult;
    };
    // With the window at 10 to 20, frame 15 is inside, 5 early and 25 late. An early press ends
    // the trigger before the prompt is shown, so StartJT is missing; a late one finds it hidden,
    // so EndJT precedes the result. A second button spoils the right one: pads 25 and 27 together
    // report button 4 with a miss.
    const FCase Cases[] = {
        {"pressed inside the window", 2, 0, 0, {{15, {25}}}, false, false, {Prepare, Show, Result(2, 1)}, 1},
        {"pressed before the window", 2, 0, 0, {{5, {25}}}, false, false, {Prepare, Result(2, 0)}, 0},
        {"pressed after the window",
         2,
         0,
         0,
         {{25, {25}}},
         false,
         false,
         {Prepare, Show, Hide, Result(2, 2)},
         2},
        {"the wrong button", 2, 0, 0, {{15, {26}}}, false, false, {Prepare, Show, Result(3, 3)}, 3},
        {"the right one with another",
         2,
         0,
         0,
         {{15, {25, 27}}},
         false,
         false,
         {Prepare, Show, Result(4, 3)},
         3},
        {"another with the right one",
         2,
         0,
         0,
         {{15, {24, 25}}},
         false,
         false,
         {Prepare, Show, Result(1, 3)},
         3},
        {"a press after the result",
         2,
         0,
         0,
         {{15, {25}}, {17, {26}}},
         false,
         false,
         {Prepare, Show, Result(2, 1)},
         1},
        {"never pressed", 2, 0, 0, {}, false, false, {Prepare, Show, Hide, Result(0, 3)}, 3},
        {"CTPERFECT without a press", 2, 0, 0, {}, true, false, {Prepare, Show, Result(0, 1)}, 1},
        {"the option passed on", 2, 0, 1, {{15, {25}}}, false, false, {Prepare, Show, Result(2, 1, 1)}, 1},
        {"no button, a sure chance", 0, 100, 0, {}, false, false, {Result(0, 1)}, 1},
        {"no button, no chance", 0, 0, 0, {}, false, false, {Result(0, 3)}, 3},
        {"no button, auto-end", 0, 0, 0, {}, false, true, {Result(0, 1)}, 1},
        {"no button, buttons pressed", 0, 0, 0, {{15, {25, 26}}}, false, false, {Result(0, 3)}, 3},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Menu().Calls.clear();
        Pads = Case.Pads;
        FVorlCriticalTrigger::AlwaysPerfect() = Case.bPerfect;
        Builtin_GetSettings().CTAutoEndTrigger = Case.bAutoEnd ? 1 : 0;
        Flags = 0;
        Trigger.Start(Flags, 77, Case.Button, 10, 20, 30, Case.ChancePercent, Case.Option);
        Run();
        EXPECT_EQ(Menu().Calls, Case.Expected);
        EXPECT_EQ(Trigger.Result, Case.FinalResult) << "the battle logic reads the result shown";
        EXPECT_EQ(Flags & VBATTLE_TriggerRunning, 0u);
        EXPECT_NE(Flags & VBATTLE_TriggerReported, 0u);
        EXPECT_EQ(Flags & VBATTLE_TriggerPromptShown, 0u);
    }
}

TEST_F(FCriticalTriggerTest, ADrawOfZeroDoesNotPassAZeroChance)
{
    const uint32 Seed = SeedDrawingZero();
    appSRand(Seed);
    ASSERT_EQ(appRand(), 0);
    // The check above used up the first draw, so the seed is set again to give the trigger that
    // same 0. A 0 passes a plain draw <= chance test even at chance 0.
    appSRand(Seed);
    Trigger.Start(Flags, 0, 0, 0, 5, 10, 0, 0);
    Run();
    EXPECT_EQ(Menu().Calls, (TArray<FCall>{Result(0, 3)}));
    EXPECT_EQ(Trigger.Result, VTRIGGER_Miss);
}

TEST_F(FCriticalTriggerTest, TheChanceIsRolledUntilTheResultIsShownAndThenStands)
{
    // A seed whose first draw passes a 50 % chance and a later one fails it.
    uint32 Seed = 1;
    // On the scale draw / 32767 a draw of 16383 passes 0.5 and 16384 fails. One of the ten later
    // draws must fail, so that a roll repeated after the success could turn it into a miss.
    for (;; ++Seed)
    {
        appSRand(Seed);
        bool bFirst = float(appRand()) / 32767.0f <= 0.5f, bLaterFails = false;
        for (int32 I = 0; I < 10; ++I)
            bLaterFails |= float(appRand()) / 32767.0f > 0.5f;
        if (bFirst && bLaterFails)
            break;
    }
    appSRand(Seed);
    Trigger.Start(Flags, 0, 0, 10, 20, 30, 50, 0);
    Run();
    EXPECT_EQ(Menu().Calls, (TArray<FCall>{Result(0, 1)}));
    EXPECT_EQ(Trigger.Result, VTRIGGER_Success);
}

TEST_F(FCriticalTriggerTest, AWindowPastTheLengthEndsWithAMissAndButtonZero)
{
    // Even a chance of 100 % gives a miss, because the length of 30 runs out before the window
    // opens at 40.
    Trigger.Start(Flags, 0, 0, 40, 50, 30, 100, 0);
    EXPECT_EQ(Run(), 31); // frames 0..30: 30 frames of 1/30 s pass 1.0 s
    EXPECT_EQ(Menu().Calls, (TArray<FCall>{Result(0, 3)}));
}

TEST_F(FCriticalTriggerTest, CTPerfectDecidesInTheFirstFrameOfTheWindow)
{
    FVorlCriticalTrigger::AlwaysPerfect() = true;
    Trigger.Start(Flags, 0, 3, 10, 20, 30, 0, 0);
    // Stepped by hand so that the decided bit can be checked after each frame: clear for frames 0
    // to 9, set for 10 and 11.
    for (Frame = 0; Frame < 12; ++Frame)
    {
        Trigger.Step(Flags);
        EXPECT_EQ((Flags & VBATTLE_TriggerDecided) != 0, Frame >= 10) << "frame " << Frame;
    }
    EXPECT_EQ(Trigger.Result, VTRIGGER_Success);
    EXPECT_EQ(Trigger.ResultButton, 0);
}

TEST_F(FCriticalTriggerTest, StartSetsTheStateAndTheBattleLogicGetsTheTimesInFrames)
{
    // Leftover trigger bits from an earlier run have to go, while the unrelated 0x1 has to stay.
    Flags = VBATTLE_TriggerDecided | VBATTLE_TriggerReported | VBATTLE_TriggerOption | 0x1;
    Trigger.Start(Flags, 5, 1, 3, 6, 9, 50, 0);
    EXPECT_EQ(Flags, 0x1 | VBATTLE_TriggerRunning | VBATTLE_TriggerPromptShown | VBATTLE_TriggerPromptWaits);
    EXPECT_EQ(Trigger.Owner, 5);
    EXPECT_FLOAT_EQ(Trigger.SuccessChance, 0.5f);
    // -1 stands for no result yet, which differs from 0, a result without a button.
    EXPECT_EQ(Trigger.ResultButton, -1);
    EXPECT_EQ(Trigger.Result, VTRIGGER_Miss);
    const int32 Frames = Run();
    // Each step reports once, the last one included, so the elapsed values run 0, 1, 2 and on
    // without a gap.
    ASSERT_EQ(int32(Times.size()), Frames);
    for (int32 I = 0; I < Frames; ++I)
        EXPECT_EQ(Times[size_t(I)], (std::array<int32, 5>{I, 3, 6, 9, 1})) << "frame " << I;
    // A step while stopped does nothing.
    Trigger.Step(Flags);
    EXPECT_EQ(int32(Times.size()), Frames);
}
} // namespace
