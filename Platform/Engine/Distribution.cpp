/*
 * Evaluates float and vector distributions (constants, uniform ranges and curves over time), gives
 * a curve editor access to their keys, and bakes them into lookup tables. A kind answers GetValue
 * with one result, drawn at random if it is a range, while InitializeRawEntry writes the value or
 * the two range ends that a table entry holds. Bake samples InitializeRawEntry at even time steps.
 * Editor setters mark the object dirty, and Initialize on the raw distribution that owns it
 * rebuilds the table and clears the mark.
 */
#include "Platform/Engine/Distribution.h"

#include "Platform/Core/Random.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"

#include <cmath>

IMPLEMENT_CLASS(UInterpCurveEdSetup)
IMPLEMENT_CLASS(UDistributionFloat)
IMPLEMENT_CLASS(UDistributionFloatConstant)
IMPLEMENT_CLASS(UDistributionFloatUniform)

void UInterpCurveEdSetup::Serialize(FArchive& Ar)
{
    Super::Serialize(Ar);
    Ar << ActiveTab;
    // Counts are checked against what is left: a tab or curve takes at least a byte.
    auto SerializeCount = [&Ar](int32 Count, const TCHAR* What)
    {
        // Count is a copy: saving writes the current size, loading overwrites the copy, and the
        // caller resizes from the returned value.
        Ar << Count;
        // When TotalSize is negative only the sign can be checked. With TotalSize 100 and Tell 90,
        // a count of 10 passes and 11 fails.
        if (Ar.IsLoading() && (Count < 0 || (Ar.TotalSize() >= 0 && Count > Ar.TotalSize() - Ar.Tell())))
        {
            Ar.SetError(FString::Printf(TEXT("curve editor %s count %d out of range"), What, Count));
            return -1;
        }
        return Count;
    };
    const int32 NumTabs = SerializeCount(int32(Tabs.size()), TEXT("tab"));
    if (NumTabs < 0)
        return;
    // Sized only after the count has passed its check, and only on loading; saving must keep the
    // tabs it is about to write.
    if (Ar.IsLoading())
        Tabs.assign(size_t(NumTabs), FCurveEdTab{});
    for (FCurveEdTab& Tab : Tabs)
    {
        Ar << Tab.TabName;
        const int32 NumCurves = SerializeCount(int32(Tab.Curves.size()), TEXT("curve"));
        // The error state is tested as well as the count, since a failed read of the name can
        // leave a count that looks valid.
        if (NumCurves < 0 || Ar.IsError())
            return;
        if (Ar.IsLoading())
            Tab.Curves.assign(size_t(NumCurves), FCurveEdEntry{});
        for (FCurveEdEntry& Entry : Tab.Curves)
        {
            Ar.SerializeObject(Entry.CurveObject);
            // Channels go one at a time, so the stored order is R, G, B, A whatever the memory
            // layout of FColor. Changing the order would misread data already saved.
            Ar << Entry.CurveName << Entry.CurveColor.R << Entry.CurveColor.G << Entry.CurveColor.B
               << Entry.CurveColor.A;
            // Each bool travels as a whole byte: 1 or 0 on saving, and a non-zero byte loads as
            // true. The order of this list is the stored order.
            for (bool* Flag :
                 {&Entry.bHideCurve, &Entry.bColorCurve, &Entry.bFloatingPointColorCurve, &Entry.bClamp})
            {
                uint8 Byte = *Flag ? 1 : 0;
                Ar << Byte;
                *Flag = Byte != 0;
            }
            Ar << Entry.ClampLow << Entry.ClampHigh;
            // Stops at the first failure; when loading, the entries after this one keep their
            // default values.
            if (Ar.IsError())
                return;
        }
    }
}
IMPLEMENT_CLASS(UDistributionFloatConstantCurve)
IMPLEMENT_CLASS(UDistributionFloatUniformCurve)
IMPLEMENT_CLASS(UDistributionVector)
IMPLEMENT_CLASS(UDistributionVectorConstant)
IMPLEMENT_CLASS(UDistributionVectorUniform)
IMPLEMENT_CLASS(UDistributionVectorConstantCurve)
IMPLEMENT_CLASS(UDistributionVectorUniformCurve)
IMPLEMENT_STRUCT(FRawDistributionFloat)
IMPLEMENT_STRUCT(FRawDistributionVector)

// ---------------------------------------------------------------------------
// Shared helpers

FVector LockVectorAxes(const FVector& V, uint8 LockedAxes)
{
    // The first axis named in the lock is copied over the others. For V = (1, 2, 3), EDVLF_XY
    // gives (1, 1, 3), EDVLF_XZ gives (1, 2, 1), EDVLF_YZ gives (1, 2, 2) and EDVLF_XYZ gives (1,
    // 1, 1).
    switch (LockedAxes)
    {
        case EDVLF_XY:
            return {V.X, V.X, V.Z};
        case EDVLF_XZ:
            return {V.X, V.Y, V.X};
        case EDVLF_YZ:
            return {V.X, V.Y, V.Y};
        case EDVLF_XYZ:
            return {V.X, V.X, V.X};
        default:
            return V;
    }
}

void LockAndMirrorRange(FVector& Upper, FVector& Lower, const uint8 MirrorFlags[3], uint8 LockedAxes)
{
    // Mirroring comes before locking, so a locked axis takes the mirrored value of the axis it
    // copies. Take Upper (5, 2, 3), EDVMF_Mirror on X, EDVMF_Same on Y and Z, and EDVLF_XY: Lower
    // first becomes (-5, 2, 3), then locks to (-5, -5, 3), while Upper locks to (5, 5, 3).
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        const float U = TCurveComponents<FVector>::Get(Upper, Axis);
        // A flag that is neither of the two leaves this component of Lower as it was given.
        if (MirrorFlags[Axis] == EDVMF_Same)
            TCurveComponents<FVector>::Set(Lower, Axis, U);
        else if (MirrorFlags[Axis] == EDVMF_Mirror)
            TCurveComponents<FVector>::Set(Lower, Axis, -U);
    }
    Upper = LockVectorAxes(Upper, LockedAxes);
    Lower = LockVectorAxes(Lower, LockedAxes);
}

