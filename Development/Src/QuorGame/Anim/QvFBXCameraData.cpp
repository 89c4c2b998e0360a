/*
 * Evaluates camera animation stored as a hierarchy of models, cameras, key curves and clips, and
 * turns it into a view for a given time. Calc is the main path: it picks a clip, takes the clip's
 * camera, builds its world matrix from CalcMatrix and ParentMatrix, aims it at an interest model
 * if there is one, and converts the axes. The records refer to one another by array index, so
 * reordering an array breaks the references to it; Validate checks these indices after loading.
 * Free functions convert between Euler angles and matrices, and the exec functions pass native
 * calls on to the matching methods.
 */
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"

#include "Platform/Core/Archive.h"

#include <cmath>
#include <utility>

IMPLEMENT_CLASS(UQvFBXCameraData)
IMPLEMENT_STRUCT(FQvFBXModel)
IMPLEMENT_STRUCT(FQvFBXCamera)
IMPLEMENT_STRUCT(FQvFBXCurveKey)
IMPLEMENT_STRUCT(FQvFBXCurve)
IMPLEMENT_STRUCT(FQvFBXClip)

namespace
{
constexpr float GDegToRad = 0.017453292f;
constexpr float GRadToDeg = 57.295776f;
constexpr float GPi = 3.1415927f;
constexpr float GTwoPi = 6.2831855f;
constexpr float GHalfPi = 1.5707964f;
// Rotator units per degree, with 65536 units to a full turn: 90 degrees give 16384.
constexpr float GDegToUnits = 182.04445f;

// A difference of angles wrapped into [-pi, pi].
float WrapAngle(float A)
{
    // Takes off one whole turn at a time: 4.0 becomes about -2.283. Both ends, pi and -pi, are
    // left as they are.
    while (A > GPi)
        A -= GTwoPi;
    while (A < -GPi)
        A += GTwoPi;
    return A;
}

// V normalised unless its length² is exactly 1 or below 1e-8; ZeroWhenShort
// gives the zero vector for the short case instead of V itself.
FVector NormalOrKeep(const FVector& V, bool bZeroWhenShort)
{
    const float Sq = V.SizeSquared();
    if (Sq == 1.0f)
        return V;
    // The limit is on the squared length, so it stands for a length of 0.0001, and it keeps a zero
    // root out of the division below.
    if (Sq < 1e-8f)
        return bZeroWhenShort ? FVector(0, 0, 0) : V;
    return V * (1.0f / std::sqrt(Sq));
}
} // namespace

// ---- Euler utilities ----

void QvEulerToMatrix(const FVector& Scale, const FVector& Degrees, const FVector& Translation, int32 Order,
                     FMatrix& OutMatrix)
{
    // Any other order leaves OutMatrix as the caller passed it.
    if (Order != QvEulerOrderXYZ && Order != QvEulerOrderXZY)
        return;
    const float X = Degrees.X * GDegToRad, Y = Degrees.Y * GDegToRad, Z = Degrees.Z * GDegToRad;
    const float sX = std::sin(X), cX = std::cos(X), sY = std::sin(Y), cY = std::cos(Y), sZ = std::sin(Z),
                cZ = std::cos(Z);
    FVector R0, R1, R2;
    if (Order == QvEulerOrderXYZ)
    {
        // Rows are the images of the axes, for row vectors: X turns first, then Y, then Z. With
        // degrees (0, 0, 90), R0 is (0, 1, 0) and R1 is (-1, 0, 0), so the X axis lands on Y.
        R0 = FVector(cY * cZ, cY * sZ, -sY);
        R1 = FVector(cZ * sY * sX - sZ * cX, sZ * sY * sX + cZ * cX, cY * sX);
        R2 = FVector(cZ * sY * cX + sZ * sX, sZ * sY * cX - cZ * sX, cY * cX);
    }
    else
    {
        // Here X turns first, then Z, then Y. Now sin Z stands alone in row 0, where the other
        // order has -sin Y, so the way back must read different elements.
        R0 = FVector(cY * cZ, sZ, -sY * cZ);
        R1 = FVector(sY * sX - sZ * cY * cX, cX * cZ, sZ * sY * cX + cY * sX);
        R2 = FVector(sZ * cY * sX + sY * cX, -cZ * sX, cY * cX - sZ * sY * sX);
    }
    // Scaling whole rows scales along the model's own axes, before the turn, and leaves the
    // translation alone.
    OutMatrix = FMatrix(R0 * Scale.X, R1 * Scale.Y, R2 * Scale.Z, Translation);
    OutMatrix.M[3][3] = 1.0f;
}

