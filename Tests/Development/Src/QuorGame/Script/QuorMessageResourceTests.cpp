#include "Development/Src/QuorGame/Script/QuorBinaryResource.h"
#include "Development/Src/QuorGame/Script/QuorMessageResource.h"

#include "ScriptTestFixture.h"

#include <string>

namespace
{
struct FBlockEntry
{
    uint32 Crc32;
    uint16 Crc16;
    uint8 Shared;
    uint8 Continues;
    std::u16string Text;
};

void PutWord(TArray<uint8>& B, size_t At, uint32 V)
{
    for (int32 I = 0; I < 4; ++I)
        B[At + I] = uint8(V >> (8 * I));
}

// A message block holding the entries in the order given, each text ended by 0xE00B.
TArray<uint8> MakeBlock(uint32 Version, const TArray<FBlockEntry>& Entries, uint32 CountOverride = ~0u)
{
    TArray<uint8> B(MESSAGE_HEADER_SIZE + MESSAGE_ENTRY_SIZE * Entries.size(), 0);
    PutWord(B, 0, Version);
    PutWord(B, 4, CountOverride != ~0u ? CountOverride : uint32(Entries.size()));
    for (size_t I = 0; I < Entries.size(); ++I)
    {
        const FBlockEntry& E = Entries[I];
        const size_t At = MESSAGE_HEADER_SIZE + I * MESSAGE_ENTRY_SIZE;
        PutWord(B, At, E.Crc32);
        B[At + 4] = uint8(E.Crc16);
        B[At + 5] = uint8(E.Crc16 >> 8);
        B[At + 6] = E.Shared;
        B[At + 7] = E.Continues;
        PutWord(B, At + 8, uint32(B.size()));
        for (TCHAR C : E.Text + u"\xE00B")
        {
            B.push_back(uint8(C));
            B.push_back(uint8(C >> 8));
        }
    }
    return B;
}

std::u16string Units(const TArray<uint8>& Text)
{
    std::u16string Out;
    for (size_t I = 0; I + 1 < Text.size(); I += 2)
        Out += TCHAR(Text[I] | (Text[I + 1] << 8));
    return Out;
}

TArray<uint8> Encoded(const std::u16string& Units)
{
    TArray<uint8> Out;
    for (TCHAR C : Units)
    {
        Out.push_back(uint8(C));
        Out.push_back(uint8(C >> 8));
    }
    return Out;
}

const std::u16string ErrorEnd = u"\xE001\xE00B";

class MessageResource : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        Resource = ConstructObject<UQuorMessageResource>(GetTransientPackage());
    }
    void TearDown() override
    {
        Message_SetTagSource(nullptr);
        UObject::StaticExit();
    }
    std::u16string Find(uint32 Crc32, uint16 Crc16) const
    {
        return Units(Resource->FindMessage(Crc32, Crc16));
    }

    UQuorMessageResource* Resource = nullptr;
};

TEST(MessageLabel, HashesFollowTheirCheckValues)
{
    struct FCase
    {
        std::string Bytes;
        uint32 Crc32;
        uint16 Crc16;
    };
    const FCase Cases[] = {
        {"123456789", 0xFC891918u, 0x7B20},
        {"abc", 0x648CBB73u, 0xE097},
        {"", 0x00000000u, 0x0000},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Bytes);
        const auto* P = reinterpret_cast<const uint8*>(C.Bytes.data());
        EXPECT_EQ(MessageLabel_Crc32Bytes(P, C.Bytes.size()), C.Crc32);
        EXPECT_EQ(MessageLabel_Crc16Bytes(P, C.Bytes.size()), C.Crc16);
        EXPECT_EQ(MessageLabel_Crc32(FString::FromUtf8(C.Bytes)), C.Crc32);
        EXPECT_EQ(MessageLabel_Crc16(FString::FromUtf8(C.Bytes)), C.Crc16);
    }
    // Labels are hashed in the system code page: 同意 is 93 AF 88 D3.
    const uint8 Sjis[] = {0x93, 0xAF, 0x88, 0xD3};
    EXPECT_EQ(MessageLabel_Crc32(FString(u"同意")), MessageLabel_Crc32Bytes(Sjis, 4));
    EXPECT_EQ(MessageLabel_Crc16(FString(u"同意")), MessageLabel_Crc16Bytes(Sjis, 4));
}

