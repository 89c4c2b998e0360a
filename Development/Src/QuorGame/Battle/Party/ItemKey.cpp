/*
 * Answers questions about an item from its packed key: what kind it is, what its data row says,
 * and what the party's stores and logs hold for it. Queries by key split it into sheet and row,
 * pick equipment or a stack kind by the sheet, and read the field through one shared row template,
 * which the by-row functions use directly. The party side scans the store and log sheets for a
 * matching key or equipment row, and takes a store row with key -1 as free. State lives in those
 * sheets, so a flag written here is seen by the next query. The setters change existing rows and
 * add none, so an item needs its row before its flag can be set.
 */
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Platform/Core/Math.h"

namespace
{
using FPartyItemRow = FQuorPlanDatat_party_itemSt;
using FStoreWeaponRow = FQuorPlanDatat_party_equipment_weaponSt;
using FStoreAccessoryRow = FQuorPlanDatat_party_equipment_accessorySt;
using FAccessoryLogRow = FQuorPlanDatat_accessory_get_logSt;

// The row of Key when it is a valid key of Sheet, else -1.
int32 _RowOf(int32 Key, int32 Sheet)
{
    // Key -1 is answered before the helper is called. Max folds lower codes, such as the -2 that
    // ItemCheck_FindVoidSlot_from_Globalkey tells apart, into -1, so callers here need one test,
    // Row >= 0.
    return Key == -1 ? -1 : Max(Common_IsInvalidGlobalKey(Key, Sheet), -1);
}

// The stack-item kinds: sheet, category define, word sheet of the names and
// the offset of their sort ids.
struct FStackKind
{
    int32 Sheet;
    int32 Category;
    int32 WordSheet;
    // Added to a row's own sort id so that the kinds fall into separate bands: own id 10 becomes
    // 10 for item_dougu, 4106 for item_mons, 8202 for item_material and 16394 for item_daiji. The
    // bands stay apart while own ids are smaller than the gap to the next offset.
    int32 SortOffset;
};
// A new kind needs an entry here and a case in _WithStackRows; with the entry alone, the getters
// by key would fall back to their default value. The sort offsets are repeated as literals in the
// VDK_ITEM_STACK_ROW_DEFINE uses further down, so change both together or the by-key and by-row
// sort ids will differ.
constexpr FStackKind GStackKinds[] = {
    {PLANDTID_item_daiji, ITEM_CATEGORY_DAIJI, PLANDTID_word_item_daiji, 16384},
    {PLANDTID_item_dougu, ITEM_CATEGORY_DOUGU, PLANDTID_word_item_dougu, 0},
    {PLANDTID_item_material, ITEM_CATEGORY_MATERIAL, PLANDTID_word_item_material, 8192},
    {PLANDTID_item_mons, ITEM_CATEGORY_MONS, PLANDTID_word_item_mons, 4096}};

// The result points into the constant table, so it stays valid and is not freed. Null doubles as
// the test for "not a stack sheet"; the row half of a key is not looked at here.
const FStackKind* _StackKind(int32 Sheet)
{
    for (const FStackKind& K : GStackKinds)
        if (K.Sheet == Sheet)
            return &K;
    return nullptr;
}

// Field reads of a stack-item row; the material row alone has a buy flag.
template <class Row> struct TStackRows
{
    static const Row* Find(int32 Sheet, int32 R) { return BattleRecord_FindRow<const Row>(Sheet, R); }
    // Two different answers mean no price: 0 for a row that does not exist, -1 for a row that
    // exists but is flagged as not for sale. A caller that sums prices has to catch the -1 first.
    static int32 BuyPrice(int32 Sheet, int32 R)
    {
        const Row* P = Find(Sheet, R);
        if (!P)
            return 0;
        // For a row type without this field the requires expression is false and the test is
        // dropped at compile time, so one template serves all the row types. Adding a field of
        // this name to another row struct switches the test on for it with no change here.
        if constexpr (requires { P->km_no_buy_flag; })
            if (P->km_no_buy_flag == 1)
                return -1;
        return P->km_buy_price;
    }
    static int32 SellPrice(int32 Sheet, int32 R)
    {
        const Row* P = Find(Sheet, R);
        // The flag wins over the price: a row priced 300 with the flag set gives -1, not 300.
        return !P ? 0 : (P->km_no_sell_flag == 1 ? -1 : P->km_sell_price);
    }
    static int32 Name(int32 Sheet, int32 R)
    {
        const Row* P = Find(Sheet, R);
        return P ? P->km_name_word_row : 0;
    }
    static int32 NoMenu(int32 Sheet, int32 R)
    {
        const Row* P = Find(Sheet, R);
        return P ? P->km_no_menu_flag : 0;
    }
    static int32 SortId(int32 Sheet, int32 R, int32 Offset)
    {
        const Row* P = Find(Sheet, R);
        // A missing row gives plain 0, not the offset, so it lands at the start of the lowest
        // band. An existing row whose own id is 0 gives the same 0 when the offset is 0.
        return P ? Offset + P->km_default_sort_id : 0;
    }
};
using FDaijiRows = TStackRows<FQuorPlanDataitem_daijiSt>;
using FDouguRows = TStackRows<FQuorPlanDataitem_douguSt>;
using FMaterialRows = TStackRows<FQuorPlanDataitem_materialSt>;
using FMonsRows = TStackRows<FQuorPlanDataitem_monsSt>;
using FEqRows = TStackRows<FEquipmentDataRow>;

// Calls F with the row reader of a stack sheet; Otherwise for another sheet.
template <class F> int32 _WithStackRows(int32 Sheet, int32 Otherwise, F Function)
{
    // The reader object is empty and only carries the row type into the generic lambda. The lambda
    // is compiled for all four readers, so whatever it calls must exist in TStackRows for each of
    // these row types.
    switch (Sheet)
    {
        case PLANDTID_item_daiji:
            return Function(FDaijiRows{});
        case PLANDTID_item_dougu:
            return Function(FDouguRows{});
        case PLANDTID_item_material:
            return Function(FMaterialRows{});
        case PLANDTID_item_mons:
            return Function(FMonsRows{});
        default:
            return Otherwise;
    }
}

// The pointer is not const because the get-flag setters write through it straight into the store
// row.
FPartyItemRow* _PartyItem(int32 Row)
{
    return BattleRecord_FindRow<FPartyItemRow>(PLANDTID_t_party_item, Row);
}

// First row of a store whose key is Key, -1 when none.
template <class Row> int32 _FindKey(int32 Sheet, int32 Key)
{
    // The count is read once, so the store must not grow or shrink during the scan. Duplicates are
    // not reported: the lowest row wins. Called with Key -1 it finds the first free row, which is
    // how ItemCheck_FindVoidSlot uses it.
    const int32 Count = Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, Sheet);
    for (int32 R = 0; R < Count; ++R)
        if (const Row* P = BattleRecord_FindRow<const Row>(Sheet, R); P && P->km_globalkey == Key)
            return R;
    return -1;
}
} // namespace

