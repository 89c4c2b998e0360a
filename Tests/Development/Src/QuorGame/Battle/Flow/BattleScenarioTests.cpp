// A whole battle on the sample content: the party's union of three against
// two monster unions, from the entry through the frame steps to its end,
// with the sequence player in place of the effect actor. The monsters decide
// through the battle logic over their rules; the party's menu takes the
// strike each turn.
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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

// The HP of unit Unit in a turn's plans (-1: not living).
int32 HpOf(const FBattleScenarioPlans& P, int32 Unit)
{
    const auto* It = std::find(std::begin(SCENARIO_UNITS), std::end(SCENARIO_UNITS), Unit);
    return It == std::end(SCENARIO_UNITS) ? -1 : P.Hp[size_t(It - std::begin(SCENARIO_UNITS))];
}

// The lowest and highest HP of the living units among Units.
std::pair<int32, int32> HpRange(const FBattleScenarioPlans& P, std::initializer_list<int32> Units)
{
    int32 Low = -1, High = -1;
    for (int32 Unit : Units)
        if (const int32 Hp = HpOf(P, Unit); Hp >= 0)
        {
            Low = Low < 0 ? Hp : std::min(Low, Hp);
            High = std::max(High, Hp);
        }
    return {Low, High};
}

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
    // One set of plans for each turn played.
    ASSERT_EQ(R.Plans.size(), size_t(R.Turn + 1));
    for (int32 Turn = 0; Turn <= R.Turn; ++Turn)
        EXPECT_EQ(R.Plans[size_t(Turn)].Turn, Turn);
}

// Each turn, after the menu, every living unit holds the action and target
// its rule gives: the monsters of union 8 strike the weakest party unit,
// the one of union 9 the strongest, the party's units (the menu's strike)
// the weakest unit of the union they strike. And what they played is that
// action against the other side.
TEST_F(BattleScenario, EveryUnitActsByItsRule)
{
    for (int32 Seed : {1, 2, 5, 7})
    {
        SCOPED_TRACE(testing::Message() << "seed " << Seed);
        const FBattleScenarioResult R = Battle(Seed);
        ASSERT_TRUE(R.bFinished);
        bool bWeakestTold = false, bStrongestTold = false;
        for (const FBattleScenarioPlans& P : R.Plans)
        {
            SCOPED_TRACE(testing::Message() << "turn " << P.Turn);
            const auto [PartyLow, PartyHigh] = HpRange(P, {0, 1, 2});
            const size_t Living =
                size_t(std::count_if(P.Hp.begin(), P.Hp.end(), [](int32 Hp) { return Hp >= 0; }));
            EXPECT_EQ(P.Units.size(), Living) << "every living unit has a plan";
            for (const auto& [Unit, Action, Target, Rule] : P.Units)
            {
                SCOPED_TRACE(testing::Message() << "unit " << Unit << " -> " << Target);
                EXPECT_EQ(Action, SCENARIO_ACTION);
                const int32 TargetHp = HpOf(P, Target);
                ASSERT_GE(TargetHp, 0) << "a living unit of the scenario";
                const int32 Union = BattleRecord_UnionOfUnit(Unit);
                if (Union == SCENARIO_WEAKEST_UNION)
                {
                    EXPECT_EQ(Rule, SCENARIO_WEAKEST_RULE);
                    EXPECT_EQ(TargetHp, PartyLow);
                    bWeakestTold |= PartyLow != PartyHigh;
                }
                else if (Union == SCENARIO_STRONGEST_UNION)
                {
                    EXPECT_EQ(Rule, SCENARIO_STRONGEST_RULE);
                    EXPECT_EQ(TargetHp, PartyHigh);
                    bStrongestTold |= PartyLow != PartyHigh;
                }
                else
                {
                    ASSERT_EQ(Union, 0);
                    EXPECT_EQ(Rule, SCENARIO_STRIKE_RULE);
                    const int32 TargetUnion = BattleRecord_UnionOfUnit(Target);
                    const auto Range =
                        TargetUnion == SCENARIO_WEAKEST_UNION ? HpRange(P, {40, 41}) : HpRange(P, {45});
                    EXPECT_EQ(TargetHp, Range.first);
                }
            }
        }
        // The rules were put to the test: some turn's party HP differed.
        EXPECT_TRUE(bWeakestTold);
        EXPECT_TRUE(bStrongestTold);
        for (const auto& [Caster, Action, Target, Reaction] : R.Played)
        {
            EXPECT_EQ(Action, SCENARIO_ACTION) << "unit " << Caster;
            EXPECT_NE(Caster < PLAYER_UNIT_COUNT, Target < PLAYER_UNIT_COUNT)
                << "unit " << Caster << " strikes the other side, not " << Target;
        }
    }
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
