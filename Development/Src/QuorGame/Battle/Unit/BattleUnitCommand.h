// A battle unit's command and target work: this turn's command and targets,
// the last ones used, the commands and targets of the special sequences before
// and after the main one, the AI's work bits and values, the count of units
// targeting the unit, and the AI's default rules from the unit's source row.
//
// Every operation takes the unit (0-79) first. The plain fields read -1 and
// write nothing for a unit outside the record.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Checked command and target fields: each reports unless the unit is enabled,
// then still reads or writes a unit of 0-79 (a getter gives -1 otherwise).
int32 BattleUnit_SetCommand_Direct(int32 Unit, int32 Command);
int32 BattleUnit_GetCommand_Direct(int32 Unit);
int32 BattleUnit_SetTargetUnion_Direct(int32 Unit, int32 Union);
int32 BattleUnit_GetTargetUnion_Direct(int32 Unit);
// Also raises the targeted count of Target when it is an enabled unit other
// than Unit.
int32 BattleUnit_SetTargetUnit_Direct(int32 Unit, int32 Target);
int32 BattleUnit_GetTargetUnit_Direct(int32 Unit);

// Plain fields: X(name, member).
#define VDK_UNIT_COMMAND_GETTERS(X)                                                                          \
    X(BattleUnit_GetCommandTempDirect, km_command_temp)                                                      \
    X(BattleUnit_GetTargetUnitTempDirect, km_target_union_temp)                                              \
    X(BattleUnit_GetLTUid, km_logic_target_unit_id)                                                          \
    X(BattleUnit_GetCommandSub1, km_command_sub1)                                                            \
    X(BattleUnit_GetCommandSub2, km_command_sub2)                                                            \
    X(BattleUnit_GetCommandInfo, km_command_info)                                                            \
    X(BattleUnit_GetTargetedCount, km_targeted_count)                                                        \
    X(BattleUnit_GetPreSPCommand, km_pre_command)                                                            \
    X(BattleUnit_GetPreSP_LTU_id, km_pre_logic_target_unit_id)                                               \
    X(BattleUnit_GetPreSPTargetUnion, km_pre_target_union_id)                                                \
    X(BattleUnit_GetPreSPTargetUnit, km_pre_target_unit_id)                                                  \
    X(BattleUnit_GetPostSPCommand, km_post_command)                                                          \
    X(BattleUnit_GetPostSP_LTU_id, km_post_logic_target_unit_id)                                             \
    X(BattleUnit_GetPostSPTargetUnion, km_post_target_union_id)                                              \
    X(BattleUnit_GetPostSPTargetUnit, km_post_target_unit_id)                                                \
    X(BattleUnit_GetLastCommand, km_last_command)                                                            \
    X(BattleUnit_GetLastTarget, km_last_target_unit)
#define VDK_UNIT_COMMAND_SETTERS(X)                                                                          \
    X(BattleUnit_SetCommandTempDirect, km_command_temp)                                                      \
    X(BattleUnit_SetTargetUnitTempDirect, km_target_union_temp)                                              \
    X(BattleUnit_SetLTUid, km_logic_target_unit_id)                                                          \
    X(BattleUnit_SetCommandSub1, km_command_sub1)                                                            \
    X(BattleUnit_SetCommandSub2, km_command_sub2)                                                            \
    X(BattleUnit_SetPreSPCommand, km_pre_command)                                                            \
    X(BattleUnit_SetPreSP_LTU_id, km_pre_logic_target_unit_id)                                               \
    X(BattleUnit_SetPreSPTargetUnion, km_pre_target_union_id)                                                \
    X(BattleUnit_SetPreSPTargetUnit, km_pre_target_unit_id)                                                  \
    X(BattleUnit_SetPostSPCommand, km_post_command)                                                          \
    X(BattleUnit_SetPostSP_LTU_id, km_post_logic_target_unit_id)                                             \
    X(BattleUnit_SetPostSPTargetUnion, km_post_target_union_id)                                              \
    X(BattleUnit_SetPostSPTargetUnit, km_post_target_unit_id)

