// The AI think driver and its bookkeeping: the battle-start reset and summon
// draw, tension streaks, deaths and sequence ends, insync, the hit marks, the
// late set-up of reinforced unions and the command record build, with scripted
// random draws.
#include "Development/Src/QuorGame/Battle/AI/LogicAction.h"
#include "Development/Src/QuorGame/Battle/AI/LogicBookkeeping.h"
#include "Development/Src/QuorGame/Battle/AI/LogicCommand.h"
#include "Development/Src/QuorGame/Battle/AI/LogicRethink.h"
#include "Development/Src/QuorGame/Battle/AI/LogicThink.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Tests/Development/Src/QuorGame/Battle/AI/ThinkBattle.h"

#include <algorithm>

namespace
{
// Player unions 0 and 1 against monster unions 8, 9 and 10, two units each;
// the AI runs for real (no stand-in recording).
class LogicThink : public FThinkBattleTest
{
protected:
    // Unit ids are union * 5 + slot, so the units here are 0, 1, 5, 6, 40, 41, 45, 46, 50 and 51.
    // The tests below use these numbers directly.
    void SetUp() override
    {
        FThinkBattleTest::SetUp();
        for (int32 Union : {0, 1, 8, 9, 10})
            for (int32 Slot : {0, 1})
                Sheets->EnterUnit(Union * UNION_SLOT_COUNT + Slot, Union < 8 ? Union : -1,
                                  Union < 8 ? -1 : 0);
    }
    FAttrRow& Attr(int32 Row) { return Sheets->Row<FAttrRow>(PLANDTID_battle_command_attr, Row); }
};

// Stale values are planted in the main, union and unit rows first, so that a word the reset misses
// shows up as a leftover.
TEST_F(LogicThink, BattleStartClearsTheAIWordsAndDrawsTheSummon)
{
    struct FCase
    {
        const char* Name;
        int32 Encounters;
        std::initializer_list<int32> Draws;
        // 10 modulo 3 gives summon 1 without a draw. 9999 would give 0 by the same rule, but it is
        // a special count that takes the drawn value, here 2.
        int32 Summon, RandomCalls;
    } Cases[] = {
        {"count modulo 3", 10, {}, 1, 0},
        {"count 9999 draws", 9999, {2}, 2, 1},
        {"count 0", 0, {}, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        Sheets->Row<FQuorPlanDatat_system_workSt>(PLANDTID_t_system_work, 0).km_battle_count_encount =
            s_short(C.Encounters);
        Main().km_logic_flag = 0x7;
        Main().km_logic_array[3] = 9;
        Sheets->Union(9).km_logic_flag = 0x41;
        Sheets->Union(9).km_logic_array[6] = 500;
        Sheets->Unit(41).km_logic_flag = 3;
        Sheets->Unit(41).km_logic_array[0] = 0x10;
        Draws(C.Draws);
        LogicCommon_BattleStartInitialize();
        EXPECT_EQ(Main().km_logic_array[0], C.Summon) << C.Name;
        EXPECT_EQ(Main().km_logic_array[3], 0) << C.Name;
        EXPECT_EQ(Main().km_logic_flag, 0) << C.Name;
        EXPECT_EQ(Sheets->Union(9).km_logic_flag, 0) << C.Name;
        EXPECT_EQ(Sheets->Union(9).km_logic_array[6], 0) << C.Name;
        EXPECT_EQ(Sheets->Unit(41).km_logic_flag, 0) << C.Name;
        EXPECT_EQ(Sheets->Unit(41).km_logic_array[0], 0) << C.Name;
        // This unit word restarts at -1, not 0, while the union word with the same index restarts
        // at 0.
        EXPECT_EQ(Sheets->Unit(41).km_logic_array[6], -1) << C.Name;
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), C.RandomCalls) << C.Name;
    }
}

