// Setting and releasing statuses: deny, chain release, union sets over living
// units, switching, counters, the per-turn timers and calculation results.
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleStatusFixture.h"

#include <utility>

namespace
{
// Adds numbered formulas to the small battle, so that an entry in GStatusFormulaRuns tells both
// the status and the hook: 53 is the set formula of status 5, and 14 the reset formula of status
// 1.
class BattleStatusControl : public FStatusTest
{
protected:
    // Every formula of a unit status row: 10 * status + 1..4.
    void UnitFormulas(int32 S)
    {
        // The field holds one byte, so this numbering works up to status 25, whose last formula is
        // 254. Status 26 would wrap, 264 becoming 8.
        UnitRow(S).km_timer_calc_func = u_char(10 * S + 1);
        UnitRow(S).km_counter_calc_func = u_char(10 * S + 2);
        UnitRow(S).km_set_calc_func = u_char(10 * S + 3);
        UnitRow(S).km_reset_calc_func = u_char(10 * S + 4);
    }
};

TEST_F(BattleStatusControl, DeniedStatusChangesNothing)
{
    UnitFormulas(4);
    Texts(UnitRow(4), 300, 301);
    // The row belongs to the status that is held and its bits name the statuses it keeps out:
    // holding 2 denies 4.
    UnitCheck(2).km_deny_status[0] = 1u << 4;
    // Setting through Builtins writes the status directly, with no formula, pop-up or message, so
    // the empty checks below speak for the denied call alone.
    Builtins->SetUnitStatus(0, 2);
    EXPECT_EQ(_StatusControl_IsDenyUnitStatus(0, 4), 1);
    EXPECT_EQ(_StatusControl_SetUnitStatus(0, 4, 1, 0), 0);
    EXPECT_FALSE(UnitHeld(0, 4));
    // The refusal itself is shown: one resist pop-up, but no status pop-up.
    EXPECT_EQ(Resists(), 1);
    EXPECT_EQ(Popups(), 0);
    EXPECT_TRUE(GStatusFormulaRuns.empty());
    EXPECT_EQ(UseCount(), 0);

    // The second word of the deny set names statuses 32-63; union deny plays
    // the resist pop-up on each unit of the union.
    UnionCheck(60).km_deny_status[1] = 1u << (40 - 32);
    Builtins->SetUnionStatus(0, 60);
    EXPECT_EQ(_StatusControl_SetUnionStatus(0, 40, 1, 0), 0);
    EXPECT_FALSE(UnionHeld(0, 40));
    // One from the unit above, plus one each for units 0 and 1 of union 0.
    EXPECT_EQ(Resists(), 3);
    // Asks about one source status without needing it to be held. Row 60 names only status 40, so
    // 8 is let through.
    EXPECT_EQ(_StatusControl_IsDenyUnionNewStatusBySrcStatus(60, 8), 0);
}

TEST_F(BattleStatusControl, SetRunsFormulasChainReleaseAndMessage)
{
    UnitFormulas(1);
    UnitFormulas(3);
    UnitFormulas(5);
    Texts(UnitRow(5), 500, 501);
    Texts(UnitRow(1), 100, 101);
    // Status 5 resets 1 and 3; the unit holds 1 only.
    UnitCheck(5).km_reset_status[0] = (1u << 1) | (1u << 3);
    // Only one of the two statuses in the reset set is held, so the run list can show that 3 is
    // passed over.
    Builtins->SetUnitStatus(41, 1);
    // Timer and counter start nonzero so that the zeros read after the release prove it cleared
    // them.
    _StatusControl_SetUnitStatusTimer(41, 1, 4);
    _StatusControl_SetUnitStatusCounter(41, 1, 2);

    EXPECT_EQ(_StatusControl_SetUnitStatus(41, 5, 0, 6), 1);
    EXPECT_TRUE(UnitHeld(41, 5));
    EXPECT_FALSE(UnitHeld(41, 1));
    EXPECT_EQ(_StatusControl_GetUnitStatusTimer(41, 1), 0);
    EXPECT_EQ(_StatusControl_GetUnitStatusCounter(41, 1), 0);
    // The order is timer and counter formulas of the new status, then the release of status 1, and
    // the set formula last. A set formula therefore runs when the statuses it replaces are already
    // gone. There is no 34, as status 3 was not held.
    EXPECT_EQ(GStatusFormulaRuns,
              (std::vector<FFormulaRun>{{51, 41, 5}, {52, 41, 5}, {14, 41, 1}, {53, 41, 5}}));
    EXPECT_EQ(StatusPopups(), (std::vector<std::pair<int32, int32>>{{41, StatusPopup(41, 0, 5)}}));
    // Only the on message of the new status; the chain release adds none.
    EXPECT_EQ(UseCount(), 1);
    EXPECT_EQ(Message(0).km_mes, 500);
    // The last argument of the set call travels into the message as its order number.
    EXPECT_EQ(Message(0).km_odr, 6);
}

TEST_F(BattleStatusControl, CheckRowNamingItsOwnStatusReleasesItAtOnce)
{
    UnitFormulas(7);
    UnitCheck(7).km_reset_status[0] = 1u << 7;
    // The result is 1 although the status is gone on return, so a caller cannot take 1 to mean
    // that it is still held.
    EXPECT_EQ(StatusControl_SetUnitStatus(0, 7), 1);
    EXPECT_FALSE(UnitHeld(0, 7));
    // The release (74) falls between the counter formula (72) and the set formula (73). The set
    // formula still runs, on a unit that no longer holds the status.
    EXPECT_EQ(GStatusFormulaRuns, (std::vector<FFormulaRun>{{71, 0, 7}, {72, 0, 7}, {74, 0, 7}, {73, 0, 7}}));
}

TEST_F(BattleStatusControl, UnionSetAndReleaseReachLivingUnitsOnly)
{
    UnionRow(9).km_set_calc_func = 93;
    UnionRow(9).km_reset_calc_func = 94;
    UnionRow(9).km_timer_calc_func = 91;
    // Priority 0 never binds, so without this the bound status checked below would stay 0.
    UnionRow(9).km_bind_priority = 1;
    Texts(UnionRow(9), 900, 901);
    // Status 1 marks a unit as dead, which takes unit 1 out of the formulas, pop-ups and binding
    // while it stays in the union.
    Builtins->SetUnitStatus(1, 1); // dead
    EXPECT_EQ(_StatusControl_SetUnionStatus(0, 9, 1, 2), 1);
    EXPECT_TRUE(UnionHeld(0, 9));
    // The timer formula runs once for the union and the set formula once per living unit. The
    // counter formula is left at 0, meaning none, so it leaves no entry.
    EXPECT_EQ(GStatusFormulaRuns, (std::vector<FFormulaRun>{{91, 0, 9}, {93, 0, 9}}));
    EXPECT_EQ(Popups(), 1);
    EXPECT_EQ(StatusPopups(), (std::vector<std::pair<int32, int32>>{{0, StatusPopup(0, 1, 9)}}));
    // A unique id has the kind in its high byte, 1 for a unit status and 2 for a union status, and
    // the status in the low byte: 0x209 is union status 9.
    EXPECT_EQ(Sheets->Unit(0).km_BindUniqueStatusId, 0x209);
    EXPECT_EQ(Sheets->Unit(1).km_BindUniqueStatusId, 0);
    // Unit 255 marks a message about the whole union.
    EXPECT_EQ((std::pair<int32, int32>{Message(0).km_unit, Message(0).km_mes}),
              (std::pair<int32, int32>{255, 900}));

    GStatusFormulaRuns.clear();
    // A running timer, so that the 0 read after the release shows it was cleared.
    _StatusControl_SetUnionStatusTimer(0, 9, 3);
    EXPECT_EQ(_StatusControl_ResetUnionStatus(0, 9, 1, 3), 1);
    EXPECT_FALSE(UnionHeld(0, 9));
    EXPECT_EQ(_StatusControl_GetUnionStatusTimer(0, 9), 0);
    EXPECT_EQ(GStatusFormulaRuns, (std::vector<FFormulaRun>{{94, 0, 9}}));
    EXPECT_EQ(Popups(), 1) << "no pop-up on release";
    EXPECT_EQ(Sheets->Unit(0).km_BindUniqueStatusId, 0);
    // Slot 1, because the on message still occupies slot 0.
    EXPECT_EQ(Message(1).km_mes, 901);
}

TEST_F(BattleStatusControl, ChangeOnlySwitchesWhatDiffers)
{
    struct FCase
    {
        bool bHeld;
        int32 On, Result;
        bool bHeldAfter;
    };
    // The four combinations of held and wanted: the result is 1 just where they differ, and the
    // two rows that already agree return 0.
    const FCase Cases[] = {
        {false, 1, 1, true}, {true, 0, 1, false}, {true, 1, 0, true}, {false, 0, 0, false}};
    UnitFormulas(4);
    for (const FCase& C : Cases)
    {
        // Each case writes its own starting state, so none depends on what the case before it left
        // behind.
        Builtins->SetUnitStatus(0, 4, C.bHeld);
        Builtins->SetUnionStatus(0, 4, C.bHeld);
        GStatusFormulaRuns.clear();
        EXPECT_EQ(_StatusControl_ChangeUnitStatus(0, 4, C.On), C.Result) << C.bHeld << C.On;
        EXPECT_EQ(_StatusControl_ChangeUnionStatus(0, 4, C.On), C.Result) << C.bHeld << C.On;
        EXPECT_EQ(UnitHeld(0, 4), C.bHeldAfter);
        EXPECT_EQ(UnionHeld(0, 4), C.bHeldAfter);
        // Only the unit row has formulas, so the entries come from the unit call: 41, 42 and 43
        // when it is switched on, 44 when switched off.
        EXPECT_EQ(GStatusFormulaRuns.empty(), C.Result == 0) << "a change runs its formulas";
    }
}

TEST_F(BattleStatusControl, CountersCountDownAndMayRelease)
{
    struct FCase
    {
        int32 Counter, Release, Result, Stored;
        bool bHeld;
    };
    // Release counts only on the step that reaches 0: 3 goes to 2 and stays held, and 1 goes to 0
    // and is released if asked. A counter already at 0 or below is not running, so it is left as
    // stored, returns 0 and never releases.
    const FCase Cases[] = {
        {3, 1, 2, 2, true}, {1, 0, 0, 0, true}, {1, 1, 0, 0, false}, {0, 1, 0, 0, true}, {-2, 1, 0, -2, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(std::to_string(C.Counter) + "/" + std::to_string(C.Release));
        // Set again for every case, as the third one releases the status.
        Builtins->SetUnitStatus(0, 21);
        Builtins->SetUnionStatus(0, 21);
        _StatusControl_SetUnitStatusCounter(0, 21, C.Counter);
        _StatusControl_SetUnionStatusCounter(0, 21, C.Counter);
        EXPECT_EQ(_StatusControl_DecrementUnitStatusCounter(0, 21, C.Release), C.Result);
        EXPECT_EQ(_StatusControl_DecrementUnionStatusCounter(0, 21, C.Release), C.Result);
        EXPECT_EQ(_StatusControl_GetUnitStatusCounter(0, 21), C.Stored);
        EXPECT_EQ(_StatusControl_GetUnionStatusCounter(0, 21), C.Stored);
        EXPECT_EQ(UnitHeld(0, 21), C.bHeld);
        EXPECT_EQ(UnionHeld(0, 21), C.bHeld);
    }
}

TEST_F(BattleStatusControl, TurnStartCountsTimersDownAndNumbersReleasesPerUnion)
{
    // The text numbers carry the status, so a message of 203 below can only be the off text of
    // status 3.
    for (int32 S : {3, 4, 5, 6})
        Texts(UnitRow(S), 100 + S, 200 + S);
    Texts(UnionRow(8), 108, 208);
    // Union 0 holds union status 8 (timer 1); unit 0 holds 3 (timer 1), 4
    // (timer 0: forever) and 5 (timer 3); unit 40 of union 8 holds 6 (timer 1).
    Builtins->SetUnionStatus(0, 8);
    _StatusControl_SetUnionStatusTimer(0, 8, 1);
    for (auto [S, T] : {std::pair{3, 1}, std::pair{4, 0}, std::pair{5, 3}})
    {
        Builtins->SetUnitStatus(0, S);
        _StatusControl_SetUnitStatusTimer(0, S, T);
    }
    Builtins->SetUnitStatus(40, 6);
    _StatusControl_SetUnitStatusTimer(40, 6, 1);
    _StatusControl_SetUnitStatusTimer(40, 7, 1); // not held: left alone
    _StatusControl_SetMessageWorkUseNum(5);      // cleared first

    // One call handles the unions and units of both sides, and clears the message work before it
    // adds to it.
    EXPECT_EQ(StatusControl_EveryTurnControl(), 1);
    EXPECT_FALSE(UnionHeld(0, 8));
    EXPECT_FALSE(UnitHeld(0, 3));
    EXPECT_TRUE(UnitHeld(0, 4));
    EXPECT_TRUE(UnitHeld(0, 5));
    EXPECT_FALSE(UnitHeld(40, 6));
    // A timer above 1 only loses a turn, here 3 to 2, and the status stays held.
    EXPECT_EQ(_StatusControl_GetUnitStatusTimer(0, 5), 2);
    EXPECT_EQ(_StatusControl_GetUnitStatusTimer(0, 4), 0);
    EXPECT_EQ(_StatusControl_GetUnitStatusTimer(40, 7), 1);
    // Off messages: the player's unions first, each union numbered from 0.
    ASSERT_EQ(UseCount(), 3);
    // In union 0 the union status goes first with number 0, then its unit's status with number 1.
    // Union 8 starts again at 0, so a number is unique only within its union.
    const std::vector<std::pair<int32, int32>> Expected = {{208, 0}, {203, 1}, {206, 0}};
    for (int32 Slot = 0; Slot < 3; ++Slot)
        EXPECT_EQ((std::pair<int32, int32>{Message(Slot).km_mes, Message(Slot).km_odr}),
                  Expected[size_t(Slot)])
            << "slot " << Slot;
}

TEST_F(BattleStatusControl, CalculationResultChangesOnlyWhatDiffers)
{
    UnitFormulas(3);
    auto& W = Sheets->Work(2);
    // Target unit 41 and caster unit 0 stand on different sides, so each recorded change shows
    // which of them it was meant for.
    W.km_TG = 41;
    W.km_CT = 0;
    W.km_TG_UNIT_STATUS[3] = 1;          // set
    W.km_TG_UNIT_STATUS[4] = 1;          // held already: not set again
    W.km_TG_UNIT_STATUS[5] = u_char(-1); // not held: nothing
    W.km_TG_UNIT_STATUS[6] = u_char(-1); // released
    W.km_TG_UNION_STATUS[9] = 1;
    W.km_CT_UNIT_STATUS[10] = 1;
    W.km_CT_MORAL_TEAM = 4;   // counter of status 21
    W.km_CT_MORAL_UNION = -1; // none for status 23
    Builtins->SetUnitStatus(41, 4);
    Builtins->SetUnitStatus(41, 6);
    _StatusControl_SetUnitStatusCounter(41, 23, 7);

    EXPECT_EQ(StatusControl_AdjustStatusByCalcWork(2), 1);
    // The union status lands on 8, the union of target unit 41.
    EXPECT_EQ(Builtins->StatusCallsOf(EBuiltin::_Prog_BattleUnion_ApplyBadStatus),
              (std::vector<std::pair<int32, int32>>{{8, 9}}));
    // The target's changes come before the caster's. Status 4 is missing because the unit held it
    // already.
    EXPECT_EQ(Builtins->StatusCallsOf(EBuiltin::_Prog_BattleUnit_ApplyBadStatus),
              (std::vector<std::pair<int32, int32>>{{41, 3}, {0, 10}}));
    // Status 5 asked for a release too, but without being held it causes no call.
    EXPECT_EQ(Builtins->StatusCallsOf(EBuiltin::_Prog_BattleUnit_ReleaseBadStatus),
              (std::vector<std::pair<int32, int32>>{{41, 6}}));
    EXPECT_EQ(_StatusControl_GetUnitStatusCounter(41, 21), 4);
    // A field of -1 means no change, so the 7 stored before the call survives.
    EXPECT_EQ(_StatusControl_GetUnitStatusCounter(41, 23), 7);
    EXPECT_EQ(_StatusControl_GetUnitStatusCounter(0, 21), 0) << "the counters go to the target";

    // No unit on a side, or a work row outside the sheet: nothing happens.
    Builtins->Clear();
    W.km_TG = -1;
    EXPECT_EQ(_StatusControl_AdjustStatusOneUnitByCalcWork(2, 0), 1);
    EXPECT_EQ(_StatusControl_AdjustStatusOneUnitByCalcWork(99, 0), 1);
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_BattleUnion_ApplyBadStatus), 0);
    // Only work row 99 is reported. A missing target is an ordinary case, and both calls return 1,
    // so the result does not tell them apart.
    EXPECT_EQ(Builtins->FailedAsserts().size(), 1u);
}

