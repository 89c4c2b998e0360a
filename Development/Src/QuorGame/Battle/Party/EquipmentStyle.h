// Equipment styles: the style of a piece for a breed, the styles a character
// may choose with its two worn pieces and its class, and the read-outs of the
// style sheet (equipment_eqstyle).
//
// Styles 0 oh_oh, 1 oh_th, 2 oh_ww, 3 th_th, 4 s_fw, 5 s_oh, 6 s_th; -1 none.
// Styles 1, 3, 5 and 6 are two-handed. A unit is a t_unit_param row.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 EQUIPMENT_STYLE_COUNT = 7;

// The style of an equipment_data row for a breed; the key form reports
// "Invalid equip_globalkey!" and gives -1 for a key of another sheet.
int32 Weapon_GetEqStyle(int32 Row, int32 Breed);
int32 Weapon_GetEqStyle_from_Globalkey(int32 Key, int32 Breed);
// The eq_set value for breed 0-3 ("Invalid Slabel_sUNIT_BREED", -1 otherwise).
int32 Weapon_GetEqSet(int32 Row, int32 Breed);
// Shield type 1-3 of sets 10, 20, 30, else 0; the key form for a unit's breed.
int32 Weapon_GetShieldType_Raw(int32 Row, int32 Breed);
int32 Weapon_GetShieldType(int32 Key, int32 Unit);
// 1 when the piece's style for the unit's breed is two-handed.
int32 Weapon_CheckTwoHanded_Raw(int32 Unit, int32 Row);
int32 Weapon_CheckTwoHanded(int32 Unit, int32 Key);

// Bit Style (0-6) of the unit's enabled styles := bit 0 of On. -1.
int32 EqStyle_SetEnable(int32 Unit, int32 Style, int32 On);
// Recomputes the enabled styles from the equipment and the class. -1.
int32 EqStyle_EnableCheck(int32 Unit);
int32 Script_EqStyle_EnableCheck(int32 Unit);
// 1 when Style may be chosen with the present equipment.
int32 EqStyle_EnableCheck2(int32 Unit, int32 Style);
// Whether the class lets one-handed (Oh) or two-handed (Th) styles change.
int32 EqStyle_EnableCheck_HaveEnableOh(int32 Unit);
int32 EqStyle_EnableCheck_HaveEnableTh(int32 Unit);
int32 EqStyle_EnableCheck_HaveEnableOh_Raw(int32 Class);
int32 EqStyle_EnabelCheck_HaveEnableTh_Raw(int32 Class);
int32 EqStyle_EnableCheck_GetChangeOh(int32 ImpressRow);
int32 EqStyle_EnableCheck_GetChangeTh(int32 ImpressRow);

// Fields of an equipment_eqstyle row (0 for a bad row).
int32 EquipmentEQStyle_Get_motion_type(int32 Style);
int32 EquipmentEQStyle_Get_skill_growth_offset(int32 Style);
int32 EquipmentEQStyle_Get_tatakau_1(int32 Style);
int32 EquipmentEQStyle_Get_tatakau_2(int32 Style);
int32 EquipmentEQStyle_Get_tatakau_3(int32 Style);
