/*
 * Checks how the battle's sequence list is built, with one row for each queued action, message or
 * lock-up move, and how those rows read back. A test writes base costs, statuses and commands into
 * the fixture's sheets, calls a builder such as BattleSequence_CreateSequenceVS, then reads the
 * result through Entry, Casters and Main. Acting order is tested first because the engagement
 * builders lay out their rows in that order. Later tests cover a full list, messages, cut rows and
 * the search for a unit's next row. A command type of -1 marks an unused row.
 */
#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceList.h"
#include "Tests/Development/Src/QuorGame/Battle/Flow/FlowTestFixture.h"

#include <string>

namespace
{
// Units 0 to 2 belong to party union 0, and units 40 and 41 to monster union 8. These are the 0
// and 8 that the tests hand to the builders.
class SequenceList : public FFlowTest
{
protected:
    // Acting costs (with a zero draw and no speed): 65500 - base cost, the
    // highest base cost acts first.
    void BaseCosts()
    {
        // The acting costs become 65470 for unit 1, 65475 for 40, 65480 for 2, 65490 for 0 and
        // 65495 for 41. The lowest goes first, so the order is 1, 40, 2, 0, 41. The sides are
        // interleaved so that sorting by side or by unit number would give a different list.
        const std::pair<int32, int32> Costs[] = {{0, 10}, {1, 30}, {2, 20}, {40, 25}, {41, 5}};
        for (auto [Unit, Base] : Costs)
            Sheets->Unit(Unit).km_base_cost = u_char(Base);
    }
};

TEST_F(SequenceList, ActionOrderFollowsActingCostAndTheChargeDelay)
{
    struct FCase
    {
        const char* Name;
        int32 Situation;
        std::vector<int32> Order;
    };
    // A charge puts one whole side behind the other but keeps the cost order inside each side. In
    // situation 17 unit 40 rises from 65475 to 65475 + 65536 = 131011, well past unit 0 at 65490.
    const FCase Cases[] = {
        {"no charge", 3, {1, 40, 2, 0, 41}},
        {"the party charged (monsters wait)", 17, {1, 2, 0, 40, 41}},
        {"the monsters charged (the party waits)", 18, {40, 41, 1, 2, 0}},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        BaseCosts();
        BattleSequence_CalcActionTurn(0, 1, 8, 1, C.Situation);
        EXPECT_EQ(Order(), C.Order) << C.Name;
        // Unit 40 is a monster, so its value grows when the monsters wait. In situation 18 the
        // delay falls on the party and unit 40 keeps 65500 - 25 = 65475.
        const int32 Delay = C.Situation == 17 ? 65536 : 0;
        // The row of unit 40 changes with the order (row 1, 3 or 0 in the three cases), so it is
        // searched for.
        for (int32 Row = 0; Row < 5; ++Row)
            if (Turn(Row).km_unit == 40)
            {
                EXPECT_EQ(Turn(Row).km_turn_value, 65475 + Delay) << C.Name;
            }
        EXPECT_EQ(Turn(5).km_unit, -1) << C.Name;
        EXPECT_TRUE(Builtins->FailedAsserts().empty()) << C.Name;
    }
}

TEST_F(SequenceList, ActionOrderLeavesOutTheDeadAndDisabledSides)
{
    BaseCosts();
    Builtins->SetUnitStatus(2, 1);
    // From the full order 1, 40, 2, 0, 41 the status takes out unit 2, and the 0 passed for the
    // second side takes out 40 and 41.
    BattleSequence_CalcActionTurn(0, 1, 8, 0, 3);
    EXPECT_EQ(Order(), (std::vector<int32>{1, 0}));
}

TEST_F(SequenceList, EngagementBuildsOneEntryPerActionInOrder)
{
    BaseCosts();
    // With -1 and 0 where the lock-up test below passes 3 and 1, no lock-up row is built and the
    // first action lands in row 0.
    BattleSequence_CreateSequenceVS(0, 8, 1, 1, -1, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Casters(), (std::vector<int32>{1, 40, 2, 0, 41}));
    for (int32 Seq = 0; Seq < 5; ++Seq)
    {
        EXPECT_EQ(Entry(Seq).km_command_type, BTLSEQ_CMDTYPE_SINGLE) << Seq;
        EXPECT_EQ(Entry(Seq).km_action, PlainAction) << Seq;
        EXPECT_EQ(Entry(Seq).km_target_unit, Entry(Seq).km_caster_unit < 40 ? 40 : 0) << Seq;
    }
    EXPECT_EQ(Entry(5).km_command_type, -1);
    EXPECT_EQ(Main().km_vs_main, 0);
}

TEST_F(SequenceList, LockupMoveEntriesByWhoMovesAndTheirType)
{
    struct FCase
    {
        const char* Name;
        int32 bMovable0, bMovable1, Type, MoverCommand;
        int32 Vorl0, Vorl1, Camera, Front0, Front1, NoLockup, Distance;
    };
    // The Vorl columns follow the unions, while the front units put the mover first: when the
    // second union moves, Vorl1 holds the mover's 65 and the front units swap to 40 and 0. The
    // types without engagement use numbers two higher, 65 becoming 67 and camera 70 becoming 72. A
    // mover with the move command or with none gets 15 and distance 750 in place of -1 and 225.
    const FCase Cases[] = {
        {"first moves", 1, 0, 3, 0, 65, -1, 70, 0, 40, -1, 225},
        {"first moves, no engagement", 1, 0, 1, 0, 67, -1, 72, 0, 40, -1, 225},
        {"first moves to the side", 1, 0, 7, 0, 65, 68, 70, 0, 40, -1, 225},
        {"second moves to the rear", 0, 1, 8, 0, 68, 65, 70, 40, 0, -1, 225},
        {"both move", 1, 1, 3, 0, 64, 64, 69, 0, 40, -1, 225},
        {"both move, no engagement", 1, 1, 2, 0, 66, 66, 71, 0, 40, -1, 225},
        {"first moves on a move command", 1, 0, 3, MoveCommand, 65, -1, 70, 0, 40, 15, 750},
        {"first moves without a command", 1, 0, 3, -1, 65, -1, 70, 0, 40, 15, 750},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        // Both unions get the command, so the case holds whichever of them is the mover.
        Sheets->Union(0).km_command = s_short(C.MoverCommand);
        Sheets->Union(8).km_command = s_short(C.MoverCommand);
        BattleSequence_CreateLockupSequence(0, 8, C.bMovable0, C.bMovable1, 90, 10, 20, C.Type);
        ASSERT_EQ(Main().km_sequence_count, 1) << C.Name;
        const FSequenceRow& E = Entry(0);
        EXPECT_EQ(E.km_command_type, BTLSEQ_CMDTYPE_LOCKUP) << C.Name;
        // A lock-up row keeps its values in columns that other row types use for something else,
        // so they are read through the SequenceLockup member pointers.
        EXPECT_EQ(E.*SequenceLockup::Union0, 0) << C.Name;
        EXPECT_EQ(E.*SequenceLockup::Union1, 8) << C.Name;
        EXPECT_EQ(E.*SequenceLockup::Vorl0, C.Vorl0) << C.Name;
        EXPECT_EQ(E.*SequenceLockup::Vorl1, C.Vorl1) << C.Name;
        EXPECT_EQ(E.km_camera_vorl, C.Camera) << C.Name;
        EXPECT_EQ(E.*SequenceLockup::FrontUnit0, C.Front0) << C.Name;
        EXPECT_EQ(E.*SequenceLockup::FrontUnit1, C.Front1) << C.Name;
        EXPECT_EQ(E.*SequenceLockup::NoLockup, C.NoLockup) << C.Name;
        EXPECT_EQ(E.*SequenceLockup::Distance0, C.Distance) << C.Name;
        EXPECT_EQ(E.*SequenceLockup::Distance1, C.Distance) << C.Name;
        EXPECT_EQ(E.km_lockup_type, C.Type) << C.Name;
        EXPECT_EQ(E.km_angle, 90) << C.Name;
        EXPECT_EQ(E.km_center_x, 10) << C.Name;
        EXPECT_EQ(E.km_center_y, 20) << C.Name;
    }
}

TEST_F(SequenceList, LockupEntryComesBeforeTheEngagementsActions)
{
    BaseCosts();
    BattleSequence_CreateSequenceVS(0, 8, 1, 1, 3, 0, 0, 0, 1, 0, 0);
    // One lock-up row plus five actions. The actions keep their order and shift from rows 0-4 to
    // rows 1-5.
    ASSERT_EQ(Main().km_sequence_count, 6);
    EXPECT_EQ(Entry(0).km_command_type, BTLSEQ_CMDTYPE_LOCKUP);
    EXPECT_EQ(Entry(1).km_caster_unit, 1);
    EXPECT_EQ(Entry(5).km_caster_unit, 41);
}

TEST_F(SequenceList, PreAndPostSequencesMarkTheirEntriesAndTheUnion)
{
    struct FCase
    {
        int32 bPre;
        int32 Mark;
    };
    for (const FCase& C : {FCase{1, BTLSEQ_CTRL_PRE}, FCase{0, BTLSEQ_CTRL_POST}})
    {
        TearDown();
        SetUp();
        FUnionBattleRow& U = Sheets->Union(0);
        (C.bPre ? U.km_pre_sub_target_union_id : U.km_post_sub_target_union_id) = 8;
        for (int32 Unit : {0, 2})
        {
            FUnitBattleRow& R = Sheets->Unit(Unit);
            (C.bPre ? R.km_pre_command : R.km_post_command) = PlainAction;
            (C.bPre ? R.km_pre_target_unit_id : R.km_post_target_unit_id) = 41;
        }
        Builtins->SetUnitStatus(1, 1); // dead: no entry
        BattleSequence_CreateSequence_PrePost(0, C.bPre);
        EXPECT_EQ(Casters(), (std::vector<int32>{0, 2})) << C.bPre;
        for (int32 Seq = 0; Seq < 2; ++Seq)
        {
            EXPECT_EQ(Entry(Seq).km_list_ctrl, C.Mark) << C.bPre;
            EXPECT_EQ(Entry(Seq).km_target_unit, 41) << C.bPre;
            EXPECT_EQ(BattleSequence_IsPrePostSequence(Seq), 1) << C.bPre;
        }
        // The flag of the phase just built is set and the other one must stay 0, or the union's
        // other phase would count as already done.
        EXPECT_EQ(C.bPre ? U.km_is_pre_turn_end : U.km_is_post_turn_end, 1) << C.bPre;
        EXPECT_EQ(C.bPre ? U.km_is_post_turn_end : U.km_is_pre_turn_end, 0) << C.bPre;
        EXPECT_EQ(Main().km_active_union_caster, 0) << C.bPre;
        EXPECT_EQ(Main().km_active_union_target, 8) << C.bPre;
        EXPECT_TRUE(Builtins->FailedAsserts().empty()) << C.bPre;
    }
}

TEST_F(SequenceList, WaitSequencePlaysTheBackOrderUnionAlone)
{
    BaseCosts();
    // With union 0's turn ended, union 8 and its back order are all that is left to play.
    EndTurn(0);
    Sheets->Union(8).km_command = BackOrderCommand;
    EXPECT_EQ(BattleWaitSequence_CreateSequence(), 0);
    EXPECT_EQ(Casters(), (std::vector<int32>{40, 41}));
    // Ending the turn here is what leaves the second call below with nobody to play.
    EXPECT_EQ(Sheets->Union(8).km_is_turn_end, 1);
    // The waiting union is stored as the target, and the caster stays -1 because no union attacks
    // another here.
    EXPECT_EQ(Main().km_active_union_caster, -1);
    EXPECT_EQ(Main().km_active_union_target, 8);
    EXPECT_TRUE(Builtins->FailedAsserts().empty());

    // With every turn ended there is nothing to wait for: reported.
    EXPECT_EQ(BattleWaitSequence_CreateSequence(), -1);
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"Script logic error.\n"});
}

