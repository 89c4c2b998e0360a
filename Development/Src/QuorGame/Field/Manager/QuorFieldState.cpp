// The field state block's save, load and reset, the enemy records and the
// per-map memory of enemies.
#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Saving and loading copy the block as raw bytes with no swapping, so another byte order would
// change the layout of a save.
static_assert(std::endian::native == std::endian::little, "the field state block is little-endian");

int32 UQuorField::SaveFieldState(std::span<uint8> Out)
{
    if (Out.size() < FIELD_STATE_SIZE)
        return 0;
    // The name with its terminator; the rest of the field keeps what it held.
    const std::u16string_view Name = CurrentMapName.Str();
    // One unit is held back for the terminator: of a 40-unit name the first 31 are kept.
    const size_t Units = std::min<size_t>(Name.size(), FIELD_MAP_NAME_UNITS - 1);
    std::copy_n(Name.data(), Units, State->MapName);
    State->MapName[Units] = u'\0';
    // Must come before the copy, or the save would carry the records of an earlier moment.
    StorePlayerAndEnemies();
    std::memcpy(Out.data(), State.get(), FIELD_STATE_SIZE);
    return 1;
}

int32 UQuorField::LoadFieldState(std::span<const uint8> In)
{
    // A short buffer is refused before anything is changed.
    if (In.size() < FIELD_STATE_SIZE)
        return 0;
    std::memcpy(State.get(), In.data(), FIELD_STATE_SIZE);
    bApplyPlayerModelChange = true;
    bSavedPlayerTransformValid = true;
    bRestorePlayerAfterLoad = true;
    RestorePlayerControllerEffects();
    bMusicMuted = false;
    bAmbientMuted = false;
    return 1;
}

FString UQuorField::GetStateMapName() const
{
    const char16_t* Begin = State->MapName;
    // The search stops at 32 units, so a loaded name without a terminator cannot run into the next
    // field.
    const char16_t* End = std::find(Begin, Begin + FIELD_MAP_NAME_UNITS, u'\0');
    return FString(std::u16string(Begin, End));
}

void UQuorField::ResetFieldState()
{
    bSavedPlayerTransformValid = false;
    bRestorePlayerAfterLoad = false;
    FQuorFieldState& S = *State;
    std::fill(std::begin(S.IntWork), std::end(S.IntWork), 0);
    std::fill(std::begin(S.BoolWork), std::end(S.BoolWork), 0u);
    std::fill(std::begin(S.ActorWork), std::end(S.ActorWork), 0);
    std::memset(S.Enemies, 0, sizeof(S.Enemies));
    std::memset(&S.Camera, 0, sizeof(S.Camera));
    std::memset(S.MapMemory, 0, sizeof(S.MapMemory));
    // GetMapMemoryRecord accepts row 0, so a zero here would make the cleared memory pass for that
    // map's; -1 matches none.
    S.MapMemoryRow[0] = S.MapMemoryRow[1] = -1;
    RebuildModelRemap();
    std::fill(std::begin(S.PlayerLocation), std::end(S.PlayerLocation), 0.0f);
    std::fill(std::begin(S.PlayerRotation), std::end(S.PlayerRotation), 0);
    S.EntryNumber = -1;
    S.Head = -1;
    StateTail = -1;
    ResetPlayerControllerStarts();
}

void UQuorField::RebuildModelRemap()
{
    // Cleared even when the table is not loaded, so no old mapping survives.
    std::fill(std::begin(State->ModelRemap), std::end(State->ModelRemap), 0);
    const FQuorBinaryTable& Changes = Tables.ModelChanges;
    if (!Changes.IsLoaded())
        return;
    // Each row gives the change slot of its first label the row of its second.
    for (uint32 R = 0; R < Changes.GetRowCount(); ++R)
    {
        const char* From = Changes.GetTextAt(int32(R), 2);
        const char* To = Changes.GetTextAt(int32(R), 3);
        if (From && To)
            SetChangeModel(FString::FromUtf8(From), FString::FromUtf8(To));
    }
}

