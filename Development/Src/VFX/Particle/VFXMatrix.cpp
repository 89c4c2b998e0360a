/*
 * Turns a node's translation, rotation and scale curves into a matrix, and supplies the free
 * builders that do the matrix work. Curve values go through Evaluate into the node's cached
 * vectors, and GetNodeMatrix reads them back at DefaultTime and hands them to a camera-facing or
 * an ordered builder. The caches, the integrated offset and DefaultTime are mutable state on the
 * node, so a caller sharing a node sets its play state before evaluating and takes it back
 * afterwards. The screen builders use only the view and their arguments.
 */
#include "Development/Src/VFX/Particle/VFXMatrix.h"

#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Render/SceneView.h"

IMPLEMENT_CLASS(UVFXMatrix)

void UVFXMatrix::StaticRegisterProperties(UClass*)
{
    // The cached vectors and AccumulatedOffset are not registered here: they are play state,
    // carried by GetPlayState and SetPlayState.
    VDK_PROPERTY(UVFXMatrix, Translation, CPF_Edit);
    VDK_PROPERTY(UVFXMatrix, Rotation, CPF_Edit);
    VDK_PROPERTY(UVFXMatrix, Scale, CPF_Edit);
    VDK_PROPERTY(UVFXMatrix, Velocity, CPF_Edit);
    VDK_PROPERTY(UVFXMatrix, RotationOrder, CPF_Edit);
    VDK_PROPERTY(UVFXMatrix, TransformOrder, CPF_Edit);
    VDK_PROPERTY(UVFXMatrix, ColourScale, CPF_Edit);
    VDK_PROPERTY(UVFXMatrix, RotationOffset, CPF_Edit);
    VDK_PROPERTY(UVFXMatrix, MatrixFlags, CPF_Edit);
    VDK_PROPERTY(UVFXMatrix, Parent, CPF_None);
    VDK_PROPERTY(UVFXMatrix, DefaultTime, CPF_Edit);
    VDK_PROPERTY(UVFXMatrix, Blend, CPF_Edit);
    VDK_PROPERTY(UVFXMatrix, PositionScaleWeight, CPF_Edit);
    VDK_PROPERTY(UVFXMatrix, RotationScaleWeight, CPF_Edit);
}

void UVFXMatrix::PostLoad()
{
    Super::PostLoad();
    InitializeRawDistributions(this);
}

void UVFXMatrix::PostEditChange(FProperty* PropertyThatChanged)
{
    Super::PostEditChange(PropertyThatChanged);
    InitializeRawDistributions(this);
}

void UVFXMatrix::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    if (Parent)
        Out.push_back(Parent);
    GetRawDistributionObjects(this, Out);
}

// Const for the node, yet it writes through Cached, which the three getters bind to the matching
// member.
FVector UVFXMatrix::Evaluate(const FRawDistributionVector& Curve, FVector& Cached, float T, bool bForce) const
{
    // VFXMATRIX_UseCached wins even over bForce. Without the flag, a random range keeps its last
    // drawn value until a forced call, so repeated reads within one play agree.
    if ((MatrixFlags & VFXMATRIX_UseCached) || (IsSingleEvaluation(Curve) && !bForce))
        return Cached;
    // A curve with neither a distribution nor a table leaves the cache alone, so an unset scale
    // stays (1, 1, 1) rather than collapsing to zero. With DefaultTime 0.5, T = -1 evaluates at
    // 0.5, while T = 0 really means time 0.
    if (Curve.Distribution || Curve.HasLookupTable())
        Cached = Curve.Evaluate(T < 0.0f ? DefaultTime : T);
    return Cached;
}

FVector UVFXMatrix::GetTranslationAt(float T, bool bForce)
{
    return Evaluate(Translation, CachedTranslation, T, bForce);
}

FVector UVFXMatrix::GetRotationAt(float T, bool bForce)
{
    return Evaluate(Rotation, CachedRotation, T, bForce);
}

FVector UVFXMatrix::GetScaleAt(float T, bool bForce)
{
    return Evaluate(Scale, CachedScale, T, bForce);
}

// The caller keeps the drawn velocity of a random range in InOutVelocity and must pass the same
// variable each step. An ordinary curve is evaluated afresh and leaves that variable untouched;
// with no curve nothing moves.
void UVFXMatrix::IntegrateVelocity(float T, float DeltaTime, FVector& InOutVelocity, bool bForce)
{
    if (!Velocity.Distribution && !Velocity.HasLookupTable())
        return;
    const float At = T < 0.0f ? DefaultTime : T;
    FVector Value = InOutVelocity;
    if (!IsSingleEvaluation(Velocity))
        Value = Velocity.Evaluate(At);
    else if (bForce)
        Value = InOutVelocity = Velocity.Evaluate(At);
    // Velocity is per frame at 30 frames a second: a value of 2 over 0.5 seconds adds 2 x 15 = 30
    // units.
    AccumulatedOffset += Value * (DeltaTime * 30.0f);
}

