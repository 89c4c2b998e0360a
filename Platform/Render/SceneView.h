// Views of a scene: a family of views drawn into one target with shared
// show flags and times, each view with its matrices, frustum and rectangle.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"
#include "Platform/Render/RHI.h"

#include <array>

class FSceneInterface;

// A plane X*x + Y*y + Z*z = W.
struct FPlane : FVector4
{
    constexpr FPlane() = default;
    constexpr FPlane(float InX, float InY, float InZ, float InW) : FVector4(InX, InY, InZ, InW) {}
    // Through Point with normal Normal (normalised here).
    FPlane(const FVector& Point, const FVector& Normal);
    // Signed distance of a point (positive on the normal's side).
    constexpr float PlaneDot(const FVector& P) const { return X * P.X + Y * P.Y + Z * P.Z - W; }
};

// A volume bounded by planes facing out. The permuted planes hold four
// planes at a time as X0 X1 X2 X3, Y0.., Z0.., W0.. (the last group padded
// with its last plane), for testing four planes in one pass.
class FConvexVolume
{
public:
    FConvexVolume() = default;
    explicit FConvexVolume(const TArray<FPlane>& InPlanes) : Planes(InPlanes) { Init(); }
    void Init();

    // False when the sphere lies wholly outside a plane.
    bool IntersectSphere(const FVector& Origin, float Radius) const;
    // The box of centre Origin and half-size Extent (axis aligned).
    bool IntersectBox(const FVector& Origin, const FVector& Extent) const;

    TArray<FPlane> Planes;
    TArray<FPlane> PermutedPlanes;
};

// 64-bit show flags of a view family.
using EShowFlags = uint64;
inline constexpr EShowFlags SHOW_Editor = 1ull << 0;
inline constexpr EShowFlags SHOW_Game = 1ull << 1;
inline constexpr EShowFlags SHOW_Bounds = 1ull << 5;
inline constexpr EShowFlags SHOW_StaticMeshes = 1ull << 6;
inline constexpr EShowFlags SHOW_SkeletalMeshes = 1ull << 9;
inline constexpr EShowFlags SHOW_Fog = 1ull << 11;
inline constexpr EShowFlags SHOW_Wireframe = 1ull << 15;
inline constexpr EShowFlags SHOW_Lighting = 1ull << 17;
inline constexpr EShowFlags SHOW_Materials = 1ull << 18;
inline constexpr EShowFlags SHOW_Particles = 1ull << 21;
inline constexpr EShowFlags SHOW_Translucency = 1ull << 23;
inline constexpr EShowFlags SHOW_Lines = 1ull << 24;
inline constexpr EShowFlags SHOW_PostProcess = 1ull << 26;
inline constexpr EShowFlags SHOW_SkipCanvasSceneRefresh = 1ull << 28;
inline constexpr EShowFlags SHOW_DynamicShadows = 1ull << 33;
inline constexpr EShowFlags SHOW_DefaultGame = SHOW_Game | SHOW_StaticMeshes | SHOW_SkeletalMeshes |
                                               SHOW_Fog | SHOW_Lighting | SHOW_Materials | SHOW_Particles |
                                               SHOW_Translucency | SHOW_Lines | SHOW_PostProcess;

class FSceneView;

// What one call draws: the views, the target, what is shown and the times.
class FSceneViewFamily
{
public:
    // The target drawn into; null means the back buffer.
    FSurfaceRHIRef RenderTarget;
    uint32 TargetSizeX = 0;
    uint32 TargetSizeY = 0;
    FSceneInterface* Scene = nullptr;
    EShowFlags ShowFlags = SHOW_DefaultGame;
    float CurrentWorldTime = 0.0f;
    float CurrentRealTime = 0.0f;
    float DeltaWorldTime = 0.0f;
    // False for an extra family drawn over what is there (no clear).
    bool bClearScene = true;
    // With bClearScene false: the scene colour holds the frame being made
    // (the canvas drew into it), so the family draws over it rather than
    // over a cleared one, and the whole of it reaches the target.
    bool bDrawOverSceneColor = false;
    // Views are owned by the family.
    TArray<FSceneView> Views;
};

class FSceneView
{
public:
    // A view of the family's target rectangle [X, X + SizeX) x [Y, Y + SizeY).
    FSceneView(const FSceneViewFamily* InFamily, float InX, float InY, float InSizeX, float InSizeY,
               const FMatrix& InViewMatrix, const FMatrix& InProjectionMatrix,
               const FLinearColor& InBackgroundColor = FLinearColor::Black,
               const FLinearColor& InOverlayColor = FLinearColor(0, 0, 0, 0),
               const FLinearColor& InColorScale = FLinearColor::White, float InLODDistanceFactor = 1.0f);

    const FSceneViewFamily* Family;
    FMatrix ViewMatrix;
    FMatrix ProjectionMatrix;
    FMatrix ViewProjectionMatrix;
    FMatrix InvViewProjectionMatrix;
    // The eye (W 1), or the direction towards it for a parallel projection (W 0).
    FVector4 ViewOrigin;
    FConvexVolume ViewFrustum;
    float X, Y, SizeX, SizeY;
    uint32 RenderTargetX, RenderTargetY, RenderTargetSizeX, RenderTargetSizeY;
    FLinearColor BackgroundColor;
    FLinearColor OverlayColor;
    FLinearColor ColorScale;
    float LODDistanceFactor;
    // Maps clip-space x/w, y/w to the target's texture coordinates:
    // uv = xy * (Scale.X, Scale.Y) + (Bias W, Bias Z), as X, Y, Z, W.
    FVector4 ScreenPositionScaleBias;
    // What the view is seen from (the owner rules of primitives); null: none.
    const void* ViewActor = nullptr;

    // The point through the view-projection: (x/w, y/w, z/w, w) when w > 0
    // (x, y in -1..1 with y up), the raw clip position otherwise.
    FVector4 ProjectToScreen(const FVector& WorldPoint) const;
    // The pixel (in the family's target) of a projected point; false when
    // its w is not positive.
    bool ScreenToPixel(const FVector4& ScreenPoint, FVector2D& OutPixel) const;
    bool WorldToPixel(const FVector& WorldPoint, FVector2D& OutPixel) const
    {
        return ScreenToPixel(ProjectToScreen(WorldPoint), OutPixel);
    }
    bool IsPerspectiveProjection() const { return ProjectionMatrix.M[3][3] < 1.0f; }
};

// Left-handed view of an eye at Eye looking at Target (view space x right,
// y up, z forward), and the engine's perspective and parallel projections
// (depth 0 at the near plane, 1 at infinity / the far plane).
FMatrix MakeLookAtViewMatrix(const FVector& Eye, const FVector& Target, const FVector& Up);
FMatrix MakePerspectiveProjection(float HalfFOVRadians, float Aspect, float NearPlane);
FMatrix MakeOrthoProjection(float HalfWidth, float HalfHeight, float NearZ, float FarZ);

// The frustum planes (facing out) of a view-projection matrix: left,
// right, top, bottom, near, and far when the projection has one.
FConvexVolume GetViewFrustumBounds(const FMatrix& ViewProjectionMatrix, bool bUseNearPlane,
                                   bool bUseFarPlane);
