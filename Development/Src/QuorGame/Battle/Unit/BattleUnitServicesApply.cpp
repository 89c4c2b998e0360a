/*
 * Changes and reads the live battle records of units and unions: HP and AP damage, tension,
 * current command and target, plus attribute tests on action data. The correction functions alter
 * no record. They return a damage value that a caller can then hand to the matching AddDamage
 * function, which stores the new HP and tells whether it is 0. Records and sheet rows are used as
 * soon as they are fetched, so the indexes passed in must name existing rows and the sheets must
 * be loaded.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServicesApply.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Platform/Core/WrapMath.h"

#include <algorithm>

VDK_UNIT_APPLY_STANDINS(VDK_BATTLE_STANDIN_DEFINE)

namespace
{
const FQuorPlanDatabattle_action_dataSt& ActionRow(int32 Action)
{
    return *static_cast<const FQuorPlanDatabattle_action_dataSt*>(
        PlanSheet_GetRow(PLANDTID_battle_action_data, Action));
}
int32 ActionAttrBit(int32 Action, int32 Bit)
{
    // Bits count from 0 at the lowest. An attribute value of 24 (binary 11000) has bits 3 and 4
    // set, so both the HP and the AP recovery tests give 1, while the physical test on bit 8 gives
    // 0.
    return (ActionRow(Action).km_action_attr >> Bit) & 1u;
}
FQuorPlanDatat_battle_mainworkSt& MainWork()
{
    // The main work is row 0 of its sheet, returned by reference, so a write through the result
    // changes the shared battle state.
    return *static_cast<FQuorPlanDatat_battle_mainworkSt*>(PlanSheet_GetRow(PLANDTID_t_battle_mainwork, 0));
}
// Takes Damage off a unit or union row, the HP wrapping as 32-bit and kept
// within 0..max; 1 when the HP reaches 0.
template <class Row> int32 ApplyDamage(Row& R, int32 Damage)
{
    // Negative damage heals: with HP 50 and max 100, damage -80 gives 130, which is later capped
    // to 100. Damage 80 gives -30, which is stored as 0.
    const int32 Left = appWrapSub(R.km_hp_now, Damage);
    if (Left <= 0)
    {
        // The 1 means the HP is at 0 after the call, not that this hit took it there: damage 0 on
        // a row already at 0 returns 1 as well.
        R.km_hp_now = 0;
        return 1;
    }
    R.km_hp_now = std::min(Left, R.km_hp_max);
    return 0;
}
} // namespace

int32 BattleUnion_SetTensionHendo(int32 Union, int32 Value)
{
    // The value is cut to 16 bits, so 40000 would be stored as -25536. Keep it within
    // -32768..32767.
    BattleRecord_UnionBattle(Union)->km_tension_hendo = int16(Value);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetTensionHendo, 2)

int32 BattleUnion_GetTensionHendo(int32 Union)
{
    return BattleRecord_UnionBattle(Union)->km_tension_hendo;
}
BATTLE_FUNCTION(BattleUnion_GetTensionHendo, 1)

int32 BattleMain_GetTensionInternal()
{
    return MainWork().km_tension_internal;
}
BATTLE_FUNCTION(BattleMain_GetTensionInternal, 0)

int32 BattleUnit_AddDamage(int32 Unit, int32 Damage)
{
    FUnitBattleRow* Row = BattleRecord_UnitBattle(Unit);
    // With a max of 0, ApplyDamage would cap any remaining HP to 0 and still return 0, as if the
    // unit were standing.
    Battle_Assert(Row->km_hp_max > 0, "Invalid hp_max detected.(unitIdx = %d)\n", Unit);
    return ApplyDamage(*Row, Damage);
}
BATTLE_FUNCTION(BattleUnit_AddDamage, 2)

int32 BattleUnit_AddDamageCorrection(int32 Caster, int32 Target, int32 Damage)
{
    const FUnitBattleRow* Row = BattleRecord_UnitBattle(Target);
    // Damage from within the target's own union cannot bring it down: HP 30 and damage 45 give 29,
    // leaving 1 HP. The caster test comes first because integer division rounds toward zero and a
    // caster of -1 would count as union 0. The HP test keeps a unit at 0 from getting -1, which
    // would heal it by 1.
    if (Caster >= 0 && Caster / UNION_SLOT_COUNT == Target / UNION_SLOT_COUNT && Row->km_hp_now > 0 &&
        Row->km_hp_now - Damage <= 0)
        return Row->km_hp_now - 1;
    return Damage;
}
BATTLE_FUNCTION(BattleUnit_AddDamageCorrection, 3)

int32 BattleUnion_AddDamage(int32 Union, int32 Damage)
{
    FUnionBattleRow* Row = BattleRecord_UnionBattle(Union);
    Battle_Assert(Row->km_hp_max > 0, "Invalid UnionHP Max detected.(UnionIdx = %d)\n", Union);
    return ApplyDamage(*Row, Damage);
}
BATTLE_FUNCTION(BattleUnion_AddDamage, 2)

int32 BattleUnion_AddDamageCorrection(int32 Caster, int32 Target, int32 Damage)
{
    // Target is a unit index here, not a union index; the division turns it into the union whose
    // shared HP is checked.
    const FUnionBattleRow* Row = BattleRecord_UnionBattle(Target / UNION_SLOT_COUNT);
    if (Caster >= 0 && Caster / UNION_SLOT_COUNT == Target / UNION_SLOT_COUNT && Row->km_hp_now - Damage <= 0)
        return Row->km_hp_now - 1;
    return Damage;
}
BATTLE_FUNCTION(BattleUnion_AddDamageCorrection, 3)

int32 BattleUnion_AddDamage_AP(int32 Union, int32 Damage)
{
    FUnionBattleRow* Row = BattleRecord_UnionBattle(Union);
    // Negative damage restores AP. The cap is applied before the floor, so the result is never
    // below 0: AP 20 of 50 with damage 30 becomes 0, and with damage -40 becomes 50. Unlike the HP
    // functions, the return value does not tell whether AP ran out.
    Row->km_ap_now = std::max(std::min(appWrapSub(Row->km_ap_now, Damage), Row->km_ap_max), 0);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_AddDamage_AP, 2)

int32 BattleUnit_IsBadStatus(int32 Unit, int32 Status)
{
    return Battle_CallBuiltin(EBuiltin::_Prog_BattleUnit_IsBadStatus, 2, Unit, Status) != 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsBadStatus, 2)

int32 BattleUnit_Get_sBTL_PC(int32 Unit)
{
    return BattleRecord_UnitBattle(Unit)->km_id_pc;
}
BATTLE_FUNCTION(BattleUnit_Get_sBTL_PC, 1)

int32 BattleUnit_GetCommand_Direct(int32 Unit)
{
    return BattleRecord_UnitBattle(Unit)->km_command;
}
BATTLE_FUNCTION(BattleUnit_GetCommand_Direct, 1)

int32 BattleUnit_GetTargetUnit_Direct(int32 Unit)
{
    return BattleRecord_UnitBattle(Unit)->km_target_unit;
}
BATTLE_FUNCTION(BattleUnit_GetTargetUnit_Direct, 1)

int32 BattleSequence_IsSequence0000MainTarget(int32 Line, int32 Unit)
{
    const auto* Row = static_cast<const FQuorPlanDatat_battle_sequence_listSt*>(
        PlanSheet_GetRow(PLANDTID_t_battle_sequence_list, Line));
    return Row->km_command_type == 0 && Row->km_target_unit == Unit ? 1 : 0;
}
BATTLE_FUNCTION(BattleSequence_IsSequence0000MainTarget, 2)

int32 BattleActionData_IsHPRecoverAction(int32 Action)
{
    return ActionAttrBit(Action, 3);
}
BATTLE_FUNCTION(BattleActionData_IsHPRecoverAction, 1)

int32 BattleActionData_IsAPRecoverAction(int32 Action)
{
    return ActionAttrBit(Action, 4);
}
BATTLE_FUNCTION(BattleActionData_IsAPRecoverAction, 1)

int32 BattleActionData_IsPhysicalAttack(int32 Action)
{
    return ActionAttrBit(Action, 8);
}
BATTLE_FUNCTION(BattleActionData_IsPhysicalAttack, 1)

int32 BattleActionData_GetAttackCount(int32 Action)
{
    // Held by reference so that the array keeps its size for std::size.
    const auto& Rates = ActionRow(Action).km_hit_dmgrate;
    int32 Count = 0;
    // Hits are counted up to the first zero rate, so rates of 50, 50, 0, 30 give 2. The bound is
    // tested before the element, which stops the loop at the end of a full array.
    while (Count < int32(std::size(Rates)) && Rates[size_t(Count)] != 0)
        ++Count;
    return Count;
}
BATTLE_FUNCTION(BattleActionData_GetAttackCount, 1)
