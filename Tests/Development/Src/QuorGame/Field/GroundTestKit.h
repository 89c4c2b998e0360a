// A ground for tests that trace the level: a world-geometry box brush of
// half extent (2000, 2000, 50) whose physical material carries the game's
// ground name, its top at height 0.
#pragma once

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/Volume.h"
#include "Platform/Engine/World.h"
#include "Platform/Engine/WorldCollision.h"

inline ABrush* SpawnGroundBrush(UWorld* World, FName GroundName, UPhysicalMaterial** OutMaterial = nullptr)
{
    ABrush* Ground = World->SpawnActor<ABrush>(FName(TEXT("Ground")));
    Ground->BrushPolys = MakeBoxBrush(FVector(2000, 2000, 50));
    auto* Brush = ConstructObject<UBrushComponent>(Ground);
    auto* Material = ConstructObject<UPhysicalMaterial>(Ground);
    auto* Property = ConstructObject<UQuorPhysicalMaterialProperty>(Material);
    Property->MaterialName = GroundName;
    Material->PhysicalMaterialProperty = Property;
    Brush->PhysMaterialOverride = Material;
    Ground->CollisionComponent = Brush;
    Ground->bWorldGeometry = true;
    Ground->SetCollision(true, true);
    Ground->Location = FVector(0, 0, -50);
    World->GetCollision().SyncActor(Ground);
    if (OutMaterial)
        *OutMaterial = Material;
    return Ground;
}
