// The think driver's set-up of the unions after the command menu (menu
// decisions, automatic commands, fallbacks, the special pre and post
// sequences) and of unions entering mid-turn.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Tests/Development/Src/QuorGame/Battle/AI/ThinkBattle.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace ThinkRules;

constexpr int32 GUARD = 11; // a menu command whose units keep their own rules
constexpr int32 COMMAND_WAIT = 8, COMMAND_WAIT_LOCKUP = 7;

class LogicSetup : public FSmallThinkBattleTest
{
protected:
    // Runs the start of a turn up to the command menu and stops there, so that a test can still
    // enter a decision. Rows, places and statuses that should influence default targets or lists
    // have to be set before it.
    void TurnStart()
    {
        LogicCommon_BattleStartInitialize();
        LogicTargetUnion_SetDefaultTarget();
        LogicCommand_MakeCommandList();
    }
    // Writes the pair as it is, without asking whether the list offers it; the cases with an
    // impossible command or target depend on that. It must follow TurnStart, which makes the
    // lists. A failed ASSERT in here leaves this helper but not the calling test.
    void Decide(int32 Union, int32 Command, int32 Target)
    {
        FCommandListRow* List = LogicCommand_ListRow(Union);
        ASSERT_NE(List, nullptr);
        List->km_decide_command = Command;
        List->km_decide_target = Target;
    }
    // The menu also offers the guard, whose units strike.
    void OfferGuard()
    {
        // Gambit id 6 is the unit rule that strikes. The offer goes into row 1 because row 0
        // belongs to the assault, so both commands are on the menu.
        Command(GUARD).km_is_pc_command = 1;
        Command(GUARD).km_gambit_id = 6;
        Command(GUARD).km_rethink_ltuo = -1;
        Command(GUARD).km_look_self_ltu = 2;
        Attr(1, GUARD, {GIVEN_UNION, ANY});
    }
    std::vector<std::string> Traces() const { return Builtins->Traces(); }
    bool Traced(const std::string& Text) const
    {
        // Traces returns a new vector at each call, so one copy is kept; begin and end taken from
        // two calls would belong to different vectors. The text has to match in full, with its
        // line break.
        const auto T = Traces();
        return std::find(T.begin(), T.end(), Text) != T.end();
    }
};

TEST_F(LogicSetup, MenuDecisionOrAutomaticCommandOfAPartyUnion)
{
    struct FCase
    {
        const char* Name;
        int32 Command, Target;
        FUnionPlan Union;
        FUnitPlan Unit;
    };
    // A decided command shows union rule -1, since the menu chose it and no rule did. An automatic
    // one shows rule 3 with unit rule 6. One invalid half spoils the whole decision: assault on
    // union 1, a union of the same side, falls back to the automatic attack on 8.
    const FCase Cases[] = {
        {"the menu's command", MENU_ASSAULT, 9, {0, MENU_ASSAULT, 9, 9, -1, 8}, {0, ASSAULT, 45, 9, 8}},
        {"command 11 leaves the union without a unit rule",
         GUARD,
         9,
         {0, GUARD, 9, 9, -1, -1},
         {0, STRIKE, 45, 9, 6}},
        {"a command the menu cannot decide: automatic",
         ATTACK,
         9,
         {0, ATTACK, 8, 8, 3, 6},
         {0, STRIKE, 41, 8, 6}},
        {"no decision: automatic", -1, -1, {0, ATTACK, 8, 8, 3, 6}, {0, STRIKE, 41, 8, 6}},
        {"a target the list does not hold: automatic",
         MENU_ASSAULT,
         1,
         {0, ATTACK, 8, 8, 3, 6},
         {0, STRIKE, 41, 8, 6}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TearDown();
        SetUp();
        OfferGuard();
        TurnStart();
        // Confirms that the guard is really on the menu, as second option of record 1. Otherwise
        // its case could fail for a reason that has nothing to do with the decision.
        ASSERT_EQ(LogicCommand_ListRecord(0, 1)->km_option_command[1], GUARD);
        // With -1 no decision is entered at all, and the list row keeps what TurnStart left in it.
        if (C.Command != -1)
            Decide(0, C.Command, C.Target);
        LogicCommon_SetupAll_AfterCommand();
        ExpectPlans({C.Union}, {C.Unit});
        EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{});
    }
}

