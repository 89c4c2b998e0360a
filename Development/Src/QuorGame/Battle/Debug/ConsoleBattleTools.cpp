/*
 * Debug functions that inspect and change a running battle by editing sheet rows directly and by
 * calling battle code through Battle_Builtin or Battle_CallByName. BATTLE_FUNCTION names each one
 * with its argument count, the two things the console matches. The idle tools write a complete
 * order into a unit's idle row and then start it by unit number, so the row must be filled first.
 * The sequence-end marks are ints in t_debug_work, shared by the Clear, Set, Init, Get and Dump
 * functions. Many functions answer -1 simply because they have no result.
 */
#include "Development/Src/QuorGame/Battle/Debug/ConsoleBattleTools.h"

#include "Development/Src/QuorGame/Battle/Debug/ConsoleSupport.h"
#include "Platform/Core/Math.h"

using FMainWorkRow = FQuorPlanDatat_battle_mainworkSt;
using FIdleRow = FQuorPlanDatat_battle_idle_listSt;

namespace
{
// These codes go into km_command of an idle row. DebugOstra_Idle_SetMove also tells 10101 to 10103
// apart from IdleMove.
constexpr int32 IdleAttack = 10000;
constexpr int32 IdleMove = 10100;
constexpr int32 IdleTurn = 10200;
constexpr int32 TensionMax = 1000;
// The sequence-end check list: ints of row 3 of t_debug_work.
constexpr int32 CheckListRow = 3;
// The union marks have the 16 ints from 276 to 291 before the unit marks begin. A union count
// above 16 would make the two lists overlap.
constexpr int32 UnionMarksFirst = 276;
constexpr int32 UnitMarksFirst = 292;

// The test pairs of the idle and angle checks: units 0, 1, 40, 41 and their partners.
constexpr int32 PairUnits[4] = {0, 1, 40, 41};
// Both partner tables are mutual: here 0 pairs with 40 and 1 with 41, and in the crossed table 0
// pairs with 41 and 1 with 40. They are indexed in step with PairUnits, so a change to one table
// needs the same change of order in the others.
constexpr int32 FacingPartners[4] = {40, 41, 0, 1};
constexpr int32 CrossedPartners[4] = {41, 40, 1, 0};

// Tool is the name used in the warning when the row is missing; callers must test the result for
// null.
FMainWorkRow* MainWork(const char* Tool)
{
    return DebugConsole_Row<FMainWorkRow>(PLANDTID_t_battle_mainwork, 0, Tool);
}
// Gives no warning of its own. Callers either test the row for null or have passed
// DebugConsole_CheckUnit first.
FUnitBattleRow* UnitRow(int32 U)
{
    return BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, U);
}
FUnionBattleRow* UnionRow(int32 U)
{
    return BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, U);
}
bool IsValidMember(int32 U)
{
    // The range is tested before the row is looked up because U can be the answer of a target
    // query, which need not be a unit number.
    return U >= 0 && U < BATTLE_UNIT_COUNT && BattleRecord_IsEnabledUnitRow(UnitRow(U));
}

// The unit's idle row, or nullptr after a warning.
FIdleRow* IdleRow(int32 U, const char* Tool)
{
    if (!DebugConsole_CheckUnit(U, Tool))
        return nullptr;
    return DebugConsole_Row<FIdleRow>(PLANDTID_t_battle_idle_list, U, Tool);
}
void StartIdle(int32 U)
{
    // Nothing but the unit number is passed, so the command and its parameters must already be in
    // the unit's idle row.
    Battle_Builtin(EBuiltin::_Prog_IdleVorl_Run, 1, U);
}

// The turn parameter of a unit_characters row (unsigned 16 bits at 96).
int32 TurnParameter(int32 CharacterRow)
{
    const auto* R =
        BattleRecord_FindRow<FQuorPlanDataunit_charactersSt>(PLANDTID_unit_characters, CharacterRow);
    // A row that is not found gives 0, and the callers still issue the turn order with that value.
    return R ? int32(R->km_turn_speed) : 0;
}

// Int N counted from the start of row 3. The unit marks (292-371) run past the
// row's 300 ints into row 4, where the list has always kept them; nullptr
// when the int lies outside the sheet.
int32* MarkInt(int32 N)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set || !Set->IsValidSheet(PLANDTID_t_debug_work))
        return nullptr;
    FQuorPlanSheet& S = Set->Sheets[size_t(PLANDTID_t_debug_work)];
    // The offset is taken from the start of the sheet, which relies on its rows lying one after
    // another in memory. With rows of 300 ints (1200 bytes), N = 292 gives 3 * 1200 + 1168 = 4768,
    // still in row 3, while N = 300 gives 4800, the first byte of row 4.
    const int64 At = int64(CheckListRow) * S.RowSize + 4 * int64(N);
    // The bound is the end of the whole sheet and not of row 3, since the unit marks cross into
    // the next row. A negative N is not tested here; callers pass a list start plus an index of 0
    // or more.
    if (CheckListRow >= S.RowCount || At + 4 > int64(S.RowSize) * S.RowCount)
        return nullptr;
    return reinterpret_cast<int32*>(S.GetRow(0) + At);
}

// Mark I of the check list (int First + I), or nullptr after a warning.
int32* CheckMark(int32 First, int32 Count, int32 I, const char* Tool)
{
    // The index is checked against its own list first because MarkInt knows nothing of the lists.
    // Union index 16 would otherwise be int 292, which is the mark of unit 0.
    int32* Mark = I >= 0 && I < Count ? MarkInt(First + I) : nullptr;
    if (!Mark)
        DebugConsole_Refuse("%s : Invalid index %d\n", Tool, I);
    return Mark;
}

