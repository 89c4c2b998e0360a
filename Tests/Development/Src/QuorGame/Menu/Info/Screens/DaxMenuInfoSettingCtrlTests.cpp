/*
 * Drives the settings screen through key presses, requested states and direct edits of its
 * records, then checks the state, sounds, dialogs, ini text and window size that follow. A typical
 * test opens the screen, puts a category, cursor or record value in place, sends a key and runs a
 * frame before it reads the current state. Two records run through it all: the working one, which
 * the pages change, and the one taken at opening, which a confirmed back restores. Tables that
 * keep one screen open set the state their rows depend on afresh, while tests whose rows close the
 * screen open a new one for each row. The display tests add a headless viewport under the same
 * helpers.
 */
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SettingTestKit.h"

#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"

#include <algorithm>
#include <vector>

namespace
{
// Besides the helpers below, this fixture is the base of the display tests, so a change to a
// helper reaches both groups. The helpers write the controller's fields directly, which lets a
// test start from a position without walking there by keys.
class DaxMenuInfoSettingCtrlTest : public FSettingScreenTest
{
protected:
    // The screen's own sounds: the dialogs' and the pull-down's opening
    // sounds left out.
    std::vector<int32> Sounds()
    {
        // The tests count on reading the sounds also using them up: Enter() calls this and drops
        // the result so that earlier sounds do not show up in the next comparison. The dialog
        // range includes both ends, so a screen sound numbered between the two constants would be
        // filtered out too.
        std::vector<int32> Out;
        for (int32 N : Played())
            if (N != 200 && (N < PELLCONFIRM_SOUND_OPEN || N > PELLCONFIRM_SOUND_UNCHECK))
                Out.push_back(N);
        return Out;
    }
    // Every required key and button assigned, in both records.
    static void Assign(FDaxSettingValues& R)
    {
        // Each slot gets a name built from its own item number, such as Key25, so no two items
        // share a binding. The slot is written without a null check, so every number from first to
        // last must have one.
        for (int32 Item = DAX_SETTING_KEY_FIRST; Item <= DAX_SETTING_KEY_LAST; ++Item)
            *R.GetKeySlot(Item, false) = FName(*FString::Printf(TEXT("Key%d"), Item));
        // Unlike the keys, some numbers in the pad range may have no slot, and those are passed
        // over.
        for (int32 Item = DAX_SETTING_PAD_MENU_FIRST; Item <= DAX_SETTING_PAD_LAST; ++Item)
            if (FName* Slot = R.GetPadSlot(Item))
                *Slot = FName(*FString::Printf(TEXT("Button%d"), Item));
    }
    UDaxMenuInfoSettingCtrl* OpenAssigned()
    {
        // Both records receive the same names, so filling them in does not count as a change and a
        // back press can still leave without a question. The result is null when the screen did
        // not open, which callers must check before use.
        UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
        if (Ctrl)
        {
            Assign(Ctrl->Working);
            Assign(Ctrl->AsOpened);
        }
        return Ctrl;
    }
    // The page (or pull-down) state entered with the category and cursor.
    void Enter(UDaxMenuInfoSettingCtrl* Ctrl, int32 Category, uint8 State)
    {
        // The cursor is not a parameter: the caller writes it before or after this call. The frame
        // makes the requested state current, and the last call throws away the sounds made on the
        // way in.
        Ctrl->Category = Category;
        Ctrl->RequestState(State);
        Frame();
        Sounds();
    }
    // A handle above 0 is an open dialog and -1 means there is none; the tests use -1 both for a
    // question never asked and for one already answered.
    int32 Dialog(UDaxMenuInfoSettingCtrl* Ctrl, int32 Which) const { return Ctrl->DialogHandles[size_t(Which)]; }
    int32 Index(UDaxMenuInfoSettingCtrl* Ctrl, int32 Width, int32 Height, bool bFullscreen) const
    {
        // All of width, height and the lowest flag bit must match, since the same size can be
        // listed both windowed and fullscreen. The result is a position in the list, which
        // Choose() uses unchanged as the pull-down cursor, or -1 when nothing matches.
        const auto& L = Ctrl->Resolutions;
        const auto Found = std::find_if(L.begin(), L.end(),
                                        [&](const FDaxResolutionEntry& E)
                                        {
                                            return E.Width == Width && E.Height == Height &&
                                                   ((E.Flags & 1u) != 0) == bFullscreen;
                                        });
        return Found == L.end() ? -1 : int32(Found - L.begin());
    }
    bool IsClosed() { return !DaxMenuInfo_IsSettingOpen(); }
};

TEST_F(DaxMenuInfoSettingCtrlTest, OpeningMakesThreeHiddenPanelsOverTheScreensSceneWithTheHistoryIdle)
{
    // Both bits, 0x8 and 0x10, are set beforehand; otherwise the later check for 0 would pass even
    // if opening cleared nothing.
    Info()->SettingFlags = 0x18;
    CVFXAbstractClass Hook;
    SetVFXHook(&Hook);
    // Declared after the hook, this object is destroyed before it, so the global pointer is taken
    // back while the hook still exists. That holds as well when an ASSERT leaves the test early.
    struct FHookReset
    {
        ~FHookReset() { SetVFXHook(nullptr); }
    } Reset;
    DaxMenuInfo_SetSettingOpen(1);
    UDaxMenuInfoSettingCtrl* Ctrl = DaxMenuInfo_GetSettingCtrl();
    ASSERT_NE(Ctrl, nullptr);
    const int32 Handle = Info()->SettingHandle;
    // The handle is compared across the two requests, because a second controller would show up as
    // a different handle.
    DaxMenuInfo_SetSettingOpen(1);
    EXPECT_EQ(Info()->SettingHandle, Handle) << "a second request does nothing";
    EXPECT_EQ(Info()->SettingFlags, 0u) << "the settings and restart bits are cleared on opening";
    EXPECT_EQ(Hook.bExactRenderTargetResize, 1);
    EXPECT_EQ(Ctrl->ControlFlags, uint32(DAXSETTING_FLAG_HISTORY_IDLE));
    EXPECT_EQ(Ctrl->GetScene(), Menu->GetUIScene(DAXSETTING_SCENE));
    ASSERT_NE(Ctrl->GetScene(), nullptr);
    for (UPellMenuScreenPanel* Panel : std::initializer_list<UPellMenuScreenPanel*>{
             Ctrl->GetMainPanel(), Ctrl->GetPulldownPanel(), Ctrl->GetAnalogPanel()})
    {
        ASSERT_NE(Panel, nullptr);
        EXPECT_FALSE(Panel->IsActive()) << "hidden until the first tick";
        EXPECT_TRUE(Panel->AreLayersBound()) << Panel->GetName().ToUtf8();
    }
    // Three panels are made, so the fourth handle stays at -1.
    EXPECT_EQ(Ctrl->PanelHandles[3], -1);
    EXPECT_FALSE(Ctrl->Resolutions.empty());
    EXPECT_EQ(Ctrl->Resolutions[0].Width, 1280);
    EXPECT_TRUE(Ctrl->Working == Ctrl->AsOpened);
    UntilOpen(Ctrl->GetMainPanel());
    EXPECT_TRUE(Ctrl->GetMainPanel()->IsActive());
    EXPECT_FALSE(Ctrl->GetPulldownPanel()->IsActive());
    EXPECT_FALSE(Ctrl->GetAnalogPanel()->IsActive());
    // The pull-down panel was still inactive after the main panel opened; it is the state change,
    // carried out by the next frame, that shows it.
    Ctrl->RequestState(DAXSETTING_STATE_PULLDOWN);
    Frame();
    EXPECT_TRUE(Ctrl->GetPulldownPanel()->IsActive());
    DaxMenuInfo_SetSettingOpen(0);
    // The resize flag lasts only as long as the screen is open. It is read here while the hook is
    // still registered, so closing has to come first.
    EXPECT_EQ(Hook.bExactRenderTargetResize, 0);
    EXPECT_FALSE(DaxMenuInfo_IsSettingOpen());
}

TEST_F(DaxMenuInfoSettingCtrlTest, TheCategoryRowWrapsOnlyOnAFreshPress)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    // Each row is start, key, fresh or repeated, and expected end. From 4, a repeated next key
    // stays on 4, while a fresh one goes round to 0; from 0, a fresh left goes to 4. A held key
    // therefore stops at the end of the row.
    const FCursorMove Cases[] = {
        {0, DAXSETTING_KEY_NEXT_CATEGORY, false, 1},  {2, DAXSETTING_KEY_RIGHT, false, 3},
        {4, DAXSETTING_KEY_NEXT_CATEGORY, false, 4},  {4, DAXSETTING_KEY_NEXT_CATEGORY, true, 0},
        {4, DAXSETTING_KEY_RIGHT, true, 0},           {3, DAXSETTING_KEY_PREV_CATEGORY, false, 2},
        {1, DAXSETTING_KEY_LEFT, false, 0},           {0, DAXSETTING_KEY_PREV_CATEGORY, false, 0},
        {0, DAXSETTING_KEY_LEFT, true, 4},
    };
    for (const auto& C : Cases)
    {
        // Written directly so that a row does not depend on where the one before it ended.
        Ctrl->Category = C.From;
        C.bFresh ? Press(C.Key) : Repeat(C.Key);
        EXPECT_EQ(Ctrl->Category, C.To) << "from " << C.From << " key " << int32(C.Key);
        // A sound is expected only when the category moved, so a key stopped at either end must be
        // silent.
        EXPECT_EQ(Sounds(), C.To != C.From ? std::vector<int32>{DAXSETTING_SOUND_CATEGORY} : std::vector<int32>{})
            << "from " << C.From << " key " << int32(C.Key);
        EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_CATEGORY);
    }
}

