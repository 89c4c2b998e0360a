// Brushes and volumes: convex shapes given as polygons in the actor's space.
#pragma once

#include "Platform/Engine/Actor.h"

// One face of a brush: its corners, wound so that the normal faces out.
struct FBrushPoly
{
    DECLARE_STRUCT(FBrushPoly)
    static void StaticRegisterProperties(UScriptStruct*);

    TArray<FVector> Vertices;
    // The outward unit normal of the first three corners; zero when degenerate.
    FVector GetNormal() const;
};

class ABrush : public AActor
{
    DECLARE_CLASS(ABrush, AActor, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // The polygons with their corners in world space.
    TArray<FBrushPoly> GetWorldPolys() const;
    // Every corner of the polygons as X, Y, Z triples in the actor's space,
    // scaled by its draw scale: the points whose hull its brush component
    // collides with.
    TArray<float> GetCollisionPoints() const;

    TArray<FBrushPoly> BrushPolys; // in the actor's space
};

class AVolume : public ABrush
{
    DECLARE_CLASS(AVolume, ABrush, CLASS_None, Engine)

public:
    bool IsVolumeBrush() const override { return true; }
    // True when Point is inside (or on) every face of the convex brush;
    // false for a brush without faces.
    bool Encompasses(const FVector& Point) const;
};

class ATriggerVolume : public AVolume
{
    DECLARE_CLASS(ATriggerVolume, AVolume, CLASS_None, Engine)
};

// A box brush of half size Extent about the origin (six faces).
TArray<FBrushPoly> MakeBoxBrush(const FVector& Extent);
