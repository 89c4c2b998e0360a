// The global effect actor (keyed world actor 1): it owns the running
// top-level timelines, the timelines with a post-physics update and the
// queued sounds, and advances and ends every play once a
// frame (TickVorl, from the manager's GameStep).
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/WorldCollision.h"

#include <memory>

class AQuorMenuSkeletalMeshActor;
class AVFXGlobalActor;
class AVFXVorlCameraActor;
class FCanvas;
class UAudioComponent;
class UObject;
class UPrimitiveComponent;
class USkeletalMeshComponent;
class UVFXTrackInstanceDirector;
class USoundCue;
class UVFXVorl;
class UVFXVorlComponent;

// Serials of plays: 1..2147483647, then 1 again.
inline constexpr int32 VORL_SerialMax = 2147483647;
// Serials of queued sounds wrap to 1 after this one.
inline constexpr int32 VORL_SoundSerialMax = 0x7fffffef;
// Seconds of timeline ticking added to the game's play time at once.
inline constexpr float VORL_PlayTimeStep = 60.0f;

// A sound the battle script started: music, a voice played at once, or a
// voice queued until its resident data is loaded (playing once it is).
enum class EVorlSoundState : uint8
{
    Music = 0,
    Voice = 1,
    Playing = 2,
    Waiting = 3,
};

struct FVorlQueuedSound
{
    EVorlSoundState State = EVorlSoundState::Waiting;
    int32 Number = -1; // the music's number; -1 for voices and stopped music
    int32 Serial = 0;
    int32 RequestSerial = -1; // the resident request it waits for; -1 once started
    AActor* Actor = nullptr;  // where it plays (may be null)
    UAudioComponent* Audio = nullptr;
    USoundCue* Cue = nullptr;
    FName CueName;
};

// A model of the menu screens (a character or a weapon): its actor, the
// actor's mesh component and the effect bound to it. A slot without an
// actor is free.
struct FVorlMenuModel
{
    AQuorMenuSkeletalMeshActor* Actor = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
    UVFXVorlComponent* Effect = nullptr;
    int32 EquipmentModelRow = -1; // the weapon's row; -1 for a character
};

// A debug text and tile drawn once by the next viewport draw.
struct FVorlDebugText
{
    int32 X = 0;
    int32 Y = 0;
    FString Text;
};
struct FVorlDebugTile
{
    float X = 0.0f;
    float Y = 0.0f;
    float SizeX = 0.0f;
    float SizeY = 0.0f;
    FLinearColor Color;
};

// The next serial after Counter: 1..Max, never 0 nor negative.
int32 NextVorlSerial(int32 Counter, int32 Max);

// Runs a global effect actor's post-physics pass after its world's
// physics steps, from the first registered timeline on; leaves the world's
// list when it goes.
class FVorlPostPhysicsLink : public FPostPhysicsReceiver
{
public:
    explicit FVorlPostPhysicsLink(AVFXGlobalActor& InActor) : Actor(InActor) {}
    ~FVorlPostPhysicsLink() override;
    FVorlPostPhysicsLink(const FVorlPostPhysicsLink&) = delete;
    FVorlPostPhysicsLink& operator=(const FVorlPostPhysicsLink&) = delete;
    void Register(UWorld* World);
    bool IsRegistered() const { return !Collision.expired(); }
    void PostPhysicsUpdate(float DeltaSeconds) override;

private:
    AVFXGlobalActor& Actor;
    std::weak_ptr<FWorldCollision> Collision;
};

