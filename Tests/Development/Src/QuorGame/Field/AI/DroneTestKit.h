// A small field world for the drone: a ground of grass (x < 0, with the
// game's surface name "grass") and stone (x >= 0, a plain material), walls
// made on request, a field manager, a player controller with its pawn, and
// a drone possessing a pawn of its own. The drone's links start empty.
#pragma once

#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDrone.h"
#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDroneLinks.h"
#include "Development/Src/QuorGame/Field/Footstep/QuorTrackFootstep.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/World.h"
#include "Platform/Engine/WorldCollision.h"
#include "Tests/Support/WorldGeometryTestKit.h"

#include <gtest/gtest.h>

class FDroneWorldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        appRegisterEngineClasses();
        appRegisterPhysicsClasses();
        AQuorFieldAI_Drone::StaticClass();
        AQuorPawnBase::StaticClass();
        UQuorPhysicalMaterialProperty::StaticClass();
        UQuorField::StaticClass();
        UObject::StaticInitClasses();
        GetDroneLinks() = {};
        GetFootstepLinks() = {};
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        GWorld = World;
        MakeGround();
        Field = ConstructObject<UQuorField>();
        Field->AddToRoot();
        GQuorField = Field;
        PlayerController = World->SpawnActor<APlayerController>();
        Player = SpawnPawn<APawn>(FVector(-600, 0, 45));
        PlayerController->Possess(Player);
        DronePawn = SpawnPawn<AQuorPawnBase>(FVector(-300, -300, 45));
        Drone = World->SpawnActor<AQuorFieldAI_Drone>();
        Drone->Possess(DronePawn);
    }
    void TearDown() override
    {
        GetDroneLinks() = {};
        GetFootstepLinks() = {};
        GQuorField = nullptr;
        GWorld = nullptr;
        Field->RemoveFromRoot();
        World->RemoveFromRoot();
        UObject::CollectGarbage();
    }

    // A walking pawn of Class with a cylinder 22 wide and 44 half high.
    template <class T> T* SpawnPawn(const FVector& Location)
    {
        T* Pawn = World->SpawnActor<T>();
        auto* Cylinder = ConstructObject<UCylinderComponent>(Pawn);
        Cylinder->SetCylinderSize(22.0f, 44.0f);
        Pawn->CollisionComponent = Cylinder;
        Pawn->Location = Location;
        Pawn->SetCollision(true, true);
        Pawn->bCollideWorld = true;
        Pawn->SetPhysics(PHYS_Walking);
        return Pawn;
    }
    // A box of level geometry from Min to Max.
    AActor* MakeBox(const FVector& Min, const FVector& Max, UPhysicalMaterial* Material = nullptr)
    {
        return SpawnGeometryBox(World, Min, Max, Material ? Material : Stone);
    }
    // Ticks the world Seconds long, the script running TickCPP first each frame.
    void Run(float Seconds, float Frame = 1.0f / 60.0f)
    {
        for (float T = 0; T < Seconds; T += Frame)
        {
            Drone->TickCPP(Frame);
            World->Tick(Frame);
        }
    }
    // Ticks until the drone's latent action ends (at most Seconds); the time taken.
    float RunLatent(float Seconds, float Frame = 1.0f / 60.0f)
    {
        float T = 0.0f;
        for (; T < Seconds && Drone->GetLatentAction() != 0; T += Frame)
        {
            Drone->TickCPP(Frame);
            World->Tick(Frame);
        }
        return T;
    }

    UWorld* World = nullptr;
    UQuorField* Field = nullptr;
    APlayerController* PlayerController = nullptr;
    APawn* Player = nullptr;
    AQuorPawnBase* DronePawn = nullptr;
    AQuorFieldAI_Drone* Drone = nullptr;
    UPhysicalMaterial* Grass = nullptr;
    UPhysicalMaterial* Stone = nullptr;

private:
    void MakeGround()
    {
        AActor* Ground = World->SpawnActor<AActor>();
        Grass = ConstructObject<UPhysicalMaterial>(Ground, FName(TEXT("PM_Grass")));
        auto* Property = ConstructObject<UQuorPhysicalMaterialProperty>(Grass);
        Property->MaterialName = FName(TEXT("grass"));
        Grass->PhysicalMaterialProperty = Property;
        Stone = ConstructObject<UPhysicalMaterial>(Ground, FName(TEXT("PM_Stone")));
        auto* Mesh = ConstructObject<UStaticMeshCollisionComponent>(Ground);
        Mesh->Vertices = {-2000, -2000, 0, 0,    -2000, 0, 0,    2000, 0,
                          -2000, 2000,  0, 2000, -2000, 0, 2000, 2000, 0};
        Mesh->Indices = {0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2};
        Mesh->TriangleMaterials = {0, 0, 1, 1};
        Mesh->Materials = {Grass, Stone};
        Ground->CollisionComponent = Mesh;
        Ground->bWorldGeometry = true;
        Ground->SetCollision(true, true);
    }
};
