/*
 * Extends the particle preview with three statistics lines, a dashed grid, extra keys and a
 * delayed restart of finished effects. RecordFrameTick feeds the numbers that Draw prints, and
 * Tick clears them at each restart so that they describe the new run. Most steps work on the
 * editor's preview component and are skipped when there is none.
 */
#include "Development/Src/VFXEditor/Cascade/VFXCascadePreviewViewportClient.h"

#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Editor/Cascade/CascadeEditor.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/ParticleSystemComponent.h"

FVFXCascadePreviewViewportClient::FVFXCascadePreviewViewportClient(FCascadeEditor* InCascade)
    : FCascadePreviewViewportClient(InCascade)
{
}

void FVFXCascadePreviewViewportClient::ResetStats()
{
    StatTime = 0.0f;
    TickPercent = 0.0f;
    TickPercentSample = 0.0f;
    FrameTime = 0.0f;
    FrameTimeMax = 0.0f;
    // Starts high so that the first frame shorter than a second replaces it.
    FrameTimeMin = 1000.0f;
}

// Times are in seconds and results in milliseconds or per cent: a tick of 0.005 s is 5 ms and
// gives 15 per cent. LastTick belongs to the caller and is moved on to Now here, so the next call
// measures from this frame.
void FVFXCascadePreviewViewportClient::RecordFrameTick(float DeltaSeconds, double TickStart, double TickEnd,
                                                       double Now, double& LastTick)
{
    StatTime += DeltaSeconds;
    // The tick's milliseconds as per cent of a 1/30 s frame.
    TickPercent = float((TickEnd - TickStart) * 1000.0 * 3.0);
    FrameTime = float((Now - LastTick) * 1000.0);
    LastTick = Now;
    // Because of the else, a frame that lowers the minimum never touches the maximum. After
    // ResetStats a first frame of 16 ms sets only the minimum; the maximum stays 0 until a frame
    // is not a new minimum.
    if (FrameTimeMin > FrameTime)
        FrameTimeMin = FrameTime;
    else if (FrameTime > FrameTimeMax)
        FrameTimeMax = FrameTime;
    // Once a second the tick value is sampled and held for display, and the frame range collapses
    // to the current frame, so it covers only the running window.
    if (StatTime >= 1.0f)
    {
        TickPercentSample = TickPercent;
        StatTime = 0.0f;
        FrameTimeMax = FrameTimeMin = FrameTime;
    }
}

FString FVFXCascadePreviewViewportClient::GetMemoryLine() const
{
    // Without an editor or component the line still prints, with 0 bytes. The KB figure is an
    // integer division: 2047 bytes show as 1 KB.
    const UParticleSystemComponent* Component = Cascade ? Cascade->PartSysComp : nullptr;
    const int32 Bytes = Component ? FVFXUtility::EstimateComponentMemory(*Component) : 0;
    return FString::Printf(TEXT("Memory: %4d byte(%4d KB)"), Bytes, Bytes / 1024);
}

FString FVFXCascadePreviewViewportClient::GetTickLine() const
{
    return FString::Printf(TEXT("Now Tick: %0.2f %%, Max Tick: %0.2f %%"), TickPercent, TickPercentSample);
}

FString FVFXCascadePreviewViewportClient::GetFrameLine() const
{
    return FString::Printf(TEXT("FPS: %0.2f (%0.2f/%0.2f)"), FrameTime, FrameTimeMin, FrameTimeMax);
}

void FVFXCascadePreviewViewportClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    const FVFXEditorSupport* Support = GetVFXEditorSupport();
    // The flag is 1 when no Vorl viewport client is registered or there is no support object, else
    // 0. It and the two switches below are set before the base Draw runs.
    VFXSceneFlag = !Support || Support->VorlViewportClients.empty() ? 1 : 0;
    bDrawParticleCounts = true;
    bDrawParticleTimes = true;
    FCascadePreviewViewportClient::Draw(InViewport, Canvas);
    if (!Canvas)
        return;
    const UFont* Font = GEngine ? GEngine->SmallFont : nullptr;
    if (!Font)
        return;
    // The three lines are measured before any is drawn, because the second and third positions are
    // sums of the heights. With heights of 12 they start at 5, 27 and 37.
    const FString Lines[3] = {GetMemoryLine(), GetTickLine(), GetFrameLine()};
    float H[3] = {};
    for (int32 I = 0; I < 3; ++I)
    {
        float W = 0.0f;
        MeasureCanvasString(Lines[I], Font, 1.0f, 1.0f, W, H[I]);
    }
    const float Y[3] = {5.0f, H[0] + 3.0f + H[1], H[0] + H[1] + 1.0f + H[2]};
    for (int32 I = 0; I < 3; ++I)
        DrawCanvasString(Canvas, 5.0f, Y[I], Lines[I], Font, FLinearColor(1.0f, 1.0f, 1.0f, 1.0f));
}

