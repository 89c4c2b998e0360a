/*
 * Tests the pad page of the settings screen and the stick assignment step reached from it. The
 * fixture swaps the player's input for UStickTestInput, so a test moves a stick by setting a named
 * axis and the screen reads it back through GetKeyAxis. EnterPad puts the page on a row with a
 * given device type and preset; EnterStickStep goes on into the step, which asks for four
 * directions and then a final check. The device type decides which presets are offered and which
 * rows must keep a button.
 */
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SettingTestKit.h"

#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"

#include <algorithm>
#include <utility>
#include <vector>

// A game input whose axes the test sets.
class UStickTestInput : public UQuorPlayerInput
{
    DECLARE_CLASS(UStickTestInput, UQuorPlayerInput, CLASS_Transient, QuorGame)

public:
    // An axis that was never set reads as 0, which the tests use as a stick at rest in its centre.
    float GetKeyAxis(FName Axis) const override
    {
        for (const auto& [Name, Value] : Axes)
            if (Name == Axis)
                return Value;
        return 0.0f;
    }
    // Overwrites an entry already there, so each name occurs once; a second entry would never be
    // found, since GetKeyAxis returns the first match.
    void SetAxis(const TCHAR* Name, float Value)
    {
        for (auto& [Known, Old] : Axes)
            if (Known == FName(Name))
            {
                Old = Value;
                return;
            }
        Axes.emplace_back(FName(Name), Value);
    }

    std::vector<std::pair<FName, float>> Axes;
};
IMPLEMENT_CLASS(UStickTestInput)

namespace
{
FPellCodes Word(std::u16string_view Text)
{
    return FCodes().Text(Text).Close();
}
// The confirm dialog's opening sound.
constexpr int32 DialogSound = 35;

// The pad page of the opened screen, over a game input whose axes the test
// sets, with the pull-down words of the page (one of them missing, so the
// "unknown" word stands in).
class DaxMenuInfoSettingPadTest : public FSettingScreenTest
{
protected:
    void SetUp() override
    {
        FSettingScreenTest::SetUp();
        UStickTestInput::StaticClass();
        UObject::StaticInitClasses();
        Sticks = ConstructObject<UStickTestInput>(Controller);
        // Being in the root set keeps the new input from garbage collection while the test holds
        // it by plain pointers. The old input gives up its place there below, once its key setting
        // has been handed over.
        Sticks->AddToRoot();
        Sticks->KeySetting = Player->KeySetting;
        Player->RemoveFromRoot();
        // All three now name the same object. This happens before the screen is opened, which then
        // has to pick up the new input, as the last check of SetUp confirms.
        Controller->PlayerInput = Sticks;
        Player = Sticks;
        Input = Sticks;

        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("sys_setting_keysignal_type_360"), Word(u"360")},
                   {TEXT("sys_setting_keysignal_type_key"), Word(u"Keys")},
                   {TEXT("sys_setting_assign_preset_pad_None"), Word(u"None")},
                   {TEXT("sys_setting_assign_preset_pad_a"), Word(u"A")},
                   {TEXT("sys_setting_assign_preset_pad_b"), Word(u"B")},
                   {TEXT("sys_setting_assign_preset_pad_c"), Word(u"C")},
                   {TEXT("sys_setting_assign_preset_pad_d"), Word(u"D")}});
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), Word(u"?")}});
        DaxSettings_GetLinks().FindKeySetting = [this] { return Player->KeySetting; };
        Ctrl = OpenScreen();
        ASSERT_NE(Ctrl, nullptr);
        ASSERT_EQ(Ctrl->PlayerInput, Sticks);
    }

    // The pad page entered on Row, the sounds so far taken.
    void EnterPad(int32 Row, int32 DeviceType = 0, int32 Preset = 1)
    {
        // Type and preset are written before the page is entered. The defaults 0 and 1 belong
        // together: preset 1 is the one offered for type 0.
        Ctrl->Working.InputDeviceType = DeviceType;
        Ctrl->Working.PadPreset = Preset;
        Ctrl->Category = DAXSETTING_CATEGORY_PAD;
        Ctrl->PadCursor = Row;
        Ctrl->RequestState(DAXSETTING_STATE_PAD);
        Frame();
        ASSERT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PAD);
        Played();
    }
    // The stick step of Row entered from the pad page with the analog panel
    // open; the axes at their rest values by then.
    void EnterStickStep(int32 Row, int32 Preset)
    {
        EnterPad(Row, Preset == 1 ? 0 : 1, Preset);
        Press(DAXSETTING_KEY_DECIDE);
        Frame();
        ASSERT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_ANALOG);
        // Once the panel is open the rest position has been taken, so an axis set from now on
        // counts as pushed.
        UntilOpen(Ctrl->GetAnalogPanel());
        Played();
    }
    // Copies the entries so they can be compared as one list. Without a panel the loop does not
    // start and the list is empty.
    std::vector<FPellCodes> PulldownItems() const
    {
        std::vector<FPellCodes> Out;
        const UDaxMenuInfoSettingPanelPulldown* Pulldown = Ctrl->GetPulldownPanel();
        for (int32 I = 0; Pulldown && I < Pulldown->GetItemCount(); ++I)
            Out.push_back(*Pulldown->GetItem(I));
        return Out;
    }

    UStickTestInput* Sticks = nullptr;
    UDaxMenuInfoSettingCtrl* Ctrl = nullptr;
};

