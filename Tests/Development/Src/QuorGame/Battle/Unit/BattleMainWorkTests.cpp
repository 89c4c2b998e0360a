/*
 * Exercises the battle main-work functions against a fake sheet row and recorded builtin calls.
 * Tests seed columns of that row, call the functions under test, then check the stored column, the
 * return value, the builtins that were called and the assert messages that were reported. State
 * carries over between calls inside a test, so the order of steps matters in the menu, combo and
 * job queue tests. Table-driven tests reset the row or the recorder per case where a leftover
 * would hide a result.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <functional>

namespace
{
class BattleMainWork : public FBattleTest
{
protected:
    // Returns a reference into the sheet, so tests both seed columns through it and read back what
    // the functions stored.
    FBattleMainWorkRow& Main() { return Sheets->Row<FBattleMainWorkRow>(PLANDTID_t_battle_mainwork, 0); }
    // Messages of the asserts that failed since the last Builtins->Clear(). Tests that count
    // reports clear first, otherwise earlier ones would be included.
    std::vector<std::string> Reports() const { return Builtins->FailedAsserts(); }
};

TEST_F(BattleMainWork, ClampsAndCapsOfTensionTurnAndCounters)
{
    // One row of the table: Before seeds the work row, Call runs the function, and Field picks the
    // value to compare, widened to int32 because the columns differ in size.
    struct FCase
    {
        const char* Name;
        std::function<void(FBattleMainWorkRow&)> Before;
        std::function<void()> Call;
        std::function<int32(FBattleMainWorkRow&)> Field;
        int32 Expected;
    };
    // Worked wraps: 250 + 10 = 260 does not fit in 8 bits and leaves 4, while 0x1FFFF keeps its
    // low 16 bits, 0xFFFF, which read as -1. A win counter already past its limit is pulled back,
    // 40 to 30, rather than left alone.
    const FCase Cases[] = {
        {"tension above 1000", [](auto&) {}, [] { BattleMain_SetTensionInternal(1200); },
         [](auto& M) { return M.km_tension_internal; }, 1000},
        {"tension below 0", [](auto&) {}, [] { BattleMain_SetTensionInternal(-5); },
         [](auto& M) { return M.km_tension_internal; }, 0},
        {"old tension is not clamped", [](auto&) {}, [] { BattleMain_SetTensionInternalOld(-5); },
         [](auto& M) { return M.km_tension_internal_old; }, -5},
        {"turn at the cap", [](auto& M) { M.km_turn = 9998; }, [] { BattleMain_IncBattleTurnNo(); },
         [](auto& M) { return M.km_turn; }, 9998},
        {"turn below the cap", [](auto& M) { M.km_turn = 9997; }, [] { BattleMain_IncBattleTurnNo(); },
         [](auto& M) { return M.km_turn; }, 9998},
        {"win counter reaches its limit", [](auto& M) { M.km_win_counter = 29; },
         [] { BattleMain_IncWinCounter(30); }, [](auto& M) { return M.km_win_counter; }, 30},
        {"win counter past its limit", [](auto& M) { M.km_win_counter = 40; },
         [] { BattleMain_IncWinCounter(30); }, [](auto& M) { return M.km_win_counter; }, 30},
        {"win counter below its limit", [](auto& M) { M.km_win_counter = 3; },
         [] { BattleMain_IncWinCounter(30); }, [](auto& M) { return M.km_win_counter; }, 4},
        {"frame counter wraps", [](auto& M) { M.km_battle_counter = INT_MAX; },
         [] { BattleMain_HeartBeat(); }, [](auto& M) { return M.km_battle_counter; }, INT_MIN},
        {"8-bit entry count wraps", [](auto& M) { M.km_first_entry_pc_unit_count = 250; },
         [] { BattleMain_AddFirstEntryInfoPCUnitCount(10); },
         [](auto& M) { return int32(M.km_first_entry_pc_unit_count); }, 4},
        {"16-bit tension turns keep their sign", [](auto&) {},
         [] { BattleMain_SetTensionUpTurnCount(0x1FFFF); },
         [](auto&) { return BattleMain_GetTensionUpTurnCount(); }, -1},
    };
    for (const FCase& C : Cases)
    {
        // A fresh row per case keeps a value such as the 9998 turn from leaking into the next one.
        Main() = FBattleMainWorkRow{};
        C.Before(Main());
        C.Call();
        EXPECT_EQ(C.Field(Main()), C.Expected) << C.Name;
    }
}

TEST_F(BattleMainWork, RatesArePercentOfAThousandTruncated)
{
    // The rate is value * 100 / 1000 in integers: 999 gives 99, 5 gives 0. The -15 case gives -1,
    // which fixes truncation toward zero; rounding down would give -2.
    Main().km_tension_internal = 999;
    Main().km_tension_internal_old = 1000;
    Main().km_tension_menu = 5;
    Main().km_tension_menu_old = -15;
    EXPECT_EQ(BattleMain_GetTensionInternalRate(), 99);
    EXPECT_EQ(BattleMain_GetTensionInternalOldRate(), 100);
    EXPECT_EQ(BattleMain_GetTensionMenuRate(), 0);
    EXPECT_EQ(BattleMain_GetTensionMenuOldRate(), -1);
}

TEST_F(BattleMainWork, EachOccurrenceFlagIsItsOwnByteAndClearAllClearsThem)
{
    using FPair = std::pair<int32 (*)(), int32 (*)()>;
    // Each pair is setter first, getter second. Both take no argument and return int32, so one
    // function pointer type serves for the two.
    const FPair Flags[] = {{BattleMain_occSetEnemyAdvantage, BattleMain_occGetEnemyAdvantage},
                           {BattleMain_occSetUnionDead, BattleMain_occGetUnionDead},
                           {BattleMain_occSetFumble, BattleMain_occGetFumble},
                           {BattleMain_occSetSideAttack, BattleMain_occGetSideAttack},
                           {BattleMain_occSetRearAssault, BattleMain_occGetRearAssault},
                           {BattleMain_occSetMassiveStrike, BattleMain_occGetMassiveStrike},
                           {BattleMain_occSetIntercept, BattleMain_occGetIntercept},
                           {BattleMain_occSetCharge, BattleMain_occGetCharge}};
    for (size_t I = 0; I < std::size(Flags); ++I)
    {
        Main() = FBattleMainWorkRow{};
        EXPECT_EQ(Flags[I].first(), -1);
        // All eight getters are read after a single set, so two flags sharing storage would show
        // up as an extra 1.
        for (size_t J = 0; J < std::size(Flags); ++J)
            EXPECT_EQ(Flags[J].second(), I == J ? 1 : 0) << I << " set, " << J << " read";
    }
    // The last pass above left just one flag set. All are raised here so that the clear has
    // something to remove in each.
    for (const FPair& F : Flags)
        F.first();
    BattleMain_ClearAllOcc();
    for (const FPair& F : Flags)
        EXPECT_EQ(F.second(), 0);
}

TEST_F(BattleMainWork, CriticalTriggerResultsRaiseThenClearTheCombo)
{
    EXPECT_EQ(BattleMain_ClearCTOffenceCombo(), 0);
    // A success recorded in ct_temp takes effect at the flush, and every flush that still sees it
    // adds one to the combo.
    BattleMain_SetCTTemp(1);
    BattleMain_FlushCTTemp();
    EXPECT_EQ(BattleMain_GetCTOffenceCombo(), 1);
    BattleMain_FlushCTTemp();
    EXPECT_EQ(BattleMain_GetCTOffenceCombo(), 2) << "ct_temp is left as it is";
    // Recording a failure does not replace the success: the value goes from 1 to 3, so the failure
    // adds 2 beside the 1 already there.
    BattleMain_SetCTTemp(0);
    EXPECT_EQ(Main().km_ct_temp, 3);
    BattleMain_FlushCTTemp();
    EXPECT_EQ(BattleMain_GetCTOffenceCombo(), 0) << "a failure after the success clears it";
    // Flushing never empties ct_temp, so results pile up until this reset is called.
    BattleMain_ResetCTTemp();
    EXPECT_EQ(Main().km_ct_temp, 0);
}

TEST_F(BattleMainWork, OverdriveCountReadsAsASignedByte)
{
    // The reset returns 0, not the new count; the count it leaves is 4.
    EXPECT_EQ(BattleMain_Reset_OverDriveActionCount(), 0);
    EXPECT_EQ(BattleMain_Get_OverDriveActionCount(), 4);
    // Five decrements from 4 go one below zero. The column is an unsigned byte and holds 255,
    // while the getter reads the same byte as signed and gives -1. There is no floor at zero.
    for (int32 I = 0; I < 5; ++I)
        EXPECT_EQ(BattleMain_Dec_OverDriveActionCount(), 0);
    EXPECT_EQ(Main().km_overdrive_action_count, 255);
    EXPECT_EQ(BattleMain_Get_OverDriveActionCount(), -1);
}

// A bit outside 0-30 is reported and used masked to 0-31, never a shift by a
// negative or oversized amount.
TEST_F(BattleMainWork, LogicFlagBitsOutsideZeroToThirtyAreReportedAndMasked)
{
    // Every call with a bad bit reports once, so the on, check and off calls of one case give
    // three copies of this message.
    const std::string Overflow = "BIT ctrl overflow detected.\n";
    struct FCase
    {
        int32 Bit;
        uint32 Mask;
        bool bReported;
    };
    // Masking with 31 turns -1 into bit 31, -32 into bit 0 and 33 into bit 1, whose mask is 2. Bit
    // 31 is reported although it needs no masking, because the accepted range ends at 30.
    const FCase Cases[] = {{0, 1u, false},       {30, 1u << 30, false}, {31, 1u << 31, true},
                           {-1, 1u << 31, true}, {-32, 1u, true},       {33, 2u, true}};
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        // Starting from zero lets the whole flag word be compared with a single mask.
        BattleMain_LogicFlag_Clear();
        BattleMain_LogicFlag_bOn(C.Bit);
        // Compared as unsigned because bit 31 makes the signed column negative.
        EXPECT_EQ(uint32(Main().km_logic_flag), C.Mask) << C.Bit;
        EXPECT_EQ(BattleMain_LogicFlag_bCheck(C.Bit), 1) << C.Bit;
        BattleMain_LogicFlag_bOff(C.Bit);
        EXPECT_EQ(Main().km_logic_flag, 0) << C.Bit;
        EXPECT_EQ(Reports(), C.bReported ? std::vector<std::string>(3, Overflow) : std::vector<std::string>{})
            << C.Bit;
    }
}

TEST_F(BattleMainWork, LogicArrayIndexOutsideTheArrayIsReportedAndTouchesNothing)
{
    // 15 is the last valid index, so 16 and -1 below are the nearest ones outside on either side.
    BattleMain_SetLogicArray(15, 7);
    EXPECT_EQ(BattleMain_GetLogicArray(15), 7);
    EXPECT_TRUE(Reports().empty());
    // A copy, not a reference: it has to keep the row as it was before the bad writes.
    const FBattleMainWorkRow Before = Main();
    BattleMain_SetLogicArray(16, 9);
    BattleMain_SetLogicArray(-1, 9);
    EXPECT_EQ(BattleMain_GetLogicArray(16), 0);
    EXPECT_EQ(BattleMain_GetLogicArray(-1), 0);
    // Two writes and two reads, one report each.
    EXPECT_EQ(Reports().size(), 4u);
    // The whole row is compared, so a stray write into a column next to the array would be noticed
    // too.
    EXPECT_EQ(std::memcmp(&Before, &Main(), sizeof(Before)), 0);
}

TEST_F(BattleMainWork, SituationGoesToTheMenuOnceWhenOnlyOnChange)
{
    // Starts from no situation, so that 3 counts as a change. With the second argument 1, the
    // repeated 3 matches the stored number and is not sent again.
    Main().km_battle_situation = -1;
    BattleMain_SetBattleSituation(3, 1);
    BattleMain_SetBattleSituation(3, 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_SetSituationNo), 1);
    EXPECT_EQ(Main().km_battle_situation, 3);

    Builtins->Clear();
    // With the second argument 0 both calls reach the menu, but 5 is not stored. That is what lets
    // the pop below go back to 3.
    BattleMain_SetBattleSituation(5, 0);
    BattleMain_SetBattleSituation(5, 0);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_SetSituationNo), 2);
    EXPECT_EQ(Main().km_battle_situation, 3) << "without only-on-change the last number is kept";
    EXPECT_EQ(Builtins->Traces(), std::vector<std::string>(2, "_PellMenu_SetSituationNo(%d) : Call\n"));

    Builtins->Clear();
    BattleMain_PopBattleSituation();
    const auto Pop = Builtins->CallsOf(EBuiltin::_PellMenu_SetSituationNo);
    ASSERT_EQ(Pop.size(), 1u);
    EXPECT_EQ(Pop[0].Args, std::vector<int32>{3});

    Builtins->Clear();
    // With -1 stored there is nothing to go back to: the pop reports and leaves the menu alone.
    Main().km_battle_situation = -1;
    BattleMain_PopBattleSituation();
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_SetSituationNo), 0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Invalid Battle situation pop"});
}

TEST_F(BattleMainWork, MenuRefreshHappensOncePerRequestAndFrame)
{
    BattleMain_InitMenuUpdate();
    BattleMain_StepMenuUpdate();
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_BattleMenuUpdate), 0) << "nothing requested";

    // A refresh clears the action list's flags.
    Sheets->Rows<FQuorPlanDatat_battle_menu_action_listSt>(PLANDTID_t_battle_menu_action_list, 2);
    // Row 1 of the two gets a nonzero flag, so the check after the refresh proves that the
    // clearing goes past the first row.
    Sheets->Row<FQuorPlanDatat_battle_menu_action_listSt>(PLANDTID_t_battle_menu_action_list, 1).km_sp_flag =
        0x14;
    // UpdateMenu only records the request; the step at the end of the frame does the refresh and
    // then drops the request.
    BattleMain_UpdateMenu();
    BattleMain_StepMenuUpdate();
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_BattleMenuUpdate), 1);
    EXPECT_EQ(Sheets->Row<FQuorPlanDatat_battle_menu_action_listSt>(PLANDTID_t_battle_menu_action_list, 1)
                  .km_sp_flag,
              0);
    EXPECT_EQ(Main().km_menu_update, 0);

    Builtins->Clear();
    // The forced refresh runs at once and returns -1. It also marks the frame as served, so a
    // second one returns 1 without calling the menu.
    EXPECT_EQ(BattleMain_UpdateMenuForceNow(), -1);
    EXPECT_EQ(BattleMain_UpdateMenuForceNow(), 1) << "already refreshed this frame";
    BattleMain_UpdateMenu();
    BattleMain_StepMenuUpdate(); // the frame ends: the forced refresh served the request
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_BattleMenuUpdate), 1);
    EXPECT_EQ(Main().km_menu_update, 1) << "the request stays for the next frame";
    // The step before this one used up the frame's mark, so this step finds the kept request and
    // brings the count to 2.
    BattleMain_StepMenuUpdate();
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_PellMenu_BattleMenuUpdate), 2);
}

TEST_F(BattleMainWork, ActionUnionListHoldsTwoUnions)
{
    BattleMain_ResetActionUnionList();
    BattleMain_AddActionUnionList(2);
    BattleMain_AddActionUnionList(9);
    // The third union is dropped and reported; 2 and 9 keep their places.
    BattleMain_AddActionUnionList(4);
    EXPECT_EQ(Reports(), std::vector<std::string>{"BattleMain_AddActionUnionList() : Overflow."});
    EXPECT_EQ(BattleMain_GetActionUnionList(0), 2);
    EXPECT_EQ(BattleMain_GetActionUnionList(1), 9);
    Builtins->Clear();
    // Index 2 is one past the end and -1 one before the start. Both give -1 and a report of their
    // own.
    EXPECT_EQ(BattleMain_GetActionUnionList(2), -1);
    EXPECT_EQ(BattleMain_GetActionUnionList(-1), -1);
    EXPECT_EQ(Reports(), std::vector<std::string>(2, "Invalid listIdx detected."));
}

TEST_F(BattleMainWork, LastDeadPlayerUnitMustBeAPlayerUnitOrNone)
{
    // 39 is the last player unit and 255 stands for none. 40 is reported but still stored, as the
    // getter check shows.
    for (const auto& [Unit, bReported] : {std::pair{39, false}, {255, false}, {40, true}})
    {
        Builtins->Clear();
        BattleMain_SetLastDeadPCUnitIdx(Unit);
        EXPECT_EQ(BattleMain_GetLastDeadPcUnitIdx(), Unit);
        EXPECT_EQ(Reports().size(), bReported ? 1u : 0u) << Unit;
    }
}

TEST_F(BattleMainWork, SpecialDeathWaitLastsUntilTheLoopOrTheEnd)
{
    struct FCase
    {
        const char* Name;
        int32 Vorl, bRunning, bLooping;
        int32 Expected, VorlAfter;
    };
    // The query has a side effect: once the timeline loops or has ended, it sets the stored handle
    // to -1. In the last case the builtin would answer running, yet a handle of -1 still gives 0.
    const FCase Cases[] = {
        {"playing", 4, 1, 0, 1, 4},
        {"in its loop", 4, 1, 1, 0, -1},
        {"ended", 4, 0, 0, 0, -1},
        {"none", -1, 1, 0, 0, -1},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Fixed(EBuiltin::_Prog_IsRunningVorl, C.bRunning);
        Builtins->Fixed(EBuiltin::_Prog_IsLoopingVorl, C.bLooping);
        BattleMain_Regist_SpecialDeadWait(C.Vorl);
        EXPECT_EQ(BattleMain_IsPlayngSpcialDeadVorl(), C.Expected) << C.Name;
        EXPECT_EQ(Main().km_special_dead_vorl, C.VorlAfter) << C.Name;
    }
}

TEST_F(BattleMainWork, FinishingBlowTimelineByKindAndActingPair)
{
    // Action 2 is a multi attack.
    Sheets->Action(2).km_action_attr = 1u << 10;
    Sheets->Action(2).km_seigyo = 1u << 1;
    // Unions 1 and 9 are the acting pair. At five units to a union, targets 5 and 9 are in union 1
    // and targets 45 and 46 in union 9, while 41 is in union 8 and so outside the pair.
    Main().km_active_union_caster = 1;
    Main().km_active_union_target = 9;
    struct FCase
    {
        const char* Name;
        int32 bMulti, Action, Target, bForce;
        int32 Vorl; // -1: none plays
    };
    // The timeline number works out as 79, plus 1 for multi, plus 2 when the action is a multi
    // attack: multi with action 2 gives 82. The force argument lifts the pair condition and does
    // not change the number, so target 41 still gets 80.
    const FCase Cases[] = {
        {"multi, single action", 1, 1, 45, 0, 80}, {"multi, multi attack", 1, 2, 46, 0, 82},
        {"single, single action", 0, 1, 5, 0, 79}, {"single, multi attack", 0, 2, 9, 0, 81},
        {"outside the pair", 1, 1, 41, 0, -1},     {"outside the pair, forced", 1, 1, 41, 1, 80},
    };
    for (const FCase& C : Cases)
    {
        Builtins->Clear();
        // 17 is the handle the fake builtin hands back; finding it in km_terminate_vorl shows that
        // the result of the run was stored.
        Builtins->Fixed(EBuiltin::_Prog_RunCommonVorlBindCaster, 17);
        // Reset per case, otherwise the 17 of an earlier case would remain when nothing plays.
        Main().km_terminate_vorl = -1;
        // The return value is -1 whether or not a timeline starts, so the outcome is read from the
        // recorded calls and the stored handle.
        EXPECT_EQ(DebugBattleMain_PlayTerminateVorl(C.bMulti, 3, C.Action, C.Target, C.bForce), -1);
        const auto Runs = Builtins->CallsOf(EBuiltin::_Prog_RunCommonVorlBindCaster);
        if (C.Vorl < 0)
        {
            EXPECT_TRUE(Runs.empty()) << C.Name;
            EXPECT_EQ(Main().km_terminate_vorl, -1) << C.Name;
            continue;
        }
        ASSERT_EQ(Runs.size(), 1u) << C.Name;
        EXPECT_EQ(Runs[0].Args, (std::vector<int32>{3, C.Vorl, -1})) << C.Name;
        EXPECT_EQ(Main().km_terminate_vorl, 17) << C.Name;
        EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_NotifyRunTerminateVorl), 1) << C.Name;
    }
    // The last case left handle 17 in place, so the cut has something to forget.
    Script_BattleMain_CutTerminateVorl();
    EXPECT_EQ(Main().km_terminate_vorl, -1);
}

TEST_F(BattleMainWork, EncounterAndScenarioQueries)
{
    auto& Info = Sheets->Row<FQuorPlanDatat_encount_infoSt>(PLANDTID_t_encount_info, 0);
    Info.km_special_battle_id = 12;
    // The query answers yes or no: a stored 2 comes back as 1.
    Info.km_enemy_advantage = 2;
    EXPECT_EQ(BattleMain_GetSpecialBattleId(), 12);
    EXPECT_EQ(BattleMain_ISSpecialBattleIdEQArg(12), 1);
    EXPECT_EQ(BattleMain_ISSpecialBattleIdEQArg(11), 0);
    EXPECT_EQ(BattleMain_IsEnemyAdvantage(), 1);
    // Queued answers are used up in order, one per query, which puts the two calls on either side
    // of the boundary: 4999 is still part 1, 5000 is not.
    Builtins->Queue(EBuiltin::_Prog_GetGlobalFlag, {4999, 5000});
    EXPECT_EQ(BattleMain_IsScenarioPart1(), 1);
    EXPECT_EQ(BattleMain_IsScenarioPart1(), 0);
    // The scenario progress is read from global flag 0.
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_GetGlobalFlag)[0].Args, std::vector<int32>{0});
}

TEST_F(BattleMainWork, JobQueueTakesEachPairOnceAndHoldsThirtyTwo)
{
    BattleJobSeq_Init();
    EXPECT_EQ(BattleJobSeq_IsJobEmpty(), 1);
    // AddJob returns 1 when the pair was queued and 0 when it was refused. A duplicate is refused
    // without a report, unlike a full queue.
    EXPECT_EQ(BattleJobSeq_AddJob(9, 2, 0, -1), 1);
    EXPECT_EQ(BattleJobSeq_AddJob(2, 9, 0, -1), 0) << "the same pair the other way round";
    EXPECT_EQ(BattleJobSeq_IsSameCombineFound(2, 9), 1);
    EXPECT_EQ(BattleJobSeq_IsSameCombineFound(2, 8), 0);
    EXPECT_EQ(Main().km_job_count, 1);
    EXPECT_EQ(BattleJobSeq_GetNowUnionCaster(), 9);
    EXPECT_EQ(BattleJobSeq_GetNowUnionTarget(), 2);
    EXPECT_EQ(BattleJobSeq_GetNowLockupSituation(), -1);
    EXPECT_EQ(BattleJobSeq_GetNowUnionCaster_ActionEnable(), 0);
    // The rate starts at 100; no argument of AddJob carries it.
    EXPECT_EQ(Main().km_job_rate[0], 100);

    // Fills the remaining 31 places with pairs that do not repeat, such as 101 with 201, so none
    // is turned away as a duplicate.
    for (int32 I = 1; I < BATTLE_JOB_MAX; ++I)
        EXPECT_EQ(BattleJobSeq_AddJob(100 + I, 200 + I, 3, 7), 1) << I;
    EXPECT_TRUE(Reports().empty());
    // This pair is not in the queue yet, so the refusal can only come from the lack of room.
    EXPECT_EQ(BattleJobSeq_AddJob(1, 2, 0, -1), 0);
    EXPECT_EQ(Reports(), std::vector<std::string>{"BattleJobSeq_AddJob() : job queue is full"});
    EXPECT_EQ(Main().km_job_count, BATTLE_JOB_MAX);

    // Moves on to the second job, the one added with I = 1, hence caster 101 and lockup situation
    // 7.
    BattleJobSeq_IncJob();
    EXPECT_EQ(BattleJobSeq_GetNowUnionCaster(), 101);
    EXPECT_EQ(BattleJobSeq_GetNowLockupSituation(), 7);
    EXPECT_EQ(BattleJobSeq_IsJobEmpty(), 0);
}

// job_now and job_count come from save data: a bad one never reads past the queue.
TEST_F(BattleMainWork, JobQueueCountersOutsideTheQueueAreReported)
{
    // A count far above the capacity: the search must end at the queue's last entry and the add
    // must find no room.
    Main().km_job_count = 1000;
    EXPECT_EQ(BattleJobSeq_IsSameCombineFound(5, 6), 0);
    EXPECT_EQ(BattleJobSeq_AddJob(5, 6, 0, -1), 0);
    // -1 and BATTLE_JOB_MAX are the nearest positions outside the queue. Both getters return -1
    // and each reports once, which makes two.
    for (int32 Now : {-1, BATTLE_JOB_MAX, 1000})
    {
        Builtins->Clear();
        Main().km_job_now = Now;
        EXPECT_EQ(BattleJobSeq_GetNowUnionCaster(), -1) << Now;
        EXPECT_EQ(BattleJobSeq_GetNowLockupSituation(), -1) << Now;
        EXPECT_EQ(Reports().size(), 2u) << Now;
    }
    // Refresh has to cope with both counters being bad: it starts from -4 and stops at the
    // capacity, not at the stored count of 1000.
    Main().km_job_now = -4;
    BattleJobSeq_Refresh();
    EXPECT_EQ(Main().km_job_now, BATTLE_JOB_MAX) << "no entry of the queue can act";
}

TEST_F(BattleMainWork, RefreshSkipsPairsThatCanNoLongerAct)
{
    // Makes a union enabled and sets whether its turn is over. Unions never passed here, such as
    // 4, 10 and 12, stay disabled.
    auto Enable = [&](int32 Union, bool bTurnEnded)
    {
        Sheets->Union(Union).km_is_enable = 1;
        Sheets->Union(Union).km_is_turn_end = bTurnEnded ? 1 : 0;
    };
    Enable(0, true);
    Enable(8, true); // both turns ended
    // Union 1 could still act on its own, but its partner 9 is stopped, and that rules out the
    // pair.
    Enable(1, false);
    Enable(9, true);
    Builtins->SetUnionStatus(9, 1); // stopped
    Enable(2, true);                // pair with a disabled union 10
    Enable(3, true);
    // One member with its turn left is enough: union 3 has ended its turn, yet the pair 3 and 11
    // can act.
    Enable(11, false); // can act
    BattleJobSeq_Init();
    BattleJobSeq_AddJob(0, 8, 0, -1);
    BattleJobSeq_AddJob(1, 9, 0, -1);
    BattleJobSeq_AddJob(2, 10, 0, -1);
    BattleJobSeq_AddJob(3, 11, 0, -1);
    BattleJobSeq_AddJob(4, 12, 0, -1);
    BattleJobSeq_Refresh();
    // Jobs 0, 1 and 2 are passed over for three different reasons: both turns ended, a stopped
    // union, a disabled union. Refresh stops at job 3.
    EXPECT_EQ(Main().km_job_now, 3);
    // With union 11 done as well, job 3 drops out, and job 4 names two disabled unions, so the
    // position runs on to the count of 5.
    Enable(11, true);
    BattleJobSeq_Refresh();
    EXPECT_EQ(Main().km_job_now, 5) << "to job_count when none is left";
    EXPECT_EQ(BattleJobSeq_IsJobEmpty(), 1);
}

// A plain TEST without the fixture: looking up a table entry by name touches neither sheets nor
// builtins.
TEST(BattleMainWorkTable, AccessorsAreRegisteredWithTheirArgumentCounts)
{
    const std::pair<const char*, int32> Entries[] = {{"BattleMain_GetTurn", 0},
                                                     {"BattleMain_SetTensionInternal", 1},
                                                     {"BattleMain_occSetCharge", 0},
                                                     {"BattleMain_IncBattleTurnNo", 0},
                                                     {"BattleMain_AddFirstEntryInfoMonsUnitCount", 1},
                                                     {"BattleMain_GetTensionMenuOldRate", 0},
                                                     {"BattleMain_SetBattleSituation", 2},
                                                     {"BattleJobSeq_AddJob", 4},
                                                     {"DebugBattleMain_PlayTerminateVorl", 5},
                                                     {"BattleJobSeq_IncJob", 0}};
    for (const auto& [Name, Args] : Entries)
    {
        const FBattleFunctionEntry* E = BattleFunction_Find(Name);
        // ASSERT rather than EXPECT, because the next line dereferences the entry.
        ASSERT_NE(E, nullptr) << Name;
        EXPECT_EQ(E->ArgCount, Args) << Name;
    }
}
} // namespace
