// The battle menu lists, battle messages, critical triggers, the chain and
// the battle events.
#include "Development/Src/QuorGame/Battle/Flow/BattleCritical.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleEncount.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleIdle.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleMenuList.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleMessage.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <string>
#include <vector>

namespace
{
using FSequenceRow = FQuorPlanDatat_battle_sequence_listSt;
using FListRow = FQuorPlanDatat_battle_menu_action_listSt;
using FMainRow = FQuorPlanDatat_battle_mainworkSt;
using FSystemRow = FQuorPlanDatat_system_workSt;

// Common stage for the tests below: party units 0, 1 and 5 against monsters 40 and 41. A union has
// five unit places, so unit 5 stands in union 1 and units 40 and 41 in union 8.
class BattleFlowEvents : public FBattleTest
{
protected:
    void SetUp() override
    {
        FBattleTest::SetUp();
        Sheets->Rows<FSequenceRow>(PLANDTID_t_battle_sequence_list, 8);
        Sheets->Rows<FListRow>(PLANDTID_t_battle_menu_action_list, 6);
        Sheets->Rows<FSystemRow>(PLANDTID_t_system_work, 1);
        Sheets->Rows<FQuorPlanDatat_battle_menu_ct_infoSt>(PLANDTID_t_battle_menu_ct_info, 1);
        Sheets->Rows<FQuorPlanDatat_debug_varnikSt>(PLANDTID_t_debug_varnik, 1);
        Sheets->Row<FQuorPlanDatat_debug_varnikSt>(PLANDTID_t_debug_varnik, 0).km_ct_auto_rate_fix = -1;
        // Type 0 is a real action, so entries a test does not fill are set to -1 to keep them from
        // counting as one.
        for (int32 L = 0; L < 8; ++L)
            Seq(L).km_command_type = -1;
        for (int32 Unit : {0, 1, 5})
            Sheets->EnterUnit(Unit, Unit);
        for (int32 Unit : {40, 41})
            Sheets->EnterUnit(Unit, -1, 0);
        // A different command for each unit lets a list row be traced to its caster: unit 0 has
        // 20, unit 40 has 60.
        for (int32 Unit : {0, 1, 5, 40, 41})
            Sheets->Unit(Unit).km_command = s_short(20 + Unit);
        Sheets->Union(8).km_union_type = 3;
    }
    FSequenceRow& Seq(int32 L) { return Sheets->Row<FSequenceRow>(PLANDTID_t_battle_sequence_list, L); }
    FListRow& List(int32 R) { return Sheets->Row<FListRow>(PLANDTID_t_battle_menu_action_list, R); }
    FMainRow& Main() { return Sheets->Row<FMainRow>(PLANDTID_t_battle_mainwork, 0); }
    FSystemRow& System() { return Sheets->Row<FSystemRow>(PLANDTID_t_system_work, 0); }
    // Writes these four fields only. The trigger flags, reaction and work id of the entry keep
    // what they held, which the critical trigger tests have to allow for when they reuse entry 0.
    void Entry(int32 L, int32 Type, int32 Caster, int32 Target = -1, int32 Flags = 0)
    {
        Seq(L).km_command_type = Type;
        Seq(L).km_caster_unit = Caster;
        Seq(L).km_target_unit = Target;
        Seq(L).km_list_ctrl = Flags;
    }
};

// ---- Menu lists ----

TEST_F(BattleFlowEvents, ActionListTakesSingleAndMessageEntriesOnly)
{
    // One entry of each kind: an action, the lock-up move of type 1000, a message of type 100 and
    // a pre-sequence. The move is passed over, so entries 0, 2 and 3 land in list rows 1, 2 and 3.
    Entry(0, 0, 0, 41);
    Entry(1, 1000, 1);
    Entry(2, 100, 5);
    Entry(3, 0, 40, 1, SEQUENCE_SHOWS_PRE_COMMAND);
    Sheets->Unit(40).km_pre_command = 77;
    Main().km_sequence_count = 4;
    Main().km_active_union_caster = 0;
    Main().km_active_union_target = 1;
    BattleMenu_ActionList_Create();
    EXPECT_EQ(List(0).km_caster, -1) << "row 0 is not part of the list";
    EXPECT_EQ(List(1).km_caster, 0);
    EXPECT_EQ(List(1).km_turn, 1);
    EXPECT_EQ(List(1).km_action_id, 20);
    // Caster 0 belongs to union 0, the active caster union set above, and so the row is flagged as
    // its own.
    EXPECT_EQ(List(1).km_sp_flag, ACTION_LIST_OWN_UNION);
    EXPECT_EQ(List(1).km_target, 41);
    EXPECT_EQ(List(1).km_influence_union[0], 8) << "the target's union is affected";
    EXPECT_EQ(List(1).km_influence_union[1], -1);
    EXPECT_EQ(List(2).km_caster, 5) << "the lock-up move takes no place";
    EXPECT_EQ(List(2).km_turn, 2);
    // The message entry has no target of its own (-1); the list shows its caster instead.
    EXPECT_EQ(List(2).km_target, 5);
    EXPECT_EQ(List(3).km_caster, 40);
    EXPECT_EQ(List(3).km_action_id, 77) << "a pre-sequence shows the pre-command";
    EXPECT_EQ(List(4).km_caster, -1);
}

TEST_F(BattleFlowEvents, StoppedActionAndRenumbering)
{
    Entry(0, 0, 0, 41);
    Entry(1, 0, 40, 0);
    Main().km_sequence_count = 2;
    BattleMenu_ActionList_Create();
    // Changed after the list was built, so row 2 shows 9 only if the stop reads the unit again.
    Sheets->Unit(40).km_command = 9;
    EXPECT_EQ(BattleMenu_ActionList_UpdateByUnitActionStop(40), 2);
    // A stopped row is not erased: its turn becomes 0 and the old turn, 2, moves to km_turn_temp.
    // The search by caster no longer finds it, although the row is still there.
    EXPECT_EQ(List(2).km_turn, 0);
    EXPECT_EQ(List(2).km_turn_temp, 2);
    EXPECT_EQ(List(2).km_sp_flag, ACTION_LIST_STOPPED);
    EXPECT_EQ(List(2).km_action_id, 9) << "the row shows the new command";
    EXPECT_EQ(BattleMenu_ActionList_SearchByCaster(40), -1);
    EXPECT_EQ(Main().km_menu_update & 1, 1);

    // With only unit 40 left to play it becomes first; with none, every row leaves.
    BattleMenu_Action_List_Renew_Done2(1, 2, 8);
    // Renewed from entry 1 of 2, the list has only unit 40 left. It gets turn 1 and the own-union
    // flag, since 8 is passed as the union, while row 1 leaves with its old turn kept aside.
    EXPECT_EQ(List(2).km_turn, 1);
    EXPECT_EQ(List(2).km_sp_flag & ACTION_LIST_OWN_UNION, ACTION_LIST_OWN_UNION);
    EXPECT_EQ(List(1).km_turn, 0);
    EXPECT_EQ(List(1).km_turn_temp, 1);
    // Starting at entry 2 of 2 leaves nothing to play. Row 2 now saves turn 1, the one it was just
    // given, over the 2 saved before.
    BattleMenu_Action_List_Renew_Done2(2, 2, 0);
    EXPECT_EQ(List(2).km_turn, 0);
    EXPECT_EQ(List(2).km_turn_temp, 1);
}

TEST_F(BattleFlowEvents, TensionGaugeIsClamped)
{
    // Each case is the value set, the value added and the gauge wanted. -5 is raised to 0 and 1200
    // cut to 1000, and 990 + 50 = 1040 is cut as well; 400 + 100 stays 500.
    const int32 Cases[][3] = {{-5, 0, 0}, {1200, 0, 1000}, {400, 100, 500}, {990, 50, 1000}};
    for (const auto& C : Cases)
    {
        BattleMenu_SetMainTensionGauge(C[0]);
        BattleMenu_AddMainTensionGauge(C[1]);
        EXPECT_EQ(Main().km_tension_menu, C[2]) << C[0] << " + " << C[1];
        EXPECT_EQ(Main().km_tension_internal, C[2]);
    }
}

TEST_F(BattleFlowEvents, UnionMarkerFramesAndDraws)
{
    // The caster's units do not face the target union yet, and the caster is not locked up.
    for (s_char& L : Sheets->Union(0).km_lockup)
        L = -1;
    Sheets->Rows<FIdleRow>(PLANDTID_t_battle_idle_list, BATTLE_UNIT_COUNT);
    IdleBattle_Initialize();
    // One large angle answered for every unit, so that each counts as not yet facing the target.
    Builtins->Fixed(EBuiltin::_Prog_GetUnitDiffAngle, 20000);
    auto Idle = [&](int32 U) -> FIdleRow& { return Sheets->Row<FIdleRow>(PLANDTID_t_battle_idle_list, U); };
    Sheets->Union(0).km_navi_pos_x = 0x12345;
    Sheets->Union(0).km_navi_pos_y = -7;
    Main().km_turn = 2;
    Script_BattleMenu_SetUnionMarker(0, 8);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_RunUnionCameraVorl)[0].Args, (std::vector<int32>{0, 8, 55}));
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_CutSequenceVorlCamera), 1);
    // The centre keeps 16 bits: 0x12345 loses its top digit and becomes 0x2345, while -7 fits and
    // keeps its sign.
    EXPECT_EQ(Main().km_all_union_center_x, 0x2345);
    EXPECT_EQ(Main().km_all_union_center_y, -7);
    // They turn to the target union: the leader at once, the others after a wait.
    EXPECT_EQ(Idle(0).km_command, IDLE_COMMAND_TURN);
    EXPECT_EQ(Idle(0).km_list_ctrl, IDLE_LIST_TURNING);
    EXPECT_EQ(Idle(1).km_command, IDLE_COMMAND_WAIT);
    EXPECT_EQ(Idle(1).km_list_ctrl, IDLE_LIST_WAIT_TURN);
    // Clears the turn commands of the first call; otherwise unit 0 would still hold one at the
    // check for no caster.
    IdleBattle_Initialize();
    // Without a caster the centre is that of all entered unions (0, 1, 8).
    const int32 Positions[][3] = {{0, 100, -30}, {1, 200, 0}, {8, 600, -60}};
    for (const auto& P : Positions)
    {
        Sheets->Union(P[0]).km_navi_pos_x = P[1];
        Sheets->Union(P[0]).km_navi_pos_y = P[2];
    }
    // Union 2 would pull the x centre far off if it were counted. Without it the mean is (100 +
    // 200 + 600) / 3 = 300, and for y (-30 + 0 - 60) / 3 = -30.
    Sheets->Union(2).km_navi_pos_x = 9000; // not entered
    Script_BattleMenu_SetUnionMarker(-1, 8);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_CutSequenceVorlCamera), 1) << "the camera is cut once";
    EXPECT_EQ(Main().km_all_union_center_x, 300);
    EXPECT_EQ(Main().km_all_union_center_y, -30);
    EXPECT_EQ(Idle(0).km_command, IDLE_COMMAND_NONE) << "no caster to turn";
    Builtins->Clear();
    BattleMenu_DrawUnionMarker();
    const auto Draws = Builtins->CallsOf(EBuiltin::_Prog_DrawUnitIndicater);
    // There is one draw for each of union 8's five places, although only units 40 and 41 have
    // entered.
    ASSERT_EQ(Draws.size(), 5u) << "only the target union is marked";
    EXPECT_EQ(Draws[0].Args, (std::vector<int32>{40, -0x10000, 1}));
}

