// The FBX camera data asset: a node hierarchy (models) animated by float
// curves, the cameras among the models and the clips that say which camera
// is live when. The FBX camera Matinee track plays it through GetDuration and
// Calc; script reaches the same operations through the class's natives. Also
// the Euler-angle utilities that the animation expression asset shares.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"

#include <span>

// ---- Euler utilities ----

// The two Euler orders of the stored rotations.
inline constexpr int32 QvEulerOrderXYZ = 0;
inline constexpr int32 QvEulerOrderXZY = 1;

// The matrix of scale, Euler angles in degrees (X, Y, Z) and translation in
// Order (0 or 1): rows 0-2 the rotation's rows times scale X, Y, Z, row 3 the
// translation. Any other order leaves OutMatrix untouched.
void QvEulerToMatrix(const FVector& Scale, const FVector& Degrees, const FVector& Translation, int32 Order,
                     FMatrix& OutMatrix);
// The translation, scale and Euler angles in degrees of M for Order (0 or 1),
// the angles chosen closest to InOutDegrees (the reference), which they
// overwrite. Any other order leaves the outputs untouched.
void QvMatrixToEuler(const FMatrix& M, int32 Order, FVector& OutTranslation, FVector& OutScale,
                     FVector& InOutDegrees);
// The inverse of a rotation-translation matrix (its rotation orthonormal).
FMatrix QvInverseRotationTranslation(const FMatrix& M);

// ---- The asset's records ----

// The nine channels of a model, in stored order.
enum EQvFBXChannel : int32
{
    QVCH_ScaleX,
    QVCH_ScaleY,
    QVCH_ScaleZ,
    QVCH_RotationX, // degrees
    QVCH_RotationY,
    QVCH_RotationZ,
    QVCH_TranslationX,
    QVCH_TranslationY,
    QVCH_TranslationZ,
    QVCH_Count
};

// One node of the hierarchy.
struct FQvFBXModel
{
    DECLARE_STRUCT(FQvFBXModel)
    static void StaticRegisterProperties(UScriptStruct*);
    FName Name;
    int32 Parent = -1;                   // index in Models, -1 for a root
    float Channels[QVCH_Count] = {1, 1, 1, 0, 0, 0, 0, 0, 0}; // the static values
    int32 ChannelCurves[QVCH_Count] = {-1, -1, -1, -1, -1, -1, -1, -1, -1}; // index in Curves, -1: static
};

struct FQvFBXCamera
{
    DECLARE_STRUCT(FQvFBXCamera)
    static void StaticRegisterProperties(UScriptStruct*);
    int32 Model = 0;        // the model that carries the camera
    int32 Interest = -1;    // the model it looks at, -1 for none
    float Roll = 0.0f;      // degrees
    float FieldOfView = 0.0f; // degrees
    int32 RollCurve = -1;
    int32 FieldOfViewCurve = -1;
};

// Interpolation of the segment that starts at a key.
inline constexpr uint8 QvInterpConstant = 0;
inline constexpr uint8 QvInterpLinear = 1;
inline constexpr uint8 QvInterpCubic = 2; // and any other value

struct FQvFBXCurveKey
{
    DECLARE_STRUCT(FQvFBXCurveKey)
    static void StaticRegisterProperties(UScriptStruct*);
    uint8 Interpolation = QvInterpLinear;
    float Time = 0.0f;
    float Value = 0.0f;
    float Left = 0.0f;  // arrive slope (value per second), ending a cubic segment
    float Right = 0.0f; // leave slope, starting a cubic segment
};

// Keys sorted by time; a stored curve has at least one.
struct FQvFBXCurve
{
    DECLARE_STRUCT(FQvFBXCurve)
    static void StaticRegisterProperties(UScriptStruct*);
    TArray<FQvFBXCurveKey> Keys;
};

// Camera is live from Start (inclusive) to Stop (exclusive).
struct FQvFBXClip
{
    DECLARE_STRUCT(FQvFBXClip)
    static void StaticRegisterProperties(UScriptStruct*);
    int32 Camera = 0; // index in Cameras
    float Start = 0.0f;
    float Stop = 0.0f;
};

// ---- Parameter blocks of the natives (the script's layout of each call) ----

