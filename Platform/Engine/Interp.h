// Matinee: interp data of groups of tracks, played by the interp action on
// the actors bound to each group; one group instance per bound actor, one
// track instance per track of it.
#pragma once

#include "Platform/Engine/Sequence.h"

class AActor;
class UAnimSet;
class UAnimTree;
class UInterpGroup;
class UInterpGroupInst;
class UInterpTrackInst;
class UMaterial;
class USeqAct_Interp;
struct FColor;

class UInterpTrack : public UObject
{
    DECLARE_CLASS(UInterpTrack, UObject, CLASS_Abstract, Engine)

public:
    UInterpTrack();
    static void StaticRegisterProperties(UClass*);

    // Keys, in the editor's slot order. The defaults are those of a track
    // without keys: nothing to add, move or remove.
    virtual int32 GetNumKeyframes() const { return 0; }
    // The first and last key's time; 0 and 0 without keys.
    virtual void GetTimeRange(float& StartTime, float& EndTime) const;
    virtual float GetKeyframeTime(int32 /*KeyIndex*/) const { return 0.0f; }
    // Adds a key at Time; answers its index (INDEX_NONE when the track takes none).
    virtual int32 AddKeyframe(float /*Time*/, UInterpTrackInst* /*TrInst*/, uint8 /*InitInterpMode*/)
    {
        return INDEX_NONE;
    }
    // Captures the key's value from the instance's actor.
    virtual void UpdateKeyframe(int32 /*KeyIndex*/, UInterpTrackInst* /*TrInst*/) {}
    // Moves a key to NewKeyTime; with bUpdateOrder the keys are sorted again.
    // Answers the key's new index (KeyIndex when nothing moved).
    virtual int32 SetKeyframeTime(int32 KeyIndex, float /*NewKeyTime*/, bool /*bUpdateOrder*/ = true)
    {
        return KeyIndex;
    }
    virtual void RemoveKeyframe(int32 /*KeyIndex*/) {}
    // A copy of the key at NewKeyTime; its index, INDEX_NONE for a bad index.
    virtual int32 DuplicateKeyframe(int32 /*KeyIndex*/, float /*NewKeyTime*/) { return INDEX_NONE; }
    // The time of the key nearest InPosition, skipping the indices in
    // IgnoreKeys; false when no key was considered.
    virtual bool GetClosestSnapPosition(float /*InPosition*/, const TArray<int32>& /*IgnoreKeys*/,
                                        float& /*OutPosition*/)
    {
        return false;
    }

    // The track's update when it is enabled (the disabled track is left alone).
    virtual void ConditionalPreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst);
    virtual void ConditionalUpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump);
    // The editor's scrubbing; a plain jump update unless a track says otherwise.
    virtual void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst);
    // Applies the track at NewPosition to the instance's group actor; bJump
    // when the position was set rather than played to.
    virtual void UpdateTrack(float /*NewPosition*/, UInterpTrackInst* /*TrInst*/, bool /*bJump*/) {}
    // The editor stopped playing the preview.
    virtual void PreviewStopPlayback(UInterpTrackInst* /*TrInst*/) {}
    // The editor helper class that sets up a new key ("" for none).
    virtual FString GetEdHelperClassName() const { return FString(); }
    // The editor's icon for the track; nullptr for the editor's own.
    virtual UMaterial* GetTrackIcon() const { return nullptr; }
    // Whether the track may sit in a group whose actor does not move.
    virtual bool AllowStaticActors() const { return false; }
    virtual FColor GetKeyframeColor(int32 KeyIndex) const;
    // Resets the keys to what a new track of the kind holds.
    virtual void SetTrackToSensibleDefault() {}

    // The time of the last key (0 without keys).
    virtual float GetTrackEndTime() const;

    // Subtitle tracks are left alone by the subtitle-aware skip.
    virtual bool IsSubtitleTrack() const { return false; }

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
    UInterpGroupInst* GetGroupInst() const;
    // The interp action playing the group instance; nullptr outside one.
    USeqAct_Interp* GetInterpAction() const;
};