// Takes apart what QvEulerToMatrix builds. InOutDegrees must hold a reference on entry, such as
// the angles of the previous frame, since it decides between equal solutions and sets the turn in
// which the result lies.
void QvMatrixToEuler(const FMatrix& In, int32 Order, FVector& OutTranslation, FVector& OutScale,
                     FVector& InOutDegrees)
{
    if (Order != QvEulerOrderXYZ && Order != QvEulerOrderXZY)
        return;
    OutTranslation = In.GetOrigin();
    float M[3][3];
    float Scale[3];
    for (int32 R = 0; R < 3; ++R)
    {
        const FVector Row = In.GetAxis(R);
        // The length of a row is its scale, so the scale comes out without a sign. A row shorter
        // than 0.0001 is kept undivided, to avoid dividing by nearly zero.
        Scale[R] = Row.Size();
        const FVector Unit = Scale[R] >= 0.0001f ? Row * (1.0f / Scale[R]) : Row;
        M[R][0] = Unit.X;
        M[R][1] = Unit.Y;
        M[R][2] = Unit.Z;
    }
    OutScale = FVector(Scale[0], Scale[1], Scale[2]);

    float X, Y, Z;
    if (Order == QvEulerOrderXYZ)
    {
        // Q is the square of cos Y, as row 0 starts with cosY cosZ and cosY sinZ. Near zero, X and
        // Z turn about the same line and the usual elements no longer tell them apart.
        const float Q = M[0][1] * M[0][1] + M[0][0] * M[0][0];
        if (!(Q < 1e-8f))
        {
            X = std::atan2(M[1][2], M[2][2]);
            Y = std::atan2(-M[0][2], std::sqrt(Q));
            Z = std::atan2(M[0][1], M[0][0]);
        }
        else if (M[0][2] >= 0.0f)
        {
            // With Y at -90 degrees only the sum X + Z can be read from the matrix, and it is
            // split evenly: 60 degrees give 30 and 30.
            const float H = std::atan2(-M[1][0], M[1][1]) / 2;
            X = H;
            Z = H;
            Y = -GHalfPi;
        }
        else
        {
            // With Y at 90 degrees only X - Z is known, so the halves get opposite signs: a
            // difference of 60 gives X 30 and Z -30.
            const float H = std::atan2(M[1][0], M[1][1]) / 2;
            X = H;
            Z = -H;
            Y = GHalfPi;
        }
    }
    else
    {
        // In this order Q is the square of cos Z, so Z takes the part that Y has above.
        const float Q = M[0][2] * M[0][2] + M[0][0] * M[0][0];
        if (!(Q < 1e-8f))
        {
            X = std::atan2(-M[2][1], M[1][1]);
            Y = std::atan2(-M[0][2], M[0][0]);
            Z = std::atan2(M[0][1], std::sqrt(Q));
        }
        else
        {
            const float H = std::atan2(M[2][0], M[2][2]) / 2;
            X = H;
            if (M[0][1] >= 0.0f)
            {
                Y = H;
                Z = GHalfPi;
            }
            else
            {
                Y = -H;
                Z = -GHalfPi;
            }
        }
    }

    // The triple and its twin; the one whose wrapped differences to the
    // reference are smaller wins (the first on a tie).
    const FVector Ref = InOutDegrees * GDegToRad;
    const FVector First(X, Y, Z);
    // The general case finds only the triple whose middle angle lies within 90 degrees. Example
    // for XYZ: a matrix made from (0, 100, 0) gives Y 80 with X and Z at 180 or -180. The twin has
    // Y 100 with X and Z at whole turns, and wins against a reference of (0, 100, 0).
    const FVector Second = Order == QvEulerOrderXYZ ? FVector(X + GPi, GPi - Y, Z + GPi)
                                                    : FVector(X - GPi, Y + GPi, GPi - Z);
    const auto Diff = [&](const FVector& C)
    { return FVector(WrapAngle(C.X - Ref.X), WrapAngle(C.Y - Ref.Y), WrapAngle(C.Z - Ref.Z)); };
    const FVector D1 = Diff(First), D2 = Diff(Second);
    const FVector& D = D2.SizeSquared() < D1.SizeSquared() ? D2 : D1;
    // Adding the wrapped difference keeps the result next to the reference and not in a fixed
    // range: with a reference of 350, a matrix angle of 10 gives 370, so successive values do not
    // jump.
    InOutDegrees = InOutDegrees + D * GRadToDeg;
}

