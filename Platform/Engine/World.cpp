/*
 * Runs a world of actors: it builds one from a map's text, steps it each frame and swaps streamed
 * levels in and out. LoadMap fills the actor list and starts play; Tick then advances clocks,
 * sequences, actor groups and physics before it purges dead actors. Map changes go through
 * AWorldInfo, which fills or flags the world's pending change; queued loads complete it and
 * UpdatePendingMapChange carries it out. An actor from a map is listed both in the world and in
 * its level, so removal has to clear both. Game code joins in through the hook table, where each
 * slot is tested before its call.
 */
#include "Platform/Engine/World.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NoDestroy.h"
#include "Platform/Engine/AsyncLoading.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameInfo.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/Tickable.h"

#include <algorithm>
#include <memory>

UWorld* GWorld = nullptr;
bool GLevelsChanged = false;

IMPLEMENT_CLASS(ULevel)
IMPLEMENT_CLASS(AWorldInfo)
IMPLEMENT_CLASS(UWorld)

FWorldHooks& GetWorldHooks()
{
    // Made on the first call, so code that fills hooks during static initialisation in another
    // source file still finds a constructed table.
    static TNoDestroy<FWorldHooks> Hooks;
    return Hooks.Get();
}

void ULevel::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(ULevel, LevelName, CPF_Transient);
    VDK_PROPERTY(ULevel, Actors, CPF_Transient);
    VDK_PROPERTY(ULevel, GameSequence, CPF_Transient);
}

void AWorldInfo::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(AWorldInfo, bPaused, CPF_Transient);
    VDK_PROPERTY(AWorldInfo, TimeDilation, CPF_Edit);
    VDK_PROPERTY(AWorldInfo, MaxDeltaSeconds, CPF_Edit);
}

bool AWorldInfo::PrepareMapChange(const TArray<FName>& LevelNames, const TArray<FName>& /*FlaggedLevels*/,
                                  bool /*bFlag*/)
{
    UWorld* World = GetWorld();
    if (!World)
        return false;
    if (World->PendingMapChange.bActive)
    {
        GLog->Logf(NAME_Warning, TEXT("PrepareMapChange: a map change is already being prepared"));
        return false;
    }
    // The last error is cleared only once a new change is accepted, so a refused call leaves the
    // earlier message readable.
    MapChangeError.Empty();
    return World->StartMapChange(LevelNames);
}

bool AWorldInfo::IsPreparingMapChange() const
{
    const UWorld* World = GetWorld();
    return World && World->PendingMapChange.bActive;
}

// Ready means that a change is active and its count of outstanding loads has fallen to 0. A change
// with an empty name list is therefore ready at once, and committing it removes every streamed
// level.
bool AWorldInfo::IsMapChangeReady() const
{
    const UWorld* World = GetWorld();
    return World && World->PendingMapChange.bActive && World->PendingMapChange.Outstanding == 0 &&
           !World->PendingMapChange.bFailed;
}

// Only sets a flag; the swap waits for UpdatePendingMapChange, so actors calling this from their
// tick do not have levels removed under them. A missing world is covered too, because
// IsMapChangeReady is false without one.
void AWorldInfo::CommitMapChange(bool, bool)
{
    UWorld* World = GetWorld();
    if (!IsMapChangeReady())
    {
        GLog->Logf(NAME_Warning, TEXT("CommitMapChange: no map change is ready"));
        return;
    }
    World->PendingMapChange.bCommitRequested = true;
}

void AWorldInfo::CancelPendingMapChange()
{
    if (UWorld* World = GetWorld())
        World->DropPendingMapChange();
}

void UWorld::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UWorld, Actors, CPF_Transient);
    VDK_PROPERTY(UWorld, StreamingLevels, CPF_Transient);
    VDK_PROPERTY(UWorld, WorldInfo, CPF_Transient);
    VDK_PROPERTY(UWorld, PersistentLevel, CPF_Transient);
}

