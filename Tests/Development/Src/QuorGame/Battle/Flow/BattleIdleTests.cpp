// The idle battle: its queue, limits, target choice, reactions and steps.
#include "Development/Src/QuorGame/Battle/Flow/BattleIdle.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using FInts = std::vector<int32>;

// Idle rows for all 80 units, no lock-ups, and built-ins that answer
// distances and angles from the units' and unions' positions and facings
// (65535 a turn); every space is open unless a test says otherwise.
class BattleIdle : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FIdleRow>(PLANDTID_t_battle_idle_list, BATTLE_UNIT_COUNT);
        Sheets->Rows<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, 4);
        for (int32 L = 0; L < 4; ++L)
            Sheets->Row<FQuorPlanDatat_battle_sequence_listSt>(PLANDTID_t_battle_sequence_list, L)
                .km_command_type = -1;
        Sheets->Rows<FUnitCharactersRow>(PLANDTID_unit_characters, 2);
        // Character 1 is the only one with a turn speed, and both the player parameter row and
        // monster row 0 are pointed at it below. The turn test reads this 7 back from a player
        // unit.
        Sheets->Row<FUnitCharactersRow>(PLANDTID_unit_characters, 1).km_turn_speed = 7;
        Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 0).km_chara_id = 1;
        Sheets->Param(0).km_chara_pc_id = 1;
        // A lock-up slot holds a union index, so an unwritten 0 would read as locked up with union
        // 0; -1 marks the slot empty.
        for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
            for (s_char& L : Sheets->Union(U).km_lockup)
                L = -1;
        IdleBattle_Initialize();
        InstallGeometry();
    }
    // A fresh built-in table (nothing queued) that answers from the positions.
    void ResetBuiltins()
    {
        // The old table is destroyed before the new one is constructed. Assigning directly would
        // construct the new one first and let both exist for a moment. The answers go with the old
        // table, hence the geometry is installed again.
        Builtins.reset();
        Builtins = std::make_unique<FRecordingBuiltins>();
        InstallGeometry();
    }
    void InstallGeometry()
    {
        // The answers read positions when they are called, not when they are installed, so a test
        // may move a unit or union at any time. The indices they use start at argument 1.
        Builtins->Answer(EBuiltin::_Prog_CalcDistanceUnit2Unit, [this](const BuiltinArgs& A)
                         { return Distance(UnitAt(A.Int(1)), UnitAt(A.Int(2))); });
        Builtins->Answer(EBuiltin::_Prog_CalcDistanceUnit2Union, [this](const BuiltinArgs& A)
                         { return Distance(UnitAt(A.Int(1)), UnionAt(A.Int(2))); });
        Builtins->Answer(EBuiltin::_Prog_GetUnitDiffAngle,
                         [this](const BuiltinArgs& A) { return Turn(A.Int(1), UnitAt(A.Int(2))); });
        Builtins->Answer(EBuiltin::_Prog_GetUnit2UnionDiffAngle,
                         [this](const BuiltinArgs& A) { return Turn(A.Int(1), UnionAt(A.Int(2))); });
        // The answer is fixed at open, so in these tests a step is held back only by distances and
        // neighbours, not by the terrain.
        Builtins->Fixed(EBuiltin::_Prog_CheckID_OpenSpace, 1);
    }

    struct FAt
    {
        int32 X, Y;
    };
    FAt UnitAt(int32 U) { return {Sheets->Unit(U).km_pos_x, Sheets->Unit(U).km_pos_y}; }
    FAt UnionAt(int32 N) { return {Sheets->Union(N).km_pos_x, Sheets->Union(N).km_pos_y}; }
    static int32 Distance(FAt A, FAt B) { return int32(std::hypot(double(B.X - A.X), double(B.Y - A.Y))); }
    // The direction from unit U to P less U's facing, in 65535 units a turn.
    int32 Turn(int32 U, FAt P)
    {
        const FAt From = UnitAt(U);
        // A quarter turn is 65535 / 4 = 16383.75, rounded to 16384, which is why tests use 16384
        // for a side angle and 32767 for facing the other way.
        const double A = std::atan2(double(P.Y - From.Y), double(P.X - From.X)) * 65535.0 / (2.0 * M_PI);
        int32 V = int32(std::lround(A)) - Sheets->Unit(U).km_angle;
        V %= 65535;
        // The remainder of a negative number is negative in C++, so it is lifted into 0 to 65534.
        // A target straight along +x seen by a unit facing 32767 gives -32767, which becomes
        // 32768.
        return V < 0 ? V + 65535 : V;
    }

    FIdleRow& Idle(int32 U) { return Sheets->Row<FIdleRow>(PLANDTID_t_battle_idle_list, U); }
    FQuorPlanDatat_battle_mainworkSt& Main()
    {
        return Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0);
    }
    // Unit U entered at (X, Y) facing Angle (65535 a turn); player units are characters, enemies monsters.
    void Put(int32 U, int32 X, int32 Y, int32 Angle = 0)
    {
        // The two sides enter differently: a player unit by character 0, an enemy with -1 for the
        // character and monster row 0.
        if (U < PLAYER_UNIT_COUNT)
            Sheets->EnterUnit(U, 0);
        else
            Sheets->EnterUnit(U, -1, 0);
        Sheets->Unit(U).km_pos_x = X;
        Sheets->Unit(U).km_pos_y = Y;
        Sheets->Unit(U).km_angle = Angle;
        // The -1 entries mean no last action and no last target, so an attack falls to the basic
        // one unless a test writes a last command after calling Put.
        Sheets->Unit(U).km_last_command = -1;
        Sheets->Unit(U).km_last_target_unit = -1;
        Sheets->Unit(U).km_hp_max = 100;
        Sheets->Unit(U).km_hp_now = 100;
    }
    void Lockup(int32 A, int32 B)
    {
        // A lock-up is written on both unions, in slot 0 only, so a second call for the same union
        // replaces its opponent. Unions hold five units in order: units 0 to 4 are union 0, and 40
        // to 44 are union 8.
        Sheets->Union(A).km_lockup[0] = s_char(B);
        Sheets->Union(B).km_lockup[0] = s_char(A);
    }
    // Unit U active on an idle command aimed at Target.
    void Active(int32 U, int32 Command, int32 Target, int32 Reaction = 1)
    {
        Idle(U).km_command = Command;
        Idle(U).km_list_ctrl = IDLE_LIST_ACTIVE;
        Idle(U).km_reaction = Reaction;
        // A fatal assertion in a helper returns from the helper only, so after a refused target
        // the test would run on and fail again further down.
        ASSERT_EQ(IdleBattle_SetIdleTarget(U, Target), 1);
    }
    FInts ListCtrls(std::initializer_list<int32> Units)
    {
        FInts Out;
        for (int32 U : Units)
            Out.push_back(Idle(U).km_list_ctrl);
        return Out;
    }
    int32 Asserts() const { return int32(Builtins->FailedAsserts().size()); }
};

