// Reaction and critical-trigger steps: may the target react, its guards,
// dodge and even, and the offence and defence critical triggers.
#include "Development/Src/QuorGame/Battle/Calc/CalcHelpers.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcReadout.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcStepShared.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

using namespace CalcStep;

namespace
{
// Control flags (int at 108) and act control flags (int at 116).
constexpr int32 CONTROL_SAFETY = 27;
// Besides closing reactions in step 20, this bit also rules out the offence trigger in step 10.
constexpr int32 CONTROL_NO_REACTION = 26;
// Chooses the source of the offence trigger rates: steps 11 and 13 take the caster's weapon rates
// when the bit is set and the action's own values otherwise.
constexpr int32 ATTR_UNIT_RATES = 18;
constexpr int32 ACT_NO_SHIELD_GUARD = 5;
constexpr int32 ACT_NO_WEAPON_GUARD = 3;
constexpr int32 ACT_NO_AVOID = 1;
constexpr int32 ACT_NO_EVEN = 0;
constexpr int32 ACT_NO_DEFENCE_TRIGGER = 9;
// The st_seigyo number (bit 15 - n of a status row) that forbids reactions to
// its carrier's blows.
constexpr int32 SEIGYO_NO_REACTION = 1;
constexpr int32 TRIGGER_MAGIC_CATEGORY = 6;

constexpr int32 UNIT_STATUS_NO_TRIGGER = 10;
constexpr int32 UNIT_STATUS_NO_REACTION = 5;
constexpr int32 UNION_STATUS_TRIGGER_UP[] = {23, 26};
constexpr int32 UNION_STATUS_NO_TRIGGER = 13;
constexpr int32 TRIGGER_ENABLE_FLAG = 108107;

// While this holds, steps 21 to 28 and 31 to 35 leave their fields as they were. Step 30 tests it
// too, but after its own check for a trigger-free battle.
bool GoToSum()
{
    return BattleCalc_Get_GO_TO_SUM(0) != 0;
}

// Step 20 opens the flag and RollReaction closes it on the first success. The rate steps 21, 23,
// 25 and 27 store 0 once it is closed, which gives shield guard priority over weapon guard, then
// dodge, then even.
bool ReactionAllowed()
{
    return BattleCalc_Get_reaction_check_flag(0) != 0;
}

// Raises a critical trigger rate by the act_ct_odds of union statuses 23 and
// 26 of the acting unit's union, then clears it under unit status 10.
template <int32 (*Get)(int32), int32 (*Set)(int32, int32)> void ApplyTriggerStatuses(int32 Caster, int32 Work)
{
    // The offsets add up: with 10 on status 23 and 5 on status 26, a rate of 20 becomes 35 when
    // the union holds both. A status without a row adds 0.
    for (int32 Status : UNION_STATUS_TRIGGER_UP)
    {
        if (!BattleCalc_Get_union_status(Caster, Status))
            continue;
        const auto* Row = UnionStatusRow(Status);
        Set(Work, appWrapAdd(Get(Work), Row ? Row->km_union_offset_act_ct_odds : 0));
    }
    // The clearing comes after the additions, so unit status 10 wins over the union statuses that
    // raise the rate.
    if (BattleCalc_Get_unit_status(Caster, UNIT_STATUS_NO_TRIGGER))
        Set(Work, 0);
}

bool CarriesNoReactionStatus(int32 Caster)
{
    return BattleCalc_Get_battle_status_unit_st_seigyo_st_seigyo(Caster, SEIGYO_NO_REACTION) != 0 ||
           BattleCalc_Get_battle_status_union_st_seigyo_st_seigyo(Caster, SEIGYO_NO_REACTION) != 0;
}

// Union status 59 of the target's union, or 13 or 11 between two party units;
// the union's statuses are read once (a negative target has none).
bool TargetUnionForbidsReaction(int32 Caster, int32 Target)
{
    // The test must precede the division: integer division truncates toward zero, so a target of
    // -1 could otherwise be taken for a member of union 0.
    if (Target < 0)
        return false;
    const FHeldStatuses Held = FHeldStatuses::OfUnion(Target / UNION_SLOT_COUNT);
    return Held(59) || ((Held(13) || Held(11)) && !BattleCalc_Get_PROG_UNIT_IS_MONSTER(Caster) &&
                        !BattleCalc_Get_PROG_UNIT_IS_MONSTER(Target));
}

// No critical trigger may arise in this battle for the acting unit.
bool IsTriggerFreeBattle(int32 Caster)
{
    // The global flag works the other way round from the other conditions: it is the value 0 that
    // rules triggers out. Steps 10 and 30 both ask here, so offence and defence triggers are
    // blocked under the same conditions, with the caster's union deciding in both cases.
    return BattleCalc_GET_PROG_GET_GLOBAL_FLAG(TRIGGER_ENABLE_FLAG) == 0 || BattleCalc_Get_IsEV0010() != 0 ||
           BattleCalc_Get_IsEV0070() != 0 ||
           BattleCalc_Get_union_status(Caster, UNION_STATUS_NO_TRIGGER) != 0;
}

// The success roll of a reaction: success sets its flag (and the reaction
// flag when asked) and closes further reactions; failure clears its flag.
template <int32 (*SetSuccess)(int32, int32), bool bSetsReaction> void RollReaction(int32 Rate, int32 Work)
{
    // A failure leaves reaction_check_flag untouched, which is what lets the next kind of reaction
    // still be tried.
    if (Roll(Rate))
    {
        SetSuccess(Work, 1);
        if (bSetsReaction)
            BattleCalc_Set_reaction_flag(Work, 1);
        BattleCalc_Set_reaction_check_flag(Work, 0);
    }
    else
        SetSuccess(Work, 0);
}

// Setting 0 refuses every unit and 1 accepts every unit. Any other value accepts units of type 1
// or 2 and refuses the rest.
bool AutoSettingAllows(int32 Auto, int32 Unit)
{
    if (Auto == 0)
        return false;
    if (Auto == 1)
        return true;
    const int32 Type = BattleCalc_Get_PROG_UNIT_TYPE(Unit);
    return Type == 1 || Type == 2;
}
} // namespace

