/*
 * Shows a vertex set's static mesh in a scene of its own as edges and points, and keeps track of
 * which points are picked. The vertex table, one record per vertex of the first LOD, links the two
 * halves: drawing colours the points by it and input changes it. Each point is drawn under a hit
 * proxy with its vertex index; letting go of the left button looks up the proxies under the cursor
 * or in the dragged box, flags their records and tells the list host. A new mesh needs
 * MeshChanged, which rebuilds the table, while a new scale needs only UpdateMeshTransform. The
 * window placement at the end stands apart and goes through the editor's ini file.
 */
#include "Development/Src/VFXEditor/VertexSet/VFXVertexSetPreview.h"

#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Platform/Core/Config.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/StaticMesh.h"
#include "Platform/Render/Scene.h"

#include <algorithm>

IMPLEMENT_CLASS(UVFXVertexSetPreviewComponent)

namespace
{
// Engine rotation units per degree, as the light's angles are given.
constexpr float UnitsPerDegree = 182.04167f;
constexpr float PointSize = 8.0f;
constexpr uint8 PointDepthGroup = 1;
// How far inside the viewport's edge a box corner stays.
constexpr int32 BoxInset = 3;

const FLinearColor PickedColor = FLinearColor(FColor(255, 128, 0));
const FLinearColor VertexColor = FLinearColor(FColor(255, 255, 255));
const FLinearColor BoxColor = FLinearColor(FColor(128, 128, 255));
const FLinearColor GridLineColor = FLinearColor(FColor(72, 72, 72));
const FLinearColor GridMajorColor = FLinearColor(FColor(80, 80, 80));
const FLinearColor MeshEdgeColor = FLinearColor(FColor(150, 150, 160));

const TCHAR* const PlacementSection = TEXT("WindowPosManager");
const TCHAR* const PlacementKey = TEXT("VFXVertexSetEditor");

// Null covers a missing component, a component without a mesh and a mesh without LODs, so callers
// need a single test.
const FStaticMeshLODModel* FirstLOD(const UStaticMeshComponent* Component)
{
    const UStaticMesh* Mesh = Component ? Component->StaticMesh : nullptr;
    return Mesh && !Mesh->LODModels.empty() ? &Mesh->LODModels[0] : nullptr;
}

// The mesh, its edges and its points all take their scale from here, which keeps them on top of
// each other. Without a set the scale is 1.
FMatrix MeshScaleMatrix(const UVFXVertexSet* Set)
{
    return Set ? FMatrix(FScaleMatrix(Set->Scale)) : FMatrix::Identity;
}
} // namespace

void UVFXVertexSetPreviewComponent::DrawVertices(const FSceneView* View, FPrimitiveDrawInterface* PDI,
                                                 FCanvas* Canvas) const
{
    if (!Client || !PDI || !View)
        return;
    const TArray<FVFXVertexPick>& Table = Client->GetVertexTable();
    for (int32 I = 0; I < int32(Table.size()); ++I)
    {
        FVector Position;
        // The table row doubles as the vertex index. A row the current LOD has no vertex for is
        // passed over.
        if (!Client->GetVertexPosition(I, Position))
            continue;
        // The canvas keeps where each point landed under its proxy.
        if (Canvas)
            Canvas->SetHitProxy(new HVFXVertexHit(I));
        PDI->DrawPoint(Position, Table[size_t(I)].bSelected ? PickedColor : VertexColor, PointSize,
                       PointDepthGroup);
        // Cleared after each point so that whatever is drawn next does not count as a hit on this
        // vertex.
        if (Canvas)
            Canvas->SetHitProxy(nullptr);
    }
}