// ---- Rows and the queue ----

TEST_F(BattleIdle, InitialRowsHoldNoCommandAndNoQueuePlace)
{
    // The row is read as raw bytes so that the field offsets are checked along with the values.
    // Unit 7 is used because offset 8 holds the unit's own index, which would look like a plain
    // zero for unit 0.
    const uint8* Bytes = Sheets->Bytes(PLANDTID_t_battle_idle_list, 7);
    const struct
    {
        int32 Offset, Value;
    } Cases[] = {{0, -1},   {4, -1},   {8, 7},   {12, -1},  {24, -1}, {96, -1},  {100, 1}, {104, 0},
                 {108, -1}, {116, -1}, {120, 0}, {124, -1}, {128, 0}, {132, -1}, {140, -1}};
    for (const auto& C : Cases)
    {
        int32 V;
        // Copying the four bytes avoids reading an int32 through a byte pointer, which alignment
        // and aliasing rules do not allow in general.
        std::memcpy(&V, Bytes + C.Offset, 4);
        EXPECT_EQ(V, C.Value) << "offset " << C.Offset;
    }
    EXPECT_EQ(IdleBattle_GetIdleTarget(7), -1);
    // Rows out of the list hold -1, yet the highest place is reported as 0, so the first unit to
    // be queued gets place 1.
    EXPECT_EQ(IdleBattle_GetMaxListCtrl(), 0);
}

TEST_F(BattleIdle, QueueServesTheLowestPlaceAndMovesEveryoneUp)
{
    Idle(3).km_list_ctrl = 4;
    Idle(5).km_list_ctrl = 2;
    Idle(9).km_list_ctrl = 6;
    Idle(11).km_list_ctrl = 9; // queued above the pass's top
    // The pass covers places up to 6. Unit 5 holds the lowest, 2, so 2 is taken off the places
    // inside the pass: 4 becomes 2 and 6 becomes 4. Unit 11 at 9 lies above the top and is left
    // alone. The served unit ends at 0, the active state.
    EXPECT_EQ(IdleBattle_ListCtrl_FindActive(6), 5);
    EXPECT_EQ(ListCtrls({3, 5, 9, 11}), (FInts{2, 0, 4, 9}));
    EXPECT_EQ(IdleBattle_ListCtrl_FindActive(6), 3);
    EXPECT_EQ(IdleBattle_ListCtrl_FindActive(6), 9);
    EXPECT_LT(IdleBattle_ListCtrl_FindActive(6), 0) << "11 waits for the next pass";
    EXPECT_EQ(Asserts(), 0);
    // The next pass's numbers close up behind what is left.
    Idle(3).km_command = Idle(5).km_command = Idle(9).km_command = IDLE_COMMAND_WAIT;
    // Places above the old top drop by that top, so unit 11 goes from 9 to 9 - 6 = 3. The three
    // served units were given a command first because an active row without one is reported here.
    IdleBattle_ListCtrl_Disposition(6);
    EXPECT_EQ(Idle(11).km_list_ctrl, 3);
    EXPECT_EQ(Asserts(), 0);
}

TEST_F(BattleIdle, TwoUnitsReachingTheFrontTogetherAreReportedAndTheLastServed)
{
    Idle(3).km_list_ctrl = 2;
    Idle(8).km_list_ctrl = 2;
    // Both units reach 0 in the same step. The higher index is returned, but both rows are left
    // active.
    EXPECT_EQ(IdleBattle_ListCtrl_FindActive(2), 8);
    // rfind with start position 0 can only match at the beginning, so this tests the message's
    // prefix and leaves the rest of its text open.
    EXPECT_EQ(Builtins->FailedAsserts().at(0).rfind("IdleBattle_ListCtrl_FindActive : already", 0), 0u);
    // An active unit without a command is reported when the gaps are closed.
    IdleBattle_ListCtrl_Disposition(2);
    // One report came from the double front; units 3 and 8, both active without a command, add one
    // each, which makes three.
    EXPECT_EQ(Asserts(), 3);
}

