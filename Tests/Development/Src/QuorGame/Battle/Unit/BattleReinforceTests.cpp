// The reinforcement queue: distance bands, queueing from encounters, friend
// calls and schedules, the queue order, the end-of-turn count-down and entry
// with its arrival entries, and the friend-call rolls.
#include "Development/Src/QuorGame/Battle/Unit/BattleReinforce.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The sequence list's initialisation, reached by name from the units: this
// program has no battle flow, so a counter stands in.
int32 GSequenceInits = 0;
int32 CountSequenceInit()
{
    // Counted so that the entry test can check that one call initialises the sequence list exactly
    // once, however many groups enter.
    ++GSequenceInits;
    return -1;
}
// At namespace scope, so the counter is in place before the first test runs. The name must match
// the one the units look up, and the 0 is its argument count.
const BattleFunctionDetail::FOverride GSequenceInitCounter{
    0, "BattleSequence_Init", &BattleFunctionDetail::Invoke<&CountSequenceInit, 0>};

using FInts = std::vector<int32>;
using FStrings = std::vector<std::string>;
using FEncountDataRow = FQuorPlanDatat_encount_dataSt;
using FIntervalRow = FQuorPlanDataentry_intervalSt;
using FGroupRow = FQuorPlanDataentry_monster_unionSt;
using FSequenceRow = FQuorPlanDatat_battle_sequence_listSt;
using FExtraRow = FQuorPlanDataentry_extra_battle_dataSt;
using FPositionRow = FQuorPlanDataentry_extra_battle_positionSt;

// Small enough for a test to fill the whole queue, and also the first index past its end.
constexpr int32 QueueRows = 4;

