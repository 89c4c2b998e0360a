/*
 * Poses a pawn with one sequence while a track runs, and tells waiting tracks when the sequence
 * reaches its key times. ResetInstance picks the pawn, the name and the sync entries,
 * OnInstanceStart claims the pawn by raising its serial, UpdateInstance starts the animation once
 * and then moves it, and the finish comes from either IsFinished or OnInstanceStop. Instances on
 * one pawn share its AnimSerial and TimelineAnimName: the first decides who may pose it, the
 * second tells the next start what to fade from.
 */
#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"

#include "Development/Src/QuorGame/Field/AI/QuorFieldAIDrone.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXAnimExtraData.h"
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXTrackKeyFrames.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <cmath>

IMPLEMENT_CLASS(UVFXTrackAnimBase)
IMPLEMENT_CLASS(UVFXTrackAnim)
IMPLEMENT_CLASS(UVFXTrackInstanceAnim)

void UVFXTrackAnimBase::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackAnimBase, Role, CPF_Edit);
    VDK_PROPERTY(UVFXTrackAnimBase, AnimFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrackAnimBase, AnimDelay, CPF_Edit);
    VDK_PROPERTY(UVFXTrackAnimBase, BlendInTime, CPF_Edit);
    VDK_PROPERTY(UVFXTrackAnimBase, BlendOutTime, CPF_Edit);
    VDK_PROPERTY(UVFXTrackAnimBase, CrossFadeTime, CPF_Edit);
}

void UVFXTrackAnim::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackAnim, m_strAnimSeqName, CPF_Edit);
    VDK_PROPERTY(UVFXTrackAnim, StartPosition, CPF_Edit);
    VDK_PROPERTY(UVFXTrackAnim, AnimSets, CPF_Edit);
    VDK_PROPERTY(UVFXTrackAnim, MotionNumber, CPF_Edit);
}

FString& UVFXTrackAnimBase::GetEdHelperClassName(FString& Out) const
{
    Out = TEXT("VFXEditor.VFXTrackHelperAnim");
    return Out;
}

int32 UVFXTrackAnimBase::AddKeyframe(float Time)
{
    return InsertTrackKey<UVFXTrackKeyFrameAnim>(this, Time);
}

// A returned instance has an Owner, which ResetInstance relies on, but its Pawn may still be null
// if GetUnit gives none for the role.
UVFXTrackInstanceAnim* UVFXTrackAnimBase::TakePawn(UVFXTrackInstance* Instance) const
{
    UVFXTrackInstanceAnim* Inst = Cast<UVFXTrackInstanceAnim>(Instance);
    if (!Inst)
        return nullptr;
    Inst->Pawn = Role != 2 && Inst->Owner ? Inst->Owner->GetUnit(Role) : nullptr;
    return Role != 2 && Inst->Owner ? Inst : nullptr;
}

// The first set that holds the name decides the length; null sets are passed over.
float UVFXTrackAnimBase::SequenceLength(const UVFXVorlComponent* Component, FName Name)
{
    if (Component)
        for (UAnimSet* Set : Component->AnimSets)
            if (const UAnimSequence* Seq = Set ? Set->FindSequenceByName(Name) : nullptr)
                return Seq->SequenceLength;
    return 0.0f;
}

bool UVFXTrackInstanceAnim::FinishWhenPlayedOut() const
{
    UVFXTrackAnimBase* AnimTrack = Cast<UVFXTrackAnimBase>(Track);
    if (AnimTrack && (AnimTrack->AnimFlags & VORLANIM_HoldToAnimEnd))
    {
        const UAnimSequence* Seq = Owner ? Owner->FindAnimSequence(AnimName) : nullptr;
        // AnimTime is not wrapped for loops, so a looping sequence holds the track for one full
        // length. An instance set to VORL_AnimIdleTime passes this test at once, since no real
        // sequence is that long.
        if (Seq && Seq->SequenceLength > AnimTime)
            return false;
    }
    if (!HasState(VORLANIMSTATE_Stopped))
    {
        // The caller is a const question, yet its first true answer ends the animation, hence the
        // cast. The flag is set before FinishAnim so that OnInstanceStop does not run the finish a
        // second time.
        auto* Self = const_cast<UVFXTrackInstanceAnim*>(this);
        Self->AnimState |= VORLANIMSTATE_Stopped;
        if (AnimTrack)
            AnimTrack->FinishAnim(Self);
    }
    return true;
}

