/*
 * Drives the keyboard page of the settings screen with simulated key presses and checks where the
 * cursor and slot land, which state is requested, which sounds play and what is stored.
 * OpenKeyPage opens the screen and enters the page; Place brings it back to a chosen row and slot
 * between table cases, because a case may have left the page. A requested state is entered by the
 * next Frame, so tests read RequestedState right after a press and CurrentState after another
 * frame. Played takes the sounds gathered so far, and OpenKeyPage and Place end with it so that a
 * test starts from an empty list.
 */
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SettingTestKit.h"

#include <algorithm>

namespace
{
// The settings screen on its keyboard page (category 2, state 3).
class DaxMenuInfoSettingKeysTest : public FSettingScreenTest
{
protected:
    void SetUp() override
    {
        FSettingScreenTest::SetUp();
        DaxSettings_GetLinks().FindKeySetting = [this] { return Player->KeySetting; };
        SheetRows(QuorPlanSheet::msg_active_help,
                  {{TEXT("sys_setting_keyboard_type"), FCodes().Text(u"Keyboard type").Close()},
                   {TEXT("sys_setting_assign_menu_c_up"), FCodes().Text(u"Menu up").Close()},
                   {TEXT("sys_setting_assign_menu_c_down"), FCodes().Text(u"Menu down").Close()},
                   {TEXT("sys_setting_assign_sys_reset"), FCodes().Text(u"Soft reset").Close()},
                   {TEXT("sys_setting_keyboard_assign_reset"), FCodes().Text(u"Reset keys").Close()},
                   {TEXT("sys_setting_assign_key_input"), FCodes().Text(u"Press a key").Close()},
                   {TEXT("sys_setting_assign_key_input_sofre"), FCodes().Text(u"Press four keys").Close()}});
    }

    UDaxMenuInfoSettingCtrl* OpenKeyPage()
    {
        UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
        if (!Ctrl)
            return nullptr;
        // The category has to agree with the state: the page goes back to the category row when it
        // finds another category set, as the last test here shows.
        Ctrl->Category = DAXSETTING_CATEGORY_KEYBOARD;
        Ctrl->RequestState(DAXSETTING_STATE_KEYBOARD);
        Frame();
        EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_KEYBOARD);
        Played();
        return Ctrl;
    }
    // Back on the key page at Row, Slot (after a test case left it).
    void Place(UDaxMenuInfoSettingCtrl* Ctrl, int32 Row, int32 Slot)
    {
        Ctrl->Category = DAXSETTING_CATEGORY_KEYBOARD;
        Ctrl->RequestState(DAXSETTING_STATE_KEYBOARD);
        Frame();
        // Cursor and slot are written after the frame that enters the page and are not checked
        // here. A row out of range, such as 90, therefore stays until the page handles its next
        // key.
        Ctrl->KeyCursor = Row;
        Ctrl->KeySlot = Slot;
        Played();
    }
};

// Selects how a table case delivers its key. The difference matters at the edges, where a fresh
// press can wrap or leave the page and a repeating one does nothing.
enum class EHow
{
    Fresh,    // pressed this frame
    Repeat,   // auto-repeating
    Modifier, // fresh, with 34 held
};

