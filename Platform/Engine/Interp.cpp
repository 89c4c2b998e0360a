/*
 * Plays a sequence of timed tracks on actors and drives its clock from an action's inputs.
 * Activation finds the linked data, builds a group instance per bound actor and a track instance
 * per track, applies the chosen input and then updates the tracks at the resulting position. Each
 * latent update moves Position and passes it through the group instances to their tracks, which
 * act on the actor found through their instance's outer chain. Track instances are matched to
 * tracks by array index, so the two arrays must stay parallel. Teardown runs the other way and
 * must end the track instances while the group actor is still set.
 */
#include "Platform/Engine/Interp.h"

#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/InterpAnimNotify.h"
#include "Platform/Engine/InterpKeys.h"
#include "Platform/Engine/InterpTracks.h"

#include "Platform/Core/Math.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(UInterpTrack)
IMPLEMENT_CLASS(UInterpTrackInst)
IMPLEMENT_CLASS(UInterpGroup)
IMPLEMENT_CLASS(UInterpGroupInst)
IMPLEMENT_STRUCT(FDirectorTrackCut)
IMPLEMENT_CLASS(UInterpTrackDirector)
IMPLEMENT_CLASS(UInterpTrackInstDirector)
IMPLEMENT_CLASS(UInterpGroupDirector)
IMPLEMENT_CLASS(UInterpGroupInstDirector)
IMPLEMENT_STRUCT(FAnimControlTrackKey)
IMPLEMENT_CLASS(UInterpTrackAnimControl)
IMPLEMENT_CLASS(UInterpTrackInstAnimControl)
IMPLEMENT_CLASS(UInterpData)
IMPLEMENT_CLASS(USeqAct_Interp)

void UInterpTrack::StaticRegisterProperties(UClass*)
{
    // TrackInstClass is not registered as a property; each track kind's constructor sets it.
    VDK_PROPERTY(UInterpTrack, TrackTitle, CPF_Edit);
    VDK_PROPERTY(UInterpTrack, bDisableTrack, CPF_Edit);
}

void UInterpGroup::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpGroup, GroupName, CPF_Edit);
    VDK_PROPERTY(UInterpGroup, InterpTracks, CPF_Edit);
    VDK_PROPERTY(UInterpGroup, GroupAnimSets, CPF_Edit);
    VDK_PROPERTY(UInterpGroup, AnimTree, CPF_Edit);
}

void UInterpGroupInst::StaticRegisterProperties(UClass*)
{
    // These bindings exist for one run: InitGroupInst fills them and TermGroupInst lets go of the
    // actor.
    VDK_PROPERTY(UInterpGroupInst, Group, CPF_Transient);
    VDK_PROPERTY(UInterpGroupInst, GroupActor, CPF_Transient);
    VDK_PROPERTY(UInterpGroupInst, TrackInst, CPF_Transient);
}

void FDirectorTrackCut::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FDirectorTrackCut, Time, CPF_Edit);
    VDK_PROPERTY(FDirectorTrackCut, TargetCamGroup, CPF_Edit);
}

void UInterpTrackDirector::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackDirector, CutTrack, CPF_Edit);
}

void UInterpTrackInstDirector::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackInstDirector, OldViewTarget, CPF_Transient);
}

void FAnimControlTrackKey::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FAnimControlTrackKey, StartTime, CPF_Edit);
    VDK_PROPERTY(FAnimControlTrackKey, AnimSeqName, CPF_Edit);
    VDK_PROPERTY(FAnimControlTrackKey, AnimStartOffset, CPF_Edit);
    VDK_PROPERTY(FAnimControlTrackKey, AnimEndOffset, CPF_Edit);
    VDK_PROPERTY(FAnimControlTrackKey, AnimPlayRate, CPF_Edit);
    VDK_PROPERTY(FAnimControlTrackKey, bLooping, CPF_Edit);
    VDK_PROPERTY(FAnimControlTrackKey, bReverse, CPF_Edit); // reverse play
    VDK_PROPERTY(FAnimControlTrackKey, bOffsetMotion, CPF_Edit);
}

