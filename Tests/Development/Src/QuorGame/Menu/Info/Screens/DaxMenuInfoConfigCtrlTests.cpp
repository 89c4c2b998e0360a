/*
 * Drives the configuration screen by its opener and by key presses, then checks the cursor row,
 * the sounds played, the window handles and the values that reached the game. Three sets of values
 * matter throughout: Working is what the screen edits, AsOpened is the copy taken at opening, and
 * Game is what has been applied. A key runs through the screen at once, so checks follow it
 * directly, and Played() hands over the sounds since its last call. The links, the system data and
 * the auto save flag are shared by the tests, so the fixture resets them before each one.
 */
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/MenuScreenTestKit.h"

#include <gtest/gtest.h>

#include <array>

// The kit's controller, defined once per test program.
IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
// The screen opened through the info menu, over a running game of 17 item
// values that the config record reads and applies, with system sounds up
// to 300 (the screen's sounds are in the 200s).
class DaxMenuInfoConfigCtrlTest : public FMenuScreenTest
{
protected:
    void SetUp() override
    {
        FMenuScreenTest::SetUp();
        AddSystemSounds(300);

        // The only help text in the sheet belongs to row 3, the row that the help line test moves
        // onto.
        SheetRows(QuorPlanSheet::msg_active_help,
                  {{TEXT("conf_sound_main_volume"), FCodes().Text(u"Main volume").Close()}});

        KeepConfigValues();
        // The copy has to be taken before the links are emptied below, because TearDown puts this
        // copy back.
        SavedScreen = DaxConfigScreen_GetLinks();
        // A true default for vertical reverse differs from the 0.0 that row 8 opens with, so a
        // reset of that row is visible.
        DaxConfigValues_GetLinks().IsReverseYDefault = [] { return true; };
        DaxConfigScreen_GetLinks() = {};
        FPellMenuSystemData& Data = PellMenu_GetSystemData();
        // With these four off, rows 13 to 16 are unavailable and the cursor passes straight
        // between rows 12 and 17.
        Data.SetCriticalTriggerOffenceDisp(false);
        Data.SetCriticalTriggerDefenceDisp(false);
        Data.SetLockupBrakeWarningDisp(false);
        Data.SetSpareSwitch(false);
        Data.SetAutoSave(false);
        // A global outlives the test that sets it, so the save scan test would otherwise leave its
        // true behind.
        GConfigAutoSaveSlotUsed = false;
    }
    void TearDown() override
    {
        // A test may install its own link, as the save scan test does, and it would stay in place
        // for later tests without this.
        DaxConfigScreen_GetLinks() = SavedScreen;
        FMenuScreenTest::TearDown();
    }

    // Opened as the info menu opens it, with the panel open and the opening
    // sound taken.
    UDaxMenuInfoConfigCtrl* OpenScreen()
    {
        DaxMenuInfo_SetConfigOpen(1);
        auto* Ctrl = Windows->FindWindow<UDaxMenuInfoConfigCtrl>(Info()->ConfigHandle);
        // An ASSERT macro needs a function that returns void, so this only records the failure and
        // returns null. Each caller therefore repeats the check with ASSERT_NE before it uses the
        // pointer.
        EXPECT_NE(Ctrl, nullptr);
        if (!Ctrl)
            return nullptr;
        UntilOpen(Ctrl->GetMainPanel());
        // Dropping the opening sound lets a test compare Played() with just the sounds of its own
        // keys.
        Played();
        return Ctrl;
    }

    FDaxConfigScreenLinks SavedScreen;
};

