// The battle main work: row 0 of t_battle_mainwork, the state of the running
// battle as a whole (steps, turn, side tension, sequence state, the job queue of
// locked-up unions, timeline handles, occurrence flags, AI words and the
// critical-trigger combo), and its accessors.
//
// Every accessor takes and returns int32; one without a result returns -1.
// Reads of signed fields sign-extend, reads of unsigned bytes zero-extend.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"

#include <climits>

using FBattleMainWorkRow = FQuorPlanDatat_battle_mainworkSt;

inline constexpr int32 BATTLE_TENSION_MAX = 1000;
inline constexpr int32 BATTLE_TURN_MAX = 9998;
inline constexpr int32 BATTLE_JOB_MAX = 32;
inline constexpr int32 BATTLE_LOGIC_ARRAY_COUNT = 16;
inline constexpr int32 BATTLE_NO_LAST_DEAD_PC = 255;

// Row 0 of the sheet. When the loaded set lacks it, an all-zero scratch row
// stands in: reads find zeros and writes are dropped at the next call.
FBattleMainWorkRow& BattleMain_GetRow();

// Getters: X(Name, member) answers the field.
#define VDK_BATTLE_MAIN_GETTERS(X)                                                                           \
    X(BattleMain_GetTurn, km_turn)                                                                           \
    X(BattleMain_GetTensionInternal, km_tension_internal)                                                    \
    X(BattleMain_GetTensionInternalOld, km_tension_internal_old)                                             \
    X(BattleMain_GetTensionMenu, km_tension_menu)                                                            \
    X(BattleMain_GetTensionMenuOld, km_tension_menu_old)                                                     \
    X(BattleMain_GetLastTurnTension, km_last_turn_tension)                                                   \
    X(BattleMain_GetTensionUpTurnCount, km_tension_up_turn_count)                                            \
    X(BattleMain_GetBattleChain, km_battle_chain)                                                            \
    X(BattleMain_GetDefeatCounter, km_defeat_count)                                                          \
    X(BattleMain_GetWinCounter, km_win_counter)                                                              \
    X(BattleMain_GetActiveUnionCaster, km_active_union_caster)                                               \
    X(BattleMain_GetActiveUnionTarget, km_active_union_target)                                               \
    X(BattleMain_GetSequenceRenewOrder, km_sequence_renew_order)                                             \
    X(BattleMain_GetActionOrderReplace, km_action_order_replace)                                             \
    X(BattleMain_GetSequenceCutCameraFlag, km_sequence_cut_camera)                                           \
    X(BattleMain_GetMonsterEntryCount, km_monster_entry_count)                                               \
    X(BattleMain_GetFirstEntryInfoPCUnionCount, km_first_entry_pc_union_count)                               \
    X(BattleMain_GetFirstEntryInfoMonsUnionCount, km_first_entry_mons_union_count)                           \
    X(BattleMain_GetFirstEntryInfoPCUnitCount, km_first_entry_pc_unit_count)                                 \
    X(BattleMain_GetFirstEntryInfoMonsUnitCount, km_first_entry_mons_unit_count)                             \
    X(BattleMain_occGetEnemyAdvantage, km_occ_enemy_advantage)                                               \
    X(BattleMain_occGetUnionDead, km_occ_union_dead)                                                         \
    X(BattleMain_occGetFumble, km_occ_fumble)                                                                \
    X(BattleMain_occGetSideAttack, km_occ_side_attack)                                                       \
    X(BattleMain_occGetRearAssault, km_occ_rear_assault)                                                     \
    X(BattleMain_occGetMassiveStrike, km_occ_massive_strike)                                                 \
    X(BattleMain_occGetIntercept, km_occ_intercept)                                                          \
    X(BattleMain_occGetCharge, km_occ_charge)                                                                \
    X(BattleMain_GetCTOffenceCombo, km_ct_offence_combo)                                                     \
    X(BattleMain_GetLastDeadPcUnitIdx, km_last_dead_pc_unit)

