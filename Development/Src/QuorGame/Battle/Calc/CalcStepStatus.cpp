// Status formula steps: turn counts, barrier counters, the parameter bonuses
// that a status adds to a unit and takes away again, and the rebuild of the
// parameters from their bases or formation values.
//
// Status formulas run with caster and action -1, the affected unit as target
// and the status number as the fourth value. Every step returns 0.
#include "Development/Src/QuorGame/Battle/Calc/CalcReadout.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcStepShared.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

#include <algorithm>
#include <array>

using namespace CalcStep;

namespace
{
using FStatusUnionRow = FQuorPlanDatabattle_status_unionSt;
using FStatusUnitRow = FQuorPlanDatabattle_status_unitSt;

// Top of the byte parameters, and also the cap for the AP charge, which is held in a wider field.
constexpr int32 BYTE_LIMIT = 255;
constexpr int32 PERCENT_LIMIT = 100;
constexpr int32 COUNTER_PHYSICAL_BARRIER = 21;
constexpr int32 COUNTER_MAGIC_BARRIER = 23;

using FAmbitSetter = int32 (*)(int32 Work, int32 Value);

// One bonus slot of a unit and the calc work field that keeps its headroom.
struct FBonusSlot
{
    // The amount the last apply recorded. It is signed because a status may lower a parameter, and
    // a release takes back exactly this number.
    s_short FUnitBattleRow::*Bonus;
    FAmbitSetter SetAmbit;
};

// A byte parameter, its base, the status percentage that scales it, its
// upper limit and its slot in each of the two bonus sets.
struct FBonusParam
{
    // Pointers to members let one pair of functions apply and release all the parameters. A bonus
    // is worked out from Base but added to Value.
    u_char FUnitBattleRow::*Value;
    u_char FUnitBattleRow::*Base;
    s_char FStatusUnionRow::*Percent;
    int32 Limit;
    FBonusSlot UnionSet;
    FBonusSlot ParamSet;
};

// These values index GParams, so their order must match the rows of that table. P_COUNT has to
// stay last because it sizes the arrays.
enum EParam : int32
{
    P_STR,
    P_MGC,
    P_SPD,
    P_AP_BUTSU,
    P_AP_MGC,
    P_DP_BUTS,
    P_DP_MGC,
    P_EVA_W_BUTSU,
    P_EVA_S_BUTSU,
    P_EVA_S_MGC,
    P_COUNT,
};

// Pastes the field names together: Field gives the value and its _base, while Stem gives the
// moral_bonus and param_bonus fields with their headroom setters. Both sets therefore share value,
// base, percentage and limit, and differ just in where the bonus is kept.
#define VDK_BONUS_PARAM(Field, Percent, Limit, Stem)                                                         \
    FBonusParam                                                                                              \
    {                                                                                                        \
        &FUnitBattleRow::km_##Field, &FUnitBattleRow::km_##Field##_base, &FStatusUnionRow::km_##Percent,     \
            Limit, {&FUnitBattleRow::km_moral_bonus_##Stem, &BattleCalc_Set_moral_bonus_##Stem##_ambit},     \
        {                                                                                                    \
            &FUnitBattleRow::km_param_bonus_##Stem, &BattleCalc_Set_param_bonus_##Stem##_ambit               \
        }                                                                                                    \
    }

// Several rows share one percentage: both attack values, both defence values and all three evasion
// values. Evasion stops at 100, the others at 255.
constexpr std::array<FBonusParam, P_COUNT> GParams = {
    VDK_BONUS_PARAM(str, union_offset_str, BYTE_LIMIT, str),
    VDK_BONUS_PARAM(mgc, union_offset_int, BYTE_LIMIT, mgc),
    VDK_BONUS_PARAM(spd, union_offset_spd, BYTE_LIMIT, spd),
    VDK_BONUS_PARAM(ap_butsu, union_offset_eq_ap, BYTE_LIMIT, eq_weapon_ap_butsu),
    VDK_BONUS_PARAM(ap_mgc, union_offset_eq_ap, BYTE_LIMIT, eq_weapon_ap_mgc),
    VDK_BONUS_PARAM(dp_buts, union_offset_eq_ac, BYTE_LIMIT, eq_weapon_dp_butsu),
    VDK_BONUS_PARAM(dp_mgc, union_offset_eq_ac, BYTE_LIMIT, eq_weapon_dp_mgc),
    VDK_BONUS_PARAM(eva_w_butsu, union_offset_eq_guard, PERCENT_LIMIT, eq_weapon_eva_butsu),
    VDK_BONUS_PARAM(eva_s_butsu, union_offset_eq_guard, PERCENT_LIMIT, eq_shield_eva_butsu),
    VDK_BONUS_PARAM(eva_s_mgc, union_offset_eq_guard, PERCENT_LIMIT, eq_shield_eva_mgc),
};
#undef VDK_BONUS_PARAM

enum class EBonusSet
{
    Union,
    Param,
};

// The parameters one group of steps changes, and the bonus set it keeps.
struct FBonusGroup
{
    EBonusSet Set;
    // Just the first Count entries count. The remaining ones are zero-filled, and zero is P_STR,
    // so a loop over the whole array would change strength by mistake.
    std::array<EParam, P_COUNT> Params;
    int32 Count;
};

// The one group that keeps its bonuses in the union set. The single-purpose groups below use the
// parameter set, so both kinds can be in force on one parameter and be released separately.
constexpr FBonusGroup GUnionAll = {EBonusSet::Union,
                                   {P_STR, P_MGC, P_SPD, P_AP_BUTSU, P_AP_MGC, P_DP_BUTS, P_DP_MGC,
                                    P_EVA_W_BUTSU, P_EVA_S_BUTSU, P_EVA_S_MGC},
                                   P_COUNT};
constexpr FBonusGroup GParamStr = {EBonusSet::Param, {P_STR}, 1};
constexpr FBonusGroup GParamMgc = {EBonusSet::Param, {P_MGC}, 1};
constexpr FBonusGroup GParamSpd = {EBonusSet::Param, {P_SPD}, 1};
constexpr FBonusGroup GParamAp = {EBonusSet::Param, {P_AP_BUTSU, P_AP_MGC}, 2};
constexpr FBonusGroup GParamDp = {EBonusSet::Param, {P_DP_BUTS, P_DP_MGC}, 2};
constexpr FBonusGroup GParamEva = {EBonusSet::Param, {P_EVA_W_BUTSU, P_EVA_S_BUTSU, P_EVA_S_MGC}, 3};

const FBonusSlot& SlotOf(const FBonusParam& P, EBonusSet Set)
{
    return Set == EBonusSet::Union ? P.UnionSet : P.ParamSet;
}

// The callers test the result for null and return 0 without changing anything.
FUnitBattleRow* TargetUnit(int32 Target)
{
    return BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Target);
}

// The status row that names the percentages; a status outside the sheet
// scales by 0.
FStatusUnionRow StatusPercentages(int32 Status)
{
    // Returns a copy so that the loops need no null test: the empty row has 0 in every percentage.
    const FStatusUnionRow* Row = UnionStatusRow(Status);
    return Row ? *Row : FStatusUnionRow{};
}

// Base * percentage / 100, truncated toward zero.
int32 BonusOf(int32 Base, int32 Percent)
{
    // A base of 50 at -15 percent gives -750 / 100 = -7, not -8.
    return appWrapMul(Base, Percent) / 100;
}

void ApplyBonus(FUnitBattleRow& U, const FBonusParam& P, const FBonusSlot& Slot,
                const FStatusUnionRow& Status, bool bHeadroom, int32 Work)
{
    const int32 Current = U.*P.Value;
    // The headroom is taken up to the parameter's own limit, so that a
    // release gives back exactly what was added.
    const int32 Headroom = P.Limit - Current;
    // The headroom is recorded before the bonus is added, so the calc work field shows the room
    // there was beforehand.
    if (bHeadroom)
        Slot.SetAmbit(Work, Headroom);
    // The percentage works on the base, so bonuses from the other set do not compound. Example
    // with headroom: value 240, base 200 and 20 percent ask for 40, but 15 is all that fits. The
    // slot keeps 15, the value becomes 255, and the release returns it to 240.
    int32 Bonus = BonusOf(U.*P.Base, Status.*P.Percent);
    if (bHeadroom && Headroom < Bonus)
        Bonus = Headroom;
    // The slot is overwritten, not added to. Release a bonus before applying the same slot again,
    // or the earlier amount can no longer be taken back.
    U.*Slot.Bonus = s_short(Bonus);
    U.*P.Value = u_char(std::clamp(Current + Bonus, 0, P.Limit));
}

void ReleaseBonus(FUnitBattleRow& U, const FBonusParam& P, const FBonusSlot& Slot)
{
    const int32 Bonus = U.*Slot.Bonus;
    // Subtracting also undoes a reduction: a slot of -7 turns 43 back into 50. The sum is formed
    // in 32 bits and clamped before it is narrowed to a byte.
    U.*P.Value = u_char(std::clamp(int32(U.*P.Value) - Bonus, 0, P.Limit));
    // A released bonus no longer counts towards a rebuild.
    U.*Slot.Bonus = 0;
}

int32 ApplyGroup(const FBonusGroup& G, bool bHeadroom, int32 Target, int32 Status, int32 Work)
{
    FUnitBattleRow* U = TargetUnit(Target);
    if (!U)
        return 0;
    // Read once for the whole group, so all its parameters scale by the same status row.
    const FStatusUnionRow Percentages = StatusPercentages(Status);
    for (int32 I = 0; I < G.Count; ++I)
    {
        const FBonusParam& P = GParams[size_t(G.Params[size_t(I)])];
        ApplyBonus(*U, P, SlotOf(P, G.Set), Percentages, bHeadroom, Work);
    }
    return 0;
}

// Needs no status number, because the slots already hold the amounts. A second release finds 0 in
// them and takes nothing more away.
int32 ReleaseGroup(const FBonusGroup& G, int32 Target)
{
    FUnitBattleRow* U = TargetUnit(Target);
    if (!U)
        return 0;
    for (int32 I = 0; I < G.Count; ++I)
    {
        const FBonusParam& P = GParams[size_t(G.Params[size_t(I)])];
        ReleaseBonus(*U, P, SlotOf(P, G.Set));
    }
    return 0;
}

// The AP charge is 32 bits: the capped variant limits the sum to 255, the
// other raises a negative sum to 0.
int32 ApplyApCharge(bool bHeadroom, int32 Target, int32 Status, int32 Work)
{
    FUnitBattleRow* U = TargetUnit(Target);
    if (!U)
        return 0;
    // A charge already above 255 gives a negative headroom: 300 gives -45, so a positive bonus is
    // replaced by -45 and the sum comes to 255.
    const int32 Headroom = appWrapSub(BYTE_LIMIT, U->km_ap_charge);
    if (bHeadroom)
        BattleCalc_Set_param_bonus_apc_ambit(Work, Headroom);
    int32 Bonus = BonusOf(U->km_ap_charge_base, StatusPercentages(Status).km_union_offset_apc);
    if (bHeadroom && Headroom < Bonus)
        Bonus = Headroom;
    // Recorded after the cap, so the release subtracts the capped amount. With charge 230, base
    // 100 and 40 percent, the bonus is cut from 40 to 25.
    U->km_param_bonus_apc = s_short(Bonus);
    BattleUnit_SetAPCharge_Direct(Target, appWrapAdd(U->km_ap_charge, Bonus));
    // The checks read the charge from the row again after the setter call, so they judge the
    // stored value and not the local sum.
    if (bHeadroom && U->km_ap_charge > BYTE_LIMIT)
        BattleUnit_SetAPCharge_Direct(Target, BYTE_LIMIT);
    if (!bHeadroom && U->km_ap_charge < 0)
        BattleUnit_SetAPCharge_Direct(Target, 0);
    return 0;
}

int32 ReleaseApCharge(int32 Target)
{
    FUnitBattleRow* U = TargetUnit(Target);
    if (!U)
        return 0;
    // The subtraction has to come before the slot is cleared, since the slot is the one record of
    // how much was added.
    BattleUnit_SetAPCharge_Direct(Target, appWrapSub(U->km_ap_charge, U->km_param_bonus_apc));
    U->km_param_bonus_apc = 0;
    return 0;
}

// The values a rebuild starts from: the bases or the formation values.
struct FRebuildSource
{
    s_int FUnitBattleRow::*HpMax;
    s_int FUnitBattleRow::*ApMax;
    s_int FUnitBattleRow::*ApCharge;
    std::array<u_char FUnitBattleRow::*, 3> Stats; // str, mgc, spd
    // The order must be that of GDefenceBytes, because Rebuild pairs the two arrays by index.
    std::array<u_char FUnitBattleRow::*, 9> Defence;
};

constexpr std::array<u_char FUnitBattleRow::*, 9> GDefenceBytes = {
    &FUnitBattleRow::km_attr_def_zan, &FUnitBattleRow::km_attr_def_da,   &FUnitBattleRow::km_attr_def_syo,
    &FUnitBattleRow::km_attr_def_kan, &FUnitBattleRow::km_type_def_fire, &FUnitBattleRow::km_type_def_thunder,
    &FUnitBattleRow::km_type_def_ice, &FUnitBattleRow::km_type_def_acid, &FUnitBattleRow::km_type_def_poison,
};

// An appended suffix picks the source fields, so the bases and the formation values are listed in
// the same order and one Rebuild serves both.
#define VDK_REBUILD_SOURCE(Suffix)                                                                           \
    FRebuildSource                                                                                           \
    {                                                                                                        \
        &FUnitBattleRow::km_hp_max##Suffix, &FUnitBattleRow::km_ap_max##Suffix,                              \
            &FUnitBattleRow::km_ap_charge##Suffix,                                                           \
            {&FUnitBattleRow::km_str##Suffix, &FUnitBattleRow::km_mgc##Suffix,                               \
             &FUnitBattleRow::km_spd##Suffix},                                                               \
        {                                                                                                    \
            &FUnitBattleRow::km_attr_def_zan##Suffix, &FUnitBattleRow::km_attr_def_da##Suffix,               \
                &FUnitBattleRow::km_attr_def_syo##Suffix, &FUnitBattleRow::km_attr_def_kan##Suffix,          \
                &FUnitBattleRow::km_type_def_fire##Suffix, &FUnitBattleRow::km_type_def_thunder##Suffix,     \
                &FUnitBattleRow::km_type_def_ice##Suffix, &FUnitBattleRow::km_type_def_acid##Suffix,         \
                &FUnitBattleRow::km_type_def_poison##Suffix                                                  \
        }                                                                                                    \
    }

constexpr FRebuildSource GFromBase = VDK_REBUILD_SOURCE(_base);
constexpr FRebuildSource GFromFormation = VDK_REBUILD_SOURCE(_jin);
#undef VDK_REBUILD_SOURCE

// Pairs with the Stats array of FRebuildSource by index, so both must list strength, magic and
// speed in this order.
constexpr std::array<EParam, 3> GRebuiltStats = {P_STR, P_MGC, P_SPD};

// Restores the maxima, AP charge, three stats and nine defence bytes from one source. Attack,
// defence power and evasion values are left alone, and so are the bonus slots.
int32 Rebuild(const FRebuildSource& From, int32 Target)
{
    FUnitBattleRow* U = TargetUnit(Target);
    if (!U)
        return 0;
    // The new maximum must be in place before the current HP is compared with it. Current HP is
    // only ever lowered here: a higher maximum does not heal the unit.
    BattleUnit_SetHPMax_Direct(Target, U->*From.HpMax);
    if (U->km_hp_now > U->km_hp_max)
        BattleUnit_SetHPNow_Direct(Target, U->km_hp_max);
    BattleUnit_SetAPMax_Direct(Target, U->*From.ApMax);
    // The inner limit keeps the current AP from going below 0 if the new maximum is negative.
    if (U->km_ap_now > U->km_ap_max)
        U->km_ap_now = std::max(U->km_ap_max, 0);
    // The bonus still in force is added back on top of the source value, so a later release finds
    // it there. A source of 250 with a bonus of 20 is stored as 255.
    BattleUnit_SetAPCharge_Direct(
        Target, std::clamp(appWrapAdd(U->*From.ApCharge, U->km_param_bonus_apc), 0, BYTE_LIMIT));
    for (size_t I = 0; I < GRebuiltStats.size(); ++I)
    {
        const FBonusParam& P = GParams[size_t(GRebuiltStats[I])];
        // Both bonus sets are added back, so bonuses in force survive the rebuild. A source of 60
        // with a union bonus of 12 and a parameter bonus of -5 gives 67.
        const int32 Sum = int32(U->*From.Stats[I]) + U->*P.UnionSet.Bonus + U->*P.ParamSet.Bonus;
        U->*P.Value = u_char(std::clamp(Sum, 0, BYTE_LIMIT));
    }
    // The defence bytes have no bonus slots in these tables, so they are plain copies of the
    // source.
    for (size_t I = 0; I < GDefenceBytes.size(); ++I)
        U->*GDefenceBytes[I] = U->*From.Defence[I];
    return 0;
}

// A barrier counter from the status row: a signed byte, 0xFF meaning 255.
int32 SetBarrierCounter(int32 Target, int32 Status, s_char FStatusUnitRow::*Count, int32 Counter)
{
    // A status without a row leaves the counter as it is instead of setting it to 0.
    const FStatusUnitRow* Row = UnitStatusRow(Status);
    if (!Row)
        return 0;
    // The field is signed, so a stored 0xFF reads as -1 and needs this translation. Other values
    // pass unchanged, for example 3 stays 3.
    const int32 Value = Row->*Count == -1 ? BYTE_LIMIT : int32(Row->*Count);
    _StatusControl_SetUnitStatusCounter(Target, Counter, Value);
    return 0;
}
} // namespace

// Turn counts of the unit and the union status.
VDK_CALC_STEP(600)
{
    // Work is the status number here. The lookup serves as a range check, so the turn count is not
    // asked for a status that has no row.
    if (UnitStatusRow(Work))
        BattleCalc_Get_PROG_UNIT_STATUS_TURN(Target, Work);
    return 0;
}

VDK_CALC_STEP(601)
{
    // The same check against the union sheet, which has its own numbering of statuses.
    if (UnionStatusRow(Work))
        BattleCalc_Get_PROG_UNION_STATUS_TURN(Target, Work);
    return 0;
}

// Barrier counts.
VDK_CALC_STEP(602)
{
    return SetBarrierCounter(Target, Work, &FStatusUnitRow::km_unit_invi_physics_num,
                             COUNTER_PHYSICAL_BARRIER);
}

VDK_CALC_STEP(603)
{
    return SetBarrierCounter(Target, Work, &FStatusUnitRow::km_unit_invi_magic_num, COUNTER_MAGIC_BARRIER);
}

// Bonus steps: apply with headroom, release, apply without headroom, release.
#define VDK_BONUS_STEPS(Capped, Release, Uncapped, Release2, Group)                                          \
    VDK_CALC_STEP(Capped)                                                                                    \
    {                                                                                                        \
        return ApplyGroup(Group, true, Target, Work, Work);                                                  \
    }                                                                                                        \
    VDK_CALC_STEP(Release)                                                                                   \
    {                                                                                                        \
        return ReleaseGroup(Group, Target);                                                                  \
    }                                                                                                        \
    VDK_CALC_STEP(Uncapped)                                                                                  \
    {                                                                                                        \
        return ApplyGroup(Group, false, Target, Work, Work);                                                 \
    }                                                                                                        \
    VDK_CALC_STEP(Release2)                                                                                  \
    {                                                                                                        \
        return ReleaseGroup(Group, Target);                                                                  \
    }

// Each line defines four steps in a row for one group. Work is passed twice because it names the
// status to read and also the calc work entry that receives the headroom. Both releases are alike,
// since the slot holds the amount whichever way it was applied.
VDK_BONUS_STEPS(612, 613, 614, 615, GUnionAll)
VDK_BONUS_STEPS(620, 621, 622, 623, GParamStr)
VDK_BONUS_STEPS(624, 625, 626, 627, GParamMgc)
VDK_BONUS_STEPS(628, 629, 630, 631, GParamSpd)
VDK_BONUS_STEPS(632, 633, 634, 635, GParamAp)
VDK_BONUS_STEPS(636, 637, 638, 639, GParamDp)
VDK_BONUS_STEPS(640, 641, 642, 643, GParamEva)
#undef VDK_BONUS_STEPS

// AP charge bonus.
VDK_CALC_STEP(616)
{
    // The AP charge stands apart from the groups because its field is not a byte and its changes
    // go through a setter.
    return ApplyApCharge(true, Target, Work, Work);
}

VDK_CALC_STEP(617)
{
    return ReleaseApCharge(Target);
}

VDK_CALC_STEP(618)
{
    return ApplyApCharge(false, Target, Work, Work);
}

VDK_CALC_STEP(619)
{
    return ReleaseApCharge(Target);
}

// Parameters rebuilt from the bases and from the formation values.
VDK_CALC_STEP(644)
{
    return Rebuild(GFromBase, Target);
}

VDK_CALC_STEP(645)
{
    return Rebuild(GFromFormation, Target);
}

// Union status follow-ups and the set hooks of a status.
VDK_CALC_STEP(650)
{
    // The last argument is all that separates steps 650 and 651: 1 here and 0 there.
    _BattleCalc_Get_PROG_UNION_STATUS_XXX(Target, Work, 1);
    return 0;
}

VDK_CALC_STEP(651)
{
    _BattleCalc_Get_PROG_UNION_STATUS_XXX(Target, Work, 0);
    return 0;
}

VDK_CALC_STEP(660)
{
    // Steps 660 and 661 make the same call, so a formula may use either number with the same
    // effect.
    BattleCalc_Get_PROG_STATUS_SET_XXX(Target, Work);
    return 0;
}

VDK_CALC_STEP(661)
{
    BattleCalc_Get_PROG_STATUS_SET_XXX(Target, Work);
    return 0;
}
