// The field manager `UQuorField`: one per world, reached through GQuorField.
// It holds the field data tables, the work store, the field state block, the
// object timeline and sound registries with the location music, and the
// map-jump, level-streaming and world-map machines advanced by its tick.
#pragma once

#include "Development/Src/QuorGame/Field/Data/QuorFieldTables.h"
#include "Development/Src/QuorGame/Field/Encounter/QuorEncounter.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldState.h"
#include "Development/Src/QuorGame/Field/Pawn/QuorFieldCastTypes.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object/Object.h"

#include <array>
#include <memory>
#include <span>

class AActor;
class AController;
class APawn;
class UClass;
class APlayerController;
class UAudioComponent;
class ULevel;
class USoundCue;
class UWorld;

// Jump kinds.
enum EQuorJumpKind : int32
{
    JUMP_NONE = 0,
    JUMP_NEW_MAP_R = 1, // a new map through an R gate
    JUMP_NEW_MAP_I = 2, // a new map through an I gate (or A-F without a city row)
    JUMP_SAME_OR_OTHER = 3,
    JUMP_CITY = 4, // a city map through an A-F gate
    JUMP_TITLE = 5,
};

// The seven player locks, in their order.
enum EQuorPlayerLock : int32
{
    LOCK_ALL = 0,
    LOCK_PAWN_INPUT,
    LOCK_TRANSIENT,
    LOCK_MOVE,
    LOCK_TURN,
    LOCK_BUTTONS,
    LOCK_INPUT_RESET,
    LOCK_COUNT
};

// A registry of object timelines or sounds: assets by slot, the components
// kept to be stopped later, and one entry per slot.
struct FQuorAssetEntry
{
    int32 Slot = -1;      // -1 when free
    int32 PlayCount = -1; // -1 permanent, 1 transient
    int32 bLocalised = 0;
    FName Name;
};
struct FQuorAssetRegistry
{
    TArray<UObject*> Assets;
    TArray<UObject*> Components;
    TArray<FQuorAssetEntry> Entries;

    // The slot of the entry named Name; -1 when none.
    int32 Find(FName Name) const;
    // The first free entry (or a new one) takes the asset; its slot.
    int32 Add(UObject* Asset, int32 PlayCount, bool bLocalised);
    // Frees every used entry that is not permanent (all of them with bAll).
    void Free(bool bAll);
    UObject* Get(int32 Slot) const;
};

// Numeric work ids: below 100000 int work, from 100000 bool work; kind id / 1000, index id % 1000.
inline constexpr int32 WORK_ID_BOOL_BASE = 100000;
inline constexpr int32 WORK_ID_KIND_STRIDE = 1000;
// Packed work ids (data tables): kind in bits 24-31, 0x1000 marks a bool work.
inline constexpr int32 PACKED_WORK_BOOL_BIT = 0x1000;
// GetWorkIdByLabel's answer for an unknown label.
inline constexpr int32 WORK_ID_UNKNOWN_LABEL = -99999;
// The boolean kind that answers the party question instead of stored flags.
inline constexpr int32 PARTY_WORK_KIND = 2;
inline constexpr int32 PARTY_LABEL_COUNT = 41;

class UQuorField : public UObject
{
    DECLARE_CLASS(UQuorField, UObject, CLASS_Transient, QuorGame)

public:
    UQuorField();

    FQuorFieldTables Tables;

    // ---- Life (QuorField.cpp) ----
    void Initialize();
    void ResetFieldManager();
    void Tick(float DeltaSeconds);
    // Once per manager, only in the editor outside game mode.
    void RunFirstFrameSetUp();
    // The global tables, then (unless no-preload) the static assets and the object lists.
    void SetUpDataTables();
    // Stands the field on Map (8 characters) without a jump: its sets, its
    // location row and sub-level, and its visited work.
    void EnterMap(const FString& Map);
    void OnWorldBeginPlay();
    void OnWorldCleanup();
    void ResetForNewGame();
    void ReloadLanguageAssets();
    // The asynchronous loader's completion: counts one package; a package
    // and all it lists join the preloaded assets.
    void OnPackageLoaded(UObject* Loaded);
    bool IsPackageLoadComplete() const { return PackagesExpected != 0 && PackagesLoaded >= PackagesExpected; }
    // The player's controller: the world's first player controller while no
    // player field AI drives one.
    APlayerController* GetPlayerController() const;
    APawn* GetPlayerPawn() const;
    // Game-resident steps: preparation queues the static timeline and sound
    // packages; ready once all have arrived; the step registers the object lists.
    void PrepareResident();
    bool IsResidentReady() const { return ResidentPending == 0; }
    void OnGameResidentLoaded();

