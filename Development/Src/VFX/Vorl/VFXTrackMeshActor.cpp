/*
 * Three kinds of track act on a skeletal mesh actor that a mesh track of the same play owns: one
 * plays an animation, one sets the opacity, one plays a random face. Each looks the actor up by
 * track name when it starts and keeps the pointer in its instance for the updates and the stop, so
 * the actor has to exist by then. Counters on the actor settle who drives it. A newer animation
 * displaces an older one for good, while a displaced face is only suspended and plays again once
 * the newer ones are gone.
 */
#include "Development/Src/VFX/Vorl/VFXTrackMeshActor.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXFaceNodes.h"
#include "Development/Src/VFX/Vorl/VFXTrackScreenColor.h"
#include "Development/Src/VFX/Vorl/VFXVorlActors.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <algorithm>

IMPLEMENT_CLASS(UVFXTrackMeshAnim)
IMPLEMENT_CLASS(UVFXTrackInstanceMeshAnim)
IMPLEMENT_CLASS(UVFXTrackMeshAlpha)
IMPLEMENT_CLASS(UVFXTrackInstanceMeshAlpha)
IMPLEMENT_CLASS(UVFXTrackMeshFaceFXrand)
IMPLEMENT_CLASS(UVFXTrackInstanceMeshFaceFX)

namespace
{
// The arguments of the animation-control events of the actor.
struct FAnimControlBlendParams
{
    float Alpha = 0.0f;
    float Time = 0.0f;
};
// ProcessEvent gets the address of this struct as the event's parameter block, so the order and
// types of the fields have to match the event's parameters.
struct FAnimControlPositionParams
{
    FName Slot;
    int32 Channel = 0;
    FName AnimName;
    float Position = 0.0f;
    bool bFireNotifies = false;
    bool bLooping = false;
};

void _SendBlend(AActor* Actor, const TCHAR* Event, float Alpha, float Time)
{
    FAnimControlBlendParams Params{Alpha, Time};
    Actor->ProcessEvent(FName(Event), &Params);
}

// Looping is sent as off because the animation track wraps Position itself before it calls this.
void _SendPosition(AActor* Actor, FName AnimName, float Position)
{
    FAnimControlPositionParams Params{FName(TEXT("Main")), 0, AnimName, Position, false, false};
    Actor->ProcessEvent(FName(TEXT("SetAnimPosition")), &Params);
}

// Whether two components use different tree templates; then Skel takes From's.
void _TakeTreeTemplate(USkeletalMeshComponent* Skel, const USkeletalMeshComponent* From)
{
    // An equal template is not set again, and a source without a template leaves Skel's as it is.
    if (Skel && From && From->AnimTreeTemplate && From->AnimTreeTemplate != Skel->AnimTreeTemplate)
        Skel->SetAnimTreeTemplate(From->AnimTreeTemplate);
}
} // namespace

// FVorlMeshActorSource is a plain C++ interface beside the instance class, so it takes a
// dynamic_cast to reach it from a track instance. The cast of null is null, which lets a null
// component, an unknown name and a track of another kind all end in the same null result.
AActor* FindVorlMeshActor(const UVFXVorlComponent* Component, FName MeshTrack)
{
    const UVFXTrackInstance* Instance = Component ? Component->FindPointInstance(MeshTrack) : nullptr;
    const auto* Source = dynamic_cast<const FVorlMeshActorSource*>(Instance);
    return Source ? Source->GetVorlMeshActor() : nullptr;
}

// ---- Mesh animation ----

void UVFXTrackMeshAnim::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackMeshAnim, MeshTrack, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMeshAnim, AnimName, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMeshAnim, AnimFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMeshAnim, MotionNumber, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMeshAnim, StartPosition, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMeshAnim, CrossFadeTime, CPF_Edit);
}

void UVFXTrackInstanceMeshAnim::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstanceMeshAnim, Pawn, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceMeshAnim, AnimName, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceMeshAnim, AnimTime, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceMeshAnim, PlaySerial, CPF_Transient);
}