float DrawFromRange(float MinValue, float MaxValue)
{
    // The fraction is measured from MaxValue: for the range 2 to 10, a fraction of 0.25 gives 10 -
    // 8 * 0.25 = 8. The formula also works when MinValue is the larger one, which mirrored ranges
    // rely on.
    return MaxValue + (MinValue - MaxValue) * RandomFraction();
}

FVector DrawFromRange(const FVector& MinValue, const FVector& MaxValue, uint8 Operation, float Extreme)
{
    if (Operation == RDO_Extreme)
    {
        // The sign of Extreme picks the end: negative gives MaxValue, positive gives MinValue, and
        // only zero draws a random number to decide. The whole vector comes from one end, so
        // components of the two are not mixed.
        const bool bMax = Extreme < 0.0f || (Extreme == 0.0f && RandomFraction() > 0.5f);
        return bMax ? MaxValue : MinValue;
    }
    // Each axis has its own draw, so results fill the whole box and not just its diagonal.
    // Reordering these lines would hand the random numbers to different axes.
    const float X = DrawFromRange(MinValue.X, MaxValue.X);
    const float Y = DrawFromRange(MinValue.Y, MaxValue.Y);
    const float Z = DrawFromRange(MinValue.Z, MaxValue.Z);
    return {X, Y, Z};
}

namespace
{
// The smallest of Lo's components and the largest of Hi's.
void ComponentRange(const FVector& Lo, const FVector& Hi, float& MinOut, float& MaxOut)
{
    // The minimum looks only at Lo and the maximum only at Hi, so the pair must already be ordered
    // per axis. Lo (1, 4, 2) and Hi (3, 9, 5) give 1 and 9.
    MinOut = ::Min(Lo.X, ::Min(Lo.Y, Lo.Z));
    MaxOut = ::Max(Hi.X, ::Max(Hi.Y, Hi.Z));
}
} // namespace

FColor GetSubCurveColor(int32 SubIndex)
{
    // Full red, green and blue come first and their dark shades next, so adding 3 to an index
    // keeps the hue and darkens it. Index 4 is dark green, and index 6 wraps round to full red.
    static constexpr FColor Colors[6] = {FColor(255, 0, 0), FColor(0, 255, 0), FColor(0, 0, 255),
                                         FColor(128, 0, 0), FColor(0, 128, 0), FColor(0, 0, 128)};
    return Colors[size_t(SubIndex) % 6];
}

// ---------------------------------------------------------------------------
// Curve-editor operations over a curve

template <class T> int32 TCurveEdOperations<T>::CreateNewKey(FInterpCurve<T>& Curve, float KeyIn)
{
    // Read before the key is added, so the new key starts on the curve's present shape. T{} is the
    // default handed to Eval.
    const T Value = Curve.Eval(KeyIn, T{});
    const int32 Index = Curve.AddPoint(KeyIn, Value, CIM_CurveAuto);
    // A new key changes what the automatic tangents of its neighbours depend on, so they are
    // worked out again.
    Curve.AutoSetTangents(0.0f);
    return Index;
}

template <class T> void TCurveEdOperations<T>::DeleteKey(FInterpCurve<T>& Curve, int32 KeyIndex)
{
    // An index out of range leaves both the keys and the tangents untouched.
    if (KeyIndex < 0 || size_t(KeyIndex) >= Curve.Points.size())
        return;
    Curve.Points.erase(Curve.Points.begin() + KeyIndex);
    Curve.AutoSetTangents(0.0f);
}

template <class T>
int32 TCurveEdOperations<T>::SetKeyIn(FInterpCurve<T>& Curve, int32 KeyIndex, float NewInVal)
{
    // The key may change its place in the list when its time passes a neighbour's, so callers must
    // go on with the returned index and not the old one.
    const int32 NewIndex = Curve.MovePoint(KeyIndex, NewInVal);
    Curve.AutoSetTangents(0.0f);
    return NewIndex;
}

template <class T>
void TCurveEdOperations<T>::SetKeyOut(FInterpCurve<T>& Curve, int32 SubIndex, int32 KeyIndex, float NewOutVal)
{
    if (KeyIndex < 0 || size_t(KeyIndex) >= Curve.Points.size() || SubIndex < 0 ||
        SubIndex >= TCurveComponents<T>::Num)
        return;
    // Only this component of the key's value changes. The automatic tangents depend on key values,
    // hence the recompute that follows.
    TCurveComponents<T>::Set(Curve.Points[size_t(KeyIndex)].OutVal, SubIndex, NewOutVal);
    Curve.AutoSetTangents(0.0f);
}

template <class T>
void TCurveEdOperations<T>::SetKeyInterpMode(FInterpCurve<T>& Curve, int32 KeyIndex, uint8 NewMode)
{
    if (KeyIndex < 0 || size_t(KeyIndex) >= Curve.Points.size())
        return;
    // The mode is stored before the recompute, so a key switched to an automatic mode gets its
    // tangents at once.
    Curve.Points[size_t(KeyIndex)].InterpMode = NewMode;
    Curve.AutoSetTangents(0.0f);
}

template <class T>
void TCurveEdOperations<T>::SetTangents(FInterpCurve<T>& Curve, int32 SubIndex, int32 KeyIndex, float Arrive,
                                        float Leave)
{
    if (KeyIndex < 0 || size_t(KeyIndex) >= Curve.Points.size() || SubIndex < 0 ||
        SubIndex >= TCurveComponents<T>::Num)
        return;
    FInterpCurvePoint<T>& P = Curve.Points[size_t(KeyIndex)];
    // There is no AutoSetTangents call after this, unlike in the other setters: it could overwrite
    // the tangents just given on an automatic key.
    TCurveComponents<T>::Set(P.ArriveTangent, SubIndex, Arrive);
    TCurveComponents<T>::Set(P.LeaveTangent, SubIndex, Leave);
}

