// Attribute, attack type and attack-power / defence bonus steps.
#include "Development/Src/QuorGame/Battle/Calc/CalcHelpers.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcReadout.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcStepShared.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

#include <iterator>

using namespace CalcStep;

namespace
{
// Fills the attack and defence values that the damage steps read, all kept in the shared temp row.
// Steps 230 and 240 pick getters from parallel tables by attribute or attack type and store an
// attack and defence pair. Steps 250 to 254, 261 and 262 share RunBonusStep, which takes its rule
// from GBonusSteps at compile time and rewrites BTL_AP or BTL_DP in place. Steps 255 and 260
// rewrite the same two fields, so each of these works on what the steps before it left. Every step
// here returns 0, which lets the formula go on.
enum class ESelector : uint8
{
    EqStyle,
    WeaponCategory,
    SkillKind, // lowest of bits 19-23 of the control flags
    MagicCategory,
    ItemCategory,
};

// StyleFactor has no 100 built in: a bonus of 20 with a style value of 80 leaves the power as it
// is, while a Percent bonus of 20 gives 120 percent. Add treats the bonus as points.
enum class ECombine : uint8
{
    StyleFactor, // value * (bonus + eq_style_btl_ap) / 100
    Percent,     // value * (bonus + 100) / 100
    Add,         // value + bonus
};

// One row per step number. The impress code looked up is BaseCode plus the category, so the codes
// of a row have to be consecutive.
struct FBonusStep
{
    int32 Step;
    bool bDefence; // BTL_DP of the target, else BTL_AP of the caster
    ESelector Selector;
    int32 BaseCode; // impress code of category 0
    // Exclusive upper limit: with 7, categories 0 to 6 count and any other leaves the value alone.
    int32 Categories;
    ECombine Combine;
};

// A new row takes effect only with a matching VDK_BONUS_STEP line below, which finds it by its
// step number.
constexpr FBonusStep GBonusSteps[] = {
    {250, false, ESelector::EqStyle, 1100, 7, ECombine::StyleFactor},
    {251, false, ESelector::WeaponCategory, 1200, 6, ECombine::Percent},
    {252, false, ESelector::SkillKind, 1700, 5, ECombine::Percent},
    {253, false, ESelector::MagicCategory, 4000, 7, ECombine::Percent},
    {254, false, ESelector::ItemCategory, 5000, 6, ECombine::Percent},
    {261, true, ESelector::MagicCategory, 4100, 7, ECombine::Percent},
    {262, true, ESelector::ItemCategory, 5100, 6, ECombine::Add},
};

// A negative result tells RunBonusStep that no bonus applies.
[[gnu::always_inline]] inline int32 SelectCategory(ESelector Selector, int32 Caster, int32 Action)
{
    switch (Selector)
    {
        case ESelector::EqStyle:
            return BattleCalc_Get_EQ_style(Caster);
        case ESelector::WeaponCategory:
            return BattleCalc_Get_EQ_weapon_category(Caster);
        case ESelector::SkillKind:
            // With bits 20 and 22 both set, bit 20 wins and the category is 1, which step 252
            // turns into code 1701.
            for (int32 B = 19; B <= 23; ++B)
                if (Bit(CalcSheet_Action(Action).km_seigyo, B))
                    return B - 19;
            return -1;
        case ESelector::MagicCategory:
            return BattleCalc_Get_PROG_USE_ACTION_MAGIC_CATEGORY(Action);
        case ESelector::ItemCategory:
            return BattleCalc_Get_PROG_USE_ACTION_ITEM_CATEGORY(Action);
    }
    return -1;
}

// One instance per step: its row is known where the bonus is applied.
template <std::size_t Index>
BATTLE_HOT int32 RunBonusStep(int32 Caster, int32 Target, int32 Action, int32 Work)
{
    // An index past the table stops the build instead of reading beyond the rows.
    static_assert(Index < std::size(GBonusSteps), "a bonus step has its row");
    // Being constexpr, the row makes the selector, the side and the combine rule constants in each
    // instance.
    constexpr const FBonusStep& S = GBonusSteps[Index];
    const int32 Category = SelectCategory(S.Selector, Caster, Action);
    // Catches both the -1 for no category and a category past the row's last code, which would
    // otherwise look up a code that does not belong to this step.
    if (Category < 0 || Category >= S.Categories)
        return 0;
    // The bonus comes from the unit whose value changes: magic category 3 reads code 4003 of the
    // caster in step 253, but 4103 of the target in step 261.
    const int32 Bonus =
        BattleUnit_MakeParam_GetImpressHosei(S.bDefence ? Target : Caster, S.BaseCode + Category);
    // Read here because earlier steps may have rewritten it. Bonuses therefore compound: 200 with
    // a Percent bonus of 10 becomes 220, and a second bonus of 10 gives 242.
    const int32 Value = S.bDefence ? CalcTemp_Row().km_BTL_DP : CalcTemp_Row().km_BTL_AP;
    int32 Result = 0;
    switch (S.Combine)
    {
        case ECombine::StyleFactor:
            // Multiplying before dividing keeps the fraction until the end: 150 with a sum of 125
            // gives 18750 / 100 = 187.
            Result = appWrapMul(Value, appWrapAdd(Bonus, BattleCalc_Get_EQ_style_btl_ap(Caster))) / 100;
            break;
        case ECombine::Percent:
            Result = appWrapMul(Value, appWrapAdd(Bonus, 100)) / 100;
            break;
        case ECombine::Add:
            Result = appWrapAdd(Value, Bonus);
            break;
    }
    (S.bDefence ? BattleCalc_Set_BTL_DP : BattleCalc_Set_BTL_AP)(Work, Result);
    return 0;
}

using FReadout = int32 (*)(int32);

// By attribute zan, da, shou, kantu: the unit's attack and defence values and
// the offence and command-action defence sums.
constexpr FReadout GAttackAttribute[] = {
    &BattleCalc_Get_battle_eq_weapon_att_zan, &BattleCalc_Get_battle_eq_weapon_att_da,
    &BattleCalc_Get_battle_eq_weapon_att_shou, &BattleCalc_Get_battle_eq_weapon_att_kantu};
// Must keep the order of GAttackAttribute, since step 230 uses one index for all four attribute
// tables.
constexpr FReadout GDefenceAttribute[] = {
    &BattleCalc_Get_battle_work_unit_df_att_zan, &BattleCalc_Get_battle_work_unit_df_att_da,
    &BattleCalc_Get_battle_work_unit_df_att_shou, &BattleCalc_Get_battle_work_unit_df_att_kantu};
constexpr FReadout GAttributeOffence[] = {&BattleCalc_Get_etc_bttle_atk_attribute_offence_zan,
                                          &BattleCalc_Get_etc_bttle_atk_attribute_offence_da,
                                          &BattleCalc_Get_etc_bttle_atk_attribute_offence_shou,
                                          &BattleCalc_Get_etc_bttle_atk_attribute_offence_kantu};
constexpr FReadout GAttributeDefence[] = {&BattleCalc_Get_act_bttle_atk_attribute_defence_zan,
                                          &BattleCalc_Get_act_bttle_atk_attribute_defence_da,
                                          &BattleCalc_Get_act_bttle_atk_attribute_defence_shou,
                                          &BattleCalc_Get_act_bttle_atk_attribute_defence_kantu};

// By attack type fire, thunder, ice, acid, poison.
constexpr FReadout GTypeDefence[] = {
    &BattleCalc_Get_battle_work_unit_df_fire, &BattleCalc_Get_battle_work_unit_df_thunder,
    &BattleCalc_Get_battle_work_unit_df_ice, &BattleCalc_Get_battle_work_unit_df_acid,
    &BattleCalc_Get_battle_work_unit_df_poison};
// Index 0 is the getter ending in 01, so type T reads number T + 1.
constexpr FReadout GTypeOffence[] = {
    &BattleCalc_Get_etc_bttle_atk_type_offence_01, &BattleCalc_Get_etc_bttle_atk_type_offence_02,
    &BattleCalc_Get_etc_bttle_atk_type_offence_03, &BattleCalc_Get_etc_bttle_atk_type_offence_04,
    &BattleCalc_Get_etc_bttle_atk_type_offence_05};
// Percentages on top of GTypeDefence, unlike the attribute sums, which step 230 adds as points.
constexpr FReadout GTypeDefenceSum[] = {
    &BattleCalc_Get_act_bttle_atk_type_defence_01, &BattleCalc_Get_act_bttle_atk_type_defence_02,
    &BattleCalc_Get_act_bttle_atk_type_defence_03, &BattleCalc_Get_act_bttle_atk_type_defence_04,
    &BattleCalc_Get_act_bttle_atk_type_defence_05};
} // namespace

