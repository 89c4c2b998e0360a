// Console tools that set up the party for testing: whole pages of equipment
// in the party stores, maxed parameters, classes, taught skills, aims, guild
// adventures and party-talk counters. A party member is a t_unit_param row
// whose is_party_member is 1. Every unit typed at the console is checked and
// refused with a warning when it is out of range; they return -1 unless stated.
#pragma once

#include "Platform/Core/CoreTypes.h"

int32 DebugOstraPartyEquipmentClearWep();
int32 DebugOstraPartyEquipmentClearAcc();
int32 DebugOstraPartyEquipmentWrite(int32 Page, int32 Kind, int32 Level);
int32 DebugOstraPartyEquipmentWriteWep(int32 Page, int32 Level);
int32 DebugOstraPartyEquipmentWriteAcc(int32 Page);
int32 DebugOstra_CusTest();

int32 DebugOstra_Saikyo();
int32 DebugOstra_ResetClass();
int32 DebugOstra_ApplyClass(int32 Unit, int32 Class);
int32 DebugOstra_ApplyClass_Real();
int32 DebugOstra_SearchTargetClassAncestry(int32 Unit);
int32 DebugOstra_ResetActionAll();
int32 DebugOstra_GetHealSkill(int32 Union);
int32 DebugOstra_GetSipoo(int32 Union);
int32 DebugPavo_GetSkill_Resulection(int32 Union);
int32 DebugOstra_ApplyAction(int32 Unit, int32 Type, int32 Level, int32 Direction);
int32 DebugOstra_IsMgcSkillUsable(int32 Unit);
int32 DebugOstra_UnitParam_IsEnableEQStyleXX(int32 Unit, int32 Style);
int32 DebugOstra_UnitParam_GetUsableActionPC(int32 Unit, int32 N);

int32 DebugOstra_AimEquipment_ResetHelpMode();
int32 DebugOstra_AimEquipment_SetBattleCount();
int32 DebugOstra_AimEquipment_PutItem(int32 Aim, int32 Unit, int32 Count);
int32 DebugOstra_GuildAdv_AllClear();
int32 DebugOstra_PTalkCount(int32 Kind, int32 N);
int32 DebugOstra_SystemWork_SetBtlMsg_Reset();
