// Battle lock-ups: the candidate list of one movement pass
// (t_battle_lockup_info), the situation decision between a moving union and
// its target, the lock-up sequence of the first candidate, the release of
// outdated lock-ups after command input, the read-outs of the battle windows
// and the consistency check of the slots.
//
// The per-union slot and situation operations live with the union records
// (BattleUnionLockup.h). Every function takes and returns int32; one without
// a result returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Lock-up parameter: situation code in bits 0-7 (0xFF none) and four flags.
inline constexpr int32 LOCKUP_PARAM_APPROVE = 1 << 8;
inline constexpr int32 LOCKUP_PARAM_TARGET_ACTION = 1 << 9;
inline constexpr int32 LOCKUP_PARAM_TARGET_TURN_END = 1 << 10;
inline constexpr int32 LOCKUP_PARAM_CUT = 1 << 11;
inline constexpr int32 LOCKUP_TYPE_NONE = 0xFF;

// Situation codes (odd: performed by the player side, the next even code the
// same by the enemy side).
inline constexpr int32 LOCKUP_NONE_COMPLETELY = 0;
inline constexpr int32 LOCKUP_NONE_PM = 1;
inline constexpr int32 LOCKUP_EACH_OPT_PM = 3;
inline constexpr int32 LOCKUP_MULTI_PM = 5;
inline constexpr int32 LOCKUP_OPT_PM = 7;
inline constexpr int32 LOCKUP_EACH_SUD_PM = 9;
inline constexpr int32 LOCKUP_SIDEATTACK_PM = 11;
inline constexpr int32 LOCKUP_REARASSAULT_PM = 13;
inline constexpr int32 LOCKUP_MASSIVESTRIKE_PM = 15;
inline constexpr int32 LOCKUP_CHARGE_PM = 17;
inline constexpr int32 LOCKUP_MINI_LEAVE = 19;
inline constexpr int32 LOCKUP_MINI_PARTNER_LEAVES = 20;
// Mini situation read-out: the same answer as last time.
inline constexpr int32 LOCKUP_MINI_UNCHANGED = 1000;

// Candidate priorities, lower first.
inline constexpr int32 LOCKUP_PRIORITY_RELEASED = 0;
inline constexpr int32 LOCKUP_PRIORITY_NORMAL = 1;

// ---- Candidate list ----

// Every row zero, with caster -1 and priority 1.
int32 BattleLockup_Init();
// Lists every union that may still move, applies the priorities and has the
// board order and place them: 0, or 1 (reported) when no union can move.
int32 BattleLockup_Setup();
// Priority 0 for casters that broke away from a lock-up with a listed caster.
int32 BattleLockup_ApplySpecialMove_Released();
// Priority 2-4 for casters pressing a target ready for a special massive strike.
int32 BattleLockup_ApplySpecialMove_LockupSituation();

// ---- Situation decision ----

int32 BattleLockup_CalcLockupParam(int32 Caster, int32 Target);
// 0 not aimed, 1 side or blocked, 2 rear possible, 3 target free (charge).
int32 BattleLockup_CalcLockupParam_Direct_SideRear(int32 Caster, int32 Target);
int32 BattleLockup_CreateLockupParamValue(int32 Type, int32 bApprove, int32 bTargetAction,
                                          int32 bTargetTurnEnd, int32 bCut);
// Swaps the pairs 1-2 ... 17-18; any other code unchanged.
int32 BattleLockup_GetReverseSituation(int32 Situation);
// 1 when more than 3 situations of the union are side attacks, rear assaults
// or massive strikes of the given side (non-zero: the player's).
int32 BattleLockup_IsSpecialMassiveStrikeReady(int32 bPlayer, int32 Union);

int32 BattleLockup_GetLockupTypeFromParam(int32 Param);
int32 BattleLockup_GetLockupApproveFromParam(int32 Param);
int32 BattleLockup_GetTargetActionEnableFromParam(int32 Param);
int32 BattleLockup_GetTargetTurnEndFromParam(int32 Param);
int32 BattleLockup_GetCutLockupRunning(int32 Param);
int32 BattleLockup_GetTargetMoveFromParam(int32 Param);
int32 BattleLockup_SearchUseInfoId();

// battle_lockup of a code (-1, reported, for a code naming no row).
int32 BattleLockup_GetData_Type(int32 Situation);
int32 BattleLockup_GetData_Direction(int32 Situation);
// battle_command flags of a command (0 for none).
int32 _BattleLockup_IsMoveCommand(int32 Command);
int32 _BattleLockup_IsCommandAimSideAttack(int32 Command);
int32 _BattleLockup_IsCommandAimRearAssault(int32 Command);

// ---- Sequence, release and checks ----

// Decides and records the first candidate's lock-up and starts its sequence.
// A free first row (no candidate) creates nothing.
int32 BattleLockup_CreateSequence();
// Used lock-up slots over the player unions 0-7.
int32 BattleLockup_GetLockupCountNow_PC();
// After command input: a union keeps its lock-ups only while its command
// keeps them and its sub target is one of its partners.
int32 BattleMenu_ClearLockup_At_InputEnd();
int32 _BattleLockupDebug_CheckLockupStatus();

// ---- Battle window read-outs ----

int32 Script2Menu_Lockup_GetMainSituation(int32 Caster, int32 Target);
int32 Script2Menu_Lockup_GetMiniSituation(int32 Union, int32 Target, int32 Command);
int32 Script2Menu_Lockup_GetTargetUnionId(int32 Union, int32 N);
