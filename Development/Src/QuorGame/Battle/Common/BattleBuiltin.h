// The battle logic's call of a built-in, through a table that tests replace
// with a recording one. The table has the built-in table's order and size.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"

// Gives every R entry of the built-in list its body (once; the libraries
// that register those battle functions call it at start-up): the frame's
// values handed to the battle function of the entry's name, found at the
// entry's first call.
void BattleFunction_InstallBuiltins();

// Calls built-in Id with the first Count of the given values.
template <class... A> int32 Battle_Builtin(EBuiltin Id, int32 Count, A... Values)
{
    return Battle_CallBuiltin(Id, Count, Values...);
}

// Whether a trace line can be seen: the game's own print built-in discards
// every line, so only a print built-in installed in its place sees them.
inline bool Battle_TraceIsOn()
{
    return Builtin_GetActiveTable()[int32(EBuiltin::_Prog_Printff)].Function != &_Prog_Printff;
}

// A trace line: _Prog_Printff(level, mask, format, values).
template <class... A> void Battle_TraceLine(int32 Level, int32 Mask, const char* Format, A... Values)
{
    Battle_Builtin(EBuiltin::_Prog_Printff, int32(3 + sizeof...(A)), Level, Mask, Format, Values...);
}

// The battle logic's trace line, Battle_Trace(level, mask, format, values...):
// when no one can see it, neither the format nor the values are evaluated.
#define Battle_Trace(Level, Mask, ...)                                                                       \
    do                                                                                                       \
    {                                                                                                        \
        if (Battle_TraceIsOn()) [[unlikely]]                                                                 \
            Battle_TraceLine(Level, Mask, __VA_ARGS__);                                                      \
    } while (false)

template <class... A>
[[gnu::noinline, gnu::cold]] void Battle_AssertCall(int32 Condition, const char* Format, A... Values)
{
    Battle_Builtin(EBuiltin::_Prog_Assert, int32(2 + sizeof...(A)), Condition, Format, Values...);
}

// An assertion: _Prog_Assert(condition, format, values). The game's own
// assertion does nothing for a condition that holds, so it is not called then
// (a test that holds costs a compare at the caller).
template <class... A> inline void Battle_Assert(int32 Condition, const char* Format, A... Values)
{
    if (Condition != 0 && Builtin_GetActiveTable()[int32(EBuiltin::_Prog_Assert)].Function == &_Prog_Assert)
        [[likely]] return;
    Battle_AssertCall(Condition, Format, Values...);
}

// _Prog_GetRandom(N): 0 to N - 1, 0 for N = 0. With the game's own built-in
// installed the draw is made here, without the built-in call.
inline int32 Battle_Random(int32 N)
{
    if (Builtin_GetActiveTable()[int32(EBuiltin::_Prog_GetRandom)].Function == &_Prog_GetRandom)
        return Builtin_RandomBelow(N);
    return Battle_Builtin(EBuiltin::_Prog_GetRandom, 1, N);
}

// Calls a battle function of a layer above the caller (one it does not link
// to) through the battle-function table: its result, or Otherwise (reported)
// when that layer is not linked in.
template <class... A> int32 Battle_CallByName(const char* Name, int32 Otherwise, A... Args)
{
    const int32 Values[] = {int32(Args)..., 0};
    int32 Result = Otherwise;
    if (!BattleFunction_Call(Name, Values, int32(sizeof...(A)), Result))
        Battle_Assert(0, "Battle function %s is not available.\n", Name);
    return Result;
}