void UInterpTrackAnimControl::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackAnimControl, SlotName, CPF_Edit);
    VDK_PROPERTY(UInterpTrackAnimControl, AnimSeqs, CPF_Edit);
}

void UInterpData::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpData, InterpLength, CPF_Edit);
    VDK_PROPERTY(UInterpData, EdSectionStart, CPF_Edit);
    VDK_PROPERTY(UInterpData, EdSectionEnd, CPF_Edit);
    VDK_PROPERTY(UInterpData, InterpGroups, CPF_Edit);
}

void USeqAct_Interp::StaticRegisterProperties(UClass*)
{
    // InterpData is looked up again from the "Data" link by InitInterp, so it is registered as
    // transient along with the instances built from it.
    VDK_PROPERTY(USeqAct_Interp, InterpData, CPF_Transient);
    VDK_PROPERTY(USeqAct_Interp, GroupInst, CPF_Transient);
    VDK_PROPERTY(USeqAct_Interp, PlayRate, CPF_Edit);
    VDK_PROPERTY(USeqAct_Interp, bLooping, CPF_Edit);
}

// ---- Tracks and instances ----

UInterpTrack::UInterpTrack()
{
    // A derived constructor runs after this one and replaces the class, so a track kind without
    // its own instance class keeps the plain one.
    TrackInstClass = UInterpTrackInst::StaticClass();
}

// Takes the first and last key by index, not by comparing times, so the result is right only while
// the keys are in time order.
void UInterpTrack::GetTimeRange(float& StartTime, float& EndTime) const
{
    const int32 Num = GetNumKeyframes();
    StartTime = Num > 0 ? GetKeyframeTime(0) : 0.0f;
    EndTime = Num > 0 ? GetKeyframeTime(Num - 1) : 0.0f;
}

void UInterpTrack::ConditionalPreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    if (!bDisableTrack)
        PreviewUpdateTrack(NewPosition, TrInst);
}

void UInterpTrack::ConditionalUpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump)
{
    if (!bDisableTrack)
        UpdateTrack(NewPosition, TrInst, bJump);
}

// Passing bJump as true makes scrubbing count as a set position; the animation track, for one,
// then asks for no notifies.
void UInterpTrack::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    UpdateTrack(NewPosition, TrInst, true);
}

FColor UInterpTrack::GetKeyframeColor(int32) const
{
    return FColor(0, 0, 0, 255);
}

// This is when the last key starts; whatever that key plays may run on past it.
float UInterpTrack::GetTrackEndTime() const
{
    const int32 Num = GetNumKeyframes();
    return Num > 0 ? GetKeyframeTime(Num - 1) : 0.0f;
}

// Relies on InitGroupInst constructing the track instance with the group instance as its outer.
// Gives null once TermGroupInst has cleared GroupActor.
AActor* UInterpTrackInst::GetGroupActor() const
{
    const UInterpGroupInst* GrInst = Cast<UInterpGroupInst>(GetOuter());
    return GrInst ? GrInst->GetGroupActor() : nullptr;
}

UInterpGroupInst* UInterpTrackInst::GetGroupInst() const
{
    return Cast<UInterpGroupInst>(GetOuter());
}

// Climbs two outers, track instance to group instance to action, and gives null if either is of
// another class.
USeqAct_Interp* UInterpTrackInst::GetInterpAction() const
{
    const UInterpGroupInst* GrInst = GetGroupInst();
    return GrInst ? Cast<USeqAct_Interp>(GrInst->GetOuter()) : nullptr;
}

void UInterpGroupInst::InitGroupInst(UInterpGroup* InGroup, AActor* InGroupActor)
{
    // Group and actor are set before any track instance is made, because InitTrackInst reads them
    // back through its outer.
    Group = InGroup;
    GroupActor = InGroupActor;
    TrackInst.clear();
    if (!Group)
        return;
    for (UInterpTrack* Track : Group->InterpTracks)
    {
        // A null track, or one whose class is missing or unrelated, still gets a plain instance.
        // Skipping it would shift the later entries, and UpdateInterp would pair them with the
        // wrong tracks.
        UClass* InstClass = Track ? Track->TrackInstClass : nullptr;
        if (!InstClass || !InstClass->IsChildOf(UInterpTrackInst::StaticClass()))
            InstClass = UInterpTrackInst::StaticClass();
        UInterpTrackInst* Inst = ConstructObject<UInterpTrackInst>(InstClass, this);
        TrackInst.push_back(Inst);
        if (Inst && Track)
            Inst->InitTrackInst(Track);
    }
}

