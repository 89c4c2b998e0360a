// The menu sort orders: one multi-key sort over the rows of a list, the
// key-kind tables of the party, shop, customise, unit and guild lists, and
// the script's unit sort built-ins.
#include "Development/Src/QuorGame/Battle/Party/MenuSort.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/Customise.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentLevel.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/ShopGoods.h"
#include "Development/Src/QuorGame/Battle/Party/UnitPreset.h"

#include <array>
#include <span>
#include <type_traits>
#include <vector>

namespace
{
using FPartyItemRow = FQuorPlanDatat_party_itemSt;
using FStoreWeaponRow = FQuorPlanDatat_party_equipment_weaponSt;
using FStoreAccessoryRow = FQuorPlanDatat_party_equipment_accessorySt;
using FGoodsRow = FQuorPlanDatat_shop_goods_listSt;
using FCustomiseRow = FQuorPlanDatat_customise_listSt;
using FImproTargetRow = FQuorPlanDatat_customise_impro_targetSt;
using FEmployRow = FQuorPlanDatat_guild_employ_listSt;
using FBattlePcRow = FQuorPlanDataunit_battle_pcSt;

// Key kinds: the default orders read a list row's default sort id through
// its global key (sheet id and row); the price reads the shop or customise
// row; the unit kinds read the party unit's row.
constexpr int32 KindWeaponDefault = 0x10000;
// The four default kinds must stay consecutive, 0x10000 to 0x10003: _IsDescending recognises the
// smallest-first orders by that range alone, so a further default kind has to extend the range
// there as well.
constexpr int32 KindAccessoryDefault = 0x10001;
constexpr int32 KindItemDefault = 0x10002;
constexpr int32 KindListDefault = 0x10003;
constexpr int32 KindPrice = 0x20000;
constexpr int32 KindUnit = 0x30000;
// Must match both the length of GUnitKinds and the cases of _UnitValue; _KindValue uses it to tell
// unit kinds from the parameter kinds it hands to the weapon read-out.
constexpr int32 UnitKinds = 11;
constexpr int32 DefaultSortParam = 10000;
constexpr int32 CustomisePriceParam = 30000;

// A row the filter excludes carries this in every key and gets no number.
constexpr int32 ExcludedKey = int32(0x80000000u);

// The key-kind tables by sort choice.
constexpr std::array<int32, 11> GPartyWeaponKinds{KindWeaponDefault, 101, 102, 0, 1, 2, 3, 4, 5, 103, 104};
// The caller's Choice is the index into these tables, so reordering entries changes what a menu
// choice means. Here choice 7 gives kind 250 and choice 8 gives kind 251.
constexpr std::array<int32, 9> GPartyAccessoryKinds{KindAccessoryDefault, 200, 201, 202, 203, 204, 205, 250, 251};
constexpr std::array<int32, 3> GPartyItemKinds{KindItemDefault, 1000, 1001};
constexpr std::array<int32, 2> GGoodsKinds{KindListDefault, KindPrice};
// The first nine entries equal those of GPartyWeaponKinds, so choices 0-8 sort alike in both
// lists; choice 9 is the price here but kind 103 in the party store.
constexpr std::array<int32, 10> GGoodsWeaponKinds{KindWeaponDefault, 101, 102, 0, 1, 2, 3, 4, 5, KindPrice};
// Choices 0-6 match the party accessory table; choice 7 is the price here and kind 250 there.
constexpr std::array<int32, 8> GGoodsAccessoryKinds{KindAccessoryDefault, 200, 201, 202, 203, 204, 205, KindPrice};
constexpr std::array<int32, 3> GGoodsItemKinds{KindItemDefault, 1000, KindPrice};
// The entries are consecutive, so a choice and the index passed to _UnitValue are the same number:
// choice 5 is KindUnit + 5, which reads km_spd_now.
constexpr std::array<int32, 11> GUnitKinds{KindUnit,     KindUnit + 1, KindUnit + 2, KindUnit + 3,
                                           KindUnit + 4, KindUnit + 5, KindUnit + 6, KindUnit + 7,
                                           KindUnit + 8, KindUnit + 9, KindUnit + 10};
// The employ list offers the first four unit keys: class order, km_hp_now, km_ap_now and
// km_str_now.
constexpr std::array<int32, 4> GEmployKinds{KindUnit, KindUnit + 1, KindUnit + 2, KindUnit + 3};

// The stack-item filters: an item sheet, its test and the first number.
struct FItemFilter
{
    int32 Sheet;
    int32 (*Test)(int32 Key);
    // Each filter numbers its rows in a band of its own, so separate calls per sheet leave one
    // order across the whole list. A band must not outgrow the gap to the next base: the first two
    // have room for 4096 rows each, the third for 8192.
    int32 Base;
};
constexpr FItemFilter GItemFilters[] = {{PLANDTID_item_dougu, ItemCheck_IsItemDougu, 0},
                                        {PLANDTID_item_mons, ItemCheck_IsItemMons, 4096},
                                        {PLANDTID_item_material, ItemCheck_IsItemMaterial, 8192},
                                        {PLANDTID_item_daiji, ItemCheck_IsItemDaiji, 16384}};
// These continue the bands of GItemFilters for the shop and customise lists: weapons start at
// 24576, behind the last item band at 16384, and accessories at 32768.
constexpr int32 WeaponBase = 0x6000;
constexpr int32 AccessoryBase = 0x8000;
// Troopers are numbered from here so that they follow the leaders, who start at 0, in the same
// km_menu_sort_id field.
constexpr int32 TrooperBase = 4096;

// Finds the filter by a linear search. The pointer refers to the static table, so callers may keep
// it in their lambdas; a sheet outside the four gives null, which callers must test before use.
const FItemFilter* _ItemFilter(int32 Sheet)
{
    for (const FItemFilter& F : GItemFilters)
        if (F.Sheet == Sheet)
            return &F;
    return nullptr;
}

// Packs the sheet into the upper 16 bits and the row into the lower 16: sheet 3, row 5 gives
// 0x30005. The row must lie in 0-65535, since a larger or negative one would spill into the sheet
// bits.
constexpr int32 _GlobalKey(int32 Sheet, int32 Row)
{
    return (Sheet << 16) | Row;
}

// What a key kind reads of one list row: the row's own global key, the item
// (or store row, or unit) whose values the parameter kinds read, and its
// level.
struct FRowSource
{
    // Read by the default and price kinds, which belong to the list row rather than to the item in
    // it.
    int32 RowKey;
    // For the unit kinds this is a plain t_unit_param row number, not a packed global key.
    int32 ValueKey;
    // Used by the weapon read-outs alone; lists without levels pass 0.
    int32 Level;
};

// Counts a negative operand as 0, so a read-out of -1 does not lower the total: -1 and 12 give 12,
// and two negatives give 0.
int32 _Sum(int32 A, int32 B)
{
    // The addition is done unsigned because overflow of a signed sum would be undefined behaviour;
    // an oversized total wraps instead.
    return int32(uint32(A < 0 ? 0 : A) + uint32(B < 0 ? 0 : B));
}

// A weapon parameter of a character's main and sub weapon together.
int32 _WornParam(const FUnitParamRow& C, int32 Param)
{
    return _Sum(Weapon_GetParamBase_from_UnitWeapon(C.km_eq_id_main, Param),
                Weapon_GetParamBase_from_UnitWeapon(C.km_eq_id_sub, Param));
}

// Unit key 0-10 of a character (t_unit_param row).
int32 _UnitValue(int32 Character, int32 Index)
{
    const FUnitParamRow* C = BattleRecord_FindRow<const FUnitParamRow>(PLANDTID_t_unit_param, Character);
    // A character without a row reads -1, which in these larger-first orders falls behind every
    // value of 0 or more.
    if (!C)
        return -1;
    switch (Index)
    {
        case 0:
            return MenuSort_ClassOrder(Character);
        case 1:
            return C->km_hp_now;
        case 2:
            return C->km_ap_now;
        case 3:
            return C->km_str_now;
        case 4:
            return C->km_mgc_now;
        case 5:
            return C->km_spd_now;
        case 6:
            return _WornParam(*C, 0);
        case 7:
            // The indices do not run parallel to the weapon parameters: index 7 reads parameter 2
            // and index 8 reads parameter 1.
            return _WornParam(*C, 2);
        case 8:
            return _WornParam(*C, 1);
        case 9:
            return _WornParam(*C, 3);
        case 10:
            return C->km_ap_charge_now;
        default:
            return -1;
    }
}

// The list row's own read-out (default sort id or price) of a shop or
// customise row.
int32 _ListRowParam(int32 RowKey, int32 ShopParam, int32 CustomiseParam)
{
    // The sheet in the upper half of the row key decides which list is asked, so one kind serves
    // both lists. A key of any sheet but the shop goods goes to the customise read-out.
    return ItemKey_Sheet(RowKey) == PLANDTID_t_shop_goods_list
               ? ShopMakeList_GetParam_from_Globalkey(RowKey, ShopParam)
               : Customise_GetParam_from_Globalkey(RowKey, CustomiseParam);
}

// Turns a kind into a number for one row. The order of the tests matters: the default, price and
// item kinds are settled in the switch, then the unit and accessory ranges, and what is left
// counts as a weapon parameter.
int32 _KindValue(const FRowSource& S, int32 Kind)
{
    switch (Kind)
    {
        case KindWeaponDefault:
            return Weapon_GetParamBase_from_Globalkey(S.RowKey, S.Level, DefaultSortParam);
        case KindAccessoryDefault:
            return Accessory_GetParam_from_Globalkey(S.RowKey, DefaultSortParam);
        case KindItemDefault:
            return Script_ItemCheck_GetItemParam_from_Globalkey(S.RowKey, DefaultSortParam);
        case KindListDefault:
            return _ListRowParam(S.RowKey, SHOP_PARAM_DEFAULT_SORT_ID, DefaultSortParam);
        case KindPrice:
            return _ListRowParam(S.RowKey, SHOP_PARAM_PRICE, CustomisePriceParam);
        case 1000:
        case 1001:
            // The kind number itself is the parameter number here, as it is for the accessory and
            // weapon kinds below.
            return Script_ItemCheck_GetItemParam_from_Globalkey(S.ValueKey, Kind);
        default:
            break;
    }
    // Subtracting KindUnit gives the key index: 0x30006 becomes 6, the sum of parameter 0 over the
    // main and sub weapon.
    if (Kind >= KindUnit && Kind < KindUnit + UnitKinds)
        return _UnitValue(S.ValueKey, Kind - KindUnit);
    if ((Kind >= 200 && Kind <= 205) || Kind == 250 || Kind == 251)
        return Accessory_GetParam_from_Globalkey(S.ValueKey, Kind);
    // From the tables in use, kinds 0-5 and 101-104 arrive here. A new kind without a branch above
    // would end up here too and be read as a weapon parameter.
    return Weapon_GetParamBase_from_Globalkey(S.ValueKey, S.Level, Kind);
}

// The default kinds order smallest first; every value larger first (the
// class order counts down so that it follows suit).
bool _IsDescending(int32 Kind)
{
    // Kind 101 lies below the default range and 0x20000 above it, so both put the larger value
    // first; the price order therefore starts with the dearest row.
    return Kind < KindWeaponDefault || Kind > KindListDefault;
}

// Room for the longest key list in use: a leading key, the chosen kind and the tie-breaker.
constexpr int32 MaxKeys = 3;
struct FSortKeys
{
    int32 Count = 0;
    std::array<int32, MaxKeys> Value{};
    std::array<bool, MaxKeys> bDescending{};
    // Keys count in the order they are added, the first being the most significant. There is no
    // bounds check, so a caller must not add more than MaxKeys.
    void Add(int32 V, bool bDesc)
    {
        Value[size_t(Count)] = V;
        bDescending[size_t(Count)] = bDesc;
        ++Count;
    }
};

// One candidate row of a sort. bDone is set at the start for an excluded row and later for a row
// that has received its number; _Number passes over both.
struct FSortRow
{
    int32 Row;
    FSortKeys Keys;
    bool bDone;
};

// True when A comes before B: the first differing key decides.
bool _Before(const FSortKeys& A, const FSortKeys& B)
{
    // Count and directions are taken from A alone, so both rows must have been given the same
    // kinds of keys in the same order, as they are when one loop builds them all.
    for (int32 K = 0; K < A.Count; ++K)
    {
        const int32 X = A.Value[size_t(K)];
        const int32 Y = B.Value[size_t(K)];
        if (X != Y)
            return A.bDescending[size_t(K)] ? X > Y : X < Y;
    }
    // Equal keys must give false: _Number then keeps the row it met first, so full ties stay in
    // row order.
    return false;
}

// Takes the first remaining row again and again, numbering from Base;
// rows the filter excluded are done from the start. Write(row, number).
template <class FWrite> void _Number(std::vector<FSortRow>& Rows, int32 Base, FWrite Write)
{
    // A selection sort: each pass scans all rows for the best one left, so the work grows with the
    // square of the row count. With Base 4096 and larger-first keys 5, 9, 5 in rows 0-2, row 1
    // gets 4096, row 0 gets 4097 and row 2 gets 4098.
    int32 Next = Base;
    for (;;)
    {
        // Best points into the vector, which is safe to hold because Rows neither grows nor
        // shrinks during the numbering.
        FSortRow* Best = nullptr;
        for (FSortRow& R : Rows)
            if (!R.bDone && (!Best || _Before(R.Keys, Best->Keys)))
                Best = &R;
        // No row left, or none to begin with: an empty list ends here without a single write.
        if (!Best)
            return;
        Best->bDone = true;
        Write(Best->Row, Next++);
    }
}

// One list to sort. Listed(row) tells whether the row is part of the list
// (a free row is not); Source(row) what its keys read; Included(row) the
// filter; Lead(row) the leading key of lists that have one.
struct FSortList
{
    int32 Sheet;
    // The number given to the first row in the order; the following rows count up from it without
    // gaps.
    int32 Base;
};

// Collects the listed rows with their keys, then has _Number write the order back. Keys rank as
// lead (if there is one), chosen kind, tie kind, and finally row order. Rows that are unlisted or
// excluded are not written, so they keep the number they had, which is what lets calls with
// different filters build up one numbering.
template <class FListed, class FSource, class FIncluded, class FLead, class FWrite>
void _SortList(const FSortList& L, int32 Kind, int32 TieKind, FListed Listed, FSource Source,
               FIncluded Included, FLead Lead, FWrite Write)
{
    std::vector<FSortRow> Rows;
    const int32 N = PartyData_RowCount(L.Sheet);
    for (int32 Row = 0; Row < N; ++Row)
    {
        // This test must come before the other callbacks: several of the Source and Included
        // functions use the row pointer without a null check and rely on Listed having turned away
        // missing rows.
        if (!Listed(Row))
            continue;
        FSortRow R{Row, {}, false};
        const bool bIncluded = Included(Row);
        const FRowSource S = Source(Row);
        // Lead's return value decides whether the key is added at all. It fills both variables by
        // reference, and as it gives the same answer for every row of a list, the key counts stay
        // equal.
        if (int32 LeadValue = 0, bLeadDescending = 0; Lead(Row, LeadValue, bLeadDescending))
            R.Keys.Add(bIncluded ? LeadValue : ExcludedKey, bLeadDescending != 0);
        R.Keys.Add(bIncluded ? _KindValue(S, Kind) : ExcludedKey, _IsDescending(Kind));
        // When the chosen kind is the default one, this repeats the key before it and row order
        // settles the ties.
        R.Keys.Add(bIncluded ? _KindValue(S, TieKind) : ExcludedKey, _IsDescending(TieKind));
        R.bDone = !bIncluded;
        Rows.push_back(R);
    }
    _Number(Rows, L.Base, Write);
}

// Returning false leaves the leading key out, so the chosen kind becomes the first key.
auto _NoLead = [](int32, int32&, int32&) { return false; };
auto _All = [](int32) { return true; };

// The key kind of Choice in Kinds, or -1 (reported) outside it.
int32 _SortKind(std::span<const int32> Kinds, int32 Choice, const char* Function)
{
    // Choice is checked on both sides because it comes from the caller and indexes the table
    // directly. None of the tables holds -1, so that result cannot be mistaken for a kind.
    if (Choice < 0 || Choice >= int32(Kinds.size()))
    {
        Battle_Assert(0, "%s : invalid sort kind (%d)", Function, Choice);
        return -1;
    }
    return Kinds[size_t(Choice)];
}

// ---- Party stores: marked rows first ----

template <class FRow> auto _MarkLead(int32 Sheet)
{
    return [Sheet](int32 Row, int32& Value, int32& bDesc)
    {
        const FRow* R = BattleRecord_FindRow<const FRow>(Sheet, Row);
        // Marked rows read 1 and the rest 0; with the larger first, marked rows form the front
        // block and the chosen kind orders within each block.
        Value = R && R->km_list_top_mark != 0 ? 1 : 0;
        bDesc = 1;
        return true;
    };
}

template <class FRow> auto _WriteMenuSortId(int32 Sheet)
{
    return [Sheet](int32 Row, int32 Number)
    {
        // The number is narrowed to s_short, so the base plus the count of numbered rows has to
        // fit that type.
        if (FRow* R = BattleRecord_FindRow<FRow>(Sheet, Row))
            R->km_menu_sort_id = s_short(Number);
    };
}

// The weapon or accessory store: the held rows, marked rows first; the
// values read the store row itself.
template <class FRow>
int32 _SortStore(int32 Sheet, std::span<const int32> Kinds, int32 Choice, const char* Function, int32 DefaultKind)
{
    // Every path returns -1, a finished sort as well as a refused choice; the result is found in
    // the rows' sort ids, not in the return value.
    const int32 Kind = _SortKind(Kinds, Choice, Function);
    if (Kind == -1)
        return -1;
    _SortList(
        {Sheet, 0}, Kind, DefaultKind,
        [Sheet](int32 Row)
        {
            const FRow* R = BattleRecord_FindRow<const FRow>(Sheet, Row);
            return R && R->km_globalkey >= 0;
        },
        [Sheet](int32 Row)
        {
            const int32 Key = _GlobalKey(Sheet, Row);
            int32 Level = 0;
            // Compiled for weapon rows alone, so the accessory row type needs no km_level;
            // accessories keep level 0.
            if constexpr (std::is_same_v<FRow, FStoreWeaponRow>)
                Level = BattleRecord_FindRow<const FRow>(Sheet, Row)->km_level;
            return FRowSource{Key, Key, Level};
        },
        _All, _MarkLead<FRow>(Sheet), _WriteMenuSortId<FRow>(Sheet));
    // Callers get no success code; see the rows' km_menu_sort_id for the order.
    return -1;
}

// ---- Shop goods and the customise list ----

const FGoodsRow* _Goods(int32 Row)
{
    return BattleRecord_FindRow<const FGoodsRow>(PLANDTID_t_shop_goods_list, Row);
}
const FCustomiseRow* _Customise(int32 Row)
{
    return BattleRecord_FindRow<const FCustomiseRow>(PLANDTID_t_customise_list, Row);
}

// The goods up to the first free row.
int32 _GoodsCount()
{
    const int32 N = PartyData_RowCount(PLANDTID_t_shop_goods_list);
    for (int32 Row = 0; Row < N; ++Row)
        if (_Goods(Row)->km_globalkey == -1)
            return Row;
    return N;
}

FRowSource _GoodsSource(int32 Row)
{
    const FGoodsRow* G = _Goods(Row);
    // The row key leads to the row's own price and default sort id, the goods key to the item's
    // parameters. The level passes through s_char so that it is widened as a signed value.
    return {_GlobalKey(PLANDTID_t_shop_goods_list, Row), G->km_globalkey, int32(s_char(G->km_level))};
}
FRowSource _CustomiseSource(int32 Row)
{
    const FCustomiseRow* C = _Customise(Row);
    return {_GlobalKey(PLANDTID_t_customise_list, Row), C->km_new_eq, int32(C->km_new_eq_lv)};
}

// Special trades not yet to be had go behind the rest.
auto _SpTradeLead = [](int32 Row, int32& Value, int32& bDesc)
{
    // Smallest first, so a row that reads 0 comes before one that reads a positive value, whatever
    // the chosen kind says.
    Value = Script_ShopMakeList_CheckIsSpTrade(Row);
    bDesc = 0;
    return true;
};

// Sort(kind, first number, filter) of the goods and of the customise list.
auto _SortGoods = [](int32 Kind, int32 Base, auto Included)
{
    // Counted once before the sort, so Listed is a plain comparison for each row. Unlike the party
    // stores, km_sort_id takes the number without narrowing.
    const int32 Count = _GoodsCount();
    _SortList({PLANDTID_t_shop_goods_list, Base}, Kind, KindListDefault, [Count](int32 Row) { return Row < Count; },
              _GoodsSource, Included, _SpTradeLead,
              [](int32 Row, int32 Number)
              {
                  if (FGoodsRow* G = BattleRecord_FindRow<FGoodsRow>(PLANDTID_t_shop_goods_list, Row))
                      G->km_sort_id = Number;
              });
};

auto _SortCustomise = [](int32 Kind, int32 Base, auto Included)
{
    // A row with km_new_eq of -1 is merely skipped here, so entries behind a gap still take part,
    // whereas the goods list stops at its first free row.
    _SortList({PLANDTID_t_customise_list, Base}, Kind, KindListDefault,
              [](int32 Row) { return _Customise(Row)->km_new_eq != -1; }, _CustomiseSource, Included, _NoLead,
              [](int32 Row, int32 Number)
              {
                  if (FCustomiseRow* C = BattleRecord_FindRow<FCustomiseRow>(PLANDTID_t_customise_list, Row))
                      C->km_sort_id = Number;
              });
};

int32 _GoodsItem(int32 Row)
{
    return _Goods(Row)->km_globalkey;
}
int32 _CustomiseItem(int32 Row)
{
    return _Customise(Row)->km_new_eq;
}

// One form of the shop or customise list: its table, the test of the item a
// row holds (none: every row) and the first number.
template <class FSort>
int32 _SortForm(const char* Function, std::span<const int32> Kinds, int32 Choice, int32 (*Test)(int32 Key),
                int32 Base, FSort Sort, int32 (*ItemOf)(int32 Row))
{
    // Shared by all forms of both lists. Sort is _SortGoods or _SortCustomise, and ItemOf must
    // belong to the same list, because the filter applies Test to the item that ItemOf reads from
    // the row.
    const int32 Kind = _SortKind(Kinds, Choice, Function);
    if (Kind != -1)
        Sort(Kind, Base, [Test, ItemOf](int32 Row) { return !Test || Test(ItemOf(Row)) != 0; });
    return -1;
}

// ---- Units ----

auto _WriteUnitSortId = [](int32 Row, int32 Number)
{
    if (FUnitParamRow* C = BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, Row))
        C->km_menu_sort_id = s_short(Number);
};

