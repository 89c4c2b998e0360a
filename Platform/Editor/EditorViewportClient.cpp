/*
 * Runs a level viewport: it computes the view, draws the overlays on the world, and turns mouse
 * and key input into selection and camera moves. While Draw runs, FEditorViewportDrawInterface
 * projects world lines, points and boxes to pixels and reports clickable bounds to the client,
 * which gathers them in FrameHitRecords. The end of Draw publishes them as HitRecords, so clicks
 * are resolved against the last finished frame. Input is offered to the current editor mode first,
 * and the client's own handling follows only when the mode declines. Changes mark the view through
 * Invalidate, and Draw clears the marks.
 */
#include "Platform/Editor/EditorViewportClient.h"

#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorModes.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Scene.h"

#include <algorithm>
#include <cmath>

namespace
{
// Clip-space w below which a point counts as behind the eye.
constexpr float NearW = 1e-3f;
// How far the orthographic eyes stand back from the view location.
constexpr float OrthoDistance = 32768.0f;

// Half the size of an actor's box round its location (world units).
constexpr float ActorHitExtent = 16.0f;

const FLinearColor GridColor(0.3f, 0.3f, 0.3f, 1.0f);
// For the two grid lines through the world origin, brighter than the rest.
const FLinearColor GridAxisColor(0.5f, 0.5f, 0.5f, 1.0f);

FCanvasRect GetViewRect(const FSceneView& View)
{
    return {View.X, View.Y, View.X + View.SizeX, View.Y + View.SizeY};
}

// Needs a Clip.W of at least NearW, since it divides by it; ProjectLine cuts its ends to ensure
// that.
FVector2D ClipToPixel(const FSceneView& View, const FVector4& Clip)
{
    const float InvW = 1.0f / Clip.W;
    FVector2D Pixel;
    View.ScreenToPixel({Clip.X * InvW, Clip.Y * InvW, Clip.Z * InvW, Clip.W}, Pixel);
    return Pixel;
}

// T 0 gives A and T 1 gives B. W is blended too, so a cut can be made in clip space, before the
// division by W bends the proportions.
FVector4 Lerp4(const FVector4& A, const FVector4& B, float T)
{
    return {A.X + (B.X - A.X) * T, A.Y + (B.Y - A.Y) * T, A.Z + (B.Z - A.Z) * T, A.W + (B.W - A.W) * T};
}

// The line's ends in pixels, cut where it passes behind the eye; false when
// all of it lies behind.
bool ProjectLine(const FSceneView& View, const FVector& Start, const FVector& End, FVector2D& OutStart,
                 FVector2D& OutEnd)
{
    FVector4 A = View.ViewProjectionMatrix.TransformFVector(Start);
    FVector4 B = View.ViewProjectionMatrix.TransformFVector(End);
    // With both ends behind the eye no part of the line can be in front, as W changes evenly along
    // it.
    if (A.W < NearW && B.W < NearW)
        return false;
    // Moves the hidden end to where W equals NearW. With A.W = -1 and B.W = 3, T is 1.001 / 4 =
    // 0.25025 and the new W is 0.001. The divisor cannot be zero, because here one end is below
    // NearW and the other is not.
    if (A.W < NearW)
        A = Lerp4(A, B, (NearW - A.W) / (B.W - A.W));
    else if (B.W < NearW)
        B = Lerp4(B, A, (NearW - B.W) / (A.W - B.W));
    OutStart = ClipToPixel(View, A);
    OutEnd = ClipToPixel(View, B);
    // Infinite or NaN pixels from extreme input would spoil the hit bounds and the canvas, so such
    // a line counts as not visible.
    return std::isfinite(OutStart.X) && std::isfinite(OutStart.Y) && std::isfinite(OutEnd.X) &&
           std::isfinite(OutEnd.Y);
}

// The world's live actors but its world info, which has no place to click.
template <class TFunc> void ForEachWorldActor(UWorld* World, TFunc&& Func)
{
    // A null world visits nothing. Func must not add or remove actors, since the list is being
    // walked.
    if (World)
        for (AActor* Actor : World->GetActors())
            if (Actor && !Actor->bDeleteMe && Actor != static_cast<AActor*>(World->GetWorldInfo()))
                Func(Actor);
}
} // namespace

