/*
 * Tests the animation size report from the inside out: the format names, the figures measured on a
 * sequence in memory, and the CSV that a commandlet run leaves in the Binaries folder. MakeSet
 * builds sets whose key counts are small enough for the expected byte sizes to be worked out by
 * hand. The run tests save their packages and drop them from memory first, so the figures come
 * from the files. Lines and Fields then take the CSV apart for comparison by column.
 */
#include "Tests/Development/Src/QuorEditor/ContentTools/ContentToolsTestKit.h"

#include "Platform/Core/FString.h"
#include "Platform/Engine/AnimSet.h"

namespace
{
namespace fs = std::filesystem;

class AnimInfoTest : public FContentToolsTest
{
protected:
    // A set Name in Package with one sequence per entry of Keys (a null
    // entry where Keys is negative): Keys position keys, the last one moved.
    static UAnimSet* MakeSet(UObject* Outer, const TCHAR* Name, std::initializer_list<int32> Keys,
                             UClass* Class = nullptr)
    {
        auto* Set = ConstructObject<UAnimSet>(Class ? Class : UAnimSet::StaticClass(), Outer, FName(Name),
                                              RF_Standalone | RF_Public);
        // Two bone names, to match the two tracks that each sequence gets below.
        Set->TrackBoneNames = {FName(TEXT("Root")), FName(TEXT("Spine"))};
        int32 Index = 0;
        for (int32 N : Keys)
        {
            // A null entry leaves Index alone, so names stay in step with the real sequences: {4,
            // -1, 2} gives stride, a null and then pause.
            if (N < 0)
            {
                Set->Sequences.push_back(nullptr);
                continue;
            }
            static const TCHAR* const Names[] = {TEXT("stride"), TEXT("pause"), TEXT("leap")};
            auto* Seq = ConstructObject<UAnimSequence>(Set, FName(*FString::Printf(TEXT("Seq%d"), Index)));
            // A name number is not printed.
            Seq->SequenceName = FName(Names[Index % 3], Index + 1, FNAME_Add);
            ++Index;
            Seq->NumFrames = N;
            for (int32 T = 0; T < 2; ++T)
            {
                FRawAnimSequenceTrack Track;
                Track.PosKeys.assign(size_t(N), FVector(0, 0, float(T)));
                // Only the second track moves, so the first can be reduced to a single key. With
                // one key there is nothing to differ from, and with none back() would have no
                // element to answer.
                if (T == 1 && N > 1)
                    Track.PosKeys.back() = FVector(1, 2, 3);
                Track.RotKeys.assign(1, FQuat(0, 0, 0, 1));
                Seq->RawAnimData.push_back(Track);
            }
            Set->Sequences.push_back(Seq);
        }
        return Set;
    }
    // Splits at line feeds only. Text after the last one is not returned but trips the check at
    // the end; an empty text gives no lines.
    static std::vector<std::string> Lines(const std::string& Text)
    {
        std::vector<std::string> Out;
        size_t Start = 0;
        for (size_t I = 0; I < Text.size(); ++I)
            if (Text[I] == '\n')
            {
                Out.push_back(Text.substr(Start, I - Start));
                Start = I + 1;
            }
        EXPECT_EQ(Start, Text.size()) << "the last line ends with a line feed";
        return Out;
    }
    static std::vector<std::string> Fields(const std::string& Line)
    {
        // Starting with one empty field makes the count the number of commas plus one, so empty
        // columns are kept. Quotes get no special treatment.
        std::vector<std::string> Out(1);
        for (char C : Line)
        {
            if (C == ',')
                Out.emplace_back();
            else
                Out.back().push_back(C);
        }
        return Out;
    }
    std::string Csv() const { return Bytes(Binaries() / "AnimInfo.csv"); }
};

TEST_F(AnimInfoTest, FormatNames)
{
    // The names cover 0 to 5; a value outside on either side gives "?" and not a read past the
    // names.
    const std::pair<int32, const char*> Cases[] = {
        {0, "ACF_None"},
        {1, "ACF_Float96NoW"},
        {2, "ACF_Fixed48NoW"},
        {3, "ACF_IntervalFixed32NoW"},
        {4, "ACF_Fixed32NoW"},
        {5, "ACF_Float32NoW"},
        {6, "?"},
        {-1, "?"},
    };
    for (const auto& [Format, Name] : Cases)
        EXPECT_EQ(FString(GetCompressionFormatName(Format)).ToUtf8(), Name) << Format;
}

TEST_F(AnimInfoTest, TheSizeFiguresOfRawKeys)
{
    UAnimSet* Set = MakeSet(nullptr, TEXT("Set"), {4, 1});
    // Two tracks of 4 position keys and one rotation key; the first track's keys are all equal.
    const FAnimSizeFigures Moving = MeasureAnimSequence(Set->Sequences[0]);
    // A position key counts 12 bytes and a rotation key 16, so each track takes 4 * 12 + 16 = 64
    // and the two together 128.
    EXPECT_EQ(Moving.ApproxRawSize, 2 * (4 * 12 + 16));
    // The still track shrinks to one position key, 28 bytes, while the moving one keeps its 64: 92
    // in all.
    EXPECT_EQ(Moving.ApproxReducedSize, (12 + 16) + (4 * 12 + 16));
    // These sequences were given raw keys only, and the compressed figure then equals the raw one.
    EXPECT_EQ(Moving.ApproxCompressedSize, Moving.ApproxRawSize);
    // Num and Max are checked by order only, with the raw key bytes as the floor.
    EXPECT_GE(Moving.Max, Moving.Num);
    EXPECT_GE(Moving.Num, Moving.ApproxRawSize);
    EXPECT_EQ(Moving.ResourceSize, Moving.Max);
    const FAnimSizeFigures Still = MeasureAnimSequence(Set->Sequences[1]);
    EXPECT_EQ(Still.ApproxRawSize, 2 * (12 + 16));
    // One key per track leaves nothing to drop, so both figures stay at 56.
    EXPECT_EQ(Still.ApproxReducedSize, Still.ApproxRawSize);
    EXPECT_LT(Still.Num, Moving.Num);
}

TEST_F(AnimInfoTest, OneLinePerSequenceOfEveryExactAnimSet)
{
    UPackage* Package = CreatePackage(TEXT("CA_ANIM"));
    MakeSet(Package, TEXT("WalkSet"), {4, -1, 2});
    // The group is itself an animation set, but without sequences: it adds no row and only
    // lengthens the path of InnerSet.
    UObject* Group = ConstructObject<UAnimSet>(Package, FName(TEXT("Group")), RF_Standalone | RF_Public);
    MakeSet(Group, TEXT("InnerSet"), {3});
    SaveAndDrop(Package, {});
    UPackage* Other = CreatePackage(TEXT("CA_OTHER"));
    // A sequence that no set holds must not give a row.
    ConstructObject<UAnimSequence>(Other, FName(TEXT("Loose")), RF_Standalone);
    SaveAndDrop(Other, {});

    // One package is named bare and the other with its extension; both forms are accepted.
    ASSERT_EQ(RunCommandlet(FString(u"QvAnimInfo CA_ANIM CA_OTHER.upk")), 0);
    const std::vector<std::string> Rows = Lines(Csv());
    ASSERT_EQ(Rows.size(), 4u) << Csv();
    EXPECT_EQ(Rows[0], FString(AnimInfoCsvHeader).ToUtf8());
    EXPECT_EQ(Fields(Rows[0]).size(), 24u);
    EXPECT_EQ(Fields(Rows[0])[13], "DefaultCompressCompressedSize");
    // Export order: Walk's two sequences (the null entry writes nothing), then Group.Inner.
    std::vector<std::pair<std::string, std::string>> Names;
    for (size_t I = 1; I < Rows.size(); ++I)
    {
        const std::vector<std::string> F = Fields(Rows[I]);
        // This must stop the test on a short row, since columns up to 23 are read below.
        ASSERT_EQ(F.size(), 24u) << Rows[I];
        Names.emplace_back(F[0], F[1]);
        // No scheme: the three groups of figures are the same.
        for (int32 K = 0; K < 6; ++K)
        {
            // Columns 2 to 7, 8 to 13 and 14 to 19 are the three groups; with K = 0 the columns
            // compared are 2, 8 and 14.
            EXPECT_EQ(F[2 + K], F[8 + K]);
            EXPECT_EQ(F[8 + K], F[14 + K]);
        }
        EXPECT_EQ(F[20], "-");
        EXPECT_EQ(F[21], "ACF_None");
        EXPECT_EQ(F[22], "ACF_None");
        EXPECT_EQ(F[23], "ACF_None");
    }
    EXPECT_EQ(Names,
              (std::vector<std::pair<std::string, std::string>>{{"CA_ANIM.WalkSet", "stride"},
                                                                {"CA_ANIM.WalkSet", "pause"},
                                                                {"CA_ANIM.Group.InnerSet", "stride"}}));
    // The first row is the sequence with 4 position keys per track, hence the same 128 as in the
    // in-memory test.
    EXPECT_EQ(Fields(Rows[1])[5], std::to_string(2 * (4 * 12 + 16)));
}

TEST_F(AnimInfoTest, WithNoPackageEveryPackageFileIsRead)
{
    UPackage* Package = CreatePackage(TEXT("CA_ONE"));
    MakeSet(Package, TEXT("RunSet"), {2});
    SaveAndDrop(Package, {});
    WriteSamplePackage("EF_SAMPLE"); // holds no animation set
    ASSERT_EQ(RunCommandlet(FString(u"QvAnimInfo")), 0);
    const std::vector<std::string> Rows = Lines(Csv());
    ASSERT_EQ(Rows.size(), 2u);
    EXPECT_EQ(Fields(Rows[1])[0], "CA_ONE.RunSet");
}

TEST_F(AnimInfoTest, ANamedPackageWithoutAFileWritesNothing)
{
    // The earlier content shows that a run refused for a missing package leaves an existing CSV
    // alone.
    Dir.Write("Game/Binaries/AnimInfo.csv", "old");
    EXPECT_EQ(RunCommandlet(FString(u"QvAnimInfo NO_SUCH")), -1);
    EXPECT_EQ(Csv(), "old");
    // A CSV that cannot be written.
    fs::remove(Binaries() / "AnimInfo.csv");
    // A folder standing at the file's path makes opening it for writing fail whatever rights the
    // user has. The file has to be removed first, or the folder could not be made.
    fs::create_directories(Binaries() / "AnimInfo.csv");
    EXPECT_EQ(RunCommandlet(FString(u"QvAnimInfo")), -1);
}
} // namespace
