/*
 * Finds selected objects by class and spawns actors of a factory's NewActorClass in GWorld at a
 * given place and rotation.
 */
#include "Platform/Engine/ActorFactory.h"

#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/World.h"

IMPLEMENT_CLASS(UActorFactory)
IMPLEMENT_CLASS(UPrimitiveComponentFactory)

UObject* FEditorSelection::GetTop(UClass* Class) const
{
    // Null entries are skipped, and when several objects match, the one selected first wins.
    for (UObject* Obj : Objects)
        if (Obj && Obj->IsA(Class))
            return Obj;
    return nullptr;
}

void UActorFactory::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UActorFactory, MenuName, CPF_None);
}

AActor* UActorFactory::CreateActor(const FVector& Location, const FRotator& Rotation, UObject*)
{
    if (!GWorld || !NewActorClass)
        return nullptr;
    return GWorld->SpawnActor(NewActorClass, NAME_None, Location, Rotation);
}

bool UActorFactory::CanCreateActor(FString& OutError)
{
    OutError.Empty();
    return NewActorClass != nullptr;
}
