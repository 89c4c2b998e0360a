// The settings screen's mouse page drawn headless by the OpenGL backend at
// half the layout's size, opened through the info menu over scene 45 with
// the content's command words: the page at its top with the cursor on the
// camera type, then on the reset row with the list scrolled to its end.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SettingPageImageTestKit.h"

namespace
{
using DaxMenuInfoSettingPageMouseImageTest = FSettingPageImageTest;

TEST_F(DaxMenuInfoSettingPageMouseImageTest, ThePageAtItsTopThenScrolledToItsEnd)
{
    FImageTestContext Context(ShotWidth, ShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UDaxMenuInfoSettingCtrl* Ctrl = OpenSettingScreen();
    if (!Ctrl)
        return;
    Ctrl->Working.MouseSensitivity = 14;
    ShootPage(Context, Ctrl, DAXSETTING_CATEGORY_MOUSE, DAXSETTING_STATE_MOUSE, Ctrl->MouseCursor,
              DAXSETTING_MOUSE_FIRST, DAXSETTING_MOUSE_LAST, -400.0f, "SettingMousePageTop.png",
              "SettingMousePageEnd.png", 0, &UDaxMenuInfoSettingPanelMain::m_MouseRow);
}
} // namespace
