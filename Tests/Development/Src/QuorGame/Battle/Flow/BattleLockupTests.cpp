// Battle lock-ups: the situation decision between a moving union and its
// target, the candidate list, the lock-up sequence and the window read-outs.
#include "Development/Src/QuorGame/Battle/Flow/BattleLockup.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceList.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
using FCommandRow = FQuorPlanDatabattle_commandSt;
using FInfoRow = FQuorPlanDatat_battle_lockup_infoSt;

// Commands: 0 plain, 1 aims at a side attack, 2 at a rear assault, 3 a move,
// 4 back order, 5 loses its lock-ups.
enum ECommand : int32
{
    // The values double as row indices of the command sheet, which SetUp creates with 6 rows; a
    // further command needs a row there as well.
    Plain = 0,
    AimSide = 1,
    AimRear = 2,
    Move = 3,
    BackOrder = 4,
    LosesLockup = 5,
};
// Short names let an expected parameter be written as a type plus its flags, such as 17 | A | Act
// | End.
constexpr int32 A = LOCKUP_PARAM_APPROVE;
constexpr int32 Act = LOCKUP_PARAM_TARGET_ACTION;
constexpr int32 End = LOCKUP_PARAM_TARGET_TURN_END;
constexpr int32 Cut = LOCKUP_PARAM_CUT;

// The case lambdas get a plain BattleLockup&, and C++ does not let a derived test class reach
// protected members through a base reference. That is why Builtins is republished and the helpers
// are public, while SetUp can stay protected.
class BattleLockup : public FBattleTest
{
public:
    using FBattleTest::Builtins;

protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->LockupSituations();
        Sheets->Rows<FCommandRow>(PLANDTID_battle_command, 6);
        Command(AimSide).km_aim_side = 1;
        Command(AimRear).km_aim_rear = 1;
        Command(Move).km_is_move = 1;
        Command(BackOrder).km_is_backmost_order = 1;
        Command(LosesLockup).km_lost_lockup = 1;
        // Type 0 is marked as an ally here, and the loop below gives that type to the unions under
        // PARTY_UNION_COUNT. The others get type 3, which stays unmarked, so the index of a union
        // decides its side.
        Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
        Sheets->Rows<FInfoRow>(PLANDTID_t_battle_lockup_info, 16);
        Sheets->Rows<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 4);
        Sheets->Rows<FQuorPlanDatat_battle_menu_action_listSt>(PLANDTID_t_battle_menu_action_list, 4);
        for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
        {
            FUnionBattleRow& R = Sheets->Union(U);
            // A free slot is -1. A slot left at 0 would name union 0 as partner, and Lock looks
            // for the first -1 to write to.
            std::fill(std::begin(R.km_lockup), std::end(R.km_lockup), s_char(-1));
            std::fill(std::begin(R.km_lockup_release), std::end(R.km_lockup_release), s_char(-1));
            R.km_is_enable = 1;
            R.km_is_enable_menu = 1;
            R.km_union_type = s_short(U < PARTY_UNION_COUNT ? 0 : 3);
            R.km_lockup_enable = 1;
            // With one slot per union, a single Lock already makes a union full. The side-attack
            // cases rely on this; a test that needs room raises the maximum itself.
            R.km_lockup_max = 1;
            R.km_command = Plain;
            // No target is -1, since 0 would mean that the union aims at union 0, which is the
            // very condition of the case "a target aiming back".
            R.km_target_union_id = R.km_sub_target_union_id = -1;
        }
    }
    // Rebuilds the sheets and the recorded calls in the middle of a test. The framework's own
    // TearDown still follows at the end of the test, so this must finish with a SetUp.
    void Fresh()
    {
        TearDown();
        SetUp();
    }

public:
    FCommandRow& Command(int32 C) { return Sheets->Row<FCommandRow>(PLANDTID_battle_command, C); }
    FUnionBattleRow& U(int32 N) { return Sheets->Union(N); }
    // Entries built in the sequence list.
    int32 SequenceCount()
    {
        return Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0).km_sequence_count;
    }
    // Writes the partner into the first free slot on both sides, as the consistency check demands.
    // Lock(0, 8) and then Lock(0, 9) leave union 0 with 8 and 9 in slots 0 and 1. Both unions must
    // still have a free slot among their three; km_lockup_max is not looked at.
    void Lock(int32 X, int32 Y)
    {
        auto Put = [](FUnionBattleRow& R, int32 V)
        { *std::find(R.km_lockup, R.km_lockup + 3, -1) = s_char(V); };
        Put(U(X), Y);
        Put(U(Y), X);
    }
    // Stores the same code in both rows without reversing it, which is also how a created lock-up
    // leaves it: the charge test finds 17 on either side. No slot is filled by this.
    void Situation(int32 X, int32 Y, int32 Code)
    {
        U(X).km_lockup_situation[Y] = s_short(Code);
        U(Y).km_lockup_situation[X] = s_short(Code);
    }
    // A row of the candidate list. Setup fills these rows and CreateSequence works from them, so a
    // test can write row 0 by hand and skip Setup.
    FInfoRow& Info(int32 Row) { return Sheets->Row<FInfoRow>(PLANDTID_t_battle_lockup_info, Row); }
};

