/*
 * Keeps units of locked-up unions busy while no sequence uses them, by giving them small commands
 * in turn: swing, move, turn or wait. The order lives in km_list_ctrl of the idle rows, where 0 is
 * running, higher numbers wait, and special values mark units that are out, paused or turning
 * outside the queue. IdleBattle_Execute brings units to the front, _GiveCommand chooses target and
 * command, and a setter fills the row and starts the timeline. IdleBattle_ActionEndCallBack then
 * queues the unit again and may serve the queue once more. IdleBattle_Initialize has to reset the
 * rows first.
 */
#include "Development/Src/QuorGame/Battle/Flow/BattleIdle.h"

#include "Development/Src/QuorGame/Battle/AI/LogicAction.h"
#include "Development/Src/QuorGame/Battle/AI/LogicCommon.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugForcing.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceList.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionData.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitParam.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitStyle.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>

// The per-command views of an idle row name the same ints as the row.
static_assert(offsetof(FQuorPlanDatat_cast_idle_btlcmdSt, km_target_unit) == offsetof(FIdleRow, km_param2));
// _TargetField and the setters go through FIdleRow only, so these checks stop the build if a sheet
// view moves a field: the target is km_param2 for an action or a wait, km_param3 for a turn and
// km_param4 for a move.
static_assert(offsetof(FQuorPlanDatat_cast_idle_btlcmdSt, km_reaction) == offsetof(FIdleRow, km_reaction));
static_assert(offsetof(FQuorPlanDatat_cast_idle_btlcmd_moveSt, km_target_unit) ==
              offsetof(FIdleRow, km_param4));
static_assert(offsetof(FQuorPlanDatat_cast_idle_btlcmd_turnSt, km_target_unit) ==
              offsetof(FIdleRow, km_param3));
static_assert(offsetof(FQuorPlanDatat_cast_idle_btlcmd_turnSt, km_turn_speed) ==
              offsetof(FIdleRow, km_param2));
static_assert(offsetof(FQuorPlanDatat_cast_idle_btlcmd_waitSt, km_target_unit) ==
              offsetof(FIdleRow, km_param2));

namespace
{
// Monster rows that never start an idle action and only ever take a hit.
constexpr std::array<int32, 4> NoIdleActionMonsters = {782, 890, 1935, 1936};

// The idle action of a last command's sub category 8-20.
constexpr std::array<int32, 13> IdleActionOfSubCategory = {1658, 1693, 1728, 1763, 1798, 1833, 1858,
                                                           1883, 1913, 1943, 1973, 2003, 2033};
// Subtracted from a sub category to index the table above: 11 - 8 = 3 gives 1763.
constexpr int32 FirstIdleSubCategory = 8;
// These and the actions below are the same five entries seen from both sides: 11, 13, 15, 16 and
// 17 map to 1763, 1833, 1883, 1913 and 1943. A change to one table has to be carried into the
// other two.
constexpr std::array<int32, 5> HealSubCategories = {11, 13, 15, 16, 17};
constexpr std::array<int32, 5> HealIdleActions = {1763, 1833, 1883, 1913, 1943};

// Reactions of an idle action.
constexpr int32 REACTION_HIT = 1;
constexpr int32 REACTION_SIGNAL = 2;
// The numbering is private to idle actions. BattleHitReaction.h has a constant of the same name
// with the value 0, so the two sets must not be mixed.
constexpr int32 REACTION_AVOID = 3;
constexpr int32 REACTION_WEAPON_GUARD = 4;
constexpr int32 REACTION_SHIELD = 5;

// Motion rows of the four moves.
constexpr int32 FirstMoveMotion = 616;
constexpr int32 MoveSpeed = 100;
constexpr int32 IdealDistance = 300;

template <class C> bool Contains(const C& Values, int32 V)
{
    return std::find(std::begin(Values), std::end(Values), V) != std::end(Values);
}

bool _IsMove(int32 Command)
{
    // Relies on the move commands being consecutive numbers, as does the motion choice in
    // IdleBattle_SetMove.
    return Command >= IDLE_COMMAND_MOVE_FORWARD && Command <= IDLE_COMMAND_MOVE_SIDE_270;
}

bool _SameSide(int32 A, int32 B)
{
    // A negative number counts as the player side here, so callers rule out -1 before they ask.
    return (A < PLAYER_UNIT_COUNT) == (B < PLAYER_UNIT_COUNT);
}

int32 _ListCtrl(int32 Unit)
{
    // A unit without a row reads as out of the list, which lets callers compare the answer without
    // a null check.
    const FIdleRow* R = IdleBattle_Row(Unit);
    return R ? R->km_list_ctrl : IDLE_LIST_OUT;
}

// The field that holds the idle target of the current command, or null.
s_int* _TargetField(FIdleRow& R)
{
    // The same fields hold lengths, distances or speeds under other commands, so the command
    // decides which one is the target. That is why a target has to be read or cleared before the
    // command is changed.
    switch (R.km_command)
    {
        case IDLE_COMMAND_ACTION:
        case IDLE_COMMAND_WAIT:
            return &R.km_param2;
        case IDLE_COMMAND_TURN:
            return &R.km_param3;
        default:
            return _IsMove(R.km_command) ? &R.km_param4 : nullptr;
    }
}

bool _IsActiveWithCommand(const FIdleRow& R)
{
    // A unit can stand at the front without a command for a moment, between being served and being
    // given one; it has no timeline to delete and does not count as active.
    return R.km_list_ctrl == IDLE_LIST_ACTIVE && R.km_command != IDLE_COMMAND_NONE;
}

// Each active unit's row whose command Pred accepts and whose idle target is Unit.
template <class F> void _ForActiveAimingAt(int32 Unit, F&& Visit)
{
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
    {
        FIdleRow* R = IdleBattle_Row(U);
        if (R && R->km_list_ctrl == IDLE_LIST_ACTIVE && IdleBattle_GetIdleTarget(U) == Unit)
            Visit(U, *R);
    }
}

void _RunTimeline(int32 Unit)
{
    Battle_Builtin(EBuiltin::_Prog_IdleVorl_Run, 1, Unit);
}

void _DeleteTimeline(int32 Unit)
{
    Battle_Builtin(EBuiltin::_Prog_IdleVorl_Delete, 1, Unit);
}

void _CheckTarget(int32 Target)
{
    Battle_Assert(IdleBattle_IsPresent(Target) ? 1 : 0, "targetIdx is null!");
}

void _QueueLast(FIdleRow& R)
{
    // The highest place is taken as at least 0, so the unit lands at 1 or later and never starts
    // running merely by joining.
    R.km_list_ctrl = IdleBattle_GetMaxListCtrl() + 1;
}

// A unit status or union status row with the no-idle control bit.
template <class FRowOf> bool _HoldsNoIdle(FHeldStatuses Held, FRowOf RowOf)
{
    // FindHeld answers a negative number when no held status passes the test; a status without a
    // row does not pass.
    return Held.FindHeld(
               [&](int32 S)
               {
                   const auto* Row = RowOf(S);
                   return Row && Status_BitArrayElement(Row->km_st_seigyo, STATUS_SEIGYO_NO_IDLE);
               }) >= 0;
}

bool _IsTargetValid(int32 Target)
{
    return IdleBattle_IsEnableUnit_Status(Target) == 1;
}

// Has the union a lock-up partner?
bool _HoldsLockup(int32 Union)
{
    return BattleUnion_GetLockupCount(Union) > 0;
}
} // namespace