TEST_F(DaxMenuInfoConfigCtrlTest, OpeningTwiceMakesOneScreenThatCopiesTheGameAndHidesItsPanel)
{
    DaxMenuInfo_SetConfigOpen(1);
    const int32 Handle = Info()->ConfigHandle;
    ASSERT_GT(Handle, 0);
    DaxMenuInfo_SetConfigOpen(1);
    EXPECT_EQ(Info()->ConfigHandle, Handle) << "a second request does nothing";
    EXPECT_TRUE(DaxMenuInfo_IsConfigOpen());
    auto* Ctrl = Windows->FindWindow<UDaxMenuInfoConfigCtrl>(Handle);
    ASSERT_NE(Ctrl, nullptr);
    // One sound for two requests also shows that the second one did not restart the opening.
    EXPECT_EQ(Played(), (std::vector<int32>{DAXCONFIG_SOUND_OPEN}));
    EXPECT_TRUE(Ctrl->IsRunning());
    UDaxMenuInfoConfigPanelMain* Panel = Ctrl->GetMainPanel();
    ASSERT_NE(Panel, nullptr);
    EXPECT_FALSE(Panel->IsActive()) << "hidden until the first tick";
    EXPECT_EQ(Ctrl->GetScene(), Menu->GetUIScene(DAXCONFIG_SCENE));
    ASSERT_NE(Ctrl->GetScene(), nullptr);
    EXPECT_EQ(Panel->UIScene, Ctrl->GetScene());
    EXPECT_TRUE(Panel->AreLayersBound()) << "config_Panel_start, config_Panel, config_Panel_end";
    EXPECT_EQ(Panel->GetLayer(), 8);
    EXPECT_EQ(Ctrl->PanelHandles[1], -1);
    EXPECT_EQ(Ctrl->Working.GetItem(4), 1.0f);
    // The two copies start out equal, and a difference between them is what a later change makes.
    EXPECT_TRUE(Ctrl->Working == Ctrl->AsOpened);
    UntilOpen(Panel);
}

TEST_F(DaxMenuInfoConfigCtrlTest, TheCursorSkipsUnavailableRowsAndWrapsOnlyOnAFreshPress)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    // Rows 13, 14, 15 and 16 need the offence, defence, lockup and spare bit in that order. A jump
    // goes two rows and carries on past unavailable ones: from 11 it aims at 13 and, with no bits
    // set, lands on 17. From 18 a jump up stops at 17.
    const struct
    {
        uint32 Bits; // PSDS_ availability bits 7..10
        int32 From;
        uint8 Key;
        bool bFresh;
        int32 To;
    } Cases[] = {
        {0, 12, DAXCONFIG_KEY_DOWN, true, 17},
        {0, 17, DAXCONFIG_KEY_UP, true, 12},
        {0, 11, DAXCONFIG_KEY_JUMP_DOWN, true, 17},
        {0, 12, DAXCONFIG_KEY_JUMP_DOWN, true, 17},
        {0, 17, DAXCONFIG_KEY_JUMP_UP, true, 12},
        {PSDS_LOCKUP_WARNING_DISP, 12, DAXCONFIG_KEY_DOWN, true, 15},
        {PSDS_LOCKUP_WARNING_DISP, 15, DAXCONFIG_KEY_DOWN, true, 17},
        {PSDS_SPARE, 17, DAXCONFIG_KEY_UP, false, 16},
        {PSDS_CRITICAL_DEFENCE_DISP, 12, DAXCONFIG_KEY_JUMP_DOWN, true, 14},
        {PSDS_CRITICAL_OFFENCE_DISP, 17, DAXCONFIG_KEY_JUMP_UP, true, 13},
        {0, 0, DAXCONFIG_KEY_UP, false, 0},
        {0, 0, DAXCONFIG_KEY_UP, true, 18},
        {0, 18, DAXCONFIG_KEY_DOWN, false, 18},
        {0, 18, DAXCONFIG_KEY_DOWN, true, 0},
        {0, 4, DAXCONFIG_KEY_JUMP_UP, false, 2},
        {0, 1, DAXCONFIG_KEY_JUMP_UP, false, 1},
        {0, 1, DAXCONFIG_KEY_JUMP_UP, true, 18},
        {0, 18, DAXCONFIG_KEY_JUMP_DOWN, false, 18},
        {0, 18, DAXCONFIG_KEY_JUMP_UP, false, 17},
        {0, 9, DAXCONFIG_KEY_JUMP_DOWN, false, 11},
        {0, 5, DAXCONFIG_KEY_CANCEL, true, 18},
    };
    FPellMenuSystemData& Data = PellMenu_GetSystemData();
    for (const auto& C : Cases)
    {
        Data.SetCriticalTriggerOffenceDisp(C.Bits & PSDS_CRITICAL_OFFENCE_DISP);
        Data.SetCriticalTriggerDefenceDisp(C.Bits & PSDS_CRITICAL_DEFENCE_DISP);
        Data.SetLockupBrakeWarningDisp(C.Bits & PSDS_LOCKUP_WARNING_DISP);
        Data.SetSpareSwitch(C.Bits & PSDS_SPARE);
        // Writing the row directly makes each case independent of where the one before it ended.
        Ctrl->CursorRow = C.From;
        // Press is a fresh key and Hold a repeated one. At the ends the difference counts: down on
        // row 18 goes to 0 when pressed but stays on 18 when held.
        C.bFresh ? Press(C.Key) : Hold(C.Key);
        EXPECT_EQ(Ctrl->CursorRow, C.To) << "from " << C.From << " key " << int32(C.Key) << " bits " << C.Bits;
        const bool bMoved = C.To != C.From;
        const bool bJump = C.Key == DAXCONFIG_KEY_JUMP_UP || C.Key == DAXCONFIG_KEY_JUMP_DOWN;
        // A case that stays on its row must be silent. Cancel counts as a plain move, so 5 to 18
        // plays the cursor sound and not the jump sound.
        EXPECT_EQ(Played(), bMoved ? std::vector<int32>{bJump ? DAXCONFIG_SOUND_JUMP : DAXCONFIG_SOUND_CURSOR}
                                   : std::vector<int32>{})
            << "from " << C.From << " key " << int32(C.Key);
    }
}

