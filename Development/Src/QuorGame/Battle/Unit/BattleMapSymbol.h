// What a battle leaves for the field: the map symbols whose monsters were all
// destroyed, the count of battles per location, and each unit's return
// position. Also the retired union script entries of the function table.
//
// Every function takes and returns int32; one without a result returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 DESTROY_SYMBOL_FREE = 255;
// Location row standing for a map that matches no location, and the counter
// row used when no valid counter is known.
inline constexpr int32 BATTLE_LOCATION_NONE = 67;
inline constexpr int32 BATTLE_LOCATION_COUNT_NONE = 70;
inline constexpr int32 BATTLE_LOCATION_COUNT_MAX = 32000;

// ---- Destroyed symbols ----

int32 Battle_DestroySymbolInfo_Reset();
// Appends a symbol; a full list is reported and keeps its rows.
int32 Battle_DestrySymbolInfo_AddRaw(int32 Symbol);
// Records the symbol of a beaten enemy union unless a living enemy union
// shares it: 1 recorded, 0 shared, -1 nothing to record.
int32 Battle_DestrySymbolInfo_Add(int32 Union);
// Appends the distinct symbols of the living enemy unions.
int32 Battle_DestrySymbolInfo_Add_By_Animate();

// ---- Battle locations ----

int32 BattleLocation_GetBattleLocationCountIndex(int32 Location);
int32 BattleLocation_GetType();
int32 BattleLocation_IsBattleField();
int32 BattleLocation_AddCount();
int32 BattleLocationCount_IsInValidIndex(int32 Row);
int32 BattleLocationCount_GetCount(int32 Row);
int32 BattleLocationCount_GetCount_Raw(int32 Row);
int32 BattleLocationCount_GetSpecialMargeCount(int32 Row);
int32 BattleLocationCount_AddCount(int32 Row);
int32 DebugBattleLoactionCount_CheckDataValidation();

// ---- Return positions ----

// ret_pos_x << 16 | (ret_pos_y & 0xFFFF); -1 for a unit outside the sheet.
int32 Script_GetUnitRetPosition_Direct(int32 Unit);
// 0, or 1 for a unit outside the sheet.
int32 Script_SetUnitRetPosition_Direct(int32 Unit, int32 X, int32 Y);

// ---- Retired entries: report and return -1 ----

int32 Script_DetectUnionCollision(int32 A, int32 B);
int32 Script_LockUpUnion(int32 A, int32 B);
int32 Script_FarAtackUnion(int32 A, int32 B);
int32 Script_UnionMoveLostTarget(int32 A);
