/*
 * Plays a reaction clip on a struck unit, chosen from the angle between its facing and the
 * direction to the attacker. Starting an instance takes a new serial from the pawn, and the update
 * and finish act on the pawn only while that serial still holds, so a newer animation displaces an
 * older one. A track with the hold flag also sets a bit on the pawn that turns away hit animations
 * without the flag. The update first waits out the delay, then starts the clip once and from there
 * advances its time by hand.
 */
#include "Development/Src/VFX/Vorl/VFXTrackHitAnim.h"

#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXTrackKeyFrames.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <cmath>

IMPLEMENT_CLASS(UVFXTrackHitAnim)
IMPLEMENT_CLASS(UVFXTrackInstanceHitAnim)

int32 HitReactionFromAngles(int32 PitchDelta, int32 YawDelta)
{
    // Angles are in units of 65536 to the turn, so 8192 is 45 degrees. Height is tested first: a
    // blow from steeply above is a side reaction whatever its yaw, while one from below goes on to
    // the yaw test.
    if (PitchDelta > 8192)
        return VORLHIT_Side;
    // The cast wraps the difference to the shorter way round. A direction of 1000 against a facing
    // of 60000 gives -59000, which wraps to 6536 and counts as front.
    const int32 Dy = int16(uint16(YawDelta));
    if (Dy >= -8192 && Dy <= 8192)
        return VORLHIT_Front;
    // 24576 is 135 degrees, so what remains between 45 and 135 on either side is the side
    // reaction.
    if (Dy >= 24576 || Dy <= -24576)
        return VORLHIT_Behind;
    return VORLHIT_Side;
}

int32 HitReactionFrom(const FVector& Location, const FRotator& Facing, const FVector& Attacker,
                      bool bUseHeight)
{
    // The vector points from the unit to the attacker, so a small yaw difference means the unit
    // faces the blow.
    const FVector D(Attacker.X - Location.X, Attacker.Y - Location.Y,
                    bUseHeight ? Attacker.Z - Location.Z : 0.0f);
    const FRotator R = D.Rotation();
    return HitReactionFromAngles(R.Pitch - Facing.Pitch, R.Yaw - Facing.Yaw);
}

namespace
{
bool _Held(const AQuorPawnBase* Pawn)
{
    return (Pawn->BattleStateBits & BATTLESTATE_HitAnimHold) != 0;
}
} // namespace

int32 UVFXTrackHitAnim::ComputeReaction(const UVFXTrackInstanceAnim* Inst) const
{
    const AActor* Pawn = Inst->Pawn;
    const AQuorPawnBase* GamePawn = VorlAnimGamePawn(Inst->Pawn);
    const FRotator Facing = GamePawn ? GamePawn->StoredRotation : Pawn->Rotation;
    if (Inst->LocationSource)
    {
        FVector Source;
        Inst->LocationSource->GetLocation(Source);
        return HitReactionFrom(Pawn->Location, Facing, Source, true);
    }
    // Role 0 is measured against unit 1, and other roles against unit 0.
    const AActor* Other = Inst->Owner ? Inst->Owner->GetUnit(Role == 0 ? 1 : 0) : nullptr;
    if (!Other)
        return VORLHIT_Front;
    return HitReactionFrom(Pawn->Location, Facing, Other->Location, false);
}

void UVFXTrackHitAnim::ResetInstance(UVFXTrackInstance* Instance)
{
    UVFXTrackInstanceAnim* Inst = TakePawn(Instance);
    if (!Inst)
        return;
    // The start collects these entries afresh, so those of an earlier play must be gone before the
    // track runs again.
    Inst->SyncEntries.clear();
    Inst->SyncEntries.shrink_to_fit();
}

