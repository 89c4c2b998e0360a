// Deaths, sequence ends, insync and the AI's counters.
#include "Development/Src/QuorGame/Battle/AI/LogicBookkeeping.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/AI/LogicAction.h"
#include "Development/Src/QuorGame/Battle/AI/LogicCommand.h"
#include "Development/Src/QuorGame/Battle/AI/LogicGambitExtra.h"
#include "Development/Src/QuorGame/Battle/AI/LogicRethink.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnion.h"
#include "Development/Src/QuorGame/Battle/AI/LogicTargetUnit.h"
#include "Development/Src/QuorGame/Battle/AI/LogicThink.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatusControl.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"

namespace
{
// Keeps the AI's records in step with what happens in battle: deaths, finished actions, shared
// insync commands and the turn's tension. The death and sequence-end handlers read a unit's or
// union's command and target, release the targeted counts and pending plans that hang on them, and
// only then set the fields to -1, so their order matters. They also feed the hell gate counters
// and end the SP statuses. The remaining functions spread or check an insync command, count
// tension streaks, and remember which action attributes a unit has used or received.
constexpr int32 UNION_STATUS_SP_LISTED = 63;
constexpr int32 UNION_STATUS_SP_DECIDED = 21;
constexpr int32 INSYNC_SUB_CATEGORY = 14;
constexpr int32 HELL_GATE_WORD = 6;
constexpr int32 HELL_GATE_MAX = 1000;
constexpr int32 STREAK_LIMIT = 2;
constexpr int32 TENSION_RISE_LEVEL = 500;
constexpr int32 COMMAND_KEEPS_SP = 251;

// A negative command means none, so it is ruled out before the action data is read.
bool _IsInsyncAction(int32 Action)
{
    return Action >= 0 && BattleActionData_GetSubCategory(Action) == INSYNC_SUB_CATEGORY;
}

// Decides which dead word of the battle a fallen union counts in. The death handlers wipe the
// logic array and flags only where this is false.
bool _IsPlayerSide(int32 Union)
{
    return BattleUnion_IsAllyUnion(Union) == 1;
}

// A living target unit other than the unit loses one targeting unit.
bool _ReleaseTargetUnit(int32 Unit, int32 Target)
{
    // The range test comes first, so that the alive test gets a valid id. Dead targets are skipped
    // because LogicCommon_UnitDead has already set their count to 0.
    if (Target < 0 || Target >= BATTLE_UNIT_COUNT || Target == Unit || !LogicThink_IsAliveUnit(Target))
        return false;
    BattleUnit_DecreaseTargetedCount(Target);
    // LogicCommon_UnitSequenceEnd2 uses this answer to decide on a hell gate roll for the target;
    // LogicCommon_UnitDead ignores it.
    return true;
}

// The count is given back only when the main target is also the sub target. Both callers run this
// before they set km_target_union_id to -1.
void _ReleaseTargetUnion(int32 Union)
{
    const int32 Target = BattleUnion_GetTargetUnionDirect(Union);
    if (Target >= 0 && Target == BattleUnion_GetSubTarget(Union) && LogicThink_IsAliveUnion(Target))
        BattleUnion_DecreaseTargetedCount(Target);
}

// A streak above 2 of the battle, else of the union, ends both.
void _EndTensionStreaks(FUnionBattleRow& U)
{
    FBattleMainWorkRow& M = BattleMain_GetRow();
    // The limit is strict: a streak of 2 goes on, 3 ends it. With 3 for the battle and -1 for the
    // union both become 0, while falling streaks alone do not trigger this.
    if (M.km_tension_up_turn_count > STREAK_LIMIT || U.km_tension_up_turn_count > STREAK_LIMIT)
        M.km_tension_up_turn_count = U.km_tension_up_turn_count = 0;
}

// Stops at the cap: 999 becomes 1000 and stays there. Entry 6 lies outside the union's reservation
// words.
void _AddHellGate(int32 Union)
{
    const int32 Now = BattleUnion_GetLogicArray(Union, HELL_GATE_WORD);
    if (Now < HELL_GATE_MAX)
        BattleUnion_SetLogicArray(Union, HELL_GATE_WORD, Now + 1);
}

// One turn of a streak: rises count up from 0, falls down from 0.
template <class TStreak> void _Streak(TStreak& Streak, int32 Now, int32 Old, bool bFirstTurn)
{
    // Counts in int32 and narrows to the field's own type only at the end.
    int32 S = Streak;
    bool bRise;
    if (bFirstTurn)
    {
        // On the first turn there is no earlier value to compare with, so the level alone decides
        // and the streak becomes 1 or -1.
        S = 0;
        bRise = Now > TENSION_RISE_LEVEL;
    }
    else
        bRise = Now > Old || Now > TENSION_RISE_LEVEL;
    // A change of direction spends one turn at 0: a streak of 3 followed by falls runs 0, -1, -2.
    // A value above 500 counts as a rise even when it drops, as from 700 to 600; an unchanged 400
    // counts as a fall.
    if (bRise)
        S = S < 0 ? 0 : S + 1;
    else
        S = S > 0 ? 0 : S - 1;
    Streak = TStreak(S);
}
} // namespace

