// The party record's parameter fields (t_unit_param) by parameter type, with
// the caps of their setters, and the start values of a character's
// unit_battle_pc row.
//
// Parameter types: 0 HP, 1 AP, 2 STR, 3 MGC, 4 SPD, 5 UNQ (idn). Attribute
// types 0-3 (zan, da, syo, kan); attack types 0-4 (fire, thunder, ice, acid,
// poison); formation equipment values 100-103 (physical and magic attack,
// physical and magic defence).
//
// Every function takes the t_unit_param row first unless it says otherwise.
// An invalid type is reported and answers the value its entry gives; a row
// outside its sheet is reported and answers the same value, a setter stores
// nothing. Setters raise a negative value to 0 and return -1.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"

inline constexpr int32 UNIT_PARAM_TYPE_COUNT = 6;
inline constexpr int32 UNIT_ATTR_TYPE_COUNT = 4;
inline constexpr int32 UNIT_ATK_TYPE_COUNT = 5;
inline constexpr int32 UNIT_START_EQUIP_SLOT_COUNT = 4;

// Parameter stages. Exp answers 0 for an invalid type; Exp2nd reads the
// second exp of a t_unit_battle unit (hp_exp2 ... idn_exp2).
int32 UnitParam_GetParam_Exp(int32 Unit, int32 Type);
int32 UnitParam_GetParam_Exp2nd(int32 BattleUnit, int32 Type);
// The level (1 for an invalid type); the setter stores the low 8 bits.
int32 UnitParam_GetParam_Lv(int32 Unit, int32 Type);
int32 UnitParam_SetParam_Lv(int32 Unit, int32 Type, int32 Level);
// Base in hundredths (1 for an invalid type), now (1) and formation value (0).
int32 UnitParam_GetParam_Base(int32 Unit, int32 Type);
int32 UnitParam_GetParam_Now(int32 Unit, int32 Type);
int32 UnitParam_GetParam_Jin(int32 Unit, int32 Type);
// Caps: base 999999 (HP), 99999 (AP), 25599; now and formation 9999, 999, 255.
int32 UnitParam_SetParam_Base(int32 Unit, int32 Type, int32 Value);
int32 UnitParam_SetParam_Now(int32 Unit, int32 Type, int32 Value);
int32 UnitParam_SetParam_Jin(int32 Unit, int32 Type, int32 Value);
// The cap of a stage for the type, 0 for another type.
int32 UnitParam_SetParam_Base_GetMax(int32 Type);
int32 UnitParam_SetParam_Now_GetMax(int32 Type);
// 1 when the base is at its cap.
int32 UnitParam_IsMaxParamBase(int32 Unit, int32 Type);

// Attribute and attack-type defences: base (cap 25599), now and formation
// (cap 255); 0 for an invalid type.
int32 UnitParam_GetAttrDef_Base(int32 Unit, int32 Type);
int32 UnitParam_GetAttrDef_Now(int32 Unit, int32 Type);
int32 UnitParam_GetAttrDef_Jin(int32 Unit, int32 Type);
int32 UnitParam_SetAttrDef_Base(int32 Unit, int32 Type, int32 Value);
int32 UnitParam_SetAttrDef_Now(int32 Unit, int32 Type, int32 Value);
int32 UnitParam_SetAttrDef_Jin(int32 Unit, int32 Type, int32 Value);
int32 UnitParam_GetAtkTypeDef_Base(int32 Unit, int32 Type);
int32 UnitParam_GetAtkTypeDef_Now(int32 Unit, int32 Type);
int32 UnitParam_GetAtkTypeDef_Jin(int32 Unit, int32 Type);
int32 UnitParam_SetAtkTypeDef_Base(int32 Unit, int32 Type, int32 Value);
int32 UnitParam_SetAtkTypeDef_Now(int32 Unit, int32 Type, int32 Value);
int32 UnitParam_SetAtkTypeDef_Jin(int32 Unit, int32 Type, int32 Value);

// AP charge. The base field holds 16 bits: its setter keeps the value within
// 0-32767 so that it reads back; now and formation are 0-999.
int32 UnitParam_GetApCharge_Base(int32 Unit);
int32 UnitParam_GetApCharge_Now(int32 Unit);
int32 UnitParam_GetApCharge_Jin(int32 Unit);
int32 UnitParam_SetApCharge_Base(int32 Unit, int32 Value);
int32 UnitParam_SetApCharge_Now(int32 Unit, int32 Value);
int32 UnitParam_SetApCharge_Jin(int32 Unit, int32 Value);

