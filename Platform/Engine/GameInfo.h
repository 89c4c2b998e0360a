// The game info: the actor that holds a world's game rules. A map may hold
// one; otherwise the world makes one of the class the game ini names.
#pragma once

#include "Platform/Engine/World.h"

class AGameInfo : public AActor
{
    DECLARE_CLASS(AGameInfo, AActor, CLASS_None, Engine)

public:
    static const TCHAR* StaticConfigName() { return TEXT("Game"); }
};

// The class [Engine.GameInfo] "DefaultGame" of the game ini names, or
// AGameInfo when the key is missing or names no game info class (with a warning).
UClass* appGetDefaultGameInfoClass();
