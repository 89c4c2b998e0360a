// Class change after a won battle: a level-up to a higher class of the
// character's own class family, or a rank-up to a class of the line that the
// character's growth leans towards. Classes are rows of unit_class; lines: 1
// weapon, 2 item-leaning, 3 item, 4 balanced, 5 mystic.
//
// A character is a t_unit_param row; a class row that is not a candidate or
// not reachable gives -1. Functions without a result return -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 CLASS_LINE_WEAPON = 1;
inline constexpr int32 CLASS_LINE_ITEM_LEANING = 2;
inline constexpr int32 CLASS_LINE_ITEM = 3;
inline constexpr int32 CLASS_LINE_BALANCED = 4;
inline constexpr int32 CLASS_LINE_MYSTIC = 5;

// 1 when the class changed.
int32 UnitGrowth_ClassChange(int32 Unit);
int32 UnitGrowth_ClassChange_Raw(int32 Character);
int32 UnitGrowth_ClassChange_Lvup(int32 Character);
int32 UnitGrowth_ClassChange_LvUp_GetNewClass(int32 Character);
int32 UnitGrowth_ClassChange_RankUp(int32 Character);
int32 UnitGrowth_ClassChange_RankUp_GetNewClass(int32 Character);
// 1 when the target line is the other of lines 1 and 5 than the class's.
int32 UnitGrowth_ClassChange_IsOverClassRankUp(int32 Character);
// The line the growth leans towards: by shown parameters, else by skills.
int32 UnitGrowth_ClassChange_SearchTargetClassAncestry(int32 Character);
int32 UnitGrowth_ClassChange_SearchTargetClassAncestry_Param(int32 Character);
int32 UnitGrowth_ClassChange_SearchTargetClassAncestry_Exp(int32 Character);

int32 UnitGrowth_ClassChange_RankUp_CheckCanGet(int32 Character, int32 Class, int32 Line);
int32 UnitGrowth_ClassChange_RankUp_CheckRank(int32 Character, int32 Class);
// Requirements of a rank-up and of a level-up into Class.
int32 UnitGrowth_ClassChange_CheckParam(int32 Character, int32 Class);
int32 UnitGrowth_ClassChange_CheckParam_LvUP(int32 Character, int32 Class);
int32 UnitGrowth_ClassChange_CheckUnitParam(int32 Character, int32 Class);
int32 UnitGrowth_ClassChange_CheckSkillParam(int32 Character, int32 Class, int32 bRankUp);
// 1 when (a + b) / 20 + 1 < a - b; 1 when n <= 1 or (sum - a) x n < sum x (n - 1).
int32 UnitGrowth_ClassChange_CalcBias2(int32 A, int32 B);
int32 UnitGrowth_ClassChange_CalcBiasN(int32 A, int32 Sum, int32 N);
// 1 when exactly six of the character's usable actions are unison actions.
int32 UnitGrowth_ClassChange_PlayerUnit_IsUsableAllInsync(int32 Character);
int32 UnitGrowth_ClassChange_PlayerUnit_GetUsableActionType(int32 Character, int32 Index);

int32 UnitGrowth_ClassChange_SetNewClass(int32 Character, int32 Class);
int32 UnitGrowth_ClassChange_SetGrowthLog(int32 Character, int32 Class);
int32 UnitGrowth_ClassChange_SetGrowthLog_Raw(int32 Character, int32 Class);
int32 UnitGrowth_ClassChange_SetGrowthLog_GetIsDisp();
int32 UnitGrowth_ClassChange_SetGrowthLog_GetMesId();
