// The director track: drives one battle sequence step of an attack from
// inside its timeline. It watches the attacker's animation, opens and closes
// the two critical-trigger windows (CT1 the attacker's, CT2 the defender's),
// starts the reaction timeline the hit's reaction kind chooses and, after a
// successful defence, a counter timeline, gives every unit a range attack
// touches its own damage timeline, and decides when the step is over.
//
// A timeline has at most one director track; its instance is made before
// every other, advanced first and updated in every frame, in its window or
// not. Only the first entry drives the per-frame rules.
#pragma once

#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"

#include <functional>

class AQuorPawnBase;
class UAnimSequence;

// The outcome data of one reaction kind (1 to 5) of a director entry.
struct FVFXDirectorReaction
{
    DECLARE_STRUCT(FVFXDirectorReaction)
    static void StaticRegisterProperties(UScriptStruct*);

    UVFXVorl* ReactionVorl = nullptr; // null: resolved from ReactionVorlName
    FString ReactionVorlName;
    FString ReactionVorlResolved;
    uint32 ReactionFlags = 0; // bit 0: resolved for unit B
    float NextWait = 0.0f;    // end wait when the next step is another caster's
    float SelfWait = 0.0f;    // end wait when the next step is the same caster's
    uint8 GAnimActor = 0;
    FName m_strGAnimSeqName;
    int32 GAnimNumber = 0;
    int32 GKeyIndex = 0;
    float GOffset = 0.0f;
    UVFXVorl* CounterVorl = nullptr;
    FString CounterVorlName;
    FString CounterVorlResolved;
    uint32 CounterFlags = 0; // bit 0: resolved for unit B
    uint8 NextAttackActor = 0;
    int32 NextAttackNumber = 0;
    int32 NextAttackKeyIndex = 0;
    float NextAttackOffset = 0.0f;
    uint8 SelfAttackActor = 0;
    int32 SelfAttackNumber = 0;
    int32 SelfAttackKeyIndex = 0;
    float SelfAttackOffset = 0.0f;
};

inline constexpr int32 VORLDIR_ReactionKinds = 5;
// FVFXDirectorEntry::EntryFlags bits.
inline constexpr uint32 VORLDIRENTRY_PerUnitDamage = 0x02;

struct FVFXDirectorEntry
{
    DECLARE_STRUCT(FVFXDirectorEntry)
    static void StaticRegisterProperties(UScriptStruct*);

    uint8 AnimActor = 0; // 0 unit A (caster), 1 unit B (target)
    FName m_strAnimSeqName;
    int32 AnimNumber = 0;
    int32 KeyIndex = 0;
    float SpawnDelay = 0.0f;
    float CT1Open = 0.0f;
    float CT1Close = 0.0f;
    float CT2Open = 0.0f;
    float CT2Close = 0.0f;
    FVFXDirectorReaction Reactions[VORLDIR_ReactionKinds];
    uint32 EntryFlags = 0;
};

// FVFXDirectorState::StateFlags bits.
inline constexpr uint32 VORLDIRSTATE_ReactionStarted = 0x01;
inline constexpr uint32 VORLDIRSTATE_GuardDone = 0x02;
inline constexpr uint32 VORLDIRSTATE_CT1Opened = 0x04;
inline constexpr uint32 VORLDIRSTATE_CT1Closed = 0x08;
inline constexpr uint32 VORLDIRSTATE_CT2Opened = 0x10;
inline constexpr uint32 VORLDIRSTATE_CT2Closed = 0x20;

class UVFXVorlComponent;

// The run state of one entry.
struct FVFXDirectorState
{
    FName AnimSequence;
    FName GuardSequence;
    FName NextAttackSequence;
    FName SelfAttackSequence;
    uint32 StateFlags = 0;
    UVFXVorl* ReactionVorl = nullptr;
    UVFXVorl* CounterVorl = nullptr;
    float GuardTimer = 0.0f;
    const FVFXDirectorReaction* Reaction = nullptr;
    TArray<UVFXVorlComponent*> ReactionComponents;
    TArray<UVFXVorlComponent*> CounterComponents;

    bool Has(uint32 Flag) const { return (StateFlags & Flag) != 0; }
};

// Two frames: taken off every window boundary.
inline constexpr float VorlDirectorWindowLead = 0.06666667f;
// How long a step waits for its hits before the director's clock stands still,
// and before the wait is given up with a warning.
inline constexpr float VorlDirectorHitFreeze = 20.0f;
inline constexpr float VorlDirectorHitGiveUp = 30.0f;

// Process-wide: set while a critical-trigger window is open.
extern int32 GCT1WindowOpen;
extern int32 GCT2WindowOpen;

// What the director asks of the battle logic, filled by the timeline
// built-ins' install (an empty slot does nothing; an empty range-damage slot
// answers 0, no valid target). The battle effect actor it calls directly.
struct FVorlDirectorLinks
{
    std::function<void(int32 SeqIdx, int32 Count, int32 Open, int32 Close)> CT1Start;
    std::function<void(int32 SeqIdx, int32 Count, int32 Result)> CT1End;
    std::function<void(int32 SeqIdx, int32 Count, int32 Open, int32 Close)> CT2Start;
    std::function<void(int32 SeqIdx, int32 Count, int32 Result)> CT2End;
    std::function<int32(int32 SeqIdx, int32 Count, int32 CasterUnit, int32 Action, int32 Unit)>
        CalcUnitRangeDamage;
};

class UVFXTrackInstanceDirector;

class AActor;

class UVFXTrackDirector : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackDirector, UVFXTrack, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    static FVorlDirectorLinks& Links();

    void InitTrackTypeId() override { TypeId = VORLTYPE_Director; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    void ResetInstance(UVFXTrackInstance* Instance) override;
    bool UpdatesPastEnd() const override { return true; }
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;

    // A collision effect of the running attack touched Unit: with a
    // per-unit-damage entry the unit gets its own damage timeline (once).
    void OnUnitTouched(UVFXTrackInstanceDirector* Instance, AQuorPawnBase* Unit);

    TArray<FVFXDirectorEntry> Entries;
};

// UVFXTrackInstanceDirector::DirectorFlags bits.
inline constexpr uint32 VORLDIR_Finished = 0x01;
inline constexpr uint32 VORLDIR_FirstFrame = 0x02;

class UVFXTrackInstanceDirector : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceDirector, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    bool IsFinished() const override;
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    bool IsDirectorFinished() const { return (DirectorFlags & VORLDIR_Finished) != 0; }

    TArray<FVFXDirectorState> States;
    float DirectorTime = 0.0f;
    int32 Reserved = 0;
    uint32 DirectorFlags = 0;
    TArray<AQuorPawnBase*> TouchedUnits;
    // Unit pawns that leave the battle when the instance stops (the death
    // track's dead units).
    TArray<AQuorPawnBase*> OwnedUnits;
    uint32 ReportedMissing = 0; // the debug reports already given
};

// The collision kinds' questions answered by the director of the running
// attack (the manager's collision slots start with these).
FVFXVorlManager::FCollisionLinks VFXTrackDirector_CollisionLinks();