FIdleRow* IdleBattle_Row(int32 Unit)
{
    // The unsigned comparison catches negative numbers as well, since -1 turns into the largest
    // uint32.
    if (uint32(Unit) >= uint32(BATTLE_UNIT_COUNT))
    {
        Battle_Assert(0, "IdleBattle : invalid unit %d\n", Unit);
        return nullptr;
    }
    // A battle set without the idle list runs no idle battle.
    return BattleRecord_FindRow<FIdleRow>(PLANDTID_t_battle_idle_list, Unit);
}

bool IdleBattle_IsPresent(int32 Unit)
{
    const FUnitBattleRow* R = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
    // Present means more than having a row: the unit is entered, has a player or a monster id, and
    // the lowest bit of its model flag is set.
    return uint32(Unit) < uint32(BATTLE_UNIT_COUNT) && R && R->km_is_entry &&
           (R->km_id_pc != -1 || R->km_id_mons != -1) && (R->km_is_entry_model & 1) != 0;
}

// ---- Rows and the queue ----

int32 IdleBattle_Initialize()
{
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
    {
        FIdleRow* R = IdleBattle_Row(U);
        if (!R)
            continue;
        // Filling with 0xFF makes the signed fields -1, which is also what marks the entries of
        // the ignore list as free. The fields that need another start value are set afterwards.
        std::memset(R, 0xFF, sizeof(FIdleRow));
        R->km_unit_id = U;
        R->km_reaction = REACTION_HIT;
        R->km_reaction_flag = 0;
        R->km_reaction_sub = 0;
        R->km_force_move_count = 0;
    }
    return -1;
}
BATTLE_FUNCTION(IdleBattle_Initialize, 0)

int32 IdleBattle_GetMaxListCtrl()
{
    // Starting from 0 hides the negative states, so an empty queue answers 0 and not one of them.
    int32 Max = 0;
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
        Max = std::max(Max, _ListCtrl(U));
    return Max;
}
BATTLE_FUNCTION(IdleBattle_GetMaxListCtrl, 0)

int32 IdleBattle_ListCtrl_FindActive(int32 Top)
{
    // Everyone queued up to Top moves forward until someone reaches the front.
    int32 Lowest = 0;
    // Finds the front-most waiting place. Places above Top belong to units sent back during the
    // current pass and are left alone, so they are not served twice in it.
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
        if (const int32 L = _ListCtrl(U); L >= 1 && L <= Top && (Lowest == 0 || L < Lowest))
            Lowest = L;
    if (Lowest == 0)
        return -1;
    int32 Served = -1, Reached = 0;
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
    {
        FIdleRow* R = IdleBattle_Row(U);
        if (!R || R->km_list_ctrl < 1 || R->km_list_ctrl > Top)
            continue;
        // All places move by the same amount, so the order is kept. With Top 5 and places 2, 4 and
        // 7, the lowest is 2: the first unit reaches 0, the second 2, and the one at 7 stays.
        R->km_list_ctrl -= Lowest;
        if (R->km_list_ctrl == IDLE_LIST_ACTIVE)
        {
            Served = U;
            ++Reached;
        }
    }
    // Two units on the same lowest place would both reach the front; this is reported, and the one
    // with the higher number is returned.
    if (Reached > 1)
        Battle_Assert(0, "IdleBattle_ListCtrl_FindActive : already ret_val have valid number! %d \n", Served);
    return Served;
}
BATTLE_FUNCTION(IdleBattle_ListCtrl_FindActive, 1)

int32 IdleBattle_ListCtrl_Disposition(int32 Top)
{
    int32 Highest = 0;
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
    {
        const FIdleRow* R = IdleBattle_Row(U);
        if (!R)
            continue;
        if (R->km_list_ctrl >= 0 && R->km_list_ctrl <= Top)
            Highest = std::max(Highest, int32(R->km_list_ctrl));
        if (R->km_list_ctrl == IDLE_LIST_ACTIVE && R->km_command == IDLE_COMMAND_NONE)
            Battle_Assert(0, "Find list_ctrl == 0. id == %d. command = %d\n", U, int32(R->km_command));
    }
    // Closes the hole between the units still waiting and those sent back behind Top. With Top 5,
    // 2 as the highest place left and units at 6 and 7, the gap is 3 and they move to 3 and 4.
    const int32 Gap = Top - Highest;
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
        if (FIdleRow* R = IdleBattle_Row(U); R && R->km_list_ctrl > Top)
            R->km_list_ctrl -= Gap;
    return -1;
}
BATTLE_FUNCTION(IdleBattle_ListCtrl_Disposition, 1)

int32 IdleBattle_AddUnit(int32 Unit)
{
    // A unit held by a no-idle status is turned away before anything changes, and the queue is not
    // served for it either.
    if (IdleBattle_IsBadStatus_DisableIdleBattle(Unit))
        return -1;
    if (FIdleRow* R = IdleBattle_Row(Unit); R && R->km_list_ctrl == IDLE_LIST_OUT)
        _QueueLast(*R);
    return IdleBattle_Execute();
}
BATTLE_FUNCTION(IdleBattle_AddUnit, 1)

int32 IdleBattle_SubmitUnit(int32 Unit)
{
    // Only queues the unit, unlike IdleBattle_AddUnit: there is no status check and nothing starts
    // until the queue is next served.
    if (FIdleRow* R = IdleBattle_Row(Unit); R && R->km_list_ctrl == IDLE_LIST_OUT)
        _QueueLast(*R);
    return -1;
}
BATTLE_FUNCTION(IdleBattle_SubmitUnit, 1)

int32 IdleBattle_Retry(int32 Unit, int32 Floor)
{
    // Sends a unit that is running or waiting to the very back; units out, paused or in a special
    // state are left as they are. Floor keeps it out of the current pass: with Top 3 and everyone
    // else already moved down to 1, it gets 3 + 1 = 4 and not 2, which would be served again at
    // once.
    if (FIdleRow* R = IdleBattle_Row(Unit); R && R->km_list_ctrl >= 0)
        R->km_list_ctrl = std::max(IdleBattle_GetMaxListCtrl(), Floor) + 1;
    return -1;
}
BATTLE_FUNCTION(IdleBattle_Retry, 2)

int32 IdleBattle_ListCtrl_Resurrection()
{
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
    {
        FIdleRow* R = IdleBattle_Row(U);
        // Brings back units that dropped out while their union is locked up, for example after a
        // status that barred them has ended. They join at the end, one after another in unit
        // order.
        if (R && R->km_list_ctrl == IDLE_LIST_OUT && IdleBattle_IsPresent(U) &&
            !IdleBattle_IsBadStatus_DisableIdleBattle(U) && _HoldsLockup(BattleRecord_UnionOfUnit(U)))
            _QueueLast(*R);
    }
    return -1;
}
BATTLE_FUNCTION(IdleBattle_ListCtrl_Resurrection, 0)

