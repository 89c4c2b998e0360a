// Shop goods lists: normal goods by story progress, trade goods, the three
// bands of default sort ids and the prices.
#include "Tests/Development/Src/QuorGame/Battle/Party/ShopFixture.h"

namespace
{
class ShopGoods : public FShopTest
{
protected:
    void SetUp() override
    {
        FShopTest::SetUp();
        Shop().km_trade_type = 0; // normal goods only, unless a test says so
        Data(SWORD).km_buy_price = 1000;
        Data(SWORD).km_default_sort_id = 3;
        Data(GREAT).km_buy_price = 2000;
        Data(GREAT).km_default_sort_id = 4;
        Data(RING).km_buy_price = 300;
        Data(RING).km_default_sort_id = 6;
        Sheets->Row<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, 0).km_buy_price = 50;
        Sheets->Row<FQuorPlanDataitem_douguSt>(PLANDTID_item_dougu, 0).km_default_sort_id = 9;
        // Row 0 belongs to another shop. Shop 0 from row 1: group 0 from
        // story 0 (a sword at level 1 and a herb), group 1 from story 5 (a
        // great sword), group 2 from story 3 (a ring).
        Group(0, 1, 0, 1, Key(SWORD2), 0);
        Group(1, 3, 0, 2, Key(SWORD), 1);
        Group(2, 0, 0, 0, HERB, 0);
        Group(3, 0, 5, 1, Key(GREAT), 0);
        Group(4, 0, 3, 1, Key(RING), 0);
    }
    // Trade T of a kind, sort rank and priority, item, level and price,
    // offered in town class Town only.
    void SetTrade(int32 T, int32 Kind, int32 Rank, int32 Priority, int32 Item, int32 Level, int32 Price,
                  int32 Town)
    {
        FTradeRow& R = Trade(T);
        R.km_trade_type = u_char(Kind);
        R.km_trade_rank = u_char(Rank);
        R.km_sort_priority = u_char(Priority);
        R.km_globalkey = Item;
        R.km_level = s_char(Level);
        R.km_price = Price;
        for (u_char& Flag : R.km_town_flag)
            Flag = 0;
        R.km_town_flag[Town] = 1;
    }
    void Group(int32 Row, int32 Groups, int32 Need, int32 Rows, int32 Key, int32 Level)
    {
        FTownRow& T = Town(Row);
        T.km_group_count = u_char(Groups);
        T.km_need_progress = Need;
        T.km_group_rows = u_char(Rows);
        T.km_globalkey = Key;
        T.km_level = s_char(Level);
    }
};

TEST_F(ShopGoods, GroupsOpenWithTheStoryProgressAndSkippedGroupsKeepTheRest)
{
    struct FCase
    {
        int32 Progress;
        std::vector<int32> Keys;
    };
    const FCase Cases[] = {
        {0, {Key(SWORD), HERB}},
        {4, {Key(SWORD), HERB, Key(RING)}},             // group 1 (from 5) skipped with its row
        {5, {Key(SWORD), HERB, Key(GREAT), Key(RING)}}, // the need equals the progress
    };
    for (const FCase& C : Cases)
    {
        Flags[0] = C.Progress;
        EXPECT_EQ(Script_ShopMakeList(0), 0) << C.Progress;
        EXPECT_EQ(Keys(), C.Keys) << C.Progress;
    }
    // Each normal good: its price, trade id -1, no stock, its own default
    // sort id in the normal band, and the sort id taken from it.
    EXPECT_EQ(Goods(0).km_level, 1);
    EXPECT_EQ(Goods(0).km_price, 1000);
    EXPECT_EQ(Goods(1).km_price, 50);
    EXPECT_EQ(DefaultSortIds(), (std::vector<int32>{0x10000 + 3, 0x10000 + 9, 0x10000 + 4, 0x10000 + 6}));
    for (int32 R = 0; R < 4; ++R)
    {
        EXPECT_EQ(Goods(R).km_trade_id, -1);
        EXPECT_EQ(Goods(R).km_stock, 0);
        EXPECT_EQ(Goods(R).km_sort_id, Goods(R).km_default_sort_id);
    }
    EXPECT_EQ(Goods(4).km_globalkey, -1);
    EXPECT_EQ(Goods(4).km_sort_id, -1);
    EXPECT_EQ(Goods(4).km_default_sort_id, -1);
}

