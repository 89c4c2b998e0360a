// The status model: timers and counters in the records, row readers, the
// bound effect, the message work, the formula hooks and the resist pop-up.
#include "Tests/Development/Src/QuorGame/Battle/Unit/BattleStatusFixture.h"

#include <string>

namespace
{
class BattleStatus : public FStatusTest
{
};

// Runs the same checks over the four getter and setter pairs, so unit and union, timer and counter
// must all keep the same limits.
TEST_F(BattleStatus, TimersAndCountersLiveInTheirOwnRecordSlots)
{
    using FGet = int32 (*)(int32, int32);
    using FSet = int32 (*)(int32, int32, int32);
    struct FCase
    {
        const char* Name;
        FGet Get;
        FSet Set;
        bool bUnion, bCounter;
    };
    const FCase Cases[] = {
        {"unit timer", _StatusControl_GetUnitStatusTimer, _StatusControl_SetUnitStatusTimer, false, false},
        {"unit counter", _StatusControl_GetUnitStatusCounter, _StatusControl_SetUnitStatusCounter, false,
         true},
        {"union timer", _StatusControl_GetUnionStatusTimer, _StatusControl_SetUnionStatusTimer, true, false},
        {"union counter", _StatusControl_GetUnionStatusCounter, _StatusControl_SetUnionStatusCounter, true,
         true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // Unit 41 is not entered in the battle: these accessors work on the record whether or not
        // the unit is in use.
        const int32 Index = C.bUnion ? 8 : 41;
        // The first and last status of each array of 32, where a wrong split would show.
        for (int32 S : {0, 31, 32, 63})
        {
            // The value depends on the status, so two statuses sharing a slot would be noticed.
            // The setter returns 0, not the value stored.
            EXPECT_EQ(C.Set(Index, S, 100 + S), 0);
            EXPECT_EQ(C.Get(Index, S), 100 + S);
        }
        // Each status has its own slot in the first or second array.
        const s_short* Low =
            C.bUnion
                ? (C.bCounter ? Sheets->Union(8).km_bad_status_time3 : Sheets->Union(8).km_bad_status_time1)
                : (C.bCounter ? Sheets->Unit(41).km_bad_status_time3 : Sheets->Unit(41).km_bad_status_time1);
        // Status 32 is element 0 here. The union's second timer array is spelled
        // km_bat_status_time2, unlike its neighbours.
        const s_short* High =
            C.bUnion
                ? (C.bCounter ? Sheets->Union(8).km_bad_status_time4 : Sheets->Union(8).km_bat_status_time2)
                : (C.bCounter ? Sheets->Unit(41).km_bad_status_time4 : Sheets->Unit(41).km_bad_status_time2);
        // Reads the record directly, as a getter and setter that agreed on a wrong slot would
        // still pass the loop above.
        EXPECT_EQ(Low[31], 131);
        EXPECT_EQ(High[0], 132);
        // 16-bit signed storage.
        C.Set(Index, 5, 70000);
        // 70000 - 65536 = 4464: the value wraps without a report, so callers must keep within
        // -32768 to 32767.
        EXPECT_EQ(C.Get(Index, 5), 4464);
        C.Set(Index, 5, -3);
        EXPECT_EQ(C.Get(Index, 5), -3);
        // A status outside 0-63 is not stored and reads 0.
        C.Set(Index, 64, 9);
        C.Set(Index, -1, 9);
        EXPECT_EQ(C.Get(Index, 64), 0);
        EXPECT_EQ(C.Get(Index, -1), 0);
        // A bad status is ignored quietly, whereas a bad index below raises an assert.
        EXPECT_TRUE(Builtins->FailedAsserts().empty());
        // An index outside the record is reported and reads 0.
        EXPECT_EQ(C.Set(C.bUnion ? 16 : 80, 3, 9), 0);
        EXPECT_EQ(C.Get(-1, 3), 0);
        // One report from the setter and one from the getter.
        EXPECT_EQ(Builtins->FailedAsserts().size(), 2u);
        // Drops the reports so that the next pair again starts from none.
        Builtins->Clear();
    }
}

TEST_F(BattleStatus, RowReadersAndUniqueIds)
{
    UnitRow(5).km_rend_model = 12;
    // Any value other than 0 and 1 would do: the motion reader below answers 1 for it, a flag and
    // not the stored number.
    UnitRow(5).km_rend_model_motion = 7;
    UnionRow(5).km_rend_model = 34;
    Texts(UnitRow(5), 300, -1);
    Texts(UnionRow(6), 400, 401);
    struct FCase
    {
        const char* Name;
        // Got is filled while the table is built, so every row the readers use has to be written
        // before it.
        int32 Got, Expected;
    };
    // In a unique id 0x105 is unit status 5 and 0x205 union status 5. Id 0 and the unknown kind 3
    // give the neutral value, -1 for a model and 0 for a motion, without an assert.
    const FCase Cases[] = {
        {"unique unit", _StatusControl_GetUniqueStatus_RendModel(0x105), 12},
        {"unique union", _StatusControl_GetUniqueStatus_RendModel(0x205), 34},
        {"unique none", _StatusControl_GetUniqueStatus_RendModel(0), -1},
        {"unique kind 3", _StatusControl_GetUniqueStatus_RendModel(0x301), -1},
        {"motion unit", _StatusControl_GetUniqueStatus_RendModelMotion(0x105), 1},
        {"motion union", _StatusControl_GetUniqueStatus_RendModelMotion(0x205), 0},
        {"motion kind 3", _StatusControl_GetUniqueStatus_RendModelMotion(0x305), 0},
        {"on text", _StatusControl_GetStatusUnit_MenuStatusInfoTextId(5, 1), 300},
        {"off text", _StatusControl_GetStatusUnit_MenuStatusInfoTextId(5, 0), -1},
        {"union off text", _StatusControl_GetStatusUnion_MenuStatusInfoTextId(6, 0), 401},
        {"union off flag", _StatusControl_GetStatusUnion_MenuStatusInfoTextIdOne(6, 0), 2},
        {"union on flag", _StatusControl_GetStatusUnion_MenuStatusInfoTextIdOne(6, 1), 1},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(C.Got, C.Expected) << C.Name;
    EXPECT_TRUE(Builtins->FailedAsserts().empty());
    // A status outside the sheet is reported and reads the neutral value.
    EXPECT_EQ(_StatusControl_GetStatusUnit_RendModel(64), -1);
    EXPECT_EQ(_StatusControl_GetStatusUnion_MenuStatusInfoOnTextId(-1), -1);
    // The neutral value of a formula id is 0, which means no formula, where models and texts use
    // -1.
    EXPECT_EQ(_StatusControl_GetUnitStatusTimerCalcFuncId(200), 0);
    EXPECT_EQ(Builtins->FailedAsserts().size(), 3u);
}

TEST_F(BattleStatus, BoundStatusIsTheHighestPriorityUnitFirst)
{
    struct FCase
    {
        const char* Name;
        int32 UnitPriority, UnionPriority;
        bool bDead;
        int32 Expected;
    };
    // A union status needs a strictly higher priority to win: at 10 against 10 the unit status
    // stays (0x105), at 11 the union status takes over (0x207).
    const FCase Cases[] = {
        {"a tie keeps the unit status", 10, 10, false, 0x105},
        {"a higher union status", 10, 11, false, 0x207},
        {"priority 0 never binds", 0, 0, false, 0},
        {"a dead unit binds nothing", 10, 10, true, 0},
    };
    for (const FCase& C : Cases)
    {
        UnitRow(5).km_bind_priority = u_char(C.UnitPriority);
        UnionRow(7).km_bind_priority = u_char(C.UnionPriority);
        Builtins->SetUnitStatus(1, 5);
        Builtins->SetUnionStatus(0, 7);
        // Written in every case, so that it also clears the dead status where bDead is false.
        Builtins->SetUnitStatus(1, 1, C.bDead);
        EXPECT_EQ(_StatusControl_GetBindEffectUniqueStatusId(1), C.Expected) << C.Name;
    }
    EXPECT_EQ(_StatusControl_GetBindEffectUniqueStatusId(7), 0) << "a unit not in use";
}

TEST_F(BattleStatus, BindAdjustEndsTheOldEffectAndStartsTheNew)
{
    // A handle that cannot be mistaken for 0, which means no running effect.
    Builtins->Fixed(EBuiltin::_Prog_RunPopUpVorlBindCaster, 77);
    UnitRow(5).km_bind_priority = 3;
    UnitRow(5).km_rend_model = 12;
    UnionRow(9).km_bind_priority = 4;
    // Model -1 gives this status no effect, although its priority of 4 beats the unit status at 3.
    UnionRow(9).km_rend_model = -1;

    Builtins->SetUnitStatus(0, 5);
    // The result tells whether the binding changed: 1 here, and 0 when the call is repeated with
    // the same winner.
    EXPECT_EQ(_StatusControl_BindVorlAdjust(0), 1);
    // Effect row 12 names pop-up type 0: the pop-up form, bound as asked.
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_RunPopUpVorlBindCaster).at(0).Args,
              (std::vector<int32>{0, 12, -1, 0}));
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_SetLoopEndVorl), 0) << "nothing was bound";
    EXPECT_EQ(Sheets->Unit(0).km_BindUniqueStatusId, 0x105);
    EXPECT_EQ(Sheets->Unit(0).km_BindVorlHandle, 77);
    EXPECT_EQ(_StatusControl_BindVorlAdjust(0), 0) << "unchanged";

    // A winning status without an effect still binds, with handle 0.
    Builtins->SetUnionStatus(0, 9);
    EXPECT_EQ(_StatusControl_BindVorlAdjust(0), 1);
    // The stored handle is what ends the old effect, so it must be used before the new one
    // overwrites it.
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_SetLoopEndVorl)[0].Args, std::vector<int32>{77});
    // Still the one effect started for status 5, as the union status has none to start.
    EXPECT_EQ(Effects().size(), 1u);
    EXPECT_EQ(_StatusControl_GetNowBindedStatus(0), 0x209);
    EXPECT_EQ(_StatusControl_GetNowBindedVorlHandle(0), 0);

    // Nothing left to bind: the effect ends and both fields are 0.
    Builtins->SetUnionStatus(0, 9, false);
    Builtins->SetUnitStatus(0, 5, false);
    EXPECT_EQ(_StatusControl_BindVorlAdjust(0), 1);
    // The second end call comes although the stored handle was 0. Replacing a bound status ends
    // its effect whether or not one was running, while the first binding above ended nothing.
    EXPECT_EQ(Builtins->CountOf(EBuiltin::_Prog_SetLoopEndVorl), 2);
    EXPECT_EQ(Sheets->Unit(0).km_BindUniqueStatusId, 0);
    EXPECT_EQ(Sheets->Unit(0).km_BindVorlHandle, 0);
}

