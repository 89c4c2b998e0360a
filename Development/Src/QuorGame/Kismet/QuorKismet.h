// What the field asks of the game's Kismet: the action triggers of a kicked
// field actor, the per-frame trigger passes, the usable-trigger test and the
// latent holds, and the directional volume class. The calls are defined by
// the Kismet library (ZevEvents.cpp), which builds on the field.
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

// Runs the check of the actor's action triggers with the player pawn as
// instigator until one accepts: 1 when one did.
int32 Kismet_ActivateUseEvent(AActor* Actor, APawn* PlayerPawn);
// Whether the actor has an action trigger the player could use.
bool Kismet_HasUsableEvent(AActor* Actor, APawn* PlayerPawn);
// The per-frame passes: the variable triggers, then the key triggers over
// the first player's input and the field's left stick.
void Kismet_RunFieldTriggerPasses();
void Kismet_RunKeyInputTriggerPasses();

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
