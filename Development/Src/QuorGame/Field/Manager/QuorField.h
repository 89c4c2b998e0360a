// The field manager `UQuorField`: one per world, reached through GQuorField.
// Declared here as far as the data tables, the work store and the field
// state block need it; the manager's own steps (creation, tick, map jump,
// streaming) come with their Parts.
#pragma once

#include "Development/Src/QuorGame/Field/Data/QuorFieldTables.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldState.h"
#include "Platform/Core/Object/Object.h"

#include <array>
#include <memory>
#include <span>

class AActor;

// Numeric work ids: below 100000 int work, from 100000 bool work; kind id / 1000, index id % 1000.
inline constexpr int32 WORK_ID_BOOL_BASE = 100000;
inline constexpr int32 WORK_ID_KIND_STRIDE = 1000;
// Packed work ids (data tables): kind in bits 24-31, 0x1000 marks a bool work.
inline constexpr int32 PACKED_WORK_BOOL_BIT = 0x1000;
// GetWorkIdByLabel's answer for an unknown label.
inline constexpr int32 WORK_ID_UNKNOWN_LABEL = -99999;
// The boolean kind that answers the party question instead of stored flags.
inline constexpr int32 PARTY_WORK_KIND = 2;
inline constexpr int32 PARTY_LABEL_COUNT = 41;

class UQuorField : public UObject
{
    DECLARE_CLASS(UQuorField, UObject, CLASS_Transient, QuorGame)

public:
    UQuorField();

    FQuorFieldTables Tables;

    // The map the field stands on (8 characters, "TSW_0000"); the map jump sets it.
    FString CurrentMapName;
    // The player input's movement and look values of the last update:
    // move vertical, move horizontal, look vertical, look horizontal.
    std::array<float, 4> PlayerInputValues{};
    // Flags the load sets for the next map jump, and the sound mutes it clears.
    bool bApplyPlayerModelChange = false;
    bool bSavedPlayerTransformValid = false;
    bool bRestorePlayerAfterLoad = false;
    bool bMusicMuted = false;
    bool bAmbientMuted = false;

    // Work store. Positions are kind x 256 + index; one outside the arrays
    // reads 0 and drops the write, with a warning. Kinds are masked to their
    // low 22 bits on read and 24 bits on write.
    int32 GetIntWork(int32 Kind, int32 Index) const;
    void SetIntWork(int32 Kind, int32 Index, int32 Value);
    // 0 or 1; kind 2 answers GetPartyMemberFlag (also -1).
    int32 GetBoolWork(int32 Kind, int32 Index) const;
    // The flag's word after the write (0 when dropped).
    uint32 SetBoolWork(int32 Kind, int32 Index, bool bOn);
    int32 GetWorkById(int32 Id) const;
    void SetWorkById(int32 Id, int32 Value);
    // A negative packed id reads 0 and is never written.
    int32 GetWorkByPackedId(int32 Packed) const;
    void SetWorkByPackedId(int32 Packed, int32 Value);
    // -1 (reads) or nothing (writes) when the label table is not loaded or
    // lacks the label.
    int32 GetWorkByLabel(const FString& Label);
    void SetWorkByLabel(const FString& Label, int32 Value);
    int32 GetWorkIdByLabel(const FString& Label);
    bool FindWorkByLabel(const FString& Label, int32& OutKind, int32& OutIndex, bool& bOutBool);
    // Sets the current map's visited work (DATA_MAP column 13).
    void MarkMapVisited();
    void ApplyQuestFlagSet();
    void ClearLocationFlagSet();
    // Keep the four carry-over works through a new-game reset.
    void SaveCarryOverWorks();
    void RestoreCarryOverWorks();
    // Actor works of placed NPCs and objects; a slot outside reads 0.
    int32 GetActorWork(int32 Slot) const;
    void SetActorWork(int32 Slot, int32 Value);

    // Field state block.
    static uint32 GetFieldStateSize() { return FIELD_STATE_SIZE; }
    // 1, or 0 when Out is shorter than the block (nothing written).
    int32 SaveFieldState(std::span<uint8> Out);
    // 1, or 0 when In is shorter than the block (nothing changed).
    int32 LoadFieldState(std::span<const uint8> In);
    void ResetFieldState();
    // The saved map name, read within its 32 units.
    FString GetStateMapName() const;
    const FQuorFieldState& GetState() const { return *State; }
    FQuorFieldState& GetState() { return *State; }
    // The word kept right behind the block (-1 after reset).
    int32 GetStateTail() const { return StateTail; }

    // The record of a field enemy pawn; null for any other actor.
    FQuorEnemyRecord* GetEnemyRecord(AActor* Actor);
    FQuorEnemyRecord* GetEnemyRecordByIndex(int32 EnemyIndex);
    // The current map's memory of an enemy (block 1, then block 0), or null.
    const FQuorMapMemoryRecord* GetMapMemoryRecord(int32 EnemyIndex);
    void StoreMapMemoryRecord(int32 EnemyIndex, const FQuorMapMemoryRecord& Record);
    // On a change of map: block 1 becomes block 0; block 1 is emptied and
    // belongs to TargetMap's DATA_MAP row (-1 when it has none).
    void RotateMapMemory(const FString& TargetMap);
    // The DATA_MAP row of CurrentMapName, selected; -1 when none.
    int32 SelectCurrentMapRow();

    // Keeps an object from garbage collection until the list is released.
    void KeepObject(UObject* Object);
    void ReleaseKeptObjects();
    const TArray<UObject*>& GetKeptObjects() const { return KeptObjects; }
    void AddReferencedObjects(TArray<UObject*>& Out) override;

private:
    // Least bodies until the player side and the field pawns are built: they
    // store the player's transform, the controller's camera and effects and
    // the enemies' records into the block, and give them back.
    void StorePlayerAndEnemies() {}
    void RestorePlayerControllerEffects() {}
    void ResetPlayerControllerStarts() {}

    void RebuildModelRemap();

    std::unique_ptr<FQuorFieldState> State;
    int32 StateTail = -1;
    std::array<int32, 4> CarryOverWorks{};
    TArray<UObject*> KeptObjects;
};

// The current field manager; null before the first world.
extern UQuorField* GQuorField;

// 1 when the character of party label Index is in the party, 0 when not, -1
// for an index outside 0-40, the "None" entry or a label with no battle unit.
int32 GetPartyMemberFlag(int32 Index);
// The party labels (index 0-40, the last "None").
const char* GetPartyMemberLabel(int32 Index);
// Whether the battle player character of a model label is in the party set
// (1 or 0), -1 when no battle unit has that label. Installed by the party
// code; with none installed no label has a battle unit.
using FPartyMemberQuery = int32 (*)(const FString& ModelLabel);
void SetPartyMemberQuery(FPartyMemberQuery Query);