TEST_F(LogicSetup, EnemyAdvantageGivesEveryPartyUnionTheFixedRule)
{
    Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0).km_enemy_advantage = 1;
    // Rule 1 is the fixed rule of such a turn. It leads to union 8 just as the usual rule 3 does,
    // so the target alone proves nothing; the rule number in the plan tells them apart.
    UnionRule(1, {ENEMY_UNIONS, HIGHEST_HP}, ATTACK, 6);
    TurnStart();
    Decide(0, MENU_ASSAULT, 9); // not asked for on such a turn; ignored all the same
    LogicCommon_SetupAll_AfterCommand();
    // Union 1 shows the fixed rule 1 in place of 3, and union 8 keeps its own rule 2. Union 0 is
    // expected with the pair entered above, assault on 9 and no union rule.
    ExpectPlans({{0, MENU_ASSAULT, 9, 9, -1, 8}, {1, ATTACK, 8, 8, 1, 6}, {8, ATTACK, 1, 1, 2, 4}},
                {{5, STRIKE, 41, 8, 6}});
    EXPECT_TRUE(
        Traced(" LogicCommon_SetupAll_AfterCommand : PC AUTO COMMAND : ENEMY ADVANTAGE! SET ANMOKU LTUo!\n"));
}

TEST_F(LogicSetup, AUnionThatFindsNoTargetWaitsOnItsDefaultTarget)
{
    struct FCase
    {
        const char* Name;
        int32 Union, LockupEnable;
        FUnionPlan Plan;
        FUnitPlan Unit;
        const char* Trace;
    };
    // In both plans the main target is the default target and the sub-target is the union itself,
    // so its units wait on themselves. The party side gets unit rule 23 and the monster side unit
    // rule 1. The traces are stored unformatted, hence the literal %d in the texts.
    const FCase Cases[] = {
        {"a party union",
         1,
         0,
         {1, COMMAND_WAIT, 8, 1, -1, 23},
         {5, WAIT, 5, 1, 23},
         " LogicCommon_SetupAll_AfterCommand : PC[%d] AUTO COMMAND : target cant find, set LTU none!\n"},
        {"a monster union that may lock up",
         8,
         1,
         {8, COMMAND_WAIT_LOCKUP, 1, 8, -1, 1},
         {40, WAIT, 40, 8, 1},
         " LogicCommon_SetupAll_AfterCommand : MONS[%d] AUTO COMMAND : target cant find, set LTU none!\n"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TearDown();
        SetUp();
        // The two sides stand beyond reach of each other.
        Places({{0, 0}, {1, 1000}, {8, 9000}, {9, 10000}, {10, 11000}});
        // Written before the turn starts. With this field set the monster union takes command 7
        // instead of the ordinary wait, 8.
        Sheets->Union(C.Union).km_lockup_enable = u_char(C.LockupEnable);
        TurnStart();
        LogicCommon_SetupAll_AfterCommand();
        ExpectPlans({C.Plan}, {C.Unit});
        EXPECT_TRUE(Traced(C.Trace));
    }
}

TEST_F(LogicSetup, SpecialSequencesAreChosenBeforeTheCommand)
{
    // A sequence of the union (command, target union, rule) and of unit 40
    // (action, target unit, rule); -1 everywhere for none.
    struct FSeq
    {
        int32 Command, Target, Rule;
    };
    constexpr FSeq None{-1, -1, -1};
    struct FCase
    {
        const char* Name;
        FCond PostUnit;
        int32 UnionStatus; // -1 none
        FSeq Pre, UnitPre, Post, UnitPost;
        int32 Command;
    };
    // When the units of a closing sequence find nobody, the union's three fields return to -1, but
    // unit 40 keeps the empty action on itself. Under status 9 nothing is chosen, so the unit's
    // fields are -1 as well.
    const FCase Cases[] = {
        {"both found",
         {ENEMY_UNITS, HIGHEST_HP},
         -1,
         {ATTACK, 1, 9},
         {STRIKE, 5, 10},
         {ATTACK, 0, 11},
         {CLAW, 0, 12},
         ATTACK},
        {"a close whose units find nobody is dropped",
         {ENEMY_UNITS, 440, 3}, // units holding status 3: none
         -1,
         {ATTACK, 1, 9},
         {STRIKE, 5, 10},
         None,
         {AI_ACTION_NONE, 40, -1},
         ATTACK},
        {"status 9 allows none, and the fixed rule of the turn",
         {ENEMY_UNITS, HIGHEST_HP},
         9,
         None,
         None,
         None,
         None,
         COMMAND_WAIT},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TearDown();
        SetUp();
        // Monsters of row 0 open with a strike on the weakest party union and
        // close with a claw on the strongest one's unit the case names.
        UnionRule(9, {ENEMY_UNIONS, LOWEST_HP}, ATTACK, 10);
        // The rules form a chain: the monster row names union rule 9, which names unit rule 10 for
        // the opening; rules 11 and 12 do the same for the closing. A missing link would leave the
        // sequence without an action.
        UnitRule(10, STRIKE, {ENEMY_UNITS, LOWEST_HP});
        UnionRule(11, {ENEMY_UNIONS, HIGHEST_HP}, ATTACK, 12);
        UnitRule(12, CLAW, C.PostUnit);
        Monster(0).km_pre_sp_logic_target_union = 9;
        Monster(0).km_post_sp_logic_target_union = 11;
        if (C.UnionStatus >= 0)
            Builtins->SetUnionStatus(8, C.UnionStatus);
        TurnStart();
        LogicCommon_SetupAll_AfterCommand();
        // Takes plain values, because opening and closing, union and unit keep their three numbers
        // in differently named fields.
        const auto Expect = [](int32 Command, int32 Target, int32 Rule, const FSeq& S, const char* What)
        {
            EXPECT_EQ(Command, S.Command) << What;
            EXPECT_EQ(Target, S.Target) << What;
            EXPECT_EQ(Rule, S.Rule) << What;
        };
        const FUnionBattleRow& U = Sheets->Union(8);
        const FUnitBattleRow& R = Sheets->Unit(40);
        Expect(U.km_pre_command, U.km_pre_target_union_id, U.km_pre_logic_target_union_id, C.Pre, "opening");
        EXPECT_EQ(U.km_pre_sub_target_union_id, C.Pre.Target);
        Expect(U.km_post_command, U.km_post_target_union_id, U.km_post_logic_target_union_id, C.Post,
               "closing");
        Expect(R.km_pre_command, R.km_pre_target_unit_id, R.km_pre_logic_target_unit_id, C.UnitPre,
               "unit opening");
        Expect(R.km_post_command, R.km_post_target_unit_id, R.km_post_logic_target_unit_id, C.UnitPost,
               "unit closing");
        EXPECT_EQ(U.km_command, C.Command) << "the turn's command comes after";
    }
}

TEST_F(LogicSetup, UnionsEnteringMidTurnThinkTheirFirstCommand)
{
    struct FCase
    {
        const char* Name;
        int32 Union;
        bool bFar;
        int32 PartyLtu; // the party rule's unit rule
        FUnionPlan Plan;
        FUnitPlan Unit;
        bool bShownUnknown;
    };
    // The hidden claw is used by both sides, but just the monster's is shown as unknown. The waits
    // out of reach hide nothing. A party union falls back to unit rule 1 here, not to the 23 it
    // gets after the command menu.
    const FCase Cases[] = {
        {"a reinforcing monster union",
         10,
         false,
         6,
         {10, ATTACK, 0, 0, 5, 7},
         {50, HIDDEN_CLAW, 1, 0, 7},
         true},
        {"a summoned party union shows its action",
         1,
         false,
         7,
         {1, ATTACK, 8, 8, 3, 7},
         {5, HIDDEN_CLAW, 41, 8, 7},
         false},
        {"out of reach, a monster union",
         10,
         true,
         6,
         {10, COMMAND_WAIT, 1, 10, -1, 1},
         {50, WAIT, 50, 10, 1},
         false},
        {"out of reach, a party union takes the same fallback",
         1,
         true,
         6,
         {1, COMMAND_WAIT, 8, 1, -1, 1},
         {5, WAIT, 5, 1, 1},
         false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TearDown();
        SetUp();
        if (C.bFar)
            Places({{0, 0}, {1, 1000}, {8, 9000}, {9, 10000}, {10, 11000}});
        // Unit rule 7 gives the party the hidden claw too, so that the difference in what is shown
        // comes from the side and not from the action.
        UnionRule(3, {ENEMY_UNIONS, NEAREST}, ATTACK, C.PartyLtu);
        StartTurnAndDecide();
        // Another union aims at the newcomer; its leader's special sequence
        // rules name row 5: only the closing one is chosen.
        const int32 Other = C.Union == 1 ? 8 : 0;
        // Set after the turn has been decided, which would otherwise write its own targets over
        // these. The other union is picked from the opposing side: 8 for newcomer 1 and 0 for
        // newcomer 10.
        Sheets->Union(Other).km_target_union_id = s_short(C.Union);
        Sheets->Union(Other).km_sub_target_union_id = s_short(C.Union);
        Monster(1).km_pre_sp_logic_target_union = Monster(1).km_post_sp_logic_target_union = 5;
        Pc(2).km_pre_sp_logic_target_union = Pc(2).km_post_sp_logic_target_union = 5;
        // 0x21 sets bits 0 and 5 on the newcomer's first unit, for union 10 unit 50, so it enters
        // with command info left from before.
        Sheets->Unit(C.Plan.Union * 5).km_command_info = 0x21;
        LogicCommon_Setup_Reinforced(C.Union, 1);
        ExpectPlans({C.Plan}, {C.Unit});
        const FUnionBattleRow& U = Sheets->Union(C.Union);
        EXPECT_EQ(U.km_logic_flag, 1) << "marked as reinforced";
        EXPECT_EQ(U.km_pre_command, -1);
        // The closing sequence uses rule 5 where a target is in reach and stays at -1 where none
        // is; the opening one is -1 either way, although both were given the same rule.
        EXPECT_EQ(U.km_post_logic_target_union_id, C.bFar ? -1 : 5);
        EXPECT_EQ(Sheets->Union(Other).km_target_union_id, -1) << "the newcomer is no longer its target";
        EXPECT_EQ(Sheets->Union(Other).km_sub_target_union_id, -1);
        const FUnitBattleRow& R = Sheets->Unit(C.Unit.Unit);
        EXPECT_EQ((R.km_command_info & 2) != 0, C.bShownUnknown);
        EXPECT_EQ(R.km_command_sub1, C.bShownUnknown ? AI_ACTION_UNKNOWN : -1);
        // Bit 0 of the battle's own flags has to be clear again once the newcomer's set-up is
        // over.
        EXPECT_EQ(Main().km_logic_flag & 1, 0);
    }
}
} // namespace

namespace
{
TEST_F(LogicSetup, DisabledUnionsOnlyLoseTheirSpecialSequences)
{
    FUnionBattleRow& U = Sheets->Union(3);
    // Union 3 takes no part in the small battle. Values other than -1 are written first so that
    // the reset can be seen, while the command 2 and the forecast 5 show what the set-up leaves
    // alone.
    U.km_pre_command = U.km_post_command = 4;
    U.km_pre_target_union_id = U.km_post_logic_target_union_id = 9;
    U.km_command = 2;
    U.km_ap_forecast = 5;
    TurnStart();
    LogicCommon_SetupAll_AfterCommand();
    EXPECT_EQ(U.km_pre_command, -1);
    EXPECT_EQ(U.km_post_command, -1);
    EXPECT_EQ(U.km_pre_target_union_id, -1);
    EXPECT_EQ(U.km_post_logic_target_union_id, -1);
    EXPECT_EQ(U.km_command, 2);
    EXPECT_EQ(U.km_ap_forecast, 5);
}

TEST_F(LogicSetup, AnOfferedSpecialCommandMarksTheUnionUntilTheMenuDecides)
{
    constexpr int32 SP_LISTED = 63, SP_DECIDED = 21;
    struct FCase
    {
        const char* Name;
        int32 Command;
        bool bListed, bDecided;
    };
    const FCase Cases[] = {
        {"the special command decided", MENU_ASSAULT, true, true},
        {"another command decided", GUARD, false, false},
        {"no decision", -1, false, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TearDown();
        SetUp();
        Builtins->TrackStatusChanges();
        Attr(0, MENU_ASSAULT, {GIVEN_UNION, ANY}, 1u << 13); // a special action
        OfferGuard();
        TurnStart();
        ASSERT_EQ(BattleUnion_IsBadStatus(0, SP_LISTED), 1) << "listed";
        // A special command stands once in a union's lists: in its first record.
        EXPECT_EQ(LogicCommand_ListRecord(0, 0)->km_option_command[0], MENU_ASSAULT);
        // An ordinary assault would be the first option of this record and the guard the second.
        // As a special command the assault is missing here, and the guard moves up to option 0.
        EXPECT_EQ(LogicCommand_ListRecord(0, 1)->km_option_command[0], GUARD);
        if (C.Command != -1)
            Decide(0, C.Command, 8);
        LogicCommon_SetupAll_AfterCommand();
        // The listed mark survives the set-up if the special command was the one decided. Flag 3
        // of the union goes together with the decided mark, so the two must be set and cleared as
        // a pair.
        EXPECT_EQ(BattleUnion_IsBadStatus(0, SP_LISTED), C.bListed ? 1 : 0);
        EXPECT_EQ(BattleUnion_IsBadStatus(0, SP_DECIDED), C.bDecided ? 1 : 0);
        EXPECT_EQ(BattleUnion_LogicFlag_bCheck(0, 3), C.bDecided ? 1 : 0);
        // The next turn's lists take both marks away.
        LogicCommand_MakeCommandList();
        EXPECT_EQ(BattleUnion_IsBadStatus(0, SP_DECIDED), 0);
        EXPECT_EQ(BattleUnion_LogicFlag_bCheck(0, 3), 0);
    }
}

TEST_F(LogicSetup, UnitTargetStepReportsWhetherAnythingChanged)
{
    // Decided once for all the cases, which then overwrite action, target and status of unit 40
    // themselves.
    StartTurnAndDecide();
    struct FCase
    {
        const char* Name;
        int32 Action, Target;
        bool bNoThink;
        int32 Result, ActionAfter, TargetAfter;
    };
    // A change returns the number of the unit rule that made it, here 4. -1 says that a unit
    // unable to think was put to waiting, and -2 that action and target already were what the step
    // would have written.
    const FCase Cases[] = {
        {"a new target", CLAW, 1, false, 4, CLAW, 5},
        {"the same action and target", CLAW, 5, false, -2, CLAW, 5},
        {"cannot think: waits on itself", CLAW, 5, true, -1, WAIT, 40},
        {"cannot think and already waiting", WAIT, 40, true, -2, WAIT, 40},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Sheets->Unit(40).km_command = s_short(C.Action);
        Sheets->Unit(40).km_target_unit = s_short(C.Target);
        // The last argument also takes the status away, so a case that can think is not affected
        // by one before it that cannot.
        Builtins->SetUnitStatus(40, UNIT_STATUS_NO_THINK, C.bNoThink);
        EXPECT_EQ(LogicCommon_Think_TargetUnit_Core(8, 40, 0, 0), C.Result);
        EXPECT_EQ(Sheets->Unit(40).km_command, C.ActionAfter);
        EXPECT_EQ(Sheets->Unit(40).km_target_unit, C.TargetAfter);
    }
}
} // namespace

namespace
{
TEST_F(LogicSetup, LatestOrderMarksUnitsWhoseActionIsOfItsKind)
{
    constexpr int32 LATEST_ORDER = 85, LATEST_MARK = 59;
    using FActionAttrRow = FQuorPlanDatalogic_action_attrSt;
    // Filter 17 names the kind of action the order wants; filters 16, 21
    // and 1 kinds it leaves out.
    const std::pair<int32, uint32> Filters[] = {
        {17, 1u << 30}, {16, 1u << 29}, {21, 1u << 28}, {1, 1u << 27}};
    struct FCase
    {
        const char* Name;
        int32 Command;
        uint32 Attr; // of the units' action
        bool bMarked;
    };
    const FCase Cases[] = {
        {"the order's kind", LATEST_ORDER, 1u << 30, true},
        {"also a kind left out", LATEST_ORDER, (1u << 30) | (1u << 29), false},
        {"not of the kind", LATEST_ORDER, 1u << 27, false},
        {"another command", MENU_ASSAULT, 1u << 30, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        TearDown();
        SetUp();
        Builtins->TrackStatusChanges();
        for (auto [Row, Filter] : Filters)
            Sheets->Row<FActionAttrRow>(PLANDTID_logic_action_attr, Row).km_action_filter = Filter;
        Command(LATEST_ORDER).km_is_pc_command = 1;
        Command(LATEST_ORDER).km_gambit_id = 6; // the units strike
        Command(LATEST_ORDER).km_rethink_ltuo = -1;
        Command(LATEST_ORDER).km_look_self_ltu = 2;
        Attr(1, LATEST_ORDER, {GIVEN_UNION, ANY});
        // The attribute goes to the action the units will really use, the strike for the order and
        // the assault otherwise. Without this the last case would stay unmarked merely because its
        // action had no attribute.
        Sheets->Action(C.Command == LATEST_ORDER ? STRIKE : ASSAULT).km_action_attr = C.Attr;
        TurnStart();
        Decide(0, C.Command, 8);
        LogicCommon_SetupAll_AfterCommand();
        // If the order had been refused and replaced by an automatic command, a missing mark would
        // say nothing about the filters.
        ASSERT_EQ(Sheets->Union(0).km_command, C.Command);
        for (int32 Unit : {0, 1})
            EXPECT_EQ(BattleUnit_IsBadStatus(Unit, LATEST_MARK), C.bMarked ? 1 : 0) << Unit;
        // Unit 5 strikes as well and so has the same attribute in the order's cases; the mark
        // stays off because its union did not get the order.
        EXPECT_EQ(BattleUnit_IsBadStatus(5, LATEST_MARK), 0) << "another union";
    }
}
} // namespace
