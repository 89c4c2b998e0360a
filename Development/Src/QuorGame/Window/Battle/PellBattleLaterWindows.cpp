/*
 * Counts the recorded calls of one name, comparing the text itself, so upper and lower case
 * differ.
 */
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"

#include "Platform/Core/Object/Class.h"

#include <algorithm>
#include <cmath>

int32 FPellCallLog::CountOf(const char* Name) const
{
    return int32(std::count_if(Calls.begin(), Calls.end(), [Name](const FCall& C) { return C.Name == Name; }));
}