// Uses the transpose as the inverse of the rotation part, which holds only for unit axes at right
// angles; the matrix must carry no scale.
FMatrix QvInverseRotationTranslation(const FMatrix& M)
{
    FMatrix Out;
    for (int32 R = 0; R < 3; ++R)
        for (int32 C = 0; C < 3; ++C)
            Out.M[R][C] = M.M[C][R];
    const FVector T = M.GetOrigin();
    // Reads the transposed axes just written, so the loop above has to run first. With an identity
    // rotation, a translation of (1, 2, 3) becomes (-1, -2, -3).
    for (int32 C = 0; C < 3; ++C)
        Out.M[3][C] = -(T.X * Out.M[0][C] + T.Y * Out.M[1][C] + T.Z * Out.M[2][C]);
    for (int32 R = 0; R < 3; ++R)
        Out.M[R][3] = 0.0f;
    Out.M[3][3] = 1.0f;
    return Out;
}

// ---- Properties ----

void FQvFBXModel::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQvFBXModel, Name, CPF_Edit);
    VDK_PROPERTY(FQvFBXModel, Parent, CPF_Edit);
    VDK_PROPERTY(FQvFBXModel, Channels, CPF_Edit);
    VDK_PROPERTY(FQvFBXModel, ChannelCurves, CPF_Edit);
}

void FQvFBXCamera::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQvFBXCamera, Model, CPF_Edit);
    VDK_PROPERTY(FQvFBXCamera, Interest, CPF_Edit);
    VDK_PROPERTY(FQvFBXCamera, Roll, CPF_Edit);
    VDK_PROPERTY(FQvFBXCamera, FieldOfView, CPF_Edit);
    VDK_PROPERTY(FQvFBXCamera, RollCurve, CPF_Edit);
    VDK_PROPERTY(FQvFBXCamera, FieldOfViewCurve, CPF_Edit);
}

void FQvFBXCurveKey::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQvFBXCurveKey, Interpolation, CPF_Edit);
    VDK_PROPERTY(FQvFBXCurveKey, Time, CPF_Edit);
    VDK_PROPERTY(FQvFBXCurveKey, Value, CPF_Edit);
    VDK_PROPERTY(FQvFBXCurveKey, Left, CPF_Edit);
    VDK_PROPERTY(FQvFBXCurveKey, Right, CPF_Edit);
}

void FQvFBXCurve::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQvFBXCurve, Keys, CPF_Edit);
}

void FQvFBXClip::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQvFBXClip, Camera, CPF_Edit);
    VDK_PROPERTY(FQvFBXClip, Start, CPF_Edit);
    VDK_PROPERTY(FQvFBXClip, Stop, CPF_Edit);
}

