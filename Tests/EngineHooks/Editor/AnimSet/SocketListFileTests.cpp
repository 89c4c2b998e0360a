/*
 * Checks the socket list format from both sides: the exact text written, the rules for reading
 * lines, and what import and export do to a mesh and report on failure. The tests share a small
 * rooted mesh with the bones Root, Spine and R_Hand. A scripted UI takes its bone choices from
 * Answers and logs what it was shown in Messages and Captions, so a test sets Answers before the
 * import and reads the logs afterwards. Tests of the line rules call the reader directly on text,
 * while the others go through files in a scratch folder.
 */
#include "EngineHooks/Editor/AnimSet/SocketListFile.h"
#include "Tests/Support/TestSupport.h"

#include "Platform/Core/Object/Class.h"

#include <gtest/gtest.h>

namespace
{
class SocketListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        Mesh = ConstructObject<USkeletalMesh>(nullptr, FName(TEXT("CC0010_SK_00")));
        // The fixture is not an object the collector can see through, so the root set is what
        // keeps the mesh alive during a test.
        Mesh->AddToRoot();
        for (const TCHAR* Bone : {TEXT("Root"), TEXT("Spine"), TEXT("R_Hand")})
        {
            FMeshBone B;
            B.Name = FName(Bone);
            Mesh->RefSkeleton.push_back(B);
        }
    }
    void TearDown() override
    {
        // The mesh has to leave the root set first, or the collection below would keep it.
        Mesh->RemoveFromRoot();
        UObject::CollectGarbage();
    }

    // Appends to the mesh's list, so the order of calls is the order of the socket numbers in an
    // export. The defaults are the values a socket gets when its record leaves those lines out.
    USkeletalMeshSocket* AddSocket(const TCHAR* Name, const TCHAR* Bone, FVector Location = FVector(),
                                   FRotator Rotation = FRotator(), FVector Scale = FVector(1, 1, 1))
    {
        auto* Socket = ConstructObject<USkeletalMeshSocket>(Mesh);
        Socket->SocketName = FName(Name);
        Socket->BoneName = FName(Bone);
        Socket->RelativeLocation = Location;
        Socket->RelativeRotation = Rotation;
        Socket->RelativeScale = Scale;
        Mesh->Sockets.push_back(Socket);
        return Socket;
    }
    FString PathOf(const char* Name) const { return FString::FromUtf8((Scratch.Path / Name).string()); }

    // The UI of a run: every message shown, every caption asked, and the
    // answers the bone combo gives in turn (-1: cancel).
    FSocketListUI RecordingUI()
    {
        FSocketListUI UI;
        // The callbacks hold the fixture's pointer, so the returned UI must not be used after the
        // test ends.
        UI.ShowMessage = [this](const FString& Message) { Messages.push_back(Message); };
        UI.ChooseBone = [this](const FString& Title, const FString& Caption, const TArray<FString>& Options,
                               int32& Choice) {
            EXPECT_EQ(Title, FString(TEXT("Choose Bone")));
            // The choice arrives preset to the first bone, and the options are expected to cover
            // the whole skeleton, so an answer is an index into RefSkeleton.
            EXPECT_EQ(Choice, 0);
            EXPECT_EQ(Options.size(), Mesh->RefSkeleton.size());
            Captions.push_back(Caption);
            // With no answers left the choice counts as cancelled, so a question the test did not
            // expect makes the import fail instead of picking a bone.
            const int32 Answer = Answers.empty() ? -1 : Answers.front();
            if (!Answers.empty())
                Answers.erase(Answers.begin());
            // Choice is left untouched on a cancel; the return value alone tells the caller.
            if (Answer < 0)
                return false;
            Choice = Answer;
            return true;
        };
        return UI;
    }
    // Reads Text into sockets of the mesh; fails the test when it does not read.
    TArray<USkeletalMeshSocket*> Read(std::u16string_view Text)
    {
        TArray<USkeletalMeshSocket*> Sockets;
        FString Message;
        // A fatal assertion cannot be used in a function that returns a value, so a failed read is
        // recorded here and callers check the size before they index the result.
        EXPECT_TRUE(SocketList_Read(Text, *Mesh, Sockets, Message)) << Message.ToUtf8();
        return Sockets;
    }

    FTestScratchDir Scratch;
    USkeletalMesh* Mesh = nullptr;
    TArray<FString> Messages;
    TArray<FString> Captions;
    TArray<int32> Answers;
};

