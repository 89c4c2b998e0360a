// The battle unit record: index space, enabled state, clearing, source rows,
// status classes and debug read-outs.
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using FStrings = std::vector<std::string>;
using FStatusRow = FQuorPlanDatabattle_status_unitSt;

// No unit is entered by default; each test fills in just the rows it needs, calls the record
// functions, and then checks the return value, the row and the reported messages together.
class BattleUnitRecord : public FBattleTest
{
protected:
    FUnitBattleRow& Unit(int32 U) { return Sheets->Unit(U); }
    void FillRow(int32 U, uint8 Byte)
    {
        // Writes over the whole row as raw bytes, padding included, so that a later byte count can
        // account for the complete row.
        std::memset(Sheets->Bytes(PLANDTID_t_unit_battle, U), Byte, sizeof(FUnitBattleRow));
    }
    int32 CountBytes(int32 U, uint8 Byte)
    {
        const uint8* B = Sheets->Bytes(PLANDTID_t_unit_battle, U);
        return int32(std::count(B, B + sizeof(FUnitBattleRow), Byte));
    }
    // Gives the messages of failed asserts in call order. Tests with several cases call Clear
    // first, so that a case is compared with its own reports alone.
    FStrings Reports() const { return Builtins->FailedAsserts(); }
};

TEST_F(BattleUnitRecord, KindTestsFollowTheIndexSpace)
{
    struct FCase
    {
        int32 Unit, PC, Mons, Leader, Union;
    };
    // The union id is the unit index divided by 5, and it runs on across both sides: 12 / 5 gives
    // 2, 39 / 5 gives 7, and the monsters continue from 40 / 5 = 8 up to 15.
    const FCase Cases[] = {
        {0, 1, 0, 1, 0}, {39, 1, 0, 0, 7}, {40, 0, 1, 1, 8}, {79, 0, 1, 0, 15}, {12, 1, 0, 0, 2},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Unit);
        EXPECT_EQ(BattleUnit_IsPCUnit(C.Unit), C.PC);
        EXPECT_EQ(BattleUnit_IsMONSUnit(C.Unit), C.Mons);
        EXPECT_EQ(BattleUnit_IsLeaderUnit(C.Unit), C.Leader);
        EXPECT_EQ(BattleUnit_GetBattleUnionId(C.Unit), C.Union);
    }
}

TEST_F(BattleUnitRecord, DirectIndexMapsSideUnionAndSlotToAUnit)
{
    const std::string ArgError = "BattleUnitPlayer_GetDirectIndex() : ArgError(%d, %d)\n";
    struct FCase
    {
        int32 bPlayer, Union, Slot, Unit;
        bool bReport;
    };
    // The index is union * 5 + slot, plus 40 for the monsters: union 7, slot 4 gives 39 or 79. The
    // union counts from 0 to 7 within its side, unlike the id from BattleUnit_GetBattleUnionId.
    // Both arguments need the range check, since player union 8 would come out as 40, a monster,
    // and slot 5 would fall into the next union.
    const FCase Cases[] = {
        {1, 0, 0, 0, false},  {1, 7, 4, 39, false}, {7, 2, 1, 11, false}, // any non-zero flag is the player's
        {0, 0, 3, 43, false}, {0, 7, 4, 79, false}, {1, 8, 0, -1, true},
        {0, 0, 5, -1, true},  {1, -1, 0, -1, true}, {1, 0, -1, -1, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.bPlayer << " " << C.Union << " " << C.Slot);
        Builtins->Clear();
        EXPECT_EQ(BattleUnit_GetDirectIndex(C.bPlayer, C.Union, C.Slot), C.Unit);
        EXPECT_EQ(Reports(), C.bReport ? FStrings{ArgError} : FStrings{});
    }
}