class BattleReinforce : public FBattleTest
{
protected:
    void SetUp() override
    {
        // The sheets must have their rows before the queue is initialised, since that writes to
        // every queue row. Clearing the builtins comes last, so calls and reports made during
        // set-up do not count in a test.
        FBattleTest::SetUp();
        Sheets->Rows<FReinforceRow>(PLANDTID_t_encount_reinforce, QueueRows);
        Sheets->Rows<FIntervalRow>(PLANDTID_entry_interval, 3);
        // Each band is a distance and the turns to wait, in rising distance, because the lookup
        // takes the first band that reaches far enough.
        const int32 Bands[][2] = {{1000, 0}, {3000, 2}, {6000, 4}};
        for (int32 I = 0; I < 3; ++I)
        {
            Interval(I).km_distance = u_short(Bands[I][0]);
            Interval(I).km_turn = u_char(Bands[I][1]);
        }
        Sheets->Rows<FEncountDataRow>(PLANDTID_t_encount_data, 3);
        // Rows 0 to 19. A group uses five rows per union, so head 15 has room for one union only;
        // the failing entry test relies on that.
        Sheets->Rows<FGroupRow>(PLANDTID_entry_monster_union, 20);
        Sheets->Rows<FSequenceRow>(PLANDTID_t_battle_sequence_list, 3);
        Sheets->Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
        Sheets->Row<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0).km_battle_rank = 17;
        Battle_Reinforce_Init();
        Builtins->Clear();
    }
    FReinforceRow& Queue(int32 Row) { return Sheets->Row<FReinforceRow>(PLANDTID_t_encount_reinforce, Row); }
    FIntervalRow& Interval(int32 Row) { return Sheets->Row<FIntervalRow>(PLANDTID_entry_interval, Row); }
    FEncountDataRow& Encount(int32 Row) { return Sheets->Row<FEncountDataRow>(PLANDTID_t_encount_data, Row); }
    FStrings Asserts() const { return Builtins->FailedAsserts(); }
    // A waiting row as a scheduled group.
    void Wait(int32 Row, int32 Group, int32 Turn, int32 SubOrder = 0, int32 bFriendCall = 0)
    {
        // Sets only what the tests vary. Encounter row, symbol and angle keep what initialisation
        // or the test gave them.
        FReinforceRow& R = Queue(Row);
        R.km_stat = 0;
        R.km_entry_monster_union_id = Group;
        R.km_turn = s_short(Turn);
        R.km_sub_order = s_short(SubOrder);
        R.km_is_friend_call = u_char(bFriendCall);
    }
    // (stat, group, turn) of every row.
    std::vector<FInts> Rows()
    {
        std::vector<FInts> Out;
        for (int32 I = 0; I < QueueRows; ++I)
            Out.push_back({Queue(I).km_stat, Queue(I).km_entry_monster_union_id, Queue(I).km_turn});
        return Out;
    }
    FGroupRow& GroupRow(int32 Row) { return Sheets->Row<FGroupRow>(PLANDTID_entry_monster_union, Row); }
    // A group at Head of Unions unions.
    void Group(int32 Head, int32 Unions) { GroupRow(Head).km_check_num = u_char(5 * Unions); }
    // Special battle Battle: one position block, at row Battle, of one row
    // naming Group at Degrees; a friend-call row when EntryTurn is negative.
    void SpecialBattleBlock(int32 Battle, int32 Group, int32 Degrees, int32 EntryTurn)
    {
        // Battle + 1 rows make index Battle the last valid one in both sheets.
        Sheets->Rows<FExtraRow>(PLANDTID_entry_extra_battle_data, Battle + 1);
        Sheets->Rows<FPositionRow>(PLANDTID_entry_extra_battle_position, Battle + 1);
        Sheets->Row<FExtraRow>(PLANDTID_entry_extra_battle_data, Battle).km_position_row = s_short(Battle);
        FPositionRow& P = Sheets->Row<FPositionRow>(PLANDTID_entry_extra_battle_position, Battle);
        P.km_team_count = 1;
        P.km_row_count = 1;
        P.km_entry_group_set = Group;
        P.km_angle = u_short(Degrees);
        // Stored signed, since a negative turn is what marks the row as a friend-call row.
        P.km_entry_turn = s_char(EntryTurn);
    }
    // Enables the first Count enemy union rows.
    void TakeEnemyRows(int32 Count)
    {
        // Enemy unions follow the player's in the same sheet, so the first enemy row is
        // PARTY_UNION_COUNT, union 8.
        for (int32 N = 0; N < Count; ++N)
            Sheets->Union(PARTY_UNION_COUNT + N).km_is_enable = 1;
    }
};

TEST_F(BattleReinforce, InitFreesEveryRowKeepingTheSortKeys)
{
    // Every field checked below needs a value that differs from its freed one, or the test could
    // not see whether initialisation wrote it.
    Wait(2, 15, 3, 7, 1);
    Queue(2).km_map_symbol_id = 9;
    Queue(2).km_encount_data_id = 1;
    EXPECT_EQ(Battle_Reinforce_Init(), -1);
    const FReinforceRow& R = Queue(2);
    EXPECT_EQ(FInts({R.km_stat, R.km_encount_data_id, R.km_entry_monster_union_id, R.km_map_symbol_id,
                     R.km_reserve, R.km_appear_angle, R.km_turn}),
              FInts({-1, -1, -1, -1, 3, 0, 0}));
    // Sub order and the friend-call mark survive, so a freed row still holds the sort keys of its
    // last group until they are written again.
    EXPECT_EQ(R.km_sub_order, 7);
    EXPECT_EQ(R.km_is_friend_call, 1);
    EXPECT_EQ(Battle_Reinforce_Search_EmptyWork(), 0);
}

// A band includes its own distance: 1000 still waits 0 turns, 1001 falls to the 3000 band and
// waits 2. Beyond the last band, as with 60000, the last band's 4 turns apply.
TEST_F(BattleReinforce, DistanceFallsInTheFirstBandAtLeastAsFar)
{
    const int32 Cases[][2] = {{0, 0}, {1000, 0}, {1001, 2}, {3000, 2}, {5999, 4}, {6000, 4}, {60000, 4}};
    for (const auto& [Distance, Turn] : Cases)
        EXPECT_EQ(Battle_ReinForce_Distance2Turn(Distance), Turn) << Distance;
}

