// The benchmark's event battle on the sample content: its extra-battle rows
// place the party's union and two monster unions like the scenario's, of
// monsters that a strike fells (a short battle), and the content's own party
// of two, with the scenario's parameters, wins it with nothing set in code.
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(BattleEventContent, TheBenchmarksEventBattleIsAShortFormOfTheScenariosEncounter)
{
    ASSERT_GE(PlanSheet_FindRowIndex_entry_extra_battle_data(FName(TEXT("BNC_BATTLE")), 0), 0);
    const FBattleScenarioResult Scenario = Battle(nullptr);
    ASSERT_TRUE(Scenario.bFinished);
    const FBattleScenarioResult Event = Battle(TEXT("BNC_BATTLE"));
    ASSERT_TRUE(Event.bFinished) << "the battle ends within " << SCENARIO_MAX_FRAMES << " frames";
    // The scenario's monster places, two in union 8 and one in union 9, held
    // by the weak monsters of the benchmark's rows (80 HP, not 1500).
    for (int32 Unit : {40, 41, 45})
    {
        const auto* Row = BattleUnit_FindRow(Unit);
        ASSERT_NE(Row, nullptr);
        EXPECT_EQ(Row->km_hp_max, 80) << Unit;
    }
    EXPECT_EQ(Event.DeadTeam, Scenario.DeadTeam) << "the same winner";
    EXPECT_LT(Event.Turn, Scenario.Turn) << "a shorter battle";
}

TEST_F(BattleEventContent, TheContentsPartyWinsTheBenchmarksBattleAlikeEveryTime)
{
    const FBattleScenarioResult First = Battle(TEXT("BNC_BATTLE"), false);
    ASSERT_TRUE(First.bFinished) << "the battle ends within " << SCENARIO_MAX_FRAMES << " frames";
    EXPECT_EQ(CastersOf(First), (std::set<int32>{0, 1, 45})) << "the first union falls before it acts";
    EXPECT_EQ(First.DeadTeam, 2) << "the party wins";
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_OpenGameOverMenu), 0);
    const FBattleScenarioResult Second = Battle(TEXT("BNC_BATTLE"), false);
    EXPECT_EQ(Second.DeadTeam, First.DeadTeam);
    EXPECT_EQ(Second.Turn, First.Turn);
}
