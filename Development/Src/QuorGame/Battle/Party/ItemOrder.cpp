// How many of an item the party holds, and the menu order of the stores
// (the sorts are in MenuSort.cpp).
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentLevel.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Platform/Core/Math.h"

#include <utility>


namespace
{
using FPartyItemRow = FQuorPlanDatat_party_itemSt;
using FStoreWeaponRow = FQuorPlanDatat_party_equipment_weaponSt;
using FStoreAccessoryRow = FQuorPlanDatat_party_equipment_accessorySt;
using FWornRow = FQuorPlanDatat_unit_equipment_weaponSt;

// Row of t_unit_param that ItemCheck_CountQuorEquipNum reads; that count looks at this one
// character and does not ask whether it is flagged as a party member.
constexpr int32 LeadCharacter = 0;

int32 _Rows(int32 Sheet)
{
    return Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, Sheet);
}

// One menu list: the weapon store, the accessory store, or the stack-item
// rows of one item sheet (Kind).
struct FSortList
{
    int32 Sheet = -1;
    // Item sheet the list is limited to. A negative value marks an equipment store, and _MarkCtrl
    // and ShopScript_GetNewSortID branch on that sign.
    int32 Kind = -1;

    int32 Rows() const { return _Rows(Sheet); }
    // The row's key, sort id and mark; nullptr outside the store.
    template <class F> bool With(int32 Row, F Function) const
    {
        // Function receives references into the live row, so assigning to the sort id or mark
        // changes the table itself. With returns true for any row that exists, held or not;
        // whether it is held arrives as the first argument, so a caller that cares has to test it.
        switch (Sheet)
        {
            case PLANDTID_t_party_equipment_weapon:
                // The comma expression runs Function first and then yields true, so the result of
                // With says only that the row was found. A negative key marks an empty store row.
                if (auto* R = BattleRecord_FindRow<FStoreWeaponRow>(Sheet, Row))
                    return Function(R->km_globalkey >= 0, R->km_globalkey, R->km_menu_sort_id,
                                    R->km_list_top_mark),
                           true;
                return false;
            case PLANDTID_t_party_equipment_accessory:
                if (auto* R = BattleRecord_FindRow<FStoreAccessoryRow>(Sheet, Row))
                    return Function(R->km_globalkey >= 0, R->km_globalkey, R->km_menu_sort_id,
                                    R->km_list_top_mark),
                           true;
                return false;
            case PLANDTID_t_party_item:
                // All stack items share t_party_item, so a row of another item sheet still reaches
                // Function, but as not held. This is what keeps the places of one item sheet
                // independent of the others.
                if (auto* R = BattleRecord_FindRow<FPartyItemRow>(Sheet, Row))
                    return Function(R->km_num != 0 && ItemKey_Sheet(R->km_globalkey) == Kind, R->km_globalkey,
                                    R->km_menu_sort_id, R->km_list_top_mark),
                           true;
                return false;
            default:
                return false;
        }
    }
    // Calls Function(sort id, mark) for every held row.
    template <class F> void ForHeld(F Function) const
    {
        const int32 N = Rows();
        for (int32 R = 0; R < N; ++R)
            With(R,
                 [&](bool bHeld, int32, s_short& Sort, u_char& Mark)
                 {
                     // Empty rows keep whatever sort id and mark they last had. Filtering them
                     // here keeps stale values out of the shifts and the smallest and largest
                     // place searches.
                     if (bHeld)
                         Function(Sort, Mark);
                 });
    }
};

constexpr FSortList GWeaponList{PLANDTID_t_party_equipment_weapon, -1};
constexpr FSortList GAccessoryList{PLANDTID_t_party_equipment_accessory, -1};
FSortList _ItemList(int32 Sheet)
{
    return {PLANDTID_t_party_item, Sheet};
}