// The records that FinalSpark and MasterSpark change: every enabled union and
// entered unit for -1, else the union (warned when not enabled) and its valid members.
template <class FUnion, class FUnit>
bool ForSparkTargets(int32 Union, const char* Tool, FUnion&& OnUnion, FUnit&& OnUnit)
{
    if (Union == -1)
    {
        // The two sheets are walked separately, so an entered unit is changed whether or not its
        // union is enabled.
        for (int32 U = 0; U < DebugConsole_RowCount(PLANDTID_t_union_battle); ++U)
            if (FUnionBattleRow* R = UnionRow(U); R && R->km_is_enable == 1)
                OnUnion(*R);
        for (int32 U = 0; U < DebugConsole_RowCount(PLANDTID_t_unit_battle); ++U)
            if (FUnitBattleRow* R = UnitRow(U); R && R->km_is_entry == 1)
                OnUnit(*R);
        return true;
    }
    if (!DebugConsole_CheckUnion(Union, Tool))
        return false;
    FUnionBattleRow& R = *UnionRow(Union);
    // The warning does not stop the tool: a named union that is not enabled is still changed.
    DebugConsole_Warn(R.km_is_enable == 1, "IKENAI UNION SITEI!");
    OnUnion(R);
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        if (Battle_CallByName("BattleUnion_IsUnitEnableDirect", 0, Union, Slot) >= 0)
            if (FUnitBattleRow* U = UnitRow(BattleRecord_SlotUnit(R, Slot)))
                OnUnit(*U);
    return true;
}

template <class Row> void SetHpPercent(Row& R, int32 Percent)
{
    const int32 Max = R.km_hp_max;
    // The product is made in 64 bits because Max * 100 can exceed 32 bits. A maximum of 250 at 10
    // percent gives 25, and 30 at 1 percent gives 0, which is raised to 1 so that nobody is left
    // with zero HP. For a maximum below 1 the upper bound becomes 1, which keeps the clamp range
    // from being inverted.
    R.km_hp_now = decltype(R.km_hp_now)(Clamp(int32(int64(Max) * Percent / 100), 1, Max < 1 ? 1 : Max));
}

void PrintAnglePairs(const int32 (&Partners)[4])
{
    for (int32 I = 0; I < 4; ++I)
    {
        const int32 A = PairUnits[I], B = Partners[I];
        // Both angle routines get the same ordered pair and share one output line, so a
        // disagreement between them can be seen directly.
        DebugConsole_Print(0, 8,
                           "angle %d->%d : _Prog_GetUnitDiffAngle = %d, LogicCommon_GetUnitDiffAngle = %d\n",
                           A, B, Battle_Builtin(EBuiltin::_Prog_GetUnitDiffAngle, 2, A, B),
                           Battle_CallByName("LogicCommon_GetUnitDiffAngle", 0, A, B, 0));
    }
}

// Turn orders for the four test units, with the checks of their character rows.
void TurnOrders(const int32 (&Partners)[4])
{
    for (int32 I = 0; I < 4; ++I)
    {
        const int32 U = PairUnits[I];
        FIdleRow* Idle = IdleRow(U, "DebugOstra_AngleBugCheck");
        FUnitBattleRow* R = UnitRow(U);
        // A unit lacking either row is skipped, and the remaining test units still get their
        // orders.
        if (!Idle || !R)
            continue;
        Idle->km_command = IdleTurn;
        Idle->km_param3 = Partners[I];
        int32 Chara = -1;
        // Units below PLAYER_UNIT_COUNT are characters with a pc id, the others are monsters with
        // a mons id. Each kind has its own lookup for the unit_characters row.
        if (U < PLAYER_UNIT_COUNT)
        {
            Battle_Assert(R->km_id_pc != -1, "Invalid pc id deteceted.");
            Chara = Battle_CallByName("BattleUnit_Get_UnitCharactersLabel", -1, U);
        }
        else
        {
            Battle_Assert(R->km_id_mons != -1, "Invalid mons id detecetd.");
            Chara = Battle_CallByName("BattleUnitMons_GetUnitCharactersLabel", -1, U);
        }
        Battle_Assert(Chara >= 0, "Invalid ucid detected.(ucid = %d\n)", Chara);
        // The turn speed must be in the row before StartIdle, which is why the character lookup
        // comes between the two.
        Idle->km_param2 = TurnParameter(Chara);
        StartIdle(U);
    }
}

// The unit's target as BattleUnit_SetTargetUnit_Direct gives it.
void SetTarget(int32 U, int32 Target)
{
    FUnitBattleRow* R = UnitRow(U);
    FUnitBattleRow* T = UnitRow(Target);
    // A unit counts as entered when its row exists, its entry flag is set and it has a pc or a
    // mons id.
    const auto Entered = [](const FUnitBattleRow* X)
    { return X && X->km_is_entry != 0 && (X->km_id_pc != -1 || X->km_id_mons != -1); };
    Battle_Assert(Entered(R), "BattleUnit_SetTargetUnit_Direct : DAMEPO SLabel_sUNIT_BATTLE_WORK = %d\n", U);
    // The write depends on the row alone, not on the assertion above it, so a row that is not
    // entered still receives the target.
    if (R)
        R->km_target_unit = decltype(R->km_target_unit)(Target);
    Battle_Assert(Entered(T), "BattleUnit_SetTargetUnit_Direct : DAMEPO SLabel_sUNIT_BATTLE_WORK = %d\n",
                  Target);
    // One is added on every call, even if the unit already had this target. Running
    // DebugOstra_Do_Idle twice therefore raises the count of unit 40 by two.
    if (T)
        T->km_targeted_count = decltype(T->km_targeted_count)(T->km_targeted_count + 1);
}

