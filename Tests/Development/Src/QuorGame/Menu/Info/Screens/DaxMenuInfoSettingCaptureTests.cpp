/*
 * Drives the key and pad capture of the settings screen frame by frame and checks what a recorded
 * name does to the working values, the applied bindings, the sounds and the dialogs. The fixture
 * replaces the player's input with a test object whose four name lists can be filled by hand. A
 * capture test opens a page, starts capture, lets one frame pass so that recording begins, then
 * feeds names and reads the results. The conflict search is also called directly with a table of
 * rows. Tables of cases close the screen after each capture, so the next case starts from a
 * freshly filled page.
 */
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SettingTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchTestKit.h"

#include <algorithm>


namespace
{
// A null name becomes the default FName, so a table entry of nullptr compares equal to an empty
// key slot.
FName N(const TCHAR* Name)
{
    return Name ? FName(Name) : FName();
}

// The order of the list is kept, and it matters: when two keys arrive in one frame, the tests
// expect the first to be taken.
TArray<FName> Names(std::initializer_list<const TCHAR*> List)
{
    TArray<FName> Out;
    for (const TCHAR* Name : List)
        Out.push_back(FName(Name));
    return Out;
}

// The sounds of the system message and of the confirm dialog opening.
constexpr int32 MessageSound = 30;
constexpr int32 ConfirmSound = 35;

// Every name the tests press is assignable for every keyboard type except
// "F13" (type 3 only); "Gamepad_Button_X" and "XboxTypeS_A" are the pad's.
class DaxMenuInfoSettingCaptureTest : public FSettingScreenTest
{
protected:
    // Builds on the base fixture and then puts the recording input in place of its player input.
    // Controller, Player and Input must all point at the new object, because the tests steer and
    // read the capture through History.
    void SetUp() override
    {
        FSettingScreenTest::SetUp();
        // The lambda reads Player at each call, so it follows the replacement made further down
        // instead of holding on to the first player.
        DaxSettings_GetLinks().FindKeySetting = [this] { return Player->KeySetting; };
        UBenchResultTestInput::StaticClass();
        UObject::StaticInitClasses();
        History = ConstructObject<UBenchResultTestInput>(Controller);
        // The root reference keeps the object from being garbage collected while the test runs;
        // TearDown gives it back.
        History->AddToRoot();
        // Both inputs share one key setting object, so the names added below are also seen through
        // the link set above.
        History->KeySetting = Player->KeySetting;
        // Must come before Player is overwritten, while the old object can still be reached
        // through it.
        Player->RemoveFromRoot();
        Controller->PlayerInput = History;
        Player = History;
        Input = History;
        // The second value of an entry is the keyboard type it belongs to, with -1 for all types.
        // Semicolon and XboxTypeS_Start are in no entry, which is why the cases that press them
        // expect a refusal.
        UQuorKeySetting& Keys = *History->KeySetting;
        for (const TCHAR* Name : {TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D"), TEXT("K"), TEXT("W"), TEXT("S"),
                                  TEXT("P"), TEXT("Q"), TEXT("R"), TEXT("Enter"), TEXT("Gamepad_Button_X"),
                                  TEXT("XboxTypeS_A"), TEXT("XboxTypeS_B")})
            Keys.KeyNameList.push_back({FName(Name), -1});
        Keys.KeyNameList.push_back({FName(TEXT("F13")), 3});
        // Two different prompts let the tests tell from InfoMessages[1] whether a single key or
        // the four-key combination is being asked for.
        SheetRows(QuorPlanSheet::msg_active_help,
                  {{TEXT("sys_setting_assign_key_input"), FCodes().Text(u"Press a key").Close()},
                   {TEXT("sys_setting_assign_key_input_sofre"), FCodes().Text(u"Press four keys").Close()}});
    }
    void TearDown() override
    {
        History->RemoveFromRoot();
        FSettingScreenTest::TearDown();
    }