TEST_F(DaxMenuInfoSettingPadTest, PageJumpsGoToTheNeighbouringGroups)
{
    struct FCase
    {
        int32 Row, Up, Down;
    };
    // The groups are 69, 70, 71 to 86, 87 to 109, 110 to 115 and 116 to 118. Up gives the last row
    // of the group before, so 100 goes to 86; down gives the first row of the next, 110. With no
    // group beyond, the row stays: neither 116 nor 118 moves on a jump down.
    const FCase Cases[] = {
        {69, 69, 70},   {70, 69, 71},   {71, 70, 87},   {86, 70, 87},    {87, 86, 110},  {100, 86, 110},
        {109, 86, 110}, {110, 109, 116}, {115, 109, 116}, {116, 115, 116}, {118, 115, 118},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(UDaxMenuInfoSettingCtrl::PadJumpUp(C.Row), C.Up) << C.Row;
        EXPECT_EQ(UDaxMenuInfoSettingCtrl::PadJumpDown(C.Row), C.Down) << C.Row;
    }

    EnterPad(100);
    Press(DAXSETTING_KEY_JUMP_UP);
    EXPECT_EQ(Ctrl->PadCursor, 86);
    Repeat(DAXSETTING_KEY_DOWN, {DAXSETTING_KEY_MODIFIER});
    EXPECT_EQ(Ctrl->PadCursor, 87) << "the modifier held with down jumps";
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSETTING_SOUND_JUMP, DAXSETTING_SOUND_JUMP}));
    Ctrl->PadCursor = 69;
    Press(DAXSETTING_KEY_JUMP_UP);
    EXPECT_EQ(Ctrl->PadCursor, 69);
    EXPECT_TRUE(Played().empty()) << "no jump, no sound";
}

TEST_F(DaxMenuInfoSettingPadTest, EachRowShowsItsGuidance)
{
    struct FCase
    {
        int32 Row;
        const TCHAR* Label;
    };
    // Outside 69 to 118 the label is an empty string, here checked one row to either side.
    const FCase Cases[] = {
        {69, TEXT("sys_setting_keysignal_type")},
        {70, TEXT("sys_setting_assign_preset")},
        {71, TEXT("sys_setting_assignb_menu_c_up")},
        {77, TEXT("sys_setting_assignb_menu_page")},
        {86, TEXT("sys_setting_assignb_menu_p_right")},
        {87, TEXT("sys_setting_assign_analogpad_move")},
        {88, TEXT("sys_setting_assign_analogpad_camera")},
        {89, TEXT("sys_setting_assignb_field_move_f")},
        {115, TEXT("sys_setting_assignb_btl_turbo")},
        {117, TEXT("sys_setting_assignb_sys_eventskip")},
        {118, TEXT("sys_setting_assignb_sys_reset")},
        {68, TEXT("")},
        {119, TEXT("")},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(UDaxMenuInfoSettingCtrl::PadRowLabel(C.Row), FString(C.Label)) << C.Row;

    SheetRows(QuorPlanSheet::msg_active_help, {{TEXT("sys_setting_assign_analogpad_move"), Word(u"Move stick")},
                                               {TEXT("sys_setting_assignb_menu_p_right"), Word(u"Next")}});
    // Plain moves cross from one group into another row by row: 88 to 87 to 86. The texts were
    // added with the screen already open, so they are looked up at the move.
    EnterPad(88);
    Repeat(DAXSETTING_KEY_UP);
    EXPECT_EQ(Info()->InfoMessages[1].Text, FString(TEXT("Move stick")));
    Press(DAXSETTING_KEY_UP);
    EXPECT_EQ(Info()->InfoMessages[1].Text, FString(TEXT("Next")));
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSETTING_SOUND_CURSOR, DAXSETTING_SOUND_CURSOR}));
}