// Setters: X(Name, member, min, max) stores the argument clamped to min..max
// (then cut to the field's width) and returns -1.
#define VDK_BATTLE_MAIN_SETTERS(X)                                                                           \
    X(BattleMain_SetTensionInternal, km_tension_internal, 0, BATTLE_TENSION_MAX)                             \
    X(BattleMain_SetTensionInternalOld, km_tension_internal_old, INT_MIN, INT_MAX)                           \
    X(BattleMain_SetTensionMenuOld, km_tension_menu_old, INT_MIN, INT_MAX)                                   \
    X(BattleMain_SetLastTurnTension, km_last_turn_tension, INT_MIN, INT_MAX)                                 \
    X(BattleMain_SetTensionUpTurnCount, km_tension_up_turn_count, INT_MIN, INT_MAX)                          \
    X(BattleMain_SetPlaySequenceStatus, km_play_sequence, INT_MIN, INT_MAX)                                  \
    X(BattleMain_Regist_SpecialDeadWait, km_special_dead_vorl, INT_MIN, INT_MAX)

// Fixed stores: X(Name, member, value, result).
#define VDK_BATTLE_MAIN_STORES(X)                                                                            \
    X(BattleMain_ClearWinCounter, km_win_counter, 0, -1)                                                     \
    X(BattleMain_SetSequenceRenewOrder, km_sequence_renew_order, 1, -1)                                      \
    X(BattleMain_ResetSequenceRenewOrder, km_sequence_renew_order, 0, -1)                                    \
    X(BattleMain_SetActionOrderReplace, km_action_order_replace, 1, -1)                                      \
    X(BattleMain_ResetActionOrderReplace, km_action_order_replace, 0, -1)                                    \
    X(BattleMain_SetSequenceCutCameraFlag, km_sequence_cut_camera, 1, -1)                                    \
    X(BattleMain_ResetSequenceCutCameraFlag, km_sequence_cut_camera, 0, -1)                                  \
    X(BattleMain_ResetMonsterEntryCount, km_monster_entry_count, 0, -1)                                      \
    X(BattleMain_Reset_SpecialDeadWait, km_special_dead_vorl, -1, -1)                                        \
    X(Script_BattleMain_CutTerminateVorl, km_terminate_vorl, -1, -1)                                         \
    X(BattleMain_occSetEnemyAdvantage, km_occ_enemy_advantage, 1, -1)                                        \
    X(BattleMain_occSetUnionDead, km_occ_union_dead, 1, -1)                                                  \
    X(BattleMain_occSetFumble, km_occ_fumble, 1, -1)                                                         \
    X(BattleMain_occSetSideAttack, km_occ_side_attack, 1, -1)                                                \
    X(BattleMain_occSetRearAssault, km_occ_rear_assault, 1, -1)                                              \
    X(BattleMain_occSetMassiveStrike, km_occ_massive_strike, 1, -1)                                          \
    X(BattleMain_occSetIntercept, km_occ_intercept, 1, -1)                                                   \
    X(BattleMain_occSetCharge, km_occ_charge, 1, -1)                                                         \
    X(BattleMain_ClearCTOffenceCombo, km_ct_offence_combo, 0, 0)                                             \
    X(BattleMain_ResetCTTemp, km_ct_temp, 0, -1)                                                             \
    X(BattleMain_Reset_OverDriveActionCount, km_overdrive_action_count, 4, 0)                                \
    X(BattleMain_InitMenuUpdate, km_menu_update, 0, -1)

