/*
 * Turns a Matinee position into face animation times and blend weights. FindKeyAt picks the key,
 * GetKeyAnimTime and GetKeyStartTime turn it into an animation time, and EvalDirect and EvalBlend
 * pack that with the names. UpdateTrack sends the results to the group actor as script events,
 * while PreviewUpdateTrack sets them on the mesh itself. The arithmetic needs the animation's
 * length, which comes from a replaceable lookup. The instance's InitTrackInst takes the face over
 * and sets the position UpdateTrack continues from, and TermTrackInst gives the face back. Key
 * searches rely on FaceFxKeys staying in time order.
 */
#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTrackFaceFX.h"

#include "Development/Src/QuorGame/Anim/Matinee/QuorInterpTracks.h"
#include "Development/Src/QuorGame/Anim/QuorMeshOverlays.h"
#include "Platform/Engine/AnimNode.h"
#include "Platform/Engine/AnimNodeSequence.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/SkeletalMeshActor.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Engine/World.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_STRUCT(FQuorFaceFxKey)
IMPLEMENT_CLASS(UInterpTrackQuorPlayFaceFx)
IMPLEMENT_CLASS(UInterpTrackInstQuorPlayFaceFx)

void FQuorFaceFxKey::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FQuorFaceFxKey, Time, CPF_Edit);
    VDK_PROPERTY(FQuorFaceFxKey, GroupName, CPF_Edit);
    VDK_PROPERTY(FQuorFaceFxKey, AnimName, CPF_Edit);
    VDK_PROPERTY(FQuorFaceFxKey, StartOffset, CPF_Edit);
    VDK_PROPERTY(FQuorFaceFxKey, EndOffset, CPF_Edit);
    VDK_PROPERTY(FQuorFaceFxKey, PlayRate, CPF_Edit);
    VDK_PROPERTY(FQuorFaceFxKey, Flags, CPF_Edit);
}

void UInterpTrackQuorPlayFaceFx::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackQuorPlayFaceFx, FaceAnimSet, CPF_Edit);
    VDK_PROPERTY(UInterpTrackQuorPlayFaceFx, FaceFxKeys, CPF_Edit);
    // Transient, as InitTrackInst writes the actor anew for each instance; a saved value would
    // have no use.
    VDK_PROPERTY(UInterpTrackQuorPlayFaceFx, GroupActor, CPF_Transient);
}

// The group name alone marks a blend key. Its own animation name plays no part in EvalBlend, which
// takes the names from the keys on either side.
bool FQuorFaceFxKey::IsBlendKey() const
{
    return GroupName == FName(QuorFaceFxBlendGroupName);
}

namespace
{
// A loop's length is never below this, so that the wrap stays defined.
constexpr float FaceLoopMinLength = 0.01f;
// How far past the end a held non-looping key stands.
constexpr float FaceHoldPastEnd = 0.0001f;

// True as well when there is no world at all. InitTrackInst and TermTrackInst use it to choose
// between direct mesh calls and script events, so both must get the same answer for begin and
// finish to take the same route.
bool _IsEditorOutsidePlay()
{
    return GIsEditor && !(GWorld && GWorld->IsGameWorld());
}

// Measures an animation by binding it to the face node and reading the bound sequence's length.
// The lookup therefore has a side effect: the node stays bound to the animation asked for. Callers
// work out their times first and send the animation to show afterwards.
bool _DefaultLengthQuery(USkeletalMeshComponent* Mesh, FName GroupName, FName AnimName, float& OutEndTime)
{
    UAnimNode* Core = Mesh ? Mesh->FindAnimNode(NAME_FaceAnimCore) : nullptr;
    if (!Core)
        return false;
    TArray<UAnimNode*> FaceNodes;
    Core->GetNodesByClass(FaceNodes, UAnimNodeFaceFX::StaticClass());
    UAnimNodeFaceFX* Face = nullptr;
    // The core can itself be in the list, so it is passed over; the first other node is taken and
    // the rest are ignored.
    for (UAnimNode* Node : FaceNodes)
        if (Node != Core)
        {
            Face = Cast<UAnimNodeFaceFX>(Node);
            break;
        }
    if (!Face)
        return false;
    // The node binds the animation to measure it; whether it plays stays
    // the track's business.
    const bool bWasPlaying = Face->bPlaying;
    // The node's present loop setting is passed back in, so that measuring does not ask for a
    // different one.
    const bool bBound = Face->PlayFaceFXAnim(GroupName, AnimName, Face->bLooping) && Face->AnimSeq;
    // A node that was playing goes on doing so only if the binding worked; after a failed one it
    // is stopped, having no sequence to advance.
    Face->bPlaying = bWasPlaying && bBound;
    if (!bBound)
        return false;
    OutEndTime = Face->AnimSeq->SequenceLength;
    return true;
}

void _SendAnimTime(AActor* Actor, bool bMain, const FQuorFaceFxAnimTime& Anim)
{
    FQuorFaceFxAnimTimeParams Params;
    Params.bMain = bMain ? 1u : 0u;
    Params.AnimName = Anim.AnimName;
    Params.GroupName = Anim.GroupName;
    Params.Time = Anim.Time;
    Actor->ProcessEvent(FName(TEXT("QuorFaceFxSetAnimTime")), &Params);
}

void _SendBlendMain(AActor* Actor, float Weight)
{
    FQuorFaceFxBlendParams Params{Weight, 0.0f};
    Actor->ProcessEvent(FName(TEXT("QuorFaceFxSetBlendMain")), &Params);
}

void _SendBlendGame(AActor* Actor, float Weight, float Value)
{
    FQuorFaceFxBlendParams Params{Weight, Value};
    Actor->ProcessEvent(FName(TEXT("QuorFaceFxSetBlendGame")), &Params);
}
} // namespace

