// Tension: the team tension of the player's side, the tension of each union
// and the pending tension of each unit, and the union statuses 22-27 that
// follow the team tension's band.
//
// Every function takes and returns int32.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 TENSION_MAX = 1000;

// Applies one row of define_battle_sys_tension_act to Unit (Other: the unit
// on the other end of the event, needed by acts with a unit value). Returns 0.
int32 _CalcFunc_ApplyTension(int32 Unit, int32 Other, int32 Act);
int32 CalcFunc_ApplyTension(int32 Unit, int32 Other, int32 Act);
// Sets or clears the band statuses of the player's unions. Returns 0.
int32 _CalcFunc_ApplyTensionStatus();
int32 CalcFunc_ApplyTensionStatus();
// Folds the union's pending change and its living units' pending tension into
// its tension (0-1000). Returns -1.
int32 _CalcFunc_AdjustUnionTension(int32 Union);
// Applies the morale changes of a result work when Kind is 0. Returns 0.
int32 _CalcFunc_AdjustTensionOneByCalcWork(int32 CalcWork, int32 Kind);
int32 _CalcFunc_AdjustTensionBothByCalcWork(int32 CalcWork);
int32 CalcFunc_AdjustTensionByCalcWork(int32 CalcWork);
// The unit's new pending tension for an act's unit value.
int32 _CalcFunc_AdjustUnitModifiedTension2(int32 Unit, int32 Other, int32 Value);
// The team tension change (before the side's sign) for an act's unit value.
int32 _CalcFunc_GetAdjustedTeamTensionByUnitTension(int32 Unit, int32 Other, int32 Value);
// Tension shared out over the living units of a union.
int32 _CalcFunc_AdjustUnitModifiedTension(int32 Unit, int32 Other, int32 Tension);
// 1 when a unit of a fumbling union (union status 3) keeps its nerve.
int32 CalcFunc_GetFambleState(int32 Unit);
