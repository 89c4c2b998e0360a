// A benchmark run cut short as a person does it, headless: the run started
// from the benchmark title with replayed keys, Escape pressed twice during
// the measured run, and the way back through BM0_0101 to the title. Each
// frame of the run is sampled as the program's main loop samples it.
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Kismet/ZevFieldActions.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchResult.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/BenchmarkLog.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Win32/Display.h"
#include "Tests/Content/Menu/MenuWalkTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The measured level stands in for whatever the benchmark plays there: a
// director's cinematic longer than the test, so the run is always measured
// when Escape comes.
const char* const MeasuredLevel = R"(Begin Object Class=QuorFieldPlayerStart Name=BNC_0101_Start1
    Number=1
    Location=(X=0.0,Y=0.0,Z=100.0)
End Object
Begin Object Class=CameraActor Name=BNC_0101_Camera
    Location=(X=-600.0,Y=-800.0,Z=300.0)
End Object
Begin Object Class=Sequence Name=Main
    SequenceObjects=(SeqEvent_LevelLoaded'Main.Start',SeqAct_Interp'Main.Cinematic',InterpData'Main.CinematicData',SeqVar_Object'Main.Camera')
    Begin Object Class=SeqEvent_LevelLoaded Name=Start
        OutputLinks(0)=(Links=((LinkedOp=SeqAct_Interp'Main.Cinematic')),LinkDesc="Loaded and Visible")
    End Object
    Begin Object Class=SeqAct_Interp Name=Cinematic
        VariableLinks(0)=(LinkedVariables=(InterpData'Main.CinematicData'),LinkDesc="Data")
        VariableLinks(1)=(LinkedVariables=(SeqVar_Object'Main.Camera'),LinkDesc="Camera")
    End Object
    Begin Object Class=SeqVar_Object Name=Camera
        ObjValue=CameraActor'BNC_0101_Camera'
    End Object
    Begin Object Class=InterpData Name=CinematicData
        InterpLength=600.000000
        InterpGroups=(InterpGroupDirector'Main.CinematicData.Director',InterpGroup'Main.CinematicData.Camera')
        Begin Object Class=InterpGroupDirector Name=Director
            GroupName="Director"
            InterpTracks=(InterpTrackDirector'Main.CinematicData.Director.Cuts')
            Begin Object Class=InterpTrackDirector Name=Cuts
                CutTrack=((Time=0.000000,TargetCamGroup="Camera"))
            End Object
        End Object
        Begin Object Class=InterpGroup Name=Camera
            GroupName="Camera"
        End Object
    End Object
End Object
)";

class BenchEscapeEndToEnd : public FMenuWalkTest
{
protected:
    BenchEscapeEndToEnd() : FMenuWalkTest(67) {}