void DoIdle(const int32 (&Partners)[4])
{
    // Unions 0 and 8 are pointed at each other first, then the four units at their partners. The
    // lock-up and the adding of units to the idle battle come last, when the targets are in place.
    if (FUnionBattleRow* U0 = UnionRow(0))
        U0->km_target_union_id = 8;
    if (FUnionBattleRow* U8 = UnionRow(8))
        U8->km_target_union_id = 0;
    for (int32 I = 0; I < 4; ++I)
        SetTarget(PairUnits[I], Partners[I]);
    Battle_CallByName("BattleUnion_SetLockUp_Direct", -1, 0, 8);
    for (int32 U : PairUnits)
        Battle_CallByName("IdleBattle_AddUnit", -1, U);
}

void DumpMarks(const char* Header, int32 First, int32 Count)
{
    DebugConsole_Print(0, 8, Header);
    // Lists the indexes whose mark is 0, meaning initialised but not yet set. Cleared marks (-1)
    // and set marks (1) are left out, and so are ints that lie outside the sheet.
    for (int32 I = 0; I < Count; ++I)
        if (const int32* Mark = MarkInt(First + I); Mark && *Mark == 0)
            Battle_DebugPrintf("%d ", I);
    DebugConsole_Print(0, 8, " end\n");
}
} // namespace

// ---- Battle flow and menu ----

int32 DebugOstraBreakSequence()
{
    // Steps 9 to 15 jump to 21; in another step the call changes nothing.
    if (FMainWorkRow* W = MainWork("DebugOstraBreakSequence");
        W && W->km_battle_step >= 9 && W->km_battle_step <= 15)
        W->km_battle_step = 21;
    return -1;
}
BATTLE_FUNCTION(DebugOstraBreakSequence, 0)

int32 DebugOstraRaiseSequence()
{
    FMainWorkRow* W = MainWork("DebugOstraRaiseSequence");
    // Step 21 is accepted too, so this also works after DebugOstraBreakSequence: step 12 goes to
    // 21 there and to 16 here.
    if (W && ((W->km_battle_step >= 9 && W->km_battle_step <= 15) || W->km_battle_step == 21))
        W->km_battle_step = 16;
    return -1;
}
BATTLE_FUNCTION(DebugOstraRaiseSequence, 0)

int32 DebugOstraCSetMenuSituation(int32 Situation)
{
    Battle_Builtin(EBuiltin::_PellMenu_SetSituationNo, 1, Situation);
    return -1;
}
BATTLE_FUNCTION(DebugOstraCSetMenuSituation, 1)

int32 DebugOstraUpdateMenu()
{
    Battle_CallByName("BattleMain_UpdateMenu", -1);
    return -1;
}
BATTLE_FUNCTION(DebugOstraUpdateMenu, 0)

int32 DebugOstra_RequestFumbleSignal(int32 Value)
{
    Battle_Builtin(EBuiltin::_PellMenu_RequestFumbleSignal, 1, Value);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_RequestFumbleSignal, 1)

int32 DebugOstra_OpenSeqMsg(int32 Value)
{
    Battle_Builtin(EBuiltin::_PellMenu_OpenSeqMsg, 1, Value);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_OpenSeqMsg, 1)

int32 DebugOstra_PollingSeqMsg()
{
    // Passes on the builtin's answer, unlike the open and force-end calls around it, which answer
    // -1.
    return Battle_Builtin(EBuiltin::_PellMenu_PollingSeqMsg, 0);
}
BATTLE_FUNCTION(DebugOstra_PollingSeqMsg, 0)

int32 DebugOstra_ForceEndSeqMsg()
{
    Battle_Builtin(EBuiltin::_PellMenu_ForceEndSeqMsg, 0);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_ForceEndSeqMsg, 0)

int32 DebugOstra_DispLinkNum()
{
    Battle_Builtin(EBuiltin::_PellMenu_DispLinkNum, 0);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_DispLinkNum, 0)

int32 DebugOstraQuickReward()
{
    return -1;
}
BATTLE_FUNCTION(DebugOstraQuickReward, 0)

// ---- Statuses, HP, AP and tension ----

namespace
{
// The status toggles of units and unions: 0 or less clears both status words
// of every row; otherwise each row that takes part has the status released
// when it has it and applied when not.
template <class Row, class FTakes, class FClear, class FToggle>
void ToggleStatuses(int32 Sheet, int32 StatusPlusOne, FTakes&& Takes, FClear&& Clear, FToggle&& Toggle)
{
    for (int32 I = 0; I < DebugConsole_RowCount(Sheet); ++I)
        if (Row* R = BattleRecord_FindRow<Row>(Sheet, I))
        {
            // The clear is tested before Takes, so it reaches rows that take no part in the battle
            // as well.
            if (StatusPlusOne <= 0)
                Clear(*R);
            else if (Takes(*R))
                Toggle(I, StatusPlusOne - 1);
        }
}
} // namespace

