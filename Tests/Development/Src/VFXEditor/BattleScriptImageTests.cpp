// The compiled battle-script image loader: sections copied, function entries
// aligned from the image start, and every damaged image refused with the
// asset left as it was. The fuzz seeds are the images made here.
#include "Tests/Development/Src/VFXEditor/BattleScriptImageTestKit.h"

#include "Development/Src/QuorGame/Script/QuorBattleScript.h"
#include "Platform/Core/Object/Package.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace
{
std::string Utf8(const FString& S)
{
    return S.ToUtf8();
}

// Gives each test a new script asset, and Load to feed it an image held in memory.
class BattleScriptImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        Script = ConstructObject<UQuorBattleScript>();
        ASSERT_NE(Script, nullptr);
    }
    void TearDown() override { UObject::StaticDestroyObject(Script); }

    bool Load(const std::vector<uint8>& Image)
    {
        // Cleared first, so that a message found afterwards comes from this load alone.
        Error = FString();
        return Script->LoadImage(Image.data(), int64(Image.size()), Error);
    }

    UQuorBattleScript* Script = nullptr;
    FString Error;
};

// The asset's program as text, to see that a refused image changed nothing.
std::string ProgramText(const UQuorBattleScript& S)
{
    // The counts are printed apart from the arrays, so a count that no longer agrees with its
    // array shows up as well.
    std::string Out = std::to_string(S.InstructionCount) + "/" + std::to_string(S.BlobSize) + "/" +
                      std::to_string(S.IntCount) + "/" + std::to_string(S.StringCount) + "/" +
                      std::to_string(S.FunctionCount) + ":";
    // The 8-bit fields are promoted to int, so an opcode of 22 prints as digits and not as a
    // character.
    for (const JxInstruction& I : S.Instructions)
        Out += " i" + std::to_string(I.Opcode) + "," + std::to_string(I.File) + "," + std::to_string(I.Line) +
               "," + std::to_string(I.Operand);
    for (uint8 B : S.Blob)
        Out += " b" + std::to_string(B);
    for (int32 V : S.IntConstants)
        Out += " n" + std::to_string(V);
    // An empty string still leaves its "s" mark, so its place in the list can be seen.
    for (const FString& T : S.Strings)
        Out += " s" + Utf8(T);
    for (const JxFunctionRecord& F : S.Functions)
        Out += " f" + std::to_string(F.Entry) + "=" + Utf8(F.Name);
    return Out;
}
} // namespace

TEST_F(BattleScriptImageTest, EverySectionIsCopied)
{
    ASSERT_TRUE(Load(BuildBattleScriptImage(SampleBattleScriptContent()))) << Utf8(Error);
    // The operand 0x80000001 reads back as -2147483647, and the zero byte in the data (b0) does
    // not end it: b255 and b128 still follow.
    EXPECT_EQ(ProgramText(*Script),
              "3/5/3/3/3: i22,1,10,7 i29,1,11,-3 i0,0,65535,-2147483647 b104 b105 b0 b255 "
              "b128 n1 n-2 n2147483647 smain.jx s s戦闘.jx f0=ab f2=abc f1=start");
}

TEST_F(BattleScriptImageTest, InstructionBytesAreRoundedDownToWholeInstructions)
{
    // Three instructions take 24 bytes. The extra bytes make that 25, 28 or 31, and each still
    // divides by 8 to 3.
    for (uint32 Extra : {1u, 4u, 7u})
    {
        SCOPED_TRACE(Extra);
        FBattleScriptImageContent S = SampleBattleScriptContent();
        S.ExtraInstructionBytes = Extra;
        ASSERT_TRUE(Load(BuildBattleScriptImage(S))) << Utf8(Error);
        EXPECT_EQ(Script->InstructionCount, 3);
        ASSERT_EQ(Script->Instructions.size(), 3u);
        EXPECT_EQ(Script->Instructions[2].Line, 0xFFFF);
    }
}

TEST(BattleScriptImageLayoutTest, FunctionEntriesAreAlignedFromTheImageStart)
{
    // "ab": 4 + 6 bytes padded to 12; "abc": 4 + 8 bytes, no padding.
    static_assert(BattleScriptImage_NextFunctionEntry(0, 2) == 12);
    static_assert(BattleScriptImage_NextFunctionEntry(0, 3) == 12);
    // An empty name still has its two-byte terminator: 100 + 4 + 2 = 106, rounded up to 108.
    static_assert(BattleScriptImage_NextFunctionEntry(100, 0) == 108);
    // Measured from the image start, not from the entry: an entry at 0x45
    // named "ab" ends at 0x4F and the next starts at 0x50 (not 0x51).
    static_assert(BattleScriptImage_NextFunctionEntry(0x45, 2) == 0x50);
}

