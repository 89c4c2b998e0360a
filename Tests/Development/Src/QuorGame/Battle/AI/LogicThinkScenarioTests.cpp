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

// Actions: 1 a claw, 2 a strike, 3 the assault of the menu command, 4 a
// claw shown as unknown.
constexpr int32 CLAW = 1, STRIKE = 2, ASSAULT = 3, HIDDEN_CLAW = 4;
// Commands: 1 an attack, 20 the menu's assault.
constexpr int32 ATTACK = 1, MENU_ASSAULT = 20;

class LogicThinkScenario : public FThinkBattleTest
{
protected:
    void SetUp() override
    {
        SetUpSheets(10);
        // Party union 0 (units 0, 1) and 1 (unit 5); monster unions 8 (40,
        // 41), 9 (45) and 10 (50).
        EnterPlayer(0, 0, 500);
        EnterPlayer(1, 1, 300);
        EnterPlayer(5, 2, 200);
        EnterMonster(40, 0, 400);
        EnterMonster(41, 0, 200);
        EnterMonster(45, 0, 150);
        EnterMonster(50, 1, 400);
        const std::pair<int32, int32> UnionHp[] = {{0, 800}, {1, 200}, {8, 600}, {9, 150}, {10, 400}};
        for (auto [Union, Hp] : UnionHp)
            Sheets->Union(Union).km_hp_now = Hp;
        // Every union is within reach (6000) of every enemy union.
        Places({{0, 0}, {1, 1000}, {8, 3000}, {9, 5000}, {10, 5500}});
        Sheets->Action(HIDDEN_CLAW).km_seigyo = 1u << 31;

        Command(ATTACK).km_can_lockup = 1;
        Command(ATTACK).km_gambit_id = -1;
        Command(ATTACK).km_rethink_ltuo = -1;
        Command(MENU_ASSAULT).km_is_pc_command = 1;
        Command(MENU_ASSAULT).km_gambit_id = 8;
        Command(MENU_ASSAULT).km_rethink_ltuo = -1;
        Command(MENU_ASSAULT).km_look_self_ltu = 2; // no new-action test
        // The menu offers the assault against every target union.
        Attr(0, MENU_ASSAULT, {GIVEN_UNION, ANY});
        // Union rules: monsters go for the weakest party union (row 2) or
        // the strongest (row 5); party unions for the nearest enemy (row 3).
        UnionRule(2, {ENEMY_UNIONS, LOWEST_HP}, ATTACK, 4);
        UnionRule(3, {ENEMY_UNIONS, NEAREST}, ATTACK, 6);
        UnionRule(5, {ENEMY_UNIONS, HIGHEST_HP}, ATTACK, 7);
        // Unit rules: every action at the weakest enemy unit.
        UnitRule(4, CLAW, {ENEMY_UNITS, LOWEST_HP});
        UnitRule(6, STRIKE, {ENEMY_UNITS, LOWEST_HP});
        UnitRule(7, HIDDEN_CLAW, {ENEMY_UNITS, LOWEST_HP});
        UnitRule(8, ASSAULT, {ENEMY_UNITS, LOWEST_HP});
        for (int32 Row : {0, 1, 2})
            Pc(Row).km_logic_target_union = 3;
        Monster(0).km_logic_target_union = 2;
        Monster(1).km_logic_target_union = 5;
        for (int32 Row : {0, 1})
            Monster(Row).km_logic_target_unit = -1;
        // Every chance passes and every pick takes the first candidate.
        Builtins->Fixed(EBuiltin::_Prog_GetRandom, 0);
    }

    // The turn start and the menu: union 0 takes the assault on union 9.
    void StartTurnAndDecide()
    {
        LogicCommon_BattleStartInitialize();
        LogicTargetUnion_SetDefaultTarget();
        LogicCommand_MakeCommandList();
        FCommandListRow* List = LogicCommand_ListRow(0);
        ASSERT_NE(List, nullptr);
        List->km_decide_command = MENU_ASSAULT;
        List->km_decide_target = 9;
        LogicCommon_SetupAll_AfterCommand();
    }

    struct FUnionPlan
    {
        int32 Union, Command, Target, Sub, Ltuo, Ltu;
    };
    struct FUnitPlan
    {
        int32 Unit, Action, TargetUnit, TargetUnion, Ltu;
    };
    void ExpectPlans(const std::vector<FUnionPlan>& Unions, const std::vector<FUnitPlan>& Units)
    {
        for (const FUnionPlan& P : Unions)
        {
            const FUnionBattleRow& R = Sheets->Union(P.Union);
            EXPECT_EQ(R.km_command, P.Command) << "union " << P.Union;
            EXPECT_EQ(R.km_target_union_id, P.Target) << "union " << P.Union;
            EXPECT_EQ(R.km_sub_target_union_id, P.Sub) << "union " << P.Union;
            EXPECT_EQ(R.km_logic_target_union_id, P.Ltuo) << "union " << P.Union;
            EXPECT_EQ(R.km_logic_target_unit, P.Ltu) << "union " << P.Union;
        }
        for (const FUnitPlan& P : Units)
        {
            const FUnitBattleRow& R = Sheets->Unit(P.Unit);
            EXPECT_EQ(R.km_command, P.Action) << "unit " << P.Unit;
            EXPECT_EQ(R.km_target_unit, P.TargetUnit) << "unit " << P.Unit;
            EXPECT_EQ(R.km_target_union, P.TargetUnion) << "unit " << P.Unit;
            EXPECT_EQ(R.km_logic_target_unit_id, P.Ltu) << "unit " << P.Unit;
        }
    }
};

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
