// Distributions: values that depend on a time (constant, random in a range,
// read from a curve), the curve-editor interface they answer, and the raw
// distributions that modules hold: a table baked from the object plus the
// object itself.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"

// How a baked table entry turns into a value.
enum ERawDistributionOperation : uint8
{
    RDO_Uninitialized = 0,
    RDO_None = 1,    // the entry is the value
    RDO_Random = 2,  // the entry is a range (min, max), drawn from
    RDO_Extreme = 3, // the entry is a range; one of its ends is picked
};

// Vector axis locks: which components take another's value.
enum EDistributionVectorLockFlags : uint8
{
    EDVLF_None = 0,
    EDVLF_XY = 1,  // Y takes X
    EDVLF_XZ = 2,  // Z takes X
    EDVLF_YZ = 3,  // Z takes Y
    EDVLF_XYZ = 4, // Y and Z take X
};

// Per axis, how a range's lower bound relates to its upper bound.
enum EDistributionVectorMirrorFlags : uint8
{
    EDVMF_Same = 0,      // lower takes upper
    EDVMF_Different = 1, // independent
    EDVMF_Mirror = 2,    // lower takes minus upper
};

FVector LockVectorAxes(const FVector& V, uint8 LockedAxes);

// A value drawn from [Min, Max] as distributions do: Max + (Min - Max) * r
// with one RandomFraction draw. Shared by the objects and their baked tables.
float DrawFromRange(float MinValue, float MaxValue);
// Per component in X, Y, Z order (three draws) for RDO_Random; for
// RDO_Extreme Extreme < 0 picks Max, > 0 Min, 0 draws once (r > 0.5: Max).
FVector DrawFromRange(const FVector& MinValue, const FVector& MaxValue, uint8 Operation, float Extreme);

// What a curve editor reads and changes of a curve owner: keys with their
// inputs, sub-curves (components) with their outputs and tangents.
class FCurveEdInterface
{
public:
    virtual ~FCurveEdInterface() = default;
    virtual int32 GetNumKeys() const { return 0; }
    virtual int32 GetNumSubCurves() const { return 0; }
    virtual float GetKeyIn(int32 /*KeyIndex*/) const { return 0.0f; }
    virtual float GetKeyOut(int32 /*SubIndex*/, int32 /*KeyIndex*/) const { return 0.0f; }
    virtual FColor GetKeyColor(int32 /*SubIndex*/, int32 /*KeyIndex*/, const FColor& CurveColor) const
    {
        return CurveColor;
    }
    virtual float EvalSub(int32 /*SubIndex*/, float /*InVal*/) const { return 0.0f; }
    virtual uint8 GetKeyInterpMode(int32 /*KeyIndex*/) const { return CIM_Linear; }
    virtual void GetTangents(int32 /*SubIndex*/, int32 /*KeyIndex*/, float& ArriveTangent,
                             float& LeaveTangent) const
    {
        ArriveTangent = LeaveTangent = 0.0f;
    }
    virtual void GetInRange(float& MinIn, float& MaxIn) const { MinIn = MaxIn = 0.0f; }
    virtual void GetOutRange(float& MinOut, float& MaxOut) const { MinOut = MaxOut = 0.0f; }
    virtual int32 CreateNewKey(float /*KeyIn*/) { return 0; }
    virtual void DeleteKey(int32 /*KeyIndex*/) {}
    virtual int32 SetKeyIn(int32 KeyIndex, float /*NewInVal*/) { return KeyIndex; }
    virtual void SetKeyOut(int32 /*SubIndex*/, int32 /*KeyIndex*/, float /*NewOutVal*/) {}
    virtual void SetKeyInterpMode(int32 /*KeyIndex*/, uint8 /*NewMode*/) {}
    virtual void SetTangents(int32 /*SubIndex*/, int32 /*KeyIndex*/, float /*ArriveTangent*/,
                             float /*LeaveTangent*/)
    {
    }
};

