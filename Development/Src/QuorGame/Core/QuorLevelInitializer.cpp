#include "Development/Src/QuorGame/Core/QuorLevelInitializer.h"

#include "Development/Src/QuorGame/Field/QuorLevelSetUp.h"
#include "Platform/Engine/EngineGlobals.h"

IMPLEMENT_CLASS(UQuorLevelInitializer)

void UQuorLevelInitializer::OnWorldBeginPlay(UWorld* /*World*/) {}

void UQuorLevelInitializer::OnLevelAdded(UWorld* /*World*/, ULevel* Level)
{
    // Cooked levels carry their footstep tables; the game has no cooker yet.
    if (Level && !GIsEditor)
        Level_BuildFootstepTables(Level);
}

void UQuorLevelInitializer::OnLevelRemoved(UWorld* /*World*/, ULevel* /*Level*/) {}
