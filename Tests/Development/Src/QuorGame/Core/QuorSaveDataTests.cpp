/*
 * Runs the save slot functions against real files in a scratch directory and checks return codes,
 * the last result and the game state after each call. FSaveTest builds the plan data sheets,
 * world, player, field manager and menu values that an image is made from, and the slot suites
 * derive from it or use it directly. A typical test writes a slot, changes live data or bytes of
 * the file, reads the slot again and looks at what came back. The step and poll tests drive the
 * same operations through Begin calls followed by one call per frame. Tests of the save directory
 * use a separate fixture that swaps environment variables. World, field manager, menu values and
 * directory override are global, so the fixtures have to put them back.
 */
#include "Development/Src/QuorGame/Core/QuorSaveData.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Battle/QuorSheetSaveData.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Core/Sha1.h"
#include "Platform/Engine/SaveGameDir.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/QuorGame/PlanData/PlanDataFixture.h"
#include "Tests/Support/TestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Reads in binary mode so that the offsets used by the tests match the file byte for byte. A file
// that cannot be opened gives an empty vector, not an error.
std::vector<uint8> ReadBytes(const fs::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    return std::vector<uint8>(std::istreambuf_iterator<char>(In), {});
}

// Truncates first, so a damaged image that is shorter than the old file leaves no old bytes at the
// end.
void WriteBytes(const fs::path& Path, const std::vector<uint8>& Bytes)
{
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out.write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
}

// Writes the low byte first: 24 becomes 18 00 00 00 in hex. The range is not checked, so At + 4
// must not pass the end of Bytes.
void Put32(std::vector<uint8>& Bytes, size_t At, uint32 Value)
{
    for (size_t I = 0; I < 4; ++I)
        Bytes[At + I] = uint8(Value >> (8 * I));
}

// Stores a fresh digest, so a change behind it passes the digest check.
void Redigest(std::vector<uint8>& Bytes)
{
    // The digest sits in bytes 12 to 31 and covers everything from byte 32 on, so the signature,
    // version and size in the first 12 bytes are outside it. Bytes must hold at least 32 bytes, or
    // the unsigned length wraps around.
    FSHA1::HashBuffer(Bytes.data() + 32, Bytes.size() - 32, Bytes.data() + 12);
}

// A world with its player, a sheet set with one saved work sheet and a
// design sheet, the menu manager's save values at their defaults and a
// scratch save directory.
class FSaveTest : public FPlanDataTest
{
protected:
    void SetUp() override
    {
        FPlanDataTest::SetUp();
        FPlanDataBuilder& P = Build();
        // Rows are 8 bytes wide: an int at 0, a short at 4, a one-bit value at 6 and an unsaved
        // byte at 7. The tests poke and peek at these offsets directly, so a change here has to be
        // carried over to them.
        Party = P.AddSheet(TEXT("t_party_member"), 8, 3);
        Saved(P.AddMember(Party, TEXT("km_exp"), QPMT_SInt, 0, INT32_MIN, INT32_MAX));
        Saved(P.AddMember(Party, TEXT("km_level"), QPMT_UShort, 4, 0, 99));
        Saved(P.AddMember(Party, TEXT("km_joined"), QPMT_Bit8, 6, 0, 1, 1, 0));
        P.AddMember(Party, TEXT("km_scratch"), QPMT_UChar, 7, 0, 255);
        // The member is marked as saved but its sheet has flags 0, so it must add nothing to the
        // save data. The expected size of 24 bytes in the layout test holds only if this sheet is
        // skipped.
        Design = P.AddSheet(TEXT("design_member"), 4, 2, 0);
        Set->Sheets[Design].Members[P.AddMember(Design, TEXT("km_price"), QPMT_SInt, 0, 0, 0)].MemberFlags =
            QPMF_Saved;
        SetPartyRows(1000);

        GWorld = ConstructObject<UWorld>();
        GWorld->AddToRoot();
        GWorld->SpawnActor<AWorldInfo>();
        // The Begin calls are refused without a player controller, so the tests that start tasks
        // depend on this actor.
        GWorld->SpawnActor<APlayerController>();

        PellMenu_SetSaveValues(FPellMenuSaveValues{});
        GQuorField = ConstructObject<UQuorField>();
        GQuorField->AddToRoot();

        // Each test gets its own directory, and the override points one level below it. Files
        // placed next to SaveData, such as the blocker file, therefore never show up among the
        // slots.
        Scratch.emplace("save");
        Root = Scratch->Path;
        appSetSaveGameDir(FString::FromUtf8((Root / "SaveData").string()));
    }
    void TearDown() override
    {
        // Task state lives outside the fixture and would carry over into the next test. It is
        // ended first, while the world and the directory still exist, and the override is cleared
        // before the scratch directory goes.
        SaveTask_Finish();
        appSetSaveGameDir(FString());
        Scratch.reset();
        GWorld = nullptr;
        GQuorField = nullptr;
        FPlanDataTest::TearDown();
    }

    // Uses Party as the sheet index, so that sheet must have been added before the first call.
    void Saved(int32 Member) { Set->Sheets[Party].Members[Member].MemberFlags |= QPMF_Saved; }

    // Rows whose values all derive from Base.
    void SetPartyRows(int32 Base)
    {
        // With Base 1000, row 2 holds 1002, 102 and 0. The bytes at 6 and 7 are the same for any
        // Base, so a test that wants to see whether a load took place has to look at the first two
        // values.
        for (int32 Row = 0; Row < 3; ++Row)
        {
            B.Poke<int32>(Party, Row, 0, Base + Row);
            B.Poke<uint16>(Party, Row, 4, uint16(Base / 10 + Row));
            B.Poke<uint8>(Party, Row, 6, uint8(Row % 2));
            B.Poke<uint8>(Party, Row, 7, 0x5A);
        }
    }

    fs::path SlotFile(int32 Slot) const
    {
        // Eight letters, two digits and the terminator need 11 of the 16 bytes. Slot 3 gives
        // savegame03.
        char Name[16];
        std::snprintf(Name, sizeof(Name), "savegame%02d", Slot);
        return Root / "SaveData" / Name;
    }

