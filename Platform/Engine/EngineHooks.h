// The places in the engine loop where the game changes the engine's own
// behaviour. The game installs its side before the guarded main runs; an
// empty slot keeps the engine's unchanged behaviour at that place.
#pragma once

#include "Platform/Core/FString.h"

#include <functional>

class FCanvas;
class FViewport;

// One entry of an ordered registration list: run in list order.
struct FEngineRegistrant
{
    FString Name;
    std::function<void()> Register;
};

struct FEngineHooks
{
    // Pre-initialisation.
    std::function<void()> PreInitStart; // very first thing in PreInit
    // After command line, ini files and log exist. DefaultMapName is the map
    // of the default player URL. The hook may call appRequestExit.
    std::function<void(const FString& DefaultMapName)> PreInitAfterBasics;
    std::function<void(bool bEditor)> PreInitCreateVFX;
    std::function<void()> PreInitAfterSystemSettings;
    std::function<void()> PreInitGameSettings;
    // Appends the game's script package names in load order.
    std::function<void(TArray<FString>& Out, bool bEditorOnly)> GetGamePackages;
    // Run in order after the engine's own registrants (the engine clears the
    // native lookup list first).
    TArray<FEngineRegistrant> ClassRegistrants;
    TArray<FEngineRegistrant> NameRegistrants;

    // Every start-up step label, passed on by appStartupStep, which logs the
    // label first. The engine steps through its own labels:
    //   "FEngineLoop::Init() Start", "FEngineLoop::Init() Start LoadStartupPackage",
    //   "FEngineLoop::Init() Finish LoadStartupPackage",
    //   "FEngineLoop::Init() Start GEngine.Init()", "FEngineLoop::Init() Finish GEngine.Init()",
    //   "FEngineLoop::Init() CheckNativeClassSizes()", "FEngineLoop::Init() Finish";
    // the game steps through the labels of the work its hooks do.
    std::function<void(const TCHAR* Label)> StartupStep;

    // Initialisation, in this order.
    std::function<void()> InitAfterStartupPackages; // after the start-up packages are rooted
    std::function<void()> InitAfterEngineObject;    // after GEngine->Init()
    std::function<void()> InitMovieSteps;           // after the engine's timing set-up
    std::function<void()> InitBeforeCanvasScene;
    std::function<void()> InitCreateCanvasScene;
    std::function<void()> InitAfterCanvasScene; // just before "FEngineLoop::Init() Finish"

    // Main loop and tick.
    std::function<void()> FrameStart; // once per loop pass, before the tick
    std::function<void()> TickStart;  // first thing in the tick
    // Frame-time update: the time since the last frame, before any wait;
    // the answer counts as that time (the frame then ends that long after
    // the last one plus the wait).
    std::function<double(double Elapsed)> CapElapsedTime;
    // Frame-time update: the rate this frame waits for, given the engine
    // object's maximum tick rate for it (0 or less: no wait).
    std::function<float(float EngineRate)> LimitTickRate;
    // After the frame-time update: the per-frame pause, time scales, play
    // rate, pad hooks. The engine's world tick gets the result.
    std::function<void(double& DeltaSeconds)> ScaleFrameTime;

    // The game viewport's tick, each frame after the world's tick (its draw
    // has its own hooks, GetViewportDrawHooks).
    std::function<void(float DeltaSeconds)> ViewportTick;

    // Console commands, asked before the engine's own; true when handled.
    std::function<bool(const TCHAR* Cmd)> Exec;
    // Asked after the engine's own commands, in place of reporting the
    // command not recognised; true when handled.
    std::function<bool(const TCHAR* Cmd)> ExecUnhandled;
    // The game viewport client's commands: asked after "TOGGLEOCCLUSION" and
    // before "TOGGLEUI"; true when handled.
    std::function<bool(const TCHAR* Cmd)> ViewportClientExec;

    // The factor the mesh LOD choices multiply their measure by (1 when empty).
    std::function<float()> ModelLodFactor;

    // Exit.
    std::function<void()> ExitAfterPreExit; // after the engine object's pre-exit
    std::function<void()> ExitLast;         // last of all
};

// The installed hooks; the program's entry fills them before GuardedMain.
FEngineHooks& GetEngineHooks();
#define GEngineHooks (GetEngineHooks())

// The installed model LOD factor, 1 without one.
float appGetModelLodFactor();
