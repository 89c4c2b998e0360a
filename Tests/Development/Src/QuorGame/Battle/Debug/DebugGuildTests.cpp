/*
 * Checks the guild adventure helpers on the battle debug fixture, with two adventures, two list
 * rows and one system work row. Conditions and missions are written into an adventure row, then a
 * helper is called directly or through a list row that names the adventure. Flag reads and writes
 * go through answers that use the fixture's map, so a test presets a flag there and finds the new
 * value in the same place.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugGuild.h"

#include "BattleDebugFixture.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/RecordingBuiltins.h"

#include <map>
#include <utility>
#include <vector>

namespace
{
using FAdventureRow = FQuorPlanDataoutlet_guild_adventureSt;
using FListRow = FQuorPlanDatat_guild_adventure_listSt;
using FSystemWorkRow = FQuorPlanDatat_system_workSt;

// Two adventures, a list of two rows, the system work and global flags
// kept in a map.
class DebugGuild : public FBattleDebugTest
{
protected:
    void SetUp() override
    {
        FBattleDebugTest::SetUp();
        Rows(PLANDTID_outlet_guild_adventure, int32(sizeof(FAdventureRow)), 2, false);
        Rows(PLANDTID_t_guild_adventure_list, int32(sizeof(FListRow)), 2);
        Rows(PLANDTID_t_system_work, int32(sizeof(FSystemWorkRow)), 1);
        for (int32 R = 0; R < 2; ++R)
        {
            // -1 switches the flag and key item conditions off, so a list-up call handles only
            // what a test turns on.
            Adventure(R).km_story_switch = -1;
            Adventure(R).km_ev_flag = -1;
            Adventure(R).km_daiji_row = -1;
        }
        // Argument 1 is the flag id and, for the setter, argument 2 the value. A flag that was
        // never set reads as 0, because the map's index operator creates it.
        Builtins.Answer(EBuiltin::_Prog_GetGlobalFlag,
                        [this](const BuiltinArgs& A) { return Flags[A.Int(1)]; });
        Builtins.Answer(EBuiltin::_Prog_SetGlobalFlag,
                        [this](const BuiltinArgs& A)
                        {
                            Flags[A.Int(1)] = A.Int(2);
                            return -1;
                        });
    }
    FAdventureRow& Adventure(int32 R)
    {
        return *reinterpret_cast<FAdventureRow*>(Set->Sheets[PLANDTID_outlet_guild_adventure].GetRow(R));
    }
    FListRow& List(int32 R)
    {
        return *reinterpret_cast<FListRow*>(Set->Sheets[PLANDTID_t_guild_adventure_list].GetRow(R));
    }
    FSystemWorkRow& Work()
    {
        return *reinterpret_cast<FSystemWorkRow*>(Set->Sheets[PLANDTID_t_system_work].GetRow(0));
    }

    // Declared before the builtins, whose answers use this map through the captured fixture;
    // members are destroyed in reverse order, so the map outlives them.
    std::map<int32, int32> Flags;
    FRecordingBuiltins Builtins;
};

TEST_F(DebugGuild, ListUpMovesFlagsAndRankIntoTheirWindows)
{
    struct FCase
    {
        int32 Value, Lowest, Highest, After;
    };
    const FCase Cases[] = {
        {5, 10, 0, 10},   // raised to the minimum
        {15, 10, 12, 15}, // above a set minimum: left alone, the maximum not looked at
        {15, 0, 12, 12},  // no minimum: lowered to the maximum
        {5, 0, 12, 5},    {5, 0, 0, 5},
    };
    for (const FCase& C : Cases)
    {
        Adventure(0).km_story_switch = 700;
        Adventure(0).km_story_min = C.Lowest;
        Adventure(0).km_story_max = C.Highest;
        Adventure(0).km_ev_flag = 701;
        Adventure(0).km_ev_min = C.Lowest;
        Adventure(0).km_ev_max = C.Highest;
        Adventure(0).km_btl_rank_min = C.Lowest;
        Adventure(0).km_btl_rank_max = C.Highest;
        // Assigning the whole map drops the previous case's results. The two flags have separate
        // ids, so a step that handled the wrong one would show.
        Flags = {{700, C.Value}, {701, C.Value}};
        Work().km_battle_rank = s_short(C.Value);
        DebugGuildAdv_SetPartyListUp(0);
        EXPECT_EQ(Flags[700], C.After) << C.Value << " in " << C.Lowest << "-" << C.Highest;
        EXPECT_EQ(Flags[701], C.After) << C.Value << " in " << C.Lowest << "-" << C.Highest;
        EXPECT_EQ(Work().km_battle_rank, C.After) << C.Value << " in " << C.Lowest << "-" << C.Highest;
    }
}

TEST_F(DebugGuild, NoFlagIdTouchesNoFlag)
{
    // The minimum of 10 would raise a flag if one were named. Id -1 must be caught before the
    // read, since the map would accept -1 as a key.
    Adventure(1).km_story_min = 10;
    DebugGuildAdv_SetPartyListUp_Scenario(1);
    DebugGuildAdv_SetPartyListUp_IndivFlag(1);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_GetGlobalFlag), 0);
    EXPECT_EQ(Builtins.CountOf(EBuiltin::_Prog_SetGlobalFlag), 0);
}

TEST_F(DebugGuild, ListProgressTakesOnlyZeroToTwo)
{
    // Starts from 1, which neither refused value equals, so a stored 3 or -1 would be seen.
    List(1).km_progress = 1;
    for (int32 Bad : {3, -1})
    {
        DebugGuildAdv_SetListProgress(1, Bad);
        EXPECT_EQ(List(1).km_progress, 1) << Bad;
    }
    Script_DebugGuildAdv_SetListProgress(1, 2);
    EXPECT_EQ(List(1).km_progress, 2);
}

TEST_F(DebugGuild, UnitMissionChangesAsManyPartyMembersAsThereAre)
{
    // Two members with a gap between them, while the mission asks for three: the helper has to
    // pass over the others and stop quietly when no member is left.
    for (int32 P : {1, 4})
        BattleRecord_UnitParam(P)->km_is_party_member = 1;
    FAdventureRow& A = Adventure(1);
    A.km_target_type = 3;
    A.km_unit_num = 3;
    A.km_class_type = 7;
    A.km_unit_param = 2;
    A.km_unit_param_value = 88;
    List(0).km_adventure = 1;
    DebugGuildAdv_SetPartyClear_ByList(0);
    for (int32 P : {1, 4})
    {
        EXPECT_EQ(BattleRecord_UnitParam(P)->km_class_id, 7) << P;
        EXPECT_EQ(BattleRecord_UnitParam(P)->km_str_now, 88) << P;
    }
    EXPECT_EQ(BattleRecord_UnitParam(0)->km_str_now, 0) << "not a party member";

    A.km_unit_param = 5;
    BattleRecord_UnitParam(1)->km_class_id = 0;
    DebugGuildAdv_SetPartyClear(1);
    // One failed assert for each of the two members: the recorded assert does not stop the run, so
    // the loop goes on to the next.
    EXPECT_EQ(Builtins.FailedAsserts(), (std::vector<std::string>(2, "Invalid Unit Param Id (%d)")));
    // The mission's class is still 7, so a class of 0 shows that the parameter is checked before
    // either field is written.
    EXPECT_EQ(BattleRecord_UnitParam(1)->km_class_id, 0) << "an unknown parameter writes nothing";
}

TEST_F(DebugGuild, ChainAndTreasureMissionsWriteTheNeededCounts)
{
    Adventure(0).km_target_type = 4;
    Adventure(0).km_chain_num = 40;
    Adventure(1).km_target_type = 5;
    Adventure(1).km_treasure_num = 12;
    DebugGuildAdv_SetPartyClear(0);
    Script_DebugGuildAdv_SetPartyClear(1);
    EXPECT_EQ(Work().km_battle_chain_count_max, 40);
    EXPECT_EQ(Work().km_treasure_count, 12);

    Adventure(0).km_target_type = 6;
    Adventure(0).km_chain_num = 50;
    DebugGuildAdv_SetPartyClear(0);
    EXPECT_EQ(Work().km_battle_chain_count_max, 40) << "no such mission";
    List(1).km_adventure = -1;
    DebugGuildAdv_SetPartyClear_ByList(1);
    DebugGuildAdv_SetPartyClear(9);
    // Only adventure 9 warns. The list row holding -1 is simply empty and is passed over without a
    // warning, which keeps the total at one.
    EXPECT_EQ(Builtins.Warnings().size(), 1u) << "an adventure the sheet lacks";
}
} // namespace
