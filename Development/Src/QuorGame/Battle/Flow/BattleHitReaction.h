// The small timeline operations of the battle (common effects, reaction and
// status pop-ups over a unit) and the handlers the calculation's hit path
// calls for each reaction kind of a hit.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Reaction pop-ups over a unit: kind + the first id of the unit's set (ground
// pop-ups for units whose character row asks for them).
inline constexpr int32 REACTION_VORL_FIRST = 85;
inline constexpr int32 REACTION_VORL_GROUND_FIRST = 94;
// Reaction pop-up kinds: avoid, weapon bash, weapon guard (physical), guard
// (other), counter, shield bash.
inline constexpr int32 REACTION_AVOID = 0;
inline constexpr int32 REACTION_WEAPON_BASH = 1;
inline constexpr int32 REACTION_GUARD_PHYSICAL = 2;
inline constexpr int32 REACTION_GUARD_OTHER = 3;
inline constexpr int32 REACTION_COUNTER = 4;
inline constexpr int32 REACTION_SHIELD_BASH = 5;
// Status pop-ups: 64 statuses in each of 8 sets (monster 4, ground 2, on 1).
inline constexpr int32 STATUS_POPUP_VORL_FIRST = 103;
inline constexpr int32 STATUS_POPUP_COUNT = 64;
// The counter actions the bash and counter reactions play.
inline constexpr int32 COUNTER_ACTION_SHIELD_BASH = 33;
inline constexpr int32 COUNTER_ACTION_WEAPON_BASH = 34;
inline constexpr int32 COUNTER_ACTION_COUNTER = 35;

// ---- Timelines ----

// The timeline's handle, as the timeline built-ins answer.
int32 BattleVorl_RunCommonVorl(int32 Vorl, int32 Bind);
// A common timeline bound to Unit, or its pop-up form when the effect row
// names a pop-up type.
int32 BattleVorl_RunCommonVorlBindCaster(int32 Unit, int32 Vorl, int32 Bind);
int32 BattleVorl_RunReactionVorlBindCaster(int32 Unit, int32 Reaction);
int32 BattleVorl_RunBadStatusPopUpVorlBindCaster(int32 Unit, int32 Unused, int32 bOn, int32 Status);

// ---- Hit reactions ----
// Arguments: sequence line, line count, flag, caster, the hit position's
// three values (handed on to the damage), target, action, attack index,
// visual-only flag, hit level, its maximum and the result work. The hit and
// the counters answer the damage's result bits, the others 0.

int32 VFX_BR_Function_Hit(int32 Line, int32 Count, int32 Flag, int32 Caster, int32 PosX, int32 PosY,
                          int32 PosZ, int32 Target, int32 Action, int32 AttackIndex, int32 bVisual,
                          int32 HitLevel, int32 HitLevelMax, int32 CalcWork);
int32 VFX_BR_Function_Avoid(int32 Line, int32 Count, int32 Flag, int32 Caster, int32 PosX, int32 PosY,
                            int32 PosZ, int32 Target, int32 Action, int32 AttackIndex, int32 bVisual,
                            int32 HitLevel, int32 HitLevelMax, int32 CalcWork);
int32 VFX_BR_Function_Weapon(int32 Line, int32 Count, int32 Flag, int32 Caster, int32 PosX, int32 PosY,
                             int32 PosZ, int32 Target, int32 Action, int32 AttackIndex, int32 bVisual,
                             int32 HitLevel, int32 HitLevelMax, int32 CalcWork);
int32 VFX_BR_Function_Shield(int32 Line, int32 Count, int32 Flag, int32 Caster, int32 PosX, int32 PosY,
                             int32 PosZ, int32 Target, int32 Action, int32 AttackIndex, int32 bVisual,
                             int32 HitLevel, int32 HitLevelMax, int32 CalcWork);
int32 VFX_BR_Function_WeaponBash(int32 Line, int32 Count, int32 Flag, int32 Caster, int32 PosX, int32 PosY,
                                 int32 PosZ, int32 Target, int32 Action, int32 CalcWork);
int32 VFX_BR_Function_ShieldBash(int32 Line, int32 Count, int32 Flag, int32 Caster, int32 PosX, int32 PosY,
                                 int32 PosZ, int32 Target, int32 Action, int32 CalcWork);
int32 VFX_BR_Function_Counter(int32 Line, int32 Count, int32 Flag, int32 Caster, int32 PosX, int32 PosY,
                              int32 PosZ, int32 Target, int32 Action, int32 CalcWork);
int32 VFX_BR_Function_Compete(int32 Line, int32 Count, int32 Flag, int32 Caster, int32 PosX, int32 PosY,
                              int32 PosZ, int32 Target, int32 Action, int32 AttackIndex, int32 bVisual,
                              int32 HitLevel, int32 HitLevelMax, int32 CalcWork);
