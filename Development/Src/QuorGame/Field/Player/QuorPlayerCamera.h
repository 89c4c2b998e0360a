// The player's field camera and the data of one camera mode: distance steps,
// pitch limits, the pitch-dependent distance curve, the player-fade
// distances, named camera shakes and lock-on aiming.
#pragma once

#include "Platform/Engine/Camera.h"

class AQuorPlayerController;

// Angle units per degree (65536 a turn).
inline constexpr float QUOR_UNITS_PER_DEGREE = 182.04445f;
inline constexpr int32 QUOR_CAMERA_STEP_COUNT = 8;
// UQuorPlayerCameraData::Flags.
inline constexpr uint32 QPCD_FPS_VIEW = 1u << 0;

class UQuorPlayerCameraData : public UObject
{
    DECLARE_CLASS(UQuorPlayerCameraData, UObject, CLASS_None, QuorGame)

public:
    // The distance of step [index modulo 8], the remainder taken toward
    // negative infinity (-1 gives step 7).
    virtual float GetModeLen() const;
    virtual bool LenCountPlus(bool bAllowLeaveFps);
    virtual bool LenCountMinus(bool bAllowEnterFps);
    virtual void LenCountToggle();
    virtual void InitData();

    bool IsFpsView() const { return (Flags & QPCD_FPS_VIEW) != 0; }
    void SetFpsView(bool bOn) { Flags = bOn ? (Flags | QPCD_FPS_VIEW) : (Flags & ~QPCD_FPS_VIEW); }

    uint32 Flags = 0;
    float Distance = 0.0f;
    int32 StepIndex = 0;
    int32 StepCount = 0;
    float Steps[QUOR_CAMERA_STEP_COUNT] = {};
    uint8 ModeType = 0; // 1: pitch-dependent distance and its own pitch limits
    float PitchLimitLow = -60.0f;
    float PitchLimitHigh = 60.0f;
    float CurvePitchLow = -60.0f;
    float CurvePitchHigh = 60.0f;
    float NearDistance = 0.0f;
    float DistanceScale = 1.0f;
    float FadeFarDistance = 0.0f;
    float FadeNearDistance = 0.0f;
    float FadeNearOpacity = 0.0f;
    float FadeFarOpacity = 1.0f;
    float FadeOutSpeed = 1.0f;
    float FadeInSpeed = 1.0f;
};

// One oscillating component of a shake: amplitude, period and pause per axis.
struct FCameraShakeBlock
{
    UBOOL bEnabled = 0;
    float Amplitude[3] = {};
    float Period[3] = {};
    float Pause[3] = {};
};
static_assert(sizeof(FCameraShakeBlock) == 40);

// A named camera shake (the name is compared without regard to case).
struct FCameraShake
{
    FString Name;
    float Duration = 0.0f; // 0 or less: endless
    float FadeInTime = 0.0f;
    float FadeOutTime = 0.0f;
    FCameraShakeBlock Loc;
    FCameraShakeBlock Rot;
    UBOOL bFOVEnabled = 0;
    float FOVAmplitude = 0.0f;
    float FOVPeriod = 0.0f;
    float FOVPause = 0.0f;
    // Running state.
    float Elapsed = 0.0f;
    float LocPauseTimer[3] = {};
    float LocPosition[3] = {};
    float RotPauseTimer[3] = {};
    float RotPosition[3] = {};
    float FOVPauseTimer = 0.0f;
    float FOVPosition = 0.0f;
};

class AQuorPlayerCamera : public ACamera
{
    DECLARE_CLASS(AQuorPlayerCamera, ACamera, CLASS_Config, QuorGame)

public:
    static const TCHAR* StaticConfigName() { return TEXT("Camera"); }

    // A camera actor's view with the shakes; otherwise the pawn at the
    // mode's distance within its pitch limits.
    void UpdateViewTarget(FTViewTarget& OutVT, float DeltaSeconds) override;

    // A shake of the same name keeps its fade times and running state and
    // takes the new duration and blocks.
    virtual void CamShakeAdd(const FCameraShake& Shake);
    virtual void CamShakeRemove(const FCameraShake& Shake);
    virtual void CamShakeClearAll();
    virtual void ExecShake(float DeltaTime, FTPOV& InOutPOV);
    virtual void ExecCameraControlEx();
    // True when the point is at least MinDistance from the centre; otherwise
    // it is moved out to exactly that distance.
    virtual bool CamMoveLimit(FVector& InOutPoint, float CentreX, float CentreY, float CentreZ,
                              float MinDistance);
    virtual void CamRotLimit(int32& InOutPitch);
    virtual float CalcDistanceModeQuadCurve(float Distance, int32 Pitch);
    virtual void CamRotLockOnMode(bool bFlag, FRotator& OutRotation, const FVector& CameraLocation,
                                  const FRotator& CurrentRotation);

    AQuorPlayerController* GetQuorController() const;
    // The current mode's data (null without a game controller).
    UQuorPlayerCameraData* GetModeData() const;

    TArray<FCameraShake> Shakes;
    // Set by the script to keep the player and field pawns fully visible.
    bool bForceVisible = false;
    // The view mode number; first-person view counts only up to 5.
    int32 ViewMode = 0;
    // The rotation the last view was built with.
    FRotator LastViewRotation;
};