void UVFXTrackInstanceAnim::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstanceAnim, Pawn, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceAnim, AnimName, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceAnim, AnimTime, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceAnim, PlaySerial, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstanceAnim, AnimState, CPF_Transient);
}

// ---- Shared helpers ----

AQuorPawnBase* VorlAnimGamePawn(AActor* Actor)
{
    return Cast<AQuorPawnBase>(Actor);
}

void FireSyncEntries(TArray<FVorlSyncEntry>& Entries, float Time, const UAnimSequence* Sequence,
                     UVFXVorlComponent* Component, FName Name)
{
    if (!Sequence || !Component)
        return;
    for (UAnimSequenceExtraData* Extra : Sequence->ExtraData)
    {
        const UVFXVorlAnimSequenceExtraData* Data = Cast<UVFXVorlAnimSequenceExtraData>(Extra);
        if (!Data)
            continue;
        for (FVorlSyncEntry& Entry : Entries)
        {
            // Code is an index into KeyTimes and is tested for a negative value before the cast,
            // which would turn -1 into a huge index.
            if ((Entry.Zero & 1) || Entry.Code < 0 || size_t(Entry.Code) >= Data->KeyTimes.size())
                continue;
            // Value shifts the moment of firing. With a key at 0.5, an offset of 0.2 fires once
            // Time reaches 0.7 and an offset of -0.2 at 0.3, so a negative offset can fire before
            // the animation has begun.
            if (Data->KeyTimes[size_t(Entry.Code)] <= Time - Entry.Value)
            {
                // Marked before the dispatch, so the entry already counts as fired if the event
                // leads back here or another extra data object holds the same index.
                Entry.Zero |= 1;
                Component->DispatchEvent(Component, Name, Entry.Value, Entry.Code);
            }
        }
    }
}

namespace
{
const FName NAME_BeginAnimControl(TEXT("BeginAnimControl"));
const FName NAME_AnimControlSetBlendGame(TEXT("AnimControlSetBlendGame"));
const FName NAME_AnimControlSetBlendMain(TEXT("AnimControlSetBlendMain"));
const FName NAME_SetAnimPosition(TEXT("SetAnimPosition"));
const FName NAME_FinishAnimControl(TEXT("FinishAnimControl"));
const FName NAME_MainSlot(TEXT("Main"));

void _SendBlend(AQuorPawnBase* Pawn, FName Event, float Weight, float Time)
{
    FQuorDroneBlendParams Params{Weight, Time};
    Pawn->ProcessEvent(Event, &Params);
}

// The parameters live on this stack frame, and their fields must match what the pawn's event
// expects, because ProcessEvent receives a bare pointer.
void _SendPosition(AQuorPawnBase* Pawn, FName AnimName, float Position)
{
    FAnimControlSetPositionParams Params;
    Params.SlotName = NAME_MainSlot;
    Params.ChannelIndex = 0;
    Params.AnimSeqName = AnimName;
    Params.Position = Position;
    Pawn->ProcessEvent(NAME_SetAnimPosition, &Params);
}
} // namespace

