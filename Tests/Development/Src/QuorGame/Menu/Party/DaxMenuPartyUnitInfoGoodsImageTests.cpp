// The large unit-info screen's goods and money panels as the player sees
// them: a unit carrying a few tools, a material and a sword with their
// icons, the cursor on the third row, and the unit's money below, drawn
// headless by the OpenGL backend at half the layout's size with the JA font
// of the built game tree.
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyImageTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoGoodsTestKit.h"

#include <gtest/gtest.h>

using namespace BigGoodsKit;

namespace
{
struct FPictures : FPellBattleImageTest
{
    using FPellBattleImageTest::LoadBenchDigits;
    using FPellBattleImageTest::LoadPicture;
    void TestBody() override {}
};

class FDaxBigGoodsImageTest : public PartyShots::TPartyImageTest<FDaxBigGoodsTest>
{
protected:
    // The tree's font and frames, the digit strip, the content's item icons
    // and the words in Japanese.
    bool UseContent()
    {
        if (!UseTree())
            return false;
        FPictures::LoadBenchDigits();
        for (const TCHAR* Name : {TEXT("tx_icon_item_dougu"), TEXT("tx_icon_item_material"),
                                  TEXT("tx_icon_item_blade"), TEXT("tx_icon_item_none"),
                                  TEXT("tx_icon_item_money")})
            FPictures::LoadPicture(ICON_PACKAGE, Name);
        SheetRows(QuorPlanSheet::word_menu_misc,
                  {{TEXT("unknown"), FCodes().Text(u"？？？").Close()},
                   {TEXT("unitinfo_goods_none"), FCodes().Text(u"所持しているアイテムはありません").Close()}});
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {{TEXT("unitinfo_goods_caption"), FCodes().Text(u"所持アイテム").Close()}});
        SheetRows(QuorPlanSheet::word_item_dougu, {{TEXT("dougu_potion"), FCodes().Text(u"ポーション").Close()},
                                                   {TEXT("dougu_magic_shard"), FCodes().Text(u"魔石のかけら").Close()}});
        SheetRows(QuorPlanSheet::word_item_material,
                  {{TEXT("material_beast_fang"), FCodes().Text(u"獣の牙").Close()}});
        SheetRows(QuorPlanSheet::word_equipment, {{TEXT("eq_long_sword"), FCodes().Text(u"ロングソード").Close()}});
        return !HasFailure();
    }
};

TEST_F(FDaxBigGoodsImageTest, AUnitsFewGoodsWithTheCursorOnTheThirdAndItsMoney)
{
    FImageTestContext Context(PartyShots::GShotWidth, PartyShots::GShotHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    if (!UseContent())
        return;
    Goods({{Key(QuorPlanSheet::item_dougu, HERB), 12},
           {Key(QuorPlanSheet::item_material, ORE), 3},
           {Key(QuorPlanSheet::equipment_data, BLADE), 1},
           {Key(QuorPlanSheet::item_dougu, SALVE), 0}});
    PartyData_Character(2)->km_money = 48250;
    Big->m_GoodsCursor = 2;
    ASSERT_TRUE(MakePanels());
    // The layers' opening runs out.
    Frames(30);
    Shoot(Context, {GoodsPanel, MoneyPanel}, "PartyUnitInfoGoods.png");
}
} // namespace
