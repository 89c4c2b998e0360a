// Special battles: the entry from the position blocks, friend-call positions,
// the forced guest, starting statuses and the win and lose conditions.
#include "Development/Src/QuorGame/Battle/Unit/BattleExtraBattle.h"

#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleReinforce.h"
#include "Development/Src/QuorGame/Battle/Flow/BattlePeriphery.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using FExtraRow = FQuorPlanDataentry_extra_battle_dataSt;
using FPositionRow = FQuorPlanDataentry_extra_battle_positionSt;
using FEndRow = FQuorPlanDataentry_battle_end_dataSt;
using FWinRow = FQuorPlanDataentry_battle_win_conditionSt;
using FSpendRow = FQuorPlanDatat_battle_spend_infoSt;
using FPcRow = FQuorPlanDataunit_battle_pcSt;

// One row for the reinforcement that battle 0 queues and two more to show that nothing else is
// queued.
constexpr int32 ReinforceRows = 3;

// A reference packs the sheet id into the upper 16 bits and the row into the lower 16. Rows must
// therefore stay below 65536.
constexpr int32 MonsterKey(int32 Row)
{
    return (PLANDTID_entry_monster_union << 16) | Row;
}

// Compares whole texts, so the caller has to give the complete format including its line break.
bool Contains(const std::vector<std::string>& List, const std::string& Text)
{
    for (const std::string& S : List)
        if (S == Text)
            return true;
    return false;
}

