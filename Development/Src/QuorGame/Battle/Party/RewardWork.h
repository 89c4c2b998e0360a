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
