/*
 * Shows a skeletal mesh with its sockets in a private scene and keeps the viewer's window
 * settings. The preview client owns the scene and roots a light and a mesh component in it;
 * changing the mesh goes through SetPreviewMesh, which resets the selection and frames the camera
 * again. Draw renders the scene first and then lays the grid and socket crosses over it, reading
 * the sockets afresh each frame. The selected socket is held as an index, so SocketsChanged must
 * be called after the list changes. The settings load and save the same keys of one ini section.
 */
#include "Platform/Editor/AnimSetViewer.h"

#include "Platform/Core/Config.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Render/Scene.h"

#include <algorithm>
#include <cmath>

namespace
{
const FLinearColor PreviewBackground(0.22f, 0.22f, 0.25f, 1.0f);
const FLinearColor SocketColor(0.3f, 0.9f, 1.0f, 1.0f);
const FLinearColor SelectedSocketColor(1.0f, 1.0f, 0.0f, 1.0f);

// The mesh's reference-pose extent: its first LOD's vertices, else its bones.
FBox MeshBounds(const USkeletalMesh& Mesh)
{
    FBox Box;
    auto Add = [&Box](const FVector& P)
    {
        // The first point starts the box. Growing an empty one would wrongly keep its initial
        // corners in the bounds.
        if (!Box.IsValid)
            Box = FBox(P, P);
        Box.Min = FVector(Min(Box.Min.X, P.X), Min(Box.Min.Y, P.Y), Min(Box.Min.Z, P.Z));
        Box.Max = FVector(Max(Box.Max.X, P.X), Max(Box.Max.Y, P.Y), Max(Box.Max.Z, P.Z));
    };
    if (!Mesh.LODModels.empty())
        for (const FSoftSkinVertex& V : Mesh.LODModels[0].Vertices)
            Add(V.Position);
    // Reached without an LOD or when the first LOD has no vertices. A mesh without bones too
    // returns an invalid box, which FrameMesh handles.
    if (!Box.IsValid)
        for (const FMeshBone& Bone : Mesh.RefSkeleton)
            Add(Bone.Position);
    return Box;
}

void LoadInt(const TCHAR* Key, int32& Value, bool bPositive)
{
    int32 Read = 0;
    // Value changes only when the key exists and passes the test, so the caller's default
    // survives. Sizes demand a positive number; positions may be negative, as on a screen left of
    // the main one.
    if (GConfig->GetInt(AnimSetViewerSection, Key, Read, GEditorIni) && (!bPositive || Read > 0))
        Value = Read;
}
} // namespace

FAnimSetViewerPreviewClient::FAnimSetViewerPreviewClient() : Scene(std::make_unique<FScene>())
{
    BackgroundColor = PreviewBackground;
    ShowFlags = (ShowFlags | SHOW_Grid) & ~SHOW_ModeWidgets;
    GridSize = 16.0f;
    GridLineCount = 8;
    Scene->AmbientColor = FLinearColor(0.35f, 0.35f, 0.35f, 1.0f);

    Light = ConstructObject<UDirectionalLightComponent>(GetTransientPackage());
    // Rooted because the client holds only a plain pointer, which does not keep the object from
    // garbage collection. The destructor undoes this.
    Light->AddToRoot();
    // From the eye's side and above, down towards the mesh.
    Light->LightToWorld = FRotationMatrix(FRotator(-8192, 32768 + 4096, 0));
    Light->AttachToScene(Scene.get());
    LightRef = FEditorObjectRef(Light);

    Component = ConstructObject<USkeletalMeshComponent>(GetTransientPackage());
    Component->AddToRoot();
    Component->bKeepsOwnPlacement = true;
    // Sockets are shown relative to the reference pose, so no animation may move the bones.
    Component->bForceRefpose = true;
    ComponentRef = FEditorObjectRef(Component);
    FrameMesh();
}

FAnimSetViewerPreviewClient::~FAnimSetViewerPreviewClient()
{
    // The objects may be gone already when the object table was emptied first.
    if (ComponentRef.Get() == Component)
    {
        Component->DetachIfAttached();
        Component->DetachFromScene();
        Component->RemoveFromRoot();
    }
    if (LightRef.Get() == Light)
    {
        Light->DetachFromScene();
        Light->RemoveFromRoot();
    }
}