TEST_F(BattleReinforce, EncounterGroupWaitsForItsDistanceAndKeepsItsEncounterRow)
{
    struct FCase
    {
        const char* Name;
        int32 bDirect, Distance, Turn;
    };
    // A direct entry ignores the bands: 5000 would otherwise mean 4 turns, but the group waits 0.
    const FCase Cases[] = {
        {"far", 0, 2500, 2}, {"beyond every band", 0, 65000, 4}, {"enters at once", 1, 5000, 0}};
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        FEncountDataRow& E = Encount(1);
        E.km_entry_monster_union_id = 15;
        // Above 32767, so a signed 16-bit read would give 40000 - 65536 = -25536 instead.
        E.km_symbol_id = 40000;
        E.km_pos_x = -300;
        E.km_pos_y = 200;
        E.km_is_direct_entry = u_char(C.bDirect);
        E.km_distance = u_short(C.Distance);
        Builtins->Fixed(EBuiltin::_Prog_GetPosAngle, 0xC000);
        // Ten check rows at five per union make the union count of 2 expected below.
        Sheets->Row<FGroupRow>(PLANDTID_entry_monster_union, 15).km_check_num = 10;
        Queue(0).km_stat = 1; // a row in another state is not free

        // The argument is the encounter row. The group lands in queue row 1 only because row 0 is
        // taken, so in the two lookups below the 1 means the queue row.
        EXPECT_EQ(Battle_Reinforce_Add(1), -1) << C.Name;
        const FReinforceRow& R = Queue(1);
        EXPECT_EQ(R.km_stat, 0) << C.Name;
        EXPECT_EQ(R.km_entry_monster_union_id, 15) << C.Name;
        EXPECT_EQ(R.km_map_symbol_id, 40000) << C.Name << ": the symbol is read unsigned";
        EXPECT_EQ(R.km_appear_angle, 0xC000) << C.Name;
        EXPECT_EQ(R.km_turn, C.Turn) << C.Name;
        EXPECT_EQ(R.km_reserve, 3) << C.Name;
        EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_GetPosAngle)[0].Args, (FInts{-300, 200})) << C.Name;
        // The queued row names its encounter, so its union count reads back
        // without a report.
        EXPECT_EQ(Battle_Reinforce_GetEncountDataId(1), 1) << C.Name;
        EXPECT_EQ(Battle_Reinforce_CalcUnionCount(1), 2) << C.Name;
        EXPECT_TRUE(Asserts().empty()) << C.Name;
    }
}

TEST_F(BattleReinforce, AddReportsAFullQueueAndABadEncounterRowAndChangesNothing)
{
    // Groups and turns differ from row to row, so an overwritten or moved row would show in the
    // comparison.
    for (int32 I = 0; I < QueueRows; ++I)
        Wait(I, 5 * I, I);
    const auto Before = Rows();
    Battle_Reinforce_Add(0);
    EXPECT_THAT(Asserts(), testing::ElementsAre("Battle_Reinforce_Add() : Full"));
    EXPECT_EQ(Rows(), Before);

    // The queue has to be emptied first, or the second call would meet the full queue again
    // instead of the bad encounter row.
    Battle_Reinforce_Init();
    Builtins->Clear();
    // The encounter sheet has three rows, so 7 is outside it. Row 0 being the first free row
    // afterwards shows that no row was claimed before the check.
    Battle_Reinforce_Add(7);
    EXPECT_EQ(Asserts().size(), 1u);
    EXPECT_EQ(Battle_Reinforce_Search_EmptyWork(), 0) << "nothing was queued";
}

