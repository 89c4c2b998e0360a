/*
 * Builds a view's matrices, frustum and texture mapping, then uses them to cull shapes and to
 * place points on the target. Matrices act on row vectors, so the view matrix comes before the
 * projection and each clip component is a dot product with one column. The view's constructor
 * takes the frustum planes from the columns of the combined matrix, and Init regroups them for the
 * sphere and box tests. Those tests read only the permuted copy, so a change to Planes needs
 * another Init.
 */
#include "Platform/Render/SceneView.h"

#include <algorithm>

FPlane::FPlane(const FVector& Point, const FVector& Normal)
{
    const FVector N = Normal.SafeNormal();
    X = N.X;
    Y = N.Y;
    Z = N.Z;
    W = Point | N;
}

void FConvexVolume::Init()
{
    // Five planes give two groups: planes 0 to 3, then plane 4 four times, which cannot change a
    // result.
    PermutedPlanes.clear();
    for (size_t Base = 0; Base < Planes.size(); Base += 4)
    {
        std::array<const FPlane*, 4> Group;
        for (size_t I = 0; I < 4; ++I)
            Group[I] = &Planes[std::min(Base + I, Planes.size() - 1)];
        for (int32 Axis = 0; Axis < 4; ++Axis)
            PermutedPlanes.push_back(
                FPlane((*Group[0])[Axis], (*Group[1])[Axis], (*Group[2])[Axis], (*Group[3])[Axis]));
    }
}

namespace
{
// False when a plane has the shape wholly outside: its centre further out
// than the shape reaches along that plane's normal.
template <class TReach>
bool IntersectPermuted(const TArray<FPlane>& Permuted, const FVector& Origin, TReach Reach)
{
    for (size_t G = 0; G + 3 < Permuted.size(); G += 4)
    {
        const FPlane& PX = Permuted[G];
        const FPlane& PY = Permuted[G + 1];
        const FPlane& PZ = Permuted[G + 2];
        const FPlane& PW = Permuted[G + 3];
        for (int32 I = 0; I < 4; ++I)
        {
            // W is the plane's offset along its normal: with normal (1, 0, 0) and W 10, an origin
            // at x 12 is 2 outside, so a sphere of radius 1 is rejected and one of radius 3 kept.
            const float Distance = Origin.X * PX[I] + Origin.Y * PY[I] + Origin.Z * PZ[I] - PW[I];
            if (Distance > Reach(PX[I], PY[I], PZ[I]))
                return false;
        }
    }
    // Near a corner a shape can be outside the volume yet not wholly outside any one plane, and it
    // then passes; with no planes everything passes.
    return true;
}
} // namespace

bool FConvexVolume::IntersectSphere(const FVector& Origin, float Radius) const
{
    return IntersectPermuted(PermutedPlanes, Origin, [Radius](float, float, float) { return Radius; });
}

bool FConvexVolume::IntersectBox(const FVector& Origin, const FVector& Extent) const
{
    return IntersectPermuted(PermutedPlanes, Origin,
                             [&Extent](float NX, float NY, float NZ)
                             { return Abs(Extent.X * NX) + Abs(Extent.Y * NY) + Abs(Extent.Z * NZ); });
}

namespace
{
// Column C of a row-vector matrix: clip component C = (p, 1) . column.
FVector4 Column(const FMatrix& M, int32 C)
{
    return {M.M[0][C], M.M[1][C], M.M[2][C], M.M[3][C]};
}

// The outward plane of the half-space (A.xyz . p + A.w >= 0); false when degenerate.
bool OutwardPlane(const FVector4& A, FPlane& Out)
{
    // MakePerspectiveProjection has no far plane: its C3 - C2 has a zero normal, which cannot be
    // normalised, so that half-space is dropped here.
    const float Length = FVector(A.X, A.Y, A.Z).Size();
    if (Length < SMALL_NUMBER)
        return false;
    Out = FPlane(-A.X / Length, -A.Y / Length, -A.Z / Length, A.W / Length);
    return true;
}
} // namespace

FConvexVolume GetViewFrustumBounds(const FMatrix& VP, bool bUseNearPlane, bool bUseFarPlane)
{
    const FVector4 C0 = Column(VP, 0), C1 = Column(VP, 1), C2 = Column(VP, 2), C3 = Column(VP, 3);
    // Inside means -w <= x <= w, -w <= y <= w and 0 <= z <= w; each bound becomes a column sum
    // that must not be negative, such as w + x for the left.
    TArray<FVector4> HalfSpaces = {C3 + C0, C3 - C0, C3 - C1, C3 + C1};
    if (bUseNearPlane)
        HalfSpaces.push_back(C2);
    if (bUseFarPlane)
        HalfSpaces.push_back(C3 - C2);
    FConvexVolume Volume;
    for (const FVector4& H : HalfSpaces)
    {
        FPlane P;
        if (OutwardPlane(H, P))
            Volume.Planes.push_back(P);
    }
    Volume.Init();
    return Volume;
}

