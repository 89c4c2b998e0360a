// The world: the actors of the loaded map and its streamed levels, ticked
// once a frame in the engine's order.
#pragma once

#include "Platform/Core/Object/ObjectModel.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/Controller.h"
#include "Platform/Engine/EngineGlobals.h"

#include <array>
#include <functional>
#include <map>
#include <memory>

class AGameInfo;
class FCanvas;
class FPhysicsScene;
class FSceneInterface;
class FWorldCollision;
class ULevel;
class UWorld;
struct FCheckResult;
enum class EInputEvent : uint8;

// Something that draws into the viewport after the scene, from a slot of the
// world's drawable table.
class FWorldDrawable
{
public:
    virtual ~FWorldDrawable() = default;
    virtual void Draw(FCanvas* Canvas) = 0;
};

// The places in the world's life where the game adds its steps; an empty
// slot adds nothing.
struct FWorldHooks
{
    // World tick: first step (raw delta) and last step (dilated delta).
    std::function<void(float RawDeltaSeconds)> TickStart;
    std::function<void(float DeltaSeconds)> TickEnd;
    // The factor the effect clocks advance by (1 when empty).
    std::function<float()> EffectTimeScale;
    // Per-actor pass after the actor tick: the effect status of a mesh.
    std::function<void(USkeletalMeshComponent* Mesh)> SendMeshStatus;
    // Around the particle render-data update (the world's pending particle
    // components send their frame's data to the rendering thread).
    std::function<void()> PreParticleUpdate;
    std::function<void()> PostParticleUpdate;
    // After the world's own steps, before its end-of-tick steps.
    std::function<void(float DeltaSeconds)> WorldTick;
    // The game tick, after the world tick and the pending-level work.
    std::function<void(float DeltaSeconds)> GameTick;
    // A world's life.
    std::function<void(UWorld*)> WorldCreated;          // its world info exists, nothing has begun play
    std::function<void(UWorld*)> WorldBeginPlay;        // first begin-play, before the actors begin play
    std::function<void(UWorld*)> WorldBeganPlay;        // first begin-play, after the actors began play
    std::function<void(UWorld*)> WorldCleanup;          // before the actors are torn down
    std::function<void(UWorld*, ULevel*)> LevelAdded;   // a streamed level is in the world
    std::function<void(UWorld*, ULevel*)> LevelRemoved; // a streamed level is about to leave
    std::function<void(AActor*)> ActorDestroyed;        // an actor is about to be destroyed
};
FWorldHooks& GetWorldHooks();
#define GWorldHooks (GetWorldHooks())

// Set when a level joins the world (map load or streamed level); the
// viewport draw clears it.
extern bool GLevelsChanged;

// A streamed level: a map's actors and its Kismet sequence, inside a world.
class ULevel : public UObject
{
    DECLARE_CLASS(ULevel, UObject, CLASS_None, Engine)
    DECLARE_WITHIN(UWorld)

public:
    static void StaticRegisterProperties(UClass*);

    FName LevelName; // the map it was loaded from
    TArray<AActor*> Actors;
    // The level's root sequence (the first object of the map whose class is
    // "Sequence" or a subclass of it); null when the map has none.
    UObject* GameSequence = nullptr;
};