// Returns a reference to one static pointer, so assigning to it changes the lookup for all face
// tracks at once. A null pointer is allowed: LookupEndTime treats it as a failed lookup.
FQuorFaceFxLengthQuery& QuorFaceFx_GetLengthQuery()
{
    static FQuorFaceFxLengthQuery Query = &_DefaultLengthQuery;
    return Query;
}

USkeletalMeshComponent* QuorFaceFx_GetActorMesh(AActor* Actor)
{
    if (APawn* Pawn = Cast<APawn>(Actor))
        return Cast<USkeletalMeshComponent>(Pawn->Mesh);
    if (ASkeletalMeshActor* MeshActor = Cast<ASkeletalMeshActor>(Actor))
        return MeshActor->SkeletalMeshComponent;
    return nullptr;
}

// ---- Track ----

UInterpTrackQuorPlayFaceFx::UInterpTrackQuorPlayFaceFx()
{
    TrackInstClass = UInterpTrackInstQuorPlayFaceFx::StaticClass();
}

FString UInterpTrackQuorPlayFaceFx::GetEdHelperClassName() const
{
    return QuorInterp_EdHelperClassName(GetClass());
}

void UInterpTrackQuorPlayFaceFx::GetTimeRange(float& StartTime, float& EndTime) const
{
    QuorKeys_GetTimeRange(FaceFxKeys, StartTime, EndTime);
}

float UInterpTrackQuorPlayFaceFx::GetKeyframeTime(int32 KeyIndex) const
{
    return QuorKeys_GetTime(FaceFxKeys, KeyIndex);
}

// A new key plays nothing yet, at the normal rate.
int32 UInterpTrackQuorPlayFaceFx::AddKeyframe(float Time, UInterpTrackInst*, uint8)
{
    FQuorFaceFxKey Key;
    Key.Time = Time;
    return QuorKeys_Insert(FaceFxKeys, Key);
}

int32 UInterpTrackQuorPlayFaceFx::SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder)
{
    return QuorKeys_SetTime(FaceFxKeys, KeyIndex, NewKeyTime, bUpdateOrder);
}

void UInterpTrackQuorPlayFaceFx::RemoveKeyframe(int32 KeyIndex)
{
    QuorKeys_Remove(FaceFxKeys, KeyIndex);
}

int32 UInterpTrackQuorPlayFaceFx::DuplicateKeyframe(int32 KeyIndex, float NewKeyTime)
{
    return QuorKeys_Duplicate(FaceFxKeys, KeyIndex, NewKeyTime);
}

bool UInterpTrackQuorPlayFaceFx::GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                                        float& OutPosition)
{
    return QuorKeys_ClosestSnap(FaceFxKeys, InPosition, IgnoreKeys, OutPosition);
}

UMaterial* UInterpTrackQuorPlayFaceFx::GetTrackIcon() const
{
    return Cast<UMaterial>(StaticLoadObject(UMaterial::StaticClass(), nullptr,
                                            TEXT("EditorMaterials.MatineeGroups.MAT_Groups_Anim_Mat")));
}

