// A battle union's command and target work: this turn's command, its main,
// sub and logic targets, the commands and targets of the special sequences
// before and after the exchange, the AI's scratch values, flags and values,
// the count of unions aiming at the union, the lists of selectable unions and
// units in the main work, and the re-search of targets at movement start.
//
// Every operation takes the union (0-15) first. The plain fields read their
// neutral value (-1, or 0 for a count) and write nothing for a union outside
// the record.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"

#include <type_traits>

// Plain fields: X(name, member, value outside the record).
#define VDK_UNION_COMMAND_GETTERS(X)                                                                         \
    X(BattleUnion_GetCommandDirect, km_command, -1)                                                          \
    X(BattleUnion_GetBattleCommand_Direct, km_command, -1)                                                   \
    X(BattleUnion_GetTargetUnionDirect, km_target_union_id, -1)                                              \
    X(BattleUnion_GetSubTarget, km_sub_target_union_id, -1)                                                  \
    X(BattleUnion_GetLTUoId, km_logic_target_union_id, -1)                                                   \
    X(BattleUnion_GetLTU, km_logic_target_unit, -1)                                                          \
    X(BattleUnion_GetLastTarget, km_last_target_union_id, -1)                                                \
    X(BattleUnion_GetLastCommand, km_last_command, -1)                                                       \
    X(BattleUnion_GetTempCommand, km_temp_command, -1)                                                       \
    X(BattleUnion_GetTempTargetUnion, km_temp_target_union_id, -1)                                           \
    X(BattleUnion_GetTempSubTargetUnion, km_temp_sub_target_union_id, -1)                                    \
    X(BattleUnion_GetPreSPCommand, km_pre_command, -1)                                                       \
    X(BattleUnion_GetPreSPTargetUnion, km_pre_target_union_id, -1)                                           \
    X(BattleUnion_GetPreSPSubTargetUnion, km_pre_sub_target_union_id, -1)                                    \
    X(BattleUnion_GetPreSPLTUoID, km_pre_logic_target_union_id, -1)                                          \
    X(BattleUnion_GetPostSPCommand, km_post_command, -1)                                                     \
    X(BattleUnion_GetPostSPTargetUnion, km_post_target_union_id, -1)                                         \
    X(BattleUnion_GetPostSPSubTargetUnion, km_post_sub_target_union_id, -1)                                  \
    X(BattleUnion_GetPostSPLTUoID, km_post_logic_target_union_id, -1)                                        \
    X(BattleUnion_GetLastMiniSituation, km_last_mini_situation, -1)                                          \
    X(BattleUnion_GetTargetedCount, km_targeted_count, 0)
#define VDK_UNION_COMMAND_SETTERS(X)                                                                         \
    X(BattleUnion_SetTargetUnionDirect, km_target_union_id)                                                  \
    X(BattleUnion_SetLTUoId, km_logic_target_union_id)                                                       \
    X(BattleUnion_SetLTU, km_logic_target_unit)                                                              \
    X(BattleUnion_SetTempCommand, km_temp_command)                                                           \
    X(BattleUnion_SetTempTargetUnion, km_temp_target_union_id)                                               \
    X(BattleUnion_SetTempSubTargetUnion, km_temp_sub_target_union_id)                                        \
    X(BattleUnion_SetPreSPCommand, km_pre_command)                                                           \
    X(BattleUnion_SetPreSPTargetUnion, km_pre_target_union_id)                                               \
    X(BattleUnion_SetPreSPSubTargetUnion, km_pre_sub_target_union_id)                                        \
    X(BattleUnion_SetPreSPLTUoID, km_pre_logic_target_union_id)                                              \
    X(BattleUnion_SetPostSPCommand, km_post_command)                                                         \
    X(BattleUnion_SetPostSPTargetUnion, km_post_target_union_id)                                             \
    X(BattleUnion_SetPostSPSubTargetUnion, km_post_sub_target_union_id)                                      \
    X(BattleUnion_SetPostSPLTUoID, km_post_logic_target_union_id)                                            \
    X(BattleUnion_SetLastMiniSituation, km_last_mini_situation)

// Copies and clears, X(name, destination, source): Member(m) copies field m,
// Value(v) stores v.
#define VDK_UNION_COMMAND_COPIES(X)                                                                          \
    X(BattleUnion_SetLastTarget, km_last_target_union_id, Member(km_target_union_id))                        \
    X(BattleUnion_ClearLastTarget, km_last_target_union_id, Value(-1))                                       \
    X(BattleUnion_SetLastCommand, km_last_command, Member(km_command))                                       \
    X(BattleUnion_ClearLastCommand, km_last_command, Value(-1))                                              \
    X(BattleUnion_ClearTargetedCount, km_targeted_count, Value(0))                                           \
    X(BattleUnion_LogicFlag_Clear, km_logic_flag, Value(0))                                                  \
    X(BattleUnion_SetTargetUnion_FromTemp, km_target_union_id, Member(km_temp_target_union_id))              \
    X(BattleUnion_SetPreSPCommand_FromTemp, km_pre_command, Member(km_temp_command))                         \
    X(BattleUnion_SetPostSPCommand_FromTemp, km_post_command, Member(km_temp_command))                       \
    X(BattleUnion_SetPreSPTargetUnion_FromTemp, km_pre_target_union_id, Member(km_temp_target_union_id))     \
    X(BattleUnion_SetPostSPTargetUnion_FromTemp, km_post_target_union_id, Member(km_temp_target_union_id))   \
    X(BattleUnion_SetPreSPSubTargetUnion_FromTemp, km_pre_sub_target_union_id,                               \
      Member(km_temp_sub_target_union_id))                                                                   \
    X(BattleUnion_SetPostSPSubTargetUnion_FromTemp, km_post_sub_target_union_id,                             \
      Member(km_temp_sub_target_union_id))

