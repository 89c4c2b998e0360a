/*
 * Turns sold monster items into material points, opens trades whose point needs are met, and sells
 * from their stock. ShopTrade_GetSozaiExp adds the points to the pool and then lets
 * ShopTrade_SetStock test the stock rows that are not opened yet. Buying is a separate path: it
 * starts at a goods row, finds the stock row by trade id and lowers both. Shop_DelItem_TradeCome
 * wraps a sale and learns through two temp-work values whether a trade opened for that shop. State
 * lives in table rows that are looked up again on each call; a missing row reads as a default and
 * takes no write.
 */
#include "Development/Src/QuorGame/Battle/Party/TradeStock.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/ShopGoods.h"
#include "Platform/Core/Math.h"

namespace
{
using FTradeRow = FQuorPlanDataoutlet_shop_tradeSt;
using FStockRow = FQuorPlanDatat_shop_trade_stockSt;
using FSozaiRow = FQuorPlanDatat_shop_trade_sozaiSt;
using FItemMonsRow = FQuorPlanDataitem_monsSt;
using FPartyItemRow = FQuorPlanDatat_party_itemSt;
using FTempRow = FQuorPlanDatat_temp_workSt;

constexpr int32 TempShopId = 0;
constexpr int32 TempIsComing = 1;

const FTradeRow* _Trade(int32 TradeRow)
{
    return BattleRecord_FindRow<const FTradeRow>(PLANDTID_outlet_shop_trade, TradeRow);
}
FStockRow* _Stock(int32 StockRow)
{
    return BattleRecord_FindRow<FStockRow>(PLANDTID_t_shop_trade_stock, StockRow);
}
FSozaiRow* _Pool()
{
    return BattleRecord_FindRow<FSozaiRow>(PLANDTID_t_shop_trade_sozai, 0);
}
s_int* _Temp(int32 Index)
{
    // The temp row keeps its values between calls, so a sale has to set both slots before it
    // relies on them.
    FTempRow* T = BattleRecord_FindRow<FTempRow>(PLANDTID_t_temp_work, 0);
    return T ? &T->km_value[Index] : nullptr;
}
// False (reported) for a type outside 1-8.
bool _IsType(int32 Type)
{
    // Types count from 1 while the point arrays count from 0: type 1 is element 0 and type 8 is
    // element 7. The methods that index with Type - 1 call this first, which keeps the index
    // within 0-7.
    if (Type >= 1 && Type <= SOZAI_TYPE_COUNT)
        return true;
    Battle_Assert(0, "Invalid sozai_type! (%d)", Type);
    return false;
}
// "buy_num is over stock!" unless Number pieces can be taken from Stock.
bool _CanTake(int32 Stock, int32 Number)
{
    // Taking everything is allowed: stock 3 with Number 3 leaves 0, while Number 4 is refused. A
    // negative Number is refused as well, since subtracting it would raise the stock.
    if (Number >= 0 && Stock - Number >= 0)
        return true;
    Battle_Assert(0, "buy_num is over stock!");
    return false;
}
} // namespace

int32 ShopTrade_GetSozaiExp(int32 Key, int32 Count)
{
    // The key carries both a sheet and a row; items of sheets other than item_mons pay nothing.
    if (Count > 0 && ItemKey_Sheet(Key) == PLANDTID_item_mons)
    {
        // All types are paid in before the stock pass, so a trade that needs several types is
        // tested against the complete pool. The raw call alone adds points but opens no trade.
        ShopTrade_GetSozaiExp_Raw(ItemKey_Row(Key), Count);
        ShopTrade_SetStock();
    }
    return -1;
}
BATTLE_FUNCTION(ShopTrade_GetSozaiExp, 2)

