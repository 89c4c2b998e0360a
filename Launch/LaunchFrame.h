// The game's changes to the engine tick: the battle cap and the rate limits
// of the frame-time update, and the scaling of the frame time.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Process-wide frame state the battle code and the effect timeline share.
// The battle play rate is the built-ins' (Builtin_GetSettings).
struct FLaunchFrameState
{
    // Set while a battle started from a field encounter runs: frames then
    // advance the game by at most 0.05 s.
    bool bInBattleFrameCap = false;
    // Editor runs: a 20 frames-per-second limit the battle host can ask for.
    bool bEditorFrameLimit = false;
    float EditorFrameRate = 20.0f;
    // Slept every frame; 0 only gives up the time slice.
    float PerFramePause = 0.0f;
    // The frame time before the timeline's own time scale.
    double UnscaledFrameTime = 0.0;
};
FLaunchFrameState& GetLaunchFrameState();

// The engine's CapElapsedTime hook: during a battle's frame cap a frame
// counts at most 0.05 s.
double Launch_CapElapsedTime(double Elapsed);

// The engine's LimitTickRate hook: in game runs the engine object's frame-rate
// limit setting (0 none, 1 at most 60, 2 at most 30), in editor runs the
// editor's limit while it is on. A limit replaces a rate that is unlimited
// (0 or less) or faster.
float Launch_LimitTickRate(float EngineRate);

// The per-frame hooks that receive the scaled frame time (the pad recorder
// and replayer unless replaced).
struct FPadTickHooks
{
    void (*Record)(float TimeStep) = nullptr;
    void (*Replay)(float& TimeStep) = nullptr; // may replace the step
};
FPadTickHooks& GetPadTickHooks();

// After the frame-time update: sleeps the per-frame pause, applies the
// timeline's extra scale and the battle play rate, keeps the unscaled copy,
// applies the timeline scale and hands the result to the pad hooks.
void Launch_ScaleFrameTime(double& DeltaSeconds);
