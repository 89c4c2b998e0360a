// The benchmark's screens as a person meets them, headless: the benchmark
// maps' levels begin play in a world with the local player of the content's
// game ini and key setting, the game's managers started by the game info,
// the game tree's packages, UI scenes, fonts, plan data and sounds. Each
// level's sequence opens its screen through the title-loop manager; keys are
// replayed through the pad replay; each step's frame is compared with its
// fixture and written for a person to look at; what the screen changed is
// read back afterwards.
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Kismet/ZevFieldActions.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchResult.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Win32/Display.h"
#include "Tests/Content/Menu/MenuWalkTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Strings = std::vector<std::string>;

class BenchScreensEndToEnd : public FMenuWalkTest
{
protected:
    BenchScreensEndToEnd() : FMenuWalkTest(63) {}

    void SetUp() override
    {
        EnterWalkTree();
        // The display modes of a machine without a display: a known list.
        appForceHeadless(true);
        CopyMaps({"BEN_0000_MP0", "BNC_0101_MP0", "TST_0901_MP0"});
        namespace fs = std::filesystem;
        fs::create_directories(Tree.Path / "QuorGame/Movies");
        fs::copy_file(fs::path(VDK_GAME_DIR) / "QuorGame/Movies/loading.mkv", Tree.Path / "QuorGame/Movies/loading.mkv");
        // The screens are made by name, the maps' objects by their class names.
        for (UClass* C :
             {UDaxMenuTitleloopBenchtitleCtrl::StaticClass(), UDaxMenuTitleloopBenchtitlePanelBg::StaticClass(),
              UDaxMenuTitleloopBenchtitlePanelPulldown::StaticClass(),
              UDaxMenuTitleloopBenchtitlePanelCursor::StaticClass(), UDaxMenuTitleloopBenchResultCtrl::StaticClass(),
              UDaxMenuTitleloopBenchResultPanelBg::StaticClass(), USequence::StaticClass(),
              USeqEvent_LevelLoaded::StaticClass(), USeqAct_QuorMenuCtrl::StaticClass(),
              USeqAct_QuorBenchmarkIsLoop::StaticClass(), UZevSeqAct_MapJump::StaticClass(),
              UZevSeqAct_MapJumpEnd::StaticClass(), USeqAct_ConsoleCommand::StaticClass(),
              USeqAct_Interp::StaticClass(), USeqVar_Object::StaticClass(), UInterpData::StaticClass(),
              UInterpGroup::StaticClass(), UInterpGroupDirector::StaticClass(),
              UInterpTrackDirector::StaticClass(), UInterpTrackFade::StaticClass(),
              UInterpTrackMove::StaticClass(), ACameraActor::StaticClass(), AQuorFieldPlayerStart::StaticClass()})
            (void)C;
        Benchtitle_GetSettings() = {};
        // The game started on the benchmark map, which reads no plan data.
        ASSERT_NO_FATAL_FAILURE(StartWalkGame(EMenuGameMap::Benchmark));
        RecordConsoleCommands();
        GetFullScreenMovie().GetHooks().PlayRequested = [this](const FString& Name)
        { Movies.push_back(Name.ToUtf8()); };
    }
    void TearDown() override
    {
        GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
        GetFullScreenMovie().GetHooks() = {};
        DaxMenuInfo_GetBenchmarkCounters() = {};
        Benchtitle_GetSettings() = {};
        EndWalk();
        appForceHeadless(false);
    }

    static bool IsShown(const UDaxMenuTitleloopBenchtitleCtrl* Ctrl, int32 Slot)
    {
        const UPellWindow* Panel = Ctrl->FindPanelWindow(Slot);
        return Panel && Panel->IsActive();
    }

    Strings Movies;
};

// ---- The benchmark title ----