    // The screen on the page of Category with every required key and
    // button given (so a moved one is the only one missing) and no
    // secondary key.
    UDaxMenuInfoSettingCtrl* OpenPage(int32 Category)
    {
        UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
        if (!Ctrl)
            return nullptr;
        // Each row gets its own name, such as Key30 for row 30, so no conflict exists until a test
        // plants one. Tests also compare with these names to show that a slot was left unchanged.
        for (int32 Item = DAX_SETTING_KEY_FIRST; Item <= DAX_SETTING_KEY_LAST; ++Item)
        {
            *Ctrl->Working.GetKeySlot(Item, false) = FName(*FString::Printf(TEXT("Key%d"), Item));
            *Ctrl->Working.GetKeySlot(Item, true) = FName();
        }
        // The range contains numbers for which GetPadSlot gives null, hence the check before
        // writing.
        for (int32 Item = DAX_SETTING_PAD_MENU_FIRST; Item <= DAX_SETTING_PAD_LAST; ++Item)
            if (FName* Button = Ctrl->Working.GetPadSlot(Item))
                *Button = FName(*FString::Printf(TEXT("Button%d"), Item));
        Ctrl->Category = Category;
        // The page's state is one above its category, so category 2 asks for state 3. The frame
        // that follows lets the request take effect.
        Ctrl->RequestState(uint8(Category + 1));
        Frame();
        // Drops the sounds of opening, since later checks compare the whole list of sounds played.
        Played();
        return Ctrl;
    }
    // The key page with the cursor on Row, Slot, capture started by decide
    // and its history running.
    UDaxMenuInfoSettingCtrl* CaptureKey(int32 Row, int32 Slot)
    {
        UDaxMenuInfoSettingCtrl* Ctrl = OpenPage(DAXSETTING_CATEGORY_KEYBOARD);
        if (!Ctrl)
            return nullptr;
        Ctrl->KeyCursor = Row;
        Ctrl->KeySlot = Slot;
        // Capture is entered through the real decide key, so what decide does to KeySlot is part
        // of the setup too.
        Press(DAXSETTING_KEY_DECIDE);
        EXPECT_TRUE(IsCapturing(Ctrl));
        // Decide sets only the capture flag; recording begins in the next frame. Names handed over
        // before that would not belong to the capture.
        Frame(); // the history starts
        EXPECT_TRUE(History->bRecording);
        Played();
        return Ctrl;
    }
    // The pad page with capture running on Row under the pad preset.
    UDaxMenuInfoSettingCtrl* CaptureButton(int32 Row, int32 Preset)
    {
        UDaxMenuInfoSettingCtrl* Ctrl = OpenPage(DAXSETTING_CATEGORY_PAD);
        if (!Ctrl)
            return nullptr;
        Ctrl->Working.PadPreset = Preset;
        Ctrl->PadCursor = Row;
        Ctrl->PadSubCursor = 0;
        // The flag is set directly, without pressing decide, so the row and preset written above
        // are the ones capture runs with.
        Ctrl->ControlFlags |= DAXSETTING_FLAG_CAPTURE;
        Frame();
        EXPECT_TRUE(History->bRecording);
        Played();
        return Ctrl;
    }
    void CloseScreen()
    {
        // Closing takes several frames. The loop stops as soon as the control is gone, and the
        // limit of 100 keeps a screen that stays open from hanging the run.
        DaxMenuInfo_SetSettingOpen(0);
        for (int32 I = 0; I < 100 && DaxMenuInfo_GetSettingCtrl(); ++I)
            Frame();
    }
    // One frame in which these names were recorded.
    void Hit(TArray<FName> Other, TArray<FName> Mouse = {}, TArray<FName> Pad = {}, TArray<FName> X360 = {})
    {
        // All four lists are replaced on each call, so a list left out is empty and nothing from
        // an earlier call remains in it.
        History->Other = std::move(Other);
        History->Mouse = std::move(Mouse);
        History->Pad = std::move(Pad);
        History->X360 = std::move(X360);
        Frame();
    }
    bool IsCapturing(const UDaxMenuInfoSettingCtrl* Ctrl) const
    {
        return (Ctrl->ControlFlags & DAXSETTING_FLAG_CAPTURE) != 0;
    }
    // The keyboard binding list's keys of an action, in order.
    TArray<FName> BoundKeys(uint8 Action) const
    {
        // Actions are numbered six above their rows: row 30 is looked up as action 36. The order
        // of the list is kept so that a primary key can be told from a secondary one.
        TArray<FName> Out;
        for (const FQuorKeyBind& Bind : History->KeySetting->KeyList1)
            if (Bind.VKey == Action)
                Out.push_back(Bind.KeyName);
        return Out;
    }
    TArray<FName> SoftResetCombo() const
    {
        // Action 73 is the soft reset. The first matching entry is returned, or an empty list if
        // there is none.
        for (const FQuorKeyComboBind& Combo : History->KeySetting->ComboList2)
            if (Combo.VKey == 73)
                return Combo.KeyNames;
        return {};
    }

