/*
 * Turns positions, indices and alphas into weights on each node's Children, which the engine then
 * blends. A setter or slider records what is wanted, and TickAnim does the rest once TakeTick
 * agrees. The hub, the switches and the three-child blend move their state by DeltaSeconds and
 * write weights before calling TickChildren, while the table ticks its children first and then
 * looks at how far their sequences got. The random-time node reuses the idle switch's cross-fade
 * and adds its own timer. Weight writers mostly clear all children first, so a child left out of a
 * step ends at 0.
 */
#include "Development/Src/QuorGame/Anim/QuorAnimNodes.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Core/Random.h"
#include "Platform/Engine/AnimNodeSequence.h"

#include <cmath>

IMPLEMENT_CLASS(UAnimNodeQuorHub)
IMPLEMENT_CLASS(UAnimNodeChangeByIdleType)
IMPLEMENT_STRUCT(FQuorRandTimeChild)
IMPLEMENT_CLASS(UAnimNodeQuorChangeRandTime)
IMPLEMENT_CLASS(UAnimNodeBlendQuor)
IMPLEMENT_CLASS(UAnimNodeQuorCustomTbl)

namespace
{
void _ZeroWeights(TArray<FAnimBlendChild>& Children)
{
    for (FAnimBlendChild& Child : Children)
        Child.Weight = 0.0f;
}

// An index outside the array is ignored, so callers may pass the 0 that ClampChild gives for a
// node without children, or the table's -1.
void _SetWeight(TArray<FAnimBlendChild>& Children, int32 Index, float Weight)
{
    if (Index >= 0 && size_t(Index) < Children.size())
        Children[size_t(Index)].Weight = Weight;
}

// One step of a linear blend of Value toward Target that ends when TimeToGo
// runs out; MinDiff is the difference still worth moving by.
void _StepBlend(float& Value, float Target, float& TimeToGo, float DeltaSeconds, float MinDiff)
{
    // The second test also guards the division: a step as long as the time left, or longer, lands
    // on Target instead. A difference within MinDiff ends the blend early and drops the remaining
    // time.
    if (std::fabs(Target - Value) > MinDiff && DeltaSeconds < TimeToGo)
    {
        // Dividing what is left by the time left keeps the speed constant. From 0 to 1 in 1 s with
        // steps of 0.25 s, the first adds 1 / 1 x 0.25 and the second 0.75 / 0.75 x 0.25, both
        // 0.25.
        Value += (Target - Value) / TimeToGo * DeltaSeconds;
        TimeToGo -= DeltaSeconds;
    }
    else
    {
        Value = Target;
        TimeToGo = 0.0f;
    }
}

// The index (count - 1) x Value names, Value clamped to 0..1.
int32 _SliderChild(int32 NumChildren, float Value)
{
    // The cast truncates, so the last child needs a Value of 1: with 5 children 0.6 gives int(2.4)
    // = 2 and 0.99 gives 3.
    return int32(float(NumChildren - 1) * Clamp(Value, 0.0f, 1.0f));
}

// The reverse of _SliderChild: child 2 of 5 sits at 2 / 4 = 0.5. A single child has no spacing to
// divide by and sits at 0.
float _ChildSliderPosition(int32 ChildIndex, int32 NumChildren)
{
    return NumChildren > 1 ? float(ChildIndex) / float(NumChildren - 1) : 0.0f;
}
} // namespace

// ---- UAnimNodeQuorHub ----

void UAnimNodeQuorHub::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeQuorHub, Position, CPF_Edit);
    VDK_PROPERTY(UAnimNodeQuorHub, BlendTimeToGo, CPF_Edit);
    VDK_PROPERTY(UAnimNodeQuorHub, TargetPosition, CPF_Edit);
}

void UAnimNodeQuorHub::SetTargetPosition(float Target, float BlendTime)
{
    TargetPosition = Clamp(Target, 0.0f, 1.0f);
    BlendTimeToGo = BlendTime;
    if (BlendTime <= 0.0f)
    {
        // AdvanceBlend does nothing at a time of 0, so a short time is set and then overrun by a
        // step of 1 s. That snaps Position to the target, writes the weights and leaves the time
        // at 0.
        BlendTimeToGo = 0.1f;
        AdvanceBlend(1.0f);
    }
}

void UAnimNodeQuorHub::AdvanceBlend(float DeltaSeconds)
{
    if (BlendTimeToGo <= 0.0f)
        return;
    _StepBlend(Position, TargetPosition, BlendTimeToGo, DeltaSeconds, 0.0f);
    ApplyPositionWeights();
}