void UQvFBXCameraData::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UQvFBXCameraData, Models, CPF_Edit);
    VDK_PROPERTY(UQvFBXCameraData, Cameras, CPF_Edit);
    VDK_PROPERTY(UQvFBXCameraData, Curves, CPF_Edit);
    VDK_PROPERTY(UQvFBXCameraData, Clips, CPF_Edit);
    VDK_PROPERTY(UQvFBXCameraData, StartTime, CPF_Edit);
    VDK_PROPERTY(UQvFBXCameraData, EndTime, CPF_Edit);
}

// ---- Lookups and evaluation ----

float UQvFBXCameraData::GetDuration() const
{
    return EndTime - StartTime;
}

int32 UQvFBXCameraData::FindModel(FName Name) const
{
    // With equal names the first model wins; FindCamera treats cameras that share a model the same
    // way.
    for (size_t I = 0; I < Models.size(); ++I)
        if (Models[I].Name == Name)
            return int32(I);
    return -1;
}

int32 UQvFBXCameraData::FindCamera(int32 Model) const
{
    for (size_t I = 0; I < Cameras.size(); ++I)
        if (Cameras[I].Model == Model)
            return int32(I);
    return -1;
}

int32 UQvFBXCameraData::FindClip(float Time) const
{
    // The start belongs to the clip and the stop does not: for clips 0 to 2 and 2 to 5, time 2
    // finds the second. Where clips overlap, the first in the array is taken.
    for (size_t I = 0; I < Clips.size(); ++I)
        if (Clips[I].Start <= Time && Time < Clips[I].Stop)
            return int32(I);
    return -1;
}

float UQvFBXCameraData::EvalCurve(int32 Curve, float Time) const
{
    // A missing curve gives 0 and no error. CalcMatrix and Calc test for -1 before calling,
    // because a stored constant applies then.
    if (Curve < 0 || size_t(Curve) >= Curves.size() || Curves[size_t(Curve)].Keys.empty())
        return 0.0f;
    const TArray<FQvFBXCurveKey>& Keys = Curves[size_t(Curve)].Keys;
    // Outside the keys the end values are held. Past these two tests the time lies strictly
    // between the first and last key, which the search below needs.
    if (Keys.size() == 1 || Time <= Keys.front().Time)
        return Keys.front().Value;
    if (Time >= Keys.back().Time)
        return Keys.back().Value;
    size_t Low = 0, High = Keys.size() - 1;
    // Low stays on a key before the time and High on a key after it, until they are neighbours.
    // The segment length T below is therefore above zero even when some keys share a time.
    while (High - Low > 1)
    {
        const size_t Mid = (Low + High) / 2;
        if (Time < Keys[Mid].Time)
            High = Mid;
        else if (Time > Keys[Mid].Time)
            Low = Mid;
        else
            return Keys[Mid].Value;
    }
    const FQvFBXCurveKey& A = Keys[Low];
    const FQvFBXCurveKey& B = Keys[High];
    const float X = Time - A.Time;
    const float T = B.Time - A.Time;
    // The left key alone chooses how the segment runs; a mode other than constant and linear ends
    // in the cubic.
    if (A.Interpolation == QvInterpConstant)
        return A.Value;
    if (A.Interpolation == QvInterpLinear)
        return A.Value + X * (B.Value - A.Value) / T;
    // Cubic Hermite: Right and Left are slopes per unit of time, hence the factor T. From 0 at
    // time 0 to 10 at time 2 with flat slopes, time 0.5 gives S = 0.25 and the value 1.5625,
    // against 2.5 for linear.
    const float S = X / T, S2 = S * S, S3 = S2 * S;
    return (2 * S3 - 3 * S2 + 1) * A.Value + (S3 - 2 * S2 + S) * T * A.Right + (-2 * S3 + 3 * S2) * B.Value +
           (S3 - S2) * T * B.Left;
}