// The list a key's row belongs to; false for an equipment key of no
// category or a key of another sheet.
bool _ListOfKey(int32 Key, FSortList& List)
{
    // List is written only when the result is true, so callers must test the result before they
    // use it.
    const int32 Sheet = ItemKey_Sheet(Key);
    if (Sheet == PLANDTID_equipment_data)
    {
        switch (Weapon_GetEqCategory_from_Globalkey(Key))
        {
            // Shields are stored and ordered together with weapons; they have no list of their
            // own.
            case EQUIPMENT_CATEGORY_WEAPON:
            case EQUIPMENT_CATEGORY_SHIELD:
                List = GWeaponList;
                return true;
            case EQUIPMENT_CATEGORY_ACCESSORY:
                List = GAccessoryList;
                return true;
            default:
                return false;
        }
    }
    if (!PartyItems_IsStackSheet(Sheet))
        return false;
    List = _ItemList(Sheet);
    return true;
}

// Rows of every held row whose place is within [Low, High] move by Step.
void _Shift(const FSortList& List, int32 Low, int32 High, int32 Step)
{
    // Each row is visited once and tested against its own current place, so a moved row cannot be
    // moved a second time in the same call. When High is below Low the range is empty and nothing
    // changes, which callers rely on for rows already in position.
    List.ForHeld(
        [&](s_short& Sort, u_char&)
        {
            if (Sort >= Low && Sort <= High)
                Sort = s_short(Sort + Step);
        });
}

// Largest place among marked rows, -1 when none; smallest place, -1 none.
int32 _MaxMarked(const FSortList& List)
{
    int32 Max = -1;
    List.ForHeld(
        [&](s_short& Sort, u_char& Mark)
        {
            // Places are counted from 0, so -1 can stand for "no marked row". Unmarked rows are
            // ignored even when they lie further back.
            if (Mark == 1 && Sort > Max)
                Max = Sort;
        });
    return Max;
}
int32 _MinPlace(const FSortList& List)
{
    int32 Min = -1;
    List.ForHeld(
        [&](s_short& Sort, u_char&)
        {
            // A negative Min means nothing has been found yet, and rows with a negative sort id
            // are passed over so that they cannot be taken for the front of the list.
            if (Sort >= 0 && (Min < 0 || Sort < Min))
                Min = Sort;
        });
    return Min;
}

// Marking moves the row to the first place of the list (Front: that place),
// unmarking behind the rest of the marked block.
int32 _Age(const FSortList& List, int32 Row, int32 Front)
{
    // Old is copied first because Sort refers to the row itself. The range ends at Old - 1, so the
    // moving row is left out of the shift and gets its place afterwards. With Front 0 and a row at
    // 3, places 0, 1, 2 become 1, 2, 3, the row takes 0, and 4 onwards stays. The result is 1 even
    // if the row does not exist.
    List.With(Row,
              [&](bool, int32, s_short& Sort, u_char&)
              {
                  const int32 Old = Sort;
                  _Shift(List, Front, Old - 1, 1);
                  Sort = s_short(Front);
              });
    return 1;
}
int32 _Sage(const FSortList& List, int32 Row, const char* Missing)
{
    // The row being moved must still carry its mark here, since it counts towards the end of the
    // marked block. If it is the only marked row, Max is its own place and nothing moves; with the
    // mark already cleared the search would give -1 and the call would fail.
    const int32 Max = _MaxMarked(List);
    if (Max < 0)
    {
        Battle_Assert(0, Missing, Row);
        return 0;
    }
    // With marked places 0, 1, 2 and the row at 0, Max is 2: places 1 and 2 drop to 0 and 1, and
    // the row takes 2. Rows behind the marked block keep their places.
    List.With(Row,
              [&](bool, int32, s_short& Sort, u_char&)
              {
                  const int32 Old = Sort;
                  _Shift(List, Old + 1, Max, -1);
                  Sort = s_short(Max);
              });
    return 1;
}

