// Small entry points around the battle: the last battle's label checks, the
// weapon models of event actors, the mode changes of two special monsters,
// the ragdoll of a captured unit, the resident check after a load, the help
// lists of component items and the battle debug texts.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Last-battle labels: each earned label sets its global flag to 1; none is
// ever cleared here. The checks answer 1/0; the others -1.
int32 Script_LastBattleLabelCheck();
int32 LastBattleLabelCheck();
int32 LastBattleLabelCheck_CheckClear_EndQuest();
int32 LastBattleLabelCheck_Lv8();
int32 LastBattleLabelCheck_CheckKill_Morrowgast();
int32 LastBattleLabelCheck_Lv7();
int32 LastBattleLabelCheck_CheckKill_DLC7();
int32 LastBattleLabelCheck_Lv6();
int32 LastBattleLabelCheck_CheckKill_God();
int32 LastBattleLabelCheck_LV5();
int32 LastBattleLabelCheck_CheckIsOverBattleCount(int32 Count);
int32 LastBattleLabelCheck_LV4();
int32 LastBattleLabelCheck_CheckIsNotHave_WendrakeOthers();
int32 LastBattleLabelCheck_LV3();
int32 LastBattleLabelCheck_CheckIsNotHave_WendrakeUnique();
int32 LastBattleLabelCheck_LV2();

// Event actors' weapons: Actor is the actor's handle.
int32 Script_EventSkeltalMeshActor_EquipWeapon(int32 Actor, int32 CharacterId);
int32 EventSkeltalMeshActor_SearchPlayerUnit(int32 CharacterId);
int32 EventSkeltalMeshActor_EquipWeapon(int32 Actor, int32 Character);
int32 Script_EventSkeltalMeshActor_DetachWeapon(int32 Actor, int32 CharacterId);

// Special monster modes from their timelines; ragdolls; resident checks.
int32 MonsSpActionCBFfunc_HellGate_ChangeMode_close(int32 Unit);
int32 MonsSpActionCBFfunc_HellGate_ChangeMode_open(int32 Unit);
int32 MonsSpActionCBFfunc_Conqueror_ChangeMode_Demon(int32 Unit);
int32 Script_PlayRagdoll(int32 Unit, int32 Action, int32 A, int32 B, int32 C);
int32 Script_RagdollDeadCallback();
int32 BattleGameResident_SaveDataLoadComplete_Callback();
int32 BattleGameResident_AddLoadQueUnitCharacters();
int32 BattleGameResident_AddLoadQueEquipments(int32 Character);
int32 DebugBattleGameResident_StartLoad();