TEST_F(DaxMenuInfoConfigCtrlTest, AMoveShowsTheRowsHelpLine)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    Ctrl->CursorRow = 2;
    Press(DAXCONFIG_KEY_DOWN);
    EXPECT_EQ(Info()->InfoMessages[1].Text, TEXT("Main volume"));
    // The redraw request has already been used up by the time the key press returns.
    EXPECT_FALSE(Ctrl->bRedraw);
}

TEST_F(DaxMenuInfoConfigCtrlTest, ASliderStopsAtItsLimitsYetEveryStepPreviews)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    Ctrl->CursorRow = 0;
    // The start lies so close to the limit that a step would overshoot, and the exact 1.0 below
    // comes from the clamp.
    Ctrl->Working.SetItem(0, 0.98f);
    Press(DAXCONFIG_KEY_RIGHT);
    EXPECT_EQ(Ctrl->Working.GetItem(0), 1.0f);
    EXPECT_EQ(Game[0], 1.0f);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXCONFIG_SOUND_UP}));
    // The game's value is changed behind the screen's back. Working is already 1.0, so Game can
    // only return to 1.0 if the held key applies the item again.
    Game[0] = 0.25f;
    Hold(DAXCONFIG_KEY_RIGHT);
    EXPECT_TRUE(Played().empty()) << "at the limit no sound";
    EXPECT_EQ(Game[0], 1.0f) << "but the item is still applied";
    // Both keys count, the second one too, although it left the value at 1.0.
    EXPECT_EQ(Ctrl->GetMainPanel()->ChangeCount, 2);

    Ctrl->CursorRow = 7; // a switch: right sets, left clears
    Press(DAXCONFIG_KEY_RIGHT);
    EXPECT_EQ(Game[7], 1.0f);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXCONFIG_SOUND_ON}));
    Press(DAXCONFIG_KEY_RIGHT);
    EXPECT_TRUE(Played().empty());
    Press(DAXCONFIG_KEY_LEFT);
    EXPECT_EQ(Game[7], 0.0f);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXCONFIG_SOUND_OFF}));
}

