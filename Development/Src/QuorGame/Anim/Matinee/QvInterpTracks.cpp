/*
 * Applies camera moves, attachment, shadow and translucency settings to a group's actor as a
 * cinematic's position advances. An UpdateTrack finds its key or evaluates its curve at that
 * position, then writes to the actor, its skeletal mesh or the engine. Camera keys cover a span as
 * long as their data, state keys hold until a later key takes over, and curve tracks blend between
 * points. The tracks own the keys, while the camera and attach instances remember what was last
 * applied, so that cuts and attachment changes fire once rather than per update. InitTrackInst
 * belongs before the first camera update, because it records the field of view playback starts
 * from.
 */
#include "Development/Src/QuorGame/Anim/Matinee/QvInterpTracks.h"

#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/RefreshCounters.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_STRUCT(FQvFBXCameraTrackKey)
IMPLEMENT_CLASS(UInterpTrackQvFBXCamera)
IMPLEMENT_CLASS(UInterpTrackInstQvFBXCamera)
IMPLEMENT_STRUCT(FQvAttachTrackKey)
IMPLEMENT_CLASS(UInterpTrackQvAttach)
IMPLEMENT_CLASS(UInterpTrackInstQvAttach)
IMPLEMENT_STRUCT(FQvCastShadowControlKey)
IMPLEMENT_CLASS(UInterpTrackQvCastShadowControl)
IMPLEMENT_CLASS(UInterpTrackInstQvCastShadowControl)
IMPLEMENT_CLASS(UInterpTrackQvForceTranslucent)
IMPLEMENT_CLASS(UInterpTrackInstQvForceTranslucent)
IMPLEMENT_CLASS(UInterpTrackQvForceTranslucentBlendColor)
IMPLEMENT_CLASS(UInterpTrackInstQvForceTranslucentBlendColor)
IMPLEMENT_CLASS(UInterpTrackQvShadowBias)
IMPLEMENT_CLASS(UInterpTrackInstQvShadowBias)
IMPLEMENT_CLASS(UInterpTrackQvExtrusionBias)
IMPLEMENT_CLASS(UInterpTrackInstQvExtrusionBias)

namespace
{
// The instance's actor unless it is none or on its way out.
AActor* _LiveGroupActor(UInterpTrackInst* TrInst)
{
    // A null instance gives null here, so the update methods can pass TrInst on unchecked and test
    // only the actor or mesh they get back.
    AActor* Actor = TrInst ? TrInst->GetGroupActor() : nullptr;
    return Actor && !Actor->bDeleteMe && !Actor->IsPendingKill() ? Actor : nullptr;
}

USkeletalMeshComponent* _LiveGroupMesh(UInterpTrackInst* TrInst)
{
    // Passes a null actor straight on, so this relies on QuorInterp_GetSkelMesh accepting null.
    return QuorInterp_GetSkelMesh(_LiveGroupActor(TrInst));
}

bool _IsIgnored(const TArray<int32>& IgnoreKeys, int32 KeyIndex)
{
    return std::find(IgnoreKeys.begin(), IgnoreKeys.end(), KeyIndex) != IgnoreKeys.end();
}

// Snapping to each kept key's start, then its end (cut back to the next
// kept key's time); only a strictly closer candidate wins.
template <class KeyType, class EndOf>
bool _SnapToKeySpans(const TArray<KeyType>& Keys, float InPosition, const TArray<int32>& IgnoreKeys,
                     float& OutPosition, EndOf GetEnd)
{
    // OutPosition is written only when a candidate wins. If every key is ignored or there are
    // none, it keeps the caller's value and the result is false.
    bool bFound = false;
    // Close to the largest float, so the first ordinary candidate beats it.
    float BestDist = 3.4e38f;
    auto Offer = [&](float Candidate) {
        const float Dist = std::fabs(Candidate - InPosition);
        if (Dist < BestDist)
        {
            BestDist = Dist;
            OutPosition = Candidate;
            bFound = true;
        }
    };
    for (int32 i = 0; i < int32(Keys.size()); ++i)
    {
        if (_IsIgnored(IgnoreKeys, i))
            continue;
        const float Start = Keys[size_t(i)].Time;
        float End = GetEnd(i);
        // Looks for the nearest following key that is not ignored; an ignored key, such as one
        // being dragged, neither offers a position nor shortens its neighbour. With keys at 0 and
        // 3 and a first span of 5, the first key offers 0 and 3. If the second is ignored, it
        // offers 0 and 5. This expects the keys in ascending time.
        for (int32 Next = i + 1; Next < int32(Keys.size()); ++Next)
            if (!_IsIgnored(IgnoreKeys, Next))
            {
                End = std::min(End, Keys[size_t(Next)].Time);
                break;
            }
        // On a tie the earlier offer stays: position 2 between candidates 1 and 3 snaps to 1.
        Offer(Start);
        Offer(End);
    }
    return bFound;
}
} // namespace

