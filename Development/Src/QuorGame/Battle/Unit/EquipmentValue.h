// A party character's weapon instances (t_unit_equipment_weapon): their
// values at the base and now stages, the party operations the menus call on
// equipment style, weight and the list marks of items and skills, and the
// character's aimed weapons.
//
// Value ids: 100 physical attack, 101 magic attack, 102 physical guard, 103
// magic guard, 104 physical guard ratio, 105 magic guard ratio; attribute
// attacks 200 zan, 201 da, 202 syo, 203 kan. A weapon row outside the sheet is
// reported and reads 0.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

using FUnitEquipmentWeaponRow = FQuorPlanDatat_unit_equipment_weaponSt;

// Single values of a weapon row: X(name without UnitEq_Get, field).
#define VDK_UNIT_EQ_VALUES(X)                                                                                \
    X(PhyAtk_Base, phy_atk_base)                                                                             \
    X(MgcAtk_Base, mgc_atk_base)                                                                             \
    X(PhyGuard_Base, phy_guard_base)                                                                         \
    X(MgcGuard_Base, mgc_guard_base)                                                                         \
    X(PhyGuardRatio_Base, phy_guard_ratio_base)                                                              \
    X(MgcGuardRatio_Base, mgc_guard_ratio_base)                                                              \
    X(PhyAtk_Now, phy_atk_now)                                                                               \
    X(MgcAtk_Now, mgc_atk_now)                                                                               \
    X(PhyGuard_Now, phy_guard_now)                                                                           \
    X(MgcGuard_Now, mgc_guard_now)                                                                           \
    X(PhyGuardRatio_Now, phy_guard_ratio_now)                                                                \
    X(MgcGuardRatio_Now, mgc_guard_ratio_now)                                                                \
    X(CoExec_Now, co_exec_now)                                                                               \
    X(CoSuccess_Now, co_success_now)                                                                         \
    X(CdExec_Now, cd_exec_now)                                                                               \
    X(CdSuccess_Now, cd_success_now)                                                                         \
    X(AttrAtkZan_Now, attr_atk_zan_now)                                                                      \
    X(AttrAtkDa_Now, attr_atk_da_now)                                                                        \
    X(AttrAtkSyo_Now, attr_atk_syo_now)                                                                      \
    X(AttrAtkKan_Now, attr_atk_kan_now)

#define VDK_UNIT_EQ_DECLARE(Name, Field) int32 UnitEq_Get##Name(int32 Weapon);
VDK_UNIT_EQ_VALUES(VDK_UNIT_EQ_DECLARE)
#undef VDK_UNIT_EQ_DECLARE

// Values by id: 100-105 at the base or now stage, 200-203 attribute attacks;
// 0 for another id.
int32 UnitEq_GetParam_Base(int32 Weapon, int32 Id);
int32 UnitEq_GetParam_Now(int32 Weapon, int32 Id);
int32 UnitEq_GetAttrAtk_Now(int32 Weapon, int32 Id);

// After an equipment change of a t_unit_param row: both weapons' values,
// equipment impressions, style check, weight and parameters, in that order.
int32 PlayerUnit_UpdateParam_WhenEquipChange(int32 Unit);
// weight_now := Weight within 0-255. -1.
int32 PlayerUnit_SetWeight_Now(int32 Unit, int32 Weight);
// Stores the style and re-validates it against the equipment. -1.
int32 Script2Menu_PlayerUnit_SetEqStyle(int32 Unit, int32 Style);
// 1 when the style is possible with the unit's equipment.
int32 Script2Menu_EqStyle_EnableCheck(int32 Unit, int32 Style);
// List mark of a party weapon (sheet 232), accessory (231) or item (233):
// 1 when the mark changed; another key is reported and answers 0.
int32 Script2Menu_PartyItem_Mark_Ctrl(int32 Key, int32 Mark);
// Sets (1) or clears (0) the not_use mark of entry Index (0-199) of a
// t_unit_skill_usable row: 1 when it changed, else 0. An empty entry, an index
// outside the row and another mark are reported and answer 0.
int32 Script2Menu_PartySkill_Mark_Ctrl(int32 Row, int32 Index, int32 Mark);

// Aimed weapons of a t_unit_param row, slot 0 main and 1 sub: the global key
// (-1 for another slot), its equipment_data row (-1 unless it names one), and
// the setter (-1).
int32 L_UnitParam_GetAimWeaponID(int32 Unit, int32 Slot);
int32 L_UnitParam_GetAimWeaponID_L(int32 Unit, int32 Slot);
int32 L_UnitParam_SetAimWeaponID(int32 Unit, int32 Slot, int32 Key);