    // The same object as Player and Input after SetUp, held by its own type so that the name lists
    // and bRecording can be reached.
    UBenchResultTestInput* History = nullptr;
};

// A right button at the head of the mouse list wins over a key of the same frame, while other
// mouse buttons neither cancel nor hide the key.
TEST_F(DaxMenuInfoSettingCaptureTest, EachCapturedNameMeetsTheChecksInOrder)
{
    // Row 30 (action 36), secondary slot, keyboard type 0.
    const struct
    {
        const char* What;
        TArray<FName> Other, Mouse;
        int32 KeyboardType;
        // In these tables 240 sounds for a name that is taken, and 241 for a cancel, a refusal or
        // a question.
        std::vector<int32> Sounds;
        bool bStillCapturing;
        // Null means the slot is still empty, as OpenPage left it.
        const TCHAR* Stored; // the secondary key of row 30 afterwards
        bool bInvalidMessage;
    } Cases[] = {
        {"right button cancels", {}, Names({TEXT("RightMouseButton")}), 0, {241}, false, nullptr, false},
        {"right button first cancels whatever follows", Names({TEXT("K")}),
         Names({TEXT("RightMouseButton"), TEXT("LeftMouseButton")}), 0, {241}, false, nullptr, false},
        {"another mouse button is ignored", {}, Names({TEXT("LeftMouseButton")}), 0, {}, true, nullptr, false},
        {"the wheel is ignored", {}, Names({TEXT("MouseScrollUp")}), 0, {}, true, nullptr, false},
        {"a key in the frame of another mouse button stays", Names({TEXT("K")}),
         Names({TEXT("MiddleMouseButton")}), 0, {240}, false, TEXT("K"), false},
        {"nothing pressed waits", {}, {}, 0, {}, true, nullptr, false},
        {"the first key is taken", Names({TEXT("K"), TEXT("P")}), {}, 0, {240}, false, TEXT("K"), false},
        {"a key of another keyboard type is refused", Names({TEXT("F13")}), {}, 0, {241, MessageSound}, false,
         nullptr, true},
        {"a key of this keyboard type is taken", Names({TEXT("F13")}), {}, 3, {240}, false, TEXT("F13"), false},
        {"a key of no table is refused", Names({TEXT("Semicolon")}), {}, 3, {241, MessageSound}, false, nullptr,
         true},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.What);
        UDaxMenuInfoSettingCtrl* Ctrl = CaptureKey(30, 1);
        ASSERT_NE(Ctrl, nullptr);
        // Set after capture has begun, so the check has to read the type when the key arrives.
        // With type 0 the name F13 is refused, with type 3 it is taken.
        Ctrl->Working.KeyboardType = C.KeyboardType;
        Hit(C.Other, C.Mouse);
        // The comparison is exact and ordered: a refusal must give 241 first and then the sound of
        // the message.
        EXPECT_EQ(Played(), C.Sounds);
        EXPECT_EQ(IsCapturing(Ctrl), C.bStillCapturing);
        EXPECT_EQ(*Ctrl->Working.GetKeySlot(30, true), N(C.Stored));
        EXPECT_EQ(*Ctrl->Working.GetKeySlot(30, false), FName(TEXT("Key30"))) << "the primary stays";
        // A handle above zero stands for an open dialog; without one the tests find -1.
        EXPECT_EQ(Ctrl->DialogHandles[DAXSETTING_DIALOG_RECAPTURE0] > 0, C.bInvalidMessage);
        if (C.Stored)
        {
            EXPECT_EQ(BoundKeys(36), (TArray<FName>{FName(TEXT("Key30")), N(C.Stored)})) << "applied at once";
        }
        if (!C.bStillCapturing)
        {
            // The flag falls in the frame of the hit, but the recording is looked at one frame
            // later, as it is when capture starts.
            Frame();
            EXPECT_FALSE(History->bRecording) << "the history stops when capture ends";
        }
        CloseScreen();
    }
}