// The benchmark map opens the title; down to the resolution, the pull-down
// opened, three rows down and chosen; opened again, moved and cancelled;
// the loop switched on; up to start: the run begins at the chosen size with
// the loop on, and the level goes on to the measured run.
TEST_F(BenchScreensEndToEnd, TheBenchmarkTitleChoosesAResolutionSwitchesTheLoopAndStartsTheRun)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame(); // the controller's input is made in its first tick
    const std::string Up = KeyOf("W", PELLKEY_UP), Down = KeyOf("S", PELLKEY_DOWN);
    const std::string Decide = KeyOf("Enter", PELLKEY_DECIDE), Cancel = KeyOf("SpaceBar", PELLKEY_CANCEL);
    ASSERT_FALSE(Up.empty() || Down.empty() || Decide.empty() || Cancel.empty());
    bool bDriverOn = false;
    DaxBenchtitle_GetLinks().SetDriverEnabled = [&](bool bOn) { bDriverOn = bOn; };
    DaxBenchtitle_GetLinks().IsRunRequested = [] { return false; };

    ASSERT_NO_FATAL_FAILURE(EnterLevel("BEN_0000_MP0"));
    RunFrame();
    ASSERT_EQ(Titleloop()->IsBenchtitleOpen(), 1) << "the level's menu action opened the title";
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = DaxBenchtitle_FindCtrl();
    ASSERT_NE(Ctrl, nullptr);
    const int32 Handle = Titleloop()->BenchtitleHandle;
    ASSERT_TRUE(RunUntil([&] { return Ctrl->CurrentState == DAXBENCHTITLE_STATE_MENU; }, 120));
    EXPECT_TRUE(bDriverOn) << "the harness is served from the menu on";
    // The opening animations and the fade from black to their end.
    for (int32 I = 0; I < 30; ++I)
        RunFrame();
    ASSERT_EQ(Ctrl->MenuCursor, DAXBENCHTITLE_ENTRY_START);
    CheckPicture(Context, "BenchTitleMenu.png");

    // The resolution entry opens the pull-down on the chosen 1280 x 720 window.
    Step(Down, 6);
    Step(Down, 6);
    ASSERT_EQ(Ctrl->MenuCursor, DAXBENCHTITLE_ENTRY_RESOLUTION);
    Step(Decide, 20);
    ASSERT_EQ(Ctrl->CurrentState, DAXBENCHTITLE_STATE_PULLDOWN);
    EXPECT_TRUE(IsShown(Ctrl, DAXBENCHTITLE_PANEL_PULLDOWN));
    EXPECT_EQ(Ctrl->ListCursor, 0);
    CheckPicture(Context, "BenchTitlePulldownOpen.png");
    // Without a display the device reports 640 x 480, 800 x 600, 1024 x 768,
    // 1280 x 720 and 1920 x 1080 full screen, after the first row.
    for (int32 I = 0; I < 3; ++I)
        Step(Down, 6);
    ASSERT_EQ(Ctrl->ListCursor, 3);
    ASSERT_GT(Ctrl->Resolutions.size(), 3u);
    EXPECT_EQ(Ctrl->Resolutions[3].Width, 1024);
    EXPECT_EQ(Ctrl->Resolutions[3].Height, 768);
    EXPECT_EQ(Ctrl->Resolutions[3].Flags & 1u, 1u) << "a full-screen mode";
    CheckPicture(Context, "BenchTitlePulldownMoved.png");
    Step(Decide, 20);
    EXPECT_EQ(Ctrl->CurrentState, DAXBENCHTITLE_STATE_MENU);
    EXPECT_FALSE(IsShown(Ctrl, DAXBENCHTITLE_PANEL_PULLDOWN)) << "the pull-down closed";
    EXPECT_EQ(Benchtitle_GetScreenWidth(), 1024);
    EXPECT_EQ(Benchtitle_GetScreenHeight(), 768);
    EXPECT_EQ(Benchtitle_GetFullscreen(), 1);
    CheckPicture(Context, "BenchTitleResolutionChosen.png");

    // Opened again on the choice, moved, cancelled: the choice stands.
    Step(Decide, 10);
    ASSERT_EQ(Ctrl->CurrentState, DAXBENCHTITLE_STATE_PULLDOWN);
    EXPECT_EQ(Ctrl->ListCursor, 3) << "the pull-down starts on the choice";
    Step(Down, 6);
    EXPECT_EQ(Ctrl->ListCursor, 4);
    Step(Cancel, 20);
    EXPECT_EQ(Ctrl->CurrentState, DAXBENCHTITLE_STATE_MENU);
    EXPECT_EQ(Benchtitle_GetScreenWidth(), 1024);
    EXPECT_EQ(Benchtitle_GetScreenHeight(), 768);

    // The loop switch on.
    ASSERT_EQ(Benchtitle_GetLoopFlag(), 0);
    Step(Down, 6);
    ASSERT_EQ(Ctrl->MenuCursor, DAXBENCHTITLE_ENTRY_LOOP);
    Step(Decide, 10);
    EXPECT_EQ(Benchtitle_GetLoopFlag(), 1);
    CheckPicture(Context, "BenchTitleLoopOn.png");

    // Up to start: the fade to black over 1 s, then the loading movie, the
    // screen closed and the measurement of the run started.
    for (int32 I = 0; I < 3; ++I)
        Step(Up, 6);
    ASSERT_EQ(Ctrl->MenuCursor, DAXBENCHTITLE_ENTRY_START);
    EXPECT_FALSE(Info()->IsMeasuringBenchmarkScore());
    Step(Decide, 3);
    EXPECT_EQ(Ctrl->CurrentState, DAXBENCHTITLE_STATE_START);
    ASSERT_TRUE(RunUntil([&] { return Titleloop()->IsBenchtitleOpen() == 0; }, 60)) << "the start closes the title";
    EXPECT_EQ(Movies, Strings{"loading"}) << "Movies\\loading.bik";
    EXPECT_TRUE(Info()->IsMeasuringBenchmarkScore()) << "the run is measured";
    EXPECT_TRUE(RunUntil([&] { return Windows->FindWindow(Handle) == nullptr; }, 60)) << "the screen went";
    RunFrame();
    // The level, waiting on the title, goes on to the measured run.
    EXPECT_EQ(GQuorField->TargetMapName.ToUtf8(), "BNC_0101");
    EXPECT_TRUE(Commands.empty()) << Commands.front();
    // What the run reads: the chosen size and mode and the loop flag. (The
    // window's resize needs the game engine's own client, which only the
    // engine's start makes; this world has none.)
    EXPECT_EQ(Benchtitle_GetScreenWidth(), 1024);
    EXPECT_EQ(Benchtitle_GetScreenHeight(), 768);
    EXPECT_EQ(Benchtitle_GetFullscreen(), 1);
    EXPECT_EQ(Benchtitle_GetLoopFlag(), 1);
}

