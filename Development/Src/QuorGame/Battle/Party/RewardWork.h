// Rows of the reward code's works, shared by its files: the reward slots
// (t_battle_reward), the break lotteries (t_battle_reward_break_mons) and the
// reservation candidates (t_battle_reward_reserve).
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

using FRewardSlot = FQuorPlanDatat_battle_rewardSt;
using FRewardBreakRow = FQuorPlanDatat_battle_reward_break_monsSt;
using FRewardCandidate = FQuorPlanDatat_battle_reward_reserveSt;
using FForcingSwitches = FQuorPlanDatat_debug_varnikSt;

// A slot of the reward work, nullptr outside it.
inline FRewardSlot* RewardWork_Slot(int32 Slot)
{
    return BattleRecord_FindRow<FRewardSlot>(PLANDTID_t_battle_reward, Slot);
}
// A row of the candidate work, nullptr outside it.
inline FRewardCandidate* RewardWork_Candidate(int32 Row)
{
    return BattleRecord_FindRow<FRewardCandidate>(PLANDTID_t_battle_reward_reserve, Row);
}

// The need entries of an aim side of a character: (item, count) for the
// short slots 1-4 (side 0, main) or 5-8 (side 1, sub).
inline constexpr int32 REWARD_NEED_COUNT = 4;
struct FRewardNeed
{
    s_int* Item;
    s_char* Count;
};
inline void RewardWork_Needs(FUnitParamRow& C, int32 Side, FRewardNeed (&Out)[REWARD_NEED_COUNT])
{
    if (Side == 0)
    {
        Out[0] = {&C.km_need_item_main_01, &C.km_need_num_main_01};
        Out[1] = {&C.km_need_item_main_02, &C.km_need_num_main_02};
        Out[2] = {&C.km_need_item_main_03, &C.km_need_num_main_03};
        Out[3] = {&C.km_need_item_main_04, &C.km_need_num_main_04};
    }
    else
    {
        Out[0] = {&C.km_need_item_sub_01, &C.km_need_num_sub_01};
        Out[1] = {&C.km_need_item_sub_02, &C.km_need_num_sub_02};
        Out[2] = {&C.km_need_item_sub_03, &C.km_need_num_sub_03};
        Out[3] = {&C.km_need_item_sub_04, &C.km_need_num_sub_04};
    }
}