template <class T>
void TCurveEdOperations<T>::GetTangents(const FInterpCurve<T>& Curve, int32 SubIndex, int32 KeyIndex,
                                        float& Arrive, float& Leave)
{
    // Set first, so a bad index hands back zeros instead of leaving the outputs unset.
    Arrive = Leave = 0.0f;
    if (KeyIndex < 0 || size_t(KeyIndex) >= Curve.Points.size() || SubIndex < 0 ||
        SubIndex >= TCurveComponents<T>::Num)
        return;
    const FInterpCurvePoint<T>& P = Curve.Points[size_t(KeyIndex)];
    Arrive = TCurveComponents<T>::Get(P.ArriveTangent, SubIndex);
    Leave = TCurveComponents<T>::Get(P.LeaveTangent, SubIndex);
}

template <class T>
void TCurveEdOperations<T>::GetInRange(const FInterpCurve<T>& Curve, float& MinIn, float& MaxIn)
{
    if (Curve.Points.empty())
    {
        MinIn = MaxIn = 0.0f;
        return;
    }
    // Taking the two ends relies on Points being in ascending InVal. A single key gives a range of
    // no width, which Bake turns into one table entry.
    MinIn = Curve.Points.front().InVal;
    MaxIn = Curve.Points.back().InVal;
}

template <class T> float TCurveEdOperations<T>::GetKeyIn(const FInterpCurve<T>& Curve, int32 KeyIndex)
{
    // An index out of range reads as 0, which looks the same as a key that sits at 0.
    return KeyIndex >= 0 && size_t(KeyIndex) < Curve.Points.size() ? Curve.Points[size_t(KeyIndex)].InVal
                                                                   : 0.0f;
}

template <class T>
float TCurveEdOperations<T>::GetKeyOut(const FInterpCurve<T>& Curve, int32 SubIndex, int32 KeyIndex)
{
    if (KeyIndex < 0 || size_t(KeyIndex) >= Curve.Points.size() || SubIndex < 0 ||
        SubIndex >= TCurveComponents<T>::Num)
        return 0.0f;
    return TCurveComponents<T>::Get(Curve.Points[size_t(KeyIndex)].OutVal, SubIndex);
}

template <class T> uint8 TCurveEdOperations<T>::GetKeyInterpMode(const FInterpCurve<T>& Curve, int32 KeyIndex)
{
    return KeyIndex >= 0 && size_t(KeyIndex) < Curve.Points.size() ? Curve.Points[size_t(KeyIndex)].InterpMode
                                                                   : uint8(CIM_Linear);
}

template <class T>
void TCurveEdOperations<T>::GetOutRange(const FInterpCurve<T>& Curve, float& MinOut, float& MaxOut)
{
    // CalcBounds works per component, and the loop folds the components into one pair for the
    // whole curve. For FVector2D bounds of Lo (1, 4) and Hi (3, 9) the result is 1 and 9.
    T Lo, Hi;
    Curve.CalcBounds(Lo, Hi, T{});
    MinOut = TCurveComponents<T>::Get(Lo, 0);
    MaxOut = TCurveComponents<T>::Get(Hi, 0);
    for (int32 C = 1; C < TCurveComponents<T>::Num; ++C)
    {
        MinOut = ::Min(MinOut, TCurveComponents<T>::Get(Lo, C));
        MaxOut = ::Max(MaxOut, TCurveComponents<T>::Get(Hi, C));
    }
}

// The member definitions are in this source file only, so each value type needs an explicit
// instantiation here. Another type used from elsewhere would fail to link without its own line.
template class TCurveEdOperations<float>;
template class TCurveEdOperations<FVector2D>;
template class TCurveEdOperations<FVector>;
template class TCurveEdOperations<FTwoVectors>;

// The curve-editor operations of a curve kind, over its member ConstantCurve.
// Sub-curve S is component S of the value (the uniform vector curve maps its own).
static int32 SameSubCurve(int32 SubIndex)
{
    return SubIndex;
}

// Defines the members whose bodies differ between curve kinds only by value type. SubComponent
// names a function that turns a sub-curve number into a component number; SetTangents alone uses
// it, being the only member here that takes a sub-index. The editing members set bIsDirty before
// they edit, so the mark is set even when the key index is then refused. Members that differ more,
// such as SetKeyOut, are written out per class.
#define IMPLEMENT_CURVE_ED_OPERATIONS(TClass, TValue, SubComponent)                                          \
    float TClass::GetKeyIn(int32 KeyIndex) const                                                             \
    {                                                                                                        \
        return TCurveEdOperations<TValue>::GetKeyIn(ConstantCurve, KeyIndex);                                \
    }                                                                                                        \
    uint8 TClass::GetKeyInterpMode(int32 KeyIndex) const                                                     \
    {                                                                                                        \
        return TCurveEdOperations<TValue>::GetKeyInterpMode(ConstantCurve, KeyIndex);                        \
    }                                                                                                        \
    void TClass::GetInRange(float& MinIn, float& MaxIn) const                                                \
    {                                                                                                        \
        TCurveEdOperations<TValue>::GetInRange(ConstantCurve, MinIn, MaxIn);                                 \
    }                                                                                                        \
    int32 TClass::CreateNewKey(float KeyIn)                                                                  \
    {                                                                                                        \
        bIsDirty = 1;                                                                                        \
        return TCurveEdOperations<TValue>::CreateNewKey(ConstantCurve, KeyIn);                               \
    }                                                                                                        \
    void TClass::DeleteKey(int32 KeyIndex)                                                                   \
    {                                                                                                        \
        bIsDirty = 1;                                                                                        \
        TCurveEdOperations<TValue>::DeleteKey(ConstantCurve, KeyIndex);                                      \
    }                                                                                                        \
    int32 TClass::SetKeyIn(int32 KeyIndex, float NewInVal)                                                   \
    {                                                                                                        \
        bIsDirty = 1;                                                                                        \
        return TCurveEdOperations<TValue>::SetKeyIn(ConstantCurve, KeyIndex, NewInVal);                      \
    }                                                                                                        \
    void TClass::SetKeyInterpMode(int32 KeyIndex, uint8 NewMode)                                             \
    {                                                                                                        \
        bIsDirty = 1;                                                                                        \
        TCurveEdOperations<TValue>::SetKeyInterpMode(ConstantCurve, KeyIndex, NewMode);                      \
    }                                                                                                        \
    void TClass::SetTangents(int32 SubIndex, int32 KeyIndex, float ArriveTangent, float LeaveTangent)        \
    {                                                                                                        \
        bIsDirty = 1;                                                                                        \
        TCurveEdOperations<TValue>::SetTangents(ConstantCurve, SubComponent(SubIndex), KeyIndex,             \
                                                ArriveTangent, LeaveTangent);                                \
    }

