// The field's set-up of a world and of the levels that join or leave it:
// the field manager and its tables, each field level's message table and
// random-position volumes, and its field pawns.
#pragma once

#include "Platform/Core/FString.h"

class AActor;
class ULevel;
class UWorld;

// Whether a map label's kind (its last three characters) makes a field
// level: it begins with "MP", "QE" or "EV", without regard to case.
bool Level_IsFieldKind(const FString& Kind);
// A level's map label: its name cut at the first "." without the editor's play prefix.
FString Level_GetMapLabel(const ULevel* Level);

void Level_OnWorldBeginPlay(UWorld* World);
void Level_OnLevelAdded(UWorld* World, ULevel* Level);
void Level_OnLevelRemoved(UWorld* World, ULevel* Level);
// Footstep tracks of the level's cinematics (every loaded one without a level).
void Level_BuildFootstepTables(ULevel* Level);
void Level_CollectSequences();
void Level_StoreFieldPawn(AActor* Pawn);