// A streak is positive for rises and negative for falls. A change of direction first lands on 0,
// so 3 becomes 0 and not -1; the next fall would then make it -1.
TEST_F(LogicThink, TensionStreaksCountRisesAndFallsThroughZero)
{
    struct FCase
    {
        const char* Name;
        // 600 after 700 still counts as a rise, because anything above 500 does. On the entry turn
        // the old value and the streak are ignored: 501 gives 1 and 500 gives -1, whatever came
        // before.
        int32 Turn, EntryTurn, Now, Old, Streak, Expected;
    } Cases[] = {
        {"rise continues", 3, 0, 400, 300, 2, 3},
        {"above 500 is a rise", 3, 0, 600, 700, 1, 2},
        {"fall after rises passes through 0", 3, 0, 300, 400, 3, 0},
        {"fall continues below 0", 3, 0, 300, 400, -1, -2},
        {"rise after falls passes through 0", 3, 0, 450, 400, -2, 0},
        {"entry turn restarts at 1 above 500", 3, 3, 501, 900, -4, 1},
        {"entry turn restarts at -1 otherwise", 3, 3, 500, 100, 5, -1},
    };
    for (const FCase& C : Cases)
    {
        Main().km_turn = C.Turn;
        Main().km_tension_internal = C.Now;
        Main().km_last_turn_tension = C.Old;
        Main().km_tension_up_turn_count = s_short(C.Streak);
        FUnionBattleRow& U = Sheets->Union(9);
        // The union's streak restarts when this equals km_turn, as in the last two cases with 3
        // and 3.
        U.km_entry_turn_no = s_short(C.EntryTurn);
        U.km_tension = s_short(C.Now);
        U.km_last_turn_tension = s_short(C.Old);
        U.km_tension_up_turn_count = s_short(C.Streak);
        LogicCommon_MoraleCounter();
        EXPECT_EQ(U.km_tension_up_turn_count, C.Expected) << C.Name;
        EXPECT_EQ(U.km_last_turn_tension, C.Now) << C.Name;
        EXPECT_EQ(Main().km_last_turn_tension, C.Now) << C.Name;
    }
    // For the main row turn 0 plays the part of the entry turn. 400 after 100 would be a rise on a
    // later turn, but here it is not above 500, so the streak of 4 is dropped for -1.
    Main().km_turn = 0;
    Main().km_tension_internal = 400;
    Main().km_last_turn_tension = 100;
    Main().km_tension_up_turn_count = 4;
    LogicCommon_MoraleCounter();
    EXPECT_EQ(Main().km_tension_up_turn_count, -1) << "the first turn rises only above 500";
}

TEST_F(LogicThink, UnitDeathReleasesItsTargetAndForgetsItsCommand)
{
    struct FCase
    {
        const char* Name;
        int32 Target;
        // Unit 0 starts at 2 and loses the one claim that unit 45 had on it. The dead unit's own
        // count goes to 0 in each case, even when it was targeting itself.
        int32 TargetCount;
    } Cases[] = {
        {"another living unit", 0, 1},
        {"itself", 45, 2},
        {"nobody", -1, 2},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        Sheets->Unit(0).km_targeted_count = 2;
        Sheets->Unit(45).km_targeted_count = 2;
        Sheets->Unit(45).km_command = 1;
        Sheets->Unit(45).km_target_unit = s_short(C.Target);
        Sheets->Unit(45).km_last_command = 4;
        Sheets->Unit(45).km_logic_flag = 5;
        // Five unions are in battle and each takes one draw. 99 is too high to count for the hell
        // gate, so the draws are spent without raising a counter.
        Draws({99, 99, 99, 99, 99});
        LogicCommon_UnitDead(45);
        const int32 Watched = C.Target == 0 ? 0 : 45;
        if (Watched == 0)
        {
            EXPECT_EQ(Sheets->Unit(0).km_targeted_count, C.TargetCount) << C.Name;
        }
        EXPECT_EQ(Sheets->Unit(45).km_targeted_count, 0) << C.Name;
        EXPECT_EQ(Sheets->Unit(45).km_command, -1) << C.Name;
        EXPECT_EQ(Sheets->Unit(45).km_target_unit, -1) << C.Name;
        EXPECT_EQ(Sheets->Unit(45).km_last_command, -1) << C.Name;
        EXPECT_EQ(Sheets->Unit(45).km_logic_flag, 0) << C.Name << ": a monster's words are cleared";
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_GetRandom), 5)
            << C.Name << ": one hell-gate draw per union";
    }
}

