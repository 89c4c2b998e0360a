// What the field asks of the game's Kismet: the use event of a kicked field
// actor, the per-frame trigger passes, the use-event test and the latent
// holds, and the directional volume class.
//
// Least bodies until the game's Kismet actions are built: the use event and
// its test go to the world platform's use events, the trigger passes do
// nothing, and the latent holds set and clear the platform's hold value.
#pragma once

#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/Sequence.h"
#include "Platform/Engine/Volume.h"
#include "Platform/Engine/World.h"

// The directional volume of a field map (class of package "Zev"): its id,
// its jump label and whether it is enabled and blocks the encounter.
class AQuorDirectionalVolume : public AVolume
{
    DECLARE_CLASS(AQuorDirectionalVolume, AVolume, CLASS_None, Zev)
public:
    static void StaticRegisterProperties(UClass*);

    // The jump line: the two shape vertices farthest apart across the
    // volume's facing, in world space (false for a volume without shape).
    bool GetJumpLine(FVector& OutA, FVector& OutB) const;

    int32 VolumeID = 0;
    FString JumpLabel;
    bool bEnabled = true;
    bool bBlocking = false;
};

namespace QuorKismet_Detail
{
// Calls Fn on every use event of the world's sequences whose originator is Actor.
template <class TFn> inline void ForEachUseEvent(AActor* Actor, TFn&& Fn)
{
    if (!GWorld || !Actor)
        return;
    TArray<ULevel*> Levels;
    if (GWorld->GetPersistentLevel())
        Levels.push_back(GWorld->GetPersistentLevel());
    for (ULevel* Level : GWorld->GetStreamingLevels())
        Levels.push_back(Level);
    for (ULevel* Level : Levels)
    {
        USequence* Sequence = Level ? Cast<USequence>(Level->GameSequence) : nullptr;
        if (!Sequence)
            continue;
        TArray<USequenceEvent*> Events;
        Sequence->FindEventsFor(Actor, USeqEvent_Used::StaticClass(), Events);
        for (USequenceEvent* Event : Events)
            Fn(Event);
    }
}
} // namespace QuorKismet_Detail

// Fires the actor's use events with the player pawn as instigator; the count fired.
inline int32 Kismet_ActivateUseEvent(AActor* Actor, APawn* PlayerPawn)
{
    int32 Fired = 0;
    QuorKismet_Detail::ForEachUseEvent(Actor,
                                       [&](USequenceEvent* Event)
                                       {
                                           if (Event->CheckActivate(Actor, PlayerPawn))
                                               ++Fired;
                                       });
    return Fired;
}

// Whether one of the actor's use events could fire now.
inline bool Kismet_HasUsableEvent(AActor* Actor, APawn* PlayerPawn)
{
    bool bUsable = false;
    QuorKismet_Detail::ForEachUseEvent(
        Actor,
        [&](USequenceEvent* Event) { bUsable = bUsable || Event->CheckActivate(Actor, PlayerPawn, true); });
    return bUsable;
}

// The field actor's two trigger passes: nothing until the game's trigger events come.
inline void Kismet_RunFieldTriggerPasses() {}
inline void Kismet_RunKeyInputTriggerPasses() {}

// The latent holds: a held action neither advances nor ends until released.
inline void Kismet_HoldLatent(USeqAct_Latent* Action, uint8 Value)
{
    if (Action)
        Action->HoldValue = Value;
}
inline void Kismet_ReleaseLatent(USeqAct_Latent* Action)
{
    if (Action)
        Action->HoldValue = 0;
}