TEST_F(DaxMenuInfoSettingCaptureTest, ARefusedKeyShowsAMessageAfterWhichCaptureStartsAgain)
{
    UDaxMenuInfoSettingCtrl* Ctrl = CaptureKey(40, 0);
    ASSERT_NE(Ctrl, nullptr);
    Hit(Names({TEXT("F13")}));
    const int32 Message = Ctrl->DialogHandles[DAXSETTING_DIALOG_RECAPTURE0];
    ASSERT_GT(Message, 0);
    // K would be a valid key, so an unchanged slot shows that the open message holds capture back,
    // not the key check.
    Hit(Names({TEXT("K")}));
    EXPECT_EQ(*Ctrl->Working.GetKeySlot(40, false), FName(TEXT("Key40"))) << "nothing is taken under the message";
    Dismiss(Message);
    EXPECT_TRUE(IsCapturing(Ctrl));
    // Dismissing sets the flag again at once, but recording needs this frame before the next name
    // can be captured.
    Frame();
    EXPECT_TRUE(History->bRecording);
    EXPECT_EQ(Info()->InfoMessages[1].Text, TEXT("Press a key"));
    Hit(Names({TEXT("K")}));
    EXPECT_EQ(*Ctrl->Working.GetKeySlot(40, false), FName(TEXT("K")));
    EXPECT_FALSE(IsCapturing(Ctrl));
}