// KeyedActors and the loaded levels of a pending change are not among the registered properties,
// so they are reported to the collector here. Those levels are not in StreamingLevels until the
// commit, which leaves this as the world's own report of them.
void UWorld::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    for (const auto& [Key, Actor] : KeyedActors)
        Out.push_back(Actor);
    for (ULevel* Level : PendingMapChange.Loaded)
        Out.push_back(Level);
}

// Either the world's own flag or the engine's pause is enough. The world info's bPaused is not
// read here, so setting that alone does not stop the actors.
bool UWorld::IsPaused() const
{
    return bPaused || (GEngine && GEngine->IsPaused());
}

void UWorld::Tick(float RawDeltaSeconds)
{
    FWorldHooks& Hooks = GWorldHooks;
    if (Hooks.TickStart)
        Hooks.TickStart(RawDeltaSeconds);

    const float EffectScale = Hooks.EffectTimeScale ? Hooks.EffectTimeScale() : 1.0f;
    // Read once, after the TickStart hook and before any actor runs, so all three tick groups
    // agree on the pause state even if an actor changes it during the frame.
    const bool bActorsPaused = IsPaused();
    float DeltaSeconds = RawDeltaSeconds;
    if (WorldInfo)
    {
        WorldInfo->RealTimeSeconds += RawDeltaSeconds;
        WorldInfo->VFXRealTimeSeconds += EffectScale * RawDeltaSeconds;
        // Dilation comes first, then the floor at 0, then the ceiling. A raw delta of 0.5 with
        // dilation 2 and MaxDeltaSeconds 0.4 gives 1.0 and then 0.4. The two real-time clocks have
        // already advanced by the raw delta and ignore all of this.
        DeltaSeconds = Max(RawDeltaSeconds * WorldInfo->TimeDilation, 0.0f);
        if (WorldInfo->MaxDeltaSeconds > 0.0f)
            DeltaSeconds = Min(DeltaSeconds, WorldInfo->MaxDeltaSeconds);
        WorldInfo->DeltaSeconds = DeltaSeconds;
        // The game clocks stand still while paused, though the real-time ones above go on.
        // Unpaused, with raw delta 0.1, dilation 2, effect scale 0.5 and no ceiling, TimeSeconds
        // gains 0.2, VFXTimeSeconds 0.1 and VFXRealTimeSeconds 0.05.
        if (!bActorsPaused)
        {
            WorldInfo->TimeSeconds += DeltaSeconds;
            WorldInfo->VFXTimeSeconds += EffectScale * DeltaSeconds;
        }
    }
    else
        DeltaSeconds = Max(RawDeltaSeconds, 0.0f);

    // While this is set, DestroyActor only marks actors and leaves the lists alone, so pointers
    // and positions in them hold until the purge further down. Hooks called after it is cleared
    // get an immediate purge instead.
    bTicking = true;
    if (!bActorsPaused)
        TickSequences(DeltaSeconds);
    // Actors spawned during the tick first tick in the next frame.
    const TArray<AActor*> Snapshot = Actors;
    TickGroup(Snapshot, TG_PreAsyncWork, DeltaSeconds, bActorsPaused);
    TickPhysics(DeltaSeconds); // nothing while paused
    TickGroup(Snapshot, TG_DuringAsyncWork, DeltaSeconds, bActorsPaused);
    TickGroup(Snapshot, TG_PostAsyncWork, DeltaSeconds, bActorsPaused);
    FTickableObject::TickObjects(DeltaSeconds);
    PostTickPass(DeltaSeconds);
    bTicking = false;

    if (Hooks.PreParticleUpdate)
        Hooks.PreParticleUpdate();
    // The frame's particle render data go to the rendering thread.
    FlushPendingParticleUpdates(PPL_World);
    if (Hooks.PostParticleUpdate)
        Hooks.PostParticleUpdate();
    if (Hooks.WorldTick)
        Hooks.WorldTick(DeltaSeconds);

    // Dead actors leave the lists before any collection below, so the lists no longer refer to
    // objects the collector may free.
    PurgeDestroyedActors();
    // Counts raw seconds, so time dilation, the delta ceiling and pausing do not change how often
    // the purge comes round. An interval of 0 or less turns the timed request off, but
    // ForceGarbageCollection still works.
    TimeSinceLastPendingKillPurge += RawDeltaSeconds;
    if (GEngine && GEngine->TimeBetweenPurgingPendingKillObjects > 0.0f &&
        TimeSinceLastPendingKillPurge >= GEngine->TimeBetweenPurgingPendingKillObjects)
    {
        TimeSinceLastPendingKillPurge = 0.0f;
        bCollectGarbage = true;
    }
    if (bCollectGarbage)
    {
        // Cleared before the collection, so a request made while it runs is kept for the next
        // tick.
        bCollectGarbage = false;
        UObject::CollectGarbage();
    }
    if (Hooks.TickEnd)
        Hooks.TickEnd(DeltaSeconds);
}

