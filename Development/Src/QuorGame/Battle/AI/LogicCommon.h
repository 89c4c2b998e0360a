// Small operations the AI shares: 31-member flag sets of candidate unions,
// units and options; angles and distances between units and unions; counts of
// surviving unions and units.
//
// A flag set is an int32 whose bits 0-30 are its members; bit 31 never is.
// Angles come from the built-ins in 65536ths of a turn and are answered in
// whole degrees.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Member numbers outside 0-30 are reported and stand for no member: PART
// gives 0, ON and OFF leave the set's members, CHK gives 0.
int32 LogicCommon_BITFLG_PART(int32 Member);
int32 LogicCommon_BITFLG_ON(int32 Set, int32 Member);
// The set without the member and without bit 31.
int32 LogicCommon_BITFLG_OFF(int32 Set, int32 Member);
// The member's bit when it is in the set, else 0.
int32 LogicCommon_BITFLG_CHK(int32 Set, int32 Member);
// A member drawn at random (one draw); -1 without a draw for a set <= 0.
int32 LogicCommon_BITFLG_GET_RAND(int32 Set);

// 0-179 degrees between unit A's facing turned by Offset degrees and the
// direction from A to B (a unit or a union).
int32 LogicCommon_GetUnitDiffAngle(int32 UnitA, int32 UnitB, int32 Offset);
int32 LogicCommon_GetUnit2UnionDiffAngle(int32 UnitA, int32 UnionB, int32 Offset);
// 0-179 between union B's facing and the direction from A to B: 179 when B
// faces A (offset 0), 0 when A stands straight behind B.
int32 LogicCommon_GetUnionDiffAngle(int32 UnionA, int32 UnionB, int32 Offset);

// Centre distance of the units less both cylinder radii.
int32 LogicCommon_GetDistance(int32 UnitA, int32 UnitB);
int32 LogicCommon_GetDistanceUnit2Union(int32 Unit, int32 Union);
// 1 when the unions stand closer than 6000, else 0.
int32 LogicCommon_IsEnableTargetDistance(int32 UnionA, int32 UnionB);
// 1 when the AI map is open at Distance (plus the unit's radius) in the
// directions Angle, Angle - 15 and Angle + 15 degrees mirrored about the
// unit's facing (360 - Angle, 375 - Angle, 345 - Angle), else 0.
int32 LogicCommon_CheckID_OpenSpace(int32 Unit, int32 Angle, int32 Distance);

// Enabled unions without status 1 or 2 on A's side (bSameSide 1, A included)
// or on the other side (0).
int32 LogicCommon_GetSurvivedUnionNum(int32 UnionA, int32 bSameSide);
// Enabled living units of the unions of that side.
int32 LogicCommon_GetSurvivedUnitNum(int32 UnionA, int32 bSameSide);
// Enabled units of the union that can still be targeted.
int32 LogicCommon_GetSurvivedUnitNumInUnion(int32 Union);
// Enabled unions without status 1 or 2, still to end their turn, without a
// back-order command.
int32 LogicCommon_GetNotTurnEndUnionCount();

// 1 when the unit has a command action of the kind the global key names
// (LogicAction_CheckActionAttr without the style exclusions), else 0.
int32 LogicCommon_CheckCurrentAction(int32 Unit, int32 Key);
// How strongly caster union A is drawn to select union B's front: B's
// formation base plus A's formation addition, plus the additions of B's and
// A's commands when they have one.
int32 LogicCommon_GetSelectFrontRatio(int32 UnionA, int32 UnionB);
