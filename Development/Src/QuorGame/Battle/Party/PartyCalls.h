// Calls of the party code that several of its files share: functions of code
// built beside or above the party code (skills, aims, the calculation),
// reached through the battle-function table by name, and the warning built-in.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"

// The battle function Name with Args; while it is not linked in, a stand-in
// that answers Default (and that a test's recorder sees).
template <class... A> int32 Party_CallByName(const char* Name, int32 Default, A... Args)
{
    const int32 Values[] = {int32(Args)..., 0};
    int32 Result = Default;
    if (BattleFunction_Call(Name, Values, int32(sizeof...(A)), Result))
        return Result;
    return BattleStandIn(Name, Default, Args...);
}

// _Prog_Warning(0, format, values): a report that does not mark the script
// machine's error flag.
template <class... A> void Party_Warning(const char* Format, A... Values)
{
    Battle_Builtin(EBuiltin::_Prog_Warning, int32(2 + sizeof...(A)), 0, Format, Values...);
}