// Message formats for one list. The first three are given the row and the marking, NoMax the row
// alone, so their placeholders must match that.
struct FMarkTexts
{
    const char* BadIndex;
    const char* BadMarking;
    const char* Unchanged;
    const char* NoMax;
};

// Sets or clears the mark of one row and moves the row to fit. All checks come before the first
// write, so a call refused by them leaves the list as it was; 1 means the mark changed, 0 that it
// did not.
int32 _MarkCtrl(const FSortList& List, int32 Row, int32 Marking, const FMarkTexts& Texts)
{
    bool bHeld = false;
    int32 Mark = 0;
    const bool bRow = List.With(Row,
                                [&](bool bIsHeld, int32, s_short&, u_char& M)
                                {
                                    bHeld = bIsHeld;
                                    Mark = M;
                                });
    // With also succeeds on an empty row, so the held state is tested separately.
    if (!bRow || !bHeld)
    {
        Battle_Assert(0, Texts.BadIndex, Row, Marking);
        return 0;
    }
    if (Marking != 0 && Marking != 1)
    {
        Battle_Assert(0, Texts.BadMarking, Row, Marking);
        return 0;
    }
    // Setting the same mark again is traced, not asserted. Leaving here also keeps an already
    // marked row from jumping to the front once more.
    if (Mark == Marking)
    {
        Battle_Trace(0, -1, Texts.Unchanged, Row, Marking);
        return 0;
    }
    // Equipment lists start at place 0, an item list at the smallest place in use on its sheet,
    // with -1 for none raised to 0. If a sheet holds places 5, 6, 7 and the row at 7 is marked, 5
    // and 6 become 6 and 7 and the row takes 5.
    if (Marking == 1)
        _Age(List, Row, List.Kind < 0 ? 0 : Max(_MinPlace(List), 0));
    else if (!_Sage(List, Row, Texts.NoMax))
        return 0;
    // The mark is written last because _Sage has to see the old one to find the end of the block.
    List.With(Row, [&](bool, int32, s_short&, u_char& M) { M = u_char(Marking); });
    return 1;
}

// Worn pieces: the keys of a character's main and sub records and its two
// accessories.
template <class F> void _ForWorn(const FUnitParamRow& C, F Function)
{
    // Weapons are reached through a record: the character holds row numbers of
    // t_unit_equipment_weapon and the key is in that row. A side without a record is skipped.
    for (int32 Side = 0; Side < 2; ++Side)
        if (const FWornRow* W = BattleRecord_FindRow<const FWornRow>(
                PLANDTID_t_unit_equipment_weapon, Side == 0 ? C.km_eq_id_main : C.km_eq_id_sub))
            Function(W->km_eq_globalkey, W, Side);
    // Accessories are stored as keys directly on the character, so there is no record to pass.
    // Function is called for both slots even when they are empty, and gets a null record.
    Function(C.km_eq_accessory1, static_cast<const FWornRow*>(nullptr), 2);
    Function(C.km_eq_accessory2, static_cast<const FWornRow*>(nullptr), 3);
}

// Function(character row) for every party member.
template <class F> void _ForMembers(F Function)
{
    const int32 N = _Rows(PLANDTID_t_unit_param);
    for (int32 P = 0; P < N; ++P)
        if (const FUnitParamRow* C = BattleRecord_FindRow<const FUnitParamRow>(PLANDTID_t_unit_param, P);
            C && C->km_is_party_member == 1)
            Function(*C);
}

int32 _CountWorn(const FUnitParamRow& C, int32 Key)
{
    int32 N = 0;
    // Slots are compared one by one, so a character wearing the same key as main and sub counts as
    // 2.
    _ForWorn(C, [&](int32 Worn, const FWornRow*, int32) { N += Worn == Key ? 1 : 0; });
    return N;
}