// Expects Position to lie on the children's even spacing and shares weight 1 between the two
// around it. At either end a single child takes it all.
void UAnimNodeQuorHub::ApplyPositionWeights()
{
    _ZeroWeights(Children);
    if (Children.empty())
        return;
    const int32 Last = int32(Children.size()) - 1;
    // One child is at every position (the spread below would divide by 0).
    if (Position <= 0.0f || Last == 0)
        Children[0].Weight = 1.0f;
    else if (Position >= 1.0f)
        Children[size_t(Last)].Weight = 1.0f;
    else
    {
        const float N = float(Last);
        // The upper limit keeps K + 1 a valid child even if N x Position rounds up to Last.
        const int32 K = Min(int32(N * Position), Last - 1);
        // How far Position lies from child K to child K + 1. With 5 children and Position 0.6, N
        // is 4 and K is 2, so Local is (0.6 - 0.5) / 0.25 = 0.4: child 2 gets 0.6 and child 3 gets
        // 0.4.
        const float Local = (Position - float(K) / N) / (float(K + 1) / N - float(K) / N);
        Children[size_t(K)].Weight = 1.0f - Local;
        Children[size_t(K + 1)].Weight = Local;
    }
}

void UAnimNodeQuorHub::TickAnim(float DeltaSeconds, float TotalWeight)
{
    if (!TakeTick())
        return;
    AdvanceBlend(DeltaSeconds);
    TickChildren(DeltaSeconds, TotalWeight);
}

float UAnimNodeQuorHub::GetSliderPosition(int32, int32) const
{
    return Position;
}

void UAnimNodeQuorHub::HandleSliderMove(int32, int32, float NewSliderValue)
{
    SetTargetPosition(Clamp(NewSliderValue, 0.0f, 1.0f), 0.0f);
}

FString UAnimNodeQuorHub::GetSliderDrawValue(int32) const
{
    return FString::Printf(TEXT("%3.2f"), Position);
}

// ---- UAnimNodeChangeByIdleType ----

void UAnimNodeChangeByIdleType::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeChangeByIdleType, ActiveChildIndex, CPF_Edit);
    VDK_PROPERTY(UAnimNodeChangeByIdleType, TargetChildIndex, CPF_Edit);
    VDK_PROPERTY(UAnimNodeChangeByIdleType, BlendTime, CPF_Edit);
    VDK_PROPERTY(UAnimNodeChangeByIdleType, BlendElapsed, CPF_Edit);
}

int32 UAnimNodeChangeByIdleType::ClampChild(int32 ChildIndex) const
{
    // The inner Max keeps the upper bound at 0 for a node without children, where Count - 1 would
    // be -1.
    return Clamp(ChildIndex, 0, Max(int32(Children.size()) - 1, 0));
}

// With a positive time only the target and the clock are set here; ActiveChildIndex stays the
// child faded from until UpdateSwitchWeights finishes the fade. A call during a fade starts the
// clock again from that same active child.
int32 UAnimNodeChangeByIdleType::SetActiveChild(int32 ChildIndex, float InBlendTime)
{
    ChildIndex = ClampChild(ChildIndex);
    TargetChildIndex = ChildIndex;
    BlendTime = InBlendTime;
    BlendElapsed = 0.0f;
    if (InBlendTime <= 0.0f)
    {
        ActiveChildIndex = ChildIndex;
        _ZeroWeights(Children);
        _SetWeight(Children, ActiveChildIndex, 1.0f);
    }
    return ChildIndex;
}

// Only the active and the target child can get weight, and together they get 1. BlendTime doubles
// as the running flag: 0 means the active child has everything, whatever TargetChildIndex says.
void UAnimNodeChangeByIdleType::UpdateSwitchWeights(float DeltaSeconds, bool bResetElapsed)
{
    _ZeroWeights(Children);
    if (ActiveChildIndex == TargetChildIndex)
        BlendTime = 0.0f;
    if (BlendTime <= 0.0f)
    {
        _SetWeight(Children, ActiveChildIndex, 1.0f);
        return;
    }
    BlendElapsed += DeltaSeconds;
    if (BlendTime < BlendElapsed)
    {
        ActiveChildIndex = TargetChildIndex;
        BlendTime = 0.0f;
        if (bResetElapsed)
            BlendElapsed = 0.0f;
        _SetWeight(Children, TargetChildIndex, 1.0f);
        return;
    }
    // With a BlendTime of 0.5 and 0.2 elapsed the target gets 0.4 and the active child 0.6.
    // BlendTime is above 0 here, so the division holds.
    const float Fraction = BlendElapsed / BlendTime;
    _SetWeight(Children, TargetChildIndex, Fraction);
    _SetWeight(Children, ActiveChildIndex, 1.0f - Fraction);
}