TEST_F(BattleReinforce, CalcUnionCountReportsRowsThatCannotBeCounted)
{
    struct FCase
    {
        const char* Name;
        int32 Stat, EncountData, Group;
        const char* Report;
    };
    // Each case spoils one condition and keeps the ones before it valid, so the report names the
    // check that failed. The expected texts keep their %d because reports are recorded as format
    // strings.
    const FCase Cases[] = {
        {"not waiting", -1, 0, 5, "invalid index(Stat != wait)"},
        {"no encounter", 0, -1, 5, "invalid encount date detected."},
        {"no group", 0, 0, -1, "Invalid entry_monster_union_id detected.(%d)\n"},
        {"not a group head", 0, 0, 7, "Invalid entry_monster_union_id data detected(%d)\n"},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Queue(0).km_stat = s_short(C.Stat);
        Queue(0).km_encount_data_id = s_short(C.EncountData);
        Queue(0).km_entry_monster_union_id = C.Group;
        Battle_Reinforce_CalcUnionCount(0);
        // Contains, because a call may report more than once; the clearing above keeps an earlier
        // case's report from matching.
        EXPECT_THAT(Asserts(), testing::Contains(C.Report)) << C.Name;
    }
    Builtins->Clear();
    EXPECT_EQ(Battle_Reinforce_GetEntryMonsterUnionId(QueueRows), -1);
    EXPECT_EQ(Asserts().size(), 1u) << "a row outside the queue is reported";
}

TEST_F(BattleReinforce, ScheduledGroupTakesItsTurnOrderAndAngle)
{
    // A full turn is 65536, so 40 degrees is 40 * 65536 / 360 = 7281.8, cut to 7281. 400 degrees
    // wraps to the same angle, and -90 wraps to 65536 - 16383 = 49153, one above the exact quarter
    // because the fraction is cut before wrapping.
    const int32 Cases[][2] = {{40, 7281}, {400, 7281}, {0, 0}, {-90, 65536 - 16383}};
    for (const auto& [Degrees, Angle] : Cases)
    {
        Battle_Reinforce_Init();
        // Group 25 is past the 20 group rows and is still accepted, so queueing does not depend on
        // the group's row. The two 99s appear in none of the fields compared.
        EXPECT_EQ(Battle_Reinforce_Add_By_SpecialBattleAuto(25, 3, 2, 99, 99, Degrees), -1) << Degrees;
        const FReinforceRow& R = Queue(0);
        EXPECT_EQ(R.km_appear_angle, Angle) << Degrees;
        EXPECT_EQ(FInts({R.km_stat, R.km_entry_monster_union_id, R.km_map_symbol_id, R.km_turn,
                         R.km_sub_order, R.km_is_friend_call, R.km_reserve}),
                  FInts({0, 25, -1, 3, 2, 0, 3}))
            << Degrees;
    }
    // Row 0 still holds the group queued by the last case, so filling rows 1 to 3 makes the queue
    // full.
    for (int32 I = 1; I < QueueRows; ++I)
        Wait(I, 5, 1);
    // Unlike Battle_Reinforce_Add, which reports a full queue, this one only returns 1.
    EXPECT_EQ(Battle_Reinforce_Add_By_SpecialBattleAuto(30, 1, 1, 0, 0, 0), 1)
        << "a full queue refuses quietly";
    EXPECT_TRUE(Asserts().empty());
}

