// Unit gambit lists: the rows of logic_target_unit, the candidate unit list
// of a union, the list walk that gives a unit its action and target unit, and
// the key-action tests of a list.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 LogicTargetUnit_GetMaxLTU(int32 Id);
int32 LogicTargetUnit_GetBtlAction(int32 Id);
// The list's after-row: its last row whose action_key is the plain attack
// type, searched from the end; Id itself if none; -1 for an id below 0.
int32 LogicTargetUnit_GetAfterLTU_id(int32 Id);
int32 LogicTargetUnit_isRethinkCheck(int32 Id);
int32 LogicTargetUnit_isIgnoreRethink(int32 Id);
int32 LogicTargetUnit_isForceRethink(int32 Id);
int32 LogicTargetUnit_isForceUnknown(int32 Id);
int32 LogicTargetUnit_IsKeyAction(int32 Id);
int32 LogicTargetUnit_IsSTSP(int32 Id);

int32 LogicTargetUnit_ClearTargetUnitCandidate(int32 Union);
int32 LogicTargetUnit_TargetUnitCandidate_AddUnion(int32 Caster, int32 Union, int32 Count);
int32 LogicTargetUnit_MakeTargetUnitCandidate(int32 Caster, int32 Target, int32 SubTarget);
int32 LogicTargetUnit_SelectTarget_AttrCheck(int32 Union, int32 Unit, int32 Given, int32 MaxTargeted,
                                             int32 Id, int32 NoActionSubjects, int32 Action, int32 Context);
// Walks the list Id (-1: the unit's own) for the unit: the first row whose
// action is usable, affordable and wins its chance, and whose conditions find
// a target unit, fires. Writes the unit's command_temp and target_union_temp
// (3 and the unit itself when no row fires, 6 when it cannot think) and
// answers the row that fired or -1. Rows with bit 15 are skipped once KeyCount
// reaches KeyMax (KeyMax above 0).
int32 LogicTargetUnit_SelectTarget(int32 Union, int32 Unit, int32 Target, int32 Id, int32 SubTarget,
                                   int32 ActionArg, int32 KeyMax, int32 KeyCount);
// 1 when some able unit of the union finds a target through the union's top
// rule with an action it can pay now, else 0.
int32 LogicTargetUnit_IsEnableTopLTU_id(int32 Union, int32 Target, int32 SubTarget);
int32 LogicTargetUnit_CanUseKeyAction(int32 Union, int32 Target, int32 Id, int32 SubTarget, int32 Commit);
int32 LogicTargetUnit_ExecGambit2(int32 Unit, int32 Other, int32 Id);
int32 LogicTargetUnit_ExecGambit(int32 Unit, int32 Other);
