// Level geometry for tests that trace, sweep or simulate in a world.
#pragma once

#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/World.h"
#include "Platform/Engine/WorldCollision.h"

// A box of level geometry from Min to Max in World: twelve triangles of
// Material (none when null).
inline AActor* SpawnGeometryBox(UWorld* World, const FVector& Min, const FVector& Max,
                                UPhysicalMaterial* Material = nullptr)
{
    AActor* Box = World->SpawnActor<AActor>();
    auto* Mesh = ConstructObject<UStaticMeshCollisionComponent>(Box);
    for (int32 I = 0; I < 8; ++I)
    {
        Mesh->Vertices.push_back(I & 1 ? Max.X : Min.X);
        Mesh->Vertices.push_back(I & 2 ? Max.Y : Min.Y);
        Mesh->Vertices.push_back(I & 4 ? Max.Z : Min.Z);
    }
    Mesh->Indices = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                     2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    Mesh->TriangleMaterials.assign(12, 0);
    Mesh->Materials = {Material};
    Box->CollisionComponent = Mesh;
    Box->bWorldGeometry = true;
    Box->SetCollision(true, true);
    return Box;
}