// Pins the text byte for byte: tab-indented fields, six decimals for floats, plain integers for
// rotations, and a blank line after each record, the last one included.
TEST_F(SocketListTest, ARecordIsSixLinesAndAnEmptyOneWithCrLf)
{
    AddSocket(TEXT("Weapon"), TEXT("R_Hand"), FVector(1.5f, -2, 0.25f), FRotator(16384, -100, 3),
              FVector(1, 2, 0.5f));
    AddSocket(TEXT("Head"), TEXT("Spine"));
    EXPECT_EQ(SocketList_Format(Mesh->Sockets),
              FString(TEXT("SocketNo[0]\r\n"
                           "\tSocketName: Weapon\r\n"
                           "\tBoneName: R_Hand\r\n"
                           "\tRelativeLocation: X(1.500000) Y(-2.000000) Z(0.250000)\r\n"
                           "\tRelativeRotation: Pitch(16384) Yaw(-100) Roll(3)\r\n"
                           "\tRelativeScale: X(1.000000) Y(2.000000) Z(0.500000)\r\n"
                           "\r\n"
                           "SocketNo[1]\r\n"
                           "\tSocketName: Head\r\n"
                           "\tBoneName: Spine\r\n"
                           "\tRelativeLocation: X(0.000000) Y(0.000000) Z(0.000000)\r\n"
                           "\tRelativeRotation: Pitch(0) Yaw(0) Roll(0)\r\n"
                           "\tRelativeScale: X(1.000000) Y(1.000000) Z(1.000000)\r\n"
                           "\r\n")));
    EXPECT_EQ(SocketList_DefaultFileName(*Mesh), FString(TEXT("SocketList_CC0010_SK_00.vkt")));
    EXPECT_EQ(SocketList_FileFilter(), FString(TEXT("SocketList files (*.vkt)|*.vkt|All files (*.*)|*.*")));
}

TEST_F(SocketListTest, AMeshWithoutSocketsGivesAnEmptyFile)
{
    EXPECT_TRUE(SocketList_Export(*Mesh, PathOf("Empty.vkt")).IsEmpty());
    // Not even a byte-order mark is written here, unlike the export of a mesh with sockets.
    EXPECT_EQ(Scratch.Read("Empty.vkt"), "");
}