TEST_F(BattleIdle, RetrySubmitAndResurrectionQueueLast)
{
    Put(0, 0, 0);
    Put(40, 100, 0);
    Put(45, 0, 100);
    Lockup(0, 8);
    Idle(6).km_list_ctrl = 5;
    IdleBattle_SubmitUnit(2); // -1: queued last
    // The highest place in use is unit 6's 5, so the newcomer gets 5 + 1.
    EXPECT_EQ(Idle(2).km_list_ctrl, 6);
    IdleBattle_SubmitUnit(2); // already queued: unchanged
    EXPECT_EQ(Idle(2).km_list_ctrl, 6);
    IdleBattle_Retry(6, 10);
    // The new place follows from the pass's top handed in, 10 + 1, not from the highest place then
    // in use, which was 6.
    EXPECT_EQ(Idle(6).km_list_ctrl, 11);
    IdleBattle_Retry(30, 10); // not in the list
    EXPECT_EQ(Idle(30).km_list_ctrl, -1);
    IdleBattle_ListCtrl_Resurrection(); // present units of locked-up unions
    // The count goes on from 11, so units 0 and 40 get 12 and 13. Unit 45 stays out because union
    // 9 has no lock-up, and unit 1 because it never entered, although its union is locked up.
    EXPECT_EQ(ListCtrls({0, 40, 45, 1}), (FInts{12, 13, -1, -1}));
}

// ---- Serving ----

TEST_F(BattleIdle, NoMoreThanEighteenUnitsPlayAtOnce)
{
    // Eight enemy unions against eight player unions, all locked up; 40 units queued.
    for (int32 U = 0; U < 40; ++U)
    {
        // Members of a union stand 30 apart and unions 400 apart, and an enemy is placed 100
        // beside its player counterpart, so an opponent is at hand for everyone who is served.
        Put(U, (U % 5) * 30, (U / 5) * 400);
        Put(U + 40, (U % 5) * 30 + 100, (U / 5) * 400);
    }
    for (int32 N = 0; N < 8; ++N)
        Lockup(N, N + 8);
    for (int32 U = 0; U < 40; ++U)
        Idle(U).km_list_ctrl = U + 1;
    Builtins->Fixed(EBuiltin::_Prog_GetRandom, 99); // no attack, no fuzzy step: they wait
    IdleBattle_Execute();
    EXPECT_EQ(IdleBattle_GetActiveCount(), IDLE_MAX_ACTIVE);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_IdleVorl_Run), IDLE_MAX_ACTIVE);
    // The rest keep their order behind the front, and the enemies joined the queue.
    EXPECT_EQ(Idle(18).km_list_ctrl, 1);
    // Eighteen units were served, so the remaining places dropped by 18: unit 39 goes from 40 to
    // 22. The enemies, not queued at the start, follow from 23 on, and the last of the 40 ends at
    // 23 + 39 = 62.
    EXPECT_EQ(Idle(39).km_list_ctrl, 22);
    EXPECT_EQ(Idle(40).km_list_ctrl, 23);
    EXPECT_EQ(Idle(79).km_list_ctrl, 62);
}

TEST_F(BattleIdle, QueuedUnitOfThePlayingUnionGoesToTheBack)
{
    Put(0, 0, 0);
    Put(1, 0, 50);
    Put(5, 0, 400);
    Put(40, 100, 400, 32767);
    Lockup(1, 8);
    Idle(0).km_list_ctrl = 1;
    Idle(1).km_list_ctrl = 2;
    Idle(40).km_list_ctrl = 3;
    // A running sequence with union 0 as its caster is what holds units 0 and 1 back. Unit 40
    // belongs to union 8, which is neither caster nor target, so it may still be served.
    Main().km_play_sequence = 1;
    Main().km_active_union_caster = 0;
    Main().km_active_union_target = 9;
    Main().km_tension_menu = 1000; // the enemy never swings
    Builtins->Fixed(EBuiltin::_Prog_GetRandom, 99);
    IdleBattle_Execute();
    // 40 was served (it waits); 0 and 1 of the playing union are queued behind everyone, in order.
    EXPECT_EQ(Idle(40).km_list_ctrl, IDLE_LIST_ACTIVE);
    EXPECT_EQ(Idle(40).km_command, IDLE_COMMAND_WAIT);
    EXPECT_EQ(Idle(0).km_command, IDLE_COMMAND_NONE);
    // Only the order of the two is checked, not their exact places, since those depend on how many
    // units were queued during the pass.
    EXPECT_GT(Idle(1).km_list_ctrl, Idle(0).km_list_ctrl);
    EXPECT_GT(Idle(0).km_list_ctrl, 0);
}

TEST_F(BattleIdle, ServedUnitsWithoutALockUpOrPresenceLeaveTheList)
{
    Put(0, 0, 0); // union 0 is locked up with nobody
    Put(40, 100, 0);
    Idle(0).km_list_ctrl = 1;
    Idle(40).km_list_ctrl = 2;
    Sheets->Unit(40).km_is_entry_model = 0; // no model yet
    IdleBattle_Execute();
    // Such units are dropped to -1 instead of being queued again, so they do not use up a place in
    // later passes.
    EXPECT_EQ(ListCtrls({0, 40}), (FInts{-1, -1}));
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_IdleVorl_Run), 0);
}