int32 ItemKey_Sheet(int32 Key)
{
    return Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtID, 1, Key);
}

int32 ItemKey_Row(int32 Key)
{
    return Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtN, 1, Key);
}

int32 ItemCommon_IsInvalid_ItemGlobalkey(int32 Key)
{
    // A 1 means bad, as in the other IsInvalid functions. Nothing here asks whether the sheet is
    // an item kind; use ItemCheck_GetItemCategoryDefine when that matters.
    if (!Common_IsInvalidExcelIndex(ItemKey_Sheet(Key), ItemKey_Row(Key)))
        return 0;
    Battle_Assert(0, "Invalid globalkey!(%d)", Key);
    return 1;
}
BATTLE_FUNCTION(ItemCommon_IsInvalid_ItemGlobalkey, 1)

int32 ItemCommon_IsInvalid_AddAndDelCount(int32 Count)
{
    // Both ends of the range are allowed: 1 and 100 give 0, while 0 and 101 give 1. A zero count
    // is thus an error and not a harmless no-op.
    return Count <= 0 || Count > ITEM_STACK_MAX ? 1 : 0;
}
BATTLE_FUNCTION(ItemCommon_IsInvalid_AddAndDelCount, 1)

int32 ItemCheck_IsEquipment(int32 Key)
{
    // Any negative row counts as "not equipment", so key errors are not told apart here.
    return Equipment_RowOfKey(Key) >= 0 ? 1 : 0;
}
BATTLE_FUNCTION(ItemCheck_IsEquipment, 1)

#define VDK_ITEM_KIND_TESTS(X)                                                                               \
    X(Daiji, item_daiji)                                                                                     \
    X(Dougu, item_dougu)                                                                                     \
    X(Material, item_material)                                                                               \
    X(Mons, item_mons)