// ---------------------------------------------------------------------------
// Float distributions

void UDistributionFloat::StaticRegisterProperties(UClass*)
{
    VDK_BITFIELD(UDistributionFloat, bCanBeBaked, CPF_Edit);
    // Transient, as the mark only tells whether a baked table in memory is out of date.
    VDK_BITFIELD(UDistributionFloat, bIsDirty, CPF_Transient);
}

float UDistributionFloat::GetValue(float, UObject*) const
{
    return 0.0f;
}

uint32 UDistributionFloat::InitializeRawEntry(float Time, float* Values) const
{
    // The return value is the number of sub-entries written, here one. Bake asks for it once and
    // sizes every entry by it, so an override must return the same number for each time.
    Values[0] = GetValue(Time);
    return 1;
}

void UDistributionFloat::PostEditChange(FProperty* PropertyThatChanged)
{
    UObject::PostEditChange(PropertyThatChanged);
    // An edited property may change the value, so a table baked earlier no longer matches.
    bIsDirty = 1;
}

void UDistributionFloatConstant::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UDistributionFloatConstant, Constant, CPF_Edit);
}

float UDistributionFloatConstant::GetValue(float, UObject*) const
{
    return Constant;
}

void UDistributionFloatConstant::SetKeyOut(int32, int32, float NewOutVal)
{
    // Both indices are ignored, since a constant has a single value to set.
    Constant = NewOutVal;
    bIsDirty = 1;
}

void UDistributionFloatUniform::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UDistributionFloatUniform, Min, CPF_Edit);
    VDK_PROPERTY(UDistributionFloatUniform, Max, CPF_Edit);
}

float UDistributionFloatUniform::GetValue(float, UObject*) const
{
    return DrawFromRange(Min, Max);
}

uint32 UDistributionFloatUniform::InitializeRawEntry(float, float* Values) const
{
    // Writes the two ends and not a drawn value: a draw made here would be frozen into the table.
    // The lower end goes first.
    Values[0] = Min;
    Values[1] = Max;
    return 2;
}

void UDistributionFloatUniform::GetOutRange(float& MinOut, float& MaxOut) const
{
    MinOut = Min;
    MaxOut = Max;
}

void UDistributionFloatUniform::SetKeyOut(int32 SubIndex, int32, float NewOutVal)
{
    // The moved end stops at the other one, so an ordered range stays ordered. With Min 2 and Max
    // 5, setting Min to 8 stores 5. An index other than 0 means Max.
    if (SubIndex == 0)
        Min = ::Min(NewOutVal, Max);
    else
        Max = ::Max(NewOutVal, Min);
    bIsDirty = 1;
}

void UDistributionFloatConstantCurve::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UDistributionFloatConstantCurve, ConstantCurve, CPF_Edit);
}

float UDistributionFloatConstantCurve::GetValue(float F, UObject*) const
{
    return ConstantCurve.Eval(F, 0.0f);
}

float UDistributionFloatConstantCurve::GetKeyOut(int32 SubIndex, int32 KeyIndex) const
{
    return TCurveEdOperations<float>::GetKeyOut(ConstantCurve, SubIndex, KeyIndex);
}

float UDistributionFloatConstantCurve::EvalSub(int32, float InVal) const
{
    // There is one sub-curve, so its index is ignored and the result equals GetValue at that time.
    return ConstantCurve.Eval(InVal, 0.0f);
}

void UDistributionFloatConstantCurve::GetTangents(int32 SubIndex, int32 KeyIndex, float& ArriveTangent,
                                                  float& LeaveTangent) const
{
    TCurveEdOperations<float>::GetTangents(ConstantCurve, SubIndex, KeyIndex, ArriveTangent, LeaveTangent);
}

void UDistributionFloatConstantCurve::GetOutRange(float& MinOut, float& MaxOut) const
{
    TCurveEdOperations<float>::GetOutRange(ConstantCurve, MinOut, MaxOut);
}

void UDistributionFloatConstantCurve::SetKeyOut(int32 SubIndex, int32 KeyIndex, float NewOutVal)
{
    bIsDirty = 1;
    TCurveEdOperations<float>::SetKeyOut(ConstantCurve, SubIndex, KeyIndex, NewOutVal);
}

IMPLEMENT_CURVE_ED_OPERATIONS(UDistributionFloatConstantCurve, float, SameSubCurve)

void UDistributionFloatUniformCurve::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UDistributionFloatUniformCurve, ConstantCurve, CPF_Edit);
}

float UDistributionFloatUniformCurve::GetValue(float F, UObject*) const
{
    // X is the minimum and Y the maximum at this time. The draw gives a value between them even
    // where the two curves cross.
    const FVector2D Range = GetMinMaxValue(F);
    return DrawFromRange(Range.X, Range.Y);
}

uint32 UDistributionFloatUniformCurve::InitializeRawEntry(float Time, float* Values) const
{
    const FVector2D Range = GetMinMaxValue(Time);
    // The same slot order as in UDistributionFloatUniform, so entries of both kinds can be read
    // alike.
    Values[0] = Range.X;
    Values[1] = Range.Y;
    return 2;
}

float UDistributionFloatUniformCurve::GetKeyOut(int32 SubIndex, int32 KeyIndex) const
{
    return TCurveEdOperations<FVector2D>::GetKeyOut(ConstantCurve, SubIndex, KeyIndex);
}

FColor UDistributionFloatUniformCurve::GetKeyColor(int32 SubIndex, int32, const FColor&) const
{
    // The minimum (sub-curve 0) is drawn red and the maximum (sub-curve 1) green; the key and the
    // colour passed in play no part.
    return GetSubCurveColor(SubIndex);
}

