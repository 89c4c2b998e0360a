// The battle effect actor (keyed world actor 2): plays the battle logic's
// sequence list (t_battle_sequence_list) one row after another, with the
// row's stage timelines, its main timeline and the logic's callbacks around
// them; keeps the battle's idle commands (t_battle_idle_list) and the
// effects idle plays hand over.
#pragma once

#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXCriticalTrigger.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Engine/Actor.h"

#include <functional>

class AQuorPawnBase;
class UParticleSystemComponent;
class UVFXVorlComponent;

// Flag bits the manager clears when it resets the actor.
inline constexpr uint32 VBATTLE_ResetClearMask = 0x27d;

// State flags (BattleState.Flags; the battle camera reads some of them
// under its own names).
inline constexpr uint32 VBATTLE_AdvanceAllowed = 0x1;
inline constexpr uint32 VBATTLE_FirstAction = 0x2;
inline constexpr uint32 VBATTLE_EndWithoutWait = 0x4;
inline constexpr uint32 VBATTLE_Turn = 0x8;
inline constexpr uint32 VBATTLE_SequenceRunning = 0x10;
inline constexpr uint32 VBATTLE_Preparing = 0x20;
inline constexpr uint32 VBATTLE_SkipHostAtEnd = 0x40;
inline constexpr uint32 VBATTLE_AbortRow = 0x80;
inline constexpr uint32 VBATTLE_ListActive = 0x100;
inline constexpr uint32 VBATTLE_StartAnswered = 0x200;
inline constexpr uint32 VBATTLE_ListReset = 0x400;
inline constexpr uint32 VBATTLE_CriticalTrigger = 0x800;

// Play request flags the actor uses beyond VorlPlayParam.h's.
inline constexpr uint32 VORLPLAY_ResidentReady = 0x20;
inline constexpr uint32 VORLPLAY_MainStarted = 0x200;

// Stage handles.
inline constexpr int32 VSTAGE_NotStarted = -1;
inline constexpr int32 VSTAGE_Done = -2;
inline constexpr int32 VSTAGE_Rebuilt = -3;

// Resident data missing this long no longer hold a row.
inline constexpr float VBATTLE_ResidentGiveUp = 30.0f;

// What the actor asks of the battle logic, the battle host and the windows,
// filled by the code that owns each (the timeline built-ins' install); an
// empty slot does nothing and answers 0.
struct FVorlBattleActorLinks
{
    // Battle logic.
    std::function<int32()> IsStopRequesting;
    std::function<int32(int32 Index, int32 Count)> NextCallback; // nonzero: the list was rewritten
    std::function<void(int32 Index, int32 Count)> PlayVorlCallback;
    std::function<int32(int32 Index)> GetSequenceActionCount;
    std::function<void(int32 Index, int32 Count)> EndCallback;
    std::function<bool(int32 Action)> IsMultiAttackAction;
    std::function<bool(int32 Union)> IsReinforceReady;
    std::function<void(int32 Index)> MoraleReinforce;
    std::function<void(int32 Unit)> WaitingSequenceDone;
    std::function<int32(int32 Slot, int32 bCompleted)> IdleActionEnd;
    std::function<int32(int32 SeqIdx)> GetBattleActionRange;
    // The scene actor of a unit (its pawn by default).
    std::function<AActor*(int32 Unit)> FindSceneActor;
    // Battle host.
    std::function<void(int32 Group, const FVector& Point, float Radius, AActor* KeepA, AActor* KeepB)>
        HideUnitsAroundPoint;
    std::function<void()> ResetUnitPawnsAfterTurn;
    std::function<void()> CommitUnionMoves;
    std::function<void()> MarkSequenceListFinished;
    std::function<void()> ClearUnitCloseUpMarks;
    std::function<void()> NoteActingUnions;
    std::function<void()> RelayoutUnits;
    std::function<void(const int32* Row)> StartEventRow;
    std::function<void(const int32* Row)> StartReinforcementRow;
    // The host's swept move of a pawn (a plain move when empty).
    std::function<void(AQuorPawnBase* Pawn, const FVector& Move)> MovePawn;
    // Whether the pawn's collision at its place runs into another unit.
    std::function<bool(AActor* Pawn)> IsPlaceBlocked;
    // Whether the AI map refuses a cell of the world box Min..Max.
    std::function<bool(const FVector& Min, const FVector& Max)> IsAreaBlocked;
    // Windows: the battle menu's sequence messages.
    std::function<void(int32 Message)> OpenSeqMessage;
    std::function<void(int32 Message)> CloseSeqMessage;
};
FVorlBattleActorLinks& GetBattleActorLinks();

// One idle command slot: its request, its timelines and the command's
// progress (the distance or time still to go, the move's destination).
struct FVorlIdleSlot
{
    FVorlPlayParam Request;
    UVFXVorlComponent* Main = nullptr;
    UVFXVorlComponent* Second = nullptr;
    float Remaining = 0.0f;
    FVector Destination;
};

class AVFXBattleActor : public AActor
{
    DECLARE_CLASS(AVFXBattleActor, AActor, CLASS_None, QuorGame)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;
    void FinishDestroy() override;
    void Tick(float DeltaSeconds) override;

    // Empties every list; the plays on them are not ended.
    void ClearLists();

