/*
 * Runs the built-ins that read and write plan sheets against small sheets laid out by hand in
 * memory. Rows gives a sheet its row size and count, Cast describes the run of equal records
 * inside a row, and Member adds a named field, after which Poke and Peek reach the bytes directly
 * and bypass the built-ins. Each result can therefore be compared with the stored bytes and not
 * merely with another built-in. Refused calls are recognised by their debug report and by data
 * that stays unchanged.
 */
#include "Development/Src/QuorGame/Script/BuiltinTable.h"

#include "ScriptTestFixture.h"

#include "Platform/Core/Random.h"

#include <fstream>
#include <sstream>
#include <string>

namespace
{
using namespace QuorPlanSheet;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class BuiltinsSheet : public FScriptSheetTest
{
};

TEST_F(BuiltinsSheet, RowsAreClearedAndCopiedWithinTheSheet)
{
    Rows(t_temp_work, 8, 3);
    // Different values, 10, 11 and 12, show which row a copy came from.
    for (int32 Row = 0; Row < 3; ++Row)
        Poke<int32>(t_temp_work, Row, 4, 10 + Row);

    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetSheetDataCount, 1, t_temp_work), 3);
    // The destination row comes before the source row: row 0 becomes 12, and row 2 keeps its 12.
    // Swapped arguments would leave 10 in both.
    Battle_CallBuiltin(_Prog_CopySheetIndex, 3, t_temp_work, 0, 2);
    EXPECT_EQ(Peek<int32>(t_temp_work, 0, 4), 12);
    Battle_CallBuiltin(_Prog_ClearSheetIndex, 2, t_temp_work, 1);
    EXPECT_EQ(Peek<int32>(t_temp_work, 1, 4), 0);
    EXPECT_EQ(Peek<int32>(t_temp_work, 2, 4), 12);
    Battle_CallBuiltin(_Prog_ClearSheetData, 1, t_temp_work);
    EXPECT_EQ(Peek<int32>(t_temp_work, 0, 4), 0);
    EXPECT_EQ(Peek<int32>(t_temp_work, 2, 4), 0);
}

TEST_F(BuiltinsSheet, RowsAndSheetsOutsideTheSetAreRefused)
{
    Rows(t_temp_work, 8, 2);
    // A marker in the last valid row. It has to survive each refused call, including the copy that
    // names row 1 as its destination but has an invalid source.
    Poke<int32>(t_temp_work, 1, 0, 77);
    struct FCase
    {
        // How many of A, B and C the built-in may read; the ones beyond it are passed along but
        // ignored.
        int32 Count;
        int32 Builtin;
        int32 A, B, C;
        const char* Report;
    };
    // Row 2 is the first past the end of a two-row sheet. The two copy cases put the bad row once
    // in the source and once in the destination, since each has to be checked before a byte is
    // moved.
    const FCase Cases[] = {
        {2, int32(EBuiltin::_Prog_ClearSheetIndex), t_temp_work, 2, 0, "Invalid row (sheet t_temp_work : 2)"},
        {2, int32(EBuiltin::_Prog_ClearSheetIndex), t_temp_work, -1, 0,
         "Invalid row (sheet t_temp_work : -1)"},
        {3, int32(EBuiltin::_Prog_CopySheetIndex), t_temp_work, 1, 5, "Invalid row (sheet t_temp_work : 5)"},
        {3, int32(EBuiltin::_Prog_CopySheetIndex), t_temp_work, 9, 0, "Invalid row (sheet t_temp_work : 9)"},
        {1, int32(EBuiltin::_Prog_ClearSheetData), 320, 0, 0, "Invalid sheet id (320)"},
        {1, int32(EBuiltin::_Prog_GetSheetDataCount), -1, 0, 0, "Invalid sheet id (-1)"},
        {2, int32(EBuiltin::_Prog_DumpSheet), t_temp_work, 2, 0, "Invalid row (sheet t_temp_work : 2)"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Report);
        FDebugCapture Debug;
        // Calling through the table by number also checks that the entry's function is the one
        // expected at that index.
        Battle_CallBuiltin(GBuiltinTable[C.Builtin].Function, C.Count, C.A, C.B, C.C);
        EXPECT_TRUE(Debug.Contains(C.Report)) << Debug.All();
        EXPECT_EQ(Peek<int32>(t_temp_work, 1, 0), 77);
    }
}

