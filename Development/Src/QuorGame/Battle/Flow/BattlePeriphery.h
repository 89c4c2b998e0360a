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

// Component help: per component item (t_component_help row) the battle actions
// of its action types and the party members who can use one of them, in
// party order. The operations answer -1 unless stated.
inline constexpr int32 COMPONENT_HELP_ACTIONS = 15;
inline constexpr int32 COMPONENT_HELP_UNITS = 21;
int32 ComponentHelp_SetUseAction();
int32 Script_ComponentHelp_SetUseAction();
int32 ComponentHelp_SetUseUnit();
int32 Script_ComponentHelp_SetUseUnit();
int32 ComponentHelp_SetUseUnit_GetNewSkill(int32 Character, int32 Action);
int32 ComponentHelp_SortUnitId();
int32 Script_ComponentHelp_SortUnitId();
// 1 when the action is in the character's usable list, else 0.
int32 ComponentHelp_CheckSkillUsable(int32 Action, int32 Character);
int32 Script_ComponentHelp_CheckSkillUsable(int32 Action, int32 Character);
int32 ComponentHelp_InitComponentHelpWork();
int32 ComponentHelp_InitComponentHelpWork_ActionId(int32 Row);
int32 ComponentHelp_InitComponentHelpWork_UnitNum(int32 Row);
int32 ComponentHelp_InitComponentHelpWork_UnitId(int32 Row);
int32 ComponentHelp_SetUseUnit_InitUnit();
int32 ComponentHelp_SetUseAction_Raw(int32 Row);
int32 ComponentHelp_SetUseAction_WriteAction(int32 Row, int32 Action);
int32 ComponentHelp_SetUseAction_WriteAction_Raw(int32 Row, int32 Slot, int32 Action);
int32 ComponentHelp_SetUseAction_FindVoidActionSlot(int32 Row);
int32 ComponentHelp_SetUseUnit_Raw(int32 Row);
int32 ComponentHelp_SetUseUnit_Raw2nd(int32 Row, int32 Action);
// 1 when written, 0 when already listed or full.
int32 ComponentHelp_SetUseUnit_WriteUnit(int32 Row, int32 Character);
int32 ComponentHelp_SetUseUnit_WriteUnit_Raw(int32 Row, int32 Slot, int32 Character);
int32 ComponentHelp_FindSameUnitSlot(int32 Row, int32 Character);
int32 ComponentHelp_FindVoidUnotSlot(int32 Row);
int32 ComponentHelp_SetUseUnitNum(int32 Row);
int32 ComponentHelp_SetUseUnitNum_CountNum(int32 Row);
int32 ComponetHelp_SetUseUnitNum_WriteNum(int32 Row, int32 Count);
int32 ComponentHelp_SetUseUnit_GetNewSkill_CheckIsTargetAction(int32 Row, int32 Action);
int32 ComponentHelp_GetItemId(int32 Row);
int32 ComponentHelp_GetItemLabel(int32 Row);
int32 ComponentHelp_GetBtlActionType_from_item_dougu(int32 ItemRow, int32 Number);
int32 ComponentHelp_GetBtlActionType_from_battle_action_data(int32 Action);
int32 ComponentHelp_GetActionId(int32 Row, int32 Slot);
int32 ComponentHelp_GetUnitId(int32 Row, int32 Slot);
int32 ComponentHelp_GetUnionNumber(int32 Character);
int32 ComponentHelp_GetUnionSortId(int32 Union);
int32 ComponentHelp_GetUnitSrotId(int32 Character);
int32 ComponentHelp_GetUnitNumber_Raw(int32 Character, int32 Union);
int32 ComponentHelp_GetUnitNumber(int32 Character);
int32 ComponentHelp_SortUnitId_Raw(int32 Row);
int32 ComponentHelp_SortUnitId_GetUnionSortIdPrimary(int32 Row);
int32 ComponentHelp_SortUnitId_GetPrimaryUnitSlot(int32 TempRow);
int32 ComponentHelp_SortUnitId_InitTempWork();
int32 ComponentHelp_SortUnitId_SetUnitTempWork(int32 TempRow, int32 Character);
int32 ComponentHelp_SortUnitId_GetUnitTempWork(int32 TempRow, int32 Index);
int32 ComponentHelp_SortUnitId_WriteUnitTempWork(int32 TempRow, int32 Index, int32 Value);
int32 ComponentHelp_SortUnitId_FindVoidTempWork(int32 TempRow);