const FEditorInputKeys& EditorInputKeys()
{
    // One shared set of key names, made on the first call.
    static const FEditorInputKeys Keys;
    return Keys;
}

// ---------------------------------------------------------------------------
// The draw interface

FEditorViewportDrawInterface::FEditorViewportDrawInterface(const FSceneView* InView, FCanvas* InCanvas,
                                                           FEditorLevelViewportClient* InClient,
                                                           FPrimitiveDrawInterface* InInner)
    : FPrimitiveDrawInterface(InView), Canvas(InCanvas), Client(InClient), Inner(InInner)
{
}

void FEditorViewportDrawInterface::Record(FCanvasRect Bounds)
{
    // Elements drawn while no hit proxy is set, such as the grid, are visible but cannot be
    // clicked.
    if (!CurrentHitProxy || !Client || !View)
        return;
    // Cut to the view, so what lies off screen leaves no record.
    const FCanvasRect Visible = Bounds.Intersect(GetViewRect(*View));
    if (!Visible.IsEmpty())
        Client->AddHitRecord(Visible, CurrentHitProxy.GetReference());
}

void FEditorViewportDrawInterface::DrawMesh(const FMeshElement& Mesh)
{
    // Meshes are only handed on; they leave no hit record here.
    if (Inner)
        Inner->DrawMesh(Mesh);
}

void FEditorViewportDrawInterface::DrawLine(const FVector& Start, const FVector& End,
                                            const FLinearColor& Color, uint8 /*DepthPriorityGroup*/)
{
    if (!View)
        return;
    // The line is flattened to canvas pixels, so the depth group has no effect and nothing in the
    // world hides the line.
    FVector2D A, B;
    if (!ProjectLine(*View, Start, End, A, B))
        return;
    // A line covers the pixels it passes, as on the canvas.
    Record({Min(A.X, B.X), Min(A.Y, B.Y), Max(A.X, B.X) + 1.0f, Max(A.Y, B.Y) + 1.0f});
    // The record is made even without a canvas, so the interface can also serve for hit testing
    // alone.
    if (Canvas)
        Canvas->DrawLine(A, B, Color);
}

void FEditorViewportDrawInterface::DrawPoint(const FVector& Position, const FLinearColor& Color,
                                             float PointSize, uint8 /*DepthPriorityGroup*/)
{
    if (!View)
        return;
    FVector2D Pixel;
    if (!View->WorldToPixel(Position, Pixel) || !std::isfinite(Pixel.X) || !std::isfinite(Pixel.Y))
        return;
    // At least one pixel, so that a size of zero still shows and can be clicked. The square is
    // centred: size 5 at X 100 covers 97.5 to 102.5.
    const float Size = Max(PointSize, 1.0f);
    const float X = Pixel.X - Size * 0.5f;
    const float Y = Pixel.Y - Size * 0.5f;
    Record({X, Y, X + Size, Y + Size});
    if (Canvas)
        Canvas->DrawTile(X, Y, Size, Size, 0.0f, 0.0f, 1.0f, 1.0f, Color);
}

