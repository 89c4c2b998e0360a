// A battle from the battle logic's side: the manager starts it, frames run,
// the logic's timeline built-ins play and end, and a finish request ends it;
// twice in one process.
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Tests/Development/Src/VFX/Vorl/Builtins/VorlBuiltinsTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The rows that SetUp writes are used by index in the test: row 0 is VT_Attack, whose only track
// lasts 0.25 s, and row 1 is the Demise01 name. Changing their order changes which timelines the
// built-ins start.
class VFXVorlBattleEndToEndTest : public FVorlBuiltinsTest
{
protected:
    void SetUp() override
    {
        FVorlBuiltinsTest::SetUp();
        MakeVorl(VorlText("VT_Attack", 0.25f, {{"VorlTestTrack", "Swing", VORLTRACK_Enabled, 0.0f, 0.25f}}));
        EffectNames({"VT_Attack", "EF_QJ_BTL_01.Demise01"});
    }
    // The camera stays registered until the caller unregisters it.
    AVFXVorlCameraActor* AddCandidate(const FVector& Location)
    {
        FVorlBattleCamera* Camera = FVFXVorlManager::GetBattleCamera();
        auto* C = Keep(ConstructObject<AVFXVorlCameraActor>());
        C->Priority = 5;
        C->Serial = Camera->NextCameraStamp();
        C->Validity = 0.0f;
        C->Location = Location;
        // Half a blend would show up as a view between two poses, so the exact positions compared
        // at the end prove that it was not applied.
        C->BlendAlpha = 0.5f;
        Camera->RegisterCamera(C);
        return C;
    }
};

TEST_F(VFXVorlBattleEndToEndTest, TwoBattlesRunTheirTimelinesAndEndOnAFinishRequest)
{
    FVorlBattleCamera* Camera = FVFXVorlManager::GetBattleCamera();
    std::vector<FVector> FirstViews;
    for (const FVector& At : {FVector(100.0f, 0.0f, 0.0f), FVector(0.0f, 0.0f, 50.0f)})
    {
        Host.Log.clear();
        Manager->StartBattle();
        AQuorBattle* Battle = FVFXVorlManager::GetQuorBattle();
        ASSERT_NE(Battle, nullptr);
        // The battle object exists only between StartBattle and the finish, so each pass has to
        // place its pawns again.
        Battle->UnitPawns[0] = Keep(ConstructObject<AQuorPawnBase>());
        Battle->UnitPawns[40] = Keep(ConstructObject<AQuorPawnBase>());
        ASSERT_NE(FVFXVorlManager::PrepareBattleActor(), nullptr);
        AVFXVorlCameraActor* First = AddCandidate(At);

        // The logic's attack on unit 40 and a common timeline (trackless: done in its first frame).
        const int32 Attack = Battle_Builtin(EBuiltin::_Prog_RunVorl, 3, 0, 0, 40);
        // The number after the id is the argument count. Here two arguments follow: row 1 and
        // registry id -1.
        const int32 Common = Battle_Builtin(EBuiltin::_Prog_RunCommonVorl, 2, 1, -1);
        ASSERT_GT(Attack, 0);
        ASSERT_GT(Common, 0);
        EXPECT_EQ(Play(Attack)->GetPlayParam().Caster, Battle->GetUnitPawn(0));
        EXPECT_EQ(Play(Attack)->GetPlayParam().Target, Battle->GetUnitPawn(40));
        std::vector<int32> Running;
        for (int32 Frame = 0; Frame < 3; ++Frame)
        {
            Manager->GameStep(0.1f);
            if (Frame == 0)
                FirstViews.push_back(Camera->State.Output.Location);
            // The tens digit is the attack and the ones digit the common timeline. After steps of
            // 0.1 s the attack stands at 0.1, 0.2 and 0.3 s, so it passes its 0.25 s in the third
            // frame: 10, 10, 0.
            Running.push_back(Battle_Builtin(EBuiltin::_Prog_IsRunningVorl, 1, Attack) * 10 +
                              Battle_Builtin(EBuiltin::_Prog_IsRunningVorl, 1, Common));
        }
        EXPECT_EQ(Running, (std::vector<int32>{10, 10, 0}))
            << "the attack plays 0.25 s, the common timeline none";
        EXPECT_EQ(Battle_Builtin(EBuiltin::_Prog_SetEndVorl, 1, Attack), 0) << "it ended by itself";
        EXPECT_FALSE(Manager->IsBattleOver());

        Manager->SetFinishBattle(1, 0);
        // The finish request is carried out by a frame, so the checks below need this step.
        Manager->GameStep(0.1f);
        EXPECT_TRUE(Manager->IsBattleOver());
        EXPECT_EQ(Manager->GetBattleResult(), 0) << "a finish to the field is no defeat";
        EXPECT_FALSE(Manager->IsBattleRunning());
        EXPECT_EQ(FVFXVorlManager::GetQuorBattle(), nullptr);
        EXPECT_EQ(FVFXVorlManager::GetBattleActor(), nullptr);
        EXPECT_TRUE(FVFXVorlManager::GetRunningVorls().empty());
        EXPECT_EQ(Host.Log, (std::vector<std::string>{"init", "end"}));
        // Without a battle host the logic's pawn requests find none.
        EXPECT_EQ(Battle_Builtin(EBuiltin::_Prog_RunUnionCameraVorl, 3, 0, 8, 0), -1);
        // The battle camera is fetched once for both battles, so a candidate left registered here
        // would still compete in the second one.
        Camera->UnregisterCamera(First);
    }
    // Each battle's first camera takes the view with its own pose, unblended.
    EXPECT_EQ(FirstViews, (std::vector<FVector>{FVector(100.0f, 0.0f, 0.0f), FVector(0.0f, 0.0f, 50.0f)}));
    // The count runs across both battles, with one attack each.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_RunVorl), 2);
}
} // namespace
