/*
 * Checks the text layer of the plan compiler: splitting a sheet into lines and cells, size limits,
 * number parsing, row counting, message output and the sheet table with its paths. The reader is
 * driven by NextLine, then by NextCell until it returns false, and its line number, column and
 * refusal are read between those calls. The log pointer and the source directory outlive a single
 * test, so the tests that set them reset them afterwards.
 */
#include "Tests/Development/Src/QuorEditor/PlanCompiler/PlanTestSupport.h"

#include "Platform/Core/CodePage.h"

#include <vector>

using namespace PlanTest;

namespace
{
using FLines = std::vector<std::vector<std::u16string>>;

// A row is added before its cells are read, so a line without cells still shows up as an empty
// list. Cells arrive as views and are copied into strings.
FLines ReadAll(std::u16string_view Text)
{
    FLines Out;
    FPlanTextReader Reader(Text);
    std::u16string_view Cell;
    while (Reader.NextLine())
    {
        Out.emplace_back();
        while (Reader.NextCell(Cell))
            Out.back().emplace_back(Cell);
    }
    return Out;
}

TEST(PlanTextReader, SplitsLinesAndCells)
{
    const std::pair<const char16_t*, FLines> Cases[] = {
        {u"a\tb\n", {{u"a", u"b"}}},
        {u"a\r\nb\n", {{u"a"}, {u"b"}}},
        {u"a\rjunk\tx\nb\n", {{u"a"}, {u"b"}}}, // a lone CR ends the line's content
        {u"\n", {{}}},                          // an empty line has no cell
        {u"\t\n", {{u""}}},                     // a TAB alone: one empty cell
        {u"a\t\n", {{u"a"}}},                   // a trailing TAB adds no cell
        {u"\ta\t\tb\n", {{u"", u"a", u"", u"b"}}},
        {u"first\nlast", {{u"first"}, {u"last"}}}, // the last line without LF is read
        {u"only", {{u"only"}}},
        {u"", {}},
        {u"# x\t\xFF0E\n", {{u"# x", u"\xFF0E"}}},
    };
    for (const auto& [Text, Expected] : Cases)
        EXPECT_EQ(ReadAll(Text), Expected) << FString(Text).ToUtf8();
}

TEST(PlanTextReader, NumbersLinesAndColumnsFromOne)
{
    FPlanTextReader Reader(u"x\n\tb\tc\n");
    std::u16string_view Cell;
    ASSERT_TRUE(Reader.NextLine());
    EXPECT_EQ(Reader.GetLineNumber(), 1);
    ASSERT_TRUE(Reader.NextLine());
    // The column is 0 until a cell of the line is read. Empty cells count too, so c is in column
    // 3.
    EXPECT_EQ(Reader.GetColumn(), 0);
    ASSERT_TRUE(Reader.NextCell(Cell));
    ASSERT_TRUE(Reader.NextCell(Cell));
    ASSERT_TRUE(Reader.NextCell(Cell));
    EXPECT_EQ(Cell, u"c");
    EXPECT_EQ(Reader.GetLineNumber(), 2);
    EXPECT_EQ(Reader.GetColumn(), 3);
    EXPECT_FALSE(Reader.NextCell(Cell));
    EXPECT_FALSE(Reader.NextLine());
}

TEST(PlanTextReader, CopyEndsAtTheFirstZeroCharacter)
{
    // The zero is appended as a character because a literal passed by pointer would end there. Of
    // the 7 characters, the copy keeps the 4 before the zero.
    const std::u16string Text = std::u16string(u"a\tb\n", 4) + u'\0' + u"c\n";
    EXPECT_EQ(PlanData_CopyText(Text.data(), Text.data() + Text.size()), u"a\tb\n");
}

struct FLimitCase
{
    const char* What;
    std::u16string Line;
    EPlanLineRefusal Refusal;
    // One-based column of the cell in which the limit is crossed, or 0 for an accepted line.
    int32 Column;
};

// Joins the cells with tabs and adds none at the end: Cells(3) is three x with two tabs between
// them.
std::u16string Cells(int32 Count)
{
    std::u16string Line;
    for (int32 I = 0; I < Count; ++I)
        Line += I ? u"\tx" : u"x";
    return Line;
}

TEST(PlanTextReader, RefusesLinesBeyondItsLimitsAndKeepsTheRest)
{
    // The longest accepted line is spread over five cells, 1 + 3 * 4096 + 4094 = 16383 characters,
    // since one cell may hold only 4095. The line limit goes ahead of the cell limit: 16384
    // letters in one cell break both and give LineTooLong.
    const FLimitCase Cases[] = {
        {"line at the limit",
         Cells(1) + u"\t" + std::u16string(4095, u'a') + u"\t" + std::u16string(4095, u'b') + u"\t" +
             std::u16string(4095, u'c') + u"\t" + std::u16string(4093, u'd'),
         EPlanLineRefusal::None, 0},
        {"line past the limit", std::u16string(16384, u'a'), EPlanLineRefusal::LineTooLong, 1},
        {"long line, limit in cell 3", u"a\tb\t" + std::u16string(16380, u'c'), EPlanLineRefusal::LineTooLong,
         3},
        {"cell at the limit", u"\t" + std::u16string(4095, u'a'), EPlanLineRefusal::None, 0},
        {"cell past the limit", u"\tb\t" + std::u16string(4096, u'a'), EPlanLineRefusal::CellTooLong, 3},
        {"511 cells", Cells(511), EPlanLineRefusal::None, 0},
        {"512 cells", Cells(512), EPlanLineRefusal::TooManyColumns, 512},
    };
    for (const FLimitCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        const std::u16string Text = u"before\n" + C.Line + u"\nafter\n";
        FPlanTextReader Reader(Text);
        std::u16string_view Cell;
        ASSERT_TRUE(Reader.NextLine());
        ASSERT_TRUE(Reader.NextLine());
        // The refusal is known right after NextLine, before a cell is read. A refused line still
        // makes NextLine return true and still counts as a line, but it yields no cells.
        EXPECT_EQ(Reader.GetRefusal(), C.Refusal);
        EXPECT_EQ(Reader.GetRefusedColumn(), C.Column);
        EXPECT_EQ(Reader.NextCell(Cell), C.Refusal == EPlanLineRefusal::None);
        ASSERT_TRUE(Reader.NextLine());
        ASSERT_TRUE(Reader.NextCell(Cell));
        EXPECT_EQ(Cell, u"after");
        EXPECT_EQ(Reader.GetLineNumber(), 3);
    }
}

class PlanTextMessagesTest : public FPlanTest
{
};

TEST_F(PlanTextMessagesTest, RefusedLinesAreReportedWithFileLineAndColumn)
{
    const std::u16string Text = u"#TYPE\tUCHAR\n\t" + std::u16string(5000, u'1') + u"\n" +
                                std::u16string(20000, u'x') + u"\n" + Cells(600) + u"\n";
    PlanData_ReportRefusedLines(Text, FString(u"t.btx"));
    ASSERT_EQ(Messages.Lines.size(), 3u);
    EXPECT_EQ(Messages.Lines[0].Str(),
              u"BTX [t.btx:l=2:c=B] line with a cell longer than 4095 characters is refused");
    EXPECT_EQ(Messages.Lines[1].Str(), u"BTX [t.btx:l=3:c=A] line longer than 16383 characters is refused");
    // 600 cells cross the limit at column 512, whose letter is 'A' + 511, that is 65 + 511 = 576
    // or 0x240.
    EXPECT_EQ(Messages.Lines[2].Str(), u"BTX [t.btx:l=4:c=\x0240] line with more than 511 cells is refused");
    EXPECT_EQ(GPlanDataErrorCount, 3);
}

TEST_F(PlanTextMessagesTest, ReportsGoToTheLogInTheSystemCodePageAndAreCounted)
{
    TArray<uint8> Bytes;
    FMemoryWriter Writer(Bytes);
    // The log points to a local writer, so it has to be cleared before the writer goes out of
    // scope.
    GPlanDataLog = &Writer;
    // A null sheet name prints as nothing, and column 27 prints as [.
    PlanData_ReportAt(FPlanTextContext{nullptr, 4, 27}, u" で #DIM の値が %d でおかしい", -3);
    GPlanDataLog = nullptr;
    const std::string Expected = appToCP932(FString(u"BTX [:l=4:c=[] で #DIM の値が -3 でおかしい")) + "\n";
    EXPECT_EQ(std::string(Bytes.begin(), Bytes.end()), Expected);
    EXPECT_EQ(GPlanDataErrorCount, 1);
}

TEST_F(PlanTextMessagesTest, MessagesStopAt8191Characters)
{
    const FString Long(std::u16string(9000, u'z'));
    PlanData_ReportError(u"%s", *Long);
    ASSERT_EQ(Messages.Lines.size(), 1u);
    EXPECT_EQ(Messages.Lines[0].Len(), 8191);
}

TEST_F(PlanTextMessagesTest, MutedReportsAreNeitherWrittenNorCounted)
{
    {
        // The mute lasts as long as this object, so the inner braces end it before the loud
        // message, which is the one error counted.
        FPlanReportMute Mute;
        PlanData_ReportError(u"quiet");
        PlanData_ShowMessage(u"quiet too");
    }
    PlanData_ShowMessage(u"loud");
    ASSERT_EQ(Messages.Lines.size(), 1u);
    EXPECT_EQ(Messages.Lines[0].Str(), u"loud");
    EXPECT_EQ(GPlanDataErrorCount, 1);
}

TEST(PlanTextNumbers, ReadLikeTheWideIntegerConversion)
{
    // Leading spaces and a sign are accepted, reading stops at the first non-digit, so 0x10 gives
    // 0, and values outside int32 stop at its ends.
    const std::pair<const char16_t*, int32> Cases[] = {
        {u"12abc", 12},
        {u"  -5", -5},
        {u"+7", 7},
        {u"x", 0},
        {u"", 0},
        {u"0x10", 0},
        {u"-", 0},
        {u"99999999999", INT32_MAX},
        {u"-99999999999", INT32_MIN},
        {u"-2147483648", INT32_MIN},
    };
    for (const auto& [Cell, Value] : Cases)
        EXPECT_EQ(PlanData_ParseNumber(Cell), Value) << FString(Cell).ToUtf8();
    // A leading minus is enough here, although -x parses as 0. A leading plus is not, although
    // ParseNumber accepts it.
    EXPECT_TRUE(PlanData_StartsWithNumber(u"-x"));
    EXPECT_TRUE(PlanData_StartsWithNumber(u"3"));
    EXPECT_FALSE(PlanData_StartsWithNumber(u"+3"));
    EXPECT_FALSE(PlanData_StartsWithNumber(u""));
}

TEST(PlanTextRows, CountsOnlyLinesWithAnEmptyFirstCellBetweenDataAndEnd)
{
    // The counted rows are those with 1 and 3 and the lone tab, whose first cell is empty. The
    // line without text has no cell at all and is skipped.
    const std::u16string Text = Btx({"\tbefore data", "#TYPE\tUCHAR", "#DATA", "\t1", "comment\t2", "", "\t",
                                     "#LABEL\tx", "\t3", "#END", "\t4"});
    EXPECT_EQ(PlanData_CountDataRows(Text), 3);
    EXPECT_EQ(PlanData_CountDataRows(u"#data\n\t1\n\t2"), 2); // the last line without LF counts
}

TEST(PlanTextSheets, TableIsTheCatalogueComparedExactly)
{
    EXPECT_EQ(PlanData_GetSheetCount(), 320);
    EXPECT_EQ(FString(PlanData_GetSheetName(0)).Str(), u"msg_active_help");
    EXPECT_EQ(FString(PlanData_GetSheetName(319)).Str(), u"t_battle_calc_temp");
    EXPECT_EQ(PlanData_GetSheetName(320), nullptr);
    // Sheet names are compared with letter case, unlike define names, and a failed search gives
    // -1.
    EXPECT_EQ(PlanData_FindSheetIndex(u"outlet_shop_ASC"), 157);
    EXPECT_EQ(PlanData_FindSheetIndex(u"outlet_shop_asc"), -1);
    EXPECT_EQ(PlanData_FindSheetIndex(u"battle_lockup"), 64);
    EXPECT_EQ(PlanData_FindSheetIndex(u""), -1);
}

TEST(PlanTextSheets, SourcePathsByIdAndLanguage)
{
    PlanData_SetSourceDir(FString(u"src"));
    // Sheet 63 takes the language prefix and sheet 64 does not. For ja and JA no prefix is added,
    // and an index past the table gives an empty path.
    const struct
    {
        int32 Id;
        const char16_t* Language;
        const char16_t* Path;
    } Cases[] = {
        {0, nullptr, u"src\\msg_active_help.btx"},
        {17, u"US", u"src\\US_msg_location.btx"},
        {63, u"FR", u"src\\FR_word_menu_tips_title.btx"},
        {64, u"US", u"src\\battle_lockup.btx"},
        {0, u"ja", u"src\\msg_active_help.btx"},
        {0, u"JA", u"src\\msg_active_help.btx"},
        {320, nullptr, u""},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(PlanData_GetSourcePath(C.Id, C.Language).Str(), C.Path) << C.Id;
    PlanData_SetSourceDir(FString(u"/abs/dir/"));
    EXPECT_EQ(PlanData_GetSourcePath(1).Str(), u"/abs/dir/msg_battle_action.btx");
    // An empty directory brings back the built-in one, which also undoes the settings above.
    PlanData_SetSourceDir(FString());
    EXPECT_EQ(PlanData_GetSourcePath(0).Str(),
              u"C:\\quor\\plan_org_data\\BATTLE\\data_work\\msg_active_help.btx");
    EXPECT_EQ(PlanScript_GetSourceCount(), 1);
    EXPECT_EQ(PlanScript_GetSourcePath(0).Str(), u"C:\\quor\\plan_org_data\\BATTLE\\jx\\jx.jxx");
    // The dot in a.b belongs to the directory, so it is not taken for the start of the extension.
    EXPECT_EQ(PlanData_GetSheetNameFromPath(FString(u"C:\\a.b\\US_msg_location.btx")).Str(),
              u"US_msg_location");
    EXPECT_EQ(PlanData_GetSheetNameFromPath(FString(u"/x/y/t_unit_param")).Str(), u"t_unit_param");
}

TEST(PlanTextSheets, ColumnLettersRunOnPastZ)
{
    // The result is one character, 'A' plus the column minus one, so column 27 gives 65 + 26 = 91,
    // which is [.
    EXPECT_EQ(PlanData_ColumnLetter(1), u'A');
    EXPECT_EQ(PlanData_ColumnLetter(26), u'Z');
    EXPECT_EQ(PlanData_ColumnLetter(27), u'[');
}
} // namespace
