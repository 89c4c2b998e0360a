// Additional attacks, multi-stage hits, final damage, recovery, AP charge,
// delay, status marks and morale steps.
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
// Turns the finished damage or recovery base into the values dealt to unit and union, then handles
// delay, statuses, AP and morale. Step 428 sets the number of additional attacks and 429 their
// damage, 430 splits the base into multi-stage hits, and 450 adds the additional attacks and
// spreads the total, each reading what the others left in the temp row. Steps 451 to 454 and 462
// write recovery as negative damage. In step 450 the death rolls come before absorb and barrier
// and skip them on success.
constexpr int32 CONTROL_ADDITIONAL = 25;
constexpr int32 CONTROL_DELAY = 28;
constexpr int32 ADDITIONAL_MAX = 4;
// Has to stay a multiple of 8, because step 430 reads the percentages in groups of eight.
constexpr int32 MULTI_HIT_MAX = 32;
static_assert(sizeof(FCalcTempRow::km_TUIGEKI_DAMAGE) == ADDITIONAL_MAX * sizeof(s_int) &&
                  sizeof(FCalcTempRow::km_TADAN_DAMAGE) == MULTI_HIT_MAX * sizeof(s_int),
              "the temp work holds every additional and multi-stage hit");
// The counter of a barrier status is the number of hits it can still block.
constexpr int32 STATUS_PHYSICAL_BARRIER = 21;
constexpr int32 STATUS_MAGIC_BARRIER = 23;

FCalcTempRow& Temp()
{
    return CalcTemp_Row();
}

bool Safety()
{
    return BattleCalc_Get_safety_flag(0) != 0;
}

// Damage percentage of multi-stage hit I (1-32) of the action.
int32 MultiHitPercent(const FActionRow& A, int32 I)
{
    return CalcSheet_ReadAt<uint8>(A.km_hit_dmgrate, I - 1);
}

// Every damage value of the hit on the target, through F.
template <class F> void ForEachTargetDamage(F&& Change)
{
    // The damage base and the AP values are left out, so even a blocked hit keeps the
    // km_HP_DAMAGE_BASE that ChargeAp reads.
    FCalcTempRow& T = Temp();
    BattleCalc_Set_HP_DAMAGE_UNIT(SIDE_TARGET, Change(T.km_HP_DAMAGE_UNIT));
    BattleCalc_Set_HP_DAMAGE_UNION(SIDE_TARGET, Change(T.km_HP_DAMAGE_UNION));
    for (s_int& Damage : T.km_TUIGEKI_DAMAGE)
        Damage = Change(Damage);
    for (s_int& Damage : T.km_TADAN_DAMAGE)
        Damage = Change(Damage);
}

// Absorbing reverses the hit; a barrier with charges left blocks it and
// uses one charge. Returns nothing; the values change in place.
void ApplyAbsorbOrBarrier(int32 Target, bool bAbsorb, int32 Counter, int32 BarrierStatus,
                          int32 (*SetResist)(int32, int32))
{
    // Absorbing goes before the barrier and returns early, so it costs no charge.
    if (bAbsorb)
    {
        // 60 and 200 become -60 and -200, which counts as recovery.
        ForEachTargetDamage([](int32 V) { return appWrapNeg(V); });
        return;
    }
    if (Counter <= 0)
        return;
    ForEachTargetDamage([](int32) { return 0; });
    // The blocked hit shows as a resist instead of as a damage of 0.
    BattleCalc_Set_disp_damage_flag(0);
    BattleCalc_Set_disp_regist_flag(1);
    const int32 Left = Counter - 1;
    SetResist(0, Left);
    // The last charge takes the status with it: a counter of 1 leaves 0 and ends the barrier, a
    // counter of 3 leaves 2 and keeps it.
    if (Left == 0)
        _CalcFunc_ResetUnitStatus(SIDE_TARGET, BarrierStatus);
    (void)Target;
}