struct FQvFBXGetDurationParms
{
    float ReturnValue = 0.0f;
};
struct FQvFBXFindModelParms
{
    FName Name;
    int32 ReturnValue = -1;
};
struct FQvFBXFindCameraParms
{
    int32 Model = 0;
    int32 ReturnValue = -1;
};
struct FQvFBXFindClipParms
{
    float Time = 0.0f;
    int32 ReturnValue = -1;
};
struct FQvFBXEvalCurveParms
{
    int32 Curve = 0;
    float Time = 0.0f;
    float ReturnValue = 0.0f;
};
struct FQvFBXCalcMatrixParms
{
    int32 Model = 0;
    float Time = 0.0f;
    FMatrix Matrix; // out
};
struct FQvFBXCalcParms
{
    float LocalTime = 0.0f;
    FMatrix Matrix;          // out
    float Roll = 0.0f;       // out
    float FieldOfView = 0.0f; // in: the current one, left as it is when no camera is live
    int32 ReturnValue = -1;
};

// A native of the class: its full name in the package's native table and its thunk.
struct FQvFBXCameraDataNative
{
    const ANSICHAR* Text; // "intUQvFBXCameraDataexec" + function
    FNativeThunk Thunk;
};

class UQvFBXCameraData : public UObject
{
    DECLARE_CLASS(UQvFBXCameraData, UObject, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass* Class);

    TArray<FQvFBXModel> Models;
    TArray<FQvFBXCamera> Cameras;
    TArray<FQvFBXCurve> Curves;
    TArray<FQvFBXClip> Clips;
    float StartTime = 0.0f; // seconds
    float EndTime = 0.0f;

    // End time minus start time.
    virtual float GetDuration() const;
    // The first model named Name (index and number), -1 when none.
    virtual int32 FindModel(FName Name) const;
    // The first camera carried by model Model, -1 when none.
    virtual int32 FindCamera(int32 Model) const;
    // The first clip with Start <= Time < Stop (asset time line), -1 when none.
    virtual int32 FindClip(float Time) const;
    // The curve's value at Time; 0 for a curve that is not there or has no keys.
    virtual float EvalCurve(int32 Curve, float Time) const;
    // The model's local matrix at Time (identity for a model that is not there).
    virtual void CalcMatrix(int32 Model, float Time, FMatrix& OutMatrix) const;
    // The live camera's matrix in the engine's axes, its roll and field of view
    // at LocalTime (from StartTime): the camera's index, or -1 with the
    // identity matrix and roll and field of view untouched when there are no clips.
    virtual int32 Calc(float LocalTime, FMatrix& OutMatrix, float& OutRoll, float& OutFieldOfView) const;

    // Whether the data keeps the asset's rules: every index in range, every
    // curve with keys in time order, no model its own ancestor. False with
    // OutError naming the field ("Models[2].Parent: ...").
    bool Validate(FString& OutError) const;
    // Takes Other's models, cameras, curves, clips and times (Other is left
    // without them): an import reads aside, then fills the asset at once.
    void TakeContentsOf(UQvFBXCameraData& Other);

    // The editor's one-line description: "%2.2f Sec/ %d Frame" (duration,
    // frames at 30 a second, rounded).
    FString GetDesc() const;
    // Detail line Index: the description for 0, else empty.
    FString GetDetailedDescription(int32 Index) const;

    // Loading refuses data that does not validate, naming the field.
    void Serialize(FArchive& Ar) override;

    // The script natives, in the native table's order (Calc, CalcMatrix,
    // EvalCurve, FindClip, FindCamera, FindModel, GetDuration).
    static std::span<const FQvFBXCameraDataNative> GetNatives();
    static void execGetDuration(UObject* Self, void* Params);
    static void execFindModel(UObject* Self, void* Params);
    static void execFindCamera(UObject* Self, void* Params);
    static void execFindClip(UObject* Self, void* Params);
    static void execEvalCurve(UObject* Self, void* Params);
    static void execCalcMatrix(UObject* Self, void* Params);
    static void execCalc(UObject* Self, void* Params);

private:
    // The model's matrix times its ancestors' (model x parent x ...).
    FMatrix WorldMatrix(int32 Model, float Time) const;
    // Its ancestors' only (parent x grandparent x ...).
    FMatrix ParentMatrix(int32 Model, float Time) const;
};