    int32 PackagesExpected = 0;
    int32 PackagesLoaded = 0;
    int32 ResidentPending = 0;
    TArray<UObject*> PreloadedAssets;
    bool bFirstFrameDone = false;
    FString LanguageSuffix;
    int32 FieldResetFlag = 0;

    // ---- Locations and the map jump (QuorFieldMapJump.cpp) ----
    // The map the field stands on (8 characters, "TSW_0000"); the map jump sets it.
    FString CurrentMapName;
    // The player input's movement and look values of the last update:
    // move vertical, move horizontal, look vertical, look horizontal.
    std::array<float, 4> PlayerInputValues{};
    FString PreviousMapName = TEXT("None");
    FString CurrentSubLevel; // the streaming sub-level of the location
    FString CurrentLocation; // the location label
    FString PreviousLocation;
    FString TargetMapName; // first 8 characters of the target
    FString AreaCode;      // first 3 characters of the target
    int32 JumpKind = JUMP_NONE;
    int32 CurrentJumpKind = JUMP_NONE;
    int32 PreviousJumpKind = JUMP_NONE;
    bool bReleaseRequested = false;

    int32 LevelStreamingState = 0;
    int32 StreamingResumeState = 0; // what the data package's arrival sets state 3 to
    int32 MapJumpState = 0;
    // The field HUD's reads: the action signal is hidden while the action
    // lock is 1; the map-jump guide state (0 in no map-jump volume, 1 inside
    // one, 2 inside and facing it) and its destination's encoded name.
    int32 ActionLock = 0;
    int32 MapJumpGuideState = 0;
    TArray<uint8> MapJumpGuideText;
    const TArray<uint8>& GetMapJumpGuideText() const { return MapJumpGuideText; }
    int32 MapJumpReturnState = 0;    // where states 5 and 7 go on
    int32 MapJumpAfterFadeState = 0; // where the arrival's fade-in goes on
    int32 WorldMapState = 0;
    int32 TalkFacingState = 0;
    int32 EncounterState = 0;
    int32 EntryNumber = -1;
    int32 SavedEntryNumber = -1;
    int32 FadeInKind = 0;
    int32 FadeOutKind = 0;
    int32 LoadingKind = 2;
    FVector WalkTarget;
    int32 WalkMode = 0;
    bool bStay = false;
    bool bKeepLocked = false;
    bool bKeepLevelSet = false;
    bool bPawnRuns = false;
    float WalkDistance = 0.0f;
    float WalkTargetDistance = 0.0f;
    float WalkTime = 0.0f;
    float FadeTime = 0.0f;
    TArray<FString> LevelsToLoad;
    TArray<FString> FlaggedLevels;
    TArray<FString> HandedInLevels; // a level list handed in by the caller
    TArray<FString> RemoteEvents;
    FString WorldMapLabel;
    std::array<int32, LOCK_COUNT> PlayerLocks{};
    int32 MenuModeOn = 0;
    int32 MenuModeType = 0;
    int32 FieldActorsFrozen = 0;
    int32 PendingAction = 0; // the menu mode's pending word (field AI scripts set it)
    int32 EventHold = 0;     // an event holds the field
    int32 MenuLockOn = 0;
    int32 MenuLockType = 0;
    // Not 0: an open party top menu closes at once.
    uint32 MenuCloseRequest = 0;
    bool IsMenuCloseRequested() const { return MenuCloseRequest != 0; }
    int32 EncounterActive = 0;
    int32 EventBattle = 0;
    int32 MusicOverride = 0;
    bool bResidentLoaded = false; // the resident-loaded mark of the arrival follow-up

