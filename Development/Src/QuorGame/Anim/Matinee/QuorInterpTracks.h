// The game's Matinee tracks: the key rules its event tracks share (keys in
// time order, one key fired per update), and the curve tracks and the
// animation-node child track over the engine's bases.
#pragma once

#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpKeys.h"
#include "Platform/Engine/InterpTracks.h"

#include <algorithm>
#include <cmath>

class UAnimNode;
class UAnimTree;
class USkeletalMeshComponent;
class USkelControlSingleBoneQuor;

// ---- Event keys in time order ----
// The engine's key arrays (Platform/Engine/InterpKeys.h), with the game's
// rule that a new key at an existing time goes in front of the keys there.

template <class KeyType> int32 QuorKeys_InsertIndex(const TArray<KeyType>& Keys, float Time)
{
    return InterpKeys_InsertIndex(Keys, Time, EInterpKeyTie::BeforeEqual);
}

template <class KeyType> bool QuorKeys_IsValid(const TArray<KeyType>& Keys, int32 KeyIndex)
{
    return InterpKeys_IsValid(Keys, KeyIndex);
}

template <class KeyType> int32 QuorKeys_Insert(TArray<KeyType>& Keys, const KeyType& Key)
{
    return InterpKeys_Insert(Keys, Key, EInterpKeyTie::BeforeEqual);
}

template <class KeyType> void QuorKeys_GetTimeRange(const TArray<KeyType>& Keys, float& StartTime, float& EndTime)
{
    InterpKeys_GetTimeRange(Keys, StartTime, EndTime);
}

template <class KeyType> float QuorKeys_GetTime(const TArray<KeyType>& Keys, int32 KeyIndex)
{
    return InterpKeys_GetTime(Keys, KeyIndex);
}

template <class KeyType>
int32 QuorKeys_SetTime(TArray<KeyType>& Keys, int32 KeyIndex, float NewKeyTime, bool bUpdateOrder)
{
    return InterpKeys_SetTime(Keys, KeyIndex, NewKeyTime, bUpdateOrder, EInterpKeyTie::BeforeEqual);
}

template <class KeyType> void QuorKeys_Remove(TArray<KeyType>& Keys, int32 KeyIndex)
{
    InterpKeys_Remove(Keys, KeyIndex);
}

template <class KeyType> int32 QuorKeys_Duplicate(TArray<KeyType>& Keys, int32 KeyIndex, float NewKeyTime)
{
    return InterpKeys_Duplicate(Keys, KeyIndex, NewKeyTime, EInterpKeyTie::BeforeEqual);
}

template <class KeyType>
bool QuorKeys_ClosestSnap(const TArray<KeyType>& Keys, float InPosition, const TArray<int32>& IgnoreKeys,
                          float& OutPosition)
{
    return InterpKeys_ClosestSnap(Keys, InPosition, IgnoreKeys, OutPosition);
}

// The last position a jump back leaves, so that a key at time 0 fires again.
inline constexpr float QuorInterpJumpBackPosition = -0.01f;

// True when an update to NewPosition is a jump back from LastPosition: the
// caller undoes what it started and sets LastPosition to the jump-back
// position.
inline bool QuorKeys_IsJumpBack(float NewPosition, float LastPosition, bool bJump)
{
    return bJump && NewPosition < LastPosition;
}

// The one key an update from LastPosition to NewPosition fires: the latest
// key not after NewPosition, if it lies after LastPosition; INDEX_NONE when
// none does (also when NewPosition is not past LastPosition).
template <class KeyType>
int32 QuorKeys_FindFired(const TArray<KeyType>& Keys, float LastPosition, float NewPosition)
{
    if (!(NewPosition > LastPosition))
        return INDEX_NONE;
    for (int32 i = int32(Keys.size()) - 1; i >= 0; --i)
    {
        if (Keys[size_t(i)].Time <= NewPosition)
            return Keys[size_t(i)].Time > LastPosition ? i : INDEX_NONE;
    }
    return INDEX_NONE;
}

// The editor's scrubbing of an event track: a jump update unless the
// instance's Matinee action is playing.
void QuorInterp_PreviewEventUpdate(UInterpTrack* Track, float NewPosition, UInterpTrackInst* TrInst);

// "UnrealEd." + the class name without its leading U + "Helper".
FString QuorInterp_EdHelperClassName(const UClass* TrackClass);