TEST_F(DaxMenuInfoSettingPadTest, ChoosingATypeThatDoesNotFitThePresetForcesAFittingOne)
{
    struct FCase
    {
        const char* Name;
        int32 DeviceType, Preset, Chosen, Dialog, Items, Entry, NewPreset;
    };
    // The last two numbers tie the chosen entry to the stored preset. Type 1 offers presets 2 to
    // 5, so entry 2 stores 4; type 0 offers preset 1 alone, so entry 0 stores 1.
    const FCase Cases[] = {
        {"generic pad on the Xbox preset", 2, 1, 1, DAXSETTING_DIALOG_DEVICE_TYPE1, 4, 2, 4},
        {"Xbox pad on preset b", 2, 3, 0, DAXSETTING_DIALOG_DEVICE_TYPE0, 1, 0, 1},
    };
    for (const FCase& C : Cases)
    {
        EnterPad(69, C.DeviceType, C.Preset);
        Press(DAXSETTING_KEY_DECIDE);
        Frame();
        UntilOpen(Ctrl->GetPulldownPanel());
        Ctrl->PulldownCursor = C.Chosen;
        Press(DAXSETTING_KEY_DECIDE);
        const int32 Handle = Ctrl->DialogHandles[size_t(C.Dialog)];
        ASSERT_GT(Handle, 0) << C.Name;
        EXPECT_EQ(Ctrl->Working.InputDeviceType, C.DeviceType) << C.Name << ": nothing before the answer";
        Answer(Handle, 0);
        EXPECT_EQ(Ctrl->Working.InputDeviceType, C.Chosen) << C.Name;
        EXPECT_EQ(Ctrl->PadCursor, 70) << C.Name;
        // A yes stores the type and moves straight on to the preset: the cursor goes to row 70 and
        // its pull-down is filled for the new type.
        EXPECT_EQ(Ctrl->GetPulldownPanel()->GetItemCount(), C.Items) << C.Name;
        Frame();
        EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PULLDOWN) << C.Name;
        // Type and preset do not fit each other at this point, so cancel must not close the list.
        Press(DAXSETTING_KEY_CANCEL);
        Frame();
        EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PULLDOWN) << C.Name << ": no way out without a preset";
        Ctrl->PulldownCursor = C.Entry;
        Press(DAXSETTING_KEY_DECIDE);
        EXPECT_EQ(Ctrl->Working.PadPreset, C.NewPreset) << C.Name;
        // A handle that is not positive means that no confirm is open. The question about the type
        // has been answered, and the forced choice of a preset does not ask again.
        EXPECT_LE(Ctrl->DialogHandles[DAXSETTING_DIALOG_PAD_PRESET], 0) << C.Name << ": taken without a question";
        Frame();
        EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PAD) << C.Name;
    }
}

TEST_F(DaxMenuInfoSettingPadTest, UpAndDownStopAtTheEdgesAndOnlyAFreshPressLeaves)
{
    EnterPad(70);
    Repeat(DAXSETTING_KEY_UP);
    // The second repeat tries to go past the first row and must leave cursor and state alone.
    Repeat(DAXSETTING_KEY_UP);
    EXPECT_EQ(Ctrl->PadCursor, 69);
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PAD) << "a held key stops at the first row";
    Press(DAXSETTING_KEY_UP);
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_CATEGORY);
    EXPECT_EQ(Ctrl->ControlFlags & DAXSETTING_FLAG_ON_OK, 0u);

    EnterPad(118);
    Repeat(DAXSETTING_KEY_DOWN);
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PAD);
    Press(DAXSETTING_KEY_DOWN);
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_CATEGORY);
    EXPECT_NE(Ctrl->ControlFlags & DAXSETTING_FLAG_ON_OK, 0u) << "left downward: the OK button";
}