int32 DebugOstraUnitStatusToggle(int32 StatusPlusOne)
{
    ToggleStatuses<FUnitBattleRow>(
        PLANDTID_t_unit_battle, StatusPlusOne, [](const FUnitBattleRow& R) { return R.km_is_entry == 1; },
        [](FUnitBattleRow& R) { R.km_bad_status1 = R.km_bad_status2 = 0; },
        [](int32 U, int32 Status)
        {
            // The state is asked for each unit separately, so units that differ swap states
            // instead of all ending up the same.
            const bool bOn = Battle_Builtin(EBuiltin::_Prog_BattleUnit_IsBadStatus, 2, U, Status) != 0;
            Battle_Builtin(bOn ? EBuiltin::_Prog_BattleUnit_ReleaseBadStatus
                               : EBuiltin::_Prog_BattleUnit_ApplyBadStatus,
                           2, U, Status);
        });
    return -1;
}
BATTLE_FUNCTION(DebugOstraUnitStatusToggle, 1)

int32 DebugOstraUnionStatusToggle(int32 StatusPlusOne)
{
    ToggleStatuses<FUnionBattleRow>(
        PLANDTID_t_union_battle, StatusPlusOne, [](const FUnionBattleRow& R) { return R.km_is_enable == 1; },
        [](FUnionBattleRow& R) { R.km_bad_status1 = R.km_bat_status2 = 0; },
        [](int32 U, int32 Status)
        {
            const bool bOn = Battle_Builtin(EBuiltin::_Prog_BattleUnion_IsBadStatus, 2, U, Status) != 0;
            // The set and reset functions are given the same argument list, which lets one call
            // pick between them by name.
            Battle_CallByName(bOn ? "_StatusControl_ResetUnionStatus" : "_StatusControl_SetUnionStatus", -1,
                              U, Status, 1, -1);
        });
    return -1;
}
BATTLE_FUNCTION(DebugOstraUnionStatusToggle, 1)

int32 DebugOstraFinalSpark(int32 Union)
{
    // HP goes to 1 and not 0, for the unions and for their units alike.
    ForSparkTargets(
        Union, "DebugOstraFinalSpark", [](FUnionBattleRow& R) { R.km_hp_now = 1; },
        [](FUnitBattleRow& R) { R.km_hp_now = 1; });
    return -1;
}
BATTLE_FUNCTION(DebugOstraFinalSpark, 1)

int32 DebugOstraMasterSpark(int32 Union, int32 Percent)
{
    // A percentage outside the range is pulled in instead of refused: 0 becomes 1 and 250 becomes
    // 100.
    const int32 P = Clamp(Percent, 1, 100);
    ForSparkTargets(
        Union, "DebugOstraMasterSpark", [P](FUnionBattleRow& R) { SetHpPercent(R, P); },
        [P](FUnitBattleRow& R) { SetHpPercent(R, P); });
    return -1;
}
BATTLE_FUNCTION(DebugOstraMasterSpark, 2)

int32 DebugOstra_Renzokuma(int32 Union)
{
    const auto Fill = [](FUnionBattleRow& R)
    {
        // Current value, maximum and charge are raised together, so the current AP does not stand
        // above its maximum.
        R.km_ap_now = 999;
        R.km_ap_max = 999;
        R.km_ap_charge = 999;
    };
    if (Union == -1)
    {
        for (int32 U = 0; U < DebugConsole_RowCount(PLANDTID_t_union_battle); ++U)
            if (FUnionBattleRow* R = UnionRow(U); R && R->km_is_enable == 1)
                Fill(*R);
    }
    else if (DebugConsole_CheckUnion(Union, "DebugOstra_Renzokuma"))
        Fill(*UnionRow(Union));
    return -1;
}
BATTLE_FUNCTION(DebugOstra_Renzokuma, 1)

int32 DebugOstra_MoraleUp()
{
    // Each call adds one step, and the clamp holds the value at 1000. The battle-wide tension and
    // the tension of each union are counted separately, so they need not be equal.
    if (FMainWorkRow* W = MainWork("DebugOstra_MoraleUp"))
        W->km_tension_internal = Clamp(W->km_tension_internal + 1, 0, TensionMax);
    for (int32 U = 0; U < 5; ++U)
        if (FUnionBattleRow* R = UnionRow(U); R && R->km_is_enable != 0)
        {
            R->km_tension = decltype(R->km_tension)(Clamp(int32(R->km_tension) + 1, 0, TensionMax));
            // The menu keeps its own copy of the tension, which must follow the new value.
            R->km_tension_menu = decltype(R->km_tension_menu)(R->km_tension);
        }
    return -1;
}
BATTLE_FUNCTION(DebugOstra_MoraleUp, 0)

int32 DebugOstra_ResetUnionTarget()
{
    // Covers disabled unions too; -1 stands for no target. DebugOstra_IdleBattle_KillAll uses this
    // as its first step.
    for (int32 U = 0; U < DebugConsole_RowCount(PLANDTID_t_union_battle); ++U)
        if (FUnionBattleRow* R = UnionRow(U))
            R->km_target_union_id = -1;
    return -1;
}
BATTLE_FUNCTION(DebugOstra_ResetUnionTarget, 0)

// ---- Idle battle ----

int32 DebugOstra_IdleVorl_Run(int32 Unit)
{
    if (DebugConsole_CheckUnit(Unit, "DebugOstra_IdleVorl_Run"))
        StartIdle(Unit);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_IdleVorl_Run, 1)

int32 DebugOstra_Idle_SetAction(int32 Unit, int32 Target)
{
    FIdleRow* Idle = IdleRow(Unit, "DebugOstra_Idle_SetAction");
    if (!Idle)
        return -1;
    // The field that holds the target depends on the command: km_param2 for an attack, km_param3
    // for a turn and km_param4 for a move. Filling the wrong one would give the order another
    // meaning.
    Idle->km_command = IdleAttack;
    Idle->km_param = Battle_CallByName("LogicAction_GetTATAKAU", -1, Unit);
    Idle->km_param2 = Target;
    Idle->km_reaction = 1;
    StartIdle(Unit);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_Idle_SetAction, 2)

