// The mesh track: an extra skeletal mesh (a summoned weapon, a prop, a copy
// of a character) shown for the length of the track in a timeline mesh
// actor, playing one animation through the tree's timeline blend node,
// following the track's points and scaled by a curve. The mesh actor tracks
// reach the actor through the instance.
#pragma once

#include "Development/Src/VFX/Vorl/VFXTrackMeshActor.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Platform/Engine/Distribution.h"

class AVFXVorlSkeletalMeshActor;
class UAnimSet;
class UAnimTree;
class USkeletalMesh;
class USkeletalMeshComponent;

// UVFXTrackMesh::MeshFlags bits.
inline constexpr uint32 VORLMESH_Loop = 0x01;
inline constexpr uint32 VORLMESH_HoldToAnimEnd = 0x02; // not finished while the animation is longer
inline constexpr uint32 VORLMESH_UseTarget = 0x04;  // the mesh name is built from the target, else the caster
inline constexpr uint32 VORLMESH_SkelOption = 0x08; // copied into bit 0 of the component's flag word

// The first actor flag word bits a spawned mesh actor gets.
inline constexpr uint32 VORLMESH_ActorFlags = 0x1000 | 0x2000;
// The mesh component's flag bit SkelOption sets.
inline constexpr uint32 VORLMESH_ComponentOption = 0x1;

class UVFXTrackMesh : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackMesh, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void InitTrackTypeId() override { TypeId = VORLTYPE_Mesh; }
    void ResetInstance(UVFXTrackInstance* Instance) override;
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    USkeletalMesh* SkeletalMesh = nullptr; // none: built from the unit
    FString MeshNameA;                     // the resource template
    FString MeshNameB;                     // the name it resolved to
    FRawDistributionFloat ScaleCurve;      // over the track's own time
    UAnimTree* AnimTreeTemplate = nullptr;
    TArray<UAnimSet*> AnimSets;
    FName AnimSeqName;
    uint32 MeshFlags = 0;
    float BlendTime = 0.0f; // s; 0 cross-fades over the shortest time
};

class UVFXTrackInstanceMesh : public UVFXTrackInstance, public FVorlMeshActorSource
{
    DECLARE_CLASS(UVFXTrackInstanceMesh, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    // With HoldToAnimEnd, not while the animation is longer than the instance's time.
    bool IsFinished() const override;
    AActor* GetVorlMeshActor() const override;

    AVFXVorlSkeletalMeshActor* MeshActor = nullptr;
    USkeletalMeshComponent* MeshComponent = nullptr;
    FName AnimName;
    float BoundHeight = 0.0f; // half the mesh's bounding box height, taken at the start
};
