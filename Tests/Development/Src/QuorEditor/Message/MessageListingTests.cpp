#include "Development/Src/QuorEditor/Message/MessageImport.h"
#include "Development/Src/QuorEditor/Message/MessageListing.h"

#include "Development/Src/QuorGame/Script/QuorMessageResource.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Core/Object/Package.h"
#include "Tests/Support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
FMessageListing Read(std::string_view Text)
{
    FMessageListing Out;
    FString Error;
    EXPECT_TRUE(MessageListing_Read(Text, Out, Error)) << Error.ToUtf8();
    return Out;
}

TArray<uint8> Bytes(std::initializer_list<uint16> Units)
{
    TArray<uint8> Out;
    for (uint16 U : Units)
        Out.insert(Out.end(), {uint8(U & 0xFF), uint8(U >> 8)});
    return Out;
}

// Every tag, an escaped string, a character outside the first plane.
constexpr const char* EveryTag = "Text 始<br><page><pageflags 1><endflags 7><choice \"q\\\"\\\\\\x0001\">"
                                 "<item -5 2>はい<itemend><choiceend 3><center><centerend><left><leftend>"
                                 "<right><rightend><block><blockend><justify><justifyend><delay 1.5>"
                                 "<delayend><pause -0.25><color 255 0 128 64><colorend><work \"1024\" -1 4>"
                                 "<soft><tag \"face\"><icon 1 -2 3 4 5 6 7><amount \"matome_kingaku\" 5 2>"
                                 "<name \"char_name\" 0><key 32 0 0 0 1 0><keyname 0 \"Enter\"><speaker \"npc\">"
                                 "<lt><gt><u F003><u 0000>𠮷<end>\n";

TEST(MessageListingTest, TagsWriteTheirCodesAndParameters)
{
    const FMessageListing L = Read("Resource R\nMessage A\nText a<amount \"x\" -1 4><color 1 2 3 4><u F003><end>\n");
    ASSERT_EQ(L.Messages.size(), 1u);
    EXPECT_EQ(L.Resource.ToUtf8(), "R");
    TArray<uint8> Expected = Bytes({'a', 0xE029, 1, 'x', 0xFFFF, 4, 0xE01B});
    Expected.insert(Expected.end(), {1, 2, 3, 4});
    const TArray<uint8> Tail = Bytes({0xF003, 0xE001});
    Expected.insert(Expected.end(), Tail.begin(), Tail.end());
    EXPECT_EQ(L.Messages[0].Codes, Expected);

    TArray<uint8> Pause;
    FString Why;
    ASSERT_TRUE(MessageListing_ReadText(u"<pause 2><item -1 9>", Pause, Why));
    EXPECT_EQ(Pause, TArray<uint8>({0x1A, 0xE0, 0, 0, 0, 0x40, 0x08, 0xE0, 0xFF, 0xFF, 0xFF, 0xFF, 9, 0}));
}

TEST(MessageListingTest, AListingRoundTripsThroughItsCanonicalForm)
{
    const std::string Source = std::string("# c\r\nResource FIELD_COMMON_MSG\r\nMessage B\nText x\nText y<end>\n"
                                           "Message A\n") + EveryTag;
    const FMessageListing First = Read(Source);
    const std::string Written = MessageListing_Write(First);
    const FMessageListing Second = Read(Written);
    ASSERT_EQ(Second.Messages.size(), 2u);
    EXPECT_EQ(Second.Resource.ToUtf8(), "FIELD_COMMON_MSG");
    for (size_t I = 0; I < 2; ++I)
    {
        EXPECT_EQ(Second.Messages[I].Label, First.Messages[I].Label);
        EXPECT_EQ(Second.Messages[I].Codes, First.Messages[I].Codes) << Written;
    }
    EXPECT_EQ(MessageListing_Write(Second), Written);
    EXPECT_NE(Written.find("Message B 0x"), std::string::npos);
    EXPECT_NE(Written.find("Text xy<end>\n"), std::string::npos);

    // Codes that no tag can hold come back as raw units, unchanged.
    const TArray<uint8> Odd = Bytes({0xE00C, 0xE006, 0xFFFF, 0xE02A, 0x8000, 'a', 0xD800, '<'});
    TArray<uint8> Again;
    FString Why;
    ASSERT_TRUE(MessageListing_ReadText(FString::FromUtf8(MessageListing_WriteText(Odd)).Str(), Again, Why));
    EXPECT_EQ(Again, Odd) << MessageListing_WriteText(Odd);
}

TEST(MessageListingTest, TheBlockAnswersEveryLabelWithItsText)
{
    std::string Source = "Resource R\n";
    for (int32 I = 0; I < 40; ++I)
        Source += "Message L" + std::to_string(I) + "\nText t" + std::to_string(I) + "<end>\n";
    const FMessageListing L = Read(Source);
    UQuorMessageResource Resource;
    Resource.MessageData = MessageListing_BuildBlock(L);
    for (const FMessageListingEntry& M : L.Messages)
    {
        TArray<uint8> Expected = M.Codes;
        Expected.insert(Expected.end(), {0x0B, 0xE0});
        EXPECT_EQ(Resource.FindMessage(MessageLabel_Crc32(M.Label), MessageLabel_Crc16(M.Label)), Expected)
            << M.Label.ToUtf8();
    }
    EXPECT_EQ(Resource.FindMessage(MessageLabel_Crc32(TEXT("L40")), MessageLabel_Crc16(TEXT("L40"))),
              Message_MakeErrorText(TEXT("MessageLabel was not found.")));
}

