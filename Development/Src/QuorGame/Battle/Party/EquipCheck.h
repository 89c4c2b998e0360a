// Whether a character may wear a piece, what a swap with a store row would
// do and what its parameters would become, the exchange of a worn weapon with
// a weapon-store row, and the key items worn in the special accessory slot.
//
// A unit is a t_unit_param row; slot kinds are 0 main, 1 sub, 2 accessory 1,
// 3 accessory 2; a store key is a key of the weapon store or the accessory
// store. Styles 1, 3, 5 and 6 are two-handed.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Restrictions of a piece (an equipment key): 1 when it may not be worn.
int32 EquipWeaponCheck_CanNotEquip_BreedOnly(int32 Breed, int32 Key);
int32 EquipWeaponCheck_CanNotEquip_CharaOnly(int32 Unit, int32 Key);
int32 EquipWeaponCheck_CanNotEquip_Main(int32 Key);
int32 EquipWeaponCheck_CanNotEquip_Sub(int32 Unit, int32 Key);
int32 EquipWeaponCheck_CanNotEquip_Accessory(int32 Key);
int32 EquipWeaponCheck_EqPoleWeapon_Raw(int32 Row);
int32 EquipWeaponCheck_EqPoleWeapon(int32 Unit);
int32 Script_EquipWeaponCheck_EqPoleWeapon_Quor();
int32 EquipWeaponCheck_CanNotAdd_SubSlot(int32 Unit);
int32 EquipWeaponCheck_CanNotSwapMainSubWeapon(int32 Unit);
int32 EquipWeaponCheck_CountWeaponVoidSlot();
int32 EquipWeaponCheck_CountAcceVoidSlot();
int32 EquipWeaponCheck_GetEqGlobalkey_from_PartyEqWorkGlobalkey(int32 StoreKey);
int32 EquipWeapon_Get_UnitEquipIndex(int32 PartyUnion, int32 Member, int32 bSub);

// Before a newly obtained piece is worn: -1 cannot be worn, 0 can, 1 the
// store has no room for what comes off, 2 can and both worn weapons go to the
// store, 3 (sub slot) the main piece is two-handed.
int32 EquipCheckBeforeGet(int32 Unit, int32 Slot, int32 Key);
int32 Script_EquipCheckBeforeGet(int32 Unit, int32 Slot, int32 Key);
int32 EquipCheckBeforeGet_Main(int32 Unit, int32 Slot, int32 Key);
int32 EquipCheckBeforeGet_Sub(int32 Unit, int32 Slot, int32 Key);
int32 EquipCheckBeforeGet_Accessory(int32 Unit, int32 Slot, int32 Key);

// A swap with a store row (-1: take the slot's piece off): -1 refused, 0
// allowed, 1 store full, 2 allowed and the sub piece comes off too.
int32 EquipWeaponCheck_CanSwap(int32 Unit, int32 Slot, int32 StoreKey);

// The forecast fields of the unit after such a swap: 1, or -2 when the swap
// is refused.
int32 EquipWeaponCheck_MakeForecastParam(int32 Unit, int32 Slot, int32 StoreKey);
int32 Script_EquipWeaponCheck_MakeForecastParam(int32 Unit, int32 Slot, int32 StoreKey);
int32 EquipWeaponCheck_CopyImpress(int32 Unit);
int32 EquipWeaponCheck_SetImpressEqForecast(int32 Unit, int32 Entry, int32 Impress);
int32 EquipWeaponCheck_GetImpressEqForecast(int32 Unit, int32 Entry);
int32 EquipWeaponCheck_CalcParamEqForecast(int32 Unit, int32 Param);
int32 EquipWeaponCheck_CalcApChargeEqForecast(int32 Unit);
int32 EquipWeaponCheck_CalcParamEqForecast_GetParamPlus(int32 Unit, int32 Value, int32 Kind);
int32 EquipWeaponCheck_SetParamEqForecast(int32 Unit, int32 Param, int32 Value);
int32 EquipWeaponCheck_SetApChargeEqForecast(int32 Unit, int32 Value);

// Exchange of the main (0) or sub (1) record with a weapon-store row: 0 done;
// 1 bad row; 2 the main slot would be empty; 3 both empty.
int32 EquipWeapon_ExeSwap(int32 Unit, int32 Slot, int32 StoreRow);
int32 EquipWeapon_ExeSwap_Raw(int32 Unit, int32 Slot, int32 StoreRow);
// Releases the worn model of the slot's weapon.
int32 Weapon_UnloadResident(int32 Unit, int32 Slot);

// Key items in the special accessory slot of a party member.
int32 EquipWeapon_EquipDaijiEq(int32 Unit, int32 Key);
int32 EquipWeapon_SetUnitDaijiEq(int32 Unit, int32 Key);

// Helpers of the equipment code: the style of an equipment key for a breed
// (-1 none), and whether a new piece put in the main slot takes the sub slot
// too (a two-handed piece over a pair of one-handed styles).
int32 EquipCheck_StyleOfKey(int32 Key, int32 Breed);
bool EquipCheck_NewMainTakesSubSlot(int32 Unit, int32 NewKey);
