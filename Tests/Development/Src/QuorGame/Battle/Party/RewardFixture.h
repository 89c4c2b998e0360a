// The sheets the battle rewards write and read, for tests: a reward work of a
// few slots, break lotteries, the candidate work, item_mons rows, and
// monster rows that drop nothing until a test gives them drops.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/BattleReward.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

using FRewardSlotRow = FQuorPlanDatat_battle_rewardSt;
using FRewardMonsterRow = FQuorPlanDataunit_battle_monsterSt;

inline constexpr int32 RewardMonsItemKey(int32 Row)
{
    return (PLANDTID_item_mons << 16) | Row;
}

// Slots reward slots (cleared), the other works and MonsItems item_mons rows;
// every monster row's drops set to none.
inline void RewardSheets(FBattleSheetSet& S, int32 Slots = 8, int32 MonsItems = 2)
{
    S.Rows<FRewardSlotRow>(PLANDTID_t_battle_reward, Slots);
    S.Rows<FQuorPlanDatat_battle_reward_break_monsSt>(PLANDTID_t_battle_reward_break_mons, Slots);
    S.Rows<FQuorPlanDatat_battle_reward_reserveSt>(PLANDTID_t_battle_reward_reserve, 8);
    S.Rows<FQuorPlanDataitem_monsSt>(PLANDTID_item_mons, MonsItems);
    for (int32 R = 0; R < MonsItems; ++R)
    {
        auto& M = S.Row<FQuorPlanDataitem_monsSt>(PLANDTID_item_mons, R);
        M.km_item_category = 5;
        M.km_break_item_1 = M.km_break_item_2 = M.km_break_item_3 = M.km_break_item_4 = -1;
    }
    const int32 Monsters = S.Set->Sheets[size_t(PLANDTID_unit_battle_monster)].RowCount;
    for (int32 R = 0; R < Monsters; ++R)
    {
        FRewardMonsterRow& M = S.Row<FRewardMonsterRow>(PLANDTID_unit_battle_monster, R);
        M.km_sure_drop_item = M.km_drop_draw_item_0 = M.km_drop_draw_item_1 = M.km_drop_draw_item_2 =
            M.km_drop_draw_item_3 = M.km_special_drop_item_0 = M.km_special_drop_item_1 = u_int(-1);
    }
    BattleReward_InitRewardWork();
}

// Monster row Monster surely drops Count of Item.
inline void RewardSureDrop(FBattleSheetSet& S, int32 Monster, int32 Item, int32 Count = 1)
{
    FRewardMonsterRow& M = S.Row<FRewardMonsterRow>(PLANDTID_unit_battle_monster, Monster);
    M.km_sure_drop_item = u_int(Item);
    M.km_sure_drop_num = u_char(Count);
}
