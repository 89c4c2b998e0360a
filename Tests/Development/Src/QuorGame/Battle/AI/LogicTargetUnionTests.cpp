// Union gambit lists: the condition combination of a row, the list walk with
// scripted random draws, the row accessors and the turn's default targets.
#include "Development/Src/QuorGame/Battle/AI/LogicGambit.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnion.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <algorithm>

namespace
{
using FRuleRow = FQuorPlanDatalogic_target_unionSt;

// Builds a set with one bit for each member: {0, 2} gives 1 + 4 = 5. An empty list gives 0 and a
// repeated member counts once.
int32 Bits(std::initializer_list<int32> Members)
{
    int32 S = 0;
    for (int32 M : Members)
        S |= 1 << M;
    return S;
}

// The same bits in the unsigned type of the row flags: positions 8 and 9 give 0x300.
uint32 Flag(std::initializer_list<int32> Positions)
{
    return uint32(Bits(Positions));
}

// Condition I (its subject) answers Sets[I] within the mask.
struct FFakePass
{
    // The subject of a condition is used as index here, so it has to be 0 to 2. An absent
    // condition has subject -1 and must not reach the callbacks, or they would read in front of
    // the array.
    int32 Sets[3];
    int32 Conflicts = 0;
    // The first callback filters within the mask, the second just tells whether the set has
    // members, and the third counts conflicts. They capture nothing and get this object as
    // context, so it has to outlive the pass.
    FGambitPass Pass()
    {
        return {[](const void* C, const FGambitCondition& G, int32 Mask)
                { return static_cast<const FFakePass*>(C)->Sets[G.Subject] & Mask; },
                [](const void* C, const FGambitCondition& G)
                { return static_cast<const FFakePass*>(C)->Sets[G.Subject] != 0; },
                [](const void* C) { ++const_cast<FFakePass*>(static_cast<const FFakePass*>(C))->Conflicts; },
                this};
    }
};

TEST(LogicTargetCombine, FlagsJoinTheThreeConditions)
{
    // With these sets every way of joining can be worked out by hand: 1 and 2 share {1, 2}, 1 and
    // 3 share {0, 2}, and all three share {2}.
    const int32 A = Bits({0, 1, 2}), B = Bits({1, 2, 3}), D = Bits({0, 2, 4});
    struct FCase
    {
        const char* Name;
        uint32 Flags;
        int32 Mask;
        int32 SetB;
        bool bHas1, bHas3;
        int32 Expected, Conflicts;
    } Cases[] = {
        {"all narrow", 0, -1, B, true, true, Bits({2}), 0},
        {"1 or 2, then 3", Flag({8, 9}), -1, B, true, true, Bits({0, 2}), 0},
        {"all or", Flag({8, 9, 10}), -1, B, true, true, Bits({0, 1, 2, 3, 4}), 0},
        {"1 or 3, then 2", Flag({8, 10}), -1, B, true, true, Bits({1, 2}), 0},
        {"2 or 3 within 1", Flag({9, 10}), -1, B, true, true, Bits({0, 1, 2}), 0},
        {"2 a gate that finds", Flag({11}), -1, B, true, true, Bits({0, 2}), 0},
        {"2 a gate that finds none", Flag({11}), -1, 0, true, true, 0, 0},
        {"3 a gate", Flag({12}), -1, B, true, true, Bits({1, 2}), 0},
        {"mask limits condition 1", Flag({9, 10}), Bits({0, 1}), B, true, true, Bits({0, 1}), 0},
        {"or over a gate conflicts", Flag({8, 9, 11}), -1, B, true, true, Bits({0, 2}), 1},
        {"no condition 3", 0, -1, B, true, false, Bits({1, 2}), 0},
        {"no condition 1", 0, -1, B, false, true, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        // Made anew for each case so that the conflict count starts at 0.
        FFakePass Fake{{A, C.SetB, D}};
        const std::array<FGambitCondition, 3> Conditions{
            {{15, C.bHas1 ? 0 : -1, 0, 0}, {15, 1, 0, 0}, {15, C.bHas3 ? 2 : -1, 0, 0}}};
        EXPECT_EQ(LogicTarget_CombinePass(Conditions, C.Flags, C.Mask, Fake.Pass()), C.Expected) << C.Name;
        EXPECT_EQ(Fake.Conflicts, C.Conflicts) << C.Name;
    }
}

TEST(LogicTargetCombine, MaxTargetedTakesTheLowestFlag)
{
    // Position 0 stands for 3, position 1 for 2 and position 2 for 1; no flag gives 0. When
    // several are set the lowest position decides, so {1, 2} gives 2.
    const std::pair<uint32, int32> Cases[] = {{0, 0},         {Flag({2}), 1},       {Flag({1}), 2},
                                              {Flag({0}), 3}, {Flag({0, 1, 2}), 3}, {Flag({1, 2}), 2}};
    for (auto [Flags, Expected] : Cases)
        EXPECT_EQ(LogicTarget_MaxTargetedOfFlags(Flags), Expected) << Flags;
}

// Unions 0 and 1 on the player side, 8 and 9 enemies, one unit each; rows
// 1-3 of logic_target_union form one list.
class LogicTargetUnion : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 0).km_is_ally = 1;
        // 0 is the number of a real union, so fields that should name nothing need -1. Left at
        // zero they would point to union 0.
        for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
        {
            FUnionBattleRow& R = Sheets->Union(U);
            std::fill(std::begin(R.km_lockup), std::end(R.km_lockup), s_char(-1));
            std::fill(std::begin(R.km_lockup_situation), std::end(R.km_lockup_situation), s_short(-1));
            std::fill(std::begin(R.km_target_unit_array), std::end(R.km_target_unit_array), s_char(-1));
            R.km_sub_target_union_id = -1;
            R.km_last_target_union_id = -1;
            R.km_command = -1;
            R.km_temp_command = -1;
            R.km_temp_target_union_id = -1;
            R.km_temp_sub_target_union_id = -1;
            R.km_union_type = s_short(U < PARTY_UNION_COUNT ? 0 : 1);
        }
        // Each of these unions gets one unit in its first slot. The other unions stay empty, which
        // leaves 8 and 9 as the enemies that can be found.
        for (int32 Union : {0, 1, 8, 9})
            Sheets->EnterUnit(Union * UNION_SLOT_COUNT, -1, 0);
        Sheets->Rows<FRuleRow>(PLANDTID_logic_target_union, 5);
        // The count in the head row makes rows 1 to 3 one list. Condition type 15 finds enemies
        // and type 14 the own side, so the chosen target already tells which row was taken.
        Rule(1, 50, {15, 0}, 4).km_list_count = 3;
        Rule(2, 100, {15, 5}, 5); // an unknown subject: no candidate
        Rule(3, 100, {14, 0}, 6);
    }
    // Fills a row that has condition 1 alone: just its type and subject are copied, and subject -1
    // switches off the other two. The reference lets the caller set further fields, such as the
    // list count.
    FRuleRow& Rule(int32 Id, int32 Rate, FGambitCondition C1, int32 Command)
    {
        FRuleRow& R = Sheets->Row<FRuleRow>(PLANDTID_logic_target_union, Id);
        R.km_rate = u_char(Rate);
        R.km_command_id = s_short(Command);
        R.km_ltu_id = -1;
        R.km_exec_kind = -1;
        R.km_cond1_type = s_short(C1.Type);
        R.km_cond1_subject = s_short(C1.Subject);
        R.km_cond2_subject = R.km_cond3_subject = -1;
        return R;
    }
    void Draws(std::initializer_list<int32> Values) { Builtins->Queue(EBuiltin::_Prog_GetRandom, Values); }
};

