/*
 * Checks how battle results are turned into battle rank experience and levels. During a battle the
 * feed functions add damage, defeats and entered monsters to the single rank work row; after it
 * BtlRankCalc corrects the raw experience by percentages from threshold tables, adds it to the
 * stored experience and raises the rank. The rank and its experience live in the system work,
 * apart from the counters. The last tests take rows away and expect an assert and zero reads
 * instead of a stray access.
 */
#include "Development/Src/QuorGame/Battle/Calc/CalcRank.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
using FRankWork = FQuorPlanDatat_battle_rank_calcSt;
using FSystemWork = FQuorPlanDatat_system_workSt;

class CalcRank : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FRankWork>(PLANDTID_t_battle_rank_calc, 1);
        Sheets->Rows<FSystemWork>(PLANDTID_t_system_work, 1);
        Sheets->Rows<FQuorPlanDatadefine_battle_sys_brank_expSt>(PLANDTID_define_battle_sys_brank_exp, 1);
        // A defeated monster union earns 40 raw experience and a level costs 100, which the
        // expected values below build on.
        ExpRow().km_base_exp = 40;
        ExpRow().km_rank_exp = 100;
        System().km_battle_rank = 1;
    }
    // The row is looked up on every call, so the helper stays usable after a test has given the
    // sheet new rows.
    FRankWork& Work() { return Sheets->Row<FRankWork>(PLANDTID_t_battle_rank_calc, 0); }
    FSystemWork& System() { return Sheets->Row<FSystemWork>(PLANDTID_t_system_work, 0); }
    FQuorPlanDatadefine_battle_sys_brank_expSt& ExpRow()
    {
        return Sheets->Row<FQuorPlanDatadefine_battle_sys_brank_expSt>(PLANDTID_define_battle_sys_brank_exp,
                                                                       0);
    }
    // SetUp adds no main work row here, so this relies on the base fixture for it.
    FQuorPlanDatat_battle_mainworkSt& Main()
    {
        return Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0);
    }
    // Gives a correction table its rows {threshold, percentage}.
    template <class Row> void Table(int32 Sheet, const std::vector<std::pair<int32, int32>>& Rows)
    {
        Sheets->Rows<Row>(Sheet, int32(Rows.size()));
        for (size_t I = 0; I < Rows.size(); ++I)
        {
            Row& R = Sheets->Row<Row>(Sheet, int32(I));
            // The cast follows the field's own type, so one helper fills every correction table. A
            // value too wide for that type would be cut without notice.
            R.km_threshold = decltype(R.km_threshold)(Rows[I].first);
            R.km_percentage = decltype(R.km_percentage)(Rows[I].second);
        }
    }
};

TEST_F(CalcRank, SettersClampToZeroAndTheirLimit)
{
    struct FCase
    {
        int32 (*Set)(int32);
        int32 (*Get)();
        int32 Value;
        int32 Expected;
    };
    const FCase Cases[] = {
        {BtlRankCalc_SetBtlRankExp2nd, BtlRankCalc_GetBtlRankExp2nd, -5, 0},
        {BtlRankCalc_SetBtlRankExp2nd, BtlRankCalc_GetBtlRankExp2nd, 1000000000, 999999999},
        {BtlRankCalc_SetDefeatUnionCount, BtlRankCalc_GetDefeatUnionCount, 256, 255},
        {BtlRankCalc_SetDefeatUnionCount, BtlRankCalc_GetDefeatUnionCount, -1, 0},
        {BtlRankCalc_SetDamageSuffered, BtlRankCalc_GetDamageSuffered, 2000000000, 999999999},
        {BtlRankCalc_SetDamageDeal, BtlRankCalc_GetDamageDeal, -100, 0},
        {BtlRankCalc_SetDefeatPcCount, BtlRankCalc_GetDefeatPcCount, 65536, 65535},
        {BtlRankCalc_SetEntryMonsCount, BtlRankCalc_GetEntryMonsCount, 70000, 65535},
        {BtlRankCalc_SetEntryMonsLvTotal, BtlRankCalc_GetEntryMonsLvTotal, 1234, 1234},
        {BtlRankCalc_SetEntryMonsLvTotal, BtlRankCalc_GetEntryMonsLvTotal, -1234, 0},
    };
    for (const FCase& C : Cases)
    {
        // The setters return -1 even when they clamp, so the result says nothing about whether the
        // value was stored unchanged.
        EXPECT_EQ(C.Set(C.Value), -1);
        EXPECT_EQ(C.Get(), C.Expected) << "value " << C.Value;
    }
}

