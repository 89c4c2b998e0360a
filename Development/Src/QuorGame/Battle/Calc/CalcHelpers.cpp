#include "Development/Src/QuorGame/Battle/Calc/CalcHelpers.h"

#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Platform/Core/WrapMath.h"

#include <algorithm>
#include <cstdlib>

int32 _CalcFunc_CheckMin(int32 A, int32 B)
{
    return std::max(A, B);
}
BATTLE_FUNCTION(_CalcFunc_CheckMin, 2)

int32 _CalcFunc_CheckMax(int32 A, int32 B)
{
    return std::min(A, B);
}
BATTLE_FUNCTION(_CalcFunc_CheckMax, 2)

int32 _CalcFunc_CheckLimit(int32 A, int32 Low, int32 High)
{
    return _CalcFunc_CheckMax(_CalcFunc_CheckMin(A, Low), High);
}
BATTLE_FUNCTION(_CalcFunc_CheckLimit, 3)

int32 _CalcFunc_GetAbs(int32 A)
{
    return A < 0 ? appWrapNeg(A) : A; // INT32_MIN stays itself, as the original's
}
BATTLE_FUNCTION(_CalcFunc_GetAbs, 1)

int32 _INT(int32 A)
{
    return A;
}
BATTLE_FUNCTION(_INT, 1)

// Equipment.

int32 _CalcFunc_GetPcEquipmentId(int32 Character, int32 Slot)
{
    const FUnitParamRow& Param = *BattleRecord_UnitParam(Character);
    int32 Key = -1;
    if (Slot == 0 || Slot == 1)
    {
        const int32 Row = Slot == 0 ? Param.km_eq_id_main : Param.km_eq_id_sub;
        if (Row == -1)
            return -1;
        Key = CalcSheet_Row<FQuorPlanDatat_unit_equipment_weaponSt>(PLANDTID_t_unit_equipment_weapon, Row)
                  .km_eq_globalkey;
    }
    else if (Slot == 2)
        Key = Param.km_eq_accessory1;
    else if (Slot == 3)
        Key = Param.km_eq_accessory2;
    else
        return -1;
    return Key == -1 ? -1 : (Key & 0xFFFF);
}
BATTLE_FUNCTION(_CalcFunc_GetPcEquipmentId, 2)

int32 _CalcFunc_GetMonsEquipmentId(int32 Monster, int32 Slot)
{
    const auto& Row =
        CalcSheet_Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, Monster);
    switch (Slot)
    {
        case 0:
            return Row.km_eq_main;
        case 1:
            return Row.km_eq_sub;
        case 2:
            return Row.km_eq_acce1;
        case 3:
            return Row.km_eq_acce2;
        default:
            return -1;
    }
}
BATTLE_FUNCTION(_CalcFunc_GetMonsEquipmentId, 2)

BATTLE_HOT
int32 _CalcFunc_GetUnitEquipmentId(int32 Unit, int32 Slot)
{
    // Status formulas run with caster -1: no unit, no equipment.
    if (Unit < 0 || Unit >= BATTLE_UNIT_COUNT)
        return -1;
    const FUnitBattleRow& Row = *BattleRecord_UnitBattle(Unit);
    if (Row.km_id_pc >= 0)
        return _CalcFunc_GetPcEquipmentId(Row.km_id_pc, Slot);
    if (Row.km_id_mons >= 0)
        return _CalcFunc_GetMonsEquipmentId(Row.km_id_mons, Slot);
    return -1;
}
BATTLE_FUNCTION(_CalcFunc_GetUnitEquipmentId, 2)

int32 _CalcFunc_GetEquipmentType(int32 Equipment)
{
    const int32 Size = CalcSheet_Equipment(Equipment).km_category_size_row;
    return CalcSheet_Row<FQuorPlanDataequipment_category_sizeSt>(PLANDTID_equipment_category_size, Size)
        .km_type_row;
}
BATTLE_FUNCTION(_CalcFunc_GetEquipmentType, 1)

