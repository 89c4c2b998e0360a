/*
 * Drives the confirm dialog frame by frame and checks its cursor, sounds, answer, check box,
 * layout and marker. The fixture fills the two sheets that hold the question and the answer texts;
 * its helper opens a dialog, runs frames until it is open and drops the sounds heard so far, so
 * that a test's next list of sounds is its own. Decide and cancel are given as pressed keys, up
 * and down as repeating ones, and each lasts one frame. Tests that look at the opening itself, or
 * at options set before it, create the window and open it directly.
 */
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/QuorGame/Window/PellUIList.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

namespace
{
class PellConfirmDialogTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        // The kit's set-up comes first: it makes the sheet set into which the rows below are
        // written.
        FPellCommonWindowTest::SetUp();
        SheetRows(QuorPlanSheet::msg_system_dialog,
                  {{TEXT("ask_save"), FCodes().Text(u"Save?").Close()},
                   {TEXT("btl_lockup_conf"), FCodes().Text(u"Locked.").Close()}});
        SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("confirm_yes"), FCodes().Text(u"Yes").Close()},
                                                     {TEXT("confirm_no"), FCodes().Text(u"No").Close()}});
    }
    // The defaults give a two-answer dialog that is removed once closed, with -1 for no yes sound
    // of its own. The dialog comes back open and undecided, with the cursor on no.
    UPellConfirmDialogWindow* Open(bool bCheckBox = false, int32 YesSound = -1,
                                   const TCHAR* Label = TEXT("ask_save"))
    {
        auto* Dialog = Create<UPellConfirmDialogWindow>();
        EXPECT_EQ(Dialog->OpenConfirm(Label, YesSound, bCheckBox, true), 1);
        UntilOpen(Dialog);
        Played();
        return Dialog;
    }
    // A handle without an entry reads as "(none)", so a text that was never made differs from one
    // that is made but empty.
    FString Text(int32 Handle) const
    {
        const FPellTextEntry* Entry = PellMessageManager::Get().FindText(Handle);
        return Entry ? PellMessageManager::ToPlainText(Entry->Codes) : FString(TEXT("(none)"));
    }
};

TEST_F(PellConfirmDialogTest, OpeningAsksNoFirstWithTwoAnswersAndTheTextsOfTheSheets)
{
    auto* Dialog = Create<UPellConfirmDialogWindow>();
    ASSERT_NE(Dialog, nullptr);
    EXPECT_TRUE(Dialog->HasFlag(PELLWINDOW_OVERLAY_PASS)) << "drawn before the fades";
    // Opened without the helper, which would run past the opening state and drop the opening
    // sound. No frame runs here, so all that follows is the work of the opening call alone.
    Dialog->OpenConfirm(TEXT("ask_save"), -1, false, true);
    EXPECT_EQ(Played(), (std::vector<int32>{PELLCONFIRM_SOUND_OPEN}));
    EXPECT_EQ(Dialog->GetState(), PELLWINDOW_OPENING);
    EXPECT_EQ(Dialog->UIScene, Menu->GetUIScene(PELLCONFIRM_SCENE));
    EXPECT_EQ(Dialog->ItemCount, 2);
    EXPECT_EQ(Dialog->Cursor, PELLCONFIRM_NO);
    EXPECT_EQ(Dialog->GetResult(), -1);
    EXPECT_EQ(Dialog->GetLayer(), 9);
    // The -1 passed above is replaced while opening: yes then sounds the same as no.
    EXPECT_EQ(Dialog->YesSound, PELLCONFIRM_SOUND_NO);
    EXPECT_TRUE(Dialog->HasFlag(PELLWINDOW_REMOVE_WHEN_CLOSED));
    EXPECT_EQ(Dialog->SubclassRef, Input);
    EXPECT_EQ(Text(Dialog->MessageText), TEXT("Save?"));
    EXPECT_EQ(Text(Dialog->YesText), TEXT("Yes"));
    EXPECT_EQ(Text(Dialog->NoText), TEXT("No"));
    ASSERT_NE(Dialog->Background, nullptr);
    // In the root set, the background is kept from garbage collection.
    EXPECT_TRUE(Dialog->Background->HasAnyFlags(RF_RootSet));
}

