// The effect timeline manager: one process-wide object that lives from
// program load to unload (it is a row of the game's global objects).
#pragma once

#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"

#include <functional>
#include <memory>

class AQuorBattle;
class AQuorPawnBase;
class AVFXBattleActor;
class AVFXGlobalActor;
class AVFXVorlCollisionActor;
class FCanvas;
class FVorlBattleCamera;
class FVorlBattleHostView;
struct JxDebugLink;
class FViewport;
class UGameViewportClient;
class UObject;
class UWorld;
class UVFXVorl;
class UVFXVorlComponent;

// The global effect actor's queued debug tiles and texts, drawn and emptied
// at the end of the viewport draw (its DrawDebugQueue).
void DrawVFXOverlayQueue(UGameViewportClient* Client, FViewport* Viewport, FCanvas* Canvas);
// Called last in the viewport draw; does nothing.
inline void VFXPostViewportDrawHook(UGameViewportClient* /*Client*/, FViewport* /*Viewport*/,
                                    FCanvas* /*Canvas*/)
{
}

// The three generators a battle draws from (appRand, the VFX utility's
// stream and RandomFraction) seeded with Seed: a battle started from the
// same seed plays alike.
void VFXBattle_SeedGenerators(int32 Seed);
// The seed the game gives the generators at every battle it starts.
inline constexpr int32 VFXBATTLE_GAME_SEED = 1;

// While set in the editor, the Vorl editor's own preview owns the battle
// host: the frame step (GameStep) does nothing. Set when the Vorl editor
// opens and when a test battle has ended, cleared while a test battle runs
// and when the editor closes.
extern int32 GVorlEditorHold;

// The play whose hits the hit track applies right now (set only for the
// length of one damage call); plays started then share its hit counters.
extern UVFXVorlComponent* GCurrentHitRoot;
// ---- Battle tracks ----
// The stage-end flag: set by the battle callback track, read and cleared by
// the battle effect actor while it waits for a looping stage timeline.
extern int32 GVorlStageEnd;
// ---- end of battle tracks ----

// Keys of the world actors the manager owns.
inline constexpr int32 VORLKEY_Collision = 0;
inline constexpr int32 VORLKEY_Global = 1;
inline constexpr int32 VORLKEY_Battle = 2;
inline constexpr int32 VORLKEY_Host = 3;

// The first play-order byte a sheet play gets (after 255 it starts here again).
inline constexpr uint8 VORL_FirstPlayOrder = 16;
// Name of the timeline a sheet row or a script operation gives for "none".
inline constexpr const TCHAR* VORL_NoName = TEXT("-1");

// What the manager asks of the game around it, filled by the code that owns
// each step; an empty slot does nothing.
struct FVorlManagerLinks
{
    std::function<void()> OnBattleStart; // the game's battle start, before the battle logic starts
    std::function<void()> OnBattleEnd;
    std::function<void()> ForceGuestOut;            // the battle logic's guests leave before the end
    std::function<void(int32 Seconds)> AddPlayTime; // the game's play time
    // Adds one hook to the current viewport draw mode whose tick runs Tick;
    // false when no hook could be added.
    std::function<bool(std::function<void(float Delta)> Tick)> AddDrawHook;
    // The battle's system message window destroyed when the window manager
    // still holds it, and its stored handle forgotten (the battle's end).
    std::function<void()> CloseBattleSystemMessage;
    // A battle test pawn's body from its model text (the battle host's model set-up).
    std::function<void(AQuorPawnBase* Pawn, const FString& ModelText)> SetupPawnModel;
};

// Sheets a plan play reads its timeline names from.
enum class EVorlPlanSheet : uint8
{
    Encounter, // define_battle_encounter
    Closure,   // define_battle_closure
};

class FVFXVorlManager
{
public:
    FVFXVorlManager();
    ~FVFXVorlManager();
    FVFXVorlManager(const FVFXVorlManager&) = delete;
    FVFXVorlManager& operator=(const FVFXVorlManager&) = delete;

    // The live manager, or nullptr outside its lifetime.
    static FVFXVorlManager* Get();
    static FVorlManagerLinks& Links();

    // The timeline's time scale (1.0 outside a battle) and its second factor.
    static float GetTimeScale();
    static float GetExtraTimeScale();
    // Both store 0 for a value of 0 or less (playback stops).
    static void SetTimeScale(float NewScale);
    static void SetExtraTimeScale(float NewScale);
    // The frame delta before the timeline scale was applied.
    static float GetUnscaledDelta();
    static void SetUnscaledDelta(float Delta);