// With the side tension at 100 percent a player unit attacks below a roll of 50 and an enemy never.
TEST_F(BattleIdle, AttackChanceFollowsTheSideTension)
{
    const struct
    {
        const char* Name;
        // Tension counts in thousandths and scales a chance of 50. At 500 the player's chance is
        // 25, so a roll of 24 attacks and 25 does not. The enemy's chance runs the other way: 50
        // at no tension and 0 at full.
        int32 Tension, Unit, Roll;
        int32 Command;
    } Cases[] = {
        {"player, full tension, roll 49", 1000, 0, 49, IDLE_COMMAND_ACTION},
        {"player, full tension, roll 50", 1000, 0, 50, IDLE_COMMAND_WAIT},
        {"enemy, full tension, roll 0", 1000, 40, 0, IDLE_COMMAND_WAIT},
        {"enemy, no tension, roll 49", 0, 40, 49, IDLE_COMMAND_ACTION},
        {"player, half tension, roll 24", 500, 0, 24, IDLE_COMMAND_ACTION},
        {"player, half tension, roll 25", 500, 0, 25, IDLE_COMMAND_WAIT},
    };
    for (const auto& C : Cases)
    {
        IdleBattle_Initialize();
        Put(0, 0, 0, 0);        // facing +x
        Put(40, 100, 0, 32767); // facing back at unit 0
        Lockup(0, 8);
        Main().km_tension_menu = C.Tension;
        Idle(C.Unit).km_list_ctrl = 1;
        // A waiting unit uses fewer rolls than are queued below, and the leftovers would shift the
        // next case's rolls, so each case starts with a fresh table.
        ResetBuiltins();
        // The attack roll, then (for an attack) the last-action roll and three reaction rolls;
        // a unit that does not attack at full tension waits without a step roll.
        Builtins->Queue(EBuiltin::_Prog_GetRandom, {C.Roll, 99, 99, 99, 99, 0});
        IdleBattle_Execute();
        EXPECT_EQ(Idle(C.Unit).km_command, C.Command) << C.Name;
        // A target is chosen whether the unit attacks or waits, so this holds for both commands.
        EXPECT_EQ(IdleBattle_GetIdleTarget(C.Unit), C.Unit == 0 ? 40 : 0) << C.Name;
    }
}

TEST_F(BattleIdle, NineForcedMovesPutTheTargetOnTheIgnoreListAndAnotherIsChosen)
{
    Put(0, 0, 0);
    Put(40, 100, 0);
    Put(41, 200, 0);
    Lockup(0, 8);
    Active(0, IDLE_COMMAND_WAIT, 40);
    for (int32 Move = 1; Move <= 8; ++Move)
        IdleBattle_IncreaseForceMoveCount(0);
    // The eighth move is still tolerated. The ninth resets the count, drops the target and puts it
    // on the ignore list, which keeps a unit from stepping after an unreachable target without
    // end.
    EXPECT_EQ(Idle(0).km_force_move_count, 8);
    EXPECT_EQ(IdleBattle_GetIdleTarget(0), 40);
    IdleBattle_IncreaseForceMoveCount(0);
    EXPECT_EQ(Idle(0).km_force_move_count, 0);
    EXPECT_EQ(IdleBattle_GetIdleTarget(0), -1);
    EXPECT_EQ(IdleBattle_isInIgnoreList(0, 40), 1);
    EXPECT_EQ(IdleBattle_SelectTarget(0), 41) << "the nearer 40 is ignored";

    // All candidates ignored: nothing is found and the list is emptied.
    Idle(0).km_ignore_list[1] = 41;
    // Finding nobody empties the list but still returns -1 for this call; only the next call can
    // choose again, and then the nearest, 40, wins.
    EXPECT_EQ(IdleBattle_SelectTarget(0), -1);
    EXPECT_EQ(IdleBattle_isInIgnoreList(0, 40), 0);
    EXPECT_EQ(IdleBattle_SelectTarget(0), 40);

    // A full list starts over with the new entry.
    Idle(0).km_ignore_list[0] = 1, Idle(0).km_ignore_list[1] = 2, Idle(0).km_ignore_list[2] = 3;
    // Setting the count to 8 makes the next increase the ninth, so a single call trips the limit.
    Idle(0).km_force_move_count = 8;
    IdleBattle_SetIdleTarget(0, 41);
    IdleBattle_IncreaseForceMoveCount(0);
    EXPECT_EQ(FInts(std::begin(Idle(0).km_ignore_list), std::end(Idle(0).km_ignore_list)),
              (FInts{41, -1, -1}));
}

TEST_F(BattleIdle, TargetChoicePrefersThoseAimingBackThenTheLeastAttackedThenTheNearest)
{
    // Seen from unit 0, the candidates are 41 at 100, 42 at 200 and 40 at 300. The expected choice
    // moves through them in that order as stronger rules come into play.
    Put(0, 0, 0);
    Put(5, 0, 300);
    Put(40, 300, 0);
    Put(41, 100, 0);
    Put(42, 200, 0);
    Lockup(0, 8);
    EXPECT_EQ(IdleBattle_SelectTarget_Core(0), 41) << "the nearest";
    // Unit 41 now has one attacker while 40 and 42 have none, so the nearest drops out and 42 wins
    // over 40 by distance.
    Active(5, IDLE_COMMAND_ACTION, 41);
    EXPECT_EQ(IdleBattle_SelectTarget_Core(0), 42) << "the nearest of the least attacked";
    // Unit 40 is the farthest, so it can be chosen only because aiming back outranks both other
    // rules.
    Active(40, IDLE_COMMAND_MOVE_FORWARD, 0);
    EXPECT_EQ(IdleBattle_SelectTarget_Core(0), 40) << "one aiming its idle at the unit";
    // Without lock-ups the side attack target's units are the candidates.
    Sheets->Union(0).km_lockup[0] = -1;
    EXPECT_EQ(IdleBattle_SelectTarget_Core(0), -1);
    // A current target that is still fit (and in the idle list) is kept.
    Active(0, IDLE_COMMAND_WAIT, 42);
    // A place in the queue puts 42 in the idle list. Union 0 has no lock-up any more, so a fresh
    // choice would give -1; the 42 below can only be the kept target.
    Idle(42).km_list_ctrl = 2;
    EXPECT_EQ(IdleBattle_SelectTarget(0), 42);
}

// ---- Actions and reactions ----

