// The level editor's viewport client: a camera on the editor world with its
// show flags, drawing the world, the grid and the current mode into a
// viewport's canvas, routing input to the current mode first, and answering
// which hit proxy lies under a pixel or inside a box of the last frame.
#pragma once

#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/PrimitiveSceneProxy.h"
#include "Platform/Render/SceneView.h"

// Show flags of the editor's views, besides the engine's (SceneView.h).
inline constexpr EShowFlags SHOW_Collision = 1ull << 3;
inline constexpr EShowFlags SHOW_Grid = 1ull << 35;
inline constexpr EShowFlags SHOW_Sprites = 1ull << 40;     // actor icons
inline constexpr EShowFlags SHOW_VFX = 1ull << 45;         // the game's effects
inline constexpr EShowFlags SHOW_ModeWidgets = 1ull << 53; // the current mode's drawing
inline constexpr EShowFlags SHOW_Selection = 1ull << 60;   // selection highlight
inline constexpr EShowFlags SHOW_DefaultEditor = (SHOW_DefaultGame & ~SHOW_Game) | SHOW_Editor | SHOW_Grid |
                                                 SHOW_Sprites | SHOW_VFX | SHOW_ModeWidgets | SHOW_Selection;

enum ELevelViewportType : int32
{
    LVT_None = -1,
    LVT_OrthoXY = 0, // top
    LVT_OrthoXZ = 1, // front
    LVT_OrthoYZ = 2, // side
    LVT_Perspective = 3,
};

// The names of the input keys the editor's viewport clients read.
struct FEditorInputKeys
{
    FName LeftMouseButton{TEXT("LeftMouseButton")};
    FName RightMouseButton{TEXT("RightMouseButton")};
    FName MiddleMouseButton{TEXT("MiddleMouseButton")};
    FName MouseScrollUp{TEXT("MouseScrollUp")};
    FName MouseScrollDown{TEXT("MouseScrollDown")};
    FName MouseX{TEXT("MouseX")};
    FName MouseY{TEXT("MouseY")};
    FName LeftControl{TEXT("LeftControl")};
    FName RightControl{TEXT("RightControl")};
    FName LeftShift{TEXT("LeftShift")};
    FName RightShift{TEXT("RightShift")};
    FName LeftAlt{TEXT("LeftAlt")};
    FName RightAlt{TEXT("RightAlt")};
    FName Delete{TEXT("Delete")};
    FName Z{TEXT("Z")};
    FName Y{TEXT("Y")};
};
const FEditorInputKeys& EditorInputKeys();

class AActor;
class FEditorLevelViewportClient;

// An actor of the editor world where the level views show it: a box round
// its location. A click on it selects the actor.
class HActor : public HHitProxy
{
public:
    explicit HActor(AActor* InActor) : Actor(InActor) {}
    AActor* Actor;
};

// The draw interface of the editor's 3D overlay: lines and points are
// projected through the view onto the canvas (lines cut at the near plane),
// and what is drawn under a hit proxy records its projected bounds with the
// client. Meshes go to the inner interface when there is one; their bounds
// come through AddHitBox.
class FEditorViewportDrawInterface : public FPrimitiveDrawInterface
{
public:
    FEditorViewportDrawInterface(const FSceneView* InView, FCanvas* InCanvas,
                                 FEditorLevelViewportClient* InClient,
                                 FPrimitiveDrawInterface* InInner = nullptr);

    // Elements drawn from now on answer this proxy (null: none).
    void SetHitProxy(HHitProxy* Proxy) { CurrentHitProxy = Proxy; }
    HHitProxy* GetHitProxy() const { return CurrentHitProxy.GetReference(); }

    void DrawMesh(const FMeshElement& Mesh) override;
    void DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color,
                  uint8 DepthPriorityGroup) override;
    void DrawPoint(const FVector& Position, const FLinearColor& Color, float PointSize,
                   uint8 DepthPriorityGroup) override;
    // Records the projected bounds of a world box under the current proxy
    // (nothing when the box is wholly behind the eye).
    void AddHitBox(const FBox& WorldBox);

private:
    void Record(FCanvasRect Bounds);

    FCanvas* Canvas;
    FEditorLevelViewportClient* Client;
    FPrimitiveDrawInterface* Inner;
    FHitProxyRef CurrentHitProxy;
};

