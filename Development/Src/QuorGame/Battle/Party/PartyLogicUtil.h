// Small logic helpers shared by the party modules: fields of equipment_data by
// key, the customise-create lookup, the improved weapon an aim chooses, the
// encounter-symbol bonus and lottery of unit growth, and the tests of whether
// a battle unit gained skill experience.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Fields of an equipment key's equipment_data row (-1 for a key of another
// sheet); the _Raw forms take the row.
int32 L_EquipmentData_GetReleaseMep(int32 Key);
int32 L_EquipmentData_GetIgnoreForceReplace(int32 Key);
int32 L_EquipmentData_GetDirectionButsu(int32 Key);
int32 L_EquipmentData_GetDirectionMgc(int32 Key);
int32 L_EquipmentData_GetReleaseMep_Raw(int32 Row);
int32 L_EquipmentData_GetIgnoreForceReplace_Raw(int32 Row);
int32 L_EquipmentData_GetDirectionButsu_Raw(int32 Row);
int32 L_EquipmentData_GetDirectionMgc_Raw(int32 Row);

// Customise data: the sort id of an outlet_customise_create row (-1 for a
// negative row), whether a t_customise_list entry is a creation, and the
// creation row that made a list entry (-1, reported, when none).
int32 L_Customize_Create_GetSortId(int32 Row);
int32 L_Customize_Is_Create(int32 ListRow);
int32 L_Customize_Create_SearchIndex_FromEqGlobal(int32 Key, int32 ListRow);

// The aim weapon of a cast of the character's aim (an equipment_data row, or
// as an equipment key), -1 when the cast names no slot.
int32 L_AimEquipment_GetAimWeaponFromCastNum(int32 Character, int32 Cast);
int32 L_AimEquipment_GetAimWeaponGlobalKeyFromCastNum(int32 Character, int32 Cast);
// The improvement of the weapon worn in a slot that suits the character's
// aim type best (an equipment key), -1 when none is above the worn rank.
int32 L_AimEquipment_SetAim_GetExAim(int32 Character, int32 Slot);
int32 L_AimEquipment_SetAim_SearchExAim(int32 Character, int32 Slot);

// Unit growth: the encounter's symbol count, Value x (11n - 1) / 10 for n
// symbols (at least 1), and 1 when one of Tries draws of 0..Range-1 is 0.
int32 L_BattleMain_GetEncountSymbolCount();
int32 L_UnitGrowthParam_CalcEncountSymbolCountBonus(int32 Value);
int32 L_UnitGrowthParam_RottoCore(int32 Tries, int32 Range);

// 1 when the battle unit's character gained experience this battle in an
// equipment, magic or item category.
int32 L_SkillGrowth_IsGetExp_EqCategory(int32 Unit);
int32 L_SkillGrowth_IsGetExp_MgcCategory(int32 Unit);
int32 L_SkillGrowth_IsGetExp_ItemCategory(int32 Unit);