// One curve a curve editor shows, and a tab of them.
struct FCurveEdEntry
{
    UObject* CurveObject = nullptr;
    FString CurveName;
    FColor CurveColor;
    bool bHideCurve = false;
    bool bColorCurve = false;              // the sub-curves are colour channels
    bool bFloatingPointColorCurve = false; // ... in floating point, not bytes
    bool bClamp = false;                   // values kept in [ClampLow, ClampHigh]
    float ClampLow = 0.0f;
    float ClampHigh = 0.0f;
    // Bit S hides sub-curve S (the editor's view, not saved).
    uint32 SubCurveHideFlags = 0;
    // CURVEED_* bits of the editor that owns the entry (not saved).
    uint32 EntryFlags = 0;
};
// EntryFlags: the stored key input is in thousandths of the editor's time scale.
inline constexpr uint32 CURVEED_ScaledInput = 0x1;
struct FCurveEdTab
{
    FString TabName;
    TArray<FCurveEdEntry> Curves;
};

// The editor's set of curves being edited: tabs of curves, one of them current.
class UInterpCurveEdSetup : public UObject
{
    DECLARE_CLASS(UInterpCurveEdSetup, UObject, CLASS_None, Engine)
public:
    // The tabs and the current tab as native data after the declared properties.
    void Serialize(FArchive& Ar) override;

    // The current tab (made when there is none).
    FCurveEdTab& GetCurrentTab()
    {
        if (Tabs.empty())
            Tabs.push_back(FCurveEdTab{FString(TEXT("Default")), {}});
        ActiveTab = Clamp<int32>(ActiveTab, 0, int32(Tabs.size()) - 1);
        return Tabs[size_t(ActiveTab)];
    }
    // Adds Curve to the current tab unless that tab shows it already.
    void AddCurveToCurrentTab(UObject* Curve, const FString& Name, const FColor& Color, bool bVisible,
                              bool bColorCurve = false, bool bFloatingPointColor = false, bool bClamp = false,
                              float ClampLow = 0.0f, float ClampHigh = 0.0f)
    {
        FCurveEdTab& Tab = GetCurrentTab();
        for (const FCurveEdEntry& Entry : Tab.Curves)
            if (Entry.CurveObject == Curve)
                return;
        Tab.Curves.push_back(FCurveEdEntry{Curve, Name, Color, !bVisible, bColorCurve, bFloatingPointColor,
                                           bClamp, ClampLow, ClampHigh});
    }
    // Takes Curve out of every tab.
    void RemoveCurve(const UObject* Curve)
    {
        for (FCurveEdTab& Tab : Tabs)
            std::erase_if(Tab.Curves,
                          [Curve](const FCurveEdEntry& Entry) { return Entry.CurveObject == Curve; });
    }

    TArray<FCurveEdTab> Tabs;
    int32 ActiveTab = 0;
};

class UDistributionFloat : public UObject, public FCurveEdInterface
{
    DECLARE_CLASS(UDistributionFloat, UObject, CLASS_Abstract | CLASS_EditInlineNew, Engine)
public:
    static void StaticRegisterProperties(UClass*);

    virtual float GetValue(float F = 0.0f, UObject* Data = nullptr) const;
    virtual uint8 GetOperation() const { return RDO_None; }
    // Fills one baked entry at Time; answers the values it wrote.
    virtual uint32 InitializeRawEntry(float Time, float* Values) const;
    // An edit marks the baked tables stale.
    void PostEditChange(FProperty* PropertyThatChanged) override;

    uint32 bCanBeBaked : 1 = 1;
    uint32 bIsDirty : 1 = 1; // set by every edit; the owner re-bakes
};

