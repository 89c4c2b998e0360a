// Union commands and targets: the plain fields, the command's lock-up
// permission, targeted counts, the selectable lists, the re-search at
// movement start and the leader's logic target rules.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using FCommandRow = FQuorPlanDatabattle_commandSt;

// Runs the union command, target and re-search functions against sheet rows that each test fills,
// then checks the rows, the getters and the reports that Builtins collects. SetUp marks lock-ups,
// targets and special commands as none, and Field enters unions through their leader units. The
// row a test writes is the row the code under test reads, so rows, statuses and queued random
// draws have to be in place before the call. Builtins keeps statuses and failed asserts between
// calls, which is why the case loops start with Fresh or Clear when a case could disturb the next.
class BattleUnionCommand : public FBattleTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the lines below write through Sheets.
        FBattleTest::SetUp();
        // Rows 0 to 3 exist. Command 0 stays zeroed and so permits no lock-ups, 1 permits them,
        // and 2 loses existing ones and ranks as a back order. Tests use 7 as a command without a
        // row.
        Sheets->Rows<FCommandRow>(PLANDTID_battle_command, 4);
        Command(1).km_can_lockup = 1;
        Command(2).km_lost_lockup = 1;
        Command(2).km_is_backmost_order = 1;
        // Zero is a valid union and command number, so these fields need -1 to mean none. Left at
        // zero, every union would appear to target union 0 and to hold command 0 as its special
        // commands.
        for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
        {
            FUnionBattleRow& R = Sheets->Union(U);
            std::fill(std::begin(R.km_lockup), std::end(R.km_lockup), s_char(-1));
            std::fill(std::begin(R.km_lockup_release), std::end(R.km_lockup_release), s_char(-1));
            R.km_target_union_id = R.km_sub_target_union_id = -1;
            R.km_pre_command = R.km_post_command = -1;
        }
    }
    // Gives a case inside a loop the state of a new test. Everything set earlier goes with it, so
    // unions, statuses and sheet rows have to be entered again afterwards.
    void Fresh()
    {
        TearDown();
        SetUp();
    }
    FCommandRow& Command(int32 C) { return Sheets->Row<FCommandRow>(PLANDTID_battle_command, C); }
    // Enters the leader of each union as a party character or a monster.
    void Field(std::initializer_list<int32> Unions)
    {
        // A union owns five consecutive unit rows and its leader is the first: union 1 leads with
        // unit 5, union 9 with unit 45. Unions below 8 get character 0 and no monster, the others
        // monster 0 and no character.
        for (int32 U : Unions)
            Sheets->EnterUnit(U * 5, U < 8 ? 0 : -1, U < 8 ? -1 : 0);
    }
    // Copies the list left by the latest BattleUnion_WriteOutEnableUnion call, so that call has to
    // come first.
    std::vector<int32> UnionList()
    {
        std::vector<int32> Out;
        for (int32 I = 0; I < BattleUnion_GetWriteOutEnableUnionCount(); ++I)
            Out.push_back(BattleUnion_GetWriteOutEnableUnionId(I));
        return Out;
    }
};

