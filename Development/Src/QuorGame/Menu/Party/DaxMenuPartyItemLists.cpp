// The party item lists: one pass over the party's weapon, accessory and item
// sheets, each entry named, given its icon and equip flags for one unit, and
// inserted in sort-key order into the lists of its group.
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"

#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellCommonWindows.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
using FWeaponRow = FQuorPlanDatat_party_equipment_weaponSt;
using FAccessoryRow = FQuorPlanDatat_party_equipment_accessorySt;
using FPartyItemRow = FQuorPlanDatat_party_itemSt;
using FEquipmentRow = FQuorPlanDataequipment_dataSt;
using FCategoryRow = FQuorPlanDataequipment_category_sizeSt;
using FDaijiRow = FQuorPlanDataitem_daijiSt;
using FDouguRow = FQuorPlanDataitem_douguSt;
using FMaterialRow = FQuorPlanDataitem_materialSt;
using FMonsRow = FQuorPlanDataitem_monsSt;

const TCHAR* const IconPackage = TEXT("MENU_9100_00_INTER");
// Party references of the equipment lists, as the party logic names them.
constexpr int32 WeaponReference = 0xE80000;
// Adding a sheet row gives the key for the equipment check: weapon row 5 is 0xE80005 and accessory
// row 5 is 0xE70005.
constexpr int32 AccessoryReference = 0xE70000;
// Indexed directly by the category row's km_type_row, so there is no list of all weapons here.
constexpr int32 WeaponLists = 4;
constexpr int32 ToolLists = 8;     // all, types 4-9, every other type
constexpr int32 MaterialLists = 7; // all, types 10-14, every other type

// A 16-bit field of a row that the generated struct keeps as padding.
int32 ReadShort(const void* Row, size_t Offset)
{
    // Copying the bytes avoids an unaligned or wrongly typed read; the signed type keeps negative
    // values negative in the int32 result.
    int16 Value;
    std::memcpy(&Value, static_cast<const uint8*>(Row) + Offset, sizeof(Value));
    return Value;
}

// The item icon table read once per build: number and texture name.
struct FIconName
{
    int32 Number;
    FString Name;
};

// Without the menu manager or the table the result is empty; the items are still listed, each with
// an empty icon name.
std::vector<FIconName> ReadIconTable()
{
    std::vector<FIconName> Icons;
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    const UPellMenuData* Table = Menus ? Menus->Resources.GetMenuTable(EPellMenuTable::IconItem) : nullptr;
    if (!Table)
        return Icons;
    // Column 1 holds the number and column 3 the texture name. A number cell that is not numeric
    // reads as 0 through atoi.
    for (int32 Row = 0; Row < Table->GetRowCount(); ++Row)
        Icons.push_back({std::atoi(Table->GetCell(Row, 1).ToUtf8().c_str()), Table->GetCell(Row, 3)});
    return Icons;
}

FString FindIconName(const std::vector<FIconName>& Icons, int32 Number)
{
    // The first row with the number wins when a number appears twice.
    for (const FIconName& Icon : Icons)
        if (Icon.Number == Number)
            return Icon.Name;
    return FString();
}

// The item's name from its word sheet (every word row is one string number);
// the blank text without one.
FPellCodes ItemName(int32 WordSheet, int32 WordRow)
{
    FPellCodes Name;
    if (const auto* Word = BattleRecord_FindRow<const FQuorPlanDataword_equipmentSt>(WordSheet, WordRow))
        Name = PlanData_GetString(Word->km_StrNo_text);
    // A word row that exists but gives an empty string also ends in the blank text.
    return Name.empty() ? PellMenuScreen_BlankText() : Name;
}

// "eq_level_0", or the plus or minus label with the size held at 9.
FString LevelLabel(int32 Level)
{
    if (Level == 0)
        return TEXT("eq_level_0");
    // Level 12 gives "eq_level_plus_9" and level -3 gives "eq_level_minus_3".
    const int32 Size = std::min(Level < 0 ? -Level : Level, 9);
    return FString::Printf(Level > 0 ? TEXT("eq_level_plus_%d") : TEXT("eq_level_minus_%d"), Size);
}

// Before the first entry of a greater key: equal keys keep the sheet order.
void InsertSorted(FDaxPartyItemList& List, const FDaxPartyItemEntry& Entry)
{
    // The search needs a list that is already sorted, which holds as long as entries come in
    // through this function. Into the keys 10, 20, 20 a new 20 goes last and a 15 goes to index 1.
    const auto At = std::upper_bound(List.begin(), List.end(), Entry.SortKey,
                                     [](int32 Key, const FDaxPartyItemEntry& E) { return Key < E.SortKey; });
    List.insert(At, Entry);
}