void UQvFBXCameraData::CalcMatrix(int32 Model, float Time, FMatrix& OutMatrix) const
{
    if (Model < 0 || size_t(Model) >= Models.size())
    {
        OutMatrix = FMatrix::Identity;
        return;
    }
    const FQvFBXModel& M = Models[size_t(Model)];
    float V[QVCH_Count];
    // The choice between curve and stored value is made per channel, so a model can move along X
    // while its Y stays fixed.
    for (int32 C = 0; C < QVCH_Count; ++C)
        V[C] = M.ChannelCurves[C] == -1 ? M.Channels[C] : EvalCurve(M.ChannelCurves[C], Time);
    // FRotator takes pitch, yaw and roll, so the angles go in as Y, Z, X. Truncation drops less
    // than one unit: 1 degree becomes 182.
    const FRotator Rotation(appTrunc(V[QVCH_RotationY] * GDegToUnits), appTrunc(V[QVCH_RotationZ] * GDegToUnits),
                            appTrunc(V[QVCH_RotationX] * GDegToUnits));
    OutMatrix = FRotationMatrix(Rotation);
    // The index arithmetic needs the three scale channels to follow one another as X, Y, Z.
    for (int32 R = 0; R < 3; ++R)
        OutMatrix.SetAxis(R, OutMatrix.GetAxis(R) * V[QVCH_ScaleX + R]);
    OutMatrix.SetOrigin(FVector(V[QVCH_TranslationX], V[QVCH_TranslationY], V[QVCH_TranslationZ]));
}

FMatrix UQvFBXCameraData::ParentMatrix(int32 Model, float Time) const
{
    FMatrix P = FMatrix::Identity;
    if (Model < 0 || size_t(Model) >= Models.size())
        return P;
    // At most one step per model: a cycle in unchecked data ends there.
    int32 Ancestor = Models[size_t(Model)].Parent;
    for (size_t Steps = 0; Ancestor >= 0 && size_t(Ancestor) < Models.size() && Steps < Models.size(); ++Steps)
    {
        FMatrix A;
        CalcMatrix(Ancestor, Time, A);
        // Nearest parent first: with parent B and grandparent C the result is B * C, as row
        // vectors pass through matrices from left to right. The model's own matrix is left out,
        // because Calc also needs the parent frame by itself.
        P = P * A;
        Ancestor = Models[size_t(Ancestor)].Parent;
    }
    return P;
}

FMatrix UQvFBXCameraData::WorldMatrix(int32 Model, float Time) const
{
    FMatrix Own;
    CalcMatrix(Model, Time, Own);
    return Own * ParentMatrix(Model, Time);
}