// Callers pass negative amounts, and the display flag is the one that a damaging hit sets too.
void SetHpRecovery(int32 UnitValue, int32 UnionValue)
{
    BattleCalc_Set_disp_damage_flag(1);
    BattleCalc_Set_HP_DAMAGE_UNIT(SIDE_TARGET, UnitValue);
    BattleCalc_Set_HP_DAMAGE_UNION(SIDE_TARGET, UnionValue);
}

// AP charge of the caster's union from the hit.
void ChargeAp(int32 Bonus)
{
    // A base of 800 with a bonus of 50 gives 400, then 400 / 16 = 25.
    const int32 Charge = appWrapMul(Temp().km_HP_DAMAGE_BASE, Bonus) / 100 / 16;
    // Negative damage is a gain, so a charge of 25 stores -30. The fixed 5 is granted even when
    // the charge rounds down to 0.
    BattleCalc_Set_AP_DAMAGE_UNION(SIDE_CASTER, appWrapSub(-5, Charge));
}

// m * 6 / (n + 5) / n over the enabled units n of the unit's union; 0 for a
// union without one.
int32 MoraleShare(int32 Unit, int32 Action)
{
    // A negative unit has no union to count and gets 0, which also keeps the division below away
    // from a count of 0.
    const int32 N = Unit < 0 ? 0 : BattleCalc_Get_Battle_work_union_unit_count(Unit);
    if (N <= 0)
        return 0;
    // The share shrinks quickly with the size of the union: an index of 100 gives 100 for one
    // unit, but 600 / 10 / 5 = 12 for five.
    return CalcSheet_Action(Action).km_moral_index * 6 / (N + 5) / N;
}
} // namespace

// Number of additional attacks.
VDK_CALC_STEP(428)
{
    const FActionRow& A = CalcSheet_Action(Action);
    // Without the control bit, or with status 11 on the caster, there are no additional attacks.
    if (!Bit(A.km_seigyo, CONTROL_ADDITIONAL) || BattleCalc_Get_unit_status(Caster, 11))
    {
        BattleCalc_Set_tuigeki_num(Work, 0);
        Temp().km_tuigeki_num = std::clamp(Temp().km_tuigeki_num, 0, ADDITIONAL_MAX);
        return 0;
    }
    int32 Kind = 0;
    int32 Stat = 0;
    // The kind of action decides both the impress code and the stat. An action that is neither
    // physical nor magical gets no additional attacks.
    if (IsPhysical(A))
    {
        Kind = 1400;
        Stat = BattleCalc_Get_battle_work_unit_str(Caster);
    }
    else if (IsMagical(A))
    {
        Kind = 1401;
        Stat = BattleCalc_Get_battle_work_unit_mgc(Caster);
    }
    else
    {
        BattleCalc_Set_tuigeki_num(Work, 0);
        return 0;
    }
    // The action's rate scales the stat plus speed: 20 with strength 60 and speed 40 gives 20 *
    // 100 / 100 = 20.
    BattleCalc_Set_tuigeki_rate(Work,
                                A.km_RG_RATE * (Stat + BattleCalc_Get_battle_work_unit_spd(Caster)) / 100);
    BattleCalc_Set_tuigeki_num(Work, appWrapAdd(BattleUnit_MakeParam_GetImpressHosei(Caster, Kind),
                                                BattleCalc_Get_PROG_TUIGEKI_NUM(Work)));
    // The bonus and the count together can leave the range; the clamp keeps them within the four
    // slots that step 429 fills.
    Temp().km_tuigeki_num = std::clamp(Temp().km_tuigeki_num, 0, ADDITIONAL_MAX);
    return 0;
}

// Damage of each additional attack.
VDK_CALC_STEP(429)
{
    const int32 N = Temp().km_tuigeki_num;
    // Keeps K - 1 inside km_multistage and the damage slots.
    if (N < 1 || N > ADDITIONAL_MAX)
        return 0;
    const FActionRow& A = CalcSheet_Action(Action);
    // Each attack is a percentage of the base as it stands: 200 with 50 and 30 gives 100 and 60.
    // After step 430 it would be a share of the split sum instead.
    for (int32 K = 1; K <= N; ++K)
        BattleCalc_Set_TUIGEKI_DAMAGE(Work, K,
                                      appWrapMul(Temp().km_HP_DAMAGE_BASE, A.km_multistage[K - 1]) / 100);
    return 0;
}