// Adds up list lengths, not stack counts. A tool or material stands in the all list and in one
// type list and so adds two: five tools give 10. The category menu only tests for less than 1, and
// the count panel reads just weapons and accessories, whose entries each stand in one list.
int32 GroupTotal(const FDaxPartyItemGroup& Group)
{
    int32 Total = 0;
    for (const FDaxPartyItemList& List : Group)
        Total += int32(List.size());
    return Total;
}

// Whether the character's equip class takes the category.
bool ClassTakes(const FPartyCharaRow* Chara, const FCategoryRow& Category)
{
    // With no character row or a breed outside 0 to 3 no weapon gets an equip flag, though the
    // weapons are still listed.
    if (!Chara)
        return false;
    switch (Chara->km_breed)
    {
    case 0:
        return Category.km_eq_set_breed0 != 0;
    case 1:
        return Category.km_eq_set_breed1 != 0;
    case 2:
        return Category.km_eq_set_breed2 != 0;
    case 3:
        return Category.km_eq_set_breed3 != 0;
    default:
        return false;
    }
}

bool OwnerAllows(const FCategoryRow& Category, int32 Unit)
{
    // An owner of -1 leaves the category open to every unit; another value has to equal the unit
    // number.
    return Category.km_chara_only == -1 || Category.km_chara_only == Unit;
}

// The fields every entry takes from its data row.
FDaxPartyItemEntry MakeEntry(int32 ItemId, int32 SortKey, bool bListTop, FPellCodes Name, const FString& Icon,
                             int32 SourceRow)
{
    // Level and Flags are left at their defaults for the builders to fill in, and the count of 1
    // is replaced for stack items.
    FDaxPartyItemEntry Entry;
    Entry.ItemId = ItemId;
    Entry.Count = 1;
    Entry.SortKey = SortKey;
    Entry.bListTop = bListTop;
    Entry.NameText = std::move(Name);
    Entry.IconPackage = IconPackage;
    Entry.IconName = Icon;
    Entry.SourceRow = SourceRow;
    return Entry;
}

// The equipment data row of a key's low 16 bits; null when missing or a
// placeholder.
const FEquipmentRow* RealEquipment(int32 ItemId)
{
    // The key 0x30007 reads row 7; the upper half is dropped because equipment is looked up in
    // this one sheet.
    const auto* Data = BattleRecord_FindRow<const FEquipmentRow>(PLANDTID_equipment_data, ItemId & 0xFFFF);
    return Data && !Data->km_no_menu_flag ? Data : nullptr;
}

FDaxPartyItemGroup BuildWeapons(int32 Unit, const FPartyCharaRow* Chara, const std::vector<FIconName>& Icons)
{
    FDaxPartyItemGroup Group(WeaponLists);
    for (int32 Row = 0;; ++Row)
    {
        const auto* Party = BattleRecord_FindRow<const FWeaponRow>(PLANDTID_t_party_equipment_weapon, Row);
        // The first missing row ends the scan, while a row with a negative key is merely passed
        // over. Row goes on counting across such gaps, so SourceRow and the swap key stay true
        // sheet rows.
        if (!Party)
            break;
        if (Party->km_globalkey < 0)
            continue;
        const FEquipmentRow* Data = RealEquipment(Party->km_globalkey);
        if (!Data)
            continue;
        FPellCodes Name = ItemName(PLANDTID_word_equipment, Data->km_name_word_row);
        FPellCodes Label;
        // The level label is appended to the name; if the sheet has no such label the plain name
        // is kept.
        if (PellWindow_FindSheetText(QuorPlanSheet::word_menu_misc, LevelLabel(Party->km_level), Label))
            Name = PellMessage_AppendText(Name, Label);
        FDaxPartyItemEntry Entry =
            MakeEntry(Party->km_globalkey, Party->km_menu_sort_id, Party->km_list_top_mark != 0, std::move(Name),
                      FindIconName(Icons, ReadShort(Data, 16)), Row);
        Entry.Level = Party->km_level;
        const auto* Category =
            BattleRecord_FindRow<const FCategoryRow>(PLANDTID_equipment_category_size, Data->km_category_size_row);
        if (Data->km_no_sell_flag == 1)
            Entry.Flags |= DAXPARTYITEM_NO_DISCARD;
        // The category row supplies the list number, so a weapon without one can't be listed at
        // all.
        if (!Category)
            continue;
        // Failing these tests only withholds the equip flags; the weapon is still inserted below.
        if (OwnerAllows(*Category, Unit) && ClassTakes(Chara, *Category))
        {
            const int32 Key = WeaponReference + Row;
            // Slots 0 and 1 are asked separately, and a result of 0 or more allows the swap. A
            // result of 2 for slot 0 sets the two-handed flag as well as the first-slot one; for
            // slot 1 only the sign counts.
            const int32 First = PlayerUnit_SwapEquipment_Check_CanSwap(Unit, 0, Key);
            if (First >= 0)
                Entry.Flags |= DAXPARTYITEM_EQUIP_FIRST;
            if (First == 2)
                Entry.Flags |= DAXPARTYITEM_TWO_HANDED;
            if (PlayerUnit_SwapEquipment_Check_CanSwap(Unit, 1, Key) >= 0)
                Entry.Flags |= DAXPARTYITEM_EQUIP_SECOND;
        }
        // A list number outside the four lists has no list to go into.
        const int32 List = Category->km_type_row;
        if (List >= 0 && List < WeaponLists)
            InsertSorted(Group[size_t(List)], Entry);
    }
    return Group;
}

