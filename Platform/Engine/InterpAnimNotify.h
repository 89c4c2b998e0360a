// Matinee tracks that hear the animation notifies of their group actor's
// skeletal mesh: the instance listens to the mesh while the interp plays
// and hands each footstep notify to its track.
#pragma once

#include "Platform/Engine/Interp.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

// From Time on the instance hears notifies (bit 0 of Flags set) or not.
struct FQvAnimNotifyReceiverKey
{
    DECLARE_STRUCT(FQvAnimNotifyReceiverKey)
    static void StaticRegisterProperties(UScriptStruct*);

    float Time = 0.0f;
    uint32 Flags = 1;
};
static_assert(sizeof(FQvAnimNotifyReceiverKey) == 8);

class UInterpTrackQvAnimNotifyReceiver : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackQvAnimNotifyReceiver, UInterpTrack, CLASS_Abstract, Engine)

public:
    UInterpTrackQvAnimNotifyReceiver();
    static void StaticRegisterProperties(UClass*);

    // Keys in time order; a new key (flag word 1) goes before the keys of
    // an equal time.
    int32 GetNumKeyframes() const override { return int32(ReceiverKeys.size()); }
    void GetTimeRange(float& StartTime, float& EndTime) const override;
    float GetKeyframeTime(int32 KeyIndex) const override;
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    int32 SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder = true) override;
    void RemoveKeyframe(int32 KeyIndex) override;
    int32 DuplicateKeyframe(int32 KeyIndex, float NewKeyTime) override;
    // The nearest key's time (the first wins a tie).
    bool GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                float& OutPosition) override;
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override;
    // The instance hears notifies when the last key at or before the
    // position says so (not before the first key).
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    FColor GetKeyframeColor(int32 KeyIndex) const override;
    // The editor's float-track material.
    UMaterial* GetTrackIcon() const override;

    int32 UnusedWord = 0; // kept for the stored layout; nothing reads it
    // Without keys the instance hears every notify while it lives.
    TArray<FQvAnimNotifyReceiverKey> ReceiverKeys;
    // A notify of the group actor's animation played by Node: 1 when the
    // track handled it, 0 when not (the base handles none).
    virtual int32 Notify(const FAnimNotifyEvent& /*Notify*/, UInterpTrackInst* /*TrInst*/,
                         UAnimNodeSequence* /*Node*/)
    {
        return 0;
    }
};

class UInterpTrackInstQvAnimNotifyReceiver : public UInterpTrackInst, public FAnimNotifyReceiver
{
    DECLARE_CLASS(UInterpTrackInstQvAnimNotifyReceiver, UInterpTrackInst, CLASS_Transient, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    // Listens to the group actor's first skeletal mesh component.
    void InitTrackInst(UInterpTrack* Track) override;
    void TermTrackInst(UInterpTrack* Track) override;
    void BeginDestroy() override;
    // Footstep notifies go to the track; others are not its business.
    void OnAnimNotify(UAnimNodeSequence* Node, const FAnimNotifyEvent& Notify) override;

    // Whether notifies go to the track now.
    bool IsReceiving() const;

    UInterpTrackQvAnimNotifyReceiver* ReceiverTrack = nullptr;
    USkeletalMeshComponent* ListenedMesh = nullptr;
    uint32 ReceiverFlags = 0; // bit 0: receiving, as the track's keys say

private:
    void StopListening();
};