TEST_F(BattleStatus, MessagesFillSlotsInOrder)
{
    Texts(UnitRow(3), 300, 301);
    Texts(UnionRow(4), 400, -1);
    EXPECT_EQ(_StatusControl_GetMessageWorkUseNumMax(), 8);
    // The result is the number of slots in use after the add, so the first message, in slot 0,
    // returns 1.
    EXPECT_EQ(_StatusControl_AddMessageUnitStatus(41, 3, 1, 5), 1);
    EXPECT_EQ(_StatusControl_AddMessageUnionStatus(8, 4, 1, 6), 2);
    EXPECT_EQ(_StatusControl_AddMessageUnitStatus(41, 3, 0, 7), 3);
    struct FExpect
    {
        int32 Union, Unit, Odr, Mes, Flg;
    };
    // A unit message also carries the unit's union, 8 for unit 41, while a union message has 255
    // for its unit. The flag is copied from the row's on or off text, 1 or 2 here.
    const FExpect Expected[] = {{8, 41, 5, 300, 1}, {8, 255, 6, 400, 1}, {8, 41, 7, 301, 2}};
    for (int32 Slot = 0; Slot < 3; ++Slot)
    {
        const FStatusMessageRow& M = Message(Slot);
        const FExpect& E = Expected[Slot];
        EXPECT_EQ((std::vector<int32>{M.km_union, M.km_unit, M.km_odr, M.km_mes, M.km_flg}),
                  (std::vector<int32>{E.Union, E.Unit, E.Odr, E.Mes, E.Flg}))
            << "slot " << Slot;
    }
    // No off text: nothing is added.
    EXPECT_EQ(_StatusControl_AddMessageUnionStatus(8, 4, 0, 8), -1);
    // A refused message takes no slot, so the count stays as it was.
    EXPECT_EQ(UseCount(), 3);

    EXPECT_EQ(_StatusControl_InitAllMessageWork(), 1);
    EXPECT_EQ(UseCount(), 0);
    // Text -1 is what marks a slot as free, so all eight must have it, not only the three that
    // were used.
    for (int32 Slot = 0; Slot < 8; ++Slot)
        EXPECT_EQ(Message(Slot).km_mes, -1);
    EXPECT_EQ((std::vector<int32>{Message(0).km_union, Message(0).km_unit, Message(0).km_flg}),
              (std::vector<int32>{255, 255, 0}));
}

