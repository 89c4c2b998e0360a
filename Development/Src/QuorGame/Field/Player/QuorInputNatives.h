// The parameter blocks of the script natives of the player input and the
// input actor, each in script order with its defaults and its result. The
// thunks themselves are declared from the game's native list.
#pragma once

#include "Platform/Core/FName.h"

struct FQuorNativeVKeyParams
{
    uint8 VKey = 0;
};
// ClearKeyStatusAll's mode is optional: 0 when the script leaves it out.
struct FQuorNativeClearAllParams
{
    uint8 Mode = 0;
};
struct FQuorNativeDeltaTimeParams
{
    float DeltaTime = 0.0f;
};
struct FQuorNativeKeyQueryParams
{
    FName Key;
    UBOOL ReturnValue = 0;
};
struct FQuorNativeVKeyQueryParams
{
    uint8 VKey = 0;
    UBOOL ReturnValue = 0;
};
struct FQuorNativeSetVKeyMaskParams
{
    uint8 VKey = 0;
    UBOOL bMask = 0;
    int32 ReturnValue = 0;
};
struct FQuorNativeGetVKeyMaskParams
{
    uint8 VKey = 0;
    int32 ReturnValue = 0;
};
struct FQuorNativeBoolResultParams
{
    UBOOL ReturnValue = 0;
};
struct FQuorNativeKeyAxisParams
{
    FName Axis;
    float ReturnValue = 0.0f;
};
struct FQuorNativeFloatResultParams
{
    float ReturnValue = 0.0f;
};
struct FQuorNativeNameListResultParams
{
    TArray<FName> ReturnValue;
};
struct FQuorNativeNameResultParams
{
    FName ReturnValue;
};
struct FQuorNativeNameParams
{
    FName Key;
};
