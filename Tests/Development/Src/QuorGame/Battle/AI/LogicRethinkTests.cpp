// Re-thinks after the turn's decisions: the union check before the moves
// (kept plans, re-think rules, broken insync, lost targets), the unit checks
// before an action and on a hit, and the checks of the special sequences.
#include "Development/Src/QuorGame/Battle/AI/LogicRethink.h"
#include "Tests/Development/Src/QuorGame/Battle/AI/ThinkBattle.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace ThinkRules;

constexpr int32 COMMAND_WAIT = 8;
constexpr int32 OTHER_ASSAULT = 21; // the menu command of the assault's group
constexpr int32 STATUS_ANIMATE = 13;
constexpr int32 UNIT_STATUS_STUN = 5;
// This mask goes into a row of the unit rules and the next one into a row of the union rules, so
// they are not interchangeable although both fields are named km_flags.
constexpr uint32 RULE_RETHINK_CHECK = 1u << 4;
constexpr uint32 RULE_FORCE_RETHINK = 1u << 7;

// Adds a second menu command to the small battle. Its gambit id 6 turns up as the unit rule of a
// union that takes the command. The fixture writes no offer row for it, so a test that wants it
// offered adds one with Attr.
class LogicRethink : public FSmallThinkBattleTest
{
protected:
    void SetUp() override
    {
        FSmallThinkBattleTest::SetUp();
        Command(OTHER_ASSAULT).km_is_pc_command = 1;
        Command(OTHER_ASSAULT).km_gambit_id = 6;
        Command(OTHER_ASSAULT).km_rethink_ltuo = -1;
    }
    // Lets one test body run many cases. The first TearDown closes the set-up that gtest made, and
    // gtest's own TearDown closes the last one made here. A change made before this call is lost,
    // so cases alter the sheets after it.
    void Fresh()
    {
        TearDown();
        SetUp();
        StartTurnAndDecide();
    }
    FUnionRuleRow& UnionRuleRow(int32 Id)
    {
        return Sheets->Row<FUnionRuleRow>(PLANDTID_logic_target_union, Id);
    }
    FUnitRuleRow& UnitRuleRow(int32 Id) { return Sheets->Row<FUnitRuleRow>(PLANDTID_logic_target_unit, Id); }
};