TEST_F(DaxMenuInfoSettingCtrlTest, TheCategoryRowEntersPagesAndMovesToOk)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    // Going down from the row enters the page at its top, while going up from the OK button enters
    // it at its bottom: 7 on the system page and 20 on the graphics page. Decide enters the page
    // and leaves its cursor alone. Cancel and up go from the row to OK, and down from OK comes
    // back to the row.
    const struct
    {
        bool bOnOk;
        int32 Category;
        uint8 Key;
        uint8 State;
        bool bOnOkAfter;
        int32 Cursor; // of the category's page; -1 unchanged
    } Cases[] = {
        {false, 1, DAXSETTING_KEY_DECIDE, DAXSETTING_STATE_GRAPHICS, false, -1},
        {false, 0, DAXSETTING_KEY_DOWN, DAXSETTING_STATE_SYSTEM, false, 1},
        {false, 3, DAXSETTING_KEY_CANCEL, DAXSETTING_STATE_CATEGORY, true, -1},
        {false, 3, DAXSETTING_KEY_UP, DAXSETTING_STATE_CATEGORY, true, -1},
        {true, 0, DAXSETTING_KEY_UP, DAXSETTING_STATE_SYSTEM, false, 7},
        {true, 1, DAXSETTING_KEY_UP, DAXSETTING_STATE_GRAPHICS, false, 20},
        {true, 0, DAXSETTING_KEY_DOWN, DAXSETTING_STATE_CATEGORY, false, -1},
    };
    for (const auto& C : Cases)
    {
        // An earlier row may have left the screen on a page, so each one first returns to the
        // category row.
        Ctrl->RequestState(DAXSETTING_STATE_CATEGORY);
        Frame();
        Ctrl->ControlFlags = C.bOnOk ? (Ctrl->ControlFlags | DAXSETTING_FLAG_ON_OK)
                                     : (Ctrl->ControlFlags & ~DAXSETTING_FLAG_ON_OK);
        Ctrl->Category = C.Category;
        // The starting cursors 3 and 10 differ from the expected 1, 7 and 20, so a cursor that was
        // not moved cannot pass for one that was.
        Ctrl->SystemCursor = 3;
        Ctrl->GraphicsCursor = 10;
        Sounds();
        Press(C.Key);
        Frame();
        EXPECT_EQ(Ctrl->CurrentState, C.State) << "key " << int32(C.Key) << " on ok " << C.bOnOk;
        EXPECT_EQ((Ctrl->ControlFlags & DAXSETTING_FLAG_ON_OK) != 0, C.bOnOkAfter) << "key " << int32(C.Key);
        if (C.Cursor >= 0)
        {
            // The page cursor is looked up through the current category, so it is the one
            // belonging to the page just entered.
            EXPECT_EQ(*Ctrl->GetPageCursor(), C.Cursor) << "key " << int32(C.Key);
        }
        const int32 Sound = C.Key == DAXSETTING_KEY_DECIDE ? DAXSETTING_SOUND_DECIDE : DAXSETTING_SOUND_CURSOR;
        EXPECT_EQ(Sounds(), std::vector<int32>{Sound}) << "key " << int32(C.Key);
    }
}

TEST_F(DaxMenuInfoSettingCtrlTest, BackWithoutChangesLeavesAtOnceAndOkAppliesTheWorkingRecord)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenAssigned();
    ASSERT_NE(Ctrl, nullptr);
    // Nothing differs between the two records, so back plays its own sound, opens no dialog and
    // the screen is gone after the next frame.
    Press(DAXSETTING_KEY_BACK);
    EXPECT_EQ(Sounds(), std::vector<int32>{DAXSETTING_SOUND_UNCHANGED_BACK});
    EXPECT_EQ(Dialog(Ctrl, DAXSETTING_DIALOG_BACK), -1);
    Frame();
    EXPECT_TRUE(IsClosed());
    EXPECT_EQ(Ctrl->RequestedState, DAXSETTING_STATE_CLOSING);

    Ctrl = OpenAssigned();
    ASSERT_NE(Ctrl, nullptr);
    // A changed value together with OK asks nothing: closing hands the working record to the
    // engine and the ini text, which is why both are read for the 2.
    Ctrl->Working.FrameRateLimit = 2;
    Ctrl->ControlFlags |= DAXSETTING_FLAG_ON_OK;
    Press(DAXSETTING_KEY_DECIDE);
    EXPECT_EQ(Sounds(), std::vector<int32>{DAXSETTING_SOUND_DECIDE});
    Frame();
    EXPECT_TRUE(IsClosed());
    EXPECT_EQ(Engine->nSettingFrameRateLimit, 2);
    EXPECT_NE(IniText().find("nSettingFrameRateLimit=2"), std::string::npos);
}

