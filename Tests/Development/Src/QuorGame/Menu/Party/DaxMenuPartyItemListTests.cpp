// The party item lists: which list each party row lands in, in what order,
// with what name, icon, count and flags, built from a small sheet set.
#include "Development/Src/QuorGame/Battle/Party/PartyData.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuData.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The common windows' kit's controller, once in this test program.
IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
using FWeaponRow = FQuorPlanDatat_party_equipment_weaponSt;
using FAccessoryRow = FQuorPlanDatat_party_equipment_accessorySt;
using FPartyItemRow = FQuorPlanDatat_party_itemSt;
using FEquipmentRow = FQuorPlanDataequipment_dataSt;
using FCategoryRow = FQuorPlanDataequipment_category_sizeSt;
using FTypeRow = FQuorPlanDataequipment_typeSt;
using FDouguRow = FQuorPlanDataitem_douguSt;
using FMaterialRow = FQuorPlanDataitem_materialSt;
using FMonsRow = FQuorPlanDataitem_monsSt;
using FDaijiRow = FQuorPlanDataitem_daijiSt;

// The sheet number goes in the upper 16 bits and the row in the lower 16, so Key(2, 40) is
// 0x20028. A row of 0x10000 or more would spill into the sheet number.
constexpr int32 Key(int32 Sheet, int32 Row)
{
    return (Sheet << 16) | Row;
}

// Sheet rows of an entry list, in list order.
std::vector<int32> SourceRows(const FDaxPartyItemList& List)
{
    std::vector<int32> Out;
    for (const FDaxPartyItemEntry& E : List)
        Out.push_back(E.SourceRow);
    return Out;
}
} // namespace

