// Guild adventures: which adventures a counter lists, the clearability of the
// five target kinds, and clearing into the field reward work.
#include "Development/Src/QuorGame/Battle/Party/GuildAdventure.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/GameFlags.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <functional>
#include <string>

namespace
{
using FAdventureRow = FQuorPlanDataoutlet_guild_adventureSt;
using FCounterRow = FQuorPlanDataoutlet_shop_ctrl_guild_suSt;
using FProgressRow = FQuorPlanDatat_guild_adventure_progressSt;
using FListRow = FQuorPlanDatat_guild_adventure_listSt;
using FRewardRow = FQuorPlanDataoutlet_guild_adventure_rewardSt;
using FRewardListRow = FQuorPlanDatat_field_reward_list_workSt;
using FDebugSwitchRow = FQuorPlanDatat_debug_varnikSt;
using FKillRow = FQuorPlanDatat_monster_kill_countSt;

// Sizes both the adventure and the progress sheet. The list gets three rows as well, so a listing
// of all adventures just fits.
constexpr int32 Adventures = 3;

// Three adventures of guild kind 0 without conditions, each with its
// progress row, at counter 0 (kind 0); a three-row list; the party stores of
// the items fixture; party unions with empty slots; debug switches off.
class GuildAdventure : public FItemsTest
{
protected:
    void SetUp() override
    {
        FItemsTest::SetUp();
        Sheets->Rows<FAdventureRow>(PLANDTID_outlet_guild_adventure, Adventures);
        Sheets->Rows<FProgressRow>(PLANDTID_t_guild_adventure_progress, Adventures);
        Sheets->Rows<FListRow>(PLANDTID_t_guild_adventure_list, 3);
        Sheets->Rows<FCounterRow>(PLANDTID_outlet_shop_ctrl_guild_su, 1);
        Sheets->Rows<FRewardRow>(PLANDTID_outlet_guild_adventure_reward, 2);
        Sheets->Rows<FRewardListRow>(PLANDTID_t_field_reward_list_work, 1);
        Sheets->Rows<FDebugSwitchRow>(PLANDTID_t_debug_varnik, 1);
        Sheets->Rows<FQuorPlanDataunit_class_typeSt>(PLANDTID_unit_class_type, 2);
        Sheets->Rows<FQuorPlanDataitem_daijiSt>(PLANDTID_item_daiji, 2);
        Sheets->Rows<FUnionParamRow>(PLANDTID_t_union_param, PARTY_UNION_COUNT);
        // -1 is an empty slot. Left at zero, the slots would name character 0 as a member of each
        // union.
        for (int32 U = 0; U < PARTY_UNION_COUNT; ++U)
            for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
                *PartyData_Slot(Union(U), Slot) = -1;
        for (int32 C = 0; C < 8; ++C)
        {
            // No character starts in the party or in a union, so the tests count just those they
            // add through Member.
            Param(C).km_union_id = -1;
            Param(C).km_is_party_member = 0;
        }
        // -2 switches the debug ids off. For the clear id -1 means every adventure and 0 means
        // adventure 0, so a zeroed row would not be neutral.
        Debug().km_guild_make_id = -2;
        Debug().km_guild_clear_id = -2;
        for (int32 A = 0; A < Adventures; ++A)
        {
            Plain(A);
            // Progress rows are found by this label and not by their position; the last test
            // breaks the link to show it.
            Progress(A).km_ad_label = s_short(A);
        }
        Counter().km_guild_type_0 = 1;
        for (int32 R = 0; R < 2; ++R)
        {
            FRewardRow& W = Reward(R);
            // An item key of -1 stands for no item, so a reward starts with nothing to hand over.
            W.km_item_1 = W.km_item_2 = W.km_item_3 = W.km_item_4 = -1;
        }
        // The tests set global flags through this object, and the listing conditions then read
        // them by way of the builtins.
        Flags.Install(*Builtins);
    }
    // Adventure A: guild kind 0, no checks, a chain of 0 to reach, reward 0.
    void Plain(int32 A)
    {
        FAdventureRow& R = Adventure(A);
        // Starting from an empty row keeps fields of an earlier case from surviving. The fields
        // set to -1 below are conditions for which 0 is a real flag or row, so zero would not mean
        // that there is no condition.
        R = FAdventureRow{};
        R.km_name_key = s_short(10 + A);
        R.km_text_key = s_short(20 + A);
        R.km_story_switch = R.km_ev_flag = -1;
        R.km_daiji_row = -1;
        R.km_list_flag_id = -1;
        R.km_guild_type_0 = 1;
        // With km_chain_num at 0 the chain counts as reached at once, so a plain adventure can be
        // cleared until a test asks for more.
        R.km_target_type = u_char(EGuildTarget::Chain);
    }
    FAdventureRow& Adventure(int32 A)
    {
        return Sheets->Row<FAdventureRow>(PLANDTID_outlet_guild_adventure, A);
    }
    FProgressRow& Progress(int32 A)
    {
        return Sheets->Row<FProgressRow>(PLANDTID_t_guild_adventure_progress, A);
    }
    FListRow& List(int32 R) { return Sheets->Row<FListRow>(PLANDTID_t_guild_adventure_list, R); }
    FCounterRow& Counter() { return Sheets->Row<FCounterRow>(PLANDTID_outlet_shop_ctrl_guild_su, 0); }
    FRewardRow& Reward(int32 R) { return Sheets->Row<FRewardRow>(PLANDTID_outlet_guild_adventure_reward, R); }
    FRewardListRow& RewardList() { return Sheets->Row<FRewardListRow>(PLANDTID_t_field_reward_list_work, 0); }
    FDebugSwitchRow& Debug() { return Sheets->Row<FDebugSwitchRow>(PLANDTID_t_debug_varnik, 0); }
    FUnionParamRow& Union(int32 U) { return Sheets->Row<FUnionParamRow>(PLANDTID_t_union_param, U); }
    // The adventures of the list, in row order.
    std::vector<int32> Listed()
    {
        std::vector<int32> Out;
        // Rows without an adventure hold -1 and are skipped, so an empty result means that nothing
        // was listed.
        for (int32 R = 0; R < 3; ++R)
            if (List(R).km_adventure != -1)
                Out.push_back(List(R).km_adventure);
        return Out;
    }
    // Character C a party member of class row Class with STR Str, in union U
    // (-1 none).
    void Member(int32 C, int32 Class, int32 Str, int32 U = -1)
    {
        Param(C).km_is_party_member = 1;
        Param(C).km_class_id = s_short(Class);
        // STR goes into the current value, the one that the parameter requirement compares.
        Param(C).km_str_now = s_short(Str);
        Param(C).km_union_id = s_char(U);
    }
    FGameFlags Flags;
};

TEST_F(GuildAdventure, EachTargetKindIsClearableOnceItsNeedIsReached)
{
    // Class row 1 gets type 1 while row 0 keeps type 0, so a member of class 0 fails the type that
    // Fighters asks for.
    Sheets->Row<FQuorPlanDataunit_classSt>(PLANDTID_unit_class, 1).km_class_type = 1;
    Union(2).km_enable = 1;
    // Union 2 becomes the guest union: the same fighter counts from union 1 and does not count
    // from union 2.
    Union(2).km_union_type = UNION_TYPE_GUEST;
    struct FCase
    {
        const char* Name;
        std::function<void(FAdventureRow&)> Setup;
        int32 Expected;
    };
    // The helpers return a function and do not touch the row at once, because Plain(0) wipes it
    // before each case and cases of one kind share the same work rows.
    auto Kills = [this](int32 Count)
    {
        return [this, Count](FAdventureRow& R)
        {
            R.km_target_type = u_char(EGuildTarget::Monsters);
            // The count is read from the kill row of this label. Three of three is enough.
            R.km_mons_label = 2;
            R.km_mons_num = 3;
            Sheets->Row<FKillRow>(PLANDTID_t_monster_kill_count, 2).km_kill_count = u_short(Count);
        };
    };
    auto Herbs = [this](int32 Count)
    {
        return [this, Count](FAdventureRow& R)
        {
            R.km_target_type = u_char(EGuildTarget::Items);
            R.km_item_key = HERB;
            R.km_item_num = 2;
            // The first party item slot holds the herbs, so changing its number is all it takes to
            // go from 1 to 2 of the 2 needed.
            PartyItem(0).km_num = u_char(Count);
        };
    };
    auto Swords = [this](int32 Minimum)
    {
        return [this, Minimum](FAdventureRow& R)
        {
            R.km_target_type = u_char(EGuildTarget::Items);
            R.km_item_key = Key(SWORD);
            R.km_item_req_param = 0;
            // The minimum is inclusive: the sword written below has 10 in the required value, so
            // 10 passes and 11 fails.
            R.km_item_req_value = u_short(Minimum);
            R.km_item_num = 1;
            // Empties the slot first, so that the sword of the previous case cannot count in place
            // of the one written now.
            StoreWeapon(0).km_globalkey = -1;
            ItemAdd_PartyEquip_WriteEquip_Weapon(Key(SWORD), 0, 0);
        };
    };
    // Characters 2, 3 and 4 have class type 1 and STR of at least 40.
    auto Fighters = [this](int32 FourthUnion)
    {
        return [this, FourthUnion](FAdventureRow& R)
        {
            R.km_target_type = u_char(EGuildTarget::Characters);
            R.km_class_type = 1;
            // Parameter 2 is STR. Character 2 stands in no union, 3 in union 0 and 4 in the union
            // under test. Three fighters are needed, so losing character 4 to the guest union
            // leaves 2 of 3 and the answer 0.
            R.km_unit_param = 2;
            R.km_unit_param_value = 40;
            R.km_unit_num = 3;
            Member(2, 1, 40);
            Member(3, 1, 55, 0);
            Member(4, 1, 40, FourthUnion);
            Member(5, 0, 90); // of another class
            Member(6, 1, 39); // too weak
        };
    };
    auto Chain = [this](int32 Max)
    {
        return [this, Max](FAdventureRow& R)
        {
            R.km_target_type = u_char(EGuildTarget::Chain);
            R.km_chain_num = 5;
            // The maximum chain count is what gets compared, so the current chain plays no part in
            // the setup.
            Work().km_battle_chain_count_max = s_short(Max);
        };
    };
    auto Treasures = [this](int32 Count)
    {
        return [this, Count](FAdventureRow& R)
        {
            R.km_target_type = u_char(EGuildTarget::Treasures);
            R.km_treasure_num = 3;
            Work().km_treasure_count = u_short(Count);
        };
    };
    const FCase Cases[] = {
        {"2 of 3 kills", Kills(2), 0},
        {"3 of 3 kills", Kills(3), 1},
        {"1 of 2 herbs", Herbs(1), 0},
        {"2 of 2 herbs", Herbs(2), 1},
        {"a sword meeting the requirement", Swords(10), 1},
        {"a sword below the requirement", Swords(11), 0},
        {"a ring in the store",
         [this](FAdventureRow& R)
         {
             R.km_target_type = u_char(EGuildTarget::Items);
             // The ring lies in the accessory store, so the item search has to look beyond the
             // weapons. The requirement fields stay at the zero from Plain.
             R.km_item_key = Key(RING);
             R.km_item_num = 1;
             StoreAccessory(0).km_globalkey = Key(RING);
         },
         1},
        {"three fighters outside guest unions", Fighters(1), 1},
        {"the third fighter in a guest union", Fighters(2), 0},
        {"a chain of 4 of 5", Chain(4), 0},
        {"a chain of 5 of 5", Chain(5), 1},
        {"2 of 3 treasures", Treasures(2), 0},
        {"3 of 3 treasures", Treasures(3), 1},
    };
    for (const FCase& C : Cases)
    {
        Plain(0);
        C.Setup(Adventure(0));
        EXPECT_EQ(GuildAdventure_Clear_CanClear(0), C.Expected) << C.Name;
    }
    // Checked before the two bad rows below, because those do raise asserts and the final
    // comparison expects exactly theirs.
    EXPECT_TRUE(Builtins->FailedAsserts().empty());

    // 9 is none of the five kinds, so it is reported and answered with 0 and does not pass as
    // reached.
    Adventure(0).km_target_type = 9;
    EXPECT_EQ(GuildAdventure_Clear_CanClear(0), 0);
    Adventure(0).km_target_type = u_char(EGuildTarget::Items);
    // A key holds the sheet in its upper 16 bits and the row in the lower ones. This one points
    // into the party's own item store, which is not accepted as a needed item.
    Adventure(0).km_item_key = (PLANDTID_t_party_item << 16) | 0;
    EXPECT_EQ(GuildAdventure_Clear_CanClear(0), 0);
    EXPECT_EQ(Builtins->FailedAsserts(),
              (FStrings{"Invalid adventure target_type! (outlet_guild_adventure.target_type = %d)",
                        "Invalid need item! (outlet_guild_adventure.type2_item = %d)"}));
}

TEST_F(GuildAdventure, CharacterClassAndParameterTests)
{
    Sheets->Row<FQuorPlanDataunit_classSt>(PLANDTID_unit_class, 1).km_class_type = 1;
    Member(0, 1, 40);
    Param(0).km_spd_now = 12;
    Param(1).km_class_id = 5; // outside unit_class
    struct FCase
    {
        // The class type is judged before the character. unit_class_type has 2 rows, so -1, 2 and
        // 7 name no type and ask for nothing: even character 1, whose class 5 does not exist,
        // passes with 7. With the valid type 1 the same character fails.
        int32 Character, ClassType;
        int32 Expected;
    };
    for (const FCase& C :
         {FCase{0, 1, 1}, FCase{0, 0, 0}, FCase{0, 2, 1}, FCase{0, -1, 1}, FCase{1, 1, 0}, FCase{1, 7, 1}})
        EXPECT_EQ(GuildAdventure_Clear_CanClearUnit_Class(C.Character, C.ClassType), C.Expected)
            << C.Character << " / " << C.ClassType;
    struct FParamCase
    {
        // Parameter 2 compares STR and 4 compares SPD, and equality passes: 40 meets 40 but not
        // 41. -1 asks for nothing, so the 999 is ignored.
        int32 Param, Value, Expected;
    };
    for (const FParamCase& C :
         {FParamCase{2, 40, 1}, FParamCase{2, 41, 0}, FParamCase{4, 12, 1}, FParamCase{-1, 999, 1}})
        EXPECT_EQ(GuildAdventure_Clear_CanClearUnit_Param(0, C.Param, C.Value), C.Expected) << C.Param;
    // 5 is refused with an assert although the minimum is 0, so an unknown parameter does not
    // count as met.
    EXPECT_EQ(GuildAdventure_Clear_CanClearUnit_Param(0, 5, 0), 0);
    EXPECT_EQ(Builtins->FailedAsserts(), FStrings{"Invalid Unit Param Id (%d)"});
}

TEST_F(GuildAdventure, CountersListOnlyAdventuresOfAMatchingGuildKind)
{
    // Counter byte 3 (kind 1) is on; adventure 1 has byte 46 (kind 1), the
    // others only byte 45 (kind 0).
    Counter() = FCounterRow{};
    Counter().km_guild_type_1 = 1;
    Adventure(1).km_guild_type_0 = 0;
    Adventure(1).km_guild_type_1 = 1;
    // The result is 0 when something was listed and 1 when the list came out empty, as the second
    // half of the test shows.
    EXPECT_EQ(Script_GuildAdventure_SetList(0), 0);
    EXPECT_EQ(Listed(), std::vector<int32>{1});
    // Moving adventure 1 to kind 2 leaves it no kind in common with the counter. Adventures 0 and
    // 2 were already out with kind 0.
    Adventure(1).km_guild_type_1 = 0;
    Adventure(1).km_guild_type_2 = 1;
    EXPECT_EQ(GuildAdventure_SetList(0), 1);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(GuildAdventure, ConditionsWindowsAndTheRelistSwitch)
{
    // Adventure 0 needs flag 0 between 3 and 6, and the 4 set below lies inside. Adventure 1 needs
    // at least 2 in flag 44 and finds 1, and adventure 2 needs a key item that is not held yet, so
    // adventure 0 is listed alone.
    Adventure(0).km_story_switch = 0;
    Adventure(0).km_story_min = 3;
    Adventure(0).km_story_max = 6;
    Adventure(1).km_ev_flag = 44;
    Adventure(1).km_ev_min = 2;
    Adventure(2).km_daiji_row = 1;
    Flags[0] = 4;
    Flags[44] = 1;
    EXPECT_EQ(GuildAdventure_SetList(0), 0);
    EXPECT_EQ(Listed(), std::vector<int32>{0});

    // The story passes the window: only an adventure marked to relist stays.
    Flags[0] = 7;
    // 7 exceeds the maximum of 6, and having been listed earlier does not help adventure 0 until
    // km_relist is set.
    EXPECT_EQ(GuildAdventure_SetList(0), 1);
    Adventure(0).km_relist = 1;
    EXPECT_EQ(GuildAdventure_SetList(0), 0);
    EXPECT_EQ(Listed(), std::vector<int32>{0});

    // A cleared adventure is always listed; the key item lists adventure 2.
    Progress(1).km_cleared = 1;
    // The key names row 1 of item_daiji, the row that km_daiji_row of adventure 2 asks for.
    PartyItem(2).km_globalkey = (PLANDTID_item_daiji << 16) | 1;
    PartyItem(2).km_num = 1;
    Work().km_battle_rank = 3;
    // The upper bound of the rank is inclusive: rank 3 against a maximum of 3 is still inside.
    Adventure(2).km_btl_rank_max = 3;
    EXPECT_EQ(GuildAdventure_SetList(0), 0);
    // Flag 44 is still 1, below the minimum of adventure 1, so that adventure owes its place to
    // the cleared mark alone.
    EXPECT_EQ(Listed(), (std::vector<int32>{0, 1, 2}));
}

TEST_F(GuildAdventure, ListRowsAndTheFlagOfTheFirstListing)
{
    Adventure(0).km_disp_0 = 4;
    Adventure(0).km_disp_1 = 5;
    // This flag is written when the adventure is first listed. The other two keep -1 and write
    // nothing, so a single call is expected below.
    Adventure(0).km_list_flag_id = 108050;
    Adventure(0).km_list_flag_value = 3;
    Adventure(0).km_daiji_row = 1;
    Sheets->Row<FQuorPlanDataitem_daijiSt>(PLANDTID_item_daiji, 1).km_extra_flag = 7;
    PartyItem(2).km_globalkey = (PLANDTID_item_daiji << 16) | 1;
    PartyItem(2).km_num = 1;
    // Puts the three adventures in different states: 0 has a chain of 0 and can be cleared, 1
    // needs a chain of 1 that was not made, and 2 is done. Their progress then reads 1, 0 and 2.
    Adventure(1).km_chain_num = 1; // not reached
    Progress(2).km_cleared = 1;
    ASSERT_EQ(GuildAdventure_SetList(0), 0);
    const FListRow& L = List(0);
    EXPECT_EQ(L.km_adventure, 0);
    EXPECT_EQ(L.km_disp_key_0, 10);
    EXPECT_EQ(L.km_disp_key_1, 20);
    // The two display values change places on the way into the list, so a copy from field to field
    // by name would break this.
    EXPECT_EQ(L.km_disp_0, 5) << "from byte 5";
    EXPECT_EQ(L.km_disp_1, 4) << "from byte 4";
    EXPECT_EQ(L.km_extra_flag, 7);
    const int32 Progresses[] = {List(0).km_progress, List(1).km_progress, List(2).km_progress};
    EXPECT_EQ(std::vector<int32>(std::begin(Progresses), std::end(Progresses)),
              (std::vector<int32>{1, 0, 2}));
    EXPECT_EQ(L.km_new_flag, 1);
    // km_listed is the memory behind km_new_flag: once set here, it makes the second listing come
    // out as not new.
    EXPECT_EQ(Progress(0).km_listed, 1);
    // A lambda, so that the calls are read again after the second listing. They are not cleared in
    // between, and their number must stay at 1.
    auto Written = [this] { return Builtins->CallsOf(EBuiltin::_Prog_SetGlobalFlag); };
    ASSERT_EQ(Written().size(), 1u);
    EXPECT_EQ(Written()[0].Args, (std::vector<int32>{108050, 3}));

    // Listed again: not new, and the flag is not written again.
    ASSERT_EQ(GuildAdventure_SetList(0), 0);
    EXPECT_EQ(List(0).km_new_flag, 0);
    EXPECT_EQ(Written().size(), 1u);
    EXPECT_EQ(Script_GuildAdventure_SetOffNewFlag(1), 0);
    EXPECT_EQ(List(1).km_new_flag, 0);
}

TEST_F(GuildAdventure, AFullListReportsAndKeepsWhatItHas)
{
    // Two rows for three matching adventures: the first two stay listed and the result is still 0,
    // while the third raises the assert.
    Sheets->Rows<FListRow>(PLANDTID_t_guild_adventure_list, 2);
    EXPECT_EQ(GuildAdventure_SetList(0), 0);
    EXPECT_EQ(List(1).km_adventure, 1);
    // Since the mark stays 0, a later listing with enough room can still treat adventure 2 as
    // listed for the first time.
    EXPECT_EQ(Progress(2).km_listed, 0) << "adventure 2 was not listed";
    EXPECT_EQ(Builtins->FailedAsserts(), FStrings{"t_guild_adventure_list is full!"});
}

TEST_F(GuildAdventure, DebugSwitchesForceListingAndProgress)
{
    Counter() = FCounterRow{}; // no kind matches
    Adventure(1).km_story_switch = 0;
    Adventure(1).km_story_min = 50;
    // The make id overrides both obstacles set above, a counter without any kind and a story
    // minimum of 50, and it does so for adventure 1 alone.
    Debug().km_guild_make_id = 1;
    Debug().km_guild_clear_id = -1; // every adventure
    Debug().km_guild_clear_progress = 2;
    EXPECT_EQ(GuildAdventure_SetList(0), 0);
    EXPECT_EQ(Listed(), std::vector<int32>{1});
    EXPECT_EQ(List(0).km_progress, 2);
    // The clear switch now names adventure 0, so adventure 1 falls back to its real state, 1 in
    // place of the forced 2.
    Debug().km_guild_clear_id = 0;
    EXPECT_EQ(GuildAdventure_SetList_GetProgress(1), 1) << "reached (a chain of 0)";
}

TEST_F(GuildAdventure, ClearingWritesTheRewardAndMarksTheAdventure)
{
    Reward(0).km_money = 300;
    // The sword comes with a level but no number, the herbs with both. The sword's number is
    // filled in as 1, and the herbs' level 5 is replaced by -9.
    Reward(0).km_item_1 = Key(SWORD);
    Reward(0).km_level_1 = 2;
    Reward(0).km_item_2 = HERB;
    Reward(0).km_num_2 = 4;
    Reward(0).km_level_2 = 5;
    // The list has to be built first, because clearing takes a row of the list and not the number
    // of an adventure.
    ASSERT_EQ(GuildAdventure_SetList(0), 0);
    EXPECT_EQ(Script_GuildAdventure_Clear(0), 0);
    const FRewardListRow& W = RewardList();
    EXPECT_EQ(W.km_frw_money, 300);
    EXPECT_EQ(W.km_frw_item_1, Key(SWORD));
    EXPECT_EQ(W.km_frw_level_1, 2);
    EXPECT_EQ(W.km_frw_num_1, 1);
    EXPECT_EQ(W.km_frw_item_2, HERB);
    EXPECT_EQ(W.km_frw_level_2, -9) << "stack items have no level";
    EXPECT_EQ(W.km_frw_num_2, 4);
    EXPECT_EQ(W.km_frw_item_3, -1);
    // Clearing marks both the list row and the lasting progress row, so the list is up to date
    // without being built again.
    EXPECT_EQ(List(0).km_progress, 2);
    EXPECT_EQ(Progress(0).km_cleared, 1);
    const auto Achievements = Builtins->CallsOf(EBuiltin::_Prog_Achievement_CountAdd);
    ASSERT_EQ(Achievements.size(), 1u);
    EXPECT_EQ(Achievements[0].Args, (std::vector<int32>{9, 1}));
    EXPECT_EQ(Work().km_treasure_count, 0) << "not a treasure";

    // Drops the call made by the successful clear, so the count of 0 below speaks for the refused
    // one alone.
    Builtins->Clear();
    EXPECT_EQ(GuildAdventure_Clear(3), 1) << "an empty list row";
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Achievement_CountAdd), 0);
}

