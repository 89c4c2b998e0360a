// Morale: each battle event (hits, critical triggers, defeats, lock-ups,
// special actions, reinforcements, the encounter) becomes one or two tension
// acts, rows of define_battle_sys_tension_act. An act is applied by the
// calculation's tension pair with a caster unit (the side the act is about)
// and the unit on the other end. Acts between units of one side (unit / 40
// equal) are not applied unless said. Every function takes and returns int32.
#pragma once

#include "Platform/Core/CoreTypes.h"

// 1 for the same side; else acts 0 (attacker) and 1 (target), 0.
int32 BattleMoralCtrl_DamageHit(int32 Attacker, int32 Target);
// The acts of the action's flags; 1 for the same side (after the HP recovery
// pair, which is applied between allies too), else 0.
int32 BattleMoralCtrl_PlayAction(int32 Actor, int32 Target, int32 Action);
// 1 for the same side; else acts 16 and 17, 0.
int32 BattleMoralCtrl_CriticalHit(int32 Attacker, int32 Target);
// Act 18-21 (success) or 22-25 (failure) of kind 1-4 for the attacker; 1 for
// the same side, else -1 (also for another kind, with no act).
int32 BattleMoralCtrl_CriticalOffence(int32 Attacker, int32 Target, int32 Kind, int32 bSuccess);
// Act 26 (success) or 27 (failure) for the defender; 1 for the same side, else -1.
int32 BattleMoralCtrl_CriticalDefence(int32 Defender, int32 Attacker, int32 bSuccess);
// Acts 28 and 29; 1 for the same side, else -1.
int32 BattleMoralCtrl_DefeatUnit(int32 Winner, int32 Defeated);
// Acts 30 and 31. When the defeated union's own unit dealt the blow (bOwn),
// the first living unit of the other side is credited. 1 for the same side,
// else -1.
int32 BattleMoralCtrl_DefeatUnion(int32 Winner, int32 Defeated, int32 bOwn);
// The encounter's acts (32 or 33, then 34 and 35 for a level gap of 10 or
// more); 1 when skipped, else -1.
int32 BattleMoralCtrl_Encount(int32 bEnemyAdvantage, int32 bSkip);
// The acts of a lock-up situation between two unions; 1 for the same side,
// else -1.
int32 BattleMoralCtrl_Lockup(int32 Union1, int32 Union2, int32 Situation);
// Acts 48 and 49 between the sides (0 player, 1 enemy) and the reinforcement
// voice; 0.
int32 _BattleMoralCtrl_Reinforce_Raw(int32 ReinforcingSide, int32 OtherSide);
// _BattleMoralCtrl_Reinforce_Raw for a reinforcement entry of the sequence
// list (by its first command record's union); 0 for any other entry.
int32 BattleMoralCtrl_Reinforce(int32 Entry);
int32 Script_BattleMoralCtrl_Reinforce(int32 Entry);
// 1 when the enemy team's level is above (below) the party's by 10 or more.
int32 BattleMoralCtrl_EncountIsStrongEnemy();
int32 BattleMoralCtrl_EncountIsWeakEnemy();
// 1 for the same side, else -1; no act.
int32 BattleMoralCtrl_CriticalTriggerOccur(int32 Unit1, int32 Unit2);
// 1 when both units are on one side.
int32 _BattleMoralCtrl_IsCasterTargetSameTeam(int32 Unit1, int32 Unit2);
// The first unit of the union without status 1 or 2, else -1.
int32 _BattleMoralCtrl_GetExistUnitIdFromUnion(int32 Union);
// The first enabled union of side 0 or 1 without union status 1 or 2, else -1.
int32 _BattleMoralCtrl_GetExistUnionIdFromTeam(int32 Side);