int32 DebugOstra_Idle_SetMove(int32 Unit, int32 Target, int32 Command, int32 Value)
{
    FIdleRow* Idle = IdleRow(Unit, "DebugOstra_Idle_SetMove");
    if (!Idle)
        return -1;
    Idle->km_command = Command;
    Idle->km_param2 = Value;
    Idle->km_param3 = 100;
    Idle->km_param4 = Target;
    // Commands 10101, 10102 and 10103 select 617, 618 and 619. Everything else, including
    // IdleMove, selects 616, so an unknown command is not refused here.
    Idle->km_param = Command == 10101 ? 617 : Command == 10102 ? 618 : Command == 10103 ? 619 : 616;
    StartIdle(Unit);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_Idle_SetMove, 4)

int32 DebugOstra_Idle_SetTurn(int32 Unit, int32 Target)
{
    FIdleRow* Idle = IdleRow(Unit, "DebugOstra_Idle_SetTurn");
    if (!Idle)
        return -1;
    Idle->km_command = IdleTurn;
    Idle->km_param3 = Target;
    Idle->km_param2 = TurnParameter(Battle_CallByName("BattleUnit_Get_UnitCharactersLabel", -1, Unit));
    StartIdle(Unit);
    // Answers 1 once the order is started, so the caller can tell it from the -1 of a refused
    // unit.
    return 1;
}
BATTLE_FUNCTION(DebugOstra_Idle_SetTurn, 2)

int32 DebugOstra_IdleBattle_KillAll()
{
    DebugOstra_ResetUnionTarget();
    // Goes through the whole idle sheet, not just the four test units, after the union targets
    // have been dropped.
    for (int32 I = 0; I < DebugConsole_RowCount(PLANDTID_t_battle_idle_list); ++I)
        Battle_CallByName("IdleBattle_KillIdle", -1, I, 1);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_IdleBattle_KillAll, 0)

int32 DebugOstra_Do_Idle()
{
    DoIdle(FacingPartners);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_Do_Idle, 0)

int32 DebugOstra_Do_Idle2()
{
    DoIdle(CrossedPartners);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_Do_Idle2, 0)

int32 DebugOstra_IdleExecuteDump()
{
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
    {
        const FIdleRow* Idle = BattleRecord_FindRow<FIdleRow>(PLANDTID_t_battle_idle_list, U);
        // Rows with a nonzero km_list_ctrl are passed over.
        if (!Idle || Idle->km_list_ctrl != 0)
            continue;
        const int32 T = Battle_CallByName("IdleBattle_GetIdleTarget", -1, U);
        // The bracketed numbers are 1 for an enabled unit and 0 otherwise. The target may be no
        // unit at all, which IsValidMember reports as 0.
        DebugConsole_Print(0, 8, "IDLE EXECUTE : %d[%d] -> %d[%d], CMD : %d\n", U, int32(IsValidMember(U)), T,
                           int32(IsValidMember(T)), Idle->km_command);
    }
    return 0;
}
BATTLE_FUNCTION(DebugOstra_IdleExecuteDump, 0)

int32 DebugOstra_AngleBugCheck1()
{
    for (int32 I = 0; I < 4; ++I)
    {
        const int32 U = PairUnits[I], T = FacingPartners[I];
        // The measured distance to the partner becomes the Value of the move and so lands in
        // km_param2.
        DebugOstra_Idle_SetMove(U, T, IdleMove,
                                Battle_Builtin(EBuiltin::_Prog_CalcDistanceUnit2Unit, 2, U, T));
    }
    return -1;
}
BATTLE_FUNCTION(DebugOstra_AngleBugCheck1, 0)

int32 DebugOstra_AngleBugCheck11(int32 Command, int32 Value)
{
    // Command and Value are the same for the four units, whereas DebugOstra_AngleBugCheck1
    // measures a distance for each pair.
    for (int32 I = 0; I < 4; ++I)
        DebugOstra_Idle_SetMove(PairUnits[I], CrossedPartners[I], Command, Value);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_AngleBugCheck11, 2)

int32 DebugOstra_AngleBugCheck0()
{
    TurnOrders(FacingPartners);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_AngleBugCheck0, 0)

int32 DebugOstra_AngleBugCheck10()
{
    TurnOrders(CrossedPartners);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_AngleBugCheck10, 0)

int32 DebugOstra_AngleBugCheck_Delete()
{
    // Both pairings use these four units, so one delete serves the facing and the crossed checks.
    for (int32 U : PairUnits)
        Battle_Builtin(EBuiltin::_Prog_IdleVorl_Delete, 1, U);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_AngleBugCheck_Delete, 0)

// ---- Checks and prints ----

int32 DebugOstra_AngleBugCheck3()
{
    PrintAnglePairs(FacingPartners);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_AngleBugCheck3, 0)

int32 DebugOstra_AngleBugCheck12()
{
    PrintAnglePairs(CrossedPartners);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_AngleBugCheck12, 0)

int32 DebugOstra_TargetedCheck()
{
    for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
    {
        const FUnionBattleRow* R = UnionRow(U);
        // Disabled unions are skipped along with their members. The members' counts are the ones
        // that SetTarget raises, printed below the union's own count for comparison.
        if (!R || R->km_is_enable == 0)
            continue;
        DebugConsole_Print(0, 8, "Targeted Check : Union %d : count %d\n", U, int32(R->km_targeted_count));
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
            if (const FUnitBattleRow* M = UnitRow(BattleRecord_SlotUnit(*R, Slot)))
                DebugConsole_Print(0, 8, "Targeted Check : Union %d.%d[%d] : count %d\n", U, Slot,
                                   BattleRecord_SlotUnit(*R, Slot), int32(M->km_targeted_count));
    }
    return -1;
}
BATTLE_FUNCTION(DebugOstra_TargetedCheck, 0)

