// Special battles for tests: the current special battle ends through a win
// condition naming a few monster rows as its targets.
#pragma once

#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <initializer_list>

// Gives the current special battle (the encounter's special battle id; the
// extra battle sheet must hold its row) end row 0 and win condition row 0,
// with no turn limit and MonsterRows (at most eight) as its targets.
inline void SetSpecialBattleTargets(FBattleFixture& Sheets, std::initializer_list<int32> MonsterRows)
{
    using FExtraRow = FQuorPlanDataentry_extra_battle_dataSt;
    using FEndRow = FQuorPlanDataentry_battle_end_dataSt;
    using FWinRow = FQuorPlanDataentry_battle_win_conditionSt;
    constexpr int32 TargetCount = int32(sizeof(FWinRow::km_target_mons_id) / sizeof(s_short));
    ASSERT_LE(int32(MonsterRows.size()), TargetCount);
    const int32 Battle =
        Sheets.Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_special_battle_id;
    Sheets.Row<FExtraRow>(PLANDTID_entry_extra_battle_data, Battle).km_end_data_row = 0;
    Sheets.Rows<FEndRow>(PLANDTID_entry_battle_end_data, 1);
    Sheets.Row<FEndRow>(PLANDTID_entry_battle_end_data, 0).km_win_condition_row = 0;
    Sheets.Rows<FWinRow>(PLANDTID_entry_battle_win_condition, 1);
    FWinRow& Win = Sheets.Row<FWinRow>(PLANDTID_entry_battle_win_condition, 0);
    Win.km_turn_limit = -1;
    int32 I = 0;
    for (int32 Row : MonsterRows)
        Win.km_target_mons_id[I++] = s_short(Row);
    for (; I < TargetCount; ++I)
        Win.km_target_mons_id[I] = -1;
}