TEST_F(DaxMenuInfoSettingCtrlTest, BackAfterAChangeAsksAndYesRestoresTheRecordAsOpened)
{
    // Both answers run the same steps. No must keep the screen open with the edited 7 still in the
    // working record, and yes must close it and give the engine the value from the record taken at
    // opening.
    for (const int32 Answered : {PELLCONFIRM_NO, PELLCONFIRM_YES})
    {
        UDaxMenuInfoSettingCtrl* Ctrl = OpenAssigned();
        ASSERT_NE(Ctrl, nullptr);
        Engine->nSettingFieldCharModelLodLevel = 0;
        Ctrl->Working.FieldCharDetailLevel = 7;
        Press(DAXSETTING_KEY_BACK);
        const int32 Handle = Dialog(Ctrl, DAXSETTING_DIALOG_BACK);
        ASSERT_GT(Handle, 0);
        Answer(Handle, Answered);
        Frame();
        EXPECT_EQ(Dialog(Ctrl, DAXSETTING_DIALOG_BACK), -1);
        if (Answered == PELLCONFIRM_NO)
        {
            EXPECT_FALSE(IsClosed());
            EXPECT_EQ(Ctrl->Working.FieldCharDetailLevel, 7);
            // After a no the screen is still open, so it is closed here to let the next pass start
            // from a newly opened one.
            DaxMenuInfo_SetSettingOpen(0);
            Frame();
            continue;
        }
        EXPECT_TRUE(IsClosed());
        EXPECT_EQ(Engine->nSettingFieldCharModelLodLevel, Ctrl->AsOpened.FieldCharDetailLevel)
            << "closing applies the values from before the screen";
    }
}

TEST_F(DaxMenuInfoSettingCtrlTest, OnlyLanguageVoiceSurroundAndDeviceChangesAskForARestart)
{
    // The sound switches are flipped with an exclusive or, and the language goes one on, with 5
    // going round to 0, so these rows are real changes whatever the starting value and the
    // language stays within 0 to 5. Bits 0x1, 0x2 and 0x4 of the sound flags ask for a restart;
    // 0x8 in the same word does not.
    const struct
    {
        const char* Label;
        void (*Change)(FDaxSettingValues&);
        bool bRestart;
    } Cases[] = {
        {"text language", [](FDaxSettingValues& R) { R.TextLanguage = (R.TextLanguage + 1) % 6; }, true},
        {"voice", [](FDaxSettingValues& R) { R.SoundFlags ^= 0x1; }, true},
        {"surround", [](FDaxSettingValues& R) { R.SoundFlags ^= 0x2; }, true},
        {"device", [](FDaxSettingValues& R) { R.SoundFlags ^= 0x4; }, true},
        {"battle voices", [](FDaxSettingValues& R) { R.SoundFlags ^= 0x8; }, false},
        {"graphics level", [](FDaxSettingValues& R) { R.BattleEffectLevel = 2; }, false},
        {"nothing", [](FDaxSettingValues&) {}, false},
    };
    for (const auto& C : Cases)
    {
        UDaxMenuInfoSettingCtrl* Ctrl = OpenAssigned();
        ASSERT_NE(Ctrl, nullptr);
        // Opening clears this bit, so it has to be set after the screen is up. Closing must then
        // clear it, with or without a restart.
        Info()->SettingFlags = 0x8;
        C.Change(Ctrl->Working);
        // Setting the flag by hand goes straight to the closing step of the next frame, without a
        // key press or a back question in between.
        Ctrl->ControlFlags |= DAXSETTING_FLAG_CLOSE;
        Frame();
        EXPECT_TRUE(IsClosed()) << C.Label;
        EXPECT_EQ(DaxMenuInfo_IsRestartNeeded(), C.bRestart) << C.Label;
        EXPECT_FALSE(DaxMenuInfo_IsSettingFlag3()) << C.Label;
        Frame();
    }
}

TEST_F(DaxMenuInfoSettingCtrlTest, ClosingNeedsEveryRequiredKeyFirstThenThePadUnlessKeyboardOnly)
{
    // The first row empties both a key and a button and expects the keyboard page, which shows
    // that keys are looked at before the pad. Items 28 and 90 may be empty and the screen still
    // closes. With device type 2 an empty button does not matter, while types 0 and 1 need the pad
    // complete.
    const struct
    {
        const char* Label;
        int32 EmptyKey;    // 0 none
        int32 EmptyButton; // 0 none
        int32 DeviceType;
        uint8 State; // requested; 9 closes
        int32 Cursor;
    } Cases[] = {
        {"a key and a button", 25, 72, 0, DAXSETTING_STATE_KEYBOARD, 25},
        {"the last required key", 66, 0, 0, DAXSETTING_STATE_KEYBOARD, 66},
        {"an optional key", 28, 0, 0, DAXSETTING_STATE_CLOSING, 0},
        {"a button", 0, 97, 1, DAXSETTING_STATE_PAD, 97},
        {"an optional button", 0, 90, 0, DAXSETTING_STATE_CLOSING, 0},
        {"a button, keyboard only", 0, 72, 2, DAXSETTING_STATE_CLOSING, 0},
    };
    for (const auto& C : Cases)
    {
        UDaxMenuInfoSettingCtrl* Ctrl = OpenAssigned();
        ASSERT_NE(Ctrl, nullptr);
        // The screen was opened with every slot filled, so the one emptied here is the single
        // reason a close can be refused.
        if (C.EmptyKey)
            *Ctrl->Working.GetKeySlot(C.EmptyKey, false) = FName();
        if (C.EmptyButton)
            *Ctrl->Working.GetPadSlot(C.EmptyButton) = FName();
        Ctrl->Working.InputDeviceType = C.DeviceType;
        Ctrl->ControlFlags |= DAXSETTING_FLAG_CLOSE;
        Frame();
        EXPECT_EQ(Ctrl->RequestedState, C.State) << C.Label;
        if (C.State == DAXSETTING_STATE_CLOSING)
        {
            EXPECT_TRUE(IsClosed()) << C.Label;
            Frame();
            continue;
        }
        EXPECT_FALSE(IsClosed()) << C.Label;
        const bool bKey = C.State == DAXSETTING_STATE_KEYBOARD;
        // A refused close takes the user to the problem: the category and that page's cursor both
        // move to the empty item, and a message window opens over it.
        EXPECT_EQ(Ctrl->Category, bKey ? DAXSETTING_CATEGORY_KEYBOARD : DAXSETTING_CATEGORY_PAD) << C.Label;
        EXPECT_EQ(bKey ? Ctrl->KeyCursor : Ctrl->PadCursor, C.Cursor) << C.Label;
        EXPECT_GT(Dialog(Ctrl, DAXSETTING_DIALOG_RECAPTURE_REQUIRED), 0) << C.Label;
        EXPECT_NE(Cast<UPellSystemMessageWindow>(Windows->FindWindow(Dialog(Ctrl, DAXSETTING_DIALOG_RECAPTURE_REQUIRED))),
                  nullptr);
        DaxMenuInfo_SetSettingOpen(0);
        Frame();
    }
}