    // 1 accepted, 0 refused (a jump is pending).
    int32 RequestMapJump(const FString& Target, int32 Entry, int32 FadeIn, int32 FadeOut, int32 Loading,
                         float WalkX, float WalkY, float WalkZ, int32 InWalkMode, int32 bInStay,
                         int32 bInKeepLocked, int32 bInKeepLevelSet);
    int32 RequestSimpleMapJump(const FString& Target, int32 Entry);
    int32 StartLevelStreaming();
    void ResolveJumpTarget();
    int32 ClassifyJump();
    void BuildLevelLists();
    int32 RequestWorldMapChoice(const FString& Label);
    void UpdateLevelStreaming(float DeltaSeconds);
    void UpdateMapJump(float DeltaSeconds);
    void UpdateWorldMapChoice(float DeltaSeconds);
    void UpdatePlayerFrame(float DeltaSeconds);
    void SetMenuMode(bool bOn, int32 Type, AActor* Spared);
    void SetFieldActorsMode(bool bOn, int32 Type, AActor* Spared, bool bAlsoMenuLock);
    void SetMenuLock(bool bOn, int32 Type);
    void SetPlayerLock(int32 Value, uint32 WhichLocks);
    void SetControlLock(bool bOn);
    void StartFadeIn(int32 Kind);
    void StartFadeOut(int32 Kind);
    bool IsFading(float DeltaSeconds);
    void StopFade();
    void SetPlayerTransform(const FVector& Location, const FRotator& Rotation);
    void RestorePlayerTransform();
    FVector GetPlayerLocation() const;
    void PlacePlayerAtStart(ULevel* Level, int32 Number);
    FString GetZoneLabel();
    int32 FireRemoteEvents(const TArray<FString>& Names);
    // Whether any machine that pause must wait for runs.
    bool IsPauseBlocking() const
    {
        return LevelStreamingState || MapJumpState || WorldMapState || EncounterState;
    }

    // ---- Jump stage steps (QuorFieldStageSteps.cpp) ----
    void RunJumpDeparture();
    void RunArrivalReset();
    void RunArrivalFollowUp();
    // The current map's navigation map: the held one ended, then a new one
    // when the map's row names a navigation-map texture (columns 11, 12).
    void RebuildLocationNaviMap();

    // ---- Object timelines, sounds and music (QuorFieldSound.cpp) ----
    FQuorAssetRegistry Timelines;
    FQuorAssetRegistry Sounds;
    USoundCue* MusicCue = nullptr;
    USoundCue* PreviousMusicCue = nullptr;
    USoundCue* AmbientCue = nullptr;
    UAudioComponent* MusicComponent = nullptr;
    UAudioComponent* AmbientComponent = nullptr;
    FString MusicName = TEXT("None");
    FString OverrideMusicName = TEXT("None");
    FString AmbientName = TEXT("None");
    int32 MusicOverrideFlag = 0;

