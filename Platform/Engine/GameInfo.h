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

// The class a key of the game ini names: Base when the key is missing, or
// (with a warning) when it names no concrete class derived from Base.
UClass* appGetGameIniClass(const TCHAR* Section, const TCHAR* Key, UClass* Base);
// The class [Engine.GameInfo] "DefaultGame" names, else AGameInfo.
UClass* appGetDefaultGameInfoClass();
// The local player's controller class: [Engine.GameInfo] "PlayerControllerClassName",
// else APlayerController.
UClass* appGetPlayerControllerClass();
// A player controller's input and camera classes: [Engine.PlayerController]
// "InputClass" and "CameraClass", else UPlayerInput and ACamera.
UClass* appGetPlayerInputClass();
UClass* appGetPlayerCameraClass();
