// Battle parameters of monsters (and of units built from monster data): the
// readers of a unit_battle_monster row, and its values at a battle level
// grown through the growth table as a party character's are, with the
// impressions of the battle unit's own add_impress slots.
//
// A monster row outside its sheet is reported and reads the value an entry
// gives for an invalid type. Parameter types, impression kinds and bands are
// those of UnitParamAccess.h and UnitParamGrowth.h.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Row readers. Equipment of slot 0-3 (-1 for another slot), level of slot 0
// or 1 (0 for another), and the equipment's global key (-1 unless the row is
// an equipment_data row).
int32 UnitBtlMons_GetCharaId(int32 Mons);
int32 UnitBtlMons_GetCLass(int32 Mons);
int32 UnitBtlMons_GetEquip(int32 Mons, int32 Slot);
int32 UnitBtlMons_GetEquipLevel(int32 Mons, int32 Slot);
int32 UnitBtlMons_GetEquipGlobalkey(int32 Mons, int32 Slot);
int32 UnitBtlMons_GetEqStyle(int32 Mons);
// Base value of the type times 100; 0 for another type.
int32 UnitBtlMons_GetBaseParam(int32 Mons, int32 Type);
// Growth type of the level's band; 0 from level 256 on and for another type.
int32 UnitBtlMons_GetBaseParamGrowthType(int32 Mons, int32 Type, int32 Level);
int32 UnitBtlMons_GetBaseApCharge(int32 Mons);
int32 UnitBtlMons_GetBaseAttrDef(int32 Mons, int32 Type);
int32 UnitBtlMons_GetBaseAtkTypeDef(int32 Mons, int32 Type);
int32 UnitBtlMons_GetBaseTension(int32 Mons);
int32 UnitBtlMons_GetTensionStyle(int32 Mons);
// Breed and breed category of the monster's character; -1 without one.
int32 UnitBtlMons_GetBreed(int32 Mons);
int32 UnitBtlMons_GetBreedCategory(int32 Mons);
// The same of a unit_characters row (a row outside the sheet is reported).
int32 UnitBtlMons_GetBreed_Raw(int32 Character);
int32 UnitBtlMons_GetBreedCategory_Raw(int32 Character);
// Attribute attack 200-203 of a battle_specials_attribute row; 0 otherwise.
int32 UnitBtlMons_GetWeaponAttrAtk(int32 Attribute, int32 Id);
// Weapon value 100-105 of an equipment_data row at a level; 0 otherwise.
int32 UnitBtlMons_GetWeaponParam(int32 Equipment, int32 Level, int32 Id);

// Impression gain over slots 0-7 (now) or 0-8 (formation) of battle unit Unit.
int32 UnitBtlMons_CalcParamPlus_Now(int32 Unit, int32 Base, int32 Kind);
int32 UnitBtlMons_CalcParamPlus_Jin(int32 Unit, int32 Base, int32 Kind);

// Values of monster row Mons for battle unit Unit (whole units).
int32 UnitBtlMons_CalcParam_Base(int32 Unit, int32 Mons, int32 Level, int32 Type);
int32 UnitBtlMons_CalcApCharge_Base(int32 Unit, int32 Mons, int32 Level);
int32 UnitBtlMons_CalcAttrDef_Base(int32 Unit, int32 Mons, int32 Type);
int32 UnitBtlMons_CalcAtkTypeDef_Base(int32 Unit, int32 Mons, int32 Type);
// Formation values: STR, MGC and SPD are scaled by the position percent of
// the slot in the formation; AP charge and defences are not.
int32 UnitBtlMons_CalcParam_Jin(int32 Unit, int32 Mons, int32 Level, int32 Formation, int32 Slot, int32 Type);
int32 UnitBtlMons_CalcApCharge_Jin(int32 Unit, int32 Mons, int32 Level);
int32 UnitBtlMons_CalcAttrDef_Jin(int32 Unit, int32 Mons, int32 Type);
int32 UnitBtlMons_CalcAtkTypeDef_Jin(int32 Unit, int32 Mons, int32 Type);
