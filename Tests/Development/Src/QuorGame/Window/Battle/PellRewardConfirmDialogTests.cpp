// The reward confirm dialog: its answers to the keys in both modes, the
// question each case asks, the fit of the window to the message and the
// poking hand.
#include "Tests/Development/Src/QuorGame/Window/Battle/PellRewardTestKit.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Adds nothing to the shared reward fixture except a suite name of its own. The tests open a
// dialog, feed it keys frame by frame and read GetResult, which stays at -1 until there is an
// answer.
class PellRewardConfirmDialogTest : public FPellRewardTest
{
};

TEST_F(PellRewardConfirmDialogTest, KeysAnswerAsTheModeAllows)
{
    using FKeys = std::set<uint8>;
    // One frame of input. Pressed and Repeated are passed to Frame separately, so a held key can
    // be given without a fresh press.
    struct FStep
    {
        FKeys Pressed;
        FKeys Repeated;
    };
    struct FCase
    {
        const char* Name;
        int32 Single;
        std::vector<FStep> Steps;
        // -1 is no answer, 0 the first choice and 1 the second. A single choice also answers 1,
        // although its cursor stays at 0.
        int32 Result;
        int32 Cursor;
        std::vector<int32> Sounds; // after the opening's
    };
    // A fresh arrow press is in both sets and must still move only one step. Down from choice 1
    // gives 0 with one sound; if both sets counted, the cursor would be back at 1 with two.
    const FStep Up{{PELLKEY_UP}, {PELLKEY_UP}}, Down{{PELLKEY_DOWN}, {PELLKEY_DOWN}};
    const FStep Decide{{PELLKEY_DECIDE}, {}}, Cancel{{PELLKEY_CANCEL}, {}};
    const FStep HeldDown{{}, {PELLKEY_DOWN}};
    // With two choices the cursor starts at 1. Three repeats of down take it 1, 0, 1, 0 with sound
    // 36 for each step. Up and cancel go to 0 and back to 1 with sound 38 and no answer, and only
    // a cancel on choice 1 answers, with sound 37.
    const FCase Cases[] = {
        {"cancel on the preselected second choice answers it", 0, {Cancel}, 1, 1, {37}},
        {"decide on the second choice", 0, {Decide}, 1, 1, {37}},
        {"up and decide take the first choice", 0, {Up, Decide}, 0, 0, {36, 37}},
        {"cancel on the first choice only moves back", 0, {Up, Cancel}, -1, 1, {36, 38}},
        {"a second cancel then answers", 0, {Up, Cancel, Cancel}, 1, 1, {36, 38, 37}},
        {"down past the last choice wraps", 0, {Down}, -1, 0, {36}},
        {"holding down steps once per repeat", 0, {HeldDown, HeldDown, HeldDown}, -1, 0, {36, 36, 36}},
        {"single choice: up, down and cancel do nothing", 1, {Up, Down, Cancel}, -1, 0, {}},
        {"single choice: decide acknowledges", 1, {Down, Decide}, 1, 0, {37}},
    };
    for (const FCase& C : Cases)
    {
        UPellRewardConfirmDialog* Dialog = OpenDialog(0, Codes(u"Sword"), 1, C.Single);
        ASSERT_NE(Dialog, nullptr);
        UntilOpen(Dialog);
        // Reading the sounds also empties the record, so the check after the steps sees only what
        // the steps played.
        EXPECT_EQ(Played(), std::vector<int32>{35}) << C.Name << ": the opening sound";
        EXPECT_EQ(Dialog->GetResult(), -1) << C.Name;
        for (const FStep& S : C.Steps)
            Frame(S.Pressed, Dt, S.Repeated);
        EXPECT_EQ(Dialog->GetResult(), C.Result) << C.Name;
        EXPECT_EQ(Dialog->Cursor, C.Cursor) << C.Name;
        EXPECT_EQ(Dialog->IsDecided(), C.Result != -1) << C.Name;
        EXPECT_EQ(Played(), C.Sounds) << C.Name;
        // After an answer the keys change nothing.
        if (C.Result != -1)
        {
            Frame({PELLKEY_UP, PELLKEY_DECIDE, PELLKEY_CANCEL});
            EXPECT_EQ(Dialog->GetResult(), C.Result) << C.Name;
        }
        // Drops whatever the extra key frame may have played.
        Played();
        Dialog->Close();
        // The id is read before another frame runs, while the dialog is sure to exist. From then
        // on it is looked up by id, because Dialog may point to a removed window.
        const int32 Id = Dialog->WindowId;
        for (int32 I = 0; I < 60 && WindowOf<UPellRewardConfirmDialog>(Id); ++I)
            Frame();
        EXPECT_EQ(WindowOf<UPellRewardConfirmDialog>(Id), nullptr)
            << C.Name << ": a closed dialog is removed";
        // Drops the sounds of closing, or they would be counted with the next case's opening
        // sound.
        Played();
    }
}