bool _IsMember(int32 Character)
{
    const FUnitParamRow* C = BattleRecord_FindRow<const FUnitParamRow>(PLANDTID_t_unit_param, Character);
    // Only a flag of exactly 1 counts as membership; a missing row is no member.
    return C && C->km_is_party_member == 1;
}

// The script's unit sort keys 0-9 of a character: 0-5 as the unit keys.
int32 _ScriptUnitValue(int32 Character, int32 Kind)
{
    const FUnitParamRow* C = BattleRecord_FindRow<const FUnitParamRow>(PLANDTID_t_unit_param, Character);
    // Missing characters read -1 for every kind, and the early return also means C is valid in the
    // switch below.
    if (!C || Kind <= 5)
        return C ? _UnitValue(Character, Kind) : -1;
    switch (Kind)
    {
        case 6:
            // The main weapon alone, unlike unit key 6, which adds the sub weapon: with 40 and 10
            // this gives 40 where the unit key gives 50.
            return Weapon_GetParamBase_from_UnitWeapon(C->km_eq_id_main, 0);
        case 7:
            return C->km_hp_exp;
        case 8:
            return C->km_ap_exp;
        case 9:
            return C->km_str_exp;
        default:
            return -1;
    }
}
} // namespace

int32 MenuSort_ClassOrder(int32 Character)
{
    const FUnitParamRow* C = BattleRecord_FindRow<const FUnitParamRow>(PLANDTID_t_unit_param, Character);
    // Subtracting from the largest int32 turns a smaller id into a larger value: id 3 gives
    // 2147483644 and id 7 gives 2147483640, so a larger-first sort puts id 3 ahead. A missing
    // character gives 0.
    return C ? int32(0x7FFFFFFF - int32(C->km_btl_pc_id)) : 0;
}