TEST_F(CalcRank, FeedsCountOnlyWhatTheyShould)
{
    BtlRankCalc_UnionDamage(3, 500);  // player union: suffered
    BtlRankCalc_UnionDamage(9, 700);  // monster union: dealt
    BtlRankCalc_UnionDamage(9, -300); // recovery: nothing
    BtlRankCalc_UnionDamage(2, 0);
    EXPECT_EQ(Work().km_damage_suffered, 500);
    EXPECT_EQ(Work().km_damage_dealt, 700);

    // Unions 0 to 7 are the players' and 8 upwards the monsters', so 7 and 8 test both sides of
    // the border. Two monster unions at 40 each give the 80 below.
    BtlRankCalc_DefeatUnion(7); // a player union earns nothing
    BtlRankCalc_DefeatUnion(8);
    BtlRankCalc_DefeatUnion(15);
    EXPECT_EQ(Work().km_defeated_union_count, 2);
    EXPECT_EQ(Work().km_raw_exp, 80);

    // Unit 39 is the last player unit and 40 the first monster, so one defeat is counted.
    BtlRankCalc_DefeatUnit(39);
    BtlRankCalc_DefeatUnit(40);
    EXPECT_EQ(Work().km_defeated_player_count, 1);

    Sheets->Unit(41).km_btl_lv = 12;
    Sheets->Unit(42).km_btl_lv = 20;
    BtlRankCalc_EntryMons(41);
    BtlRankCalc_EntryMons(42);
    EXPECT_EQ(Work().km_entered_monster_count, 2);
    EXPECT_EQ(Work().km_entered_monster_level_total, 32);
    System().km_battle_rank = 10;
    // (12 + 20) / 2 = 16, and less the rank of 10 that leaves a difference of 6.
    EXPECT_EQ(BtlRankCalc_GetEnemyLvAverage(), 16);
    EXPECT_EQ(BtlRankCalc_GetEnemyTeamLvDif(), 6);

    // The counter stops at 255. As a byte it would otherwise wrap to 0 and look like a battle
    // without defeats.
    Work().km_defeated_union_count = 255;
    BtlRankCalc_DefeatUnion(10);
    EXPECT_EQ(Work().km_defeated_union_count, 255);
}

TEST_F(CalcRank, CorrectionTablesAreReadFromTheLastRowToTheFirst)
{
    using FOffset1 = FQuorPlanDatadefine_battle_sys_brank_offset1St;
    Table<FOffset1>(PLANDTID_define_battle_sys_brank_offset1, {{1, 80}, {3, 120}, {5, 150}});
    struct FCase
    {
        int32 Defeated;
        int32 Expected;
    };
    // The last row whose threshold is not above the value wins, so rows must be in ascending
    // order. For 4, threshold 5 is too high and 3 fits, giving 120. For 0 no row fits and the
    // first row's 80 is used.
    const FCase Cases[] = {{0, 80}, {1, 80}, {2, 80}, {3, 120}, {4, 120}, {5, 150}, {200, 150}};
    for (const FCase& C : Cases)
    {
        Work().km_defeated_union_count = uint8(C.Defeated);
        EXPECT_EQ(BtlRankCalc_CalcHosei_GetDefeatUnionHosei(), C.Expected) << "defeated " << C.Defeated;
    }

    // A single row above the value still gives its percentage; an empty table 100.
    Table<FOffset1>(PLANDTID_define_battle_sys_brank_offset1, {{10, 70}});
    Work().km_defeated_union_count = 2;
    EXPECT_EQ(BtlRankCalc_CalcHosei_GetDefeatUnionHosei(), 70);
    Table<FOffset1>(PLANDTID_define_battle_sys_brank_offset1, {});
    EXPECT_EQ(BtlRankCalc_CalcHosei_GetDefeatUnionHosei(), 100);
}

