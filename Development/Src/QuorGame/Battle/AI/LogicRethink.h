// Re-thinks while the sequences play: the check of every union before the
// moves and after each sequence, the re-target of a union pulled into a VS
// sequence, and the checks of single units before their actions, when a
// sequence is made or refreshed, when a hit changes their state, and for the
// special sequences before and after the exchange.
#pragma once

#include "Platform/Core/CoreTypes.h"

// ---- Unions ----

// 1 when the union's command or targets were decided again, else 0.
int32 LogicCommon_Think_PreMoveCheck(int32 Union);
// The caster re-targets the union it meets in a VS sequence. -1.
int32 LogicCommon_Think_TargetUnion(int32 Caster, int32 Met);
// Unions moving toward the dead union move toward NewTarget. -1.
int32 LogicCommon_FixMovingUnionTarget(int32 Dead, int32 NewTarget);
// The K-th nearest enemy union that may be offered to the LTC; -1 past the end.
int32 LogicCommon_GetUnionCandidate(int32 K, int32 Union, int32 Ltc);
// 1 when no enabled unit of the union can think (also with none), else 0.
int32 LogicCommon_IsAllUnitCantThink(int32 Union);
// The forecasts and reservations of the units' actions (post actions) back.
int32 LogicCommon_ForecastClear(int32 Union);
int32 LogicCommon_PostForecastClear(int32 Union);
int32 LogicCommon_SPCommandStatusClear(int32 Union);
int32 LogicCommon_LatestOrderStatusClear(int32 Union);
int32 LogicCommon_ThinkStatus_SetDecoy(int32 Union);
int32 LogicCommon_ThinkStatus_SetStealth(int32 Union);

// ---- Units ----

// Keeps the unit's action with a new target when it can, else re-thinks it
// from its LTU; bForecast 1 books the kept action again.
int32 LogicCommon_Think_TargetUnit2(int32 Union, int32 Unit, int32 KeyMax, int32 KeyCount, int32 bForecast);
// 1 when the unit's action or target changed (or it has none), else 0.
int32 LogicCommon_Think_TargetUnit(int32 Union, int32 Unit);
// 1 changed, 0 target confirmed, -1 nothing changed.
int32 LogicCommon_Think_PreSequenceCheck(int32 Union, int32 Unit);
// 1 when an action was cancelled, else 0.
int32 LogicCommon_Think_StatusCheck(int32 Union, int32 Unit);
// SequenceType 1 before, 2 after the exchange: -1 cancelled, 0 kept, 1 chosen.
int32 LogicCommon_ThinkSPSEQ_CheckBeforeMake(int32 Union, int32 SequenceType);
int32 LogicCommon_ThinkSPSEQ_CheckBeforeExec(int32 Union, int32 Unit, int32 SequenceType);
// -1 the unit cannot act, 0 keep, 1 a new target in the unit's temp target.
int32 LogicCommon_ThinkSPSEQ_CheckBeforeExec_Core(int32 Union, int32 Unit, int32 Action, int32 Target,
                                                  int32 Ltu);