int32 PartyWeapon_SortForMenu(int32 Choice)
{
    return _SortStore<FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, GPartyWeaponKinds, Choice,
                                       "PartyWeapon_SortForMenu", KindWeaponDefault);
}
// The second argument is the number of script arguments and has to follow the function's parameter
// list.
BATTLE_FUNCTION(PartyWeapon_SortForMenu, 1)

int32 PartyAccessory_SortForMenu(int32 Choice)
{
    return _SortStore<FStoreAccessoryRow>(PLANDTID_t_party_equipment_accessory, GPartyAccessoryKinds, Choice,
                                          "PartyAccessory_SortForMenu", KindAccessoryDefault);
}
BATTLE_FUNCTION(PartyAccessory_SortForMenu, 1)

int32 PartyItem_SortForMenu(int32 Choice, int32 Sheet)
{
    // The sheet picks both the filter and the number band. One call numbers the items of that
    // sheet alone, so ordering the whole store takes a call for each of the four sheets.
    const FItemFilter* Filter = _ItemFilter(Sheet);
    if (!Filter)
    {
        Battle_Assert(0, "PartyItem_SortForMenu : invalid item sheet (%d)", Sheet);
        return -1;
    }
    const int32 Kind = _SortKind(GPartyItemKinds, Choice, "PartyItem_SortForMenu");
    if (Kind == -1)
        return -1;
    constexpr int32 Items = PLANDTID_t_party_item;
    // Stacks with a count of 0 are not listed and keep their old sort id. The default order reads
    // the stack row's own key, while kinds 1000 and 1001 read the item it holds.
    _SortList(
        {Items, Filter->Base}, Kind, KindItemDefault,
        [](int32 Row)
        {
            const FPartyItemRow* R = BattleRecord_FindRow<const FPartyItemRow>(Items, Row);
            return R && R->km_num != 0;
        },
        [](int32 Row)
        { return FRowSource{_GlobalKey(Items, Row), BattleRecord_FindRow<const FPartyItemRow>(Items, Row)->km_globalkey, 0}; },
        [Filter](int32 Row)
        { return Filter->Test(BattleRecord_FindRow<const FPartyItemRow>(Items, Row)->km_globalkey) != 0; },
        _MarkLead<FPartyItemRow>(Items), _WriteMenuSortId<FPartyItemRow>(Items));
    return -1;
}
BATTLE_FUNCTION(PartyItem_SortForMenu, 2)