// Safety: the target's ability cancels the action's effects.
VDK_CALC_STEP(0)
{
    // All three conditions must hold: the action carries the control bit, the target has effect
    // 04, and the caster has no effect 05 to override it. The flag is raised here but not lowered,
    // so a failed test leaves its earlier value.
    if (Bit(CalcSheet_Action(Action).km_seigyo, CONTROL_SAFETY) &&
        BattleCalc_Get_etc_bttle_ability_effect_04(Target) >= 1 &&
        BattleCalc_Get_etc_bttle_ability_effect_05(Caster) <= 0)
        BattleCalc_Set_safety_flag(1);
    return 0;
}

VDK_CALC_STEP(5)
{
    // Size 1 earns nothing, size 2 earns 5 and size 3 earns 10. The range test keeps other sizes
    // from indexing past the array; they store 0. Step 21 adds the result to the shield guard
    // rate, so this step has to run first.
    constexpr int32 Bonus[] = {0, 0, 5, 10};
    const int32 Size = BattleCalc_Get_EQ_shield_size(Target);
    BattleCalc_Set_EQ_shield_size_bonus(Work, Size >= 1 && Size <= 3 ? Bonus[Size] : 0);
    return 0;
}

VDK_CALC_STEP(6)
{
    // Steps 21 and 23 subtract this value from the guard rates, so an action of a higher level is
    // harder to guard: level 1 costs the target 10 points and level 5 costs 20. Levels outside 1
    // to 5 store 0.
    constexpr int32 Bonus[] = {0, 10, 12, 15, 18, 20};
    const int32 Level = CalcSheet_Action(Action).km_skill_lv;
    BattleCalc_Set_ACT_level_bonus(Work, Level >= 1 && Level <= 5 ? Bonus[Level] : 0);
    return 0;
}

VDK_CALC_STEP(10)
{
    // The last condition needs a monster on at least one side, so a blow between two party units
    // cannot raise the offence trigger. A caster that is the last unit of its union is ruled out
    // as well.
    const bool bPossible =
        !IsTriggerFreeBattle(Caster) && BattleSequence_IsLastUnit_In_SameUnion(Caster) == 0 &&
        BattleCalc_Get_PROG_USE_ACTION_MAGIC_CATEGORY(Action) != TRIGGER_MAGIC_CATEGORY &&
        !Bit(CalcSheet_Action(Action).km_seigyo, CONTROL_NO_REACTION) &&
        (BattleCalc_Get_PROG_UNIT_IS_MONSTER(Caster) || BattleCalc_Get_PROG_UNIT_IS_MONSTER(Target));
    BattleCalc_Set_CT1_check_flag(Work, bPossible ? 1 : 0);
    return 0;
}