FVFXVertexSetEditorPreviewViewportClient::FVFXVertexSetEditorPreviewViewportClient(
    UVFXVertexSet* InVertexSet, FVFXVertexSetListHost* InHost, WxVFXVertexSetEditor* InEditor)
    : VertexSet(InVertexSet), Host(InHost), PreviewScene(std::make_unique<FScene>())
{
    // The grid is drawn here; the editor modes have no say in this view.
    ShowFlags = (ShowFlags | SHOW_Grid) & ~SHOW_ModeWidgets;
    bDrawAxes = false;
    GridSize = 16.0f;
    GridLineCount = 16;

    PreviewScene->AmbientColor = FLinearColor(0.25f, 0.25f, 0.25f, 1.0f);
    Light = ConstructObject<UDirectionalLightComponent>(GetTransientPackage());
    // This client is no UObject, so the garbage collector does not see its pointers. The root set
    // keeps the light, and likewise the two components below, alive until the destructor takes
    // them out.
    Light->AddToRoot();
    Light->Brightness = 1.0f;
    // The casts cut off the fraction: -45 degrees give -8191.875 and so -8191, and 180 degrees
    // give 32767. A full turn is 65536 units.
    Light->LightToWorld =
        FRotationMatrix(FRotator(int32(-45.0f * UnitsPerDegree), int32(180.0f * UnitsPerDegree), 0));
    Light->AttachToScene(PreviewScene.get());
    // Kept beside the plain pointer so that the destructor can tell whether the object still
    // exists.
    LightRef = FEditorObjectRef(Light);

    MeshComponent = ConstructObject<UStaticMeshComponent>(GetTransientPackage());
    MeshComponent->AddToRoot();
    MeshComponent->bKeepsOwnPlacement = true;
    MeshRef = FEditorObjectRef(MeshComponent);

    PreviewComponent = ConstructObject<UVFXVertexSetPreviewComponent>(GetTransientPackage());
    PreviewComponent->AddToRoot();
    PreviewComponent->VertexSetEditor = InEditor;
    PreviewComponent->Client = this;
    PreviewRef = FEditorObjectRef(PreviewComponent);

    // Has to come after the scene and MeshComponent are made, because it uses both without testing
    // them.
    MeshChanged();

    BackgroundColor = FLinearColor(FColor(64, 64, 64));
    ViewLocation = FVector(-400.0f, 0.0f, 200.0f);
    // A pitch of -5000 units is about 27.5 degrees down. From 400 units back and 200 up, that
    // looks almost straight at the origin.
    ViewRotation = FRotator(-5000, 0, 0);
}

FVFXVertexSetEditorPreviewViewportClient::~FVFXVertexSetEditorPreviewViewportClient()
{
    // The objects may be gone already when the object table was emptied first.
    if (MeshRef.Get() == MeshComponent)
    {
        // PreviewScene is a member and is destroyed only after this body, so the mesh, and the
        // light below, leave it while it still exists.
        MeshComponent->DetachIfAttached();
        MeshComponent->RemoveFromRoot();
    }
    if (PreviewRef.Get() == PreviewComponent)
    {
        // The component can live on until the next garbage collection. With Client null its
        // DrawVertices returns at once instead of using a destroyed client.
        PreviewComponent->Client = nullptr;
        PreviewComponent->RemoveFromRoot();
    }
    if (LightRef.Get() == Light)
    {
        Light->DetachFromScene();
        Light->RemoveFromRoot();
    }
}

// Every pick is lost here, since the new table starts unpicked, and pointers from GetVertexRecord
// become invalid. The host is not told.
void FVFXVertexSetEditorPreviewViewportClient::MeshChanged()
{
    UStaticMesh* Mesh = VertexSet ? VertexSet->Mesh : nullptr;
    if (!Mesh)
        Mesh = LoadObject<UStaticMesh>(nullptr, VFXVertexSetDefaultPreviewMesh);
    // The component leaves the scene under its old mesh before the mesh is swapped. If the default
    // mesh cannot be loaded either, it stays detached and the vertex table comes out empty.
    MeshComponent->DetachIfAttached();
    MeshComponent->StaticMesh = Mesh;
    if (Mesh)
        MeshComponent->Attach(nullptr, PreviewScene.get(), MeshScaleMatrix(VertexSet));
    // Records the lists point at go with the old table; the editor empties them.
    VertexTable = BuildVertexTable(MeshComponent);
    Invalidate();
}

// Vertex indices do not depend on the scale, so the table and its picks stay as they are.
void FVFXVertexSetEditorPreviewViewportClient::UpdateMeshTransform()
{
    if (MeshComponent->StaticMesh)
        MeshComponent->Attach(nullptr, PreviewScene.get(), MeshScaleMatrix(VertexSet));
    Invalidate();
}

// Uses the set's scale at the time of the call: with a scale of (2, 1, 1), a vertex at (10, 5, 0)
// is placed at (20, 5, 0). Out is left untouched when the result is false.
bool FVFXVertexSetEditorPreviewViewportClient::GetVertexPosition(int32 I, FVector& Out) const
{
    const FStaticMeshLODModel* LOD = FirstLOD(MeshComponent);
    if (!LOD || I < 0 || size_t(I) >= LOD->Vertices.size())
        return false;
    Out = FVector(MeshScaleMatrix(VertexSet).TransformFVector(LOD->Vertices[size_t(I)].Position));
    return true;
}