// Attack attribute against the target's attribute defence.
VDK_CALC_STEP(230)
{
    // 0 to 3 select one attribute, 4 takes the caster's best values against a defence of 0, and
    // anything else stores 0 for both sides.
    const int32 K = BattleCalc_Get_PROG_ACT_ATTRIBUTE(Caster, Action);
    int32 At = 0;
    int32 Dp = 0;
    if (K >= 0 && K <= 3)
    {
        At = appWrapAdd(GAttackAttribute[K](Caster), GAttributeOffence[K](Caster));
        Dp = appWrapAdd(GDefenceAttribute[K](Target), GAttributeDefence[K](Target));
    }
    else if (K == 4)
        At = appWrapAdd(BattleCalc_Get_PROG_BEST_battle_eq_weapon_att(Caster),
                        BattleCalc_Get_PROG_BEST_etc_bttle_atk_attribute_offence(Caster));
    // Stored even when both are 0, so that step 370 does not read values left there before.
    BattleCalc_Set_BTL_ATTRIBUTE_AT(Work, At);
    BattleCalc_Set_BTL_ATTRIBUTE_DP(Work, Dp);
    return 0;
}

// Attack type against the target's type defence.
VDK_CALC_STEP(240)
{
    const int32 T = BattleCalc_Get_PROG_ACT_ATTACK_TYPE(Caster, Action);
    int32 At = 0;
    int32 Dp = 0;
    if (T >= 0 && T <= 4)
    {
        At = GTypeOffence[T](Caster);
        // A defence of 40 with a sum of 25 gives 40 * 125 / 100 = 50.
        Dp = appWrapMul(GTypeDefence[T](Target), appWrapAdd(GTypeDefenceSum[T](Target), 100)) / 100;
        // Statuses 9, 10 and 11 cancel the defence against fire, thunder and ice in that order,
        // and status 12 below does so for acid. Poison has no such status.
        if (T <= 2 && BattleCalc_Get_unit_status(Target, 9 + T))
            Dp = 0;
        if (T == 3 && BattleCalc_Get_unit_status(Target, 12))
            Dp = 0;
    }
    BattleCalc_Set_BTL_TYPE_AT(Work, At);
    BattleCalc_Set_BTL_TYPE_DP(Work, Dp);
    return 0;
}