// Draws nothing; it records the upright screen rectangle round the projected box, which may be
// larger than the box's own outline.
void FEditorViewportDrawInterface::AddHitBox(const FBox& WorldBox)
{
    if (!WorldBox.IsValid || !View)
        return;
    // Starts inside out, so the first visible edge sets all four sides.
    FCanvasRect Bounds{1e30f, 1e30f, -1e30f, -1e30f};
    bool bAny = false;
    // The box's twelve edges, each cut at the near plane: a box the eye
    // stands in still covers what it reaches of the view.
    const FVector C[8] = {
        {WorldBox.Min.X, WorldBox.Min.Y, WorldBox.Min.Z}, {WorldBox.Max.X, WorldBox.Min.Y, WorldBox.Min.Z},
        {WorldBox.Min.X, WorldBox.Max.Y, WorldBox.Min.Z}, {WorldBox.Max.X, WorldBox.Max.Y, WorldBox.Min.Z},
        {WorldBox.Min.X, WorldBox.Min.Y, WorldBox.Max.Z}, {WorldBox.Max.X, WorldBox.Min.Y, WorldBox.Max.Z},
        {WorldBox.Min.X, WorldBox.Max.Y, WorldBox.Max.Z}, {WorldBox.Max.X, WorldBox.Max.Y, WorldBox.Max.Z},
    };
    // The corner index works as bits: 1 is Max.X, 2 is Max.Y, 4 is Max.Z. An edge joins two
    // corners that differ in one bit, such as 0-1 along X, 0-2 along Y and 0-4 along Z. Reordering
    // the corners would break this table.
    static const int32 Edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                       {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& Edge : Edges)
    {
        FVector2D A, B;
        // An edge wholly behind the eye adds nothing; the others still count.
        if (!ProjectLine(*View, C[Edge[0]], C[Edge[1]], A, B))
            continue;
        bAny = true;
        Bounds.MinX = Min(Bounds.MinX, Min(A.X, B.X));
        Bounds.MinY = Min(Bounds.MinY, Min(A.Y, B.Y));
        Bounds.MaxX = Max(Bounds.MaxX, Max(A.X, B.X));
        Bounds.MaxY = Max(Bounds.MaxY, Max(A.Y, B.Y));
    }
    // When no edge was visible the bounds are still inside out and must not be recorded. The added
    // pixel keeps a box seen as a line or a point clickable.
    if (bAny)
        Record({Bounds.MinX, Bounds.MinY, Bounds.MaxX + 1.0f, Bounds.MaxY + 1.0f});
}

// ---------------------------------------------------------------------------
// The client

FEditorLevelViewportClient::FEditorLevelViewportClient() = default;

FEditorLevelViewportClient::~FEditorLevelViewportClient() = default;

void FEditorLevelViewportClient::SetShowFlags(EShowFlags Flags, bool bSet)
{
    const EShowFlags Old = ShowFlags;
    ShowFlags = bSet ? (ShowFlags | Flags) : (ShowFlags & ~Flags);
    // Setting flags that are already set costs no redraw.
    if (ShowFlags != Old)
        Invalidate();
}

void FEditorLevelViewportClient::ToggleShowFlags(EShowFlags Flags)
{
    if (!Flags)
        return;
    // Each flag flips by itself, so a mask holding one set and one clear flag swaps the two rather
    // than making them equal.
    ShowFlags ^= Flags;
    Invalidate();
}

void FEditorLevelViewportClient::Invalidate(bool bInvalidateHitProxies)
{
    // Only leaves marks; the drawing itself happens in the next Draw, which resets both.
    bNeedsRedraw = true;
    if (bInvalidateHitProxies)
        bHitProxiesValid = false;
}

FMatrix FEditorLevelViewportClient::GetViewMatrix() const
{
    switch (ViewportType)
    {
        case LVT_OrthoXY: // from above, +X up the screen
            // The view looks along Z here, so Z cannot serve as the up direction and X takes its
            // place.
            return MakeLookAtViewMatrix(ViewLocation + FVector(0.0f, 0.0f, OrthoDistance), ViewLocation,
                                        FVector(1.0f, 0.0f, 0.0f));
        case LVT_OrthoXZ: // from -Y
            return MakeLookAtViewMatrix(ViewLocation - FVector(0.0f, OrthoDistance, 0.0f), ViewLocation,
                                        FVector(0.0f, 0.0f, 1.0f));
        case LVT_OrthoYZ: // from +X
            return MakeLookAtViewMatrix(ViewLocation + FVector(OrthoDistance, 0.0f, 0.0f), ViewLocation,
                                        FVector(0.0f, 0.0f, 1.0f));
        default:
        {
            FTPOV POV;
            POV.Location = ViewLocation;
            POV.Rotation = ViewRotation;
            POV.FOV = ViewFOV;
            FMatrix View, Projection;
            // The aspect of 1 does not matter, because only the view matrix is kept;
            // GetProjectionMatrix makes the projection.
            MakePlayerViewMatrices(POV, 1.0f, View, Projection);
            return View;
        }
    }
}

