// A unit's command and target work: checked and plain fields, copies, work
// bits and values, targeted counts and the default AI rules.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <string>
#include <vector>

namespace
{
using FGet = int32 (*)(int32);
using FSet = int32 (*)(int32, int32);

// Fixture for the command tests. Units 5 and 6 are party units on party records 0 and 1, unit 41
// is a monster on monster row 1. Units such as 7 and 12 stay outside the battle on purpose: they
// lie within the record but are not enabled, which separates the checked fields from the plain
// ones.
class BattleUnitCommand : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        // The second argument is the party record. A monster passes -1 there and gives its monster
        // row as the third.
        Sheets->EnterUnit(5, 0);
        Sheets->EnterUnit(6, 1);
        Sheets->EnterUnit(41, -1, 1);
    }
    FUnitBattleRow& U(int32 Unit) { return Sheets->Unit(Unit); }
    // Reads the raw record at a byte offset. A setter and getter that agreed on a wrong place
    // would pass a round trip, but not this.
    int16 Field16(int32 Unit, int32 Offset)
    {
        return Sheets->Peek<int16>(PLANDTID_t_unit_battle, Unit, Offset);
    }
    // The report texts come back as format strings with %d still in them, so the expected strings
    // below hold no unit numbers.
    std::vector<std::string> Reports() { return Builtins->FailedAsserts(); }
};

TEST_F(BattleUnitCommand, CheckedFieldsReportAnUnenabledUnitAndStillServeTheRecord)
{
    // One row for each checked setter and getter pair, with the byte offset of the 16-bit field
    // that both must use.
    struct FCase
    {
        const char* Name;
        FSet Set;
        FGet Get;
        int32 Offset;
    };
    const FCase Cases[] = {
        {"BattleUnit_SetCommand_Direct", BattleUnit_SetCommand_Direct, BattleUnit_GetCommand_Direct, 296},
        {"BattleUnit_SetTargetUnion_Direct", BattleUnit_SetTargetUnion_Direct,
         BattleUnit_GetTargetUnion_Direct, 308},
        {"BattleUnit_SetTargetUnit_Direct", BattleUnit_SetTargetUnit_Direct, BattleUnit_GetTargetUnit_Direct,
         310},
    };
    for (const FCase& C : Cases)
    {
        const std::string SetText = std::string(C.Name) + " : DAMEPO SLabel_sUNIT_BATTLE_WORK = %d\n";
        std::string GetText = SetText;
        // Each function reports under its own name. The getter's text is the setter's with the
        // first "_Set" replaced, so BattleUnit_SetCommand_Direct becomes
        // BattleUnit_GetCommand_Direct.
        GetText.replace(GetText.find("_Set"), 4, "_Get");

        Builtins->Clear();
        // The setters answer -1 on success too, so the return value tells nothing about failure.
        // The stored field and the reports have to be checked. 0x12345 needs 17 bits, and the
        // field keeps 0x2345.
        EXPECT_EQ(C.Set(5, 0x12345), -1);
        EXPECT_EQ(Field16(5, C.Offset), 0x2345) << C.Name << ": the low 16 bits at its place";
        EXPECT_EQ(C.Get(5), 0x2345);
        EXPECT_TRUE(Reports().empty()) << C.Name;

        // Unit 7 is not entered: reported, yet read and written.
        EXPECT_EQ(C.Set(7, 33), -1);
        EXPECT_EQ(C.Get(7), 33);
        // The order matters in this comparison: the setter was called first, so its report stands
        // first.
        EXPECT_EQ(Reports(), (std::vector<std::string>{SetText, GetText}));

        // Outside 0-79: reported, nothing touched, a getter gives -1.
        Builtins->Clear();
        // 80 is the first number past the record and -1 the last one before it, so the two calls
        // cover both ends of the range.
        EXPECT_EQ(C.Set(80, 33), -1);
        EXPECT_EQ(C.Get(-1), -1);
        EXPECT_EQ(Reports(), (std::vector<std::string>{SetText, GetText}));
    }
}

