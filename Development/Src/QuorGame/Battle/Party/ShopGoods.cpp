/*
 * Builds a shop's list of goods in the t_shop_goods_list work and answers queries about its rows.
 * ShopMakeList runs a rebuild: it frees the rows, writes the town goods, adds the special and then
 * the normal trades that pass the town, kind and stock tests, and last copies the default sort ids
 * into the working ones. The list is shared state, so the queries take a goods row and read what
 * the build left there. A km_globalkey of -1 marks a free row, and a build fills rows from 0
 * without gaps, which the final sort-id pass relies on.
 */
#include "Development/Src/QuorGame/Battle/Party/ShopGoods.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentLevel.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/TradeStock.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/WrapMath.h"

namespace
{
using FGoodsRow = FQuorPlanDatat_shop_goods_listSt;
using FShopRow = FQuorPlanDataoutlet_shop_ctrl_generalSt;
using FTradeRow = FQuorPlanDataoutlet_shop_tradeSt;
using FStockRow = FQuorPlanDatat_shop_trade_stockSt;

// Flag index handed to _Prog_GetGlobalFlag; the value read is compared with km_need_progress of
// each goods group.
constexpr int32 StoryFlag = 0;
// Entries of km_town_flag compared between a shop and a trade; both arrays must hold at least this
// many.
constexpr int32 TownCount = 10;

// Values of a shop's km_trade_type, deciding which item sheets it trades. The trade rows have a
// field of the same name with a different meaning: it holds SHOP_TRADE_SPECIAL or
// SHOP_TRADE_NORMAL, so the two must not be compared.
enum class ETradeKind : int32
{
    None = 0,
    All = 1,
    Equipment = 2,
    Materials = 3,
    Tools = 4,
};

FGoodsRow* _Goods(int32 Row)
{
    return BattleRecord_FindRow<FGoodsRow>(PLANDTID_t_shop_goods_list, Row);
}
const FShopRow* _Shop(int32 Shop)
{
    return BattleRecord_FindRow<const FShopRow>(PLANDTID_outlet_shop_ctrl_general, Shop);
}
const FStockRow* _Stock(int32 StockRow)
{
    return BattleRecord_FindRow<const FStockRow>(PLANDTID_t_shop_trade_stock, StockRow);
}
// The trade row of a stock row, nullptr without one.
const FTradeRow* _TradeOfStock(int32 StockRow)
{
    const FStockRow* S = _Stock(StockRow);
    return S ? BattleRecord_FindRow<const FTradeRow>(PLANDTID_outlet_shop_trade, S->km_trade_id) : nullptr;
}
// Rank outweighs priority as long as the priority stays below 256: rank 2 with priority 5 gives
// 517, rank 3 with priority 0 gives 768. A stock of 0 shifts the id by the sold-out band, keeping
// the order within the band.
int32 _TradeSortId(const FTradeRow& T, int32 Stock)
{
    const int32 Id = T.km_trade_rank * 256 + T.km_sort_priority;
    return Stock != 0 ? Id : Id + SHOP_SOLD_OUT_SORT_BAND;
}

// One shop's normal goods of a town goods sheet (every sheet has the same
// members), written into consecutive goods rows after the first free one
// until the list is full.
template <class FTownRow> int32 _BuildNormal(int32 Sheet, int32 First)
{
    const FTownRow* Head = BattleRecord_FindRow<const FTownRow>(Sheet, First);
    if (!Head)
        return 0;
    // The group count is read from the first row only, while the row count and needed progress are
    // read from the first row of each group.
    const int32 Groups = Head->km_group_count;
    const int32 Progress = Battle_Builtin(EBuiltin::_Prog_GetGlobalFlag, 1, StoryFlag);
    // The free row is searched once and then just incremented, without testing that the following
    // rows are free. That holds after ShopMakeList_InitList, because rows are filled from the
    // lowest free one. A full list gives -1 and the loop does not start.
    int32 Slot = ShopMakeList_FindVoidSlot_GoodsListWork();
    const int32 Slots = PartyData_RowCount(PLANDTID_t_shop_goods_list);
    bool bAny = false;
    int32 Row = First;
    for (int32 G = 0; G < Groups && Slot >= 0; ++G)
    {
        const FTownRow* Group = BattleRecord_FindRow<const FTownRow>(Sheet, Row);
        if (!Group)
            break;
        const int32 Rows = Group->km_group_rows;
        // A group the story has not reached is skipped, but Row still advances past it below. With
        // groups of 3 and 4 rows starting at row 10, the second group is read from row 13 whether
        // or not the first was open.
        if (Progress >= Group->km_need_progress)
            for (int32 K = 0; K < Rows; ++K)
            {
                const FTownRow* Item = BattleRecord_FindRow<const FTownRow>(Sheet, Row + K);
                // Running out of sheet rows or list rows ends the build; goods already written
                // stay and still count as a success.
                if (!Item || Slot >= Slots)
                    return bAny ? 1 : 0;
                // Town goods carry trade id -1 and stock 0, which marks them as not coming from a
                // trade.
                ShopMakeList_SetList(Slot, Item->km_globalkey, Item->km_level,
                                     ShopMakeList_GetItemPrice(Item->km_globalkey, Item->km_level), -1, 0, 0,
                                     0);
                ShopMakeList_Normal_SetDefaultSortId(Slot,
                                                     ShopMakeList_GetItemDefaultSortId(Item->km_globalkey));
                ++Slot;
                bAny = true;
            }
        Row += Rows;
    }
    return bAny ? 1 : 0;
}

// Adds every stock row that passes the shop's town and kind tests and Stock.
int32 _AddTrades(int32 Shop, int32 Stock(int32))
{
    const int32 Rows = PartyData_RowCount(PLANDTID_t_shop_trade_stock);
    // ShopMakeList_TradeAdd reports nothing back, so trades that no longer fit in the list are
    // dropped silently and the result is still 1.
    for (int32 Row = 0; Row < Rows; ++Row)
        if (ShopMakeList_Trade_CheckCity(Shop, Row) && ShopMakeList_Trade_CheckTradeType(Shop, Row) &&
            Stock(Row))
            ShopMakeList_TradeAdd(Row);
    return 1;
}
} // namespace