TEST_F(PellRewardConfirmDialogTest, NoKeyIsReadWhileTheWeaponHelpIsBusyOrThereIsNoHelpMenu)
{
    UPellRewardConfirmDialog* Dialog = OpenDialog(0, Codes(u"Sword"), 1, 0);
    UntilOpen(Dialog);
    PellHelpTest_SetWeaponModelsLoading(Menu->GetHelpMenu(), true);
    Frame({PELLKEY_DECIDE});
    EXPECT_EQ(Dialog->GetResult(), -1) << "the help is busy";
    // The busy state is lifted before the help menu is released, so the second press tests the
    // missing menu alone.
    PellHelpTest_SetWeaponModelsLoading(Menu->GetHelpMenu(), false);
    Menu->ReleaseHelpMenu();
    Frame({PELLKEY_DECIDE});
    EXPECT_EQ(Dialog->GetResult(), -1) << "no help menu";
    Menu->CreateHelpMenu();
    Frame({PELLKEY_DECIDE});
    // The same key answers once neither condition holds, which shows that the dialog itself was
    // ready all along. The result is 1 because the cursor still stands on the second choice.
    EXPECT_EQ(Dialog->GetResult(), 1);
}

TEST_F(PellRewardConfirmDialogTest, EachCaseAsksItsQuestionAndPointsTheHelpAtTheItem)
{
    struct FCase
    {
        int32 bDiscard, HelpKind, Single;
        const char* Message;
        int32 Choices;
    };
    // With bDiscard set, kinds 1 and 3 ask the same question. Without it, a single choice asks to
    // make room and two choices say there is no room, while the kind decides between weapon and
    // ring wording.
    const FCase Cases[] = {
        {1, 1, 0, "Throw it away?", 2},
        {1, 3, 1, "Throw it away?", 1},
        {0, 1, 1, "Make room for this weapon", 1},
        {0, 2, 0, "No room for weapons", 2},
        {0, 3, 1, "Make room for this ring", 1},
        {0, 3, 0, "No room for rings", 2},
    };
    for (const FCase& C : Cases)
    {
        const std::string Name =
            std::to_string(C.bDiscard) + "/" + std::to_string(C.HelpKind) + "/" + std::to_string(C.Single);
        UPellRewardConfirmDialog* Dialog = OpenDialog(C.bDiscard, Codes(u"Long Sword"), C.HelpKind, C.Single);
        EXPECT_EQ(TextOf(Dialog->m_MessageText), C.Message) << Name;
        EXPECT_EQ(TextOf(Dialog->m_NameText), "Long Sword") << Name;
        EXPECT_EQ(Dialog->ItemCount, C.Choices) << Name;
        // The last row is preselected: 1 with two choices, and 0 when there is only one.
        EXPECT_EQ(Dialog->Cursor, C.Choices - 1) << Name << ": the second choice is preselected";
        // Both answer texts are filled in even when the dialog offers a single choice.
        EXPECT_EQ(TextOf(Dialog->m_YesText), "Yes") << Name;
        EXPECT_EQ(TextOf(Dialog->m_NoText), "No") << Name;
        const UPellHelpMenu* Help = Menu->GetHelpMenu();
        // Only the kind changes from case to case; the other two values are not set by this test.
        EXPECT_EQ(PellHelpTest_Target(Help), std::vector<int32>({C.HelpKind, 7, 3})) << Name;
        EXPECT_EQ(PellHelpTest_UpHelps(Help), std::vector<int32>{C.HelpKind}) << Name;
        Dialog->Close();
        // Checked before any frame runs, so the help has to go with the call to Close and not when
        // the closing ends.
        EXPECT_TRUE(PellHelpTest_UpHelps(Help).empty()) << Name << ": closing hides the help";
        UntilState(Dialog, PELLWINDOW_CLOSED);
    }
}

