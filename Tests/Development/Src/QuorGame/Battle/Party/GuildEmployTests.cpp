// Guild employment: the listing by switches and checks, the re-employment
// waits, hiring, dismissing and the sort ids.
#include "Development/Src/QuorGame/Battle/Party/GuildEmploy.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/GameFlags.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/PartyTestFixture.h"

#include <functional>
#include <string>

namespace
{
using FGuildRow = FQuorPlanDataoutlet_guild_unitSt;
using FCounterRow = FQuorPlanDataoutlet_shop_ctrl_guild_suSt;
using FOfferRow = FQuorPlanDatat_guild_employ_listSt;
using FProgressRow = FQuorPlanDatat_guild_adventure_progressSt;
using FPartyItemRow = FQuorPlanDatat_party_itemSt;

// Drives the guild employment functions against sheet rows and compares what they write back. The
// fixture lays out guild, counter, offer and character rows; a test alters a few of them, calls a
// function and reads the return value, the offer slots, the character parameters and the work
// record. Listing, hiring and dismissal share the character's parameter row, so the state one call
// leaves decides what the next one does, and the order of calls inside a test matters. A listing
// answers 0 when it offered someone, 1 when it offered nobody and -1 when the slots ran out.
constexpr int32 DaijiKey(int32 Row)
{
    return (PLANDTID_item_daiji << 16) | Row;
}

// Guild rows 0-2 offer the characters 0-2 (btl_pc_id = index) by listing
// switch (group 0, kind 0) of counter 0, with no checks; a four-row offer.
class GuildEmploy : public FPartyTest
{
protected:
    void SetUp() override
    {
        FPartyTest::SetUp();
        Sheets->Rows<FGuildRow>(PLANDTID_outlet_guild_unit, 3);
        Sheets->Rows<FCounterRow>(PLANDTID_outlet_shop_ctrl_guild_su, 1);
        Sheets->Rows<FOfferRow>(PLANDTID_t_guild_employ_list, 4);
        Sheets->Rows<FPartyPcRow>(PLANDTID_unit_battle_pc, 8);
        Sheets->Rows<FProgressRow>(PLANDTID_t_guild_adventure_progress, 1);
        Sheets->Rows<FQuorPlanDataitem_daijiSt>(PLANDTID_item_daiji, 2);
        Sheets->Rows<FPartyItemRow>(PLANDTID_t_party_item, 2);
        // A zeroed key would read as sheet 0, row 0, so the empty item rows carry -1 instead.
        for (int32 R = 0; R < 2; ++R)
            Sheets->Row<FPartyItemRow>(PLANDTID_t_party_item, R).km_globalkey = -1;
        for (int32 C = 0; C < 8; ++C)
        {
            // The battle character id equals the index, so a guild row's character, its parameter
            // row and its battle row share one number throughout the tests.
            Sheets->Param(C).km_btl_pc_id = u_short(C);
            // Lies outside the ids the hiring tests expect (5, and the trooper base upward), so an
            // id written by hiring stands out.
            Sheets->Param(C).km_menu_sort_id = -1;
        }
        for (int32 R = 0; R < 3; ++R)
            PlainRow(R);
        // Together with the next line this turns on group 0 and kind 0, the pair that switch 0 of
        // the plain guild rows asks for.
        Counter().km_group[0] = 1;
        Counter().km_guild_type_0 = 1;
        // From here on a value set through Flags[N] is what the listing's story checks read.
        Flags.Install(*Builtins);
        // Comes after the offer sheet has its rows, because it works on those slots; Offered()
        // relies on unused slots holding -1.
        GuildEmploy_InitList();
    }
    FGuildRow& Guild(int32 R) { return Sheets->Row<FGuildRow>(PLANDTID_outlet_guild_unit, R); }
    // Guild row R offers character R at 100 x (R + 1) by switch (0, 0),
    // without checks.
    void PlainRow(int32 R)
    {
        FGuildRow& G = Guild(R);
        // Clears the whole row first, so a loop can call this again without a check from the
        // previous case staying active.
        G = FGuildRow{};
        G.km_pc_id = s_short(R);
        G.km_price = 100 * (R + 1);
        // No flag is -1, not 0: flag 0 is a real flag, and a later test uses it. The bounds stay
        // 0, and an upper bound of 0 means no upper bound.
        G.km_scenario_flag = G.km_unique_flag = -1;
        G.km_adventure_label = -1;
        // The unsigned counterpart of -1 for "no key item", as rows 0 and 1 are real key items.
        G.km_daiji_row = 0xFFFF;
        G.km_list_switch[0] = 1;
    }
    FCounterRow& Counter() { return Sheets->Row<FCounterRow>(PLANDTID_outlet_shop_ctrl_guild_su, 0); }
    FOfferRow& Offer(int32 S) { return Sheets->Row<FOfferRow>(PLANDTID_t_guild_employ_list, S); }
    FUnitParamRow& Param(int32 C) { return Sheets->Param(C); }
    // The characters of the offer, in slot order.
    std::vector<int32> Offered()
    {
        std::vector<int32> Out;
        // The bound matches the four rows of SetUp. The test that shrinks the offer to two rows
        // reads its slots directly instead.
        for (int32 S = 0; S < 4; ++S)
            if (Offer(S).km_unit != -1)
                Out.push_back(Offer(S).km_unit);
        return Out;
    }
    // Only guild row 0 lists anything.
    void OnlyRowZero()
    {
        // With rows 1 and 2 silent, a listing result of 1 means that row 0 was held back.
        // PlainRow(0) leaves these two rows alone, so one call before a loop is enough.
        Guild(1).km_list_switch[0] = 0;
        Guild(2).km_list_switch[0] = 0;
    }
    FGameFlags Flags;
};

// A row is listed when the counter has both the group and the guild kind of one of the row's
// switches turned on. The last two cases match one half and miss the other, so a test of the group
// alone or the kind alone would fail here.
TEST_F(GuildEmploy, ListingSwitchPairsTheCountersGroupAndGuildKind)
{
    OnlyRowZero();
    struct FCase
    {
        const char* Name;
        int32 Group, Kind;       // the row's listing switch
        int32 CounterGroup;      // the counter's group switch that is on
        // A pointer to member, since the kinds are separate fields and, by the byte positions in
        // the case names, do not lie in kind order.
        u_char FCounterRow::*On; // the counter's guild kind switch that is on
        bool bListed;
    };
    const FCase Cases[] = {
        {"group 0, kind 0", 0, 0, 0, &FCounterRow::km_guild_type_0, true},
        {"group 2, kind 1 (counter byte 3)", 2, 1, 2, &FCounterRow::km_guild_type_1, true},
        {"group 9, kind 2 (counter byte 2)", 9, 2, 9, &FCounterRow::km_guild_type_2, true},
        {"kind 1 against kind switch 2", 2, 1, 2, &FCounterRow::km_guild_type_2, false},
        {"group 2 against group switch 1", 2, 1, 1, &FCounterRow::km_guild_type_1, false},
    };
    for (const FCase& C : Cases)
    {
        PlainRow(0);
        Guild(0).km_list_switch[0] = 0;
        // Three kinds per group: group 2, kind 1 is switch 3 * 2 + 1 = 7, and group 9, kind 2 is
        // switch 29.
        Guild(0).km_list_switch[3 * C.Group + C.Kind] = 1;
        // Without this reset the switches of earlier cases would stay on, and the mismatched cases
        // would find their pair after all.
        Counter() = FCounterRow{};
        Counter().km_group[C.CounterGroup] = 1;
        Counter().*C.On = 1;
        EXPECT_EQ(GuildEmploy_ListUp(0), C.bListed ? 0 : 1) << C.Name;
        // InitList is not called between cases, so the empty offers expected after a listed case
        // also show that a listing drops the previous offer.
        EXPECT_EQ(Offered(), C.bListed ? std::vector<int32>{0} : std::vector<int32>{}) << C.Name;
    }
    EXPECT_EQ(GuildEmploy_ListUp(7), 1) << "a counter outside the sheet lists nothing";
}

// Each case switches on one check of an otherwise plain row, so the result depends on that check
// alone. The setups are stored as functions because they must run after the loop has reset the
// shared rows.
TEST_F(GuildEmploy, EachFirstEmploymentCheckHoldsTheCharacterBack)
{
    OnlyRowZero();
    struct FCase
    {
        const char* Name;
        std::function<void()> Setup;
        bool bListed;
    };
    // Value is captured by copy, since the returned function runs long after this call has ended.
    // The maximum stays 0, which is why a flag of 900 still passes the minimum of 5.
    auto Story = [this](int32 Value)
    {
        return [this, Value]()
        {
            Guild(0).km_scenario_flag = 7;
            Guild(0).km_scenario_min = 5;
            Flags[7] = Value;
        };
    };
    // Both bounds belong to the range: rank 4 passes 2-4, while 1 and 5 fail. Cases that do not
    // use this leave both bounds at 0, which sets no condition.
    auto Rank = [this](int32 Value)
    {
        return [this, Value]()
        {
            Guild(0).km_btl_rank_min = 2;
            Guild(0).km_btl_rank_max = 4;
            Work().km_battle_rank = s_short(Value);
        };
    };
    const FCase Cases[] = {
        {"story flag 4 below (5, no bound)", Story(4), false},
        {"story flag 5 at the bound", Story(5), true},
        {"story flag 900, no upper bound", Story(900), true},
        {"second flag above its upper bound",
         [this]()
         {
             Guild(0).km_unique_flag = 8;
             Guild(0).km_unique_max = 3;
             Flags[8] = 4;
         },
         false},
        {"key item not owned", [this]() { Guild(0).km_daiji_row = 1; }, false},
        {"key item owned",
         [this]()
         {
             Guild(0).km_daiji_row = 1;
             // The item sits in row 1 while row 0 stays empty, so the ownership check has to
             // search the store.
             Sheets->Row<FPartyItemRow>(PLANDTID_t_party_item, 1).km_globalkey = DaijiKey(1);
             Sheets->Row<FPartyItemRow>(PLANDTID_t_party_item, 1).km_num = 1;
         },
         true},
        {"battle rank 1 below 2-4", Rank(1), false},
        {"battle rank 4 within 2-4", Rank(4), true},
        {"battle rank 5 above 2-4", Rank(5), false},
        {"adventure not cleared", [this]() { Guild(0).km_adventure_label = 0; }, false},
        {"adventure cleared",
         [this]()
         {
             Guild(0).km_adventure_label = 0;
             Sheets->Row<FProgressRow>(PLANDTID_t_guild_adventure_progress, 0).km_cleared = 1;
         },
         true},
    };
    for (const FCase& C : Cases)
    {
        // Everything a setup may touch is put back before Setup() runs; a key item or cleared
        // adventure left over would let a later case pass.
        PlainRow(0);
        Flags.Clear();
        Work().km_battle_rank = 0;
        Sheets->Row<FPartyItemRow>(PLANDTID_t_party_item, 1) = FPartyItemRow{};
        Sheets->Row<FPartyItemRow>(PLANDTID_t_party_item, 1).km_globalkey = -1;
        Sheets->Row<FProgressRow>(PLANDTID_t_guild_adventure_progress, 0).km_cleared = 0;
        // Cleared so that the mark read below comes from this listing and not from an earlier
        // case.
        Param(0).km_is_employ_list_up = 0;
        C.Setup();
        EXPECT_EQ(GuildEmploy_ListUp(0), C.bListed ? 0 : 1) << C.Name;
        EXPECT_EQ(Param(0).km_is_employ_list_up, C.bListed ? 1 : 0) << C.Name;
    }
}

TEST_F(GuildEmploy, ListingWritesThePriceAndMarksTheCharacter)
{
    OnlyRowZero();
    Work().km_battle_rank = 6;
    EXPECT_EQ(GuildEmploy_ListUp(0), 0);
    EXPECT_EQ(Offer(0).km_unit, 0);
    EXPECT_EQ(Offer(0).km_price, 100);
    EXPECT_EQ(Param(0).km_is_employ_list_up, 1);
    // Listing copies the current battle rank into the character, here 6.
    EXPECT_EQ(Param(0).km_out_btl_rank, 6);
    EXPECT_EQ(Param(0).km_set_param_flag, 1) << "the character got its preset";
    // A party member is not offered.
    Param(0).km_is_party_member = 1;
    EXPECT_EQ(GuildEmploy_ListUp(0), 1);
    EXPECT_TRUE(Offered().empty());
}

// The mark from an earlier listing does not bypass the checks by itself: the flag value 9 is above
// the maximum of 3, so the first call offers nobody. Once the row sets km_relist, the same mark
// lets the character through with the flag unchanged.
TEST_F(GuildEmploy, ACharacterListedOnceComesBackWithoutItsChecksOnlyWhenTheRowSaysSo)
{
    OnlyRowZero();
    Guild(0).km_scenario_flag = 0;
    Guild(0).km_scenario_max = 3;
    Flags[0] = 9; // the story has moved past the row's window
    Param(0).km_is_employ_list_up = 1;
    EXPECT_EQ(GuildEmploy_ListUp(0), 1);
    Guild(0).km_relist = 1;
    EXPECT_EQ(GuildEmploy_ListUp(0), 0);
    EXPECT_EQ(Offered(), std::vector<int32>{0});
}

TEST_F(GuildEmploy, AFullOfferStopsTheListingWithMinusOne)
{
    Sheets->Rows<FOfferRow>(PLANDTID_t_guild_employ_list, 2);
    // Needed again because the offer sheet has just been given new rows.
    GuildEmploy_InitList();
    // Rows 0 and 1 take the two slots; row 2 passes its checks, finds no slot and ends the
    // listing.
    EXPECT_EQ(GuildEmploy_ListUp(0), -1);
    EXPECT_EQ(Sheets->Row<FOfferRow>(PLANDTID_t_guild_employ_list, 1).km_unit, 1);
    // The mark must not be set without a slot, since with km_relist it would later let the
    // character skip the checks.
    EXPECT_EQ(Param(2).km_is_employ_list_up, 0) << "row 2 found no slot";
    EXPECT_EQ(Builtins->FailedAsserts().back(), "Invalid write slot (t_guild_employ_list (%d))");
}

// Dismissal copies the waits of the guild row into the character, and the listing then works them
// off with the battles and play time counted since.
TEST_F(GuildEmploy, ADismissedCharacterWaitsOutItsBattlesAndPlayTime)
{
    OnlyRowZero();
    Guild(0).km_re_employ = 1;
    Guild(0).km_need_battle = 3;
    Guild(0).km_need_play_time = 10;
    Param(0).km_is_party_member = 1;
    Param(0).km_is_party_in = 1;
    Work().km_battle_rank = 4;
    ASSERT_EQ(GuildPartyOut(0), 0);
    EXPECT_EQ(Param(0).km_is_party_member, 0);
    EXPECT_EQ(Param(0).km_need_battle_count, 3);
    EXPECT_EQ(Param(0).km_need_play_time, 10);
    EXPECT_EQ(Param(0).km_out_btl_rank, 4);

    // Starts the counters before anything is added; play time needs the add mode that is expected
    // to be on below.
    GuildEmploy_InitWork_NewGame();
    GuildEmploy_AddEncountNum();
    GuildEmploy_AddEncountNum();
    GuildEmploy_AddPlayTime2(720);
    // Two battles of three leave 3 - 2 = 1, so the character is still held back. The play time
    // more than covers its wait of 10, and the rest stops at 0 instead of going negative.
    EXPECT_EQ(GuildEmploy_ListUp(0), 1);
    EXPECT_EQ(Param(0).km_need_battle_count, 1);
    EXPECT_EQ(Param(0).km_need_play_time, 0);
    // The listing has already taken these counts off the waits; if they stayed, the next listing
    // would take them off again.
    EXPECT_EQ(Work().km_encount_for_employ, 0) << "the counters restart";
    EXPECT_EQ(Work().km_play_time, 0);
    EXPECT_EQ(Work().km_play_time_add_mode, 1);

    // The third battle brings the remaining 1 down to 0, and with both waits at 0 the character is
    // offered.
    Script_GuildEmploy_AddEncountNum();
    EXPECT_EQ(GuildEmploy_ListUp(0), 0);
    EXPECT_EQ(Offered(), std::vector<int32>{0});

    // Without re_employ a character who was in the party never comes back.
    Guild(0).km_re_employ = 0;
    EXPECT_EQ(GuildEmploy_ListUp(0), 1);
}

TEST_F(GuildEmploy, CountersHoldAtTheirCapsAndPlayTimeCountsOnlyInAddMode)
{
    Work().km_encount_for_employ = 9999;
    GuildEmploy_AddEncountNum();
    EXPECT_EQ(Work().km_encount_for_employ, 9999);

    Work().km_play_time_add_mode = 0;
    GuildEmploy_AddPlayTime();
    EXPECT_EQ(Work().km_play_time, 0);
    Work().km_play_time_add_mode = 1;
    GuildEmploy_AddPlayTime();
    EXPECT_EQ(Work().km_play_time, 1);
    // The counter already holds 1, so a plain 32-bit addition of INT32_MAX would overflow; the cap
    // has to be applied without it.
    GuildEmploy_AddPlayTime2(INT32_MAX);
    EXPECT_EQ(Work().km_play_time, SYSTEM_WORK_PLAY_TIME_MAX) << "a huge addition holds at the top";
}

TEST_F(GuildEmploy, HiringTwiceIsRefusedAndTheFirstLeaderAchievementCountsOnce)
{
    // Set before hiring, because this flag decides whether the character sorts with the leaders or
    // with the troopers.
    Param(3).km_is_party_leader = 1;
    Param(1).km_is_party_leader = 1;
    Param(1).km_is_party_member = 1;
    // The highest sort id among the leaders in the party, so the new one gets 4 + 1 = 5.
    Param(1).km_menu_sort_id = 4;
    ASSERT_EQ(Script_GuildEmploy_EmployUnit(3), 0);
    EXPECT_EQ(Param(3).km_is_party_member, 1);
    EXPECT_EQ(Param(3).km_is_party_in, 1);
    EXPECT_EQ(Param(3).km_is_appear, 1);
    EXPECT_EQ(Param(3).km_union_id, -1);
    EXPECT_EQ(Param(3).km_menu_sort_id, 5) << "behind the other leaders";
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_Achievement_CountAdd).size(), 1u);

    Builtins->Clear();
    // A copy rather than a reference, so that the refused second hiring can be compared with the
    // row byte by byte.
    const FUnitParamRow Before = Param(3);
    EXPECT_EQ(Script_GuildEmploy_EmployUnit(3), -1);
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"this member is already party in!"});
    EXPECT_EQ(std::memcmp(&Before, &Param(3), sizeof(Before)), 0) << "nothing changed";
    EXPECT_EQ(Script_GuildEmploy_EmployUnit(8), -1) << "outside t_unit_param";

    // A leader who was in the party before does not count again.
    Builtins->Clear();
    // Takes back the membership alone, without a dismissal, so the other marks of the first hiring
    // stay in the row.
    Param(3).km_is_party_member = 0;
    ASSERT_EQ(Script_GuildEmploy_EmployUnit(3), 0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Achievement_CountAdd), 0);
}

