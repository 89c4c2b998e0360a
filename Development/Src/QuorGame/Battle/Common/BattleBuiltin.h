// The battle logic's call of a built-in, through a table that tests replace
// with a recording one. The table has the built-in table's order and size.
#pragma once

#include "Development/Src/QuorGame/Script/BuiltinTable.h"

// Calls built-in Id with the first Count of the given values.
template <class... A> int32 Battle_Builtin(EBuiltin Id, int32 Count, A... Values)
{
    return Battle_CallBuiltin(Id, Count, Values...);
}

// The battle logic's trace line: _Prog_Printff(level, mask, format, values).
template <class... A> void Battle_Trace(int32 Level, int32 Mask, const char* Format, A... Values)
{
    Battle_Builtin(EBuiltin::_Prog_Printff, int32(3 + sizeof...(A)), Level, Mask, Format, Values...);
}

// An assertion: _Prog_Assert(condition, format, values).
template <class... A> void Battle_Assert(int32 Condition, const char* Format, A... Values)
{
    Battle_Builtin(EBuiltin::_Prog_Assert, int32(2 + sizeof...(A)), Condition, Format, Values...);
}

// _Prog_GetRandom(N): 0 to N - 1, 0 for N = 0.
inline int32 Battle_Random(int32 N)
{
    return Battle_Builtin(EBuiltin::_Prog_GetRandom, 1, N);
}