class UInterpGroup : public UObject
{
    DECLARE_CLASS(UInterpGroup, UObject, CLASS_None, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    FName GroupName;
    TArray<UInterpTrack*> InterpTracks;
    // The animation sets the group's animation-control tracks play.
    TArray<UAnimSet*> GroupAnimSets;
    // The tree the group's actor is to play with (the game's; the editor's
    // track checks read it).
    UAnimTree* AnimTree = nullptr;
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
    UInterpTrackDirector();
    static void StaticRegisterProperties(UClass*);

    int32 GetNumKeyframes() const override { return int32(CutTrack.size()); }
    float GetKeyframeTime(int32 KeyIndex) const override;
    // The group viewed at CurrentTime (the last cut at or before it), None
    // before the first cut; CutTime is that cut's time.
    FName GetViewedGroupName(float CurrentTime, float& CutTime) const;
    // Sets the first local player's view target to the viewed group's actor
    // (the first instance of that group in the playing action).
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;

    TArray<FDirectorTrackCut> CutTrack; // in time order
};

// The director's instance keeps the view target the player had, put back
// when the Matinee ends.
class UInterpTrackInstDirector : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstDirector, UInterpTrackInst, CLASS_Transient, Engine)

public:
    static void StaticRegisterProperties(UClass*);

    void InitTrackInst(UInterpTrack* Track) override;
    void TermTrackInst(UInterpTrack* Track) override;

    AActor* OldViewTarget = nullptr;
    bool bHasOldViewTarget = false;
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
    // ---- Reverse play (begin) ----
    // The key's animation plays from its end back to its start.
    bool bReverse = false;
    // ---- Reverse play (end) ----
    // The game's offset-motion mode (the key's flag bit 2).
    bool bOffsetMotion = false;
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

// What a blend key hands its actor's "AnimControlSetBlendMain" event: the
// weight of the slot "Main" (the rest goes to "Blend").
struct FAnimControlBlendParams
{
    float Weight = 1.0f;
    float BlendTime = 0.0f;
};

// The animation name that marks a blend key: from the key to the next one
// (0.5 s after the last key) the slots "Main" and "Blend" cross-fade from the
// previous key's animation to the next key's.
inline constexpr const TCHAR* InterpAnimBlendKeyName = TEXT("QuorAnmBld");
inline constexpr float InterpAnimLastBlendSeconds = 0.5f;

// Plays animations on the group's actor through its events
// "BeginAnimControl" (the group), "SetAnimPosition" and "FinishAnimControl"
// (the group); an actor without them is left alone. Blend keys also send
// "AnimControlSetBlendMain".
class UInterpTrackAnimControl : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackAnimControl, UInterpTrack, CLASS_None, Engine)

public:
    UInterpTrackAnimControl();
    static void StaticRegisterProperties(UClass*);

    int32 GetNumKeyframes() const override { return int32(AnimSeqs.size()); }
    void GetTimeRange(float& StartTime, float& EndTime) const override;
    float GetKeyframeTime(int32 KeyIndex) const override;
    // A new key plays no sequence yet; it goes after the keys at its time.
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    int32 SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder = true) override;
    void RemoveKeyframe(int32 KeyIndex) override;
    int32 DuplicateKeyframe(int32 KeyIndex, float NewKeyTime) override;
    bool GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys, float& OutPosition) override;
    // The key playing at Position (the last starting at or before it), INDEX_NONE before the first.
    int32 FindKeyAt(float Position) const;
    // The sequence position the key plays at track Position.
    float GetAnimPosition(int32 KeyIndex, float Position) const;
    bool IsBlendKey(int32 KeyIndex) const;
    // Where a blend key's cross-fade ends: the next key, or 0.5 s on for the last.
    float GetBlendKeyEndTime(int32 KeyIndex) const;
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    FString GetEdHelperClassName() const override { return TEXT("UnrealEd.InterpTrackAnimControlHelper"); }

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
    // A blend key moved the weight off the slot "Main".
    bool bBlendActive = false;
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
    // The editor's loop section.
    float EdSectionStart = 1.0f;
    float EdSectionEnd = 2.0f;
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
    // The first instance of the named group, nullptr when there is none.
    UInterpGroupInst* FindFirstGroupInst(FName GroupName) const;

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
    // Jumps to the end of the data, every track updated there, and ends the
    // play there: the action finishes (Completed) on its next update.
    // Nothing happens when it is not playing.
    void SkipToEnd();
    // The same, with subtitle tracks not updated (the caller closes what
    // they opened).
    void SkipToEndSubtitleAware();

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
    bool bSkipSubtitleTracks = false;
};

// Whether a Matinee with a director plays now: a live interp action that is
// playing and has a director group instance (what the frame measurement and
// the event skip ask).
bool IsDirectedMatineePlaying();

void appRegisterInterpClasses();