TEST_F(DaxMenuInfoSettingCtrlTest, TheFirstCaptureStartsTheKeyHistoryAndNoInputDropsCapture)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenAssigned();
    ASSERT_NE(Ctrl, nullptr);
    // The bit is cleared first, so finding it set afterwards shows that the capture set it.
    Player->InputFlags &= ~QPI_HISTORY;
    Ctrl->Category = DAXSETTING_CATEGORY_KEYBOARD;
    Ctrl->KeyCursor = 25;
    Ctrl->ControlFlags |= DAXSETTING_FLAG_CAPTURE;
    Frame();
    // The capture may already have ended within that frame, and then there is nothing to check
    // here. While it is still running, the history must be on and the idle flag off.
    if (Ctrl->ControlFlags & DAXSETTING_FLAG_CAPTURE)
    {
        EXPECT_NE(Player->InputFlags & QPI_HISTORY, 0u) << "the history runs while capturing";
        EXPECT_EQ(Ctrl->ControlFlags & DAXSETTING_FLAG_HISTORY_IDLE, 0u);
    }
    Ctrl->ControlFlags &= ~DAXSETTING_FLAG_CAPTURE;

    // Both ways to an input object are cut: the link now returns null and the cached pointer is
    // cleared. The controller must then give up the capture instead of waiting for keys.
    PellMessage_GetLinks().FindInput = [] { return static_cast<UObject*>(nullptr); };
    Ctrl->PlayerInput = nullptr;
    // The idle flag is taken off together with starting the capture, so its return after the frame
    // is the controller's doing.
    Ctrl->ControlFlags = (Ctrl->ControlFlags | DAXSETTING_FLAG_CAPTURE) & ~DAXSETTING_FLAG_HISTORY_IDLE;
    Frame();
    EXPECT_EQ(Ctrl->ControlFlags & DAXSETTING_FLAG_CAPTURE, 0u);
    EXPECT_NE(Ctrl->ControlFlags & DAXSETTING_FLAG_HISTORY_IDLE, 0u);
}

TEST_F(DaxMenuInfoSettingCtrlTest, MarkedBindingsRebuildTheKeyMap)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenAssigned();
    ASSERT_NE(Ctrl, nullptr);
    // Adding to the list alone changes no lookup: the key is still unknown until the map is
    // rebuilt, which the next check confirms. After the marked frame F9 must give exactly the one
    // code 32.
    Player->KeySetting->KeyList1.push_back({FName(TEXT("F9")), 32, 0.0f, 1.0f});
    EXPECT_TRUE(Player->FindVKeys(FName(TEXT("F9"))).empty());
    Ctrl->ControlFlags |= DAXSETTING_FLAG_BINDINGS_CHANGED | DAXSETTING_FLAG_ENGINE_CHANGED;
    Frame();
    EXPECT_EQ(Ctrl->ControlFlags & (DAXSETTING_FLAG_BINDINGS_CHANGED | DAXSETTING_FLAG_ENGINE_CHANGED), 0u);
    EXPECT_EQ(Player->FindVKeys(FName(TEXT("F9"))), TArray<uint8>{32});
    // Apply's notes reach the open screen.
    Ctrl->Working.Apply(12);
    // The call is made on the record, not on the controller, yet it marks the open screen. The
    // check means something only because the frame before it had cleared the flag.
    EXPECT_NE(Ctrl->ControlFlags & DAXSETTING_FLAG_ENGINE_CHANGED, 0u);
}

TEST_F(DaxMenuInfoSettingCtrlTest, ThePulldownJumpsByEightAndWrapsOnlyOnAFreshPress)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuInfoSettingPanelPulldown* Panel = Ctrl->GetPulldownPanel();
    ASSERT_NE(Panel, nullptr);
    // The list is filled by hand before the state is entered and must survive that, since the rows
    // count on 20 entries with 19 as the last.
    Panel->ResetList(1);
    for (int32 I = 0; I < 20; ++I)
        Panel->AddItemString(FString::Printf(TEXT("%d"), I));
    Ctrl->SystemCursor = 2; // no pull-down item: a decide goes back
    Enter(Ctrl, DAXSETTING_CATEGORY_SYSTEM, DAXSETTING_STATE_PULLDOWN);
    // A jump moves eight and stops at the ends: 10 goes up to 2, 5 would reach -3 and stops at 0,
    // and 15 goes down to 19 instead of 23. From an end, only a fresh press goes round. Up and
    // down with the modifier held count as jumps. A cursor of 30, beyond the list, is brought back
    // to 19 silently.
    const struct
    {
        int32 From;
        uint8 Key;
        bool bFresh;
        bool bModifier;
        int32 To;
        int32 Sound;
    } Cases[] = {
        {10, DAXSETTING_KEY_JUMP_UP, false, false, 2, DAXSETTING_SOUND_JUMP},
        {5, DAXSETTING_KEY_JUMP_UP, false, false, 0, DAXSETTING_SOUND_JUMP},
        {0, DAXSETTING_KEY_JUMP_UP, false, false, 0, 0},
        {0, DAXSETTING_KEY_JUMP_UP, true, false, 19, DAXSETTING_SOUND_JUMP},
        {0, DAXSETTING_KEY_UP, true, true, 19, DAXSETTING_SOUND_JUMP},
        {10, DAXSETTING_KEY_JUMP_DOWN, false, false, 18, DAXSETTING_SOUND_JUMP},
        {15, DAXSETTING_KEY_DOWN, false, true, 19, DAXSETTING_SOUND_JUMP},
        {19, DAXSETTING_KEY_JUMP_DOWN, false, false, 19, 0},
        {19, DAXSETTING_KEY_JUMP_DOWN, true, false, 0, DAXSETTING_SOUND_JUMP},
        {4, DAXSETTING_KEY_UP, false, false, 3, DAXSETTING_SOUND_PULLDOWN_STEP},
        {0, DAXSETTING_KEY_UP, false, false, 0, 0},
        {0, DAXSETTING_KEY_UP, true, false, 19, DAXSETTING_SOUND_PULLDOWN_STEP},
        {19, DAXSETTING_KEY_DOWN, false, false, 19, 0},
        {19, DAXSETTING_KEY_DOWN, true, false, 0, DAXSETTING_SOUND_PULLDOWN_STEP},
        {30, DAXSETTING_KEY_DOWN, false, false, 19, 0},
    };
    for (const auto& C : Cases)
    {
        Ctrl->PulldownCursor = C.From;
        const std::set<uint8> Hold = C.bModifier ? std::set<uint8>{DAXSETTING_KEY_MODIFIER} : std::set<uint8>{};
        C.bFresh ? Press(C.Key, Hold) : Repeat(C.Key, Hold);
        EXPECT_EQ(Ctrl->PulldownCursor, C.To) << "from " << C.From << " key " << int32(C.Key);
        EXPECT_EQ(Sounds(), C.Sound ? std::vector<int32>{C.Sound} : std::vector<int32>{})
            << "from " << C.From << " key " << int32(C.Key);
    }
    // The panel keeps its own cursor for display, and it must follow the controller's.
    EXPECT_EQ(Panel->m_Cursor, Ctrl->PulldownCursor);
    Press(DAXSETTING_KEY_CANCEL);
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_SYSTEM);
    EXPECT_EQ(Sounds(), std::vector<int32>{DAXSETTING_SOUND_PULLDOWN_CANCEL});
}

