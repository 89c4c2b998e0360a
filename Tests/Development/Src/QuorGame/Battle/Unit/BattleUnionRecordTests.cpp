// The battle union record: the cleared row, entry flags, membership, side and
// type tests, union status classes, side counts, turn flags and termination.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleContentFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/ExtraBattleRows.h"
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleTensionRecording.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using FStrings = std::vector<std::string>;
using FInts = std::vector<int32>;

// The calculation's services that the termination reaches by name, as
// recordable stand-ins in place of the calculation's.
int32 UnitDamge_KillUnit(int32 Killer, int32 Unit, int32 A2, int32 A3, int32 A4, int32 A5, int32 bQuiet,
                         int32 bCollateral)
{
    return BattleStandIn("UnitDamge_KillUnit", Unit, Killer, Unit, A2, A3, A4, A5, bQuiet, bCollateral);
}
// The number is the function's parameter count, so it has to change together with the signature
// above.
BATTLE_FUNCTION_OVERRIDE(UnitDamge_KillUnit, 8)
int32 BtlRankCalc_DefeatUnion(int32 Union)
{
    return BattleStandIn("BtlRankCalc_DefeatUnion", -1, Union);
}
BATTLE_FUNCTION_OVERRIDE(BtlRankCalc_DefeatUnion, 1)
int32 UnitDamage_SendEventMessageUnionDead(int32 Union)
{
    return BattleStandIn("UnitDamage_SendEventMessageUnionDead", 0, Union);
}
BATTLE_FUNCTION_OVERRIDE(UnitDamage_SendEventMessageUnionDead, 1)

class BattleUnionRecord : public FBattleTest
{
protected:
    // The base set-up must run first because it provides Sheets. The row counts matter to the
    // tests: with four command rows, command 9 lies past the sheet, and with eight status rows the
    // status class test can walk statuses 0 to 7.
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FQuorPlanDatat_temp_workSt>(PLANDTID_t_temp_work, 4);
        Sheets->Rows<FQuorPlanDatabattle_status_unionSt>(PLANDTID_battle_status_union, 8);
        Sheets->Rows<FQuorPlanDatabattle_commandSt>(PLANDTID_battle_command, 4);
    }
    FUnionBattleRow& Union(int32 N) { return Sheets->Union(N); }
    FUnitBattleRow& Unit(int32 U) { return Sheets->Unit(U); }
    FStrings Asserts() const { return Builtins->FailedAsserts(); }
    // Status 1 marks a unit as dead. The unit stays entered in its union, which is what lets tests
    // tell "dead" apart from "not entered".
    void Dead(int32 U) { Builtins->SetUnitStatus(U, 1); }
    FBattleMainWorkRow& Main() { return BattleMain_GetRow(); }
};

// Rows 0 to 7 are the player side and 8 to 15 the monster side. IsMonsUnion answers 1 for whatever
// is not a player row, so -1 and 16 also give 1, while both enable tests give 0 for them.
TEST_F(BattleUnionRecord, IndexOutsideTheSidesIsNeitherEnabledNorAPlayerUnion)
{
    // The two flags sit on the rows either side of the border, and on different fields. A test
    // reading the wrong flag, or a row one off, would fail in the case for 7 or 8.
    Union(7).km_is_enable = Union(8).km_is_enable_menu = 1;
    struct FCase
    {
        int32 Union, Enable, Menu, PC, Mons;
    };
    const FCase Cases[] = {
        {-1, 0, 0, 0, 1}, {0, 0, 0, 1, 0},  {7, 1, 0, 1, 0},
        {8, 0, 1, 0, 1},  {15, 0, 0, 0, 1}, {16, 0, 0, 0, 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Union);
        EXPECT_EQ(BattleUnion_IsEnable(C.Union), C.Enable);
        EXPECT_EQ(BattleUnion_IsEnableMenu(C.Union), C.Menu);
        EXPECT_EQ(BattleUnion_IsPCUnion(C.Union), C.PC);
        EXPECT_EQ(BattleUnion_IsMonsUnion(C.Union), C.Mons);
    }
    EXPECT_TRUE(Asserts().empty());
    // The Direct variant also answers 0 outside the record but reports it, whereas the plain tests
    // above accept any index silently.
    EXPECT_EQ(BattleUnion_IsEnableDirect(16), 0);
    EXPECT_THAT(Asserts(), testing::ElementsAre("Invalid union index detected.(unionIdx = %d)\n"));
}