// The editor material every game track that has an icon of its own shows.
inline constexpr const TCHAR* QuorInterpEventIconPath = TEXT("EditorMaterials.MatineeGroups.MAT_Groups_Event_Mat");
UMaterial* QuorInterp_LoadEventIcon();

// The interpolation mode a key added by an empty track's start gets.
inline constexpr uint8 QuorInterpInitKeyMode = 1;

// The skeletal mesh component of a group actor (its status mesh, else a
// pawn's mesh); nullptr when it has none.
USkeletalMeshComponent* QuorInterp_GetSkelMesh(AActor* Actor);

// The nodes of the mesh's instanced tree named NodeName that are Class or
// derive from it, in node order; none without a tree.
void QuorInterp_FindNamedNodes(USkeletalMeshComponent* Mesh, FName NodeName, UClass* Class,
                               TArray<UAnimNode*>& Out);

// ---- Curve tracks ----

// The flag word's bit of the tracks that put back at the end what they changed.
inline constexpr uint32 QUORINTERP_RESTORE_AT_END = 1u << 0;

// The curve tracks' shared steps: the start value of a new key, and the
// editor's refresh after a preview update.
class UInterpTrackQuorFloatCurve : public UInterpTrackFloatBase
{
    DECLARE_CLASS(UInterpTrackQuorFloatCurve, UInterpTrackFloatBase, CLASS_Abstract, Engine)

public:
    // A point of StartValue at Time with the mode, the tangents recomputed.
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    // Captures nothing: the key keeps its value.
    void UpdateKeyframe(int32 /*KeyIndex*/, UInterpTrackInst* /*TrInst*/) override {}
    // The update with the jump flag clear, then the editor's refresh.
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override;
    FString GetEdHelperClassName() const override { return QuorInterp_EdHelperClassName(GetClass()); }
    UMaterial* GetTrackIcon() const override { return QuorInterp_LoadEventIcon(); }

    // The value a key added at Time starts with.
    virtual float GetStartValue(float Time, UInterpTrackInst* TrInst) const;
    // One key at time 0 when the track has none (played empty tracks get a curve).
    void AddInitialKey(UInterpTrackInst* TrInst);

protected:
    // The editor's view of the actor after a preview update.
    virtual void RefreshPreview(UInterpTrackInst* TrInst);
};

class UInterpTrackQuorVectorCurve : public UInterpTrackVectorBase
{
    DECLARE_CLASS(UInterpTrackQuorVectorCurve, UInterpTrackVectorBase, CLASS_Abstract, Engine)

public:
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    void UpdateKeyframe(int32 /*KeyIndex*/, UInterpTrackInst* /*TrInst*/) override {}
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override;
    FString GetEdHelperClassName() const override { return QuorInterp_EdHelperClassName(GetClass()); }
    UMaterial* GetTrackIcon() const override { return QuorInterp_LoadEventIcon(); }

    virtual FVector GetStartValue(float Time, UInterpTrackInst* TrInst) const;
    void AddInitialKey(UInterpTrackInst* TrInst);

protected:
    virtual void RefreshPreview(UInterpTrackInst* TrInst);
};

// Rounds the curve to a level of detail (a half rounds towards zero) and,
// when not negative, forces it on the group actor's skeletal mesh.
class UInterpTrackQuorForceLod : public UInterpTrackQuorFloatCurve
{
    DECLARE_CLASS(UInterpTrackQuorForceLod, UInterpTrackQuorFloatCurve, CLASS_None, Engine)

public:
    UInterpTrackQuorForceLod();
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    float GetStartValue(float, UInterpTrackInst*) const override { return 0.0f; }

protected:
    void RefreshPreview(UInterpTrackInst* TrInst) override;
};

// The level a curve value forces: rounded, a half towards zero.
int32 QuorForceLod_RoundLevel(float Value);

class UInterpTrackInstQuorForceLod : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstQuorForceLod, UInterpTrackInst, CLASS_Transient, Engine)

public:
    // Saves the mesh's forced level; term puts it back.
    void InitTrackInst(UInterpTrack* Track) override;
    void TermTrackInst(UInterpTrack* Track) override;

    int32 SavedForcedLod = 0;
};

// Sets a float control (index, sub-index) of every tree node of its name to the curve.
class UInterpTrackAnimNodeCtrlFloat : public UInterpTrackQuorFloatCurve
{
    DECLARE_CLASS(UInterpTrackAnimNodeCtrlFloat, UInterpTrackQuorFloatCurve, CLASS_None, Engine)

public:
    UInterpTrackAnimNodeCtrlFloat();
    static void StaticRegisterProperties(UClass*);
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    // The curve at Time (0 while it is empty).
    float GetStartValue(float Time, UInterpTrackInst*) const override { return EvalCurve(Time); }