// Split of the damage base into the multi-stage hits.
VDK_CALC_STEP(430)
{
    const FActionRow& A = CalcSheet_Action(Action);
    FCalcTempRow& T = Temp();
    // Taken once, since each hit is a share of the same base and the field is replaced at the end.
    const int32 Base = T.km_HP_DAMAGE_BASE;
    // Eight percentages at a time: most of them are 0.
    for (int32 Group = 0; Group < MULTI_HIT_MAX; Group += 8)
    {
        // Eight zero bytes read as one zero number in any byte order, so the test skips a whole
        // group at once.
        if (CalcSheet_ReadAt<uint64>(A.km_hit_dmgrate, Group) == 0)
            continue;
        for (int32 I = Group + 1; I <= Group + 8; ++I)
            if (const int32 Percent = MultiHitPercent(A, I); Percent != 0)
            {
                T.km_TADAN_DAMAGE[I - 1] = appWrapMul(Base, Percent) / 100;
                // Ends up as the position of the last hit with a percentage, not as a count: 50, 0
                // and 30 give 3.
                T.km_tadan_num = I;
            }
    }
    // Unsigned, because the overflow of a signed sum is undefined in C++.
    uint32 Sum = 0;
    for (const s_int Damage : T.km_TADAN_DAMAGE)
        Sum += uint32(Damage);
    // The base becomes the sum of the rounded parts, which can be lower than before: 99 split into
    // 50 and 50 percent gives 49 + 49 = 98.
    BattleCalc_Set_HP_DAMAGE_BASE(SIDE_TARGET, int32(Sum));
    return 0;
}

// Final damage of the hit on the target.
VDK_CALC_STEP(450)
{
    FCalcTempRow& T = Temp();
    int32 Total = T.km_HP_DAMAGE_BASE;
    // Adds all four slots whatever km_tuigeki_num says, so slots without an attack have to hold 0.
    for (int32 K = 1; K <= ADDITIONAL_MAX; ++K)
        Total = appWrapAdd(Total, BattleCalc_Get_TUIGEKI_DAMAGE(Work, K));
    BattleCalc_Set_HP_DAMAGE_BASE(SIDE_TARGET, Total);
    BattleCalc_Get_PROG_CALC_TADAN_HIT(Caster, Target, Action);
    BattleCalc_Set_disp_damage_flag(1);
    // The unit takes 30 percent and the union the whole: a total of 200 gives 60 and 200.
    BattleCalc_Set_HP_DAMAGE_UNIT(SIDE_TARGET, appWrapMul(Total, 30) / 100);
    BattleCalc_Set_HP_DAMAGE_UNION(SIDE_TARGET, appWrapMul(Total, 100) / 100);

    if (!Safety())
    {
        int32 Rate = 0;
        // Without status 8 or its row the rate stays 0, and that 0 is stored as well.
        if (BattleCalc_Get_unit_status(Target, 8))
            if (const auto* Row = UnitStatusRow(8))
                Rate = Row->km_unit_sp_damage_to_death_odds;
        BattleCalc_Set_sokusi_rate(Work, Rate);
        if (Roll(Rate))
        {
            // Replaces the 30 percent share with all of the unit's current HP, while the union
            // keeps its damage. Returning here keeps an absorb or barrier from undoing the kill.
            BattleCalc_Set_HP_DAMAGE_UNIT(SIDE_TARGET, BattleCalc_Get_battle_work_unit_hp_now(Target));
            return 0;
        }
    }
    // Applies only when neither side is a monster.
    if (!BattleCalc_Get_PROG_UNIT_IS_MONSTER(Caster) && !BattleCalc_Get_PROG_UNIT_IS_MONSTER(Target))
    {
        // Union status 13 or 11, the union's statuses read once (a negative target has none).
        int32 Rate = 0;
        if (Target >= 0)
        {
            const FHeldStatuses Held = FHeldStatuses::OfUnion(Target / UNION_SLOT_COUNT);
            Rate = Held(13) || Held(11) ? 100 : 0;
        }
        // Overwrites the rate stored for the status 8 roll; here it is either 100 or 0.
        BattleCalc_Set_sokusi_rate(Work, Rate);
        if (Roll(Rate))
        {
            BattleCalc_Set_HP_DAMAGE_UNION(SIDE_TARGET, BattleCalc_Get_battle_work_union_hp_now(Target));
            return 0;
        }
    }
    const FActionRow& A = CalcSheet_Action(Action);
    // Status 22 absorbs and 21 blocks physical hits; 24 and 23 do the same for magical ones.
    if (IsPhysical(A))
        ApplyAbsorbOrBarrier(Target, BattleCalc_Get_unit_status(Target, 22),
                             _StatusControl_GetUnitStatusCounter(Target, STATUS_PHYSICAL_BARRIER),
                             STATUS_PHYSICAL_BARRIER, &BattleCalc_Set_resist_butsu_work);
    if (IsMagical(A))
        ApplyAbsorbOrBarrier(Target, BattleCalc_Get_unit_status(Target, 24),
                             _StatusControl_GetUnitStatusCounter(Target, STATUS_MAGIC_BARRIER),
                             STATUS_MAGIC_BARRIER, &BattleCalc_Set_resist_mgc_work);
    return 0;
}

