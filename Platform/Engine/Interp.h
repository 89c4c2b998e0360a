// Matinee: interp data of groups of tracks, played by the interp action on
// the actors bound to each group; one group instance per bound actor, one
// track instance per track of it.
#pragma once

#include "Platform/Engine/Sequence.h"

class AActor;
class UInterpGroup;
class UInterpGroupInst;
class UInterpTrackInst;

class UInterpTrack : public UObject
{
    DECLARE_CLASS(UInterpTrack, UObject, CLASS_Abstract, Engine)

public:
    UInterpTrack();
    static void StaticRegisterProperties(UClass*);

    virtual int32 GetNumKeyframes() const { return 0; }
    virtual float GetKeyframeTime(int32 /*KeyIndex*/) const { return 0.0f; }
    // The time of the last key (0 without keys).
    virtual float GetTrackEndTime() const;
    // Applies the track at NewPosition to the instance's group actor; bJump
    // when the position was set rather than played to.
    virtual void UpdateTrack(float /*NewPosition*/, UInterpTrackInst* /*TrInst*/, bool /*bJump*/) {}

    // The instance class made for this track in each group instance (a
    // subclass of UInterpTrackInst).
    UClass* TrackInstClass = nullptr;
    FString TrackTitle;
    bool bDisableTrack = false;
};

class UInterpTrackInst : public UObject
{
    DECLARE_CLASS(UInterpTrackInst, UObject, CLASS_Transient, Engine)
    DECLARE_WITHIN(UInterpGroupInst)

public:
    virtual void InitTrackInst(UInterpTrack* /*Track*/) {}
    // When the interp ends or the group instance goes.
    virtual void TermTrackInst(UInterpTrack* /*Track*/) {}
    virtual void SaveActorState(UInterpTrack* /*Track*/) {}
    virtual void RestoreActorState(UInterpTrack* /*Track*/) {}

    // The actor of the group instance this belongs to; nullptr while it is
    // being torn down or when the group has none.
    AActor* GetGroupActor() const;
};

class UInterpGroup : public UObject
{
    DECLARE_CLASS(UInterpGroup, UObject, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    FName GroupName;
    TArray<UInterpTrack*> InterpTracks;
};

class UInterpGroupInst : public UObject
{
    DECLARE_CLASS(UInterpGroupInst, UObject, CLASS_Transient, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    // Binds the group to its actor and makes and starts one instance of
    // each track's instance class.
    virtual void InitGroupInst(UInterpGroup* InGroup, AActor* InGroupActor);
    // Ends every track instance (the actor is still there while they end),
    // then lets go of the actor.
    virtual void TermGroupInst(bool bDeleteTrackInst);

    AActor* GetGroupActor() const { return GroupActor; }

    UInterpGroup* Group = nullptr;
    AActor* GroupActor = nullptr;
    TArray<UInterpTrackInst*> TrackInst;
};

// A camera cut: from Time on the view is that of the named group's actor.
struct FDirectorTrackCut
{
    DECLARE_STRUCT(FDirectorTrackCut)
    static void StaticRegisterProperties(UScriptStruct*);

    float Time = 0.0f;
    FName TargetCamGroup;
};

class UInterpTrackDirector : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackDirector, UInterpTrack, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    int32 GetNumKeyframes() const override { return int32(CutTrack.size()); }
    float GetKeyframeTime(int32 KeyIndex) const override;
    // The group viewed at CurrentTime (the last cut at or before it), None
    // before the first cut; CutTime is that cut's time.
    FName GetViewedGroupName(float CurrentTime, float& CutTime) const;

    TArray<FDirectorTrackCut> CutTrack; // in time order
};

// The group that holds the director track; its instance's actor is the
// player controller whose view it directs.
class UInterpGroupDirector : public UInterpGroup
{
    DECLARE_CLASS(UInterpGroupDirector, UInterpGroup, CLASS_None, Engine)

public:
    UInterpTrackDirector* GetDirectorTrack() const;
};

class UInterpGroupInstDirector : public UInterpGroupInst
{
    DECLARE_CLASS(UInterpGroupInstDirector, UInterpGroupInst, CLASS_Transient, Engine)
};

// An animation key: from StartTime the slot plays AnimSeqName.
struct FAnimControlTrackKey
{
    DECLARE_STRUCT(FAnimControlTrackKey)
    static void StaticRegisterProperties(UScriptStruct*);