bool StartTimelineAnim(AQuorPawnBase* Pawn, USkeletalMeshComponent* SkelComp, UVFXVorlComponent* Component,
                       const FVorlAnimStart& Start)
{
    if (!Pawn)
        return false;
    if (!FVFXVorlManager::IsInGame())
    {
        // Outside the game no blend node is looked for. The pawn gets the component's sets first,
        // then the game animation's weight goes to 0 and the main one's to 1.
        Pawn->ProcessEvent(NAME_BeginAnimControl, Component ? &Component->AnimSets : nullptr);
        _SendBlend(Pawn, NAME_AnimControlSetBlendGame, 0.0f, Start.BlendInTime);
        _SendBlend(Pawn, NAME_AnimControlSetBlendMain, 1.0f, Start.CrossFadeTime);
        _SendPosition(Pawn, Start.AnimName, 0.0f);
        return true;
    }
    UVFXAnimNodeBlend* Blend = nullptr;
    UAnimNodeSequence* A = nullptr;
    UAnimNodeSequence* B = nullptr;
    if (!FindVFXBlendNode(SkelComp, Blend, A, B))
        return false;
    // With no earlier timeline animation both nodes get the new one, so the cross-fade from A to B
    // shows nothing older. Otherwise A takes the earlier name.
    if (Pawn->TimelineAnimName.IsNone())
    {
        A->SetAnim(Start.AnimName);
        A->SetPosition(Start.StartPosition, false);
        B->SetAnim(Start.AnimName);
        B->SetPosition(Start.StartPosition, false);
    }
    else
    {
        A->SetAnim(Pawn->TimelineAnimName);
        B->SetAnim(Start.AnimName);
    }
    // A carries on with what B showed, read before B's own flags change.
    A->bPlaying = true;
    A->bLooping = B->bLooping;
    // B is moved to StartPosition just below, so its time has to be handed to A first. If B stands
    // at 1.2 here, A goes on from 1.2 while B begins the new sequence.
    A->SetPosition(B->CurrentTime, false);
    B->bPlaying = true;
    B->bLooping = Start.bLoop;
    B->SetPosition(Start.StartPosition, false);
    if (Start.bSnapIn)
    {
        Blend->SetBlendAlpha(1.0f, VORL_MinBlendTime);
        Blend->SetSubBlendAlpha(0.0f, 0.0f);
        Blend->SetSubBlendAlpha(1.0f, VORL_MinBlendTime);
    }
    else
    {
        // The main blend brings in the timeline pose as a whole, while the sub-blend works between
        // A and B. The sub-blend is put on A without a fade and then sent to B, so that each start
        // fades from the old animation whatever value the last one left.
        Blend->SetBlendAlpha(1.0f, VorlBlendTime(Start.BlendInTime));
        Blend->SetSubBlendAlpha(0.0f, 0.0f);
        Blend->SetSubBlendAlpha(1.0f, VorlBlendTime(Start.CrossFadeTime));
    }
    if (Start.bInitTree)
        SkelComp->InitAnimTree();
    else
        SkelComp->UpdateSkeletonPose();
    return true;
}

void SetTimelineAnimPosition(AQuorPawnBase* Pawn, USkeletalMeshComponent* SkelComp, FName AnimName,
                             float Position)
{
    if (!Pawn)
        return;
    if (!FVFXVorlManager::IsInGame())
    {
        _SendPosition(Pawn, AnimName, Position);
        return;
    }
    UVFXAnimNodeBlend* Blend = nullptr;
    UAnimNodeSequence* A = nullptr;
    UAnimNodeSequence* B = nullptr;
    if (FindVFXBlendNode(SkelComp, Blend, A, B))
        B->SetPosition(Position, false);
}

void FinishTimelineAnim(AQuorPawnBase* Pawn, USkeletalMeshComponent* SkelComp, bool bBlendOut,
                        float BlendOutTime)
{
    if (!Pawn)
        return;
    if (!FVFXVorlManager::IsInGame())
    {
        Pawn->ProcessEvent(NAME_FinishAnimControl, nullptr);
        _SendBlend(Pawn, NAME_AnimControlSetBlendGame, 1.0f, 0.0f);
        return;
    }
    UVFXAnimNodeBlend* Blend = nullptr;
    UAnimNodeSequence* A = nullptr;
    UAnimNodeSequence* B = nullptr;
    // Without bBlendOut the node keeps its weight, which is what lets the last pose stay.
    if (bBlendOut && FindVFXBlendNode(SkelComp, Blend, A, B))
        Blend->SetBlendAlpha(0.0f, BlendOutTime);
}

