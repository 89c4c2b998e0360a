// The common windows as the game runs them, headless: a world with the local
// player of the content's game ini and key setting, the game's managers
// started by the game info on the main map (Japanese), the game tree's
// packages, UI scenes and movie, and takes of key input replayed through the
// pad replay. Each frame runs the pad hooks, the world tick (which ticks the
// managers), the movie player's tick, the viewport draw and the movie's draw
// on a headless OpenGL context, as the engine's frame does; the frames that
// show a subtitle line, the system message and the confirm dialog on "no"
// are compared with fixtures and written for a person to look at.
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Field/Footstep/QuorTrackFootstep.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/PadRecordHooks.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerCamera.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "EngineHooks/Integration/MovieSubtitles.h"
#include "EngineHooks/Integration/ViewportDraw.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Engine/World.h"
#include "Tests/Content/Menu/MenuEndToEndTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace
{
namespace fs = std::filesystem;

class CommonWindowsEndToEnd : public FMenuEndToEndTest
{
protected:
    static constexpr int32 TakeNumber = 61;

    void SetUp() override
    {
        // A scratch game tree: the content's ini files, the game tree's
        // subtitled movie and UI scenes; packages come from the game tree.
        const fs::path Game = fs::path(VDK_GAME_DIR) / "QuorGame";
        fs::create_directories(Tree.Path / "QuorGame/Movies");
        for (const char* Name : {"EV0010_MV_00.mkv", "EV0010_MV_00.txt"})
            fs::copy_file(Game / "Movies" / Name, Tree.Path / "QuorGame/Movies" / Name);
        EnterMenuGameTree();
        ASSERT_NO_FATAL_FAILURE(StartMenuGame());

        // The engine's movie player with the game's subtitle steps.
        InstallMovieSubtitleHooks(GetFullScreenMovie(), GetGameSubtitleWindows());
        GetMovieSubtitleState() = {};
    }
    void TearDown() override
    {
        End_KeyInfoReplay();
        GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
        GetFullScreenMovie().GetHooks() = {};
        GetMovieSubtitleState() = {};
        EndMenuGame();
        GetViewportDrawHooks() = {};
        Game_SetPauseReason(EGamePauseReason::QuitConfirm, false);
        Game_SetMainGameMap(false);
        ReleasePlayer();
        appSetLanguage(SavedLanguage);
        ResetScreenLayout();
        ResetPackageSearchPaths();
        LeaveGameTree();
    }

    // One frame of the main loop, then the sounds the menu manager started
    // in it are noted.
    void RunFrame()
    {
        FMenuEndToEndTest::RunFrame();
        NoteSounds();
    }

    // The system sound numbers of the menu manager's new components.
    void NoteSounds()
    {
        for (UAudioComponent* Component : FindAudioComponents(Menus->GetAudioOwner()))
        {
            if (!Component->SoundCue || !SeenSounds.insert(Component).second)
                continue;
            int32 Number = -1;
            for (int32 N = 1; N <= Menus->Resources.GetSystemSoundCount() && Number < 0; ++N)
                if (Menus->Resources.GetSystemSound(N) == Component->SoundCue)
                    Number = N;
            Sounds.push_back(Number);
        }
    }

    // The windows of a class now in the manager.
    template <class T> int32 CountWindows() const
    {
        int32 Count = 0;
        for (UPellWindow* Window : Windows->Windows)
            Count += Cast<T>(Window) != nullptr;
        return Count;
    }

    std::set<UAudioComponent*> SeenSounds;
    std::vector<int32> Sounds;
};

TEST_F(CommonWindowsEndToEnd, TheSubtitledMovieShowsItsTwoLinesOverThePictureAndTheWindowGoesWithIt)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    ASSERT_TRUE(Menus->SystemData.IsSubtitleOn()) << "subtitles are on by default";

    // The game runs a while: the viewport's draw sets the screen layout the
    // movie's record keeps.
    RunFrame();
    FFullScreenMovie& Movie = GetFullScreenMovie();
    Movie.GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\EV0010_MV_00.bik"));
    ASSERT_TRUE(Movie.GameThreadIsMoviePlaying(TEXT("EV0010_MV_00")));
    const int32 Id = GetMovieSubtitleState().WindowId;
    ASSERT_GE(Id, 0) << "the play request makes the subtitle window";
    ASSERT_NE(Windows->FindWindow<UPellSubtitleWindow>(Id), nullptr);

    // The lines of the file beside the clip, as the window shows them, and
    // the clip times of the two pictures: late in each line's time.
    std::vector<std::string> Lines;
    bool bFirstShot = false, bSecondShot = false;
    int32 Frames = 0;
    for (; Frames < 150 && Movie.GameThreadIsMoviePlaying(FString()); ++Frames)
    {
        RunFrame();
        const int32 Ms = Movie.GameThreadGetMovieTimeMs();
        const auto* Subtitle = Windows->FindWindow<UPellSubtitleWindow>(Id);
        if (!Subtitle)
            continue;
        if (Subtitle->IsOpen() && !Subtitle->SubtitleText.IsEmpty() &&
            (Lines.empty() || Lines.back() != Subtitle->SubtitleText.ToUtf8()))
            Lines.push_back(Subtitle->SubtitleText.ToUtf8());
        if (!bFirstShot && Ms >= 1300)
        {
            bFirstShot = true;
            EXPECT_EQ(Subtitle->State, PELLWINDOW_OPEN);
            EXPECT_EQ(Subtitle->SubtitleText.ToUtf8(), "旅の始まり");
            CheckPicture(Context, "CommonWindowsSubtitleLine1.png");
        }
        if (!bSecondShot && Ms >= 2300)
        {
            bSecondShot = true;
            EXPECT_EQ(Subtitle->State, PELLWINDOW_OPEN);
            EXPECT_EQ(Subtitle->SubtitleText.ToUtf8(), "The journey begins");
            CheckPicture(Context, "CommonWindowsSubtitleLine2.png");
        }
    }
    EXPECT_TRUE(bFirstShot && bSecondShot);
    EXPECT_EQ(Lines, (std::vector<std::string>{"旅の始まり", "The journey begins"}));
    EXPECT_TRUE(Movie.GameThreadIsMovieFinished(TEXT("EV0010_MV_00"))) << "the clip ended by itself";
    EXPECT_LT(Frames, 150);

    // The stop closed the window; once closed it is removed.
    EXPECT_EQ(GetMovieSubtitleState().WindowId, -1);
    for (int32 I = 0; I < 60 && CountWindows<UPellSubtitleWindow>() > 0; ++I)
        RunFrame();
    EXPECT_EQ(CountWindows<UPellSubtitleWindow>(), 0);
    EXPECT_EQ(Windows->FindWindow(Id), nullptr);
    EXPECT_EQ(Movie.GetViewportRecord(), nullptr) << "the movie's record went with it";
}

