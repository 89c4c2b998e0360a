// The stand-ins of the battle services not built yet: their defaults in the
// game, and what a test's recording sees and answers.
#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <functional>

namespace
{
TEST(BattleStandIns, WithoutARecordingEachAnswersItsDefault)
{
    ASSERT_EQ(BattleStandIn_SetRecorder(nullptr), nullptr) << "no recording is left installed";
    struct FCase
    {
        const char* Name;
        std::function<int32()> Call;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"aim attack count", [] { return Script_AimEquipment_SetAim_CountAttack(41, 2); }, -1},
        {"re-plan before the move", [] { return LogicCommon_Think_PreMoveCheck(8); }, 0},
        {"union defeat", [] { return BattleMoralCtrl_DefeatUnion(0, 40, 0); }, -1},
        {"resurrection list", [] { return IdleBattle_ListCtrl_Resurrection(); }, -1},
        {"player lock-up count", [] { return BattleLockup_GetLockupCountNow_PC(); }, 0},
        {"new skill", [] { return SkillGrowth_ActionIsNewSkill_ForCalc(0, 1); }, 0},
        {"party talk count", [] { return PartyTalk_Count_All(); }, -1},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(C.Call(), C.Expected) << C.Name;
}

class BattleStandInRecording : public FBattleTest
{
};

TEST_F(BattleStandInRecording, SeesEveryCallInOrderAndAnswersByName)
{
    StandIns->Fixed("Script_AimEquipment_SetAim_CountAttack", 0);
    StandIns->On("AimEquipment_GetCastNumber", [](int32 Unit, int32) { return Unit * 2; });
    EXPECT_EQ(Script_AimEquipment_SetAim_CountAttack(8, 41), 0);
    EXPECT_EQ(AimEquipment_GetCastNumber(21, 3), 42);
    EXPECT_EQ(AimEquipment_FindVoidUnitItemSlot(41), -1) << "unanswered: the default";
    ASSERT_EQ(StandIns->Calls.size(), 3u);
    EXPECT_EQ(StandIns->Calls[0].Name, "Script_AimEquipment_SetAim_CountAttack");
    EXPECT_EQ(StandIns->Calls[0].Args, (std::vector<int32>{8, 41}));
    EXPECT_EQ(StandIns->Calls[1].Name, "AimEquipment_GetCastNumber");
    EXPECT_EQ(StandIns->Calls[2].Args, std::vector<int32>{41});
    // A typed answer that returns nothing keeps the stand-in's default.
    int32 Seen = -1;
    StandIns->On("AimEquipment_FindVoidUnitItemSlot", [&](int32 Unit) { Seen = Unit; });
    EXPECT_EQ(AimEquipment_FindVoidUnitItemSlot(7), -1);
    EXPECT_EQ(Seen, 7);
}

TEST_F(BattleStandInRecording, AnInnerRecordingGivesTheOuterOneBack)
{
    {
        FRecordingStandIns Inner;
        AimEquipment_FindVoidUnitItemSlot(1);
        EXPECT_EQ(Inner.CountOf("AimEquipment_FindVoidUnitItemSlot"), 1);
    }
    AimEquipment_FindVoidUnitItemSlot(2);
    EXPECT_EQ(StandIns->CountOf("AimEquipment_FindVoidUnitItemSlot"), 1);
    StandIns.reset();
    EXPECT_EQ(BattleStandIn_SetRecorder(nullptr), nullptr);
}

} // namespace
