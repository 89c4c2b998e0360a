// The configuration list drawn headless by the OpenGL backend at half the
// layout's size with the JA font of the built game tree, opened through the
// info menu over the content's scene 43, textures and materials: mid-scroll
// with the cursor on the camera sensitivity slider (its frame tinted, the
// knob at a quarter, the hint shown), the rows at either edge of the band
// fading.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigPanelMain.h"

#include "Development/Src/QuorGame/Menu/Info/DaxConfigValues.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
using namespace QuorPlanSheet;

constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
// The time step used to advance the texts by hand before the shot, 30 steps to a second.
constexpr float Dt = 1.0f / 30.0f;

class DaxMenuInfoConfigPanelMainImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        StartScene<UPellUIList, UDaxMenuInfoConfigCtrl, UDaxMenuInfoConfigPanelMain>();
        StartManagers();
        // Both sets of links are copied before they are emptied, so the picture does not depend on
        // links that other code installed, and TearDown can put them back.
        SavedValues = DaxConfigValues_GetLinks();
        SavedScreen = DaxConfigScreen_GetLinks();
        DaxConfigScreen_GetLinks() = {};
        DaxConfigValues_GetLinks() = {};
    }
    void TearDown() override
    {
        DaxConfigValues_GetLinks() = SavedValues;
        DaxConfigScreen_GetLinks() = SavedScreen;
        FPellBattleImageTest::TearDown();
    }

    FSourceShaderDirectory Shaders;
    FDaxConfigValuesLinks SavedValues;
    FDaxConfigScreenLinks SavedScreen;
};

