// Gambit evaluation: candidate kinds, filters, condition subjects and the
// gambit actions, on a battle of four unions.
#include "Development/Src/QuorGame/Battle/AI/LogicGambit.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambitCandidates.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

namespace
{
constexpr int32 EnemyType = 1;

// Unions 0 and 1 on the player side, 8 and 9 enemies; two units each.
class LogicGambit : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
        for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
        {
            FUnionBattleRow& R = Sheets->Union(U);
            std::fill(std::begin(R.km_lockup), std::end(R.km_lockup), s_char(-1));
            R.km_sub_target_union_id = -1;
            R.km_last_target_union_id = -1;
            R.km_command = -1;
            R.km_union_type = s_short(U < PARTY_UNION_COUNT ? 0 : EnemyType);
            std::fill(std::begin(R.km_target_unit_array), std::end(R.km_target_unit_array), s_char(-1));
        }
        for (int32 Union : {0, 1, 8, 9})
            for (int32 Slot : {0, 1})
                Sheets->EnterUnit(Union * UNION_SLOT_COUNT + Slot, -1, 0);
        // Union 0's target array: every entered unit.
        int32 I = 0;
        for (int32 Union : {0, 1, 8, 9})
            for (int32 Slot : {0, 1})
                Sheets->Union(0).km_target_unit_array[I++] = s_char(Union * UNION_SLOT_COUNT + Slot);
    }
    // A fresh battle for the next case of a table.
    void Fresh()
    {
        TearDown();
        SetUp();
    }
    int32 Core(int32 Kind, int32 Subject, int32 V1 = 0, int32 V2 = 0, int32 CasterUnit = -1, int32 Mode = 2)
    {
        return LogicGambit_Core(Mode, -1, 0, -1, CasterUnit, Kind, Subject, V1, V2, 0, 0, 0, 0, 0, -1, 0);
    }
};

int32 Bits(std::initializer_list<int32> Members)
{
    int32 S = 0;
    for (int32 M : Members)
        S |= 1 << M;
    return S;
}

