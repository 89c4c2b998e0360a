// The info-text import as a designer meets it: the game dumps a record, the
// editor's file dialog picks it (a queued answer), the combo-entry dialog
// offers what it holds and the entry taken is written; the warnings of the
// paths that write nothing.

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/QuorGame/Field/Encounter/QuorEncounterMovie.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/World.h"

#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include "EngineHooks/Editor/LevelInfoTextImport.h"
#include "Platform/Editor/Wx/WxDialogs.h"

#include <wx/combobox.h>
#include <wx/stattext.h>

#include <functional>

namespace
{
namespace fs = std::filesystem;

// The tests compare narrow literals, so wx text is turned into UTF-8 bytes first; Japanese titles
// and warnings then compare byte for byte.
std::string Utf8(const wxString& S)
{
    return std::string(S.utf8_str());
}

// The modal dialog on the screen, if any.
wxDialog* FindModalDialog()
{
    // The list of top-level windows can also hold frames and dialogs shown without a modal loop,
    // so both the cast and IsModal are checked. The first match in list order is returned.
    for (wxWindow* Window : wxTopLevelWindows)
        if (auto* Dialog = dynamic_cast<wxDialog*>(Window); Dialog && Dialog->IsModal())
            return Dialog;
    return nullptr;
}

// What one modal dialog showed: its title, its texts and, for a combo
// entry, the entries offered and the one chosen first.
struct FShown
{
    // Count and Title describe the run in different ways: Count grows with each dialog, Title and
    // Chosen keep the latest, and Texts and Offered pile up. A test therefore starts each run with
    // a fresh FShown and checks that Count is 1.
    int Count = 0;
    std::string Title;
    std::vector<std::string> Texts;
    std::vector<std::string> Offered;
    std::string Chosen;
};

// Runs Call; Act gets each modal dialog that opens meanwhile (what it shows
// is recorded first), and a dialog still open after Act is cancelled.
bool RunWithDialogs(const std::function<bool()>& Call, const std::function<void(wxDialog&)>& Act,
                    FShown& Shown)
{
    // A modal dialog blocks Call inside its own event loop, so the dialog has to be worked from an
    // event of that loop. The timer supplies it.
    wxTimer Poll;
    wxDialog* Seen = nullptr;
    Poll.Bind(wxEVT_TIMER,
              [&](wxTimerEvent&)
              {
                  wxDialog* Dialog = FindModalDialog();
                  // Seen holds the dialog now being handled. If Act lets events run, another tick
                  // can arrive while Act is still busy, and without this test the same dialog
                  // would be recorded and acted on twice.
                  if (!Dialog || Dialog == Seen)
                      return;
                  Seen = Dialog;
                  ++Shown.Count;
                  Shown.Title = Utf8(Dialog->GetTitle());
                  for (wxWindow* Child : Dialog->GetChildren())
                      if (auto* Text = dynamic_cast<wxStaticText*>(Child))
                          Shown.Texts.push_back(Utf8(Text->GetLabelText()));
                  // The combo box is only touched once the dialog reports that it loaded; a
                  // warning fails the cast and leaves Offered and Chosen empty.
                  if (auto* Combo = dynamic_cast<WxDlgGenericComboEntry*>(Dialog); Combo && Combo->IsLoaded())
                  {
                      for (unsigned I = 0; I < Combo->GetComboBox()->GetCount(); ++I)
                          Shown.Offered.push_back(Utf8(Combo->GetComboBox()->GetString(I)));
                      // Read before Act runs, so this is the selection the dialog opened with and
                      // not the one the test makes.
                      Shown.Chosen = Utf8(Combo->GetComboBox()->GetStringSelection());
                  }
                  if (Act)
                      Act(*Dialog);
                  // An Act that clicked OK has already ended the modal state, and its result must
                  // stand. Only a dialog left open is cancelled, which keeps a failed or empty Act
                  // from hanging the test.
                  if (Dialog->IsModal())
                      Dialog->EndModal(wxID_CANCEL);
                  // Forgetting the dialog lets a later one be handled even if it is created at the
                  // same address.
                  Seen = nullptr;
              });
    // The timer must run before Call, which may not return until a dialog is closed. If Call opens
    // no dialog, Shown keeps its defaults and Count stays 0.
    Poll.Start(10);
    const bool bResult = Call();
    Poll.Stop();
    return bResult;
}

// The comparison with Offered depends on order, and the first element is also the entry expected
// to be selected on opening.
const std::vector<std::string> AllLocRotEntries = {
    "Player - Location & Rotation", "Player - Location", "Player - Rotation",
    "Camera - Location & Rotation", "Camera - Location", "Camera - Rotation"};
} // namespace