TEST_F(DaxMenuInfoSettingCtrlTest, PullDownChoicesStoreClampedValuesAndApplyThem)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    // Choices past the end are cut to the last valid value: language 9 becomes 5, shadow level 5
    // becomes 3 and camera type 7 becomes 4. The ini number need not equal the stored one, as
    // texture level 2 is written as a bias of 0.
    const struct
    {
        int32 Category;
        int32 Item;
        int32 Choice;
        // A pointer to member lets each row name the record field it checks, so one loop serves
        // them all.
        int32 FDaxSettingValues::*Field;
        int32 Value;
        const char* Ini; // null: none checked
        uint8 State;
    } Cases[] = {
        {0, 3, 5, &FDaxSettingValues::TextLanguage, 5, "Language=ES", DAXSETTING_STATE_SYSTEM},
        {0, 3, 9, &FDaxSettingValues::TextLanguage, 5, nullptr, DAXSETTING_STATE_SYSTEM},
        {1, 8, 5, &FDaxSettingValues::CharTextureLevel, 2, "nSettingTexLodBiasChar=0", DAXSETTING_STATE_GRAPHICS},
        {1, 13, 5, &FDaxSettingValues::BattleShadowLevel, 3, "nSettingBattleShadowResoLevel=3",
         DAXSETTING_STATE_GRAPHICS},
        {1, 12, 1, &FDaxSettingValues::FrameRateLimit, 1, "nSettingFrameRateLimit=1", DAXSETTING_STATE_GRAPHICS},
        {4, 119, 7, &FDaxSettingValues::MouseCameraType, 4, "nSettingInputMouseCameraCtrlType=4",
         DAXSETTING_STATE_MOUSE},
    };
    for (const auto& C : Cases)
    {
        *Ctrl->GetPageCursor() = 0;
        // The category comes before the item because the page cursor is found through it; in the
        // other order the item would land on the previous row's page.
        Ctrl->Category = C.Category;
        *Ctrl->GetPageCursor() = C.Item;
        Ctrl->PulldownCursor = C.Choice;
        // Called directly, without a key press or the pull-down state. It stores the choice,
        // applies it and requests the page that belongs to the category.
        Ctrl->DecidePulldown();
        EXPECT_EQ(Ctrl->Working.*C.Field, C.Value) << "item " << C.Item;
        if (C.Ini)
        {
            EXPECT_NE(IniText().find(C.Ini), std::string::npos) << C.Ini;
        }
        EXPECT_EQ(Ctrl->RequestedState, C.State) << "item " << C.Item;
    }
}

TEST_F(DaxMenuInfoSettingCtrlTest, DeviceTypeOneOnPresetZeroOrOneAsksThenForcesAPadPreset)
{
    // Device type 1 does not go with these two presets, so choosing it sets off a chain: a
    // question, then a forced choice of a new preset.
    for (const int32 Preset : {0, 1})
    {
        UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
        ASSERT_NE(Ctrl, nullptr);
        Ctrl->Working.InputDeviceType = 0;
        Ctrl->Working.PadPreset = Preset;
        Ctrl->PadCursor = DAXSETTING_ITEM_DEVICE_TYPE;
        UDaxMenuInfoSettingPanelPulldown* Panel = Ctrl->GetPulldownPanel();
        // Entering the pull-down state directly skips the decide on the page that would normally
        // fill the list, so the three device entries are added here.
        Panel->ResetList(1);
        for (const TCHAR* Type : {TEXT("360"), TEXT("other"), TEXT("keyboard")})
            Panel->AddItemString(Type);
        Ctrl->PulldownCursor = 1;
        Enter(Ctrl, DAXSETTING_CATEGORY_PAD, DAXSETTING_STATE_PULLDOWN);
        Press(DAXSETTING_KEY_DECIDE);
        const int32 Handle = Dialog(Ctrl, DAXSETTING_DIALOG_DEVICE_TYPE1);
        ASSERT_GT(Handle, 0) << "preset " << Preset;
        // While the question is open the list stays up behind it, and the device type is taken
        // only after the yes.
        EXPECT_EQ(Ctrl->RequestedState, DAXSETTING_STATE_PULLDOWN);
        Answer(Handle, PELLCONFIRM_YES);
        Frame();
        EXPECT_EQ(Ctrl->Working.InputDeviceType, 1);
        // The yes turns the same pull-down into the preset list: the page cursor moves to the
        // preset item, the choice starts at 0 and the list is refilled with four entries.
        EXPECT_EQ(Ctrl->PadCursor, DAXSETTING_ITEM_PAD_PRESET);
        EXPECT_EQ(Ctrl->PulldownCursor, 0);
        EXPECT_EQ(Ctrl->GetPulldownPanel()->GetItemCount(), 4);
        EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PULLDOWN);
        Sounds();
        Press(DAXSETTING_KEY_CANCEL);
        Frame();
        EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PULLDOWN) << "a preset must be chosen";
        // The position in the list is not the preset number: choice 2 here stores preset 4.
        Ctrl->PulldownCursor = 2;
        Press(DAXSETTING_KEY_DECIDE);
        Frame();
        EXPECT_EQ(Ctrl->Working.PadPreset, 4);
        EXPECT_EQ(Dialog(Ctrl, DAXSETTING_DIALOG_PAD_PRESET), -1) << "taken without a further confirm";
        EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PAD);
        EXPECT_NE(IniText().find("nSettingInputPadPresetId=4"), std::string::npos);
        EXPECT_NE(IniText().find("nSettingInputDeviceType=1"), std::string::npos);
        DaxMenuInfo_SetSettingOpen(0);
        Frame();
    }
}

TEST_F(DaxMenuInfoSettingCtrlTest, PadChoicesThatSuitTheDeviceAskOnlyForTheReset)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    Ctrl->Category = DAXSETTING_CATEGORY_PAD;
    // Device type 2 needs no preset: taken at once.
    Ctrl->Working.PadPreset = 1;
    Ctrl->PadCursor = DAXSETTING_ITEM_DEVICE_TYPE;
    // The same preset 1 that led to a question for device type 1 raises none for type 2, so the
    // value is stored and the page requested in one call.
    Ctrl->PulldownCursor = 2;
    Ctrl->DecidePulldown();
    EXPECT_EQ(Ctrl->Working.InputDeviceType, 2);
    EXPECT_EQ(Ctrl->RequestedState, DAXSETTING_STATE_PAD);
    // Device type 0 with preset 1 again still asks, and no returns to the list.
    Ctrl->Working.InputDeviceType = 0;
    Ctrl->PadCursor = DAXSETTING_ITEM_PAD_PRESET;
    // Choice 0 stands for preset 1, which is already set, and the question comes all the same. The
    // chosen preset waits in the pending field until the answer.
    Ctrl->PulldownCursor = 0;
    Ctrl->DecidePulldown();
    const int32 Handle = Dialog(Ctrl, DAXSETTING_DIALOG_PAD_PRESET);
    ASSERT_GT(Handle, 0);
    EXPECT_EQ(Ctrl->PendingPadPreset, 1);
    Answer(Handle, PELLCONFIRM_NO);
    EXPECT_EQ(Ctrl->RequestedState, DAXSETTING_STATE_PULLDOWN);
}