void UVFXTrackHitAnim::OnInstanceStart(UVFXTrackInstance* Instance)
{
    UVFXTrackInstanceAnim* Inst = Cast<UVFXTrackInstanceAnim>(Instance);
    AQuorPawnBase* Pawn = Inst ? VorlAnimGamePawn(Inst->Pawn) : nullptr;
    if (!Pawn)
        return;
    // A holding track sets the bit and goes on even if the pawn is already held. Other tracks stop
    // here on a held pawn and take no serial, which leaves the current owner in place.
    if (AnimFlags & VORLANIM_HoldPawn)
        Pawn->BattleStateBits |= BATTLESTATE_HitAnimHold;
    else if (_Held(Pawn))
        return;
    Inst->PlaySerial = ++Pawn->AnimSerial;
}

void UVFXTrackHitAnim::UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds)
{
    UVFXTrackInstanceAnim* Inst = Cast<UVFXTrackInstanceAnim>(Instance);
    if (!Inst || !Inst->Pawn || Inst->HasState(VORLANIMSTATE_Stopped))
        return;
    AQuorPawnBase* Pawn = VorlAnimGamePawn(Inst->Pawn);
    if (!Pawn)
        return;
    USkeletalMeshComponent* SkelComp = GetSkeletalComponent(Pawn);
    // Checked on each update, since a hold or a newer serial can arrive while this clip is
    // running.
    if ((!(AnimFlags & VORLANIM_HoldPawn) && _Held(Pawn)) ||
        !VorlAnimOwnsPawn(Inst->PlaySerial, Pawn->AnimSerial))
    {
        Inst->AnimTime = VORL_AnimIdleTime;
        return;
    }
    UVFXVorlComponent* Component = Inst->Owner;
    if (!Inst->HasState(VORLANIMSTATE_Started))
    {
        FName Name;
        // The reaction is worked out again on each update until the clip starts, so it reflects
        // where the attacker stands at that moment, not when the track began.
        if (!ComposeMotionAnimName(Name, Pawn, ComputeReaction(Inst)))
            return;
        Inst->AnimName = Name;
        UAnimSet* Set = nullptr;
        UAnimSequence* Found = nullptr;
        const bool bFound = FindAnimInSkeletalComponent(SkelComp, Name, Set, Found);
        // The lookup repeats during the delay; AddUnique keeps the set from being listed twice.
        if (bFound && Component)
            AddUnique(Component->AnimSets, Set);
        // At LocalTime 1.1 with StartTime 1.0 and AnimDelay 0.3 the lead is -0.2, and the clip
        // waits.
        const float Lead = Inst->LocalTime - StartTime - AnimDelay;
        if (Lead < 0.0f)
        {
            FireSyncEntries(Inst->SyncEntries, Lead, Found, Component, m_strName);
            return;
        }
        // Set before the clip is known to be playable, so a missing clip or a failed start is not
        // tried again.
        Inst->AnimState |= VORLANIMSTATE_Started;
        if (bFound && Component)
        {
            CollectSyncEntries(Component, m_strName, Inst->SyncEntries);
            CollectSyncEntries(Component->Parent, m_strName, Inst->SyncEntries);
        }
        if (!SkelComp || !bFound)
            return;
        FVorlAnimStart Start;
        Start.AnimName = Name;
        Start.bLoop = (AnimFlags & VORLANIM_Loop) != 0;
        Start.BlendInTime = BlendInTime;
        Start.CrossFadeTime = CrossFadeTime;
        Start.bInitTree = true;
        if (!StartTimelineAnim(Pawn, SkelComp, Component, Start))
            return;
        Pawn->TimelineAnimName = Name;
        Inst->AnimTime = 0.0f;
    }
    const UAnimSequence* Seq = Component ? Component->FindAnimSequence(Inst->AnimName) : nullptr;
    if (!Seq)
        return;
    // Events fire for the time before this frame's step, so one at time 0 is not passed over on
    // the starting frame.
    FireSyncEntries(Inst->SyncEntries, Max(Inst->AnimTime, 0.0f), Seq, Component, m_strName);
    Inst->AnimTime =
        Max(0.0f, Inst->AnimTime + (SkelComp ? SkelComp->GlobalAnimRateScale : 1.0f) * DeltaSeconds);
    float Position = Inst->AnimTime;
    // AnimTime itself keeps growing and only the shown position wraps: 2.5 on a clip of length 1.0
    // shows 0.5. The length test keeps a zero out of fmod.
    if ((AnimFlags & VORLANIM_Loop) && Seq->SequenceLength > 0.0f)
        Position = std::fmod(Position, Seq->SequenceLength);
    SetTimelineAnimPosition(Pawn, SkelComp, Inst->AnimName, Position);
}

