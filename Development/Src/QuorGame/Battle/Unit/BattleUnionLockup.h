// A battle union's lock-ups: the three slots of unions it is locked up with,
// the unions it broke away from this turn, its lock-up situation with each
// union (side attacks, rear assaults, massive strikes and the plain codes),
// the upkeep of those situations at turn start, at the end of the command
// menu and at the end of each sequence, and the predicates the AI asks.
//
// Lock-ups are mutual and situations symmetric: a change writes both unions
// of a pair. Situation codes are rows of battle_lockup (type and the side
// that performs it). A union outside 0-15 is reported where an operation
// would write through it and reads as free (-1) or none (0).
#pragma once

#include "Platform/Core/CoreTypes.h"

// Slots and situations as stored.
int32 BattleUnion_IsLockUp(int32 Union);
int32 BattleUnion_IsLockUp2Target(int32 Union, int32 Other);
// 1 when a used slot's partner shares a plain (type 0) or massive (type 3)
// situation with the union.
int32 BattleUnion_IsLockUpAny(int32 Union);
// Entry Slot (0-2) of lockup; -1 (reported) for another slot.
int32 BattleUnion_GetLockUp(int32 Union, int32 Slot);
// Slots holding a union (0 or more).
int32 BattleUnion_GetLockupCount(int32 Union);
int32 BattleUnion_GetLockupEnable(int32 Union);
int32 BattleUnion_GetLockupMax(int32 Union);
int32 BattleUnion_SetLockupMax(int32 Union, int32 Max);
// Entry Other of lockup_situation; 0 (reported) for another union.
int32 BattleUnion_GetLockUpSituation(int32 Union, int32 Other);
// Entries of the union's lockup_situation equal to Situation.
int32 BattleUnion_GetLockupSituationCount(int32 Union, int32 Situation);
// Entries of the union's lockup_situation that are side attacks, rear
// assaults or massive strikes of the player side (bPlayer non-zero: 11, 13,
// 15) or of the enemy side (12, 14, 16).
int32 BattleUnion_GetSideSituationCount(int32 Union, int32 bPlayer);
// Entry Slot (0-2) of lockup_release; -1 (reported) for another slot.
int32 BattleUnion_GetLockupRelease(int32 Union, int32 Slot);
int32 BattleUnion_IsLockupReleasedTarget(int32 Union, int32 Other);

// Situation predicates. A union performs a situation on another when their
// entry has the situation's type and the direction of the union's side
// (is_ally 1: the player side's, else the enemy side's).
int32 BattleUnion_IsSideAttack(int32 Union);
int32 BattleUnion_IsRearAssault(int32 Union);
int32 BattleUnion_IsMassiveStrike(int32 Union);
// The first union it is performed on, else -1.
int32 BattleUnion_GetSideAttackTarget(int32 Union);
int32 BattleUnion_GetRearAssaultTarget(int32 Union);
int32 BattleUnion_GetMassiveStrikeTarget(int32 Union);
int32 BattleUnion_IsSideAttack2Target(int32 Union, int32 Other);
int32 BattleUnion_IsRearAssault2Target(int32 Union, int32 Other);
int32 BattleUnion_IsMassiveStrike2Target(int32 Union, int32 Other);
// 1 when some union performs it on this one.
int32 BattleUnion_IsSideAttacked(int32 Union);
int32 BattleUnion_IsRearAssaulted(int32 Union);
int32 BattleUnion_IsMassiveStruck(int32 Union);
// 1 when a union of the union's side performs a massive strike on Other.
int32 BattleUnion_IsMassiveStrikeAnyAlly2Target(int32 Union, int32 Other);
// 0 without a lock-up; else 1 while fewer than 2 entries hold the other
// side's side attack / while no entry holds the other side's rear assault.
int32 BattleUnion_IsSideAttackAcceptable(int32 Union);
int32 BattleUnion_IsRearAssaultAcceptable(int32 Union);
// The target's readiness for a special massive strike when it is not 1; else
// 1 when the union is locked up with, side-attacks, rear-assaults or already
// massive-strikes the target, else 0.
int32 BattleUnion_IsMassiveStrikeAcceptable(int32 Union, int32 Target);
// The largest lockup_max of the characters of the union's entered units, at
// least 1; above 3 reports and gives 3.
int32 BattleUnion_CalcLockupMax(int32 Union);

// Changes; each returns -1 unless noted.
// Each union goes into the other's first free slot; nothing is written unless
// both have one (a full side is reported).
int32 BattleUnion_SetLockUp_Direct(int32 Caster, int32 Target);
// The pair's situation := Situation; a side attack, rear assault or massive
// strike ends the caster's others, a plain code ends those the target's side
// performs.
int32 BattleUnion_SetLockUpSituation_Direct(int32 Caster, int32 Target, int32 Situation);
// Frees every other union's slots holding the union and ends its situations.
int32 BattleUnion_SetUnLockup(int32 Union);
// Dissolves the union's lock-ups and situations on both sides.
int32 BattleUnion_SetUnLockupAnimate(int32 Union);
// Frees the union's own slots and release slots and zeroes its own situation
// row (the partners keep theirs).
int32 BattleUnion_ClearLockupAll(int32 Union);
// Frees the release slots of every union.
int32 BattleUnion_ClearLockupRelease();
// Breaks the union away from all its lock-ups, leaving it in each partner's
// release slots; the number released (0 for a union outside 0-15).
int32 BattleUnion_ReleaseLockup2(int32 Union);

// Upkeep of the situations.
// One-sided situations 7/17 and 8/18 become 3 and 4.
int32 BattleUnion_Refresh_OnesidedLockupSituation();
// End of the command menu: a free union's side, rear and massive situations
// end when the partner is free too, or locked up while the union's command
// allows no lock-up.
int32 BattleUnion_Refresh_NoMeanLockupSituationSideRear();
// Turn start for the attacking side (non-zero: the player's): a free attacker
// keeps its side, rear and massive situations only when at least 4 free
// attackers aim at its sub target and that target is ready for a special
// massive strike. 1.
int32 _BattleUnion_Refresh_TurnStart_SideRearMassive_Raw(int32 bPlayerSide);
// The above for the player side, then the enemy side.
int32 BattleUnion_Refresh_TurnStart_SideRearMassive();
// After a sequence: the player side's side, rear and massive situations end
// unless their target is enabled, living and locked up; the enemy side's
// unless their target is enabled and living.
int32 BattleUnion_Refresh_LockupSituation_At_SequenceEnd();