TEST_F(SocketListTest, ExportThenImportGivesBackEverySocketAndName)
{
    // The values stress the format: names outside ASCII, a location that uses all six decimals,
    // and rotations beyond a half turn's signed 16-bit range that must come back without being
    // wrapped.
    AddSocket(u"武器_R", TEXT("R_Hand"), FVector(12.345678f, -0.5f, 100), FRotator(-32768, 65535, 7),
              FVector(0.25f, 1, 3));
    AddSocket(u"Ωmega", TEXT("Spine"), FVector(0, 0, -7.125f), FRotator(1, 2, 3));
    AddSocket(TEXT("Root_01"), TEXT("Root"));
    TArray<USkeletalMeshSocket*> Before = Mesh->Sockets;

    ASSERT_TRUE(SocketList_Export(*Mesh, PathOf("SocketList.vkt")).IsEmpty());
    // These three bytes are the UTF-8 byte-order mark. It decides how the file is read back:
    // without a mark each byte becomes one character, which would break the first two names.
    EXPECT_EQ(Scratch.Read("SocketList.vkt").substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_TRUE(SocketList_Import(*Mesh, PathOf("SocketList.vkt"), RecordingUI()));
    EXPECT_TRUE(Messages.empty());

    ASSERT_EQ(Mesh->Sockets.size(), Before.size());
    for (size_t I = 0; I < Before.size(); ++I)
    {
        const USkeletalMeshSocket& A = *Before[I];
        const USkeletalMeshSocket& B = *Mesh->Sockets[I];
        // Import builds new sockets owned by the mesh instead of writing into the old ones, so
        // Before still holds the original values to compare with.
        EXPECT_NE(&A, &B);
        EXPECT_EQ(B.GetOuter(), Mesh);
        EXPECT_EQ(B.SocketName.ToString(), A.SocketName.ToString()) << I;
        EXPECT_EQ(B.BoneName, A.BoneName) << I;
        EXPECT_NEAR(B.RelativeLocation.X, A.RelativeLocation.X, 1e-6) << I;
        EXPECT_NEAR(B.RelativeLocation.Y, A.RelativeLocation.Y, 1e-6) << I;
        EXPECT_NEAR(B.RelativeLocation.Z, A.RelativeLocation.Z, 1e-6) << I;
        EXPECT_EQ(B.RelativeRotation, A.RelativeRotation) << I;
        // Compared exactly because 0.25, 1 and 3 survive the six-decimal text without rounding.
        EXPECT_EQ(B.RelativeScale, A.RelativeScale) << I;
    }
}

TEST_F(SocketListTest, RecordsReadByTheLineRules)
{
    // One text and what it must read as: how many sockets result, and the full contents of one of
    // them. Fields the text does not set are expected at their defaults, namely no name, no bone,
    // zero location and rotation, and a scale of one.
    struct FCase
    {
        const char* What;
        std::u16string_view Text;
        size_t Sockets;
        size_t Checked;             // the socket whose fields follow
        const TCHAR* SocketName;    // nullptr: None
        const TCHAR* BoneName;      // nullptr: None
        FVector Location;
        FRotator Rotation;
        FVector Scale;
    };
    // Two cases traced: numbers 0 and 2 give three sockets, and index 1 is the filler with
    // defaults. In "X(2) Y(oops) Z(4)" reading stops at Y, so the scale becomes (2, 1, 1) and the
    // 4 is never reached; "X(nan)" stops at the first value, so that location stays zero.
    const FCase Cases[] = {
        {"numbers that skip make the sockets between with defaults",
         u"SocketNo[0]\n\tSocketName: A\nSocketNo[2]\n\tSocketName: C\n", 3, 1, nullptr, nullptr, {}, {}, {1, 1, 1}},
        {"a record without a scale line keeps the default scale",
         u"SocketNo[0]\n\tRelativeLocation: X(1) Y(2) Z(3)\n\tRelativeRotation: Pitch(4) Yaw(5) Roll(6)\n", 1, 0,
         nullptr, nullptr, {1, 2, 3}, {4, 5, 6}, {1, 1, 1}},
        {"a number given again overwrites the same socket",
         u"SocketNo[0]\n\tSocketName: First\nSocketNo[1]\nSocketNo[0]\n\tSocketName: Again\n", 2, 0, TEXT("Again"),
         nullptr, {}, {}, {1, 1, 1}},
        {"lines before the first number are passed over",
         u"\tSocketName: Lost\nSocketNo[0]\n\tBoneName: Spine\n", 1, 0, nullptr, TEXT("Spine"), {}, {}, {1, 1, 1}},
        {"a negative number makes no socket current",
         u"SocketNo[0]\n\tSocketName: A\nSocketNo[-1]\n\tSocketName: B\n", 1, 0, TEXT("A"), nullptr, {}, {},
         {1, 1, 1}},
        {"a name is the first run without white space",
         u"SocketNo[0]\r\n\tSocketName:   Left Hand\r\n\tBoneName:\tR_Hand  \r\n", 1, 0, TEXT("Left"), TEXT("R_Hand"),
         {}, {}, {1, 1, 1}},
        {"a line that stops matching keeps the values read before",
         u"SocketNo[0]\n\tRelativeScale: X(2) Y(oops) Z(4)\n\tRelativeLocation: X(nan) Y(1) Z(1)\n", 1, 0, nullptr,
         nullptr, {}, {}, {2, 1, 1}},
        {"labels are matched with their case and tab",
         u"SocketNo[0]\n\tsocketname: a\n SocketName: b\n\tSocketName: c\n", 1, 0, TEXT("c"), nullptr, {}, {},
         {1, 1, 1}},
        {"an integer past 32 bits is held at the limit",
         u"SocketNo[0]\n\tRelativeRotation: Pitch(99999999999) Yaw(-99999999999) Roll(1)\n", 1, 0, nullptr, nullptr,
         {}, {INT32_MAX, INT32_MIN, 1}, {1, 1, 1}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        const TArray<USkeletalMeshSocket*> Sockets = Read(C.Text);
        // Guards the index below. A failure here leaves the whole test, so the cases after it do
        // not run.
        ASSERT_EQ(Sockets.size(), C.Sockets);
        const USkeletalMeshSocket& S = *Sockets[C.Checked];
        EXPECT_EQ(S.SocketName, C.SocketName ? FName(C.SocketName) : FName());
        EXPECT_EQ(S.BoneName, C.BoneName ? FName(C.BoneName) : FName());
        EXPECT_EQ(S.RelativeLocation, C.Location);
        EXPECT_EQ(S.RelativeRotation, C.Rotation);
        EXPECT_EQ(S.RelativeScale, C.Scale);
    }
}

TEST_F(SocketListTest, ANumberAboveTheSocketCountAndItsSlackIsRefusedWithItsLine)
{
    AddSocket(TEXT("Old"), TEXT("Root"));
    // The highest number accepted with one socket on the mesh. Numbers start at zero, so a record
    // with this number makes Limit + 1 sockets.
    const int32 Limit = 1 + SocketListNumberSlack;
    EXPECT_EQ(Read(FString::Printf(TEXT("SocketNo[%d]\n"), Limit).Str()).size(), size_t(Limit + 1));

    TArray<USkeletalMeshSocket*> Sockets;
    FString Message;
    const FString Text = FString::Printf(TEXT("SocketNo[0]\n\nSocketNo[%d]\n"), Limit + 1);
    EXPECT_FALSE(SocketList_Read(Text.Str(), *Mesh, Sockets, Message));
    // Record 0 was fine by itself, yet a refusal hands back no sockets at all.
    EXPECT_TRUE(Sockets.empty());
    EXPECT_NE(Message.InStr(FString::Printf(TEXT("SocketNo[%d] (line 3)"), Limit + 1)), -1) << Message.ToUtf8();
    // 2147483647999 is 500 times 2^32 minus 1, so cutting it to 32 bits would give -1, and a
    // negative number is passed over without an error. It has to be refused as too large.
    EXPECT_FALSE(SocketList_Read(u"SocketNo[2147483647999]\n", *Mesh, Sockets, Message));
}

TEST_F(SocketListTest, AFileWithoutAMarkIsReadOneCharacterPerByte)
{
    // The byte E9 followed by a line end is not valid UTF-8, so the name survives only if the
    // bytes are taken one by one, giving U+00E9.
    Scratch.Write("Latin.vkt", "SocketNo[0]\r\n\tSocketName: Caf\xE9\r\n\tBoneName: Spine\r\n");
    ASSERT_TRUE(SocketList_Import(*Mesh, PathOf("Latin.vkt"), RecordingUI()));
    ASSERT_EQ(Mesh->Sockets.size(), 1u);
    EXPECT_EQ(Mesh->Sockets[0]->SocketName.ToString().Str(), std::u16string(u"Caf\u00E9"));
}

TEST_F(SocketListTest, ALongLineIsReadInPieces)
{
    // The second piece of the long line starts a record of its own.
    const std::u16string Line = u"\tSocketName: " + std::u16string(SocketListMaxPiece - 13, u'x') + u"SocketNo[1]\n";
    // The label with its tab and space is 13 characters, so label and name together fill one piece
    // of SocketListMaxPiece exactly. "SocketNo[1]" then begins the next piece and is matched as if
    // it began a line. A change to the label's length has to change the 13 as well.
    const TArray<USkeletalMeshSocket*> Sockets = Read(u"SocketNo[0]\n" + Line + u"\tSocketName: Second\n");
    ASSERT_EQ(Sockets.size(), 2u);
    EXPECT_EQ(Sockets[0]->SocketName.ToString().Len(), int32(SocketListMaxPiece - 13));
    EXPECT_EQ(Sockets[1]->SocketName, FName(TEXT("Second")));
}

TEST_F(SocketListTest, UnmatchedBonesAreReplacedAfterOneNoticeThenTheListIsReplaced)
{
    AddSocket(TEXT("Gone"), TEXT("Root"));
    Scratch.Write("Bones.vkt", "SocketNo[0]\r\n\tSocketName: A\r\n\tBoneName: Head\r\n\r\n"
                               "SocketNo[1]\r\n\tSocketName: B\r\n\tBoneName: Spine\r\n\r\n"
                               "SocketNo[3]\r\n\tSocketName: D\r\n\tBoneName: Tail\r\n\r\n");
    // Answers go in socket order to the sockets whose bone is not in the skeleton: Head takes 2
    // (R_Hand), the filler socket 2 with no bone takes 1 (Spine), and Tail takes 0 (Root). Socket
    // 1 already names Spine, so it asks nothing.
    Answers = {2, 1, 0};
    ASSERT_TRUE(SocketList_Import(*Mesh, PathOf("Bones.vkt"), RecordingUI()));
    EXPECT_EQ(Messages, TArray<FString>{FString(SocketListBoneMismatch)});
    EXPECT_EQ(Captions, (TArray<FString>{TEXT("Bone[Head] ->"), TEXT("Bone[None] ->"), TEXT("Bone[Tail] ->")}));
    // Four, not five: the numbers 0 to 3 make the list, and the socket Gone that was there before
    // is dropped.
    ASSERT_EQ(Mesh->Sockets.size(), 4u);
    const FName Expected[][2] = {{FName(TEXT("A")), FName(TEXT("R_Hand"))},
                                 {FName(TEXT("B")), FName(TEXT("Spine"))},
                                 {FName(), FName(TEXT("Spine"))},
                                 {FName(TEXT("D")), FName(TEXT("Root"))}};
    for (size_t I = 0; I < 4; ++I)
    {
        EXPECT_EQ(Mesh->Sockets[I]->SocketName, Expected[I][0]) << I;
        EXPECT_EQ(Mesh->Sockets[I]->BoneName, Expected[I][1]) << I;
    }
}

TEST_F(SocketListTest, AFailedImportLeavesTheMeshsSocketsAsTheyWere)
{
    // Each case must fail with exactly these messages in this order. The bone cases show the
    // mismatch notice first and the cancel message second.
    struct FCase
    {
        const char* What;
        const char* File; // nullptr: no such file
        TArray<int32> Answers;
        TArray<FString> Messages;
    };
    const FCase Cases[] = {
        {"the file cannot be opened", nullptr, {}, {SocketListCannotOpen}},
        {"no socket is read", "\tSocketName: A\r\n\r\n", {}, {SocketListNothingRead}},
        {"an empty file", "", {}, {SocketListNothingRead}},
        {"the first bone choice is cancelled", "SocketNo[0]\r\n\tBoneName: Head\r\n", {-1},
         {SocketListBoneMismatch, SocketListBoneCancelled}},
        {"a later bone choice is cancelled", "SocketNo[0]\r\n\tBoneName: Head\r\nSocketNo[1]\r\n", {1, -1},
         {SocketListBoneMismatch, SocketListBoneCancelled}},
    };
    // The object itself is checked after each case, so an import that rebuilt an equal socket
    // would fail too. In the last case the first bone is accepted before the second is cancelled,
    // which shows that nothing reaches the mesh until every choice is made.
    USkeletalMeshSocket* Kept = AddSocket(TEXT("Kept"), TEXT("Spine"));
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // All cases share one file name, so the file is either rewritten or removed each time.
        // Removing a file that does not exist is not an error.
        if (C.File)
            Scratch.Write("Bad.vkt", C.File);
        else
            std::filesystem::remove(Scratch.Path / "Bad.vkt");
        // The recording callback appends, so messages of the case before would otherwise be
        // counted here.
        Messages.clear();
        Answers = C.Answers;
        EXPECT_FALSE(SocketList_Import(*Mesh, PathOf("Bad.vkt"), RecordingUI()));
        EXPECT_EQ(Messages, C.Messages);
        ASSERT_EQ(Mesh->Sockets.size(), 1u);
        EXPECT_EQ(Mesh->Sockets[0], Kept);
        EXPECT_EQ(Kept->BoneName, FName(TEXT("Spine")));
    }
}

// With both missing, the socket manager is reported first; an empty string means the command may
// run.
TEST_F(SocketListTest, BothCommandsNeedTheSocketManagerThenAMesh)
{
    EXPECT_EQ(SocketList_CheckCommand(false, nullptr), FString(SocketListNoSocketManager));
    EXPECT_EQ(SocketList_CheckCommand(false, Mesh), FString(SocketListNoSocketManager));
    EXPECT_EQ(SocketList_CheckCommand(true, nullptr), FString(SocketListNoMesh));
    EXPECT_TRUE(SocketList_CheckCommand(true, Mesh).IsEmpty());
}

TEST_F(SocketListTest, AnExportThatCannotBeWrittenSaysSo)
{
    AddSocket(TEXT("A"), TEXT("Root"));
    // A plain file stands where the path needs a folder, so the export cannot create its target.
    Scratch.Write("Taken", "a file, not a folder");
    EXPECT_EQ(SocketList_Export(*Mesh, PathOf("Taken/SocketList.vkt")), FString(SocketListCannotWrite));
}
} // namespace