class UDistributionFloatConstant : public UDistributionFloat
{
    DECLARE_CLASS(UDistributionFloatConstant, UDistributionFloat, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    float GetValue(float F = 0.0f, UObject* Data = nullptr) const override;
    int32 GetNumKeys() const override { return 1; }
    int32 GetNumSubCurves() const override { return 1; }
    float GetKeyOut(int32, int32) const override { return Constant; }
    float EvalSub(int32, float) const override { return Constant; }
    uint8 GetKeyInterpMode(int32) const override { return CIM_Constant; }
    void GetOutRange(float& MinOut, float& MaxOut) const override { MinOut = MaxOut = Constant; }
    void SetKeyOut(int32, int32, float NewOutVal) override;

    float Constant = 0.0f;
};

class UDistributionFloatUniform : public UDistributionFloat
{
    DECLARE_CLASS(UDistributionFloatUniform, UDistributionFloat, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    float GetValue(float F = 0.0f, UObject* Data = nullptr) const override;
    uint8 GetOperation() const override { return RDO_Random; }
    uint32 InitializeRawEntry(float Time, float* Values) const override;
    int32 GetNumKeys() const override { return 1; }
    int32 GetNumSubCurves() const override { return 2; }
    float GetKeyOut(int32 SubIndex, int32) const override { return SubIndex == 0 ? Min : Max; }
    float EvalSub(int32 SubIndex, float) const override { return SubIndex == 0 ? Min : Max; }
    uint8 GetKeyInterpMode(int32) const override { return CIM_Constant; }
    void GetOutRange(float& MinOut, float& MaxOut) const override;
    // Min never rises above Max nor Max below Min.
    void SetKeyOut(int32 SubIndex, int32, float NewOutVal) override;

    float Min = 0.0f;
    float Max = 0.0f;
};

// The curve-editor operations of a curve owner, over its curve's points.
// Key inputs are the curve's own; sub-curve S is component S of the value.
template <class T> class TCurveEdOperations
{
public:
    static int32 CreateNewKey(FInterpCurve<T>& Curve, float KeyIn);
    static void DeleteKey(FInterpCurve<T>& Curve, int32 KeyIndex);
    static int32 SetKeyIn(FInterpCurve<T>& Curve, int32 KeyIndex, float NewInVal);
    static void SetKeyOut(FInterpCurve<T>& Curve, int32 SubIndex, int32 KeyIndex, float NewOutVal);
    static void SetKeyInterpMode(FInterpCurve<T>& Curve, int32 KeyIndex, uint8 NewMode);
    static void SetTangents(FInterpCurve<T>& Curve, int32 SubIndex, int32 KeyIndex, float Arrive,
                            float Leave);
    static void GetTangents(const FInterpCurve<T>& Curve, int32 SubIndex, int32 KeyIndex, float& Arrive,
                            float& Leave);
    static void GetInRange(const FInterpCurve<T>& Curve, float& MinIn, float& MaxIn);
    static float GetKeyIn(const FInterpCurve<T>& Curve, int32 KeyIndex);
    static float GetKeyOut(const FInterpCurve<T>& Curve, int32 SubIndex, int32 KeyIndex);
    static uint8 GetKeyInterpMode(const FInterpCurve<T>& Curve, int32 KeyIndex);
    // Smallest and largest of every point's components.
    static void GetOutRange(const FInterpCurve<T>& Curve, float& MinOut, float& MaxOut);
};

// The curve-editor operations every curve kind answers the same way over its
// ConstantCurve (key inputs, interpolation modes, key edits).
#define DECLARE_CURVE_ED_OPERATIONS                                                                          \
    float GetKeyIn(int32 KeyIndex) const override;                                                           \
    uint8 GetKeyInterpMode(int32 KeyIndex) const override;                                                   \
    void GetInRange(float& MinIn, float& MaxIn) const override;                                              \
    int32 CreateNewKey(float KeyIn) override;                                                                \
    void DeleteKey(int32 KeyIndex) override;                                                                 \
    int32 SetKeyIn(int32 KeyIndex, float NewInVal) override;                                                 \
    void SetKeyInterpMode(int32 KeyIndex, uint8 NewMode) override;                                           \
    void SetTangents(int32 SubIndex, int32 KeyIndex, float ArriveTangent, float LeaveTangent) override;

// Colours of the sub-curves: red, green, blue, then darker ones.
FColor GetSubCurveColor(int32 SubIndex);

class UDistributionFloatConstantCurve : public UDistributionFloat
{
    DECLARE_CLASS(UDistributionFloatConstantCurve, UDistributionFloat, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    float GetValue(float F = 0.0f, UObject* Data = nullptr) const override;
    int32 GetNumKeys() const override { return int32(ConstantCurve.Points.size()); }
    int32 GetNumSubCurves() const override { return 1; }
    float GetKeyOut(int32 SubIndex, int32 KeyIndex) const override;
    float EvalSub(int32 SubIndex, float InVal) const override;
    void GetTangents(int32 SubIndex, int32 KeyIndex, float& ArriveTangent,
                     float& LeaveTangent) const override;
    void GetOutRange(float& MinOut, float& MaxOut) const override;
    void SetKeyOut(int32 SubIndex, int32 KeyIndex, float NewOutVal) override;

    DECLARE_CURVE_ED_OPERATIONS
    FInterpCurveFloat ConstantCurve;
};

// X the lower, Y the upper bound at each key.
class UDistributionFloatUniformCurve : public UDistributionFloat
{
    DECLARE_CLASS(UDistributionFloatUniformCurve, UDistributionFloat, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    float GetValue(float F = 0.0f, UObject* Data = nullptr) const override;
    uint8 GetOperation() const override { return RDO_Random; }
    uint32 InitializeRawEntry(float Time, float* Values) const override;
    FVector2D GetMinMaxValue(float F) const { return ConstantCurve.Eval(F, FVector2D()); }
    int32 GetNumKeys() const override { return int32(ConstantCurve.Points.size()); }
    int32 GetNumSubCurves() const override { return 2; }
    float GetKeyOut(int32 SubIndex, int32 KeyIndex) const override;
    FColor GetKeyColor(int32 SubIndex, int32 KeyIndex, const FColor& CurveColor) const override;
    float EvalSub(int32 SubIndex, float InVal) const override;
    void GetTangents(int32 SubIndex, int32 KeyIndex, float& ArriveTangent,
                     float& LeaveTangent) const override;
    void GetOutRange(float& MinOut, float& MaxOut) const override;
    void SetKeyOut(int32 SubIndex, int32 KeyIndex, float NewOutVal) override;

    DECLARE_CURVE_ED_OPERATIONS
    FInterpCurveVector2D ConstantCurve;
};

class UDistributionVector : public UObject, public FCurveEdInterface
{
    DECLARE_CLASS(UDistributionVector, UObject, CLASS_Abstract | CLASS_EditInlineNew, Engine)
public:
    static void StaticRegisterProperties(UClass*);