// Each case is independent: Place sets the start, one key is sent, and the result is compared at
// once. The jump cases put group starts at rows 22, 59, 65 and 68, so a jump down from 40 lands on
// 59, and a jump up goes to the last row of the group before, 37.
TEST_F(DaxMenuInfoSettingKeysTest, TheCursorMovesByRowSlotAndGroup)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenKeyPage();
    ASSERT_NE(Ctrl, nullptr);
    const struct
    {
        int32 Row, Slot;
        uint8 Key;
        EHow How;
        // A row without slots forces the slot to 0: from row 22 slot 1, up gives row 21 slot 0,
        // while 30 to 31 keeps slot 1.
        int32 ToRow, ToSlot;
        uint8 State; // requested afterwards
        // Empty when the key must do nothing. In the table 242 goes with a jump that moves, 241
        // with cancel and 10 with a category switch.
        std::vector<int32> Sounds;
    } Cases[] = {
        // Page jumps: the last row of the group before, the first of the next.
        {40, 0, DAXSETTING_KEY_JUMP_UP, EHow::Repeat, 37, 0, 3, {242}},
        {40, 0, DAXSETTING_KEY_JUMP_DOWN, EHow::Repeat, 59, 0, 3, {242}},
        {22, 0, DAXSETTING_KEY_JUMP_UP, EHow::Fresh, 21, 0, 3, {242}},
        {21, 0, DAXSETTING_KEY_JUMP_UP, EHow::Fresh, 21, 0, 3, {}},
        {21, 0, DAXSETTING_KEY_JUMP_DOWN, EHow::Fresh, 22, 0, 3, {242}},
        {64, 0, DAXSETTING_KEY_JUMP_DOWN, EHow::Fresh, 65, 0, 3, {242}},
        {67, 0, DAXSETTING_KEY_JUMP_UP, EHow::Fresh, 64, 0, 3, {242}},
        {66, 0, DAXSETTING_KEY_JUMP_DOWN, EHow::Fresh, 68, 0, 3, {242}},
        {68, 0, DAXSETTING_KEY_JUMP_UP, EHow::Fresh, 67, 0, 3, {242}},
        {68, 0, DAXSETTING_KEY_JUMP_DOWN, EHow::Fresh, 68, 0, 3, {}},
        {45, 1, DAXSETTING_KEY_UP, EHow::Modifier, 37, 1, 3, {242}},
        {45, 0, DAXSETTING_KEY_DOWN, EHow::Modifier, 59, 0, 3, {242}},
        // Rows: a held key stops at the edge, a fresh press there leaves.
        {30, 0, DAXSETTING_KEY_UP, EHow::Repeat, 29, 0, 3, {239}},
        {30, 1, DAXSETTING_KEY_DOWN, EHow::Repeat, 31, 1, 3, {239}},
        {22, 1, DAXSETTING_KEY_UP, EHow::Repeat, 21, 0, 3, {239}},
        {21, 0, DAXSETTING_KEY_UP, EHow::Repeat, 21, 0, 3, {}},
        {21, 0, DAXSETTING_KEY_UP, EHow::Fresh, 21, 0, 0, {239}},
        {68, 0, DAXSETTING_KEY_DOWN, EHow::Repeat, 68, 0, 3, {}},
        {68, 0, DAXSETTING_KEY_DOWN, EHow::Fresh, 68, 0, 0, {239}},
        {66, 1, DAXSETTING_KEY_DOWN, EHow::Repeat, 67, 0, 3, {239}},
        // Slots: right 0 -> 1 and left 1 -> 0 with repeat; the other way wraps
        // only on a fresh press; nothing on rows without slots.
        {30, 0, DAXSETTING_KEY_RIGHT, EHow::Repeat, 30, 1, 3, {239}},
        {30, 1, DAXSETTING_KEY_RIGHT, EHow::Repeat, 30, 1, 3, {}},
        {30, 1, DAXSETTING_KEY_RIGHT, EHow::Fresh, 30, 0, 3, {239}},
        {30, 1, DAXSETTING_KEY_LEFT, EHow::Repeat, 30, 0, 3, {239}},
        {30, 0, DAXSETTING_KEY_LEFT, EHow::Repeat, 30, 0, 3, {}},
        {30, 0, DAXSETTING_KEY_LEFT, EHow::Fresh, 30, 1, 3, {239}},
        {21, 0, DAXSETTING_KEY_RIGHT, EHow::Fresh, 21, 0, 3, {}},
        {67, 0, DAXSETTING_KEY_LEFT, EHow::Fresh, 67, 0, 3, {}},
        {68, 0, DAXSETTING_KEY_RIGHT, EHow::Fresh, 68, 0, 3, {}},
        // Cancel and the category switch leave the page.
        {40, 1, DAXSETTING_KEY_CANCEL, EHow::Fresh, 40, 1, 0, {241}},
        {40, 0, DAXSETTING_KEY_NEXT_CATEGORY, EHow::Repeat, 40, 0, 4, {10}},
        {40, 0, DAXSETTING_KEY_PREV_CATEGORY, EHow::Repeat, 40, 0, 2, {10}},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "row " << C.Row << " slot " << C.Slot << " key " << int32(C.Key)
                                        << " how " << int32(C.How));
        Place(Ctrl, C.Row, C.Slot);
        const uint32 OnOk = Ctrl->ControlFlags & DAXSETTING_FLAG_ON_OK;
        switch (C.How)
        {
            case EHow::Fresh: Press(C.Key); break;
            case EHow::Repeat: Repeat(C.Key); break;
            case EHow::Modifier: Press(C.Key, {DAXSETTING_KEY_MODIFIER}); break;
        }
        EXPECT_EQ(Ctrl->KeyCursor, C.ToRow);
        EXPECT_EQ(Ctrl->KeySlot, C.ToSlot);
        EXPECT_EQ(Ctrl->RequestedState, C.State);
        EXPECT_EQ(Played(), C.Sounds);
        if (C.State == 0)
        {
            // Which side the page was left on: below and by cancel on OK.
            EXPECT_EQ((Ctrl->ControlFlags & DAXSETTING_FLAG_ON_OK) != 0, C.Key != DAXSETTING_KEY_UP);
        }
        else if (C.State == 3)
        {
            EXPECT_EQ(Ctrl->ControlFlags & DAXSETTING_FLAG_ON_OK, OnOk);
        }
    }
}