UVFXTrackInstance* UVFXTrackMeshAnim::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceMeshAnim>(this, Outer);
}

FString& UVFXTrackMeshAnim::GetEdHelperClassName(FString& Out) const
{
    Out = TEXT("VFXEditor.VFXTrackHelperAnim");
    return Out;
}

float UVFXTrackMeshAnim::GetDuration(UVFXVorlComponent* Component) const
{
    if (!Component)
        return 0.0f;
    // A live instance is asked first because a track without an AnimName composes the real name at
    // its start and stores it there. Without a sequence the duration is 0.
    const auto* Live = Cast<UVFXTrackInstanceMeshAnim>(Component->FindPointInstance(m_strName));
    const UAnimSequence* Sequence = Component->FindAnimSequence(Live ? Live->AnimName : AnimName);
    return Sequence ? Sequence->SequenceLength : 0.0f;
}

// Resolves the actor, then the animation, then starts the cross-fade and claims the actor. The
// claim comes last, so a start that gives up on the way leaves the animation already on the actor,
// and its owner, in place.
void UVFXTrackMeshAnim::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceMeshAnim>(Instance);
    UVFXVorlComponent* Component = Inst ? Inst->Owner : nullptr;
    if (!Component)
        return;
    Inst->Pawn = FindVorlMeshActor(Component, MeshTrack);
    auto* Actor = Cast<AVFXVorlSkeletalMeshActor>(Inst->Pawn);
    if (!Actor)
        return;
    USkeletalMeshComponent* Skel = GetSkeletalComponent(Actor);

    Inst->AnimName = AnimName;
    UAnimSet* Set = nullptr;
    UAnimSequence* Sequence = nullptr;
    bool bFound = false;
    if (Inst->AnimName.IsNone())
    {
        const FVorlPlayParam& Request = Component->GetPlayParam();
        // With no name set, the name is composed from the unit and searched on the unit's own
        // component, not on the spawned mesh. The set it was found in is then added to the play
        // and to the mesh.
        auto* Unit = Cast<AQuorPawnBase>((AnimFlags & MESHANIM_FromTarget) ? Request.Target : Request.Caster);
        if (!ComposeMotionAnimName(Inst->AnimName, Unit, MotionNumber))
            return;
        const USkeletalMeshComponent* UnitSkel = GetSkeletalComponent(Unit);
        bFound = FindAnimInSkeletalComponent(UnitSkel, Inst->AnimName, Set, Sequence);
        if (bFound)
        {
            _TakeTreeTemplate(Skel, UnitSkel);
            AddUnique(Component->AnimSets, Set);
            if (Skel)
                AddUnique(Skel->AnimSets, Set);
        }
    }
    else
    {
        bFound = FindAnimInSkeletalComponent(Skel, Inst->AnimName, Set, Sequence);
        if (bFound)
            AddUnique(Component->AnimSets, Set);
    }

    // An instance that starts again would otherwise keep the entries of its last run and fire them
    // twice.
    Inst->SyncEntries.clear();
    if (bFound)
    {
        CollectSyncEntries(Component, m_strName, Inst->SyncEntries);
        CollectSyncEntries(Component->Parent, m_strName, Inst->SyncEntries);
    }
    if (!Skel || !bFound)
        return;

    const bool bLoop = (AnimFlags & MESHANIM_Loop) != 0;
    if (FVFXVorlManager::IsInGame())
    {
        const FVorlBlendNodes Nodes = FindVorlBlendNodes(Skel);
        if (!Nodes)
            return;
        UAnimNodeSequence* A = Nodes.A;
        UAnimNodeSequence* B = Nodes.B;
        // No recorded name means no animation track holds the actor. Both nodes then get the new
        // animation, so the fade does not start from an unrelated one.
        const bool bFresh = Actor->VorlAnimName.IsNone();
        if (bFresh)
        {
            for (UAnimNodeSequence* Node : {A, B})
            {
                Node->SetAnim(Inst->AnimName);
                Node->SetPosition(StartPosition, false);
            }
        }
        else
        {
            // B holds what was playing until now. A takes that animation over so that B is free
            // for the new one.
            A->SetAnim(Actor->VorlAnimName);
            B->SetAnim(Inst->AnimName);
        }
        A->bPlaying = true;
        // A copies B's looping and time before B is given its own below; the other order would
        // lose them. If B was 1.2 s into the old animation, A carries on from 1.2 s while B begins
        // at StartPosition.
        A->bLooping = B->bLooping;
        A->SetPosition(B->CurrentTime, false);
        B->bPlaying = true;
        B->bLooping = bLoop;
        B->SetPosition(StartPosition, false);
        Nodes.Blend->SetBlendAlpha(1.0f, VorlBlendTime(0.0f));
        // The sub-blend first goes to 0 with no fade time, which shows A, and then to 1 over
        // CrossFadeTime, which brings in B. Without the first call, a blend left at 1 by the
        // previous start would have nothing to fade.
        Nodes.Blend->SetSubBlendAlpha(0.0f, 0.0f);
        Nodes.Blend->SetSubBlendAlpha(1.0f, VorlBlendTime(CrossFadeTime));
        B->Rate = 1.0f;
        // When A carries the previous animation it keeps the rate it has.
        if (bFresh)
            A->Rate = 1.0f;
        Skel->InitAnimTree();
    }
    else
    {
        _SendBlend(Actor, TEXT("AnimControlSetBlendGame"), 0.0f, 0.0f);
        _SendBlend(Actor, TEXT("AnimControlSetBlendMain"), 1.0f, CrossFadeTime);
        _SendPosition(Actor, Inst->AnimName, 0.0f);
    }

    // Recorded only now, since the node setup above still needs the previous name for A.
    Actor->VorlAnimName = Inst->AnimName;
    // Taking the next serial displaces the earlier instance: if the actor goes from 4 to 5, the
    // instance holding 4 sees the mismatch at its next update and gives up.
    Inst->PlaySerial = ++Actor->AnimSerial;
    Skel->UpdateSkeletonPose();
    Inst->AnimTime = StartPosition;
}

