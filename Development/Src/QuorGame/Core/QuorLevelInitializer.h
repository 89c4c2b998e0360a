// The game's level initialiser, the class [Engine.Engine]
// "LevelInitializerClassName" names: the field's set-up of a world's first
// begin-play and of each level that joins it.
#pragma once

#include "Platform/Engine/Engine.h"

// Until the field manager exists it adds nothing to the base's steps.
class UQuorLevelInitializer : public UQvLevelInitializer
{
    DECLARE_CLASS(UQuorLevelInitializer, UQvLevelInitializer, CLASS_None, QuorGame)
};