// Copies and clears, X(name, destination, source): the source a member, or
// None for -1, or UnionOf(member) for the union of the unit the member holds.
#define VDK_UNIT_COMMAND_COPIES(X)                                                                           \
    X(BattleUnit_SetLastCommand, km_last_command, Member(km_command))                                        \
    X(BattleUnit_SetLastTarget, km_last_target_unit, Member(km_target_unit))                                 \
    X(BattleUnit_ClearLastCommand, km_last_command, None())                                                  \
    X(BattleUnit_ClearLastTarget, km_last_target_unit, None())                                               \
    X(BattleUnit_SetPreSPCommand_FromTemp, km_pre_command, Member(km_command_temp))                          \
    X(BattleUnit_SetPreSPTargetUnion_FromTemp, km_pre_target_union_id, UnionOf(km_target_union_temp))        \
    X(BattleUnit_SetPreSPTargetUnit_FromTemp, km_pre_target_unit_id, Member(km_target_union_temp))           \
    X(BattleUnit_SetPostSPCommand_FromTemp, km_post_command, Member(km_command_temp))                        \
    X(BattleUnit_SetPostSPTargetUnion_FromTemp, km_post_target_union_id, UnionOf(km_target_union_temp))      \
    X(BattleUnit_SetPostSPTargetUnit_FromTemp, km_post_target_unit_id, Member(km_target_union_temp))

#define VDK_UNIT_COMMAND_DECLARE_GETTER(Name, Member) int32 Name(int32 Unit);
#define VDK_UNIT_COMMAND_DECLARE_SETTER(Name, Member) int32 Name(int32 Unit, int32 Value);
#define VDK_UNIT_COMMAND_DECLARE_COPY(Name, Member, Source) int32 Name(int32 Unit);
VDK_UNIT_COMMAND_GETTERS(VDK_UNIT_COMMAND_DECLARE_GETTER)
VDK_UNIT_COMMAND_SETTERS(VDK_UNIT_COMMAND_DECLARE_SETTER)
VDK_UNIT_COMMAND_COPIES(VDK_UNIT_COMMAND_DECLARE_COPY)

// Work bits 0-30 of command_info and logic_flag. Any other bit reports
// "BIT ctrl overflow detected." and changes nothing (a check gives 0).
int32 BattleUnit_CommandInfo_bCheck(int32 Unit, int32 Bit);
int32 BattleUnit_CommandInfo_bOn(int32 Unit, int32 Bit);
int32 BattleUnit_CommandInfo_bOff(int32 Unit, int32 Bit);
int32 BattleUnit_CommandInfo_Clear(int32 Unit);
int32 BattleUnit_LogicFlag_bCheck(int32 Unit, int32 Bit);
int32 BattleUnit_LogicFlag_bOn(int32 Unit, int32 Bit);
int32 BattleUnit_LogicFlag_bOff(int32 Unit, int32 Bit);
int32 BattleUnit_LogicFlag_Clear(int32 Unit);
// Entry 0-15 of logic_array; another index reports, reads 0 and writes nothing.
int32 BattleUnit_GetLogicArray(int32 Unit, int32 Index);
int32 BattleUnit_SetLogicArray(int32 Unit, int32 Index, int32 Value);

// The count of units targeting the unit, kept within 0-80.
int32 BattleUnit_IncreaseTargetedCount(int32 Unit);
int32 BattleUnit_DecreaseTargetedCount(int32 Unit);
int32 BattleUnit_ClearTargetedCount(int32 Unit);
// Clears the count of every enabled unit.
int32 BattleUnit_ClearTargetedCount_All();

// Default AI rules of the source rows. A source row that the unit's ids do
// not name is reported and reads -1.
int32 BattleUnit_GetLogicTargetUnionMONS(int32 Unit);
int32 BattleUnit_GetLogicTargetUnitMONS(int32 Unit);
int32 BattleUnit_GetPreSPLogicTargetUnionMONS(int32 Unit);
int32 BattleUnit_GetPostSPLogicTargetUnionMONS(int32 Unit);
int32 BattleUnit_GetActionPackIdMONS(int32 Unit);
int32 BattleUnit_GetLogicTargetUnionPC(int32 Unit);
int32 BattleUnit_GetLogicTargetUnitPC(int32 Unit);
int32 BattleUnit_GetPreSPLogicTargetUnionPC(int32 Unit);
int32 BattleUnit_GetPostSPLogicTargetUnionPC(int32 Unit);
// The source row's unit-target rule (monster row from unit 40, party row
// below), or the ltu of the unit's class when that is -1.
int32 BattleUnit_GetLogicTargetUnit(int32 Unit);
// Entry Index (0-199) of the usable actions of the unit's party record; -1
// when the record has none or the index is out of range.
int32 BattleUnit_GetUsableActionPC(int32 Unit, int32 Index);