TEST_F(DaxMenuInfoSettingPadTest, DefaultEmptiesOnlyTheRowsTheDeviceTypeDoesNotRequire)
{
    struct FCase
    {
        int32 DeviceType, Row;
        bool bEmptied;
    };
    // What a row may lose depends on the type: row 80 keeps its button for type 0 and loses it for
    // type 2, row 117 keeps it for type 1 and loses it for type 2. A refused default is silent.
    const FCase Cases[] = {
        {0, 80, false}, {0, 78, true},  {0, 79, true},   {1, 89, true},  {1, 96, true},
        {1, 97, false}, {1, 117, false}, {2, 80, true},  {2, 117, true}, {2, 71, true},
    };
    for (const FCase& C : Cases)
    {
        EnterPad(C.Row, C.DeviceType, C.DeviceType == 0 ? 1 : 2);
        *Ctrl->Working.GetPadSlot(C.Row) = FName(TEXT("XboxTypeS_A"));
        Press(DAXSETTING_KEY_DEFAULT);
        EXPECT_EQ(Ctrl->Working.GetPadSlot(C.Row)->IsNone(), C.bEmptied) << C.DeviceType << " " << C.Row;
        EXPECT_EQ(Played(), C.bEmptied ? std::vector<int32>{DAXSETTING_SOUND_DEFAULT} : std::vector<int32>{})
            << C.Row;
    }
}

TEST_F(DaxMenuInfoSettingPadTest, DefaultEmptiesAStickKeepingItsFactorsAndTheSoftResetButtons)
{
    EnterPad(88);
    FDaxStickSlots& Stick = Ctrl->Working.CameraStick;
    // 0.8 and 0.2 are set to be found again: the default clears the four axis names and leaves
    // both factors alone.
    for (int32 K = 0; K < 4; ++K)
    {
        Stick.Keys[K] = FName(TEXT("XboxTypeS_RightX"));
        Stick.SecondFactors[K] = 0.8f;
        Stick.FirstFactors[K] = 0.2f;
    }
    Press(DAXSETTING_KEY_DEFAULT);
    for (int32 K = 0; K < 4; ++K)
    {
        EXPECT_TRUE(Stick.Keys[K].IsNone()) << K;
        EXPECT_FLOAT_EQ(Stick.SecondFactors[K], 0.8f);
        EXPECT_FLOAT_EQ(Stick.FirstFactors[K], 0.2f);
    }
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSETTING_SOUND_DEFAULT}));

    Ctrl->PadCursor = 118;
    Ctrl->Working.PadSoftReset[0] = FName(TEXT("XboxTypeS_Start"));
    Ctrl->Working.PadSoftReset[1] = FName(TEXT("XboxTypeS_Back"));
    Press(DAXSETTING_KEY_DEFAULT);
    for (const FName& Name : Ctrl->Working.PadSoftReset)
        EXPECT_TRUE(Name.IsNone());

    Ctrl->PadCursor = 70;
    Ctrl->Working.PadPreset = 3;
    Press(DAXSETTING_KEY_DEFAULT);
    EXPECT_EQ(Ctrl->Working.PadPreset, 3) << "the preset row has no default";
}

TEST_F(DaxMenuInfoSettingPadTest, DefaultOnTheDeviceTypeAsksUnlessThePresetIsTheXboxOne)
{
    // With preset 1 already in use, type 0 can be stored without a confirm, because it is the
    // preset that type offers.
    EnterPad(69, 1, 1);
    Press(DAXSETTING_KEY_DEFAULT);
    EXPECT_EQ(Ctrl->Working.InputDeviceType, 0) << "preset 1 suits type 0: no question";
    EXPECT_LE(Ctrl->DialogHandles[DAXSETTING_DIALOG_DEVICE_TYPE0], 0);

    // Another preset: the type-360 confirm; no keeps everything.
    EnterPad(69, 1, 3);
    Press(DAXSETTING_KEY_DEFAULT);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSETTING_SOUND_DEFAULT, DialogSound}));
    const int32 Handle = Ctrl->DialogHandles[DAXSETTING_DIALOG_DEVICE_TYPE0];
    ASSERT_GT(Handle, 0);
    EXPECT_EQ(Ctrl->Working.InputDeviceType, 1);
    Answer(Handle, 1);
    EXPECT_EQ(Ctrl->DialogHandles[DAXSETTING_DIALOG_DEVICE_TYPE0], -1);
    EXPECT_EQ(Ctrl->Working.InputDeviceType, 1);
    EXPECT_EQ(Ctrl->Working.PadPreset, 3);
    EXPECT_EQ(Ctrl->RequestedState, DAXSETTING_STATE_PAD);

    // Yes: type 0, the cursor on the preset and its pull-down with the
    // Xbox 360 preset alone, which the pull-down takes at once.
    Press(DAXSETTING_KEY_DEFAULT);
    ASSERT_GT(Ctrl->DialogHandles[DAXSETTING_DIALOG_DEVICE_TYPE0], 0);
    Answer(Ctrl->DialogHandles[DAXSETTING_DIALOG_DEVICE_TYPE0], 0);
    EXPECT_EQ(Ctrl->Working.InputDeviceType, 0);
    EXPECT_EQ(Ctrl->PadCursor, 70);
    EXPECT_EQ(Ctrl->RequestedState, DAXSETTING_STATE_PULLDOWN);
    EXPECT_EQ(PulldownItems(), (std::vector<FPellCodes>{Word(u"360")}));
    EXPECT_EQ(Ctrl->PulldownCursor, 0);
    Frame();
    UntilOpen(Ctrl->GetPulldownPanel());
    Press(DAXSETTING_KEY_DECIDE);
    EXPECT_EQ(Ctrl->Working.PadPreset, 1);
}