TEST_F(LogicRethink, CheckBeforeTheMovesKeepsMovesOrRethinksAUnion)
{
    struct FCase
    {
        const char* Name;
        // Stored as a function because the change has to wait until Fresh has rebuilt the battle
        // and decided the turn.
        std::function<void()> Change;
        int32 Union, Result;
        // A union plan reads union, command, main target, sub-target, union rule, unit rule; a
        // unit plan reads unit, action, target unit, target union, unit rule. A rule of -1 means
        // that no rule chose the command.
        FUnionPlan Plan;
        FUnitPlan Unit;
        // Of 7 AP reserved and 20 forecast (of 30) before the check: a kept or
        // re-decided plan folds the reservation into the forecast.
        int32 ReservationAfter, ForecastAfter;
    };
    // Starting from 7 reserved and 20 forecast, three outcomes occur: 0 and 27 after folding (20 +
    // 7), 0 and 20 when a forced re-think decides the same, 7 and 20 when just the main target is
    // replaced. The result is 1 where a new decision was made and 0 otherwise.
    const FCase Cases[] = {
        {"nothing lost: the AP reserved is folded",
         [] {},
         8,
         0,
         {8, ATTACK, 1, 1, 2, 4},
         {40, CLAW, 5, 1, 4},
         0,
         27},
        {"a re-think rule deciding the same: only the reservation is dropped",
         [this] { UnionRuleRow(3).km_flags = RULE_FORCE_RETHINK; },
         1,
         0,
         {1, ATTACK, 8, 8, 3, 6},
         {5, STRIKE, 41, 8, 6},
         0,
         20},
        {"a re-think rule deciding anew",
         [this]
         {
             // Without the move the forced re-think would choose union 8 again, as in the case
             // above. At 1500 union 9 wins instead, and the unit's target moves with it from 41 to
             // 45, the first slot of union 9 (9 * 5).
             UnionRuleRow(3).km_flags = RULE_FORCE_RETHINK;
             Places({{9, 1500}});
         },
         1,
         1,
         {1, ATTACK, 9, 9, 3, 6},
         {5, STRIKE, 45, 9, 6},
         0,
         27},
        {"a broken insync re-thinks from the base rule",
         [this]
         {
             // The HP written to union 0 moves the choice from union 1 to union 0, so a re-think
             // that really ran can be told from a plan that was merely kept.
             Sheets->Unit(40).km_command_info |= 1 << 4; // insync, not with an insync action
             Sheets->Union(0).km_hp_now = 100;
         },
         8,
         1,
         {8, ATTACK, 0, 0, 2, 4},
         {40, CLAW, 1, 0, 4},
         0,
         27},
        {"a lost target with a usable sub-target: only the main target moves",
         [this]
         {
             // Union 0 is still enabled and can take over as main target. The unit plan goes on
             // naming unit 5 of the lost union 1, because this path does not decide the units
             // again.
             Sheets->Union(8).km_sub_target_union_id = 0;
             Sheets->Union(1).km_is_enable = 0;
         },
         8,
         0,
         {8, ATTACK, 0, 0, 2, 4},
         {40, CLAW, 5, 1, 4},
         7,
         20},
        {"a lost target of a command offered only far away: the default target",
         [this]
         {
             // Bit 15 restricts the offer to distant targets. With union 9 gone the command finds
             // none, so union 0 waits with its default target 8 as main target and itself as
             // sub-target, and unit 0 waits on itself.
             Sheets->Row<FAttrRow>(PLANDTID_battle_command_attr, 0).km_logic_ctrl = 1u << 15;
             Sheets->Union(9).km_is_enable = 0;
         },
         0,
         1,
         {0, COMMAND_WAIT, 8, 0, -1, 1},
         {0, WAIT, 0, 0, 1},
         0,
         27},
        {"a lost target, no near candidate: another command of the group",
         [this]
         {
             // Bit 14 restricts the offer to near targets, and 7000 and 7500 both lie past its
             // limit of 6000. The group size of 2 brings in offer row 1, whose command has no such
             // limit and takes union 8, the nearer one.
             Sheets->Row<FAttrRow>(PLANDTID_battle_command_attr, 0).km_logic_ctrl = 1u << 14;
             Sheets->Row<FAttrRow>(PLANDTID_battle_command_attr, 0).km_group_num = 2;
             Attr(1, OTHER_ASSAULT, {GIVEN_UNION, ANY}, 0, 0);
             Sheets->Union(9).km_is_enable = 0;
             Places({{8, 7000}, {10, 7500}});
         },
         0,
         1,
         {0, OTHER_ASSAULT, 8, 8, -1, 6},
         {0, ASSAULT, 41, 8, 8},
         0,
         27},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Fresh();
        C.Change();
        // The AP values are written after the turn has been decided and the case applied, so
        // neither can disturb the numbers the checks below count on.
        Sheets->Union(C.Union).km_ap_reservation = 7;
        Sheets->Union(C.Union).km_ap_forecast = 20;
        Sheets->Union(C.Union).km_ap_now = 30;
        EXPECT_EQ(LogicCommon_Think_PreMoveCheck(C.Union), C.Result);
        ExpectPlans({C.Plan}, {C.Unit});
        EXPECT_EQ(Sheets->Union(C.Union).km_ap_reservation, C.ReservationAfter);
        EXPECT_EQ(Sheets->Union(C.Union).km_ap_forecast, C.ForecastAfter);
        // Bit 1 makes the rule walk skip rows that carry flag bit 6, so a bit left behind here
        // would change later decisions as well.
        EXPECT_EQ(Sheets->Union(C.Union).km_logic_flag & 2, 0) << "no re-think left in progress";
        EXPECT_EQ(Sheets->Unit(C.Unit.Unit).km_command_info & (1 << 4), 0);
    }
}