TEST_F(BattleUnionRecord, ClearedRowHasNoneFieldsRadiusAndDefaultTarget)
{
    struct FCase
    {
        int32 TypeRows;
        uint8 IsAlly;
        int32 DefaultTarget;
    };
    // The default target follows is_ally of type 0, the type a cleared row has. An ally aims at
    // row 8, the first monster row; a type that is no ally aims at row 0, and so does a row whose
    // type has no sheet row at all.
    const FCase Cases[] = {{2, 1, 8}, {2, 0, 0}, {0, 0, 0}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "type rows " << C.TypeRows << ", is_ally " << int32(C.IsAlly));
        Sheets->Rows<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, C.TypeRows);
        // With zero type rows there is no row to write the flag into.
        if (C.TypeRows)
            Sheets->Poke<uint8>(PLANDTID_define_union_type, 0, 0, C.IsAlly);
        // The fill byte 0x33 is neither 0 nor 0xFF, so a field the clear leaves out keeps a value
        // that matches none of the expectations below.
        std::memset(&Union(3), 0x33, sizeof(FUnionBattleRow));
        EXPECT_EQ(BattleUnion_ClearParamDirect(3), -1);

        const FUnionBattleRow& U = Union(3);
        // The radius is read by its offset instead of its field name, which also pins its place in
        // the row.
        EXPECT_EQ(Sheets->Peek<int32>(PLANDTID_t_union_battle, 3, 260), 350);
        EXPECT_EQ(U.km_target_union_id_default, C.DefaultTarget);
        EXPECT_THAT(U.km_target_unit_array, testing::Each(-1));
        EXPECT_THAT(U.km_lockup, testing::Each(-1));
        EXPECT_THAT(U.km_lockup_release, testing::Each(-1));
        EXPECT_THAT(U.km_lockup_situation, testing::Each(0));
        // The fields differ in width, so they are widened to int32 first. A -1 stays -1 through
        // sign extension and one comparison serves them all.
        for (int32 Field :
             {int32(U.km_unit_id0), int32(U.km_unit_id4), int32(U.km_command),
              int32(U.km_logic_target_union_id), int32(U.km_last_command), int32(U.km_target_union_id),
              int32(U.km_sub_target_union_id), int32(U.km_last_target_union_id),
              int32(U.km_logic_target_unit), int32(U.km_pre_command), int32(U.km_temp_sub_target_union_id),
              int32(U.km_lockup_pos_x), int32(U.km_lockup_pos_y), int32(U.km_map_symbol_id),
              int32(U.km_entry_monster_union_id)})
            EXPECT_EQ(Field, -1);
        EXPECT_EQ(U.km_is_enable, 0);
        EXPECT_EQ(U.km_targeted_count, 0);
        EXPECT_EQ(U.km_bad_status1, 0);
        // Five unit ids, six ids and targets, 32 candidates, the AI target,
        // eleven pre/post/temp fields (2 bytes each); six lock-up bytes; the
        // lock-up position (2 x 2); the map symbol and the entry id (2 x 4).
        const auto* Bytes = reinterpret_cast<const uint8*>(&U);
        // The sum is 55 two-byte values, or 110 bytes, plus 6 + 4 + 8, giving 128. Counting bytes
        // over the whole row also catches a -1 written to a field the list above does not name.
        // The radius 350 is 0x015E and adds no 0xFF byte.
        EXPECT_EQ(std::count(Bytes, Bytes + sizeof(FUnionBattleRow), uint8(0xFF)),
                  (5 + 6 + 32 + 1 + 11) * 2 + 6 + 4 + 8);
    }
}

// Player and monster clears take a slot within their side, not a row. Monster slot 0 is row 8, so
// a missing offset of 8 would clear row 0 instead and fail both checks.
TEST_F(BattleUnionRecord, ClearsReachTheirRows)
{
    struct FCase
    {
        const char* Name;
        std::function<int32()> Clear;
        FInts Cleared;
    };
    const FCase Cases[] = {
        {"all", [] { return BattleUnion_InitAll(); }, {0, 3, 8, 15}},
        {"player slot 3", [] { return BattleUnionPlayer_ClearParam(3); }, {3}},
        {"monster slot 0", [] { return BattleUnionMonster_ClearParam(0); }, {8}},
    };
    for (const FCase& C : Cases)
    {
        for (int32 N : {0, 3, 8, 15})
        {
            // Both marks are the opposite of what a clear leaves (0 and 350). They are set again
            // for each case because the fixture is not rebuilt, and the rows cleared by the case
            // before would otherwise look cleared here too.
            Union(N).km_is_enable = 1;
            Union(N).km_radius = 0;
        }
        EXPECT_EQ(C.Clear(), -1) << C.Name;
        for (int32 N : {0, 3, 8, 15})
        {
            const bool bCleared = std::find(C.Cleared.begin(), C.Cleared.end(), N) != C.Cleared.end();
            EXPECT_EQ(Union(N).km_is_enable, bCleared ? 0 : 1) << C.Name << " row " << N;
            EXPECT_EQ(Union(N).km_radius, bCleared ? 350 : 0) << C.Name << " row " << N;
        }
    }
}

// Rows 0 and 2 are taken on the player side and row 8 on the monster side, which leaves 8 - 2 = 6
// and 8 - 1 = 7 empty slots. The empty slot returned is the lowest one, counted within its side.
TEST_F(BattleUnionRecord, EmptySlotsAndTheNextSortId)
{
    EXPECT_EQ(BattleUnionPlayer_GetSortIdMaxPlusOne(), 0) << "no enabled row";
    for (int32 N : {0, 2, 8})
        Union(N).km_is_enable = 1;
    Union(0).km_sort_id = 3;
    Union(2).km_sort_id = 5;
    // A row that is not enabled must not raise the maximum. The answer below is 5 + 1 = 6 from row
    // 2; counting row 4 would give 10.
    Union(4).km_sort_id = 9; // not enabled
    EXPECT_EQ(BattleUnionPlayer_GetEmptySlotCount(), 6);
    EXPECT_EQ(BattleUnionPlayer_GetEmptySlot(), 1);
    EXPECT_EQ(BattleUnionMonster_GetEmptySlotCount(), 7);
    EXPECT_EQ(BattleUnionMonster_GetEmptySlot(), 1) << "monster slot 1 is row 9";
    EXPECT_EQ(BattleUnionPlayer_GetSortIdMaxPlusOne(), 6);
    // With all eight monster rows taken there is no slot to give, and the answer is -1, not a row
    // number.
    for (int32 N = 8; N < 16; ++N)
        Union(N).km_is_enable = 1;
    EXPECT_EQ(BattleUnionMonster_GetEmptySlot(), -1);
    // This setter answers 0, unlike the setters for the radius and the unit ids, which answer -1.
    EXPECT_EQ(BattleUnion_SetEntryTurnNo(9, 4), 0);
    EXPECT_EQ(BattleUnion_GetEntryTurnNo(9), 4);
}