// The result covers this node's own curves only; Parent and AccumulatedOffset are not applied.
// Nothing is forced, so asking for the matrix never redraws a random range.
void UVFXMatrix::GetNodeMatrix(FMatrix& Out, const FSceneView* View, int32 Mode)
{
    const FVector T = GetTranslationAt(DefaultTime, false);
    const FVector R = GetRotationAt(DefaultTime, false);
    const FVector S = GetScaleAt(DefaultTime, false);
    // This test comes before the mode is looked at, so an untransformed node gives identity in
    // mode 0 too and does not turn to the camera.
    if (T.IsZero() && R.IsZero() && S == FVector(1.0f, 1.0f, 1.0f))
    {
        Out = FMatrix::Identity;
        return;
    }
    // Mode 0 without a view matches neither branch and leaves Out as the caller passed it.
    if (Mode == 0 && View)
        MakeCameraFacingMatrix(Out, *View, T, R, S, false);
    else if (Mode == 1)
        BuildTransform(Out, T, R, S, RotationOrder, TransformOrder);
}

FVFXMatrixPlayState UVFXMatrix::GetPlayState() const
{
    return {CachedTranslation, CachedRotation, CachedScale, AccumulatedOffset, DefaultTime};
}

// Overwrites the whole play state, so take GetPlayState first if the current values are still
// needed.
void UVFXMatrix::SetPlayState(const FVFXMatrixPlayState& State)
{
    CachedTranslation = State.CachedTranslation;
    CachedRotation = State.CachedRotation;
    CachedScale = State.CachedScale;
    AccumulatedOffset = State.AccumulatedOffset;
    DefaultTime = State.DefaultTime;
}

// ---------------------------------------------------------------------------
// Builders

namespace
{
// Angles in degrees (roll x, pitch y, yaw z) as the engine's rotator.
FRotator AnglesToRotator(const FVector& Angles)
{
    // The rotator takes pitch, yaw, roll, hence the reordering: angles (10, 20, 30) become pitch
    // 20, yaw 30, roll 10.
    return FRotator(FVFXUtility::DegreesToUnits(Angles.Y), FVFXUtility::DegreesToUnits(Angles.Z),
                    FVFXUtility::DegreesToUnits(Angles.X));
}

FMatrix ScaleRotationTranslation(const FVector& Scale, const FRotator& Rotator, const FVector& Translation)
{
    return FScaleMatrix(Scale) * FRotationTranslationMatrix(Rotator, Translation);
}

FVector GetViewLocation(const FSceneView& View)
{
    return FVector(View.ViewOrigin);
}

// Forward, right and up of the camera in world space.
void GetViewAxes(const FSceneView& View, FVector& Forward, FVector& Right, FVector& Up)
{
    const FMatrix InvView = View.ViewMatrix.InverseSafe();
    Right = InvView.GetAxis(0).SafeNormal();
    Up = InvView.GetAxis(1).SafeNormal();
    Forward = InvView.GetAxis(2).SafeNormal();
}

// D points from Position to the camera. Dropping its Z for the upright form keeps the facing
// direction horizontal.
void MakeFacing(FMatrix& Out, const FSceneView& View, const FVector& Position, const FVector& Angles,
                const FVector& Scale, bool bNoExtra, bool bUpright)
{
    FVector D = GetViewLocation(View) - Position;
    if (bUpright)
        D.Z = 0.0f;
    D = D.SafeNormal(1e-8f);
    FVector Forward, Right, Up;
    GetViewAxes(View, Forward, Right, Up);
    const FMatrix Basis = FVFXUtility::MakeFacingBasis(Up, D);
    if (bNoExtra)
    {
        // Only the bare basis is returned: Angles and Scale are ignored, and Position has served
        // just to find the direction.
        Out = Basis;
        return;
    }
    Out = FScaleMatrix(Scale) * FRotationMatrix(AnglesToRotator(Angles)) * Basis;
    // Set after the product, so neither scale nor rotation shifts the position.
    Out.SetOrigin(Position);
}

// The world point of the view ray through a virtual-screen point.
FVector ScreenPoint(const FSceneView& View, float X, float Y, float Depth, FVector& OutWorldDirection)
{
    const FVector Dir = FVFXUtility::ScreenToViewDirection(View, 640.0f + X, 360.0f + Y);
    const FMatrix InvView = View.ViewMatrix.InverseSafe();
    OutWorldDirection = InvView.TransformNormal(Dir).SafeNormal();
    // TransformNormal leaves out the matrix's translation, so the camera location is added once,
    // here. Depth 0 still lies 200 times Dir in front of the camera.
    return InvView.TransformNormal(Dir * (Depth + 200.0f)) + GetViewLocation(View);
}
} // namespace

