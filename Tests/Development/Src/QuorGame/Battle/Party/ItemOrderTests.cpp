// How many of an item the party holds, and the menu order of the stores.
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace
{
class ItemOrder : public FItemsTest
{
protected:
    // True when the places of the held weapon-store rows are 0 .. n - 1.
    bool IsPermutation()
    {
        std::vector<int32> Held;
        for (int32 P : WeaponPlaces())
            if (P != -1)
                Held.push_back(P);
        std::sort(Held.begin(), Held.end());
        std::vector<int32> Expected(Held.size());
        std::iota(Expected.begin(), Expected.end(), 0);
        return Held == Expected;
    }
};

TEST_F(ItemOrder, PlacesStayAPermutationThroughAddsAndDeletes)
{
    const int32 Pieces[] = {SWORD, SHIELD, GREAT, SWORD2};
    for (int32 P : Pieces)
    {
        ASSERT_EQ(ShopScript_AddItem(Key(P), 1, 0), 0);
        EXPECT_TRUE(IsPermutation());
    }
    EXPECT_EQ(WeaponPlaces(), (std::vector<int32>{0, 1, 2, 3}));
    for (int32 Row : {1, 3, 0})
    {
        ASSERT_EQ(ItemDel_PartyEquip_Weapon(Row), 0);
        EXPECT_TRUE(IsPermutation()) << "after freeing row " << Row;
    }
    EXPECT_EQ(WeaponPlaces(), (std::vector<int32>{-1, -1, 0, -1}));
    ASSERT_EQ(ShopScript_AddItem(Key(SWORD), 1, 0), 0);
    EXPECT_EQ(WeaponPlaces(), (std::vector<int32>{1, -1, 0, -1})) << "a new piece goes last";
    EXPECT_EQ(ShopScript_GetNewSortID(Key(RING)), 0) << "the accessory store is its own list";
    EXPECT_EQ(ShopScript_GetNewSortID((PLANDTID_t_unit_param << 16) | 0), -1);
    EXPECT_EQ(Reports(), FStrings{"Invalid Globalkey!(%d)"});
}

TEST_F(ItemOrder, ListTopMarksMoveTheRowAndKeepTheOthersInOrder)
{
    // Rows 0-3 at places 0-3; each step marks or unmarks one row.
    struct FStep
    {
        const char* Name;
        int32 Row, Marking, Result;
        std::vector<int32> Places;
    };
    const FStep Steps[] = {
        {"marking the row at place 3", 3, 1, 1, {1, 2, 3, 0}},
        {"marking it again changes nothing", 3, 1, 0, {1, 2, 3, 0}},
        {"marking the row at place 2 puts it first", 2, 1, 1, {2, 3, 0, 1}},
        {"unmarking it moves it behind the marked block", 2, 0, 1, {2, 3, 1, 0}},
        {"clearing a clear mark changes nothing", 2, 0, 0, {2, 3, 1, 0}},
        {"a bad marking value", 1, 2, 0, {2, 3, 1, 0}},
    };
    FillWeaponStore();
    for (const FStep& S : Steps)
    {
        EXPECT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Weapon(S.Row, S.Marking), S.Result) << S.Name;
        std::vector<int32> Places = WeaponPlaces();
        EXPECT_EQ(Places, S.Places) << S.Name;
    }
    EXPECT_EQ(StoreWeapon(3).km_list_top_mark, 1);
    EXPECT_EQ(StoreWeapon(2).km_list_top_mark, 0);
}

TEST_F(ItemOrder, UnmarkingTheOnlyMarkedRowLeavesItFirst)
{
    FillWeaponStore();
    ASSERT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Weapon(0, 1), 1);
    EXPECT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Weapon(0, 0), 1);
    EXPECT_EQ(WeaponPlaces(), (std::vector<int32>{0, 1, 2, 3}));
    EXPECT_EQ(StoreWeapon(0).km_list_top_mark, 0);
}

