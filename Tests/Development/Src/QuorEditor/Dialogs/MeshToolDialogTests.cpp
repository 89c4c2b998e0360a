// The import-LOD-model and SRT entry dialogs: what OK stores from what the
// designer typed, played by event scripts inside the modal loop.
#include "Tests/Platform/Editor/Wx/WxDialogTestKit.h"
#include "Development/Src/QuorEditor/Dialogs/ImportLODModelDialog.h"
#include "Development/Src/QuorEditor/Dialogs/InputSRTDialog.h"
#include "Platform/Editor/Wx/WxEventScript.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

namespace
{
std::string Utf8(const wxString& S)
{
    // The UTF-8 buffer may be a temporary, so the text is copied into a string that the checks can
    // compare and print.
    return std::string(S.utf8_str());
}
} // namespace

class MeshToolDialogTest : public FDialogTest
{
protected:
    // Shows the dialog and plays Script inside its modal loop; a dialog the
    // script leaves open is cancelled. Answers ShowModal's result.
    int PlayModal(wxDialog& Dialog, const std::string& Script)
    {
        // The first lambda blocks in ShowModal while the second runs inside that loop, so the
        // script's button press ends the dialog and its id becomes the result.
        return RunModal(
            Dialog, [&] { return Dialog.ShowModal(); },
            [&]
            {
                FEditorEventScript Player;
                FString Error;
                // ASSERT_TRUE returns from this lambda only. After a script that does not load,
                // the dialog is still open and gets cancelled, so the caller sees a cancel result
                // beside the failure.
                ASSERT_TRUE(Player.Load(FString::FromUtf8(Script), Error)) << Error.ToUtf8();
                EXPECT_TRUE(Player.RunToEnd(3000)) << Player.GetError().ToUtf8();
            });
    }
};

TEST_F(MeshToolDialogTest, ImportLODModelEnableFlagDisablesOnlyTheUVOptionsAndStillReadsThem)
{
    // 7 stands beside 1 to show that the flag is tested for nonzero and not for one value.
    for (int32 Flag : {0, 1, 7})
    {
        WxDlgImportLODModel Dialog(Flag);
        ASSERT_TRUE(Dialog.IsLoaded());
        const bool bEnabled = Flag != 0;
        EXPECT_TRUE(Dialog.DiscardVertexColorCtrl->IsEnabled()) << Flag;
        EXPECT_TRUE(Dialog.DiscardVertexNormalCtrl->IsEnabled()) << Flag;
        EXPECT_EQ(Dialog.DiscardUVChannelCtrl->IsEnabled(), bEnabled) << Flag;
        EXPECT_EQ(Dialog.CalculationMethodCtrl->IsEnabled(), bEnabled) << Flag;
        EXPECT_EQ(Dialog.ReferenceUVChannelCtrl->IsEnabled(), bEnabled) << Flag;
        // Selection 1 is set further down, which needs at least two entries.
        EXPECT_GE(Dialog.CalculationMethodCtrl->GetCount(), 2u);
        // The resource's states, read at construction.
        EXPECT_EQ(Dialog.bDiscardVertexColor, 0);
        EXPECT_EQ(Dialog.bDiscardUVChannel, 0);
        EXPECT_EQ(Dialog.CalculationMethod, 0);
        EXPECT_EQ(Dialog.ReferenceUVChannel, 0);

        // Disabled controls set by the program still reach the members at OK.
        Dialog.DiscardUVChannelCtrl->SetValue(true);
        Dialog.CalculationMethodCtrl->SetSelection(1);
        // ChangeValue sends no text event, so the 3 can reach the member only if OK reads the
        // control itself.
        Dialog.ReferenceUVChannelCtrl->ChangeValue(wxT("3"));
        EXPECT_EQ(PlayModal(Dialog, "button wxID_OK\n"), wxID_OK) << Flag;
        EXPECT_EQ(Dialog.bDiscardUVChannel, 1) << Flag;
        EXPECT_EQ(Dialog.CalculationMethod, 1) << Flag;
        EXPECT_EQ(Dialog.ReferenceUVChannel, 3) << Flag;
    }
}