TEST_F(DaxMenuInfoSettingPadTest, DecideFillsTheTypeAndPresetPulldownsByTheDeviceType)
{
    EnterPad(69, 2, 4);
    Press(DAXSETTING_KEY_DECIDE);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSETTING_SOUND_DECIDE}));
    EXPECT_EQ(Ctrl->RequestedState, DAXSETTING_STATE_PULLDOWN);
    EXPECT_EQ(PulldownItems(), (std::vector<FPellCodes>{Word(u"360"), Word(u"?"), Word(u"Keys")}))
        << "the missing generic-pad word shows as unknown";
    EXPECT_EQ(Ctrl->PulldownCursor, 2);
    EXPECT_EQ(Ctrl->GetPulldownPanel()->m_ListFlags & 1u, 1u) << "the first text set";

    struct FCase
    {
        int32 DeviceType, Preset;
        std::vector<FPellCodes> Items;
        int32 Cursor;
    };
    // The list depends on the type and the cursor on the preset. Type 2 lists all six, so preset 4
    // is entry 4. Type 1 starts with preset 2, so preset 3 is entry 1; preset 1 is not in its list
    // and the cursor goes to 0.
    const FCase Cases[] = {
        {0, 1, {Word(u"360")}, 0},
        {1, 3, {Word(u"A"), Word(u"B"), Word(u"C"), Word(u"D")}, 1},
        {1, 1, {Word(u"A"), Word(u"B"), Word(u"C"), Word(u"D")}, 0},
        {2, 4, {Word(u"None"), Word(u"360"), Word(u"A"), Word(u"B"), Word(u"C"), Word(u"D")}, 4},
    };
    for (const FCase& C : Cases)
    {
        EnterPad(70, C.DeviceType, C.Preset);
        Press(DAXSETTING_KEY_DECIDE);
        EXPECT_EQ(Ctrl->RequestedState, DAXSETTING_STATE_PULLDOWN);
        EXPECT_EQ(PulldownItems(), C.Items) << C.DeviceType << " " << C.Preset;
        EXPECT_EQ(Ctrl->PulldownCursor, C.Cursor) << C.DeviceType << " " << C.Preset;
    }
}

TEST_F(DaxMenuInfoSettingPadTest, ALabelMissingFromBothWordSheetsAddsNoItem)
{
    // The sheet now lacks the "unknown" word, so there is nothing to stand in for the generic
    // pad's missing one, and the list has two entries instead of three.
    SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("other"), Word(u"x")}});
    EnterPad(69);
    Press(DAXSETTING_KEY_DECIDE);
    EXPECT_EQ(PulldownItems(), (std::vector<FPellCodes>{Word(u"360"), Word(u"Keys")}));
}

TEST_F(DaxMenuInfoSettingPadTest, DecideOnAButtonRowStartsCaptureWhateverTheType)
{
    EnterPad(118, 2, 0);
    Ctrl->PadSubCursor = 3;
    Press(DAXSETTING_KEY_DECIDE);
    EXPECT_NE(Ctrl->ControlFlags & DAXSETTING_FLAG_CAPTURE, 0u);
    EXPECT_EQ(Ctrl->PadSubCursor, 0) << "no button of the combination yet";
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSETTING_SOUND_DECIDE}));
}

TEST_F(DaxMenuInfoSettingPadTest, TheStickMirrorFollowsTheInputOnThePageAndIsZeroedOnLeaving)
{
    EnterPad(71);
    Sticks->aStrafe = 0.5f;
    Sticks->aBaseY = -0.25f;
    Sticks->aTurn = 0.75f;
    Sticks->aLookUp = 1.0f;
    Frame();
    // The order is move horizontal, move vertical, look horizontal, look vertical, taken here from
    // the input's own four values.
    EXPECT_EQ(Ctrl->StickMirror, (std::array<float, 4>{0.5f, -0.25f, 0.75f, 1.0f}));
    Press(DAXSETTING_KEY_CANCEL);
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_CATEGORY);
    EXPECT_EQ(Ctrl->StickMirror, (std::array<float, 4>{}));
}

