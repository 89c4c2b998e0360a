// Console dumps of party and battle data for a developer. They read the
// battle records and design sheets and change nothing lasting (the class
// checks put every class back). Lines go to the battle debug print; headers
// to _Prog_Printff(0, 8); names to _Prog_PrintXlsDataString. Each returns -1
// unless stated.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 DebugOstra_DumpFlag_32bit();
int32 DebugOstra_DumpFlag_16bit();
int32 DebugOstra_DumpPartyDouguForecast();
int32 DebugOstra_DumpNaviParam();
int32 DebugOstra_DumpPartyTalkMsg();
int32 DebugOstra_CalcActingCost_Rand(int32 Ignored, int32 Limit);
int32 DebugOstra_DumpNewSkill(int32 Unit);
int32 DebugOstra_PrintItemName(int32 Key);
int32 DebugOstra_PrintUnitClass(int32 Class);
int32 DebugOstra_DumpUnitUsableSkills(int32 Union);
int32 DebugOstra_DumpUnitHaveItem();
int32 DebugOstra_AimEquipment();
int32 DebugOstra_CheckInitAiming();
int32 DebugOstra_CheckAimEquipmentTable();
int32 DebugOstra_DumpUnitSkillParam();
int32 DebugOstra_DumpExp2nd();
int32 DebugOstra_DumpUnitParamGrowth();
int32 DebugOstra_DumpUnitParamGrowth2();
int32 DebugOstra_ClassCheck(int32 Page);
int32 DebugOstra_ClassCheck2();
int32 DebugPavo_EnumratesUnitCharacters(int32 First, int32 Last);