void UInterpGroupInst::TermGroupInst(bool bDeleteTrackInst)
{
    for (size_t I = 0; I < TrackInst.size(); ++I)
    {
        // The group's track array may have become shorter than TrackInst, so the index is checked;
        // an instance without a track is not terminated.
        UInterpTrack* Track = Group && I < Group->InterpTracks.size() ? Group->InterpTracks[I] : nullptr;
        if (TrackInst[I] && Track)
            TrackInst[I]->TermTrackInst(Track);
    }
    if (bDeleteTrackInst)
    {
        for (UInterpTrackInst* Inst : TrackInst)
            if (Inst)
                Inst->MarkPendingKill();
        TrackInst.clear();
    }
    // Cleared last: the TermTrackInst calls above still need the actor, to give back the view or
    // to send the finishing event.
    GroupActor = nullptr;
}

// ---- Director ----

UInterpTrackDirector::UInterpTrackDirector()
{
    TrackInstClass = UInterpTrackInstDirector::StaticClass();
}

// An index out of range answers 0, which looks the same as a cut at time 0.
float UInterpTrackDirector::GetKeyframeTime(int32 KeyIndex) const
{
    return KeyIndex >= 0 && KeyIndex < int32(CutTrack.size()) ? CutTrack[size_t(KeyIndex)].Time : 0.0f;
}

// Walks the cuts until one lies after CurrentTime, so CutTrack must be sorted. With cuts at 0, 2
// and 5, time 3 gives the cut at 2, and time 5 exactly gives the cut at 5. Before the first cut
// the name is None and CutTime is 0.
FName UInterpTrackDirector::GetViewedGroupName(float CurrentTime, float& CutTime) const
{
    FName Viewed;
    CutTime = 0.0f;
    for (const FDirectorTrackCut& Cut : CutTrack)
    {
        if (Cut.Time > CurrentTime)
            break;
        Viewed = Cut.TargetCamGroup;
        CutTime = Cut.Time;
    }
    return Viewed;
}

// The group actor here is the player controller that InitInterp bound to the director group. The
// viewed group is resolved to its first instance on each update, so a cut to a group with several
// actors shows the first one bound.
void UInterpTrackDirector::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    auto* Inst = Cast<UInterpTrackInstDirector>(TrInst);
    auto* PC = Cast<APlayerController>(TrInst ? TrInst->GetGroupActor() : nullptr);
    USeqAct_Interp* Action = TrInst ? TrInst->GetInterpAction() : nullptr;
    // A track without cuts leaves the view to whoever holds it.
    if (!Inst || !PC || !Action || CutTrack.empty())
        return;
    float CutTime = 0.0f;
    const FName Viewed = GetViewedGroupName(NewPosition, CutTime);
    AActor* Target = nullptr;
    if (!Viewed.IsNone())
        if (UInterpGroupInst* Shown = Action->FindFirstGroupInst(Viewed))
            Target = Shown->GetGroupActor();
    // Before the first cut, or a cut to a group without an actor: the view
    // the player had.
    if (!Target)
        Target = Inst->OldViewTarget;
    // The target is set only when it differs, so an unchanged shot does not call SetViewTarget on
    // each update.
    if (Target && PC->GetViewTarget() != Target)
        PC->SetViewTarget(Target);
}

void UInterpTrackInstDirector::InitTrackInst(UInterpTrack* Track)
{
    // The flag is separate from the pointer so that a saved null view target can be told from
    // nothing saved.
    bHasOldViewTarget = false;
    OldViewTarget = nullptr;
    // Only a track that cuts takes the view, and gives it back at its end.
    const auto* Director = Cast<UInterpTrackDirector>(Track);
    if (Director && Director->CutTrack.empty())
        return;
    if (auto* PC = Cast<APlayerController>(GetGroupActor()))
    {
        OldViewTarget = PC->GetViewTarget();
        bHasOldViewTarget = true;
    }
}

