/*
 * Tests the mouse page of the settings screen: group jumps, the pull-downs for the camera type and
 * the buttons, the sensitivity stepper, the defaults, and the swap and reset behind a confirm
 * dialog. SetUp opens the screen and keeps it in Ctrl; EnterMouse then enters the page on a row,
 * and Choose goes on through the row's pull-down. Rows 121 to 135 hold the buttons, five for each
 * of three contexts, and their values are indices into that context's label list, with 0 for no
 * action. In the dialogs, answer 0 is yes and 1 is no.
 */
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SettingTestKit.h"

#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"

#include <algorithm>
#include <vector>

namespace
{
// Sheet entries and expected pull-down items are both built here, so that the two can be compared
// with ==.
FPellCodes Word(std::u16string_view Text)
{
    return FCodes().Text(Text).Close();
}
// The confirm dialog's opening sound.
constexpr int32 DialogSound = 35;

// The mouse page of the opened screen; every pull-down word is "unknown"
// but the camera types, which have words of their own.
class DaxMenuInfoSettingMouseTest : public FSettingScreenTest
{
protected:
    void SetUp() override
    {
        FSettingScreenTest::SetUp();
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("sys_setting_mouse_camera_type_none"), Word(u"none")},
                   {TEXT("sys_setting_mouse_camera_type_normal"), Word(u"normal")},
                   {TEXT("sys_setting_mouse_camera_type_left"), Word(u"left")},
                   {TEXT("sys_setting_mouse_camera_type_right"), Word(u"right")},
                   {TEXT("sys_setting_mouse_camera_type_center"), Word(u"center")}});
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), Word(u"?")}});
        DaxSettings_GetLinks().FindKeySetting = [this] { return Player->KeySetting; };
        // Opened last, with the words and the key setting already in place. If the check below
        // fails, GoogleTest does not run the test body, so the tests use Ctrl without a check of
        // their own.
        Ctrl = OpenScreen();
        ASSERT_NE(Ctrl, nullptr);
    }

    // The mouse page entered on Row, the sounds so far taken.
    void EnterMouse(int32 Row)
    {
        Ctrl->Category = DAXSETTING_CATEGORY_MOUSE;
        Ctrl->MouseCursor = Row;
        Ctrl->RequestState(DAXSETTING_STATE_MOUSE);
        Frame();
        // A fatal failure here ends this helper but not the test that called it.
        ASSERT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_MOUSE);
        Played();
    }
    // Decide on Row, the pull-down open, then the entry Entry chosen.
    void Choose(int32 Row, int32 Entry)
    {
        EnterMouse(Row);
        Press(DAXSETTING_KEY_DECIDE);
        Frame();
        ASSERT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PULLDOWN);
        // Waits for the panel to open before choosing; the cursor is then written directly, not
        // moved there by key presses.
        UntilOpen(Ctrl->GetPulldownPanel());
        Ctrl->PulldownCursor = Entry;
        Press(DAXSETTING_KEY_DECIDE);
        Frame();
    }
    int32 Mouse(int32 Row) { return *Ctrl->Working.GetMouseSlot(Row); }

    UDaxMenuInfoSettingCtrl* Ctrl = nullptr;
};

TEST_F(DaxMenuInfoSettingMouseTest, PageJumpsGoToTheNeighbouringGroups)
{
    struct FCase
    {
        int32 Row, Up, Down;
    };
    // Up goes to the last row of the group before and down to the first row of the next: 133 gives
    // 130 and 136. Rows 119 and 120 form one group, so up from 120 stays on 120, and down from 137
    // stays too.
    const FCase Cases[] = {
        {119, 119, 121}, {120, 120, 121}, {121, 120, 126}, {125, 120, 126}, {126, 125, 131},
        {133, 130, 136}, {136, 135, 137}, {137, 136, 137},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(UDaxMenuInfoSettingCtrl::MouseJumpUp(C.Row), C.Up) << C.Row;
        EXPECT_EQ(UDaxMenuInfoSettingCtrl::MouseJumpDown(C.Row), C.Down) << C.Row;
    }
    EnterMouse(128);
    Press(DAXSETTING_KEY_JUMP_DOWN);
    EXPECT_EQ(Ctrl->MouseCursor, 131);
    Repeat(DAXSETTING_KEY_UP, {DAXSETTING_KEY_MODIFIER});
    EXPECT_EQ(Ctrl->MouseCursor, 130);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSETTING_SOUND_JUMP, DAXSETTING_SOUND_JUMP}));
}