TArray<FVFXVertexPick>
FVFXVertexSetEditorPreviewViewportClient::BuildVertexTable(const UStaticMeshComponent* Component)
{
    TArray<FVFXVertexPick> Table;
    if (const FStaticMeshLODModel* LOD = FirstLOD(Component))
    {
        Table.resize(LOD->Vertices.size());
        for (size_t I = 0; I < Table.size(); ++I)
            Table[I] = {0, int32(I), 1};
    }
    return Table;
}

// Unlike SelectAllVertices, this does not tell the host. A caller that wants the list to follow
// calls RefreshSelectionList afterwards, as InputKey does.
void FVFXVertexSetEditorPreviewViewportClient::ClearVertexSelection()
{
    for (FVFXVertexPick& Pick : VertexTable)
        Pick.bSelected = 0;
    Invalidate();
}

void FVFXVertexSetEditorPreviewViewportClient::SelectAllVertices()
{
    for (FVFXVertexPick& Pick : VertexTable)
        Pick.bSelected = 1;
    RefreshSelectionList();
    Invalidate();
}

void FVFXVertexSetEditorPreviewViewportClient::RefreshSelectionList()
{
    if (Host)
        Host->RefreshSelectionList();
}

// Changes the record only and leaves the refresh and redraw to the caller, so a box over hundreds
// of vertices costs one list refresh. An index outside the table is ignored.
void FVFXVertexSetEditorPreviewViewportClient::Pick(int32 I, bool bToggle)
{
    if (FVFXVertexPick* Record = GetVertexRecord(I))
        Record->bSelected = bToggle ? !Record->bSelected : 1;
}

void FVFXVertexSetEditorPreviewViewportClient::DrawElements(const FSceneView* View,
                                                            FPrimitiveDrawInterface* PDI, FCanvas* Canvas)
{
    if (ShowFlags & SHOW_Grid)
    {
        // The floor through the origin, every fourth line brighter.
        const float Extent = GridSize * float(GridLineCount);
        for (int32 I = -GridLineCount; I <= GridLineCount; ++I)
        {
            const float P = GridSize * float(I);
            const FLinearColor& Color = I % 4 == 0 ? GridMajorColor : GridLineColor;
            PDI->DrawLine({P, -Extent, 0.0f}, {P, Extent, 0.0f}, Color, SDPG_UnrealEdBackground);
            PDI->DrawLine({-Extent, P, 0.0f}, {Extent, P, 0.0f}, Color, SDPG_UnrealEdBackground);
        }
    }
    // The mesh's edges: the scene draws no static meshes of its own here.
    if (const FStaticMeshLODModel* LOD = FirstLOD(MeshComponent))
    {
        const FMatrix ToWorld = MeshScaleMatrix(VertexSet);
        const size_t Count = LOD->Vertices.size();
        // Takes three indices per triangle and drops an incomplete rest: with 7 indices, T stops
        // after 0 and 3.
        for (size_t T = 0; T + 2 < LOD->Indices.size(); T += 3)
        {
            const uint32 I[3] = {LOD->Indices[T], LOD->Indices[T + 1], LOD->Indices[T + 2]};
            // One index beyond the vertices drops the whole triangle, as reading it would run past
            // the array.
            if (I[0] >= Count || I[1] >= Count || I[2] >= Count)
                continue;
            // The modulo closes the triangle: 0-1, 1-2, then 2-0. An edge shared by two triangles
            // is drawn twice.
            for (int32 K = 0; K < 3; ++K)
                PDI->DrawLine(FVector(ToWorld.TransformFVector(LOD->Vertices[I[K]].Position)),
                              FVector(ToWorld.TransformFVector(LOD->Vertices[I[(K + 1) % 3]].Position)),
                              MeshEdgeColor, SDPG_World);
        }
    }
    if (PreviewComponent)
        PreviewComponent->DrawVertices(View, PDI, Canvas);
}

