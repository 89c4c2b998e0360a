// The goods screen's tab row, item list and count as the player sees them
// on the weapons' blades: the content's scene, tab and item icons, the
// words in Japanese with the JA font of the built game tree, drawn headless
// by the OpenGL backend at half the layout's size.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyGoodsListTestKit.h"

#include "Platform/Render/ImageFile.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Window/GameTreeTestKit.h"

#include <gtest/gtest.h>

using namespace GoodsListKit;

namespace
{
constexpr int32 GShotWidth = 640;
constexpr int32 GShotHeight = 360;
const FLinearColor GBack(0.06f, 0.08f, 0.1f, 1.0f);

struct FImageKit : FPellBattleImageTest
{
    using FPellBattleImageTest::FillNamed;
    using FPellBattleImageTest::LoadBenchDigits;
    void TestBody() override {}
};

class FDaxGoodsListImageTest : public FDaxGoodsListTest
{
protected:
    void TearDown() override
    {
        GameTree.ReleaseFont();
        FDaxGoodsListTest::TearDown();
        ShutdownUISceneClient();
        ResetScreenLayout();
        FlushRenderingCommands();
        GameTree.RestoreTree();
    }
    // The content's picture of Package/Name in Texture.
    static bool Fill(UTexture2D* Texture, const char* Package, const FString& Name)
    {
        FImage Picture;
        FString Error;
        const std::string Path = std::string(VDK_SOURCE_DIR) + "/Content/Menu/" + Package + "/" + Name.ToUtf8() + ".png";
        if (!Texture || !appLoadPng(FString::FromUtf8(Path), Picture, Error))
        {
            ADD_FAILURE() << Path << " " << Error.ToUtf8();
            return false;
        }
        Texture->Init(Picture.SizeX, Picture.SizeY, Picture.Pixels, false);
        Texture->UpdateResource();
        return true;
    }
    // The built tree's font, the content's textures and the words in
    // Japanese.
    bool UseContent()
    {
        if (!GameTree.UseTreeAndFont(TEXT("")))
            return false;
        FImageKit::FillNamed(TEXT("MENU_9900_00_INTER"), TEXT("tx_menu_white"), FColor(255, 255, 255, 255));
        FImageKit::LoadBenchDigits();
        if (!Fill(MarkImage, "MENU_9500_00_INTER", TEXT("tx_icon_set")) ||
            !Fill(BlankTab, "MENU_9100_01_JA", TEXT("me1x_itemtab_blank01a")))
            return false;
        for (const auto& [Entry, Texture] : TabIcons)
            if (!Fill(Texture, "MENU_9100_01_JA", DaxGoodsTab_IconName(Entry)))
                return false;
        for (const TCHAR* Name : {TEXT("tx_icon_item_blade"), TEXT("tx_icon_item_shield")})
            if (!Fill(Texture(TEXT("MENU_9100_00_INTER"), Name), "MENU_9100_00_INTER", Name))
                return false;
        SheetRows(QuorPlanSheet::word_menu_command,
                  {{TEXT("ks_ptm_item_mark_on"), FCodes().Text(u"先頭に固定").Close()},
                   {TEXT("ks_ptm_item_mark_off"), FCodes().Text(u"固定を解除").Close()},
                   {TEXT("item_category_all"), FCodes().Text(u"すべて").Close()},
                   {TEXT("weapon_category_blade"), FCodes().Text(u"剣").Close()}});
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {{TEXT("shop_shoji_weapon"), FCodes().Text(u"所持武器・盾").Close()},
                   {TEXT("ptop_count_slash"), FCodes().Text(u"／").Close()}});
        SheetRows(QuorPlanSheet::word_menu_misc, {{TEXT("unknown"), FCodes().Text(u"？？？").Close()},
                                                  {TEXT("goods_list_none"), FCodes().Text(u"アイテムがありません").Close()}});
        return !HasFailure();
    }
    // An entry with one of the content's item icons.
    static FDaxPartyItemEntry Weapon(const char16_t* Name, const TCHAR* Icon, bool bMark = false)
    {
        FDaxPartyItemEntry Entry = Item(Name, 1, bMark);
        Entry.IconPackage = TEXT("MENU_9100_00_INTER");
        Entry.IconName = Icon;
        return Entry;
    }

    FGameTreeForTest GameTree;
};

TEST_F(FDaxGoodsListImageTest, TheBladesOfTheWeaponsWithTheirTabsAndCount)
{
    FImageTestContext Context(GShotWidth, GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseContent())
        return;
    // Four weapon kinds; the blades hold five swords, the second marked.
    auto Groups = std::vector<std::vector<FDaxPartyItemList>>(size_t(DAXPARTYITEM_GROUPS));
    Groups[0] = {{Weapon(u"ブロードソード", TEXT("tx_icon_item_blade")),
                  Weapon(u"ロングソード", TEXT("tx_icon_item_blade"), true),
                  Weapon(u"バスタードソード", TEXT("tx_icon_item_blade")),
                  Weapon(u"フランベルジュ", TEXT("tx_icon_item_blade")),
                  Weapon(u"ショートソード", TEXT("tx_icon_item_blade"))},
                 {},
                 {},
                 {Weapon(u"ラウンドシールド", TEXT("tx_icon_item_shield"))}};
    Lists(Groups, {6, 0, 0, 0, 0, 0});
    Ctrl->m_Category = 0;
    Ctrl->m_SubList = 0;
    Ctrl->m_Cursor = 2;
    Ctrl->CurrentState = DAXPARTYGOODS_STATE_LIST;
    Ctrl->m_Flags = DAXPARTYGOODS_SELECTED;
    const TArray<UPellWindow*> Shown = {Make<UDaxMenuPartyGoodsPanelItemTab>(),
                                        Make<UDaxMenuPartyGoodsPanelItemList>(),
                                        Make<UDaxMenuPartyGoodsPanelNum>()};
    for (UPellWindow* Window : Shown)
        ASSERT_NE(Window, nullptr);
    // The cursor moved off the blades and back (the list clamps it meanwhile),
    // so the caption names them; the list has glided to its place and the texts have run out.
    Ctrl->m_SubList = 3;
    Frame();
    Ctrl->m_SubList = 0;
    Ctrl->m_Cursor = 2;
    Frames(30);
    // One frame drawn and dropped, so the glyphs the texts need are made.
    {
        FBackBufferTarget Unseen(GShotWidth, GShotHeight);
        FCanvas Drop(&Unseen);
        for (UPellWindow* Window : Shown)
            Window->Draw(&Drop);
        Drop.Flush();
        FlushRenderingCommands();
    }
    PellBattle_ShootWindows(Context, GShotWidth, GShotHeight, GBack, Shown, "PartyGoodsList.png");
}
} // namespace