TEST_F(PellConfirmDialogTest, TheCursorWrapsBothWaysWithTheCursorSound)
{
    UPellConfirmDialogWindow* Dialog = Open();
    // Up and down are read as repeating keys, hence the third argument; the empty first one
    // presses nothing.
    Frame({}, 1.0f / 30.0f, {PELLKEY_DOWN});
    EXPECT_EQ(Dialog->Cursor, PELLCONFIRM_YES) << "down from no wraps to yes";
    Frame({}, 1.0f / 30.0f, {PELLKEY_UP});
    EXPECT_EQ(Dialog->Cursor, PELLCONFIRM_NO) << "up from yes wraps to no";
    EXPECT_EQ(Played(), (std::vector<int32>{PELLCONFIRM_SOUND_CURSOR, PELLCONFIRM_SOUND_CURSOR}));
    // A window that ticks while paused moves silently.
    Dialog->SetFlag(PELLWINDOW_TICK_WHEN_PAUSED, true);
    Frame({}, 1.0f / 30.0f, {PELLKEY_DOWN});
    EXPECT_EQ(Dialog->Cursor, PELLCONFIRM_YES);
    EXPECT_TRUE(Played().empty());
}

TEST_F(PellConfirmDialogTest, ADialogOpenedBeforeThePlayersInputExistedTakesKeysOnceItDoes)
{
    UObject* PlayerInput = nullptr; // the controller makes it in its first tick
    // The link reads the local variable by reference, so setting that variable later changes what
    // the dialog finds without replacing the link.
    PellMessage_GetLinks().FindInput = [&PlayerInput] { return PlayerInput; };
    UPellConfirmDialogWindow* Dialog = Open();
    ASSERT_EQ(Dialog->SubclassRef, nullptr);
    PlayerInput = Input;
    // The kit's key link answers only for its own input object, so the cursor can move only if the
    // dialog has looked for the input again after opening without one.
    Frame({}, 1.0f / 30.0f, {PELLKEY_DOWN});
    EXPECT_EQ(Dialog->Cursor, PELLCONFIRM_YES);
}

TEST_F(PellConfirmDialogTest, CancelMovesToNoOnceAndDecidesNothing)
{
    UPellConfirmDialogWindow* Dialog = Open();
    Frame({PELLKEY_CANCEL});
    EXPECT_TRUE(Played().empty()) << "cancel on no does nothing";
    // Written directly rather than by a key, so that no cursor sound joins the list compared
    // below.
    Dialog->Cursor = PELLCONFIRM_YES;
    Frame({PELLKEY_CANCEL});
    EXPECT_EQ(Dialog->Cursor, PELLCONFIRM_NO);
    EXPECT_EQ(Played(), (std::vector<int32>{PELLCONFIRM_SOUND_CANCEL}));
    EXPECT_EQ(Dialog->GetResult(), -1);
    EXPECT_FALSE(Dialog->IsDecided());
}

TEST_F(PellConfirmDialogTest, DecidingGivesTheAnswerWithItsSoundAndTakesNoFurtherInput)
{
    const struct
    {
        int32 YesSound;
        int32 Cursor;
        // With -1 yes falls back to the no sound; 55 replaces it for yes but leaves the sound of
        // no alone. A number given here must be one of the kit's cues, 1 to 100, to be heard.
        int32 Sound;
    } Cases[] = {{-1, PELLCONFIRM_YES, PELLCONFIRM_SOUND_NO},
                 {55, PELLCONFIRM_YES, 55},
                 {55, PELLCONFIRM_NO, PELLCONFIRM_SOUND_NO}};
    for (const auto& C : Cases)
    {
        UPellConfirmDialogWindow* Dialog = Open(false, C.YesSound);
        Dialog->Cursor = C.Cursor;
        Frame({PELLKEY_DECIDE});
        EXPECT_EQ(Dialog->GetResult(), C.Cursor);
        EXPECT_EQ(Played(), (std::vector<int32>{C.Sound})) << C.YesSound << " " << C.Cursor;
        Frame({}, 1.0f / 30.0f, {PELLKEY_DOWN});
        EXPECT_EQ(Dialog->Cursor, C.Cursor) << "decided: the cursor stays";
        // A decision does not close the dialog. It is closed here and waited for, so that the next
        // case starts without it.
        Dialog->Close();
        UntilState(Dialog, PELLWINDOW_CLOSED);
    }
}

