// The AI's flag sets, angle and distance measures and survivor counts.
#include "Development/Src/QuorGame/Battle/AI/LogicCommon.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{
using FInts = std::vector<int32>;

// Has no set-up of its own: each test enters the units and fills the sheets it needs. Built-in
// calls and failed asserts pile up in Builtins until Clear, so counts depend on where Clear was
// last called.
class LogicCommon : public FBattleTest
{
protected:
    // Enters unit Unit in its union's slot (a monster of row 0).
    void Enter(int32 Unit)
    {
        // With no player character (-1), monster row 0 identifies the unit; the distance test
        // relies on that row.
        FUnitBattleRow& U = Sheets->Unit(Unit);
        U.km_is_entry = 1;
        U.km_id_pc = -1;
        U.km_id_mons = 0;
        U.km_is_entry_model = 1;
        // Unit ids run five to a union: unit 41 goes to union 8 (41 / 5), slot 1 (41 % 5).
        FUnionBattleRow& R = Sheets->Union(Unit / 5);
        R.km_is_enable = 1;
        // The slots are separate fields, so a table of pointers lets the slot number pick one. The
        // other slots are left as they are.
        s_short* Slots[] = {&R.km_unit_id0, &R.km_unit_id1, &R.km_unit_id2, &R.km_unit_id3, &R.km_unit_id4};
        *Slots[Unit % 5] = s_short(Unit);
    }
    // Failed asserts since the last Clear, not since the start of the test.
    int32 Asserts() const { return int32(Builtins->FailedAsserts().size()); }
};

TEST_F(LogicCommon, FlagSetsKeepBit31OutAndReportBadMembers)
{
    struct FCase
    {
        const char* Name;
        int32 Result, Expected;
    };
    // The calls run while this table is built, so their asserts are already recorded before the
    // loop. OFF drops bit 31 from the set whether or not the member is valid: 0x80000003 without
    // member 0 gives 2, and 0x80000005 gives 5 even though member 31 is refused.
    const FCase Cases[] = {
        {"part", LogicCommon_BITFLG_PART(30), 1 << 30},
        {"on", LogicCommon_BITFLG_ON(1, 4), 0x11},
        {"off", LogicCommon_BITFLG_OFF(0x11, 4), 1},
        {"off drops bit 31", LogicCommon_BITFLG_OFF(INT_MIN | 3, 0), 2},
        {"chk gives the bit", LogicCommon_BITFLG_CHK(0x30, 5), 0x20},
        {"chk of a non-member", LogicCommon_BITFLG_CHK(0x30, 6), 0},
        {"part of 31", LogicCommon_BITFLG_PART(31), 0},
        {"on of -1", LogicCommon_BITFLG_ON(5, -1), 5},
        {"off of 31", LogicCommon_BITFLG_OFF(INT_MIN | 5, 31), 5},
        {"chk of 31", LogicCommon_BITFLG_CHK(INT_MIN, 31), 0},
    };
    // The table ran every call once; a bad member reports once in PART and once more in ON, OFF and CHK.
    for (const FCase& C : Cases)
        EXPECT_EQ(C.Result, C.Expected) << C.Name;
    // One report from PART(31), plus two each from ON(-1), OFF(31) and CHK(31): 1 + 3 * 2 = 7.
    EXPECT_EQ(Asserts(), 7);
    Builtins->Clear();
    LogicCommon_BITFLG_ON(0, 31);
    const auto Failed = Builtins->FailedAsserts();
    ASSERT_EQ(Failed.size(), 2u);
    // rfind with position 0 tests only how the text begins, so whatever follows the message is not
    // compared. The order shows that ON reports before it reaches PART.
    EXPECT_EQ(Failed[0].rfind("LogicCommon_BITFLG_ON : INVALID INPUT NUM", 0), 0u) << Failed[0];
    EXPECT_EQ(Failed[1].rfind("LogicCommon_BITFLG_PART : INVALID INPUT NUM", 0), 0u) << Failed[1];
}

TEST_F(LogicCommon, RandomMemberDrawsAmongTheMembersInOrder)
{
    EXPECT_EQ(LogicCommon_BITFLG_GET_RAND(0), -1);
    // Bit 31 makes the set negative, and that alone gives -1, although member 0 is in it.
    EXPECT_EQ(LogicCommon_BITFLG_GET_RAND(INT_MIN | 1), -1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 0) << "no draw for an empty or negative set";
    // A draw is an index into the members in rising order. For {3, 9, 30} the draws 0, 2 and 1
    // give 3, 30 and 9.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {0, 2, 1});
    const int32 Set = (1 << 3) | (1 << 9) | (1 << 30);
    EXPECT_EQ(LogicCommon_BITFLG_GET_RAND(Set), 3);
    EXPECT_EQ(LogicCommon_BITFLG_GET_RAND(Set), 30);
    EXPECT_EQ(LogicCommon_BITFLG_GET_RAND(Set), 9);
    // The argument is the number of members, not the highest one.
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_GetRandom).at(0).Args, (FInts{3}));
}