    // ---- Sequence ----
    void StartCommandSequence();
    void RefreshCommandSequence() { BuildSequenceEntries(); }
    void SetBackCommand(int32 Row);
    // Rows N.. moved down over the first N, the freed rows ended (-1), the
    // sequence count set to the rows kept and the list handed over again
    // (the playing row's SeqIdx moves back by N).
    void CutSequenceList(int32 N);
    int32 IsCommandSeqRunning() const { return (BattleState.Flags & VBATTLE_SequenceRunning) ? 1 : 0; }
    void NoteActingUnion(int32 Union);
    void TurnStart() { BattleState.Flags |= VBATTLE_Turn; }
    void TurnEnd();
    // The next entry after the current one that is a unit action, or null
    // when an event, reinforcement or end row comes first.
    FVorlPlayParam* FindNextActionEntry();
    bool IsForeignSequenceKind(int32 Row) const;

    void ResetSequence(int32 Index);
    void BuildSequenceEntries();
    void AdvanceSequence();

    // ---- Idle commands ----
    void PrepareIdleSlots(int32 Rows);
    void RunIdleCommand(int32 Slot);
    // Returns what the battle logic's idle end answers.
    int32 DeleteIdleCommand(int32 Slot, bool bCompleted = false, bool bAlsoTarget = false);
    void UpdateIdleSlot(float Delta, int32 Slot);
    void StopIdleTimelinesOf(AActor* Pawn);
    // Moves the entry's caster into reach of its target and turns it to it;
    // the new place.
    FVector ComputeApproachPoint(FVorlPlayParam& Entry);
    static void ResetPawnVFXBlend(AActor* Pawn);
    bool bIdleEnabled = true;

    // The list row of the current entry, null between rows.
    const int32* CurrentRow() const;

    FVorlBattleActorState BattleState; // Flags: the state bits; also the battle camera's view
    UVFXVorlComponent* TurnVorl = nullptr;
    UVFXVorlComponent* Current = nullptr;
    UVFXVorlComponent* Companion = nullptr;
    UVFXVorlComponent* Reserved = nullptr;
    TArray<UVFXVorlComponent*> CurrentVorls; // every main timeline started; pruned each frame
    TArray<UVFXVorlComponent*> StageVorls;
    TArray<UParticleSystemComponent*> KeptParticles;
    TArray<UVFXVorlComponent*> PendingVorls;
    int32 RestartMarker = 0;
    float RowGapTimer = 0.0f;
    float HoldTimer = 0.0f;
    float HitWaitTime = 0.0f;
    TArray<FVorlPlayParam> PlayRequests; // one sequence entry per list row
    int32 CurrentIndex = 0;
    float LoadWait = 0.0f;
    int32 StageHandles[3] = {-1, -1, -1}; // rows' words 27, 28 and 29
    int32 ReservedHandle = 0;
    float RowPace = 0.0f;
    int32 PreStageHandle = -1; // word 25
    int32 FirstActingUnion = -1;
    int32 SecondActingUnion = -1;
    TArray<FVorlIdleSlot> IdleSlots;

    // ---- What the battle tracks and the director read ----
    static constexpr uint32 FlagAbortRow = VBATTLE_AbortRow;
    // The entry count of the list the actor plays (the battle logic's
    // queued-request count).
    int32 SequenceEntryCount = 0;
    // The units whose idle timelines were stopped, in order.
    TArray<AActor*> IdleStoppedUnits;
    // Armed by the trigger built-in; stepped by the tick while its running
    // bit is set, also between sequences.
    FVorlCriticalTrigger CriticalTrigger;
    void StepCriticalTrigger();
    // What the manager keeps for the sequence: the stage-end request, the
    // in-sequence mark and the fade group a facing stage leaves to show.
    bool bStageEndRequested = false;
    bool bInSequence = false;
    int32 PendingFadeGroup = -1;

private:
    // One stage timeline of a row played and waited for; true while it runs.
    bool RunStage(float Delta, int32& Handle, int32 SheetId, FVorlPlayParam& Entry, int32 Message,
                  bool bMayFinish, bool bFaceTarget, bool bForceWait);
    void RunUnitAction(float Delta, FVorlPlayParam& Entry);
    void StartMainTimeline(FVorlPlayParam& Entry);
    void RunWaitingRow(float Delta, FVorlPlayParam& Entry);
    void PrepareFirstAction(FVorlPlayParam& Entry);
    void EndOfList();
    bool TakeUpRow(float Delta);

    void UpdateIdlePlay(FVorlIdleSlot& Slot);
    void UpdateIdleMove(float Delta, FVorlIdleSlot& Slot, float Sign, bool bSideways);
    void UpdateIdleTurn(float Delta, FVorlIdleSlot& Slot);
    void UpdateIdleWait(float Delta, FVorlIdleSlot& Slot);
    bool BindIdlePawns(FVorlIdleSlot& Slot, int32 Unit, int32 Partner);
    void SpawnIdleMain(FVorlIdleSlot& Slot);
    FVorlIdleSlot* IdleSlot(int32 Slot);
};

// Game mode: the engine is not the editor, or a game runs inside it.
bool VorlBattle_IsGameMode();
// The caster turned to face the target (its stored yaw too), word 105 of its
// t_unit_battle row written.
void VorlBattle_FaceTarget(AActor* Caster, AActor* Target);
// Whether the battle camera has no current camera, no blend and no
// transition, and snaps its next pose.
bool VorlBattle_IsCameraAtRest();
// The battle camera back at rest; Group >= 0 is appended to its show list.
void VorlBattle_ResetCameraState(int32 Group = -1);
// The 16-bit yaw of a direction (nearest integer of atan2 * 65535 / 2 pi).
int32 VorlBattle_YawOf(float X, float Y);
