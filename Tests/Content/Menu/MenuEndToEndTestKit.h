// The menus' end-to-end runs: the headless player side drawing into a
// viewport of half the 1280 x 720 layout, takes of key input for the pad
// replay, the links the game's installers fill kept to be put back, and
// pictures compared with their fixtures.
#pragma once

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Field/Footstep/QuorTrackFootstep.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/PadRecordHooks.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Player/PadRecord.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/QuorGame/Window/PellMenuVoices.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "EngineHooks/Integration/ParticleGameSteps.h"
#include "EngineHooks/Integration/ViewportDraw.h"
#include "EngineHooks/Render/SceneHooks.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/RendererHooks.h"
#include "Tests/Support/HeadlessPlayerTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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

// The map the game starts on: a main-game map, or the benchmark's.
enum class EMenuGameMap
{
    Main,
    Benchmark,
};

class FMenuEndToEndTest : public FHeadlessPlayerTest
{
protected:
    static constexpr float Frame = 1.0f / 30.0f;
    // The viewport: half the 1280 x 720 layout.
    static constexpr int32 ViewX = 640;
    static constexpr int32 ViewY = 360;

    // The picture compared with its fixture and written beside the test's
    // output for a person to look at; answers the picture.
    FImage CheckPicture(const FImageTestContext& Context, const char* Name)
    {
        FImage Picture = Context.ReadBack();
        FString Error;
        EXPECT_TRUE(appSavePng(FString::FromUtf8((Saved / Name).string()), Picture, Error)) << Error.ToUtf8();
        EXPECT_TRUE(MatchesImageFixture(Picture, Name)) << Name;
        return Picture;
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

    // The scratch tree's settings put back after the game's end: the
    // viewport hooks, the map, the player, the language, the screen layout,
    // the package paths and the working folder.
    void LeaveMenuGameTree()
    {
        GetViewportDrawHooks() = {};
        Game_SetMainGameMap(false);
        Game_SetBenchmarkMap(false);
        ReleasePlayer();
        appSetLanguage(SavedLanguage);
        ResetScreenLayout();
        ResetPackageSearchPaths();
        LeaveGameTree();
    }

    // The game's start over the scratch tree on Map: the classes, the links,
    // the viewport hooks, the sound device, the player, the global object
    // (fonts; the sheets on the main map, none on the benchmark's), the game
    // info's managers; the residents load. InstallLinks puts a test's own
    // links over the game's.
    void StartMenuGame(const std::function<void()>& InstallLinks = {}, EMenuGameMap Map = EMenuGameMap::Main)
    {
        Game_SetMainGameMap(Map == EMenuGameMap::Main);
        Game_SetBenchmarkMap(Map == EMenuGameMap::Benchmark);
        UObject::StaticInitClasses();
        Game_InstallFieldLinks();
        if (InstallLinks)
            InstallLinks();
        InstallViewportDrawHooks();
        ASSERT_TRUE(Device.Init(false)) << "the sound device (its null output without hardware)";

        ASSERT_NO_FATAL_FAILURE(SpawnPlayer(&Viewport));
        EnterProgramDrawing();

        UQuorGlobal::Initialize();
        ASSERT_NE(GQuorGlobal, nullptr);
        if (Map == EMenuGameMap::Main)
            ASSERT_NE(PlanData_GetSheetSet(), nullptr) << "the plan data of the game tree";
        else
            EXPECT_EQ(PlanData_GetSheetSet(), nullptr) << "the benchmark loads no plan data";
        GameInfo = World->SpawnActor<AQuorGameInfo>();
        ASSERT_NE(GameInfo, nullptr);
        GameInfo->PellBeginGame();
        Menus = UPellMenuManager::GetInstance();
        Windows = UPellWindowManager::GetInstance();
        ASSERT_NE(Menus, nullptr);
        ASSERT_NE(Windows, nullptr);
        Menus->PrepareResident();
        Menus->FinishResident();
    }

    // The game's end: the managers, the global object, the sheets, the sound
    // device and the links go.
    void EndMenuGame()
    {
        if (GameInfo)
            GameInfo->PellEndGame();
        PellMessageManager::Get().Init();
        UPellWindowManager::DestroyInstance();
        UPellMenuManager::DestroyInstance();
        UPellMapManager::DestroyInstance();
        UQuorGlobal::Release();
        PlanData_SetSheetSet(nullptr);
        LeaveProgramDrawing();
        Device.Teardown();
        Links.Restore();
    }

    // What the program's start sets up for its frames: the world draws in
    // the engine's scene; the VFX manager with its canvas scene (where the
    // menu models and canvas effects draw); the game's particle steps (the
    // effects' fixed step, timers and time scale) and scene steps (canvas
    // effects enter the canvas scene). LeaveProgramDrawing takes them away.
    void EnterProgramDrawing()
    {
        if (auto* Engine = Cast<UGameEngine>(GEngine))
            World->Scene = Engine->GetScene();
        SavedParticleHooks = GetParticleSystemHooks();
        SavedRendererHooks = GetRendererHooks();
        bMadeVFXManager = !HasVFXManager();
        CreateVFXManager(false);
        GetVFXManager()->CreateCanvasScene();
        Particle_InstallHooks(GetParticleSystemHooks());
        InstallSceneHooks();
        bInProgramDrawing = true;
    }
    void LeaveProgramDrawing()
    {
        if (!bInProgramDrawing)
            return;
        bInProgramDrawing = false;
        if (auto* Engine = Cast<UGameEngine>(GEngine))
            Engine->ReleaseScene();
        if (bMadeVFXManager)
            DestroyVFXManager();
        bMadeVFXManager = false;
        GetParticleSystemHooks() = SavedParticleHooks;
        GetRendererHooks() = SavedRendererHooks;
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
    FParticleSystemHooks SavedParticleHooks;
    FRendererHooks SavedRendererHooks;
    bool bMadeVFXManager = false;
    bool bInProgramDrawing = false;
    FViewport Viewport{ViewX, ViewY};
    FString SavedLanguage;
    FAudioDevice Device;
    AQuorGameInfo* GameInfo = nullptr;
    UPellMenuManager* Menus = nullptr;
    UPellWindowManager* Windows = nullptr;
};
