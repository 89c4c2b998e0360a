// Trade stock and material points: the pool, trades opening, the sale hook
// and buying trade goods.
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ShopFixture.h"

namespace
{
// Party item row 2 holds 5 fangs (item_mons row 0) that pay 200 points of
// type 1 and 3 of type 8 each; trade 0 needs 400 points of type 1, trade 1
// 10 of type 8 and is offered in town class 1 only; trades 2 and 3 need
// more than any sale pays.
class TradeStock : public FShopTest
{
protected:
    static constexpr int32 FangStack = (PLANDTID_t_party_item << 16) | 2;
    static constexpr int32 HerbStack = (PLANDTID_t_party_item << 16) | 0;

    void SetUp() override
    {
        FShopTest::SetUp();
        Mons(0).km_item_category = 5;
        Mons(0).km_sozai_point[0] = 200;
        Mons(0).km_sozai_point[7] = 3;
        PartyItem(2).km_globalkey = FANG;
        PartyItem(2).km_num = 5;
        PartyItem(0).km_num = 5;
        Trade(0).km_need_sozai_exp[0] = 400;
        Trade(1).km_need_sozai_exp[7] = 10;
        Trade(1).km_town_flag[0] = 0;
        Trade(1).km_town_flag[1] = 1;
        Trade(2).km_need_sozai_exp[0] = 60000;
        Trade(3).km_need_sozai_exp[3] = 1;
    }
};

TEST_F(TradeStock, SellingPaysPointsAndOpensTheTradesWhoseNeedsAreMet)
{
    // 1 fang: 200 and 3 points, nothing opens.
    EXPECT_EQ(ShopScript_DelItem_TradeCome(0, FangStack, 1), 0);
    EXPECT_EQ(PartyItem(2).km_num, 4);
    EXPECT_EQ(ShopTrade_GetNowSozaiExp(1), 200);
    EXPECT_EQ(ShopTrade_GetNowSozaiExp(8), 3);
    EXPECT_EQ(Stock(0).km_set_flag, 0);

    // 3 more: 800 and 12 points; trades 0 and 1 open with 2 pieces each and
    // are new. Trade 0 is offered by the selling shop, so the sale says so.
    EXPECT_EQ(ShopScript_DelItem_TradeCome(0, FangStack, 3), 1);
    EXPECT_EQ(ShopTrade_GetNowSozaiExp(1), 800);
    for (int32 T : {0, 1})
    {
        EXPECT_EQ(Stock(T).km_set_flag, 1) << T;
        EXPECT_EQ(Stock(T).km_stock, 2) << T;
        EXPECT_EQ(Stock(T).km_new_flag, 1) << T;
    }
    EXPECT_EQ(Stock(2).km_set_flag, 0);
    EXPECT_EQ(Stock(3).km_set_flag, 0);
    EXPECT_EQ(Shop_DelItem_TradeCome_GetShopId(), 0) << "kept after the sale";
}

TEST_F(TradeStock, ASaleReportsOnlyTradesOfTheSellingShopsTownsAndKinds)
{
    Trade(0).km_need_sozai_exp[0] = 60000;
    PartyItem(2).km_num = 20;
    // Trade 1 opens, but in town class 1; shop 1 of town class 1 sells only
    // tools, and the trade is a material.
    Shop(1).km_town_flag[1] = 1;
    Shop(1).km_trade_type = 4;
    EXPECT_EQ(ShopScript_DelItem_TradeCome(0, FangStack, 4), 0);
    EXPECT_EQ(Stock(1).km_set_flag, 1);

    Stock(1).km_set_flag = 0;
    Stock(1).km_stock = 0;
    EXPECT_EQ(ShopScript_DelItem_TradeCome(1, FangStack, 1), 0) << "not of the shop's kinds";

    Stock(1).km_set_flag = 0;
    Stock(1).km_stock = 0;
    Shop(1).km_trade_type = 3;
    EXPECT_EQ(ShopScript_DelItem_TradeCome(1, FangStack, 1), 1);
}

TEST_F(TradeStock, AFailedDeleteGivesMinusOneAndPaysNothing)
{
    EXPECT_EQ(ShopScript_DelItem_TradeCome(0, FangStack, 6), -1) << "more than the stack";
    EXPECT_EQ(PartyItem(2).km_num, 5);
    EXPECT_EQ(ShopTrade_GetNowSozaiExp(1), 0);
    EXPECT_EQ(Shop_DelItem_TradeCome_GetIsComing(), 0);
}

TEST_F(TradeStock, SellingAToolPaysNoPointsAndOpensNothing)
{
    // Trade 3 now needs nothing: any monster item's sale opens it, a tool's
    // does not.
    Trade(3).km_need_sozai_exp[3] = 0;
    EXPECT_EQ(ShopScript_DelItem_TradeCome(0, HerbStack, 2), 0);
    EXPECT_EQ(PartyItem(0).km_num, 3);
    EXPECT_EQ(Pool().km_sozai_exp[0], 0);
    EXPECT_EQ(Stock(3).km_set_flag, 0);
    Mons(0).km_sozai_point[0] = 0;
    Mons(0).km_sozai_point[7] = 0;
    EXPECT_EQ(ShopScript_DelItem_TradeCome(0, FangStack, 1), 1) << "a monster item paying no points";
    EXPECT_EQ(Stock(3).km_stock, 2);
}

TEST_F(TradeStock, AnOpenedTradeNeverOpensAgain)
{
    Trade(0).km_need_sozai_exp[0] = 0;
    ShopTrade_SetStock();
    EXPECT_EQ(Stock(0).km_stock, 2);
    Stock(0).km_stock = 0; // sold out
    Stock(0).km_new_flag = 0;
    ShopTrade_SetStock();
    EXPECT_EQ(Stock(0).km_stock, 0);
    EXPECT_EQ(Stock(0).km_new_flag, 0);
    // Adding to a trade that still has stock does not mark it new.
    Stock(0).km_stock = 1;
    ShopTrade_SetStock_AddStock_Raw(0, 4);
    EXPECT_EQ(Stock(0).km_stock, 5);
    EXPECT_EQ(Stock(0).km_new_flag, 0);
}

TEST_F(TradeStock, ThePoolHoldsAt65535)
{
    Pool().km_sozai_exp[0] = 65000;
    ShopTrade_GetSozaiExp_Raw(0, 3);
    EXPECT_EQ(ShopTrade_GetNowSozaiExp(1), 65535);
    EXPECT_EQ(ShopTrade_GetNowSozaiExp(8), 9);
    ShopTrade_GetSozaiExp(FANG, INT32_MAX);
    EXPECT_EQ(ShopTrade_GetNowSozaiExp(8), 65535) << "a huge count holds at the top";
    ShopTrade_SetSozaiExp(0x12345, 2);
    EXPECT_EQ(ShopTrade_GetNowSozaiExp(2), 0x2345) << "the low 16 bits";
    ShopTrade_GetSozaiExp(FANG, 0);
    ShopTrade_GetSozaiExp(MATERIAL, 5);
    EXPECT_EQ(ShopTrade_GetNowSozaiExp(1), 65535);
}

TEST_F(TradeStock, TypesOutsideOneToEightAreReported)
{
    for (int32 Type : {0, 9})
    {
        EXPECT_EQ(ShopTrade_GetNowSozaiExp(Type), 0);
        EXPECT_EQ(ShopTrage_GetSozaiExp_GetPoint(0, Type), 0);
        EXPECT_EQ(ShopTrade_SetStock_GetNeedSozaiExp(0, Type), 0);
        ShopTrade_SetSozaiExp(5, Type);
    }
    EXPECT_EQ(Builtins->FailedAsserts().size(), 8u);
    EXPECT_EQ(Builtins->FailedAsserts()[0], "Invalid sozai_type! (%d)");
    for (int32 Type = 1; Type <= SOZAI_TYPE_COUNT; ++Type)
        EXPECT_EQ(ShopTrade_GetNowSozaiExp(Type), 0);
}

TEST_F(TradeStock, BuyingTakesFromTheGoodsRowAndTheStockTogether)
{
    Stock(1).km_set_flag = 1;
    Stock(1).km_stock = 2;
    ShopMakeList_SetList(0, MATERIAL, 0, 150, 1, 2, 1, 0);
    ShopMakeList_SetList(1, HERB, 0, 50, -1, 0, 0, 0);
    struct FCase
    {
        const char* Name;
        int32 GoodsRow, Number, Result, GoodsStock, Stock;
    };
    const FCase Cases[] = {
        {"3 of a stock of 2", 0, 3, 1, 2, 2},
        {"a normal good", 1, 1, 1, 2, 2},
        {"2 of 2", 0, 2, 0, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(Script_ShopTrade_BuyTradeItem(C.GoodsRow, C.Number), C.Result) << C.Name;
        EXPECT_EQ(Goods(0).km_stock, C.GoodsStock) << C.Name;
        EXPECT_EQ(Stock(1).km_stock, C.Stock) << C.Name;
    }
    // A stock row behind the goods row is checked first: nothing changes.
    ShopMakeList_SetList(0, MATERIAL, 0, 150, 1, 3, 1, 0);
    Stock(1).km_stock = 1;
    EXPECT_EQ(ShopTrade_BuyTradeItem(0, 2), 1);
    EXPECT_EQ(Goods(0).km_stock, 3);
    EXPECT_EQ(Stock(1).km_stock, 1);
    // A trade without a stock row.
    ShopMakeList_SetList(0, MATERIAL, 0, 150, 9, 3, 1, 0);
    Builtins->Clear();
    EXPECT_EQ(ShopTrade_BuyTradeItem(0, 1), 1);
    EXPECT_EQ(Builtins->FailedAsserts(), FStrings{"can't find (%d) in t_shop_trade_stock.trade_id"});
}

TEST_F(TradeStock, TheSeenMarkClearsTheStockRowsNewFlag)
{
    Stock(1).km_new_flag = 1;
    ShopMakeList_SetList(0, MATERIAL, 0, 150, 1, 2, 1, 0);
    ShopMakeList_SetList(1, HERB, 0, 50, -1, 0, 0, 0);
    ShopMakeList_SetList(2, HERB, 0, 50, 7, 0, 0, 0);
    EXPECT_EQ(Script_ShopTrade_SetOffNewFlag(0), 0);
    EXPECT_EQ(Stock(1).km_new_flag, 0);
    EXPECT_EQ(ShopTrade_SetOffNewFlag(1), 0) << "a normal good";
    EXPECT_EQ(ShopTrade_SetOffNewFlag(2), 1) << "no stock row";
}

TEST_F(TradeStock, StockAndTradeReadsAndTheTempWork)
{
    Stock(2).km_trade_id = 3;
    Stock(3).km_trade_id = 2;
    EXPECT_EQ(ShopTrade_FindTargetTrade_t_shop_trade_stock(2), 3);
    EXPECT_EQ(ShopTrade_SetStock_GetTradeItemNum(3), 2);
    Trade(2).km_trade_rank = 4;
    Trade(2).km_price = 70;
    EXPECT_EQ(ShopTrade_GetTradeRank(2), 4);
    EXPECT_EQ(ShopTrade_GetPrice(2), 70);
    EXPECT_EQ(ShopTrade_GetItem(2), MATERIAL);
    EXPECT_EQ(ShopTrade_GetTradeId(Trades), -1) << "outside the sheet";
    EXPECT_EQ(ShopTrade_GetType(Trades), -1);
    Shop_DelItem_TradeCome_SetShopId(1);
    Shop_DelItem_TradeCome_SetIsComing(1);
    Shop_DelItem_TradeCome_InitTempWork();
    EXPECT_EQ(Shop_DelItem_TradeCome_GetShopId(), -1);
    EXPECT_EQ(Shop_DelItem_TradeCome_GetIsComing(), 0);
    // Without a selling shop an opening trade reports nothing.
    Trade(0).km_need_sozai_exp[0] = 0;
    ShopTrade_SetStock();
    EXPECT_EQ(Shop_DelItem_TradeCome_GetIsComing(), 0);
}
} // namespace