USkeletalMesh* FAnimSetViewerPreviewClient::GetPreviewMesh() const
{
    return Component ? Component->SkeletalMesh : nullptr;
}

void FAnimSetViewerPreviewClient::SetPreviewMesh(USkeletalMesh* Mesh)
{
    // The index belongs to the old socket list, so it is dropped even when the same mesh is set
    // again.
    SelectedSocket = INDEX_NONE;
    if (Mesh != Component->SkeletalMesh)
    {
        Component->SetSkeletalMesh(Mesh);
        // The component is attached once, on the first mesh; going from one mesh to another keeps
        // it attached.
        if (Mesh && !Component->IsAttached())
            Component->Attach(nullptr, Scene.get(), FMatrix::Identity);
        else if (!Mesh)
            Component->DetachIfAttached();
    }
    FrameMesh();
    Invalidate();
}

void FAnimSetViewerPreviewClient::SocketsChanged()
{
    const USkeletalMesh* Mesh = GetPreviewMesh();
    // Only the range is checked: after a removal in the middle, a still valid index selects
    // whichever socket moved into that place.
    if (!Mesh || SelectedSocket >= int32(Mesh->Sockets.size()))
        SelectedSocket = INDEX_NONE;
    Invalidate();
}

void FAnimSetViewerPreviewClient::SetSelectedSocket(int32 Index)
{
    const USkeletalMesh* Mesh = GetPreviewMesh();
    SelectedSocket = Mesh && Index >= 0 && Index < int32(Mesh->Sockets.size()) ? Index : INDEX_NONE;
    Invalidate();
}

TArray<FMatrix> FAnimSetViewerPreviewClient::GetSocketMatrices() const
{
    TArray<FMatrix> Out;
    const USkeletalMesh* Mesh = GetPreviewMesh();
    if (!Mesh)
        return Out;
    for (const USkeletalMeshSocket* Socket : Mesh->Sockets)
    {
        // A null entry still yields a matrix, so that positions in the result match the mesh's
        // socket list and SelectedSocket.
        if (!Socket)
        {
            Out.push_back(FMatrix::Identity);
            continue;
        }
        const int32 Bone = Mesh->MatchRefBone(Socket->BoneName);
        // The socket's own offset applies first, then the bone's place.
        Out.push_back(Bone == INDEX_NONE ? FMatrix::Identity
                                         : Socket->GetLocalMatrix() * Component->GetBoneMatrix(Bone));
    }
    return Out;
}

void FAnimSetViewerPreviewClient::FrameMesh()
{
    const USkeletalMesh* Mesh = GetPreviewMesh();
    FBox Box = Mesh ? MeshBounds(*Mesh) : FBox();
    // The sockets too: they are what the viewer is for.
    for (const FMatrix& Socket : GetSocketMatrices())
    {
        const FVector P = Socket.GetOrigin();
        if (!Box.IsValid)
            Box = FBox(P, P);
        Box.Min = FVector(Min(Box.Min.X, P.X), Min(Box.Min.Y, P.Y), Min(Box.Min.Z, P.Z));
        Box.Max = FVector(Max(Box.Max.X, P.X), Max(Box.Max.Y, P.Y), Max(Box.Max.Z, P.Z));
    }
    const FVector Center = Box.IsValid ? (Box.Min + Box.Max) * 0.5f : FVector(0, 0, 0);
    const FVector Extent = Box.IsValid ? (Box.Max - Box.Min) * 0.5f : FVector(64, 64, 64);
    // The floor of 16 keeps the eye away from the centre when the box is a single point.
    const float Radius = Max(Extent.Size(), 16.0f);
    // The whole sphere inside the 90 degree view, with a little room.
    const float Distance = Radius * 1.6f / std::tan(0.5f * ViewFOV * float(PI) / 180.0f);
    // Half a turn of yaw: the eye stands on the +X side and looks back at the centre.
    ViewRotation = FRotator(0, 32768, 0);
    ViewLocation = Center + FVector(Distance, 0.0f, 0.0f);
}

void FAnimSetViewerPreviewClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    if (!BeginDrawFrame(InViewport, Canvas))
        return;
    Canvas->Clear(BackgroundColor);

    FSceneViewFamily Family;
    Family.TargetSizeX = InViewport->GetRenderTargetSizeX();
    Family.TargetSizeY = InViewport->GetRenderTargetSizeY();
    Family.ShowFlags = ShowFlags;
    Family.Scene = Scene.get();
    const FSceneView& View = CalcSceneView(Family, InViewport->GetSizeX(), InViewport->GetSizeY());
    if (GetPreviewMesh())
        RenderViewFamilyIntoCanvas(*Canvas, Family);
    FEditorViewportDrawInterface PDI(&View, Canvas, this);
    if (ShowFlags & SHOW_Grid)
    {
        // The floor at the mesh's origin.
        const float Extent = GridSize * float(GridLineCount);
        // From -8 to 8 gives 17 lines each way, reaching 128 units from the origin with the
        // default spacing of 16.
        for (int32 I = -GridLineCount; I <= GridLineCount; ++I)
        {
            const float P = GridSize * float(I);
            const FLinearColor Color =
                I == 0 ? FLinearColor(0.5f, 0.5f, 0.5f, 1.0f) : FLinearColor(0.32f, 0.32f, 0.34f, 1.0f);
            PDI.DrawLine({P, -Extent, 0.0f}, {P, Extent, 0.0f}, Color, SDPG_UnrealEdBackground);
            PDI.DrawLine({-Extent, P, 0.0f}, {Extent, P, 0.0f}, Color, SDPG_UnrealEdBackground);
        }
    }

    // The sockets over the mesh.
    const TArray<FMatrix> Sockets = GetSocketMatrices();
    // Drawn in the foreground group so that the mesh does not hide the crosses.
    for (int32 I = 0; I < int32(Sockets.size()); ++I)
    {
        const FMatrix& M = Sockets[size_t(I)];
        const FVector Origin = M.GetOrigin();
        const bool bSelected = I == SelectedSocket;
        const float Size = bSelected ? SocketCrossSize * 1.5f : SocketCrossSize;
        for (int32 Axis = 0; Axis < 3; ++Axis)
        {
            // Normalising removes any scale in the matrix, so each cross keeps its size: arms of 6
            // units by default, 9 when selected.
            const FVector Dir = M.GetAxis(Axis).SafeNormal() * Size;
            PDI.DrawLine(Origin - Dir, Origin + Dir, bSelected ? SelectedSocketColor : SocketColor,
                         SDPG_Foreground);
        }
    }
    // Later canvas drawing must not count as part of the last hit target, so the proxy is cleared
    // before the records are taken.
    Canvas->SetHitProxy(nullptr);
    TakeCanvasHitRecords(*Canvas);
}

void FAnimSetViewerSettings::Load()
{
    LoadInt(TEXT("PosX"), PosX, false);
    LoadInt(TEXT("PosY"), PosY, false);
    LoadInt(TEXT("SizeX"), SizeX, true);
    LoadInt(TEXT("SizeY"), SizeY, true);
    LoadInt(TEXT("SplitterPos"), SplitterPos, true);
    LoadInt(TEXT("SocketMgrPosX"), SocketMgrPosX, false);
    LoadInt(TEXT("SocketMgrPosY"), SocketMgrPosY, false);
    LoadInt(TEXT("SocketMgrSizeX"), SocketMgrSizeX, true);
    LoadInt(TEXT("SocketMgrSizeY"), SocketMgrSizeY, true);
}

void FAnimSetViewerSettings::Save() const
{
    // The names must match those in Load, or a value would be written and never read back.
    const std::pair<const TCHAR*, int32> Values[] = {
        {TEXT("PosX"), PosX},
        {TEXT("PosY"), PosY},
        {TEXT("SizeX"), SizeX},
        {TEXT("SizeY"), SizeY},
        {TEXT("SplitterPos"), SplitterPos},
        {TEXT("SocketMgrPosX"), SocketMgrPosX},
        {TEXT("SocketMgrPosY"), SocketMgrPosY},
        {TEXT("SocketMgrSizeX"), SocketMgrSizeX},
        {TEXT("SocketMgrSizeY"), SocketMgrSizeY},
    };
    for (const auto& [Key, Value] : Values)
        GConfig->SetInt(AnimSetViewerSection, Key, Value, GEditorIni);
    // One write to disk after all values are set.
    GConfig->Flush(false, GEditorIni);
}