TEST_F(PellRewardConfirmDialogTest, TheWindowShrinksToTheMessageAndLiftsTheChoices)
{
    // The rest panel's bottom before any fit, and the spare height of the
    // message box for a one-line message.
    UUIObject* Panel = nullptr;
    float ListHeight = 0.0f;
    // Reads the bottom edge from a layer's stored corners, so the test sees whether the fit
    // reached that layer and not just the panel.
    auto Bottom = [](UPellRewardConfirmDialog* D, int32 Layer)
    { return D->GetLayerRecord(Layer)->Corners[1].Y; };
    struct FCase
    {
        const char* Name;
        FPellCodes Message;
        int32 Single;
        bool bShorter; // the message needs less than the box
    };
    // Ten lines, more than the box holds.
    FPellCodes Long;
    for (int32 I = 0; I < 10; ++I)
    {
        PellMessage_WriteChars(Long, u"A line");
        PellMessage_WriteCode(Long, PELLCODE_LineBreak);
    }
    PellMessage_Close(Long);
    const FCase Cases[] = {
        {"a one-line message", Codes(u"Short"), 0, true},
        {"a one-line message, single choice", Codes(u"Short"), 1, true},
        {"a message taller than the box", Long, 0, false},
        {"a message taller than the box, single choice", Long, 1, false},
    };
    for (const FCase& C : Cases)
    {
        // Both rows get the message because Single decides which of them is asked. They have to be
        // laid before OpenDialog uses the text.
        SheetRows(QuorPlanSheet::msg_system_dialog, {{TEXT("eq_overflow_wep_normal"), C.Message}});
        SheetRows(QuorPlanSheet::msg_system_message, {{TEXT("eq_overflow_wep_no_drop"), C.Message}});
        // Created without the kit's OpenDialog, so the panel can be measured between creation and
        // opening.
        auto* Dialog = Create<UPellRewardConfirmDialog>();
        ASSERT_NE(Dialog, nullptr);
        Panel = Dialog->UIScene->FindChildByName(FName(TEXT("confirmation_Panel")));
        ListHeight = Dialog->FindChildWidget(8)->Size.Y;
        // Taken before the dialog opens, since opening is what fits the panel to its message.
        const float Unfitted = Panel->GetTop() + Panel->Size.Y;
        Dialog->OpenDialog(0, Codes(u"Sword"), nullptr, 1, 0, 0, C.Single);
        // The choices are lifted by a negative Y, so the sign is turned to get the height saved.
        const float Spare = -Dialog->m_ChoiceOffset.Y;
        EXPECT_EQ(Dialog->m_ChoiceOffset.X, 0.0f) << C.Name;
        if (C.bShorter)
            EXPECT_GT(Spare, 0.0f) << C.Name;
        else
            EXPECT_EQ(Spare, 0.0f) << C.Name << ": a box too small lifts nothing";
        // A single choice takes off two row heights as well as the spare. If the spare were 30 and
        // a row 40, the bottom would rise by 30 with two choices and by 110 with one.
        const float Expected = Unfitted - Spare - (C.Single ? 2.0f * ListHeight : 0.0f);
        // The start and end layers must be fitted like the main one, or the window would not keep
        // one size while it opens and closes.
        for (int32 Layer : {PELLWINDOW_LAYER_START, PELLWINDOW_LAYER_MAIN, PELLWINDOW_LAYER_END})
            EXPECT_FLOAT_EQ(Bottom(Dialog, Layer), Expected) << C.Name << ", layer " << Layer;
        Dialog->Close();
        UntilState(Dialog, PELLWINDOW_CLOSED);
    }
}

TEST_F(PellRewardConfirmDialogTest, TheIdleHandPokesRightEveryOneAndAHalfSecondsAndEasesBack)
{
    UPellRewardConfirmDialog* Dialog = OpenDialog(0, Codes(u"Sword"), 1, 0);
    // Checked before any frame has run: the hand starts in the middle of the 1280 by 720 layout
    // and eases to its row from there.
    EXPECT_EQ(Dialog->m_CursorPos, FVector2D(640.0f, 360.0f));
    UntilOpen(Dialog);
    // Three seconds with nothing pressed: the target pokes 20 to the right
    // on two frames, 45 frames apart.
    std::vector<int32> Pokes;
    float Rest = 0.0f;
    for (int32 F = 0; F < 90; ++F)
    {
        Frame();
        // The first frame gives the resting place, so it must not be a poke itself. A poke lasts
        // one frame, and each later frame with another target is counted as one.
        if (F == 0)
            Rest = Dialog->m_CursorTarget.X;
        else if (Dialog->m_CursorTarget.X != Rest)
        {
            EXPECT_FLOAT_EQ(Dialog->m_CursorTarget.X, Rest + 20.0f) << "frame " << F;
            Pokes.push_back(F);
        }
    }
    ASSERT_EQ(Pokes.size(), 2u);
    // 45 frames at 30 a second are 1.5 seconds. One frame of play is allowed, because a sum of
    // frame times may pass the limit a frame early or late.
    EXPECT_NEAR(Pokes[1] - Pokes[0], 45, 1);
    // The hand eases towards the target by 0.4 a frame and rests on it.
    EXPECT_NEAR(Dialog->m_CursorPos.X, Rest, 20.0f * 0.6f * 0.6f + 0.01f);
    // The poke moves only X, so nothing disturbs the height. Each frame leaves 0.6 of the gap, and
    // after 90 frames the rest is far too small to show in a float.
    EXPECT_FLOAT_EQ(Dialog->m_CursorPos.Y, Dialog->m_CursorTarget.Y);
    // The target follows the cursor row: the first choice sits a row higher.
    const float SecondRowY = Dialog->m_CursorTarget.Y;
    Frame({PELLKEY_UP}, Dt, {PELLKEY_UP});
    EXPECT_EQ(Dialog->Cursor, 0);
    // The target jumps by a whole row in the frame of the key, while the hand itself would still
    // be on its way.
    EXPECT_FLOAT_EQ(Dialog->m_CursorTarget.Y, SecondRowY - Dialog->FindChildWidget(8)->Size.Y);
}
} // namespace