TEST_F(BattleUnionRecord, IdentityFieldsAndTheirTests)
{
    // Each field gets a value of its own, so a getter that reads a neighbouring field is caught.
    Union(9).km_union_type = 4;
    Union(9).km_entry_monster_union_id = 35;
    Union(9).km_navi_pos_x = -120;
    Union(9).km_navi_pos_y = 640;
    Union(9).km_map_symbol_id = 7;
    EXPECT_EQ(BattleUnion_SetJinId(9, 3), -1);
    EXPECT_EQ(BattleUnion_SetUnionRadiusDirect(9, 500), -1);
    EXPECT_EQ(BattleUnion_GetJin_Direct(9), 3);
    EXPECT_EQ(BattleUnion_IsJinEqXX(9, 3), 1);
    EXPECT_EQ(BattleUnion_IsJinEqXX(9, 2), 0);
    EXPECT_EQ(BattleUnion_GetTypeDirect(9), 4);
    EXPECT_EQ(BattleUnion_GetUnionTypeDirect(9), 4);
    EXPECT_EQ(BattleUnion_IsUnionTypeEqXX(9, 4), 1);
    EXPECT_EQ(BattleUnion_GetEntryMonsterUnionId(9), 35);
    EXPECT_EQ(BattleUnion_GetCenterPosX(9), -120);
    EXPECT_EQ(BattleUnion_GetCenterPosY(9), 640);
    EXPECT_EQ(BattleUnion_GetUnionRadiusDirect(9), 500);
    EXPECT_EQ(BattleUnion_GetMapSymbolId(9), 7);
    EXPECT_TRUE(Asserts().empty());
    // Map symbols belong to monster unions. Row 7, the last player row, is reported and answers 0,
    // so a caller cannot tell this failure from a symbol id of 0 by the result alone.
    EXPECT_EQ(BattleUnion_GetMapSymbolId(7), 0);
    EXPECT_THAT(Asserts(), testing::ElementsAre("Invalid union to get map symbol id (param = %d)"));
    // Dropping the report above makes the count of two below cover just the two calls with an
    // index outside the record.
    Builtins->Clear();
    EXPECT_EQ(BattleUnion_GetJin_Direct(20), -1) << "outside the record";
    // The index -1 yields no matching value, so the comparison answers 0 instead of passing on the
    // -1 of the getter.
    EXPECT_EQ(BattleUnion_IsJinEqXX(-1, 0), 0);
    EXPECT_EQ(Asserts().size(), 2u);
}

// A union owns five consecutive unit ids, so union 9 covers 45 to 49 and unit 46 is its slot 1. A
// slot can hold an id whose unit is not entered: GetUnitId still returns 47, but the enable test
// and the local id answer -1.
TEST_F(BattleUnionRecord, SlotsHoldUnitIdsAndEnteredUnits)
{
    Sheets->EnterUnit(46, -1, 0);
    Union(9).km_unit_id2 = 47; // not entered
    struct FCase
    {
        int32 Slot, Id, Entered, Local;
    };
    const FCase Cases[] = {
        {0, -1, -1, -1}, {1, 46, 46, 1}, {2, 47, -1, -1}, {5, -1, -1, -1}, {-1, -1, -1, -1}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Slot);
        Builtins->Clear();
        EXPECT_EQ(BattleUnion_GetUnitId(9, C.Slot), C.Id);
        EXPECT_EQ(BattleUnion_IsUnitEnableDirect(9, C.Slot), C.Entered);
        // The local id is asked for where the slot gave an id; -1 is no unit to look up.
        if (C.Id >= 0)
        {
            EXPECT_EQ(BattleUnion_GetUnionLocalUnitID(9, C.Id), C.Local);
        }
        // Slots 0 to 4 are valid, and an empty one is not an error. Slots 5 and -1 give one report
        // for the whole case, even though two functions are called with the slot.
        EXPECT_EQ(Asserts(),
                  C.Slot >= 0 && C.Slot < 5 ? FStrings{} : FStrings{"Invalid unit id detected.(%d)"});
    }
    EXPECT_EQ(BattleUnion_SetUnitId(9, 4, 49), -1);
    EXPECT_EQ(BattleUnion_SetUnitId(9, 5, 50), -1) << "another slot is ignored";
    EXPECT_EQ(Union(9).km_unit_id4, 49);
    // Slot 0 is the leader's place. Filling slot 4 does not make that unit the leader, and the
    // empty slot 0 answers -1.
    EXPECT_EQ(BattleUnion_GetUnionLeaderUnitIdx(9), -1);
}

TEST_F(BattleUnionRecord, LeaderOfAUnionIsTheCharacterOfItsFirstUnit)
{
    Union(3).km_is_enable = 1;
    // Unit 15 is 3 * 5 + 0, the first slot of union 3. The answer is the unit's km_id_pc, not the
    // unit id.
    Union(3).km_unit_id0 = 15;
    Unit(15).km_id_pc = 4;
    EXPECT_EQ(BatteUnion_GetLeaderBattlePC_Direct(3), 4);
    EXPECT_TRUE(Asserts().empty());

    Union(3).km_is_enable = 0;
    // A disabled union is reported, but the lookup still goes on and returns the character. An
    // empty leader slot, tested next, is reported and gives -1.
    EXPECT_EQ(BatteUnion_GetLeaderBattlePC_Direct(3), 4);
    EXPECT_THAT(Asserts(), testing::ElementsAre("Invalid union indicated.(%d)"));

    Builtins->Clear();
    Union(3).km_is_enable = 1;
    Union(3).km_unit_id0 = -1;
    EXPECT_EQ(BatteUnion_GetLeaderBattlePC_Direct(3), -1);
    EXPECT_THAT(Asserts(), testing::ElementsAre("Invalid union leader detected.(%d)"));
}

// The units belong to union 2, whose ids start at 10. When nobody lives, the first entered unit is
// still a valid answer without a report; the report is kept for a union with no entered unit at
// all.
TEST_F(BattleUnionRecord, YoungestUnitIsTheFirstLivingThenTheFirstEntered)
{
    struct FCase
    {
        const char* Name;
        FInts Entered, DeadUnits;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"first living", {10, 11, 12}, {}, 10},
        {"leader dead", {10, 11, 12}, {10}, 11},
        {"all dead: the first entered", {11, 12}, {11, 12}, 11},
        {"none entered", {}, {}, -1},
    };
    for (const FCase& C : Cases)
    {
        // Entered units and statuses would carry over from one case to the next, so the fixture is
        // taken down and built again by hand. The calls must stay in this order, and the
        // framework's own TearDown then matches the last SetUp.
        TearDown();
        SetUp();
        for (int32 U : C.Entered)
            Sheets->EnterUnit(U, U - 10);
        for (int32 U : C.DeadUnits)
            Dead(U);
        EXPECT_EQ(BattleUnion_Get_YoungestUnitId(2), C.Expected) << C.Name;
        EXPECT_EQ(Asserts(),
                  C.Expected < 0 ? FStrings{"Not reached! No unit exist in unionIdx : %d\n"} : FStrings{})
            << C.Name;
    }
}