#define VDK_UNION_COMMAND_DECLARE_GETTER(Name, ...) int32 Name(int32 Union);
#define VDK_UNION_COMMAND_DECLARE_SETTER(Name, ...) int32 Name(int32 Union, int32 Value);
VDK_UNION_COMMAND_GETTERS(VDK_UNION_COMMAND_DECLARE_GETTER)
VDK_UNION_COMMAND_SETTERS(VDK_UNION_COMMAND_DECLARE_SETTER)
VDK_UNION_COMMAND_COPIES(VDK_UNION_COMMAND_DECLARE_GETTER)
#undef VDK_UNION_COMMAND_DECLARE_GETTER
#undef VDK_UNION_COMMAND_DECLARE_SETTER

// command := Command. For a command of 0 or more, lockup_enable := 1 when the
// union has neither union status 12 nor 13 and the command's battle_command
// row allows lock-ups, else 0. A command naming no row is reported. -1.
int32 BattleUnion_SetCommandDirect(int32 Union, int32 Command);
// BattleUnion_SetCommandDirect with temp_command; -1.
int32 BattleUnion_SetCommand_FromTemp(int32 Union);
// is_backmost_order of the union's command; 0 without a command.
int32 BattleUnion_IsBattleCommandBackOrder(int32 Union);
// 1 when target_union_id is Target.
int32 BattleUnion_GetIsLockUpWithTarget_Direct(int32 Union, int32 Target);

// target_union_id_default; both report a union that is not enabled (the
// setter the target as well) and go on.
int32 BattleUnion_SetDefaultTargetUnionDirect(int32 Union, int32 Target);
int32 BattleUnion_GetDefaultTargetUnionDirect(int32 Union);

// sub_target_union_id := Sub; when both unions are enabled and Sub is also
// the main target, the target's targeted count rises. -1.
int32 BattleUnion_SetSubTarget(int32 Union, int32 Sub);
// BattleUnion_SetSubTarget with temp_sub_target_union_id; -1.
int32 BattleUnion_SetSubTargetUnion_FromTemp(int32 Union);

// The count of unions aiming at the union, kept within 0-16: a rise reports
// when the count is already above 16, a fall when it is 0. -1.
int32 BattleUnion_IncreaseTargetedCount(int32 Union);
int32 BattleUnion_DecreaseTargetedCount(int32 Union);
// Clears the count of every enabled union. -1.
int32 BattleUnion_ClearTargetedCount_All();

// Entry Index of target_unit_array (0-31) and of logic_array (0-15); another
// index reports, reads -1 (a unit) or 0 (a value) and writes nothing.
int32 BattleUnion_GetTargetUnitArrayDirect(int32 Union, int32 Index);
int32 BattleUnion_SetTargetUnitArrayDirect(int32 Union, int32 Index, int32 Unit);
int32 BattleUnion_GetLogicArray(int32 Union, int32 Index);
int32 BattleUnion_SetLogicArray(int32 Union, int32 Index, int32 Value);
// First entry 0-30 of target_unit_array holding Unit (entry 31 is not
// searched), else -1.
int32 BattleUnion_GetTargetUnitArrayIndex(int32 Union, int32 Unit);

// AI flags 0-30 of logic_flag; another bit reports and is used masked with 31.
int32 BattleUnion_LogicFlag_bCheck(int32 Union, int32 Bit);
int32 BattleUnion_LogicFlag_bOn(int32 Union, int32 Bit);
int32 BattleUnion_LogicFlag_bOff(int32 Union, int32 Bit);

// The selectable unions of the main work: bit 0 of SideMask adds the player
// unions, bit 1 the enemy unions, each when enabled and without union status
// 1, in index order. -1.
int32 BattleUnion_WriteOutEnableUnion(int32 SideMask);
int32 BattleUnion_GetWriteOutEnableUnionCount();
// Entry Index of the list; -1 (reported) outside it.
int32 BattleUnion_GetWriteOutEnableUnionId(int32 Index);
// The selectable units of an enabled union: its entered, living units in slot
// order. -1.
int32 BattleUnion_WriteOutEnableUnit(int32 Union);
int32 BattleUnion_GetWriteOutEnableUnitCount();
// Entry Index of the list, reported unless Index is below the count; -1
// outside the five entries.
int32 BattleUnion_GetWriteOutEnableUnitId(int32 Index);

// A random selectable union of the other side, or -1 when none is left.
int32 BattleUnion_ReSearchTargetUnion(int32 Union);
// Movement start: every enabled union that has not ended its turn ends it when
// no opponent is left or a side is beaten; otherwise the AI may re-plan it,
// and a new command that loses lock-ups releases them. -1.
int32 BattleUnion_ReSearchTargetUnionAll();
// 1 when the enabled union's target or sub target is disabled, dead or has no
// living unit.
int32 BattleUnion_IsLostTarget(int32 Union);

// The logic target rule of the union's leader: its source row's, else its
// class's, else rule 1.
int32 BattleUnion_GetLogicTargetUnion(int32 Union);
// The leader's special logic target before / after the exchange, or -1 when
// the leader is not entered, cannot think, or the union is dead, escaped or
// in union status 3, 9 or 10.
int32 BattleUnion_GetPreSPLogicTargetUnion(int32 Union);
int32 BattleUnion_GetPostSPLogicTargetUnion(int32 Union);
// The first union with a pending special sequence before (bPre non-zero) or
// after the exchange that the AI keeps, or -1.
int32 BattleUnion_CheckPrePostSequence(int32 bPre);