TEST_F(DaxMenuInfoSettingCaptureTest, AKeyUsedInTheGroupAsksAndMovesOnlyOnYes)
{
    const struct
    {
        const char* What;
        int32 Row, Slot;   // the capture
        int32 Other, OtherSlot; // where the key is used
        // Zero is the answer yes, one is no.
        int32 Answer;
        // True only where a primary slot is emptied. Losing a secondary key, as in the third case,
        // leaves the action usable and raises no message.
        bool bNeedAssign; // the other action lost its primary key
    } Cases[] = {
        {"yes moves a primary key", 40, 1, 38, 0, 0, true},
        {"no keeps both", 40, 1, 38, 0, 1, false},
        {"yes moves a secondary key without a required miss", 40, 0, 38, 1, 0, false},
        {"the row's own other slot moves to the cursor slot", 45, 1, 45, 0, 0, true},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.What);
        UDaxMenuInfoSettingCtrl* Ctrl = CaptureKey(C.Row, C.Slot);
        ASSERT_NE(Ctrl, nullptr);
        *Ctrl->Working.GetKeySlot(C.Other, C.OtherSlot == 1) = FName(TEXT("K"));
        // Copied after K is planted in the other slot, so an answer of no must leave K exactly
        // there.
        const FDaxSettingValues Before = Ctrl->Working;
        Hit(Names({TEXT("K")}));
        EXPECT_EQ(Played(), (std::vector<int32>{241, ConfirmSound}));
        EXPECT_FALSE(IsCapturing(Ctrl)) << "the question ends the capture";
        // The name and the place of the conflict are held on the control while the question is
        // open, because the move happens later, on the answer.
        EXPECT_EQ(Ctrl->CapturedKey, FName(TEXT("K")));
        EXPECT_EQ(Ctrl->ConflictItem, C.Other);
        EXPECT_EQ(Ctrl->bConflictSecondary, C.OtherSlot == 1);
        const int32 Confirm = Ctrl->DialogHandles[DAXSETTING_DIALOG_KEY_CAPTURE];
        ASSERT_GT(Confirm, 0);
        EXPECT_TRUE(Before == Ctrl->Working) << "nothing moves before the answer";
        Answer(Confirm, C.Answer);
        EXPECT_EQ(Ctrl->DialogHandles[DAXSETTING_DIALOG_KEY_CAPTURE], -1);
        EXPECT_FALSE(IsCapturing(Ctrl)) << "no capture follows the question";
        if (C.Answer != 0)
            EXPECT_TRUE(Before == Ctrl->Working);
        else
        {
            EXPECT_EQ(*Ctrl->Working.GetKeySlot(C.Row, C.Slot == 1), FName(TEXT("K")));
            EXPECT_EQ(*Ctrl->Working.GetKeySlot(C.Other, C.OtherSlot == 1), FName());
            // A count of one shows that the key moved and was not copied. Row 45 is the sharpest
            // case: both its slots belong to action 51, so a K left in the primary slot would make
            // the count two.
            const TArray<FName> Bound = BoundKeys(uint8(C.Row + 6));
            EXPECT_EQ(std::count(Bound.begin(), Bound.end(), FName(TEXT("K"))), 1) << "applied";
        }
        const int32 Message = Ctrl->DialogHandles[DAXSETTING_DIALOG_RECAPTURE_REQUIRED];
        EXPECT_EQ(Message > 0, C.bNeedAssign);
        if (C.bNeedAssign)
        {
            // In the first case the cursor jumps from row 40, slot 1, to row 38, slot 0, so the
            // capture after the message refills the key that was taken away.
            EXPECT_EQ(Ctrl->KeyCursor, C.Other) << "the cursor goes to the action without a key";
            EXPECT_EQ(Ctrl->KeySlot, 0);
            Dismiss(Message);
            EXPECT_TRUE(IsCapturing(Ctrl)) << "and capture starts there";
        }
        CloseScreen();
    }
}

// Calls the search directly, with no capture running. For example, K on row 31 is no conflict for
// row 33, which shares it, but is one for row 32.
TEST_F(DaxMenuInfoSettingCaptureTest, ConflictsAreSoughtInTheRowsGroupOnly)
{
    UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
    ASSERT_NE(Ctrl, nullptr);
    const FName K(TEXT("K"));
    const struct
    {
        int32 Category;
        int32 Used, UsedSlot; // where K is
        int32 Item;
        bool bSecondary;
        // When nothing is found, ConflictItem is expected to be 22 for keys and 71 for the pad,
        // not the -1 written before the call.
        int32 Found, ConflictItem;
        bool bConflictSecondary;
    } Cases[] = {
        {2, 22, 0, 38, false, 0, 22, false},  // menu and field keys may be equal
        {2, 38, 0, 58, false, 1, 38, false},  // the field group is 38..58
        {2, 58, 1, 59, false, 0, 22, false},  // battle begins at 59
        {2, 64, 0, 59, true, 1, 64, false},
        {2, 65, 0, 66, false, 1, 65, false},  // system 65..66
        {2, 31, 0, 33, false, 0, 22, false},  // info, mark and default share
        {2, 33, 1, 34, false, 0, 22, false},
        {2, 34, 0, 31, true, 0, 22, false},
        {2, 31, 0, 32, false, 1, 31, false},  // but not with the others of the group
        {2, 32, 0, 34, false, 1, 32, false},
        {2, 30, 0, 30, true, 1, 30, false},   // the row's other slot
        {2, 30, 1, 30, true, 0, 22, false},   // the slot itself is no conflict
        {2, 30, 0, 67, false, 0, 22, false},  // the combination row has no group
        {3, 80, 0, 82, false, 0, 71, false},  // pad: 80, 82, 83 share
        {3, 80, 0, 81, false, 1, 80, false},
        {3, 89, 0, 109, false, 1, 89, false},
        {3, 109, 0, 110, false, 0, 71, false},
        {3, 116, 0, 117, false, 1, 116, false},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Category << ": " << C.Used << " -> " << C.Item);
        // Fresh values for each case, so a K left by the case before cannot be found.
        Ctrl->Working = FDaxSettingValues{};
        FName* Used = C.Category == 2 ? Ctrl->Working.GetKeySlot(C.Used, C.UsedSlot == 1)
                                      : Ctrl->Working.GetPadSlot(C.Used);
        ASSERT_NE(Used, nullptr);
        *Used = K;
        Ctrl->Category = C.Category;
        // Both results start with values that no case expects, so a search that fails to write
        // them is noticed.
        Ctrl->ConflictItem = -1;
        Ctrl->bConflictSecondary = true;
        EXPECT_EQ(Ctrl->FindAssignConflict(K, C.Item, C.bSecondary), C.Found);
        EXPECT_EQ(Ctrl->ConflictItem, C.ConflictItem);
        EXPECT_EQ(Ctrl->bConflictSecondary, C.bConflictSecondary);
    }
}

