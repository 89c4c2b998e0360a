// Building the battle parameters of a monster unit from its unit_battle_monster
// row, its level, its union's formation and its slot in it; the level drawn
// for a monster at entry; the compact breed codes of the unit record.
//
// Every operation returns -1 unless it says otherwise; a unit outside the
// record or a monster row outside unit_battle_monster is reported and nothing
// is built.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Builds everything, with HpPercent percent of the formation HP.
int32 BattleUnit_MakeParam_Mons(int32 Unit, int32 Monster, int32 Level, int32 Formation, int32 Slot,
                                int32 HpPercent);
// The base layer with the equipment slots.
int32 BattleUnit_MakeParam_MonsBase(int32 Unit, int32 Monster, int32 Level);
// unit_class and the class's bonuses in impression slots 4-7, repeats as -1.
int32 BattleUnit_MakeParam_MonsClass(int32 Unit, int32 Monster);
int32 BattleUnit_MakeParam_MonsBase_UnitParam(int32 Unit, int32 Monster, int32 Level);
int32 BattleUnit_MakeParam_MonsBase_EqParam(int32 Unit, int32 Monster);
// The main weapon; a label or level outside the design data is warned of and
// the slot gives nothing.
int32 BattleUnit_MakeParam_MonsBase_EqParam_MainSlot(int32 Unit, int32 Monster);
int32 BattleUnit_MakeParam_MonsBase_EqParam_SubSlot(int32 Unit, int32 Monster);
int32 BattleUnit_MakeParam_MonsBase_EqParam_SubWeapon(int32 Unit, int32 Monster);
int32 BattleUnit_MakeParam_MonsBase_EqParam_Shield(int32 Unit, int32 Monster);
// The formation layer; the formation's attack and defence corrections are
// folded into the base values 100-103.
int32 BattleUnit_MakeParam_MonsJin(int32 Unit, int32 Monster, int32 Level, int32 Formation, int32 Slot);
int32 BattleUnit_MakeParam_MonsBattleParam(int32 Unit, int32 HpPercent);

// The level of a monster entering with the entry_monster_union row Entry: a
// draw from Lowest to Highest, raised to the level following Reference, 1-255.
int32 BattleUnit_MakeParam_GetMonsLevel(int32 Lowest, int32 Highest, int32 Entry, int32 Reference);
// The level that follows Reference under the row's limit and offsets; 0 for
// none (and for a row outside entry_monster_union, reported).
int32 BattleUnit_MakeParam_GetFuzzyLv(int32 Entry, int32 Reference);

// Raw breed 17-49 to 1-33 and raw category 4-16 to 1-13 (0 otherwise), and back
// (-1 otherwise).
int32 BattleUnit_MakeParam_Mons_ConvertBreed(int32 RawBreed);
int32 BattleUnit_MakeParam_Mons_ConvertBreedCategory(int32 RawCategory);
int32 BattleUnit_MakeParam_Mons_ConvertBreed_to_Slabel_sUNIT_BREED(int32 Breed);
int32 BattleUnit_MakeParam_Mons_ConvertBreedCategory_to_Slabel_sUNIT_BREED(int32 Category);

// Steps shared with the summon builder.
//
// The equipment of a main and a sub slot (rows of equipment_data and levels
// -9 to 9), the breed that picks the shield type, and what a warning names.
struct FBattleUnitEquipSlots
{
    int32 Main;
    int32 MainLevel;
    int32 Sub;
    int32 SubLevel;
    int32 Breed;
    const char* BadLabelWarning; // takes the label and SourceRow
    const char* BadLevelWarning; // takes the level and SourceRow
    int32 SourceRow;
};
void BattleUnitBuild_MainSlot(int32 Unit, const FBattleUnitEquipSlots& Slots);
void BattleUnitBuild_SubSlot(int32 Unit, const FBattleUnitEquipSlots& Slots);
void BattleUnitBuild_SubWeapon(int32 Unit, const FBattleUnitEquipSlots& Slots);
void BattleUnitBuild_Shield(int32 Unit, const FBattleUnitEquipSlots& Slots);
// Impression slot 8 := the front or rear bonus of the formation at Slot.
void BattleUnitBuild_SetJinImpress(int32 Unit, int32 Formation, int32 Slot);
// Each base value 100-103 := base x the formation's correction / 100.
void BattleUnitBuild_FoldJinEqParam(int32 Unit, int32 Formation, int32 Slot);