TEST_F(ShopGoods, TheNormalBuilderStopsAtTheEndOfTheList)
{
    Sheets->Rows<FGoodsRow>(PLANDTID_t_shop_goods_list, 3);
    Flags[0] = 9;
    EXPECT_EQ(ShopMakeList(0), 0);
    EXPECT_EQ(Keys(), (std::vector<int32>{Key(SWORD), HERB, Key(GREAT)}));
    // A group that runs past the end of its goods sheet stops there too.
    Group(4, 0, 3, 40, Key(RING), 0);
    Sheets->Rows<FGoodsRow>(PLANDTID_t_shop_goods_list, GoodsRows);
    EXPECT_EQ(ShopMakeList(0), 0);
    EXPECT_EQ(Keys().size(), 5u) << "rows 4 and 5 of the sheet";
}

TEST_F(ShopGoods, AShopWithoutAGoodsSheetListsNoNormalGoods)
{
    for (int32 Key : {-1, (PLANDTID_item_dougu << 16) | 1, (PLANDTID_outlet_shop_etc << 16) | 0})
    {
        Shop().km_goods_list_key = Key;
        EXPECT_EQ(ShopMakeList(0), 1) << Key;
        EXPECT_TRUE(Keys().empty()) << Key;
    }
    EXPECT_EQ(ShopMakeList(5), 1) << "a shop outside the sheet";
}

TEST_F(ShopGoods, TradeGoodsTakeTheirBandsBehindAndBeforeTheNormalGoods)
{
    Shop().km_trade_type = 1;
    // Trade 0 normal in stock, 1 special not yet open, 2 normal sold out,
    // 3 special of another town.
    SetTrade(0, 0, 2, 5, MATERIAL, 0, 150, 0);
    Stock(0).km_stock = 3;
    Stock(0).km_set_flag = 1;
    Stock(0).km_new_flag = 1;
    SetTrade(1, 1, 1, 7, Key(SHIELD), 2, 900, 0);
    Trade(2).km_trade_type = 0;
    Stock(2).km_set_flag = 1;
    SetTrade(3, 1, 0, 0, MATERIAL, 0, 10, 1);
    EXPECT_EQ(ShopMakeList(0), 0);
    EXPECT_EQ(Keys(), (std::vector<int32>{Key(SWORD), HERB, Key(SHIELD), MATERIAL}));
    EXPECT_EQ(DefaultSortIds(),
              (std::vector<int32>{0x10000 + 3, 0x10000 + 9, 1 * 256 + 7 + 0x20000, 2 * 256 + 5}));
    EXPECT_EQ(Goods(2).km_trade_id, 1);
    EXPECT_EQ(Goods(2).km_price, 900);
    EXPECT_EQ(Goods(2).km_level, 2);
    EXPECT_EQ(Goods(3).km_stock, 3);
    EXPECT_EQ(Goods(3).km_new_flag, 1);
    EXPECT_EQ(Goods(3).km_sort_id, 2 * 256 + 5);
    EXPECT_EQ(Script_ShopMakeList_CheckIsSpTrade(2), 1) << "shown but not yet to be had";
    EXPECT_EQ(ShopMakeList_CheckIsSpTrade(3), 0);
    EXPECT_EQ(ShopMakeList_CheckIsSpTrade(0), 0);

    // Once open with stock the special trade is in the first band.
    Stock(1).km_set_flag = 1;
    Stock(1).km_stock = 1;
    EXPECT_EQ(ShopMakeList(0), 0);
    EXPECT_EQ(Goods(2).km_default_sort_id, 1 * 256 + 7);
    // Opened and sold out, it is no longer listed.
    Stock(1).km_stock = 0;
    EXPECT_EQ(ShopMakeList(0), 0);
    EXPECT_EQ(Keys(), (std::vector<int32>{Key(SWORD), HERB, MATERIAL}));
}

