/*
 * Runs the import and export commands from their checks through the file dialog to the mesh or the
 * written file. RecordingUI plays the dialog with a fixed answer and stores what it was asked in
 * the fixture, where the tests compare it. The dialog's folder comes from the editor settings, so
 * the fixture points the global settings path at a scratch file and puts the old path back
 * afterwards.
 */
#include "EngineHooks/Editor/AnimSet/SocketListTools.h"
#include "Tests/Support/TestSupport.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Object/Class.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// The two tools' flows over a recording UI: what the file dialog was asked,
// the messages shown, and what the mesh holds afterwards.
class SocketToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UObject::StaticInitClasses();
        // GEditorIni is global, so the path is saved before it is replaced, and TearDown must
        // restore it for the tests that follow.
        OldEditorIni = GEditorIni;
        GEditorIni = FString::FromUtf8((Scratch.Path / "QuorEditor.ini").string());
        // This value must turn up unchanged as the dialog's starting folder in both commands.
        GConfig->SetString(TEXT("Directories"), TEXT("UNR"), TEXT("..\\QuorGame\\Maps\\Work"), GEditorIni);
        Mesh = ConstructObject<USkeletalMesh>(nullptr, FName(TEXT("CC0010_SK_00")));
        Mesh->AddToRoot();
        for (const TCHAR* Bone : {TEXT("Root"), TEXT("R_Hand")})
        {
            FMeshBone B;
            B.Name = FName(Bone);
            Mesh->RefSkeleton.push_back(B);
        }
        auto* Socket = ConstructObject<USkeletalMeshSocket>(Mesh);
        Socket->SocketName = FName(TEXT("Weapon"));
        Socket->BoneName = FName(TEXT("R_Hand"));
        Socket->RelativeLocation = FVector(1, 2, 3);
        Mesh->Sockets.push_back(Socket);
    }
    void TearDown() override
    {
        // Unrooting comes before the collection, since a rooted mesh would survive it.
        Mesh->RemoveFromRoot();
        UObject::CollectGarbage();
        GConfig->Reset();
        GEditorIni = OldEditorIni;
    }

    FString PathOf(const char* Name) const { return FString::FromUtf8((Scratch.Path / Name).string()); }

    // Answers: the dialog's paths (nullopt: cancelled).
    FSocketToolUI RecordingUI(std::optional<TArray<FString>> Answer)
    {
        FSocketToolUI UI;
        UI.ShowMessage = [this](const FString& Message) { Messages.push_back(Message.ToUtf8()); };
        // Cancels every bone question, so the lists used here must name bones the fixture's
        // skeleton has, Root or R_Hand, for an import to succeed.
        UI.ChooseBone = [](const FString&, const FString&, const TArray<FString>&, int32&) { return false; };
        // Answer is captured by copy because the parameter is gone by the time the dialog is
        // called.
        UI.ChooseFiles = [this, Answer](bool bSave, const FString& Dir, const FString& File,
                                        const FString& Filter, TArray<FString>& Out)
        {
            // Counted before the answer is looked at, so a cancelled dialog still counts as
            // reached.
            ++DialogCalls;
            bAskedSave = bSave;
            AskedDir = Dir.ToUtf8();
            AskedFile = File.ToUtf8();
            AskedFilter = Filter.ToUtf8();
            // No answer is a cancel; an empty list is a dialog accepted with no files, which
            // import treats as an error with its own message.
            if (!Answer)
                return false;
            Out = *Answer;
            return true;
        };
        return UI;
    }

    FTestScratchDir Scratch;
    FString OldEditorIni;
    USkeletalMesh* Mesh = nullptr;
    std::vector<std::string> Messages;
    int32 DialogCalls = 0;
    bool bAskedSave = false;
    std::string AskedDir, AskedFile, AskedFilter;
};

TEST_F(SocketToolsTest, ExportAsksToSaveUnderTheMeshsNameInTheMapFolderAndWritesTheList)
{
    ASSERT_TRUE(QuorSocketTools_Export(true, Mesh, RecordingUI(TArray<FString>{PathOf("Out.vkt")})));
    EXPECT_TRUE(bAskedSave);
    EXPECT_EQ(AskedDir, "..\\QuorGame\\Maps\\Work");
    EXPECT_EQ(AskedFile, "SocketList_CC0010_SK_00.vkt");
    EXPECT_EQ(AskedFilter, "SocketList files (*.vkt)|*.vkt|All files (*.*)|*.*");
    EXPECT_TRUE(Messages.empty());
    const std::string Written = Scratch.Read("Out.vkt");
    EXPECT_NE(Written.find("\tSocketName: Weapon\r\n\tBoneName: R_Hand\r\n"), std::string::npos) << Written;
}