#define VDK_LIST_FORMS(List, Sort, ItemOf)                                                                   \
    int32 List##_SortForMenu(int32 Choice)                                                                   \
    {                                                                                                        \
        return _SortForm(#List "_SortForMenu", GGoodsKinds, Choice, nullptr, 0, Sort, ItemOf);               \
    }                                                                                                        \
    BATTLE_FUNCTION(List##_SortForMenu, 1)                                                                   \
    int32 List##Weapon_SortForMenu(int32 Choice)                                                             \
    {                                                                                                        \
        return _SortForm(#List "Weapon_SortForMenu", GGoodsWeaponKinds, Choice, Weapon_CheckIsWeaponShield,  \
                         WeaponBase, Sort, ItemOf);                                                          \
    }                                                                                                        \
    BATTLE_FUNCTION(List##Weapon_SortForMenu, 1)                                                             \
    int32 List##Accessory_SortForMenu(int32 Choice)                                                          \
    {                                                                                                        \
        return _SortForm(#List "Accessory_SortForMenu", GGoodsAccessoryKinds, Choice, Weapon_CheckAccessory, \
                         AccessoryBase, Sort, ItemOf);                                                       \
    }                                                                                                        \
    BATTLE_FUNCTION(List##Accessory_SortForMenu, 1)                                                          \
    int32 List##Item_SortForMenu(int32 Choice, int32 Sheet)                                                  \
    {                                                                                                        \
        const FItemFilter* Filter = _ItemFilter(Sheet);                                                      \
        if (!Filter)                                                                                         \
        {                                                                                                    \
            Battle_Assert(0, "%s : invalid item sheet (%d)", #List "Item_SortForMenu", Sheet);               \
            return -1;                                                                                       \
        }                                                                                                    \
        return _SortForm(#List "Item_SortForMenu", GGoodsItemKinds, Choice, Filter->Test, Filter->Base,      \
                         Sort, ItemOf);                                                                      \
    }                                                                                                        \
    BATTLE_FUNCTION(List##Item_SortForMenu, 2)
VDK_LIST_FORMS(ShopGoods, _SortGoods, _GoodsItem)
VDK_LIST_FORMS(CustomiseList, _SortCustomise, _CustomiseItem)
#undef VDK_LIST_FORMS

int32 CustomiseImproTargetWriteSortIdx(int32 Choice)
{
    // Shares the party weapon table, so a choice means the same here as in the weapon store.
    const int32 Kind = _SortKind(GPartyWeaponKinds, Choice, "CustomiseImproTargetWriteSortIdx");
    if (Kind == -1)
        return -1;
    constexpr int32 Sheet = PLANDTID_t_customise_impro_target;
    _SortList(
        {Sheet, 0}, Kind, KindWeaponDefault,
        [](int32 Row)
        {
            const FImproTargetRow* R = BattleRecord_FindRow<const FImproTargetRow>(Sheet, Row);
            return R && R->km_eq != -1;
        },
        [](int32 Row)
        {
            const FImproTargetRow* R = BattleRecord_FindRow<const FImproTargetRow>(Sheet, Row);
            // km_eq decides whether the row is in use, but the parameter kinds read km_eq_work at
            // level km_eq_lv; the default order goes by the row's own key.
            return FRowSource{_GlobalKey(Sheet, Row), R->km_eq_work, R->km_eq_lv};
        },
        _All, _NoLead,
        [](int32 Row, int32 Number)
        {
            if (FImproTargetRow* R = BattleRecord_FindRow<FImproTargetRow>(Sheet, Row))
                R->km_list_order = Number;
        });
    return -1;
}
BATTLE_FUNCTION(CustomiseImproTargetWriteSortIdx, 1)

int32 PartyUnitSort_SortByKey(int32 Choice, int32 Group)
{
    const int32 Kind = _SortKind(GUnitKinds, Choice, "PartyUnitSort_SortByKey");
    if (Kind == -1)
        return -1;
    // The group's filter: leaders from 0, troopers from 4096.
    const bool bLeaders = Group == 0;
    // Group 0 takes the leaders and any other value the troopers. Members of the other group are
    // excluded and keep their number, so both groups need a call of their own. Characters who are
    // not members are left untouched.
    _SortList(
        {PLANDTID_t_unit_param, bLeaders ? 0 : TrooperBase}, Kind, KindUnit, _IsMember,
        [](int32 Row) { return FRowSource{_GlobalKey(PLANDTID_t_unit_param, Row), Row, 0}; },
        [bLeaders](int32 Row) { return (PlayerUnitPresetParam_CheckIsLeader(Row) != 0) == bLeaders; }, _NoLead,
        _WriteUnitSortId);
    return -1;
}
BATTLE_FUNCTION(PartyUnitSort_SortByKey, 2)

int32 GuildEmployList_SortForMenu(int32 Choice)
{
    const int32 Kind = _SortKind(GEmployKinds, Choice, "GuildEmployList_SortForMenu");
    if (Kind == -1)
        return -1;
    constexpr int32 Sheet = PLANDTID_t_guild_employ_list;
    // The employ row names a character through km_unit, and the unit kinds read that character's
    // t_unit_param row; a negative km_unit marks a free row.
    _SortList(
        {Sheet, 0}, Kind, KindUnit,
        [](int32 Row)
        {
            const FEmployRow* R = BattleRecord_FindRow<const FEmployRow>(Sheet, Row);
            return R && R->km_unit >= 0;
        },
        [](int32 Row)
        { return FRowSource{_GlobalKey(Sheet, Row), BattleRecord_FindRow<const FEmployRow>(Sheet, Row)->km_unit, 0}; },
        _All, _NoLead,
        [](int32 Row, int32 Number)
        {
            if (FEmployRow* R = BattleRecord_FindRow<FEmployRow>(Sheet, Row))
                R->km_sort_id = Number;
        });
    return -1;
}
BATTLE_FUNCTION(GuildEmployList_SortForMenu, 1)

// The script's unit sort: the party members 0, 1, ... by kind 0-9, larger
// first, ties by class order; every other character -1.
int32 MenuSort_UnitParamWriteSortIdx(int32 Kind)
{
    if (Kind < 0 || Kind > 9)
    {
        Battle_Assert(0, "%s : invalid sort kind (%d)", "_Prog_UnitParamWriteSortIdx", Kind);
        return -1;
    }
    // Builds its rows without _SortList, since the script kinds are read by _ScriptUnitValue and
    // non-members must be given -1 rather than left as they were.
    const int32 N = PartyData_RowCount(PLANDTID_t_unit_param);
    std::vector<FSortRow> Rows;
    for (int32 Row = 0; Row < N; ++Row)
    {
        if (!_IsMember(Row))
        {
            _WriteUnitSortId(Row, -1);
            continue;
        }
        FSortRow R{Row, {}, false};
        // Both keys are larger first: kind 7 orders by km_hp_exp, and two members with equal exp
        // are ordered by the smaller km_btl_pc_id.
        R.Keys.Add(_ScriptUnitValue(Row, Kind), true);
        R.Keys.Add(MenuSort_ClassOrder(Row), true);
        Rows.push_back(R);
    }
    _Number(Rows, 0, _WriteUnitSortId);
    return -1;
}

int32 MenuSort_StoreWriteSortIdx(int32)
{
    return -1;
}

// The script's built-ins under their table names (the built-in table holds
// those names already, so the functions carry their own).
#define VDK_MENU_SORT_BUILTIN(Builtin, Function)                                                             \
    static const BattleFunctionDetail::FServiceRegistrar MenuSortBuiltin_##Builtin{                          \
        1, #Builtin, &BattleFunctionDetail::Invoke<&Function, 1>};
// The static registrar ties the script's name to a call with one argument when the program's
// static objects are built, so no other function here has to call it.
VDK_MENU_SORT_BUILTIN(_Prog_UnitParamWriteSortIdx, MenuSort_UnitParamWriteSortIdx)
VDK_MENU_SORT_BUILTIN(_Prog_PartyEquipmentWriteSortIdx, MenuSort_StoreWriteSortIdx)
VDK_MENU_SORT_BUILTIN(_Prog_PartyAccessoryWriteSortIdx, MenuSort_StoreWriteSortIdx)
VDK_MENU_SORT_BUILTIN(_Prog_PartyItemWriteSortIdx, MenuSort_StoreWriteSortIdx)
#undef VDK_MENU_SORT_BUILTIN