    // Extreme picks an end of a range for RDO_Extreme kinds (see DrawFromRange).
    virtual FVector GetValue(float F = 0.0f, UObject* Data = nullptr, float Extreme = 0.0f) const;
    virtual uint8 GetOperation() const { return RDO_None; }
    // Three values per sub-entry; answers the sub-entries written.
    virtual uint32 InitializeRawEntry(float Time, float* Values) const;
    // The smallest and largest value the distribution gives, per axis.
    virtual void GetRange(FVector& OutMin, FVector& OutMax) const;
    void PostEditChange(FProperty* PropertyThatChanged) override;

    uint32 bCanBeBaked : 1 = 1;
    uint32 bIsDirty : 1 = 1;
};

class UDistributionVectorConstant : public UDistributionVector
{
    DECLARE_CLASS(UDistributionVectorConstant, UDistributionVector, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    FVector GetValue(float F = 0.0f, UObject* Data = nullptr, float Extreme = 0.0f) const override;
    void GetRange(FVector& OutMin, FVector& OutMax) const override;
    int32 GetNumKeys() const override { return 1; }
    int32 GetNumSubCurves() const override { return 3; }
    float GetKeyOut(int32 SubIndex, int32) const override;
    FColor GetKeyColor(int32 SubIndex, int32, const FColor&) const override
    {
        return GetSubCurveColor(SubIndex);
    }
    float EvalSub(int32 SubIndex, float) const override { return GetKeyOut(SubIndex, 0); }
    uint8 GetKeyInterpMode(int32) const override { return CIM_Constant; }
    void GetOutRange(float& MinOut, float& MaxOut) const override;
    void SetKeyOut(int32 SubIndex, int32, float NewOutVal) override;

    FVector Constant;
    uint8 LockedAxes = EDVLF_None;
};

// Mirror flags per axis, then the lock on both ends of a range.
void LockAndMirrorRange(FVector& Upper, FVector& Lower, const uint8 MirrorFlags[3], uint8 LockedAxes);

class UDistributionVectorUniform : public UDistributionVector
{
    DECLARE_CLASS(UDistributionVectorUniform, UDistributionVector, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    FVector GetValue(float F = 0.0f, UObject* Data = nullptr, float Extreme = 0.0f) const override;
    uint8 GetOperation() const override { return bUseExtremes ? RDO_Extreme : RDO_Random; }
    uint32 InitializeRawEntry(float Time, float* Values) const override;
    void GetRange(FVector& OutMin, FVector& OutMax) const override;
    // The two ends after the mirror flags and the lock.
    void GetLockedRange(FVector& OutMin, FVector& OutMax) const;
    int32 GetNumKeys() const override { return 1; }
    int32 GetNumSubCurves() const override { return 6; }
    // Sub-curves: Max.X, Min.X, Max.Y, Min.Y, Max.Z, Min.Z.
    float GetKeyOut(int32 SubIndex, int32) const override;
    FColor GetKeyColor(int32 SubIndex, int32, const FColor&) const override;
    float EvalSub(int32 SubIndex, float) const override { return GetKeyOut(SubIndex, 0); }
    uint8 GetKeyInterpMode(int32) const override { return CIM_Constant; }
    void GetOutRange(float& MinOut, float& MaxOut) const override;
    void SetKeyOut(int32 SubIndex, int32, float NewOutVal) override;

    FVector Max;
    FVector Min;
    uint8 LockedAxes = EDVLF_None;
    uint8 MirrorFlags[3] = {EDVMF_Different, EDVMF_Different, EDVMF_Different};
    bool bUseExtremes = false;
};

class UDistributionVectorConstantCurve : public UDistributionVector
{
    DECLARE_CLASS(UDistributionVectorConstantCurve, UDistributionVector, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    FVector GetValue(float F = 0.0f, UObject* Data = nullptr, float Extreme = 0.0f) const override;
    void GetRange(FVector& OutMin, FVector& OutMax) const override;
    int32 GetNumKeys() const override { return int32(ConstantCurve.Points.size()); }
    int32 GetNumSubCurves() const override;
    float GetKeyOut(int32 SubIndex, int32 KeyIndex) const override;
    FColor GetKeyColor(int32 SubIndex, int32, const FColor&) const override
    {
        return GetSubCurveColor(SubIndex);
    }
    float EvalSub(int32 SubIndex, float InVal) const override;
    void GetTangents(int32 SubIndex, int32 KeyIndex, float& ArriveTangent,
                     float& LeaveTangent) const override;
    void GetOutRange(float& MinOut, float& MaxOut) const override;
    void SetKeyOut(int32 SubIndex, int32 KeyIndex, float NewOutVal) override;

    DECLARE_CURVE_ED_OPERATIONS
    FInterpCurveVector ConstantCurve;
    uint8 LockedAxes = EDVLF_None;
};

// V1 the upper, V2 the lower vector at each key.
class UDistributionVectorUniformCurve : public UDistributionVector
{
    DECLARE_CLASS(UDistributionVectorUniformCurve, UDistributionVector, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    FVector GetValue(float F = 0.0f, UObject* Data = nullptr, float Extreme = 0.0f) const override;
    uint8 GetOperation() const override { return bUseExtremes ? RDO_Extreme : RDO_Random; }
    uint32 InitializeRawEntry(float Time, float* Values) const override;
    void GetRange(FVector& OutMin, FVector& OutMax) const override;
    // The two vectors at F, before the mirror flags and the lock.
    FTwoVectors GetMinMaxValue(float F) const { return ConstantCurve.Eval(F, FTwoVectors()); }
    int32 GetNumKeys() const override { return int32(ConstantCurve.Points.size()); }
    int32 GetNumSubCurves() const override { return 6; }
    // Sub-curves: V1.X, V2.X, V1.Y, V2.Y, V1.Z, V2.Z.
    float GetKeyOut(int32 SubIndex, int32 KeyIndex) const override;
    FColor GetKeyColor(int32 SubIndex, int32 KeyIndex, const FColor& CurveColor) const override;
    float EvalSub(int32 SubIndex, float InVal) const override;
    void GetTangents(int32 SubIndex, int32 KeyIndex, float& ArriveTangent,
                     float& LeaveTangent) const override;
    void GetOutRange(float& MinOut, float& MaxOut) const override;
    void SetKeyOut(int32 SubIndex, int32 KeyIndex, float NewOutVal) override;

    DECLARE_CURVE_ED_OPERATIONS
    FInterpCurveTwoVectors ConstantCurve;
    uint8 LockedAxes = EDVLF_None;
    uint8 MirrorFlags[3] = {EDVMF_Different, EDVMF_Different, EDVMF_Different};
    bool bUseExtremes = false;
};

// A baked table: header bytes (operation, entry count, sub-entries per entry,
// values per sub-entry), the input range it covers and the values. One entry
// per 1/30 s over the distribution's input range (at most 255).
struct FRawDistribution
{
    static constexpr float SamplesPerSecond = 30.0f;
    uint8 Op = RDO_Uninitialized;
    uint8 LookupTableNumElements = 0;
    uint8 LookupTableChunkSize = 0;    // sub-entries per entry: 2 for a range, else 1
    uint8 LookupTableValuesPerSub = 0; // 1 for floats, 3 for vectors
    float LookupTableTimeScale = 0.0f;
    float LookupTableStartTime = 0.0f;
    TArray<float> LookupTable;

