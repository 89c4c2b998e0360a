/*
 * Drives the benchmark's run overlay frame by frame and checks its key lock, its abandon prompt,
 * its handling of the loading movie and the figures it computes. A test panel holds the flags and
 * the two timers and lends them to the overlay in its tick, so a test sets them, calls Step and
 * reads them back. Keys go in through a replaced player input and must be pressed before the frame
 * that is to see them. The fixture swaps the global field, counters and menu links and restores
 * them afterwards; the figures test does its own swapping by hand.
 */
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchOverlay.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Win32/Display.h"
#include "Tests/Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A panel that runs the overlay as the benchmark panel does: its flags, key
// lock and prompt time, the overlay after its own tick and as its draw.
class UBenchOverlayTestPanel : public UPellMenuScreenPanel
{
    DECLARE_CLASS(UBenchOverlayTestPanel, UPellMenuScreenPanel, CLASS_Transient, QuorGame)
public:
    // The overlay writes its results back into the panel's flags and timers, which is how the
    // tests can read KeyLock and PromptTime after a frame. A closed panel does not run the
    // overlay, so its timers stand still.
    void Tick(float DeltaSeconds) override
    {
        UPellMenuScreenPanel::Tick(DeltaSeconds);
        if (GetState() != PELLWINDOW_CLOSED)
            DaxBenchOverlay_Tick({Flags, KeyLock, PromptTime}, DeltaSeconds);
    }
    void DrawWidgets(FCanvas* Canvas) override { DaxBenchOverlay_Draw(*this, Canvas, Flags, PromptTime); }

    uint32 Flags = 0;
    // Seconds left in which keys are dropped; it runs down only while measuring and waits while
    // the loading movie plays.
    float KeyLock = 0.0f;
    // Seconds left for the prompt, 0 when none is up; a key starts it at 5.
    float PromptTime = 0.0f;
};
IMPLEMENT_CLASS(UBenchOverlayTestPanel)

namespace
{
// The overlay over a run just started (measuring, a 3 s lock), with a field
// manager, the game input capturing, the measurement's counters and the
// loop switch back at their start.
class DaxBenchOverlayTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        FPellCommonWindowTest::SetUp();
        UBenchOverlayTestPanel::StaticClass();
        UObject::StaticInitClasses();
        ImportContentScenes(TEXT("MENU_BENCH_0"), "MENU_BENCH_0.t3d", false);
        appForceHeadless(true);
        // Each value that TearDown puts back from a copy is saved before the ASSERT on the panel
        // below. GoogleTest runs TearDown even after a fatal failure in SetUp, so a copy taken
        // later could be restored while still empty.
        SavedField = GQuorField;
        Field = ConstructObject<UQuorField>();
        // Rooted so that garbage collection leaves it alone while the test holds it by a plain
        // pointer.
        Field->AddToRoot();
        GQuorField = Field;
        Game = ConstructObject<UBenchResultTestInput>(Controller);
        Game->AddToRoot();
        Controller->PlayerInput = Game;
        Game->StartHistKey();
        SavedCounters = DaxMenuInfo_GetBenchmarkCounters();
        DaxMenuInfo_GetBenchmarkCounters() = {};
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        Panel = Create<UBenchOverlayTestPanel>();
        ASSERT_NE(Panel, nullptr);
        Panel->AttachScene(Menu->GetUIScene(DAXBENCHRESULT_SCENE));
        Panel->BindAnimations();
        // The measurement's bit is the panel's.
        DaxMenuInfo_GetLinks().BenchmarkFlags = [this](UPellWindow*) { return &Panel->Flags; };
        Panel->Flags = DAXBENCHOVERLAY_MEASURING;
        Panel->KeyLock = 3.0f;
        Benchtitle_GetSettings() = {};
    }
    void TearDown() override
    {
        Benchtitle_GetSettings() = {};
        // The link made in SetUp captures this fixture and returns the address of its panel's
        // flags, so it must not stay in the global links after the test.
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
        DaxMenuInfo_GetBenchmarkCounters() = SavedCounters;
        GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
        Controller->PlayerInput = nullptr;
        Game->RemoveFromRoot();
        GQuorField = SavedField;
        Field->RemoveFromRoot();
        appForceHeadless(false);
        FPellCommonWindowTest::TearDown();
    }

    // Keys pressed, then one frame of Seconds.
    void Step(std::initializer_list<const TCHAR*> Keys, float Seconds)
    {
        for (const TCHAR* Key : Keys)
            Game->Press(Key);
        Frame({}, Seconds);
    }

    UQuorField* Field = nullptr;
    UQuorField* SavedField = nullptr;
    UBenchResultTestInput* Game = nullptr;
    UBenchOverlayTestPanel* Panel = nullptr;
    FDaxBenchmarkCounters SavedCounters;
    FDaxMenuInfoLinks SavedInfoLinks;
};

