/*
 * Plays timeline effects from keys and keeps an emitter group actor's particles in step with them.
 * UpdateTrack does the work: it handles a jump back, carries out at most one key, then clears away
 * whatever has finished. The track holds the keys, the asset and the caster, while the instance
 * holds the running timelines and the last position, so playing state stays off the track. The
 * instance must be initialised before the first update, and its termination ends what is still
 * listed. The key editing methods hand over to the shared QuorKeys helpers.
 */
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackVorl.h"

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Engine/Emitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/SkeletalMeshActor.h"

IMPLEMENT_STRUCT(FQuorVorlTrackKey)
IMPLEMENT_CLASS(UInterpTrackQuorPlayVorl)
IMPLEMENT_CLASS(UInterpTrackInstQuorPlayVorl)

void FQuorVorlTrackKey::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorVorlTrackKey, Time, CPF_Edit);
    VDK_PROPERTY(FQuorVorlTrackKey, Action, CPF_Edit);
}

UInterpTrackQuorPlayVorl::UInterpTrackQuorPlayVorl()
{
    // UpdateTrack and AddKeyframe cast the instance they are given to this class and give up when
    // the cast fails, so the two classes must stay paired.
    TrackInstClass = UInterpTrackInstQuorPlayVorl::StaticClass();
    TrackTitle = TEXT("PlayVorl");
}

void UInterpTrackQuorPlayVorl::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackQuorPlayVorl, VorlKeys, CPF_Edit);
    VDK_PROPERTY(UInterpTrackQuorPlayVorl, Vorl, CPF_Edit);
    VDK_PROPERTY(UInterpTrackQuorPlayVorl, OwnerActor, CPF_Edit);
}

void UInterpTrackInstQuorPlayVorl::StaticRegisterProperties(UClass*)
{
    // Transient, because both are working state of a running or edited sequence and not data to be
    // saved.
    VDK_PROPERTY(UInterpTrackInstQuorPlayVorl, NewKeyAction, CPF_Transient);
    VDK_PROPERTY(UInterpTrackInstQuorPlayVorl, VorlComponents, CPF_Transient);
}

UVFXVorl* UInterpTrackQuorPlayVorl::GetVorl() const
{
    return Cast<UVFXVorl>(Vorl);
}

UParticleSystemComponent* QuorPlayVorl_GetEmitterComponent(AActor* GroupActor)
{
    // Either cast may fail, and the result is then null. Callers pass the group actor on unchecked
    // and rely on that null to skip the particle half of their work.
    AEmitter* Emitter = Cast<AEmitter>(GroupActor);
    return Emitter ? Cast<UParticleSystemComponent>(Emitter->ParticleSystemComponent) : nullptr;
}

// ---- Keys ----

void UInterpTrackQuorPlayVorl::GetTimeRange(float& StartTime, float& EndTime) const
{
    QuorKeys_GetTimeRange(VorlKeys, StartTime, EndTime);
}

float UInterpTrackQuorPlayVorl::GetKeyframeTime(int32 KeyIndex) const
{
    return QuorKeys_GetTime(VorlKeys, KeyIndex);
}

int32 UInterpTrackQuorPlayVorl::AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8)
{
    // The instance is required here, since the new key's action is read from it; without one no
    // key is added.
    auto* Inst = Cast<UInterpTrackInstQuorPlayVorl>(TrInst);
    if (!Inst)
        return INDEX_NONE;
    FQuorVorlTrackKey Key;
    Key.Time = Time;
    Key.Action = Inst->NewKeyAction;
    return QuorKeys_Insert(VorlKeys, Key);
}

int32 UInterpTrackQuorPlayVorl::SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder)
{
    return QuorKeys_SetTime(VorlKeys, KeyIndex, NewKeyTime, bUpdateOrder);
}

void UInterpTrackQuorPlayVorl::RemoveKeyframe(int32 KeyIndex)
{
    QuorKeys_Remove(VorlKeys, KeyIndex);
}

int32 UInterpTrackQuorPlayVorl::DuplicateKeyframe(int32 KeyIndex, float NewKeyTime)
{
    return QuorKeys_Duplicate(VorlKeys, KeyIndex, NewKeyTime);
}

bool UInterpTrackQuorPlayVorl::GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                                      float& OutPosition)
{
    return QuorKeys_ClosestSnap(VorlKeys, InPosition, IgnoreKeys, OutPosition);
}

void UInterpTrackQuorPlayVorl::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    // The shared helper passes bJump as true unless the sequence is playing, so dragging the
    // position in the editor is treated as a jump.
    QuorInterp_PreviewEventUpdate(this, NewPosition, TrInst);
}

// ---- Update ----

