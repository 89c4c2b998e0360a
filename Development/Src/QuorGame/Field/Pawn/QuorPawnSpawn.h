// Field pawns built from the designers' dummies: each dummy of a field level
// is replaced by a pawn made from the field tables, with its model,
// collision, parameters and first AI state, and every Kismet reference to
// the dummy moves to the new pawn.
#pragma once

#include "Platform/Core/FString.h"

class AActor;
class AQuorPawnBase;
class AQuorPawnFieldBase;
class AQuorPawnFieldDummyBase;
class ULevel;
class UObject;

// Record flags of a field enemy.
inline constexpr uint32 PAWNRECORD_StoredState = 0x4000000;
inline constexpr uint32 PAWNRECORD_Bit20 = 0x100000;
inline constexpr uint32 PAWNRECORD_Defeated = 0x400000;
inline constexpr uint32 PAWNRECORD_KeepMask = 0xEC3FFFFF;
inline constexpr uint32 PAWNRECORD_FlagA = 0x1000000;
inline constexpr uint32 PAWNRECORD_FlagB = 0x2000000;
// AI values a spawned enemy starts with: a fresh record, a defeated one.
inline constexpr int32 PAWN_AI_VALUE_FRESH = 10;
inline constexpr int32 PAWN_AI_VALUE_DEFEATED = 11;

// Kinds 1-4: the pawn of the dummy's set row; null when the set has none.
AQuorPawnFieldBase* Spawn_FieldCharacter(const FString& MapLabel, AQuorPawnFieldDummyBase* Dummy);
// The other kinds: the enemy of the dummy's id; null when the set has none.
AQuorPawnFieldBase* Spawn_FieldObject(const FString& MapLabel, AQuorPawnFieldDummyBase* Dummy);
// The field enemy pawn of the world that stands for the dummy's id; null when none.
AQuorPawnFieldBase* Spawn_FindFieldEnemy(AQuorPawnFieldDummyBase* Dummy);
void Spawn_RedirectReferences(UObject* NewObject, UObject* OldObject);
// Mesh, animation sets and tree, then the materials of the rows (the current rows of the tables).
void Spawn_ApplyModel(int32 ModelRow, AQuorPawnBase* Pawn, int32 PropertyRow, bool bFlag);
void Spawn_StartAI(AQuorPawnFieldBase* Pawn);
void Spawn_DestroyActor(AActor* Actor);
// A level's random-position volumes registered, then every dummy replaced and
// destroyed; MapLabel is the level's label ("TST_0010_MP0"), the sets' first text.
void Spawn_ReplaceLevelDummies(ULevel* Level, const FString& MapLabel);
// Whether the field keeps pawn states: an encounter is active and the jump kind is not 1.
bool Spawn_KeepsPawnStates();