TEST_F(BattleUnitRecord, EnabledNeedsEntrySourceAndCreatedModel)
{
    struct FCase
    {
        const char* Name;
        int32 IsEntry, IsEntryModel, IdPc, IdMons, Enabled;
    };
    // An id of 0 is a real source row and -1 means none. The model value counts when its lowest
    // bit is set, so 1 and 3 pass while 0 and 2 do not.
    const FCase Cases[] = {
        {"party character", 1, 1, 0, -1, 1},       {"monster", 1, 1, -1, 2, 1},
        {"model not created yet", 1, 0, 0, -1, 0}, {"summon preload only", 1, 2, 0, -1, 0},
        {"summon with its model", 1, 3, 0, -1, 1}, {"no source row", 1, 1, -1, -1, 0},
        {"not entered", 0, 1, 0, -1, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // All four fields are set in each case so nothing carries over from the one before. The
        // same monster-side unit serves the party character cases, which shows that the enabled
        // test does not look at the side.
        Unit(44).km_is_entry = s_char(C.IsEntry);
        Unit(44).km_is_entry_model = s_char(C.IsEntryModel);
        Unit(44).km_id_pc = s_short(C.IdPc);
        Unit(44).km_id_mons = s_short(C.IdMons);
        EXPECT_EQ(BattleUnit_IsEnable(44), C.Enabled);
        EXPECT_EQ(BattleUnit_IsEnableDirect(44), C.Enabled);
    }
    for (int32 Outside : {-1, 80})
        EXPECT_EQ(BattleUnit_IsEnable(Outside), 0) << Outside;
}

TEST_F(BattleUnitRecord, DeadAnswersMinusOneForAUnitNotEnabled)
{
    Sheets->EnterUnit(3, 0);
    Sheets->EnterUnit(4, 1);
    Sheets->EnterUnit(41, -1, 0);
    Unit(5).km_is_entry = 1; // model not created
    Unit(5).km_id_pc = 2;
    Builtins->SetUnitStatus(4, 1);  // dead
    Builtins->SetUnitStatus(41, 2); // escaped
    // Unit 5 holds the dead status but is not enabled. The expected -1 shows that the enabled
    // check takes precedence over the status.
    Builtins->SetUnitStatus(5, 1);
    struct FCase
    {
        int32 Unit, Dead;
    };
    // There are three answers: 1 for a dead or escaped unit, 0 for one still in the battle, and -1
    // for one that is not enabled or lies outside the record. A caller that tests only for
    // non-zero would take a missing unit for a dead one.
    const FCase Cases[] = {{3, 0}, {4, 1}, {41, 1}, {5, -1}, {6, -1}, {80, -1}, {-1, -1}};
    for (const FCase& C : Cases)
        EXPECT_EQ(BattleUnit_IsBadStatus_Dead(C.Unit), C.Dead) << C.Unit;
    // Asking about an index outside the record is quiet here, whereas the parameter accessors
    // report it.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(BattleUnitRecord, ClearedRowIsZeroExceptItsNoneFields)
{
    // 0x5A is neither 0 nor 0xFF, the two bytes a cleared row is made of, so any byte the clear
    // missed stays recognisable.
    FillRow(12, 0x5A);
    FillRow(13, 0x5A);
    EXPECT_EQ(BattleUnit_ClearUnitParam_Direct(12), -1);

    // Zero would not do for these fields, because 0 is a valid id; a cleared unit with id 0 would
    // point at the first source row.
    const FUnitBattleRow& U = Unit(12);
    for (int32 Field : {int32(U.km_preload_id), int32(U.km_id_pc), int32(U.km_id_mons),
                        int32(U.km_unit_class), int32(U.km_command), int32(U.km_target_union),
                        int32(U.km_target_unit), int32(U.km_last_command), int32(U.km_last_target_unit)})
        EXPECT_EQ(Field, -1);
    EXPECT_THAT(U.km_add_impress, testing::Each(-1));
    // preload_id (4 bytes), eight 2-byte ids and the eleven impress slots.
    EXPECT_EQ(CountBytes(12, 0xFF), 4 + 8 * 2 + 11 * 2);
    // The none fields take 4 + 16 + 22 = 42 bytes. Together the two counts cover the whole row, so
    // no byte can have kept its old value.
    EXPECT_EQ(CountBytes(12, 0), int32(sizeof(FUnitBattleRow)) - 42);
    // Impress slot 10 is the half-word at 138.
    EXPECT_EQ(Sheets->Peek<int16>(PLANDTID_t_unit_battle, 12, 138), -1);
    // Offset 140 is where the base HP maximum starts, directly after the last impress slot. A loop
    // that ran one slot too far would leave -1 here.
    EXPECT_EQ(Sheets->Peek<int16>(PLANDTID_t_unit_battle, 12, 140), 0);
    EXPECT_EQ(CountBytes(13, 0x5A), int32(sizeof(FUnitBattleRow))) << "the next unit is left alone";
    EXPECT_EQ(BattleUnit_IsEnable(12), 0);
}

TEST_F(BattleUnitRecord, InitAllClearsEveryRow)
{
    // Samples the first player unit, the first monster and the last row; the call count below
    // covers the rows in between.
    for (int32 U : {0, 40, 79})
        Sheets->EnterUnit(U, 1);
    EXPECT_EQ(BattleUnit_InitAll(), -1);
    // The clear goes through the builtin once per row, so the count must equal the number of
    // units.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_ClearSheetIndex), BATTLE_UNIT_COUNT);
    for (int32 U : {0, 40, 79})
    {
        EXPECT_EQ(Unit(U).km_is_entry, 0) << U;
        EXPECT_EQ(Unit(U).km_id_pc, -1) << U;
    }
}

TEST_F(BattleUnitRecord, SideLocalClearsReachTheirSideOnly)
{
    struct FCase
    {
        int32 (*Clear)(int32, int32);
        int32 Union, Slot, Cleared; // -1: nothing cleared, a report
    };
    // Union and slot are local to the side named by the function, so union 7, slot 4 is unit 39
    // for the player and 79 for the monsters.
    const FCase Cases[] = {
        {BattleUnitPlayer_ClearUnitParam, 7, 4, 39}, {BattleUnitMons_ClearUnitParam, 0, 2, 42},
        {BattleUnitMons_ClearUnitParam, 7, 4, 79},   {BattleUnitPlayer_ClearUnitParam, 8, 0, -1},
        {BattleUnitMons_ClearUnitParam, 0, 5, -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Union << " " << C.Slot);
        // Marking each row as entered lets the sum below show how many rows were cleared: 79 when
        // one was, 80 when the arguments were refused.
        for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
            Unit(U).km_is_entry = 1;
        Builtins->Clear();
        // The answer is -1 whether or not a row was cleared. Only the report tells a refused call
        // from a successful one.
        EXPECT_EQ(C.Clear(C.Union, C.Slot), -1);
        int32 Entered = 0;
        for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
            Entered += Unit(U).km_is_entry;
        EXPECT_EQ(Entered, C.Cleared >= 0 ? BATTLE_UNIT_COUNT - 1 : BATTLE_UNIT_COUNT);
        if (C.Cleared >= 0)
        {
            EXPECT_EQ(Unit(C.Cleared).km_is_entry, 0);
        }
        EXPECT_EQ(Reports().size(), C.Cleared >= 0 ? 0u : 1u);
    }
}

TEST_F(BattleUnitRecord, DisableLeavesPlayerUnitsAsTheyAre)
{
    Sheets->EnterUnit(12, 0);
    Sheets->EnterUnit(45, -1, 1);
    // On a player unit the call changes nothing and still returns -1, so the return value does not
    // tell a caller whether the unit was disabled.
    EXPECT_EQ(BattleUnit_SetDisable_Direct(12), -1);
    EXPECT_EQ(BattleUnit_SetDisable_Direct(45), -1);
    EXPECT_EQ(BattleUnit_IsEnable(12), 1);
    EXPECT_EQ(BattleUnit_IsEnable(45), 0);
    EXPECT_EQ(Unit(45).km_is_entry_model, 0);
    EXPECT_EQ(BattleUnit_SetEnable_Direct(45), -1);
    EXPECT_EQ(Unit(45).km_is_entry, 1);
}

TEST_F(BattleUnitRecord, MonsterRowAssertsForPlayerUnitsAndNegativeIds)
{
    Unit(45).km_id_mons = 3;
    // A player unit is given a monster id on purpose: the side check fails, but the id is returned
    // all the same.
    Unit(10).km_id_mons = 2;
    EXPECT_EQ(BattleUnit_Get_sBTL_MONS(45), 3);
    EXPECT_TRUE(Reports().empty());
    // A player unit fails the check without a message.
    EXPECT_EQ(BattleUnit_Get_sBTL_MONS(10), 2);
    // The count has to be read before the next call, since unit 46 has no monster id and raises an
    // assert of its own.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Assert), 1);
    EXPECT_EQ(BattleUnit_Get_sBTL_MONS(46), -1);
    EXPECT_THAT(Reports(), testing::Contains("Invalid id_mons detected (unitIdx = %d, v = %d)"));
    Builtins->Clear();
    EXPECT_EQ(BattleUnit_Get_sBTL_MONS(80), -1) << "outside the record nothing is read";
}

TEST_F(BattleUnitRecord, PlayerRowIsTheBattleRowOfTheCharacter)
{
    const std::string BadUnit = "Invalid SLabel_sUNIT_BATTLE_WORK detected (v = %d)\n";
    const std::string BadId = "Invalid id_pc detected (unitIdx = %d, v = %d)";
    // The lookup takes two steps: the unit holds a roster index, and the roster row holds the
    // battle row. Unit 3 has index 2, and roster row 2 names battle row 17.
    Sheets->Param(2).km_btl_pc_id = 17;
    Unit(3).km_id_pc = 2;
    Unit(4).km_id_pc = -1;
    Unit(5).km_id_pc = 8; // past the roster of 8 rows (save data)
    Unit(42).km_id_pc = 2;
    struct FCase
    {
        int32 Unit, Row;
        FStrings Reports;
    };
    // A monster unit with a valid character id is reported but still answered with 17. For unit -1
    // the first check ends the call, so no second message about the id follows.
    const FCase Cases[] = {
        {3, 17, {}}, {4, -1, {BadId}}, {5, -1, {BadId}}, {42, 17, {BadUnit}}, {-1, -1, {BadUnit}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Unit);
        Builtins->Clear();
        EXPECT_EQ(BattleUnit_Get_sBTL_PC(C.Unit), C.Row);
        EXPECT_EQ(Reports(), C.Reports);
    }
}

TEST_F(BattleUnitRecord, CharactersRowComesFromTheMonsterOrTheCharacter)
{
    Sheets->Param(2).km_chara_pc_id = 17;
    Sheets->Param(3).km_chara_pc_id = u_short(-1); // unsigned: reads 65535
    // The character's field is unsigned, so the stored -1 comes back as 65535 and passes the check
    // for negative results. The monster's value is read as a signed half-word, so -5 stays
    // negative and is reported.
    Sheets->Poke<int16>(PLANDTID_unit_battle_monster, 1, 0, 23);
    Sheets->Poke<int16>(PLANDTID_unit_battle_monster, 2, 0, -5);
    struct FCase
    {
        int32 Unit, IdPc, IdMons, Label;
        FStrings Reports;
    };
    // The unit's side selects the source, not whichever id is filled in: units 6 and 43 have
    // neither id, yet each gets the message of its own side. Messages are compared as whole text,
    // so their spelling has to match exactly.
    const FCase Cases[] = {
        {4, 2, -1, 17, {}},
        {5, 3, -1, 65535, {}},
        {6, -1, -1, -1, {"Invalid pc id deteceted."}},
        {7, 9, -1, -1, {"Invalid pc id deteceted."}}, // past the roster
        {41, -1, 1, 23, {}},
        {42, -1, 2, -5, {"Invalid ucid detected.(ucid = %d\n)"}},
        {43, -1, -1, -1, {"Invalid mons id detecetd."}},
        // Past the sheet: the monster row is refused, then the result.
        {44,
         -1,
         4,
         -1,
         {"Invalid mons id detected.(Label = %d, id_mons = %d)\n", "Invalid ucid detected.(ucid = %d\n)"}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "unit " << C.Unit);
        Unit(C.Unit).km_id_pc = s_short(C.IdPc);
        Unit(C.Unit).km_id_mons = s_short(C.IdMons);
        Builtins->Clear();
        EXPECT_EQ(BattleUnit_Get_UnitCharactersLabel(C.Unit), C.Label);
        EXPECT_EQ(Reports(), C.Reports);
    }
    // Called directly, the monster form reports a player unit but continues with its monster id,
    // so row 1 still answers 23.
    Unit(8).km_id_mons = 1;
    Builtins->Clear();
    EXPECT_EQ(BattleUnitMons_GetUnitCharactersLabel(8), 23);
    EXPECT_EQ(Reports(), FStrings{"Invalid SLabel_sUNIT_BATTLE_WORK detected(Label = %d)"});
}

TEST_F(BattleUnitRecord, UnionTypeDecidesAllyGuestAndSummon)
{
    // The ally answer comes from this mark in the type table, while guest and summon follow from
    // the type number itself, 1 and 2.
    Sheets->Row<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, 1).km_is_ally = 1;
    struct FCase
    {
        int32 Unit, UnionType, Ally, Guest, Summon;
    };
    const FCase Cases[] = {
        {0, 0, 0, 0, 0}, {6, 1, 1, 1, 0}, {44, 2, 0, 0, 1}, {49, 9, 0, 0, 0}, // a type past define_union_type
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Unit);
        // The type belongs to the union and is shared by its five units. Unit 6 reads union 1, and
        // unit 49 reads union 9.
        Sheets->Union(C.Unit / 5).km_union_type = s_short(C.UnionType);
        EXPECT_EQ(BattleUnit_IsAllyUnit(C.Unit), C.Ally);
        EXPECT_EQ(BattleUnit_IsGuestUnit(C.Unit), C.Guest);
        EXPECT_EQ(BattleUnit_IsSummonUnit(C.Unit), C.Summon);
    }
    EXPECT_EQ(BattleUnit_IsSummonUnit(-1), 0);
}