TEST_F(CalcRank, TurnDamageAndLevelTablesLookUpTheirSignedValues)
{
    using FOffset2 = FQuorPlanDatadefine_battle_sys_brank_offset2St;
    using FOffset4 = FQuorPlanDatadefine_battle_sys_brank_offset4St;
    using FOffset6 = FQuorPlanDatadefine_battle_sys_brank_offset6St;
    Table<FOffset2>(PLANDTID_define_battle_sys_brank_offset2, {{-5, 60}, {-2, 90}, {0, 110}});
    Table<FOffset4>(PLANDTID_define_battle_sys_brank_offset4, {{-100, 10}, {0, 100}, {50, 130}});
    Table<FOffset6>(PLANDTID_define_battle_sys_brank_offset6, {{-10, 50}, {0, 100}, {5, 200}});

    // One union defeated by turn 3 looks up -2.
    Work().km_defeated_union_count = 1;
    // The lookup value is defeated unions minus turns, 1 - 3 = -2, which meets the middle row
    // exactly.
    Main().km_turn = 3;
    EXPECT_EQ(BtlRankCalc_CalcHosei_GetTurnHosei(), 90);
    Main().km_turn = 10;
    EXPECT_EQ(BtlRankCalc_CalcHosei_GetTurnHosei(), 60); // -9: below every row, the first

    // No damage either way: 100 without a lookup.
    EXPECT_EQ(BtlRankCalc_CalcHosei_GetDamageHosei(), 100);
    Work().km_damage_dealt = 300;
    Work().km_damage_suffered = 100;
    EXPECT_EQ(BtlRankCalc_CalcHosei_GetDamageHosei(), 130); // (300 - 100) * 100 / 400 = 50
    Work().km_damage_dealt = 0;
    // (0 - 100) * 100 / 100 = -100, the lowest value possible, which the first row's threshold
    // just meets.
    EXPECT_EQ(BtlRankCalc_CalcHosei_GetDamageHosei(), 10); // -100

    // No monster entered: 100; else the average level minus the rank.
    EXPECT_EQ(BtlRankCalc_CalcHosei_GetLvDifHosei(), 100);
    Work().km_entered_monster_count = 2;
    Work().km_entered_monster_level_total = 30;
    System().km_battle_rank = 9;
    EXPECT_EQ(BtlRankCalc_CalcHosei_GetLvDifHosei(), 200); // 15 - 9 = 6
    System().km_battle_rank = 16;
    // The average of 15 less rank 16 is -1, below threshold 0, so the -10 row applies.
    EXPECT_EQ(BtlRankCalc_CalcHosei_GetLvDifHosei(), 50); // -1
}

TEST_F(CalcRank, CorrectionTruncatesAfterEachPercentage)
{
    using FOffset1 = FQuorPlanDatadefine_battle_sys_brank_offset1St;
    using FOffset3 = FQuorPlanDatadefine_battle_sys_brank_offset3St;
    using FOffset5 = FQuorPlanDatadefine_battle_sys_brank_offset5St;
    // The percentages are chosen so that rounding shows: multiplied in one go, 999 would end at
    // 247. The other corrections stay at 100, as there is no damage, no entered monster and no
    // turn table.
    Table<FOffset1>(PLANDTID_define_battle_sys_brank_offset1, {{0, 50}});
    Table<FOffset3>(PLANDTID_define_battle_sys_brank_offset3, {{0, 150}});
    Table<FOffset5>(PLANDTID_define_battle_sys_brank_offset5, {{0, 33}});
    // 999 * 50 / 100 = 499; * 150 / 100 = 748; * 33 / 100 = 246.
    EXPECT_EQ(BtlRankCalc_CalcHosei(999), 246);
    EXPECT_EQ(BtlRankCalc_CalcExp(999, 50), 499);
}

