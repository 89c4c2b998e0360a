// Services of the party, equipment, growth and reward code that the battle
// calculation, the damage application and the battle rank call. Least bodies
// until that code is built, all in BattlePartyStandIns.cpp: the rank
// experience lives in t_system_work; the rest are stand-ins (BattleStandIn.h)
// that answer their default.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"
#include "Development/Src/QuorGame/Battle/Party/AimEquipment.h"
#include "Development/Src/QuorGame/Battle/Party/Customise.h"
#include "Development/Src/QuorGame/Battle/Party/MonsterKillCount.h"
#include "Development/Src/QuorGame/Battle/Party/PartyModels.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnion.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnionEntry.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentLevel.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentModel.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentStyle.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/EquipCheck.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Battle/Party/PartySet.h"
#include "Development/Src/QuorGame/Battle/Party/BattleReward.h"
#include "Development/Src/QuorGame/Battle/Party/RewardItems.h"
#include "Development/Src/QuorGame/Battle/Party/UnitPreset.h"
#include "Development/Src/QuorGame/Battle/Party/UnitGrowth.h"
#include "Development/Src/QuorGame/Battle/Party/ClassChange.h"
#include "Development/Src/QuorGame/Battle/Party/GuildAdventure.h"
#include "Development/Src/QuorGame/Battle/Party/GuildEmploy.h"
#include "Development/Src/QuorGame/Battle/Party/ShopGoods.h"
#include "Development/Src/QuorGame/Battle/Party/TradeStock.h"
#include "Development/Src/QuorGame/Battle/Party/PartyTalk.h"

// X(Name, default answer, (parameters), arguments...). ItemCheck_CountPartyItemNum
// is the party's stock of the item of a global key. The PlayerUnion and
// PlayerUnit calls recompute a party union's (t_union_param row) or a
// character's (t_unit_param row) formation impressions and parameters.
// CalcEquipmentWeight is the total weight of a character's equipment.
#define VDK_PARTY_STANDINS(X)                                                                                \
    VDK_PARTY_ITEM_STANDINS(X)                                                                               \
    VDK_PARTY_UNION_STANDINS(X)                                                                              \
    VDK_PARTY_UNIT_STANDINS(X)                                                                               \
    VDK_PARTY_SKILL_STANDINS(X)                                                                              \
    VDK_PARTY_FLOW_STANDINS(X)

// What the battle flow asks of the growth, reward and item code at
// battle entry, while sequences play and at the battle's end: nothing now.
#define VDK_PARTY_FLOW_STANDINS(X)

// Read-outs of the shop and customise code that the item and equipment
// queries forward to: nothing now.
#define VDK_PARTY_ITEM_STANDINS(X)

// Equipment and party-union services of the unit parameters. SearchUnit is
// the slot 0-4 of a t_unit_param row in a t_union_param row (-1 absent); the
// ListTopMarkCtrl calls answer 1 when the mark changed.
#define VDK_PARTY_EQUIPMENT_STANDINS(X)

// Party unions entering and leaving a battle. GetEntryNo_from_SortId packs
// the party order (count in bits 24-27, t_union_param row of position j in
// bits 3j..3j+2); EntryUnion enters a t_union_param row as a battle union at
// a position and unit angle; PartySet_Add_Body adds a party set (a guest);
// The SkillGrowth calls teach the arts won by particular special battles.
#define VDK_PARTY_UNION_STANDINS(X)

// What a character's parameters ask of code not built yet: nothing now.
#define VDK_PARTY_UNIT_STANDINS(X)

// What skill growth asks of the re-emergence code: the re-emergence shares
// of reserve members.
#define VDK_PARTY_SKILL_STANDINS(X)                                                                          \
    X(PlayerUnit_GetReEmergenceExp_SkillEqStyle, -1, (int32 C, int32 Category, int32 Amount), C, Category,   \
      Amount)                                                                                                \
    X(PlayerUnit_GetReEmergenceExp_SkillEqCategory, -1, (int32 C, int32 Category, int32 Amount), C,          \
      Category, Amount)                                                                                      \
    X(PlayerUnit_GetReEmergenceExp_SkillMgcCategory, -1, (int32 C, int32 Category, int32 Amount), C,         \
      Category, Amount)                                                                                      \
    X(PlayerUnit_GetReEmergenceExp_SkillItemCategory, -1, (int32 C, int32 Category, int32 Amount), C,        \
      Category, Amount)                                                                                      \
    X(PlayerUnit_GetReEmergenceExp_SkillArts, -1, (int32 C, int32 Action, int32 Amount), C, Action, Amount)  \
    X(PlayerUnit_GetReEmergenceExp_SkillArtsDir, -1, (int32 C, int32 Action, int32 Amount), C, Action,       \
      Amount)                                                                                                \
    X(PlayerUnit_GetReEmergenceExp_SkillMagic, -1, (int32 C, int32 Action, int32 Amount), C, Action, Amount) \
    X(PlayerUnit_GetReEmergenceExp_SkillItem, -1, (int32 C, int32 Action, int32 Amount), C, Action, Amount)

VDK_PARTY_STANDINS(VDK_BATTLE_STANDIN_DECLARE)