// ---- Messages ----

class BattleMessages : public BattleFlowEvents
{
protected:
    using FCtrl = FQuorPlanDatabattle_message_ctrlSt;
    using FPage = FQuorPlanDatabattle_message_tableSt;
    void SetUp() override
    {
        BattleFlowEvents::SetUp();
        Sheets->Rows<FQuorPlanDatat_battle_message_workSt>(PLANDTID_t_battle_message_work, 1);
        Sheets->Rows<FQuorPlanDatat_battle_location_countSt>(PLANDTID_t_battle_location_count, 71);
        Sheets->Rows<FPage>(PLANDTID_battle_message_table, 4);
        // Message row 0 runs over pages 0 and 1, and row 2 is a message of one page. The numbers
        // 10 to 12 and 20 to 22 are what the opened windows are later compared with.
        Page(0) = {2, 0, 10, 11, 12, 0, 0, 0, 0};
        Page(1) = {0, 0, 20, 21, 22, 0, 0, 0, 0};
        Page(2) = {1, 0, 30, 0, 0, 1, 0, 0, 0}; // guest only
        Builtins->Fixed(EBuiltin::_Prog_GetBattleLocationIndex, -1);
        BattleMessage_Init();
    }
    FPage& Page(int32 R) { return Sheets->Row<FPage>(PLANDTID_battle_message_table, R); }
    // Fills Count rows that all match a pool made with (-1, 0, 1). Tests then spoil single fields
    // to shut a row out. A second call writes every field again and so undoes such changes.
    void Ctrls(int32 Count)
    {
        Sheets->Rows<FCtrl>(PLANDTID_battle_message_ctrl, Count);
        for (int32 R = 0; R < Count; ++R)
        {
            FCtrl& C = Sheets->Row<FCtrl>(PLANDTID_battle_message_ctrl, R);
            C.km_special_battle_id = -1;
            C.km_turn_key = 0;
            C.km_location_id = -1;
            C.km_special_cond = -1;
            C.km_message_row = 0;
            C.km_talk_row = -1;
        }
    }
    FCtrl& Ctrl(int32 R) { return Sheets->Row<FCtrl>(PLANDTID_battle_message_ctrl, R); }
    // Steps until idle (at most Frames frames); the frames taken.
    int32 Run(int32 Frames = 50)
    {
        // The result is the index of the frame on which the step reports idle: 0 when nothing was
        // left to play, -1 when Frames ran out. A result above 0 therefore proves both that
        // something played and that it ended.
        BattleMessage_StartMessage();
        for (int32 F = 0; F < Frames; ++F)
            if (BattleMessage_Step(1))
                return F;
        return -1;
    }
};