class FEditorLevelViewportClient : public FViewportClient
{
public:
    FEditorLevelViewportClient();
    ~FEditorLevelViewportClient() override;

    // The frame: background, the editor world through the scene renderer
    // when there is one, the grid, the actors' hit boxes (with the actor
    // icons shown), the current mode's 3D drawing and HUD.
    // The hit proxies of this frame replace the last frame's.
    void Draw(FViewport* InViewport, FCanvas* Canvas) override;
    // The current mode first, then a left click on an actor selects it
    // alone; true when something took the input.
    bool InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;
    bool InputAxis(FViewport* InViewport, int32 ControllerId, FName Key, float Delta, float DeltaTime,
                   bool bGamepad = false) override;
    void CloseRequested(FViewport* /*InViewport*/) override {}
    virtual void MouseMove(FViewport* InViewport, int32 X, int32 Y);
    virtual void Tick(float DeltaSeconds);

    // Asks for a redraw; hit proxies invalidated are stale until the next frame.
    void Invalidate(bool bInvalidateHitProxies = true);
    bool NeedsRedraw() const { return bRealtime || bNeedsRedraw; }
    bool AreHitProxiesValid() const { return bHitProxiesValid; }

    bool IsShowFlagSet(EShowFlags Flags) const { return (ShowFlags & Flags) == Flags; }
    void SetShowFlags(EShowFlags Flags, bool bSet);
    void ToggleShowFlags(EShowFlags Flags);

    bool IsPerspective() const { return ViewportType == LVT_Perspective; }
    FMatrix GetViewMatrix() const;
    FMatrix GetProjectionMatrix(float Aspect) const;
    // The view of a viewport of SizeX x SizeY, added to Family.
    FSceneView& CalcSceneView(FSceneViewFamily& Family, int32 SizeX, int32 SizeY) const;

    // The last frame's hit proxies: the last drawn element covering the
    // pixel wins; a box collects each proxy once, in the order first drawn.
    HHitProxy* GetHitProxyAt(int32 X, int32 Y) const;
    void GetHitProxiesInBox(int32 MinX, int32 MinY, int32 MaxX, int32 MaxY, TArray<HHitProxy*>& Out) const;
    // Where an element drawn under Proxy landed this frame (pixels).
    void AddHitRecord(const FCanvasRect& Bounds, HHitProxy* Proxy);

    FViewport* Viewport = nullptr;
    EShowFlags ShowFlags = SHOW_DefaultEditor;
    bool bRealtime = false;
    bool bDrawAxes = true;
    ELevelViewportType ViewportType = LVT_Perspective;
    FVector ViewLocation{0.0f, 0.0f, 0.0f};
    FRotator ViewRotation;
    float ViewFOV = 90.0f;
    // World units across the viewport's width in the orthographic views.
    float OrthoZoom = 10000.0f;
    // Handed with the view family to the game's scene drawing.
    int32 VFXSceneFlag = 0;
    FLinearColor BackgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    // The floor grid: spacing and number of lines each side of the origin.
    float GridSize = 128.0f;
    int32 GridLineCount = 32;

protected:
    // The start of a frame: the viewport kept, the canvas begun with no hit
    // proxy; false (nothing done) without a viewport or a canvas.
    bool BeginDrawFrame(FViewport* InViewport, FCanvas* Canvas)
    {
        if (!InViewport || !Canvas)
            return false;
        Viewport = InViewport;
        Canvas->BeginFrame();
        Canvas->SetHitProxy(nullptr);
        return true;
    }
    // For a client that draws its own frame: what the canvas recorded this
    // frame becomes the last frame's hit proxies.
    void TakeCanvasHitRecords(const FCanvas& Canvas)
    {
        HitRecords = Canvas.GetHitRecords();
        FrameHitRecords.clear();
        bHitProxiesValid = true;
        bNeedsRedraw = false;
    }

private:
    void DrawGrid(FEditorViewportDrawInterface& PDI) const;

    TArray<FCanvas::FHitRecord> HitRecords;
    TArray<FCanvas::FHitRecord> FrameHitRecords;
    bool bNeedsRedraw = true;
    bool bHitProxiesValid = false;
    // Mouse buttons held in this viewport.
    bool bLeftDown = false;
    bool bRightDown = false;
    bool bMiddleDown = false;
};