TEST_F(ItemOrder, MarksOfTheOtherStores)
{
    FillAccessoryStore();
    EXPECT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Accessory(2, 1), 1);
    EXPECT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Accessory(2, 1), 0) << "already marked";
    EXPECT_EQ(StoreAccessory(2).km_menu_sort_id, 0);
    EXPECT_EQ(StoreAccessory(0).km_menu_sort_id, 1);
    EXPECT_EQ(StoreAccessory(3).km_menu_sort_id, 3);
    // Stack items: each item sheet is its own list; an empty stack is no row.
    PartyItem(0).km_num = 1;
    PartyItem(0).km_menu_sort_id = 1;
    PartyItem(1).km_num = 1;
    PartyItem(1).km_menu_sort_id = 0;
    EXPECT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Item(0, 1), 1);
    EXPECT_EQ(PartyItem(0).km_menu_sort_id, 0);
    EXPECT_EQ(PartyItem(1).km_menu_sort_id, 1);
    PartyItem(1).km_num = 0;
    EXPECT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Item(1, 1), 0);
    EXPECT_EQ(Reports(),
              FStrings{"ItemCtrlMSI_ListTopMarkCtrl_Item : invalid index. index = %d, marking = %d"});
    EXPECT_EQ(ItemCtrlMSI_ListTopMarkCtrl_Weapon(0, 1), 0) << "a free row";
}

TEST_F(ItemOrder, CountsOfAnItem)
{
    // One sword in the store, one worn by the lead, one by character 1.
    StoreWeapon(0).km_globalkey = Key(SWORD);
    Wear(0, 0, SWORD, -1);
    Wear(1, 0, SWORD, -1);
    EXPECT_EQ(ItemCheck_CountItemFull(Key(SWORD)), 3);
    EXPECT_EQ(ItemCheck_CountEquipNum(Key(SWORD)), 2) << "the store and only the lead";
    EXPECT_EQ(ItemCheck_CountPartyEquipNum(Key(SWORD)), 1);
    EXPECT_EQ(ItemCheck_CountUnitEquipNum(Key(SWORD)), 2);
    Param(1).km_is_party_member = 0;
    EXPECT_EQ(ItemCheck_CountItemFull(Key(SWORD)), 2) << "a character out of the party";
    // Stack items: the store and what members carry.
    PartyItem(0).km_num = 4;
    Param(0).km_item3 = HERB;
    Param(0).km_num3 = 2;
    EXPECT_EQ(ItemCheck_CountPartyItemNum(HERB), 4);
    EXPECT_EQ(ItemCheck_CountItemFull(HERB), 6);
    EXPECT_EQ(Script_ItemCheck_CountItemNum(HERB), 4);
    EXPECT_EQ(ItemCheck_CountPartyItemNum((PLANDTID_item_dougu << 16) | 9), -1) << "a bad row";
    Sheets->Rows<FQuorPlanDataitem_daijiSt>(PLANDTID_item_daiji, 1);
    EXPECT_EQ(ItemCheck_CountPartyItemNum(PLANDTID_item_daiji << 16), 0) << "a key item not in the store";
}

TEST_F(ItemOrder, PiecesMeetingAParameterMinimum)
{
    ASSERT_EQ(ShopScript_AddItem(Key(SWORD), 1, 0), 0);
    ASSERT_EQ(ShopScript_AddItem(Key(SWORD), 1, 0), 0);
    StoreWeapon(1).km_phy_atk_base = 500;
    struct FCase
    {
        int32 Param, Minimum, Expected;
    };
    const FCase Cases[] = {{-1, 0, 2}, {0, 10, 2}, {0, 11, 1}, {0, 501, 0}, {9, -999, 2}, {9, -998, 0}};
    for (const FCase& C : Cases)
        EXPECT_EQ(ItemCheck_CountPartyEquipNum_MeetRequirement(Key(SWORD), C.Param, C.Minimum), C.Expected)
            << C.Param << " >= " << C.Minimum;
    EXPECT_EQ(ItemCheck_CountItemFull_MeetRequirementWeapon(HERB, 0, 0), -1);
}
} // namespace