void UVFXTrackHitAnim::FinishAnim(UVFXTrackInstanceAnim* Inst)
{
    AQuorPawnBase* Pawn = VorlAnimGamePawn(Inst->Pawn);
    // An instance that lost the pawn must not blend out the animation of its successor.
    if (!Pawn || Inst->PlaySerial != Pawn->AnimSerial)
        return;
    FinishTimelineAnim(Pawn, GetSkeletalComponent(Pawn), (AnimFlags & VORLANIM_BlendOutAtEnd) != 0,
                       BlendOutTime);
    Pawn->TimelineAnimName = NAME_None;
}

void UVFXTrackHitAnim::OnInstanceStop(UVFXTrackInstance* Instance)
{
    UVFXTrackInstanceAnim* Inst = Cast<UVFXTrackInstanceAnim>(Instance);
    if (!Inst)
        return;
    AQuorPawnBase* Pawn = VorlAnimGamePawn(Inst->Pawn);
    // The hold is lifted even if this instance no longer owns the pawn; otherwise the bit would go
    // on blocking other reactions.
    if (AnimFlags & VORLANIM_HoldPawn)
    {
        if (Pawn)
            Pawn->BattleStateBits &= ~BATTLESTATE_HitAnimHold;
    }
    else if (Pawn && _Held(Pawn))
        return;
    // The finish runs once: a finished answer may have run it already.
    if (Inst->HasState(VORLANIMSTATE_Stopped))
        return;
    Inst->AnimState |= VORLANIMSTATE_Stopped;
    FinishAnim(Inst);
}

bool UVFXTrackInstanceHitAnim::IsFinished() const
{
    if (!Pawn)
        return true;
    if (!UVFXTrackInstance::IsFinished())
        return false;
    const AQuorPawnBase* GamePawn = Cast<AQuorPawnBase>(Pawn);
    const USkeletalMeshComponent* SkelComp = GetSkeletalComponent(Pawn);
    // With a rate scale of zero or less the clip cannot move forward, so waiting for its end would
    // not finish.
    if (!GamePawn || !SkelComp || SkelComp->GlobalAnimRateScale <= 0.0f)
        return true;
    const UVFXTrackHitAnim* HitTrack = Cast<UVFXTrackHitAnim>(Track);
    const uint32 Flags = HitTrack ? HitTrack->AnimFlags : 0;
    // During a camera handover, a track locked out by another's hold reports finished without
    // waiting for its clip.
    if (Owner && (Owner->GetPlayParam().PlayFlags & VORLPLAY_CameraHandover) &&
        !(Flags & VORLANIM_HoldPawn) && (GamePawn->BattleStateBits & BATTLESTATE_HitAnimHold))
        return true;
    return FinishWhenPlayedOut();
}

float UVFXTrackHitAnim::GetDuration(UVFXVorlComponent* Component) const
{
    // The clip depends on the reaction chosen at run time, so its length is read through the
    // running instance; without one the duration is 0.
    const UVFXTrackInstanceAnim* Inst =
        Component ? Cast<UVFXTrackInstanceAnim>(Component->FindPointInstance(m_strName)) : nullptr;
    return Inst ? SequenceLength(Component, Inst->AnimName) : 0.0f;
}

UVFXTrackInstance* UVFXTrackHitAnim::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceHitAnim>(this, Outer);
}
