// Equipment on battle models: attaching the worn weapons and shield to a
// pawn (hand 1 main, hand 0 sub; pair 1 the second arm pair of the
// four-armed breed 3), the motion set of the style, showing and hiding
// attachments on a style change, the critical-trigger button of a weapon and
// the timeline of a dead unit's weapon; and the battle copies of a worn
// weapon's values.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 EQUIPMENT_FOUR_ARMED_BREED = 3;

// Attaches a character's (t_unit_param row) or a monster's (unit_battle_monster
// row) weapons to the pawn and sets the style's motion set. -1.
int32 Equipment_Setup(int32 Character, int32 Breed, int32 Style, int32 Pawn);
int32 MonsterEquipment_Setup(int32 Monster, int32 Style, int32 Pawn);
int32 Equipment_AttachWeapon_NotTharrans(int32 Pawn, int32 Character);
int32 Equipment_AttachWeapon_OnlyTharrans(int32 Pawn, int32 Character);
int32 MonsterEquipment_AttachWeapon_NotTharrans(int32 Pawn, int32 Monster);
int32 MonsterEquipment_AttachWeapon_OnlyTharrans(int32 Pawn, int32 Monster);
// Only the motion set. 0.
int32 Equipment_SetupMotion(int32 Pawn, int32 Style);
// Hides what a style does not show (SubKind bit 0: the sub piece is a
// weapon; 2: a shield). -1.
int32 _EquipmentAttach_StyleWeaponScaleOff(int32 Pawn, int32 FourArmed, int32 Style, int32 SubKind);
// Shows and hides for a style change: the bits of the requests that found
// nothing, -1 for a style without requests (3, 6, others).
int32 EquipmentCommon_SetWeaponScaleMax(int32 Pawn, int32 Style);
// One of the set timeline bits 0-4 of the piece, at equal chance; -1 none.
int32 EquipmentCommon_GetDeadVorlId(int32 Row);
// Critical-trigger category of a player unit's main piece (-1 for units 40+)
// and the button (1-5) a player presses for it (0 for none).
int32 CTWeapon_GetUnitWeaponCategoryType(int32 Unit);
int32 CTWeapon_GetButtonFromUnitWeapon(int32 Unit, int32 All);
// The style an action changes to, and its timeline for a battle unit.
int32 EquipmentCalc_GetEQStyleAfterChangeStyleCallback(int32 Action);
int32 EquipmentCalc_StyleChangeVorlId(int32 Unit, int32 Action);
// Every battle copy of a worn-weapon record from its source. 0; 1 for a
// negative row.
int32 UnitEquipmentWeapon_SetupBattle(int32 Weapon);
