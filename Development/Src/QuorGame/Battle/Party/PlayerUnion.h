// The party unions (t_union_param rows 0-7): slots kept consistent with the
// characters' union_id, identity and name, values summed or averaged from
// the members, counts, the force-add flag and the closing of gaps.
//
// Invariant of the slot operations: the character in slot s of union u has
// union_id u; a character taken out of a slot has union_id -1. Functions
// without a result return -1; a union outside the sheet changes nothing.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Slots and membership. A slot outside 0-4 is reported and gives -1.
int32 PlayerUnion_GetUnit(int32 PartyUnion, int32 Slot);
int32 PlayerUnion_GetUnitCount(int32 PartyUnion);
// The slot holding the character, or -1.
int32 PlayerUnion_SearchUnit(int32 PartyUnion, int32 Character);
// A negative character discharges the slot; slot 0 names the union and
// enables it.
int32 PlayerUnion_SetUnit(int32 PartyUnion, int32 Slot, int32 Character);
int32 Script_PlayerUnion_SetUnit(int32 PartyUnion, int32 Slot, int32 Character);
int32 PlayerUnion_DischargeUnit(int32 PartyUnion, int32 Slot);
int32 PlayerUnion_ClearMember(int32 PartyUnion);
// All five slots := -1, the characters untouched. 0.
int32 PlayerUnion_ClearResetBelongUnitId(int32 PartyUnion);
int32 Script_PlayerUnion_Discharge(int32 PartyUnion);

// Identity.
int32 PlayerUnion_SetUnionType(int32 PartyUnion, int32 Type);
int32 PlayerUnion_GetUnionType(int32 PartyUnion);
int32 PlayerUnion_SetNameType(int32 PartyUnion, int32 NameType);
int32 PlayerUnion_GetNameType(int32 PartyUnion);
int32 PlayerUnion_GetNameTypeID(int32 PartyUnion);
int32 PlayerUnion_SetEnable(int32 PartyUnion, int32 bOn);
int32 PlayerUnion_GetEnable(int32 PartyUnion);
int32 PlayerUnion_SetUnionJIN(int32 PartyUnion, int32 Formation);
int32 Script_PlayerUnion_SetUnionJIN(int32 PartyUnion, int32 Formation);
int32 PlayerUnion_GetUnionJIN(int32 PartyUnion);
int32 PlayerUnion_GetJinId(int32 PartyUnion);
int32 PlayerUnion_GetMenuSortId(int32 PartyUnion);
int32 Script_PlayerUnion_SetSortIdx(int32 PartyUnion, int32 SortId);
// hero_point00..12 for K 0-12, else 0.
int32 PlayerUnion_GetHeroPoint(int32 PartyUnion, int32 K);
// name_type := 0x240000 + the leader's name word row.
int32 PlayerUnion_CalcSetNameType(int32 PartyUnion);
// Id >= 0 is stored, a negative id takes the leader's name form; a union of
// at most one member stores 1.
int32 PlayerUnion_SetNameTypeID(int32 PartyUnion, int32 Id);
int32 PlayerUnion_ClearInfo(int32 PartyUnion);

// Values.
int32 PlayerUnion_ClearParam(int32 PartyUnion);
int32 PlayerUnion_CalcNowParam(int32 PartyUnion);
int32 PlayerUnion_CalcBaseParam(int32 PartyUnion);
int32 PlayerUnion_SetJinBtlImpress(int32 PartyUnion);
int32 PlayerUnion_UpdateUnitJinParam(int32 PartyUnion);
// The four steps above in order: impresses, members, base values, now values.
int32 PlayerUnion_UpdateParam(int32 PartyUnion);
int32 PlayerUnion_UpdateParamAll();
// The enhanced formation applied, or -1.
int32 PlayerUnion_UpdateParamSpecialJin(int32 PartyUnion);

// Counts over unions 0-7.
int32 PlayerUnion_GetEnableCount();
int32 PlayerUnion_GetEnableCount_without_Guest();
int32 PlayerUnion_GetGuestUnionCount();
int32 PlayerUnion_GetEmptyCount();
int32 PlayerUnion_GetEmptyUnion();
int32 PlayerUnion_GetLeaderUnitCount(int32 PartyUnion);
int32 PlayerUnion_GetTrooperUnitCount(int32 PartyUnion);
int32 PlayerUnion_GetLeaderUnitCountAll();
int32 PlayerUnion_GetTrooperUnitCountAll();
int32 PlayerUnion_GetReserveLeaderUnitCount();
int32 PlayerUnion_GetReserveTrooperUnitCount();
int32 PlayerUnion_IsContainGuestUnion();

// Force-add flag.
int32 PlayerUnion_SetForceAddFlag(int32 PartyUnion, int32 Value);
int32 PlayerUnion_GetForceAddFlag(int32 PartyUnion);
int32 PlayerUnion_ResetForceAddFlag(int32 PartyUnion);
int32 PlayerUnion_ResetForceAddFlagAll();
int32 PlayerUnion_IsExistForceAddUnion();

// Renumbers the enabled unions' menu_sort_id 0, 1, ... with guest unions last.
int32 PlayerUnion_ReAssignSortId_by_UnitRemove();
// Moves each normal union down over the disabled unions below it.
int32 Script_PlayerUnion_StuffUp();

// Debug: copies a union row onto another; the dump prints nothing.
int32 DebugPlayerUnion_CopyTest(int32 To, int32 From);
int32 DebugPlayerUnion_DumpUnionParam(int32 PartyUnion);