TEST_F(BattleReinforce, FriendCallQueuesTheCalledGroupFirst)
{
    struct FCase
    {
        const char* Name;
        int32 Unit, Monster, Special, bExtraPosition;
        int32 Result, Group, Angle;
        bool bReport;
    };
    // The calling union faces 0x4000; the spread roll is 100, so the angle is
    // 0x4000 + 100 - 10922. Special battle 2 has one position block of one
    // row naming group 45 at 40 degrees; a friend-call row when bExtraPosition.
    const int32 Spread = (0x4000 + 100 - 10922) & 0xFFFF;
    const int32 SpecialAngle = Common_Rad2Unreal(40);
    // The group is chosen in steps: a friend-call row of the special battle first, then the roll
    // for a special monster, otherwise the calling union's own group 10. The special battle's
    // angle applies even when its row is no friend-call row. Monster 519 is reported but still
    // returns 0; a player unit is refused with 1 and no report.
    const FCase Cases[] = {
        {"own group", 45, 3, -1, 0, 0, 10, Spread, false},
        {"rolled group", 45, 520, -1, 0, 0, 4840, Spread, false},
        {"special battle, extra position", 45, 3, 2, 1, 0, 45, SpecialAngle, false},
        {"special battle, own group", 45, 3, 2, 0, 0, 10, SpecialAngle, false},
        {"monster without a called group", 45, 519, -1, 0, 0, -1, 0, true},
        {"player unit", 12, 3, -1, 0, 1, -1, 0, false},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        // Unit 45 is in enemy union 45 / 5 = 9, and the fields set below belong to that union.
        Sheets->EnterUnit(C.Unit, C.Unit < PLAYER_UNIT_COUNT ? 0 : -1, C.Monster);
        Sheets->Union(C.Unit / 5).km_entry_monster_union_id = 10;
        Sheets->Union(C.Unit / 5).km_navi_pos_x = 11;
        Sheets->Union(C.Unit / 5).km_navi_pos_y = 22;
        Builtins->Fixed(EBuiltin::_Prog_GetPosAngle, 0x4000);
        // Two different rolls use this builtin and are told apart by their second argument: with
        // 100 it is the group roll, where 45 picks 4840 for monster 520; otherwise it is the
        // spread roll.
        Builtins->Answer(EBuiltin::_Prog_GetRandom,
                         [](const BuiltinArgs& A) { return A.Int(1) == 100 ? 45 : 100; });
        SpecialBattleBlock(2, 45, 40, C.bExtraPosition ? -1 : 0);
        // Occupies row 0, so the call is first written to row 1 and reaches row 0 only through the
        // sort.
        Wait(0, 30, 2); // an encounter group already waiting

        EXPECT_EQ(Battle_Reinforce_Add_By_FriendCall(C.Unit, C.Special), C.Result) << C.Name;
        if (C.Group < 0)
        {
            // Row 0 holds the waiting group in every case, so row 1 is where a wrongly queued call
            // would appear.
            EXPECT_EQ(Rows()[1][0], -1) << C.Name << ": nothing queued";
            EXPECT_EQ(!Asserts().empty(), C.bReport) << C.Name;
            continue;
        }
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_SortEncountReinforce), 1) << C.Name;
        const FReinforceRow& R = Queue(0);
        EXPECT_EQ(FInts({R.km_stat, R.km_entry_monster_union_id, R.km_map_symbol_id, R.km_turn,
                         R.km_sub_order, R.km_is_friend_call, R.km_reserve}),
                  FInts({0, C.Group, -1, 0, 0, 1, 3}))
            << C.Name << ": the call sorts before the waiting group";
        EXPECT_EQ(R.km_appear_angle, C.Angle) << C.Name;
        // The waiting group has moved down one row and was not overwritten.
        EXPECT_EQ(Queue(1).km_entry_monster_union_id, 30) << C.Name;
        EXPECT_TRUE(Asserts().empty()) << C.Name;
    }
}

TEST_F(BattleReinforce, FriendCallOfAFullQueueQueuesNothing)
{
    Sheets->EnterUnit(45, -1, 3);
    for (int32 I = 0; I < QueueRows; ++I)
        Wait(I, 5, 1);
    const auto Before = Rows();
    // The caller is a valid enemy with an ordinary monster, so the full queue is the only reason
    // for the refusal.
    EXPECT_EQ(Battle_Reinforce_Add_By_FriendCall(45, -1), 1);
    EXPECT_EQ(Rows(), Before);
}