// Count x point is taken wide: a large count holds the pool at the top.
int32 ShopTrade_GetSozaiExp_Raw(int32 MonsRow, int32 Count)
{
    // One sale can pay into several types; a type with no points is skipped. With Count 1,000,000
    // and Point 3,000 the product 3,000,000,000 would not fit an int32, so it is limited to 65,535
    // before the cast.
    for (int32 Type = 1; Type <= SOZAI_TYPE_COUNT; ++Type)
        if (const int32 Point = ShopTrage_GetSozaiExp_GetPoint(MonsRow, Type); Point > 0)
            ShopTrade_GetSozaiExp_AddExp(int32(Min<int64>(int64(Count) * Point, SOZAI_EXP_MAX)), Type);
    return -1;
}
BATTLE_FUNCTION(ShopTrade_GetSozaiExp_Raw, 2)

int32 ShopTrade_GetSozaiExp_AddExp(int32 Points, int32 Type)
{
    if (!_IsType(Type))
        return -1;
    // The sum is clamped before it is stored because the pool field has 16 bits: 65,000 + 1,000
    // becomes 65,535 instead of wrapping to 464. Negative Points lower the pool, but not below 0.
    const int64 Sum = int64(ShopTrade_GetNowSozaiExp(Type)) + Points;
    ShopTrade_SetSozaiExp(int32(Clamp<int64>(Sum, 0, SOZAI_EXP_MAX)), Type);
    return -1;
}
BATTLE_FUNCTION(ShopTrade_GetSozaiExp_AddExp, 2)

int32 ShopTrage_GetSozaiExp_GetPoint(int32 MonsRow, int32 Type)
{
    if (!_IsType(Type))
        return 0;
    const FItemMonsRow* M = BattleRecord_FindRow<const FItemMonsRow>(PLANDTID_item_mons, MonsRow);
    return M ? M->km_sozai_point[Type - 1] : 0;
}
BATTLE_FUNCTION(ShopTrage_GetSozaiExp_GetPoint, 2)

int32 ShopTrade_GetNowSozaiExp(int32 Type)
{
    if (!_IsType(Type))
        return 0;
    const FSozaiRow* P = _Pool();
    return P ? P->km_sozai_exp[Type - 1] : 0;
}
BATTLE_FUNCTION(ShopTrade_GetNowSozaiExp, 1)

int32 ShopTrade_SetSozaiExp(int32 Value, int32 Type)
{
    if (!_IsType(Type))
        return -1;
    // The cast keeps only the low 16 bits, so callers pass a value already held within 0-65535, as
    // ShopTrade_GetSozaiExp_AddExp does.
    if (FSozaiRow* P = _Pool())
        P->km_sozai_exp[Type - 1] = u_short(Value);
    return -1;
}
BATTLE_FUNCTION(ShopTrade_SetSozaiExp, 2)

int32 ShopTrade_SetStock_GetNeedSozaiExp(int32 TradeRow, int32 Type)
{
    if (!_IsType(Type))
        return 0;
    const FTradeRow* T = _Trade(TradeRow);
    return T ? T->km_need_sozai_exp[Type - 1] : 0;
}
BATTLE_FUNCTION(ShopTrade_SetStock_GetNeedSozaiExp, 2)

int32 ShopScript_DelItem_GetSozaiExp(int32 StackRow, int32 Count)
{
    // The item key is read from the stack row itself, so this has to run while the row still holds
    // the sold item; a row whose key is -1 pays nothing.
    const FPartyItemRow* S = BattleRecord_FindRow<const FPartyItemRow>(PLANDTID_t_party_item, StackRow);
    if (S && S->km_globalkey != -1 && Count > 0)
        ShopTrade_GetSozaiExp(S->km_globalkey, Count);
    return -1;
}
BATTLE_FUNCTION(ShopScript_DelItem_GetSozaiExp, 2)