TEST_F(DaxMenuInfoSettingPadTest, OnThePageTheFieldsStickValuesComeFirst)
{
    EnterPad(71);
    Sticks->aStrafe = 0.5f;
    UQuorField* Field = ConstructObject<UQuorField>();
    // Move vertical, move horizontal, look vertical, look horizontal.
    Field->PlayerInputValues = {0.1f, 0.2f, 0.3f, 0.4f};
    // The field is a global, so it is set for one frame and taken away before the check. Its
    // values come vertical first and the mirror horizontal first, hence 0.1, 0.2 turn into 0.2,
    // 0.1. The 0.5 on the input must not appear.
    GQuorField = Field;
    Frame();
    GQuorField = nullptr;
    EXPECT_EQ(Ctrl->StickMirror, (std::array<float, 4>{0.2f, 0.1f, 0.4f, 0.3f}));
}

TEST_F(DaxMenuInfoSettingPadTest, TheStickStepTakesTheAxisPushedFurthestFromItsRest)
{
    struct FCase
    {
        const char* Name;
        int32 Preset;
        std::vector<std::pair<const TCHAR*, float>> Rest, Pushed;
        const TCHAR* Axis;
        float Second, First;
    };
    // The factors lie at 0.9 and 0.3 of the way from the rest value to the pushed one. From rest
    // 0.2 pushed to 1.0 the way is 0.8, which gives 0.2 + 0.72 = 0.92 and 0.2 + 0.24 = 0.44. The
    // sign of the push is kept, so -1.0 gives -0.9 and -0.3. The axis is chosen by the size of the
    // way whatever its sign, so -0.6 beats 0.4, and of two equal ones the earlier axis stays.
    const FCase Cases[] = {
        {"left stick down from rest 0", 1, {}, {{TEXT("XboxTypeS_LeftY"), -1.0f}}, TEXT("XboxTypeS_LeftY"), -0.9f,
         -0.3f},
        {"from a rest off centre", 1, {{TEXT("XboxTypeS_LeftX"), 0.2f}}, {{TEXT("XboxTypeS_LeftX"), 1.0f}},
         TEXT("XboxTypeS_LeftX"), 0.92f, 0.44f},
        {"the largest deviation wins", 1, {}, {{TEXT("XboxTypeS_LeftX"), 0.4f}, {TEXT("XboxTypeS_RightY"), -0.6f}},
         TEXT("XboxTypeS_RightY"), -0.54f, -0.18f},
        {"a tie keeps the earlier axis", 1, {}, {{TEXT("XboxTypeS_LeftY"), 0.5f}, {TEXT("XboxTypeS_RightX"), -0.5f}},
         TEXT("XboxTypeS_LeftY"), 0.45f, 0.15f},
        {"a generic preset skips the Xbox axes", 3, {},
         {{TEXT("XboxTypeS_LeftY"), 1.0f}, {TEXT("Gamepad_Stick_Rz"), 0.5f}}, TEXT("Gamepad_Stick_Rz"), 0.45f,
         0.15f},
        {"nothing pushed: the first candidate", 3, {}, {}, TEXT("Gamepad_Stick_X"), 0.0f, 0.0f},
        {"preset none: every axis", 0, {}, {{TEXT("Gamepad_Slider1"), 1.0f}}, TEXT("Gamepad_Slider1"), 0.9f, 0.3f},
    };
    for (const FCase& C : Cases)
    {
        // Otherwise the axes pushed in the case before would be read as this one's rest position.
        Sticks->Axes.clear();
        for (const auto& [Axis, Value] : C.Rest)
            Sticks->SetAxis(Axis, Value);
        EnterStickStep(87, C.Preset);
        for (const auto& [Axis, Value] : C.Pushed)
            Sticks->SetAxis(Axis, Value);
        Press(DAXSETTING_KEY_DECIDE);
        EXPECT_EQ(Played(), (std::vector<int32>{DAXSETTING_SOUND_DECIDE})) << C.Name;
        EXPECT_EQ(Ctrl->AnalogStep, 1) << C.Name;
        const FDaxStickSlots& Move = Ctrl->Working.MoveStick;
        EXPECT_EQ(Move.Keys[0], FName(C.Axis)) << C.Name;
        EXPECT_NEAR(Move.SecondFactors[0], C.Second, 1e-6f) << C.Name;
        EXPECT_NEAR(Move.FirstFactors[0], C.First, 1e-6f) << C.Name;
        // Back to the page for the next case.
        Press(DAXSETTING_KEY_CANCEL);
        // Two cancels are needed: the first goes from direction 1 back to 0, the second leaves the
        // step.
        Press(DAXSETTING_KEY_CANCEL);
        Frame();
        ASSERT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PAD) << C.Name;
    }
}

