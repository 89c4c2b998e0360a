/*
 * Draws the battle debug panels over in-memory sheets and checks the text, tiles and built-in
 * calls that result. A test enters units or writes union and main-work rows, calls one draw or
 * report function, then looks text up by its screen position or compares the whole tile list.
 * Reports that draw nothing are judged by their return value and by the recorded built-in calls.
 * The sheets hold the state shared by set-up and drawing, so rows must be prepared before the
 * call, and output of an earlier drawing must be dropped before the next one is judged.
 */
#include "Development/Src/QuorGame/Battle/Debug/DebugDisplays.h"

#include "Development/Src/QuorGame/Battle/Flow/BattleEntry.h"
#include "Tests/Development/Src/QuorGame/Battle/Debug/DebugScreenFixture.h"

#include <string>
#include <vector>

namespace
{
using FMainRow = FQuorPlanDatat_battle_mainworkSt;
using FSequenceRow = FQuorPlanDatat_battle_sequence_listSt;

// Adds a sequence list of eight rows and an empty terminate handle to the base fixture. Main() and
// Seq() fetch their row anew at each call and hand out a reference, so assignments go straight
// into the sheet.
class DebugDisplays : public FDebugScreenTest
{
protected:
    void SetUp() override
    {
        // Comes first because the next lines already use Sheets, which this class takes from its
        // base.
        FDebugScreenTest::SetUp();
        Sheets->Rows<FSequenceRow>(PLANDTID_t_battle_sequence_list, 8);
        // -1 is the cleared state that DebugBattleMain_InitTerminateVorl also writes.
        Main().km_terminate_vorl = -1;
    }
    FMainRow& Main() { return Sheets->Row<FMainRow>(PLANDTID_t_battle_mainwork, 0); }
    FSequenceRow& Seq(int32 I) { return Sheets->Row<FSequenceRow>(PLANDTID_t_battle_sequence_list, I); }
    // Target 41, action 7 and calc id 2 are the same in each queued row, which is why the expected
    // lines share "0041 0007" and "Calc=02".
    void Queue(int32 I, int32 Command, int32 Caster, int32 Flags)
    {
        // Resets the whole row so that fields not assigned below are zero, whatever the slot held
        // before.
        Seq(I) = {};
        Seq(I).km_command_type = Command;
        Seq(I).km_caster_unit = Caster;
        Seq(I).km_target_unit = 41;
        Seq(I).km_action = 7;
        Seq(I).km_list_ctrl = Flags;
        Seq(I).km_calc_work_id = 2;
    }
};

// The three presses lead from mode 0 through 1 and 2 back to 0. The mode must move even though the
// debug battle suppresses all output.
TEST_F(DebugDisplays, TheDisplayButtonCyclesTheModeButADebugBattleDrawsNothing)
{
    Sheets->DebugWork(0).km_debug_battle_on = 1;
    Main().km_main_step = 3; // the debug menu's step
    for (int32 Expected : {1, 2, 0})
    {
        Frame();
        Press(14);
        Script_StepBattleMain();
        EXPECT_EQ(Sheets->DebugWork(0).km_debug_disp_mode, Expected);
        EXPECT_TRUE(Texts.empty());
        EXPECT_TRUE(Tiles.empty());
    }
    // Out of a debug battle the frame draws the mode it switched to.
    Sheets->DebugWork(0).km_debug_battle_on = 0;
    // The loop left the mode at 0, so one more press gives 1. The text at (0, 82) belongs to the
    // enemy entry panel, and -1 stands for a union that has not entered.
    Frame();
    Press(14);
    Script_StepBattleMain();
    EXPECT_EQ(Sheets->DebugWork(0).km_debug_disp_mode, 1);
    EXPECT_EQ(TextAt(0, 82), "[N08]:-1");
}

// One known position stands for each panel: (860, 400) for union status, (0, 432) for tension and
// (0, 82) for enemy entry. Mode 1 draws the first and the last, mode 2 the tension panel, and mode
// 0 none of the three.
TEST_F(DebugDisplays, EachModeDrawsItsOwnPanels)
{
    Sheets->EnterUnit(0, 0);
    Sheets->Union(0).km_tension = 55;
    struct FCase
    {
        int32 Mode;
        bool bStatus, bTension;
    };
    for (const FCase& C : {FCase{0, false, false}, FCase{1, true, false}, FCase{2, false, true}})
    {
        // Begins a new frame per mode; text left from mode 1 would otherwise still be found while
        // mode 2 is checked.
        Frame();
        Sheets->DebugWork(0).km_debug_disp_mode = C.Mode;
        DebugScript_BattleMain_DrawDebugWindow(0);
        // rfind with position 0 can match only at the start, so this is a prefix test that leaves
        // the rest of the line open. Comparing the result with a bool checks absence as well as
        // presence.
        EXPECT_EQ(TextAt(860, 400).rfind("[Union:00] Stat", 0) == 0, C.bStatus) << "mode " << C.Mode;
        EXPECT_EQ(TextAt(0, 432) == "Union00 : 0055 ->", C.bTension) << "mode " << C.Mode;
        EXPECT_EQ(TextAt(0, 82) == "[N08]:-1", C.bStatus) << "mode " << C.Mode;
    }
}

TEST_F(DebugDisplays, SequenceLinesShowTheirFlagsInHexadecimal)
{
    Main().km_sequence_count = 4;
    Main().km_sequence_now = 1;
    Queue(0, 12, 3, 0x1A);
    Queue(1, 5, 45, 0x2B);
    Queue(2, -1, 0, 0);
    Queue(3, -5, 0, 0);
    // Reports a running sequence; with argument 0 and nothing running the panel would draw
    // nothing.
    Builtins->Fixed(EBuiltin::_Prog_IsRunBtlCmdSeq, 1);
    DebugScript_BattleMain_DrawSequence(0);
    EXPECT_EQ(TextAt(440, 128), "  Seq 00 : Cmd=0012 : P=0003 0041 0007 SP=0x001a Calc=02");
    EXPECT_EQ(TextAt(440, 146), "> Seq 01 : Cmd=0005 : P=0045 0041 0007 SP=0x002b Calc=02");
    EXPECT_EQ(TextAt(440, 164), "-------------------");
    EXPECT_EQ(TextAt(440, 182), "+++++++++++++++++++");
    // A party caster's line is blue, an enemy's red; empty slots have none.
    EXPECT_EQ(Tiles,
              (std::vector<FDrawnTile>{{440, 128, 420, 14, 0x7F3F3FFFu}, {440, 146, 420, 14, 0x7FFF3F3Fu}}));
}

// Steps 11 and 12 give the prefix "Pre ", 20 and 21 give "Post ", and 13 gives none. The sequence
// count stays 0 here, hence IsEmpty = 1.
TEST_F(DebugDisplays, SequenceHeaderNamesThePhaseOfTheBattleStep)
{
    Builtins->Fixed(EBuiltin::_Prog_IsRunBtlCmdSeq, 1);
    struct FCase
    {
        int32 Step;
        const char* Header;
    };
    for (const FCase& C : {FCase{11, "Pre SequenceCount = 0, Lock : 0, IsEmpty = 1"},
                           FCase{12, "Pre SequenceCount = 0, Lock : 0, IsEmpty = 1"},
                           FCase{20, "Post SequenceCount = 0, Lock : 0, IsEmpty = 1"},
                           FCase{21, "Post SequenceCount = 0, Lock : 0, IsEmpty = 1"},
                           FCase{13, "SequenceCount = 0, Lock : 0, IsEmpty = 1"}})
    {
        // The header is drawn at the same position for each step, so the previous one has to go
        // before TextAt looks there.
        Texts.clear();
        Main().km_battle_step = C.Step;
        DebugScript_BattleMain_DrawSequence(0);
        EXPECT_EQ(TextAt(440, 110), C.Header) << "step " << C.Step;
    }
}

// A queued row alone does not bring up the panel: it takes a running sequence or a nonzero
// argument.
TEST_F(DebugDisplays, SequencePanelIsQuietWhileNothingPlays)
{
    Main().km_sequence_count = 1;
    Queue(0, 1, 0, 0);
    DebugScript_BattleMain_DrawSequence(0);
    EXPECT_TRUE(Texts.empty());
    // A waiting preload shows the panel.
    DebugScript_BattleMain_DrawSequence(1);
    EXPECT_FALSE(TextAt(440, 110).empty());
}

TEST_F(DebugDisplays, EnemyEntryPanelHasColumnsForUnionsEightToFourteen)
{
    Sheets->EnterUnit(40, -1, 3); // union 8, enabled
    Sheets->EnterUnit(45, -1, 3); // union 9, down
    Builtins->SetUnionStatus(9, 2);
    Sheets->EnterUnit(75, -1, 3); // union 15
    DebugScript_BattleMain_DrawEnemyEntryStat();
    EXPECT_EQ(TextAt(0, 82), "[N08]:0");
    EXPECT_EQ(TextAt(64, 82), "[N09]:1");
    EXPECT_EQ(TextAt(128, 82), "[N10]:-1");
    EXPECT_EQ(TextAt(0, 98), "T40:13"); // entry, monster, model
    EXPECT_EQ(TextAt(0, 114), "T41:0");
    EXPECT_EQ(TextAt(384, 162), "T74:0");
    // Union 15 was entered above, so its absence comes from the column limit and not from an empty
    // union.
    for (const FDrawnText& T : Texts)
        EXPECT_EQ(T.Text.find("15"), std::string::npos) << T.Text;
    EXPECT_EQ(Texts.size(), 7u * 6u);
}

// Union U has its row at y = 432 + 16 * U, so union 2 is at 464. Its units are 10 to 14, and slot
// S is drawn at x = 124 + 48 * S. A unit that is down keeps its value and gains "(x)".
TEST_F(DebugDisplays, MoralePanelMarksTheDeadAndTheActiveUnion)
{
    Sheets->EnterUnit(10, 0);
    Sheets->EnterUnit(11, 1);
    Sheets->EnterUnit(13, 2);
    Sheets->Union(2).km_tension = 120;
    Sheets->Unit(10).km_tension = 30;
    Sheets->Unit(11).km_tension = 40;
    Sheets->Unit(13).km_tension = 50;
    Builtins->SetUnitStatus(11, 1); // ko
    Main().km_active_union_caster = 2;
    DebugScript_BattleMain_DrawUnionTension();
    EXPECT_EQ(TextAt(0, 464), "Union02 : 0120 ->");
    EXPECT_EQ(TextAt(124, 464), "0030    ");
    EXPECT_EQ(TextAt(172, 464), "0040(x) ");
    EXPECT_EQ(TextAt(220, 464), ""); // slot 2 has not entered
    EXPECT_EQ(TextAt(268, 464), "0050    ");
    EXPECT_EQ(Tiles, (std::vector<FDrawnTile>{{0, 464, 384, 15, 0x7FFF0000u}}));

    // An enemy union active marks no party row.
    Frame();
    Main().km_active_union_caster = 9;
    DebugScript_BattleMain_DrawUnionTension();
    EXPECT_TRUE(Tiles.empty());
}

// Lines stack by order among the enabled unions, not by union number: union 10 comes second and so
// sits at 416, right below union 0 at 400. Two unions with an HP line and a Stat line each make
// four texts.
TEST_F(DebugDisplays, UnionStatusLinesStackPerEnabledUnion)
{
    Sheets->EnterUnit(0, 0);
    Sheets->EnterUnit(2, 1);
    Sheets->EnterUnit(50, -1, 1);
    Sheets->Union(0).km_hp_now = 120;
    Sheets->Union(0).km_hp_max = 300;
    // The upper half is filled with ones to show that the Stat line prints the low 16 bits alone:
    // 0xFFFF1005 appears as 0x00001005.
    Sheets->Union(0).km_bad_status1 = int32(0xFFFF1005u);
    Sheets->Unit(0).km_hp_now = 77;
    DebugScript_BattleMain_DrawUnionStatus();
    EXPECT_EQ(TextAt(860, 128), "[Union:00] HP 0120/0300 AP 000/000/000, SId=0,10100(2)");
    EXPECT_EQ(TextAt(860, 400), "[Union:00] Stat 0x00001005 LeaderUnitHP : 0077");
    EXPECT_EQ(TextAt(860, 416).rfind("[Union:10] Stat", 0), 0u);
    EXPECT_EQ(Texts.size(), 4u);
}

// Offsets from the centre are divided by 10, cut towards zero, and drawn at two pixels a step
// around (448, 368). Union 1 lands at x = 448 + 20 * 2 = 488 and y = 368 - 9 * 2 = 350, union 9 at
// y = 368 + 21 * 2 = 410.
TEST_F(DebugDisplays, NaviMapPlacesUnionsAroundTheCentreAndBoxesThem)
{
    Main().km_all_union_center_x = 100;
    Main().km_all_union_center_y = 0;
    Sheets->Union(1).km_is_enable = 1;
    Sheets->Union(1).km_navi_pos_x = 305; // (305 - 100) / 10 = 20
    Sheets->Union(1).km_navi_pos_y = -95; // -9
    Sheets->Union(9).km_is_enable = 1;
    Sheets->Union(9).km_navi_pos_x = 100;
    Sheets->Union(9).km_navi_pos_y = 210;
    DebugBattle_DrawUnionNaviMap(2);
    EXPECT_EQ(TextAt(488, 350), "1");
    EXPECT_EQ(TextAt(448, 410), "9");
    EXPECT_EQ(TextAt(448, 368), "+");
    // The first tile is the map background. The second is the box around both unions: from 448 to
    // 488 across and from 350 to 410 down, hence 40 by 60.
    EXPECT_EQ(Tiles,
              (std::vector<FDrawnTile>{{320, 240, 256, 256, 0x7F3F3F3Fu}, {448, 350, 40, 60, 0x7F7F0000u}}));
}

// A line function returns the status it printed, or -1 when it printed nothing. Entering unit 4
// also enables union 0, which the union case with status 63 relies on.
TEST_F(DebugDisplays, StatusLinesOnlyForNamedStatusesOfPresentUnitsAndUnions)
{
    Sheets->EnterUnit(4, 0);
    Builtins->SetUnitStatus(4, 5);
    struct FCase
    {
        int32 (*Line)(int32, int32);
        int32 Index, Status, Expected;
        const char* Format;
    };
    const FCase Cases[] = {
        {&_KemDebug_DispUnitStatusInfo, 4, 5, 5, " piyo         :%d/%d/%d\n"},
        {&_KemDebug_DispUnitStatusInfo, 4, 3, -1, nullptr},  // status 3 has no name
        {&_KemDebug_DispUnitStatusInfo, 9, 0, -1, nullptr},  // not entered
        {&_KemDebug_DispUnitStatusInfo, 80, 0, -1, nullptr}, // no such unit
        {&_KemDebug_DispUnionStatusInfo, 0, 63, 63, " tyo-hissatsu    :%d/%d/%d\n"},
        {&_KemDebug_DispUnionStatusInfo, 0, 2, -1, nullptr},
        {&_KemDebug_DispUnionStatusInfo, 3, 0, -1, nullptr}, // not enabled
    };
    for (const FCase& C : Cases)
    {
        // Drops the recorded calls so that the traces belong to this case. The status set on unit
        // 4 survives, as the check after the loop needs it.
        Builtins->Clear();
        EXPECT_EQ(C.Line(C.Index, C.Status), C.Expected) << C.Index << "/" << C.Status;
        const auto Traces = Builtins->Traces();
        // A trace holds the format string with its %d marks unfilled, so printed values have to be
        // checked through the call's arguments.
        EXPECT_EQ(Traces, C.Format ? std::vector<std::string>{C.Format} : std::vector<std::string>{})
            << C.Index << "/" << C.Status;
    }
    Builtins->Clear();
    _KemDebug_DispUnitStatusInfo(4, 5);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_Printff)[0].Args[3], 1); // on
}