TEST_F(DaxMenuInfoConfigCtrlTest, BackWithoutChangesLeavesAtOnceAndSetsTheCancelledFlag)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    Press(DAXCONFIG_KEY_BACK);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXCONFIG_SOUND_UNCHANGED_BACK}));
    // The handle is given up at once, while the window object still exists in its closing state.
    // That is why Ctrl can still be read below.
    EXPECT_EQ(Info()->ConfigHandle, -1);
    EXPECT_FALSE(DaxMenuInfo_IsConfigOpen());
    EXPECT_EQ(Info()->ConfigFlags & 1u, 1u);
    EXPECT_EQ(Ctrl->RequestedState, DAXCONFIG_STATE_LEAVING);
    EXPECT_EQ(Ctrl->GetState(), PELLWINDOW_CLOSING);
    EXPECT_FALSE(Ctrl->IsRunning());

    DaxMenuInfo_SetConfigOpen(1);
    EXPECT_EQ(Info()->ConfigFlags & 1u, 0u) << "opening clears the flag";
}

TEST_F(DaxMenuInfoConfigCtrlTest, AVolumeLoweredThenBackConfirmedReturnsToItsOpeningValue)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    Ctrl->CursorRow = 4; // music
    Press(DAXCONFIG_KEY_LEFT);
    Press(DAXCONFIG_KEY_LEFT);
    // Each step is 0.05, so two take 1.0 to 0.95 and then 0.90. Repeated subtraction may not give
    // exactly 0.9f, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(Game[4], 0.9f) << "previewed at once";
    Played();

    Press(DAXCONFIG_KEY_BACK);
    ASSERT_GT(Ctrl->BackConfirmHandle, 0) << "a change asks first";
    EXPECT_EQ(Info()->ConfigHandle, Ctrl->WindowId);
    // If the rows still received keys under the dialog, this would lower the volume to 0.85.
    Press(DAXCONFIG_KEY_LEFT);
    EXPECT_FLOAT_EQ(Game[4], 0.9f) << "the dialog takes the frame";

    // Answer 1 is no and answer 0 is yes, here and in the other dialogs of these tests.
    Answer(Ctrl->BackConfirmHandle, 1);
    EXPECT_EQ(Ctrl->BackConfirmHandle, -1);
    EXPECT_TRUE(DaxMenuInfo_IsConfigOpen()) << "no: the screen stays";
    Press(DAXCONFIG_KEY_BACK);
    Answer(Ctrl->BackConfirmHandle, 0);
    EXPECT_EQ(Game[4], 1.0f) << "the volume returns";
    EXPECT_FALSE(DaxMenuInfo_IsConfigOpen());
    EXPECT_EQ(Info()->ConfigFlags & 1u, 1u);
}

TEST_F(DaxMenuInfoConfigCtrlTest, ADecidedSwitchWaitsForOkAndBackDiscardsIt)
{
    for (bool bOk : {true, false})
    {
        // The OK pass leaves 0.0 in the game, so each pass has to start again from 1.0.
        Game[1] = 1.0f;
        UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
        ASSERT_NE(Ctrl, nullptr);
        Ctrl->CursorRow = 1;
        Press(DAXCONFIG_KEY_DECIDE);
        EXPECT_EQ(Ctrl->Working.GetItem(1), 0.0f);
        // Decide changes Working alone, unlike left and right, which write to the game on the same
        // press.
        EXPECT_EQ(Game[1], 1.0f) << "not applied by decide";
        EXPECT_EQ(Played(), (std::vector<int32>{DAXCONFIG_SOUND_OFF}));
        if (bOk)
        {
            Ctrl->CursorRow = DAXCONFIG_ROW_OK;
            Press(DAXCONFIG_KEY_DECIDE);
            EXPECT_EQ(Game[1], 0.0f) << "OK applies every item";
            EXPECT_EQ(Info()->ConfigFlags & 1u, 0u);
        }
        else
        {
            Press(DAXCONFIG_KEY_BACK);
            Answer(Ctrl->BackConfirmHandle, 0);
            EXPECT_EQ(Game[1], 1.0f);
        }
        EXPECT_FALSE(DaxMenuInfo_IsConfigOpen()) << (bOk ? "ok" : "back");
        Frame();
    }
}

