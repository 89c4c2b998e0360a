// Matinee tracks that hear the animation notifies of their group actor's
// skeletal mesh: the instance listens to the mesh while the interp plays
// and hands each footstep notify to its track.
#pragma once

#include "Platform/Engine/Interp.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

class UInterpTrackQvAnimNotifyReceiver : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackQvAnimNotifyReceiver, UInterpTrack, CLASS_Abstract, Engine)

public:
    UInterpTrackQvAnimNotifyReceiver();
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

    UInterpTrackQvAnimNotifyReceiver* ReceiverTrack = nullptr;
    USkeletalMeshComponent* ListenedMesh = nullptr;

private:
    void StopListening();
};