TEST_F(DaxMenuInfoSettingMouseTest, TheCameraTypePulldownOpensOnTheCurrentTypeAndStoresTheChoice)
{
    Ctrl->Working.MouseCameraType = 2;
    EnterMouse(119);
    Press(DAXSETTING_KEY_DECIDE);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSETTING_SOUND_DECIDE}));
    const UDaxMenuInfoSettingPanelPulldown* Pulldown = Ctrl->GetPulldownPanel();
    ASSERT_NE(Pulldown, nullptr);
    ASSERT_EQ(Pulldown->GetItemCount(), 5);
    EXPECT_EQ(*Pulldown->GetItem(0), Word(u"none"));
    EXPECT_EQ(*Pulldown->GetItem(4), Word(u"center"));
    EXPECT_EQ(Pulldown->m_ListFlags & 1u, 0u) << "the mouse page's lists use the second text set";
    EXPECT_EQ(Ctrl->PulldownCursor, 2);

    // Choose enters the page again, which replaces the pull-down request still pending from the
    // decide above.
    Choose(119, 4);
    EXPECT_EQ(Ctrl->Working.MouseCameraType, 4);
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_MOUSE);
    // The choice reaches the ini text as soon as it is made, unlike a step of the sensitivity.
    EXPECT_NE(IniText().find("nSettingInputMouseCameraCtrlType=4"), std::string::npos);
}

TEST_F(DaxMenuInfoSettingMouseTest, ButtonPulldownsListTheirContextAndClampTheChoice)
{
    struct FCase
    {
        int32 Row, Count;
    };
    // The first and last button row of each context, which must agree on the length of the list.
    const FCase Cases[] = {{121, 16}, {125, 16}, {126, 15}, {130, 15}, {131, 6}, {135, 6}};
    for (const FCase& C : Cases)
    {
        const TArray<FString> Labels = UDaxMenuInfoSettingCtrl::MouseContextLabels(C.Row);
        ASSERT_EQ(int32(Labels.size()), C.Count) << C.Row;
        EXPECT_EQ(Labels[0], FString(TEXT("sys_setting_assign_none")));

        *Ctrl->Working.GetMouseSlot(C.Row) = 2;
        EnterMouse(C.Row);
        Press(DAXSETTING_KEY_DECIDE);
        EXPECT_EQ(Ctrl->GetPulldownPanel()->GetItemCount(), C.Count) << C.Row;
        EXPECT_EQ(Ctrl->PulldownCursor, 2) << "opens on the row's value";
        Frame();
        UntilOpen(Ctrl->GetPulldownPanel());
        Ctrl->PulldownCursor = C.Count - 1;
        Press(DAXSETTING_KEY_DECIDE);
        // The stored value is the entry's index, so the last of 16 entries gives 15. It is set by
        // the press itself, before the frame that returns to the page.
        EXPECT_EQ(Mouse(C.Row), C.Count - 1) << C.Row;
        Frame();
        EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_MOUSE);
    }
    const TArray<FString> Menu = UDaxMenuInfoSettingCtrl::MouseContextLabels(121);
    EXPECT_EQ(Menu[5], FString(TEXT("sys_setting_assign_menu_ok")));
    EXPECT_EQ(std::count(Menu.begin(), Menu.end(), FString(TEXT("sys_setting_assign_menu_page"))), 0)
        << "the page modifier cannot go on a mouse button";
    EXPECT_EQ(UDaxMenuInfoSettingCtrl::MouseContextLabels(126)[1], FString(TEXT("sys_setting_assign_field_move_f")));
    EXPECT_EQ(UDaxMenuInfoSettingCtrl::MouseContextLabels(126)[2], FString(TEXT("sys_setting_assign_field_cam_def")));
    EXPECT_EQ(UDaxMenuInfoSettingCtrl::MouseContextLabels(135)[5], FString(TEXT("sys_setting_assign_btl_ct_center")));
    EXPECT_TRUE(UDaxMenuInfoSettingCtrl::MouseContextLabels(136).empty());
}

