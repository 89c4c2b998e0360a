/*
 * Builds the player's view and holds the distance rules of a camera mode. UpdateViewTarget copies
 * the controller's rotation, clamps its pitch with CamRotLimit, turns the mode's step length into
 * a distance with CalcDistanceModeQuadCurve, sets the eye behind the pawn and then lets ExecShake
 * disturb the result. The mode data is fetched anew from the controller for each view, so a
 * changed step shows in the next one built. Keys go the other way: ExecCameraControlEx reads them
 * and calls the controller, which steps the mode. CamRotLimit needs a pitch already wrapped into
 * 0..65535.
 */
#include "Development/Src/QuorGame/Field/Player/QuorPlayerCamera.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Pawn.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(UQuorPlayerCameraData)
IMPLEMENT_CLASS(AQuorPlayerCamera)

// ---- Camera mode data ----

float UQuorPlayerCameraData::GetModeLen() const
{
    // A C++ remainder keeps the sign of a negative index, and first-person view sets StepIndex to
    // -1, so the addition and second modulo keep the index inside Steps.
    const int32 Step =
        ((StepIndex % QUOR_CAMERA_STEP_COUNT) + QUOR_CAMERA_STEP_COUNT) % QUOR_CAMERA_STEP_COUNT;
    return Steps[Step];
}

// Steps to the next length and returns false at the last one. Both arguments end first-person
// view: with true the view goes straight to step 0, with false the flag is cleared first and the
// ordinary increment turns index -1 into 0. CameraUseFpsViewChange uses the second path to force
// the player out.
bool UQuorPlayerCameraData::LenCountPlus(bool bAllowLeaveFps)
{
    if (bAllowLeaveFps && IsFpsView())
    {
        SetFpsView(false);
        StepIndex = 0;
    }
    else
    {
        if (!bAllowLeaveFps)
            SetFpsView(false);
        if (StepIndex == StepCount - 1)
            return false;
        ++StepIndex;
    }
    if (!IsFpsView())
        Distance = GetModeLen();
    return true;
}

// Steps to the previous length. With first person allowed, going below step 0 switches to it and
// parks StepIndex at -1, and a further call returns false. Otherwise step 0 is the floor. Distance
// keeps its last third-person value while the view is first person.
bool UQuorPlayerCameraData::LenCountMinus(bool bAllowEnterFps)
{
    if (bAllowEnterFps)
    {
        if (StepIndex < 0)
            return false;
        if (--StepIndex < 0)
        {
            SetFpsView(true);
            StepIndex = -1;
        }
    }
    else
    {
        if (StepIndex < 1)
            return false;
        --StepIndex;
    }
    if (!IsFpsView())
        Distance = GetModeLen();
    return true;
}

void UQuorPlayerCameraData::LenCountToggle()
{
    // With StepCount 3 the steps run 0, 1, 2, 0; index -1 also leads to 0.
    StepIndex = StepIndex + 1 > StepCount - 1 ? 0 : StepIndex + 1;
    Distance = GetModeLen();
}

void UQuorPlayerCameraData::InitData()
{
    SetFpsView(false);
    StepIndex = 1;
    Distance = GetModeLen();
}

// ---- Player camera ----

namespace
{
// A degree limit in angle units, wrapped into 0..65535.
int32 LimitUnits(float Degrees)
{
    // -60 degrees becomes -10922 after truncation and 54614 after the mask; 60 degrees becomes
    // 10922.
    return int32(uint32(appTrunc(Degrees * QUOR_UNITS_PER_DEGREE)) & 0xFFFF);
}

// Advances one oscillator; its value, or nothing while it pauses.
bool StepOscillator(float DeltaTime, float Period, float Pause, float& Position, float& PauseTimer,
                    float& OutValue)
{
    if (Pause <= 0.0f)
    {
        // Carrying the remainder over keeps the wave continuous across the wrap. Callers check
        // that Period is above zero, since the sine below divides by it.
        Position += DeltaTime;
        if (Position > Period)
            Position -= Period;
    }
    else
    {
        if (PauseTimer > 0.0f)
        {
            PauseTimer -= DeltaTime;
            return false;
        }
        Position += DeltaTime;
        if (Position > Period)
        {
            // The wave restarts at zero, so this call still returns true with value 0 and the
            // pause begins with the next call.
            Position = 0.0f;
            PauseTimer = Pause;
        }
    }
    OutValue = std::sin(2.0f * PI * Position / Period);
    return true;
}

bool SameName(const FCameraShake& A, const FCameraShake& B)
{
    return A.Name.Equals(B.Name, ESearchCase::IgnoreCase);
}

// Pitch and yaw from a direction.
FRotator Aim(const FVector& Direction)
{
    return Direction.Rotation();
}
} // namespace