TEST_F(DaxBenchOverlayTest, TheLockDropsKeysThenAKeyPromptsAndOnlyEscapeUnderThePromptAbandons)
{
    // C refers to the live counters, not to a copy. Six of them get values other than 0, so the
    // zeros at the end show that abandoning the run cleared them.
    FDaxBenchmarkCounters& C = DaxMenuInfo_GetBenchmarkCounters();
    C.Frames = 90;
    C.Seconds = 3.0;
    C.PrevFrames = 40;
    C.PrevSeconds = 2.0;
    C.RunFrames = 40;
    C.RunSeconds = 2;
    struct FStep
    {
        const char* Name;
        // The list does not own its keys. The arrays behind it live as long as Steps because Steps
        // is initialised directly with braces; a constructor taking the list would leave it
        // dangling.
        std::initializer_list<const TCHAR*> Keys;
        float Seconds;
        float Prompt; // the prompt time afterwards
        // Played() hands over the sounds since the call before, so a sound is expected in one step
        // only.
        std::vector<int32> Sounds;
    };
    // The steps run on from each other. The lock goes 3.0, 2.0, 0.5, 0.0, and the frame that
    // reaches 0 still drops its key. The frame that opens the prompt takes nothing off it, so it
    // stands at the full 5.0 after 0.5 s; then it goes 4.0, 3.0, 0.0, and the last step opens it
    // anew.
    const FStep Steps[] = {
        {"a key in the lock is thrown away", {TEXT("Escape")}, 1.0f, 0.0f, {}},
        {"still locked", {TEXT("Space")}, 1.5f, 0.0f, {}},
        {"the lock runs out: the key of that frame is dropped", {TEXT("Space")}, 0.5f, 0.0f, {}},
        {"a mouse button opens the prompt", {TEXT("LeftMouseButton")}, 0.5f, 5.0f, {2}},
        {"a pad button under the prompt does nothing", {TEXT("Gamepad_Button_A")}, 1.0f, 4.0f, {}},
        {"another key does not extend it", {TEXT("Space")}, 1.0f, 3.0f, {}},
        {"the prompt runs out", {}, 3.0f, 0.0f, {}},
        {"Escape first opens the prompt only", {TEXT("Escape")}, 0.5f, 5.0f, {2}},
    };
    for (const FStep& S : Steps)
    {
        Step(S.Keys, S.Seconds);
        EXPECT_FLOAT_EQ(Panel->PromptTime, S.Prompt) << S.Name;
        EXPECT_EQ(Played(), S.Sounds) << S.Name;
        EXPECT_EQ(Field->MapJumpState, 0) << S.Name;
        EXPECT_TRUE(Panel->Flags & DAXBENCHOVERLAY_MEASURING) << S.Name;
    }

    // The prompt is still up from the table's last step, so this second Escape abandons the run
    // instead of opening a prompt.
    Step({TEXT("Escape")}, 0.5f);
    EXPECT_EQ(Played(), (std::vector<int32>{2}));
    EXPECT_FALSE(Panel->Flags & DAXBENCHOVERLAY_MEASURING) << "the measurement stopped";
    EXPECT_NE(Field->MapJumpState, 0);
    EXPECT_EQ(Field->TargetMapName.ToUtf8(), "BM0_0101");
    EXPECT_EQ(C.Frames, 0);
    EXPECT_EQ(C.Seconds, 0.0);
    EXPECT_EQ(C.PrevFrames, 0);
    EXPECT_EQ(C.PrevSeconds, 0.0);
    EXPECT_EQ(C.RunFrames, 0);
    EXPECT_EQ(C.RunSeconds, 0);
}

TEST_F(DaxBenchOverlayTest, APendingJumpOrNoMeasurementTakesNoKeysAndAPendingJumpEndsThePrompt)
{
    // With no lock and 2 s of prompt, a frame of 0.1 s alone would leave 1.9 s; the expected 0
    // shows that the pending jump ended it.
    Panel->KeyLock = 0.0f;
    Panel->PromptTime = 2.0f;
    Field->MapJumpState = 8;
    Step({TEXT("Space")}, 0.1f);
    EXPECT_FLOAT_EQ(Panel->PromptTime, 0.0f) << "a map jump in progress resets the prompt";
    EXPECT_TRUE(Played().empty());

    Field->MapJumpState = 0;
    Panel->Flags = 0;
    Panel->KeyLock = 3.0f;
    Step({TEXT("Space")}, 1.0f);
    EXPECT_FLOAT_EQ(Panel->KeyLock, 3.0f) << "nothing runs while not measuring";
    EXPECT_TRUE(Played().empty());
}

