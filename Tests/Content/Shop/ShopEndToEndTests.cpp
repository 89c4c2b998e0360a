// The shop as a person uses it, headless: the test map TST_0030's level
// joins a world with the local player of the content's game ini and key
// setting, the game's managers started by the game info on the main map
// (Japanese), the game tree's packages, UI scenes, fonts, plan data and
// sounds. The level's sequence opens the shop SHOP_TST_01 through its shop
// action; keys replayed through the pad replay buy and sell, and leave. The
// frames of the preview, the number input, the marked sale and a keeper's
// line are compared with fixtures and written for a person to look at; what
// the trades changed is read in the party's records afterwards.
#include "Tests/Content/Shop/ShopWalkTestKit.h"

namespace
{
using namespace ShopWalkKit;

class ShopEndToEnd : public FShopWalkTest
{
protected:
    ShopEndToEnd() : FShopWalkTest(66) {}
};

// Three potions, the sword without wearing it, then the fangs and the
// potions sold together; the party's money, stores, the weapon's store row,
// the trade stock and the totals follow, and the shop leaves nothing behind.
TEST_F(ShopEndToEnd, ThePlayerBuysSellsAndLeavesAndTheRecordsFollow)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    const int32 SpentBefore = Work().km_money_spent_total, EarnedBefore = Work().km_money_earned_total;
    ASSERT_EQ(WeaponRow(0).km_globalkey, -1) << "the weapon store has a free row";

    ASSERT_NO_FATAL_FAILURE(EnterShop());
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_NEW_GOODS)) << "the material trade is new";
    std::vector<int32> Goods;
    for (const FPellShopListEntry& E : List()->m_AllEntries)
        Goods.push_back(E.ItemKey);
    // The shop's goods and, behind them, the open material trade and the
    // shield trade not yet open.
    EXPECT_EQ(Goods, (std::vector<int32>{Sword, Buckler, Ring, Potion, Fang, Buckler, Fang}));
    CheckPicture(Context, "ShopPreview.png");

    // Three potions.
    ASSERT_NO_FATAL_FAILURE(EnterMode(0));
    ASSERT_FALSE(List()->m_ShownEntries.empty());
    EXPECT_TRUE(List()->m_ShownEntries[0].IsTradeGoods()) << "the open trade leads the list";
    // The hero wears the sword: buying it asks whether to wear it now.
    EXPECT_TRUE(PellShop_CanHeroEquip(PELLSHOP_KIND_WEAPON, Sword));
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_TRADE_IN_STOCK));
    ASSERT_NO_FATAL_FAILURE(PointAt(Potion));
    EXPECT_EQ(List()->GetCursorEntry()->Price, PotionPrice);
    UPellShopNumInputWindow* Input = OpenNumberInput();
    ASSERT_NE(Input, nullptr);
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_NUM_OTHER_BUY));
    Step(Up, 5);
    Step(Up, 5);
    ASSERT_EQ(Input->m_Count, 3);
    for (int32 I = 0; I < 10; ++I)
        RunFrame();
    CheckPicture(Context, "ShopNumberInput.png");
    Step(Decide, 8);
    EXPECT_EQ(Shop()->GetNumInputWindow(), nullptr);
    EXPECT_EQ(ShopScript_CountItemNum(Potion), 3);
    EXPECT_EQ(Script_CheckMoney(), StartMoney - 3 * PotionPrice);

    // The sword: the hero can wear it, and the keeper asks; no.
    ASSERT_TRUE(RunUntil([&] { return List()->IsInputEnabled(); }, 30));
    ASSERT_NO_FATAL_FAILURE(PointAt(Sword));
    EXPECT_EQ(List()->GetCursorEntry()->Price, SwordPrice);
    Input = OpenNumberInput();
    ASSERT_NE(Input, nullptr);
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_NUM_EQUIP_BUY));
    Step(Decide, 4);
    UPellShopTalkSelectWindow* Question = OpenedQuestion();
    ASSERT_NE(Question, nullptr);
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_EQUIP_QUESTION));
    EXPECT_EQ(WeaponRow(0).km_globalkey, Sword) << "bought before the question";
    CheckPicture(Context, "ShopEquipQuestion.png");
    Step(Down, 5);
    Step(Decide, 8);
    ASSERT_TRUE(
        RunUntil([&] { return Shop()->GetTalkSelectWindow() == nullptr && List()->IsInputEnabled(); }, 60));
    EXPECT_EQ(Shop()->m_TradedCount, 1);
    EXPECT_EQ(Script_CheckMoney(), StartMoney - 3 * PotionPrice - SwordPrice);
    for (int32 I = 0; I < 20; ++I)
        RunFrame();
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_BUY_AFTER_TRADE));
    CheckPicture(Context, "ShopKeeperLine.png");

    // Back to the top window, which remembers buy; then sell.
    Step(Cancel, 4);
    ASSERT_TRUE(RunUntil(
        [&] { return Shop()->GetTopWindow() && Shop()->GetTopWindow()->GetState() == PELLWINDOW_OPEN; }, 90));
    EXPECT_EQ(Shop()->GetTopWindow()->Cursor, 0);
    ASSERT_NO_FATAL_FAILURE(EnterMode(1));
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_SELL));

    // Mark the potions and, on the next tab, the fangs; sell them together.
    EXPECT_EQ(List()->m_Category, 1) << "the weapons tab first";
    ASSERT_NO_FATAL_FAILURE(ShowCategory(4));
    ASSERT_NO_FATAL_FAILURE(PointAt(Potion));
    EXPECT_EQ(List()->GetCursorEntry()->Price, PotionSale);
    Step(Mark, 5);
    EXPECT_TRUE(List()->HasListFlag(PELLSHOPLIST_MARKING));
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_MARKING));
    ASSERT_NO_FATAL_FAILURE(ShowCategory(5));
    ASSERT_NO_FATAL_FAILURE(PointAt(Fang));
    EXPECT_EQ(List()->GetCursorEntry()->Price, FangSale);
    Step(Mark, 5);
    int32 Marked = 0;
    for (const FPellShopListEntry& E : List()->m_AllEntries)
        Marked += E.IsMarked();
    EXPECT_EQ(Marked, 2);
    constexpr int32 SaleTotal = FangsBrought * FangSale + 3 * PotionSale;
    Step(Decide, 4);
    Question = OpenedQuestion();
    ASSERT_NE(Question, nullptr);
    EXPECT_EQ(LineSaid(), Line(PELLSHOP_LINE_SELL_MARKED));
    EXPECT_EQ(Menus->MatomeKingaku, SaleTotal);
    EXPECT_EQ(Question->Cursor, 1) << "the question starts on no";
    CheckPicture(Context, "ShopMarkedSale.png");
    Step(Up, 5);
    Step(Decide, 8);
    ASSERT_TRUE(RunUntil([&] { return Shop()->GetTalkSelectWindow() == nullptr; }, 60));
    for (int32 I = 0; I < 10; ++I)
        RunFrame();
    EXPECT_FALSE(List()->HasListFlag(PELLSHOPLIST_MARKING));
    std::vector<int32> Left;
    for (const FPellShopListEntry& E : List()->m_AllEntries)
        Left.push_back(E.ItemKey);
    EXPECT_EQ(Left, std::vector<int32>{Sword}) << "only the sword is left to sell";

    ASSERT_NO_FATAL_FAILURE(Leave());
    EXPECT_EQ(Menus->GetShopMenuState(), -2);
    ASSERT_NE(ShopAction(), nullptr);
    EXPECT_FALSE(ShopAction()->bActive) << "the level's shop action has ended";
    EXPECT_EQ(CountShopWindows(), 0) << "no shop window remains";
    EXPECT_EQ(CountTexts(), TextsBefore) << "no shop text remains";
    EXPECT_EQ(CountEffects(), EffectsBefore) << "no shop effect remains";

    constexpr int32 Spent = 3 * PotionPrice + SwordPrice;
    EXPECT_EQ(Script_CheckMoney(), StartMoney - Spent + SaleTotal);
    EXPECT_EQ(ShopScript_CountItemNum(Potion), 0);
    EXPECT_EQ(ShopScript_CountItemNum(Fang), 0);
    EXPECT_EQ(WeaponRow(0).km_globalkey, Sword);
    EXPECT_EQ(WeaponRow(0).km_level, 0);
    EXPECT_EQ(ShopTrade_GetStock(0), 3) << "the material trade kept its stock";
    EXPECT_EQ(ShopTrade_GetStock(1), 0);
    EXPECT_EQ(Work().km_money_spent_total, SpentBefore + Spent);
    EXPECT_EQ(Work().km_money_earned_total, EarnedBefore + SaleTotal);
}