// ---- The display mode, over a headless game viewport ----

class DaxMenuInfoSettingDisplayTest : public DaxMenuInfoSettingCtrlTest
{
protected:
    void SetUp() override
    {
        // The viewport has to be running before the screen opens, because the tests expect the
        // list to open on the current window. The wrapper is needed since a failed ASSERT inside a
        // called function ends only that function, not the set-up.
        DaxMenuInfoSettingCtrlTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartViewport());
        Ctrl = OpenScreen();
        ASSERT_NE(Ctrl, nullptr);
        ASSERT_EQ(Client()->GetSizeX(), 1280);
        // The cursor is placed before entering, so the page starts on the item whose decide opens
        // the list of modes.
        Ctrl->SystemCursor = DAXSETTING_ITEM_DISPLAY_MODE;
        Enter(Ctrl, DAXSETTING_CATEGORY_SYSTEM, DAXSETTING_STATE_SYSTEM);
    }
    // The pull-down opened on item 1 and entry Index chosen.
    void Choose(int32 Index)
    {
        Press(DAXSETTING_KEY_DECIDE);
        Frame();
        ASSERT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PULLDOWN);
        // Entry 0 is the mode now shown, so a test that wants a real change must pass an index
        // above 0. The entry count must equal the resolution list, which is what makes the two
        // indexes interchangeable.
        EXPECT_EQ(Ctrl->PulldownCursor, 0) << "opens on the current window";
        EXPECT_EQ(Ctrl->GetPulldownPanel()->GetItemCount(), int32(Ctrl->Resolutions.size()));
        Ctrl->PulldownCursor = Index;
        Press(DAXSETTING_KEY_DECIDE);
    }
    bool IniHas(const char* Text) const { return IniText().find(Text) != std::string::npos; }

    UDaxMenuInfoSettingCtrl* Ctrl = nullptr;
};

TEST_F(DaxMenuInfoSettingDisplayTest, ANewModeIsKeptWhenConfirmedWithinFifteenSeconds)
{
    // A yes keeps the new mode even with a tenth of a second left. A no and a run-out countdown
    // both go back to 1280, but only the run-out also brings up the failure message.
    const struct
    {
        const char* Label;
        float Waited;
        int32 Answered; // -1 none
        bool bKept;
    } Cases[] = {
        {"yes on the 15th second", 14.9f, PELLCONFIRM_YES, true},
        {"no", 1.0f, PELLCONFIRM_NO, false},
        {"no answer", 15.0f, -1, false},
    };
    for (const auto& C : Cases)
    {
        Ctrl->RequestState(DAXSETTING_STATE_SYSTEM);
        Frame();
        const int32 At = Index(Ctrl, 800, 600, false);
        // This rules out both a missing mode, at -1, and the current one, at 0, which would open
        // no dialog.
        ASSERT_GT(At, 0);
        Choose(At);
        EXPECT_EQ(Client()->GetSizeX(), 800) << C.Label << ": resized at once";
        EXPECT_EQ(Client()->GetSizeY(), 600) << C.Label;
        const int32 Handle = Dialog(Ctrl, DAXSETTING_DIALOG_DISPLAY_MODE);
        ASSERT_GT(Handle, 0) << C.Label;
        EXPECT_EQ(Countdown(Handle), (std::pair<float, float>{15.0f, 15.0f})) << C.Label;
        // The window has already changed size, but the ini text must not have until the answer, so
        // an unconfirmed mode is not written as the startup one.
        EXPECT_FALSE(IniHas("StartupResolutionX=800")) << C.Label;
        // Time passes in steps of at most five seconds: 14.9 becomes 5, 5 and 4.9, and 15 becomes
        // three fives.
        for (float Left = C.Waited; Left > 0.0f; Left -= 5.0f)
            Wait(std::min(Left, 5.0f));
        if (C.Answered >= 0)
        {
            EXPECT_NEAR(Countdown(Handle).first, 15.0f - C.Waited, 0.05f) << C.Label;
            Answer(Handle, C.Answered);
        }
        Frame();
        EXPECT_EQ(Dialog(Ctrl, DAXSETTING_DIALOG_DISPLAY_MODE), -1) << C.Label;
        EXPECT_EQ(Client()->GetSizeX(), C.bKept ? 800 : 1280) << C.Label;
        EXPECT_EQ(Ctrl->Working.ResolutionX, C.bKept ? 800 : 1280) << C.Label;
        // Giving up the mode writes as well: the old 1280 is then put into the ini text, not
        // merely left out.
        EXPECT_TRUE(IniHas(C.bKept ? "StartupResolutionX=800" : "StartupResolutionX=1280")) << C.Label;
        const int32 Failure = Dialog(Ctrl, DAXSETTING_DIALOG_FAILURE);
        EXPECT_EQ(Failure > 0, C.Answered < 0) << C.Label << ": the failure message";
        if (Failure > 0)
            Dismiss(Failure);
        if (C.bKept)
        {
            // Back to the first mode for the next case.
            Ctrl->Working.ResolutionX = 1280;
            // The record is put back and applied as item 1, the display mode, without a question,
            // since the following rows expect to start from and fall back to 1280.
            Ctrl->Working.ResolutionY = 720;
            Ctrl->Working.Apply(1);
        }
    }
}

TEST_F(DaxMenuInfoSettingDisplayTest, TheCurrentModeAgainWritesTheKeysWithoutADialog)
{
    // Choosing the mode already shown resizes nothing, so there is nothing to confirm, but its
    // startup keys are still written.
    Choose(0);
    Frame();
    EXPECT_EQ(Dialog(Ctrl, DAXSETTING_DIALOG_DISPLAY_MODE), -1);
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_SYSTEM);
    EXPECT_TRUE(IniHas("StartupResolutionX=1280"));
    EXPECT_TRUE(IniHas("StartupFullscreen=False"));
}

TEST_F(DaxMenuInfoSettingDisplayTest, TheDefaultAsksForTheFirstModeOnlyWhenAnotherIsShown)
{
    Press(DAXSETTING_KEY_DEFAULT);
    EXPECT_EQ(Sounds(), std::vector<int32>{DAXSETTING_SOUND_DEFAULT});
    EXPECT_EQ(Dialog(Ctrl, DAXSETTING_DIALOG_DISPLAY_MODE), -1) << "the viewport shows it already";
    EXPECT_FALSE(IniHas("StartupResolutionX")) << "nothing more happens";

    // Only the viewport is changed here, not the record, so the dialog that follows shows that the
    // default key compares with what is on screen. A no then returns to this fullscreen 1024 and
    // not to the record's mode.
    Client()->ResizeWindow(1024, 768, true);
    Press(DAXSETTING_KEY_DEFAULT);
    EXPECT_EQ(Client()->GetSizeX(), 1280);
    EXPECT_FALSE(Client()->IsFullscreen());
    const int32 Handle = Dialog(Ctrl, DAXSETTING_DIALOG_DISPLAY_MODE);
    ASSERT_GT(Handle, 0);
    EXPECT_EQ(Ctrl->PulldownCursor, 0);
    Answer(Handle, PELLCONFIRM_NO);
    EXPECT_EQ(Client()->GetSizeX(), 1024) << "reverted";
    EXPECT_TRUE(Client()->IsFullscreen());
}