// The two functions differ for a dead union: CheckUnitExist answers 1 because units 40 to 42 live,
// while the enabled count is 0 because the union's own status rules it out. A disabled union gives
// 0 for both.
TEST_F(BattleUnionRecord, LivingUnitsDecideWhetherAUnionStillExists)
{
    struct FCase
    {
        const char* Name;
        FInts DeadUnits;
        bool bDeadUnion, bDisabled;
        int32 Exist, Count;
    };
    const FCase Cases[] = {
        {"three living", {}, false, false, 1, 3},       {"one living", {40, 41}, false, false, 1, 1},
        {"all dead", {40, 41, 42}, false, false, 0, 0}, {"union dead", {}, true, false, 1, 0},
        {"union disabled", {}, false, true, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        for (int32 U : {40, 41, 42})
            Sheets->EnterUnit(U, -1, 0);
        for (int32 U : C.DeadUnits)
            Dead(U);
        Builtins->SetUnionStatus(8, 1, C.bDeadUnion);
        // The enable flag is written last so that the case decides it, whatever entering the units
        // did to the row.
        Union(8).km_is_enable = C.bDisabled ? 0 : 1;
        EXPECT_EQ(BattleUnion_CheckUnitExist(8), C.Exist) << C.Name;
        EXPECT_EQ(BattleUnion_GetEnableUnitCount(8), C.Count) << C.Name;
    }
    EXPECT_EQ(BattleUnion_CheckUnitExist(-1), 0);
}

TEST_F(BattleUnionRecord, SpecialTargetsAreLivingMonstersTheConditionNames)
{
    // Monster row 3 is the special battle's target.
    for (int32 U : {40, 41, 42})
        Sheets->EnterUnit(U, -1, U == 40 ? 0 : 3);
    Sheets->EnterUnit(0, 0);
    SetSpecialBattleTargets(*Sheets, {3});
    EXPECT_EQ(BattleUnion_GetEnableSPTargetUnitCount(8), 2);
    EXPECT_EQ(BattleUnion_IsContainSpecialTargetUnit(8), 1);
    Builtins->SetUnionStatus(8, 2);
    EXPECT_EQ(BattleUnion_GetEnableSPTargetUnitCount(8), 0) << "an escaped union counts none";
    Builtins->SetUnionStatus(8, 2, false);
    Dead(42);
    EXPECT_EQ(BattleUnion_GetEnableSPTargetUnitCount(8), 1);
    Dead(41);
    EXPECT_EQ(BattleUnion_GetEnableSPTargetUnitCount(8), 0);
    // The count asks for living units, but the containment test does not. With 41 and 42 dead, the
    // count is 0 while the union still contains a target.
    EXPECT_EQ(BattleUnion_IsContainSpecialTargetUnit(8), 1) << "an entered target, living or not";

    // A player unit carrying the target's monster row still is no target.
    Sheets->Unit(0).km_id_mons = 3;
    EXPECT_EQ(BattleUnion_GetEnableSPTargetUnitCount(0), 0) << "player units are never counted";
    EXPECT_EQ(BattleUnion_IsContainSpecialTargetUnit(0), 0);
}

// The number searched for depends on the function. IsUnitInUnion compares km_btl_pc_id on the
// player side and the monster row on the monster side, while IsBelongBattlePC_Direct takes the
// parameter row. So 21 and 4 both lead to unit 7 in slot 2.
TEST_F(BattleUnionRecord, MembersAreFoundByTheirSourceRowsCharacterAndClass)
{
    Sheets->EnterUnit(5, 2); // union 1
    Sheets->EnterUnit(7, 4); // union 1, slot 2
    Sheets->EnterUnit(41, -1, 3);
    Sheets->Param(2).km_btl_pc_id = 20;
    Sheets->Param(4).km_btl_pc_id = 21;
    Sheets->Param(2).km_class_id = 6;
    Sheets->Param(4).km_class_id = 9;
    EXPECT_EQ(BattleUnion_IsUnitInUnion(1, 21), 2);
    EXPECT_EQ(BattleUnion_IsUnitInUnion(1, 3), -1);
    EXPECT_EQ(BattleUnion_IsUnitInUnion(8, 3), 1);
    // This search answers with the union, not the slot: 21 belongs to unit 7, which is in union 1.
    EXPECT_EQ(BattleUnion_SearchBTLPC(21), 1);
    EXPECT_EQ(BattleUnion_SearchBTLPC(22), -1);
    EXPECT_TRUE(Asserts().empty());
    EXPECT_EQ(BattleUnion_IsUnitInUnion(2, 20), -1);
    EXPECT_THAT(Asserts(),
                testing::ElementsAre("BattleUnion_IsUnitInUnion : DAMEPO union_id(%d) is not enable.\n"));

    EXPECT_EQ(BattleUnion_IsBelongBattlePC_Direct(1, 4), 2);
    EXPECT_EQ(BattleUnion_IsBelongBattlePC_Direct(1, 3), -1);
    EXPECT_EQ(BattleUnion_IsBelongUnitHaveClass_Direct(1, 6), 0);
    EXPECT_EQ(BattleUnion_IsBelongUnitHaveClass_Direct(1, 5), -1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_ClearSheetData), 4);
    // The scan works on a copy of the ids in row 0 of t_temp_work.
    EXPECT_EQ(Common_GetTempArray(0, 0), 5);
    EXPECT_EQ(Common_GetTempArray(0, 1), -1);
    EXPECT_EQ(Common_GetTempArray(0, 2), 7);
}

