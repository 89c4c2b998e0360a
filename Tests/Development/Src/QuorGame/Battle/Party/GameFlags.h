// The game's work values for tests: _Prog_GetGlobalFlag answers from a map
// (0 for an id it does not hold); writes are recorded, not kept.
#pragma once

#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"

#include <map>

struct FGameFlags
{
    void Install(FRecordingBuiltins& Builtins)
    {
        Builtins.Answer(EBuiltin::_Prog_GetGlobalFlag,
                        [this](const BuiltinArgs& A)
                        {
                            const auto It = Values.find(A.Int(1));
                            return It == Values.end() ? 0 : It->second;
                        });
        Builtins.Fixed(EBuiltin::_Prog_SetGlobalFlag, -1);
    }
    int32& operator[](int32 Id) { return Values[Id]; }
    void Clear() { Values.clear(); }

    std::map<int32, int32> Values;
};