TEST_F(BattleUnitRecord, GlobalKeyNamesTheSourceRowOfItsSide)
{
    Sheets->Param(1).km_btl_pc_id = 2;
    Unit(3).km_id_pc = 1;
    Unit(41).km_id_mons = 3;
    Unit(42).km_id_mons = -1;
    struct FCase
    {
        int32 Unit, Key, Match;
    };
    // The upper half of the key names the sheet, 260 for the player's side and 259 for the
    // monsters, and the lower half names the row. Unit 3 has roster index 1 but battle row 2, so
    // the key ending in 1 must not match. An id of -1 cut to 16 bits is 0xFFFF, so a missing row
    // has to be ruled out before the halves are compared.
    const FCase Cases[] = {
        {3, (260 << 16) | 2, 1},  {3, (259 << 16) | 2, 0},
        {3, (260 << 16) | 1, 0},  {41, (259 << 16) | 3, 1},
        {41, (260 << 16) | 3, 0}, {42, (259 << 16) | 0xFFFF, 0}, // no source row matches nothing
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(BattleUnit_IsBTL_XX_GLOBAL(C.Unit, C.Key), C.Match) << C.Unit << " " << std::hex << C.Key;
}

// Status rows with one class mark each; element k of a bit array is bit 15 - k.
class BattleUnitStatusClass : public BattleUnitRecord
{
protected:
    void SetUp() override
    {
        // The base setup has to come first, because the lines below use the sheets it prepares.
        BattleUnitRecord::SetUp();
        // Twelve rows make statuses 0 to 11 valid, which leaves status 40 in the test below past
        // the end.
        Sheets->Rows<FStatusRow>(PLANDTID_battle_status_unit, 12);
        Status(3).km_st_type = 1u << 15;  // good
        Status(5).km_st_type = 1u << 14;  // bad
        Status(6).km_st_type = 1u;        // element 15: neither
        // Element 12 is bit 15 - 12 = 3. Status 8 sets bit 12 instead, which is element 3, so code
        // that counted the elements from the low end would mix the two up.
        Status(7).km_st_seigyo = 1u << 3; // element 12: stops thinking
        Status(8).km_st_seigyo = 1u << 12;
        Status(9).km_logic_act_no_target = 1;
        Status(10).km_logic_act_no_target = 2;
        Status(11).km_unit_act_off = 4;
        // Unit 2 is enabled so that the class tests can answer without a report about the unit.
        Sheets->EnterUnit(2, 0);
    }
    FStatusRow& Status(int32 S) { return Sheets->Row<FStatusRow>(PLANDTID_battle_status_unit, S); }
};

TEST_F(BattleUnitStatusClass, EachClassAnswersForItsMarkedStatusesOnly)
{
    struct FCase
    {
        int32 Held, Good, Bad, NoThink, NoTarget, ActOff;
    };
    const FCase Cases[] =
        {
            {3, 1, 0, 0, 0, 0},  {5, 0, 1, 0, 0, 0},  {6, 0, 0, 0, 0, 0},
            {7, 0, 0, 1, 0, 0},  {8, 0, 0, 0, 0, 0},  {9, 0, 0, 0, 1, 0},
            {10, 0, 0, 0, 0, 0}, {11, 0, 0, 0, 0, 1}, {40, 0, 0, 0, 0, 0}, // past the status sheet
        };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Held);
        // A new recorder for each case leaves the unit with a single held status. With the shared
        // one, statuses from earlier cases would pile up and answer for later ones.
        FRecordingBuiltins Local;
        Local.SetUnitStatus(2, C.Held);
        EXPECT_EQ(BattleUnit_IsBadStatus_Good(2), C.Good);
        EXPECT_EQ(BattleUnit_IsBadStatus_Bad(2), C.Bad);
        EXPECT_EQ(BattleUnit_IsBadStatus_NoThink(2), C.NoThink);
        EXPECT_EQ(BattleUnit_IsBadStatus_LogicActNoTarget(2), C.NoTarget);
        EXPECT_EQ(BattleUnit_IsBadStatus_unit_act_off(2), C.ActOff);
        EXPECT_TRUE(Local.FailedAsserts().empty());
    }
}

