// Adding items to the party stores and taking them out, with the holding
// counters.
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/RewardItems.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <gtest/gtest.h>

namespace
{
// Adds nothing to the base; it exists to give these tests their own suite name.
class PartyItems : public FItemsTest
{
};

// The shop takes all or nothing, while the reward fills the stack up to 100 and still returns 0.
// With 50 held and 60 added, the shop returns 1 and leaves 50; the reward leaves 100 and logs 50.
// On a full stack the reward succeeds while adding and logging nothing.
TEST_F(PartyItems, ShopRefusesAnOverflowingStackWhileTheRewardCapsIt)
{
    struct FCase
    {
        const char* Name;
        bool bReward;
        int32 Held, Added;
        int32 Result, Num, LoggedGets, Total;
    };
    // A reward of kind 2 logs what was really added.
    const FCase Cases[] = {
        {"shop add that fits", false, 50, 30, 0, 80, 30, 80},
        {"shop add to exactly 100", false, 50, 50, 0, 100, 50, 100},
        {"shop add past 100", false, 50, 60, 1, 50, 0, 50},
        {"reward add past 100", true, 50, 60, 0, 100, 50, 100},
        {"reward add to a full stack", true, 100, 5, 0, 100, 0, 100},
        {"reward add that fits", true, 10, 5, 0, 15, 5, 15},
    };
    for (const FCase& C : Cases)
    {
        PartyItem(0).km_num = u_char(C.Held);
        // Cleared so that the number logged afterwards comes from this case alone.
        PartyItem(0).km_get_flag = 0;
        PartyItem(0).km_menu_sort_id = 0;
        Work().km_dougu_total_count = C.Held;
        // Starts at 0 although the total starts at the held count, so afterwards it equals just
        // what was added, which is Total less Held.
        Work().km_dougu_category_count[0] = 0;
        const int32 Result =
            C.bReward ? Reward_AddItem(HERB, C.Added, -9, 2) : ShopScript_AddItem(HERB, C.Added, 0);
        EXPECT_EQ(Result, C.Result) << C.Name;
        EXPECT_EQ(PartyItem(0).km_num, C.Num) << C.Name;
        // The number of pieces got sits above bit 0, hence the shift.
        EXPECT_EQ(PartyItem(0).km_get_flag >> 1, C.LoggedGets) << C.Name;
        EXPECT_EQ(Work().km_dougu_total_count, C.Total) << C.Name;
        EXPECT_EQ(Work().km_dougu_category_count[0], C.Total - C.Held) << C.Name;
    }
}

TEST_F(PartyItems, BadCountsAndKeysAreRefusedAndChangeNothing)
{
    PartyItem(0).km_num = 3;
    struct FCase
    {
        const char* Name;
        int32 Key, Count, Result;
    };
    // A key holds the sheet in its upper 16 bits and the row in the lower ones. The last two cases
    // get one half wrong each: a row the tool sheet lacks, and a sheet that holds no items.
    const FCase Cases[] = {
        {"no count", HERB, 0, 1},
        {"101 at once", HERB, 101, 1},
        {"a row past the sheet", (PLANDTID_item_dougu << 16) | 5, 1, 1},
        {"a key of another sheet", (PLANDTID_t_unit_param << 16) | 0, 1, 1},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(ShopScript_AddItem(C.Key, C.Count, 0), C.Result) << C.Name;
        EXPECT_EQ(PartyItem(0).km_num, 3) << C.Name;
        EXPECT_EQ(Work().km_dougu_total_count, 0) << C.Name;
    }
    // The reward caps a sum that passes 100, but a single count of 101 is refused outright, with 2
    // where the shop returns 1.
    EXPECT_EQ(Reward_AddItem(HERB, 101, -9, 2), 2) << "the reward's invalid result";
    EXPECT_EQ(PartyItem(0).km_num, 3);
}

TEST_F(PartyItems, FirstPieceOfAStackTakesTheNextPlaceOfItsKind)
{
    // A tool already held at place 0, so the next new stack must get place 1.
    PartyItem(1).km_num = 4;
    PartyItem(1).km_menu_sort_id = 0;
    EXPECT_EQ(ShopScript_AddItem(HERB, 2, 0), 0);
    EXPECT_EQ(PartyItem(0).km_menu_sort_id, 1) << "after the tool already held";
    // Two pieces got, stored above bit 0, with bit 0 set as well: 5.
    EXPECT_EQ(PartyItem(0).km_get_flag, 2 * 2 | 1);
    EXPECT_EQ(ShopScript_AddItem(HERB, 3, 0), 0);
    EXPECT_EQ(PartyItem(0).km_menu_sort_id, 1) << "more of it keeps its place";
    EXPECT_EQ(PartyItem(0).km_num, 5);
}

TEST_F(PartyItems, DeletingAStack)
{
    PartyItem(0).km_num = 2;
    PartyItem(0).km_menu_sort_id = 0;
    PartyItem(0).km_list_top_mark = 1;
    PartyItem(1).km_num = 7;
    PartyItem(1).km_menu_sort_id = 1;
    Work().km_dougu_total_count = 9;
    Work().km_dougu_category_count[0] = 2;
    // Asking for 3 of 2 is refused as a whole; the stack is not emptied as far as it goes.
    EXPECT_EQ(ItemDel_PartyItem(0, 3), 1) << "more than held";
    EXPECT_EQ(Reports(), FStrings{" Invalid delete!\n if you delete, stack is (%d)!!\n"});
    // 2 held less 3 asked for gives -1, passed as the third argument of the assert.
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_Assert).back().Args[2], -1) << "the remainder";
    EXPECT_EQ(PartyItem(0).km_num, 2);
    EXPECT_EQ(ItemDel_PartyItem(0, 2), 0);
    EXPECT_EQ(PartyItem(0).km_num, 0);
    // An emptied stack gives up its place and its mark, so it no longer takes part in the order.
    EXPECT_EQ(PartyItem(0).km_menu_sort_id, -1);
    EXPECT_EQ(PartyItem(0).km_list_top_mark, 0);
    EXPECT_EQ(PartyItem(1).km_menu_sort_id, 0) << "the later item of its kind moves up";
    EXPECT_EQ(Work().km_dougu_total_count, 7);
    EXPECT_EQ(Work().km_dougu_category_count[0], 0);
    Builtins->Clear();
    // Row 0 was emptied by the delete above.
    EXPECT_EQ(ItemDel_PartyItem(0, 1), 1) << "an empty stack";
    EXPECT_EQ(ItemDel_PartyItem(9, 1), 1) << "a row past the store";
    EXPECT_EQ(ItemDel_PartyItem(1, 0), 1) << "no count";
    EXPECT_EQ(PartyItem(1).km_num, 7);
}