TEST_F(GuildAdventure, ABadRewardItemRejectsTheWholeReward)
{
    struct FCase
    {
        const char* Name;
        std::function<void(FRewardRow&)> Setup;
        const char* Report;
    };
    const FCase Cases[] = {
        {"second item of 101 herbs",
         [this](FRewardRow& R)
         {
             // The first item is valid, yet the bad second one rejects them both, and the report
             // names the position of the item at fault.
             R.km_item_1 = HERB;
             R.km_num_1 = 1;
             R.km_item_2 = HERB;
             R.km_num_2 = 101;
         },
         "Item02 has Invalid num!(%d)"},
        {"first item a sword at level 10",
         [this](FRewardRow& R)
         {
             R.km_item_1 = Key(SWORD);
             R.km_level_1 = 10;
         },
         "Item01 has Invalid level!(%d)"},
        {"third item of another sheet",
         [](FRewardRow& R) { R.km_item_3 = (PLANDTID_t_party_item << 16) | 1; },
         "Item03 has Invalid Globalkey!(%d)"},
        {"nothing at all", [](FRewardRow&) {}, "Empty Reward!"},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        // A leftover amount: finding 0 afterwards proves that the work row is reset even when the
        // reward is refused.
        RewardList().km_frw_money = 77;
        FRewardRow& R = Reward(1);
        R = FRewardRow{};
        R.km_item_1 = R.km_item_2 = R.km_item_3 = R.km_item_4 = -1;
        // The money keeps the reward from being empty, so the bad item is the sole reason to
        // refuse it, and the 0 checked below also shows that the 500 was not paid. The empty case
        // has to go without it.
        if (std::string(C.Report) != "Empty Reward!")
            R.km_money = 500;
        C.Setup(R);
        EXPECT_EQ(GuildAdventure_Clear_WriteRewardWork_Raw(1), -1) << C.Name;
        EXPECT_EQ(Builtins->FailedAsserts(), FStrings{C.Report}) << C.Name;
        EXPECT_EQ(RewardList().km_frw_money, 0) << C.Name;
        EXPECT_EQ(RewardList().km_frw_item_1, -1) << C.Name;
    }
}

TEST_F(GuildAdventure, AMissingProgressRowIsReported)
{
    // Label 9 belongs to none of the adventures, so the search for adventure 2 ends without a
    // match.
    Progress(2).km_ad_label = 9;
    EXPECT_EQ(GuildAdventure_SetList_CheckAlreadyClear(2), 0);
    // A missing row gives -1 here, while the cleared check above answers 0, the same as for an
    // adventure not yet done.
    EXPECT_EQ(GuildAdventure_SetList_GetSlabel_t_guild_adventure_progress(2), -1);
    // Looks at the latest report alone and leaves open how many the two calls raise.
    EXPECT_EQ(Builtins->FailedAsserts().back(),
              "Invalid Work(t_guild_adventure_progress)! can't find ad_label %d");
}
} // namespace