// ---- FBX camera ----

void FQvFBXCameraTrackKey::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQvFBXCameraTrackKey, Time, CPF_Edit);
    VDK_PROPERTY(FQvFBXCameraTrackKey, CameraData, CPF_Edit);
    VDK_PROPERTY(FQvFBXCameraTrackKey, BaseActor, CPF_Edit);
    VDK_PROPERTY(FQvFBXCameraTrackKey, OffsetLocation, CPF_Edit);
    VDK_PROPERTY(FQvFBXCameraTrackKey, OffsetRotation, CPF_Edit);
}

UInterpTrackQvFBXCamera::UInterpTrackQvFBXCamera()
{
    // UpdateTrack casts its instance to this class. With another class the cast gives null, and
    // the camera would still move but without a stored base field of view and without cut
    // detection.
    TrackInstClass = UInterpTrackInstQvFBXCamera::StaticClass();
    TrackTitle = FString(TEXT("QvFBXCamera"));
}

void UInterpTrackQvFBXCamera::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackQvFBXCamera, CameraKeys, CPF_Edit);
    VDK_PROPERTY(UInterpTrackQvFBXCamera, FOVOffset, CPF_Edit);
    VDK_PROPERTY(UInterpTrackQvFBXCamera, VisibilityRefreshFrames, CPF_Edit);
    VDK_PROPERTY(UInterpTrackQvFBXCamera, ShadowRefreshFrames, CPF_Edit);
}

void UInterpTrackQvFBXCamera::GetTimeRange(float& StartTime, float& EndTime) const
{
    QuorKeys_GetTimeRange(CameraKeys, StartTime, EndTime);
}

float UInterpTrackQvFBXCamera::GetKeyframeTime(int32 KeyIndex) const
{
    return QuorKeys_GetTime(CameraKeys, KeyIndex);
}

int32 UInterpTrackQvFBXCamera::AddKeyframe(float Time, UInterpTrackInst*, uint8)
{
    // Only the time is filled in; the other fields keep the key's defaults. The instance and
    // interpolation mode are not used.
    FQvFBXCameraTrackKey Key;
    Key.Time = Time;
    return QuorKeys_Insert(CameraKeys, Key);
}

int32 UInterpTrackQvFBXCamera::SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder)
{
    return QuorKeys_SetTime(CameraKeys, KeyIndex, NewKeyTime, bUpdateOrder);
}

void UInterpTrackQvFBXCamera::RemoveKeyframe(int32 KeyIndex)
{
    QuorKeys_Remove(CameraKeys, KeyIndex);
}

int32 UInterpTrackQvFBXCamera::DuplicateKeyframe(int32 KeyIndex, float NewKeyTime)
{
    return QuorKeys_Duplicate(CameraKeys, KeyIndex, NewKeyTime);
}

// A key at 2.0 with data lasting 3.5 ends at 5.5. A key without data has no length and ends at its
// own time, and an invalid index gives 0. The end is not shortened by the next key here;
// _SnapToKeySpans does that for snapping.
float UInterpTrackQvFBXCamera::GetKeyPlayEnd(int32 KeyIndex) const
{
    if (!QuorKeys_IsValid(CameraKeys, KeyIndex))
        return 0.0f;
    const FQvFBXCameraTrackKey& Key = CameraKeys[size_t(KeyIndex)];
    return Key.CameraData ? Key.Time + Key.CameraData->GetDuration() : Key.Time;
}

bool UInterpTrackQvFBXCamera::GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                                     float& OutPosition)
{
    return _SnapToKeySpans(CameraKeys, InPosition, IgnoreKeys, OutPosition,
                           [this](int32 i) { return GetKeyPlayEnd(i); });
}