// Battle 0: a player block (rows 0-2) and a monster block (rows 3-7).
// Battle 1: a single block of rows 8-9 with no monster block.
// Battle 0 ends through end row 0 -> win condition 0; battle 1 has none.
class SpecialBattleTest : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        // Two battles, so a battle id of 2 or more lies outside the sheet.
        Sheets->Rows<FExtraRow>(PLANDTID_entry_extra_battle_data, 2);
        Sheets->Rows<FPositionRow>(PLANDTID_entry_extra_battle_position, 10);
        Sheets->Rows<FEndRow>(PLANDTID_entry_battle_end_data, 1);
        Sheets->Rows<FWinRow>(PLANDTID_entry_battle_win_condition, 1);
        Sheets->Rows<FSpendRow>(PLANDTID_t_battle_spend_info, 1);
        Sheets->Rows<FUnionParamRow>(PLANDTID_t_union_param, PARTY_UNION_COUNT);
        Sheets->Rows<FPcRow>(PLANDTID_unit_battle_pc, 2);
        Sheets->Rows<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 1);
        Sheets->Row<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0).km_battle_rank = 7;

        // Values go in by member order: the first is the head row of the player block, the second
        // the end row, with -1 for none. Reordering the struct would shift them without a compile
        // error.
        Extra(0) = {0, 0, {}, 0, 0, 12, 0, 0, -1, -1};
        Extra(1) = {8, -1, {}, 0, 0, 3, 1, 0, -1, -1};
        // Player block: slots 0 and 1 at 90 and 0 degrees.
        Pos(0) = Row(-10, 100, 200, 90, 0, 0);
        // Number of blocks of the battle, here the player block and the monster block.
        Pos(0).km_team_count = 2;
        // Rows in this block. The next block starts at the head plus this count, 0 + 3 = 3.
        Pos(0).km_row_count = 3;
        Pos(1) = Row(-11, 300, 400, 0, 0, 0);
        Pos(2) = Row(-13, 500, 600, 180, 0, 0);
        // Monster block: at once, at once (wrong sheet), automatic reinforcement,
        // friend-call position, at once.
        Pos(3) = Row(MonsterKey(4), 10, 20, 90, 0, 0);
        // The monster block covers rows 3 to 7, since 3 + 5 = 8 is already the head of battle 1.
        Pos(3).km_row_count = 5;
        // The key names the sheet entry_position, which is not accepted for a monster group, so
        // this row is reported and enters nobody.
        Pos(4) = Row((PLANDTID_entry_position << 16) | 1, 0, 0, 0, 0, 0);
        // A positive turn value makes this a reinforcement rather than a union present from the
        // start.
        Pos(5) = Row(MonsterKey(6), 30, 40, 45, 2, 3);
        // A negative turn value keeps the row out of the normal entry and offers it as a position
        // for a friend call.
        Pos(6) = Row(MonsterKey(8), 50, 60, 270, -1, 0);
        Pos(7) = Row(MonsterKey(9), 70, 80, 0, 0, 0);
        Pos(8) = Row(-10, 0, 0, 0, 0, 0);
        // With a single block, rows behind it must not be taken for a monster block.
        Pos(8).km_team_count = 1;
        Pos(8).km_row_count = 2;
        // This row has a monster key but lies inside the only block of battle 1, and its negative
        // turn makes it a friend-call position.
        Pos(9) = Row(MonsterKey(1), 0, 0, 0, -1, 0);

        Sheets->Row<FEndRow>(PLANDTID_entry_battle_end_data, 0).km_win_condition_row = 0;
        // A limit of 3 turns, the two targets 31 and 32, empty slots as -1, and 77 as the message
        // for a loss.
        Win() = {3, {31, 32, -1, -1, -1, -1, -1, -1}, {}, 77, 0, 0};
        for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
            UnionParam(U).km_enable = 1;
        Sheets->Rows<FReinforceRow>(PLANDTID_t_encount_reinforce, ReinforceRows);
        // The rows must exist before this call. Tests count on a free row having km_stat -1,
        // because 0 already means queued.
        Battle_Reinforce_Init();
    }

    // Builds one position row with the angle in degrees. The block counts stay 0 from the empty
    // initialiser, so only head rows get them afterwards. A turn of 0 enters at once, above 0
    // later, and below 0 only by friend call.
    static FPositionRow Row(int32 Key, int32 X, int32 Y, int32 Angle, int32 Turn, int32 Count)
    {
        FPositionRow R{};
        R.km_entry_group_set = Key;
        R.km_pos_x = s_short(X);
        R.km_pos_y = s_short(Y);
        R.km_angle = u_short(Angle);
        R.km_entry_turn = s_char(Turn);
        R.km_entry_count = s_char(Count);
        return R;
    }

    FExtraRow& Extra(int32 I) { return Sheets->Row<FExtraRow>(PLANDTID_entry_extra_battle_data, I); }
    FPositionRow& Pos(int32 I) { return Sheets->Row<FPositionRow>(PLANDTID_entry_extra_battle_position, I); }
    FReinforceRow& Reinforce(int32 I) { return Sheets->Row<FReinforceRow>(PLANDTID_t_encount_reinforce, I); }
    FWinRow& Win() { return Sheets->Row<FWinRow>(PLANDTID_entry_battle_win_condition, 0); }
    FSpendRow& Spend() { return Sheets->Row<FSpendRow>(PLANDTID_t_battle_spend_info, 0); }
    FUnionParamRow& UnionParam(int32 U) { return Sheets->Row<FUnionParamRow>(PLANDTID_t_union_param, U); }
    FQuorPlanDatat_battle_mainworkSt& Main()
    {
        return Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0);
    }
    // Prepares the end-condition work as the battle start would. An Id of -1 stands for a normal
    // encounter.
    void StartBattle(int32 Id, int32 Turn = 1)
    {
        Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_special_battle_id = Id;
        Main().km_turn = Turn;
        // Runs last and copies the targets of the win condition into the work row, so a test must
        // change Win() before it calls StartBattle.
        BattleSPConditionEnd_Init(Id);
    }
    // The party order: the listed party unions enabled with menu sort ids in
    // list order, the others disabled.
    void PartyOrder(std::initializer_list<int32> Unions)
    {
        // All unions are disabled first, as the set-up enabled every one and unlisted unions would
        // otherwise join the order.
        for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
            UnionParam(U).km_enable = 0;
        int32 J = 0;
        for (int32 U : Unions)
        {
            UnionParam(U).km_enable = 1;
            // The sort id is the place in the list: for {2, 0, 5} union 2 gets 0, union 0 gets 1
            // and union 5 gets 2.
            UnionParam(U).km_menu_sort_id = s_short(J++);
        }
    }
    // Place and facing of the entered battle union.
    std::vector<int32> Entered(int32 Union)
    {
        const FUnionBattleRow& U = Sheets->Union(Union);
        // The mask brings the angle into 0 to 65535, so a stored -32768 compares as 32768.
        return {U.km_is_enable, U.km_pos_x, U.km_pos_y, int32(U.km_angle) & 0xFFFF};
    }
};

