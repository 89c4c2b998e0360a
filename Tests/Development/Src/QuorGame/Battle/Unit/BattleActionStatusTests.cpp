// The status packages of battle actions, the "would it still change anything"
// tests of the AI and the logic helpers' read-outs of battle_action_data.
#include "Development/Src/QuorGame/Battle/AI/LogicArray.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleActionDataCases.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
using FStatusSetRow = FQuorPlanDatabattle_status_setSt;
using FStatusResetRow = FQuorPlanDatabattle_status_resetSt;
using FLogicActionAttrRow = FQuorPlanDatalogic_action_attrSt;

// Row of battle_action_data that the helpers below fill and query.
constexpr int32 ACT = 3;
// Unit and union are addressed by separate numbers, and each has its own set of held statuses.
constexpr int32 UNIT = 41;
constexpr int32 UNION = 8;
constexpr int32 REVIVE_ROW = 17;
// Stored attribute bit 17 (rebirth) is attribute 14.
constexpr uint32 RebirthAttr = 1u << 17;

// Fixture with one action whose set and reset packages can be filled bit by bit. Tests change the
// action through Action(), fill a package with SetPackage or ResetPackage, then query by status
// number or ask whether the action would still have an effect on a target.
class BattleActionStatus : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        // Four rows make 0 to 3 the valid package ids and 4 the first one outside.
        Sheets->Rows<FStatusSetRow>(PLANDTID_battle_status_set, 4);
        Sheets->Rows<FStatusResetRow>(PLANDTID_battle_status_reset, 4);
        // Row 17 must exist for the reviving check. Row 20 is the first one outside, which the
        // attribute test relies on.
        Sheets->Rows<FLogicActionAttrRow>(PLANDTID_logic_action_attr, 20);
        // Row 17 asks for the rebirth attribute.
        Sheets->Row<FLogicActionAttrRow>(PLANDTID_logic_action_attr, REVIVE_ROW).km_action_filter =
            RebirthAttr;
        // Zero would name package 0, so "no package" has to be stored as -1.
        Action().km_set_status_id = -1;
        Action().km_reset_status_id = -1;
    }
    // Returns a reference into the sheet, so an assignment through it is what the functions under
    // test read next.
    FActionDataRow& Action() { return Sheets->Action(ACT); }
    // Package Row of a status sheet names the unit and union statuses given.
    template <class Row>
    void Package(int32 Sheet, int32 R, std::initializer_list<int32> Unit, std::initializer_list<int32> Union)
    {
        // The template parameter is the row struct of the set or reset sheet; both have the same
        // two status arrays.
        Row& P = Sheets->Row<Row>(Sheet, R);
        // Status S is bit S % 32 of word S / 32: status 40 is bit 8 of word 1. Bits are only ever
        // added, so filling the same row twice gives the union of both lists.
        for (int32 S : Unit)
            P.km_unit_status[S / 32] |= 1u << (S % 32);
        for (int32 S : Union)
            P.km_union_status[S / 32] |= 1u << (S % 32);
    }
    // Fills the row and also points the action at it. A later call with another row moves the
    // action to that row.
    void SetPackage(int32 R, std::initializer_list<int32> Unit, std::initializer_list<int32> Union = {})
    {
        Package<FStatusSetRow>(PLANDTID_battle_status_set, R, Unit, Union);
        Action().km_set_status_id = int16(R);
    }
    void ResetPackage(int32 R, std::initializer_list<int32> Unit, std::initializer_list<int32> Union = {})
    {
        Package<FStatusResetRow>(PLANDTID_battle_status_reset, R, Unit, Union);
        Action().km_reset_status_id = int16(R);
    }
    // The statuses 0-63 (and two outside) for which Query(action, status) is 1.
    std::set<int32> Named(int32 (*Query)(int32, int32))
    {
        // A set keeps the comparison independent of order and shows on failure which statuses were
        // wrongly named or missed.
        std::set<int32> Out;
        // -1 and 64 are asked as well. They lie outside the two words, so an answer other than 0
        // would put them into the result.
        for (int32 S = -1; S <= 64; ++S)
            if (Query(ACT, S))
                Out.insert(S);
        return Out;
    }
    std::vector<std::string> Reports() const { return Builtins->FailedAsserts(); }
};