TEST_F(BattleUnitStatusClass, AUnitNotEnabledIsReportedAndStillAnswered)
{
    // Status 5 carries the bad mark and status 11 the act-off mark, so both questions have a
    // positive answer to give although unit 30 was never entered.
    Builtins->SetUnitStatus(30, 5);
    Builtins->SetUnitStatus(30, 11);
    EXPECT_EQ(BattleUnit_IsBadStatus_Bad(30), 1);
    EXPECT_EQ(Reports(),
              FStrings{"BattleUnit_IsBadStatus_LogicActNoTarget : DAMEPO SLabel_sUNIT_BATTLE_WORK = %d\n"});
    Builtins->Clear();
    EXPECT_EQ(BattleUnit_IsBadStatus_unit_act_off(30), 1);
    EXPECT_TRUE(Reports().empty()) << "the act-off test does not check the unit";
}

TEST_F(BattleUnitRecord, StatusOperationsGoThroughTheStatusBuiltins)
{
    Sheets->EnterUnit(2, 0);
    EXPECT_EQ(BattleUnit_ApplyBadStatus(2, 33), -1);
    EXPECT_EQ(BattleUnit_ReleaseBadStatus(2, 34), 0);
    // Setting a unit dead is an ordinary apply of status 1, which is why two apply calls are
    // recorded below.
    EXPECT_EQ(BattleUnit_SetStatusDead(2), -1);
    const auto Applied = Builtins->CallsOf(EBuiltin::_Prog_BattleUnit_ApplyBadStatus);
    // The size is asserted, not merely expected, because the next lines index into the list.
    ASSERT_EQ(Applied.size(), 2u);
    EXPECT_EQ(Applied[0].Args, (std::vector<int32>{2, 33}));
    EXPECT_EQ(Applied[1].Args, (std::vector<int32>{2, 1}));
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_BattleUnit_ReleaseBadStatus)[0].Args,
              (std::vector<int32>{2, 34}));

    // The queued answers are used up one per call: 7 is turned into 1, 0 stays 0, and the last 1
    // goes to the dead check. An extra query in any of these functions would shift the answers.
    Builtins->Queue(EBuiltin::_Prog_BattleUnit_IsBadStatus, {7, 0, 1});
    EXPECT_EQ(BattleUnit_IsBadStatus(2, 9), 1) << "any non-zero answer is held";
    EXPECT_EQ(BattleUnit_IsBadStatus(2, 9), 0);
    EXPECT_EQ(BattleUnit_GetStatusDead(2), 1);
}