TEST_F(DaxMenuInfoConfigPanelMainImageTest, MidScrollWithTheCursorOnTheCameraSensitivity)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UseGameTree();
    // This texture is a flat opaque white made here, while the frame, knob, switch and gauge below
    // are loaded as pictures.
    FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    LoadPicture(TEXT("MENU_9500_00_INTER"), TEXT("tx_key_frame"));
    for (const TCHAR* Name : {TEXT("tx_conf_knob"), TEXT("tx_conf_switch"), TEXT("tx_conf_gauge")})
        LoadPicture(TEXT("MENU_9600_00_INTER"), Name);
    // A fatal assertion inside a helper ends only that helper. Without this check the test would
    // go on and draw with missing textures, and the same holds for the checks after the later
    // imports.
    ASSERT_FALSE(HasFatalFailure());
    ImportContentMaterials(TEXT("MENU_9600_00_INTER"), "MENU_9600_00_INTER.t3d");
    LoadScrollBarPictures();
    ASSERT_FALSE(HasFatalFailure());
    FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0080_00"), "MENU_0080_00_JA.t3d", true);
    ASSERT_FALSE(HasFatalFailure());
    Menu->PrepareResident();
    // Without the game font the test ends here and no picture is taken.
    if (!UseGameFont())
        return;
    // Texts and keys are matched by position, 19 of each: five group captions, then the row names
    // in list order. A text added or moved in one list needs the same change in the other, or the
    // labels shift.
    Words(word_menu_caption,
          std::vector<FPellCodes>{
              FCodes().Text(u"表示").End(), FCodes().Text(u"サウンド").End(), FCodes().Text(u"カメラ").End(),
              FCodes().Text(u"システム").End(), FCodes().Text(u"その他").End(),
              FCodes().Text(u"明るさ").End(), FCodes().Text(u"字幕").End(),
              FCodes().Text(u"ナビゲーション表示").End(), FCodes().Text(u"全体の音量").End(),
              FCodes().Text(u"BGMの音量").End(), FCodes().Text(u"効果音の音量").End(),
              FCodes().Text(u"ボイスの音量").End(), FCodes().Text(u"カメラ左右反転").End(),
              FCodes().Text(u"カメラ上下反転").End(), FCodes().Text(u"カメラ感度").End(),
              FCodes().Text(u"カメラ自動追従").End(), FCodes().Text(u"振動").End(),
              FCodes().Text(u"オートセーブ").End(), FCodes().Text(u"初期設定に戻す").End()},
          {TEXT("conf_cap_view"), TEXT("conf_cap_sound"), TEXT("conf_cap_camera"), TEXT("conf_cap_system"),
           TEXT("conf_cap_other"), TEXT("conf_name_brightness"), TEXT("conf_name_jimaku"),
           TEXT("conf_name_navi_mode"), TEXT("conf_name_main_volume"), TEXT("conf_name_bgm_volume"),
           TEXT("conf_name_se_volume"), TEXT("conf_name_voice_volume"), TEXT("conf_name_x_reverse"),
           TEXT("conf_name_y_reverse"), TEXT("conf_name_sensitivity"), TEXT("conf_name_auto_follow"),
           TEXT("conf_name_vibration"), TEXT("conf_name_auto_save"), TEXT("conf_name_default")});
    // Ten texts and ten keys, again paired by position: the sixth, 遅, belongs to conf_slow and the
    // seventh, 速, to conf_fast.
    Words(word_menu_misc,
          std::vector<FPellCodes>{
              FCodes().Text(u"◀▶").End(), FCodes().Text(u"小").End(), FCodes().Text(u"大").End(),
              FCodes().Text(u"暗").End(), FCodes().Text(u"明").End(), FCodes().Text(u"遅").End(),
              FCodes().Text(u"速").End(), FCodes().Text(u"オン").End(), FCodes().Text(u"オフ").End(),
              FCodes().Text(u"すべての項目を初期設定に戻します").End()},
          {TEXT("conf_hint_change"), TEXT("conf_small"), TEXT("conf_large"), TEXT("conf_bright_min"),
           TEXT("conf_bright_max"), TEXT("conf_slow"), TEXT("conf_fast"), TEXT("conf_switch_on"),
           TEXT("conf_switch_off"), TEXT("conf_default_hint")});
    // Switching these four off leaves out the optional rows 13 to 16, whatever the shared system
    // data held before.
    FPellMenuSystemData& Data = PellMenu_GetSystemData();
    Data.SetCriticalTriggerOffenceDisp(false);
    Data.SetCriticalTriggerDefenceDisp(false);
    Data.SetLockupBrakeWarningDisp(false);
    Data.SetSpareSwitch(false);

    DaxMenuInfo_SetConfigOpen(1);
    UDaxMenuInfo* Info = Menu->GetMenuInfo();
    ASSERT_NE(Info, nullptr);
    auto* Ctrl = Windows->FindWindow<UDaxMenuInfoConfigCtrl>(Info->ConfigHandle);
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuInfoConfigPanelMain* Panel = Ctrl->GetMainPanel();
    ASSERT_NE(Panel, nullptr);
    // Working is written after the opening, since opening fills it from the game's values and
    // would overwrite these. The sliders are spread from empty at 0.0 to full at 1.0 so that
    // different knob positions show in one picture.
    Ctrl->Working.Brightness = 0.5f;
    Ctrl->Working.MainVolume = 1.0f;
    Ctrl->Working.MusicVolume = 0.7f;
    Ctrl->Working.EffectVolume = 0.3f;
    Ctrl->Working.VoiceVolume = 0.0f;
    Ctrl->Working.Sensitivity = 0.25f;
    // One bit is set in each of the three flag fields, and it is not the same bit in all of them.
    Ctrl->Working.ViewFlags = 0x1;
    Ctrl->Working.CameraFlags = 0x2;
    Ctrl->Working.FollowFlags = 0x1;
    // Rows count from brightness as 0, which makes the camera sensitivity row 9.
    Ctrl->CursorRow = 9;
    // Enough frames for the panel to finish opening and for the scroll to reach its target. The
    // two checks that follow stop the test if either is still under way.
    Frames(60);
    ASSERT_EQ(Panel->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(Panel->Scroll, Panel->ScrollTarget);
    // Gliding back up from the system group: the voice volume row in the
    // top fade zone, the system rows in the bottom one, the thumb off both ends.
    ASSERT_EQ(Panel->ScrollTarget, -246.0f);
    // This puts the list 54 units short of its target of -246. No more frames are run after it, so
    // the glide is caught at the same point each time.
    Panel->Scroll = -300.0f;
    // A text fades its glyphs in from its first draw: the ones the glide
    // brings into the band are drawn and advanced as the frames would.
    for (int32 I = 0; I < 30; ++I)
    {
        // The target is a throwaway one: these passes exist for their effect on the texts, and
        // their drawing is not kept.
        FPellTextTarget Target;
        FCanvas Canvas(&Target);
        // Drawing comes before the update, because a text that has not been drawn yet has no fade
        // to advance. The texts are then updated directly, which moves them on without ticking the
        // panel.
        Panel->Draw(&Canvas);
        for (const auto& Text : Panel->OwnedTexts)
            PellMessageManager::Get().UpdateText(Dt, Text.Handle);
    }
    // The panel is the only window in the shot, over opaque black, so the fading rows at the edges
    // of the band darken towards the background.
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f), {Panel},
                            "ConfigListMidScroll.png");
}
} // namespace
