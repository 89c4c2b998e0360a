// The harness's run after run, headless: the benchmark game's managers, the
// game tree's packages, UI scenes, fonts and sounds. A harness asking for
// runs has the title on TTL_0000 start each one; the map jumps go to the
// field manager as the console gives them (the measured map played by a
// cinematic alone); each run's result hands its score on and jumps back to
// the title, which has to come up from its boot state again and start the
// next run.
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldConsole.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldPlayerStart.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Kismet/ZevFieldActions.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchResult.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitleCtrl.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/Sequence.h"
#include "Tests/Content/Menu/MenuWalkTestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

class TitleRevisitEndToEnd : public FMenuWalkTest
{
protected:
    TitleRevisitEndToEnd() : FMenuWalkTest(68) {}

    void SetUp() override
    {
        EnterWalkTree();
        CopyMaps({"TTL_0000_MP0", "TST_0901_MP0"});
        namespace fs = std::filesystem;
        fs::create_directories(Tree.Path / "QuorGame/Movies");
        fs::copy_file(fs::path(VDK_GAME_DIR) / "QuorGame/Movies/loading.mkv",
                      Tree.Path / "QuorGame/Movies/loading.mkv");
        for (UClass* C : {UDaxMenuTitleloopTitleCtrl::StaticClass(),
                          UDaxMenuTitleloopTitlePanelBlackBg::StaticClass(),
                          UDaxMenuTitleloopTitlePanelCopyright::StaticClass(),
                          UDaxMenuTitleloopTitlePanelMenu::StaticClass(),
                          UDaxMenuTitleloopTitlePanelFenqLogo::StaticClass(),
                          UDaxMenuTitleloopTitlePanelTitleBg::StaticClass(),
                          UDaxMenuTitleloopTitlePanelTitleLogo::StaticClass(),
                          UDaxMenuTitleloopTitlePanelUe3Logo::StaticClass(),
                          UDaxMenuTitleloopBenchResultCtrl::StaticClass(),
                          UDaxMenuTitleloopBenchResultPanelBg::StaticClass(),
                          USequence::StaticClass(),
                          USeqEvent_LevelLoaded::StaticClass(),
                          USeqAct_QuorMenuCtrl::StaticClass(),
                          USeqAct_QuorBenchmarkIsLoop::StaticClass(),
                          UZevSeqAct_MapJump::StaticClass(),
                          UZevSeqAct_MapJumpEnd::StaticClass(),
                          USeqAct_ConsoleCommand::StaticClass(),
                          USeqAct_Interp::StaticClass(),
                          USeqVar_Object::StaticClass(),
                          UInterpData::StaticClass(),
                          UInterpGroup::StaticClass(),
                          UInterpGroupDirector::StaticClass(),
                          UInterpTrackDirector::StaticClass(),
                          UInterpTrackFade::StaticClass(),
                          UInterpTrackMove::StaticClass(),
                          ACameraActor::StaticClass(),
                          AQuorFieldPlayerStart::StaticClass()})
            (void)C;
        Benchtitle_GetSettings() = {};
        DaxMenuTitleloopTitle_GetRunValues() = {};
        ASSERT_NO_FATAL_FAILURE(StartWalkGame(EMenuGameMap::Benchmark));
        DaxBenchtitle_GetLinks().IsRunRequested = [] { return true; };
        DaxMenuInfo_GetLinks().AddHarnessScore = [this](float Score) { Scores.push_back(Score); };
        // The jumps are recorded and handed to the field manager as the
        // console does; the measured map's battle is left to its own tests.
        SavedWorldTick = GWorldHooks.WorldTick;
        GWorldHooks.WorldTick = &Game_WorldTickHook; // the field's frame, where its jumps step
        RecordConsoleCommands();
        GEngineHooks.Exec = [this](const TCHAR* Cmd)
        {
            std::string Text = FString(Cmd).ToUtf8();
            Commands.push_back(Text);
            if (Text == "MJ BNC_0101")
                Text = "MJ TST_0901";
            return QuorField_ExecMapJump(*FString::FromUtf8(Text.c_str()));
        };
    }
    void TearDown() override
    {
        GWorldHooks.WorldTick = SavedWorldTick;
        GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
        DaxMenuInfo_GetBenchmarkCounters() = {};
        Benchtitle_GetSettings() = {};
        DaxMenuTitleloopTitle_GetRunValues() = {};
        EndWalk();
    }