TEST_F(SpecialBattleTest, EntryPlacesPartyAndMonstersAndQueuesReinforcements)
{
    // Party unions 2 and 0 in that order; union 5 is a guest union (own slot).
    PartyOrder({2, 0, 5});
    UnionParam(5).km_union_type = 1;
    // Slot rows are numbered downwards from -10, so -15 is slot 5. The guest is matched by its own
    // union number and not by its place in the order, which is 2.
    Pos(2).km_entry_group_set = -15;
    // A count that is not zero at the start shows that the entry adds to it instead of overwriting
    // it.
    Main().km_first_entry_pc_union_count = 1;
    // The two at-once rows name one-union groups 5 and 10.
    Sheets->Rows<FQuorPlanDataentry_monster_unionSt>(PLANDTID_entry_monster_union, 15);
    // With a count of 5, the groups cover rows 5 to 9 and 10 to 14, which is why the sheet has 15
    // rows.
    for (int32 Head : {5, 10})
        Sheets->Row<FQuorPlanDataentry_monster_unionSt>(PLANDTID_entry_monster_union, Head).km_check_num = 5;
    Pos(3).km_entry_group_set = MonsterKey(5);
    Pos(7).km_entry_group_set = MonsterKey(10);

    SpecialBattle_Init(0);

    // Order position 0 takes the -10 row, position 1 the -11 row, the guest its own -15 row.
    EXPECT_EQ(Entered(0), (std::vector<int32>{1, 100, 200, (Common_Rad2Unreal(90) - 32768) & 0xFFFF}));
    // Row 1 has angle 0, and 0 - 32768 masked to 16 bits is 32768, half a turn.
    EXPECT_EQ(Entered(1), (std::vector<int32>{1, 300, 400, 32768}));
    EXPECT_EQ(Entered(2), (std::vector<int32>{1, 500, 600, (Common_Rad2Unreal(180) - 32768) & 0xFFFF}));
    EXPECT_EQ(Sheets->Union(2).km_union_type, 1) << "the guest union";

    // Each at-once group enters its union at its row's place, turned to face the party.
    struct FEntered
    {
        int32 Group, X, Y, Angle;
    };
    // A full turn is 65536 units, so adding 32768 here and subtracting it for the party give the
    // same half turn after the mask.
    const FEntered Entered[] = {{5, 10, 20, (Common_Rad2Unreal(90) + 32768) & 0xFFFF}, {10, 70, 80, 32768}};
    for (int32 K = 0; K < 2; ++K)
    {
        // Monster unions come after the party slots and are filled without gaps, although four
        // rows lie between the two in the block.
        const FUnionBattleRow& U = Sheets->Union(PARTY_UNION_COUNT + K);
        EXPECT_EQ((std::vector<int32>{U.km_is_enable, U.km_entry_monster_union_id, U.km_pos_x, U.km_pos_y,
                                      int32(U.km_angle) & 0xFFFF, U.km_map_symbol_id}),
                  (std::vector<int32>{1, Entered[K].Group, Entered[K].X, Entered[K].Y, Entered[K].Angle, -1}))
            << K;
    }
    // Three more rows of the block were passed over, and none of them may take a union slot.
    EXPECT_EQ(Sheets->Union(PARTY_UNION_COUNT + 2).km_is_enable, 0) << "the queued group has not entered";
    // The group, the count as the wait, the turn as the sub order, and the angle;
    // only that row is queued.
    const FReinforceRow& Queued = Reinforce(0);
    // From row 5 of the block with turn 2 and count 3: the count ends up in km_turn and the turn
    // in km_sub_order, so the two change places by name. The angle is stored without the half turn
    // that entered unions get.
    EXPECT_EQ((std::vector<int32>{Queued.km_stat, Queued.km_entry_monster_union_id, Queued.km_map_symbol_id,
                                  Queued.km_turn, Queued.km_sub_order, Queued.km_is_friend_call,
                                  Queued.km_appear_angle}),
              (std::vector<int32>{0, 6, -1, 3, 2, 0, Common_Rad2Unreal(45)}));
    for (int32 I = 1; I < ReinforceRows; ++I)
        EXPECT_EQ(Reinforce(I).km_stat, -1) << I;
    // Comes from row 4, whose key names the wrong sheet. The entry carries on after it, as row 7
    // still gets in.
    EXPECT_TRUE(
        Contains(Builtins->FailedAsserts(), "Invalid sheet id detected.(type = now, sheetid = %d)\n"));

    // The 1 set before plus the three party unions.
    EXPECT_EQ(Main().km_first_entry_pc_union_count, 4);
    // Two of the five monster rows enter at once; the queued row and the friend-call row do not
    // count.
    EXPECT_EQ(Main().km_first_entry_mons_union_count, 2);
    // Angles and layout are worked out once for the whole entry, not once per union.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_SetUnionUnitAngle), 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_LayoutCalc2Union), 1);
}