int32 DebugOstra_LockupCheck_All()
{
    // Pairs each union below PARTY_UNION_COUNT with each one from there up, with the party side as
    // the first argument. A pair is printed when both unions are enabled in the menu.
    for (int32 P = 0; P < PARTY_UNION_COUNT; ++P)
        for (int32 E = PARTY_UNION_COUNT; E < BATTLE_UNION_COUNT; ++E)
        {
            const FUnionBattleRow* A = UnionRow(P);
            const FUnionBattleRow* B = UnionRow(E);
            if (A && B && A->km_is_enable_menu == 1 && B->km_is_enable_menu == 1)
                DebugConsole_Print(0, 8, "%d -> %d : %d\n", P, E,
                                   Battle_CallByName("Script2Menu_Lockup_GetMainSituation", -1, P, E));
        }
    return -1;
}
BATTLE_FUNCTION(DebugOstra_LockupCheck_All, 0)

int32 DebugOstra_LockupCheck_Active()
{
    const FMainWorkRow* W = MainWork("DebugOstra_LockupCheck_Active");
    if (!W)
        return -1;
    const int32 A = W->km_active_union_caster, B = W->km_active_union_target;
    const int32 S = Battle_CallByName("Script2Menu_Lockup_GetMainSituation", -1, A, B);
    // The condition is a constant 0, so the message appears on each call that gets this far. The
    // situation is also returned, and a missing main work row gives -1.
    DebugConsole_Warn(0, "%d <> %d, result = %d", A, B, S);
    return S;
}
BATTLE_FUNCTION(DebugOstra_LockupCheck_Active, 0)

int32 DebugOstra_UnitEnableCheck()
{
    for (int32 U = 0; U < BATTLE_UNION_COUNT; ++U)
        if (const FUnionBattleRow* R = UnionRow(U); R && R->km_is_enable_menu != 0)
            for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
                DebugConsole_Print(0, 8, "Menu Enable Check : Union %d.%d = %d\n", U, Slot,
                                   BattleRecord_SlotUnit(*R, Slot));
    return -1;
}
BATTLE_FUNCTION(DebugOstra_UnitEnableCheck, 0)

int32 DebugOstra_LogicDataCheck_Union()
{
    // Runs the check once for each row of logic_target_union with otherwise fixed arguments. The
    // answers are not used, so what can be seen comes from the called function.
    for (int32 I = 0; I < DebugConsole_RowCount(PLANDTID_logic_target_union); ++I)
        Battle_CallByName("LogicTargetUnion_SelectTarget_AttrCheck", -1, 0, 8, 0, I, 0);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_LogicDataCheck_Union, 0)

int32 DebugOstra_LogicDataCheck_Unit()
{
    // The candidate call is made once, before the loop that tries each row of logic_target_unit.
    Battle_CallByName("LogicTargetUnit_MakeTargetUnitCandidate", -1, 0, 8, 8);
    for (int32 I = 0; I < DebugConsole_RowCount(PLANDTID_logic_target_unit); ++I)
        Battle_CallByName("LogicTargetUnit_SelectTarget_AttrCheck", -1, 0, 0, 8, 0, I, 1, -1, 0);
    return -1;
}
BATTLE_FUNCTION(DebugOstra_LogicDataCheck_Unit, 0)

int32 DebugOstra_BITFLG_OUTPUT(int32 Flags)
{
    // The flag helpers take bits 0 to 30, so the digit for bit 31 is printed as a fixed 0 to make
    // up 32 digits. Flags = 5 ends in "_0000_0101".
    DebugConsole_Print(10, 16, "0");
    for (int32 Bit = 30; Bit >= 0; --Bit)
    {
        Battle_Assert(Bit < 31, "LogicCommon_BITFLG_CHK : INVALID INPUT NUM %d", Bit);
        Battle_Assert(Bit < 31, "LogicCommon_BITFLG_PART : INVALID INPUT NUM %d", Bit);
        DebugConsole_Print(10, 16,
                           Battle_CallByName("LogicCommon_BITFLG_CHK", 0, Flags, Bit) != 0 ? "1" : "0");
        // Groups of four digits counted from bit 31; none after the last.
        if (Bit % 4 == 0 && Bit != 0)
            DebugConsole_Print(10, 16, "_");
    }
    return -1;
}
BATTLE_FUNCTION(DebugOstra_BITFLG_OUTPUT, 1)

