// Shop goods lists: t_shop_goods_list, the goods of the open shop, built from
// the shop's normal goods (groups that open with the story progress) and the
// trade goods that material points have unlocked, with prices and the
// default sort ids in three bands:
//   trade goods in stock      rank x 256 + priority
//   normal goods              the item's own default sort id + 0x10000
//   trade goods out of stock  rank x 256 + priority + 0x20000
// A shop is an outlet_shop_ctrl_general row; a goods row is free when its key
// is -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 SHOP_NORMAL_SORT_BAND = 0x10000;
inline constexpr int32 SHOP_SOLD_OUT_SORT_BAND = 0x20000;
inline constexpr int32 SHOP_PRICE_MAX = 999999;
// Parameter kinds of ShopMakeList_GetParam.
inline constexpr int32 SHOP_PARAM_DEFAULT_SORT_ID = 10000;
inline constexpr int32 SHOP_PARAM_PRICE = 20000;

// Builds the list: 0 when every step succeeded (a normal good at least was
// listed), else 1.
int32 Script_ShopMakeList(int32 Shop);
int32 ShopMakeList(int32 Shop);
int32 ShopMakeList_InitList();
int32 ShopMakeList_Normal(int32 Shop);
// The normal-goods builders of the town goods sheets, from a shop's first
// row: 1 when a good was listed, else 0. They stop when the list is full.
// X(town code, sheet, generated row struct suffix).
#define VDK_SHOP_GOODS_SHEETS(X)                                                                             \
    X(ASC, outlet_shop_ASC, outlet_shop_asc)                                                                 \
    X(BAR, outlet_shop_BAR, outlet_shop_bar)                                                                 \
    X(CPC, outlet_shop_CPC, outlet_shop_cpc)                                                                 \
    X(ERC, outlet_shop_ERC, outlet_shop_erc)                                                                 \
    X(GOL, outlet_shop_GOL, outlet_shop_gol)                                                                 \
    X(MEL, outlet_shop_MEL, outlet_shop_mel)                                                                 \
    X(NGP, outlet_shop_NGP, outlet_shop_ngp)                                                                 \
    X(RIO, outlet_shop_RIO, outlet_shop_rio)                                                                 \
    X(UNB, outlet_shop_UNB, outlet_shop_unb)                                                                 \
    X(VAL, outlet_shop_VAL, outlet_shop_val)                                                                 \
    X(ETC, outlet_shop_etc, outlet_shop_etc)
#define VDK_SHOP_GOODS_DECLARE(Code, Sheet, Struct) int32 ShopMakeList_Normal##Code(int32 Row);
VDK_SHOP_GOODS_SHEETS(VDK_SHOP_GOODS_DECLARE)
#undef VDK_SHOP_GOODS_DECLARE
int32 ShopMakeList_TradeSp(int32 Shop);
int32 ShopMakeList_TradeNormal(int32 Shop);
int32 ShopMakeList_TradeAdd(int32 StockRow);
int32 ShopMakeList_SetSortID();

// Tests of a trade (t_shop_trade_stock row) for a shop.
int32 ShopMakeList_Trade_CheckCity(int32 Shop, int32 StockRow);
int32 ShopMakeList_Trade_CheckTradeType(int32 Shop, int32 StockRow);
int32 ShopMakeList_Trade_CheckStockSp(int32 StockRow);
int32 ShopMakeList_Trade_CheckStockNormal(int32 StockRow);
int32 ShopMakeList_Trade_CheckStock_SpType(int32 StockRow);
int32 ShopMakeList_Trade_CheckStock_NormalType(int32 StockRow);
int32 ShopMakeList_Trade_CheckTradeShop(int32 Shop);
int32 ShopMakeList_Trade_GetShopTradeType(int32 Shop);
int32 ShopMakeList_GetGoodsList(int32 Shop);
int32 ShopMakeList_CheckIsSpTrade(int32 GoodsRow);
int32 Script_ShopMakeList_CheckIsSpTrade(int32 GoodsRow);
// Lowers a trade good's stock: 1, or 0 (reported, nothing changed) when the
// number is negative or more than the stock.
int32 ShopMakeList_DecTradeStock(int32 GoodsRow, int32 Number);

// Goods rows.
int32 ShopMakeList_GetTradeId(int32 GoodsRow);
int32 ShopMakeList_GetTradeNum(int32 GoodsRow);
int32 ShopMakeList_GetPrice(int32 GoodsRow);
int32 ShopMakeList_GetDefaultSortId(int32 GoodsRow);
int32 ShopMakeList_GetParam(int32 GoodsRow, int32 Param);
int32 ShopMakeList_GetParam_from_Globalkey(int32 Key, int32 Param);
int32 ShopMakeList_SetList(int32 GoodsRow, int32 Key, int32 Level, int32 Price, int32 TradeId, int32 Stock,
                           int32 NewFlag, int32 SortId);
int32 ShopMakeList_SetDefaultSortId(int32 GoodsRow, int32 Value);
int32 ShopMakeList_Normal_SetDefaultSortId(int32 GoodsRow, int32 Value);
int32 ShopMakeList_FindVoidSlot_GoodsListWork();

// Prices: equipment buy price x the level's price correction / 100 within
// 1-999999 (products wrap as 32-bit values); stack items their buy price;
// other keys 0.
int32 ShopMakeList_GetItemPrice(int32 Key, int32 Level);
int32 ShopMakeList_GetEqPrice(int32 Key, int32 Level);
int32 ShopMakeList_CalcEqPrice(int32 A, int32 B);
int32 ShopMakeList_GetItemDefaultSortId(int32 Key);