    void LoadObjectTimelines();
    void LoadObjectSounds();
    void ReloadLocalisedTimelines();
    void ReloadLocalisedSounds();
    int32 RegisterTimeline(UObject* Asset, int32 PlayCount, bool bLocalised);
    // By name: the slot of the entry of that name when there is one, else
    // the loaded asset's new entry (-1 when it does not load).
    int32 RegisterTimelineByName(const FString& Package, const FString& Name, int32 PlayCount,
                                 bool bLocalised);
    int32 FindOrRegisterTimeline(const FString& Package, const FString& Name, bool bPermanent,
                                 bool bLocalised);
    int32 RegisterSound(UObject* Cue, int32 PlayCount, bool bLocalised);
    int32 RegisterSoundByName(const FString& Package, const FString& Name, int32 PlayCount, bool bLocalised);
    int32 FindOrRegisterSound(const FString& Package, const FString& Name, bool bPermanent, bool bLocalised);
    int32 FindTimelineSlot(const FString& Name) const { return Timelines.Find(FName(Name)); }
    int32 FindSoundSlot(const FString& Name) const { return Sounds.Find(FName(Name)); }
    int32 PlaySoundOnActor(int32 Slot, AActor* Actor, float FadeIn, bool bKeep);
    int32 PlaySoundAtLocation(int32 Slot, const FVector& Location, float FadeIn, bool bKeep);
    void StopSound(int32 Component, float FadeOut);
    void ClearTimelines();
    void ClearSounds();
    void StartLocationMusic();
    void PlayMusic(float FadeIn, float Volume);
    void PlayAmbient(float FadeIn, float Volume);
    void RestartFieldMusic();
    void MuteMusic(bool bMute);
    // A map screen's hand-over: its fade-in gives the music and the ambient
    // sound back at full volume, its fade-out fades both out over 1.5 s.
    void RestoreFieldSound();
    void FadeOutFieldSound();
    void FadeOutForJump();
    // With a player controller: every playing sound, music and ambient
    // included, fades out over 1.5 s.
    void FadeOutAllSounds();
    void ResetMusicState();
    // Flags the load sets for the next map jump, and the sound mutes it clears.
    bool bApplyPlayerModelChange = false;
    bool bSavedPlayerTransformValid = false;
    bool bRestorePlayerAfterLoad = false;
    bool bMusicMuted = false;
    bool bAmbientMuted = false;
    // ---- Words the Zev sequence objects test ----
    int32 LoadedFromSave = 0; // the map was entered from a loaded save
    // ---- end of the Zev words ----

    // ---- Encounters and field kicks (Encounter/QuorFieldEncounter.cpp) ----
    FQuorEncounterBlock Encounter;
    // 1 started, 0 refused.
    int32 StartEncounter(int32 Kind);
    int32 StartContactEncounter(APawn* Enemy);
    int32 StartAreaEncounter(float Radius, float Height, int32 bLinkedOnly);
    // 1 joined, 0 not.
    int32 JoinEncounter(APawn* Enemy, uint32 ExtraFlags, int32 bSkipSightCheck);
    int32 StartEventBattle(const FString& BattleMap, const FString& BattleDataName, int32 BattleId,
                           const FString& ReturnMap, int32 ReturnEntry, int32 bReturnKeepLevelSet,
                           int32 ReturnLoadingKind);
    // The Kismet action's argument order: (battle label, data label, id,
    // return label, return entry as a float, keep-level-set flag, loading kind).
    int32 RequestEventBattle(const FString& BattleLabel, const FString& DataLabel, int32 BattleId,
                             const FString& ReturnLabel, float ReturnEntry, int32 bKeepLevelSet,
                             int32 LoadingKind);
    int32 PrepareEncounterBattleMap(int32 Kind);
    void UpdateEncount();
    // Fills Info and one entry per joined enemy; the count written.
    int32 GetEncountInfo(TArray<FQuorEncountEntry>& Entries, FQuorEncountInfo& Info);
    void HideFieldPawnsForBattle(bool bOn);
    void MarkDefeatedEnemies();
    // A won battle outside event battles: the return map's level lists, ahead.
    void PreloadReturnMap();
    int32 KickActor(APawn* FieldActor);
    int32 CheckFieldKick(APlayerController* Controller);
    void SetLocationEncountInfo();
    // The actor-destroyed hook of an enemy: its record during an encounter,
    // else its map memory.
    void StoreLeavingEnemy(APawn* Enemy);