TEST_F(BattleMessages, PoolTakesEightMatchesInSheetOrder)
{
    Ctrls(10);
    Ctrl(1).km_turn_key = 3;          // another turn
    Ctrl(2).km_special_battle_id = 4; // another battle
    // Ten rows less the two spoiled ones fill the pool exactly, so no warning is due yet.
    EXPECT_EQ(BattleMessage_CreateMessagePool(-1, 0, 1), 8);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Warning), 0);
    // Resets rows 1 and 2, and now all ten match: rows 0 to 7 are taken, and rows 8 and 9 give one
    // warning each.
    Ctrls(10);
    EXPECT_EQ(BattleMessage_CreateMessagePool(-1, 0, 1), 8);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Warning), 2) << "the ninth and tenth are dropped";
    const auto& W = Sheets->Row<FQuorPlanDatat_battle_message_workSt>(PLANDTID_t_battle_message_work, 0);
    // The pool holds sheet rows, so its last place names row 7.
    EXPECT_EQ(W.km_pool[7], 7);
    // After a sequence only rows for every check match.
    Ctrl(3).km_turn_key = -1;
    EXPECT_EQ(BattleMessage_CreateMessagePool(-1, 1, 0), 1);
}

TEST_F(BattleMessages, PagesPlayAndGuestOnlyPagesAreSkipped)
{
    Sheets->Rows<FIdleRow>(PLANDTID_t_battle_idle_list, BATTLE_UNIT_COUNT);
    IdleBattle_Initialize();
    IdleBattle_SetWait_Core(0, 40, 100); // unit 0 waits on its idle timeline
    // Marks the waiting unit's timeline as playing, which is what gives the pause something to
    // delete.
    Sheets->Row<FIdleRow>(PLANDTID_t_battle_idle_list, 0).km_list_ctrl = IDLE_LIST_ACTIVE;
    Ctrls(2);
    // This row still enters the pool, which is why two are counted; its page is passed over only
    // when the messages play.
    Ctrl(1).km_message_row = 2;
    ASSERT_EQ(BattleMessage_CreateMessagePool(-1, 0, 1), 2);
    // Every question whether the window has ended is answered yes, so the pages move on without
    // input.
    Builtins->Fixed(EBuiltin::_PellMenu_IsEndSystemMessage, 1);
    EXPECT_GT(Run(), 0);
    const auto Opened = Builtins->CallsOf(EBuiltin::_PellMenu_SystemMessage);
    ASSERT_EQ(Opened.size(), 2u) << "the guest page opens no window";
    EXPECT_EQ(Opened[0].Args, (std::vector<int32>{10, 11, 12, 0}));
    EXPECT_EQ(Opened[1].Args, (std::vector<int32>{20, 21, 22, 0}));
    // The idle battle paused for the pages (its playing timeline deleted) and restarted after them.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_IdleVorl_Delete), 1);
    EXPECT_NE(Sheets->Row<FIdleRow>(PLANDTID_t_battle_idle_list, 0).km_list_ctrl, IDLE_LIST_PAUSED);
}