TEST_F(PartyItems, EquipmentGoesToAFreeRowWithItsValuesAndCounts)
{
    Data(SWORD).km_cro_on_rate = 7;
    // Occupies row 0 and place 0 directly, without going through the counters. The sword must
    // therefore land in row 1 at place 1, while the total rises only to 1.
    StoreWeapon(0).km_globalkey = Key(SWORD2);
    StoreWeapon(0).km_menu_sort_id = 0;
    EXPECT_EQ(ShopScript_AddItem(Key(SWORD), 1, 2), 0);
    const FStoreWeaponRow& S = StoreWeapon(1);
    EXPECT_EQ(S.km_globalkey, Key(SWORD));
    EXPECT_EQ(S.km_level, 2);
    EXPECT_EQ(S.km_phy_atk_base, 10);
    // The 7 set on the piece's data row has been copied into the store row.
    EXPECT_EQ(S.km_cro_on_rate, 7);
    EXPECT_EQ(S.km_menu_sort_id, 1);
    EXPECT_EQ(Work().km_eq_total_count, 1);
    EXPECT_EQ(Work().km_eq_kind_count[0], 1);
    // A shield shares the weapon store; an accessory counts only its kind.
    EXPECT_EQ(ShopScript_AddItem(Key(SHIELD), 1, 0), 0);
    EXPECT_EQ(StoreWeapon(2).km_globalkey, Key(SHIELD));
    EXPECT_EQ(StoreWeapon(2).km_phy_eva_base, 8);
    // A shield brings evasion but no attack, so this field must be 0 in its row.
    EXPECT_EQ(StoreWeapon(2).km_phy_atk_base, 0);
    EXPECT_EQ(Work().km_eq_kind_count[6], 1);
    EXPECT_EQ(ShopScript_AddItem(Key(RING), 1, 55), 0) << "an accessory takes any level";
    EXPECT_EQ(StoreAccessory(0).km_globalkey, Key(RING));
    // Accessories have a store and places of their own, starting from 0 whatever the weapon store
    // holds.
    EXPECT_EQ(StoreAccessory(0).km_menu_sort_id, 0);
    EXPECT_EQ(Work().km_eq_kind_count[7], 1);
    // Still 2, for the sword and the shield: the ring raised its kind count but not this total.
    EXPECT_EQ(Work().km_eq_total_count, 2);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(PartyItems, EquipmentRefusals)
{
    // Level 10 is too high for a weapon, although the ring above was accepted at 55. The refusal
    // comes before anything is stored.
    EXPECT_EQ(ShopScript_AddItem(Key(SWORD), 1, 10), 1);
    EXPECT_EQ(Reports(), FStrings{"Invalid level!(%d)"});
    EXPECT_EQ(StoreWeapon(0).km_globalkey, -1);
    FillWeaponStore();
    // Removes the level report, so that the single warning counted below belongs to the full
    // store.
    Builtins->Clear();
    EXPECT_EQ(ShopScript_AddItem(Key(SHIELD), 1, 0), 1) << "a shield needs a weapon-store row too";
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Warning), 1);
    EXPECT_EQ(Work().km_eq_total_count, 0);
}

