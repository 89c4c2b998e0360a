// The world: the actors of the loaded map, ticked once a frame.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Core/Object/ObjectModel.h"

#include <memory>

class AGameInfo;
class APawn;
class UPrimitiveComponent;
class UWorld;
class FPhysicsScene;
class FWorldCollision;
struct FCheckResult;

// How an actor moves each physics step (ActorPhysics.cpp).
enum EPhysics : uint8
{
    PHYS_None = 0,
    PHYS_Walking = 1,
    PHYS_Falling = 2,
    PHYS_Rotating = 5,
    PHYS_Interpolating = 7,
    PHYS_RigidBody = 10,
};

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

    // Placement, collision and movement (ActorPhysics.cpp, WorldCollision.cpp).
    virtual APawn* GetAPawn() { return nullptr; }
    virtual bool IsVolumeBrush() const { return false; }
    virtual float GetMaxStepHeight() const { return 35.0f; }
    virtual float GetGroundSpeed() const { return 600.0f; }
    virtual float GetWalkableFloorZ() const { return 0.7f; }
    void SetPhysics(uint8 NewPhysics);
    void SetCollision(bool bNewCollideActors, bool bNewBlockActors);
    void SetBase(AActor* NewBase, FName NewBaseBone = NAME_None);
    // One step of the actor's physics mode.
    void performPhysics(float DeltaSeconds);
    // Delta turned along a second wall met while sliding along a first.
    virtual void TwoWallAdjust(const FVector& DesiredDir, FVector& Delta, const FVector& HitNormal,
                               const FVector& OldHitNormal, float HitTime);
    virtual void Landed(const FVector& /*HitNormal*/, AActor* /*FloorActor*/) {}
    virtual void HitWall(const FVector& /*HitNormal*/, AActor* /*Wall*/) {}

    FVector Location;
    FRotator Rotation;
    uint8 Physics = PHYS_None;
    FVector Velocity;
    FVector Acceleration;
    FRotator RotationRate;
    AActor* Base = nullptr;
    FName BaseBone;
    UPrimitiveComponent* CollisionComponent = nullptr;
    bool bCollideActors = false; // takes part in traces and moves of actors
    bool bBlockActors = false;   // stops moving actors and blocking-only traces
    bool bCollideWorld = false;  // its moves stop at the level
    bool bWorldGeometry = false; // part of the level

protected:
    void physWalking(float DeltaSeconds);
    void physFalling(float DeltaSeconds);
    void physRotating(float DeltaSeconds);
    // Finds the floor below; false (and falling) when there is none within a step.
    bool FindFloor(float DeltaSeconds);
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

    // Traces, moves and the physics step (WorldCollision.cpp). A check
    // answers true when the path is clear; Hit then has Time 1.
    bool SingleLineCheck(FCheckResult& Hit, AActor* SourceActor, const FVector& End, const FVector& Start,
                         uint32 TraceFlags, const FVector& Extent = FVector(), void* SourceLight = nullptr);
    // Every hit along Start..End, nearest first, up to and including the first
    // hit of the level; true when there is at least one.
    bool MultiLineCheck(TArray<FCheckResult>& OutHits, const FVector& End, const FVector& Start,
                        const FVector& Extent, uint32 TraceFlags, AActor* SourceActor,
                        void* SourceLight = nullptr);
    // Sweeps the actor's collision by Delta; it stops short of what blocks it.
    // False when there is no actor.
    bool MoveActor(AActor* Actor, const FVector& Delta, const FRotator& NewRotation, uint32 MoveFlags,
                   FCheckResult& Hit);
    // Moves the actors with physics and steps the rigid bodies, in fixed steps.
    void TickPhysics(float DeltaSeconds);
    FPhysicsScene& GetPhysicsScene();
    FWorldCollision& GetCollision();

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
    std::shared_ptr<FWorldCollision> Collision;
};

// The current world; nullptr before the start map is loaded.
extern UWorld* GWorld;