// Walks the frame's snapshot and ticks the actors of one group. The dead check is made again for
// each actor and group, because an actor ticked earlier may have destroyed a later one that the
// snapshot still lists.
void UWorld::TickGroup(const TArray<AActor*>& Snapshot, uint8 Group, float DeltaSeconds, bool bActorsPaused)
{
    for (AActor* Actor : Snapshot)
    {
        if (!Actor || Actor->bDeleteMe || Actor->IsPendingKill())
            continue;
        // Groups past the last one tick with the last.
        if (Min<uint8>(Actor->TickGroup, TG_PostAsyncWork) != Group)
            continue;
        if (bActorsPaused && !Actor->bTickWhenPaused)
            continue;
        if (FieldPause != 0 && Actor->IsStoppedByFieldPause())
            continue;
        // The actor may scale the world's delta for itself; its meshes and effects get the same
        // value and so stay in step with it. The component list is copied below because a tick may
        // attach or detach components.
        const float Delta = Actor->GetDilatedDelta(DeltaSeconds);
        Actor->Tick(Delta);
        // The actor's attached skeletal meshes play their animation with it,
        // its attached particle components their effects.
        for (UActorComponent* Component : TArray<UActorComponent*>(Actor->GetComponents()))
            if (auto* Mesh = Cast<USkeletalMeshComponent>(Component); Mesh && Mesh->IsAttached())
                Mesh->TickAnimation(Delta);
            else if (auto* Effect = Cast<UParticleSystemComponent>(Component);
                     Effect && Effect->IsAttached() && Effect->GetOwner() == Actor)
                Effect->Tick(Delta);
    }
}

void UWorld::PostTickPass(float DeltaSeconds)
{
    FWorldHooks& Hooks = GWorldHooks;
    // A fresh copy rather than the tick groups' snapshot, so actors spawned during this frame get
    // the pass although they have not ticked yet. The pass has no pause check.
    const TArray<AActor*> Snapshot = Actors;
    for (AActor* Actor : Snapshot)
    {
        if (!Actor || Actor->bDeleteMe || Actor->IsPendingKill())
            continue;
        Actor->ForceUpdateComponents();
        Actor->PostWorldTick(DeltaSeconds);
        if (USkeletalMeshComponent* Mesh = Actor->GetStatusMeshComponent())
            if (Hooks.SendMeshStatus)
                Hooks.SendMeshStatus(Mesh);
        Actor->SendAttachmentVFXStatus();
    }
}