// The span includes its start but not its end, so a key at 2 lasting 3 covers 2 up to just below
// 5, and a key placed at 5 takes over exactly there. Where spans overlap, the lower index wins.
// Keys without data never match, which is what lets UpdateTrack use CameraData without a null
// check.
int32 UInterpTrackQvFBXCamera::FindCoveringKey(float Position) const
{
    for (int32 i = 0; i < int32(CameraKeys.size()); ++i)
    {
        const FQvFBXCameraTrackKey& Key = CameraKeys[size_t(i)];
        if (Key.CameraData && Key.Time <= Position && Position < Key.Time + Key.CameraData->GetDuration())
            return i;
    }
    return INDEX_NONE;
}

void UInterpTrackQvFBXCamera::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    // UpdateTrack does not read its last argument, so previewing and playing give the same result.
    UpdateTrack(NewPosition, TrInst, false);
}

void UInterpTrackQvFBXCamera::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    ACameraActor* Camera = Cast<ACameraActor>(_LiveGroupActor(TrInst));
    if (!Camera)
        return;

    // Starting from the camera's current placement means that a position no key covers writes the
    // same location and rotation back.
    FVector NewLocation = Camera->Location;
    FRotator NewRotation = Camera->Rotation;
    float RollDegrees = 0.0f;
    int32 CameraIndex = INDEX_NONE;
    auto* Inst = Cast<UInterpTrackInstQvFBXCamera>(TrInst);
    const int32 KeyIndex = FindCoveringKey(NewPosition);
    if (KeyIndex != INDEX_NONE)
    {
        const FQvFBXCameraTrackKey& Key = CameraKeys[size_t(KeyIndex)];
        FMatrix CameraMatrix = FMatrix::Identity;
        // Starts from the value saved by InitTrackInst, not from the camera's current one, which
        // already contains FOVOffset after the first played update. With a base of 90 and an
        // offset of 5, feeding the current value back could give 95, then 100.
        float FieldOfView = Inst && Inst->bHasBaseFOV ? Inst->BaseFOV : Camera->FOVAngle;
        // The data is sampled in time local to the key: position 7 on a key at 5 samples it at 2.
        // Roll comes back apart from the matrix and is added further down.
        CameraIndex = Key.CameraData->Calc(NewPosition - Key.Time, CameraMatrix, RollDegrees, FieldOfView);
        const FMatrix Base = Key.BaseActor
                                 ? FMatrix(FRotationTranslationMatrix(Key.BaseActor->Rotation, Key.BaseActor->Location))
                                 : FMatrix::Identity;
        const FMatrix Offset = FRotationTranslationMatrix(Key.OffsetRotation, Key.OffsetLocation);
        // With Unreal's row-vector matrices the leftmost applies first: the camera's own motion,
        // then the key's offset, then the base actor. The offset is therefore expressed in the
        // base actor's space and turns with it. BaseActor is read on each update, so a moving base
        // carries the shot along.
        const FMatrix World = CameraMatrix * (Offset * Base);
        NewLocation = World.GetOrigin();
        NewRotation = World.Rotator();
        // The offset applies to a played field of view only, evaluated from
        // the camera's own at the start: with no key the camera keeps the one
        // it has, and neither case drifts by the offset every frame.
        Camera->FOVAngle = FieldOfView + FOVOffset;
    }
    // Roll is added after the matrix has been turned into a rotator, converted from degrees to
    // rotator units. Without a covering key RollDegrees is still 0, so the roll does not build up
    // from update to update.
    NewRotation.Roll = int32(float(NewRotation.Roll) + RollDegrees * QvRollUnitsPerDegree);
    Camera->SetLocation(NewLocation);
    Camera->SetRotation(NewRotation);
    Camera->ForceUpdateComponents(false, true);

    // A change of key or of camera is a cut. The drawn views count the
    // counters down, so a frame without a cut leaves them alone.
    if (!Inst)
        return;
    // A gap between keys is stored as the key count, an index no key can have. With three keys,
    // leaving key 1 for a gap goes from 1 to 3 and counts as a cut. InitTrackInst starts from the
    // track's key count too, so beginning in a gap asks for no refresh while beginning on a key
    // does.
    const int32 CutKey = KeyIndex == INDEX_NONE ? int32(CameraKeys.size()) : KeyIndex;
    // The camera index is compared as well because one key's data can switch cameras: staying on
    // key 1 while Calc goes from camera 0 to 1 is also a cut.
    if (CutKey != Inst->LastKeyIndex || CameraIndex != Inst->LastCameraIndex)
    {
        RefreshCounters_Request(VisibilityRefreshFrames, ShadowRefreshFrames);
        Inst->LastKeyIndex = CutKey;
        Inst->LastCameraIndex = CameraIndex;
    }
}