// Steps: X(Name, member, delta, cap, result) adds delta (in the field's
// width, 32-bit fields wrapping), then lowers the field to cap.
#define VDK_BATTLE_MAIN_STEPS(X)                                                                             \
    X(BattleMain_IncBattleTurnNo, km_turn, 1, BATTLE_TURN_MAX, -1)                                           \
    X(BattleMain_IncDefeatCount, km_defeat_count, 1, INT_MAX, -1)                                            \
    X(BattleMain_HeartBeat, km_battle_counter, 1, INT_MAX, -1)                                               \
    X(BattleMain_AddMonsterEntryCount, km_monster_entry_count, 1, INT_MAX, -1)                               \
    X(BattleMain_IncCTOffenceCombo, km_ct_offence_combo, 1, INT_MAX, 0)                                      \
    X(BattleMain_Dec_OverDriveActionCount, km_overdrive_action_count, -1, INT_MAX, 0)                        \
    X(BattleJobSeq_IncJob, km_job_now, 1, INT_MAX, -1)

// Counts that add their argument: X(Name, member); -1.
#define VDK_BATTLE_MAIN_ADDERS(X)                                                                            \
    X(BattleMain_AddFirstEntryInfoPCUnionCount, km_first_entry_pc_union_count)                               \
    X(BattleMain_AddFirstEntryInfoMonsUnionCount, km_first_entry_mons_union_count)                           \
    X(BattleMain_AddFirstEntryInfoPCUnitCount, km_first_entry_pc_unit_count)                                 \
    X(BattleMain_AddFirstEntryInfoMonsUnitCount, km_first_entry_mons_unit_count)

// Percent read-outs: X(Name, member) answers field * 100 / 1000.
#define VDK_BATTLE_MAIN_RATES(X)                                                                             \
    X(BattleMain_GetTensionInternalRate, km_tension_internal)                                                \
    X(BattleMain_GetTensionInternalOldRate, km_tension_internal_old)                                         \
    X(BattleMain_GetTensionMenuRate, km_tension_menu)                                                        \
    X(BattleMain_GetTensionMenuOldRate, km_tension_menu_old)

#define VDK_BATTLE_MAIN_DECLARE0(Name, ...) int32 Name();
#define VDK_BATTLE_MAIN_DECLARE1(Name, ...) int32 Name(int32 Value);
VDK_BATTLE_MAIN_GETTERS(VDK_BATTLE_MAIN_DECLARE0)
VDK_BATTLE_MAIN_SETTERS(VDK_BATTLE_MAIN_DECLARE1)
VDK_BATTLE_MAIN_STORES(VDK_BATTLE_MAIN_DECLARE0)
VDK_BATTLE_MAIN_STEPS(VDK_BATTLE_MAIN_DECLARE0)
VDK_BATTLE_MAIN_ADDERS(VDK_BATTLE_MAIN_DECLARE1)
VDK_BATTLE_MAIN_RATES(VDK_BATTLE_MAIN_DECLARE0)
#undef VDK_BATTLE_MAIN_DECLARE0
#undef VDK_BATTLE_MAIN_DECLARE1

// ---- Tension, turn and counters ----

// Nothing; -1.
int32 BattleMain_ApplyTension();
// win_counter + 1, set to Limit once it has reached Limit.
int32 BattleMain_IncWinCounter(int32 Limit);

// ---- Encounter and scenario (t_encount_info row 0) ----

int32 BattleMain_GetSpecialBattleId();
int32 BattleMain_ISSpecialBattleIdEQArg(int32 Id);
int32 BattleMain_IsEnemyAdvantage();
// 1 while the scenario progress (global work value 0) is below 5000.
int32 BattleMain_IsScenarioPart1();

// ---- Sequence state ----

// 1 when play_sequence is not 0.
int32 BattleMain_IsPlaySequence();
int32 BattleMain_ResetActionUnionList();
// Writes Union into the first free entry; with both taken, reports the overflow.
int32 BattleMain_AddActionUnionList(int32 Union);
// Entry 0 or 1; another index is reported and answers -1.
int32 BattleMain_GetActionUnionList(int32 Index);
// 1 while the special death timeline runs and has not reached its loop;
// otherwise forgets it (-1) and answers 0.
int32 BattleMain_IsPlayngSpcialDeadVorl();
// Starts the finishing-blow timeline on Unit when TargetUnit's union is the
// acting or acted-on union (or bForce): 82/80 with bMulti, 81/79 without, the
// larger id for a multi-attack action.
int32 DebugBattleMain_PlayTerminateVorl(int32 bMulti, int32 Unit, int32 Action, int32 TargetUnit,
                                        int32 bForce);