TEST_F(SpecialBattleTest, EntryEdges)
{
    // A party union without a row in the block is skipped and not counted;
    // a disabled union is not in the party order.
    PartyOrder({0, 1, 3});
    // PartyOrder has just enabled union 3, so this has to follow it.
    UnionParam(3).km_enable = 0;
    EXPECT_EQ(SpecialBattle_InitPlayer(0), 2);
    EXPECT_FALSE(Contains(Builtins->FailedAsserts(), "Invalid union enable status detected(%d)"));

    // The debug fix replaces the named union row.
    Sheets->Rows<FQuorPlanDatat_debug_varnikSt>(PLANDTID_t_debug_varnik, 1);
    DebugBattle_SetEntryMonsterUnionFix(10);
    // Forgets the calls recorded so far, so that the loop below sees only those of the next entry.
    StandIns->Reset();
    // The argument is the head row of the monster block. Rows 3 and 7 enter at once, hence 2.
    EXPECT_EQ(SpecialBattle_InitMonster(3), 2);
    for (const FStandInCall& C : StandIns->CallsOf("EntryMonsterUnion_EntryAllUnion"))
        EXPECT_EQ(C.Args[0], 10);

    // One block: no monster rows are read from the next battle's rows.
    StandIns->Reset();
    // The party entry above has already enabled battle unions, which would hide whether the next
    // one places its own.
    for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
        Sheets->Union(U).km_is_enable = 0;
    PartyOrder({0});
    SpecialBattle_Init(1);
    // Row 9 holds a monster key, but it belongs to the player block and is a friend-call position.
    EXPECT_EQ(StandIns->CountOf("EntryMonsterUnion_EntryAllUnion"), 0);
    EXPECT_EQ(Entered(0)[0], 1);
    EXPECT_EQ(Sheets->Union(1).km_is_enable, 0);

    // A bad battle id is reported and enters nothing.
    StandIns->Reset();
    Builtins->Clear();
    // Union 0 was entered by the battle before; it is disabled here so that a wrong entry would
    // show.
    Sheets->Union(0).km_is_enable = 0;
    // The sheet has two battles, so id 5 lies well outside.
    SpecialBattle_Init(5);
    EXPECT_EQ(Sheets->Union(0).km_is_enable, 0);
    EXPECT_FALSE(Builtins->FailedAsserts().empty());
}

TEST_F(SpecialBattleTest, BlockLookups)
{
    struct FCase
    {
        int32 Block, Slot, Expected;
    } Cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 3, 2}, {0, 2, -1}, {8, 0, 8}, {8, 1, -1}};
    // Slot s is found by its key -10 - s and not by its distance from the head: slot 3 of block 0
    // is the -13 row, which is row 2. Slot 2 has no -12 row and gives -1, as does slot 1 of block
    // 8.
    for (const FCase& C : Cases)
        EXPECT_EQ(SpecialBattle_GetPCEntryIndex(C.Block, C.Slot), C.Expected) << C.Block << " " << C.Slot;
    // Head 0 plus its row count of 3.
    EXPECT_EQ(SpecialBattle_GetMonsterIndexHead(0), 3);
    // The whole key is returned, with the sheet id still in the upper half, so callers have to
    // mask it to get the row.
    EXPECT_EQ(SpecialBattle_Get_EntryMonsterUnionIdx(6), MonsterKey(8));
    EXPECT_EQ(SpecialBattle_Get_EntryUnrealAngle(6), Common_Rad2Unreal(270));
    // A slot without a row is a normal answer of -1 and raises no report.
    EXPECT_TRUE(Builtins->FailedAsserts().empty());
    // Rows outside the sheet are reported and answer "none".
    EXPECT_EQ(SpecialBattle_Get_EntryMonsterUnionIdx(10), -1);
    // For an angle the fallback is 0, since there is no angle that could stand for "none".
    EXPECT_EQ(SpecialBattle_Get_EntryUnrealAngle(-1), 0);
    EXPECT_EQ(Builtins->FailedAsserts().size(), 2u);
}