// The expected value holds the lock-up type in its low byte and the flags above it. A party caster
// gets the odd code and an enemy caster the even one after it: the same side aim gives 17 from
// union 0 and 18 from union 8.
TEST_F(BattleLockup, DecisionTreeGivesTypeAndFlags)
{
    struct FCase
    {
        const char* Name;
        int32 Caster, Target;
        std::function<void(BattleLockup&)> Setup;
        int32 Expected;
    };
    const auto None = [](BattleLockup&) {};
    const FCase Cases[] = {
        {"the same union", 0, 0, None, LOCKUP_TYPE_NONE},
        {"the same side", 0, 1, None, 0},
        {"all actions stopped on the target", 0, 8,
         [](BattleLockup& T) { T.Builtins->SetUnionStatus(8, 13); }, 0},
        {"a side aim at a free target charges", 0, 8, [](BattleLockup& T) { T.U(0).km_command = AimSide; },
         17 | A | Act | End},
        {"a caster that may not lock up, not moving", 0, 8,
         [](BattleLockup& T) { T.U(0).km_lockup_enable = 0; }, 1 | Cut},
        {"a caster that may not lock up, moving", 0, 8,
         [](BattleLockup& T)
         {
             // The setting matches the case before; the move command alone takes the Cut flag
             // away, so 1 | Cut becomes 1.
             T.U(0).km_lockup_enable = 0;
             T.U(0).km_command = Move;
         },
         1},
        {"a free target that may not lock up is charged", 0, 8,
         [](BattleLockup& T) { T.U(8).km_lockup_enable = 0; }, 17 | A | Act | End},
        {"a target that has acted", 0, 8, [](BattleLockup& T) { T.U(8).km_is_turn_end = 1; }, 7 | A | End},
        {"a target aiming back", 0, 8, [](BattleLockup& T) { T.U(8).km_target_union_id = 0; },
         3 | A | Act | End},
        {"a target aiming elsewhere is intercepted", 0, 8,
         [](BattleLockup& T) { T.U(8).km_target_union_id = 1; }, 9 | A | Act | End},
        {"a target with a free second slot takes one more", 0, 8,
         [](BattleLockup& T)
         {
             // With two slots and one partner, union 8 still has room and the answer is type 5.
             // The next case makes the same lock with the default single slot and gets 11.
             T.U(8).km_lockup_max = 2;
             T.Lock(8, 1);
         },
         5 | A | Act | End},
        {"a full target is side-attacked", 0, 8, [](BattleLockup& T) { T.Lock(8, 1); }, 11},
        {"two side attacks already: rear assault", 0, 8,
         [](BattleLockup& T)
         {
             T.Lock(8, 1);
             // These two entries are the side attacks that count. They take no slot of union 8;
             // the lock with union 1 is what makes it full.
             T.Situation(8, 2, 11);
             T.Situation(8, 3, 11);
         },
         13},
        {"the caster's own side attack does not count", 0, 8,
         [](BattleLockup& T)
         {
             T.Lock(8, 1);
             // Union 0 is the caster itself, so of the two entries with 11 just the one of union 2
             // counts. One is short of the two that lead to a rear assault, and the answer stays
             // 11.
             T.Situation(8, 0, 11);
             T.Situation(8, 2, 11);
         },
         11},
        {"a rear assault already on the target: massive strike", 0, 8,
         [](BattleLockup& T)
         {
             T.Lock(8, 1);
             T.Situation(8, 2, 11);
             T.Situation(8, 3, 11);
             // Without this entry the setting is the one that gives 13; a 13 already present moves
             // the answer on to 15.
             T.Situation(8, 4, 13);
         },
         15},
        {"four massive strikes block every side attack", 0, 8,
         [](BattleLockup& T)
         {
             T.Lock(8, 1);
             // No entry holds 11 or 13 here, so a count of side attacks alone would still offer
             // 11. The four entries with 15 are what rule it out.
             for (int32 Other : {2, 3, 4, 5})
                 T.Situation(8, Other, 15);
         },
         15},
        {"a rear aim on a locked target skips the side attack", 0, 8,
         [](BattleLockup& T)
         {
             T.Lock(8, 1);
             T.U(0).km_command = AimRear;
         },
         13},
        {"an enemy caster gets the even code", 8, 0, [](BattleLockup& T) { T.Lock(0, 9); }, 12},
        {"an enemy caster's charge", 8, 0, [](BattleLockup& T) { T.U(8).km_command = AimSide; },
         18 | A | Act | End},
    };
    for (const FCase& C : Cases)
    {
        // The setups write to the union and command rows. Without fresh sheets a lock from one
        // case would still fill the target in the next.
        Fresh();
        C.Setup(*this);
        EXPECT_EQ(BattleLockup_CalcLockupParam(C.Caster, C.Target), C.Expected) << C.Name;
    }
}