float UDistributionFloatUniformCurve::EvalSub(int32 SubIndex, float InVal) const
{
    return TCurveComponents<FVector2D>::Get(GetMinMaxValue(InVal), SubIndex);
}

void UDistributionFloatUniformCurve::GetTangents(int32 SubIndex, int32 KeyIndex, float& ArriveTangent,
                                                 float& LeaveTangent) const
{
    TCurveEdOperations<FVector2D>::GetTangents(ConstantCurve, SubIndex, KeyIndex, ArriveTangent,
                                               LeaveTangent);
}

void UDistributionFloatUniformCurve::GetOutRange(float& MinOut, float& MaxOut) const
{
    TCurveEdOperations<FVector2D>::GetOutRange(ConstantCurve, MinOut, MaxOut);
}

void UDistributionFloatUniformCurve::SetKeyOut(int32 SubIndex, int32 KeyIndex, float NewOutVal)
{
    bIsDirty = 1;
    TCurveEdOperations<FVector2D>::SetKeyOut(ConstantCurve, SubIndex, KeyIndex, NewOutVal);
}

IMPLEMENT_CURVE_ED_OPERATIONS(UDistributionFloatUniformCurve, FVector2D, SameSubCurve)

// ---------------------------------------------------------------------------
// Vector distributions

void UDistributionVector::StaticRegisterProperties(UClass*)
{
    VDK_BITFIELD(UDistributionVector, bCanBeBaked, CPF_Edit);
    VDK_BITFIELD(UDistributionVector, bIsDirty, CPF_Transient);
}

FVector UDistributionVector::GetValue(float, UObject*, float) const
{
    return FVector();
}

uint32 UDistributionVector::InitializeRawEntry(float Time, float* Values) const
{
    const FVector V = GetValue(Time);
    // Three floats are written but the count returned is 1: a sub-entry is a whole vector, and
    // Bake multiplies the count by its ValuesPerSub of 3.
    Values[0] = V.X;
    Values[1] = V.Y;
    Values[2] = V.Z;
    return 1;
}

void UDistributionVector::GetRange(FVector& OutMin, FVector& OutMax) const
{
    OutMin = OutMax = FVector();
}

void UDistributionVector::PostEditChange(FProperty* PropertyThatChanged)
{
    UObject::PostEditChange(PropertyThatChanged);
    bIsDirty = 1;
}

void UDistributionVectorConstant::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UDistributionVectorConstant, Constant, CPF_Edit);
    VDK_PROPERTY(UDistributionVectorConstant, LockedAxes, CPF_Edit);
}

FVector UDistributionVectorConstant::GetValue(float, UObject*, float) const
{
    // The lock is applied on reading. Constant keeps its own components, so removing the lock
    // brings them back.
    return LockVectorAxes(Constant, LockedAxes);
}

void UDistributionVectorConstant::GetRange(FVector& OutMin, FVector& OutMax) const
{
    OutMin = OutMax = GetValue();
}

float UDistributionVectorConstant::GetKeyOut(int32 SubIndex, int32) const
{
    return TCurveComponents<FVector>::Get(GetValue(), SubIndex);
}

void UDistributionVectorConstant::GetOutRange(float& MinOut, float& MaxOut) const
{
    const FVector V = GetValue();
    // The one vector serves as both ends, so this yields its smallest and largest component: (4,
    // -1, 2) gives -1 and 4.
    ComponentRange(V, V, MinOut, MaxOut);
}

void UDistributionVectorConstant::SetKeyOut(int32 SubIndex, int32, float NewOutVal)
{
    // Other indices change no component, though the object is still marked dirty.
    if (SubIndex >= 0 && SubIndex < 3)
        TCurveComponents<FVector>::Set(Constant, SubIndex, NewOutVal);
    bIsDirty = 1;
}

void UDistributionVectorUniform::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UDistributionVectorUniform, Max, CPF_Edit);
    VDK_PROPERTY(UDistributionVectorUniform, Min, CPF_Edit);
    VDK_PROPERTY(UDistributionVectorUniform, LockedAxes, CPF_Edit);
    VDK_PROPERTY(UDistributionVectorUniform, MirrorFlags, CPF_Edit);
    VDK_PROPERTY(UDistributionVectorUniform, bUseExtremes, CPF_Edit);
}

void UDistributionVectorUniform::GetLockedRange(FVector& OutMin, FVector& OutMax) const
{
    // Works on copies, so Min and Max stay as they were edited. LockAndMirrorRange takes the upper
    // end first, the reverse of this method's own order.
    OutMax = Max;
    OutMin = Min;
    LockAndMirrorRange(OutMax, OutMin, MirrorFlags, LockedAxes);
}

FVector UDistributionVectorUniform::GetValue(float, UObject*, float Extreme) const
{
    FVector Lo, Hi;
    GetLockedRange(Lo, Hi);
    // Mirroring may have put Lo above Hi on some axis; the draw accepts ends in either order.
    return DrawFromRange(Lo, Hi, GetOperation(), Extreme);
}

uint32 UDistributionVectorUniform::InitializeRawEntry(float, float* Values) const
{
    FVector Lo, Hi;
    GetLockedRange(Lo, Hi);
    // The lower vector fills slots 0 to 2 and the upper one 3 to 5. Returning 2 tells Bake to
    // reserve six floats for an entry.
    Values[0] = Lo.X, Values[1] = Lo.Y, Values[2] = Lo.Z;
    Values[3] = Hi.X, Values[4] = Hi.Y, Values[5] = Hi.Z;
    return 2;
}

void UDistributionVectorUniform::GetRange(FVector& OutMin, FVector& OutMax) const
{
    FVector Lo, Hi;
    GetLockedRange(Lo, Hi);
    // Mirroring can turn the ends over: Max.X = -4 with EDVMF_Mirror gives Hi.X = -4 and Lo.X = 4.
    // Sorting each axis gives callers a true minimum and maximum.
    OutMin = {::Min(Lo.X, Hi.X), ::Min(Lo.Y, Hi.Y), ::Min(Lo.Z, Hi.Z)};
    OutMax = {::Max(Lo.X, Hi.X), ::Max(Lo.Y, Hi.Y), ::Max(Lo.Z, Hi.Z)};
}

