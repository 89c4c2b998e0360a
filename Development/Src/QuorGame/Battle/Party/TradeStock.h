// Trade goods and material points: selling monster items pays material
// points of up to eight types into one party-wide pool (t_shop_trade_sozai);
// a trade (outlet_shop_trade row) whose needed points are all reached opens
// with a first stock in its t_shop_trade_stock row. A sale that opens a
// trade offered by the selling shop is reported to the shop window through
// t_temp_work row 0 (value 0 the selling shop, value 1 the flag).
#pragma once

#include "Platform/Core/CoreTypes.h"

// trade_type of outlet_shop_trade: normal trades are listed while in stock,
// special ones already before they open.
inline constexpr int32 SHOP_TRADE_NORMAL = 0;
inline constexpr int32 SHOP_TRADE_SPECIAL = 1;
inline constexpr int32 SOZAI_TYPE_COUNT = 8;
inline constexpr int32 SOZAI_EXP_MAX = 65535;

// Material points. Types are 1-8; another type is reported, reads 0 and
// writes nothing.
int32 ShopTrade_GetSozaiExp(int32 Key, int32 Count);
int32 ShopTrade_GetSozaiExp_Raw(int32 MonsRow, int32 Count);
int32 ShopTrade_GetSozaiExp_AddExp(int32 Points, int32 Type);
int32 ShopTrage_GetSozaiExp_GetPoint(int32 MonsRow, int32 Type);
int32 ShopTrade_GetNowSozaiExp(int32 Type);
int32 ShopTrade_SetSozaiExp(int32 Value, int32 Type);
int32 ShopTrade_SetStock_GetNeedSozaiExp(int32 TradeRow, int32 Type);
int32 ShopScript_DelItem_GetSozaiExp(int32 StackRow, int32 Count);

// Stock.
int32 ShopTrade_SetStock();
int32 ShopTrade_SetStock_CheckSozaiExp(int32 StockRow);
int32 ShopTrade_SetStock_AddStock(int32 StockRow);
int32 ShopTrade_SetStock_AddStock_Raw(int32 StockRow, int32 Number);
int32 ShopTrade_SetStock_GetTradeItemNum(int32 StockRow);
int32 ShopTrade_SetStock_GetTradeItemNum_Raw(int32 TradeRow);
int32 ShopTrade_FindTargetTrade_t_shop_trade_stock(int32 TradeId);
int32 ShopTrade_GetTradeId(int32 StockRow);
int32 ShopTrade_GetSetFlag(int32 StockRow);
int32 ShopTrade_GetStock(int32 StockRow);
int32 ShopTrade_GetNewFlag(int32 StockRow);
int32 ShopTrade_GetType(int32 TradeRow);
int32 ShopTrade_GetPrice(int32 TradeRow);
int32 ShopTrade_GetItem(int32 TradeRow);
int32 ShopTrade_GetItemLv(int32 TradeRow);
int32 ShopTrade_GetTradeRank(int32 TradeRow);
int32 ShopTrade_GetSortPriority(int32 TradeRow);

// Buying a trade good of a t_shop_goods_list row: 0 when the goods row and
// the stock row were both lowered; 1, with nothing changed, otherwise.
int32 Script_ShopTrade_BuyTradeItem(int32 GoodsRow, int32 Number);
int32 ShopTrade_BuyTradeItem(int32 GoodsRow, int32 Number);
int32 ShopTrade_BuyTradeItem_DecTradeStock(int32 StockRow, int32 Number);
int32 Script_ShopTrade_SetOffNewFlag(int32 GoodsRow);
int32 ShopTrade_SetOffNewFlag(int32 GoodsRow);
int32 ShopTrade_SetOffNewFlag_Raw(int32 StockRow);

// The shop window's sale: -1 when the delete failed, else 1 when the sale
// opened a trade offered by the shop, 0 otherwise.
int32 ShopScript_DelItem_TradeCome(int32 Shop, int32 Key, int32 Count);
int32 Shop_DelItem_TradeCome(int32 Shop, int32 Key, int32 Count);
int32 Shop_DelItem_TradeCome_CheckIsCome(int32 StockRow);
int32 Shop_DelItem_TradeCome_InitTempWork();
int32 Shop_DelItem_TradeCome_GetShopId();
int32 Shop_DelItem_TradeCome_SetShopId(int32 Shop);
int32 Shop_DelItem_TradeCome_GetIsComing();
int32 Shop_DelItem_TradeCome_SetIsComing(int32 Value);