void UVFXTrackMeshAnim::UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds)
{
    auto* Inst = Cast<UVFXTrackInstanceMeshAnim>(Instance);
    auto* Actor = Inst ? Cast<AVFXVorlSkeletalMeshActor>(Inst->Pawn) : nullptr;
    if (!Actor)
        return;
    if (Inst->PlaySerial != Actor->AnimSerial)
    {
        // The huge time exceeds any sequence length, so an instance with HoldToAnimEnd that lost
        // the actor can finish instead of waiting for an animation it no longer advances.
        Inst->AnimTime = VORL_AnimTimeGivenUp;
        return;
    }
    USkeletalMeshComponent* Skel = GetSkeletalComponent(Actor);
    const UAnimSequence* Sequence =
        Skel && Inst->Owner ? Inst->Owner->FindAnimSequence(Inst->AnimName) : nullptr;
    if (!Sequence)
        return;
    // Entries are fired with the time from before this frame's step, so this has to stay ahead of
    // the advance below.
    FireSyncEntries(Inst->SyncEntries, std::max(Inst->AnimTime, 0.0f), Sequence, Inst->Owner, m_strName);
    // AnimTime itself is not wrapped; only Position is. With a length of 2 s and a time of 5 s the
    // pose is taken at 1 s, while AnimTime stays 5 and IsFinished can tell that the sequence has
    // played through.
    Inst->AnimTime = std::max(0.0f, Inst->AnimTime + Skel->GlobalAnimRateScale * DeltaSeconds);
    float Position = Inst->AnimTime;
    if ((AnimFlags & MESHANIM_Loop) && Sequence->SequenceLength > 0.0f)
        Position = appFmod(Position, Sequence->SequenceLength);
    if (FVFXVorlManager::IsInGame())
    {
        if (const FVorlBlendNodes Nodes = FindVorlBlendNodes(Skel))
            Nodes.B->SetPosition(Position, false);
    }
    else
        _SendPosition(Actor, Inst->AnimName, Position);
}

