// The field data tables the field manager holds: the global tables of
// "P_FIELD_DATA" and "P_QUEST_DATA", loaded once per manager and sorted for
// their searches, and the per-map sets of the package "<map>_DATA_000".
#pragma once

#include "Development/Src/QuorGame/Field/Data/QuorBinaryTable.h"

#include <array>

inline constexpr const TCHAR* FIELD_DATA_PACKAGE = TEXT("P_FIELD_DATA");
inline constexpr const TCHAR* QUEST_DATA_PACKAGE = TEXT("P_QUEST_DATA");

// The package of a map's sets: the map name followed by "_DATA_000".
FString MakeMapDataPackageName(const FString& Map);

// Column groups read by slot (0-7), each a fixed list of column numbers.
enum class EFieldSlotGroup : uint8
{
    Materials,          // ACTOR_MODEL texts 5-12
    LevelSetLevels,     // LEVEL_SET texts 9, 11, ... 23
    LevelSetFlags,      // LEVEL_SET ints 10, 12, ... 24
    QuestLevelLevels,   // QUEST_LEVEL_SET texts 3, 5, ... 17
    QuestLevelFlags,    // QUEST_LEVEL_SET ints 4, 6, ... 18
    EnemyParameters,    // ENEMY_PARAMETER bytes 2-9
    LocationNames,      // DATA_LOCA texts 5-12
    LocationTexts,      // DATA_LOCA texts 13, 15, 17, 19 (slots 0-3)
    LocationConditions, // DATA_LOCA conditions 14, 16, 18, 20 (slots 0-3)
    QuestFlagIds,       // QUEST_FLAG_SET ints 4, 6, ... 18
    QuestFlagValues,    // QUEST_FLAG_SET ints 5, 7, ... 19
};
inline constexpr int32 FIELD_SLOT_COUNT = 8;

// The column of slot Slot of a group; 0 (an absent column) outside the group.
int32 GetFieldSlotColumn(EFieldSlotGroup Group, int32 Slot);
const char* GetSlotText(const FQuorBinaryTable& Table, EFieldSlotGroup Group, int32 Slot);
int32 GetSlotInt(const FQuorBinaryTable& Table, EFieldSlotGroup Group, int32 Slot);
uint8 GetSlotByte(const FQuorBinaryTable& Table, EFieldSlotGroup Group, int32 Slot);

// Whether a table text stands for none: absent, or starting with '0'.
bool IsNoneText(const char* Text);

struct FQuorFieldTables
{
    FQuorBinaryTable ActorModels;      // P_FIELD_DATA.ACTOR_MODEL, sorted by text 2
    FQuorBinaryTable ModelChanges;     // P_FIELD_DATA.CHANGE_MODEL
    FQuorBinaryTable ActorProperties;  // P_FIELD_DATA.ACTOR_PROPERTY, sorted by text 2
    FQuorBinaryTable ActorAttributes;  // P_QUEST_DATA.ACTOR_ATTRIBUTE, sorted by text 1
    FQuorBinaryTable QuestLevelSets;   // P_QUEST_DATA.QUEST_LEVEL_SET
    FQuorBinaryTable EnemyDetails;     // P_FIELD_DATA.ENEMY_DETAIL, sorted by text 2
    FQuorBinaryTable EnemyParameters;  // P_FIELD_DATA.ENEMY_PARAMETER, sorted by int 1
    FQuorKeyedBinaryTable Locations;   // P_FIELD_DATA.DATA_LOCA
    FQuorKeyedBinaryTable Maps;        // P_FIELD_DATA.DATA_MAP, sorted by text 1
    FQuorBinaryTable JumpLines;        // P_FIELD_DATA.DATA_JUMPLINE
    FQuorBinaryTable StaticTimelines;  // P_FIELD_DATA.STATIC_VORL
    FQuorBinaryTable StaticSounds;     // P_FIELD_DATA.STATIC_SE
    FQuorBinaryTable QuestFlagSets;    // P_QUEST_DATA.QUEST_FLAG_SET
    FQuorBinaryTable LocationFlagSets; // P_FIELD_DATA.LOCA_FLAG_SET
    FQuorBinaryTable WorkLabels;       // <map>_DATA_000.<map>_WORK_LABEL, sorted by text 1
    FQuorKeyedBinaryTable NpcSet;      // <map>_DATA_000.<map>_NPC_SET
    FQuorKeyedBinaryTable ObjectSet;   // <map>_DATA_000.<map>_OBJ_SET
    FQuorKeyedBinaryTable EnemySet;    // <map>_DATA_000.<map>_ENE_SET
    FQuorKeyedBinaryTable LevelSet;    // <map>_DATA_000.<map>_LEVEL_SET

    // Loads every global table and sorts those searched by key; answers how
    // many failed to load (each is named in a warning).
    int32 LoadGlobalTables();
    // Loads the NPC, object, enemy, level and work-label sets of Map; false
    // when any failed (that set is then empty).
    bool LoadMapSets(const FString& Map);
};
