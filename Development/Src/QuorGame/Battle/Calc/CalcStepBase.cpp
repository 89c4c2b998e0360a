// Status hit, damage and recovery bases, instant death, advantage, lock-up
// and status modifier steps.
#include "Development/Src/QuorGame/Battle/Calc/CalcHelpers.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcReadout.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcStepShared.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

#include <algorithm>

using namespace CalcStep;

namespace
{
// Turns the attack power, defence and multiplier in the shared temp row into a damage or recovery
// base and then adjusts it. Steps 270 to 272 decide whether a status lands and pass their result
// on through the attack rate and the hit flag. Steps 290 to 362 hold alternative ways to set a
// base, with 354 rolling for instant death instead. Steps 370 to 425 serve to adjust the damage
// base, so they need one set first; 420 to 422 do it as a chain over the final damage factor. A
// step returns 1 to end the formula and 0 to go on.
constexpr int32 DAMAGE_UP_FLAG = 108123;

int32 AP()
{
    return CalcTemp_Row().km_BTL_AP;
}
int32 AT()
{
    return CalcTemp_Row().km_BTL_AT;
}
int32 DP()
{
    return CalcTemp_Row().km_BTL_DP;
}
int32 DamageBase()
{
    return CalcTemp_Row().km_HP_DAMAGE_BASE;
}
void SetDamageBase(int32 Value)
{
    BattleCalc_Set_HP_DAMAGE_BASE(SIDE_TARGET, Value);
}
// Tested before each status or instant death roll here; a set flag keeps the roll from happening.
bool Safety()
{
    return BattleCalc_Get_safety_flag(0) != 0;
}
// -1 is the mark that step 270 leaves, so 270 has to run before 271 and 272.
bool StatusRollSkipped()
{
    return CalcTemp_Row().km_status_hit_flag == -1 || Safety();
}

// (AP - DP) * AT, divided by Divisor; a weak blow still deals a little.
BATTLE_HOT
int32 DamageOrGraze(int32 Caster, int32 Divisor)
{
    // Equal values take this branch and give 0; only a defence above the power leads to the random
    // graze. 80 against 50 with a multiplier of 3 gives 90, or 45 with a divisor of 2.
    if (AP() >= DP())
        return appWrapMul(appWrapSub(AP(), DP()), AT()) / Divisor;
    // The divisor does not touch this result. The + 1 keeps the limit above 0 for a stat of 0; a
    // monster with strength 10 passes 21.
    return Battle_Random(BattleCalc_Get_PROG_UNIT_IS_MONSTER(Caster)
                             ? BattleCalc_Get_battle_work_unit_str(Caster) * 2 + 1
                             : BattleCalc_Get_battle_work_eq_weapon_ap_butsu(Caster) + 1);
}

// Base * (Percent + 100) / 100.
void ScaleDamageBase(int32 Percent)
{
    // A negative percentage lowers the base: -25 turns 200 into 150.
    SetDamageBase(appWrapMul(DamageBase(), appWrapAdd(Percent, 100)) / 100);
}

// Recovery (AP - DP) * AT into Set; a recovery weaker than the defence ends
// the formula.
int32 RecoveryOrStop(int32 (*Set)(int32, int32))
{
    // Equal values do not stop the formula: they store 0 and go on.
    if (AP() < DP())
    {
        Set(SIDE_TARGET, 0);
        return 1;
    }
    Set(SIDE_TARGET, appWrapMul(appWrapSub(AP(), DP()), AT()));
    return 0;
}

void AdvantageBy(int32 At, int32 Dp)
{
    // The floor at 0 keeps a weaker attack side from lowering the damage. With 150 against 50, a
    // base of 1000 gains 1000 * 100 / 500 = 200; a lead of 500 doubles it.
    const int32 Work = std::max(appWrapSub(At, Dp), 0);
    SetDamageBase(appWrapAdd(DamageBase(), appWrapMul(DamageBase(), Work) / 500));
}
} // namespace

