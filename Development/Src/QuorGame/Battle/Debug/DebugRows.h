// The debug switch rows: row 0 of t_debug_varnik (the forcing switches) and
// rows of t_debug_work (the debug work switches), typed by the generated
// plan-data structs.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"

using FForcingRow = FQuorPlanDatat_debug_varnikSt;
using FDebugWorkRow = FQuorPlanDatat_debug_workSt;

// The forcing switch row. When the loaded set lacks it (or its rows are
// narrower than the layout), a scratch row with every switch off stands in:
// reads find the switches off and writes are dropped at the next call.
FForcingRow& DebugForcing_GetRow();
// Every switch at its off value: the reset values, and for the fields that the
// reset keeps, values that force nothing.
void DebugForcing_SetOff(FForcingRow& Row);

// A row of t_debug_work, with the same stand-in (all zero) when it is missing.
FDebugWorkRow& DebugWork_GetRow(int32 Row);

// One int of t_debug_work: a row and the column that holds the int there.
// Rows share the columns, so an int of row 1 or 6 lives in a column named
// after the row 0 int at the same place.
struct FDebugWorkInt
{
    int32 Row;
    s_int FDebugWorkRow::*Field;

    s_int& operator*() const { return DebugWork_GetRow(Row).*Field; }
};

namespace DebugWorkInts
{
// Row 0.
inline constexpr FDebugWorkInt DebugBattleOn{0, &FDebugWorkRow::km_debug_battle_on};
inline constexpr FDebugWorkInt DebugDispMode{0, &FDebugWorkRow::km_debug_disp_mode};
inline constexpr FDebugWorkInt TerminateWaitCount{0, &FDebugWorkRow::km_terminate_wait_count};
inline constexpr FDebugWorkInt NoBtlSpeedChange{0, &FDebugWorkRow::km_no_btl_speed_change};
inline constexpr FDebugWorkInt MenuAutoDecide{0, &FDebugWorkRow::km_menu_auto_decide};
// Row 1: int 3, int 6 and int 7.
inline constexpr FDebugWorkInt PartyTalkDebugMode{1, &FDebugWorkRow::km_debug_disp_mode};
inline constexpr FDebugWorkInt BtlRewardZero{1, &FDebugWorkRow::km_btl_reward_zero};
inline constexpr FDebugWorkInt ForcedJinEnhance{1, &FDebugWorkRow::km_forced_jin_enhance};
// Row 6: ints 4 to 8.
inline constexpr FDebugWorkInt VoiceIgnoreCount{6, &FDebugWorkRow::km_test_work_a};
inline constexpr FDebugWorkInt ForceStatusHit{6, &FDebugWorkRow::km_test_work_b};
inline constexpr FDebugWorkInt ForceAddDamageNum{6, &FDebugWorkRow::km_btl_reward_zero};
inline constexpr FDebugWorkInt ForceReaction{6, &FDebugWorkRow::km_forced_jin_enhance};
inline constexpr FDebugWorkInt ForceCT{6, &FDebugWorkRow::km_force_ct};
// Row 1 holds the skill growth multipliers, growth modes 1-8.
inline constexpr int32 GrowthRateRow = 1;
} // namespace DebugWorkInts