// With the count lowered to 3, index 2 is the last category and the next one can only be 0. A held
// key must stop there in silence; a fresh press goes round.
TEST_F(DaxMenuInfoSettingKeysTest, TheCategorySwitchWrapsOnlyOnAFreshPress)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenKeyPage();
    ASSERT_NE(Ctrl, nullptr);
    Ctrl->CategoryCount = 3; // the keyboard page is the last
    Repeat(DAXSETTING_KEY_NEXT_CATEGORY);
    EXPECT_EQ(Ctrl->Category, DAXSETTING_CATEGORY_KEYBOARD);
    EXPECT_EQ(Played(), (std::vector<int32>{}));
    Press(DAXSETTING_KEY_NEXT_CATEGORY);
    EXPECT_EQ(Ctrl->Category, 0);
    EXPECT_EQ(Ctrl->RequestedState, DAXSETTING_STATE_SYSTEM);
    EXPECT_EQ(Played(), (std::vector<int32>{10}));
}

TEST_F(DaxMenuInfoSettingKeysTest, AMoveShowsTheRowsGuidance)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenKeyPage();
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(FString(UDaxMenuInfoSettingCtrl::KeyRowLabel(21)), FString(TEXT("sys_setting_keyboard_type")));
    EXPECT_EQ(FString(UDaxMenuInfoSettingCtrl::KeyRowLabel(48)), FString(TEXT("sys_setting_assign_field_cam_zout")));
    EXPECT_EQ(FString(UDaxMenuInfoSettingCtrl::KeyRowLabel(66)), FString(TEXT("sys_setting_assign_sys_eventskip")));
    // One past the last row, 68, the label is a null pointer and not an empty string, so a caller
    // has to test for it.
    EXPECT_EQ(UDaxMenuInfoSettingCtrl::KeyRowLabel(69), nullptr);
    const struct
    {
        int32 From;
        uint8 Key;
        const char16_t* Text;
    } Cases[] = {
        {23, DAXSETTING_KEY_UP, u"Menu up"},
        {22, DAXSETTING_KEY_DOWN, u"Menu down"},
        {22, DAXSETTING_KEY_UP, u"Keyboard type"},
        {66, DAXSETTING_KEY_DOWN, u"Soft reset"},
        {64, DAXSETTING_KEY_JUMP_DOWN, u"Soft reset"}, // row 65 has no text: the line stays
        {67, DAXSETTING_KEY_DOWN, u"Reset keys"},
    };
    // The order of the cases counts. Row 65, reached by the jump from 64, has no text, so its case
    // expects the "Soft reset" that the case before it left on the line.
    for (const auto& C : Cases)
    {
        Place(Ctrl, C.From, 0);
        Repeat(C.Key);
        EXPECT_EQ(Info()->InfoMessages[1].Text, FString(C.Text)) << "from " << C.From;
        EXPECT_FALSE(Ctrl->bRedraw);
    }
}