    FName NodeName;
    int32 ParamIndex = 0;
    int32 ParamSubIndex = 0;
    uint32 TrackFlags = 0; // QUORINTERP_RESTORE_AT_END

protected:
    void RefreshPreview(UInterpTrackInst* TrInst) override;
};

class UInterpTrackInstAnimNodeCtrlFloat : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstAnimNodeCtrlFloat, UInterpTrackInst, CLASS_Transient, Engine)

public:
    // Saves each matching node's value in node order; term writes them
    // back with the restore flag.
    void InitTrackInst(UInterpTrack* Track) override;
    void TermTrackInst(UInterpTrack* Track) override;

    TArray<float> SavedValues;
};

// Sets the rate of every scale-play-rate node of its name to the curve.
class UInterpTrackAnimTreePlayRate : public UInterpTrackQuorFloatCurve
{
    DECLARE_CLASS(UInterpTrackAnimTreePlayRate, UInterpTrackQuorFloatCurve, CLASS_None, Engine)

public:
    UInterpTrackAnimTreePlayRate();
    static void StaticRegisterProperties(UClass*);
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    // The rate of the first matching node (0 when none).
    float GetStartValue(float Time, UInterpTrackInst* TrInst) const override;

    FName NodeName;
    uint32 TrackFlags = 0; // QUORINTERP_RESTORE_AT_END

protected:
    void RefreshPreview(UInterpTrackInst* TrInst) override;
};

class UInterpTrackInstAnimTreePlayRate : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstAnimTreePlayRate, UInterpTrackInst, CLASS_Transient, Engine)

public:
    void InitTrackInst(UInterpTrack* Track) override;
    void TermTrackInst(UInterpTrack* Track) override;

    TArray<float> SavedRates;
};

// Hands the mesh's "EventAnimHub" node the curve (clamped to 0..1) as its
// merge weight, at once.
class UInterpTrackAnimCtrlMerge : public UInterpTrackQuorFloatCurve
{
    DECLARE_CLASS(UInterpTrackAnimCtrlMerge, UInterpTrackQuorFloatCurve, CLASS_None, Engine)

public:
    UInterpTrackAnimCtrlMerge();
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;

protected:
    void RefreshPreview(UInterpTrackInst* TrInst) override;
};

inline constexpr const TCHAR* QuorEventAnimHubName = TEXT("EventAnimHub");

class UInterpTrackInstAnimCtrlMerge : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstAnimCtrlMerge, UInterpTrackInst, CLASS_Transient, Engine)

public:
    void InitTrackInst(UInterpTrack* Track) override;
};

inline constexpr uint32 QUORBONECTRL_ADD = 1u << 0;
inline constexpr uint32 QUORBONECTRL_ROTATION = 1u << 1;

// Drives one bone of the group actor's mesh through a single-bone control
// it adds: the curve is a rotation (x, y, z × 16384 units) in rotation
// mode, else a translation (× 10).
class UInterpTrackBoneCtrlQuor : public UInterpTrackQuorVectorCurve
{
    DECLARE_CLASS(UInterpTrackBoneCtrlQuor, UInterpTrackQuorVectorCurve, CLASS_None, Engine)

public:
    UInterpTrackBoneCtrlQuor();
    static void StaticRegisterProperties(UClass*);
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    FVector GetStartValue(float, UInterpTrackInst*) const override { return FVector(0, 0, 0); }

    FName BoneName;
    uint32 TrackFlags = 0; // QUORBONECTRL_*

protected:
    void RefreshPreview(UInterpTrackInst* TrInst) override;
};

class UInterpTrackInstBoneCtrlQuor : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstBoneCtrlQuor, UInterpTrackInst, CLASS_Transient, Engine)

public:
    static void StaticRegisterProperties(UClass*);
    // Adds the control to the mesh's game bone controllers; term takes it out.
    void InitTrackInst(UInterpTrack* Track) override;
    void TermTrackInst(UInterpTrack* Track) override;

    USkelControlSingleBoneQuor* BoneController = nullptr;
};

