/*
 * Runs the calculation steps from 600 upwards, which apply, release and rebuild the bonuses of
 * statuses, and checks the unit row, the stored bonuses and the headroom left in the temporary
 * work. Applying turns a percentage of the base value into a bonus, adds it to the live value and
 * stores it, and releasing subtracts the stored bonus and clears it. Union statuses and parameter
 * statuses keep separate bonuses, so one can end while the other goes on. FField describes a
 * parameter through member pointers, which lets one table of cases cover ten parameters. The last
 * tests cover turn counts, barriers, hooks, bad input and the way formulas reach these steps.
 */
#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcFormula.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcStepShared.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcSteps.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using FStatusUnionRow = FQuorPlanDatabattle_status_unionSt;
using FStatusUnitRow = FQuorPlanDatabattle_status_unitSt;

constexpr int32 TG = 7; // slot 2 of union 1
constexpr int32 ST = 5; // the status whose formula runs
// No expected headroom or counter equals this value, so finding it afterwards means the step did
// not write the field.
constexpr int32 SENTINEL = 777;

// A byte parameter with its base, its two bonus slots, their headroom fields
// and the status percentage that scales it.
struct FField
{
    const char* Name;
    // These are pointers to members and hold no unit: they are applied to the row under test with
    // .* and stay valid when that row is reset.
    u_char FUnitBattleRow::*Value;
    u_char FUnitBattleRow::*Base;
    s_short FUnitBattleRow::*UnionBonus;
    s_short FUnitBattleRow::*ParamBonus;
    s_int FCalcTempRow::*UnionAmbit;
    s_int FCalcTempRow::*ParamAmbit;
    s_char FStatusUnionRow::*Percent;
};

// F names the live value, its _base and the printed name; Stem names the bonus and headroom
// fields, which may be spelled differently, as with dp_buts and eq_weapon_dp_butsu. Pct picks the
// status column, and several parameters can share one: both attack powers use eq_ap and the three
// evasions use eq_guard.
#define FIELD(F, Stem, Pct)                                                                                  \
    FField                                                                                                   \
    {                                                                                                        \
#F, &FUnitBattleRow::km_##F, &FUnitBattleRow::km_##F##_base, &FUnitBattleRow::km_moral_bonus_##Stem, \
            &FUnitBattleRow::km_param_bonus_##Stem, &FCalcTempRow::km_moral_bonus_##Stem##_ambit,            \
            &FCalcTempRow::km_param_bonus_##Stem##_ambit, &FStatusUnionRow::km_union_offset_##Pct            \
    }
const FField STR = FIELD(str, str, str);
const FField MGC = FIELD(mgc, mgc, int);
const FField SPD = FIELD(spd, spd, spd);
const FField AP_BUTSU = FIELD(ap_butsu, eq_weapon_ap_butsu, eq_ap);
const FField AP_MGC = FIELD(ap_mgc, eq_weapon_ap_mgc, eq_ap);
const FField DP_BUTS = FIELD(dp_buts, eq_weapon_dp_butsu, eq_ac);
const FField DP_MGC = FIELD(dp_mgc, eq_weapon_dp_mgc, eq_ac);
const FField EVA_W_BUTSU = FIELD(eva_w_butsu, eq_weapon_eva_butsu, eq_guard);
const FField EVA_S_BUTSU = FIELD(eva_s_butsu, eq_shield_eva_butsu, eq_guard);
const FField EVA_S_MGC = FIELD(eva_s_mgc, eq_shield_eva_mgc, eq_guard);
#undef FIELD
// Entries are compared by address, so a case must list these same objects, not copies of them. The
// position in the array also sets the start values in EachStepChangesExactlyItsOwnParameters.
const FField* const ALL_TEN[] = {&STR,     &MGC,    &SPD,         &AP_BUTSU,    &AP_MGC,
                                 &DP_BUTS, &DP_MGC, &EVA_W_BUTSU, &EVA_S_BUTSU, &EVA_S_MGC};

int32 RunStep(int32 N, int32 Target, int32 Status)
{
    FCalcStepFunction F = CalcSteps_Find(N);
    EXPECT_NE(F, nullptr) << "step " << N;
    // A step that is not found yields -99, which no caller expects, so the test fails there
    // instead of calling through a null pointer. Attacker and action are passed as -1 because
    // these steps work from target and status alone.
    return F ? F(-1, Target, -1, Status) : -99;
}

bool IsUnionSetStep(int32 Step)
{
    // Steps 612 to 615 use the km_moral_bonus fields, the single-parameter steps from 620 to 643
    // the km_param_bonus fields. The tests use this to choose which set must change and which must
    // stay.
    return Step >= 612 && Step <= 615;
}