TEST_F(SequenceList, JobSequencePlaysTheQueuedPairAndEndsTheirTurns)
{
    BaseCosts();
    ASSERT_EQ(BattleJobSeq_AddJob(0, 8, 0, -1), 1);
    // The result is the number of rows built: three party units and two monsters.
    EXPECT_EQ(BattleJobSeq_CreateNowJobSequence(), 5);
    EXPECT_EQ(Casters(), (std::vector<int32>{1, 40, 2, 0, 41}));
    EXPECT_EQ(Sheets->Union(0).km_is_turn_end, 1);
    EXPECT_EQ(Sheets->Union(8).km_is_turn_end, 1);
    EXPECT_EQ(Main().km_active_union_caster, 0);
    EXPECT_EQ(Main().km_active_union_target, 8);

    // A union that already ended its turn (one lock-up slot) does not act.
    TearDown();
    SetUp();
    BaseCosts();
    EndTurn(8);
    BattleJobSeq_AddJob(0, 8, 0, -1);
    BattleJobSeq_CreateNowJobSequence();
    EXPECT_EQ(Casters(), (std::vector<int32>{1, 2, 0}));

    // One holding two lock-up slots still acts.
    TearDown();
    SetUp();
    BaseCosts();
    EndTurn(8);
    // Both slots must be filled for the ended union to act again. The value 0 in the first slot
    // counts as a held one.
    Sheets->Union(8).km_lockup[0] = 0;
    Sheets->Union(8).km_lockup[1] = 1;
    BattleJobSeq_AddJob(0, 8, 0, -1);
    BattleJobSeq_CreateNowJobSequence();
    EXPECT_EQ(Casters(), (std::vector<int32>{1, 40, 2, 0, 41}));
}