// Fixture that gives the tests the same base sheets and a party menu object made directly, not
// fetched from the menu manager. A test then sizes and fills the party sheets it needs, calls
// RebuildItemLists and reads the outcome through List.
class FDaxPartyItemListTest : public FPellCommonWindowTest
{
protected:
    // The icon cells are filled before the manager is dropped and made again, so that its
    // preparation finds them; the assertion on the icon table ends the set-up if it did not.
    void SetUp() override
    {
        FPellCommonWindowTest::SetUp();
        // The item icons 1 and 10, read by the menu manager made anew.
        auto* Icons = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("RES_FUNC_DAT") + Pell_CurrentLanguageSuffix()),
            FName(TEXT("icon_item")));
        const std::pair<const TCHAR*, const TCHAR*> IconRows[] = {{TEXT("1"), TEXT("tx_icon_item_blade")},
                                                                  {TEXT("10"), TEXT("tx_icon_item_dougu")}};
        for (int32 R = 0; R < 2; ++R)
        {
            Icons->SetCell(R, 1, IconRows[R].first);
            Icons->SetCell(R, 3, IconRows[R].second);
        }
        UPellMenuManager::DestroyInstance();
        Menu = UPellMenuManager::CreateInstance();
        Menu->PrepareResident();
        Menu->Init();
        ASSERT_NE(Menu->Resources.GetMenuTable(EPellMenuTable::IconItem), nullptr);
        Party = ConstructObject<UDaxMenuParty>();
        // Rooted because the fixture's plain pointer does not keep the object from being garbage
        // collected; TearDown has the matching RemoveFromRoot.
        Party->AddToRoot();
        // Equipment rows 0-7 in category row 0 (list 0), named by word row 0.
        Rows<FEquipmentRow>(PLANDTID_equipment_data, 8);
        Rows<FCategoryRow>(PLANDTID_equipment_category_size, 6);
        Rows<FTypeRow>(PLANDTID_equipment_type, 6);
        for (int32 R = 0; R < 6; ++R)
        {
            // Category row R leads to type row R, and for a weapon the type row decides the list
            // number: category row 4 means list 4. Tests that want something else overwrite these
            // rows.
            Row<FCategoryRow>(PLANDTID_equipment_category_size, R).km_type_row = s_short(R);
            // -1 means no owner; 0 would tie the category to unit 0, as the accessory test does on
            // purpose with row 5.
            Row<FCategoryRow>(PLANDTID_equipment_category_size, R).km_chara_only = -1;
        }
        Words(PLANDTID_word_equipment, {u"Sword"});
    }
    void TearDown() override
    {
        Party->RemoveFromRoot();
        FPellCommonWindowTest::TearDown();
    }

    template <class T> void Rows(int32 Sheet, int32 Count) { Sheets.SetRows(Sheet, int32(sizeof(T)), Count); }
    template <class T> T& Row(int32 Sheet, int32 R)
    {
        // A view into the sheet's own memory, so writes through the reference change the sheet. T
        // and R have to match what Rows set up for that sheet.
        return *reinterpret_cast<T*>(Set->Sheets[size_t(Sheet)].GetRow(R));
    }
    // A word sheet whose row n holds Texts[n].
    void Words(int32 Sheet, std::initializer_list<std::u16string_view> Texts)
    {
        Sheets.SetRows(Sheet, 4, int32(Texts.size()));
        int32 R = 0;
        for (std::u16string_view Text : Texts)
        {
            const FPellCodes Codes = FCodes().Text(Text).End();
            Sheets.Poke<int32>(Sheet, R++, 0,
                               Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()),
                                                                 Codes.size())));
        }
    }
    // Party weapon rows, one per level, each of equipment row 0.
    void Weapons(std::initializer_list<int32> Levels)
    {
        Rows<FWeaponRow>(PLANDTID_t_party_equipment_weapon, int32(Levels.size()));
        int32 R = 0;
        for (int32 Level : Levels)
        {
            FWeaponRow& W = Row<FWeaponRow>(PLANDTID_t_party_equipment_weapon, R);
            W.km_globalkey = Key(PLANDTID_equipment_data, 0);
            W.km_level = s_char(Level);
            // The sort key is the row number, so the built list keeps the order in which the
            // levels were given and a test can compare by index.
            W.km_menu_sort_id = s_short(R++);
        }
    }
    // Party items: (item key, count, sort key).
    struct FHeld
    {
        int32 ItemKey;
        int32 Count;
        int32 SortKey = 0;
    };
    void Items(std::initializer_list<FHeld> Held)
    {
        Rows<FPartyItemRow>(PLANDTID_t_party_item, int32(Held.size()));
        int32 R = 0;
        for (const FHeld& H : Held)
        {
            FPartyItemRow& P = Row<FPartyItemRow>(PLANDTID_t_party_item, R++);
            P.km_globalkey = H.ItemKey;
            P.km_num = u_char(H.Count);
            P.km_menu_sort_id = s_short(H.SortKey);
        }
    }
    // Works after a rebuild; once ClearItemLists has run there are no groups left to index.
    const FDaxPartyItemList& List(int32 Group, int32 L) const
    {
        return Party->GetItemLists()[size_t(Group)][size_t(L)];
    }

    UDaxMenuParty* Party = nullptr;
};

// Levels past nine use the label of nine while the entry keeps the real level: 12 gives Level 12
// and a name of Sword followed by +9, and -12 gives -9 in the same way. Level 0 has an empty
// label, so nothing is added to its name.
TEST_F(FDaxPartyItemListTest, WeaponNamesEndInTheirLevelLabelHeldAtNine)
{
    Words(QuorPlanSheet::word_menu_misc, {u"", u"+9", u"-9", u"+3"});
    const TCHAR* Labels[] = {TEXT("eq_level_0"), TEXT("eq_level_plus_9"), TEXT("eq_level_minus_9"),
                             TEXT("eq_level_plus_3")};
    // Label n names word row n, so eq_level_plus_9 finds row 1 and with it +9. The two lists must
    // stay in the same order.
    Sheets.SetLabels(QuorPlanSheet::word_menu_misc, {Labels[0], Labels[1], Labels[2], Labels[3]});
    struct FCase
    {
        int32 Level;
        std::u16string_view Label;
    };
    const FCase Cases[] = {{12, u"+9"}, {-12, u"-9"}, {0, u""}, {3, u"+3"}, {9, u"+9"}};
    Weapons({12, -12, 0, 3, 9});

    Party->RebuildItemLists(-1);

    const FDaxPartyItemList& Weapons = List(DAXPARTYITEM_GROUP_WEAPONS, 0);
    ASSERT_EQ(Weapons.size(), std::size(Cases));
    for (size_t I = 0; I < std::size(Cases); ++I)
    {
        SCOPED_TRACE(Cases[I].Level);
        EXPECT_EQ(Weapons[I].Level, Cases[I].Level);
        EXPECT_EQ(Weapons[I].Count, 1);
        EXPECT_EQ(Weapons[I].NameText,
                  PellMessage_AppendText(FCodes().Text(u"Sword").End(), FCodes().Text(Cases[I].Label).End()));
    }
}