FColor UInterpTrackQuorPlayFaceFx::GetKeyframeColor(int32) const
{
    return FColor(0, 0, 0, 255);
}

bool UInterpTrackQuorPlayFaceFx::LookupEndTime(USkeletalMeshComponent* Mesh, const FQuorFaceFxKey& Key,
                                               float& OutEndTime) const
{
    // Cleared first, so a failure before the query is called leaves 0 and not the caller's old
    // value.
    OutEndTime = 0.0f;
    const FQuorFaceFxLengthQuery Query = QuorFaceFx_GetLengthQuery();
    return Mesh && Query && Query(Mesh, Key.GroupName, Key.AnimName, OutEndTime);
}

// The scan stops at the first key later than X, which is right only while the keys are in time
// order. Of several keys at one time the last wins: with keys at 0, 2, 2 and 5, X = 2 gives index
// 2, X = 4 also gives 2, and X = -1 gives INDEX_NONE.
int32 UInterpTrackQuorPlayFaceFx::FindKeyAt(float X) const
{
    int32 Found = INDEX_NONE;
    for (size_t I = 0; I < FaceFxKeys.size() && FaceFxKeys[I].Time <= X; ++I)
        Found = int32(I);
    return Found;
}

namespace
{
// Mirrors an animation time for a key played in reverse.
float _Mirror(const FQuorFaceFxKey& Key, float EndTime, float T)
{
    // Maps the played range onto itself backwards. With an animation of 10 s, start offset 1 and
    // end offset 2, the range is 1 to 8: T = 1 gives 10 - 3 - 0 + 1 = 8, and T = 8 gives 10 - 3 -
    // 7 + 1 = 1.
    return EndTime - (Key.EndOffset + Key.StartOffset) - (T - Key.StartOffset) + Key.StartOffset;
}
} // namespace

float UInterpTrackQuorPlayFaceFx::GetKeyStartTime(USkeletalMeshComponent* Mesh, int32 KeyIndex) const
{
    if (KeyIndex < 0 || KeyIndex >= int32(FaceFxKeys.size()))
        return 0.0f;
    const FQuorFaceFxKey& Key = FaceFxKeys[size_t(KeyIndex)];
    float EndTime = 0.0f;
    // A reversed key begins at the far end of its range, which needs the length. If the lookup
    // fails, the plain start offset is returned.
    if ((Key.Flags & QUORFACEFX_REVERSE) && LookupEndTime(Mesh, Key, EndTime))
        return _Mirror(Key, EndTime, Key.StartOffset);
    return Key.StartOffset;
}

// Scales the time since the key by its play rate, then fits it into the part of the animation
// between the two offsets. Mirroring comes last, because _Mirror expects a time that already
// includes the start offset.
float UInterpTrackQuorPlayFaceFx::GetKeyAnimTime(USkeletalMeshComponent* Mesh, int32 KeyIndex, float X) const
{
    if (KeyIndex < 0 || KeyIndex >= int32(FaceFxKeys.size()))
        return 0.0f;
    const FQuorFaceFxKey& Key = FaceFxKeys[size_t(KeyIndex)];
    float T = (X - Key.Time) * Key.PlayRate;
    float EndTime = 0.0f;
    // Without the animation's length the time is neither wrapped, clamped
    // nor mirrored.
    if (!LookupEndTime(Mesh, Key, EndTime))
        return T;
    if (Key.Flags & QUORFACEFX_LOOP)
    {
        // Only the part between the offsets repeats. With 10 s, offsets 1 and 2 and rate 1, Length
        // is 7; 9 s after the key, fmod gives 2 and T becomes 3. The lower bound keeps fmod from
        // dividing by 0 when the offsets use up the whole animation.
        const float Length = std::max(EndTime - (Key.EndOffset + Key.StartOffset), FaceLoopMinLength);
        T = std::fmod(T, Length) + Key.StartOffset;
    }
    else
        T = std::clamp(Key.StartOffset + T, 0.0f, std::max(EndTime - Key.EndOffset + FaceHoldPastEnd, 0.0f));
    if (Key.Flags & QUORFACEFX_REVERSE)
        T = _Mirror(Key, EndTime, T);
    return T;
}