VDK_CALC_STEP(270)
{
    if (BattleCalc_Get_PROG_SET_STATUS_SET(Caster, Target, Action) < 0)
    {
        // With this mark, 271 and 272 leave the rate and the flag alone.
        BattleCalc_Set_status_hit_flag(Work, -1);
        return 0;
    }
    if (Safety())
        return 0;
    const FActionRow& A = CalcSheet_Action(Action);
    int32 Rate = 0;
    // Bit 19 goes before bit 20 and selects strength, the other magic. The stat only adds a random
    // spread: 42 passes 42 / 4 + 1 = 11 as the limit.
    if (Bit(A.km_seigyo, 19) || Bit(A.km_seigyo, 20))
    {
        const int32 Stat = Bit(A.km_seigyo, 19) ? BattleCalc_Get_battle_work_unit_str(Caster)
                                                : BattleCalc_Get_battle_work_unit_mgc(Caster);
        const int32 Bonus = BattleCalc_Get_etc_bttle_addition_success(Caster);
        Rate = appWrapAdd(appWrapAdd(Bonus, Battle_Random(Stat / 4 + 1)), A.km_at_rate);
    }
    else if (Bit(A.km_seigyo, 21))
    {
        // The same sum as above with speed as the stat.
        const int32 Spread = Battle_Random(BattleCalc_Get_battle_work_unit_spd(Caster) / 4 + 1);
        Rate =
            appWrapAdd(appWrapAdd(Spread, BattleCalc_Get_etc_bttle_addition_success(Caster)), A.km_at_rate);
    }
    else
        Rate = appWrapAdd(BattleCalc_Get_etc_bttle_addition_success(Caster), A.km_at_rate);
    // An action without bits 19 to 21 gets no random part. The sum is stored without limits; step
    // 271 clamps it only where a shift applies.
    BattleCalc_Set_status_attack_rate(Work, Rate);
    return 0;
}

VDK_CALC_STEP(271)
{
    if (StatusRollSkipped())
        return 0;
    int32 Rate = CalcTemp_Row().km_status_attack_rate;
    // Replaces the rate before the shifts, so status 23 still brings it down to 90.
    if (BattleCalc_Get_unit_status(Target, 8))
        Rate = 100;
    struct FShift
    {
        int32 Status;
        int32 Delta;
    };
    // Statuses 22 to 24 lower the rate and 25 to 27 raise it; several can apply at once.
    constexpr FShift Shifts[] = {{22, -5}, {23, -10}, {24, -15}, {25, 5}, {26, 10}, {27, 15}};
    // The union's statuses are read once (a negative target has none).
    const FHeldStatuses Held = FHeldStatuses::OfUnion(Target >= 0 ? Target / UNION_SLOT_COUNT : -1);
    for (const FShift& S : Shifts)
    {
        if (Target < 0 || !Held(S.Status))
            continue;
        Rate = appWrapAdd(Rate, S.Delta);
        // Clamped after each shift and not once at the end: a rate of 3 with statuses 22 and 25
        // drops to 0 and then rises to 5. Only the limit that the shift moves towards is checked.
        Rate = S.Delta < 0 ? std::max(Rate, 0) : std::min(Rate, 100);
    }
    BattleCalc_Set_status_attack_rate(Work, Rate);
    return 0;
}

VDK_CALC_STEP(272)
{
    // When skipped, the flag keeps its value, so a -1 from step 270 reaches step 510, which then
    // shows neither a status nor a resist.
    if (!StatusRollSkipped())
        BattleCalc_Set_status_hit_flag(Work, Roll(BattleCalc_Get_status_attack_rate(Work)) ? 1 : 0);
    return 0;
}

// The steps below share this body; only 330 halves the result.
#define VDK_GRAZE_STEP(N, Divisor)                                                                           \
    VDK_CALC_STEP(N)                                                                                         \
    {                                                                                                        \
        SetDamageBase(DamageOrGraze(Caster, Divisor));                                                       \
        return 0;                                                                                            \
    }
VDK_GRAZE_STEP(290, 1)
VDK_GRAZE_STEP(332, 1)
VDK_GRAZE_STEP(340, 1)
VDK_GRAZE_STEP(341, 1)
VDK_GRAZE_STEP(330, 2)
#undef VDK_GRAZE_STEP

VDK_CALC_STEP(331)
{
    return 0;
}

VDK_CALC_STEP(344)
{
    // No graze branch here: power below the defence gives a negative base.
    SetDamageBase(appWrapMul(appWrapSub(AP(), DP()), AT()));
    return 0;
}

