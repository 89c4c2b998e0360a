// The sample cinematic of Tests/Fixtures/Matinee as the game plays it,
// headless: the map jump "MJ EV0010_0" streams the fixture level in, its
// level-loaded event starts the interp action, and the world tick plays it
// frame by frame on the level's real actors. Through the game's player side,
// the skip watcher beside it is asked by keys of a take replayed through the
// pad replay, and the frames with each subtitle and just after each cut are
// drawn and compared.
#include <vector>

#include "Development/Src/QuorEditor/FBXCamera/FBXCameraImport.h"
#include "Tests/Development/Src/QuorGame/Anim/Matinee/CinematicSceneKit.h"
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Field/Encounter/QuorFieldPawnAccess.h"
#include "Development/Src/QuorGame/Kismet/QuorGameSeqObjects.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/Window/HelpMap/PellMapManager.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "EngineHooks/Integration/ViewportDraw.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackSubtitle.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackVorl.h"
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"
#include "Development/Src/QuorGame/Anim/Matinee/QvInterpTracks.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Development/Src/QuorGame/Field/LookAt/QuorLookAt.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/InterpTracks.h"
#include "Platform/Engine/PrimitiveComponent.h"
#include "Platform/Engine/RefreshCounters.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/SkelControl.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Render/Scene.h"
#include "Tests/Content/Menu/MenuEndToEndTestKit.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Development/Src/QuorGame/Anim/Matinee/MatineeTestKit.h"
#include "Tests/Development/Src/QuorGame/Field/Manager/FieldJourneyTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/PellTextWindowsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

constexpr float FrameSeconds = 1.0f / 30.0f;

std::string FixtureText(const char* Name)
{
    return ReadSource(fs::path(VDK_FIXTURE_DIR) / "Matinee" / Name);
}

// The map EV0010_0 of the fixture's sets, its level EV0010_0_EV0 the sample
// cinematic; the sample camera data imported, the figure's packages and the
// level's messages of the game tree beside it, the window and menu managers
// up with the subtitle scene of the text windows' tests.
class MatineeEndToEnd : public FFieldJourneyTest
{
protected:
    void SetUp() override
    {
        RegisterCinematicClasses();
        FFieldJourneyTest::SetUp();
        SavedLanguage = appGetLanguage();
        appSetLanguage(TEXT("ja"));
        SetVFXHook(&Hook);
        Hook.SetMapColour(1.0f, 1.0f, 1.0f, 0.5f);
        Windows = UPellWindowManager::CreateInstance();
        Menu = UPellMenuManager::CreateInstance();
        // The level's message table comes and goes with the level, as the game links it.
        GetFieldLinks().LoadLevelMessages = [](const FString& Table, const FString& Letters)
        { PellMessageManager::Get().LoadMessageResource(Table, Letters); };
        GetFieldLinks().UnloadLevelMessages = [](const FString& Table)
        { PellMessageManager::Get().UnloadMessageResource(Table); };
        // The subtitle window's scene; the level's messages and the window skin
        // as the content cooks them.
        UPellUIScene::StaticClass();
        UPellUIText::StaticClass();
        UPellUIAnimPanel::StaticClass();
        UObject::StaticInitClasses();
        TArray<UUIScene*> Scenes;
        FString SceneError;
        ASSERT_TRUE(UUIScene::ImportScenesText(FString::FromUtf8(PellTestSubtitleScene),
                                               TEXT("MENU_0060_00") + Pell_CurrentLanguageSuffix(), Scenes,
                                               SceneError))
            << SceneError.ToUtf8();
        for (const char* Package : {"EV0010_0_EV0_MSG_JA.upk", "MENU_9000_00_INTER.upk"}) // messages, window skin
            fs::copy_file(fs::path(VDK_GAME_DIR) / "QuorGame/CookedPC" / Package,
                          Dir.Path / "QuorGame/CookedPC" / Package);

        // The map's sets and the sample cameras, cooked into the tree.
        PutTableText(TEXT("EV0010_0_DATA_000"), FixtureText("EV0010_0_DATA_000.tbl"));
        UPackage* Cameras = CreatePackage(TEXT("CAM_SAMPLE_00"));
        auto* Data = ConstructObject<UQvFBXCameraData>(Cameras, FName(TEXT("CAM_SAMPLE_00")));
        FString Error;
        ASSERT_TRUE(ImportFBXCameraFile(FString::FromUtf8(VDK_CAMERA_DIR "/CAM_SAMPLE_00.fbx"), Data, Error))
            << Error.ToUtf8();
        for (const TCHAR* Package : {TEXT("EV0010_0_DATA_000"), TEXT("CAM_SAMPLE_00")})
        {
            ASSERT_TRUE(SavePackage(CreatePackage(Package),
                                    FString::Printf(TEXT("..\\QuorGame\\CookedPC\\%s.upk"), Package), SAVE_None,
                                    &Error))
                << Error.ToUtf8();
            CreatePackage(Package)->AddToRoot();
        }
        fs::create_directory_symlink(fs::path(VDK_GAME_DIR) / "Engine", Dir.Path / "Engine"); // the figure's shaders
        for (const char* Package : {"CC0010_00_00.upk", "CC0010_MOT_0.upk"})
            fs::copy_file(fs::path(VDK_GAME_DIR) / "QuorGame/CookedPC" / Package,
                          Dir.Path / "QuorGame/CookedPC" / Package);
        fs::copy_file(fs::path(VDK_FIXTURE_DIR) / "Matinee/SampleCinematic.t3d",
                      Dir.Path / "QuorGame/Maps/EV0010_0_EV0.umap");
        Start(TEXT("TSW_0000_MP0"));
    }
    void TearDown() override
    {
        UPellMenuManager::DestroyInstance();
        UPellWindowManager::DestroyInstance();
        ShutdownUISceneClient();
        PellMessageManager::Get().Init();
        SetVFXHook(nullptr);
        appSetLanguage(SavedLanguage);
        FFieldJourneyTest::TearDown();
    }

