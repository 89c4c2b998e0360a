// The goods screen's category menu and item sub-menu as the player sees
// them: opened through the party menu over the content's scene 35 and drawn
// headless by the OpenGL backend at half the layout's size with the JA font
// of the built game tree.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsMenuTestKit.h"

#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/GameTreeTestKit.h"

#include <gtest/gtest.h>

using namespace GoodsKit;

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

class FDaxPartyGoodsMenuImageTest : public FDaxPartyGoodsMenuTest
{
protected:
    void TearDown() override
    {
        GameTree.ReleaseFont();
        FDaxPartyGoodsMenuTest::TearDown();
        ShutdownUISceneClient();
        ResetScreenLayout();
        FlushRenderingCommands();
        GameTree.RestoreTree();
    }
    // The game tree's font, a white surface for the frames and the words as
    // the content has them.
    bool UseContent()
    {
        if (!GameTree.UseTreeAndFont(TEXT("")))
            return false;
        FImageKit::FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("cmd_weapons_and_shields"), FCodes().Text(u"武器・盾").End()},
                   {TEXT("item_category_accessary"), FCodes().Text(u"アクセサリ").End()},
                   {TEXT("item_category_dougu"), FCodes().Text(u"道具").End()},
                   {TEXT("item_category_material"), FCodes().Text(u"素材").End()},
                   {TEXT("item_category_monster"), FCodes().Text(u"魔物素材").End()},
                   {TEXT("item_category_daiji"), FCodes().Text(u"大事なもの").End()},
                   {TEXT("eq_cmd_equip"), FCodes().Text(u"装備する").End()},
                   {TEXT("eq_cmd_discard"), FCodes().Text(u"捨てる").End()},
                   {TEXT("ks_sort_item"), FCodes().Text(u"並べ替え").End()}});
        return !HasFailure();
    }
    // One frame drawn and dropped, so the glyphs the texts need are made;
    // then the picture.
    void Shoot(FImageTestContext& Context, const TArray<UPellWindow*>& Shown, const char* Fixture)
    {
        {
            FBackBufferTarget Unseen(GShotWidth, GShotHeight);
            FCanvas Drop(&Unseen);
            for (UPellWindow* Window : Shown)
                Window->Draw(&Drop);
            Drop.Flush();
            FlushRenderingCommands();
        }
        PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, GBack, Shown, Fixture);
    }

    FGameTreeForTest GameTree;
};

TEST_F(FDaxPartyGoodsMenuImageTest, TheCategoryMenuOnAccessoriesWithNoMonsterItems)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseContent())
        return;
    Row<FPartyItemRow>(PLANDTID_t_party_item, 3).km_globalkey = -1;
    UDaxMenuPartyGoodsCtrl* G = OpenGoods();
    ASSERT_NE(G, nullptr);
    Settle();
    Push(PartyKit::DOWN);
    // The layers' opening run out.
    Frames(30);
    UDaxMenuPartyGoodsPanelMainMenu* Main = MainMenu();
    ASSERT_NE(Main, nullptr);
    ASSERT_EQ(Main->GetState(), PELLWINDOW_OPEN);
    ASSERT_EQ(G->m_Category, 1);
    ASSERT_EQ(Party->GetItemCounts()[4], 0);
    Shoot(Context, {Main}, "PartyGoodsMainMenu.png");
}

TEST_F(FDaxPartyGoodsMenuImageTest, TheItemSubMenuOfTheProtectedSwordOnItsRefusedDiscard)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseContent())
        return;
    // The weapons, the second row (the sword that may not be discarded),
    // its sub-menu, the cursor moved onto discard.
    UDaxMenuPartyGoodsCtrl* G = OpenList(0);
    ASSERT_NE(G, nullptr);
    Push(PartyKit::DOWN);
    Push(PartyKit::DECIDE);
    Push(PartyKit::DOWN);
    G = Goods();
    ASSERT_NE(G, nullptr);
    ASSERT_EQ(G->CurrentState, DAXPARTYGOODS_STATE_COMMAND);
    ASSERT_EQ(G->m_CommandCursor, 1);
    Frames(30);
    ASSERT_EQ(G->m_Flags & (DAXPARTYGOODS_CAN_EQUIP | DAXPARTYGOODS_CAN_DISCARD), DAXPARTYGOODS_CAN_EQUIP);
    ASSERT_NE(SubMenu(), nullptr);
    ASSERT_EQ(SubMenu()->GetState(), PELLWINDOW_OPEN);
    Shoot(Context, {Mask(), SubMenu()}, "PartyGoodsSubMenu.png");
}
} // namespace
