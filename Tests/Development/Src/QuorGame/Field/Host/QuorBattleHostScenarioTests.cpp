// The scenario battle through the real host: started by the timeline
// manager, stepped by its 1/30 s frames, with a pawn for every unit.
#include "Tests/Development/Src/QuorGame/Field/Host/HostedScenario.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace
{
// Each test gets one host world and one snapshot of the scenario's starting state, and Battle can
// run that scenario several times within a test.
class QuorBattleHostScenario : public FBattleContentTest
{
protected:
    void SetUp() override
    {
        BattleHost_RegisterClasses();
        FBattleContentTest::SetUp();
        BattleScenario_Setup();
        // Taken after BattleScenario_Setup, so that Restore brings back the set-up scenario and
        // not the bare content.
        Start.emplace();
        Up = std::make_unique<FBattleHostWorld>();
    }
    void TearDown() override
    {
        // The host world goes before the base fixture takes down the content its battles ran on.
        Up.reset();
        FBattleContentTest::TearDown();
    }

    FHostedBattle Battle(int32 Seed)
    {
        // A finished battle leaves its state behind; without this, a second run with the same seed
        // would not start from the same place.
        Start->Restore();
        return HostedScenario_Run(*Up, *Builtins, Seed, true);
    }

    std::optional<FBattleScenarioSnapshot> Start;
    std::unique_ptr<FBattleHostWorld> Up;
};

TEST_F(QuorBattleHostScenario, TheHostedBattleFinishesWithAPawnPerUnitAndNoneLeft)
{
    const FHostedBattle B = Battle(1);
    ASSERT_TRUE(B.Result.bFinished) << "within " << SCENARIO_MAX_FRAMES << " frames";
    EXPECT_EQ(B.Result.DeadTeam, 2) << "the party wins";
    EXPECT_EQ(B.PawnsMade, 6) << "three party units, three monsters";
    // The set drops repeats, so the check below needs every one of the six units to have played at
    // least once, and no other unit.
    std::set<int32> Casters;
    for (const auto& P : B.Result.Played)
        Casters.insert(P[0]);
    EXPECT_EQ(Casters, (std::set<int32>{0, 1, 2, 40, 41, 45}));
    EXPECT_EQ(B.PawnsLeft, 0);
    EXPECT_FALSE(QuorBattle_IsRunning());
    EXPECT_EQ(B.MapsLoaded, 1) << "the battle's AI map, for the scenes' placement";
    EXPECT_GT(B.ScenesStarted, 0) << "the engagements' lock-ups go through the host";
    EXPECT_EQ(B.ScenesEnded, B.ScenesStarted) << "each scene finished once";
}

TEST_F(QuorBattleHostScenario, SameSeedGivesTheSameBattleAndPawnPlacesAgainInTheSameProcess)
{
    const FHostedBattle First = Battle(7);
    const FHostedBattle Second = Battle(7);
    ASSERT_TRUE(First.Result.bFinished);
    EXPECT_EQ(First.Result, Second.Result);
    EXPECT_EQ(First.Positions, Second.Positions);
    EXPECT_EQ(First.ScenesStarted, Second.ScenesStarted);
    EXPECT_EQ(Second.PawnsLeft, 0);
}
} // namespace