// Each test gets a world of its own, set as GWorld, in which a record can be dumped. The helpers
// then chain together: DumpRecord writes a file, Pick or a direct push queues its path, and Choose
// or PressOk answers the dialog that follows.
class InfoTextImportTest : public FDialogTest
{
protected:
    void SetUp() override
    {
        FDialogTest::SetUp();
        // The engine's classes are registered and initialised before the first object is
        // constructed from one of them.
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        World = ConstructObject<UWorld>();
        // Rooting keeps the world alive through a garbage collection until TearDown lets it go.
        World->AddToRoot();
        GWorld = World;
    }
    void TearDown() override
    {
        // Queued answers outlive a test that fails before using them, and would otherwise be
        // handed to the next test's file dialog.
        appClearScriptedAnswers();
        // The global pointer and the root are both dropped before the collection, so that the
        // world can be collected and GWorld never points at a freed one.
        GWorld = nullptr;
        World->RemoveFromRoot();
        UObject::CollectGarbage();
        FDialogTest::TearDown();
    }

    // The game's dump of a player and a camera placed as the fixture holds
    // them; the file's path.
    FString DumpRecord()
    {
        APlayerController* Controller = World->SpawnActor<APlayerController>();
        APawn* Pawn = World->SpawnActor<APawn>();
        // The record's player values are expected to be those of this pawn, so the controller has
        // to possess it before the dump.
        Controller->Possess(Pawn);
        // Within each vector and rotator the components all differ, with signs and fractions mixed
        // in, so a swapped axis or a lost sign shows up in the comparison.
        Pawn->SetLocation(FVector(1.5f, -2, 3));
        Pawn->SetRotation(FRotator(1, 16384, -3));
        ACameraActor* View = World->SpawnActor<ACameraActor>();
        View->SetLocation(FVector(120.25f, -64.5f, 310));
        View->SetRotation(FRotator(-2048, 8192, 0));
        View->FOVAngle = 60.0f;
        ACamera* Camera = Controller->SpawnPlayerCamera();
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // here and the check below avoids using a null camera.
        EXPECT_NE(Camera, nullptr);
        if (Camera)
        {
            // The target is set before the update, so that the camera takes its place, rotation
            // and field of view of 60 from the view actor. The zero time step asks for no passage
            // of time.
            Camera->SetViewTarget(View);
            Camera->UpdateCamera(0.0f);
        }
        // A fixed time makes the file name predictable: 2027-01-02 03:04:05 gives
        // QuorInfoText_270102_030405.txt.
        return Game_DumpLocationAt({2027, 1, 2, 3, 4, 5});
    }
    // A file picked in the file dialog: its native path, queued as the answer.
    std::string Pick(const FString& GamePath)
    {
        // The dump returns a path in the game's form, while a file dialog answers with a native
        // one, so it is converted before it is queued.
        const std::string Native = GFileManager->ToNativePath(GamePath);
        appPushFileDialogAnswer(FString::FromUtf8(Native));
        return Native;
    }
    std::string Fixture(const char* Name)
    {
        return (fs::path(VDK_FIXTURE_DIR) / "Editor/InfoText" / Name).string();
    }

    // Chooses Entry in the combo entry and confirms it.
    static std::function<void(wxDialog&)> Choose(const char* Entry)
    {
        // The returned function keeps the pointer and not a copy of the text, so Entry must
        // outlive it; the string literals passed here do.
        return [Entry](wxDialog& Dialog)
        {
            auto* Combo = dynamic_cast<WxDlgGenericComboEntry*>(&Dialog);
            // A failed ASSERT leaves only this lambda. The dialog is then still modal, and
            // RunWithDialogs cancels it, so the test goes on to report the failure.
            ASSERT_NE(Combo, nullptr) << Utf8(Dialog.GetTitle());
            ASSERT_NE(Combo->GetComboBox()->FindString(wxString::FromUTF8(Entry)), wxNOT_FOUND) << Entry;
            Combo->GetComboBox()->SetStringSelection(wxString::FromUTF8(Entry));
            Click(&Dialog, wxID_OK);
        };
    }

    static void PressOk(wxDialog& Dialog) { Click(&Dialog, wxID_OK); }

    UWorld* World = nullptr;
};

