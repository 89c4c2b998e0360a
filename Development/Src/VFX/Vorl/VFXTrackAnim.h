// The animation track: plays one sequence on the caster's or the target's
// pawn through the pawn's VFX blend node (or, when an editor owns
// playback, through the pawn's animation-control events), blends in and
// out, loops, and starts the tracks waiting for the sequence's key times.
//
// The helpers below the classes are shared by every kind that poses a
// pawn with a timeline animation (the hit animation and mesh animation
// tracks).
#pragma once

#include "Development/Src/VFX/Vorl/VFXAnimServices.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"

class AQuorPawnBase;
class UAnimSequence;
class UAnimSet;
class USkeletalMeshComponent;
class UVFXTrackInstanceAnim;

// UVFXTrackAnim::AnimFlags and UVFXTrackHitAnim::AnimFlags bits.
inline constexpr uint32 VORLANIM_Loop = 0x01;
inline constexpr uint32 VORLANIM_HoldToAnimEnd = 0x02;
inline constexpr uint32 VORLANIM_BlendOutAtEnd = 0x04;
inline constexpr uint32 VORLANIM_SkelOption = 0x08; // animation track
inline constexpr uint32 VORLANIM_HoldPawn = 0x08;   // hit animation track
inline constexpr uint32 VORLANIM_SnapIn = 0x10;

// UVFXTrackInstanceAnim::AnimState bits.
inline constexpr uint8 VORLANIMSTATE_Started = 0x01;
inline constexpr uint8 VORLANIMSTATE_Stopped = 0x02;

// The time of an idle or ended animation instance.
inline constexpr float VORL_AnimIdleTime = 3.4e38f;
// What a blend time of 0 becomes.
inline constexpr float VORL_MinBlendTime = 0.0001f;

// What the kinds that pose a pawn with a timeline animation share: the
// pawn's role, the flags, the delay and the blend times, their keys and the
// finish that runs once.
class UVFXTrackAnimBase : public UVFXTrack
{
    DECLARE_CLASS(UVFXTrackAnimBase, UVFXTrack, CLASS_Abstract, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    bool UpdatesPastEnd() const override { return (AnimFlags & VORLANIM_HoldToAnimEnd) != 0; }
    FString& GetEdHelperClassName(FString& Out) const override;
    int32 AddKeyframe(float Time) override;

    // The kind's finish: the pawn blends back or keeps the pose.
    virtual void FinishAnim(UVFXTrackInstanceAnim* Instance) = 0;
    // The reset's choice of pawn by Role (none for role 2 or no component);
    // the instance when it has a role to play, else null.
    UVFXTrackInstanceAnim* TakePawn(UVFXTrackInstance* Instance) const;
    // The length of the sequence Name in the component's animation sets; 0 when none has it.
    static float SequenceLength(const UVFXVorlComponent* Component, FName Name);

    uint8 Role = 0; // 0 caster, 1 target, 2 none
    uint32 AnimFlags = 0;
    float AnimDelay = 0.0f;
    float BlendInTime = 0.0f;
    float BlendOutTime = 0.0f;
    float CrossFadeTime = 0.0f;
};

class UVFXTrackAnim : public UVFXTrackAnimBase
{
    DECLARE_CLASS(UVFXTrackAnim, UVFXTrackAnimBase, CLASS_None, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);

    void InitTrackTypeId() override { TypeId = VORLTYPE_Anim; }
    void OnInstanceStart(UVFXTrackInstance* Instance) override;
    void OnInstanceStop(UVFXTrackInstance* Instance) override;
    void UpdateInstance(UVFXTrackInstance* Instance, float DeltaSeconds) override;
    void ResetInstance(UVFXTrackInstance* Instance) override;
    float GetDuration(UVFXVorlComponent* Component) const override;
    UVFXTrackInstance* CreateInstance(UObject* Outer) override;
    void FinishAnim(UVFXTrackInstanceAnim* Instance) override;

    FName m_strAnimSeqName;
    float StartPosition = 0.0f;
    TArray<UAnimSet*> AnimSets;
    int32 MotionNumber = 0;
};

class UVFXTrackInstanceAnim : public UVFXTrackInstance
{
    DECLARE_CLASS(UVFXTrackInstanceAnim, UVFXTrackInstance, CLASS_Transient, QuorGame)
public:
    static void StaticRegisterProperties(UClass*);
    bool IsFinished() const override;

    bool HasState(uint8 Bit) const { return (AnimState & Bit) != 0; }
    // The end of the finished test: with HoldToAnimEnd not before the
    // sequence has played out; the first true answer runs the finish.
    bool FinishWhenPlayedOut() const;

    AActor* Pawn = nullptr;
    FName AnimName;
    TArray<FVorlSyncEntry> SyncEntries; // Zero: bit 0 fired
    float AnimTime = VORL_AnimIdleTime;
    uint8 PlaySerial = 0;
    uint8 AnimState = 0;
};

// ---- Shared by the kinds that pose a pawn with a timeline animation ----

// Whether an instance holding PlaySerial still owns a pawn whose serial is
// PawnSerial: (PlaySerial - PawnSerial) mod 256 below 129.
inline bool VorlAnimOwnsPawn(uint8 PlaySerial, uint8 PawnSerial)
{
    return uint8(PlaySerial - PawnSerial) < 129;
}

// The game pawn an animation instance works on (its actor as an
// AQuorPawnBase), or null.
AQuorPawnBase* VorlAnimGamePawn(AActor* Actor);

// Fires the entries of the tracks waiting for Name: each not-fired entry
// whose key index lies within the sequence's key times fires once
// KeyTimes[index] <= Time - offset, as the event (Name, offset, index).
void FireSyncEntries(TArray<FVorlSyncEntry>& Entries, float Time, const UAnimSequence* Sequence,
                     UVFXVorlComponent* Component, FName Name);

// How a timeline animation starts on a pawn.
struct FVorlAnimStart
{
    FName AnimName;
    float StartPosition = 0.0f;
    bool bLoop = false;
    bool bSnapIn = false;
    float BlendInTime = 0.0f;
    float CrossFadeTime = 0.0f;
    bool bInitTree = false; // re-initialise the tree (else only the pose is updated)
};

// Starts the animation by the road that applies: in the game through the
// blend node (the previous timeline animation on the first sequence node
// where the new one fades in on the second), else through the pawn's
// animation-control events with the component's animation sets. False
// when the game road finds no blend node.
bool StartTimelineAnim(AQuorPawnBase* Pawn, USkeletalMeshComponent* SkelComp, UVFXVorlComponent* Component,
                       const FVorlAnimStart& Start);
// The animation's position by the road that applies.
void SetTimelineAnimPosition(AQuorPawnBase* Pawn, USkeletalMeshComponent* SkelComp, FName AnimName,
                             float Position);
// The end: in the game, with bBlendOut, the pawn blends back over
// BlendOutTime (else the pose stays); otherwise the animation control ends
// and the game animation takes over at once.
void FinishTimelineAnim(AQuorPawnBase* Pawn, USkeletalMeshComponent* SkelComp, bool bBlendOut,
                        float BlendOutTime);
// Each component attached to a socket of the mesh takes the scale of that
// socket's world matrix (the length of its X axis).
void RefreshAttachmentScales(USkeletalMeshComponent* SkelComp);
// A blend time of 0 as the blend node takes it.
inline float VorlBlendTime(float Time)
{
    return Time == 0.0f ? VORL_MinBlendTime : Time;
}