TEST_F(BattleStatus, FullMessageWorkTakesSlotsFreedSince)
{
    Texts(UnitRow(3), 300, 301);
    for (int32 I = 0; I < 8; ++I)
        EXPECT_EQ(_StatusControl_AddMessageUnitStatus(0, 3, 1, I), I + 1);
    // A ninth message is dropped and reported, and no earlier message is overwritten.
    EXPECT_EQ(_StatusControl_AddMessageUnitStatus(0, 3, 0, 8), -1);
    EXPECT_EQ(Builtins->FailedAsserts(),
              std::vector<std::string>{"\t:_StatusControl_AddMessageUnitStatus: MessageWork is full.\n"});
    // A window shows and frees slot 2: the next message is kept there.
    EXPECT_EQ(StatusControl_InitMessageWorkOne(2), 0);
    // Returns the count in use, 8, and not the slot that was taken, which is 2. A freed slot is
    // found even when it lies before used ones.
    EXPECT_EQ(_StatusControl_AddMessageUnitStatus(0, 3, 0, 9), 8);
    EXPECT_EQ(Message(2).km_mes, 301);
    EXPECT_EQ(Message(2).km_odr, 9);
    EXPECT_EQ(UseCount(), 8);
    // The reused slot was the only free one, so the work refuses messages again.
    EXPECT_EQ(_StatusControl_AddMessageUnitStatus(0, 3, 0, 10), -1) << "full again";
}