int32 DebugOstra_BITFLG_TEST()
{
    DebugConsole_Warn(0, "BITFLG TEST start.");
    int32 Word = 0;
    // Word is captured by reference, so each line shows its value at that moment without passing
    // it along.
    const auto Line = [&Word](int32 I)
    {
        DebugConsole_Print(0, 8, "ON : i0 = %02d, flag = %08X, ", I, Word);
        DebugOstra_BITFLG_OUTPUT(Word);
        DebugConsole_Print(0, 8, ", GET RAND = %02d",
                           Battle_CallByName("LogicCommon_BITFLG_GET_RAND", -1, Word));
        DebugConsole_Print(0, 8, "\n");
    };
    for (int32 I = 0; I <= 30; ++I)
    {
        Battle_Assert(I < 31, "LogicCommon_BITFLG_ON : INVALID INPUT NUM %d", I);
        Battle_Assert(I < 31, "LogicCommon_BITFLG_PART : INVALID INPUT NUM %d", I);
        // The shift and the OR are done unsigned to stay clear of signed overflow. Bits are added
        // from the bottom: the word is 7 after I = 2 and 7FFFFFFF after I = 30.
        Word = int32(uint32(Word) | 1u << I);
        Line(I);
    }
    for (int32 J = 0; J <= 30; ++J)
    {
        Battle_Assert(J < 31, "LogicCommon_BITFLG_OFF : INVALID INPUT NUM %d", J);
        Battle_Assert(J < 31, "LogicCommon_BITFLG_PART : INVALID INPUT NUM %d", J);
        // Takes the bits away in the same order, from 7FFFFFFE after J = 0 down to 0 after J = 30.
        // The last line therefore covers a word with no bit set.
        Word = int32(uint32(Word) & ~(1u << J));
        Line(J);
    }
    return -1;
}
BATTLE_FUNCTION(DebugOstra_BITFLG_TEST, 0)

int32 DebugOstra_CalcActingCost(int32 Unit, int32 Target, int32 Action)
{
    if (!DebugConsole_CheckUnit(Unit, "DebugOstra_CalcActingCost"))
        return -1;
    const auto* Act =
        BattleRecord_FindRow<FQuorPlanDatabattle_action_dataSt>(PLANDTID_battle_action_data, Action);
    if (!Act)
    {
        DebugConsole_Refuse("DebugOstra_CalcActingCost : Invalid action %d\n", Action);
        return -1;
    }
    const FUnitBattleRow& R = *UnitRow(Unit);
    const int32 ActCost = Act->km_exe_cost;
    const int32 Spd = R.km_spd, Base = R.km_base_cost;
    // 100 is the neutral adjustment. It stays in force when the unit has no style (a negative
    // number) or the style's byte cannot be found.
    int32 EqAdj = 100;
    if (int32(R.km_eq_style) >= 0)
        // The style's acting-cost adjustment: byte 6, inside the layout's padding.
        if (const uint8* Adj = DebugConsole_RowByte(PLANDTID_equipment_eqstyle, R.km_eq_style, 6))
            EqAdj = *Adj;
    const uint64 Bits = BattleRecord_StatusBits(R);
    int32 Result;
    // The order of the cases matters: an action cost of 0 or 255 decides the result before the two
    // statuses are looked at, and bit 59 comes before bit 9. The codes 0xFFFC to 0xFFFE lie above
    // 65530, the highest computed value, so they cannot be mistaken for one.
    if (ActCost == 0)
        Result = 1;
    else if (ActCost == 255)
        Result = 0xFFFE;
    else if (BattleRecord_HasStatusBit(Bits, 59))
        Result = 0xFFFD;
    else if (BattleRecord_HasStatusBit(Bits, 9))
        Result = 0xFFFC;
    else
    {
        // The random number is drawn in this branch alone, so the special cases do not use one up.
        const int32 Rand = Battle_Random(30);
        // With EqAdj 100, ActCost 50, Spd 100, Base 10 and a draw of 4 this is 50 - 6 - 100 - 10 +
        // 65530 = 65464. Adding 1 to the draw avoids a division by zero, and a small draw takes
        // off more: 0 takes off 30, 4 takes off 6. The 64-bit product cannot overflow before it is
        // divided.
        const int64 Value = int64(EqAdj) * ActCost * Spd / 10000 - 30 / (Rand + 1) - Spd - Base + 65530;
        Result = int32(Clamp<int64>(Value, 0, 65530));
    }
    // In this line Base appears as ActOdr and Spd as SpdAdj.
    DebugConsole_Print(
        1, 0x4040,
        "\tCalcFunc_CalcActingCost: CT=%d, TG=%d, Act=%d, Cost=%d, ActOdr=%d, SpdAdj=%d, ActCost=%d, "
        "EqAdj=%d\n",
        Unit, Target, Action, Result, Base, Spd, ActCost, EqAdj);
    return Result;
}
BATTLE_FUNCTION(DebugOstra_CalcActingCost, 3)

// ---- Values and wrappers ----

int32 DebugOstraTest(int32 A, int32 B)
{
    return Battle_Builtin(EBuiltin::_Prog_CalcDistanceUnit2Unit, 2, A, B);
}
BATTLE_FUNCTION(DebugOstraTest, 2)

int32 DebugOstra_GetUnionDiffAngle(int32 A, int32 B)
{
    return Battle_Builtin(EBuiltin::_Prog_GetUnionAngleAtan2, 2, A, B);
}
BATTLE_FUNCTION(DebugOstra_GetUnionDiffAngle, 2)

int32 DebugOstra_GetUnitDiffAngle(int32 A, int32 B)
{
    return Battle_Builtin(EBuiltin::_Prog_GetUnitDiffAngle, 2, A, B);
}
BATTLE_FUNCTION(DebugOstra_GetUnitDiffAngle, 2)

int32 DebugOstra_GetUnionDistance(int32 A, int32 B)
{
    return Battle_Builtin(EBuiltin::_Prog_GetUnionDistance, 2, A, B);
}
BATTLE_FUNCTION(DebugOstra_GetUnionDistance, 2)

int32 DebugOstra_GetLogLevel()
{
    return Battle_Builtin(EBuiltin::_Prog_GetLogLevel, 0);
}
BATTLE_FUNCTION(DebugOstra_GetLogLevel, 0)

