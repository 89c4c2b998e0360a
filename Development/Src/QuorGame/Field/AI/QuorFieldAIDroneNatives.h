// The parameter blocks of the field AI drone's script natives, each in
// script order with its defaults and its result. Blocks of the same shape
// are shared, with those of the player side; the thunks themselves are
// declared from the game's native list.
#pragma once

#include "Development/Src/QuorGame/Field/Player/QuorPlayerNatives.h"

class AActor;
class UObject;

struct FQuorNativeIntObjectResultParams
{
    int32 Value = 0;
    UObject* ReturnValue = nullptr;
};
struct FQuorNativeCallFuncParams
{
    FName Function;
    int32 Value = 0;
    int32 ReturnValue = 0;
};
struct FQuorNativeVectorFloatResultParams
{
    FVector Point;
    float ReturnValue = 0.0f;
};
struct FQuorNativeWorkParams
{
    int32 Kind = 0;
    int32 Index = 0;
    int32 Value = 0; // the value set, or the int answered
};
struct FQuorNativeWorkBoolParams
{
    int32 Kind = 0;
    int32 Index = 0;
    UBOOL bValue = 0; // the value set, or the bool answered
};
// Two ints; the second is optional (0) where the script allows it.
struct FQuorNativeIntPairParams
{
    int32 First = 0;
    int32 Second = 0;
};
struct FQuorNativeIntIntResultParams
{
    int32 Value = 0;
    int32 ReturnValue = 0;
};
struct FQuorNativeIntSetBoolParams
{
    int32 Value = 0;
    UBOOL bValue = 0;
};
struct FQuorNativeVectorParams
{
    FVector Value;
};
struct FQuorNativeVectorResultParams
{
    FVector ReturnValue;
};
struct FQuorNativeFloatParams
{
    float Value = 0.0f;
};
// Encount's actor is optional: none.
struct FQuorNativeEncountParams
{
    AActor* Actor = nullptr;
    UBOOL ReturnValue = 0;
};
struct FQuorNativeEncountDragParams
{
    int32 A = 0;
    int32 B = 0;
    UBOOL bC = 0;
    int32 ReturnValue = 0;
};
struct FQuorNativeMascotStartParams
{
    UObject* Base = nullptr;
    float Distance = 0.0f;
    int32 Angle = 0;
    int32 ReturnValue = 0;
};
// SetCinematicMode: the second flag is optional (false), the last five too (true).
struct FQuorNativeCinematicModeParams
{
    UBOOL bOn = 0;
    UBOOL bHidePlayer = 0;
    UBOOL bAffectsHUD = 1;
    UBOOL bAffectsMovement = 1;
    UBOOL bAffectsTurning = 1;
    UBOOL bAffectsButtons = 1;
    UBOOL bResetInput = 1;
};
// The limitation modes: the type is optional (0).
struct FQuorNativeLimitationParams
{
    UBOOL bOn = 0;
    int32 Type = 0;
};
// SetPendingAction's clear flag is optional: true.
struct FQuorNativePendingActionParams
{
    int32 Value = 0;
    UBOOL bClear = 1;
};
// PlayAnim and PlayFX: all but the name are optional (1, 0, 0.0, 1.0).
struct FQuorNativePlayAnimParams
{
    FName Name;
    int32 Number = 1;
    int32 Value = 0;
    float StartTime = 0.0f;
    float Blend = 1.0f;
};
// QuorLoadObject's flags are optional: 0.
struct FQuorNativeLoadObjectParams
{
    FName Package;
    FName Name;
    int32 Flags = 0;
    UObject* ReturnValue = nullptr;
};
struct FQuorNativeLoadAssetParams
{
    FName Package;
    FName Name;
    int32 ReturnValue = 0;
};
// The actor is optional: none (the drone's pawn).
struct FQuorNativePlayVorlIdParams
{
    int32 Id = 0;
    AActor* Actor = nullptr;
    int32 ReturnValue = 0;
};
struct FQuorNativePlayVorlParams
{
    FName Timeline;
    AActor* Actor = nullptr;
    int32 ReturnValue = 0;
};
// The sound plays: all but the first are optional (none, false, 0.0).
struct FQuorNativePlaySoundIdParams
{
    int32 Id = 0;
    AActor* Actor = nullptr;
    UBOOL bKeep = 0;
    float FadeIn = 0.0f;
    int32 ReturnValue = 0;
};
struct FQuorNativePlaySoundParams
{
    FName Sound;
    AActor* Actor = nullptr;
    UBOOL bKeep = 0;
    float FadeIn = 0.0f;
    int32 ReturnValue = 0;
};
// StopSE's fade time is optional: 1.5 s.
struct FQuorNativeStopSoundParams
{
    int32 Index = 0;
    float FadeTime = 1.5f;
};
struct FQuorNativeStringParams
{
    FString Text;
};
// The lines of tracking: a view point of (0, 0, 0) is none given.
struct FQuorNativeTrackPointParams
{
    FVector Point;
    FVector ViewPoint;
    UBOOL ReturnValue = 0;
};
struct FQuorNativeTrackActorParams
{
    AActor* Actor = nullptr;
    FVector ViewPoint;
    UBOOL ReturnValue = 0;
};
// MoveTracking: all but the target are optional (the target, 0, false, the
// pawn's present walking state).
inline constexpr int32 MOVE_TRACKING_WALK_UNCHANGED = -1;
struct FQuorNativeMoveTrackingParams
{
    AActor* Target = nullptr;
    AActor* Focus = nullptr;
    float Offset = 0.0f;
    UBOOL bStrafe = 0;
    int32 Walk = MOVE_TRACKING_WALK_UNCHANGED;
};
