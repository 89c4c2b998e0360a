/*
 * Picks the classes that the game ini names for the game info, the player controller, its input
 * and its camera. Each getter hands its section, key and base class to appGetGameIniClass, which
 * does the lookup and the checks. Nothing is kept between calls, so each call asks the config
 * again.
 */
#include "Platform/Engine/GameInfo.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/PlayerInput.h"

IMPLEMENT_CLASS(AGameInfo)

UClass* appGetGameIniClass(const TCHAR* Section, const TCHAR* Key, UClass* Base)
{
    FString ClassName;
    // An empty value counts as a missing key: Base is used without a warning.
    if (!GConfig->GetString(Section, Key, ClassName, GGameIni) || ClassName.IsEmpty())
        return Base;
    UClass* Class = FindClass(ClassName);
    // Base itself is returned without these checks, so callers pass one they can use.
    if (!Class || !Class->IsChildOf(Base) || Class->HasAnyClassFlags(CLASS_Abstract))
    {
        GLog->Logf(NAME_Warning, TEXT("%s %s: '%s' is not a %s class; %s instead"), Section, Key, *ClassName,
                   *Base->GetName(), *Base->GetPathName());
        return Base;
    }
    return Class;
}

UClass* appGetDefaultGameInfoClass()
{
    return appGetGameIniClass(TEXT("Engine.GameInfo"), TEXT("DefaultGame"), AGameInfo::StaticClass());
}

UClass* appGetPlayerControllerClass()
{
    return appGetGameIniClass(TEXT("Engine.GameInfo"), TEXT("PlayerControllerClassName"),
                              APlayerController::StaticClass());
}

UClass* appGetPlayerInputClass()
{
    return appGetGameIniClass(TEXT("Engine.PlayerController"), TEXT("InputClass"),
                              UPlayerInput::StaticClass());
}

UClass* appGetPlayerCameraClass()
{
    return appGetGameIniClass(TEXT("Engine.PlayerController"), TEXT("CameraClass"), ACamera::StaticClass());
}
