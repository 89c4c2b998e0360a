// What the AI keeps when others report to it: deaths of units and unions, the
// ends of their sequences, hits between units and the turn start. It gives
// back forecasts and reservations, releases targeted counts, remembers the
// last command and target, and advances the counters the gambit conditions
// read (hell-gate counter, tension streaks, dead-union counts, done and
// received action bits). Also command insync: a union whose leader uses an
// insync action (sub-category 14) makes all its units use it.
//
// Every function without a result returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 LogicCommon_UnitDead(int32 Unit);
int32 LogicCommon_UnionDead2(int32 Union, int32 Killer);
int32 LogicCommon_UnionDead(int32 Union);
// bDone 1 when the action played to its end.
int32 LogicCommon_UnitSequenceEnd2(int32 Unit, int32 bDone);
int32 LogicCommon_UnitSequenceEnd();
int32 LogicCommon_UnionSequenceEnd(int32 Union);

// 1 when the leader's insync action was given to the union's units, else 0.
int32 LogicCommon_CommandInsync(int32 Union);
// 0 no insync unit, 1 insync intact, -1 broken.
int32 LogicCommon_CheckCommandInsync(int32 Union);
// 1 when the union switched to an unplanned insync action, else 0.
int32 LogicCommon_SuddenlyInsync(int32 Union);

// The hell-gate counter of the unions (logic_array word 6, at most 1000).
int32 LogicCommon_HellGateCounter(int32 Unit);
int32 LogicCommon_HellGateCounter_UnitDead();
int32 LogicCommon_HellGateCounter_UnionDead();
// The tension streaks of the battle and of every union, at turn start.
int32 LogicCommon_MoraleCounter();
// The summon draw (main logic_array word 0) drawn again.
int32 LogicCommon_RottoSummonId();
int32 LogicCommon_SetRaidLockTamsk(int32 Union);

// Done-action bits (unit logic_array word 0) and received-action bits (word 1).
int32 LogicCommon_SetLogicUnit_AffectAction(int32 Caster, int32 Target, int32 Action);
int32 LogicCommon_ClearLogicUnit_AffectAction(int32 Unit);
// 1 when the logic_action_attr row's filter is not empty and every bit of it
// is among the unit's done (logic array word 0) / received (word 1) action bits.
int32 LogicCommon_CheckDoneAction(int32 Unit, int32 FilterRow);
int32 LogicCommon_CheckAffectedAction(int32 Unit, int32 FilterRow);
