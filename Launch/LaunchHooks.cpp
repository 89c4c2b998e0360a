/*
 * Connects the engine's start, frame and exit points to the game by filling the engine's hook
 * table and running the installers of the other subsystems. Launch_InstallEngineHooks has to run
 * before the engine loop's pre-init, because the first hook it sets belongs to the start of that
 * stage. The engine then calls the functions stage by stage, and later ones rely on earlier ones.
 * The effect manager made during pre-init supplies the canvas scene and goes in the last exit
 * hook; the global object made after the startup packages is released in the exit hook before it.
 */
#include "Launch/LaunchHooks.h"

#include "Development/Src/QuorGame/Anim/AnimEngineHooks.h"
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Core/QuorOpenAutomate.h"
#include "Development/Src/QuorGame/Core/QuorSaveData.h"
#include "Development/Src/QuorGame/Core/QuorGlobal.h"
#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"
#include "Development/Src/QuorGame/Field/Encounter/QuorEncounterMovie.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldConsole.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMessageResources.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlDebug.h"
#include "EngineHooks/Integration/ConsoleCommands.h"
#include "EngineHooks/Integration/GameHardcodedNames.h"
#include "EngineHooks/Integration/GameTickHooks.h"
#include "EngineHooks/Integration/ModelLod.h"
#include "EngineHooks/Integration/MovieSubtitles.h"
#include "EngineHooks/Integration/SoundDriver.h"
#include "EngineHooks/Integration/ViewportDraw.h"
#include "EngineHooks/Integration/WindowEvents.h"
#include "EngineHooks/Render/SceneHooks.h"
#include "EngineHooks/Render/VFXLightChoice.h"
#include "EngineHooks/Render/VFXMaterialHooks.h"
#include "EngineHooks/Integration/ParticleGameSteps.h"
#include "Launch/LaunchBattle.h"
#include "Launch/LaunchFrame.h"
#include "Launch/LaunchPassCounts.h"
#include "Launch/LaunchPreInit.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/EngineLoop.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/GameClient.h"
#include "Platform/Engine/World.h"
#include "Platform/Win32/System.h"
#include "Platform/Win32/WinTypes.h"

namespace
{
// What the player controller asks of the game core. The menus' slots stay
// empty until the menus that own them are built.
void InstallPlayerLinks()
{
    FQuorPlayerLinks& Links = GetPlayerLinks();
    Links.IsMainGameMap = &Game_IsMainGameMap;
    Links.SetGamePause = [](bool bPause)
    {
        // The player's pause is recorded under a reason of its own before the state is updated, so
        // that the update already sees the new value.
        Game_SetPauseReason(EGamePauseReason::PlayerPause, bPause);
        Game_UpdatePauseState();
    };
    Links.TakeDeferredInfoFlag = []
    {
        UQuorGlobal* Global = GQuorGlobal;
        constexpr uint32 Both = QGF_First | QGF_Second;
        // Both bits must be set; a plain non-zero test would accept either one alone. Taking the
        // flag clears QGF_Second and keeps QGF_First, so the next call answers false until
        // QGF_Second is set again.
        if (!Global || (Global->Flags & Both) != Both)
            return false;
        Global->Flags &= ~uint32(QGF_Second);
        return true;
    };
    // The field block is counted as the end of the save file, so its offset plus its size is the
    // whole size: an offset of 256 and a block of 1000 bytes would give 1256.
    Links.CalculateSaveDataSize = [] { return int32(SAVE_FILE_FIELD_OFFSET + SaveFile_GetFieldBlockSize()); };
}
} // namespace

void Launch_PreInitStart()
{
    // Holding F8 at the start turns the flag on, and the PreInitAfterSystemSettings hook turns it
    // off again, so it covers only the part of pre-init between the two. With the key up, the flag
    // keeps the value it had.
    if (appIsKeyDown(VK_F8))
    {
        GRegenerateInis = true;
    }
    appStartupStep(TEXT("FEngineLoop::PreInit()"));
    GGameName = TEXT("Quor");
}

void Launch_PreInitAfterBasics(const FString& DefaultMapName)
{
    FString NameError;
    if (!RegisterGameHardcodedNames(NameError))
    {
        GLog->Logf(NAME_Critical, TEXT("The game's hard-coded names do not fit the name table: %s"),
                   *NameError);
        // Only asks for the exit and comes back, so the return below is what keeps the map flags
        // and the desktop check from running with an incomplete name table.
        appRequestExit(false);
        return;
    }
    Launch_SetStartMapFlags(DefaultMapName);
    int32 Width = 0;
    int32 Height = 0;
    appGetDesktopSize(Width, Height);
    Launch_CheckDesktopSize(Width, Height);
}

void Launch_PreInitGameSettings()
{
    Launch_ApplyFirstStartSettings();
    Launch_ReadResolutionScale();
    Launch_ApplyCompatibilityLevel();
}

void Launch_InitAfterStartupPackages()
{
    // Registered first, so that the selection by name on the next line can find it.
    RegisterViewportDrawMode(FViewportDrawMode(TEXT("DEFAULT"), 0));
    SetViewportDrawMode(TEXT("DEFAULT"));

    appStartupStep(TEXT("FEngineLoop::Init() Start InitializeQuorGlobal"));
    UQuorGlobal::Initialize();
    appStartupStep(TEXT("FEngineLoop::Init() Finish InitializeQuorGlobal"));
}