    bool HasLookupTable() const { return Op != RDO_Uninitialized && !LookupTable.empty(); }

    // The table's read parameters, copied out for a run of evaluations.
    struct FTableRead
    {
        const float* Table = nullptr;
        size_t EntrySize = 0;
        int32 Last = 0;
        float StartTime = 0.0f;
        float TimeScale = 0.0f;
        // Where Time falls: the entries around it and the weight of the second.
        void Locate(float Time, int32& OutIndex, int32& OutNext, float& OutAlpha) const
        {
            const float Position = Clamp((Time - StartTime) * TimeScale, 0.0f, float(Last));
            OutIndex = Min(int32(Position), Last);
            OutNext = Min(OutIndex + 1, Last);
            OutAlpha = Position - float(OutIndex);
        }
        // Where each of a run of times falls, side by side (the loop vectorises).
        template <int32 N> struct TPositions
        {
            int32 Index[N];
            int32 Next[N];
            float Alpha[N];
        };
        template <int32 N> void LocateAll(const float* Times, int32 Count, TPositions<N>& Out) const
        {
            for (int32 I = 0; I < Count; ++I)
                Locate(Times[I], Out.Index[I], Out.Next[I], Out.Alpha[I]);
        }
        // Whether Other puts every time at the same position (positions of one serve both).
        bool HasSameSteps(const FTableRead& Other) const
        {
            return Last == Other.Last && StartTime == Other.StartTime && TimeScale == Other.TimeScale;
        }
        void GetEntries(float Time, const float*& Entry1, const float*& Entry2, float& Alpha) const
        {
            int32 Index, Next;
            Locate(Time, Index, Next, Alpha);
            Entry1 = Table + size_t(Index) * EntrySize;
            Entry2 = Table + size_t(Next) * EntrySize;
        }
        // The first NValues values at position I of At (the value itself when nothing is drawn).
        template <int32 NValues, int32 N> void ReadAt(const TPositions<N>& At, int32 I, float* Out) const
        {
            const float* A = Table + size_t(At.Index[I]) * EntrySize;
            const float* B = Table + size_t(At.Next[I]) * EntrySize;
            for (int32 V = 0; V < NValues; ++V)
                Out[V] = Lerp(A[V], B[V], At.Alpha[I]);
        }
    };
    FTableRead GetTableRead() const
    {
        return {LookupTable.data(), size_t(LookupTableChunkSize) * LookupTableValuesPerSub,
                int32(LookupTableNumElements) - 1, LookupTableStartTime, LookupTableTimeScale};
    }
    void GetEntries(float Time, const float*& Entry1, const float*& Entry2, float& Alpha) const
    {
        GetTableRead().GetEntries(Time, Entry1, Entry2, Alpha);
    }

protected:
    // Bakes from an owner of InitializeRawEntry over [MinIn, MaxIn].
    template <class TDist> void Bake(const TDist& Dist, uint32 ValuesPerSub);
};

struct FRawDistributionFloat : FRawDistribution
{
    DECLARE_STRUCT(FRawDistributionFloat)
    static void StaticRegisterProperties(UScriptStruct*);