TEST_F(BattleUnionCommand, EachPlainFieldHasItsOwnStorage)
{
    struct FPair
    {
        int32 (*Set)(int32, int32);
        int32 (*Get)(int32);
    };
    // Each setter stands beside its own getter. A pair that shared storage with a later one would
    // read back the later pair's number.
    const FPair Pairs[] = {
        {BattleUnion_SetTargetUnionDirect, BattleUnion_GetTargetUnionDirect},
        {BattleUnion_SetLTUoId, BattleUnion_GetLTUoId},
        {BattleUnion_SetLTU, BattleUnion_GetLTU},
        {BattleUnion_SetTempCommand, BattleUnion_GetTempCommand},
        {BattleUnion_SetTempTargetUnion, BattleUnion_GetTempTargetUnion},
        {BattleUnion_SetTempSubTargetUnion, BattleUnion_GetTempSubTargetUnion},
        {BattleUnion_SetPreSPCommand, BattleUnion_GetPreSPCommand},
        {BattleUnion_SetPreSPTargetUnion, BattleUnion_GetPreSPTargetUnion},
        {BattleUnion_SetPreSPSubTargetUnion, BattleUnion_GetPreSPSubTargetUnion},
        {BattleUnion_SetPreSPLTUoID, BattleUnion_GetPreSPLTUoID},
        {BattleUnion_SetPostSPCommand, BattleUnion_GetPostSPCommand},
        {BattleUnion_SetPostSPTargetUnion, BattleUnion_GetPostSPTargetUnion},
        {BattleUnion_SetPostSPSubTargetUnion, BattleUnion_GetPostSPSubTargetUnion},
        {BattleUnion_SetPostSPLTUoID, BattleUnion_GetPostSPLTUoID},
        {BattleUnion_SetLastMiniSituation, BattleUnion_GetLastMiniSituation},
    };
    // All fields are written before the first is read, with the distinct values 100 to 114.
    // Reading each one straight after its write would not show two setters landing in one field.
    // The -1 is the setters' plain return value, not a failure.
    for (size_t I = 0; I < std::size(Pairs); ++I)
        EXPECT_EQ(Pairs[I].Set(4, int32(100 + I)), -1);
    for (size_t I = 0; I < std::size(Pairs); ++I)
    {
        EXPECT_EQ(Pairs[I].Get(4), int32(100 + I)) << I;
        // Union 16 is the first number past the 16 rows: the getter answers -1, and the setter
        // returns the same -1 as for a valid union.
        EXPECT_EQ(Pairs[I].Get(16), -1) << I;
        EXPECT_EQ(Pairs[I].Set(16, 1), -1);
    }
    // The targeted count differs from the fields above: for a bad union it reads 0, not -1.
    EXPECT_EQ(BattleUnion_GetTargetedCount(-1), 0);
}

TEST_F(BattleUnionCommand, CopiesFromTheScratchAndTheLastValues)
{
    // The three scratch values differ (1, 9, 10), so a copy taken from the wrong scratch field
    // shows up in the checks.
    FUnionBattleRow& R = Sheets->Union(4);
    R.km_temp_command = 1;
    R.km_temp_target_union_id = 9;
    R.km_temp_sub_target_union_id = 10;
    BattleUnion_SetCommand_FromTemp(4);
    BattleUnion_SetTargetUnion_FromTemp(4);
    BattleUnion_SetSubTargetUnion_FromTemp(4);
    BattleUnion_SetPreSPCommand_FromTemp(4);
    BattleUnion_SetPostSPTargetUnion_FromTemp(4);
    BattleUnion_SetPreSPSubTargetUnion_FromTemp(4);
    EXPECT_EQ(R.km_command, 1);
    // Command 1 has km_can_lockup set, so taking it from the scratch also has to switch the
    // permission on, as a direct set does.
    EXPECT_EQ(R.km_lockup_enable, 1) << "set with the command";
    EXPECT_EQ(R.km_target_union_id, 9);
    EXPECT_EQ(R.km_sub_target_union_id, 10);
    EXPECT_EQ(R.km_pre_command, 1);
    EXPECT_EQ(R.km_post_target_union_id, 9);
    EXPECT_EQ(R.km_pre_sub_target_union_id, 10);
    // The scratch command went to the current and the pre special command only; the post one keeps
    // the -1 from SetUp.
    EXPECT_EQ(R.km_post_command, -1);

    // The last values are taken from the current command and target, so the copies above have to
    // run before these two calls.
    BattleUnion_SetLastCommand(4);
    BattleUnion_SetLastTarget(4);
    EXPECT_EQ(BattleUnion_GetLastCommand(4), 1);
    EXPECT_EQ(BattleUnion_GetLastTarget(4), 9);
    // No lock-up has been made in this test. The main target 9 answers 1, while 10, which is just
    // the sub target, answers 0.
    EXPECT_EQ(BattleUnion_GetIsLockUpWithTarget_Direct(4, 9), 1);
    EXPECT_EQ(BattleUnion_GetIsLockUpWithTarget_Direct(4, 10), 0);
    BattleUnion_ClearLastCommand(4);
    BattleUnion_ClearLastTarget(4);
    EXPECT_EQ(BattleUnion_GetLastCommand(4), -1);
    EXPECT_EQ(BattleUnion_GetLastTarget(4), -1);
}