// IsSummonUnion goes by the type number, but IsAllyUnion goes by the type's sheet row. Union 3 has
// type 2 and is therefore a summon, yet it is no ally here because is_ally is set for type 1
// alone.
TEST_F(BattleUnionRecord, TypesTellAlliesSummonsAndGuests)
{
    Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 1).km_is_ally = 1;
    Union(2).km_is_enable = 1;
    Union(2).km_union_type = 1;
    Union(3).km_union_type = 2;
    Union(9).km_union_type = 5;
    EXPECT_EQ(BattleUnion_IsAllyUnion(2), 1);
    EXPECT_EQ(BattleUnion_IsAllyUnion(3), 0);
    EXPECT_EQ(BattleUnion_IsSummonUnion(3), 1);
    EXPECT_EQ(BattleUnion_IsSummonUnion(2), 0);
    EXPECT_EQ(BattleUnion_IsPCGuestUnionContain(), 1);
    EXPECT_TRUE(Asserts().empty());
    // A guest union counts while its row is enabled; the type left in a disabled row is ignored.
    Union(2).km_is_enable = 0;
    EXPECT_EQ(BattleUnion_IsPCGuestUnionContain(), 0);
    EXPECT_EQ(BattleUnion_IsAllyUnion(9), 0) << "type 5 has no row";
    EXPECT_THAT(Asserts(), testing::ElementsAre("Invalid union type detected.(%d)\n"));
}

TEST_F(BattleUnionRecord, StatusesGoThroughTheStatusBuiltins)
{
    EXPECT_EQ(BattleUnion_ApplyBadStatus(9, 4), -1);
    EXPECT_EQ(BattleUnion_ReleaseBadStatus(9, 5), 0);
    Builtins->SetUnionStatus(9, 13);
    EXPECT_EQ(BattleUnion_IsBadStatus(9, 13), 1);
    // Status 13 is the one that stops a union from acting, and the act-off test looks for it.
    // Union 8 holds no status and answers 0.
    EXPECT_EQ(BattleUnion_IsBadStatus_unit_act_off(9), 1);
    EXPECT_EQ(BattleUnion_IsBadStatus_unit_act_off(8), 0);
    const auto Apply = Builtins->CallsOf(EBuiltin::_Prog_BattleUnion_ApplyBadStatus);
    // The assertion ends the test when the call was not recorded, before the next line indexes the
    // list.
    ASSERT_EQ(Apply.size(), 1u);
    EXPECT_EQ(Apply[0].Args, (FInts{9, 4}));
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_BattleUnion_ReleaseBadStatus)[0].Args, (FInts{9, 5}));
}

// There are three answers: 1 for dead or escaped, 0 for an enabled union without either status,
// and -1 when the row is disabled or outside the record. A caller that tests for nonzero would
// take -1 for dead.
TEST_F(BattleUnionRecord, DeadUnionIsStatusOneOrTwoOfAnEnabledUnion)
{
    struct FCase
    {
        int32 Union;
        bool bEnabled;
        int32 Status; // held, -1 none
        int32 Expected;
    };
    const FCase Cases[] = {
        {9, true, -1, 0},  {9, true, 1, 1},   {9, true, 2, 1},   {9, true, 3, 0},
        {9, false, 1, -1}, {16, true, 1, -1}, {-1, true, 1, -1},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        // The out-of-range indexes have no row to write. Their status is still set below, so the
        // -1 must come from the range test and not from a missing status.
        if (C.Union >= 0 && C.Union < 16)
            Union(C.Union).km_is_enable = C.bEnabled ? 1 : 0;
        if (C.Status >= 0)
            Builtins->SetUnionStatus(C.Union, C.Status);
        EXPECT_EQ(BattleUnion_IsBadStatus_Dead(C.Union), C.Expected) << C.Union << " status " << C.Status;
    }
}

// st_type is a 16-bit array whose element k is bit 15 - k: element 0 marks a
// good status, element 1 a bad one.
TEST_F(BattleUnionRecord, StatusClassesReadTheStatusRows)
{
    using FRow = FQuorPlanDatabattle_status_unionSt;
    auto Row = [&](int32 S) -> FRow& { return Sheets->Row<FRow>(PLANDTID_battle_status_union, S); };
    Row(3).km_st_type = 1u << 14; // bad
    Row(4).km_st_type = 1u << 15; // good
    // Element k is bit 15 - k, so 0x0003 holds elements 14 and 15. Reading the bits in the wrong
    // direction would take them for the good and bad marks.
    Row(5).km_st_type = 0x0003;   // elements 14 and 15: neither
    Row(6).km_logic_act_no_target = 1;
    // The value 2 must not count, so a plain nonzero test of this field would be wrong.
    Row(7).km_logic_act_no_target = 2;
    struct FCase
    {
        int32 Held;
        int32 Bad, Good, NoTarget;
    };
    const FCase Cases[] = {
        {-1, 0, 0, 0}, {3, 1, 0, 0}, {4, 0, 1, 0}, {5, 0, 0, 0}, {6, 0, 0, 1}, {7, 0, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Held);
        // Every status is set or released on each pass, which leaves exactly the held one. For -1
        // no status matches and all eight are released.
        for (int32 S = 0; S < 8; ++S)
            Builtins->SetUnionStatus(10, S, S == C.Held);
        EXPECT_EQ(BattleUnion_IsBadStatus_Bad(10), C.Bad);
        EXPECT_EQ(BattleUnion_IsBadStatus_Good(10), C.Good);
        EXPECT_EQ(BattleUnion_IsBadStatus_LogicActNoTarget(10), C.NoTarget);
    }
}