// Rows 31 and 33 may hold the same key. The whole capture path must respect this: one 240, no
// confirm dialog, and K in both rows afterwards.
TEST_F(DaxMenuInfoSettingCaptureTest, ASharedMenuKeyIsTakenWithoutAQuestion)
{
    UDaxMenuInfoSettingCtrl* Ctrl = CaptureKey(33, 0);
    ASSERT_NE(Ctrl, nullptr);
    *Ctrl->Working.GetKeySlot(31, false) = FName(TEXT("K"));
    Hit(Names({TEXT("K")}));
    EXPECT_EQ(Played(), (std::vector<int32>{240}));
    EXPECT_EQ(*Ctrl->Working.GetKeySlot(33, false), FName(TEXT("K")));
    EXPECT_EQ(*Ctrl->Working.GetKeySlot(31, false), FName(TEXT("K")));
    EXPECT_EQ(Ctrl->DialogHandles[DAXSETTING_DIALOG_KEY_CAPTURE], -1);
}

TEST_F(DaxMenuInfoSettingCaptureTest, ASoftResetTakesFourDifferentKeysAndAppliesAfterTheFourth)
{
    UDaxMenuInfoSettingCtrl* Ctrl = CaptureKey(DAX_SETTING_KEY_SOFT_RESET, 1);
    ASSERT_NE(Ctrl, nullptr);
    // On this row KeySlot counts the collected keys instead of choosing a slot, so the 1 passed to
    // CaptureKey has to be reset by decide.
    EXPECT_EQ(Ctrl->KeySlot, 0) << "decide starts with no key collected";
    EXPECT_EQ(Info()->InfoMessages[1].Text, TEXT("Press four keys"));
    // The combination in force before the capture, against which each step below is compared.
    const TArray<FName> Applied = SoftResetCombo();
    const struct
    {
        const TCHAR* Key;
        int32 Sound;
        // A repeated key leaves the count where it was: the second A gives 241 and the count stays
        // 2. The fourth accepted key takes it from 3 back to 0.
        int32 Collected;
    } Steps[] = {
        {TEXT("A"), 240, 1}, {TEXT("B"), 240, 2}, {TEXT("A"), 241, 2}, {TEXT("B"), 241, 2},
        {TEXT("C"), 240, 3}, {TEXT("C"), 241, 3}, {TEXT("D"), 240, 0},
    };
    for (const auto& S : Steps)
    {
        SCOPED_TRACE(FString(S.Key).ToUtf8());
        // Checked before the hit, so the last pass looks at the state with three keys collected,
        // just before D completes the set.
        EXPECT_EQ(SoftResetCombo(), Applied) << "nothing is applied before the fourth key";
        Hit(Names({S.Key}));
        EXPECT_EQ(Played(), (std::vector<int32>{S.Sound}));
        EXPECT_EQ(Ctrl->KeySlot, S.Collected);
    }
    EXPECT_FALSE(IsCapturing(Ctrl));
    const TArray<FName> Four = Names({TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D")});
    // The keys are stored in the order in which they were accepted, and the applied binding has
    // the same order.
    EXPECT_TRUE(std::equal(Four.begin(), Four.end(), std::begin(Ctrl->Working.KeySoftReset)));
    EXPECT_EQ(SoftResetCombo(), Four);
}

TEST_F(DaxMenuInfoSettingCaptureTest, ASoftResetCancelledPartWayKeepsTheCombinationItBeganWith)
{
    const TArray<FName> Old = Names({TEXT("P"), TEXT("Q"), TEXT("R"), TEXT("S")});
    const struct
    {
        const char* What;
        int32 Taken; // keys before the cancel
    } Cases[] = {{"after none", 0}, {"after one", 1}, {"after three", 3}};
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.What);
        UDaxMenuInfoSettingCtrl* Ctrl = CaptureKey(DAX_SETTING_KEY_SOFT_RESET, 0);
        ASSERT_NE(Ctrl, nullptr);
        // Written once capture is already running and before any key is hit, so the record holds a
        // known full combination for the cancel to preserve.
        std::copy(Old.begin(), Old.end(), std::begin(Ctrl->Working.KeySoftReset));
        const FDaxSettingValues Before = Ctrl->Working;
        // The letter's distance from A is its index, so with Taken at 1 only A is hit, and with 3
        // all of A, B and C.
        for (const TCHAR* Key : {TEXT("A"), TEXT("B"), TEXT("C")})
            if (int32(Key[0] - u'A') < C.Taken)
                Hit(Names({Key}));
        // Removes the sounds of the accepted keys, leaving the cancel as the one sound to compare.
        Played();
        Hit({}, Names({TEXT("RightMouseButton")}));
        EXPECT_EQ(Played(), (std::vector<int32>{241}));
        EXPECT_FALSE(IsCapturing(Ctrl));
        EXPECT_EQ(Ctrl->KeySlot, 0);
        EXPECT_TRUE(Before == Ctrl->Working) << "the record is as before the capture";
        CloseScreen();
    }
}