TEST_F(BattleReinforce, SortPutsWaitingRowsFirstThenCallsThenTurnAndSubOrder)
{
    Queue(0).km_stat = 2;
    Wait(1, 10, 3, 0);
    Queue(2).km_stat = 1;
    // Turn outranks sub order: this group has sub order 5 against 0, but turn 1 against 3, and so
    // comes first.
    Wait(3, 20, 1, 5);
    Battle_Builtin(EBuiltin::_Prog_SortEncountReinforce, 0);
    EXPECT_EQ(Rows(), (std::vector<FInts>{{0, 20, 1}, {0, 10, 3}, {1, -1, 0}, {2, -1, 0}}));

    // Among waiting rows: friend calls first, then turn, ties by sub order.
    Battle_Reinforce_Init();
    Wait(0, 10, 2, 1);
    Wait(1, 20, 2, 0);
    // The call has the highest sub order, 9, and still leads. Groups 20 and 10 tie on turn 2, and
    // sub orders 0 and 1 decide between them.
    Wait(2, 30, 0, 9, 1);
    Wait(3, 40, 1, 4);
    Battle_Builtin(EBuiltin::_Prog_SortEncountReinforce, 0);
    EXPECT_EQ(Rows(), (std::vector<FInts>{{0, 30, 0}, {0, 40, 1}, {0, 20, 2}, {0, 10, 2}}));
}

// A waiting row moving up past rows of one rank leaves them in their order.
TEST_F(BattleReinforce, SortKeepsTheOrderOfEqualRows)
{
    // The turns only label the rows here. Exchanging row 2 with row 0 would leave 8, 7, 9 behind
    // the waiting row; moving the others down one by one keeps 7, 8, 9.
    for (const auto& [Row, Turn] : {std::pair{0, 7}, std::pair{1, 8}, std::pair{3, 9}})
    {
        Queue(Row).km_stat = 2;
        Queue(Row).km_turn = int16(Turn);
    }
    Wait(2, 10, 3, 0);
    Battle_Builtin(EBuiltin::_Prog_SortEncountReinforce, 0);
    EXPECT_EQ(Rows(), (std::vector<FInts>{{0, 10, 3}, {2, -1, 7}, {2, -1, 8}, {2, -1, 9}}));
}

TEST_F(BattleReinforce, CountDownTouchesOnlyWaitingRowsAboveZero)
{
    Wait(0, 10, 2);
    Wait(1, 20, 0);
    Queue(3).km_turn = 5; // a free row keeps its value
    // The result is a queue row, so 0 is a valid answer and -1 means that nothing is ready.
    EXPECT_EQ(Battle_Reinforce_GetReady(), 1);
    // Row 1 is already at 0 and must stay there; below zero it would no longer read as ready.
    Battle_Reinforce_DeclimentTurn();
    EXPECT_EQ(Rows(), (std::vector<FInts>{{0, 10, 1}, {0, 20, 0}, {-1, -1, 0}, {-1, -1, 5}}));
    Battle_Reinforce_ClearOne(1);
    // Row 0 is still at 1 and becomes ready only with the next count-down.
    EXPECT_EQ(Battle_Reinforce_GetReady(), -1);
    Battle_Reinforce_DeclimentTurn();
    EXPECT_EQ(Battle_Reinforce_GetReady(), 0);
}

TEST_F(BattleReinforce, ReadyGroupEntersOnlyWhenOneEnemyRowStaysFree)
{
    struct FCase
    {
        const char* Name;
        int32 Taken, UnionsPerGroup, Check;
    };
    // There are eight enemy rows, and one must be left over after entry. With 6 taken, 8 - 6 - 2 =
    // 0 and the group waits; with 5 taken one stays free and it enters. A group of no unions
    // passes with a single free row.
    const FCase Cases[] = {
        {"two free rows, two unions", 6, 2, 0},
        {"three free rows, two unions", 5, 2, 1},
        {"one free row, no union", 7, 0, 1},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        TakeEnemyRows(C.Taken);
        Group(10, C.UnionsPerGroup);
        // Asked before a group is queued, since a free enemy row alone must not count as ready.
        EXPECT_EQ(Battle_Reinforce_Check(), 0) << C.Name << ": nothing ready";
        Wait(2, 10, 0);
        EXPECT_EQ(Battle_Reinforce_Check(), C.Check) << C.Name;
    }
}