int32 _CalcFunc_IsEquipmentWeapon(int32 Equipment)
{
    const auto& Type = CalcSheet_Row<FQuorPlanDataequipment_typeSt>(PLANDTID_equipment_type,
                                                                    _CalcFunc_GetEquipmentType(Equipment));
    return Type.km_is_weapon != 0 ? 1 : 0;
}
BATTLE_FUNCTION(_CalcFunc_IsEquipmentWeapon, 1)

int32 _CalcFunc_IsEquipmentShield(int32 Equipment)
{
    const auto& Type = CalcSheet_Row<FQuorPlanDataequipment_typeSt>(PLANDTID_equipment_type,
                                                                    _CalcFunc_GetEquipmentType(Equipment));
    return Type.km_is_shield != 0 ? 1 : 0;
}
BATTLE_FUNCTION(_CalcFunc_IsEquipmentShield, 1)

int32 _CalcFunc_IsUnitEquipmentWeapon(int32 Unit, int32 Slot)
{
    const int32 Equipment = _CalcFunc_GetUnitEquipmentId(Unit, Slot);
    return Equipment < 0 ? 0 : _CalcFunc_IsEquipmentWeapon(Equipment);
}
BATTLE_FUNCTION(_CalcFunc_IsUnitEquipmentWeapon, 2)

int32 _CalcFunc_IsUnitEquipmentShield(int32 Unit, int32 Slot)
{
    const int32 Equipment = _CalcFunc_GetUnitEquipmentId(Unit, Slot);
    return Equipment < 0 ? 0 : _CalcFunc_IsEquipmentShield(Equipment);
}
BATTLE_FUNCTION(_CalcFunc_IsUnitEquipmentShield, 2)

// Action kinds: X(name, flag word member, mask).
#define VDK_CALC_ACTION_KINDS(X)                                                                             \
    X(_CalcFunc_IsAttackAction, km_action_attr, 1u << 1)                                                     \
    X(_CalcFunc_IsRecoverAction, km_action_attr, (1u << 3) | (1u << 4) | (1u << 5))                          \
    X(_CalcFunc_IsPhygicsAction, km_action_attr, CALC_ACTION_PHYSICAL)                                       \
    X(_CalcFunc_IsMagicalAction, km_action_attr, CALC_ACTION_MAGICAL)                                        \
    X(_CalcFunc_IsArtsSkill, km_action_attr, 1u << 13)                                                       \
    X(_CalcFunc_IsMagicSkill, km_action_attr, 1u << 14)                                                      \
    X(_CalcFunc_IsItemSkill, km_action_attr, 1u << 15)                                                       \
    X(_CalcFunc_IsUniqueSkill, km_action_attr, 1u << 16)                                                     \
    X(_CalcFunc_IsReviveAction, km_action_attr, 1u << 17)                                                    \
    X(_CalcFunc_IsNoVoiceAction, km_act_seigyo, 1u << 10)

