// Reward items, the field reward list and event prices.
#include "Development/Src/QuorGame/Battle/Party/RewardItems.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <gtest/gtest.h>

namespace
{
using FListRow = FQuorPlanDatat_field_reward_list_workSt;
using FTreasureRow = FQuorPlanDatamap_treasureSt;
using FPriceRow = FQuorPlanDataevent_priceSt;

class RewardItems : public FItemsTest
{
protected:
    void SetUp() override
    {
        FItemsTest::SetUp();
        Sheets->Rows<FListRow>(PLANDTID_t_field_reward_list_work, 1);
        Sheets->Rows<FTreasureRow>(PLANDTID_map_treasure, 2);
        Sheets->Rows<FPriceRow>(PLANDTID_event_price, 2);
        for (int32 R = 0; R < 2; ++R)
        {
            FTreasureRow& T = Treasure(R);
            T.km_item_1 = T.km_item_2 = T.km_item_3 = T.km_item_4 = -1;
            FPriceRow& P = Price(R);
            P.km_item_1 = P.km_item_2 = P.km_item_3 = P.km_item_4 = -1;
        }
    }
    FListRow& List() { return Sheets->Row<FListRow>(PLANDTID_t_field_reward_list_work, 0); }
    FTreasureRow& Treasure(int32 R) { return Sheets->Row<FTreasureRow>(PLANDTID_map_treasure, R); }
    FPriceRow& Price(int32 R) { return Sheets->Row<FPriceRow>(PLANDTID_event_price, R); }
};

TEST_F(RewardItems, ATreasureFillsTheListAndCountsAsOpened)
{
    Treasure(0).km_money = 300;
    EXPECT_EQ(FieldReward_MakeRewardWork_MapTreasure(0), 0);
    EXPECT_EQ(List().km_frw_money, 300);
    EXPECT_EQ(List().km_frw_item_1, -1);
    EXPECT_EQ(Work().km_treasure_count, 1);
    // Items: a stack item keeps its count, equipment counts one at the
    // row's level, an accessory has no level.
    Treasure(1).km_item_1 = HERB;
    Treasure(1).km_num_1 = 3;
    Treasure(1).km_item_2 = Key(SWORD);
    Treasure(1).km_level_2 = 2;
    Treasure(1).km_num_2 = 7;
    Treasure(1).km_item_3 = Key(RING);
    Treasure(1).km_level_3 = 4;
    EXPECT_EQ(FieldReward_MakeRewardWork_MapTreasure(1), 0);
    EXPECT_EQ(List().km_frw_money, 0);
    EXPECT_EQ(List().km_frw_item_1, HERB);
    EXPECT_EQ(List().km_frw_num_1, 3);
    EXPECT_EQ(List().km_frw_level_1, -9);
    EXPECT_EQ(List().km_frw_item_2, Key(SWORD));
    EXPECT_EQ(List().km_frw_num_2, 1);
    EXPECT_EQ(List().km_frw_level_2, 2);
    EXPECT_EQ(List().km_frw_level_3, -9);
    EXPECT_EQ(Work().km_treasure_count, 2);
    Work().km_treasure_count = 65000;
    FieldReward_MapTreasure_AddCount();
    EXPECT_EQ(Work().km_treasure_count, 65000);
}

TEST_F(RewardItems, ABadItemLeavesTheListCleared)
{
    struct FCase
    {
        const char* Name;
        int32 Key, Level, Count;
        const char* Report;
    };
    const FCase Cases[] = {
        {"a stack count of 0", HERB, -9, 0, "Item02 has Invalid num!(%d)"},
        {"a weapon at level 10", Key(SWORD), 10, 1, "Item02 has Invalid level!(%d)"},
        {"a row past its sheet", (PLANDTID_item_dougu << 16) | 8, -9, 1, "Item02 has Invalid Globalkey!(%d)"},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        List().km_frw_money = 77;
        Treasure(0).km_money = 100;
        Treasure(0).km_item_1 = HERB;
        Treasure(0).km_num_1 = 1;
        Treasure(0).km_item_2 = C.Key;
        Treasure(0).km_level_2 = s_char(C.Level);
        Treasure(0).km_num_2 = u_char(C.Count);
        EXPECT_EQ(FieldReward_MakeRewardWork_MapTreasure(0), -1) << C.Name;
        EXPECT_EQ(Reports(), FStrings{C.Report}) << C.Name;
        EXPECT_EQ(List().km_frw_money, 0) << C.Name;
        EXPECT_EQ(List().km_frw_item_1, -1) << C.Name;
        EXPECT_EQ(Work().km_treasure_count, 0) << C.Name;
    }
    Builtins->Clear();
    EXPECT_EQ(FieldReward_MakeRewardWork_MapTreasure(1), -1);
    EXPECT_EQ(Reports(), FStrings{"Empty Treasure!"});
    EXPECT_EQ(FieldReward_MakeRewardWork_MapTreasure(5), -1) << "a row past the sheet";
}

TEST_F(RewardItems, RewardsSortTheKeyIntoItsStore)
{
    struct FCase
    {
        const char* Name;
        int32 Key, Count, Level, Result;
    };
    const FCase Cases[] = {
        {"a sword at level -9", Key(SWORD), 1, -9, 0},
        {"a sword at level 10", Key(SWORD), 1, 10, 2},
        {"a ring", Key(RING), 1, -9, 0},
        {"101 herbs", HERB, 101, -9, 2},
        {"three herbs", HERB, 3, -9, 0},
        {"a key of no item sheet", (PLANDTID_t_unit_param << 16) | 1, 1, -9, 2},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Script_BattleReward_AddItem(C.Key, C.Count, C.Level), C.Result) << C.Name;
    EXPECT_EQ(StoreWeapon(0).km_globalkey, Key(SWORD));
    EXPECT_EQ(StoreWeapon(1).km_globalkey, -1);
    EXPECT_EQ(StoreAccessory(0).km_globalkey, Key(RING));
    EXPECT_EQ(PartyItem(0).km_num, 3);
    EXPECT_EQ(PartyItem(0).km_get_flag, 1) << "a battle reward only marks the item obtained";
    FillWeaponStore();
    EXPECT_EQ(Script_FieldReward_AddItem(Key(SHIELD), 1, 0), 1) << "no free row";
    EXPECT_EQ(Script_FieldReward_AddMoney(-1), -1);
    EXPECT_EQ(Script_FieldReward_AddMoney(250), 0);
    EXPECT_EQ(Common().km_party_money, 250);
}

TEST_F(RewardItems, AnEventPriceIsPaidInFullOrNotAtAll)
{
    PartyItem(0).km_num = 5;
    PartyItem(0).km_menu_sort_id = 0;
    PartyItem(1).km_num = 1;
    PartyItem(1).km_menu_sort_id = 1;
    struct FCase
    {
        const char* Name;
        int32 Money, Purse;
        int32 Herbs, Tools;
        int32 Result;
    };
    const FCase Cases[] = {
        {"500 with 400 in the purse", 500, 400, 0, 0, 1},
        {"money and a herb", 100, 400, 1, 0, 0},
        {"the second item short", 100, 400, 2, 2, 1},
        {"the same item named over its stack", 0, 400, 3, -3, 1},
        {"nothing", 0, 400, 0, 0, 1},
    };
    for (const FCase& C : Cases)
    {
        PartyItem(0).km_num = 5;
        PartyItem(1).km_num = 1;
        Common().km_party_money = C.Purse;
        FPriceRow& P = Price(0);
        P = FPriceRow{};
        P.km_money = C.Money;
        P.km_item_1 = P.km_item_2 = P.km_item_3 = P.km_item_4 = -1;
        if (C.Herbs)
        {
            P.km_item_1 = HERB;
            P.km_num_1 = u_char(C.Herbs);
        }
        if (C.Tools > 0)
        {
            P.km_item_2 = TOOL;
            P.km_num_2 = u_char(C.Tools);
        }
        if (C.Tools < 0)
        {
            P.km_item_2 = HERB;
            P.km_num_2 = u_char(-C.Tools);
        }
        const int32 Result = FieldReward_EventPrice(0);
        EXPECT_EQ(Result, C.Result) << C.Name;
        const bool bPaid = Result == 0;
        EXPECT_EQ(Common().km_party_money, bPaid ? C.Purse - C.Money : C.Purse) << C.Name;
        EXPECT_EQ(PartyItem(0).km_num, bPaid ? 5 - C.Herbs : 5) << C.Name;
        EXPECT_EQ(PartyItem(1).km_num, 1) << C.Name;
    }
    Price(1).km_item_1 = Key(SWORD);
    Price(1).km_num_1 = 1;
    Builtins->Clear();
    EXPECT_EQ(FieldReward_EventPrice(1), 1) << "equipment cannot be paid";
    EXPECT_EQ(Reports(), FStrings{"Item01 has Invalid Globalkey!(%d)"});
}
} // namespace