    // ---- Field services (Encounter/QuorFieldServices.cpp) ----
    // The directional volume the player faces: 0 none, 1 its side is within
    // reach, 2 not; its jump label ("None" without one).
    int32 DirectionalVolumeResult = 0;
    FString DirectionalVolumeLabel = TEXT("None");
    void StopForceFeedback(int32 Value);
    void ResetPlayerCamera();
    // The registered-actor entry of that kind and name (any case); -1 none.
    int32 FindRegisteredActor(const FString& Name, int32 Kind) const;
    // Mode 0 show, 1 hide, 2 toggle; flags 1 visibility and collision, 2 frozen.
    void SetActorShown(int32 Mode, int32 Flags, AActor* Actor);
    // The actor, then with a pawn kind above 0 every other joinable field
    // pawn of that kind (kind 5: 5 and above).
    void ToggleActors(int32 Mode, int32 Flags, AActor* Actor, int32 PawnKind);
    void UpdateDirectionalVolume();
    int32 IsPlayerInBlockingVolume() const;
    void SetLookAtTarget(AActor* Actor, const FVector& Target);
    void SetLookAtTarget(AActor* Actor, AActor* Target);
    void SetIdleType(AActor* Actor, int32 IdleType, bool bRandomise);
    // Columns 2 and 3 of the label's ACTOR_ATTRIBUTE row; 0 without it.
    int32 GetActorAttribute(const FString& Label, FString& OutName, FString& OutSecondName);
    void SetActorDisplayNames(AActor* Actor, int32 PropertyRow, int32 CharacterId);
    void MatchMeshHeight(AActor* Actor, AActor* Other);
    void MoveActorStep(AActor* Actor, float DeltaTime, float SpeedFactor);
    // 1 with the two values of the ground's material property, else 0 and zeros.
    int32 GetGroundMaterialValues(AActor* Actor, int32& OutA, int32& OutB);
    int32 IsEncounterLocation() const;
    int32 GetMapSwitch();
    // The map-jump request's player lock: the locks on, the pawn stopped,
    // cinematic mode on.
    void LockPlayerForJump();

    // Work store. Positions are kind x 256 + index; one outside the arrays
    // reads 0 and drops the write, with a warning. Kinds are masked to their
    // low 22 bits on read and 24 bits on write.
    int32 GetIntWork(int32 Kind, int32 Index) const;
    void SetIntWork(int32 Kind, int32 Index, int32 Value);
    // 0 or 1; kind 2 answers GetPartyMemberFlag (also -1).
    int32 GetBoolWork(int32 Kind, int32 Index) const;
    // The flag's word after the write (0 when dropped).
    uint32 SetBoolWork(int32 Kind, int32 Index, bool bOn);
    int32 GetWorkById(int32 Id) const;
    void SetWorkById(int32 Id, int32 Value);
    // A negative packed id reads 0 and is never written.
    int32 GetWorkByPackedId(int32 Packed) const;
    void SetWorkByPackedId(int32 Packed, int32 Value);
    // -1 (reads) or nothing (writes) when the label table is not loaded or
    // lacks the label.
    int32 GetWorkByLabel(const FString& Label);
    void SetWorkByLabel(const FString& Label, int32 Value);
    int32 GetWorkIdByLabel(const FString& Label);
    bool FindWorkByLabel(const FString& Label, int32& OutKind, int32& OutIndex, bool& bOutBool);
    // Sets the current map's visited work (DATA_MAP column 13).
    void MarkMapVisited();
    void ApplyQuestFlagSet();
    void ClearLocationFlagSet();
    // Keep the four carry-over works through a new-game reset.
    void SaveCarryOverWorks();
    void RestoreCarryOverWorks();
    // Actor works of placed NPCs and objects; a slot outside reads 0.
    int32 GetActorWork(int32 Slot) const;
    void SetActorWork(int32 Slot, int32 Value);

    // Field state block.
    static uint32 GetFieldStateSize() { return FIELD_STATE_SIZE; }
    // 1, or 0 when Out is shorter than the block (nothing written).
    int32 SaveFieldState(std::span<uint8> Out);
    // 1, or 0 when In is shorter than the block (nothing changed).
    int32 LoadFieldState(std::span<const uint8> In);
    void ResetFieldState();
    // The saved map name, read within its 32 units.
    FString GetStateMapName() const;
    const FQuorFieldState& GetState() const { return *State; }
    FQuorFieldState& GetState() { return *State; }
    // The word kept right behind the block (-1 after reset).
    int32 GetStateTail() const { return StateTail; }

