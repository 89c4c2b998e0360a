// Growth and skill debug: fake entries in the battle growth log, growth
// steps run directly, skills granted and usable-skill tables filled.
// Console tools (called by name); every one without a result returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 Script_Debug_SetGrowthLog();
int32 DebugScript_SetSelectedGrowthLog(int32 Unit, int32 Type);
int32 Debug_SetGrowthLog_Param(int32 Unit);
int32 Debug_SetGrowthLog_Skill(int32 Unit, int32 Type);
int32 Debug_SetGrowthLog_Eq(int32 Unit);
int32 Debug_SetGrowthLog_Class(int32 Unit);
int32 Debug_WriteGrowthLog(int32 Unit, int32 Message, int32 Value, int32 Flag, int32 Row);
int32 DebugScript_DoGrowthAction(int32 Unit, int32 Unused1, int32 Action, int32 Unused3, int32 Count);
int32 Debug_UlfTest_InitPlayerSkill();
int32 Debug_UlfTest_InitUsableWork(int32 Unit);
int32 Debug_UlfTest_InitMagicChanceWork(int32 Unit);
int32 Debug_UlfTest_InitBattleNewSkill();
int32 Debug_UlfTest_SetOffDoneFlag(int32 Skill);
int32 DebugBattle_GetNewSkill(int32 Unit, int32 Action);
// 1 when the character of battle unit Unit already has the skill, else 0 after granting it.
int32 DebugScript_GetNewSkill(int32 Unit, int32 Action);
int32 DebugScript_GetMgcChance(int32 Count);
int32 Script_Debug_SetSkillUsable();
int32 DebugScript_SkillGrowth_SetSkillUsable();
int32 DebugScript_SetErrorSkillUsable();
int32 Script_Debug_CustomiseImpro();