// Characters 4 to 6 have no leader flag and are numbered from the trooper base in order of hiring.
// Dismissing the first moves the ones behind it down by one, so the ids stay without a gap.
TEST_F(GuildEmploy, TroopersSortFrom4096AndDismissalClosesTheGap)
{
    // Character 4 is the first trooper ever hired.
    ASSERT_EQ(Script_GuildEmploy_EmployUnit(4), 0);
    EXPECT_EQ(Param(4).km_menu_sort_id, PARTY_TROOPER_SORT_BASE);
    ASSERT_EQ(Script_GuildEmploy_EmployUnit(5), 0);
    ASSERT_EQ(Script_GuildEmploy_EmployUnit(6), 0);
    EXPECT_EQ(Param(6).km_menu_sort_id, PARTY_TROOPER_SORT_BASE + 2);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Achievement_CountAdd), 0) << "troopers count no achievement";

    ASSERT_EQ(GuildPartyOut(4), 0);
    EXPECT_EQ(Param(5).km_menu_sort_id, PARTY_TROOPER_SORT_BASE);
    EXPECT_EQ(Param(6).km_menu_sort_id, PARTY_TROOPER_SORT_BASE + 1);
    // A dismissed character goes to 0, not back to the -1 of the fixture.
    EXPECT_EQ(Param(4).km_menu_sort_id, 0);
}