int32 Script_ShopMakeList(int32 Shop)
{
    return ShopMakeList(Shop);
}
BATTLE_FUNCTION(Script_ShopMakeList, 1)

int32 ShopMakeList(int32 Shop)
{
    // Must come first: the later steps look for rows with key -1, so goods of the previous shop
    // would otherwise stay listed and take up room.
    ShopMakeList_InitList();
    // Each step is stored in its own variable so that a failed one does not keep the later ones
    // from running. The order also sets who gets the rows when the list is short: town goods, then
    // special trades, then normal ones.
    const bool bNormal = ShopMakeList_Normal(Shop) == 1;
    const bool bSp = ShopMakeList_TradeSp(Shop) == 1;
    const bool bTrade = ShopMakeList_TradeNormal(Shop) == 1;
    const bool bSort = ShopMakeList_SetSortID() == 1;
    // Here 0 means success, the reverse of the steps, which return 1. Only ShopMakeList_Normal can
    // return anything else, so a result of 1 means that no town goods were written; trades may
    // still be listed.
    return bNormal && bSp && bTrade && bSort ? 0 : 1;
}
BATTLE_FUNCTION(ShopMakeList, 1)

int32 ShopMakeList_InitList()
{
    const int32 Rows = PartyData_RowCount(PLANDTID_t_shop_goods_list);
    for (int32 Row = 0; Row < Rows; ++Row)
        if (_Goods(Row))
        {
            ShopMakeList_SetList(Row, -1, 0, 0, -1, 0, 0, -1);
            ShopMakeList_SetDefaultSortId(Row, -1);
        }
    return -1;
}
BATTLE_FUNCTION(ShopMakeList_InitList, 0)