TEST_F(DaxBenchOverlayTest, TheLoadingMoviePlaysUntilTheFadeLiftsAndHoldsTheLock)
{
    GetFullScreenMovie().GameThreadPlayMovie(EMovieMode(129), TEXT("Movies\\loading.bik"), 0);
    ASSERT_TRUE(
        !GetFullScreenMovie().GameThreadIsMovieFinished(GetFullScreenMovie().GameThreadGetLastMovieName()));
    Windows->FadeOut(PELLFADE_BLACK, 0.0f);
    Step({TEXT("Space")}, 1.0f);
    Step({}, 1.0f);
    EXPECT_FALSE(
        GetFullScreenMovie().GameThreadIsMovieFinished(GetFullScreenMovie().GameThreadGetLastMovieName()))
        << "fully black: the movie is left to play";
    EXPECT_FLOAT_EQ(Panel->KeyLock, 3.0f) << "the lock waits for the movie";
    Windows->FadeIn(PELLFADE_BLACK, 1.0f);
    Step({}, 0.1f); // the panel ticks before the fade steps: still black here
    Step({}, 0.1f);
    EXPECT_TRUE(
        GetFullScreenMovie().GameThreadIsMovieFinished(GetFullScreenMovie().GameThreadGetLastMovieName()))
        << "the fade lifting stops it";
    // This frame alone counts against the lock: 3.0 - 0.5 = 2.5. The two frames of 0.1 s before
    // it, the one that stopped the movie included, took nothing off.
    Step({}, 0.5f);
    EXPECT_FLOAT_EQ(Panel->KeyLock, 2.5f);
}

TEST(DaxBenchOverlayFigures, TheRateIsOfTheLastTwentyFramesAndTheLoopAverageCarriesTheRunBefore)
{
    // The checks here are EXPECTs, which go on after a failure, so the lines at the end that
    // restore the globals are still reached.
    const FDaxBenchmarkCounters Saved = DaxMenuInfo_GetBenchmarkCounters();
    UQuorField* SavedField = GQuorField;
    UQuorField* Field = ConstructObject<UQuorField>();
    GQuorField = Field;
    struct FCase
    {
        const char* Name;
        int32 Frames;
        double Seconds;
        int32 RunFrames, RunSeconds;
        int32 Ring; // entries of 0.05 s stored
        int32 Loop;
        bool bShown;
        double Rate;
        bool bLoopShown;
        double LoopAverage;
    };
    // Twenty entries of 0.05 s make 1 s, so the rate is 20 / 1 = 20; ten make 0.5 s and the
    // divisor stays 20 frames, giving 40. The loop average uses whole seconds: 600 frames in 20.5
    // s give 600 / 20 = 30, and with the run before (600 + 300) / (20 + 10) = 30.
    const FCase Cases[] = {
        {"a full ring", 600, 20.5, 0, 0, 20, 1, true, 20.0, true, 30.0},
        {"half a ring: the empty entries count 0", 600, 20.5, 0, 0, 10, 0, true, 20.0 / 0.5, false, 0.0},
        {"the run before carried", 600, 20.9, 300, 10, 20, 1, true, 20.0, true, 900.0 / 30.0},
        {"under a second shows nothing", 20, 0.99, 0, 0, 20, 1, false, 20.0, false, 0.0},
        {"no frame shows nothing", 0, 5.0, 0, 0, 0, 1, false, 0.0, true, 0.0},
        {"loop on, no whole second yet", 20, 0.5, 0, 0, 20, 1, false, 20.0, false, 0.0},
    };
    for (const FCase& C : Cases)
    {
        FDaxBenchmarkCounters& K = DaxMenuInfo_GetBenchmarkCounters();
        // Empties the ring too, so the 20 entries of one case do not linger in the next, which
        // stores 10.
        K = {};
        K.Frames = C.Frames;
        K.Seconds = C.Seconds;
        K.RunFrames = C.RunFrames;
        K.RunSeconds = C.RunSeconds;
        for (int32 I = 0; I < C.Ring; ++I)
            K.FrameTimes[I] = 0.05;
        Benchtitle_GetSettings().LoopFlag = C.Loop;
        const FDaxBenchOverlayFigures F = DaxBenchOverlay_GetFigures(DAXBENCHOVERLAY_MEASURING);
        EXPECT_EQ(F.bShown, C.bShown) << C.Name;
        EXPECT_NEAR(F.Rate, C.Rate, 1e-9) << C.Name;
        // The frame count is part of the expectation: "no frame shows nothing" has bLoopShown set
        // in its row, but 0 + 0 frames make the expected value false.
        EXPECT_EQ(F.bLoopShown, C.bLoopShown && C.Frames + C.RunFrames > 0) << C.Name;
        EXPECT_NEAR(F.LoopAverage, C.bLoopShown && C.Frames > 0 ? C.LoopAverage : 0.0, 1e-9) << C.Name;
    }
    EXPECT_FALSE(DaxBenchOverlay_GetFigures(0).bShown) << "not measuring";
    const FDaxScoreDigits D = DaxBenchOverlay_Digits(59.996);
    EXPECT_EQ(D.Whole, 59);
    EXPECT_EQ(D.Tenths, 9);
    EXPECT_EQ(D.Hundredths, 9);
    Benchtitle_GetSettings() = {};
    GQuorField = SavedField;
    DaxMenuInfo_GetBenchmarkCounters() = Saved;
}
} // namespace