TEST_F(BattleUnionRecord, SideCountsAndTheBeatenSide)
{
    struct FUnionSetup
    {
        int32 Union, Type;
        FInts Statuses;
        bool bLivingUnit;
    };
    struct FCase
    {
        const char* Name;
        std::vector<FUnionSetup> Unions;
        int32 AlivePlayer, AliveEnemy, Party, DeadTeam;
    };
    // DeadTeam is 0 for neither side, 1 for the player side, 2 for the enemy and 3 for both. A
    // guest union keeps the player side alive at 1 but does not save it from being beaten. In the
    // last case escaped union 2 still counts as alive, dead unions 0 and 8 do not, and the party
    // count leaves out both 0 and 2.
    const FCase Cases[] = {
        {"both sides fight", {{0, 0, {}, true}, {8, 3, {}, true}}, 1, 1, 1, 0},
        {"nobody", {}, 0, 0, 0, 3},
        {"only a guest union is left", {{1, 1, {}, true}, {8, 3, {}, true}}, 1, 1, 0, 1},
        {"the party union cannot act", {{0, 0, {13}, true}, {8, 3, {}, true}}, 1, 1, 0, 1},
        {"the party union has no living unit", {{0, 0, {}, false}, {8, 3, {}, true}}, 1, 1, 1, 1},
        {"every enemy cannot act", {{0, 0, {}, true}, {8, 3, {13}, true}, {9, 3, {}, false}}, 1, 2, 1, 2},
        {"dead unions", {{0, 0, {1}, true}, {2, 0, {2}, true}, {8, 3, {1}, true}}, 1, 0, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        for (const FUnionSetup& U : C.Unions)
        {
            // The unit is the first slot of its union, for example 8 * 5 = 40. Player units are
            // entered with a character row and no monster row, monster units the other way round.
            Sheets->EnterUnit(U.Union * 5, U.Union < 8 ? 0 : -1, U.Union < 8 ? -1 : 0);
            Union(U.Union).km_union_type = s_short(U.Type);
            for (int32 S : U.Statuses)
                Builtins->SetUnionStatus(U.Union, S);
            if (!U.bLivingUnit)
                Dead(U.Union * 5);
        }
        // The argument picks the side: 1 counts the player unions and 0 the enemy unions.
        EXPECT_EQ(BattleUnion_GetAliveUnionCount(1), C.AlivePlayer) << C.Name;
        EXPECT_EQ(BattleUnion_GetAliveUnionCount(0), C.AliveEnemy) << C.Name;
        EXPECT_EQ(BattleUnion_GetEnablePartyUnionCount(), C.Party) << C.Name;
        EXPECT_EQ(BattleUnion_GetDeadTeam(), C.DeadTeam) << C.Name;
    }
}

TEST_F(BattleUnionRecord, UnitsOfRowsThatLeftTheBattleStillInTheHost)
{
    Union(3).km_is_enable = 1;
    std::vector<int32> Asked;
    Builtins->Answer(EBuiltin::_Prog_IsVoidUnion,
                     [&](const BuiltinArgs& A)
                     {
                         Asked.push_back(A.Int(1));
                         // Only row 12 is reported as not void. The scan ends there, which is why
                         // rows 13 to 15 are missing from the expected list, while row 3 is
                         // missing because it is enabled.
                         return A.Int(1) == 12 ? 0 : 1;
                     });
    EXPECT_EQ(BattleUnion_IsExistUnitInNoEntryUnionAll(), 1);
    EXPECT_EQ(Asked, (FInts{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12})) << "enabled rows are not asked";
    // The fixed answer replaces the handler above, which holds a reference to Asked. With every
    // row void, the scan runs through and answers 0.
    Builtins->Fixed(EBuiltin::_Prog_IsVoidUnion, 1);
    EXPECT_EQ(BattleUnion_IsExistUnitInNoEntryUnionAll(), 0);
}

// Rows that are disabled or out of range count as ended, so that they cannot hold up the turn. For
// the same reason the check over all unions answers 1 when none is enabled.
TEST_F(BattleUnionRecord, TurnEndsOfEnabledUnions)
{
    EXPECT_EQ(BattleUnion_Get_IsTurnEnd_All(), 1) << "no enabled union";
    for (int32 N : {0, 1, 2, 9})
        Union(N).km_is_enable = 1;
    Builtins->SetUnionStatus(1, 1);
    Builtins->SetUnionStatus(2, 2);
    EXPECT_EQ(BattleUnion_Get_IsTurnEnd(9), 0);
    EXPECT_EQ(BattleUnion_Get_IsTurnEnd(5), 1) << "not enabled";
    EXPECT_EQ(BattleUnion_Get_IsTurnEnd(16), 1);
    // This ends the turn of enabled player unions that are neither dead nor escaped. Union 9 is on
    // the monster side and stays open, so the check over all unions below is still 0.
    EXPECT_EQ(BattleUnion_SetPCUnionTurnEnd(), -1);
    EXPECT_EQ(Union(0).km_is_turn_end, 1);
    EXPECT_EQ(Union(1).km_is_turn_end, 0) << "dead";
    EXPECT_EQ(Union(2).km_is_turn_end, 0) << "escaped";
    EXPECT_EQ(BattleUnion_Get_IsTurnEnd_All(), 0);
    for (int32 N : {1, 2, 9})
        BattleUnion_SetTurnEnd(N);
    EXPECT_EQ(BattleUnion_Get_IsTurnEnd_All(), 1);
    BattleUnion_ResetTurnEnd(9);
    EXPECT_EQ(Union(9).km_is_turn_end, 0);
    EXPECT_EQ(BattleUnion_ResetTurnEnd_All(), -1);
    EXPECT_EQ(Union(0).km_is_turn_end, 0);
}

// A union that has not ended its turn is tolerated when bit 0 of its command's
// km_is_backmost_order is set. Values 1 and 3 pass; value 2 does not. A missing command, or one
// past the sheet, also counts as a turn still to come, and the latter is reported.
TEST_F(BattleUnionRecord, OnlyBackOrderCommandsLeft)
{
    auto Command = [&](int32 C) -> FQuorPlanDatabattle_commandSt&
    { return Sheets->Row<FQuorPlanDatabattle_commandSt>(PLANDTID_battle_command, C); };
    Command(1).km_is_backmost_order = 1;
    Command(2).km_is_backmost_order = 3;
    Command(3).km_is_backmost_order = 2;
    struct FCase
    {
        const char* Name;
        FInts Commands; // of unions 0, 1, 2 still to act; -2 ended
        int32 Expected;
        bool bReport;
    };
    const FCase Cases[] = {
        {"all ended", {-2, -2, -2}, 1, false},
        {"back-order commands left", {1, 2, -2}, 1, false},
        {"bit 0 clear", {1, 3, -2}, 0, false},
        {"no command", {1, -1, -2}, 0, false},
        {"a command past the sheet", {1, 9, -2}, 0, true},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        for (int32 N = 0; N < 3; ++N)
        {
            Union(N).km_is_enable = 1;
            // The ended flag settles the case for -2, so the -2 stored as the command is not
            // looked up and causes no report.
            Union(N).km_is_turn_end = C.Commands[size_t(N)] == -2 ? 1 : 0;
            Union(N).km_command = s_short(C.Commands[size_t(N)]);
        }
        EXPECT_EQ(BattleUnion_Get_IsTurnEnd_All_except_BackOrder(), C.Expected) << C.Name;
        EXPECT_EQ(Asserts().size(), C.bReport ? 1u : 0u) << C.Name;
    }
}

// The pre and post flags are separate: setting pre on union 4 leaves its post flag at 0. One union
// from each side is used so that the shared clear is seen to reach both.
TEST_F(BattleUnionRecord, PreAndPostSequenceFlags)
{
    BattleUnion_SetPreSequenceDoneFlag(4);
    BattleUnion_SetPostSequenceDoneFlag(12);
    EXPECT_EQ(BattleUnion_GetPreSequenceDoneFlag(4), 1);
    EXPECT_EQ(BattleUnion_GetPostSequenceDoneFlag(4), 0);
    EXPECT_EQ(BattleUnion_GetPostSequenceDoneFlag(12), 1);
    EXPECT_EQ(BattleUnion_ClearPrePostSequenceDoneFlag(), -1);
    EXPECT_EQ(BattleUnion_GetPreSequenceDoneFlag(4), 0);
    EXPECT_EQ(BattleUnion_GetPostSequenceDoneFlag(12), 0);
}

class BattleUnionTerminate : public BattleUnionRecord
{
protected:
    void SetUp() override
    {
        BattleUnionRecord::SetUp();
        // A failed assertion here returns from SetUp, and the framework then skips the test body.
        // A test that calls SetUp() itself would carry on after the failure.
        ASSERT_TRUE(BattleTensionRecording::GRegistered) << "the calculation's tension entries are linked in";
        // The recording is global and outlives the fixture, so acts from an earlier test or case
        // would show up in the next one without this reset.
        BattleTensionRecording::GTension = {};
        // The AI's union rules, read when it drops a dead union's plan.
        Sheets->Rows<FQuorPlanDatalogic_target_unionSt>(PLANDTID_logic_target_union, 4);
        // The character rows the killed units' status pop-ups read.
        Sheets->Rows<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 4);
        // These are slots 0 to 2 of union 9. Unit 46 is dead before the union is terminated, so it
        // must not appear among the kills.
        for (int32 U : {45, 46, 47})
            Sheets->EnterUnit(U, -1, 0);
        Dead(46);
        Union(9).km_hp_now = 300;
        Union(9).km_map_symbol_id = 4;
        // Adding 100 makes the result traceable to one kill: a Terminate that returns 147 handed
        // on the answer for unit 47.
        StandIns->On("UnitDamge_KillUnit",
                     [](int32, int32 Unit, int32, int32, int32, int32, int32, int32) { return Unit + 100; });
        Main().km_vs_dir = 1;
    }
    // Arguments of the unit kills, without the four pass-through values.
    std::vector<FInts> Kills() const
    {
        std::vector<FInts> Out;
        for (const FStandInCall& C : StandIns->CallsOf("UnitDamge_KillUnit"))
        {
            // The four values must arrive unchanged and in order for every kill. EXPECT is used
            // because ASSERT cannot be used in a function that returns a value.
            EXPECT_EQ(FInts(C.Args.begin() + 2, C.Args.begin() + 6), (FInts{11, 12, 13, 14}));
            Out.push_back({C.Args[0], C.Args[1], C.Args[6], C.Args[7]});
        }
        return Out;
    }
};

