// The battle effect actor (keyed world actor 2).
//
// Least body until the battle effect actor is built: the lists and state
// the timeline manager resets and ends, and the idle slots the idle
// built-ins start and delete.
#pragma once

#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXCriticalTrigger.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Engine/Actor.h"

#include <algorithm>

class UParticleSystemComponent;
class UVFXVorlComponent;

// Flag bits the manager clears when it resets the actor.
inline constexpr uint32 VBATTLE_ResetClearMask = 0x27d;

class AVFXBattleActor : public AActor
{
    DECLARE_CLASS(AVFXBattleActor, AActor, CLASS_None, QuorGame)
public:
    void AddReferencedObjects(TArray<UObject*>& Out) override;

    // Empties every list; the plays on them are not ended.
    void ClearLists();

    FVorlBattleActorState BattleState; // also the battle camera's view of the actor
    TArray<UVFXVorlComponent*> CurrentVorls;
    TArray<UVFXVorlComponent*> StageVorls;
    TArray<UParticleSystemComponent*> KeptParticles;
    TArray<UVFXVorlComponent*> PendingVorls;
    UVFXVorlComponent* Current = nullptr;
    UVFXVorlComponent* Companion = nullptr;
    UVFXVorlComponent* Reserved = nullptr;
    TArray<FVorlPlayParam> PlayRequests;

    // The idle command of a t_battle_idle_list slot started and deleted.
    // Least body until the idle commands are built: the started slots kept.
    void RunIdleCommand(int32 Slot)
    {
        if (std::find(IdleSlots.begin(), IdleSlots.end(), Slot) == IdleSlots.end())
            IdleSlots.push_back(Slot);
    }
    void DeleteIdleCommand(int32 Slot) { std::erase(IdleSlots, Slot); }
    TArray<int32> IdleSlots;

    // ---- Battle tracks: what the callback, death and hit tracks use ----
    // BattleState.Flags: the current row is to be aborted.
    static constexpr uint32 FlagAbortRow = 0x80;
    // The sequence row being played and the entry count of the list the
    // actor plays (the battle logic's queued-request count).
    int32 CurrentIndex = 0;
    int32 SequenceEntryCount = 0;
    // Stops Unit's idle timelines. Least body until the idle commands are
    // built: the units asked for kept.
    void StopIdleTimelinesOf(AActor* Unit) { IdleStoppedUnits.push_back(Unit); }
    TArray<AActor*> IdleStoppedUnits;
    // ---- end of battle tracks ----
    // ---- What the director track and the critical trigger use ----
    // CurrentVorls are the started timelines, PlayRequests the sequence
    // entries and BattleState.Flags the state flags.
    FVorlCriticalTrigger CriticalTrigger;
    float RowGapTimer = 0.0f;                   // a new row starts only while it is below 0
    float HitWaitTime = 0.0f;                   // how long the current step has waited for its hits
    TArray<UVFXVorlComponent*> IdleSecondVorls; // per idle slot
    // The first entry after the current one that is a unit action; -1 when
    // an event, reinforcement or end row comes first, or none follows.
    int32 FindNextActionEntry() const
    {
        for (size_t I = size_t(std::max(CurrentIndex + 1, 0)); I < PlayRequests.size(); ++I)
        {
            const int32* Row = PlayRequests[I].SequenceCommand;
            const int32 Kind = Row ? Row[0] : -1;
            if (Kind == 0)
                return int32(I);
            if (Kind == 1000 || Kind == 2000 || Kind == -1)
                return -1;
        }
        return -1;
    }
    // ---- End of the director's part ----
};
