// The settings main panel's frame: the value texts it rebuilds from the
// controller's record, the frame widgets, tab strip and extras by the
// controller's state, the page call and where the shared cursor goes.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMainTestKit.h"

#include "Platform/Engine/EngineGlobals.h"

#include <functional>

namespace
{
// Two ways to open the panel: OpenMain for checking the texts it builds, and the kit's OpenProbe
// for checking a drawn frame, where the probe records the page call and reports a cursor widget of
// the test's choice.
class DaxMenuInfoSettingPanelMainDrawTest : public FSettingPanelMainTest
{
protected:
    UDaxMenuInfoSettingPanelMain* OpenMain()
    {
        Ctrl = OpenScreen();
        // Returns null instead of asserting, since a fatal gtest assertion can't be used in a
        // function that returns a value; the tests check the result.
        if (!Ctrl)
            return nullptr;
        // Two names, so keyboard types 0 and 1 have one, and 99 and -1 used below lie outside.
        Ctrl->KeyboardTypeNames = {TEXT("JA 106/109"), TEXT("US 101/104")};
        return Ctrl->GetMainPanel();
    }
    // The texts rebuilt on the next frame, then that frame.
    void Rebuild(UDaxMenuInfoSettingPanelMain* Panel)
    {
        // A changed value alone doesn't rebuild its text; the panel does so when the page or a row
        // changes. Resetting the page makes the next frame count as a page change.
        Panel->ResetPage();
        Frame();
    }
    static FPellCodes Appended(std::u16string_view Numbers, const TCHAR* Label)
    {
        // In this kit a label's text is the label's own name, so the expected text can be built
        // from the name without a table of translations.
        return PellMessage_AppendText(PellMessage_FromString(Numbers), Word(Label));
    }
    // The text of an unassigned key: Colour around the tagged "None".
    static FPellCodes NoneKey(int32 Layout, std::initializer_list<uint8> Colour)
    {
        // The code for the colour, its four bytes, the key tag with the layout and a length of 4
        // for "None", then the colour taken back. The order must match the panel's byte for byte,
        // since whole strings are compared.
        FCodes C;
        C.Code(PELLCODE_PushColour);
        for (uint8 V : Colour)
            C.Byte(V);
        return C.Code(PELLCODE_NamedKey).Word(Layout).Word(4).Text(u"None").Code(PELLCODE_PopColour).Close();
    }
    static FPellCodes BoundKey(int32 Layout, std::u16string_view Name)
    {
        // No colour codes around a bound key, and the length follows the name: "Enter" is tagged
        // with 5.
        return FCodes().Code(PELLCODE_NamedKey).Word(Layout).Word(int32(Name.size())).Text(Name).Close();
    }
    static void Unplace(const UDaxMenuInfoSettingPanelMain* Panel, std::initializer_list<int32> Texts)
    {
        // Puts the texts back to their starting place, so that a later WasPlaced tells what the
        // draw in between did and not an earlier one.
        for (int32 N : Texts)
            Messages().SetTextPosition(Panel->GetTextHandle(N), 0.0f, PELLMENUSCREEN_TEXT_START_Y);
    }
    // -1 means no sub-window. The tests clear all of them first, since an open one would change
    // the cursor and the extras.
    void ClearDialogs() { Ctrl->DialogHandles.fill(-1); }
};

// The same bytes are written out as lists where NoneKey builds the expected text; the two have to
// agree.
constexpr uint8 Red[4] = {255, 64, 64, 255};
constexpr uint8 Grey[4] = {64, 64, 64, 255};

// Values of several pages are changed while the system page is shown, and none may appear until
// the page changes; then one frame has to bring them all, also those of pages that aren't shown.
TEST_F(DaxMenuInfoSettingPanelMainDrawTest, APageSwitchRebuildsTheTitleAndEveryPagesTextsInOneFrame)
{
    UDaxMenuInfoSettingPanelMain* Panel = OpenMain();
    ASSERT_NE(Panel, nullptr);
    EXPECT_EQ(TextOf(Panel, 2), Word(TEXT("system_category_system"))) << "the first frame builds the title";
    Ctrl->Working.TextLanguage = 3;
    Ctrl->Working.ResolutionX = 1920;
    Ctrl->Working.ResolutionY = 1080;
    Ctrl->Working.DisplayFlags = 1;
    Ctrl->Working.CharTextureLevel = 1;
    Ctrl->Working.KeyboardType = 99;
    Ctrl->Working.InputDeviceType = 1;
    Ctrl->Working.MouseCameraType = 4;
    Ctrl->Working.MouseSensitivity = 13;
    // Taken before the frame, so the comparison shows that this frame left the text alone although
    // the language is already 3.
    const FPellCodes LanguageBefore = TextOf(Panel, 15);
    Frame();
    EXPECT_EQ(TextOf(Panel, 15), LanguageBefore) << "a value keeps its text while the rows stay";
    Ctrl->Category = DAXSETTING_CATEGORY_KEYBOARD;
    Frame();
    EXPECT_EQ(Panel->m_Page, 2);
    EXPECT_EQ(TextOf(Panel, 2), Word(TEXT("system_category_key")));
    EXPECT_EQ(TextOf(Panel, 15), Word(TEXT("sys_setting_lang_de")));
    EXPECT_EQ(TextOf(Panel, 6), Appended(u"1920 x 1080 ", TEXT("sys_setting_reso_full")));
    // The plain text too, so that the joint between numbers and label is checked without its
    // codes.
    EXPECT_EQ(PellMessageManager::ToPlainText(TextOf(Panel, 6)),
              FString(TEXT("1920 x 1080 sys_setting_reso_full")));
    EXPECT_EQ(TextOf(Panel, 40), Word(TEXT("sys_setting_qua_med")));
    EXPECT_EQ(TextOf(Panel, 90), Unknown()) << "a keyboard type outside the names";
    EXPECT_EQ(TextOf(Panel, 378), Word(TEXT("sys_setting_keysignal_type_pad")));
    EXPECT_EQ(TextOf(Panel, 583), Word(TEXT("sys_setting_mouse_camera_type_center")));
    // The panel keeps its own copy of the values it built the texts from, unclamped: the keyboard
    // type stays 99 though its text is "unknown".
    EXPECT_EQ(Panel->m_MouseCameraType, 4);
    EXPECT_EQ(Panel->m_MouseSensitivity, 13);
    EXPECT_EQ(Panel->m_KeyboardType, 99);
    EXPECT_EQ(Panel->m_InputDeviceType, 1);
    EXPECT_EQ(Panel->m_SystemRow, Ctrl->SystemCursor);
    EXPECT_EQ(Panel->m_MouseRow, Ctrl->MouseCursor);

    // A cursor move on one page rebuilds that page's texts alone.
    Ctrl->Working.TextLanguage = 1;
    Ctrl->Working.MouseCameraType = 1;
    // The mouse cursor is moved but not the system cursor. Both pages have a changed value, yet
    // the camera type goes to "normal" while the language text stays at "de".
    Ctrl->MouseCursor = DAXSETTING_MOUSE_FIRST + 3;
    Frame();
    EXPECT_EQ(Panel->m_MouseRow, DAXSETTING_MOUSE_FIRST + 3);
    EXPECT_EQ(TextOf(Panel, 583), Word(TEXT("sys_setting_mouse_camera_type_normal")));
    EXPECT_EQ(TextOf(Panel, 15), Word(TEXT("sys_setting_lang_de"))) << "the system page's text stays";
    EXPECT_EQ(TextOf(Panel, 2), Word(TEXT("system_category_key")));
}

TEST_F(DaxMenuInfoSettingPanelMainDrawTest, ValueTextsTakeTheLabelOfTheirValueAndOtherOutsideTheTable)
{
    UDaxMenuInfoSettingPanelMain* Panel = OpenMain();
    ASSERT_NE(Panel, nullptr);
    using FSet = std::function<void(FDaxSettingValues&)>;
    // What is set, the text entry, its label (null: "unknown" of the misc sheet).
    const struct
    {
        // Each case sets one field or array slot. The record isn't reset in between, so earlier
        // values stay, but they belong to other texts or are overwritten.
        FSet Set;
        int32 Text;
        // Values outside a table are handled setting by setting: a frame limit of 3 reads "none",
        // a shadow level of 7 reads as 1 does, and an effect level of 9 reads "low", while preset
        // 8 is unknown. Mouse slots differ in their limits too: 15 has a label in slot 4 but not
        // in slot 5.
        const TCHAR* Label;
    } Cases[] = {
        {[](FDaxSettingValues& V) { V.TextLanguage = 6; }, 15, TEXT("sys_setting_lang_us")},
        {[](FDaxSettingValues& V) { V.TextLanguage = 0; }, 15, TEXT("sys_setting_lang_ja")},
        {[](FDaxSettingValues& V) { V.TextLanguage = 5; }, 15, TEXT("sys_setting_lang_sp")},
        {[](FDaxSettingValues& V) { V.FrameRateLimit = 0; }, 54, TEXT("sys_setting_qua_none")},
        {[](FDaxSettingValues& V) { V.FrameRateLimit = 1; }, 54, TEXT("sys_setting_frame_60")},
        {[](FDaxSettingValues& V) { V.FrameRateLimit = 2; }, 54, TEXT("sys_setting_frame_30")},
        {[](FDaxSettingValues& V) { V.FrameRateLimit = 3; }, 54, TEXT("sys_setting_qua_none")},
        {[](FDaxSettingValues& V) { V.BattleShadowLevel = 1; }, 58, TEXT("sys_setting_qua_med")},
        {[](FDaxSettingValues& V) { V.BattleShadowLevel = 7; }, 58, TEXT("sys_setting_qua_med")},
        {[](FDaxSettingValues& V) { V.BattleShadowLevel = 3; }, 58, TEXT("sys_setting_qua_none")},
        {[](FDaxSettingValues& V) { V.BattleShadowLevel = 2; }, 58, TEXT("sys_setting_qua_low")},
        {[](FDaxSettingValues& V) { V.WorldTextureLevel = 0; }, 43, TEXT("sys_setting_qua_high")},
        {[](FDaxSettingValues& V) { V.OtherTextureLevel = 3; }, 50, TEXT("sys_setting_qua_low")},
        {[](FDaxSettingValues& V) { V.BattleEffectLevel = 9; }, 61, TEXT("sys_setting_qua_low")},
        {[](FDaxSettingValues& V) { V.InputDeviceType = 2; }, 378, TEXT("sys_setting_keysignal_type_key")},
        {[](FDaxSettingValues& V) { V.InputDeviceType = 5; }, 378, TEXT("sys_setting_keysignal_type_360")},
        {[](FDaxSettingValues& V) { V.PadPreset = 0; }, 382, TEXT("sys_setting_assign_none")},
        {[](FDaxSettingValues& V) { V.PadPreset = -1; }, 382, TEXT("sys_setting_assign_none")},
        {[](FDaxSettingValues& V) { V.PadPreset = 1; }, 382, TEXT("sys_setting_keysignal_type_360")},
        {[](FDaxSettingValues& V) { V.PadPreset = 2; }, 382, TEXT("sys_setting_assign_preset_pad_a")},
        {[](FDaxSettingValues& V) { V.PadPreset = 7; }, 382, TEXT("sys_setting_assign_preset_pad_f")},
        {[](FDaxSettingValues& V) { V.PadPreset = 8; }, 382, nullptr},
        {[](FDaxSettingValues& V) { V.MoveStick.Keys[0] = FName(); }, 450,
         TEXT("sys_setting_assign_analogpad_none")},
        {[](FDaxSettingValues& V) { V.CameraStick.Keys[0] = FName(TEXT("XboxTypeS_RightX")); }, 453,
         TEXT("sys_setting_assign_analogpad_setted")},
        {[](FDaxSettingValues& V) { V.MouseCameraType = 9; }, 583,
         TEXT("sys_setting_mouse_camera_type_none")},
        {[](FDaxSettingValues& V) { V.Mouse[4] = 15; }, 599, TEXT("sys_setting_assign_menu_p_right")},
        {[](FDaxSettingValues& V) { V.Mouse[0] = 16; }, 591, nullptr},
        {[](FDaxSettingValues& V) { V.Mouse[7] = 14; }, 606, TEXT("sys_setting_assign_field_city")},
        {[](FDaxSettingValues& V) { V.Mouse[5] = 15; }, 602, nullptr},
        {[](FDaxSettingValues& V) { V.Mouse[9] = 0; }, 610, TEXT("sys_setting_assign_none")},
        {[](FDaxSettingValues& V) { V.Mouse[10] = 5; }, 613, TEXT("sys_setting_assign_btl_ct_center")},
        {[](FDaxSettingValues& V) { V.Mouse[14] = 6; }, 621, nullptr},
        {[](FDaxSettingValues& V) { V.Mouse[12] = -1; }, 617, nullptr},
    };
    for (const auto& C : Cases)
    {
        C.Set(Ctrl->Working);
        // The rebuild is needed in each round, because setting the value doesn't refresh the text.
        Rebuild(Panel);
        EXPECT_EQ(TextOf(Panel, C.Text), C.Label ? Word(C.Label) : Unknown())
            << "text " << C.Text << " " << (C.Label ? FString(C.Label).ToUtf8() : std::string("unknown"));
    }
    // A label without a row gives the empty text.
    Ctrl->Working.PadPreset = 3;
    Rebuild(Panel);
    // A label that is known but has no row gives the blank text, which is a different case from a
    // value without a label, shown as "unknown".
    EXPECT_EQ(TextOf(Panel, 382), PellMenuScreen_BlankText());
    // A keyboard type inside the names shows its name.
    ASSERT_FALSE(Ctrl->KeyboardTypeNames.empty());
    Ctrl->Working.KeyboardType = 0;
    Rebuild(Panel);
    // The name is turned into a message directly and isn't looked up in a sheet, unlike the labels
    // above.
    EXPECT_EQ(TextOf(Panel, 90), PellMessage_FromString(Ctrl->KeyboardTypeNames[0].Str()));
    // A negative type must be caught as well as one that is too large, since the value is used to
    // pick from the list of names.
    Ctrl->Working.KeyboardType = -1;
    Rebuild(Panel);
    EXPECT_EQ(TextOf(Panel, 90), Unknown());
}

TEST_F(DaxMenuInfoSettingPanelMainDrawTest, TheResolutionTextIsTheNumbersThenTheModesLabel)
{
    UDaxMenuInfoSettingPanelMain* Panel = OpenMain();
    ASSERT_NE(Panel, nullptr);
    const struct
    {
        int32 Width, Height;
        // Flags 2 must read as windowed, so full screen hangs on the lowest bit and not on the
        // value being non-zero.
        uint32 Flags;
        std::u16string_view Numbers;
        const TCHAR* Mode;
    } Cases[] = {{1920, 1080, 1, u"1920 x 1080 ", TEXT("sys_setting_reso_full")},
                 {1280, 720, 0, u"1280 x 720 ", TEXT("sys_setting_reso_window")},
                 {800, 600, 2, u"800 x 600 ", TEXT("sys_setting_reso_window")}};
    for (const auto& C : Cases)
    {
        Ctrl->Working.ResolutionX = C.Width;
        Ctrl->Working.ResolutionY = C.Height;
        Ctrl->Working.DisplayFlags = C.Flags;
        Rebuild(Panel);
        EXPECT_EQ(TextOf(Panel, 6), Appended(C.Numbers, C.Mode)) << C.Width;
    }
    // The last case is still set, so the numbers are those of 800 x 600. With the words gone, the
    // trailing space stays and nothing is appended.
    SetWords(false);
    Rebuild(Panel);
    EXPECT_EQ(TextOf(Panel, 6), PellMessage_FromString(u"800 x 600 "))
        << "without the label the numbers stay";
}

TEST_F(DaxMenuInfoSettingPanelMainDrawTest, AnUnassignedKeyIsTaggedInTheLanguagesLayoutAndColoured)
{
    const struct
    {
        const TCHAR* Code;
        int32 Layout;
    } Languages[] = {{TEXT("ja"), 0}, {TEXT("US"), 1}, {TEXT("fr"), 2}, {TEXT("It"), 3},
                     {TEXT("de"), 4}, {TEXT("es"), 5}, {TEXT("pt"), 1}, {TEXT(""), 1}};
    // "US" and "It" show that case doesn't matter; "pt" and the empty code show that an unlisted
    // language takes layout 1.
    for (const auto& L : Languages)
        EXPECT_EQ(DaxSettingMain_KeyLayoutForLanguage(L.Code), L.Layout) << FString(L.Code).ToUtf8();

    UDaxMenuInfoSettingPanelMain* Panel = OpenMain();
    ASSERT_NE(Panel, nullptr);
    // The language is global to the program, so it is put back at the end; later tests would
    // otherwise run in Portuguese.
    const FString Saved = appGetLanguage();
    // A reference to the controller's own record, so the changes below reach the panel at the next
    // rebuild.
    FDaxSettingValues& V = Ctrl->Working;
    // 3 differs from the layouts 2 and 1 of the two languages below, which shows that a bound key
    // takes the keyboard type and an unassigned one the language.
    V.KeyboardType = 3;
    V.Keys[0][0] = FName(TEXT("Enter"));
    V.Keys[5][0] = FName();
    V.Keys[5][1] = FName();
    V.Keys[6][0] = FName();
    // A key named "None" is the same name as the empty one and has to be shown as unassigned.
    V.Keys[44][1] = FName(TEXT("None"));
    V.KeySoftReset[2] = FName();
    V.PadMenu[6] = FName();
    V.PadMenu[7] = FName();
    // The texts count the sixteen menu buttons first, so slot n here is binding 16 + n: slot 0 is
    // binding 16, slot 8 is 24 and slot 28 is 44.
    V.Pad[0] = FName();
    V.Pad[8] = FName();
    V.Pad[28] = FName(TEXT("XboxTypeS_A"));
    V.PadSoftReset[0] = FName();
    for (const auto& [Code, Layout] : {std::pair{TEXT("fr"), 2}, std::pair{TEXT("pt"), 1}})
    {
        appSetLanguage(Code);
        // The round ends with device 2, so the second language has to start from 0 again.
        V.InputDeviceType = 0;
        Rebuild(Panel);
        // Keyboard: action 0 first key (96), action 5 (126, 127), action 6 (132), action 44's second
        // key (364), the third soft-reset key (371).
        EXPECT_EQ(TextOf(Panel, 96), BoundKey(3, u"Enter"));
        EXPECT_EQ(TextOf(Panel, 126), NoneKey(Layout, {255, 64, 64, 255})) << "first keys are red";
        // The second key's text follows the first directly, 126 and then 127. An action with an
        // empty second key still works with its first, and both colours are checked on the same
        // action.
        EXPECT_EQ(TextOf(Panel, 127), NoneKey(Layout, {64, 64, 64, 255})) << "second keys are grey";
        EXPECT_EQ(TextOf(Panel, 132), NoneKey(Layout, {64, 64, 64, 255})) << "action 6's first key is grey";
        EXPECT_EQ(TextOf(Panel, 364), NoneKey(Layout, {64, 64, 64, 255}));
        EXPECT_EQ(TextOf(Panel, 371), NoneKey(Layout, {64, 64, 64, 255}));
        // Pad: bindings 6 (410), 7 (414), 16 (457), 24 (489), 44 (571), the first extra (575).
        EXPECT_EQ(TextOf(Panel, 410), NoneKey(Layout, {255, 64, 64, 255}));
        EXPECT_EQ(TextOf(Panel, 414), NoneKey(Layout, {64, 64, 64, 255}));
        EXPECT_EQ(TextOf(Panel, 457), NoneKey(Layout, {64, 64, 64, 255}));
        EXPECT_EQ(TextOf(Panel, 489), NoneKey(Layout, {255, 64, 64, 255}));
        EXPECT_EQ(TextOf(Panel, 571), BoundKey(3, u"XboxTypeS_A"))
            << "a bound button takes the keyboard type";
        EXPECT_EQ(TextOf(Panel, 575), NoneKey(Layout, {64, 64, 64, 255}));
        // The bindings stay the same and only the device changes, so the colour of binding 6 and
        // of binding 24 turns from red to grey for that reason alone.
        V.InputDeviceType = 2;
        Rebuild(Panel);
        EXPECT_EQ(TextOf(Panel, 410), NoneKey(Layout, {64, 64, 64, 255}))
            << "keyboard only: every button grey";
        EXPECT_EQ(TextOf(Panel, 489), NoneKey(Layout, {64, 64, 64, 255}));
    }
    appSetLanguage(Saved);
    EXPECT_EQ(DaxSettingMain_KeyText(FName(), 0, 2, Red), NoneKey(2, {255, 64, 64, 255}));
    // A bound key ignores both the language's layout and the colour it is given.
    EXPECT_EQ(DaxSettingMain_KeyText(FName(TEXT("A")), 1, 2, Grey), BoundKey(1, u"A"));
}

// Within a run an action takes 6 key entries and 4 pad entries: index 15 is 96 + 15 * 6 = 186 and
// 386 + 15 * 4 = 446. The step is larger where a run ends, 186 to 193 and 446 to 457, so one
// formula can't serve all. Outside 0 to 44 the answer is -1.
TEST_F(DaxMenuInfoSettingPanelMainDrawTest, TheEntriesOfTheKeyAndPadTextsRunInThreeBlocks)
{
    const struct
    {
        int32 Index, Key, Pad;
    } Cases[] = {{0, 96, 386},   {15, 186, 446}, {16, 193, 457}, {36, 313, 537}, {37, 320, 542},
                 {42, 350, 562}, {43, 357, 567}, {44, 363, 571}, {45, -1, -1},   {-1, -1, -1}};
    for (const auto& C : Cases)
    {
        EXPECT_EQ(DaxSettingMain_KeyTextEntry(C.Index), C.Key) << C.Index;
        EXPECT_EQ(DaxSettingMain_PadTextEntry(C.Index), C.Pad) << C.Index;
    }
}

TEST_F(DaxMenuInfoSettingPanelMainDrawTest, OnTheTabStripTheTabsLightTheirEffectsAndThePageDrawsInactive)
{
    UDaxSettingPageProbe* Probe = OpenProbe();
    ASSERT_NE(Probe, nullptr);
    ClearDialogs();
    Ctrl->ControlFlags &= ~DAXSETTING_FLAG_ON_OK;
    Ctrl->Category = 2;
    // A scroll value that no other page has here, so the offset handed to the page shows that its
    // own entry was used.
    Probe->m_PageScroll[2] = -37.0f;
    // The page reports a widget for the cursor although the strip has it, which a panel that
    // simply believed the page would follow.
    Probe->ReportWidget = 651;
    Unplace(Probe, {0, 1});
    const std::vector<FDrawnGlyph> Tiles = DrawOnly(Probe);
    ASSERT_EQ(Probe->Calls.size(), 1u);
    EXPECT_EQ(Probe->Calls[0].Page, 2);
    EXPECT_EQ(Probe->Calls[0].Active, 0);
    // The counter starts at a thousand per page, counted from one: page 2 gets 3000, and page 3
    // gets 4000 in the list test. The pages' numbers thus stay apart.
    EXPECT_EQ(Probe->Calls[0].SlotCounter, 3000);
    EXPECT_EQ(Probe->Calls[0].PageOffset.Y, -37.0f);
    // Effects 2 and 3 belong to the strip, 0 and 1 to the extras, so the two pairs show which part
    // has the cursor.
    EXPECT_TRUE(IsEffectOn(Probe, 2));
    EXPECT_TRUE(IsEffectOn(Probe, 3));
    EXPECT_FALSE(IsEffectOn(Probe, 0));
    EXPECT_FALSE(IsEffectOn(Probe, 1));
    EXPECT_FALSE(WasPlaced(Probe, 0));
    EXPECT_FALSE(WasPlaced(Probe, 1));
    EXPECT_TRUE(WasPlaced(Probe, 2));
    // Tab i at (128 + 64 i, 68), 40 x 40: the page's at full colour, the
    // others dark at full alpha while the strip has the cursor.
    for (int32 Tab = 0; Tab < 5; ++Tab)
    {
        // Tab 2, for example, is looked for at 128 + 128 = 256. Exactly one tile must lie there,
        // so a tab drawn twice fails as well.
        const std::vector<FDrawnGlyph> At = TilesAt(Tiles, 128.0f + 64.0f * Tab, 68.0f, 40.0f, 40.0f);
        ASSERT_EQ(At.size(), 1u) << Tab;
        EXPECT_NEAR(At[0].Color.R, Tab == 2 ? 1.0f : 0.1f, 0.01f) << Tab;
        EXPECT_NEAR(At[0].Color.A, 1.0f, 0.01f) << Tab;
    }
    // Widget 68, not 652, and the cursor stays away (the page reported a
    // widget, but the strip has the cursor and bit 0 is clear).
    const std::vector<FDrawnGlyph> Ok = TilesAt(Tiles, 1060.0f, 66.0f, 120.0f, 44.0f);
    ASSERT_EQ(Ok.size(), 1u);
    // Widgets 68 and 652 share one place and size and differ in colour: 0.8 red is 68, and 1.0,
    // expected in the next test, is 652.
    EXPECT_NEAR(Ok[0].Color.R, 0.8f, 0.01f);
}

TEST_F(DaxMenuInfoSettingPanelMainDrawTest, OnTheOkButtonTheCursorSitsLeftOfItWhateverTheBand)
{
    UDaxSettingPageProbe* Probe = OpenProbe();
    ASSERT_NE(Probe, nullptr);
    ClearDialogs();
    Ctrl->Category = 0;
    Ctrl->ControlFlags |= DAXSETTING_FLAG_ON_OK;
    // The page still reports its own widget; the cursor must go to the button all the same.
    Probe->ReportWidget = 651;
    Unplace(Probe, {0, 1});
    const std::vector<FDrawnGlyph> Tiles = DrawOnly(Probe);
    const std::vector<FDrawnGlyph> Ok = TilesAt(Tiles, 1060.0f, 66.0f, 120.0f, 44.0f);
    ASSERT_EQ(Ok.size(), 1u) << "652 in place of 68";
    EXPECT_NEAR(Ok[0].Color.R, 1.0f, 0.01f);
    EXPECT_TRUE(WasPlaced(Probe, 0));
    EXPECT_TRUE(WasPlaced(Probe, 1));
    EXPECT_TRUE(IsEffectOn(Probe, 0));
    EXPECT_FALSE(IsEffectOn(Probe, 2));
    EXPECT_EQ(Probe->m_PanelFlags & DAXSETTINGMAIN_FLAG_ON_OK, DAXSETTINGMAIN_FLAG_ON_OK);
    // Starts at 1 because tab 0 is the selected one and keeps its full colour.
    for (int32 Tab = 1; Tab < 5; ++Tab)
    {
        const std::vector<FDrawnGlyph> At = TilesAt(Tiles, 128.0f + 64.0f * Tab, 68.0f, 40.0f, 40.0f);
        ASSERT_EQ(At.size(), 1u);
        EXPECT_NEAR(At[0].Color.A, 0.8f, 0.01f) << "unselected tabs fade without the strip's cursor";
    }
    // Widget 68 at (1060, 66), 44 high: 10 to the left, at half its height,
    // though 88 lies above the band.
    ASSERT_EQ(CursorPlaces.size(), 1u);
    // 1060 - 10 = 1050, and below it 66 + 44 / 2 = 88.
    EXPECT_FLOAT_EQ(CursorPlaces[0].X, 1050.0f);
    EXPECT_FLOAT_EQ(CursorPlaces[0].Y, 88.0f);
    Ctrl->ControlFlags &= ~DAXSETTING_FLAG_ON_OK;
}

TEST_F(DaxMenuInfoSettingPanelMainDrawTest, ARowsCursorShowsOnlyStrictlyInsideTheBand)
{
    UDaxSettingPageProbe* Probe = OpenProbe();
    ASSERT_NE(Probe, nullptr);
    ClearDialogs();
    Ctrl->Category = 0;
    // The system state belongs to page 0, so the page is active and its reported widget may have
    // the cursor.
    Ctrl->CurrentState = DAXSETTING_STATE_SYSTEM;
    // Widget 651 at (80, 618), 2 high: its middle is 619; the band's inner
    // limits are 164 and 596.
    Probe->ReportWidget = 651;
    const struct
    {
        // The offset moves the middle of the widget: -455 puts it at 164, right on the limit and
        // so hidden, -454 at 165 and shown. At the other end -23 gives 596, hidden, and -24 gives
        // 595, shown.
        float OffsetX, OffsetY;
        bool bShown;
    } Cases[] = {{0.0f, -455.0f, false}, {5.0f, -454.0f, true}, {0.0f, -23.0f, false},
                 {0.0f, -24.0f, true},   {0.0f, -300.0f, true}, {0.0f, 100.0f, false}};
    for (const auto& C : Cases)
    {
        Probe->ReportOffset = FVector2D(C.OffsetX, C.OffsetY);
        // The probe adds its calls up, so they are cleared before each draw to make a count of one
        // mean this draw.
        Probe->Calls.clear();
        DrawOnly(Probe);
        ASSERT_EQ(Probe->Calls.size(), 1u);
        EXPECT_EQ(Probe->Calls[0].Active, 1);
        ASSERT_EQ(CursorPlaces.size(), C.bShown ? 1u : 0u) << C.OffsetY;
        if (C.bShown)
        {
            // The widget's left edge at 80 less 10, plus the reported offset. The 5 in the second
            // case shows that the horizontal offset is carried over too.
            EXPECT_FLOAT_EQ(CursorPlaces[0].X, 70.0f + C.OffsetX);
            EXPECT_FLOAT_EQ(CursorPlaces[0].Y, 619.0f + C.OffsetY);
        }
    }
    // The category stays 0 while the state is that of the graphics page, so the page is drawn but
    // must not count as active.
    Ctrl->CurrentState = DAXSETTING_STATE_GRAPHICS;
    Probe->Calls.clear();
    DrawOnly(Probe);
    EXPECT_EQ(Probe->Calls[0].Active, 0) << "the state of another page";
    Ctrl->CurrentState = DAXSETTING_STATE_CATEGORY;
}

TEST_F(DaxMenuInfoSettingPanelMainDrawTest, SubWindowsHideTheCursorTheExtrasOrBoth)
{
    UDaxSettingPageProbe* Probe = OpenProbe();
    ASSERT_NE(Probe, nullptr);
    Ctrl->Category = 0;
    Ctrl->CurrentState = DAXSETTING_STATE_SYSTEM;
    Probe->ReportWidget = 651;
    // Puts the cursor at 619 - 300 = 319, well inside the band, so that it can be missing because
    // of a sub-window and not because of the limits.
    Probe->ReportOffset = FVector2D(0.0f, -300.0f);
    // Sub-window handle (1..14, 0 for none): busy, cursor shown, extras shown.
    const struct
    {
        int32 Handle;
        // Busy and a shown cursor are opposites in this table. The extras are hidden by each
        // sub-window listed, also by 4, 11, 12 and 14, which leave the cursor alone.
        bool bBusy, bCursor, bExtras;
    } Cases[] = {{0, false, true, true},   {1, true, false, false},  {2, true, false, false},
                 {3, true, false, false},  {4, false, true, false},  {5, true, false, false},
                 {10, true, false, false}, {11, false, true, false}, {12, false, true, false},
                 {13, true, false, false}, {14, false, true, false}};
    for (const auto& C : Cases)
    {
        ClearDialogs();
        // Handles in the table count from 1 and the array from 0. A stored 0 already stands for an
        // open window, since -1 is the empty value.
        if (C.Handle > 0)
            Ctrl->DialogHandles[size_t(C.Handle - 1)] = 0;
        // Done again in each round, as the case without a sub-window places both texts and would
        // otherwise be seen by the later ones.
        Unplace(Probe, {0, 1});
        DrawOnly(Probe);
        EXPECT_EQ((Probe->m_PanelFlags & DAXSETTINGMAIN_FLAG_BUSY) != 0, C.bBusy) << C.Handle;
        EXPECT_EQ(CursorPlaces.size(), C.bCursor ? 1u : 0u) << C.Handle;
        EXPECT_EQ(WasPlaced(Probe, 0), C.bExtras) << C.Handle;
        EXPECT_EQ(WasPlaced(Probe, 1), C.bExtras) << C.Handle;
        EXPECT_EQ(IsEffectOn(Probe, 0), C.bExtras) << C.Handle;
    }
    ClearDialogs();
    // Capture (bit 3) is busy and hides the extras; the close request (bit 1) only hides them.
    for (const auto& [Flag, bBusy] :
         {std::pair{uint32(DAXSETTING_FLAG_CAPTURE), true}, std::pair{uint32(DAXSETTING_FLAG_CLOSE), false}})
    {
        Ctrl->ControlFlags |= Flag;
        Unplace(Probe, {0, 1});
        DrawOnly(Probe);
        EXPECT_EQ((Probe->m_PanelFlags & DAXSETTINGMAIN_FLAG_BUSY) != 0, bBusy) << Flag;
        EXPECT_FALSE(WasPlaced(Probe, 0)) << Flag;
        // Cleared before the next flag is tried, so that each is judged alone.
        Ctrl->ControlFlags &= ~Flag;
    }
    Ctrl->CurrentState = DAXSETTING_STATE_CATEGORY;
}

TEST_F(DaxMenuInfoSettingPanelMainDrawTest, WithAListOpenThePageIsActiveButTheCursorIsTakenAway)
{
    UDaxSettingPageProbe* Probe = OpenProbe();
    ASSERT_NE(Probe, nullptr);
    ClearDialogs();
    Ctrl->Category = 3;
    Probe->ReportWidget = 651;
    Probe->ReportOffset = FVector2D(0.0f, -300.0f);
    // Neither state belongs to the page itself, yet the page stays active under a pulldown or the
    // stick dialog. The busy flag is what takes the cursor away, although the reported place lies
    // inside the band.
    for (uint8 State : {DAXSETTING_STATE_PULLDOWN, DAXSETTING_STATE_ANALOG})
    {
        Ctrl->CurrentState = State;
        Probe->Calls.clear();
        DrawOnly(Probe);
        ASSERT_EQ(Probe->Calls.size(), 1u);
        EXPECT_EQ(Probe->Calls[0].Page, 3);
        EXPECT_EQ(Probe->Calls[0].Active, 1) << int32(State);
        EXPECT_EQ(Probe->Calls[0].SlotCounter, 4000);
        EXPECT_NE(Probe->m_PanelFlags & DAXSETTINGMAIN_FLAG_BUSY, 0);
        EXPECT_TRUE(CursorPlaces.empty()) << int32(State);
        EXPECT_FALSE(IsEffectOn(Probe, 0));
    }
    Ctrl->CurrentState = DAXSETTING_STATE_CATEGORY;
}
TEST_F(DaxMenuInfoSettingPanelMainDrawTest, AMissingWidgetSkipsItsPieceAndTheRestOfTheFrameDraws)
{
    UDaxSettingPageProbe* Probe = OpenProbe();
    ASSERT_NE(Probe, nullptr);
    ClearDialogs();
    Ctrl->Category = 0;
    Ctrl->CurrentState = DAXSETTING_STATE_CATEGORY;
    Ctrl->ControlFlags &= ~DAXSETTING_FLAG_ON_OK;
    // The widget numbers are changed in the panel's own records and the scene stays whole, so the
    // lookup fails while nothing else of the frame is disturbed.
    Probe->OwnedTexts[2].Value2 = 99999; // the title's widget gone
    Probe->OwnedTexts[624].Value1 = 0;   // the key guide bound to no widget
    Probe->Effects[2].WidgetId = 99999;  // a tab effect's widget gone
    Probe->TabIcons.resize(2);           // a short icon list
    Unplace(Probe, {2, 624});
    const std::vector<FDrawnGlyph> Tiles = DrawOnly(Probe);
    EXPECT_FALSE(WasPlaced(Probe, 2));
    EXPECT_FALSE(WasPlaced(Probe, 624));
    EXPECT_FALSE(IsEffectOn(Probe, 2)) << "an effect without its widget stays off";
    // The neighbouring effect must still light; a lost widget may not end the loop over the
    // effects.
    EXPECT_TRUE(IsEffectOn(Probe, 3));
    // All five tabs are expected even with two icons in the list, so a tab without its icon is
    // drawn and the list isn't read past its end.
    for (int32 Tab = 0; Tab < 5; ++Tab)
        EXPECT_EQ(TilesAt(Tiles, 128.0f + 64.0f * Tab, 68.0f, 40.0f, 40.0f).size(), 1u) << Tab;
    EXPECT_EQ(TilesAt(Tiles, 1060.0f, 66.0f, 120.0f, 44.0f).size(), 1u);
    // A reported cursor widget that is missing, or not an image, shows no cursor.
    Ctrl->CurrentState = DAXSETTING_STATE_SYSTEM;
    // The first id finds nothing; the second finds a widget of another kind, so the lookup has to
    // check the type as well as the pointer.
    for (int32 Widget : {99999, 17})
    {
        Probe->ReportWidget = Widget;
        Probe->ReportOffset = FVector2D(0.0f, 0.0f);
        DrawOnly(Probe);
        EXPECT_TRUE(CursorPlaces.empty()) << Widget;
    }
    Ctrl->CurrentState = DAXSETTING_STATE_CATEGORY;
}

} // namespace