TEST_F(BattleUnionTerminate, EnemyUnionKillsItsLivingUnitsAndFreesItsRow)
{
    struct FCase
    {
        const char* Name;
        int32 HitUnit, bQuiet;
        std::vector<FInts> Kills; // killer, unit, quiet, collateral
        int32 Result;
    };
    // The result is the answer for the hit unit, whatever the order: with 45 hit, the later kill
    // of 47 does not replace 145. Without a hit unit the last kill counts. Units other than the
    // hit one are flagged as collateral, so with -1 both are.
    const FCase Cases[] = {
        {"the hit unit binds", 47, 0, {{3, 45, 0, 1}, {3, 47, 0, 0}}, 147},
        {"no hit unit: the last kill", -1, 1, {{3, 45, 1, 1}, {3, 47, 1, 1}}, 147},
        {"the hit unit is first", 45, 0, {{3, 45, 0, 0}, {3, 47, 0, 1}}, 145},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        EXPECT_EQ(BattleUnion_Terminate(3, 11, 12, 13, 14, 9, C.HitUnit, C.bQuiet), C.Result) << C.Name;
        EXPECT_EQ(Kills(), C.Kills) << C.Name;
        using BattleTensionRecording::FActs;
        // A quiet termination records no morale. A loud one records a pair, killer to unit and
        // back, which names unit 45 even when 47 was the unit hit.
        const FActs DefeatActs = C.bQuiet ? FActs{} : FActs{{3, 45, 30}, {45, 3, 31}};
        EXPECT_EQ(BattleTensionRecording::GTension.Acts, DefeatActs)
            << C.Name << ": the morale of a defeated union";
        // The row is freed for battle but stays enabled for the menu, and its turn is marked as
        // ended so that nothing waits for the dead union.
        EXPECT_EQ(Union(9).km_is_enable, 0) << C.Name;
        EXPECT_EQ(Union(9).km_is_enable_menu, 1) << C.Name;
        EXPECT_EQ(Union(9).km_is_turn_end, 1) << C.Name;
        EXPECT_EQ(Union(9).km_hp_now, 0) << C.Name;
        EXPECT_EQ(Main().km_menu_update & 1, 1) << C.Name;
        EXPECT_EQ(Main().km_vs_dir, 0) << C.Name;
    }
    // The fixture was rebuilt for each case, so the checks from here on see the last case alone,
    // and a single entry per list is expected.
    EXPECT_EQ(StandIns->CallsOf("BtlRankCalc_DefeatUnion")[0].Args, FInts{9});
    EXPECT_EQ(Builtins->StatusCallsOf(EBuiltin::_Prog_BattleUnion_ApplyBadStatus),
              (std::vector<std::pair<int32, int32>>{{9, UNION_STATUS_DEAD}}))
        << "the union is dead";
    EXPECT_EQ(Union(9).km_command, -1) << "the AI drops the dead union's plan";
    EXPECT_EQ(Union(9).km_target_union_id, -1);
    EXPECT_EQ(Main().km_logic_array[2], 1) << "the AI counts one more dead monster union";
    EXPECT_EQ(StandIns->CallsOf("UnitDamage_SendEventMessageUnionDead")[0].Args, FInts{9});
    EXPECT_EQ(Sheets->Peek<uint8>(PLANDTID_t_encount_destroy_info, 0, 0), 1)
        << "the union's symbol is recorded";
    // The recorded value is the map symbol 4 that SetUp gave to union 9.
    EXPECT_EQ(Sheets->Peek<uint8>(PLANDTID_t_encount_destroy_data, 0, 0), 4);
    EXPECT_TRUE(Asserts().empty());
}