TEST_F(InfoTextImportTest, TheGamesDumpIsTheFixture)
{
    const FString Path = DumpRecord();
    ASSERT_FALSE(Path.IsEmpty());
    // The bytes are read from the scratch tree, which also checks the folder and the name that the
    // dump chose.
    const std::string Written = Tree.Read("QuorGame/ScreenShots/QuorInfoText_270102_030405.txt");
    // With updating on, the fixture is rewritten before it is read back, so the comparison below
    // then passes. Binary mode on both sides keeps the line endings as the game wrote them.
    if (ShouldUpdateFixtures())
        std::ofstream(Fixture("QuorInfoText_270102_030405.txt"), std::ios::binary) << Written;
    std::ifstream In(Fixture("QuorInfoText_270102_030405.txt"), std::ios::binary);
    EXPECT_EQ(Written, std::string(std::istreambuf_iterator<char>(In), {}))
        << "the fixture differs from the game's dump; VENDRAKE_UPDATE_FIXTURES=1 rewrites it";
}

TEST_F(InfoTextImportTest, AnEntryOfTheGamesDumpWritesWhatItCovers)
{
    const FString Record = DumpRecord();
    struct FCase
    {
        const char* Entry; // null: the dialog is cancelled
        bool bWritten;
        FVector Location;
        FRotator Rotation;
    };
    // The sevens occur nowhere in the record, so a value left alone can be told from one written.
    // For "Player - Location" the location becomes (1.5, -2, 3) while the rotation stays (7, 7,
    // 7).
    const FVector Was(7, 7, 7);
    const FRotator WasR(7, 7, 7);
    const FCase Cases[] = {
        {"Player - Location & Rotation", true, {1.5f, -2, 3}, {1, 16384, -3}},
        {"Player - Location", true, {1.5f, -2, 3}, WasR},
        {"Player - Rotation", true, Was, {1, 16384, -3}},
        {"Camera - Location & Rotation", true, {120.25f, -64.5f, 310}, {-2048, 8192, 0}},
        {"Camera - Location", true, {120.25f, -64.5f, 310}, WasR},
        {"Camera - Rotation", true, Was, {-2048, 8192, 0}},
        {nullptr, false, Was, WasR},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Entry ? C.Entry : "cancelled");
        // Each import uses up one answer, so the record is queued again for every case.
        Pick(Record);
        FVector Location = Was;
        FRotator Rotation = WasR;
        FShown Shown;
        // A null Entry gives an empty Act, and RunWithDialogs then cancels the dialog itself.
        const bool bWritten = RunWithDialogs([&] { return ImportInfoTextLocRot(Location, Rotation); },
                                             C.Entry ? Choose(C.Entry) : nullptr, Shown);
        EXPECT_EQ(bWritten, C.bWritten);
        EXPECT_EQ(Location, C.Location);
        EXPECT_EQ(Rotation, C.Rotation);
        EXPECT_EQ(Shown.Count, 1);
        EXPECT_EQ(Shown.Title, "Select");
        EXPECT_EQ(Shown.Texts, std::vector<std::string>{"Data"});
        EXPECT_EQ(Shown.Offered, AllLocRotEntries);
        EXPECT_EQ(Shown.Chosen, AllLocRotEntries[0]);
        // An empty queue shows that the import really asked the file dialog, and asked it once.
        EXPECT_EQ(appNumFileDialogAnswers(), 0);
    }
}

TEST_F(InfoTextImportTest, TheFieldOfViewOfTheGamesDump)
{
    const FString Record = DumpRecord();
    for (const bool bConfirm : {true, false})
    {
        SCOPED_TRACE(bConfirm ? "confirmed" : "cancelled");
        Pick(Record);
        float Value = 1.0f;
        FShown Shown;
        // The record offers a single float entry, selected from the start, so pressing OK is
        // enough to take it. Cancelling must return false and leave Value at 1.
        EXPECT_EQ(
            RunWithDialogs([&] { return ImportInfoTextFloat(Value); }, bConfirm ? PressOk : nullptr, Shown),
            bConfirm);
        EXPECT_EQ(Value, bConfirm ? 60.0f : 1.0f);
        EXPECT_EQ(Shown.Offered, std::vector<std::string>{"Camera - Fovy"});
        EXPECT_EQ(Shown.Chosen, "Camera - Fovy");
    }
}