// The counters can refuse a piece whose category-size row has no single
// kind flag; the piece is in the store all the same, and the add says so.
TEST_F(PartyItems, AWrittenWeaponIsReportedAddedWhenOnlyTheCountersFail)
{
    // With the sword flag off, the row names no kind for the counters to raise.
    Pieces->CategorySizeRow(0).km_category_sword = 0;
    EXPECT_EQ(ItemAdd_PartyEquip_WriteEquip_Weapon(Key(SWORD), 0, 0), 0);
    EXPECT_EQ(StoreWeapon(0).km_globalkey, Key(SWORD));
    const FStrings R = Reports();
    // Stops the test here if there are no reports, since back() on an empty vector is undefined.
    ASSERT_FALSE(R.empty());
    EXPECT_EQ(R.back(), "Updating t_system_work failed!\n");
    EXPECT_EQ(Work().km_eq_total_count, 0);
}

TEST_F(PartyItems, DeletingEquipmentClosesTheGapAndCountsItOut)
{
    FillWeaponStore();
    // The counters are set by hand to match the four pieces, so that the delete has something to
    // count down.
    Work().km_eq_total_count = 4;
    Work().km_eq_kind_count[0] = 4;
    StoreWeapon(1).km_list_top_mark = 1;
    // Takes the key of a store row, not of a piece, which tells equal pieces apart.
    EXPECT_EQ(ShopScript_DelItem(WeaponStoreKey(1), 1), 0);
    EXPECT_EQ(StoreWeapon(1).km_globalkey, -1);
    EXPECT_EQ(StoreWeapon(1).km_list_top_mark, 0);
    // The other pieces stay in their rows; only the places behind the gap move down, 2 to 1 and 3
    // to 2.
    EXPECT_EQ(WeaponPlaces(), (std::vector<int32>{0, -1, 1, 2}));
    EXPECT_EQ(Work().km_eq_total_count, 3);
    EXPECT_EQ(ShopScript_DelItem(WeaponStoreKey(1), 1), 1) << "an empty row";
    EXPECT_EQ(Reports(), FStrings{" ERROR! You select empty slot (%d)!!\n"});
    EXPECT_EQ(Work().km_eq_total_count, 3);
}