namespace
{
// The emitter's particles on: active, then shown.
void _EmitterOn(UParticleSystemComponent* Emitter)
{
    // Null is the normal case of a group actor that is not an emitter; the timelines still run
    // then.
    if (!Emitter)
        return;
    Emitter->SetActive(true);
    Emitter->SetDisp2(true, false);
}

// Hidden, then stopped.
void _EmitterOff(UParticleSystemComponent* Emitter)
{
    if (!Emitter)
        return;
    Emitter->SetDisp2(false, false);
    Emitter->SetActive(false);
}

// Ends every listed timeline (finished or not, or only the unfinished
// ones) and empties the list.
void _EndAll(TArray<UActorComponent*>& List, bool bUnfinishedOnly)
{
    // The list is left untouched while it is walked and emptied in one go afterwards. Null entries
    // from failed spawns fail the cast and are passed over.
    for (UActorComponent* Entry : List)
    {
        auto* Play = Cast<UVFXVorlComponent>(Entry);
        if (Play && !(bUnfinishedOnly && Play->IsFinished(nullptr)))
            FVFXVorlManager::EndVorl(Play);
    }
    // The swap hands the old storage to a temporary that dies at the end of the statement, so the
    // list ends up empty.
    TArray<UActorComponent*>().swap(List);
}
} // namespace

void UInterpTrackQuorPlayVorl::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump)
{
    auto* Inst = Cast<UInterpTrackInstQuorPlayVorl>(TrInst);
    if (!Inst)
        return;
    UParticleSystemComponent* Emitter = QuorPlayVorl_GetEmitterComponent(Inst->GetGroupActor());
    UVFXVorl* Asset = GetVorl();

    // This has to come before the key search. Resetting the last position lets keys that were
    // already carried out fire again on the way to the new position.
    if (QuorKeys_IsJumpBack(NewPosition, Inst->LastUpdatePosition, bJump))
    {
        _EndAll(Inst->VorlComponents, false);
        _EmitterOff(Emitter);
        Inst->LastUpdatePosition = QuorInterpJumpBackPosition;
    }

    // One key at most is carried out per update. With Start at 1.0 and Stop at 1.2, a step from
    // 0.9 to 1.3 carries out the Stop alone, and the timeline is never spawned.
    const int32 Fired = QuorKeys_FindFired(VorlKeys, Inst->LastUpdatePosition, NewPosition);
    if (Fired != INDEX_NONE)
    {
        switch (VorlKeys[size_t(Fired)].Action)
        {
        case QVK_Start:
            // Without a timeline asset the key still switches the emitter on below. Timelines from
            // earlier Start keys are not ended here, so several can run side by side.
            if (Asset)
            {
                FVorlPlayParam Request;
                Request.Caster = OwnerActor;
                // An owner that is neither a pawn nor a skeletal mesh actor gets an empty bone
                // name in place of the request's default. With no owner the default is left alone.
                if (OwnerActor && !Cast<APawn>(OwnerActor) && !Cast<ASkeletalMeshActor>(OwnerActor))
                    Request.BoneName = FName();
                UVFXVorlComponent* Play = FVFXVorlManager::SpawnVorlComponent(Asset, Request, nullptr, false,
                                                                             FVector(0, 0, 0), FRotator());
                // Stored even when null; every reader of the list casts the entry first and skips
                // a null.
                Inst->VorlComponents.push_back(Play);
            }
            _EmitterOn(Emitter);
            break;
        case QVK_Stop:
            _EndAll(Inst->VorlComponents, true);
            _EmitterOff(Emitter);
            break;
        case QVK_Fade:
            // The fading timelines end by themselves and are no longer ours.
            for (UActorComponent* Entry : Inst->VorlComponents)
            {
                auto* Play = Cast<UVFXVorlComponent>(Entry);
                // A finished timeline has nothing left to fade, so it is simply dropped with the
                // rest of the list.
                if (Play && !Play->IsFinished(nullptr))
                    Play->FadeOut();
            }
            TArray<UActorComponent*>().swap(Inst->VorlComponents);
            if (Emitter)
                Emitter->RequestFade();
            break;
        default:
            break;
        }
    }

    // Timelines that finished by themselves are ended and dropped.
    auto& List = Inst->VorlComponents;
    // remove_if applies the test exactly once to each entry, so EndVorl runs once per finished
    // timeline although the test has a side effect. A null entry is kept until the whole list is
    // emptied.
    List.erase(std::remove_if(List.begin(), List.end(),
                              [](UActorComponent* Entry) {
                                  auto* Play = Cast<UVFXVorlComponent>(Entry);
                                  if (!Play || !Play->IsFinished(nullptr))
                                      return false;
                                  FVFXVorlManager::EndVorl(Play);
                                  return true;
                              }),
               List.end());

    // This is also how an emitter goes off after a Fade key, which merely requests the fade: it
    // stays active until its particles have completed.
    if (Emitter && Emitter->bIsActive && Emitter->AllEmittersComplete())
        _EmitterOff(Emitter);

    // Set last, because the key search above needs the old value. The next update continues from
    // here and does not repeat the key.
    Inst->LastUpdatePosition = NewPosition;
}

// ---- Instance ----

void UInterpTrackInstQuorPlayVorl::InitTrackInst(UInterpTrack* Track)
{
    UInterpTrackInst::InitTrackInst(Track);
    // The entries are dropped without being ended, so an instance that has run must go through
    // TermTrackInst before it is initialised again.
    TArray<UActorComponent*>().swap(VorlComponents);
    LastUpdatePosition = -1.0f;
}

void UInterpTrackInstQuorPlayVorl::TermTrackInst(UInterpTrack* Track)
{
    UInterpTrackInst::TermTrackInst(Track);
    // Finished timelines are ended as well here, since no later update will come to collect them.
    _EndAll(VorlComponents, false);
    _EmitterOff(QuorPlayVorl_GetEmitterComponent(GetGroupActor()));
}