    // The record of a field enemy pawn; null for any other actor.
    FQuorEnemyRecord* GetEnemyRecord(AActor* Actor);
    FQuorEnemyRecord* GetEnemyRecordByIndex(int32 EnemyIndex);
    // The current map's memory of an enemy (block 1, then block 0), or null.
    const FQuorMapMemoryRecord* GetMapMemoryRecord(int32 EnemyIndex);
    void StoreMapMemoryRecord(int32 EnemyIndex, const FQuorMapMemoryRecord& Record);
    // On a change of map: block 1 becomes block 0; block 1 is emptied and
    // belongs to TargetMap's DATA_MAP row (-1 when it has none).
    void RotateMapMemory(const FString& TargetMap);
    // The DATA_MAP row of CurrentMapName, selected; -1 when none.
    int32 SelectCurrentMapRow();

    // ---- Field pawns and their set-up (Field/Pawn/QuorFieldCast.cpp) ----
    int32 FootstepMute = 0;
    float FootstepRange = 0.0f;
    float TalkRangeSquared = 0.0f;
    int32 EventHoldFlag = 0;
    // The pawn classes; the game's own when the data names none.
    UClass* FieldActorClass = nullptr;
    UClass* FieldEnemyClass = nullptr;
    UClass* MascotClass = nullptr;
    UClass* PlayerAIClass = nullptr;
    AController* MascotController = nullptr;
    AController* PlayerAIController = nullptr;
    // The field actor of the world (spawned once at world start).
    AActor* FieldActor = nullptr;
    FQuorTalkFacing TalkFacing;
    TArray<AActor*> InterruptedPawns;
    AActor* ActionActor = nullptr;
    TArray<FQuorRandomVolumeEntry> RandomVolumes;
    // Field pawns that replaced a dummy, in the order made.
    TArray<AActor*> RegisteredActors;
    // Actor-work flag entries of the placed sets, by set column 7 (first use fills them).
    TArray<uint32> ActorFlagEntries;

    // The pawn classes of "Plan" (the player's field AI class comes with the drone).
    void LoadFieldPawnClasses();
    // The cast's part of the manager's reset (the player AI initialised
    // again), of the world's clean-up and of the collector's walk.
    void ResetFieldCast();
    void ReleaseFieldCast();
    void AddFieldCastReferences(TArray<UObject*>& Out) const;
    // Free field play: no jump, no encounter, no menu mode.
    bool IsFreeFieldPlay() const { return MapJumpState == 0 && EncounterState == 0 && MenuModeOn == 0; }
    // The field actor, once per world, with its two force-feedback
    // waveforms, and the mascot; in World (GWorld when none: at world start
    // the starting world is not GWorld yet).
    void SpawnFieldActor(UWorld* World = nullptr);
    void SpawnMascot(UWorld* World = nullptr);
    void InitPlayerAI();
    void RestorePlayerAI();
    void SpawnPlayerAIController(APawn* Pawn);
    void SetChangeModel(const FString& Source, const FString& Target);
    // The ACTOR_MODEL row of Label after the remap; -1 when none.
    int32 GetChangeModel(const FString& Label);
    void RebuildChangeModels() { RebuildModelRemap(); }
    void ApplyPlayerModelChange();
    // Collision from ACTOR_PROPERTY by the pawn's mesh label (null: the player).
    void ApplyPlayerCollision(APawn* Pawn);
    void SetActorCollisionSize(AActor* Actor, float Height, float Radius);
    int32* GetActorWorkSlot(const FString& Label);
    // The set row of an object label (NPC set for NPC, object set for the
    // other kinds), its parts in Out; -1 when the label does not parse or no row.
    int32 ParseObjectLabel(const FString& Label, FQuorObjectLabel& Out);
    int32 RequestTalkFacing(int32 Flags, float AngleThreshold, AActor* Target);
    void UpdateTalkFacing(float DeltaSeconds);
    void PushInterrupt(AActor* Actor);
    void PopInterrupt(AActor* Actor);
    void PopInterrupts();
    void BeginActorAction(AActor* Actor);
    void EndActorAction();
    void SetLatentHold(bool bOn, AActor* Target, UObject* ExcludedAction, ULevel* Level);
    void SetLatentHoldForActors(bool bOn, const TArray<AActor*>& Actors);
    void LoadEnemyVoices(APawn* Enemy);
    void RegisterFieldVolume(const FString& LevelName, AActor* Volume);
    // A random point between two points of a registered volume, at its top height.
    FVector GetRandomVolumePoint(int32 Entry) const;
    void PreloadActorAssets();
    // Sends a name to an actor's field AI controller (nothing without one).
    static void SendToController(AActor* Pawn, const TCHAR* Name);

