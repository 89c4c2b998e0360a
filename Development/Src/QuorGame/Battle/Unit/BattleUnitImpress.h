// A unit's impressions: up to eleven rows of battle_specials_impress held in
// the add_impress slots of its record (-1 empty), and the sums and tests over
// them that the calculation, status control and the AI ask for.
//
// Slots 0-3 equipment (party record slots for characters), 4-7 class bonuses,
// 8 the formation place, 9 the chosen command, 10 the current action.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 UNIT_IMPRESS_SLOT_COUNT = 11;
inline constexpr int32 UNIT_IMPRESS_SLOT_COMMAND = 9;
inline constexpr int32 UNIT_IMPRESS_SLOT_ACTION = 10;

// Slot 0-10 of the unit; another slot reports and writes nothing (gives -1).
int32 BattleUnit_SetBtlImpress(int32 Unit, int32 Slot, int32 Impress);
int32 BattleUnit_GetBtlImpress(int32 Unit, int32 Slot);
// 1 when one of the slots holds Impress.
int32 BattleUnit_IsImpressXX(int32 Unit, int32 Impress);

// Sum of parameter Code over every filled slot, or over slots 9 and 10 only.
// A slot that names no row adds -1.
int32 BattleUnit_MakeParam_GetImpressHosei(int32 Unit, int32 Code);
int32 BattleUnit_MakeParam_GetCommandActHosei(int32 Unit, int32 Code);

// Special against a breed or breed category: 1 when a filled slot's row names
// it, and the sum of the values of the slots that do.
int32 BattleUnit_MakeParam_CheckSpBreed(int32 Unit, int32 Breed);
int32 BattleUnit_MakeParam_GetSpBreedNum(int32 Unit, int32 Breed);
int32 BattleUnit_MakeParam_CheckSpBreedCategory(int32 Unit, int32 Category);
int32 BattleUnit_MakeParam_GetSpBreedCategoryNum(int32 Unit, int32 Category);
// 1 when a filled slot's row repeals the unit status / union status.
int32 BattleUnit_MakeParam_GetRepealUnitStatus(int32 Unit, int32 Status);
int32 BattleUnit_MakeParam_GetRepealUnionStatus(int32 Unit, int32 Status);
