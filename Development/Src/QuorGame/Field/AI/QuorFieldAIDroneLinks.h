// What the field AI drone asks of field code built elsewhere (the field
// pawns, encounters, field services, object timelines, look-at): each slot
// is filled by the code that owns the behaviour. An empty slot does nothing
// and answers the neutral value the slot names (0, false, none, -1).
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Core/Math.h"

#include <functional>

class AActor;
class AQuorPawnBase;
class APawn;
class UObject;
class USoundCue;

struct FQuorDroneLinks
{
    // Field pawns. The pawn kind of a field pawn (-1 for any other actor).
    std::function<int32(const AActor* Pawn)> GetFieldPawnKind;
    // The slot of the pawn's actor work word (-1 when it has none).
    std::function<int32(const AActor* Pawn)> GetActorWorkSlot;
    // The index of a field enemy's record (-1 for any other actor). Empty,
    // the manager's own enemy record lookup answers.
    std::function<int32(const AActor* Pawn)> GetEnemyRecordIndex;
    // Whether the actor is a field enemy pawn.
    std::function<bool(const AActor* Actor)> IsFieldEnemy;
    // Voice cue 1-10 of a field enemy's details (null when none).
    std::function<USoundCue*(const AActor* Enemy, int32 Slot)> GetEnemyVoice;
    // A field enemy's fade values: the first (both, when the enemy has
    // fading on) and the second alone.
    std::function<void(AActor* Enemy, float Value)> SetEnemyFade;
    std::function<float(const AActor* Enemy)> GetEnemySecondFade; // 1 when unset
    std::function<void(AActor* Enemy, float Value)> SetEnemySecondFade;
    // A random path node to move to: whether the actor is one.
    std::function<bool(const AActor* Actor)> IsMovePathNode;

    // Field AI set-up: the pawn's idling, the facing step of a turning
    // pawn, the mascot placement's result (0 when none).
    std::function<void(AQuorPawnBase* Pawn, int32 A, int32 B)> SetIdling;
    std::function<void(APawn* Pawn, float DeltaSeconds)> FacingStep;
    std::function<int32(APawn* Mascot)> PlaceMascot;
    // The manager's references: the field actor, the player's and the
    // mascot's drones (none when unset).
    std::function<UObject*()> GetFieldActor;
    std::function<UObject*()> GetPlayerDrone;
    std::function<UObject*()> GetMascotDrone;

    // Encounters.
    std::function<bool(AActor* Actor)> Encount;
    std::function<int32(int32 A, int32 B, bool bC)> EncountDrag;
    // Field services: the ground material under a pawn.
    std::function<FName(APawn* Pawn)> GetGroundMaterial;

    // Object timelines: play registered timeline Slot on the pawn (-1
    // when not played) and end the loop of a playing one.
    std::function<int32(int32 Slot, AQuorPawnBase* On)> PlayTimeline;
    std::function<void(int32 Index)> EndTimelineLoop;
    // The menu manager's menu sound.
    std::function<void(int32 Id)> PlayMenuSound;

    // Head look-at: the head control on (a target) or off (null), and one
    // frame of it toward an actor (or, with none, a point) with a weight.
    std::function<void(APawn* Pawn, AActor* Target)> EnableHeadControl;
    std::function<void(APawn* Pawn, AActor* Target, const FVector& Point, float Weight)> UpdateHeadLook;
};

FQuorDroneLinks& GetDroneLinks();

// A slot's answer, or Default when it is empty.
template <class TResult, class TSlot, class... TArgs>
inline TResult AskDroneLink(const TSlot& Slot, TResult Default, TArgs&&... Args)
{
    return Slot ? TResult(Slot(std::forward<TArgs>(Args)...)) : Default;
}
