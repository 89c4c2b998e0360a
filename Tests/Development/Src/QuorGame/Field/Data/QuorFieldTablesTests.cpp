/*
 * Tests the field data tables, first with small tables written as text inside the tests and then
 * with the game's own content. In the text form columns count from 1, and a row gives one cell for
 * each column except those typed none, which use up a number but take no cell. Tables are put into
 * packages or parsed straight into members of Field->Tables, then read through the row cursor that
 * a successful search leaves behind. Conditions in cells depend on the field's work values, so
 * some tests change a work value and repeat a search.
 */
#include "Development/Src/QuorGame/Field/Data/QuorFieldTables.h"

#include "Platform/Core/FileManager.h"
#include "Tests/Development/Src/QuorGame/Field/FieldTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <string>

namespace
{
class FieldTablesTest : public FFieldTest
{
protected:
    // Lays out a set with the label in column 1, the condition in 2, A and B in 3 and 4, and SLOT
    // in 7. Columns 5 and 6 take no cell, so "NPC" - 1 2 7 puts 7 in column 7. Each row must bring
    // its own line end, because End follows directly.
    static std::string SetText(const std::string& Name, const std::string& Rows)
    {
        return "Table " + Name +
               "\nColumn text LABEL\nColumn cond VALID\nColumn int A\nColumn int B\nColumn none\nColumn "
               "none\n"
               "Column int SLOT\n" +
               Rows + "End\n";
    }
    FQuorFieldTables& T() { return Field->Tables; }
};

TEST_F(FieldTablesTest, MapSetsComeFromThePackageNamedAfterTheMap)
{
    EXPECT_EQ(U8(MakeMapDataPackageName(TEXT("ABC_0010"))), "ABC_0010_DATA_000");
    const TCHAR* Package = TEXT("ABC_0010_DATA_000");
    PutTableText(Package, SetText("ABC_0010_NPC_SET", "Row \"NPC\" - 1 2 7\n"));
    PutTableText(Package, SetText("ABC_0010_OBJ_SET", "Row \"OBJ\" - 1 2 8\nRow \"OBJ2\" - 1 2 9\n"));
    // An empty set differs from a missing one: this table exists, so its key below becomes
    // ABC_0010 although it has no rows.
    PutTableText(Package, SetText("ABC_0010_ENE_SET", ""));
    PutTableText(Package, "Table ABC_0010_LEVEL_SET\nColumn text SUB\nRow \"ABC_0010_MP0\"\nEnd\n");
    PutTableText(Package, "Table ABC_0010_WORK_LABEL\nColumn text L\nColumn int K\nColumn int I\n"
                          "Row \"B\" 1 1\nRow \"A\" 2 2\nEnd\n");
    ASSERT_TRUE(T().LoadMapSets(TEXT("ABC_0010")));
    EXPECT_EQ(T().NpcSet.GetRowCount(), 1u);
    EXPECT_EQ(T().ObjectSet.GetRowCount(), 2u);
    EXPECT_EQ(T().EnemySet.GetRowCount(), 0u);
    EXPECT_EQ(U8(T().NpcSet.CurrentKey), "ABC_0010");
    EXPECT_EQ(U8(T().EnemySet.CurrentKey), "ABC_0010");
    EXPECT_STREQ(T().LevelSet.GetText(1), "ABC_0010_MP0");
    EXPECT_STREQ(T().WorkLabels.GetText(1), "A"); // sorted after loading

    // A map whose sets are missing leaves them empty, never the old map's rows.
    TLogCapture<std::string> Warnings(NAME_Warning, ELogEcho::Mute);
    PutTableText(TEXT("ABC_0020_DATA_000"), SetText("ABC_0020_NPC_SET", "Row \"OTHER\" - 0 0 1\n"));
    // False does not mean that nothing was loaded: the NPC set was found, so it holds the new
    // map's row and key, while the other sets end up empty.
    EXPECT_FALSE(T().LoadMapSets(TEXT("ABC_0020")));
    EXPECT_EQ(T().NpcSet.GetRowCount(), 1u);
    EXPECT_EQ(U8(T().NpcSet.CurrentKey), "ABC_0020");
    for (FQuorKeyedBinaryTable* Set : {&T().ObjectSet, &T().EnemySet})
    {
        EXPECT_EQ(Set->GetRowCount(), 0u);
        EXPECT_FALSE(Set->IsLoaded());
        EXPECT_EQ(U8(Set->CurrentKey), "None");
        EXPECT_EQ(Set->FindSetRow(u"OBJ", 1, 2, false), -1);
    }
    EXPECT_EQ(T().LevelSet.GetRowCount(), 0u);
    EXPECT_EQ(T().WorkLabels.GetRowCount(), 0u);
    EXPECT_FALSE(Warnings.Lines.empty());
}

TEST_F(FieldTablesTest, SetSearchesMatchLabelNumbersAndCondition)
{
    FQuorBinaryTable& Set = T().NpcSet;
    // Rows 0 and 2 share label and numbers, but the condition of row 0 is false, which separates
    // the two kinds of search. SLOT is 10 plus the row index, so reading it shows where the cursor
    // is.
    ParseTable(Set, SetText("S", "Row \"NPC\" { 0 } 1 2 10\n"
                                 "Row \"npc\" - 1 3 11\n"
                                 "Row \"NPC\" - 1 2 12\n"
                                 "Row \"GIM\" { bool(3, 2) } 4 4 13\n"));
    // With bCondition false, NPC 1 2 stops at row 0; with it true, row 0 is passed over for row 2.
    // Npc finds npc because labels compare without case.
    struct FCase
    {
        const char16_t* Label;
        int32 A, B;
        bool bCondition;
        int32 Row;
    } const Cases[] = {
        {u"NPC", 1, 2, false, 0}, {u"NPC", 1, 2, true, 2},  {u"Npc", 1, 3, true, 1},
        {u"GIM", 4, 4, true, -1}, {u"GIM", 4, 4, false, 3}, {u"NPC", 2, 1, false, -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(U8(C.Label));
        EXPECT_EQ(Set.FindSetRow(C.Label, C.A, C.B, C.bCondition), C.Row);
        if (C.Row >= 0)
        {
            EXPECT_EQ(Set.GetInt(7), 10 + C.Row); // the cursor stays on the row found
        }
    }
    // The condition of the GIM row reads this work value, so the search that gave -1 above now
    // finds row 3 without a new parse.
    Field->SetBoolWork(3, 2, true);
    EXPECT_EQ(Set.FindSetRow(u"GIM", 4, 4, true), 3);
}

TEST_F(FieldTablesTest, QuestLevelRowsAreVisitedInOrderWhileTheirConditionHolds)
{
    FQuorBinaryTable& Q = T().QuestLevelSets;
    // Row 1 belongs to another area, row 2 needs int work 1/1 to exceed 2, and the condition of
    // row 4 is false, so only rows 0 and 3 qualify at first.
    ParseTable(Q, "Table Q\nColumn text AREA\nColumn cond VALID\nColumn text LEVEL_0\nColumn int FLAG_0\n"
                  "Row \"TST\" - \"L0\" 1\nRow \"ABC\" - \"X\" 0\nRow \"tst\" { int(1, 1) > 2 } \"L2\" 0\n"
                  "Row \"TST\" { 1 } \"L3\" 1\nRow \"TST\" { 0 } \"L4\" 1\nEnd\n");
    // The start row is itself part of the search, so each step must begin one past the last hit;
    // passing R again would find the same row without end.
    auto Visit = [&]
    {
        std::vector<int32> Rows;
        for (int32 R = Q.FindQuestLevelRow(u"TST", 0); R >= 0; R = Q.FindQuestLevelRow(u"TST", R + 1))
            Rows.push_back(R);
        return Rows;
    };
    EXPECT_EQ(Visit(), (std::vector<int32>{0, 3}));
    Field->SetIntWork(1, 1, 3);
    EXPECT_EQ(Visit(), (std::vector<int32>{0, 2, 3}));
    Q.FindQuestLevelRow(u"TST", 2);
    EXPECT_STREQ(GetSlotText(Q, EFieldSlotGroup::QuestLevelLevels, 0), "L2");
    EXPECT_EQ(GetSlotInt(Q, EFieldSlotGroup::QuestLevelFlags, 0), 0);
    // A negative start counts as row 0, and a start beyond the last row finds nothing.
    EXPECT_EQ(Q.FindQuestLevelRow(u"TST", -3), 0);
    EXPECT_EQ(Q.FindQuestLevelRow(u"TST", 99), -1);
}

TEST_F(FieldTablesTest, LocationsAndMapsAreSelectedByLabel)
{
    FQuorKeyedBinaryTable& Loc = T().Locations;
    EXPECT_FALSE(Loc.SelectLocation(u"TST_0010")); // never loaded
    EXPECT_EQ(U8(Loc.CurrentKey), "None");
    PutTableText(FIELD_DATA_PACKAGE,
                 "Table DATA_LOCA\nColumn int ID\nColumn text LABEL\nColumn none\nColumn byte FLAG\n"
                 "Row 0 \"TST_0010\" 3\nRow 1 \"TST_0020\" 4\nEnd\n"
                 "Table DATA_MAP\nColumn text NAME\nColumn none\nColumn none\nColumn none\nColumn none\n"
                 "Column byte FLAG\nRow \"ZZZ_0000\" 9\nRow \"TST_0020\" 8\nRow \"AAA_0000\" 7\nEnd\n");
    ASSERT_TRUE(Loc.Load(FIELD_DATA_PACKAGE, TEXT("DATA_LOCA")));
    ASSERT_TRUE(T().Maps.Load(FIELD_DATA_PACKAGE, TEXT("DATA_MAP")));
    // Sorting by name moves AAA_0000 from row 2 to row 0, and the row index checked below is the
    // sorted one.
    T().Maps.SortByText(1);

    ASSERT_TRUE(Loc.SelectLocation(u"tst_0020"));
    EXPECT_EQ(U8(Loc.CurrentKey), "tst_0020"); // as asked
    EXPECT_EQ(Loc.GetByte(4), 4);
    EXPECT_FALSE(Loc.SelectLocation(u"TST_0030"));
    // The key is what tells a failed selection apart: cells can still be read, but they belong to
    // the location chosen before.
    EXPECT_EQ(U8(Loc.CurrentKey), "None");
    EXPECT_EQ(Loc.GetByte(4), 4); // the cursor stays

    ASSERT_TRUE(T().Maps.SelectMap(u"aaa_0000"));
    EXPECT_EQ(T().Maps.GetByte(6), 7);
    EXPECT_EQ(T().Maps.GetCurrentRowIndex(), 0);
    EXPECT_FALSE(T().Maps.SelectMap(u"BBB_0000"));
    EXPECT_EQ(U8(T().Maps.CurrentKey), "None");
}

TEST_F(FieldTablesTest, TheFirstValidLocationTextIsTheFirstWhoseConditionHolds)
{
    // Four leading columns and eight names put the text and condition pairs at 13/14, 15/16, 17/18
    // and 19/20.
    const std::string Head =
        "Table DATA_LOCA\nColumn int ID\nColumn text LABEL\nColumn none\nColumn byte FLAG\n" + []
    {
        std::string S;
        for (int32 I = 0; I < 8; ++I)
            S += "Column text NAME\n";
        for (int32 I = 0; I < 4; ++I)
            S += "Column text T\nColumn cond C\n";
        return S;
    }();
    // A slot counts only if it has a text and its condition holds, and a dash as condition holds.
    // In the second case A is false and bool work 3/1 is not set, so C wins. In the fourth, the
    // slots whose conditions hold have no text, so the result is null.
    struct FCase
    {
        const char* Texts; // cells 13-20
        const char* First; // null: none
    } const Cases[] = {
        {"\"A\" - \"B\" - \"C\" - \"D\" -", "A"},
        {"\"A\" { 0 } \"B\" { bool(3, 1) } \"C\" { 1 } \"D\" -", "C"},
        {"- - \"B\" { 1 } - - - -", "B"},
        {"\"A\" { 0 } - { 1 } \"C\" { 0 } - -", nullptr},
        {"- - - - - - - -", nullptr},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Texts);
        FQuorBinaryTable& Loc = T().Locations;
        ParseTable(Loc, Head + "Row 0 \"L\" 0 - - - - - - - - " + C.Texts + "\nEnd\n");
        const char* First = Loc.GetFirstValidText();
        if (C.First)
        {
            EXPECT_STREQ(First, C.First);
        }
        else
        {
            EXPECT_EQ(First, nullptr);
        }
    }
}

TEST_F(FieldTablesTest, SlotGroupsReadTheirFixedColumns)
{
    // Slots count from 0 and columns from 1, so column 0 can mean that the slot does not exist, as
    // for material slots -1 and 8. Materials lie side by side, 5 + 7 = 12, while location texts
    // alternate with their conditions, 13 + 2 * 3 = 19.
    struct FCase
    {
        EFieldSlotGroup Group;
        int32 Slot, Column;
    } const Cases[] = {
        {EFieldSlotGroup::Materials, 0, 5},         {EFieldSlotGroup::Materials, 7, 12},
        {EFieldSlotGroup::LevelSetLevels, 3, 15},   {EFieldSlotGroup::LevelSetFlags, 7, 24},
        {EFieldSlotGroup::QuestLevelLevels, 7, 17}, {EFieldSlotGroup::QuestLevelFlags, 0, 4},
        {EFieldSlotGroup::EnemyParameters, 7, 9},   {EFieldSlotGroup::LocationNames, 2, 7},
        {EFieldSlotGroup::LocationTexts, 3, 19},    {EFieldSlotGroup::LocationConditions, 0, 14},
        {EFieldSlotGroup::LocationTexts, 4, 0},     {EFieldSlotGroup::QuestFlagIds, 2, 8},
        {EFieldSlotGroup::QuestFlagValues, 7, 19},  {EFieldSlotGroup::Materials, 8, 0},
        {EFieldSlotGroup::Materials, -1, 0},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(GetFieldSlotColumn(C.Group, C.Slot), C.Column) << int32(C.Group) << "/" << C.Slot;

    // A material slot of -1 is skipped; the later slots still count.
    FQuorBinaryTable& Models = T().ActorModels;
    std::string Text = "Table M\nColumn int ID\nColumn text LABEL\nColumn text PKG\nColumn text MODEL\n";
    for (int32 I = 0; I < 8; ++I)
        Text += "Column text MAT\n";
    ParseTable(Models, Text + "Row 0 \"P\" \"0\" \"M\" \"M0\" - \"M2\" - - - - \"M7\"\nEnd\n");
    EXPECT_STREQ(GetSlotText(Models, EFieldSlotGroup::Materials, 0), "M0");
    EXPECT_EQ(GetSlotText(Models, EFieldSlotGroup::Materials, 1), nullptr);
    EXPECT_STREQ(GetSlotText(Models, EFieldSlotGroup::Materials, 2), "M2");
    EXPECT_STREQ(GetSlotText(Models, EFieldSlotGroup::Materials, 7), "M7");
    // The text "0" counts as none just as a null pointer does.
    EXPECT_TRUE(IsNoneText(Models.GetText(3)));
    EXPECT_FALSE(IsNoneText(Models.GetText(4)));
    EXPECT_TRUE(IsNoneText(nullptr));
}

TEST_F(FieldTablesTest, LevelSetRowsAndMapColours)
{
    FQuorBinaryTable& Levels = T().LevelSet;
    // Both labels match A when case is ignored, but the condition of row 0 is false, so the search
    // goes on to row 1.
    ParseTable(Levels,
               "Table L\nColumn text SUB\nColumn text LABEL\nColumn byte Q\nColumn none\nColumn cond VALID\n"
               "Row \"S_MP0\" \"A\" 1 { 0 }\nRow \"-\" \"a\" 0 -\nEnd\n");
    EXPECT_EQ(Levels.FindLevelSetRow(u"A"), 1);
    EXPECT_EQ(Levels.FindLevelSetRow(u"B"), -1);

    FQuorBinaryTable& Maps = T().Maps;
    std::string Text = "Table M\nColumn text NAME\n";
    for (int32 I = 2; I <= 13; ++I)
        Text += "Column none\n";
    ParseTable(
        Maps,
        Text + "Column real R\nColumn real G\nColumn real B\nColumn int V\nRow \"X\" 0.5 0.25 2 -7\nEnd\n");
    FQuorMapColor Colour;
    Maps.GetMapColor(Colour);
    EXPECT_EQ(Colour.R, 0.5f);
    EXPECT_EQ(Colour.G, 0.25f);
    EXPECT_EQ(Colour.B, 2.0f);
    EXPECT_EQ(Colour.Value, -7);
    // Colour still holds the previous values here, so a table without the colour columns must
    // overwrite them with zero rather than leave them alone.
    ParseTable(Maps, "Table M\nColumn text NAME\nRow \"X\"\nEnd\n");
    Maps.GetMapColor(Colour);
    EXPECT_EQ(Colour.R, 0.0f);
    EXPECT_EQ(Colour.Value, 0);
}

// The content's own tables, as the build cooked them.
class FieldContentTest : public FFieldTest
{
protected:
    void SetUp() override
    {
        FFieldTest::SetUp();
        // The file manager is global, so this directory applies to later file access until
        // TearDown sets an empty one. It is set before the search paths are reset, so the reset
        // already sees the new directory.
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
    }
    void TearDown() override
    {
        GFileManager->SetBaseDir(FString());
        FFieldTest::TearDown();
    }
};

TEST_F(FieldContentTest, TheGlobalTablesAndTheMapSetsLoad)
{
    FQuorFieldTables& Tables = Field->Tables;
    ASSERT_EQ(Tables.LoadGlobalTables(), 0);
    EXPECT_GE(Tables.ActorModels.FindRowSorted(2, u"FLD_PLAYER"), 0);
    EXPECT_GE(Tables.ActorProperties.FindRowSorted(2, u"C0001_SK_00"), 0);
    EXPECT_GE(Tables.EnemyDetails.FindRowSorted(2, u"ENE_TST_01"), 0);
    EXPECT_GE(Tables.EnemyParameters.FindRowByInt(1, 0), 0);
    EXPECT_GE(Tables.ActorAttributes.FindRowSorted(1, u"NPC_TST_01"), 0);
    const char16_t* Maps[] = {u"TSW_0000", u"TST_0010", u"TST_0020", u"TST_0000", u"BNC_0101", u"TTL_0000"};
    for (const char16_t* Map : Maps)
    {
        SCOPED_TRACE(U8(Map));
        EXPECT_TRUE(Tables.Maps.SelectMap(Map));
        EXPECT_TRUE(Tables.Locations.SelectLocation(Map));
        ASSERT_TRUE(Tables.LoadMapSets(FString(Map)));
        EXPECT_EQ(std::string(Tables.LevelSet.GetText(1)), U8(Map) + "_MP0");
        Field->CurrentMapName = FString(Map);
        int32 Kind, Index;
        bool bBool;
        EXPECT_TRUE(Field->FindWorkByLabel(FString(Map) + TEXT("_VISITED"), Kind, Index, bBool));
    }
    // The location music and ambient of the test maps.
    ASSERT_TRUE(Tables.Locations.SelectLocation(u"TST_0010"));
    EXPECT_STREQ(Tables.Locations.GetText(21), "BGM_SAMPLE");
    EXPECT_STREQ(Tables.Locations.GetText(22), "AMB_TST");
    EXPECT_STREQ(Tables.Locations.GetFirstValidText(), "TST_0010");
    // This work value alone changes the answer, because conditions are evaluated when the text is
    // asked for, not when the table is loaded.
    Field->SetBoolWork(3, 10, true);
    EXPECT_STREQ(Tables.Locations.GetFirstValidText(), "TST_0010_LATE");
    // Arriving marks the map's visited work, the one its work label names.
    Field->CurrentMapName = TEXT("TST_0020");
    // The loop above last loaded the sets of TTL_0000, so at this call only CurrentMapName points
    // to TST_0020; its sets are loaded afterwards.
    Field->MarkMapVisited();
    ASSERT_TRUE(Tables.LoadMapSets(TEXT("TST_0020")));
    EXPECT_EQ(Field->GetWorkByLabel(TEXT("TST_0020_VISITED")), 1);
    EXPECT_EQ(Field->GetWorkByLabel(TEXT("TST_0020_VISITED")), Field->GetBoolWork(3, 2));
}
} // namespace