TEST_F(BattleMessages, OneTimeMessagePlaysOnce)
{
    Ctrls(1);
    Ctrl(0).km_special_cond = 5; // a side attack occurred
    Main().km_occ_side_attack = 1;
    // Asked before the message has played, because afterwards its flag alone would give 0 and
    // prove nothing about battle 0. The row's own battle id is -1, so the refusal does not come
    // from a different id.
    EXPECT_EQ(BattleMessage_CreateMessagePool(0, 0, 1), 0) << "never in special battle 0";
    ASSERT_EQ(BattleMessage_CreateMessagePool(-1, 0, 1), 1);
    Builtins->Fixed(EBuiltin::_PellMenu_IsEndSystemMessage, 1);
    Run();
    EXPECT_EQ(System().km_btl_msg_side_attack, 1);
    EXPECT_EQ(BattleMessage_CreateMessagePool(-1, 0, 1), 0) << "its flag keeps it out";
}

// ---- Critical triggers ----

class BattleCriticalTrigger : public BattleFlowEvents
{
protected:
    // Entry 0 is unit 0 striking 41, with both triggers enabled and work row 1 behind it. Type 1
    // in that row is a trigger the player answers; a test below changes it to 3.
    void SetUp() override
    {
        BattleFlowEvents::SetUp();
        Sheets->Work(1).km_CT_TYPE = 1;
        Entry(0, 0, 0, 41);
        Seq(0).km_calc_work_id = 1;
        Seq(0).km_ct1_enable = 1;
        Seq(0).km_ct2_enable = 1;
    }
    FQuorPlanDatat_battle_menu_ct_infoSt& Input()
    {
        return Sheets->Row<FQuorPlanDatat_battle_menu_ct_infoSt>(PLANDTID_t_battle_menu_ct_info, 0);
    }
};

