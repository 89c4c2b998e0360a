// Services of the party, equipment, growth and reward code that the battle
// calculation, the damage application and the battle rank call. Least bodies
// until that code is built, all in BattlePartyStandIns.cpp: the rank
// experience lives in t_system_work; the rest are stand-ins (BattleStandIn.h)
// that answer their default.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"
#include "Development/Src/QuorGame/Battle/Party/MonsterKillCount.h"
#include "Development/Src/QuorGame/Battle/Party/PartyModels.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnion.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnionEntry.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentLevel.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentModel.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentStyle.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"

// X(Name, default answer, (parameters), arguments...). ActionIsNewSkill_ForCalc
// is 1 when using the action would teach the unit a new skill. ItemCheck_CountPartyItemNum
// is the party's stock of the item of a global key. The PlayerUnion and
// PlayerUnit calls recompute a party union's (t_union_param row) or a
// character's (t_unit_param row) formation impressions and parameters.
// CalcEquipmentWeight is the total weight of a character's equipment.
#define VDK_PARTY_STANDINS(X)                                                                                \
    X(SkillGrowth_ActionIsNewSkill_ForCalc, 0, (int32 Unit, int32 Action), Unit, Action)                     \
    X(BattleReward_Lot, 0, (int32 Unit), Unit)                                                               \
    X(UnitGrowthParam_HpDec, -1, (int32 Unit, int32 Damage), Unit, Damage)                                   \
    X(UnitGrowthParam_Spd_CT, -1, (int32 Unit, int32 bSuccess), Unit, bSuccess)                              \
    X(UnitGrowthCommon_SetHitLog, -1, (int32 Unit, int32 Kind, int32 Log), Unit, Kind, Log)                  \
    X(ItemCheck_CountPartyItemNum, 0, (int32 ItemKey), ItemKey)                                              \
    X(UnitGrowth_AfterBattle, -1, (int32 Unit, int32 MeanLevel), Unit, MeanLevel)                            \
    X(UnitGrowthParam_AfterBattle_ReserveMember_All, -1, (int32 Unit), Unit)                                 \
    VDK_PARTY_EQUIPMENT_STANDINS(X)                                                                          \
    VDK_PARTY_ITEM_STANDINS(X)                                                                               \
    VDK_PARTY_UNION_STANDINS(X)                                                                              \
    VDK_PARTY_UNIT_STANDINS(X)

// Read-outs of the customise and shop code that the item and equipment
// queries forward to: the break cost of an equipment_data row (-1 not
// breakable) and a parameter by kind of a customise-improve target, customise
// list or shop goods row.
#define VDK_PARTY_ITEM_STANDINS(X)                                                                           \
    X(CustomiseBreak_GetBreakCost, -1, (int32 Row), Row)                                                     \
    X(CustomiseImpro_GetParam, -1, (int32 Row, int32 Kind), Row, Kind)                                       \
    X(Customise_GetParam, -1, (int32 Row, int32 Kind), Row, Kind)                                            \
    X(ShopMakeList_GetParam, -1, (int32 Row, int32 Kind), Row, Kind)

// Equipment and party-union services of the unit parameters. SearchUnit is
// the slot 0-4 of a t_unit_param row in a t_union_param row (-1 absent); the
// ListTopMarkCtrl calls answer 1 when the mark changed.
#define VDK_PARTY_EQUIPMENT_STANDINS(X)                                                                      \
    X(PlayerUnit_CalcEquipmentWeight, 0, (int32 Character), Character)                                       \
    X(PlayerUnit_UpdateEqWeight, -1, (int32 Unit), Unit)                                                     \
    X(ItemCtrlMSI_ListTopMarkCtrl_Weapon, 0, (int32 Row, int32 Mark), Row, Mark)                             \
    X(ItemCtrlMSI_ListTopMarkCtrl_Accessory, 0, (int32 Row, int32 Mark), Row, Mark)                          \
    X(ItemCtrlMSI_ListTopMarkCtrl_Item, 0, (int32 Row, int32 Mark), Row, Mark)                               \
    X(PlayerUnit_GetEquipmentModel, -1, (int32 Character, int32 A, int32 B), Character, A, B)

// Party unions entering and leaving a battle. GetEntryNo_from_SortId packs
// the party order (count in bits 24-27, t_union_param row of position j in
// bits 3j..3j+2); EntryUnion enters a t_union_param row as a battle union at
// a position and unit angle; PartySet_Add_Body adds a party set (a guest);
// the SkillGrowth calls teach the arts won by particular special battles.
#define VDK_PARTY_UNION_STANDINS(X)                                                                          \
    X(PartySet_Add_Body, -1, (int32 Set, int32 Flag), Set, Flag)                                             \
    X(SkillGrowth_QuorGetMultiCast, -1, ())                                                                  \
    X(SkillGrowth_QuorGetCyclops, -1, ())                                                                    \
    X(SkillGrowth_QuorGetTalismanGuard, -1, ())                                                              \
    X(SkillGrowth_LisseGetSennadrift, -1, ())

// What a character's set-up and parameters ask of the equipment, preset,
// item and growth code: the impress row of an equipment key (-1 none), the
// preset parameters, the start equipment and items of a unit_battle_pc row,
// and the refresh of the grown parameters.
#define VDK_PARTY_UNIT_STANDINS(X)                                                                           \
    X(PlayerUnitPresetParam_Raw, -1, (int32 Character), Character)                                           \
    X(PlayerUnit_Init_Equipment, -1, (int32 Character, int32 Pc), Character, Pc)                             \
    X(PlayerUnit_Init_Item, -1, (int32 Character, int32 Pc), Character, Pc)                                  \
    X(UnitGrowthParam_RefreshUnitParam, -1, (int32 Character), Character)

VDK_PARTY_STANDINS(VDK_BATTLE_STANDIN_DECLARE)