void Launch_InitAfterEngineObject()
{
    // The movie player's sound and subtitle steps, once the sound device is up.
    MovieSound_Setup();
    InstallMovieSubtitleHooks(GetFullScreenMovie(), GetGameSubtitleWindows());
    Game_ApplyEngineSettings();
    // The language whose suffix stands in for a language code that cannot name a file.
    if (GEngine)
        Pell_SetDefaultLanguage(Launch_GetLanguageDefaults(GEngine->nExSettingDefaultLangType).TextLanguage);
    // Resident data loads later, when the title loop asks for it.
    appStartupStep(TEXT("FEngineLoop::Init() Start LoadQuorResident"));
    appStartupStep(TEXT("FEngineLoop::Init() Finish LoadQuorResident"));
}

void Launch_InitMovieSteps()
{
    if (Game_IsMainGameMap() || Game_IsBenchmarkMap())
    {
        GetFullScreenMovie().GameThreadInitiateStartupSequence();
    }
    // Asked for on every map, unlike the startup sequence above, and once more through the
    // InitAfterCanvasScene hook, so the function has to bear being called twice.
    Game_PlayStartupLoadingMovie();
}

void Launch_InitCreateCanvasScene()
{
    appStartupStep(TEXT("FEngineLoop::Init() Start VFXAbstractClass.CreateCanvasScene"));
    // The manager comes from the PreInitCreateVFX hook. Without one no scene is made, but both
    // startup steps are still reported.
    if (CVFXManager* VFX = GetVFXManager())
    {
        VFX->CreateCanvasScene();
    }
    appStartupStep(TEXT("FEngineLoop::Init() Finish VFXAbstractClass.CreateCanvasScene"));
}

void Launch_FrameStart()
{
    // Frames may run while there is no menu manager, and they are then not sampled. A manager that
    // does exist must already have its menu info, which is used without a test.
    if (UPellMenuManager* MenuManager = UPellMenuManager::GetInstance())
    {
        MenuManager->GetMenuInfo()->SampleBenchmarkFrame();
    }
}

void Launch_ExitAfterPreExit()
{
    // Undoes the start in reverse: the global object was made before the movie sound was set up,
    // so it is released after the sound is taken down.
    MovieSound_Teardown();
    UQuorGlobal::Release();
}

void Launch_ExitLast()
{
    // Left to the last exit hook, so that whatever the engine shuts down after
    // Launch_ExitAfterPreExit can still reach the manager.
    DestroyVFXManager();
}

void Launch_InstallEngineHooks(FEngineHooks& Hooks)
{
    Hooks.PreInitStart = &Launch_PreInitStart;
    Hooks.PreInitAfterBasics = &Launch_PreInitAfterBasics;
    Hooks.PreInitCreateVFX = [](bool bEditor) { CreateVFXManager(bEditor); };
    Hooks.PreInitAfterSystemSettings = [] { GRegenerateInis = false; };
    Hooks.PreInitGameSettings = &Launch_PreInitGameSettings;
    Hooks.GetGamePackages = &Launch_GetNativeScriptPackages;
    // This entry and the next take the result of a call made now, whereas the entries around them
    // store a function for the engine to call later.
    Hooks.ClassRegistrants = Launch_GetClassRegistrants();
    Hooks.NameRegistrants = Launch_GetNameRegistrants();
    Hooks.StartupStep = [](const TCHAR* Label) { Game_StartupStepHook(Label); };
    Hooks.InitAfterStartupPackages = &Launch_InitAfterStartupPackages;
    Hooks.InitAfterEngineObject = &Launch_InitAfterEngineObject;
    Hooks.InitMovieSteps = &Launch_InitMovieSteps;
    Hooks.InitCreateCanvasScene = &Launch_InitCreateCanvasScene;
    Hooks.InitAfterCanvasScene = &Game_PlayStartupLoadingMovie;
    Hooks.FrameStart = &Launch_FrameStart;
    Hooks.TickStart = &OpenAutomate_Tick;
    Hooks.CapElapsedTime = &Launch_CapElapsedTime;
    Hooks.LimitTickRate = &Launch_LimitTickRate;
    Hooks.ScaleFrameTime = &Launch_ScaleFrameTime;
    Hooks.ExecUnhandled = &ExecViewportDrawModeCommand;
    Hooks.ViewportClientExec = &Exec_ToggleQuorMenuUI;
    Hooks.ModelLodFactor = &GetModelLodFactor;
    InstallGameWorldHooks(GWorldHooks);
    // The first handler to accept a command ends the search, so what VorlDebug_Exec takes does not
    // reach QuorField_ExecMapJump. False means that neither took it.
    Hooks.Exec = [](const TCHAR* Cmd) { return VorlDebug_Exec(Cmd) || QuorField_ExecMapJump(Cmd); };
    Hooks.ExitAfterPreExit = &Launch_ExitAfterPreExit;
    Hooks.ExitLast = &Launch_ExitLast;
    InstallViewportDrawHooks();
    InstallViewportWindowHooks();
    InstallPlayerLinks();
    Launch_InstallPassCounts();
    Launch_InstallBattleHooks();
    InstallSceneHooks();
    InstallVFXLightHooks();
    InstallVFXMaterialHooks();
    Particle_InstallHooks(GetParticleSystemHooks());
    // Works on the same GWorldHooks that InstallGameWorldHooks was given above; should both set
    // one slot, the order of the two calls decides which value stays.
    Particle_InstallWorldHooks(GWorldHooks);
    Anim_InstallEngineHooks();
}