int32 LogicCommon_UnitDead(int32 Unit)
{
    Battle_Trace(8, 0, "LogicCommon_UnitDead : CALLED. SLabel_sUNIT_BATTLE_WORK = %d\n", Unit);
    FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (!R)
        return -1;
    const int32 Union = BattleRecord_UnionOfUnit(Unit);
    // Copied first, since the row's fields are set to -1 further down.
    const int32 Action = R->km_command, Target = R->km_target_unit;
    _ReleaseTargetUnit(Unit, Target);
    R->km_targeted_count = 0;
    // A command still pending at death is handed back. The last argument is true unless bit 0 of
    // the command info is set; the post command below passes true in every case.
    if (Action >= 0 && Target >= 0)
        LogicThink_GiveBackAction(Union, Unit, Action, Target, BattleUnit_CommandInfo_bCheck(Unit, 0) != 1);
    // The listed status goes only when the dead unit's own rule was a key action; the death of
    // another member leaves it. The decided status below is cleared either way.
    if (BattleUnion_IsBadStatus(Union, UNION_STATUS_SP_LISTED) == 1 && R->km_logic_target_unit_id >= 0 &&
        LogicTargetUnit_IsKeyAction(R->km_logic_target_unit_id) == 1)
        StatusControl_ResetUnionStatus(Union, UNION_STATUS_SP_LISTED);
    LogicThink_ClearSPDecidedStatus(Union);
    // The post command is a second plan with its own target, so it is given back separately.
    if (R->km_post_command >= 0 && R->km_post_target_unit_id >= 0)
        LogicThink_GiveBackAction(Union, Unit, R->km_post_command, R->km_post_target_unit_id, true);
    R->km_command = R->km_target_unit = R->km_last_command = R->km_last_target_unit = -1;
    // Runs after the give-backs because it wipes the unit's whole logic array, reservation words
    // included. Units on the player's side keep theirs.
    if (!_IsPlayerSide(Union))
    {
        LogicArrayUnit_AllReset(Unit);
        R->km_logic_flag = 0;
    }
    // Gives every enabled union a chance to count up, not just the union of the dead unit.
    LogicCommon_HellGateCounter_UnitDead();
    return -1;
}
BATTLE_FUNCTION(LogicCommon_UnitDead, 1)

