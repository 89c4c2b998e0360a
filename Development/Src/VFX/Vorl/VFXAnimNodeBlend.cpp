/*
 * Moves two alphas linearly toward their targets and turns them into three child weights that add
 * up to 1. The setters only store a target and the time left, which each tick uses up, unless the
 * time is 0 or less. The weapon node inherits from the blend but gives the whole weight to a
 * single child.
 */
#include "Development/Src/VFX/Vorl/VFXAnimNodeBlend.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <cmath>

IMPLEMENT_CLASS(UVFXAnimNodeBlend)
IMPLEMENT_CLASS(UVFXAnimNodeBlendByWeapon)

namespace
{
// One alpha one frame nearer its target.
void StepAlpha(float& Alpha, float& TimeLeft, float Target, float DeltaSeconds)
{
    // No time left means no blend is running: the alpha stays put even if it differs from the
    // target.
    if (TimeLeft == 0.0f)
        return;
    if (std::fabs(Target - Alpha) > 0.0001f && DeltaSeconds < TimeLeft)
    {
        // Remaining distance over remaining time keeps the speed constant: 0 to 1 in 0.5 s at 0.1
        // s a frame adds 0.2 each time, first 1 / 0.5 * 0.1, then 0.8 / 0.4 * 0.1. A frame as long
        // as the time left lands exactly on the target, so it is not overshot.
        Alpha += (Target - Alpha) / TimeLeft * DeltaSeconds;
        TimeLeft -= DeltaSeconds;
    }
    else
    {
        Alpha = Target;
        TimeLeft = 0.0f;
    }
}
} // namespace

void UVFXAnimNodeBlend::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXAnimNodeBlend, AlphaA, CPF_None);
    VDK_PROPERTY(UVFXAnimNodeBlend, AlphaB, CPF_None);
    VDK_PROPERTY(UVFXAnimNodeBlend, TimeA, CPF_None);
    VDK_PROPERTY(UVFXAnimNodeBlend, TargetA, CPF_None);
    VDK_PROPERTY(UVFXAnimNodeBlend, TimeB, CPF_None);
    VDK_PROPERTY(UVFXAnimNodeBlend, TargetB, CPF_None);
}

void UVFXAnimNodeBlend::ApplyChildWeights()
{
    if (Children.size() != 3)
        return;
    // With A 0.5 and B 0.25 the weights are 0.5, 0.375 and 0.125. While A is 0, B has no visible
    // effect.
    Children[0].Weight = 1.0f - AlphaA;
    Children[1].Weight = (1.0f - AlphaB) * AlphaA;
    Children[2].Weight = AlphaB * AlphaA;
}

void UVFXAnimNodeBlend::TickAnim(float DeltaSeconds, float TotalWeight)
{
    if (Children.size() != 3)
        return;
    StepAlpha(AlphaA, TimeA, TargetA, DeltaSeconds);
    StepAlpha(AlphaB, TimeB, TargetB, DeltaSeconds);
    ApplyChildWeights();
    Super::TickAnim(DeltaSeconds, TotalWeight);
}

void UVFXAnimNodeBlend::SetAlpha(float& Alpha, float& Target, float& TimeLeft, float NewAlpha, float Time)
{
    Target = Clamp(NewAlpha, 0.0f, 1.0f);
    TimeLeft = Time;
    // The weights are refreshed here too, so the change does not wait for the next tick. A
    // negative time stays stored until StepAlpha resets it to 0.
    if (Time <= 0.0f)
    {
        Alpha = Target;
        ApplyChildWeights();
    }
}

void UVFXAnimNodeBlend::SetBlendAlpha(float Alpha, float Time)
{
    SetAlpha(AlphaA, TargetA, TimeA, Alpha, Time);
}

void UVFXAnimNodeBlend::SetSubBlendAlpha(float Alpha, float Time)
{
    SetAlpha(AlphaB, TargetB, TimeB, Alpha, Time);
}

float UVFXAnimNodeBlend::GetSliderPosition(int32 SliderIndex, int32 ValueIndex) const
{
    return SliderIndex != 0 || ValueIndex != 0 ? AlphaB : AlphaA;
}

void UVFXAnimNodeBlend::HandleSliderMove(int32 SliderIndex, int32 ValueIndex, float NewValue)
{
    if (SliderIndex != 0 || ValueIndex != 0)
        AlphaB = NewValue;
    else
        TargetA = AlphaA = NewValue;
}

FString UVFXAnimNodeBlend::GetSliderDrawValue(int32 SliderIndex) const
{
    return FString::Printf(TEXT("%3.2f"), double(SliderIndex == 1 ? AlphaB : AlphaA));
}

void UVFXAnimNodeBlendByWeapon::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXAnimNodeBlendByWeapon, ActiveChild, CPF_None);
}

void UVFXAnimNodeBlendByWeapon::TickAnim(float DeltaSeconds, float TotalWeight)
{
    const int32 Count = int32(Children.size());
    // Without such a pawn, or with a weapon type outside the children, the last ActiveChild stays
    // in force.
    if (const AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(SkelComponent ? SkelComponent->GetOwner() : nullptr))
        if (Pawn->WeaponType >= 0 && Pawn->WeaponType < Count)
            ActiveChild = Pawn->WeaponType;
    for (FAnimBlendChild& Child : Children)
        Child.Weight = 0.0f;
    if (ActiveChild >= 0 && ActiveChild < Count)
        Children[size_t(ActiveChild)].Weight = 1.0f;
    else if (Count > 0)
        Children[0].Weight = 1.0f;
    // Skips the parent's TickAnim on purpose: that one returns early unless there are three
    // children, and with three it would replace these weights by the alpha ones.
    UAnimNodeBlendBase::TickAnim(DeltaSeconds, TotalWeight);
}

float UVFXAnimNodeBlendByWeapon::GetSliderPosition(int32, int32) const
{
    return Children.empty() ? 0.0f : float(ActiveChild) / float(Children.size());
}

void UVFXAnimNodeBlendByWeapon::HandleSliderMove(int32, int32, float NewValue)
{
    const int32 Count = int32(Children.size());
    // With four children 0.5 picks child 2; 1.0 gives 4, which is pulled back to the last child,
    // 3.
    ActiveChild = int32(float(Count) * NewValue);
    if (ActiveChild == Count)
        ActiveChild = Count - 1;
}

FString UVFXAnimNodeBlendByWeapon::GetSliderDrawValue(int32) const
{
    return FString::Printf(TEXT("%2d"), ActiveChild);
}
