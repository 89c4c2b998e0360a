/*
 * Checks the debug helpers that make the party fit to be offered a guild adventure, that fulfil
 * its mission, and that fill or edit the adventure list. Each test writes conditions into an
 * adventure row, calls a helper and reads the party, work, kill-count or list rows it should have
 * changed. SetUp first switches conditions off with -1, so a test meets just the ones it sets.
 * Game flags live in a fake installed on the recording builtins, and clearing the recorded calls
 * before a step limits the assertions to what that step did.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugGuildAdventure.h"

#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/GameFlags.h"
#include "Tests/Development/Src/QuorGame/Battle/Party/ItemsFixture.h"

#include <vector>

namespace
{
using FAdventureRow = FQuorPlanDataoutlet_guild_adventureSt;
using FGuildRow = FQuorPlanDataoutlet_shop_ctrl_guild_suSt;
using FListRow = FQuorPlanDatat_guild_adventure_listSt;
using FKillRow = FQuorPlanDatat_monster_kill_countSt;
using Ints = std::vector<int32>;

constexpr int32 ADVENTURES = 4;
constexpr int32 LIST_ROWS = 4;

// Four adventures without conditions or kinds, their progress rows, a list
// of four rows, one guild, two kill-count types, the forcing switches off
// and the party of the items fixture (characters 0 and 1).
class DebugGuildAdv : public FItemsTest
{
protected:
    void SetUp() override
    {
        FItemsTest::SetUp();
        Sheets->Rows<FAdventureRow>(PLANDTID_outlet_guild_adventure, ADVENTURES);
        Sheets->Rows<FQuorPlanDatat_guild_adventure_progressSt>(PLANDTID_t_guild_adventure_progress,
                                                                ADVENTURES);
        Sheets->Rows<FListRow>(PLANDTID_t_guild_adventure_list, LIST_ROWS);
        Sheets->Rows<FGuildRow>(PLANDTID_outlet_shop_ctrl_guild_su, 1);
        Sheets->Rows<FKillRow>(PLANDTID_t_monster_kill_count, 2);
        Sheets->Rows<FQuorPlanDatat_debug_varnikSt>(PLANDTID_t_debug_varnik, 1);
        Sheets->Rows<FQuorPlanDataitem_daijiSt>(PLANDTID_item_daiji, 2);
        auto& Forcing = Sheets->Row<FQuorPlanDatat_debug_varnikSt>(PLANDTID_t_debug_varnik, 0);
        // -2 is the off value of both forcing switches, set explicitly because a fresh row does
        // not stand for off.
        Forcing.km_guild_make_id = Forcing.km_guild_clear_id = -2;
        for (int32 A = 0; A < ADVENTURES; ++A)
        {
            FAdventureRow& R = Adventure(A);
            // -1 means no flag to check, while 0 would be taken as a flag id. The key item row and
            // the list flag below use the same marker.
            R.km_story_switch = R.km_ev_flag = -1;
            R.km_daiji_row = -1;
            R.km_list_flag_id = -1;
            Sheets->Row<FQuorPlanDatat_guild_adventure_progressSt>(PLANDTID_t_guild_adventure_progress, A)
                .km_ad_label = s_short(A);
        }
        for (int32 R = 0; R < LIST_ROWS; ++R)
            List(R).km_adventure = -1;
        // The types differ from the row numbers, so a helper that used the type as a row index
        // would miss: type 8 is in row 1 of two.
        Kills(0).km_kill_count_type = 5;
        Kills(1).km_kill_count_type = 8;
        Flags.Install(*Builtins);
    }
    FAdventureRow& Adventure(int32 A)
    {
        return Sheets->Row<FAdventureRow>(PLANDTID_outlet_guild_adventure, A);
    }
    FListRow& List(int32 R) { return Sheets->Row<FListRow>(PLANDTID_t_guild_adventure_list, R); }
    FGuildRow& Guild() { return Sheets->Row<FGuildRow>(PLANDTID_outlet_shop_ctrl_guild_su, 0); }
    FKillRow& Kills(int32 R) { return Sheets->Row<FKillRow>(PLANDTID_t_monster_kill_count, R); }
    // (flag, value) of every work value written.
    std::vector<Ints> FlagWrites() const
    {
        std::vector<Ints> Out;
        for (const FBuiltinCall& C : Builtins->CallsOf(EBuiltin::_Prog_SetGlobalFlag))
            Out.push_back(C.Args);
        return Out;
    }
    std::vector<int32> Listed()
    {
        std::vector<int32> Out;
        for (int32 R = 0; R < LIST_ROWS; ++R)
            Out.push_back(List(R).km_adventure);
        return Out;
    }

    FGameFlags Flags;
};

// The scenario and the individual flag follow the same window rule.
TEST_F(DebugGuildAdv, FlagStepsMeetTheWindow)
{
    struct FCase
    {
        const char* Name;
        int32 Value, Lowest, Highest;
        std::vector<Ints> Writes; // with flag id 40
    };
    const FCase Cases[] = {
        {"below the minimum: raised", 2, 5, 9, {{40, 5}}},
        {"above the minimum: kept though above the maximum", 12, 5, 9, {}},
        {"no minimum, above the maximum: lowered", 12, 0, 9, {{40, 9}}},
        {"no minimum, inside the maximum", 9, 0, 9, {}},
        {"no bounds", 12, 0, 0, {}},
    };
    // The two steps differ only in the columns they read, so pointers to members let one table of
    // cases run through both.
    struct FStep
    {
        int32 (*Step)(int32);
        s_int FAdventureRow::*Id;
        s_int FAdventureRow::*Lowest;
        s_int FAdventureRow::*Highest;
    };
    const FStep Steps[] = {
        {&DebugGuildAdv_SetPartyListUp_Scenario, &FAdventureRow::km_story_switch,
         &FAdventureRow::km_story_min, &FAdventureRow::km_story_max},
        {&DebugGuildAdv_SetPartyListUp_IndivFlag, &FAdventureRow::km_ev_flag, &FAdventureRow::km_ev_min,
         &FAdventureRow::km_ev_max},
    };
    for (const FStep& S : Steps)
        for (const FCase& C : Cases)
        {
            SCOPED_TRACE(C.Name);
            Adventure(1).*S.Id = 40;
            Adventure(1).*S.Lowest = C.Lowest;
            Adventure(1).*S.Highest = C.Highest;
            // Set directly in the fake, so this does not count as a recorded write; the Clear
            // below then drops the calls of the previous case.
            Flags[40] = C.Value;
            Builtins->Clear();
            S.Step(1);
            EXPECT_EQ(FlagWrites(), C.Writes);
        }

    // Flag id -1 is no condition: not even read.
    Builtins->Clear();
    // A minimum is set on purpose: with a flag value of 0 it would call for a raise if the id were
    // not tested first.
    Adventure(2).km_story_min = 5;
    DebugGuildAdv_SetPartyListUp(2);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetGlobalFlag), 0);
}

TEST_F(DebugGuildAdv, BattleRankMeetsItsBounds)
{
    struct FCase
    {
        int32 Rank, Lowest, Highest, After;
    };
    // A bound of 0 is no bound: rank 9 in 0-0 stays 9, and rank 2 in 3-0 rises to 3 without being
    // pulled down to the maximum of 0.
    const FCase Cases[] = {{1, 3, 6, 3}, {8, 3, 6, 6}, {8, 0, 6, 6},
                           {4, 3, 6, 4}, {9, 0, 0, 9}, {2, 3, 0, 3}};
    for (const FCase& C : Cases)
    {
        Work().km_battle_rank = s_short(C.Rank);
        Adventure(0).km_btl_rank_min = C.Lowest;
        Adventure(0).km_btl_rank_max = C.Highest;
        DebugGuildAdv_SetPartyListUp_BtlRank(0);
        EXPECT_EQ(Work().km_battle_rank, C.After) << C.Rank << " in " << C.Lowest << "-" << C.Highest;
    }
}

TEST_F(DebugGuildAdv, KeyItemIsAddedOnlyWhenMissing)
{
    // A global key holds the sheet id in the upper 16 bits and the row in the lower 16, here row 1
    // of the key item sheet.
    const int32 Key = (PLANDTID_item_daiji << 16) | 1;
    Adventure(0).km_daiji_row = 1;
    PartyItem(2).km_globalkey = Key; // its store row, none held
    DebugGuildAdv_SetPartyListUp(0);
    // The call above has already added the item through the same step, so this second one must
    // find it held and leave the count at 1.
    DebugGuildAdv_SetPartyListUp_Daiji(0);
    EXPECT_EQ(PartyItem(2).km_num, 1);
    EXPECT_TRUE(Builtins->FailedAsserts().empty());

    // Row -1 (0xFFFF) is no key item: nothing is looked up.
    Adventure(0).km_daiji_row = -1;
    Builtins->Clear();
    DebugGuildAdv_SetPartyListUp_Daiji(0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetSheetDataCount), 0);
    EXPECT_EQ(PartyItem(2).km_num, 1);
}

TEST_F(DebugGuildAdv, MissionsWriteWhatTheyAskFor)
{
    // Monsters: type 8 is kill-count row 1; a count already past stays.
    Adventure(0).km_target_type = 1;
    Adventure(0).km_mons_label = 8;
    Adventure(0).km_mons_num = 30;
    Kills(1).km_kill_count = 4;
    DebugGuildAdv_SetPartyClear(0);
    EXPECT_EQ(Kills(1).km_kill_count, 30);
    // The needed 30 is a floor: 4 was raised to it, but 50 is kept, so clearing a mission never
    // takes kills away.
    Kills(1).km_kill_count = 50;
    DebugGuildAdv_SetPartyClear(0);
    EXPECT_EQ(Kills(1).km_kill_count, 50);
    EXPECT_EQ(Kills(0).km_kill_count, 0);

    // Items: one at a time, at level 9.
    Adventure(1).km_target_type = 2;
    Adventure(1).km_item_key = HERB;
    Adventure(1).km_item_num = 3;
    Builtins->Clear();
    Script_DebugGuildAdv_SetPartyClear(1);
    EXPECT_EQ(PartyItem(0).km_num, 3);

    // Chain and treasure: the records of t_system_work.
    Adventure(2).km_target_type = 4;
    Adventure(2).km_chain_num = 12;
    Adventure(3).km_target_type = 5;
    Adventure(3).km_treasure_num = 7;
    DebugGuildAdv_SetPartyClear(2);
    DebugGuildAdv_SetPartyClear(3);
    EXPECT_EQ(Work().km_battle_chain_count_max, 12);
    EXPECT_EQ(Work().km_treasure_count, 7);

    // Other types do nothing.
    Adventure(3).km_target_type = 6;
    // The number differs from the 7 already stored, so a write for type 6 would show.
    Adventure(3).km_treasure_num = 9;
    DebugGuildAdv_SetPartyClear(3);
    EXPECT_EQ(Work().km_treasure_count, 7);
}

TEST_F(DebugGuildAdv, UnitMissionChangesTheFirstPartyMembers)
{
    FAdventureRow& A = Adventure(0);
    A.km_target_type = 3;
    A.km_class_type = 4;
    A.km_unit_param = 2;
    A.km_unit_param_value = 77;
    A.km_unit_num = 5; // more than the party's two
    // Character 3 joins 0 and 1, which makes three members for the five asked for. Character 2
    // lies between them and must be skipped without ending the search, and running out of members
    // is no error.
    Param(3).km_is_party_member = 1;
    Param(2).km_is_party_member = 0;
    DebugGuildAdv_SetPartyClear(0);
    for (int32 C : {0, 1, 3})
    {
        EXPECT_EQ(Param(C).km_class_id, 4) << C;
        EXPECT_EQ(Param(C).km_str_now, 77) << C;
    }
    EXPECT_NE(Param(2).km_class_id, 4) << "not a party member";

    A.km_unit_num = 1;
    // The parameter number picks the column that is written: 2 was the strength above, 0 is the
    // hit points.
    A.km_unit_param = 0;
    A.km_unit_param_value = 500;
    DebugGuildAdv_SetPartyClear(0);
    EXPECT_EQ(Param(0).km_hp_now, 500);
    EXPECT_NE(Param(1).km_hp_now, 500) << "only the first";

    A.km_unit_param = 5;
    Builtins->Clear();
    DebugGuildAdv_SetPartyClear_Unit_Raw(1, 0);
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"Invalid Unit Param Id (%d)"});
    // The reported 5 was set on adventure 0, so the second argument of the raw call is the
    // adventure and the first the character.
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_Assert).back().Args.at(2), 5);
}

TEST_F(DebugGuildAdv, ListRowsAndProgress)
{
    Adventure(2).km_target_type = 4;
    Adventure(2).km_chain_num = 6;
    // The list row and the adventure have different numbers, so passing the row number on as the
    // adventure would fail here.
    List(1).km_adventure = 2;
    DebugGuildAdv_SetPartyClear_ByList(0);
    EXPECT_EQ(Work().km_battle_chain_count_max, 0) << "an empty list row";
    Script_DebugGuildAdv_SetPartyClear_ByList(1);
    EXPECT_EQ(Work().km_battle_chain_count_max, 6);

    struct FCase
    {
        int32 Progress, After;
    };
    // The order matters: the case {1, 1} leaves 1 in the row, and the refused values after it must
    // not change that. 256 is 0 in its low eight bits, so it has to be refused before any
    // narrowing to a byte.
    const FCase Cases[] = {{0, 0}, {2, 2}, {1, 1}, {3, 1}, {-1, 1}, {256, 1}};
    for (const FCase& C : Cases)
    {
        DebugGuildAdv_SetListProgress(1, C.Progress);
        EXPECT_EQ(List(1).km_progress, C.After) << C.Progress;
    }

    Builtins->Clear();
    // One call goes past the last row and one below the first; each adds one warning.
    DebugGuildAdv_SetListProgress(LIST_ROWS, 1);
    DebugGuildAdv_SetPartyClear_ByList(-1);
    EXPECT_EQ(Builtins->Warnings().size(), 2u) << "list rows the sheet lacks";
}

TEST_F(DebugGuildAdv, FullListHoldsTheGuildsAdventuresOnly)
{
    Guild().km_guild_type_1 = 1;
    Guild().km_guild_type_2 = 1;
    Adventure(0).km_guild_type_0 = 1; // a kind the guild lacks
    Adventure(1).km_guild_type_2 = 1;
    Adventure(3).km_guild_type_1 = 1;
    // Adventure 3 matches the guild in two kinds but may be listed only once. Adventure 2 has no
    // kind at all, so it is left out, and its old entry in row 3 must go.
    Adventure(3).km_guild_type_2 = 1;
    List(0).km_adventure = 0;
    List(3).km_adventure = 2;
    Script_DebugGuildAdv_SetListUp_Full(0);
    EXPECT_EQ(Listed(), (Ints{1, 3, -1, -1}));

    // Takes an adventure, not a guild: adventure 0 goes into the first free row, 2, although the
    // guild lacks its kind.
    DebugGuildAdv_SetListUp(0);
    EXPECT_EQ(Listed(), (Ints{1, 3, 0, -1})) << "one adventure pushed as it is";

    Builtins->Clear();
    DebugGuildAdv_SetListUp_Full(1);
    // The guild has to be checked before the old list is emptied, otherwise a bad guild number
    // would cost the three entries.
    EXPECT_EQ(Listed(), (Ints{1, 3, 0, -1})) << "a guild the sheet lacks: the list is kept";
    EXPECT_EQ(Builtins->Warnings().size(), 1u);
}

TEST_F(DebugGuildAdv, AdventureOutsideTheSheetIsRefused)
{
    const int32 Kills1 = Kills(1).km_kill_count;
    for (int32 (*Op)(int32) : {&DebugGuildAdv_SetPartyListUp, &DebugGuildAdv_SetPartyClear})
    {
        Builtins->Clear();
        // The count itself is the first index past the last row, the value an off-by-one range
        // check would let through.
        Op(ADVENTURES);
        EXPECT_FALSE(Builtins->Warnings().empty());
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_SetGlobalFlag), 0);
    }
    EXPECT_EQ(Kills(1).km_kill_count, Kills1);
}
} // namespace
