// The AI's rule sheets of the sample content: every row they name exists,
// every list stays within its sheet, and the fixed rows the think driver
// falls back on are there.
#include "Development/Src/QuorGame/Battle/AI/LogicCommand.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnion.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnit.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleContentFixture.h"

#include <string>
#include <vector>

namespace
{
using FCommandRow = FQuorPlanDatabattle_commandSt;
using FAttrRow = FQuorPlanDatabattle_command_attrSt;
using FUnionRuleRow = FQuorPlanDatalogic_target_unionSt;
using FUnitRuleRow = FQuorPlanDatalogic_target_unitSt;

// Checks the loaded content itself, with no rows built by hand, so a failure here can come from a
// changed sheet as well as from changed code.
class LogicContent : public FBattleContentTest
{
protected:
    int32 Count(int32 Sheet) const { return Loaded->Sheets[size_t(Sheet)].RowCount; }
    // The cast checks neither type nor range: T must be the row type of that sheet, and R must be
    // below its Count.
    template <class T> const T& Row(int32 Sheet, int32 R) const
    {
        return *reinterpret_cast<const T*>(Loaded->Sheets[size_t(Sheet)].GetRow(R));
    }
    // -1 (none) or a row of the sheet.
    bool NoneOrRow(int32 Sheet, int32 R) const { return R == -1 || (R >= 0 && R < Count(Sheet)); }
};

TEST_F(LogicContent, RuleRowsNameRowsThatExist)
{
    const int32 Commands = Count(PLANDTID_battle_command);
    const int32 UnionRules = Count(PLANDTID_logic_target_union);
    const int32 UnitRules = Count(PLANDTID_logic_target_unit);
    // The fixed rules: the debug and fixed union rules 0 and 1, the unit
    // rules 1 and 23 of unions that found no target, the wait commands 7, 8.
    ASSERT_GE(UnionRules, 2);
    // Rule 23 is the highest fixed one, so at least 24 rows are needed; in the same way command 8
    // needs 9.
    ASSERT_GE(UnitRules, 24);
    ASSERT_GE(Commands, 9);

    for (int32 C = 0; C < Commands; ++C)
    {
        const auto& R = Row<FCommandRow>(PLANDTID_battle_command, C);
        EXPECT_TRUE(NoneOrRow(PLANDTID_logic_target_unit, R.km_gambit_id)) << "command " << C;
        EXPECT_TRUE(NoneOrRow(PLANDTID_logic_target_union, R.km_rethink_ltuo)) << "command " << C;
    }
    // The loop has no step of its own. Head jumps by the size of each group: a group of 3 at row 4
    // covers 4, 5 and 6, and the next begins at 7.
    for (int32 Head = 0; Head < Count(PLANDTID_battle_command_attr);)
    {
        const auto& R = Row<FAttrRow>(PLANDTID_battle_command_attr, Head);
        // This must stop the test, because a size of 0 would leave Head where it is and the loop
        // would not end.
        ASSERT_GE(R.km_group_num, 1) << "offer " << Head << " heads a group";
        // Also fatal, since the inner loop would read past the last row.
        ASSERT_LE(Head + R.km_group_num, Count(PLANDTID_battle_command_attr)) << "offer " << Head;
        for (int32 I = Head; I < Head + R.km_group_num; ++I)
        {
            const int32 Command = Row<FAttrRow>(PLANDTID_battle_command_attr, I).km_command;
            // Fatal because the command row is read on the next step.
            ASSERT_TRUE(Command >= 0 && Command < Commands) << "offer " << I;
            EXPECT_NE(Row<FCommandRow>(PLANDTID_battle_command, Command).km_is_pc_command, 0)
                << "offer " << I << " is a menu command";
        }
        Head += R.km_group_num;
    }
    for (int32 I = 0; I < UnionRules; ++I)
    {
        const auto& R = Row<FUnionRuleRow>(PLANDTID_logic_target_union, I);
        // A list may end exactly at the last row: in a sheet of 10, row 8 with a count of 2 passes
        // (8 + 2 = 10).
        EXPECT_LE(I + R.km_list_count, UnionRules) << "union rule " << I;
        EXPECT_TRUE(NoneOrRow(PLANDTID_logic_target_unit, R.km_ltu_id)) << "union rule " << I;
        EXPECT_TRUE(NoneOrRow(PLANDTID_battle_command, R.km_command_id)) << "union rule " << I;
        EXPECT_EQ(R.km_exec_kind, -1) << "union rule " << I;
    }
    // Every row is checked, not only the heads of lists, so a count inside a list has to fit as
    // well.
    for (int32 I = 0; I < UnitRules; ++I)
    {
        const auto& R = Row<FUnitRuleRow>(PLANDTID_logic_target_unit, I);
        EXPECT_LE(I + R.km_list_count, UnitRules) << "unit rule " << I;
        EXPECT_EQ(R.km_exec_kind, -1) << "unit rule " << I;
    }
}

TEST_F(LogicContent, AccessorsReadTheCommandsAsWritten)
{
    // The expected numbers are values of the sample sheets and have to follow any edit of those
    // rows.
    EXPECT_EQ(LogicCommand_isPCCommand(12), 1);
    EXPECT_EQ(LogicCommand_isPCCommand(1), 0);
    EXPECT_EQ(LogicCommand_isMove(9), 1);
    EXPECT_EQ(LogicCommand_GetCommandGambitId_Direct(12), 6);
    EXPECT_EQ(LogicCommand_GetLTC(12), 0) << "the assault's offer";
    EXPECT_EQ(LogicTargetUnionData_GetLTU(2), 4);
    // The result is one past the end of the list: it starts at row 4 and has two rows, 4 and 5, so
    // 4 + 2 = 6.
    EXPECT_EQ(LogicTargetUnit_GetMaxLTU(4), 6) << "the monsters' list of two rows";
    // Comparing with an empty list, not just a count, makes a failure print the messages.
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{});
}
} // namespace