TEST_F(BattleUnitCommand, TargetingAnotherEnabledUnitRaisesItsCount)
{
    // The counts are those of units 5, 6 and 7 after unit 5 has taken the target. Only another
    // unit that is enabled gains one.
    struct FCase
    {
        int32 Target;
        int32 Count5, Count6, Count7;
    };
    const FCase Cases[] = {
        {6, 0, 1, 0},  // an enabled unit
        {5, 0, 0, 0},  // itself
        {7, 0, 0, 0},  // not entered
        {90, 0, 0, 0}, // no unit
        {-1, 0, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        // The counts live in the record and outlast a case. Without this reset, the 1 that unit 6
        // gains in the first case would still be there in the second.
        for (int32 Unit : {5, 6, 7})
            U(Unit).km_targeted_count = 0;
        BattleUnit_SetTargetUnit_Direct(5, C.Target);
        // The target is stored as given even when it names no unit, such as 90 or -1. Only the
        // counting depends on the target being enabled.
        EXPECT_EQ(U(5).km_target_unit, C.Target);
        EXPECT_EQ(BattleUnit_GetTargetedCount(5), C.Count5) << C.Target;
        EXPECT_EQ(BattleUnit_GetTargetedCount(6), C.Count6) << C.Target;
        EXPECT_EQ(BattleUnit_GetTargetedCount(7), C.Count7) << C.Target;
    }
    U(6).km_targeted_count = 80;
    BattleUnit_SetTargetUnit_Direct(5, 6);
    EXPECT_EQ(U(6).km_targeted_count, 80) << "the count stops at 80";
}

TEST_F(BattleUnitCommand, PlainFieldsAreReadAndWrittenAtTheirPlace)
{
    // Same layout as the checked table, but without a name, since these functions are expected to
    // report nothing.
    struct FCase
    {
        FSet Set;
        FGet Get;
        int32 Offset;
    };
    const FCase Cases[] = {
        {BattleUnit_SetCommandTempDirect, BattleUnit_GetCommandTempDirect, 312},
        {BattleUnit_SetTargetUnitTempDirect, BattleUnit_GetTargetUnitTempDirect, 314},
        {BattleUnit_SetLTUid, BattleUnit_GetLTUid, 298},
        {BattleUnit_SetCommandSub1, BattleUnit_GetCommandSub1, 300},
        {BattleUnit_SetCommandSub2, BattleUnit_GetCommandSub2, 302},
        {BattleUnit_SetPreSPCommand, BattleUnit_GetPreSPCommand, 392},
        {BattleUnit_SetPreSP_LTU_id, BattleUnit_GetPreSP_LTU_id, 394},
        {BattleUnit_SetPreSPTargetUnion, BattleUnit_GetPreSPTargetUnion, 396},
        {BattleUnit_SetPreSPTargetUnit, BattleUnit_GetPreSPTargetUnit, 398},
        {BattleUnit_SetPostSPCommand, BattleUnit_GetPostSPCommand, 400},
        {BattleUnit_SetPostSP_LTU_id, BattleUnit_GetPostSP_LTU_id, 402},
        {BattleUnit_SetPostSPTargetUnion, BattleUnit_GetPostSPTargetUnion, 404},
        {BattleUnit_SetPostSPTargetUnit, BattleUnit_GetPostSPTargetUnit, 406},
    };
    for (const FCase& C : Cases)
    {
        // Unit 12 is not entered: plain fields need no enabled unit.
        EXPECT_EQ(C.Set(12, 0x18000 + C.Offset), -1);
        // The value differs for each field and has its sign bit set. For offset 312 (0x138) the
        // setter gets 0x18138, the field keeps 0x8138, and the getter must return it sign-extended
        // as -32456. A getter that read the field as unsigned would give 33080.
        EXPECT_EQ(Field16(12, C.Offset), int16(0x8000 + C.Offset)) << C.Offset;
        EXPECT_EQ(C.Get(12), int16(0x8000 + C.Offset)) << C.Offset;
        EXPECT_EQ(C.Set(80, 1), -1) << "outside the record nothing is written";
        EXPECT_EQ(C.Get(80), -1);
    }
    EXPECT_TRUE(Reports().empty());

    // These four getters are checked against bytes placed straight into the record, so the result
    // does not depend on any setter. Their widths differ: two 16-bit fields, one 32-bit word at
    // 304 and a single byte at 320.
    Sheets->Poke<int16>(PLANDTID_t_unit_battle, 12, 316, 17);
    Sheets->Poke<int16>(PLANDTID_t_unit_battle, 12, 318, 42);
    Sheets->Poke<int32>(PLANDTID_t_unit_battle, 12, 304, int32(0x80000001u));
    Sheets->Poke<int8>(PLANDTID_t_unit_battle, 12, 320, 9);
    EXPECT_EQ(BattleUnit_GetLastCommand(12), 17);
    EXPECT_EQ(BattleUnit_GetLastTarget(12), 42);
    // Bits 31 and 0 are both set, so a read of only 16 bits at either end of the word would lose
    // one of them.
    EXPECT_EQ(BattleUnit_GetCommandInfo(12), int32(0x80000001u));
    EXPECT_EQ(BattleUnit_GetTargetedCount(12), 9);
}

TEST_F(BattleUnitCommand, CopiesAndClearsFillTheirField)
{
    // The sources are set once for the whole table. An operation that changed one of them would
    // spoil the later cases that copy from it.
    U(12).km_command = 7;
    U(12).km_target_unit = 44;
    U(12).km_command_temp = 21;
    // Temp is the value put into km_target_union_temp before the call, and Field the member that
    // the operation has to fill.
    struct FCase
    {
        FGet Op;
        int32 Temp;
        s_short FUnitBattleRow::*Field;
        int32 Expected;
    };
    // The union operations turn a unit number into its union, five units to a union: 47 / 5 = 9
    // and 4 / 5 = 0. A temp of -1 means no target and must stay -1. Plain integer division would
    // make it 0, which is a real union. The unit operations copy 47 unchanged.
    const FCase Cases[] = {
        {BattleUnit_SetLastCommand, 47, &FUnitBattleRow::km_last_command, 7},
        {BattleUnit_SetLastTarget, 47, &FUnitBattleRow::km_last_target_unit, 44},
        {BattleUnit_ClearLastCommand, 47, &FUnitBattleRow::km_last_command, -1},
        {BattleUnit_ClearLastTarget, 47, &FUnitBattleRow::km_last_target_unit, -1},
        {BattleUnit_SetPreSPCommand_FromTemp, 47, &FUnitBattleRow::km_pre_command, 21},
        {BattleUnit_SetPreSPTargetUnion_FromTemp, 47, &FUnitBattleRow::km_pre_target_union_id, 9},
        {BattleUnit_SetPreSPTargetUnion_FromTemp, 4, &FUnitBattleRow::km_pre_target_union_id, 0},
        {BattleUnit_SetPreSPTargetUnion_FromTemp, -1, &FUnitBattleRow::km_pre_target_union_id, -1},
        {BattleUnit_SetPreSPTargetUnit_FromTemp, 47, &FUnitBattleRow::km_pre_target_unit_id, 47},
        {BattleUnit_SetPostSPCommand_FromTemp, 47, &FUnitBattleRow::km_post_command, 21},
        {BattleUnit_SetPostSPTargetUnion_FromTemp, 47, &FUnitBattleRow::km_post_target_union_id, 9},
        {BattleUnit_SetPostSPTargetUnion_FromTemp, -1, &FUnitBattleRow::km_post_target_union_id, -1},
        {BattleUnit_SetPostSPTargetUnit_FromTemp, 47, &FUnitBattleRow::km_post_target_unit_id, 47},
    };
    for (const FCase& C : Cases)
    {
        // 99 is the expected result of no case, so an operation that leaves its field alone is
        // noticed.
        U(12).*C.Field = 99;
        U(12).km_target_union_temp = s_short(C.Temp);
        EXPECT_EQ(C.Op(12), -1);
        EXPECT_EQ(U(12).*C.Field, C.Expected) << "temp " << C.Temp;
        EXPECT_EQ(C.Op(80), -1) << "no unit: nothing happens";
    }
}

TEST_F(BattleUnitCommand, WorkBitsAcceptBitsZeroToThirty)
{
    // The command info and the logic flag share one set of bit operations, so each word goes
    // through the same steps. Field points at the word that the functions must change.
    struct FWord
    {
        FSet On, Off, Check;
        FGet Clear;
        s_int FUnitBattleRow::*Field;
    };
    const FWord Words[] = {
        {BattleUnit_CommandInfo_bOn, BattleUnit_CommandInfo_bOff, BattleUnit_CommandInfo_bCheck,
         BattleUnit_CommandInfo_Clear, &FUnitBattleRow::km_command_info},
        {BattleUnit_LogicFlag_bOn, BattleUnit_LogicFlag_bOff, BattleUnit_LogicFlag_bCheck,
         BattleUnit_LogicFlag_Clear, &FUnitBattleRow::km_logic_flag},
    };
    for (const FWord& W : Words)
    {
        Builtins->Clear();
        U(5).*W.Field = 0;
        EXPECT_EQ(W.On(5, 0), -1);
        EXPECT_EQ(W.On(5, 30), -1);
        // Bits 0 and 30 give 1 + 0x40000000. The second call has to add its bit to the first and
        // not replace the word.
        EXPECT_EQ(U(5).*W.Field, int32(0x40000001u));
        EXPECT_EQ(W.Check(5, 30), 1);
        EXPECT_EQ(W.Check(5, 29), 0);
        EXPECT_TRUE(Reports().empty());

        // 31 is the sign bit of the word. 32 and -1 are no bits of it, and shifting a 32-bit value
        // by either is undefined in C++, so the number has to be refused before the shift.
        for (int32 Bad : {31, 32, -1})
        {
            Builtins->Clear();
            // With every bit set, an Off that got through would show in the word. Check's 0 for
            // bit 31 also cannot be the stored bit, which is 1 here.
            U(5).*W.Field = -1;
            W.On(5, Bad);
            W.Off(5, Bad);
            EXPECT_EQ(W.Check(5, Bad), 0) << Bad;
            EXPECT_EQ(U(5).*W.Field, -1) << "bit " << Bad << " changes nothing";
            // On, Off and Check each report once, which makes three equal texts.
            EXPECT_EQ(Reports(), std::vector<std::string>(3, "BIT ctrl overflow detected.\n")) << Bad;
        }
        W.Off(5, 0);
        // The word is still -1 from the last refused bit. Clearing bit 0 leaves -2.
        EXPECT_EQ(U(5).*W.Field, -2);
        EXPECT_EQ(W.Clear(5), -1);
        EXPECT_EQ(U(5).*W.Field, 0);
        // A check on a unit outside the record answers 0, "not set", and not the -1 that the field
        // getters give.
        EXPECT_EQ(W.Check(80, 0), 0);
    }
}

TEST_F(BattleUnitCommand, LogicArrayEntriesZeroToFifteen)
{
    EXPECT_EQ(BattleUnit_SetLogicArray(5, 0, -7), -1);
    EXPECT_EQ(BattleUnit_SetLogicArray(5, 15, 123456789), -1);
    // The array holds 16 words of four bytes from offset 328, so entry 15 lies at 328 + 15 * 4 =
    // 388.
    EXPECT_EQ(Sheets->Peek<int32>(PLANDTID_t_unit_battle, 5, 328), -7);
    EXPECT_EQ(Sheets->Peek<int32>(PLANDTID_t_unit_battle, 5, 328 + 60), 123456789);
    EXPECT_EQ(BattleUnit_GetLogicArray(5, 15), 123456789);
    EXPECT_TRUE(Reports().empty());
    // Around the array lie the work bits and the pre-sequence fields.
    for (int32 Bad : {16, -1})
    {
        Builtins->Clear();
        BattleUnit_SetLogicArray(5, Bad, 55);
        // A refused read gives 0 and not -1. An entry may hold 0 as well, so a caller cannot tell
        // the two apart by the value.
        EXPECT_EQ(BattleUnit_GetLogicArray(5, Bad), 0) << Bad;
        EXPECT_EQ(Reports().size(), 2u) << Bad;
    }
    // Entry 16 would lie at 328 + 64 = 392, the place of km_pre_command, where a stray write would
    // leave 55. Entry -1 would hit the word before the array.
    EXPECT_EQ(U(5).km_logic_flag, 0);
    EXPECT_EQ(U(5).km_pre_command, 0);
    EXPECT_EQ(U(5).km_logic_array[14], 0);
}

TEST_F(BattleUnitCommand, TargetedCountsStayWithinZeroToEighty)
{
    // Two steps from one below the limit: the first reaches 80, the second must stay there. The
    // same is done at the lower end, from 1 to 0.
    U(5).km_targeted_count = 79;
    BattleUnit_IncreaseTargetedCount(5);
    BattleUnit_IncreaseTargetedCount(5);
    EXPECT_EQ(U(5).km_targeted_count, 80);
    U(6).km_targeted_count = 1;
    BattleUnit_DecreaseTargetedCount(6);
    BattleUnit_DecreaseTargetedCount(6);
    EXPECT_EQ(U(6).km_targeted_count, 0);
    BattleUnit_IncreaseTargetedCount(80); // no unit: nothing happens
    BattleUnit_ClearTargetedCount(5);
    EXPECT_EQ(U(5).km_targeted_count, 0);

    // Clearing all touches only enabled units.
    U(5).km_targeted_count = 3;
    U(41).km_targeted_count = 4;
    U(12).km_targeted_count = 5;
    // Unit 41 is a monster and is cleared as well, so the sweep covers both sides. Unit 12 was not
    // entered and keeps its 5.
    EXPECT_EQ(BattleUnit_ClearTargetedCount_All(), -1);
    EXPECT_EQ(U(5).km_targeted_count, 0);
    EXPECT_EQ(U(41).km_targeted_count, 0);
    EXPECT_EQ(U(12).km_targeted_count, 5);
}

// Adds the rows from which the default AI rules are read. Each field gets a number of its own, so
// a getter that reads a neighbouring field or the wrong sheet gives a visibly wrong result.
class BattleUnitCommandRules : public BattleUnitCommand
{
protected:
    void SetUp() override
    {
        BattleUnitCommand::SetUp();
        // The row counts matter to the tests below: a row number equal to the count is the first
        // one that names no row.
        Sheets->Rows<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, 2);
        Sheets->Rows<FQuorPlanDataunit_classSt>(PLANDTID_unit_class, 3);
        Sheets->Rows<FQuorPlanDatat_unit_skill_usableSt>(PLANDTID_t_unit_skill_usable, 2);
        auto& M = Sheets->Row<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, 1);
        M.km_logic_target_union = 11;
        // -1 means that the monster row has no rule of its own. The general getter then falls back
        // to the rule of the unit's class.
        M.km_logic_target_unit = -1;
        M.km_pre_sp_logic_target_union = 13;
        M.km_post_sp_logic_target_union = 14;
        M.km_action_pack[0] = 15;
        // A second pack that differs from the first. The getter is expected to answer the first,
        // 15.
        M.km_action_pack[1] = 16;
        auto& P = Sheets->Row<FQuorPlanDataunit_battle_pcSt>(PLANDTID_unit_battle_pc, 0);
        P.km_logic_target_union = 21;
        P.km_logic_target_unit = 22;
        P.km_pre_sp_logic_target_union = 23;
        P.km_post_sp_logic_target_union = 24;
        Sheets->Row<FQuorPlanDataunit_classSt>(PLANDTID_unit_class, 2).km_ltu = 31;
        U(41).km_unit_class = 2;
        // Unit 5 has the same class as the monster. Its party row holds 22 and the class 31, so a
        // result of 22 shows that the unit's own rule comes before that of the class.
        U(5).km_unit_class = 2;
    }
};