// A listed stack item appears in list 0 of its group and, when its type has a list of its own,
// again there. Types and lists do not share numbers: tool types 2 and 10 both go to list 7, type 4
// to list 1 and type 9 to list 6, while material type 10 goes to list 1.
TEST_F(FDaxPartyItemListTest, StackItemsGoToTheAllListAndTheListOfTheirType)
{
    // Tools of types 4, 2, 9, 10; materials of types 10, 14, 3; a monster
    // item, a valuable, a tool held 0 times, a placeholder tool, a tool of a
    // missing row and an item of no listed category.
    Rows<FDouguRow>(PLANDTID_item_dougu, 6);
    const int32 ToolTypes[] = {4, 2, 9, 10, 5, 6};
    for (int32 R = 0; R < 6; ++R)
        Row<FDouguRow>(PLANDTID_item_dougu, R).km_item_category = u_short(ToolTypes[R]);
    Row<FDouguRow>(PLANDTID_item_dougu, 5).km_no_menu_flag = 1;
    Rows<FMaterialRow>(PLANDTID_item_material, 3);
    const int32 MaterialTypes[] = {10, 14, 3};
    for (int32 R = 0; R < 3; ++R)
        Row<FMaterialRow>(PLANDTID_item_material, R).km_item_category = u_short(MaterialTypes[R]);
    Rows<FMonsRow>(PLANDTID_item_mons, 1);
    Rows<FDaijiRow>(PLANDTID_item_daiji, 1);
    // No sort keys are given, so the entries keep this order. Party rows 0-3 are the tools, 4-6
    // the materials, 7 the monster item and 8 the valuable. Rows 9-12 must not be listed: a count
    // of 0, the no-menu flag, tool row 40 of 6, and an equipment key.
    Items({{Key(PLANDTID_item_dougu, 0), 3},    {Key(PLANDTID_item_dougu, 1), 1},
           {Key(PLANDTID_item_dougu, 2), 1},    {Key(PLANDTID_item_dougu, 3), 1},
           {Key(PLANDTID_item_material, 0), 2}, {Key(PLANDTID_item_material, 1), 2},
           {Key(PLANDTID_item_material, 2), 2}, {Key(PLANDTID_item_mons, 0), 4},
           {Key(PLANDTID_item_daiji, 0), 1},    {Key(PLANDTID_item_dougu, 4), 0},
           {Key(PLANDTID_item_dougu, 5), 1},    {Key(PLANDTID_item_dougu, 40), 1},
           {Key(PLANDTID_equipment_data, 0), 1}});

    Party->RebuildItemLists(-1);

    struct FCase
    {
        int32 Group;
        int32 List;
        // Rows of the party sheet, not of the item sheets: material 0 shows up as 4.
        std::vector<int32> Rows;
    };
    // The tool total of 8 checked below is 4 entries in list 0 plus 1, 1 and 2 in lists 1, 6 and
    // 7; the materials give 3 + 3 = 6.
    const FCase Cases[] = {
        {DAXPARTYITEM_GROUP_TOOLS, 0, {0, 1, 2, 3}},     {DAXPARTYITEM_GROUP_TOOLS, 1, {0}},
        {DAXPARTYITEM_GROUP_TOOLS, 2, {}},               {DAXPARTYITEM_GROUP_TOOLS, 6, {2}},
        {DAXPARTYITEM_GROUP_TOOLS, 7, {1, 3}},           {DAXPARTYITEM_GROUP_MATERIALS, 0, {4, 5, 6}},
        {DAXPARTYITEM_GROUP_MATERIALS, 1, {4}},          {DAXPARTYITEM_GROUP_MATERIALS, 5, {5}},
        {DAXPARTYITEM_GROUP_MATERIALS, 6, {6}},          {DAXPARTYITEM_GROUP_MONSTER, 0, {7}},
        {DAXPARTYITEM_GROUP_VALUABLES, 0, {8}},
    };
    ASSERT_EQ(Party->GetItemLists().size(), size_t(DAXPARTYITEM_GROUPS));
    EXPECT_EQ(Party->GetItemLists()[DAXPARTYITEM_GROUP_TOOLS].size(), 8u);
    EXPECT_EQ(Party->GetItemLists()[DAXPARTYITEM_GROUP_MATERIALS].size(), 7u);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << "group " << C.Group << " list " << C.List);
        EXPECT_EQ(SourceRows(List(C.Group, C.List)), C.Rows);
    }
    // Totals count every listing: a tool listed twice counts twice.
    EXPECT_EQ(Party->GetItemCounts(), (TArray<int32>{0, 0, 8, 6, 1, 1}));
    EXPECT_EQ(List(DAXPARTYITEM_GROUP_TOOLS, 0)[0].Count, 3);
    EXPECT_EQ(List(DAXPARTYITEM_GROUP_TOOLS, 0)[0].Flags, DAXPARTYITEM_NO_DISCARD);
    EXPECT_EQ(List(DAXPARTYITEM_GROUP_MONSTER, 0)[0].Flags, 0u);
}

