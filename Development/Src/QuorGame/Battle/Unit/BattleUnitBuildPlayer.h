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

#include "Development/Src/QuorGame/Battle/Unit/BattleUnitParam.h"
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

// The values that a builder writes into one parameter layer: kinds 0-5, the AP
// charge, attribute defences 0-3 and attack-type defences 0-4.
enum class EBuildValue
{
    Param,
    ApCharge,
    AttrDef,
    AtkTypeDef,
};
struct FBuildLayer
{
    int32 (*SetParam)(int32 Unit, int32 Kind, int32 Value);
    int32 (*SetApCharge)(int32 Unit, int32 Value);
    int32 (*SetAttrDef)(int32 Unit, int32 Type, int32 Value);
    int32 (*SetAtkTypeDef)(int32 Unit, int32 Type, int32 Value);
};
inline constexpr FBuildLayer BuildBaseLayer{&BattleUnit_SetParam_Base, &BattleUnit_SetAPCharge_Base,
                                            &BattleUnit_SetAttrDef_Base, &BattleUnit_SetAtkTypeDef_Base};
inline constexpr FBuildLayer BuildJinLayer{&BattleUnit_SetParam_Jin, &BattleUnit_SetAPCharge_Jin,
                                           &BattleUnit_SetAttrDef_Jin, &BattleUnit_SetAtkTypeDef_Jin};
inline constexpr FBuildLayer BuildDirectLayer{&BattleUnit_SetParam_Direct, &BattleUnit_SetAPCharge_Direct,
                                              &BattleUnit_SetAttrDef_Direct,
                                              &BattleUnit_SetAtkTypeDef_Direct};

// Stores Value(what, index) of every value of the layer through its setters.
template <class FValue> void BattleUnitBuild_FillLayer(int32 Unit, const FBuildLayer& Layer, FValue&& Value)
{
    for (int32 K = 0; K < 6; ++K)
        Layer.SetParam(Unit, K, Value(EBuildValue::Param, K));
    Layer.SetApCharge(Unit, Value(EBuildValue::ApCharge, 0));
    for (int32 K = 0; K < 4; ++K)
        Layer.SetAttrDef(Unit, K, Value(EBuildValue::AttrDef, K));
    for (int32 K = 0; K < 5; ++K)
        Layer.SetAtkTypeDef(Unit, K, Value(EBuildValue::AtkTypeDef, K));
}