float UDistributionVectorUniform::GetKeyOut(int32 SubIndex, int32) const
{
    FVector Lo, Hi;
    GetLockedRange(Lo, Hi);
    // Sub-curves go in pairs per axis, the upper end on even numbers and the lower on odd ones, so
    // 0 to 5 read Hi.X, Lo.X, Hi.Y, Lo.Y, Hi.Z and Lo.Z. For 3, the remainder 1 picks Lo and 3 / 2
    // = 1 picks Y.
    return TCurveComponents<FVector>::Get(SubIndex % 2 == 0 ? Hi : Lo, (SubIndex / 2) % 3);
}

FColor UDistributionVectorUniform::GetKeyColor(int32 SubIndex, int32, const FColor&) const
{
    // The axis picks the hue and the end picks the shade. Sub-curve 3, the lower Y, gives 1 + 3 =
    // 4, dark green, beside full green for the upper Y.
    return GetSubCurveColor((SubIndex / 2) % 3 + (SubIndex % 2) * 3);
}

void UDistributionVectorUniform::GetOutRange(float& MinOut, float& MaxOut) const
{
    FVector Lo, Hi;
    // Uses GetRange and not GetLockedRange, because ComponentRange needs its ends in order.
    GetRange(Lo, Hi);
    ComponentRange(Lo, Hi, MinOut, MaxOut);
}

void UDistributionVectorUniform::SetKeyOut(int32 SubIndex, int32, float NewOutVal)
{
    // The same mapping as in GetKeyOut, but the limits are the stored Min and Max, before locking
    // and mirroring. With Min.Y 2 and Max.Y 6, setting sub-curve 3 to 9 stores Min.Y = 6.
    const int32 Axis = (SubIndex / 2) % 3;
    if (SubIndex % 2 == 0)
        TCurveComponents<FVector>::Set(Max, Axis,
                                       ::Max(NewOutVal, TCurveComponents<FVector>::Get(Min, Axis)));
    else
        TCurveComponents<FVector>::Set(Min, Axis,
                                       ::Min(NewOutVal, TCurveComponents<FVector>::Get(Max, Axis)));
    bIsDirty = 1;
}

void UDistributionVectorConstantCurve::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UDistributionVectorConstantCurve, ConstantCurve, CPF_Edit);
    VDK_PROPERTY(UDistributionVectorConstantCurve, LockedAxes, CPF_Edit);
}

FVector UDistributionVectorConstantCurve::GetValue(float F, UObject*, float) const
{
    // Locked after evaluation, so the keys keep their own components underneath the lock.
    return LockVectorAxes(ConstantCurve.Eval(F, FVector()), LockedAxes);
}

void UDistributionVectorConstantCurve::GetRange(FVector& OutMin, FVector& OutMax) const
{
    ConstantCurve.CalcBounds(OutMin, OutMax, FVector());
    // Locking the bounds gives a copied axis the range of the axis it copies, in step with what
    // GetValue returns.
    OutMin = LockVectorAxes(OutMin, LockedAxes);
    OutMax = LockVectorAxes(OutMax, LockedAxes);
}

int32 UDistributionVectorConstantCurve::GetNumSubCurves() const
{
    // An axis that copies another adds no curve of its own: a lock on a pair leaves two, and a
    // lock on all three leaves one.
    switch (LockedAxes)
    {
        case EDVLF_XY:
        case EDVLF_XZ:
        case EDVLF_YZ:
            return 2;
        case EDVLF_XYZ:
            return 1;
        default:
            return 3;
    }
}

float UDistributionVectorConstantCurve::GetKeyOut(int32 SubIndex, int32 KeyIndex) const
{
    return TCurveEdOperations<FVector>::GetKeyOut(ConstantCurve, SubIndex, KeyIndex);
}

float UDistributionVectorConstantCurve::EvalSub(int32 SubIndex, float InVal) const
{
    return TCurveComponents<FVector>::Get(ConstantCurve.Eval(InVal, FVector()), SubIndex % 3);
}

void UDistributionVectorConstantCurve::GetTangents(int32 SubIndex, int32 KeyIndex, float& ArriveTangent,
                                                   float& LeaveTangent) const
{
    TCurveEdOperations<FVector>::GetTangents(ConstantCurve, SubIndex, KeyIndex, ArriveTangent, LeaveTangent);
}

void UDistributionVectorConstantCurve::GetOutRange(float& MinOut, float& MaxOut) const
{
    FVector Lo, Hi;
    GetRange(Lo, Hi);
    ComponentRange(Lo, Hi, MinOut, MaxOut);
}

void UDistributionVectorConstantCurve::SetKeyOut(int32 SubIndex, int32 KeyIndex, float NewOutVal)
{
    bIsDirty = 1;
    TCurveEdOperations<FVector>::SetKeyOut(ConstantCurve, SubIndex, KeyIndex, NewOutVal);
}

IMPLEMENT_CURVE_ED_OPERATIONS(UDistributionVectorConstantCurve, FVector, SameSubCurve)

void UDistributionVectorUniformCurve::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UDistributionVectorUniformCurve, ConstantCurve, CPF_Edit);
    VDK_PROPERTY(UDistributionVectorUniformCurve, LockedAxes, CPF_Edit);
    VDK_PROPERTY(UDistributionVectorUniformCurve, MirrorFlags, CPF_Edit);
    VDK_PROPERTY(UDistributionVectorUniformCurve, bUseExtremes, CPF_Edit);
}

FVector UDistributionVectorUniformCurve::GetValue(float F, UObject*, float Extreme) const
{
    // Range is a local copy, so locking and mirroring leave the keys alone. V1 is the upper end
    // and V2 the lower, which is why V2 goes first into the draw.
    FTwoVectors Range = GetMinMaxValue(F);
    LockAndMirrorRange(Range.V1, Range.V2, MirrorFlags, LockedAxes);
    return DrawFromRange(Range.V2, Range.V1, GetOperation(), Extreme);
}