// The order is clear, scene, grid with edges and points, axes, and the selection box on top.
// Nothing is drawn when BeginDrawFrame refuses the frame.
void FVFXVertexSetEditorPreviewViewportClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    if (!BeginDrawFrame(InViewport, Canvas))
        return;
    Canvas->Clear(BackgroundColor);

    FSceneViewFamily Family;
    Family.TargetSizeX = InViewport->GetRenderTargetSizeX();
    Family.TargetSizeY = InViewport->GetRenderTargetSizeY();
    Family.ShowFlags = ShowFlags;
    Family.Scene = PreviewScene.get();
    const FSceneView& View = CalcSceneView(Family, InViewport->GetSizeX(), InViewport->GetSizeY());
    // Without a mesh the scene pass is left out, but the grid, the axes and the box still appear.
    if (MeshComponent->StaticMesh)
        RenderViewFamilyIntoCanvas(*Canvas, Family);

    // No proxy of the drawer's own: the points set theirs on the canvas.
    FEditorViewportDrawInterface PDI(&View, Canvas, nullptr);
    DrawElements(&View, &PDI, Canvas);

    // The axes from the origin: +X red, +Y green, +Z blue.
    DrawDirectionalArrow(&PDI, FMatrix::Identity, FLinearColor(FColor(255, 0, 0)), 10.0f, 1.0f, 1);
    DrawDirectionalArrow(&PDI, FRotationMatrix(FRotator(0, 16384, 0)), FLinearColor(FColor(0, 255, 0)), 10.0f,
                         1.0f, 1);
    DrawDirectionalArrow(&PDI, FRotationMatrix(FRotator(16384, 0, 0)), FLinearColor(FColor(0, 0, 255)), 10.0f,
                         1.0f, 1);

    if (bBoxSelecting)
    {
        // The drag may go any way, so the corners are sorted first: from (200, 150) to (120, 90)
        // gives a box at (120, 90) of 80 by 60. A box without width or height is not drawn, though
        // InputKey still picks with it.
        const int32 X0 = Min(BoxStartX, BoxEndX), Y0 = Min(BoxStartY, BoxEndY);
        const int32 X1 = Max(BoxStartX, BoxEndX), Y1 = Max(BoxStartY, BoxEndY);
        if (X0 != X1 && Y0 != Y1)
            Canvas->DrawBox(FVector2D(float(X0), float(Y0)), FVector2D(float(X1 - X0), float(Y1 - Y0)),
                            BoxColor);
    }
    Canvas->SetHitProxy(nullptr);
    // Comes after all drawing, so that the records include every point's proxy.
    TakeCanvasHitRecords(*Canvas);
}

// The left button is handled here and never reaches the base class. Other keys go on to it, Shift
// and Ctrl included, except for the Ctrl+9 press that selects everything.
bool FVFXVertexSetEditorPreviewViewportClient::InputKey(FViewport* InViewport, int32 ControllerId, FName Key,
                                                        EInputEvent Event, float AmountDepressed,
                                                        bool bGamepad)
{
    if (InViewport)
        Viewport = InViewport;
    const FEditorInputKeys& K = EditorInputKeys();
    const bool bDown =
        Event == EInputEvent::Pressed || Event == EInputEvent::DoubleClick || Event == EInputEvent::Repeat;
    const bool bUp = Event == EInputEvent::Released;
    if (bDown || bUp)
    {
        // The comparison gives the array index, 0 for left and 1 for right. With both Shift keys
        // down, letting go of one still leaves Shift held.
        if (Key == K.LeftShift || Key == K.RightShift)
            bShiftHeld[Key == K.RightShift] = bDown;
        if (Key == K.LeftControl || Key == K.RightControl)
            bCtrlHeld[Key == K.RightControl] = bDown;
    }
    const bool bShift = bShiftHeld[0] || bShiftHeld[1];
    const bool bCtrl = bCtrlHeld[0] || bCtrlHeld[1];
    const int32 MouseX = InViewport ? InViewport->GetMouseX() : 0;
    const int32 MouseY = InViewport ? InViewport->GetMouseY() : 0;

    if (Key == K.LeftMouseButton && (Event == EInputEvent::Pressed || Event == EInputEvent::DoubleClick))
    {
        // The box starts as a single point at the cursor, so a Shift-click without a drag looks up
        // just that spot.
        if (bShift && !bBoxSelecting)
        {
            BoxStartX = BoxEndX = MouseX;
            BoxStartY = BoxEndY = MouseY;
            bBoxSelecting = 1;
        }
        bMouseDown = 1;
    }
    else if (Key == K.LeftMouseButton && bUp)
    {
        // Modifiers count as they are at release. With neither held the new pick replaces the old
        // ones, and a plain click on empty space clears them; Shift adds and Ctrl toggles. A box
        // begun with Shift but finished without it therefore replaces the selection.
        if (!bShift && !bCtrl)
            ClearVertexSelection();
        if (bBoxSelecting)
        {
            TArray<HHitProxy*> Hits;
            // The lookup takes the lower corner first, whichever way the box was dragged.
            GetHitProxiesInBox(Min(BoxStartX, BoxEndX), Min(BoxStartY, BoxEndY), Max(BoxStartX, BoxEndX),
                               Max(BoxStartY, BoxEndY), Hits);
            for (HHitProxy* Hit : Hits)
                if (const HVFXVertexHit* Vertex = dynamic_cast<const HVFXVertexHit*>(Hit))
                    Pick(Vertex->VertexIndex, bCtrl);
        }
        else if (const HVFXVertexHit* Vertex =
                     dynamic_cast<const HVFXVertexHit*>(GetHitProxyAt(MouseX, MouseY)))
            Pick(Vertex->VertexIndex, bCtrl);
        bMouseDown = 0;
        // Reset only after the lookup above, which still needs to know whether a box was being
        // dragged.
        bBoxSelecting = 0;
        // Runs once per release, after the clearing and all picks, so the host sees the finished
        // selection.
        RefreshSelectionList();
        Invalidate();
    }
    else if (Key == FName(TEXT("Nine")) && Event == EInputEvent::Pressed && bCtrl)
        SelectAllVertices();
    else if (Key != K.LeftMouseButton)
        FEditorLevelViewportClient::InputKey(InViewport, ControllerId, Key, Event, AmountDepressed, bGamepad);
    return true;
}