// Does nothing without a world info, since the flag that makes this a one-time step lives there. A
// call made too early therefore does not use up the world's begin-play.
void UWorld::BeginPlay()
{
    if (!WorldInfo || WorldInfo->bBegunPlay)
        return;
    FWorldHooks& Hooks = GWorldHooks;
    if (Hooks.WorldBeginPlay)
        Hooks.WorldBeginPlay(this);
    // Set before the actors run, so a nested call from an actor's BeginPlay returns at once.
    // Actors spawned inside the loop are missing from the copied list, but SpawnActor has already
    // called their BeginPlay.
    WorldInfo->bBegunPlay = true;
    // Every actor is in place before any of them begins play.
    const TArray<AActor*> Loaded = Actors;
    for (AActor* Actor : Loaded)
        if (Actor && !Actor->bDeleteMe)
            Actor->BeginPlay();
    if (Hooks.WorldBeganPlay)
        Hooks.WorldBeganPlay(this);
}

void UWorld::CleanupWorld()
{
    if (GWorldHooks.WorldCleanup)
        GWorldHooks.WorldCleanup(this);
    DropPendingMapChange();
    // A copy is needed because, outside a tick, each DestroyActor call purges Actors and would
    // invalidate a loop over the list itself.
    const TArray<AActor*> All = Actors;
    for (AActor* Actor : All)
        DestroyActor(Actor);
    for (ULevel* Level : StreamingLevels)
        Level->MarkPendingKill();
    StreamingLevels.clear();
    KeyedActors.clear();
}

AActor* UWorld::SpawnActor(UClass* Class, FName Name, const FVector& Location, const FRotator& Rotation)
{
    if (!Class || !Class->IsChildOf(AActor::StaticClass()))
    {
        GLog->Logf(NAME_Warning, TEXT("SpawnActor: %s is not an actor class"),
                   Class ? *Class->GetPathName() : TEXT("None"));
        return nullptr;
    }
    // The actor is placed and listed before BeginPlay, so that call sees its final location and
    // can find itself in the world. BeginPlay may also destroy it, in which case the pointer
    // returned is already marked bDeleteMe.
    AActor* Actor = Cast<AActor>(StaticConstructObject(Class, this, Name));
    if (!Actor)
        return nullptr;
    Actor->Location = Location;
    Actor->Rotation = Rotation;
    AddActor(Actor);
    Actor->BeginPlay();
    return Actor;
}

// The hook runs first, while the actor still has its components and its keyed entry. A null or
// already destroyed actor is ignored, so the hook does not fire again for an actor already marked.
void UWorld::DestroyActor(AActor* Actor)
{
    if (!Actor || Actor->bDeleteMe)
        return;
    if (GWorldHooks.ActorDestroyed)
        GWorldHooks.ActorDestroyed(Actor);
    Actor->bDeleteMe = true;
    for (UActorComponent* Component : TArray<UActorComponent*>(Actor->GetComponents()))
        Actor->DetachComponent(Component);
    Actor->MarkPendingKill();
    // With the pointer cleared, the next AWorldInfo passed to AddActor becomes the world's info;
    // until then Tick uses the undilated delta.
    if (Actor == WorldInfo)
        WorldInfo = nullptr;
    for (auto It = KeyedActors.begin(); It != KeyedActors.end();)
        It = It->second == Actor ? KeyedActors.erase(It) : std::next(It);
    // Outside a tick the lists shrink right here, so callers that destroy actors in a loop must
    // walk a copy.
    if (!bTicking)
        PurgeDestroyedActors();
}

AActor* UWorld::GetOrSpawnKeyedActor(int32 Key, UClass* Class)
{
    if (AActor* Found = FindKeyedActor(Key))
        return Found;
    // The key is stored only after SpawnActor returns, so a lookup of the same key from within the
    // new actor's BeginPlay does not find it yet. An entry whose actor has died is overwritten.
    AActor* Actor = SpawnActor(Class);
    if (Actor)
        KeyedActors[Key] = Actor;
    return Actor;
}

AActor* UWorld::FindKeyedActor(int32 Key) const
{
    auto It = KeyedActors.find(Key);
    // An entry can outlive its actor when something marks the actor for collection without going
    // through DestroyActor, so a dead one counts as not found.
    if (It == KeyedActors.end() || !It->second || It->second->bDeleteMe || It->second->IsPendingKill())
        return nullptr;
    return It->second;
}