int32 DebugOstra_GetLogMask()
{
    return Battle_Builtin(EBuiltin::_Prog_GetLogMask, 0);
}
BATTLE_FUNCTION(DebugOstra_GetLogMask, 0)

int32 DebugOstra_CheckNum(int32 Row)
{
    const auto* R = DebugConsole_Row<FQuorPlanDatalogic_target_actionpkgSt>(PLANDTID_logic_target_actionpkg,
                                                                            Row, "DebugOstra_CheckNum");
    // A row with a count of 0 answers 0, which differs from the -1 for a missing row.
    return R ? int32(R->km_count) : -1;
}
BATTLE_FUNCTION(DebugOstra_CheckNum, 1)

int32 DebugOstra_Power(int32 A, int32 B)
{
    uint32 Result = 1;
    // The factor is applied 7 - B times: A = 2 and B = 4 gives 2 * 2 * 2 = 8. For B of 7 or more
    // the loop does not run and the answer is 1. Unsigned arithmetic makes a large result wrap
    // around in a defined way.
    for (int32 I = B; I < 7; ++I)
        Result *= uint32(A);
    return int32(Result);
}
BATTLE_FUNCTION(DebugOstra_Power, 2)

int32 DebugOstra_xor_test(int32 A, int32 B)
{
    return A ^ B;
}
BATTLE_FUNCTION(DebugOstra_xor_test, 2)

int32 DebugOstra_shift_test(int32 A)
{
    // Gives a mask of the lowest A bits: 5 gives 31. The remainder keeps the shift below 32,
    // beyond which it would be undefined, so 32 gives 0 and -1 counts as 31 and gives 7FFFFFFF.
    return int32((1u << (uint32(A) % 32u)) - 1u);
}
BATTLE_FUNCTION(DebugOstra_shift_test, 1)

int32 DebugPavo_CheckEndian()
{
    return 0x56781234;
}
BATTLE_FUNCTION(DebugPavo_CheckEndian, 0)

int32 DebugPavo_BootWarningDialog()
{
    DebugConsole_Warn(0, "TestBoot.\n");
    return -1;
}
BATTLE_FUNCTION(DebugPavo_BootWarningDialog, 0)

// ---- Sequence-end check list ----

namespace
{
// One list of marks: First counts ints from the start of row 3, and Count is the number of valid
// indexes.
struct FMarkList
{
    int32 First, Count;
};
constexpr FMarkList UnionMarks{UnionMarksFirst, BATTLE_UNION_COUNT};
constexpr FMarkList UnitMarks{UnitMarksFirst, BATTLE_UNIT_COUNT};

// Writes -1, the state of an index that takes no part in the check; Init writes 0 and Set writes
// 1. MarkInt is used directly, so a missing sheet does not bring a warning for each index.
void ClearMarks(FMarkList L)
{
    for (int32 I = 0; I < L.Count; ++I)
        if (int32* Mark = MarkInt(L.First + I))
            *Mark = -1;
}
int32 SetMark(FMarkList L, int32 I, int32 Value, const char* Tool)
{
    // The answer is -1 whether or not the mark was written; a refused index shows in the warning
    // alone.
    if (int32* Mark = CheckMark(L.First, L.Count, I, Tool))
        *Mark = Value;
    return -1;
}
int32 GetMark(FMarkList L, int32 I, const char* Tool)
{
    const int32* Mark = CheckMark(L.First, L.Count, I, Tool);
    // A cleared mark and a refused index both answer -1, and the warning tells them apart.
    return Mark ? *Mark : -1;
}
} // namespace

// Clear, Set, Init, Get and Dump of the union and the unit list.
#define VDK_CHECK_LIST(Kind, Header)                                                                         \
    int32 DebugOstra_Clear##Kind##List()                                                                     \
    {                                                                                                        \
        ClearMarks(Kind##Marks);                                                                             \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(DebugOstra_Clear##Kind##List, 0)                                                         \
    int32 DebugOstra_Set##Kind##List(int32 Index)                                                            \
    {                                                                                                        \
        return SetMark(Kind##Marks, Index, 1, "DebugOstra_Set" #Kind "List");                                \
    }                                                                                                        \
    BATTLE_FUNCTION(DebugOstra_Set##Kind##List, 1)                                                           \
    int32 DebugOstra_Init##Kind##List(int32 Index)                                                           \
    {                                                                                                        \
        return SetMark(Kind##Marks, Index, 0, "DebugOstra_Init" #Kind "List");                               \
    }                                                                                                        \
    BATTLE_FUNCTION(DebugOstra_Init##Kind##List, 1)                                                          \
    int32 DebugOstra_Get##Kind##List(int32 Index)                                                            \
    {                                                                                                        \
        return GetMark(Kind##Marks, Index, "DebugOstra_Get" #Kind "List");                                   \
    }                                                                                                        \
    BATTLE_FUNCTION(DebugOstra_Get##Kind##List, 1)                                                           \
    int32 DebugOstra_Dump##Kind##List()                                                                      \
    {                                                                                                        \
        DumpMarks(Header, Kind##Marks.First, Kind##Marks.Count);                                             \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(DebugOstra_Dump##Kind##List, 0)

// Kind is pasted into the function names and into the name of the list, so a new kind needs a
// constant called Kind##Marks. For instance, after a Clear, an Init of 3 and of 5 and a Set of 3,
// the Dump prints the header, 5 and "end".
VDK_CHECK_LIST(Union, "SeqEndCheck Union -> ")
VDK_CHECK_LIST(Unit, "SeqEndCheck Unit -> ")
#undef VDK_CHECK_LIST