void RefreshAttachmentScales(USkeletalMeshComponent* SkelComp)
{
    if (!SkelComp)
        return;
    for (const FAttachment& Attachment : SkelComp->GetAttachments())
    {
        FMatrix Socket;
        // An X axis of (0, 2, 0) gives a scale of 2. The other two axes are not read, and
        // attachments without a matching socket keep their scale.
        if (Attachment.Component && SkelComp->GetSocketMatrix(Attachment.BoneName, Socket))
            Attachment.Component->Scale = Socket.GetAxis(0).Size();
    }
}

// ---- The animation track ----

namespace
{
// Finds the sequence of the instance's animation: the pawn's own sets (last
// first), the play's sets, then the track's sets, noting where it was found.
UAnimSequence* _FindAndLinkSequence(const UVFXTrackAnim* Track, UVFXTrackInstanceAnim* Inst,
                                    USkeletalMeshComponent* SkelComp)
{
    UVFXVorlComponent* Component = Inst->Owner;
    UAnimSet* Set = nullptr;
    UAnimSequence* Seq = nullptr;
    if (FindAnimInSkeletalComponent(SkelComp, Inst->AnimName, Set, Seq))
    {
        // UpdateInstance later looks the sequence up through the component alone, so a set found
        // on the mesh has to be noted there as well.
        if (Component)
            AddUnique(Component->AnimSets, Set);
        return Seq;
    }
    if (Component)
        if (UAnimSequence* Found = Component->FindAnimSequence(Inst->AnimName))
            return Found;
    for (UAnimSet* TrackSet : Track->AnimSets)
    {
        UAnimSequence* Found = TrackSet ? TrackSet->FindSequenceByName(Inst->AnimName) : nullptr;
        if (!Found)
            continue;
        // A set known to the track alone is added on both sides: to the component for later
        // lookups, and to the mesh so that its sequence nodes can find the name.
        if (Component)
            AddUnique(Component->AnimSets, TrackSet);
        if (SkelComp)
            AddUnique(SkelComp->AnimSets, TrackSet);
        return Found;
    }
    return nullptr;
}

// An instance without an owner counts as not switched off.
bool _AnimOff(const UVFXTrackInstance* Inst)
{
    return Inst->Owner && (Inst->Owner->ControlFlags & VORLCTRL_NoAnimationTracks);
}

bool _OutOfPlay(const AQuorPawnBase* Pawn)
{
    return (Pawn->BattleStateBits & BATTLESTATE_MoveLocked) != 0;
}
} // namespace

void UVFXTrackAnim::ResetInstance(UVFXTrackInstance* Instance)
{
    UVFXTrackInstanceAnim* Inst = TakePawn(Instance);
    if (!Inst)
        return;
    USkeletalMeshComponent* SkelComp = GetSkeletalComponent(Inst->Pawn);
    Inst->AnimName = m_strAnimSeqName;
    // Without a name of its own the track composes one from the pawn and MotionNumber. If that
    // fails, the name stays none and no sequence is linked.
    if (Inst->AnimName.IsNone())
    {
        FName Composed;
        if (!ComposeMotionAnimName(Composed, VorlAnimGamePawn(Inst->Pawn), MotionNumber))
            return;
        Inst->AnimName = Composed;
    }
    const UAnimSequence* Seq = _FindAndLinkSequence(this, Inst, SkelComp);
    // Cleared and collected anew so that entries fired in an earlier run can fire again. Without a
    // sequence there are no key times to wait for, and the list stays empty.
    Inst->SyncEntries.clear();
    if (Seq)
    {
        // Tracks wait for this track by its name, and they may sit in the same play or in its
        // parent's.
        CollectSyncEntries(Inst->Owner, m_strName, Inst->SyncEntries);
        CollectSyncEntries(Inst->Owner->Parent, m_strName, Inst->SyncEntries);
    }
}

