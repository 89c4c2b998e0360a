// The battle menu's lists: the action order list (t_battle_menu_action_list),
// rebuilt from the sequence list whenever sequences are created or advance,
// and the per-union command list (t_battle_menu_command_list) whose chosen
// command and target the command window writes back. Also the menu's side
// tension gauge, the union markers and the checks the flow makes on the
// chosen commands.
#pragma once

#include "Platform/Core/CoreTypes.h"

// sp_flag bits of an action list row.
inline constexpr int32 ACTION_LIST_OWN_UNION = 0x10;
inline constexpr int32 ACTION_LIST_STOPPED = 0x20;
inline constexpr int32 ACTION_LIST_HIDDEN = 0x40;
// list_ctrl bits of a sequence entry.
inline constexpr int32 SEQUENCE_SHOWS_PRE_COMMAND = 0x4000;
inline constexpr int32 SEQUENCE_SHOWS_POST_COMMAND = 0x8000;
inline constexpr int32 SEQUENCE_NO_SPECIAL_ACTION = 0x20000;
// The common timeline that frames a marked union and its target.
inline constexpr int32 UNION_CAMERA_VORL = 55;

// ---- Action order list ----

int32 BattleMenu_ActionList_Create();
int32 BattleMenu_Action_List_Renew_Done2(int32 First, int32 Count, int32 ReferenceUnion);
int32 BattleMenu_ActionList_Renew_BeforeMenuUpdate(int32 First, int32 Count, int32 ReferenceUnion);
int32 BattleMenu_ActionList_Clear();
// The listed row (turn not 0) of the unit, else -1.
int32 BattleMenu_ActionList_SearchByCaster(int32 Unit);
// The stopped unit's row shows its new command out of the order: the row, or -1.
int32 BattleMenu_ActionList_UpdateByUnitActionStop(int32 Unit);
// The same for every unit of the unit's union.
int32 BattleMenu_ActionList_UpdateByUnionActionStop(int32 Unit);
int32 BattleMenu_ActionList_SPFlagReset();
int32 BattleMenu_ActionList_SPBactionRefresh();
// 1 when the sequence entry is a lock-up move (no place in the order).
int32 BattleMenu_ActionList_IsIgnoreData(int32 Sequence);
int32 BattleMenu_ActionList_CreateListCtrlFlag(int32 Unit, int32 SequenceFlags, int32 Place,
                                               int32 ReferenceUnion);
int32 BattleMenu_ActionList_CreateBattleActionId(int32 Unit, int32 SequenceFlags, int32 ListFlags,
                                                 int32 Place);
int32 BattleMenu_ActionList_CreateSpBActionId(int32 Unit, int32 SequenceFlags, int32 Place);
int32 BattleMenu_ActionList_CreateInfluenceUnionId(int32 Sequence, int32 Row);
int32 BattleMenu_ActionList_CreateInfluenceUnionId_vs_Union(int32 Row, int32 Unused, int32 Unit);
int32 BattleMenu_ActionList_CreateInfluenceUnionId_vs_Team(int32 Row, int32 Unit);
int32 BattleMenu_ActionList_CreateInfluenceUnionId_vs_Any(int32 Row);

// ---- Command list ----

int32 Script_BattleMenu_SetTarget_and_Command(int32 ListRow, int32 Target, int32 Command);
int32 BattleMenu_SetTargetCommand(int32 Union, int32 Target, int32 Command);
int32 BattleMenu_CheckContainHealCommand();
int32 BattleMenu_CheckContainMenuInterruptCommand();
int32 BattleMenu_CheckInvalidData();

// ---- Side tension gauge (0-1000) ----

int32 BattleMenu_SetMainTensionGauge(int32 Value);
int32 BattleMenu_AddMainTensionGauge(int32 Delta);
int32 BattleMenu_CopyInternal2Disp();

// ---- Union markers ----

int32 Script_BattleMenu_SetUnionMarker(int32 Caster, int32 Target);
int32 BattleMenu_DrawUnionMarker();
int32 BattleMenu_DrawUnionMarker_Raw(int32 Union, int32 Colour, int32 Mode);

// ---- Debug ----

int32 DebugBattleMenu_ActionList_Dump(int32 CommandIndex, int32 bBefore, int32 bFirstOnly);
int32 DebugBattleMenu_ActionList_DumpTurn1();
int32 DbgBattleMenu_CheckValidation();
int32 DbgBattleMenu_ReplaceInvlidCommand();