TEST_F(BuiltinsSheet, DebugCopiesRoundTripThroughTheIni)
{
    // Has to come first: it supplies the tree under which the ini file is written and read in this
    // test.
    FScratchTree Tree;
    Rows(t_debug_work, 12, 2);
    // The smallest and largest int32 are included because each word travels through the file as
    // signed decimal text and must come back bit for bit.
    const int32 Words[2][3] = {{1, -2, 0x7FFFFFFF}, {int32(0x80000000u), 5, -5}};
    for (int32 Row = 0; Row < 2; ++Row)
        for (int32 W = 0; W < 3; ++W)
            Poke<int32>(t_debug_work, Row, W * 4, Words[Row][W]);

    EXPECT_EQ(Battle_CallBuiltin(_Prog_DebugIsExistSheetData, 2, t_debug_work, 3), 0);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_DebugSaveSheetData, 2, t_debug_work, 3), 1);

    // Reading the file directly shows that the save reached the disk and not only the config
    // cache.
    std::ifstream File(Tree.Root / "QuorGame" / "Config" / "QuorBattleExcelSheet.ini");
    std::stringstream Text;
    Text << File.rdbuf();
    EXPECT_NE(Text.str().find("[BtlES]"), std::string::npos);
    EXPECT_NE(Text.str().find("03_IsExist=1"), std::string::npos);
    EXPECT_NE(Text.str().find("[t_debug_work]"), std::string::npos);
    // The key is made of the two-digit slot, the row and the byte offset of the word: slot 3, row
    // 1, offset 8 holds the third word of the second row, -5.
    EXPECT_NE(Text.str().find("03_v_1_8=-5"), std::string::npos);

    // Read back from the file, not the cache.
    Battle_CallBuiltin(_Prog_ClearSheetData, 1, t_debug_work);
    GConfig->Reset();
    EXPECT_EQ(Battle_CallBuiltin(_Prog_DebugIsExistSheetData, 2, t_debug_work, 3), 1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_DebugLoadSheetData, 2, t_debug_work, 3), 1);
    for (int32 Row = 0; Row < 2; ++Row)
        for (int32 W = 0; W < 3; ++W)
            EXPECT_EQ(Peek<int32>(t_debug_work, Row, W * 4), Words[Row][W]);

    // A slot never saved loads nothing.
    Poke<int32>(t_debug_work, 0, 0, 99);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_DebugLoadSheetData, 2, t_debug_work, 4), 0);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_DebugIsExistSheetData, 2, t_debug_work, 4), 0);
    // The marker 99 shows that a failed load leaves the sheet alone and does not clear it first.
    EXPECT_EQ(Peek<int32>(t_debug_work, 0, 0), 99);
}

TEST_F(BuiltinsSheet, DebugSaveKeepsTheFilesOtherLinesByteForByte)
{
    FScratchTree Tree;
    const std::filesystem::path Ini = Tree.Root / "QuorGame" / "Config" / "QuorBattleExcelSheet.ini";
    // Holds what a plain rewrite from parsed keys could lose: a comment, CR LF line ends and the
    // key Sheet given twice in one section. The [BtlES] section already exists, with another slot
    // in it.
    const std::string Startup = "; sheets loaded at start\r\n"
                                "[SheetList]\r\n"
                                "Sheet=t_debug_work\r\n"
                                "Sheet=t_temp_work\r\n"
                                "[BtlES]\r\n"
                                "01_IsExist=1\r\n";
    // Binary mode keeps the CR LF pairs as written. The temporary stream closes at the end of the
    // statement, so the text is on disk before the save starts.
    std::ofstream(Ini, std::ios::binary) << Startup;
    Rows(t_debug_work, 4, 1);
    Poke<int32>(t_debug_work, 0, 0, 42);

    EXPECT_EQ(Battle_CallBuiltin(_Prog_DebugSaveSheetData, 2, t_debug_work, 2), 1);
    std::ifstream File(Ini, std::ios::binary);
    const std::string Text((std::istreambuf_iterator<char>(File)), {});
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the file still begins with the old text. The new slot's lines have to follow it.
    EXPECT_EQ(
        Text.rfind("; sheets loaded at start\r\n[SheetList]\r\nSheet=t_debug_work\r\nSheet=t_temp_work\r\n"
                   "[BtlES]\r\n01_IsExist=1\r\n",
                   0),
        0u)
        << Text;
    EXPECT_NE(Text.find("02_IsExist=1"), std::string::npos);
    EXPECT_NE(Text.find("02_v_0_0=42"), std::string::npos);
}