    void SetUp() override
    {
        EnterWalkTree();
        appForceHeadless(true);
        CopyMaps({"BEN_0000_MP0", "BM0_0101_MP0"});
        Tree.Write("QuorGame/Maps/BNC_0101_MP0.umap", MeasuredLevel);
        namespace fs = std::filesystem;
        fs::create_directories(Tree.Path / "QuorGame/Movies");
        fs::copy_file(fs::path(VDK_GAME_DIR) / "QuorGame/Movies/loading.mkv", Tree.Path / "QuorGame/Movies/loading.mkv");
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
              ACameraActor::StaticClass(), AQuorFieldPlayerStart::StaticClass()})
            (void)C;
        Benchtitle_GetSettings() = {};
        GetBenchmarkFrameLog().Reset();
        ASSERT_NO_FATAL_FAILURE(StartWalkGame(EMenuGameMap::Benchmark));
        RecordConsoleCommands();
        DaxMenuInfo_GetLinks().AddHarnessScore = [this](float Score) { HarnessScores.push_back(Score); };
        DaxMenuInfo_GetLinks().EndHarnessBenchmark = [this] { ++HarnessEnds; };
        DaxBenchtitle_GetLinks().IsRunRequested = [] { return false; };
    }
    void TearDown() override
    {
        GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
        DaxMenuInfo_GetBenchmarkCounters() = {};
        Benchtitle_GetSettings() = {};
        GetBenchmarkFrameLog().Reset();
        EndWalk();
        appForceHeadless(false);
    }

    // A frame of the main loop with the program's benchmark sample after it.
    void RunSampledFrame()
    {
        RunFrame();
        Info()->SampleBenchmarkFrame();
    }
    void SampledStep(const std::string& Key, int32 Frames)
    {
        std::vector<FKeyInfoFrame> Take(size_t(std::max(Frames, 3)), TakeFrame());
        PressKey(Take, 0, Key.c_str());
        StartTake(Take, TakeNumber);
        for (size_t F = 0; F < Take.size(); ++F)
            RunSampledFrame();
        End_KeyInfoReplay();
    }
    template <class F> bool RunSampledUntil(F&& Done, int32 Frames)
    {
        for (int32 I = 0; I < Frames && !Done(); ++I)
            RunSampledFrame();
        return Done();
    }

    // The jump's arrival on Map, which the program's engine carries out: the
    // map's level in, the field manager's jump ended there and its fade in.
    void ArriveAt(const char* Map)
    {
        ASSERT_NO_FATAL_FAILURE(EnterLevel((std::string(Map) + "_MP0").c_str()));
        ASSERT_EQ(GQuorField->TargetMapName.ToUtf8(), Map);
        GQuorField->CurrentMapName = GQuorField->TargetMapName;
        GQuorField->MapJumpState = 0;
        GQuorField->StartFadeIn(GQuorField->FadeInKind);
    }

    static UDaxMenuInfoPanelBenchmark* Overlay()
    {
        for (TObjectIterator<UDaxMenuInfoPanelBenchmark> It; It; ++It)
            return *It;
        return nullptr;
    }

    // The benchmark title opened by the current level, at rest on its menu.
    UDaxMenuTitleloopBenchtitleCtrl* TitleAtRest()
    {
        if (!RunUntil([&] { return Titleloop()->IsBenchtitleOpen() == 1; }, 300))
            return nullptr;
        UDaxMenuTitleloopBenchtitleCtrl* Ctrl = DaxBenchtitle_FindCtrl();
        if (!Ctrl || !RunUntil([&] { return Ctrl->CurrentState == DAXBENCHTITLE_STATE_MENU; }, 120))
            return nullptr;
        for (int32 I = 0; I < 30; ++I)
            RunFrame();
        return Ctrl;
    }

    std::vector<float> HarnessScores;
    int32 HarnessEnds = 0;
};

