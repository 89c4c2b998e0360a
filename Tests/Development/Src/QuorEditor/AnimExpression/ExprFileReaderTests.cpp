// The ".expr" reader: line ends, the five sections and what each line
// yields, the faulty lines (named in the error, the asset left as it was),
// and the sample file through the game's asset on the five-bone skeleton.
#include "Development/Src/QuorEditor/AnimExpression/ExprFileReader.h"

#include "Tests/Development/Src/QuorGame/Anim/AnimTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace QuorAnimKit;

namespace
{
// The macro and the path are string literals joined when compiling, so the test finds the sample
// whatever the working directory is.
const std::string SamplePath = VDK_SOURCE_DIR "/Content/Editor/Samples/JawFollowsHead.expr";

// %g drops trailing zeros and keeps six significant digits, so 10.0f prints as "10" and the
// expected dumps stay short.
std::string Num(float Value)
{
    char Buffer[32];
    std::snprintf(Buffer, sizeof(Buffer), "%g", double(Value));
    return Buffer;
}

// Everything an import writes, in one line.
std::string Dump(const UAnimExpressionAsset* A)
{
    // The section labels are written even when a list is empty, so two dumps are equal only if the
    // same records stand in the same lists. Comparing dumps taken before and after an import shows
    // whether it changed the asset, to the digits printed.
    std::string Out = "scale " + Num(A->UnitScale) + "; names";
    for (const FString& Name : A->BoneNames)
        Out += " " + Name.ToUtf8();
    Out += "; expr";
    // Each entry reads slot.channel@root: "0.5@2" is name slot 0, channel 5, computed by the
    // record at index 2.
    for (const FAnimExpression& E : A->Expressions)
        Out += " " + std::to_string(E.BoneSlot) + "." + std::to_string(E.Channel) + "@" +
               std::to_string(E.RootNode);
    Out += "; nodes";
    for (const FAnimExprNode& N : A->ExprNodes)
        Out += " " + std::to_string(N.Op) + "(" + Num(N.Constant) + "," + std::to_string(N.Left) + "," +
               std::to_string(N.Right) + ")";
    Out += "; rot";
    for (const FAnimExprRestRotation& R : A->RestRotations)
        Out += " " + std::to_string(R.BoneSlot) + "=" + Num(R.Rotation.X) + "," + Num(R.Rotation.Y) + "," +
               Num(R.Rotation.Z);
    Out += "; mat";
    for (const FAnimExprRestMatrix& M : A->RestMatrices)
    {
        Out += " " + std::to_string(M.BoneSlot) + "=";
        for (int32 I = 0; I < 16; ++I)
            Out += (I ? "," : "") + Num(M.Matrix[I]);
    }
    Out += "; order";
    for (const FAnimExprRotationMode& R : A->RotationModes)
        Out += " " + std::to_string(R.BoneSlot) + "=" + std::to_string(R.Mode);
    return Out;
}

// Gives the first match, or -1 when the name is absent, which no valid slot equals, so a missing
// name makes a slot comparison fail.
int32 FindIndex(const TArray<FString>& Names, const TCHAR* Name)
{
    for (size_t I = 0; I < Names.size(); ++I)
        if (Names[I] == Name)
            return int32(I);
    return -1;
}

// The dump after an import that brings no records. The scale is 10 unless an [EXPORTSCALE] section
// sets it.
const std::string EmptyAsset = "scale 10; names; expr; nodes; rot; mat; order";

// Each test gets its own asset, built after the class setup in SetUp and released with the object
// system in TearDown. Within one test the asset is kept between calls of Import, which lets tests
// check what a later import replaces or leaves alone.
class ExprFileReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UAnimExpressionAsset::StaticClass();
        UObject::StaticInitClasses();
        Asset = ConstructObject<UAnimExpressionAsset>(GetTransientPackage());
    }
    void TearDown() override { UObject::StaticExit(); }

    bool Import(const std::string& Bytes)
    {
        // The reader works from a pointer into Text, so the bytes are held in a member that
        // outlives the call. The length is passed separately, which lets a NUL byte inside the
        // text count as data.
        Text = Bytes;
        FExprFileReader Reader;
        const bool bOk = Reader.Import(std::make_unique<FMemoryReader>(Text.data(), int64(Text.size())),
                                       FString(TEXT("test.expr")), Asset);
        // Error is overwritten by each import, so it describes the latest one only and is empty
        // after a success.
        Error = Reader.GetError().ToUtf8();
        return bOk;
    }
    // The lines ReadLine gives for Bytes.
    static std::vector<std::string> Lines(const std::string& Bytes)
    {
        FExprFileReader Reader;
        // Open and ReadLine are used without Import, so only the splitting into lines is tested
        // and section rules play no part.
        Reader.Open(std::make_unique<FMemoryReader>(Bytes.data(), int64(Bytes.size())));
        std::vector<std::string> Out;
        while (Reader.ReadLine())
            Out.emplace_back(Reader.GetLine());
        return Out;
    }

    UAnimExpressionAsset* Asset = nullptr;
    std::string Text;
    std::string Error;
};