    float StartTime = 0.0f;
    FName AnimSeqName;
    float AnimStartOffset = 0.0f;
    float AnimEndOffset = 0.0f;
    float AnimPlayRate = 1.0f;
    bool bLooping = false;
};

// What the animation-control track hands its actor's "SetAnimPosition" event.
struct FAnimControlSetPositionParams
{
    FName SlotName;
    int32 ChannelIndex = 0;
    FName AnimSeqName;
    float Position = 0.0f;
    bool bFireNotifies = false;
    bool bLooping = false;
};

// Plays animations on the group's actor through its events
// "BeginAnimControl" (the group), "SetAnimPosition" and "FinishAnimControl"
// (the group); an actor without them is left alone.
class UInterpTrackAnimControl : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackAnimControl, UInterpTrack, CLASS_None, Engine)

public:
    UInterpTrackAnimControl();
    static void StaticRegisterProperties(UClass*);

    int32 GetNumKeyframes() const override { return int32(AnimSeqs.size()); }
    float GetKeyframeTime(int32 KeyIndex) const override;
    // The key playing at Position (the last starting at or before it), INDEX_NONE before the first.
    int32 FindKeyAt(float Position) const;
    // The sequence position the key plays at track Position.
    float GetAnimPosition(int32 KeyIndex, float Position) const;
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;

    FName SlotName;
    TArray<FAnimControlTrackKey> AnimSeqs; // in time order
};

class UInterpTrackInstAnimControl : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstAnimControl, UInterpTrackInst, CLASS_Transient, Engine)

public:
    // Sends the group actor "BeginAnimControl" with the group.
    void InitTrackInst(UInterpTrack* Track) override;
    // The termination step: sends the group actor "FinishAnimControl" with the group.
    void TermTrackInst(UInterpTrack* Track) override;

    float LastUpdatePosition = 0.0f;
};

// The data an interp action plays: a variable so that it links as "Data".
class UInterpData : public USequenceVariable
{
    DECLARE_CLASS(UInterpData, USequenceVariable, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    UObject** GetObjectRef(int32 Idx) override;
    UInterpGroupDirector* FindDirectorGroup() const;
    UInterpGroup* FindGroupByName(FName GroupName) const;

    float InterpLength = 5.0f;
    TArray<UInterpGroup*> InterpGroups;

private:
    UObject* Self = nullptr;
};

// The Matinee action. Inputs: Play, Reverse, Stop, Pause, Change Dir;
// outputs: Completed, Reversed; variable links: "Data" and one link per
// group, named after it, with that group's actors.
class USeqAct_Interp : public USeqAct_Latent
{
    DECLARE_CLASS(USeqAct_Interp, USeqAct_Latent, CLASS_None, Engine)

public:
    USeqAct_Interp();
    static void StaticRegisterProperties(UClass*);

    void Activated() override;
    void OnReceivedImpulse() override;
    bool UpdateLatent(float DeltaTime) override;
    // Completed (0) or Reversed (1), as the play ended.
    void DeActivated() override;

    UInterpData* FindInterpDataFromVariable() const;
    // The actors bound to the group through its variable link.
    void GetGroupActors(FName GroupName, TArray<AActor*>& Out) const;

    // Makes the group instances: one per bound actor of each group, one
    // without an actor for a group with none; the director group's instance
    // takes the world's player controller.
    void InitInterp();
    // Ends every group instance and forgets them.
    void TermInterp();

    void Play();
    void Reverse();
    void Stop();
    void Pause();
    void ChangeDirection();
    // Moves to NewPosition (clamped to the data's length) and updates every
    // track; bJump for a set position rather than played time.
    void SetPosition(float NewPosition, bool bJump = false);
    // Plays on by DeltaTime × PlayRate in the playing direction; at an end
    // the play stops there, or wraps when looping.
    void StepInterp(float DeltaTime);
    void UpdateInterp(float NewPosition, bool bJump = false);

    UInterpData* InterpData = nullptr;
    TArray<UInterpGroupInst*> GroupInst;
    float PlayRate = 1.0f;
    float Position = 0.0f;
    bool bIsPlaying = false;
    bool bPaused = false;
    bool bReversePlayback = false;
    bool bLooping = false;

private:
    void HandleInput(int32 Index);
};

void appRegisterInterpClasses();
