// A field manager and a small world for the pawn tests: a level brush as the
// ground (its top at GroundZ, its physical material named "grass"), a
// player controller, and pawns with the animation tests' figure.
#pragma once

#include "../FieldTestKit.h"
#include "../GroundTestKit.h"

#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Platform/Core/PlatformTime.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorPawnFootstep.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Platform/Engine/AIController.h"
#include "Platform/Engine/CollisionComponent.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"
#include "Tests/Platform/Engine/AnimTestKit.h"

// Builds on the field fixture: the base set-up runs before the world is made, and the base
// teardown runs after the world is released. Foot refers to the control of the figure spawned
// last, so a test with several figures must keep earlier ones itself.
class FPawnWorldTest : public FFieldTest
{
protected:
    void SetUp() override
    {
        appRegisterPhysicsClasses();
        appRegisterAnimationClasses();
        // Only the StaticClass calls matter; they touch these classes before any object is made,
        // and the results are discarded.
        for (UClass* C :
             {AQuorPawnBase::StaticClass(), AQuorPawn::StaticClass(), UQuorPawnFootstep::StaticClass(),
              UQuorPhysicalMaterialProperty::StaticClass(), AQuorPawnFieldActor::StaticClass(),
              AQuorPawnFieldEnemy::StaticClass(), AQuorPawnFieldDummyBase::StaticClass(),
              AQuorFieldVolumeRndPos::StaticClass(), USeqVar_Object::StaticClass(),
              USeqAct_Latent::StaticClass(), APlayerController::StaticClass(), AAIController::StaticClass(),
              UDummySkelControlFootPlacement::StaticClass(), USoundCue::StaticClass(),
              AQuorPlayerController::StaticClass()})
            (void)C;
        FFieldTest::SetUp();
        World = ConstructObject<UWorld>();
        // Rooted so that garbage collection keeps the world until TearDown takes it off the root
        // again.
        World->AddToRoot();
        GWorld = World;
        Ground = SpawnGroundBrush(World, FName(TEXT("grass")), &Material);
        Player = World->SpawnActor<APlayerController>();
        PawnVorl_ResetLimiter();
    }
    void TearDown() override
    {
        // The time hooks, the limiter, the links and GWorld are global and would outlive the
        // fixture, so they are put back before the next test.
        appSetTimeHooks({});
        PawnVorl_ResetLimiter();
        GetFieldLinks() = {};
        GWorld = nullptr;
        World->RemoveFromRoot();
        FFieldTest::TearDown();
    }

    void SetGround(float TopZ)
    {
        // Location is the middle of a brush that reaches 50 above it, so a top at 20 needs -30.
        Ground->Location = FVector(0, 0, TopZ - 50.0f);
        // Location was written directly, so the collision data has to be brought up to date by
        // hand.
        World->GetCollision().SyncActor(Ground);
    }

    // A pawn standing with its feet at FeetZ: a cylinder of half height 44,
    // the figure mesh, resting offset -44 and one "L_FOOT_IK" control of
    // reach 10 on the left foot.
    template <class T = AQuorPawnBase> T* SpawnFigure(float FeetZ = 0.0f)
    {
        T* Pawn = World->SpawnActor<T>();
        auto* Cylinder = ConstructObject<UCylinderComponent>(Pawn);
        Cylinder->SetCylinderSize(22.0f, 44.0f);
        Pawn->CollisionComponent = Cylinder;
        // The location is the cylinder's centre, one half height above the feet: feet at 0 give
        // 44.
        Pawn->Location = FVector(0, 0, FeetZ + 44.0f);
        auto* SkelComp = ConstructObject<USkeletalMeshComponent>(Pawn);
        SkelComp->SetSkeletalMesh(MakeTestMesh(SkelComp));
        Pawn->Mesh = SkelComp;
        Pawn->AttachComponent(SkelComp);
        UAnimTree* Tree = ConstructObject<UAnimTree>(SkelComp);
        Foot = ConstructObject<USkelControlFootPlacement>(Tree);
        Foot->ControlName = FName(TEXT("L_FOOT_IK"));
        Foot->MaxUpAdjustment = 10.0f;
        Foot->MaxDownAdjustment = 10.0f;
        Tree->SkelControlLists.push_back({FName(TEXT("LeftFoot")), Foot});
        SkelComp->Animations = Tree;
        // Called by hand, and only once the tree holds the foot control and is set on the mesh.
        Pawn->PostInitAnimTreeFunction(SkelComp);
        // Cancels the half height: a pawn at 44 has its mesh origin at 0, on the ground.
        Pawn->MeshBaseZ = -44.0f;
        Pawn->MeshBaseZAlt = -10.0f;
        Pawn->SetIkEnable(true);
        Pawn->Physics = PHYS_Walking;
        Pawn->ActorFlags = 0;
        return Pawn;
    }

    static float MeshZ(const AQuorPawnBase* Pawn) { return Pawn->Mesh->Translation.Z; }

    UWorld* World = nullptr;
    ABrush* Ground = nullptr;
    UPhysicalMaterial* Material = nullptr;
    APlayerController* Player = nullptr;
    USkelControlFootPlacement* Foot = nullptr;
};