int32 ShopTrade_SetStock()
{
    // A row with its set flag raised is skipped, so this pass gives a trade its first stock once
    // and does not refill it after it sells out. Points are compared but not deducted, so one pool
    // can open several trades in the same pass.
    const int32 Rows = PartyData_RowCount(PLANDTID_t_shop_trade_stock);
    for (int32 Row = 0; Row < Rows; ++Row)
        if (ShopTrade_GetSetFlag(Row) == 0 && ShopTrade_SetStock_CheckSozaiExp(Row))
            ShopTrade_SetStock_AddStock(Row);
    return -1;
}
BATTLE_FUNCTION(ShopTrade_SetStock, 0)

int32 ShopTrade_SetStock_CheckSozaiExp(int32 StockRow)
{
    // The trade id of a stock row is the row number in outlet_shop_trade. Without that row the
    // trade cannot open; otherwise its needs would all read 0 and the test would pass.
    const int32 TradeRow = ShopTrade_GetTradeId(StockRow);
    if (!_Trade(TradeRow))
        return 0;
    for (int32 Type = 1; Type <= SOZAI_TYPE_COUNT; ++Type)
    {
        // Each type with a need above 0 must be reached: a need of 300 fails at 299 points and
        // passes at 300. A trade without any needs passes at once.
        const int32 Need = ShopTrade_SetStock_GetNeedSozaiExp(TradeRow, Type);
        if (Need > 0 && ShopTrade_GetNowSozaiExp(Type) < Need)
            return 0;
    }
    return 1;
}
BATTLE_FUNCTION(ShopTrade_SetStock_CheckSozaiExp, 1)

int32 ShopTrade_SetStock_AddStock(int32 StockRow)
{
    // The amount comes from the trade row that the stock row points to, and is 0 when that row is
    // missing.
    return ShopTrade_SetStock_AddStock_Raw(StockRow, ShopTrade_SetStock_GetTradeItemNum(StockRow));
}
BATTLE_FUNCTION(ShopTrade_SetStock_AddStock, 1)

int32 ShopTrade_SetStock_AddStock_Raw(int32 StockRow, int32 Number)
{
    FStockRow* S = _Stock(StockRow);
    if (!S)
        return -1;
    // The stock has to be tested before Number is added, because only a row that was empty is
    // marked as new and reported to the running sale. Adding to a row that still has stock leaves
    // its new flag as it was.
    if (S->km_stock == 0)
    {
        S->km_new_flag = 1;
        Shop_DelItem_TradeCome_CheckIsCome(StockRow);
    }
    // Raised on every addition, also one made directly through this method, so ShopTrade_SetStock
    // will pass over the row from then on.
    S->km_set_flag = 1;
    S->km_stock = u_char(S->km_stock + Number);
    return -1;
}
BATTLE_FUNCTION(ShopTrade_SetStock_AddStock_Raw, 2)

int32 ShopTrade_SetStock_GetTradeItemNum(int32 StockRow)
{
    return ShopTrade_SetStock_GetTradeItemNum_Raw(ShopTrade_GetTradeId(StockRow));
}
BATTLE_FUNCTION(ShopTrade_SetStock_GetTradeItemNum, 1)

int32 ShopTrade_SetStock_GetTradeItemNum_Raw(int32 TradeRow)
{
    const FTradeRow* T = _Trade(TradeRow);
    return T ? T->km_trade_item_num : 0;
}
BATTLE_FUNCTION(ShopTrade_SetStock_GetTradeItemNum_Raw, 1)

int32 ShopTrade_FindTargetTrade_t_shop_trade_stock(int32 TradeId)
{
    // Stock rows are searched by trade id because their row number need not equal it. The first
    // match wins; callers must handle -1.
    const int32 Rows = PartyData_RowCount(PLANDTID_t_shop_trade_stock);
    for (int32 Row = 0; Row < Rows; ++Row)
        if (const FStockRow* S = _Stock(Row); S && S->km_trade_id == TradeId)
            return Row;
    Battle_Assert(0, "can't find (%d) in t_shop_trade_stock.trade_id", TradeId);
    return -1;
}
BATTLE_FUNCTION(ShopTrade_FindTargetTrade_t_shop_trade_stock, 1)