void UVFXTrackAnim::OnInstanceStart(UVFXTrackInstance* Instance)
{
    UVFXTrackInstanceAnim* Inst = Cast<UVFXTrackInstanceAnim>(Instance);
    AQuorPawnBase* Pawn = Inst ? VorlAnimGamePawn(Inst->Pawn) : nullptr;
    if (!Pawn || _AnimOff(Inst))
        return;
    Inst->AnimState &= ~VORLANIMSTATE_Started;
    // Raising the pawn's serial takes it away from earlier instances. If the serial was 5, this
    // instance holds 6, and the one still holding 5 fails the ownership test at its next update.
    Inst->PlaySerial = ++Pawn->AnimSerial;
}

void UVFXTrackAnim::UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds)
{
    UVFXTrackInstanceAnim* Inst = Cast<UVFXTrackInstanceAnim>(Instance);
    if (!Inst)
        return;
    AQuorPawnBase* Pawn = VorlAnimGamePawn(Inst->Pawn);
    // The serial difference is taken modulo 256, so the test survives the wrap: an instance
    // holding 255 against a pawn at 0 gives 255, which is not below 129, and so it has lost the
    // pawn.
    if (_AnimOff(Inst) || Inst->HasState(VORLANIMSTATE_Stopped) || !Pawn ||
        !VorlAnimOwnsPawn(Inst->PlaySerial, Pawn->AnimSerial))
    {
        Inst->AnimTime = VORL_AnimIdleTime;
        return;
    }
    if (_OutOfPlay(Pawn))
    {
        // Marked as started although nothing was played, so an animation that was held back does
        // not begin late when the bit clears.
        Inst->AnimState |= VORLANIMSTATE_Started;
        Inst->AnimTime = VORL_AnimIdleTime;
        return;
    }
    UVFXVorlComponent* Component = Inst->Owner;
    USkeletalMeshComponent* SkelComp = GetSkeletalComponent(Pawn);
    if (!Inst->HasState(VORLANIMSTATE_Started))
    {
        for (UAnimSet* Set : AnimSets)
            if (Set && SkelComp && AddUnique(SkelComp->AnimSets, Set) && Component)
                AddUnique(Component->AnimSets, Set);
        // The track's sets are added above, before this lookup. If the sequence is still not
        // found, Started stays clear and the next update tries again.
        const UAnimSequence* Seq = Component ? Component->FindAnimSequence(Inst->AnimName) : nullptr;
        if (!Seq)
            return;
        // Time since the animation was due, negative during the delay. With StartTime 1, AnimDelay
        // 0.5 and LocalTime 1.2 it is -0.3, and an entry with key time 0 and offset -0.4 already
        // fires.
        const float Lead = Inst->LocalTime - StartTime - AnimDelay;
        if (Lead < 0.0f)
        {
            FireSyncEntries(Inst->SyncEntries, Lead, Seq, Component, m_strName);
            return;
        }
        // Set ahead of the attempt, so a start that finds no blend node is not repeated on each
        // update.
        Inst->AnimState |= VORLANIMSTATE_Started;
        FVorlAnimStart Start;
        Start.AnimName = Inst->AnimName;
        Start.StartPosition = StartPosition;
        Start.bLoop = (AnimFlags & VORLANIM_Loop) != 0;
        Start.bSnapIn = (AnimFlags & VORLANIM_SnapIn) != 0;
        Start.BlendInTime = BlendInTime;
        Start.CrossFadeTime = CrossFadeTime;
        if (!StartTimelineAnim(Pawn, SkelComp, Component, Start))
            return;
        // Written after the start, because StartTimelineAnim reads the previous name from here to
        // know what A should show.
        Pawn->TimelineAnimName = Inst->AnimName;
        Inst->AnimTime = StartPosition;
        return;
    }
    const UAnimSequence* Seq = Component ? Component->FindAnimSequence(Inst->AnimName) : nullptr;
    if (!Seq)
    {
        Inst->AnimTime = VORL_AnimIdleTime;
        return;
    }
    // Fires for the time reached by the last update, before this frame's step is added. As
    // AnimTime keeps growing through loops, an entry does not depend on the wrapped position.
    FireSyncEntries(Inst->SyncEntries, Inst->AnimTime, Seq, Component, m_strName);
    Inst->AnimTime += (SkelComp ? SkelComp->GlobalAnimRateScale : 1.0f) * DeltaSeconds;
    float Position = Inst->AnimTime <= 0.0f ? 0.0f : Inst->AnimTime;
    // The wrap applies to the shown position alone: with a length of 2 and AnimTime 5 the pawn is
    // posed at 1. The length test keeps fmod from dividing by zero.
    if ((AnimFlags & VORLANIM_Loop) && Seq->SequenceLength > 0.0f)
        Position = std::fmod(Position, Seq->SequenceLength);
    SetTimelineAnimPosition(Pawn, SkelComp, Inst->AnimName, Position);
    if ((AnimFlags & VORLANIM_SnapIn) && FVFXVorlManager::IsInGame())
        RefreshAttachmentScales(SkelComp);
}