// Union 10 is moving toward union 9 when 9 dies. With a killer from the other side it moves on
// toward the killer's union; otherwise it turns to friendly union 8, and its command changes from
// 9 to 10 to match.
TEST_F(LogicThink, UnionDeathCountsAndRedirectsUnionsMovingTowardIt)
{
    // Command 9 moves toward an enemy, 10 toward a friend.
    for (int32 Command : {9, 10})
        Sheets->Row<FCommandRow>(PLANDTID_battle_command, Command).km_is_move = 1;
    struct FCase
    {
        const char* Name;
        // A unit id, turned into its union by dividing by five: 5 belongs to party union 1, and 46
        // to union 9, the dead union itself.
        int32 Killer;
        int32 Goal;
    } Cases[] = {
        {"killer of the other side", 5, 1},
        {"killed by its own side", 46, 8},
        {"no killer", -1, 8},
    };
    for (const FCase& C : Cases)
    {
        TearDown();
        SetUp();
        // SetUp has just rebuilt the sheets, so the move marks must be set again. Without them
        // command 9 would not count as a move and union 10 would not be redirected.
        for (int32 Command : {9, 10})
            Sheets->Row<FCommandRow>(PLANDTID_battle_command, Command).km_is_move = 1;
        Main().km_active_union_caster = 8;
        Sheets->Union(10).km_command = 9;
        Sheets->Union(10).km_sub_target_union_id = 9;
        Sheets->Union(10).km_last_target_union_id = 9;
        Sheets->Union(9).km_command = 2;
        Sheets->Union(9).km_target_union_id = 0;
        LogicCommon_UnionDead2(9, C.Killer);
        // The dead union is a monster one, which raises word 2 and leaves word 1 alone.
        EXPECT_EQ(Main().km_logic_array[2], 1) << C.Name;
        EXPECT_EQ(Main().km_logic_array[1], 0) << C.Name;
        EXPECT_EQ(Sheets->Union(10).km_sub_target_union_id, C.Goal) << C.Name;
        EXPECT_EQ(Sheets->Union(10).km_command, C.Goal == 8 ? 10 : 9) << C.Name;
        EXPECT_EQ(Sheets->Union(10).km_last_target_union_id, -1) << C.Name;
        EXPECT_EQ(Sheets->Union(9).km_command, -1) << C.Name;
        EXPECT_EQ(Sheets->Union(9).km_target_union_id, -1) << C.Name;
        for (int32 Unit : {50, 51})
            EXPECT_EQ(Sheets->Unit(Unit).km_command, AI_ACTION_NONE) << C.Name << ": the mover's units wait";
    }
}

TEST_F(LogicThink, UnionSequenceEndKeepsOnlyAMoveCommand)
{
    Sheets->Row<FCommandRow>(PLANDTID_battle_command, 9).km_is_move = 1;
    // Command 9 carries the move mark and outlives the sequence; command 2 does not and becomes
    // -1. Either way the target is dropped, and command and target are kept as the last ones.
    const std::pair<int32, int32> Cases[] = {{9, 9}, {2, -1}};
    for (auto [Command, Kept] : Cases)
    {
        // The call clears these fields, so each pass sets them anew.
        Sheets->Union(8).km_command = s_short(Command);
        Sheets->Union(8).km_target_union_id = 0;
        Sheets->Union(8).km_sub_target_union_id = 0;
        LogicCommon_UnionSequenceEnd(8);
        EXPECT_EQ(Sheets->Union(8).km_command, Kept) << Command;
        EXPECT_EQ(Sheets->Union(8).km_target_union_id, -1) << Command;
        EXPECT_EQ(Sheets->Union(8).km_last_target_union_id, 0) << Command;
        EXPECT_EQ(Sheets->Union(8).km_last_command, Command) << Command;
    }
}