TEST_F(BattleUnionCommand, CommandAllowsLockUpsUnlessAStatusForbidsThem)
{
    struct FCase
    {
        const char* Name;
        int32 Command, Status, Before, After;
        bool bReport;
    };
    // Before is the opposite of After wherever the permission should change, so a setter that left
    // it alone would fail. Statuses 12 and 13 take it away even from command 1, which otherwise
    // grants it. Command 7 lies past the four rows, so it is stored, reported and left without
    // permission.
    const FCase Cases[] = {
        {"a command that locks up", 1, -1, 0, 1, false},
        {"a command that does not", 0, -1, 1, 0, false},
        {"status 12", 1, 12, 1, 0, false},
        {"status 13", 1, 13, 1, 0, false},
        {"no command keeps the permission", -1, -1, 1, 1, false},
        {"a command without a row", 7, -1, 1, 0, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Fresh();
        // A status of -1 in the table means that none is set, leaving the fixture's default.
        if (C.Status >= 0)
            Builtins->SetUnionStatus(3, C.Status);
        Sheets->Union(3).km_lockup_enable = s_char(C.Before);
        EXPECT_EQ(BattleUnion_SetCommandDirect(3, C.Command), -1);
        EXPECT_EQ(BattleUnion_GetCommandDirect(3), C.Command);
        EXPECT_EQ(BattleUnion_GetBattleCommand_Direct(3), C.Command);
        EXPECT_EQ(Sheets->Union(3).km_lockup_enable, C.After);
        EXPECT_EQ(Builtins->FailedAsserts().size(), C.bReport ? 1u : 0u);
    }
    // Continues with the state of the last case. Command 2 carries the back order mark; -1 has no
    // row to look in and answers 0.
    BattleUnion_SetCommandDirect(3, 2);
    EXPECT_EQ(BattleUnion_IsBattleCommandBackOrder(3), 1);
    BattleUnion_SetCommandDirect(3, -1);
    EXPECT_EQ(BattleUnion_IsBattleCommandBackOrder(3), 0);
}

TEST_F(BattleUnionCommand, SubTargetOnTheMainTargetRaisesItsTargetedCount)
{
    Field({1, 9, 10});
    // The main target is written straight to the row, so no setter has raised the targeted count
    // before the sub target is set.
    Sheets->Union(1).km_target_union_id = 9;
    BattleUnion_SetSubTarget(1, 10);
    EXPECT_EQ(BattleUnion_GetTargetedCount(10), 0) << "another union than the main target";
    // The sub target now equals the main target 9, which raises that union's count from 0 to 1.
    // The earlier sub target 10 differed from the main one and raised nothing.
    BattleUnion_SetSubTarget(1, 9);
    EXPECT_EQ(BattleUnion_GetSubTarget(1), 9);
    EXPECT_EQ(BattleUnion_GetTargetedCount(9), 1);
    // With the target disabled the same call must leave the count at 1; a count of 2 would mean
    // that the enable flag was not looked at.
    Sheets->Union(9).km_is_enable = 0;
    BattleUnion_SetSubTarget(1, 9);
    EXPECT_EQ(BattleUnion_GetTargetedCount(9), 1) << "a disabled target";
    BattleUnion_SetSubTarget(1, -1);
    EXPECT_EQ(BattleUnion_GetSubTarget(1), -1);
}

TEST_F(BattleUnionCommand, TargetedCountStaysWithinZeroAndSixteen)
{
    struct FCase
    {
        int8 Before;
        int32 (*Step)(int32);
        int8 After;
        const char* Report;
    };
    // The upper limit is quiet at exactly 16: the count stays and nothing is reported. Just a
    // count already above it, such as 17, brings the overflow report, and it is kept rather than
    // cut back to 16. At the lower end, a decrease from 0 is reported and stays at 0.
    const FCase Cases[] = {
        {0, BattleUnion_IncreaseTargetedCount, 1, nullptr},
        {15, BattleUnion_IncreaseTargetedCount, 16, nullptr},
        {16, BattleUnion_IncreaseTargetedCount, 16, nullptr},
        {17, BattleUnion_IncreaseTargetedCount, 17, "BattleUnion_IncreaseTargetedCount overflow!"},
        {3, BattleUnion_DecreaseTargetedCount, 2, nullptr},
        {0, BattleUnion_DecreaseTargetedCount, 0, "BattleUnion_DecreaseTargetedCount underflow!"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "count " << int32(C.Before));
        // Drops the previous case's reports, because the comparison below expects the exact list.
        Builtins->Clear();
        Sheets->Union(5).km_targeted_count = C.Before;
        EXPECT_EQ(C.Step(5), -1);
        EXPECT_EQ(Sheets->Union(5).km_targeted_count, C.After);
        EXPECT_EQ(Builtins->FailedAsserts(),
                  C.Report ? std::vector<std::string>{C.Report} : std::vector<std::string>{});
    }
    Sheets->Union(5).km_targeted_count = 0;
    // The seventeenth increase finds the count at 16 and changes nothing.
    for (int32 I = 0; I < 17; ++I)
        BattleUnion_IncreaseTargetedCount(5);
    EXPECT_EQ(BattleUnion_GetTargetedCount(5), 16);

    // Entering its leader enables union 5, so the clearing reaches it; union 6 is never entered.
    Field({5});
    Sheets->Union(6).km_targeted_count = 4; // not enabled: kept
    BattleUnion_ClearTargetedCount_All();
    EXPECT_EQ(BattleUnion_GetTargetedCount(5), 0);
    EXPECT_EQ(BattleUnion_GetTargetedCount(6), 4);
}

TEST_F(BattleUnionCommand, ArraysAreIndexedWithinTheirEntries)
{
    // Fills the array with -1 first, so that a search can match nothing but the entries written
    // below.
    for (int32 I = 0; I < 32; ++I)
        BattleUnion_SetTargetUnitArrayDirect(2, I, -1);
    // The array has 32 entries, 0 to 31, but the index search stops after entry 30. The value 44
    // in entry 31 is therefore not found.
    BattleUnion_SetTargetUnitArrayDirect(2, 31, 44);
    EXPECT_EQ(BattleUnion_GetTargetUnitArrayIndex(2, 44), -1) << "the last entry is not searched";
    BattleUnion_SetTargetUnitArrayDirect(2, 30, 44);
    // With 44 in entries 5, 30 and 31, the search gives the lowest index, 5.
    BattleUnion_SetTargetUnitArrayDirect(2, 5, 44);
    EXPECT_EQ(BattleUnion_GetTargetUnitArrayIndex(2, 44), 5);
    EXPECT_EQ(BattleUnion_GetTargetUnitArrayDirect(2, 30), 44);

    BattleUnion_SetLogicArray(2, 15, 77);
    EXPECT_EQ(BattleUnion_GetLogicArray(2, 15), 77);
    EXPECT_TRUE(Builtins->FailedAsserts().empty());
    // Four calls with an index out of range follow, each leaving one report: 16 twice on the
    // 16-entry logic array, then 32 and -1 on the 32-entry unit array. A bad read gives 0 from the
    // logic array and -1 from the unit array.
    BattleUnion_SetLogicArray(2, 16, 5);
    EXPECT_EQ(BattleUnion_GetLogicArray(2, 16), 0);
    EXPECT_EQ(BattleUnion_GetTargetUnitArrayDirect(2, 32), -1);
    BattleUnion_SetTargetUnitArrayDirect(2, -1, 3);
    EXPECT_EQ(Builtins->FailedAsserts().size(), 4u);
    // Union 3 is the row right after union 2, so a write running off the end of union 2's arrays
    // could land there.
    EXPECT_EQ(Sheets->Union(3).km_unit_id0, -1) << "nothing written past the row";
}

TEST_F(BattleUnionCommand, LogicFlagBitsAreMaskedAfterAReport)
{
    BattleUnion_LogicFlag_bOn(2, 4);
    // The bit number is cut to 0 to 31 after the report: 33 becomes 1. With bit 4 already on, the
    // flag holds 0x10 + 0x02 = 0x12.
    BattleUnion_LogicFlag_bOn(2, 33); // reported, bit 1
    EXPECT_EQ(Sheets->Union(2).km_logic_flag, 0x12);
    EXPECT_EQ(BattleUnion_LogicFlag_bCheck(2, 1), 1);
    BattleUnion_LogicFlag_bOff(2, 4);
    EXPECT_EQ(BattleUnion_LogicFlag_bCheck(2, 4), 0);
    // One report in all: the calls with bits 4 and 1 are in range and add none.
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"BIT ctrl overflow detected.\n"});
    BattleUnion_LogicFlag_Clear(2);
    EXPECT_EQ(Sheets->Union(2).km_logic_flag, 0);
}

