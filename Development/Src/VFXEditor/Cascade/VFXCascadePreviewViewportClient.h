// The game's particle preview: the engine's preview with the statistics
// lines (memory, tick load, frame time), a dashed floor grid, the audio
// listener at the camera and the Space/A/L keys.
#pragma once

#include "Platform/Editor/Cascade/CascadePreviewViewportClient.h"

class FVFXCascadePreviewViewportClient : public FCascadePreviewViewportClient
{
public:
    explicit FVFXCascadePreviewViewportClient(FCascadeEditor* InCascade);

    // The scene flag, the base frame with its per-emitter counts and times,
    // then the three statistics lines.
    void Draw(FViewport* InViewport, FCanvas* Canvas) override;
    // The base elements, the grid, the listener, the component's LOD level.
    void DrawElements(const FSceneView* View, FPrimitiveDrawInterface* PDI) override;
    bool InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;
    // The client's clock; with reset-on-finish, a finished system restarts
    // 0.5 s later with its statistics.
    void Tick(float DeltaSeconds) override;

    void ResetStats();
    // The statistics of one frame tick: the base tick ran from TickStart to
    // TickEnd (seconds), Now is the clock after it and LastTick the stamp of
    // the tick before (set to Now).
    void RecordFrameTick(float DeltaSeconds, double TickStart, double TickEnd, double Now, double& LastTick);
    // Looks at the first selected object's place.
    void CenterOnSelection();
    // The three statistics lines as drawn.
    FString GetMemoryLine() const;
    FString GetTickLine() const;
    FString GetFrameLine() const;

    float StatTime = 0.0f;
    float TickPercent = 0.0f;
    float TickPercentSample = 0.0f;
    float FrameTime = 0.0f;
    float FrameTimeMax = 0.0f;
    float FrameTimeMin = 1000.0f;
    int32 bShowGrid = 0;
    float GridHeight = 0.0f;
    // Set to 1 when "L" releases the looping particles (the frame's bLoopReleased).
    int32* LoopReleased = nullptr;

private:
    // Left and right Shift held in the preview (the viewport keeps no key state).
    bool bShiftHeld[2] = {false, false};
};

// The grid's lines: 20 each way, from -500 to +500.
inline float GetVFXPreviewGridLine(int32 I)
{
    return float(I) * 52.63158f - 500.0f;
}
