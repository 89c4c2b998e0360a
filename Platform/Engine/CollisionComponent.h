// Components that give an actor its collision: an upright cylinder (pawns),
// a triangle mesh with a physical material per triangle (level geometry),
// and a convex brush (volumes).
#pragma once

#include "Platform/Engine/PrimitiveComponent.h"

class ABrush;
class FPhysicsScene;
class UPhysicalMaterial;

// An upright cylinder about the actor's location.
class UCylinderComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UCylinderComponent, UPrimitiveComponent, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    void SetCylinderSize(float NewRadius, float NewHeight);

    float CollisionRadius = 22.0f;
    float CollisionHeight = 22.0f; // half the height
    UPhysicalMaterial* PhysMaterialOverride = nullptr;
};

// Triangles in the actor's space: Vertices as X, Y, Z triples, three
// indices a triangle, and for each triangle an index into Materials.
class UStaticMeshCollisionComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UStaticMeshCollisionComponent, UPrimitiveComponent, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    int32 GetTriangleCount() const { return int32(Indices.size() / 3); }

    TArray<float> Vertices;
    TArray<int32> Indices;
    TArray<int32> TriangleMaterials;
    TArray<UPhysicalMaterial*> Materials;
    UPhysicalMaterial* PhysMaterialOverride = nullptr; // for every triangle when set
};

// The shape of a brush (a volume, a level brush): collision is the convex
// hull of its brush's polygons.
class UBrushComponent : public UPrimitiveComponent
{
    DECLARE_CLASS(UBrushComponent, UPrimitiveComponent, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    // The brush it shapes: the owner it is attached to, else the brush it
    // was made in; null when neither is a brush.
    const ABrush* GetBrush() const;

    UPhysicalMaterial* PhysMaterialOverride = nullptr;
};

// The scene object of a collision component at the actor's place, or
// INDEX_NONE (with a warning naming the component) when it has no usable shape.
int32 CreateComponentCollision(UPrimitiveComponent* Component, FPhysicsScene& Scene, const FVector& Location,
                               const FRotator& Rotation, uint32 Category, void* UserData);
// The physical material of a hit on the component (Item: its triangle).
UPhysicalMaterial* GetComponentPhysMaterial(const UPrimitiveComponent* Component, int32 Item);
// Radius and half height of the component's cylinder; false when it is none.
bool GetCylinderSize(const UPrimitiveComponent* Component, float& OutRadius, float& OutHeight);