FString UInterpTrackQvFBXCamera::GetEdHelperClassName() const
{
    return FString(TEXT("UnrealEd.InterpTrackQvFBXCameraHelper"));
}

void UInterpTrackInstQvFBXCamera::InitTrackInst(UInterpTrack* Track)
{
    auto* CameraTrack = Cast<UInterpTrackQvFBXCamera>(Track);
    // The count means "no key yet". If keys are added or removed while the instance is live, the
    // stored number no longer matches the gap value, and the next update in a gap is taken as a
    // cut.
    LastKeyIndex = CameraTrack ? CameraTrack->GetNumKeyframes() : 0;
    LastCameraIndex = INDEX_NONE;
    ACameraActor* Camera = Cast<ACameraActor>(GetGroupActor());
    // The flag records whether BaseFOV was really read from a camera. The 90 is only a filler, as
    // UpdateTrack ignores BaseFOV while the flag is false.
    bHasBaseFOV = Camera != nullptr;
    BaseFOV = Camera ? Camera->FOVAngle : 90.0f;
}

void UInterpTrackInstQvFBXCamera::TermTrackInst(UInterpTrack* Track)
{
    auto* CameraTrack = Cast<UInterpTrackQvFBXCamera>(Track);
    LastKeyIndex = CameraTrack ? CameraTrack->GetNumKeyframes() : 0;
    LastCameraIndex = INDEX_NONE;
    // Clearing the flag stops a stale base from being used if the track updates again before
    // another InitTrackInst; UpdateTrack then falls back on the camera's current field of view.
    bHasBaseFOV = false;
}

// ---- State keys ----

template <class KeyType> void TQvStateKeyTrack<KeyType>::GetTimeRange(float& StartTime, float& EndTime) const
{
    QuorKeys_GetTimeRange(StateKeys(), StartTime, EndTime);
}

template <class KeyType> float TQvStateKeyTrack<KeyType>::GetKeyframeTime(int32 KeyIndex) const
{
    return QuorKeys_GetTime(StateKeys(), KeyIndex);
}

template <class KeyType> int32 TQvStateKeyTrack<KeyType>::AddKeyframe(float Time, UInterpTrackInst*, uint8)
{
    KeyType Key;
    Key.Time = Time;
    // Bit 0 is the state that the updates test, so a new key starts out as attached or as casting
    // a shadow.
    Key.Flags = 1;
    return QuorKeys_Insert(StateKeys(), Key);
}

template <class KeyType>
int32 TQvStateKeyTrack<KeyType>::SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder)
{
    return QuorKeys_SetTime(StateKeys(), KeyIndex, NewKeyTime, bUpdateOrder);
}

template <class KeyType> void TQvStateKeyTrack<KeyType>::RemoveKeyframe(int32 KeyIndex)
{
    QuorKeys_Remove(StateKeys(), KeyIndex);
}

template <class KeyType> int32 TQvStateKeyTrack<KeyType>::DuplicateKeyframe(int32 KeyIndex, float NewKeyTime)
{
    return QuorKeys_Duplicate(StateKeys(), KeyIndex, NewKeyTime);
}

template <class KeyType>
bool TQvStateKeyTrack<KeyType>::GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                                       float& OutPosition)
{
    const TArray<KeyType>& Keys = StateKeys();
    // A state key has no length, so its end equals its start and the second offer only ties with
    // the first and is dropped.
    return _SnapToKeySpans(Keys, InPosition, IgnoreKeys, OutPosition,
                           [&Keys](int32 i) { return Keys[size_t(i)].Time; });
}

