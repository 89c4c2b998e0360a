// A whole turn of the AI on a small battle: two party unions against three
// monster unions. The turn start gives the default targets and the command
// lists, one party union takes a command from its list, the driver decides
// every union's command, targets and unit actions, and the check before the
// moves re-targets the union whose target died.
#include "Development/Src/QuorGame/Battle/AI/LogicRethink.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnion.h"
#include "Development/Src/QuorGame/Battle/AI/LogicThink.h"
#include "Tests/Development/Src/QuorGame/Battle/AI/ThinkBattle.h"

#include <string>
#include <vector>

namespace
{
using namespace ThinkRules;

using LogicThinkScenario = FSmallThinkBattleTest;

TEST_F(LogicThinkScenario, TurnStartOffersTheAssaultOnEveryEnemyUnion)
{
    StartTurnAndDecide();
    EXPECT_EQ(Sheets->Union(0).km_target_union_id_default, 8) << "the nearest enemy";
    EXPECT_EQ(Sheets->Union(1).km_target_union_id_default, 8);
    // Union 0's list: the default target first, then the other enemies; each
    // record's assault aims every unit at the weakest unit of its union.
    const int32 Targets[] = {8, 9, 10};
    const int32 Weakest[] = {41, 45, 50};
    for (int32 Entry = 0; Entry < 3; ++Entry)
    {
        const FCommandRecord* R = LogicCommand_ListRecord(0, Entry);
        ASSERT_NE(R, nullptr);
        EXPECT_EQ(R->km_target_union, Targets[Entry]) << Entry;
        EXPECT_EQ(R->km_option_command[0], MENU_ASSAULT) << Entry;
        EXPECT_EQ(R->km_option_command[1], -1) << Entry;
        EXPECT_EQ(R->km_option_sub_target[0], Targets[Entry]) << Entry;
        EXPECT_EQ(R->km_option_ap_left[0], 0) << Entry;
        for (int32 Slot : {0, 1})
        {
            const FCommandSlotWords W = LogicCommand_Slot(*const_cast<FCommandRecord*>(R), Slot);
            EXPECT_EQ(W.Action[0], ASSAULT) << Entry << " slot " << Slot;
            EXPECT_EQ(W.Target[0], Weakest[Entry]) << Entry << " slot " << Slot;
            EXPECT_EQ(W.Ltu[0], 8) << Entry << " slot " << Slot;
        }
    }
    EXPECT_EQ(LogicCommand_ListRecord(0, 3)->km_target_union, -1);
}

TEST_F(LogicThinkScenario, AfterTheMenuEveryUnionAndUnitHasItsPlan)
{
    StartTurnAndDecide();
    ExpectPlans(
        {
            {0, MENU_ASSAULT, 9, 9, -1, 8}, // from the menu
            {1, ATTACK, 8, 8, 3, 6},        // the nearest enemy
            {8, ATTACK, 1, 1, 2, 4},        // the weakest party union
            {9, ATTACK, 1, 1, 2, 4},
            {10, ATTACK, 0, 0, 5, 7}, // the strongest party union
        },
        {
            {0, ASSAULT, 45, 9, 8},
            {1, ASSAULT, 45, 9, 8},
            {5, STRIKE, 41, 8, 6},
            {40, CLAW, 5, 1, 4},
            {41, CLAW, 5, 1, 4},
            {45, CLAW, 5, 1, 4},
            {50, HIDDEN_CLAW, 1, 0, 7},
        });
    EXPECT_EQ(Sheets->Unit(50).km_command_info & 2, 2) << "shown as unknown";
    EXPECT_EQ(Sheets->Unit(50).km_command_sub1, AI_ACTION_UNKNOWN);
    EXPECT_EQ(Sheets->Unit(40).km_command_info & 2, 0);
    EXPECT_EQ(Main().km_logic_flag & 1, 0) << "the set-up is over";
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{});
}

TEST_F(LogicThinkScenario, SamePlansEveryRun)
{
    StartTurnAndDecide();
    std::vector<int32> First;
    for (int32 Unit : {0, 1, 5, 40, 41, 45, 50})
        First.insert(First.end(), {Sheets->Unit(Unit).km_command, Sheets->Unit(Unit).km_target_unit});
    TearDown();
    SetUp();
    StartTurnAndDecide();
    std::vector<int32> Second;
    for (int32 Unit : {0, 1, 5, 40, 41, 45, 50})
        Second.insert(Second.end(), {Sheets->Unit(Unit).km_command, Sheets->Unit(Unit).km_target_unit});
    EXPECT_EQ(First, Second);
}

TEST_F(LogicThinkScenario, BeforeTheMovesOnlyTheUnionWhoseTargetDiedIsRetargeted)
{
    StartTurnAndDecide();
    for (int32 Union : {0, 1, 8, 9, 10})
        EXPECT_EQ(LogicCommon_Think_PreMoveCheck(Union), 0) << "nothing lost: union " << Union;

    // Union 9 falls: union 0 keeps its assault and turns on the nearest
    // other enemy, its units on that union's weakest unit.
    Builtins->SetUnionStatus(9, 1);
    Builtins->SetUnitStatus(45, 1);
    EXPECT_EQ(LogicCommon_Think_PreMoveCheck(0), 1);
    EXPECT_EQ(LogicCommon_Think_PreMoveCheck(1), 0);
    ExpectPlans({{0, MENU_ASSAULT, 8, 8, -1, 8}, {1, ATTACK, 8, 8, 3, 6}},
                {{0, ASSAULT, 41, 8, 8}, {1, ASSAULT, 41, 8, 8}, {5, STRIKE, 41, 8, 6}});
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{});
}
} // namespace
