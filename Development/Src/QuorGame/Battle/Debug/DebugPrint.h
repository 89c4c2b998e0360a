// Console commands of the battle-script debug print (log mask and level),
// small record dumps, the battle debug switch, both sides' immunity and a
// fixed party-reset test. Every one returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 DebugPrintSetting(int32 MaskBits, int32 Level);
int32 DebugPrintSetting_Mask(int32 MaskBits, int32 bClear);
int32 DebugPrintSetting_MaskIndex(int32 Index, int32 bClear);
int32 DebugPrintSetting_Level(int32 Level);
int32 DebugPrintReset();
int32 DebugPrintAllMask();
int32 DebugPrintStat();
int32 DebugPrintTest_MaskIndex(int32 Index);
int32 mask_printf_debug(int32 A, int32 B);

int32 DebugPrint_GetUnitSortId(int32 bOnlyParty);
int32 DebugPrint_GetUnionMoveSpd();
int32 DebugPrint_UnionMoveSpd(int32 Union);
int32 DebugPrint_LastBattleLabelCheckFlag();
int32 DebugPrint_ShortMaterial(int32 Character);
int32 DebugPrint_GetUnitParam_for_ClassChange(int32 Character);
// Level of skill category 1-26 of a character (see the class-change dump),
// -1 when it cannot be found.
int32 DebugPrint_GetSkillCategoryLevel(int32 Character, int32 Category);

int32 battledebug_enable();
int32 battledebug_disable();
int32 ma_kuteki(int32 bOn);
int32 DbgMemPT();
int32 hdb();