    // ---- Kismet field actions (begin): control limits and resident requests ----
    // A sequence's control limit: 0 none, 1 running, 4 reached (the player
    // side sets it), 5 acknowledged by the action's end; back to 0 when over.
    int32 ControlLimitState = 0;
    uint32 ControlLimitOptions = 0;
    int32 ControlLimitValue = 0;
    AActor* ControlLimitTarget = nullptr;
    int32 ActionLimitOn = 0;  // a sequence action limits the player
    int32 LimitActiveOn = 0;  // the limit's check runs
    int32 LimitSuccessOn = 0; // the limit was met
    int32 UnloadResidentRequest = 0;
    int32 ReloadResidentRequest = 0;
    // 1 started, 0 refused while another limit runs.
    int32 StartControlLimit(uint32 Options, int32 Value, AActor* Target)
    {
        if (ControlLimitState != 0)
            return 0;
        ControlLimitState = 1;
        ControlLimitOptions = Options;
        ControlLimitValue = Value;
        ControlLimitTarget = Target;
        LimitActiveOn = 1;
        LimitSuccessOn = 0;
        return 1;
    }
    // ---- Kismet field actions (end) ----

    // Keeps an object from garbage collection until the list is released.
    void KeepObject(UObject* Object);
    void ReleaseKeptObjects();
    const TArray<UObject*>& GetKeptObjects() const { return KeptObjects; }
    void AddReferencedObjects(TArray<UObject*>& Out) override;

private:
    // Stores the player's transform and the controller's camera snapshot
    // into the block (an encounter keeps them for the return jump).
    void StorePlayerAndCamera();
    // What a save refreshes: the player and camera, the controller's first
    // timed effect and active-effect mask, and every live enemy's record.
    void StorePlayerAndEnemies();
    // Flags (marked written), transform and pawn value of every field enemy
    // in the world into its record; NPCs, objects and the mascot write none.
    void StoreLiveEnemies();
    // The controller takes the camera snapshot, first timed effect and
    // active-effect mask of a loaded block.
    void RestorePlayerControllerEffects();
    void ResetPlayerControllerStarts() {}

    void RebuildModelRemap();

    std::unique_ptr<FQuorFieldState> State;
    int32 StateTail = -1;
    std::array<int32, 4> CarryOverWorks{};
    TArray<UObject*> KeptObjects;
};

// The current field manager; null before the first world.
extern UQuorField* GQuorField;

// Drops the old manager's roots and makes, initialises and roots a new one.
UQuorField* CreateQuorField();
// Game-resident steps without a manager: nothing to prepare, ready at once.
void QuorField_PrepareResident();
bool QuorField_IsResidentReady();
void QuorField_OnGameResidentLoaded();
// Whether a sub-level is an event level: its name ends in "EV" (any case) and a digit.
bool QuorField_IsEventLevelName(const FString& SubLevel);

// 1 when the character of party label Index is in the party, 0 when not, -1
// for an index outside 0-40, the "None" entry or a label with no battle unit.
int32 GetPartyMemberFlag(int32 Index);
// The party labels (index 0-40, the last "None").
const char* GetPartyMemberLabel(int32 Index);
// Whether the battle player character of a model label is in the party set
// (1 or 0), -1 when no battle unit has that label. Installed by the party
// code; with none installed no label has a battle unit.
using FPartyMemberQuery = int32 (*)(const FString& ModelLabel);
void SetPartyMemberQuery(FPartyMemberQuery Query);