// Before the first key it gives that key's start, so the face already stands in the opening pose.
// Without keys the result has no names.
FQuorFaceFxAnimTime UInterpTrackQuorPlayFaceFx::EvalDirect(USkeletalMeshComponent* Mesh, float X) const
{
    FQuorFaceFxAnimTime Out;
    if (FaceFxKeys.empty())
        return Out;
    const int32 K = FindKeyAt(X);
    const FQuorFaceFxKey& Key = FaceFxKeys[size_t(std::max(K, 0))];
    Out.GroupName = Key.GroupName;
    Out.AnimName = Key.AnimName;
    Out.Time = K == INDEX_NONE ? GetKeyStartTime(Mesh, 0) : GetKeyAnimTime(Mesh, K, X);
    return Out;
}

// The blend has three phases: before the second key, between the second and the last, and from the
// last key on. With fewer than three keys there is nothing to blend between, and the default
// result, Alpha 0 and no names, tells callers to send no animation.
FQuorFaceFxBlend UInterpTrackQuorPlayFaceFx::EvalBlend(USkeletalMeshComponent* Mesh, float X) const
{
    FQuorFaceFxBlend Out;
    const int32 Num = int32(FaceFxKeys.size());
    if (Num <= 2)
        return Out;
    // Two keys at one time blend all the way at once.
    auto Fraction = [](float From, float To, float At)
    { return To > From ? std::clamp((At - From) / (To - From), 0.0f, 1.0f) : 1.0f; };
    const auto AtStart = [&](int32 K)
    {
        const FQuorFaceFxKey& Key = FaceFxKeys[size_t(K)];
        return FQuorFaceFxAnimTime{Key.GroupName, Key.AnimName, Key.StartOffset};
    };
    // First stays unnamed in this phase, so callers send only the second animation and the weight.
    if (X < FaceFxKeys[1].Time)
    {
        Out.Alpha = Fraction(FaceFxKeys[0].Time, FaceFxKeys[1].Time, X);
        Out.Second = AtStart(1);
        return Out;
    }
    const FQuorFaceFxKey& Last = FaceFxKeys[size_t(Num - 1)];
    if (X >= Last.Time)
    {
        Out.First = {Last.GroupName, Last.AnimName, 0.0f};
        return Out;
    }
    const int32 I = FindKeyAt(X); // 1 .. Num - 2 here
    const FQuorFaceFxKey& Prev = FaceFxKeys[size_t(I - 1)];
    const FQuorFaceFxKey& Key = FaceFxKeys[size_t(I)];
    // Alpha runs over the blend key's own span: with the key at 4 and the next at 6, X = 5 gives
    // 0.5.
    Out.Alpha = Fraction(Key.Time, FaceFxKeys[size_t(I + 1)].Time, X);
    // D does not depend on X, so the outgoing animation stands still during the blend and Alpha
    // alone changes.
    float D = Key.Time - Prev.Time;
    float EndTime = 0.0f;
    if (LookupEndTime(Mesh, Prev, EndTime))
    {
        const float Length = std::max(EndTime - (Prev.EndOffset + Prev.StartOffset), FaceLoopMinLength);
        D = (Prev.Flags & QUORFACEFX_LOOP) ? std::fmod(D, Length) : std::min(D, Length);
        D += Key.StartOffset;
    }
    Out.First = {Prev.GroupName, Prev.AnimName, D};
    Out.Second = AtStart(I + 1);
    return Out;
}

