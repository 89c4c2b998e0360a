// The field state block: everything the field remembers across maps, battles
// and saved games, 97,136 bytes that a save carries verbatim. Little-endian,
// no header of its own (the save file has one).
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <cstddef>

inline constexpr int32 FIELD_WORK_KINDS = 16;
inline constexpr int32 FIELD_WORK_INDICES = 256;
inline constexpr int32 FIELD_INT_WORK_COUNT = FIELD_WORK_KINDS * FIELD_WORK_INDICES;
inline constexpr int32 FIELD_BOOL_WORDS_PER_KIND = 64;
inline constexpr int32 FIELD_BOOL_WORD_COUNT = FIELD_WORK_KINDS * FIELD_BOOL_WORDS_PER_KIND;
inline constexpr int32 FIELD_FLAGS_PER_BOOL_WORD = 4;
inline constexpr int32 FIELD_ACTOR_WORK_COUNT = 9371; // the last slot is the mascot's
inline constexpr int32 FIELD_ENEMY_RECORD_COUNT = 256;
inline constexpr int32 FIELD_MAP_MEMORY_RECORDS = 256;
inline constexpr int32 FIELD_MODEL_REMAP_COUNT = 16;
inline constexpr int32 FIELD_MAP_NAME_UNITS = 32;
inline constexpr uint32 FIELD_STATE_SIZE = 97136;
// Bit of an enemy record's flags that marks the record as written.
inline constexpr uint32 ENEMY_RECORD_WRITTEN = 0x40000000u;

// One field enemy's memory (120 bytes).
struct FQuorEnemyRecord
{
    int32 Reserved0;
    uint32 StateFlags;
    int32 Reserved8;
    float Location[3];
    int32 Rotation[3];
    int32 PawnValue;
    uint32 AIFlags;
    int32 AIValues[10];
    int32 AIPosition[3];
    int32 AIValue96;
    float AIFloat;
    int32 AIValue104;
    int32 AIPosition2[3];
};

// Bytes 104-119 of an enemy record, kept per map.
struct FQuorMapMemoryRecord
{
    int32 Words[4];
};

// The player camera state the player controller saves and restores.
struct FQuorCameraState
{
    float PawnLocation[3];
    int32 PawnRotation[3];
    int32 ModeValues[2];
    uint32 ModeFlags[2];
    int32 MoreModeValues[2];
    int32 ControllerRotation[3];
    int32 Distance;
};

struct FQuorFieldState
{
    int32 Head; // -1 after reset; not read by the field
    int32 IntWork[FIELD_INT_WORK_COUNT];
    uint32 BoolWork[FIELD_BOOL_WORD_COUNT];
    int32 ActorWork[FIELD_ACTOR_WORK_COUNT];
    FQuorEnemyRecord Enemies[FIELD_ENEMY_RECORD_COUNT];
    FQuorMapMemoryRecord MapMemory[2][FIELD_MAP_MEMORY_RECORDS]; // 0 previous map, 1 current map
    int32 MapMemoryRow[2];                                       // DATA_MAP rows of the blocks, -1 none
    int32 ModelRemap[FIELD_MODEL_REMAP_COUNT];
    int32 EntryNumber;
    char16_t MapName[FIELD_MAP_NAME_UNITS];
    float PlayerLocation[3];
    int32 PlayerRotation[3];
    uint8 Gap0[8];
    int32 TimedEffectId;
    float TimedEffectTime;
    uint8 Gap1[8];
    uint32 ActiveEffectMask;
    FQuorCameraState Camera;
};

static_assert(sizeof(FQuorEnemyRecord) == 120 && sizeof(FQuorCameraState) == 64);
static_assert(sizeof(FQuorFieldState) == FIELD_STATE_SIZE);
static_assert(
    offsetof(FQuorFieldState, IntWork) == 4 && offsetof(FQuorFieldState, BoolWork) == 16388 &&
    offsetof(FQuorFieldState, ActorWork) == 20484 && offsetof(FQuorFieldState, Enemies) == 57968 &&
    offsetof(FQuorFieldState, MapMemory) == 88688 && offsetof(FQuorFieldState, MapMemoryRow) == 96880 &&
    offsetof(FQuorFieldState, ModelRemap) == 96888 && offsetof(FQuorFieldState, EntryNumber) == 96952 &&
    offsetof(FQuorFieldState, MapName) == 96956 && offsetof(FQuorFieldState, PlayerLocation) == 97020 &&
    offsetof(FQuorFieldState, PlayerRotation) == 97032 && offsetof(FQuorFieldState, Gap0) == 97044 &&
    offsetof(FQuorFieldState, TimedEffectId) == 97052 &&
    offsetof(FQuorFieldState, TimedEffectTime) == 97056 && offsetof(FQuorFieldState, Gap1) == 97060 &&
    offsetof(FQuorFieldState, ActiveEffectMask) == 97068 && offsetof(FQuorFieldState, Camera) == 97072);
