// The customise shop's top window over the game's layout of scene 15, drawn
// headless by the OpenGL backend at half the layout's size with the JA font
// of the built game tree: create is not available and under the cursor, so
// its highlight and text are dimmed; strengthen and dismantle are not.
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Shop/PellCustomizeShopTop.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace QuorPlanSheet;

constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
constexpr float Dt = 1.0f / 30.0f;

class PellCustomizeShopImageTest : public FPellBattleImageTest
{
protected:
    void SetUp() override
    {
        StartScene<UPellUIList, UPellCustomizeShopTop, UPellCursor2D>();
        StartManagers();
    }
};

TEST_F(PellCustomizeShopImageTest, TopWithCreateDimmedUnderTheCursor)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UseGameTree();
    FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("me1v_window_plate01c"), FColor(60, 40, 90, 230));
    FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
    FillNamed(TEXT("MENU_9000_00_INTER"), TEXT("tx_menu_glow"), FColor(255, 255, 255, 110));
    FPellBattleSceneImport::ImportContentScenes(TEXT("MENU_0050_00"), "MENU_0050_00_JA.t3d", true);
    ASSERT_FALSE(HasFatalFailure());
    Menu->PrepareResident();
    if (!UseGameFont())
        return;
    Words(word_menu_command,
          std::vector<FPellCodes>{FCodes().Text(u"改造").End(), FCodes().Text(u"作成").End(),
                                  FCodes().Text(u"分解").End()},
          {TEXT("custormize_modification"), TEXT("custormize_create"), TEXT("custormize_disassemble")});

    auto* Top = Windows->FindWindow<UPellCustomizeShopTop>(Windows->CreateWindow<UPellCustomizeShopTop>());
    ASSERT_NE(Top, nullptr);
    Top->CreatePanels();
    for (int32 I = 0; I < 200 && Top->GetState() != PELLWINDOW_OPEN; ++I)
        Windows->Tick(Dt);
    ASSERT_EQ(Top->GetState(), PELLWINDOW_OPEN);
    Top->m_ItemEnabled = {1, 0, 1};
    Top->Cursor = 1;
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, FLinearColor(0.06f, 0.08f, 0.1f, 1.0f), {Top},
                            "CustomizeShopTop.png");
}
} // namespace