TEST_F(DebugDisplays, TextBlocksListEveryNamedStatusBetweenRules)
{
    Sheets->EnterUnit(4, 0);
    EXPECT_EQ(_KemDebug_DispUnitInfo(4), 4);
    auto Traces = Builtins->Traces();
    // Six heading lines, 19 named unit statuses and a closing rule. This is an ASSERT because the
    // next checks index into the vector and would read past a short one.
    ASSERT_EQ(Traces.size(), 6u + 19u + 1u);
    EXPECT_EQ(Traces[1], "UNIT%02d INFO\n");
    EXPECT_EQ(Traces.front(), Traces.back());
    Builtins->Clear();
    EXPECT_EQ(_KemDebug_DispUnionInfo(0), 0);
    EXPECT_EQ(Builtins->Traces().size(), 6u + 32u + 1u);
    EXPECT_EQ(_KemDebug_DispUnitInfo(5), -1);
    EXPECT_EQ(_KemDebug_DispUnionInfo(5), -1);
}

TEST_F(DebugDisplays, TerminateTimelineHandleIsCleared)
{
    // Starts from a value other than the -1 of SetUp, so that the write can be seen.
    Main().km_terminate_vorl = 12;
    DebugBattleMain_InitTerminateVorl();
    EXPECT_EQ(Main().km_terminate_vorl, -1);
}

