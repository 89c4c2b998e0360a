/*
 * Runs single calculation steps by number against a small fixture battle and checks what each
 * leaves in the shared temp row. A typical test clears that row, writes the step's inputs into it
 * or into the sheets, scripts the random rolls, calls Step and reads the results back from the
 * same row. Because the row, the sheets and the builtin table outlive a loop iteration, the case
 * loops must reset whatever the previous case could leave behind. The last tests cover the
 * registry itself: registered steps reach the dispatch, and bad registrations are refused without
 * changing it.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcStepShared.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcSteps.h"
#include "Development/Src/QuorGame/Battle/Calc/CalcTempWork.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/ImpressRows.h"
#include "Tests/Support/TestSupport.h"

#include <map>
#include <memory>
#include <vector>

namespace
{
constexpr int32 PC = 0;
constexpr int32 MON = 40;
constexpr int32 ACT = 1;
constexpr uint32 PHYSICAL = 1u << 8;
constexpr uint32 MAGICAL = 1u << 9;

// Looks the step up in the registry and runs it with the fixed action. The 6 is the same index the
// tests pass to the critical, regist and damage flag accessors. EXPECT_NE does not stop the test,
// so a missing step yields -99, a result no case expects, instead of a call through null.
int32 Step(int32 N, int32 Caster, int32 Target)
{
    FCalcStepFunction F = CalcSteps_Find(N);
    EXPECT_NE(F, nullptr) << "step " << N;
    return F ? F(Caster, Target, ACT, 6) : -99;
}

// Adds the tables and units the steps read to the common battle fixture. Impress is built on the
// fixture's sheets, so its lifetime has to lie inside theirs.
class CalcStepDamage : public FBattleTest
{
protected:
    void SetUp() override
    {
        // The base call comes first because every later line works on the Sheets it prepares.
        FBattleTest::SetUp();
        Sheets->Rows<FQuorPlanDatabattle_lockupSt>(PLANDTID_battle_lockup, 100);
        // Each lockup record holds its own index in its first byte, so record 42 reads as 42.
        for (int32 I = 0; I < 100; ++I)
            Sheets->Poke<uint8>(PLANDTID_battle_lockup, I, 0, uint8(I));
        Sheets->Rows<FQuorPlanDatabattle_status_unionSt>(PLANDTID_battle_status_union, 64);
        Sheets->Rows<FQuorPlanDatabattle_status_unitSt>(PLANDTID_battle_status_unit, 64);
        Sheets->EnterUnit(PC, 0);
        Sheets->EnterUnit(1, 1);
        Sheets->EnterUnit(MON, -1, 0);
        Impress = std::make_unique<FImpressRows>(*Sheets);
        // The temp row is not owned by the fixture, so values from an earlier test would otherwise
        // still be in it.
        CalcTemp_Clear();
    }
    // Returns a reference to the live row: writes before a step are its inputs, reads after it are
    // its outputs.
    FCalcTempRow& T() { return CalcTemp_Row(); }
    void TearDown() override
    {
        // Released before the base teardown because the object was built from a reference to the
        // sheets.
        Impress.reset();
        FBattleTest::TearDown();
    }
    std::unique_ptr<FImpressRows> Impress;
};

// Checks AT, AP and DP for single steps, with integer division at every stage. For step 150,
// 1600/33 is 48, (30 + 48)/23 is 3, 3*75/100 is 2, and adding 1 gives AT 3; rounding only at the
// end would give a different path through the formula.
TEST_F(CalcStepDamage, ValueStepsReproduceTheirFormulas)
{
    struct FCase
    {
        int32 Step, Caster;
        int32 Str, Mgc, Apb, Level, Power, Index;
        int32 Random; // scripted answer of every roll
        int32 AT, AP, DP;
    };
    // Target: str 20, mgc 10, dp_buts 25, dp_mgc 8.
    const FCase Cases[] = {
        {90, PC, 40, 0, 30, 7, 0, 0, 5, 10, 35, 27}, // AP in 30..35
        {96, MON, 40, 0, 0, 0, 0, 0, 2, 9, 42, 25},  // (40*3/13)*90/100+1
        {100, PC, 0, 0, 0, 0, 10, 0, 0, 20, 0, 0},
        {100, PC, 255, 0, 16, 0, 10, 0, 1, 98, 264, 0}, // 255 + 1 + 16*16/32
        {101, PC, 200, 0, 10, 3, 9, 0, 0, 4, 19, 11},   // P below 10: AT 4
        {101, MON, 40, 0, 0, 0, 9, 0, 0, 7, 49, 25},
        {111, PC, 0, 30, 0, 0, 40, 0, 0, 2 + (30 + 40) * 4 / 64, 40, 9},
        {172, MON, 0, 0, 0, 0, 5, 9, 0, 0, 5, 0},     // monster: X / 10
        {190, PC, 0, 0, 0, 0, 17, 0, 0, 17, 0, 0},    // at_index 0: AT = P
        {150, PC, 30, 0, 0, 0, 40, 0, 3, 3, 103, 25}, // (30 + 1600/33) / 23 * 75 / 100 + 1
    };
    for (const FCase& C : Cases)
    {
        CalcTemp_Clear();
        // All of the caster's inputs are rewritten for each case, zeros included, so nothing
        // carries over from the case before. The target is unit 1, which is never the caster here.
        FUnitBattleRow& U = Sheets->Unit(C.Caster);
        U.km_str = u_char(C.Str);
        U.km_mgc = u_char(C.Mgc);
        U.km_ap_butsu = u_char(C.Apb);
        U.km_eq_category_lv_sword = u_char(C.Level);
        U.km_eq_style_lv_oh_oh = u_char(C.Level);
        FUnitBattleRow& Tg = Sheets->Unit(1);
        Tg.km_str = 20;
        Tg.km_mgc = 10;
        Tg.km_dp_buts = 25;
        Tg.km_dp_mgc = 8;
        Sheets->Action(ACT).km_at_power = u_char(C.Power);
        Sheets->Action(ACT).km_at_index = u_char(C.Index);
        // Every roll gets the same answer, whatever range is asked for. For step 90 the answer 5
        // added to ap_butsu 30 gives AP 35, the top of its range.
        Builtins->Answer(EBuiltin::_Prog_GetRandom, [R = C.Random](const BuiltinArgs&) { return R; });
        EXPECT_EQ(Step(C.Step, C.Caster, 1), 0);
        EXPECT_EQ(T().km_BTL_AT, C.AT) << "step " << C.Step;
        EXPECT_EQ(T().km_BTL_AP, C.AP) << "step " << C.Step;
        EXPECT_EQ(T().km_BTL_DP, C.DP) << "step " << C.Step;
    }
    // The three values are stored in order, each with its line.
    const std::vector<std::string> Traces = Builtins->Traces();
    // This must be an ASSERT: with fewer than three traces the unsigned size() - 3 below would
    // wrap round and index far outside the vector.
    ASSERT_GE(Traces.size(), 3u);
    EXPECT_EQ(Traces[Traces.size() - 3], "\t:BattleCalc_Set_BTL_AT -> %d.\n");
    EXPECT_EQ(Traces[Traces.size() - 1], "\t:BattleCalc_Set_BTL_DP -> %d.\n");
}

// Each step picks an impress row as a base number plus the category and applies that row's value.
// Most treat it as a percentage on top, so 50 turns AP 100 into 150, while step 262 adds it
// plainly, so 7 turns DP 40 into 47.
TEST_F(CalcStepDamage, BonusStepsScaleOrAddByCategory)
{
    struct FCase
    {
        int32 Step;
        // For the magic and item steps this is the raw sheet value, not the category in the case's
        // comment: 12 stands for magic category 4, and 3992 + 12 gives kind 4004.
        int32 Category; // the selector's value (skill kind bit for 252, category row otherwise)
        int32 Impress;
        int32 Ap, Dp;
        int32 ExpectAp, ExpectDp;
    };
    const FCase Cases[] = {
        {251, 2, 50, 100, 0, 150, 0}, // weapon category 2: kind 1202
        {251, 5, 10, 100, 0, 110, 0}, // mace: kind 1205
        {251, 7, 10, 100, 0, 100, 0}, // unknown category leaves it
        {252, 20, 20, 50, 0, 60, 0},  // bit 20: kind 1701
        {253, 12, 30, 10, 0, 13, 0},  // magic category 4: kind 4004
        {261, 9, 100, 0, 40, 0, 80},  // magic category 1 on the defence
        {262, 16, 7, 0, 40, 0, 47},   // item category 1 adds
    };
    for (const FCase& C : Cases)
    {
        CalcTemp_Clear();
        T().km_BTL_AP = C.Ap;
        T().km_BTL_DP = C.Dp;
        // Only step 251 gets a weapon category; the other steps see 0, so their result cannot come
        // from the weapon.
        Sheets->Unit(PC).km_weapon_category = u_char(C.Step == 251 ? C.Category : 0);
        Sheets->Action(ACT).km_seigyo = C.Step == 252 ? (1u << C.Category) | (1u << 23) : 0;
        Sheets->Poke<int16>(PLANDTID_battle_action_data, ACT, 12,
                            int16(C.Step >= 253 || C.Step == 261 ? C.Category : 0));
        Impress->Clear();
        const int32 Base = C.Step == 251   ? 1200
                           : C.Step == 252 ? 1681
                           : C.Step == 253 ? 3992
                           : C.Step == 261 ? 4092
                                           : 5085;
        // Weapon category 7 leads to 1207, which the rows do not know, so nothing is set and AP
        // must stay 100. Steps from 261 on change DP and take the bonus from the target, unit 1;
        // the earlier ones take it from the caster.
        if (Impress->Knows(Base + C.Category))
            Impress->Set(C.Step >= 261 ? 1 : PC, Base + C.Category, C.Impress);
        Step(C.Step, PC, 1);
        EXPECT_EQ(T().km_BTL_AP, C.ExpectAp) << "step " << C.Step;
        EXPECT_EQ(T().km_BTL_DP, C.ExpectDp) << "step " << C.Step;
    }
}

// Without the critical flag the step leaves AP at 40. With it the party's 40 becomes 80, and a
// monster's becomes 40 + 40/4 = 50.
TEST_F(CalcStepDamage, CriticalPowerDoublesForThePartyAndAddsAQuarterForMonsters)
{
    for (auto [Caster, Expected] : {std::pair{PC, 80}, std::pair{MON, 50}})
    {
        // Also drops the flag set for the previous caster; if it stayed, the monster's first check
        // would already see 50.
        CalcTemp_Clear();
        T().km_BTL_AP = 40;
        Step(255, Caster, 1);
        EXPECT_EQ(T().km_BTL_AP, 40);
        BattleCalc_Set_critical_hit_flag(6, 1);
        Step(255, Caster, 1);
        EXPECT_EQ(T().km_BTL_AP, Expected);
    }
}

// With AP above DP the base is the difference times AT: (50 - 20) * 3 = 90 for step 290, and half
// of that, 45, for step 330. With AP below DP the steps differ: 290 falls back to a roll, 344 lets
// the base go negative, (10 - 20) * 3 = -30, and 362 gives 0 even though the roll would answer 9.
TEST_F(CalcStepDamage, DamageBases)
{
    struct FCase
    {
        int32 Step, Caster, Ap, Dp, At;
        int32 Random;
        int32 Base, Result;
    };
    const FCase Cases[] = {
        {290, PC, 50, 20, 3, 0, 90, 0}, {290, PC, 10, 20, 3, 4, 4, 0}, // weak blow: Random(ap_butsu + 1)
        {330, PC, 50, 20, 3, 0, 45, 0}, {344, PC, 10, 20, 3, 0, -30, 0},
        {362, PC, 10, 20, 3, 9, 0, 0}, // no graze
    };
    // Feeds the weak blow's roll, which is Random(12) here; the scripted 4 lies inside that range.
    Sheets->Unit(PC).km_ap_butsu = 11;
    for (const FCase& C : Cases)
    {
        CalcTemp_Clear();
        T().km_BTL_AP = C.Ap;
        T().km_BTL_DP = C.Dp;
        T().km_BTL_AT = C.At;
        Builtins->Fixed(EBuiltin::_Prog_GetRandom, C.Random);
        EXPECT_EQ(Step(C.Step, C.Caster, 1), C.Result);
        EXPECT_EQ(T().km_HP_DAMAGE_BASE, C.Base) << "step " << C.Step;
    }
    // Recovery weaker than the defence stops the formula.
    CalcTemp_Clear();
    T().km_BTL_AP = 5;
    T().km_BTL_DP = 6;
    EXPECT_EQ(Step(342, PC, 1), 1);
    EXPECT_EQ(Step(343, PC, 1), 1);
}

// Step 271: the status hit rate moves with the target union's tension bands
// (22-24 down, 25-27 up, clamped to 0-100 after each) and is 100 under unit
// status 8; a negative target has no union. The same answers come from the
// recording table's status answers and from the records' status bits.
TEST_F(CalcStepDamage, StatusHitRateFollowsTheTargetUnionsBands)
{
    // Expected values follow from the order of work: status 8 first sets the rate to 100, then the
    // bands apply, so status 22 still brings it down to 95. In the case with 22 and 25, one clamp
    // at the end would give 4 - 5 + 5 = 4 instead of 5. Statuses 21, 28 and 59 must have no
    // effect; 59 shares bit 27 with status 27, but in the second status word.
    struct FCase
    {
        int32 Target, Rate;
        std::vector<int32> UnionStatuses;
        bool bNoReactionTarget; // unit status 8
        int32 Expected;
    };
    const FCase Cases[] = {
        {MON, 50, {}, false, 50},       {MON, 50, {24}, false, 35},
        {MON, 3, {23}, false, 0},       {MON, 95, {27}, false, 100},
        {MON, 50, {22, 27}, false, 60}, {MON, 4, {22, 25}, false, 5}, // 4-5 clamps to 0, then +5
        {MON, 50, {}, true, 100},       {MON, 50, {22}, true, 95},
        {MON, 50, {25, 26}, false, 65}, {MON, 50, {21, 28, 59}, false, 50},
        {-1, 50, {24}, false, 50},
    };
    const int32 Union = MON / UNION_SLOT_COUNT;
    // The first pass answers status questions from the recording table, the second from the status
    // bits in the records, and both must give the same rates.
    for (const bool bOwnTable : {false, true})
        for (const FCase& C : Cases)
        {
            Builtins.reset(); // the old table is put back before the new one is installed
            Builtins = std::make_unique<FRecordingBuiltins>();
            // The sheets are kept from case to case, so the status words are cleared before this
            // case's bits are set.
            Sheets->Unit(MON).km_bad_status1 = 0;
            // Union 0 gets the same statuses because -1 divided by the slot count truncates to 0
            // in C++. A step that looked up a union for the negative target would land there and
            // return 35 instead of 50.
            for (const int32 N : {Union, 0})
            {
                Sheets->Union(N).km_bad_status1 = 0;
                Sheets->Union(N).km_bat_status2 = 0;
                for (int32 S : C.UnionStatuses)
                {
                    Builtins->SetUnionStatus(N, S);
                    (S < 32 ? Sheets->Union(N).km_bad_status1 : Sheets->Union(N).km_bat_status2) |=
                        s_int(1u << S % 32);
                }
            }
            if (C.bNoReactionTarget)
            {
                Builtins->SetUnitStatus(MON, 8);
                Sheets->Unit(MON).km_bad_status1 |= 1 << 8;
            }
            // From here on nothing may use Builtins, since the pointer is empty for the whole
            // second pass.
            if (bOwnTable)
                Builtins.reset();
            CalcTemp_Clear();
            T().km_status_attack_rate = C.Rate;
            EXPECT_EQ(Step(271, PC, C.Target), 0);
            EXPECT_EQ(T().km_status_attack_rate, C.Expected)
                << (bOwnTable ? "own table, " : "recording table, ") << "target " << C.Target << ", rate "
                << C.Rate;
            if (!bOwnTable)
            {
                // The step has to ask about the target's union exactly once for each status from
                // 22 to 27, in ascending order, and not at all for a negative target. The rate
                // alone could not show which union was asked, as both hold the same bits.
                std::vector<std::pair<int32, int32>> Asked;
                if (C.Target >= 0)
                    for (int32 S = 22; S <= 27; ++S)
                        Asked.emplace_back(Union, S);
                EXPECT_EQ(Builtins->StatusCallsOf(EBuiltin::_Prog_BattleUnion_IsBadStatus), Asked);
            }
        }
    // The second pass ends with no recording table, so a new one is installed for the checks
    // below.
    Builtins.reset();
    Builtins = std::make_unique<FRecordingBuiltins>();
    // A skipped status roll leaves the rate alone.
    CalcTemp_Clear();
    T().km_status_hit_flag = -1;
    T().km_status_attack_rate = 7;
    // Status 8 would raise the rate to 100, so a rate still at 7 shows that the step left early.
    Builtins->SetUnitStatus(MON, 8);
    EXPECT_EQ(Step(271, PC, MON), 0);
    EXPECT_EQ(T().km_status_attack_rate, 7);
}

TEST_F(CalcStepDamage, MultiStageSplitRoundsEachHitDown)
{
    const int32 Percents[] = {33, 33, 34};
    for (int32 I = 0; I < 3; ++I)
        Sheets->Action(ACT).km_hit_dmgrate[I] = u_char(Percents[I]);
    T().km_HP_DAMAGE_BASE = 100 + 1; // 101 * 33 / 100 = 33 (twice), 101 * 34 / 100 = 34
    Step(430, PC, 1);
    EXPECT_EQ(T().km_tadan_num, 3);
    EXPECT_EQ(T().km_TADAN_DAMAGE[0], 33);
    EXPECT_EQ(T().km_TADAN_DAMAGE[2], 34);
    // The base is replaced by the sum of the rounded hits, 33 + 33 + 34, so the point lost to
    // rounding is gone from the total as well.
    EXPECT_EQ(T().km_HP_DAMAGE_BASE, 100);
    // No percentages: no hits and a zero base.
    CalcTemp_Clear();
    for (int32 I = 0; I < 3; ++I)
        Sheets->Action(ACT).km_hit_dmgrate[I] = 0;
    T().km_HP_DAMAGE_BASE = 50;
    Step(430, PC, 1);
    EXPECT_EQ(T().km_tadan_num, 0);
    EXPECT_EQ(T().km_HP_DAMAGE_BASE, 0);
    // Hits past the first eight, the last ones in the bytes after the named array.
    CalcTemp_Clear();
    CalcSheet_WriteAt<uint8>(Sheets->Action(ACT).km_hit_dmgrate, 11, 40);
    CalcSheet_WriteAt<uint8>(Sheets->Action(ACT).km_hit_dmgrate, 31, 60);
    T().km_HP_DAMAGE_BASE = 10;
    Step(430, PC, 1);
    // The hit count is the position of the last non-zero percentage plus one, not the number of
    // non-zero ones: two are set here, yet the count is 32.
    EXPECT_EQ(T().km_tadan_num, 32);
    EXPECT_EQ(T().km_TADAN_DAMAGE[11], 4);
    EXPECT_EQ(T().km_TADAN_DAMAGE[31], 6);
    EXPECT_EQ(T().km_HP_DAMAGE_BASE, 10);
}

TEST_F(CalcStepDamage, AdditionalAttacksNeverExceedFour)
{
    Sheets->Action(ACT).km_seigyo = 1u << 25;
    Sheets->Action(ACT).km_action_attr = PHYSICAL;
    Sheets->Action(ACT).km_RG_RATE = 100;
    Sheets->Unit(PC).km_str = 30;
    Sheets->Unit(PC).km_spd = 20;
    Impress->Set(PC, 1400, 3);
    // The rolls are answered one after another, so a change in the order or number of rolls in
    // step 428 changes which one gets the 99.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {0, 0, 99, 0});
    Step(428, PC, 1);
    EXPECT_EQ(T().km_tuigeki_rate, 50);
    EXPECT_EQ(T().km_tuigeki_num, 4);
    // Each additional attack takes its percentage of the base.
    for (int32 K = 0; K < 4; ++K)
        Sheets->Action(ACT).km_multistage[K] = u_char(10 * (K + 1));
    T().km_HP_DAMAGE_BASE = 200;
    Step(429, PC, 1);
    EXPECT_EQ(T().km_TUIGEKI_DAMAGE[0], 20);
    EXPECT_EQ(T().km_TUIGEKI_DAMAGE[3], 80);
}

// Step 450 turns a base of 100 into separate unit and union damage, 30 and 100. Absorption flips
// both signs, and a barrier charge cancels both and shows the regist flag in place of the damage
// flag.
TEST_F(CalcStepDamage, FinalDamageAbsorbAndBarrier)
{
    Sheets->Action(ACT).km_action_attr = PHYSICAL;
    Sheets->Unit(MON).km_hp_now = 500;
    struct FCase
    {
        bool bAbsorb;
        int32 Counter;
        int32 Unit, Union;
        int32 Regist;
        // Barrier charges left after the hit, so 3 becomes 2 and 1 becomes 0; -1 means no barrier
        // took part.
        int32 Resist;
    };
    const FCase Cases[] = {{false, 0, 30, 100, 0, -1},
                           {true, 0, -30, -100, 0, -1},
                           {false, 1, 0, 0, 1, 0},
                           {false, 3, 0, 0, 1, 2}};
    for (const FCase& C : Cases)
    {
        CalcTemp_Clear();
        T().km_HP_DAMAGE_BASE = 100;
        // Both statuses are written in every case, including to off and zero, because the
        // absorption of the second case would otherwise still be active in the third.
        Builtins->SetUnitStatus(MON, 22, C.bAbsorb);
        _StatusControl_SetUnitStatusCounter(MON, 21, C.Counter);
        Builtins->Fixed(EBuiltin::_Prog_GetRandom, 99);
        Step(450, PC, MON);
        EXPECT_EQ(T().km_HP_DAMAGE_UNIT, C.Unit);
        EXPECT_EQ(T().km_HP_DAMAGE_UNION, C.Union);
        EXPECT_EQ(BattleCalc_Get_disp_regist_flag(6), C.Regist);
        EXPECT_EQ(BattleCalc_Get_disp_damage_flag(6), 1 - C.Regist);
        EXPECT_EQ(T().km_resist_butsu_work, C.Resist);
        // The barrier status is reset when its last charge is used.
        EXPECT_EQ(CalcTemp_HasStatus(ECalcStatusSet::TargetUnitReset, 21), C.Counter == 1);
    }
}

TEST_F(CalcStepDamage, MoraleIsSharedOverTheUnionAndSafeWithoutUnits)
{
    Sheets->Action(ACT).km_moral_index = 100;
    Step(580, PC, MON); // two enabled units: 100 * 6 / 7 / 2
    EXPECT_EQ(T().km_MORAL_RECOVER_UNION, 42);
    EXPECT_EQ(T().km_MORAL_RECOVER_TEAM, 42);
    // 79 is in the last slot of its union. With no units to share among, the step must give 0 and
    // not divide by the unit count.
    Step(581, PC, 79); // union 15 has no unit
    EXPECT_EQ(T().km_MORAL_DAMAGE_UNION, 0);
}

TEST_F(CalcStepDamage, StepsReachTheDispatch)
{
    // Installing has to come before the query, which lists the steps the formulas still lack.
    CalcSteps_InstallAll();
    const std::vector<int32> Missing = CalcFormula_GetMissingSteps();
    for (int32 S : CalcSteps_GetNumbers())
        EXPECT_EQ(std::count(Missing.begin(), Missing.end(), S), 0) << "step " << S;
    // A registered step is reachable by name too.
    EXPECT_NE(BattleFunction_Find("Battle_CalcFuncSub_450"), nullptr);
}

// Exists only for its address: every registration that offers it must be refused, so its 7 should
// never turn up as a step result.
int32 StrayStep(int32, int32, int32, int32)
{
    return 7;
}

// Needs no battle, only the registry, in which step 450 must already be present. Refusals must
// leave both the body of 450 and the list of numbers as they were.
TEST(CalcStepRegistry, RefusesBadNumbersEmptyBodiesAndSecondBodies)
{
    const FCalcStepFunction Registered = CalcSteps_Find(450);
    ASSERT_NE(Registered, nullptr);
    struct FCase
    {
        int32 Step;
        FCalcStepFunction Function;
        // The texts are compared literally, so the 662 has to be changed together with
        // CALC_STEP_COUNT, the first number past the valid range.
        const char* Report;
    };
    const FCase Cases[] = {
        {450, &StrayStep, "Calculation step 450 registered twice; the second one is ignored"},
        {-1, &StrayStep, "Calculation step -1 cannot be registered; it is ignored"},
        {CALC_STEP_COUNT, &StrayStep, "Calculation step 662 cannot be registered; it is ignored"},
        {1, nullptr, "Calculation step 1 cannot be registered; it is ignored"},
    };
    const std::vector<int32> Numbers = CalcSteps_GetNumbers();
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Report);
        // A new capture for each case keeps one case's warning from satisfying the next case's
        // check.
        FLogCapture Log(NAME_Warning, ELogEcho::Mute);
        EXPECT_FALSE(CalcSteps_Register(C.Step, C.Function));
        EXPECT_TRUE(Log.Has(C.Report));
    }
    EXPECT_EQ(CalcSteps_Find(450), Registered);
    EXPECT_EQ(CalcSteps_GetNumbers(), Numbers);
}
} // namespace
