// The world: the actors of the loaded map, ticked once a frame.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"

class AGameInfo;
class UPlayerInput;
class UWorld;
enum class EInputEvent : uint8;

class AActor : public UObject
{
    DECLARE_CLASS(AActor, UObject, CLASS_None, Engine)
    DECLARE_WITHIN(UWorld)

public:
    static void StaticRegisterProperties(UClass*);

    // Once, after the actor is in the world (spawned or loaded with the map).
    virtual void BeginPlay() {}
    virtual void Tick(float DeltaSeconds);

    UWorld* GetWorld() const;

    bool bDeleteMe = false;    // destroyed; leaves the actor list at the end of the tick
    bool bHasAudio = false;    // the actor carries sound
    bool bAudioPaused = false; // its sound is paused
    bool bTickWhenPaused = false;
};

// The world's settings actor; every world has one.
class AWorldInfo : public AActor
{
    DECLARE_CLASS(AWorldInfo, AActor, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    bool bPaused = false; // the game's pause state as the world's scripts see it
};

// The local player's controller. Script events reach it by name
// (ProcessEvent), e.g. "SetPauseEventQuor".
class APlayerController : public AActor
{
    DECLARE_CLASS(APlayerController, AActor, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // Makes the player input (a UPlayerInput) when there is none.
    virtual void InitInputSystem();
    // The input entry: events go to the player input (made on first use).
    virtual bool InputKey(int32 ControllerId, FName Key, EInputEvent Event, float AmountDepressed = 1.0f,
                          bool bGamepad = false);
    virtual bool InputAxis(int32 ControllerId, FName Key, float Delta, float DeltaTime,
                           bool bGamepad = false);

    UPlayerInput* PlayerInput = nullptr;
};

class UWorld : public UObject
{
    DECLARE_CLASS(UWorld, UObject, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // Ticks the actors (not while paused, except those ticked when paused),
    // then the tickable objects, then drops destroyed actors.
    void Tick(float DeltaSeconds);

    // Makes an actor of Class (a subclass of AActor) in this world and calls
    // its BeginPlay. nullptr with a warning when Class is not an actor class.
    AActor* SpawnActor(UClass* Class, FName Name = NAME_None);
    template <class T> T* SpawnActor(FName Name = NAME_None)
    {
        return static_cast<T*>(SpawnActor(T::StaticClass(), Name));
    }
    // Marks the actor destroyed; it leaves the list at the end of the tick
    // (or now, outside a tick) and the collector frees it.
    void DestroyActor(AActor* Actor);

    const TArray<AActor*>& GetActors() const { return Actors; }
    AWorldInfo* GetWorldInfo() const { return WorldInfo; }
    // The world's first game info actor, nullptr when none.
    AGameInfo* GetGameInfo() const;
    // The Index-th player controller of the world, nullptr when none.
    APlayerController* GetPlayerController(int32 Index = 0) const;

    // The name of the map this world was loaded from.
    const FString& GetMapName() const { return MapName; }

    bool bPaused = false; // the world's actors do not tick

    // Loads "..\QuorGame\Maps\<Map>.umap" (Map without any ".umap"
    // extension or "?options"): a text of actors ("Begin Object
    // Class=<ActorClass> Name=<Name>" ... "End Object"). Every world gets a
    // world info actor, a game info (of the game ini's default class when the
    // map holds none) and one player controller. nullptr and OutError when
    // the file is missing or does not read; nothing of it stays in memory.
    static UWorld* LoadMap(const FString& Map, FString& OutError);
    static FString MapPath(const FString& Map);
    // The map name of a URL: without "?options" and without ".umap".
    static FString MapNameOf(const FString& Url);

private:
    void AddActor(AActor* Actor);
    void PurgeDestroyedActors();

    TArray<AActor*> Actors;
    AWorldInfo* WorldInfo = nullptr;
    FString MapName;
    bool bTicking = false;
};

// The current world; nullptr before the start map is loaded.
extern UWorld* GWorld;