TEST_F(CommonWindowsEndToEnd, AFieldSystemMessageWaitsForTheDecideKeyOfTheTakeAndCloses)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);

    // The game runs a while: the controller makes its input in its first tick.
    RunFrame();
    ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);

    // The field opens a waiting box with a message of its common messages.
    auto* FieldActor = World->SpawnActor<AQuorField>();
    ASSERT_NE(FieldActor, nullptr);
    std::vector<FKeyInfoFrame> Take(43, TakeFrame());
    PressKey(Take, 40, "Enter");
    StartTake(Take, TakeNumber);
    FieldActor->OpenSystemMessage(TEXT("FIELD_COMMON_MSG_0002"), true);
    const int32 Id = FieldActor->SystemWindowId;
    ASSERT_GE(Id, 0) << "the slot opened a box";
    auto* Box = Windows->FindWindow<UPellSystemMessageWindow>(Id);
    ASSERT_NE(Box, nullptr);
    EXPECT_TRUE(FieldActor->IsOpenSystem());
    EXPECT_EQ(Box->Mode & PELLSYSMSG_WAIT, PELLSYSMSG_WAIT);
    EXPECT_EQ(Box->Input, Controller->PlayerInput) << "the player's input";
    EXPECT_EQ(PellMessageManager::ToPlainText(PellMessageManager::Get().GetMessageText(TEXT("FIELD_COMMON_MSG_0002")))
                  .ToUtf8(),
              "道中お気をつけて。");

    std::vector<int32> States;
    int32 ClosedFrame = -1;
    int32 Frames = 0;
    for (; Frames < 120; ++Frames)
    {
        RunFrame();
        Box = Windows->FindWindow<UPellSystemMessageWindow>(Id);
        if (!Box)
            break;
        if (States.empty() || States.back() != Box->State)
            States.push_back(Box->State);
        if (ClosedFrame < 0 && Box->State == PELLWINDOW_CLOSING)
            ClosedFrame = Frames;
        if (Frames == 38)
        {
            // Open and waiting, the whole text out, just before the key.
            EXPECT_EQ(Box->State, PELLWINDOW_OPEN);
            EXPECT_NE(PellMessageManager::Get().GetTextMode(Box->TextHandle), PTM_Showing);
            CheckPicture(Context, "CommonWindowsSystemMessage.png");
        }
    }
    EXPECT_FALSE(KeyInfo_IsReplaying()) << "the take played to its end";
    EXPECT_EQ(ClosedFrame, 40) << "closed in the frame of the key";
    EXPECT_EQ(States, (std::vector<int32>{PELLWINDOW_OPENING, PELLWINDOW_OPEN, PELLWINDOW_CLOSING}));
    EXPECT_LT(Frames, 120) << "the box was removed once closed";
    EXPECT_EQ(Windows->FindWindow(Id), nullptr);
    EXPECT_FALSE(FieldActor->IsOpenSystem());
    // Kind 0's sound at the open, the waiting box's close sound.
    EXPECT_EQ(Sounds, (std::vector<int32>{PellSystemMessage_KindSound(0), PELLSYSMSG_CLOSE_SOUND}));
}