TEST_F(BattleIdle, AnAllyIsAimedAtOnlyWithAHealIdleAction)
{
    Sheets->Rows<FQuorPlanDatabattle_action_dataSt>(PLANDTID_battle_action_data, 4, 164);
    Sheets->Action(1).km_category_sub = 11; // a heal: idle action 1763
    Sheets->Action(2).km_category_sub = 9;  // not a heal: idle action 1693
    const struct
    {
        const char* Name;
        int32 LastCommand, LastTarget;
        // An ally needs both halves: a last action that heals and a last target on the unit's own
        // side. Where the result is 0 the action number is not compared.
        int32 Result, Action;
    } Cases[] = {
        {"last heal on an ally", 1, 1, 1, 1763},
        {"last heal on an enemy", 1, 40, 0, -1},
        {"last attack on an ally", 2, 1, 0, -1},
        {"no last action", -1, 1, 0, -1},
    };
    for (const auto& C : Cases)
    {
        IdleBattle_Initialize();
        Put(0, 0, 0);
        Put(1, 50, 0);
        Sheets->Unit(0).km_last_command = s_short(C.LastCommand);
        Sheets->Unit(0).km_last_target_unit = s_short(C.LastTarget);
        EXPECT_EQ(IdleBattle_SetAction(0, 1, 0), C.Result) << C.Name;
        // A refusal must leave the row without a command, so that the caller can still pick
        // something else for the unit.
        EXPECT_EQ(Idle(0).km_command, C.Result ? IDLE_COMMAND_ACTION : IDLE_COMMAND_NONE) << C.Name;
        if (C.Result)
        {
            EXPECT_EQ(Idle(0).km_param, C.Action) << C.Name;
            EXPECT_EQ(Idle(0).km_reaction, 1) << C.Name;
        }
    }
}

TEST_F(BattleIdle, BasicAttackReactionsFollowTheRollsAndTheAngle)
{
    const struct
    {
        const char* Name;
        int32 TargetAngle; // the target at (100, 0); 32767 faces the attacker
        FInts Rolls;       // after the last-action roll
        bool bShield;
        // From the front a roll passes below 67, from the side below 33. The first roll alone
        // decides signal only. Otherwise the second and third together give avoid, or 5 with a
        // shield; the second alone gives weapon guard, the third alone avoid. With none passed it
        // is a hit.
        int32 Reaction;
    } Cases[] = {
        {"front, first roll: signal only", 32767, {66}, false, 2},
        {"front, second and third: avoid", 32767, {67, 66, 66}, false, 3},
        {"front, second and third with a shield", 32767, {67, 66, 66}, true, 5},
        {"front, second only: weapon guard", 32767, {67, 66, 67}, false, 4},
        {"front, third only: avoid", 32767, {67, 67, 66}, false, 3},
        {"front, no roll: hit", 32767, {67, 67, 67}, false, 1},
        {"side, 33 percent: signal only", 16384, {32}, false, 2},
        {"side, roll 33: hit", 16384, {33, 33, 33}, false, 1},
        {"from behind: always hit", 0, {0, 0, 0}, false, 1},
    };
    for (const auto& C : Cases)
    {
        IdleBattle_Initialize();
        Put(0, 0, 0);
        Put(40, 100, 0, C.TargetAngle);
        ResetBuiltins();
        // The first roll asks whether to repeat the last action, and 99 declines, so the case's
        // own rolls begin with the first reaction roll.
        FInts Rolls = {99};
        Rolls.insert(Rolls.end(), C.Rolls.begin(), C.Rolls.end());
        for (int32 R : Rolls)
            Builtins->Queue(EBuiltin::_Prog_GetRandom, {R});
        // A shield: equipment style 0, a shield size and a character with other than one shield.
        Sheets->Unit(40).km_eq_style = C.bShield ? 0 : -1;
        // The unit's row outlives a case, so the fields are written for cases without a shield as
        // well; otherwise the shield of the third case would carry over.
        Sheets->Unit(40).km_shield_size = C.bShield ? 1 : 0;
        ASSERT_EQ(IdleBattle_SetAction(0, 40, 0), 1) << C.Name;
        EXPECT_EQ(Idle(0).km_reaction, C.Reaction) << C.Name;
        EXPECT_EQ(Idle(0).km_param2, 40) << C.Name;
    }
}

TEST_F(BattleIdle, AnAttackedUnitStopsItsOwnIdleAndForgetsItsTarget)
{
    Put(0, 0, 0);
    Put(40, 100, 0, 32767);
    Put(1, 0, 100);
    Active(40, IDLE_COMMAND_WAIT, 1);
    // The attacker is put on the target's ignore list beforehand, to show that being attacked
    // takes it off again and leaves the target free to aim back.
    Idle(40).km_ignore_list[2] = 0;
    Builtins->Fixed(EBuiltin::_Prog_GetRandom, 99);
    // The third argument is the place the interrupted target is queued at, here 7.
    ASSERT_EQ(IdleBattle_SetAction(0, 40, 7), 1);
    EXPECT_EQ(Idle(40).km_list_ctrl, 7);
    // The target was active, so its own timeline has to be deleted before it can show the
    // reaction.
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_IdleVorl_Delete).at(0).Args, FInts{40});
    EXPECT_EQ(Idle(40).km_param2, -1);
    EXPECT_EQ(IdleBattle_isInIgnoreList(40, 0), 0);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_IdleVorl_Run).at(0).Args, FInts{0});
    // A second swing at it makes it the aim of two actions.
    Active(1, IDLE_COMMAND_ACTION, 40);
    // One active action at the unit is below the limit. When unit 0's is made active too, the
    // limit is reached, and the reaction query returns the 3 of unit 0 rather than the default 1
    // of unit 1.
    EXPECT_EQ(IdleBattle_IsTargeted_ACT_Max(40), 0);
    Active(0, IDLE_COMMAND_ACTION, 40, 3);
    EXPECT_EQ(IdleBattle_IsTargeted_ACT_Max(40), 1);
    EXPECT_EQ(IdleBattle_IsTargeted_ACT_Reaction(40), 3);
    EXPECT_EQ(IdleBattle_IsTargeted(40), 2);
}

