// The host's rows of t_union_battle and t_unit_battle: null for an index
// outside the unions (0..15) or units (0..79) or a row the sheet lacks.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Field/QuorBattle.h"

inline FUnionBattleRow* QuorBattle_UnionRow(int32 Union)
{
    return Union >= 0 && Union < QUOR_UNION_MOVES
               ? BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union)
               : nullptr;
}

inline FUnitBattleRow* QuorBattle_UnitRow(int32 Unit)
{
    return Unit >= 0 && Unit < QUOR_UNIT_SLOTS
               ? BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit)
               : nullptr;
}