// Formation equipment values 100-103, 0-255; the getter answers 0 for another id.
int32 UnitParam_GetEqParam_Jin(int32 Unit, int32 Id);
int32 UnitParam_SetEqParam_Jin(int32 Unit, int32 Id, int32 Value);
int32 UnitParam_SetEqParam_Jin_GetMax(int32 Id);

// class_id, tension_base (read back as stored) and tension_now.
int32 UnitParam_SetClass(int32 Unit, int32 Class);
int32 UnitParam_SetTensionBase(int32 Unit, int32 Value);
int32 UnitParam_GetTensionBase(int32 Unit);
int32 UnitParam_GetTensionNow(int32 Unit);

// Value raised to Min, then lowered to Max.
int32 UnitParam_RoundMinMax(int32 Min, int32 Value, int32 Max);

// Start values. A _Raw form takes a unit_battle_pc row, the plain form a
// t_unit_param row whose btl_pc_id names it.
int32 UnitParam_GetStartParamLv_Raw(int32 Pc);
int32 UnitParam_GetStartParamLv(int32 Unit);
// The start value of the type times 100; 0 for an invalid type.
int32 UnitParam_GetParamStart_Raw(int32 Pc, int32 Type);
int32 UnitParam_GetParamStart(int32 Unit, int32 Type);
int32 UnitParam_GetApChargeStart_Raw(int32 Pc);
int32 UnitParam_GetApChargeStart(int32 Unit);
// Growth type of the level's band: up to 100 (0 and below included), 101-200,
// 201-255; -1 from 256 on and for an invalid type.
int32 UnitParam_GetGrowthType_Raw(int32 Pc, int32 Type, int32 Level);
int32 UnitParam_GetGrowthType(int32 Unit, int32 Type, int32 Level);
int32 UnitParam_GetAttrDefStart_Raw(int32 Pc, int32 Type);
int32 UnitParam_GetAttrDefStart(int32 Unit, int32 Type);
int32 UnitParam_GetAtkTypeDefStart_Raw(int32 Pc, int32 Type);
int32 UnitParam_GetAtkTypeDefStart(int32 Unit, int32 Type);
int32 UnitParam_GetClassStart_Raw(int32 Pc);
int32 UnitParam_GetClassStart(int32 Unit);
int32 UnitParam_GetGuestUnitFlag_Raw(int32 Pc);
int32 UnitParam_GetGuestUnitFlag(int32 Unit);
int32 UnitParam_GetTensionStart_Raw(int32 Pc);
int32 UnitParam_GetTensionStart(int32 Unit);
int32 UnitParam_GetTensionStyle_Raw(int32 Pc);
int32 UnitParam_GetTensionStyle(int32 Unit);

// Start equipment of a unit_battle_pc row: the equipment_data row of slot
// 0-3 (-1 for another slot), the level of slot 0 or 1 (0 for another), and
// the row's global key (-1 when the row is not an equipment_data row).
int32 UnitParam_GetStartEquipLabel(int32 Pc, int32 Slot);
int32 UnitParam_GetStartEquipLevel(int32 Pc, int32 Slot);
int32 UnitParam_GetStartEquipGlobalkey(int32 Pc, int32 Slot);
// Breed of the character of a unit_battle_pc row (-1 without a character row).
int32 UnitParam_GetBreed(int32 Pc);

// Impression kinds of the types: parameters 0, 1, 3-6 (2 is AP charge),
// attribute defences 100 + t, attack-type defences 200 + t; -1 otherwise.
int32 UnitParam_Convert_UnitParamType_to_BtlImpressType(int32 Type);
int32 UnitParam_Convert_AttrDefType_to_BtlimpressType(int32 Type);
int32 UnitParam_Convert_AtkTypeDef_to_BtlimpressType(int32 Type);

// Global key of an equipment_data row, -1 when Row is not one of its rows.
int32 UnitParam_EquipmentGlobalKey(int32 Row);

// The t_unit_param row, or nullptr and a report.
FUnitParamRow* UnitParam_FindRow(int32 Unit);
// Stores Exp unclamped in the exp field of the type (an invalid type is
// reported), in the party record or in a battle unit's second exp. -1.
int32 UnitParam_StoreParamExp(int32 Unit, int32 Type, int32 Exp);
int32 UnitParam_StoreParamExp2nd(int32 BattleUnit, int32 Type, int32 Exp);