    // One frame of the game: the world, then the windows (tickables).
    void GameFrame()
    {
        Frame();
        Windows->Tick(FrameSeconds);
    }
    // The level's interp action, null until the level is in.
    USeqAct_Interp* Cinematic() const
    {
        ULevel* Level = GWorld->FindStreamingLevel(FName(TEXT("EV0010_0_EV0")));
        auto* Sequence = Level ? Cast<USequence>(Level->GameSequence) : nullptr;
        TArray<USequenceObject*> Found;
        if (Sequence)
            Sequence->FindSeqObjectsByClass(USeqAct_Interp::StaticClass(), Found);
        return Found.empty() ? nullptr : Cast<USeqAct_Interp>(Found[0]);
    }
    // The first instance of the track class in the named group.
    template <class TInst> TInst* InstOf(const TCHAR* Group) const
    {
        UInterpGroupInst* GroupInst = Cinematic() ? Cinematic()->FindFirstGroupInst(FName(Group)) : nullptr;
        if (GroupInst)
            for (UInterpTrackInst* Inst : GroupInst->TrackInst)
                if (auto* Found = Cast<TInst>(Inst))
                    return Found;
        return nullptr;
    }
    AActor* LevelActor(const char* Name) const
    {
        ULevel* Level = GWorld->FindStreamingLevel(FName(TEXT("EV0010_0_EV0")));
        if (Level)
            for (AActor* Actor : Level->Actors)
                if (Actor && Actor->GetName().ToUtf8() == Name)
                    return Actor;
        return nullptr;
    }
    // The lines of the subtitle windows opening or open.
    std::string SubtitlesShown() const
    {
        std::string Lines;
        for (UPellWindow* Window : Windows->Windows)
            if (auto* Subtitle = Cast<UPellSubtitleWindow>(Window);
                Subtitle && (Subtitle->State == PELLWINDOW_OPENING || Subtitle->State == PELLWINDOW_OPEN))
                Lines += (Lines.empty() ? "" : " | ") + Subtitle->SubtitleText.ToUtf8();
        return Lines.empty() ? "no subtitle" : "subtitle " + Lines;
    }

