/*
 * Checks how the text of a plan sheet becomes a row structure: member types, offsets, bits,
 * counts, ranges, names, flags and cast groups. Sheet texts are built with Btx, parsed into an
 * FPlanSheetBuild and compared with tuples that describe the expected layout. Directives work by
 * column, so a value on a #DIM or #MIN line belongs to the #TYPE cell in the same column. One test
 * prescans another sheet first, because #DEFINE values reach the parser through shared state.
 */
#include "Tests/Development/Src/QuorEditor/PlanCompiler/PlanTestSupport.h"

#include "Development/Src/QuorEditor/PlanCompiler/PlanDataStructure.h"

#include <tuple>
#include <vector>

using namespace PlanTest;

namespace
{
// type, offset, bit, count of one member
using FLayoutEntry = std::tuple<int, int, int, int>;

std::vector<FLayoutEntry> LayoutOf(const FPlanSheetBuild& B)
{
    std::vector<FLayoutEntry> Out;
    for (const FPlanSheetMember& M : B.Members)
        Out.emplace_back(M.Type, M.Offset, M.Bit, M.Count);
    return Out;
}

// Expands a packed group into one entry per bit: Bits(10, 0, 8, 8) stands for bits 8 to 15 of the
// word at offset 0.
std::vector<FLayoutEntry> Bits(int Type, int Offset, int FirstBit, int Count)
{
    std::vector<FLayoutEntry> Out;
    for (int I = 0; I < Count; ++I)
        Out.emplace_back(Type, Offset, FirstBit + I, 1);
    return Out;
}

std::vector<FLayoutEntry> operator+(std::vector<FLayoutEntry> A, const std::vector<FLayoutEntry>& B)
{
    A.insert(A.end(), B.begin(), B.end());
    return A;
}

struct FLayoutCase
{
    const char* What;
    std::u16string Text;
    std::vector<FLayoutEntry> Members;
    int32 RowSize;
};

class PlanStructureTest : public FPlanTest
{
protected:
    // For texts that must parse. EXPECT is used because a fatal gtest assertion cannot stand in a
    // function that returns a value, so after a failure the test goes on with whatever B holds.
    FPlanSheetBuild Parse(const std::u16string& Text)
    {
        FPlanSheetBuild B;
        EXPECT_TRUE(PlanData_ParseStructure(Text, FString(u"t"), B));
        return B;
    }
};

TEST_F(PlanStructureTest, LaysOutMembersWithNaturalAlignmentAndPackedBits)
{
    // Members are aligned to their size and the row is rounded up to a multiple of four: UCHAR,
    // USHORT, UCHAR land at 0, 2 and 4, and the 5 bytes used become 8. A bit group takes as many
    // cells as it has bits, with its name in the second, hence the runs of tabs. Bits live in
    // 4-byte words, so a byte after a group starts at offset 4. A zero count takes no bytes and
    // leaves the next member at the same offset.
    const FLayoutCase Cases[] = {
        {"bytes and shorts",
         Btx({"#TYPE\tUCHAR\tUSHORT\tUCHAR"}),
         {{4, 0, 0, 1}, {5, 2, 0, 1}, {4, 4, 0, 1}},
         8},
        {"8bit then UCHAR", Btx({"#WORK", "#TYPE\t8bit\tg\t\t\t\t\t\t\tUCHAR"}),
         Bits(10, 0, 0, 8) + std::vector<FLayoutEntry>{{4, 4, 0, 1}}, 8},
        {"two 8bit groups share a word", Btx({"#WORK", "#TYPE\t8bit\ta\t\t\t\t\t\t\t8bit\tb"}),
         Bits(10, 0, 0, 8) + Bits(10, 0, 8, 8), 4},
        {"32bit then 8bit", Btx({"#WORK", "#TYPE\t32bit\ta" + std::string(30, '\t') + "\t8bit\tb"}),
         Bits(12, 0, 0, 32) + Bits(10, 4, 0, 8), 8},
        {"16bit groups fill two words",
         Btx({"#TYPE\t16bit\ta" + std::string(14, '\t') + "\t16bit\tb" + std::string(14, '\t') +
              "\t16bit\tc"}),
         Bits(11, 0, 0, 16) + Bits(11, 0, 16, 16) + Bits(11, 4, 0, 16), 8},
        {"USHORT after bits goes to the next word", Btx({"#WORK", "#TYPE\t8bit\tg\t\t\t\t\t\t\tUSHORT"}),
         Bits(10, 0, 0, 8) + std::vector<FLayoutEntry>{{5, 4, 0, 1}}, 8},
        {"bits after a byte start a new word", Btx({"#WORK", "#TYPE\tUCHAR\t8bit\tg"}),
         std::vector<FLayoutEntry>{{4, 0, 0, 1}} + Bits(10, 4, 0, 8), 8},
        {"#DIM 3 on a UCHAR", Btx({"#DIM\t3", "#TYPE\tUCHAR"}), {{4, 0, 0, 3}}, 4},
        {"#DIM by a zero count", Btx({"#DIM\t0", "#TYPE\tUCHAR\tUCHAR"}), {{4, 0, 0, 0}, {4, 0, 0, 1}}, 4},
        {"labels take no bytes",
         Btx({"#TYPE\tSlabel\tELabel\tUCHAR\tGLOBAL\tstring"}),
         {{1, 0, 0, 1}, {2, 0, 0, 1}, {4, 0, 0, 1}, {3, 4, 0, 1}, {14, 8, 0, 1}},
         12},
        {"ints after a short",
         Btx({"#TYPE\tSHORT\tLONG\tINT\tUINT\tULONG\tCHAR"}),
         {{8, 0, 0, 1}, {9, 4, 0, 1}, {9, 8, 0, 1}, {6, 12, 0, 1}, {6, 16, 0, 1}, {7, 20, 0, 1}},
         24},
        {"#EXPORTUCI folds short and signed words",
         Btx({"#EXPORTUCI", "#TYPE\tSHORT\tUSHORT\tCHAR\tUCHAR"}),
         {{9, 0, 0, 1}, {6, 4, 0, 1}, {9, 8, 0, 1}, {4, 12, 0, 1}},
         16},
        {"a BIT array of 20", Btx({"#DIM\t20", "#TYPE\tBIT"}), {{13, 0, 1, 20}}, 4},
        {"excluded column", Btx({"##\t#_", "#TYPE\tUCHAR\tUSHORT"}), {{5, 0, 0, 1}}, 4},
        {"words in any case", Btx({"#type\tuchar\tUshort"}), {{4, 0, 0, 1}, {5, 2, 0, 1}}, 4},
        {"type words after the first #TYPE line are ignored",
         Btx({"#TYPE\tUCHAR", "#TYPE\tINT\tINT"}),
         {{4, 0, 0, 1}},
         4},
    };
    for (const FLayoutCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        const FPlanSheetBuild B = Parse(C.Text);
        EXPECT_EQ(LayoutOf(B), C.Members);
        EXPECT_EQ(B.RowSize, C.RowSize);
    }
}

TEST_F(PlanStructureTest, DirectivesInAnyCellAndTheFirstTypeLineOnly)
{
    // "#DIM" in column B is seen; "#TYPE" in column B is not.
    FPlanSheetBuild B = Parse(Btx({"x\t#DIM\t2", "x\t#TYPE\tINT", "#TYPE\tUCHAR\tUCHAR"}));
    // The 2 stands in column C, so it applies to the second UCHAR, which starts at offset 1 with
    // two elements.
    EXPECT_EQ(LayoutOf(B), (std::vector<FLayoutEntry>{{4, 0, 0, 1}, {4, 1, 0, 2}}));

    FPlanSheetBuild None;
    // Called directly because Parse expects success. Without a #TYPE in column A, the data row is
    // not counted either.
    EXPECT_FALSE(PlanData_ParseStructure(Btx({"x\t#TYPE\tINT", "#DATA", "\t1"}), FString(u"t"), None));
    EXPECT_EQ(None.RowSize, 0);
    EXPECT_EQ(None.RowCount, 0);
}

TEST_F(PlanStructureTest, CastGroupsGiveBaseStrideAndCount)
{
    // The #CAST numbers stand over columns C, E and G, whose INTs lie at 4, 12 and 20. The first
    // offset is the base, and the distance between group starts, 12 - 4 = 8, is the stride.
    const FPlanSheetBuild B =
        Parse(Btx({"#CAST\t\t0\t\t1\t\t2", "#TYPE\tUCHAR\tINT\tINT\tINT\tINT\tINT\tINT"}));
    EXPECT_EQ(B.CastCount, 3);
    EXPECT_EQ(B.CastBase, 4);
    EXPECT_EQ(B.CastStride, 8);
    EXPECT_TRUE(Messages.Lines.empty());

    const FPlanSheetBuild One = Parse(Btx({"#CAST\t0", "#TYPE\tINT"}));
    EXPECT_EQ(One.CastCount, 1);
    EXPECT_EQ(One.CastBase, 0);
    // One group has no second start to measure to, so the stride is -1. Its base of 0 is a real
    // offset; without #CAST the base is -1.
    EXPECT_EQ(One.CastStride, -1);

    const FPlanSheetBuild Plain = Parse(Btx({"#TYPE\tINT"}));
    EXPECT_EQ(Plain.CastCount, 0);
    EXPECT_EQ(Plain.CastBase, -1);
}

TEST_F(PlanStructureTest, FlagsAliasNamesCommentsAndSavedBit)
{
    // #COMMENT and #MEMBER still apply when they follow the #TYPE line. The 8bit group gives eight
    // members, which makes ten in all.
    const FPlanSheetBuild B =
        Parse(Btx({"#STRUCT_ONLY\tbattle_lockup", "#SAVE\t1\t2\t\t3", "#TYPE\tUCHAR\tstring\t8bit\tgrp",
                   "#COMMENT\thp\tname\tfirst\tsecond", "#MEMBER\thp\ttext\ton\toff"}));
    EXPECT_EQ(B.Flags, uint32(QPSF_Work));
    EXPECT_EQ(B.AliasSheet, 64);
    ASSERT_EQ(B.Members.size(), 10u);
    EXPECT_EQ(B.Members[0].Name.Str(), u"km_hp");
    EXPECT_EQ(B.Members[0].Comment.Str(), u"hp");
    // Bit 0 of the #SAVE value decides: 1 and 3 set the flag, 2 does not.
    EXPECT_EQ(B.Members[0].Flags, uint8(QPMF_Saved));
    EXPECT_EQ(B.Members[1].Name.Str(), u"km_StrNo_text");
    EXPECT_EQ(B.Members[1].Flags, 0); // saved value 2: bit 0 clear
    // The bit group takes its options from the group-name column (E: saved 3).
    EXPECT_EQ(B.Members[2].Name.Str(), u"km_grp_on");
    EXPECT_EQ(B.Members[2].Comment.Str(), u"first");
    EXPECT_EQ(B.Members[2].Flags, uint8(QPMF_Saved));
    EXPECT_EQ(B.Members[3].Name.Str(), u"km_grp_off");
    EXPECT_EQ(B.Members[4].Name.Str(), u"km_grp_"); // no #MEMBER cell: the bare prefix

    const FPlanSheetBuild W = Parse(Btx({"#WORK\t#EXPORTUCI", "#TYPE\tINT"}));
    EXPECT_EQ(W.Flags, uint32(QPSF_Work | QPSF_ExportUci));
}

TEST_F(PlanStructureTest, RangesDefaultByTypeAndTakeMinMax)
{
    // Six tabs put -5 and 5 in column G, over LONG, so the other types show their defaults. The
    // one for ULONG ends one below INT32_MAX.
    const FPlanSheetBuild B =
        Parse(Btx({"#MIN\t\t\t\t\t\t-5", "#MAX\t\t\t\t\t\t5",
                   "#TYPE\tUCHAR\tCHAR\tUSHORT\tSHORT\tULONG\tLONG\tGLOBAL\tstring\tBIT"}));
    const std::vector<std::pair<int32, int32>> Expected = {
        {0, 255}, {-128, 127}, {0, 65535}, {-32768, 32767}, {0, 2147483646}, {-5, 5}, {0, 0}, {0, 0}, {0, 1}};
    ASSERT_EQ(B.Members.size(), Expected.size());
    for (size_t I = 0; I < Expected.size(); ++I)
    {
        EXPECT_EQ(B.Members[I].Min, Expected[I].first) << I;
        EXPECT_EQ(B.Members[I].Max, Expected[I].second) << I;
    }
}

TEST_F(PlanStructureTest, DimTakesADefineValue)
{
    // The prescan must come first: it records SLOTS, which the parse then finds as slots, since
    // define names ignore case. Six bytes round up to 8.
    PlanData_PrescanSheet(Btx({"#DEFINE\tSLOTS\t6", "#TYPE\tUCHAR"}), FString(u"d"), nullptr, 0);
    const FPlanSheetBuild B = Parse(Btx({"#DIM\tslots", "#TYPE\tUCHAR"}));
    ASSERT_EQ(B.Members.size(), 1u);
    EXPECT_EQ(B.Members[0].Count, 6);
    EXPECT_EQ(B.RowSize, 8);
}

// Element counts that would take a row past 1 MiB (or past int32) are
// reported at the type cell; the member keeps one element.
TEST_F(PlanStructureTest, RowsPastOneMebibyteAreReportedAndKeepOneElement)
{
    // The leading UCHAR pushes an INT to offset 4, so 262143 of them end at 4 + 262143 * 4 =
    // 1048576, which still fits, and one more does not. 8388600 bits are 1048575 bytes, which fill
    // the row together with the leading byte.
    const struct
    {
        const char* Dim;
        const char* Type;
        int32 Count;
        int32 RowSize;
        bool bReported;
    } Cases[] = {
        {"262143", "INT", 262143, 1048576, false}, // exactly 1 MiB after the leading byte's word
        {"262144", "INT", 1, 8, true},
        {"600000000", "INT", 1, 8, true},
        {"2147483647", "UCHAR", 1, 4, true},
        {"2147483647", "USHORT", 1, 4, true},
        {"2147483647", "BIT", 1, 4, true},
        {"8388600", "BIT", 8388600, 1048576, false},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(std::string(C.Type) + " x " + C.Dim);
        // The cases share one fixture, so messages of the previous case would otherwise break the
        // list comparison below.
        Messages.Lines.clear();
        const FPlanSheetBuild B =
            Parse(Btx({std::string("#DIM\t\t") + C.Dim, std::string("#TYPE\tUCHAR\t") + C.Type}));
        ASSERT_EQ(B.Members.size(), 2u);
        EXPECT_EQ(B.Members[1].Count, C.Count);
        EXPECT_EQ(B.RowSize, C.RowSize);
        TArray<FString> Expected;
        if (C.bReported)
            Expected.push_back(FString::FromUtf8(std::string("BTX [t:l=2:c=C] で #DIM ") + C.Dim +
                                                 " makes the row larger than 1048576 bytes; the member "
                                                 "keeps one element"));
        // BIT is refused as well, whatever its size.
        if (std::string(C.Type) == "BIT")
            Expected.insert(Expected.begin(), FString(u"BTX [t:l=2:c=C] で 変数タイプ BIT は使用禁止"));
        EXPECT_EQ(Messages.Lines, Expected);
    }
}

TEST_F(PlanStructureTest, TypeWordsAndTheirUnrealScriptFolding)
{
    // Code 0 means the cell is not a type word. The whole cell has to match apart from letter
    // case, so INT with a trailing space gives 0. With the second argument true, USHORT becomes 6,
    // and CHAR and SHORT become 9.
    const struct
    {
        const char16_t* Word;
        uint8 Code;
        uint8 UnrealScriptCode;
    } Cases[] = {
        {u"Slabel", 1, 1},  {u"ELabel", 2, 2}, {u"GLOBAL", 3, 3}, {u"UCHAR", 4, 4},    {u"USHORT", 5, 6},
        {u"ULONG", 6, 6},   {u"UINT", 6, 6},   {u"CHAR", 7, 9},   {u"SHORT", 8, 9},    {u"LONG", 9, 9},
        {u"INT", 9, 9},     {u"8bit", 10, 10}, {u"8B", 10, 10},   {u"16bit", 11, 11},  {u"16b", 11, 11},
        {u"32BIT", 12, 12}, {u"32b", 12, 12},  {u"bit", 13, 13},  {u"String", 14, 14}, {u"FLOAT", 0, 0},
        {u"", 0, 0},        {u"INT ", 0, 0},
    };
    for (const auto& C : Cases)
    {
        EXPECT_EQ(PlanData_ParseTypeWord(C.Word, false), C.Code) << FString(C.Word).ToUtf8();
        EXPECT_EQ(PlanData_ParseTypeWord(C.Word, true), C.UnrealScriptCode) << FString(C.Word).ToUtf8();
    }
}
} // namespace