TEST_F(InfoTextImportTest, ARecordWithoutTheDataWarnsAndWritesNothing)
{
    // This record has a field of view but no location or rotation, so the movement import finds
    // nothing in it although the file opens and is not empty.
    Tree.Write("fovy_only.txt", "CameraFovy:     Fovy(50.000000)\r\n");
    struct FCase
    {
        const char* Label;
        std::string File;
        bool bFloat;
        const char* Warning;
    };
    // A file that cannot be opened gets the same warning as one without the wanted data; which
    // text appears depends only on the kind of import.
    const FCase Cases[] = {
        {"no movement lines", (Tree.Path / "fovy_only.txt").string(), false,
         "このファイルには読み込めるMovementデータがありません"},
        {"no field of view line", Fixture("PlayerLocationTwice.txt"), true,
         "このファイルには読み込めるFloatデータがありません"},
        {"a file that does not open, for movement", (Tree.Path / "missing.txt").string(), false,
         "このファイルには読み込めるMovementデータがありません"},
        {"a file that does not open, for the float", (Tree.Path / "missing.txt").string(), true,
         "このファイルには読み込めるFloatデータがありません"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        appPushFileDialogAnswer(FString::FromUtf8(C.File));
        FVector Location(7, 7, 7);
        FRotator Rotation(7, 7, 7);
        float Value = 1.0f;
        FShown Shown;
        const bool bWritten = RunWithDialogs(
            [&] { return C.bFloat ? ImportInfoTextFloat(Value) : ImportInfoTextLocRot(Location, Rotation); },
            PressOk, Shown);
        EXPECT_FALSE(bWritten);
        // One dialog in all means the warning came up and no combo entry was offered before or
        // after it.
        EXPECT_EQ(Shown.Count, 1);
        EXPECT_EQ(Shown.Title, "Quor Warning!");
        EXPECT_EQ(Shown.Texts, std::vector<std::string>{C.Warning});
        EXPECT_EQ(Location, FVector(7, 7, 7));
        EXPECT_EQ(Rotation, FRotator(7, 7, 7));
        EXPECT_EQ(Value, 1.0f);
    }
}

// Not one file picked: the one-file warning, and no file is read (a file
// that does not open would give the no-data warning instead).
TEST_F(InfoTextImportTest, NotOneFilePickedWarnsAndReadsNone)
{
    const std::string Record = Fixture("QuorInfoText_270102_030405.txt");
    // The first pair is readable, so reading either file would bring up the combo entry. The
    // second pair cannot be opened, and the last list is empty.
    const TArray<TArray<FString>> Picks = {
        {FString::FromUtf8(Record), FString::FromUtf8(Record)},
        {TEXT("/nowhere/a.txt"), TEXT("/nowhere/b.txt")},
        {},
    };
    for (const TArray<FString>& Paths : Picks)
    {
        SCOPED_TRACE(Paths.size());
        for (const bool bFloat : {false, true})
        {
            FVector Location(7, 7, 7);
            FRotator Rotation(7, 7, 7);
            float Value = 1.0f;
            FShown Shown;
            // These functions take the list of paths directly, so no answer is queued for the file
            // dialog.
            EXPECT_FALSE(RunWithDialogs(
                [&]
                {
                    return bFloat ? ImportInfoTextFloatFromFiles(Paths, Value)
                                  : ImportInfoTextLocRotFromFiles(Paths, Location, Rotation);
                },
                PressOk, Shown));
            EXPECT_EQ(Shown.Count, 1);
            EXPECT_EQ(Shown.Title, "Quor Warning!");
            EXPECT_EQ(Shown.Texts, std::vector<std::string>{"Importは、１ファイルを選んでください"});
            EXPECT_EQ(Location, FVector(7, 7, 7));
            EXPECT_EQ(Value, 1.0f);
        }
    }
}

TEST_F(InfoTextImportTest, ACancelledFileDialogShowsNothing)
{
    // An empty path is how the queue expresses a cancelled file dialog.
    appPushFileDialogAnswer(FString());
    FVector Location(7, 7, 7);
    FRotator Rotation(7, 7, 7);
    FShown Shown;
    EXPECT_FALSE(RunWithDialogs([&] { return ImportInfoTextLocRot(Location, Rotation); }, nullptr, Shown));
    // Cancelling is silent, unlike an empty list of files, which brings up the one-file warning.
    EXPECT_EQ(Shown.Count, 0);
    EXPECT_EQ(Location, FVector(7, 7, 7));
}

// The one file the picker returns is the one read, its last line of a kind winning.
TEST_F(InfoTextImportTest, TheFilePickedIsTheOneRead)
{
    appPushFileDialogAnswer(FString::FromUtf8(Fixture("PlayerLocationTwice.txt")));
    FVector Location(7, 7, 7);
    FRotator Rotation(7, 7, 7);
    FShown Shown;
    EXPECT_TRUE(RunWithDialogs([&] { return ImportInfoTextLocRot(Location, Rotation); }, PressOk, Shown));
    // Two location lines in the file still make one entry, not two.
    EXPECT_EQ(Shown.Offered, std::vector<std::string>{"Player - Location"});
    EXPECT_EQ(Location, FVector(-512.5f, 2048, 96.25f));
    // The file offers no rotation, so the caller's value has to survive a successful import.
    EXPECT_EQ(Rotation, FRotator(7, 7, 7));
}