TEST_F(DaxMenuInfoSettingKeysTest, DefaultEmptiesOnlyWhatMayBeEmpty)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenKeyPage();
    ASSERT_NE(Ctrl, nullptr);
    const FName K(TEXT("K")), L(TEXT("L"));
    const struct
    {
        int32 Row, Slot;
        bool bChanges;
    } Cases[] = {
        {30, 0, false}, // a required primary key stays
        {30, 1, true},  // a secondary key goes
        {28, 0, true},  // the page modifier's primary may go
        {28, 1, true},
        {22, 0, false},
        {66, 1, true},
        {68, 0, false}, // the reset row has no default
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "row " << C.Row << " slot " << C.Slot);
        Place(Ctrl, C.Row, C.Slot);
        // Refilled for every case, as the one before may have emptied a slot. Two different names,
        // K for the primary and L for the secondary, show which slot was emptied and which key
        // survived.
        for (int32 Item = DAX_SETTING_KEY_FIRST; Item <= DAX_SETTING_KEY_LAST; ++Item)
        {
            *Ctrl->Working.GetKeySlot(Item, false) = K;
            *Ctrl->Working.GetKeySlot(Item, true) = L;
        }
        const FDaxSettingValues Before = Ctrl->Working;
        Press(DAXSETTING_KEY_DEFAULT);
        EXPECT_EQ(Played(), C.bChanges ? std::vector<int32>{283} : std::vector<int32>{});
        if (!C.bChanges)
        {
            EXPECT_TRUE(Before == Ctrl->Working);
            continue;
        }
        // The second argument picks the secondary slot, so Slot == 1 addresses the slot under the
        // cursor and Slot != 1 the other one. After a default on row 30 slot 1, L is gone and K
        // remains.
        EXPECT_EQ(*Ctrl->Working.GetKeySlot(C.Row, C.Slot == 1), FName());
        EXPECT_EQ(*Ctrl->Working.GetKeySlot(C.Row, C.Slot != 1), C.Slot == 1 ? K : L) << "the other slot stays";
        // Applied at once: the binding list holds only the other key.
        TArray<FName> Bound;
        // A row's entries in the binding list carry the row number plus 6: row 30 is found under
        // 36, row 28 under 34. One name must be left there, since an emptied slot adds no binding.
        for (const FQuorKeyBind& Bind : Player->KeySetting->KeyList1)
            if (Bind.VKey == C.Row + 6)
                Bound.push_back(Bind.KeyName);
        EXPECT_EQ(Bound, (TArray<FName>{C.Slot == 1 ? K : L}));
    }
}

TEST_F(DaxMenuInfoSettingKeysTest, DefaultOnTheTypeAndTheCombinationRows)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenKeyPage();
    ASSERT_NE(Ctrl, nullptr);
    FDaxSettingValues Defaults;
    Defaults.SetDefault(DAXSETTING_ITEM_KEYBOARD_TYPE);
    // Picks a type that is sure to differ from the default: 5 if the default is 4, otherwise 4. If
    // the two were equal, a default that did nothing would pass.
    Ctrl->Working.KeyboardType = Defaults.KeyboardType == 4 ? 5 : 4;
    *Ctrl->Working.GetKeySlot(30, false) = FName(TEXT("K"));
    Place(Ctrl, 21, 0);
    Press(DAXSETTING_KEY_DEFAULT);
    EXPECT_EQ(Played(), (std::vector<int32>{283}));
    EXPECT_EQ(Ctrl->Working.KeyboardType, Defaults.KeyboardType);
    EXPECT_EQ(*Ctrl->Working.GetKeySlot(30, false), FName(TEXT("K"))) << "no key is reset";

    for (FName& Name : Ctrl->Working.KeySoftReset)
        Name = FName(TEXT("K"));
    Place(Ctrl, 67, 0);
    Press(DAXSETTING_KEY_DEFAULT);
    EXPECT_EQ(Played(), (std::vector<int32>{283}));
    EXPECT_TRUE(std::all_of(std::begin(Ctrl->Working.KeySoftReset), std::end(Ctrl->Working.KeySoftReset),
                            [](const FName& Name) { return Name.IsNone(); }));
    // Combinations use the same offset as single keys, so row 67 is 73 here. Emptying the four
    // names must also take the combination out of the player's list.
    EXPECT_TRUE(std::none_of(Player->KeySetting->ComboList2.begin(), Player->KeySetting->ComboList2.end(),
                             [](const FQuorKeyComboBind& Combo) { return Combo.VKey == 73; }));
}

