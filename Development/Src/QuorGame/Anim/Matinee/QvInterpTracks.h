// The Qv Matinee tracks: a camera actor played from FBX camera data with
// cut detection, attaching an actor to another's socket or bone, the mesh's
// forced translucency and its blend colour, the engine's shadow bias, the
// mesh's extrusion bias and its shadow casting.
#pragma once

#include "Platform/Engine/Interp.h"
#include "Platform/Engine/InterpTracks.h"

class AActor;
class UQvFBXCameraData;
class USkeletalMeshComponent;

// ---- FBX camera ----

// From Time on, for the data's duration, the group's camera plays
// CameraData placed by the offset relative to BaseActor (the world when none).
struct FQvFBXCameraTrackKey
{
    DECLARE_STRUCT(FQvFBXCameraTrackKey)
    static void StaticRegisterProperties(UScriptStruct*);

    float Time = 0.0f;
    UQvFBXCameraData* CameraData = nullptr;
    AActor* BaseActor = nullptr;
    FVector OffsetLocation;
    FRotator OffsetRotation;
};

// One roll degree in rotation units.
inline constexpr float QvRollUnitsPerDegree = 182.04445f;

class UInterpTrackQvFBXCamera : public UInterpTrack
{
    DECLARE_CLASS(UInterpTrackQvFBXCamera, UInterpTrack, CLASS_None, Engine)

public:
    UInterpTrackQvFBXCamera();
    static void StaticRegisterProperties(UClass*);

    int32 GetNumKeyframes() const override { return int32(CameraKeys.size()); }
    void GetTimeRange(float& StartTime, float& EndTime) const override;
    float GetKeyframeTime(int32 KeyIndex) const override;
    // A key without data before the keys of an equal time.
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    int32 SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder = true) override;
    void RemoveKeyframe(int32 KeyIndex) override;
    int32 DuplicateKeyframe(int32 KeyIndex, float NewKeyTime) override;
    // Snaps to the start or the end of a key's play (cut at the next key).
    bool GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                float& OutPosition) override;
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override;
    // Places the camera actor; a change of key or camera is a cut, which
    // asks the next views drawn to refresh.
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
    FString GetEdHelperClassName() const override;

    // The first key, in array order, with data whose play covers Position;
    // INDEX_NONE when none does.
    int32 FindCoveringKey(float Position) const;
    // Where the key's play ends: its time plus the data's duration (its time
    // without data).
    float GetKeyPlayEnd(int32 KeyIndex) const;

    TArray<FQvFBXCameraTrackKey> CameraKeys; // in time order
    float FOVOffset = 0.0f;                  // degrees, added to a played field of view
    int32 VisibilityRefreshFrames = 0;       // asked of the visibility counter at a cut
    int32 ShadowRefreshFrames = 0;           // asked of the shadow counter at a cut
};

class UInterpTrackInstQvFBXCamera : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstQvFBXCamera, UInterpTrackInst, CLASS_Transient, Engine)

public:
    // Both set the last key to none (the key count) and the camera to -1,
    // so that the next update is a cut.
    void InitTrackInst(UInterpTrack* Track) override;
    void TermTrackInst(UInterpTrack* Track) override;

    int32 LastKeyIndex = 0;
    int32 LastCameraIndex = -1;
    // The camera's field of view when the play began: what the data's
    // evaluation starts from, so that the offset is added once, not once a frame.
    float BaseFOV = 90.0f;
    bool bHasBaseFOV = false;
};

// ---- Keys of a state that holds until the next key ----

// Keys of 8 bytes: a time and a flag word whose bit 0 is the state from
// that time on (attach or detach; cast shadow or not).
struct FQvAttachTrackKey
{
    DECLARE_STRUCT(FQvAttachTrackKey)
    static void StaticRegisterProperties(UScriptStruct*);

    float Time = 0.0f;
    uint32 Flags = 1;
};
static_assert(sizeof(FQvAttachTrackKey) == 8);

struct FQvCastShadowControlKey
{
    DECLARE_STRUCT(FQvCastShadowControlKey)
    static void StaticRegisterProperties(UScriptStruct*);

    float Time = 0.0f;
    uint32 Flags = 1;
};
static_assert(sizeof(FQvCastShadowControlKey) == 8);

// The key ops of a track over a state-key array; the kinds name their array.
template <class KeyType> class TQvStateKeyTrack : public UInterpTrack
{
public:
    int32 GetNumKeyframes() const override { return int32(StateKeys().size()); }
    void GetTimeRange(float& StartTime, float& EndTime) const override;
    float GetKeyframeTime(int32 KeyIndex) const override;
    // A key of flag word 1 before the keys of an equal time.
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    int32 SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder = true) override;
    void RemoveKeyframe(int32 KeyIndex) override;
    int32 DuplicateKeyframe(int32 KeyIndex, float NewKeyTime) override;
    bool GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                float& OutPosition) override;
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override
    {
        UpdateTrack(NewPosition, TrInst, false);
    }

    // The last key at or before Position; INDEX_NONE before the first.
    int32 FindStateKey(float Position) const;

protected:
    virtual TArray<KeyType>& StateKeys() = 0;
    virtual const TArray<KeyType>& StateKeys() const = 0;
};

// ---- Attach ----

