// Small shared helpers of the battle calculation: clamps, equipment of a unit,
// action kinds, the status sets of the temp work, team and union look-ups and
// costs.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 _CalcFunc_CheckMin(int32 A, int32 B);
int32 _CalcFunc_CheckMax(int32 A, int32 B);
// Raised to at least Low, then lowered to at most High.
int32 _CalcFunc_CheckLimit(int32 A, int32 Low, int32 High);
int32 _CalcFunc_GetAbs(int32 A);
int32 _INT(int32 A);

// Equipment slots: 0 main weapon, 1 sub, 2 accessory 1, 3 accessory 2.
int32 _CalcFunc_GetPcEquipmentId(int32 Character, int32 Slot);
int32 _CalcFunc_GetMonsEquipmentId(int32 Monster, int32 Slot);
int32 _CalcFunc_GetUnitEquipmentId(int32 Unit, int32 Slot);
int32 _CalcFunc_GetEquipmentType(int32 Equipment);
int32 _CalcFunc_IsEquipmentWeapon(int32 Equipment);
int32 _CalcFunc_IsEquipmentShield(int32 Equipment);
int32 _CalcFunc_IsUnitEquipmentWeapon(int32 Unit, int32 Slot);
int32 _CalcFunc_IsUnitEquipmentShield(int32 Unit, int32 Slot);

// Bits of an action's action_attr: physical and magical actions.
inline constexpr uint32 CALC_ACTION_PHYSICAL = 1u << 8;
inline constexpr uint32 CALC_ACTION_MAGICAL = 1u << 9;

int32 _CalcFunc_IsAttackAction(int32 Action);
int32 _CalcFunc_IsRecoverAction(int32 Action);
int32 _CalcFunc_IsPhygicsAction(int32 Action);
int32 _CalcFunc_IsMagicalAction(int32 Action);
int32 _CalcFunc_IsArtsSkill(int32 Action);
int32 _CalcFunc_IsMagicSkill(int32 Action);
int32 _CalcFunc_IsItemSkill(int32 Action);
int32 _CalcFunc_IsUniqueSkill(int32 Action);
int32 _CalcFunc_IsReviveAction(int32 Action);
int32 _CalcFunc_IsNoVoiceAction(int32 Action);

// Side 0 the target, any other the caster.
int32 _CalcFunc_SetUnitStatus(int32 Status);
int32 _CalcFunc_ResetUnitStatus(int32 Side, int32 Status);
int32 _CalcFunc_SetUnionStatus(int32 Status);
int32 _CalcFunc_ResetUnionStatus(int32 Status);
int32 _CalcFunc_IsSetUnitStatus(int32 Status);
int32 _CalcFunc_IsResetUnitStatus(int32 Side, int32 Status);
int32 _CalcFunc_IsSetUnionStatus(int32 Status);
int32 _CalcFunc_IsResetUnionStatus(int32 Status);

// Team 1 is the player's side (unions 0-7), any other the enemy's (8-15).
int32 _CalcFunc_GetUnionByUnit(int32 Unit);
int32 _CalcFunc_IsAllyTeamByUnion(int32 Union);
int32 _CalcFunc_IsAllyTeamByUnit(int32 Unit);
int32 _CalcFunc_GetUnionOfTeam(int32 Team, int32 Index);
int32 _CalcFunc_GetUnitOfUnion(int32 Union, int32 Slot);
int32 _CalcFunc_GetUnitOfTeam(int32 Team, int32 Index, int32 Slot);
int32 _CalcFunc_IsUnitAlive(int32 Unit);
int32 _CalcFunc_IsUnionAlive(int32 Union);

int32 CalcFunc_CalcActingCost(int32 Caster, int32 Target, int32 Action);
int32 _CalcFunc_GetConsumeAp(int32 Unit, int32 Target, int32 Action, int32 Check);
int32 CalcFunc_GetConsumeAp(int32 Unit, int32 Target, int32 Action);
int32 CalcFunc_GetConsumeAp_NoNewArtsCheck(int32 Unit, int32 Target, int32 Action);
int32 _CalcFunc_GetConsumeComponentId(int32 Unit, int32 Target, int32 Action, int32 Check, int32 Which);
int32 _CalcFunc_GetConsumeComponentNum(int32 Unit, int32 Target, int32 Action, int32 Check, int32 Which);
int32 _CalcFunc_GetConsumeComponent1Id(int32 Unit, int32 Target, int32 Action, int32 Check);
int32 _CalcFunc_GetConsumeComponent2Id(int32 Unit, int32 Target, int32 Action, int32 Check);
int32 _CalcFunc_GetConsumeComponent1Num(int32 Unit, int32 Target, int32 Action, int32 Check);
int32 _CalcFunc_GetConsumeComponent2Num(int32 Unit, int32 Target, int32 Action, int32 Check);
int32 CalcFunc_GetConsumeComponent1Id(int32 Unit, int32 Target, int32 Action);
int32 CalcFunc_GetConsumeComponent2Id(int32 Unit, int32 Target, int32 Action);
int32 CalcFunc_GetConsumeComponent1Num(int32 Unit, int32 Target, int32 Action);
int32 CalcFunc_GetConsumeComponent2Num(int32 Unit, int32 Target, int32 Action);
int32 CalcFunc_GetConsumeComponent1Id_NoNewArtsCheck(int32 Unit, int32 Target, int32 Action);
int32 CalcFunc_GetConsumeComponent2Id_NoNewArtsCheck(int32 Unit, int32 Target, int32 Action);
int32 CalcFunc_GetConsumeComponent1Num_NoNewArtsCheck(int32 Unit, int32 Target, int32 Action);
int32 CalcFunc_GetConsumeComponent2Num_NoNewArtsCheck(int32 Unit, int32 Target, int32 Action);

// The union type class of the unit's union: 1 or 2 for those union types, else 0.
int32 BattleCalc_Get_PROG_UNIT_TYPE(int32 Unit);
