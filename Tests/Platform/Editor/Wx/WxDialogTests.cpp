/*
 * Runs the string, combo and package name dialogs as real modal dialogs and checks what they show,
 * answer and remember, along with the folder their resources are found in. Each run goes through
 * RunModal: one function calls the dialog's Show, which blocks, and a second one runs inside the
 * modal loop to read the controls, fill them in and click. What must be seen while the dialog is
 * open is copied to locals there; the result and the entered values are read after Show has
 * returned. A run that does not close its dialog ends as a cancel.
 */
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include "Platform/Editor/WindowPosManager.h"
#include "Platform/Editor/Wx/WxDialogs.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

namespace
{
// How a string entry case ends its dialog. Enter goes to the text entry as a character event,
// while the other two are clicks on a button.
enum class EEnd
{
    OkButton,
    Enter,
    CancelButton,
};

std::string Utf8(const wxString& S)
{
    return std::string(S.utf8_str());
}
} // namespace

// Adds nothing to FDialogTest but a suite name of its own. Each test gets a new fixture object,
// and so its own scratch tree and message list.
class WxDialogTest : public FDialogTest
{
};

TEST_F(WxDialogTest, EditorResourcesComeFromTheGameTreeBeforeTheSourceTree)
{
    const std::string Source = (std::filesystem::path(VDK_SOURCE_DIR) / "Content/Editor/wxRC").string();
    // Both sides are made canonical, so links or different spellings of one folder do not matter.
    // The call throws if a path does not exist, which also fails the test.
    EXPECT_EQ(std::filesystem::canonical(WxFindEditorResourceDir().ToUtf8()),
              std::filesystem::canonical(Source));

    // An empty folder in the game tree is no resource folder.
    std::filesystem::create_directories(Tree.Path / "QuorGame/Editor/wxRC");
    EXPECT_EQ(std::filesystem::canonical(WxFindEditorResourceDir().ToUtf8()),
              std::filesystem::canonical(Source));

    // Now that the folder holds a Dialogs.xrc, the game tree wins over the source tree. A document
    // with nothing but its root element is enough for that.
    Tree.Write("QuorGame/Editor/wxRC/Dialogs.xrc", "<resource/>");
    EXPECT_EQ(std::filesystem::canonical(WxFindEditorResourceDir().ToUtf8()),
              std::filesystem::canonical(Tree.Path / "QuorGame/Editor/wxRC"));
}

TEST_F(WxDialogTest, StringEntryAnswersTheTypedTextOnOkOrEnterAndNothingOnCancel)
{
    struct FCase
    {
        EEnd End;
        int Result;
        const char* Entered;
    };
    // The cancel case also types its text first. Its empty answer shows that GetEnteredString does
    // not simply hand back what stands in the entry.
    const FCase Cases[] = {
        {EEnd::OkButton, wxID_OK, "typed"},
        {EEnd::Enter, wxID_OK, "typed"},
        {EEnd::CancelButton, wxID_CANCEL, ""},
    };
    for (const FCase& C : Cases)
    {
        WxDlgGenericStringEntry Dialog;
        ASSERT_TRUE(Dialog.IsLoaded());
        std::string DefaultShown;
        const int Result = RunModal(
            Dialog, [&] { return Dialog.Show(TEXT("Title"), TEXT("Caption"), TEXT("default")); },
            [&]
            {
                // Read before the next line overwrites it, since this is the one moment the
                // default text can be seen.
                DefaultShown = Utf8(Dialog.GetStringEntry()->GetValue());
                Dialog.GetStringEntry()->SetValue("typed");
                if (C.End == EEnd::OkButton)
                    Click(&Dialog, wxID_OK);
                else if (C.End == EEnd::Enter)
                    PressEnter(Dialog.GetStringEntry());
                else
                    Click(&Dialog, wxID_CANCEL);
            });
        EXPECT_EQ(DefaultShown, "default");
        EXPECT_EQ(Result, C.Result) << int(C.End);
        EXPECT_EQ(Dialog.GetEnteredString().ToUtf8(), C.Entered) << int(C.End);
    }
}

