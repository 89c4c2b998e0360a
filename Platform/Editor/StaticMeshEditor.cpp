#include "Platform/Editor/StaticMeshEditor.h"

#include "Platform/Engine/StaticMesh.h"
#include "Platform/Render/Canvas.h"

#include <algorithm>
#include <cmath>

namespace
{
// Clip-space w below which a corner counts as behind the eye.
constexpr float NearW = 1e-3f;

// The camera's turn: looking down a little, from the front left.
const FRotator PreviewRotation(-5461 /* -30 degrees */, 38229 /* 210 degrees */, 0);
// A narrow lens: the mesh keeps its shape.
constexpr float PreviewFOV = 45.0f;

const FLinearColor PreviewBackground(0.24f, 0.26f, 0.3f, 1.0f);

struct FProjectedTriangle
{
    FVector2D Pixels[3];
    float Depth = 0.0f;
    FLinearColor Color;
};

FBox _LODBounds(const FStaticMeshLODModel& LOD)
{
    FBox Box;
    for (const FStaticMeshVertex& V : LOD.Vertices)
        Box += V.Position;
    return Box;
}
} // namespace

FStaticMeshEditorViewportClient::FStaticMeshEditorViewportClient()
{
    ViewportType = LVT_Perspective;
    ViewRotation = PreviewRotation;
    ViewFOV = PreviewFOV;
    BackgroundColor = PreviewBackground;
    ShowFlags &= ~(SHOW_Grid | SHOW_ModeWidgets);
}

UStaticMesh* FStaticMeshEditorViewportClient::GetMesh() const
{
    return static_cast<UStaticMesh*>(MeshRef.Get());
}

void FStaticMeshEditorViewportClient::SetMesh(UStaticMesh* Mesh)
{
    MeshRef = FEditorObjectRef(Mesh);
    LODIndex = 0;
    FrameMesh();
}

void FStaticMeshEditorViewportClient::SetLODIndex(int32 InLODIndex)
{
    const UStaticMesh* Mesh = GetMesh();
    const int32 Count = Mesh ? int32(Mesh->LODModels.size()) : 0;
    LODIndex = Count > 0 ? Clamp(InLODIndex, 0, Count - 1) : 0;
    FrameMesh();
}

void FStaticMeshEditorViewportClient::FrameMesh()
{
    // The view's size is known when it draws.
    bFrameOnDraw = true;
    Invalidate();
}

void FStaticMeshEditorViewportClient::FrameMeshInView(int32 SizeX, int32 SizeY)
{
    bFrameOnDraw = false;
    bAutoFramed = true;
    FramedSizeX = SizeX;
    FramedSizeY = SizeY;
    const UStaticMesh* Mesh = GetMesh();
    if (!Mesh || size_t(LODIndex) >= Mesh->LODModels.size())
        return;
    const FBox Box = _LODBounds(Mesh->LODModels[size_t(LODIndex)]);
    if (!Box.IsValid)
        return;
    const FVector Center = (Box.Min + Box.Max) * 0.5f;
    const float Radius = Max((Box.Max - Box.Min).Size() * 0.5f, 1.0f);
    // The narrower of the two view angles (the width takes ViewFOV).
    float HalfFOV = Clamp(ViewFOV, 1.0f, 179.0f) * 0.5f * float(PI) / 180.0f;
    if (SizeX > SizeY && SizeY > 0)
        HalfFOV = std::atan(std::tan(HalfFOV) * float(SizeY) / float(SizeX));
    const float Distance = Radius / std::sin(HalfFOV) * 1.1f;
    ViewRotation = PreviewRotation;
    ViewLocation = Center - FRotationMatrix(ViewRotation).GetAxis(0) * Distance;
}

bool FStaticMeshEditorViewportClient::InputKey(FViewport* InViewport, int32 ControllerId, FName Key,
                                               EInputEvent Event, float AmountDepressed, bool bGamepad)
{
    const bool bTaken =
        FEditorLevelViewportClient::InputKey(InViewport, ControllerId, Key, Event, AmountDepressed, bGamepad);
    bAutoFramed = bAutoFramed && !bTaken;
    return bTaken;
}

bool FStaticMeshEditorViewportClient::InputAxis(FViewport* InViewport, int32 ControllerId, FName Key,
                                                float Delta, float DeltaTime, bool bGamepad)
{
    const bool bTaken =
        FEditorLevelViewportClient::InputAxis(InViewport, ControllerId, Key, Delta, DeltaTime, bGamepad);
    bAutoFramed = bAutoFramed && !bTaken;
    return bTaken;
}

void FStaticMeshEditorViewportClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
    if (!BeginDrawFrame(InViewport, Canvas))
        return;
    Canvas->Clear(BackgroundColor);
    DrawnTriangles = 0;
    // Framed again when the view changes size, until the designer moves the camera.
    if (bFrameOnDraw ||
        (bAutoFramed && (InViewport->GetSizeX() != FramedSizeX || InViewport->GetSizeY() != FramedSizeY)))
        FrameMeshInView(InViewport->GetSizeX(), InViewport->GetSizeY());

    FSceneViewFamily Family;
    Family.TargetSizeX = uint32(InViewport->GetSizeX());
    Family.TargetSizeY = uint32(InViewport->GetSizeY());
    Family.ShowFlags = ShowFlags;
    const FSceneView& View = CalcSceneView(Family, InViewport->GetSizeX(), InViewport->GetSizeY());

    const UStaticMesh* Mesh = GetMesh();
    if (Mesh && size_t(LODIndex) < Mesh->LODModels.size())
    {
        const FStaticMeshLODModel& LOD = Mesh->LODModels[size_t(LODIndex)];
        // The light comes from over the eye's left shoulder.
        const FMatrix Turn = FRotationMatrix(ViewRotation);
        const FVector Light =
            (Turn.GetAxis(0) * -1.0f + Turn.GetAxis(2) * 0.8f + Turn.GetAxis(1) * -0.5f).SafeNormal();
        TArray<FProjectedTriangle> Triangles;
        Triangles.reserve(LOD.Indices.size() / 3);
        for (size_t T = 0; T + 2 < LOD.Indices.size(); T += 3)
        {
            const uint32 I[3] = {LOD.Indices[T], LOD.Indices[T + 1], LOD.Indices[T + 2]};
            if (I[0] >= LOD.Vertices.size() || I[1] >= LOD.Vertices.size() || I[2] >= LOD.Vertices.size())
                continue;
            const FStaticMeshVertex* V[3] = {&LOD.Vertices[I[0]], &LOD.Vertices[I[1]], &LOD.Vertices[I[2]]};
            // The engine's front faces: (P2 - P0) ^ (P1 - P0) points out.
            const FVector Normal =
                ((V[2]->Position - V[0]->Position) ^ (V[1]->Position - V[0]->Position)).SafeNormal();
            if ((Normal | (ViewLocation - V[0]->Position)) <= 0.0f)
                continue;
            FProjectedTriangle P;
            bool bVisible = true;
            for (int32 K = 0; K < 3 && bVisible; ++K)
            {
                const FVector4 Clip = View.ViewProjectionMatrix.TransformFVector(V[K]->Position);
                bVisible = Clip.W >= NearW &&
                           View.ScreenToPixel({Clip.X / Clip.W, Clip.Y / Clip.W, Clip.Z / Clip.W, Clip.W},
                                              P.Pixels[K]);
                P.Depth += Clip.W;
            }
            if (!bVisible)
                continue;
            float R = 0.0f, G = 0.0f, B = 0.0f;
            for (const FStaticMeshVertex* Corner : V)
            {
                R += Corner->Color.R / (255.0f * 3.0f);
                G += Corner->Color.G / (255.0f * 3.0f);
                B += Corner->Color.B / (255.0f * 3.0f);
            }
            const float Shade = 0.35f + 0.65f * Max(Normal | Light, 0.0f);
            P.Color = FLinearColor(R * Shade, G * Shade, B * Shade, 1.0f);
            Triangles.push_back(P);
        }
        // Farther faces first.
        std::stable_sort(Triangles.begin(), Triangles.end(),
                         [](const FProjectedTriangle& A, const FProjectedTriangle& B)
                         { return A.Depth > B.Depth; });
        const FVector2D NoUV(0.0f, 0.0f);
        for (const FProjectedTriangle& P : Triangles)
        {
            Canvas->DrawTriangle(P.Pixels[0], NoUV, P.Pixels[1], NoUV, P.Pixels[2], NoUV, P.Color, nullptr,
                                 SE_BLEND_Opaque);
            if (bDrawEdges)
                for (int32 K = 0; K < 3; ++K)
                    Canvas->DrawLine(P.Pixels[K], P.Pixels[(K + 1) % 3], EdgeColor);
        }
        DrawnTriangles = int32(Triangles.size());
    }

    if (bDrawAxes)
    {
        // The world axes in the bottom left corner, red X, green Y, blue Z.
        const FVector2D Origin(30.0f, View.SizeY - 30.0f);
        const FVector Axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
        const FLinearColor Colors[3] = {
            {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
        for (int32 I = 0; I < 3; ++I)
        {
            const FVector Dir = View.ViewMatrix.TransformNormal(Axes[I]);
            Canvas->DrawLine(Origin, Origin + FVector2D(Dir.X * 20.0f, -Dir.Y * 20.0f), Colors[I]);
        }
    }
    TakeCanvasHitRecords(*Canvas);
}
