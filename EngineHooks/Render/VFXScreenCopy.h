// The rendering thread's copy of the committed screen colour set. The world
// tick hands the set over right after it commits it, with a render command,
// so no draw reads a set the game thread is writing; every rendering-thread
// reader of the screen parameters reads this copy.
#pragma once

#include "EngineHooks/Render/SceneHooks.h"

// Reads the committed set through the hook's getters (the engine's answers
// without a hook). Game thread.
FSceneScreenParams CaptureCommittedScreenSet();
// Hands the committed set to the rendering thread (inline without one).
void HandOffCommittedScreenSet();
// The render-side copy; neutral until the first hand-off.
const FSceneScreenParams& GetRenderScreenSet();
// Back to the neutral set (tests, world teardown).
void ResetRenderScreenSet();

// Render-side values are written only on the rendering thread (or inline,
// without one).
bool MayWriteVFXRenderValues();
