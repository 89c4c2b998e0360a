// Classes the timeline system registers for its neighbours: the Matinee
// animation-control instance that gives a mesh back its automatic detail,
// the menu model actor placed by a matrix, the equipment mesh component
// and the manager's collision actor.
#pragma once

#include "Platform/Engine/Interp.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

class UVFXInterpTrackInstAnimControl : public UInterpTrackInstAnimControl
{
    DECLARE_CLASS(UVFXInterpTrackInstAnimControl, UInterpTrackInstAnimControl, CLASS_Transient, QuorGame)
public:
    // Back to automatic detail on a skeletal-mesh group actor, unless the
    // battle forces low detail. The engine's own step does not run.
    void TermTrackInst(UInterpTrack* Track) override;
};

class AQuorMenuSkeletalMeshActor : public ASkeletalMeshActor
{
    DECLARE_CLASS(AQuorMenuSkeletalMeshActor, ASkeletalMeshActor, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    // Placed by its matrix alone, whatever its location and rotation say.
    FMatrix LocalToWorld() const override;
    FMatrix WorldToLocal() const override { return LocalToWorld().Inverse(); }
    void SetMenuTransform(const FMatrix& Transform);

    float MenuTransform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // rows
};

class UVFXVorlComponent;

// A menu character's weapon: its slot number and its equipment timeline.
class UVFXVorlSkeletalMeshComponent : public USkeletalMeshComponent
{
    DECLARE_CLASS(UVFXVorlSkeletalMeshComponent, USkeletalMeshComponent, CLASS_None, QuorGame)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    int32 SlotNumber = -1;
    UVFXVorlComponent* EquipVorl = nullptr;
};

class AVFXVorlCollisionActor : public AActor
{
    DECLARE_CLASS(AVFXVorlCollisionActor, AActor, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    int32 CollisionValue = 0;
};