    FMatineeTestVFXHook Hook;
    UPellWindowManager* Windows = nullptr;
    UPellMenuManager* Menu = nullptr;
    FString SavedLanguage;
};

// What the frames show, one line a change: the view target, the dolly's
// field of view, the refresh counters, the figure's visibility and head,
// the subtitles shown, the playing timelines and the frame measurement's
// query, each with the cinematic's position when it changed.
struct FWatch
{
    std::string View, Hidden, Subtitles, Timelines, Directed, Lens, Refresh, Look;
    Strings Lines;

    void Note(float Position, std::string& Last, const std::string& Now)
    {
        if (Now == Last)
            return;
        Last = Now;
        char Text[96];
        std::snprintf(Text, sizeof(Text), "%.2f %s", Position, Now.c_str());
        Lines.push_back(Text);
    }
};

TEST_F(MatineeEndToEnd, TheLevelPlaysTheSampleCinematicThroughItsKismetAction)
{
    APlayerController* Controller = GWorld->GetPlayerController(0);
    AActor* PlayerView = Controller->GetViewTarget();
    // The jump's frames are watched too: the level-loaded event starts the
    // cinematic as soon as the level is in.
    FLogCapture Log(AnyLogCategory, ELogEcho::Keep, ELogLine::WithCategory);
    GVisibilityRefreshFrames = GShadowRefreshFrames = 0;
    ASSERT_TRUE(QuorField_ExecMapJump(TEXT("MJ EV0010_0")));
    USeqAct_Interp* Interp = nullptr;
    AActor *Dolly = nullptr, *Wide = nullptr, *Figure = nullptr;
    FWatch Watch;
    float SlowestScale = 1.0f, DarkestRed = 1.0f;
    int32 PlayedFrames = 0;
    bool bStarted = false, bEnded = false;
    for (int32 I = 0; I < 400 && !bEnded; ++I)
    {
        GameFrame();
        if (!Interp && (Interp = Cinematic()) != nullptr)
        {
            Dolly = LevelActor("EV0010_0_EV0_Dolly");
            Wide = LevelActor("EV0010_0_EV0_Wide");
            Figure = LevelActor("EV0010_0_EV0_Figure");
            ASSERT_TRUE(Dolly && Wide && Figure) << "the level's actors";
            // The level's load leaves a placed mesh's tree uninstanced (the
            // field's spawns instance theirs): the figure's is made here.
            auto* Mesh = Cast<USkeletalMeshComponent>(Cast<APawn>(Figure)->Mesh);
            ASSERT_TRUE(Mesh && Mesh->AnimTreeTemplate) << "the figure's mesh and tree";
            if (!Mesh->Animations)
                Mesh->SetAnimTreeTemplate(Mesh->AnimTreeTemplate);
        }
        if (!Interp)
            continue;
        bStarted |= Interp->bIsPlaying;
        bEnded = bStarted && !Interp->bIsPlaying;
        const float At = Interp->Position;
        AActor* View = Controller->GetViewTarget();
        Watch.Note(At, Watch.View, View == Dolly ? "view dolly" : View == Wide ? "view wide" : "view player");
        const int32 Fov = int32(std::lround(Cast<ACameraActor>(Dolly)->FOVAngle));
        Watch.Note(At, Watch.Lens, "dolly fov " + std::to_string(Fov));
        Watch.Note(At, Watch.Refresh,
                   "refresh " + std::to_string(GVisibilityRefreshFrames) + "/" + std::to_string(GShadowRefreshFrames));
        RefreshCounters_TakeForView(); // the one view this frame draws
        Watch.Note(At, Watch.Hidden, Figure->bHidden ? "figure hidden" : "figure shown");
        Watch.Note(At, Watch.Subtitles, SubtitlesShown());
        const USkelControlLookAt* Head = LookAt_FindHeadControl(Figure);
        Watch.Note(At, Watch.Look, !Head ? "no head control" : Head->ControlStrength > 0.0f ? "head aims" : "head free");
        int32 Running = 0;
        if (auto* Glow = InstOf<UInterpTrackInstQuorPlayVorl>(TEXT("Figure")))
            for (UActorComponent* Entry : Glow->VorlComponents)
                if (auto* Play = Cast<UVFXVorlComponent>(Entry); Play && !Play->IsFinished(nullptr))
                    ++Running;
        Watch.Note(At, Watch.Timelines, "timelines " + std::to_string(Running));
        const bool bDirected = IsDirectedMatineePlaying();
        Watch.Note(At, Watch.Directed, bDirected ? "directed on" : "directed off");
        EXPECT_EQ(bDirected, Interp->bIsPlaying) << "frame " << I;
        if (Interp->bIsPlaying)
        {
            ++PlayedFrames;
            SlowestScale = std::min(SlowestScale, Hook.Scale);
            DarkestRed = std::min(DarkestRed, Hook.MapColour.R);
        }
    }
    ASSERT_TRUE(bEnded) << "the cinematic played to its end";
    // A few frames on, nothing opens again.
    for (int32 I = 0; I < 15; ++I)
    {
        GameFrame();
        Watch.Note(Interp->Position, Watch.Subtitles, SubtitlesShown());
    }
    // Positions are those of the frames (1/30 s steps summed in float: a key on
    // a frame's boundary is reached one frame late). The director cuts to the
    // dolly with the first update and to the wide camera at 4 s, and gives the
    // view back at the end. The FBX camera track's cuts (its first camera, CamA
    // to CamB at 3 s, and the end of its key's play at 6 s) reload the refresh
    // counters, which each drawn view counts down. The figure's head aims at
    // the dolly while the look-at weight is above 0 and is let go at the end.
    // The second subtitle replaces the first; the end closes it.
    const Strings Expected = {"0.00 view player",
                              "0.00 dolly fov 60",
                              "0.00 refresh 0/0",
                              "0.00 figure shown",
                              "0.00 no subtitle",
                              "0.00 head free",
                              "0.00 timelines 0",
                              "0.00 directed off",
                              "0.03 view dolly",
                              "0.03 refresh 3/2",
                              "0.03 head aims",
                              "0.03 directed on",
                              "0.07 refresh 2/1",
                              "0.10 refresh 1/0",
                              "0.13 refresh 0/0",
                              "0.50 subtitle 旅の始まり",
                              "1.00 timelines 1",
                              "2.53 figure hidden",
                              "3.03 dolly fov 45",
                              "3.03 refresh 3/2",
                              "3.07 refresh 2/1",
                              "3.10 refresh 1/0",
                              "3.13 refresh 0/0",
                              "3.53 figure shown",
                              "3.53 subtitle The journey begins",
                              "4.03 view wide",
                              "4.53 timelines 0",
                              "6.00 view player",
                              "6.00 refresh 3/2",
                              "6.00 no subtitle",
                              "6.00 head free",
                              "6.00 directed off"};
    EXPECT_EQ(Watch.Lines, Expected);
    EXPECT_EQ(std::count_if(Log.Lines.begin(), Log.Lines.end(), [](const std::string& L)
                            { return L.find("Kismet: cinematic completed") != std::string::npos; }),
              1)
        << "the action's Completed output ran the sequence on";
    EXPECT_EQ(PlayedFrames, 180);
    EXPECT_EQ(Controller->GetViewTarget(), PlayerView) << "the player's view is given back";
    EXPECT_FALSE(Figure->bHidden);
    EXPECT_FLOAT_EQ(SlowestScale, 0.5f);
    EXPECT_LT(DarkestRed, 0.81f);
    EXPECT_FLOAT_EQ(Hook.Scale, 1.0f) << "slow motion put back";
    EXPECT_EQ(Hook.MapColour, FLinearColor(1.0f, 1.0f, 1.0f, 0.5f)) << "map colour put back";
}
// ---- A skip asked by keys ----