TEST_F(PellConfirmDialogTest, TheCheckBoxTogglesWithItsSoundsAndExplainsItselfOnlyTheFirstTime)
{
    int32 Modal = 0;
    PellCommonWindow_GetLinks().EndModalMenu = [&](bool) { ++Modal; };
    UPellConfirmDialogWindow* Dialog = Open(true);
    EXPECT_EQ(Dialog->ItemCount, 3);
    // The check box is the third row, and decide on it toggles instead of answering.
    Dialog->Cursor = PELLCONFIRM_CHECK_ROW;
    Frame({PELLKEY_DECIDE});
    EXPECT_EQ(Dialog->IsChecked(), 1);
    EXPECT_EQ(Dialog->IsDontAskAgain(), 1);
    // Only the first sound is compared, so a sound from the explanation opened in the same frame
    // would not matter.
    EXPECT_EQ(Played().front(), PELLCONFIRM_SOUND_CHECK);
    auto* Explanation = Windows->FindWindow<UPellSystemMessageWindow>(Dialog->ExplanationWindow);
    ASSERT_NE(Explanation, nullptr);
    EXPECT_TRUE(Explanation->HasFlag(PELLWINDOW_OVERLAY_PASS));

    Frame({PELLKEY_DECIDE});
    EXPECT_EQ(Dialog->IsChecked(), 1) << "no input while the explanation is open";
    // A copy of the id is handed over, so the -1 seen after the next frame comes from the dialog
    // itself, which notices that its explanation is gone.
    int32 Gone = Dialog->ExplanationWindow;
    Windows->DestroyWindow(Gone);
    Frame();
    EXPECT_EQ(Dialog->ExplanationWindow, -1);
    Played();
    Frame({PELLKEY_DECIDE});
    EXPECT_EQ(Dialog->IsChecked(), 0);
    EXPECT_EQ(Played(), (std::vector<int32>{PELLCONFIRM_SOUND_UNCHECK}));
    EXPECT_EQ(Dialog->ExplanationWindow, -1) << "explained once";
    EXPECT_EQ(Dialog->GetResult(), -1) << "the check box row decides nothing";

    // The box has now gone 1, 0, 1. No second explanation opens, or it would swallow the decide on
    // yes that follows.
    Frame({PELLKEY_DECIDE}); // checked again
    Dialog->Cursor = PELLCONFIRM_YES;
    Frame({PELLKEY_DECIDE});
    EXPECT_EQ(Dialog->GetResult(), PELLCONFIRM_YES);
    EXPECT_EQ(Dialog->IsChecked(), 1);
    // The id is taken before closing, because the manager no longer finds the window afterwards.
    const int32 Id = Dialog->WindowId;
    Dialog->Close();
    UntilState(Dialog, PELLWINDOW_CLOSED);
    EXPECT_EQ(Windows->FindWindow(Id), nullptr);
    EXPECT_EQ(Modal, 1) << "the modal menu ends once";
}

TEST_F(PellConfirmDialogTest, AShortMessageShrinksTheDialogWhichStaysCentred)
{
    UPellConfirmDialogWindow* Dialog = Open();
    // "Save?" in the 10 x 20 font: 50 x 20 in the 460 x 100 message widget.
    EXPECT_FLOAT_EQ(Dialog->WidthTaken, 460.0f - 50.0f);
    // The frame loses what the text leaves unused: 460 - 50 = 410 across and 100 - 20 = 80 down.
    // That makes 500 x 220 into 90 x 140, and around the centre (640, 360) the corner lies at
    // (595, 290).
    EXPECT_FLOAT_EQ(Dialog->Width, 500.0f - 410.0f);
    EXPECT_FLOAT_EQ(Dialog->Height, 220.0f - 80.0f);
    EXPECT_FLOAT_EQ(Dialog->X + Dialog->Width * 0.5f, 640.0f);
    EXPECT_FLOAT_EQ(Dialog->Y + Dialog->Height * 0.5f, 360.0f);
    const FPellTextEntry* Message = PellMessageManager::Get().FindText(Dialog->MessageText);
    ASSERT_NE(Message, nullptr);
    EXPECT_EQ(Message->BoxWidth, 50);
    EXPECT_EQ(Message->BoxHeight, 20);

    // The check box row adds its two heights to the frame.
    UPellConfirmDialogWindow* Checked = Open(true);
    // 140 + 40 = 180 high, so the top moves up to 270 to keep the centre at 360.
    EXPECT_FLOAT_EQ(Checked->Height, 220.0f - 80.0f + 40.0f);
    EXPECT_FLOAT_EQ(Checked->Y + Checked->Height * 0.5f, 360.0f);
}