TEST_F(BattleReinforce, EntryBuildsEachUnionAndItsArrivalEntry)
{
    // The default 20 rows are too few: head 8090 with two unions uses rows 8090 and 8095.
    Sheets->Rows<FGroupRow>(PLANDTID_entry_monster_union, 8100);
    TakeEnemyRows(2);
    Group(8090, 2);
    Group(100, 2);
    Group(200, 2);
    Wait(0, 8090, 0);
    Queue(0).km_map_symbol_id = 6;
    Queue(0).km_appear_angle = 0x2345;
    Wait(1, 100, 0);
    Wait(2, 200, 1); // not ready
    // Arrivals are appended after the entries already present, so the first goes to row 1 and the
    // one in row 0 is kept.
    BattleMain_GetRow().km_sequence_count = 1;
    GSequenceInits = 0;

    EXPECT_EQ(Battle_Reinforce_CreateUnionAndSequence(), -1);
    // 6 free rows: the first group (2) enters, leaving 4; the second (2)
    // leaves 2; the not-ready group stays queued.
    EXPECT_EQ(GSequenceInits, 1);
    // Unions 10-13 enter: each union row of both groups, with the group,
    // its symbol and the battle rank.
    for (int32 K = 0; K < 4; ++K)
    {
        const FUnionBattleRow& U = Sheets->Union(10 + K);
        EXPECT_EQ(U.km_is_enable, 1) << K;
        EXPECT_EQ(U.km_entry_monster_union_id, K < 2 ? 8090 : 100) << K;
    }
    EXPECT_EQ(Sheets->Union(10).km_map_symbol_id, 6);
    EXPECT_EQ(Sheets->Union(14).km_is_enable, 0) << "the group that is not ready stays out";
    // The rows of entered groups are freed in place; the waiting group stays in row 2 and is not
    // moved up.
    EXPECT_EQ(Rows()[0], (FInts{-1, -1, 0}));
    EXPECT_EQ(Rows()[1], (FInts{-1, -1, 0}));
    EXPECT_EQ(Rows()[2], (FInts{0, 200, 1}));
    // The count grows by all four arrivals, 1 + 4 = 5, although the list has three rows: 1 and 2
    // are written, 3 and 4 are reported.
    EXPECT_EQ(BattleMain_GetRow().km_sequence_count, 5);
    EXPECT_EQ(Builtins->StatusCallsOf(EBuiltin::_Prog_BattleUnion_ApplyBadStatus),
              (std::vector<std::pair<int32, int32>>{{10, 59}, {11, 59}}))
        << "only the unions of group 8090";

    const auto& Line = Sheets->Row<FSequenceRow>(PLANDTID_t_battle_sequence_list, 1);
    // Reading the row as 32-bit words checks every field at once, including those that must stay
    // 0. Changing the row's layout shifts the expected list. The 10 is the arriving union and
    // 0x2345 its group's appear angle.
    const int32* Words = reinterpret_cast<const int32*>(&Line);
    EXPECT_EQ(FInts(Words, Words + 16),
              (FInts{2000, 2000, 0, 10, 73, 0, 0, 0, 0, 0x2345, 0, 0, 84, 74, 30, -1}));
    EXPECT_EQ(Sheets->Row<FSequenceRow>(PLANDTID_t_battle_sequence_list, 2).km_caster_unit, 11);
    const auto Failed = Asserts();
    // Counts one text instead of comparing the whole list, so other reports made during the entry
    // do not matter.
    EXPECT_EQ(std::count(Failed.begin(), Failed.end(), "Invalid sequence index detected.(%d)\n"), 2)
        << "the two arrivals beyond the list are reported";
}