TEST_F(SocketToolsTest, ImportAsksToOpenWithoutADefaultFileAndReplacesTheList)
{
    Scratch.Write("In.vkt", "SocketNo[0]\r\n\tSocketName: Grip\r\n\tBoneName: Root\r\n\r\n");
    ASSERT_TRUE(QuorSocketTools_Import(true, Mesh, RecordingUI(TArray<FString>{PathOf("In.vkt")})));
    EXPECT_FALSE(bAskedSave);
    EXPECT_EQ(AskedDir, "..\\QuorGame\\Maps\\Work");
    // Import suggests no file name, whereas export proposes one made from the mesh's name.
    EXPECT_EQ(AskedFile, "");
    EXPECT_EQ(AskedFilter, "SocketList files (*.vkt)|*.vkt|All files (*.*)|*.*");
    // The fixture's Weapon socket is gone, so the list was replaced and not extended.
    ASSERT_EQ(Mesh->Sockets.size(), 1u);
    EXPECT_EQ(Mesh->Sockets[0]->SocketName, FName(TEXT("Grip")));
}

// The ways each command ends early: its message (none for a cancel),
// whether the file dialog was reached, and the mesh's list untouched.
TEST_F(SocketToolsTest, EachCommandEndsEarlyWithItsMessageAndTheMeshUnchanged)
{
    // bManagerOpen and bMesh set up the command's preconditions. DialogCalls tells a failure
    // before the dialog (0) from one after it (1).
    struct FCase
    {
        const char* Name;
        bool bImport;
        bool bManagerOpen;
        bool bMesh;
        std::optional<TArray<FString>> Answer;
        const TCHAR* Message; // null: none
        int32 DialogCalls;
    };
    const FString Missing = PathOf("Missing.vkt");
    // A folder that cannot be made: a file stands in its place.
    const FString Blocked = PathOf("Other.vkt/Out.vkt");
    const FString Other = PathOf("Other.vkt");
    // The cases with a closed manager or no mesh still offer a usable path, so a command that
    // skipped its check would go on and be caught. With both missing, the manager's message wins.
    // The two-file case repeats a file that can be read, so it is refused for the count and not
    // for its contents.
    const FCase Cases[] = {
        {"export, manager closed", false, false, true, TArray<FString>{Other}, SocketListNoSocketManager, 0},
        {"export, no mesh", false, true, false, TArray<FString>{Other}, SocketListNoMesh, 0},
        {"export, manager closed and no mesh", false, false, false, TArray<FString>{Other},
         SocketListNoSocketManager, 0},
        {"export, cancelled", false, true, true, std::nullopt, nullptr, 1},
        {"export, cannot write", false, true, true, TArray<FString>{Blocked}, SocketListCannotWrite, 1},
        {"import, manager closed", true, false, true, TArray<FString>{Other}, SocketListNoSocketManager, 0},
        {"import, no mesh", true, true, false, TArray<FString>{Other}, SocketListNoMesh, 0},
        {"import, cancelled", true, true, true, std::nullopt, nullptr, 1},
        {"import, two files", true, true, true, TArray<FString>{Other, Other}, SocketListChooseOneFile, 1},
        {"import, no file", true, true, true, TArray<FString>{}, SocketListChooseOneFile, 1},
        {"import, cannot open", true, true, true, TArray<FString>{Missing}, SocketListCannotOpen, 1},
    };
    // A valid list with a different socket name: an import that wrongly went through would replace
    // the fixture's socket and fail the pointer check below.
    Scratch.Write("Other.vkt", "SocketNo[0]\r\n\tSocketName: Grip\r\n\tBoneName: Root\r\n");
    USkeletalMeshSocket* const Before = Mesh->Sockets[0];
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // All cases share the fixture, so the log and the counter start afresh each time.
        Messages.clear();
        DialogCalls = 0;
        const FSocketToolUI UI = RecordingUI(C.Answer);
        USkeletalMesh* Target = C.bMesh ? Mesh : nullptr;
        const bool bDone = C.bImport ? QuorSocketTools_Import(C.bManagerOpen, Target, UI)
                                     : QuorSocketTools_Export(C.bManagerOpen, Target, UI);
        EXPECT_FALSE(bDone);
        EXPECT_EQ(DialogCalls, C.DialogCalls);
        EXPECT_EQ(Messages, C.Message ? std::vector<std::string>{FString(C.Message).ToUtf8()}
                                      : std::vector<std::string>{});
        ASSERT_EQ(Mesh->Sockets.size(), 1u);
        EXPECT_EQ(Mesh->Sockets[0], Before);
    }
    // The blocked export must not have turned the file in its way into a folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(Scratch.Path / "Other.vkt"));
}
} // namespace
