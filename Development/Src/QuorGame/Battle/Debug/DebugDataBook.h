// The character data book: a player character's (unit_battle_pc row) data
// laid out as text on the debug print, and the growth computation it uses.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Parameter Param (0 HP, 1 AP, 2 AP charge, 3 STR, 4 INT, 5 SPD, 7 unique)
// after all of the character's growth levels; -1 for another Param.
int32 DebugBook_GetBTLPCGrowthParam(int32 Pc, int32 Param);
int32 DebugBook_GetBTLPCAPCharge(int32 Pc);
int32 DebugBook_Print_EmployAppear(int32 EmployRow);
int32 DebugBook_PrintBTLPC_Param(int32 Pc);
int32 DebugBook_PrintBTLPCParamFENQFormat(int32 Pc);
int32 DebugBook_CheckCommonLeader(int32 Pc);