TEST_F(BattleUnitRecord, DebugReadOutsReportTheRecord)
{
    Unit(3).km_is_entry = 1;
    Unit(3).km_id_pc = 0;
    Unit(3).km_is_entry_model = 3;
    Unit(3).km_preload_id = 12;
    Unit(44).km_id_mons = 0;
    // The result is a set of bits: 1 for entered, 2 for a character id, 4 for a monster id and 8
    // for a model. Ids of 0 count as present, so unit 44 answers 4 although nothing else is set.
    EXPECT_EQ(BattleUnitDebug_GetUnitError_GetStatInfo(3), 1 | 2 | 8);
    EXPECT_EQ(BattleUnitDebug_GetUnitError_GetStatInfo(44), 4);
    EXPECT_EQ(BattleUnitDebug_GetPreLoadId(3), 12);
    // -255 marks an index outside the record, which keeps it apart from the -1 that a cleared row
    // holds as its preload id.
    EXPECT_EQ(BattleUnitDebug_GetPreLoadId(80), -255);
    EXPECT_EQ(BattleUnitDebug_GetPreLoadId(-1), -255);

    EXPECT_EQ(BattleUnitDebug_IsLoadEndCheck(-2), 1);
    // This count has to be taken before the next call, which does ask the builtin.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_PreLoad_IsFinished), 0) << "-2 waits for nothing";
    Builtins->Queue(EBuiltin::_Prog_PreLoad_IsFinished, {0});
    EXPECT_EQ(BattleUnitDebug_IsLoadEndCheck(5), 0);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_PreLoad_IsFinished)[0].Args, std::vector<int32>{5});

    Builtins->Fixed(EBuiltin::_Prog_IsLiveUnit, 1);
    // The builtin answers 1, but the function returns -1 regardless, so the test can only confirm
    // that the question was asked once.
    EXPECT_EQ(BattleUnitDebug_IsAliveUnit(3), -1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_IsLiveUnit), 1);
    EXPECT_EQ(BattleUnitDebug_Dump_t_unit_battle(), -1);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_DumpBattleWork)[0].Args, std::vector<int32>{238});
}