TEST_F(DaxMenuInfoConfigCtrlTest, OkPlaysTheTitlesSoundOnlyInModeZero)
{
    const struct
    {
        uint8 Mode;
        int32 Sound;
    } Cases[] = {{0, DAXCONFIG_SOUND_OK_TITLE}, {1, DAXCONFIG_SOUND_DECIDE}, {2, DAXCONFIG_SOUND_DECIDE}};
    for (const auto& C : Cases)
    {
        UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
        ASSERT_NE(Ctrl, nullptr);
        // The mode is set after the screen is open and before OK is decided, since the sound is
        // chosen from it at that moment.
        DaxMenuInfo_SetConfigMode(C.Mode);
        Ctrl->CursorRow = DAXCONFIG_ROW_OK;
        Press(DAXCONFIG_KEY_DECIDE);
        EXPECT_EQ(Played(), (std::vector<int32>{C.Sound})) << int32(C.Mode);
        EXPECT_FALSE(DaxMenuInfo_IsConfigOpen());
    }
}

// The first of rows 13, 14 and 15 that is available wins. With defence and lockup on but offence
// off the cursor lands on 14, and with none of them on it falls back to row 12.
TEST_F(DaxMenuInfoConfigCtrlTest, TheBattleOpenerPlacesTheCursorOnTheFirstAvailableTriggerRow)
{
    FPellMenuSystemData& Data = PellMenu_GetSystemData();
    const struct
    {
        bool bOffence, bDefence, bLockup;
        int32 Row;
    } Cases[] = {{false, false, false, 12}, {true, true, true, 13}, {false, true, true, 14}, {false, false, true, 15}};
    for (const auto& C : Cases)
    {
        Data.SetCriticalTriggerOffenceDisp(C.bOffence);
        Data.SetCriticalTriggerDefenceDisp(C.bDefence);
        Data.SetLockupBrakeWarningDisp(C.bLockup);
        DaxMenuInfo_SetConfigOpen(1);
        DaxMenuInfo_SetConfigMode(2);
        auto* Ctrl = Windows->FindWindow<UDaxMenuInfoConfigCtrl>(Info()->ConfigHandle);
        ASSERT_NE(Ctrl, nullptr);
        // No frame has run since the opening, so the row and the snap counter are set by the two
        // calls above and not by a tick.
        EXPECT_EQ(Ctrl->CursorRow, C.Row);
        EXPECT_EQ(Ctrl->GetMainPanel()->SnapCounter, 5);
        // Closing is needed before the next case, because a request to open does nothing while the
        // screen is open.
        DaxMenuInfo_SetConfigOpen(0);
        EXPECT_EQ(Ctrl->GetState(), PELLWINDOW_CLOSING);
    }
}

TEST_F(DaxMenuInfoConfigCtrlTest, DefaultSetsOneRowAndTheConfirmedResetKeepsTheOpeningCopy)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    Ctrl->CursorRow = 8;
    Press(DAXCONFIG_KEY_DEFAULT);
    EXPECT_EQ(Game[8], 1.0f) << "the controller asks for vertical reverse";
    EXPECT_EQ(Played(), (std::vector<int32>{DAXCONFIG_SOUND_ROW_DEFAULT}));
    // These two rows hold no value of their own, so the default key must leave them silent.
    for (int32 Row : {DAXCONFIG_ROW_DEFAULT, DAXCONFIG_ROW_OK})
    {
        Ctrl->CursorRow = Row;
        Press(DAXCONFIG_KEY_DEFAULT);
        EXPECT_TRUE(Played().empty()) << Row;
    }

    Ctrl->CursorRow = 4;
    // Moves the music volume off its opening 1.0, so that the reset has something to bring back.
    Press(DAXCONFIG_KEY_LEFT);
    Ctrl->CursorRow = DAXCONFIG_ROW_DEFAULT;
    Played();
    Press(DAXCONFIG_KEY_DECIDE);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXCONFIG_SOUND_DECIDE, PELLCONFIRM_SOUND_OPEN}));
    ASSERT_GT(Ctrl->DefaultConfirmHandle, 0);
    Answer(Ctrl->DefaultConfirmHandle, 0);
    EXPECT_EQ(Game[4], 1.0f);
    EXPECT_EQ(Game[12], 0.0f);
    // The game's row 8 became 1.0 above, so 0.0 here shows that neither the row default nor the
    // full reset wrote into AsOpened.
    EXPECT_EQ(Ctrl->AsOpened.GetItem(8), 0.0f) << "the opening copy stays";
    EXPECT_TRUE(DaxMenuInfo_IsConfigOpen());
}