TEST_F(BattleUnitCommandRules, DefaultRulesComeFromTheSourceRows)
{
    struct FCase
    {
        FGet Get;
        int32 Unit, Expected;
    };
    const FCase Cases[] = {
        {BattleUnit_GetLogicTargetUnionMONS, 41, 11},
        {BattleUnit_GetLogicTargetUnitMONS, 41, -1},
        {BattleUnit_GetPreSPLogicTargetUnionMONS, 41, 13},
        {BattleUnit_GetPostSPLogicTargetUnionMONS, 41, 14},
        {BattleUnit_GetActionPackIdMONS, 41, 15},
        {BattleUnit_GetLogicTargetUnionPC, 5, 21},
        {BattleUnit_GetLogicTargetUnitPC, 5, 22},
        {BattleUnit_GetPreSPLogicTargetUnionPC, 5, 23},
        {BattleUnit_GetPostSPLogicTargetUnionPC, 5, 24},
        {BattleUnit_GetLogicTargetUnit, 41, 31}, // -1 in the monster row: the class's rule
        {BattleUnit_GetLogicTargetUnit, 5, 22},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(C.Get(C.Unit), C.Expected) << C.Unit;
    // The -1 read from the monster row is a valid value, so neither it nor the fallback to the
    // class may be reported.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(BattleUnitCommandRules, ASourceIdNamingNoRowIsReportedAndReadsMinusOne)
{
    U(41).km_id_mons = 4; // the monster sheet has rows 0-3
    EXPECT_EQ(BattleUnit_GetLogicTargetUnionMONS(41), -1);
    U(5).km_id_pc = 2;
    // A party unit reaches its row in two steps: km_id_pc names the party record, whose
    // km_btl_pc_id names the unit_battle_pc row. Record 2 exists here, so only the second step
    // fails.
    Sheets->Param(2).km_btl_pc_id = 2; // unit_battle_pc has rows 0-1
    EXPECT_EQ(BattleUnit_GetLogicTargetUnionPC(5), -1);
    EXPECT_EQ(Reports().size(), 2u);
    // A monster with no row and a class naming no row: -1 throughout.
    U(41).km_unit_class = 3;
    // The class sheet has rows 0-2, so class 3 leaves the fallback without a row too.
    EXPECT_EQ(BattleUnit_GetLogicTargetUnit(41), -1);
    EXPECT_EQ(BattleUnit_GetLogicTargetUnitMONS(80), -1);
}

TEST_F(BattleUnitCommandRules, UsableActionsComeFromThePartyRecord)
{
    auto& Usable = Sheets->Row<FQuorPlanDatat_unit_skill_usableSt>(PLANDTID_t_unit_skill_usable, 1);
    Usable.km_action[0] = 5;
    Usable.km_action[199] = 77;
    // The list is found through the party record: km_id_pc, then km_skill_usable, then one of the
    // 200 entries of that row. Unit 5 uses record 0 and unit 6 record 1.
    Sheets->Param(0).km_skill_usable = 1;
    Sheets->Param(1).km_skill_usable = -1;
    EXPECT_EQ(BattleUnit_GetUsableActionPC(5, 0), 5);
    EXPECT_EQ(BattleUnit_GetUsableActionPC(5, 199), 77);
    // A km_skill_usable of -1 means that the unit has no list. This is a normal state and gives -1
    // without a report, unlike a number past the sheet.
    EXPECT_EQ(BattleUnit_GetUsableActionPC(6, 0), -1) << "no list";
    EXPECT_TRUE(Reports().empty());

    struct FCase
    {
        int32 IdPc, SkillUsable, Index;
    };
    // Each case breaks one step of the lookup and keeps the others valid.
    const FCase Bad[] = {
        {0, 1, 200}, {0, 1, -1}, // outside the 200 entries
        {0, 2, 0},               // a list naming no row
        {8, 1, 0},               // a party record naming no row
        {-1, 1, 0},              // a monster asked as a party character
    };
    for (const FCase& C : Bad)
    {
        Builtins->Clear();
        U(5).km_id_pc = s_short(C.IdPc);
        Sheets->Param(0).km_skill_usable = s_short(C.SkillUsable);
        EXPECT_EQ(BattleUnit_GetUsableActionPC(5, C.Index), -1) << C.IdPc << "/" << C.SkillUsable;
        // Exactly one report: the lookup stops at the step that failed and does not go on with a
        // bad number.
        EXPECT_EQ(Reports().size(), 1u) << C.IdPc << "/" << C.SkillUsable << "/" << C.Index;
    }
}
} // namespace
