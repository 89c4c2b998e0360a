// The statuses a battle action gives and takes away (battle_status_set and
// battle_status_reset, one package of unit and union statuses a row), whether
// it would still change anything on a unit or union, and the logic helpers'
// read-outs of battle_action_data.
//
// Statuses are 0-63; a status outside that range is never in a package.
#pragma once

#include "Development/Src/QuorGame/Battle/Unit/BattleActionData.h"

// Plain field reads. X(Function, member of the action row, type read as)
#define VDK_ACTION_STATUS_FIELDS(X)                                                                          \
    X(L_BattleActionData_GetSetStatusId, km_set_status_id, int32)                                            \
    X(L_BattleActionData_GetResetStatusId, km_reset_status_id, int32)                                        \
    X(L_BattleActionData_GetSkillLevel, km_skill_lv, int32)

// Single-bit tests of the words at bytes 112 and 116. X(Function, flag word, bit)
#define VDK_ACTION_STATUS_BITS(X)                                                                            \
    X(L_BattleActionData_CantUseInSilent, km_act_seigyo, 15)                                                 \
    X(L_BattleActionData_CantUseInParalyze, km_act_seigyo, 14)                                               \
    X(L_BattleActionData_TargetIsMe, km_action_attr, 22)                                                     \
    X(L_BattleActionData_TargetIsLeader, km_action_attr, 23)

VDK_ACTION_STATUS_FIELDS(VDK_ACTION_DATA_DECLARE)
VDK_ACTION_STATUS_BITS(VDK_ACTION_DATA_DECLARE)

// Bits 22 and 23 of the word at byte 108; 0 for a negative action.
int32 L_BattleActionData_IsWeaponArts(int32 Action);
int32 L_BattleActionData_IsUniqueArts(int32 Action);

// 1 when every attribute of the filter of logic_action_attr row AttrRow is an
// attribute of the action; 0 otherwise and (reported) for a row outside the sheet.
int32 L_BattleActionData_IsAttrXX(int32 Action, int32 AttrRow);

// 1 when the action's set package gives the unit / union status.
int32 L_BattleStatus_GetStatusSet2Unit(int32 Action, int32 Status);
int32 L_BattleStatus_GetStatusSet2Union(int32 Action, int32 Status);
// 1 when the action releases the unit / union status: its release package
// names it, or the action revives (logic attribute row 17) and the status is
// a dead one (unit statuses 1 and 2, union status 1).
int32 L_BattleStatus_GetStatusReset2Unit(int32 Action, int32 Status);
int32 L_BattleStatus_GetStatusReset2Union(int32 Action, int32 Status);

// 1 when the action would give the unit / union a status it does not hold
// (Set) or release one it holds (Reset). Mode 0 counts every status, mode 1
// only those no planned action has reserved yet; another mode counts none.
// 0 for a negative action.
int32 L_BattleUnit_IsActionEffected2StatusSet(int32 Unit, int32 Action, int32 Mode);
int32 L_BattleUnit_IsActionEffected2StatusReset(int32 Unit, int32 Action, int32 Mode);
int32 L_BattleUnion_IsActionEffected2StatusSet(int32 Union, int32 Action, int32 Mode);
int32 L_BattleUnion_IsActionEffected2StatusReset(int32 Union, int32 Action, int32 Mode);