TEST_F(LogicGambit, UnionKindsBuildTheirSides)
{
    Sheets->Union(0).km_last_target_union_id = 9;
    Sheets->Union(0).km_lockup[0] = 8;
    struct FCase
    {
        int32 Kind, Invert, Expected;
    } Cases[] = {
        {13, 0, Bits({0})},         {14, 0, Bits({0, 1})}, {22, 0, Bits({1})}, {15, 0, Bits({8, 9})},
        {15, 1, Bits({1})},         {16, 0, Bits({9})},    {18, 0, Bits({8})}, {18, 1, 0},
        {0, 0, Bits({0, 1, 8, 9})},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(LogicGambit_MakeBit_Union(0, -1, C.Kind, C.Invert), C.Expected) << "kind " << C.Kind;
}

TEST_F(LogicGambit, HiddenEnemiesJoinOnlyWithMainFlagZero)
{
    Sheets->Union(9).km_union_type = 6;
    EXPECT_EQ(LogicGambit_MakeBit_Union(0, -1, 15, 0), Bits({8}));
    BattleMain_LogicFlag_bOn(0);
    EXPECT_EQ(LogicGambit_MakeBit_Union(0, -1, 15, 0), Bits({8, 9}));
}

TEST_F(LogicGambit, UnitKindsVisitTheArrayUpToItsEnd)
{
    Sheets->Unit(0).km_last_target_unit = 41; // entry 5
    struct FCase
    {
        int32 Kind, Expected;
    } Cases[] = {
        {1, Bits({0})},    {2, Bits({0, 1, 2, 3})}, {3, Bits({0, 2})},  {4, Bits({4, 5, 6, 7})},
        {5, Bits({4, 6})}, {7, Bits({2, 3})},       {11, Bits({0, 1})}, {6, Bits({5})},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(LogicGambit_MakeBit_Unit(0, 0, C.Kind, 0), C.Expected) << "kind " << C.Kind;
    EXPECT_EQ(LogicGambit_MakeBit_Unit(0, -1, 6, 0), 0) << "no caster unit, no last target";
    Sheets->Union(0).km_target_unit_array[3] = -1;
    EXPECT_EQ(LogicGambit_MakeBit_Unit(0, 0, 0, 0), Bits({0, 1, 2}));
}

TEST_F(LogicGambit, SubjectsKeepTheCandidatesThatPass)
{
    struct FCase
    {
        const char* Name;
        int32 Kind, Subject, V1, V2, CasterUnit, Expected;
    } Cases[] = {
        {"no condition", 15, 0, 0, 0, -1, Bits({8, 9})},
        {"unknown id", 15, 5, 0, 0, -1, 0},
        {"highest HP, ties stay", 15, 18, 0, 0, -1, Bits({8, 9})},
        {"lowest HP", 14, 82, 0, 0, -1, Bits({1})},
        {"lowest unit HP", 4, 82, 0, 0, 0, Bits({6})},
        {"unit evasion empty for unions", 15, 30, 0, 0, -1, 0},
        {"leaders", 4, 157, 0, 0, 0, Bits({4, 6})},
        {"non-leaders", 4, 253, 0, 0, 0, Bits({5, 7})},
        {"unit-only in union mode", 15, 157, 0, 0, -1, 0},
        {"union logic array", 15, 363, 3, 7, -1, Bits({9})},
        {"unit's union logic array", 4, 363, 3, 7, 0, Bits({6, 7})},
        {"targetable units >= 2", 15, 191, 2, 0, -1, Bits({8})},
        {"targeted at least 2", 15, 577, 2, 0, -1, Bits({9})},
        {"most targeted", 15, 578, 0, 0, -1, Bits({9})},
        {"turn 3 on, turn is 2", 15, 491, 3, 0, -1, 0},
        {"turn before 3", 15, 499, 3, 0, -1, Bits({8, 9})},
        {"turn mod 2 is 0", 15, 492, 2, 0, -1, Bits({8, 9})},
    };
    for (const FCase& C : Cases)
    {
        Fresh();
        Sheets->Union(1).km_hp_now = 10;
        Sheets->Union(0).km_hp_now = 50;
        Sheets->Unit(45).km_hp_now = 1;
        Sheets->Unit(40).km_hp_now = 9;
        Sheets->Unit(46).km_hp_now = 9;
        Sheets->Unit(47).km_hp_now = 9;
        Sheets->Union(9).km_logic_array[3] = 7;
        Sheets->Union(9).km_targeted_count = 3;
        Sheets->Union(8).km_targeted_count = 1;
        Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0).km_turn = 1;
        Sheets->Unit(41).km_hp_now = 9;
        Sheets->Unit(46).km_is_entry = 0; // union 9 keeps one targetable unit
        EXPECT_EQ(Core(C.Kind, C.Subject, C.V1, C.V2, C.CasterUnit), C.Expected) << C.Name;
    }
}

TEST_F(LogicGambit, ModeConflictIsReportedAndTheSetKept)
{
    EXPECT_EQ(Core(15, 0, 0, 0, -1, 1), Bits({8, 9}));
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"IKENAI DATA SITEI! MODE CONFLICTED!!"});
}

TEST_F(LogicGambit, LockupKindYieldsTheAlliesLockedWithMatchingEnemies)
{
    Sheets->Union(1).km_lockup[0] = 8;
    Sheets->Union(8).km_lockup[0] = 1;
    EXPECT_EQ(Core(20, 0), Bits({1}));
}

TEST_F(LogicGambit, MoveFilterRefusesAGoalAlreadyApproached)
{
    Sheets->Rows<FQuorPlanDatabattle_commandSt>(PLANDTID_battle_command, 2);
    Sheets->Row<FQuorPlanDatabattle_commandSt>(PLANDTID_battle_command, 1).km_is_move = 1;
    Sheets->Union(9).km_command = 1;
    EXPECT_EQ(LogicGambit_FilterMoveCommand_Union(0, Bits({8, 9})), Bits({8}));
    Sheets->Union(9).km_sub_target_union_id = 0;
    EXPECT_EQ(LogicGambit_FilterMoveCommand_Union(0, Bits({8})), 0);
}

TEST_F(LogicGambit, ExecWritesTheChosenRecord)
{
    LogicGambit_Exec(0, -1, 8, -1, 1, 674, 2, 5); // no unit: the own union
    EXPECT_EQ(Sheets->Union(0).km_logic_array[2], 5);
    LogicGambit_Exec(0, 1, 8, 41, 6, 675, 2, 4);
    LogicGambit_Exec(0, 1, 8, 41, 6, 675, 2, 4);
    EXPECT_EQ(Sheets->Unit(41).km_logic_array[2], 8);
    LogicGambit_Exec(0, 1, 8, 41, 0, 672, 3, 0);
    EXPECT_EQ(BattleMain_LogicFlag_bCheck(3), 1);
    LogicGambit_Exec(0, 1, 8, 41, 16, 672, 4, 0);
    EXPECT_EQ(BattleUnion_LogicFlag_bCheck(8, 4), 1);
}
} // namespace