// The sort is stable: rows 0 to 4 have keys 5, 3, 5, 1, 3, which puts row 3 first, then 1 and 4,
// then 0 and 2. The five rows hold the same tool, so the row number is what tells the entries
// apart.
TEST_F(FDaxPartyItemListTest, EqualSortKeysKeepTheSheetOrder)
{
    Rows<FDouguRow>(PLANDTID_item_dougu, 1);
    Items({{Key(PLANDTID_item_dougu, 0), 1, 5},
           {Key(PLANDTID_item_dougu, 0), 1, 3},
           {Key(PLANDTID_item_dougu, 0), 1, 5},
           {Key(PLANDTID_item_dougu, 0), 1, 1},
           {Key(PLANDTID_item_dougu, 0), 1, 3}});

    Party->RebuildItemLists(-1);

    EXPECT_EQ(SourceRows(List(DAXPARTYITEM_GROUP_TOOLS, 0)), (std::vector<int32>{3, 1, 4, 0, 2}));
}

// Of the seven weapon rows, 0 and 6 survive. A row is dropped when its equipment or category
// cannot be reached or it has no place in the lists; a missing name or icon still leaves an entry,
// with blank text or an empty icon name.
TEST_F(FDaxPartyItemListTest, MissingRowsLeaveTheirEntryOutOrPlainButNeverStopTheBuild)
{
    // Weapon rows: 0 whole; 1 of a missing equipment row; 2 of a placeholder;
    // 3 without a category row; 4 of a list number past the four lists; 5
    // empty (-1); 6 without a word row and of an icon the table lacks.
    Rows<FWeaponRow>(PLANDTID_t_party_equipment_weapon, 7);
    const int32 EquipmentRows[] = {0, 30, 1, 2, 3, -1, 4};
    for (int32 R = 0; R < 7; ++R)
    {
        FWeaponRow& W = Row<FWeaponRow>(PLANDTID_t_party_equipment_weapon, R);
        W.km_globalkey = EquipmentRows[R] < 0 ? -1 : Key(PLANDTID_equipment_data, EquipmentRows[R]);
        W.km_menu_sort_id = s_short(R);
    }
    // Offset 16 of an equipment row is its icon number: 1 is in the icon table, and 77, given to
    // row 4 below, is not.
    Sheets.Poke<uint16>(PLANDTID_equipment_data, 0, 16, 1);
    Row<FEquipmentRow>(PLANDTID_equipment_data, 1).km_no_menu_flag = 1;
    Row<FEquipmentRow>(PLANDTID_equipment_data, 2).km_category_size_row = 40;
    Row<FEquipmentRow>(PLANDTID_equipment_data, 3).km_category_size_row = 4; // list 4
    Row<FEquipmentRow>(PLANDTID_equipment_data, 4).km_name_word_row = 9;
    Sheets.Poke<uint16>(PLANDTID_equipment_data, 4, 16, 77);
    const int32 Before = Party->GetItemListVersion();

    Party->RebuildItemLists(-1);

    EXPECT_EQ(Party->GetItemListVersion(), Before + 1);
    const FDaxPartyItemList& Weapons = List(DAXPARTYITEM_GROUP_WEAPONS, 0);
    ASSERT_EQ(SourceRows(Weapons), (std::vector<int32>{0, 6}));
    EXPECT_EQ(Weapons[0].IconPackage, FString(TEXT("MENU_9100_00_INTER")));
    EXPECT_EQ(Weapons[0].IconName, FString(TEXT("tx_icon_item_blade")));
    EXPECT_EQ(Weapons[1].IconName, FString());
    // No word row: the blank text (no level label row either).
    EXPECT_EQ(Weapons[1].NameText, FCodes().Code(0xE001).Code(0xE00B).C);
    EXPECT_EQ(Party->GetItemCounts()[DAXPARTYITEM_GROUP_WEAPONS], 2);
}