TEST_F(BattleScriptImageTest, FunctionSectionAtAnyOffsetReadsEveryEntry)
{
    // Shifts 0-3 put the section, and so every entry, at each offset mod 4.
    for (uint32 Shift : {0u, 1u, 2u, 3u})
    {
        SCOPED_TRACE(Shift);
        FBattleScriptImageContent S = SampleBattleScriptContent();
        S.FunctionSectionShift = Shift;
        // Before padding, the first three entries take 10, 8 and 12 bytes. A wrong step after one
        // of them would misplace those behind it, so the second and the last are checked.
        S.Functions = {{10, u"ab"}, {20, u"x"}, {30, u"abc"}, {40, u"last"}};
        ASSERT_TRUE(Load(BuildBattleScriptImage(S))) << Utf8(Error);
        ASSERT_EQ(Script->FunctionCount, 4);
        EXPECT_EQ(Utf8(Script->Functions[1].Name), "x");
        EXPECT_EQ(Script->Functions[1].Entry, 20);
        EXPECT_EQ(Utf8(Script->Functions[3].Name), "last");
        EXPECT_EQ(Script->Functions[3].Entry, 40);
    }
}

TEST_F(BattleScriptImageTest, ALoadLeavesOnlyTheNewImage)
{
    ASSERT_TRUE(Load(BuildBattleScriptImage(SampleBattleScriptContent())));
    // Smaller than the sample in every section, with no data and no integers at all, so anything
    // left over from the first load would show in the text.
    FBattleScriptImageContent Second;
    Second.Instructions = {{1, 0, 1, 5}};
    Second.Strings = {u"two.jx"};
    Second.Functions = {{0, u"f"}};
    ASSERT_TRUE(Load(BuildBattleScriptImage(Second))) << Utf8(Error);
    EXPECT_EQ(ProgramText(*Script), "1/0/0/1/1: i1,0,1,5 stwo.jx f0=f");

    // An image with empty sections empties the asset.
    ASSERT_TRUE(Load(BuildBattleScriptImage({})));
    // This image still has its header and two zero count words, unlike an image of no bytes, which
    // is refused.
    EXPECT_EQ(ProgramText(*Script), "0/0/0/0/0:");
}

TEST_F(BattleScriptImageTest, DamagedImagesAreRefusedNamingTheFieldAndChangeNothing)
{
    using FPatch = std::function<void(std::vector<uint8>&)>;
    // Replaces one header word, numbered as in the builder: 0 to 2 hold the instruction bytes,
    // data size and integer count, 3 to 7 the section offsets in file order. Capturing by value
    // keeps Index and Value alive in the returned patch.
    const auto SetWord = [](int32 Index, uint32 Value)
    { return [=](std::vector<uint8>& B) { appStoreLittle32(B.data() + 4 * Index, Value); }; };
    // FromEnd is the number of bytes dropped, not the new size.
    const auto Resize = [](int32 FromEnd)
    { return [=](std::vector<uint8>& B) { B.resize(B.size() - FromEnd); }; };
    // Reads a header word, so WordAt(B, 6) is the offset of the string section, where the string
    // count is the first word. Word 7 leads to the function count in the same way.
    const auto WordAt = [](const std::vector<uint8>& B, int32 Index)
    { return appLoadLittle32(B.data() + 4 * Index); };
    struct FCase
    {
        const char* What;
        FPatch Patch;
        const char* Field; // the error names it
    };
    // Some values would slip through a check done in 32 bits: 0x40000000 integers of 4 bytes come
    // to 2^32, which wraps to 0, and the offset 0xFFFFFFFC plus the sample's 12 integer bytes
    // wraps to 8.
    const FCase Cases[] = {
        {"header cut short", [](std::vector<uint8>& B) { B.resize(31); }, "header"},
        {"no bytes at all", [](std::vector<uint8>& B) { B.clear(); }, "header"},
        {"instruction section past the end", SetWord(3, 0xFFFFFF00u), "instruction offset"},
        {"more instruction bytes than the image", SetWord(0, 0xFFFFFFF8u), "instruction"},
        {"data past the end", SetWord(1, 100000), "data"},
        {"data offset past the end", SetWord(4, 0x7FFFFFFF), "data offset"},
        {"integer count too big", SetWord(2, 0x40000000), "integer count"},
        {"integer offset wraps", SetWord(5, 0xFFFFFFFCu), "integer offset"},
        {"string count word outside", SetWord(6, 0xFFFFFFFFu), "string offset"},
        {"string count too big",
         [&](std::vector<uint8>& B) { appStoreLittle32(B.data() + WordAt(B, 6), 0x7FFFFFFF); },
         "string count"},
        {"string without terminator",
         [&](std::vector<uint8>& B)
         {
             // One string running into the function section and the end.
             appStoreLittle32(B.data() + WordAt(B, 6), 1);
             // Steps over the count word to the first character of the first string.
             const uint32 First = WordAt(B, 6) + 4;
             // Filling everything up to the end leaves no zero character that could end the string
             // by chance.
             for (size_t I = First; I < B.size(); ++I)
                 B[I] = 0x41;
         },
         "string 0"},
        {"function count word outside", SetWord(7, uint32(-2)), "function offset"},
        {"function count too big",
         [&](std::vector<uint8>& B) { appStoreLittle32(B.data() + WordAt(B, 7), 0x10000000); },
         "function count"},
        {"last name cut", Resize(1), "function 2 name"},
        {"one entry more than written",
         [&](std::vector<uint8>& B) { appStoreLittle32(B.data() + WordAt(B, 7), 4); }, "function 3"},
    };
    const std::vector<uint8> Good = BuildBattleScriptImage(SampleBattleScriptContent());
    // The asset is filled first, since an empty one could not show that a refused load had cleared
    // it.
    ASSERT_TRUE(Load(Good));
    const std::string Before = ProgramText(*Script);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // Each case damages its own copy, so the patches do not add up.
        std::vector<uint8> Bad = Good;
        C.Patch(Bad);
        EXPECT_FALSE(Load(Bad));
        // Checking the field name catches an image that is refused, but for a different reason
        // than the case intends.
        EXPECT_NE(Utf8(Error).find(C.Field), std::string::npos) << Utf8(Error);
        EXPECT_EQ(ProgramText(*Script), Before);
    }
}