TEST_F(BattleUnionTerminate, SpecialTargetIsKilledLoudAndBindsTheTimeline)
{
    Sheets->EnterUnit(45, -1, 3);
    SetSpecialBattleTargets(*Sheets, {3});
    // Quiet is requested with 47 as the hit unit, but 45 is a special target. Its kill is made
    // loud and supplies the result, 145, although it is still flagged as collateral. Unit 47 keeps
    // the quiet flag.
    EXPECT_EQ(BattleUnion_Terminate(3, 11, 12, 13, 14, 9, 47, 1), 145);
    EXPECT_EQ(Kills(), (std::vector<FInts>{{3, 45, 0, 1}, {3, 47, 1, 0}}));
}

TEST_F(BattleUnionTerminate, MoraleHearsWhetherTheKillerWasOfTheSameUnion)
{
    using BattleTensionRecording::FActs;
    using BattleTensionRecording::GTension;
    Sheets->EnterUnit(0, 0);
    // Killer 47 belongs to union 9 itself (47 / 5 = 9), so the acts name unit 0 from the other
    // side in its place. Killer 40 in the second half belongs to union 8, and no acts are
    // recorded.
    BattleUnion_Terminate(47, 11, 12, 13, 14, 9, 45, 0);
    EXPECT_EQ(GTension.Acts, (FActs{{0, 45, 30}, {45, 0, 31}})) << "its own union: the other side won";
    TearDown();
    SetUp();
    Sheets->EnterUnit(0, 0);
    BattleUnion_Terminate(40, 11, 12, 13, 14, 9, 45, 0);
    EXPECT_EQ(GTension.Acts, FActs{}) << "another union of its side: no side won";
}

// Unlike an enemy row, a player row is not freed by termination. The hit unit is kept as the last
// dead player unit, so it has to be a player unit; passing 45 for union 2 is reported.
TEST_F(BattleUnionTerminate, PlayerUnionStaysEnabledAndRecordsItsLastDeadUnit)
{
    Sheets->EnterUnit(10, 0);
    BattleUnion_Terminate(45, 11, 12, 13, 14, 2, 10, 0);
    EXPECT_EQ(Union(2).km_is_enable, 1);
    EXPECT_EQ(Main().km_last_dead_pc_unit, 10);
    EXPECT_EQ(StandIns->CountOf("BtlRankCalc_DefeatUnion"), 0) << "only enemies count for the rank";
    EXPECT_TRUE(Asserts().empty());
    BattleUnion_Terminate(45, 11, 12, 13, 14, 2, 45, 0);
    EXPECT_THAT(Asserts(), testing::ElementsAre("Invalid UnitIdx detected.(not PC UnitIdx)"));
}

TEST_F(BattleUnionRecord, RetiredEntriesAnswerMinusOne)
{
    EXPECT_EQ(BattleUnion_MoveStart(3), -1);
    EXPECT_THAT(Asserts(), testing::ElementsAre("Not use!\n"));
    EXPECT_EQ(BattleUnion_DebugGetEnableUnit(3), -1);
}
// The sample union types: party, guest and player summon unions fight on the
// player's side; a cleared union (type 0) targets the enemy side first.
class BattleUnionContent : public FBattleContentTest
{
};

TEST_F(BattleUnionContent, UnionTypesSplitTheSides)
{
    // The loop below reads types 0 to 6, so fewer than seven rows would make its answers
    // meaningless and the test stops here.
    ASSERT_GE(Loaded->Sheets[PLANDTID_define_union_type].RowCount, 7);
    ASSERT_EQ(Loaded->Sheets[PLANDTID_t_union_battle].RowCount, BATTLE_UNION_COUNT);
    BattleUnion_InitAll();
    EXPECT_EQ(BattleRecord_UnionBattle(0)->km_target_union_id_default, 8);
    for (int32 Type = 0; Type < 7; ++Type)
    {
        BattleRecord_UnionBattle(0)->km_union_type = s_short(Type);
        // Types up to UNION_TYPE_SUMMON are on the player's side and the remaining ones up to 6
        // are not. A new allied type placed after the summon type would break this comparison.
        EXPECT_EQ(BattleUnion_IsAllyUnion(0), Type <= UNION_TYPE_SUMMON ? 1 : 0) << "type " << Type;
    }
    EXPECT_TRUE(Builtins->FailedAsserts().empty());
}
} // namespace
