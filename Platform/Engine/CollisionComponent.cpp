#include "Platform/Engine/CollisionComponent.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/Volume.h"
#include "Platform/Engine/WorldCollision.h"
#include "Platform/Physics/PhysicsScene.h"

IMPLEMENT_CLASS(UCylinderComponent)
IMPLEMENT_CLASS(UStaticMeshCollisionComponent)
IMPLEMENT_CLASS(UBrushComponent)

void UCylinderComponent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UCylinderComponent, CollisionRadius, CPF_Edit);
    VDK_PROPERTY(UCylinderComponent, CollisionHeight, CPF_Edit);
    VDK_PROPERTY(UCylinderComponent, PhysMaterialOverride, CPF_Edit);
}

void UCylinderComponent::SetCylinderSize(float NewRadius, float NewHeight)
{
    CollisionRadius = NewRadius;
    CollisionHeight = NewHeight;
}

void UStaticMeshCollisionComponent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UStaticMeshCollisionComponent, Vertices, CPF_Edit);
    VDK_PROPERTY(UStaticMeshCollisionComponent, Indices, CPF_Edit);
    VDK_PROPERTY(UStaticMeshCollisionComponent, TriangleMaterials, CPF_Edit);
    VDK_PROPERTY(UStaticMeshCollisionComponent, Materials, CPF_Edit);
    VDK_PROPERTY(UStaticMeshCollisionComponent, PhysMaterialOverride, CPF_Edit);
}

void UBrushComponent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UBrushComponent, PhysMaterialOverride, CPF_Edit);
}

const ABrush* UBrushComponent::GetBrush() const
{
    if (const auto* Brush = Cast<ABrush>(GetOwner()))
        return Brush;
    return Cast<ABrush>(GetOuter());
}

int32 CreateComponentCollision(UPrimitiveComponent* Component, FPhysicsScene& Scene, const FVector& Location,
                               const FRotator& Rotation, uint32 Category, void* UserData)
{
    int32 Object = INDEX_NONE;
    const FQuat Turn(Rotation);
    if (const auto* Cyl = Cast<UCylinderComponent>(Component))
        Object = Scene.AddCylinder(Cyl->CollisionRadius, Cyl->CollisionHeight, Location, Category, UserData);
    else if (const auto* Mesh = Cast<UStaticMeshCollisionComponent>(Component))
        Object = Scene.AddTriangleMesh(Mesh->Vertices, Mesh->Indices, Location, Turn, Category, UserData);
    else if (const auto* Shape = Cast<UBrushComponent>(Component))
    {
        if (const ABrush* Brush = Shape->GetBrush())
            Object = Scene.AddConvexHull(Brush->GetCollisionPoints(), Location, Turn, Category, UserData);
    }
    if (Object == INDEX_NONE && Component)
        GLog->Logf(NAME_Warning, TEXT("%s has no usable collision shape"), *Component->GetFullName());
    return Object;
}

UPhysicalMaterial* GetComponentPhysMaterial(const UPrimitiveComponent* Component, int32 Item)
{
    if (const auto* Mesh = Cast<UStaticMeshCollisionComponent>(Component))
    {
        if (Mesh->PhysMaterialOverride)
            return Mesh->PhysMaterialOverride;
        if (Item < 0 || size_t(Item) >= Mesh->TriangleMaterials.size())
            return nullptr;
        const int32 Slot = Mesh->TriangleMaterials[size_t(Item)];
        return Slot >= 0 && size_t(Slot) < Mesh->Materials.size() ? Mesh->Materials[size_t(Slot)] : nullptr;
    }
    if (const auto* Cyl = Cast<UCylinderComponent>(Component))
        return Cyl->PhysMaterialOverride;
    if (const auto* Brush = Cast<UBrushComponent>(Component))
        return Brush->PhysMaterialOverride;
    return nullptr;
}

bool GetCylinderSize(const UPrimitiveComponent* Component, float& OutRadius, float& OutHeight)
{
    const auto* Cyl = Cast<UCylinderComponent>(Component);
    if (!Cyl)
        return false;
    OutRadius = Cyl->CollisionRadius;
    OutHeight = Cyl->CollisionHeight;
    return true;
}
