// The critical trigger's pad test through the battle script's pad built-in,
// and its times reported to the battle logic's callback.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Vorl/Builtins/VFXVorlBuiltins.h"
#include "Development/Src/VFX/Vorl/VFXCriticalTrigger.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingStandIns.h"
#include "Tests/Development/Src/VFX/Vorl/VorlRecordingTrigger.h"
#include "Tests/Development/Src/VFX/Vorl/VorlTestKit.h"

#include <gtest/gtest.h>

// The battle menu of a menu manager (over a window manager) made for the
// test when none exists.
static UPellBattleMenu* TestBtlMenu()
{
    // The class set-up comes before any instance, and the window manager before the menu manager
    // that sits over it.
    UPellBattleMenu::StaticClass();
    UObject::StaticInitClasses();
    UPellWindowManager::CreateInstance();
    UPellMenuManager* Menus = UPellMenuManager::CreateInstance();
    Menus->CreateBtlMenu();
    return Menus->GetBtlMenu();
}


namespace
{
// The battle logic's callback, recorded.
int32 Script_CriticalTrigger_Callback(int32 Elapsed, int32 Start, int32 End, int32 Length, int32 Button)
{
    return BattleStandIn("Script_CriticalTrigger_Callback", -1, Elapsed, Start, End, Length, Button);
}
BATTLE_FUNCTION_OVERRIDE(Script_CriticalTrigger_Callback, 5)

TEST(VFXDirectorLinksTest, TheTriggerReadsPadButtonsThroughThePadBuiltin)
{
    VFXVorl_InstallBuiltins();
    FRecordingBuiltins Builtins;
    // Declared outside the loop because the pad answer captures it by reference, so each call is
    // judged against the frame being stepped.
    int32 Frame = 0;
    // Pad 26 (trigger button 3) goes down at frame 12.
    Builtins.Answer(EBuiltin::_Prog_GetGamePadTrg, [&Frame](const BuiltinArgs& Args)
                    { return Args.Int(1) == 0 && Args.Int(2) == 26 && Frame == 12; });
    UVorlTestRecordingTrigger& Menu = VorlTest_RecordingTrigger(*TestBtlMenu());
    // The menu can outlive a test, so its log is emptied before and after to keep one trigger's
    // calls apart from another's.
    Menu.Calls.clear();
    FVorlCriticalTrigger Trigger;
    uint32 Flags = 0;
    // Button 3 with a window from 10 to 20 in a length of 30, so a press at frame 12 falls inside
    // the window and succeeds.
    Trigger.Start(Flags, 0, 3, 10, 20, 30, 0, 0);
    // The loop normally ends when the trigger clears its running flag. The bound of 40 lies past
    // the length of 30, so a trigger that fails to stop cannot hang the test.
    for (; Frame < 40 && (Flags & VBATTLE_TriggerRunning); ++Frame)
        Trigger.Step(Flags);
    EXPECT_EQ(Trigger.Result, VTRIGGER_Success);
    EXPECT_EQ(Menu.Calls.back(),
              (FPellCallLog::FCall{"SetResult", {3, 1, 0}}));
    // Frames 0 to 12 are 13 steps, giving 65 calls. The pressing frame still asks about all five
    // buttons, and nothing is asked afterwards.
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_GetGamePadTrg), 13 * 5)
        << "five buttons a frame until one is down";
    Menu.Calls.clear();
}
TEST(VFXDirectorLinksTest, TheTriggerReportsItsTimesAndButtonToTheCallbackEveryFrame)
{
    VFXVorl_InstallBuiltins();
    FRecordingBuiltins Builtins;
    FRecordingStandIns StandIns;
    UVorlTestRecordingTrigger& Menu = VorlTest_RecordingTrigger(*TestBtlMenu());
    FVorlCriticalTrigger Trigger;
    uint32 Flags = 0;
    Trigger.Start(Flags, 0, 3, 10, 20, 30, 0, 0);
    // Three steps stay well before the window opens at 10, so the reports do not depend on a press
    // or a result.
    for (int32 Frame = 0; Frame < 3; ++Frame)
        Trigger.Step(Flags);
    const std::vector<FStandInCall> Calls = StandIns.CallsOf("Script_CriticalTrigger_Callback");
    ASSERT_EQ(Calls.size(), 3u);
    // The first report carries an elapsed time of 0, not 1, and the third is {2, 10, 20, 30, 3}.
    for (int32 Frame = 0; Frame < 3; ++Frame)
        EXPECT_EQ(Calls[size_t(Frame)].Args, (std::vector<int32>{Frame, 10, 20, 30, 3})) << "frame " << Frame;
    Menu.Calls.clear();
}
} // namespace