TEST_F(BattleUnionCommand, SelectableListsHoldTheLivingUnionsAndUnits)
{
    Field({0, 2, 8, 9, 12});
    Builtins->SetUnionStatus(9, 1);
    Builtins->SetUnionStatus(2, 2); // escaped unions stay selectable
    struct FCase
    {
        int32 Mask;
        std::vector<int32> Unions;
    };
    // Mask bit 0 asks for the party's unions and bit 1 for the enemy's, so 3 gives both in
    // ascending order and 0 an empty list. Union 9 was entered but is missing throughout because
    // of its status 1.
    for (const FCase& C : {FCase{1, {0, 2}}, FCase{2, {8, 12}}, FCase{3, {0, 2, 8, 12}}, FCase{0, {}}})
    {
        BattleUnion_WriteOutEnableUnion(C.Mask);
        EXPECT_EQ(UnionList(), C.Unions) << C.Mask;
    }
    EXPECT_EQ(BattleUnion_GetWriteOutEnableUnionId(16), -1);

    // Union 8 now has units 40, 41 and 43. Unit 41 is left out for its status and 42 was never
    // entered, so the list closes up to 40 and 43.
    Sheets->EnterUnit(41, -1, 1);
    Sheets->EnterUnit(43, -1, 1);
    Builtins->SetUnitStatus(41, 1);
    BattleUnion_WriteOutEnableUnit(8);
    ASSERT_EQ(BattleUnion_GetWriteOutEnableUnitCount(), 2);
    EXPECT_EQ(BattleUnion_GetWriteOutEnableUnitId(0), 40);
    EXPECT_EQ(BattleUnion_GetWriteOutEnableUnitId(1), 43);
    // Clears earlier reports so that the next check sees just the one from reading index 2, the
    // first index past a list of two.
    Builtins->Clear();
    BattleUnion_GetWriteOutEnableUnitId(2);
    // The report is compared as the unfilled format text, since the recording keeps that and not
    // the formatted numbers.
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"Invalid ListIdx(%d / %d)"});
    EXPECT_EQ(BattleUnion_GetWriteOutEnableUnitId(5), -1);
    BattleUnion_WriteOutEnableUnit(3);
    EXPECT_EQ(BattleUnion_GetWriteOutEnableUnitCount(), 0) << "a disabled union";
}

