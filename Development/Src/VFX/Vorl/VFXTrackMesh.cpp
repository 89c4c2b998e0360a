/*
 * Shows a skeletal mesh for as long as its track runs. The start picks the mesh, spawns a
 * transient actor for it and sets the animation on the two sequence nodes of the blend tree. Each
 * update scales the mesh and moves the actor to where the instance's sources lead, and the stop
 * destroys the actor. The instance carries the actor, its component, the bound height and the
 * animation name between these calls, and can hold the track open until the animation has played
 * out.
 */
#include "Development/Src/VFX/Vorl/VFXTrackMesh.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXTemplate.h"
#include "Development/Src/VFX/Vorl/VFXTrackAnimSupport.h"
#include "Development/Src/VFX/Vorl/VFXVorlActors.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"

IMPLEMENT_CLASS(UVFXTrackMesh)
IMPLEMENT_CLASS(UVFXTrackInstanceMesh)

namespace
{
// The shortest cross-fade the blend node is given.
constexpr float ShortestBlendTime = 0.0001f;

// Half the height of the mesh's bounding box (its first LOD's vertices).
float _BoundHeight(const USkeletalMesh* Mesh)
{
    // A mesh without vertices gives 0, so its actor sits exactly on the followed point.
    if (!Mesh || Mesh->LODModels.empty() || Mesh->LODModels[0].Vertices.empty())
        return 0.0f;
    const TArray<FSoftSkinVertex>& Vertices = Mesh->LODModels[0].Vertices;
    float MinZ = Vertices[0].Position.Z, MaxZ = MinZ;
    for (const FSoftSkinVertex& V : Vertices)
    {
        MinZ = Min(MinZ, V.Position.Z);
        MaxZ = Max(MaxZ, V.Position.Z);
    }
    // Vertices from -10 to 90 give 50.
    return 0.5f * (MaxZ - MinZ);
}
} // namespace

void UVFXTrackMesh::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackMesh, SkeletalMesh, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMesh, MeshNameA, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMesh, MeshNameB, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMesh, ScaleCurve, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMesh, AnimTreeTemplate, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMesh, AnimSets, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMesh, AnimSeqName, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMesh, MeshFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMesh, BlendTime, CPF_Edit);
}

void UVFXTrackInstanceMesh::StaticRegisterProperties(UClass*)
{
    // MeshActor is registered first because GetInstanceActor reads the first own property to find
    // the actor of a named track.
    VDK_PROPERTY(UVFXTrackInstanceMesh, MeshActor, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceMesh, MeshComponent, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceMesh, AnimName, CPF_Transient);
}

UVFXTrackInstance* UVFXTrackMesh::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceMesh>(this, Outer);
}

void UVFXTrackMesh::ResetInstance(UVFXTrackInstance* Instance)
{
    if (auto* Inst = Cast<UVFXTrackInstanceMesh>(Instance))
    {
        // Only forgets the pointers; destroying the actor is the work of OnInstanceStop.
        Inst->MeshActor = nullptr;
        Inst->MeshComponent = nullptr;
    }
}