TEST_F(DaxMenuInfoSettingCaptureTest, ARefusedKeyInACombinationGoesOnWhereItStood)
{
    UDaxMenuInfoSettingCtrl* Ctrl = CaptureKey(DAX_SETTING_KEY_SOFT_RESET, 0);
    ASSERT_NE(Ctrl, nullptr);
    Hit(Names({TEXT("A")}));
    // The refusal comes with one key collected. Three more keys then complete the set, which shows
    // that A was neither lost nor counted twice.
    Hit(Names({TEXT("F13")}));
    const int32 Message = Ctrl->DialogHandles[DAXSETTING_DIALOG_RECAPTURE0];
    ASSERT_GT(Message, 0);
    Dismiss(Message);
    ASSERT_TRUE(IsCapturing(Ctrl));
    Frame();
    for (const TCHAR* Key : {TEXT("B"), TEXT("C"), TEXT("D")})
        Hit(Names({Key}));
    EXPECT_FALSE(IsCapturing(Ctrl));
    EXPECT_EQ(SoftResetCombo(), Names({TEXT("A"), TEXT("B"), TEXT("C"), TEXT("D")}));
}

// Preset 1 takes names from the X360 list, and presets 2 and 5 ignore that list. Preset 0 looks at
// both: X360 wins if it has a name, otherwise the Pad list is used.
TEST_F(DaxMenuInfoSettingCaptureTest, ThePadPresetChoosesWhichButtonsAreSeen)
{
    const struct
    {
        int32 Preset;
        TArray<FName> Pad, X360;
        const TCHAR* Stored; // pad row 75 afterwards (null: unchanged)
        bool bStillCapturing;
    } Cases[] = {
        {1, Names({TEXT("Gamepad_Button_X")}), {}, nullptr, true},
        {1, Names({TEXT("Gamepad_Button_X")}), Names({TEXT("XboxTypeS_A")}), TEXT("XboxTypeS_A"), false},
        {2, {}, Names({TEXT("XboxTypeS_A")}), nullptr, true},
        {5, Names({TEXT("Gamepad_Button_X")}), Names({TEXT("XboxTypeS_A")}), TEXT("Gamepad_Button_X"), false},
        {0, Names({TEXT("Gamepad_Button_X")}), Names({TEXT("XboxTypeS_A")}), TEXT("XboxTypeS_A"), false},
        {0, Names({TEXT("Gamepad_Button_X")}), {}, TEXT("Gamepad_Button_X"), false},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "preset " << C.Preset);
        UDaxMenuInfoSettingCtrl* Ctrl = CaptureButton(75, C.Preset);
        ASSERT_NE(Ctrl, nullptr);
        Hit({}, {}, C.Pad, C.X360);
        EXPECT_EQ(IsCapturing(Ctrl), C.bStillCapturing);
        // Unlike an empty secondary key, an untouched pad row still holds the name OpenPage gave
        // it, so null is turned into Button75 here.
        EXPECT_EQ(*Ctrl->Working.GetPadSlot(75), C.Stored ? FName(C.Stored) : FName(TEXT("Button75")));
        CloseScreen();
    }
}

