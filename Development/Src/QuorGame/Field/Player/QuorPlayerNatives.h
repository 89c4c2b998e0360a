// The parameter blocks of the script natives of the player controller, the
// player camera and the camera mode data, each in script order with its
// defaults and its result. Blocks of the same shape are shared; the thunks
// themselves are declared from the game's native list.
#pragma once

#include "Development/Src/QuorGame/Field/Player/QuorInputNatives.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerCamera.h"

class AActor;
class UObject;

struct FQuorNativeBoolParams
{
    UBOOL bValue = 0;
};
// SpRunForceCancel's flag is optional: true when the script leaves it out.
struct FQuorNativeForceCancelParams
{
    UBOOL bResetGauge = 1;
};
struct FQuorNativeIntParams
{
    int32 Value = 0;
};
struct FQuorNativeIntResultParams
{
    int32 ReturnValue = 0;
};
struct FQuorNativeDeltaTimeIntResultParams
{
    float DeltaTime = 0.0f;
    int32 ReturnValue = 0;
};
struct FQuorNativeDeltaTimeBoolResultParams
{
    float DeltaTime = 0.0f;
    UBOOL ReturnValue = 0;
};
struct FQuorNativeIntBoolResultParams
{
    int32 Value = 0;
    UBOOL ReturnValue = 0;
};
struct FQuorNativeBoolIntResultParams
{
    UBOOL bValue = 0;
    int32 ReturnValue = 0;
};
struct FQuorNativeObjectResultParams
{
    UObject* ReturnValue = nullptr;
};
// AddBadCond's time is optional: 10 s when the script leaves it out.
struct FQuorNativeAddBadCondParams
{
    int32 Condition = 0;
    float Time = 10.0f;
};
// ClearTargetMode's actor is optional: none.
struct FQuorNativeClearTargetParams
{
    AActor* Actor = nullptr;
};
struct FQuorNativeCheckTargetParams
{
    UBOOL bNext = 0;
    UBOOL bPrevious = 0;
    UBOOL bLock = 0;
    UBOOL bTakeAction = 0;
};
struct FQuorNativeAutoRotParamParams
{
    FRotator OutDelta;
    float DeltaTime = 0.0f;
};
struct FQuorNativeAutoRotSetParams
{
    float Time = 0.0f;
    int32 Angle = 0;
    UBOOL bStopOnLook = 0;
};
struct FQuorNativeAchievementParams
{
    uint8 Id = 0;
    int32 Count = 0;
    int32 ReturnValue = 0;
};
struct FQuorNativePresenceParams
{
    int32 Record[2] = {};
};
static_assert(sizeof(FQuorNativePresenceParams) == 8);

// Camera.
struct FQuorNativeExecShakeParams
{
    float DeltaTime = 0.0f;
    FTPOV View; // location, rotation, field of view
};
struct FQuorNativeMoveLimitParams
{
    FVector Point;
    FVector Centre;
    float MinDistance = 0.0f;
    int32 ReturnValue = 0;
};
struct FQuorNativeRotLimitParams
{
    FRotator Rotation;
};
struct FQuorNativeQuadCurveParams
{
    float Distance = 0.0f;
    FRotator Rotation;
    float ReturnValue = 0.0f;
};
struct FQuorNativeLockOnParams
{
    int32 Ignored = 0;
    UBOOL bFlag = 0;
    FRotator OutRotation;
    FVector CameraLocation;
    FRotator CurrentRotation;
};
struct FQuorNativeShakeParams
{
    FCameraShake Shake;
};
