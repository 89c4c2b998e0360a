// The settings screen's pad page drawn headless by the OpenGL backend at half
// the layout's size with the JA font of the built game tree and the content's
// command words, opened through the info menu over scene 45: the page at its
// top with the cursor on the key-signal row, then on the reset row with the
// list scrolled to its end.
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SettingPageImageTestKit.h"

namespace
{
using DaxMenuInfoSettingPagePadImageTest = FSettingPageImageTest;

TEST_F(DaxMenuInfoSettingPagePadImageTest, ThePageAtItsTopThenScrolledToItsEnd)
{
    FImageTestContext Context(ShotWidth, ShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UDaxMenuInfoSettingCtrl* Ctrl = OpenSettingScreen();
    if (!Ctrl)
        return;
    // The values the page shows, whatever the tree's key settings: every
    // button free (red where a key is required, grey where not), the move
    // stick free and the camera stick set.
    FDaxSettingValues& V = Ctrl->Working;
    V.InputDeviceType = 0;
    V.PadPreset = 1;
    for (FName& Key : V.PadMenu)
        Key = FName();
    for (FName& Key : V.Pad)
        Key = FName();
    for (FName& Key : V.PadSoftReset)
        Key = FName();
    V.MoveStick = FDaxStickSlots{};
    V.CameraStick = FDaxStickSlots{};
    V.CameraStick.Keys[0] = FName(TEXT("XboxTypeS_RightX"));
    ShootPage(Context, Ctrl, DAXSETTING_CATEGORY_PAD, DAXSETTING_STATE_PAD, Ctrl->PadCursor, DAXSETTING_PAD_FIRST,
              DAXSETTING_PAD_LAST, -1000.0f, "SettingPadPageTop.png", "SettingPadPageEnd.png", 0,
              &UDaxMenuInfoSettingPanelMain::m_PadRow);
}
} // namespace
