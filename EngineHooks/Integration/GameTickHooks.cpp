/*
 * Plugs the game's work into the world's hook table, so that ticks, level changes and the start of
 * play reach the draw-mode hooks, the effect timeline manager, the screen effect and the level
 * initialiser. The installer also sets a static link of the timeline manager and calls
 * Game_InstallFieldLinks, so it changes more than the table it is given. The manager, the effect
 * hook and the initialiser are looked up at each call instead of being kept, and a step skips its
 * part when one is absent.
 */
#include "EngineHooks/Integration/GameTickHooks.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Core/QuorGameInfo.h"
#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"
#include "Development/Src/QuorGame/Field/QuorLevelSetUp.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "EngineHooks/Render/VFXScreenCopy.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineLoop.h"

namespace
{
UQvLevelInitializer* GetLevelInitializer()
{
    return GEngine ? GEngine->LevelInitializer : nullptr;
}
} // namespace

void InstallGameWorldHooks(FWorldHooks& Hooks)
{
    Hooks.TickStart = &Game_WorldTickStart;
    Hooks.TickEnd = &Game_WorldTickEnd;
    Hooks.EffectTimeScale = &Game_EffectTimeScale;
    Hooks.PreParticleUpdate = &Game_PreParticleUpdate;
    Hooks.PostParticleUpdate = &Game_PostParticleUpdate;
    Hooks.WorldTick = &Game_WorldTickHook;
    // The effect timeline manager's frame step: the battle and the global effect actor.
    Hooks.GameTick = [](float DeltaSeconds)
    {
        if (FVFXVorlManager* Manager = FVFXVorlManager::Get())
            Manager->GameStep(DeltaSeconds);
    };
    // The global effect actor's post-physics tick, a hook of the current draw mode.
    FVFXVorlManager::Links().AddDrawHook = [](std::function<void(float Delta)> Tick)
    {
        // Binds to whichever draw mode is current at this call. Without a mode, or when it gives
        // no hook, Tick is dropped and the caller gets false.
        FViewportDrawMode* Mode = GetCurrentViewportDrawMode();
        FViewportDrawHook* Hook = Mode ? Mode->AddDrawHook(0) : nullptr;
        if (Hook)
            Hook->Tick = [Tick = std::move(Tick)](FViewportDrawHook&, float Delta) { Tick(Delta); };
        return Hook != nullptr;
    };
    Hooks.WorldCreated = [](UWorld*) { Game_OnWorldCreated(); };
    Hooks.WorldCleanup = [](UWorld*) { Game_OnWorldCleanup(); };
    Hooks.ActorDestroyed = &Game_OnActorDestroyed;
    Game_InstallFieldLinks();
    Hooks.WorldBeginPlay = &Game_WorldBeginPlay;
    Hooks.WorldBeganPlay = &Game_WorldBeganPlay;
    Hooks.LevelAdded = &Game_LevelAdded;
    Hooks.LevelRemoved = &Game_LevelRemoved;
}

void Game_WorldTickStart(float RawDeltaSeconds)
{
    UpdateViewportDrawHooks(RawDeltaSeconds);
}

float Game_EffectTimeScale()
{
    // The factors multiply: 0.5 and 0.5 give 0.25, and a 0 in either gives 0.
    return FVFXVorlManager::GetTimeScale() * FVFXVorlManager::GetExtraTimeScale();
}

void Game_PreParticleUpdate()
{
    if (CVFXAbstractClass* Hook = GetVFXHook())
        Hook->CommitScreenParams();
    // Stands outside the condition: it runs without an effect hook too, and after the commit when
    // there is one.
    HandOffCommittedScreenSet();
}

void Game_PostParticleUpdate()
{
    if (CVFXAbstractClass* Hook = GetVFXHook())
        Hook->EndScreenParamAccumulate();
}

void Game_WorldTickEnd(float DeltaSeconds)
{
    TickViewportDrawHooks(DeltaSeconds);
}

void Game_WorldBeginPlay(UWorld* World)
{
    appStartupStep(TEXT("UWorld::BeginPlay() First Start"));
    // A play-in-editor world leaves here, with the start-up step noted but no level or initialiser
    // work done.
    if (World->bPlayInEditor)
        return;
    Level_OnWorldBeginPlay(World);
    if (UQvLevelInitializer* Initializer = GetLevelInitializer())
    {
        Initializer->OnWorldBeginPlay(World);
        // The persistent level goes through the same call that Game_LevelAdded makes for other
        // levels, once the initialiser has had its begin-play step.
        Initializer->OnLevelAdded(World, World->GetPersistentLevel());
    }
}

void Game_WorldBeganPlay(UWorld* World)
{
    appStartupStep(TEXT("UWorld::BeginPlay() First StartChangeFieldDummyWorld"));
    Game_ChangeFieldDummyWorld(World);
    // The game's run begins: the effect timeline and the map, menu and window managers.
    if (AQuorGameInfo* Game = Cast<AQuorGameInfo>(World->GetGameInfo()))
    {
        // Both steps need the world's game info to be an AQuorGameInfo; with any other class the
        // cast gives null and only the finish step follows.
        Game->VFXBeginGame();
        Game->PellBeginGame();
    }
    appStartupStep(TEXT("UWorld::BeginPlay() First Finish"));
}

void Game_LevelAdded(UWorld* World, ULevel* Level)
{
    Game_OnLevelAddedToWorld(World, Level);
    if (UQvLevelInitializer* Initializer = GetLevelInitializer())
        Initializer->OnLevelAdded(World, Level);
}

void Game_LevelRemoved(UWorld* World, ULevel* Level)
{
    // Runs in the reverse order of Game_LevelAdded: the initialiser first, the game's own step
    // last. The game-world test covers the initialiser alone.
    if (World->IsGameWorld())
        if (UQvLevelInitializer* Initializer = GetLevelInitializer())
            Initializer->OnLevelRemoved(World, Level);
    Game_OnLevelRemovedFromWorld(World, Level);
}