    // Frames as the engine loop runs them: the async loads step first, a
    // committed map change is carried out after the world's tick.
    template <class F> bool Play(F&& Done, int32 Frames)
    {
        for (int32 I = 0; I < Frames && !Done(); ++I)
        {
            appProcessAsyncLoading();
            RunFrame();
            World->UpdatePendingMapChange();
        }
        return Done();
    }

    // The field's jump to Map. The scratch tree has no level sets, so the
    // map's level comes in as its set would: committed with the jump, its
    // sequence beginning while the jump ends its loading screen.
    void ArriveAt(const char* Map)
    {
        const auto Arrived = [&]
        {
            return GQuorField->CurrentMapName.ToUtf8() == Map && GQuorField->MapJumpState == 11 &&
                   !World->GetWorldInfo()->IsPreparingMapChange();
        };
        ASSERT_TRUE(Play(Arrived, 600))
            << "no arrival at " << Map << "; target " << GQuorField->TargetMapName.ToUtf8() << ", jump state "
            << GQuorField->MapJumpState;
        ASSERT_NO_FATAL_FAILURE(EnterLevel((std::string(Map) + "_MP0").c_str()));
        ASSERT_TRUE(Play([&] { return GQuorField->MapJumpState == 0; }, 300))
            << "the jump stopped in state " << GQuorField->MapJumpState;
    }

    std::vector<float> Scores;
    decltype(GWorldHooks.WorldTick) SavedWorldTick;
};

// Three runs in one program: each visit of the title on TTL_0000 leaves its
// boot state and starts the next run, and each run gives its score.
TEST_F(TitleRevisitEndToEnd, EachVisitOfTheTitleStartsTheNextRunAndEachRunGivesAScore)
{
    RunFrame(); // the controller's input is made in its first tick
    ASSERT_NO_FATAL_FAILURE(EnterLevel("TTL_0000_MP0"));
    for (int32 Visit = 1; Visit <= 3; ++Visit)
    {
        SCOPED_TRACE("visit " + std::to_string(Visit));
        UDaxMenuTitleloopTitleCtrl* Ctrl = nullptr;
        ASSERT_TRUE(Play(
            [&]
            {
                Ctrl = Cast<UDaxMenuTitleloopTitleCtrl>(Titleloop()->FindScreen(EDaxTitleloopScreen::Title));
                return Ctrl != nullptr;
            },
            300))
            << "the level opened no title";
        ASSERT_TRUE(Play([&] { return CountCommand("MJ BNC_0101") == Visit; }, 600))
            << "the title stayed in state " << int32(Ctrl->CurrentState) << " with the loading kind "
            << NowLoading_GetKind() << " and rate " << NowLoading_GetRate();
        EXPECT_TRUE(Info()->IsMeasuringBenchmarkScore()) << "the run is measured";
        ASSERT_NO_FATAL_FAILURE(ArriveAt("TST_0901"));

        ASSERT_TRUE(Play([&] { return CountCommand("MJ TTL_0000") == Visit; }, 900))
            << "the run ended in no jump to the title";
        ASSERT_EQ(Scores.size(), size_t(Visit)) << "one score a run";
        if (Visit < 3)
        {
            ASSERT_NO_FATAL_FAILURE(ArriveAt("TTL_0000"));
        }
    }
    EXPECT_EQ(CountCommand("QUIT"), 0) << "the harness ends the program, not the result";
}
} // namespace