TEST_F(SpecialBattleTest, FriendCallPositions)
{
    // Battle 0 has one friend-call row (6) over its two blocks.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {0});
    // The draw of 0 is an index into the friend-call rows found, and the only one is row 6.
    EXPECT_EQ(SpecialBattle_Get_EntryExtraPosition_By_FriendCall(0), 6);
    // Two rows: the random draw picks among them.
    Pos(1).km_entry_turn = -2;
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {1});
    // Index 1 of {1, 6} is row 6 again; the check after it proves that two candidates were on
    // offer.
    EXPECT_EQ(SpecialBattle_Get_EntryExtraPosition_By_FriendCall(0), 6);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_GetRandom).back().Args[0], 2);
    // Battle 1 has one block only: its row 9 counts, nothing past it.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {0});
    EXPECT_EQ(SpecialBattle_Get_EntryExtraPosition_By_FriendCall(1), 9);
    Pos(9).km_entry_turn = 0;
    // Without a candidate the answer is -1, and no draw is queued for this call.
    EXPECT_EQ(SpecialBattle_Get_EntryExtraPosition_By_FriendCall(1), -1);

    Builtins->Clear();
    // Row 9 was just set to turn 0, which is why battle 1 is listed with "No".
    DebugSpecialBattle_CheckSpecialFriendCallExist();
    EXPECT_EQ(Builtins->Traces(),
              (std::vector<std::string>{"DebugSpecialBattle_CheckSpecialFriendCallExist() : Start\n",
                                        "    : [%04d] Yes\n", "        : [%04d] No\n"}));
    // The list only tells whether positions exist. A draw here would use up random numbers and
    // change what follows.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 0);
}

TEST_F(SpecialBattleTest, FriendCallRowsAreCappedAndReported)
{
    constexpr int32 Rows = 70;
    // One head row and seventy friend-call rows behind it, more than the list can hold.
    Sheets->Rows<FPositionRow>(PLANDTID_entry_extra_battle_position, Rows + 1);
    Pos(0) = Row(-10, 0, 0, 0, 0, 0);
    Pos(0).km_team_count = 1;
    // The count includes the head row itself.
    Pos(0).km_row_count = Rows + 1;
    for (int32 R = 1; R <= Rows; ++R)
        Pos(R) = Row(MonsterKey(0), 0, 0, 0, -1, 0);
    // The candidates start at row 1, so index 63 stands for row 64.
    Builtins->Fixed(EBuiltin::_Prog_GetRandom, 63);
    EXPECT_EQ(SpecialBattle_Get_EntryExtraPosition_By_FriendCall(0), 64);
    // The range of the draw is the capped number, not the 70 rows found.
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_GetRandom)[0].Args[0], SPECIAL_FRIEND_CALL_MAX);
    // Six rows or more may be left over, yet the overflow is reported once.
    EXPECT_EQ(Builtins->FailedAsserts(), (std::vector<std::string>{"array overflow!"}));
}

TEST_F(SpecialBattleTest, ConditionStatus)
{
    struct FCase
    {
        const char* Name;
        int32 Battle;
        int32 TurnLimit;
        int32 Turn;
        std::vector<int32> Killed;
        bool bNoTargets;
        int32 Expected;
    } Cases[] = {
        {"normal encounter", -1, 3, 9, {}, false, 0},
        {"battle without condition", 1, 3, 9, {}, false, 0},
        {"targets standing", 0, 3, 3, {31}, false, 0},
        {"all targets down", 0, 3, 3, {32, 31}, false, 1},
        {"other monster killed", 0, -1, 3, {30}, false, 0},
        {"turn limit passed", 0, 3, 4, {}, false, 2},
        {"turn limit beats a win", 0, 3, 4, {31, 32}, false, 2},
        {"no turn limit", 0, -1, 9998, {}, false, 0},
        {"no targets counts as won", 0, -1, 1, {}, true, 1},
    };
    for (const FCase& C : Cases)
    {
        // The win row must be rewritten before StartBattle, which copies the targets into the work
        // row.
        Win().km_turn_limit = s_short(C.TurnLimit);
        for (int32 I = 0; I < 8; ++I)
            Win().km_target_mons_id[I] = s_short(C.bNoTargets || I >= 2 ? -1 : 31 + I);
        StartBattle(C.Battle, C.Turn);
        for (int32 M : C.Killed)
            BattleSPConditonEnd_SendDeadMonsId(M);
        EXPECT_EQ(BattleSPConditionEnd_CheckStatus(), C.Expected) << C.Name;
    }
    EXPECT_TRUE(Builtins->FailedAsserts().empty());
}