uint32 UDistributionVectorUniformCurve::InitializeRawEntry(float Time, float* Values) const
{
    FTwoVectors Range = GetMinMaxValue(Time);
    LockAndMirrorRange(Range.V1, Range.V2, MirrorFlags, LockedAxes);
    // V2 comes before V1 so that the lower end takes slots 0 to 2, as in
    // UDistributionVectorUniform. Swapping them would turn the range over for a reader of the
    // table.
    Values[0] = Range.V2.X, Values[1] = Range.V2.Y, Values[2] = Range.V2.Z;
    Values[3] = Range.V1.X, Values[4] = Range.V1.Y, Values[5] = Range.V1.Z;
    return 2;
}

void UDistributionVectorUniformCurve::GetRange(FVector& OutMin, FVector& OutMax) const
{
    FTwoVectors Lo, Hi;
    ConstantCurve.CalcBounds(Lo, Hi, FTwoVectors());
    LockAndMirrorRange(Lo.V1, Lo.V2, MirrorFlags, LockedAxes);
    LockAndMirrorRange(Hi.V1, Hi.V2, MirrorFlags, LockedAxes);
    OutMin = {::Min(Lo.V1.X, Lo.V2.X), ::Min(Lo.V1.Y, Lo.V2.Y), ::Min(Lo.V1.Z, Lo.V2.Z)};
    OutMax = {::Max(Hi.V1.X, Hi.V2.X), ::Max(Hi.V1.Y, Hi.V2.Y), ::Max(Hi.V1.Z, Hi.V2.Z)};
}

// Sub-curve S reads component (S / 2) of V1 (S even) or V2 (S odd).
static int32 TwoVectorsComponent(int32 SubIndex)
{
    // Components 0 to 2 belong to V1 and 3 to 5 to V2. Sub-curve 3 gives 1 * 3 + 1 = 4, which is
    // V2.Y, and sub-curve 4 gives 0 + 2 = 2, which is V1.Z.
    return (SubIndex % 2) * 3 + (SubIndex / 2) % 3;
}

float UDistributionVectorUniformCurve::GetKeyOut(int32 SubIndex, int32 KeyIndex) const
{
    return TCurveEdOperations<FTwoVectors>::GetKeyOut(ConstantCurve, TwoVectorsComponent(SubIndex), KeyIndex);
}

FColor UDistributionVectorUniformCurve::GetKeyColor(int32 SubIndex, int32, const FColor&) const
{
    // The component number serves as the colour index too, so V1 gets the full colours and V2 the
    // dark shades of the same axes.
    return GetSubCurveColor(TwoVectorsComponent(SubIndex));
}

float UDistributionVectorUniformCurve::EvalSub(int32 SubIndex, float InVal) const
{
    return TCurveComponents<FTwoVectors>::Get(GetMinMaxValue(InVal), TwoVectorsComponent(SubIndex));
}

void UDistributionVectorUniformCurve::GetTangents(int32 SubIndex, int32 KeyIndex, float& ArriveTangent,
                                                  float& LeaveTangent) const
{
    TCurveEdOperations<FTwoVectors>::GetTangents(ConstantCurve, TwoVectorsComponent(SubIndex), KeyIndex,
                                                 ArriveTangent, LeaveTangent);
}

void UDistributionVectorUniformCurve::GetOutRange(float& MinOut, float& MaxOut) const
{
    TCurveEdOperations<FTwoVectors>::GetOutRange(ConstantCurve, MinOut, MaxOut);
}

void UDistributionVectorUniformCurve::SetKeyOut(int32 SubIndex, int32 KeyIndex, float NewOutVal)
{
    bIsDirty = 1;
    // The shared SetKeyOut makes this test as well, but the key is read here before that call, so
    // the index must be checked first.
    if (KeyIndex < 0 || size_t(KeyIndex) >= ConstantCurve.Points.size())
        return;
    // The upper end never falls below the lower one.
    const FTwoVectors& Out = ConstantCurve.Points[size_t(KeyIndex)].OutVal;
    const int32 Axis = (SubIndex / 2) % 3;
    const float Upper = TCurveComponents<FVector>::Get(Out.V1, Axis);
    const float Lower = TCurveComponents<FVector>::Get(Out.V2, Axis);
    // Each end is limited by the other end of the same axis at this key. With V1.Y 6 and V2.Y 2,
    // setting sub-curve 3 to 9 stores 6, and setting sub-curve 2 to 1 stores 2.
    const float Value = SubIndex % 2 == 0 ? ::Max(NewOutVal, Lower) : ::Min(NewOutVal, Upper);
    TCurveEdOperations<FTwoVectors>::SetKeyOut(ConstantCurve, TwoVectorsComponent(SubIndex), KeyIndex, Value);
}

// Tangents are set on the component the getters read.
IMPLEMENT_CURVE_ED_OPERATIONS(UDistributionVectorUniformCurve, FTwoVectors, TwoVectorsComponent)

// ---------------------------------------------------------------------------
// Raw distributions