TEST_F(SequenceList, AFullListRefusesTheNewEntryAndKeepsTheQueuedOnes)
{
    // Rows 0 to 2 get party units 0 to 2, and later rows get monsters: row 3 gives 37 + 3 = 40,
    // row 4 gives 41.
    for (int32 Seq = 0; Seq < ListRows; ++Seq)
        ASSERT_EQ(BattleSequence_CreateOne(Seq, Seq < 3 ? Seq : 37 + Seq, PlainAction, 40, 1, 0), 1);
    // The count is set by hand so that the builders that append start from a full list.
    Main().km_sequence_count = ListRows;
    const std::vector<int32> Before = Casters();
    // This has to be a copy. A reference would follow the row, and the comparison below would hold
    // even after an overwrite.
    const FSequenceRow Last = Entry(ListRows - 1);

    struct FCase
    {
        const char* Name;
        std::function<void()> Add;
    };
    // ListRows is one past the last row. The first two cases pass that index themselves, while the
    // last two reach it through the count in the main work row.
    const FCase Cases[] = {
        {"one action", [] { EXPECT_EQ(BattleSequence_CreateOne(ListRows, 2, PlainAction, 41, 1, 0), 0); }},
        {"an action entry directly",
         [] { BattleSequence_CreateSequence0000(ListRows, 2, PlainAction, 41, 0); }},
        {"a lock-up move", [] { BattleSequence_CreateLockupSequence(0, 8, 1, 0, 0, 0, 0, 3); }},
        {"an engagement", [] { BattleSequence_CreateSequenceVS(0, 8, 1, 1, -1, 0, 0, 0, 0, 0, 0); }},
    };
    for (const FCase& C : Cases)
    {
        // Dropping the earlier calls makes Asserts[0] belong to the case being run.
        Builtins->Clear();
        C.Add();
        EXPECT_EQ(Main().km_sequence_count, ListRows) << C.Name;
        EXPECT_EQ(Casters(), Before) << C.Name;
        // Comparing all the bytes also catches a write to a column that Casters does not show.
        EXPECT_EQ(std::memcmp(&Entry(ListRows - 1), &Last, sizeof(FSequenceRow)), 0) << C.Name;
        const std::vector<std::string> Asserts = Builtins->FailedAsserts();
        ASSERT_FALSE(Asserts.empty()) << C.Name;
        // The recorded text is the unfilled format, so the two numbers are not checked here; the
        // next test looks at them.
        EXPECT_EQ(Asserts[0], "Sequence full!!(max = %d/%d)\n") << C.Name;
    }
}