VDK_CALC_STEP(362)
{
    int32 Damage = 0;
    // Power below the defence stores 0 instead of a graze.
    if (AP() >= DP())
    {
        Damage = appWrapMul(appWrapSub(AP(), DP()), AT());
        // Breed 31 takes ten times the damage: 20 over the defence with a multiplier of 2 gives
        // 400.
        if (BattleCalc_Get_Global_breed(Target) == 31)
            Damage = appWrapMul(Damage, 10);
    }
    SetDamageBase(Damage);
    return 0;
}

VDK_CALC_STEP(300)
{
    // Ignores the defence, while 342 and 343 subtract it and can end the formula.
    BattleCalc_Set_HP_RECOVER_BASE(SIDE_TARGET, appWrapMul(AP(), AT()));
    return 0;
}

VDK_CALC_STEP(342)
{
    return RecoveryOrStop(&BattleCalc_Set_HP_RECOVER_BASE);
}

VDK_CALC_STEP(343)
{
    return RecoveryOrStop(&BattleCalc_Set_AP_RECOVER_BASE);
}

VDK_CALC_STEP(352)
{
    const int32 HpNow = BattleCalc_Get_battle_work_union_hp_now(Target);
    const int32 ApNow = BattleCalc_Get_battle_work_union_ap_now(Target);
    // Moves the two pools towards each other by a sixth of their gap: 700 HP and 100 AP give an HP
    // damage of 100 and an AP damage of -100, a negative damage being a gain.
    SetDamageBase(appWrapSub(HpNow, ApNow) / 6);
    BattleCalc_Set_AP_DAMAGE_BASE(SIDE_TARGET, appWrapSub(ApNow, HpNow) / 6);
    return 0;
}

VDK_CALC_STEP(353)
{
    // A percentage of the unit's HP. AT 2, AP 10 and a teeth value of 6 make 15, so 400 HP give
    // 60. The floor keeps a large teeth value from turning the damage into recovery.
    const int32 Scratch = std::max(
        appWrapAdd(appWrapSub(appWrapMul(AT(), AP()), BattleCalc_Get_etc_bttle_addition_teeth(Target)), 1),
        0);
    BattleCalc_Set_Calc_temp_work(Scratch);
    SetDamageBase(appWrapMul(BattleCalc_Get_battle_work_unit_hp(Target), Scratch) / 100);
    return 0;
}

VDK_CALC_STEP(355)
{
    // Again a percentage, here of the union's HP: AT 1 and AP 24 make 25, a quarter.
    const int32 Scratch = std::max(appWrapAdd(appWrapMul(AT(), AP()), 1), 0);
    BattleCalc_Set_Calc_temp_work(Scratch);
    BattleCalc_Set_HP_RECOVER_BASE(SIDE_TARGET,
                                   appWrapMul(BattleCalc_Get_battle_work_union_hp(Target), Scratch) / 100);
    return 0;
}

VDK_CALC_STEP(360)
{
    // The multiplier alone is the percentage; attack power and defence play no part.
    SetDamageBase(appWrapMul(BattleCalc_Get_battle_work_union_hp_now(Target), AT()) / 100);
    return 0;
}

VDK_CALC_STEP(361)
{
    // Two and a half times the caster's current HP, cut to a whole number: 41 gives 102.
    SetDamageBase(appWrapMul(BattleCalc_Get_battle_work_unit_hp_now(Caster), 25) / 10);
    return 0;
}

// Curse: instant death by the action's own power.
VDK_CALC_STEP(354)
{
    if (Safety())
    {
        // A hit barred by the safety flag shows as a resist here, while step 365 leaves the
        // display alone.
        BattleCalc_Set_disp_regist_flag(1);
        return 0;
    }
    BattleCalc_Set_curse_hit_rate(Work, std::max(appWrapMul(AT(), AP()), 0));
    if (Roll(CalcTemp_Row().km_curse_hit_rate))
    {
        // Damage equal to the current HP takes all of it. The return of 1 matters, since step 450
        // would overwrite this field with its own share.
        BattleCalc_Set_HP_DAMAGE_UNIT(SIDE_TARGET, BattleCalc_Get_battle_work_unit_hp_now(Target));
        return 1;
    }
    return 0;
}