#define VDK_CALC_DEFINE_ACTION_KIND(Name, Member, Mask)                                                      \
    BATTLE_HOT int32 Name(int32 Action)                                                                      \
    {                                                                                                        \
        return (uint32(CalcSheet_Action(Action).Member) & (Mask)) != 0 ? 1 : 0;                              \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
VDK_CALC_ACTION_KINDS(VDK_CALC_DEFINE_ACTION_KIND)
#undef VDK_CALC_DEFINE_ACTION_KIND

// Status sets.

namespace
{
ECalcStatusSet UnitResetSet(int32 Side)
{
    return Side ? ECalcStatusSet::CasterUnitReset : ECalcStatusSet::TargetUnitReset;
}
} // namespace

int32 _CalcFunc_SetUnitStatus(int32 Status)
{
    CalcTemp_AddStatus(ECalcStatusSet::TargetUnitSet, Status);
    return 0;
}
BATTLE_FUNCTION(_CalcFunc_SetUnitStatus, 1)

int32 _CalcFunc_ResetUnitStatus(int32 Side, int32 Status)
{
    CalcTemp_AddStatus(UnitResetSet(Side), Status);
    return 0;
}
BATTLE_FUNCTION(_CalcFunc_ResetUnitStatus, 2)

int32 _CalcFunc_SetUnionStatus(int32 Status)
{
    CalcTemp_AddStatus(ECalcStatusSet::UnionSet, Status);
    return 0;
}
BATTLE_FUNCTION(_CalcFunc_SetUnionStatus, 1)

int32 _CalcFunc_ResetUnionStatus(int32 Status)
{
    CalcTemp_AddStatus(ECalcStatusSet::UnionReset, Status);
    return 0;
}
BATTLE_FUNCTION(_CalcFunc_ResetUnionStatus, 1)

int32 _CalcFunc_IsSetUnitStatus(int32 Status)
{
    return CalcTemp_HasStatus(ECalcStatusSet::TargetUnitSet, Status) ? 1 : 0;
}
BATTLE_FUNCTION(_CalcFunc_IsSetUnitStatus, 1)

int32 _CalcFunc_IsResetUnitStatus(int32 Side, int32 Status)
{
    return CalcTemp_HasStatus(UnitResetSet(Side), Status) ? 1 : 0;
}
BATTLE_FUNCTION(_CalcFunc_IsResetUnitStatus, 2)

int32 _CalcFunc_IsSetUnionStatus(int32 Status)
{
    return CalcTemp_HasStatus(ECalcStatusSet::UnionSet, Status) ? 1 : 0;
}
BATTLE_FUNCTION(_CalcFunc_IsSetUnionStatus, 1)

int32 _CalcFunc_IsResetUnionStatus(int32 Status)
{
    return CalcTemp_HasStatus(ECalcStatusSet::UnionReset, Status) ? 1 : 0;
}
BATTLE_FUNCTION(_CalcFunc_IsResetUnionStatus, 1)

// Teams and unions.

int32 _CalcFunc_GetUnionByUnit(int32 Unit)
{
    return Unit == -1 ? -1 : Unit / UNION_SLOT_COUNT;
}
BATTLE_FUNCTION(_CalcFunc_GetUnionByUnit, 1)

BATTLE_HOT
int32 _CalcFunc_IsAllyTeamByUnion(int32 Union)
{
    const int32 Type = BattleRecord_UnionBattle(Union)->km_union_type;
    return CalcSheet_Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, Type).km_is_ally;
}
BATTLE_FUNCTION(_CalcFunc_IsAllyTeamByUnion, 1)

int32 _CalcFunc_IsAllyTeamByUnit(int32 Unit)
{
    return _CalcFunc_IsAllyTeamByUnion(Unit / UNION_SLOT_COUNT);
}
BATTLE_FUNCTION(_CalcFunc_IsAllyTeamByUnit, 1)

int32 _CalcFunc_GetUnionOfTeam(int32 Team, int32 Index)
{
    const int32 Union = Team == 1 ? Index : Index + PARTY_UNION_COUNT;
    return BattleRecord_UnionBattle(Union)->km_is_enable ? Union : -1;
}
BATTLE_FUNCTION(_CalcFunc_GetUnionOfTeam, 2)

int32 _CalcFunc_GetUnitOfUnion(int32 Union, int32 Slot)
{
    if (Union == -1)
        return -1;
    const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
    return Unit < 0 ? -1 : Unit;
}
BATTLE_FUNCTION(_CalcFunc_GetUnitOfUnion, 2)

int32 _CalcFunc_GetUnitOfTeam(int32 Team, int32 Index, int32 Slot)
{
    return _CalcFunc_GetUnitOfUnion(_CalcFunc_GetUnionOfTeam(Team, Index), Slot);
}
BATTLE_FUNCTION(_CalcFunc_GetUnitOfTeam, 3)

int32 _CalcFunc_IsUnitAlive(int32 Unit)
{
    return BattleUnit_IsBadStatus_Dead(Unit) == 0 ? 1 : 0;
}
BATTLE_FUNCTION(_CalcFunc_IsUnitAlive, 1)