// ---- The system and graphics pages ----

TEST_F(DaxMenuInfoSettingCtrlTest, PageCursorsJumpBetweenGroupsAndLeaveAtTheEnds)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    // Jumps go by group and not by a fixed distance: on the graphics page 8 goes down to 12, 12 to
    // 13 and 16 to 18, while 20 goes up to 16. In the last group a jump down does nothing and is
    // silent. A plain step leaves the page at an end only on a fresh press, and a cursor of 0
    // steps down to 2.
    const struct
    {
        int32 Category;
        int32 From;
        uint8 Key;
        bool bFresh;
        bool bModifier;
        int32 To;
        uint8 State;
        int32 Sound;
    } Cases[] = {
        {0, 4, DAXSETTING_KEY_JUMP_UP, false, false, 2, 1, DAXSETTING_SOUND_JUMP},
        {0, 6, DAXSETTING_KEY_JUMP_UP, false, false, 4, 1, DAXSETTING_SOUND_JUMP},
        {0, 2, DAXSETTING_KEY_JUMP_UP, false, false, 2, 1, 0},
        {0, 1, DAXSETTING_KEY_JUMP_DOWN, false, false, 3, 1, DAXSETTING_SOUND_JUMP},
        {0, 3, DAXSETTING_KEY_DOWN, false, true, 5, 1, DAXSETTING_SOUND_JUMP},
        {0, 6, DAXSETTING_KEY_JUMP_DOWN, false, false, 6, 1, 0},
        {1, 12, DAXSETTING_KEY_JUMP_UP, false, false, 11, 2, DAXSETTING_SOUND_JUMP},
        {1, 15, DAXSETTING_KEY_UP, false, true, 12, 2, DAXSETTING_SOUND_JUMP},
        {1, 20, DAXSETTING_KEY_JUMP_UP, false, false, 16, 2, DAXSETTING_SOUND_JUMP},
        {1, 9, DAXSETTING_KEY_JUMP_UP, false, false, 9, 2, 0},
        {1, 8, DAXSETTING_KEY_JUMP_DOWN, false, false, 12, 2, DAXSETTING_SOUND_JUMP},
        {1, 12, DAXSETTING_KEY_JUMP_DOWN, false, false, 13, 2, DAXSETTING_SOUND_JUMP},
        {1, 16, DAXSETTING_KEY_JUMP_DOWN, false, false, 18, 2, DAXSETTING_SOUND_JUMP},
        {1, 17, DAXSETTING_KEY_JUMP_DOWN, false, false, 17, 2, 0},
        {1, 8, DAXSETTING_KEY_UP, false, false, 8, 2, 0},
        {1, 8, DAXSETTING_KEY_UP, true, false, 8, 0, DAXSETTING_SOUND_CURSOR},
        {1, 20, DAXSETTING_KEY_DOWN, false, false, 20, 2, 0},
        {1, 20, DAXSETTING_KEY_DOWN, true, false, 20, 0, DAXSETTING_SOUND_CURSOR},
        {0, 5, DAXSETTING_KEY_DOWN, false, false, 6, 1, DAXSETTING_SOUND_CURSOR},
        {0, 0, DAXSETTING_KEY_DOWN, false, false, 2, 1, DAXSETTING_SOUND_CURSOR},
        {0, 3, DAXSETTING_KEY_CANCEL, true, false, 3, 0, DAXSETTING_SOUND_PAGE_CANCEL},
        {0, 3, DAXSETTING_KEY_NEXT_CATEGORY, false, false, 3, 2, DAXSETTING_SOUND_CATEGORY},
    };
    for (const auto& C : Cases)
    {
        // The states of these two pages are their category plus one, system 1 and graphics 2.
        Enter(Ctrl, C.Category, uint8(C.Category + 1));
        *Ctrl->GetPageCursor() = C.From;
        // Kept from the row, because a category key changes the controller's category, and the
        // page cursor looked up afterwards would belong to another page.
        const int32 PageCategory = C.Category;
        const std::set<uint8> Hold = C.bModifier ? std::set<uint8>{DAXSETTING_KEY_MODIFIER} : std::set<uint8>{};
        C.bFresh ? Press(C.Key, Hold) : Repeat(C.Key, Hold);
        Frame();
        const int32 Cursor = PageCategory == 0 ? Ctrl->SystemCursor : Ctrl->GraphicsCursor;
        EXPECT_EQ(Cursor, C.To) << "page " << PageCategory << " from " << C.From << " key " << int32(C.Key);
        EXPECT_EQ(Ctrl->CurrentState, C.State) << "from " << C.From << " key " << int32(C.Key);
        EXPECT_EQ(Sounds(), C.Sound ? std::vector<int32>{C.Sound} : std::vector<int32>{})
            << "from " << C.From << " key " << int32(C.Key);
        // Leaving by cancel or past the bottom lands on OK. Leaving past the top goes to the
        // category row as well, but is not held to this check.
        if (C.Key == DAXSETTING_KEY_CANCEL || (C.Key == DAXSETTING_KEY_DOWN && C.State == 0))
        {
            EXPECT_NE(Ctrl->ControlFlags & DAXSETTING_FLAG_ON_OK, 0u) << "on the OK button";
        }
    }
}