TEST_F(BattleLockup, ParameterPacksAndReverses)
{
    // 0x1FF is cut to its low byte 0xFF so that it can't spill into the flags, the 0 leaves Act
    // out, and the 7 sets the one End flag like any other non-zero value.
    const int32 P = BattleLockup_CreateLockupParamValue(0x1FF, 1, 0, 7, 1);
    EXPECT_EQ(P, 0xFF | A | End | Cut);
    // A low byte of 0xFF is read back as -1, not as 255.
    EXPECT_EQ(BattleLockup_GetLockupTypeFromParam(P), -1);
    EXPECT_EQ(BattleLockup_GetLockupApproveFromParam(P), 1);
    EXPECT_EQ(BattleLockup_GetTargetActionEnableFromParam(P), 0);
    EXPECT_EQ(BattleLockup_GetTargetTurnEndFromParam(P), 1);
    EXPECT_EQ(BattleLockup_GetCutLockupRunning(P), 1);
    // An odd code swaps with the even code after it, as 1 with 2 and 17 with 18. The values 0, 19,
    // 0xFF and -1 come back unchanged.
    const int32 Reversed[][2] = {{0, 0},   {1, 2},   {2, 1},       {11, 12}, {17, 18},
                                 {18, 17}, {19, 19}, {0xFF, 0xFF}, {-1, -1}};
    for (const auto& R : Reversed)
        EXPECT_EQ(BattleLockup_GetReverseSituation(R[0]), R[1]) << R[0];
}

TEST_F(BattleLockup, SetupListsMoversWithTheirPriorities)
{
    // All unions are switched off first, so the list can hold no more than the six enabled below
    // and the row positions checked later are certain.
    for (int32 N = 0; N < BATTLE_UNION_COUNT; ++N)
        U(N).km_is_enable = 0;
    U(0).km_is_enable = U(1).km_is_enable = U(2).km_is_enable = U(3).km_is_enable = 1;
    U(8).km_is_enable = U(9).km_is_enable = 1;
    // The sub target is set and km_target_union_id stays at -1, yet the candidate row shows 8 as
    // its target: the list takes its target from here.
    U(0).km_sub_target_union_id = 8;
    U(0).km_move_spd = 7;
    U(1).km_is_turn_end = 1;
    U(2).km_command = BackOrder;
    // The lock keeps union 9 out as well as union 3, so of the two enabled enemies just union 8 is
    // listed, in row 1.
    Lock(3, 9);
    U(8).km_lockup_release[0] = 0; // union 0 broke away from union 8
    U(8).km_sub_target_union_id = 2;
    BattleLockup_Init();
    EXPECT_EQ(BattleLockup_Setup(), 0);
    EXPECT_EQ(Info(0).km_caster_union_id, 0);
    EXPECT_EQ(Info(0).km_target_union_id, 8);
    EXPECT_EQ(Info(0).km_move_spd, 7);
    // The release entry stands in the row of union 8 but names union 0, so union 0 gets the raised
    // priority and union 8 stays at normal.
    EXPECT_EQ(Info(0).km_priority, LOCKUP_PRIORITY_RELEASED) << "a union that broke away moves first";
    EXPECT_EQ(Info(1).km_caster_union_id, 8);
    EXPECT_EQ(Info(1).km_priority, LOCKUP_PRIORITY_NORMAL);
    EXPECT_EQ(Info(2).km_caster_union_id, -1) << "acted, back-order and locked-up unions stay out";
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_CalcMoveList2), 1);
}