int32 _CalcFunc_IsUnionAlive(int32 Union)
{
    return BattleUnion_CheckUnitExist(Union);
}
BATTLE_FUNCTION(_CalcFunc_IsUnionAlive, 1)

int32 BattleCalc_Get_PROG_UNIT_TYPE(int32 Unit)
{
    const int32 Type = BattleRecord_UnionBattle(Unit / UNION_SLOT_COUNT)->km_union_type;
    return Type == 1 || Type == 2 ? Type : 0;
}
BATTLE_FUNCTION(BattleCalc_Get_PROG_UNIT_TYPE, 1)

// Costs.

int32 CalcFunc_CalcActingCost(int32 Caster, int32 Target, int32 Action)
{
    const FUnitBattleRow& Unit = *BattleRecord_UnitBattle(Caster);
    const int32 ActOdr = Unit.km_base_cost;
    const int32 SpdAdj = Unit.km_spd;
    const int32 ActCost = CalcSheet_Action(Action).km_exe_cost;
    // The acting-cost factor of the equipment style: byte 6 of its row.
    const int32 EqAdj =
        Unit.km_eq_style < 0
            ? 100
            : CalcSheet_Row<FQuorPlanDataequipment_eqstyleSt>(PLANDTID_equipment_eqstyle, Unit.km_eq_style)
                  .km_pad_4[2];
    int32 Cost;
    if (ActCost == 0)
        Cost = 1;
    else if (ActCost == 255)
        Cost = 65534;
    else if (Battle_CallBuiltin(EBuiltin::_Prog_BattleUnit_IsBadStatus, 2, Caster, 59) > 0)
        Cost = 65533;
    else if (Battle_CallBuiltin(EBuiltin::_Prog_BattleUnit_IsBadStatus, 2, Caster, 9) > 0)
        Cost = 65532;
    else
    {
        const int32 R = Battle_Random(30);
        // R is 0-29 from the generator; a scripted answer of -1 must not divide by zero.
        const int32 Jitter = appWrapDiv(30, appWrapAdd(R, 1), 30);
        Cost = appWrapDiv(appWrapMul(appWrapMul(EqAdj, ActCost), SpdAdj), 10000, 0);
        Cost = appWrapAdd(appWrapSub(appWrapSub(appWrapSub(Cost, Jitter), SpdAdj), ActOdr), 65530);
        Cost = _CalcFunc_CheckLimit(Cost, 0, 65530);
    }
    Battle_Trace(1, 0x4040,
                 "\tCalcFunc_CalcActingCost: CT=%d, TG=%d, Act=%d, Cost=%d, ActOdr=%d, SpdAdj=%d, "
                 "ActCost=%d, EqAdj=%d\n",
                 Caster, Target, Action, Cost, ActOdr, SpdAdj, ActCost, EqAdj);
    return Cost;
}
BATTLE_FUNCTION(CalcFunc_CalcActingCost, 3)

int32 _CalcFunc_GetConsumeAp(int32 Unit, int32, int32 Action, int32 Check)
{
    if (Check && SkillGrowth_ActionIsNewSkill_ForCalc(Unit, Action))
        return 0;
    const int32 Cost = CalcSheet_Action(Action).km_cost_ap;
    if (Cost == 0)
        return 0;
    return _CalcFunc_CheckLimit(appWrapSub(Cost, BattleUnit_MakeParam_GetImpressHosei(Unit, 1800)), 1, 999);
}
BATTLE_FUNCTION(_CalcFunc_GetConsumeAp, 4)

int32 CalcFunc_GetConsumeAp(int32 Unit, int32 Target, int32 Action)
{
    return _CalcFunc_GetConsumeAp(Unit, Target, Action, 1);
}
BATTLE_FUNCTION(CalcFunc_GetConsumeAp, 3)

int32 CalcFunc_GetConsumeAp_NoNewArtsCheck(int32 Unit, int32 Target, int32 Action)
{
    return _CalcFunc_GetConsumeAp(Unit, Target, Action, 0);
}
BATTLE_FUNCTION(CalcFunc_GetConsumeAp_NoNewArtsCheck, 3)