TEST_F(SpecialBattleTest, TargetWorkAndReadOuts)
{
    // A mark left over from an earlier battle, which the start has to clear.
    Spend().km_target_destroyed[0] = 1;
    StartBattle(0);
    EXPECT_EQ(Spend().km_target_mons_id[0], 31);
    EXPECT_EQ(Spend().km_target_mons_id[2], -1);
    EXPECT_EQ(Spend().km_target_destroyed[0], 0);
    // Returns -1 when a win condition is in force and 0 when there is none, as the last part of
    // this test shows.
    EXPECT_EQ(BattleSPConditonEnd_SendDeadMonsId(32), -1);
    EXPECT_EQ(Spend().km_target_destroyed[1], 1);
    // An empty slot is never marked by a monster id of -1.
    BattleSPConditonEnd_SendDeadMonsId(-1);
    EXPECT_EQ(Spend().km_target_destroyed[2], 0);
    EXPECT_EQ(BattleSPConditionEnd_CheckTargetMonster(31), 1);
    EXPECT_EQ(BattleSPConditionEnd_CheckTargetMonster(33), 0);
    EXPECT_EQ(BattleSPConditionEnd_CheckTargetMonster(-1), 0);
    // The first argument is the row of the win condition, the second the turn: 4 is past the limit
    // of 3.
    EXPECT_EQ(_BattleSPConditionEnd_CheckTurn(0, 4), 1);
    // Without a condition the limit cannot have passed. Asking anyway is reported, which accounts
    // for the single "check." below.
    EXPECT_EQ(_BattleSPConditionEnd_CheckTurn(-1, 4), 0);
    EXPECT_EQ(Builtins->FailedAsserts(), (std::vector<std::string>{"check."}));

    // Battle 1 has no end row, so the start must empty the targets of battle 0; otherwise 31 would
    // still be found.
    StartBattle(1);
    EXPECT_EQ(Spend().km_target_mons_id[0], -1);
    EXPECT_EQ(BattleSPConditonEnd_SendDeadMonsId(31), 0);
    EXPECT_EQ(BattleSPConditionEnd_CheckTargetMonster(31), 0);
}

TEST_F(SpecialBattleTest, LoseAndWinEndings)
{
    struct FCase
    {
        const char* Name;
        int32 Battle;
        int32 LoseContinue, ResultSkip, MesLose;
        int32 GameOver, Skip;
        int32 Shown; // message shown, -2 none
        const char* Assert;
    } Cases[] = {
        {"game over", 0, 0, 0, 77, 1, 0, 77, nullptr},
        {"continue and skip", 0, 1, 1, 5, 0, 1, 5, nullptr},
        {"no message", 0, 0, 0, -1, 1, 0, -2, "Invalid ebwc.me_lose detected(chkNo = %d, mes_lose = %d)\n"},
        {"no condition", 1, 0, 0, 0, 1, 0, -2, "invalid chkNo detcted.\n"},
    };
    for (const FCase& C : Cases)
    {
        Win().km_lose_continue = u_char(C.LoseContinue);
        Win().km_win_result_skip = u_char(C.ResultSkip);
        Win().km_mes_lose = s_short(C.MesLose);
        StartBattle(C.Battle);
        // Empties the recorder after the start, so that the messages and reports compared below
        // belong to this case alone.
        Builtins->Clear();
        EXPECT_EQ(BattleSPConditionEnd_IsLoseGameOver(), C.GameOver) << C.Name;
        EXPECT_EQ(BattleSPConditionEnd_IsWinResultSkip(), C.Skip) << C.Name;
        // The return value is 0 whether or not a message was shown, so success has to be judged by
        // the recorded call.
        EXPECT_EQ(BattleSPConditionEnd_CreateLoseMessage(), 0) << C.Name;
        const auto Shown = Builtins->CallsOf(EBuiltin::_PellMenu_SystemMessage);
        if (C.Shown == -2)
            EXPECT_TRUE(Shown.empty()) << C.Name;
        else
        {
            // Stops the test before Shown[0] is read from an empty list.
            ASSERT_EQ(Shown.size(), 1u) << C.Name;
            EXPECT_EQ(Shown[0].Args, (std::vector<int32>{C.Shown, 1, 1, 0})) << C.Name;
        }
        // A null Assert stands for "no report"; it has to be tested first, because a string cannot
        // be built from a null pointer.
        EXPECT_EQ(Builtins->FailedAsserts(),
                  C.Assert ? std::vector<std::string>{C.Assert} : std::vector<std::string>{})
            << C.Name;
    }
    // The builtin may answer with any non-zero number once the message is closed. The 3 must be
    // turned into 1.
    Builtins->Queue(EBuiltin::_PellMenu_IsEndSystemMessage, {0, 3});
    EXPECT_EQ(BattleSPConditionEnd_IsLoseMessageEnd(), 0);
    EXPECT_EQ(BattleSPConditionEnd_IsLoseMessageEnd(), 1);
}