TEST_F(SequenceList, AFullListReportsTheActionsNextCountAndTheMessagesIndex)
{
    // With 8 rows the valid indexes are 0 to 7, so each call below asks for the first index
    // outside the list.
    Sheets->Rows<FSequenceRow>(PLANDTID_t_battle_sequence_list, 8);
    BattleSequence_Init();
    constexpr int32 MessageAction = 5;
    Sheets->Action(MessageAction).km_seq_msg = 7;
    struct FCase
    {
        const char* Name;
        std::function<void()> Add;
        int32 Shown;
    };
    // For the same refused index 8, an action reports the count it would have led to, 8 + 1 = 9,
    // and a message reports the index itself. BattleSequence_CreateOne reports whichever number
    // belongs to the kind of action it is given.
    const FCase Cases[] = {
        {"an action entry", [] { BattleSequence_CreateSequence0000(8, 2, PlainAction, 41, 0); }, 9},
        {"a message entry", [] { BattleSequence_CreateSequence0100(8, 2, MessageAction, 0); }, 8},
        {"one action", [] { BattleSequence_CreateOne(8, 2, PlainAction, 41, 1, 0); }, 9},
        {"one message action", [] { BattleSequence_CreateOne(8, 2, MessageAction, 41, 1, 0); }, 8},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        C.Add();
        std::vector<FBuiltinCall> Asserts = Builtins->CallsOf(EBuiltin::_Prog_Assert);
        // The first argument is the asserted condition, so a nonzero one passed and is removed.
        // What remains are the failures.
        std::erase_if(Asserts, [](const FBuiltinCall& A) { return A.Args.empty() || A.Args[0] != 0; });
        ASSERT_EQ(Asserts.size(), 1u) << C.Name;
        EXPECT_EQ(Asserts[0].Format, "Sequence full!!(max = %d/%d)\n") << C.Name;
        // The format's own values start at the third argument: the number shown, then the list's
        // size.
        EXPECT_EQ(std::vector<int32>(Asserts[0].Args.begin() + 2, Asserts[0].Args.end()),
                  (std::vector<int32>{C.Shown, 8}))
            << C.Name;
    }
}