TEST(MessageListingTest, ADamagedListingNamesItsLineAndFault)
{
    const std::pair<const char*, const char*> Cases[] = {
        {"Message A\nText a\n", "line 1: a Resource line must come first"},
        {"Resource R\nResource S\n", "line 2: Resource must come once"},
        {"Resource R-1\n", "line 1: the resource name"},
        {"Resource R\nText a\n", "line 2: a Text line must follow a Message line"},
        {"Resource R\nMessage A\nMessage B\nText b\n", "line 2: message A has no Text line"},
        {"Resource R\nMessage A\n", "line 2: message A has no Text line"},
        {"Resource R\n", "the listing holds no message"},
        {"", "no Resource line"},
        {"Resource R\nMessage A\nText a\nMessage A\nText b\n", "line 4: the label A is given twice (line 2)"},
        {"Resource R\nMessage A 0x00000000 0x0000\nText a\n", "line 2: the label A hashes to 0x"},
        {"Resource R\nMessage A 0x1 0x2\nText a\n", "line 2: the hashes must read"},
        {"Resource R\nMessage A B\nText a\n", "line 2: Message takes a label"},
        {"Resource R\nMessage ラベル\nText a\n", "line 2: the label must be printable ASCII"},
        {"Resource R\nMessage A\nText a<bold>\n", "line 3: column 2: unknown tag <bold>"},
        {"Resource R\nMessage A\nText <br\n", "line 3: column 1: a tag is not closed"},
        {"Resource R\nMessage A\nText a>b\n", "line 3: column 2: a > outside a tag"},
        {"Resource R\nMessage A\nText <key 1 2>\n", "<key> takes 6 parameters, not 2"},
        {"Resource R\nMessage A\nText <pageflags 65536>\n", "<pageflags> parameter 1 \"65536\" is not a valid value"},
        {"Resource R\nMessage A\nText <icon 32768 0 0 0 0 0 0>\n", "is not a valid value"},
        {"Resource R\nMessage A\nText <delay 1e40>\n", "is not a valid value"},
        {"Resource R\nMessage A\nText <delay nan>\n", "is not a valid value"},
        {"Resource R\nMessage A\nText <tag face>\n", "a string parameter is not quoted"},
        {"Resource R\nMessage A\nText <tag \"a\\q\">\n", "unknown escape"},
        {"Resource R\nMessage A\nText <tag \"a>\n", "a tag is not closed"},
        {"Resource R\nMessage A\nText <u E00B>\n", "the stream end E00B is implied"},
        {"Resource R\nMessage A\nText <u 12>\n", "u takes four hex digits"},
        {"Resource R\nMessage A\nText \xFF\n", "line 3: is not valid UTF-8"},
        {"Resource R\nMessages A\n", "line 2: unknown line \"Messages\""},
    };
    for (const auto& [Text, Why] : Cases)
    {
        FMessageListing Out;
        FString Error;
        EXPECT_FALSE(MessageListing_Read(Text, Out, Error)) << Text;
        EXPECT_NE(Error.ToUtf8().find(Why), std::string::npos) << Text << " -> " << Error.ToUtf8();
    }
}

// The commandlet's packages: a scratch game tree, the listings compiled into it.
class MessageImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UMessageImportCommandlet::StaticClass();
        UQuorMessageResource::StaticClass();
        UObject::StaticInitClasses();
        std::filesystem::create_directories(Dir.Path / "Game" / "Binaries");
        std::filesystem::create_directories(Dir.Path / "Game" / "QuorGame" / "CookedPC");
        GFileManager->SetBaseDir(FString::FromUtf8((Dir.Path / "Game" / "Binaries").string()));
        ResetPackageSearchPaths();
    }
    void TearDown() override
    {
        GFileManager->SetBaseDir(FString());
        UObject::StaticExit();
    }
    FString Source(const std::string& Name) const { return FString::FromUtf8((Dir.Path / "src" / Name).string()); }
    static FString Text(UQuorMessageResource* Resource, const TCHAR* Label)
    {
        const TArray<uint8> Codes = Resource->FindMessage(MessageLabel_Crc32(Label), MessageLabel_Crc16(Label));
        return FString::FromUtf8(MessageListing_WriteText(Codes));
    }
    FTestScratchDir Dir{"messages"};
};