TEST_F(PellConfirmDialogTest, TheMarkerGlidesToTheAnswerAndIsNudgedEveryOneAndAHalfSeconds)
{
    UPellConfirmDialogWindow* Dialog = Open();
    // Each tick leaves 0.6 of the distance, so after 30 of them practically nothing is left, far
    // below the half unit allowed.
    for (int32 I = 0; I < 30; ++I)
        Frame();
    const float TargetX = Dialog->MarkerTargetX, TargetY = Dialog->MarkerTargetY;
    EXPECT_NEAR(Dialog->MarkerX, TargetX, 0.5f);
    EXPECT_NEAR(Dialog->MarkerY, TargetY, 0.5f);
    // To yes, the answer above: 0.4 of the way each tick.
    Dialog->Cursor = PELLCONFIRM_YES;
    const float FromY = Dialog->MarkerY;
    Frame();
    // Read after the frame, since it is the tick that moves the target to the row of the cursor.
    const float YesY = Dialog->MarkerTargetY;
    EXPECT_LT(YesY, TargetY);
    EXPECT_NEAR(Dialog->MarkerY, FromY + (YesY - FromY) * 0.4f, 0.01f);
    // 1.49 + 0.02 passes 1.5 seconds, so this tick nudges the target by 20 and starts the timer
    // again near zero.
    Dialog->MarkerTimer = 1.49f;
    Frame({}, 0.02f);
    EXPECT_FLOAT_EQ(Dialog->MarkerTargetX, TargetX + 20.0f) << "nudged for that tick";
    EXPECT_LT(Dialog->MarkerTimer, 0.1f);
    Frame();
    EXPECT_FLOAT_EQ(Dialog->MarkerTargetX, TargetX);
}

TEST_F(PellConfirmDialogTest, OptionsSurviveReopeningAndTheNumberShows)
{
    auto* Dialog = Create<UPellConfirmDialogWindow>();
    Dialog->SetHideBackground(true);
    Dialog->SetNumber(true, 12.7f, 3.0f);
    // Opening clears these two bits, which belong to one asking, and keeps the background and
    // number options set before it.
    Dialog->Options |= PELLCONFIRM_CHECKED | PELLCONFIRM_EXPLAINED;
    Dialog->OpenConfirm(TEXT("ask_save"), -1, false, false);
    EXPECT_EQ(Dialog->Options, PELLCONFIRM_NO_BACKGROUND | PELLCONFIRM_NUMBER);
    EXPECT_EQ(Dialog->NumberValue, 12.7f);
    // The last argument of the opening call was false, so this window stays with the manager when
    // closed.
    EXPECT_FALSE(Dialog->HasFlag(PELLWINDOW_REMOVE_WHEN_CLOSED));
    EXPECT_EQ(Dialog->IsChecked(), 0);
    Dialog->SetNumber(false, 0.0f, 0.0f);
    EXPECT_EQ(Dialog->Options, PELLCONFIRM_NO_BACKGROUND);
}

TEST_F(PellConfirmDialogTest, AMissingLabelShowsAnEmptyMessageAndWarnsOnceNamingIt)
{
    // The capture starts before the dialog opens, so the first warning is among its lines.
    FLogCapture Log;
    UPellConfirmDialogWindow* Dialog = Open(false, -1, TEXT("no_such_dialog"));
    // Empty rather than "(none)": the text entry is made even though the label has no row.
    EXPECT_EQ(Text(Dialog->MessageText), TEXT(""));
    EXPECT_EQ(Text(Dialog->YesText), TEXT("Yes"));
    // A second opening looks up the same label again, yet the count below must stay at one.
    Dialog->OpenConfirm(TEXT("no_such_dialog"), -1, false, true);
    int32 Warnings = 0;
    for (const std::string& Line : Log.Lines)
        Warnings += Line.find("no_such_dialog") != std::string::npos;
    EXPECT_EQ(Warnings, 1);
    // The answers still work.
    UntilOpen(Dialog);
    // The cursor starts on no, so decide without moving answers no.
    Frame({PELLKEY_DECIDE});
    EXPECT_EQ(Dialog->GetResult(), PELLCONFIRM_NO);
}

TEST_F(PellConfirmDialogTest, TheAliasesAreTheSameOperations)
{
    auto* Dialog = Create<UPellConfirmDialogWindow>();
    EXPECT_EQ(Dialog->OpenLabel(TEXT("ask_save"), 3, true, true), 1);
    EXPECT_EQ(Dialog->YesSound, 3);
    EXPECT_EQ(Dialog->ItemCount, 3);
    // Opening the same window again replaces what the first call set: the check box row goes and
    // the item count falls from 3 to 2.
    EXPECT_EQ(Dialog->Open(TEXT("ask_save"), -1, false, true), 1);
    EXPECT_EQ(Dialog->ItemCount, 2);
    EXPECT_EQ(Dialog->IsDontAskAgain(), 0);
}
} // namespace
