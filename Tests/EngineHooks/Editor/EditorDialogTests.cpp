/*
 * Checks the editor's own dialogs: a warning box, a string entry that localises its caption only
 * on request, and a form of paired package names. Most tests build a dialog on the stack and hand
 * RunModal two functions, one that shows it and one that inspects or drives it while it is up.
 * What the dialog holds is then read after the modal loop has ended, which works because the
 * object still exists. Some checks compare the dialog with a stored picture, and one follows the
 * window position saved under a key from one dialog to the next.
 */
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include "EngineHooks/Editor/PackagePairDialog.h"
#include "EngineHooks/Editor/QuorEditorDialogs.h"
#include "Platform/Editor/WindowPosManager.h"

#include <wx/button.h>
#include <wx/stattext.h>

namespace
{
std::string Utf8(const wxString& S)
{
    return std::string(S.utf8_str());
}
} // namespace

class EditorDialogTest : public FDialogTest
{
};

TEST_F(EditorDialogTest, WarningShowsItsTextsAsGivenAndOkEndsIt)
{
    WxDlgQuorWarning Dialog(FString::FromUtf8("警告"), FString::FromUtf8("マップが保存されていません。"));
    EXPECT_EQ(Utf8(Dialog.GetTitle()), "警告");
    // The picture can only be compared while the dialog is on the screen, so that comparison comes
    // before the click that ends it.
    const int Result = RunModal(
        Dialog, [&] { return Dialog.ShowModal(); },
        [&]
        {
            EXPECT_TRUE(MatchesShot(&Dialog, "EditorDialogWarning.png"));
            Click(&Dialog, wxID_OK);
        });
    EXPECT_EQ(Result, wxID_OK);
    ASSERT_NE(Dialog.FindWindow(5100), nullptr);
    EXPECT_EQ(Utf8(Dialog.FindWindow(5100)->GetLabel()), "OK");
}

TEST_F(EditorDialogTest, WarningShowsAnAmpersandAsItIs)
{
    WxDlgQuorWarning Dialog(TEXT("Warning"), FString::FromUtf8("保存 & 終了"));
    wxStaticText* Text = nullptr;
    // The message control is found by its type, without relying on an id.
    for (wxWindow* Child : Dialog.GetChildren())
        if (auto* Static = dynamic_cast<wxStaticText*>(Child))
            Text = Static;
    ASSERT_NE(Text, nullptr);
    // GetLabelText removes mnemonic markers, so a bare ampersand in the label would vanish here.
    // The text comes back whole only if the dialog escaped the ampersand when it set the label.
    EXPECT_EQ(Utf8(Text->GetLabelText()), "保存 & 終了");
}

TEST_F(EditorDialogTest, WarningGrowsToFitALongMessage)
{
    WxDlgQuorWarning Short(TEXT("Warning"), TEXT("Short."));
    // A long line of wide letters forces the width to grow, and repeating it three times forces
    // the height to grow as well.
    const std::string LongLine(120, 'W');
    WxDlgQuorWarning Long(TEXT("Warning"), FString::FromUtf8(LongLine + "\n" + LongLine + "\n" + LongLine));
    EXPECT_GT(Long.GetSize().x, Short.GetSize().x);
    EXPECT_GT(Long.GetSize().y, Short.GetSize().y);
    // The message fits inside the dialog.
    wxWindow* Text = nullptr;
    for (wxWindow* Child : Long.GetChildren())
        if (dynamic_cast<wxStaticText*>(Child))
            Text = Child;
    ASSERT_NE(Text, nullptr);
    // The client area is compared, since the outer size also counts the borders and title bar.
    EXPECT_LE(Text->GetBestSize().x, Long.GetClientSize().x);
}