TEST_F(WxDialogTest, StringEntryLocalisesItsLabelsAndKeepsThoseWithoutAText)
{
    // Gives the title a text to be looked up under its key. The caption passed to Show has no such
    // entry and must come through unchanged, non-Latin characters included.
    AddEditorText("DlgTestTitle", "Rename Object");
    WxDlgGenericStringEntry Dialog;
    ASSERT_TRUE(Dialog.IsLoaded());
    std::string Title, Caption, Ok, Cancel;
    RunModal(
        Dialog,
        [&] { return Dialog.Show(TEXT("DlgTestTitle"), FString::FromUtf8("新しい名前"), TEXT("Cube")); },
        [&]
        {
            Title = Utf8(Dialog.GetTitle());
            Caption = Utf8(Dialog.GetStringCaption()->GetLabel());
            Ok = Utf8(Dialog.FindWindow(wxID_OK)->GetLabel());
            Cancel = Utf8(Dialog.FindWindow(wxID_CANCEL)->GetLabel());
            EXPECT_TRUE(MatchesShot(&Dialog, "WxDialogStringEntry.png"));
        });
    EXPECT_EQ(Title, "Rename Object");
    EXPECT_EQ(Caption, "新しい名前");
    // GetLabel keeps the ampersand that marks the shortcut letter.
    EXPECT_EQ(Ok, "&OK");
    EXPECT_EQ(Cancel, "&Cancel");
}

TEST_F(WxDialogTest, StringEntryReopensWhereItWasClosed)
{
    wxSize ClosedSize;
    {
        // This dialog lives in a block of its own, so it is closed and destroyed before the stored
        // place is read back.
        WxDlgGenericStringEntry Dialog;
        RunModal(
            Dialog, [&] { return Dialog.Show(TEXT("Title"), TEXT("Caption"), TEXT("")); },
            [&]
            {
                // Moves and widens the dialog but keeps its height. No button is clicked, so
                // RunModal cancels it: the place has to be stored on that way out as well.
                Dialog.SetSize(210, 160, 420, Dialog.GetSize().y);
                // The size is read back from the window and not assumed to be the one asked for.
                ClosedSize = Dialog.GetSize();
            });
    }
    int32 X = -1, Y = -1, W = -1, H = -1;
    ASSERT_TRUE(FWindowPosManager::LoadPosition(TEXT("DlgGenericStringEntry"), X, Y, W, H));
    EXPECT_EQ(X, 210);
    EXPECT_EQ(Y, 160);
    EXPECT_EQ(W, ClosedSize.x);
    EXPECT_EQ(H, ClosedSize.y);

    WxDlgGenericStringEntry Again;
    wxPoint Pos;
    wxSize Size;
    RunModal(
        Again, [&] { return Again.Show(TEXT("Title"), TEXT("Caption"), TEXT("")); },
        [&]
        {
            // Taken inside the modal loop, when Show has already placed the dialog.
            Pos = Again.GetPosition();
            Size = Again.GetSize();
        });
    EXPECT_EQ(Pos, wxPoint(210, 160));
    EXPECT_EQ(Size, ClosedSize);
}

TEST_F(WxDialogTest, ComboEntryAnswersTheChosenOption)
{
    const TArray<FString> Options = {TEXT("Alpha"), TEXT("Beta"), TEXT("Gamma")};
    struct FCase
    {
        const char* What;
        TArray<FString> Options;
        int32 Initial;
        int ChooseIndex; // -1: keep the initial choice
        int EndWith;
        int Result;
        const char* Selected;
    };
    // An initial index outside the list, 7 or -1 for three options, falls back to the first one,
    // "Alpha". With no options at all OK still closes the dialog, and the answer is empty.
    const FCase Cases[] = {
        {"initial kept", Options, 1, -1, wxID_OK, wxID_OK, "Beta"},
        {"initial out of range", Options, 7, -1, wxID_OK, wxID_OK, "Alpha"},
        {"initial negative", Options, -1, -1, wxID_OK, wxID_OK, "Alpha"},
        {"another chosen", Options, 0, 2, wxID_OK, wxID_OK, "Gamma"},
        {"cancelled", Options, 0, 2, wxID_CANCEL, wxID_CANCEL, ""},
        {"no options", {}, 0, -1, wxID_OK, wxID_OK, ""},
    };
    for (const FCase& C : Cases)
    {
        WxDlgGenericComboEntry Dialog;
        ASSERT_TRUE(Dialog.IsLoaded());
        unsigned Shown = 0;
        const int Result = RunModal(
            Dialog, [&] { return Dialog.Show(TEXT("Choose"), TEXT("Kind"), C.Options, C.Initial); },
            [&]
            {
                Shown = Dialog.GetComboBox()->GetCount();
                // wx sends no selection event for SetSelection, so the answer has to come from
                // what the box holds when OK is clicked.
                if (C.ChooseIndex >= 0)
                    Dialog.GetComboBox()->SetSelection(C.ChooseIndex);
                Click(&Dialog, C.EndWith);
            });
        EXPECT_EQ(Shown, C.Options.size()) << C.What;
        EXPECT_EQ(Result, C.Result) << C.What;
        EXPECT_EQ(Dialog.GetSelectedString().ToUtf8(), C.Selected) << C.What;
    }
}