// The reports go to the silent debug print: what they give back and what
// they read is what can be seen.
TEST_F(DebugDisplays, ReportsGiveTheValuesTheyPrint)
{
    Main().km_main_step = 2;
    Main().km_battle_step = 21;
    EXPECT_EQ(DebugBattle_PrintBattleStepMain(), 2);
    EXPECT_EQ(DebugBattle_PrintBattleStepSub(), 21);

    // Answers 32 for the one value 6187 and 0 for others, so a result of 32 proves what was asked
    // for.
    Builtins->Answer(EBuiltin::_Prog_GetGlobalFlag,
                     [](const BuiltinArgs& A) { return A.Int(1) == 6187 ? 32 : 0; });
    EXPECT_EQ(DebugBattle_PrintAIMapNo(), 32);
    // Drops the flag read made by the previous report, which would otherwise head the list
    // collected below.
    Builtins->Clear();
    DebugBattle_PrintConquerorFlag();
    std::vector<int32> Flags;
    for (const FBuiltinCall& C : Builtins->CallsOf(EBuiltin::_Prog_GetGlobalFlag))
        Flags.push_back(C.Args[0]);
    EXPECT_EQ(Flags, (std::vector<int32>{109016, 109015, 109014, 109013, 109012, 109011, 109010}));

    EXPECT_EQ(DebugBattle_CalcBattleUnit_UnitCharacters(7), -1);
}