// Battle debug texts drawn over the battle screen (1280 wide).
int32 DebugScript_BattleMain_SetTurn(int32 Turn);
int32 DebugScript_BattleMain_ForceEnd();
int32 DebugScript_BattleMain_DrawAllUnionCenter();
int32 DebugScript_BattleMain_DrawCTCounter();
int32 DebugScript_BattleMain_DrawStatus();

// Data-book dumps: values of the design rows and the names they look up,
// printed through the text print built-in; -1 unless stated.
int32 DebugBook_GetBTLPCFirstParam(int32 Pc, int32 Index);
int32 DebugBook_BTLPCIsLeader(int32 Pc);
int32 DebugBook_BTLPCGetSexType(int32 Pc);
int32 DebugBook_GetBTLPCEquipWeaponType(int32 Pc, int32 bMain);
int32 DebugBook_SearchBTLPC_from_OutletGuildUnit(int32 Id);
int32 DebugBook_Get_GuildInfo(int32 Guild, int32 Index);
int32 DebugBook_PrintBTLPC_Name(int32 Pc);
int32 DebugBook_PrintBTLPC_Breed(int32 Pc);
int32 DebugBook_PrintBTLPC_UniqParam(int32 Pc);
int32 DebugBook_Print_UnitClass(int32 Pc);
int32 DebugBook_PrintBTLPC_EquipCategory(int32 Pc);
int32 __DebugBook_Print_Equipment(int32 Equipment);
int32 DebugBook_Print_TargetEquipment(int32 Pc);
int32 __DebugBook_GetGAAP_GrowthAimAccessoryData(int32 Row);
int32 DebugBook_Print_PriAccessory(int32 Pc);
int32 __DebugBook_Search_PresetMagicSkillIndex(int32 Id);
int32 __DebugBook_Search_PresetItemSkillIndex(int32 Id);
int32 __BookDebug_Get_MonsterIsRare(int32 Monster);
int32 __BookDebug_Get_MonsterIsBoss(int32 Monster);
int32 __BookDebug_Get_MonsterLockupMax(int32 Monster);
int32 __BookDebug_Print_ItemMaterial(int32 Row);
int32 __BookDebug_Print_ItemDougu(int32 Row);
int32 __BookDebug_Print_ItemMons(int32 Row);
int32 __BookDebug_Print_ItemDaiji(int32 Row);
int32 __BookDebug_Print_ItemEquipment(int32 Row);
int32 __BookDebug_Print_MonsterName(int32 Monster);
int32 __BookDebug_Print_MonsterBreedCategory(int32 Monster);
// The row of the last item_mons drop, or -1.
int32 BookDebug_Print_MonsterDropItem(int32 Monster);
int32 BookDebug_PrintMonsterDrop(int32 Monster);
int32 BoolDebug_PrintMonsterScrap(int32 ItemMons);
int32 DebugBook_PrintMonsterDropFENQFormat(int32 Monster);
int32 DebugBook_PrintBTLPC_Equipment(int32 Pc);
int32 __DebugBook_Print_GrowthAimAccessoryParam(int32 Row);
int32 DebugBook_Print_GuildPlace(int32 Guild);
int32 DebugBook_Print_ReEmploy(int32 Guild);
int32 DebugBook_Print_EquipCategory(int32 Pc);
int32 __DebugBook_Print_PresetMagicSkill(int32 Row, int32 Label);
int32 __DebugBook_Print_PresetItemSkill(int32 Row, int32 Label);
int32 DebugBook_Print_PresetArtsSkillCategory(int32 Pc);
int32 DebugBook_PrintBTLPC_GuildInfo(int32 Pc);