VDK_CALC_STEP(11)
{
    // This exit comes before the combo rule below, so a combo cannot force a trigger that step 10
    // ruled out.
    if (!BattleCalc_Get_CT1_check_flag(Work))
    {
        BattleCalc_Set_CT1_accrual_rate(Work, 0);
        return 0;
    }
    const int32 Base = Bit(CalcSheet_Action(Action).km_action_attr, ATTR_UNIT_RATES)
                           ? int32(BattleCalc_Get_battle_work_eq_weapon_cro_onrate(Caster))
                           : int32(CalcSheet_Action(Action).km_ct_emergent_offset);
    BattleCalc_Set_CT1_accrual_rate(Work, appWrapAdd(Base, BattleCalc_Get_etc_bttle_ct_incidence(Caster)));
    ApplyTriggerStatuses<&BattleCalc_Get_CT1_accrual_rate, &BattleCalc_Set_CT1_accrual_rate>(Caster, Work);
    // A negative offset can pull the sum below zero, for example 5 with an offset of -20 gives
    // -15, which is stored as 0.
    if (CalcTemp_Row().km_CT1_accrual_rate < 0)
        BattleCalc_Set_CT1_accrual_rate(Work, 0);
    // The combo rule stands last on purpose of order: it replaces whatever the statuses left,
    // including a rate that unit status 10 has just cleared.
    if (BattleCalc_Get_action_combo_flag())
        BattleCalc_Set_CT1_accrual_rate(Work, 100);
    return 0;
}

VDK_CALC_STEP(12)
{
    // Success also raises GO_TO_SUM, so the guard, dodge, even and defence trigger steps that test
    // it are passed over. Step 20 reads it as well and refuses the reaction to a caster that is no
    // monster.
    if (Roll(BattleCalc_Get_CT1_accrual_rate(Work)))
    {
        BattleCalc_Set_CT1_flag(Work, 1);
        BattleCalc_Set_GO_TO_SUM(Work, 1);
    }
    else
        BattleCalc_Set_CT1_flag(Work, 0);
    return 0;
}

VDK_CALC_STEP(13)
{
    if (!BattleCalc_Get_CT1_flag(Work))
    {
        BattleCalc_Set_CT1_exercise_rate(Work, 0);
        return 0;
    }
    // When the setting refuses the caster, the exercise rate keeps its earlier value; it is not
    // reset to 0 as it is without a trigger.
    if (!AutoSettingAllows(BattleCalc_Get_GAME_config_CT1_AUTO(), Caster))
        return 0;
    // The caster's success bonus counts in both cases. The action bit decides whether the weapon's
    // rate or the action's own value is added to it.
    const int32 Rate =
        Bit(CalcSheet_Action(Action).km_action_attr, ATTR_UNIT_RATES)
            ? appWrapAdd(BattleCalc_Get_battle_work_eq_weapon_cro_scrate(Caster),
                         BattleCalc_Get_etc_bttle_co_success(Caster))
            : appWrapAdd(BattleCalc_Get_etc_bttle_co_success(Caster), BattleCalc_Get_PROG_CT_ACT(Action));
    BattleCalc_Set_CT1_exercise_rate(Work, Rate < 0 ? 0 : Rate);
    return 0;
}

VDK_CALC_STEP(14)
{
    // The roll takes place under setting 1 alone. Under other settings the success flag is left as
    // it is, even where step 13 has stored a rate.
    if (BattleCalc_Get_GAME_config_CT1_AUTO() != 1)
        return 0;
    BattleCalc_Set_CT1_success_flag(Work, Roll(BattleCalc_Get_CT1_exercise_rate(Work)) ? 1 : 0);
    return 0;
}

VDK_CALC_STEP(20)
{
    const FActionRow& A = CalcSheet_Action(Action);
    // One true condition is enough to close reactions. They look at both sides: the caster's
    // action, growth, combo and statuses, and the target's ragdoll state, unit status and union.
    // The flag is written in either case, so a value from an earlier blow cannot remain.
    const bool bBlocked = (GoToSum() && !BattleCalc_Get_PROG_UNIT_IS_MONSTER(Caster)) ||
                          SkillGrowth_ActionIsNewSkill_ForCalc(Caster, Action) == 1 ||
                          (BattleSequence_IsLastUnit_In_SameUnion(Caster) != 0 &&
                           BattleCalc_Get_action_final_combo_flag(Caster) == 1) ||
                          BattleCalc_Get_PROG_GET_RAGDOLL_NOW(Target) != 0 ||
                          Bit(A.km_seigyo, CONTROL_NO_REACTION) ||
                          BattleCalc_Get_unit_status(Target, UNIT_STATUS_NO_REACTION) ||
                          CarriesNoReactionStatus(Caster) || TargetUnionForbidsReaction(Caster, Target);
    BattleCalc_Set_reaction_check_flag(Work, bBlocked ? 0 : 1);
    return 0;
}