TEST_F(LogicTargetUnion, ListWalkTakesTheFirstRowThatPassesItsDrawAndConditions)
{
    struct FCase
    {
        const char* Name;
        std::initializer_list<int32> Draws; // each row's rate draw, then the pick among its candidates
        bool bSkipFlag;
        int32 Rate3;
        int32 Expected, Command, Target, RandomCalls;
    } Cases[] = {
        {"first row's draw passes", {10, 1}, false, 100, 1, 4, 9, 2},
        {"draw at the rate fails", {50, 0, 0, 0}, false, 100, 3, 6, 0, 4},
        {"first row skipped by the union's flag", {0, 0, 1}, true, 100, 3, 6, 1, 3},
        {"no row passes", {99, 0, 0}, false, 0, -1, -1, -1, 3},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        if (C.bSkipFlag)
        {
            // It takes both: flag 6 on the row and bit 1 on the union. The skipped row uses no
            // draw, so the first queued value goes to row 2.
            Sheets->Row<FRuleRow>(PLANDTID_logic_target_union, 1).km_flags = Flag({6});
            Sheets->Union(0).km_logic_flag = 1 << 1;
        }
        Sheets->Row<FRuleRow>(PLANDTID_logic_target_union, 3).km_rate = u_char(C.Rate3);
        Draws(C.Draws);
        EXPECT_EQ(LogicTargetUnion_SelectTarget(0, 1), C.Expected) << C.Name;
        const FUnionBattleRow& U = Sheets->Union(0);
        EXPECT_EQ(U.km_temp_command, C.Command) << C.Name;
        EXPECT_EQ(U.km_temp_target_union_id, C.Target) << C.Name;
        EXPECT_EQ(U.km_temp_sub_target_union_id, C.Target) << C.Name;
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), C.RandomCalls) << C.Name;
    }
}