    FQuorSaveHeader MakeHeader(int32 Slot, const TCHAR* Title = TEXT("Town::Gate"))
    {
        FQuorSaveHeader H;
        // The caller byte is fixed at 3, which the listing test later expects to find in the
        // header read from disk.
        SaveSlot_InitHeader(H, Slot, Title, 3);
        return H;
    }

    void WriteSlot(int32 Slot, const TCHAR* Title = TEXT("Town::Gate"))
    {
        // A failed ASSERT leaves just this helper, not the calling test, so the test goes on and
        // its later checks fail too.
        ASSERT_EQ(SaveSlot_Write(MakeHeader(Slot, Title)), 1);
    }

    int32 Party = -1;
    int32 Design = -1;
    std::optional<FTestScratchDir> Scratch;
    fs::path Root;
};

struct FClock
{
    int32 Year, Month, DayOfWeek, Day, Hour, Minute, Second, MSec;
};
// Takes the time from the same function family as the game code, so that both sides see the same
// clock and time zone.
FClock Now()
{
    FClock C;
    appSystemTime(C.Year, C.Month, C.DayOfWeek, C.Day, C.Hour, C.Minute, C.Second, C.MSec);
    return C;
}
// The year is stored in one byte as the distance from 2000, so 2031 would be kept as 31. Day of
// the week and milliseconds are left out of the comparison.
bool HeaderHasTime(const FQuorSaveHeader& H, const FClock& C)
{
    return H.Year == uint8(C.Year - 2000) && H.Month == C.Month && H.Day == C.Day && H.Hour == C.Hour &&
           H.Minute == C.Minute && H.Second == C.Second;
}
} // namespace

// ---------------------------------------------------------------------------
// Slot header