void MakeRotationMatrix(FMatrix& Out, const FVector& Angles, int32 Order)
{
    const FRotator R = AnglesToRotator(Angles);
    // The order check keeps the rule that an unknown order leaves Out unchanged, even for zero
    // angles.
    if (R.Pitch == 0 && R.Yaw == 0 && R.Roll == 0 && Order >= 0 && Order <= 5)
    {
        Out = FMatrix(); // no turn in any order
        return;
    }
    if (Order == 0)
    {
        Out = FRotationMatrix(R);
        return;
    }
    const FMatrix Rx = FRotationMatrix(FRotator(0, 0, R.Roll));
    const FMatrix Ry = FRotationMatrix(FRotator(R.Pitch, 0, 0));
    const FMatrix Rz = FRotationMatrix(FRotator(0, R.Yaw, 0));
    switch (Order)
    {
        case 1:
            Out = Rx * Rz * Ry;
            break;
        case 2:
            Out = Ry * Rx * Rz;
            break;
        case 3:
            Out = Ry * Rz * Rx;
            break;
        case 4:
            Out = Rz * Rx * Ry;
            break;
        case 5:
            Out = Rz * Ry * Rx;
            break;
        default:
            break;
    }
}

void ComposeTransform(FMatrix& Out, const FMatrix& T, const FMatrix& R, const FMatrix& S, int32 Order)
{
    switch (Order)
    {
        case 0:
            // Reads only the diagonal of S, the rotation of R and the origin of T, so the inputs
            // must be a pure scale, rotation and translation.
            Out = ScaleRotationTranslation(FVector(S.M[0][0], S.M[1][1], S.M[2][2]), R.Rotator(),
                                           T.GetOrigin());
            break;
        case 1:
            Out = S * T * R;
            break;
        case 2:
            // Whatever follows T also acts on the offset: here a translation of 10 under a scale
            // of 2 ends at 20, while in order 3 it stays 10.
            Out = R * T * S;
            break;
        case 3:
            Out = R * S * T;
            break;
        case 4:
            Out = T * S * R;
            break;
        case 5:
            Out = T * R * S;
            break;
        default:
            break;
    }
}

void BuildTransform(FMatrix& Out, const FVector& Translation, const FVector& Angles, const FVector& Scale,
                    int32 RotationOrder, int32 TransformOrder)
{
    // R starts as the default matrix, so an unknown RotationOrder means no turn here.
    FMatrix R;
    MakeRotationMatrix(R, Angles, RotationOrder);
    if (TransformOrder == 0)
        Out = ScaleRotationTranslation(Scale, R.Rotator(), Translation);
    else
        ComposeTransform(Out, FTranslationMatrix(Translation), R, FScaleMatrix(Scale), TransformOrder);
}

void MakeCameraFacingMatrix(FMatrix& Out, const FSceneView& View, const FVector& Position,
                            const FVector& Angles, const FVector& Scale, bool bNoExtra)
{
    MakeFacing(Out, View, Position, Angles, Scale, bNoExtra, false);
}

void MakeUprightFacingMatrix(FMatrix& Out, const FSceneView& View, const FVector& Position,
                             const FVector& Angles, const FVector& Scale, bool bNoExtra)
{
    MakeFacing(Out, View, Position, Angles, Scale, bNoExtra, true);
}

void MakeScreenAnchoredMatrix(FMatrix& Out, const FSceneView& View, float X, float Y, float Depth)
{
    FVector Ray;
    const FVector P = ScreenPoint(View, X, Y, Depth, Ray);
    FVector Forward, Right, Up;
    GetViewAxes(View, Forward, Right, Up);
    Out = FMatrix(Forward, Right, Up, P);
}

void MakeScreenAlignedMatrix(FMatrix& Out, const FSceneView& View, float X, float Y, float Depth)
{
    FVector Ray;
    const FVector P = ScreenPoint(View, X, Y, Depth, Ray);
    FVector Forward, Right, Up;
    GetViewAxes(View, Forward, Right, Up);
    // Only the X axis follows the ray; Right and Up stay the camera's, so the axes are square to
    // each other only where the ray runs along the camera's forward.
    Out = FMatrix(Ray, Right, Up, P);
}