FDaxPartyItemGroup BuildAccessories(int32 Unit, const std::vector<FIconName>& Icons)
{
    FDaxPartyItemGroup Group(1);
    for (int32 Row = 0;; ++Row)
    {
        const auto* Party = BattleRecord_FindRow<const FAccessoryRow>(PLANDTID_t_party_equipment_accessory, Row);
        if (!Party)
            break;
        if (Party->km_globalkey < 0)
            continue;
        const FEquipmentRow* Data = RealEquipment(Party->km_globalkey);
        if (!Data)
            continue;
        FDaxPartyItemEntry Entry = MakeEntry(Party->km_globalkey, Party->km_menu_sort_id,
                                             Party->km_list_top_mark != 0,
                                             ItemName(PLANDTID_word_equipment, Data->km_name_word_row),
                                             FindIconName(Icons, ReadShort(Data, 16)), Row);
        if (Data->km_no_sell_flag == 1)
            Entry.Flags |= DAXPARTYITEM_NO_DISCARD;
        const auto* Category =
            BattleRecord_FindRow<const FCategoryRow>(PLANDTID_equipment_category_size, Data->km_category_size_row);
        // The breed 0 column decides for every unit here, so this builder needs no character row.
        if (Category && Category->km_eq_set_breed0 != 0 && OwnerAllows(*Category, Unit))
        {
            const int32 Key = AccessoryReference + Row;
            // Accessories are checked in slots 2 and 3, but set the same first and second flags
            // that weapons use for slots 0 and 1.
            if (PlayerUnit_SwapEquipment_Check_CanSwap(Unit, 2, Key) >= 0)
                Entry.Flags |= DAXPARTYITEM_EQUIP_FIRST;
            if (PlayerUnit_SwapEquipment_Check_CanSwap(Unit, 3, Key) >= 0)
                Entry.Flags |= DAXPARTYITEM_EQUIP_SECOND;
        }
        // Unlike a weapon, an accessory without a category row is still listed, because its group
        // has a single list; it just gets no equip flags.
        InsertSorted(Group[0], Entry);
    }
    return Group;
}

// The list of a tool or material type: the types from First have their own
// lists after the all list, up to the last list, which takes every other.
int32 TypeList(int32 Type, int32 First, int32 Lists)
{
    // For tools (First 4, Lists 8) types 4 to 9 give lists 1 to 6 and type 12 gives 7. For
    // materials (First 10, Lists 7) types 10 to 14 give lists 1 to 5 and the rest give 6. List 0
    // is never returned, as the caller fills it separately.
    return Type >= First && Type < First + Lists - 2 ? 1 + Type - First : Lists - 1;
}

struct FItemGroups
{
    // Each group starts with its full number of empty lists, so BuildItems can index them without
    // growing anything.
    FDaxPartyItemGroup Tools = FDaxPartyItemGroup(ToolLists);
    FDaxPartyItemGroup Materials = FDaxPartyItemGroup(MaterialLists);
    FDaxPartyItemGroup Monster = FDaxPartyItemGroup(1);
    FDaxPartyItemGroup Valuables = FDaxPartyItemGroup(1);
};

// A stack item's data row: its name's word row, icon number and type (its
// item category); false when missing or a placeholder.
template <class TRow> bool ReadStackItem(int32 Sheet, int32 Row, size_t IconOffset, int32& OutWord, int32& OutIcon,
                                         int32& OutType)
{
    // The row type is a template parameter because the four sheets have different structs with the
    // same field names. The icon field's byte offset differs too, so the caller passes it. The
    // outputs are written only on success.
    const TRow* Data = BattleRecord_FindRow<const TRow>(Sheet, Row);
    if (!Data || Data->km_no_menu_flag)
        return false;
    OutWord = Data->km_name_word_row;
    OutIcon = ReadShort(Data, IconOffset);
    OutType = Data->km_item_category;
    return true;
}