TEST_F(SequenceList, AnEngagementFillsTheListUpToItsEnd)
{
    BaseCosts();
    // Three rows count as taken, so the five actions start at row 3. Units 1, 40 and 2 fill rows 3
    // to 5, and units 0 and 41 find no room.
    Main().km_sequence_count = 3;
    BattleSequence_CreateSequenceVS(0, 8, 1, 1, -1, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Main().km_sequence_count, ListRows);
    EXPECT_EQ(Entry(3).km_caster_unit, 1);
    EXPECT_EQ(Entry(5).km_caster_unit, 2);
    EXPECT_FALSE(Builtins->FailedAsserts().empty()) << "the two actions left out are reported";
}

TEST_F(SequenceList, AnActionWithoutOrderBuildsNothing)
{
    // Bit 13 of this column is what makes the action build no row: the call returns 0 and row 0
    // stays unused.
    Sheets->Action(4).km_seigyo = 1u << 13;
    EXPECT_EQ(BattleSequence_CreateOne(0, 0, 4, 40, 1, 0), 0);
    EXPECT_EQ(Entry(0).km_command_type, -1);
}

TEST_F(SequenceList, AMessageActionKeepsItsMessageInTheTargetColumn)
{
    Sheets->Action(5).km_seq_msg = 7;
    ASSERT_EQ(BattleSequence_CreateOne(0, 0, 5, 40, 1, 0), 1);
    EXPECT_EQ(Entry(0).km_command_type, BTLSEQ_CMDTYPE_MESSAGE);
    // The message number sits in the column where an action keeps its target, so code must look at
    // the command type before reading it as a unit.
    EXPECT_EQ(Entry(0).*SequenceMessage::SeqMsg, 7);
    EXPECT_EQ(Entry(0).*SequenceMessage::VorlKind, 2000);
    EXPECT_EQ(BattleSequence_GetCasterUnitIdx(0, 0), 0);
    EXPECT_EQ(BattleSequence_GetCalcWorkId(0), -1) << "no calculation for a message";
}

