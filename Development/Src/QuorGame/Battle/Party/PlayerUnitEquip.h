// What a character wears, changed by the equipment menus, the guild and the
// character set-up: swaps with the party's stock, main and sub exchange, the
// style that fits the weapons, the weight, and the initial equipment, money
// and items of a character.
//
// A character is a t_unit_param row; slot kinds 0 main, 1 sub, 2 and 3 the
// accessories; a stock key is a key of the weapon or accessory store.
#pragma once

#include "Platform/Core/CoreTypes.h"

// 0 done, 1 stock full, -1 refused.
int32 Script_PlayerUnit_SwapEquipment(int32 Character, int32 Kind, int32 StockKey);
int32 PlayerUnit_SwapEquipment_Weapon(int32 Character, int32 Kind, int32 StockKey);
int32 PlayerUnit_SwapEquipment_ExeSwap_Accessory(int32 Character, int32 Kind, int32 StockKey);
int32 PlayerUnit_SwapEquipment_ExeSwap_Accessory_Raw(int32 Character, int32 Kind, int32 StockRow);
int32 PlayerUnit_SwapMainSubWeapon(int32 Character);
int32 Script_PlayerUnit_SwapMainSubWeapon(int32 Character);
// 0 when a style was set, 1 when the weapons fit none.
int32 PlayerUnit_Set_EqStyle_Auto(int32 Character);
int32 PlayerUnit_Set_EqStyle(int32 Character);
int32 PlayerUnit_UpdateWeaponParam(int32 Character);
int32 PlayerUnit_CalcEquipmentWeight(int32 Character);
int32 PlayerUnit_UpdateEqWeight(int32 Character);
// A resource id of the main (bMain non-zero) or sub weapon: the first model
// when bFirst is non-zero, else the second; -1 for an empty slot.
int32 PlayerUnit_GetEquipmentModel(int32 Character, int32 bMain, int32 bFirst);

int32 PlayerUnit_CheckEquipment_CanNotEquip_Main(int32 Key);
int32 PlayerUnit_CheckEquipment_CanNotEquip_Sub(int32 Character, int32 Key);
int32 PlayerUnit_CheckEquipment_CanNotEquip_BreedOnly(int32 Breed, int32 Key);
int32 PlayerUnit_CheckEquipment_CanNotEquip_CharaOnly(int32 Character, int32 Key);
int32 PlayerUnit_CheckEquipment_CanNotEquip_Accessory(int32 Key);
int32 Script_PlayerUnit_CheckEquipment_CanNotAdd_SubSlot(int32 Character);
int32 Script_PlayerUnit_CanNotSwapMainSubWeapon(int32 Character);
int32 PlayerUnit_SwapEquipment_Check_CanSwap(int32 Character, int32 Kind, int32 StockKey);

// Initial equipment and items of a character from its unit_battle_pc row.
int32 PlayerUnit_Init_Equipment(int32 Character, int32 Pc);
int32 PlayerUnit_Init_Item(int32 Character, int32 Pc);
// 0 written, 1 refused.
int32 Init_Unit_Equipment_Weapon(int32 Character, int32 Kind, int32 Key, int32 Level);
int32 Init_Unit_Equipment_Weapon_Raw(int32 Character, int32 Kind, int32 Key, int32 Level, int32 Exp);
int32 PlayerUnit_AutoEquip_DaijiEq(int32 Character);

// The key item characters 5, 162 and 228 wear when the party owns it; -1 for
// another character.
int32 PlayerUnit_FixedKeyItem(int32 Character);