// 1 when Param (0-5) of a piece is at least Minimum, or Param is -1; another
// Param is reported and Otherwise compared instead.
template <class F> int32 _MeetsParam(int32 Param, int32 Minimum, int32 Otherwise, F ParamOf)
{
    // -1 switches the requirement off, and ParamOf is then not called at all.
    if (Param == -1)
        return 1;
    if (Param < 0 || Param >= EQUIPMENT_PARAM_COUNT)
    {
        Battle_Assert(0, "Invalid parameter type (%d)", Param);
        // Otherwise stands in for the piece's value after a bad Param. The party count passes -999
        // and the unit count -1, so a Minimum of 0 fails in both, while a Minimum of -5 fails in
        // the first and passes in the second.
        return Otherwise >= Minimum ? 1 : 0;
    }
    return ParamOf(Param) >= Minimum ? 1 : 0;
}
} // namespace

bool PartyItems_IsStackSheet(int32 Sheet)
{
    return Sheet == PLANDTID_item_daiji || Sheet == PLANDTID_item_dougu || Sheet == PLANDTID_item_material ||
           Sheet == PLANDTID_item_mons;
}

int32 ItemCheck_CountPartyItemNum(int32 Key)
{
    // A malformed key is reported and gives -1, which keeps it apart from 0, the answer for an
    // item that has no row.
    if (Common_IsInvalidExcelIndex(ItemKey_Sheet(Key), ItemKey_Row(Key)))
    {
        Battle_Assert(0, "Invalid Globalkey!(%d)", Key);
        return -1;
    }
    const int32 Row = ItemCheck_FindSameItem(Key);
    const FPartyItemRow* R = BattleRecord_FindRow<const FPartyItemRow>(PLANDTID_t_party_item, Row);
    return R ? R->km_num : 0;
}
BATTLE_FUNCTION(ItemCheck_CountPartyItemNum, 1)

int32 ShopScript_CountItemNum(int32 Key)
{
    return ItemCheck_CountPartyItemNum(Key);
}
BATTLE_FUNCTION(ShopScript_CountItemNum, 1)

int32 ItemCheck_CountPartyEquipNum(int32 Key)
{
    if (ItemKey_Sheet(Key) != PLANDTID_equipment_data)
    {
        Battle_Assert(0, "Invalid globalkey! (%d)", Key);
        return -1;
    }
    if (Equipment_RowOfKey(Key) < 0)
    {
        Battle_Assert(0, "Invalid Globalkey!(%d)", Key);
        return -1;
    }
    int32 N = 0;
    // A store row is one piece and has no quantity, so matching rows are counted. Both stores are
    // scanned because the key's category is not looked up here.
    for (const FSortList& List : {GWeaponList, GAccessoryList})
        for (int32 R = 0, Rows = List.Rows(); R < Rows; ++R)
            List.With(R, [&](bool, int32 Held, s_short&, u_char&) { N += Held == Key ? 1 : 0; });
    return N;
}
BATTLE_FUNCTION(ItemCheck_CountPartyEquipNum, 1)

int32 ItemCheck_CountQuorEquipNum(int32 Key)
{
    const FUnitParamRow* C = BattleRecord_FindRow<const FUnitParamRow>(PLANDTID_t_unit_param, LeadCharacter);
    return C ? _CountWorn(*C, Key) : 0;
}
BATTLE_FUNCTION(ItemCheck_CountQuorEquipNum, 1)

int32 ItemCheck_CountEquipNum(int32 Key)
{
    // A key of another sheet is simply 0 and is not reported, unlike in
    // ItemCheck_CountPartyEquipNum.
    if (ItemKey_Sheet(Key) != PLANDTID_equipment_data)
        return 0;
    // Checked before the sum because ItemCheck_CountPartyEquipNum would answer -1 for such a key,
    // and adding worn pieces to that would hide the error.
    if (Equipment_RowOfKey(Key) < 0)
    {
        Battle_Assert(0, "Invalid Excel Index! (equipment_data : index = %d)", ItemKey_Row(Key));
        return -1;
    }
    return ItemCheck_CountPartyEquipNum(Key) + ItemCheck_CountQuorEquipNum(Key);
}
BATTLE_FUNCTION(ItemCheck_CountEquipNum, 1)

