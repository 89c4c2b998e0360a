// A character's battle-ready values in two layers, the now values (its own
// parameters with equipment and growth) and the formation values (the now
// values as its place in its union's formation changes them); its impress
// slots; the roster counts; and the plain accessors of the party fields of
// t_unit_param.
//
// Impress slots of a character: 0 main weapon, 1 sub weapon, 2 and 3 the
// accessories, 4-7 the class, 8 the formation; of a battle unit: 9 the
// command, 10 the action. -1 is an empty slot. Functions without a result
// return -1; a character outside t_unit_param changes nothing.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 IMPRESS_SLOT_COUNT = 11;
inline constexpr int32 IMPRESS_SLOT_CLASS = 4;
inline constexpr int32 IMPRESS_SLOT_FORMATION = 8;
inline constexpr int32 IMPRESS_SLOT_COMMAND = 9;
inline constexpr int32 IMPRESS_SLOT_ACTION = 10;

// The now layer: main parameters, AP charge, attribute and attack-type
// defences, tension.
int32 PlayerUnit_UpdateParam_Raw(int32 Character);
// The formation layer (only for a character in a union), then the
// formation's equipment values.
int32 PlayerUnit_UpdateParam_JinParam(int32 Character);
// Formation equipment values 100-103; the attacks are held at 255 and
// compressed to d x 100 / (d x d / 1024 + 100).
int32 PlayerUnit_UpdateParam_EquipJinParam(int32 Character);
// Both layers, then the four update steps of the character's union.
int32 PlayerUnit_UpdateParam(int32 Character);

// Impressions.
int32 PlayerUnit_SetEquipBtlImpress(int32 Character);
int32 PlayerUnit_SetClassBtlImpress(int32 Character);
// The front or rear impress of the formation for the slot's board row, -1
// when neither.
int32 PlayerUnit_SetJinBtlImpress_GetJinImpress(int32 Formation, int32 Slot);
int32 PlayerUnit_SetJinBtlImpress_Raw(int32 Character, int32 Formation, int32 Slot);
int32 PlayerUnit_SetJinBtlImpress(int32 Character);
int32 PlayerUnit_SetBtlImpress_All(int32 Character);
int32 PlayerUnit_GetBtlImpress(int32 Character, int32 Slot);
int32 PlayerUnit_SetBtlImpress(int32 Character, int32 Slot, int32 Impress);
// The impress of a battle_command row, -1 outside the sheet.
int32 PlayerUnit_SetCommandBtlImpress_GetCommandImpress(int32 Command);
int32 PlayerUnit_SetCommandBtlImpress(int32 Unit, int32 Command);
int32 PlayerUnit_InitCommandBtlImpress(int32 Unit);
// The action's impress (-2 stored as -1) into the battle unit's slot 10.
int32 PlayerUnit_SetActionBtlImpress(int32 Unit, int32 Action);
int32 PlayerUnit_InitActionBtlImpress(int32 Unit);

// Roster.
int32 PlayerUnit_SetEnable(int32 Character, int32 bOn);
int32 PlayerUnit_SetLeader(int32 Character, int32 bOn);
int32 PlayerUnit_IsLeaderUnit(int32 Character);
int32 PlayerUnit_DischargeUnit(int32 Character);
int32 PlayerUnit_GetUnionId(int32 Character);
// 1 for a party member in a guest union.
int32 PlatyerUnit_IsGuestUnit(int32 Character);
// Party leaders (troopers) in no union or in a union that is not a guest union.
int32 PlayerUnit_GetLeaderUnitCount();
int32 PlayerUnit_GetTrooperUnitCount();
int32 PlayerUnit_NewGameCallback_ClearLoadFlags();
int32 PlayerUnit_Init(int32 Character);
int32 Script_PlayerUnit_NakamaTalkBonus(int32 Character);
int32 ChangeCharacterClothes(int32 Character, int32 CharaRow);

// Plain accessors.
int32 PlayerUnit_GetBreed(int32 Character);
// Emblem hero point 0-12; another kind is reported and gives 0.
int32 PlayerUnit_Get_HeroPoint(int32 Character, int32 Kind);
int32 PlayerUnit_SetCharaClass(int32 Character, int32 Class);
int32 PlayerUnit_GetCharaClass(int32 Character);
int32 PlayerUnit_GetBtlPCId(int32 Character);
int32 PlayerUnit_GetUnitCharactersPCId(int32 Character);
int32 PlayerUnit_GetSkillUsableId_Direct(int32 Character);
// The global key of the worn-weapon record of the main (sub) slot, -1 none.
int32 PlayerUnit_GetEquipment_MainSlot(int32 Character);
int32 PlayerUnit_GetEquipment_SubSlot(int32 Character);
int32 PlayerUnit_GetEquipment_Style(int32 Character);
int32 PlayerUnit_Set_EqStyle_Direct(int32 Character, int32 Style);
// eq_accessory1 when bFirst is non-zero, else eq_accessory2.
int32 PlayerUnit_GetAccessory(int32 Character, int32 bFirst);
int32 PlayerUnit_SetAccessory(int32 Character, int32 Key, int32 bFirst);
int32 PlayerUnit_GetAccessorySp(int32 Character);