TEST(BattleUnitFunctions, StandInTheTableWithTheirArgumentCounts)
{
    struct FCase
    {
        const char* Name;
        int32 ArgCount;
    };
    // A sample of the table, with functions taking from zero to three arguments. The lookup is by
    // text, so a name has to be written exactly as it was registered.
    const FCase Cases[] = {
        {"BattleUnit_InitAll", 0},
        {"BattleUnit_GetDirectIndex", 3},
        {"BattleUnit_IsBadStatus_Dead", 1},
        {"BattleUnit_SetEVA_S_Bustu", 2},
        {"BattleUnit_GetHP", 1},
        {"BattleUnit_SetParam_Direct", 3},
        {"BattleUnit_GetAttrAtk_Direct", 2},
        {"BattleUnit_SetMgcCategoryLvKinki", 2},
        {"BattleUnit_SetEqCategoryLvSpear", 2},
        {"BattleUnit_IsVFXShieldEnable", 1},
    };
    for (const FCase& C : Cases)
    {
        const FBattleFunctionEntry* E = BattleFunction_Find(C.Name);
        // A missing name ends the test here, because the next line reads through the pointer.
        ASSERT_NE(E, nullptr) << C.Name;
        EXPECT_EQ(E->ArgCount, C.ArgCount) << C.Name;
    }
}
} // namespace
