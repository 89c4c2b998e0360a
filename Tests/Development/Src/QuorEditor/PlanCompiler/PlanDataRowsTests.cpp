#include "Tests/Development/Src/QuorEditor/PlanCompiler/PlanTestSupport.h"

#include "Development/Src/QuorEditor/PlanCompiler/PlanDataRows.h"

#include <vector>

using namespace PlanTest;

namespace
{
using FBytes = TArray<uint8>;

class PlanRowsTest : public FPlanTest
{
protected:
    // Prescans Before (id, text) and Text (id TextId), then compiles Text's rows.
    FPlanSheetBuild Compile(const std::u16string& Text, int32 TextId = 0,
                            std::initializer_list<std::pair<int32, std::u16string>> Before = {})
    {
        for (const auto& [Id, Other] : Before)
            PlanData_PrescanSheet(Other, FString(u"other"), nullptr, Id);
        FPlanSheetBuild Build;
        EXPECT_TRUE(PlanData_PrescanSheet(Text, FString(u"t"), &Build, TextId));
        PlanData_CompileRows(FString(u"t"), Build, Strings, Text);
        return Build;
    }
    static std::vector<FBytes> RowsOf(const FPlanSheetBuild& B)
    {
        std::vector<FBytes> Out;
        for (const FPlanRowBuild& R : B.Rows)
            Out.push_back(R.Bytes);
        return Out;
    }
    TArray<TArray<uint8>> Strings;
};

struct FRowCase
{
    const char* What;
    std::u16string Text;
    std::vector<FBytes> Rows;
};

TEST_F(PlanRowsTest, DataRowsBecomeRowBytes)
{
    const FRowCase Cases[] = {
        {"little-endian values at their offsets",
         Btx({"#TYPE\tUCHAR\tSHORT\tINT\tCHAR", "#DATA", "\t1\t-2\t305419896\t-1"}),
         {{1, 0, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xFF, 0, 0, 0}}},
        {"UCHAR 256 stores 0, -1 stores 255",
         Btx({"#TYPE\tUCHAR\tUCHAR", "#DATA", "\t256\t-1"}),
         {{0, 255, 0, 0}}},
        {"@ repeats the column's previous value",
         Btx({"#TYPE\tUCHAR\tUSHORT", "#DATA", "\t7\t300", "\t@\t@", "\t8\t@"}),
         {{7, 0, 44, 1}, {7, 0, 44, 1}, {8, 0, 44, 1}}},
        {"missing cells and comment lines",
         Btx({"#TYPE\tUCHAR\tUCHAR", "#DATA", "\t1", "note\t9\t9", "", "\t\t2", "#END", "\t3\t3"}),
         {{1, 0, 0, 0}, {0, 2, 0, 0}}},
        {"two 8bit groups",
         Btx({"#WORK", "#TYPE\t8bit\ta\t\t\t\t\t\t\t8bit\tb", "#DATA", "\t1\t0\t1\t0\t0\t0\t0\t1\t0\t1\t1"}),
         {{0x85, 0x06, 0, 0}}},
        {"32bit then 8bit",
         Btx({"#WORK", "#TYPE\t32bit\ta" + std::string(30, '\t') + "\t8bit\tb", "#DATA",
              "\t1" + std::string(30, '\t') + "\t1\t1"}),
         {{0x01, 0, 0, 0x80, 0x01, 0, 0, 0}}},
        {"byte after bits and bits after a byte",
         Btx({"#WORK", "#TYPE\tUCHAR\t8bit\tg\t\t\t\t\t\t\tUCHAR", "#DATA",
              "\t5\t0\t1\t0\t0\t0\t0\t0\t1\t6"}),
         {{5, 0, 0, 0, 0x82, 0, 0, 0, 6, 0, 0, 0}}},
        {"#DIM writes the first element only",
         Btx({"#DIM\t3", "#TYPE\tUCHAR\tUCHAR", "#DATA", "\t9\t4"}),
         {{9, 0, 0, 4}}},
        {"BIT arrays are zero", Btx({"#DIM\t20", "#TYPE\tBIT\tUCHAR", "#DATA", "\t1\t2"}), {{0, 0, 0, 2}}},
        {"cast groups",
         Btx({"#CAST\t\t0\t\t1", "#TYPE\tUCHAR\tSHORT\tUCHAR\tSHORT\tUCHAR", "#DATA", "\t1\t2\t3\t4\t5"}),
         {{1, 0, 0, 0, 2, 0, 3, 0, 4, 0, 5, 0}}},
        {"excluded column", Btx({"##\t#_", "#TYPE\tUCHAR\tUCHAR", "#DATA", "\t1\t2"}), {{2, 0, 0, 0}}},
        {"#CAST after the first cell moves the cast member in the rows as in the layout",
         Btx({"note\t#CAST\t0", "#TYPE\tUCHAR\tUCHAR\tUCHAR", "#DATA", "\t1\t2\t3"}),
         {{1, 0, 0, 0, 2, 3, 0, 0}}},
    };
    for (const FRowCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        PlanData_ResetRegistries();
        EXPECT_EQ(RowsOf(Compile(C.Text)), C.Rows);
    }
}

TEST_F(PlanRowsTest, RowLabelsComeFromTheSlabelColumn)
{
    const FPlanSheetBuild B =
        Compile(Btx({"#TYPE\tSlabel\tUCHAR", "#DATA", "\tFirst\t1", "\t@\t2", "\t\t3"}));
    ASSERT_EQ(B.Rows.size(), 3u);
    EXPECT_EQ(B.Rows[0].Label, FName(u"First"));
    EXPECT_EQ(B.Rows[1].Label, FName(u"@"));
    EXPECT_TRUE(B.Rows[2].Label.IsNone());
}

TEST_F(PlanRowsTest, LabelCellsResolveThroughTheRegistry)
{
    // Sheet 73 has the labels a..f under the prefix "grow_"; sheet 80 has "x", "y" under "msg_".
    const std::u16string Grow = Btx({"#TYPE\tSlabel\tELabel", "#PREFIX\tGROW\tgrow_", "#DATA", "\ta\ta",
                                     "\tb\tb", "\tc\tc", "\td\td", "\te\te", "\tf\tf"});
    const std::u16string Msg =
        Btx({"#TYPE\tSlabel\tELabel", "#PREFIX\tMSG\tmsg_", "#DATA", "\tx\tx", "\ty\ty"});
    const FPlanSheetBuild B =
        Compile(Btx({"#TYPE\tUCHAR\tUCHAR\tGLOBAL", "#SPECIAL\tgrow_\tmsg_\tmsg_;grow_", "#SPECIAL\tmsg_",
                     "#DATA", "\te\ty\tgrow_f", "\t@\t@\tmsg_y", "\t3\t0\t12", "\tx\tx\tgrow_zz"}),
                0, {{73, Grow}, {80, Msg}});
    ASSERT_EQ(B.Members.size(), 3u);
    EXPECT_EQ(B.Members[0].LabelTables, (TArray<int32>{0, 1})); // a plain column looks up in the first only
    EXPECT_EQ(B.Members[2].LabelTables, (TArray<int32>{1, 0}));
    auto Global = [&](int32 Row)
    {
        const FBytes& R = B.Rows[size_t(Row)].Bytes;
        return int32(R[4] | R[5] << 8 | R[6] << 16 | uint32(R[7]) << 24);
    };
    EXPECT_EQ(B.Rows[0].Bytes[0], 4); // grow_ e
    EXPECT_EQ(B.Rows[0].Bytes[1], 1); // msg_ y
    EXPECT_EQ(Global(0), 73 * 65536 + 5);
    EXPECT_EQ(B.Rows[1].Bytes[0], 5); // "@": grow_'s last value, which the GLOBAL cell set
    EXPECT_EQ(B.Rows[1].Bytes[1], 1);
    EXPECT_EQ(Global(1), 80 * 65536 + 1);
    EXPECT_EQ(B.Rows[2].Bytes[0], 3);
    EXPECT_EQ(Global(2), 12);
    EXPECT_EQ(B.Rows[3].Bytes[0], 255); // "x" is no grow_ label: -1, reported
    EXPECT_EQ(B.Rows[3].Bytes[1], 0);
    EXPECT_EQ(Global(3), 73 * 65536 - 1); // not found: -1 in the low half, reported
    EXPECT_EQ(Messages.Lines.size(), 2u);
}

TEST_F(PlanRowsTest, StringCellsGoToTheSharedTable)
{
    Strings.push_back({'o', 'l', 'd'});
    const FPlanSheetBuild B =
        Compile(Btx({"#TYPE\tstring\tstring", "#SPECIAL\t\tMESSAGE", "#DATA", "\tAB\t41a0F", "\t\t", "\té"}));
    ASSERT_EQ(Strings.size(), 5u);
    EXPECT_EQ(Strings[1], (FBytes{'A', 'B'}));
    EXPECT_EQ(Strings[2], (FBytes{0x41, 0xA0})); // a single last hex digit is dropped
    EXPECT_EQ(Strings[3], FBytes{});             // an empty cell still makes an entry
    EXPECT_EQ(Strings[4], (FBytes{0xE9}));       // a character of one byte keeps its code
    EXPECT_EQ(RowsOf(B), (std::vector<FBytes>{
                             {1, 0, 0, 0, 2, 0, 0, 0}, {3, 0, 0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_EQ(B.Members[1].Flags, uint8(QPMF_MessageText));
}

TEST_F(PlanRowsTest, UnionBoardPlacesEachUnitOfABlock)
{
    // Column C is the union byte; the grid is C, D, E (board size 3); F comes after the board.
    const FPlanSheetBuild B =
        Compile(Btx({"#TYPE\tSlabel\tUCHAR\t\t\tUCHAR", "#SPECIAL\t\tUNION_BOARD3", "#DATA", "#\tUB_START",
                     "\tu1\t1\t\t\t10", "\tu2\t\t2\t\t20", "\tu3\t\t\t3\t30", "#\tUB_END"}));
    EXPECT_EQ(RowsOf(B), (std::vector<FBytes>{{0x00, 10, 0, 0}, {0x11, 20, 0, 0}, {0x22, 30, 0, 0}}));
    EXPECT_EQ(B.Members[1].Flags, uint8(QPMF_UnionBoard));
    EXPECT_TRUE(Messages.Lines.empty());
}

TEST_F(PlanRowsTest, UnionBoardLinesAddGridRows)
{
    const FPlanSheetBuild B = Compile(Btx({"#TYPE\tUCHAR\t\t", "#SPECIAL\tUNION_BOARD", "#DATA",
                                           "#\tUB_START", "\t1", "grid\t3\t2", "\t0", "\t0", "#\tUB_END"}));
    // Unit 1 at row 0 column 0; the board line is row 1: unit 3 at column 0, unit 2 at column 1.
    EXPECT_EQ(RowsOf(B), (std::vector<FBytes>{{0x00, 0, 0, 0}, {0x11, 0, 0, 0}, {0x10, 0, 0, 0}}));
}
} // namespace