// The built-ins give the raw difference; the measures fold it into 0-179.
TEST_F(LogicCommon, AnglesFoldIntoHalfATurn)
{
    // The unit measures report a unit that has not entered, so both must be in place for the loop
    // to see no asserts.
    Enter(40);
    Enter(45);
    struct FCase
    {
        const char* Name;
        int32 (*Measure)(int32, int32, int32);
        // The built-in that Measure relies on; it is pinned to RawAngle so that only the folding
        // is tested.
        EBuiltin Raw;
        int32 A, B, Offset, RawAngle, Degrees;
    };
    // Raw angles span a turn in about 65535 steps, and fractions of a degree are cut: 16383 * 360
    // / 65535 is 89.997, hence 89. An offset of 90 brings that to 0, while 360 changes nothing.
    // The union measure runs the other way round, so raw 0 gives 179 and raw 32767 gives 0.
    const FCase Cases[] = {
        {"straight ahead", LogicCommon_GetUnitDiffAngle, EBuiltin::_Prog_GetUnitDiffAngle, 40, 45, 0, 0, 0},
        {"straight behind", LogicCommon_GetUnitDiffAngle, EBuiltin::_Prog_GetUnitDiffAngle, 40, 45, 0, 32768,
         179},
        {"a quarter turn the other way", LogicCommon_GetUnitDiffAngle, EBuiltin::_Prog_GetUnitDiffAngle, 40,
         45, 0, 49151, 90},
        {"offset turns the facing", LogicCommon_GetUnitDiffAngle, EBuiltin::_Prog_GetUnitDiffAngle, 40, 45,
         90, 16383, 0},
        {"offset of a full turn", LogicCommon_GetUnitDiffAngle, EBuiltin::_Prog_GetUnitDiffAngle, 40, 45, 360,
         16383, 89},
        {"unit to union", LogicCommon_GetUnit2UnionDiffAngle, EBuiltin::_Prog_GetUnit2UnionDiffAngle, 40, 9,
         0, 16383, 89},
        {"union facing the caster", LogicCommon_GetUnionDiffAngle, EBuiltin::_Prog_GetUnionDiffAngle, 8, 9, 0,
         0, 179},
        {"caster behind the union", LogicCommon_GetUnionDiffAngle, EBuiltin::_Prog_GetUnionDiffAngle, 8, 9, 0,
         32767, 0},
    };
    for (const FCase& C : Cases)
    {
        // Drops the calls of the previous case, so after the loop only those of the last one
        // remain. The argument check below therefore needs a union case at the end of the table.
        Builtins->Clear();
        Builtins->Fixed(C.Raw, C.RawAngle);
        EXPECT_EQ(C.Measure(C.A, C.B, C.Offset), C.Degrees) << C.Name;
        EXPECT_EQ(Builtins->FailedAsserts().size(), 0u) << C.Name;
    }
    // The union measure asks for B's facing toward A.
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_GetUnionDiffAngle).at(0).Args, (FInts{9, 8}));
    // A unit that is not in the battle is reported; the measure still runs.
    Builtins->Clear();
    // Unit 50 was never entered, unlike 40 and 45.
    Builtins->Fixed(EBuiltin::_Prog_GetUnitDiffAngle, 0);
    EXPECT_EQ(LogicCommon_GetUnitDiffAngle(40, 50, 0), 0);
    EXPECT_EQ(Builtins->FailedAsserts(), (std::vector<std::string>{"target_unit_id disable"}));
}

TEST_F(LogicCommon, DistancesLessTheCylindersAndTheTargetLimit)
{
    Enter(40);
    Enter(45);
    Sheets->Rows<FUnitCharactersRow>(PLANDTID_unit_characters, 2);
    // Reached from a unit in steps: monster row 0 names character row 1, which holds the radius.
    Sheets->Row<FUnitCharactersRow>(PLANDTID_unit_characters, 1).km_cylinder_radius = 60;
    // Both are monsters of row 0, whose character is row 1.
    Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 0).km_chara_id = 1;
    Builtins->Fixed(EBuiltin::_Prog_CalcDistanceUnit2Unit, 1000);
    // Both radii come off the centre distance: 1000 - 60 - 60 = 880.
    EXPECT_EQ(LogicCommon_GetDistance(40, 45), 880);

    // The limit itself is out of range: 5999 passes and 6000 does not.
    const std::pair<int32, int32> Limits[] = {{5999, 1}, {6000, 0}, {6001, 0}};
    for (const auto& [Distance, Expected] : Limits)
    {
        Builtins->Fixed(EBuiltin::_Prog_GetUnionDistance, Distance);
        EXPECT_EQ(LogicCommon_IsEnableTargetDistance(8, 9), Expected) << Distance;
    }
}