template <class TDist> void FRawDistribution::Bake(const TDist& Dist, uint32 ValuesPerSub)
{
    // The table covers the span between the first and last key. A span of zero gives one entry,
    // taken at MinIn.
    float MinIn = 0.0f, MaxIn = 0.0f;
    Dist.GetInRange(MinIn, MaxIn);
    const float Span = MaxIn - MinIn;
    // One step per sample plus one entry for the end point. At least 2 entries cover both ends,
    // and at most 255 fit the uint8 that stores the count. If SamplesPerSecond were 30, a span of
    // 2.5 would need 75 + 1 = 76 entries, while a span of 10 would need 301 and be cut to 255.
    const int32 Entries = Span > 0.0f ? Clamp(int32(std::ceil(Span * SamplesPerSecond)) + 1, 2, 255) : 1;
    // Room for the largest entry written by the kinds here, two vectors of three floats.
    float Scratch[6] = {};
    // A trial call made for its return value, because the table must be sized before the loop
    // writes into it. The values in Scratch are not used.
    const uint32 Chunk = Dist.InitializeRawEntry(MinIn, Scratch);
    Op = Dist.GetOperation();
    LookupTableNumElements = uint8(Entries);
    LookupTableChunkSize = uint8(Chunk);
    LookupTableValuesPerSub = uint8(ValuesPerSub);
    LookupTableStartTime = MinIn;
    // Turns time since the start into a position in the table. With 76 entries over 2.5 it is 75 /
    // 2.5 = 30, so time 1 after the start falls on entry 30. It comes from the real entry count,
    // so it still holds when the count was cut: 254 / 10 = 25.4. A single entry gets 0, which also
    // avoids dividing by a zero span.
    LookupTableTimeScale = Entries > 1 ? float(Entries - 1) / Span : 0.0f;
    // Counted in floats: a vector range takes 2 * 3 = 6, so 76 entries fill 456 floats.
    const size_t EntrySize = size_t(Chunk) * ValuesPerSub;
    LookupTable.assign(size_t(Entries) * EntrySize, 0.0f);
    for (int32 I = 0; I < Entries; ++I)
    {
        // Worked out from the index and not by adding a step, so rounding errors do not build up
        // along the table. The first entry falls on MinIn and the last on the end of the span.
        const float Time = Entries > 1 ? MinIn + Span * float(I) / float(Entries - 1) : MinIn;
        Dist.InitializeRawEntry(Time, LookupTable.data() + size_t(I) * EntrySize);
    }
}

void FRawDistributionFloat::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FRawDistributionFloat, Distribution, CPF_Edit);
}

void FRawDistributionFloat::Initialize()
{
    // Reset before the early return, so nothing from an earlier bake survives when the
    // distribution is missing or may not be baked.
    LookupTable.clear();
    Op = RDO_Uninitialized;
    if (!Distribution)
        return;
    if (Distribution->bCanBeBaked)
        Bake(*Distribution, 1);
    // Cleared whether or not a table was made; from here on the mark means an edit made after this
    // call.
    Distribution->bIsDirty = 0;
}

float FRawDistributionFloat::EvaluateObject(float Time, UObject* Data) const
{
    // Asks the object itself, passing Data along, which the baked entries never see because Bake
    // calls InitializeRawEntry with a time alone.
    return Distribution ? Distribution->GetValue(Time, Data) : 0.0f;
}

void FRawDistributionFloat::GetOutRange(float& MinOut, float& MaxOut) const
{
    // Gives callers the range 0 to 0 when there is no distribution to ask.
    MinOut = MaxOut = 0.0f;
    if (Distribution)
        Distribution->GetOutRange(MinOut, MaxOut);
}

void FRawDistributionVector::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FRawDistributionVector, Distribution, CPF_Edit);
}

void FRawDistributionVector::Initialize()
{
    LookupTable.clear();
    Op = RDO_Uninitialized;
    if (!Distribution)
        return;
    // A sub-entry is three floats here, so an entry takes 3 floats for a single value and 6 for a
    // range.
    if (Distribution->bCanBeBaked)
        Bake(*Distribution, 3);
    Distribution->bIsDirty = 0;
}

FVector FRawDistributionVector::EvaluateObject(float Time, UObject* Data, float Extreme) const
{
    // Extreme is handed on to the object; the uniform kinds use it when their operation is
    // RDO_Extreme and otherwise ignore it.
    return Distribution ? Distribution->GetValue(Time, Data, Extreme) : FVector();
}

void FRawDistributionVector::GetOutRange(float& MinOut, float& MaxOut) const
{
    MinOut = MaxOut = 0.0f;
    if (Distribution)
        Distribution->GetOutRange(MinOut, MaxOut);
}

// ---------------------------------------------------------------------------

namespace
{
// Each raw-distribution property (float or vector, fixed arrays included) of Obj.
template <class TFn> void ForEachRawDistribution(UObject* Obj, TFn&& Fn)
{
    if (!Obj)
        return;
    UScriptStruct* FloatStruct = FRawDistributionFloat::StaticStruct();
    UScriptStruct* VectorStruct = FRawDistributionVector::StaticStruct();
    for (FProperty* P : Obj->GetClass()->GetProperties())
    {
        // Only properties that are themselves one of the two structs match. A raw distribution
        // nested inside another struct or held in a dynamic array is not visited.
        if (P->Type != EPropertyType::Struct || (P->Struct != FloatStruct && P->Struct != VectorStruct))
            continue;
        void* Container = FProperty::ContainerOf(*P, Obj);
        // A plain property has one element and a fixed array several, so the same loop serves both
        // and keeps array order.
        for (int32 I = 0; I < P->ArrayDim; ++I)
        {
            void* Value = P->ContainerPtrToValuePtr(Container, I);
            // Fn gets exactly one non-null pointer, and the callbacks below rely on that to tell
            // the two kinds apart.
            if (P->Struct == FloatStruct)
                Fn(static_cast<FRawDistributionFloat*>(Value), nullptr);
            else
                Fn(nullptr, static_cast<FRawDistributionVector*>(Value));
        }
    }
}
} // namespace

void InitializeRawDistributions(UObject* Obj)
{
    ForEachRawDistribution(Obj,
                           [](FRawDistributionFloat* F, FRawDistributionVector* V)
                           {
                               if (F)
                                   F->Initialize();
                               if (V)
                                   V->Initialize();
                           });
}

TArray<UObject*> GetRawDistributionSlots(UObject* Obj)
{
    TArray<UObject*> Slots;
    ForEachRawDistribution(Obj,
                           [&](FRawDistributionFloat* F, FRawDistributionVector* V)
                           {
                               // Empty slots are kept as null, so positions in the result follow
                               // the order of properties and array elements. When F is null, V is
                               // set and can be read.
                               Slots.push_back(F ? static_cast<UObject*>(F->Distribution)
                                                 : static_cast<UObject*>(V->Distribution));
                           });
    return Slots;
}

void GetRawDistributionObjects(UObject* Obj, TArray<UObject*>& OutDistributions)
{
    // Appends to what OutDistributions already holds, leaving out empty slots. A distribution used
    // by two properties is added twice.
    for (UObject* D : GetRawDistributionSlots(Obj))
        if (D)
            OutDistributions.push_back(D);
}
