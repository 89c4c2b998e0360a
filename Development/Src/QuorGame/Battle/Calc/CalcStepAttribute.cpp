// Attribute, attack type and attack-power / defence bonus steps.
#include "Development/Src/QuorGame/Battle/Calc/CalcStepShared.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"

#include <algorithm>

using namespace CalcStep;

namespace
{
enum class ESelector : uint8
{
    EqStyle,
    WeaponCategory,
    SkillKind, // lowest of bits 19-23 of the control flags
    MagicCategory,
    ItemCategory,
};

enum class ECombine : uint8
{
    StyleFactor, // value * (bonus + eq_style_btl_ap) / 100
    Percent,     // value * (bonus + 100) / 100
    Add,         // value + bonus
};

struct FBonusStep
{
    int32 Step;
    bool bDefence; // BTL_DP of the target, else BTL_AP of the caster
    ESelector Selector;
    int32 BaseCode; // impress code of category 0
    int32 Categories;
    ECombine Combine;
};

constexpr FBonusStep GBonusSteps[] = {
    {250, false, ESelector::EqStyle, 1100, 7, ECombine::StyleFactor},
    {251, false, ESelector::WeaponCategory, 1200, 6, ECombine::Percent},
    {252, false, ESelector::SkillKind, 1700, 5, ECombine::Percent},
    {253, false, ESelector::MagicCategory, 4000, 7, ECombine::Percent},
    {254, false, ESelector::ItemCategory, 5000, 6, ECombine::Percent},
    {261, true, ESelector::MagicCategory, 4100, 7, ECombine::Percent},
    {262, true, ESelector::ItemCategory, 5100, 6, ECombine::Add},
};

int32 SelectCategory(ESelector Selector, int32 Caster, int32 Action)
{
    switch (Selector)
    {
        case ESelector::EqStyle:
            return Unit(Caster).km_eq_style;
        case ESelector::WeaponCategory:
            return Unit(Caster).km_weapon_category;
        case ESelector::SkillKind:
            for (int32 B = 19; B <= 23; ++B)
                if (Bit(Act(Action).km_seigyo, B))
                    return B - 19;
            return -1;
        case ESelector::MagicCategory:
            return MagicCategory(Action);
        case ESelector::ItemCategory:
            return ItemCategory(Action);
    }
    return -1;
}

int32 RunBonusStep(int32 Step, int32 Caster, int32 Target, int32 Action, int32 Work)
{
    const FBonusStep* S = nullptr;
    for (const FBonusStep& Row : GBonusSteps)
        if (Row.Step == Step)
            S = &Row;
    if (!S)
        return 0;
    const int32 Category = SelectCategory(S->Selector, Caster, Action);
    if (Category < 0 || Category >= S->Categories)
        return 0;
    const int32 Bonus = Impress(S->bDefence ? Target : Caster, S->BaseCode + Category);
    const int32 Value = S->bDefence ? CalcTemp_Row().km_BTL_DP : CalcTemp_Row().km_BTL_AP;
    int32 Result = 0;
    switch (S->Combine)
    {
        case ECombine::StyleFactor:
            Result = Calc_Mul(Value, Calc_Add(Bonus, Unit(Caster).km_eq_style_btl_ap)) / 100;
            break;
        case ECombine::Percent:
            Result = Calc_Mul(Value, Calc_Add(Bonus, 100)) / 100;
            break;
        case ECombine::Add:
            Result = Calc_Add(Value, Bonus);
            break;
    }
    (S->bDefence ? BattleCalc_Set_BTL_DP : BattleCalc_Set_BTL_AP)(Work, Result);
    return 0;
}

int32 AttackAttribute(const FUnitBattleRow& U, int32 K)
{
    const int32 Values[] = {U.km_attr_atk_zan, U.km_attr_atk_da, U.km_attr_atk_syo, U.km_attr_atk_kan};
    return Values[K];
}

int32 DefenceAttribute(const FUnitBattleRow& U, int32 K)
{
    const int32 Values[] = {U.km_attr_def_zan, U.km_attr_def_da, U.km_attr_def_syo, U.km_attr_def_kan};
    return Values[K];
}

int32 TypeDefence(const FUnitBattleRow& U, int32 T)
{
    const int32 Values[] = {U.km_type_def_fire, U.km_type_def_thunder, U.km_type_def_ice, U.km_type_def_acid,
                            U.km_type_def_poison};
    return Values[T];
}
} // namespace