// The steps build on each other and must stay in order. Bit 0x200 of each unit remembers that the
// status was seen; the check acts when that memory and the union's status differ, which is why a
// second call with the status unchanged returns 0.
TEST_F(LogicRethink, EnteringAndLeavingAnimationRethinksOnce)
{
    StartTurnAndDecide();
    Builtins->SetUnionStatus(8, STATUS_ANIMATE);
    EXPECT_EQ(LogicCommon_Think_PreMoveCheck(8), 1);
    for (int32 Unit : {40, 41})
        EXPECT_EQ(Sheets->Unit(Unit).km_command_info & 0x200, 0x200) << Unit;
    // The animated union turns on its own side, the nearest enemy staying
    // its main target.
    EXPECT_EQ(Sheets->Union(8).km_sub_target_union_id, 9);
    EXPECT_EQ(Sheets->Union(8).km_target_union_id, 1);
    EXPECT_EQ(LogicCommon_Think_PreMoveCheck(8), 0) << "already seen";

    Builtins->SetUnionStatus(8, STATUS_ANIMATE, false);
    EXPECT_EQ(LogicCommon_Think_PreMoveCheck(8), 1);
    EXPECT_EQ(Sheets->Unit(40).km_command_info & 0x200, 0);
    // With the status gone the union returns to the plan it had at the start of the turn.
    ExpectPlans({{8, ATTACK, 1, 1, 2, 4}}, {{40, CLAW, 5, 1, 4}});
}