// The game's player side with its managers, fonts and messages, as the
// menus' end-to-end runs have them, and the sample cinematic streamed in as
// the level EV0010_0_EV0: its level-loaded event starts the cinematic and
// the skip watcher beside it.
class MatineeSkipEndToEnd : public FMenuEndToEndTest
{
protected:
    static constexpr int32 TakeNumber = 64;

    void SetUp() override
    {
        EnterMenuGameTree();
        RegisterCinematicClasses();
        ASSERT_NO_FATAL_FAILURE(StartMenuGame(
            [this]
            {
                // The pause menu pauses the game as the program's start-up links it:
                // the world stands still and the menu alone reads the keys.
                GetPlayerLinks().SetGamePause = [](bool bPause)
                {
                    Game_SetPauseReason(EGamePauseReason::PlayerPause, bPause);
                    Game_UpdatePauseState();
                };
                SetVFXHook(&Hook);
                Hook.SetMapColour(1.0f, 1.0f, 1.0f, 0.5f);
            }));
        Menu = Menus;
        ASSERT_NE(Menu->GetMenuInfo(), nullptr) << "the pause state is applied through the info menu";

        // The sample cameras cooked into the tree, the level's messages as
        // the field loads them for an EV level, the player's pawn, then the
        // level streamed in.
        UPackage* Cameras = CreatePackage(TEXT("CAM_SAMPLE_00"));
        auto* Data = ConstructObject<UQvFBXCameraData>(Cameras, FName(TEXT("CAM_SAMPLE_00")));
        FString Error;
        ASSERT_TRUE(ImportFBXCameraFile(FString::FromUtf8(VDK_CAMERA_DIR "/CAM_SAMPLE_00.fbx"), Data, Error))
            << Error.ToUtf8();
        Tree.Write("QuorGame/CookedPC/.keep", "");
        ASSERT_TRUE(SavePackage(Cameras, TEXT("..\\QuorGame\\CookedPC\\CAM_SAMPLE_00.upk"), SAVE_None, &Error))
            << Error.ToUtf8();
        Cameras->AddToRoot();
        PellMessageManager::Get().LoadMessageResource(TEXT("EV0010_0_EV0_MSG"), TEXT("EV"));
        APawn* Player = World->SpawnActor<APawn>();
        ASSERT_NE(Player, nullptr);
        Controller->Possess(Player);
        PlayerView = Controller->GetViewTarget();
        Tree.Write("QuorGame/Maps/EV0010_0_EV0.umap", FixtureText("SampleCinematic.t3d"));
        AWorldInfo* Info = World->GetWorldInfo();
        ASSERT_TRUE(Info->PrepareMapChange({FName(TEXT("EV0010_0_EV0"))}));
        appProcessAsyncLoading();
        Info->CommitMapChange();
        World->UpdatePendingMapChange();
        Level = World->FindStreamingLevel(FName(TEXT("EV0010_0_EV0")));
        ASSERT_NE(Level, nullptr);
        ASSERT_NE(Level->GameSequence, nullptr);
        World->GetWorldInfo()->bBegunPlay = true;
        Interp = Cast<USeqAct_Interp>(FindOp(USeqAct_Interp::StaticClass()));
        Skip = Cast<USeqAct_EventSkipControl>(FindOp(USeqAct_EventSkipControl::StaticClass()));
        ASSERT_TRUE(Interp && Skip) << "the fixture's cinematic and skip watcher";
        // The level's load leaves a placed mesh's tree uninstanced: the figure's is made here.
        auto* Figure = Cast<APawn>(LevelActor("EV0010_0_EV0_Figure"));
        auto* Mesh = Figure ? Cast<USkeletalMeshComponent>(Figure->Mesh) : nullptr;
        ASSERT_TRUE(Mesh && Mesh->AnimTreeTemplate) << "the figure's mesh and tree";
        if (!Mesh->Animations)
            Mesh->SetAnimTreeTemplate(Mesh->AnimTreeTemplate);
    }
    void TearDown() override
    {
        End_KeyInfoReplay();
        EndMenuGame();
        Game_ResetPauseState();
        QuorGameSeqObjects_GetLinks() = {};
        SetFieldPawnAccess(nullptr);
        GetViewportDrawHooks() = {};
        SetVFXHook(nullptr);
        Game_SetMainGameMap(false);
        ReleasePlayer();
        appSetLanguage(SavedLanguage);
        ResetScreenLayout();
        ResetPackageSearchPaths();
        LeaveGameTree();
    }

