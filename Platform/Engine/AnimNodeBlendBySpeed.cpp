/*
 * Drives a blend list from movement: each tick measures the owner's speed, maps it to a child
 * index and starts a switch only when that index differs from the active one.
 */
#include "Platform/Engine/AnimNodeBlendBySpeed.h"

#include "Platform/Engine/Actor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

IMPLEMENT_CLASS(UAnimNodeBlendBySpeed)

void UAnimNodeBlendBySpeed::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAnimNodeBlendBySpeed, Constraints, CPF_Edit);
    VDK_PROPERTY(UAnimNodeBlendBySpeed, BlendUpTime, CPF_Edit);
    VDK_PROPERTY(UAnimNodeBlendBySpeed, BlendDownTime, CPF_Edit);
}

int32 UAnimNodeBlendBySpeed::ChildForSpeed(float InSpeed) const
{
    const int32 Count = int32(Children.size());
    int32 Child = 0;
    // Entry 0 is not compared, so speeds below it still give child 0; with bounds 0, 100 and 300,
    // a speed of 150 gives child 1.
    for (int32 I = 1; I < int32(Constraints.size()) && I < Count; ++I)
        if (InSpeed >= Constraints[size_t(I)])
            Child = I;
    return Child;
}

void UAnimNodeBlendBySpeed::TickAnim(float DeltaSeconds, float TotalWeight)
{
    const AActor* Owner = SkelComponent ? SkelComponent->GetOwner() : nullptr;
    Speed = Owner ? Owner->Velocity.Size() : 0.0f;
    const int32 Wanted = ChildForSpeed(Speed);
    if (Wanted != ActiveChildIndex && !Children.empty())
        SetActiveChild(Wanted, Wanted > ActiveChildIndex ? BlendUpTime : BlendDownTime);
    Super::TickAnim(DeltaSeconds, TotalWeight);
}
