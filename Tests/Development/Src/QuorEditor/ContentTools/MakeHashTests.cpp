/*
 * Checks the hash list tool from its parts up to whole runs. A list is split into names, each
 * file's content is read and, if a size file lies beside it, decompressed, and a record of name,
 * zero byte and SHA-1 digest is added to the output. The tests build the expected records on their
 * own and compare bytes. Commandlet runs work on copies of the fixtures in a scratch game tree, so
 * a test may damage or remove them.
 */
#include "Tests/Development/Src/QuorEditor/ContentTools/ContentToolsTestKit.h"

#include "Development/Src/QuorEditor/ContentTools/CompressedFile.h"
#include "Platform/Core/Sha1.h"

namespace
{
namespace fs = std::filesystem;

std::string Sha1Of(const std::string& Bytes)
{
    uint8 Digest[20];
    FSHA1::HashBuffer(Bytes.data(), Bytes.size(), Digest);
    // The length is given because a digest may contain zero bytes, at which a plain C string would
    // end.
    return std::string(reinterpret_cast<const char*>(Digest), 20);
}

TArray<uint8> ToArray(const std::string& S)
{
    return TArray<uint8>(S.begin(), S.end());
}

// The digest of the text the compressed fixtures hold (70000 bytes).
const char* const PackedPlainSha1 = "3175facf7062c76b0185d697ddba2c2a45c3c2ac";

std::string Hex(const std::string& Bytes)
{
    static const char* Digits = "0123456789abcdef";
    std::string Out;
    // Taken as unsigned, since a negative char would index outside the digits. The byte 0xA9 gives
    // a, then 9.
    for (unsigned char C : Bytes)
        (Out += Digits[C >> 4]) += Digits[C & 15];
    return Out;
}

class MakeHashTest : public FContentToolsTest
{
protected:
    fs::path Build() const { return Dir.Path / "Game" / "QuorGame" / "Build"; }
    fs::path HashDir() const { return Dir.Path / "Game" / "QuorGame" / "Content" / "Hashes"; }
    // The fixture list and its files in the scratch game tree.
    void CopyFixtures()
    {
        // Both folders must exist first, because copy_file does not create the folders of its
        // target.
        fs::create_directories(Build());
        fs::create_directories(HashDir());
        fs::copy_file(fs::path(VDK_FIXTURE_DIR) / "Editor" / "Hashes.src", Build() / "Hashes.src");
        for (const auto& E : fs::directory_iterator(fs::path(VDK_FIXTURE_DIR) / "Editor" / "Hashes"))
            fs::copy_file(E.path(), HashDir() / E.path().filename());
    }
    // The expected record, put together without the code under test: name, one zero byte, then 20
    // raw digest bytes. The digest covers the content only, not the name.
    static std::string Record(const std::string& Name, const std::string& Content)
    {
        // The zero is added as a string of length 1; a "\0" literal would be read as an empty C
        // string and add nothing.
        return Name + std::string(1, '\0') + Sha1Of(Content);
    }
};

TEST_F(MakeHashTest, ListLinesLoseCarriageReturnsAndBlankLinesButKeepSpaces)
{
    // The space after b.upk and the one before c are part of the names. Trimming them would make
    // the tool look for other files.
    const TArray<FString> Want = {TEXT("a.upk"), TEXT("dir\\b.upk "), TEXT(" c")};
    EXPECT_EQ(MakeHash_ParseList(TEXT("a.upk\ndir\\b.upk \n c")), Want);
    EXPECT_EQ(MakeHash_ParseList(TEXT("a.upk\r\n\r\ndir\\b.upk \r\n\n c\r\n")), Want);
    EXPECT_EQ(MakeHash_ParseList(TEXT("\r\r\n\n")), TArray<FString>());
}

TEST_F(MakeHashTest, ARecordIsTheNameAZeroAndTheDigest)
{
    struct FCase
    {
        std::string Name;
        bool bFits;
    };
    // The limit lies between 258 and 259 name bytes; with its closing zero the longest name fills
    // 259.
    const FCase Cases[] = {
        {"a", true},
        {"..\\QuorGame\\CookedPC\\CA0100.upk", true},
        {std::string(258, 'n'), true},
        {std::string(259, 'n'), false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name.size());
        // The 7 stands for records already written. A record must be appended after it, and a
        // refused name must leave the array exactly as it was.
        TArray<uint8> Out = {7};
        const bool bOk = MakeHash_AppendRecord(FString::FromUtf8(C.Name), ToArray("abc"), Out);
        EXPECT_EQ(bOk, C.bFits);
        if (!C.bFits)
        {
            EXPECT_EQ(Out, TArray<uint8>{7});
            continue;
        }
        // One byte from before, the name, then 1 zero and 20 digest bytes: the name "a" gives 23
        // in all.
        ASSERT_EQ(Out.size(), 1 + C.Name.size() + 21);
        EXPECT_EQ(std::string(Out.begin() + 1, Out.end()), Record(C.Name, "abc"));
    }
    // FIPS 180-1's sample: SHA-1("abc").
    EXPECT_EQ(Hex(Sha1Of("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // A Japanese name is written in the system code page.
    TArray<uint8> Out;
    ASSERT_TRUE(MakeHash_AppendRecord(FString(u"効果.upk"), ToArray("x"), Out));
    // The two Japanese characters take two bytes each, which makes 4, then 4 for .upk and 21 for
    // the zero and the digest.
    EXPECT_EQ(Out.size(), 4u + 4u + 21u);
}

TEST_F(MakeHashTest, CompressedFilesAreHashedOverTheirDecompressedBytes)
{
    CopyFixtures();
    const FString Packed = TEXT("..\\QuorGame\\Content\\Hashes\\packed.bin");
    TArray<uint8> Content;
    FString Error;
    ASSERT_TRUE(MakeHash_ReadContent(Packed, Content, Error)) << Error.ToUtf8();
    EXPECT_EQ(Content.size(), 70000u);
    // The digest is that of the plain text, so it does not depend on how the file was packed.
    EXPECT_EQ(Hex(Sha1Of(std::string(Content.begin(), Content.end()))), PackedPlainSha1);

    // Without its size file the stored bytes are hashed.
    fs::remove(HashDir() / "packed.bin.uncompressed_size");
    ASSERT_TRUE(MakeHash_ReadContent(Packed, Content, Error));
    EXPECT_EQ(std::string(Content.begin(), Content.end()), Bytes(HashDir() / "packed.bin"));
}

TEST_F(MakeHashTest, SizeFilesThatDoNotFitAreReportedAndNothingReachesPastTheSize)
{
    CopyFixtures();
    const FString Packed = TEXT("..\\QuorGame\\Content\\Hashes\\packed.bin");
    struct FCase
    {
        const char* SizeText;
        bool bRead;
        bool bError;
    };
    // The number is read from the front of the text: a leading space and anything after the digits
    // are ignored. It must then match the real size exactly, so 69999 and 70001 both fail, as do
    // zero, negative, non-numeric and huge sizes.
    const FCase Cases[] = {
        {"70000", true, false},      {" 70000\r\n", true, false}, {"70000 bytes", true, false},
        {"69999", false, true},      {"70001", false, true},      {"1", false, true},
        {"0", false, true},          {"-5", false, true},         {"none", false, true},
        {"2147483647", false, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.SizeText);
        Dir.Write("Game/QuorGame/Content/Hashes/packed.bin.uncompressed_size", C.SizeText);
        TArray<uint8> Content;
        FString Error;
        EXPECT_EQ(MakeHash_ReadContent(Packed, Content, Error), C.bRead);
        EXPECT_EQ(!Error.IsEmpty(), C.bError) << Error.ToUtf8();
        if (!C.bRead)
        {
            // A failed read must not hand out a partly filled buffer that a caller could go on to
            // hash.
            EXPECT_TRUE(Content.empty());
        }
    }
}

TEST_F(MakeHashTest, TheRunWritesTheRecordsOfTheListedFilesInOrder)
{
    CopyFixtures();
    FLogCapture Errors(NAME_Error);
    EXPECT_EQ(RunCommandlet(FString(u"QvMakeHash Hashes.sha")), 0) << Errors.All();
    const std::string Plain = "Vendrake content notes.\n";
    // notes.txt, packed.bin; the missing and the empty file and the name with
    // trailing spaces give none.
    std::string Want = Record("..\\QuorGame\\Content\\Hashes\\notes.txt", Plain);
    // Built by hand because Record would need the plain text, of which only the digest is kept
    // here.
    Want += std::string("..\\QuorGame\\Content\\Hashes\\packed.bin") + std::string(1, '\0');
    std::string Digest;
    // Turns each pair of hex digits back into one byte: the first pair, 31, becomes 0x31, the
    // next, 75, becomes 0x75.
    for (size_t I = 0; I < 40; I += 2)
        Digest += char(std::stoi(std::string(PackedPlainSha1 + I, 2), nullptr, 16));
    Want += Digest;
    EXPECT_EQ(Bytes(Build() / "Hashes.sha"), Want);

    // CR LF endings and blank lines give the same file.
    std::string List = Bytes(Build() / "Hashes.src");
    std::string Crlf;
    // Each line feed becomes two CR LF pairs, which ends the line and adds a blank one after it.
    for (char C : List)
        Crlf += C == '\n' ? std::string("\r\n\r\n") : std::string(1, C);
    Dir.Write("Game/QuorGame/Build/Hashes.src", Crlf);
    EXPECT_EQ(RunCommandlet(FString(u"QvMakeHash Again.sha")), 0);
    // A second output name is used, so the file from the first run cannot pass for the result of
    // this one.
    EXPECT_EQ(Bytes(Build() / "Again.sha"), Want);
}

TEST_F(MakeHashTest, ExitCodes)
{
    CopyFixtures();
    struct FCase
    {
        const char16_t* Line;
        int32 Result;
        const char* Output; // the file that must exist afterwards, or none
    };
    // -1 means the arguments were refused, 1 that the run itself failed, 0 that it went through.
    // Exactly one output name is wanted, switches not counting, and it must stay below the Build
    // folder. The name sub/../../outside.sha starts inside but climbs out, so looking at its first
    // part is not enough.
    const FCase Cases[] = {
        {u"QvMakeHash", -1, nullptr},
        {u"QvMakeHash a.sha b.sha", -1, nullptr},
        {u"QvMakeHash ..\\outside.sha", -1, nullptr},
        {u"QvMakeHash sub/../../outside.sha", -1, nullptr},
        {u"QvMakeHash /tmp/outside.sha", -1, nullptr},
        {u"QvMakeHash -switches -are ignored.sha", 0, "ignored.sha"},
        {u"QvMakeHash sub\\deeper.sha", 0, "sub/deeper.sha"},
        {u"QvMakeHash taken.sha", 1, nullptr}, // a folder of that name: no writer
    };
    // An existing folder blocks the file of that name, which makes opening the output fail.
    fs::create_directories(Build() / "taken.sha");
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Line).ToUtf8());
        EXPECT_EQ(RunCommandlet(FString(C.Line)), C.Result);
        if (C.Output)
        {
            EXPECT_TRUE(fs::exists(Build() / C.Output));
        }
    }
    // Both relative names that climb out would land here, one level above Build.
    EXPECT_FALSE(fs::exists(Dir.Path / "Game" / "QuorGame" / "outside.sha"));

    // A compressed file of another size is reported and the run fails.
    Dir.Write("Game/QuorGame/Content/Hashes/packed.bin.uncompressed_size", "12");
    EXPECT_EQ(RunCommandlet(FString(u"QvMakeHash Short.sha")), 1);
    // One bad entry makes the result 1 but does not stop the output from being written.
    EXPECT_TRUE(fs::exists(Build() / "Short.sha"));

    // No list: an output without records.
    fs::remove(Build() / "Hashes.src");
    EXPECT_EQ(RunCommandlet(FString(u"QvMakeHash Empty.sha")), 0);
    EXPECT_EQ(Bytes(Build() / "Empty.sha"), "");
}

// Chunk files as the engine's compressor writes them, and damaged ones.
TEST_F(MakeHashTest, CompressedChunkFiles)
{
    // Stored compressor output is used first, so the reader is not tested only against the writer
    // in the same code.
    const std::string Real = FixtureText("Fuzz/CompressedFile/lzo1x-1.bin");
    ASSERT_FALSE(Real.empty());
    TArray<uint8> Out;
    FString Error;
    ASSERT_TRUE(ReadCompressedFile(ToArray(Real), 70000, Out, Error)) << Error.ToUtf8();
    EXPECT_EQ(Hex(Sha1Of(std::string(Out.begin(), Out.end()))), PackedPlainSha1);

    // Our writer's literal blocks read back, over block borders.
    for (size_t Size : {size_t(1), size_t(238), size_t(239), size_t(1000), size_t(70000)})
    {
        SCOPED_TRACE(Size);
        std::string Plain;
        for (size_t I = 0; I < Size; ++I)
            Plain += char(I * 7 + 3);
        const TArray<uint8> Stored = StoreCompressedFile(ToArray(Plain), 512);
        ASSERT_TRUE(ReadCompressedFile(Stored, int64(Size), Out, Error)) << Error.ToUtf8();
        EXPECT_EQ(std::string(Out.begin(), Out.end()), Plain);
    }

    struct FCase
    {
        const char* Name;
        std::string Bytes;
    };
    std::string BadTag = Real;
    BadTag[0] ^= 1;
    std::string BadBlock = Real;
    BadBlock[Real.size() - 2] ^= 0x55; // the last block's end mark
    std::string BigBlock = Real;
    BigBlock[4 * 4 + 4] = char(0xFF); // the first block's stated size
    // Each row changes one thing in a file that was just read correctly, and the stated size stays
    // at the right 70000, so the failure can only come from the damage. The last row shows that
    // bytes left over at the end count as damage too.
    const FCase Cases[] = {
        {"cut inside the header", Real.substr(0, 10)},
        {"cut inside the blocks", Real.substr(0, Real.size() / 2)},
        {"another tag", BadTag},
        {"a damaged block", BadBlock},
        {"a block larger than the chunk's blocks", BigBlock},
        {"one byte more", Real + "x"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Cleared for each row, so that the message found below belongs to this one.
        Error.Empty();
        EXPECT_FALSE(ReadCompressedFile(ToArray(C.Bytes), 70000, Out, Error));
        EXPECT_FALSE(Error.IsEmpty());
    }
}
} // namespace
