/*
 * Tests typed access to plan sheets on small hand-built sets: member reads and writes, cast
 * records, label search and the string table. Fixtures build their sheets in SetUp, and the tests
 * compare results with raw row bytes and with the exact text of the reports made. The row argument
 * of member access is a row word, a row number in the low 16 bits and a signed byte offset in the
 * high 16, which is how the place of a cast record reaches a read or write. Reports gather in one
 * shared list, so a test empties it before an action whose reports it wants alone.
 */
#include "PlanDataFixture.h"

#include <functional>

namespace
{
// Member indices of the fixture sheet "t_fixture" (40-byte rows, 3 rows).
enum EFixtureMember : int32
{
    // The enumerators are passed as member indices, so their order must equal the order of the
    // AddMember calls in SetUp.
    MU8,
    MS8,
    MU16,
    MS16,
    MS32,
    MBit0,
    MBit9,
    MBit17,
    MBit31,
    MBits,
    MString,
    MGlobal,
    MU32Arr,
    MBad,
    MFuture,
    MBitFar,
};

// Work gets id 0 and Design id 1, because they are the first sheets of a fresh set. The report
// tables below use these ids as literals, so a sheet added ahead of them would break those tests.
class FSheetAccessTest : public FPlanDataTest
{
protected:
    void SetUp() override
    {
        FPlanDataTest::SetUp();
        FPlanDataBuilder& P = Build();
        Work = P.AddSheet(TEXT("t_fixture"), 40, 3);
        P.AddMember(Work, TEXT("km_u8"), QPMT_UChar, 0, 0, 100);
        P.AddMember(Work, TEXT("km_s8"), QPMT_SChar, 1, -128, 127);
        P.AddMember(Work, TEXT("km_u16"), QPMT_UShort, 2, 0, 65535);
        P.AddMember(Work, TEXT("km_s16"), QPMT_SShort, 4, -32768, 32767);
        P.AddMember(Work, TEXT("km_s32"), QPMT_SInt, 8, -2147483646, 2147483646);
        // The one-bit members share the 32-bit word at byte 12. Their type does not limit the bit
        // number: a Bit8 member may use bit 9 and a Bit16 member bit 17, both counted from the
        // start of the word.
        P.AddMember(Work, TEXT("km_flag_b0"), QPMT_Bit8, 12, 0, 1, 1, 0);
        P.AddMember(Work, TEXT("km_flag_b9"), QPMT_Bit8, 12, 0, 1, 1, 9);
        P.AddMember(Work, TEXT("km_half_b17"), QPMT_Bit16, 12, 0, 1, 1, 17);
        P.AddMember(Work, TEXT("km_word_b31"), QPMT_Bit32, 12, 0, 1, 1, 31);
        // For a bit array the element alone picks the bit. The bit number 1 given here is not
        // added, so element 9 is bit 9 counted from byte 16.
        P.AddMember(Work, TEXT("km_bits"), QPMT_BitArray, 16, 0, 1, 20, 1);
        P.AddMember(Work, TEXT("km_StrNo_name"), QPMT_String, 20, 0, 0);
        P.AddMember(Work, TEXT("km_global"), QPMT_Global, 24, 0, 0);
        // Three 4-byte elements from byte 28 end exactly at the row size of 40, so any positive
        // offset in the row word pushes element 2 out of the row.
        P.AddMember(Work, TEXT("km_u32arr"), QPMT_UInt, 28, 0, 2147483646, 3);
        P.AddMember(Work, TEXT("km_bad"), QPMT_None, 0, 0, 0);
        // A type number above the known ones: it reads as 0 and a write does nothing, both without
        // a report.
        P.AddMember(Work, TEXT("km_future"), 20, 0, 0, 0);
        // Bit 40 lies outside the 32-bit word, which access has to refuse.
        P.AddMember(Work, TEXT("km_far"), QPMT_Bit32, 12, 0, 1, 1, 40);

        // Flags of 0 make this a design sheet. Writing to it is reported but still carried out.
        Design = P.AddSheet(TEXT("design_table"), 8, 2, 0);
        P.AddMember(Design, TEXT("km_value"), QPMT_SInt, 4, 0, 100);
    }

    // Row bytes of a sheet, to show that a refused write changed nothing.
    TArray<uint8> RowsOf(int32 Sheet) const { return Set->Sheets[Sheet].Rows; }

