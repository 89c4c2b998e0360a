/*
 * Keeps brushes as polygons and tests whether a world-space point lies inside their convex shape.
 * The test moves the polygons to world space and takes each face's normal from its corner order,
 * so reversed winding flips that face's result. Collision corners stay in actor space, with only
 * draw scale applied.
 */
#include "Platform/Engine/Volume.h"

IMPLEMENT_STRUCT(FBrushPoly)
IMPLEMENT_CLASS(ABrush)
IMPLEMENT_CLASS(AVolume)
IMPLEMENT_CLASS(ATriggerVolume)

void FBrushPoly::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FBrushPoly, Vertices, CPF_Edit);
}

FVector FBrushPoly::GetNormal() const
{
    if (Vertices.size() < 3)
        return FVector();
    const FVector N = (Vertices[1] - Vertices[0]) ^ (Vertices[2] - Vertices[0]);
    const float Len = N.Size();
    return Len > SMALL_NUMBER ? N * (1.0f / Len) : FVector();
}

void ABrush::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(ABrush, BrushPolys, CPF_Edit);
}

TArray<FBrushPoly> ABrush::GetWorldPolys() const
{
    const FMatrix ToWorld = LocalToWorld();
    TArray<FBrushPoly> Out = BrushPolys;
    for (FBrushPoly& Poly : Out)
        for (FVector& V : Poly.Vertices)
            V = ToWorld.TransformFVector(V);
    return Out;
}

TArray<float> ABrush::GetCollisionPoints() const
{
    const FVector Scale = DrawScale3D * DrawScale;
    TArray<float> Out;
    // Corners shared between faces are repeated: a MakeBoxBrush box yields 6 x 4 x 3 = 72 floats.
    for (const FBrushPoly& Poly : BrushPolys)
        for (const FVector& V : Poly.Vertices)
            Out.insert(Out.end(), {V.X * Scale.X, V.Y * Scale.Y, V.Z * Scale.Z});
    return Out;
}

bool AVolume::Encompasses(const FVector& Point) const
{
    const TArray<FBrushPoly> Polys = GetWorldPolys();
    bool bAnyFace = false;
    for (const FBrushPoly& Poly : Polys)
    {
        const FVector N = Poly.GetNormal();
        // A degenerate face has no plane to test, and a brush with only such faces contains
        // nothing.
        if (N.IsZero())
            continue;
        bAnyFace = true;
        // Signed distance to the face's plane: for an unscaled box of half size 10 at the origin,
        // X = 12 gives 2 on the +X face and is rejected.
        if (((Point - Poly.Vertices[0]) | N) > KINDA_SMALL_NUMBER)
            return false;
    }
    return bAnyFace;
}

TArray<FBrushPoly> MakeBoxBrush(const FVector& E)
{
    // Corners wound counter-clockwise seen from outside.
    const FVector C[8] = {{-E.X, -E.Y, -E.Z}, {E.X, -E.Y, -E.Z}, {E.X, E.Y, -E.Z}, {-E.X, E.Y, -E.Z},
                          {-E.X, -E.Y, E.Z},  {E.X, -E.Y, E.Z},  {E.X, E.Y, E.Z},  {-E.X, E.Y, E.Z}};
    // In the first face, edges 0-3 (+Y) and 0-2 (+X+Y) cross to -Z, outward for the bottom.
    const int32 Faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                               {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    TArray<FBrushPoly> Out;
    for (const auto& F : Faces)
    {
        FBrushPoly Poly;
        for (int32 I : F)
            Poly.Vertices.push_back(C[I]);
        Out.push_back(Poly);
    }
    return Out;
}
