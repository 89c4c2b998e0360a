#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

#include "Development/Src/QuorGame/Script/BuiltinTable.h"

#include <algorithm>

namespace
{
constexpr int32 ClearedRadius = 350;
// Default target of a union whose type row is an ally's.
constexpr int32 AllyDefaultTarget = 8;

template <class T, size_t N> void _Fill(T (&Array)[N], T Value)
{
    std::fill(std::begin(Array), std::end(Array), Value);
}

// The unit's or the union's row, or nullptr when the loaded set lacks it.
FUnitBattleRow* _UnitRow(int32 Unit)
{
    return BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
}
FUnionBattleRow* _UnionRow(int32 Union)
{
    return BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union);
}
} // namespace

int32 BattleUnion_ClearParamDirect(int32 Union)
{
    Battle_CallBuiltin(EBuiltin::_Prog_ClearSheetIndex, 2, PLANDTID_t_union_battle, Union);
    FUnionBattleRow* R = _UnionRow(Union);
    if (!R)
        return -1;
    for (s_short* Id : {&R->km_unit_id0,
                        &R->km_unit_id1,
                        &R->km_unit_id2,
                        &R->km_unit_id3,
                        &R->km_unit_id4,
                        &R->km_command,
                        &R->km_logic_target_union_id,
                        &R->km_last_command,
                        &R->km_target_union_id,
                        &R->km_sub_target_union_id,
                        &R->km_last_target_union_id,
                        &R->km_logic_target_unit,
                        &R->km_pre_command,
                        &R->km_pre_logic_target_union_id,
                        &R->km_pre_target_union_id,
                        &R->km_pre_sub_target_union_id,
                        &R->km_post_command,
                        &R->km_post_logic_target_union_id,
                        &R->km_post_target_union_id,
                        &R->km_post_sub_target_union_id,
                        &R->km_temp_command,
                        &R->km_temp_target_union_id,
                        &R->km_temp_sub_target_union_id,
                        &R->km_lockup_pos_x,
                        &R->km_lockup_pos_y})
        *Id = -1;
    _Fill(R->km_target_unit_array, s_short(-1));
    _Fill(R->km_lockup, s_char(-1));
    _Fill(R->km_lockup_release, s_char(-1));
    R->km_map_symbol_id = -1;
    R->km_entry_monster_union_id = -1;
    R->km_radius = ClearedRadius;
    // The type row is union_type's, which the clear made 0.
    const auto* Type =
        BattleRecord_FindRow<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, R->km_union_type);
    R->km_target_union_id_default = s_short(Type && Type->km_is_ally ? AllyDefaultTarget : 0);
    return -1;
}

int32 BatteUnion_GetLeaderBattlePC_Direct(int32 Union)
{
    const FUnionBattleRow* R = _UnionRow(Union);
    if (!R)
        return -1;
    if (R->km_is_enable == 0)
        Battle_CallBuiltin(EBuiltin::_Prog_Assert, 3, 0, "Invalid union indicated.(%d)", Union);
    const int32 Leader = R->km_unit_id0;
    const FUnitBattleRow* U = _UnitRow(Leader);
    if (!U)
    {
        Battle_CallBuiltin(EBuiltin::_Prog_Assert, 3, 0, "Invalid union leader detected.(%d)", Union);
        return -1;
    }
    return U->km_id_pc;
}