// Gives back the saved view if the controller's view now differs from it. A saved actor marked
// bDeleteMe is replaced by null. Both fields are reset afterwards, so a second call changes
// nothing.
void UInterpTrackInstDirector::TermTrackInst(UInterpTrack*)
{
    auto* PC = Cast<APlayerController>(GetGroupActor());
    if (PC && bHasOldViewTarget && PC->GetViewTarget() != OldViewTarget)
        PC->SetViewTarget(OldViewTarget && !OldViewTarget->bDeleteMe ? OldViewTarget : nullptr);
    bHasOldViewTarget = false;
    OldViewTarget = nullptr;
}

// A disabled director track is passed over, so a later enabled one in the same group can be the
// answer.
UInterpTrackDirector* UInterpGroupDirector::GetDirectorTrack() const
{
    for (UInterpTrack* Track : InterpTracks)
        if (UInterpTrackDirector* Director = Cast<UInterpTrackDirector>(Track);
            Director && !Director->bDisableTrack)
            return Director;
    return nullptr;
}

// ---- Animation control ----

// An animation key's time is its StartTime.
template <> struct TInterpKeyTime<FAnimControlTrackKey>
{
    // The mutable overload returns a reference so that a key's time can be rewritten in place; the
    // const one returns a copy.
    static float& Of(FAnimControlTrackKey& Key) { return Key.StartTime; }
    static float Of(const FAnimControlTrackKey& Key) { return Key.StartTime; }
};

UInterpTrackAnimControl::UInterpTrackAnimControl()
{
    TrackInstClass = UInterpTrackInstAnimControl::StaticClass();
}

// A new key plays no sequence yet, at the normal rate.
VDK_INTERP_KEY_ARRAY_SLOTS(UInterpTrackAnimControl, AnimSeqs, FAnimControlTrackKey)

int32 UInterpTrackAnimControl::FindKeyAt(float InPosition) const
{
    // The scan stops at the first key that starts later, which needs AnimSeqs in time order. Of
    // several keys at the same time, the last one wins.
    int32 Found = INDEX_NONE;
    for (size_t I = 0; I < AnimSeqs.size() && AnimSeqs[I].StartTime <= InPosition; ++I)
        Found = int32(I);
    return Found;
}

float UInterpTrackAnimControl::GetAnimPosition(int32 KeyIndex, float InPosition) const
{
    if (KeyIndex < 0 || KeyIndex >= int32(AnimSeqs.size()))
        return 0.0f;
    const FAnimControlTrackKey& Key = AnimSeqs[size_t(KeyIndex)];
    // With AnimStartOffset 0.5, StartTime 2 and AnimPlayRate 2, track position 3 gives 0.5 + 1 * 2
    // = 2.5. Nothing is clamped: a position before StartTime gives less than the offset at a
    // positive rate, which UpdateTrack corrects for a waiting animation.
    return Key.AnimStartOffset + (InPosition - Key.StartTime) * Key.AnimPlayRate;
}

// A blend key is told by its sequence name alone; it shares the array and the time order with the
// plain keys.
bool UInterpTrackAnimControl::IsBlendKey(int32 KeyIndex) const
{
    return KeyIndex >= 0 && KeyIndex < int32(AnimSeqs.size()) &&
           AnimSeqs[size_t(KeyIndex)].AnimSeqName == FName(InterpAnimBlendKeyName);
}

// The fade lasts until the next key of either kind. A blend key at 2 followed by a key at 3 ends
// at 3; as the last key it ends at 2.5.
float UInterpTrackAnimControl::GetBlendKeyEndTime(int32 KeyIndex) const
{
    if (KeyIndex < 0 || KeyIndex >= int32(AnimSeqs.size()))
        return 0.0f;
    const float Start = AnimSeqs[size_t(KeyIndex)].StartTime;
    return KeyIndex + 1 < int32(AnimSeqs.size()) ? AnimSeqs[size_t(KeyIndex) + 1].StartTime
                                                 : Start + InterpAnimLastBlendSeconds;
}