void FVFXCascadePreviewViewportClient::DrawElements(const FSceneView* View, FPrimitiveDrawInterface* PDI)
{
    FCascadePreviewViewportClient::DrawElements(View, PDI);
    if (bShowGrid && PDI)
    {
        const FLinearColor Red(FColor(255, 0, 0, 255));
        for (int32 I = 0; I < 20; ++I)
        {
            // Each offset serves twice, once for a line along X and once for one along Y, so 20
            // offsets give 40 lines, each spanning -500 to 500 at the grid height.
            const float B = GetVFXPreviewGridLine(I);
            DrawDashedLine(PDI, FVector(-500.0f, B, GridHeight), FVector(500.0f, B, GridHeight), Red, 2.0f,
                           SDPG_Foreground);
            DrawDashedLine(PDI, FVector(B, -500.0f, GridHeight), FVector(B, 500.0f, GridHeight), Red, 2.0f,
                           SDPG_Foreground);
        }
    }
    // Effect sounds are heard from the preview camera.
    if (FAudioDevice* Audio = GetAudioDevice())
        Audio->SetListener(ViewLocation, ViewRotation);
    // Applied on every draw, so a change of the editor's current LOD reaches the component without
    // a separate notification.
    if (Cascade && Cascade->PartSysComp)
        Cascade->PartSysComp->SetLODLevel(Cascade->GetCurrentLODIndex());
}

// Only the first selected object counts, as an actor or as a primitive component. Anything else
// leaves the view as it was and asks for no redraw.
void FVFXCascadePreviewViewportClient::CenterOnSelection()
{
    USelection* Selection = GEditor ? GEditor->GetSelectedObjects() : nullptr;
    if (!Selection || Selection->Num() == 0)
        return;
    const TArray<UObject*> Selected = Selection->GetSelected();
    UObject* First = Selected.empty() ? nullptr : Selected.front();
    if (auto* Actor = Cast<AActor>(First))
        LookAt = Actor->LocalToWorld().GetOrigin();
    else if (auto* Primitive = Cast<UPrimitiveComponent>(First))
        LookAt = Primitive->LocalToWorld.GetOrigin();
    else
        return;
    Invalidate();
}

bool FVFXCascadePreviewViewportClient::InputKey(FViewport* InViewport, int32 ControllerId, FName Key,
                                                EInputEvent Event, float AmountDepressed, bool bGamepad)
{
    const FName LeftShift(TEXT("LeftShift"));
    const FName RightShift(TEXT("RightShift"));
    if (Key == LeftShift || Key == RightShift)
    {
        // Other event kinds, such as repeats, leave the held state alone. Left and right are kept
        // apart, so releasing one while the other is down still counts as Shift. This works
        // without an editor, unlike the keys below.
        if (Event == EInputEvent::Pressed || Event == EInputEvent::Released)
            bShiftHeld[Key == LeftShift ? 0 : 1] = Event == EInputEvent::Pressed;
    }
    else if (Event == EInputEvent::Pressed && Cascade)
    {
        if (Key == FName(TEXT("SpaceBar")))
        {
            if (Cascade->EditorOptions && (Cascade->EditorOptions->Flags & CASCADE_OPTION_SPACE_RESTARTS))
                Cascade->ProcessCascadeCommand(IDM_CASCADE_RESET_SYSTEM);
        }
        else if (Key == FName(TEXT("A")))
        {
            // With Shift the view centres on the selection; without it A puts back a fixed camera
            // position, rotation and look-at point.
            if (bShiftHeld[0] || bShiftHeld[1])
                CenterOnSelection();
            else
            {
                ViewLocation = FVector(-200.0f, 0.0f, 0.0f);
                ViewRotation = FRotator(0, 16384, 0);
                LookAt = FVector(0.0f, 0.0f, 0.0f);
                Invalidate();
            }
        }
        else if (Key == FName(TEXT("L")))
        {
            if (Cascade->PartSysComp)
                FVFXUtility::HideComponentParticles(*Cascade->PartSysComp);
            // The flag is reached through a pointer that may be unset; it is raised even when
            // there is no component to hide.
            if (LoopReleased)
                *LoopReleased = 1;
        }
    }
    // The base gets every key, including those handled above, but its answer is dropped: the key
    // always counts as handled.
    FCascadePreviewViewportClient::InputKey(InViewport, ControllerId, Key, Event, AmountDepressed, bGamepad);
    return true;
}

void FVFXCascadePreviewViewportClient::Tick(float DeltaSeconds)
{
    // Time is counted before the early return, so the clock that ResetTime is compared with keeps
    // running while restarting is switched off.
    TotalTime += DeltaSeconds;
    if (!Cascade || !Cascade->bResetOnFinish || !Cascade->PartSysComp)
        return;
    // The restart takes two steps. The first tick that finds all emitters complete sets the
    // pending flag and a time half a second ahead; a later tick past that time restarts.
    // Completion at 10.0 restarts on the first tick after 10.5.
    if (Cascade->bPendingReset)
    {
        if (TotalTime > Cascade->ResetTime)
        {
            ResetStats();
            Cascade->PartSysComp->ResetParticles(true);
            Cascade->PartSysComp->ActivateSystem();
            // Cleared last, so the next tick goes back to watching for completion.
            Cascade->bPendingReset = false;
        }
    }
    else if (Cascade->PartSysComp->AllEmittersComplete())
    {
        Cascade->bPendingReset = true;
        Cascade->ResetTime = TotalTime + 0.5;
    }
}