TEST_F(LogicRethink, CheckBeforeAnActionKeepsForcesOrRethinksTheUnit)
{
    struct FCase
    {
        const char* Name;
        std::function<void()> Change;
        int32 Unit, Result;
        int32 Action, Target;
        bool bForced;
    };
    // Results: -1 when nothing asks for a check, 0 when the check keeps the action, 1 when it
    // replaces it. Bit 5 of the command info separates a forced action from one the unit's own
    // re-think arrived at.
    const FCase Cases[] = {
        {"no check asked: nothing changes", [] {}, 40, -1, CLAW, 5, false},
        {"a checked target still a candidate is kept",
         [this] { UnitRuleRow(4).km_flags = RULE_RETHINK_CHECK; }, 40, 0, CLAW, 5, false},
        {"an action the union can no longer pay: action 7 on itself",
         [this]
         {
             // The claw costs 10 and the union has 5 AP left, so the action is replaced even
             // though the rule does not ask for a check.
             Sheets->Action(CLAW).km_cost_ap = 10;
             Sheets->Union(8).km_ap_now = 5;
         },
         40, 1, 7, 40, true},
        {"no monster union left: the party unit re-thinks and finds nothing",
         [this]
         {
             for (int32 Union : {8, 9, 10})
                 Builtins->SetUnionStatus(Union, 1);
         },
         5, 1, 3, 5, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Fresh();
        C.Change();
        // Each union owns five unit slots, so the union follows from the unit: 40 / 5 = 8 and 5 /
        // 5 = 1.
        EXPECT_EQ(LogicCommon_Think_PreSequenceCheck(C.Unit / 5, C.Unit), C.Result);
        const FUnitBattleRow& R = Sheets->Unit(C.Unit);
        EXPECT_EQ(R.km_command, C.Action);
        EXPECT_EQ(R.km_target_unit, C.Target);
        EXPECT_EQ((R.km_command_info & (1 << 5)) != 0, C.bForced);
    }
}

TEST_F(LogicRethink, HitsThatStunOrAnimateCancelActions)
{
    struct FCase
    {
        const char* Name;
        int32 UnitStatus, UnionStatus;
        int32 Result;
        int32 Action40, Target40, Action41;
    };
    // The check is called for unit 40 alone. A stun changes that unit and leaves 41 clawing, while
    // a status of the union gives both units action 25.
    const FCase Cases[] = {
        {"nothing", -1, -1, 0, CLAW, 5, CLAW},
        {"a stunned unit", UNIT_STATUS_STUN, -1, 1, 11, 40, CLAW},
        {"an animated union: every unit on the one hit", -1, STATUS_ANIMATE, 1, 25, 40, 25},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Fresh();
        if (C.UnitStatus >= 0)
            Builtins->SetUnitStatus(40, C.UnitStatus);
        if (C.UnionStatus >= 0)
            Builtins->SetUnionStatus(8, C.UnionStatus);
        EXPECT_EQ(LogicCommon_Think_StatusCheck(8, 40), C.Result);
        EXPECT_EQ(Sheets->Unit(40).km_command, C.Action40);
        EXPECT_EQ(Sheets->Unit(40).km_target_unit, C.Target40);
        EXPECT_EQ(Sheets->Unit(41).km_command, C.Action41);
        // When unit 41 is cancelled along with its union its target becomes unit 40, not itself.
        EXPECT_EQ(Sheets->Unit(41).km_target_unit, C.Action41 == CLAW ? 5 : 40);
    }
    Builtins->SetUnionStatus(8, STATUS_ANIMATE, false);
    EXPECT_EQ(LogicCommon_Think_StatusCheck(3, 15), 0) << "a disabled union";
}

// Union 8 opens every turn with a strike on the weakest party union.
class LogicSpecialSequence : public LogicRethink
{
protected:
    void SetUp() override
    {
        LogicRethink::SetUp();
        UnionRule(9, {ENEMY_UNIONS, LOWEST_HP}, ATTACK, 10);
        UnitRule(10, STRIKE, {ENEMY_UNITS, LOWEST_HP});
        Monster(0).km_pre_sp_logic_target_union = 9;
        // The rule rows must be complete before this call, since it chooses the opening sequence
        // from them. Tests of this fixture restart with TearDown and SetUp; Fresh would decide the
        // turn a second time.
        StartTurnAndDecide();
    }
};

TEST_F(LogicSpecialSequence, CheckBeforeMakingKeepsCancelsOrChoosesAgain)
{
    struct FCase
    {
        const char* Name;
        std::function<void()> Change;
        int32 Result;
        int32 Command, Target;
        int32 UnitAction, UnitTarget;
    };
    const FCase Cases[] = {
        {"targets still there: kept", [] {}, 0, ATTACK, 1, STRIKE, 5},
        {"the leader cannot think: cancelled", [this] { Builtins->SetUnitStatus(40, UNIT_STATUS_NO_THINK); },
         -1, -1, -1, STRIKE, 5},
        {"the target union left: chosen again", [this] { Sheets->Union(1).km_is_enable = 0; }, 1, ATTACK, 0,
         STRIKE, 1},
        {"the unit's rule is gone: the unit waits, the sequence is cancelled",
         [this]
         {
             // Both units have to lose their rule. As long as one of them still has an action the
             // sequence goes on, as the test of the closing sequence below shows.
             Sheets->Unit(40).km_pre_logic_target_unit_id = -1;
             Sheets->Unit(41).km_pre_logic_target_unit_id = -1;
         },
         -1, -1, -1, AI_ACTION_NONE, 40},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TearDown();
        SetUp();
        // Makes sure there is an opening sequence to check; otherwise the cancelled cases could
        // pass without anything having been cancelled.
        ASSERT_EQ(Sheets->Union(8).km_pre_command, ATTACK);
        C.Change();
        EXPECT_EQ(LogicCommon_ThinkSPSEQ_CheckBeforeMake(8, 1), C.Result);
        EXPECT_EQ(Sheets->Union(8).km_pre_command, C.Command);
        EXPECT_EQ(Sheets->Union(8).km_pre_target_union_id, C.Target);
        EXPECT_EQ(Sheets->Union(8).km_pre_sub_target_union_id, C.Target);
        EXPECT_EQ(Sheets->Unit(40).km_pre_command, C.UnitAction);
        EXPECT_EQ(Sheets->Unit(40).km_pre_target_unit_id, C.UnitTarget);
    }
    // Type 1 checks the opening sequence and type 2 the closing one. Another value reports a
    // failed assert and returns -1.
    EXPECT_EQ(LogicCommon_ThinkSPSEQ_CheckBeforeMake(8, 3), -1);
    EXPECT_EQ(Builtins->FailedAsserts().back(), "sequence_type is invalid value.");
}

TEST_F(LogicSpecialSequence, CheckBeforeAnActionOfTheSequence)
{
    struct FCase
    {
        const char* Name;
        std::function<void()> Change;
        int32 Result;
        int32 Action, Target, TargetUnion;
    };
    const FCase Cases[] = {
        {"target still a candidate: kept", [] {}, 0, STRIKE, 5, 1},
        {"the target left: the next candidate",
         [this]
         {
             // Unit 6 joins union 1 before unit 5 leaves it, so the next candidate is found in the
             // same union and the target union stays 1.
             EnterPlayer(6, 3, 100);
             Sheets->Unit(5).km_is_entry = 0;
         },
         1, STRIKE, 6, 1},
        {"no rule: it cannot act and does nothing",
         [this] { Sheets->Unit(40).km_pre_logic_target_unit_id = -1; }, -1, 3, 40, 8},
        {"no sequence action: nothing to check", [this] { Sheets->Unit(40).km_pre_command = -1; }, 0, -1, 5,
         1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TearDown();
        SetUp();
        C.Change();
        EXPECT_EQ(LogicCommon_ThinkSPSEQ_CheckBeforeExec(8, 40, 1), C.Result);
        EXPECT_EQ(Sheets->Unit(40).km_pre_command, C.Action);
        EXPECT_EQ(Sheets->Unit(40).km_pre_target_unit_id, C.Target);
        EXPECT_EQ(Sheets->Unit(40).km_pre_target_union_id, C.TargetUnion);
    }
}
} // namespace

namespace
{
// Union 8 closes every turn with a strike of 10 AP on the weakest party union.
TEST_F(LogicRethink, AUnitDroppedFromTheClosingSequenceGivesBackOnlyItsOwnAP)
{
    UnionRule(11, {ENEMY_UNIONS, LOWEST_HP}, ATTACK, 10);
    UnitRule(10, STRIKE, {ENEMY_UNITS, LOWEST_HP});
    Monster(0).km_post_sp_logic_target_union = 11;
    // Cost and AP are set before the turn is decided, so the forecast already contains both
    // strikes. 100 AP covers the 2 * 10 they need.
    Sheets->Action(STRIKE).km_cost_ap = 10;
    Sheets->Union(8).km_ap_now = 100;
    StartTurnAndDecide();
    ASSERT_EQ(Sheets->Unit(40).km_post_command, STRIKE);
    ASSERT_EQ(Sheets->Unit(41).km_post_command, STRIKE);
    const int32 Forecast = Sheets->Union(8).km_ap_forecast;
    // Unit 40 loses its rule; unit 41 keeps its strike and the AP it needs.
    Sheets->Unit(40).km_post_logic_target_unit_id = -1;
    // The result is 0 because unit 41 still carries the sequence. The forecast rises by 10 for
    // unit 40 alone; giving back the whole sequence would raise it by 20.
    EXPECT_EQ(LogicCommon_ThinkSPSEQ_CheckBeforeMake(8, 2), 0);
    EXPECT_EQ(Sheets->Unit(40).km_post_command, AI_ACTION_NONE);
    EXPECT_EQ(Sheets->Unit(41).km_post_command, STRIKE);
    EXPECT_EQ(Sheets->Union(8).km_ap_forecast, Forecast + 10);
}
} // namespace

namespace
{
TEST_F(LogicRethink, OtherTargetCandidatesComeNearestFirst)
{
    // Measured from union 0, unions 9 and 8 stand on either side of the near limit: 5999 is still
    // near and 6000 is not.
    Places({{0, 0}, {8, 6000}, {9, 5999}, {10, 3000}});
    struct FCase
    {
        const char* Name;
        uint32 Ctrl;
        bool bHidden9;
        std::vector<int32> Expected;
    };
    const FCase Cases[] = {
        {"every enemy union", 0, false, {10, 9, 8}},
        {"an offer only near leaves out 6000", 1u << 14, false, {10, 9}},
        {"a hidden union is never a candidate", 0, true, {10, 8}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Attr(0, MENU_ASSAULT, {GIVEN_UNION, ANY}, C.Ctrl);
        // The battle is not rebuilt between cases, so the type is written each time; otherwise the
        // hidden type 6 would carry over into any case added after it.
        Sheets->Union(9).km_union_type = s_short(C.bHidden9 ? 6 : 3);
        std::vector<int32> Found;
        // K is the rank by distance, and a rank without a candidate gives a negative value. Asking
        // for every possible rank also reveals a candidate that should not be there.
        for (int32 K = 0; K < BATTLE_UNION_COUNT; ++K)
            if (const int32 U = LogicCommon_GetUnionCandidate(K, 0, 0); U >= 0)
                Found.push_back(U);
        EXPECT_EQ(Found, C.Expected);
    }
}
} // namespace
