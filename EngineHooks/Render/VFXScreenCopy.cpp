/*
 * Copies the committed screen colour values out of the effect hook and passes them by value,
 * inside a render command, into GRenderScreenSet. Draws then read that one object by reference.
 * Hand-off and reset go through the same command queue, so they take effect in the order they were
 * issued.
 */
#include "EngineHooks/Render/VFXScreenCopy.h"

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Platform/Render/RenderingThread.h"

namespace
{
// Owned by the rendering thread (the game thread when there is none).
FSceneScreenParams GRenderScreenSet;
} // namespace

FSceneScreenParams CaptureCommittedScreenSet()
{
    FSceneScreenParams P;
    CVFXAbstractClass* Hook = GetVFXHook();
    if (!Hook)
        return P;
    P.Mode = Hook->GetScreenMode();
    P.bFull = Hook->IsScreenEffectFull() != 0;
    P.bStagedFull = Hook->IsStagedScreenEffectFull() != 0;
    P.BGColor = Hook->GetScreenColor0();
    P.BGColorAdd = Hook->GetScreenColor1();
    P.BGColorMul = Hook->GetScreenColor2();
    P.TintColor = Hook->GetScreenColor3();
    P.LuminanceFactors = Hook->GetScreenColor4();
    P.DesaturationPercent = Hook->GetScreenValueA();
    P.BGPercent = Hook->GetScreenPercent();
    P.BGColorAlpha = Hook->GetScreenValueB();
    P.StagedTintColor = Hook->GetStagedScreenColor3();
    P.StagedBGPercent = Hook->GetStagedScreenPercent();
    return P;
}

void HandOffCommittedScreenSet()
{
    // The capture initialiser runs the getters here, on the calling thread. Inside the lambda's
    // body they would run with the command, when the game thread may already be writing the next
    // set.
    ENQUEUE_UNIQUE_RENDER_COMMAND(SetRenderScreenSetCommand,
                                  [Set = CaptureCommittedScreenSet()] { GRenderScreenSet = Set; });
}

const FSceneScreenParams& GetRenderScreenSet()
{
    return GRenderScreenSet;
}

void ResetRenderScreenSet()
{
    ENQUEUE_UNIQUE_RENDER_COMMAND(ResetRenderScreenSetCommand,
                                  [] { GRenderScreenSet = FSceneScreenParams(); });
}

bool MayWriteVFXRenderValues()
{
    return !GIsThreadedRendering.load() || IsInRenderingThread();
}