TEST_F(LogicThink, UnitSequenceEndRemembersTheLastCommandAndClearsTheCurrent)
{
    Sheets->Unit(40).km_command = 1;
    Sheets->Unit(40).km_target_unit = 0;
    Sheets->Unit(40).km_logic_target_unit_id = 2;
    Sheets->Unit(40).km_command_info = 0x30;
    Sheets->Unit(0).km_targeted_count = 1;
    // 10 is below the limit of 20, so the hell-gate counter rises for union 0, the union of the
    // target, and not for the acting union 8.
    Draws({10});
    LogicCommon_UnitSequenceEnd2(40, 0);
    // A reference to the live row. The old command and target are found only in the km_last
    // fields, so they must be saved before the current ones are cleared.
    const FUnitBattleRow& R = Sheets->Unit(40);
    EXPECT_EQ(R.km_last_command, 1);
    EXPECT_EQ(R.km_last_target_unit, 0);
    EXPECT_EQ(R.km_command, -1);
    EXPECT_EQ(R.km_target_unit, -1);
    EXPECT_EQ(R.km_logic_target_unit_id, -1);
    EXPECT_EQ(R.km_command_info, 0);
    EXPECT_EQ(Sheets->Unit(0).km_targeted_count, 0);
    EXPECT_EQ(Sheets->Union(0).km_logic_array[6], 1) << "a draw below 20 counts the hell gate of the target";
}

TEST_F(LogicThink, InsyncHoldsUntilAUnitDiesOrLeavesTheAction)
{
    // This sub-category is what makes action 4 an insync action, which the units of a union carry
    // out together.
    Sheets->Action(4).km_category_sub = 14;
    struct FCase
    {
        const char* Name;
        int32 SecondAction;
        bool bSecondDead;
        bool bInsync;
        // 0 means no unit is in insync, 1 that it holds, and -1 that it has been broken, here by
        // the death of unit 1.
        int32 Expected;
    } Cases[] = {
        {"no insync unit", 1, false, false, 0},
        {"intact", 4, false, true, 1},
        {"a unit died", 4, true, true, -1},
    };
    for (const FCase& C : Cases)
    {
        for (int32 Unit : {0, 1})
        {
            Sheets->Unit(Unit).km_command = s_short(Unit == 0 || C.SecondAction == 4 ? 4 : C.SecondAction);
            // Bit 0x10 marks a unit as part of an insync. The check goes by this bit, while
            // CommandInsync further down is what sets it.
            Sheets->Unit(Unit).km_command_info = C.bInsync ? 0x10 : 0;
        }
        Builtins->SetUnitStatus(1, 1, C.bSecondDead);
        EXPECT_EQ(LogicCommon_CheckCommandInsync(0), C.Expected) << C.Name;
    }
    Builtins->SetUnitStatus(1, 1, false);
    Sheets->Unit(0).km_command = 4;
    Sheets->Unit(0).km_target_unit = 41;
    Sheets->Unit(0).km_target_union = 8;
    Sheets->Unit(1).km_command = 1;
    // Both marks are cleared first, so the bit found on unit 1 afterwards can only come from the
    // call. Unit 1 gives up its own action 1 and takes over unit 0's action and target.
    Sheets->Unit(0).km_command_info = Sheets->Unit(1).km_command_info = 0;
    EXPECT_EQ(LogicCommon_CommandInsync(0), 1);
    EXPECT_EQ(Sheets->Unit(1).km_command, 4);
    EXPECT_EQ(Sheets->Unit(1).km_target_unit, 41);
    EXPECT_EQ(Sheets->Unit(1).km_command_info & 0x10, 0x10);
}

TEST_F(LogicThink, HitsMarkDoneAndReceivedActionsAndTheHitSide)
{
    // Attributes count from the top bit down, but the marks count from the bottom up: attribute 0
    // is bit 31 here and value 1 in the unit's words.
    Sheets->Action(2).km_action_attr = 1u << 31; // attribute 0
    LogicCommon_SetLogicUnit_AffectAction(0, 40, 2);
    // A hit within union 8. It gives unit 40 a done mark beside the received one from the first
    // hit, so the clear below has both words to empty.
    LogicCommon_SetLogicUnit_AffectAction(40, 41, 2);
    EXPECT_EQ(Sheets->Unit(0).km_logic_array[0], 1);
    EXPECT_EQ(Sheets->Unit(40).km_logic_array[1], 1);
    EXPECT_EQ(Sheets->Union(8).km_logic_flag & 4, 4) << "hit by the other side";
    LogicCommon_SetLogicUnit_AffectAction(40, 1, -1);
    EXPECT_EQ(Sheets->Unit(1).km_logic_array[1], 0) << "no action marks nothing";
    LogicCommon_ClearLogicUnit_AffectAction(40);
    EXPECT_EQ(Sheets->Unit(40).km_logic_array[0], 0);
    EXPECT_EQ(Sheets->Unit(40).km_logic_array[1], 0);
}

