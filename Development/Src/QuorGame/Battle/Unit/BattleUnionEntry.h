// Entry of unions into battle: monster groups of entry_monster_union (at
// battle start, as reinforcements and in battle events), the party's unions
// and one-unit summon unions. Entry fills the union's t_union_battle row,
// places its units on the formation board around the union's position, builds
// each unit's record, derives the union's parameters from its units and tells
// the battle host.
//
// A monster group starts at a row that is a multiple of 5; its check_num rows
// form check_num / 5 unions of 5 rows (one per unit slot). Union names are
// keys sheet << 16 | row of word_battle_union or word_character.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Plain fields of an entry_monster_union row: X(name, member, value without a row).
#define VDK_ENTRY_MONSTER_FIELDS(X)                                                                          \
    X(EntryMonsterUnion_GetFLCLimitLv, km_flc_limit_lv, 0)                                                   \
    X(EntryMonsterUnion_GetFLCAddLvMin, km_flc_add_lv_min, 0)                                                \
    X(EntryMonsterUnion_GetFLCAddLvMax, km_flc_add_lv_max, 0)
#define VDK_ENTRY_MONSTER_FIELD_DECLARE(Name, Member, None) int32 Name(int32 Row);
VDK_ENTRY_MONSTER_FIELDS(VDK_ENTRY_MONSTER_FIELD_DECLARE)
#undef VDK_ENTRY_MONSTER_FIELD_DECLARE

// Enters every union of the group: their number, or -1 (nothing entered)
// when fewer than that many enemy rows would stay free besides one.
int32 EntryMonsterUnion_EntryAllUnion(int32 Head, int32 PartyLevel, int32 X, int32 Y, int32 Angle,
                                      int32 Symbol);
// Enters one union of a group: its union index 8-15, or -1 without a free row.
int32 EntryMonsterUnion_EntryUnion(int32 UnionHead, int32 PartyLevel, int32 X, int32 Y, int32 Angle,
                                   int32 Symbol, int32 Head, int32 CreateType);
// Builds one monster unit: 1 when the slot has no monster, else 0.
int32 EntryMonsterUnion_EntryUnit(int32 Row, int32 PartyLevel, int32 Union, int32 Slot, int32 X, int32 Y,
                                  int32 Angle, int32 Jin, int32 LocalX, int32 LocalY, int32 CreateType);
// Enters a one-union group during a battle event: its union index, or -1.
int32 EntryMonsterUnion_EntryUnion_for_Event(int32 Head, int32 X, int32 Y, int32 Angle);

// Fill the union rows. -1.
int32 BattleUnionPlayer_SetupParam(int32 Union, int32 PartyUnion, int32 Type, int32 Name, int32 NameType,
                                   int32 X, int32 Y, int32 Z, int32 Angle, int32 BoxWidth, int32 BoxDepth,
                                   int32 Group);
int32 BattleUnionMonster_SetupParam(int32 MonsterSlot, int32 Type, int32 Name, int32 NameType, int32 X,
                                    int32 Y, int32 Z, int32 Angle, int32 Symbol, int32 Head, int32 Sort,
                                    int32 Group, int32 BoxWidth, int32 BoxDepth);
// Creates the summon union of a t_battle_sequence_list entry: unit | union
// << 16, or -1.
int32 Script_CreateBattleUnionSummon(int32 Line, int32 A, int32 B, int32 C, int32 D);
int32 BattleUnionSummon_SetupParam(int32 Line, int32 A, int32 B, int32 C, int32 D);

// Group rows.
// 0 the base monster, 1 replacement 1, 2 replacement 2 at the party level.
int32 EntryMonsterUnion_GetMonsterReplaceID(int32 Row, int32 PartyLevel);
// The leader's monster row after replacement.
int32 EntryMonsterUnion_GetUnionLeader(int32 UnionHead, int32 PartyLevel);
int32 EntryMonsterUnion_GetMonsterUnionNameID(int32 UnionHead, int32 PartyLevel);
int32 EntryMonsterUnion_GetMonsterUnionNameTypeID(int32 UnionHead, int32 PartyLevel);
// check_num / 5 of a group head (bad heads and counts reported).
int32 EntryMonsterUnion_GetUnionCount(int32 Head);
int32 EntryMonsterUnion_GetFactorCount(int32 Row);
int32 EntryMonsterUnion_GetMonsterUnionCount(int32 Count);
// 1 when the union has a name of its own (bit 15 of name_id clear).
int32 EntryMonsterUnion_IsUnionNamed(int32 UnionHead);
// Attaches the main (right hand) and sub model to the unit's pawn. -1.
int32 EntryMonsterUnion_AttachWeapon(int32 Unit, int32 MainModel, int32 SubModel);
// The packed board point of union Number (0-9) of a group on its 9-row board.
int32 Script_BattleEntryPosition_GetPositionXY(int32 First, int32 Number, int32 Interval, int32 Angle);