    int32 Work = -1;
    int32 Design = -1;
};

// The stored bytes are checked apart from the value read back, so matching mistakes in the write
// and the read cannot hide each other.
struct FWriteCase
{
    const char* Name;
    int32 Member;
    int32 Element;
    int32 Value;
    int32 ExpectedRead;
    int32 RawOffset; // where the value lands
    int32 RawSize;
    uint32 ExpectedRaw;
    int32 WriteReports; // number of reports the write makes
};

// A value out of range is reported and then narrowed, not clamped: 300 becomes 300 - 256 = 44 in a
// byte, and 70000 becomes 70000 - 65536 = 4464 in 16 bits. A one-bit member stores any non-zero
// value as 1, so 5 sets the bit but still draws a report against its maximum of 1.
TEST_F(FSheetAccessTest, WriteThenReadStoresTheTypedValue)
{
    const FWriteCase Cases[] = {
        {"uchar", MU8, 0, 55, 55, 0, 1, 55, 0},
        {"uchar above max keeps the low 8 bits", MU8, 0, 300, 44, 0, 1, 44, 1},
        {"schar negative", MS8, 0, -5, -5, 1, 1, 0xFB, 0},
        {"ushort", MU16, 0, 65535, 65535, 2, 2, 0xFFFF, 0},
        {"ushort above max keeps the low 16 bits", MU16, 0, 70000, 4464, 2, 2, 4464, 1},
        {"sshort negative", MS16, 0, -30000, -30000, 4, 2, 0x8AD0, 0},
        {"sint lowest", MS32, 0, -2147483646, -2147483646, 8, 4, 0x80000002u, 0},
        {"uint array element 2", MU32Arr, 2, 77, 77, 36, 4, 77, 0},
        {"bit 0 of the word", MBit0, 0, 1, 1, 12, 4, 1u << 0, 0},
        {"bit 9: non-zero sets it (and is out of range)", MBit9, 0, 5, 1, 12, 4, 1u << 9, 1},
        {"bit 17 of a 16-bit group", MBit17, 0, 1, 1, 12, 4, 1u << 17, 0},
        {"bit 31", MBit31, 0, 1, 1, 12, 4, 1u << 31, 0},
        {"bit member ignores the element", MBit9, 7, 1, 1, 12, 4, 1u << 9, 0},
        {"bit array element 9 is bit 1 of byte 1", MBits, 9, 1, 1, 16, 4, 1u << 9, 0},
        {"bit array element 19", MBits, 19, 1, 1, 16, 4, 1u << 19, 0},
    };
    for (const FWriteCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Whole raw words are compared, so bits left by the previous case would spoil the next
        // one.
        Set->Sheets[Work].Rows.assign(Set->Sheets[Work].Rows.size(), 0);
        FReportRecorder::Take();
        Set->WriteMember(Work, 1, C.Member, C.Value, C.Element);
        // Taking the write's reports here leaves the list empty, so the check after the read sees
        // only what the read reported.
        EXPECT_EQ(int32(FReportRecorder::Take().size()), C.WriteReports);
        uint32 Raw = 0;
        // RawSize bytes go into the low end of a zeroed word, which relies on little-endian order.
        // For -5 in one byte this gives 0xFB, without sign extension.
        std::memcpy(&Raw, Set->Sheets[Work].GetRow(1) + C.RawOffset, size_t(C.RawSize));
        EXPECT_EQ(Raw, C.ExpectedRaw);
        EXPECT_EQ(Set->ReadMember(Work, 1, C.Member, C.Element), C.ExpectedRead);
        EXPECT_TRUE(FReportRecorder::Take().empty());
        // Other rows are never touched.
        EXPECT_EQ(B.Peek<uint64>(Work, 0, 0), 0u);
        EXPECT_EQ(B.Peek<uint64>(Work, 2, 0), 0u);
    }
}

struct FBitCase
{
    const char* Name;
    int32 Member;
    uint32 Preset;
    int32 Value;
    uint32 ExpectedWord;
};

// Writing a bit has to keep the other 31 bits of the shared word. In the fourth case 0x500 holds
// bits 8 and 10, and adding bit 9 (0x200) gives 0x700.
TEST_F(FSheetAccessTest, OneBitMembersChangeOnlyTheirBitOfTheWord)
{
    const FBitCase Cases[] = {
        {"clear bit 17 of a full word", MBit17, 0xFFFFFFFFu, 0, ~(1u << 17)},
        {"clear bit 9 of a full word", MBit9, 0xFFFFFFFFu, 0, ~(1u << 9)},
        {"set bit 31 beside bit 0", MBit31, 0x00000001u, 1, 0x80000001u},
        {"set bit 9 beside bits 8 and 10", MBit9, 0x00000500u, 1, 0x00000700u},
        {"set an already set bit", MBit0, 0x00000001u, 1, 0x00000001u},
    };
    for (const FBitCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        B.Poke<uint32>(Work, 0, 12, C.Preset);
        Set->WriteMember(Work, 0, C.Member, C.Value);
        EXPECT_EQ(B.Peek<uint32>(Work, 0, 12), C.ExpectedWord);
        const int32 Bit = Set->Sheets[Work].Members[C.Member].BitIndex;
        // A read yields 0 or 1, not the mask, so the expected bit is shifted down to bit 0 first.
        EXPECT_EQ(Set->ReadMember(Work, 0, C.Member), int32((C.ExpectedWord >> Bit) & 1u));
    }
    // Reads follow the bit number across the whole word.
    B.Poke<uint32>(Work, 0, 12, (1u << 9) | (1u << 31));
    EXPECT_EQ(Set->ReadMember(Work, 0, MBit0), 0);
    EXPECT_EQ(Set->ReadMember(Work, 0, MBit9), 1);
    EXPECT_EQ(Set->ReadMember(Work, 0, MBit17), 0);
    EXPECT_EQ(Set->ReadMember(Work, 0, MBit31), 1);
    EXPECT_TRUE(FReportRecorder::Take().empty());
}

// Element 9 lies in byte 16 + 9 / 8 = 17 at bit 9 % 8 = 1. Setting it turns 0b101 into 0b111, and
// clearing it restores 0b101 with elements 8 and 10 intact.
TEST_F(FSheetAccessTest, BitArrayElementClearsAfterSetAndKeepsNeighbours)
{
    B.Poke<uint8>(Work, 0, 17, 0b00000101); // elements 8 and 10
    Set->WriteMember(Work, 0, MBits, 1, 9);
    EXPECT_EQ(B.Peek<uint8>(Work, 0, 17), 0b00000111);
    Set->WriteMember(Work, 0, MBits, 0, 9);
    EXPECT_EQ(B.Peek<uint8>(Work, 0, 17), 0b00000101);
    EXPECT_EQ(Set->ReadMember(Work, 0, MBits, 9), 0);
    EXPECT_EQ(Set->ReadMember(Work, 0, MBits, 8), 1);
    EXPECT_EQ(Set->ReadMember(Work, 0, MBits, 10), 1);
    // The first byte of the array stays zero, which shows that the element chose the byte as well
    // as the bit.
    EXPECT_EQ(B.Peek<uint8>(Work, 0, 16), 0);
}

// String and label reference members have min and max 0 here, yet 5000 and -7 read without a
// report, so reads skip the range check for these types. Writing a string member does check the
// range, as the next test shows.
TEST_F(FSheetAccessTest, UncheckedTypesReadTheirValueWithoutRangeReport)
{
    B.Poke<int32>(Work, 0, 20, 5000);
    B.Poke<int32>(Work, 0, 24, -7);
    EXPECT_EQ(Set->ReadMember(Work, 0, MString), 5000);
    EXPECT_EQ(Set->ReadMember(Work, 0, MGlobal), -7);
    EXPECT_EQ(Set->ReadMember(Work, 0, MFuture), 0);
    EXPECT_TRUE(FReportRecorder::Take().empty());
}

// Reports are compared as a list, so their number, order and exact text all matter. An empty list
// means that the action must be silent.
struct FReportCase
{
    const char* Name;
    std::function<int32(UQuorPlanDataBase&)> Action;
    int32 Expected; // result of the action
    TArray<std::string> Reports;
};

// Performs an action on a fresh fixture and returns its result.
#define READ(Sheet, RowWord, Member, Element)                                                                \
    [](UQuorPlanDataBase& S) { return S.ReadMember(Sheet, RowWord, Member, Element); }
// WriteMember's outcome shows in the reports and the rows, so the lambda returns 0 to fit the
// table. It captures nothing, which is why sheets are given as literal ids and not as the
// fixture's Work or Design.
#define WRITE(Sheet, RowWord, Member, Value, Element)                                                        \
    [](UQuorPlanDataBase& S)                                                                                 \
    {                                                                                                        \
        S.WriteMember(Sheet, RowWord, Member, Value, Element);                                               \
        return 0;                                                                                            \
    }

// The cases run in order on rows that are not reset in between. The read that expects 200 must
// come before the write of 300, which changes the same byte.
TEST_F(FSheetAccessTest, ReportsNameTheSheetAndMemberExactly)
{
    // Poke bypasses the range check, which puts 200 into a member whose maximum is 100.
    B.Poke<uint8>(Work, 0, 0, 200);
    // Sheet 0 is t_fixture, sheet 1 design_table.
    const FReportCase Cases[] = {
        {"row past the end reads -1", READ(0, 3, MU8, 0), -1, {"sheet t_fixture に dimNo=3 は不正"}},
        {"last row reads", READ(0, 2, MS32, 0), 0, {}},
        {"value outside the range is read",
         READ(0, 0, MU8, 0),
         200,
         {"sheet t_fixture menber km_u8 min=0 max=100 に 200 で読み込んだ"}},
        {"invalid member reads 0", READ(0, 0, MBad, 0), 0, {"sheet t_fixture menber km_bad は不正"}},
        {"bad cast index",
         [](UQuorPlanDataBase& S) { return S.GetCastOffset(0, 1, 5); },
         1,
         {"excel t_fixture cast colum=5 の値が不正"}},
        {"bad row and cast",
         [](UQuorPlanDataBase& S) { return S.GetCastOffset(0, 7, -1); },
         7,
         {"sheet t_fixture に dimNo=7 は不正", "excel t_fixture cast colum=-1 の値が不正"}},
        {"write to a design sheet",
         WRITE(1, 0, 0, 7, 0),
         0,
         {"ワークじゃない sheet design_table menber km_value に 7 を書き込もうとした"}},
        {"write above max",
         WRITE(0, 0, MU8, 300, 0),
         0,
         {"sheet t_fixture menber km_u8 min=0 max=100 に 300 を書き込もうとした"}},
        {"write below min",
         WRITE(0, 0, MS8, -129, 0),
         0,
         {"sheet t_fixture menber km_s8 min=-128 max=127 に -129 を書き込もうとした"}},
        {"write a string index",
         WRITE(0, 0, MString, 5000, 0),
         0,
         {"sheet t_fixture menber km_StrNo_name min=0 max=0 に 5000 を書き込もうとした",
          "sheet t_fixture menber km_StrNo_name は書き込めない型です"}},
        {"write a label reference",
         WRITE(0, 0, MGlobal, 0, 0),
         0,
         {"sheet t_fixture menber km_global は書き込めない型です"}},
        {"write an invalid member",
         WRITE(0, 0, MBad, 0, 0),
         0,
         {"sheet t_fixture menber km_bad は書き込めない型です"}},
        {"write a type above 14", WRITE(0, 0, MFuture, 0, 0), 0, {}},
        {"write a row past the end", WRITE(0, 3, MU8, 1, 0), 0, {"sheet t_fixture に dimNo=3 は不正"}},
        {"write a design sheet out of range",
         WRITE(1, 1, 0, 101, 0),
         0,
         {"ワークじゃない sheet design_table menber km_value に 101 を書き込もうとした",
          "sheet design_table menber km_value min=0 max=100 に 101 を書き込もうとした"}},
    };
    // Taken after the poke, so the final comparison covers only what the cases themselves changed.
    const TArray<uint8> Before = RowsOf(Work);
    for (const FReportCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FReportRecorder::Take();
        EXPECT_EQ(C.Action(*Set), C.Expected);
        EXPECT_EQ(FReportRecorder::Take(), C.Reports);
    }
    // The design sheet's writes were carried out; the refused ones left the work rows alone
    // apart from the two accepted writes at row 0.
    EXPECT_EQ(B.Peek<int32>(Design, 0, 4), 7);
    // Two rules were broken by this write, work sheets only and the maximum of 100, and it was
    // still stored after both reports.
    EXPECT_EQ(B.Peek<int32>(Design, 1, 4), 101);
    // 300 is 0x12C and the byte keeps 0x2C, which is 44. A range report does not stop a write.
    EXPECT_EQ(B.Peek<uint8>(Work, 0, 0), 44);
    EXPECT_EQ(B.Peek<int8>(Work, 0, 1), 127); // -129 stored as its low byte
    TArray<uint8> After = RowsOf(Work);
    // Putting back the two bytes that accepted writes changed lets one comparison show that the
    // refused string, label reference and invalid member writes left no trace.
    After[0] = Before[0];
    After[1] = Before[1];
    EXPECT_EQ(After, Before);
}

// These errors stop the access, where a value out of range is only reported. The refused reads and
// the failed cast lookup return -1, and the refused writes leave the rows as they were.
TEST_F(FSheetAccessTest, IndicesOutsideTheSetAreRefusedWithAReport)
{
    // This sheet gets id 2, the literal used in the alias case below. With three sheets in the
    // set, its alias 12 and the ids 5 and 99 do not exist.
    const int32 BadAlias = Build().AddSheet(TEXT("bad_alias"), 8, 1, QPSF_Work, 12);
    B.AddMember(BadAlias, TEXT("km_v"), QPMT_SInt, 0, 0, 10);
    // The offset in a report is the final one inside the row. Element 2 of km_u32arr with a row
    // word offset of 4 gives 28 + 2 * 4 + 4 = 40, the first byte past the row, and km_u8 at 0 with
    // an offset of -4 gives -4.
    const FReportCase Cases[] = {
        {"sheet id past the end", READ(99, 0, 0, 0), -1, {"sheet id=99 は不正"}},
        {"negative sheet id", WRITE(-1, 0, 0, 1, 0), 0, {"sheet id=-1 は不正"}},
        {"member index past the end", READ(0, 0, 40, 0), -1, {"sheet t_fixture menber no=40 は不正"}},
        {"negative member index", WRITE(0, 0, -1, 1, 0), 0, {"sheet t_fixture menber no=-1 は不正"}},
        {"element of a scalar", READ(0, 0, MU8, 1), -1, {"sheet t_fixture menber km_u8 element=1 は不正"}},
        {"element past an array",
         WRITE(0, 0, MU32Arr, 1, 3),
         0,
         {"sheet t_fixture menber km_u32arr element=3 は不正"}},
        {"negative element",
         READ(0, 0, MU32Arr, -1),
         -1,
         {"sheet t_fixture menber km_u32arr element=-1 は不正"}},
        {"bit array element past its bits",
         WRITE(0, 0, MBits, 1, 20),
         0,
         {"sheet t_fixture menber km_bits element=20 は不正"}},
        {"row word offset past the row",
         WRITE(0, PlanData_MakeRowWord(0, 4), MU32Arr, 1, 2),
         0,
         {"sheet t_fixture menber km_u32arr offset=40 は不正"}},
        {"row word offset before the row",
         READ(0, PlanData_MakeRowWord(1, -4), MU8, 0),
         -1,
         {"sheet t_fixture menber km_u8 offset=-4 は不正"}},
        {"bit number past the word",
         WRITE(0, 0, MBitFar, 1, 0),
         0,
         {"sheet t_fixture menber km_far bit=40 は不正"}},
        {"alias to a missing sheet", READ(2, 0, 0, 0), -1, {"sheet bad_alias alias=12 は不正"}},
        {"cast offset of a missing sheet",
         [](UQuorPlanDataBase& S) { return S.GetCastOffset(5, 0, 0); },
         -1,
         {"sheet id=5 は不正"}},
    };
    const TArray<uint8> Before = RowsOf(Work);
    for (const FReportCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FReportRecorder::Take();
        EXPECT_EQ(C.Action(*Set), C.Expected);
        EXPECT_EQ(FReportRecorder::Take(), C.Reports);
    }
    EXPECT_EQ(RowsOf(Work), Before);
}
#undef READ
#undef WRITE

TEST_F(FSheetAccessTest, MemberAndSheetLookupIgnoreCase)
{
    // The new member is appended, so km_value keeps index 0.
    const int32 Attack = Build().AddMember(Design, TEXT("Attack"), QPMT_SInt, 0, 0, 9);
    EXPECT_EQ(Set->FindMember(Design, TEXT("ATTACK")), Attack);
    EXPECT_EQ(Set->FindMember(Design, TEXT("km_value")), 0);
    EXPECT_EQ(Set->FindMember(Design, TEXT("Attack2")), -1);
    // A lookup in a missing sheet returns -1 silently, as the last check of this test confirms,
    // whereas member access to a missing sheet is reported.
    EXPECT_EQ(Set->FindMember(77, TEXT("Attack")), -1);

    EXPECT_EQ(Set->FindSheet(TEXT("DESIGN_TABLE")), Design);
    EXPECT_EQ(Set->FindSheet(TEXT("t_fixture")), Work);
    EXPECT_EQ(Set->FindSheet(TEXT("no_such_sheet_here")), -1);
    // An unknown name is not entered into the name table.
    EXPECT_TRUE(FName(TEXT("no_such_sheet_here"), FNAME_Find).IsNone());
    EXPECT_TRUE(FReportRecorder::Take().empty());
}

// The row is unsigned and the offset signed: 65535 comes back as 65535, while -4 is stored as
// 0xFFFC and gives 0xFFFC0001 with row 1. A negative word is therefore valid and must not be taken
// for an error.
TEST(PlanDataRowWord, RowInLowBitsSignedOffsetInHighBits)
{
    struct
    {
        int32 Row, Offset, Word;
    } const Cases[] = {
        {0, 0, 0},
        {5, 0, 5},
        {2, 20, 2 | (20 << 16)},
        {65535, 1, 0x0001FFFF},
        {1, -4, int32(0xFFFC0001u)},
        {0, -32768, int32(0x80000000u)},
    };
    for (const auto& C : Cases)
    {
        EXPECT_EQ(PlanData_MakeRowWord(C.Row, C.Offset), C.Word);
        EXPECT_EQ(PlanData_RowWordRow(C.Word), C.Row);
        EXPECT_EQ(PlanData_RowWordOffset(C.Word), C.Offset);
    }
}

// A host sheet whose rows hold three cast records of 8 bytes from offset 8,
// and a cast sheet that views them.
class FCastRecordTest : public FPlanDataTest
{
protected:
    void SetUp() override
    {
        FPlanDataTest::SetUp();
        FPlanDataBuilder& P = Build();
        Host = P.AddSheet(TEXT("t_host"), 32, 2);
        // The records start at 8, 16 and 24, and the last one ends at 32, exactly the row size.
        P.SetCast(Host, 3, 8, 8);
        // Byte 12 is the second half of record 0, so this member overlaps that record and shares
        // its bytes with km_mp of the cast sheet.
        P.AddMember(Host, TEXT("km_tail"), QPMT_SInt, 12, -1000, 1000);
        Cast = P.AddSheet(TEXT("t_cast_host"), 8, 1, QPSF_Work, Host);
        // Offsets in the cast sheet count from the start of a record, since the row word supplies
        // the record's place in the host row.
        P.AddMember(Cast, TEXT("km_hp"), QPMT_SInt, 0, 0, 1000);
        P.AddMember(Cast, TEXT("km_mp"), QPMT_SShort, 4, 0, 1000);
        // The value tells where it was stored: row 1, record 2 holds 100 + 20 + 1 = 121. Reading a
        // wrong row or record therefore shows up as a different number.
        for (int32 Row = 0; Row < 2; ++Row)
            for (int32 Rec = 0; Rec < 3; ++Rec)
                B.Poke<int32>(Host, Row, 8 + Rec * 8, 100 * Row + 10 * Rec + 1);
        B.Poke<int32>(Cast, 0, 0, 999); // the cast sheet's own row
    }
    int32 Host = -1;
    int32 Cast = -1;
};

TEST_F(FCastRecordTest, CastOffsetSelectsARecordOfTheAliasedRows)
{
    // Record 2 starts at 2 * 8 + 8 = 24, so the word carries row 1 and offset 24. The read through
    // the cast sheet follows its alias into the host's rows.
    const int32 Word = Set->GetCastOffset(Host, 1, 2);
    EXPECT_EQ(Word, 1 | ((2 * 8 + 8) << 16));
    EXPECT_EQ(Set->ReadMember(Cast, Word, 0), 121);
    EXPECT_EQ(Set->ReadMember(Cast, Set->GetCastOffset(Host, 0, 1), 0), 11);

    // Record 0 starts at 8 and km_mp lies 4 bytes into it, so the value lands at byte 12 of host
    // row 1.
    Set->WriteMember(Cast, Set->GetCastOffset(Host, 1, 0), 1, 321);
    EXPECT_EQ(B.Peek<int16>(Host, 1, 12), 321);
    EXPECT_EQ(B.Peek<int32>(Cast, 0, 0), 999); // own rows untouched by member access
    EXPECT_TRUE(FReportRecorder::Take().empty());

    // Row 1 exists in the host, not in the cast sheet's own single row; the
    // report names the sheet whose rows are used.
    EXPECT_EQ(Set->ReadMember(Cast, 2, 0), -1);
    EXPECT_EQ(FReportRecorder::Take(), TArray<std::string>{"sheet t_host に dimNo=2 は不正"});
}

// The host's own member of cast record 0 sits at its offset inside the row
// (8); through the row word of a cast it reads that cast's record, as the
// view's record-relative member does, and never adds the base twice.
TEST_F(FCastRecordTest, HostMembersOfACastRecordReadTheRecordOfTheirCast)
{
    const int32 Own = Build().AddMember(Host, TEXT("km_rec_hp"), QPMT_SInt, 8, 0, 1000);
    for (int32 Rec = 0; Rec < 3; ++Rec)
    {
        // The last argument names the sheet whose member will be read. For the host the word must
        // carry only Rec * 8, since the member's own offset already holds the base of 8: record 2
        // gives 16 + 8 = 24. For the cast sheet the word carries the full 24 and the member adds
        // 0.
        const int32 Word = Set->GetCastMemberRowWord(Host, 1, Rec, Host);
        EXPECT_EQ(Set->ReadMember(Host, Word, Own), 101 + 10 * Rec) << "record " << Rec;
        EXPECT_EQ(Set->ReadMember(Cast, Set->GetCastMemberRowWord(Host, 1, Rec, Cast), 0), 101 + 10 * Rec);
    }
    Set->WriteMember(Host, Set->GetCastMemberRowWord(Host, 0, 2, Host), Own, 77);
    EXPECT_EQ(B.Peek<int32>(Host, 0, 24), 77);
    // Record 1 of the same row still holds its initial 10 * 1 + 1 = 11, so the write reached
    // record 2 alone.
    EXPECT_EQ(B.Peek<int32>(Host, 0, 16), 11);
    EXPECT_TRUE(FReportRecorder::Take().empty());
}

// The word's offset is added to the member's 12: 4 leads to record 1 at 16, -4 back to record 0 at
// 8, and 12 to record 2 at 24. With no offset the member reads 0, because SetUp fills only the
// first four bytes of a record.
TEST_F(FCastRecordTest, RowWordOffsetMovesTheMemberBothWays)
{
    // km_tail sits at 12, between the records at 8 and 16.
    EXPECT_EQ(Set->ReadMember(Host, PlanData_MakeRowWord(1, 0), 0), 0);
    EXPECT_EQ(Set->ReadMember(Host, PlanData_MakeRowWord(1, 4), 0), 111);
    EXPECT_EQ(Set->ReadMember(Host, PlanData_MakeRowWord(1, -4), 0), 101);
    EXPECT_EQ(Set->ReadMember(Host, PlanData_MakeRowWord(1, 12), 0), 121);
    EXPECT_TRUE(FReportRecorder::Take().empty());
}

TEST_F(FCastRecordTest, CastRecordAddressIsReturnedEvenAfterAReport)
{
    uint8* Row1 = Set->Sheets[Host].GetRow(1);
    EXPECT_EQ(PlanSheet_GetCastRecord(Host, 1, 2), Row1 + 24);
    EXPECT_EQ(PlanSheet_GetCastRecord(Host, 1, 0), Row1 + 8);
    EXPECT_TRUE(FReportRecorder::Take().empty());
    // The row is never checked, the cast index is.
    EXPECT_EQ(PlanSheet_GetCastRecord(Host, 1, 3), Row1 + 32);
    EXPECT_EQ(FReportRecorder::Take(), TArray<std::string>{"excel t_host cast colum=3 の値が不正"});

    const int32 Empty = Build().AddSheet(TEXT("t_empty"), 16, 0);
    B.SetCast(Empty, 2, 0, 8);
    // Row 0 does not exist here, yet the result is still computed as the start of the storage plus
    // record offset 0.
    EXPECT_EQ(PlanSheet_GetCastRecord(Empty, 0, 0), Set->Sheets[Empty].Rows.data());
    EXPECT_EQ(FReportRecorder::Take(), TArray<std::string>{"sheet t_empty に dimNo=0 は不正"});
}

// Raw access ignores the alias: the cast sheet yields its own row, where a member read on the same
// sheet would use the host's.
TEST_F(FCastRecordTest, RawRowAccessUsesTheNamedSheetsOwnRows)
{
    EXPECT_EQ(PlanSheet_GetRow(Cast, 0), Set->Sheets[Cast].Rows.data());
    EXPECT_EQ(PlanSheet_GetRow(Host, 1), Set->Sheets[Host].Rows.data() + 32);
}

class FLabelSearchTest : public FPlanDataTest
{
protected:
    void SetUp() override
    {
        FPlanDataTest::SetUp();
        Sheet = Build().AddSheet(TEXT("t_labels"), 4, 8);
        // "@" continues the labelled row above it. The groups are foo in rows 0 to 2, bar in row
        // 3, hero in rows 4 and 5, a second foo in row 6 and Item_3 in row 7.
        B.SetLabels(Sheet, {TEXT("foo"), TEXT("@"), TEXT("@"), TEXT("bar"), TEXT("hero"), TEXT("@"),
                            TEXT("foo"), TEXT("Item_3")});
    }
    int32 Sheet = -1;
};

// Nth counts from the labelled row, so foo with 2 gives row 2, and a negative Nth counts as 0. In
// suffix mode the requested name must end in a row's label, with no separator needed: "superbar"
// finds bar. "hero_foo" finds foo and not hero, because only the end counts.
TEST_F(FLabelSearchTest, FindsLabelledRowsAndTheirContinuations)
{
    struct
    {
        const TCHAR* Label;
        int32 Nth;
        bool bSuffix;
        int32 Expected;
    } const Cases[] = {
        {TEXT("foo"), 0, false, 0},
        {TEXT("FOO"), 0, false, 0},
        {TEXT("foo"), 1, false, 1},
        {TEXT("foo"), 2, false, 2},
        {TEXT("foo"), 3, false, -1}, // the group ends at bar; the second foo
                                     // is never reached
        {TEXT("foo"), -5, false, 0},
        {TEXT("bar"), 0, false, 3},
        {TEXT("bar"), 1, false, -1},
        {TEXT("hero"), 1, false, 5},
        {TEXT("@"), 0, false, 1},
        {TEXT("item_3"), 0, false, 7},
        {TEXT("Item_03"), 0, false, -1},
        {TEXT("missing"), 0, false, -1},
        {TEXT("hero_foo"), 0, true, 0},
        {TEXT("HERO_FOO"), 1, true, 1},
        {TEXT("my_hero"), 1, true, 5},
        {TEXT("superbar"), 0, true, 3},
        {TEXT("oo"), 0, true, -1}, // shorter than every label
        {TEXT("x_item_3"), 0, true, 7},
        {TEXT("hero_foo"), 0, false, -1},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(FString(C.Label).ToUtf8() + " nth " + std::to_string(C.Nth) +
                     (C.bSuffix ? " suffix" : ""));
        // A marker that no row of this eight-row sheet can produce, so an untouched index is
        // recognisable.
        int32 Index = 42;
        void* Row = PlanSheet_FindRowByLabel(Set->Sheets[Sheet], FName(C.Label), C.Nth, &Index, C.bSuffix);
        if (C.Expected < 0)
        {
            EXPECT_EQ(Row, nullptr);
            EXPECT_EQ(Index, 42); // untouched on a miss
        }
        else
        {
            EXPECT_EQ(Row, Set->Sheets[Sheet].GetRow(C.Expected));
            EXPECT_EQ(Index, C.Expected);
        }
    }
    // The index pointer and the suffix flag may be left out, which gives an exact search that
    // returns only the row.
    EXPECT_EQ(PlanSheet_FindRowByLabel(Set->Sheets[Sheet], FName(TEXT("bar")), 0),
              Set->Sheets[Sheet].GetRow(3));
}

TEST_F(FLabelSearchTest, SheetWithoutRowsFindsNothing)
{
    const int32 Empty = Build().AddSheet(TEXT("t_none"), 4, 0);
    // "None" is the label rows get by default, so this search would match if the sheet had a
    // single row.
    EXPECT_EQ(PlanSheet_FindRowByLabel(Set->Sheets[Empty], FName(TEXT("None")), 0), nullptr);
}

class FStringTableTest : public FPlanDataTest
{
protected:
    void SetUp() override
    {
        FPlanDataTest::SetUp();
        FPlanDataBuilder& P = Build();
        P.AddString("PkgA.ObjB");
        P.AddString("NoDot");
        // The length is given because the text contains a zero byte, at which a plain literal
        // would end. The 9 bytes are three letters, 0xE9, the zero and four more letters.
        P.AddString(std::string_view("caf\xE9\0tail", 9));
        // Long enough to show that reading an entry does not cut it to a small fixed size.
        P.AddString(std::string(2000, 'x'));
        P.AddString("");
        P.AddString(".Lead.Two");
        Sheet = P.AddSheet(TEXT("t_strings"), 8, 2);
        P.AddMember(Sheet, TEXT("km_StrNo_path"), QPMT_String, 0, 0, 0);
        P.AddMember(Sheet, TEXT("km_number"), QPMT_SInt, 4, 0, 10);
        // Row 1 refers to string 2. Row 0 is left zeroed and so refers to string 0.
        P.Poke<int32>(Sheet, 1, 0, 2);
    }
    int32 Sheet = -1;
};

// Only the first dot splits, so ".Lead.Two" has an empty package and the object "Lead.Two".
// Without a dot the whole text is the object and the package is empty.
TEST_F(FStringTableTest, EntriesSplitAtTheirFirstDot)
{
    struct
    {
        int32 Index;
        const char* Text;
        const char* Package;
        const char* Object;
    } const Cases[] = {
        {0, "PkgA.ObjB", "PkgA", "ObjB"},
        {1, "NoDot", "", "NoDot"},
        {4, "", "", ""},
        {5, ".Lead.Two", "", "Lead.Two"},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Text);
        EXPECT_EQ(PlanData_GetStringBytewise(C.Index).ToUtf8(), C.Text);
        EXPECT_EQ(PlanData_GetStringPackage(C.Index).ToUtf8(), C.Package);
        EXPECT_EQ(PlanData_GetStringObject(C.Index).ToUtf8(), C.Object);
    }
    EXPECT_EQ(PlanData_GetString(0), (TArray<uint8>{'P', 'k', 'g', 'A', '.', 'O', 'b', 'j', 'B'}));
    EXPECT_TRUE(FReportRecorder::Take().empty());
}

