// The game's script natives of UParticleSystemComponent: the component's
// play, display, timer and group operations, in the order of the class's
// native table, each found by its full native name.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/Object.h"

#include <span>

// Parameter blocks of the natives (the script's layout of each call).
struct FPSCBoolParms
{
    uint32 bValue = 0;
};
struct FPSCTwoBoolParms
{
    uint32 bFirst = 0;
    uint32 bSecond = 0;
};
struct FPSCIntParms
{
    int32 Value = 0;
};
struct FPSCFloatParms
{
    float Value = 0.0f;
};
struct FPSCRotatorParms
{
    FRotator Rotation;
};
struct FPSCColorParms
{
    FLinearColor Colour;
};
struct FPSCIntResult
{
    int32 ReturnValue = 0;
};
struct FPSCBoolResult
{
    uint32 ReturnValue = 0;
};

struct FParticleComponentNative
{
    const ANSICHAR* Text; // "intUParticleSystemComponentexec" + function
    const TCHAR* Function;
    FNativeThunk Thunk;
};

// The 22 game natives in table order.
std::span<const FParticleComponentNative> GetParticleComponentNatives();
// The class's lookup: the thunk whose full name equals Text exactly (case
// included), else null.
FNativeThunk EngineNativeLookup_UParticleSystemComponent(const ANSICHAR* Text);
// Puts the natives into the engine package's UParticleSystemComponent table
// (whose lookup the class list stores) and binds them by function name on
// the class.
void RegisterParticleComponentNatives();