TEST_F(DaxMenuInfoSettingCtrlTest, SwitchesAndSteppersChangeTheRecordOnlyUntilTheDefaultKey)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    // Decide flips a switch, while right only turns it on and left only turns it off, silently
    // when it is already so. Steppers stop at their ends, 6 for item 10 and 0 for item 19, and
    // ignore decide.
    const struct
    {
        int32 Item;
        uint8 Key;
        int32 Before; // the switch bit or the number
        int32 After;
        int32 Sound;
    } Cases[] = {
        {2, DAXSETTING_KEY_DECIDE, 0, 1, DAXSETTING_SOUND_ON},
        {2, DAXSETTING_KEY_DECIDE, 1, 0, DAXSETTING_SOUND_OFF},
        {5, DAXSETTING_KEY_RIGHT, 0, 1, DAXSETTING_SOUND_ON},
        {5, DAXSETTING_KEY_RIGHT, 1, 1, 0},
        {6, DAXSETTING_KEY_LEFT, 1, 0, DAXSETTING_SOUND_OFF},
        {6, DAXSETTING_KEY_LEFT, 0, 0, 0},
        {16, DAXSETTING_KEY_LEFT, 1, 0, DAXSETTING_SOUND_OFF},
        {20, DAXSETTING_KEY_DECIDE, 0, 1, DAXSETTING_SOUND_ON},
        {10, DAXSETTING_KEY_RIGHT, 5, 6, DAXSETTING_SOUND_UP},
        {10, DAXSETTING_KEY_RIGHT, 6, 6, 0},
        {18, DAXSETTING_KEY_LEFT, 1, 0, DAXSETTING_SOUND_DOWN},
        {19, DAXSETTING_KEY_LEFT, 0, 0, 0},
        {19, DAXSETTING_KEY_RIGHT, 8, 9, DAXSETTING_SOUND_UP},
        {18, DAXSETTING_KEY_DECIDE, 4, 4, 0},
    };
    // Reads a switch as 0 or 1 and a stepper as its number, so one table covers both. The item
    // numbers and bits must agree with those in the writer below; item 19 falls to the default in
    // both.
    auto Value = [](FDaxSettingValues& R, int32 Item) -> int32
    {
        switch (Item)
        {
            case 2: return int32(R.PauseFlags & 1u);
            case 5: return int32((R.SoundFlags >> 1) & 1u);
            case 6: return int32((R.SoundFlags >> 2) & 1u);
            case 16: return int32((R.BattleFlags >> 1) & 1u);
            case 20: return int32(R.FieldFlags & 1u);
            case 10: return R.ShadowTextureLevel;
            case 18: return R.FieldCharDetailLevel;
            default: return R.FieldCharClipLevel;
        }
    };
    auto SetValue = [](FDaxSettingValues& R, int32 Item, int32 V)
    {
        // Sets or clears a single bit and leaves the others alone, since several switches share
        // one word.
        auto Bit = [V](uint32& Word, uint32 B) { Word = V ? (Word | B) : (Word & ~B); };
        switch (Item)
        {
            case 2: Bit(R.PauseFlags, 1u); break;
            case 5: Bit(R.SoundFlags, 2u); break;
            case 6: Bit(R.SoundFlags, 4u); break;
            case 16: Bit(R.BattleFlags, 2u); break;
            case 20: Bit(R.FieldFlags, 1u); break;
            case 10: R.ShadowTextureLevel = V; break;
            case 18: R.FieldCharDetailLevel = V; break;
            default: R.FieldCharClipLevel = V; break;
        }
    };
    for (const auto& C : Cases)
    {
        const int32 Category = C.Item <= DAXSETTING_SYSTEM_LAST ? 0 : 1;
        Enter(Ctrl, Category, uint8(Category + 1));
        *Ctrl->GetPageCursor() = C.Item;
        // The value is written straight into the working record after the page is entered, so each
        // row tests one press from a known start.
        SetValue(Ctrl->Working, C.Item, C.Before);
        Press(C.Key);
        EXPECT_EQ(Value(Ctrl->Working, C.Item), C.After) << "item " << C.Item << " key " << int32(C.Key);
        EXPECT_EQ(Sounds(), C.Sound ? std::vector<int32>{C.Sound} : std::vector<int32>{})
            << "item " << C.Item << " key " << int32(C.Key);
        EXPECT_EQ(Ctrl->RequestedState, uint8(Category + 1)) << "item " << C.Item;
    }
    // The table turned item 2 on and off without its key reaching the ini text: such edits wait
    // for an apply. The default key is different and writes its value at once, as the checks below
    // show.
    EXPECT_EQ(IniText().find("bSettingNonActivePause"), std::string::npos) << "nothing written by hand";
    Enter(Ctrl, 0, DAXSETTING_STATE_SYSTEM);
    Ctrl->SystemCursor = 2;
    Ctrl->Working.PauseFlags = 1;
    Press(DAXSETTING_KEY_DEFAULT);
    EXPECT_EQ(Ctrl->Working.PauseFlags, 0u);
    EXPECT_NE(IniText().find("bSettingNonActivePause=False"), std::string::npos) << "the default is written at once";
    EXPECT_EQ(Sounds(), std::vector<int32>{DAXSETTING_SOUND_DEFAULT});
}

TEST_F(DaxMenuInfoSettingCtrlTest, PullDownItemsOpenOnTheRecordsValue)
{
    // Only the Spanish word is supplied, so the last language entry has a known text and the
    // others must fall back to something that is not empty.
    SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("sys_setting_lang_sp"), FCodes().Text(u"Spanish").Close()}});
    UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    const struct
    {
        int32 Category;
        int32 Item;
        int32 Count;
    } Cases[] = {{0, 3, 6}, {1, 8, 3}, {1, 12, 3}, {1, 13, 4}, {1, 14, 3}};
    for (const auto& C : Cases)
    {
        Enter(Ctrl, C.Category, uint8(C.Category + 1));
        *Ctrl->GetPageCursor() = C.Item;
        // The values are set before the press because opening the list reads them to place its
        // cursor. Most are above 0, so a list that simply opened at the top would fail; battle
        // effects, item 14, covers the value 0.
        Ctrl->Working.TextLanguage = 5;
        Ctrl->Working.CharTextureLevel = 2;
        Ctrl->Working.FrameRateLimit = 1;
        Ctrl->Working.BattleShadowLevel = 3;
        Ctrl->Working.BattleEffectLevel = 0;
        Press(DAXSETTING_KEY_DECIDE);
        Frame();
        EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PULLDOWN) << "item " << C.Item;
        EXPECT_EQ(Ctrl->GetPulldownPanel()->GetItemCount(), C.Count) << "item " << C.Item;
        // Each item should open on its own field: 5 for the language, 2 for textures, 1 for the
        // frame rate, 3 for battle shadows and 0 for effects.
        const int32 Expected = C.Item == 3 ? 5 : C.Item == 8 ? 2 : C.Item == 12 ? 1 : C.Item == 13 ? 3 : 0;
        EXPECT_EQ(Ctrl->PulldownCursor, Expected) << "item " << C.Item;
        EXPECT_EQ(Sounds(), std::vector<int32>{DAXSETTING_SOUND_DECIDE}) << "item " << C.Item;
    }
    // The language list's last word, and a missing word as "unknown".
    Enter(Ctrl, 0, DAXSETTING_STATE_SYSTEM);
    Ctrl->SystemCursor = 3;
    Press(DAXSETTING_KEY_DECIDE);
    const UDaxMenuInfoSettingPanelPulldown* Panel = Ctrl->GetPulldownPanel();
    ASSERT_NE(Panel->GetItem(5), nullptr);
    EXPECT_EQ(PellMessageManager::ToPlainText(*Panel->GetItem(5)), TEXT("Spanish"));
    ASSERT_NE(Panel->GetItem(0), nullptr);
    EXPECT_FALSE(PellMessageManager::ToPlainText(*Panel->GetItem(0)).IsEmpty());
}

TEST_F(DaxMenuInfoSettingCtrlTest, ThePulldownKeepsAtMostAHundredItems)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuInfoSettingPanelPulldown* Panel = Ctrl->GetPulldownPanel();
    Panel->ResetList(0);
    // The last five additions are dropped without replacing earlier ones, so the count stops at
    // 100 and entry 99 still reads 99.
    for (int32 I = 0; I < 105; ++I)
        Panel->AddItemString(FString::Printf(TEXT("%d"), I));
    EXPECT_EQ(Panel->GetItemCount(), 100);
    EXPECT_EQ(PellMessageManager::ToPlainText(*Panel->GetItem(99)), TEXT("99"));
    EXPECT_EQ(Panel->m_ListFlags & 1u, 0u) << "mode 0 fills the second set";
    // Resetting empties the list whatever it held, and asking for an entry that is not there gives
    // null.
    Panel->ResetList(1);
    EXPECT_EQ(Panel->GetItemCount(), 0);
    EXPECT_EQ(Panel->GetItem(0), nullptr);
}
} // namespace
