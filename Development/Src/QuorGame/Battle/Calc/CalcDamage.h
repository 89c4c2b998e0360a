// Application of a calculated result at an effect's hit frame: HP and AP of
// the unit and its union, kills, the end of unions, fumbles and the actions a
// hit interrupts.
//
// Reaction kinds: 1 hit, 2 hit signal only, 3 avoid, 4 weapon guard, 5 shield
// guard, 6 weapon bash, 7 shield bash, 8 counter. Result bits of a hit: bit 0
// the target was killed, bit 1 its union ended. Hit positions are the hit
// track's 32-bit float values, passed on unchanged as int32 bit patterns.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"

inline constexpr int32 UNIT_DAMAGE_KILLED = 1;
inline constexpr int32 UNIT_DAMAGE_UNION_ENDED = 2;

int32 Script_SetUnitDamage(int32 Line, int32 LineCount, int32 Reaction, int32 Flag, int32 Caster, int32 X,
                           int32 Y, int32 Z, int32 Target, int32 Action, int32 AttackIndex, int32 bVisualOnly,
                           int32 HitLevel, int32 HitLevelMax);
int32 UnitDamage_HitCommon(int32 Line, int32 LineCount, int32 HitKind, int32 Caster, int32 Action,
                           int32 Target, int32 X, int32 Y, int32 Z, int32 CalcWork);
int32 UnitDamage_CalcUnitDamage(int32 Line, int32 Caster, int32 HitKind, int32 Target, int32 CalcWork,
                                int32 Action);
int32 UnitDamage_CalcUnionDamage(int32 Line, int32 Caster, int32 Target, int32 CalcWork, int32 Action);
int32 UnitDamge_KillUnit(int32 Caster, int32 Unit, int32 Action, int32 X, int32 Y, int32 Z, int32 bNoCapture,
                         int32 bRemoval);
int32 UnitDamage_PlayRagdoll(int32 Unit, int32 Caster, int32 SideKind, int32 X, int32 Y, int32 Z,
                             int32 Action, int32 bRemoval);
int32 UnitDamage_ApplyAPCharge_At_UnionTerminate(int32 Caster, int32 CalcWork);
int32 UnitDamage_UnitActionStop(int32 Line, int32 Unit);
int32 UnitDamage_UnionActionAllStop(int32 Line, int32 Unit);
int32 UnitDamage_NotifyThink_UnionFumble(int32 Line, int32 LineCount, int32 Union);
int32 UnitDamage_ReIdea(int32 Line, int32 LineCount);
int32 UnitDamage_ReleaseBadStatus_By_RessurectAction(int32 Unit);
int32 UnitDamage_EraseAllEnemy_At_BossDead(int32 Caster, int32 Action, int32 X, int32 Y, int32 Z);

int32 UnitDamage_IsOverKill(int32 Unit, int32 Damage);
// 1 when the same-union damage corrections apply (every action but 31 and 32).
int32 UnitDamage_IsExecDamageCollection(int32 Action);
int32 UnitDamage_IsUnitActionStopBadStatus(int32 Unit);
int32 UnitDamage_IsUnionActionAllStopBadStatus(int32 Unit);
int32 UnitDamage_IsActiveSequenceUnit(int32 Unit);
int32 UnitDamage_IsIgnoreBattleAction(int32 Action);
// 1 when this hit only shows its pop-up (the damage lands at a later hit).
int32 UnitDamage_isMitameAttack(int32 Action, int32 AttackIndex, int32 bVisualOnly, int32 HitLevel,
                                int32 HitLevelMax);
int32 DebugUnitDamageCallBack_CheckTrueHit(int32 Action, int32 AttackIndex, int32 bVisualOnly, int32 HitLevel,
                                           int32 HitLevelMax, int32 Reaction);
int32 UnitDamage_AddChain(int32 Unit);
int32 UnitDamage_IdleBattleSetAtUnionTerminate(int32 Line, int32 LineCount);
int32 Script_DeleteUnit(int32 Unit);
int32 Script_UnitDamage_RagdollRecoverCallback(int32 Unit);

// True when CalcWork names a row of t_battle_calc_damage.
bool _UnitDamage_IsCalcWorkRow(int32 CalcWork);
// Row Line of t_battle_sequence_list to read; a line outside the sheet reads as
// an empty line (command kind -1, no calc work).
const FQuorPlanDatat_battle_sequence_listSt& _UnitDamage_ReadLine(int32 Line);
