// The leaves of an animation tree: a sequence player, and the face node
// that plays the sequence named by an animation in the anim set named by a
// group.
#pragma once

#include "Platform/Engine/AnimNode.h"

class UAnimSequence;
class UAnimSet;

class UAnimNodeSequence : public UAnimNode
{
    DECLARE_CLASS(UAnimNodeSequence, UAnimNode, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void TickAnim(float DeltaSeconds, float TotalWeight) override;
    // The sequence sampled at the current time; bones it does not animate
    // keep the reference pose.
    void GetBoneAtoms(TArray<FBoneAtom>& Atoms) override;

    // Looks the sequence up in the component's anim sets (last to first);
    // a missing one leaves the node without a sequence (reference pose),
    // with one warning per name.
    virtual void SetAnim(FName Sequence);
    // Jumps to NewTime (clamped to the length), passing notifies on the way
    // only when bFireNotifies.
    void SetPosition(float NewTime, bool bFireNotifies);
    void PlayAnim(bool bLoop = false, float InRate = 1.0f, float StartTime = 0.0f);
    void StopAnim() { bPlaying = false; }
    // Seconds of the sequence at rate 1; 0 without a sequence.
    float GetAnimPlaybackLength() const;
    // The effective rate: Rate, the sequence's RateScale and the component's
    // global rate scale.
    float GetEffectiveRate() const;

    FName AnimSeqName;
    float Rate = 1.0f;
    bool bPlaying = false;
    bool bLooping = false;
    bool bNoNotifies = false;
    float CurrentTime = 0.0f;
    UAnimSequence* AnimSeq = nullptr;
    // ---- The game's flag word (Development/Src/QuorGame/Anim/QuorMeshOverlays) ----
    // Bit 0x20: the event overlay drives the node's position.
    uint32 GameFlags = 0;
    // ---- end of the game's flag word ----

protected:
    void BindSequence(UAnimSequence* Seq, UAnimSet* Set);
    // Moves the time by MoveDelta, wrapping when looping, firing notifies.
    void AdvanceBy(float MoveDelta, bool bFireNotifies);
    UAnimSet* AnimSet = nullptr;
};

class UAnimNodeFaceFX : public UAnimNodeSequence
{
    DECLARE_CLASS(UAnimNodeFaceFX, UAnimNodeSequence, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass*);
    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    // Binds the sequence AnimName of the anim set GroupName (the component's
    // sets, then the tree's face animations) and plays it from the start;
    // false, with one warning per name, when either is missing.
    bool PlayFaceFXAnim(FName GroupName, FName AnimName, bool bLoop = false);
    bool IsPlayingFaceFXAnim() const { return AnimSeq && bPlaying; }

    FName FaceFXGroupName;
    FName FaceFXAnimName;
};