int32 Script_ItemCheck_CountItemNum(int32 Key)
{
    // For equipment this covers the stores and the lead character only. ItemCheck_CountItemFull is
    // the count that takes in what every party member wears or carries.
    const int32 Sheet = ItemKey_Sheet(Key);
    if (Sheet == PLANDTID_equipment_data)
        return ItemCheck_CountEquipNum(Key);
    if (PartyItems_IsStackSheet(Sheet))
        return ItemCheck_CountPartyItemNum(Key);
    Battle_Assert(0, "Invalid Excel Sheet! (sheet_id = %d)", Sheet);
    return 0;
}
BATTLE_FUNCTION(Script_ItemCheck_CountItemNum, 1)

int32 ItemCheck_CountUnitEquipNum(int32 Key)
{
    int32 N = 0;
    _ForMembers([&](const FUnitParamRow& C) { N += _CountWorn(C, Key); });
    return N;
}
BATTLE_FUNCTION(ItemCheck_CountUnitEquipNum, 1)

int32 ItemCheck_CountUnitItemNum(int32 Key)
{
    int32 N = 0;
    _ForMembers(
        [&](const FUnitParamRow& C)
        {
            // The eight item slots are separate fields, so they are gathered as key and quantity
            // pairs to be looped over. Slots with the same key add up: 3 in one and 2 in another
            // give 5.
            const std::pair<s_int, u_char> Carried[] = {{C.km_item1, C.km_num1}, {C.km_item2, C.km_num2},
                                                        {C.km_item3, C.km_num3}, {C.km_item4, C.km_num4},
                                                        {C.km_item5, C.km_num5}, {C.km_item6, C.km_num6},
                                                        {C.km_item7, C.km_num7}, {C.km_item8, C.km_num8}};
            for (const auto& [Item, Num] : Carried)
                N += Item == Key ? Num : 0;
        });
    return N;
}
BATTLE_FUNCTION(ItemCheck_CountUnitItemNum, 1)

int32 ItemCheck_CountItemFull(int32 Key)
{
    const int32 Sheet = ItemKey_Sheet(Key);
    if (Sheet == PLANDTID_equipment_data)
        return ItemCheck_CountPartyEquipNum(Key) + ItemCheck_CountUnitEquipNum(Key);
    if (PartyItems_IsStackSheet(Sheet))
        return ItemCheck_CountPartyItemNum(Key) + ItemCheck_CountUnitItemNum(Key);
    Battle_Assert(0, "Invalid globalkey! (globalkey = %d)", Key);
    return 0;
}
BATTLE_FUNCTION(ItemCheck_CountItemFull, 1)

int32 ItemCheck_CountPartyEquipNum_IsNeedWeapon(int32 StoreRow, int32 Key, int32 Param, int32 Minimum)
{
    // Answers 1 or 0 so that callers can add up the results. A missing row and a row with another
    // key both give 0, which lets the caller pass every store row without checking it.
    const auto* R = BattleRecord_FindRow<const FStoreWeaponRow>(PLANDTID_t_party_equipment_weapon, StoreRow);
    if (!R || R->km_globalkey != Key)
        return 0;
    return _MeetsParam(Param, Minimum, -999,
                       [&](int32 P) { return Weapon_GetParamBase_from_PartyWeapon(StoreRow, P); });
}
BATTLE_FUNCTION(ItemCheck_CountPartyEquipNum_IsNeedWeapon, 4)

int32 ItemCheck_CountUnitEquipNum_IsNeedWeapon(int32 Record, int32 Key, int32 Param, int32 Minimum)
{
    const auto* R = BattleRecord_FindRow<const FWornRow>(PLANDTID_t_unit_equipment_weapon, Record);
    if (!R || R->km_eq_globalkey != Key)
        return 0;
    return _MeetsParam(Param, Minimum, -1,
                       [&](int32 P) { return Weapon_GetParamBase_from_UnitWeapon(Record, P); });
}
BATTLE_FUNCTION(ItemCheck_CountUnitEquipNum_IsNeedWeapon, 4)