// Rebuilding for -1 gives the same flags as for unit 0, the owner, who may equip the accessory in
// either place. Unit 1 is not the owner and is left with the no-discard flag, which comes from
// km_no_sell_flag and so does not depend on the unit.
TEST_F(FDaxPartyItemListTest, TheUnitOfMinusOneIsUnitZeroForTheEquipFlags)
{
    // Accessory row 0: category row 5 (for class 0, owned by unit 0, of the
    // accessory type row 5); its equipment row is not to be discarded.
    Rows<FUnitParamRow>(PLANDTID_t_unit_param, 2);
    Row<FUnitParamRow>(PLANDTID_t_unit_param, 1).km_btl_pc_id = 1;
    Row<FTypeRow>(PLANDTID_equipment_type, 5).km_is_accessory = 1;
    FCategoryRow& Category = Row<FCategoryRow>(PLANDTID_equipment_category_size, 5);
    Category.km_eq_set_breed0 = 1;
    Category.km_chara_only = 0;
    Row<FEquipmentRow>(PLANDTID_equipment_data, 5).km_category_size_row = 5;
    Row<FEquipmentRow>(PLANDTID_equipment_data, 5).km_no_sell_flag = 1;
    Rows<FAccessoryRow>(PLANDTID_t_party_equipment_accessory, 1);
    Row<FAccessoryRow>(PLANDTID_t_party_equipment_accessory, 0).km_globalkey = Key(PLANDTID_equipment_data, 5);
    Row<FAccessoryRow>(PLANDTID_t_party_equipment_accessory, 0).km_list_top_mark = 1;
    struct FCase
    {
        int32 Unit;
        uint32 Flags;
    };
    const FCase Cases[] = {
        {-1, DAXPARTYITEM_NO_DISCARD | DAXPARTYITEM_EQUIP_FIRST | DAXPARTYITEM_EQUIP_SECOND},
        {0, DAXPARTYITEM_NO_DISCARD | DAXPARTYITEM_EQUIP_FIRST | DAXPARTYITEM_EQUIP_SECOND},
        {1, DAXPARTYITEM_NO_DISCARD},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Unit);
        Party->RebuildItemLists(C.Unit);
        // An accessory's list does not follow its type row: with type row 5 it still lands in list
        // 0, where a weapon would be left out.
        const FDaxPartyItemList& Accessories = List(DAXPARTYITEM_GROUP_ACCESSORIES, 0);
        ASSERT_EQ(Accessories.size(), 1u);
        EXPECT_EQ(Accessories[0].Flags, C.Flags);
        EXPECT_TRUE(Accessories[0].bListTop);
        EXPECT_EQ(Accessories[0].ItemId, Key(PLANDTID_equipment_data, 5));
    }
}

