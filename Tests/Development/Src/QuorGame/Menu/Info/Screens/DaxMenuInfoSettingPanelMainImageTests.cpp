// The settings main panel drawn headless by the OpenGL backend at half the
// layout's size with the JA font of the built game tree, opened through the
// info menu over the content's scene 45 and tab icons: the tab strip with
// the cursor on it and the keyboard page chosen (its tab lit, the others
// dark), then the cursor on the OK button (the other tabs faded, the key
// guide shown).
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SettingPageImageTestKit.h"

namespace
{
using namespace QuorPlanSheet;

using DaxMenuInfoSettingPanelMainImageTest = FSettingPageImageTest;

TEST_F(DaxMenuInfoSettingPanelMainImageTest, TheTabStripWithTheKeyboardPageChosenThenTheOkButton)
{
    FImageTestContext Context(ShotWidth, ShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!PrepareSettingScene())
        return;
    Words(word_menu_command,
          std::vector<FPellCodes>{FCodes().Text(u"システム").End(), FCodes().Text(u"グラフィック").End(),
                                  FCodes().Text(u"キーボード").End(), FCodes().Text(u"パッド").End(),
                                  FCodes().Text(u"マウス").End(), FCodes().Text(u"初期設定に戻す").End(),
                                  FCodes().Text(u"ページ切り替え").End(),
                                  FCodes().Text(u"決定：選ぶ　キャンセル：戻る").End()},
          {TEXT("system_category_system"), TEXT("system_category_gra"), TEXT("system_category_key"),
           TEXT("system_category_pad"), TEXT("system_category_mouse"), TEXT("ks_setting_default"),
           TEXT("ks_setting_page"), TEXT("ks_setting_guide")});
    Words(word_menu_misc, std::vector<FPellCodes>{FCodes().Text(u"？？？").End()}, {TEXT("unknown")});

    UDaxMenuInfoSettingCtrl* Ctrl = OpenSettingCtrl();
    if (!Ctrl)
        return;
    UDaxMenuInfoSettingPanelMain* Panel = Ctrl->GetMainPanel();
    ASSERT_NE(Panel, nullptr);
    for (UTexture2D* Icon : Panel->TabIcons)
        ASSERT_NE(Icon, nullptr) << "the tab icons of MENU_9100_01_JA";
    Ctrl->Category = DAXSETTING_CATEGORY_KEYBOARD;
    Frames(60);
    ASSERT_EQ(Panel->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_CATEGORY);
    PellBattle_ShootWindows(Context, ShotWidth, ShotHeight, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f), {Panel},
                            "SettingTabStripKeyboard.png");
    Ctrl->ControlFlags |= DAXSETTING_FLAG_ON_OK;
    Frames(5);
    ASSERT_NE(Ctrl->ControlFlags & DAXSETTING_FLAG_ON_OK, 0u);
    PellBattle_ShootWindows(Context, ShotWidth, ShotHeight, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f), {Panel},
                            "SettingTabStripOnOk.png");
}
} // namespace