TEST_F(BattleUnionCommand, ReSearchPicksARandomOpponent)
{
    Field({1, 8, 10, 11});
    // The draw has to be queued before the search. The opponents of union 1 are 8, 10 and 11, so
    // the random call gets the range 3 and a draw of 2 picks the third, 11.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {2});
    EXPECT_EQ(BattleUnion_ReSearchTargetUnion(1), 11);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_GetRandom)[0].Args, std::vector<int32>{3});
    // Union 1 is the one opponent of union 8, so the result does not depend on a draw. Once it has
    // status 1, no candidate is left and the search gives -1.
    EXPECT_EQ(BattleUnion_ReSearchTargetUnion(8), 1);
    Builtins->SetUnionStatus(1, 1);
    EXPECT_EQ(BattleUnion_ReSearchTargetUnion(8), -1);
}

TEST_F(BattleUnionCommand, MovementStartEndsTheTurnOfUnionsWithoutOpponents)
{
    Field({0, 1, 2, 8, 9});
    // Union 2 starts with its turn already ended and has to keep it so.
    Sheets->Union(2).km_is_turn_end = 1;
    Builtins->SetUnionStatus(8, 1);
    Builtins->SetUnionStatus(9, 1);
    // Each union keeps an attack on union 0 and holds AP reserved; the AI's
    // check of a union that lost nothing folds the reservation into its
    // forecast.
    for (int32 U : {0, 1, 2, 8, 9})
    {
        FUnionBattleRow& R = Sheets->Union(U);
        R.km_command = 0;
        R.km_target_union_id = R.km_sub_target_union_id = 0;
        R.km_logic_target_union_id = -1;
        // These two numbers show whether the AI looked at the union: a check turns 10 and 4 into a
        // forecast of 14 and a reservation of 0, and without one the 4 stays.
        R.km_ap_forecast = 10;
        R.km_ap_reservation = 4;
    }
    BattleUnion_ReSearchTargetUnionAll();
    for (int32 U : {0, 1, 2})
    {
        EXPECT_EQ(Sheets->Union(U).km_is_turn_end, 1) << U;
        EXPECT_EQ(Sheets->Union(U).km_ap_reservation, 4) << U << ": not checked by the AI";
    }
    // The enemy unions still have opponents: the AI checks their plans.
    for (int32 U : {8, 9})
    {
        EXPECT_EQ(Sheets->Union(U).km_is_turn_end, 0) << U;
        EXPECT_EQ(Sheets->Union(U).km_ap_reservation, 0) << U;
        EXPECT_EQ(Sheets->Union(U).km_ap_forecast, 14) << U;
        EXPECT_EQ(Sheets->Union(U).km_command, 0) << U << ": the plan stands";
    }

    // Starts over, because the statuses and ended turns set above would otherwise decide the
    // result.
    Fresh();
    Field({0, 8});
    // Only a guest union is left on the player's side: that side is beaten,
    // though both unions still have an opponent.
    Sheets->Union(0).km_union_type = UNION_TYPE_GUEST;
    BattleUnion_ReSearchTargetUnionAll();
    EXPECT_EQ(Sheets->Union(0).km_is_turn_end, 1) << "a beaten side ends every turn";
    EXPECT_EQ(Sheets->Union(8).km_is_turn_end, 1);
}