TEST_F(MeshToolDialogTest, ImportLODModelOkStoresTheBoxesTheChoiceAndTheWholeNumber)
{
    struct FCase
    {
        const char* What;
        bool bColor, bNormal, bUV;
        const char* Method;
        const char* Text; // quoted in the script
        int32 Channel;
    };
    // The channel is taken only if the whole text is a number. A leading blank is allowed, but a
    // trailing blank or letter makes it 0 instead of keeping the digits before it. A negative
    // number is stored as typed, with no lower limit at 0, and one that does not fit an int gives
    // 0.
    const FCase Cases[] = {
        {"digit", true, false, true, "QUOR_0", "2", 2},
        {"leading blank", false, true, false, "UE3", " 2", 2},
        {"trailing blank", true, true, true, "QUOR_0", "2 ", 0},
        {"digit and letter", false, false, false, "UE3", "2a", 0},
        {"letters first", false, false, false, "UE3", "a2", 0},
        {"empty", false, false, true, "QUOR_0", "", 0},
        {"negative", false, false, false, "UE3", "-1", -1},
        {"beyond int", false, false, false, "UE3", "99999999999", 0},
    };
    for (const FCase& C : Cases)
    {
        // A new dialog for each case, so no value stored by the case before can pass for this
        // one's.
        WxDlgImportLODModel Dialog(1);
        ASSERT_TRUE(Dialog.IsLoaded());
        // The script cannot toggle a check box: the test sets them.
        Dialog.DiscardVertexColorCtrl->SetValue(C.bColor);
        Dialog.DiscardVertexNormalCtrl->SetValue(C.bNormal);
        Dialog.DiscardUVChannelCtrl->SetValue(C.bUV);
        // For "leading blank" the script is: text CalculationMethod UE3, text ReferenceUVChannel "
        // 2", button wxID_OK, each on its own line. The quotes keep the blanks and allow the empty
        // text.
        const int Result =
            PlayModal(Dialog, std::string("text CalculationMethod ") + C.Method +
                                  "\ntext ReferenceUVChannel \"" + C.Text + "\"\nbutton wxID_OK\n");
        EXPECT_EQ(Result, wxID_OK) << C.What;
        EXPECT_EQ(Dialog.bDiscardVertexColor, C.bColor ? 1 : 0) << C.What;
        EXPECT_EQ(Dialog.bDiscardVertexNormal, C.bNormal ? 1 : 0) << C.What;
        EXPECT_EQ(Dialog.bDiscardUVChannel, C.bUV ? 1 : 0) << C.What;
        // The member holds the position in the list and not its text: UE3 is entry 0 and QUOR_0
        // entry 1.
        EXPECT_EQ(Dialog.CalculationMethod, std::string(C.Method) == "QUOR_0" ? 1 : 0) << C.What;
        EXPECT_EQ(Dialog.ReferenceUVChannel, C.Channel) << C.What;
    }
}

TEST_F(MeshToolDialogTest, ImportLODModelCancelKeepsTheStatesReadAtConstruction)
{
    WxDlgImportLODModel Dialog(1);
    ASSERT_TRUE(Dialog.IsLoaded());
    // Every control changed here gets a value other than its starting one, so a member written in
    // spite of the cancel would no longer be 0.
    Dialog.DiscardVertexColorCtrl->SetValue(true);
    const int Result = PlayModal(Dialog, "text CalculationMethod QUOR_0\n"
                                         "text ReferenceUVChannel 5\n"
                                         "button wxID_CANCEL\n");
    EXPECT_EQ(Result, wxID_CANCEL);
    EXPECT_EQ(Dialog.bDiscardVertexColor, 0);
    EXPECT_EQ(Dialog.CalculationMethod, 0);
    EXPECT_EQ(Dialog.ReferenceUVChannel, 0);
}

TEST_F(MeshToolDialogTest, ImportLODModelLabelsAreLocalisedKeys)
{
    // A text for the entry's value too: an entry's value is never a key.
    AddEditorText("0", "zero");
    // Built after the text for "0" was added, so a dialog that looked up the field's value as a
    // key would now show "zero".
    WxDlgImportLODModel Dialog(0);
    ASSERT_TRUE(Dialog.IsLoaded());
    EXPECT_EQ(Utf8(Dialog.DiscardVertexColorCtrl->GetLabel()), "Discard vertex colours");
    EXPECT_EQ(Utf8(Dialog.DiscardUVChannelCtrl->GetLabel()), "Discard the UV channel");
    EXPECT_EQ(Utf8(Dialog.GetTitle()), "Import LOD Model");
    // This is the check that tells: the member alone could not, since a text of letters is stored
    // as 0 too.
    EXPECT_EQ(Utf8(Dialog.ReferenceUVChannelCtrl->GetValue()), "0");
    EXPECT_EQ(Dialog.ReferenceUVChannel, 0);
}

TEST_F(MeshToolDialogTest, InputSRTModesSetTheLabelsAndTheTextsShown)
{
    struct FCase
    {
        int32 Mode;
        const char* Labels[3];
        const char* Shown; // each field before SetValues
    };
    // Scales start at 1 and the other modes at 0, so an untouched dialog stands for no change.
    // Modes 2 and 3 look alike. The rotation fields run Pitch, Roll, Yaw, and the leading blank is
    // part of each label.
    const FCase Cases[] = {
        {0, {" Trans X", " Trans Y", " Trans Z"}, "0.000000"},
        {1, {" Pitch", " Roll", " Yaw"}, "0.000000"},
        {2, {" Scale X", " Scale Y", " Scale Z"}, "1.000000"},
        {3, {" Scale X", " Scale Y", " Scale Z"}, "1.000000"},
    };
    for (const FCase& C : Cases)
    {
        for (bool bSet : {false, true})
        {
            WxDlgInputSRT Dialog(C.Mode);
            ASSERT_TRUE(Dialog.IsLoaded());
            for (int32 I = 0; I < 3; ++I)
                EXPECT_EQ(Utf8(Dialog.Labels[I]->GetLabel()), C.Labels[I]) << C.Mode;
            // Set before the dialog is shown: the values must still be in the fields once the
            // modal loop runs.
            if (bSet)
                Dialog.SetValues(FVector(12.5f, -0.25f, 100.0f));
            // Filled inside the modal loop and compared after it, so the checks see what the open
            // dialog held.
            std::string Texts[3];
            RunModal(
                Dialog, [&] { return Dialog.ShowModal(); },
                [&]
                {
                    for (int32 I = 0; I < 3; ++I)
                        Texts[I] = Utf8(Dialog.TextCtrls[I]->GetValue());
                });
            const char* Expected[3] = {C.Shown, C.Shown, C.Shown};
            if (bSet)
            {
                // Six decimals are shown. The three numbers are exact in binary, so no rounding
                // digits can appear in the text.
                Expected[0] = "12.500000";
                Expected[1] = "-0.250000";
                Expected[2] = "100.000000";
            }
            for (int32 I = 0; I < 3; ++I)
                EXPECT_EQ(Texts[I], Expected[I]) << "mode " << C.Mode << " set " << bSet << " field " << I;
        }
    }
}