TEST_F(LogicTargetUnion, ListWalkOfAMissingUnionOrHeadRowFindsNothing)
{
    // The sheet has five rows, so row 40 does not exist. Neither bad call may use up a random
    // draw, since that would shift all draws after it.
    EXPECT_EQ(LogicTargetUnion_SelectTarget(0, 40), -1);
    EXPECT_EQ(LogicTargetUnion_SelectTarget(-1, 1), -1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 0);
    EXPECT_FALSE(Builtins->FailedAsserts().empty());
}

TEST_F(LogicTargetUnion, RowAccessorsReadTheFlags)
{
    Sheets->Row<FRuleRow>(PLANDTID_logic_target_union, 2).km_flags = Flag({1, 3, 4, 7, 14, 15});
    Sheets->Row<FRuleRow>(PLANDTID_logic_target_union, 2).km_ltu_id = 12;
    struct FCase
    {
        const char* Name;
        int32 (*Read)(int32);
        // The answer to a row number below 0 differs: most readers return -1, but the watch status
        // and the key count return 0. Row 3 has no flags and an ltu id of -1, which gives the
        // clear values.
        int32 Set, Clear, Below;
    } Cases[] = {
        {"ltu", &LogicTargetUnionData_GetLTU, 12, -1, -1},
        {"rethink", &LogicTargetUnionData_IsRethinkLTUo, 1, 0, -1},
        {"force rethink", &LogicTargetUnionData_IsForceRethinkLTUo, 1, 0, -1},
        {"key action", &LogicTargetUnionData_IsNeedKeyAction, 1, 0, -1},
        {"watch status", &LogicTargetUnionData_IsWatchCantTargetStatus, 1, 0, 0},
        {"target max", &LogicTargetUnionData_GetTargetMax, 2, 0, -1},
        {"key count", &LogicTargetUnionData_GetKeyCntMax, 1, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(C.Read(2), C.Set) << C.Name;
        EXPECT_EQ(C.Read(3), C.Clear) << C.Name;
        EXPECT_EQ(C.Read(-1), C.Below) << C.Name;
    }
}

TEST_F(LogicTargetUnion, DefaultTargetFollowsTheLockups)
{
    using FLockup = FQuorPlanDatabattle_lockupSt;
    Sheets->Rows<FLockup>(PLANDTID_battle_lockup, 3);
    Sheets->Row<FLockup>(PLANDTID_battle_lockup, 0).km_type = 0; // head-on: taken at once
    Sheets->Row<FLockup>(PLANDTID_battle_lockup, 1).km_type = 1;
    Sheets->Row<FLockup>(PLANDTID_battle_lockup, 1).km_direction = 1; // facing: taken unless a later one
    Sheets->Row<FLockup>(PLANDTID_battle_lockup, 2).km_type = 1;      // neither
    // Union 0 is head-on with 8 and takes it although 9 is facing. Union 1 faces 8 and has no such
    // lockup with 9, so 8 remains its target.
    Sheets->Union(0).km_lockup_situation[8] = 0;
    Sheets->Union(0).km_lockup_situation[9] = 1;
    Sheets->Union(1).km_lockup_situation[8] = 1;
    Sheets->Union(1).km_lockup_situation[9] = 2;
    LogicTargetUnion_SetDefaultTarget();
    EXPECT_EQ(Sheets->Union(0).km_target_union_id_default, 8);
    EXPECT_EQ(Sheets->Union(1).km_target_union_id_default, 8);
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{});
}

