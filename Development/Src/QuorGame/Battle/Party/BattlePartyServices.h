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

// X(Name, default answer, (parameters), arguments...). ActionIsNewSkill_ForCalc
// is 1 when using the action would teach the unit a new skill. ItemCheck_CountPartyItemNum
// is the party's stock of the item of a global key. The PlayerUnion and
// PlayerUnit calls recompute a party union's (t_union_param row) or a
// character's (t_unit_param row) formation impressions and parameters. The Weapon_
// readers answer of an equipment_data row or an equipment key: the weapon
// category (0-5, -1 none) of a raw category code, the equipment category (0
// weapon, 1 shield), the shield type (0 none), the evasions at a level -9 to
// 9. CalcEquipmentWeight is the total weight of a character's equipment.
#define VDK_PARTY_STANDINS(X)                                                                                \
    X(SkillGrowth_ActionIsNewSkill_ForCalc, 0, (int32 Unit, int32 Action), Unit, Action)                     \
    X(BattleReward_Lot, 0, (int32 Unit), Unit)                                                               \
    X(UnitGrowthParam_HpDec, -1, (int32 Unit, int32 Damage), Unit, Damage)                                   \
    X(UnitGrowthCommon_SetHitLog, -1, (int32 Unit, int32 Kind, int32 Log), Unit, Kind, Log)                  \
    X(ItemCheck_CountPartyItemNum, 0, (int32 ItemKey), ItemKey)                                              \
    X(UnitGrowth_AfterBattle, -1, (int32 Unit, int32 MeanLevel), Unit, MeanLevel)                            \
    X(UnitGrowth_Ready, -1, (), )                                                                            \
    X(UnitGrowthParam_AfterBattle_ReserveMember_All, -1, (int32 Unit), Unit)                                 \
    X(Weapon_CheckIsShield, 0, (int32 Key), Key)                                                             \
    X(EquipmentCommon_GetDeadVorlId, -1, (int32 EquipmentRow), EquipmentRow)                                 \
    VDK_PARTY_EQUIPMENT_STANDINS(X)                                                                          \
    VDK_PARTY_UNION_STANDINS(X)                                                                              \
    VDK_PARTY_UNIT_STANDINS(X)

// Equipment and party-union services of the unit parameters. SearchUnit is
// the slot 0-4 of a t_unit_param row in a t_union_param row (-1 absent); the
// Weapon_Get* values are those of an equipment_data row at a level -9..9; the
// ListTopMarkCtrl calls answer 1 when the mark changed.
#define VDK_PARTY_EQUIPMENT_STANDINS(X)                                                                      \
    X(Weapon_GetEqCategory_from_Globalkey, -1, (int32 Key), Key)                                             \
    X(Weapon_GetPhyAtk, 0, (int32 Equipment, int32 Level), Equipment, Level)                                 \
    X(Weapon_GetMgcAtk, 0, (int32 Equipment, int32 Level), Equipment, Level)                                 \
    X(Weapon_GetPhyDef, 0, (int32 Equipment, int32 Level), Equipment, Level)                                 \
    X(Weapon_GetMgcDef, 0, (int32 Equipment, int32 Level), Equipment, Level)                                 \
    X(Weapon_GetPhyEva, 0, (int32 Equipment, int32 Level), Equipment, Level)                                 \
    X(Weapon_GetMgcEva, 0, (int32 Equipment, int32 Level), Equipment, Level)                                 \
    X(Weapon_GetWeaponCategory_Raw2nd, -1, (int32 RawCategory), RawCategory)                                 \
    X(Weapon_GetShieldType, 0, (int32 Key, int32 Character), Key, Character)                                 \
    X(Weapon_GetShieldType_Raw, 0, (int32 Equipment, int32 Breed), Equipment, Breed)                         \
    X(PlayerUnit_CalcEquipmentWeight, 0, (int32 Character), Character)                                       \
    X(Weapon_UpdateParam, -1, (int32 Weapon), Weapon)                                                        \
    X(EqStyle_EnableCheck, -1, (int32 Unit), Unit)                                                           \
    X(EqStyle_EnableCheck2, 0, (int32 Unit, int32 Style), Unit, Style)                                       \
    X(PlayerUnit_UpdateEqWeight, -1, (int32 Unit), Unit)                                                     \
    X(ItemCtrlMSI_ListTopMarkCtrl_Weapon, 0, (int32 Row, int32 Mark), Row, Mark)                             \
    X(ItemCtrlMSI_ListTopMarkCtrl_Accessory, 0, (int32 Row, int32 Mark), Row, Mark)                          \
    X(ItemCtrlMSI_ListTopMarkCtrl_Item, 0, (int32 Row, int32 Mark), Row, Mark)                               \
    X(UnitEquipmentWeapon_SetupBattle, -1, (int32 Weapon), Weapon)                                           \
    X(PlayerUnit_GetEquipmentModel, -1, (int32 Character, int32 A, int32 B), Character, A, B)                \
    X(Equipment_Setup, -1, (int32 Character, int32 Breed, int32 Style, int32 UnitId), Character, Breed,      \
      Style, UnitId)                                                                                         \
    X(MonsterEquipment_Setup, -1, (int32 Monster, int32 Style, int32 UnitId), Monster, Style, UnitId)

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
    X(Weapon_GetBtlImpress, -1, (int32 Key), Key)                                                            \
    X(PlayerUnitPresetParam_Raw, -1, (int32 Character), Character)                                           \
    X(PlayerUnit_Init_Equipment, -1, (int32 Character, int32 Pc), Character, Pc)                             \
    X(PlayerUnit_Init_Item, -1, (int32 Character, int32 Pc), Character, Pc)                                  \
    X(UnitGrowthParam_RefreshUnitParam, -1, (int32 Character), Character)

VDK_PARTY_STANDINS(VDK_BATTLE_STANDIN_DECLARE)