    USequenceOp* FindOp(UClass* Class) const
    {
        TArray<USequenceObject*> Found;
        Cast<USequence>(Level->GameSequence)->FindSeqObjectsByClass(Class, Found);
        return Found.empty() ? nullptr : Cast<USequenceOp>(Found[0]);
    }
    AActor* LevelActor(const char* Name) const
    {
        for (AActor* Actor : Level->Actors)
            if (Actor && Actor->GetName().ToUtf8() == Name)
                return Actor;
        return nullptr;
    }
    // The lines of the subtitle windows opening or open.
    std::string SubtitlesShown() const
    {
        std::string Lines;
        for (UPellWindow* Window : Windows->Windows)
            if (auto* Subtitle = Cast<UPellSubtitleWindow>(Window);
                Subtitle && (Subtitle->State == PELLWINDOW_OPENING || Subtitle->State == PELLWINDOW_OPEN))
                Lines += (Lines.empty() ? "" : " | ") + Subtitle->SubtitleText.ToUtf8();
        return Lines.empty() ? "no subtitle" : "subtitle " + Lines;
    }
    // What the cinematic leaves behind: each actor of the level as its
    // tracks set it, the player's view, the effects' slow motion and map
    // colour, the subtitles and the playing timelines.
    Strings LeftBehind() const
    {
        Strings Out;
        char Text[160];
        for (AActor* Actor : Level->Actors)
        {
            if (!Actor)
                continue;
            std::snprintf(Text, sizeof(Text), "%s at %.1f,%.1f,%.1f turned %d,%d,%d %s",
                          Actor->GetName().ToUtf8().c_str(), Actor->Location.X, Actor->Location.Y,
                          Actor->Location.Z, Actor->Rotation.Pitch, Actor->Rotation.Yaw, Actor->Rotation.Roll,
                          Actor->bHidden ? "hidden" : "shown");
            std::string Line = Text;
            if (auto* Camera = Cast<ACameraActor>(Actor))
                Line += " fov " + std::to_string(int32(std::lround(Camera->FOVAngle)));
            if (const USkelControlLookAt* Head = LookAt_FindHeadControl(Actor))
                Line += Head->ControlStrength > 0.0f ? " head aims" : " head free";
            Out.push_back(Line);
        }
        std::sort(Out.begin(), Out.end());
        AActor* View = Controller->GetViewTarget();
        Out.push_back(View == PlayerView ? "view player" : "view " + (View ? View->GetName().ToUtf8() : "none"));
        std::snprintf(Text, sizeof(Text), "time scale %.2f map colour %.2f,%.2f,%.2f,%.2f", Hook.Scale,
                      Hook.MapColour.R, Hook.MapColour.G, Hook.MapColour.B, Hook.MapColour.A);
        Out.push_back(Text);
        Out.push_back(SubtitlesShown());
        int32 Running = 0;
        for (TObjectIterator<UVFXVorlComponent> It; It; ++It)
            if (!It->IsPendingKill() && !It->IsFinished(nullptr))
                ++Running;
        Out.push_back("timelines " + std::to_string(Running));
        return Out;
    }