int32 ItemCheck_CountPartyEquipNum_MeetRequirement(int32 Key, int32 Param, int32 Minimum)
{
    int32 N = 0;
    // Only the weapon store is searched, so an accessory key gives 0 here.
    for (int32 R = 0, Rows = GWeaponList.Rows(); R < Rows; ++R)
        N += ItemCheck_CountPartyEquipNum_IsNeedWeapon(R, Key, Param, Minimum);
    return N;
}
BATTLE_FUNCTION(ItemCheck_CountPartyEquipNum_MeetRequirement, 3)

int32 ItemCheck_CountUnitEquipNum_MeetRequirement(int32 Key, int32 Param, int32 Minimum)
{
    int32 N = 0;
    _ForMembers(
        [&](const FUnitParamRow& C)
        {
            // Main and sub are tested separately and can each add 1. A side without a record adds
            // 0.
            N += ItemCheck_CountUnitEquipNum_IsNeedWeapon(C.km_eq_id_main, Key, Param, Minimum);
            N += ItemCheck_CountUnitEquipNum_IsNeedWeapon(C.km_eq_id_sub, Key, Param, Minimum);
        });
    return N;
}
BATTLE_FUNCTION(ItemCheck_CountUnitEquipNum_MeetRequirement, 3)

int32 ItemCheck_CountItemFull_MeetRequirementWeapon(int32 Key, int32 Param, int32 Minimum)
{
    // Key errors are settled here, once, because the two counts below do not report a bad key but
    // return 0 for it.
    if (ItemKey_Sheet(Key) != PLANDTID_equipment_data)
    {
        Battle_Assert(0, "Invalid item! %d is not equipment!", Key);
        return -1;
    }
    if (Equipment_RowOfKey(Key) < 0)
    {
        Battle_Assert(0, "Invalid index! (equipment_data : index = %d)", ItemKey_Row(Key));
        return -1;
    }
    return ItemCheck_CountPartyEquipNum_MeetRequirement(Key, Param, Minimum) +
           ItemCheck_CountUnitEquipNum_MeetRequirement(Key, Param, Minimum);
}
BATTLE_FUNCTION(ItemCheck_CountItemFull_MeetRequirementWeapon, 3)

int32 ShopScript_GetNewSortID(int32 Key)
{
    FSortList List;
    if (!_ListOfKey(Key, List))
    {
        Battle_Assert(0, "Invalid Globalkey!(%d)", Key);
        return -1;
    }
    // The result is the number of held rows, not the largest place plus one. The two agree while
    // places run from 0 without gaps: with places 0, 1, 2 taken, the new row gets 3. Call it
    // before the new row is filled, or that row is counted too.
    int32 N = 0;
    for (int32 R = 0, Rows = List.Rows(); R < Rows; ++R)
        List.With(R, [&](bool bHeld, int32 Held, s_short&, u_char&)
                  { N += (List.Kind < 0 ? Held != -1 : bHeld) ? 1 : 0; });
    return N;
}
BATTLE_FUNCTION(ShopScript_GetNewSortID, 1)

int32 ShopScript_CloseUp_SortID(int32 Key, int32 Position)
{
    // Closes the gap left by a removed row. Mind the result: 0 is success and 1 is failure, the
    // reverse of the calls that move rows.
    FSortList List;
    if (Common_IsInvalidExcelIndex(ItemKey_Sheet(Key), ItemKey_Row(Key)) || !_ListOfKey(Key, List))
    {
        Battle_Assert(0, "Invalid Globalkey!(%d)", Key);
        return 1;
    }
    // Position is the freed place. After place 1 of 0 to 3 is removed, places 2 and 3 become 1 and
    // 2. INT16_MAX is the largest sort id that fits the field, so the range has no upper limit in
    // practice.
    _Shift(List, Position + 1, INT16_MAX, -1);
    return 0;
}
BATTLE_FUNCTION(ShopScript_CloseUp_SortID, 2)

