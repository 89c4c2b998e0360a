// The command lists of the player unions and the command choice: the rows of
// battle_command and battle_command_attr (an LTC is a row of the latter), the
// record being built in t_battle_menu_command_temp and the eight records per
// union of t_battle_menu_command_list that the battle menu offers.
//
// Every value is an int32; -1 means none.
#pragma once

#include "Platform/Core/CoreTypes.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"

using FCommandRecord = FQuorPlanDatat_battle_menu_command_tempSt;
using FCommandListRow = FQuorPlanDatat_battle_menu_command_listSt;

inline constexpr int32 COMMAND_RECORD_COUNT = 8;
inline constexpr int32 COMMAND_OPTION_COUNT = 5;

// Fields of one option for one unit slot of a record.
struct FCommandSlotWords
{
    s_int* Action;
    s_int* Target;
    s_int* Ltu;
};
// The words of unit slot 0-4 of a record.
FCommandSlotWords LogicCommand_Slot(FCommandRecord& Record, int32 Slot);

// The temp record (nullptr when the sheet is missing); a list row and one of
// its records (nullptr outside the list).
FCommandRecord* LogicCommand_TempRecord();
FCommandListRow* LogicCommand_ListRow(int32 Union);
FCommandRecord* LogicCommand_ListRecord(int32 Union, int32 Entry);
// Every word -1 except option_navi_curved 0.
void LogicCommand_ClearRecord(FCommandRecord& Record);

// battle_command row readers; a missing row reads 0 unless stated.
int32 LogicCommand_GetIconID(int32 Command);
int32 LogicCommand_isPCCommand(int32 Command);
int32 LogicCommand_isLockup(int32 Command);
int32 LogicCommand_isLostLockup(int32 Command);
int32 LogicCommand_isSubTarget(int32 Command);
int32 LogicCommand_isBackmostOrder(int32 Command);
int32 LogicCommand_isLookSeltLTUforNewAction(int32 Command);
int32 LogicCommand_isMove(int32 Command);
int32 LogicCommand_isNaviCurved(int32 Command);
int32 LogicCommand_GetAddSelectFrontRatio(int32 Command);
int32 LogicCommand_GetAddSelectedFrontRatio(int32 Command);
// -1 for a missing row.
int32 LogicCommand_GetCommandGambitId_Direct(int32 Command);
int32 LogicCommand_GetRethinkLTUo(int32 Command);

// battle_command_attr row readers.
int32 LogicCommandAttr_GetCommand(int32 Ltc);
int32 LogicCommandAttr_IsNeedKeyAction(int32 Ltc);
int32 LogicCommandAttr_isWatchCantTargetStatus(int32 Ltc);
int32 LogicCommandAttr_IsCheckAttrAtRethink(int32 Ltc);
int32 LogicCommandAttr_isSPAction(int32 Ltc);
int32 LogicCommandAttr_isOnlyNearTarget(int32 Ltc);
int32 LogicCommandAttr_isOnlyFarTarget(int32 Ltc);
// The first LTC offering the command.
int32 LogicCommand_GetLTC(int32 Command);
// The head of the LTC's group (the heads 86 and 116 count as 82).
int32 LogicCommandAttr_GetTopLTC(int32 Ltc);
// Rows of the group that starts at the LTC (82: with the groups of 86 and 116).
int32 LogicCommandAttr_GetGroupNum(int32 Ltc);

// Builds the command lists of every player union for the turn. -1.
int32 LogicCommand_MakeCommandList();
// Builds the temp record of the caster's options against the target union. -1.
int32 LogicCommand_SelectCommand(int32 Caster, int32 Target);
// The unions (bit u) that the LTC's clauses find; 0 for none.
int32 LogicCommand_SelectCommand_AttrCheck(int32 Caster, int32 Target, int32 MaxTargeted, int32 Ltc,
                                           int32 bNoDistanceFilter);
int32 LogicCommand_ClearMenuCommandList();
int32 LogicCommand_ClearTempCommandList();
// Copies the temp record into entry 0-7 of the union's list. -1.
int32 LogicCommand_CopyMenuCommandList(int32 Union, int32 Entry);
// 1 when an option of the union's list matches (see the definition), else 0.
int32 LogicCommand_isExistCommand(int32 Union, int32 SubTarget, int32 Command, int32 Icon, int32 GambitId);
// Options whose action for the unit's slot is of the action's type, in the
// temp record / in the used records of the unit's union.
int32 LogicCommand_GetActionRevealmentCountInCmdTemp(int32 Unit, int32 Action);
int32 LogicCommand_GetActionRevealmentCountInCmdList(int32 Unit, int32 Action);