// Scans from the back, so with keys in ascending time the first hit is the latest one already
// reached. Keys at 1 and 4 give index 0 at position 3 and index 1 at exactly 4. Before the first
// key there is no state and the result is INDEX_NONE. Of several keys at the same time, the last
// in the array wins.
template <class KeyType> int32 TQvStateKeyTrack<KeyType>::FindStateKey(float Position) const
{
    const TArray<KeyType>& Keys = StateKeys();
    for (int32 i = int32(Keys.size()) - 1; i >= 0; --i)
        if (Keys[size_t(i)].Time <= Position)
            return i;
    return INDEX_NONE;
}

// The member templates are defined in this source file, so other sources can link only against the
// key types instantiated here. A new state key type needs its own line, placed after the
// definitions above.
template class TQvStateKeyTrack<FQvAttachTrackKey>;
template class TQvStateKeyTrack<FQvCastShadowControlKey>;

// ---- Attach ----

void FQvAttachTrackKey::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQvAttachTrackKey, Time, CPF_Edit);
    VDK_PROPERTY(FQvAttachTrackKey, Flags, CPF_Edit);
}

UInterpTrackQvAttach::UInterpTrackQvAttach()
{
    // The attach update needs this instance type for LastState; with any other it returns without
    // doing anything.
    TrackInstClass = UInterpTrackInstQvAttach::StaticClass();
    TrackTitle = FString(TEXT("QvAttach"));
}

void UInterpTrackQvAttach::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackQvAttach, AttachKeys, CPF_Edit);
    VDK_PROPERTY(UInterpTrackQvAttach, AttachTarget, CPF_Edit);
    VDK_PROPERTY(UInterpTrackQvAttach, AttachFlags, CPF_Edit);
    VDK_PROPERTY(UInterpTrackQvAttach, SocketOrBoneName, CPF_Edit);
    VDK_PROPERTY(UInterpTrackQvAttach, RelativeLocation, CPF_Edit);
    VDK_PROPERTY(UInterpTrackQvAttach, RelativeRotation, CPF_Edit);
}

// AttachTarget must not be null; UpdateTrack checks it before calling. SocketOrBoneName is tried
// as a socket first, then as a bone. If it is neither, the target actor's own transform is used
// and OutBone stays none, so the actor is based on the target as a whole.
FMatrix UInterpTrackQvAttach::GetAttachTransform(FName& OutBone) const
{
    OutBone = FName();
    FMatrix Base = FRotationTranslationMatrix(AttachTarget->Rotation, AttachTarget->Location);
    USkeletalMeshComponent* Mesh = QuorInterp_GetSkelMesh(AttachTarget);
    if (Mesh && Mesh->SkeletalMesh)
    {
        USkeletalMeshSocket* Socket = Mesh->SkeletalMesh->FindSocket(SocketOrBoneName);
        const FName Bone = Socket ? Socket->BoneName : SocketOrBoneName;
        const int32 BoneIndex = Mesh->MatchRefBone(Bone);
        if (BoneIndex != INDEX_NONE)
        {
            // The bone matrix replaces the actor's transform instead of being combined with it, so
            // the actor's placement is not applied twice.
            Base = Mesh->GetBoneMatrix(BoneIndex);
            OutBone = Bone;
        }
        if (Socket)
        {
            // The socket's offset goes on the left because it is relative to the bone and has to
            // apply before the bone's transform.
            Base = FRotationTranslationMatrix(Socket->RelativeRotation, Socket->RelativeLocation) * Base;
            OutBone = Socket->BoneName;
        }
    }
    // Without its flag, a relative value counts as zero even if one is set on the track, and the
    // actor lands exactly on the socket, bone or target.
    const FVector Location = (AttachFlags & QVATTACH_UseRelativeLocation) ? RelativeLocation : FVector();
    const FRotator Rotation = (AttachFlags & QVATTACH_UseRelativeRotation) ? RelativeRotation : FRotator();
    return FRotationTranslationMatrix(Rotation, Location) * Base;
}

