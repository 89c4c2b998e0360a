// The battle's on-screen debug panels (display modes 1 and 2, cycled with RB),
// the unit and union text blocks, and the console reports of battle and party
// state. Every function takes and returns int32; one without a result
// returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

// The panels of the current display mode; nothing in a debug battle (whose
// screen is the debug menu's). Preload is the frame's preload step result.
int32 DebugScript_BattleMain_DrawDebugWindow(int32 Preload);

int32 DebugScript_BattleMain_DrawEnemyEntryStat();
int32 DebugScript_BattleMain_DrawSequence(int32 Preload);
int32 DebugScript_BattleMain_DrawUnionTension();
int32 DebugScript_BattleMain_DrawUnionStatus();
int32 Debug_BattleObserver_DrawInfo();
int32 DebugBattle_DrawUnionNaviMap(int32 Scale);

// Text blocks through the print built-in: the index, or -1 for a unit not
// entered or a union not enabled.
int32 _KemDebug_DispUnitInfo(int32 Unit);
int32 _KemDebug_DispUnionInfo(int32 Union);
// One status line: the status, or -1 for a status without a name or an
// absent unit or union.
int32 _KemDebug_DispUnitStatusInfo(int32 Unit, int32 Status);
int32 _KemDebug_DispUnionStatusInfo(int32 Union, int32 Status);

int32 DebugBattleMain_InitTerminateVorl();

// Console reports.
int32 DebugBattle_PrintBattleStepMain();
int32 DebugBattle_PrintBattleStepSub();
int32 DebugBattleMain_DumpSlabel();
int32 Debug_CTStat();
int32 DebugBattle_PrintAIMapNo();
int32 DebugBattle_PrintJinParam(int32 Union);
int32 DebugBattle_PrintConquerorFlag();
int32 DebugBattle_Dump_EncountReinforce(int32 Count);
int32 DebugBattle_DumpUnitResident_Unit();
int32 DebugBattle_DumpEmemyUnionInfo();
int32 Debug_ShowDestroyInfo();
int32 Debug_PrintSeparator();
int32 DebugScript_ShowSheetNumber();
int32 DebugScript_CheckPartyItem();
int32 DebugScript_ShowPartyItem();
int32 DebugScript_GlobalkeyCheck();
int32 DebugScript_DumpPartyWeapon(int32 Index);
int32 DebugScript_DumpPartyWeaponAll();
int32 DebugScript_DumpSystemWorkCount();
int32 Debug_DumpSheet(int32 Sheet);
int32 Debug_FieldReward_MapTreasure();
int32 DebugBattle_CalcBattleUnit_UnitCharacters(int32 Unit);
int32 DebugBattle_PrintGARWithDaiji();