int32 IdleBattle_Pause()
{
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
    {
        FIdleRow* R = IdleBattle_Row(U);
        if (!R)
            continue;
        if (_IsActiveWithCommand(*R))
        {
            // The state is written before the timeline is deleted, so whatever reads the row while
            // the timeline goes already finds the unit paused. Command and target stay in the row
            // for the restart.
            R->km_list_ctrl = IDLE_LIST_PAUSED;
            _DeleteTimeline(U);
        }
        else if (R->km_list_ctrl > 0)
            R->km_list_ctrl = IDLE_LIST_PAUSED;
    }
    return -1;
}
BATTLE_FUNCTION(IdleBattle_Pause, 0)

int32 IdleBattle_Restart()
{
    // Former places are not remembered: paused units line up again by unit number, behind those
    // already waiting.
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
        if (FIdleRow* R = IdleBattle_Row(U); R && R->km_list_ctrl == IDLE_LIST_PAUSED)
            _QueueLast(*R);
    return IdleBattle_Execute();
}
BATTLE_FUNCTION(IdleBattle_Restart, 0)

int32 IdleBattle_Event_BattleEnd()
{
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
    {
        FIdleRow* R = IdleBattle_Row(U);
        if (!R)
            continue;
        // Has to come before the state is overwritten, because the test for a running timeline
        // looks at that state.
        if (_IsActiveWithCommand(*R))
            _DeleteTimeline(U);
        R->km_list_ctrl = IDLE_LIST_OUT;
    }
    return -1;
}
BATTLE_FUNCTION(IdleBattle_Event_BattleEnd, 0)

int32 IdleBattle_KillIdle(int32 Unit, int32 bDisable)
{
    // Stops the units that are busy with this one first, whatever their command; their places in
    // the list are not touched here.
    _ForActiveAimingAt(Unit,
                       [](int32 U, FIdleRow& R)
                       {
                           if (R.km_command != IDLE_COMMAND_NONE)
                               _DeleteTimeline(U);
                       });
    FIdleRow* R = IdleBattle_Row(Unit);
    if (!R)
        return -1;
    // A unit that aims at itself was already covered by the loop above, so its timeline is not
    // deleted a second time.
    if (_IsActiveWithCommand(*R) && IdleBattle_GetIdleTarget(Unit) != Unit)
        _DeleteTimeline(Unit);
    // With bDisable 0 the unit keeps its place and can be served again; with 1 it leaves the list,
    // as after its death.
    if (bDisable == 1)
        R->km_list_ctrl = IDLE_LIST_OUT;
    return -1;
}
BATTLE_FUNCTION(IdleBattle_KillIdle, 2)

int32 IdleBattle_Event_Killed(int32 Unit)
{
    return IdleBattle_KillIdle(Unit, 1);
}
BATTLE_FUNCTION(IdleBattle_Event_Killed, 1)

int32 IdleBattle_Event_Ragdoll(int32 Unit)
{
    // Numbers past the idle rows are ignored quietly here, where IdleBattle_Row would report them.
    if (Unit < BATTLE_UNIT_COUNT)
        IdleBattle_KillIdle(Unit, 0);
    return -1;
}
BATTLE_FUNCTION(IdleBattle_Event_Ragdoll, 1)

int32 IdleBattle_Event_StatusChange(int32 Unit)
{
    // The status is looked up as it stands now, so a change that does not bar idling leaves the
    // running timeline alone.
    if (IdleBattle_IsBadStatus_DisableIdleBattle(Unit))
        IdleBattle_KillIdle(Unit, 0);
    return -1;
}
BATTLE_FUNCTION(IdleBattle_Event_StatusChange, 1)

int32 IdleBattle_KillIdle_IgnoreTargeted(int32 Unit, int32 Slot)
{
    FIdleRow* R = IdleBattle_Row(Unit);
    if (!R)
        return -1;
    if (_IsActiveWithCommand(*R))
    {
        // Slot is the new place in the queue, not a member slot. It is written before the timeline
        // is deleted, so the unit no longer reads as active when that happens.
        R->km_list_ctrl = Slot;
        _DeleteTimeline(Unit);
    }
    else if (R->km_list_ctrl > 0)
        IdleBattle_Retry(Unit, Slot);
    return -1;
}
BATTLE_FUNCTION(IdleBattle_KillIdle_IgnoreTargeted, 2)

int32 IdleBattle_KillIdle_Union(int32 Union)
{
    // The highest place is asked for again for each member, since the step before may have moved a
    // unit further back.
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        IdleBattle_KillIdle_IgnoreTargeted(BattleRecord_UnitOfSlot(Union, Slot), IdleBattle_GetMaxListCtrl());
    return -1;
}
BATTLE_FUNCTION(IdleBattle_KillIdle_Union, 1)

// ---- Small operations ----

int32 IdleBattle_GetIdleTarget(int32 Unit)
{
    FIdleRow* R = IdleBattle_Row(Unit);
    // A unit out of the list has no target, even if its row still holds an old one.
    if (!R || R->km_list_ctrl == IDLE_LIST_OUT)
        return -1;
    const s_int* Field = _TargetField(*R);
    return Field ? *Field : -1;
}
BATTLE_FUNCTION(IdleBattle_GetIdleTarget, 1)

int32 IdleBattle_SetIdleTarget(int32 Unit, int32 Target)
{
    FIdleRow* R = IdleBattle_Row(Unit);
    s_int* Field = R ? _TargetField(*R) : nullptr;
    // Answers 0 when the current command has no target field, in which case nothing is written.
    if (!Field)
        return 0;
    *Field = Target;
    return 1;
}
BATTLE_FUNCTION(IdleBattle_SetIdleTarget, 2)

int32 IdleBattle_ClearIdleTarget(int32 Unit)
{
    IdleBattle_SetIdleTarget(Unit, -1);
    return -1;
}
BATTLE_FUNCTION(IdleBattle_ClearIdleTarget, 1)

int32 IdleBattle_ClearLine(int32 Unit)
{
    FIdleRow* R = IdleBattle_Row(Unit);
    if (!R)
        return -1;
    // The target goes first, as its field can only be found while the command still stands. A wait
    // keeps its target in the row, though IdleBattle_GetIdleTarget no longer reports it once the
    // unit is out.
    if (R->km_command != IDLE_COMMAND_WAIT)
        IdleBattle_SetIdleTarget(Unit, -1);
    R->km_command = IDLE_COMMAND_NONE;
    R->km_list_ctrl = IDLE_LIST_OUT;
    return -1;
}
BATTLE_FUNCTION(IdleBattle_ClearLine, 1)

int32 IdleBattle_DisableUnit(int32 Unit)
{
    return IdleBattle_ChangeStatus(Unit, IDLE_LIST_OUT);
}
BATTLE_FUNCTION(IdleBattle_DisableUnit, 1)