TEST_F(MessageResource, WrongVersionsAndEmptyBlocksAnswerTheirErrorText)
{
    const TArray<FBlockEntry> One = {{0x10, 0, 0, 0, u"x"}};
    for (uint32 Version : {1u, 3u})
    {
        Resource->MessageData = MakeBlock(Version, One);
        EXPECT_EQ(Find(0x10, 0), u"Versions are different." + ErrorEnd);
    }
    Resource->MessageData = {};
    EXPECT_EQ(Find(0x10, 0), u"Versions are different." + ErrorEnd);
    Resource->MessageData = MakeBlock(2, {});
    EXPECT_EQ(Find(0, 0), u"There is not Message." + ErrorEnd);
}

TEST_F(MessageResource, LabelsAreFoundByTheirHash)
{
    Resource->MessageData = MakeBlock(
        2, {{0x10, 0, 0, 0, u"first"}, {0x20, 7, 0, 0, u"二番目"}, {0xFFFFFFF0u, 0, 0, 0, u"last"}});
    EXPECT_EQ(Find(0x10, 0), u"first\xE00B");
    // A label without a shared hash does not need its CRC-16.
    EXPECT_EQ(Find(0x20, 1234), u"二番目\xE00B");
    EXPECT_EQ(Find(0xFFFFFFF0u, 0), u"last\xE00B");
    for (uint32 Missing : {0x0u, 0x15u, 0xFFFFFFFFu})
        EXPECT_EQ(Find(Missing, 0), u"MessageLabel was not found." + ErrorEnd) << Missing;
}

TEST_F(MessageResource, SharedHashesAreToldApartByTheirCrc16)
{
    // The run of three labels sharing a CRC-32 sits after 0 to 4 other entries,
    // so the binary search lands on each of its members in turn.
    for (uint32 Before = 0; Before <= 4; ++Before)
    {
        SCOPED_TRACE(Before);
        TArray<FBlockEntry> Entries;
        for (uint32 I = 0; I < Before; ++I)
            Entries.push_back({0x100 + I, 0, 0, 0, u"pad"});
        Entries.push_back({0x5000, 0x1111, 1, 0, u"one"});
        Entries.push_back({0x5000, 0x2222, 1, 1, u"two"});
        Entries.push_back({0x5000, 0x3333, 1, 1, u"three"});
        Entries.push_back({0x9000, 0, 0, 0, u"after"});
        Resource->MessageData = MakeBlock(2, Entries);
        EXPECT_EQ(Find(0x5000, 0x1111), u"one\xE00B");
        EXPECT_EQ(Find(0x5000, 0x2222), u"two\xE00B");
        EXPECT_EQ(Find(0x5000, 0x3333), u"three\xE00B");
        EXPECT_EQ(Find(0x5000, 0x4444), u"MessageLabel was not found. Pattern_A" + ErrorEnd);
        EXPECT_EQ(Find(0x9000, 0), u"after\xE00B");
    }
}

TEST_F(MessageResource, DamagedBlocksAreReadOnlyAsFarAsTheyGo)
{
    // A count larger than the table: only the entries the block holds are searched.
    Resource->MessageData = MakeBlock(2, {{0x10, 0, 0, 0, u"x"}}, 100000);
    EXPECT_EQ(Find(0x10, 0), u"x\xE00B");
    EXPECT_EQ(Find(0x7FFFFFFF, 0), u"MessageLabel was not found." + ErrorEnd);
    // A text cut off by the end of the block still ends with the end code.
    Resource->MessageData = MakeBlock(2, {{0x10, 0, 0, 0, u"cut"}});
    Resource->MessageData.resize(Resource->MessageData.size() - 2);
    EXPECT_EQ(Find(0x10, 0), u"cut\xE00B");
    // A shared run at the end of the table that never matches.
    Resource->MessageData = MakeBlock(2, {{0x10, 1, 1, 0, u"a"}, {0x10, 2, 1, 1, u"b"}});
    EXPECT_EQ(Find(0x10, 3), u"MessageLabel was not found. Pattern_A" + ErrorEnd);

    FMessageEntry Entry;
    EXPECT_TRUE(Resource->ReadEntry(MESSAGE_HEADER_SIZE, Entry));
    EXPECT_EQ(Entry.LabelCrc32, 0x10u);
    EXPECT_EQ(Entry.LabelCrc16, 1);
    EXPECT_FALSE(Resource->ReadEntry(int32(Resource->MessageData.size()) - 4, Entry));
    EXPECT_FALSE(Resource->ReadEntry(-1, Entry));
}

