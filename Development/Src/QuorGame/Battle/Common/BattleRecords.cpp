#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

#include "Development/Src/QuorGame/Script/BuiltinTable.h"

#include <algorithm>

namespace
{
constexpr int32 TargetedCountLimit = 16;

// The union's row, or nullptr when the loaded set lacks it.
FUnionBattleRow* _UnionRow(int32 Union)
{
    return BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union);
}
} // namespace

int32 BattleUnion_GetLockupCount(int32 Union)
{
    const FUnionBattleRow* R = _UnionRow(Union);
    if (!R)
        return 0;
    return int32(
        std::count_if(std::begin(R->km_lockup), std::end(R->km_lockup), [](s_char U) { return U >= 0; }));
}

int32 BattleUnion_GetLockupSituationCount(int32 Union, int32 Situation)
{
    const FUnionBattleRow* R = _UnionRow(Union);
    if (!R)
        return 0;
    return int32(std::count_if(std::begin(R->km_lockup_situation), std::end(R->km_lockup_situation),
                               [Situation](s_short V) { return V == Situation; }));
}

int32 BattleUnion_IncreaseTargetedCount(int32 Union)
{
    FUnionBattleRow* R = _UnionRow(Union);
    if (!R)
        return -1;
    if (R->km_targeted_count < TargetedCountLimit)
        ++R->km_targeted_count;
    else if (R->km_targeted_count > TargetedCountLimit)
        Battle_CallBuiltin(EBuiltin::_Prog_Assert, 2, 0, "BattleUnion_IncreaseTargetedCount overflow!");
    return -1;
}