// ---- The result screen ----

// The measured run's level with a run of known frames and seconds behind it
// (the frame loop's sample step is the program's, not this world's): its
// cinematic plays to its end and the level opens the result.
class BenchResultEndToEnd : public BenchScreensEndToEnd
{
protected:
    static constexpr int32 RunFrames = 14999;
    static constexpr double RunSeconds = 250.0; // 59.996 frames a second

    void SetUp() override
    {
        BenchScreensEndToEnd::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        DaxMenuInfo_GetLinks().AddHarnessScore = [this](float Score) { HarnessScores.push_back(Score); };
        // The benchmark title, the process's first screen, has read the
        // package of its scene, which the run's panels and the result share.
        LoadPackage(DAXBENCHTITLE_PACKAGE);
    }

    // The run started as the title starts it, its counters set, the level
    // entered and its frames run until the result is up and faded in.
    UDaxMenuTitleloopBenchResultCtrl* RunToTheResult()
    {
        Info()->StartBenchmarkMeasure();
        EXPECT_TRUE(Info()->IsMeasuringBenchmarkScore());
        FDaxBenchmarkCounters& Counters = DaxMenuInfo_GetBenchmarkCounters();
        Counters.Frames = RunFrames;
        Counters.Seconds = RunSeconds;
        // The measured run as a cinematic alone (BNC_0101 plays a battle).
        EnterLevel("TST_0901_MP0");
        // The 5 s cinematic, then the result screen.
        if (!RunUntil([&] { return Titleloop()->IsBenchResultOpen() == 1; }, 200))
        {
            ADD_FAILURE() << "the level never opened the result";
            return nullptr;
        }
        auto* Ctrl = Cast<UDaxMenuTitleloopBenchResultCtrl>(Titleloop()->FindScreen(EDaxTitleloopScreen::BenchResult));
        EXPECT_NE(Ctrl, nullptr);
        if (!Ctrl || !RunUntil([&] { return Ctrl->CurrentState == DAXBENCHRESULT_STATE_RESULT; }, 120))
            return nullptr;
        for (int32 I = 0; I < 20; ++I)
            RunFrame();
        return Ctrl;
    }