int32 LogicCommon_UnionDead2(int32 Union, int32 Killer)
{
    Battle_Trace(8, 0, "LogicCommon_UnionDead2 : CALLED. dead_union_id = %d, killer_unit_id = %d\n", Union,
                 Killer);
    FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!U)
        return -1;
    const bool bPlayer = _IsPlayerSide(Union);
    // Runs while the target is still recorded. It passes the main target, whereas
    // LogicCommon_UnionSequenceEnd passes the sub target.
    LogicTargetUnion_ExecGambit(Union, U->km_target_union_id);
    // Word 1 of the battle's array counts fallen unions of the player's side, word 2 the others.
    const int32 DeadWord = bPlayer ? 1 : 2;
    BattleMain_SetLogicArray(DeadWord, BattleMain_GetLogicArray(DeadWord) + 1);
    LogicCommon_HellGateCounter_UnionDead();
    _ReleaseTargetUnion(Union);

    // Picks the union handed to LogicCommon_FixMovingUnionTarget in place of the dead one. A
    // killer from the opposite side gives its own union; with no killer (-1) or one from the same
    // side, the active pair decides.
    int32 Goal = -1;
    if (Killer >= 0 && _IsPlayerSide(BattleRecord_UnionOfUnit(Killer)) != bPlayer)
        Goal = BattleRecord_UnionOfUnit(Killer);
    else
    {
        // For a fallen player-side union the active target is taken, for another the active
        // caster; -1 means there is none and the call below is skipped.
        const int32 Active = bPlayer ? BattleMain_GetActiveUnionTarget() : BattleMain_GetActiveUnionCaster();
        Goal = Active != -1 ? Active : -1;
    }
    if (Goal != -1)
        LogicCommon_FixMovingUnionTarget(Union, Goal);

    // Can be zeroed outright: _ReleaseTargetUnion skips a target that is not alive, so later
    // releases do not take it below 0.
    U->km_targeted_count = 0;
    U->km_last_target_union_id = U->km_last_command = -1;
    // Enabled unions forget the dead one as their last target, matching
    // LogicCommon_UnionSequenceEnd, which stores -1 for a target no longer alive.
    for (int32 Other = 0; Other < BATTLE_UNION_COUNT; ++Other)
        if (FUnionBattleRow* O = BattleUnion_FindRow(Other))
            if (BattleUnion_IsEnable(Other) == 1 && O->km_last_target_union_id == Union)
                O->km_last_target_union_id = -1;
    U->km_command = U->km_target_union_id = -1;
    if (U->km_union_type == 2 && BattleMain_GetSpecialBattleId() != 10)
        for (int32 Bit : {1, 3, 2})
            BattleMain_LogicFlag_bOff(Bit);
    if (BattleUnion_IsBadStatus(Union, UNION_STATUS_SP_LISTED) == 1)
        StatusControl_ResetUnionStatus(Union, UNION_STATUS_SP_LISTED);
    LogicThink_ClearSPDecidedStatus(Union);
    // The reset comes after the hell gate count above, so a fallen union outside the player's side
    // ends with that counter at 0, whatever it just gained.
    if (!bPlayer)
    {
        LogicArrayUnion_AllReset(Union);
        U->km_logic_flag = 0;
    }
    return -1;
}
BATTLE_FUNCTION(LogicCommon_UnionDead2, 2)

int32 LogicCommon_UnionDead(int32 Union)
{
    // Only traces the call; the bookkeeping for a fallen union is done in LogicCommon_UnionDead2.
    Battle_Trace(8, 0, "LogicCommon_UnionDead : CALLED. union_id = %d\n", Union);
    return -1;
}
BATTLE_FUNCTION(LogicCommon_UnionDead, 1)

int32 LogicCommon_UnitSequenceEnd2(int32 Unit, int32 bDone)
{
    FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (!R)
        return -1;
    const int32 Union = BattleRecord_UnionOfUnit(Unit);
    // Command, target and rule are copied because the row is cleared at the end, while the steps
    // between still need them.
    const int32 Action = R->km_command, Target = R->km_target_unit, Ltu = R->km_logic_target_unit_id;
    Battle_Trace(8, 0, "LogicCommon_UnitSequenceEnd2 : CALLED. SLabel_sUNIT_BATTLE_WORK = %d -> %d\n", Unit,
                 Target);
    // The rule is carried out only for a finished action; the release and cancel steps below also
    // run for one that was broken off.
    if (Action >= 0 && Target >= 0 && bDone == 1)
        LogicTargetUnit_ExecGambit(Unit, Target);
    // Only a living target other than the unit itself gets the hell gate roll.
    if (_ReleaseTargetUnit(Unit, Target))
        LogicCommon_HellGateCounter(Target);
    if (bDone == 1 && Action == 2)
        StatusControl_SetUnitStatus(Unit, 31);
    // Takes back the marks made when the action was planned. As the cancel is an XOR, it must run
    // once per reservation; the -1 written to the command below keeps a repeated call from
    // flipping the bits again.
    if (Action >= 0 && Target >= 0)
    {
        LogicArray_STCancelAll(Target, Action);
        R->km_last_target_unit = s_short(Target);
        R->km_last_command = s_short(Action);
    }
    FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (U && BattleUnion_IsBadStatus(Union, UNION_STATUS_SP_LISTED) == 1 && Ltu >= 0 &&
        LogicTargetUnit_IsKeyAction(Ltu) == 1)
    {
        // Only the unit whose rule is a key action ends the listed status, so other members may
        // finish before it without effect.
        StatusControl_ResetUnionStatus(Union, UNION_STATUS_SP_LISTED);
        // Command 251 keeps the decided status here, and LogicCommon_UnionSequenceEnd makes the
        // same exception.
        if (U->km_command != COMMAND_KEEPS_SP)
            LogicThink_ClearSPDecidedStatus(Union);
        _EndTensionStreaks(*U);
    }
    R->km_command = R->km_target_unit = R->km_logic_target_unit_id = -1;
    R->km_command_info = 0;
    return -1;
}
BATTLE_FUNCTION(LogicCommon_UnitSequenceEnd2, 2)