// Enters one unit and gives both status sheets 64 rows, so a status number such as 200 lies
// outside them. The accessors return references into the live rows, so assigning through them
// changes what the next step reads.
class CalcStepStatus : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FStatusUnionRow>(PLANDTID_battle_status_union, 64);
        Sheets->Rows<FStatusUnitRow>(PLANDTID_battle_status_unit, 64);
        Sheets->EnterUnit(TG, 2);
        CalcTemp_Clear();
    }
    FUnitBattleRow& U() { return Sheets->Unit(TG); }
    FStatusUnionRow& UnionStatus(int32 S)
    {
        return Sheets->Row<FStatusUnionRow>(PLANDTID_battle_status_union, S);
    }
    FStatusUnitRow& UnitStatus(int32 S)
    {
        return Sheets->Row<FStatusUnitRow>(PLANDTID_battle_status_unit, S);
    }
    FCalcTempRow& T() { return CalcTemp_Row(); }
};

TEST_F(CalcStepStatus, ApplyAddsTheScaledBaseAndKeepsTheBonus)
{
    struct FCase
    {
        int32 Step;
        const FField* F;
        int32 Value, Base, Percent;
        int32 ExpectValue, ExpectBonus;
        int32 ExpectAmbit; // SENTINEL: the headroom field is not written
    };
    // The bonus is base * percent / 100, so 80 at 25 gives 20. Steps 612, 620, 624 and so on first
    // store the headroom, limit minus value (255 - 100 = 155), and cut the bonus to it. Their
    // partners two numbers higher store the full bonus and clamp just the value. Evasions have a
    // limit of 100 where the other parameters have 255.
    const FCase Cases[] = {
        {620, &STR, 100, 80, 25, 120, 20, 155},
        {622, &STR, 100, 80, 25, 120, 20, SENTINEL},
        {620, &STR, 250, 80, 25, 255, 5, 5},         // bonus cut to the headroom
        {622, &STR, 250, 80, 25, 255, 20, SENTINEL}, // saturates, keeps the full bonus
        {620, &STR, 255, 80, 50, 255, 0, 0},         // no headroom: no bonus
        {620, &STR, 255, 80, -10, 247, -8, 0},       // a negative percentage still lowers it
        {624, &MGC, 50, 33, -10, 47, -3, 205},       // truncates toward zero
        {626, &MGC, 2, 100, -50, 0, -50, SENTINEL},  // saturates at 0
        {628, &SPD, 10, 200, 127, 255, 245, 245},
        {630, &SPD, 10, 200, -128, 0, -256, SENTINEL},
        {632, &AP_BUTSU, 40, 60, 50, 70, 30, 215},
        {634, &AP_MGC, 40, 60, 50, 70, 30, SENTINEL},
        {636, &DP_BUTS, 0, 10, 100, 10, 10, 255},
        {638, &DP_MGC, 200, 100, 100, 255, 100, SENTINEL},
        {640, &EVA_S_MGC, 90, 50, 40, 100, 10, 10}, // headroom up to 100
        {642, &EVA_W_BUTSU, 90, 50, 40, 100, 20, SENTINEL},
        {642, &EVA_S_BUTSU, 5, 50, -40, 0, -20, SENTINEL},
        {612, &STR, 100, 80, 25, 120, 20, 155},
        {612, &EVA_S_BUTSU, 95, 100, 10, 100, 5, 5},
        {614, &DP_BUTS, 250, 100, 10, 255, 10, SENTINEL},
        {614, &MGC, 30, 10, -20, 28, -2, SENTINEL},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(std::string("step ") + std::to_string(C.Step) + " " + C.F->Name);
        CalcTemp_Clear();
        // Both headroom fields are set after the clear, so the one belonging to the other bonus
        // set can be checked as untouched.
        T().*C.F->UnionAmbit = SENTINEL;
        T().*C.F->ParamAmbit = SENTINEL;
        U().*C.F->Value = u_char(C.Value);
        U().*C.F->Base = u_char(C.Base);
        U().*C.F->UnionBonus = 0;
        U().*C.F->ParamBonus = 0;
        UnionStatus(ST).*C.F->Percent = s_char(C.Percent);

        EXPECT_EQ(RunStep(C.Step, TG, ST), 0);

        // The step number decides which of the two bonus slots and headroom fields should have
        // changed, and the opposite pair must keep its start values.
        const bool bUnion = IsUnionSetStep(C.Step);
        EXPECT_EQ(U().*C.F->Value, C.ExpectValue);
        EXPECT_EQ(bUnion ? U().*C.F->UnionBonus : U().*C.F->ParamBonus, C.ExpectBonus);
        EXPECT_EQ(bUnion ? U().*C.F->ParamBonus : U().*C.F->UnionBonus, 0) << "the other set stays";
        EXPECT_EQ(bUnion ? T().*C.F->UnionAmbit : T().*C.F->ParamAmbit, C.ExpectAmbit);
        EXPECT_EQ(bUnion ? T().*C.F->ParamAmbit : T().*C.F->UnionAmbit, SENTINEL);
        // The status row outlives the case. A percentage left in it would add to a later run of
        // 612 or 614, which read all the columns.
        UnionStatus(ST).*C.F->Percent = 0;
    }
}

