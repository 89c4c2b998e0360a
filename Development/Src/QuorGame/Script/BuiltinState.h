// Process-wide values that built-ins set and the battle host reads, and the
// game-side services some built-ins reach.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <functional>

struct FBuiltinSettings
{
    int32 LogLevel = 0;
    int32 LogMask = 0;
    float BattlePlayRate = 1.0f; // the battle's time scale
    int32 SoftResetEnable = 0;
    float WaitElapsed = 0.0f; // battle wait timer, seconds
    float WaitLimit = 0.0f;
    int32 CTAutoEndTrigger = 0; // critical-trigger automatic end (debug)
};

FBuiltinSettings& Builtin_GetSettings();
// Back to the start values.
void Builtin_ResetSettings();
// The battle host advances the wait timer once a frame.
void Builtin_AdvanceBattleWaitTimer(float DeltaSeconds);

// Services of the field and the battle host. A built-in whose service is not
// installed reports that it is not available yet.
struct FBuiltinServices
{
    std::function<double()> GetWorldTimeSeconds;
    std::function<int32(int32 FlagId)> GetFieldWork;
    std::function<void(int32 FlagId, int32 Value)> SetFieldWork;
    // The operation code of a union's entry in the battle host's union table; -1 when none.
    std::function<int32(int32 Union)> GetUnionOpCode;
};

FBuiltinServices& Builtin_GetServices();

struct BuiltinArgs;

// A built-in's report of bad input ("Invalid ..."): written like the warning
// built-in's message; the run goes on.
void Builtin_Warn(const BuiltinArgs* Args, const TCHAR* Format, ...);