// Instant death of the union, else of the unit.
VDK_CALC_STEP(365)
{
    if (Safety())
        return 0;
    // The unit roll below happens only after this one fails, so at most one of the two damages is
    // set.
    if (Roll(CalcTemp_Row().km_union_sokusi_rate))
    {
        BattleCalc_Set_HP_DAMAGE_UNION(SIDE_TARGET, BattleCalc_Get_battle_work_union_hp_now(Target));
        return 1;
    }
    if (Roll(CalcTemp_Row().km_sokusi_rate))
    {
        BattleCalc_Set_HP_DAMAGE_UNIT(SIDE_TARGET, BattleCalc_Get_battle_work_unit_hp_now(Target));
        return 1;
    }
    return 0;
}

VDK_CALC_STEP(370)
{
    // Needs the pair that step 230 stores.
    AdvantageBy(CalcTemp_Row().km_BTL_ATTRIBUTE_AT, CalcTemp_Row().km_BTL_ATTRIBUTE_DP);
    return 0;
}

VDK_CALC_STEP(380)
{
    // Needs the pair that step 240 stores.
    AdvantageBy(CalcTemp_Row().km_BTL_TYPE_AT, CalcTemp_Row().km_BTL_TYPE_DP);
    return 0;
}

// Special breed category of the caster against the target's breed category.
VDK_CALC_STEP(400)
{
    const int32 N = BattleCalc_Get_Global_breed_category(Target);
    if (N < 1 || N > 13)
        return 0;
    // Categories 1 to 13 map to 4 to 16.
    if (BattleUnit_MakeParam_CheckSpBreedCategory(Caster, N + 3) == 1)
        ScaleDamageBase(BattleUnit_MakeParam_GetSpBreedCategoryNum(Caster, N + 3));
    return 0;
}

VDK_CALC_STEP(410)
{
    const int32 N = BattleCalc_Get_Global_breed(Target);
    if (N < 1 || N > 33)
        return 0;
    // Breeds 1 to 33 map to 17 to 49, just above the range of step 400.
    if (BattleUnit_MakeParam_CheckSpBreed(Caster, N + 16) == 1)
        ScaleDamageBase(BattleUnit_MakeParam_GetSpBreedNum(Caster, N + 16));
    return 0;
}

VDK_CALC_STEP(420)
{
    const int32 S = BattleCalc_Get_PROG_UNION_LOCKUP_STATUS(Caster, Target);
    // Sets the factor afresh. Status 99 is not listed and gives 100, which step 421 doubles to
    // 200.
    const int32 Factor = (S == 15 || S == 19) ? 125 : (S == 13 || S == 17) ? 150 : (S == 18) ? 75 : 100;
    BattleCalc_Set_Final_damage_factor(Work, Factor);
    return 0;
}

VDK_CALC_STEP(421)
{
    if (BattleCalc_Get_PROG_UNION_LOCKUP_STATUS(Caster, Target) == 99)
        BattleCalc_Set_Final_damage_factor(Work, appWrapMul(CalcTemp_Row().km_Final_damage_factor, 2));
    return 0;
}

VDK_CALC_STEP(422)
{
    // The factor has no effect on the damage until this step, so 420 and 421 must come first.
    SetDamageBase(appWrapMul(DamageBase(), CalcTemp_Row().km_Final_damage_factor) / 100);
    return 0;
}

// Status modifiers of the damage base.
VDK_CALC_STEP(425)
{
    // Each modifier works on the result of the one before; a missing status row skips its
    // modifier.
    if (BattleCalc_Get_union_status(Caster, 24))
        if (const auto* Row = UnionStatusRow(24))
            ScaleDamageBase(Row->km_union_offset_plus_damage);
    // ScaleDamageBase adds the field to 100, so a reduction needs a negative value: -30 leaves 70
    // percent.
    if (BattleCalc_Get_union_status(Target, 27))
        if (const auto* Row = UnionStatusRow(27))
            ScaleDamageBase(Row->km_union_offset_minus_damage);
    if (BattleCalc_Get_unit_status(Target, 31))
        if (const auto* Row = UnitStatusRow(31))
            ScaleDamageBase(Row->km_unit_offset_minus_damage);
    // Raises a monster's damage by half but cuts that of any other caster to 80 percent.
    if (BattleCalc_GET_PROG_GET_GLOBAL_FLAG(DAMAGE_UP_FLAG) == 1)
        SetDamageBase(appWrapMul(DamageBase(), BattleCalc_Get_PROG_UNIT_IS_MONSTER(Caster) ? 150 : 80) / 100);
    if (BattleCalc_Get_union_status(Target, 59))
        SetDamageBase(DamageBase() / 2);
    return 0;
}