TEST_F(CalcStepStatus, ReleaseTakesAwayTheOwnStoredBonusWithinTheLimits)
{
    struct FCase
    {
        int32 Step;
        const FField* F;
        int32 Value, Bonus;
        int32 ExpectValue;
    };
    // A release subtracts the stored bonus and clamps: 10 - 20 ends at 0, and 250 - (-20) = 270
    // ends at 255. For evasion 95 - (-20) = 115 ends at 100. No percentage is set in this test,
    // since the result depends on the stored bonus and not on the status row.
    const FCase Cases[] = {
        {621, &STR, 120, 20, 100},
        {623, &STR, 10, 20, 0},     // not negative, not wrapped
        {621, &STR, 250, -20, 255}, // a negative bonus gives back at most to 255
        {625, &MGC, 0, -1, 1},
        {631, &SPD, 255, 255, 0},
        {633, &AP_MGC, 100, 30, 70},
        {639, &DP_BUTS, 5, 6, 0},
        {641, &EVA_S_BUTSU, 95, -20, 100}, // evasion at most 100
        {643, &EVA_W_BUTSU, 50, 20, 30},
        {613, &MGC, 50, 30, 20},
        {615, &EVA_S_MGC, 90, -40, 100},
        {615, &AP_BUTSU, 3, 4, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(std::string("step ") + std::to_string(C.Step) + " " + C.F->Name);
        const bool bUnion = IsUnionSetStep(C.Step);
        U().*C.F->Value = u_char(C.Value);
        // The other set holds 99, so a step that reads or clears the wrong slot shows up.
        U().*C.F->UnionBonus = s_short(bUnion ? C.Bonus : 99);
        U().*C.F->ParamBonus = s_short(bUnion ? 99 : C.Bonus);

        EXPECT_EQ(RunStep(C.Step, TG, ST), 0);

        EXPECT_EQ(U().*C.F->Value, C.ExpectValue);
        EXPECT_EQ(bUnion ? U().*C.F->UnionBonus : U().*C.F->ParamBonus, 0) << "a released bonus is cleared";
        EXPECT_EQ(bUnion ? U().*C.F->ParamBonus : U().*C.F->UnionBonus, 99) << "the other set stays";
    }
}

TEST_F(CalcStepStatus, EachStepChangesExactlyItsOwnParameters)
{
    struct FCase
    {
        int32 Apply, Release;
        std::vector<const FField*> Changed;
    };
    // The steps for attack power, defence and evasion change a whole group that shares one
    // percentage, while 612 and 614 change all ten parameters. AP charge belongs to none of these.
    const FCase Cases[] = {
        {612, 613, {std::begin(ALL_TEN), std::end(ALL_TEN)}},
        {614, 615, {std::begin(ALL_TEN), std::end(ALL_TEN)}},
        {620, 621, {&STR}},
        {626, 627, {&MGC}},
        {628, 629, {&SPD}},
        {634, 635, {&AP_BUTSU, &AP_MGC}},
        {636, 637, {&DP_BUTS, &DP_MGC}},
        {642, 643, {&EVA_W_BUTSU, &EVA_S_BUTSU, &EVA_S_MGC}},
    };
    // Every percentage of the status row differs, so a wrong column shows;
    // none of the sums reaches a limit.
    UnionStatus(ST).km_union_offset_str = 10;
    UnionStatus(ST).km_union_offset_int = 20;
    UnionStatus(ST).km_union_offset_spd = 30;
    UnionStatus(ST).km_union_offset_eq_ap = 40;
    UnionStatus(ST).km_union_offset_eq_ac = 50;
    UnionStatus(ST).km_union_offset_eq_guard = 60;
    UnionStatus(ST).km_union_offset_apc = 70;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE("step " + std::to_string(C.Apply));
        int32 I = 0;
        for (const FField* F : ALL_TEN)
        {
            // Values run from 20 to 29 and bases from 10 to 100, so a mixed-up field gives a
            // different sum. The largest result is that of EVA_S_MGC, 29 + 100 * 60 / 100 = 89,
            // still under the evasion limit of 100.
            U().*F->Value = u_char(20 + I);
            U().*F->Base = u_char(10 * (I + 1));
            U().*F->UnionBonus = 0;
            U().*F->ParamBonus = 0;
            ++I;
        }
        U().km_ap_charge = 5;
        // With the 70 percent set above, a step that touched the AP charge would move it by 70, so
        // the 5 checked below would not survive.
        U().km_ap_charge_base = 100;

        EXPECT_EQ(RunStep(C.Apply, TG, ST), 0);
        I = 0;
        for (const FField* F : ALL_TEN)
        {
            SCOPED_TRACE(F->Name);
            // The search compares pointers, which works because both lists point at the same
            // FField objects.
            const bool bChanged = std::find(C.Changed.begin(), C.Changed.end(), F) != C.Changed.end();
            const int32 Bonus = U().*F->Base * (UnionStatus(ST).*F->Percent) / 100;
            EXPECT_EQ(U().*F->Value, bChanged ? 20 + I + Bonus : 20 + I);
            ++I;
        }
        EXPECT_EQ(U().km_ap_charge, 5);
        EXPECT_EQ(U().km_param_bonus_apc, 0);

        // The release runs straight on the applied state. As nothing was clamped, it has to give
        // back the start values exactly.
        EXPECT_EQ(RunStep(C.Release, TG, ST), 0);
        I = 0;
        for (const FField* F : ALL_TEN)
        {
            SCOPED_TRACE(F->Name);
            EXPECT_EQ(U().*F->Value, 20 + I) << "restored";
            ++I;
        }
    }
}

