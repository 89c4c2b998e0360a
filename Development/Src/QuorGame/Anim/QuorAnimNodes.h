// The game's blend nodes. Each only sets its children's weights every tick
// (the engine blends the bone atoms): a hub spreading one position over its
// children, an idle switch, a switch that also changes by itself after
// random waits, a three-child blend of two alphas and a table that plays
// its children one after another.
#pragma once

#include "Platform/Engine/AnimNode.h"

// Children evenly spaced along 0..1 (child i at i / (count - 1)); Position
// moves linearly to TargetPosition over a time and gives at most two
// neighbouring children weight. A hub of one child gives it weight 1.
class UAnimNodeQuorHub : public UAnimNodeBlendBase
{
    DECLARE_CLASS(UAnimNodeQuorHub, UAnimNodeBlendBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void TickAnim(float DeltaSeconds, float TotalWeight) override;
    int32 GetNumSliders() const override { return 1; }
    float GetSliderPosition(int32 SliderIndex, int32 ValueIndex) const override;
    void HandleSliderMove(int32 SliderIndex, int32 ValueIndex, float NewSliderValue) override;
    FString GetSliderDrawValue(int32 SliderIndex) const override;

    // Target clamped to 0..1; a time of 0 or less reaches it at once.
    virtual void SetTargetPosition(float Target, float BlendTime);
    // Moves Position toward the target by DeltaSeconds and sets the weights;
    // nothing while no blend runs.
    virtual void AdvanceBlend(float DeltaSeconds);
    virtual bool IsBlendDone() const { return BlendTimeToGo <= 0.0f; }
    // The name the engine's skeletal code and the face tracks use.
    void SetBlendTarget(float Target, float BlendTime) { SetTargetPosition(Target, BlendTime); }

    float Position = 0.0f;
    float BlendTimeToGo = 0.0f;
    float TargetPosition = 0.0f;

protected:
    void ApplyPositionWeights();
};

// One active child chosen from outside, cross-faded to over a blend time.
class UAnimNodeChangeByIdleType : public UAnimNodeBlendBase
{
    DECLARE_CLASS(UAnimNodeChangeByIdleType, UAnimNodeBlendBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void TickAnim(float DeltaSeconds, float TotalWeight) override;
    int32 GetNumSliders() const override { return 1; }
    float GetSliderPosition(int32 SliderIndex, int32 ValueIndex) const override;
    void HandleSliderMove(int32 SliderIndex, int32 ValueIndex, float NewSliderValue) override;
    FString GetSliderDrawValue(int32 SliderIndex) const override;

    // Index clamped to the children; a time of 0 or less switches at once.
    // Returns the clamped index.
    virtual int32 SetActiveChild(int32 ChildIndex, float InBlendTime);

    int32 ActiveChildIndex = 0;
    int32 TargetChildIndex = 0;
    float BlendTime = 0.0f;
    float BlendElapsed = 0.0f;

protected:
    // The cross-fade weights of one tick; bResetElapsed also clears
    // BlendElapsed when a blend ends.
    void UpdateSwitchWeights(float DeltaSeconds, bool bResetElapsed);
    int32 ClampChild(int32 ChildIndex) const;
};

// The waits and the blend time of one child of the random-time node.
struct FQuorRandTimeChild
{
    DECLARE_STRUCT(FQuorRandTimeChild)
    static void StaticRegisterProperties(UScriptStruct*);
    float MinWait = 15.0f;
    float MaxWait = 20.0f;
    float BlendTime = 0.5f;
};

// As the idle switch, and once its wait runs out while it weighs at least
// 0.5 it picks another child (drawn from RandomFraction) and a new wait.
// With bReturnToFirst the first child is the resting one: a node weighing
// less falls back to it.
class UAnimNodeQuorChangeRandTime : public UAnimNodeChangeByIdleType
{
    DECLARE_CLASS(UAnimNodeQuorChangeRandTime, UAnimNodeChangeByIdleType, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void TickAnim(float DeltaSeconds, float TotalWeight) override;
    void HandleSliderMove(int32 SliderIndex, int32 ValueIndex, float NewSliderValue) override;
    // As the idle switch's, but the weights follow at the next tick.
    int32 SetActiveChild(int32 ChildIndex, float InBlendTime) override;

    bool bReturnToFirst = false;
    float FirstChildWaitMin = 0.0f;
    float FirstChildWaitMax = 0.0f;
    TArray<FQuorRandTimeChild> ChildSettings;
    // 0 or less: the node does not change by itself.
    float TimeToNextChange = 0.0f;

private:
    int32 PickNextChild() const;
};

// Exactly three children: child 0 gets 1 - BlendAlpha, the other two share
// BlendAlpha by SubBlendAlpha. With another child count the node does
// nothing at all.
class UAnimNodeBlendQuor : public UAnimNodeBlendBase
{
    DECLARE_CLASS(UAnimNodeBlendQuor, UAnimNodeBlendBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void TickAnim(float DeltaSeconds, float TotalWeight) override;
    int32 GetNumSliders() const override { return 2; }
    float GetSliderPosition(int32 SliderIndex, int32 ValueIndex) const override;
    void HandleSliderMove(int32 SliderIndex, int32 ValueIndex, float NewSliderValue) override;
    FString GetSliderDrawValue(int32 SliderIndex) const override;

    // Targets clamped to 0..1; a time of 0 or less applies them at once.
    void SetBlendAlphaTarget(float Target, float BlendTime);
    void SetSubBlendAlphaTarget(float Target, float BlendTime);

    float BlendAlpha = 0.0f;
    float SubBlendAlpha = 0.0f;
    float BlendAlphaTimeToGo = 0.0f;
    float BlendAlphaTarget = 0.0f;
    float SubBlendAlphaTimeToGo = 0.0f;
    float SubBlendAlphaTarget = 0.0f;

private:
    void ApplyAlphaWeights();
};

// Plays its children one after another: the next child with a node starts
// (its sequences from 0) when every non-looping sequence below the active
// child has reached its end.
class UAnimNodeQuorCustomTbl : public UAnimNodeBlendBase
{
    DECLARE_CLASS(UAnimNodeQuorCustomTbl, UAnimNodeBlendBase, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void TickAnim(float DeltaSeconds, float TotalWeight) override;
    int32 GetNumSliders() const override { return 1; }
    float GetSliderPosition(int32 SliderIndex, int32 ValueIndex) const override;
    void HandleSliderMove(int32 SliderIndex, int32 ValueIndex, float NewSliderValue) override;
    FString GetSliderDrawValue(int32 SliderIndex) const override;

    // Back to "nothing started" while the node weighs 0.1 or less.
    bool bResetWhenIrrelevant = false;
    // -1: no child started yet.
    int32 ActiveChildIndex = -1;

private:
    bool ActiveChildHasEnded();
    void AdvanceToNextChild();
};