TEST_F(BattleCriticalTrigger, OffenceWindowAndOutcome)
{
    // A queued random number makes the window repeatable; 22 to 32 are the frames that go with 14.
    Builtins->Queue(EBuiltin::_Prog_GetRandom, {14});
    Script_CT1Start(0, 0, 0, 0);
    EXPECT_EQ(Input().km_input_start, 22);
    EXPECT_EQ(Input().km_input_end, 32);
    EXPECT_EQ(Input().km_unit, 0);
    const auto Open = Builtins->CallsOf(EBuiltin::_Prog_StartCriticalTriggerInput);
    ASSERT_EQ(Open.size(), 1u);
    EXPECT_EQ(Open[0].Args[4], 40);
    EXPECT_EQ(Open[0].Args[6], 0) << "offence";
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_RunCommonVorlBindCasterTarget)[0].Args,
              (std::vector<int32>{0, 41, CT_OFFENCE_VORL, -1}));

    // The last argument tells the outcome. A success raises bit 0 of km_ct_temp, asks for a new
    // action order and counts towards the achievement; the failure further down only has to raise
    // its own counter.
    Script_CT1End(0, 0, 1);
    EXPECT_EQ(System().km_critical_offence_success, 1);
    EXPECT_EQ(Main().km_ct_temp & 1, 1);
    EXPECT_EQ(Main().km_action_order_replace, 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Achievement_CountAdd), 1);
    Script_CT1End(0, 0, 0);
    EXPECT_EQ(System().km_critical_offence_failed, 1);
}