int32 UQvFBXCameraData::Calc(float LocalTime, FMatrix& OutMatrix, float& OutRoll, float& OutFieldOfView) const
{
    // LocalTime counts from the start of the data, while clips and curves use the data's own time.
    const float T = StartTime + LocalTime;
    int32 Clip = FindClip(T);
    if (Clip == -1)
    {
        if (Clips.empty())
        {
            // On a return of -1 the matrix is identity, but OutRoll and OutFieldOfView keep what
            // the caller put in.
            OutMatrix = FMatrix::Identity;
            return -1;
        }
        // Times before the first clip use the first; others without a clip use the last. T itself
        // is not clamped, so curves are still read at the asked time.
        Clip = T < Clips.front().Start ? 0 : int32(Clips.size()) - 1;
    }
    const int32 CameraIndex = Clips[size_t(Clip)].Camera;
    if (CameraIndex < 0 || size_t(CameraIndex) >= Cameras.size())
    {
        OutMatrix = FMatrix::Identity;
        return -1;
    }
    const FQvFBXCamera& Camera = Cameras[size_t(CameraIndex)];
    // The roll is handed out as a number and is not part of the matrix; applying it is left to the
    // caller.
    const float Roll = Camera.RollCurve == -1 ? Camera.Roll : EvalCurve(Camera.RollCurve, T);
    const float Fov = Camera.FieldOfViewCurve == -1 ? Camera.FieldOfView : EvalCurve(Camera.FieldOfViewCurve, T);

    const FMatrix P = ParentMatrix(Camera.Model, T);
    FMatrix Own;
    CalcMatrix(Camera.Model, T, Own);
    FMatrix World = Own * P;
    if (Camera.Interest >= 0 && size_t(Camera.Interest) < Models.size())
    {
        const FMatrix W = WorldMatrix(Camera.Interest, T);
        // With an interest only the camera's position is kept; its own rotation and scale give way
        // to axes aimed at the interest.
        const FVector D = NormalOrKeep(W.GetOrigin() - World.GetOrigin(), true);
        // The parent frame's second axis is the up hint. Looking along X with Y up gives Side = Z
        // and Up = Y, so the three rows come out as the unit axes.
        const FVector U = P.GetAxis(1);
        const FVector Side = NormalOrKeep(D ^ U, false);
        // Up is worked out again from Side and D, so it is square to the view even when the camera
        // looks along a slope.
        const FVector Up = NormalOrKeep(Side ^ D, false);
        World = FMatrix(D, Up, Side, World.GetOrigin());
        World.M[3][3] = 1.0f;
    }
    // FBX axes to the engine's: Y and Z exchanged, rows and columns.
    static constexpr int32 Swap[3] = {0, 2, 1};
    for (int32 R = 0; R < 4; ++R)
    {
        // Exchanging rows and columns together expresses the same turn in the new axes; exchanging
        // only one would mirror it. The origin row keeps its place and only its columns change:
        // (1, 2, 3) becomes (1, 3, 2).
        const int32 SrcRow = R < 3 ? Swap[R] : 3;
        for (int32 C = 0; C < 3; ++C)
            OutMatrix.M[R][C] = World.M[SrcRow][Swap[C]];
        OutMatrix.M[R][3] = R == 3 ? 1.0f : 0.0f;
    }
    OutRoll = Roll;
    OutFieldOfView = Fov;
    return CameraIndex;
}

// ---- Checks ----

void UQvFBXCameraData::TakeContentsOf(UQvFBXCameraData& Other)
{
    // The arrays are moved, so Other's must not be relied on afterwards. Nothing is validated
    // here.
    Models = std::move(Other.Models);
    Cameras = std::move(Other.Cameras);
    Curves = std::move(Other.Curves);
    Clips = std::move(Other.Clips);
    StartTime = Other.StartTime;
    EndTime = Other.EndTime;
}