TEST_F(DaxMenuInfoSettingCaptureTest, APadButtonIsRefusedOrMovedAsAKeyIs)
{
    UDaxMenuInfoSettingCtrl* Ctrl = CaptureButton(92, 1);
    ASSERT_NE(Ctrl, nullptr);
    Hit({}, {}, {}, Names({TEXT("XboxTypeS_Start")}));
    EXPECT_EQ(Played(), (std::vector<int32>{241, MessageSound}));
    // A refused pad button opens its message under RECAPTURE1, where a refused key uses
    // RECAPTURE0.
    const int32 Message = Ctrl->DialogHandles[DAXSETTING_DIALOG_RECAPTURE1];
    ASSERT_GT(Message, 0);
    Dismiss(Message);
    ASSERT_TRUE(IsCapturing(Ctrl));
    // Recording has to start again after the message before the next button can be seen.
    Frame();
    *Ctrl->Working.GetPadSlot(95) = FName(TEXT("XboxTypeS_B"));
    Hit({}, {}, {}, Names({TEXT("XboxTypeS_B")}));
    const int32 Confirm = Ctrl->DialogHandles[DAXSETTING_DIALOG_KEY_CAPTURE];
    ASSERT_GT(Confirm, 0);
    EXPECT_EQ(Ctrl->ConflictItem, 95);
    Answer(Confirm, 0);
    EXPECT_EQ(*Ctrl->Working.GetPadSlot(92), FName(TEXT("XboxTypeS_B")));
    // The button moves to row 92 and leaves row 95 empty, which is allowed for that row, so no
    // request for a replacement follows.
    EXPECT_EQ(*Ctrl->Working.GetPadSlot(95), FName());
    EXPECT_EQ(Ctrl->DialogHandles[DAXSETTING_DIALOG_RECAPTURE_REQUIRED], -1) << "row 95 is optional";
}

TEST_F(DaxMenuInfoSettingCaptureTest, WithoutTheGamesInputCaptureEndsAtOnce)
{
    UDaxMenuInfoSettingCtrl* Ctrl = CaptureKey(30, 0);
    ASSERT_NE(Ctrl, nullptr);
    // A valid key is waiting, so the unchanged slot below shows that it was not taken once the
    // input was gone.
    History->Other = Names({TEXT("K")});
    // The control's pointer and the fixture's are both cleared, so neither can provide an input
    // during the frame.
    Ctrl->PlayerInput = nullptr;
    Input = nullptr;
    Frame();
    // Put back at once, so that whatever runs after this frame, including the teardown, finds the
    // fixture as SetUp left it.
    Input = History;
    EXPECT_FALSE(IsCapturing(Ctrl));
    EXPECT_EQ(*Ctrl->Working.GetKeySlot(30, false), FName(TEXT("Key30")));
}
} // namespace