TEST_F(EditorDialogTest, NonLocalizedEntryAnswersTheTypedTextOnOkOrEnterAndNothingOnCancel)
{
    struct FCase
    {
        const char* What;
        int EndWith; // a button id; 0: Enter in the entry
        int Result;
        const char* Entered;
    };
    // The same text is typed in every case, so the empty answer for Cancel shows that typed text
    // is dropped, not that none was entered.
    const FCase Cases[] = {
        {"OK", wxID_OK, wxID_OK, "ステージ１"},
        {"Enter", 0, wxID_OK, "ステージ１"},
        {"Cancel", wxID_CANCEL, wxID_CANCEL, ""},
    };
    for (const FCase& C : Cases)
    {
        // A new dialog for each case keeps text typed in one from showing up in the next.
        WxDlgGenericStringEntryNonLocalize Dialog;
        ASSERT_TRUE(Dialog.IsLoaded());
        std::string DefaultShown;
        const int Result = RunModal(
            Dialog, [&] { return Dialog.Show(TEXT("Title"), TEXT("Caption"), TEXT("default"), false); },
            [&]
            {
                // The default has to be read before the next line overwrites it.
                DefaultShown = Utf8(Dialog.GetStringEntry()->GetValue());
                Dialog.GetStringEntry()->SetValue(wxString::FromUTF8("ステージ１"));
                if (C.EndWith)
                    Click(&Dialog, C.EndWith);
                else
                    PressEnter(Dialog.GetStringEntry());
            });
        EXPECT_EQ(DefaultShown, "default");
        EXPECT_EQ(Result, C.Result) << C.What;
        EXPECT_EQ(Dialog.GetEnteredString().ToUtf8(), C.Entered) << C.What;
    }
}

TEST_F(EditorDialogTest, NonLocalizedEntryLocalisesOnlyWhenAsked)
{
    // Registers a text under the caption's key, so the same input can show either the key or its
    // localised form depending on the flag.
    AddEditorText("DlgTestCaption", "Localised caption");
    struct FCase
    {
        bool bLocalize;
        const char* Given;
        const char* Shown;
    };
    // The first two rows differ only in the flag. The last two have no registered text, so both
    // must show the caption as given, which also covers a failed lookup.
    const FCase Cases[] = {
        {false, "DlgTestCaption", "DlgTestCaption"},
        {true, "DlgTestCaption", "Localised caption"},
        {false, "セーブ & ロード", "セーブ & ロード"},
        {true, "セーブ & ロード", "セーブ & ロード"}, // no text: kept, '&' and all
    };
    for (const FCase& C : Cases)
    {
        WxDlgGenericStringEntryNonLocalize Dialog;
        std::string Title, Caption;
        RunModal(
            Dialog,
            [&] {
                return Dialog.Show(FString::FromUtf8("名前の入力"), FString::FromUtf8(C.Given), TEXT(""),
                                   C.bLocalize);
            },
            [&]
            {
                Title = Utf8(Dialog.GetTitle());
                // GetLabelText drops mnemonic markers, so the caption with an ampersand matches
                // only if it was escaped for the label.
                Caption = Utf8(Dialog.GetStringCaption()->GetLabelText());
            });
        EXPECT_EQ(Title, "名前の入力") << C.Given << " " << C.bLocalize;
        EXPECT_EQ(Caption, C.Shown) << C.Given << " " << C.bLocalize;
    }
}

TEST_F(EditorDialogTest, NonLocalizedEntryShowsJapaneseTextsUnchanged)
{
    WxDlgGenericStringEntryNonLocalize Dialog;
    ASSERT_TRUE(Dialog.IsLoaded());
    RunModal(
        Dialog,
        [&]
        {
            // Japanese text goes in directly with localising off, and the picture shows whether
            // the title, caption and default are drawn as given.
            return Dialog.Show(FString::FromUtf8("ラベル名の変更"),
                               FString::FromUtf8("新しいラベル名を入力してください"), TEXT("MSG_0010"),
                               false);
        },
        [&] { EXPECT_TRUE(MatchesShot(&Dialog, "EditorDialogStringEntryNonLocalize.png")); });
}