// Eyes of a pawn group actor by a vector curve: x horizontal, y vertical
// (each -1..1, a quarter turn at 1), z the weight. With a look-at actor the
// eyes and head aim at it (at its look-at bone when one is named).
class UInterpTrackQuorEyeCtrl : public UInterpTrackQuorVectorCurve
{
    DECLARE_CLASS(UInterpTrackQuorEyeCtrl, UInterpTrackQuorVectorCurve, CLASS_None, Engine)

public:
    UInterpTrackQuorEyeCtrl();
    static void StaticRegisterProperties(UClass*);
    // Aims while the weight is positive; when it falls to 0 the eyes are reset.
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;

    AActor* LookAtActor = nullptr;
    FName LookAtBoneName;

protected:
    void RefreshPreview(UInterpTrackInst* TrInst) override;
};

class UInterpTrackInstQuorEyeCtrl : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstQuorEyeCtrl, UInterpTrackInst, CLASS_Transient, Engine)

public:
    void InitTrackInst(UInterpTrack* Track) override;
    // Resets the eyes.
    void TermTrackInst(UInterpTrack* Track) override;

    float LastUpdatePosition = 0.0f;
};

// The same curve for the head and upper body: a positive weight turns the
// head's look-at control on and aims head and body with it.
class UInterpTrackAimLookAtQuor : public UInterpTrackQuorVectorCurve
{
    DECLARE_CLASS(UInterpTrackAimLookAtQuor, UInterpTrackQuorVectorCurve, CLASS_None, Engine)

public:
    UInterpTrackAimLookAtQuor();
    static void StaticRegisterProperties(UClass*);
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;

    AActor* LookAtActor = nullptr;
    FName LookAtBoneName;

protected:
    void RefreshPreview(UInterpTrackInst* TrInst) override;
};

class UInterpTrackInstAimLookAtQuor : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstAimLookAtQuor, UInterpTrackInst, CLASS_Transient, Engine)

public:
    void InitTrackInst(UInterpTrack* Track) override;
    // Turns the head's look-at control off.
    void TermTrackInst(UInterpTrack* Track) override;

    float LastUpdatePosition = 0.0f;
};

// The curve's weight at a position: clamped to 0..1, below 0.0001 none.
float QuorInterp_LookWeight(float Z);
// The point the eye and aim tracks look at without a look-at actor: 1000
// units along the actor's rotation turned by (x, y) quarter turns, from its
// bone "head".
FVector QuorInterp_LookPoint(AActor* Actor, USkeletalMeshComponent* Mesh, float X, float Y);

// The effects' slow-motion factor (the VFX hook's time scale) by the curve.
class UInterpTrackQuorVFXSlomo : public UInterpTrackQuorFloatCurve
{
    DECLARE_CLASS(UInterpTrackQuorVFXSlomo, UInterpTrackQuorFloatCurve, CLASS_None, Engine)

public:
    UInterpTrackQuorVFXSlomo();
    static void StaticRegisterProperties(UClass*);
    // 1 while the curve is empty.
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    // A jump update (no editor refresh).
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override;
    FString GetEdHelperClassName() const override { return FString(); }
    UMaterial* GetTrackIcon() const override { return nullptr; }
    // One key: (0, 1).
    void SetTrackToSensibleDefault() override;

    uint32 TrackFlags = 0; // QUORINTERP_RESTORE_AT_END
};

class UInterpTrackInstQuorVFXSlomo : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstQuorVFXSlomo, UInterpTrackInst, CLASS_Transient, Engine)

public:
    // The saved factor starts at 1.
    void InitTrackInst(UInterpTrack* Track) override;
    // The editor gets 1 back; the game the saved factor with the restore flag.
    void TermTrackInst(UInterpTrack* Track) override;
    void SaveActorState(UInterpTrack* Track) override;
    void RestoreActorState(UInterpTrack* Track) override;

    float SavedSlomo = 1.0f;
};

// The red, green and blue of the effects' map colour (the VFX hook's) by
// the curve; its fourth component is kept.
class UInterpTrackVfxMapColor : public UInterpTrackQuorVectorCurve
{
    DECLARE_CLASS(UInterpTrackVfxMapColor, UInterpTrackQuorVectorCurve, CLASS_None, Engine)

public:
    UInterpTrackVfxMapColor();
    static void StaticRegisterProperties(UClass*);
    // (1, 1, 1) while the curve is empty.
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    // The map colour as it is now.
    FVector GetStartValue(float Time, UInterpTrackInst* TrInst) const override;