TEST_F(BattleIdle, MonstersThatNeverSwingOnlyTakeHits)
{
    Put(0, 0, 0);
    Put(40, 100, 0, 32767);
    Sheets->Unit(40).km_id_mons = 782;
    EXPECT_EQ(IdleBattle_DisableIdleAction(40), 1);
    EXPECT_EQ(IdleBattle_DisableIdleAction(0), 0);
    // The 99 declines the last action. Against a facing target the 0 would pass as signal only,
    // reaction 2, so the expected 1 shows that the roll has no say here.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {99, 0});
    ASSERT_EQ(IdleBattle_SetAction(0, 40, 0), 1);
    EXPECT_EQ(Idle(0).km_reaction, 1);
}

TEST_F(BattleIdle, IdleDisablingStatusesKeepAUnitOutOfTheIdleBattle)
{
    // Unit status 5 and union status 6 carry the no-idle control bit.
    Sheets->Row<FStatusUnitRow>(PLANDTID_battle_status_unit, 5).km_st_seigyo = u_short(1u << (15 - 6));
    // Control bits are counted from the top of the 16-bit field, so number 6 is 1 << 9.
    Sheets->Row<FStatusUnionRow>(PLANDTID_battle_status_union, 6).km_st_seigyo = u_short(1u << (15 - 6));
    Put(0, 0, 0);
    Put(5, 0, 100);
    Put(40, 100, 0, 32767);
    Lockup(0, 8);
    Lockup(1, 9);
    Builtins->SetUnitStatus(0, 5);
    Builtins->SetUnionStatus(1, 6);
    const struct
    {
        // Unit 0 is disabled by its own status, unit 5 only through union 1. The combined query
        // must see both, while the unit-only query further down must miss the second.
        int32 Unit, Disabled;
    } Cases[] = {{0, 1}, {5, 1}, {40, 0}};
    for (const auto& C : Cases)
    {
        EXPECT_EQ(IdleBattle_IsBadStatus_DisableIdleBattle(C.Unit), C.Disabled) << C.Unit;
        EXPECT_EQ(IdleBattle_IsEnableUnit_Status(C.Unit), 1 - C.Disabled) << C.Unit;
    }
    EXPECT_EQ(IdleBattle_IsBadStatus_DisableIdleBattle_Unit(5), 0) << "only its union holds the status";

    Builtins->Fixed(EBuiltin::_Prog_GetRandom, 99);
    IdleBattle_AddUnit(0);
    EXPECT_EQ(Idle(0).km_list_ctrl, IDLE_LIST_OUT);
    IdleBattle_ListCtrl_Resurrection();
    // Units 0 and 5 are passed over although their unions are locked up. The queue was empty, so
    // unit 40 gets place 1.
    EXPECT_EQ(ListCtrls({0, 5, 40}), (FInts{-1, -1, 1}));

    // Its swing at an idle-disabled unit lands as a plain hit; a playing idle of its own stops.
    Builtins->Clear();
    Active(0, IDLE_COMMAND_WAIT, 40);
    IdleBattle_Event_StatusChange(0);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_IdleVorl_Delete).at(0).Args, FInts{0});
    // Unit 0 faces its attacker, so zeros would normally pass the first reaction roll and give 2.
    // The status overrides the rolls and leaves a plain hit.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {99, 0, 0, 0});
    ASSERT_EQ(IdleBattle_SetAction(40, 0, 0), 1);
    EXPECT_EQ(Idle(40).km_reaction, 1);
}

// ---- Steps ----

TEST_F(BattleIdle, FarTargetsAreApproachedByCappedSteps)
{
    const struct
    {
        const char* Name;
        int32 TargetX;
        bool bTargetStepsForward;
        // The step is the distance beyond 180, capped at 300: 900 - 180 = 720 becomes 300, and 400
        // - 180 = 220 stays. A target that comes forward itself covers half, leaving 110. At 300
        // the target does not count as far, although 120 would remain.
        int32 Step;
    } Cases[] = {
        {"900 away: 720 capped at 300", 900, false, 300},
        {"400 away, stepping forward itself: 110", 400, true, 110},
        {"400 away: 220", 400, false, 220},
        {"300 away: no step", 300, false, 0},
    };
    for (const auto& C : Cases)
    {
        IdleBattle_Initialize();
        Put(0, 0, 0);
        Put(40, C.TargetX, 0, 32767);
        if (C.bTargetStepsForward)
            Active(40, IDLE_COMMAND_MOVE_FORWARD, 0);
        EXPECT_EQ(IdleBattle_CalcMove_BadDistance(0, 40), C.Step ? 1 : 0) << C.Name;
        if (C.Step)
        {
            EXPECT_EQ(Idle(0).km_command, IDLE_COMMAND_MOVE_FORWARD) << C.Name;
            EXPECT_EQ(Idle(0).km_param, 616) << C.Name;
            EXPECT_EQ(Idle(0).km_param2, C.Step) << C.Name;
            EXPECT_EQ(Idle(0).km_param3, 100) << C.Name;
            EXPECT_EQ(Idle(0).km_param4, 40) << C.Name;
            // An approach counts as a forced move, so a unit that keeps chasing the same target
            // will in the end put it on the ignore list.
            EXPECT_EQ(Idle(0).km_force_move_count, 1) << C.Name;
        }
    }
}

TEST_F(BattleIdle, NearTargetsMakeTheUnitStepBack)
{
    Put(0, 0, 0);
    Put(40, 20, 0, 32767);
    EXPECT_EQ(IdleBattle_CalcMove_Fuzzy(0, 40), 1);
    EXPECT_EQ(Idle(0).km_command, IDLE_COMMAND_MOVE_BACK);
    EXPECT_EQ(Idle(0).km_param, 617);
    // The step restores a distance of 180 from the present 20: 180 - 20 = 160.
    EXPECT_EQ(Idle(0).km_param2, 160);
    // Stepping back itself, the target halves the step.
    Active(40, IDLE_COMMAND_MOVE_BACK, 0);
    IdleBattle_CalcMove_Fuzzy(0, 40);
    EXPECT_EQ(Idle(0).km_param2, 80);
}

