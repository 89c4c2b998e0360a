// Animation-tree nodes the timelines blend units with: a three-way blend
// of the base motion, a timeline motion and a second timeline motion over
// it, and a choice of branch by the unit's weapon type.
#pragma once

#include "Platform/Engine/AnimNode.h"

class UVFXAnimNodeBlend : public UAnimNodeBlendBase
{
    DECLARE_CLASS(UVFXAnimNodeBlend, UAnimNodeBlendBase, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    // Only with exactly three children: moves both alphas toward their
    // targets, applies the weights, then the base tick.
    void TickAnim(float DeltaSeconds, float TotalWeight) override;

    // Alpha (clamped to 0..1) becomes the target of A over Time seconds;
    // a time of 0 or less applies it at once.
    void SetBlendAlpha(float Alpha, float Time);
    void SetSubBlendAlpha(float Alpha, float Time);

    // The editor's sliders.
    virtual int32 GetNumSliders() const { return 2; }
    virtual float GetSliderPosition(int32 SliderIndex, int32 ValueIndex) const;
    virtual void HandleSliderMove(int32 SliderIndex, int32 ValueIndex, float NewValue);
    virtual FString GetSliderDrawValue(int32 SliderIndex) const;

    float AlphaA = 0.0f;
    float AlphaB = 0.0f;
    float TimeA = 0.0f;
    float TargetA = 0.0f;
    float TimeB = 0.0f;
    float TargetB = 0.0f;

protected:
    // Child weights 1 - A, (1 - B) * A and B * A; only with three children.
    void ApplyChildWeights();

private:
    void SetAlpha(float& Alpha, float& Target, float& TimeLeft, float NewAlpha, float Time);
};

class UVFXAnimNodeBlendByWeapon : public UVFXAnimNodeBlend
{
    DECLARE_CLASS(UVFXAnimNodeBlendByWeapon, UVFXAnimNodeBlend, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    // The owning pawn's weapon type picks the child when it names one.
    void TickAnim(float DeltaSeconds, float TotalWeight) override;

    int32 GetNumSliders() const override { return 1; }
    float GetSliderPosition(int32 SliderIndex, int32 ValueIndex) const override;
    void HandleSliderMove(int32 SliderIndex, int32 ValueIndex, float NewValue) override;
    FString GetSliderDrawValue(int32 SliderIndex) const override;

    int32 ActiveChild = 0;
};
