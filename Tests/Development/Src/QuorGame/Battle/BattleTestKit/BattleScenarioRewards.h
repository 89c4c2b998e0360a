// The scenario's variant with rewards in its data: its monsters drop money,
// stack items, a weapon, a captured monster and a key item, a party member
// claims the material they leave, and the party's weapon store is full. The
// battle logic's own victory steps (the drops at each kill, the victory
// bonus, the reservation and the break lottery) fill the reward work.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Platform/Core/CoreTypes.h"

// Money each monster drops, and the money correction of every
// define_battle_sys_idodds row (per cent): the three kills give 90, shown
// as 135 with a bonus of 45.
inline constexpr int32 SCENARIO_REWARD_MONSTER_MONEY = 30;
inline constexpr int32 SCENARIO_REWARD_MONEY_PERCENT = 150;
inline constexpr int32 SCENARIO_REWARD_MONSTERS = 3;

// The items (global keys). The material is every monster's sure drop, two
// pieces a kill; the first kill's lotteries (all of them sure, the drop cap
// their count) give the weapon, the tool, the captured monster and the key
// item, in that order; the victory bonus adds one piece to the tool, its
// only target.
inline constexpr int32 SCENARIO_REWARD_MATERIAL = (PLANDTID_item_material << 16) | 0;
inline constexpr int32 SCENARIO_REWARD_MATERIAL_PIECES = 2;
inline constexpr int32 SCENARIO_REWARD_WEAPON = (PLANDTID_equipment_data << 16) | 1;
inline constexpr int32 SCENARIO_REWARD_WEAPON_LEVEL = 3;
inline constexpr int32 SCENARIO_REWARD_TOOL = (PLANDTID_item_dougu << 16) | 0;
inline constexpr int32 SCENARIO_REWARD_MONSTER = (PLANDTID_item_mons << 16) | 1;
inline constexpr int32 SCENARIO_REWARD_KEY_ITEM = (PLANDTID_item_daiji << 16) | 0;
inline constexpr int32 SCENARIO_REWARD_DROP_MAX = 4;

// The captured monster's parts: the break lotteries of its item_mons row,
// each sure on every round, so each gives its most pieces.
struct FScenarioRewardPart
{
    int32 Item;
    int32 Pieces;
};
inline constexpr FScenarioRewardPart SCENARIO_REWARD_PARTS[] = {
    {(PLANDTID_item_material << 16) | 0, 2},
    {(PLANDTID_item_material << 16) | 1, 1},
    {(PLANDTID_item_material << 16) | 2, 3},
};

// The member who claims the material (character 1, the only one eager to):
// its main aim needs SCENARIO_REWARD_CLAIM_NEED pieces of it and pieces of
// another material it lacks, so the claim is a step on. Its claim messages
// are msg_party_message rows SCENARIO_REWARD_CLAIM_MESSAGE (the step on) and
// SCENARIO_REWARD_CLAIM_MESSAGE2 (the claim).
inline constexpr int32 SCENARIO_REWARD_CLAIMANT = 1;
inline constexpr int32 SCENARIO_REWARD_CLAIM_NEED = 3;
inline constexpr int32 SCENARIO_REWARD_CLAIM_MESSAGE = 0;
inline constexpr int32 SCENARIO_REWARD_CLAIM_MESSAGE2 = 1;
inline constexpr int32 SCENARIO_REWARD_LOOT_ROW = 0;

// The weapon the full store holds in each row.
inline constexpr int32 SCENARIO_REWARD_STORE_WEAPON = (PLANDTID_equipment_data << 16) | 0;

// Sets up BattleScenario_SetupVariant and the reward rows above on the
// sheets as they are; false (and the first missing sheet row named in Error)
// when the content lacks a row the rewards need.
bool BattleScenario_SetupRewards(const char** Error = nullptr);

// Sets the game work value that lets members claim rewards
// (REWARD_RESERVE_FLAG) through the built-in, so in whatever answers the
// built-ins (the sequence player's flags, the world's field work).
void BattleScenario_SetRewardReserve();

// The magic chance of the victory for the hero (character 0): the actions
// go to its candidate list and a magic line to the end of the growth log, as
// the victory's growth writes them when the chance comes up. Call it after
// the victory's logic, before the growth windows gather the log; false when
// the log has no free row. One skill of each help page: an art, an item
// skill and another action, offered in this order.
inline constexpr int32 SCENARIO_MAGIC_CHANCE_ART = 7;
inline constexpr int32 SCENARIO_MAGIC_CHANCE_ITEM = 8;
inline constexpr int32 SCENARIO_MAGIC_CHANCE_ETC = 9;
inline constexpr int32 SCENARIO_MAGIC_CHANCE_ACTIONS[] = {SCENARIO_MAGIC_CHANCE_ART, SCENARIO_MAGIC_CHANCE_ITEM,
                                                          SCENARIO_MAGIC_CHANCE_ETC};
bool BattleScenario_GiveMagicChance();