void UAnimNodeChangeByIdleType::TickAnim(float DeltaSeconds, float TotalWeight)
{
    if (!TakeTick())
        return;
    UpdateSwitchWeights(DeltaSeconds, false);
    TickChildren(DeltaSeconds, TotalWeight);
}

float UAnimNodeChangeByIdleType::GetSliderPosition(int32, int32) const
{
    return _ChildSliderPosition(ActiveChildIndex, int32(Children.size()));
}

void UAnimNodeChangeByIdleType::HandleSliderMove(int32, int32, float NewSliderValue)
{
    ActiveChildIndex = _SliderChild(int32(Children.size()), NewSliderValue);
    // Ends any fade, so the next tick gives the chosen child full weight although TargetChildIndex
    // still names the earlier target.
    BlendTime = 0.0f;
}

FString UAnimNodeChangeByIdleType::GetSliderDrawValue(int32) const
{
    return FString::Printf(TEXT("%2d"), ActiveChildIndex);
}

// ---- UAnimNodeQuorChangeRandTime ----

void FQuorRandTimeChild::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorRandTimeChild, MinWait, CPF_Edit);
    VDK_PROPERTY(FQuorRandTimeChild, MaxWait, CPF_Edit);
    VDK_PROPERTY(FQuorRandTimeChild, BlendTime, CPF_Edit);
}

void UAnimNodeQuorChangeRandTime::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeQuorChangeRandTime, bReturnToFirst, CPF_Edit);
    VDK_PROPERTY(UAnimNodeQuorChangeRandTime, FirstChildWaitMin, CPF_Edit);
    VDK_PROPERTY(UAnimNodeQuorChangeRandTime, FirstChildWaitMax, CPF_Edit);
    VDK_PROPERTY(UAnimNodeQuorChangeRandTime, ChildSettings, CPF_Edit);
    VDK_PROPERTY(UAnimNodeQuorChangeRandTime, TimeToNextChange, CPF_Edit);
}

int32 UAnimNodeQuorChangeRandTime::SetActiveChild(int32 ChildIndex, float InBlendTime)
{
    // Asking for the child that is already active cancels a running fade at once: while fading
    // from 0 to 2, a call with 0 goes straight back to 0.
    if (ChildIndex == ActiveChildIndex)
        InBlendTime = 0.0f;
    ChildIndex = ClampChild(ChildIndex);
    TargetChildIndex = ChildIndex;
    BlendElapsed = 0.0f;
    if (InBlendTime <= 0.0f)
    {
        ActiveChildIndex = ChildIndex;
        BlendTime = 0.0f;
    }
    else
        BlendTime = InBlendTime;
    return ChildIndex;
}

// Needs at least two children, which TickAnim checks before calling.
int32 UAnimNodeQuorChangeRandTime::PickNextChild() const
{
    const int32 Count = int32(Children.size());
    if (bReturnToFirst)
    {
        if (ActiveChildIndex != 0)
            return 0;
        // Taking off 1.01 instead of 1 keeps the draw below Count - 1 even for a fraction of 1.
        // With 4 children the product is at most 2.99, so the result is 1, 2 or 3 and never the
        // resting child.
        return Count == 2 ? 1 : int32(RandomFraction() * (float(Count) - 1.01f)) + 1;
    }
    if (Count == 2)
        return (ActiveChildIndex + 1) % 2;
    const int32 Next = int32(RandomFraction() * (float(Count) - 1.01f));
    // The draw covers all children but the last, which stands in when the active one is drawn, so
    // the node never picks the child it is on. With 4 children and child 1 active, a draw of 1
    // becomes 3.
    return Next == ActiveChildIndex ? Count - 1 : Next;
}