TEST_F(MeshToolDialogTest, InputSRTOkReadsLeadingNumbersAndKeepsClearedFields)
{
    struct FCase
    {
        const char* What;
        const char* Text;
        float Value; // from a shown 4.000000
    };
    // The field is read from its start as far as it makes a number: "1.5abc" gives 1.5, and "abc"
    // gives 0. A cleared field, a number too large for a float and "nan" leave the old value, so
    // no infinity or NaN gets into the vector.
    const FCase Cases[] = {
        {"number", "12.5", 12.5f},
        {"cleared", "", 4.0f},
        {"letters", "abc", 0.0f},
        {"number and letters", "1.5abc", 1.5f},
        {"leading blanks", "  -7.25", -7.25f},
        {"exponent", "2e2", 200.0f},
        {"too large for a float", "1e999", 4.0f},
        {"not a number", "nan", 4.0f},
    };
    for (const FCase& C : Cases)
    {
        WxDlgInputSRT Dialog(0);
        ASSERT_TRUE(Dialog.IsLoaded());
        // 4 tells a kept value from a failed read, which gives 0.
        Dialog.SetValues(FVector(4.0f, 4.0f, 4.0f));
        // The middle field takes the text; the others keep theirs as shown.
        const int Result =
            PlayModal(Dialog, std::string("text text_ctrl_2 \"") + C.Text + "\"\nbutton wxID_OK\n");
        EXPECT_EQ(Result, wxID_OK) << C.What;
        const FVector Values = Dialog.GetValues();
        EXPECT_FLOAT_EQ(Values.X, 4.0f) << C.What;
        EXPECT_FLOAT_EQ(Values.Y, C.Value) << C.What;
        EXPECT_FLOAT_EQ(Values.Z, 4.0f) << C.What;
    }
}

TEST_F(MeshToolDialogTest, InputSRTCancelKeepsTheValues)
{
    WxDlgInputSRT Dialog(2);
    ASSERT_TRUE(Dialog.IsLoaded());
    // Mode 2 starts at 1. Had the cancel stored the fields, X would be 9 and Z 0, since letters
    // read as 0.
    const int Result = PlayModal(Dialog, "text text_ctrl_1 9\ntext text_ctrl_3 abc\nbutton wxID_CANCEL\n");
    EXPECT_EQ(Result, wxID_CANCEL);
    const FVector Values = Dialog.GetValues();
    EXPECT_FLOAT_EQ(Values.X, 1.0f);
    EXPECT_FLOAT_EQ(Values.Y, 1.0f);
    EXPECT_FLOAT_EQ(Values.Z, 1.0f);
}

TEST_F(MeshToolDialogTest, BothDialogsAsTheScreenShowsThem)
{
    {
        // Flag 1 and flag 0 have a picture each, because the UV options are enabled in one and
        // disabled in the other.
        WxDlgImportLODModel Dialog(1);
        ASSERT_TRUE(Dialog.IsLoaded());
        // The comparison runs inside the modal loop, while the dialog is on the screen.
        RunModal(
            Dialog, [&] { return Dialog.ShowModal(); },
            [&] { EXPECT_TRUE(MatchesShot(&Dialog, "ImportLODModelDialog.png")); });
    }
    {
        WxDlgImportLODModel Dialog(0);
        RunModal(
            Dialog, [&] { return Dialog.ShowModal(); },
            [&] { EXPECT_TRUE(MatchesShot(&Dialog, "ImportLODModelDialogSkeletal.png")); });
    }
    {
        WxDlgInputSRT Dialog(1);
        ASSERT_TRUE(Dialog.IsLoaded());
        // Set before showing, so the picture includes a zero, a whole and a negative fractional
        // number as the fields format them.
        Dialog.SetValues(FVector(0.0f, 90.0f, -45.5f));
        RunModal(
            Dialog, [&] { return Dialog.ShowModal(); },
            [&] { EXPECT_TRUE(MatchesShot(&Dialog, "InputSRTDialog.png")); });
    }
}