TEST_F(DaxMenuInfoSettingPadTest, CancelStepsBackRestoringTheSlotsAsTheyWereOnEntry)
{
    FDaxStickSlots& Camera = Ctrl->Working.CameraStick;
    const TCHAR* Before[4] = {TEXT("B0"), TEXT("B1"), TEXT("B2"), TEXT("B3")};
    // A different name for each direction shows that a cancel puts back the slot of the direction
    // it returns to, and not some other one.
    for (int32 K = 0; K < 4; ++K)
    {
        Camera.Keys[K] = FName(Before[K]);
        Camera.SecondFactors[K] = 0.9f;
        Camera.FirstFactors[K] = 0.3f;
    }
    EnterStickStep(88, 1);
    for (int32 K = 0; K < 3; ++K)
    {
        Sticks->SetAxis(TEXT("XboxTypeS_RightX"), K % 2 ? 1.0f : -1.0f);
        Press(DAXSETTING_KEY_DECIDE);
    }
    ASSERT_EQ(Ctrl->AnalogStep, 3);
    EXPECT_EQ(Camera.Keys[1], FName(TEXT("XboxTypeS_RightX")));
    Played();

    // From step 3 the cancels go to 2 and then 1, restoring B2 and then B1. Direction 0 keeps its
    // new axis for now, as the step has not gone back to it.
    Press(DAXSETTING_KEY_CANCEL);
    Press(DAXSETTING_KEY_CANCEL);
    EXPECT_EQ(Ctrl->AnalogStep, 1);
    EXPECT_EQ(Camera.Keys[2], FName(TEXT("B2")));
    EXPECT_EQ(Camera.Keys[1], FName(TEXT("B1"))) << "direction 1 as it was on entry";
    EXPECT_FLOAT_EQ(Camera.SecondFactors[1], 0.9f);
    EXPECT_EQ(Camera.Keys[0], FName(TEXT("XboxTypeS_RightX")));
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_ANALOG);

    Press(DAXSETTING_KEY_CANCEL);
    Press(DAXSETTING_KEY_CANCEL);
    EXPECT_EQ(Camera.Keys[0], FName(TEXT("B0")));
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PAD) << "cancel at the first direction leaves";
    // Four cancels, and each of them plays the decide sound inside this step.
    EXPECT_EQ(Played(), std::vector<int32>(4, DAXSETTING_SOUND_DECIDE));
}