TEST_F(BattleCriticalTrigger, AutomaticAndMonsterTriggers)
{
    Sheets->Work(1).km_CT_TYPE = 3; // decided as a success
    Script_CT1Start(0, 0, 0, 0);
    const auto Open = Builtins->CallsOf(EBuiltin::_Prog_StartCriticalTriggerInput);
    ASSERT_EQ(Open.size(), 1u);
    // An automatic trigger still opens the input, but with no button to press, and its success is
    // counted in the system work like a pressed one.
    EXPECT_EQ(Open[0].Args[1], 0) << "no button";
    EXPECT_EQ(Open[0].Args[5], 100);
    Script_CT1End(0, 0, 1);
    EXPECT_EQ(System().km_critical_offence_success, 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_Achievement_CountAdd), 0) << "not for an automatic trigger";

    // Forgets the input opened for unit 0, so the count of zero below speaks for the monster
    // alone.
    Builtins->Clear();
    Entry(1, 0, 41, 40);
    // The trigger is enabled on purpose: the zeros that follow must come from the caster being a
    // monster, not from a disabled entry. The success count stays at the 1 reached above.
    Seq(1).km_ct1_enable = 1;
    EXPECT_EQ(Script_CT1Start(1, 0, 0, 0), 0);
    EXPECT_EQ(Script_CT1End(1, 0, 1), 0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_StartCriticalTriggerInput), 0) << "a monster has no trigger";
    EXPECT_EQ(System().km_critical_offence_success, 1);
}

TEST_F(BattleCriticalTrigger, DefenceSuccessTurnsIntoACounter)
{
    // Turns the strike around, so that unit 0 is now the target and the second trigger, the
    // defence, applies.
    Entry(0, 0, 41, 0);
    Seq(0).km_calc_work_id = 1;
    Seq(0).km_ct2_enable = 1;
    Script_CT2Start(0, 0, 0, 0);
    EXPECT_EQ(Input().km_input_start, 12);
    EXPECT_EQ(Input().km_input_end, 21);
    const struct
    {
        int32 Reaction, Counter;
    } Cases[] = {{3, CT_COUNTER}, {4, CT_COUNTER_WEAPON_BASH}, {5, CT_COUNTER_SHIELD_BASH}};
    for (const auto& C : Cases)
    {
        Seq(0).km_reaction = C.Reaction;
        // A success gives the entry another work id, so each case starts again from 1. The last
        // part of this test relies on that too: an id still at 1 means nothing was computed.
        Seq(0).km_calc_work_id = 1;
        Script_CT2End(0, 0, 1);
        EXPECT_EQ(Seq(0).km_counter_action, C.Counter) << C.Reaction;
        EXPECT_EQ(Seq(0).km_reaction_sub, 1);
    }
    // Another reaction is reported and computes nothing.
    Seq(0).km_reaction = 1;
    // The loop leaves the shield bash counter in this field; with -1 in its place an unwanted
    // counter would show.
    Seq(0).km_counter_action = -1;
    Seq(0).km_calc_work_id = 1;
    Builtins->Clear();
    Script_CT2End(0, 0, 1);
    EXPECT_EQ(Builtins->FailedAsserts().back(), "Invalid CT2 Success detected.\n");
    EXPECT_EQ(Seq(0).km_calc_work_id, 1);
    EXPECT_EQ(Seq(0).km_counter_action, -1);
}