TEST_F(BattleLockup, NoCandidateReportsAndCreatesNothing)
{
    // Ends the turn of the party side; the loop after it does the same for the remaining unions,
    // which leaves nobody to list.
    BattleUnion_SetPCUnionTurnEnd();
    for (int32 N = PARTY_UNION_COUNT; N < BATTLE_UNION_COUNT; ++N)
        U(N).km_is_turn_end = 1;
    BattleLockup_Init();
    EXPECT_EQ(BattleLockup_Setup(), 1);
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"Fatal error.\n"});
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_CalcMoveList2), 0);
    // Union 3 is reported as having acted (reason 2).
    const auto Warnings = Builtins->CallsOf(EBuiltin::_Prog_Warning);
    // Two warnings come first, then one for each union in index order, so union 3 is found at 2 +
    // 3. The size must be certain before that index is used.
    ASSERT_EQ(Warnings.size(), 2u + BATTLE_UNION_COUNT);
    EXPECT_EQ(Warnings[2 + 3].Args.back(), 2);

    // Drops the calls recorded during Setup, so the counts below belong to CreateSequence alone.
    Builtins->Clear();
    BattleLockup_CreateSequence();
    EXPECT_EQ(SequenceCount(), 0) << "nothing is built on the free row";
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_RunBtlCmdSeq), 0);
    for (int32 N = 0; N < BATTLE_UNION_COUNT; ++N)
        EXPECT_TRUE(std::all_of(std::begin(U(N).km_lockup), std::end(U(N).km_lockup),
                                [](s_char S) { return S < 0; }));
}

TEST_F(BattleLockup, CandidateWithoutTargetEndsItsTurn)
{
    BattleLockup_Init();
    Info(0).km_caster_union_id = 2;
    Info(0).km_target_union_id = -1;
    BattleLockup_CreateSequence();
    // Setup passes over unions that have acted, so this flag keeps union 2 from being listed again
    // with nothing to aim at.
    EXPECT_EQ(U(2).km_is_turn_end, 1) << "the movement passes move on";
    EXPECT_EQ(SequenceCount(), 0);
}

// Follows the decision 17 | A | Act | End, which the table above gives for this pair, through to
// its effects: slots and situations on both sides, both turns ended, and one sequence entry built
// from the candidate row.
TEST_F(BattleLockup, ChargeRecordsTheLockupAndStartsItsSequence)
{
    BattleLockup_Init();
    U(0).km_command = AimSide;
    Info(0).km_caster_union_id = 0;
    Info(0).km_target_union_id = 8;
    // Angle and meeting point are three different values, one of them negative, so fields swapped
    // on the way to the sequence entry would show.
    Info(0).km_face_angle = 123;
    Info(0).km_meet_pos_x = 40;
    Info(0).km_meet_pos_y = -60;
    BattleLockup_CreateSequence();
    EXPECT_EQ(U(0).km_lockup[0], 8);
    EXPECT_EQ(U(8).km_lockup[0], 0);
    EXPECT_EQ(U(0).km_lockup_situation[8], 17);
    // The charged union holds 17 too, not the reversed 18.
    EXPECT_EQ(U(8).km_lockup_situation[0], 17);
    EXPECT_EQ(U(8).km_logic_flag & (1 << 6), 1 << 6) << "the charged union is marked";
    EXPECT_EQ(U(0).km_is_turn_end, 1);
    EXPECT_EQ(U(8).km_is_turn_end, 1);
    EXPECT_EQ(Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0).km_occ_charge, 1);
    // Both unions act, and the list opens with the lock-up of 0 and 8.
    const auto& Main = Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0);
    EXPECT_EQ(Main.km_action_union_list[0], 0);
    EXPECT_EQ(Main.km_action_union_list[1], 8);
    // Row 0 may be read as an entry only if one was built, hence the hard stop. More entries may
    // follow the lock-up, so the count is a lower bound.
    ASSERT_GE(Main.km_sequence_count, 1);
    const auto& E = Sheets->Row<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 0);
    EXPECT_EQ(E.km_command_type, BTLSEQ_CMDTYPE_LOCKUP);
    // The SequenceLockup names are pointers to members, which is why they are applied with .* to
    // the general entry row.
    EXPECT_EQ(E.*SequenceLockup::Union0, 0);
    EXPECT_EQ(E.*SequenceLockup::Union1, 8);
    EXPECT_EQ(E.km_lockup_type, 17);
    EXPECT_EQ(E.km_angle, 123);
    EXPECT_EQ(E.km_center_x, 40);
    EXPECT_EQ(E.km_center_y, -60);
    EXPECT_EQ(E.*SequenceLockup::Movable0, 1);
    EXPECT_EQ(E.*SequenceLockup::Movable1, 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_RunBtlCmdSeq), 1);
}