TEST_F(FStringTableTest, BytesWidenOneToOneUpToAZeroByte)
{
    const FString Text = PlanData_GetStringBytewise(2);
    ASSERT_EQ(Text.Len(), 4);
    // The byte becomes one character of the same value. It is not decoded as UTF-8, where a lone
    // 0xE9 would be invalid.
    EXPECT_EQ(Text[3], TCHAR(0xE9));
    EXPECT_EQ(PlanData_GetString(2).size(), 9u); // the stored bytes as they are
    // A long entry comes back whole.
    EXPECT_EQ(PlanData_GetStringBytewise(3).Len(), 2000);
}

// The table holds entries 0 to 5, so 6 is the first index past the end.
TEST_F(FStringTableTest, IndexOutsideTheTableGivesEmptyWithAReport)
{
    EXPECT_TRUE(PlanData_GetString(6).empty());
    EXPECT_TRUE(PlanData_GetStringBytewise(-1).IsEmpty());
    EXPECT_EQ(FReportRecorder::Take(), (TArray<std::string>{"string no=6 は不正", "string no=-1 は不正"}));
}

TEST_F(FStringTableTest, MemberStringReadsTypeFourteenOnly)
{
    EXPECT_EQ(Set->GetMemberString(Sheet, 0, 0).ToUtf8(), "PkgA.ObjB");
    // The character widened from 0xE9 takes two bytes, C3 A9, once the text is converted to UTF-8,
    // and the stored bytes after the zero are gone.
    EXPECT_EQ(Set->GetMemberString(Sheet, 1, 0).ToUtf8(), std::string("caf\xC3\xA9"));
    // A member that is not a string gives this fixed text without a report, so callers cannot tell
    // it from an entry with the same words.
    EXPECT_EQ(Set->GetMemberString(Sheet, 0, 1).ToUtf8(), "No String");
    EXPECT_TRUE(FReportRecorder::Take().empty());
    // A bad row or element gives an empty string and a report, not the fixed text used for a wrong
    // type.
    EXPECT_TRUE(Set->GetMemberString(Sheet, 2, 0).IsEmpty());
    EXPECT_TRUE(Set->GetMemberString(Sheet, 0, 0, 1).IsEmpty());
    EXPECT_EQ(FReportRecorder::Take(),
              (TArray<std::string>{"sheet t_strings に dimNo=2 は不正",
                                   "sheet t_strings menber km_StrNo_path element=1 は不正"}));
}
} // namespace