TEST_F(ShopGoods, TheShopsTradeTypeChoosesTheKindsOfItsTradeGoods)
{
    Trade(0).km_globalkey = Key(SHIELD);
    Trade(1).km_globalkey = MATERIAL;
    Trade(2).km_globalkey = TOOL;
    Trade(3).km_globalkey = FANG;
    for (int32 T = 0; T < Trades; ++T)
        Stock(T).km_stock = 1;
    struct FCase
    {
        int32 TradeType;
        std::vector<int32> Trades;
    };
    const FCase Cases[] = {
        {0, {}}, {1, {Key(SHIELD), MATERIAL, TOOL, FANG}}, {2, {Key(SHIELD)}}, {3, {MATERIAL}}, {4, {TOOL}},
        {5, {}}};
    for (const FCase& C : Cases)
    {
        Shop().km_trade_type = u_char(C.TradeType);
        ShopMakeList(0);
        std::vector<int32> Expected{Key(SWORD), HERB};
        Expected.insert(Expected.end(), C.Trades.begin(), C.Trades.end());
        EXPECT_EQ(Keys(), Expected) << C.TradeType;
    }
}

TEST_F(ShopGoods, EquipmentPricesAreCorrectedByLevelWithinTheirBounds)
{
    Pieces->Level(0, 1, 0, 0, 150);
    Pieces->Level(0, 2, 0, 0, 0);
    Pieces->Level(0, 3, 0, 0, 200);
    struct FCase
    {
        const char* Name;
        int32 BuyPrice, Level, Expected;
    };
    const FCase Cases[] = {
        {"1000 at 150 %", 1000, 1, 1500},
        {"at 0 % never below 1", 1000, 2, 1},
        {"1,234,567 is shown as 999999", 617284, 3, 999999},
        {"a level outside -9..9 counts 100 %", 1000, 10, 1000},
        // 20,000,000 x 150 passes 32 bits and is taken whole.
        {"a product past 32 bits", 20000000, 1, 999999},
    };
    for (const FCase& C : Cases)
    {
        Data(SWORD).km_buy_price = C.BuyPrice;
        EXPECT_EQ(ShopMakeList_GetEqPrice(Key(SWORD), C.Level), C.Expected) << C.Name;
        EXPECT_EQ(ShopMakeList_GetItemPrice(Key(SWORD), C.Level), C.Expected) << C.Name;
    }
    Data(SWORD).km_level_row = -1;
    Data(SWORD).km_buy_price = 1000;
    EXPECT_EQ(ShopMakeList_GetEqPrice(Key(SWORD), 1), 1000) << "no level row";
    EXPECT_EQ(ShopMakeList_GetItemPrice(HERB, 0), 50);
    EXPECT_EQ(ShopMakeList_GetItemPrice(GoodsKey(0), 0), 0);
    EXPECT_EQ(ShopMakeList_CalcEqPrice(INT32_MAX, 2), 42949672);
    EXPECT_EQ(ShopMakeList_CalcEqPrice(INT32_MAX, 65535), PARTY_MONEY_MAX) << "held at the money cap";
}

TEST_F(ShopGoods, GoodsRowReadsAndTheStockOfATradeGood)
{
    ShopMakeList_SetList(2, HERB, 0, 55, 1, 4, 1, 0);
    ShopMakeList_Normal_SetDefaultSortId(2, 9);
    struct FCase
    {
        int32 Key, Param, Expected;
    };
    for (const FCase& C :
         {FCase{GoodsKey(2), SHOP_PARAM_PRICE, 55}, FCase{GoodsKey(2), SHOP_PARAM_DEFAULT_SORT_ID, 0x10009},
          FCase{GoodsKey(2), 1, -1}, FCase{GoodsKey(GoodsRows), SHOP_PARAM_PRICE, -1},
          FCase{HERB, SHOP_PARAM_PRICE, -1}})
        EXPECT_EQ(ShopMakeList_GetParam_from_Globalkey(C.Key, C.Param), C.Expected)
            << C.Key << " " << C.Param;
    EXPECT_EQ(ShopMakeList_GetTradeId(2), 1);
    EXPECT_EQ(ShopMakeList_GetTradeNum(2), 4);
    EXPECT_EQ(ShopMakeList_FindVoidSlot_GoodsListWork(), 0);

    EXPECT_EQ(ShopMakeList_DecTradeStock(2, 5), 0);
    EXPECT_EQ(ShopMakeList_DecTradeStock(2, -1), 0) << "a negative number would raise the stock";
    EXPECT_EQ(Goods(2).km_stock, 4);
    EXPECT_EQ(Builtins->FailedAsserts(), (FStrings{"buy_num is over stock!", "buy_num is over stock!"}));
    EXPECT_EQ(ShopMakeList_DecTradeStock(2, 4), 1);
    EXPECT_EQ(Goods(2).km_stock, 0);
}
} // namespace