FMatrix FEditorLevelViewportClient::GetProjectionMatrix(float Aspect) const
{
    // Zero, negative, infinite and NaN aspects become 1, so the divisions below stay finite.
    const float SafeAspect = Aspect > 0.0f && std::isfinite(Aspect) ? Aspect : 1.0f;
    if (IsPerspective())
    {
        // Keeps the half angle between 0.5 and 89.5 degrees, as the tangent has no finite value at
        // 90. The projection takes the half angle in radians: 90 degrees becomes about 0.785.
        const float FOV = Clamp(ViewFOV, 1.0f, 179.0f);
        return MakePerspectiveProjection(FOV * 0.5f * float(PI) / 180.0f, SafeAspect, 10.0f);
    }
    // OrthoZoom is the world width that the view spans: a zoom of 1000 at aspect 2 shows 1000 by
    // 500 units. The depth reaches twice the eye's distance, so ViewLocation lies about halfway
    // and things on both sides of it are shown.
    const float HalfWidth = Max(OrthoZoom, 1.0f) * 0.5f;
    return MakeOrthoProjection(HalfWidth, HalfWidth / SafeAspect, 1.0f, OrthoDistance * 2.0f);
}

FSceneView& FEditorLevelViewportClient::CalcSceneView(FSceneViewFamily& Family, int32 SizeX,
                                                      int32 SizeY) const
{
    // A viewport of zero size counts as one pixel, so W / H cannot divide by zero.
    const float W = float(Max(SizeX, 1));
    const float H = float(Max(SizeY, 1));
    Family.Views.emplace_back(&Family, 0.0f, 0.0f, W, H, GetViewMatrix(), GetProjectionMatrix(W / H),
                              BackgroundColor);
    // The reference points into Family.Views, so it lasts only while Family lives and no further
    // view is added.
    return Family.Views.back();
}

void FEditorLevelViewportClient::DrawGrid(FEditorViewportDrawInterface& PDI) const
{
    if (GridSize <= 0.0f || GridLineCount <= 0)
        return;
    // The cap bounds the work: at most 2049 positions with two lines each.
    const int32 Count = Min(GridLineCount, 1024);
    const float Extent = GridSize * float(Count);
    // The plane the view looks at: XY from above and in perspective.
    for (int32 I = -Count; I <= Count; ++I)
    {
        const float P = GridSize * float(I);
        const FLinearColor& Color = I == 0 ? GridAxisColor : GridColor;
        switch (ViewportType)
        {
            case LVT_OrthoXZ:
                PDI.DrawLine({P, 0.0f, -Extent}, {P, 0.0f, Extent}, Color, SDPG_UnrealEdBackground);
                PDI.DrawLine({-Extent, 0.0f, P}, {Extent, 0.0f, P}, Color, SDPG_UnrealEdBackground);
                break;
            case LVT_OrthoYZ:
                PDI.DrawLine({0.0f, P, -Extent}, {0.0f, P, Extent}, Color, SDPG_UnrealEdBackground);
                PDI.DrawLine({0.0f, -Extent, P}, {0.0f, Extent, P}, Color, SDPG_UnrealEdBackground);
                break;
            default:
                PDI.DrawLine({P, -Extent, 0.0f}, {P, Extent, 0.0f}, Color, SDPG_UnrealEdBackground);
                PDI.DrawLine({-Extent, P, 0.0f}, {Extent, P, 0.0f}, Color, SDPG_UnrealEdBackground);
                break;
        }
    }
}

void FEditorLevelViewportClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    // An early return leaves the records of the previous frame in use.
    if (!BeginDrawFrame(InViewport, Canvas))
        return;
    // Only the frame's own list is emptied; HitRecords keeps answering queries until the new list
    // is complete.
    FrameHitRecords.clear();
    Canvas->Clear(BackgroundColor);

    FSceneViewFamily Family;
    InitViewFamilyFromWorld(Family, *InViewport, ShowFlags);
    // Refers into Family, and the draw interface below keeps a pointer to it, so Family has to
    // stay alive to the end of the frame.
    const FSceneView& View = CalcSceneView(Family, InViewport->GetSizeX(), InViewport->GetSizeY());
    // Without a scene the world is not rendered, but the grid, hit boxes and mode overlays still
    // are.
    if (Family.Scene)
        RenderViewFamilyIntoCanvas(*Canvas, Family);

    FEditorViewportDrawInterface PDI(&View, Canvas, this);
    if (ShowFlags & SHOW_Grid)
        DrawGrid(PDI);
    // Nothing becomes visible in this step; it only makes actors clickable, each through a box of
    // 32 units a side. An actor at X 100 gets 84 to 116.
    if (ShowFlags & SHOW_Sprites)
        ForEachWorldActor(GWorld,
                          [&](AActor* Actor)
                          {
                              const FVector Extent(ActorHitExtent, ActorHitExtent, ActorHitExtent);
                              PDI.SetHitProxy(new HActor(Actor));
                              PDI.AddHitBox(FBox(Actor->Location - Extent, Actor->Location + Extent));
                          });
    // Otherwise what the mode renders next would be recorded as belonging to the last actor.
    PDI.SetHitProxy(nullptr);
    FEditorModeTools& Modes = GEditorModeTools();
    if (ShowFlags & SHOW_ModeWidgets)
        Modes.Render(&View, InViewport, &PDI);
    PDI.SetHitProxy(nullptr);

    if (bDrawAxes)
    {
        // The world axes in the bottom left corner, red X, green Y, blue Z.
        const FVector2D Origin(30.0f, View.SizeY - 30.0f);
        const FMatrix& ViewMatrix = View.ViewMatrix;
        const FVector Axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
        const FLinearColor Colors[3] = {
            {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
        for (int32 I = 0; I < 3; ++I)
        {
            // Turns the direction only, without the view's position. An axis that points at the
            // eye shrinks to a dot.
            const FVector Dir = ViewMatrix.TransformNormal(Axes[I]);
            // Pixel Y grows downwards, hence the minus. In the view from above, X points up the
            // screen: at a height of 600 its line runs from (30, 570) to (30, 550).
            Canvas->DrawLine(Origin, Origin + FVector2D(Dir.X * 20.0f, -Dir.Y * 20.0f), Colors[I]);
        }
    }
    if (ShowFlags & SHOW_ModeWidgets)
        Modes.DrawHUD(this, InViewport, &View, Canvas);
    Canvas->SetHitProxy(nullptr);

    // The 3D elements came first, then what the canvas recorded over them.
    HitRecords = std::move(FrameHitRecords);
    // A moved-from array has no promised content, so it is emptied explicitly.
    FrameHitRecords = {};
    const TArray<FCanvas::FHitRecord>& CanvasRecords = Canvas->GetHitRecords();
    // The order decides clicks: GetHitProxyAt searches from the back, so canvas elements win over
    // the 3D ones beneath them.
    HitRecords.insert(HitRecords.end(), CanvasRecords.begin(), CanvasRecords.end());
    bHitProxiesValid = true;
    bNeedsRedraw = false;
}

void FEditorLevelViewportClient::AddHitRecord(const FCanvasRect& Bounds, HHitProxy* Proxy)
{
    // Goes to the list of the frame being drawn. A record added outside Draw is never seen, as the
    // next Draw empties that list first.
    if (Proxy && !Bounds.IsEmpty())
        FrameHitRecords.push_back({Bounds, FHitProxyRef(Proxy)});
}

HHitProxy* FEditorLevelViewportClient::GetHitProxyAt(int32 X, int32 Y) const
{
    // The pixel's centre.
    const float PX = float(X) + 0.5f;
    const float PY = float(Y) + 0.5f;
    // The newest record wins, whatever its depth: where two actors' boxes overlap, the actor later
    // in the world's list is picked.
    for (auto It = HitRecords.rbegin(); It != HitRecords.rend(); ++It)
        if (It->Bounds.Contains(PX, PY))
            return It->Proxy.GetReference();
    return nullptr;
}

void FEditorLevelViewportClient::GetHitProxiesInBox(int32 MinX, int32 MinY, int32 MaxX, int32 MaxY,
                                                    TArray<HHitProxy*>& Out) const
{
    Out.clear();
    // The corners may come in either order (a drag up or to the left).
    const FCanvasRect Box{float(Min(MinX, MaxX)), float(Min(MinY, MaxY)), float(Max(MinX, MaxX)) + 1.0f,
                          float(Max(MinY, MaxY)) + 1.0f};
    // Touching the box is enough; a record need not lie wholly inside. Out follows the drawing
    // order.
    for (const FCanvas::FHitRecord& Record : HitRecords)
    {
        if (Record.Bounds.Intersect(Box).IsEmpty())
            continue;
        HHitProxy* Proxy = Record.Proxy.GetReference();
        // One proxy can own several records, such as the lines of one widget, but is listed once.
        // Proxies are compared by address, so two made for the same actor both stay.
        if (std::find(Out.begin(), Out.end(), Proxy) == Out.end())
            Out.push_back(Proxy);
    }
}

bool FEditorLevelViewportClient::InputKey(FViewport* InViewport, int32 /*ControllerId*/, FName Key,
                                          EInputEvent Event, float /*AmountDepressed*/, bool /*bGamepad*/)
{
    // Kept for later calls that bring no viewport; the click test below reads the mouse position
    // from it.
    if (InViewport)
        Viewport = InViewport;
    const FEditorInputKeys& K = EditorInputKeys();
    if (Key == K.LeftMouseButton || Key == K.RightMouseButton || Key == K.MiddleMouseButton)
    {
        const bool bDown = Event == EInputEvent::Pressed || Event == EInputEvent::DoubleClick;
        // Other events, such as Repeat, leave the button state alone. The state is updated before
        // the mode sees the key, so InputAxis knows of the held button even when the mode takes
        // the press.
        if (Event == EInputEvent::Pressed || Event == EInputEvent::Released ||
            Event == EInputEvent::DoubleClick)
        {
            if (Key == K.LeftMouseButton)
                bLeftDown = bDown;
            else if (Key == K.RightMouseButton)
                bRightDown = bDown;
            else
                bMiddleDown = bDown;
        }
    }
    if (GEditorModeTools().InputKey(this, InViewport, Key, Event))
    {
        Invalidate();
        return true;
    }
    // Only a single press selects. A press that hits no actor leaves the selection as it was and
    // is not reported as taken.
    if (Key == K.LeftMouseButton && Event == EInputEvent::Pressed && Viewport && GEditor)
        if (const auto* Hit = dynamic_cast<HActor*>(GetHitProxyAt(Viewport->GetMouseX(), Viewport->GetMouseY())))
        {
            // The box may be of a frame older than the actor's end.
            bool bLive = false;
            // Compares addresses only, so the recorded pointer is not followed until a live actor
            // is known to have it.
            ForEachWorldActor(GWorld, [&](AActor* Actor) { bLive |= Actor == Hit->Actor; });
            if (bLive)
            {
                USelection* Selected = GEditor->GetSelectedActors();
                // The click replaces the selection, so the old one is dropped first.
                Selected->DeselectAll();
                Selected->Select(Hit->Actor);
                Invalidate();
                return true;
            }
        }
    if (Event == EInputEvent::Pressed || Event == EInputEvent::Repeat)
    {
        float Step = 0.0f;
        if (Key == K.MouseScrollUp)
            Step = 1.0f;
        else if (Key == K.MouseScrollDown)
            Step = -1.0f;
        // In perspective a step moves one GridSize along the view direction. In the orthographic
        // views the factors 0.8 and 1.25 undo each other: 1000 goes to 800 and back to 1000, as
        // long as the limits are not reached.
        if (Step != 0.0f)
        {
            if (IsPerspective())
                ViewLocation += FRotationMatrix(ViewRotation).GetAxis(0) * (Step * GridSize);
            else
                OrthoZoom = Clamp(OrthoZoom * (Step > 0.0f ? 0.8f : 1.25f), 16.0f, 1e7f);
            Invalidate();
            return true;
        }
    }
    return false;
}

bool FEditorLevelViewportClient::InputAxis(FViewport* InViewport, int32 /*ControllerId*/, FName Key,
                                           float Delta, float /*DeltaTime*/, bool /*bGamepad*/)
{
    if (InViewport)
        Viewport = InViewport;
    const bool bMouseX = Key == EditorInputKeys().MouseX;
    const bool bMouseY = Key == EditorInputKeys().MouseY;
    if (!bMouseX && !bMouseY)
        return false;
    if (bLeftDown || bRightDown || bMiddleDown)
    {
        // An event carries one axis, so the other component is zero. The mode gets references, but
        // what it writes there is not used afterwards.
        FVector Drag(bMouseX ? Delta : 0.0f, bMouseY ? Delta : 0.0f, 0.0f);
        FRotator Rotation;
        FVector Scale(0.0f, 0.0f, 0.0f);
        if (GEditorModeTools().InputDelta(this, InViewport, Drag, Rotation, Scale))
        {
            Invalidate();
            return true;
        }
    }
    // The look comes before the pan, so with right and middle held in perspective the view turns.
    // A left drag that the mode declines falls through to the end.
    if (bRightDown && IsPerspective())
    {
        // A degree per pixel; the pitch stays short of straight up or down.
        const int32 Step = appTrunc(Delta * 65536.0f / 360.0f);
        // A full turn is 65536 units, so a delta of 1 gives a step of 182, the fraction cut off.
        if (bMouseX)
            ViewRotation.Yaw += Step;
        else
        {
            // Reads the low 16 bits as a signed angle, so 65000 becomes -536. Without this, a
            // slight downward pitch stored as a large positive number would be clamped to 16000
            // and flip the view upwards.
            const int32 Pitch = int16(uint16(uint32(ViewRotation.Pitch) & 0xffff));
            ViewRotation.Pitch = Clamp(Pitch + Step, -16000, 16000);
        }
        // Sent after the change, so the mode reads the new rotation.
        if (FEdMode* Mode = GEditorModeTools().GetCurrentMode())
            Mode->CamMoveNotify(this);
        Invalidate();
        return true;
    }
    if (bMiddleDown || (bRightDown && !IsPerspective()))
    {
        // Pans: the view's right and up axes, a pixel of the view per pixel
        // in the orthographic views.
        const float Scale =
            IsPerspective() ? 4.0f : OrthoZoom / float(Max(Viewport ? Viewport->GetSizeX() : 1, 1));
        // With an OrthoZoom of 1000 in a view 500 pixels wide, the scale is 2 world units per
        // pixel.
        const FMatrix ViewMatrix = GetViewMatrix();
        // The view matrix's columns are the world's view axes.
        const FVector Right(ViewMatrix.M[0][0], ViewMatrix.M[1][0], ViewMatrix.M[2][0]);
        const FVector Up(ViewMatrix.M[0][1], ViewMatrix.M[1][1], ViewMatrix.M[2][1]);
        // The view moves against a positive X delta, so the world appears to travel along with it.
        ViewLocation += (bMouseX ? Right * -Delta : Up * Delta) * Scale;
        if (FEdMode* Mode = GEditorModeTools().GetCurrentMode())
            Mode->CamMoveNotify(this);
        Invalidate();
        return true;
    }
    return false;
}

void FEditorLevelViewportClient::MouseMove(FViewport* InViewport, int32 X, int32 Y)
{
    if (InViewport)
    {
        Viewport = InViewport;
        // Stored before the mode is asked, and whether or not it takes the move, because a later
        // click in InputKey looks up its target at this position.
        InViewport->SetMousePosition(X, Y);
    }
    // Redraws without marking the hit proxies invalid.
    if (GEditorModeTools().MouseMove(this, InViewport, X, Y))
        Invalidate(false);
}

void FEditorLevelViewportClient::Tick(float DeltaSeconds)
{
    // The client has no motion of its own over time; what changes per tick is up to the mode.
    GEditorModeTools().Tick(this, DeltaSeconds);
}