TEST_F(DaxMenuInfoSettingKeysTest, DecideOnTheTypeFillsThePulldownWithTheTypeNames)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenKeyPage();
    ASSERT_NE(Ctrl, nullptr);
    Ctrl->KeyboardTypeNames = {TEXT("Japanese"), TEXT("English"), TEXT("French")};
    Ctrl->Working.KeyboardType = 1;
    UDaxMenuInfoSettingPanelPulldown* Pulldown = Ctrl->GetPulldownPanel();
    ASSERT_NE(Pulldown, nullptr);
    // One stale entry is put in first. The count of 3 below holds only if deciding clears the list
    // before filling it; otherwise it would be 4.
    Pulldown->ResetList(1);
    Pulldown->AddItemString(TEXT("left over"));
    Place(Ctrl, 21, 0);
    Press(DAXSETTING_KEY_DECIDE);
    EXPECT_EQ(Played(), (std::vector<int32>{240}));
    EXPECT_EQ(Ctrl->RequestedState, DAXSETTING_STATE_PULLDOWN);
    EXPECT_EQ(Ctrl->PulldownCursor, 1);
    ASSERT_EQ(Pulldown->GetItemCount(), 3);
    EXPECT_EQ(Pulldown->m_ListFlags & 1u, 0u) << "the second text set";
    for (int32 I = 0; I < 3; ++I)
    {
        const FPellCodes* Item = Pulldown->GetItem(I);
        ASSERT_NE(Item, nullptr);
        EXPECT_EQ(PellMessageManager::ToPlainText(*Item), Ctrl->KeyboardTypeNames[size_t(I)]);
    }
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PULLDOWN);
}

TEST_F(DaxMenuInfoSettingKeysTest, TheResetRowAsksAndResetsEveryKeyOnlyOnYes)
{
    UQuorKeySetting& Keys = *Player->KeySetting;
    const FName W(TEXT("W")), S(TEXT("S")), E(TEXT("E"));
    // All default sets get the same contents, so the outcome does not depend on the keyboard type
    // in force.
    for (FQuorKeyboardSet& Set : Keys.DefaultKeyboardSets)
    {
        // Less the offset of 6, action 28 is row 22 and 29 is row 23. W and E share row 22 and
        // fill its primary and secondary slot in list order; row 24 gets nothing and must end up
        // empty. The combination has three keys, which leaves its fourth place empty.
        Set.Bindings = {{W, 28}, {E, 28}, {S, 29}};
        Set.Combos = {{{W, S, E}, 73}};
    }
    // 1 answers no and 0 yes. No goes first, and the screen is closed and opened again for the
    // second round.
    for (const int32 Choice : {1, 0})
    {
        SCOPED_TRACE(Choice == 0 ? "yes" : "no");
        UDaxMenuInfoSettingCtrl* Ctrl = OpenKeyPage();
        ASSERT_NE(Ctrl, nullptr);
        for (int32 Item = DAX_SETTING_KEY_FIRST; Item <= DAX_SETTING_KEY_LAST; ++Item)
            *Ctrl->Working.GetKeySlot(Item, false) = FName(TEXT("K"));
        const FDaxSettingValues Before = Ctrl->Working;
        Place(Ctrl, 68, 0);
        Press(DAXSETTING_KEY_DECIDE);
        EXPECT_EQ(Played(), (std::vector<int32>{240, 35})) << "decide, and the confirm's opening";
        const int32 Confirm = Ctrl->DialogHandles[DAXSETTING_DIALOG_KEY_RESET];
        ASSERT_GT(Confirm, 0);
        Press(DAXSETTING_KEY_DOWN);
        EXPECT_EQ(Ctrl->KeyCursor, 68) << "the page waits for the answer";
        Answer(Confirm, Choice);
        EXPECT_EQ(Ctrl->DialogHandles[DAXSETTING_DIALOG_KEY_RESET], -1);
        if (Choice != 0)
        {
            EXPECT_TRUE(Before == Ctrl->Working);
        }
        else
        {
            EXPECT_EQ(*Ctrl->Working.GetKeySlot(22, false), W);
            EXPECT_EQ(*Ctrl->Working.GetKeySlot(22, true), E);
            EXPECT_EQ(*Ctrl->Working.GetKeySlot(23, false), S);
            EXPECT_EQ(*Ctrl->Working.GetKeySlot(24, false), FName());
            EXPECT_EQ(Ctrl->Working.KeySoftReset[2], E);
            EXPECT_EQ(Ctrl->Working.KeySoftReset[3], FName());
        }
        DaxMenuInfo_SetSettingOpen(0);
        // Closing may take several frames. The loop waits until the controller is gone, so the
        // next round opens a new screen, and it stops after 100 frames instead of hanging if that
        // never happens.
        for (int32 I = 0; I < 100 && DaxMenuInfo_GetSettingCtrl(); ++I)
            Frame();
    }
}