int32 ShopMakeList_Normal(int32 Shop)
{
    const int32 Key = ShopMakeList_GetGoodsList(Shop);
    const int32 Row = ItemKey_Row(Key);
    switch (ItemKey_Sheet(Key))
    {
// Makes one case per entry of VDK_SHOP_GOODS_SHEETS. The same list defines the ShopMakeList_Normal
// functions below, so a sheet added there gets both its case and its builder.
#define VDK_SHOP_GOODS_CASE(Code, Sheet, Struct)                                                             \
    case PLANDTID_##Sheet:                                                                                   \
        return ShopMakeList_Normal##Code(Row);
        VDK_SHOP_GOODS_SHEETS(VDK_SHOP_GOODS_CASE)
#undef VDK_SHOP_GOODS_CASE
        default:
            return 0;
    }
}
BATTLE_FUNCTION(ShopMakeList_Normal, 1)

#define VDK_SHOP_GOODS_DEFINE(Code, Sheet, Struct)                                                           \
    int32 ShopMakeList_Normal##Code(int32 Row)                                                               \
    {                                                                                                        \
        return _BuildNormal<FQuorPlanData##Struct##St>(PLANDTID_##Sheet, Row);                               \
    }                                                                                                        \
    BATTLE_FUNCTION(ShopMakeList_Normal##Code, 1)
VDK_SHOP_GOODS_SHEETS(VDK_SHOP_GOODS_DEFINE)
#undef VDK_SHOP_GOODS_DEFINE

int32 ShopMakeList_TradeSp(int32 Shop)
{
    // A shop without trades is a success, not a failure, and saves the scan of the stock work.
    if (ShopMakeList_Trade_CheckTradeShop(Shop) == 0)
        return 1;
    return _AddTrades(Shop, ShopMakeList_Trade_CheckStockSp);
}
BATTLE_FUNCTION(ShopMakeList_TradeSp, 1)

int32 ShopMakeList_TradeNormal(int32 Shop)
{
    // Needs no trade shop test of its own: for kind None, ShopMakeList_Trade_CheckTradeType
    // refuses each row.
    return _AddTrades(Shop, ShopMakeList_Trade_CheckStockNormal);
}
BATTLE_FUNCTION(ShopMakeList_TradeNormal, 1)

int32 ShopMakeList_TradeAdd(int32 StockRow)
{
    const FStockRow* S = _Stock(StockRow);
    const FTradeRow* T = _TradeOfStock(StockRow);
    // Searched anew for each trade, so special and normal trades continue after whatever is
    // already listed. A full list gives -1 and the trade is left out.
    const int32 Slot = ShopMakeList_FindVoidSlot_GoodsListWork();
    if (!S || !T || Slot < 0)
        return -1;
    ShopMakeList_SetList(Slot, T->km_globalkey, T->km_level, T->km_price, S->km_trade_id, S->km_stock,
                         S->km_new_flag, 0);
    ShopMakeList_SetDefaultSortId(Slot, _TradeSortId(*T, S->km_stock));
    return -1;
}
BATTLE_FUNCTION(ShopMakeList_TradeAdd, 1)

int32 ShopMakeList_SetSortID()
{
    const int32 Rows = PartyData_RowCount(PLANDTID_t_shop_goods_list);
    for (int32 Row = 0; Row < Rows; ++Row)
    {
        FGoodsRow* G = _Goods(Row);
        // The first free row ends the pass, since no filled row can follow it after a build.
        if (!G || G->km_globalkey == -1)
            break;
        G->km_sort_id = G->km_default_sort_id;
    }
    return 1;
}
BATTLE_FUNCTION(ShopMakeList_SetSortID, 0)

int32 ShopMakeList_Trade_CheckCity(int32 Shop, int32 StockRow)
{
    const FShopRow* S = _Shop(Shop);
    const FTradeRow* T = _TradeOfStock(StockRow);
    if (!S || !T)
        return 0;
    // One town flagged on both sides is enough: a shop in town 2 accepts a trade flagged for towns
    // 2 and 5.
    for (int32 Town = 0; Town < TownCount; ++Town)
        if (S->km_town_flag[Town] == 1 && T->km_town_flag[Town] == 1)
            return 1;
    return 0;
}
BATTLE_FUNCTION(ShopMakeList_Trade_CheckCity, 2)

int32 ShopMakeList_Trade_CheckTradeType(int32 Shop, int32 StockRow)
{
    const FTradeRow* T = _TradeOfStock(StockRow);
    if (!T)
        return 0;
    const int32 Sheet = ItemKey_Sheet(T->km_globalkey);
    switch (ETradeKind(ShopMakeList_Trade_GetShopTradeType(Shop)))
    {
        case ETradeKind::All:
            return 1;
        case ETradeKind::Equipment:
            return Sheet == PLANDTID_equipment_data ? 1 : 0;
        case ETradeKind::Materials:
            return Sheet == PLANDTID_item_material ? 1 : 0;
        case ETradeKind::Tools:
            return Sheet == PLANDTID_item_dougu ? 1 : 0;
        default:
            return 0;
    }
}
BATTLE_FUNCTION(ShopMakeList_Trade_CheckTradeType, 2)

int32 ShopMakeList_Trade_CheckStockSp(int32 StockRow)
{
    const FTradeRow* T = _TradeOfStock(StockRow);
    return T && T->km_trade_type == SHOP_TRADE_SPECIAL && ShopMakeList_Trade_CheckStock_SpType(StockRow) ? 1
                                                                                                         : 0;
}
BATTLE_FUNCTION(ShopMakeList_Trade_CheckStockSp, 1)

int32 ShopMakeList_Trade_CheckStockNormal(int32 StockRow)
{
    const FTradeRow* T = _TradeOfStock(StockRow);
    return T && T->km_trade_type == SHOP_TRADE_NORMAL && ShopMakeList_Trade_CheckStock_NormalType(StockRow)
               ? 1
               : 0;
}
BATTLE_FUNCTION(ShopMakeList_Trade_CheckStockNormal, 1)

int32 ShopMakeList_Trade_CheckStock_SpType(int32 StockRow)
{
    const FStockRow* S = _Stock(StockRow);
    // A sold-out special trade stays listed while km_set_flag is 0 and then gets its sort id from
    // the sold-out band; with the flag set it disappears at stock 0.
    return S && (S->km_set_flag == 0 || S->km_stock != 0) ? 1 : 0;
}
BATTLE_FUNCTION(ShopMakeList_Trade_CheckStock_SpType, 1)

int32 ShopMakeList_Trade_CheckStock_NormalType(int32 StockRow)
{
    const FStockRow* S = _Stock(StockRow);
    // Unlike special trades, normal ones are dropped as soon as their stock is 0, whatever
    // km_set_flag says.
    return S && S->km_stock != 0 ? 1 : 0;
}
BATTLE_FUNCTION(ShopMakeList_Trade_CheckStock_NormalType, 1)

int32 ShopMakeList_Trade_CheckTradeShop(int32 Shop)
{
    return ShopMakeList_Trade_GetShopTradeType(Shop) != int32(ETradeKind::None) ? 1 : 0;
}
BATTLE_FUNCTION(ShopMakeList_Trade_CheckTradeShop, 1)

int32 ShopMakeList_Trade_GetShopTradeType(int32 Shop)
{
    const FShopRow* S = _Shop(Shop);
    return S ? S->km_trade_type : 0;
}
BATTLE_FUNCTION(ShopMakeList_Trade_GetShopTradeType, 1)

int32 ShopMakeList_GetGoodsList(int32 Shop)
{
    const FShopRow* S = _Shop(Shop);
    return S ? S->km_goods_list_key : -1;
}
BATTLE_FUNCTION(ShopMakeList_GetGoodsList, 1)

int32 ShopMakeList_CheckIsSpTrade(int32 GoodsRow)
{
    const FGoodsRow* G = _Goods(GoodsRow);
    // Answers 1 only for a special trade that is sold out. Town goods leave here by their trade id
    // of -1, and trades still in stock by their count.
    if (!G || G->km_trade_id == -1 || G->km_stock != 0)
        return 0;
    const FTradeRow* T = BattleRecord_FindRow<const FTradeRow>(PLANDTID_outlet_shop_trade, G->km_trade_id);
    return T && T->km_trade_type == SHOP_TRADE_SPECIAL ? 1 : 0;
}
BATTLE_FUNCTION(ShopMakeList_CheckIsSpTrade, 1)

int32 Script_ShopMakeList_CheckIsSpTrade(int32 GoodsRow)
{
    return ShopMakeList_CheckIsSpTrade(GoodsRow);
}
BATTLE_FUNCTION(Script_ShopMakeList_CheckIsSpTrade, 1)

// A negative number would raise the stock past its byte; it is refused too.
int32 ShopMakeList_DecTradeStock(int32 GoodsRow, int32 Number)
{
    FGoodsRow* G = _Goods(GoodsRow);
    if (!G)
        return 0;
    // The sign is tested first, so the subtraction is never made with a negative number and cannot
    // overflow. With a stock of 5, buying 3 leaves 2 and buying 6 is refused with the stock
    // unchanged.
    if (Number < 0 || G->km_stock - Number < 0)
    {
        Battle_Assert(0, "buy_num is over stock!");
        return 0;
    }
    // Only the goods row is lowered; the t_shop_trade_stock row it was filled from is not written
    // here, and the sort ids stay as they were even at stock 0.
    G->km_stock = u_char(G->km_stock - Number);
    return 1;
}
BATTLE_FUNCTION(ShopMakeList_DecTradeStock, 2)

int32 ShopMakeList_GetTradeId(int32 GoodsRow)
{
    const FGoodsRow* G = _Goods(GoodsRow);
    return G ? G->km_trade_id : -1;
}
BATTLE_FUNCTION(ShopMakeList_GetTradeId, 1)

int32 ShopMakeList_GetTradeNum(int32 GoodsRow)
{
    const FGoodsRow* G = _Goods(GoodsRow);
    return G ? G->km_stock : 0;
}
BATTLE_FUNCTION(ShopMakeList_GetTradeNum, 1)

int32 ShopMakeList_GetPrice(int32 GoodsRow)
{
    const FGoodsRow* G = _Goods(GoodsRow);
    return G ? G->km_price : 0;
}
BATTLE_FUNCTION(ShopMakeList_GetPrice, 1)

int32 ShopMakeList_GetDefaultSortId(int32 GoodsRow)
{
    const FGoodsRow* G = _Goods(GoodsRow);
    return G ? G->km_default_sort_id : -1;
}
BATTLE_FUNCTION(ShopMakeList_GetDefaultSortId, 1)

int32 ShopMakeList_GetParam(int32 GoodsRow, int32 Param)
{
    // Tested here because the getters differ on a missing row: the price getter would give 0,
    // which could pass for a real price, while this function answers -1.
    if (!_Goods(GoodsRow))
        return -1;
    switch (Param)
    {
        case SHOP_PARAM_DEFAULT_SORT_ID:
            return ShopMakeList_GetDefaultSortId(GoodsRow);
        case SHOP_PARAM_PRICE:
            return ShopMakeList_GetPrice(GoodsRow);
        default:
            return -1;
    }
}
BATTLE_FUNCTION(ShopMakeList_GetParam, 2)

int32 ShopMakeList_GetParam_from_Globalkey(int32 Key, int32 Param)
{
    // The key must name a row of the goods list itself, not the item sold in it; a key of another
    // sheet gives -1.
    return ItemKey_Sheet(Key) == PLANDTID_t_shop_goods_list ? ShopMakeList_GetParam(ItemKey_Row(Key), Param)
                                                            : -1;
}
BATTLE_FUNCTION(ShopMakeList_GetParam_from_Globalkey, 2)

int32 ShopMakeList_SetList(int32 GoodsRow, int32 Key, int32 Level, int32 Price, int32 TradeId, int32 Stock,
                           int32 NewFlag, int32 SortId)
{
    if (FGoodsRow* G = _Goods(GoodsRow))
    {
        G->km_globalkey = Key;
        // Level, stock and new flag are cut to a byte, so a stock of 256 would be stored as 0. The
        // trade id goes into a signed short, which keeps the -1 for no trade intact.
        // km_default_sort_id is not touched, so callers set it separately.
        G->km_level = u_char(Level);
        G->km_price = Price;
        G->km_trade_id = s_short(TradeId);
        G->km_stock = u_char(Stock);
        G->km_new_flag = u_char(NewFlag);
        G->km_sort_id = SortId;
    }
    return -1;
}
BATTLE_FUNCTION(ShopMakeList_SetList, 8)

int32 ShopMakeList_SetDefaultSortId(int32 GoodsRow, int32 Value)
{
    if (FGoodsRow* G = _Goods(GoodsRow))
        G->km_default_sort_id = Value;
    return -1;
}
BATTLE_FUNCTION(ShopMakeList_SetDefaultSortId, 2)

int32 ShopMakeList_Normal_SetDefaultSortId(int32 GoodsRow, int32 Value)
{
    // Shifts town goods by a band that trades do not get. The wrapping add keeps an extreme sort
    // id from being a signed overflow.
    return ShopMakeList_SetDefaultSortId(GoodsRow, appWrapAdd(Value, SHOP_NORMAL_SORT_BAND));
}
BATTLE_FUNCTION(ShopMakeList_Normal_SetDefaultSortId, 2)

int32 ShopMakeList_FindVoidSlot_GoodsListWork()
{
    const int32 Rows = PartyData_RowCount(PLANDTID_t_shop_goods_list);
    for (int32 Row = 0; Row < Rows; ++Row)
        if (const FGoodsRow* G = _Goods(Row); G && G->km_globalkey == -1)
            return Row;
    return -1;
}
BATTLE_FUNCTION(ShopMakeList_FindVoidSlot_GoodsListWork, 0)

int32 ShopMakeList_GetItemPrice(int32 Key, int32 Level)
{
    const int32 Sheet = ItemKey_Sheet(Key);
    if (Sheet == PLANDTID_equipment_data)
        return ShopMakeList_GetEqPrice(Key, Level);
    // The price of stacked items does not depend on Level. Sheets that are neither equipment nor
    // stacked give 0.
    if (PartyItems_IsStackSheet(Sheet))
        return ItemCommon_GetBuyPrice(Key);
    return 0;
}
BATTLE_FUNCTION(ShopMakeList_GetItemPrice, 2)

int32 ShopMakeList_GetEqPrice(int32 Key, int32 Level)
{
    const int32 Price =
        ShopMakeList_CalcEqPrice(ItemCommon_GetBuyPrice(Key), Weapon_GetPriceHosei(Key, Level));
    // Equipment costs at least 1, so a low base price that the level correction rounds down to 0
    // does not make it free.
    return Clamp(Price, 1, SHOP_PRICE_MAX);
}
BATTLE_FUNCTION(ShopMakeList_GetEqPrice, 2)

int32 ShopMakeList_CalcEqPrice(int32 A, int32 B)
{
    // B is a percentage: 250 at 120 gives 300, and 55 at 50 gives 27, as the division drops the
    // fraction. The product is made in 64 bits because 3,000,000 times 1,000 already exceeds an
    // int32.
    return PartyData_HoldMoney(int64(A) * B / 100);
}
BATTLE_FUNCTION(ShopMakeList_CalcEqPrice, 2)

int32 ShopMakeList_GetItemDefaultSortId(int32 Key)
{
    // Equipment is looked up by its row in the sheet, other items by the whole key.
    if (ItemKey_Sheet(Key) == PLANDTID_equipment_data)
        return Weapon_GetDefaultSortId(ItemKey_Row(Key));
    return ItemCommon_GetDefaultSortId(Key);
}
BATTLE_FUNCTION(ShopMakeList_GetItemDefaultSortId, 1)