bool UQvFBXCameraData::Validate(FString& OutError) const
{
    const int32 NumModels = int32(Models.size()), NumCameras = int32(Cameras.size()),
                NumCurves = int32(Curves.size());
    const auto Refuse = [&](const FString& Why)
    {
        OutError = Why;
        return false;
    };
    // -1 passes, since it means that no curve drives the value.
    const auto BadCurve = [&](int32 Curve) { return Curve < -1 || Curve >= NumCurves; };
    for (int32 C = 0; C < NumCurves; ++C)
    {
        const TArray<FQvFBXCurveKey>& Keys = Curves[size_t(C)].Keys;
        if (Keys.empty())
            return Refuse(FString::Printf(TEXT("Curves[%d].Keys: a curve needs a key"), C));
        // Equal times pass; only a step backwards is refused. The finite test is needed because a
        // comparison with NaN is false and would slip through the order test. EvalCurve's search
        // depends on this order.
        for (size_t K = 0; K < Keys.size(); ++K)
            if (!appIsFinite(Keys[K].Time) || (K > 0 && Keys[K].Time < Keys[K - 1].Time))
                return Refuse(FString::Printf(TEXT("Curves[%d].Keys[%d].Time: %g is out of time order"), C,
                                              int32(K), Keys[K].Time));
    }
    for (int32 M = 0; M < NumModels; ++M)
    {
        const FQvFBXModel& Model = Models[size_t(M)];
        if (Model.Parent < -1 || Model.Parent >= NumModels)
            return Refuse(FString::Printf(TEXT("Models[%d].Parent: %d is not a model (%d models)"), M,
                                          Model.Parent, NumModels));
        for (int32 C = 0; C < QVCH_Count; ++C)
            if (BadCurve(Model.ChannelCurves[C]))
                return Refuse(FString::Printf(TEXT("Models[%d].ChannelCurves[%d]: %d is not a curve (%d curves)"),
                                              M, C, Model.ChannelCurves[C], NumCurves));
    }
    // A parent chain longer than the model count goes round.
    for (int32 M = 0; M < NumModels; ++M)
    {
        int32 Ancestor = Models[size_t(M)].Parent;
        for (int32 Steps = 0; Ancestor >= 0; ++Steps)
        {
            // The step limit catches a loop that the model only leads into. With 3 models where 0
            // points to 1, 1 to 2 and 2 to 1, the walk from 0 does not come back to 0 and ends at
            // step 3. The range checks above let the walk use parents as indices.
            if (Ancestor == M || Steps >= NumModels)
                return Refuse(FString::Printf(TEXT("Models[%d].Parent: the model is its own ancestor"), M));
            Ancestor = Models[size_t(Ancestor)].Parent;
        }
    }
    for (int32 I = 0; I < NumCameras; ++I)
    {
        const FQvFBXCamera& Camera = Cameras[size_t(I)];
        // A camera must have a model, so -1 is refused here, while the interest is optional and
        // may be -1.
        if (Camera.Model < 0 || Camera.Model >= NumModels)
            return Refuse(FString::Printf(TEXT("Cameras[%d].Model: %d is not a model (%d models)"), I,
                                          Camera.Model, NumModels));
        if (Camera.Interest < -1 || Camera.Interest >= NumModels)
            return Refuse(FString::Printf(TEXT("Cameras[%d].Interest: %d is not a model (%d models)"), I,
                                          Camera.Interest, NumModels));
        if (BadCurve(Camera.RollCurve))
            return Refuse(FString::Printf(TEXT("Cameras[%d].RollCurve: %d is not a curve (%d curves)"), I,
                                          Camera.RollCurve, NumCurves));
        if (BadCurve(Camera.FieldOfViewCurve))
            return Refuse(FString::Printf(TEXT("Cameras[%d].FieldOfViewCurve: %d is not a curve (%d curves)"), I,
                                          Camera.FieldOfViewCurve, NumCurves));
    }
    for (size_t I = 0; I < Clips.size(); ++I)
        if (Clips[I].Camera < 0 || Clips[I].Camera >= NumCameras)
            return Refuse(FString::Printf(TEXT("Clips[%d].Camera: %d is not a camera (%d cameras)"), int32(I),
                                          Clips[I].Camera, NumCameras));
    return true;
}

void UQvFBXCameraData::Serialize(FArchive& Ar)
{
    Super::Serialize(Ar);
    // The check is for loaded data only; saving and an archive already in error skip it.
    if (!Ar.IsLoading() || Ar.IsError())
        return;
    FString Why;
    if (!Validate(Why))
    {
        Ar.SetError(FString::Printf(TEXT("camera data %s: %s"), *GetPathName(), *Why));
        // Emptied so that no bad index stays in the object. With no clips left, Calc returns -1.
        Models.clear();
        Cameras.clear();
        Curves.clear();
        Clips.clear();
    }
}

// ---- Editor description ----

FString UQvFBXCameraData::GetDesc() const
{
    const float Duration = GetDuration();
    // Frames are counted at 30 per second: 2.5 seconds give 2.50 Sec/ 75 Frame.
    return FString::Printf(TEXT("%2.2f Sec/ %d Frame"), Duration, appRound(Duration * 30.0f));
}

FString UQvFBXCameraData::GetDetailedDescription(int32 Index) const
{
    return Index == 0 ? GetDesc() : FString();
}