TEST_F(BattleUnionCommand, ARePlannedCommandThatLosesLockUpsReleasesThem)
{
    using FRuleRow = FQuorPlanDatalogic_target_unionSt;
    struct FCase
    {
        int32 Command; // what the monster union's re-think decides
        int32 LockupsAfter;
        bool bReport;
    };
    // Command 2 is marked as losing lock-ups, so the existing one has to go; command 1 is not, so
    // it stays. A re-think that ends without a command (-1) is reported and also leaves the
    // lock-up in place.
    for (const FCase& C : {FCase{2, 0, false}, FCase{1, 1, false}, FCase{-1, 1, true}})
    {
        SCOPED_TRACE(testing::Message() << "command " << C.Command);
        Fresh();
        Builtins->Fixed(EBuiltin::_Prog_GetGlobalFlag, 0); // every debug switch off
        Field({1, 9});
        // Makes type 0, which union 1 has, the ally type. Union 9 gets type 1 below, which puts
        // the two on opposing sides for the rule's enemy condition.
        Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
        Sheets->Union(9).km_union_type = 1;
        Sheets->Union(1).km_is_turn_end = 1;
        // One call binds both unions: each side's count is checked below, and a release has to
        // bring both down to 0.
        BattleUnion_SetLockUp_Direct(9, 1);
        // Union 9 plans command 0 under rule 1, which asks for a re-think
        // every time: its one row takes an enemy union with command C.
        Sheets->Rows<FRuleRow>(PLANDTID_logic_target_union, 2);
        FRuleRow& Rule = Sheets->Row<FRuleRow>(PLANDTID_logic_target_union, 1);
        Rule.km_list_count = 1;
        Rule.km_rate = 100;
        Rule.km_flags = 1u << 7;
        Rule.km_command_id = s_short(C.Command);
        Rule.km_ltu_id = -1;
        Rule.km_exec_kind = -1;
        Rule.km_cond1_type = 15;
        Rule.km_cond1_subject = 0;
        Rule.km_cond2_subject = Rule.km_cond3_subject = -1;
        // Field entered the leader of union 9 from monster row 0, so the rule number has to be set
        // on this row.
        Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 0)
            .km_logic_target_union = 1;
        Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 0)
            .km_logic_target_unit = -1;
        FUnionBattleRow& U = Sheets->Union(9);
        // The old command is 0, which differs from each case's result, so a plan left untouched
        // would fail the command check below.
        U.km_command = 0;
        U.km_target_union_id = U.km_sub_target_union_id = 1;
        U.km_logic_target_union_id = 1;
        U.km_logic_target_unit = -1;
        // Unit 45 leads union 9. Its own command and target are set to none, as zero would stand
        // for a real command and for unit 0.
        FUnitBattleRow& Leader = Sheets->Unit(45);
        Leader.km_command = Leader.km_target_unit = Leader.km_logic_target_unit_id = -1;
        Leader.km_logic_array[6] = -1;
        BattleUnion_ReSearchTargetUnionAll();
        EXPECT_EQ(Sheets->Union(9).km_command, C.Command) << "re-planned by the AI";
        EXPECT_EQ(BattleUnion_GetLockupCount(1), C.LockupsAfter);
        EXPECT_EQ(BattleUnion_GetLockupCount(9), C.LockupsAfter);
        // Other reports may come up during the AI's work, so just this text is counted instead of
        // comparing the whole list.
        const auto Failed = Builtins->FailedAsserts();
        EXPECT_EQ(
            std::count(Failed.begin(), Failed.end(), "Invalid Command Detected.(Premove -> UnionIdx = %d)\n"),
            C.bReport ? 1 : 0);
    }
}

