// The stand-ins of the battle services not built yet: their defaults in the
// game, and what a test's recording sees and answers.
#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <functional>

namespace
{
// Plain TEST rather than the fixture below, because the fixture keeps a recording installed and
// the defaults could not show through it.
TEST(BattleStandIns, WithoutARecordingEachAnswersItsDefault)
{
    // The call returns the recorder that was installed before it. A recording left over from
    // another test would answer the calls below in place of the defaults, so this stops the test.
    ASSERT_EQ(BattleStandIn_SetRecorder(nullptr), nullptr) << "no recording is left installed";
    struct FCase
    {
        const char* Name;
        // Wrapped in a function so that the calls run in the loop, each next to the name reported
        // when it fails.
        std::function<int32()> Call;
        int32 Expected;
    };
    // The neutral answer differs by service, 0 for some and -1 for others, so no single value can
    // stand for "not built".
    const FCase Cases[] = {
        {"re-plan before the move", [] { return LogicCommon_Think_PreMoveCheck(8); }, 0},
        {"union defeat", [] { return BattleMoralCtrl_DefeatUnion(0, 40, 0); }, -1},
        {"resurrection list", [] { return IdleBattle_ListCtrl_Resurrection(); }, -1},
        {"player lock-up count", [] { return BattleLockup_GetLockupCountNow_PC(); }, 0},
        {"new skill", [] { return SkillGrowth_ActionIsNewSkill_ForCalc(0, 1); }, 0},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(C.Call(), C.Expected) << C.Name;
}

class BattleStandInRecording : public FBattleTest
{
};

TEST_F(BattleStandInRecording, SeesEveryCallInOrderAndAnswersByName)
{
    StandIns->Fixed("PlayerUnit_GetReEmergenceExp_SkillArts", 0);
    StandIns->On("PlayerUnit_GetReEmergenceExp_SkillMagic",
                 [](int32 Unit, int32, int32) { return Unit * 2; });
    EXPECT_EQ(PlayerUnit_GetReEmergenceExp_SkillArts(8, 41, 0), 0);
    EXPECT_EQ(PlayerUnit_GetReEmergenceExp_SkillMagic(21, 3, 5), 42);
    EXPECT_EQ(PlayerUnit_GetReEmergenceExp_SkillItem(41, 0, 0), -1) << "unanswered: the default";
    ASSERT_EQ(StandIns->Calls.size(), 3u);
    EXPECT_EQ(StandIns->Calls[0].Name, "PlayerUnit_GetReEmergenceExp_SkillArts");
    EXPECT_EQ(StandIns->Calls[0].Args, (std::vector<int32>{8, 41, 0}));
    EXPECT_EQ(StandIns->Calls[1].Name, "PlayerUnit_GetReEmergenceExp_SkillMagic");
    // A call that falls back to the default is still recorded, with its arguments.
    EXPECT_EQ(StandIns->Calls[2].Args, (std::vector<int32>{41, 0, 0}));
    // A typed answer that returns nothing keeps the stand-in's default.
    int32 Seen = -1;
    StandIns->On("PlayerUnit_GetReEmergenceExp_SkillItem", [&](int32 Unit, int32, int32) { Seen = Unit; });
    EXPECT_EQ(PlayerUnit_GetReEmergenceExp_SkillItem(7, 0, 0), -1);
    // Only the answer's side effect proves that it ran, since -1 is also what an unanswered call
    // gives.
    EXPECT_EQ(Seen, 7);
}

TEST_F(BattleStandInRecording, AnInnerRecordingGivesTheOuterOneBack)
{
    {
        // While Inner lives it takes the calls, and leaving the scope hands them back to StandIns.
        FRecordingStandIns Inner;
        PlayerUnit_GetReEmergenceExp_SkillItem(1, 0, 0);
        EXPECT_EQ(Inner.CountOf("PlayerUnit_GetReEmergenceExp_SkillItem"), 1);
    }
    PlayerUnit_GetReEmergenceExp_SkillItem(2, 0, 0);
    // One, not two: the call made under Inner never reached the outer recording.
    EXPECT_EQ(StandIns->CountOf("PlayerUnit_GetReEmergenceExp_SkillItem"), 1);
    // Destroying the outer recording must leave none installed, which the next line reads back.
    StandIns.reset();
    EXPECT_EQ(BattleStandIn_SetRecorder(nullptr), nullptr);
}

} // namespace