TEST_F(BattleIdle, StrayUnitsStepBackTowardTheirUnionByWhatFits)
{
    const struct
    {
        const char* Name;
        int32 Blocker; // x of a neighbour straight behind, 0 for none
        // With a neighbour 150 behind, 200 would run past it while 100 stops short; with one 80
        // behind, 100 is too long as well and 50 is left.
        int32 Step;
    } Cases[] = {
        {"all free: 200", 0, 200},
        {"a neighbour 150 behind: 100", -150, 100},
        {"a neighbour 80 behind: 50", -80, 50},
    };
    for (const auto& C : Cases)
    {
        IdleBattle_Initialize();
        Put(0, 0, 0); // facing +x, its union's centre 1200 behind
        Put(40, 200, 0, 32767);
        // The union's centre is moved on its own, so the unit counts as astray without the target
        // or the neighbour changing place.
        Sheets->Union(0).km_pos_x = -1200;
        if (C.Blocker)
            Put(1, C.Blocker, 0);
        else
            Sheets->Unit(1).km_is_entry = 0;
        EXPECT_EQ(IdleBattle_CalcMove_Force2(0, 40), 1) << C.Name;
        EXPECT_EQ(Idle(0).km_command, IDLE_COMMAND_MOVE_BACK) << C.Name;
        EXPECT_EQ(Idle(0).km_param2, C.Step) << C.Name;
    }
    // Near its union: no stray step.
    Sheets->Union(0).km_pos_x = -900;
    // A distance of 900 is not yet astray, so the rule declines and leaves the choice to the
    // others; 1200 was enough.
    EXPECT_EQ(IdleBattle_CalcMove_Force2(0, 40), 0);
}

TEST_F(BattleIdle, CrowdedUnitsWaitForAMovingNeighbourAndElseStepAway)
{
    Put(0, 0, 0);
    Put(40, 200, 0, 32767);
    // The crowding limit is 30, so a neighbour at 20 triggers the rule, while the last check, at
    // 31, lies just outside it.
    Put(1, 0, 20); // 20 away at the 90-degree side
    EXPECT_EQ(IdleBattle_CalcMove_Force(0, 40), 1);
    EXPECT_EQ(Idle(0).km_command, IDLE_COMMAND_MOVE_FORWARD) << "the way ahead is free";
    EXPECT_EQ(Idle(0).km_param2, 0) << "twice a cylinder of radius 0";
    EXPECT_EQ(Idle(0).km_force_move_count, 1);

    Active(1, IDLE_COMMAND_MOVE_SIDE_90, 41);
    Put(41, 0, 500);
    // Taking the unit out of the list does not clear its forced-move count: the 1 from the first
    // step is still there below.
    IdleBattle_ChangeStatus(0, IDLE_LIST_OUT);
    EXPECT_EQ(IdleBattle_CalcMove_Force(0, 40), 1);
    // A neighbour already stepping aside will make room by itself, so the unit waits instead of
    // moving as well.
    EXPECT_EQ(Idle(0).km_command, IDLE_COMMAND_WAIT);
    EXPECT_EQ(Idle(0).km_force_move_count, 1) << "no forced step for a wait";

    // Nobody within 30: the rule declines.
    Sheets->Unit(1).km_pos_y = 31;
    EXPECT_EQ(IdleBattle_CalcMove_Force(0, 40), 0);
}

// ---- The game side's end of a timeline and the flow's calls ----

TEST_F(BattleIdle, TimelineEndsMoveTurningUnitsOnAndRequeueTheOthers)
{
    const struct
    {
        const char* Name;
        int32 Unit, State, Command;
        bool bTargetValid;
        // A stopped unit goes from stopping to turning and then out of the list. A member passes
        // through the waiting state first, so it starts its turn one timeline end later than the
        // leader.
        int32 WantState, WantCommand;
    } Cases[] = {
        {"asked to stop, leader: turns", 0, IDLE_LIST_STOPPING, IDLE_COMMAND_WAIT, true, IDLE_LIST_TURNING,
         IDLE_COMMAND_TURN},
        {"asked to stop, member: waits first", 1, IDLE_LIST_STOPPING, IDLE_COMMAND_WAIT, true,
         IDLE_LIST_WAIT_TURN, IDLE_COMMAND_WAIT},
        {"asked to stop, target gone: cleared", 0, IDLE_LIST_STOPPING, IDLE_COMMAND_WAIT, false,
         IDLE_LIST_OUT, IDLE_COMMAND_NONE},
        {"waited: turns", 1, IDLE_LIST_WAIT_TURN, IDLE_COMMAND_WAIT, true, IDLE_LIST_TURNING,
         IDLE_COMMAND_TURN},
        {"turned: cleared", 0, IDLE_LIST_TURNING, IDLE_COMMAND_TURN, true, IDLE_LIST_OUT, IDLE_COMMAND_NONE},
        {"paused: nothing", 0, IDLE_LIST_PAUSED, IDLE_COMMAND_WAIT, true, IDLE_LIST_PAUSED,
         IDLE_COMMAND_WAIT},
        {"active wait: queued again", 0, IDLE_LIST_ACTIVE, IDLE_COMMAND_WAIT, true, 1, IDLE_COMMAND_WAIT},
    };
    for (const auto& C : Cases)
    {
        IdleBattle_Initialize();
        Put(0, 0, 0);
        Put(1, 0, 50);
        Put(40, 200, 0);
        // The target is taken out before the callback runs, so the callback has to notice that
        // there is nobody left to turn to and clear the row.
        if (!C.bTargetValid)
            Sheets->Unit(40).km_is_entry = 0;
        Idle(C.Unit).km_command = C.Command;
        IdleBattle_SetIdleTarget(C.Unit, 40);
        Idle(C.Unit).km_list_ctrl = C.State;
        IdleBattle_ActionEndCallBack(C.Unit, 0);
        // The finished wait is queued behind everyone else. Nobody else is queued here, so the
        // place is 0 + 1 = 1, and the command stays in the row until the unit is served again.
        EXPECT_EQ(Idle(C.Unit).km_list_ctrl, C.WantState) << C.Name;
        EXPECT_EQ(Idle(C.Unit).km_command, C.WantCommand) << C.Name;
    }
}