TEST_F(BattleUnionCommand, LostTargetIsADisabledDeadOrEmptyUnion)
{
    struct FCase
    {
        const char* Name;
        int32 Target, Sub;
        int32 Expected;
    };
    Field({1, 8, 9});
    // Enabled without entering a unit, which separates a union that is merely empty from a
    // disabled one such as 11.
    Sheets->Union(10).km_is_enable = 1; // no living unit
    Builtins->SetUnionStatus(9, 1);
    // The main target is looked at first. With -1 there the check ends with 0, even though the sub
    // target 9 is dead.
    const FCase Cases[] = {
        {"living target, no sub", 8, -1, 0},   {"dead target", 9, -1, 1},          {"disabled sub", 8, 11, 1},
        {"a target without units", 10, -1, 1}, {"none stops the check", -1, 9, 0},
    };
    for (const FCase& C : Cases)
    {
        Sheets->Union(1).km_target_union_id = s_short(C.Target);
        Sheets->Union(1).km_sub_target_union_id = s_short(C.Sub);
        EXPECT_EQ(BattleUnion_IsLostTarget(1), C.Expected) << C.Name;
    }
    EXPECT_EQ(BattleUnion_IsLostTarget(3), 0) << "a disabled union loses nothing";
}

TEST_F(BattleUnionCommand, LogicTargetRuleComesFromTheLeaderOrItsClass)
{
    Sheets->Rows<FUnitClassRow>(PLANDTID_unit_class, 2);
    // Class 1 offers rule 4 and class 0 offers none, which makes the class lookup succeed or fail
    // by the unit's class alone.
    Sheets->Row<FUnitClassRow>(PLANDTID_unit_class, 1).km_ltuo = 4;
    Sheets->Row<FUnitClassRow>(PLANDTID_unit_class, 0).km_ltuo = -1;
    auto& Monster = Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 0);
    Field({8});
    struct FCase
    {
        const char* Name;
        int32 Rule, Class, Expected;
        const char* Trace;
    };
    // The monster's own rule wins over its class's: 7 is used although class 1 offers 4. Without a
    // rule of its own the leader gets 4, and when the class has none either the result is the
    // fallback rule 1 together with a trace.
    const FCase Cases[] = {
        {"the monster's own rule", 7, 1, 7, nullptr},
        {"the class rule", -1, 1, 4, nullptr},
        {"no rule", -1, 0, 1, "     BattleUnion_GetLogicTargetUnion : can not find LTUo, set anmoku LTU.\n"},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        Monster.km_logic_target_union = s_short(C.Rule);
        Sheets->Unit(40).km_unit_class = s_short(C.Class);
        EXPECT_EQ(BattleUnion_GetLogicTargetUnion(8), C.Expected) << C.Name;
        const std::vector<std::string> Traces = Builtins->Traces();
        EXPECT_EQ(std::count(Traces.begin(), Traces.end(), C.Trace ? C.Trace : ""), C.Trace ? 1 : 0)
            << C.Name;
    }
    // A missing leader also leads to rule 1, so the trace text is what tells this path from the
    // one where no rule was found.
    Builtins->Clear();
    EXPECT_EQ(BattleUnion_GetLogicTargetUnion(9), 1) << "no leader";
    EXPECT_EQ(
        Builtins->Traces(),
        std::vector<std::string>{"     BattleUnion_GetLogicTargetUnion : leader unit is not enable,  set "
                                 "anmoku LTU.\n"});

    Monster.km_pre_sp_logic_target_union = 6;
    Monster.km_post_sp_logic_target_union = 3;
    EXPECT_EQ(BattleUnion_GetPreSPLogicTargetUnion(8), 6);
    EXPECT_EQ(BattleUnion_GetPostSPLogicTargetUnion(8), 3);
    // The rules for the special commands have no fallback: this status on union 8 and the missing
    // leader of union 9 both give -1, where the plain rule would give 1.
    Builtins->SetUnionStatus(8, 9);
    EXPECT_EQ(BattleUnion_GetPreSPLogicTargetUnion(8), -1);
    EXPECT_EQ(BattleUnion_GetPreSPLogicTargetUnion(9), -1);
}