// FindStepRow turns the step number into a table index at compile time; Caster, Target, Action and
// Work come from VDK_CALC_STEP.
#define VDK_BONUS_STEP(N)                                                                                    \
    VDK_CALC_STEP(N)                                                                                         \
    {                                                                                                        \
        return RunBonusStep<CalcStep::FindStepRow(GBonusSteps, N)>(Caster, Target, Action, Work);            \
    }
VDK_BONUS_STEP(250)
VDK_BONUS_STEP(251)
VDK_BONUS_STEP(252)
VDK_BONUS_STEP(253)
VDK_BONUS_STEP(254)
VDK_BONUS_STEP(261)
VDK_BONUS_STEP(262)
#undef VDK_BONUS_STEP

// Critical attack power.
VDK_CALC_STEP(255)
{
    // The critical flag has to be settled before this step runs.
    if (!BattleCalc_Get_critical_hit_flag(Work))
        return 0;
    const int32 Ap = CalcTemp_Row().km_BTL_AP;
    // Monsters gain a quarter and other units double: 80 becomes 100 or 160.
    BattleCalc_Set_BTL_AP(Work, BattleCalc_Get_PROG_UNIT_IS_MONSTER(Caster) ? appWrapMul(Ap, 125) / 100
                                                                            : appWrapMul(Ap, 2));
    return 0;
}

// Defence bonus by action kind.
VDK_CALC_STEP(260)
{
    // The physical test comes first, so an action that passes both tests uses 1500. 0 stands for
    // neither and leaves the defence alone.
    const int32 Code =
        _CalcFunc_IsPhygicsAction(Action) ? 1500 : (_CalcFunc_IsMagicalAction(Action) ? 1501 : 0);
    // A bonus of 20 lifts a defence of 50 to 60.
    if (Code)
        BattleCalc_Set_BTL_DP(
            Work, appWrapMul(CalcTemp_Row().km_BTL_DP,
                             appWrapAdd(BattleUnit_MakeParam_GetImpressHosei(Target, Code), 100)) /
                      100);
    return 0;
}
