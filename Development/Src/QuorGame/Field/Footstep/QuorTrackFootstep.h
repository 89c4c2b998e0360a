// The footstep track of cinematics: it hears the footstep notifies of its
// group actor's walk animations and plays the sound and effect that the
// actor's footstep table gives for the foot's step and the ground under it.
#pragma once

#include "Platform/Engine/InterpAnimNotify.h"

#include <functional>

class ULevel;
class USoundCue;

// Traced from 16 units above the foot, 170 units down.
inline constexpr float FOOTSTEP_TRACE_RAISE = 16.0f;
inline constexpr float FOOTSTEP_TRACE_LENGTH = 170.0f;
inline constexpr uint32 FOOTSTEP_TRACE_FLAGS = 0x68DF;
// Steps of a kind above this one are special: their surface is "sp", untraced.
inline constexpr int32 FOOTSTEP_LAST_TRACED_TYPE = 9;

// One actor of the track's group and its footstep table.
struct FQuorFootstepPair
{
    DECLARE_STRUCT(FQuorFootstepPair)
    static void StaticRegisterProperties(UScriptStruct*);
    AActor* Actor = nullptr;
    UObject* Footstep = nullptr;
};

class UQuorTrackFootstep : public UInterpTrackQvAnimNotifyReceiver
{
    DECLARE_CLASS(UQuorTrackFootstep, UInterpTrackQvAnimNotifyReceiver, CLASS_None, QuorGame)

public:
    UQuorTrackFootstep();
    static void StaticRegisterProperties(UClass*);
    // Plays the step of every pair of the group actor: 1 when handled, 0
    // when the node plays no sequence or the instance has no group actor.
    int32 Notify(const FAnimNotifyEvent& Notify, UInterpTrackInst* TrInst, UAnimNodeSequence* Node) override;

    TArray<FQuorFootstepPair> Footsteps;
};

class UQuorTrackInstFootstep : public UInterpTrackInstQvAnimNotifyReceiver
{
    DECLARE_CLASS(UQuorTrackInstFootstep, UInterpTrackInstQvAnimNotifyReceiver, CLASS_Transient, QuorGame)
};

// What the track asks of the code that owns footstep tables, the field and
// the effects: each slot is filled by its owner; an empty one answers
// nothing (no sound, no effect, not muted).
struct FQuorFootstepLinks
{
    // The table's sound and effect for a step kind on a surface.
    std::function<void(UObject* Table, int32 StepType, FName Surface, USoundCue*& OutCue,
                       UObject*& OutEffect)>
        GetFootstepInfo;
    // The field keeps footsteps silent.
    std::function<bool()> IsFootstepMuted;
    // Starts Effect at Bone of the actor's mesh.
    std::function<void(UObject* Effect, AActor* Actor, FName Bone)> SpawnFootEffect;
    // The footstep table of a skeletal mesh (by its name), found or made;
    // null when the mesh has none.
    std::function<UObject*(const FString& MeshName)> FindFootstepTable;
};
FQuorFootstepLinks& GetFootstepLinks();

// The surface name under a foot: the game's physical material name of what
// the trace from Foot hits (none when it hits nothing or a plain material).
FName TraceFootstepSurface(AActor* Source, const FVector& Foot);

// Fills the footstep tracks of the level's cinematics (of every loaded one
// without a level): each skeletal-mesh actor of a track's group with the
// footstep table of its mesh.
void BuildFootstepTracks(ULevel* Level);