TEST_F(CalcStepStatus, HeadroomMakesApplyAndReleaseRoundTrip)
{
    struct FCase
    {
        int32 Apply, Release;
        const FField* F;
        int32 Value, Base, Percent;
        int32 AfterApply, AfterRelease;
    };
    // With 620 the bonus of 20 is cut to the headroom of 5, so 250 goes to 255 and back to 250.
    // With 622 the full 20 is stored, so the release ends at 255 - 20 = 235. The headroom limits
    // gains alone: a loss of 50 from 10 stops at 0 but is stored as -50, and the release then
    // gives 50 with both 624 and 626.
    const FCase Cases[] = {
        {620, 621, &STR, 250, 100, 20, 255, 250},
        {622, 623, &STR, 250, 100, 20, 255, 235}, // without headroom the cut-off is lost
        {612, 613, &SPD, 240, 200, 50, 255, 240},
        {614, 615, &SPD, 240, 200, 50, 255, 155},
        {640, 641, &EVA_S_MGC, 90, 100, 50, 100, 90},
        {642, 643, &EVA_S_MGC, 90, 100, 50, 100, 50},
        {626, 627, &MGC, 10, 100, -50, 0, 50}, // a saturated loss lowers; the release adds it all back
        {624, 625, &MGC, 10, 100, -50, 0, 50},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE("step " + std::to_string(C.Apply));
        U().*C.F->Value = u_char(C.Value);
        U().*C.F->Base = u_char(C.Base);
        UnionStatus(ST).*C.F->Percent = s_char(C.Percent);
        EXPECT_EQ(RunStep(C.Apply, TG, ST), 0);
        EXPECT_EQ(U().*C.F->Value, C.AfterApply);
        EXPECT_EQ(RunStep(C.Release, TG, ST), 0);
        EXPECT_EQ(U().*C.F->Value, C.AfterRelease);
        // A second release changes nothing more.
        EXPECT_EQ(RunStep(C.Release, TG, ST), 0);
        // The first release cleared the stored bonus, so the second one subtracts 0.
        EXPECT_EQ(U().*C.F->Value, C.AfterRelease);
        UnionStatus(ST).*C.F->Percent = 0;
    }
}