TEST_F(BattleActionStatus, PackagesNameTheirUnitAndUnionStatuses)
{
    // 0, 31, 32 and 63 are the first and last bits of both words, where a wrong word index or
    // shift would show.
    SetPackage(1, {0, 31, 32, 63}, {5, 40});
    ResetPackage(2, {7, 33}, {62});
    EXPECT_EQ(Named(L_BattleStatus_GetStatusSet2Unit), (std::set<int32>{0, 31, 32, 63}));
    EXPECT_EQ(Named(L_BattleStatus_GetStatusSet2Union), (std::set<int32>{5, 40}));
    EXPECT_EQ(Named(L_BattleStatus_GetStatusReset2Unit), (std::set<int32>{7, 33}));
    EXPECT_EQ(Named(L_BattleStatus_GetStatusReset2Union), (std::set<int32>{62}));
    // The queries also covered statuses -1 and 64, so a status out of range is answered with 0 and
    // not reported.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(BattleActionStatus, ActionWithoutPackagesGivesAndTakesNothing)
{
    // Row 0 is filled so that reading it by mistake gives status 3 instead of an empty set that
    // would look right.
    Package<FStatusSetRow>(PLANDTID_battle_status_set, 0, {3}, {3});
    Package<FStatusResetRow>(PLANDTID_battle_status_reset, 0, {3}, {3});
    for (auto Query : {L_BattleStatus_GetStatusSet2Unit, L_BattleStatus_GetStatusSet2Union,
                       L_BattleStatus_GetStatusReset2Unit, L_BattleStatus_GetStatusReset2Union})
        EXPECT_TRUE(Named(Query).empty()) << "row 0 is not read for id -1";
    // The unit holds nothing, so status 3 of row 0 would count as new and turn this into 1.
    EXPECT_EQ(L_BattleUnit_IsActionEffected2StatusSet(UNIT, ACT, 0), 0);
    EXPECT_EQ(L_BattleUnion_IsActionEffected2StatusSet(UNION, ACT, 0), 0);
}

TEST_F(BattleActionStatus, RevivingActionReleasesTheDeadStatusesWithoutAPackage)
{
    // The set-up left both package ids at -1, so whatever is released now comes from the attribute
    // alone.
    Action().km_action_attr = RebirthAttr;
    EXPECT_EQ(Named(L_BattleStatus_GetStatusReset2Unit), (std::set<int32>{1, 2}));
    EXPECT_EQ(Named(L_BattleStatus_GetStatusReset2Union), (std::set<int32>{1}));
    // A reset has an effect only on a status the target holds; without this line the next check
    // would give 0.
    Builtins->SetUnitStatus(UNIT, 1);
    EXPECT_EQ(L_BattleUnit_IsActionEffected2StatusReset(UNIT, ACT, 0), 1);
    Builtins->SetUnionStatus(UNION, 1);
    EXPECT_EQ(L_BattleUnion_IsActionEffected2StatusReset(UNION, ACT, 0), 1);

    // The package adds to the statuses released by the attribute; it does not replace them.
    ResetPackage(1, {9});
    EXPECT_EQ(Named(L_BattleStatus_GetStatusReset2Unit), (std::set<int32>{1, 2, 9}));
    // With the attribute gone only the 9 of the package is left, so the attribute is evaluated on
    // each query.
    Action().km_action_attr = 0;
    EXPECT_EQ(Named(L_BattleStatus_GetStatusReset2Unit), (std::set<int32>{9}));
}

TEST_F(BattleActionStatus, AttributeRowMatchesWhenTheActionHasEveryFilterFlag)
{
    struct FCase
    {
        uint32 Filter, Attr;
        int32 Match;
    };
    // The row matches when no filter flag is missing from the action. Further action flags do no
    // harm, so bit 17 with bit 3 passes a filter of bit 17. For the full filter bit 0 is ignored
    // and the missing bit 31 alone causes the mismatch.
    const FCase Cases[] = {
        {1u << 17, 1u << 17, 1},
        {1u << 17, (1u << 17) | (1u << 3), 1},
        {(1u << 17) | (1u << 3), 1u << 17, 0}, // an AND match
        {1u << 8, 1u << 9, 0},
        {0, 0, 1},             // an empty filter asks for nothing
        {1u << 0, 0, 1},       // stored bit 0 is not carried by either mask
        {~0u, 0x7FFFFFFFu, 0}, // stored bit 31 missing
    };
    for (const FCase& C : Cases)
    {
        // Row 5 is used so that the reviving filter in row 17 stays as the set-up made it.
        Sheets->Row<FLogicActionAttrRow>(PLANDTID_logic_action_attr, 5).km_action_filter = C.Filter;
        Action().km_action_attr = C.Attr;
        EXPECT_EQ(L_BattleActionData_IsAttrXX(ACT, 5), C.Match) << std::hex << C.Filter << "/" << C.Attr;
    }
    EXPECT_TRUE(Reports().empty());
    // A row outside the sheet counts as no match and is reported; it is not taken for an empty
    // filter, which would match.
    EXPECT_EQ(L_BattleActionData_IsAttrXX(ACT, 20), 0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Invalid logic_action_attr row detected.(%d)\n"});
}

TEST_F(BattleActionStatus, SetEffectCountsStatusesTheTargetLacks)
{
    // The two statuses lie in different words, so the test fails if only the first word is
    // compared.
    SetPackage(1, {4, 40});
    Builtins->SetUnitStatus(UNIT, 4);
    EXPECT_EQ(L_BattleUnit_IsActionEffected2StatusSet(UNIT, ACT, 0), 1) << "status 40 is still new";
    Builtins->SetUnitStatus(UNIT, 40);
    EXPECT_EQ(L_BattleUnit_IsActionEffected2StatusSet(UNIT, ACT, 0), 0) << "the target holds both";
    // Without an action there is nothing to give, whatever the target holds.
    EXPECT_EQ(L_BattleUnit_IsActionEffected2StatusSet(UNIT, -1, 0), 0);
}

TEST_F(BattleActionStatus, ResetEffectCountsHeldStatusesThePackageNames)
{
    ResetPackage(1, {6});
    EXPECT_EQ(L_BattleUnit_IsActionEffected2StatusReset(UNIT, ACT, 0), 0) << "nothing to release";
    // Holding a status is not enough; it must be one the package names.
    Builtins->SetUnitStatus(UNIT, 7);
    EXPECT_EQ(L_BattleUnit_IsActionEffected2StatusReset(UNIT, ACT, 0), 0) << "holds another status";
    Builtins->SetUnitStatus(UNIT, 6);
    EXPECT_EQ(L_BattleUnit_IsActionEffected2StatusReset(UNIT, ACT, 0), 1);
    EXPECT_EQ(L_BattleUnit_IsActionEffected2StatusReset(UNIT, -1, 0), 0);
}

// Mode 1 leaves out what another planned action has reserved; mode 0 does not
// look at reservations; any other mode counts nothing.
TEST_F(BattleActionStatus, ModeDecidesWhetherReservationsCount)
{
    // Four different statuses keep the cases apart: 10 and 11 are given, 12 and 13 are taken away,
    // for the unit and the union in turn.
    SetPackage(1, {10}, {11});
    ResetPackage(2, {12}, {13});
    // The reset cases need held statuses to count in mode 0. The set cases need 10 and 11 to be
    // absent, so those are left out.
    Builtins->SetUnitStatus(UNIT, 12);
    Builtins->SetUnionStatus(UNION, 13);
    // Statuses 10-13 are reserved in every reservation word of the unit and the union.
    constexpr int32 Reserved = 0xF << 10;
    // Set and reset reservations are kept in separate entries, and those of the unit are not at
    // the same places as those of the union.
    for (int32 Entry : {2, 4})
        BattleUnit_SetLogicArray(UNIT, Entry, Reserved);
    for (int32 Entry : {0, 2})
        BattleUnion_SetLogicArray(UNION, Entry, Reserved);
    struct FCase
    {
        const char* Name;
        int32 (*Test)(int32, int32, int32);
        int32 Index;
    };
    const FCase Cases[] = {
        {"unit set", L_BattleUnit_IsActionEffected2StatusSet, UNIT},
        {"unit reset", L_BattleUnit_IsActionEffected2StatusReset, UNIT},
        {"union set", L_BattleUnion_IsActionEffected2StatusSet, UNION},
        {"union reset", L_BattleUnion_IsActionEffected2StatusReset, UNION},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(C.Test(C.Index, ACT, 0), 1) << C.Name << ": mode 0 ignores reservations";
        // The status sets are the same as in mode 0, so the 0 can only come from the reservations.
        EXPECT_EQ(C.Test(C.Index, ACT, 1), 0) << C.Name;
        EXPECT_EQ(C.Test(C.Index, ACT, 2), 0) << C.Name;
    }
    // Without reservations mode 1 counts as mode 0.
    LogicArray_STReserve_AllClear();
    EXPECT_EQ(L_BattleUnit_IsActionEffected2StatusSet(UNIT, ACT, 1), 1);
    EXPECT_EQ(L_BattleUnion_IsActionEffected2StatusReset(UNION, ACT, 1), 1);
}

TEST_F(BattleActionStatus, UnionTestsAskTheUnionStatusesNotTheUnits)
{
    SetPackage(1, {}, {20});
    // If the union test asked the unit statuses, it would find 20 here and give 0 instead of 1.
    Builtins->SetUnitStatus(UNION, 20); // a unit with the union's number
    EXPECT_EQ(L_BattleUnion_IsActionEffected2StatusSet(UNION, ACT, 0), 1);
    Builtins->SetUnionStatus(UNION, 20);
    EXPECT_EQ(L_BattleUnion_IsActionEffected2StatusSet(UNION, ACT, 0), 0);
    EXPECT_EQ(L_BattleUnit_IsActionEffected2StatusSet(UNION, ACT, 0), 0) << "no unit status in the package";
}

TEST_F(BattleActionStatus, PackageOutsideItsSheetIsReportedAndNamesNothing)
{
    // 4 is the first id behind the four rows and 9 lies further out; both must be caught before
    // the sheet is read.
    Action().km_set_status_id = 4;
    Action().km_reset_status_id = 9;
    EXPECT_EQ(L_BattleStatus_GetStatusSet2Unit(ACT, 3), 0);
    EXPECT_EQ(L_BattleStatus_GetStatusReset2Union(ACT, 3), 0);
    // One report per query. The extra brackets keep the commas of the constructor from splitting
    // the macro arguments.
    EXPECT_EQ(Reports(), (std::vector<std::string>(2, "Invalid status package detected.(%d)\n")));
}

TEST_F(BattleActionStatus, LogicReadOutsByOffsetAndBit)
{
    // These readers use other bits than their namesakes without the prefix: weapon arts is bit 22
    // of word 108 here, but bit 21 of word 112 in BattleActionData_IsWeaponArts. One cannot stand
    // in for the other.
    const FBitCase Cases[] = {
        {"weapon arts", L_BattleActionData_IsWeaponArts, 108, 22},
        {"unique arts", L_BattleActionData_IsUniqueArts, 108, 23},
        {"targets its user", L_BattleActionData_TargetIsMe, 112, 22},
        {"targets the leader", L_BattleActionData_TargetIsLeader, 112, 23},
        {"paralysis", L_BattleActionData_CantUseInParalyze, 116, 14},
        {"silence", L_BattleActionData_CantUseInSilent, 116, 15},
    };
    ExpectBitTests(*Sheets, PLANDTID_battle_action_data, ACT, {108, 112, 116}, Cases);
    // Empties the recorder so that the check below judges only the two calls with a negative
    // action.
    Builtins->Clear();
    EXPECT_EQ(L_BattleActionData_IsWeaponArts(-1), 0);
    EXPECT_EQ(L_BattleActionData_IsUniqueArts(-1), 0);
    EXPECT_TRUE(Reports().empty()) << "a negative action is no action, not a bad one";

    Action().km_set_status_id = 12;
    Action().km_reset_status_id = -1;
    // A negative level must come back unchanged, so the field has to be read with its sign.
    Action().km_skill_lv = -2;
    EXPECT_EQ(L_BattleActionData_GetSetStatusId(ACT), 12);
    EXPECT_EQ(L_BattleActionData_GetResetStatusId(ACT), -1);
    EXPECT_EQ(L_BattleActionData_GetSkillLevel(ACT), -2);
}

TEST(BattleActionStatusTable, EveryFunctionIsRegisteredWithItsArgumentCount)
{
    // The effect tests take three arguments: the unit or union, the action and the mode. The
    // status queries take two, the action and the status.
    std::vector<std::pair<std::string, int32>> Names = {
        {"L_BattleActionData_IsWeaponArts", 1},
        {"L_BattleActionData_IsUniqueArts", 1},
        {"L_BattleActionData_IsAttrXX", 2},
        {"L_BattleStatus_GetStatusSet2Unit", 2},
        {"L_BattleStatus_GetStatusSet2Union", 2},
        {"L_BattleStatus_GetStatusReset2Unit", 2},
        {"L_BattleStatus_GetStatusReset2Union", 2},
        {"L_BattleUnit_IsActionEffected2StatusSet", 3},
        {"L_BattleUnit_IsActionEffected2StatusReset", 3},
        {"L_BattleUnion_IsActionEffected2StatusSet", 3},
        {"L_BattleUnion_IsActionEffected2StatusReset", 3},
    };
    // Adds the names from the shared field and bit lists, so these need no entry by hand.
    VDK_ACTION_STATUS_FIELDS(VDK_ONE_ARGUMENT_NAME)
    VDK_ACTION_STATUS_BITS(VDK_ONE_ARGUMENT_NAME)
    ExpectRegistered(Names);
}
} // namespace
