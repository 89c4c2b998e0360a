// Result, critical hit, instant-death and weapon formula steps.
#include "Development/Src/QuorGame/Battle/Calc/CalcReadout.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcStepShared.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"

using namespace CalcStep;

namespace
{
constexpr int32 CONTROL_CRITICAL = 24;
constexpr int32 CONTROL_UNION_DEATH = 18;
constexpr int32 CONTROL_UNIT_DEATH = 17;

// Ends the chain with the reaction's result when its flag is set.
int32 SettleReaction(int32 (*Flag)(int32), int32 (*SetResult)(int32, int32), bool bGuard, int32 Work)
{
    // Returning 0 lets the chain go on to the next step. As the first flag found set ends it,
    // steps 50 to 53 record one result at most per run.
    if (!Flag(Work))
        return 0;
    // Guards wipe the damage to the target's unit and union. A dodge or an even leaves both fields
    // alone and sets just its result.
    if (bGuard)
    {
        BattleCalc_Set_HP_DAMAGE_UNIT(SIDE_TARGET, 0);
        BattleCalc_Set_HP_DAMAGE_UNION(SIDE_TARGET, 0);
    }
    SetResult(Work, 1);
    return 1;
}
} // namespace

VDK_CALC_STEP(50)
{
    return SettleReaction(&BattleCalc_Get_shield_guard_success_flag, &BattleCalc_Set_ACT_result_shield_guard,
                          true, Work);
}

VDK_CALC_STEP(51)
{
    return SettleReaction(&BattleCalc_Get_weapon_guard_success_flag, &BattleCalc_Set_ACT_result_weapon_guard,
                          true, Work);
}

VDK_CALC_STEP(52)
{
    return SettleReaction(&BattleCalc_Get_avoid_success_flag, &BattleCalc_Set_ACT_result_dodge, false, Work);
}

VDK_CALC_STEP(53)
{
    return SettleReaction(&BattleCalc_Get_even_success_flag, &BattleCalc_Set_ACT_result_even, false, Work);
}

// Critical hit rate.
VDK_CALC_STEP(80)
{
    // Each of these stores 0 and leaves before the combo rule, so the final combo blow cannot be
    // critical if the action lacks the control bit.
    if (BattleCalc_Get_etc_bttle_add_effect_defence_01(Target) >= 1 || BattleCalc_Get_IsEV0070() != 0 ||
        BattleCalc_Get_IsEV0010() != 0 || !Bit(CalcSheet_Action(Action).km_seigyo, CONTROL_CRITICAL))
    {
        BattleCalc_Set_critical_hit_rate(Work, 0);
        return 0;
    }
    int32 Rate = appWrapAdd(CalcSheet_Action(Action).km_cr_rate,
                            BattleCalc_Get_etc_bttle_add_effect_offence_01(Caster));
    if (Rate < 0)
        Rate = 0;
    // The final combo blow replaces the computed rate. Otherwise an action rate of 10 with a
    // caster bonus of -25 gives -15, which has become 0 by now.
    if (BattleCalc_Get_action_final_combo_flag(Caster) == 1)
        Rate = 100;
    BattleCalc_Set_critical_hit_rate(Work, Rate);
    return 0;
}

VDK_CALC_STEP(81)
{
    BattleCalc_Set_critical_hit_flag(Work, Roll(BattleCalc_Get_critical_hit_rate(Work)) ? 1 : 0);
    return 0;
}

// Instant death from the weapon.
VDK_CALC_STEP(82)
{
    // Flags 18 and 17: bits 15 and 14 of the weapon's internal attributes.
    const FEquipmentRow* Weapon = CalcReadout_WeaponRow(Caster);
    // A caster without a weapon row counts as having no bits set, so the stored rate stays as it
    // is.
    const uint32 Control = Weapon ? Weapon->km_internal_attr_control : 0;
    if (Bit(Control, 15))
        BattleCalc_Set_sokusi_rate(Work, CalcSheet_Action(Action).km_at_rate);
    // Tested second so that 100 replaces the action's rate when the weapon has both bits.
    if (Bit(Control, 14))
        BattleCalc_Set_sokusi_rate(Work, 100);
    return 0;
}

// Instant death from the action.
VDK_CALC_STEP(83)
{
    const FActionRow& A = CalcSheet_Action(Action);
    // The two bits are independent and an action may set both rates. Each takes half the action's
    // rate, so 25 gives 12. The unit rate overwrites one that step 82 may have stored.
    if (Bit(A.km_seigyo, CONTROL_UNION_DEATH))
        BattleCalc_Set_union_sokusi_rate(Work, A.km_at_rate / 2);
    if (Bit(A.km_seigyo, CONTROL_UNIT_DEATH))
        BattleCalc_Set_sokusi_rate(Work, A.km_at_rate / 2);
    return 0;
}

// The whole of the weapon formula: runs the caster's weapon formula.
VDK_CALC_STEP(89)
{
    BattleCalc_Get_PROG_EQ_WEAPON(Caster, Target, Action, Work);
    return 0;
}
