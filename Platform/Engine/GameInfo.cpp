#include "Platform/Engine/GameInfo.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"

IMPLEMENT_CLASS(AGameInfo)

UClass* appGetDefaultGameInfoClass()
{
    FString ClassName;
    if (!GConfig->GetString(TEXT("Engine.GameInfo"), TEXT("DefaultGame"), ClassName, GGameIni) ||
        ClassName.IsEmpty())
        return AGameInfo::StaticClass();
    UClass* Class = FindClass(ClassName);
    if (!Class || !Class->IsChildOf(AGameInfo::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
    {
        GLog->Logf(NAME_Warning,
                   TEXT("Game info class '%s' is not a game info class; Engine.GameInfo instead"),
                   *ClassName);
        return AGameInfo::StaticClass();
    }
    return Class;
}