class AVFXGlobalActor : public AActor
{
    DECLARE_CLASS(AVFXGlobalActor, AActor, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // The frame's work: play time, the time-scale chain over the advance and
    // finish passes, the battle view step, queued sounds, the sweep of
    // finished components and plays. Answers 1.
    int32 TickVorl(float Delta);
    // The post-physics update of the registered timelines (the draw hook).
    void DrawHookTick(float Delta);

    // Appends when absent; answers the entry. The world's physics steps
    // then run the post-physics pass (the draw hook no longer does).
    UVFXVorlComponent* AddPostPhysicsVorl(UVFXVorlComponent* Component);
    // The post-physics update of every instance of the registered timelines.
    void RunPostPhysicsPass(float Delta);
    static UVFXVorlComponent* GetTopParentVorl(UVFXVorlComponent* Component);
    // Unit A, then unit B when set, of every attached play still running.
    void CollectRunningUnits(TArray<AActor*>& Out) const;
    // Every instance of TrackClass (or a kind derived from it) in the plays
    // whose caster is Owner, and in their nested plays, terminated and removed.
    void StopVorlTracksOfOwner(AActor* Owner, UClass* TrackClass);
    // Every component leaves the actor: attached ones are detached first.
    void DetachAllComponents();
    // A sound of CueName waiting for resident request RequestSerial at
    // Actor; answers its serial.
    int32 QueueSound(FName CueName, AActor* Actor, int32 RequestSerial);
    // The serial the next sound takes (the counter moves on).
    int32 TakeNextSoundSerial();
    // The first sound of Serial, or null.
    FVorlQueuedSound* FindQueuedSound(int32 Serial);
    // Every queued sound's cue let go and audio removed; the queue emptied.
    void ReleaseQueuedSounds();
    // The serial the next play takes (the counter moves on).
    int32 TakeNextSerial();

    // Every camera track instance of the actor's plays stopped; the camera
    // cut reset.
    void StopAllVorl();
    // With the play's camera-handover flag: its camera track instances (and
    // those of its nested plays) terminated and removed.
    static void StopVorlCameraInstances(UVFXVorlComponent* Component);
    // Whether another running play's director (not Director; with
    // bIncludeFinished also a finished one) has Pawn as a unit.
    bool IsPawnInOtherVorl(const UVFXTrackInstanceDirector* Director, const AActor* Pawn,
                           bool bIncludeFinished) const;
    // Whether another running play's caster has Mesh and lists AnimSet.
    bool IsMeshInOtherVorl(const UVFXVorlComponent* Component, const UPrimitiveComponent* Mesh,
                           const UObject* AnimSet) const;
    // Draws every queued debug tile, then every queued text, and empties both.
    void DrawDebugQueue(FCanvas* Canvas);

    // Only while the game runs; appended when absent.
    void RegisterPawn(AActor* Pawn);
    // Every registered pawn with actor flag bit 0 not yet in Out, appended.
    void CollectFlaggedPawns(TArray<AActor*>& Out) const;
    // The frame's battle steps (VFXGlobalActorBattle.cpp): the host's centres,
    // the actor pass, and the lead camera timeline's unit.
    void UpdateBattleCentres();
    void RunActorPass();
    void RetargetLeadUnit();

    AVFXVorlCameraActor* CameraActor = nullptr;
    TArray<AActor*> RegisteredPawns;
    TArray<UVFXVorlComponent*> PostPhysicsVorls;
    TArray<UVFXVorlComponent*> RunningVorls; // null slots are dropped by the tick
    int32 SerialCounter = 0;
    int32 CurrentSerial = -1;   // a play EndBattle ends; -1 when none
    float PlayTime = 0.0f;      // seconds not yet added to the game's play time
    float TimelineClock = 0.0f; // every tick's delta, summed
    TArray<AActor*> DisplayActors;
    TArray<AActor*> HiddenObstacles;
    UVFXVorl* BattleTestAsset = nullptr;
    UVFXVorlComponent* BattleTestComponent = nullptr;
    int32 SoundSerial = 0;
    TArray<FVorlQueuedSound> QueuedSounds;
    // The timeline built-ins' plays: the union camera and the all-union run.
    int32 UnionCameraSerial = -1;
    int32 AllUnionRunSerial = -1;
    // The menu models, by the slot index the menu screens hold.
    TArray<FVorlMenuModel> MenuModels;
    TArray<FVorlDebugText> DebugTexts;
    TArray<FVorlDebugTile> DebugTiles;
    FVorlPostPhysicsLink PhysicsLink{*this};

private:
    void TickQueuedSounds();
    void SweepComponents();
    void TickRunningList();
};