VDK_CALC_STEP(451)
{
    const int32 R = Temp().km_HP_RECOVER_BASE;
    // The unit gets half and the union all of the base: 80 gives -40 and -80.
    SetHpRecovery(appWrapMul(R, -50) / 100, appWrapMul(R, -100) / 100);
    return 0;
}

VDK_CALC_STEP(452)
{
    const int32 R = Temp().km_AP_RECOVER_BASE;
    BattleCalc_Set_AP_DAMAGE_UNIT(SIDE_TARGET, appWrapMul(R, -50) / 100);
    BattleCalc_Set_AP_DAMAGE_UNION(SIDE_TARGET, appWrapMul(R, -100) / 100);
    return 0;
}

VDK_CALC_STEP(453)
{
    const int32 R = Temp().km_HP_RECOVER_BASE;
    // The base is a percentage of HP here: 25 with 300 HP gives 7500 / -100 = -75. The negative
    // divisor supplies the sign.
    SetHpRecovery(appWrapMul(BattleCalc_Get_battle_work_unit_hp(Target), R) / -100,
                  appWrapMul(BattleCalc_Get_battle_work_union_hp(Target), R) / -100);
    return 0;
}

VDK_CALC_STEP(454)
{
    const int32 R = Temp().km_HP_RECOVER_BASE;
    // The unit gets back its full HP whatever the base is; only the union's part depends on it.
    SetHpRecovery(appWrapNeg(BattleCalc_Get_battle_work_unit_hp(Target)),
                  appWrapMul(BattleCalc_Get_battle_work_union_hp(Target), R) / -100);
    return 0;
}

VDK_CALC_STEP(460)
{
    // Takes all of the AP that the target's union has now.
    BattleCalc_Set_AP_DAMAGE_UNION(SIDE_TARGET, BattleCalc_Get_battle_work_union_ap_now(Target));
    return 0;
}

VDK_CALC_STEP(461)
{
    // Leaves the caster's unit with 1 HP: 250 now gives a damage of 249.
    BattleCalc_Set_HP_DAMAGE_UNIT(SIDE_CASTER, appWrapSub(BattleCalc_Get_battle_work_unit_hp_now(Caster), 1));
    return 0;
}

VDK_CALC_STEP(462)
{
    // Both the HP and the AP recovery come from the HP base; km_AP_RECOVER_BASE is not read.
    const int32 R = Temp().km_HP_RECOVER_BASE;
    SetHpRecovery(appWrapMul(R, -50) / 100, appWrapMul(R, -100) / 100);
    BattleCalc_Set_AP_DAMAGE_UNIT(SIDE_TARGET, appWrapMul(R, -50) / 100);
    BattleCalc_Set_AP_DAMAGE_UNION(SIDE_TARGET, appWrapMul(R, -100) / 100);
    return 0;
}