TEST_F(BattleUnionCommand, PendingSpecialSequenceOfTheFirstUnionTheAIKeeps)
{
    using FUnitRuleRow = FQuorPlanDatalogic_target_unitSt;
    Field({1, 3, 4, 9});
    Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
    Sheets->Union(9).km_union_type = 1;
    // Rule 0 takes any enemy unit: union 9's planned target, unit 5, stays.
    Sheets->Rows<FUnitRuleRow>(PLANDTID_logic_target_unit, 1);
    FUnitRuleRow& Rule = Sheets->Row<FUnitRuleRow>(PLANDTID_logic_target_unit, 0);
    Rule.km_list_count = 1;
    Rule.km_cond1_type = 4;
    Rule.km_cond1_subject = 0;
    Rule.km_cond2_subject = Rule.km_cond3_subject = -1;
    Rule.km_exec_kind = -1;
    // All three unions hold the same pending command. The differences set below, done, escaped and
    // unable to act, are what make the search pass over them.
    for (int32 U : {1, 3, 4})
    {
        FUnionBattleRow& R = Sheets->Union(U);
        R.km_pre_command = 2;
        R.km_pre_target_union_id = R.km_pre_sub_target_union_id = 9;
        R.km_pre_logic_target_union_id = -1;
    }
    Sheets->Union(1).km_is_pre_turn_end = 1; // done
    Builtins->SetUnionStatus(3, 2);          // escaped
    Builtins->SetUnionStatus(4, 3);          // cannot act: the AI cancels it
    FUnionBattleRow& Monster = Sheets->Union(9);
    Monster.km_target_union_id = Monster.km_sub_target_union_id = 1;
    Monster.km_pre_command = Monster.km_post_command = 1;
    Monster.km_pre_target_union_id = Monster.km_pre_sub_target_union_id = 1;
    Monster.km_post_target_union_id = Monster.km_post_sub_target_union_id = 1;
    Monster.km_pre_logic_target_union_id = Monster.km_post_logic_target_union_id = -1;
    // Unit 45 leads union 9 and unit 5 leads union 1, so the unit's target agrees with its
    // union's. Both have to be valid for the AI to keep the plan.
    FUnitBattleRow& Unit = Sheets->Unit(45);
    Unit.km_pre_command = Unit.km_post_command = 1;
    Unit.km_pre_target_unit_id = Unit.km_post_target_unit_id = 5;
    Unit.km_pre_target_union_id = Unit.km_post_target_union_id = 1;
    Unit.km_pre_logic_target_unit_id = Unit.km_post_logic_target_unit_id = 0;

    // The argument 1 asks for the pre sequence and 0 for the post one. The search passes unions 1
    // and 3, cancels the plan of 4 on the way and stops at 9, so the call changes rows as well as
    // answering.
    EXPECT_EQ(BattleUnion_CheckPrePostSequence(1), 9);
    EXPECT_EQ(Sheets->Union(4).km_pre_command, -1) << "cancelled";
    EXPECT_EQ(Sheets->Union(4).km_pre_target_union_id, -1);
    EXPECT_EQ(Sheets->Union(3).km_pre_command, 2) << "an escaped union is not checked";
    EXPECT_EQ(Sheets->Union(9).km_pre_command, 1);
    EXPECT_EQ(Sheets->Unit(45).km_pre_target_unit_id, 5) << "kept";
    // The party's unions have no post command since SetUp, which leaves union 9 as the answer
    // here. Once its post turn is marked as ended, nothing is pending and the result is -1.
    EXPECT_EQ(BattleUnion_CheckPrePostSequence(0), 9);
    EXPECT_EQ(Sheets->Unit(45).km_post_target_unit_id, 5);
    Sheets->Union(9).km_is_post_turn_end = 1;
    EXPECT_EQ(BattleUnion_CheckPrePostSequence(0), -1);
}

TEST_F(BattleUnionCommand, DefaultTargetReportsDisabledUnions)
{
    Field({1, 9});
    BattleUnion_SetDefaultTargetUnionDirect(1, 9);
    EXPECT_EQ(BattleUnion_GetDefaultTargetUnionDirect(1), 9);
    EXPECT_TRUE(Builtins->FailedAsserts().empty());
    // Neither union 2 nor union 10 was entered. The set and the read that follows leave three
    // reports between them, yet the value still goes in.
    BattleUnion_SetDefaultTargetUnionDirect(2, 10);
    EXPECT_EQ(BattleUnion_GetDefaultTargetUnionDirect(2), 10) << "reported, then stored";
    EXPECT_EQ(Builtins->FailedAsserts().size(), 3u);
}
} // namespace