// The world's settings actor; every world has one.
class AWorldInfo : public AActor
{
    DECLARE_CLASS(AWorldInfo, AActor, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // The pending map change: PrepareMapChange starts loading the named
    // levels (as maps); once every one is in, the change is ready and
    // CommitMapChange asks the world to swap them in on its next pass: the
    // streamed levels not named leave, the new ones join. A level that does
    // not load is an error (GetMapChangeError): the change is dropped and the
    // world stays as it was. False when a change is already being prepared.
    bool PrepareMapChange(const TArray<FName>& LevelNames, const TArray<FName>& FlaggedLevels = {},
                          bool bFlag = false);
    // True from PrepareMapChange until the change is committed or dropped.
    bool IsPreparingMapChange() const;
    bool IsMapChangeReady() const;
    void CommitMapChange(bool bSkipStartupEvent = false, bool bSkipBeginningEvent = false);
    // Drops a change being prepared (its levels already loaded go too).
    void CancelPendingMapChange();
    const FString& GetMapChangeError() const { return MapChangeError; }

    bool bPaused = false; // the game's pause state as the world's scripts see it
    bool bBegunPlay = false;
    float TimeDilation = 1.0f;
    float MaxDeltaSeconds = 0.0f; // the dilated delta's ceiling; 0 none
    float RealTimeSeconds = 0.0f;
    float TimeSeconds = 0.0f;
    float DeltaSeconds = 0.0f;
    // Effect clocks: the real and game clocks scaled by the effect time scale.
    float VFXRealTimeSeconds = 0.0f;
    float VFXTimeSeconds = 0.0f;

private:
    friend class UWorld;
    FString MapChangeError;
};

class UWorld : public UObject
{
    DECLARE_CLASS(UWorld, UObject, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The world's frame: the clocks (the delta dilated by the world info's
    // time dilation and clamped to 0..its MaxDeltaSeconds), the actors by tick
    // group (not while paused, except those ticked when paused; pawns and
    // controllers not while the field-pause word is set) with the physics
    // step after the first group (not while paused), the tickable
    // objects, the per-actor post-tick pass, the game's world step, then
    // destroyed actors leave and a requested collection runs. Before the
    // actors (not while paused), each level's sequence steps once: the map's
    // level first, then the streamed levels; at its first step a level's
    // level-loaded events fire.
    void Tick(float DeltaSeconds);
    // Carries out a committed map change (the engine's pending-level work).
    void UpdatePendingMapChange();
    // Once: the world's first begin-play (the hooks and every actor's BeginPlay).
    void BeginPlay();
    // Before the world goes: the cleanup hook, then every actor destroyed.
    void CleanupWorld();

    // Makes an actor of Class (a subclass of AActor) in this world and calls
    // its BeginPlay. nullptr with a warning when Class is not an actor class.
    AActor* SpawnActor(UClass* Class, FName Name = NAME_None, const FVector& Location = FVector(),
                       const FRotator& Rotation = FRotator());
    template <class T> T* SpawnActor(FName Name = NAME_None)
    {
        return static_cast<T*>(SpawnActor(T::StaticClass(), Name));
    }
    // Marks the actor destroyed; it leaves the list at the end of the tick
    // (or now, outside a tick) and the collector frees it.
    void DestroyActor(AActor* Actor);

    // Keyed actors: one actor per key, made on first request.
    // GetOrSpawnKeyedActor answers the live actor of the key (whatever its
    // class) or spawns one of Class; nullptr when Class is not an actor class.
    AActor* GetOrSpawnKeyedActor(int32 Key, UClass* Class);
    AActor* FindKeyedActor(int32 Key) const;
    void DestroyKeyedActor(int32 Key);

    // Asks for a garbage collection at the end of the next tick.
    void ForceGarbageCollection() { bCollectGarbage = true; }
    bool IsGarbageCollectionRequested() const { return bCollectGarbage; }
    // Real seconds since the last purge by time; once it reaches the engine's
    // purge interval (when above 0) the tick asks for a collection and
    // starts counting again.
    float TimeSinceLastPendingKillPurge = 0.0f;
    // True when the world should not advance the game's steps: while paused.
    bool CheckStopConditions() const { return IsPaused(); }
    bool IsPaused() const;

    // The drawable table (slots 0-2), drawn in slot order after the scene.
    static constexpr int32 NumDrawableSlots = 3;
    bool SetDrawable(int32 Slot, FWorldDrawable* Drawable);
    FWorldDrawable* GetDrawable(int32 Slot) const;
    void DrawDrawables(FCanvas* Canvas) const;

    const TArray<AActor*>& GetActors() const { return Actors; }
    const TArray<ULevel*>& GetStreamingLevels() const { return StreamingLevels; }
    // The level of the map the world was loaded from (its actors as loaded);
    // null for a world not made by LoadMap.
    ULevel* GetPersistentLevel() const { return PersistentLevel; }
    // A world of the running game or of a play-in-editor session, not the
    // editor's own.
    bool IsGameWorld() const { return !GIsEditor || bPlayInEditor; }
    ULevel* FindStreamingLevel(FName LevelName) const;
    AWorldInfo* GetWorldInfo() const { return WorldInfo; }
    // The world's first game info actor, nullptr when none.
    AGameInfo* GetGameInfo() const;
    // The Index-th player controller of the world, nullptr when none.
    APlayerController* GetPlayerController(int32 Index = 0) const;
    // The world's controllers, in actor order.
    TArray<AController*> GetControllers() const;

    // The name of the map this world was loaded from.
    const FString& GetMapName() const { return MapName; }

    bool bPaused = false;             // the world's actors do not tick
    bool bPlayInEditor = false;       // made for a play-in-editor session
    int32 FieldPause = 0;             // non-zero: pawns and controllers do not tick
    FSceneInterface* Scene = nullptr; // where attached components draw; none headless
    // The effect clocks of the world info as the last draw took them.
    float VFXTimeSeconds = 0.0f;
    float VFXRealTimeSeconds = 0.0f;
    void UpdateVFXTimes();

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
    // Its components draw in InScene (none: nowhere), from the first actor's
    // begin-play on.
    static UWorld* LoadMap(const FString& Map, FString& OutError, FSceneInterface* InScene = nullptr);
    static FString MapPath(const FString& Map);
    // The map name of a URL: without "?options" and without ".umap".
    static FString MapNameOf(const FString& Url);

private:
    friend class AWorldInfo;
    struct FPendingMapChange
    {
        TArray<FName> LevelNames;
        TArray<ULevel*> Loaded;
        int32 Outstanding = 0;
        bool bActive = false;
        bool bFailed = false;
        bool bCommitRequested = false;
    };

    void AddActor(AActor* Actor);
    void PurgeDestroyedActors();
    void TickGroup(const TArray<AActor*>& Snapshot, uint8 Group, float DeltaSeconds, bool bActorsPaused);
    void PostTickPass(float DeltaSeconds);
    // Steps each level's sequence once: the map's level, then the streamed ones.
    void TickSequences(float DeltaSeconds);
    // Reads a map's text into Outer (the world or a level): its objects.
    static bool ReadMapObjects(const FString& Map, UObject* Outer, TArray<UObject*>& OutObjects,
                               FString& OutError);
    bool StartMapChange(const TArray<FName>& LevelNames);
    void OnLevelLoaded(FName LevelName, uint64 Serial);
    void DropPendingMapChange();
    void CommitPendingMapChange();
    void RemoveStreamingLevel(ULevel* Level);

    TArray<AActor*> Actors;
    TArray<ULevel*> StreamingLevels;
    AWorldInfo* WorldInfo = nullptr;
    ULevel* PersistentLevel = nullptr;
    std::map<int32, AActor*> KeyedActors;
    std::array<FWorldDrawable*, NumDrawableSlots> Drawables{};
    FPendingMapChange PendingMapChange;
    uint64 MapChangeSerial = 0;
    FString MapName;
    bool bTicking = false;
    bool bCollectGarbage = false;
    std::shared_ptr<FWorldCollision> Collision;
};

// The current world; nullptr before the start map is loaded.
extern UWorld* GWorld;