int32 LogicCommon_UnitSequenceEnd()
{
    Battle_Assert(0, "this function is not used.");
    return -1;
}
BATTLE_FUNCTION(LogicCommon_UnitSequenceEnd, 0)

int32 LogicCommon_UnionSequenceEnd(int32 Union)
{
    FUnionBattleRow* U = BattleUnion_FindRow(Union);
    if (!U)
        return -1;
    // Copied before the fields change; the last-command memory and the test for command 251 rely
    // on the old values.
    const int32 Target = U->km_target_union_id, Sub = U->km_sub_target_union_id, Command = U->km_command;
    Battle_Trace(
        8, 0,
        "LogicCommon_UnionSequenceEnd : CALLED. union_id = %d, target = %d, sub_target = %d, command = %d, "
        "LTUo_id = %d\n",
        Union, Target, Sub, Command, int32(U->km_logic_target_union_id));
    // A union that fell has already had its rule run by LogicCommon_UnionDead2.
    if (LogicThink_IsAliveUnion(Union))
        LogicTargetUnion_ExecGambit(Union, Sub);
    _ReleaseTargetUnion(Union);
    // The range test guards the alive test, and a target that died meanwhile is remembered as -1.
    U->km_last_target_union_id =
        s_short(Target >= 0 && Target < BATTLE_UNION_COUNT && LogicThink_IsAliveUnion(Target) ? Target : -1);
    U->km_last_command = s_short(Command);
    // A move command stays in place after the sequence, though the target is cleared for it as
    // well.
    if (LogicCommand_isMove(Command) != 1)
        U->km_command = -1;
    U->km_target_union_id = -1;
    // Unlike at a unit's end, no key action is asked for: the union's end always closes the listed
    // status.
    if (BattleUnion_IsBadStatus(Union, UNION_STATUS_SP_LISTED) == 1)
    {
        StatusControl_ResetUnionStatus(Union, UNION_STATUS_SP_LISTED);
        _EndTensionStreaks(*U);
    }
    if (Command != COMMAND_KEEPS_SP)
        LogicThink_ClearSPDecidedStatus(Union);
    return -1;
}
BATTLE_FUNCTION(LogicCommon_UnionSequenceEnd, 1)

int32 LogicCommon_CommandInsync(int32 Union)
{
    const int32 Leader = BattleUnion_GetUnionLeaderUnitIdx(Union);
    const FUnitBattleRow* L = BattleUnit_IsEnable(Leader) == 1 ? BattleUnit_FindRow(Leader) : nullptr;
    // Without an enabled leader holding an insync action nothing is changed and the answer is 0.
    if (!L || !_IsInsyncAction(L->km_command))
        return 0;
    BattleUnit_CommandInfo_bOn(Leader, 4);
    for (int32 Slot = 1; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleRecord_UnitOfSlot(Union, Slot);
        FUnitBattleRow* R = BattleUnit_IsEnable(Unit) == 1 ? BattleUnit_FindRow(Unit) : nullptr;
        // Members without a command stay out and do not get bit 4.
        if (!R || R->km_command < 0)
            continue;
        // Members take over the leader's targets along with the command, so the whole group acts
        // on the same unit.
        R->km_command = L->km_command;
        BattleUnit_CommandInfo_bOn(Unit, 4);
        R->km_target_unit = L->km_target_unit;
        R->km_target_union = L->km_target_union;
    }
    return 1;
}
BATTLE_FUNCTION(LogicCommon_CommandInsync, 1)

