// The quest screen's title over the game's layout of scene 38, drawn
// headless by the OpenGL backend at half the layout's size with the JA font
// of the built game tree, once its opening has run. The layout's textures
// are flat colours.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuPartyQuestPanelTitle.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellFontManager.h"
#include "Platform/Core/FileManager.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/GameTreeTestKit.h"

#include <gtest/gtest.h>

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
const FLinearColor GBack(0.06f, 0.08f, 0.1f, 1.0f);

struct FImageKit : FPellBattleImageTest
{
    using FPellBattleImageTest::FillNamed;
    void TestBody() override {}
};

class DaxMenuPartyTitleImageTest : public FPellCommonWindowTest
{
protected:
    void TearDown() override
    {
        GameTree.ReleaseFont();
        FPellCommonWindowTest::TearDown();
        ShutdownUISceneClient();
        ResetScreenLayout();
        FlushRenderingCommands();
        GameTree.RestoreTree();
    }
    // The built game tree in Japanese with its JA font in every slot, the
    // party scenes and their flat texture; false (with a failure) without
    // the font.
    bool UseGameTree()
    {
        if (!GameTree.UseTreeAndFont(TEXT("ja")))
            return false;
        ImportContentScenes(TEXT("MENU_0040_00_JA"), "MENU_0040_00_JA.t3d", false);
        FImageKit::FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
        SheetRows(QuorPlanSheet::word_menu_command, {{TEXT("quest"), FCodes().Text(u"クエスト").Close()}});
        return !HasFailure();
    }

    FGameTreeForTest GameTree;
};

TEST_F(DaxMenuPartyTitleImageTest, TheQuestTitleOpenWithItsName)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseGameTree())
        return;
    // The title as its controller starts it, over the layout's scene 38.
    auto* Title = Create<UDaxMenuPartyQuestPanelTitle>();
    ASSERT_NE(Title, nullptr);
    Title->UIScene = Menu->GetUIScene(38);
    ASSERT_NE(Title->UIScene, nullptr) << "scene 38 of the party menu's layout";
    Title->ChildWidgets.clear();
    Title->SetFlag(PELLWINDOW_INITIALISED, false);
    Title->Init();
    Title->StartPanel();
    for (int32 I = 0; I < 100 && Title->GetState() != PELLWINDOW_OPEN; ++I)
        Frame();
    ASSERT_EQ(Title->GetState(), PELLWINDOW_OPEN);
    // One frame drawn and dropped, so the glyphs the text needs are made.
    {
        FBackBufferTarget Unseen(GShotWidth, GShotHeight);
        FCanvas Drop(&Unseen);
        Title->Draw(&Drop);
        Drop.Flush();
        FlushRenderingCommands();
    }
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, GBack, {Title}, "PartyQuestTitle.png");
}
} // namespace