    uint32 TrackFlags = 0; // QUORINTERP_RESTORE_AT_END
};

class UInterpTrackInstVfxMapColor : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstVfxMapColor, UInterpTrackInst, CLASS_Transient, Engine)

public:
    void InitTrackInst(UInterpTrack* Track) override;
    void TermTrackInst(UInterpTrack* Track) override;

    FLinearColor SavedMapColor{1.0f, 1.0f, 1.0f, 1.0f};
};

// A camera group actor's post-process override: at init the track's
// settings become the camera's override settings, and the override is on
// while the curve is above 0.5.
class UInterpTrackOverridePostProcess : public UInterpTrackQuorFloatCurve
{
    DECLARE_CLASS(UInterpTrackOverridePostProcess, UInterpTrackQuorFloatCurve, CLASS_None, Engine)

public:
    UInterpTrackOverridePostProcess();
    static void StaticRegisterProperties(UClass*);
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    float GetStartValue(float, UInterpTrackInst*) const override { return 1.0f; }

    // Whether the curve at a position turns the override on.
    bool IsOverrideOn(float Position) const { return EvalCurve(Position, 0.0f) > 0.5f; }

    FPostProcessSettings PostProcessSettings;
};

// The instance's flag word: the camera's override flag before the track began.
inline constexpr uint32 QUOROVERRIDEPP_SAVED_OVERRIDE = 1u << 0;

class UInterpTrackInstOverridePostProcess : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstOverridePostProcess, UInterpTrackInst, CLASS_Transient, Engine)

public:
    // Saves and clears the camera's override flag and hands it the track's
    // settings; term puts the saved flag back.
    void InitTrackInst(UInterpTrack* Track) override;
    void TermTrackInst(UInterpTrack* Track) override;

    uint32 InstFlags = 0; // QUOROVERRIDEPP_*
};

// ---- Animation-node child keys ----

// From Time for Duration seconds the named switch nodes play ChildIndex.
struct FAnimNodeCtrlIntKey
{
    DECLARE_STRUCT(FAnimNodeCtrlIntKey)
    static void StaticRegisterProperties(UScriptStruct*);

    float Time = 0.0f;
    float Duration = 1.0f;
    int32 ChildIndex = 0;
    float BlendTime = 0.5f;
};

// Switches the active child of every idle-type node of its name as its
// keys say. Keys stay in the order they were added (not by time); the first
// covering the position applies.
class UInterpTrackAnimNodeCtrlInt : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackAnimNodeCtrlInt, UInterpTrack, CLASS_None, Engine)

public:
    UInterpTrackAnimNodeCtrlInt();
    static void StaticRegisterProperties(UClass*);

    int32 GetNumKeyframes() const override { return int32(Keys.size()); }
    // 0 to 0: the keys are not kept by time.
    void GetTimeRange(float& StartTime, float& EndTime) const override;
    float GetKeyframeTime(int32 KeyIndex) const override;
    // Appends a key (duration 1, child 0, blend 0.5).
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    void UpdateKeyframe(int32 /*KeyIndex*/, UInterpTrackInst* /*TrInst*/) override {}
    // Rewrites the time only; the key keeps its index.
    int32 SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder = true) override;
    void RemoveKeyframe(int32 KeyIndex) override;
    // Appends a copy.
    int32 DuplicateKeyframe(int32 KeyIndex, float NewKeyTime) override;
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override;
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    FString GetEdHelperClassName() const override { return QuorInterp_EdHelperClassName(GetClass()); }
    UMaterial* GetTrackIcon() const override { return QuorInterp_LoadEventIcon(); }

    // The first key, in array order, whose span covers Position; INDEX_NONE when none.
    int32 FindActiveKey(float Position) const;

    FName NodeName;
    TArray<FAnimNodeCtrlIntKey> Keys; // in the order added
    uint32 TrackFlags = 0;            // QUORINTERP_RESTORE_AT_END

private:
    void ApplyKey(float NewPosition, UInterpTrackInst* TrInst, bool bPreview);
};

class UInterpTrackInstAnimNodeCtrlInt : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstAnimNodeCtrlInt, UInterpTrackInst, CLASS_Transient, Engine)

public:
    // Saves each matching node's active child; term, with the restore
    // flag, sets them back at once.
    void InitTrackInst(UInterpTrack* Track) override;
    void TermTrackInst(UInterpTrack* Track) override;

    TArray<int32> SavedChildren;
};