void BuildItems(FItemGroups& Groups, const std::vector<FIconName>& Icons)
{
    for (int32 Row = 0;; ++Row)
    {
        const auto* Party = BattleRecord_FindRow<const FPartyItemRow>(PLANDTID_t_party_item, Row);
        if (!Party)
            break;
        // A slot with a count of 0 is treated as empty even if it still has a key.
        if (Party->km_num == 0 || Party->km_globalkey < 0)
            continue;
        // The key holds the data sheet in its upper 16 bits and the row in its lower: 0x120005
        // would be sheet 0x12, row 5.
        const int32 Category = Party->km_globalkey >> 16;
        const int32 DataRow = Party->km_globalkey & 0xFFFF;
        int32 Word = -1, Icon = 0, Type = -1, WordSheet = -1;
        bool bFound = false;
        switch (Category)
        {
        case PLANDTID_item_daiji:
            bFound = ReadStackItem<FDaijiRow>(Category, DataRow, 8, Word, Icon, Type);
            WordSheet = PLANDTID_word_item_daiji;
            break;
        case PLANDTID_item_dougu:
            bFound = ReadStackItem<FDouguRow>(Category, DataRow, 6, Word, Icon, Type);
            WordSheet = PLANDTID_word_item_dougu;
            break;
        case PLANDTID_item_material:
            bFound = ReadStackItem<FMaterialRow>(Category, DataRow, 6, Word, Icon, Type);
            WordSheet = PLANDTID_word_item_material;
            break;
        case PLANDTID_item_mons:
            bFound = ReadStackItem<FMonsRow>(Category, DataRow, 6, Word, Icon, Type);
            WordSheet = PLANDTID_word_item_mons;
            break;
        // A key from another sheet leaves bFound false and is skipped below.
        default:
            break;
        }
        if (!bFound)
            continue;
        FDaxPartyItemEntry Entry = MakeEntry(Party->km_globalkey, Party->km_menu_sort_id,
                                             Party->km_list_top_mark != 0, ItemName(WordSheet, Word),
                                             FindIconName(Icons, Icon), Row);
        // The stack size replaces MakeEntry's 1; the stack remains a single entry.
        Entry.Count = Party->km_num;
        switch (Category)
        {
        case PLANDTID_item_daiji:
            InsertSorted(Groups.Valuables[0], Entry);
            break;
        case PLANDTID_item_dougu:
            // Tools are all marked as not discardable here, whatever their data row holds; the
            // other stack items keep the default flags.
            Entry.Flags = DAXPARTYITEM_NO_DISCARD;
            InsertSorted(Groups.Tools[0], Entry);
            // The list stores its own copy, so a later change to the entry in the all list would
            // not reach this one.
            InsertSorted(Groups.Tools[size_t(TypeList(Type, 4, ToolLists))], Entry);
            break;
        case PLANDTID_item_material:
            InsertSorted(Groups.Materials[0], Entry);
            InsertSorted(Groups.Materials[size_t(TypeList(Type, 10, MaterialLists))], Entry);
            break;
        // Monster items are the one kind that gets here, since keys from unknown sheets were
        // skipped above.
        default:
            InsertSorted(Groups.Monster[0], Entry);
            break;
        }
    }
}
} // namespace

FString DaxPartyItem_LevelLabel(int32 Level)
{
    return LevelLabel(Level);
}

void UDaxMenuParty::ClearItemLists()
{
    // Lists and counts are parallel arrays by group, so they are emptied together.
    ItemLists.clear();
    ItemCounts.clear();
}

void UDaxMenuParty::RebuildItemLists(int32 Unit)
{
    // A unit of -1 is built as unit 0. The unit affects the equip flags only; which items are
    // listed does not depend on it.
    if (Unit == -1)
        Unit = 0;
    const FPartyCharaRow* Chara = PartyData_BaseCharaRow(Unit);
    ClearItemLists();
    // Read once here and passed to the builders, so the menu table is not parsed again for each
    // item.
    const std::vector<FIconName> Icons = ReadIconTable();
    FItemGroups Items;
    BuildItems(Items, Icons);
    // The order here fixes the group numbers: weapons, accessories, tools, materials, monster
    // items, valuables. The category menu and the count panel index ItemCounts by the same
    // numbers, so a group moved here has to move there as well. Items is emptied by the moves and
    // must not be read afterwards.
    FDaxPartyItemGroup Groups[DAXPARTYITEM_GROUPS] = {BuildWeapons(Unit, Chara, Icons),
                                                     BuildAccessories(Unit, Icons),
                                                     std::move(Items.Tools),
                                                     std::move(Items.Materials),
                                                     std::move(Items.Monster),
                                                     std::move(Items.Valuables)};
    for (FDaxPartyItemGroup& Group : Groups)
    {
        // The total is taken before the group is moved away, as a moved-from group can no longer
        // be counted.
        ItemCounts.push_back(GroupTotal(Group));
        ItemLists.push_back(std::move(Group));
    }
    // Raised after both arrays are complete; the count panel compares this number with its cached
    // one to know when to read the counts again.
    ++ItemListVersion;
}