#define VDK_MARK_TEXTS(Name, MaxName)                                                                        \
    FMarkTexts                                                                                               \
    {                                                                                                        \
        "ItemCtrlMSI_ListTopMarkCtrl_" Name " : invalid index. index = %d, marking = %d",                    \
            "ItemCtrlMSI_ListTopMarkCtrl_" Name " : invalid marking value. index = %d, marking = %d",        \
            "ItemCtrlMSI_ListTopMarkCtrl_" Name " : list_top_mark not changed. index = %d, marking = %d",    \
            "ItemCtrlMSI_Sage_SortID_" MaxName " : Can't find max_marked_sort_id, index = %d\n"              \
    }
int32 ItemCtrlMSI_ListTopMarkCtrl_Weapon(int32 Row, int32 Marking)
{
    return _MarkCtrl(GWeaponList, Row, Marking, VDK_MARK_TEXTS("Weapon", "Weapon"));
}
BATTLE_FUNCTION(ItemCtrlMSI_ListTopMarkCtrl_Weapon, 2)

int32 ItemCtrlMSI_ListTopMarkCtrl_Accessory(int32 Row, int32 Marking)
{
    return _MarkCtrl(GAccessoryList, Row, Marking, VDK_MARK_TEXTS("Accessory", "accessory"));
}
BATTLE_FUNCTION(ItemCtrlMSI_ListTopMarkCtrl_Accessory, 2)

int32 ItemCtrlMSI_ListTopMarkCtrl_Item(int32 Row, int32 Marking)
{
    // The caller gives only the row, so the item sheet is taken from its key. For a missing row
    // the kind is -1, which does no harm because _MarkCtrl rejects the row before using it.
    const auto* R = BattleRecord_FindRow<const FPartyItemRow>(PLANDTID_t_party_item, Row);
    return _MarkCtrl(_ItemList(R ? ItemKey_Sheet(R->km_globalkey) : -1), Row, Marking,
                     VDK_MARK_TEXTS("Item", "Item"));
}
BATTLE_FUNCTION(ItemCtrlMSI_ListTopMarkCtrl_Item, 2)
#undef VDK_MARK_TEXTS

int32 ItemCtrlMSI_Age_SortID_Weapon(int32 Row)
{
    // Moves the row without touching its mark; the ListTopMarkCtrl calls change both together.
    return _Age(GWeaponList, Row, 0);
}
BATTLE_FUNCTION(ItemCtrlMSI_Age_SortID_Weapon, 1)

int32 ItemCtrlMSI_Age_SortID_Accessory(int32 Row)
{
    return _Age(GAccessoryList, Row, 0);
}
BATTLE_FUNCTION(ItemCtrlMSI_Age_SortID_Accessory, 1)

int32 ItemCtrlMSI_Age_SortID_Item(int32 Row, int32 Sheet)
{
    return _Age(_ItemList(Sheet), Row, Max(_MinPlace(_ItemList(Sheet)), 0));
}
BATTLE_FUNCTION(ItemCtrlMSI_Age_SortID_Item, 2)

int32 ItemCtrlMSI_AgeFix_SortID_Weapon(int32 Old)
{
    // Does the shift of _Age alone: places 0 to Old - 1 move back by one, which frees place 0 and
    // fills Old. The moving row keeps its sort id, so writing its new place is left to the caller.
    _Shift(GWeaponList, 0, Old - 1, 1);
    return 1;
}
BATTLE_FUNCTION(ItemCtrlMSI_AgeFix_SortID_Weapon, 1)