TEST_F(CalcStepStatus, ApChargeBonusIsThirtyTwoBits)
{
    struct FCase
    {
        int32 Step;
        int32 Charge, Base, Percent;
        int32 ExpectCharge, ExpectBonus;
        int32 ExpectAmbit;
    };
    // A monster-sourced target: the AP setters cap player-sourced units only.
    U().km_id_pc = -1;
    U().km_id_mons = 0;
    // Step 616 takes the smaller of bonus and headroom: for a charge of 300 the headroom is 255 -
    // 300 = -45, which becomes the bonus and brings the charge to 255. It has no lower limit, so
    // 10 - 50 gives -40. Step 618 is the reverse, with no upper limit (240 + 50 = 290) but a floor
    // of 0.
    const FCase Cases[] = {
        {616, 100, 100, 50, 150, 50, 155},      {616, 240, 100, 50, 255, 15, 15},
        {616, 300, 100, 10, 255, -45, -45}, // above the limit: the headroom pulls it back
        {616, 10, 100, -50, -40, -50, 245}, // the capped variant does not raise a negative charge
        {618, 240, 100, 50, 290, 50, SENTINEL}, {618, 10, 100, -50, 0, -50, SENTINEL},
        {618, 10, 33, -10, 7, -3, SENTINEL},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE("step " + std::to_string(C.Step) + " charge " + std::to_string(C.Charge));
        CalcTemp_Clear();
        T().km_param_bonus_apc_ambit = SENTINEL;
        U().km_ap_charge = C.Charge;
        U().km_ap_charge_base = C.Base;
        UnionStatus(ST).km_union_offset_apc = s_char(C.Percent);
        EXPECT_EQ(RunStep(C.Step, TG, ST), 0);
        EXPECT_EQ(U().km_ap_charge, C.ExpectCharge);
        EXPECT_EQ(U().km_param_bonus_apc, C.ExpectBonus);
        EXPECT_EQ(T().km_param_bonus_apc_ambit, C.ExpectAmbit);
    }

    struct FRelease
    {
        int32 Step, Charge, Bonus, Expect;
    };
    // The release is a plain subtraction without clamping: 0 - 50 gives -50, and 250 - (-60) gives
    // 310. The last row expects the result to wrap in 32 bits, from the lowest value to the
    // highest.
    const FRelease Releases[] = {
        {617, 150, 50, 100},
        {619, 0, 50, -50},    // no lower limit
        {617, 250, -60, 310}, // no upper limit
        {619, INT32_MIN, 1, INT32_MAX},
    };
    for (const FRelease& R : Releases)
    {
        SCOPED_TRACE("step " + std::to_string(R.Step));
        U().km_ap_charge = R.Charge;
        U().km_param_bonus_apc = s_short(R.Bonus);
        EXPECT_EQ(RunStep(R.Step, TG, ST), 0);
        EXPECT_EQ(U().km_ap_charge, R.Expect);
        EXPECT_EQ(U().km_param_bonus_apc, 0);
    }
}