AQuorPlayerController* AQuorPlayerCamera::GetQuorController() const
{
    return Cast<AQuorPlayerController>(PCOwner);
}

// Also null while the controller's mode index is out of range or its mode object is not made yet,
// so callers test the result.
UQuorPlayerCameraData* AQuorPlayerCamera::GetModeData() const
{
    AQuorPlayerController* PC = GetQuorController();
    return PC ? PC->GetCamModeParam() : nullptr;
}

void AQuorPlayerCamera::UpdateViewTarget(FTViewTarget& OutVT, float DeltaSeconds)
{
    APawn* Pawn = Cast<APawn>(OutVT.Target);
    UQuorPlayerCameraData* Mode = GetModeData();
    if (!Pawn || !Mode || Cast<ACameraActor>(OutVT.Target))
    {
        GetViewOf(OutVT, DefaultFOV);
        ExecShake(DeltaSeconds, OutVT.POV);
        LastViewRotation = OutVT.POV.Rotation;
        return;
    }
    FRotator Rotation = PCOwner->Rotation;
    // CamRotLimit tells the two halves of the turn apart by comparing with 32768, which works only
    // on a wrapped angle. Only the local copy is clamped; the controller's own rotation stays as
    // it is.
    int32 Pitch = Rotation.Pitch & 0xFFFF;
    CamRotLimit(Pitch);
    Rotation.Pitch = Pitch;
    const float Distance =
        Mode->IsFpsView() ? 0.0f : CalcDistanceModeQuadCurve(Mode->GetModeLen(), Rotation.Pitch);
    OutVT.POV.Rotation = Rotation;
    // The eye sits behind the pawn's view point along the view direction; distance 0 puts it on
    // that point for first person.
    OutVT.POV.Location = Pawn->GetPawnViewLocation() - Rotation.Vector() * Distance;
    OutVT.POV.FOV = DefaultFOV;
    ExecShake(DeltaSeconds, OutVT.POV);
    LastViewRotation = OutVT.POV.Rotation;
}

void AQuorPlayerCamera::CamShakeAdd(const FCameraShake& Shake)
{
    for (FCameraShake& Old : Shakes)
        if (SameName(Old, Shake))
        {
            // Elapsed is kept, so a repeated request does not restart the fade-in, and the new
            // Duration counts from the shake's first start.
            Old.Duration = Shake.Duration;
            Old.Loc = Shake.Loc;
            Old.Rot = Shake.Rot;
            Old.bFOVEnabled = Shake.bFOVEnabled;
            Old.FOVAmplitude = Shake.FOVAmplitude;
            Old.FOVPeriod = Shake.FOVPeriod;
            Old.FOVPause = Shake.FOVPause;
            return;
        }
    FCameraShake Fresh = Shake;
    // The caller's struct may carry running state from earlier use; a new shake must start at time
    // zero.
    Fresh.Elapsed = Fresh.FOVPauseTimer = Fresh.FOVPosition = 0.0f;
    for (int32 I = 0; I < 3; ++I)
        Fresh.LocPauseTimer[I] = Fresh.LocPosition[I] = Fresh.RotPauseTimer[I] = Fresh.RotPosition[I] = 0.0f;
    Shakes.push_back(std::move(Fresh));
}

void AQuorPlayerCamera::CamShakeRemove(const FCameraShake& Shake)
{
    // CamShakeAdd does not store a second entry under one name, so the first match is enough.
    auto It =
        std::find_if(Shakes.begin(), Shakes.end(), [&](const FCameraShake& S) { return SameName(S, Shake); });
    if (It != Shakes.end())
        Shakes.erase(It);
}

void AQuorPlayerCamera::CamShakeClearAll()
{
    Shakes.clear();
}

