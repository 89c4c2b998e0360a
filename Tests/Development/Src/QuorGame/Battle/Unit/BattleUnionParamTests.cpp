// A union's parameters: the setters' limits by side, the rates, union damage
// and the low-HP status, the AP economy and the derivation from the units.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gmock/gmock.h>

#include <climits>
#include <string>
#include <vector>

namespace
{
using FStrings = std::vector<std::string>;
using FInts = std::vector<int32>;
using FGet = int32 (*)(int32);
using FSet = int32 (*)(int32, int32);
using FRead = int32 (*)(const FUnionBattleRow&);
// A lambda without captures converts to the plain function pointer FRead. The cast to int32 lets
// fields of different widths share one table column.
#define FIELD(Member) [](const FUnionBattleRow& R) { return int32(R.Member); }

// The side follows from the union's index. The setter test blanks the whole row before each case,
// so both unions have the same type there and still get different limits.
constexpr int32 PLAYER = 3;
constexpr int32 ENEMY = 12;

class BattleUnionParam : public FBattleTest
{
protected:
    FUnionBattleRow& Union(int32 N) { return Sheets->Union(N); }
    FUnitBattleRow& Unit(int32 U) { return Sheets->Unit(U); }
    // Returns the format strings of the failed asserts without their arguments, so texts are
    // compared with the %d still in them.
    FStrings Asserts() const { return Builtins->FailedAsserts(); }
    int32 Warnings() const { return Builtins->CountOf(EBuiltin::_Prog_Warning); }
};

// Player HP values stop at 9999 and AP values at 999, with 0 as the floor, while enemy unions keep
// what they are given, even -7. The attributes stay within 0 to 255 on both sides, and the move
// speed never falls below 1.
TEST_F(BattleUnionParam, SettersKeepTheirLimitsBySide)
{
    struct FCase
    {
        const char* Name;
        FSet Set;
        // Exactly one of Get and Read is set in each case. Reading the field directly covers
        // setters that have no matching getter.
        FGet Get; // nullptr: a field without a getter, read by Read
        FRead Read;
        int32 Union, Value, Stored;
    };
    const FCase Cases[] = {
        {"hp_base player", BattleUnion_SetHp_Base, nullptr, FIELD(km_hp_base), PLAYER, 12000, 9999},
        {"hp_base enemy", BattleUnion_SetHp_Base, nullptr, FIELD(km_hp_base), ENEMY, 12000, 12000},
        {"hp_jin player below 0", BattleUnion_SetHp_Jin, nullptr, FIELD(km_hp_jin), PLAYER, -4, 0},
        {"hp_max player", BattleUnion_SetHpMax_Direct, BattleUnion_GetHPMax_Direct, nullptr, PLAYER, 10000,
         9999},
        {"ap_base player", BattleUnion_SetAp_Base, nullptr, FIELD(km_ap_base), PLAYER, 1000, 999},
        {"ap_charge_base enemy", BattleUnion_SetApCharge_Base, nullptr, FIELD(km_ap_charge_base), ENEMY, 1000,
         1000},
        {"ap_jin player", BattleUnion_SetAp_Jin, nullptr, FIELD(km_ap_jin), PLAYER, 1500, 999},
        {"ap_charge_jin player below 0", BattleUnion_SetApCharge_Jin, nullptr, FIELD(km_ap_charge_jin),
         PLAYER, -1, 0},
        {"ap_max player", BattleUnion_SetApMax_Direct, BattleUnion_GetAPMax_Direct, nullptr, PLAYER, 1200,
         999},
        {"ap_charge player", BattleUnion_SetApCharge_Direct, BattleUnion_GetAPCharge_Direct, nullptr, PLAYER,
         1200, 999},
        {"ap_charge enemy", BattleUnion_SetApCharge_Direct, BattleUnion_GetAPCharge_Direct, nullptr, ENEMY,
         -7, -7},
        {"hp_now player to hp_max", BattleUnion_SetHpNow_Direct, BattleUnion_GetHPNow_Direct, nullptr, PLAYER,
         12000, 8000},
        {"hp_now enemy unlimited", BattleUnion_SetHpNow_Direct, BattleUnion_GetHPNow_Direct, nullptr, ENEMY,
         12000, 12000},
        {"hp_now player below 0", BattleUnion_SetHpNow_Direct, BattleUnion_GetHPNow_Direct, nullptr, PLAYER,
         -3, 0},
        {"ap_now unlimited", BattleUnion_SetAPNow_Direct, BattleUnion_GetAPNow_Direct, nullptr, PLAYER, 5000,
         5000},
        {"str", BattleUnion_SetSTR_Direct, BattleUnion_GetSTR_Direct, nullptr, ENEMY, 300, 255},
        {"mgc below 0", BattleUnion_SetMGC_Direct, BattleUnion_GetMGC_Direct, nullptr, PLAYER, -1, 0},
        {"spd", BattleUnion_SetSPD_Direct, BattleUnion_GetSpeed, nullptr, PLAYER, 256, 255},
        {"spd unlimited", BattleUnion_SetSpeed, BattleUnion_GetSpeed, nullptr, PLAYER, 300, 300},
        {"phy_atk", BattleUnion_SetPhyAtk_Direct, BattleUnion_GetPhyATK_Direct, nullptr, ENEMY, 999, 255},
        {"mgc_atk", BattleUnion_SetMgcAtk_Direct, BattleUnion_GetMgcATK_Direct, nullptr, ENEMY, 77, 77},
        {"phy_def", BattleUnion_SetPhyDef_Direct, BattleUnion_GetPhyDEF_Direct, nullptr, ENEMY, -9, 0},
        {"mgc_def", BattleUnion_SetMgcDef_Direct, BattleUnion_GetMgcDEF_Direct, nullptr, ENEMY, 1000, 255},
        {"weight", BattleUnion_SetWeight_Direct, BattleUnion_GetWeight_Direct, nullptr, ENEMY, 400, 255},
        {"move_spd 0", BattleUnion_SetMoveSpd_Direct, BattleUnion_GetMoveSpd_Direct, nullptr, PLAYER, 0, 1},
        {"move_spd below 0", BattleUnion_SetMoveSpd_Direct, BattleUnion_GetMoveSpd_Direct, nullptr, PLAYER,
         -20, 1},
        {"move_spd 300", BattleUnion_SetMoveSpd_Direct, BattleUnion_GetMoveSpd_Direct, nullptr, PLAYER, 300,
         255},
        {"tension_old", BattleUnion_SetTensionOld_Direct, BattleUnion_GetTensionOld_Direct, nullptr, PLAYER,
         1500, 1500},
        {"tension_hendo", BattleUnion_SetTensionHendo, BattleUnion_GetTensionHendo, nullptr, PLAYER, -70,
         -70},
        {"last_turn_tension", BattleUnion_SetLastTurnTension, BattleUnion_GetLastTurnTension, nullptr, PLAYER,
         640, 640},
        {"tension_up_turn_count", BattleUnion_SetTensionUpTurnCount, BattleUnion_GetTensionUpTurnCount,
         nullptr, PLAYER, 3, 3},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Blank the row first and set the maximum afterwards, or the reset would wipe it. The 8000
        // is what limits the player's current HP: 12000 is stored as 8000.
        Union(C.Union) = FUnionBattleRow{};
        Union(C.Union).km_hp_max = 8000;
        // The setters return -1 whether or not they limited the value.
        EXPECT_EQ(C.Set(C.Union, C.Value), -1);
        EXPECT_EQ(C.Get ? C.Get(C.Union) : C.Read(Union(C.Union)), C.Stored);
    }
    // Limiting is silent, unlike the AP forecast and reservation, which warn about a negative
    // value.
    EXPECT_TRUE(Asserts().empty());
    EXPECT_EQ(Warnings(), 0);
}

// Tension is kept between 0 and 1000, and the setter writes the same limited value to the menu's
// copy. BattleUnion_MakeParam_Tension puts both back to 255.
TEST_F(BattleUnionParam, TensionSetsTheMenuValueTooWithinAThousand)
{
    struct FCase
    {
        int32 Value, Stored;
    };
    for (const FCase& C : {FCase{640, 640}, FCase{1200, 1000}, FCase{-5, 0}})
    {
        EXPECT_EQ(BattleUnion_SetTension_Direct(9, C.Value), -1);
        EXPECT_EQ(BattleUnion_GetTension_Direct(9), C.Stored) << C.Value;
        EXPECT_EQ(Union(9).km_tension_menu, C.Stored) << C.Value;
    }
    // The last case of the loop stored 0, so the rate starts from there.
    EXPECT_EQ(BattleUnion_GetTensionRate(9), 0);
    // Written past the setter, so the menu value is still 0 and the later 255 can only come from
    // the call under test.
    Union(9).km_tension = 999;
    Union(9).km_tension_old = 25;
    // The rate is a tenth of the tension, rounded down: 999 gives 99, not 100, and 25 gives 2.
    EXPECT_EQ(BattleUnion_GetTensionRate(9), 99);
    EXPECT_EQ(BattleUnion_GetTensionOldRate(9), 2);
    EXPECT_EQ(BattleUnion_MakeParam_Tension(9), -1);
    EXPECT_EQ(Union(9).km_tension, 255);
    EXPECT_EQ(Union(9).km_tension_menu, 255);
}

TEST_F(BattleUnionParam, ForecastAndReservationAreNeverNegative)
{
    struct FCase
    {
        const char* Name;
        FSet Set;
        FGet Get;
    };
    const FCase Cases[] = {
        {"forecast", BattleUnion_SetApForecastDirect, BattleUnion_GetApForecastDirect},
        {"reservation", BattleUnion_SetApReservationDirect, BattleUnion_GetApReservationDirect},
    };
    for (const FCase& C : Cases)
    {
        // Empties the log so that the single warning expected below belongs to this pair of
        // functions.
        Builtins->Clear();
        C.Set(4, 35);
        EXPECT_EQ(C.Get(4), 35) << C.Name;
        // The earlier 35 makes the difference visible: a setter that merely refused -1 would leave
        // 35 instead of 0.
        C.Set(4, -1);
        EXPECT_EQ(C.Get(4), 0) << C.Name;
        EXPECT_EQ(Warnings(), 1) << C.Name << ": minus value! set ZERO.";
    }
    Builtins->Clear();
    Union(4).km_ap_now = 70;
    Union(4).km_ap_forecast = 20;
    // Despite the name this is a difference, the current AP less the forecast: 70 - 20 = 50.
    EXPECT_EQ(BattleUnion_GetTotalApForecast(4), 50);
    EXPECT_EQ(BattleUnion_ResetApForecast(4), -1);
    // A reset copies the current AP into the forecast.
    EXPECT_EQ(Union(4).km_ap_forecast, 70);
    // A negative current AP goes through the same limit, so the copy ends at 0 and adds one
    // warning.
    Union(4).km_ap_now = -3;
    BattleUnion_ResetApForecast(4);
    EXPECT_EQ(Union(4).km_ap_forecast, 0);
    EXPECT_EQ(Warnings(), 1);
}

// Only type 0 counts as a party union here. For type 1 both the setter and the reset do nothing,
// and neither tells the caller.
TEST_F(BattleUnionParam, ApAddIsWrittenOnPartyUnionsOnly)
{
    Union(1).km_union_type = 0;
    Union(2).km_union_type = 1;
    for (int32 N : {1, 2})
    {
        // Starting at 9 separates a skipped write from a written 0.
        Union(N).km_ap_add = 9;
        BattleUnion_SetAPAdd(N, 40);
    }
    EXPECT_EQ(BattleUnion_GetApAdd(1), 40);
    EXPECT_EQ(BattleUnion_GetApAdd(2), 9);
    BattleUnion_ResetApAdd(1);
    BattleUnion_ResetApAdd(2);
    EXPECT_EQ(BattleUnion_GetApAdd(1), 0);
    EXPECT_EQ(BattleUnion_GetApAdd(2), 9);
}

// Rates are whole percentages, rounded down: 1 of 3 gives 33. A maximum of 0 or less gives 0 and a
// report instead of a division.
TEST_F(BattleUnionParam, RatesOfAMaximumOfZeroAreReportedAsZero)
{
    Union(5).km_hp_now = 150;
    Union(5).km_hp_max = 200;
    Union(5).km_ap_now = 1;
    Union(5).km_ap_max = 3;
    EXPECT_EQ(BattleUnion_GetHPRate_Direct(5), 75);
    EXPECT_EQ(BattleUnion_GetAPRate_Direct(5), 33);
    EXPECT_TRUE(Asserts().empty());
    Union(5).km_hp_max = 0;
    // A negative maximum takes the same path as 0 and is reported with the same text.
    Union(5).km_ap_max = -1;
    EXPECT_EQ(BattleUnion_GetHPRate_Direct(5), 0);
    EXPECT_EQ(BattleUnion_GetAPRate_Direct(5), 0);
    EXPECT_THAT(Asserts(), testing::ElementsAre("hp_max is 0 detected (unionIdx = %d)\n",
                                                "ap_max is 0 detected (unionIdx = %d)\n"));
}

// Damage is subtracted and the result kept between 0 and the maximum; negative damage heals. The
// return value is 1 when the union ends at 0 HP, otherwise 0. Up to and including 30 % the low-HP
// status is applied, above that it is released, and at 0 HP it is left alone.
TEST_F(BattleUnionParam, DamageKeepsHpWithinTheMaximumAndMarksLowHp)
{
    // Untouched means neither call is made, which is not the same as Cleared, where the release is
    // called even if the status was never set.
    enum ELowHp
    {
        Untouched,
        Set,
        Cleared
    };
    struct FCase
    {
        const char* Name;
        int32 Now, Max, Damage;
        // Example: 900 of 1000 HP with damage -300 would give 1200, is cut to 1000 and returns 0.
        // With damage INT_MIN the 32-bit result wraps to a negative number, so the heal ends at 0
        // HP and returns 1.
        int32 Result, Left;
        ELowHp LowHp;
    };
    const FCase Cases[] = {
        {"all of it", 200, 1000, 200, 1, 0, Untouched},
        {"more than all", 200, 1000, 500, 1, 0, Untouched},
        {"a heal past the maximum", 900, 1000, -300, 0, 1000, Cleared},
        {"exactly 30 %", 400, 1000, 100, 0, 300, Set},
        {"31 %", 400, 1000, 90, 0, 310, Cleared},
        {"a wrapping heal", 10, 1000, INT_MIN, 1, 0, Untouched},
        {"no maximum", 50, 0, 10, 1, 0, Untouched},
    };
    using FStatuses = std::vector<std::pair<int32, int32>>;
    // The one status call expected, written as union and status number. Applying and releasing
    // must both name the same pair.
    const FStatuses LowHpOfUnion9{{9, 0}};
    for (const FCase& C : Cases)
    {
        // Both the rows and the call log start over, since the checks below compare complete lists
        // of calls.
        StandIns->Reset();
        Builtins->Clear();
        Union(9).km_hp_now = C.Now;
        Union(9).km_hp_max = C.Max;
        EXPECT_EQ(BattleUnion_AddDamage(9, C.Damage), C.Result) << C.Name;
        EXPECT_EQ(Union(9).km_hp_now, C.Left) << C.Name;
        // Both lists are compared in every case, so applying and releasing in the same call would
        // fail.
        EXPECT_EQ(Builtins->StatusCallsOf(EBuiltin::_Prog_BattleUnion_ApplyBadStatus),
                  C.LowHp == Set ? LowHpOfUnion9 : FStatuses{})
            << C.Name;
        EXPECT_EQ(Builtins->StatusCallsOf(EBuiltin::_Prog_BattleUnion_ReleaseBadStatus),
                  C.LowHp == Cleared ? LowHpOfUnion9 : FStatuses{})
            << C.Name;
        // Only a maximum of 0 is reported; the wrapping heal passes without a report.
        EXPECT_EQ(Asserts(),
                  C.Max > 0 ? FStrings{} : FStrings{"Invalid UnionHP Max detected.(UnionIdx = %d)\n"})
            << C.Name;
    }
}

// A unit that hits a member of its own union cannot bring the union down: the damage is cut to
// leave 1 HP, so 500 at 200 HP becomes 199. Units 6 and 9 both belong to union 1, which owns units
// 5 to 9; unit 12 belongs to union 2 and takes the full 500, as does a target hit without a
// caster.
TEST_F(BattleUnionParam, DamageWithinOneUnionLeavesOneHp)
{
    struct FCase
    {
        int32 HpNow, Caster, Target, Damage, Expected;
    };
    const FCase Cases[] = {
        {200, 6, 9, 500, 199}, {200, 6, 12, 500, 500}, {200, 6, 9, 100, 100},
        {200, 6, 9, -50, -50}, {200, -1, 9, 500, 500},
        // A union at 0 HP: a hit takes nothing and never heals; a heal stays.
        {0, 6, 9, 500, 0}, {0, 6, 9, -50, -50},
    };
    for (const FCase& C : Cases)
    {
        // Only union 1 needs HP, because it is the one union that contains both caster and target.
        // At 0 HP the cut would give -1, which would count as a heal, so the result is held at 0.
        Union(1).km_hp_now = C.HpNow;
        EXPECT_EQ(BattleUnion_AddDamageCorrection(C.Caster, C.Target, C.Damage), C.Expected)
            << C.Caster << " on " << C.Target << " for " << C.Damage << " at " << C.HpNow;
    }
}

TEST_F(BattleUnionParam, TotalDamageNeverFallsBelowZero)
{
    BattleUnion_AddTotalDamage(2, 40);
    // The floor applies at each step and not just to the final sum. The 25 added next therefore
    // gives 25, while a running total would stand at -35.
    BattleUnion_AddTotalDamage(2, -100);
    EXPECT_EQ(Union(2).km_total_damage, 0);
    BattleUnion_AddTotalDamage(2, 25);
    // A second union from the other half of the record, so that the clearing below is seen to
    // reach both sides.
    BattleUnion_AddTotalDamage(11, 5);
    EXPECT_EQ(Union(2).km_total_damage, 25);
    EXPECT_EQ(BattleUnion_ClearTotalDamageAll(), -1);
    EXPECT_EQ(Union(2).km_total_damage, 0);
    EXPECT_EQ(Union(11).km_total_damage, 0);
}

// Both km_ap_add and the forecast follow the change that really happened, not the amount asked
// for: a gain of 30 at 90 of 100 moves AP by 10, so the gain is 10 and the forecast goes from 40
// to 50.
TEST_F(BattleUnionParam, ApDamageStaysWithinZeroAndTheMaximum)
{
    struct FCase
    {
        const char* Name;
        int32 Type, Now, Max, Damage;
        // An Add of -1 means the field was not written: it records gains of party unions only, so
        // losses and guest unions leave it alone. A loss of 80 at 50 AP changes AP by -50, and the
        // forecast stops at 0 instead of -10.
        int32 Left, Add, Forecast; // the forecast starts at 40 and moves with the change
    };
    const FCase Cases[] = {
        {"a loss", 0, 50, 100, 20, 30, -1, 20},
        {"below 0", 0, 50, 100, 80, 0, -1, 0},
        {"a gain of a party union", 0, 50, 100, -30, 80, 30, 70},
        {"a gain past the maximum", 0, 90, 100, -30, 100, 10, 50},
        {"a gain of a guest union", 1, 50, 100, -30, 80, -1, 70},
        {"above the maximum loses it", 0, 120, 100, 0, 100, -1, 20},
    };
    for (const FCase& C : Cases)
    {
        StandIns->Reset();
        Union(2).km_union_type = s_short(C.Type);
        Union(2).km_ap_now = C.Now;
        Union(2).km_ap_max = C.Max;
        // A start value that no gain can produce, so an untouched field can be told from one that
        // was set to 0.
        Union(2).km_ap_add = -1;
        Union(2).km_ap_forecast = 40;
        EXPECT_EQ(BattleUnion_AddDamage_AP(2, C.Damage), -1) << C.Name;
        EXPECT_EQ(Union(2).km_ap_now, C.Left) << C.Name;
        EXPECT_EQ(Union(2).km_ap_add, C.Add) << C.Name;
        // The AI's forecast follows the change and never drops below 0.
        EXPECT_EQ(Union(2).km_ap_forecast, C.Forecast) << C.Name;
    }
}

TEST_F(BattleUnionParam, ApChargeOfEveryLivingUnion)
{
    // Union 1 (party): units 5 and 6, a third row not entered.
    Sheets->EnterUnit(5, 0);
    // The second unit brings the charge of union 1 to 600 + 500 = 1100, above the player's limit
    // of 999.
    Sheets->EnterUnit(6, 1);
    Unit(5).km_ap_charge = 600;
    Unit(6).km_ap_charge = 500;
    Unit(7).km_ap_charge = 40; // not entered
    // Union 9 (enemy, type 3).
    Sheets->EnterUnit(45, -1, 0);
    // The same kind of sum on the enemy side has no limit, so all 1500 are kept.
    Unit(45).km_ap_charge = 1500;
    Union(9).km_union_type = 3;
    Union(9).km_ap_add = -1;
    // Union 10 is dead; union 11 not enabled.
    Sheets->EnterUnit(50, -1, 0);
    Unit(50).km_ap_charge = 30;
    Builtins->SetUnionStatus(10, 1);
    // Four unions get room to gain AP, so those that stay at 700 were skipped and not simply full.
    for (int32 N : {1, 9, 10, 11})
    {
        Union(N).km_ap_max = N == 9 ? 2000 : 1500;
        Union(N).km_ap_now = N == 9 ? 1000 : 700;
    }

    // The argument is the step of the charge; with 0 nothing is added, though the call returns the
    // same -1.
    EXPECT_EQ(BattleUnion_AddAp_By_APCharge(0), -1);
    EXPECT_EQ(Union(1).km_ap_now, 700) << "no charge for step 0";

    EXPECT_EQ(BattleUnion_AddAp_By_APCharge(1), -1);
    EXPECT_EQ(Union(1).km_ap_charge, 999) << "the player's cap";
    // 700 + 999 = 1699 is cut to 1500, so the recorded gain is 800 and not the full charge.
    EXPECT_EQ(Union(1).km_ap_now, 1500) << "capped at ap_max";
    EXPECT_EQ(Union(1).km_ap_add, 800);
    EXPECT_EQ(Union(9).km_ap_charge, 1500);
    EXPECT_EQ(Union(9).km_ap_now, 2000);
    EXPECT_EQ(Union(9).km_ap_add, -1) << "not a party union";
    EXPECT_EQ(Union(10).km_ap_now, 700) << "dead";
    EXPECT_EQ(Union(11).km_ap_now, 700) << "not enabled";

    // The maximum drops below the 1500 AP the union already has. The charge then takes AP away,
    // and this function records the negative change, whereas BattleUnion_AddDamage_AP leaves
    // km_ap_add alone on a loss.
    Union(1).km_ap_max = 1000;
    BattleUnion_AddAp_By_APCharge(1);
    EXPECT_EQ(Union(1).km_ap_now, 1000) << "above ap_max loses the difference";
    EXPECT_EQ(Union(1).km_ap_add, -500);
}

// Base and jin values follow the same rules, so each case runs once for each set of fields. A sum
// above 0 is stored with the limits of the side; a sum of 0 or less leaves the old value.
TEST_F(BattleUnionParam, BaseAndFormationSumsOfTheUnitsInTheSlots)
{
    struct FCase
    {
        const char* Name;
        int32 Union;
        FInts Hp, Ap, Charge; // of the two units
        // In the last case the sums are 0, 5 - 5 = 0 and -3 + 1 = -2, so all three fields keep
        // their 7.
        FInts Stored;         // hp, ap, charge; the field starts at 7
    };
    const FCase Cases[] = {
        {"sums", ENEMY, {100, 250}, {10, 20}, {3, 5}, {350, 30, 8}},
        {"player caps", PLAYER, {9000, 2000}, {600, 600}, {700, 700}, {9999, 999, 999}},
        {"enemy keeps", ENEMY, {9000, 2000}, {600, 600}, {700, 700}, {11000, 1200, 1400}},
        {"sums of 0 or less keep the field", ENEMY, {0, 0}, {5, -5}, {-3, 1}, {7, 7, 7}},
    };
    for (const FCase& C : Cases)
    {
        for (int32 bJin = 0; bJin < 2; ++bJin)
        {
            TearDown();
            SetUp();
            // The first of the union's five unit rows: 15 for union 3 and 60 for union 12.
            const int32 First = C.Union * 5;
            // The slots are filled by hand, not through EnterUnit, because these sums go by the
            // slot entries and not by the entry flags.
            Union(C.Union).km_unit_id0 = s_short(First);
            Union(C.Union).km_unit_id3 = s_short(First + 3); // need not be entered
            Union(C.Union).km_unit_id4 = 80;                 // outside the record
            for (int32 K = 0; K < 2; ++K)
            {
                // K picks First and First + 3, the two units placed in slots 0 and 3.
                FUnitBattleRow& U = Unit(First + 3 * K);
                (bJin ? U.km_hp_max_jin : U.km_hp_max_base) = C.Hp[size_t(K)];
                (bJin ? U.km_ap_max_jin : U.km_ap_max_base) = C.Ap[size_t(K)];
                (bJin ? U.km_ap_charge_jin : U.km_ap_charge_base) = C.Charge[size_t(K)];
            }
            FUnionBattleRow& R = Union(C.Union);
            // The pointers select the three result fields of the set being tested and stay valid
            // through the call, as they point into the sheet's own row.
            int32* Fields[] = {bJin ? &R.km_hp_jin : &R.km_hp_base, bJin ? &R.km_ap_jin : &R.km_ap_base,
                               bJin ? &R.km_ap_charge_jin : &R.km_ap_charge_base};
            // A start value other than 0 shows whether a field was written at all.
            for (int32* F : Fields)
                *F = 7;
            EXPECT_EQ(bJin ? BattleUnion_MakeParam_JinParam(C.Union)
                           : BattleUnion_MakeParam_BaseParam(C.Union),
                      -1);
            EXPECT_EQ((FInts{*Fields[0], *Fields[1], *Fields[2]}), C.Stored)
                << C.Name << (bJin ? " (jin)" : "");
        }
    }
}

// Averages are rounded down: (90 + 61) / 2 = 75 and (20 + 11) / 2 = 15 give a speed of 60. The
// result is at least 1, also when the weight is larger or the union has no units to average.
TEST_F(BattleUnionParam, MoveSpeedIsTheAverageSpeedLessTheAverageWeight)
{
    struct FCase
    {
        const char* Name;
        FInts Speeds, Weights;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"averages", {90, 61}, {20, 11}, 75 - 15},
        {"heavier than fast", {10}, {40}, 1},
        {"no units", {}, {}, 1},
        {"fast and light", {255, 255}, {0, 0}, 255},
    };
    for (const FCase& C : Cases)
    {
        // Entered units would carry over to the next case and change its averages, so the sheets
        // are built anew.
        TearDown();
        SetUp();
        for (size_t K = 0; K < C.Speeds.size(); ++K)
        {
            const int32 U = 40 + int32(K);
            Sheets->EnterUnit(U, -1, 0);
            // The speed comes from the jin field; km_spd is not set here and plays no part.
            Unit(U).km_spd_jin = u_char(C.Speeds[K]);
            Unit(U).km_weight = u_char(C.Weights[K]);
        }
        EXPECT_EQ(BattleUnion_MakeParam_MoveSpd(8), -1);
        EXPECT_EQ(Union(8).km_move_spd, C.Expected) << C.Name;
    }
}

