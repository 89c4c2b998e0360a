#include "Development/Src/QuorGame/Battle/Debug/DebugRows.h"

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

FForcingRow& DebugForcing_GetRow()
{
    if (FForcingRow* Row = BattleRecord_FindRow<FForcingRow>(PLANDTID_t_debug_varnik, 0))
        return *Row;
    static FForcingRow Scratch;
    Scratch = FForcingRow{};
    DebugForcing_SetOff(Scratch);
    return Scratch;
}

void DebugForcing_SetOff(FForcingRow& R)
{
    R = FForcingRow{};
    R.km_ct_start_rate_fix = -1;
    R.km_ct_auto_rate_fix = -1;
    R.km_entry_union_fix = -1;
    R.km_entry_monster_fix = -1;
    R.km_entry_level_fix = -1;
    R.km_ragdoll_power_fix = -1;
    R.km_turn_inc_only = 255;
    R.km_bind_vorl_attr = -1;
    R.km_bind_vorl_deli = -1;
    R.km_bind_vorl_lv = -1;
    R.km_action_fix_chara = -1;
    R.km_reaction_fix_chara = -1;
    // -1 would stand for every adventure; -2 names none.
    R.km_guild_clear_id = -2;
    R.km_guild_make_id = -2;
    R.km_reward_reserve_unit = -1;
}

FDebugWorkRow& DebugWork_GetRow(int32 Row)
{
    if (FDebugWorkRow* Found = BattleRecord_FindRow<FDebugWorkRow>(PLANDTID_t_debug_work, Row))
        return *Found;
    static FDebugWorkRow Scratch;
    Scratch = FDebugWorkRow{};
    // forced_jin_enhance of row 1: 0 would name the first formation.
    if (Row == DebugWorkInts::ForcedJinEnhance.Row)
        Scratch.*DebugWorkInts::ForcedJinEnhance.Field = -1;
    return Scratch;
}
