/*
 * Checks how saved sheet members are packed into one block of bytes and read back into their rows.
 * The table cases each build a single sheet from raw row bytes and compare the block byte for
 * byte, then read it back over the same rows. The round trip fixture spreads saved and unsaved
 * members over several sheets, scrambles the rows after writing and checks what returns. Both work
 * on the sheet set filled through the fixture's builder, so sheets and saved marks must be in
 * place before the size is asked for, since size, write and read all walk the same set.
 */
#include "Development/Src/QuorGame/Field/Battle/QuorSheetSaveData.h"

#include "Tests/Development/Src/QuorGame/PlanData/PlanDataFixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace
{
// The cases fill this by position, so the order of the fields matters. A short entry such as
// {QPMT_UChar, 0} takes the defaults: one element, bit 0, saved.
struct FMemberDef
{
    uint8 Type;
    int32 Offset;
    int32 Extent = 1;
    uint8 Bit = 0;
    bool bSaved = true;
};

// One sheet, its rows as raw bytes and the block they pack into.
struct FPackCase
{
    const char* Name;
    uint32 SheetFlags;
    int32 RowSize;
    int32 RowCount;
    std::vector<FMemberDef> Members;
    std::vector<uint8> Rows;
    std::vector<uint8> Block;
};
// GoogleTest calls this when it prints a parameter, so a failing case shows its name and not a
// dump of its bytes.
void PrintTo(const FPackCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class SheetSavePackTest : public FPlanDataTest, public ::testing::WithParamInterface<FPackCase>
{
protected:
    int32 AddCaseSheet(const FPackCase& C)
    {
        FPlanDataBuilder& P = Build();
        const int32 Sheet = P.AddSheet(TEXT("t_case"), C.RowSize, C.RowCount, C.SheetFlags);
        for (const FMemberDef& M : C.Members)
        {
            // Members of a case share one name, since packing goes by their order in the sheet.
            // Both limits are 0, and values such as 0x11 still come back unchanged from the read.
            const int32 Index = P.AddMember(Sheet, TEXT("km_m"), M.Type, M.Offset, 0, 0, M.Extent, M.Bit);
            if (M.bSaved)
                Set->Sheets[Sheet].Members[Index].MemberFlags |= QPMF_Saved;
        }
        Set->Sheets[Sheet].Rows = C.Rows;
        return Sheet;
    }
};
} // namespace

TEST_P(SheetSavePackTest, PacksSavedElementsInWalkOrder)
{
    const FPackCase& C = GetParam();
    // Catches a slip in the table itself: a row list of the wrong length would otherwise make the
    // sheet's own row addressing wrong.
    ASSERT_EQ(C.Rows.size(), size_t(C.RowSize * C.RowCount));
    const int32 Sheet = AddCaseSheet(C);

    ASSERT_EQ(GetSheetSaveSize(), C.Block.size());
    // Everything starts as 0xEE. Zeros expected inside the block therefore prove that padding is
    // really written, and the four extra bytes at the end show whether the write runs past its
    // size.
    std::vector<uint8> Out(C.Block.size() + 4, 0xEE);
    ASSERT_EQ(WriteSheetSaveData(Out), 1);
    EXPECT_EQ(std::vector<uint8>(Out.begin(), Out.begin() + C.Block.size()), C.Block);
    EXPECT_EQ(std::vector<uint8>(Out.end() - 4, Out.end()), std::vector<uint8>(4, 0xEE));

    // Reading the block back into the original rows changes nothing.
    ASSERT_EQ(ReadSheetSaveData(C.Block), 1);
    EXPECT_EQ(Set->Sheets[Sheet].Rows, C.Rows);
}

// Elements follow one another without alignment, and each row is padded to a multiple of four.
// Flags in a row share a byte, first flag lowest: in ShortThenThreeFlags bits 3 and 20 of
// 0x00100008 are set and bit 12 is clear, giving 0x05. A ninth flag opens a new byte, and so does
// a new row. Type 0, type 15 and bit arrays add nothing. An element outside its row keeps its
// place as zero: a 4 byte value at offset 6 of an 8 byte row still takes four bytes.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SheetSavePackTest,
    ::testing::Values(
        FPackCase{"DesignSheetIsNotSaved", 0, 4, 2, {{QPMT_UChar, 0}}, {1, 2, 3, 4, 5, 6, 7, 8}, {}},
        FPackCase{
            "UnsavedMembersAreSkipped", QPSF_Work, 4, 1, {{QPMT_SInt, 0, 1, 0, false}}, {1, 2, 3, 4}, {}},
        FPackCase{"EachRowPadsToFour",
                  QPSF_Work,
                  4,
                  3,
                  {{QPMT_UChar, 1}},
                  {0, 0x11, 0, 0, 0, 0x22, 0, 0, 0, 0x33, 0, 0},
                  {0x11, 0, 0, 0, 0x22, 0, 0, 0, 0x33, 0, 0, 0}},
        FPackCase{"ElementsInOrderLowByteFirst",
                  QPSF_Work,
                  8,
                  1,
                  {{QPMT_UShort, 0, 3}, {QPMT_UChar, 6, 1, 0, false}},
                  {0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x77, 0},
                  {0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0, 0}},
        FPackCase{"WidthsByTypeCode",
                  QPSF_Work,
                  44,
                  1,
                  {{0, 0},
                   {QPMT_SLabel, 0},
                   {QPMT_ELabel, 4},
                   {QPMT_Global, 8},
                   {QPMT_UChar, 12},
                   {QPMT_UShort, 14},
                   {QPMT_UInt, 16},
                   {QPMT_SChar, 20},
                   {QPMT_SShort, 22},
                   {QPMT_SInt, 24},
                   {QPMT_Bit8, 28, 1, 0},
                   {QPMT_Bit16, 28, 1, 9},
                   {QPMT_Bit32, 28, 1, 30},
                   {QPMT_BitArray, 32, 32, 1},
                   {QPMT_String, 36},
                   {15, 40}},
                  {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
                   0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x03, 0x02,
                   0x00, 0x40, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C},
                  {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
                   0x0C, 0x0D, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x17, 0x18,
                   0x19, 0x1A, 0x1B, 0x1C, 0x07, 0x25, 0x26, 0x27, 0x28, 0x00}},
        FPackCase{"ShortThenThreeFlags",
                  QPSF_Work,
                  8,
                  1,
                  {{QPMT_UShort, 0}, {QPMT_Bit8, 4, 1, 3}, {QPMT_Bit16, 4, 1, 12}, {QPMT_Bit32, 4, 1, 20}},
                  {0x34, 0x12, 0, 0, 0x08, 0x00, 0x10, 0x00},
                  {0x34, 0x12, 0x05, 0x00}},
        FPackCase{"NineFlagsThenWord",
                  QPSF_Work,
                  8,
                  1,
                  {{QPMT_Bit8, 0, 1, 0},
                   {QPMT_Bit8, 0, 1, 1},
                   {QPMT_Bit8, 0, 1, 2},
                   {QPMT_Bit8, 0, 1, 3},
                   {QPMT_Bit8, 0, 1, 4},
                   {QPMT_Bit8, 0, 1, 5},
                   {QPMT_Bit8, 0, 1, 6},
                   {QPMT_Bit8, 0, 1, 7},
                   {QPMT_Bit16, 0, 1, 8},
                   {QPMT_UInt, 4}},
                  {0xA5, 0x01, 0, 0, 0x11, 0x22, 0x33, 0x44},
                  {0xA5, 0x01, 0x11, 0x22, 0x33, 0x44, 0, 0}},
        FPackCase{"IncompleteGroupAtRowEndTakesItsByte",
                  QPSF_Work,
                  8,
                  1,
                  {{QPMT_UInt, 0}, {QPMT_Bit8, 4, 1, 0}},
                  {0xAA, 0xBB, 0xCC, 0xDD, 0x01, 0, 0, 0},
                  {0xAA, 0xBB, 0xCC, 0xDD, 0x01, 0, 0, 0}},
        FPackCase{"GroupsRestartEveryRow",
                  QPSF_Work,
                  4,
                  2,
                  {{QPMT_Bit8, 0, 1, 0}, {QPMT_Bit8, 0, 1, 1}},
                  {0x02, 0, 0, 0, 0x01, 0, 0, 0},
                  {0x02, 0, 0, 0, 0x01, 0, 0, 0}},
        FPackCase{"ElementsOutsideTheRowAreZero",
                  QPSF_Work,
                  8,
                  1,
                  {{QPMT_UInt, 6}, {QPMT_Bit32, 4, 1, 40}, {QPMT_Bit16, 7, 1, 9}},
                  {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
                  {0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

namespace
{
// Two work sheets and a design sheet with every kind of saved member.
class SheetSaveRoundTripTest : public FPlanDataTest
{
protected:
    void SetUp() override
    {
        FPlanDataTest::SetUp();
        FPlanDataBuilder& P = Build();
        Party = P.AddSheet(TEXT("t_party"), 16, 3);
        Saved(Party, P.AddMember(Party, TEXT("km_s8"), QPMT_SChar, 0, -128, 127));
        Saved(Party, P.AddMember(Party, TEXT("km_s16"), QPMT_SShort, 2, -32768, 32767));
        Saved(Party, P.AddMember(Party, TEXT("km_s32"), QPMT_SInt, 4, INT32_MIN, INT32_MAX));
        // Left without the saved mark on purpose: it sits between saved members, so a read that
        // restored whole rows would be caught by its value.
        P.AddMember(Party, TEXT("km_scratch"), QPMT_UInt, 8, 0, 0);
        Saved(Party, P.AddMember(Party, TEXT("km_flag_b1"), QPMT_Bit8, 12, 0, 1, 1, 1));
        Saved(Party, P.AddMember(Party, TEXT("km_flag_b9"), QPMT_Bit16, 12, 0, 1, 1, 9));
        Saved(Party, P.AddMember(Party, TEXT("km_flag_b31"), QPMT_Bit32, 12, 0, 1, 1, 31));

        Items = P.AddSheet(TEXT("t_item"), 8, 2);
        // Four 2 byte elements fill the 8 byte row completely, leaving no byte outside the saved
        // member.
        Saved(Items, P.AddMember(Items, TEXT("km_count"), QPMT_UShort, 0, 0, 65535, 4));

        // The last argument leaves the sheet without the work flag. Its member is marked saved all
        // the same, which shows that the sheet's flag decides first.
        Design = P.AddSheet(TEXT("design_item"), 4, 1, 0);
        Saved(Design, P.AddMember(Design, TEXT("km_price"), QPMT_SInt, 0, 0, 0));
    }
    void Saved(int32 Sheet, int32 Member) { Set->Sheets[Sheet].Members[Member].MemberFlags |= QPMF_Saved; }

    int32 Party = -1;
    int32 Items = -1;
    int32 Design = -1;
};
} // namespace

TEST_F(SheetSaveRoundTripTest, ReadingRestoresEverySavedElementAndNothingElse)
{
    FPlanDataBuilder& P = Build();
    for (int32 Row = 0; Row < 3; ++Row)
    {
        // The values lie close to the negative end of each type and differ by row, so a lost sign,
        // a cut width or a row mix-up changes the result.
        P.Poke<int8>(Party, Row, 0, int8(-100 + Row));
        P.Poke<int16>(Party, Row, 2, int16(-30000 + Row));
        P.Poke<int32>(Party, Row, 4, INT32_MIN + Row);
        P.Poke<uint32>(Party, Row, 8, 0x5EED0000u + uint32(Row));
        // Row 0 sets every saved flag, row 1 none, row 2 only bit 9.
        P.Poke<uint32>(Party, Row, 12, Row == 0 ? 0x80000202u : Row == 1 ? 0u : 0x00000200u);
    }
    for (int32 Row = 0; Row < 2; ++Row)
        for (int32 E = 0; E < 4; ++E)
            P.Poke<uint16>(Items, Row, E * 2, uint16(0xF000 + Row * 16 + E));
    P.Poke<int32>(Design, 0, 0, 1234);

    const TArray<uint8> ItemRows = Set->Sheets[Items].Rows;
    // Per party row 1 + 2 + 4 bytes and one group byte; per item row 4 x 2 bytes.
    ASSERT_EQ(GetSheetSaveSize(), 3u * 8u + 2u * 8u);
    std::vector<uint8> Block(GetSheetSaveSize());
    ASSERT_EQ(WriteSheetSaveData(Block), 1);

    // Saved bytes scrambled, unsaved ones changed: only the saved come back.
    for (int32 Row = 0; Row < 3; ++Row)
    {
        // One 4 byte write covers the signed byte at 0, the unused byte at 1 and the short at 2.
        // The unused byte must still be 0xFF after the read.
        P.Poke<uint32>(Party, Row, 0, 0xFFFFFFFFu);
        P.Poke<uint32>(Party, Row, 4, 0u);
        P.Poke<uint32>(Party, Row, 8, 0xABCDEF00u);
        P.Poke<uint32>(Party, Row, 12, 0x7FFFFDFDu); // every flag inverted, other bits set
    }
    // Every byte of these rows is saved, so the whole sheet can be overwritten and later compared
    // with the copy taken before the write.
    std::fill(Set->Sheets[Items].Rows.begin(), Set->Sheets[Items].Rows.end(), uint8(0x99));
    P.Poke<int32>(Design, 0, 0, 99);

    ASSERT_EQ(ReadSheetSaveData(Block), 1);
    for (int32 Row = 0; Row < 3; ++Row)
    {
        SCOPED_TRACE(Row);
        EXPECT_EQ(P.Peek<int8>(Party, Row, 0), int8(-100 + Row));
        EXPECT_EQ(P.Peek<uint8>(Party, Row, 1), 0xFF); // belongs to no member
        EXPECT_EQ(P.Peek<int16>(Party, Row, 2), int16(-30000 + Row));
        EXPECT_EQ(P.Peek<int32>(Party, Row, 4), INT32_MIN + Row);
        EXPECT_EQ(P.Peek<uint32>(Party, Row, 8), 0xABCDEF00u);
        const uint32 Flags = Row == 0 ? 0x80000202u : Row == 1 ? 0u : 0x00000200u;
        // Reading may touch only the three flag bits of this word. Row 2 saved bit 9 alone, so
        // 0x7FFFFDFD becomes 0x7FFFFFFD, with the other scrambled bits kept.
        EXPECT_EQ(P.Peek<uint32>(Party, Row, 12), (0x7FFFFDFDu & ~0x80000202u) | Flags);
    }
    EXPECT_EQ(Set->Sheets[Items].Rows, ItemRows);
    EXPECT_EQ(P.Peek<int32>(Design, 0, 0), 99);
}

TEST_F(SheetSaveRoundTripTest, ShortBuffersAreRefusedAndChangeNothing)
{
    const uint32 Size = GetSheetSaveSize();
    // One byte too few is enough for a refusal. The size has to be checked before the first byte
    // is copied, since a partial write or read would show in the comparison with the earlier
    // contents.
    std::vector<uint8> Out(Size - 1, 0xEE);
    EXPECT_EQ(WriteSheetSaveData(Out), 0);
    EXPECT_EQ(Out, std::vector<uint8>(Size - 1, 0xEE));

    const TArray<uint8> Before = Set->Sheets[Party].Rows;
    const std::vector<uint8> In(Size - 1, 0x55);
    EXPECT_EQ(ReadSheetSaveData(In), 0);
    EXPECT_EQ(Set->Sheets[Party].Rows, Before);
}

// No sheet set is a valid state with nothing to save: the size is 0, and both calls report success
// on an empty buffer.
TEST(SheetSaveNoSetTest, WithoutASheetSetTheBlockIsEmpty)
{
    EXPECT_EQ(GetSheetSaveSize(nullptr), 0u);
    std::vector<uint8> Buffer;
    EXPECT_EQ(WriteSheetSaveData(Buffer, nullptr), 1);
    EXPECT_EQ(ReadSheetSaveData(Buffer, nullptr), 1);
}
