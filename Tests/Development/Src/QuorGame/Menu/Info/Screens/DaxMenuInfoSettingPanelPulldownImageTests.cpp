// The settings pull-down drawn headless by the OpenGL backend at half the
// layout's size with the JA font of the built game tree, over the content's
// scene 45: the settings screen opened through the info menu, the system
// page's resolution row (row 1) chosen and decided, so the controller fills
// the list of twelve sizes and opens it beside the row; then the cursor
// moved down past the window, the list scrolled.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SettingPageImageTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"

namespace
{
class DaxMenuInfoSettingPanelPulldownImageTest : public FSettingPageImageTest
{
protected:
    FSourceShaderDirectory Shaders;
};

TEST_F(DaxMenuInfoSettingPanelPulldownImageTest, TheResolutionListOpenOnTheSystemPageThenScrolled)
{
    FImageTestContext Context(ShotWidth, ShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    ASSERT_TRUE(LoadSettingPictures());
    ASSERT_TRUE(ImportSettingScene());
    if (!FinishSettingScene())
        return;
    ContentWords(QuorPlanSheet::word_menu_command, "word_menu_command.btx");
    Words(QuorPlanSheet::word_menu_misc, std::vector<FPellCodes>{FCodes().Text(u"？？？").End()},
          {TEXT("unknown")});
    ASSERT_FALSE(HasFatalFailure());

    UDaxMenuInfoSettingCtrl* Ctrl = OpenSettingCtrl();
    ASSERT_NE(Ctrl, nullptr);
    UDaxMenuInfoSettingPanelMain* Main = Ctrl->GetMainPanel();
    UDaxMenuInfoSettingPanelPulldown* Pulldown = Ctrl->GetPulldownPanel();
    ASSERT_NE(Main, nullptr);
    ASSERT_NE(Pulldown, nullptr);
    Frames(60);
    ASSERT_EQ(Main->GetState(), PELLWINDOW_OPEN);

    // The system page with the cursor on the resolution row.
    Ctrl->Category = DAXSETTING_CATEGORY_SYSTEM;
    Ctrl->SystemCursor = DAXSETTING_ITEM_DISPLAY_MODE;
    Ctrl->RequestState(DAXSETTING_STATE_SYSTEM);
    Frames(30);
    ASSERT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_SYSTEM);

    // The sizes of this machine's display are not the picture's: a list of its own.
    Ctrl->Resolutions = {{1280, 720, 0}, {1920, 1080, 1}, {1600, 900, 1},  {640, 480, 0},
                         {800, 480, 0},  {800, 600, 0},   {960, 720, 0},   {1024, 768, 0},
                         {1152, 720, 0}, {1280, 1024, 0}, {1600, 1200, 0}, {1920, 1200, 0}};
    Ctrl->DecidePageItem(DAXSETTING_ITEM_DISPLAY_MODE);
    Frames(30);
    ASSERT_EQ(Ctrl->CurrentState, DAXSETTING_STATE_PULLDOWN);
    ASSERT_EQ(Pulldown->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(Pulldown->GetItemCount(), 12);
    PellBattle_ShootWindows(Context, ShotWidth, ShotHeight, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f),
                            {Main, Pulldown}, "SettingPulldownResolution.png");

    Ctrl->PulldownCursor = 10;
    Frames(30);
    ASSERT_EQ(Pulldown->m_TopRow, 3);
    ASSERT_EQ(Pulldown->m_ScrollOffset, Pulldown->m_ScrollTarget);
    PellBattle_ShootWindows(Context, ShotWidth, ShotHeight, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f),
                            {Main, Pulldown}, "SettingPulldownResolutionScrolled.png");
}
} // namespace
