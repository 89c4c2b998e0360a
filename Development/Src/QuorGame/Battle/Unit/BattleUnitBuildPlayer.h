// Building the battle parameters of a party character's unit from its party
// record (t_unit_param) and its two weapons (t_unit_equipment_weapon): the
// base, formation and battle layers, the skill levels, the acting cost, the
// battle level and the attack correction of the equipment style.
//
// The copy of the formation layer and of the equipment values into the
// battle layer, and the steps at the end of this file, serve the monster and
// summon builders too. Every operation returns -1 unless it says otherwise; a
// unit outside the record or a party row outside t_unit_param is reported and
// nothing is built.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 BattleUnit_MakeParam_Pc(int32 Unit, int32 Character);
int32 BattleUnit_MakeParam_PcBaseParam(int32 Unit, int32 Character);
// Kinds 0-5, AP charge, defences and tension from the party record.
int32 BattleUnit_MakeParam_PcBaseParam_UnitParam(int32 Unit, int32 Character);
// Attack and defence 100-103, the main weapon and the sub slot.
int32 BattleUnit_MakeParam_PcBaseParam_EqParam(int32 Unit, int32 Character);
int32 BattleUnit_MakeParam_PcBaseParam_EqParam_MainWeapon(int32 Unit, int32 Character);
// A weapon in the sub slot adds half its attack attributes; a shield gives
// the shield values; anything else nothing.
int32 BattleUnit_MakeParam_PcBaseParam_EqParam_SubSlot(int32 Unit, int32 Character);
int32 BattleUnit_MakeParam_PcBaseParam_EqParam_SubWeapon(int32 Unit, int32 Character);
int32 BattleUnit_MakeParam_PcBaseParam_EqParam_Shield(int32 Unit, int32 Character);
int32 BattleUnit_MakeParam_PcJinParam(int32 Unit, int32 Character);
// Battle layer from the formation layer and the base equipment values; full
// HP, and as much AP as the unit charges per turn (at most ap_max).
int32 BattleUnit_MakeParam_PcBattleParam(int32 Unit);
int32 BattleUnit_MakeParam_CopyJinParam(int32 Unit);
int32 BattleUnit_MakeParam_CopyParam_EqParam(int32 Unit);
// Style, weapon-category and magic-category levels from the character's
// skill growth rows; a level of 0 or below leaves the unit's level alone.
int32 BattleUnit_MakeParam_PcSkillParam(int32 Unit, int32 Character);
// The attack correction in percent of equipment style Style; 100 for a style
// that is not a row of equipment_eqstyle.
int32 BattleUnit_MakeParam_GetEqStyleAtkHosei(int32 Style);
// eq_style_btl_ap := the attack correction of Style (also on a style change).
int32 BattleUnit_MakeParam_EqStyleBtlAp(int32 Unit, int32 Style);

// Steps shared by the three builders.
//
// True when Unit is a row of t_unit_battle; otherwise reports and answers false.
bool BattleUnitBuild_CheckUnit(int32 Unit);
// base_cost := spd_jin - weight, within 0-255.
void BattleUnitBuild_SetBaseCost(int32 Unit);
// The level of parameter kind 0-5 in the party record; 1 for another kind or
// (reported) a row outside t_unit_param.
int32 BattleUnitBuild_ParamLevel(int32 Character, int32 Kind);