TEST_F(CommonWindowsEndToEnd, AConfirmDialogAnsweredNoByTheTakeGivesNoAndGoes)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);

    RunFrame(); // the controller's input is made in its first tick
    ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);

    // Down to "yes", cancel back to "no", then decide.
    std::vector<FKeyInfoFrame> Take(48, TakeFrame());
    PressKey(Take, 20, "S");
    PressKey(Take, 30, "SpaceBar");
    PressKey(Take, 45, "Enter");
    StartTake(Take, TakeNumber);

    // As a screen opens it: made by the window manager, opened with a label
    // of msg_system_dialog, polled each frame, closed once answered.
    const int32 Id = Windows->CreateWindow<UPellConfirmDialogWindow>();
    auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Id);
    ASSERT_NE(Dialog, nullptr);
    Game_SetPauseReason(EGamePauseReason::QuitConfirm, true); // the modal menu the dialog ends
    ASSERT_EQ(Dialog->OpenConfirm(TEXT("btl_lockup_conf"), -1, false, true), 1);
    EXPECT_EQ(Dialog->Cursor, PELLCONFIRM_NO) << "\"no\" is preselected";
    EXPECT_EQ(Dialog->SubclassRef, Controller->PlayerInput);

    std::vector<int32> Cursors;
    int32 Result = -1;
    int32 AnsweredFrame = -1;
    bool bShot = false;
    int32 Frames = 0;
    for (; Frames < 120; ++Frames)
    {
        RunFrame();
        Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Id);
        if (!Dialog)
            break;
        if (Cursors.empty() || Cursors.back() != Dialog->Cursor)
            Cursors.push_back(Dialog->Cursor);
        if (Frames == 43)
        {
            // Back on "no", the marker there, before the decide key.
            bShot = true;
            EXPECT_EQ(Dialog->State, PELLWINDOW_OPEN);
            EXPECT_EQ(Dialog->Cursor, PELLCONFIRM_NO);
            CheckPicture(Context, "CommonWindowsConfirmNo.png");
        }
        if (Result == -1 && Dialog->GetResult() != -1)
        {
            Result = Dialog->GetResult();
            AnsweredFrame = Frames;
            Dialog->Close();
        }
    }
    EXPECT_TRUE(bShot);
    EXPECT_FALSE(KeyInfo_IsReplaying()) << "the take played to its end";
    EXPECT_EQ(Result, PELLCONFIRM_NO);
    EXPECT_EQ(AnsweredFrame, 45) << "answered in the frame of the key";
    EXPECT_EQ(Cursors, (std::vector<int32>{PELLCONFIRM_NO, PELLCONFIRM_YES, PELLCONFIRM_NO}));
    EXPECT_LT(Frames, 120) << "the dialog was removed once closed";
    EXPECT_EQ(Windows->FindWindow(Id), nullptr);
    EXPECT_FALSE(Game_GetPauseReason(EGamePauseReason::QuitConfirm)) << "the modal menu ended with it";
    // Open, cursor, cancel, the "no" answer.
    EXPECT_EQ(Sounds, (std::vector<int32>{PELLCONFIRM_SOUND_OPEN, PELLCONFIRM_SOUND_CURSOR, PELLCONFIRM_SOUND_CANCEL,
                                          PELLCONFIRM_SOUND_NO}));
}
} // namespace