TEST_F(BattleCriticalTrigger, ComboPullsTheNextAllyAhead)
{
    // After entry 0 the casters are 1, 40, 41, 5, 40. Unit 5 in entry 4 is the next ally behind an
    // enemy, so the monsters' entries 2, 3 and 5 are set back and entry 4 follows entry 1
    // directly.
    Seq(0).km_command_type = -2; // the entry that has played
    Entry(1, 0, 1, 41);
    Entry(2, 0, 40, 0);
    Entry(3, 0, 41, 1);
    Entry(4, 0, 5, 40);
    Entry(5, 0, 40, 5);
    EXPECT_EQ(BattleSequence_CheckCTSuccess(0, 6), 1);
    EXPECT_EQ(BattleSequence_DoCTSuccess(0, 6), 1);
    std::vector<int32> Back;
    for (const FBuiltinCall& C : Builtins->CallsOf(EBuiltin::_Prog_SetBackBtlCmd))
        Back.push_back(C.Args[0]);
    EXPECT_EQ(Back, (std::vector<int32>{2, 3, 5}));
    EXPECT_EQ(Seq(4).km_list_ctrl, CT_FOLLOW_UP_LIST_CTRL);
    EXPECT_EQ(Seq(1).km_list_ctrl, 0) << "leading allies stay";
    EXPECT_EQ(Main().km_sequence_renew_order, 1);
    // Now the one ally left, in entry 1, already stands before all enemies, so there is nobody to
    // pull ahead and the check answers 0.
    Seq(4).km_caster_unit = 40;
    EXPECT_EQ(BattleSequence_CheckCTSuccess(0, 6), 0) << "no ally after the enemies";
}

// ---- Chain and events ----

TEST_F(BattleFlowEvents, ChainCountsUpToItsCap)
{
    // The first step reaches 9999 and the second is held there. It is held silently, since the
    // only report expected at the end is the one for setting 10000.
    BattleChain_Set(9998);
    BattleChain_AddOne();
    BattleChain_AddOne();
    EXPECT_EQ(BattleChain_GetChainCount(), 9999);
    EXPECT_EQ(System().km_battle_chain_count_now, 9999);
    EXPECT_EQ(System().km_battle_chain_count_max, 9999);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_Achievement_CountSet).back().Args,
              (std::vector<int32>{2, 9999}));
    // A reset clears the running chain but not the highest count reached.
    BattleChain_Reset();
    EXPECT_EQ(BattleChain_GetChainCount(), 0);
    EXPECT_EQ(System().km_battle_chain_count_max, 9999);
    BattleChain_Set(10000);
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"Invalid chain count detected.(max)\n"});
}

TEST_F(BattleFlowEvents, EventsStartOnTheirFlagAndEndOnTheEndFlag)
{
    // Only flag 106075 is raised, and it belongs to event type 2. Any other flag, the end flag
    // included, reads 0 until the fixed answer further down replaces this one.
    Builtins->Answer(EBuiltin::_Prog_GetGlobalFlag,
                     [](const BuiltinArgs& A) { return A.Int(1) == 106075 ? 1 : 0; });
    const int32 Requested[] = {0, 0, 1, 0, 0};
    for (int32 Type = 0; Type < BATTLE_EVENT_COUNT; ++Type)
        EXPECT_EQ(BattleEventCtrl_CheckStartEvent(Type), Requested[Type]) << Type;
    // Five is the first type past the list: it is reported once and answers 0, as an event that is
    // not requested does.
    EXPECT_EQ(BattleEventCtrl_CheckStartEvent(5), 0);
    EXPECT_EQ(Builtins->FailedAsserts().size(), 1u);

    // With no event running the end check answers 1, so a caller waiting for the end is not held
    // up.
    EXPECT_EQ(BattleEventCtrl_CheckEndEvent(0), 1) << "no event running";
    BattleEventCtrl_StartEvent(2);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_ZevBGP_SequenceEnd), 1);
    EXPECT_EQ(BattleEventCtrl_CheckEndEvent(0), 0);
    EXPECT_EQ(BattleEventCtrl_CheckEndEvent(1), 0) << "a unit still waits for its model";
    // Raises the end flag along with all others. The check then reports the end but leaves the
    // event running; BattleEventCtrl_EndEvent is what clears it.
    Builtins->Fixed(EBuiltin::_Prog_GetGlobalFlag, 1);
    EXPECT_EQ(BattleEventCtrl_CheckEndEvent(0), 1);
    BattleEventCtrl_EndEvent();
    EXPECT_EQ(Main().km_event_running, 0);
}