void UAnimNodeQuorChangeRandTime::TickAnim(float DeltaSeconds, float TotalWeight)
{
    if (!TakeTick())
        return;
    UpdateSwitchWeights(DeltaSeconds, true);
    const int32 Count = int32(Children.size());
    // Indexing by child below relies on one entry per child. Added entries carry the struct's
    // defaults, a wait of 15 to 20 and a blend of 0.5; surplus entries stay.
    if (int32(ChildSettings.size()) < Count)
        ChildSettings.resize(size_t(Count));
    // The timer counts only while the node weighs enough, and pauses otherwise. The fallback below
    // waits for BlendTime to run out, since ActiveChildIndex stays nonzero during the fade to
    // child 0 and each tick would otherwise start that fade again.
    if (TotalWeight >= 0.5f && Count >= 2 && TimeToNextChange > 0.0f)
    {
        TimeToNextChange -= DeltaSeconds;
        if (TimeToNextChange <= 0.0f)
        {
            const int32 Next = PickNextChild();
            const FQuorRandTimeChild& Settings = ChildSettings[size_t(Next)];
            SetActiveChild(Next, Settings.BlendTime);
            // The new wait belongs to the child just picked and starts with its fade. With 15 to
            // 20 and a fraction of 0.4 it is 17; a result of 0 stops the changes, as the timer
            // must be above 0 to run.
            TimeToNextChange = Settings.MinWait + (Settings.MaxWait - Settings.MinWait) * RandomFraction();
        }
    }
    else if (TotalWeight < 0.5f && bReturnToFirst && ActiveChildIndex != 0 && BlendTime <= 0.0f && Count > 0)
    {
        SetActiveChild(0, ChildSettings[0].BlendTime);
        TimeToNextChange = FirstChildWaitMin + (FirstChildWaitMax - FirstChildWaitMin) * RandomFraction();
    }
    TickChildren(DeltaSeconds, TotalWeight);
}

void UAnimNodeQuorChangeRandTime::HandleSliderMove(int32, int32, float NewSliderValue)
{
    ActiveChildIndex = _SliderChild(int32(Children.size()), NewSliderValue);
}

// ---- UAnimNodeBlendQuor ----

void UAnimNodeBlendQuor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeBlendQuor, BlendAlpha, CPF_Edit);
    VDK_PROPERTY(UAnimNodeBlendQuor, SubBlendAlpha, CPF_Edit);
    VDK_PROPERTY(UAnimNodeBlendQuor, BlendAlphaTimeToGo, CPF_Edit);
    VDK_PROPERTY(UAnimNodeBlendQuor, BlendAlphaTarget, CPF_Edit);
    VDK_PROPERTY(UAnimNodeBlendQuor, SubBlendAlphaTimeToGo, CPF_Edit);
    VDK_PROPERTY(UAnimNodeBlendQuor, SubBlendAlphaTarget, CPF_Edit);
}

// The three weights add up to 1 for any pair of alphas: 0.5 and 0.2 give 0.5, 0.4 and 0.1.
void UAnimNodeBlendQuor::ApplyAlphaWeights()
{
    if (Children.size() != 3)
        return;
    Children[0].Weight = 1.0f - BlendAlpha;
    Children[1].Weight = (1.0f - SubBlendAlpha) * BlendAlpha;
    Children[2].Weight = SubBlendAlpha * BlendAlpha;
}

void UAnimNodeBlendQuor::TickAnim(float DeltaSeconds, float TotalWeight)
{
    if (Children.size() != 3 || !TakeTick())
        return;
    if (BlendAlphaTimeToGo > 0.0f)
        _StepBlend(BlendAlpha, BlendAlphaTarget, BlendAlphaTimeToGo, DeltaSeconds, 0.0001f);
    if (SubBlendAlphaTimeToGo > 0.0f)
        _StepBlend(SubBlendAlpha, SubBlendAlphaTarget, SubBlendAlphaTimeToGo, DeltaSeconds, 0.0f);
    // Written every tick, even with no blend running, because the slider changes the alphas
    // without touching the weights.
    ApplyAlphaWeights();
    TickChildren(DeltaSeconds, TotalWeight);
}

void UAnimNodeBlendQuor::SetBlendAlphaTarget(float Target, float BlendTime)
{
    BlendAlphaTarget = Clamp(Target, 0.0f, 1.0f);
    BlendAlphaTimeToGo = BlendTime;
    if (BlendTime <= 0.0f)
    {
        BlendAlpha = BlendAlphaTarget;
        ApplyAlphaWeights();
    }
}

void UAnimNodeBlendQuor::SetSubBlendAlphaTarget(float Target, float BlendTime)
{
    SubBlendAlphaTarget = Clamp(Target, 0.0f, 1.0f);
    SubBlendAlphaTimeToGo = BlendTime;
    if (BlendTime <= 0.0f)
    {
        SubBlendAlpha = SubBlendAlphaTarget;
        ApplyAlphaWeights();
    }
}

float UAnimNodeBlendQuor::GetSliderPosition(int32 SliderIndex, int32) const
{
    return SliderIndex == 1 ? SubBlendAlpha : BlendAlpha;
}