namespace
{
// Notifies are requested only for played time, so jumping over part of an animation does not ask
// for its events. ChannelIndex keeps its default of 0.
void SendAnimPosition(AActor* Actor, FName Slot, const FAnimControlTrackKey& Key, float Position, bool bJump)
{
    FAnimControlSetPositionParams Params;
    Params.SlotName = Slot;
    Params.AnimSeqName = Key.AnimSeqName;
    Params.Position = Position;
    Params.bFireNotifies = !bJump;
    Params.bLooping = Key.bLooping;
    Actor->ProcessEvent(FName(TEXT("SetAnimPosition")), &Params);
}

// A BlendTime of 0 is sent because the track works out the fade itself and sends a new weight on
// each update.
void SendBlendMain(AActor* Actor, float MainWeight)
{
    FAnimControlBlendParams Params;
    Params.Weight = MainWeight;
    Params.BlendTime = 0.0f;
    Actor->ProcessEvent(FName(TEXT("AnimControlSetBlendMain")), &Params);
}
} // namespace

// Sends either one animation to the track's slot or, on a blend key, two animations to "Main" and
// "Blend" with a weight. With plain key A at 0, a blend key at 2 and plain key B at 3, position
// 2.25 gives Alpha 0.25: A goes on at weight 0.75 while B is held at its start offset.
void UInterpTrackAnimControl::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump)
{
    AActor* Actor = TrInst ? TrInst->GetGroupActor() : nullptr;
    const int32 Key = FindKeyAt(NewPosition);
    auto* Inst = Cast<UInterpTrackInstAnimControl>(TrInst);
    // Before the first key nothing is sent. bDisableTrack is tested here too, since UpdateTrack
    // can be called without going through the conditional wrappers.
    if (!Actor || Key == INDEX_NONE || bDisableTrack)
        return;
    if (!IsBlendKey(Key))
    {
        // On leaving a blend the full weight goes back to "Main" before the plain key plays. The
        // flag limits this to one event per blend.
        if (Inst && Inst->bBlendActive)
        {
            SendBlendMain(Actor, 1.0f);
            Inst->bBlendActive = false;
        }
        SendAnimPosition(Actor, SlotName, AnimSeqs[size_t(Key)], GetAnimPosition(Key, NewPosition), bJump);
    }
    else
    {
        // From the last plain key before the blend to the first after it.
        int32 From = Key - 1;
        // Neighbouring blend keys are skipped in both directions, as they name no animation to
        // play. Either search can run off the array, and that side is then not sent.
        while (From >= 0 && IsBlendKey(From))
            --From;
        int32 To = Key + 1;
        while (To < int32(AnimSeqs.size()) && IsBlendKey(To))
            ++To;
        const float Start = AnimSeqs[size_t(Key)].StartTime;
        const float Span = GetBlendKeyEndTime(Key) - Start;
        // A blend key at the same time as the next key has no span; Alpha is then 1, which also
        // avoids dividing by zero.
        const float Alpha = Span > 0.0f ? Clamp((NewPosition - Start) / Span, 0.0f, 1.0f) : 1.0f;
        const FName Main(TEXT("Main"));
        const FName Blend(TEXT("Blend"));
        if (From >= 0)
            SendAnimPosition(Actor, Main, AnimSeqs[size_t(From)], GetAnimPosition(From, NewPosition), bJump);
        if (To < int32(AnimSeqs.size()))
        {
            // The next animation waits at its start until its key.
            const FAnimControlTrackKey& Next = AnimSeqs[size_t(To)];
            SendAnimPosition(Actor, Blend, Next, Max(GetAnimPosition(To, NewPosition), Next.AnimStartOffset),
                             bJump);
        }
        SendBlendMain(Actor, 1.0f - Alpha);
        if (Inst)
            Inst->bBlendActive = true;
    }
    if (Inst)
        Inst->LastUpdatePosition = NewPosition;
}

namespace
{
UInterpGroup* GroupOf(const UInterpTrackInst* Inst)
{
    const UInterpGroupInst* GrInst = Cast<UInterpGroupInst>(Inst->GetOuter());
    return GrInst ? GrInst->Group : nullptr;
}
} // namespace