void UInterpTrackQvAttach::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    AActor* Actor = _LiveGroupActor(TrInst);
    auto* Inst = Cast<UInterpTrackInstQvAttach>(TrInst);
    const int32 KeyIndex = FindStateKey(NewPosition);
    // Before the first key nothing is touched. Moving back there from a later key therefore leaves
    // the actor in the state it was last given.
    if (!AttachTarget || !Actor || !Inst || KeyIndex == INDEX_NONE)
        return;
    // FindStateKey searches StateKeys(), so that has to be the same array as AttachKeys for the
    // index to fit.
    const EQvAttachState State =
        (AttachKeys[size_t(KeyIndex)].Flags & 1u) ? EQvAttachState::Attached : EQvAttachState::Detached;
    // Acts only on a change of state, so two attached keys in a row attach once. From then on the
    // actor follows the target through its base; this track does not place it again.
    if (State == Inst->LastState)
        return;
    Inst->LastState = State;

    // Both directions begin by releasing the old base and hiding the actor. Detaching ends there,
    // with the actor hidden where it stands. Attaching goes on to show it only once it is in
    // place, so it is not visible halfway.
    Actor->SetBase(nullptr);
    Actor->SetHidden(true);
    if (State == EQvAttachState::Detached)
        return;

    // Set ahead of SetBase below, so the flag already holds when the attachment is made.
    Actor->bHardAttach = (AttachFlags & QVATTACH_HardAttach) != 0;
    FName Bone;
    const FMatrix Transform = GetAttachTransform(Bone);
    // Collision is switched off for the move so that blocking geometry or the target itself cannot
    // stop or deflect the actor. The two flags are saved first because SetCollision overwrites
    // them, then restored before the actor gets its base.
    const bool bCollideActors = Actor->bCollideActors;
    const bool bBlockActors = Actor->bBlockActors;
    Actor->SetCollision(false, false);
    Actor->SetLocation(Transform.GetOrigin());
    Actor->SetRotation(Transform.Rotator());
    Actor->SetCollision(bCollideActors, bBlockActors);
    Actor->SetBase(AttachTarget, Bone);
    Actor->SetHidden(false);
}

// ---- Cast shadow ----

void FQvCastShadowControlKey::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQvCastShadowControlKey, Time, CPF_Edit);
    VDK_PROPERTY(FQvCastShadowControlKey, Flags, CPF_Edit);
}

UInterpTrackQvCastShadowControl::UInterpTrackQvCastShadowControl()
{
    TrackInstClass = UInterpTrackInstQvCastShadowControl::StaticClass();
    TrackTitle = FString(TEXT("QvCastShadowControl"));
}

void UInterpTrackQvCastShadowControl::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackQvCastShadowControl, CastShadowKeys, CPF_Edit);
}

void UInterpTrackQvCastShadowControl::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    AActor* Actor = _LiveGroupActor(TrInst);
    USkeletalMeshComponent* Mesh = QuorInterp_GetSkelMesh(Actor);
    const int32 KeyIndex = FindStateKey(NewPosition);
    // Actor is used below without a check of its own, which relies on a null actor never giving a
    // mesh.
    if (!Mesh || KeyIndex == INDEX_NONE)
        return;
    const bool bCast = (CastShadowKeys[size_t(KeyIndex)].Flags & 1u) != 0;
    // Reattaching components is costly, so it is done only when the value really changes, not on
    // every update between two keys.
    if (Mesh->CastShadow == bCast)
        return;
    Mesh->CastShadow = bCast;
    // The renderer picks up the shadow flag when the component is attached, so changing the field
    // alone would not show.
    Actor->ReattachComponents();
}

// ---- Curve tracks ----

float QvClampUnit(float Value)
{
    if (Value < 0.0f)
        return 0.0f;
    return Value < 1.0f ? Value : 1.0f;
}

namespace
{
// A curve track's new key: a point of Value at Time, then captured from the
// group as the track captures its keys.
template <class TTrack, class TValue>
int32 _AddCurveKey(TTrack& Track, float Time, const TValue& Value, UInterpTrackInst* TrInst, uint8 InterpMode)
{
    // Value is only the starting content, as UpdateKeyframe may replace it with what the group
    // holds. The index is returned as AddCurvePoint gave it, so UpdateKeyframe must not reorder
    // the points.
    const int32 Index = Track.AddCurvePoint(Time, Value, InterpMode);
    Track.UpdateKeyframe(Index, TrInst);
    return Index;
}
} // namespace

UInterpTrackQvForceTranslucent::UInterpTrackQvForceTranslucent()
{
    TrackInstClass = UInterpTrackInstQvForceTranslucent::StaticClass();
    TrackTitle = FString(TEXT("QvForceTranslucent"));
}

void UInterpTrackQvForceTranslucent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackQvForceTranslucent, TargetSelector, CPF_Edit);
}