int32 IdleBattle_isEnableUnit(int32 Unit)
{
    // Answers the list state itself and not a yes or no: 0 means running and a positive number is
    // a place in the queue.
    return _ListCtrl(Unit);
}
BATTLE_FUNCTION(IdleBattle_isEnableUnit, 1)

int32 IdleBattle_ChangeStatus(int32 Unit, int32 ListCtrl)
{
    if (FIdleRow* R = IdleBattle_Row(Unit))
        R->km_list_ctrl = ListCtrl;
    return -1;
}
BATTLE_FUNCTION(IdleBattle_ChangeStatus, 2)

int32 IdleBattle_isMove_Active(int32 Unit)
{
    const FIdleRow* R = IdleBattle_Row(Unit);
    return R && R->km_list_ctrl == IDLE_LIST_ACTIVE && _IsMove(R->km_command) ? 1 : 0;
}
BATTLE_FUNCTION(IdleBattle_isMove_Active, 1)

int32 IdleBattle_GetActiveCount()
{
    int32 Count = 0;
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
        if (const FIdleRow* R = IdleBattle_Row(U); R && _IsActiveWithCommand(*R))
            ++Count;
    return Count;
}
BATTLE_FUNCTION(IdleBattle_GetActiveCount, 0)

int32 IdleBattle_GetActiveCount_ACTION()
{
    int32 Count = 0;
    for (int32 U = 0; U < BATTLE_UNIT_COUNT; ++U)
        if (const FIdleRow* R = IdleBattle_Row(U);
            R && R->km_list_ctrl == IDLE_LIST_ACTIVE && R->km_command == IDLE_COMMAND_ACTION)
            ++Count;
    return Count;
}
BATTLE_FUNCTION(IdleBattle_GetActiveCount_ACTION, 0)

int32 IdleBattle_IncreaseForceMoveCount(int32 Unit)
{
    FIdleRow* R = IdleBattle_Row(Unit);
    if (!R)
        return -1;
    // The first eight calls only count. The ninth resets the counter and moves the target to the
    // ignore list.
    if (++R->km_force_move_count <= 8)
        return -1;
    // Too many forced moves: give up on this target for a while.
    R->km_force_move_count = 0;
    // Read before the target is cleared below, or the ignore list would receive -1.
    const int32 Target = IdleBattle_GetIdleTarget(Unit);
    s_int* Free = std::find(std::begin(R->km_ignore_list), std::end(R->km_ignore_list), -1);
    // A full list is emptied before the new entry goes in, so opponents ignored earlier become
    // choices again.
    if (Free == std::end(R->km_ignore_list))
    {
        std::fill(std::begin(R->km_ignore_list), std::end(R->km_ignore_list), -1);
        Free = std::begin(R->km_ignore_list);
    }
    *Free = Target;
    IdleBattle_ClearIdleTarget(Unit);
    return -1;
}
BATTLE_FUNCTION(IdleBattle_IncreaseForceMoveCount, 1)

int32 IdleBattle_ClearForceMoveCount(int32 Unit)
{
    if (FIdleRow* R = IdleBattle_Row(Unit))
        R->km_force_move_count = 0;
    return -1;
}
BATTLE_FUNCTION(IdleBattle_ClearForceMoveCount, 1)

int32 IdleBattle_isInIgnoreList(int32 Unit, int32 Other)
{
    const FIdleRow* R = IdleBattle_Row(Unit);
    // Free entries hold -1, so asking about -1 answers 1 as long as the list has room.
    return R && Contains(R->km_ignore_list, Other) ? 1 : 0;
}
BATTLE_FUNCTION(IdleBattle_isInIgnoreList, 2)

int32 IdleBattle_ClearIgnoreList(int32 Unit, int32 Other)
{
    // Other -1 frees the whole list; a unit number frees only its own entries.
    if (FIdleRow* R = IdleBattle_Row(Unit))
        for (s_int& Entry : R->km_ignore_list)
            if (Other == -1 || Entry == Other)
                Entry = -1;
    return -1;
}
BATTLE_FUNCTION(IdleBattle_ClearIgnoreList, 2)

int32 IdleBattle_IsTargeted(int32 Unit)
{
    int32 Count = 0;
    // Answers a count, which IdleBattle_SelectTarget_Core uses to spread attackers over the
    // opponents. Waiting, turning and moving units count as well, as long as they are active.
    _ForActiveAimingAt(Unit, [&](int32, FIdleRow&) { ++Count; });
    return Count;
}
BATTLE_FUNCTION(IdleBattle_IsTargeted, 1)

namespace
{
int32 _ActionsAimingAt(int32 Unit)
{
    int32 Count = 0;
    // Only swings count. A placeholder from IdleBattle_SetAction_Dummy drops out once its unit is
    // queued again, because it is then no longer active.
    _ForActiveAimingAt(Unit,
                       [&](int32, FIdleRow& R) { Count += R.km_command == IDLE_COMMAND_ACTION ? 1 : 0; });
    return Count;
}
} // namespace

int32 IdleBattle_IsTargeted_ACT(int32 Unit)
{
    return _ActionsAimingAt(Unit) >= 1 ? 1 : 0;
}
BATTLE_FUNCTION(IdleBattle_IsTargeted_ACT, 1)

int32 IdleBattle_IsTargeted_ACT_Max(int32 Unit)
{
    // Two swings at the same unit are the limit; _GiveCommand starts no further one while this
    // answers 1.
    return _ActionsAimingAt(Unit) >= 2 ? 1 : 0;
}
BATTLE_FUNCTION(IdleBattle_IsTargeted_ACT_Max, 1)

int32 IdleBattle_IsTargeted_ACT_Reaction(int32 Unit)
{
    int32 Highest = -1;
    _ForActiveAimingAt(Unit,
                       [&](int32, FIdleRow& R)
                       {
                           // Takes the largest reaction number of the running swings, or -1 when
                           // there is none. Anything from 1 up tells _BasicAttackReaction that the
                           // target is already reacting.
                           if (R.km_command == IDLE_COMMAND_ACTION)
                               Highest = std::max(Highest, int32(R.km_reaction));
                       });
    return Highest;
}
BATTLE_FUNCTION(IdleBattle_IsTargeted_ACT_Reaction, 1)

int32 IdleBattle_IsInSequenceUnion(int32 Union)
{
    // Both sides of the playing sequence count, so neither its caster's nor its target's union
    // gets idle commands meanwhile.
    return BattleMain_IsPlaySequence() &&
                   (Union == BattleMain_GetActiveUnionCaster() || Union == BattleMain_GetActiveUnionTarget())
               ? 1
               : 0;
}
BATTLE_FUNCTION(IdleBattle_IsInSequenceUnion, 1)

int32 IdleBattle_IsBadStatus_DisableIdleBattle_Union(int32 Union)
{
    if (uint32(Union) >= uint32(BATTLE_UNION_COUNT))
        return 0;
    return _HoldsNoIdle(FHeldStatuses::OfUnion(Union), &Status_FindUnionRow) ? 1 : 0;
}
BATTLE_FUNCTION(IdleBattle_IsBadStatus_DisableIdleBattle_Union, 1)