namespace
{
// Inputs come first, then the results expected from them. CallerByte serves as both, since it has
// to pass through unchanged.
struct FHeaderCase
{
    const char* Name;
    int32 Slot;
    std::u16string Title;
    uint8 CallerByte;
    FPellMenuSaveValues Menu;
    bool bFieldFlag;
    uint8 Flags;
    std::u16string StoredTitle;
    const char* FileName;
};
void PrintTo(const FHeaderCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class SaveHeaderTest : public FSaveTest, public ::testing::WithParamInterface<FHeaderCase>
{
};
} // namespace

TEST_P(SaveHeaderTest, InitFillsSlotTimeFlagsBytesAndTitle)
{
    const FHeaderCase& C = GetParam();
    PellMenu_SetSaveValues(C.Menu);
    // Sets the one field work bit that feeds the flags byte. It has to be set before the header is
    // made, because the header takes a snapshot.
    GQuorField->SetBoolWork(8, 123, C.bFieldFlag);

    FQuorSaveHeader H;
    std::fill_n(reinterpret_cast<uint8*>(&H), sizeof(H), uint8(0xCD)); // nothing may survive
    // The header takes its time somewhere between these two readings. If the second changes in
    // between, one of the two still matches, provided the call itself does not span more than one
    // tick.
    const FClock Before = Now();
    SaveSlot_InitHeader(H, C.Slot, FString(C.Title), C.CallerByte);
    const FClock After = Now();

    EXPECT_EQ(H.Slot, C.Slot);
    EXPECT_TRUE(HeaderHasTime(H, Before) || HeaderHasTime(H, After));
    EXPECT_EQ(H.Flags, C.Flags);
    EXPECT_FALSE(H.IsEmpty());
    EXPECT_EQ(H.CallerByte, C.CallerByte);
    EXPECT_EQ(H.MenuByte, C.Menu.HeaderByte);
    for (uint8 Byte : H.Reserved)
        EXPECT_EQ(Byte, 0);
    EXPECT_EQ(H.GetTitle().Str(), C.StoredTitle);
    // Checks the units behind the text as well, since leftovers of the 0xCD fill would otherwise
    // reach the file and its digest.
    for (size_t I = C.StoredTitle.size(); I < SAVE_TITLE_LENGTH; ++I)
        EXPECT_EQ(H.Title[I], 0) << I;
    EXPECT_EQ(SaveSlot_GetFileName(H).ToUtf8(), C.FileName);
    // The path is expected with a backslash before the file name, whatever separator the directory
    // itself uses. That is why it is compared as text and not as a filesystem path.
    EXPECT_EQ(SaveSlot_GetPath(H).ToUtf8(), (Root / "SaveData").string() + "\\" + C.FileName);
}

// The flag bytes fit the second menu value less one, cut to three bits and moved up by one: 2
// gives 0x02, 5 gives 0x08, and 9 gives 8, which is cut to 0. The 0x30 in 0x38 appears in the row
// where the third value is 3 and the field bit is set. In the surrogate case 62 letters and a pair
// make 64 units; cutting at 63 would keep half the pair, so the title ends at 62.
INSTANTIATE_TEST_SUITE_P(
    Fields, SaveHeaderTest,
    ::testing::Values(
        FHeaderCase{"Plain", 3, u"Town::Gate", 7, {5, 1, 0, 0}, false, 0x00, u"Town::Gate", "savegame03"},
        FHeaderCase{"MenuAndFieldFlags", 12, u"x", 0xFE, {5, 5, 0x03, 0x42}, true, 0x38, u"x", "savegame12"},
        FHeaderCase{"MenuValueKeepsThreeBits", 0, u"", 0, {5, 9, 0x02, 0}, false, 0x00, u"", "savegame00"},
        FHeaderCase{
            "JapaneseTitle", 1, u"王都::東の門", 0, {5, 2, 0, 9}, false, 0x02, u"王都::東の門", "savegame01"},
        FHeaderCase{"LongTitleIsCutTo63",
                    4,
                    std::u16string(70, u'A'),
                    0,
                    {},
                    false,
                    0x00,
                    std::u16string(63, u'A'),
                    "savegame04"},
        FHeaderCase{"CutNeverSplitsASurrogatePair",
                    4,
                    std::u16string(62, u'B') + u"\U0001F600",
                    0,
                    {},
                    false,
                    0x00,
                    std::u16string(62, u'B'),
                    "savegame04"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------------------
// Image layout

TEST_F(FSaveTest, ImageLayoutSizesAndDigest)
{
    // Three rows of 8 bytes make 24. The unsaved byte at offset 7 takes no part: its place in the
    // packed row is padding.
    const uint32 SheetSize = GetSheetSaveSize();
    ASSERT_EQ(SheetSize, 24u); // 4 + 2 + one group byte, padded to 8, per row
    EXPECT_EQ(SaveFile_GetSettingsSize(), 48u);
    EXPECT_EQ(SaveFile_GetMenuBlockSize(), 20112u);
    EXPECT_EQ(SaveFile_GetFieldBlockSize(), 97136u);
    EXPECT_EQ(SaveFile_GetSheetBlockSize(), 32u);
    // The sections follow one another: 32 bytes of file header, 144 of slot header up to 176,
    // settings up to 224, the menu block up to 20336, the field block up to 117472, then the
    // sheets. The 24 sheet bytes take up a block of 32. Every fixed offset in the tests below
    // comes from this sum.
    EXPECT_EQ(SaveFile_GetSize(), 117472u + 32u);
    EXPECT_EQ(SaveSlot_CanSave(), 1);

    const FQuorSaveHeader H = MakeHeader(2, TEXT("Camp"));
    // Starts from a buffer full of 0xEE, so a gap that the writer forgets to clear shows up in the
    // zero checks further down.
    std::vector<uint8> Image(SaveFile_GetSize(), 0xEE);
    ASSERT_EQ(SaveFile_WriteToBuffer(H, Image), 1);

    auto Get32 = [&](size_t At)
    {
        return uint32(Image[At]) | uint32(Image[At + 1]) << 8 | uint32(Image[At + 2]) << 16 |
               uint32(Image[At + 3]) << 24;
    };
    EXPECT_EQ(std::string(Image.begin(), Image.begin() + 4), "SAVE");
    EXPECT_EQ(Get32(4), 1u);
    EXPECT_EQ(Get32(8), SaveFile_GetSize());
    uint8 Digest[20];
    FSHA1::HashBuffer(Image.data() + 32, Image.size() - 32, Digest);
    EXPECT_EQ(std::memcmp(Digest, Image.data() + 12, 20), 0);
    // The slot header is stored as its raw memory, so the order and size of its fields are part of
    // the file format.
    EXPECT_EQ(std::memcmp(&H, Image.data() + 32, sizeof(H)), 0);
    // The last 12 bytes of the menu block hold the sheet size in four bytes and the layout key in
    // the other eight.
    EXPECT_EQ(Get32(20324), SheetSize);

    std::vector<uint8> Sheets(SheetSize);
    ASSERT_EQ(WriteSheetSaveData(Sheets), 1);
    EXPECT_TRUE(std::equal(Sheets.begin(), Sheets.end(), Image.begin() + 117472));
    // The field manager's state block.
    std::vector<uint8> Field(FIELD_STATE_SIZE);
    ASSERT_EQ(GQuorField->SaveFieldState(Field), 1);
    EXPECT_TRUE(std::equal(Field.begin(), Field.end(), Image.begin() + 20336));
    // Every other byte of the sections and paddings is zero.
    for (size_t At : {size_t(176), size_t(224), size_t(20323), size_t(117471), Image.size() - 1})
        EXPECT_EQ(Image[At], 0) << At;

    // One byte less than needed must be turned down as a whole, with its own result code.
    std::vector<uint8> Short(SaveFile_GetSize() - 1);
    EXPECT_EQ(SaveFile_WriteToBuffer(H, Short), 0);
    EXPECT_EQ(SaveSlot_GetLastResult(), ESaveResult::BufferTooSmall);
}

// ---------------------------------------------------------------------------
// Whole slots

TEST_F(FSaveTest, WriteListAndReadBackRestoresTheSheets)
{
    WriteSlot(2, TEXT("王都::東の門"));
    EXPECT_EQ(fs::file_size(SlotFile(2)), SaveFile_GetSize());
    const TArray<uint8> SavedRows = Set->Sheets[Party].Rows;

    TArray<FQuorSaveHeader> List;
    SaveSlot_ClearAndList(List);
    ASSERT_EQ(List.size(), 1u);
    EXPECT_EQ(List[0].Slot, 2);
    EXPECT_FALSE(List[0].IsEmpty());
    EXPECT_EQ(List[0].GetTitle().Str(), u"王都::東の門");
    EXPECT_EQ(List[0].CallerByte, 3);

    // Overwrites the live rows so that the values checked after the read can only have come from
    // the file.
    SetPartyRows(-77);
    B.Poke<uint8>(Party, 1, 7, 0x11); // not saved: stays as it is now
    FQuorSaveHeader Request;
    // The slot number is all the caller fills in. The read completes the request with the title
    // and the rest of the stored header.
    Request.Slot = 2;
    ASSERT_EQ(SaveSlot_Read(Request), 1);
    EXPECT_EQ(SaveSlot_GetLastResult(), ESaveResult::Ok);
    EXPECT_FALSE(Request.IsEmpty());
    EXPECT_EQ(Request.GetTitle().Str(), u"王都::東の門");
    for (int32 Row = 0; Row < 3; ++Row)
    {
        EXPECT_EQ(B.Peek<int32>(Party, Row, 0), 1000 + Row);
        EXPECT_EQ(B.Peek<uint16>(Party, Row, 4), 100 + Row);
        EXPECT_EQ(B.Peek<uint8>(Party, Row, 6), Row % 2);
    }
    // 0x11 is neither the 0x5A present when the slot was written nor zero, so this shows that
    // loading leaves unsaved members alone and does not clear them.
    EXPECT_EQ(B.Peek<uint8>(Party, 1, 7), 0x11);
}

TEST_F(FSaveTest, TheFieldBlockTravelsAndNeedsAFieldManager)
{
    GQuorField->SetIntWork(3, 4, 1234);
    WriteSlot(2, TEXT("Camp"));
    // Wipes the value, so the 1234 found afterwards must come from the file and not from memory.
    GQuorField->ResetFieldState();
    FQuorSaveHeader Request;
    Request.Slot = 2;
    ASSERT_EQ(SaveSlot_Read(Request), 1);
    EXPECT_EQ(GQuorField->GetIntWork(3, 4), 1234);

    // Without a field manager neither writing nor reading goes through.
    UQuorField* Field = GQuorField;
    // The manager is kept in a local and put back at the end, since the global is the one the rest
    // of the code works with.
    GQuorField = nullptr;
    SetPartyRows(-77);
    std::vector<uint8> Image(SaveFile_GetSize());
    EXPECT_EQ(SaveFile_WriteToBuffer(MakeHeader(2, TEXT("Camp")), Image), 0);
    EXPECT_EQ(SaveSlot_GetLastResult(), ESaveResult::SectionRefused);
    {
        TLogCapture<std::string> Warnings(AnyLogCategory, ELogEcho::Mute);
        EXPECT_EQ(SaveSlot_Read(Request), 0);
    }
    EXPECT_EQ(SaveSlot_GetLastResult(), ESaveResult::SectionRefused);
    // The sheets in the file are valid here, yet they must not be loaded when another section is
    // refused. A load either applies everything or leaves the rows as they were.
    EXPECT_EQ(B.Peek<int32>(Party, 0, 0), -77); // nothing applied
    GQuorField = Field;
}

// A file with the 12 bytes after the menu data zero records no sheet
// layout: its size and digest decide, and it loads; a recorded size without
// its key is still checked.
TEST_F(FSaveTest, FileWithoutSheetSizeAndKeyLoadsOnSizeAndDigest)
{
    WriteSlot(2, TEXT("plain"));
    std::vector<uint8> Bytes = ReadBytes(SlotFile(2));
    // Clears the size and the key together. Both lie behind byte 32, so without a new digest the
    // file would fail on that instead of reaching the sheet check.
    std::fill(Bytes.begin() + 20324, Bytes.begin() + 20336, uint8(0));
    Redigest(Bytes);
    WriteBytes(SlotFile(2), Bytes);
    SetPartyRows(-77);

    FQuorSaveHeader Header;
    ASSERT_EQ(SaveSlot_ReadHeader(2, Header), 1);
    EXPECT_FALSE(Header.IsEmpty());
    FQuorSaveHeader Request;
    Request.Slot = 2;
    ASSERT_EQ(SaveSlot_Read(Request), 1);
    EXPECT_EQ(Request.GetTitle().Str(), u"plain");
    for (int32 Row = 0; Row < 3; ++Row)
        EXPECT_EQ(B.Peek<int32>(Party, Row, 0), 1000 + Row);

    // The size is now the right 24 while the key is still zero, so the refusal must come from the
    // key alone.
    Put32(Bytes, 20324, GetSheetSaveSize());
    Redigest(Bytes);
    WriteBytes(SlotFile(2), Bytes);
    EXPECT_EQ(SaveSlot_Read(Request), 0);
    EXPECT_EQ(SaveSlot_GetLastResult(), ESaveResult::SheetMismatch);
}

TEST_F(FSaveTest, WritingAgainReplacesTheSlot)
{
    WriteSlot(1, TEXT("first"));
    SetPartyRows(5000);
    WriteSlot(1, TEXT("second"));
    // Changes the rows once more, so that 5000 can be told apart from both the first save and the
    // live data.
    SetPartyRows(0);
    FQuorSaveHeader Request;
    Request.Slot = 1;
    ASSERT_EQ(SaveSlot_Read(Request), 1);
    EXPECT_EQ(Request.GetTitle().Str(), u"second");
    EXPECT_EQ(B.Peek<int32>(Party, 0, 0), 5000);
    // Only the slot file is left, no temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(Root / "SaveData"), fs::directory_iterator()), 1);
}

namespace
{
// Damage edits the whole file image in memory. LogPart is a piece of text that has to occur in the
// captured log, so the message is tied to the result code.
struct FDamageCase
{
    const char* Name;
    std::function<void(std::vector<uint8>&)> Damage;
    ESaveResult Expected;
    const char* LogPart;
};
void PrintTo(const FDamageCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class SaveDamageTest : public FSaveTest, public ::testing::WithParamInterface<FDamageCase>
{
};
} // namespace

TEST_P(SaveDamageTest, DamagedFileIsListedEmptyAndLoadsNothing)
{
    const FDamageCase& C = GetParam();
    WriteSlot(3);
    std::vector<uint8> Bytes = ReadBytes(SlotFile(3));
    C.Damage(Bytes);
    WriteBytes(SlotFile(3), Bytes);

    // Puts values into the rows that differ from the file, so a partial load would show up as a
    // change against Before.
    SetPartyRows(-1);
    const TArray<uint8> Before = Set->Sheets[Party].Rows;
    FLogCapture Warnings;
    FQuorSaveHeader Request;
    Request.Slot = 3;
    EXPECT_EQ(SaveSlot_Read(Request), 0);
    EXPECT_EQ(SaveSlot_GetLastResult(), C.Expected);
    EXPECT_TRUE(Request.IsEmpty());
    EXPECT_EQ(Set->Sheets[Party].Rows, Before);
    EXPECT_TRUE(Warnings.Contains(C.LogPart)) << (Warnings.Lines.empty() ? "" : Warnings.Lines.back());

    FQuorSaveHeader Header;
    // A file that exists but fails its checks still counts as found: the call returns 1 with an
    // empty header that carries just the slot number. A slot with no file returns 0 instead.
    EXPECT_EQ(SaveSlot_ReadHeader(3, Header), 1);
    EXPECT_TRUE(Header.IsEmpty());
    EXPECT_EQ(Header.Slot, 3);
    EXPECT_TRUE(Header.GetTitle().IsEmpty());
}

// A file shorter than expected is reported as truncated, and a longer one as having the wrong
// size. Cases that aim at a check behind the digest have to store a new digest, or they would all
// end in BadDigest.
INSTANTIATE_TEST_SUITE_P(
    Checks, SaveDamageTest,
    ::testing::Values(
        FDamageCase{"DigestByteFlipped", [](auto& B) { B[12] ^= 0x01; }, ESaveResult::BadDigest, "digest"},
        FDamageCase{"HeaderByteFlipped", [](auto& B) { B[40] ^= 0x80; }, ESaveResult::BadDigest, "digest"},
        FDamageCase{"SheetByteFlipped", [](auto& B) { B[117472] ^= 0x01; }, ESaveResult::BadDigest, "digest"},
        FDamageCase{"LastByteFlipped", [](auto& B) { B.back() ^= 0x01; }, ESaveResult::BadDigest, "digest"},
        FDamageCase{"BadSignature", [](auto& B) { B[0] = 'X'; }, ESaveResult::BadSignature, "signature"},
        // Caught before the digest, which no longer matches either.
        FDamageCase{"Version2", [](auto& B) { Put32(B, 4, 2); }, ESaveResult::BadVersion, "version"},
        FDamageCase{"OneByteShort", [](auto& B) { B.pop_back(); }, ESaveResult::Truncated, "truncated"},
        FDamageCase{"OneByteLonger", [](auto& B) { B.push_back(0); }, ESaveResult::WrongSize, "size"},
        FDamageCase{"CutInsideTheHeader", [](auto& B) { B.resize(20); }, ESaveResult::Truncated, "truncated"},
        FDamageCase{"Empty", [](auto& B) { B.clear(); }, ESaveResult::Truncated, "truncated"},
        FDamageCase{"StoredSizeWrong",
                    [](auto& B)
                    {
                        // The file keeps its true length and only the recorded size is 16 too
                        // small, so the field is compared as well as the length on disk.
                        Put32(B, 8, uint32(B.size() - 16));
                        Redigest(B);
                    },
                    ESaveResult::WrongSize, "size"},
        FDamageCase{"HeaderOfAnotherSlot",
                    [](auto& B)
                    {
                        // Byte 32 is the low byte of the slot number in the header. The file is
                        // named for slot 3 but now claims slot 4, as it would after being copied
                        // under another name.
                        B[32] = 4;
                        Redigest(B);
                    },
                    ESaveResult::BadSlot, "another slot"},
        FDamageCase{"TitleWithoutTerminator",
                    [](auto& B)
                    {
                        // The title takes bytes 48 to 175, which is 64 units of two bytes. Setting
                        // each low byte to Z makes every unit non-zero, so no terminator is left.
                        for (size_t I = 48; I < 176; I += 2)
                            B[I] = 'Z';
                        Redigest(B);
                    },
                    ESaveResult::BadTitle, "title"},
        FDamageCase{"SheetSizeWrong",
                    [](auto& B)
                    {
                        // Records 16 where the current sheets need 24. The file length is still
                        // right, so this is caught by the sheet check and not by the size check.
                        Put32(B, 20324, 16);
                        Redigest(B);
                    },
                    ESaveResult::SheetMismatch, "sheets"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

namespace
{
// Change alters the live sheets after the slot was written, the reverse of the damage cases, where
// the file is altered and the sheets stay.
struct FSheetChangeCase
{
    const char* Name;
    std::function<void(UQuorPlanDataBase&, int32 Party)> Change;
    ESaveResult Expected;
};
void PrintTo(const FSheetChangeCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class SaveSheetChangeTest : public FSaveTest, public ::testing::WithParamInterface<FSheetChangeCase>
{
};
} // namespace

// An image only goes back into sheets with the layout it was written from;
// changes that keep the padded size must be caught as well.
TEST_P(SaveSheetChangeTest, ImageOfOtherSheetsIsRefusedAndChangesNothing)
{
    const FSheetChangeCase& C = GetParam();
    WriteSlot(0);
    C.Change(*Set, Party);
    // Filled after the change, because the change may resize the rows. Before then records exactly
    // what must still be there after the refused read.
    std::fill(Set->Sheets[Party].Rows.begin(), Set->Sheets[Party].Rows.end(), uint8(0x33));
    const TArray<uint8> Before = Set->Sheets[Party].Rows;

    FQuorSaveHeader Request;
    Request.Slot = 0;
    EXPECT_EQ(SaveSlot_Read(Request), 0);
    EXPECT_EQ(SaveSlot_GetLastResult(), C.Expected);
    EXPECT_EQ(Set->Sheets[Party].Rows, Before);
}

// If the padded total changes, the file size no longer fits and the result is WrongSize. If it
// stays the same, the recorded sheet size or key has to reveal the change, which gives
// SheetMismatch.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SaveSheetChangeTest,
    ::testing::Values(
        // 3 rows of 8 bytes pad to 32, and so do 4.
        FSheetChangeCase{"ExtraRowSamePaddedSize",
                         [](UQuorPlanDataBase& S, int32 P)
                         {
                             S.Sheets[P].RowCount = 4;
                             S.Sheets[P].Rows.resize(32);
                         },
                         ESaveResult::SheetMismatch},
        FSheetChangeCase{"FewerRows",
                         [](UQuorPlanDataBase& S, int32 P)
                         {
                             // Two rows need 16 bytes, which no longer fill a block of 32, so the
                             // expected file size drops and the existing file is too long.
                             S.Sheets[P].RowCount = 2;
                             S.Sheets[P].Rows.resize(16);
                         },
                         ESaveResult::WrongSize},
        FSheetChangeCase{"SavedMemberMoved",
                         [](UQuorPlanDataBase& S, int32 P) { S.Sheets[P].Members[1].Offset = 2; },
                         ESaveResult::SheetMismatch},
        FSheetChangeCase{"SheetNoLongerWork",
                         [](UQuorPlanDataBase& S, int32 P) { S.Sheets[P].SheetFlags = 0; },
                         ESaveResult::WrongSize},
        FSheetChangeCase{"SheetsReordered",
                         [](UQuorPlanDataBase& S, int32 P)
                         {
                             // Puts an identical sheet under another name at the front and takes
                             // the original out of saving. Sizes and members match, so the key
                             // must also depend on which sheet the data belongs to.
                             FQuorPlanSheet Copy = S.Sheets[P];
                             Copy.Name = FName(TEXT("t_party_guest"));
                             S.Sheets[P].SheetFlags = 0;
                             S.Sheets.insert(S.Sheets.begin(), Copy);
                         },
                         ESaveResult::SheetMismatch}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(FSaveTest, ListingShowsFilesOnlyAndDamagedSlotsAsEmpty)
{
    // With a slot count of 6 the listing covers slots 0 to 5. Writing is not bound by that count,
    // so slot 6 does get a file, which the list must leave out.
    PellMenu_SetSaveValues(FPellMenuSaveValues{6, 1, 0, 0});
    WriteSlot(1, TEXT("one"));
    WriteSlot(4, TEXT("four"));
    WriteSlot(5, TEXT("five"));
    std::vector<uint8> Bytes = ReadBytes(SlotFile(4));
    // Byte 200 lies in the settings section, behind the slot header. The header itself is intact,
    // so listing a slot as empty for this shows that the whole file is checked.
    Bytes[200] ^= 0xFF;
    WriteBytes(SlotFile(4), Bytes);
    WriteSlot(6, TEXT("beyond the slot count"));

    TArray<FQuorSaveHeader> List(2); // cleared first
    // Both indicators are raised first, so that finding them down afterwards proves the call
    // cleared them.
    SaveTask_SetErrorIndicator(0, true);
    SaveTask_SetErrorIndicator(1, true);
    SaveSlot_ClearAndList(List);
    EXPECT_FALSE(SaveTask_GetErrorIndicator(0));
    EXPECT_FALSE(SaveTask_GetErrorIndicator(1));
    ASSERT_EQ(List.size(), 3u);
    EXPECT_EQ(List[0].Slot, 1);
    EXPECT_EQ(List[0].GetTitle().Str(), u"one");
    EXPECT_FALSE(List[0].IsEmpty());
    EXPECT_EQ(List[1].Slot, 4);
    EXPECT_TRUE(List[1].IsEmpty());
    EXPECT_EQ(List[2].Slot, 5);
    EXPECT_FALSE(List[2].IsEmpty());

    FQuorSaveHeader Header;
    EXPECT_EQ(SaveSlot_ReadHeader(0, Header), 0);
    EXPECT_EQ(SaveSlot_GetLastResult(), ESaveResult::NoFile);
}

TEST_F(FSaveTest, DeleteRemovesTheFileOnce)
{
    WriteSlot(2);
    const FQuorSaveHeader H = MakeHeader(2);
    EXPECT_EQ(SaveSlot_Delete(H), 1);
    EXPECT_FALSE(fs::exists(SlotFile(2)));
    TArray<FQuorSaveHeader> List;
    SaveSlot_List(List);
    EXPECT_TRUE(List.empty());

    // A second delete finds nothing and reports it, so callers can tell a removed file from one
    // that was never there.
    EXPECT_EQ(SaveSlot_Delete(H), 0);
    EXPECT_EQ(SaveSlot_GetLastResult(), ESaveResult::NoFile);
    FQuorSaveHeader Request = H;
    EXPECT_EQ(SaveSlot_Read(Request), 0);
    EXPECT_EQ(SaveSlot_GetLastResult(), ESaveResult::NoFile);
}

TEST_F(FSaveTest, WriteToAnUnusableDirectoryFailsAndKeepsNothing)
{
    // A regular file stands where a parent directory is needed, so the save directory cannot be
    // created. This fails for any user, unlike a test based on permissions.
    WriteBytes(Root / "blocker", {1});
    appSetSaveGameDir(FString::FromUtf8((Root / "blocker" / "SaveData").string()));
    EXPECT_EQ(SaveSlot_Write(MakeHeader(1)), 0);
    EXPECT_EQ(SaveSlot_GetLastResult(), ESaveResult::CannotOpen);
    EXPECT_EQ(ReadBytes(Root / "blocker"), std::vector<uint8>{1});
}

// ---------------------------------------------------------------------------
// Spread over frames

namespace
{
// Frames are counted from 1. Each expected entry names the step in which the callback ran, so the
// cases fix the timing as well as the order.
struct FStepCase
{
    const char* Name;
    int32 SlotCount;
    std::vector<int32> Files;
    std::vector<int32> Damaged;
    int32 StopAtSlot;                  // the callback answers non-zero there; -1 never
    std::vector<std::string> Expected; // "frame:slot" or "frame:slot:empty" or "frame:end"
};
void PrintTo(const FStepCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class SaveListStepTest : public FSaveTest, public ::testing::WithParamInterface<FStepCase>
{
};
} // namespace

TEST_P(SaveListStepTest, OneSlotFilePerFrameThenTheEnd)
{
    const FStepCase& C = GetParam();
    PellMenu_SetSaveValues(FPellMenuSaveValues{C.SlotCount, 1, 0, 0});
    for (int32 Slot : C.Files)
        WriteSlot(Slot);
    // 100 bytes end inside the slot header, so the slot must be listed as empty and not skipped.
    for (int32 Slot : C.Damaged)
        std::filesystem::resize_file(SlotFile(Slot), 100);

    std::vector<std::string> Calls;
    int32 Frame = 0;
    ASSERT_EQ(SaveTask_BeginList(
                  [&](int32 Stage, const FQuorSaveHeader& H)
                  {
                      if (Stage == 1)
                      {
                          EXPECT_EQ(H, FQuorSaveHeader{});
                          Calls.push_back(std::to_string(Frame) + ":end");
                          return 7;
                      }
                      Calls.push_back(std::to_string(Frame) + ":" + std::to_string(H.Slot) +
                                      (H.IsEmpty() ? ":empty" : ""));
                      return H.Slot == C.StopAtSlot ? 1 : 0;
                  }),
              1);
    EXPECT_TRUE(Calls.empty()); // nothing runs before the first frame
    EXPECT_TRUE(SaveTask_HasPendingStep());

    // Runs on for some frames after the end, where each step must answer 0 and add no further
    // call.
    for (Frame = 1; Frame <= C.SlotCount + 4; ++Frame)
    {
        const size_t Before = Calls.size();
        const int32 Answer = SaveTask_StepList();
        const bool bEnded = Calls.size() > Before && Calls.back().ends_with(":end");
        // The final stage's answer is the step's; the listing is then over.
        EXPECT_EQ(Answer, bEnded ? 7 : 0) << Frame;
        if (bEnded)
        {
            EXPECT_FALSE(SaveTask_HasPendingStep());
            EXPECT_TRUE(SaveTask_GetStatus().bDone);
        }
    }
    EXPECT_EQ(Calls, C.Expected);
}

// A step searches on from the last slot until it finds a file. With 5 slots and files 1 and 3,
// frame 1 reports slot 1, frame 2 slot 3, frame 3 finds nothing in slot 4, and frame 4 ends the
// listing. Stopping early skips the remaining search, so the end follows in the next frame.
INSTANTIATE_TEST_SUITE_P(
    Listings, SaveListStepTest,
    ::testing::Values(FStepCase{"NoSlots", 0, {}, {}, -1, {"1:end"}},
                      FStepCase{"NoFiles", 3, {}, {}, -1, {"2:end"}},
                      FStepCase{"EveryFileThenTheEnd", 5, {1, 3}, {3}, -1, {"1:1", "2:3:empty", "4:end"}},
                      FStepCase{"StopAtTheFirstFile", 5, {1, 3}, {}, 1, {"1:1", "2:end"}},
                      FStepCase{"FilesPastTheSlotCountAreNotSeen", 2, {0, 3}, {}, -1, {"1:0", "3:end"}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

namespace
{
enum class EBeginKind
{
    List,
    ListPolled,
    Write,
    Read,
    Delete
};
// Gives the five Begin functions one signature, so the refusal test can run the same steps for
// each. They answer 1 when the task was started and 2 when it was refused; the 0 at the end
// matches neither.
int32 Begin(EBeginKind Kind, const FQuorSaveHeader& H)
{
    switch (Kind)
    {
        case EBeginKind::List:
            return SaveTask_BeginList([](int32, const FQuorSaveHeader&) { return 0; });
        case EBeginKind::ListPolled:
            return SaveTask_BeginListPolled();
        case EBeginKind::Write:
            return SaveTask_BeginWrite(H);
        case EBeginKind::Read:
            return SaveTask_BeginRead(H);
        case EBeginKind::Delete:
            return SaveTask_BeginDelete(H);
    }
    return 0;
}

struct FRefuseCase
{
    const char* Name;
    EBeginKind Kind;
};
void PrintTo(const FRefuseCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class SaveBeginRefusedTest : public FSaveTest, public ::testing::WithParamInterface<FRefuseCase>
{
};
} // namespace

TEST_P(SaveBeginRefusedTest, RefusedWithoutPlayerOrWhileAListingIsPending)
{
    const FRefuseCase& C = GetParam();
    const FQuorSaveHeader H = MakeHeader(1);
    PellMenu_SetSaveValues(FPellMenuSaveValues{3, 1, 0, 0});
    WriteSlot(0);
    WriteSlot(2);

    // A pending listing, one frame in.
    std::vector<int32> Seen;
    ASSERT_EQ(SaveTask_BeginList(
                  [&](int32 Stage, const FQuorSaveHeader& Header)
                  {
                      Seen.push_back(Stage == 0 ? Header.Slot : -1);
                      return 0;
                  }),
              1);
    SaveTask_StepList();
    SaveTask_SetErrorIndicator(0, true);
    EXPECT_EQ(Begin(C.Kind, H), 2);
    EXPECT_EQ(SaveSlot_GetLastResult(), ESaveResult::Busy);
    EXPECT_TRUE(SaveTask_GetErrorIndicator(0)); // a refused Begin starts nothing
    // The first listing goes on where it was. Slot 2 and then the end still arrive, so the refused
    // call has not replaced the callback or the position.
    SaveTask_StepList();
    SaveTask_StepList();
    EXPECT_EQ(Seen, (std::vector<int32>{0, 2, -1}));

    // No player controller, then no world.
    AActor* Player = GWorld->GetPlayerController(0);
    // The listing is over by now, so the refusal has to come from the missing player and not from
    // a pending task.
    GWorld->DestroyActor(Player);
    EXPECT_EQ(Begin(C.Kind, H), 2);
    EXPECT_EQ(SaveSlot_GetLastResult(), ESaveResult::NoWorld);
    UWorld* World = GWorld;
    GWorld = nullptr;
    EXPECT_EQ(Begin(C.Kind, H), 2);
    GWorld = World;

    GWorld->SpawnActor<APlayerController>();
    // With world and player back, the same call starts its task and lowers the indicator that the
    // refused calls left raised.
    EXPECT_EQ(Begin(C.Kind, H), 1);
    EXPECT_FALSE(SaveTask_GetErrorIndicator(0));
    EXPECT_EQ(SaveTask_GetStatus().ControllerId, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveBeginRefusedTest,
                         ::testing::Values(FRefuseCase{"List", EBeginKind::List},
                                           FRefuseCase{"ListPolled", EBeginKind::ListPolled},
                                           FRefuseCase{"Write", EBeginKind::Write},
                                           FRefuseCase{"Read", EBeginKind::Read},
                                           FRefuseCase{"Delete", EBeginKind::Delete}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(FSaveTest, WriteReadAndDeleteThroughPolls)
{
    const FQuorSaveHeader H = MakeHeader(1, TEXT("polled"));
    // Begin only records the request and the matching poll does the work. Polls answer 0 while
    // they have to wait, 1 for success and 2 for failure.
    ASSERT_EQ(SaveTask_BeginWrite(H), 1);
    EXPECT_FALSE(SaveTask_HasPendingStep());
    EXPECT_EQ(SaveTask_GetStatus().Kind, ESaveTaskKind::Write);
    ASSERT_EQ(SaveTask_GetStatus().Requests.size(), 1u);
    // Asking for the wrong kind must not use up the request, since the write poll below still has
    // to succeed.
    EXPECT_EQ(SaveTask_PollRead(), 2); // not the pending kind
    EXPECT_EQ(SaveSlot_GetLastResult(), ESaveResult::NoRequest);
    EXPECT_FALSE(fs::exists(SlotFile(1))); // carried out by the poll
    EXPECT_EQ(SaveTask_PollWrite(), 1);
    EXPECT_TRUE(fs::exists(SlotFile(1)));

    SetPartyRows(0);
    ASSERT_EQ(SaveTask_BeginRead(MakeHeader(1, TEXT(""))), 1);
    EXPECT_EQ(SaveTask_PollRead(), 1);
    EXPECT_EQ(B.Peek<int32>(Party, 2, 0), 1002);
    // The request was made with an empty title, so this text was filled in from the file by the
    // poll.
    EXPECT_EQ(SaveTask_GetStatus().Requests[0].GetTitle().Str(), u"polled");

    TArray<FQuorSaveHeader> List;
    ASSERT_EQ(SaveTask_BeginListPolled(), 1);
    EXPECT_EQ(SaveTask_PollList(List), 1);
    ASSERT_EQ(List.size(), 1u);
    EXPECT_EQ(List[0].Slot, 1);

    ASSERT_EQ(SaveTask_BeginDelete(H), 1);
    EXPECT_EQ(SaveTask_PollDelete(), 1);
    EXPECT_FALSE(fs::exists(SlotFile(1)));
    // Begin does not look for the file, so it succeeds again for a deleted slot. The missing file
    // shows in the poll.
    ASSERT_EQ(SaveTask_BeginDelete(H), 1);
    EXPECT_EQ(SaveTask_PollDelete(), 2);
    ASSERT_EQ(SaveTask_BeginRead(H), 1);
    EXPECT_EQ(SaveTask_PollRead(), 2);

    WriteBytes(Root / "blocker", {1});
    appSetSaveGameDir(FString::FromUtf8((Root / "blocker" / "SaveData").string()));
    ASSERT_EQ(SaveTask_BeginWrite(H), 1);
    EXPECT_EQ(SaveTask_PollWrite(), 2);
}

TEST_F(FSaveTest, PollsWaitWhileAListingRuns)
{
    TArray<FQuorSaveHeader> List;
    // No polled listing is started here. Once the stepped listing has ended, the list poll can
    // still collect a result from it.
    EXPECT_EQ(SaveTask_BeginList([](int32, const FQuorSaveHeader&) { return 0; }), 1);
    EXPECT_EQ(SaveTask_PollList(List), 0);
    // The limit of 10 frames keeps a listing that never ends from hanging the test run.
    for (int32 Frame = 0; Frame < 10 && SaveTask_HasPendingStep(); ++Frame)
        SaveTask_StepList();
    EXPECT_EQ(SaveTask_PollList(List), 1);
}

TEST_F(FSaveTest, CheckedRequestFormsNeedAPlayer)
{
    ASSERT_EQ(SaveTask_BeginWrite(MakeHeader(2)), 1);
    UWorld* World = GWorld;
    GWorld = nullptr;
    SaveTask_SetErrorIndicator(1, true);
    // Without a world the checked form answers 0 and lowers the indicator, but keeps the request.
    // The same write then goes through once the world is back.
    EXPECT_EQ(SaveSlot_WriteRequestChecked(), 0);
    EXPECT_FALSE(SaveTask_GetErrorIndicator(1));
    EXPECT_FALSE(fs::exists(SlotFile(2)));
    GWorld = World;
    EXPECT_EQ(SaveSlot_WriteRequestChecked(), 1);
    EXPECT_TRUE(fs::exists(SlotFile(2)));
    EXPECT_EQ(SaveSlot_ReadRequestChecked(), 2); // the request is a write
}

// ---------------------------------------------------------------------------
// Save directory

namespace
{
// DataHome separates three states: no value means the variable is unset, an empty string means set
// but empty, and other text is set as given or below the scratch root.
struct FDirCase
{
    const char* Name;
    std::optional<std::string> DataHome; // relative to the scratch root when it starts with '@'
    std::string Expected;                // below the scratch root
};
void PrintTo(const FDirCase& C, std::ostream* Os)
{
    *Os << C.Name;
}

class SaveGameDirTest : public ::testing::TestWithParam<FDirCase>
{
protected:
    void SetUp() override
    {
        Scratch.emplace("savedir");
        Root = Scratch->Path;
        Keep("HOME");
        Keep("XDG_DATA_HOME");
        // An override takes precedence over the environment, so one left from elsewhere would hide
        // what these tests check.
        appSetSaveGameDir(FString());
    }
    void TearDown() override
    {
        for (const auto& [Name, Value] : Kept)
        {
            // A variable that was not set before is removed again and not set to an empty string,
            // since the two are different states for other code.
            if (Value)
                setenv(Name.c_str(), Value->c_str(), 1);
            else
                unsetenv(Name.c_str());
        }
        appSetSaveGameDir(FString());
        Scratch.reset();
    }
    void Keep(const char* Name)
    {
        // The value is copied at once, because the pointer from getenv may become invalid when the
        // variable is set later.
        const char* V = std::getenv(Name);
        Kept.emplace_back(Name, V ? std::optional<std::string>(V) : std::nullopt);
    }
    std::optional<FTestScratchDir> Scratch;
    fs::path Root;
    std::vector<std::pair<std::string, std::optional<std::string>>> Kept;
};
} // namespace

TEST_P(SaveGameDirTest, DirectoryFollowsTheEnvironmentAndIsMade)
{
    const FDirCase& C = GetParam();
    // Nothing is created at this path, so the directory check at the end shows that missing
    // parents are made as well.
    setenv("HOME", (Root / "home").c_str(), 1);
    if (!C.DataHome)
        unsetenv("XDG_DATA_HOME");
    else if (C.DataHome->starts_with('@'))
        setenv("XDG_DATA_HOME", (Root / C.DataHome->substr(1)).c_str(), 1);
    else
        setenv("XDG_DATA_HOME", C.DataHome->c_str(), 1);

    const fs::path Expected = Root / C.Expected;
    EXPECT_EQ(appSaveGameDir().ToUtf8(), Expected.string());
    EXPECT_TRUE(fs::is_directory(Expected));
}

// An unset, empty or relative data home all fall back to the path below HOME. A relative path
// would otherwise depend on the working directory of the process.
INSTANTIATE_TEST_SUITE_P(
    Environment, SaveGameDirTest,
    ::testing::Values(FDirCase{"DataHome", "@data", "data/Vendrake/SaveData"},
                      FDirCase{"NoDataHome", std::nullopt, "home/.local/share/Vendrake/SaveData"},
                      FDirCase{"EmptyDataHome", "", "home/.local/share/Vendrake/SaveData"},
                      FDirCase{"RelativeDataHomeIsIgnored", "relative/data",
                               "home/.local/share/Vendrake/SaveData"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Shares the fixture with the parameterised tests but has no parameter of its own, so it must not
// call GetParam.
TEST_F(SaveGameDirTest, OverrideWinsUntilCleared)
{
    setenv("XDG_DATA_HOME", (Root / "data").c_str(), 1);
    appSetSaveGameDir(FString::FromUtf8((Root / "mine").string()));
    EXPECT_EQ(appSaveGameDir().ToUtf8(), (Root / "mine").string());
    EXPECT_TRUE(fs::is_directory(Root / "mine"));
    // An empty string removes the override, and the next call goes back to the environment that
    // was set before it.
    appSetSaveGameDir(FString());
    EXPECT_EQ(appSaveGameDir().ToUtf8(), (Root / "data/Vendrake/SaveData").string());
}