// Shield guard rate.
VDK_CALC_STEP(21)
{
    if (GoToSum())
        return 0;
    const FActionRow& A = CalcSheet_Action(Action);
    // Any of these stores 0: reactions closed, equipment style 1 to 7, no shield, a monster whose
    // shield count is 1, or an action that forbids shield guards.
    if (!ReactionAllowed() ||
        (BattleCalc_Get_EQ_style(Target) >= 1 && BattleCalc_Get_EQ_style(Target) <= 7) ||
        BattleCalc_Get_EQ_shield_size(Target) == 0 ||
        (BattleCalc_Get_PROG_UNIT_IS_MONSTER(Target) &&
         BattleCalc_Get_unit_characters_shield_count(Target) == 1) ||
        Bit(A.km_act_seigyo, ACT_NO_SHIELD_GUARD))
    {
        BattleCalc_Set_shield_guard_accrual_rate(Work, 0);
        return 0;
    }
    // Steps 5 and 6 must have filled both bonuses. Example: shield evasion 30, action level 4
    // (18), guard bonus 5 and shield size 3 (10) give 30 - 18 + 5 + 10 = 27. Lock-up 14 or 18 then
    // halves it to 13.
    const int32 Level = CalcTemp_Row().km_ACT_level_bonus;
    const int32 SizeBonus = CalcTemp_Row().km_EQ_shield_size_bonus;
    int32 Rate = 0;
    if (IsPhysical(A))
        Rate = appWrapAdd(appWrapSub(BattleCalc_Get_battle_work_eq_shield_eva_butsu(Target), Level),
                          appWrapAdd(BattleCalc_Get_etc_bttle_guard_up_butsu(Target), SizeBonus));
    else if (IsMagical(A))
        Rate = appWrapAdd(appWrapSub(BattleCalc_Get_battle_work_eq_shield_eva_mgc(Target), Level),
                          appWrapAdd(BattleCalc_Get_etc_bttle_guard_up_mgc(Target), SizeBonus));
    StoreGuardRate<&BattleCalc_Set_shield_guard_accrual_rate>(Work, Rate, Caster, Target);
    return 0;
}

VDK_CALC_STEP(22)
{
    // Success sets the reaction flag as well, which step 30 needs before it allows a defence
    // trigger.
    if (!GoToSum())
        RollReaction<&BattleCalc_Set_shield_guard_success_flag, true>(
            BattleCalc_Get_shield_guard_accrual_rate(Work), Work);
    return 0;
}

// Weapon guard rate.
VDK_CALC_STEP(23)
{
    if (GoToSum())
        return 0;
    const FActionRow& A = CalcSheet_Action(Action);
    // Equipment style 2 cannot guard with a weapon. A successful shield guard also ends the matter
    // here, so one blow does not count as guarded twice.
    if (!ReactionAllowed() || BattleCalc_Get_shield_guard_success_flag(Work) ||
        BattleCalc_Get_EQ_style(Target) == 2 || Bit(A.km_act_seigyo, ACT_NO_WEAPON_GUARD))
    {
        BattleCalc_Set_weapon_guard_accrual_rate(Work, 0);
        return 0;
    }
    if (IsPhysical(A))
    {
        // The sum resembles the shield guard rate of step 21 but has no size bonus. Evasion 25,
        // guard bonus 5 and action level 2 (12) give 18.
        const int32 Rate = appWrapSub(appWrapAdd(BattleCalc_Get_battle_work_eq_weapon_eva_butsu(Target),
                                                 BattleCalc_Get_etc_bttle_guard_up_butsu(Target)),
                                      CalcTemp_Row().km_ACT_level_bonus);
        StoreGuardRate<&BattleCalc_Set_weapon_guard_accrual_rate>(Work, Rate, Caster, Target);
    }
    else if (IsMagical(A))
        BattleCalc_Set_weapon_guard_accrual_rate(Work, 0);
    return 0;
}