VDK_CALC_STEP(463)
{
    _CalcFunc_ResetUnitStatus(SIDE_CASTER, 41);
    return 0;
}

VDK_CALC_STEP(464)
{
    _CalcFunc_ResetUnitStatus(SIDE_CASTER, 42);
    return 0;
}

VDK_CALC_STEP(480)
{
    // Needs a target with HP left, while step 481 needs exactly 0, so the two do not charge for
    // the same HP value.
    const int32 Bonus = BattleCalc_Get_battle_work_unit_hp_now(Target) > 0
                            ? BattleCalc_Get_etc_bttle_ability_damage_ap(Caster)
                            : 0;
    // ChargeAp would grant its fixed 5 AP even for a bonus of 0, so this check has to stand before
    // it.
    if (Bonus > 0)
        ChargeAp(Bonus);
    return 0;
}

VDK_CALC_STEP(481)
{
    const int32 Bonus = BattleCalc_Get_battle_work_unit_hp_now(Target) == 0
                            ? BattleCalc_Get_etc_bttle_ability_terminate_ap(Caster)
                            : 0;
    if (Bonus >= 1)
        ChargeAp(Bonus);
    return 0;
}

VDK_CALC_STEP(490)
{
    // A defence of 1 or more beats any offence. Without it and without the control bit, the rate
    // stays as it was.
    if (BattleCalc_Get_etc_bttle_add_effect_defence_02(Target) >= 1)
        BattleCalc_Set_delay_hit_rate(Work, 0);
    else if (Bit(CalcSheet_Action(Action).km_seigyo, CONTROL_DELAY))
        BattleCalc_Set_delay_hit_rate(Work,
                                      std::max(BattleCalc_Get_etc_bttle_add_effect_offence_02(Caster), 0));
    return 0;
}

VDK_CALC_STEP(491)
{
    // Rolls with the rate from step 490, which has to run first.
    BattleCalc_Set_delay_hit_flag(Work, Roll(Temp().km_delay_hit_rate) ? 1 : 0);
    return 0;
}

VDK_CALC_STEP(500)
{
    BattleCalc_Get_PROG_RESET_STATUS(Caster, Target, Action);
    return 0;
}

VDK_CALC_STEP(510)
{
    // A flag of -1 matches neither branch, so nothing is set or shown.
    const int32 Hit = Temp().km_status_hit_flag;
    if (Hit == 1)
        BattleCalc_Get_PROG_SET_STATUS(Caster, Target, Action);
    else if (Hit == 0 && !BattleCalc_Get_disp_damage_flag(Work))
        BattleCalc_Set_disp_regist_flag(1);
    return 0;
}

VDK_CALC_STEP(511)
{
    // Does not look at the hit flag of step 272; here only the safety flag holds the status back.
    if (!Safety())
        BattleCalc_Get_PROG_SET_STATUS(Caster, Target, Action);
    else if (!BattleCalc_Get_disp_damage_flag(Work))
        BattleCalc_Set_disp_regist_flag(1);
    return 0;
}

VDK_CALC_STEP(580)
{
    // Union and team get the same amount, measured by the size of the caster's union.
    const int32 Share = MoraleShare(Caster, Action);
    BattleCalc_Set_MORAL_RECOVER_UNION(Work, Share);
    BattleCalc_Set_MORAL_RECOVER_TEAM(Work, Share);
    return 0;
}

VDK_CALC_STEP(581)
{
    // The same share as in step 580, but measured by the target's union and stored as damage.
    const int32 Share = MoraleShare(Target, Action);
    BattleCalc_Set_MORAL_DAMAGE_UNION(Work, Share);
    BattleCalc_Set_MORAL_DAMAGE_TEAM(Work, Share);
    return 0;
}
