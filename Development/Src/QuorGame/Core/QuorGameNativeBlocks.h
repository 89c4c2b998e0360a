// The parameter blocks of the script natives of the game info, the effect
// timeline component, the battle host and the windows, each in script order
// with its defaults and its result. The thunks are declared from the game's
// native list; blocks of a shape the player side has are shared with it.
#pragma once

#include "Development/Src/QuorGame/Field/Player/QuorPlayerNatives.h"
#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

class AActor;
class UObject;

// VFXSpawnEmitter: the int and the rotator are not used; the location is the
// origin when the script leaves it out.
struct FQuorNativeSpawnEmitterParams
{
    UObject* Template = nullptr;
    int32 Unused = 0;
    FName Name;
    FVector Location;
    FRotator Rotation;
    AActor* ReturnValue = nullptr;
};
struct FQuorNativePlayEfxParams
{
    UObject* Effect = nullptr;
    FVector Location;
    FRotator Rotation;
    UObject* ReturnValue = nullptr;
};
// The map work natives; the name is released when the native returns.
struct FQuorNativeWorkGetParams
{
    FString Name;
    int32 ReturnValue = 0;
};
struct FQuorNativeWorkSetParams
{
    FString Name;
    int32 Value = 0;
};
struct FQuorNativeFloatParams
{
    float Value = 0.0f;
};