TEST_F(CalcRank, VictoryAddsTheCorrectedExperienceAndLevelsUp)
{
    struct FCase
    {
        int32 Rank;
        int32 Exp;
        int32 Raw;
        int32 Need;
        int32 ExpectedRank;
        int32 ExpectedExp;
    };
    // No correction tables are given, so the raw experience counts in full. In the second case 20
    // + 330 = 350 pays for three levels and leaves 50. At rank 255 the sum 99 + 100000 = 100099 is
    // still reduced by whole levels, down to 99.
    const FCase Cases[] = {
        {1, 0, 50, 100, 1, 50},          // not enough for a level
        {1, 20, 330, 100, 4, 50},        // three levels, 50 left
        {254, 0, 1000, 100, 255, 0},     // stops at 255, experience still spent
        {255, 99, 100000, 100, 255, 99}, // at the top the rest stays below one level
        {3, 40, 500, 0, 3, 540},         // no positive need: no level-up (and no endless loop)
        {3, 40, 500, -7, 3, 540},
    };
    for (const FCase& C : Cases)
    {
        // BtlRankCalc changes both rank and experience, so every input is set anew for each case.
        System().km_battle_rank = s_short(C.Rank);
        SystemWork_SetBtlRankExp(C.Exp);
        ExpRow().km_rank_exp = C.Need;
        Work().km_raw_exp = C.Raw;
        EXPECT_EQ(BtlRankCalc(), -1);
        EXPECT_EQ(System().km_battle_rank, C.ExpectedRank) << "raw " << C.Raw << " need " << C.Need;
        EXPECT_EQ(SystemWork_GetBtlRankExp(), C.ExpectedExp) << "raw " << C.Raw << " need " << C.Need;
    }
}

TEST_F(CalcRank, GameStartResetsRankExperienceAndWork)
{
    System().km_battle_rank = 30;
    SystemWork_SetBtlRankExp(777);
    Work().km_raw_exp = 5;
    Work().km_defeated_player_count = 3;
    EXPECT_EQ(Script_BtlRankCalc_InitWork_GameStart(), -1);
    // The rank starts again at 1, not 0, while experience and counters go to 0.
    EXPECT_EQ(System().km_battle_rank, 1);
    EXPECT_EQ(SystemWork_GetBtlRankExp(), 0);
    EXPECT_EQ(Work().km_raw_exp, 0);
    EXPECT_EQ(Work().km_defeated_player_count, 0);
}
} // namespace

TEST_F(CalcRank, MissingExperienceRowIsReportedAndReadsZero)
{
    Sheets->Rows<FQuorPlanDatadefine_battle_sys_brank_expSt>(PLANDTID_define_battle_sys_brank_exp, 0);
    EXPECT_EQ(BtlRankCalc_GetNeedExp(), 0);
    EXPECT_EQ(BtlRankCalc_DefeatUnion_AddExp2nd_GetBaseExp(), 0);
    // Each of the two reads reports the missing row once.
    EXPECT_EQ(Builtins->FailedAsserts().size(), 2u);
}

// A sheet set without the rank work row: the counters are reported and read
// 0; nothing outside the sheets is touched.
TEST_F(CalcRank, MissingWorkRowIsReportedAndReadsZero)
{
    Sheets->Rows<FRankWork>(PLANDTID_t_battle_rank_calc, 0);
    // The return value is the same -1 as for a successful write, so the assert is the sign that
    // nothing was stored.
    EXPECT_EQ(BtlRankCalc_SetBtlRankExp2nd(70), -1);
    EXPECT_EQ(BtlRankCalc_GetBtlRankExp2nd(), 0);
    EXPECT_FALSE(Builtins->FailedAsserts().empty());
    EXPECT_EQ(Builtins->FailedAsserts()[0], "Invalid t_battle_rank_calc row (%d)\n");
}

// A sheet set without the system work row: the rank's reads and writes of it
// are reported and touch nothing.
TEST_F(CalcRank, MissingSystemWorkRowIsReportedAndNothingIsWritten)
{
    Sheets->Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0);
    EXPECT_EQ(BtlRankCalc_InitWork_GameStart(), -1);
    EXPECT_EQ(BtlRankCalc_LvUp(), -1);
    // The missing rank counts as 0, so the difference equals the average itself.
    EXPECT_EQ(BtlRankCalc_GetEnemyTeamLvDif(), BtlRankCalc_GetEnemyLvAverage());
    const auto Asserts = Builtins->FailedAsserts();
    // Searched for instead of read at a fixed place, since other asserts may come before it.
    EXPECT_NE(std::find(Asserts.begin(), Asserts.end(), std::string("Invalid t_system_work row (%d)\n")),
              Asserts.end());
}