TEST_F(BuiltinsSheet, RefusedDebugSaveAnswersZeroAndLeavesNoSlot)
{
    FScratchTree Tree;
    // A folder where the file should be: the rename into place is refused.
    std::filesystem::create_directories(Tree.Root / "QuorGame" / "Config" / "QuorBattleExcelSheet.ini");
    Rows(t_debug_work, 4, 1);
    FDebugCapture Debug;
    TLogCapture<FString> Warnings;

    EXPECT_EQ(Battle_CallBuiltin(_Prog_DebugSaveSheetData, 2, t_debug_work, 5), 0);
    EXPECT_TRUE(Debug.Contains("Cannot save sheet t_debug_work to slot 5")) << Debug.All();
    // Asked without resetting the config, so a slot left behind in the cache by the refused save
    // would show up here.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_DebugIsExistSheetData, 2, t_debug_work, 5), 0);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_DebugLoadSheetData, 2, t_debug_work, 5), 0);
    // The folder itself must survive; the save may not remove it to make room for the file.
    EXPECT_TRUE(
        std::filesystem::is_directory(Tree.Root / "QuorGame" / "Config" / "QuorBattleExcelSheet.ini"));
}

TEST_F(BuiltinsSheet, DumpsListMembersTypesAndElements)
{
    FQuorPlanSheet& S = Rows(t_temp_work, 8, 2);
    // One label for each row: the slabel column prints the label of the row and not the bytes at
    // the member's offset, so row 1 shows "bar".
    S.Labels = {FName(TEXT("foo")), FName(TEXT("bar"))};
    Member(t_temp_work, TEXT("slabel"), QPMT_SLabel, 0);
    Member(t_temp_work, TEXT("hp"), QPMT_SInt, 0);
    Member(t_temp_work, TEXT("hidden"), QPMT_ELabel, 0);
    // Two elements at offsets 4 and 5. The dump puts the second on a line of its own and leaves
    // the columns of the single-valued members blank there.
    Member(t_temp_work, TEXT("flags"), QPMT_UChar, 4, 2);
    Poke<int32>(t_temp_work, 1, 0, -7);
    Poke<uint8>(t_temp_work, 1, 4, 3);
    Poke<uint8>(t_temp_work, 1, 5, 250);

    FDebugCapture Debug;
    EXPECT_EQ(Battle_CallBuiltin(_Prog_DumpSheet, 2, t_temp_work, 1), -1);
    ASSERT_EQ(Debug.Texts.size(), size_t(1));
    // The member of type QPMT_ELabel gets no column at all. 250 is printed as an unsigned byte,
    // where a signed one would read -6.
    EXPECT_EQ(Debug.Texts[0], "\n\n=============== sheet t_temp_work DUMP ===============\n"
                              "        slabel,         hp,      flags, \n"
                              "       sSlabel,     eSLONG,     eUCHAR, \n"
                              " 1 :        bar,         -7,          3, \n"
                              "          ,           ,        250, \n");

    // Emptied so that the size check below counts only the text of the second dump, which covers
    // all rows in one piece.
    Debug.Texts.clear();
    Battle_CallBuiltin(_Prog_DumpBattleWork, 1, t_temp_work);
    ASSERT_EQ(Debug.Texts.size(), size_t(1));
    EXPECT_NE(Debug.Texts[0].find(" 0 :        foo,"), std::string::npos);
    EXPECT_NE(Debug.Texts[0].find(" 1 :        bar,"), std::string::npos);
}

TEST_F(BuiltinsSheet, LabelsAndStringsArePrinted)
{
    FQuorPlanSheet& S = Rows(t_temp_work, 4, 1);
    S.Labels = {FName(TEXT("hero"))};
    // UTF-16 units, low byte first: "A", a control unit, "B", a glyph unit, "C".
    Set->StringTable.push_back({'A', 0, 0x01, 0xE0, 'B', 0, 0x23, 0xF0, 'C', 0, 0x23, 0xF1});

    FDebugCapture Debug;
    EXPECT_EQ(Battle_CallBuiltin(_Prog_PrintSlabel, 2, t_temp_work, 0), -1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_PrintSlabel, 2, t_temp_work, 1), -1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_PrintXlsDataString, 1, 0), -1);
    // Three calls but two texts: row 1 is past the only row, so its label prints nothing.
    ASSERT_EQ(Debug.Texts.size(), size_t(2));
    EXPECT_EQ(Debug.Texts[0], "hero");
    EXPECT_EQ(FString::FromUtf8(Debug.Texts[1]).Str(), u"ABC\xF123");
}