    // Bakes the table from the distribution and clears its dirty flag;
    // empties it when there is none or it cannot be baked.
    void Initialize();
    // The table unless the distribution is dirty, else the distribution;
    // 0 with neither.
    float Evaluate(float Time, UObject* Data = nullptr) const
    {
        if (!HasLookupTable() || (Distribution && Distribution->bIsDirty))
            return EvaluateObject(Time, Data);
        const float* A;
        const float* B;
        float Alpha;
        GetEntries(Time, A, B, Alpha);
        const float V0 = Lerp(A[0], B[0], Alpha);
        if (Op == RDO_Random || Op == RDO_Extreme)
            return DrawFromRange(V0, Lerp(A[1], B[1], Alpha));
        return V0;
    }
    void GetOutRange(float& MinOut, float& MaxOut) const;

    UDistributionFloat* Distribution = nullptr;

private:
    float EvaluateObject(float Time, UObject* Data) const;
};

struct FRawDistributionVector : FRawDistribution
{
    DECLARE_STRUCT(FRawDistributionVector)
    static void StaticRegisterProperties(UScriptStruct*);

    void Initialize();
    FVector Evaluate(float Time, UObject* Data = nullptr, float Extreme = 0.0f) const
    {
        if (!HasLookupTable() || (Distribution && Distribution->bIsDirty))
            return EvaluateObject(Time, Data, Extreme);
        const float* A;
        const float* B;
        float Alpha;
        GetEntries(Time, A, B, Alpha);
        const FVector V0(Lerp(A[0], B[0], Alpha), Lerp(A[1], B[1], Alpha), Lerp(A[2], B[2], Alpha));
        if (Op == RDO_Random || Op == RDO_Extreme)
            return DrawFromRange(
                V0, FVector(Lerp(A[3], B[3], Alpha), Lerp(A[4], B[4], Alpha), Lerp(A[5], B[5], Alpha)), Op,
                Extreme);
        return V0;
    }
    void GetOutRange(float& MinOut, float& MaxOut) const;