TEST_F(LogicTargetUnion, NoDefaultTargetKeepsTheEarlierOne)
{
    // Both enemies hold a status that forbids targeting them.
    Sheets->Row<FStatusUnionRow>(PLANDTID_battle_status_union, 40).km_logic_act_no_target = 1;
    Builtins->SetUnionStatus(8, 40);
    Builtins->SetUnionStatus(9, 40);
    // The earlier target stays although union 9 now forbids being targeted as well: a search
    // without result writes nothing.
    Sheets->Union(0).km_target_union_id_default = 9;
    LogicTargetUnion_SetDefaultTarget();
    EXPECT_EQ(Sheets->Union(0).km_target_union_id_default, 9);
    const auto Failed = Builtins->FailedAsserts();
    EXPECT_NE(std::find(Failed.begin(), Failed.end(), "CANT FIND DEFAULT TARGET!!"), Failed.end());
    // The failed search may be reported, but no assert may complain about a union that is not
    // enabled.
    for (const std::string& F : Failed)
        EXPECT_EQ(F.find("is not enable"), std::string::npos) << F;
}

TEST_F(LogicTargetUnion, AConditionOnAMissingDefaultTargetFindsNoUnion)
{
    // Subject 353 keeps the caster's default target; -1 names no union row.
    Sheets->Union(0).km_target_union_id_default = -1;
    // Both calls have the same arguments, so the stored default target alone makes the difference:
    // an empty set for -1, and for 9 the set holding just union 9.
    EXPECT_EQ(LogicGambit_Core(0, -1, 0, -1, -1, 15, 353, 0, 0, 0, 0, 1, 1, 0, -1, 1), 0);
    Sheets->Union(0).km_target_union_id_default = 9;
    EXPECT_EQ(LogicGambit_Core(0, -1, 0, -1, -1, 15, 353, 0, 0, 0, 0, 1, 1, 0, -1, 1), 1 << 9);
}

TEST_F(LogicTargetUnion, ExecGambitRunsTheChosenRowsAction)
{
    FRuleRow& R = Sheets->Row<FRuleRow>(PLANDTID_logic_target_union, 2);
    R.km_exec_type = 0;
    R.km_exec_kind = 672;
    R.km_exec_index = 5;
    Sheets->Union(0).km_logic_target_union_id = 2;
    LogicTargetUnion_ExecGambit(0, 8);
    EXPECT_EQ(BattleMain_LogicFlag_bCheck(5), 1);
    Sheets->Union(0).km_logic_target_union_id = -1;
    // Flag 5 is already set by the first call, so a different index is needed to show that a union
    // without a chosen row runs nothing.
    R.km_exec_index = 6;
    LogicTargetUnion_ExecGambit(0, 8);
    EXPECT_EQ(BattleMain_LogicFlag_bCheck(6), 0);
}
} // namespace