// Runs each growth test with the record members in either of two places, selected by the bool
// parameter. The built-ins must give the same answers for both.
class GrowthBuiltins : public FScriptSheetTest, public ::testing::WithParamInterface<bool>
{
protected:
    // Growth type 0: thresholds 0, 100, 300, 600 with corrections 0, 10, 20, 50 %.
    void SetUp() override
    {
        FScriptSheetTest::SetUp();
        Rows(unit_growth_para, 32, 2, false);
        // Four records of 8 bytes, starting at offset 0, fill the 32-byte row exactly.
        Cast(unit_growth_para, 4, 0, 8);
        // The record members live on the growth sheet itself or on its record sheet.
        const int32 MemberSheet = GetParam() ? t_cast_unit_growth_para : unit_growth_para;
        // The alias links the record sheet to the growth sheet, so members found on the first
        // describe data held in the second.
        if (GetParam())
            Set->Sheets[t_cast_unit_growth_para].AliasSheet = unit_growth_para;
        Member(MemberSheet, TEXT("km_need_exp"), QPMT_SInt, 0);
        // One byte wide here, while the compiled sheet declares two. The built-in has to go by the
        // member's type and not by a fixed width.
        Member(MemberSheet, TEXT("km_hosei"), QPMT_UChar, 4);
        const int32 Thresholds[] = {0, 100, 300, 600};
        const uint8 Percents[] = {0, 10, 20, 50};
        for (int32 K = 0; K < 4; ++K)
        {
            Poke<int32>(unit_growth_para, 0, K * 8, Thresholds[K]);
            Poke<uint8>(unit_growth_para, 0, K * 8 + 4, Percents[K]);
        }
    }
};

TEST_P(GrowthBuiltins, LevelCountsTheThresholdsReached)
{
    // The level is the number of thresholds not above the experience: 299 reaches 0 and 100 but
    // not 300, so it is 2. At -1 not even the first is reached, which gives level 0.
    const int32 Cases[][2] = {{-1, 0}, {0, 1}, {99, 1}, {100, 2}, {299, 2}, {600, 4}, {100000, 4}};
    for (const auto& C : Cases)
        EXPECT_EQ(Battle_CallBuiltin(_Prog_GrowthParam_GetLevelByExp, 2, 0, C[0]), C[1]) << "exp " << C[0];
}

TEST_P(GrowthBuiltins, CorrectionAddsTheLevelsPercentage)
{
    // Level n uses record n - 1. For level 3 that is 20 percent: 205 + 41 = 246.
    const int32 Cases[][3] = {{1, 200, 200}, {2, 200, 220}, {3, 205, 246}, {4, 200, 300}};
    for (const auto& C : Cases)
        EXPECT_EQ(Battle_CallBuiltin(_Prog_GrowthPara_GetCorrectionByLevel, 3, 0, C[0], C[1]), C[2])
            << "level " << C[0];

    FDebugCapture Debug;
    // Outside the records the value comes back uncorrected together with a report. Level 0 is
    // refused as a level, while level 5 is reported as record index 4, the first past the end.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GrowthPara_GetCorrectionByLevel, 3, 0, 0, 200), 200);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GrowthPara_GetCorrectionByLevel, 3, 0, 5, 200), 200);
    EXPECT_TRUE(Debug.Contains("Invalid level (0)"));
    EXPECT_TRUE(Debug.Contains("Invalid index (sheet unit_growth_para : 4)"));
}

INSTANTIATE_TEST_SUITE_P(MemberPlaces, GrowthBuiltins, ::testing::Bool());

TEST_F(BuiltinsSheet, GrowthLevelStopsAt99)
{
    // The thresholds are left at 0, so all 120 records count as reached and only the upper limit
    // can produce 99.
    Rows(unit_growth_para, 8 * 120, 1, false);
    Cast(unit_growth_para, 120, 0, 8);
    Member(unit_growth_para, TEXT("km_need_exp"), QPMT_SInt, 0);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GrowthParam_GetLevelByExp, 2, 0, 0), 99);
}