int32 IdleBattle_IsBadStatus_DisableIdleBattle_Unit(int32 Unit)
{
    if (uint32(Unit) >= uint32(BATTLE_UNIT_COUNT))
        return 0;
    return _HoldsNoIdle(FHeldStatuses::OfUnit(Unit), &Status_FindUnitRow) ? 1 : 0;
}
BATTLE_FUNCTION(IdleBattle_IsBadStatus_DisableIdleBattle_Unit, 1)

int32 IdleBattle_IsBadStatus_DisableIdleBattle(int32 Unit)
{
    // A status on the union bars all its members, so either level is enough.
    return IdleBattle_IsBadStatus_DisableIdleBattle_Union(BattleRecord_UnionOfUnit(Unit)) ||
                   IdleBattle_IsBadStatus_DisableIdleBattle_Unit(Unit)
               ? 1
               : 0;
}
BATTLE_FUNCTION(IdleBattle_IsBadStatus_DisableIdleBattle, 1)

int32 IdleBattle_IsEnableUnit_Status(int32 Unit)
{
    if (uint32(Unit) >= uint32(BATTLE_UNIT_COUNT) || !IdleBattle_IsPresent(Unit))
        return 0;
    return BattleUnion_IsEnable(BattleRecord_UnionOfUnit(Unit)) == 1 &&
                   !IdleBattle_IsBadStatus_DisableIdleBattle(Unit)
               ? 1
               : 0;
}
BATTLE_FUNCTION(IdleBattle_IsEnableUnit_Status, 1)

int32 IdleBattle_DisableIdleAction(int32 Unit)
{
    const FUnitBattleRow* R = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
    // The side is checked as well as the id, so a player unit is never barred by this table.
    return Unit >= PLAYER_UNIT_COUNT && R && Contains(NoIdleActionMonsters, R->km_id_mons) ? 1 : 0;
}
BATTLE_FUNCTION(IdleBattle_DisableIdleAction, 1)

namespace
{
int32 _LastSubCategory(int32 Unit)
{
    const FUnitBattleRow* R = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
    // No command so far gives -1, which is neither in the heal list nor within the idle action
    // table.
    return R && R->km_last_command >= 0 ? BattleActionData_GetSubCategory(R->km_last_command) : -1;
}
} // namespace

int32 IdleBattle_LastAct_GetIdleCommand(int32 Unit)
{
    const int32 Sub = _LastSubCategory(Unit) - FirstIdleSubCategory;
    // Sub categories 8 to 20 map to 1658 through 2033; anything else, including the -1 of a unit
    // that has not acted, falls outside the bounds and gives -1.
    return Sub >= 0 && Sub < int32(IdleActionOfSubCategory.size()) ? IdleActionOfSubCategory[size_t(Sub)]
                                                                   : -1;
}
BATTLE_FUNCTION(IdleBattle_LastAct_GetIdleCommand, 1)

int32 IdleBattle_LastAct_isHealCommand(int32 Unit)
{
    return Contains(HealSubCategories, _LastSubCategory(Unit)) ? 1 : 0;
}
BATTLE_FUNCTION(IdleBattle_LastAct_isHealCommand, 1)

int32 IdleBattle_IsInIdealDistance(int32 Unit, int32 Target)
{
    // A distance of exactly 300 still counts as near, and a unit is always near itself.
    return Unit == Target || LogicCommon_GetDistance(Unit, Target) <= IdealDistance ? 1 : 0;
}
BATTLE_FUNCTION(IdleBattle_IsInIdealDistance, 2)

int32 IdleBattle_IsDirectTarget(int32 Unit, int32 Target)
{
    return Unit == Target || LogicCommon_GetUnitDiffAngle(Unit, Target, 0) <= 10 ? 1 : 0;
}
BATTLE_FUNCTION(IdleBattle_IsDirectTarget, 2)

// ---- Command setters ----

namespace
{
// A setter's common path: Target checked (a wait may have none), Fill writes
// the row, and the timeline starts when asked; 1, or 0 without a row.
enum class ETimeline
{
    Run,
    None
};
template <class F> int32 _SetCommand(int32 Unit, int32 Target, int32 Command, ETimeline Timeline, F&& Fill)
{
    // An assertion guards the target of every command except a wait, where -1 is a valid choice
    // for a unit that has nobody to face.
    if (!(Command == IDLE_COMMAND_WAIT && Target == -1))
        _CheckTarget(Target);
    FIdleRow* R = IdleBattle_Row(Unit);
    if (!R)
        return 0;
    // The row is complete before the timeline starts, because _RunTimeline passes only the unit
    // number. The place in the list is not touched, so callers set it where they need another
    // state.
    R->km_command = Command;
    Fill(*R);
    if (Timeline == ETimeline::Run)
        _RunTimeline(Unit);
    return 1;
}
} // namespace

int32 IdleBattle_SetAction_Dummy(int32 Unit, int32 Target)
{
    return _SetCommand(Unit, Target, IDLE_COMMAND_ACTION, ETimeline::None,
                       [&](FIdleRow& R)
                       {
                           // Records the target under an action command without an action,
                           // reaction or timeline. It only remembers whom to aim at, so
                           // _GiveCommand queues the unit again right after it.
                           R.km_param = -1;
                           R.km_param2 = Target;
                           R.km_reaction = 0;
                       });
}
BATTLE_FUNCTION(IdleBattle_SetAction_Dummy, 2)

int32 IdleBattle_SetMove(int32 Unit, int32 Target, int32 Command, int32 Distance)
{
    if (!_IsMove(Command))
    {
        _CheckTarget(Target);
        Battle_Assert(0, "cIB_MOVE.btlcmd cant accept %d", Command);
        return 0;
    }
    return _SetCommand(Unit, Target, Command, ETimeline::Run,
                       [&](FIdleRow& R)
                       {
                           // The motion rows follow the order of the move commands: forward takes
                           // 616 and the command after it 617.
                           R.km_param = FirstMoveMotion + (Command - IDLE_COMMAND_MOVE_FORWARD);
                           R.km_param2 = Distance;
                           R.km_param3 = MoveSpeed;
                           R.km_param4 = Target;
                       });
}
BATTLE_FUNCTION(IdleBattle_SetMove, 4)

int32 IdleBattle_SetTurn(int32 Unit, int32 Target)
{
    return _SetCommand(Unit, Target, IDLE_COMMAND_TURN, ETimeline::Run,
                       [&](FIdleRow& R)
                       {
                           // A turn keeps its target in km_param3 because km_param2 holds the
                           // speed.
                           R.km_param3 = Target;
                           R.km_param2 = BattleUnit_GetTurnSpeed(Unit);
                       });
}
BATTLE_FUNCTION(IdleBattle_SetTurn, 2)

int32 IdleBattle_SetWait_Core(int32 Unit, int32 Target, int32 Length)
{
    return _SetCommand(Unit, Target, IDLE_COMMAND_WAIT, ETimeline::Run,
                       [&](FIdleRow& R)
                       {
                           R.km_param = Length;
                           R.km_param2 = Target;
                       });
}
BATTLE_FUNCTION(IdleBattle_SetWait_Core, 3)