int32 LogicCommon_CheckCommandInsync(int32 Union)
{
    // Starts at 1 and can only drop to -1: through union status 13 or 3 here, or through a single
    // enabled member that is dead or unable to think.
    int32 Status = BattleUnion_IsBadStatus(Union, 13) == 1 || BattleUnion_IsBadStatus(Union, 3) == 1 ? -1 : 1;
    int32 Insync = 0, InAction = 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleRecord_UnitOfSlot(Union, Slot);
        const FUnitBattleRow* R = BattleUnit_IsEnable(Unit) == 1 ? BattleUnit_FindRow(Unit) : nullptr;
        if (!R)
            continue;
        if (!LogicThink_IsAliveUnit(Unit) || BattleUnit_IsBadStatus_NoThink(Unit) == 1)
            Status = -1;
        // Bit 4 marks membership, while the command shows whether the member still holds an insync
        // action; the two are counted apart because a command can change after the marking.
        if (BattleUnit_CommandInfo_bCheck(Unit, 4) == 1)
        {
            ++Insync;
            if (_IsInsyncAction(R->km_command))
                ++InAction;
        }
    }
    // No marked member gives 0, even if Status is already -1. With three marked, one still holding
    // an insync action is enough to answer Status; none gives -1.
    if (Insync == 0)
        return 0;
    return InAction == 0 ? -1 : Status;
}
BATTLE_FUNCTION(LogicCommon_CheckCommandInsync, 1)

int32 LogicCommon_SuddenlyInsync(int32 Union)
{
    const int32 Action = LogicGambit_CheckSuddenlyInsync(Union);
    // Union status 6 blocks the switch even when a rule has found an action.
    if (Action < 0 || BattleUnion_IsBadStatus(Union, 6) == 1)
        return 0;
    // The union's forecast is cleared first, then the shared action is subtracted once under the
    // leader, not once per member.
    LogicCommon_ForecastClear(Union);
    LogicActionForecast_Subtract(Union, BattleUnion_GetUnionLeaderUnitIdx(Union), Action, 0);
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleRecord_UnitOfSlot(Union, Slot);
        FUnitBattleRow* R = BattleUnit_IsEnable(Unit) == 1 ? BattleUnit_FindRow(Unit) : nullptr;
        if (!R || R->km_command < 0)
            continue;
        // Only the command is replaced; each unit keeps its own target, unlike in
        // LogicCommon_CommandInsync.
        R->km_command = s_short(Action);
        BattleUnit_CommandInfo_bOn(Unit, 4);
    }
    return 1;
}
BATTLE_FUNCTION(LogicCommon_SuddenlyInsync, 1)

int32 LogicCommon_HellGateCounter(int32 Unit)
{
    const int32 Union = BattleRecord_UnionOfUnit(Unit);
    // Both the unit and its union must be able to act, else no random number is drawn.
    if (BattleUnit_IsEnable(Unit) != 1 || !LogicThink_IsAliveUnit(Unit) ||
        BattleUnit_IsBadStatus_NoThink(Unit) == 1 || BattleUnion_IsEnable(Union) != 1 ||
        !LogicThink_IsAliveUnion(Union))
        return -1;
    // A draw below 20 adds one point to the union of the targeted unit.
    if (Battle_Random(100) < 20)
        _AddHellGate(Union);
    return -1;
}
BATTLE_FUNCTION(LogicCommon_HellGateCounter, 1)

int32 LogicCommon_HellGateCounter_UnitDead()
{
    // Each enabled union draws for itself, so one death can raise several counters or none.
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
        if (BattleUnion_IsEnable(Union) == 1 && Battle_Random(100) < 33)
            _AddHellGate(Union);
    return -1;
}
BATTLE_FUNCTION(LogicCommon_HellGateCounter_UnitDead, 0)

int32 LogicCommon_HellGateCounter_UnionDead()
{
    // The limit of 100 lets each enabled union count, yet a random number is still drawn for each
    // of them.
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
        if (BattleUnion_IsEnable(Union) == 1 && Battle_Random(100) < 100)
            _AddHellGate(Union);
    return -1;
}
BATTLE_FUNCTION(LogicCommon_HellGateCounter_UnionDead, 0)