void UAnimNodeBlendQuor::HandleSliderMove(int32 SliderIndex, int32, float NewSliderValue)
{
    const float Value = Clamp(NewSliderValue, 0.0f, 1.0f);
    if (SliderIndex == 1)
    {
        SubBlendAlpha = Value;
        // Stops a running blend, which would otherwise pull the alpha back toward its old target
        // at the next tick.
        SubBlendAlphaTimeToGo = 0.0f;
    }
    else
    {
        BlendAlpha = Value;
        BlendAlphaTimeToGo = 0.0f;
    }
}

FString UAnimNodeBlendQuor::GetSliderDrawValue(int32 SliderIndex) const
{
    return FString::Printf(TEXT("%3.2f"), SliderIndex == 1 ? SubBlendAlpha : BlendAlpha);
}

// ---- UAnimNodeQuorCustomTbl ----

void UAnimNodeQuorCustomTbl::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeQuorCustomTbl, bResetWhenIrrelevant, CPF_Edit);
    VDK_PROPERTY(UAnimNodeQuorCustomTbl, ActiveChildIndex, CPF_Edit);
}

// ActiveChildIndex must name a child with a node, as it is used unchecked. Looping sequences are
// not counted, so a child with nothing but looping ones never ends and the table stays on it.
bool UAnimNodeQuorCustomTbl::ActiveChildHasEnded()
{
    TArray<UAnimNodeSequence*> Sequences;
    Children[size_t(ActiveChildIndex)].Anim->GetAnimSeqNodes(Sequences);
    int32 NonLooping = 0, Ended = 0;
    for (const UAnimNodeSequence* Seq : Sequences)
    {
        if (Seq->bLooping)
            continue;
        ++NonLooping;
        Ended += Seq->CurrentTime >= Seq->GetAnimPlaybackLength() ? 1 : 0;
    }
    return NonLooping > 0 && Ended == NonLooping;
}

void UAnimNodeQuorCustomTbl::AdvanceToNextChild()
{
    const int32 Count = int32(Children.size());
    ActiveChildIndex = Clamp(ActiveChildIndex, 0, Count);
    // Count steps with wrap-around visit every child once and come back to the starting one last,
    // so a lone playable child is started again. Needs at least one child for the remainder.
    for (int32 Try = 0; Try < Count; ++Try)
    {
        ActiveChildIndex = (ActiveChildIndex + 1) % Count;
        if (Children[size_t(ActiveChildIndex)].Anim)
            break;
    }
    UAnimNode* Active = Children[size_t(ActiveChildIndex)].Anim;
    if (!Active)
        return;
    TArray<UAnimNodeSequence*> Sequences;
    Active->GetAnimSeqNodes(Sequences);
    for (UAnimNodeSequence* Seq : Sequences)
    {
        Seq->bPlaying = true;
        // Looping sequences go on from where they were; the others must be rewound, or the end
        // test would find them finished again at the next tick.
        if (!Seq->bLooping)
            Seq->CurrentTime = 0.0f;
    }
}

void UAnimNodeQuorCustomTbl::TickAnim(float DeltaSeconds, float TotalWeight)
{
    if (!TakeTick())
        return;
    TickChildren(DeltaSeconds, TotalWeight);
    if (Children.empty())
        return;
    if (TotalWeight <= 0.1f && bResetWhenIrrelevant)
    {
        // The children's weights stay as they were. Once the node weighs more again, -1 names no
        // child and the tick advances to one.
        ActiveChildIndex = -1;
        return;
    }
    const bool bNamesChild = ActiveChildIndex >= 0 && size_t(ActiveChildIndex) < Children.size() &&
                             Children[size_t(ActiveChildIndex)].Anim;
    // The order matters: ActiveChildHasEnded may run only once the index is known to name a child
    // with a node.
    if (!bNamesChild || ActiveChildHasEnded())
        AdvanceToNextChild();
    _ZeroWeights(Children);
    _SetWeight(Children, ActiveChildIndex, 1.0f);
}

float UAnimNodeQuorCustomTbl::GetSliderPosition(int32, int32) const
{
    // Nothing started (-1) and child 0 both show as 0.
    return ActiveChildIndex > 0 ? _ChildSliderPosition(ActiveChildIndex, int32(Children.size())) : 0.0f;
}

void UAnimNodeQuorCustomTbl::HandleSliderMove(int32, int32, float NewSliderValue)
{
    const int32 Count = int32(Children.size());
    ActiveChildIndex = Count > 1 ? _SliderChild(Count, NewSliderValue) : 0;
}

FString UAnimNodeQuorCustomTbl::GetSliderDrawValue(int32 SliderIndex) const
{
    return FString::Printf(TEXT("%1.2f"), GetSliderPosition(SliderIndex, 0));
}