struct FLinesCase
{
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Lines;
};

TEST_F(ExprFileReaderTest, LinesEndAtCrLfAndTheirPairs)
{
    // CR LF and LF CR each end one line, so "y\n\rz" has no empty line between y and z. In
    // "a\r\r\nb" the first CR ends "a" and the CR LF after it ends an empty line. An end at the
    // close of the text adds no further line, and a last line without an end still counts.
    const FLinesCase Cases[] = {
        {"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
        {"Mixed", "x\r\ny\n\rz\rw\n", {"x", "y", "z", "w"}},
        {"LfCrLf", "\n\r\n", {"", ""}},
        {"LfLf", "a\n\nb\n", {"a", "", "b"}},
        {"NoEndOnTheLast", "a\nbc", {"a", "bc"}},
        {"BlanksKept", " a \t\r\n", {" a \t"}},
        {"LoneCr", "\r", {""}},
        {"Empty", "", {}},
        {"NulKept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const FLinesCase& C : Cases)
        EXPECT_EQ(Lines(C.Bytes), C.Lines) << C.Name;
}

struct FImportCase
{
    const char* Name;
    std::string Text;
    std::string Asset; // Dump of the asset after a successful import
};

TEST_F(ExprFileReaderTest, SectionsYieldTheirRecords)
{
    // Numbers are read from the front and the rest of the line is ignored, so "3.25 metres" is
    // 3.25. A rotation order keeps its low byte: 258 is 256 + 2 and gives 2, -1 gives 255.
    // Expressions append to one shared record list: 2*3+a.posx fills records 0 to 2 with root 2,
    // and the next expression adds record 3 as its own root. NECK finds the slot of Neck, while
    // blanks around a key belong to the name.
    const FImportCase Cases[] = {
        {"ExportScale", "[EXPORTSCALE]\n12.5\n", "scale 12.5; names; expr; nodes; rot; mat; order"},
        {"ExportScaleBlanksAndTail", "[EXPORTSCALE]\n  3.25 metres\n",
         "scale 3.25; names; expr; nodes; rot; mat; order"},
        {"LastScaleWins", "[EXPORTSCALE]\n2\n[EXPORTSCALE]\n-4e1\n",
         "scale -40; names; expr; nodes; rot; mat; order"},
        {"OnlyHeaders", "\n[EXPRESSION]\r\n\r\n[BASEROT]\n[2LCLMATRIX]\n[ROTORDER]\n[EXPORTSCALE]\n\n",
         EmptyAsset},
        {"Nothing", "", EmptyAsset},
        {"ExpressionSplitsAtTheLastDot", "[EXPRESSION]\narm.L.roty=a.rotx\n",
         "scale 10; names arm.L a; expr 0.5@0; nodes 36(0,1,-1); rot; mat; order"},
        {"EveryTargetWord",
         "[EXPRESSION]\nb.scalx=1\nb.scaly=1\nb.scalz=1\nb.rotx=1\nb.roty=1\nb.rotz=1\nb.etrnx=1\nb.etrny=1\n"
         "b.etrnz=1\nb.sclx=1\nb.scly=1\nb.sclz=1\nb.posx=1\nb.posy=1\nb.posz=1\n",
         "scale 10; names b; expr 0.1@0 0.2@1 0.3@2 0.4@3 0.5@4 0.6@5 0.7@6 0.8@7 0.9@8 0.1@9 0.2@10 0.3@11 "
         "0.7@12 "
         "0.8@13 0.9@14; nodes 32(1,-1,-1) 32(1,-1,-1) 32(1,-1,-1) 32(1,-1,-1) 32(1,-1,-1) 32(1,-1,-1) "
         "32(1,-1,-1) "
         "32(1,-1,-1) 32(1,-1,-1) 32(1,-1,-1) 32(1,-1,-1) 32(1,-1,-1) 32(1,-1,-1) 32(1,-1,-1) 32(1,-1,-1); "
         "rot; "
         "mat; order"},
        {"ExpressionsShareNodesAndNames", "[EXPRESSION]\nNeck.rotx=2*3+a.posx\nNECK.roty=neck.rotx\n",
         "scale 10; names Neck a; expr 0.4@2 0.5@3; nodes 32(6,-1,-1) 33(0,1,-1) 19(0,0,1) 36(0,0,-1); rot; "
         "mat; "
         "order"},
        {"BaseRotation", "[BASEROT]\nhip=10, 20,30 extra\n",
         "scale 10; names hip; expr; nodes; rot 0=10,20,30; mat; order"},
        {"LocalMatrix", "[2LCLMATRIX]\nm=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\n",
         "scale 10; names m; expr; nodes; rot; mat 0=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16; order"},
        {"RotationOrderKeepsTheLowByte", "[ROTORDER]\nj=258\nk= -1\nl=+3x\n",
         "scale 10; names j k l; expr; nodes; rot; mat; order 0=2 1=255 2=3"},
        {"KeysAsTheyStand", "[BASEROT]\n hip =1,2,3\n",
         "scale 10; names  hip ; expr; nodes; rot 0=1,2,3; mat; order"},
        {"SectionsInAnyOrderAndAgain",
         "[ROTORDER]\njaw=1\n[EXPRESSION]\njaw.roty=head.roty*0.5\n[ROTORDER]\nhead=0\n[EXPORTSCALE]\n1\n",
         "scale 1; names jaw head; expr 0.5@2; nodes 37(0,1,-1) 32(0.5,-1,-1) 21(0,0,1); rot; mat; order 0=1 "
         "1=0"},
        {"CrLfFile", "[EXPORTSCALE]\r\n2\r\n[BASEROT]\r\nx=1,2,3\r\n",
         "scale 2; names x; expr; nodes; rot 0=1,2,3; mat; order"},
        {"CodePageNames", "[BASEROT]\n\x8a\xe7=1,2,3\n",
         "scale 10; names 顔; expr; nodes; rot 0=1,2,3; mat; order"},
    };
    for (const FImportCase& C : Cases)
    {
        // The cases run on one asset, so each also shows that an import clears what the last one
        // left. OnlyHeaders follows a scale of -40 and still expects 10.
        EXPECT_TRUE(Import(C.Text)) << C.Name << ": " << Error;
        EXPECT_EQ(Error, "") << C.Name;
        EXPECT_EQ(Dump(Asset), C.Asset) << C.Name;
    }
}

struct FFaultCase
{
    const char* Name;
    std::string Text;
    // One text per faulty line, often only the start of the message. The test also compares the
    // number of entries with the number of error lines, so none may be left out.
    std::vector<std::string> Faults; // texts the error holds, in order
};

TEST_F(ExprFileReaderTest, AnyFaultyLineRefusesTheFileAndNamesTheLine)
{
    // A header must match exactly: "[EXPORTSCALE] " with a blank is an ordinary line, so it and
    // the "1" below it both stand before the first header and give two faults. Expressions split
    // at the first "=", which leaves "a.b=c" to the parser. The NUL case passes its length, 11
    // bytes of header and 6 of line, because a plain literal would end at the NUL.
    const FFaultCase Cases[] = {
        {"BeforeTheFirstHeader",
         "12.5\n[EXPORTSCALE]\n1\n",
         {"test.expr(1): a line before the first section header: 12.5"}},
        {"HeaderWithATrailingBlank", "[EXPORTSCALE] \n1\n", {"test.expr(1): ", "test.expr(2): "}},
        {"HeaderInLowerCase", "[exportscale]\n", {"test.expr(1): a line before the first section header"}},
        {"ScaleWithEquals",
         "[EXPORTSCALE]\nscale=2\n",
         {"test.expr(2): [EXPORTSCALE] takes a number alone: scale=2"}},
        {"ScaleNotANumber", "[EXPORTSCALE]\nabc\n", {"test.expr(2): "}},
        {"ScaleNotFinite",
         "[EXPORTSCALE]\nnan\ninf\n1e99\n",
         {"test.expr(2): ", "test.expr(3): ", "test.expr(4): "}},
        {"ChannelWordWithABlank",
         "[EXPRESSION]\nBone.rotx =a.rotx\n",
         {"test.expr(2): unknown channel \"rotx \": Bone.rotx =a.rotx"}},
        {"ChannelWordNotATarget",
         "[EXPRESSION]\nBone.nvisib=1\n",
         {"test.expr(2): unknown channel \"nvisib\""}},
        {"ExpressionSplitsAtTheFirstEquals",
         "[EXPRESSION]\nBone.posx=a.b=c\n",
         {"test.expr(2): the expression does not parse: Bone.posx=a.b=c"}},
        {"EmptyExpression", "[EXPRESSION]\nBone.posx=\n", {"test.expr(2): the expression does not parse"}},
        {"KeyWithoutADot", "[EXPRESSION]\nBoneposx=1\n", {"test.expr(2): the key is not object.channel"}},
        {"NoEquals", "[EXPRESSION]\nBone.posx\n", {"test.expr(2): the line has no \"=\""}},
        {"RemainderByZero",
         "[EXPRESSION]\nb.posx=a.posx % 0\n",
         {"test.expr(2): \"%\" by a divisor that truncates to 0"}},
        {"AvOfNothing", "[EXPRESSION]\nb.posx=av()\n", {"test.expr(2): av() of nothing has no value"}},
        {"Visibility", "[EXPRESSION]\nb.posx=a.nvisib\n", {"test.expr(2): a visibility reference"}},
        {"BaseRotationShort", "[BASEROT]\nhip=1,2\n", {"test.expr(2): [BASEROT] takes object=x,y,z"}},
        {"BaseRotationBlankBeforeComma", "[BASEROT]\nhip=1 ,2,3\n", {"test.expr(2): "}},
        {"BaseRotationNoEquals", "[BASEROT]\nhip 1,2,3\n", {"test.expr(2): the line has no \"=\""}},
        {"MatrixShort",
         "[2LCLMATRIX]\nm=1,2,3\n",
         {"test.expr(2): [2LCLMATRIX] takes object= and sixteen numbers"}},
        {"OrderNotANumber", "[ROTORDER]\nj=x\n", {"test.expr(2): [ROTORDER] takes object=n"}},
        {"NulInALine", std::string("[ROTORDER]\nj=1\0x\n", 17), {"test.expr(2): the line holds a NUL byte"}},
        {"OneBadAmongGood",
         "[EXPORTSCALE]\n3\n[EXPRESSION]\na.posx=1\nb.posx=2 +\nc.posx=3\n",
         {"test.expr(5): the expression does not parse: b.posx=2 +"}},
    };
    for (const FFaultCase& C : Cases)
    {
        // Puts known contents into the asset before each case, so that a refused file which had
        // cleared or partly filled it would show in the dump.
        ASSERT_TRUE(Import("[EXPORTSCALE]\n7\n[BASEROT]\nold=1,2,3\n"));
        const std::string Before = Dump(Asset);
        EXPECT_FALSE(Import(C.Text)) << C.Name;
        EXPECT_EQ(Dump(Asset), Before) << C.Name << ": the asset keeps its old contents";
        size_t At = 0;
        for (const std::string& Fault : C.Faults)
        {
            // The search starts behind the previous match, which checks the order of the faults as
            // well as their presence. After a miss At stays where it was, so the remaining texts
            // are still looked for.
            const size_t Found = Error.find(Fault, At);
            EXPECT_NE(Found, std::string::npos) << C.Name << ": '" << Fault << "' in\n" << Error;
            At = Found == std::string::npos ? At : Found + Fault.size();
        }
        // Error lines are joined by line breaks with none after the last, so the count is the
        // number of breaks plus one.
        const size_t Listed = size_t(std::count(Error.begin(), Error.end(), '\n')) + 1;
        EXPECT_EQ(Listed, C.Faults.size()) << C.Name << ": one error line per faulty line\n" << Error;
    }
}

TEST_F(ExprFileReaderTest, ManyFaultsAreListedUpToTheLimitAndCounted)
{
    // This local Text hides the fixture's member of the same name, and Import copies it there.
    std::string Text = "[EXPRESSION]\n";
    for (int32 I = 0; I < FExprFileReader::MaxListedErrors + 5; ++I)
        Text += "bad\n";
    EXPECT_FALSE(Import(Text));
    EXPECT_EQ(std::count(Error.begin(), Error.end(), '\n'), FExprFileReader::MaxListedErrors);
    EXPECT_NE(Error.find("test.expr(21): "), std::string::npos);
    EXPECT_EQ(Error.find("test.expr(22): "), std::string::npos);
    EXPECT_NE(Error.find("test.expr: 5 more faulty lines"), std::string::npos) << Error;
}

TEST_F(ExprFileReaderTest, AFileThatCannotBeOpenedOrNoAssetChangesNothing)
{
    FTestScratchDir Dir;
    ASSERT_TRUE(Import("[EXPORTSCALE]\n7\n[BASEROT]\nold=1,2,3\n"));
    const std::string Before = Dump(Asset);

    // One reader serves all the imports below, which shows that a failed import does not spoil the
    // next and that the old error is cleared by a success.
    FExprFileReader Reader;
    const FString Missing = FString::FromUtf8((Dir.Path / "missing.expr").string());
    EXPECT_FALSE(Reader.Import(Missing, Asset));
    EXPECT_EQ(Reader.GetError().ToUtf8(),
              (Dir.Path / "missing.expr").string() + ": the file cannot be opened");
    EXPECT_EQ(Dump(Asset), Before);

    Dir.Write("ok.expr", "[EXPORTSCALE]\n2\n");
    // The file exists and is well formed, so the null asset is the only reason left for the
    // refusal.
    EXPECT_FALSE(Reader.Import(FString::FromUtf8((Dir.Path / "ok.expr").string()), nullptr));
    EXPECT_FALSE(Reader.GetError().IsEmpty());
    EXPECT_TRUE(Reader.Import(FString::FromUtf8((Dir.Path / "ok.expr").string()), Asset))
        << Reader.GetError().ToUtf8();
    EXPECT_EQ(Reader.GetError().ToUtf8(), "");
    EXPECT_EQ(Dump(Asset), "scale 2; names; expr; nodes; rot; mat; order")
        << "a new import replaces everything";
}

TEST(ExprTargetChannelTest, FifteenWordsExactCase)
{
    // Scale and translation have two spellings each, so fifteen words lead to nine channels: 1 to
    // 3 scale, 4 to 6 rotation, 7 to 9 translation. A result of 0 means the word is no target,
    // which covers other case, a trailing blank and the empty word.
    const std::pair<const char*, int32> Cases[] = {
        {"scalx", 1}, {"scaly", 2}, {"scalz", 3}, {"rotx", 4},   {"roty", 5}, {"rotz", 6}, {"etrnx", 7},
        {"etrny", 8}, {"etrnz", 9}, {"sclx", 1},  {"scly", 2},   {"sclz", 3}, {"posx", 7}, {"posy", 8},
        {"posz", 9},  {"POSX", 0},  {"rotx ", 0}, {"nvisib", 0}, {"", 0},
    };
    for (const auto& [Word, Channel] : Cases)
        EXPECT_EQ(FindTargetChannel(Word), Channel) << "'" << Word << "'";
}

// The sample file holds the game's sample asset: the jaw opens by half the
// head's pitch.
class ExprSampleTest : public FQuorAnimTest
{
};

TEST_F(ExprSampleTest, TheSampleFileMakesTheJawFollowTheHead)
{
    UAnimExpressionAsset* Asset = ConstructObject<UAnimExpressionAsset>(Comp);
    FExprFileReader Reader;
    ASSERT_TRUE(Reader.Import(FString::FromUtf8(SamplePath), Asset)) << Reader.GetError().ToUtf8();
    // The expression entry 1.5@2 drives slot 1, the jaw, on channel 5, which is roty. Record 2
    // multiplies record 0, the head's roty, by record 1, the constant 0.5.
    EXPECT_EQ(Dump(Asset),
              "scale 1; names head jaw; expr 1.5@2; nodes 37(0,0,-1) 32(0.5,-1,-1) 21(0,0,1); rot; "
              "mat 0=1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1; order 1=1");

    // Starts from the reference pose with one atom per bone in skeleton order, so the bone indexes
    // Head and Jaw also index Atoms.
    TArray<FBoneAtom> Atoms;
    for (const FMeshBone& Bone : Mesh->RefSkeleton)
        Atoms.push_back({Bone.Orientation, Bone.Position, 1.0f});
    Atoms[Head].Rotation = FQuat(FVector(0, 1, 0), 40.0f * PI / 180.0f);
    Asset->Apply(Mesh, Atoms, false);
    // Half of the head's 40 degrees about the same Y axis.
    const FQuat Expected(FVector(0, 1, 0), 20.0f * PI / 180.0f);
    // A quaternion and its negation are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(Expected | Atoms[Jaw].Rotation), 1.0f, 1e-4f);
    // The expression drives rotation alone; these two checks hold the jaw's position as well.
    EXPECT_NEAR(Atoms[Jaw].Translation.X, 1.0f, 1e-3f);
    EXPECT_NEAR(Atoms[Jaw].Translation.Z, -1.0f, 1e-3f);
}
} // namespace

namespace
{
// A CR LF file of every section and all eighteen functions (a fuzz seed).
TEST_F(ExprFileReaderTest, AFileOfEveryConstructImports)
{
    FExprFileReader Reader;
    ASSERT_TRUE(Reader.Import(
        FString::FromUtf8(VDK_FIXTURE_DIR "/Fuzz/AnimExpressionText/every-section.expr"), Asset))
        << Reader.GetError().ToUtf8();
    EXPECT_EQ(Asset->UnitScale, 2.5f);
    // ASSERT guards the sizes that matter later: the loop over Expressions at the end would pass
    // without checking anything if the list were empty.
    ASSERT_EQ(Asset->Expressions.size(), 6u);
    EXPECT_EQ(Asset->BoneNames[0].ToUtf8(), "neck");
    EXPECT_EQ(Asset->RestRotations.size(), 1u);
    EXPECT_EQ(Asset->RestMatrices.size(), 1u);
    ASSERT_EQ(Asset->RotationModes.size(), 1u);
    EXPECT_EQ(Asset->RotationModes[0].Mode, 2);
    // Channels up to 6, scale and rotation, are expected on slot 0, the neck, and the translation
    // channels 7 to 9 on arm.L. The slot of arm.L is looked up because it depends on the order in
    // which the file first mentions its names.
    for (const FAnimExpression& E : Asset->Expressions)
        EXPECT_EQ(E.BoneSlot, E.Channel <= 6 ? 0 : FindIndex(Asset->BoneNames, TEXT("arm.L")));
}
} // namespace
