// The particle editor's 3D preview: a scene of its own holding the editor's
// preview component, drawn with a camera that orbits the origin; per-emitter
// particle counts and times over it; a restart a moment after a finished
// system when the editor loops.
#pragma once

#include "Platform/Editor/EditorViewportClient.h"

#include <memory>

class FCascadeEditor;
class FScene;

// A dashed line: dashes of DashSize with gaps as long between them, from Start.
void DrawDashedLine(FPrimitiveDrawInterface* PDI, const FVector& Start, const FVector& End,
                    const FLinearColor& Color, float DashSize, uint8 DepthPriorityGroup);

class FCascadePreviewViewportClient : public FEditorLevelViewportClient
{
public:
    explicit FCascadePreviewViewportClient(FCascadeEditor* InCascade);
    ~FCascadePreviewViewportClient() override;

    // Background, the preview scene, then the 3D elements (DrawElements),
    // then the statistics of the emitters.
    void Draw(FViewport* InViewport, FCanvas* Canvas) override;
    // The 3D elements over the scene: the preview component's bounds and
    // wire sphere as the editor asks.
    virtual void DrawElements(const FSceneView* View, FPrimitiveDrawInterface* PDI);
    // The client's clock, then the restart of a finished system.
    void Tick(float DeltaSeconds) override;
    // Left-drag orbits (or moves, with orbit mode off), right-drag zooms.
    bool InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;
    bool InputAxis(FViewport* InViewport, int32 ControllerId, FName Key, float Delta, float DeltaTime,
                   bool bGamepad = false) override;

    // The camera: ViewLocation and ViewRotation from the orbit around LookAt.
    void UpdateOrbitCamera();

    FCascadeEditor* Cascade = nullptr;
    FScene* GetPreviewScene() const { return PreviewScene.get(); }
    // Seconds the client has ticked.
    double TotalTime = 0.0;
    // The orbit: the point looked at, the camera's distance and angles.
    FVector LookAt{0.0f, 0.0f, 0.0f};
    float OrbitDistance = 300.0f;
    FRotator OrbitRotation{-2048, 0, 0};
    // The per-emitter displays over the preview.
    bool bDrawParticleCounts = true;
    bool bDrawParticleTimes = false;

protected:
    // The per-emitter statistics lines, from the top left.
    void DrawEmitterStats(FCanvas* Canvas);

private:
    std::unique_ptr<FScene> PreviewScene;
    class UDirectionalLightComponent* PreviewLight = nullptr;
    bool bDragging = false;
    bool bZooming = false;
};