TEST_F(DebugDisplays, ReportsStayInsideTheirSheets)
{
    Sheets->Rows<FQuorPlanDatat_party_equipment_weaponSt>(PLANDTID_t_party_equipment_weapon, 2);
    Sheets->Rows<FQuorPlanDatat_encount_reinforceSt>(PLANDTID_t_encount_reinforce, 2);
    Sheets->Row<FQuorPlanDatat_encount_destroy_infoSt>(PLANDTID_t_encount_destroy_info, 0).km_count = 200;
    // One index below the table, the first one past its two rows, and one far outside.
    for (int32 Index : {-1, 2, 1 << 20})
        EXPECT_EQ(DebugScript_DumpPartyWeapon(Index), -1);
    EXPECT_EQ(DebugBattle_Dump_EncountReinforce(1000), -1);
    EXPECT_EQ(Debug_ShowDestroyInfo(), -1);
    EXPECT_EQ(DebugBattle_PrintJinParam(8), -1);
    // The total of one also shows that the out-of-range calls before it gave no warning.
    EXPECT_EQ(Builtins->Warnings().size(), 1u); // the union outside the party's eight
    EXPECT_EQ(DebugScript_DumpSystemWorkCount(), -1);
    EXPECT_EQ(DebugBattle_PrintGARWithDaiji(), -1);
}
// Adventure 0 rewards key item 3 and a tool, adventure 1 only a tool,
// adventure 2 has no reward row: only adventure 0 is reported, by its name
// (string 500) and its key item's word (string 903).
TEST_F(DebugDisplays, AdventureReportListsOnlyAdventuresWithKeyItems)
{
    Sheets->Rows<FQuorPlanDataoutlet_guild_adventureSt>(PLANDTID_outlet_guild_adventure, 3, 88);
    Sheets->Rows<FQuorPlanDataoutlet_guild_adventure_rewardSt>(PLANDTID_outlet_guild_adventure_reward, 2, 32);
    Sheets->Rows<FQuorPlanDatamsg_guild_adventureSt>(PLANDTID_msg_guild_adventure, 2, 4);
    Sheets->Rows<FQuorPlanDataword_item_daijiSt>(PLANDTID_word_item_daiji, 4, 4);
    // An item key carries its type in the upper 16 bits and its row in the lower: the tool is
    // 0x890001, the key item 0x880003. Row 3 is where the word sheet gets string 903 below.
    const int32 Tool = int32((137u << 16) | 1u);
    const int32 KeyItem = int32((136u << 16) | 3u);
    // The value at offset 2 selects the message row, here row 1 with string 500. The value at
    // offset 6 selects the reward row, with -1 for none.
    Sheets->Poke<int16>(PLANDTID_outlet_guild_adventure, 0, 2, 1);
    Sheets->Poke<int16>(PLANDTID_outlet_guild_adventure, 0, 6, 0);
    Sheets->Poke<int16>(PLANDTID_outlet_guild_adventure, 1, 6, 1);
    Sheets->Poke<int16>(PLANDTID_outlet_guild_adventure, 2, 6, -1);
    // Item keys sit at offsets 4, 12, 20 and 28 of a reward row. In row 0 the key item takes the
    // second place behind a tool, so a search that stopped at the first item would miss it.
    for (int32 N : {1, 3, 5, 7})
        Sheets->Poke<int32>(PLANDTID_outlet_guild_adventure_reward, 1, 4 * N, Tool);
    Sheets->Poke<int32>(PLANDTID_outlet_guild_adventure_reward, 0, 4, Tool);
    Sheets->Poke<int32>(PLANDTID_outlet_guild_adventure_reward, 0, 12, KeyItem);
    Sheets->Poke<int32>(PLANDTID_msg_guild_adventure, 1, 0, 500);
    Sheets->Poke<int32>(PLANDTID_word_item_daiji, 3, 0, 903);
    Builtins->Fixed(EBuiltin::_Prog_PrintXlsDataString, -1);
    DebugBattle_PrintGARWithDaiji();
    std::vector<int32> Strings;
    for (const FBuiltinCall& C : Builtins->CallsOf(EBuiltin::_Prog_PrintXlsDataString))
        Strings.push_back(C.Args[0]);
    EXPECT_EQ(Strings, (std::vector<int32>{500, 903}));
}
} // namespace
