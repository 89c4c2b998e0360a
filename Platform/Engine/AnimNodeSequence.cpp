/*
 * Plays one animation sequence per node and samples it into bone transforms. A name is resolved to
 * a sequence and its set, which are bound together; ticks then move CurrentTime, and GetBoneAtoms
 * reads the pose at that time. Ticks and notifying jumps share AdvanceBy, which handles looping,
 * stopping and notifies. The face node reuses this playback but finds its sequence in a set chosen
 * by group name.
 */
#include "Platform/Engine/AnimNodeSequence.h"

#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

IMPLEMENT_CLASS(UAnimNodeSequence)
IMPLEMENT_CLASS(UAnimNodeFaceFX)

void UAnimNodeSequence::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeSequence, AnimSeqName, CPF_Edit);
    VDK_PROPERTY(UAnimNodeSequence, Rate, CPF_Edit);
    VDK_PROPERTY(UAnimNodeSequence, bPlaying, CPF_Edit);
    VDK_PROPERTY(UAnimNodeSequence, bLooping, CPF_Edit);
    VDK_PROPERTY(UAnimNodeSequence, bNoNotifies, CPF_Edit);
    VDK_PROPERTY(UAnimNodeSequence, CurrentTime, CPF_Edit);
}

void UAnimNodeSequence::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    Super::InitAnim(MeshComp, Parent);
    if (!AnimSeqName.IsNone())
        SetAnim(AnimSeqName);
}

void UAnimNodeSequence::BindSequence(UAnimSequence* Seq, UAnimSet* Set)
{
    AnimSeq = Seq;
    AnimSet = Set;
    // The time survives a rebind, cut to the new length: 1.5 s on a 1 s sequence becomes 1 s.
    // Without a sequence it returns to 0.
    CurrentTime = Seq ? Clamp(CurrentTime, 0.0f, Seq->SequenceLength) : 0.0f;
}

void UAnimNodeSequence::SetAnim(FName Sequence)
{
    AnimSeqName = Sequence;
    UAnimSet* Set = nullptr;
    UAnimSequence* Seq =
        SkelComponent && !Sequence.IsNone() ? SkelComponent->FindAnimSequence(Sequence, &Set) : nullptr;
    BindSequence(Seq, Set);
}

float UAnimNodeSequence::GetAnimPlaybackLength() const
{
    return AnimSeq ? AnimSeq->SequenceLength : 0.0f;
}

float UAnimNodeSequence::GetEffectiveRate() const
{
    return Rate * (AnimSeq ? AnimSeq->RateScale : 1.0f) *
           (SkelComponent ? SkelComponent->GlobalAnimRateScale : 1.0f);
}

void UAnimNodeSequence::PlayAnim(bool bLoop, float InRate, float StartTime)
{
    bLooping = bLoop;
    Rate = InRate;
    SetPosition(StartTime, false);
    bPlaying = true;
}

void UAnimNodeSequence::SetPosition(float NewTime, bool bFireNotifies)
{
    const float Length = GetAnimPlaybackLength();
    const float Target = Clamp(NewTime, 0.0f, Length);
    // Target already lies within the length, so this move does not loop, and a backward jump fires
    // nothing because AdvanceBy notifies only for positive moves.
    if (bFireNotifies)
        AdvanceBy(Target - CurrentTime, true);
    CurrentTime = Target;
}

void UAnimNodeSequence::AdvanceBy(float MoveDelta, bool bFireNotifies)
{
    if (!AnimSeq)
        return;
    const float Length = AnimSeq->SequenceLength;
    const float From = CurrentTime;
    float To = From + MoveDelta;
    bool bEnded = false;
    bool bWrapped = false;
    // For a length of 2, moving 0.3 from 1.9 gives 2.2: a looping node wraps to 0.2, another stops
    // at 2. Backward, -0.2 wraps to 1.8. Landing exactly on the end is not yet an end.
    if (To > Length || To < 0.0f)
    {
        if (bLooping && Length > 0.0f)
        {
            To = appFmod(To, Length);
            if (To < 0.0f)
                To += Length;
            bWrapped = true;
        }
        else
        {
            To = Clamp(To, 0.0f, Length);
            bEnded = true;
        }
    }
    if (bFireNotifies && SkelComponent && !bNoNotifies && MoveDelta > 0.0f)
    {
        // Notifies in (From, To], or (From, Length] then [0, To] after a wrap.
        for (const FAnimNotifyEvent& N : AnimSeq->Notifies)
        {
            // A wrap from 1.9 to 0.2 passes notifies at 1.95 and 0.1. Each fires at most once per
            // call, however many loops the move spans, and in array order. One at time 0 fires
            // only on a wrap.
            const bool Passed = bWrapped ? (N.Time > From || N.Time <= To) : (N.Time > From && N.Time <= To);
            if (Passed)
                SkelComponent->NotifyAnim(this, N);
        }
    }
    // Written after the notifies, so their receivers still see the time before the move.
    CurrentTime = To;
    if (bEnded && MoveDelta != 0.0f)
        bPlaying = false;
}