// Three locked pairs differ in what the party union does: 0 still aims at its partner, 1 aims at
// another union, and 2 aims at its partner with a command that loses lock-ups. Just the first pair
// may survive.
TEST_F(BattleLockup, InputEndReleasesOutdatedLockups)
{
    Lock(0, 8);
    Lock(1, 9);
    Lock(2, 10);
    U(0).km_sub_target_union_id = 8; // keeps
    U(1).km_sub_target_union_id = 8; // aims elsewhere
    U(2).km_sub_target_union_id = 10;
    U(2).km_command = LosesLockup;
    // The enemies all aim back at their partners, so the outcome of each pair rests on its party
    // union.
    U(8).km_sub_target_union_id = 0;
    U(9).km_sub_target_union_id = 1;
    U(10).km_sub_target_union_id = 2;
    BattleMenu_ClearLockup_At_InputEnd();
    EXPECT_EQ(U(0).km_lockup[0], 8);
    EXPECT_EQ(U(1).km_lockup[0], -1);
    // The partner left behind notes who went. This is the entry that Setup turns into the released
    // priority, so it has to name union 1 and stand in the row of union 9.
    EXPECT_EQ(U(9).km_lockup_release[0], 1);
    EXPECT_EQ(U(2).km_lockup[0], -1);
    // The released partners' re-think runs on this battle's empty rule
    // sheets and reports them; only the consistency check is looked at.
    Builtins->Clear();
    _BattleLockupDebug_CheckLockupStatus();
    EXPECT_TRUE(Builtins->FailedAsserts().empty()) << "the slots stay mutual";
}

TEST_F(BattleLockup, ConsistencyCheckReportsOneSidedSlots)
{
    // Written directly, because Lock would fill the slot of union 8 as well. The recorded text is
    // the bare format string, so the union numbers are not part of the comparison.
    U(0).km_lockup[0] = 8;
    _BattleLockupDebug_CheckLockupStatus();
    EXPECT_EQ(Builtins->FailedAsserts(),
              std::vector<std::string>{"    : TargetUnion is not lockup with caster(%d -> %d / %d -> x)\n"});
}

TEST_F(BattleLockup, WindowReadOuts)
{
    // Slot 0 stays free, so the index passed below counts filled slots and not positions: index 0
    // finds 5 in slot 1, index 1 finds 9 in slot 2, and index 2 finds nothing.
    U(4).km_lockup[1] = 5;
    U(4).km_lockup[2] = 9;
    EXPECT_EQ(Script2Menu_Lockup_GetTargetUnionId(4, 0), 5);
    EXPECT_EQ(Script2Menu_Lockup_GetTargetUnionId(4, 1), 9);
    EXPECT_EQ(Script2Menu_Lockup_GetTargetUnionId(4, 2), -1);

    Situation(0, 8, 11);
    EXPECT_EQ(Script2Menu_Lockup_GetMainSituation(0, 8), 11);
    // The stored situation is still 11; a union switched off for the menu is reported as -1 all
    // the same.
    U(8).km_is_enable_menu = 0;
    EXPECT_EQ(Script2Menu_Lockup_GetMainSituation(0, 8), -1);

    // A party union choosing a target it is not locked up with leaves; asked
    // again with the same outcome, the read-out says unchanged.
    EXPECT_EQ(Script2Menu_Lockup_GetMiniSituation(1, 9, Plain), LOCKUP_MINI_LEAVE);
    // The read-out writes the target it was asked about into the union row. It is therefore not a
    // pure query, and the order of these two calls matters.
    EXPECT_EQ(U(1).km_temp_target_union_id, 9);
    EXPECT_EQ(Script2Menu_Lockup_GetMiniSituation(1, 9, Plain), LOCKUP_MINI_UNCHANGED);
    EXPECT_EQ(Script2Menu_Lockup_GetMiniSituation(1, -1, -1), 0);
}

TEST_F(BattleLockup, PlayerLockupCountCountsEverySlot)
{
    Lock(0, 8);
    Lock(0, 9);
    U(0).km_lockup_max = 3;
    Lock(3, 10);
    // Union 0 adds two and union 3 adds one. A count of locked party unions would give 2 instead.
    EXPECT_EQ(BattleLockup_GetLockupCountNow_PC(), 3);
}
} // namespace