// ---- Natives ----

namespace
{
template <class TParms> TParms& ParmsOf(void* Params)
{
    // The block is untyped, so nothing is checked here: the caller has to pass the struct that
    // belongs to the called function.
    return *static_cast<TParms*>(Params);
}
} // namespace

void UQvFBXCameraData::execGetDuration(UObject* Self, void* Params)
{
    // An object of another class leaves the parameter block as it came, return value included. The
    // other exec functions do the same.
    if (const auto* Data = Cast<UQvFBXCameraData>(Self))
        ParmsOf<FQvFBXGetDurationParms>(Params).ReturnValue = Data->GetDuration();
}

void UQvFBXCameraData::execFindModel(UObject* Self, void* Params)
{
    if (const auto* Data = Cast<UQvFBXCameraData>(Self))
    {
        auto& P = ParmsOf<FQvFBXFindModelParms>(Params);
        P.ReturnValue = Data->FindModel(P.Name);
    }
}

void UQvFBXCameraData::execFindCamera(UObject* Self, void* Params)
{
    if (const auto* Data = Cast<UQvFBXCameraData>(Self))
    {
        auto& P = ParmsOf<FQvFBXFindCameraParms>(Params);
        P.ReturnValue = Data->FindCamera(P.Model);
    }
}

void UQvFBXCameraData::execFindClip(UObject* Self, void* Params)
{
    if (const auto* Data = Cast<UQvFBXCameraData>(Self))
    {
        auto& P = ParmsOf<FQvFBXFindClipParms>(Params);
        P.ReturnValue = Data->FindClip(P.Time);
    }
}

void UQvFBXCameraData::execEvalCurve(UObject* Self, void* Params)
{
    if (const auto* Data = Cast<UQvFBXCameraData>(Self))
    {
        auto& P = ParmsOf<FQvFBXEvalCurveParms>(Params);
        P.ReturnValue = Data->EvalCurve(P.Curve, P.Time);
    }
}

void UQvFBXCameraData::execCalcMatrix(UObject* Self, void* Params)
{
    if (const auto* Data = Cast<UQvFBXCameraData>(Self))
    {
        auto& P = ParmsOf<FQvFBXCalcMatrixParms>(Params);
        Data->CalcMatrix(P.Model, P.Time, P.Matrix);
    }
}

void UQvFBXCameraData::execCalc(UObject* Self, void* Params)
{
    if (const auto* Data = Cast<UQvFBXCameraData>(Self))
    {
        auto& P = ParmsOf<FQvFBXCalcParms>(Params);
        // Calc writes straight into the block, so on a result of -1 the roll and field of view
        // there stay as the caller set them.
        P.ReturnValue = Data->Calc(P.LocalTime, P.Matrix, P.Roll, P.FieldOfView);
    }
}

std::span<const FQvFBXCameraDataNative> UQvFBXCameraData::GetNatives()
{
    // Static, since the returned span points at the table and does not copy it. Strings and
    // functions are paired by hand, so a renamed or added exec function needs its entry changed
    // too.
    static constexpr FQvFBXCameraDataNative Natives[] = {
        {"intUQvFBXCameraDataexecCalc", &UQvFBXCameraData::execCalc},
        {"intUQvFBXCameraDataexecCalcMatrix", &UQvFBXCameraData::execCalcMatrix},
        {"intUQvFBXCameraDataexecEvalCurve", &UQvFBXCameraData::execEvalCurve},
        {"intUQvFBXCameraDataexecFindClip", &UQvFBXCameraData::execFindClip},
        {"intUQvFBXCameraDataexecFindCamera", &UQvFBXCameraData::execFindCamera},
        {"intUQvFBXCameraDataexecFindModel", &UQvFBXCameraData::execFindModel},
        {"intUQvFBXCameraDataexecGetDuration", &UQvFBXCameraData::execGetDuration},
    };
    return Natives;
}