// The group is handed over by the address of a local pointer, which is the event's whole parameter
// block. UpdateTrack relies on this having run first to announce the group to the actor.
void UInterpTrackInstAnimControl::InitTrackInst(UInterpTrack*)
{
    LastUpdatePosition = 0.0f;
    UInterpGroup* Group = GroupOf(this);
    if (AActor* Actor = GetGroupActor())
        Actor->ProcessEvent(FName(TEXT("BeginAnimControl")), &Group);
}

void UInterpTrackInstAnimControl::TermTrackInst(UInterpTrack*)
{
    UInterpGroup* Group = GroupOf(this);
    if (AActor* Actor = GetGroupActor())
        Actor->ProcessEvent(FName(TEXT("FinishAnimControl")), &Group);
}

// ---- Data ----

UObject** UInterpData::GetObjectRef(int32 Idx)
{
    // Callers want the address of an object pointer, so the object keeps a pointer to itself. It
    // is refreshed on each call, so a write through an earlier result does not last.
    Self = this;
    return Idx == 0 ? &Self : nullptr;
}

UInterpGroupDirector* UInterpData::FindDirectorGroup() const
{
    for (UInterpGroup* Group : InterpGroups)
        if (UInterpGroupDirector* Director = Cast<UInterpGroupDirector>(Group))
            return Director;
    return nullptr;
}

UInterpGroup* UInterpData::FindGroupByName(FName GroupName) const
{
    for (UInterpGroup* Group : InterpGroups)
        if (Group && Group->GroupName == GroupName)
            return Group;
    return nullptr;
}

// ---- The interp action ----

USeqAct_Interp::USeqAct_Interp()
{
    // The order of these links is a contract: HandleInput switches on the input index, and
    // DeActivated fires output 0 or 1.
    InputLinks.clear();
    for (const TCHAR* Desc : {TEXT("Play"), TEXT("Reverse"), TEXT("Stop"), TEXT("Pause"), TEXT("Change Dir")})
        InputLinks.push_back(FSeqOpInputLink{FString(Desc)});
    OutputLinks.clear();
    OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Completed"))});
    OutputLinks.push_back(FSeqOpOutputLink{{}, FString(TEXT("Reversed"))});
    VariableLinks.clear();
    VariableLinks.push_back(FSeqVarLink{{}, FString(TEXT("Data"))});
    // DeActivated picks the one output to fire, so automatic activation is turned off.
    bAutoActivateOutputLinks = false;
}

UInterpData* USeqAct_Interp::FindInterpDataFromVariable() const
{
    TArray<UObject**> Refs;
    GetObjectVars(Refs, TEXT("Data"));
    for (UObject** R : Refs)
        if (UInterpData* Data = Cast<UInterpData>(*R))
            return Data;
    return nullptr;
}

// The group name serves as the variable link's description. An actor linked twice is added once,
// which keeps InitInterp from making two instances that drive the same actor.
void USeqAct_Interp::GetGroupActors(FName GroupName, TArray<AActor*>& Out) const
{
    const FString Desc = GroupName.ToString();
    TArray<UObject**> Refs;
    GetObjectVars(Refs, *Desc);
    for (UObject** R : Refs)
        if (AActor* A = Cast<AActor>(*R); A && std::find(Out.begin(), Out.end(), A) == Out.end())
            Out.push_back(A);
}

// Ends the previous run first, so activating again does not stack instances. Without linked data,
// GroupInst stays empty and InterpData is null.
void USeqAct_Interp::InitInterp()
{
    TermInterp();
    InterpData = FindInterpDataFromVariable();
    if (!InterpData)
        return;
    for (UInterpGroup* Group : InterpData->InterpGroups)
    {
        if (!Group)
            continue;
        if (Group->IsA<UInterpGroupDirector>())
        {
            UInterpGroupInst* Inst = ConstructObject<UInterpGroupInstDirector>(this);
            GroupInst.push_back(Inst);
            Inst->InitGroupInst(Group, GWorld ? GWorld->GetPlayerController(0) : nullptr);
            continue;
        }
        TArray<AActor*> Actors;
        GetGroupActors(Group->GroupName, Actors);
        // A null entry makes the loop below run once, so a group without actors still gets an
        // instance and its tracks are still updated.
        if (Actors.empty())
            Actors.push_back(nullptr);
        for (AActor* Actor : Actors)
        {
            // The action is the outer, which GetInterpAction depends on. The instance joins
            // GroupInst before its tracks are initialised.
            UInterpGroupInst* Inst = ConstructObject<UInterpGroupInst>(this);
            GroupInst.push_back(Inst);
            Inst->InitGroupInst(Group, Actor);
        }
    }
}