VDK_CALC_STEP(24)
{
    if (!GoToSum())
        RollReaction<&BattleCalc_Set_weapon_guard_success_flag, true>(
            BattleCalc_Get_weapon_guard_accrual_rate(Work), Work);
    return 0;
}

// Dodge rate.
VDK_CALC_STEP(25)
{
    if (GoToSum())
        return 0;
    const FActionRow& A = CalcSheet_Action(Action);
    if (!ReactionAllowed() || BattleCalc_Get_weapon_guard_success_flag(Work) ||
        Bit(A.km_act_seigyo, ACT_NO_AVOID))
    {
        BattleCalc_Set_avoid_accrual_rate(Work, 0);
        return 0;
    }
    // Union status 21 stores 100 directly, so the halving under lock-up does not apply to it. The
    // test comes after the exits above, so the status cannot reopen a reaction that is already
    // closed.
    if (BattleCalc_Get_union_status(Target, 21))
    {
        BattleCalc_Set_avoid_accrual_rate(Work, 100);
        return 0;
    }
    if (IsPhysical(A) || IsMagical(A))
    {
        StoreGuardRate<&BattleCalc_Set_avoid_accrual_rate>(Work, BattleCalc_Get_equipment_data_ct(Caster),
                                                           Caster, Target);
    }
    return 0;
}

VDK_CALC_STEP(26)
{
    if (!GoToSum())
        RollReaction<&BattleCalc_Set_avoid_success_flag, true>(BattleCalc_Get_avoid_accrual_rate(Work), Work);
    return 0;
}

// Even rate: grows as the target's HP runs low.
VDK_CALC_STEP(27)
{
    if (GoToSum())
        return 0;
    const FActionRow& A = CalcSheet_Action(Action);
    if (!ReactionAllowed() || BattleCalc_Get_avoid_success_flag(Work) || Bit(A.km_act_seigyo, ACT_NO_EVEN))
    {
        BattleCalc_Set_even_accrual_rate(Work, 0);
        return 0;
    }
    if (IsPhysical(A))
    {
        // The limits are whole-number quotients and the comparisons are strict. With 160 maximum
        // HP they are 10, 20 and 40: 9 HP gives 50, 10 gives 20, 39 gives 10 and 40 gives 5.
        const int32 Max = BattleCalc_Get_battle_work_unit_hp(Target);
        const int32 Now = BattleCalc_Get_battle_work_unit_hp_now(Target);
        const int32 Rate = Now < Max / 16 ? 50 : (Now < Max / 8 ? 20 : (Now < Max / 4 ? 10 : 5));
        StoreGuardRate<&BattleCalc_Set_even_accrual_rate>(Work, Rate, Caster, Target);
    }
    else if (IsMagical(A))
        BattleCalc_Set_even_accrual_rate(Work, 0);
    return 0;
}

VDK_CALC_STEP(28)
{
    // The false argument keeps an even from setting the reaction flag, so an even by itself does
    // not open the defence trigger in step 30.
    if (!GoToSum())
        RollReaction<&BattleCalc_Set_even_success_flag, false>(BattleCalc_Get_even_accrual_rate(Work), Work);
    return 0;
}

VDK_CALC_STEP(30)
{
    // This test stands before the GoToSum test. Both it and the action bit further down raise
    // GO_TO_SUM, the flag on which steps 31 to 35 pass, and leave the CT2 check flag unwritten.
    if (IsTriggerFreeBattle(Caster))
        BattleCalc_Set_GO_TO_SUM(Work, 1);
    else if (GoToSum())
        return 0;
    else if (Bit(CalcSheet_Action(Action).km_act_seigyo, ACT_NO_DEFENCE_TRIGGER))
        BattleCalc_Set_GO_TO_SUM(Work, 1);
    else
        BattleCalc_Set_CT2_check_flag(Work, BattleCalc_Get_reaction_flag(Work) == 1 ? 1 : 0);
    return 0;
}