TEST_F(BuiltinsSheet, GrowthWithoutItsMembersIsNotAvailable)
{
    // The records are laid out but have no km_need_exp member. That counts as a missing feature
    // and not as level 0, hence -1 and the report.
    Rows(unit_growth_para, 8, 1, false);
    Cast(unit_growth_para, 1, 0, 8);
    FDebugCapture Debug;
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GrowthParam_GetLevelByExp, 2, 0, 0), -1);
    EXPECT_TRUE(Debug.Contains("built-in _Prog_GrowthParam_GetLevelByExp is not available yet"));
}

// Row 0 of the draw sheet: count at 0, value[64] at 4, weight[64] at 260.
class LogicNumberDraw : public FScriptSheetTest
{
protected:
    void SetUp() override
    {
        FScriptSheetTest::SetUp();
        // 516 = 4 + 64 * 4 + 64 * 4, the same layout as the compiled draw sheet.
        Rows(t_battle_logic_number_calc, 516, 1);
        Member(t_battle_logic_number_calc, TEXT("km_count"), QPMT_SInt, 0);
        Member(t_battle_logic_number_calc, TEXT("km_value"), QPMT_SInt, 4, 64);
        Member(t_battle_logic_number_calc, TEXT("km_weight"), QPMT_SInt, 260, 64);
    }
    // Writes the pairs from element 0 on and then the count, which is the number of pairs unless
    // one is given. Elements past the list keep what an earlier call wrote, so they matter again
    // if the count is raised over them. A negative count cannot be stored this way, because it
    // selects the default.
    void Entries(std::initializer_list<std::pair<int32, int32>> ValueWeights, int32 Count = -1)
    {
        int32 K = 0;
        for (const auto& [Value, Weight] : ValueWeights)
        {
            Poke<int32>(t_battle_logic_number_calc, 0, 4 + 4 * K, Value);
            Poke<int32>(t_battle_logic_number_calc, 0, 260 + 4 * K, Weight);
            ++K;
        }
        Poke<int32>(t_battle_logic_number_calc, 0, 0, Count >= 0 ? Count : K);
    }
    static int32 Draw() { return Battle_CallBuiltin(_Prog_GetLogicNumberCalc, 0); }
};

TEST_F(LogicNumberDraw, EachValueHoldsItsWeightsShareOfTheRange)
{
    // Total 8: d = 8 r / 32768 falls in [0, 1) for 10, [1, 3) for 20, [3, 8) for 40.
    Entries({{10, 1}, {20, 2}, {30, 0}, {40, 5}});
    // For r = 18467, 8 * 18467 / 32768 = 4.5 is cut to 4, which lies in [3, 8) and draws 40.
    appSRand(1); // r = 41, 18467, 6334, 26500, 19169: d = 0, 4, 1, 6, 4
    for (int32 Expected : {10, 40, 20, 40, 40})
        EXPECT_EQ(Draw(), Expected);

    int32 Seen[4] = {};
    for (int32 I = 0; I < 4000; ++I)
    {
        const int32 V = Draw();
        // Also guards the counter below: V / 10 - 1 stays within 0 to 3 only for these four
        // values.
        ASSERT_TRUE(V == 10 || V == 20 || V == 30 || V == 40) << V;
        ++Seen[V / 10 - 1];
    }
    EXPECT_EQ(Seen[2], 0); // a weight of 0 is never drawn
    // 4000 draws over a total weight of 8 give about 500 for each unit of weight. The sequence
    // continues from the fixed seed, so the counts do not vary from run to run.
    EXPECT_NEAR(Seen[0], 500, 150);
    EXPECT_NEAR(Seen[1], 1000, 200);
    EXPECT_NEAR(Seen[3], 2500, 250);
}

