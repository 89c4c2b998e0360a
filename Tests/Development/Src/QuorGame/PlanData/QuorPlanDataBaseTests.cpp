/*
 * Checks that a set of plan data sheets survives being saved, loaded, measured, byte-swapped and
 * destroyed. BuildRoundTripSet fills a set and ExpectSameSet compares two sets field by field; the
 * asset tests push such sets either through a real package file or through a byte array in memory,
 * then look at the result or at the archive's error text. The refusal tests build a valid sheet,
 * break one thing in it and expect an exact message. The row tests at the end work on a single
 * sheet whose bytes are all different, so a byte that moves wrongly shows up. Tests that install
 * another set put the fixture's Set back before they finish.
 */
#include "PlanDataFixture.h"

#include <algorithm>

namespace
{
// Three sheets that use every stored field: a work sheet with cast records,
// a sheet aliasing it with rows of its own, and a design sheet without rows.
void BuildRoundTripSet(UQuorPlanDataBase* Set)
{
    FPlanDataBuilder P(Set);
    const int32 Work = P.AddSheet(TEXT("t_round"), 12, 3);
    P.SetCast(Work, 2, 4, 4);
    P.AddMember(Work, TEXT("km_hp"), QPMT_SInt, 0, -5, 999);
    P.AddMember(Work, TEXT("km_flags_on"), QPMT_Bit8, 4, 0, 1, 1, 9);
    P.AddMember(Work, TEXT("km_StrNo_path"), QPMT_String, 8, 0, 0);
    // Taken after the last AddMember for this sheet and not used once another sheet is added,
    // because growing either array can move its elements and leave this reference dangling.
    FQuorPlanMember& M = Set->Sheets[Work].Members[1];
    // Differs from the member's index, 1, so a loader that rebuilt the column from the position
    // would be caught.
    M.Column = 17;
    M.Comment = TEXT("not stored");
    // The values need a signed field wider than 16 bits: -1 checks the sign and 70000 is above
    // 65535.
    M.ExtraValues = {3, -1, 70000};
    M.MemberFlags = QPMF_UnionBoard | QPMF_Saved;
    // A name outside ASCII shows that member names are not narrowed to single-byte text on the way
    // to disk.
    Set->Sheets[Work].Members[0].MemberName = FString::FromUtf8("km_体力");
    P.SetLabels(Work, {TEXT("foo"), TEXT("@"), TEXT("Bar_2")});
    // 3 rows of 12 bytes give 36 bytes, and the largest value is 35 * 7 + 1 = 246, so no value
    // wraps and every byte of the sheet is different. The package test computes its expected
    // reading from this same formula.
    for (size_t I = 0; I < Set->Sheets[Work].Rows.size(); ++I)
        Set->Sheets[Work].Rows[I] = uint8(I * 7 + 1);

    // The alias is the index of the sheet added before it. The view has 2 rows of 8 bytes where
    // the sheet behind it has 3 rows of 12, so a read can tell which of the two supplied the data.
    const int32 View = P.AddSheet(TEXT("t_round_view"), 8, 2, QPSF_Work, Work);
    P.AddMember(View, TEXT("km_a"), QPMT_UShort, 0, 0, 10);
    P.SetLabels(View, {TEXT("v0"), TEXT("v1")});
    for (size_t I = 0; I < Set->Sheets[View].Rows.size(); ++I)
        Set->Sheets[View].Rows[I] = uint8(0xF0 - I);

    // Has members but no rows, so members have to be stored even when there is no row data to go
    // with them.
    const int32 Empty = P.AddSheet(TEXT("design_empty"), 16, 0, QPSF_ExportUci);
    P.AddMember(Empty, TEXT("km_x"), QPMT_UChar, 0, 0, 255);
    P.AddMember(Empty, TEXT("km_y"), QPMT_BitArray, 1, 0, 1, 12, 1);

    P.AddString("PkgA.ObjB");
    P.AddString("");
    std::string All;
    // Puts every byte value into one string, beginning with the zero byte. A table stored as
    // zero-terminated text would lose all of it, and a character conversion would change the
    // values from 128 up.
    for (int32 C = 0; C < 256; ++C)
        All += char(C);
    P.AddString(All);
}

// The size checks are ASSERTs because the loops index both sides by the wanted size. A failed
// ASSERT leaves only this helper, so the calling test carries on after it. Comments are checked
// for being empty in Got, not compared, since the built set has one.
void ExpectSameSet(const UQuorPlanDataBase& Got, const UQuorPlanDataBase& Want)
{
    ASSERT_EQ(Got.Sheets.size(), Want.Sheets.size());
    for (size_t S = 0; S < Want.Sheets.size(); ++S)
    {
        const FQuorPlanSheet& G = Got.Sheets[S];
        const FQuorPlanSheet& W = Want.Sheets[S];
        SCOPED_TRACE(W.Name.ToString().ToUtf8());
        EXPECT_EQ(G.Name, W.Name);
        EXPECT_EQ(G.RowSize, W.RowSize);
        EXPECT_EQ(G.RowCount, W.RowCount);
        EXPECT_EQ(G.MemberCount, W.MemberCount);
        EXPECT_EQ(G.AliasSheet, W.AliasSheet);
        EXPECT_EQ(G.CastCount, W.CastCount);
        EXPECT_EQ(G.CastBase, W.CastBase);
        EXPECT_EQ(G.CastStride, W.CastStride);
        EXPECT_EQ(G.SheetFlags, W.SheetFlags);
        EXPECT_EQ(G.Labels, W.Labels);
        EXPECT_EQ(G.Rows, W.Rows);
        ASSERT_EQ(G.Members.size(), W.Members.size());
        for (size_t I = 0; I < W.Members.size(); ++I)
        {
            const FQuorPlanMember& GM = G.Members[I];
            const FQuorPlanMember& WM = W.Members[I];
            EXPECT_EQ(GM.Column, WM.Column);
            EXPECT_EQ(GM.Offset, WM.Offset);
            EXPECT_EQ(GM.Extent, WM.Extent);
            EXPECT_EQ(GM.Min, WM.Min);
            EXPECT_EQ(GM.Max, WM.Max);
            EXPECT_EQ(GM.BitIndex, WM.BitIndex);
            EXPECT_EQ(GM.Type, WM.Type);
            EXPECT_EQ(GM.MemberName.Str(), WM.MemberName.Str());
            EXPECT_EQ(GM.ExtraValues, WM.ExtraValues);
            EXPECT_EQ(GM.MemberFlags, WM.MemberFlags);
            EXPECT_TRUE(GM.Comment.IsEmpty()); // never stored
        }
    }
    EXPECT_EQ(Got.StringTable, Want.StringTable);
}

class FPlanDataAssetTest : public FPlanDataTest
{
protected:
    // A fresh, empty sheet set (not installed).
    UQuorPlanDataBase* NewSet()
    {
        UQuorPlanDataBase* S = ConstructObject<UQuorPlanDataBase>(GetTransientPackage());
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so cannot be
        // used in a function that returns one.
        EXPECT_NE(S, nullptr);
        return S;
    }
    // Expects the save to succeed, so a test that wants a save error has to call Serialize itself.
    // Bytes written with bSwap must be read back with the same bSwap.
    TArray<uint8> SaveToBytes(UQuorPlanDataBase* S, bool bSwap = false)
    {
        TArray<uint8> Bytes;
        FMemoryWriter Writer(Bytes);
        Writer.SetByteSwapping(bSwap);
        S->Serialize(Writer);
        EXPECT_FALSE(Writer.IsError()) << Writer.GetError().ToUtf8();
        return Bytes;
    }
    // Loads bytes into a fresh set; answers the archive's error text ("" when none).
    std::string LoadFromBytes(UQuorPlanDataBase* S, const TArray<uint8>& Bytes, bool bSwap = false)
    {
        FMemoryReader Reader(Bytes);
        Reader.SetByteSwapping(bSwap);
        S->Serialize(Reader);
        // The added space keeps an error without text (" ") apart from no error (""). Tests that
        // compare the whole message have to add the same space.
        return Reader.IsError() ? Reader.GetError().ToUtf8() + " " : "";
    }
};

TEST_F(FPlanDataAssetTest, PackageRoundTripKeepsEverythingButComments)
{
    // The load call further down is the same for both passes and is not told the byte order, so
    // the loader has to work it out from the file.
    for (const uint32 SaveFlags : {SAVE_None, SAVE_ByteSwap})
    {
        SCOPED_TRACE(SaveFlags == SAVE_None ? "native order" : "byte swapped");
        FScratchGameTree Tree;
        UPackage* Package = CreatePackage(TEXT("PLAN_BTL_DT_JA"));
        UQuorPlanDataBase* Saved = ConstructObject<UQuorPlanDataBase>(
            Package, FName(QUOR_PLAN_DATA_OBJECT_NAME), RF_Public | RF_Standalone);
        ASSERT_NE(Saved, nullptr);
        BuildRoundTripSet(Saved);
        // A second copy is needed for the comparison because Saved is destroyed together with its
        // package before the load.
        UQuorPlanDataBase* Expected = NewSet();
        BuildRoundTripSet(Expected);

        FString Error;
        ASSERT_TRUE(
            SavePackage(Package, TEXT("..\\QuorGame\\CookedPC\\PLAN_BTL_DT_JA.upk"), SaveFlags, &Error))
            << Error.ToUtf8();
        // With the package gone from memory, the load below can only succeed by reading the file.
        // It also frees the name for the file's own package.
        UObject::StaticDestroyObject(Package);
        ASSERT_EQ(FindObject<UPackage>(nullptr, TEXT("PLAN_BTL_DT_JA")), nullptr);

        UQuorPlanDataBase* Loaded = PlanData_LoadSheetSet(TEXT("ja"), &Error);
        ASSERT_NE(Loaded, nullptr) << Error.ToUtf8();
        EXPECT_EQ(Loaded->GetName().ToUtf8(), "QUOR_PLAN_DATA");
        ExpectSameSet(*Loaded, *Expected);

        // The loaded set serves sheet access.
        PlanData_SetSheetSet(Loaded);
        // Sheets keep their order, so the view is still at index 1 and the alias stored as index 0
        // still points at the right sheet.
        EXPECT_EQ(Loaded->FindSheet(TEXT("t_round_view")), 1);
        // Row 2 of the viewed sheet: bytes 24 and 25 of its rows.
        EXPECT_EQ(Loaded->ReadMember(1, 2, 0), (24 * 7 + 1) | ((25 * 7 + 1) << 8));
        // The label was stored as "Bar_2" and is looked up as "bar_2", so the search must ignore
        // case. It is the third label and therefore leads to row 2.
        EXPECT_EQ(PlanSheet_FindRowByLabel(Loaded->Sheets[0], FName(TEXT("bar_2")), 0),
                  PlanSheet_GetRow(0, 2));
        EXPECT_EQ(PlanData_GetStringObject(0).ToUtf8(), "ObjB");
        FReportRecorder::Take();
        // Done before the loaded set is destroyed, so that a live set is installed when this pass
        // ends. Destroying the package then lets the next pass create one of the same name.
        PlanData_SetSheetSet(Set);
        UObject::StaticDestroyObject(Loaded->GetOutermost());
    }
}

TEST_F(FPlanDataAssetTest, MissingPackageIsAClearError)
{
    FScratchGameTree Tree;
    FString Error;
    // This test saves no package, so the load must return null and name the package it wanted,
    // with the language code in upper case.
    EXPECT_EQ(PlanData_LoadSheetSet(TEXT("fr"), &Error), nullptr);
    EXPECT_NE(Error.ToUtf8().find("PLAN_BTL_DT_FR"), std::string::npos) << Error.ToUtf8();
}

TEST_F(FPlanDataAssetTest, ByteSwappingReversesOnlyTheFourByteMemberFields)
{
    FPlanDataBuilder P(Set);
    const int32 S = P.AddSheet(TEXT("t_swap"), 0, 0);
    // Each four-byte field gets four different bytes, so both the order of the fields and the
    // order of bytes within them can be read from the stream. The huge element count still loads
    // because the type, 0x62, is not one whose elements are measured against the row.
    P.AddMember(S, TEXT(""), 0x62, 0x11121314, 0x31323334, 0x41424344, 0x21222324, 0x51);
    Set->Sheets[S].Members[0].Column = 0x01020304;

    // Five four-byte fields and two single bytes make 22 bytes: column, offset, extent, minimum,
    // maximum, then bit index and type. On a little-endian host 0x01020304 is stored as 04 03 02
    // 01.
    const uint8 Native[] = {0x04, 0x03, 0x02, 0x01, 0x14, 0x13, 0x12, 0x11, 0x24, 0x23, 0x22,
                            0x21, 0x34, 0x33, 0x32, 0x31, 0x44, 0x43, 0x42, 0x41, 0x51, 0x62};
    // The last two bytes are the same in both arrays, since a single byte has no order to reverse.
    const uint8 Swapped[] = {0x01, 0x02, 0x03, 0x04, 0x11, 0x12, 0x13, 0x14, 0x21, 0x22, 0x23,
                             0x24, 0x31, 0x32, 0x33, 0x34, 0x41, 0x42, 0x43, 0x44, 0x51, 0x62};
    // Searches the whole stream, so the test does not depend on where the member record begins.
    auto Contains = [](const TArray<uint8>& Hay, const uint8(&Needle)[22])
    { return std::search(Hay.begin(), Hay.end(), std::begin(Needle), std::end(Needle)) != Hay.end(); };

    const TArray<uint8> Plain = SaveToBytes(Set);
    EXPECT_TRUE(Contains(Plain, Native));
    EXPECT_FALSE(Contains(Plain, Swapped));
    const TArray<uint8> Reversed = SaveToBytes(Set, true);
    EXPECT_TRUE(Contains(Reversed, Swapped));
    EXPECT_FALSE(Contains(Reversed, Native));

    UQuorPlanDataBase* Back = NewSet();
    EXPECT_EQ(LoadFromBytes(Back, Reversed, true), "");
    ExpectSameSet(*Back, *Set);
}

TEST_F(FPlanDataAssetTest, FlagByteHoldsOnlyTheThreeFlags)
{
    // A sheet without rows whose last member ends the stream: its flag byte is the last byte.
    FPlanDataBuilder P(Set);
    const int32 S = P.AddSheet(TEXT("t_flags"), 4, 0);
    P.AddMember(S, TEXT("km_a"), QPMT_UChar, 0, 0, 9);
    Set->Sheets[S].Members[0].MemberFlags = 0xFF;

    TArray<uint8> Bytes = SaveToBytes(Set);
    ASSERT_FALSE(Bytes.empty());
    EXPECT_EQ(Bytes.back(), 0x07);

    // Puts the extra bits back into the stream, because masking on save says nothing about masking
    // on load.
    Bytes.back() = 0xFF;
    UQuorPlanDataBase* Back = NewSet();
    EXPECT_EQ(LoadFromBytes(Back, Bytes), "");
    ASSERT_EQ(Back->Sheets.size(), 1u);
    EXPECT_EQ(Back->Sheets[0].Members[0].MemberFlags, QPMF_All);

    // 0xFA & 0x07 = 0x02, so a single flag is left once the unused bits are dropped.
    Bytes.back() = 0xFA; // bits 1 and 3-7
    UQuorPlanDataBase* Other = NewSet();
    EXPECT_EQ(LoadFromBytes(Other, Bytes), "");
    EXPECT_EQ(Other->Sheets[0].Members[0].MemberFlags, QPMF_MessageText);
}

// One way to break a valid sheet. Spoil is a plain function pointer, so its lambdas cannot capture
// anything. Error is the message without the space that LoadFromBytes adds.
struct FBadSetCase
{
    const char* Name;
    void (*Spoil)(FQuorPlanSheet&);
    const char* Error;
};

TEST_F(FPlanDataAssetTest, LoadRefusesCountsThatDoNotFit)
{
    const FBadSetCase Cases[] = {
        {"row size not a multiple of 4",
         [](FQuorPlanSheet& S)
         {
             // The rows are resized to 6 * 2 = 12 bytes to agree with the new row size. Otherwise
             // the save would stop on mismatched storage and the load check would never be
             // reached.
             S.RowSize = 6;
             S.Rows.resize(size_t(6 * S.RowCount));
         },
         "sheet t_bad: bad row size 6"},
        {"alias to a missing sheet", [](FQuorPlanSheet& S) { S.AliasSheet = 3; },
         "sheet t_bad: bad alias sheet 3"},
        {"negative alias", [](FQuorPlanSheet& S) { S.AliasSheet = -2; }, "sheet t_bad: bad alias sheet -2"},
        {"negative cast count", [](FQuorPlanSheet& S) { S.CastCount = -2; },
         "sheet t_bad: bad cast count -2"},
        // Every walk over a member's elements must stay within the row size.
        {"more int elements than a row holds", [](FQuorPlanSheet& S) { S.Members[0].Extent = 3; },
         "sheet t_bad: member km_a has 3 elements, more than a row of 8 bytes holds"},
        {"ten million elements", [](FQuorPlanSheet& S) { S.Members[0].Extent = 10000000; },
         "sheet t_bad: member km_a has 10000000 elements, more than a row of 8 bytes holds"},
        {"negative element count", [](FQuorPlanSheet& S) { S.Members[0].Extent = -1; },
         "sheet t_bad: member km_a has -1 elements, more than a row of 8 bytes holds"},
        {"bit array past the row",
         [](FQuorPlanSheet& S)
         {
             // Bit arrays are measured in bits: a row of 8 bytes holds 64, so 65 is the first
             // count that is too large.
             S.Members[0].Type = QPMT_BitArray;
             S.Members[0].Extent = 65;
         },
         "sheet t_bad: member km_a has 65 elements, more than a row of 8 bytes holds"},
        {"label elements past the row",
         [](FQuorPlanSheet& S)
         {
             S.Members[0].Type = QPMT_SLabel;
             S.Members[0].Extent = 3;
         },
         "sheet t_bad: member km_a has 3 elements, more than a row of 8 bytes holds"},
    };
    for (const FBadSetCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UQuorPlanDataBase* Bad = NewSet();
        FPlanDataBuilder P(Bad);
        const int32 S = P.AddSheet(TEXT("t_bad"), 8, 2);
        P.AddMember(S, TEXT("km_a"), QPMT_SInt, 0, 0, 9);
        // Runs after the sheet is complete, so everything but the spoiled field is valid. The save
        // must still accept the set, since it is the load that has to refuse it.
        C.Spoil(Bad->Sheets[S]);
        const TArray<uint8> Bytes = SaveToBytes(Bad);
        UQuorPlanDataBase* Back = NewSet();
        EXPECT_EQ(LoadFromBytes(Back, Bytes), std::string(C.Error) + " ");
    }
}

// Counts that fill the row exactly, empty members and members without
// storage load as they are.
TEST_F(FPlanDataAssetTest, LoadTakesElementCountsThatFitTheRow)
{
    UQuorPlanDataBase* Fits = NewSet();
    FPlanDataBuilder P(Fits);
    const int32 S = P.AddSheet(TEXT("t_fits"), 8, 2);
    // 2 integers of 4 bytes and, in the next member, 64 bits both come to exactly 8 bytes, the
    // whole row. These are the largest counts that may pass.
    P.AddMember(S, TEXT("km_ints"), QPMT_SInt, 0, 0, 9, 2);
    P.AddMember(S, TEXT("km_bits"), QPMT_BitArray, 0, 0, 1, 64, 1);
    // Begins at offset 8, just past the end of the row, which is allowed because it has no
    // elements.
    P.AddMember(S, TEXT("km_none"), QPMT_UChar, 8, 0, 9, 0);
    // Type 40 has no known element size, so even a million elements are not held against the row.
    P.AddMember(S, TEXT("km_future"), 40, 0, 0, 0, 1000000);
    const int32 Labels = P.AddSheet(TEXT("design_labels"), 0, 1, 0);
    // A label member loads in a sheet with a row size of 0, so it needs no bytes in the row.
    P.AddMember(Labels, TEXT("km_label"), QPMT_SLabel, 0, 0, 0);
    UQuorPlanDataBase* Back = NewSet();
    EXPECT_EQ(LoadFromBytes(Back, SaveToBytes(Fits)), "");
    ExpectSameSet(*Back, *Fits);
}

TEST_F(FPlanDataAssetTest, LoadRefusesDataShorterThanItsCounts)
{
    UQuorPlanDataBase* Big = NewSet();
    FPlanDataBuilder P(Big);
    const int32 S = P.AddSheet(TEXT("t_big"), 1024, 64);
    P.AddMember(S, TEXT("km_a"), QPMT_SInt, 0, 0, 9);
    TArray<uint8> Bytes = SaveToBytes(Big);
    // The rows alone take 1024 * 64 = 65536 bytes. Anything above that is counts, names and
    // members, and it guarantees that the cut below leaves too little for the rows.
    ASSERT_GT(Bytes.size(), 65536u);

    // Cut inside the rows: the counts promise more than is left.
    Bytes.resize(Bytes.size() - 40000);
    UQuorPlanDataBase* Back = NewSet();
    EXPECT_NE(LoadFromBytes(Back, Bytes).find("sheet data needs at least"), std::string::npos);

    // Cut one byte short: the reader runs out.
    Bytes = SaveToBytes(Big);
    Bytes.pop_back();
    UQuorPlanDataBase* Short = NewSet();
    // Only the presence of an error is required here, not its text.
    EXPECT_NE(LoadFromBytes(Short, Bytes), "");
}

TEST_F(FPlanDataAssetTest, SaveRefusesStorageThatDisagreesWithItsCounts)
{
    FPlanDataBuilder P(Set);
    const int32 S = P.AddSheet(TEXT("t_odd"), 8, 2);
    P.AddMember(S, TEXT("km_a"), QPMT_SInt, 0, 0, 9);
    // The sheet claims 2 members but stores 1. Writing that count would make a reader look for a
    // record that is not in the stream.
    Set->Sheets[S].MemberCount = 2;
    TArray<uint8> Bytes;
    FMemoryWriter Writer(Bytes);
    Set->Serialize(Writer);
    EXPECT_TRUE(Writer.IsError());
    EXPECT_EQ(Writer.GetError().ToUtf8(), "sheet t_odd: storage does not match its counts");
}

TEST_F(FPlanDataAssetTest, MemoryCountIncludesRowsLabelsAndMembers)
{
    BuildRoundTripSet(Set);
    FArchiveCountMem Count;
    Set->Serialize(Count);
    SIZE_T Native = 0;
    for (const FQuorPlanSheet& S : Set->Sheets)
        Native +=
            S.Rows.size() + S.Labels.size() * sizeof(FName) + S.Members.size() * sizeof(FQuorPlanMember);
    // A lower bound, since the archive may also count spare capacity, names, strings and the sheet
    // records themselves.
    EXPECT_GE(Count.GetNum(), Native);
}

TEST_F(FPlanDataAssetTest, DestroyFreesEverySheetsStorageAndUninstallsTheSet)
{
    UQuorPlanDataBase* Doomed = NewSet();
    BuildRoundTripSet(Doomed);
    PlanData_SetSheetSet(Doomed);
    // The object itself must stay readable after this call, because the loop below still walks its
    // sheets.
    ASSERT_TRUE(Doomed->ConditionalDestroy());
    EXPECT_EQ(PlanData_GetSheetSet(), nullptr);
    for (const FQuorPlanSheet& S : Doomed->Sheets)
    {
        EXPECT_TRUE(S.Members.empty());
        EXPECT_TRUE(S.Labels.empty());
        EXPECT_TRUE(S.Rows.empty());
        // An empty array can still own its buffer. A capacity of 0 shows that the row memory was
        // really given back.
        EXPECT_EQ(S.Rows.capacity(), 0u);
    }

    // Destroying a set that is not the installed one leaves the installed one alone.
    PlanData_SetSheetSet(Set);
    ASSERT_TRUE(NewSet()->ConditionalDestroy());
    EXPECT_EQ(PlanData_GetSheetSet(), Set);
}

// One row of every kind of member; offsets 36-39 hold an array of no elements.
class FByteSwapRowsTest : public FPlanDataTest
{
protected:
    void SetUp() override
    {
        FPlanDataTest::SetUp();
        FPlanDataBuilder& P = Build();
        Sheet = P.AddSheet(TEXT("t_swap_rows"), 40, 3);
        // Shares offset 0 with the integer below. A label has no bytes in the row, so bytes 0 to 3
        // must be swapped once, for the integer only; a second swap would undo the first.
        P.AddMember(Sheet, TEXT("km_label"), QPMT_SLabel, 0, 0, 0);
        P.AddMember(Sheet, TEXT("km_s32"), QPMT_SInt, 0, 0, 1);
        P.AddMember(Sheet, TEXT("km_s16"), QPMT_SShort, 4, 0, 1);
        P.AddMember(Sheet, TEXT("km_u16"), QPMT_UShort, 6, 0, 1);
        P.AddMember(Sheet, TEXT("km_u8"), QPMT_UChar, 8, 0, 1);
        P.AddMember(Sheet, TEXT("km_s8"), QPMT_SChar, 9, 0, 1);
        P.AddMember(Sheet, TEXT("km_bits"), QPMT_BitArray, 10, 0, 1, 16, 1);
        // The next four members share the word at offset 12, and bits 0, 9, 16 and 31 fall in its
        // four different bytes. Each byte must be reversed once however many members use it,
        // because a second reversal would restore it.
        P.AddMember(Sheet, TEXT("km_g_b0"), QPMT_Bit8, 12, 0, 1, 1, 0);
        P.AddMember(Sheet, TEXT("km_g_b9"), QPMT_Bit8, 12, 0, 1, 1, 9);
        P.AddMember(Sheet, TEXT("km_h_b16"), QPMT_Bit16, 12, 0, 1, 1, 16);
        P.AddMember(Sheet, TEXT("km_w_b31"), QPMT_Bit32, 12, 0, 1, 1, 31);
        P.AddMember(Sheet, TEXT("km_u32arr"), QPMT_UInt, 16, 0, 1, 3);
        P.AddMember(Sheet, TEXT("km_StrNo_s"), QPMT_String, 28, 0, 0);
        P.AddMember(Sheet, TEXT("km_global"), QPMT_Global, 32, 0, 0);
        P.AddMember(Sheet, TEXT("km_none"), QPMT_SInt, 36, 0, 0, 0);
        P.AddMember(Sheet, TEXT("km_bad"), QPMT_None, 36, 0, 0);
        P.AddMember(Sheet, TEXT("km_future"), 30, 36, 0, 0);
        // A 4-byte value at offset 38 would end at 42 in a row of 40, so it has to be left alone
        // or it would change the start of the next row.
        P.AddMember(Sheet, TEXT("km_far"), QPMT_SInt, 38, 0, 0); // would reach past the row
        // Rows hold 1 to 40, 65 to 104 and 129 to 168, so no value occurs twice and a misplaced
        // byte can be traced to its source.
        for (int32 Row = 0; Row < 3; ++Row)
            for (int32 I = 0; I < 40; ++I)
                Set->Sheets[Sheet].GetRow(Row)[I] = uint8(Row * 64 + I + 1);
    }
    int32 Sheet = -1;
};

TEST_F(FByteSwapRowsTest, ConvertsEachValueByItsType)
{
    // Copied before the bit word is poked, so bytes 12 to 15 of this copy are out of date. That
    // word is checked separately at the end.
    const TArray<uint8> Before = Set->Sheets[Sheet].Rows;
    B.Poke<uint32>(Sheet, 1, 12, 0xC0038001u); // bytes 01 80 03 C0
    Set->ByteSwapRows();
    const uint8* Row = Set->Sheets[Sheet].GetRow(1);
    const uint8* Was = Before.data() + 40;
    // Lists, for consecutive bytes starting at At, the offset in the old row each one must come
    // from. Expect(4, {5, 4, 7, 6}) says that byte 4 now holds what byte 5 held, and so on.
    auto Expect = [&](int32 At, std::initializer_list<int32> FromBytes)
    {
        int32 I = At;
        for (int32 From : FromBytes)
            EXPECT_EQ(Row[I++], Was[From]) << "offset " << (I - 1);
    };
    Expect(0, {3, 2, 1, 0});                                      // int32
    Expect(4, {5, 4, 7, 6});                                      // two 16-bit values
    Expect(8, {8, 9, 10, 11});                                    // bytes and the bit array stay
    Expect(16, {19, 18, 17, 16, 23, 22, 21, 20, 27, 26, 25, 24}); // every element of the array
    Expect(28, {31, 30, 29, 28, 35, 34, 33, 32});                 // string index and label reference
    Expect(36, {36, 37, 38, 39}); // no storage, no type, and a value past the row
    // The bit word: each byte's bits reversed in place.
    EXPECT_EQ(B.Peek<uint32>(Sheet, 1, 12), 0x03C00180u);
}

TEST_F(FByteSwapRowsTest, SwappingTwiceRestoresEveryRow)
{
    const TArray<uint8> Before = Set->Sheets[Sheet].Rows;
    Set->ByteSwapRows();
    // Without this check a swap that did nothing would pass the test.
    EXPECT_NE(Set->Sheets[Sheet].Rows, Before);
    Set->ByteSwapRows();
    EXPECT_EQ(Set->Sheets[Sheet].Rows, Before);
}
} // namespace