void UWorld::DestroyKeyedActor(int32 Key)
{
    auto It = KeyedActors.find(Key);
    if (It == KeyedActors.end())
        return;
    AActor* Actor = It->second;
    // Erased before the destroy because DestroyActor also removes the actor's entries from this
    // map, which would leave the iterator invalid.
    KeyedActors.erase(It);
    DestroyActor(Actor);
}

bool UWorld::SetDrawable(int32 Slot, FWorldDrawable* Drawable)
{
    if (Slot < 0 || Slot >= NumDrawableSlots)
    {
        GLog->Logf(NAME_Warning, TEXT("SetDrawable: slot %d is not 0-%d"), Slot, NumDrawableSlots - 1);
        return false;
    }
    // The slot holds a bare pointer, so the caller must keep the drawable alive while it is set.
    // Passing nullptr empties the slot, and DrawDrawables skips empty ones.
    Drawables[size_t(Slot)] = Drawable;
    return true;
}

FWorldDrawable* UWorld::GetDrawable(int32 Slot) const
{
    return Slot >= 0 && Slot < NumDrawableSlots ? Drawables[size_t(Slot)] : nullptr;
}

void UWorld::UpdateVFXTimes()
{
    if (!WorldInfo)
        return;
    VFXTimeSeconds = WorldInfo->VFXTimeSeconds;
    VFXRealTimeSeconds = WorldInfo->VFXRealTimeSeconds;
}

void UWorld::DrawDrawables(FCanvas* Canvas) const
{
    for (FWorldDrawable* Drawable : Drawables)
        if (Drawable)
            Drawable->Draw(Canvas);
}

APlayerController* UWorld::GetPlayerController(int32 Index) const
{
    int32 Found = 0;
    for (AActor* Actor : Actors)
    {
        APlayerController* PC = Cast<APlayerController>(Actor);
        // Found goes up only for live player controllers. For Index 1 the first one compares 0
        // with 1 and the second compares 1 with 1 and is returned. A negative Index matches none.
        if (PC && !PC->bDeleteMe && Found++ == Index)
            return PC;
    }
    return nullptr;
}