inline constexpr uint32 QVATTACH_HardAttach = 1u << 0;
inline constexpr uint32 QVATTACH_UseRelativeLocation = 1u << 1;
inline constexpr uint32 QVATTACH_UseRelativeRotation = 1u << 2;

enum class EQvAttachState : int32
{
    None = 0,
    Attached = 1,
    Detached = 2,
};

// Attaches the group actor to the target's socket or bone (the target when
// neither is found) at the keys that say so; a detach takes the base away
// and leaves the actor hidden.
class UInterpTrackQvAttach : public TQvStateKeyTrack<FQvAttachTrackKey>
{
    DECLARE_CLASS(UInterpTrackQvAttach, UInterpTrack, CLASS_None, Engine)

public:
    UInterpTrackQvAttach();
    static void StaticRegisterProperties(UClass*);

    // Acts only when the state changes.
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;

    // Where an attached actor goes: the offset on the target's socket,
    // bone or place; OutBone is the bone it is based on (None for the target).
    FMatrix GetAttachTransform(FName& OutBone) const;

    TArray<FQvAttachTrackKey> AttachKeys; // in time order
    AActor* AttachTarget = nullptr;
    uint32 AttachFlags = 0; // QVATTACH_*
    FName SocketOrBoneName;
    FVector RelativeLocation;
    FRotator RelativeRotation;

protected:
    TArray<FQvAttachTrackKey>& StateKeys() override { return AttachKeys; }
    const TArray<FQvAttachTrackKey>& StateKeys() const override { return AttachKeys; }
};

class UInterpTrackInstQvAttach : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstQvAttach, UInterpTrackInst, CLASS_Transient, Engine)

public:
    EQvAttachState LastState = EQvAttachState::None;
};

// ---- Cast shadow ----

// Sets the mesh's shadow casting to the state of the last key passed.
class UInterpTrackQvCastShadowControl : public TQvStateKeyTrack<FQvCastShadowControlKey>
{
    DECLARE_CLASS(UInterpTrackQvCastShadowControl, UInterpTrack, CLASS_None, Engine)

public:
    UInterpTrackQvCastShadowControl();
    static void StaticRegisterProperties(UClass*);

    // The components are remade only when the flag changes.
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;

    TArray<FQvCastShadowControlKey> CastShadowKeys; // in time order

protected:
    TArray<FQvCastShadowControlKey>& StateKeys() override { return CastShadowKeys; }
    const TArray<FQvCastShadowControlKey>& StateKeys() const override { return CastShadowKeys; }
};

class UInterpTrackInstQvCastShadowControl : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstQvCastShadowControl, UInterpTrackInst, CLASS_Transient, Engine)
};

// ---- Curve tracks ----

// 0 below 0, 1 from 1 on and for a value that is not a number.
float QvClampUnit(float Value);

// Where the forced-translucency track writes: the mesh's amount or one of
// the actor's three.
enum class EQvTranslucentTarget : uint8
{
    Mesh = 0,
    Actor1 = 1,
    Actor2 = 2,
    Actor3 = 3,
};

class UInterpTrackQvForceTranslucent : public UInterpTrackFloatBase
{
    DECLARE_CLASS(UInterpTrackQvForceTranslucent, UInterpTrackFloatBase, CLASS_None, Engine)

public:
    UInterpTrackQvForceTranslucent();
    static void StaticRegisterProperties(UClass*);

    // A point of 1 (fully translucent).
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override;
    // Writes the curve, clamped to 0..1, into the selected amount; without
    // points the amount keeps its value. A selector above 3 writes nothing.
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;

    uint8 TargetSelector = 0; // EQvTranslucentTarget
};

class UInterpTrackInstQvForceTranslucent : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstQvForceTranslucent, UInterpTrackInst, CLASS_Transient, Engine)
};

class UInterpTrackQvForceTranslucentBlendColor : public UInterpTrackVectorBase
{
    DECLARE_CLASS(UInterpTrackQvForceTranslucentBlendColor, UInterpTrackVectorBase, CLASS_None, Engine)

public:
    UInterpTrackQvForceTranslucentBlendColor();

    // A point of white.
    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override;
    // The mesh's blend colour, each component clamped to 0..1.
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
};

class UInterpTrackInstQvForceTranslucentBlendColor : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstQvForceTranslucentBlendColor, UInterpTrackInst, CLASS_Transient, Engine)
};

// The engine's shadow bias; needs no actor.
class UInterpTrackQvShadowBias : public UInterpTrackFloatBase
{
    DECLARE_CLASS(UInterpTrackQvShadowBias, UInterpTrackFloatBase, CLASS_None, Engine)

public:
    UInterpTrackQvShadowBias();

    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override;
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
};

class UInterpTrackInstQvShadowBias : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstQvShadowBias, UInterpTrackInst, CLASS_Transient, Engine)
};

// The mesh's extrusion bias.
class UInterpTrackQvExtrusionBias : public UInterpTrackFloatBase
{
    DECLARE_CLASS(UInterpTrackQvExtrusionBias, UInterpTrackFloatBase, CLASS_None, Engine)

public:
    UInterpTrackQvExtrusionBias();

    int32 AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode) override;
    void PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst) override;
    void UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump) override;
};

class UInterpTrackInstQvExtrusionBias : public UInterpTrackInst
{
    DECLARE_CLASS(UInterpTrackInstQvExtrusionBias, UInterpTrackInst, CLASS_Transient, Engine)
};