int32 IdleBattle_SetWait(int32 Unit, int32 Target)
{
    // The length is 1000 plus a random share, so units that start waiting together do not all
    // finish together.
    return IdleBattle_SetWait_Core(Unit, Target, 1000 + Battle_Random(3000));
}
BATTLE_FUNCTION(IdleBattle_SetWait, 2)

namespace
{
// The target's reaction to a basic attack from Unit.
int32 _BasicAttackReaction(int32 Unit, int32 Target)
{
    // A target already reacting to a swing, or struck from about its back, simply takes the hit.
    if (IdleBattle_IsTargeted_ACT_Reaction(Target) >= 1 ||
        LogicCommon_GetUnitDiffAngle(Target, Unit, 180) <= 44)
        return REACTION_HIT;
    // A target that roughly faces the attacker defends more often. If the draws are even over 0 to
    // 99, 67 gives about 67% signal, 15% shield or avoid, 7% weapon guard, 7% plain avoid and 4%
    // hit; with 33 the hit rises to about 30%.
    const int32 H = LogicCommon_GetUnitDiffAngle(Target, Unit, 0) <= 45 ? 67 : 33;
    if (Battle_Random(100) < H)
        return REACTION_SIGNAL;
    if (Battle_Random(100) < H)
    {
        // A shield is shown only if the target can display one; otherwise the same draw becomes an
        // avoid.
        if (Battle_Random(100) < H)
            return BattleUnit_IsVFXShieldEnable(Target) ? REACTION_SHIELD : REACTION_AVOID;
        return REACTION_WEAPON_GUARD;
    }
    return Battle_Random(100) < H ? REACTION_AVOID : REACTION_HIT;
}
} // namespace

int32 IdleBattle_SetAction(int32 Unit, int32 Target, int32 Slot)
{
    _CheckTarget(Target);
    FIdleRow* R = IdleBattle_Row(Unit);
    FIdleRow* T = IdleBattle_Row(Target);
    const FUnitBattleRow* U = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
    // The early exits come before the row is written, so a refused action leaves the unit's
    // command and target as they were.
    if (!R || !T || !U)
        return 0;
    int32 Action = -1, Reaction = REACTION_HIT;
    const int32 LastIdle = IdleBattle_LastAct_GetIdleCommand(Unit);
    if (_SameSide(Unit, Target))
    {
        // An ally is only ever the aim of a heal.
        if (U->km_last_target_unit < 0 || !_SameSide(Unit, U->km_last_target_unit) ||
            !Contains(HealIdleActions, LastIdle))
            return 0;
        Action = LastIdle;
    }
    else if (Battle_Random(100) < 20 && LastIdle != -1 && !Contains(HealIdleActions, LastIdle))
        Action = LastIdle;
    else
    {
        Action = LogicAction_GetTATAKAU(Unit);
        Reaction = _BasicAttackReaction(Unit, Target);
    }
    // A unit that may not act in idle battle must not answer either, so any drawn defence becomes
    // a plain hit.
    if (IdleBattle_IsBadStatus_DisableIdleBattle(Target) || IdleBattle_DisableIdleAction(Target))
        Reaction = REACTION_HIT;
    // Runs after the rules above, so a forced reaction wins over them; a forced shield still turns
    // into a weapon guard on a target that cannot show one.
    if (DebugBattle_IsBattleReactionFix())
    {
        Reaction = DebugBattle_GetBattleReactionFix(BattleUnit_Get_UnitCharactersLabel(Unit), Reaction);
        if (Reaction == REACTION_SHIELD && !BattleUnit_IsVFXShieldEnable(Target))
            Reaction = REACTION_WEAPON_GUARD;
    }
    R->km_command = IDLE_COMMAND_ACTION;
    R->km_param = Action;
    R->km_param2 = Target;
    R->km_reaction = Reaction;
    // The target's own timeline is stopped and it goes back to the queue before the swing starts,
    // so that it is free to react.
    IdleBattle_KillIdle_IgnoreTargeted(Target, Slot);
    // Frees the target to turn on its attacker: its old aim is dropped and Unit leaves its ignore
    // list. A target already aiming at Unit keeps its aim.
    if (IdleBattle_GetIdleTarget(Target) != Unit)
    {
        IdleBattle_ClearIdleTarget(Target);
        IdleBattle_ClearIgnoreList(Target, Unit);
    }
    _RunTimeline(Unit);
    return 1;
}
BATTLE_FUNCTION(IdleBattle_SetAction, 3)

// ---- Target choice ----

int32 IdleBattle_SelectTarget_ToUseHeal(int32 Unit)
{
    const int32 Union = BattleRecord_UnionOfUnit(Unit);
    std::array<int32, UNION_SLOT_COUNT> Candidates{};
    int32 Count = 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Ally = BattleRecord_UnitOfSlot(Union, Slot);
        // A patient has to be another present member of the same union, on the idle list and below
        // an HP rate of 70; a member at exactly 70 is passed over.
        if (Ally != Unit && IdleBattle_IsPresent(Ally) && !BattleUnit_IsBadStatus_LogicActNoTarget(Ally) &&
            _ListCtrl(Ally) >= 0 && !IdleBattle_isInIgnoreList(Unit, Ally) && BattleUnit_GetHPRate(Ally) < 70)
            Candidates[size_t(Count++)] = Ally;
    }
    // The remainder keeps the index within the filled part of the array; an empty list answers -1
    // before it is worked out.
    return Count == 0 ? -1 : Candidates[size_t(Battle_Random(Count)) % size_t(Count)];
}
BATTLE_FUNCTION(IdleBattle_SelectTarget_ToUseHeal, 1)