TEST_F(SequenceList, CutAndSetBackAsThePlayerAnswersThem)
{
    for (int32 Seq = 0; Seq < 4; ++Seq)
        BattleSequence_CreateOne(Seq, Seq < 3 ? Seq : 40, PlainAction, 40, 1, 0);
    Main().km_sequence_count = 4;
    Battle_Builtin(EBuiltin::_Prog_SetBackBtlCmd, 1, 1);
    // Setting back leaves a cut row in the old place and appends the command at the end, so the
    // count grows from 4 to 5 and the rows between do not move.
    EXPECT_EQ(Entry(1).km_command_type, BTLSEQ_CMDTYPE_CUT);
    EXPECT_EQ(Entry(4).km_caster_unit, 1);
    EXPECT_EQ(Main().km_sequence_count, 5);
    Battle_Builtin(EBuiltin::_Prog_CutSequenceList, 1, 2);
    // Rows 0 and 1 are gone, the second being the cut one, and the remaining three move up to
    // start at row 0.
    EXPECT_EQ(Casters(), (std::vector<int32>{2, 40, 1}));
    EXPECT_EQ(Entry(3).km_command_type, -1);
}
// The next entry a unit casts, searched from the entry after Seq: only action
// and message entries have a caster, and a row before the first or one
// without a caster reads as caster -1.
TEST_F(SequenceList, FutureCommandSearchFindsTheNextEntryTheUnitCasts)
{
    // Row 2 carries caster 40 on purpose: its lock-up type must keep the search from accepting it.
    const std::pair<int32, int32> Rows[] = {{BTLSEQ_CMDTYPE_SINGLE, 1},
                                            {BTLSEQ_CMDTYPE_MESSAGE, 40},
                                            {BTLSEQ_CMDTYPE_LOCKUP, 40},
                                            {BTLSEQ_CMDTYPE_SINGLE, 40}};
    for (int32 Seq = 0; Seq < int32(std::size(Rows)); ++Seq)
    {
        Entry(Seq).km_command_type = Rows[Seq].first;
        Entry(Seq).km_caster_unit = Rows[Seq].second;
    }
    const int32 Last = BattleSequence_GetListRowCount() - 1;
    Entry(Last).km_command_type = BTLSEQ_CMDTYPE_SINGLE;
    Entry(Last).km_caster_unit = 41;
    struct FCase
    {
        int32 Seq, Unit, Expected;
    };
    // From 1, unit 40 is found at row 3, because row 2 is a lock-up. Searching for -1 from 0 stops
    // at that row 2, since it reads as caster -1. From -3 the search starts at row -2, which also
    // reads as -1, so -2 is returned. From Last no row is left, so even -1 is not found.
    const FCase Cases[] = {
        {0, 40, 1},   {1, 40, 3},  {3, 40, -1},       {0, -1, 2},        {-3, -1, -2},
        {-2, 1, 0},   {-1, 1, 0},  {3, 41, Last},     {Last - 1, 41, Last}, {Last, -1, -1},
        {Last + 5, 41, -1},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(BattleSequence_SearchFutureCommandIdxFromCasterIdx(C.Seq, C.Unit), C.Expected)
            << "from " << C.Seq << " for unit " << C.Unit;
}
} // namespace
