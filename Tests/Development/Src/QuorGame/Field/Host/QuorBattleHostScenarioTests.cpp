// The scenario battle through the real host: started by the timeline
// manager, stepped by its 1/30 s frames, with a pawn for every unit; the
// sequence player still plays the rows once per frame inside the logic step.
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/World.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"
#include "Tests/Development/Src/QuorGame/Field/Host/BattleHostTestKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace
{
struct FHostedBattle
{
    FBattleScenarioResult Result;
    int32 PawnsMade = 0;
    // Every pawn's place, frame by frame.
    std::vector<std::vector<float>> Positions;
    int32 PawnsLeft = 0;
    int32 ScenesStarted = 0;
    int32 ScenesEnded = 0;
};

class QuorBattleHostScenario : public FBattleContentTest
{
protected:
    void SetUp() override
    {
        BattleHost_RegisterClasses();
        FBattleContentTest::SetUp();
        BattleScenario_Setup();
        Start.emplace();
        Up = std::make_unique<FBattleHostWorld>();
    }
    void TearDown() override
    {
        Up.reset();
        FBattleContentTest::TearDown();
    }

    FHostedBattle Battle(int32 Seed)
    {
        Start->Restore();
        Builtins->Clear();
        FSequencePlayer Player;
        Player.AnswerOn(*Builtins);
        Player.OnMenu = BattleScenario_DecideMenu;
        FHostedBattle Out;
        // The creating built-in over the host's pawns.
        Builtins->Answer(EBuiltin::_Prog_CreateUnitModel,
                         [&Out](const BuiltinArgs& A)
                         {
                             AQuorBattle* Host = FQuorBattleHost::Get();
                             FQuorPawnCreation Creation;
                             Creation.Radius = float(A.Int(6));
                             Creation.Height = float(A.Int(7));
                             AQuorPawnBase* Pawn =
                                 Host ? CreateBattleUnitPawn(*Host, A.Int(1), A.Int(2), float(A.Int(3)),
                                                             float(A.Int(4)), Creation)
                                      : nullptr;
                             if (!Pawn)
                                 return -1;
                             ShowNewUnitPawn(*Host, Pawn, false);
                             ++Out.PawnsMade;
                             return 1;
                         });
        Player.OnScene = [&Out](const FSequenceRow& Entry)
        {
            const FQuorSceneRecord Record = SceneRecordOf(Entry);
            FQuorBattleHost& Host = GetQuorBattleHost();
            Out.ScenesStarted += Entry.km_command_type == BTLSEQ_CMDTYPE_LOCKUP
                                     ? Host.StartLockupScene(Record)
                                     : Host.StartReinforceScene(Record);
        };
        GetBattleHostLinks().SequenceNext = [&Out] { ++Out.ScenesEnded; };
        GetBattleHostLinks().StepLogic = [&Player] { Player.Frame(); };
        appSRand(uint32(Seed));
        Up->Manager->StartBattle();
        while (!Player.bFinished && Player.Frames < SCENARIO_MAX_FRAMES)
        {
            Up->Manager->GameStep(1.0f / 30.0f);
            std::vector<float> Frame;
            if (AQuorBattle* Host = FQuorBattleHost::Get())
                for (const AQuorPawnBase* P : Host->UnitPawns)
                    if (P)
                        Frame.insert(Frame.end(), {float(P->UnitIndex), P->Location.X, P->Location.Y});
            Out.Positions.push_back(std::move(Frame));
        }
        Out.Result.bFinished = Player.bFinished;
        Out.Result.DeadTeam = BattleUnion_GetDeadTeam();
        Out.Result.Frames = Player.Frames;
        Out.Result.Played = Player.Played;
        Up->Manager->EndBattle();
        for (AActor* Actor : Up->World->GetActors())
            Out.PawnsLeft += Actor && !Actor->bDeleteMe && !Actor->IsPendingKill() &&
                             Actor->IsA(AQuorPawnBase::StaticClass());
        return Out;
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
    std::set<int32> Casters;
    for (const auto& P : B.Result.Played)
        Casters.insert(P[0]);
    EXPECT_EQ(Casters, (std::set<int32>{0, 1, 2, 40, 41, 45}));
    EXPECT_EQ(B.PawnsLeft, 0);
    EXPECT_FALSE(QuorBattle_IsRunning());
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
