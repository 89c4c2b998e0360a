// The benchmark's event battle on the sample content: its extra-battle rows
// place the party's union and the scenario's two monster unions (with the
// scenario's party it plays the scenario's battle), and the content's own
// party of two, with the scenario's parameters, wins it with nothing set in
// code.
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace
{
class BattleEventContent : public FBattleContentTest
{
protected:
    void SetUp() override
    {
        FBattleContentTest::SetUp();
        Start.emplace();
    }
    // The scenario's party in the scenario's encounter (no Label) or in the
    // content's special battle Label; without bScenarioParty the content's
    // party in it, as loaded.
    FBattleScenarioResult Battle(const TCHAR* Label, bool bScenarioParty = true)
    {
        Start->Restore();
        if (bScenarioParty)
            BattleScenario_Setup();
        if (Label)
        {
            auto& Info = *BattleRecord_FindRow<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0);
            Info.km_special_battle_id = PlanSheet_FindRowIndex_entry_extra_battle_data(FName(Label), 0);
            Info.km_encount_count = 0;
        }
        Builtins->Clear();
        FSequencePlayer Player;
        Player.AnswerOn(*Builtins);
        return BattleScenario_Run(Player, 1);
    }
    // The sheets as loaded.
    std::optional<FBattleScenarioSnapshot> Start;
};

// The units that acted in a battle.
std::set<int32> CastersOf(const FBattleScenarioResult& R)
{
    std::set<int32> Out;
    for (const auto& P : R.Played)
        Out.insert(P[0]);
    return Out;
}
} // namespace

TEST_F(BattleEventContent, TheBenchmarksEventBattleIsTheScenariosEncounter)
{
    ASSERT_GE(PlanSheet_FindRowIndex_entry_extra_battle_data(FName(TEXT("BNC_BATTLE")), 0), 0);
    const FBattleScenarioResult Scenario = Battle(nullptr);
    ASSERT_TRUE(Scenario.bFinished);
    const FBattleScenarioResult Event = Battle(TEXT("BNC_BATTLE"));
    ASSERT_TRUE(Event.bFinished) << "the battle ends within " << SCENARIO_MAX_FRAMES << " frames";
    EXPECT_EQ(CastersOf(Event), CastersOf(Scenario)) << "the party's union and the two monster unions";
    EXPECT_EQ(Event.DeadTeam, Scenario.DeadTeam) << "the same winner";
    EXPECT_EQ(Event.Turn, Scenario.Turn);
}

TEST_F(BattleEventContent, TheContentsPartyWinsTheBenchmarksBattleAlikeEveryTime)
{
    const FBattleScenarioResult First = Battle(TEXT("BNC_BATTLE"), false);
    ASSERT_TRUE(First.bFinished) << "the battle ends within " << SCENARIO_MAX_FRAMES << " frames";
    EXPECT_EQ(CastersOf(First), (std::set<int32>{0, 1, 40, 41, 45}));
    EXPECT_EQ(First.DeadTeam, 2) << "the party wins";
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_OpenGameOverMenu), 0);
    const FBattleScenarioResult Second = Battle(TEXT("BNC_BATTLE"), false);
    EXPECT_EQ(Second.DeadTeam, First.DeadTeam);
    EXPECT_EQ(Second.Turn, First.Turn);
}
