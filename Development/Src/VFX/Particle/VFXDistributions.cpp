/*
 * Answers effect distribution queries on curves whose keys are stored in frames, by multiplying
 * the time in seconds by 30 before the engine's distribution or the curve itself is evaluated. The
 * factor is applied here, in the frame-keyed template or in GetMinMaxValue; a path that went
 * through two of them would read the wrong frame. The vector kinds also apply the axis lock to
 * what they return, and the uniform vector kind adds the mirror flags, working on a local copy of
 * the range.
 */
#include "Development/Src/VFX/Particle/VFXDistributions.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Random.h"

IMPLEMENT_CLASS(UVFXDistributionFloatConstantFrame)
IMPLEMENT_CLASS(UVFXDistributionFloatUniformFrame)
IMPLEMENT_CLASS(UVFXDistributionFloatConstantCurve)
IMPLEMENT_CLASS(UVFXDistributionFloatConstantCurveFrame)
IMPLEMENT_CLASS(UVFXDistributionFloatUniformCurve)
IMPLEMENT_CLASS(UVFXDistributionVectorConstantCurve)
IMPLEMENT_CLASS(UVFXDistributionVectorConstantCurveFrame)
IMPLEMENT_CLASS(UVFXDistributionVectorUniformCurve)
IMPLEMENT_STRUCT(FVFXRawDistributionFloat)
IMPLEMENT_STRUCT(FVFXRawDistributionVector)

void FVFXRawDistributionFloat::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FVFXRawDistributionFloat, Distribution, CPF_Edit);
}

void FVFXRawDistributionVector::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FVFXRawDistributionVector, Distribution, CPF_Edit);
}

float UVFXDistributionFloatConstantCurve::GetValue(float F, UObject* Data) const
{
    // F = 0.5 seconds reads the curve at frame 15. The template converts the key calls and EvalSub
    // but not GetValue, so each curve class does it for itself.
    return UDistributionFloatConstantCurve::GetValue(F * FramesPerSecond, Data);
}

float UVFXDistributionFloatConstantCurveFrame::GetValue(float F, UObject* Data) const
{
    return UDistributionFloatConstantCurve::GetValue(F * FramesPerSecond, Data) * SecondsPerFrame;
}

float UVFXDistributionFloatUniformCurve::GetValue(float F, UObject*) const
{
    const FVector2D Range = GetMinMaxValue(F);
    // With bounds 2 and 6 and a fraction of 0.25 this gives 3.
    return Range.X + (Range.Y - Range.X) * RandomFraction();
}

uint32 UVFXDistributionFloatUniformCurve::InitializeRawEntry(float Time, float* Values) const
{
    return UDistributionFloatUniformCurve::InitializeRawEntry(Time * FramesPerSecond, Values);
}

int32 GetLockedSubCurveAxis(int32 SubIndex, uint8 LockedAxes)
{
    // With XYZ locked, sub-curves 1 and 2 both read axis 0; with YZ locked, sub-curve 2 reads axis
    // 1 and sub-curve 1 stays itself.
    if (SubIndex == 1 && (LockedAxes == EDVLF_XY || LockedAxes == EDVLF_XYZ))
        return 0;
    if (SubIndex == 2 && (LockedAxes == EDVLF_XZ || LockedAxes == EDVLF_XYZ))
        return 0;
    if (SubIndex == 2 && LockedAxes == EDVLF_YZ)
        return 1;
    return SubIndex;
}

FVector UVFXDistributionVectorConstantCurve::GetValue(float F, UObject* Data, float Extreme) const
{
    return UDistributionVectorConstantCurve::GetValue(F * FramesPerSecond, Data, Extreme);
}

float UVFXDistributionVectorConstantCurve::GetKeyOut(int32 SubIndex, int32 KeyIndex) const
{
    return UDistributionVectorConstantCurve::GetKeyOut(GetLockedSubCurveAxis(SubIndex, LockedAxes), KeyIndex);
}

FVector UVFXDistributionVectorConstantCurveFrame::GetValue(float F, UObject*, float) const
{
    // Evaluates the curve directly instead of through the base's GetValue, so the lock has to be
    // applied here.
    return LockVectorAxes(ConstantCurve.Eval(F * FramesPerSecond, FVector()) * SecondsPerFrame, LockedAxes);
}

float UVFXDistributionVectorConstantCurveFrame::GetKeyOut(int32 SubIndex, int32 KeyIndex) const
{
    return UDistributionVectorConstantCurve::GetKeyOut(GetLockedSubCurveAxis(SubIndex, LockedAxes), KeyIndex);
}

FVector UVFXDistributionVectorUniformCurve::GetValue(float F, UObject*, float Extreme) const
{
    FTwoVectors Range = GetMinMaxValue(F);
    if (bUseExtremes)
    {
        // A negative Extreme picks V1 and a positive one V2. Only zero draws a random number,
        // because the tests short-circuit.
        const bool bUpper = Extreme < 0.0f || (Extreme == 0.0f && RandomFraction() > 0.5f);
        LockAndMirror(Range);
        return bUpper ? Range.V1 : Range.V2;
    }
    LockAndMirror(Range);
    const FVector& U = Range.V1;
    const FVector& L = Range.V2;
    // One draw per axis, in the order Z, Y, X; reordering them hands the same random sequence to
    // different axes.
    const float Rz = RandomFraction();
    const float Ry = RandomFraction();
    const float Rx = RandomFraction();
    return {L.X + (U.X - L.X) * Rx, L.Y + (U.Y - L.Y) * Ry, L.Z + (U.Z - L.Z) * Rz};
}

uint32 UVFXDistributionVectorUniformCurve::InitializeRawEntry(float Time, float* Values) const
{
    // Laid out as the engine's tables are: the lower end, then the upper.
    return UDistributionVectorUniformCurve::InitializeRawEntry(Time * FramesPerSecond, Values);
}

namespace
{
// Sub-curve S reads component S / 2 of U (S even) or of L (S odd).
float TwoVectorsSub(const FTwoVectors& Range, int32 SubIndex)
{
    const FVector& V = SubIndex % 2 == 0 ? Range.V1 : Range.V2;
    return V[(SubIndex / 2) % 3];
}
} // namespace

float UVFXDistributionVectorUniformCurve::GetKeyOut(int32 SubIndex, int32 KeyIndex) const
{
    // An index outside the keys answers zero instead of reading past the array.
    if (KeyIndex < 0 || size_t(KeyIndex) >= ConstantCurve.Points.size())
        return 0.0f;
    // A copy, so that locking and mirroring leave the stored key as it was.
    FTwoVectors Range = ConstantCurve.Points[size_t(KeyIndex)].OutVal;
    LockAndMirror(Range);
    return TwoVectorsSub(Range, SubIndex);
}

float UVFXDistributionVectorUniformCurve::EvalSub(int32 SubIndex, float InVal) const
{
    // InVal stays in seconds here, since GetMinMaxValue does the conversion that the template's
    // EvalSub would otherwise have done.
    FTwoVectors Range = GetMinMaxValue(InVal);
    LockAndMirror(Range);
    return TwoVectorsSub(Range, SubIndex);
}

void UVFXDistributionVectorUniformCurve::GetOutRange(float& MinOut, float& MaxOut) const
{
    FVector Lo, Hi;
    GetRange(Lo, Hi);
    // One range has to cover the sub-curves of all three axes, hence the smallest low and the
    // largest high component.
    MinOut = ::Min(Lo.X, ::Min(Lo.Y, Lo.Z));
    MaxOut = ::Max(Hi.X, ::Max(Hi.Y, Hi.Z));
}