void UVFXTrackMeshAnim::OnInstanceStop(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceMeshAnim>(Instance);
    auto* Actor = Inst ? Cast<AVFXVorlSkeletalMeshActor>(Inst->Pawn) : nullptr;
    // A displaced instance must not clean up: it would erase the name the newer instance recorded,
    // and the next start would then skip the hand-over to A.
    if (!Actor || Inst->PlaySerial != Actor->AnimSerial)
        return;
    if (!FVFXVorlManager::IsInGame())
    {
        Actor->ProcessEvent(FName(TEXT("FinishAnimControl")));
        _SendBlend(Actor, TEXT("AnimControlSetBlendGame"), 1.0f, 0.0f);
    }
    Actor->VorlAnimName = NAME_None;
}

bool UVFXTrackInstanceMeshAnim::IsFinished() const
{
    // The hold can only lengthen the base class's answer. A 2 s sequence at 1.5 s keeps the
    // instance alive, at 2 s it ends, and a sequence that can't be found ends it at once. The same
    // flag makes UpdatesPastEnd true, which lets AnimTime go on growing after the track's end.
    if (!Super::IsFinished())
        return false;
    const auto* MeshTrack = Cast<UVFXTrackMeshAnim>(Track);
    if (!MeshTrack || !(MeshTrack->AnimFlags & MESHANIM_HoldToAnimEnd))
        return true;
    const UAnimSequence* Sequence = Owner ? Owner->FindAnimSequence(AnimName) : nullptr;
    return !(Sequence && Sequence->SequenceLength > AnimTime);
}

// ---- Mesh opacity ----

void UVFXTrackMeshAlpha::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackMeshAlpha, MeshTrack, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMeshAlpha, AlphaCurve, CPF_Edit);
}

void UVFXTrackInstanceMeshAlpha::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstanceMeshAlpha, MeshActor, CPF_Transient);
}

UVFXTrackInstance* UVFXTrackMeshAlpha::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceMeshAlpha>(this, Outer);
}

namespace
{
void _ApplyMeshAlpha(AActor* Actor, float Value)
{
    if (Actor)
        Actor->ActorAlpha = VorlShownAlpha(Value);
}
} // namespace

void UVFXTrackMeshAlpha::OnInstanceStart(UVFXTrackInstance* Instance)
{
    // Only the actor is looked up here; the opacity is first written by the update.
    if (auto* Inst = Cast<UVFXTrackInstanceMeshAlpha>(Instance))
        Inst->MeshActor = FindVorlMeshActor(Inst->Owner, MeshTrack);
}

void UVFXTrackMeshAlpha::UpdateInstance(UVFXTrackInstance* Instance, float)
{
    // The curve runs on track time: with a StartTime of 2 and a LocalTime of 2.5 it is read at
    // 0.5.
    if (auto* Inst = Cast<UVFXTrackInstanceMeshAlpha>(Instance); Inst && Inst->MeshActor)
        _ApplyMeshAlpha(Inst->MeshActor, AlphaCurve.Evaluate(Inst->LocalTime - StartTime));
}

void UVFXTrackMeshAlpha::OnInstanceStop(UVFXTrackInstance* Instance)
{
    // The last update may fall short of the track's end, so the end value is written here and
    // stays on the actor.
    if (auto* Inst = Cast<UVFXTrackInstanceMeshAlpha>(Instance); Inst && Inst->MeshActor)
        _ApplyMeshAlpha(Inst->MeshActor, VorlCurveAtTrackEnd(this, AlphaCurve));
}

// ---- Mesh random face ----

