/*
 * Checks how kills are added up in t_monster_kill_count and passed on to the achievement counter.
 * A kill raises the row labelled 0, a rare one also the row labelled 1, and a known type the row
 * bearing its label. The sheet and the recorded built-in calls are shared state, so the tests
 * clear the record before comparing calls.
 */
#include "Tests/Development/Src/QuorGame/Battle/Party/PartyTestFixture.h"

namespace
{
class MonsterKillCount : public FPartyTest
{
protected:
    void SetUp() override
    {
        FPartyTest::SetUp();
        // Rows labelled 0, 1, 399 and 131; row 4 is mislabelled.
        Sheets->Rows<FKillCountRow>(PLANDTID_t_monster_kill_count, 5);
        // Labels do not follow the row index (399 sits in row 2), so a type has to be looked up by
        // label.
        const int32 Labels[] = {0, 1, 399, 131, 9};
        for (int32 R = 0; R < 5; ++R)
            Sheets->Row<FKillCountRow>(PLANDTID_t_monster_kill_count, R).km_kill_count_type =
                s_short(Labels[R]);
    }
    int32 Count(int32 Row)
    {
        return Sheets->Row<FKillCountRow>(PLANDTID_t_monster_kill_count, Row).km_kill_count;
    }
    std::vector<int32> Achievements()
    {
        std::vector<int32> Out;
        // Keeps the first argument of each recorded call, in call order.
        for (const FBuiltinCall& C : Builtins->CallsOf(EBuiltin::_Prog_Achievement_CountAdd))
            Out.push_back(C.Args[0]);
        return Out;
    }
};

TEST_F(MonsterKillCount, KillsCountAllRareAndTheirType)
{
    struct FCase
    {
        const char* Name;
        int32 Type, Rare;
        std::vector<int32> Counts; // rows 0-3
        std::vector<int32> Achievements;
    } Cases[] = {
        {"rare 399", 399, 1, {1, 1, 1, 0}, {3, 16}},
        {"ordinary 131", 131, 0, {1, 0, 0, 1}, {3, 18}},
        {"no type", -1, 1, {1, 1, 0, 0}, {3}},
    };
    for (const FCase& C : Cases)
    {
        // Zeroes the counts so each case starts afresh; clearing the record afterwards also
        // removes whatever this call logged.
        MonsKillCount_InitWork();
        Builtins->Clear();
        MonsKillCount_AddCount(C.Type, C.Rare);
        for (int32 R = 0; R < 4; ++R)
            EXPECT_EQ(Count(R), C.Counts[size_t(R)]) << C.Name << " row " << R;
        EXPECT_EQ(Achievements(), C.Achievements) << C.Name;
    }
}

TEST_F(MonsterKillCount, CountsHoldAtTheLimitAndLookUpsReport)
{
    // At the 65535 limit another kill must neither wrap nor raise the count.
    Sheets->Row<FKillCountRow>(PLANDTID_t_monster_kill_count, 0).km_kill_count = 65535;
    MonsKillCount_AddCount_All();
    EXPECT_EQ(Count(0), 65535);

    // A battle unit counts through its monster row; one without a row is ignored.
    Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 2).km_kill_count_type = 131;
    // Unit 45 leads to monster row 2, its type 131 and so to count row 3.
    Sheets->Unit(45).km_id_mons = 2;
    MonsKillCount(45);
    EXPECT_EQ(Count(3), 1);
    Sheets->Unit(46).km_id_mons = -1;
    MonsKillCount(46);
    EXPECT_EQ(Count(3), 1);

    Sheets->Row<FKillCountRow>(PLANDTID_t_monster_kill_count, 4).km_kill_count = 12;
    Builtins->Clear();
    EXPECT_EQ(MonsKillCount_Get(4), 12) << "a mislabelled row still answers";
    EXPECT_EQ(Builtins->FailedAsserts(),
              std::vector<std::string>{"eBTL_MONS_COUNT_TYPE != eMONS_KILL_COUNT"});
    // The needed count is inclusive: 12 kills meet 12 but not 13.
    EXPECT_EQ(MonsKillCount_CheckMeetNeedKillCount(4, 12), 1);
    EXPECT_EQ(MonsKillCount_CheckMeetNeedKillCount(4, 13), 0);
    EXPECT_EQ(MonsKillCount_GetSlabel_t_monster_kill_count(399), 2);
    // Drops the asserts raised by row 4 above.
    Builtins->Clear();
    EXPECT_EQ(MonsKillCount_GetSlabel_t_monster_kill_count(5), -1);
    EXPECT_EQ(Builtins->FailedAsserts(),
              std::vector<std::string>{"Can't find sBTL_MONS_COUNT_TYPE(%d) in t_monster_kill_count"});
}
} // namespace
