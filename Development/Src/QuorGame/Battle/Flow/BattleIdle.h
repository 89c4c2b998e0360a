// The idle battle: while one union plays its sequence, the other units in
// lock-ups swing, step, turn and wait on their own short timelines. Each unit
// has a row of t_battle_idle_list holding its idle command and its place in
// the queue of units waiting for a new command; at most 18 commands play at
// once. The movement choices are in BattleIdleMove.cpp.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Idle commands.
inline constexpr int32 IDLE_COMMAND_NONE = -1;
inline constexpr int32 IDLE_COMMAND_ACTION = 10000;
inline constexpr int32 IDLE_COMMAND_MOVE_FORWARD = 10100;
inline constexpr int32 IDLE_COMMAND_MOVE_BACK = 10101;
inline constexpr int32 IDLE_COMMAND_MOVE_SIDE_90 = 10102;
inline constexpr int32 IDLE_COMMAND_MOVE_SIDE_270 = 10103;
inline constexpr int32 IDLE_COMMAND_TURN = 10200;
inline constexpr int32 IDLE_COMMAND_WAIT = 10300;

// list_ctrl states; a number above 0 is a place in the queue (lowest first).
inline constexpr int32 IDLE_LIST_OUT = -1;
inline constexpr int32 IDLE_LIST_ACTIVE = 0;
inline constexpr int32 IDLE_LIST_PAUSED = -2;
inline constexpr int32 IDLE_LIST_TURNING = -3;
inline constexpr int32 IDLE_LIST_WAIT_TURN = -4;
inline constexpr int32 IDLE_LIST_STOPPING = -5;

inline constexpr int32 IDLE_MAX_ACTIVE = 18;
inline constexpr int32 IDLE_IGNORE_COUNT = 3;

// ---- Driving ----

// Resets all 80 rows.
int32 IdleBattle_Initialize();
// Serves the queue and gives new commands; -1.
int32 IdleBattle_Execute();
// The game side's call when a unit's idle timeline ends.
int32 IdleBattle_ActionEndCallBack(int32 Unit, int32 bContinue);
int32 IdleBattle_AddUnit(int32 Unit);
int32 IdleBattle_SubmitUnit(int32 Unit);
// A unit in the list (0 or above) is queued after max(highest place, Floor).
int32 IdleBattle_Retry(int32 Unit, int32 Floor);
int32 IdleBattle_ListCtrl_Resurrection();
int32 IdleBattle_Pause();
int32 IdleBattle_Restart();
int32 IdleBattle_Event_BattleEnd();
int32 IdleBattle_Event_Killed(int32 Unit);
int32 IdleBattle_Event_Ragdoll(int32 Unit);
int32 IdleBattle_Event_StatusChange(int32 Unit);
int32 IdleBattle_KillIdle(int32 Unit, int32 bDisable);
int32 IdleBattle_KillIdle_IgnoreTargeted(int32 Unit, int32 Slot);
int32 IdleBattle_KillIdle_Union(int32 Union);
int32 IdleBattle_Turn2Target(int32 Union, int32 Opponent);

// ---- Command setters (each starts the unit's idle timeline but the dummy) ----

// 1, or 0 when the target may not be attacked.
int32 IdleBattle_SetAction(int32 Unit, int32 Target, int32 Slot);
int32 IdleBattle_SetAction_Dummy(int32 Unit, int32 Target);
int32 IdleBattle_SetMove(int32 Unit, int32 Target, int32 Command, int32 Distance);
int32 IdleBattle_SetTurn(int32 Unit, int32 Target);
int32 IdleBattle_SetWait(int32 Unit, int32 Target);
int32 IdleBattle_SetWait_Core(int32 Unit, int32 Target, int32 Length);

// ---- Queries and small operations ----

int32 IdleBattle_GetIdleTarget(int32 Unit);
// 1, or 0 when the unit has no command.
int32 IdleBattle_SetIdleTarget(int32 Unit, int32 Target);
int32 IdleBattle_ClearIdleTarget(int32 Unit);
int32 IdleBattle_ClearLine(int32 Unit);
int32 IdleBattle_DisableUnit(int32 Unit);
int32 IdleBattle_isEnableUnit(int32 Unit);
int32 IdleBattle_ChangeStatus(int32 Unit, int32 ListCtrl);
int32 IdleBattle_isMove_Active(int32 Unit);
int32 IdleBattle_GetMaxListCtrl();
int32 IdleBattle_ListCtrl_FindActive(int32 Top);
int32 IdleBattle_ListCtrl_Disposition(int32 Top);
int32 IdleBattle_GetActiveCount();
int32 IdleBattle_GetActiveCount_ACTION();
int32 IdleBattle_IncreaseForceMoveCount(int32 Unit);
int32 IdleBattle_ClearForceMoveCount(int32 Unit);
int32 IdleBattle_isInIgnoreList(int32 Unit, int32 Other);
// Clears the entries equal to Other; all of them for -1.
int32 IdleBattle_ClearIgnoreList(int32 Unit, int32 Other);
int32 IdleBattle_IsTargeted(int32 Unit);
int32 IdleBattle_IsTargeted_ACT(int32 Unit);
int32 IdleBattle_IsTargeted_ACT_Max(int32 Unit);
int32 IdleBattle_IsTargeted_ACT_Reaction(int32 Unit);
int32 IdleBattle_IsInSequenceUnion(int32 Union);
int32 IdleBattle_IsBadStatus_DisableIdleBattle_Union(int32 Union);
int32 IdleBattle_IsBadStatus_DisableIdleBattle_Unit(int32 Unit);
int32 IdleBattle_IsBadStatus_DisableIdleBattle(int32 Unit);
int32 IdleBattle_IsEnableUnit_Status(int32 Unit);
int32 IdleBattle_DisableIdleAction(int32 Unit);
int32 IdleBattle_LastAct_GetIdleCommand(int32 Unit);
int32 IdleBattle_LastAct_isHealCommand(int32 Unit);
int32 IdleBattle_IsInIdealDistance(int32 Unit, int32 Target);
int32 IdleBattle_IsDirectTarget(int32 Unit, int32 Target);
int32 IdleBattle_SelectTarget(int32 Unit);
int32 IdleBattle_SelectTarget_Core(int32 Unit);
int32 IdleBattle_SelectTarget_ToUseHeal(int32 Unit);

// ---- Movement (BattleIdleMove.cpp) ----

int32 IdleBattle_IsOpenSpace(int32 Unit, int32 Target, int32 Direction, int32 Distance, int32 Tolerance);
int32 IdleBattle_IsOpen2Target(int32 Unit, int32 Target);
// A move command, or -1.
int32 IdleBattle_CalcMoveDirection(int32 Unit, int32 Target, int32 Distance);
// Each 1 when it set a command.
int32 IdleBattle_CalcMove_Force(int32 Unit, int32 Target);
int32 IdleBattle_CalcMove_Force2(int32 Unit, int32 Target);
int32 IdleBattle_CalcMove_BadDistance(int32 Unit, int32 Target);
int32 IdleBattle_CalcMove_Fuzzy(int32 Unit, int32 Target);

// Shared by the idle files: a unit with a model and a source row, and the
// idle row of a unit (null outside the sheet; a unit outside 0-79 is reported).
struct FQuorPlanDatat_battle_idle_listSt;
using FIdleRow = FQuorPlanDatat_battle_idle_listSt;
bool IdleBattle_IsPresent(int32 Unit);
FIdleRow* IdleBattle_Row(int32 Unit);