void UAnimNodeSequence::TickAnim(float DeltaSeconds, float TotalWeight)
{
    // A node shared by several parents is ticked through each of them, but its time must advance
    // only once.
    if (!TakeTick())
        return;
    Super::TickAnim(DeltaSeconds, TotalWeight);
    // A node with no weight keeps advancing, which holds its place in the sequence, but sends no
    // notifies.
    if (bPlaying && AnimSeq)
        AdvanceBy(DeltaSeconds * GetEffectiveRate(), TotalWeight > 0.0f);
}

void UAnimNodeSequence::GetBoneAtoms(TArray<FBoneAtom>& Atoms)
{
    // The reference pose goes in first because bones without a track are skipped below.
    FillRefPose(Atoms);
    if (!AnimSeq || !AnimSet || !SkelComponent || !SkelComponent->SkeletalMesh)
        return;
    const TArray<int32>& Linkup = AnimSet->GetMeshLinkup(SkelComponent->SkeletalMesh);
    for (size_t Bone = 0; Bone < Atoms.size() && Bone < Linkup.size(); ++Bone)
        if (Linkup[Bone] != INDEX_NONE)
            AnimSeq->GetBoneAtom(Linkup[Bone], CurrentTime, Atoms[Bone]);
}

// ---- UAnimNodeFaceFX ----

void UAnimNodeFaceFX::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeFaceFX, FaceFXGroupName, CPF_Edit);
    VDK_PROPERTY(UAnimNodeFaceFX, FaceFXAnimName, CPF_Edit);
}

void UAnimNodeFaceFX::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    // Bypasses the sequence node's InitAnim, whose SetAnim would search by sequence name alone and
    // ignore the group.
    UAnimNode::InitAnim(MeshComp, Parent);
    if (!FaceFXGroupName.IsNone() && !FaceFXAnimName.IsNone())
    {
        // PlayFaceFXAnim rewinds and starts playback, so the state is saved and put back to let a
        // rebind continue where it was.
        const bool bWasPlaying = bPlaying;
        const float Time = CurrentTime;
        PlayFaceFXAnim(FaceFXGroupName, FaceFXAnimName, bLooping);
        bPlaying = bWasPlaying;
        SetPosition(Time, false);
    }
}

bool UAnimNodeFaceFX::PlayFaceFXAnim(FName GroupName, FName AnimName, bool bLoop)
{
    FaceFXGroupName = GroupName;
    FaceFXAnimName = AnimName;
    // Unbinding first means that every failure below leaves the node stopped, at time 0 and in the
    // reference pose.
    BindSequence(nullptr, nullptr);
    bPlaying = false;
    if (!SkelComponent)
        return false;
    // A copy, so that adding the tree's set leaves the component's list unchanged. The search runs
    // backwards, so the tree's set wins over an equally named one.
    TArray<UAnimSet*> Sets = SkelComponent->AnimSets;
    if (const UAnimTree* Tree = Cast<UAnimTree>(SkelComponent->Animations); Tree && Tree->FaceFXAnimations)
        Sets.push_back(Tree->FaceFXAnimations);
    UAnimSet* Group = nullptr;
    for (auto It = Sets.rbegin(); It != Sets.rend() && !Group; ++It)
        if (*It && (*It)->GetFName() == GroupName)
            Group = *It;
    if (!Group)
    {
        WarnMissingAnimName(TEXT("face animation group"), GroupName, SkelComponent);
        return false;
    }
    UAnimSequence* Seq = Group->FindSequenceByName(AnimName);
    if (!Seq)
    {
        WarnMissingAnimName(TEXT("face animation"), AnimName, Group);
        return false;
    }
    AnimSeqName = AnimName;
    BindSequence(Seq, Group);
    PlayAnim(bLoop, Rate, 0.0f);
    return true;
}