TEST_F(CalcStepStatus, RebuildRestoresFromBasesOrFormationPlusStoredBonuses)
{
    struct FCase
    {
        int32 Step;
        int32 HpMax, HpNow, ApMax, ApNow, ApCharge;
        int32 Str, Mgc, Spd;
        int32 ExpectHpNow, ExpectApNow, ExpectApCharge;
        int32 ExpectStr, ExpectMgc, ExpectSpd;
    };
    // Stored bonuses: str +30 / +20, mgc +10 / +10, spd -10 / 0, AP charge +20.
    const FCase Cases[] = {
        {644, 500, 800, 40, 60, 100, 100, 250, 5, 500, 40, 120, 150, 255, 0},
        {645, 500, 300, 40, 10, 250, 0, 0, 200, 300, 10, 255, 50, 20, 190},
        {644, 500, 300, -5, 3, -30, 10, 10, 10, 300, 0, 0, 60, 30, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE("step " + std::to_string(C.Step));
        FUnitBattleRow& R = U();
        // The whole row is replaced so that nothing of the case before remains. This also wipes
        // what EnterUnit stored, so the entry mark and the unit's source are set again.
        R = FUnitBattleRow{};
        R.km_is_entry = 1;
        R.km_id_pc = -1; // a monster: its maxima are stored as rebuilt
        const bool bBase = C.Step == 644;
        // The source the step reads gets the case's values, the other one junk.
        (bBase ? R.km_hp_max_base : R.km_hp_max_jin) = C.HpMax;
        (bBase ? R.km_hp_max_jin : R.km_hp_max_base) = 9999;
        (bBase ? R.km_ap_max_base : R.km_ap_max_jin) = C.ApMax;
        (bBase ? R.km_ap_max_jin : R.km_ap_max_base) = 9999;
        (bBase ? R.km_ap_charge_base : R.km_ap_charge_jin) = C.ApCharge;
        (bBase ? R.km_ap_charge_jin : R.km_ap_charge_base) = 9999;
        (bBase ? R.km_str_base : R.km_str_jin) = u_char(C.Str);
        (bBase ? R.km_mgc_base : R.km_mgc_jin) = u_char(C.Mgc);
        (bBase ? R.km_spd_base : R.km_spd_jin) = u_char(C.Spd);
        (bBase ? R.km_str_jin : R.km_str_base) = 77;
        (bBase ? R.km_mgc_jin : R.km_mgc_base) = 77;
        (bBase ? R.km_spd_jin : R.km_spd_base) = 77;
        // The old maxima are 1, so current HP of 300 survives just when the step stores the new
        // maximum before it limits the current value.
        R.km_hp_max = 1;
        R.km_hp_now = C.HpNow;
        R.km_ap_max = 1;
        R.km_ap_now = C.ApNow;
        R.km_moral_bonus_str = 30;
        R.km_param_bonus_str = 20;
        R.km_moral_bonus_mgc = 10;
        R.km_param_bonus_mgc = 10;
        R.km_moral_bonus_spd = -10;
        R.km_param_bonus_apc = 20;
        R.km_dp_buts = 99; // not rebuilt
        // Each entry names the live field, its base and its formation source. These values have no
        // stored bonuses, so the rebuild is expected to copy them as they are.
        const std::tuple<u_char FUnitBattleRow::*, u_char FUnitBattleRow::*, u_char FUnitBattleRow::*>
            Defence[] = {
                {&FUnitBattleRow::km_attr_def_zan, &FUnitBattleRow::km_attr_def_zan_base,
                 &FUnitBattleRow::km_attr_def_zan_jin},
                {&FUnitBattleRow::km_attr_def_da, &FUnitBattleRow::km_attr_def_da_base,
                 &FUnitBattleRow::km_attr_def_da_jin},
                {&FUnitBattleRow::km_attr_def_syo, &FUnitBattleRow::km_attr_def_syo_base,
                 &FUnitBattleRow::km_attr_def_syo_jin},
                {&FUnitBattleRow::km_attr_def_kan, &FUnitBattleRow::km_attr_def_kan_base,
                 &FUnitBattleRow::km_attr_def_kan_jin},
                {&FUnitBattleRow::km_type_def_fire, &FUnitBattleRow::km_type_def_fire_base,
                 &FUnitBattleRow::km_type_def_fire_jin},
                {&FUnitBattleRow::km_type_def_thunder, &FUnitBattleRow::km_type_def_thunder_base,
                 &FUnitBattleRow::km_type_def_thunder_jin},
                {&FUnitBattleRow::km_type_def_ice, &FUnitBattleRow::km_type_def_ice_base,
                 &FUnitBattleRow::km_type_def_ice_jin},
                {&FUnitBattleRow::km_type_def_acid, &FUnitBattleRow::km_type_def_acid_base,
                 &FUnitBattleRow::km_type_def_acid_jin},
                {&FUnitBattleRow::km_type_def_poison, &FUnitBattleRow::km_type_def_poison_base,
                 &FUnitBattleRow::km_type_def_poison_jin},
            };
        int32 I = 0;
        for (const auto& [Live, Base, Jin] : Defence)
        {
            R.*Live = 1;
            // Base sources count up from 10 and formation sources from 100, so a wrong source or a
            // swapped column gives a wrong number.
            R.*Base = u_char(10 + I);
            R.*Jin = u_char(100 + I);
            ++I;
        }

        EXPECT_EQ(RunStep(C.Step, TG, ST), 0);

        EXPECT_EQ(R.km_hp_max, C.HpMax);
        EXPECT_EQ(R.km_hp_now, C.ExpectHpNow);
        EXPECT_EQ(R.km_ap_max, C.ApMax);
        EXPECT_EQ(R.km_ap_now, C.ExpectApNow);
        EXPECT_EQ(R.km_ap_charge, C.ExpectApCharge);
        EXPECT_EQ(R.km_str, C.ExpectStr);
        EXPECT_EQ(R.km_mgc, C.ExpectMgc);
        EXPECT_EQ(R.km_spd, C.ExpectSpd);
        EXPECT_EQ(R.km_dp_buts, 99);
        I = 0;
        for (const auto& [Live, Base, Jin] : Defence)
            EXPECT_EQ(R.*Live, (bBase ? 10 : 100) + I++);
    }
}

TEST_F(CalcStepStatus, RebuildAfterAStatusEndsKeepsOnlyTheRemainingBonuses)
{
    U().km_str = 100;
    U().km_str_base = 100;
    UnionStatus(ST).km_union_offset_str = 20;      // union status: +20
    UnionStatus(ST + 1).km_union_offset_str = -10; // parameter status: -10
    // The value goes 100, 120, 110 as a union bonus of 20 and a parameter bonus of -10 are stored
    // side by side.
    EXPECT_EQ(RunStep(612, TG, ST), 0);
    EXPECT_EQ(RunStep(620, TG, ST + 1), 0);
    EXPECT_EQ(U().km_str, 110);
    EXPECT_EQ(RunStep(621, TG, ST + 1), 0); // the parameter status ends
    EXPECT_EQ(U().km_str, 120);
    // The parameter bonus was cleared by its release, so the rebuild adds base 100 and the
    // remaining 20 and changes nothing. If a release left its bonus stored, the rebuild would
    // bring the ended status back.
    EXPECT_EQ(RunStep(644, TG, ST), 0);
    EXPECT_EQ(U().km_str, 120);
    EXPECT_EQ(RunStep(613, TG, ST), 0);
    EXPECT_EQ(RunStep(644, TG, ST), 0);
    EXPECT_EQ(U().km_str, 100);
}

TEST_F(CalcStepStatus, TurnAndBarrierStepsSetTheStatusControl)
{
    // The two sheets hold different counts for the same status number, so a step reading the wrong
    // sheet gives the wrong timer.
    UnitStatus(ST).km_count = 3;
    UnionStatus(ST).km_count = 4;
    EXPECT_EQ(RunStep(600, TG, ST), 0);
    EXPECT_EQ(_StatusControl_GetUnitStatusTimer(TG, ST), 3);
    EXPECT_EQ(RunStep(601, 2, ST), 0); // union-status formulas name the union
    EXPECT_EQ(_StatusControl_GetUnionStatusTimer(2, ST), 4);

    struct FCase
    {
        int32 Step, Counter;
        s_char Stored;
        int32 Expect;
    };
    // A stored -1 becomes 255, while 0, -2 and positive values pass through with their sign. A
    // plain conversion to an unsigned byte would turn -2 into 254.
    const FCase Cases[] = {
        {602, 21, 5, 5}, {602, 21, -1, 255}, {602, 21, 0, 0},     {602, 21, -2, -2},
        {603, 23, 3, 3}, {603, 23, -1, 255}, {603, 23, 127, 127},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE("step " + std::to_string(C.Step) + " stored " + std::to_string(C.Stored));
        // The column for the other barrier gets 42, and both counters start from the sentinel, so
        // reading the wrong column or writing the wrong counter is noticed.
        UnitStatus(ST) = FStatusUnitRow{};
        (C.Step == 602 ? UnitStatus(ST).km_unit_invi_physics_num : UnitStatus(ST).km_unit_invi_magic_num) =
            C.Stored;
        (C.Step == 602 ? UnitStatus(ST).km_unit_invi_magic_num : UnitStatus(ST).km_unit_invi_physics_num) =
            42;
        _StatusControl_SetUnitStatusCounter(TG, 21, SENTINEL);
        _StatusControl_SetUnitStatusCounter(TG, 23, SENTINEL);
        EXPECT_EQ(RunStep(C.Step, TG, ST), 0);
        EXPECT_EQ(_StatusControl_GetUnitStatusCounter(TG, C.Counter), C.Expect);
        EXPECT_EQ(_StatusControl_GetUnitStatusCounter(TG, C.Counter == 21 ? 23 : 21), SENTINEL);
    }
}

TEST_F(CalcStepStatus, UnionFollowUpAndSetHookSteps)
{
    // The follow-up runs union status 9's release (650) or set (651) formula
    // for the unit: formula 240 gives the unit the turns of unit status row 9.
    Builtins->SetUnionStatus(TG / UNION_SLOT_COUNT, 9);
    UnitStatus(9).km_count = 3;
    struct FCase
    {
        int32 Step;
        u_char SetFormula, ResetFormula;
    };
    // Each case fills the one formula column its step should use and leaves the other at 0, so a
    // step that reads the wrong column does not start formula 240.
    for (const FCase& C : {FCase{650, 0, 240}, FCase{651, 240, 0}})
    {
        SCOPED_TRACE("step " + std::to_string(C.Step));
        UnionStatus(9).km_set_calc_func = C.SetFormula;
        UnionStatus(9).km_reset_calc_func = C.ResetFormula;
        // The timer goes back to 0 so that the 3 comes from this run. The status passed to the
        // step is ST, but the timer checked is that of status 9, which the step finds through the
        // unit's union.
        _StatusControl_SetUnitStatusTimer(TG, 9, 0);
        EXPECT_EQ(RunStep(C.Step, TG, ST), 0);
        EXPECT_EQ(_StatusControl_GetUnitStatusTimer(TG, 9), 3);
    }

    // Monster unions 8 and 9 face union 1; only 8 aims at it. A decoy of
    // union 1 makes both re-think, a stealth only 8.
    Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
    // Units 40 and 45 are the first slots of unions 8 and 9 (40 / 5 and 45 / 5).
    for (int32 Unit : {40, 45})
        Sheets->EnterUnit(Unit, -1, 0);
    // Type row 0 is the one marked as ally, so giving these two unions type 1 puts them on the
    // other side.
    for (int32 U : {8, 9})
        Sheets->Union(U).km_union_type = 1;
    Sheets->Union(8).km_sub_target_union_id = 1;
    Sheets->Union(9).km_sub_target_union_id = -1;
    Sheets->EnterUnit(5, 0); // the first unit of union 1
    struct FHookCase
    {
        int32 Step, Unit, Status;
        std::vector<int32> Rethinking;
    };
    // Step 660 reacts to status 19 and step 661 to status 20. The last two rows expect no effect:
    // TG sits in slot 2 rather than the first slot, and ST is not the status that step 661 looks
    // for.
    const FHookCase HookCases[] = {
        {660, 5, 19, {8, 9}},
        {661, 5, 20, {8}},
        {660, TG, 19, {}}, // only from the first unit of the union
        {661, 5, ST, {}},
    };
    for (const FHookCase& C : HookCases)
    {
        SCOPED_TRACE("step " + std::to_string(C.Step) + " unit " + std::to_string(C.Unit));
        EXPECT_EQ(RunStep(C.Step, C.Unit, C.Status), 0);
        std::vector<int32> Rethinking;
        for (int32 U : {8, 9})
            if (BattleUnion_LogicFlag_bCheck(U, 4) == 1)
                Rethinking.push_back(U);
        EXPECT_EQ(Rethinking, C.Rethinking);
        // The logic flags live in the union rows and would still be set in the next case, where an
        // empty list may be expected.
        Sheets->Union(8).km_logic_flag = Sheets->Union(9).km_logic_flag = 0;
    }
}

TEST_F(CalcStepStatus, BadTargetsAndStatusesChangeNothing)
{
    const FUnitBattleRow Before = U();
    // The numbers come from the installed list, so a step added from 600 upwards is covered
    // without a change here. The targets used are the two values just outside the unit range, one
    // at each end.
    for (int32 Step : CalcSteps_GetNumbers())
    {
        if (Step < 600)
            continue;
        SCOPED_TRACE("step " + std::to_string(Step));
        EXPECT_EQ(RunStep(Step, -1, ST), 0);
        EXPECT_EQ(RunStep(Step, BATTLE_UNIT_COUNT, ST), 0);
    }
    EXPECT_EQ(std::memcmp(&Before, &U(), sizeof(Before)), 0);

    // A status outside the sheets: no turn count or barrier, and a bonus of 0.
    EXPECT_EQ(RunStep(600, TG, 200), 0);
    EXPECT_EQ(RunStep(602, TG, 200), 0);
    EXPECT_EQ(_StatusControl_GetUnitStatusCounter(TG, 21), 0);
    U().km_str = 50;
    U().km_str_base = 50;
    U().km_param_bonus_str = 9;
    // A percentage outside the sheet counts as 0, and the apply step still overwrites the stored
    // bonus. The old 9 is replaced by 0 and is not subtracted from the value, which stays at 50.
    EXPECT_EQ(RunStep(622, TG, 200), 0);
    EXPECT_EQ(U().km_str, 50);
    EXPECT_EQ(U().km_param_bonus_str, 0);
}

TEST_F(CalcStepStatus, StatusFormulasReachTheirSteps)
{
    // Formulas 201-234 run steps 612-645, 240-243 steps 600-603, 250-253
    // steps 650, 651, 660, 661.
    std::vector<std::pair<int32, int32>> Expected;
    for (int32 F = 201; F <= 234; ++F)
        Expected.emplace_back(F, F + 411);
    for (int32 F = 240; F <= 243; ++F)
        Expected.emplace_back(F, F + 360);
    Expected.insert(Expected.end(), {{250, 650}, {251, 651}, {252, 660}, {253, 661}});
    const std::vector<int32> Missing = CalcFormula_GetMissingSteps();
    for (const auto& [Formula, Step] : Expected)
    {
        const std::span<const uint16> Steps = CalcFormula_GetSteps(Formula);
        // This is an ASSERT because the next line reads the first element, which must exist.
        ASSERT_EQ(Steps.size(), 1u) << "formula " << Formula;
        EXPECT_EQ(Steps[0], Step);
        EXPECT_NE(CalcSteps_Find(Step), nullptr) << "step " << Step;
        EXPECT_EQ(std::find(Missing.begin(), Missing.end(), Step), Missing.end()) << "step " << Step;
    }

    // Through the dispatch as the status control runs it: the headroom stays
    // in the cleared work for the caller to read.
    U().km_mgc = 250;
    U().km_mgc_base = 100;
    UnionStatus(ST).km_union_offset_int = 30;
    // The base of 100 at 30 percent would give 30, but 250 leaves a headroom of 5, so 5 is both
    // the bonus and the headroom. The headroom is read before formula 214 runs, since it lives in
    // the work that the dispatch uses again.
    EXPECT_EQ(Battle_CalcFuncCallMain(213, -1, TG, -1, ST), 0); // step 624
    EXPECT_EQ(U().km_mgc, 255);
    EXPECT_EQ(U().km_param_bonus_mgc, 5);
    EXPECT_EQ(T().km_param_bonus_mgc_ambit, 5);
    // The -1 is the value of a cleared work row, which shows that the dispatch cleared the work
    // before the step and not after it.
    EXPECT_EQ(T().km_resist_butsu_work, -1);
    // The release subtracts the stored 5 and not the full 30, so the value returns to 250.
    EXPECT_EQ(Battle_CalcFuncCallMain(214, -1, TG, -1, ST), 0); // step 625
    EXPECT_EQ(U().km_mgc, 250);
}
} // namespace