TEST_F(MessageImportTest, ADamagedListingWritesNothing)
{
    const FString Out = TEXT("..\\QuorGame\\CookedPC\\MSG_JA.upk");
    Dir.Write("src/MSG_JA.txt", "Resource MSG\nMessage A\nText a<end>\n");
    FString Error;
    ASSERT_TRUE(MessageImport_CompilePackage(Source("MSG_JA.txt"), Out, Error)) << Error.ToUtf8();
    EXPECT_EQ(FindObject<UPackage>(nullptr, TEXT("MSG_JA")), nullptr); // dropped after saving
    const std::string Before = Dir.Read("Game/QuorGame/CookedPC/MSG_JA.upk");
    ASSERT_FALSE(Before.empty());

    const std::pair<const char*, const char*> Cases[] = {
        {"Resource MSG\nMessage A\nText a<bold>\n", "MSG_JA.txt: line 3: column 2: unknown tag <bold>"},
        {"Resource OTHER\nMessage A\nText a\n", "must be named OTHER_<language>.txt"},
    };
    for (const auto& [Listing, Why] : Cases)
    {
        Dir.Write("src/MSG_JA.txt", Listing);
        EXPECT_FALSE(MessageImport_CompilePackage(Source("MSG_JA.txt"), Out, Error));
        EXPECT_NE(Error.ToUtf8().find(Why), std::string::npos) << Error.ToUtf8();
        EXPECT_EQ(Dir.Read("Game/QuorGame/CookedPC/MSG_JA.upk"), Before);
    }
    Dir.Write("src/MSG_J1.txt", "Resource MSG\nMessage A\nText a\n");
    EXPECT_FALSE(MessageImport_CompilePackage(Source("MSG_J1.txt"), Out, Error));
    EXPECT_NE(Error.ToUtf8().find("must be named MSG_<language>.txt"), std::string::npos);
    EXPECT_FALSE(MessageImport_CompilePackage(Source("MISSING_JA.txt"), Out, Error));
    EXPECT_NE(Error.ToUtf8().find("does not read"), std::string::npos);
}

TEST_F(MessageImportTest, TheCommandletCompilesTheContentListings)
{
    // The game's own listings, compiled and read back by label.
    size_t Listings = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(std::filesystem::path(VDK_SOURCE_DIR) / "Content/Messages"))
    {
        Listings += Entry.path().extension() == ".txt";
        std::ifstream In(Entry.path(), std::ios::binary);
        Dir.Write("src/" + Entry.path().filename().string(),
                  std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>()));
    }
    Dir.Write("src/notes.md", "not a listing");
    UMessageImportCommandlet* Commandlet = ConstructObject<UMessageImportCommandlet>();
    {
        TLogCapture<std::string> Lines(AnyLogCategory, ELogEcho::Mute, ELogLine::WithCategory);
        ASSERT_EQ(Commandlet->Main(TEXT("-source=") + Source("")), 0) << Lines.All();
        // The skipped file, then one line per listing.
        ASSERT_EQ(Lines.Lines.size(), 1 + Listings) << Lines.All();
        EXPECT_NE(Lines.Lines[0].find("notes.md is skipped"), std::string::npos);
        for (const char* Line : {"Log: Message resource EV0010_0_EV0_MSG_JA.EV0010_0_EV0_MSG: 2 messages",
                                 "Log: Message resource FIELD_COMMON_MSG_JA.FIELD_COMMON_MSG: 2 messages"})
            EXPECT_EQ(std::count_if(Lines.Lines.begin(), Lines.Lines.end(),
                                    [Line](const std::string& L) { return L.rfind(Line, 0) == 0; }),
                      1)
                << Line;
    }
    auto* Common = LoadObject<UQuorMessageResource>(TEXT("FIELD_COMMON_MSG_JA"), TEXT("FIELD_COMMON_MSG"));
    auto* Subtitles = LoadObject<UQuorMessageResource>(TEXT("EV0010_0_EV0_MSG_JA"), TEXT("EV0010_0_EV0_MSG"));
    ASSERT_TRUE(Common && Subtitles);
    EXPECT_EQ(Text(Common, TEXT("FIELD_COMMON_MSG_0001")).ToUtf8(),
              "ようこそ、冒険者の町へ。<br>報酬は<amount \"reward_kingaku\" -1 4>ギルです。"
              "<key 32 0 0 0 1 0>で受け取ります。<page><end>");
    EXPECT_EQ(Text(Subtitles, TEXT("EV0010_0_EV0_MSG_000")).ToUtf8(), "旅の始まり<end>");
    EXPECT_EQ(Text(Subtitles, TEXT("EV0010_0_EV0_MSG_001")).ToUtf8(), "The journey begins<end>");

    TLogCapture<std::string> Errors(NAME_Error, ELogEcho::Mute);
    EXPECT_EQ(Commandlet->Main(TEXT("")), 1);
    Dir.Write("src/BAD_JA.txt", "Resource BAD\n");
    EXPECT_EQ(Commandlet->Main(TEXT("-source=") + Source("")), 1);
    ASSERT_EQ(Errors.Lines.size(), 2u);
    EXPECT_NE(Errors.Lines[1].find("BAD_JA.txt: the listing holds no message"), std::string::npos);
}
} // namespace