TEST_F(BattleReinforce, EntryThatFailsGetsNoArrivalAndIsReported)
{
    // Group 15 has two unions, but its second union row (20) is past the
    // sheet's end: that entry is refused.
    Group(15, 2);
    Wait(0, 15, 0);
    Battle_Reinforce_CreateUnionAndSequence();
    EXPECT_THAT(Asserts(), testing::Contains("Reinforce union entry failed.(%d)\n"));
    // The count rises per entered union and not per union of the group, so the refused one leaves
    // no gap in the list.
    EXPECT_EQ(BattleMain_GetRow().km_sequence_count, 1) << "only the entered union arrives";
    EXPECT_EQ(Sheets->Row<FSequenceRow>(PLANDTID_t_battle_sequence_list, 0).km_caster_unit, 8);
    EXPECT_EQ(Sheets->Row<FSequenceRow>(PLANDTID_t_battle_sequence_list, 1).km_command_type, 0);
    EXPECT_EQ(Sheets->Union(9).km_is_enable, 0);

    Builtins->Clear();
    // The second call finds nothing ready: the group left the queue although one of its unions
    // failed, so it is not tried again.
    Battle_Reinforce_CreateUnionAndSequence();
    EXPECT_THAT(Asserts(), testing::ElementsAre("Reinforce union is not ready.\n"));
}

TEST_F(BattleReinforce, UnionIsReadyOnceEveryEnteredUnitHasItsModel)
{
    Sheets->EnterUnit(50, -1, 2);
    Sheets->EnterUnit(51, -1, 2);
    EXPECT_EQ(Battle_Reinforce_IsReady(10), 1);
    Sheets->Unit(51).km_is_entry_model = 0;
    EXPECT_EQ(Battle_Reinforce_IsReady(10), 0);
    // The unit's model flag is still 0 here; only the missing monster id takes the slot out of the
    // check.
    Sheets->Unit(51).km_id_mons = -1;
    EXPECT_EQ(Battle_Reinforce_IsReady(10), 1) << "a slot with no unit does not wait";
}

TEST_F(BattleReinforce, SequencePlayerIsStartedAndAsked)
{
    Builtins->Fixed(EBuiltin::_Prog_IsRunBtlCmdSeq, 1);
    Battle_Reinforce_StartSequence();
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_InitBtlCmdSeq), 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_RunBtlCmdSeq), 1);
    // The order matters as well as the counts: the player has to be initialised before it is run.
    EXPECT_EQ(Builtins->Calls.front().Id, EBuiltin::_Prog_InitBtlCmdSeq);
    EXPECT_EQ(Battle_Reinforce_IsRunning(), 1);
}

TEST_F(BattleReinforce, FriendCallRollsFollowTheirBands)
{
    struct FCase
    {
        int32 Monster, Roll, Group;
    };
    // The rolls sit on the band edges, where a shifted limit would show: for 520, 9 still gives
    // 4850 and 10 gives 4820. Monsters 519 and 3 have no bands and return the second argument, for
    // which -7 is used because it cannot be mistaken for a group.
    const FCase Cases[] = {
        {520, 0, 4850},  {520, 9, 4850},  {520, 10, 4820}, {520, 29, 4830}, {520, 30, 4840},
        {520, 59, 4840}, {520, 60, 4845}, {520, 99, 4845}, {584, 19, 5565}, {584, 20, 5555},
        {584, 59, 5555}, {584, 60, 5540}, {584, 99, 5540}, {519, 0, -7},    {3, 0, -7},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Fixed(EBuiltin::_Prog_GetRandom, C.Roll);
        EXPECT_EQ(BattleFriendCall_GetId(C.Monster, -7), C.Group) << C.Monster << " " << C.Roll;
    }
    // This answer does not follow from having bands: 519 has none and counts as special, while 584
    // has bands and does not. That is how a call by 519 ends without a group in the friend-call
    // test.
    EXPECT_EQ(BattleFriendCall_IsSpecialCallMonster(519), 1);
    EXPECT_EQ(BattleFriendCall_IsSpecialCallMonster(520), 1);
    EXPECT_EQ(BattleFriendCall_IsSpecialCallMonster(584), 0);
}
} // namespace
