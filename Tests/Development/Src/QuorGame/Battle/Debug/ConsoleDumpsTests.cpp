/*
 * Runs the console dump and class-check commands on the fixture's party and judges them mainly by
 * the built-in calls they leave in the recorder. A test that inspects those calls clears the
 * recorder first, because it gathers everything from earlier calls too.
 */
#include "Development/Src/QuorGame/Battle/Debug/ConsoleDumps.h"

#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <vector>

namespace
{
class ConsoleDumps : public FItemsTest
{
};

TEST_F(ConsoleDumps, ClassCheckPagesOfFiftyAndAPagePastTheMembers)
{
    struct FCase
    {
        int32 Page;
        bool bOutOfRange;
    };
    for (const FCase& C : {FCase{-1, false}, FCase{0, false}, FCase{1, true}, FCase{-2, true}})
    {
        Builtins->Clear();
        EXPECT_EQ(DebugOstra_ClassCheck(C.Page), -1);
        const auto Traces = Builtins->Traces();
        // Only the last trace is compared, whatever was printed before it; the empty() test comes
        // first because back() needs an element.
        EXPECT_EQ(!Traces.empty() && Traces.back() == "page oor\n", C.bOutOfRange) << "page " << C.Page;
    }
}

TEST_F(ConsoleDumps, ClassChecksLeaveEveryClassAsItWas)
{
    // The two ids differ, so a check that gave every member the same class would show up below.
    Param(0).km_class_id = 1;
    Param(1).km_class_id = 0;
    Param(1).km_mgc_base = 9000;
    DebugOstra_ClassCheck(-1);
    DebugOstra_ClassCheck2();
    EXPECT_EQ(Param(0).km_class_id, 1);
    EXPECT_EQ(Param(1).km_class_id, 0);
}

// The debug print shows nothing here: what a developer sees is the header
// through the print built-in and a name per member through the word sheets.
TEST_F(ConsoleDumps, CarriedItemsShowTheHeaderAndEachMembersName)
{
    // Both members are of unit_battle_pc row 0, whose character's name is
    // word_character row 3 and so string 77.
    Sheets->Row<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, 0).km_name_id = 3;
    // Four rows make row 3 exist, the one km_name_id points at.
    Sheets->Rows<FQuorPlanDataword_characterSt>(PLANDTID_word_character, 4);
    Sheets->Poke<int32>(PLANDTID_word_character, 3, 0, 77);
    Param(0).km_btl_pc_id = 0;
    Param(1).km_btl_pc_id = 0;
    Builtins->Clear();
    DebugOstra_DumpUnitHaveItem();
    // The recorder keeps the format string unexpanded, hence the literal %d.
    EXPECT_EQ(Builtins->Traces(),
              std::vector<std::string>{"=== DebugOstra_DumpUnitHaveItem ===   Current : Rank = %d\n"});
    const auto Names = Builtins->CallsOf(EBuiltin::_Prog_PrintXlsDataString);
    // Stops the test on a wrong count, since the next lines index both entries.
    ASSERT_EQ(Names.size(), 2u);
    EXPECT_EQ(Names[0].Args[0], 77);
    EXPECT_EQ(Names[1].Args[0], 77);
}

TEST_F(ConsoleDumps, UnitIndicesTypedAtTheConsoleAreRefused)
{
    Builtins->Clear();
    DebugOstra_DumpNewSkill(-1);
    DebugOstra_DumpNewSkill(1000);
    DebugOstra_DumpUnitUsableSkills(16);
    DebugOstra_PrintUnitClass(99);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Warning), 4);
}
} // namespace
