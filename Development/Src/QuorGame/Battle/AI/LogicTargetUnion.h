// Union gambit lists: the rows of logic_target_union a union walks to choose
// its command and target union, the default targets of a turn and the
// combination of a gambit row's three conditions, shared with the unit lists.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <array>

// One condition of a gambit row; Subject -1 means absent.
struct FGambitCondition
{
    int32 Type = 0;
    int32 Subject = -1;
    int32 Value1 = 0;
    int32 Value2 = 0;
};

// The three conditions of a gambit row of either list sheet.
template <class Row> std::array<FGambitCondition, 3> LogicTarget_Conditions(const Row& R)
{
    return {{{R.km_cond1_type, R.km_cond1_subject, R.km_cond1_value1, R.km_cond1_value2},
             {R.km_cond2_type, R.km_cond2_subject, R.km_cond2_value1, R.km_cond2_value2},
             {R.km_cond3_type, R.km_cond3_subject, R.km_cond3_value1, R.km_cond3_value2}}};
}

// How one pass evaluates: Evaluate(condition, mask) gives a candidate set,
// Found(condition) whether a gate condition finds anything, Conflict() is
// called when an OR-group condition is also marked as a gate.
struct FGambitPass
{
    int32 (*Evaluate)(const void* Context, const FGambitCondition& C, int32 Mask);
    bool (*Found)(const void* Context, const FGambitCondition& C);
    void (*Conflict)(const void* Context);
    const void* Context;
};

// One pass of the condition combination of a row with the given flags,
// condition 1 limited to Mask: OR groups (bits 8-10), AND narrowing and gate
// conditions (bits 11, 12). Answers the candidate set, 0 for none.
int32 LogicTarget_CombinePass(const std::array<FGambitCondition, 3>& Conditions, uint32 Flags, int32 Mask,
                              const FGambitPass& Pass);

// Row accessors of logic_target_union.
int32 LogicTargetUnionData_GetLTU(int32 Id);
int32 LogicTargetUnionData_IsRethinkLTUo(int32 Id);
int32 LogicTargetUnionData_IsForceRethinkLTUo(int32 Id);
int32 LogicTargetUnionData_IsNeedKeyAction(int32 Id);
int32 LogicTargetUnionData_IsWatchCantTargetStatus(int32 Id);
int32 LogicTargetUnionData_GetTargetMax(int32 Id);
int32 LogicTargetUnionData_GetKeyCntMax(int32 Id);

// Maximum targeted count of a row's flags bits 0-2: 3, 2, 1 or 0.
int32 LogicTarget_MaxTargetedOfFlags(uint32 Flags);

int32 LogicTargetUnion_SelectTarget_AttrCheck(int32 Union, int32 Given, int32 MaxTargeted, int32 Id,
                                              int32 Invert);
int32 LogicTargetUnion_SelectTarget(int32 Union, int32 First);
int32 LogicTargetUnion_GetLTUo(int32 Union);
int32 LogicTargetUnion_SelectTargetKC(int32 Union, int32 Kind, int32 Subject, int32 V1, int32 V2);
int32 LogicTargetUnion_SelectTargetDefault(int32 Union);
int32 LogicTargetUnion_SetDefaultTarget();
int32 LogicTargetUnion_ExecGambit(int32 Union, int32 Other);