TEST_F(DaxMenuInfoSettingPadTest, TheFinalCheckFinishesOrRedoesTheLastDirection)
{
    // With empty slots on entry, a restored direction shows as no name.
    Ctrl->Working.MoveStick = FDaxStickSlots{};
    EnterStickStep(87, 1);
    for (int32 K = 0; K < 4; ++K)
    {
        // LeftY is pushed for direction 0, then LeftX to 1, -1 and 1 for the rest, with the other
        // axis at 0, so that one axis stands out each time.
        Sticks->SetAxis(TEXT("XboxTypeS_LeftY"), K == 0 ? 1.0f : 0.0f);
        Sticks->SetAxis(TEXT("XboxTypeS_LeftX"), K == 0 ? 0.0f : (K == 2 ? -1.0f : 1.0f));
        Press(DAXSETTING_KEY_DECIDE);
    }
    ASSERT_EQ(Ctrl->AnalogStep, 4);
    EXPECT_EQ(Ctrl->ControlFlags & UDaxMenuInfoSettingCtrl::AnalogFinishFlag, 0u) << "redo is chosen first";
    Played();

    // No: the last direction is asked again with its slot as on entry.
    Press(DAXSETTING_KEY_DECIDE);
    EXPECT_EQ(Ctrl->AnalogStep, 3);
    EXPECT_TRUE(Ctrl->Working.MoveStick.Keys[3].IsNone());
    // LeftX is still at 1.0, so this decide assigns the last direction again as before.
    Press(DAXSETTING_KEY_DECIDE);
    ASSERT_EQ(Ctrl->AnalogStep, 4);

    Press(DAXSETTING_KEY_UP);
    EXPECT_NE(Ctrl->ControlFlags & UDaxMenuInfoSettingCtrl::AnalogFinishFlag, 0u);
    Press(DAXSETTING_KEY_DOWN);
    EXPECT_EQ(Ctrl->ControlFlags & UDaxMenuInfoSettingCtrl::AnalogFinishFlag, 0u);
    // The two choices wrap: with redo chosen, another down goes round to finish, so the decide
    // that follows leaves the step.
    Press(DAXSETTING_KEY_DOWN);
    EXPECT_EQ(Played(), (std::vector<int32>{DAXSETTING_SOUND_DECIDE, DAXSETTING_SOUND_DECIDE, DAXSETTING_SOUND_CURSOR,
                                            DAXSETTING_SOUND_CURSOR, DAXSETTING_SOUND_CURSOR}));
    Press(DAXSETTING_KEY_DECIDE);
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PAD);
    const FDaxStickSlots& Move = Ctrl->Working.MoveStick;
    EXPECT_EQ(Move.Keys[0], FName(TEXT("XboxTypeS_LeftY")));
    EXPECT_EQ(Move.Keys[2], FName(TEXT("XboxTypeS_LeftX")));
    EXPECT_NEAR(Move.SecondFactors[2], -0.9f, 1e-6f);
    EXPECT_NEAR(Move.SecondFactors[3], 0.9f, 1e-6f);
    EXPECT_EQ(Ctrl->StickMirror, (std::array<float, 4>{}));

    // Each direction reached the player's analog list as it was assigned:
    // up is kind 1, with the first factor as its start value.
    const TArray<FQuorAxisDirBind>& Analog = Player->KeySetting->AxisDirList;
    const auto Up = std::find_if(Analog.begin(), Analog.end(), [](const FQuorAxisDirBind& B) { return B.Direction == 1; });
    ASSERT_NE(Up, Analog.end());
    EXPECT_EQ(Up->AxisName, FName(TEXT("XboxTypeS_LeftY")));
    EXPECT_NEAR(Up->StartValue, 0.3f, 1e-6f);
    EXPECT_NEAR(Up->FullValue, 0.9f, 1e-6f);
    // The four directions have one entry each: redoing the last one must not leave a second entry
    // for it.
    EXPECT_EQ(std::count_if(Analog.begin(), Analog.end(), [](const FQuorAxisDirBind& B) { return B.Direction <= 4; }), 4);
}

TEST_F(DaxMenuInfoSettingPadTest, ThePanelShowsTheStepTheChoiceAndTheAssignedStick)
{
    struct FCase
    {
        int32 Row;
        float X, Y;
    };
    // Row 87 shows the strafe and base Y values, row 88 turn and look up, so four different values
    // tell the two sticks apart.
    for (const FCase C : {FCase{87, 0.25f, -0.5f}, FCase{88, 0.75f, 1.0f}})
    {
        EnterStickStep(C.Row, 1);
        Sticks->aStrafe = 0.25f;
        Sticks->aBaseY = -0.5f;
        Sticks->aTurn = 0.75f;
        Sticks->aLookUp = 1.0f;
        // No axis is pushed, so the four decides go through the directions merely to reach the
        // final check.
        for (int32 K = 0; K < 4; ++K)
            Press(DAXSETTING_KEY_DECIDE);
        Press(DAXSETTING_KEY_UP);
        const UDaxMenuInfoSettingPanelAnalogSet* Panel = Ctrl->GetAnalogPanel();
        EXPECT_EQ(Panel->AssignStep, 4) << C.Row;
        EXPECT_EQ(Panel->bYesSelected, 1u) << C.Row;
        EXPECT_FLOAT_EQ(Panel->StickX, C.X) << C.Row;
        EXPECT_FLOAT_EQ(Panel->StickY, C.Y) << C.Row;
        Press(DAXSETTING_KEY_DECIDE);
        Frame();
        ASSERT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PAD);
        Sticks->aStrafe = Sticks->aBaseY = Sticks->aTurn = Sticks->aLookUp = 0.0f;
    }
}

TEST_F(DaxMenuInfoSettingPadTest, TheStickStepLeavesWhenItsCategoryOrRowIsNotThePads)
{
    EnterStickStep(87, 1);
    Ctrl->Category = DAXSETTING_CATEGORY_MOUSE;
    // The first frame finds the wrong category and asks for the category row; the second enters
    // it.
    Frame();
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_CATEGORY);

    EnterStickStep(88, 1);
    // Row 89 is a button row, so the step no longer has a stick to assign.
    Ctrl->PadCursor = 89;
    Frame();
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_CATEGORY);
}
} // namespace