#define VDK_ITEM_KIND_TEST_DEFINE(Name, Sheet)                                                               \
    int32 ItemCheck_IsItem##Name(int32 Key)                                                                  \
    {                                                                                                        \
        return _RowOf(Key, PLANDTID_##Sheet) >= 0 ? 1 : 0;                                                   \
    }                                                                                                        \
    BATTLE_FUNCTION(ItemCheck_IsItem##Name, 1)
VDK_ITEM_KIND_TESTS(VDK_ITEM_KIND_TEST_DEFINE)
#undef VDK_ITEM_KIND_TEST_DEFINE

int32 ItemCheck_GetStackItemCategoryDefine(int32 Key)
{
    if (Key == -1)
        return -1;
    // The sheet picks the kind first, then the row is checked against that same sheet. A key into
    // item_material with a good row gives 6; with a row past the end it gives -1, although the
    // sheet matched.
    const FStackKind* K = _StackKind(ItemKey_Sheet(Key));
    return K && _RowOf(Key, K->Sheet) >= 0 ? K->Category : -1;
}
BATTLE_FUNCTION(ItemCheck_GetStackItemCategoryDefine, 1)

int32 ItemCheck_IsStackItem(int32 Key)
{
    const int32 C = ItemCheck_GetStackItemCategoryDefine(Key);
    // Relies on the stack defines being consecutive, 4 to 7, with ITEM_CATEGORY_DOUGU lowest and
    // ITEM_CATEGORY_DAIJI highest. A new stack define outside that span would be answered 0.
    return C >= ITEM_CATEGORY_DOUGU && C <= ITEM_CATEGORY_DAIJI ? 1 : 0;
}
BATTLE_FUNCTION(ItemCheck_IsStackItem, 1)

int32 ItemCheck_GetItemCategoryDefine(int32 Key)
{
    if (Key == -1)
        return -1;
    // Equipment categories run from 0 to 2 and stack defines from 4 to 7, so one number tells the
    // caller both the family and the kind.
    if (ItemKey_Sheet(Key) == PLANDTID_equipment_data)
        return Weapon_GetEqCategory_from_Globalkey(Key);
    return ItemCheck_GetStackItemCategoryDefine(Key);
}
BATTLE_FUNCTION(ItemCheck_GetItemCategoryDefine, 1)

int32 ItemCommon_IsInvalidEquipLevel_Raw(int32 Row, int32 Level)
{
    // A row without a record has no category to judge by, so every level is invalid for it.
    if (!Equipment_FindRow(Row))
        return 1;
    switch (Weapon_GetEqCategory_from_sEQ(Row))
    {
        case EQUIPMENT_CATEGORY_WEAPON:
        case EQUIPMENT_CATEGORY_SHIELD:
            // Both limits are allowed: -9 and 9 give 0, -10 and 10 give 1.
            return Level < -9 || Level > 9 ? 1 : 0;
        case EQUIPMENT_CATEGORY_ACCESSORY:
            return 0;
        // An unknown category is refused, so a new equipment category has no valid level until it
        // gets a case here.
        default:
            return 1;
    }
}
BATTLE_FUNCTION(ItemCommon_IsInvalidEquipLevel_Raw, 2)

int32 ItemCommon_IsInvalidEquipLevel(int32 Key, int32 Level)
{
    return Equipment_ForKey(Key, 1, ItemCommon_IsInvalidEquipLevel_Raw, Level);
}
BATTLE_FUNCTION(ItemCommon_IsInvalidEquipLevel, 2)

int32 ItemCommon_IsInvalidItemLevel(int32 Key, int32 Level)
{
    const int32 Sheet = ItemKey_Sheet(Key);
    if (Sheet == PLANDTID_equipment_data)
        return ItemCommon_IsInvalidEquipLevel(Key, Level);
    // For a stack item the level is ignored and the row is not checked; the sheet alone decides.
    // Keys of any other sheet give 1.
    return _StackKind(Sheet) ? 0 : 1;
}
BATTLE_FUNCTION(ItemCommon_IsInvalidItemLevel, 2)

int32 ItemCommon_GetBuyPrice(int32 Key)
{
    const int32 Sheet = ItemKey_Sheet(Key);
    const int32 Row = ItemKey_Row(Key);
    // Equipment is not among the stack kinds, so it branches off before _WithStackRows, which
    // would answer 0 for it. ItemCommon_GetBuyPrice_Eq reads through the same template, so -1 and
    // 0 mean the same on both paths.
    if (Sheet == PLANDTID_equipment_data)
        return ItemCommon_GetBuyPrice_Eq(Row);
    return _WithStackRows(Sheet, 0, [&](auto Rows) { return Rows.BuyPrice(Sheet, Row); });
}
BATTLE_FUNCTION(ItemCommon_GetBuyPrice, 1)

int32 ItemCommon_GetSellPrice(int32 Key)
{
    const int32 Sheet = ItemKey_Sheet(Key);
    const int32 Row = ItemKey_Row(Key);
    if (Sheet == PLANDTID_equipment_data)
        return ItemCommon_GetSellPrice_Eq(Row);
    // An unknown sheet gives 0, the same as a missing row, which keeps -1 for items that exist but
    // are flagged as not sellable.
    return _WithStackRows(Sheet, 0, [&](auto Rows) { return Rows.SellPrice(Sheet, Row); });
}
BATTLE_FUNCTION(ItemCommon_GetSellPrice, 1)

int32 ItemCommon_GetItemName(int32 Key)
{
    const int32 Sheet = ItemKey_Sheet(Key);
    const int32 Row = ItemKey_Row(Key);
    // Stays -1 unless one of the branches recognises the sheet; the return line uses it as the "no
    // name" mark.
    int32 WordSheet = -1;
    int32 WordRow = 0;
    if (Sheet == PLANDTID_equipment_data)
    {
        WordSheet = PLANDTID_word_equipment;
        WordRow = ItemCommon_GetEqName(Row);
    }
    else if (const FStackKind* K = _StackKind(Sheet))
    {
        WordSheet = K->WordSheet;
        WordRow = _WithStackRows(Sheet, 0, [&](auto Rows) { return Rows.Name(Sheet, Row); });
    }
    // The mask keeps the word row in the low 16 bits so that it cannot spill into the sheet half
    // of the key: -1 would become 65535. An item row that does not exist reads as word row 0, so
    // the result is then the key of row 0 in the word sheet and not -1.
    return WordSheet < 0 ? -1 : Common_MakeGlobalKey(WordSheet, WordRow & 0xFFFF);
}
BATTLE_FUNCTION(ItemCommon_GetItemName, 1)

int32 ItemCommon_GetNoMenuFlag(int32 Key)
{
    const int32 Sheet = ItemKey_Sheet(Key);
    const int32 Row = ItemKey_Row(Key);
    if (Sheet == PLANDTID_equipment_data)
        return Weapon_GetNoMenuFlag_Raw(Row);
    // The fallback is 1 here, unlike the 0 of the price getters, so a key of an unknown sheet is
    // kept out of menus. A missing row in a known stack sheet still reads 0.
    return _WithStackRows(Sheet, 1, [&](auto Rows) { return Rows.NoMenu(Sheet, Row); });
}
BATTLE_FUNCTION(ItemCommon_GetNoMenuFlag, 1)

int32 ItemCommon_GetBreakOnlyFlag(int32 Key)
{
    // The flag is read from material rows alone; keys of other sheets give 0 without a row lookup.
    return ItemKey_Sheet(Key) == PLANDTID_item_material ? ItemCommon_GetBreakOnlyFlag_Raw(ItemKey_Row(Key))
                                                        : 0;
}
BATTLE_FUNCTION(ItemCommon_GetBreakOnlyFlag, 1)

int32 ItemCommon_GetDefaultSortId(int32 Key)
{
    const int32 Sheet = ItemKey_Sheet(Key);
    const FStackKind* K = _StackKind(Sheet);
    // Equipment leaves here too, because the kind table lists stack sheets only, so its sort id is
    // 0. This return also has to come before the lambda, which reads K->SortOffset.
    if (!K)
        return 0;
    const int32 Row = ItemKey_Row(Key);
    // An item_mons row whose own sort id is 25 gives 4096 + 25 = 4121.
    return _WithStackRows(Sheet, 0, [&](auto Rows) { return Rows.SortId(Sheet, Row, K->SortOffset); });
}
BATTLE_FUNCTION(ItemCommon_GetDefaultSortId, 1)

#define VDK_ITEM_ROW_DEFINE(Kind, NameKind, Rows, Sheet)                                                     \
    int32 ItemCommon_GetBuyPrice_##Kind(int32 Row)                                                           \
    {                                                                                                        \
        return Rows::BuyPrice(PLANDTID_##Sheet, Row);                                                        \
    }                                                                                                        \
    BATTLE_FUNCTION(ItemCommon_GetBuyPrice_##Kind, 1)                                                        \
    int32 ItemCommon_GetSellPrice_##Kind(int32 Row)                                                          \
    {                                                                                                        \
        return Rows::SellPrice(PLANDTID_##Sheet, Row);                                                       \
    }                                                                                                        \
    BATTLE_FUNCTION(ItemCommon_GetSellPrice_##Kind, 1)                                                       \
    int32 ItemCommon_Get##NameKind##Name(int32 Row)                                                          \
    {                                                                                                        \
        return Rows::Name(PLANDTID_##Sheet, Row);                                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(ItemCommon_Get##NameKind##Name, 1)
VDK_ITEM_ROW_DEFINE(Eq, Eq, FEqRows, equipment_data)
VDK_ITEM_ROW_DEFINE(Dougu, Dougu, FDouguRows, item_dougu)
VDK_ITEM_ROW_DEFINE(Mons, ItemMons, FMonsRows, item_mons)
VDK_ITEM_ROW_DEFINE(Material, Material, FMaterialRows, item_material)
VDK_ITEM_ROW_DEFINE(Daiji, Daiji, FDaijiRows, item_daiji)
#undef VDK_ITEM_ROW_DEFINE

#define VDK_ITEM_STACK_ROW_DEFINE(Kind, Rows, Sheet, Offset)                                                 \
    int32 ItemCommon_GetNoMenuFlag_##Kind(int32 Row)                                                         \
    {                                                                                                        \
        return Rows::NoMenu(PLANDTID_##Sheet, Row);                                                          \
    }                                                                                                        \
    BATTLE_FUNCTION(ItemCommon_GetNoMenuFlag_##Kind, 1)                                                      \
    int32 ItemCommon_GetDefaultSortId_##Kind(int32 Row)                                                      \
    {                                                                                                        \
        return Rows::SortId(PLANDTID_##Sheet, Row, Offset);                                                  \
    }                                                                                                        \
    BATTLE_FUNCTION(ItemCommon_GetDefaultSortId_##Kind, 1)
VDK_ITEM_STACK_ROW_DEFINE(Dougu, FDouguRows, item_dougu, 0)
VDK_ITEM_STACK_ROW_DEFINE(Mons, FMonsRows, item_mons, 4096)
VDK_ITEM_STACK_ROW_DEFINE(Material, FMaterialRows, item_material, 8192)
VDK_ITEM_STACK_ROW_DEFINE(Daiji, FDaijiRows, item_daiji, 16384)
#undef VDK_ITEM_STACK_ROW_DEFINE

int32 ItemCommon_GetBreakOnlyFlag_Raw(int32 Row)
{
    const auto* P = FMaterialRows::Find(PLANDTID_item_material, Row);
    return P ? P->km_break_only_flag : 0;
}
BATTLE_FUNCTION(ItemCommon_GetBreakOnlyFlag_Raw, 1)

int32 ItemCheck_FindSameItem(int32 Key)
{
    // Matches on the key alone, so a row with a count of 0 is still found. Free rows hold -1, so
    // asking for key -1 gives the first free row; pass a real item key.
    return _FindKey<FPartyItemRow>(PLANDTID_t_party_item, Key);
}
BATTLE_FUNCTION(ItemCheck_FindSameItem, 1)

int32 ItemCheck_IsPossesion_PartyItem_Raw(int32 Key)
{
    const int32 Count = Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, PLANDTID_t_party_item);
    // Unlike ItemCheck_FindSameItem, this does not stop at the first row with the key. It goes on
    // until one has a non-zero count: with two rows for the key holding 0 and 3, the answer is 1.
    for (int32 R = 0; R < Count; ++R)
        if (const FPartyItemRow* P = _PartyItem(R); P && P->km_globalkey == Key && P->km_num != 0)
            return 1;
    return 0;
}
BATTLE_FUNCTION(ItemCheck_IsPossesion_PartyItem_Raw, 1)

int32 ItemCheck_IsPossesion_PartyItem(int32 Key)
{
    // Tests the sheet only, so that an equipment or store key is reported instead of quietly
    // giving "not held". The Raw form has no such test.
    if (!_StackKind(ItemKey_Sheet(Key)))
    {
        Battle_Assert(0, "Invalid globalkey!");
        return 0;
    }
    return ItemCheck_IsPossesion_PartyItem_Raw(Key);
}
BATTLE_FUNCTION(ItemCheck_IsPossesion_PartyItem, 1)

int32 ItemCommon_GetPartyItemGetFlag_Raw(int32 Row)
{
    const FPartyItemRow* P = _PartyItem(Row);
    // One value carries two facts, and the next two readers take it apart: bit 0 and the count
    // above it. A missing row reads as 0, meaning never obtained and count 0.
    return P ? P->km_get_flag : 0;
}
BATTLE_FUNCTION(ItemCommon_GetPartyItemGetFlag_Raw, 1)

int32 ItemCommon_GetAlreadyGetFlag_Raw(int32 Row)
{
    return ItemCommon_GetPartyItemGetFlag_Raw(Row) & 1;
}
BATTLE_FUNCTION(ItemCommon_GetAlreadyGetFlag_Raw, 1)

int32 ItemCommon_GetItemGetLogNum_Raw(int32 Row)
{
    const int32 Flag = ItemCommon_GetPartyItemGetFlag_Raw(Row);
    // Halving drops bit 0 and leaves the count: flag 7 gives 3, flag 6 gives 3, flag 1 gives 0.
    // With the setter's limit of 255 the count reaches 127 at most.
    return Flag >= 2 ? Flag / 2 : 0;
}
BATTLE_FUNCTION(ItemCommon_GetItemGetLogNum_Raw, 1)

int32 ItemCommon_SetPartyItemGetFlag_Raw(int32 Row, int32 Value)
{
    if (FPartyItemRow* P = _PartyItem(Row))
        P->km_get_flag = u_char(Clamp(Value, 0, 255));
    // The result is -1 whether or not a row was written, so it cannot serve as a success test.
    return -1;
}
BATTLE_FUNCTION(ItemCommon_SetPartyItemGetFlag_Raw, 2)

int32 ItemCommon_SetAlreadyGetFlag_Raw(int32 Row)
{
    if (FPartyItemRow* P = _PartyItem(Row))
        P->km_get_flag |= 1;
    return -1;
}
BATTLE_FUNCTION(ItemCommon_SetAlreadyGetFlag_Raw, 1)

// Key forms of the get-flag operations: the row of the key in the store.
#define VDK_ITEM_GET_FLAG_BY_KEY(X)                                                                          \
    X(GetPartyItemGetFlag)                                                                                   \
    X(GetAlreadyGetFlag)                                                                                     \
    X(GetItemGetLogNum)
#define VDK_ITEM_GET_FLAG_DEFINE(Name)                                                                       \
    int32 ItemCommon_##Name(int32 Key)                                                                       \
    {                                                                                                        \
        return ItemCommon_##Name##_Raw(ItemCheck_FindSameItem(Key));                                         \
    }                                                                                                        \
    BATTLE_FUNCTION(ItemCommon_##Name, 1)
VDK_ITEM_GET_FLAG_BY_KEY(VDK_ITEM_GET_FLAG_DEFINE)
#undef VDK_ITEM_GET_FLAG_DEFINE

int32 ItemCommon_SetPartyItemGetFlag(int32 Key, int32 Value)
{
    // An item with no row gives -1 from the search, and the Raw form writes only through a row it
    // finds, so no row is created.
    return ItemCommon_SetPartyItemGetFlag_Raw(ItemCheck_FindSameItem(Key), Value);
}
BATTLE_FUNCTION(ItemCommon_SetPartyItemGetFlag, 2)

int32 ItemCommon_SetAlreadyGetFlag(int32 Key)
{
    // The item must already be in the store, so add its row before calling this.
    return ItemCommon_SetAlreadyGetFlag_Raw(ItemCheck_FindSameItem(Key));
}
BATTLE_FUNCTION(ItemCommon_SetAlreadyGetFlag, 1)

int32 ItemCheck_GetItemParam_from_PartyItem(int32 Row, int32 Param)
{
    const FPartyItemRow* P = _PartyItem(Row);
    // Sort id is the one parameter a store row answers, taken from the item whose key the row
    // holds. Other parameters give -1 even for a good row.
    return P && Param == 10000 ? ItemCommon_GetDefaultSortId(P->km_globalkey) : -1;
}
BATTLE_FUNCTION(ItemCheck_GetItemParam_from_PartyItem, 2)

int32 ItemCheck_FindVoidSlot(int32 Category)
{
    // A row counts as free when its key is -1, so emptying a store row means writing -1 to its
    // key. Weapons and shields share one store and compete for the same rows. A full store and a
    // bad category both return -1, but only the bad category is reported.
    switch (Category)
    {
        case EQUIPMENT_CATEGORY_WEAPON:
        case EQUIPMENT_CATEGORY_SHIELD:
            return _FindKey<FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, -1);
        case EQUIPMENT_CATEGORY_ACCESSORY:
            return _FindKey<FStoreAccessoryRow>(PLANDTID_t_party_equipment_accessory, -1);
        // Stands for the whole stack-item store. The ITEM_CATEGORY_ defines, 4 to 7, are not
        // accepted, so passing the result of ItemCheck_GetStackItemCategoryDefine ends in the
        // error case.
        case 3:
            return _FindKey<FPartyItemRow>(PLANDTID_t_party_item, -1);
        default:
            Battle_Assert(0, " ERROR!\n Invalid ItemCategory(%d)!!!\n", Category);
            return -1;
    }
}
BATTLE_FUNCTION(ItemCheck_FindVoidSlot, 1)

// A bad piece or key answers -1 (no free row), never a row a caller could
// write into.
int32 ItemCheck_FindVoidSlot_from_Slabel_sEQ(int32 Row)
{
    // Checked first so that a missing piece is reported here and its category is never looked up.
    if (!Equipment_FindRow(Row))
    {
        Battle_Assert(0, "Invalid globalkey (%d)\n", Row);
        return -1;
    }
    return ItemCheck_FindVoidSlot(Weapon_GetEqCategory_from_sEQ(Row));
}
BATTLE_FUNCTION(ItemCheck_FindVoidSlot_from_Slabel_sEQ, 1)

int32 ItemCheck_FindVoidSlot_from_Globalkey(int32 Key)
{
    const int32 Row = Common_IsInvalidGlobalKey(Key, PLANDTID_equipment_data);
    if (Row < 0)
    {
        // The -2 code and the other negative codes differ only in the line break that ends the
        // message; both lead to -1.
        Battle_Assert(0, Row == -2 ? "Invalid globalkey (%d)\n" : "Invalid globalkey (%d)", Key);
        return -1;
    }
    return ItemCheck_FindVoidSlot_from_Slabel_sEQ(Row);
}
BATTLE_FUNCTION(ItemCheck_FindVoidSlot_from_Globalkey, 1)

int32 ItemCheck_PartyWeapon_GetWeaponDataGlobalkey(int32 StoreRow)
{
    const auto* P = BattleRecord_FindRow<const FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, StoreRow);
    // A free store row holds -1 itself, so -1 means either an empty slot or a row that does not
    // exist.
    return P ? P->km_globalkey : -1;
}
BATTLE_FUNCTION(ItemCheck_PartyWeapon_GetWeaponDataGlobalkey, 1)

int32 ItemCheck_PartyAcce_GetAccessoryDataGlobalkey(int32 StoreRow)
{
    const auto* P =
        BattleRecord_FindRow<const FStoreAccessoryRow>(PLANDTID_t_party_equipment_accessory, StoreRow);
    return P ? P->km_globalkey : -1;
}
BATTLE_FUNCTION(ItemCheck_PartyAcce_GetAccessoryDataGlobalkey, 1)

int32 ItemCheck_GetWeaponDataGlobalkey(int32 PartyKey)
{
    // PartyKey names a row in a store, not a piece of equipment. The store sheet picks the reader,
    // and the row half gives the slot whose equipment key is returned. A key that already points
    // into equipment_data falls to the default and gives -1.
    switch (ItemKey_Sheet(PartyKey))
    {
        case PLANDTID_t_party_equipment_weapon:
            return ItemCheck_PartyWeapon_GetWeaponDataGlobalkey(ItemKey_Row(PartyKey));
        case PLANDTID_t_party_equipment_accessory:
            return ItemCheck_PartyAcce_GetAccessoryDataGlobalkey(ItemKey_Row(PartyKey));
        default:
            return -1;
    }
}
BATTLE_FUNCTION(ItemCheck_GetWeaponDataGlobalkey, 1)

int32 ItemAdd_WriteAccessoryGetLog_FindSameAcceSlot(int32 Row)
{
    // The log is matched on the row in equipment_data, not on the full item key, so a key must be
    // turned into its row first.
    const int32 Count = Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, PLANDTID_t_accessory_get_log);
    for (int32 R = 0; R < Count; ++R)
        if (const auto* P = BattleRecord_FindRow<const FAccessoryLogRow>(PLANDTID_t_accessory_get_log, R);
            P && P->km_eq_row == Row)
            return R;
    return -1;
}
BATTLE_FUNCTION(ItemAdd_WriteAccessoryGetLog_FindSameAcceSlot, 1)

int32 ItemAdd_WriteAccessoryGetLog_GetIsGet(int32 LogRow)
{
    const auto* P = BattleRecord_FindRow<const FAccessoryLogRow>(PLANDTID_t_accessory_get_log, LogRow);
    return P ? P->km_is_get : 0;
}
BATTLE_FUNCTION(ItemAdd_WriteAccessoryGetLog_GetIsGet, 1)

int32 ItemAdd_WriteAccessoryGetLog_SetIsGet(int32 LogRow, int32 Value)
{
    if (auto* P = BattleRecord_FindRow<FAccessoryLogRow>(PLANDTID_t_accessory_get_log, LogRow))
        P->km_is_get = Value >= 1 ? 1 : 0;
    return -1;
}
BATTLE_FUNCTION(ItemAdd_WriteAccessoryGetLog_SetIsGet, 2)

int32 ItemAdd_WriteAccessoryGetLog(int32 Key)
{
    const int32 Row = Equipment_RowOfKey(Key);
    // The chain runs from key to equipment row to log row. A negative row skips the search, since
    // a log row whose km_eq_row is -1 would otherwise match a bad key.
    const int32 Log = Row < 0 ? -1 : ItemAdd_WriteAccessoryGetLog_FindSameAcceSlot(Row);
    if (Log >= 0)
        ItemAdd_WriteAccessoryGetLog_SetIsGet(Log, 1);
    // Equipment without a log row is left unrecorded, and the caller gets the same -1 as after a
    // write.
    return -1;
}
BATTLE_FUNCTION(ItemAdd_WriteAccessoryGetLog, 1)

int32 ItemCheck_AccessoryIsAlreadyGet_Raw(int32 Row)
{
    const int32 Log = ItemAdd_WriteAccessoryGetLog_FindSameAcceSlot(Row);
    // 0 covers both an accessory without a log row and one whose log row is not set yet.
    return Log < 0 ? 0 : ItemAdd_WriteAccessoryGetLog_GetIsGet(Log);
}
BATTLE_FUNCTION(ItemCheck_AccessoryIsAlreadyGet_Raw, 1)

int32 ItemCheck_AccessoryIsAlreadyGet(int32 Key)
{
    return Equipment_ForKey(Key, 0, ItemCheck_AccessoryIsAlreadyGet_Raw);
}
BATTLE_FUNCTION(ItemCheck_AccessoryIsAlreadyGet, 1)

int32 ItemCheck_GetItemParam_from_DataGlobalkey(int32 Key, int32 Param)
{
    switch (Param)
    {
        case 1000:
            return ItemCheck_CountPartyItemNum(Key);
        case 1001:
            // An unsellable item gives -1 here, the same value as an unknown parameter.
            return ItemCommon_GetSellPrice(Key);
        case 10000:
            return ItemCommon_GetDefaultSortId(Key);
        default:
            return -1;
    }
}
BATTLE_FUNCTION(ItemCheck_GetItemParam_from_DataGlobalkey, 2)

int32 ItemCheck_GetItemParam_from_Globalkey(int32 Key, int32 Param)
{
    const int32 Sheet = ItemKey_Sheet(Key);
    const int32 Row = ItemKey_Row(Key);
    // Stack items are handled before the switch because the key itself names the item. The sheets
    // in the switch are lists whose rows are read by their own functions, each with its own set of
    // parameters.
    if (_StackKind(Sheet))
        return ItemCheck_GetItemParam_from_DataGlobalkey(Key, Param);
    switch (Sheet)
    {
        case PLANDTID_t_customise_impro_target:
            return CustomiseImpro_GetParam(Row, Param);
        case PLANDTID_t_customise_list:
            return Customise_GetParam(Row, Param);
        case PLANDTID_t_party_item:
            // A t_party_item key goes through the item the row holds, so asking 10000 for a row
            // with an item_material key gives 8192 plus that item's own sort id. Asking 1000 or
            // 1001 on the same row gives -1.
            return ItemCheck_GetItemParam_from_PartyItem(Row, Param);
        case PLANDTID_t_shop_goods_list:
            return ShopMakeList_GetParam(Row, Param);
        default:
            // Keys into equipment_data end up here as well, since they are neither a stack kind
            // nor one of the listed sheets.
            return -1;
    }
}
BATTLE_FUNCTION(ItemCheck_GetItemParam_from_Globalkey, 2)

int32 Script_ItemCheck_GetItemParam_from_Globalkey(int32 Key, int32 Param)
{
    // Adds no checks of its own, so a change to the query above shows up here too.
    return ItemCheck_GetItemParam_from_Globalkey(Key, Param);
}
BATTLE_FUNCTION(Script_ItemCheck_GetItemParam_from_Globalkey, 2)