TEST_F(DaxMenuInfoConfigCtrlTest, AutoSaveAsksOnlyWhenTheAutoSaveSlotHoldsASave)
{
    // The scan reports slot 2, then a readable slot 0.
    DaxConfigScreen_GetLinks().StartSaveScan = [](auto Callback)
    {
        // The callback returns 1 just for the report with slot 0 and a true second argument.
        // Another slot, or slot 0 with false, gives 0.
        EXPECT_EQ(Callback(false, true, 2), 0);
        EXPECT_EQ(Callback(false, false, 0), 0);
        EXPECT_EQ(Callback(false, true, 0), 1);
        return true;
    };
    // The scan link has to be in place before this call, because the flag checked next is set
    // while the screen opens.
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_TRUE(GConfigAutoSaveSlotUsed);
    Ctrl->CursorRow = 12;
    // While the row is off, all three keys bring up the dialog, left included. Answering no leaves
    // 0.0, so the next key starts from the same state.
    for (uint8 Key : {DAXCONFIG_KEY_LEFT, DAXCONFIG_KEY_RIGHT, DAXCONFIG_KEY_DECIDE})
    {
        Press(Key);
        ASSERT_GT(Ctrl->AutoSaveConfirmHandle, 0) << int32(Key);
        Answer(Ctrl->AutoSaveConfirmHandle, 1);
        EXPECT_EQ(Ctrl->Working.GetItem(12), 0.0f);
    }
    Press(DAXCONFIG_KEY_RIGHT);
    Answer(Ctrl->AutoSaveConfirmHandle, 0);
    EXPECT_EQ(Ctrl->Working.GetItem(12), 1.0f);
    // A yes reaches the system data without waiting for the OK row.
    EXPECT_TRUE(PellMenu_GetSystemData().IsAutoSave()) << "written at once";
    Played();
    Press(DAXCONFIG_KEY_LEFT);
    EXPECT_EQ(Ctrl->AutoSaveConfirmHandle, -1) << "turning it off asks nothing";
    EXPECT_EQ(Ctrl->Working.GetItem(12), 0.0f);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXCONFIG_SOUND_OFF}));
}

TEST_F(DaxMenuInfoConfigCtrlTest, ADialogThatWentIsForgottenAndTheRowsGoOn)
{
    UDaxMenuInfoConfigCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    Ctrl->CursorRow = DAXCONFIG_ROW_DEFAULT;
    Press(DAXCONFIG_KEY_DECIDE);
    int32 Handle = Ctrl->DefaultConfirmHandle;
    ASSERT_GT(Handle, 0);
    // The dialog disappears without giving an answer, so the screen still holds a handle to a
    // window that is gone.
    Windows->DestroyWindow(Handle);
    // The screen notices the loss during a frame. A stale handle left in place would keep the rows
    // from taking keys.
    Frame();
    EXPECT_EQ(Ctrl->DefaultConfirmHandle, -1);
    Press(DAXCONFIG_KEY_UP);
    EXPECT_EQ(Ctrl->CursorRow, 12);
}
} // namespace
