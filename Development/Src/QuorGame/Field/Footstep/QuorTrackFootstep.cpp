/*
 * Turns the footstep notifies of cinematic walk animations into sounds and effects.
 * BuildFootstepTracks must run first: it pairs the skeletal-mesh actors of a track's group with
 * the footstep table of their mesh. Notify then picks the pairs of the notifying actor, finds the
 * foot's bone, gets a surface name and asks the table for a cue and an effect. Both go through the
 * one shared FQuorFootstepLinks, whose slots are tested before use, so an unset slot only drops
 * its part.
 */
#include "Development/Src/QuorGame/Field/Footstep/QuorTrackFootstep.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Platform/Core/NoDestroy.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/WorldCollision.h"

IMPLEMENT_STRUCT(FQuorFootstepPair)
IMPLEMENT_CLASS(UQuorTrackFootstep)
IMPLEMENT_CLASS(UQuorTrackInstFootstep)

FQuorFootstepLinks& GetFootstepLinks()
{
    // Built on the first call, so start-up code in other files can fill slots in any order.
    static TNoDestroy<FQuorFootstepLinks> Links;
    return Links.Get();
}

void FQuorFootstepPair::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorFootstepPair, Actor, CPF_Edit);
    VDK_PROPERTY(FQuorFootstepPair, Footstep, CPF_Edit);
}

UQuorTrackFootstep::UQuorTrackFootstep()
{
    TrackInstClass = UQuorTrackInstFootstep::StaticClass();
}

void UQuorTrackFootstep::StaticRegisterProperties(UClass*)
{
    // Transient, so the pairs are not saved with the track; BuildFootstepTracks fills them again.
    VDK_PROPERTY(UQuorTrackFootstep, Footsteps, CPF_Transient);
}

FName TraceFootstepSurface(AActor* Source, const FVector& Foot)
{
    // The raised start keeps a foot that has sunk a little into the floor above the surface it
    // should hit. With the foot at z 100 the trace runs from 116 down to -54.
    const FVector Start = Foot + FVector(0.0f, 0.0f, FOOTSTEP_TRACE_RAISE);
    return TraceGroundMaterialName(Source, Start, Start - FVector(0.0f, 0.0f, FOOTSTEP_TRACE_LENGTH),
                                   FOOTSTEP_TRACE_FLAGS);
}

int32 UQuorTrackFootstep::Notify(const FAnimNotifyEvent& Notify, UInterpTrackInst* TrInst,
                                 UAnimNodeSequence* Node)
{
    if (!Node || !Node->AnimSeq)
        return 0;
    AActor* GroupActor = TrInst ? TrInst->GetGroupActor() : nullptr;
    if (!GroupActor)
        return 0;
    const FQuorFootstepLinks& Links = GetFootstepLinks();
    USkeletalMeshComponent* MeshComp = Node->SkelComponent;
    const USkeletalMesh* Mesh = MeshComp ? MeshComp->SkeletalMesh : nullptr;
    const TArray<FQuorFootstepPair> Pairs = Footsteps; // a played sound may change the track
    for (const FQuorFootstepPair& Pair : Pairs)
    {
        if (Pair.Actor != GroupActor || !Pair.Footstep)
            continue;
        // The notify's foot number indexes the mesh's FootBoneNames; a number outside that list
        // skips the pair.
        const int32 Foot = Notify.FootDown;
        if (!Mesh || Foot < 0 || Foot >= int32(Mesh->FootBoneNames.size()))
            continue;
        const FName Bone = Mesh->FootBoneNames[size_t(Foot)];
        const int32 StepType = Node->AnimSeq->FootstepType;
        // Type 9 is still traced; type 10 and up take "sp" whatever the ground is.
        const FName Surface = StepType > FOOTSTEP_LAST_TRACED_TYPE
                                  ? FName(TEXT("sp"))
                                  : TraceFootstepSurface(GroupActor, MeshComp->GetBoneLocation(Bone));
        USoundCue* Cue = nullptr;
        UObject* Effect = nullptr;
        if (Links.GetFootstepInfo)
            Links.GetFootstepInfo(Pair.Footstep, StepType, Surface, Cue, Effect);
        // Tested after the table lookup, so muting stops both sound and effect but not the
        // GetFootstepInfo call.
        if (Links.IsFootstepMuted && Links.IsFootstepMuted())
            continue;
        if (Cue)
        {
            // The sound starts at the actor's location, while the effect below is attached by the
            // foot's bone.
            const FVector At = GroupActor->Location;
            if (UAudioComponent* Sound = CreateAudioComponent(Cue, nullptr, false, true, &At))
            {
                // No pointer to the component is kept here, so it has to remove itself when the
                // sound ends.
                Sound->AudioFlags |= AC_AutoDestroy;
                Sound->Play();
            }
        }
        if (Effect && Links.SpawnFootEffect)
            Links.SpawnFootEffect(Effect, GroupActor, Bone);
    }
    // Also 1 when no pair matched or the step was muted.
    return 1;
}

void BuildFootstepTracks(ULevel* Level)
{
    const FQuorFootstepLinks& Links = GetFootstepLinks();
    for (TObjectIterator<USeqAct_Interp> It; It; ++It)
    {
        USeqAct_Interp* Action = *It;
        if (Level && !Action->IsIn(Level))
            continue;
        UInterpData* Data = Action->FindInterpDataFromVariable();
        if (!Data)
            continue;
        for (UInterpGroup* Group : Data->InterpGroups)
        {
            if (!Group)
                continue;
            for (UInterpTrack* Track : Group->InterpTracks)
            {
                auto* Footstep = Cast<UQuorTrackFootstep>(Track);
                if (!Footstep)
                    continue;
                // Emptied first, so a second run does not double the pairs and actors that have
                // left the group drop out.
                Footstep->Footsteps.clear();
                TArray<AActor*> Actors;
                Action->GetGroupActors(Group->GroupName, Actors);
                for (AActor* Actor : Actors)
                {
                    auto* MeshActor = Cast<ASkeletalMeshActor>(Actor);
                    USkeletalMeshComponent* Comp = MeshActor ? MeshActor->SkeletalMeshComponent : nullptr;
                    if (!Comp || !Comp->SkeletalMesh)
                        continue;
                    UObject* Table = Links.FindFootstepTable
                                         ? Links.FindFootstepTable(Comp->SkeletalMesh->GetName())
                                         : nullptr;
                    if (Table)
                        Footstep->Footsteps.push_back({Actor, Table});
                }
            }
        }
    }
}