// Stock-row and trade-row reads, X(name, row, field, default).
#define VDK_TRADE_READS(X)                                                                                   \
    X(ShopTrade_GetTradeId, _Stock, km_trade_id, -1)                                                         \
    X(ShopTrade_GetSetFlag, _Stock, km_set_flag, 0)                                                          \
    X(ShopTrade_GetStock, _Stock, km_stock, 0)                                                               \
    X(ShopTrade_GetNewFlag, _Stock, km_new_flag, 0)                                                          \
    X(ShopTrade_GetType, _Trade, km_trade_type, -1)                                                          \
    X(ShopTrade_GetPrice, _Trade, km_price, 0)                                                               \
    X(ShopTrade_GetItem, _Trade, km_globalkey, -1)                                                           \
    X(ShopTrade_GetItemLv, _Trade, km_level, 0)                                                              \
    X(ShopTrade_GetTradeRank, _Trade, km_trade_rank, 0)                                                      \
    X(ShopTrade_GetSortPriority, _Trade, km_sort_priority, 0)
#define VDK_TRADE_READ_DEFINE(Name, Find, Field, Default)                                                    \
    int32 Name(int32 Row)                                                                                    \
    {                                                                                                        \
        const auto* R = Find(Row);                                                                           \
        return R ? int32(R->Field) : Default;                                                                \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
VDK_TRADE_READS(VDK_TRADE_READ_DEFINE)
#undef VDK_TRADE_READ_DEFINE

int32 Script_ShopTrade_BuyTradeItem(int32 GoodsRow, int32 Number)
{
    return ShopTrade_BuyTradeItem(GoodsRow, Number);
}
BATTLE_FUNCTION(Script_ShopTrade_BuyTradeItem, 2)

// The stock row is checked before the goods row is lowered, so a refusal of
// either leaves both as they were.
int32 ShopTrade_BuyTradeItem(int32 GoodsRow, int32 Number)
{
    // A goods row with trade id -1 is not a trade good and is refused before the search, which
    // would report an error for it.
    const int32 TradeId = ShopMakeList_GetTradeId(GoodsRow);
    if (TradeId == -1)
        return 1;
    const int32 StockRow = ShopTrade_FindTargetTrade_t_shop_trade_stock(TradeId);
    if (StockRow < 0 || !_CanTake(ShopTrade_GetStock(StockRow), Number))
        return 1;
    if (ShopMakeList_DecTradeStock(GoodsRow, Number) != 1)
        return 1;
    // The two lowering steps answer 1 for success, while this method answers 0 for success, so the
    // result is turned round here.
    return ShopTrade_BuyTradeItem_DecTradeStock(StockRow, Number) == 1 ? 0 : 1;
}
BATTLE_FUNCTION(ShopTrade_BuyTradeItem, 2)

int32 ShopTrade_BuyTradeItem_DecTradeStock(int32 StockRow, int32 Number)
{
    // The stock is checked again because this method can also be called on its own. Here 1 means
    // the stock was lowered and 0 means nothing changed.
    FStockRow* S = _Stock(StockRow);
    if (!S || !_CanTake(S->km_stock, Number))
        return 0;
    S->km_stock = u_char(S->km_stock - Number);
    return 1;
}
BATTLE_FUNCTION(ShopTrade_BuyTradeItem_DecTradeStock, 2)

int32 Script_ShopTrade_SetOffNewFlag(int32 GoodsRow)
{
    return ShopTrade_SetOffNewFlag(GoodsRow);
}
BATTLE_FUNCTION(Script_ShopTrade_SetOffNewFlag, 1)

int32 ShopTrade_SetOffNewFlag(int32 GoodsRow)
{
    // Answers 0 both for a goods row that is no trade good and after clearing the flag; 1 means
    // that no stock row carries the trade id.
    const int32 TradeId = ShopMakeList_GetTradeId(GoodsRow);
    if (TradeId == -1)
        return 0;
    const int32 StockRow = ShopTrade_FindTargetTrade_t_shop_trade_stock(TradeId);
    if (StockRow < 0)
        return 1;
    ShopTrade_SetOffNewFlag_Raw(StockRow);
    return 0;
}
BATTLE_FUNCTION(ShopTrade_SetOffNewFlag, 1)

int32 ShopTrade_SetOffNewFlag_Raw(int32 StockRow)
{
    if (FStockRow* S = _Stock(StockRow))
        S->km_new_flag = 0;
    return 1;
}
BATTLE_FUNCTION(ShopTrade_SetOffNewFlag_Raw, 1)

int32 ShopScript_DelItem_TradeCome(int32 Shop, int32 Key, int32 Count)
{
    return Shop_DelItem_TradeCome(Shop, Key, Count);
}
BATTLE_FUNCTION(ShopScript_DelItem_TradeCome, 3)

int32 Shop_DelItem_TradeCome(int32 Shop, int32 Key, int32 Count)
{
    // Both values must be set before the delete: a trade opened during it is compared with this
    // shop, and lowering the flag first keeps the result of an earlier sale from being returned
    // for this one.
    Shop_DelItem_TradeCome_SetShopId(Shop);
    Shop_DelItem_TradeCome_SetIsComing(0);
    if (ShopScript_DelItem(Key, Count) != 0)
        return -1;
    return Shop_DelItem_TradeCome_GetIsComing() == 1 ? 1 : 0;
}
BATTLE_FUNCTION(Shop_DelItem_TradeCome, 3)

int32 Shop_DelItem_TradeCome_CheckIsCome(int32 StockRow)
{
    // Shop is -1 after Shop_DelItem_TradeCome_InitTempWork or without a temp row, so stock added
    // outside a sale reports nothing. The flag is only raised here, so when one sale opens several
    // trades, a single one offered by the shop is enough.
    const int32 Shop = Shop_DelItem_TradeCome_GetShopId();
    if (StockRow != -1 && Shop != -1 && ShopMakeList_Trade_CheckCity(Shop, StockRow) &&
        ShopMakeList_Trade_CheckTradeType(Shop, StockRow))
        Shop_DelItem_TradeCome_SetIsComing(1);
    return -1;
}
BATTLE_FUNCTION(Shop_DelItem_TradeCome_CheckIsCome, 1)

int32 Shop_DelItem_TradeCome_InitTempWork()
{
    // Shop_DelItem_TradeCome leaves its shop id in place when it returns; this puts back -1, the
    // value for no selling shop.
    Shop_DelItem_TradeCome_SetShopId(-1);
    Shop_DelItem_TradeCome_SetIsComing(0);
    return -1;
}
BATTLE_FUNCTION(Shop_DelItem_TradeCome_InitTempWork, 0)

int32 Shop_DelItem_TradeCome_GetShopId()
{
    const s_int* V = _Temp(TempShopId);
    return V ? *V : -1;
}
BATTLE_FUNCTION(Shop_DelItem_TradeCome_GetShopId, 0)

int32 Shop_DelItem_TradeCome_SetShopId(int32 Shop)
{
    if (s_int* V = _Temp(TempShopId))
        *V = Shop;
    return -1;
}
BATTLE_FUNCTION(Shop_DelItem_TradeCome_SetShopId, 1)

int32 Shop_DelItem_TradeCome_GetIsComing()
{
    const s_int* V = _Temp(TempIsComing);
    return V ? *V : 0;
}
BATTLE_FUNCTION(Shop_DelItem_TradeCome_GetIsComing, 0)

int32 Shop_DelItem_TradeCome_SetIsComing(int32 Value)
{
    if (s_int* V = _Temp(TempIsComing))
        *V = Value;
    return -1;
}
BATTLE_FUNCTION(Shop_DelItem_TradeCome_SetIsComing, 1)