    // Keyed world actors of the current world (null without one). The
    // global and collision actors are made on first request.
    static AVFXGlobalActor* GetVFXGlobalActor();
    static AVFXBattleActor* GetBattleActor();
    static AQuorBattle* GetQuorBattle();
    static AVFXVorlCollisionActor* GetCollisionActor();
    // The pawn stands on its ground (z = ground height - height offset);
    // OutLocation its new location.
    static void GetPawnGroundLocation(AQuorPawnBase* Pawn, FVector& OutLocation);
    // Key 2 made when missing and reset: state zeroed, flags 0x27d cleared,
    // pointers and play requests cleared.
    static AVFXBattleActor* ResetBattleActor();
    // ResetBattleActor with the camera-held flag cleared as well.
    static AVFXBattleActor* PrepareBattleActor();
    static void DestroyBattleActor();
    // Key 3 made when missing, rooted, its unit state emptied.
    static AQuorBattle* SpawnQuorBattle();
    static void DestroyQuorBattle();
    static void EnsureWorldActors();
    // The camera actor, then keys 1, 0 and 2.
    static void DestroyWorldActors();
    // The player's view back with a 0.5 s blend, the actors remade.
    static void ResetWorldActors();

    // Plays: a serial above 0, or 0 when nothing started.
    static int32 PlayVorlBySheetId(FVorlPlayParam& Request, int32 Row);
    static int32 StartVorl(FVorlPlayParam& Request, const FString& Name);
    // A new component of the named timeline (null for no asset or no world).
    static UVFXVorlComponent* SpawnVorlByName(const FString& Name, const FVorlPlayParam& Request);
    // A component of Asset with the next serial: under Parent (its blocking
    // children with bSecondSlot) or on the global effect actor. The running
    // list gets it only through StartVorl or AddRunningVorl.
    static UVFXVorlComponent* SpawnVorlComponent(UVFXVorl* Asset, const FVorlPlayParam& Request,
                                                 UVFXVorlComponent* Parent = nullptr,
                                                 bool bSecondSlot = false,
                                                 const FVector& Location = FVector(),
                                                 const FRotator& Rotation = FRotator());
    // A timeline named by the first (or, with bSecondName, the second) text
    // of row Row of the encounter or closure sheet, started; 0 when nothing
    // started ("-1" names none).
    static int32 PlayVorlByNameAndPlan(int32 Row, EVorlPlanSheet Sheet, bool bSecondName);
    static void AddRunningVorl(UVFXVorlComponent* Component);
    static const TArray<UVFXVorlComponent*>& GetRunningVorls();
    static UVFXVorlComponent* FindRunningVorl(int32 Serial);
    static void EndVorlBySerial(int32 Serial);
    static void ReleaseLoopsBySerial(int32 Serial);
    // Ends a play: the units it hid are shown again (once), the play leaves
    // the running list and stops. Answers 0.
    static int32 EndVorl(UVFXVorlComponent* Component);
    static void ReleaseEffectDeferred(UObject* Effect);
    static void StopAndReleaseEffect(UObject* Effect);
    // The encounter timeline: its serial kept; looping while it is in its
    // loop section or no longer runs.
    void SetEncounterSerial(int32 Serial) { EncounterSerial = Serial; }
    bool IsEncounterVorlLooping() const;
    // The battle logic's encounter start: soft reset off, its serial kept.
    void PlayEncounterVorl(int32 SpecialBattle, int32 bFlag);
    // Set by the run-terminate notice; the battle effect actor counts it down.
    void SetTerminateTimer(float Seconds) { TerminateTimer = Seconds; }
    float GetTerminateTimer() const { return TerminateTimer; }

    // The battle's forced low detail (least form: a switch).
    static bool IsForcedLowDetail();
    static void SetForcedLowDetail(bool bForced);
    // Whether the game, not a timeline editor, owns playback; an editor
    // taking playback over clears it.
    static bool IsInGame() { return bInGame; }
    static void SetInGame(bool bOn) { bInGame = bOn; }
    static inline bool bInGame = true;
    // The Vorl editor's field-character flag: timelines play as in the game
    // while it is 0.
    static void SetEditorFieldMode(int32 Value)
    {
        EditorFieldMode = Value;
        bInGame = Value == 0;
    }
    static int32 GetEditorFieldMode() { return EditorFieldMode; }
    static inline int32 EditorFieldMode = 0;
    // The ground an editor preview stands on (the battle test's choice).
    static FName GetPreviewGroundMaterial() { return PreviewGroundMaterial; }
    static void SetPreviewGroundMaterial(FName Name) { PreviewGroundMaterial = Name; }
    static inline FName PreviewGroundMaterial;