TEST_F(DaxMenuInfoSettingMouseTest, OneActionMayGoOnSeveralButtons)
{
    // The second choice must not take the action away from row 121, as each button is stored by
    // itself.
    Choose(121, 5);
    Choose(123, 5);
    EXPECT_EQ(Mouse(121), 5);
    EXPECT_EQ(Mouse(123), 5);
}

TEST_F(DaxMenuInfoSettingMouseTest, TheSensitivitySteppersStopAtZeroAndTwentyAndWriteNothing)
{
    struct FCase
    {
        int32 Start;
        uint8 Key;
        int32 Value;
        std::vector<int32> Sounds;
    };
    const FCase Cases[] = {
        {10, DAXSETTING_KEY_RIGHT, 11, {DAXSETTING_SOUND_UP}},
        {10, DAXSETTING_KEY_LEFT, 9, {DAXSETTING_SOUND_DOWN}},
        {19, DAXSETTING_KEY_RIGHT, 20, {DAXSETTING_SOUND_UP}},
        {20, DAXSETTING_KEY_RIGHT, 20, {}},
        {1, DAXSETTING_KEY_LEFT, 0, {DAXSETTING_SOUND_DOWN}},
        {0, DAXSETTING_KEY_LEFT, 0, {}},
    };
    for (const FCase& C : Cases)
    {
        Ctrl->Working.MouseSensitivity = C.Start;
        EnterMouse(120);
        Repeat(C.Key);
        EXPECT_EQ(Ctrl->Working.MouseSensitivity, C.Value) << C.Start;
        EXPECT_EQ(Played(), C.Sounds) << C.Start;
    }
    // Stepping changes the working record alone; the ini text gets a value when the default is
    // taken.
    EXPECT_EQ(IniText().find("fSettingInputMouseSensitive"), std::string::npos) << "the record only";

    // Held right from 18 runs up to 20 and stays.
    Ctrl->Working.MouseSensitivity = 18;
    // 18 goes to 19 and 20, and the last two repeats change nothing.
    for (int32 I = 0; I < 4; ++I)
        Repeat(DAXSETTING_KEY_RIGHT);
    EXPECT_EQ(Ctrl->Working.MouseSensitivity, 20);

    // Default writes the game's value at once.
    Press(DAXSETTING_KEY_DEFAULT);
    EXPECT_EQ(Ctrl->Working.MouseSensitivity, 10);
    EXPECT_NE(IniText().find("fSettingInputMouseSensitive="), std::string::npos);
    // A record value of 10 comes out as an engine sensitivity of 1.0.
    EXPECT_FLOAT_EQ(Engine->fSettingMouseSensitivity, 1.0f);
}

TEST_F(DaxMenuInfoSettingMouseTest, DefaultResetsTheCameraTypeButNoButton)
{
    // Starts from 0, so that the 3 checked below can come from the default alone.
    Ctrl->Working.MouseCameraType = 0;
    EnterMouse(119);
    Press(DAXSETTING_KEY_DEFAULT);
    EXPECT_EQ(Ctrl->Working.MouseCameraType, 3);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSETTING_SOUND_DEFAULT}));

    *Ctrl->Working.GetMouseSlot(127) = 7;
    Ctrl->MouseCursor = 127;
    Press(DAXSETTING_KEY_DEFAULT);
    EXPECT_EQ(Mouse(127), 7);
    EXPECT_TRUE(Played().empty());
}