TEST_F(BattleFlowEvents, FadeInPlaysOncePerBattle)
{
    Builtins->Fixed(EBuiltin::_Prog_RunEncounterVorl, 70);
    EXPECT_EQ(BattleEncounter_PlayEncountVorl(-1, 1), 70);
    EXPECT_EQ(Main().km_encount_vorl_kind, 1);
    EXPECT_EQ(BattleEncounter_PlayEncounterFadeInVorl(-1), 70);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_SetLoopEndVorl)[0].Args, std::vector<int32>{70});
    // The second request finds the fade-in already used and answers -1, and the total of two runs
    // below is the encounter's own and a single fade-in.
    EXPECT_EQ(BattleEncounter_PlayEncounterFadeInVorl(-1), -1);
    EXPECT_EQ(BattleEncounter_PlayEncounterFadeInVorl(3), -1) << "whichever step asks first";
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_RunEncounterVorl), 2);
}

TEST_F(BattleFlowEvents, KismetOperations)
{
    EXPECT_EQ(Script_BattleEventCtrl_IsPlayingReinForceVorl(), 0) << "nothing started";
    Builtins->Fixed(EBuiltin::_Prog_RunCommonVorl, 5);
    // The answers serve the two polls below in turn: first still running, then over. The poll that
    // sees the end also puts km_reinforce_vorl back to -1.
    Builtins->Queue(EBuiltin::_Prog_IsRunningVorl, {1, 0});
    Script_BattleEventCtrl_PlayReinForceVorl(1);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_RunCommonVorl)[0].Args, (std::vector<int32>{84, -1}));
    EXPECT_EQ(Script_BattleEventCtrl_IsPlayingReinForceVorl(), 1);
    EXPECT_EQ(Script_BattleEventCtrl_IsPlayingReinForceVorl(), 0);
    EXPECT_EQ(Main().km_reinforce_vorl, -1);

    // Every enemy row is free but union 8's: 7 free, 6 offered; none with one free.
    EXPECT_EQ(Script_BattleEventCtrl_GetMonsterUnionCount(), 6);
    // Takes unions 9 to 14 and leaves one enemy row free. One free row is always held back from
    // the offer: 7 free give 6, and 1 free gives 0.
    for (int32 N = 9; N < 15; ++N)
        Sheets->Union(N).km_is_enable = 1;
    EXPECT_EQ(Script_BattleEventCtrl_GetMonsterUnionCount(), 0);

    const int32 Pawns[][2] = {{40, 2}, {0, 0}};
    for (const auto& P : Pawns)
        EXPECT_EQ(Script_BattleEventCtrl_GetPawnType(P[0]), P[1]) << P[0];

    Sheets->Rows<FQuorPlanDataevent_moralsSt>(PLANDTID_event_morals, 1);
    // The moral change is added to the tension gauge: 500 - 30 = 470. A result of 0 means it was
    // applied, while row 1 of this one-row sheet answers 1.
    Sheets->Row<FQuorPlanDataevent_moralsSt>(PLANDTID_event_morals, 0).km_moral = -30;
    Main().km_tension_menu = 500;
    EXPECT_EQ(Script_BattleEventCtrl_ChangeMoral(0), 0);
    EXPECT_EQ(Main().km_tension_menu, 470);
    EXPECT_EQ(Script_BattleEventCtrl_ChangeMoral(1), 1) << "a row outside the sheet";

    // Push type 1 selects menu situation 9. Type 3 is not a known one and is reported, with the
    // text recorded as its bare format, %d included.
    Script_BattleEventCtrl_BattleMenuPush(1);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_PellMenu_SetSituationNo).back().Args, std::vector<int32>{9});
    Script_BattleEventCtrl_BattleMenuPush(3);
    EXPECT_EQ(Builtins->FailedAsserts(), std::vector<std::string>{"Invalid PushType(val = %d)"});
}
} // namespace