TEST_F(LogicNumberDraw, OnlyTheCountedEntriesWithWeightsAreDrawn)
{
    struct FCase
    {
        const char* Name;
        std::initializer_list<std::pair<int32, int32>> Entries;
        int32 Count;
        int32 Expected; // every draw
    };
    // The second case would nearly always draw 6 if the count were ignored. In the third, adding
    // -100 to the total would make it -99; counted as 0 it leaves a total of 1, all of it for 6.
    const FCase Cases[] = {
        {"one entry", {{-7, 3}}, -1, -7},
        {"entries past the count", {{5, 1}, {6, 1000}}, 1, 5},
        {"a negative weight counts as none", {{5, -100}, {6, 1}}, -1, 6},
        {"no entries", {}, 0, -1},
        {"weights adding up to nothing", {{5, 0}, {6, 0}}, -1, -1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Entries(C.Entries, C.Count);
        FDebugCapture Debug;
        for (int32 I = 0; I < 50; ++I)
            ASSERT_EQ(Draw(), C.Expected);
        // Having nothing to draw is a normal result: -1 comes back without a report, unlike the
        // broken layouts tested next.
        EXPECT_TRUE(Debug.Texts.empty()) << Debug.All();
    }
}

TEST_F(LogicNumberDraw, BadCountsRowsAndLayoutsAreReported)
{
    // The nearest values outside the valid range: 65 is one more than the arrays have elements.
    for (int32 Count : {-1, 65})
    {
        Entries({{5, 1}}, 0);
        // Poked directly, since Entries would take -1 to mean the number of pairs.
        Poke<int32>(t_battle_logic_number_calc, 0, 0, Count);
        FDebugCapture Debug;
        EXPECT_EQ(Draw(), -1);
        EXPECT_TRUE(Debug.Contains(
            "Invalid count (sheet t_battle_logic_number_calc : " + std::to_string(Count) + ")"))
            << Debug.All();
    }

    // With no rows, even row 0, which holds the draw data, is out of range.
    Rows(t_battle_logic_number_calc, 516, 0);
    FDebugCapture Debug;
    EXPECT_EQ(Draw(), -1);
    EXPECT_TRUE(Debug.Contains("Invalid row (sheet t_battle_logic_number_calc : 0)")) << Debug.All();

    Rows(t_battle_logic_number_calc, 516, 1);
    // The draw needs all three members. With one gone the built-in counts as unavailable, even
    // though the row and its bytes are there.
    Set->Sheets[t_battle_logic_number_calc].Members.pop_back();
    EXPECT_EQ(Draw(), -1);
    EXPECT_TRUE(Debug.Contains("built-in _Prog_GetLogicNumberCalc is not available yet")) << Debug.All();
}

// One getter and setter pair with the field they should reach. Member is the name without its
// "km_" prefix, Offset counts from the start of a record, and Type decides how many bytes are
// compared.
struct FSkillCase
{
    BuiltinFunction Get;
    BuiltinFunction Set;
    int32 Sheet;
    const TCHAR* Member;
    uint8 Type;
    int32 Offset;
    int32 Value;
};

TEST_F(BuiltinsSheet, SkillValuesLiveInTheCharactersRecords)
{
    const FSkillCase Cases[] = {
        {_Prog_GetExp_ArtsSkill, _Prog_SetExp_ArtsSkill, t_unit_skill_arts, TEXT("exp"), QPMT_SInt, 0, 1234},
        {_Prog_GetExp2nd_ArtsSkill, _Prog_SetExp2nd_ArtsSkill, t_unit_skill_arts, TEXT("exp_2nd"), QPMT_SInt,
         4, 5},
        {_Prog_GetLv_ArtsSkill, _Prog_SetLv_ArtsSkill, t_unit_skill_arts, TEXT("lv"), QPMT_SChar, 8, 3},
        {_Prog_GetDirExp_ArtsSkill, _Prog_SetDirExp_ArtsSkill, t_unit_skill_arts, TEXT("dir_exp"), QPMT_SInt,
         12, 70},
        {_Prog_GetDirExp2_ArtsSkill, _Prog_SetDirExp2_ArtsSkill, t_unit_skill_arts, TEXT("dir_exp_2nd"),
         QPMT_SInt, 16, 8},
        {_Prog_GetDirLv_ArtsSkill, _Prog_SetDirLv_ArtsSkill, t_unit_skill_arts, TEXT("dir_lv"), QPMT_SChar,
         20, -2},
        {_Prog_GetLv_MagicSkill, _Prog_SetLv_MagicSkill, t_unit_skill_magic, TEXT("lv"), QPMT_SChar, 8, 4},
        {_Prog_GetExp2_ItemSkill, _Prog_SetExp2_ItemSkill, t_unit_skill_item, TEXT("exp_2nd"), QPMT_SInt, 4,
         9},
        {_Prog_GetLvBattle_EqStyle, _Prog_SetLvBattle_EqStyle, t_unit_skill_eqstyle, TEXT("lv_battle"),
         QPMT_SChar, 10, 6},
        {_Prog_GetLvNow_EqCategory, _Prog_SetLvNow_EqCategory, t_unit_skill_eqcategory, TEXT("lv_now"),
         QPMT_SChar, 9, 2},
        {_Prog_GetLvBase_MgcCategory, _Prog_SetLvBase_MgcCategory, t_unit_skill_mgc_category, TEXT("lv_base"),
         QPMT_SChar, 8, 1},
        {_Prog_GetExp_ItemCategory, _Prog_SetExp_ItemCategory, t_unit_skill_item_category, TEXT("exp"),
         QPMT_SInt, 0, 40},
    };
    for (const FSkillCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Member).ToUtf8() + " of sheet " + std::to_string(C.Sheet));
        // Several cases share a sheet, so it is laid out only the first time. The fields of one
        // sheet do not overlap, and values stored by earlier cases stay in place beside the new
        // one.
        if (Set->Sheets[size_t(C.Sheet)].RowCount == 0)
        {
            // Two characters with two 24-byte records after an 8-byte head.
            Rows(C.Sheet, 56, 2);
            Cast(C.Sheet, 2, 8, 24);
        }
        // The sheet's own member of record 0, at its offset inside the row.
        Member(C.Sheet, *(FString(TEXT("km_")) + C.Member), C.Type, 8 + C.Offset);
        // The arguments are the character's row, the record index and the value. The setter
        // answers -1 on success too, so the bytes are checked directly.
        EXPECT_EQ(Battle_CallBuiltin(C.Set, 3, 1, 1, C.Value), -1);
        // Record 1 starts one stride of 24 after the 8-byte head. For lv, at offset 8 in its
        // record, that gives 8 + 24 + 8 = 40.
        const int32 At = 8 + 24 + C.Offset;
        const int32 Stored =
            C.Type == QPMT_SInt ? Peek<int32>(C.Sheet, 1, At) : int32(Peek<int8>(C.Sheet, 1, At));
        EXPECT_EQ(Stored, C.Value);
        EXPECT_EQ(Battle_CallBuiltin(C.Get, 2, 1, 1), C.Value);
        // The other record of the same character and the same record of the other character must
        // still be 0, so a wrong stride or a swapped row and index would show.
        EXPECT_EQ(Battle_CallBuiltin(C.Get, 2, 1, 0), 0);
        EXPECT_EQ(Battle_CallBuiltin(C.Get, 2, 0, 1), 0);
    }
}