TEST_F(SpecialBattleTest, ForcedGuestIn)
{
    struct FCase
    {
        const char* Name;
        int32 Battle;
        int32 GuestPc;
        int32 UnionId;
        int32 bPartyHasGuest;
        int32 Expected;
        bool bAdded;
        bool bAsserted;
    } Cases[] = {
        {"normal encounter", -1, 1, -1, 0, -1, false, false},
        {"no guest", 0, -1, -1, 0, 0, false, false},
        {"added", 0, 1, -1, 0, 1, true, false},
        {"already in a union", 0, 1, 2, 0, -1, false, false},
        {"party already has a guest", 0, 1, -1, 1, -1, false, true},
        {"missing character", 0, 5, -1, 0, -1, false, true},
    };
    // Links character row 1 to parameter row 3, the number that later appears as the first member
    // of the new union.
    Sheets->Row<FPcRow>(PLANDTID_unit_battle_pc, 1).km_unit_param_id = 3;
    // Party set 5: one guest union led by unit_battle_pc row 1 (character 3,
    // preset before).
    using FSetRow = FQuorPlanDataentry_party_setSt;
    Sheets->Rows<FSetRow>(PLANDTID_entry_party_set, 10);
    // Rows 5 to 9 get neutral values first; the head row is completed below.
    for (int32 R = 5; R < 10; ++R)
        Sheets->Row<FSetRow>(PLANDTID_entry_party_set, R) = {1, 0, 0, 0, 0, 0, -1};
    // The set covers five rows from its head, 5 to 9, which is why the sheet has ten.
    Sheets->Row<FSetRow>(PLANDTID_entry_party_set, 5).km_set_row_count = 5;
    Sheets->Row<FSetRow>(PLANDTID_entry_party_set, 5).km_btl_pc_id = 1;
    Sheets->Param(3).km_set_param_flag = 1;
    Sheets->Param(3).km_btl_pc_id = 1;
    Sheets->Row<FPcRow>(PLANDTID_unit_battle_pc, 1).km_chara_id = 0;
    Sheets->Rows<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 1);
    for (const FCase& C : Cases)
    {
        StandIns->Reset();
        Builtins->Clear();
        // Union 7 may have been filled by the case before, and the guest needs it free.
        for (int32 U : {6, 7})
            UnionParam(U).km_enable = 0;
        Extra(0).km_guest_pc = s_short(C.GuestPc);
        Extra(0).km_guest_union_set = 5;
        // -1 means that the character is in no union; the case with 2 makes it a member already.
        Sheets->Param(3).km_union_id = s_char(C.UnionId);
        // A mark left over from an earlier battle on a disabled union, to see who clears it.
        UnionParam(6).km_force_add_flag = 1;
        // Union 5 is always of the guest type, but counts as a guest in the party only while it is
        // enabled.
        UnionParam(5).km_enable = s_char(C.bPartyHasGuest);
        UnionParam(5).km_union_type = 1;
        StartBattle(C.Battle);
        // Only looks up which guest the battle asks for. It still names a guest that the next call
        // refuses.
        EXPECT_EQ(SpecialBattle_GetForceGuestInCharacters(), C.Battle < 0 ? -1 : C.GuestPc) << C.Name;
        EXPECT_EQ(SpecialBattle_ForceGuestInCharacters(), C.Expected) << C.Name;
        // The guest set goes into the last union, marked as force-added.
        EXPECT_EQ(UnionParam(7).km_enable == 1, C.bAdded) << C.Name;
        if (C.bAdded)
        {
            EXPECT_EQ(UnionParam(7).km_charcter_id0, 3) << C.Name;
            EXPECT_EQ(UnionParam(7).km_force_add_flag, 1) << C.Name;
        }
        EXPECT_EQ(!Builtins->FailedAsserts().empty(), C.bAsserted) << C.Name;
        // The old marks are cleared by any special battle.
        EXPECT_EQ(UnionParam(6).km_force_add_flag, C.Battle < 0 ? 1 : 0) << C.Name;
    }
}