TEST_F(EditorDialogTest, NonLocalizedEntryReopensWhereAnyUseClosedIt)
{
    // Declared outside the block because the first dialog is destroyed at its end, before the
    // saved position is read.
    wxSize ClosedSize;
    {
        WxDlgGenericStringEntryNonLocalize First;
        RunModal(
            First, [&] { return First.Show(TEXT("First command"), TEXT("Caption"), TEXT(""), false); },
            [&]
            {
                // Only the width is changed and the current height is passed back. The resulting
                // size is read from the window instead of assumed, since the window may adjust
                // what it was asked for.
                First.SetSize(330, 240, 400, First.GetSize().y);
                ClosedSize = First.GetSize();
            });
    }
    // Starting at -1 makes a value that was never filled in fail the comparisons below.
    int32 X = -1, Y = -1, W = -1, H = -1;
    // The key does not depend on the title, which is why a dialog opened for another command comes
    // up in the same place.
    ASSERT_TRUE(FWindowPosManager::LoadPosition(TEXT("QuorEdDialogNonLocalize"), X, Y, W, H));
    EXPECT_EQ(wxPoint(X, Y), wxPoint(330, 240));
    EXPECT_EQ(wxSize(W, H), ClosedSize);
    // The engine's string entry keeps a key of its own.
    EXPECT_FALSE(FWindowPosManager::LoadPosition(TEXT("DlgGenericStringEntry"), X, Y, W, H));

    WxDlgGenericStringEntryNonLocalize Second;
    wxPoint Pos;
    wxSize Size;
    RunModal(
        Second, [&] { return Second.Show(TEXT("Another command"), TEXT("Caption"), TEXT(""), false); },
        [&]
        {
            // Position and size are taken while the second dialog is up, after Show has had its
            // chance to restore them.
            Pos = Second.GetPosition();
            Size = Second.GetSize();
        });
    EXPECT_EQ(Pos, wxPoint(330, 240));
    EXPECT_EQ(Size, ClosedSize);
}

TEST_F(EditorDialogTest, OpenSpecPackageHasEightArrowRowsAndLooksAsDrawn)
{
    WxDlgOpenSpecPackage Dialog;
    EXPECT_EQ(Utf8(Dialog.GetTitle()), "パッケージを指定開く");
    EXPECT_EQ(Dialog.GetSize(), wxSize(300, 480));
    int Arrows = 0;
    // Arrows are told from other static texts by their label, so only the rows' own arrows are
    // counted.
    for (wxWindow* Child : Dialog.GetChildren())
        if (dynamic_cast<wxStaticText*>(Child) && Child->GetLabel() == "=>")
            ++Arrows;
    EXPECT_EQ(Arrows, WxDlgOpenSpecPackage::NumRows);
    for (int32 R = 0; R < WxDlgOpenSpecPackage::NumRows; ++R)
    {
        ASSERT_NE(Dialog.LeftFields[R], nullptr);
        ASSERT_NE(Dialog.RightFields[R], nullptr);
    }
    ASSERT_NE(Dialog.FindWindow(wxID_OK), nullptr);
    ASSERT_NE(Dialog.FindWindow(wxID_CANCEL), nullptr);
    // GetLabel keeps the mnemonic marker, so the ampersand is part of the expected text here,
    // unlike with GetLabelText.
    EXPECT_EQ(Utf8(Dialog.FindWindow(wxID_OK)->GetLabel()), "&OK");
    EXPECT_EQ(Utf8(Dialog.FindWindow(wxID_CANCEL)->GetLabel()), "&Cancel");

    // Filled in before the dialog is shown, so the picture covers a row with text as well as empty
    // ones.
    Dialog.LeftFields[1]->SetValue("SE_SYSTEM_00");
    Dialog.RightFields[1]->SetValue("SE_SYSTEM_01");
    RunModal(
        Dialog, [&] { return Dialog.ShowModal(); },
        [&]
        {
            // Left of the arrow, right of it, rows top to bottom.
            for (int32 R = 0; R < WxDlgOpenSpecPackage::NumRows; ++R)
            {
                EXPECT_LT(Dialog.LeftFields[R]->GetPosition().x, Dialog.RightFields[R]->GetPosition().x);
                // The first row has none above it to compare with.
                if (R > 0)
                {
                    EXPECT_GT(Dialog.LeftFields[R]->GetPosition().y,
                              Dialog.LeftFields[R - 1]->GetPosition().y);
                }
            }
            EXPECT_TRUE(MatchesShot(&Dialog, "EditorDialogPackagePairs.png"));
        });
}