int32 ItemCtrlMSI_AgeFix_SortID_Accessory(int32 Old)
{
    _Shift(GAccessoryList, 0, Old - 1, 1);
    return 1;
}
BATTLE_FUNCTION(ItemCtrlMSI_AgeFix_SortID_Accessory, 1)

int32 ItemCtrlMSI_AgeFix_SortID_Item(int32 Min, int32 Old, int32 Sheet)
{
    // Min is the place to be freed, as ItemCtrlMSI_GetMinSortID_Item reports it. That call can
    // return -1, which is not raised to 0 here.
    _Shift(_ItemList(Sheet), Min, Old - 1, 1);
    return 1;
}
BATTLE_FUNCTION(ItemCtrlMSI_AgeFix_SortID_Item, 3)

int32 ItemCtrlMSI_GetMinSortID_Item(int32 Sheet)
{
    return _MinPlace(_ItemList(Sheet));
}
BATTLE_FUNCTION(ItemCtrlMSI_GetMinSortID_Item, 1)

int32 ItemCtrlMSI_Sage_SortID_Weapon(int32 Row)
{
    return _Sage(GWeaponList, Row,
                 "ItemCtrlMSI_Sage_SortID_Weapon : Can't find max_marked_sort_id, index = %d\n");
}
BATTLE_FUNCTION(ItemCtrlMSI_Sage_SortID_Weapon, 1)

int32 ItemCtrlMSI_Sage_SortID_Accessory(int32 Row)
{
    return _Sage(GAccessoryList, Row,
                 "ItemCtrlMSI_Sage_SortID_accessory : Can't find max_marked_sort_id, index = %d\n");
}
BATTLE_FUNCTION(ItemCtrlMSI_Sage_SortID_Accessory, 1)

int32 ItemCtrlMSI_Sage_SortID_Item(int32 Row, int32 Sheet)
{
    return _Sage(_ItemList(Sheet), Row,
                 "ItemCtrlMSI_Sage_SortID_Item : Can't find max_marked_sort_id, index = %d\n");
}
BATTLE_FUNCTION(ItemCtrlMSI_Sage_SortID_Item, 2)

int32 ItemCtrlMSI_GetMaxSortID_Weapon()
{
    return _MaxMarked(GWeaponList);
}
BATTLE_FUNCTION(ItemCtrlMSI_GetMaxSortID_Weapon, 0)

int32 ItemCtrlMSI_GetMaxSortID_Accessory()
{
    return _MaxMarked(GAccessoryList);
}
BATTLE_FUNCTION(ItemCtrlMSI_GetMaxSortID_Accessory, 0)

int32 ItemCtrlMSI_GetMaxSortID_Item(int32 Sheet)
{
    return _MaxMarked(_ItemList(Sheet));
}
BATTLE_FUNCTION(ItemCtrlMSI_GetMaxSortID_Item, 1)

int32 ItemCtrlMSI_SageFix_SortID_Weapon(int32 Old, int32 Max)
{
    // Does the shift of _Sage alone. With Old 0 and Max 2, places 1 and 2 become 0 and 1, and
    // place 2 is free for the caller to assign. Max has to be read before the mark is cleared.
    _Shift(GWeaponList, Old + 1, Max, -1);
    return 1;
}
BATTLE_FUNCTION(ItemCtrlMSI_SageFix_SortID_Weapon, 2)

int32 ItemCtrlMSI_SageFix_SortID_Accessory(int32 Old, int32 Max)
{
    _Shift(GAccessoryList, Old + 1, Max, -1);
    return 1;
}
BATTLE_FUNCTION(ItemCtrlMSI_SageFix_SortID_Accessory, 2)

int32 ItemCtrlMSI_SageFix_SortID_Item(int32 Old, int32 Max, int32 Sheet)
{
    _Shift(_ItemList(Sheet), Old + 1, Max, -1);
    return 1;
}
BATTLE_FUNCTION(ItemCtrlMSI_SageFix_SortID_Item, 3)