TEST_F(WxDialogTest, ComboEntryLooksAsDrawn)
{
    WxDlgGenericComboEntry Dialog;
    ASSERT_TRUE(Dialog.IsLoaded());
    RunModal(
        Dialog,
        [&] {
            // Index 1 makes "Binary" the option shown in the picture.
            return Dialog.Show(TEXT("Choose"), TEXT("Factory"), {TEXT("Message"), TEXT("Binary")}, 1);
        },
        [&] { EXPECT_TRUE(MatchesShot(&Dialog, "WxDialogComboEntry.png")); });
}

TEST_F(WxDialogTest, PackageGroupNameRefusesNamesThatCannotNameAnObjectAndStaysOpen)
{
    struct FCase
    {
        const char* Package;
        const char* Group;
        const char* Name;
        bool bAccepted;
        const char* Message; // part of the message shown when refused
    };
    // A dot is accepted in the group, where it parts nested groups, but not in the package or the
    // object name. Spaces are refused in each of the three. A missing package or name has its own
    // sentence, while a bad one is quoted in the message.
    const FCase Cases[] = {
        {"Pkg", "Grp", "Obj", true, ""},
        {"Pkg", "", "Obj", true, ""},
        {"Pkg", "Outer.Inner", "Obj", true, ""},
        {"", "Grp", "Obj", false, "Enter a package name."},
        {"My Pkg", "Grp", "Obj", false, "\"My Pkg\""},
        {"Pkg.Sub", "Grp", "Obj", false, "\"Pkg.Sub\""},
        {"Pkg", "My Grp", "Obj", false, "\"My Grp\""},
        {"Pkg", "Grp", "", false, "Enter an object name."},
        {"Pkg", "Grp", "A B", false, "\"A B\""},
        {"Pkg", "Grp", "A.B", false, "\"A.B\""},
    };
    for (const FCase& C : Cases)
    {
        // The message handler set in SetUp adds to one list for the whole test, so each case
        // starts it afresh.
        Messages.clear();
        WxDlgPackageGroupName Dialog;
        ASSERT_TRUE(Dialog.IsLoaded());
        bool bOpenAfterOk = false;
        const int Result = RunModal(
            Dialog, [&] { return Dialog.Show(TEXT("Old"), TEXT(""), TEXT("Thing")); },
            [&]
            {
                Dialog.GetPackageEntry()->SetValue(wxString::FromUTF8(C.Package));
                Dialog.GetGroupEntry()->SetValue(wxString::FromUTF8(C.Group));
                Dialog.GetNameEntry()->SetValue(wxString::FromUTF8(C.Name));
                Click(&Dialog, wxID_OK);
                // Click is handled at once, so this tells whether OK was refused. A refused dialog
                // is then cancelled by RunModal, which is why such a case expects wxID_CANCEL.
                bOpenAfterOk = Dialog.IsModal();
            });
        const std::string Case = std::string(C.Package) + "|" + C.Group + "|" + C.Name;
        EXPECT_EQ(bOpenAfterOk, !C.bAccepted) << Case;
        EXPECT_EQ(Result, C.bAccepted ? wxID_OK : wxID_CANCEL) << Case;
        if (C.bAccepted)
        {
            EXPECT_TRUE(Messages.empty()) << Case;
            EXPECT_EQ(Dialog.GetPackage().ToUtf8(), C.Package);
            EXPECT_EQ(Dialog.GetGroup().ToUtf8(), C.Group);
            EXPECT_EQ(Dialog.GetObjectName().ToUtf8(), C.Name);
        }
        else
        {
            // Stops the test here if the list is empty, as the next line reads its first element.
            ASSERT_EQ(Messages.size(), 1u) << Case;
            EXPECT_NE(Messages[0].find(C.Message), std::string::npos) << Case << ": " << Messages[0];
            EXPECT_TRUE(Dialog.GetPackage().IsEmpty()) << Case;
            EXPECT_TRUE(Dialog.GetObjectName().IsEmpty()) << Case;
        }
    }
}

TEST_F(WxDialogTest, PackageGroupNameLooksAsDrawn)
{
    WxDlgPackageGroupName Dialog;
    ASSERT_TRUE(Dialog.IsLoaded());
    // Nothing is clicked after the picture is compared; RunModal cancels the dialog.
    RunModal(
        Dialog, [&] { return Dialog.Show(TEXT("SE_SYSTEM_00"), TEXT("Messages"), TEXT("MSG_TITLE")); },
        [&] { EXPECT_TRUE(MatchesShot(&Dialog, "WxDialogPackageGroupName.png")); });
}
