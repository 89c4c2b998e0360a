// The party's resident models: the models of the characters placed in the
// party's unions and of their worn weapons stay loaded between map jumps.
// is_loaded of a character holds what is resident: bit 0 its model
// (chara_pc_id, resource kind 0), bit 1 its main weapon, bit 2 its sub
// weapon. A weapon has two resources (kind 1), the model rows of its
// equipment_data row, each used when not negative.
//
// Each weapon slot is loaded and released by its own resident bit, and a
// character who needs residency is given its model whenever bit 0 is clear.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 RESIDENT_MODEL = 1 << 0;
inline constexpr int32 RESIDENT_MAIN_WEAPON = 1 << 1;
inline constexpr int32 RESIDENT_SUB_WEAPON = 1 << 2;

// Brings residency in line with the party and starts the queue when anything
// was queued; the number of resources queued.
int32 PlayerUnitResident_Refresh_At_MapJump(int32 Reason, int32 bAsync);
// Low 16 bits: pieces a refresh would load; bits 16-27: pieces it would release.
int32 PlayerUnitResident_GetLoadRequestCount_At_MapJump();
// Forgets and releases everything resident (and collects when bCollect). 0.
int32 PlayerUnitResident_TrashAll_At_MapJump(int32 bCollect);
// -1 for a negative character, 0 when nothing of it is resident, else
// releases what is resident and gives 1.
int32 PlayerUnitResident_ReleaseUnitResident(int32 Character);
// Queue the model and both worn weapons (the resident bits unchanged).
int32 PlayerUnitResident_AddQueueUnit(int32 Character);
int32 PlayerUnitResident_AddQueueUnion(int32 PartyUnion);
int32 PlayerUnitResident_AddQueueAll();
int32 PlayerUnitResident_UnLoadUnit(int32 Character);
int32 PlayerUnitResident_UnLoadUnion(int32 PartyUnion);
// Queue or release the resources of two worn-weapon records (-1 none); the
// number of resources handled.
int32 PlayerUnitResident_AddQueueUnitWeapons(int32 Character, int32 MainRecord, int32 SubRecord);
int32 PlayerUnitResident_UnLoadUnitWeapons(int32 Character, int32 MainRecord, int32 SubRecord);
int32 __PlayerUnitResident_CtrlUnitWeapons(int32 Character, int32 MainRecord, int32 SubRecord,
                                           int32 bRelease);
// For each switch set: clears the slot's resident bit and releases the
// slot's weapon.
int32 PlayerUnitResident_Unload_UnitWeapon(int32 Character, int32 bMain, int32 bSub);
// The load-queue built-ins.
int32 PlayerUnitResident_ClearLoadQueue();
int32 PlayerUnitResident_LoadStart(int32 bAsync);
int32 PlayerUnitResident_IsLoadFinish();
int32 PlayerUnitResident_StartGarbageCollection();
// Nothing to do. 0.
int32 PlayerUnitResident_LoadAll();
int32 PlayerUnitResident_UnLoadAll();