bool FVFXVertexSetEditorPreviewViewportClient::InputAxis(FViewport* InViewport, int32 ControllerId, FName Key,
                                                         float Delta, float DeltaTime, bool bGamepad)
{
    if (InViewport)
        Viewport = InViewport;
    const FEditorInputKeys& K = EditorInputKeys();
    const bool bShift = bShiftHeld[0] || bShiftHeld[1];
    // With Shift and the left button held, mouse movement belongs to the box and is kept from the
    // base class. That also holds when Shift went down after the button and there is no box to
    // stretch.
    if (bShift && bMouseDown && (Key == K.MouseX || Key == K.MouseY))
    {
        if (bBoxSelecting && InViewport)
        {
            // The outer Max keeps the upper bound from falling below the lower one in a tiny
            // viewport: a width of 4 gives 1, raised to 3.
            const int32 MaxX = Max(InViewport->GetSizeX() - BoxInset, BoxInset);
            const int32 MaxY = Max(InViewport->GetSizeY() - BoxInset, BoxInset);
            // In a viewport 800 wide, a cursor dragged out to 900 stops at 797 and one at -20
            // stops at 3.
            BoxEndX = Clamp(InViewport->GetMouseX(), BoxInset, MaxX);
            BoxEndY = Clamp(InViewport->GetMouseY(), BoxInset, MaxY);
            Invalidate(false);
        }
        return true;
    }
    FEditorLevelViewportClient::InputAxis(InViewport, ControllerId, Key, Delta, DeltaTime, bGamepad);
    Invalidate();
    return true;
}

bool FVFXVertexSetEditorPlacement::Parse(const FString& Value)
{
    const TArray<FString> Parts = Value.Split(TEXT(","), false);
    // Five values are enough. The three zeros that Format adds are not read back.
    if (Parts.size() <= 4)
        return false;
    // Width and height are read and checked before any field is set, so a refused value such as
    // "10,20,0,600,250" leaves the whole placement as it was.
    const int32 NewWidth = Parts[2].ToInt();
    const int32 NewHeight = Parts[3].ToInt();
    // A size no window can have keeps the defaults.
    if (NewWidth < 1 || NewHeight < 1)
        return false;
    // Position and sash are taken as they come; a negative X or Y is accepted, as on a monitor
    // left of or above the main one.
    X = Parts[0].ToInt();
    Y = Parts[1].ToInt();
    Width = NewWidth;
    Height = NewHeight;
    SashPosition = Parts[4].ToInt();
    return true;
}

// Writes the fields in the order Parse reads them. The defaults give "128,128,1024,720,300,0,0,0".
FString FVFXVertexSetEditorPlacement::Format() const
{
    return FString::Printf(TEXT("%d,%d,%d,%d,%d,%d,%d,%d"), X, Y, Width, Height, SashPosition, 0, 0, 0);
}

// The result of Parse can be ignored: a missing or refused value leaves the fields as they were
// before the call.
void FVFXVertexSetEditorPlacement::Load()
{
    FString Value;
    if (GConfig && GConfig->GetString(PlacementSection, PlacementKey, Value, GEditorIni))
        Parse(Value);
}

void FVFXVertexSetEditorPlacement::Save() const
{
    if (!GConfig)
        return;
    GConfig->SetString(PlacementSection, PlacementKey, Format(), GEditorIni);
    // Flush comes after SetString so that the new value is part of what is written to the ini
    // file.
    GConfig->Flush(false, GEditorIni);
}