TEST_F(SpecialBattleTest, ForcedGuestOutAndFinishArts)
{
    // Two marked unions, one in the middle and one at the end, with unmarked union 3 between them,
    // so the search may not stop at the first hit.
    UnionParam(2).km_force_add_flag = 1;
    UnionParam(7).km_force_add_flag = 1;
    for (int32 U : {2, 3, 7})
        UnionParam(U).km_enable = 1;
    SpecialBattle_ForceGuestOutCharacters();
    // The force-added unions are discharged, the others kept.
    EXPECT_EQ(UnionParam(2).km_enable, 0);
    EXPECT_EQ(UnionParam(7).km_enable, 0);
    EXPECT_EQ(UnionParam(3).km_enable, 1);
    // The marks go together with the unions, so a second call would find nothing to discharge.
    EXPECT_EQ(UnionParam(2).km_force_add_flag, 0);
    EXPECT_EQ(UnionParam(7).km_force_add_flag, 0);

    // The finishing arts become usable for their character: the component
    // help row listing each art gains the character (162 has no row here).
    using FHelpRow = FQuorPlanDatat_component_helpSt;
    Sheets->Rows<FHelpRow>(PLANDTID_t_component_help, 3);
    auto Help = [&](int32 R) -> FHelpRow& { return Sheets->Row<FHelpRow>(PLANDTID_t_component_help, R); };
    // One art per help row, so the row that gains the character tells which art was unlocked.
    const int32 ListedArts[] = {2137, 2145, 2138};
    // Character 0 belongs to the party but stands in no union, and must gain the art all the same.
    Sheets->Param(0).km_is_party_member = 1;
    Sheets->Param(0).km_union_id = -1;
    struct FCase
    {
        int32 Battle;
        std::vector<int32> FirstMembers; // of the three rows
    } Arts[] = {{1, {0, -1, -1}}, {7, {-1, 0, -1}}, {10, {-1, -1, 0}}, {85, {-1, -1, -1}}, {2, {-1, -1, -1}}};
    for (const FCase& C : Arts)
    {
        // Empties the rows for each case; the arts are listed after it, since the function looks
        // for them in these rows.
        ComponentHelp_InitComponentHelpWork();
        for (int32 R = 0; R < 3; ++R)
            Help(R).km_action_id[0] = s_short(ListedArts[R]);
        Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_special_battle_id =
            C.Battle;
        // Takes the battle from the encounter info set just before, not from an argument.
        EXPECT_EQ(SpecialBattle_FinishCall(), 0);
        std::vector<int32> First;
        for (int32 R = 0; R < 3; ++R)
            First.push_back(Help(R).km_unit_id[0]);
        EXPECT_EQ(First, C.FirstMembers) << C.Battle;
    }
}

TEST_F(SpecialBattleTest, StartingStatusesAndMusic)
{
    // Puts a unit on each side, 40 in union 8 and 5 in union 1; the expected calls name these
    // unions.
    Sheets->EnterUnit(40, -1, 0);
    Sheets->EnterUnit(5, 2);
    Sheets->Param(2).km_btl_pc_id = 6;
    struct FCase
    {
        int32 Battle;
        std::vector<std::pair<int32, int32>> Applied;
    } Cases[] = {{0, {{1, 21}}}, {1, {{8, 21}}}, {10, {{8, 59}}}, {3, {}}};
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        // Both functions end in the same builtin, so the list holds what the two apply together.
        SpecialBattle_ApplyInvisibleFlag(C.Battle);
        SpecialBattle_ApplyBadStatus(C.Battle);
        EXPECT_EQ(Builtins->StatusCallsOf(EBuiltin::_Prog_BattleUnion_ApplyBadStatus), C.Applied) << C.Battle;
    }

    SpecialBattle_InitBGM(0);
    // Music is started for battle 0 only, so one call is recorded for the two battles.
    SpecialBattle_InitBGM(1);
    const auto Played = Builtins->CallsOf(EBuiltin::_Prog_BGMPlay);
    ASSERT_EQ(Played.size(), 1u);
    // 12 is the music number from the row of battle 0.
    EXPECT_EQ(Played[0].Args, (std::vector<int32>{12, 100}));
}
} // namespace