TArray<AController*> UWorld::GetControllers() const
{
    TArray<AController*> Out;
    for (AActor* Actor : Actors)
        if (AController* C = Cast<AController>(Actor); C && !C->bDeleteMe)
            Out.push_back(C);
    return Out;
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

// Searches streamed levels only; the persistent level is not found by its name here.
ULevel* UWorld::FindStreamingLevel(FName LevelName) const
{
    for (ULevel* Level : StreamingLevels)
        if (Level->LevelName == LevelName)
            return Level;
    return nullptr;
}

void UWorld::TickSequences(float DeltaSeconds)
{
    // The map's own level first, then the streamed levels in the order they came.
    TArray<ULevel*> Levels;
    if (PersistentLevel)
        Levels.push_back(PersistentLevel);
    // The levels are gathered in a local list, so a sequence step that changes StreamingLevels
    // does not disturb the loop.
    Levels.insert(Levels.end(), StreamingLevels.begin(), StreamingLevels.end());
    for (ULevel* Level : Levels)
    {
        USequence* Sequence = Cast<USequence>(Level->GameSequence);
        if (!Sequence || Sequence->IsPendingKill())
            continue;
        // Done before the first UpdateOp, so the level-loaded events are raised ahead of that
        // step. The second argument tells the sequence whether it belongs to the map's own level.
        if (!Sequence->HasLevelLoaded())
            Sequence->NotifyLevelLoaded(WorldInfo, Level == PersistentLevel);
        Sequence->UpdateOp(DeltaSeconds);
    }
}

void UWorld::AddActor(AActor* Actor)
{
    Actors.push_back(Actor);
    // The first world info added is kept. One that arrives later with a streamed level joins as an
    // ordinary actor and does not replace the clocks or the dilation.
    if (!WorldInfo)
        WorldInfo = Cast<AWorldInfo>(Actor);
}

// Actors from a map sit in the world's list and in their level's list, so both are cleaned;
// otherwise a level would keep a pointer to a collected actor.
void UWorld::PurgeDestroyedActors()
{
    auto Purge = [](TArray<AActor*>& List)
    {
        auto Gone = [](AActor* A) { return !A || A->bDeleteMe || A->IsPendingKill(); };
        List.erase(std::remove_if(List.begin(), List.end(), Gone), List.end());
    };
    Purge(Actors);
    for (ULevel* Level : StreamingLevels)
        Purge(Level->Actors);
    if (PersistentLevel)
        Purge(PersistentLevel->Actors);
}

// ---- The pending map change ----

bool UWorld::StartMapChange(const TArray<FName>& LevelNames)
{
    PendingMapChange = FPendingMapChange();
    PendingMapChange.bActive = true;
    PendingMapChange.LevelNames = LevelNames;
    // Each change gets its own number and the queued loads carry a copy. If a change starts as 5,
    // cancelling it makes the counter 6 and the next change 7, so a late load holding 5 matches
    // neither and is dropped.
    const uint64 Serial = ++MapChangeSerial;
    for (FName LevelName : LevelNames)
    {
        ++PendingMapChange.Outstanding;
        // The level is read when the engine tick works through the load queue.
        auto Error = std::make_shared<FString>();
        QueueAsyncLoad(
            [this, LevelName, Error, Serial]() -> UObject*
            {
                // Skips reading the file for a change that is gone. The completion step below
                // makes the same test, so this null is not reported as a load error.
                if (Serial != MapChangeSerial)
                    return nullptr;
                ULevel* Level = ConstructObject<ULevel>(this, NAME_None);
                if (Level)
                    Level->LevelName = LevelName;
                TArray<UObject*> Objects;
                if (!Level || !ReadMapObjects(LevelName.ToString(), Level, Objects, *Error))
                {
                    if (Level)
                        UObject::StaticDestroyObject(Level);
                    return nullptr;
                }
                // The first sequence directly inside the level becomes its root. Sequences nested
                // in another sequence have a different outer and are passed over.
                UClass* SequenceClass = FindClass(TEXT("Sequence"));
                for (UObject* Obj : Objects)
                {
                    if (AActor* Actor = Cast<AActor>(Obj))
                        Level->Actors.push_back(Actor);
                    else if (SequenceClass && Obj->IsA(SequenceClass) && !Level->GameSequence &&
                             Obj->GetOuter() == Level)
                        Level->GameSequence = Obj;
                }
                if (USequence* Sequence = Cast<USequence>(Level->GameSequence))
                    Sequence->InitializeSequence();
                return Level;
            },
            [this, LevelName, Error, Serial](UObject* Loaded)
            {
                // The change may be dropped between the read and this step. The level then belongs
                // to no list, so it is marked for collection here.
                if (Serial != MapChangeSerial || !PendingMapChange.bActive)
                {
                    if (Loaded)
                        Loaded->MarkPendingKill();
                    return;
                }
                --PendingMapChange.Outstanding;
                if (!Loaded)
                {
                    const FString Message = FString::Printf(TEXT("Map change: level %s does not load: %s"),
                                                            *LevelName.ToString(), **Error);
                    GLog->Logf(NAME_Error, TEXT("%s"), *Message);
                    // One failed level drops the whole change, including levels already loaded,
                    // and the new serial turns away those still queued. The message is stored in
                    // the world info, where GetMapChangeError reads it.
                    DropPendingMapChange();
                    if (WorldInfo)
                        WorldInfo->MapChangeError = Message;
                    return;
                }
                PendingMapChange.Loaded.push_back(static_cast<ULevel*>(Loaded));
            });
    }
    return true;
}

// The actors of these levels were never added to the world or begun play, so they are only marked
// and neither DestroyActor nor its hook is involved. With no change pending, the call just moves
// the serial on.
void UWorld::DropPendingMapChange()
{
    for (ULevel* Level : PendingMapChange.Loaded)
    {
        for (AActor* Actor : Level->Actors)
            Actor->MarkPendingKill();
        Level->MarkPendingKill();
    }
    PendingMapChange = FPendingMapChange();
    ++MapChangeSerial; // loads still queued for it are dropped
}

void UWorld::UpdatePendingMapChange()
{
    if (PendingMapChange.bActive && PendingMapChange.bCommitRequested)
        CommitPendingMapChange();
}

// Swaps the named levels in, with all removals before any addition. With A and B streamed and B
// and C named, A leaves, B stays with its current actors and C joins; the freshly loaded copy of B
// is discarded.
void UWorld::CommitPendingMapChange()
{
    FPendingMapChange Change = std::move(PendingMapChange);
    // Moving empties the arrays but only copies the flags, so the reset is what ends the change.
    // It comes before the hooks and BeginPlay calls, which can then prepare a new change.
    PendingMapChange = FPendingMapChange();
    // Levels not named any more leave; those still named stay as they are.
    for (ULevel* Level : TArray<ULevel*>(StreamingLevels))
        if (std::find(Change.LevelNames.begin(), Change.LevelNames.end(), Level->LevelName) ==
            Change.LevelNames.end())
            RemoveStreamingLevel(Level);
    for (FName LevelName : Change.LevelNames)
    {
        auto It = std::find_if(Change.Loaded.begin(), Change.Loaded.end(),
                               [LevelName](ULevel* L) { return L->LevelName == LevelName; });
        if (It == Change.Loaded.end())
            continue;
        ULevel* Level = *It;
        if (FindStreamingLevel(LevelName))
        {
            for (AActor* Actor : Level->Actors)
                Actor->MarkPendingKill();
            Level->MarkPendingKill();
            continue;
        }
        StreamingLevels.push_back(Level);
        for (AActor* Actor : Level->Actors)
            AddActor(Actor);
        // All of the level's actors are in the world before the first one begins play. The copy
        // and the bDeleteMe test are needed because a BeginPlay may destroy a neighbour, which
        // purges Level->Actors at once.
        for (AActor* Actor : TArray<AActor*>(Level->Actors))
            if (!Actor->bDeleteMe)
                Actor->BeginPlay();
        GLevelsChanged = true;
        if (GWorldHooks.LevelAdded)
            GWorldHooks.LevelAdded(this, Level);
    }
}

// The hook runs while the level is still listed and its actors are alive. Only actors listed in
// the level are destroyed; those spawned during play are in the world's list alone and stay.
void UWorld::RemoveStreamingLevel(ULevel* Level)
{
    if (GWorldHooks.LevelRemoved)
        GWorldHooks.LevelRemoved(this, Level);
    for (AActor* Actor : TArray<AActor*>(Level->Actors))
        DestroyActor(Actor);
    StreamingLevels.erase(std::remove(StreamingLevels.begin(), StreamingLevels.end(), Level),
                          StreamingLevels.end());
    Level->MarkPendingKill();
}

// ---- Maps ----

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

bool UWorld::ReadMapObjects(const FString& Map, UObject* Outer, TArray<UObject*>& OutObjects,
                            FString& OutError)
{
    const FString Name = MapNameOf(Map);
    // Separators and ".." are refused so that the path built below names a file directly in the
    // maps folder.
    if (Name.IsEmpty() || Name.InStr(TEXT("\\")) != INDEX_NONE || Name.InStr(TEXT("/")) != INDEX_NONE ||
        Name.InStr(TEXT("..")) != INDEX_NONE)
    {
        OutError = FString::Printf(TEXT("'%s' is not a map name"), *Map);
        return false;
    }
    const FString Path = MapPath(Name);
    FString Text;
    if (!GFileManager->LoadFileToString(Text, Path))
    {
        OutError = FString::Printf(TEXT("cannot read %s"), *Path);
        return false;
    }
    FString Error;
    // A failed import may already have made some objects; both callers deal with this by
    // destroying Outer, the world or level they were read into.
    if (!ImportObjectsText(Text, Outer, OutObjects, Error))
    {
        OutError = FString::Printf(TEXT("%s: %s"), *Path, *Error);
        return false;
    }
    return true;
}

UWorld* UWorld::LoadMap(const FString& Map, FString& OutError, FSceneInterface* InScene)
{
    const FString Name = MapNameOf(Map);
    // The name is checked before any package is made for it.
    if (Name.IsEmpty() || Name.InStr(TEXT("\\")) != INDEX_NONE || Name.InStr(TEXT("/")) != INDEX_NONE ||
        Name.InStr(TEXT("..")) != INDEX_NONE)
    {
        OutError = FString::Printf(TEXT("'%s' is not a map name"), *Map);
        return nullptr;
    }
    // Tested before CreatePackage, so asking for a missing map leaves no empty package behind.
    if (!GFileManager->FileExists(MapPath(Name)))
    {
        OutError = FString::Printf(TEXT("cannot read %s"), *MapPath(Name));
        return nullptr;
    }
    UWorld* World = ConstructObject<UWorld>(CreatePackage(Name));
    if (!World)
    {
        OutError = TEXT("cannot make the world");
        return nullptr;
    }
    World->MapName = Name;
    // Set before the actors are read and begin play, so components attached from then on have a
    // scene to draw in.
    World->Scene = InScene;
    TArray<UObject*> Objects;
    if (!ReadMapObjects(Name, World, Objects, OutError))
    {
        UObject::StaticDestroyObject(World);
        return nullptr;
    }
    const FString Path = MapPath(Name);
    World->PersistentLevel = ConstructObject<ULevel>(World);
    if (World->PersistentLevel)
        World->PersistentLevel->LevelName = FName(Name);
    for (UObject* Obj : Objects)
    {
        if (AActor* Actor = Cast<AActor>(Obj))
        {
            World->AddActor(Actor);
            if (World->PersistentLevel)
                World->PersistentLevel->Actors.push_back(Actor);
        }
        else if (USequence* Sequence = Cast<USequence>(Obj); Sequence && World->PersistentLevel &&
                                                             !World->PersistentLevel->GameSequence &&
                                                             Obj->GetOuter() == World)
        {
            World->PersistentLevel->GameSequence = Sequence;
            Sequence->InitializeSequence();
        }
        else if (Obj->GetOuter() == World)
            GLog->Logf(NAME_Warning, TEXT("%s: %s is not an actor"), *Path, *Obj->GetFullName());
    }
    // BeginPlay does nothing without a world info, so a map that holds none gets one here, ahead
    // of the WorldCreated hook.
    if (!World->WorldInfo)
        World->AddActor(ConstructObject<AWorldInfo>(World));
    if (GWorldHooks.WorldCreated)
        GWorldHooks.WorldCreated(World);
    // Checked after the hook, so a game info or player controller that the hook adds is used and
    // no default is made.
    if (!World->GetGameInfo())
    {
        UClass* GameInfoClass = appGetDefaultGameInfoClass();
        World->AddActor(ConstructObject<AGameInfo>(GameInfoClass, World));
        GLog->Logf(NAME_Init, TEXT("Game info: %s"), *GameInfoClass->GetPathName());
    }
    if (!World->GetPlayerController(0))
        World->AddActor(ConstructObject<APlayerController>(appGetPlayerControllerClass(), World));
    GLevelsChanged = true;
    // The new world begins play as the current world, as the engine's map
    // load makes it: the game's begin-play steps put their managers into it.
    UWorld* const Previous = GWorld;
    // GWorld is swapped only for the length of BeginPlay and then put back, so making the new
    // world current is left to the caller.
    GWorld = World;
    World->BeginPlay();
    GWorld = Previous;
    return World;
}
