// Setting and releasing the statuses of units and unions: the checks that can
// refuse a status (deny rows of the held statuses, repelling impressions), the
// chain of releases a new status triggers, switching, counters counted down by
// their user, the per-turn timers, and applying a calculation result.
//
// Bind: non-zero re-evaluates the bound status effect of the affected units at
// once. Odr: the display order of the status message to add; negative adds none.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"

// Bit New of deny_status of the held status's check row.
int32 _StatusControl_IsDenyUnitNewStatusBySrcStatus(int32 Held, int32 New);
int32 _StatusControl_IsDenyUnionNewStatusBySrcStatus(int32 Held, int32 New);
// Bit Held of reset_status of the new status's check row.
int32 _StatusControl_IsResetUnitSrcStatusByNewStatus(int32 Held, int32 New);
int32 _StatusControl_IsResetUnionSrcStatusByNewStatus(int32 Held, int32 New);
// 1 when a status the unit / union holds denies the new one.
int32 _StatusControl_IsDenyUnitStatus(int32 Unit, int32 Status);
int32 _StatusControl_IsDenyUnionStatus(int32 Union, int32 Status);
// 1 when an added impression of the unit (of a living unit of the union)
// repels the status.
int32 _StatusControl_IsRepealUnitStatus(int32 Unit, int32 Status);
int32 _StatusControl_IsRepealUnionStatus(int32 Union, int32 Status);

// 1 set, 0 refused (deny or repel: the resist pop-up plays, nothing changes).
int32 _StatusControl_SetUnitStatus(int32 Unit, int32 Status, int32 Bind, int32 Odr);
int32 _StatusControl_SetUnionStatus(int32 Union, int32 Status, int32 Bind, int32 Odr);
// Releases the bit, zeroes timer and counter, runs the release formula; 1.
int32 _StatusControl_ResetUnitStatus(int32 Unit, int32 Status, int32 Bind, int32 Odr);
int32 _StatusControl_ResetUnionStatus(int32 Union, int32 Status, int32 Bind, int32 Odr);
// With bind 1 and no message.
int32 StatusControl_SetUnitStatus(int32 Unit, int32 Status);
int32 StatusControl_SetUnionStatus(int32 Union, int32 Status);
int32 StatusControl_ResetUnitStatus(int32 Unit, int32 Status);
int32 StatusControl_ResetUnionStatus(int32 Union, int32 Status);
// _StatusControl_ResetUnionStatus with the union's row at hand (nullptr
// outside the record).
int32 StatusControl_ResetUnionStatusOf(int32 Union, int32 Status, int32 Bind, int32 Odr,
                                       FQuorPlanDatat_union_battleSt* R);
// StatusControl_ResetUnitStatus with the unit's row at hand (nullptr outside
// the record).
int32 StatusControl_ResetUnitStatusOf(int32 Unit, int32 Status, FQuorPlanDatat_unit_battleSt* R);
// Releases the held statuses that the new status resets; 0.
int32 _StatusControl_AdjustResetUnitStatus(int32 Unit, int32 New);
int32 _StatusControl_AdjustResetUnionStatus(int32 Union, int32 New);
// Sets (On non-zero) a status not held or releases one held; 0 when nothing changes.
int32 _StatusControl_ChangeUnitStatus(int32 Unit, int32 Status, int32 On);
int32 _StatusControl_ChangeUnionStatus(int32 Union, int32 Status, int32 On);
// Per-unit follow-up of a union status change; 0 when skipped, else 1.
int32 _StatusControl_EachUnitOperationInChangeUnionStatus(int32 Unit, int32 Status, int32 SkipDead,
                                                          int32 Bind, int32 Set, int32 Popup);
// Counts the counter down by one (releasing the status at 0 when Release is
// non-zero); the new counter, or 0 when it was 0 or below already.
int32 _StatusControl_DecrementUnitStatusCounter(int32 Unit, int32 Status, int32 Release);
int32 _StatusControl_DecrementUnionStatusCounter(int32 Union, int32 Status, int32 Release);
// Counts the running timers down, releasing the statuses whose time is up
// with messages numbered from Odr; the next free odr.
int32 _StatusControl_TimerControlOfUnitStatus(int32 Unit, int32 Odr);
int32 _StatusControl_TimerControlOfUnionStatus(int32 Union, int32 Odr);
int32 _StatusControl_EveryTurnControlOfUnit(int32 Unit, int32 Odr);
// The union's timers, then its units' (odr from 0; the second argument is unused).
int32 _StatusControl_EveryTurnControlOfUnion(int32 Union, int32 Unused);
// Side 1 is unions 0-7, side 0 unions 8-15, enabled ones only; the last odr.
int32 _StatusControl_EveryTurnControlOfTeam(int32 Side, int32 Odr);
// Clears the message work, then every enabled union's timers; 1.
int32 _StatusControl_EveryTurnControl();
int32 StatusControl_EveryTurnControl();
// Applies the status changes of one side (0 target, 1 caster) of a row of
// t_battle_calc_damage; 1.
int32 _StatusControl_AdjustStatusOneUnitByCalcWork(int32 Work, int32 Side);
int32 _StatusControl_AdjustStatusBothUnitByCalcWork(int32 Work);
int32 StatusControl_AdjustStatusByCalcWork(int32 Work);
// Applies the bits of unit statuses 1 and 2 alone; -1.
int32 StatusControl_SetUnitStatusEscape(int32 Unit);
