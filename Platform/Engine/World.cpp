#include "Platform/Engine/World.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameInfo.h"
#include "Platform/Engine/Tickable.h"
#include "Platform/Engine/WorldCollision.h"

#include <algorithm>

UWorld* GWorld = nullptr;

IMPLEMENT_CLASS(AActor)
IMPLEMENT_CLASS(AWorldInfo)
IMPLEMENT_CLASS(APlayerController)
IMPLEMENT_CLASS(UWorld)

void AActor::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AActor, bHasAudio, CPF_Edit);
    VDK_PROPERTY(AActor, bTickWhenPaused, CPF_Edit);
    VDK_PROPERTY(AActor, bDeleteMe, CPF_Transient);
    VDK_PROPERTY(AActor, bAudioPaused, CPF_Transient);
    appRegisterActorPhysicsProperties();
}

void AActor::Tick(float) {}

UWorld* AActor::GetWorld() const
{
    return Cast<UWorld>(GetOuter());
}

void AWorldInfo::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AWorldInfo, bPaused, CPF_Transient);
}

void UWorld::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UWorld, Actors, CPF_Transient);
    VDK_PROPERTY(UWorld, WorldInfo, CPF_Transient);
}

void UWorld::Tick(float DeltaSeconds)
{
    const bool bActorsPaused = bPaused || (GEngine && GEngine->IsPaused());
    bTicking = true;
    // Actors spawned during the pass tick from the next frame.
    const size_t Count = Actors.size();
    for (size_t I = 0; I < Count && I < Actors.size(); ++I)
    {
        AActor* Actor = Actors[I];
        if (!Actor || Actor->bDeleteMe || Actor->IsPendingKill())
            continue;
        if (bActorsPaused && !Actor->bTickWhenPaused)
            continue;
        Actor->Tick(DeltaSeconds);
    }
    TickPhysics(DeltaSeconds);
    bTicking = false;
    FTickableObject::TickObjects(DeltaSeconds);
    PurgeDestroyedActors();
}

AActor* UWorld::SpawnActor(UClass* Class, FName Name)
{
    if (!Class || !Class->IsChildOf(AActor::StaticClass()))
    {
        GLog->Logf(NAME_Warning, TEXT("SpawnActor: %s is not an actor class"),
                   Class ? *Class->GetPathName() : TEXT("None"));
        return nullptr;
    }
    AActor* Actor = Cast<AActor>(StaticConstructObject(Class, this, Name));
    if (!Actor)
        return nullptr;
    AddActor(Actor);
    Actor->BeginPlay();
    return Actor;
}

void UWorld::DestroyActor(AActor* Actor)
{
    if (!Actor || Actor->bDeleteMe)
        return;
    Actor->bDeleteMe = true;
    Actor->MarkPendingKill();
    if (Actor == WorldInfo)
        WorldInfo = nullptr;
    if (!bTicking)
        PurgeDestroyedActors();
}

APlayerController* UWorld::GetPlayerController(int32 Index) const
{
    int32 Found = 0;
    for (AActor* Actor : Actors)
    {
        APlayerController* PC = Cast<APlayerController>(Actor);
        if (PC && !PC->bDeleteMe && Found++ == Index)
            return PC;
    }
    return nullptr;
}

AGameInfo* UWorld::GetGameInfo() const
{
    for (AActor* Actor : Actors)
    {
        AGameInfo* Game = Cast<AGameInfo>(Actor);
        if (Game && !Game->bDeleteMe)
            return Game;
    }
    return nullptr;
}

void UWorld::AddActor(AActor* Actor)
{
    Actors.push_back(Actor);
    if (!WorldInfo)
        WorldInfo = Cast<AWorldInfo>(Actor);
}

void UWorld::PurgeDestroyedActors()
{
    Actors.erase(std::remove_if(Actors.begin(), Actors.end(),
                                [](AActor* A) { return !A || A->bDeleteMe || A->IsPendingKill(); }),
                 Actors.end());
}

FString UWorld::MapNameOf(const FString& Url)
{
    FString Map = Url.Trim();
    const int32 Options = Map.InStr(TEXT("?"));
    if (Options != INDEX_NONE)
        Map = Map.Left(Options);
    if (Map.EndsWith(TEXT(".umap")))
        Map = Map.Left(Map.Len() - 5);
    return Map;
}

FString UWorld::MapPath(const FString& Map)
{
    return TEXT("..\\QuorGame\\Maps\\") + MapNameOf(Map) + TEXT(".umap");
}

UWorld* UWorld::LoadMap(const FString& Map, FString& OutError)
{
    const FString Name = MapNameOf(Map);
    if (Name.IsEmpty() || Name.InStr(TEXT("\\")) != INDEX_NONE || Name.InStr(TEXT("/")) != INDEX_NONE ||
        Name.InStr(TEXT("..")) != INDEX_NONE)
    {
        OutError = FString::Printf(TEXT("'%s' is not a map name"), *Map);
        return nullptr;
    }
    const FString Path = MapPath(Name);
    FString Text;
    if (!GFileManager->LoadFileToString(Text, Path))
    {
        OutError = FString::Printf(TEXT("cannot read %s"), *Path);
        return nullptr;
    }

    UWorld* World = ConstructObject<UWorld>(CreatePackage(Name));
    if (!World)
    {
        OutError = TEXT("cannot make the world");
        return nullptr;
    }
    World->MapName = Name;
    TArray<UObject*> Objects;
    FString Error;
    if (!ImportObjectsText(Text, World, Objects, Error))
    {
        UObject::StaticDestroyObject(World);
        OutError = FString::Printf(TEXT("%s: %s"), *Path, *Error);
        return nullptr;
    }
    for (UObject* Obj : Objects)
    {
        if (AActor* Actor = Cast<AActor>(Obj))
            World->AddActor(Actor);
        else
            GLog->Logf(NAME_Warning, TEXT("%s: %s is not an actor"), *Path, *Obj->GetFullName());
    }
    if (!World->WorldInfo)
        World->AddActor(ConstructObject<AWorldInfo>(World));
    if (!World->GetGameInfo())
    {
        UClass* GameInfoClass = appGetDefaultGameInfoClass();
        World->AddActor(ConstructObject<AGameInfo>(GameInfoClass, World));
        GLog->Logf(NAME_Init, TEXT("Game info: %s"), *GameInfoClass->GetPathName());
    }
    if (!World->GetPlayerController(0))
        World->AddActor(ConstructObject<APlayerController>(World));
    // Every actor is in place before any of them begins play.
    const TArray<AActor*> Loaded = World->Actors;
    for (AActor* Actor : Loaded)
        if (Actor && !Actor->bDeleteMe)
            Actor->BeginPlay();
    return World;
}
