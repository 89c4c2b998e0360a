// Damage, death and the questions of the kill presentation about a unit, the
// drop of a killed monster and the growth of the surviving party after a
// victory.
//
// Status 0 of a unit is held while its HP is at most 30 % of hp_max; status 1
// marks a dead unit. Every function takes and returns int32.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Takes Damage off the unit's HP (a negative Damage heals, up to hp_max) and
// keeps the low-HP status; a dead unit healed loses status 1. 1 when this
// damage brought HP to 0, else 0. A unit outside the record is reported: 0.
int32 BattleUnit_AddDamage(int32 Unit, int32 Damage);
// The damage to apply: a hit from a unit of the target's own union never
// kills a living target, it leaves 1 HP.
int32 BattleUnit_AddDamageCorrection(int32 Caster, int32 Target, int32 Damage);
// Does nothing; -1.
int32 BattleUnit_CalcDamage();
// The drop draw of a killed monster: 1 dropped, 0 not (always 0 for the
// player's side or for an answer of the draw other than 0 and 1).
int32 BattleUnit_DropItem(int32 Unit);
// 1 when the monster unit is a target monster of the special battle's end.
int32 BattleUnit_IsSpecialTargetUnit(int32 Unit);
// 1 when the unit's character denies capture or ragdoll.
int32 BattleUnit_IsCaptureDeny(int32 Unit);
int32 BattleUnit_IsRagdollDeny(int32 Unit);
// Hands the ragdoll weight rate of the unit's breed to the game side. -1.
int32 BattleUnit_SetRagdollWeightParam(int32 Unit);
// demise of a monster unit's row; -1 for any other unit.
int32 BattleUnit_GetDemise(int32 Unit);
// The death timeline of the unit's weapon: of the shield for a non-zero
// SubFlag, else of the main weapon, or of one of two weapons at random.
int32 BattleUnit_GetWeaponDeadRagdollVorlId(int32 Unit, int32 SubFlag);
// The attribute-effect timeline of the main weapon's impression; -1 for none.
int32 BattleUnit_GetWeaponAttrVorlId(int32 Unit);
// Grows the living party units (not guests, not summons) after a victory,
// at the mean level of the monsters entered. -1.
int32 BattleUnitPlayer_Growth_AfterBattle();