// A result that changes no status still gives the target its guard counters
// (statuses 21 and 23) from the caster's morale fields; -1 leaves a counter.
TEST_F(BattleStatusControl, CalculationResultWithoutStatusChangesStillSetsTheCounters)
{
    struct FCase
    {
        int32 Team, Union;
        int32 Counter21, Counter23;
    };
    // Only -1 leaves a counter alone. The first case sets 21 to 4 and keeps the 7 of 23, while the
    // last shows that 0 is a real value and is stored.
    const FCase Cases[] = {{4, -1, 4, 7}, {-1, 5, 6, 5}, {-1, -1, 6, 7}, {0, 0, 0, 0}};
    auto& W = Sheets->Work(2);
    W.km_TG = 41;
    W.km_CT = 0;
    for (const FCase& C : Cases)
    {
        // Both counters are restored for each case, since a case with -1 must find the old value
        // to keep.
        _StatusControl_SetUnitStatusCounter(41, 21, 6);
        _StatusControl_SetUnitStatusCounter(41, 23, 7);
        W.km_CT_MORAL_TEAM = C.Team;
        W.km_CT_MORAL_UNION = C.Union;
        // The second argument picks the side, 0 for the target and 1 for the caster. Both run, to
        // show that the caster's side does not touch the counters again.
        EXPECT_EQ(_StatusControl_AdjustStatusOneUnitByCalcWork(2, 0), 1);
        EXPECT_EQ(_StatusControl_AdjustStatusOneUnitByCalcWork(2, 1), 1);
        EXPECT_EQ((std::pair{_StatusControl_GetUnitStatusCounter(41, 21), _StatusControl_GetUnitStatusCounter(41, 23)}),
                  (std::pair{C.Counter21, C.Counter23}))
            << "morale " << C.Team << ", " << C.Union;
        EXPECT_EQ(_StatusControl_GetUnitStatusCounter(0, 21), 0) << "the caster's side sets none";
    }
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_BattleUnit_ApplyBadStatus), 0);
}

TEST_F(BattleStatusControl, EscapeAppliesTheDeadBitsAlone)
{
    // Both statuses get formulas so that the empty run list below means they were skipped, not
    // that there were none to run.
    UnitFormulas(1);
    UnitFormulas(2);
    // The result is -1 even though both statuses are applied, so it is no sign of failure.
    EXPECT_EQ(StatusControl_SetUnitStatusEscape(40), -1);
    EXPECT_TRUE(UnitHeld(40, 1));
    EXPECT_TRUE(UnitHeld(40, 2));
    EXPECT_TRUE(GStatusFormulaRuns.empty());
    EXPECT_EQ(Popups(), 0);
}
} // namespace