void UVFXTrackMeshFaceFXrand::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackMeshFaceFXrand, MeshTrack, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMeshFaceFXrand, FaceUnused, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMeshFaceFXrand, FaceGroups, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMeshFaceFXrand, FaceAnims, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMeshFaceFXrand, FaceFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMeshFaceFXrand, BlendInTime, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMeshFaceFXrand, BlendOutTime, CPF_Edit);
    VDK_PROPERTY(UVFXTrackMeshFaceFXrand, CrossFadeTime, CPF_Edit);
}

void UVFXTrackInstanceMeshFaceFX::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstanceMeshFaceFX, FaceActor, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceMeshFaceFX, FaceTime, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceMeshFaceFX, Ticket, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceMeshFaceFX, Choice, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceMeshFaceFX, FaceFlags, CPF_Transient);
}

UVFXTrackInstance* UVFXTrackMeshFaceFXrand::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceMeshFaceFX>(this, Outer);
}

FString& UVFXTrackMeshFaceFXrand::GetEdHelperClassName(FString& Out) const
{
    Out = TEXT("VFXEditor.VFXTrackHelperFaceFX");
    return Out;
}

namespace
{
// Another started face instance of the actor's list on the same actor.
bool _IsOtherFaceOnActor(const UVFXTrackInstance* Other, const UVFXTrackInstanceMeshFaceFX* Self,
                         const UVFXTrackInstanceMeshFaceFX*& OutFace)
{
    OutFace = Cast<UVFXTrackInstanceMeshFaceFX>(const_cast<UVFXTrackInstance*>(Other));
    // OutFace can be set even when the result is false, so callers may use it only after true.
    return OutFace && OutFace != Self && OutFace->IsStarted() && OutFace->FaceActor == Self->FaceActor;
}

// The face playing scheme: what the face showed moves to node A, the choice
// plays on node B, the cross-fade node fades from A to B and the hub blends
// the face layer in.
void _PlayFaceChoice(const UVFXTrackMeshFaceFXrand* Track, const UVFXTrackInstanceMeshFaceFX* Inst,
                     AVFXVorlSkeletalMeshActor* Actor)
{
    USkeletalMeshComponent* Skel = GetSkeletalComponent(Actor);
    FVorlFaceNodes Nodes;
    // NoChoice is tested before the lists are indexed, as 255 is no valid index for an empty list.
    if (Inst->Choice == MESHFACE_NoChoice || !Skel || !FindFaceFXNodes(Skel, nullptr, Nodes))
        return;
    const FName Group = Track->FaceGroups[Inst->Choice];
    const FName Anim = Track->FaceAnims[Inst->Choice];
    // The names still on the actor are the previous face, which the scheme needs for node A; they
    // are replaced only after the call.
    PlayFaceScheme(Skel, Nodes, Actor->FaceGroupName, Actor->FaceAnimName, Group, Anim,
                   (Track->FaceFlags & MESHFACE_Loop) != 0, Track->BlendInTime, Track->CrossFadeTime, false);
    Actor->FaceGroupName = Group;
    Actor->FaceAnimName = Anim;
}
} // namespace

void UVFXTrackMeshFaceFXrand::OnInstanceStart(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceMeshFaceFX>(Instance);
    if (!Inst)
        return;
    Inst->FaceActor = FindVorlMeshActor(Inst->Owner, MeshTrack);
    auto* Actor = Cast<AVFXVorlSkeletalMeshActor>(Inst->FaceActor);
    if (!Actor)
        return;
    Inst->Ticket = ++Actor->FaceSerial;
    Inst->FaceFlags &= ~VORLFACE_Suspended;
    // The shorter list sets the count, so the choice is a valid index in both. With 4 entries a
    // draw of 20000 gives 80000 / 32768, which is 2. The choice is a byte with 255 reserved, so up
    // to 255 entries fit.
    const size_t Count = std::min(FaceGroups.size(), FaceAnims.size());
    Inst->Choice = Count > 0 ? uint8(Count * size_t(appRand() & RAND_MAX_15) / 32768) : MESHFACE_NoChoice;

    // Owner needs no test here: without one, the actor lookup above would have returned null.
    const FVorlPlayParam& Request = Inst->Owner->GetPlayParam();
    AActor* Unit = (FaceFlags & MESHFACE_TreeFromTarget) ? Request.Target : Request.Caster;
    // The template is settled before the choice plays, because playing searches this component for
    // its face nodes.
    if (Cast<AQuorPawnBase>(Unit))
        _TakeTreeTemplate(GetSkeletalComponent(Actor), GetSkeletalComponent(Unit));
    _PlayFaceChoice(this, Inst, Actor);
    Actor->FaceInstances.push_back(Inst);
}

