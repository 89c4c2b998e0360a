// The game's level initialiser, the class [Engine.Engine]
// "LevelInitializerClassName" names: the field's part of a world's first
// begin-play and of each level that joins it.
#pragma once

#include "Platform/Engine/Engine.h"

class UQuorLevelInitializer : public UQvLevelInitializer
{
    DECLARE_CLASS(UQuorLevelInitializer, UQvLevelInitializer, CLASS_None, QuorGame)

public:
    // The font the engine keeps for this purpose becomes the font manager's
    // font 3 once the font manager has one (it has none yet).
    void OnWorldBeginPlay(UWorld* World) override;
    // Outside the editor, the footstep tracks of the level's cinematics.
    void OnLevelAdded(UWorld* World, ULevel* Level) override;
    void OnLevelRemoved(UWorld* World, ULevel* Level) override;
};