// InterpData and the play state are left as they are; only the instances go.
void USeqAct_Interp::TermInterp()
{
    for (UInterpGroupInst* Inst : GroupInst)
        if (Inst)
        {
            Inst->TermGroupInst(true);
            Inst->MarkPendingKill();
        }
    GroupInst.clear();
}

UInterpGroupInst* USeqAct_Interp::FindFirstGroupInst(FName GroupName) const
{
    for (UInterpGroupInst* Inst : GroupInst)
        if (Inst && Inst->Group && Inst->Group->GroupName == GroupName)
            return Inst;
    return nullptr;
}

// From a stop, play starts at 0. A paused play resumes where it was, and a play running in reverse
// turns round at its current position. When already running forward, nothing changes.
void USeqAct_Interp::Play()
{
    if (bIsPlaying && !bPaused && !bReversePlayback)
        return;
    if (!bPaused && !bIsPlaying)
        Position = 0.0f;
    bReversePlayback = false;
    bIsPlaying = true;
    bPaused = false;
}

void USeqAct_Interp::Reverse()
{
    // Only a stopped action starts from the end; a running or paused one turns round in place.
    // InterpData must be found before this, which is why Activated calls InitInterp first.
    if (!bPaused && !bIsPlaying && InterpData)
        Position = InterpData->InterpLength;
    bReversePlayback = true;
    bIsPlaying = true;
    bPaused = false;
}

// Position is kept, but a later Play or Reverse starts from its own end again because both flags
// are clear. UpdateLatent then reports the play as over.
void USeqAct_Interp::Stop()
{
    bIsPlaying = false;
    bPaused = false;
}

// Toggles, so a second Pause resumes. bIsPlaying stays true while paused, which keeps the latent
// action alive.
void USeqAct_Interp::Pause()
{
    if (bIsPlaying)
        bPaused = !bPaused;
}

void USeqAct_Interp::ChangeDirection()
{
    bReversePlayback = !bReversePlayback;
}

void USeqAct_Interp::SetPosition(float NewPosition, bool bJump)
{
    UpdateInterp(NewPosition, bJump);
}

void USeqAct_Interp::SkipToEnd()
{
    if (!bIsPlaying || !InterpData)
        return;
    // The tracks are updated as a jump before the flags change. Clearing bReversePlayback below
    // makes DeActivated fire Completed even if the play was in reverse.
    UpdateInterp(InterpData->InterpLength, true);
    bIsPlaying = false;
    bPaused = false;
    bReversePlayback = false;
}

void USeqAct_Interp::SkipToEndSubtitleAware()
{
    // The flag holds just for this call; left set, it would keep later updates from reaching
    // subtitle tracks.
    bSkipSubtitleTracks = true;
    SkipToEnd();
    bSkipSubtitleTracks = false;
}

void USeqAct_Interp::UpdateInterp(float NewPosition, bool bJump)
{
    const float Length = InterpData ? InterpData->InterpLength : 0.0f;
    // With length 5, position 7 becomes 5 and -1 becomes 0. Missing data or a negative length
    // counts as 0, so the range is never inverted.
    Position = Clamp(NewPosition, 0.0f, Max(Length, 0.0f));
    for (UInterpGroupInst* Inst : GroupInst)
    {
        if (!Inst || !Inst->Group)
            continue;
        // Both sizes bound the loop, as the group's track list can differ in length from the
        // instances made at the start.
        for (size_t I = 0; I < Inst->TrackInst.size() && I < Inst->Group->InterpTracks.size(); ++I)
            if (UInterpTrack* Track = Inst->Group->InterpTracks[I];
                Track && !(bSkipSubtitleTracks && Track->IsSubtitleTrack()))
                Track->ConditionalUpdateTrack(Position, Inst->TrackInst[I], bJump);
    }
}