TEST_F(BattleIdle, PauseRestartAndBattleEnd)
{
    Put(0, 0, 0);
    Put(40, 100, 0);
    Lockup(0, 8);
    Active(0, IDLE_COMMAND_WAIT, 40);
    Idle(40).km_list_ctrl = 3;
    Idle(2).km_list_ctrl = IDLE_LIST_OUT;
    IdleBattle_Pause();
    // Active and queued units both become -2, which sets them apart from units outside the list at
    // -1; Restart can thus bring back just those that took part.
    EXPECT_EQ(ListCtrls({0, 40, 2}), (FInts{-2, -2, -1}));
    // Unit 40 was only queued and had no timeline playing, so one deletion is enough.
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_IdleVorl_Delete).size(), 1u);
    Builtins->Fixed(EBuiltin::_Prog_GetRandom, 99);
    IdleBattle_Restart(); // both queued again and served
    EXPECT_EQ(ListCtrls({0, 40}), (FInts{0, 0}));
    EXPECT_EQ(IdleBattle_GetActiveCount(), 2);
    Builtins->Clear();
    IdleBattle_Event_BattleEnd();
    // Unlike a pause, the end of the battle takes the units out for good. Both were active after
    // the restart, hence two deletions.
    EXPECT_EQ(ListCtrls({0, 40}), (FInts{-1, -1}));
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_IdleVorl_Delete), 2);
}

TEST_F(BattleIdle, KilledUnitsStopTheIdleAimedAtThem)
{
    Put(0, 0, 0);
    Put(1, 0, 50);
    Put(40, 100, 0);
    Active(0, IDLE_COMMAND_ACTION, 40);
    Active(1, IDLE_COMMAND_WAIT, 0);
    Active(40, IDLE_COMMAND_TURN, 0);
    IdleBattle_Event_Killed(40);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_IdleVorl_Delete).size(), 2u) << "0's swing and 40's own turn";
    // A killed unit leaves the list at once, whereas the ragdoll event below deletes timelines but
    // leaves the unit's row active.
    EXPECT_EQ(Idle(40).km_list_ctrl, IDLE_LIST_OUT);
    Builtins->Clear();
    IdleBattle_Event_Ragdoll(0); // 1 waits on 0; 0 keeps its place
    // The two deletions are unit 1's wait, aimed at 0, and unit 0's own swing. Unit 40 is already
    // out of the list and adds none.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_IdleVorl_Delete), 2);
    EXPECT_EQ(Idle(0).km_list_ctrl, IDLE_LIST_ACTIVE);
}

TEST_F(BattleIdle, UnitsTurnToANewOpponentUnion)
{
    Put(0, 0, 0, 32767); // facing away from union 8
    Put(1, 0, 100, 32767);
    Put(40, 300, 0);
    Put(41, 300, 100);
    Active(1, IDLE_COMMAND_WAIT, 41);
    IdleBattle_Turn2Target(0, 8);
    EXPECT_EQ(Idle(0).km_command, IDLE_COMMAND_TURN);
    // Unit 0 has no idle playing, so it can go straight to turning without the stopping state that
    // unit 1 needs.
    EXPECT_EQ(Idle(0).km_list_ctrl, IDLE_LIST_TURNING);
    EXPECT_EQ(Idle(0).km_param2, 7) << "the unit's turn speed";
    EXPECT_EQ(Idle(1).km_list_ctrl, IDLE_LIST_STOPPING) << "a playing unit is asked to stop first";
    // The target stays in the row while the unit is stopping, because the end of its timeline
    // needs it to start the turn.
    EXPECT_EQ(IdleBattle_GetIdleTarget(1), 41);
    // A locked-up union keeps its opponents.
    IdleBattle_Initialize();
    Lockup(0, 9);
    IdleBattle_Turn2Target(0, 8);
    // Union 0 is locked up with 9, so the request for 8 is ignored and no unit is given a turn.
    EXPECT_EQ(Idle(0).km_command, IDLE_COMMAND_NONE);
}

TEST_F(BattleIdle, MoveCommandsOutsideTheFourAreRefused)
{
    Put(0, 0, 0);
    Put(40, 100, 0);
    EXPECT_EQ(IdleBattle_SetMove(0, 40, 10104, 50), 0);
    // The message is recorded with its %d unfilled, so the comparison is with the format text. The
    // refused command must also leave the row untouched, as the next check shows.
    EXPECT_EQ(Builtins->FailedAsserts(), (std::vector<std::string>{"cIB_MOVE.btlcmd cant accept %d"}));
    EXPECT_EQ(Idle(0).km_command, IDLE_COMMAND_NONE);
    // Unit 77 never entered, which is reported through an assert, yet the call still returns 1. A
    // caller cannot tell from the result that the target was absent.
    EXPECT_EQ(IdleBattle_SetTurn(0, 77), 1);
    EXPECT_EQ(Builtins->FailedAsserts().back(), "targetIdx is null!");
}
} // namespace