void UQuorField::StoreLiveEnemies()
{
    if (!GWorld)
        return;
    for (AActor* Actor : GWorld->GetActors())
    {
        auto* Enemy = Cast<AQuorPawnFieldEnemy>(Actor);
        // Pawns of the kinds from OBJKIND_Npc to OBJKIND_Gimmick can share this class but get no
        // record here.
        if (!Enemy || Enemy->bDeleteMe ||
            (Enemy->PawnKind >= OBJKIND_Npc && Enemy->PawnKind <= OBJKIND_Gimmick))
            continue;
        FQuorEnemyRecord* Record = GetEnemyRecordByIndex(Enemy->PawnId);
        if (!Record)
            continue;
        // The extra bit tells a stored record from a zeroed one even if the enemy's own flags are
        // 0; flags of 5 become 0x40000005.
        Record->StateFlags = Enemy->Flags1 | ENEMY_RECORD_WRITTEN;
        StoreActorTransform(*Enemy, Record->Location, Record->Rotation);
        Record->PawnValue = Enemy->AIValue;
        // The enemy's field AI writes its float straight into this record, so
        // the record already holds the controller's value.
    }
}

FQuorEnemyRecord* UQuorField::GetEnemyRecord(AActor* Actor)
{
    const AQuorPawnFieldEnemy* Enemy = Cast<AQuorPawnFieldEnemy>(Actor);
    return Enemy ? GetEnemyRecordByIndex(Enemy->PawnId) : nullptr;
}

FQuorEnemyRecord* UQuorField::GetEnemyRecordByIndex(int32 EnemyIndex)
{
    return EnemyIndex >= 0 && EnemyIndex < FIELD_ENEMY_RECORD_COUNT ? &State->Enemies[EnemyIndex] : nullptr;
}

int32 UQuorField::SelectCurrentMapRow()
{
    // Success leaves the map table on the found row, and callers read their columns from it right
    // after.
    if (CurrentMapName.IsEmpty() || !Tables.Maps.SelectMap(CurrentMapName.Str()))
        return -1;
    return Tables.Maps.GetCurrentRowIndex();
}

const FQuorMapMemoryRecord* UQuorField::GetMapMemoryRecord(int32 EnemyIndex)
{
    if (EnemyIndex < 0 || EnemyIndex >= FIELD_MAP_MEMORY_RECORDS)
        return nullptr;
    const int32 Row = SelectCurrentMapRow();
    if (Row < 0)
        return nullptr;
    // The current block is tried first. After a rotation from row 5 to row 8 the rows are {5, 8}:
    // while the current map is still row 5, block 0 answers, and once it is row 8, block 1 does.
    for (const int32 Block : {1, 0})
        if (State->MapMemoryRow[Block] == Row)
            return &State->MapMemory[Block][EnemyIndex];
    return nullptr;
}

void UQuorField::StoreMapMemoryRecord(int32 EnemyIndex, const FQuorMapMemoryRecord& Record)
{
    // Writes go to the current block alone; an index outside it is dropped silently.
    if (EnemyIndex >= 0 && EnemyIndex < FIELD_MAP_MEMORY_RECORDS)
        State->MapMemory[1][EnemyIndex] = Record;
}

void UQuorField::RotateMapMemory(const FString& TargetMap)
{
    // The copy must precede the clearing. What block 0 held before is lost, so the memory reaches
    // back one map.
    std::memcpy(State->MapMemory[0], State->MapMemory[1], sizeof(State->MapMemory[1]));
    State->MapMemoryRow[0] = State->MapMemoryRow[1];
    std::memset(State->MapMemory[1], 0, sizeof(State->MapMemory[1]));
    const bool bSelected = Tables.Maps.SelectMap(TargetMap.Str());
    // An unknown target gets -1, which no lookup matches because negative rows are refused there.
    // A found one stays selected in the map table.
    State->MapMemoryRow[1] = bSelected ? Tables.Maps.GetCurrentRowIndex() : -1;
}