void UVFXTrackMeshFaceFXrand::UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds)
{
    auto* Inst = Cast<UVFXTrackInstanceMeshFaceFX>(Instance);
    if (!Inst)
        return;
    auto* Actor = Cast<AVFXVorlSkeletalMeshActor>(Inst->FaceActor);
    if (!Actor)
    {
        Inst->FaceTime = VORL_AnimTimeGivenUp;
        return;
    }
    const uint8 Counter = Actor->FaceSerial;
    // Ages are byte differences, so they survive the counter's wrap. With the counter at 2, ticket
    // 254 has age 4 and ticket 1 has age 1, which makes the latter newer.
    const uint8 MyAge = uint8(Counter - Inst->Ticket);
    for (const UVFXTrackInstance* Other : Actor->FaceInstances)
    {
        const UVFXTrackInstanceMeshFaceFX* Face = nullptr;
        if (_IsOtherFaceOnActor(Other, Inst, Face) && uint8(Counter - Face->Ticket) < MyAge)
        {
            // A suspended face returns before its time advances, so it later resumes where it
            // stopped.
            Inst->FaceFlags |= VORLFACE_Suspended;
            return;
        }
    }
    if (Inst->FaceFlags & VORLFACE_Suspended)
    {
        Inst->FaceFlags &= ~VORLFACE_Suspended;
        // Node B was given to the newer face meanwhile, so the choice has to be set up again.
        _PlayFaceChoice(this, Inst, Actor);
    }
    USkeletalMeshComponent* Skel = GetSkeletalComponent(Actor);
    if (!Skel)
        return;
    Inst->FaceTime += Skel->GlobalAnimRateScale * DeltaSeconds;
    FVorlFaceNodes Nodes;
    if (!FindFaceFXNodes(Skel, nullptr, Nodes))
        return;
    const float Length = Nodes.B->GetAnimPlaybackLength();
    // Here the stored time itself is wrapped, unlike in the animation track.
    if ((FaceFlags & MESHFACE_Loop) && Length > 0.0f)
        Inst->FaceTime = appFmod(Inst->FaceTime, Length);
    Nodes.B->CurrentTime = Inst->FaceTime;
}

void UVFXTrackMeshFaceFXrand::OnInstanceStop(UVFXTrackInstance* Instance)
{
    auto* Inst = Cast<UVFXTrackInstanceMeshFaceFX>(Instance);
    auto* Actor = Inst ? Cast<AVFXVorlSkeletalMeshActor>(Inst->FaceActor) : nullptr;
    if (!Actor)
        return;
    TArray<UVFXTrackInstance*>& List = Actor->FaceInstances;
    // The actor's list holds plain pointers, so the instance has to leave it before anything else
    // looks through it.
    List.erase(std::remove(List.begin(), List.end(), Inst), List.end());
    for (const UVFXTrackInstance* Other : List)
    {
        const UVFXTrackInstanceMeshFaceFX* Face = nullptr;
        // Another started face remains, so the layer stays blended in; a suspended one takes over
        // at its next update.
        if (_IsOtherFaceOnActor(Other, Inst, Face))
            return;
    }
    FVorlFaceNodes Nodes;
    if (FindFaceFXNodes(GetSkeletalComponent(Actor), nullptr, Nodes))
        Nodes.Hub->SetBlendTarget(0.0f, BlendOutTime);
    Actor->FaceAnimName = NAME_None;
}