void AQuorPlayerCamera::ExecShake(float DeltaTime, FTPOV& POV)
{
    if (Shakes.empty())
        return;
    // The axes come from the rotation before any shake, so the rotation offsets added below do not
    // bend the location offsets of later shakes.
    const FRotationMatrix Axes(POV.Rotation);
    for (size_t I = 0; I < Shakes.size();)
    {
        FCameraShake& S = Shakes[I];
        // Fade-in and fade-out multiply. With Duration 5, FadeOutTime 1 and Elapsed 4.5, half a
        // second remains and the weight is 0.5.
        float W = S.FadeInTime > 0.0f && S.Elapsed < S.FadeInTime ? S.Elapsed / S.FadeInTime : 1.0f;
        const float Remaining = S.Duration - S.Elapsed;
        if (S.Duration > 0.0f && S.FadeOutTime > Remaining)
            W *= Remaining / S.FadeOutTime;
        S.Loc.Period[2] = std::max(S.Loc.Period[2], 0.001f);
        S.Rot.Period[2] = std::max(S.Rot.Period[2], 0.001f);
        float Value = 0.0f;
        for (int32 Axis = 0; Axis < 3; ++Axis)
        {
            // StepOscillator stands last in the condition, so a disabled axis or one without
            // amplitude does not advance its position or pause timer.
            if (S.Loc.bEnabled & 1 && S.Loc.Amplitude[Axis] > 0.0f && S.Loc.Period[Axis] > 0.0f &&
                StepOscillator(DeltaTime, S.Loc.Period[Axis], S.Loc.Pause[Axis], S.LocPosition[Axis],
                               S.LocPauseTimer[Axis], Value))
                POV.Location += Axes.GetAxis(Axis) * (W * Value * S.Loc.Amplitude[Axis]);
            if (S.Rot.bEnabled & 1 && S.Rot.Amplitude[Axis] > 0.0f && S.Rot.Period[Axis] > 0.0f &&
                StepOscillator(DeltaTime, S.Rot.Period[Axis], S.Rot.Pause[Axis], S.RotPosition[Axis],
                               S.RotPauseTimer[Axis], Value))
            {
                // Amplitude 2 degrees at weight 0.5 and a sine of 1 gives 182 units, one degree.
                // Axis 0 is pitch, 1 yaw and 2 roll.
                const int32 Delta =
                    int16(appTrunc(QUOR_UNITS_PER_DEGREE * W * S.Rot.Amplitude[Axis] * Value));
                int32* Component[3] = {&POV.Rotation.Pitch, &POV.Rotation.Yaw, &POV.Rotation.Roll};
                *Component[Axis] += Delta;
            }
        }
        if (S.bFOVEnabled & 1 && S.FOVAmplitude > 0.0f && S.FOVPeriod > 0.0f &&
            StepOscillator(DeltaTime, S.FOVPeriod, S.FOVPause, S.FOVPosition, S.FOVPauseTimer, Value))
            POV.FOV += Value * S.FOVAmplitude;
        S.Elapsed += DeltaTime;
        if (S.Duration > 0.0f && S.Elapsed >= S.Duration)
        {
            Shakes.erase(Shakes.begin() + I);
            continue; // the next shake moved into this place
        }
        // While a shake is endless, Elapsed serves just its fade-in, so it can stop growing.
        if (S.Duration <= 0.0f)
            S.Elapsed = std::min(S.Elapsed, 100000.0f);
        ++I;
    }
}

void AQuorPlayerCamera::ExecCameraControlEx()
{
    AQuorPlayerController* PC = GetQuorController();
    UQuorPlayerInput* Input = PC ? PC->GetQuorInput() : nullptr;
    if (!Input || !GQuorField || GQuorField->MapJumpState || GQuorField->EncounterState)
        return;
    const bool bResetAllowed = !GQuorField->PlayerLocks[LOCK_ALL] && !GQuorField->PlayerLocks[LOCK_TURN];
    if (bResetAllowed && Input->IsVKeyTrg(VKEY_CAMERA_RESET))
    {
        // CamRotLockOnMode turns the controller toward the target while this bit is set, which
        // would work against the reset.
        PC->StateA &= ~QPCA_LOCK_ON;
        PC->CameraResetCore();
    }
    if (Input->IsVKeyTrg(VKEY_CAMERA_NEAR))
        PC->CameraDistancePlus();
    else if (Input->IsVKeyTrg(VKEY_CAMERA_FAR))
        PC->CameraDistanceMinus();
}

bool AQuorPlayerCamera::CamMoveLimit(FVector& Point, float CentreX, float CentreY, float CentreZ,
                                     float MinDistance)
{
    const FVector Centre(CentreX, CentreY, CentreZ);
    const FVector Offset = Point - Centre;
    const float D = std::sqrt(Offset.SizeSquared());
    if (D >= MinDistance)
        return true;
    // A point on the centre has no direction, and dividing by its length would fail. Otherwise the
    // offset is stretched: (3, 4, 0) from the origin with MinDistance 10 becomes (6, 8, 0).
    const FVector Direction = Offset.SizeSquared() < 1e-8f ? FVector() : Offset * (1.0f / D);
    Point = Centre + Direction * MinDistance;
    return false;
}

void AQuorPlayerCamera::CamRotLimit(int32& Pitch)
{
    const UQuorPlayerCameraData* Mode = GetModeData();
    if (!Mode)
        return;
    const bool bType1 = Mode->ModeType == 1;
    // Values above 32768 are negative pitches, where the limit is a lower bound: 50000 is raised
    // to 54614 for a limit of -60 degrees. The other half is bounded from above.
    if (Pitch > 32768)
        Pitch = std::max(Pitch, LimitUnits(bType1 ? Mode->CurvePitchLow : Mode->PitchLimitLow));
    else
        Pitch = std::min(Pitch, LimitUnits(bType1 ? Mode->CurvePitchHigh : Mode->PitchLimitHigh));
}