TEST_F(DaxMenuInfoSettingKeysTest, DecideOnAKeyRowStartsCaptureWithItsPrompt)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenKeyPage();
    ASSERT_NE(Ctrl, nullptr);
    const struct
    {
        int32 Row, Slot;
        int32 SlotAfter;
        const char16_t* Prompt;
    } Cases[] = {
        {30, 1, 1, u"Press a key"},
        {22, 0, 0, u"Press a key"},
        {67, 0, 0, u"Press four keys"},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "row " << C.Row);
        Place(Ctrl, C.Row, C.Slot);
        if (C.Row == 67)
            Ctrl->KeySlot = 2; // what a cancelled combination may leave
        Press(DAXSETTING_KEY_DECIDE);
        EXPECT_EQ(Played(), (std::vector<int32>{240}));
        EXPECT_TRUE(Ctrl->ControlFlags & DAXSETTING_FLAG_CAPTURE);
        EXPECT_EQ(Ctrl->KeySlot, C.SlotAfter);
        Frame();
        EXPECT_TRUE(Player->InputFlags & QPI_HISTORY) << "the key history runs";
        EXPECT_EQ(Info()->InfoMessages[1].Text, FString(C.Prompt));
        Press(DAXSETTING_KEY_DOWN);
        EXPECT_EQ(Ctrl->KeyCursor, C.Row) << "the cursor stays while capturing";
        // Nothing recorded: the capture waits; dropped here as its end would.
        Ctrl->ControlFlags = (Ctrl->ControlFlags & ~DAXSETTING_FLAG_CAPTURE) | DAXSETTING_FLAG_HISTORY_IDLE;
        // No key was recorded, so the capture would still be waiting in the next case. Clearing
        // the flag and stopping the history by hand ends it, and the frame lets the page take that
        // in.
        Player->StopHistKey();
        Frame();
    }
}

TEST_F(DaxMenuInfoSettingKeysTest, TheFrameDoesNothingUntilThePanelIsOpenAndLeavesForAnotherCategory)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenKeyPage();
    ASSERT_NE(Ctrl, nullptr);
    Place(Ctrl, 30, 0);
    // The category changes while the state stays on the keyboard page. The page must then ignore
    // the key, leaving row 30, and ask for the category row.
    Ctrl->Category = DAXSETTING_CATEGORY_PAD;
    Press(DAXSETTING_KEY_DOWN);
    EXPECT_EQ(Ctrl->KeyCursor, 30);
    EXPECT_EQ(Ctrl->RequestedState, DAXSETTING_STATE_CATEGORY);
    // The order matters here: clamping 90 to 68 and then moving gives 67, while moving first and
    // clamping 89 afterwards would give 68.
    Place(Ctrl, 90, 0);
    Repeat(DAXSETTING_KEY_UP);
    EXPECT_EQ(Ctrl->KeyCursor, 67) << "clamped to 21..68, then moved";
}
} // namespace