// Cancelled at the number input and at the sale question: the shop's sheets
// are as they were, byte for byte.
TEST_F(ShopEndToEnd, ACancelledNumberInputAndSaleQuestionChangeNothing)
{
    FImageTestContext Context(ViewX, ViewY);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    // The open trade seen before: the list's cursor on new trade goods
    // clears their new flag, which is no trade.
    ShopTrade_SetOffNewFlag_Raw(0);
    const auto Before = SheetBytes();
    ASSERT_NO_FATAL_FAILURE(EnterShop());

    ASSERT_NO_FATAL_FAILURE(EnterMode(0));
    ASSERT_NO_FATAL_FAILURE(PointAt(Potion));
    UPellShopNumInputWindow* Input = OpenNumberInput();
    ASSERT_NE(Input, nullptr);
    Step(Up, 5);
    EXPECT_EQ(Input->m_Count, 2);
    Step(Cancel, 8);
    EXPECT_EQ(Shop()->GetNumInputWindow(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return List()->IsInputEnabled(); }, 30));
    EXPECT_EQ(Script_CheckMoney(), StartMoney);

    Step(Cancel, 4);
    ASSERT_TRUE(RunUntil(
        [&] { return Shop()->GetTopWindow() && Shop()->GetTopWindow()->GetState() == PELLWINDOW_OPEN; }, 90));
    ASSERT_NO_FATAL_FAILURE(EnterMode(1));
    ASSERT_NO_FATAL_FAILURE(ShowCategory(5));
    ASSERT_NO_FATAL_FAILURE(PointAt(Fang));
    Step(Mark, 5);
    Step(Decide, 4);
    ASSERT_NE(OpenedQuestion(), nullptr);
    Step(Decide, 8); // on no
    ASSERT_TRUE(RunUntil([&] { return Shop()->GetTalkSelectWindow() == nullptr; }, 60));
    ASSERT_NE(List(), nullptr);
    EXPECT_FALSE(List()->HasListFlag(PELLSHOPLIST_MARKING)) << "no leaves the marking";
    for (const FPellShopListEntry& E : List()->m_AllEntries)
        EXPECT_FALSE(E.IsMarked());
    ASSERT_NO_FATAL_FAILURE(Leave());

    const auto After = SheetBytes();
    for (int32 Sheet : TradeSheets)
        EXPECT_TRUE(Before.at(Sheet) == After.at(Sheet))
            << GQuorPlanData->Sheets[size_t(Sheet)].Name.ToString().ToUtf8();
    EXPECT_EQ(CountShopWindows(), 0);
}
} // namespace