TEST_F(BattleStatus, FormulaHooksRunTheRowFormulaForTheIndex)
{
    UnitRow(6).km_timer_calc_func = 11;
    UnitRow(6).km_counter_calc_func = 12;
    UnitRow(6).km_set_calc_func = 13;
    UnitRow(6).km_reset_calc_func = 14;
    UnionRow(6).km_timer_calc_func = 21;
    // The recorder returns the formula number it was given, so 11 shows that the hook passes the
    // result through.
    EXPECT_EQ(_StatusControl_SetCalcUnitStatusTimer(41, 6), 11) << "the formula's result";
    _StatusControl_GetCalcUnitStatusCounter(41, 6);
    // The last argument chooses the formula: 1 runs the set formula (13), 0 the reset formula
    // (14).
    _StatusControl_CallCalcFuncChangeUnitStatus(41, 6, 1);
    _StatusControl_CallCalcFuncChangeUnitStatus(41, 6, 0);
    // For a union timer the formula receives the union index, so the run is recorded with 8 and
    // not with a unit.
    _StatusControl_GetCalcUnionStatusTimer(8, 6);
    EXPECT_EQ(GStatusFormulaRuns,
              (std::vector<FFormulaRun>{{11, 41, 6}, {12, 41, 6}, {13, 41, 6}, {14, 41, 6}, {21, 8, 6}}));
}

TEST_F(BattleStatus, UnionFormulasRunForLivingUnitsOnly)
{
    UnionRow(4).km_set_calc_func = 31;
    UnionRow(4).km_reset_calc_func = 32;
    Builtins->SetUnitStatus(1, 1); // dead
    EXPECT_EQ(_StatusControl_CallCalcFuncSetUnionStatus(0, 4), 1);
    EXPECT_EQ(_StatusControl_CallCalcFuncResetUnionStatus(0, 4), 1);
    // One run each, for unit 0. Dead unit 1 is passed over on release as well as on set.
    EXPECT_EQ(GStatusFormulaRuns, (std::vector<FFormulaRun>{{31, 0, 4}, {32, 0, 4}}));

    struct FCase
    {
        int32 Unit, Formula, SkipDead, Set;
        std::vector<FFormulaRun> Runs;
    };
    // Formula -1 takes the one in the row, 31 or 32 by Set, and any other number replaces it, as
    // 40 does. Unit 1 is dead, so it runs 31 only when SkipDead is 0. Unit -1 runs nothing.
    const FCase Cases[] = {
        {-1, -1, 0, 1, {}},          {1, -1, 1, 1, {}},           {1, -1, 0, 1, {{31, 1, 4}}},
        {0, -1, 1, 0, {{32, 0, 4}}}, {0, 40, 1, 1, {{40, 0, 4}}},
    };
    for (const FCase& C : Cases)
    {
        // Cleared for each case, because the comparison is with the whole list.
        GStatusFormulaRuns.clear();
        _StatusControl_CallCalcFuncByUnitOfStatusChangeUnion(C.Unit, 4, C.Formula, C.SkipDead, C.Set);
        EXPECT_EQ(GStatusFormulaRuns, C.Runs) << C.Unit << "/" << C.Formula << "/" << C.SkipDead;
    }
}

TEST_F(BattleStatus, ResistPopupFollowsTheEffectRow)
{
    auto& Effect = Sheets->Row<FQuorPlanDatadefine_effect_nameSt>(PLANDTID_define_effect_name, 93);
    // The pop-up type in the effect's row selects the call: -1 takes the common form, which is not
    // given a type, and 4 the pop-up form, which receives it as its last argument.
    Effect.km_popup_type = -1;
    EXPECT_EQ(_StatusControl_DispRegistPopup(41), 1);
    EXPECT_EQ(Builtins->CallsOf(EBuiltin::_Prog_RunCommonVorlBindCaster)[0].Args,
              (std::vector<int32>{41, 93, 41}));
    Effect.km_popup_type = 4;
    EXPECT_EQ(_StatusControl_DispRegistPopupToUnion(0), 1);
    const auto Popups = Builtins->CallsOf(EBuiltin::_Prog_RunPopUpVorlBindCaster);
    // Stops the test on a wrong count, since the next line reads the second entry.
    ASSERT_EQ(Popups.size(), 2u) << "units 0 and 1";
    EXPECT_EQ(Popups[1].Args, (std::vector<int32>{1, 93, 1, 4}));
}
} // namespace