// A name tag: 0xE02A, the count, the name's units, one more unit.
std::u16string Tag(std::u16string_view Name, TCHAR Last = 0, int32 Count = -1)
{
    std::u16string T(1, TCHAR(MESSAGE_CODE_TAG));
    T += TCHAR(Count < 0 ? int32(Name.size()) : Count);
    T += Name;
    T += Last;
    return T;
}

TEST_F(MessageResource, NameTagsAreReplacedByTheirTexts)
{
    Message_SetTagSource([](int32 Tag) { return Encoded(Tag == 5 ? u"Sword\xE001\xE00B" : u"Town\xE00B"); });
    const std::u16string ZeroInName(u"item\0_name", 10);
    struct FCase
    {
        std::u16string In;
        std::u16string Out;
    };
    const FCase Cases[] = {
        {u"plain\xE00B", u"plain\xE00B"},
        {u"\xE00B", u"\xE00B"},
        {u"A" + Tag(u"item_name") + u"B\xE00B", u"ASwordB\xE00B"},
        {u"A" + Tag(u"ITEM_NAME", 1) + u"B\xE00B", u"ASwordB\xE00B"},
        {u"A" + Tag(ZeroInName) + u"B\xE00B", u"ASwordB\xE00B"},
        {Tag(u"item_name") + u"," + Tag(u"location_name") + u"\xE00B", u"Sword,Town\xE00B"},
        {u"A" + Tag(u"xyz") + u"B\xE00B", u"AB\xE00B"},
        {u"A" + Tag(u"item", 0, 40), u"A\xE00B"}, // the tag runs past the text
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Units(Message_ExpandTags(Encoded(C.In))), C.Out);

    Message_SetTagSource(nullptr);
    EXPECT_EQ(Units(Message_ExpandTags(Encoded(u"A" + Tag(u"item_name") + u"B\xE00B"))), u"AB\xE00B");
}

TEST_F(MessageResource, ResourcesKeepTheirBytesThroughAPackage)
{
    FScratchTree Tree;
    ResetPackageSearchPaths();
    const TArray<uint8> Block = MakeBlock(2, {{0x10, 0, 0, 0, u"x"}});
    const TArray<uint8> Table = {0, 1, 2, 0xFF, 0x80};
    {
        UPackage* Package = CreatePackage(TEXT("FIELD_COMMON_MSG"));
        ConstructObject<UQuorMessageResource>(Package, FName(TEXT("MP")))->MessageData = Block;
        ConstructObject<UQuorBinaryResource>(Package, FName(TEXT("Table")))->BinaryData = Table;
        FString Error;
        ASSERT_TRUE(
            SavePackage(Package, TEXT("..\\QuorGame\\CookedPC\\FIELD_COMMON_MSG.upk"), SAVE_None, &Error))
            << Error.ToUtf8();
    }
    UObject::StaticExit();
    UObject::StaticInitClasses();
    auto* Message = LoadObject<UQuorMessageResource>(TEXT("FIELD_COMMON_MSG"), TEXT("MP"));
    auto* Binary = LoadObject<UQuorBinaryResource>(TEXT("FIELD_COMMON_MSG"), TEXT("Table"));
    ASSERT_NE(Message, nullptr);
    ASSERT_NE(Binary, nullptr);
    EXPECT_EQ(Message->MessageData, Block);
    EXPECT_EQ(Binary->BinaryData, Table);
    EXPECT_EQ(Units(Message->FindMessage(0x10, 0)), u"x\xE00B");
}
} // namespace
