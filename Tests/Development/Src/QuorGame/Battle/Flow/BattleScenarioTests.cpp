// A whole battle on the sample content: the party's union of three against
// two monster unions, from the entry through the frame steps to its end,
// with the sequence player in place of the effect actor.
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace
{
class BattleScenario : public FBattleContentTest
{
protected:
    void SetUp() override
    {
        FBattleContentTest::SetUp();
        BattleScenario_Setup();
        Start.emplace();
    }
    // A battle from the scenario's start, on a recording of its built-ins.
    FBattleScenarioResult Battle(int32 Seed)
    {
        Start->Restore();
        Builtins->Clear();
        FSequencePlayer Player;
        Player.AnswerOn(*Builtins);
        return BattleScenario_Run(Player, Seed);
    }
    std::optional<FBattleScenarioSnapshot> Start;
};

TEST_F(BattleScenario, PartyWinsAndTheBattleFinishes)
{
    const FBattleScenarioResult R = Battle(1);
    ASSERT_TRUE(R.bFinished) << "the battle ends within " << SCENARIO_MAX_FRAMES << " frames";
    EXPECT_EQ(R.DeadTeam, 2) << "every monster union is down, the party stands";
    EXPECT_EQ(R.Turn, 2);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_FinishBattle), 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_OpenResultMenu), 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_OpenGameOverMenu), 0);
    // Every unit of both sides acted, and the party took damage.
    std::set<int32> Casters;
    for (const auto& P : R.Played)
        Casters.insert(P[0]);
    EXPECT_EQ(Casters, (std::set<int32>{0, 1, 2, 40, 41, 45}));
    EXPECT_LT(R.Hp[0] + R.Hp[1] + R.Hp[2], 3 * SCENARIO_PARTY_HP);
}

TEST_F(BattleScenario, SameSeedGivesTheSameBattle)
{
    const FBattleScenarioResult First = Battle(7);
    const FBattleScenarioResult Again = Battle(7);
    ASSERT_TRUE(First.bFinished);
    EXPECT_EQ(First, Again);
    // Other seeds draw other targets and damage.
    bool bAnyDiffers = false;
    for (int32 Seed : {2, 3, 4})
        bAnyDiffers |= !(Battle(Seed) == First);
    EXPECT_TRUE(bAnyDiffers);
}
} // namespace