// Started from the title; in the run, Escape once shows the prompt and goes
// on measuring, Escape again under the prompt abandons it: no score, no
// frames kept for the benchmark log, the counters cleared, and BM0_0101
// brings the title back.
TEST_F(BenchEscapeEndToEnd, EscapeTwiceInARunAbandonsItAndBringsBackTheTitleWithTheMeasurementCleared)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    RunFrame(); // the controller's input is made in its first tick
    const std::string Decide = KeyOf("Enter", PELLKEY_DECIDE);
    ASSERT_FALSE(Decide.empty());
    // The frames an earlier, finished run left for the benchmark log.
    constexpr int32 EarlierFrames = 12;
    for (int32 I = 0; I < EarlierFrames; ++I)
        GetBenchmarkFrameLog().AddFrame(1.0 / 60.0);

    ASSERT_NO_FATAL_FAILURE(EnterLevel("BEN_0000_MP0"));
    UDaxMenuTitleloopBenchtitleCtrl* Ctrl = TitleAtRest();
    ASSERT_NE(Ctrl, nullptr) << "the start map opens the title";
    ASSERT_EQ(Ctrl->MenuCursor, DAXBENCHTITLE_ENTRY_START);
    Step(Decide, 3);
    ASSERT_TRUE(RunUntil([&] { return Titleloop()->IsBenchtitleOpen() == 0; }, 60)) << "the start closes the title";
    ASSERT_TRUE(Info()->IsMeasuringBenchmarkScore());
    RunFrame();
    ASSERT_EQ(GQuorField->TargetMapName.ToUtf8(), "BNC_0101");

    // The measured level, as the jump brings it in; its frames are counted
    // once the key lock has run out.
    ASSERT_NO_FATAL_FAILURE(ArriveAt("BNC_0101"));
    UDaxMenuInfoPanelBenchmark* Panel = Overlay();
    ASSERT_NE(Panel, nullptr);
    ASSERT_TRUE(RunSampledUntil([&] { return GQuorField->MapJumpState == 0 && Panel->m_MeasureTimer <= 0.0f; }, 400))
        << "the key lock runs out: " << Panel->m_MeasureTimer;
    ASSERT_TRUE(RunSampledUntil([&] { return DaxMenuInfo_GetBenchmarkCounters().Frames > 0; }, 60))
        << "the run's frames are counted";
    ASSERT_TRUE(Info()->IsMeasuringBenchmarkScore());
    EXPECT_GT(GetBenchmarkFrameLog().Num(), EarlierFrames);

    // Escape once: the prompt, and the run goes on.
    SampledStep("Escape", 6);
    EXPECT_GT(Panel->m_PromptTime, 0.0f) << "the first Escape shows the prompt";
    EXPECT_TRUE(Info()->IsMeasuringBenchmarkScore()) << "the first Escape only prompts";
    EXPECT_TRUE(Commands.empty()) << "Escape in a run does not quit the program: " << Commands.front();
    const int32 FramesBefore = DaxMenuInfo_GetBenchmarkCounters().Frames;
    for (int32 I = 0; I < 3; ++I)
        RunSampledFrame();
    EXPECT_GT(DaxMenuInfo_GetBenchmarkCounters().Frames, FramesBefore) << "still measured under the prompt";

    // Escape again under the prompt: the run is abandoned.
    SampledStep("Escape", 3);
    EXPECT_FALSE(Info()->IsMeasuringBenchmarkScore()) << "the second Escape ends the measurement";
    const FDaxBenchmarkCounters& C = DaxMenuInfo_GetBenchmarkCounters();
    EXPECT_EQ(C.Frames, 0);
    EXPECT_EQ(C.Seconds, 0.0);
    EXPECT_EQ(C.PrevFrames, 0);
    EXPECT_EQ(C.PrevSeconds, 0.0);
    EXPECT_EQ(C.RunFrames, 0);
    EXPECT_EQ(C.RunSeconds, 0);
    EXPECT_TRUE(HarnessScores.empty()) << "an abandoned run hands no score";
    EXPECT_EQ(HarnessEnds, 1) << "a harness's run still ends";
    EXPECT_EQ(GetBenchmarkFrameLog().Num(), EarlierFrames)
        << "the abandoned run leaves nothing for the benchmark log, an earlier run's frames stay";
    EXPECT_EQ(GQuorField->TargetMapName.ToUtf8(), "BM0_0101");
    EXPECT_TRUE(Commands.empty()) << "Escape in a run does not quit the program: " << Commands.front();

    // The way back: BM0_0101's sequence opens the title again, and nothing
    // is measured there.
    ASSERT_NO_FATAL_FAILURE(ArriveAt("BM0_0101"));
    Ctrl = TitleAtRest();
    ASSERT_NE(Ctrl, nullptr) << "BM0_0101 opens the title";
    EXPECT_EQ(Ctrl->MenuCursor, DAXBENCHTITLE_ENTRY_START);
    CheckPicture(Context, "BenchEscapeTitle.png");
    for (int32 I = 0; I < 10; ++I)
        RunSampledFrame();
    EXPECT_FALSE(Info()->IsMeasuringBenchmarkScore());
    EXPECT_EQ(DaxMenuInfo_GetBenchmarkCounters().Frames, 0);
    EXPECT_TRUE(HarnessScores.empty());
    EXPECT_EQ(GetBenchmarkFrameLog().Num(), EarlierFrames);
    EXPECT_EQ(Titleloop()->IsBenchResultOpen(), 0) << "no result screen";
    EXPECT_TRUE(Commands.empty()) << Commands.front();
}
} // namespace