// The class is reached in steps: from the unit to its battle character, to the character row, to
// km_breed. Unit 0 ends at class 1 and unit 1 at class 2. The category has a value for class 1
// alone, so unit 1 gets no flag.
TEST_F(FDaxPartyItemListTest, WeaponHandsFollowTheUnitsClassWithMinusOneForUnitZero)
{
    // Units 0 and 1 of characters of class 1 and 2; weapon row 0 of a
    // one-handed category (row 2) that class 1 takes, main or sub.
    Rows<FUnitParamRow>(PLANDTID_t_unit_param, 2);
    Rows<FPartyPcRow>(PLANDTID_unit_battle_pc, 2);
    Rows<FPartyCharaRow>(PLANDTID_unit_characters, 2);
    for (int32 U = 0; U < 2; ++U)
    {
        Row<FUnitParamRow>(PLANDTID_t_unit_param, U).km_btl_pc_id = u_short(U);
        // -1 marks a hand as empty; 0 would be a key like Key(0, 0).
        Row<FUnitParamRow>(PLANDTID_t_unit_param, U).km_eq_id_main = -1;
        Row<FUnitParamRow>(PLANDTID_t_unit_param, U).km_eq_id_sub = -1;
        Row<FPartyPcRow>(PLANDTID_unit_battle_pc, U).km_chara_id = s_short(U);
        Row<FPartyCharaRow>(PLANDTID_unit_characters, U).km_breed = s_short(U + 1);
    }
    Row<FTypeRow>(PLANDTID_equipment_type, 2).km_is_weapon = 1;
    FCategoryRow& Category = Row<FCategoryRow>(PLANDTID_equipment_category_size, 2);
    Category.km_type_row = 0; // list 0 and a weapon's type row
    Row<FTypeRow>(PLANDTID_equipment_type, 0).km_is_weapon = 1;
    Category.km_eq_set_breed1 = 2;
    Category.km_sub_slot_ok = 1;
    Row<FEquipmentRow>(PLANDTID_equipment_data, 6).km_category_size_row = 2;
    Rows<FWeaponRow>(PLANDTID_t_party_equipment_weapon, 1);
    Row<FWeaponRow>(PLANDTID_t_party_equipment_weapon, 0).km_globalkey = Key(PLANDTID_equipment_data, 6);
    struct FCase
    {
        int32 Unit;
        uint32 Flags;
    };
    const FCase Cases[] = {
        {-1, DAXPARTYITEM_EQUIP_FIRST | DAXPARTYITEM_EQUIP_SECOND},
        {0, DAXPARTYITEM_EQUIP_FIRST | DAXPARTYITEM_EQUIP_SECOND},
        {1, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Unit);
        Party->RebuildItemLists(C.Unit);
        ASSERT_EQ(List(DAXPARTYITEM_GROUP_WEAPONS, 0).size(), 1u);
        EXPECT_EQ(List(DAXPARTYITEM_GROUP_WEAPONS, 0)[0].Flags, C.Flags);
    }
}

// Clearing removes the groups themselves and not just their entries, so they cannot be indexed
// again until the next rebuild. The assertion before it proves there was something to clear.
TEST_F(FDaxPartyItemListTest, ClearingEmptiesTheGroupsAndTheirTotals)
{
    Weapons({0});
    Party->RebuildItemLists(-1);
    ASSERT_EQ(Party->GetItemLists().size(), size_t(DAXPARTYITEM_GROUPS));

    Party->ClearItemLists();

    EXPECT_TRUE(Party->GetItemLists().empty());
    EXPECT_TRUE(Party->GetItemCounts().empty());
}
