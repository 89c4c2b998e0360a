// The shop's number input over the game's layout of scene 14, drawn headless
// by the OpenGL backend at half the layout's size with the JA font of the
// built game tree: a tool of price 30 with 5 held and 12 chosen. The
// layout's textures are flat colours; the arrows are screen effects, not
// drawn here.
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopListWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopMenuController.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopNumInputWindow.h"
#include "Development/Src/QuorGame/Window/Shop/PellShopTalkWindows.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/Shop/PellShopPanelsTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace QuorPlanSheet;

// The width and height are passed both to the image context and to the shot, so they must stay the
// same in both places.
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
constexpr float Dt = 1.0f / 30.0f;
// The key is 137 in the upper 16 bits and 3 in the lower, 8978435 as one number. The list entry
// and the scripted held count must use the same key, or the window would not find the 5 held.
constexpr int32 TOOL = (137 << 16) | 3;

// Opens a real shop over the imported scene, with the shop's logic answered by FShopLogicScript,
// and brings up the number input alone for one picture.
class PellShopNumInputImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        StartScene<UPellUIList, UPellMenuData, UPellShopMenu, UPellShopNumInputWindow, UPellShopTalkWindow,
                   UPellShopTalkCharaNameWindow, UPellSubMenuMask, UPellCursor2D>();
        StartManagers();
        FShopLogicScript::Reset();
        FShopLogicScript::bOn = true;
    }
    // The script's switch is static and would stay on for tests that follow, so it is turned off
    // before the shop and the scene go.
    void TearDown() override
    {
        FShopLogicScript::bOn = false;
        if (Menu)
            Menu->ReleaseShopMenu();
        FPellBattleImageTest::TearDown();
    }
};

TEST_F(PellShopNumInputImageTest, TwelveToolsOfThirtyWithFiveHeld)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UseGameTree();
    FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate02c"), FColor(30, 50, 100, 230));
    FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c"), FColor(60, 40, 90, 230));
    FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0050_00"), "MENU_0050_00_JA.t3d", true);
    // A fatal failure inside a helper leaves only that helper, so it is asked for here to stop the
    // test before it draws an incomplete scene.
    ASSERT_FALSE(HasFatalFailure());
    LoadBenchDigits();
    ASSERT_FALSE(HasFatalFailure());
    Menu->PrepareResident();
    // Without the game's font the test ends here and no picture is made.
    if (!UseGameFont())
        return;
    Words(word_menu_misc, std::vector<FPellCodes>{FCodes().Text(u"在庫").End(), FCodes().Text(u"所持数").End()},
          {TEXT("shop_num_stock"), TEXT("rew_have_item")});
    Words(word_menu_command, std::vector<FPellCodes>{FCodes().Text(u"決定：買う").End()}, {TEXT("ks_shop_buy_decide")});
    Sheets.SetRows(t_party_common, 16, 1);
    Sheets.Poke<int32>(t_party_common, 0, 0, 1000);
    FShopLogicScript::Held[TOOL] = 5;

    Menu->CreateShopMenu(TEXT("SHOP_IMAGE"));
    UPellShopMenu* Shop = PellShop_GetMenu();
    ASSERT_NE(Shop, nullptr);
    // The top window is closed and the mode set by hand, which takes the place of the player
    // deciding on buy.
    Shop->CloseTopWindow();
    Shop->m_Mode = PELLSHOP_MODE_BUY;
    FPellShopListEntry Entry;
    Entry.ItemKey = TOOL;
    Entry.Kind = PELLSHOP_KIND_TOOL;
    Entry.Price = 30;
    Shop->OpenNumInputWindow(Entry);
    UPellShopNumInputWindow* Input = Shop->GetNumInputWindow();
    ASSERT_NE(Input, nullptr);
    // At most 200 ticks are spent on the opening; the assertion below reports a window that never
    // got there.
    for (int32 I = 0; I < 200 && Input->GetState() != PELLWINDOW_OPEN; ++I)
        Windows->Tick(Dt);
    ASSERT_EQ(Input->GetState(), PELLWINDOW_OPEN);
    // The count is written directly instead of by key presses. It stays within the room for 100 -
    // 5 = 95 more, and the total to be drawn is 12 x 30 = 360.
    Input->m_Count = 12;
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.06f, 0.08f, 0.1f, 1.0f), {Input},
                            "ShopNumInput.png");
}
} // namespace