    UDistributionVector* Distribution = nullptr;

private:
    FVector EvaluateObject(float Time, UObject* Data, float Extreme) const;
};

// Whether Raw's Evaluate reads its table and draws nothing: then OutRead
// gives the same values for a run of evaluations.
template <class TRawDistribution>
bool GetPlainTableRead(const TRawDistribution& Raw, FRawDistribution::FTableRead& OutRead)
{
    if (!Raw.HasLookupTable() || Raw.Op != RDO_None || (Raw.Distribution && Raw.Distribution->bIsDirty))
        return false;
    OutRead = Raw.GetTableRead();
    return true;
}

// Whether evaluating Raw may draw a random number (from its table or its object).
template <class TRawDistribution> bool IsRandomDistribution(const TRawDistribution& Raw)
{
    return (Raw.Distribution && Raw.Distribution->GetOperation() != RDO_None) ||
           (Raw.HasLookupTable() && Raw.Op != RDO_None);
}

// Every raw distribution declared on Obj (floats and vectors), for baking
// after load and edit, and for the curve owners a module lists.
void InitializeRawDistributions(UObject* Obj);
void GetRawDistributionObjects(UObject* Obj, TArray<UObject*>& OutDistributions);
// The distribution objects of every raw distribution of Obj in declaration
// order, an empty one kept as null (a slot per property and array element).
TArray<UObject*> GetRawDistributionSlots(UObject* Obj);