    FMatineeTestVFXHook Hook;
    UPellMenuManager* Menu = nullptr;
    AActor* PlayerView = nullptr;
    ULevel* Level = nullptr;
    USeqAct_Interp* Interp = nullptr;
    USeqAct_EventSkipControl* Skip = nullptr;
};

// The cinematic is played three times on the same level: to its end, then
// skipped the plain way, then the subtitle-aware way (bit 0 of the watcher's
// options), each skip asked by the pause button and answered in the pause
// menu's skip prompt by keys of a take. Either skip leaves every actor, the
// view and the effects as the play to the end leaves them.
TEST_F(MatineeSkipEndToEnd, ASkipAskedByKeysLeavesEverythingAsThePlayToTheEndDoes)
{
    RunFrame(); // the controller makes its input in its first tick
    ASSERT_NE(Cast<UQuorPlayerInput>(Controller->PlayerInput), nullptr);
    FLogCapture Log(AnyLogCategory, ELogEcho::Keep, ELogLine::WithCategory);
    auto* Options = Cast<USeqVar_Int>(Skip->SkipOptions);
    ASSERT_NE(Options, nullptr) << "the watcher's options";

    const struct
    {
        const char* Name;
        bool bSkip;
        int32 Options;
    } Runs[] = {{"played", false, 0}, {"plain skip", true, 0}, {"subtitle-aware skip", true, 1}};
    Strings Played;
    for (const auto& Run : Runs)
    {
        SCOPED_TRACE(Run.Name);
        Options->IntValue = Run.Options;
        EXPECT_EQ(Skip->UsesSubtitleSkip(), Run.Options == 1);
        if (&Run != &Runs[0])
        {
            // Played again from the start, the watcher with it.
            USequence* Sequence = Cast<USequence>(Level->GameSequence);
            ASSERT_TRUE(Sequence->QueueImpulse(Interp, 0));
            ASSERT_TRUE(Sequence->QueueImpulse(Skip, 0));
        }
        // The pause button at 1.5 s, while the first subtitle shows; the
        // prompt's skip key once the pause menu is open.
        std::vector<FKeyInfoFrame> Frames(90, TakeFrame());
        if (Run.bSkip)
        {
            PressKey(Frames, 45, "Pause");
            PressKey(Frames, 80, "Tab");
        }
        StartTake(Frames, TakeNumber);
        std::string AtAsk; // the subtitles when the pause menu opened
        int32 AskMode = -1;
        int32 SkippedFrame = -1;
        bool bStarted = false;
        for (int32 I = 0; I < 260; ++I)
        {
            RunFrame();
            bStarted |= Interp->bIsPlaying;
            if (AskMode < 0 && Menu->IsPauseMenuOpen())
                if (auto* Pause = Windows->FindWindow<UPellPauseMenu>(Menu->GetPauseMenuId()))
                {
                    AtAsk = SubtitlesShown();
                    AskMode = Pause->Mode;
                }
            if (bStarted && !Interp->bIsPlaying)
            {
                if (SkippedFrame < 0)
                    SkippedFrame = I;
                if (I > SkippedFrame + 15 && !Menu->IsPauseMenuOpen())
                    break;
            }
        }
        ASSERT_TRUE(bStarted);
        EXPECT_FALSE(Interp->bIsPlaying);
        EXPECT_FALSE(KeyInfo_IsReplaying()) << "the take played to its end";
        End_KeyInfoReplay();
        EXPECT_FALSE(IsDirectedMatineePlaying());
        if (!Run.bSkip)
            EXPECT_EQ(AskMode, -1) << "nothing asked";
        else
        {
            EXPECT_EQ(AskMode, PELLPAUSE_MODE_SKIP) << "the pause button asked with the skip choice";
            EXPECT_EQ(AtAsk, "subtitle 旅の始まり") << "asked while the first subtitle shows";
            EXPECT_LT(SkippedFrame, 120) << "ended by the skip, not played out";
            EXPECT_FALSE(Skip->bActive);
        }
        const Strings Now = LeftBehind();
        if (!Run.bSkip)
        {
            Played = Now;
            continue;
        }
        // One value differs by rule: at the end no camera key covers the
        // dolly, so the FBX camera track leaves its field of view as the
        // jump found it (CamA's, where the play ended on CamB's).
        Strings Expected = Played;
        for (std::string& Line : Expected)
            if (Line.starts_with("EV0010_0_EV0_Dolly") && Line.ends_with(" fov 45"))
                Line.replace(Line.size() - 2, 2, "60");
        EXPECT_EQ(Now, Expected);
    }
    Strings Lines;
    for (const std::string& L : Log.Lines)
        if (L.find("Kismet: cinematic") != std::string::npos)
            Lines.push_back(L.substr(L.find("Kismet: ") + 8));
    EXPECT_EQ(Lines, (Strings{"cinematic completed", "cinematic skipped", "cinematic completed",
                              "cinematic skipped", "cinematic completed"}));
}
// The drawn frames of the play with each subtitle first fully open,
// compared with their pictures and written beside the test's output for a
// person to look at. (The harness draws the windows over the cleared view:
// the world has no scene here; the cut frames below draw one.)
TEST_F(MatineeSkipEndToEnd, TheFramesWithEachSubtitleShownMatchTheirPictures)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    const char* const Pictures[] = {"MatineeSubtitleFirst.png", "MatineeSubtitleSecond.png"};
    Strings Shots;
    std::string LastShown = "no subtitle";
    for (int32 I = 0; I < 200 && Shots.size() < std::size(Pictures); ++I)
    {
        RunFrame();
        for (UPellWindow* Window : Windows->Windows)
            if (auto* Subtitle = Cast<UPellSubtitleWindow>(Window);
                Subtitle && Subtitle->State == PELLWINDOW_OPEN && Subtitle->SubtitleText.ToUtf8() != LastShown)
            {
                LastShown = Subtitle->SubtitleText.ToUtf8();
                const char* Name = Pictures[Shots.size()];
                SCOPED_TRACE(Name);
                CheckPicture(Context, Name);
                char At[96];
                std::snprintf(At, sizeof(At), "%s at %.2f: %s", Name, Interp->Position, LastShown.c_str());
                Shots.push_back(At);
                break;
            }
    }
    EXPECT_EQ(Shots, (Strings{"MatineeSubtitleFirst.png at 0.73: 旅の始まり",
                              "MatineeSubtitleSecond.png at 3.77: The journey begins"}));
}
// The frames the player sees just after each cut, and one while the dolly
// moves, drawn through the game viewport (the world's scene from the view
// target, the windows over it) at a small size: compared with their
// pictures and written beside the test's output for a person to look at.
TEST_F(MatineeSkipEndToEnd, TheFramesJustAfterEachCutShowTheViewTargetsScene)
{
    constexpr int32 ShotX = 320, ShotY = 180;
    FImageTestContext Context(ShotX, ShotY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    Viewport.SetSize(ShotX, ShotY);
    AActor* Dolly = LevelActor("EV0010_0_EV0_Dolly");
    AActor* Wide = LevelActor("EV0010_0_EV0_Wide");
    auto* Figure = Cast<APawn>(LevelActor("EV0010_0_EV0_Figure"));
    ASSERT_TRUE(Dolly && Wide && Figure && Figure->Mesh);
    FFigureInScene Scene(World, Figure, Figure->Mesh, true);
    ASSERT_EQ(Scene.Primitives(), 1) << "the figure's mesh in the scene";

    std::map<std::string, FImage> Drawn;
    Strings Shots;
    AActor* LastView = Controller->GetViewTarget();
    for (int32 I = 0; I < 200 && !Drawn.contains("MatineeCutWide.png"); ++I)
    {
        RunFrame();
        AActor* View = Controller->GetViewTarget();
        std::string Name;
        if (View != LastView && View == Dolly)
            Name = "MatineeCutDolly.png";
        else if (View != LastView && View == Wide)
            Name = "MatineeCutWide.png";
        else if (View == Dolly && Interp->Position >= 2.0f && !Drawn.contains("MatineeCutDollyMoving.png"))
            Name = "MatineeCutDollyMoving.png";
        LastView = View;
        if (Name.empty())
            continue;
        SCOPED_TRACE(Name);
        CheckPicture(Context, Name.c_str());
        Drawn[Name] = Context.ReadBack();
        char At[96];
        std::snprintf(At, sizeof(At), "%s at %.2f", Name.c_str(), Interp->Position);
        Shots.push_back(At);
    }
    EXPECT_EQ(Shots, (Strings{"MatineeCutDolly.png at 0.03", "MatineeCutDollyMoving.png at 2.03",
                              "MatineeCutWide.png at 4.03"}));
    // The cut changes the view: the figure covers about 1.3% of the dolly's
    // frame and a fifth of that of the wide camera's, where the subtitle
    // alone changes a far smaller part.
    ASSERT_TRUE(Drawn.contains("MatineeCutDolly.png") && Drawn.contains("MatineeCutWide.png"));
    EXPECT_GT(CountImageMismatches(Drawn["MatineeCutDolly.png"], Drawn["MatineeCutWide.png"]),
              int64(ShotX * ShotY / 100));
}
} // namespace