int32 IdleBattle_SelectTarget_Core(int32 Unit)
{
    const int32 Union = BattleRecord_UnionOfUnit(Unit);
    std::array<int32, 3> Unions = {-1, -1, -1};
    bool bLockedUp = false;
    for (int32 Slot = 0; Slot < 3; ++Slot)
        if (const int32 Partner = BattleUnion_GetLockUp(Union, Slot); Partner >= 0)
        {
            // Set even if the partner cannot be fought right now. Such a union then finds no
            // target and does not fall back to the strikes below.
            bLockedUp = true;
            if (BattleUnion_IsEnable(Partner) == 1)
                Unions[size_t(Slot)] = Partner;
        }
    // Without a partner, the first target found counts: side attack, then rear assault, then
    // massive strike. If there is none, the entry stays negative and is skipped.
    if (!bLockedUp)
    {
        int32 Other = BattleUnion_GetSideAttackTarget(Union);
        if (Other < 0)
            Other = BattleUnion_GetRearAssaultTarget(Union);
        if (Other < 0)
            Other = BattleUnion_GetMassiveStrikeTarget(Union);
        Unions[0] = Other;
    }
    // Best: aiming its own idle at Unit, then the fewest idle attackers, then the nearest.
    int32 Best = -1, BestAiming = 0, BestAttackers = 0, BestDistance = 0;
    bool bSkippedIgnored = false;
    for (const int32 Other : Unions)
    {
        if (Other < 0 || BattleUnion_IsBadStatus_LogicActNoTarget(Other))
            continue;
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        {
            const int32 Candidate = BattleUnion_IsUnitEnableDirect(Other, Slot);
            if (Candidate < 0 || _SameSide(Unit, Candidate) ||
                BattleUnit_IsBadStatus_LogicActNoTarget(Candidate))
                continue;
            // Remembered so that the end can tell having no opponent at all from having only
            // ignored ones.
            if (IdleBattle_isInIgnoreList(Unit, Candidate))
            {
                bSkippedIgnored = true;
                continue;
            }
            const int32 Aiming =
                _ListCtrl(Candidate) == IDLE_LIST_ACTIVE && IdleBattle_GetIdleTarget(Candidate) == Unit ? 1
                                                                                                        : 0;
            const int32 Attackers = IdleBattle_IsTargeted(Candidate);
            const int32 Distance = LogicCommon_GetDistance(Unit, Candidate);
            // The criteria are ranked, not weighed: a candidate aiming at Unit with three
            // attackers at distance 500 beats an idle one at 100 with none. On a full tie the one
            // found first stays.
            if (Best < 0 || Aiming > BestAiming ||
                (Aiming == BestAiming &&
                 (Attackers < BestAttackers || (Attackers == BestAttackers && Distance < BestDistance))))
            {
                Best = Candidate;
                BestAiming = Aiming, BestAttackers = Attackers, BestDistance = Distance;
            }
        }
    }
    // If ignored opponents were the only ones left, the list is freed for the next call; this call
    // still answers -1 and the unit waits once.
    if (Best < 0 && bSkippedIgnored)
        IdleBattle_ClearIgnoreList(Unit, -1);
    return Best;
}
BATTLE_FUNCTION(IdleBattle_SelectTarget_Core, 1)

int32 IdleBattle_SelectTarget(int32 Unit)
{
    const int32 Current = IdleBattle_GetIdleTarget(Unit);
    // Staying with a valid opponent avoids changing sides of attention at every command. An ally
    // never passes this test, so a heal target is chosen anew each time.
    if (Current >= 0 && IdleBattle_IsPresent(Current) && !_SameSide(Unit, Current) &&
        _ListCtrl(Current) >= 0 && BattleUnion_IsEnable(BattleRecord_UnionOfUnit(Current)) == 1 &&
        !BattleUnit_IsBadStatus_LogicActNoTarget(Current) &&
        !BattleUnion_IsBadStatus_LogicActNoTarget(BattleRecord_UnionOfUnit(Current)) &&
        !IdleBattle_isInIgnoreList(Unit, Current))
        return Current;
    // The heal draw is made only once the current target is lost or unsuitable; if no ally needs
    // healing, an opponent is chosen instead.
    if (IdleBattle_LastAct_isHealCommand(Unit) && Battle_Random(100) < 20)
        if (const int32 Ally = IdleBattle_SelectTarget_ToUseHeal(Unit); Ally >= 0)
            return Ally;
    return IdleBattle_SelectTarget_Core(Unit);
}
BATTLE_FUNCTION(IdleBattle_SelectTarget, 1)

// ---- Serving the queue ----

namespace
{
// One served unit's next command (the steps of the queue service).
void _GiveCommand(int32 Unit, int32 Top, int32 Tension)
{
    FIdleRow* R = IdleBattle_Row(Unit);
    const int32 Union = BattleRecord_UnionOfUnit(Unit);
    if (!R)
        return;
    // A unit that is not there, is barred, or whose union is neither locked up nor part of a
    // sequence leaves the list for good here; only a later submission or the resurrection step
    // brings it back.
    if (!IdleBattle_IsPresent(Unit) || BattleUnion_IsEnable(Union) != 1 ||
        IdleBattle_IsBadStatus_DisableIdleBattle(Unit) ||
        (!_HoldsLockup(Union) && !IdleBattle_IsInSequenceUnion(Union)))
    {
        IdleBattle_ClearLine(Unit);
        return;
    }
    if (IdleBattle_IsInSequenceUnion(Union))
    {
        // Steps aside while a sequence uses its union, keeping command and target. A place behind
        // Top means it is not looked at again in this pass.
        R->km_list_ctrl = std::max(IdleBattle_GetMaxListCtrl(), Top) + 1;
        return;
    }
    // After a swing, a unit that last healed sometimes forgets its target, since
    // IdleBattle_SelectTarget would otherwise keep the opponent and never reach its heal draw.
    if (R->km_command == IDLE_COMMAND_ACTION && IdleBattle_LastAct_isHealCommand(Unit) &&
        Battle_Random(100) < 20)
        IdleBattle_ClearIdleTarget(Unit);

    const int32 Target = IdleBattle_SelectTarget(Unit);
    if (Target < 0)
    {
        IdleBattle_SetWait(Unit, -1);
        return;
    }
    if (IdleBattle_IsInSequenceUnion(BattleRecord_UnionOfUnit(Target)))
    {
        IdleBattle_Retry(Unit, Top);
        return;
    }
    // A unit under attack does not start anything of its own; it notes its target and comes back
    // in a later pass.
    if (IdleBattle_IsTargeted_ACT(Unit))
    {
        IdleBattle_SetAction_Dummy(Unit, Target);
        IdleBattle_Retry(Unit, Top);
        return;
    }
    if (BattleSequence_IsPlayingLockupSequence())
    {
        IdleBattle_SetWait(Unit, Target);
        return;
    }
    // One turn at most in a row: if the unit is still not facing the target after it, the steps
    // below go on regardless.
    if (!IdleBattle_IsDirectTarget(Unit, Target) && R->km_command != IDLE_COMMAND_TURN)
    {
        IdleBattle_SetTurn(Unit, Target);
        return;
    }
    const bool bMoving = _IsMove(R->km_command);
    // The first of these that answers nonzero ends the step. The first check is skipped for a unit
    // that has just moved, and the last applies only after a swing.
    if ((!bMoving && IdleBattle_CalcMove_Force(Unit, Target)) || IdleBattle_CalcMove_Force2(Unit, Target) ||
        IdleBattle_CalcMove_BadDistance(Unit, Target) ||
        (R->km_command == IDLE_COMMAND_ACTION && IdleBattle_CalcMove_Fuzzy(Unit, Target)))
        return;

    // The two sides share the tension in opposite ways: at 60 a party unit swings with 60 / 2 = 30
    // in 100 and an opponent with 40 / 2 = 20. The division by three below turns these into 10 and
    // 6.
    int32 Chance = (Union < PARTY_UNION_COUNT ? Tension : 100 - Tension) / 2;
    if (Status_IsUnitHeld(Unit, 0) || Status_IsUnionHeld(Union, 0))
        Chance /= 3;
    if (!IdleBattle_IsTargeted_ACT_Max(Target) && !IdleBattle_DisableIdleAction(Unit) &&
        LogicCommon_GetDistance(Unit, Target) <= IdealDistance && Battle_Random(100) < Chance)
    {
        // A blocked way to the target is counted, and by the ninth time the target goes to the
        // ignore list. A swing that does start resets the count.
        if (IdleBattle_IsOpen2Target(Unit, Target))
        {
            if (IdleBattle_SetAction(Unit, Target, Top))
            {
                R->km_force_move_count = 0;
                return;
            }
        }
        else
            IdleBattle_IncreaseForceMoveCount(Unit);
    }
    if (!_IsMove(R->km_command) && Battle_Random(100) < 100 - Tension &&
        IdleBattle_CalcMove_Fuzzy(Unit, Target))
        return;
    // The fallback leaves the unit with a running command, so it never stays at the front without
    // one.
    IdleBattle_SetWait(Unit, Target);
}
} // namespace