    std::vector<float> HarnessScores;
};

TEST_F(BenchResultEndToEnd, TheRunsEndShowsItsTruncatedScoreAndAKeyEndsTheRun)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame(); // the controller's input is made in its first tick
    DaxBenchtitle_GetLinks().IsRunRequested = [] { return false; };
    UDaxMenuTitleloopBenchResultCtrl* Ctrl = RunToTheResult();
    ASSERT_NE(Ctrl, nullptr);
    const int32 Handle = Titleloop()->BenchResultHandle;

    EXPECT_FALSE(Info()->IsMeasuringBenchmarkScore()) << "opening the result ended the run";
    UDaxMenuTitleloopBenchResultPanelBg* Background = Ctrl->GetBackground();
    ASSERT_NE(Background, nullptr);
    EXPECT_EQ(Background->Frames, RunFrames);
    EXPECT_FLOAT_EQ(Background->Seconds, float(RunSeconds));
    EXPECT_FLOAT_EQ(Background->Score, float(RunFrames) / float(RunSeconds));
    ASSERT_EQ(HarnessScores.size(), 1u) << "the score handed on once";
    EXPECT_FLOAT_EQ(HarnessScores[0], Background->Score);
    // 59.99, not 60.00.
    CheckPicture(Context, "BenchResultScore.png");
    EXPECT_TRUE(Commands.empty()) << "no harness: no jump";

    // Any key: black at once, the screen closed; the level, waiting on it,
    // ends the run without the loop: "QUIT".
    Step("Enter", 3);
    EXPECT_EQ(Titleloop()->IsBenchResultOpen(), 0);
    EXPECT_EQ(Windows->GetFadeAlpha(PELLFADE_BLACK), 1.0f);
    EXPECT_TRUE(RunUntil([&] { return CountCommand("QUIT") > 0; }, 30)) << "the level ends the program";
    EXPECT_TRUE(RunUntil([&] { return Windows->FindWindow(Handle) == nullptr; }, 60)) << "the screen went";
    EXPECT_EQ(Commands, Strings{"QUIT"});
}

// A harness that has asked for another run: no key is awaited; the screen
// asks for the title map once, however long the jump takes.
TEST_F(BenchResultEndToEnd, UnderAHarnessAskingForAnotherRunTheResultJumpsToTheTitleMapOnce)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame();
    DaxBenchtitle_GetLinks().IsRunRequested = [] { return true; };
    UDaxMenuTitleloopBenchResultCtrl* Ctrl = RunToTheResult();
    ASSERT_NE(Ctrl, nullptr);
    ASSERT_EQ(HarnessScores.size(), 1u);
    EXPECT_FLOAT_EQ(HarnessScores[0], float(RunFrames) / float(RunSeconds));
    Step("Enter", 10);
    for (int32 I = 0; I < 20; ++I)
        RunFrame();
    EXPECT_EQ(Commands, Strings{"MJ TTL_0000"}) << "once for the request, and no QUIT";
    EXPECT_EQ(Titleloop()->IsBenchResultOpen(), 1) << "no key closes it: the jump takes the level away";
}
} // namespace
