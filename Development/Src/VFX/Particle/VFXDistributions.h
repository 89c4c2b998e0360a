// Distributions keyed in frames at 30 a second: callers ask at a time in
// seconds, the curve editor sees key inputs in seconds, the curves store
// frames. The CurveFrame kinds also store outputs per frame and answer
// them per second.
#pragma once

#include "Platform/Engine/Distribution.h"

// Curve-editor key inputs and evaluations of a curve kind, turned from
// seconds to stored frames and back.
template <class TBase> class TVFXFrameKeyed : public TBase
{
public:
    static constexpr float FramesPerSecond = 30.0f;
    static constexpr float SecondsPerFrame = 0.033333335f;
    static float FramesToShown(float Frames) { return Frames == 0.0f ? 0.0f : Frames * SecondsPerFrame; }

    float GetKeyIn(int32 KeyIndex) const override { return FramesToShown(TBase::GetKeyIn(KeyIndex)); }
    void GetInRange(float& MinIn, float& MaxIn) const override
    {
        TBase::GetInRange(MinIn, MaxIn);
        MinIn = FramesToShown(MinIn);
        MaxIn = FramesToShown(MaxIn);
    }
    int32 CreateNewKey(float KeyIn) override { return TBase::CreateNewKey(KeyIn * FramesPerSecond); }
    int32 SetKeyIn(int32 KeyIndex, float NewInVal) override
    {
        return TBase::SetKeyIn(KeyIndex, NewInVal * FramesPerSecond);
    }
    float EvalSub(int32 SubIndex, float InVal) const override
    {
        return TBase::EvalSub(SubIndex, InVal * FramesPerSecond);
    }
};

// One flat key: the engine's constant.
class UVFXDistributionFloatConstantFrame : public UDistributionFloatConstant
{
    DECLARE_CLASS(UVFXDistributionFloatConstantFrame, UDistributionFloatConstant, CLASS_None, VFX)
};

// Max + (Min - Max) x r, one flat key of two sub-curves: the engine's uniform.
class UVFXDistributionFloatUniformFrame : public UDistributionFloatUniform
{
    DECLARE_CLASS(UVFXDistributionFloatUniformFrame, UDistributionFloatUniform, CLASS_None, VFX)
};

class UVFXDistributionFloatConstantCurve : public TVFXFrameKeyed<UDistributionFloatConstantCurve>
{
    DECLARE_CLASS(UVFXDistributionFloatConstantCurve, UDistributionFloatConstantCurve, CLASS_None, VFX)
public:
    float GetValue(float F = 0.0f, UObject* Data = nullptr) const override;
};

// Outputs stored per frame, answered per second.
class UVFXDistributionFloatConstantCurveFrame : public TVFXFrameKeyed<UDistributionFloatConstantCurve>
{
    DECLARE_CLASS(UVFXDistributionFloatConstantCurveFrame, UDistributionFloatConstantCurve, CLASS_None, VFX)
public:
    float GetValue(float F = 0.0f, UObject* Data = nullptr) const override;
};

// X the lower, Y the upper bound: X + (Y - X) x r.
class UVFXDistributionFloatUniformCurve : public TVFXFrameKeyed<UDistributionFloatUniformCurve>
{
    DECLARE_CLASS(UVFXDistributionFloatUniformCurve, UDistributionFloatUniformCurve, CLASS_None, VFX)
public:
    float GetValue(float F = 0.0f, UObject* Data = nullptr) const override;
    uint32 InitializeRawEntry(float Time, float* Values) const override;
    FVector2D GetMinMaxValue(float Time) const
    {
        return ConstantCurve.Eval(Time * FramesPerSecond, FVector2D());
    }
};

// A locked sub-curve reads the axis the lock copies from.
int32 GetLockedSubCurveAxis(int32 SubIndex, uint8 LockedAxes);

class UVFXDistributionVectorConstantCurve : public TVFXFrameKeyed<UDistributionVectorConstantCurve>
{
    DECLARE_CLASS(UVFXDistributionVectorConstantCurve, UDistributionVectorConstantCurve, CLASS_None, VFX)
public:
    FVector GetValue(float F = 0.0f, UObject* Data = nullptr, float Extreme = 0.0f) const override;
    float GetKeyOut(int32 SubIndex, int32 KeyIndex) const override;
};

class UVFXDistributionVectorConstantCurveFrame : public TVFXFrameKeyed<UDistributionVectorConstantCurve>
{
    DECLARE_CLASS(UVFXDistributionVectorConstantCurveFrame, UDistributionVectorConstantCurve, CLASS_None, VFX)
public:
    FVector GetValue(float F = 0.0f, UObject* Data = nullptr, float Extreme = 0.0f) const override;
    float GetKeyOut(int32 SubIndex, int32 KeyIndex) const override;
};

// V1 the upper (U), V2 the lower (L) vector at each key.
class UVFXDistributionVectorUniformCurve : public TVFXFrameKeyed<UDistributionVectorUniformCurve>
{
    DECLARE_CLASS(UVFXDistributionVectorUniformCurve, UDistributionVectorUniformCurve, CLASS_None, VFX)
public:
    FVector GetValue(float F = 0.0f, UObject* Data = nullptr, float Extreme = 0.0f) const override;
    uint32 InitializeRawEntry(float Time, float* Values) const override;
    float GetKeyOut(int32 SubIndex, int32 KeyIndex) const override;
    float EvalSub(int32 SubIndex, float InVal) const override;
    void GetOutRange(float& MinOut, float& MaxOut) const override;
    // The two vectors at Time (seconds), unlocked.
    FTwoVectors GetMinMaxValue(float Time) const
    {
        return ConstantCurve.Eval(Time * FramesPerSecond, FTwoVectors());
    }
    FVector GetMinValue() const { return FVector(); }
    FVector GetMaxValue() const { return FVector(); }
    // The mirror flags per axis, then the lock on both vectors.
    void LockAndMirror(FTwoVectors& Range) const
    {
        LockAndMirrorRange(Range.V1, Range.V2, MirrorFlags, LockedAxes);
    }
};

// The effect layer's raw distributions: the engine's under names of their
// own, which the curve-editor helpers look for.
struct FVFXRawDistributionFloat : FRawDistributionFloat
{
    DECLARE_STRUCT(FVFXRawDistributionFloat)
    static void StaticRegisterProperties(UScriptStruct*);
};
struct FVFXRawDistributionVector : FRawDistributionVector
{
    DECLARE_STRUCT(FVFXRawDistributionVector)
    static void StaticRegisterProperties(UScriptStruct*);
};