int32 LogicCommon_MoraleCounter()
{
    FBattleMainWorkRow& M = BattleMain_GetRow();
    const int32 Turn = M.km_turn;
    // Must come before the next line overwrites the old value. A second call in the same turn
    // would compare the tension with itself and count a fall at 500 or below.
    _Streak(M.km_tension_up_turn_count, M.km_tension_internal, M.km_last_turn_tension, Turn == 0);
    M.km_last_turn_tension = M.km_tension_internal;
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
        if (FUnionBattleRow* U = BattleUnion_FindRow(Union))
        {
            // A union's first turn is the one it entered on, not turn 0: entering on turn 4 with
            // tension 600 starts its streak at 1.
            _Streak(U->km_tension_up_turn_count, U->km_tension, U->km_last_turn_tension,
                    Turn == U->km_entry_turn_no);
            U->km_last_turn_tension = U->km_tension;
        }
    return -1;
}
BATTLE_FUNCTION(LogicCommon_MoraleCounter, 0)

int32 LogicCommon_SetRaidLockTamsk(int32 Union)
{
    BattleUnion_LogicFlag_bOn(Union, 6);
    return -1;
}
BATTLE_FUNCTION(LogicCommon_SetRaidLockTamsk, 1)

int32 LogicCommon_SetLogicUnit_AffectAction(int32 Caster, int32 Target, int32 Action)
{
    Battle_Trace(8, 0, "LogicCommon_SetLogicUnit_AffectAction(%d, %d, %d) called\n", Caster, Target, Action);
    FUnitBattleRow* A = BattleUnit_FindRow(Caster);
    FUnitBattleRow* B = BattleUnit_FindRow(Target);
    // Both rows and a real action are needed before anything is marked, so a failed call leaves no
    // half-written record.
    if (Action < 0 || !A || !B)
        return -1;
    const int32 Attr = BattleActionData_GetLogicActionAttr(Action);
    const int32 TargetUnion = BattleRecord_UnionOfUnit(Target);
    // Flag 2 goes on only when caster and target are on opposite sides.
    if (BattleUnion_IsAllyUnion(BattleRecord_UnionOfUnit(Caster)) != BattleUnion_IsAllyUnion(TargetUnion))
        BattleUnion_LogicFlag_bOn(TargetUnion, 2);
    // The masks add up over several actions until they are cleared. A unit acting on itself gets
    // the attributes in both words.
    A->km_logic_array[0] |= Attr;
    B->km_logic_array[1] |= Attr;
    return -1;
}
BATTLE_FUNCTION(LogicCommon_SetLogicUnit_AffectAction, 3)

namespace
{
// 1 when the logic_action_attr row's filter is not empty and all its bits are
// in word Word of the unit's logic array (0 done, 1 received).
int32 _HoldsActionFilter(int32 Unit, int32 FilterRow, int32 Word)
{
    // An empty filter answers 0, because the mask test alone would accept it for any unit. All
    // bits are required: filter 5 matches a word of 7 but not one of 4.
    const uint32 Filter = uint32(LogicActionAttr_GetActionBitfilter(FilterRow));
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    return Filter != 0 && R && (uint32(R->km_logic_array[Word]) & Filter) == Filter ? 1 : 0;
}
} // namespace

int32 LogicCommon_CheckDoneAction(int32 Unit, int32 FilterRow)
{
    return _HoldsActionFilter(Unit, FilterRow, 0);
}
BATTLE_FUNCTION(LogicCommon_CheckDoneAction, 2)

int32 LogicCommon_CheckAffectedAction(int32 Unit, int32 FilterRow)
{
    return _HoldsActionFilter(Unit, FilterRow, 1);
}
BATTLE_FUNCTION(LogicCommon_CheckAffectedAction, 2)

int32 LogicCommon_ClearLogicUnit_AffectAction(int32 Unit)
{
    // Clears just the done and received masks; the reservation words in entries 2-5 stay.
    if (FUnitBattleRow* R = BattleUnit_FindRow(Unit))
        R->km_logic_array[0] = R->km_logic_array[1] = 0;
    return -1;
}
BATTLE_FUNCTION(LogicCommon_ClearLogicUnit_AffectAction, 1)
