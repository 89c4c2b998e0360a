// The game's changes to the engine tick: the frame-time update with its rate
// limits and battle cap, and the scaling of the frame time.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <functional>

// Process-wide frame state the battle code and the effect timeline share.
struct FLaunchFrameState
{
    // Set while a battle started from a field encounter runs: frames then
    // advance the game by at most 0.05 s.
    bool bInBattleFrameCap = false;
    // Editor runs: a 20 frames-per-second limit the battle host can ask for.
    bool bEditorFrameLimit = false;
    float EditorFrameRate = 20.0f;
    // Scales the whole game's frame time (the battle script sets it).
    float BattlePlayRate = 1.0f;
    // Slept every frame; 0 only gives up the time slice.
    float PerFramePause = 0.0f;
    // The frame time before the timeline's own time scale.
    double UnscaledFrameTime = 0.0;
};
FLaunchFrameState& GetLaunchFrameState();

// What the frame-time update asks of the engine for one frame.
struct FFrameTimeInputs
{
    bool bBenchmarking = false; // the engine's benchmark flag: fixed 1/30 s steps
    bool bGameRun = true;       // a game run (not the editor alone)
    bool bEditorRun = false;
    int32 FrameRateLimit = 0; // the engine object's setting: 0 none, 1 at most 60, 2 at most 30
    // The engine object's maximum tick rate for a frame time (0 = unlimited).
    std::function<float(float DeltaSeconds)> MaxTickRate;
};

// The engine's frame clock as the game changed it; reads appSeconds and
// waits with appSleep.
class FGameFrameClock
{
public:
    // Computes this frame's time in seconds; waits first when a rate limit asks for it.
    void Update(double& DeltaSeconds, const FFrameTimeInputs& Inputs, const FLaunchFrameState& State);
    void Reset() { bStarted = false; }
    double GetLastTime() const { return LastTime; }

private:
    bool bStarted = false;
    double LastTime = 0.0;
};
FGameFrameClock& GetGameFrameClock();

// The rate a frame may run at, after the game's limit setting (game runs) or
// the editor's limit (editor runs); 0 or less means unlimited.
float Launch_LimitTickRate(float EngineRate, const FFrameTimeInputs& Inputs, const FLaunchFrameState& State);

// The per-frame hooks that receive the scaled frame time (the pad recorder
// and replayer unless replaced).
struct FPadTickHooks
{
    void (*Record)(float TimeStep) = nullptr;
    void (*Replay)(float TimeStep) = nullptr;
};
FPadTickHooks& GetPadTickHooks();

// After the frame-time update: sleeps the per-frame pause, applies the
// timeline's extra scale and the battle play rate, keeps the unscaled copy,
// applies the timeline scale and hands the result to the pad hooks.
void Launch_ScaleFrameTime(double& DeltaSeconds);
