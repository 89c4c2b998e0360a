// The calculation's tension entries that the morale calls by name, answered by
// a recording of the acts in place of the calculation's.
#pragma once
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"

#include <tuple>
#include <vector>

namespace BattleTensionRecording
{
using FAct = std::tuple<int32, int32, int32>; // caster, other, act
using FActs = std::vector<FAct>;

struct FRecording
{
    FActs Acts;
    int32 StatusPasses = 0;
    int32 LevelGap = 0;
};
inline FRecording GTension;

inline int32 RecordAct(const int32* A)
{
    GTension.Acts.emplace_back(A[0], A[1], A[2]);
    return 0;
}
inline int32 RecordStatusPass(const int32*)
{
    ++GTension.StatusPasses;
    return 0;
}
inline int32 AnswerLevelGap(const int32*)
{
    return GTension.LevelGap;
}

// True when the recordings answer in place of the calculation.
inline const bool GRegistered = []
{
    const FBattleFunctionEntry Entries[] = {
        {3, "_CalcFunc_ApplyTension", &RecordAct},
        {0, "_CalcFunc_ApplyTensionStatus", &RecordStatusPass},
        {0, "BtlRankCalc_GetEnemyTeamLvDif", &AnswerLevelGap},
    };
    bool bAll = true;
    for (const FBattleFunctionEntry& Entry : Entries)
    {
        BattleFunction_Override(Entry.ArgCount, Entry.Name, Entry.Function);
        const FBattleFunctionEntry* E = BattleFunction_Find(Entry.Name);
        bAll = bAll && E && E->Function == Entry.Function;
    }
    return bAll;
}();
} // namespace BattleTensionRecording