// Moving forward, it replays what lies between the last position and the new one, so that short
// keys passed within one update still reach the actor. With keys at 1, 3 and 6, going from 0.5 to
// 4 sends key 0's start, key 0 at 3, key 1's start and then key 1 at 4.
void UInterpTrackQuorPlayFaceFx::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump)
{
    auto* Inst = Cast<UInterpTrackInstQuorPlayFaceFx>(TrInst);
    AActor* Actor = Inst ? Inst->GetGroupActor() : nullptr;
    if (!Actor)
        return;
    USkeletalMeshComponent* Mesh = QuorFaceFx_GetActorMesh(Actor);
    // Full weight goes out first, so an update that meets no blend key undoes the weight an
    // earlier blend left.
    _SendBlendMain(Actor, 1.0f);
    // An unchanged position also comes this way, as there is no stretch to replay. Without keys
    // the event carries empty names.
    if (FaceFxKeys.empty() || NewPosition <= Inst->LastUpdatePosition || bJump)
        _SendAnimTime(Actor, true, EvalDirect(Mesh, NewPosition));
    else
    {
        const int32 From = FindKeyAt(Inst->LastUpdatePosition);
        const int32 To = FindKeyAt(NewPosition);
        const auto SendStart = [&](int32 K)
        {
            const FQuorFaceFxKey& Key = FaceFxKeys[size_t(K)];
            _SendAnimTime(Actor, true, {Key.GroupName, Key.AnimName, GetKeyStartTime(Mesh, K)});
        };
        // No key had been reached before, so the first key's start is sent here; the loop sends
        // starts just for the keys that follow. If the new position is still ahead of the first
        // key, To is INDEX_NONE and the loop does not run.
        if (From == INDEX_NONE)
            SendStart(0);
        for (int32 K = std::max(From, 0); K <= To; ++K)
        {
            const FQuorFaceFxKey& Key = FaceFxKeys[size_t(K)];
            // A key that was passed is evaluated where the next one begins, the last one at the
            // new position.
            const float X = K == To ? NewPosition : FaceFxKeys[size_t(K + 1)].Time;
            if (Key.IsBlendKey())
            {
                const FQuorFaceFxBlend Blend = EvalBlend(Mesh, X);
                if (Blend.First.IsNamed())
                    _SendAnimTime(Actor, true, Blend.First);
                if (Blend.Second.IsNamed())
                    _SendAnimTime(Actor, false, Blend.Second);
                _SendBlendMain(Actor, 1.0f - Blend.Alpha);
            }
            else
                _SendAnimTime(Actor, true, {Key.GroupName, Key.AnimName, GetKeyAnimTime(Mesh, K, X)});
            if (K < To)
                SendStart(K + 1);
        }
    }
    Inst->LastUpdatePosition = NewPosition;
}

void UInterpTrackQuorPlayFaceFx::PreviewUpdateTrack(float NewPosition, UInterpTrackInst* TrInst)
{
    auto* Inst = Cast<UInterpTrackInstQuorPlayFaceFx>(TrInst);
    AActor* Actor = Inst ? Inst->GetGroupActor() : nullptr;
    USkeletalMeshComponent* Mesh = QuorFaceFx_GetActorMesh(Actor);
    if (!Mesh || FaceFxKeys.empty())
        return;
    const FQuorFaceFxAnimTime Direct = EvalDirect(Mesh, NewPosition);
    const FQuorFaceFxKey& Key = FaceFxKeys[size_t(std::max(FindKeyAt(NewPosition), 0))];
    if (Key.IsBlendKey())
    {
        const FQuorFaceFxBlend Blend = EvalBlend(Mesh, NewPosition);
        if (Blend.First.IsNamed())
            Mesh->QuorFaceFxSetAnimTime(true, Blend.First.GroupName, Blend.First.AnimName, Blend.First.Time);
        if (Blend.Second.IsNamed())
            Mesh->QuorFaceFxSetAnimTime(false, Blend.Second.GroupName, Blend.Second.AnimName,
                                        Blend.Second.Time);
        Mesh->QuorFaceFxSetBlendMain(1.0f - Blend.Alpha, 0.0f);
    }
    else if (!Direct.GroupName.IsNone())
    {
        Mesh->QuorFaceFxSetAnimTime(true, Direct.GroupName, Direct.AnimName, Direct.Time);
        Mesh->QuorFaceFxSetBlendMain(1.0f, 0.0f);
    }
}

// X becomes the key's new start or end without moving what is seen at X. For a key at 2 with rate
// 2, start offset 1 and a 10 s animation, X = 4 is animation time 5: trimming the start gives time
// 4 and offset 5, trimming the end gives an end offset of 5.
int32 UInterpTrackQuorPlayFaceFx::Trim(USkeletalMeshComponent* Mesh, float X, bool bStart)
{
    const int32 K = FindKeyAt(X);
    if (K == INDEX_NONE)
        return INDEX_NONE;
    FQuorFaceFxKey& Key = FaceFxKeys[size_t(K)];
    float EndTime = 0.0f;
    if (!LookupEndTime(Mesh, Key, EndTime))
        return INDEX_NONE;
    const float T = (X - Key.Time) * Key.PlayRate + Key.StartOffset;
    // The bounds are excluded, so a trimmed key keeps something to play. T is not wrapped, so a
    // looping key can be trimmed during its first pass only.
    if (T <= Key.StartOffset || T >= EndTime - Key.EndOffset)
        return INDEX_NONE;
    if (bStart)
    {
        // The order of the array holds without sorting, since FindKeyAt chose the latest key not
        // after X and the next one is therefore later.
        Key.Time = X;
        Key.StartOffset = T;
    }
    else
        Key.EndOffset = EndTime - T;
    return K;
}