// Advances the clock by one frame and updates the tracks once, or twice when a loop wraps. Without
// looping, 4.9 plus 0.2 in a length of 5 is clamped to 5, and that last position is still applied
// after bIsPlaying is cleared.
void USeqAct_Interp::StepInterp(float DeltaTime)
{
    if (!bIsPlaying || bPaused || !InterpData)
        return;
    const float Length = Max(InterpData->InterpLength, 0.0f);
    float NewPosition = Position + (bReversePlayback ? -1.0f : 1.0f) * DeltaTime * PlayRate;
    // Only the end in the playing direction ends the play (a frame without
    // time at the start of a forward play goes on).
    if (bReversePlayback ? NewPosition <= 0.0f : NewPosition >= Length)
    {
        // A length of 0 cannot loop; it takes the other branch, which keeps fmod from a zero
        // divisor.
        if (bLooping && Length > 0.0f)
        {
            // Wraps to the other end, jumping there.
            NewPosition = std::fmod(NewPosition, Length);
            if (NewPosition < 0.0f)
                NewPosition += Length;
            // The jump puts the tracks at the far end first, so the update below counts as played
            // time from there and may fire notifies.
            UpdateInterp(bReversePlayback ? Length : 0.0f, true);
        }
        else
        {
            NewPosition = Clamp(NewPosition, 0.0f, Length);
            bIsPlaying = false;
        }
    }
    UpdateInterp(NewPosition, false);
}

void USeqAct_Interp::HandleInput(int32 Index)
{
    switch (Index)
    {
        case 0:
            Play();
            break;
        case 1:
            Reverse();
            break;
        case 2:
            Stop();
            break;
        case 3:
            Pause();
            break;
        case 4:
            ChangeDirection();
            break;
        default:
            break;
    }
}

void USeqAct_Interp::Activated()
{
    // The order matters: the instances and data must exist before the input is handled, and the
    // input settles Position before the tracks are placed. That first placement is a jump.
    USeqAct_Latent::Activated();
    InitInterp();
    HandleInput(ActiveInputIdx);
    UpdateInterp(Position, true);
}

// Handles only the input: the instances and Position are kept, so a new impulse steers the current
// run and does not rebuild it.
void USeqAct_Interp::OnReceivedImpulse()
{
    HandleInput(ActiveInputIdx);
}

// Steps first, so the frame that reaches the end also reports it. A paused play answers false
// unless bAborted is set.
bool USeqAct_Interp::UpdateLatent(float DeltaTime)
{
    StepInterp(DeltaTime);
    return !bIsPlaying || bAborted;
}

void USeqAct_Interp::DeActivated()
{
    // The direction at this moment chooses the output. The instances end before the output fires,
    // so a director has already given back the view when linked actions start.
    const bool bReversed = bReversePlayback;
    TermInterp();
    ActivateOutputLink(bReversed ? 1 : 0);
}

// bPaused is not tested, so a paused Matinee still counts. After DeActivated has emptied
// GroupInst, an action no longer does.
bool IsDirectedMatineePlaying()
{
    for (TObjectIterator<USeqAct_Interp> It; It; ++It)
        if (!It->IsPendingKill() && It->bIsPlaying &&
            std::any_of(It->GroupInst.begin(), It->GroupInst.end(),
                        [](const UInterpGroupInst* G) { return G && G->IsA<UInterpGroupInstDirector>(); }))
            return true;
    return false;
}

void appRegisterInterpClasses()
{
    // The returned classes are dropped; the calls are made for their effect of setting the classes
    // up.
    UInterpGroup::StaticClass();
    UInterpGroupInst::StaticClass();
    UInterpTrackInst::StaticClass();
    UInterpTrackDirector::StaticClass();
    UInterpTrackInstDirector::StaticClass();
    UInterpGroupDirector::StaticClass();
    UInterpGroupInstDirector::StaticClass();
    UInterpTrackAnimControl::StaticClass();
    UInterpTrackInstAnimControl::StaticClass();
    UInterpTrackInstQvAnimNotifyReceiver::StaticClass();
    UInterpData::StaticClass();
    USeqAct_Interp::StaticClass();
    appRegisterInterpTrackClasses();
}