VDK_CALC_STEP(31)
{
    if (GoToSum())
        return 0;
    if (!BattleCalc_Get_CT2_check_flag(Work))
    {
        BattleCalc_Set_CT2_accrual_rate(Work, 0);
        return 0;
    }
    // A shield guard takes the shield's rate and a weapon guard the weapon's, each with the
    // target's own incidence bonus. A dodge has no gear to ask and uses speed instead: speed 50
    // gives 50 * 1125 / 1000 = 56.
    if (BattleCalc_Get_shield_guard_success_flag(Work) || BattleCalc_Get_weapon_guard_success_flag(Work))
    {
        const int32 Start = BattleCalc_Get_shield_guard_success_flag(Work)
                                ? BattleCalc_Get_battle_work_eq_shield_crd_onrate(Target)
                                : BattleCalc_Get_battle_work_eq_weapon_crd_onrate(Target);
        const int32 Rate = appWrapAdd(Start, BattleCalc_Get_etc_bttle_ct_incidence(Target));
        BattleCalc_Set_CT2_accrual_rate(Work, Rate < 0 ? 0 : Rate);
    }
    else if (BattleCalc_Get_avoid_success_flag(Work))
        BattleCalc_Set_CT2_accrual_rate(Work, BattleCalc_Get_battle_work_unit_spd(Target) * 1125 / 1000);
    return 0;
}

VDK_CALC_STEP(32)
{
    // Works on the rate that step 31 stored, so it has to run after that step and before the roll
    // in step 33.
    if (!GoToSum())
        ApplyTriggerStatuses<&BattleCalc_Get_CT2_accrual_rate, &BattleCalc_Set_CT2_accrual_rate>(Caster,
                                                                                                 Work);
    return 0;
}

VDK_CALC_STEP(33)
{
    // A failed roll writes nothing, unlike step 12, which clears its flag.
    if (!GoToSum() && Roll(BattleCalc_Get_CT2_accrual_rate(Work)))
        BattleCalc_Set_CT2_flag(Work, 1);
    return 0;
}

VDK_CALC_STEP(34)
{
    if (GoToSum())
        return 0;
    if (!BattleCalc_Get_CT2_flag(Work))
    {
        BattleCalc_Set_CT2_exercise_rate(Work, 0);
        return 0;
    }
    // The setting is judged for the target here, since the defender is the one who carries out
    // this trigger. A refusal leaves the stored rate unchanged.
    if (!AutoSettingAllows(BattleCalc_Get_GAME_config_CT2_AUTO(), Target))
        return 0;
    // Follows the same split as step 31 but reads the success rates. A dodge takes speed * 12 /
    // 10, so speed 33 gives 39.
    if (BattleCalc_Get_shield_guard_success_flag(Work) || BattleCalc_Get_weapon_guard_success_flag(Work))
    {
        const int32 Auto = BattleCalc_Get_shield_guard_success_flag(Work)
                               ? BattleCalc_Get_battle_work_eq_shield_crd_scrate(Target)
                               : BattleCalc_Get_battle_work_eq_weapon_crd_scrate(Target);
        const int32 Rate = appWrapAdd(Auto, BattleCalc_Get_etc_bttle_cd_success(Target));
        BattleCalc_Set_CT2_exercise_rate(Work, Rate < 0 ? 0 : Rate);
    }
    else if (BattleCalc_Get_avoid_success_flag(Work) == 1)
        BattleCalc_Set_CT2_exercise_rate(Work, BattleCalc_Get_battle_work_unit_spd(Target) * 12 / 10);
    return 0;
}

VDK_CALC_STEP(35)
{
    if (GoToSum())
        return 0;
    if (Roll(BattleCalc_Get_CT2_exercise_rate(Work)))
    {
        // The kind of trigger follows the reaction that succeeded, in the order shield, weapon,
        // dodge.
        int32 (*Kind)(int32, int32) = nullptr;
        if (BattleCalc_Get_shield_guard_success_flag(Work))
            Kind = &BattleCalc_Set_CT2_shield_guard_success_flag;
        else if (BattleCalc_Get_weapon_guard_success_flag(Work))
            Kind = &BattleCalc_Set_CT2_weapon_guard_success_flag;
        else if (BattleCalc_Get_avoid_success_flag(Work))
            Kind = &BattleCalc_Set_CT2_avoid_success_flag;
        // Without a successful guard or dodge there is no kind to report, so even a won roll sets
        // no success flag.
        if (Kind)
        {
            Kind(Work, 1);
            BattleCalc_Set_CT2_success_flag(Work, 1);
        }
    }
    else
    {
        // A lost roll clears the three kinds together with the common flag, so they cannot
        // disagree with it.
        BattleCalc_Set_CT2_shield_guard_success_flag(Work, 0);
        BattleCalc_Set_CT2_weapon_guard_success_flag(Work, 0);
        BattleCalc_Set_CT2_avoid_success_flag(Work, 0);
        BattleCalc_Set_CT2_success_flag(Work, 0);
    }
    return 0;
}