TEST_F(DaxMenuInfoSettingMouseTest, SwapExchangesLeftAndRightInEveryContextOnYes)
{
    // In every context the left and right values differ, so a missed swap shows. The first two
    // rows of the second context hold 6 and 7 and become 7 and 6; the third starts again at 1 and
    // so stays within its list of six entries.
    const int32 Values[15] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5};
    std::copy(std::begin(Values), std::end(Values), Ctrl->Working.Mouse);
    EnterMouse(136);
    Press(DAXSETTING_KEY_DECIDE);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSETTING_SOUND_DECIDE, DialogSound}));
    ASSERT_GT(Ctrl->DialogHandles[DAXSETTING_DIALOG_MOUSE_SWAP], 0);
    Answer(Ctrl->DialogHandles[DAXSETTING_DIALOG_MOUSE_SWAP], 1);
    EXPECT_TRUE(std::equal(std::begin(Values), std::end(Values), Ctrl->Working.Mouse)) << "no changes nothing";

    Press(DAXSETTING_KEY_DECIDE);
    Answer(Ctrl->DialogHandles[DAXSETTING_DIALOG_MOUSE_SWAP], 0);
    EXPECT_EQ((std::vector<int32>{Mouse(121), Mouse(122), Mouse(123), Mouse(126), Mouse(127), Mouse(131),
                                  Mouse(132), Mouse(133)}),
              (std::vector<int32>{2, 1, 3, 7, 6, 2, 1, 3}));

    Press(DAXSETTING_KEY_DECIDE);
    Answer(Ctrl->DialogHandles[DAXSETTING_DIALOG_MOUSE_SWAP], 0);
    EXPECT_TRUE(std::equal(std::begin(Values), std::end(Values), Ctrl->Working.Mouse)) << "twice restores";
}

TEST_F(DaxMenuInfoSettingMouseTest, ResetSetsTheButtonsFromTheDefaultMouseListOnYes)
{
    UQuorKeySetting* Keys = Player->KeySetting;
    auto Bind = [](const TCHAR* Key, uint8 Action)
    {
        FQuorKeyBind B;
        B.KeyName = FName(Key);
        B.VKey = Action;
        return B;
    };
    // Left: decide in menus; right: cancel in menus and the field's action;
    // middle: the battle centre.
    Keys->DefaultMouseList = {Bind(TEXT("LeftMouseButton"), 32), Bind(TEXT("RightMouseButton"), 33),
                              Bind(TEXT("RightMouseButton"), 59), Bind(TEXT("MiddleMouseButton"), 69)};
    // Filled with 2 so that a row the reset passes over would show: buttons without a default
    // binding must become 0.
    std::fill(std::begin(Ctrl->Working.Mouse), std::end(Ctrl->Working.Mouse), 2);
    EnterMouse(137);
    Press(DAXSETTING_KEY_DECIDE);
    ASSERT_GT(Ctrl->DialogHandles[DAXSETTING_DIALOG_MOUSE_RESET], 0);
    Answer(Ctrl->DialogHandles[DAXSETTING_DIALOG_MOUSE_RESET], 1);
    EXPECT_EQ(Mouse(121), 2) << "no keeps the buttons";

    Press(DAXSETTING_KEY_DECIDE);
    Answer(Ctrl->DialogHandles[DAXSETTING_DIALOG_MOUSE_RESET], 0);
    std::vector<int32> All;
    for (int32 Row = 121; Row <= 135; ++Row)
        All.push_back(Mouse(Row));
    // Five values for each context. Actions 32 and 33 become entries 5 and 6 of the menu list, 59
    // entry 9 of the field list on the right button, and 69 entry 5 of the battle list on the
    // middle one. The right button is bound twice without conflict, as each context has its own
    // slot.
    EXPECT_EQ(All, (std::vector<int32>{5, 6, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 5, 0, 0}));
}

TEST_F(DaxMenuInfoSettingMouseTest, CancelAndTheEdgesLeaveToTheCategoryRow)
{
    EnterMouse(130);
    Press(DAXSETTING_KEY_CANCEL);
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_CATEGORY);
    EXPECT_NE(Ctrl->ControlFlags & DAXSETTING_FLAG_ON_OK, 0u);
    EXPECT_EQ(Ctrl->MouseCursor, 130) << "the cursor is kept";

    EnterMouse(119);
    // A held key stops on the first row; a fresh press is needed to leave. Leaving upward clears
    // the flag that cancel has set above.
    Repeat(DAXSETTING_KEY_UP);
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_MOUSE);
    Press(DAXSETTING_KEY_UP);
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_CATEGORY);
    EXPECT_EQ(Ctrl->ControlFlags & DAXSETTING_FLAG_ON_OK, 0u);

    EnterMouse(137);
    Press(DAXSETTING_KEY_PREV_CATEGORY);
    Frame();
    EXPECT_EQ(Ctrl->Category, DAXSETTING_CATEGORY_PAD);
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PAD);
}
} // namespace