// The first half ends at the animation time where the second begins. A key at 2 with rate 2,
// offsets 1 and 3 and a 10 s animation, split at X = 4, becomes one key playing 1 to 5 and
// another, at time 4, playing 5 to 7.
int32 UInterpTrackQuorPlayFaceFx::Split(USkeletalMeshComponent* Mesh, float X)
{
    const int32 K = FindKeyAt(X);
    if (K == INDEX_NONE)
        return INDEX_NONE;
    float EndTime = 0.0f;
    if (!LookupEndTime(Mesh, FaceFxKeys[size_t(K)], EndTime))
        return INDEX_NONE;
    FQuorFaceFxKey& Key = FaceFxKeys[size_t(K)];
    const float T = (X - Key.Time) * Key.PlayRate + Key.StartOffset;
    // The sequences of this engine start at time 0.
    const float AnimStartTime = 0.0f;
    if (T <= Key.StartOffset || T >= EndTime - AnimStartTime - Key.EndOffset)
        return INDEX_NONE;
    // Copied before the first half is changed, so the tail keeps the original end offset, names
    // and rate.
    FQuorFaceFxKey Tail = Key;
    Tail.Time = X;
    Tail.StartOffset = T;
    Tail.Flags = uint8(Key.Flags & QUORFACEFX_LOOP);
    Key.EndOffset = EndTime - T;
    // The first half must run out into the tail, so looping passes to the tail; the tail's flags
    // are read above, before this clears the bit.
    Key.Flags = uint8(Key.Flags & ~QUORFACEFX_LOOP);
    // Inserted last, because growing the array can move its elements and leave the Key reference
    // dangling.
    FaceFxKeys.insert(FaceFxKeys.begin() + K + 1, Tail);
    return K + 1;
}

// ---- Instance ----

void UInterpTrackInstQuorPlayFaceFx::InitTrackInst(UInterpTrack* Track)
{
    auto* FaceTrack = Cast<UInterpTrackQuorPlayFaceFx>(Track);
    AActor* Actor = GetGroupActor();
    if (!FaceTrack || !Actor)
        return;
    FaceTrack->GroupActor = Actor;
    const USeqAct_Interp* Interp = GetInterpAction();
    // Starting from the sequence's present position keeps the first update from replaying keys
    // that lie before it.
    LastUpdatePosition = Interp ? Interp->Position : 0.0f;
    if (_IsEditorOutsidePlay())
    {
        if (USkeletalMeshComponent* Mesh = QuorFaceFx_GetActorMesh(Actor))
        {
            Mesh->QuorFaceFxBegin(FaceTrack->FaceAnimSet);
            // The game's weight is set to 0 for as long as the track runs; TermTrackInst sets it
            // back to 1.
            Mesh->QuorFaceFxSetBlendGame(0.0f, 0.0f);
        }
        return;
    }
    FQuorFaceFxBeginParams Begin{FaceTrack->FaceAnimSet};
    Actor->ProcessEvent(FName(TEXT("QuorFaceFxBegin")), &Begin);
    _SendBlendGame(Actor, 0.0f, 0.0f);
}

// Undoes InitTrackInst by the same route, mesh or events. The finish comes before the game's
// weight is restored.
void UInterpTrackInstQuorPlayFaceFx::TermTrackInst(UInterpTrack* Track)
{
    AActor* Actor = GetGroupActor();
    if (!Cast<UInterpTrackQuorPlayFaceFx>(Track) || !Actor)
        return;
    if (_IsEditorOutsidePlay())
    {
        if (USkeletalMeshComponent* Mesh = QuorFaceFx_GetActorMesh(Actor))
        {
            Mesh->QuorFaceFxFinish();
            Mesh->QuorFaceFxSetBlendGame(1.0f, 0.0f);
        }
        return;
    }
    Actor->ProcessEvent(FName(TEXT("QuorFaceFxFinish")));
    _SendBlendGame(Actor, 1.0f, 0.0f);
}