FMatrix MakeLookAtViewMatrix(const FVector& Eye, const FVector& Target, const FVector& Up)
{
    const FVector ZAxis = (Target - Eye).SafeNormal();
    // Up must not run along the line of sight, or this cross product is zero and has no direction.
    const FVector XAxis = (Up ^ ZAxis).SafeNormal();
    const FVector YAxis = ZAxis ^ XAxis;
    FMatrix M;
    for (int32 I = 0; I < 3; ++I)
    {
        M.M[I][0] = XAxis[I];
        M.M[I][1] = YAxis[I];
        M.M[I][2] = ZAxis[I];
        M.M[I][3] = 0.0f;
    }
    M.M[3][0] = -(Eye | XAxis);
    M.M[3][1] = -(Eye | YAxis);
    M.M[3][2] = -(Eye | ZAxis);
    M.M[3][3] = 1.0f;
    return M;
}

FMatrix MakePerspectiveProjection(float HalfFOVRadians, float Aspect, float NearPlane)
{
    // The half angle is the horizontal one: at 45 degrees InvTan is 1, and Aspect 2 scales y by 2.
    // Depth comes out as (z - NearPlane) / z, so 0.5 at twice the near distance.
    const float InvTan = 1.0f / std::tan(HalfFOVRadians);
    FMatrix M;
    M.M[0][0] = InvTan;
    M.M[1][1] = InvTan * Aspect;
    M.M[2][2] = 1.0f;
    M.M[2][3] = 1.0f;
    M.M[3][2] = -NearPlane;
    M.M[3][3] = 0.0f;
    return M;
}

FMatrix MakeOrthoProjection(float HalfWidth, float HalfHeight, float NearZ, float FarZ)
{
    FMatrix M;
    M.M[0][0] = 1.0f / HalfWidth;
    M.M[1][1] = 1.0f / HalfHeight;
    M.M[2][2] = 1.0f / (FarZ - NearZ);
    M.M[3][2] = -NearZ / (FarZ - NearZ);
    return M;
}

FSceneView::FSceneView(const FSceneViewFamily* InFamily, float InX, float InY, float InSizeX, float InSizeY,
                       const FMatrix& InViewMatrix, const FMatrix& InProjectionMatrix,
                       const FLinearColor& InBackgroundColor, const FLinearColor& InOverlayColor,
                       const FLinearColor& InColorScale, float InLODDistanceFactor)
    : Family(InFamily), ViewMatrix(InViewMatrix), ProjectionMatrix(InProjectionMatrix),
      ViewProjectionMatrix(InViewMatrix * InProjectionMatrix),
      InvViewProjectionMatrix(ViewProjectionMatrix.InverseSafe()), X(InX), Y(InY), SizeX(InSizeX),
      SizeY(InSizeY), BackgroundColor(InBackgroundColor), OverlayColor(InOverlayColor),
      ColorScale(InColorScale), LODDistanceFactor(InLODDistanceFactor)
{
    const FMatrix InvView = ViewMatrix.InverseSafe();
    if (IsPerspectiveProjection())
        ViewOrigin = FVector4(InvView.GetOrigin(), 1.0f);
    else
        ViewOrigin = FVector4(-InvView.TransformNormal(FVector(0, 0, 1)).SafeNormal(), 0.0f);
    ViewFrustum = GetViewFrustumBounds(ViewProjectionMatrix, true, !IsPerspectiveProjection());

    // Clamped first, because converting a negative float to an unsigned integer is undefined.
    RenderTargetX = uint32(std::max(0.0f, X));
    RenderTargetY = uint32(std::max(0.0f, Y));
    RenderTargetSizeX = uint32(std::max(0.0f, SizeX));
    RenderTargetSizeY = uint32(std::max(0.0f, SizeY));
    // The fallback of at least 1 keeps the divisions below from dividing by zero. A view 500 wide
    // at X 0 in a target 1000 wide gets scale 0.25 and bias 0.25, so clip x from -1 to 1 covers u
    // from 0 to 0.5.
    const float TargetX = Family && Family->TargetSizeX ? float(Family->TargetSizeX) : std::max(1.0f, SizeX);
    const float TargetY = Family && Family->TargetSizeY ? float(Family->TargetSizeY) : std::max(1.0f, SizeY);
    // Texture rows of a GL target run bottom up, so v grows with clip y.
    ScreenPositionScaleBias = FVector4(SizeX / TargetX / 2.0f, SizeY / TargetY / 2.0f,
                                       1.0f - (Y + SizeY / 2.0f) / TargetY, (X + SizeX / 2.0f) / TargetX);
}

FVector4 FSceneView::ProjectToScreen(const FVector& WorldPoint) const
{
    const FVector4 Clip = ViewProjectionMatrix.TransformFVector(WorldPoint);
    // Dividing by a negative w would mirror a point behind the eye into view; the unchanged w lets
    // ScreenToPixel refuse it.
    if (Clip.W <= 0.0f)
        return Clip;
    const float InvW = 1.0f / Clip.W;
    return {Clip.X * InvW, Clip.Y * InvW, Clip.Z * InvW, Clip.W};
}

bool FSceneView::ScreenToPixel(const FVector4& ScreenPoint, FVector2D& OutPixel) const
{
    if (ScreenPoint.W <= 0.0f)
        return false;
    // Pixel y runs down, so it is flipped: in an 800 x 600 view at (0, 0), the point (0.5, 0.5)
    // lands on (600, 150).
    OutPixel =
        FVector2D(X + (0.5f + ScreenPoint.X * 0.5f) * SizeX, Y + (0.5f - ScreenPoint.Y * 0.5f) * SizeY);
    return true;
}
