// Animation sequences and the sets that hold them. A set animates a list of
// bones by name (its tracks); each sequence has one key track per bone,
// keys spaced evenly from 0 to the sequence length.
#pragma once

#include "Platform/Engine/SkeletalMesh.h"

#include <unordered_map>

class USkeletalMesh;

// A named moment of a sequence, sent to the component's notify receivers
// when playback passes it.
struct FAnimNotifyEvent
{
    DECLARE_STRUCT(FAnimNotifyEvent)
    static void StaticRegisterProperties(UScriptStruct*);
    float Time = 0.0f;
    FName NotifyName;
    // A footstep notify: the foot (an index into the mesh's foot bone
    // names) that touches down; -1 for any other notify.
    int32 FootDown = -1;
    bool IsFootstep() const { return FootDown >= 0; }
    // A footstep notify of that foot.
    static FAnimNotifyEvent Footstep(int32 Foot)
    {
        FAnimNotifyEvent E;
        E.NotifyName = FName(TEXT("Footstep"));
        E.FootDown = Foot;
        return E;
    }
};

// Keys of one bone: one key means constant.
struct FRawAnimSequenceTrack
{
    TArray<FVector> PosKeys;
    TArray<FQuat> RotKeys;
};

// Data that other systems hang on a sequence (their own subclasses).
class UAnimSequenceExtraData : public UObject
{
    DECLARE_CLASS(UAnimSequenceExtraData, UObject, CLASS_None, Engine)
};

class UAnimSequence : public UObject
{
    DECLARE_CLASS(UAnimSequence, UObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void Serialize(FArchive& Ar) override;

    // The local transform of track TrackIndex at Time (clamped to the
    // length; keys are interpolated, rotations along the shorter arc).
    // False for a track the sequence does not have.
    bool GetBoneAtom(int32 TrackIndex, float Time, FBoneAtom& OutAtom) const;
    // The first extra data of that class, nullptr when none.
    UAnimSequenceExtraData* FindExtraData(UClass* Class) const;

    FName SequenceName;
    float SequenceLength = 0.0f;
    int32 NumFrames = 0;
    float RateScale = 1.0f;
    int32 FootstepType = 0;            // the kind of step its footstep notifies make
    TArray<FAnimNotifyEvent> Notifies; // in time order
    TArray<UAnimSequenceExtraData*> ExtraData;
    TArray<FRawAnimSequenceTrack> RawAnimData; // one per track of the set
};

class UAnimSet : public UObject
{
    DECLARE_CLASS(UAnimSet, UObject, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void Serialize(FArchive& Ar) override;

    // The sequence of that name, nullptr when the set has none.
    UAnimSequence* FindSequenceByName(FName SequenceName) const;
    // For each bone of Mesh, the set's track that animates it (INDEX_NONE
    // for a bone the set does not animate). Kept per mesh skeleton.
    const TArray<int32>& GetMeshLinkup(const USkeletalMesh* Mesh);

    TArray<FName> TrackBoneNames;
    TArray<UAnimSequence*> Sequences;

private:
    struct FLinkup
    {
        uint32 SkeletonSerial = 0;
        TArray<int32> BoneToTrack;
    };
    std::unordered_map<const USkeletalMesh*, FLinkup> Linkups;
};