TEST_F(LogicCommon, OpenSpaceTestsThreeMirroredDirections)
{
    Enter(40);
    // A facing other than 0 shows that it is added to each direction.
    Sheets->Unit(40).km_angle = 100;
    FInts Directions;
    // Answering 1 each time keeps the test going through all three directions while they are
    // recorded.
    Builtins->Answer(EBuiltin::_Prog_CheckID_OpenSpace,
                     [&](const BuiltinArgs& A)
                     {
                         Directions.push_back(A.Int(2));
                         return 1;
                     });
    EXPECT_EQ(LogicCommon_CheckID_OpenSpace(40, 350, 500), 1);
    // 10, 25 and 355 degrees from the facing.
    EXPECT_EQ(Directions, (FInts{10 * 65535 / 360 + 100, 25 * 65535 / 360 + 100, 355 * 65535 / 360 + 100}));
    // The two views of a call are indexed differently: Int(2) in the callback is the direction,
    // while Args.at(2) is the distance.
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_CheckID_OpenSpace).at(0).Args.at(2), 500);

    // The first closed direction ends the test.
    Builtins->Clear();
    Builtins->Queue(EBuiltin::_Prog_CheckID_OpenSpace, {1, 0, 1});
    // Removes the recording callback, which would otherwise still refer to this test's Directions.
    Builtins->Answer(EBuiltin::_Prog_CheckID_OpenSpace, nullptr);
    EXPECT_EQ(LogicCommon_CheckID_OpenSpace(40, 0, 500), 0);
    // The second answer, 0, settles the result, so the third is not asked for.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_CheckID_OpenSpace), 2);
}

TEST_F(LogicCommon, SurvivorsAreCountedBySide)
{
    // By union: 0 and 1 in union 0, 5 in union 1, 40 and 41 in union 8, 45 in union 9 and 50 in
    // union 10.
    for (int32 Unit : {0, 1, 5, 40, 41, 45, 50})
        Enter(Unit);
    Builtins->SetUnionStatus(10, 1); // union 10 (unit 50) is beaten
    Builtins->SetUnitStatus(41, 1);  // unit 41 is dead
    struct FCase
    {
        int32 Union, bSameSide, Unions, Units;
    };
    // One side has unions 0 and 1 with units 0, 1 and 5. The other has unions 8 and 9, as 10 is
    // beaten, with units 40, 45 and 50, as 41 is dead. Each side is asked for both as its own and
    // as the opposing one.
    const FCase Cases[] = {
        {0, 1, 2, 3},
        {0, 0, 2, 3}, // units of union 10 still count when they live
        {8, 1, 2, 3},
        {9, 0, 2, 3},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(LogicCommon_GetSurvivedUnionNum(C.Union, C.bSameSide), C.Unions) << C.Union << C.bSameSide;
        EXPECT_EQ(LogicCommon_GetSurvivedUnitNum(C.Union, C.bSameSide), C.Units) << C.Union << C.bSameSide;
    }
    EXPECT_EQ(LogicCommon_GetSurvivedUnitNumInUnion(0), 2);

    // Unions 0, 1, 8 and 9 survive; union 1 has ended its turn.
    Sheets->Union(1).km_is_turn_end = 1;
    for (int32 U : {0, 1, 8, 9, 10})
        Sheets->Union(U).km_command = -1;
    // Four surviving unions less union 1 leave 3; union 10 is not counted even though its turn has
    // not been ended here.
    EXPECT_EQ(LogicCommon_GetNotTurnEndUnionCount(), 3);
}
TEST_F(LogicCommon, FrontRatioAddsFormationsAndCommands)
{
    using FJinRow = FQuorPlanDatabattle_jin_dataSt;
    using FCommandRow = FQuorPlanDatabattle_commandSt;
    // Two rows per sheet let the choosing union 2 use row 0 and the chosen union 9 use row 1, so
    // each side's share comes from its own field.
    Sheets->Rows<FJinRow>(PLANDTID_battle_jin_data, 2);
    Sheets->Rows<FCommandRow>(PLANDTID_battle_command, 2);
    Sheets->Row<FJinRow>(PLANDTID_battle_jin_data, 0).km_add_select_front_ratio = 3;
    Sheets->Row<FJinRow>(PLANDTID_battle_jin_data, 1).km_base_selected_front_ratio = 40;
    Sheets->Row<FCommandRow>(PLANDTID_battle_command, 0).km_add_select_front_ratio = 5;
    Sheets->Row<FCommandRow>(PLANDTID_battle_command, 1).km_add_selected_front_ratio = 200;
    Sheets->Union(2).km_jin_type = 0;
    Sheets->Union(9).km_jin_type = 1;
    // -1 means no command; 0 would already name a row and add its ratio.
    Sheets->Union(2).km_command = -1;
    Sheets->Union(9).km_command = -1;
    EXPECT_EQ(LogicCommon_GetSelectFrontRatio(2, 9), 43) << "formations alone";
    Sheets->Union(2).km_command = 0;
    Sheets->Union(9).km_command = 1;
    // Formations give 3 + 40 and commands 5 + 200, together 248.
    EXPECT_EQ(LogicCommon_GetSelectFrontRatio(2, 9), 248);
}
} // namespace
