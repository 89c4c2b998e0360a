// Rewards reaching the party: the one entry that sorts an item key into the
// weapon, accessory and stack stores, and the field rewards of treasure
// chests and events with the event prices.
#pragma once

#include "Platform/Core/CoreTypes.h"

// 0 added, 1 no free slot, 2 invalid. Source 1 battle reward window, 2 field
// rewards.
int32 Reward_AddItem(int32 Key, int32 Count, int32 Level, int32 Source);
int32 Script_BattleReward_AddItem(int32 Key, int32 Count, int32 Level);
int32 Script_FieldReward_AddItem(int32 Key, int32 Count, int32 Level);
int32 Reward_AddItem_EquipmentWeapon(int32 Key, int32 Level);
int32 Reward_AddItem_EquipmentAccessory(int32 Key);
int32 Reward_AddItem_PartyItem(int32 Key, int32 Count, int32 Source);
int32 Script_FieldReward_AddMoney(int32 Amount);

// The reward list (t_field_reward_list_work): cleared, or filled from a
// map_treasure or event_reward row (0, or -1 for a bad row, nothing in it).
int32 FieldReward_InitRewardWork();
int32 FieldReward_MakeRewardWork_MapTreasure(int32 Treasure);
int32 FieldReward_MakeRewardWork_EventReward(int32 Reward);
// The same from an outlet_guild_adventure_reward row (laid out as a
// treasure's; "Empty Reward!" when it holds nothing), not counted as a
// treasure.
int32 FieldReward_MakeRewardWork_GuildAdventureReward(int32 Reward);
// Takes an event_price row's money and items: 0 paid, 1 not paid (and
// nothing taken).
int32 FieldReward_EventPrice(int32 Price);
int32 FieldReward_IsInvalid_ItemGlobalkey(int32 Key);
int32 FieldReward_IsInvalid_ItemNum(int32 Count);
int32 FieldReward_IsInvalid_ItemLevel(int32 Key, int32 Level);
int32 FieldReward_MapTreasure_AddCount();