TEST_F(BuiltinsSheet, SkillRecordsOutsideTheRowAreRefused)
{
    Rows(t_unit_skill_arts, 56, 2);
    Cast(t_unit_skill_arts, 2, 8, 24);
    Member(t_unit_skill_arts, TEXT("km_exp"), QPMT_SInt, 0);
    Poke<int32>(t_unit_skill_arts, 1, 8 + 24, 5);

    FDebugCapture Debug;
    // Record 2 would start at 8 + 2 * 24 = 56, just past the end of the last row, so an unchecked
    // write would land outside the sheet.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_SetExp_ArtsSkill, 3, 1, 2, 99), -1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_SetExp_ArtsSkill, 3, 2, 0, 99), -1);
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetExp_ArtsSkill, 2, 1, -1), -1);
    EXPECT_TRUE(Debug.Contains("Invalid index (sheet t_unit_skill_arts : 2)"));
    EXPECT_TRUE(Debug.Contains("Invalid row (sheet t_unit_skill_arts : 2)"));
    EXPECT_TRUE(Debug.Contains("Invalid index (sheet t_unit_skill_arts : -1)"));
    // Goes through each word of both rows: the planted 5 is the only value allowed, so a refused
    // write that landed anywhere in the sheet would be seen.
    for (int32 Offset = 0; Offset < 56; Offset += 4)
    {
        EXPECT_EQ(Peek<int32>(t_unit_skill_arts, 0, Offset), 0);
        EXPECT_EQ(Peek<int32>(t_unit_skill_arts, 1, Offset), Offset == 8 + 24 ? 5 : 0);
    }

    // A sheet without the member: the built-in is not available.
    EXPECT_EQ(Battle_CallBuiltin(_Prog_GetLv_ArtsSkill, 2, 0, 0), -1);
    EXPECT_TRUE(Debug.Contains("built-in _Prog_GetLv_ArtsSkill is not available yet"));
}
} // namespace