int32 _CalcFunc_GetConsumeComponentId(int32 Unit, int32, int32 Action, int32 Check, int32 Which)
{
    if (Which != 1 && Which != 2)
        return -1;
    if (Unit >= PLAYER_UNIT_COUNT)
        return -1;
    if (Check && SkillGrowth_ActionIsNewSkill_ForCalc(Unit, Action))
        return -1;
    const int32 Class = BattleCalc_Get_PROG_UNIT_TYPE(Unit);
    if (Class == 1 || Class == 2)
        return -1;
    const FActionRow& Row = CalcSheet_Action(Action);
    return s_short(Which == 1 ? Row.km_use_item1 : Row.km_use_item2);
}
BATTLE_FUNCTION(_CalcFunc_GetConsumeComponentId, 5)

int32 _CalcFunc_GetConsumeComponentNum(int32 Unit, int32 Target, int32 Action, int32 Check, int32 Which)
{
    if (_CalcFunc_GetConsumeComponentId(Unit, Target, Action, Check, Which) == -1)
        return 0;
    const FActionRow& Row = CalcSheet_Action(Action);
    return Which == 1 ? Row.km_use_item1_num : Row.km_use_item2_num;
}
BATTLE_FUNCTION(_CalcFunc_GetConsumeComponentNum, 5)

// The component forwarders: X(name, id or count, which, check or -1 to pass on).
#define VDK_CALC_COMPONENT_FORWARDERS(X)                                                                     \
    X(_CalcFunc_GetConsumeComponent1Id, Id, 1)                                                               \
    X(_CalcFunc_GetConsumeComponent2Id, Id, 2)                                                               \
    X(_CalcFunc_GetConsumeComponent1Num, Num, 1)                                                             \
    X(_CalcFunc_GetConsumeComponent2Num, Num, 2)

#define VDK_CALC_DEFINE_COMPONENT(Name, Kind, Which)                                                         \
    int32 Name(int32 Unit, int32 Target, int32 Action, int32 Check)                                          \
    {                                                                                                        \
        return _CalcFunc_GetConsumeComponent##Kind(Unit, Target, Action, Check, Which);                      \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 4)
VDK_CALC_COMPONENT_FORWARDERS(VDK_CALC_DEFINE_COMPONENT)
#undef VDK_CALC_DEFINE_COMPONENT

#define VDK_CALC_PUBLIC_COMPONENTS(X)                                                                        \
    X(CalcFunc_GetConsumeComponent1Id, _CalcFunc_GetConsumeComponent1Id, 1)                                  \
    X(CalcFunc_GetConsumeComponent2Id, _CalcFunc_GetConsumeComponent2Id, 1)                                  \
    X(CalcFunc_GetConsumeComponent1Num, _CalcFunc_GetConsumeComponent1Num, 1)                                \
    X(CalcFunc_GetConsumeComponent2Num, _CalcFunc_GetConsumeComponent2Num, 1)                                \
    X(CalcFunc_GetConsumeComponent1Id_NoNewArtsCheck, _CalcFunc_GetConsumeComponent1Id, 0)                   \
    X(CalcFunc_GetConsumeComponent2Id_NoNewArtsCheck, _CalcFunc_GetConsumeComponent2Id, 0)                   \
    X(CalcFunc_GetConsumeComponent1Num_NoNewArtsCheck, _CalcFunc_GetConsumeComponent1Num, 0)                 \
    X(CalcFunc_GetConsumeComponent2Num_NoNewArtsCheck, _CalcFunc_GetConsumeComponent2Num, 0)

#define VDK_CALC_DEFINE_PUBLIC(Name, Inner, Check)                                                           \
    int32 Name(int32 Unit, int32 Target, int32 Action)                                                       \
    {                                                                                                        \
        return Inner(Unit, Target, Action, Check);                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 3)
VDK_CALC_PUBLIC_COMPONENTS(VDK_CALC_DEFINE_PUBLIC)
#undef VDK_CALC_DEFINE_PUBLIC
