// The battle logic's functions that the battle tracks call, by name. The
// battle logic sits above this library, so the built-ins library fills the
// slot at start-up; while it is empty every call answers false.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <functional>
#include <initializer_list>

struct FVorlBattleCallLinks
{
    // Calls Name with Count values of Args; false (Result untouched) when no
    // function of that name and argument count exists.
    std::function<bool(const char* Name, const int32* Args, int32 Count, int32& Result)> Call;
};
FVorlBattleCallLinks& VorlBattleCallLinks();

// Calls Name with Args; its answer goes to Result when given. False when it
// could not be called.
bool VorlBattle_Call(const char* Name, std::initializer_list<int32> Args, int32* Result = nullptr);