int32 IdleBattle_Execute()
{
    // Multiplied before dividing, as integers would lose everything the other way round: 455 gives
    // 45, while 455 / 1000 is already 0.
    const int32 Tension = BattleMain_GetTensionMenu() * 100 / 1000;
    // Taken once before the loop. Units sent back get places above it, so each round either starts
    // a unit, drops it or moves it out of reach, and the loop comes to an end.
    const int32 Top = IdleBattle_GetMaxListCtrl();
    while (IdleBattle_GetActiveCount() < IDLE_MAX_ACTIVE)
    {
        const int32 Unit = IdleBattle_ListCtrl_FindActive(Top);
        if (Unit < 0)
            break;
        _GiveCommand(Unit, Top, Tension);
    }
    // The gap is closed before the returning units are added, so these line up directly behind the
    // others and wait for a later pass.
    IdleBattle_ListCtrl_Disposition(Top);
    IdleBattle_ListCtrl_Resurrection();
    return -1;
}
BATTLE_FUNCTION(IdleBattle_Execute, 0)

int32 IdleBattle_ActionEndCallBack(int32 Unit, int32 bContinue)
{
    FIdleRow* R = IdleBattle_Row(Unit);
    if (!R)
        return -1;
    // State and target are read up front, because the cases below rewrite the row and the last
    // test needs the state from before.
    const int32 State = R->km_list_ctrl;
    const int32 Target = IdleBattle_GetIdleTarget(Unit);
    switch (State)
    {
        case IDLE_LIST_STOPPING:
            // The unit was stopped by IdleBattle_Turn2Target. The first member of a union turns at
            // once, while the others wait a random moment so that the union does not turn as one
            // block.
            if (!_IsTargetValid(Target))
                IdleBattle_ClearLine(Unit);
            else if (Unit % UNION_SLOT_COUNT != 0)
            {
                IdleBattle_SetWait_Core(Unit, Target, 1 + Battle_Random(1000));
                R->km_list_ctrl = IDLE_LIST_WAIT_TURN;
            }
            else
            {
                IdleBattle_SetTurn(Unit, Target);
                R->km_list_ctrl = IDLE_LIST_TURNING;
            }
            break;
        case IDLE_LIST_WAIT_TURN:
            if (_IsTargetValid(Target))
            {
                IdleBattle_SetTurn(Unit, Target);
                R->km_list_ctrl = IDLE_LIST_TURNING;
            }
            else
                IdleBattle_ClearLine(Unit);
            break;
        case IDLE_LIST_TURNING:
        case IDLE_LIST_OUT:
            // A finished turn toward an opponent ends the unit's part; it was made outside the
            // queue, so it does not return to it.
            IdleBattle_ClearLine(Unit);
            break;
        case IDLE_LIST_PAUSED:
            break;
        default:
            if (State < 0)
                break;
            // An ended swing may follow up with a step toward the same opponent.
            if (R->km_command == IDLE_COMMAND_ACTION && !BattleMain_IsPlaySequence() &&
                _IsTargetValid(Target) && !IdleBattle_IsInSequenceUnion(BattleRecord_UnionOfUnit(Target)) &&
                _ListCtrl(Target) >= 0 && IdleBattle_CalcMove_Fuzzy(Unit, Target))
                break;
            // Behind everyone waiting now; no floor is needed, as the highest place is looked up
            // at this moment.
            IdleBattle_Retry(Unit, 0);
            break;
    }
    // Units in the stopping and turning states do not serve the queue from here, and neither does
    // a caller that passes anything but 1.
    if ((State == IDLE_LIST_ACTIVE || State == IDLE_LIST_PAUSED) && bContinue == 1)
        IdleBattle_Execute();
    return -1;
}
BATTLE_FUNCTION(IdleBattle_ActionEndCallBack, 2)

int32 IdleBattle_Turn2Target(int32 Union, int32 Opponent)
{
    // A locked-up union already gets its turns from the queue, so only unions outside it are
    // handled here.
    if (_HoldsLockup(Union) || Status_IsUnionHeld(Union, 13) || Status_IsUnionHeld(Union, 3))
        return -1;
    auto Living = [](int32 U) { return IdleBattle_IsPresent(U) && !BattleUnit_IsBadStatus_Dead(U); };
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleRecord_UnitOfSlot(Union, Slot);
        FIdleRow* R = IdleBattle_Row(Unit);
        if (!R || !Living(Unit))
            continue;
        int32 Nearest = -1, NearestDistance = 0;
        for (int32 OtherSlot = 0; OtherSlot < UNION_SLOT_COUNT; ++OtherSlot)
        {
            const int32 Other = BattleRecord_UnitOfSlot(Opponent, OtherSlot);
            if (!Living(Other))
                continue;
            // The leader looks for the opponent nearest to its own union's centre.
            const int32 Distance = Slot == 0 ? LogicCommon_GetDistanceUnit2Union(Other, Union)
                                             : LogicCommon_GetDistance(Unit, Other);
            // On equal distances the opponent in the lower slot stays the choice.
            if (Nearest < 0 || Distance < NearestDistance)
                Nearest = Other, NearestDistance = Distance;
        }
        if (Nearest < 0 || IdleBattle_IsDirectTarget(Unit, Nearest))
            continue;
        const int32 State = R->km_list_ctrl;
        // Something may still be playing for the unit, so it is not given the turn directly: it is
        // marked as stopping, gets its new target, and only then loses its timeline.
        // IdleBattle_ActionEndCallBack finds both in the row and starts the turn from there.
        if (State == IDLE_LIST_ACTIVE || State == IDLE_LIST_TURNING || State == IDLE_LIST_WAIT_TURN)
        {
            R->km_list_ctrl = IDLE_LIST_STOPPING;
            IdleBattle_SetIdleTarget(Unit, Nearest);
            _DeleteTimeline(Unit);
        }
        else if (Slot == 0)
        {
            IdleBattle_SetTurn(Unit, Nearest);
            R->km_list_ctrl = IDLE_LIST_TURNING;
        }
        else
        {
            // With nothing to stop, the followers begin with the same short random wait that the
            // callback gives them, and turn when it ends.
            IdleBattle_SetWait_Core(Unit, Nearest, 1 + Battle_Random(1000));
            R->km_list_ctrl = IDLE_LIST_WAIT_TURN;
        }
    }
    return -1;
}
BATTLE_FUNCTION(IdleBattle_Turn2Target, 2)