TEST_F(PartyItems, CountersByKind)
{
    using FMaterialRow = FQuorPlanDataitem_materialSt;
    Sheets->Rows<FMaterialRow>(PLANDTID_item_material, 3);
    Sheets->Row<FMaterialRow>(PLANDTID_item_material, 0).km_item_category = 1;
    Sheets->Row<FMaterialRow>(PLANDTID_item_material, 1).km_item_category = 12;
    // A category the counters do not know, used below to show that a refused update leaves the
    // total at 7.
    Sheets->Row<FMaterialRow>(PLANDTID_item_material, 2).km_item_category = 16;
    Sheets->Rows<FQuorPlanDataitem_monsSt>(PLANDTID_item_mons, 1);
    const int32 Material = PLANDTID_item_material << 16;
    const int32 Mons = PLANDTID_item_mons << 16;
    // The last argument is the mode: 0 counts in, 1 counts out, and anything tested beyond that is
    // refused.
    EXPECT_EQ(ShopScript_UpdateSystemCount(Material | 0, 3, 0), 0);
    EXPECT_EQ(ShopScript_UpdateSystemCount(Material | 1, 4, 0), 0);
    EXPECT_EQ(Work().km_material_total_count, 7);
    // Category 12 is counted at index 2, so the category number is not itself the index.
    EXPECT_EQ(Work().km_material_category_count[2], 4);
    EXPECT_EQ(ShopScript_UpdateSystemCount(Material | 2, 1, 0), 1) << "a category the counters have not";
    EXPECT_EQ(Work().km_material_total_count, 7);
    EXPECT_EQ(ShopScript_UpdateSystemCount(Mons, 5, 0), 0);
    // Takes 2 of the 5 out again: the held count drops to 3 while the running total of pieces got
    // stays at 5.
    EXPECT_EQ(ShopScript_UpdateSystemCount(Mons, 2, 1), 0);
    EXPECT_EQ(Work().km_mons_count, 3);
    EXPECT_EQ(Work().km_mons_get_total, 5) << "never decreased";
    EXPECT_EQ(ShopScript_UpdateSystemCount(TOOL, 2, 0), 0);
    EXPECT_EQ(Work().km_dougu_total_count, 2) << "a tool of category 0 counts only in the total";
    EXPECT_EQ(ShopScript_UpdateSystemCount(TOOL, 1, 2), 1) << "a bad mode";
    EXPECT_EQ(ShopScript_UpdateSystemCount(TOOL, 101, 0), 1) << "a bad count";
    EXPECT_EQ(ShopScript_UpdateSystemCount(Key(SWORD), 50, 0), 0);
    EXPECT_EQ(Work().km_eq_total_count, 1) << "a piece counts one whatever the count";
}
TEST_F(PartyItems, KeyItemsOfTheSpecialSlotAreWornAtOnce)
{
    // Character 162 is the last one used here, so the sheet needs 163 rows.
    Sheets->Rows<FUnitParamRow>(PLANDTID_t_unit_param, 163);
    // Membership matters: an item is put on only if its character is in the party, as the case of
    // character 5 at the end shows.
    Param(162).km_is_party_member = 1;
    Param(162).km_eq_accessory_special = -1;
    Param(5).km_eq_accessory_special = -1;
    // Rows up to 221 are needed, the highest key item used below.
    Sheets->Rows<FQuorPlanDataitem_daijiSt>(PLANDTID_item_daiji, 222);
    const int32 Worn = (PLANDTID_item_daiji << 16) | 219;
    const int32 Other = (PLANDTID_item_daiji << 16) | 218;
    PartyItem(2).km_globalkey = Worn;
    PartyItem(3).km_globalkey = Other;
    EXPECT_EQ(ShopScript_AddItem(Worn, 1, 0), 0);
    EXPECT_EQ(Param(162).km_eq_accessory_special, Worn);
    EXPECT_EQ(ShopScript_AddItem(Other, 1, 0), 0);
    EXPECT_EQ(Param(162).km_eq_accessory_special, Worn) << "another key item is only held";
    // The worn item counts as held too, so both are included.
    EXPECT_EQ(Work().km_daiji_count, 2);
    // Key item 221 belongs to character 5, who is not in the party.
    PartyItem(1).km_globalkey = (PLANDTID_item_daiji << 16) | 221;
    // Returns 0 because the item is still added to the store, even though nobody puts it on.
    EXPECT_EQ(ShopScript_AddItem(PartyItem(1).km_globalkey, 1, 0), 0);
    EXPECT_EQ(Param(5).km_eq_accessory_special, -1);
}
} // namespace
