// The shop sheets on top of the items fixture: shop 0 of town class 0 that
// offers every trade kind, its goods in outlet_shop_ASC from row 1, an
// eight-row goods list, four trades with their stock rows, the material pool,
// monster items and a t_temp_work row.
#pragma once

#include "Development/Src/QuorGame/Battle/Party/ShopGoods.h"
#include "Development/Src/QuorGame/Battle/Party/TradeStock.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/GameFlags.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

using FShopRow = FQuorPlanDataoutlet_shop_ctrl_generalSt;
using FTownRow = FQuorPlanDataoutlet_shop_ascSt;
using FGoodsRow = FQuorPlanDatat_shop_goods_listSt;
using FTradeRow = FQuorPlanDataoutlet_shop_tradeSt;
using FStockRow = FQuorPlanDatat_shop_trade_stockSt;
using FSozaiRow = FQuorPlanDatat_shop_trade_sozaiSt;
using FItemMonsRow = FQuorPlanDataitem_monsSt;

// Builds the smallest set of shop sheets from which a goods list can be made, then hands out
// references into them. SetUp gives the sheets their rows, links shop 0 to its goods and trades,
// and initialises the list last. A test changes rows through the accessors, runs the list builder
// and reads the result back with Keys() and DefaultSortIds().
class FShopTest : public FItemsTest
{
protected:
    static constexpr int32 GoodsRows = 8;
    static constexpr int32 Trades = 4;
    static constexpr int32 MATERIAL = (PLANDTID_item_material << 16) | 0;
    static constexpr int32 FANG = (PLANDTID_item_mons << 16) | 0;
    // A global key holds the table id in its upper 16 bits and the row in its lower 16, so
    // GoodsKey(2) is row 2 of the goods list.
    static constexpr int32 GoodsKey(int32 Row) { return (PLANDTID_t_shop_goods_list << 16) | Row; }

    void SetUp() override
    {
        // Must come first: Sheets and Builtins, used below, belong to the base fixture.
        FItemsTest::SetUp();
        Sheets->Rows<FShopRow>(PLANDTID_outlet_shop_ctrl_general, 2);
        Sheets->Rows<FTownRow>(PLANDTID_outlet_shop_ASC, 6);
        Sheets->Rows<FGoodsRow>(PLANDTID_t_shop_goods_list, GoodsRows);
        Sheets->Rows<FTradeRow>(PLANDTID_outlet_shop_trade, Trades);
        Sheets->Rows<FStockRow>(PLANDTID_t_shop_trade_stock, Trades);
        Sheets->Rows<FSozaiRow>(PLANDTID_t_shop_trade_sozai, 1);
        Sheets->Rows<FItemMonsRow>(PLANDTID_item_mons, 2);
        Sheets->Rows<FQuorPlanDataitem_materialSt>(PLANDTID_item_material, 1);
        // The low half is 1, so this shop's goods start at row 1 and row 0 is left for another
        // shop.
        Shop().km_goods_list_key = (PLANDTID_outlet_shop_ASC << 16) | 1;
        Shop().km_town_flag[0] = 1;
        // Type 1 lets trades of every item kind in; 0 would list none.
        Shop().km_trade_type = 1;
        for (int32 T = 0; T < Trades; ++T)
        {
            // Ties stock row T to trade T, so Stock(T) and Trade(T) describe the same trade.
            Stock(T).km_trade_id = s_short(T);
            Trade(T).km_town_flag[0] = 1;
            Trade(T).km_globalkey = MATERIAL;
            Trade(T).km_trade_item_num = 2;
        }
        Flags.Install(*Builtins);
        ShopMakeList_InitList();
    }
    FShopRow& Shop(int32 S = 0) { return Sheets->Row<FShopRow>(PLANDTID_outlet_shop_ctrl_general, S); }
    FTownRow& Town(int32 R) { return Sheets->Row<FTownRow>(PLANDTID_outlet_shop_ASC, R); }
    FGoodsRow& Goods(int32 R) { return Sheets->Row<FGoodsRow>(PLANDTID_t_shop_goods_list, R); }
    FTradeRow& Trade(int32 T) { return Sheets->Row<FTradeRow>(PLANDTID_outlet_shop_trade, T); }
    FStockRow& Stock(int32 T) { return Sheets->Row<FStockRow>(PLANDTID_t_shop_trade_stock, T); }
    FSozaiRow& Pool() { return Sheets->Row<FSozaiRow>(PLANDTID_t_shop_trade_sozai, 0); }
    FItemMonsRow& Mons(int32 R) { return Sheets->Row<FItemMonsRow>(PLANDTID_item_mons, R); }
    // The keys of the goods list up to its first free row.
    std::vector<int32> Keys()
    {
        std::vector<int32> Out;
        // The bound is tested first, so with all eight rows taken the loop ends at R = 8 without
        // reading row 8.
        for (int32 R = 0; R < GoodsRows && Goods(R).km_globalkey != -1; ++R)
            Out.push_back(Goods(R).km_globalkey);
        return Out;
    }
    std::vector<int32> DefaultSortIds()
    {
        std::vector<int32> Out;
        // Stops on the key, not the sort id, so entry N here matches entry N of Keys().
        for (int32 R = 0; R < GoodsRows && Goods(R).km_globalkey != -1; ++R)
            Out.push_back(Goods(R).km_default_sort_id);
        return Out;
    }
    // Value 0 is the story progress.
    FGameFlags Flags;
};
