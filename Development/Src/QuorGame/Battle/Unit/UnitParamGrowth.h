// Parameter growth of party characters and the values derived from it: the
// growth table (unit_growth_para) walked level by level, the impression gains
// of the now and formation values, the formation position scaling and the
// weapon values of the character.
//
// Values are in hundredths where the growth walk is concerned (a base of 12345
// is 123.45). Levels 1-100, 101-200 and 201-255 each read their own growth
// type of the character's unit_battle_pc row; record L - 1, L - 101 or L - 201
// of that growth type holds the experience that reaches level L and the
// per-mille growth of that step. Arithmetic wraps as 32-bit; divisions
// truncate toward zero.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <array>
#include <span>

inline constexpr int32 UNIT_GROWTH_BAND_COUNT = 3;
inline constexpr int32 UNIT_PARAM_LEVEL_MAX = 255;

// need_exp and per-mille growth of a level's record of a growth type; a
// growth type or level without a record is reported and reads 0.
int32 UnitParam_GetNeedExp_Raw(int32 GrowthType, int32 Level);
int32 UnitParam_GetParamHosei(int32 GrowthType, int32 Level);
// need_exp with the growth type of the level's band of the character.
int32 UnitParam_GetNeedExp(int32 Unit, int32 Type, int32 Level);
// The level 1-99 that the experience reaches in the first band.
int32 UnitParam_GetParamLv_ByExp(int32 Unit, int32 Type, int32 Exp);
// Store exp within 0 and the level-99 need. The battle unit's second exp uses
// the character of its id_pc and is stored unchanged without one. -1.
int32 UnitParam_SetParam_Exp(int32 Unit, int32 Type, int32 Exp);
int32 UnitParam_SetParam_Exp2nd(int32 BattleUnit, int32 Type, int32 Exp);

// The base value (hundredths) of the type at a level: the start value grown
// one step per level; 1 for a level below 1. CalcParam adds the party-talk
// bonus of types 0-4 when nakama_talk_bonus is 1.
int32 UnitParam_CalcParam(int32 Unit, int32 Type, int32 Level);
int32 UnitParam_CalcParam_IgnoreNakamaTalk(int32 Unit, int32 Type, int32 Level);
// Value + Value x PerMille / 1000.
int32 UnitParam_CalcParam_Raw(int32 Value, int32 PerMille);
// Start AP charge + AP base / 1000.
int32 UnitParam_CalcApChargeBase(int32 Unit);
int32 UnitParam_CalcApChargeBase_Raw(int32 Start, int32 ApBase);
// The whole-unit gain of one impression of Percent on Base (hundredths), and
// Gain + Base / 100.
int32 UnitParam_CalcParamDif(int32 Base, int32 Percent);
int32 UnitParam_CalcParamAddDif(int32 Base, int32 Gain);
// Impression gain of an impression kind over the character's impression
// slots 0-7 (now) or 0-8 (formation).
int32 UnitParam_CalcParam_GetParamPlus_Now(int32 Unit, int32 Base, int32 Kind);
int32 UnitParam_CalcParam_GetParamPlus_Jin(int32 Unit, int32 Base, int32 Kind);
// Value x the formation's position percent / 100; the unit form scales kinds
// 2-4 and 100-103 by the character's slot in its union's formation and
// returns the value unchanged without a union or a valid formation.
int32 UnitParam_CalcParam_JinPositionHosei_Raw(int32 Value, int32 Formation, int32 Slot, int32 Kind);
int32 UnitParam_CalcParam_JinPositionHosei(int32 Unit, int32 Kind, int32 Value);

// Now and formation values (whole units, unclamped).
int32 UnitParam_CalcParam_Now(int32 Unit, int32 Type);
int32 UnitParam_CalcApCharge_Now(int32 Unit);
int32 UnitParam_CalcParam_AttrDef_Now(int32 Unit, int32 Type);
int32 UnitParam_CalcParam_AtkTypeDef_Now(int32 Unit, int32 Type);
int32 UnitParam_CalcParam_Jin(int32 Unit, int32 Type);
int32 UnitParam_CalcApCharge_Jin(int32 Unit);
int32 UnitParam_CalcParam_AttrDef_Jin(int32 Unit, int32 Type);
int32 UnitParam_CalcParam_AtkTypeDef_Jin(int32 Unit, int32 Type);

// Weapon value 100-105 of the character: the main weapon's now value, or its
// mean with the sub weapon's when the sub weapon is of equipment category 0.
int32 UnitParam_CalcEqParam_Base(int32 Unit, int32 Id);
// Preview of formation value 100-103: attacks position-scaled from the
// weapons, defences as stored; 0 for another id.
int32 UnitParam_GetEqParam_Jin_Nise(int32 Unit, int32 Id);

// Shared with the monster parameters: Start grown level by level through the
// growth types of the three bands (1 below level 1; a level above 255 is
// reported and its further steps add nothing), and the impression gain of
// Kind over Slots (each impression above 0 % adds its CalcParamDif; a total
// below 1 counts 1 once any impression counted).
int32 UnitParamGrowth_Grow(int32 Start, const std::array<int32, UNIT_GROWTH_BAND_COUNT>& BandTypes,
                           int32 Level);
int32 UnitParamGrowth_ImpressGain(std::span<const int16> Slots, int32 Base, int32 Kind);
// The gain of Slots + Base / 100.
int32 UnitParamGrowth_WithImpressions(std::span<const int16> Slots, int32 Base, int32 Kind);