TEST_F(BattleScriptImageTest, EveryTruncationIsRefused)
{
    // The image ends with the last name's terminator: every shorter prefix
    // cuts something the header points at.
    const std::vector<uint8> Good = BuildBattleScriptImage(SampleBattleScriptContent());
    ASSERT_TRUE(Load(Good));
    const std::string Before = ProgramText(*Script);
    // Stops one byte short of the full size, as the whole image is valid.
    for (size_t Size = 0; Size < Good.size(); ++Size)
    {
        const std::vector<uint8> Cut(Good.begin(), Good.begin() + std::ptrdiff_t(Size));
        EXPECT_FALSE(Load(Cut)) << Size;
        EXPECT_FALSE(Error.IsEmpty()) << Size;
    }
    // One comparison after the loop will do: no load in it may succeed, so none could put back
    // contents that an earlier one had lost.
    EXPECT_EQ(ProgramText(*Script), Before);
}

TEST(BattleScriptImageSeedsTest, SeedsAreTheBuiltImages)
{
    // The fuzz target's corpus; VENDRAKE_UPDATE_FIXTURES=1 writes it.
    FBattleScriptImageContent Odd = SampleBattleScriptContent();
    Odd.FunctionSectionShift = 1;
    // 24 + 3 = 27 instruction bytes still hold three instructions, but every later section moves
    // by three bytes, and the function section by one more.
    Odd.ExtraInstructionBytes = 3;
    FBattleScriptImageContent OneEach;
    OneEach.Instructions = {{22, 0, 1, 1}};
    OneEach.Blob = {'x', 0};
    OneEach.Ints = {7};
    OneEach.Strings = {u"a.jx"};
    OneEach.Functions = {{0, u"main"}};
    const std::pair<const char*, std::vector<uint8>> Seeds[] = {
        {"sample.jxx", BuildBattleScriptImage(SampleBattleScriptContent())},
        {"odd_offsets.jxx", BuildBattleScriptImage(Odd)},
        {"one_each.jxx", BuildBattleScriptImage(OneEach)},
        {"empty_sections.jxx", BuildBattleScriptImage({})},
    };
    const std::filesystem::path Dir = std::filesystem::path(VDK_FIXTURE_DIR) / "Fuzz" / "BattleScriptImage";
    for (const auto& [Name, Bytes] : Seeds)
    {
        SCOPED_TRACE(Name);
        FBattleScriptImage Image;
        FString Error;
        // Read directly, without an asset, and before the branch below, so the seeds are checked
        // whether they are being written or compared.
        EXPECT_TRUE(BattleScriptImage_Read(Bytes.data(), int64(Bytes.size()), Image, Error)) << Utf8(Error);
        if (ShouldUpdateFixtures())
        {
            std::filesystem::create_directories(Dir);
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the next seed.
            std::ofstream(Dir / Name, std::ios::binary)
                .write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
            // A seed that was just written is not compared.
            continue;
        }
        // Binary mode on both sides keeps the bytes free of line-end conversion. A missing file
        // reads as no bytes and fails the comparison, because every built image has at least a
        // header.
        std::ifstream In(Dir / Name, std::ios::binary);
        const std::vector<uint8> Stored((std::istreambuf_iterator<char>(In)),
                                        std::istreambuf_iterator<char>());
        EXPECT_EQ(Stored, Bytes) << "VENDRAKE_UPDATE_FIXTURES=1 rewrites " << (Dir / Name).string();
    }
}