TEST_F(LogicThink, HellGateCounterStopsAtAThousand)
{
    // One step below the cap, at the cap and, for union 0, at zero: 999 becomes 1000, 1000 stays,
    // and 0 becomes 1. No chance is involved, unlike at the end of a unit's sequence.
    Sheets->Union(8).km_logic_array[6] = 999;
    Sheets->Union(9).km_logic_array[6] = 1000;
    LogicCommon_HellGateCounter_UnionDead();
    EXPECT_EQ(Sheets->Union(8).km_logic_array[6], 1000);
    EXPECT_EQ(Sheets->Union(9).km_logic_array[6], 1000);
    EXPECT_EQ(Sheets->Union(0).km_logic_array[6], 1);
}

TEST_F(LogicThink, ReinforcedUnionWithoutThinkingKeepsNoTargets)
{
    // Two unions point at union 10, one by target and one by sub-target, since the set-up has to
    // release both kinds of link.
    Sheets->Union(0).km_target_union_id = 10;
    Sheets->Union(1).km_sub_target_union_id = 10;
    Sheets->Union(10).km_command = 2;
    Sheets->Union(10).km_target_union_id = 0;
    Sheets->Unit(50).km_command = 1;
    Sheets->Unit(50).km_command_info = 3;
    // The second argument of 0 asks for the set-up without a decision, so old commands and targets
    // are cleared and nothing replaces them.
    LogicCommon_Setup_Reinforced(10, 0);
    const FUnionBattleRow& U = Sheets->Union(10);
    EXPECT_EQ(U.km_command, -1);
    EXPECT_EQ(U.km_target_union_id, -1);
    EXPECT_EQ(U.km_sub_target_union_id, -1);
    EXPECT_EQ(U.km_logic_target_unit, -1);
    EXPECT_EQ(U.km_logic_flag, 1) << "only the reinforced bit";
    EXPECT_EQ(Sheets->Unit(50).km_command, -1);
    EXPECT_EQ(Sheets->Unit(50).km_command_info, 0);
    EXPECT_EQ(Sheets->Union(0).km_target_union_id, -1) << "unions aiming at it lose that target";
    EXPECT_EQ(Sheets->Union(1).km_sub_target_union_id, -1);
    EXPECT_EQ(Main().km_logic_flag & 1, 0);
}

TEST_F(LogicThink, PreMoveCheckLeavesAUnionWithoutCommand)
{
    // SetUp enters the units but gives no union a command. The check then changes nothing, returns
    // 0 and warns once.
    EXPECT_EQ(LogicCommon_Think_PreMoveCheck(8), 0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Warning), 1) << "No Logics";
}

TEST_F(LogicThink, CommandRowsAreConsideredByTheirRatio)
{
    // One group of one row offering command 2 against every enemy union.
    Attr(0) = {};
    Attr(0).km_group_num = 1;
    Attr(0).km_command = 2;
    Attr(0).km_cond1_kind = 15;
    Attr(0).km_cond1_subject = 0;
    Attr(0).km_cond2_subject = Attr(0).km_cond3_subject = -1;
    // The neighbouring rows become copies with ratio 0. They can never be chosen, so the result
    // depends on row 0 alone.
    for (int32 Row = 1; Row < 4; ++Row)
    {
        Attr(Row) = Attr(0);
        Attr(Row).km_select_ratio = 0;
    }
    Sheets->Row<FCommandRow>(PLANDTID_battle_command, 2).km_gambit_id = -1;
    struct FCase
    {
        const char* Name;
        int32 Ratio;
        int32 Command;
    } Cases[] = {
        {"ratio 100 always", 100, 2},
        {"ratio 0 never", 0, -1},
    };
    for (const FCase& C : Cases)
    {
        Attr(0).km_select_ratio = u_char(C.Ratio);
        // The temp record is shared by both cases. Without the clear, command 2 from the first
        // would still be there when ratio 0 is tested.
        LogicCommand_ClearTempCommandList();
        // With 99 as the draw, ratio 100 still passes because 99 is below it, and ratio 0 cannot.
        Builtins->Fixed(EBuiltin::_Prog_GetRandom, 99);
        LogicCommand_SelectCommand(0, 8);
        const FCommandRecord& T = *LogicCommand_TempRecord();
        // The target is stored even if no command passes, so an empty record is recognised by -1
        // in its first option, not by its target.
        EXPECT_EQ(T.km_target_union, 8) << C.Name;
        EXPECT_EQ(T.km_option_command[0], C.Command) << C.Name;
        EXPECT_EQ(T.km_option_command[1], -1) << C.Name;
        EXPECT_EQ(T.km_option_navi_curved[0], 0) << C.Name;
    }
}

