// Fake party and world data for starting battles without playing up to
// them: test values in the party records, party members and unions, party
// limits, resident data, global flags, collecting and mascot work. Console
// tools (called by name); every one without a result returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 DebugScript_ImplementBattleFakeData();
int32 DebugScript_ClearPartyEquipmentData();
int32 DebugScript_ClearPartyItemData();
int32 DebugScript_ClearSystemWorkItemCount();
int32 DebugScript_ImplementUnionParamData();
int32 DebugScript_ImplementUnitParamData();
int32 DebugScript_ImplementItemData();
int32 DebugScript_ImplementUnitEquipmentData();
int32 DebugScript_ImplementUnitBattleData();
int32 DebugScript_ImplementPartyEquipmentData();
int32 DebugScript_CreateFakeUnitUnionAll();
int32 DebugPartyEquipment_FullWrite();
int32 DebubScript_CreateFakeUnitParam(int32 Unit, int32 Value);
int32 DebugScript_CreateFakeSaisyuData();
int32 DebugScript_SetUnionMember(int32 Union, int32 U0, int32 U1, int32 U2, int32 U3, int32 U4);
int32 DebugBattle_PartyInDebugDragon();
int32 DebugBattle_GetDrostkin();
int32 Script_Debug_SetUnionMax(int32 N);
int32 Script_Debug_SetUnitMax(int32 N);
int32 Script_Debug_SetPartyMax(int32 Label);
int32 DebugScript_CheckPartyMaxSysMes(int32 Label);
int32 Script_Debug_SetEmployList();
int32 DbgParty_Load_Resident(int32 bStart, int32 bAsync);
int32 DbgParty_Release_Resident();
int32 DebugBattleBug_GuildUnitResidentControl(int32 bTogether);
// Random equipment ids into every character (deliberately broken save data
// for tests); the console is its only caller.
int32 DebugBattle_WriteSaveWork_for_Initialize();
int32 DebugScript_CheckMemberAccess();
int32 DebugBattle_QuorMainWepChange(int32 Row);
int32 DebugScript_PartySet_MemTest();
int32 DebugBattle_SingleMultiAttackCheck();
int32 Debug_Set_MascotWork(int32 A, int32 B, int32 C, int32 D, int32 E, int32 F, int32 G);
int32 DebugBattle_SetMascotParamLevel(int32 Kind, int32 Level);
int32 DebugBattle_GetMascotParamLvMax();
int32 Debug_MascotSaisyu_Zaiho();
int32 Debug_MascotSaisyu();
int32 DebugScript_ResetSysMes();
int32 Debug_ResetLastBattleLabelCheckFlag();
int32 DebugBattle_ResetConquerorFlag();
int32 Debug_SetGlobalFlag(int32 Id, int32 Value);
int32 DebugScript_AllKillFieldEncountSymbol();
int32 DebugBattle_AddAchievementCount(int32 Id, int32 N);
int32 DebugBattle_SetAchievementCount(int32 Id, int32 N);
int32 DebugScript_TestDelPartyItem(int32 Row, int32 N);
int32 DebugScript_SetTradeItem();