    // Battles.
    void StartBattle();
    void EndBattle();
    void EndBattleIfInGame();
    // The frame: the battle host's step, then the global effect actor's tick.
    void GameStep(float Delta);
    // The battle view step (from the global effect actor's tick with the
    // scaled delta): the camera, then a pending finish request ends the battle.
    void UpdateBattleView(float Delta);
    void SetFinishBattle(int32 Request, int32 Result)
    {
        FinishRequest = Request;
        FinishResult = Result;
    }
    int32 IsFinishBattleRequested() const { return FinishRequest; }
    int32 GetBattleResult() const { return FinishResult; }
    bool IsBattleOver() const { return bBattleEnded; }
    bool IsBattleRunning() const { return bBattleRunning; }
    void SetCameraOff(bool bOff) { bCameraOff = bOff; }
    uint8 GetPlayOrder() const { return PlayOrder; }
    void SetPlayOrder(uint8 Order) { PlayOrder = Order; }
    uint8 NextPlayRateTicket() { return ++PlayRateTicket; }
    uint8 GetPlayRateTicket() const { return PlayRateTicket; }
    bool IsSoftResetEnabled() const { return bSoftResetEnabled; }

    // The battle camera: candidates, choice and blend (null outside the
    // manager's lifetime).
    static FVorlBattleCamera* GetBattleCamera();
    // The battle host's operations while a battle host exists, else null.
    static FVorlBattleHostView* GetBattleHostView();

    // A game run of the effect timeline, begun and ended by the game info.
    void BeginGame() { bGameRunning = true; }
    void EndGame() { bGameRunning = false; }
    bool IsGameRunning() const { return bGameRunning; }

    // The link to the external debug tools (the script debug server and the
    // sheet tool). Open makes it and starts both tools; the answer is the
    // sheet tool's. Send goes to the sheet tool while a link exists.
    void ClearDebugLink();
    bool OpenDebugLink();
    void SendDebugData(const void* Data, int32 Size);
    void CloseDebugLink();
    bool HasDebugLink() const { return DebugLink != nullptr; }

private:
    std::unique_ptr<JxDebugLink> DebugLink;
    std::unique_ptr<FVorlBattleCamera> BattleCamera;
    int32 bViewStarted = 0;
    int32 FinishRequest = 0;
    int32 FinishResult = 0;
    int32 BattleStartWord = 0;
    uint8 PlayRateTicket = 0;
    uint8 PlayOrder = 0;
    float TimeScale = 1.0f;
    float ExtraTimeScale = 1.0f;
    float UnscaledDelta = 0.0f;
    int32 EncounterSerial = 0;
    float TerminateTimer = 0.0f;
    bool bBattleEnded = false;
    bool bBattleRunning = false;
    bool bCameraOff = false;
    bool bSoftResetEnabled = true;
    bool bForcedLowDetail = false;
    bool bGameRunning = false;

    // ---- Collision particles ----
public:
    // What the director track does for the collision emitter kinds: the
    // director's answers from the start (tests may replace them). Empty
    // slots: never finished, a hit goes nowhere.
    struct FCollisionLinks
    {
        std::function<bool(const UObject* Director)> IsDirectorFinished;
        std::function<void(UObject* Director, AQuorPawnBase* Unit)> OnUnitTouched;
    };
    static FCollisionLinks& CollisionLinks();
    // The owner a new collision instance keeps: in game mode with a battle
    // effect actor, its current play's director instance; else the battle
    // test play's director instance; left unchanged when neither exists.
    static void GetCollisionOwner(UObject*& Owner);
    // A collision particle touched Unit: the director of the same play
    // (as GetCollisionOwner finds it) gets it.
    static void NotifyCollisionHit(AQuorPawnBase* Unit);
    // A collision instance let its serial go; nothing to do.
    static void ReleaseCollision(int32 /*Serial*/) {}
};