TEST_F(GuildEmploy, PartyLockedOrOutsideCharactersMayNotLeave)
{
    for (int32 C : {0, 1, 2})
    {
        Param(C).km_is_party_member = 1;
        Param(C).km_is_party_leader = 1;
    }
    // Leaves 0 and 1 as leaders and 2 as a trooper; with 1 locked below, character 0 is the one
    // leader who can leave.
    Param(2).km_is_party_leader = 0;
    Sheets->Row<FPartyPcRow>(PLANDTID_unit_battle_pc, 1).km_party_lock = 1;
    EXPECT_EQ(GuildPartyOut_CanLeave(0), 1);
    EXPECT_EQ(GuildPartyOut_CanLeave(1), 0);
    EXPECT_EQ(GuildPartyOut_CheckIsPartyLock(1), 1);
    EXPECT_EQ(Script_GuildPartyOut_CountCanLeave(), 1) << "leaders only, the locked one left out";
    // A refused dismissal answers 1, not -1, and leaves the membership as it was.
    EXPECT_EQ(Script_GuildPartyOut(1), 1);
    EXPECT_EQ(Param(1).km_is_party_member, 1);
    EXPECT_EQ(GuildPartyOut(3), 1) << "not a party member";
    EXPECT_EQ(GuildPartyOut(-1), 1);
}

TEST_F(GuildEmploy, RoomForLeadersAndTroopers)
{
    Work().km_party_unit_max = 4;
    Work().km_trooper_count = 6;
    for (int32 C : {0, 1, 2})
    {
        Param(C).km_is_party_member = 1;
        Param(C).km_is_party_leader = C < 2 ? 1 : 0;
    }
    // Leader room is the party maximum less the leaders in it: 4 - 2 = 2. The trooper does not use
    // up a place here.
    EXPECT_EQ(Script_GuildEmploy_GetEnableEmployUnitCount(), 2);
    // Troopers are counted against their own number: 6 - 1 = 5.
    EXPECT_EQ(Script_GuildEmploy_GetEnableEmployCorvelCount(), 5);
}
} // namespace
