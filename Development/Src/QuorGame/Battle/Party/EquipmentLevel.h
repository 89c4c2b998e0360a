// Equipment levels (offsets -9..9 on an equipment_level row) and the
// parameters of a piece at a level; the refresh of the stored values of worn
// (t_unit_equipment_weapon) and carried (t_party_equipment_weapon) weapons;
// and the read-out of any equipment-like row by parameter kind.
//
// Parameters 0-5: physical attack, magic attack, physical defence, magic
// defence, physical evasion, magic evasion. Read-out kinds: 0-5 the
// parameters, 100 experience, 101 level, 102 size, 103/250 sell price,
// 104/251 break cost, 200-205 accessory parameters, 10000 default sort id.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 EQUIPMENT_LEVEL_MIN = -9;
inline constexpr int32 EQUIPMENT_LEVEL_MAX = 9;
inline constexpr int32 EQUIPMENT_PARAM_COUNT = 6;

// 1 for a level outside -9..9.
int32 Weapon_IsInvalid_ItemLevel(int32 Level);

// The level reached with Exp on a level row: one below the first level of
// -8..9 whose threshold exceeds Exp, 9 when none does (0 for a bad level row).
int32 Weapon_GetLevel_EqGrowthType(int32 LevelRow, int32 Exp);
// The same on a piece's level row ("Invalid equip index (%d)", -1 for a bad
// row); the key form gives -1 for key -1 and 0 for a key of another sheet.
int32 Weapon_GetLevel_Slabel(int32 Row, int32 Exp);
int32 Weapon_GetLevel(int32 Key, int32 Exp);
// Experience threshold and parameter correction (percent) of a level of a
// piece: "Invalid SLabel!(%d)" or "Invalid level!(%d)" give 0.
int32 Weapon_CalcExp(int32 Row, int32 Level);
int32 Weapon_CalcExp_from_Globalkey(int32 Key, int32 Level);
int32 Weapon_GetLevelHosei(int32 Row, int32 Level);
// Price correction in percent: 100 (no correction) for a level outside
// -9..9 or a bad level row; the key form also for a key that is not
// equipment, a bad row or a piece without a level row.
int32 Weapon_GetPriceHosei_Raw(int32 LevelRow, int32 Level);
int32 Weapon_GetPriceHosei(int32 Key, int32 Level);

// Parameter families, X(name, equipment_data byte, cap of the value at a
// level, cap as worn): Weapon_Calc<name>_Base(row, level) the value at a
// level; Weapon_Get<name>(row, level) as a wearer sees it (weapons and
// shields: 0 for a level outside -9..9); Weapon_Get<name>_Raw(row) the byte.
#define VDK_EQUIPMENT_PARAMS(X)                                                                              \
    X(PhyAtk, km_phy_atk, 25599, 255)                                                                        \
    X(MgcAtk, km_mgc_atk, 25599, 255)                                                                        \
    X(PhyDef, km_phy_def, 25599, 255)                                                                        \
    X(MgcDef, km_mgc_def, 25599, 255)                                                                        \
    X(PhyEva, km_phy_eva, 10099, 100)                                                                        \
    X(MgcEva, km_mgc_eva, 10099, 100)

#define VDK_EQUIPMENT_PARAM_DECLARE(Name, Field, BaseCap, WornCap)                                           \
    int32 Weapon_Calc##Name##_Base(int32 Row, int32 Level);                                                  \
    int32 Weapon_Get##Name(int32 Row, int32 Level);                                                          \
    int32 Weapon_Get##Name##_Raw(int32 Row);
VDK_EQUIPMENT_PARAMS(VDK_EQUIPMENT_PARAM_DECLARE)
#undef VDK_EQUIPMENT_PARAM_DECLARE

// Value x (Hosei + 100) / 100; Value; Value held to Min..Max.
int32 Weapon_CalcParamBase(int32 Value, int32 Hosei);
int32 Weapon_CalcParamNow(int32 Value);
int32 Weapon_RoundMinMax(int32 Min, int32 Value, int32 Max);

// Refresh the _now bytes from the stored _base values of a worn-weapon
// record, of both records of a t_unit_param row, of a filled store row. -1.
int32 Weapon_UpdateParam(int32 Weapon);
int32 Weapon_UpdateUnitEqParam(int32 Unit);
int32 Weapon_PartyEq_MakeNowParam(int32 StoreRow);

// Skill-growth correction of growth kind 0-8 ("Invalid growth_param! (%d)"
// warns for another kind); 0 for a bad row or key.
int32 Weapon_GetSkillGrowthHosei_Raw(int32 Row, int32 Kind);
int32 Weapon_GetSkillGrowthHosei(int32 Key, int32 Kind);

// Read-out by kind; -1 for a kind the row does not answer.
int32 Weapon_GetParamBase_from_EqData(int32 Row, int32 Level, int32 Kind);
int32 Weapon_GetParamBase_from_PartyWeapon(int32 StoreRow, int32 Kind);
int32 Weapon_GetParamBase_from_UnitWeapon(int32 Weapon, int32 Kind);
int32 Accessory_GetParam_from_EqData(int32 Row, int32 Kind);
int32 Accessory_GetParam_from_PartyAcce(int32 StoreRow, int32 Kind);
int32 Weapon_GetParamBase_from_Globalkey(int32 Key, int32 Level, int32 Kind);
int32 Accessory_GetParam_from_Globalkey(int32 Key, int32 Kind);