TEST_F(EditorDialogTest, OpenSpecPackagePairsAreTheRowsWithBothSidesInRowOrder)
{
    struct FRow
    {
        int Row;
        const char* Left;
        const char* Right;
    };
    struct FCase
    {
        const char* What;
        std::vector<FRow> Typed;
        std::vector<std::pair<std::string, std::string>> Pairs;
    };
    // Row numbers in the data count from zero, so "rows 2 and 5" are indices 1 and 4. They are
    // typed in reverse, yet A and B must come first, because pairs follow the rows and not the
    // typing. A row with one side empty gives no pair, and spaces and tabs are kept.
    const FCase Cases[] = {
        {"nothing typed", {}, {}},
        {"rows 2 and 5", {{4, "C", "D"}, {1, "A", "B"}}, {{"A", "B"}, {"C", "D"}}},
        {"left only and right only skipped", {{0, "L", ""}, {3, "", "R"}, {6, "X", "Y"}}, {{"X", "Y"}}},
        {"untrimmed", {{2, " Src ", "Dst\t"}}, {{" Src ", "Dst\t"}}},
        {"all eight",
         {{0, "a", "A"},
          {1, "b", "B"},
          {2, "c", "C"},
          {3, "d", "D"},
          {4, "e", "E"},
          {5, "f", "F"},
          {6, "g", "G"},
          {7, "h", "H"}},
         {{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}, {"f", "F"}, {"g", "G"}, {"h", "H"}}},
    };
    for (const FCase& C : Cases)
    {
        WxDlgOpenSpecPackage Dialog;
        for (const FRow& R : C.Typed)
        {
            Dialog.LeftFields[R.Row]->SetValue(wxString::FromUTF8(R.Left));
            Dialog.RightFields[R.Row]->SetValue(wxString::FromUTF8(R.Right));
        }
        // Converted to standard strings so that the whole list can be compared at once, order and
        // length included.
        std::vector<std::pair<std::string, std::string>> Got;
        for (const auto& [Left, Right] : Dialog.GetPairs())
            Got.emplace_back(Left.ToUtf8(), Right.ToUtf8());
        EXPECT_EQ(Got, C.Pairs) << C.What;
    }
}

TEST_F(EditorDialogTest, OpenSpecPackageOkAndCancelBothCloseAndKeepTheTypedRows)
{
    for (int EndWith : {wxID_OK, wxID_CANCEL})
    {
        // A fresh dialog for each button, so that rows kept after OK cannot make the Cancel case
        // pass.
        WxDlgOpenSpecPackage Dialog;
        const int Result = RunModal(
            Dialog, [&] { return Dialog.ShowModal(); },
            [&]
            {
                Dialog.LeftFields[2]->SetValue("TST_0010");
                Dialog.RightFields[2]->SetValue("TST_0020");
                Click(&Dialog, EndWith);
            });
        EXPECT_EQ(Result, EndWith);
        // Cancel does not clear the fields, so a caller has to look at the modal result to tell
        // whether the pairs were confirmed.
        ASSERT_EQ(Dialog.GetPairs().size(), 1u) << EndWith;
        EXPECT_EQ(Dialog.GetLeftText(2).ToUtf8(), "TST_0010");
        EXPECT_EQ(Dialog.GetRightText(2).ToUtf8(), "TST_0020");
        // Indices one past the last row and one before the first must give an empty text instead
        // of reading outside the fields.
        EXPECT_TRUE(Dialog.GetLeftText(WxDlgOpenSpecPackage::NumRows).IsEmpty());
        EXPECT_TRUE(Dialog.GetLeftText(-1).IsEmpty());
    }
}