// ---- First entry counts and occurrence flags ----

int32 BattleMain_ClearFirstEntryInfoAll();
int32 BattleMain_ClearAllOcc();

// ---- Critical trigger and overdrive ----

// ct_temp |= 1 for a success, |= 2 otherwise.
int32 BattleMain_SetCTTemp(int32 bSuccess);
// A success in ct_temp raises the combo, then a failure clears it.
int32 BattleMain_FlushCTTemp();
// overdrive_action_count as a signed byte.
int32 BattleMain_Get_OverDriveActionCount();

// ---- AI logic words ----

// Bits 0-30 of logic_flag; another bit is reported and used masked with 31.
int32 BattleMain_LogicFlag_bCheck(int32 Bit);
int32 BattleMain_LogicFlag_bOn(int32 Bit);
int32 BattleMain_LogicFlag_bOff(int32 Bit);
int32 BattleMain_LogicFlag_Clear();
// Entry 0-15 of logic_array; another index is reported (reads answer 0,
// writes are dropped).
int32 BattleMain_GetLogicArray(int32 Index);
int32 BattleMain_SetLogicArray(int32 Index, int32 Value);

// ---- Menu refresh and situation ----

// Requests a menu refresh (bit 0 of menu_update).
int32 BattleMain_UpdateMenu();
// Refreshes the menu now unless it was this frame (then 1).
int32 BattleMain_UpdateMenuForceNow();
// Once per turn-machine call: forgets this frame's refresh, or carries out a
// requested one.
int32 BattleMain_StepMenuUpdate();
// Tells the menu the situation number; with bOnlyOnChange, only when it
// differs from the last one set, which it then becomes.
int32 BattleMain_SetBattleSituation(int32 No, int32 bOnlyOnChange);
// Tells the menu the last situation set again.
int32 BattleMain_PopBattleSituation();
int32 BattleMain_SetLastDeadPCUnitIdx(int32 Unit);

// ---- Job queue of locked-up union pairs ----

int32 BattleJobSeq_Init();
// 1 when job_now has reached job_count.
int32 BattleJobSeq_IsJobEmpty();
// 1 when a queued entry holds the pair in either order.
int32 BattleJobSeq_IsSameCombineFound(int32 UnionA, int32 UnionB);
// Queues the pair: 1, or 0 when it is already queued or the queue is full.
int32 BattleJobSeq_AddJob(int32 UnionA, int32 UnionB, int32 LockupType, int32 Situation);
// Fields of entry job_now; -1 (reported) when job_now is outside the queue.
int32 BattleJobSeq_GetNowUnionCaster();
int32 BattleJobSeq_GetNowUnionTarget();
int32 BattleJobSeq_GetNowUnionCaster_ActionEnable();
int32 BattleJobSeq_GetNowUnionTarget_ActionEnable();
int32 BattleJobSeq_GetNowLockupSituation();
// Moves job_now past the entries whose pair can no longer act.
int32 BattleJobSeq_Refresh();

// Debug operations on the main work.
// Sends the battle to its defeat branch.
int32 DebugBattle_SetBtlGameover();
int32 DebugBattle_ForceGameover();
int32 DebugBattle_SetBattleDefeatCount(int32 Count);
// 1 when no finishing-blow timeline plays (terminate_vorl below 0, or its
// timeline has stopped, which forgets it); otherwise counts a wait poll in
// terminate_wait_count, lets a looping timeline finish, and returns 0.
int32 DebugBattleMain_EndPlayTerminateVorl();