void UVFXTrackAnim::FinishAnim(UVFXTrackInstanceAnim* Inst)
{
    if (_AnimOff(Inst))
        return;
    AQuorPawnBase* Pawn = VorlAnimGamePawn(Inst->Pawn);
    // Stricter than the test in UpdateInstance: the serials must be equal. An instance that has
    // been replaced would otherwise blend out the animation of its successor.
    if (!Pawn || Inst->PlaySerial != Pawn->AnimSerial || _OutOfPlay(Pawn))
        return;
    FinishTimelineAnim(Pawn, GetSkeletalComponent(Pawn), (AnimFlags & VORLANIM_BlendOutAtEnd) != 0,
                       BlendOutTime);
    // The name is cleared when the pawn blends back, so the next start has no old animation to
    // fade from. It stays when the pose is kept or when the play carries VORLPLAY_NotSequenceStep.
    const bool bKeepName = Inst->Owner && (Inst->Owner->GetPlayParam().PlayFlags & VORLPLAY_NotSequenceStep);
    if (FVFXVorlManager::IsInGame() && (AnimFlags & VORLANIM_BlendOutAtEnd) && !bKeepName)
        Pawn->TimelineAnimName = NAME_None;
}

void UVFXTrackAnim::OnInstanceStop(UVFXTrackInstance* Instance)
{
    // The finish runs once: a finished answer may have run it already.
    UVFXTrackInstanceAnim* Inst = Cast<UVFXTrackInstanceAnim>(Instance);
    if (Inst && !Inst->HasState(VORLANIMSTATE_Stopped))
    {
        Inst->AnimState |= VORLANIMSTATE_Stopped;
        FinishAnim(Inst);
    }
}

bool UVFXTrackInstanceAnim::IsFinished() const
{
    if (!Super::IsFinished())
        return false;
    const AQuorPawnBase* GamePawn = Cast<AQuorPawnBase>(Pawn);
    if (!GamePawn)
        return true;
    // This answer skips FinishWhenPlayedOut, so HoldToAnimEnd cannot keep the track open and
    // Stopped is left for OnInstanceStop to set.
    if (Owner && (Owner->GetPlayParam().PlayFlags & VORLPLAY_CameraHandover) && _OutOfPlay(GamePawn))
        return true;
    return FinishWhenPlayedOut();
}

float UVFXTrackAnim::GetDuration(UVFXVorlComponent* Component) const
{
    // The instance's name is preferred because it may have been composed at reset, when the
    // track's own name is none. Before an instance exists such a track reports the length for its
    // own name.
    const UVFXTrackInstanceAnim* Inst =
        Component ? Cast<UVFXTrackInstanceAnim>(Component->FindPointInstance(m_strName)) : nullptr;
    return SequenceLength(Component, Inst ? Inst->AnimName : m_strAnimSeqName);
}

UVFXTrackInstance* UVFXTrackAnim::CreateInstance(UObject* Outer)
{
    return MakeTrackInstance<UVFXTrackInstanceAnim>(this, Outer);
}