float AQuorPlayerCamera::CalcDistanceModeQuadCurve(float Distance, int32 Pitch)
{
    const UQuorPlayerCameraData* Mode = GetModeData();
    if (!Mode || Mode->ModeType != 1)
        return Distance;
    // Both limits and the pitch are brought to signed units, so the interpolation does not run
    // across the wrap at 65536.
    const float Signed = float(Pitch > 32768 ? Pitch - 65536 : Pitch);
    float Far = Mode->CurvePitchLow * QUOR_UNITS_PER_DEGREE;
    if (Far >= 32768.0f)
        Far -= 65536.0f;
    float Near = Mode->CurvePitchHigh * QUOR_UNITS_PER_DEGREE;
    if (Near <= -32768.0f)
        Near += 65536.0f;
    // T is 0 at the high pitch limit and 1 at the low one. With limits of -60 and 60, pitch 0
    // gives T 0.5 and T squared 0.25, so NearDistance 100 and a scaled distance of 500 yield 200.
    // Equal limits would divide by zero and count as 0.
    const float T = Far == Near ? 0.0f : std::clamp((Signed - Near) / (Far - Near), 0.0f, 1.0f);
    return Mode->NearDistance + (Mode->DistanceScale * Distance - Mode->NearDistance) * T * T;
}

// With bFlag set it just aims Out at the target. Without it, the controller is turned as well, and
// lock-on ends when the target is too near, too steep or too far from the player's direction. Out
// keeps its roll.
void AQuorPlayerCamera::CamRotLockOnMode(bool bFlag, FRotator& Out, const FVector& CameraLocation,
                                         const FRotator& CurrentRotation)
{
    AQuorPlayerController* PC = GetQuorController();
    if (!PC || (PC->StateA & (QPCA_TARGET_MODE | QPCA_LOCK_ON)) != (QPCA_TARGET_MODE | QPCA_LOCK_ON) ||
        !PC->CurrentTarget)
        return;
    const FVector TargetPoint = PC->TargetLockOnPoint;
    const FVector ToTarget = TargetPoint - CameraLocation;
    if (bFlag)
    {
        const FRotator Toward = Aim(ToTarget);
        Out.Pitch = Toward.Pitch;
        Out.Yaw = Toward.Yaw;
        return;
    }
    auto EndLockOn = [PC] { PC->StateA &= ~QPCA_LOCK_ON; };
    const APawn* Player = PC->Pawn;
    if (ToTarget.Size2D() < 100.0f || !Player)
        return EndLockOn();
    const FRotator Toward = Aim(ToTarget);
    Out.Pitch = Toward.Pitch;
    Out.Yaw = Toward.Yaw;
    const FRotator TowardPlayer =
        Aim(Player->Location + FVector(0.0f, 0.0f, Player->EyeHeight) - CameraLocation);
    const int32 LockPitch = FRotator::NormalizeAxis(Toward.Pitch);
    // About -40 to 60 degrees.
    if (LockPitch < -7281 || LockPitch > 10922)
        return EndLockOn();
    const float FOV = GetFOVAngle();
    // Half the field of view in angle units: 90 degrees gives 8192, which is 45 degrees. V is 9/16
    // of that, 4608.
    const float H = FOV / 720.0f * 65536.0f;
    const float V = FOV / 720.0f * 36864.0f;
    FRotator Corrected = CurrentRotation;
    // Keeps the player within a window of Half around the aim; false past 3 x Half.
    auto Correct = [](int32 Difference, float Half, int32& InOut)
    {
        if (std::fabs(float(Difference)) > 3.0f * Half)
            return false;
        // The free play is half of Half on either side. With Half 8192, a difference of 6000
        // exceeds 4096 by 1904 and that much is subtracted; -6000 adds 1904.
        if (float(Difference) > Half / 2.0f)
            InOut -= appTrunc(float(Difference) - Half / 2.0f);
        else if (float(Difference) < -Half / 2.0f)
            InOut -= appTrunc(Half / 2.0f + float(Difference));
        return true;
    };
    // The int16 cast takes the short way round the turn. The controller is written after both axes
    // pass, so a failed check leaves its rotation untouched.
    if (!Correct(int16(TowardPlayer.Yaw - Toward.Yaw), H, Corrected.Yaw) ||
        !Correct(int16(TowardPlayer.Pitch - Toward.Pitch), V, Corrected.Pitch))
        return EndLockOn();
    PC->Rotation = FRotator(Corrected.Pitch, Corrected.Yaw, CurrentRotation.Roll);
}