// Attack attribute against the target's attribute defence.
VDK_CALC_STEP(230)
{
    const int32 K = ActAttribute(Caster, Action);
    int32 At = 0;
    int32 Dp = 0;
    if (K >= 0 && K <= 3)
    {
        At = Calc_Add(AttackAttribute(Unit(Caster), K), Impress(Caster, 300 + K));
        Dp = Calc_Add(DefenceAttribute(Unit(Target), K), ActImpress(Target, 100 + K));
    }
    else if (K == 4)
    {
        const FUnitBattleRow& C = Unit(Caster);
        const int32 BestOwn = std::max({int32(C.km_attr_atk_zan), int32(C.km_attr_atk_da),
                                        int32(C.km_attr_atk_syo), int32(C.km_attr_atk_kan)});
        int32 BestImpress = 0;
        for (int32 Code = 300; Code <= 303; ++Code)
            BestImpress = std::max(BestImpress, Impress(Caster, Code));
        At = Calc_Add(BestOwn, BestImpress);
    }
    BattleCalc_Set_BTL_ATTRIBUTE_AT(Work, At);
    BattleCalc_Set_BTL_ATTRIBUTE_DP(Work, Dp);
    return 0;
}

// Attack type against the target's type defence.
VDK_CALC_STEP(240)
{
    const int32 T = ActAttackType(Caster, Action);
    int32 At = 0;
    int32 Dp = 0;
    if (T >= 0 && T <= 4)
    {
        At = Impress(Caster, 400 + T);
        Dp = Calc_Mul(TypeDefence(Unit(Target), T), Calc_Add(ActImpress(Target, 200 + T), 100)) / 100;
        if (T <= 2 && HasUnitStatus(Target, 9 + T))
            Dp = 0;
        if (T == 3 && HasUnitStatus(Target, 12))
            Dp = 0;
    }
    BattleCalc_Set_BTL_TYPE_AT(Work, At);
    BattleCalc_Set_BTL_TYPE_DP(Work, Dp);
    return 0;
}

#define VDK_BONUS_STEP(N)                                                                                    \
    VDK_CALC_STEP(N)                                                                                         \
    {                                                                                                        \
        return RunBonusStep(N, Caster, Target, Action, Work);                                                \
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
    if (!BattleCalc_Get_critical_hit_flag(Work))
        return 0;
    const int32 Ap = CalcTemp_Row().km_BTL_AP;
    BattleCalc_Set_BTL_AP(Work, IsMonster(Caster) ? Calc_Mul(Ap, 125) / 100 : Calc_Mul(Ap, 2));
    return 0;
}

// Defence bonus by action kind.
VDK_CALC_STEP(260)
{
    const int32 Code = IsPhysical(Action) ? 1500 : (IsMagical(Action) ? 1501 : 0);
    if (Code)
        BattleCalc_Set_BTL_DP(Work,
                              Calc_Mul(CalcTemp_Row().km_BTL_DP, Calc_Add(Impress(Target, Code), 100)) / 100);
    return 0;
}

namespace
{
constexpr FCalcStepBinding GBindings[] = {
    VDK_CALC_STEP_BIND(230) VDK_CALC_STEP_BIND(240) VDK_CALC_STEP_BIND(250) VDK_CALC_STEP_BIND(251)
        VDK_CALC_STEP_BIND(252) VDK_CALC_STEP_BIND(253) VDK_CALC_STEP_BIND(254) VDK_CALC_STEP_BIND(255)
            VDK_CALC_STEP_BIND(260) VDK_CALC_STEP_BIND(261) VDK_CALC_STEP_BIND(262)};
}

std::span<const FCalcStepBinding> CalcStepAttribute_Bindings()
{
    return GBindings;
}