int32 UInterpTrackQvForceTranslucent::AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode)
{
    return _AddCurveKey(*this, Time, 1.0f, TrInst, InitInterpMode);
}

void UInterpTrackQvForceTranslucent::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    UpdateTrack(NewPosition, TrInst, false);
}

void UInterpTrackQvForceTranslucent::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    AActor* Actor = _LiveGroupActor(TrInst);
    USkeletalMeshComponent* Mesh = QuorInterp_GetSkelMesh(Actor);
    // The mesh is required even when the selector names one of the actor's amounts. Selectors past
    // Actor3 are refused, since they would index beyond the amounts meant for this track.
    if (!Mesh || TargetSelector > uint8(EQvTranslucentTarget::Actor3))
        return;
    // Without points the selected amount keeps its own value.
    float& Target = TargetSelector == uint8(EQvTranslucentTarget::Mesh)
                        ? Mesh->ForceTranslucentAmount
                        : Actor->ForceTranslucent[TargetSelector - 1];
    // The clamp also applies when the curve has no points, so a stored amount of 1.4 becomes 1 on
    // the first update.
    Target = QvClampUnit(EvalCurve(NewPosition, Target));
}

UInterpTrackQvForceTranslucentBlendColor::UInterpTrackQvForceTranslucentBlendColor()
{
    TrackInstClass = UInterpTrackInstQvForceTranslucentBlendColor::StaticClass();
    TrackTitle = FString(TEXT("QvForceTranslucentBlendColor"));
}

int32 UInterpTrackQvForceTranslucentBlendColor::AddKeyframe(float Time, UInterpTrackInst* TrInst,
                                                            uint8 InitInterpMode)
{
    return _AddCurveKey(*this, Time, FVector(1.0f, 1.0f, 1.0f), TrInst, InitInterpMode);
}

void UInterpTrackQvForceTranslucentBlendColor::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    UpdateTrack(NewPosition, TrInst, false);
}

void UInterpTrackQvForceTranslucentBlendColor::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    USkeletalMeshComponent* Mesh = _LiveGroupMesh(TrInst);
    if (!Mesh)
        return;
    const FVector Color = EvalCurve(NewPosition, Mesh->ForceTranslucentBlendColor);
    // Each channel is clamped separately, so a curve overshooting to (1.2, 0.5, -0.1) is stored as
    // (1, 0.5, 0).
    Mesh->ForceTranslucentBlendColor = FVector(QvClampUnit(Color.X), QvClampUnit(Color.Y), QvClampUnit(Color.Z));
}

UInterpTrackQvShadowBias::UInterpTrackQvShadowBias()
{
    TrackInstClass = UInterpTrackInstQvShadowBias::StaticClass();
    TrackTitle = FString(TEXT("QvShadowBias"));
}

int32 UInterpTrackQvShadowBias::AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode)
{
    return _AddCurveKey(*this, Time, 0.0f, TrInst, InitInterpMode);
}

void UInterpTrackQvShadowBias::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    UpdateTrack(NewPosition, TrInst, false);
}

void UInterpTrackQvShadowBias::UpdateTrack(float NewPosition, UInterpTrackInst*, bool)
{
    // This value belongs to the whole engine, not to the group, so no actor is needed. If several
    // such tracks run, the one updated last decides, and the value stays after the track stops
    // updating.
    if (GEngine)
        GEngine->ShadowBias = EvalCurve(NewPosition, GEngine->ShadowBias);
}

UInterpTrackQvExtrusionBias::UInterpTrackQvExtrusionBias()
{
    TrackInstClass = UInterpTrackInstQvExtrusionBias::StaticClass();
    TrackTitle = FString(TEXT("QvExtrusionBias"));
}

int32 UInterpTrackQvExtrusionBias::AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode)
{
    return _AddCurveKey(*this, Time, 0.0f, TrInst, InitInterpMode);
}

void UInterpTrackQvExtrusionBias::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    UpdateTrack(NewPosition, TrInst, false);
}

void UInterpTrackQvExtrusionBias::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    // Written per mesh and unclamped, so negative curve values pass through. Without points the
    // mesh's current value is evaluated as the default and written back unchanged.
    if (USkeletalMeshComponent* Mesh = _LiveGroupMesh(TrInst))
        Mesh->ExtrusionBias = EvalCurve(NewPosition, Mesh->ExtrusionBias);
}