void UVFXTrackMesh::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceMesh>(Instance);
    if (!Inst || !Inst->Owner || !GWorld)
        return;
    // A mesh set on the track wins. Otherwise the names are resolved for the target or caster
    // pawn, and without a pawn or a match the start ends before anything is spawned.
    USkeletalMesh* Mesh = SkeletalMesh;
    if (!Mesh)
    {
        FVorlPlayParam& Request = Inst->Owner->GetPlayParam();
        auto* Pawn = Cast<AQuorPawnBase>((MeshFlags & VORLMESH_UseTarget) ? Request.Target : Request.Caster);
        if (!Pawn)
            return;
        Mesh = Cast<USkeletalMesh>(ResolveTrackResource(MeshNameB, EVorlResourceKind::SkeletalMesh, Pawn,
                                                        Request, MeshNameA, Pawn->Location));
        if (!Mesh)
            return;
    }

    auto* Actor = Cast<AVFXVorlSkeletalMeshActor>(
        GWorld->SpawnActor(AVFXVorlSkeletalMeshActor::StaticClass(), NAME_None, FVector(), FRotator()));
    if (!Actor)
        return;
    Actor->SetFlags(RF_Transient);
    Actor->ActorFlags |= VORLMESH_ActorFlags;
    Actor->FaceInstances.clear();
    // Stored before the component is checked, so the stop can destroy the actor even when
    // attaching gave no component.
    Inst->MeshActor = Actor;
    USkeletalMeshComponent* Skel = Actor->AttachOwnComponent(Actor->SkeletalMeshComponent);
    Inst->MeshComponent = Skel;
    if (!Skel)
        return;
    Skel->SetFlags(RF_Transient);

    Skel->SetSkeletalMesh(Mesh);
    Inst->BoundHeight = _BoundHeight(Mesh);
    if (AnimTreeTemplate)
        Skel->SetAnimTreeTemplate(AnimTreeTemplate);
    for (UAnimSet* Set : AnimSets)
        if (Set && AddUnique(Skel->AnimSets, Set))
            AddUnique(Inst->Owner->AnimSets, Set);

    // Looked up after the mesh and tree are set. Without the nodes the mesh still shows and
    // follows its point, but the animation, the pose update and the component option below are
    // skipped.
    const FVorlBlendNodes Nodes = FindVorlBlendNodes(Skel);
    if (!Nodes)
        return;
    for (UAnimNodeSequence* Node : {Nodes.A, Nodes.B})
    {
        Node->SetAnim(AnimSeqName);
        Node->SetPosition(0.0f, false);
    }
    Nodes.A->bPlaying = true;
    // A takes B's looping flag as it stood before this track's own value is written to B two lines
    // below. Swapping the two would give both nodes the new value.
    Nodes.A->bLooping = Nodes.B->bLooping;
    Nodes.B->bPlaying = true;
    Nodes.B->bLooping = (MeshFlags & VORLMESH_Loop) != 0;
    Nodes.B->SetPosition(0.0f, false);
    Nodes.Blend->SetBlendAlpha(1.0f, 0.0f);
    // The sub-blend is first put at 0 at once, then sent to 1 over BlendTime; without the first
    // call the fade would start from whatever alpha the node had. A BlendTime of exactly 0 becomes
    // 0.0001.
    Nodes.Blend->SetSubBlendAlpha(0.0f, 0.0f);
    Nodes.Blend->SetSubBlendAlpha(1.0f, BlendTime != 0.0f ? BlendTime : ShortestBlendTime);
    Inst->AnimName = AnimSeqName;
    // Done after the nodes are set up, so the first pose already comes from this animation.
    Skel->UpdateSkeletonPose();
    Skel->UpdateTransforms();
    // Set or cleared explicitly, so the result does not depend on the component's default.
    if (MeshFlags & VORLMESH_SkelOption)
        Skel->ComponentFlags |= VORLMESH_ComponentOption;
    else
        Skel->ComponentFlags &= ~VORLMESH_ComponentOption;
}

void UVFXTrackMesh::UpdateInstance(UVFXTrackInstance* Instance, float /*DeltaSeconds*/)
{
    auto* Inst = Cast<UVFXTrackInstanceMesh>(Instance);
    USkeletalMeshComponent* Skel = Inst ? Inst->MeshComponent : nullptr;
    if (!Skel)
        return;
    // The scale must be set before the actor is placed, because the offset below uses it. The
    // curve starts at the track's start: at local time 2.5 with StartTime 2 it is read at 0.5.
    Skel->Scale = ScaleCurve.Evaluate(Inst->LocalTime - StartTime);
    // Refreshes the instance's location and rotation, which the actor takes next. With a point at
    // Z 300, a bound height of 50 and scale 2, the actor goes to Z 200.
    Inst->FollowSources();
    if (AVFXVorlSkeletalMeshActor* Actor = Inst->MeshActor)
    {
        // The mesh's origin sits its bound height (as scaled) below the point.
        Actor->SetLocation(
            FVector(Inst->Location.X, Inst->Location.Y, Inst->Location.Z - Inst->BoundHeight * Skel->Scale));
        Actor->SetRotation(Inst->Rotation);
    }
}

void UVFXTrackMesh::OnInstanceStop(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceMesh>(Instance);
    AVFXVorlSkeletalMeshActor* Actor = Inst ? Inst->MeshActor : nullptr;
    if (!Actor)
        return;
    Actor->FaceInstances.clear();
    if (UWorld* World = Actor->GetWorld())
        World->DestroyActor(Actor);
    // Both are cleared, so a later update or a second stop finds nothing to act on.
    Inst->MeshActor = nullptr;
    Inst->MeshComponent = nullptr;
}

// ---------------------------------------------------------------------------

bool UVFXTrackInstanceMesh::IsFinished() const
{
    // The hold flag can only lengthen the track, never end it before the base class would.
    if (!Super::IsFinished())
        return false;
    const auto* MeshTrack = Cast<UVFXTrackMesh>(Track);
    if (!MeshTrack || !(MeshTrack->MeshFlags & VORLMESH_HoldToAnimEnd) || !Owner)
        return true;
    const UAnimSequence* Sequence = Owner->FindAnimSequence(AnimName);
    // A sequence of 3 seconds keeps the track open at local time 2.4 and lets it finish at 3.0. A
    // name that finds no sequence counts as finished, so it cannot hold up the timeline.
    return !(Sequence && Sequence->SequenceLength > LocalTime);
}

AActor* UVFXTrackInstanceMesh::GetVorlMeshActor() const
{
    return MeshActor;
}
