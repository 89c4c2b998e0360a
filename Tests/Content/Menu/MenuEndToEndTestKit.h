// The menus' end-to-end runs: the headless player side drawing into a
// viewport of half the 1280 x 720 layout, takes of key input for the pad
// replay, the links the game's installers fill kept to be put back, and
// pictures compared with their fixtures.
#pragma once

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Field/Footstep/QuorTrackFootstep.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/PadRecordHooks.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/QuorGame/Window/PellMenuVoices.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/World.h"
#include "Tests/Support/HeadlessPlayerTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <utility>
#include <vector>

// A frame of a take: the keys that change in it.
inline FKeyInfoFrame TakeFrame(std::initializer_list<std::pair<const char*, EInputEvent>> Keys = {})
{
    FKeyInfoFrame Frame;
    Frame.Time = 1.0f / 30.0f;
    for (const auto& [Key, Event] : Keys)
        Frame.Events.push_back({FName(FString::FromUtf8(Key)), uint8(Event), 1.0f});
    return Frame;
}

// A key pressed in frame At of a take and let go two frames later.
inline void PressKey(std::vector<FKeyInfoFrame>& Frames, size_t At, const char* Key)
{
    Frames[At] = TakeFrame({{Key, EInputEvent::Pressed}});
    Frames[At + 2] = TakeFrame({{Key, EInputEvent::Released}});
}

// The links the game's installers fill, kept to be put back.
struct FSavedMenuLinks
{
    FQuorFieldLinks Field = GetFieldLinks();
    FQuorPlayerLinks Player = GetPlayerLinks();
    FPellWindowManagerLinks Windows = PellWindowManager_GetLinks();
    FPellMessageLinks Messages = PellMessage_GetLinks();
    FPellSystemDataLinks SystemData = PellMenu_GetSystemDataLinks();
    FQuorFootstepLinks Footsteps = GetFootstepLinks();
    FPellSubtitleWindowLinks Subtitles = PellSubtitle_GetLinks();
    FPellMenuManagerLinks Menus = PellMenuManager_GetLinks();
    FPellMenuFieldLinks MenuField = PellMenu_GetFieldLinks();
    FPellCommonWindowLinks Common = PellCommonWindow_GetLinks();

    void Restore() const
    {
        GetFieldLinks() = Field;
        GetPlayerLinks() = Player;
        PellWindowManager_GetLinks() = Windows;
        PellMessage_GetLinks() = Messages;
        PellMenu_GetSystemDataLinks() = SystemData;
        GetFootstepLinks() = Footsteps;
        PellSubtitle_GetLinks() = Subtitles;
        PellMenuManager_GetLinks() = Menus;
        PellMenu_GetFieldLinks() = MenuField;
        PellCommonWindow_GetLinks() = Common;
    }
};

class FMenuEndToEndTest : public FHeadlessPlayerTest
{
protected:
    static constexpr float Frame = 1.0f / 30.0f;
    // The viewport: half the 1280 x 720 layout.
    static constexpr int32 ViewX = 640;
    static constexpr int32 ViewY = 360;

    // The picture compared with its fixture and written beside the test's
    // output for a person to look at.
    void CheckPicture(const FImageTestContext& Context, const char* Name)
    {
        const FImage Picture = Context.ReadBack();
        FString Error;
        EXPECT_TRUE(appSavePng(FString::FromUtf8((Saved / Name).string()), Picture, Error)) << Error.ToUtf8();
        EXPECT_TRUE(MatchesImageFixture(Picture, Name)) << Name;
    }

    // A scratch game tree: the content's ini files and the game tree's UI
    // scenes, packages from the game tree, the Japanese texts, a main-game
    // map and the player's and windows' classes.
    void EnterMenuGameTree()
    {
        namespace fs = std::filesystem;
        WriteGameConfig();
        const fs::path Game = fs::path(VDK_GAME_DIR) / "QuorGame";
        fs::copy(Game / "UI", Tree.Path / "QuorGame/UI");
        fs::create_directory_symlink(fs::path(VDK_GAME_DIR) / "Engine", Tree.Path / "Engine"); // the shaders
        EnterGameTree();
        ResetPackageSearchPaths();
        AddPackageSearchPath(FString::FromUtf8((Game / "CookedPC").string()));
        ResetScreenLayout();
        SavedLanguage = appGetLanguage();
        appSetLanguage(TEXT("ja"));
        Game_SetBenchmarkMap(false);
        Game_SetMainGameMap(true);
        RegisterPlayerClasses();
        for (UClass* C : {AQuorGameInfo::StaticClass(), AQuorField::StaticClass(), UPellUIList::StaticClass(),
                          UPellUITextBox::StaticClass(), UPellUIBitmapFont::StaticClass()})
            (void)C;
    }

    // Writes Frames as take TakeNumber and starts its replay.
    void StartTake(const std::vector<FKeyInfoFrame>& Frames, int32 TakeNumber)
    {
        TArray<uint8> Bytes;
        KeyInfo_WriteFrames(Frames, Bytes);
        ASSERT_TRUE(GFileManager->SaveArrayToFile(Bytes, KeyInfo_FileName(TakeNumber, 0)));
        Start_KeyInfoReplay(TakeNumber);
        ASSERT_TRUE(KeyInfo_IsReplaying());
    }

    // One frame of the main loop: the pad hooks, the world, the movie
    // player, the viewport draw and the movie over it.
    void RunFrame()
    {
        float Step = Frame;
        KeyInfoRecord_Tick(Step);
        KeyInfoReplay_Tick(Step);
        World->Tick(Step);
        FFullScreenMovie& Movie = GetFullScreenMovie();
        Movie.GameThreadTick(Step);
        FCanvas Canvas(&Viewport);
        Canvas.Clear(FLinearColor(0.02f, 0.04f, 0.12f, 1.0f));
        Client->Draw(&Viewport, &Canvas);
        Movie.Draw(&Viewport, &Canvas);
        Canvas.Flush();
    }

    FSavedMenuLinks Links;
    FViewport Viewport{ViewX, ViewY};
    FString SavedLanguage;
};