TEST_F(LogicThink, CopyOutsideTheListIsReportedAndStoresNothing)
{
    // The 9 is a marker: finding it in a list record later proves that the temp record was copied
    // there.
    LogicCommand_TempRecord()->km_target_union = 9;
    LogicCommand_CopyMenuCommandList(0, 8);
    // Both arguments run from 0 to 7. An 8 in the second gives the first message below, and an 8
    // in the first gives the second.
    LogicCommand_CopyMenuCommandList(8, 0);
    const auto Failed = Builtins->FailedAsserts();
    // Stops the test here if a report is missing, because the next lines index into the list.
    ASSERT_EQ(Failed.size(), 2u);
    EXPECT_EQ(Failed[0], "BattleLogic_CopyMenuCommandWork : cast range over! %d");
    EXPECT_EQ(Failed[1], "BattleLogic_CopyMenuCommandWork : command data range over! %d");
    LogicCommand_CopyMenuCommandList(0, 7);
    EXPECT_EQ(LogicCommand_ListRecord(0, 7)->km_target_union, 9);
}
} // namespace

namespace
{
// Done and received actions: every bit of the row's filter must be marked; an
// empty filter never matches.
TEST_F(LogicThink, DoneAndReceivedActionsNeedEveryBitOfTheFilter)
{
    using FAttrRow = FQuorPlanDatalogic_action_attrSt;
    // Inside this test FAttrRow is the logic_action_attr row, not the command row that Attr()
    // returns. Row 0 gets no filter and serves as the empty one.
    Sheets->Rows<FAttrRow>(PLANDTID_logic_action_attr, 3);
    Sheets->Row<FAttrRow>(PLANDTID_logic_action_attr, 1).km_action_filter = (1u << 4) | (1u << 5);
    // The marks are taken from the converted filter, not from the raw bits of the row, because the
    // units' words are compared with the converted form.
    const s_int Both = s_int(LogicActionAttr_GetActionBitfilter(1));
    // With a filter of 0 the cases would prove nothing, so the test ends here in that event.
    ASSERT_NE(Both, 0);
    Sheets->Row<FAttrRow>(PLANDTID_logic_action_attr, 2).km_action_filter = 1u << 4;
    const s_int One = s_int(LogicActionAttr_GetActionBitfilter(2));
    struct FCase
    {
        const char* Name;
        s_int Done, Received;
        int32 Row;
        int32 ExpectedDone, ExpectedReceived;
    };
    // A match needs (word & filter) == filter, so One against the two bits of row 1 fails. An
    // empty filter would pass that test with any word, which is why it has to be refused
    // separately.
    const FCase Cases[] = {
        {"all bits done", Both, 0, 1, 1, 0},
        {"one bit of two", One, One, 1, 0, 0},
        {"received, not done", 0, Both, 1, 0, 1},
        {"an empty filter never matches", Both, Both, 0, 0, 0},
    };
    for (const FCase& C : Cases)
    {
        // Word 0 holds done actions and word 1 received ones. Each check reads its own word, so
        // Both in one of them must not satisfy the other.
        Sheets->Unit(3).km_logic_array[0] = C.Done;
        Sheets->Unit(3).km_logic_array[1] = C.Received;
        EXPECT_EQ(LogicCommon_CheckDoneAction(3, C.Row), C.ExpectedDone) << C.Name;
        EXPECT_EQ(LogicCommon_CheckAffectedAction(3, C.Row), C.ExpectedReceived) << C.Name;
    }
}
} // namespace
