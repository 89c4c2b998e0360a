#include "Development/Src/QuorGame/Field/QuorLevelSetUp.h"

#include "Development/Src/QuorGame/Field/Data/QuorFieldUtility.h"
#include "Development/Src/QuorGame/Field/Footstep/QuorTrackFootstep.h"
#include "Development/Src/QuorGame/Field/Manager/QuorField.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldPawns.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorPawnSpawn.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/World.h"

namespace
{
bool IsBenchmark()
{
    return AskFieldLink(GetFieldLinks().IsBenchmarkMap, false);
}

// The message table of a field level, loaded or unloaded.
void LoadLevelMessages(const FString& Label, const FMapLabelParts& Parts)
{
    CallFieldLink(GetFieldLinks().LoadLevelMessages, Label + TEXT("_MSG"), Parts.Kind.Left(2).ToUpper());
}

// Steps 2-5 of a field level's set-up: its random-position volumes and the
// replacement of its dummy pawns by field pawns.
void SetUpFieldLevelActors(ULevel* Level)
{
    Level_CollectSequences();
    Spawn_ReplaceLevelDummies(Level, Level_GetMapLabel(Level));
}
} // namespace

bool Level_IsFieldKind(const FString& Kind)
{
    const FString Letters = Kind.Left(2).ToUpper();
    return Letters == TEXT("MP") || Letters == TEXT("QE") || Letters == TEXT("EV");
}

FString Level_GetMapLabel(const ULevel* Level)
{
    return Level ? GetMapBaseName(Level->LevelName.ToString() + TEXT(".")) : FString();
}

void Level_OnWorldBeginPlay(UWorld* World)
{
    if (!GQuorField)
        CreateQuorField();
    if (IsBenchmark() || !World)
        return;
    UQuorField* Field = GQuorField;
    Field->SetUpDataTables();
    Field->ResetFieldManager();
    Field->SpawnFieldActor(World);
    Field->SpawnMascot(World);
    Field->RegisteredActors.clear();
    Field->RandomVolumes.clear();
    Field->ApplyPlayerModelChange();
    Field->ApplyPlayerCollision(nullptr);
    TArray<ULevel*> Levels = World->GetStreamingLevels();
    if (World->GetPersistentLevel())
        Levels.insert(Levels.begin(), World->GetPersistentLevel());
    for (ULevel* Level : Levels)
    {
        const FString Label = Level_GetMapLabel(Level);
        const FMapLabelParts Parts = SplitMapLabel(Label);
        if (Level == World->GetPersistentLevel())
            Field->EnterMap(Label.Left(8));
        if (!Level_IsFieldKind(Parts.Kind))
            continue;
        LoadLevelMessages(Label, Parts);
        SetUpFieldLevelActors(Level);
    }
    // The registries and the location's music, once the location is known.
    Field->OnWorldBeginPlay();
}

void Level_OnLevelAdded(UWorld* World, ULevel* Level)
{
    if (!World || !Level || !World->IsGameWorld())
        return;
    const FString Label = Level_GetMapLabel(Level);
    const FMapLabelParts Parts = SplitMapLabel(Label);
    if (!Level_IsFieldKind(Parts.Kind))
        return;
    LoadLevelMessages(Label, Parts);
    if (Parts.Number == TEXT("0000"))
        return;
    SetUpFieldLevelActors(Level);
    // The level is set up: the player arrives at the pending start.
    if (GQuorField)
        GQuorField->PlacePlayerAtStart(Level, -1);
}

void Level_OnLevelRemoved(UWorld* World, ULevel* Level)
{
    if (!World || !Level || !World->IsGameWorld())
        return;
    const FString Label = Level_GetMapLabel(Level);
    if (!Level_IsFieldKind(SplitMapLabel(Label).Kind))
        return;
    CallFieldLink(GetFieldLinks().UnloadLevelMessages, Label + TEXT("_MSG"));
    if (SplitMapLabel(Label).Number == TEXT("0000"))
        return;
    // The level's field actors go; its enemies keep their state first.
    const TArray<AActor*> Actors = World->GetActors();
    for (AActor* Actor : Actors)
    {
        auto* Pawn = Cast<AQuorPawnFieldBase>(Actor);
        if (!Pawn || Pawn->bDeleteMe || Pawn->MapLabel != Label)
            continue;
        if (Pawn->PawnKind >= OBJKIND_Npc && Pawn->PawnKind <= OBJKIND_Gimmick)
            Spawn_DestroyActor(Pawn);
        else
            Level_StoreFieldPawn(Pawn);
    }
}

void Level_BuildFootstepTables(ULevel* Level)
{
    BuildFootstepTracks(Level);
}

void Level_CollectSequences()
{
    // The sequence list serves the dummies' replacement, which comes with
    // the field population.
}

void Level_StoreFieldPawn(AActor* Actor)
{
    auto* Pawn = Cast<AQuorPawnFieldBase>(Actor);
    if (!Pawn || !GQuorField)
        return;
    FQuorEnemyRecord* Record = GQuorField->GetEnemyRecord(Pawn);
    if (Record && Spawn_KeepsPawnStates())
    {
        // The pawn's flags carry the stored mark too, so that the
        // actor-destroyed step writes the same word.
        if (!(Pawn->Flags1 & PAWNRECORD_Bit20))
            Pawn->Flags1 |= PAWNRECORD_StoredState;
        Record->StateFlags = Pawn->Flags1;
        StoreActorTransform(*Pawn, Record->Location, Record->Rotation);
        Record->PawnValue = Pawn->AIValue;
        if (GQuorField->EventHoldFlag)
        {
            // Held by an event: the pawn stays without its controller.
            Pawn->ModeValue = 0;
            if (AController* Controller = Pawn->Controller)
            {
                Controller->ProcessEvent(FName(TEXT("UnPossess")));
                Spawn_DestroyActor(Controller);
            }
            return;
        }
    }
    // Destroying it runs the field's actor-destroyed step, which stores an
    // enemy outside an encounter in the map memory.
    Spawn_DestroyActor(Pawn);
}