// Shows which values are summed and which averaged over the two units: HP, AP, strength, magic,
// speed and weight are sums, while attack and defence are means, rounded down.
TEST_F(BattleUnionParam, SummonUnionTakesItsUnitsValues)
{
    // A player summon union 6 with one unit in slot 0 and a second added.
    Sheets->EnterUnit(31, -1, 0);
    FUnitBattleRow& Other = Unit(31);
    Other.km_ap_butsu = 40;
    Other.km_hp_max = 6000;
    Other.km_hp_now = 6000;
    Other.km_str = 200;
    Other.km_weight = 150;
    // Unit 30 is set up field by field, not through EnterUnit, so that its place in slot 0 comes
    // from the call under test.
    FUnitBattleRow& Summoned = Unit(30);
    Summoned.km_is_entry = 1;
    Summoned.km_is_entry_model = 1;
    Summoned.km_id_mons = 1;
    Summoned.km_ap_butsu = 61;
    Summoned.km_ap_mgc = 9;
    Summoned.km_dp_buts = 255;
    Summoned.km_dp_mgc = 254;
    Summoned.km_hp_max = 5000;
    Summoned.km_hp_now = 4500;
    Summoned.km_ap_max = 300;
    Summoned.km_ap_now = 120;
    Summoned.km_ap_charge = 30;
    Summoned.km_str = 100;
    Summoned.km_mgc = 12;
    Summoned.km_spd = 40;
    // Both speeds are needed: km_spd feeds the union's speed, km_spd_jin its move speed.
    Summoned.km_spd_jin = 40;
    Summoned.km_weight = 150;
    Summoned.km_hp_max_base = 5000;
    Summoned.km_ap_max_jin = 280;
    // The arguments are the union, the summoned unit and the jin type, followed by 0. The unit
    // already in the union still counts, so the results below cover units 30 and 31.
    EXPECT_EQ(BattleUnion_MakeParam_Summon(6, 30, 2, 0), -1);
    const FUnionBattleRow& R = Union(6);
    EXPECT_EQ(R.km_jin_type, 2);
    EXPECT_EQ(R.km_unit_id0, 30);
    EXPECT_EQ(R.km_hp_base, 5000);
    EXPECT_EQ(R.km_ap_jin, 280);
    // 5000 + 6000 = 11000, cut to the player's limit.
    EXPECT_EQ(R.km_hp_max, 9999) << "player side";
    // The maximum has to be in place first, because the current HP is limited by it.
    EXPECT_EQ(R.km_hp_now, 9999) << "10500 within hp_max";
    EXPECT_EQ(R.km_ap_max, 300);
    EXPECT_EQ(R.km_ap_now, 120);
    EXPECT_EQ(R.km_ap_charge, 30);
    // 100 + 200 = 300, cut to 255.
    EXPECT_EQ(R.km_str, 255);
    EXPECT_EQ(R.km_mgc, 12);
    EXPECT_EQ(R.km_spd, 40);
    EXPECT_EQ(R.km_phy_atk, 50) << "(40 + 61) / 2";
    // 9 / 2 rounded down; the other unit adds nothing.
    EXPECT_EQ(R.km_mgc_atk, 4);
    EXPECT_EQ(R.km_phy_def, 127);
    EXPECT_EQ(R.km_mgc_def, 127);
    EXPECT_EQ(R.km_weight, 255) << "summed, not averaged";
    // Averages are used here even though the stored speed and weight are sums: 40 / 2 = 20 less
    // 300 / 2 = 150 is negative, so the floor of 1 applies.
    EXPECT_EQ(R.km_move_spd, 1) << "speed 20, weight 150";
    EXPECT_EQ(R.km_tension, 255);
    EXPECT_EQ(R.km_tension_menu, 255);
}

// The index check comes before any access to a row, and each of the five calls files exactly one
// report. The return values alone do not reveal the error: -1 is what the setters give on success,
// and 0 is what BattleUnion_AddDamage gives for a union that survives.
TEST_F(BattleUnionParam, UnionOutsideTheRecordIsReportedAndLeftAlone)
{
    EXPECT_EQ(BattleUnion_SetHp_Base(16, 5), -1);
    EXPECT_EQ(BattleUnion_GetHPNow_Direct(-1), 0);
    EXPECT_EQ(BattleUnion_AddDamage(16, 5), 0);
    EXPECT_EQ(BattleUnion_AddDamage_AP(16, 5), -1);
    EXPECT_EQ(BattleUnion_MakeParam_BaseParam(16), -1);
    EXPECT_EQ(Asserts().size(), 5u);
    EXPECT_THAT(Asserts(), testing::Each(std::string("Invalid union index detected.(unionIdx = %d)\n")));
}
} // namespace
