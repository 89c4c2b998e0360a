// Unit gambit lists: the rows of logic_target_unit, the candidate unit list
// of a union and the key-action test of a list.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 LogicTargetUnit_GetMaxLTU(int32 Id);
int32 LogicTargetUnit_GetBtlAction(int32 Id);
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
int32 LogicTargetUnit_CanUseKeyAction(int32 Union, int32 Target, int32 Id, int32 SubTarget, int32 Commit);
int32 LogicTargetUnit_ExecGambit2(int32 Unit, int32 Other, int32 Id);
int32 LogicTargetUnit_ExecGambit(int32 Unit, int32 Other);
