/*
 * Plays Matinee tracks: curves move an actor or set a fade amount, and key lists start sounds or
 * fire outputs of the interp action. A track holds the keys, while its instance holds the state of
 * one playback; UpdateTrack takes both and does nothing when the instance is not of the matching
 * class. Sound and event tracks act on keys between the instance's last position and the new one,
 * so InitTrackInst has to run first or a key at time 0 is missed. The move track lets the actor
 * sample the curves and place itself; the fade track sends its amount through shared hooks. Curve
 * edits rely on points in time order and set the tangents again.
 */
#include "Platform/Engine/InterpTracks.h"

#include "Platform/Engine/InterpKeys.h"

#include "Platform/Engine/Actor.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/SoundCue.h"

#include <algorithm>
#include <cmath>

// Each entry pairs with a DECLARE_CLASS or DECLARE_STRUCT in the header; the two key types are
// plain structs and take the struct form.
IMPLEMENT_CLASS(UInterpTrackFloatBase)
IMPLEMENT_CLASS(UInterpTrackVectorBase)
IMPLEMENT_CLASS(UInterpTrackMove)
IMPLEMENT_CLASS(UInterpTrackInstMove)
IMPLEMENT_CLASS(AQUORDirectionalLightForMatinee)
IMPLEMENT_CLASS(UInterpTrackFade)
IMPLEMENT_CLASS(UInterpTrackInstFade)
IMPLEMENT_STRUCT(FSoundTrackKey)
IMPLEMENT_CLASS(UInterpTrackSound)
IMPLEMENT_CLASS(UInterpTrackInstSound)
IMPLEMENT_STRUCT(FEventTrackKey)
IMPLEMENT_CLASS(UInterpTrackEvent)
IMPLEMENT_CLASS(UInterpTrackInstEvent)

void UInterpTrackFloatBase::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackFloatBase, FloatTrack, CPF_Edit);
    VDK_PROPERTY(UInterpTrackFloatBase, CurveTension, CPF_Edit);
}

void UInterpTrackVectorBase::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackVectorBase, VectorTrack, CPF_Edit);
    VDK_PROPERTY(UInterpTrackVectorBase, CurveTension, CPF_Edit);
}

void UInterpTrackMove::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackMove, PosTrack, CPF_Edit);
    VDK_PROPERTY(UInterpTrackMove, EulerTrack, CPF_Edit);
    VDK_PROPERTY(UInterpTrackMove, bLookAhead, CPF_Edit);
    VDK_PROPERTY(UInterpTrackMove, LinCurveTension, CPF_Edit);
    VDK_PROPERTY(UInterpTrackMove, AngCurveTension, CPF_Edit);
}

void AQUORDirectionalLightForMatinee::StaticRegisterProperties(UClass*)
{
    // Registered without the edit flag that the track settings carry: the value is an output,
    // overwritten by AActor::MoveWithInterpMoveTrack. RefreshCount is not registered at all.
    VDK_PROPERTY(AQUORDirectionalLightForMatinee, MatineeRotation, CPF_None);
}

void UInterpTrackFade::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackFade, FadeColor, CPF_Edit);
    VDK_PROPERTY(UInterpTrackFade, bPersistFade, CPF_Edit);
}

void FSoundTrackKey::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FSoundTrackKey, Time, CPF_Edit);
    VDK_PROPERTY(FSoundTrackKey, Volume, CPF_Edit);
    VDK_PROPERTY(FSoundTrackKey, Pitch, CPF_Edit);
    VDK_PROPERTY(FSoundTrackKey, Sound, CPF_Edit);
}

void UInterpTrackSound::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackSound, Sounds, CPF_Edit);
    VDK_PROPERTY(UInterpTrackSound, bContinueSoundOnMatineeEnd, CPF_Edit);
}

void UInterpTrackInstSound::StaticRegisterProperties(UClass*)
{
    // Only the component is registered here. The last position and the skip flag are plain
    // playback state, set by InitTrackInst and TermTrackInst.
    VDK_PROPERTY(UInterpTrackInstSound, PlayAudioComp, CPF_Transient);
}

void FEventTrackKey::StaticRegisterProperties(UScriptStruct*)
{
    VDK_PROPERTY(FEventTrackKey, Time, CPF_Edit);
    VDK_PROPERTY(FEventTrackKey, EventName, CPF_Edit);
}

void UInterpTrackEvent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UInterpTrackEvent, EventTrack, CPF_Edit);
    VDK_PROPERTY(UInterpTrackEvent, bFireEventsWhenForwards, CPF_Edit);
    VDK_PROPERTY(UInterpTrackEvent, bFireEventsWhenBackwards, CPF_Edit);
    VDK_PROPERTY(UInterpTrackEvent, bFireEventsWhenJumpingForwards, CPF_Edit);
}

namespace
{
// Reads the first and last points instead of searching for the smallest and largest time, so the
// answer is right only while the points are in time order. Keys at 0, 2 and 5 give 0 to 5; an
// empty curve gives 0 to 0.
template <class T> void CurveTimeRange(const FInterpCurve<T>& Curve, float& StartTime, float& EndTime)
{
    StartTime = Curve.Points.empty() ? 0.0f : Curve.Points.front().InVal;
    EndTime = Curve.Points.empty() ? 0.0f : Curve.Points.back().InVal;
}

// A bad index answers 0, which looks the same as a key at time 0, so a caller that must tell them
// apart has to check the index itself.
template <class T> float CurveKeyTime(const FInterpCurve<T>& Curve, int32 KeyIndex)
{
    return InterpKeys_IsValidIndex(KeyIndex, Curve.Points.size()) ? Curve.Points[size_t(KeyIndex)].InVal : 0.0f;
}

// Answers the index of the key after the move, which may differ from the one passed in: with keys
// at 1, 2 and 3, moving key 0 to 2.5 in order makes it key 1. Callers have to go on with the
// returned index.
template <class T>
int32 CurveMoveKey(FInterpCurve<T>& Curve, int32 KeyIndex, float NewTime, bool bUpdateOrder)
{
    if (!InterpKeys_IsValidIndex(KeyIndex, Curve.Points.size()))
        return KeyIndex;
    if (!bUpdateOrder)
    {
        // The point stays in its slot even if its new time passes a neighbour. Indices held by the
        // caller stay good, but the curve may be out of time order until a move with bUpdateOrder
        // sorts the key in.
        Curve.Points[size_t(KeyIndex)].InVal = NewTime;
        return KeyIndex;
    }
    return Curve.MovePoint(KeyIndex, NewTime);
}

template <class T> int32 CurveDuplicateKey(FInterpCurve<T>& Curve, int32 KeyIndex, float NewTime)
{
    if (!InterpKeys_IsValidIndex(KeyIndex, Curve.Points.size()))
        return INDEX_NONE;
    // A copy, not a reference: AddPoint grows the array and may move its storage, which would
    // leave a reference dangling.
    const FInterpCurvePoint<T> Point = Curve.Points[size_t(KeyIndex)];
    const int32 NewIndex = Curve.AddPoint(NewTime, Point.OutVal, Point.InterpMode);
    // AddPoint was given only the value and the mode, so the whole point is copied over to bring
    // the tangents along. That also copies the old time, which is why the new time has to be
    // written after it.
    Curve.Points[size_t(NewIndex)] = Point;
    Curve.Points[size_t(NewIndex)].InVal = NewTime;
    return NewIndex;
}

template <class T> void CurveRemoveKey(FInterpCurve<T>& Curve, int32 KeyIndex)
{
    if (InterpKeys_IsValidIndex(KeyIndex, Curve.Points.size()))
        Curve.Points.erase(Curve.Points.begin() + KeyIndex);
}

template <class T>
bool CurveSnap(const FInterpCurve<T>& Curve, float InPosition, const TArray<int32>& IgnoreKeys,
               float& OutPosition)
{
    // The search sees the keys only through their count and a function from index to time, so one
    // routine serves curves of any value type.
    return InterpKeys_ClosestSnap(
        int32(Curve.Points.size()), [&](int32 I) { return Curve.Points[size_t(I)].InVal; }, InPosition,
        IgnoreKeys, OutPosition);
}

// Where a keyed track's last position goes after an update: a jump to the
// start stays just before it, so that keys at time 0 play when play begins.
constexpr float InterpBeforeStart = -0.01f;

// A jump to 0 is stored as -0.01, so the next played update, say to 0.03, finds a key at 0 to be
// later than the last position and plays it. Stored as 0, that key would fail the strict
// comparison. A jump to 5 is stored as 5, and normal play is stored unchanged.
float NextLastPosition(float NewPosition, bool bJump)
{
    return bJump && NewPosition <= 0.0f ? InterpBeforeStart : NewPosition;
}

// Euler degrees (X roll, Y pitch, Z yaw) to rotation units and back.
int32 DegreesToUnits(float Degrees)
{
    // A full turn is 65536 units, so 90 degrees give 16384. Nothing is wrapped: 720 degrees give
    // 131072. Rounding to the nearest unit, not cutting off, keeps a rotation steady when it goes
    // to degrees and back.
    return int32(std::lround(double(Degrees) * 65536.0 / 360.0));
}

float UnitsToDegrees(int32 Units)
{
    // The axis is normalized before scaling, so whole turns are lost here: keys recorded from an
    // actor hold the direction it faces, not how often it has turned.
    return float(double(FRotator::NormalizeAxis(Units)) * 360.0 / 65536.0);
}

FRotator RotatorFromEuler(const FVector& Euler)
{
    // The rotator takes pitch, yaw, roll while the vector holds roll, pitch, yaw, hence the order
    // Y, Z, X. The vector (0, 0, 90) becomes a yaw of 16384. EulerFromRotator has to mirror this
    // order.
    return FRotator(DegreesToUnits(Euler.Y), DegreesToUnits(Euler.Z), DegreesToUnits(Euler.X));
}

FVector EulerFromRotator(const FRotator& R)
{
    return FVector(UnitsToDegrees(R.Roll), UnitsToDegrees(R.Pitch), UnitsToDegrees(R.Yaw));
}
} // namespace

// ---- Curve bases ----

// The keyframe slots of a curve base over its one curve; every change sets
// the tangents again with the base's tension.
#define VDK_INTERP_CURVE_BASE_SLOTS(TrackClass, Curve, ValueArg)                                             \
    void TrackClass::GetTimeRange(float& StartTime, float& EndTime) const                                    \
    {                                                                                                        \
        CurveTimeRange(Curve, StartTime, EndTime);                                                           \
    }                                                                                                        \
    float TrackClass::GetKeyframeTime(int32 KeyIndex) const                                                  \
    {                                                                                                        \
        return CurveKeyTime(Curve, KeyIndex);                                                                \
    }                                                                                                        \
    int32 TrackClass::SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder)                   \
    {                                                                                                        \
        const int32 NewIndex = CurveMoveKey(Curve, KeyIndex, NewKeyTime, bUpdateOrder);                      \
        Curve.AutoSetTangents(CurveTension);                                                                 \
        return NewIndex;                                                                                     \
    }                                                                                                        \
    void TrackClass::RemoveKeyframe(int32 KeyIndex)                                                          \
    {                                                                                                        \
        CurveRemoveKey(Curve, KeyIndex);                                                                     \
        Curve.AutoSetTangents(CurveTension);                                                                 \
    }                                                                                                        \
    int32 TrackClass::DuplicateKeyframe(int32 KeyIndex, float NewKeyTime)                                    \
    {                                                                                                        \
        const int32 NewIndex = CurveDuplicateKey(Curve, KeyIndex, NewKeyTime);                               \
        Curve.AutoSetTangents(CurveTension);                                                                 \
        return NewIndex;                                                                                     \
    }                                                                                                        \
    bool TrackClass::GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,               \
                                            float& OutPosition)                                              \
    {                                                                                                        \
        return CurveSnap(Curve, InPosition, IgnoreKeys, OutPosition);                                        \
    }                                                                                                        \
    int32 TrackClass::AddCurvePoint(float Time, ValueArg Value, uint8 InterpMode)                            \
    {                                                                                                        \
        const int32 Index = Curve.AddPoint(Time, Value, InterpMode);                                         \
        Curve.AutoSetTangents(CurveTension);                                                                 \
        return Index;                                                                                        \
    }

// The last argument has to match how AddCurvePoint is declared in each class: float by value, the
// vector by const reference. The edit methods recompute tangents even when a bad index changed
// nothing, since the helpers do not report that.
VDK_INTERP_CURVE_BASE_SLOTS(UInterpTrackFloatBase, FloatTrack, float)
VDK_INTERP_CURVE_BASE_SLOTS(UInterpTrackVectorBase, VectorTrack, const FVector&)
#undef VDK_INTERP_CURVE_BASE_SLOTS

// ---- Move ----

UInterpTrackMove::UInterpTrackMove()
{
    // Has to name the class that UpdateTrack casts to; with an instance of another class the track
    // would never move anything.
    TrackInstClass = UInterpTrackInstMove::StaticClass();
}

void UInterpTrackMove::GetTimeRange(float& StartTime, float& EndTime) const
{
    // The position curve stands for both curves in all time queries, which holds because every
    // edit below is applied to the rotation curve as well.
    CurveTimeRange(PosTrack, StartTime, EndTime);
}

float UInterpTrackMove::GetKeyframeTime(int32 KeyIndex) const
{
    return CurveKeyTime(PosTrack, KeyIndex);
}

int32 UInterpTrackMove::AddKeyframe(float Time, UInterpTrackInst* TrInst, uint8 InitInterpMode)
{
    // Without an instance or actor the key is still added, at the origin with no rotation.
    // UpdateKeyframe differs: it then leaves the key alone.
    AActor* Actor = TrInst ? TrInst->GetGroupActor() : nullptr;
    const FVector Location = Actor ? Actor->Location : FVector();
    const FVector Euler = Actor ? EulerFromRotator(Actor->Rotation) : FVector();
    const int32 Index = PosTrack.AddPoint(Time, Location, InitInterpMode);
    // Same time and mode as the position point, so that one index names the same key in both
    // curves. The index returned is the position curve's.
    EulerTrack.AddPoint(Time, Euler, InitInterpMode);
    PosTrack.AutoSetTangents(LinCurveTension);
    EulerTrack.AutoSetTangents(AngCurveTension);
    return Index;
}

void UInterpTrackMove::UpdateKeyframe(int32 KeyIndex, UInterpTrackInst* TrInst)
{
    AActor* Actor = TrInst ? TrInst->GetGroupActor() : nullptr;
    // Both curves are checked before either is written, so a key is never half updated. Only the
    // values change; time and mode stay.
    if (!Actor || !InterpKeys_IsValidIndex(KeyIndex, PosTrack.Points.size()) ||
        !InterpKeys_IsValidIndex(KeyIndex, EulerTrack.Points.size()))
        return;
    PosTrack.Points[size_t(KeyIndex)].OutVal = Actor->Location;
    EulerTrack.Points[size_t(KeyIndex)].OutVal = EulerFromRotator(Actor->Rotation);
    PosTrack.AutoSetTangents(LinCurveTension);
    EulerTrack.AutoSetTangents(AngCurveTension);
}

int32 UInterpTrackMove::SetKeyframeTime(int32 KeyIndex, float NewKeyTime, bool bUpdateOrder)
{
    // Checked here although the helper checks too, so that a bad index leaves both curves and
    // their tangents untouched.
    if (!InterpKeys_IsValidIndex(KeyIndex, PosTrack.Points.size()))
        return KeyIndex;
    const int32 NewIndex = CurveMoveKey(PosTrack, KeyIndex, NewKeyTime, bUpdateOrder);
    // The index passed is the old one, not NewIndex: the rotation curve has not been reordered
    // yet, and its matching point still sits in the old slot.
    CurveMoveKey(EulerTrack, KeyIndex, NewKeyTime, bUpdateOrder);
    PosTrack.AutoSetTangents(LinCurveTension);
    EulerTrack.AutoSetTangents(AngCurveTension);
    return NewIndex;
}

void UInterpTrackMove::RemoveKeyframe(int32 KeyIndex)
{
    if (!InterpKeys_IsValidIndex(KeyIndex, PosTrack.Points.size()))
        return;
    // Both points have to go, or every later index would pair a position with the rotation of
    // another key.
    CurveRemoveKey(PosTrack, KeyIndex);
    CurveRemoveKey(EulerTrack, KeyIndex);
    PosTrack.AutoSetTangents(LinCurveTension);
    EulerTrack.AutoSetTangents(AngCurveTension);
}

int32 UInterpTrackMove::DuplicateKeyframe(int32 KeyIndex, float NewKeyTime)
{
    if (!InterpKeys_IsValidIndex(KeyIndex, PosTrack.Points.size()))
        return INDEX_NONE;
    const int32 NewIndex = CurveDuplicateKey(PosTrack, KeyIndex, NewKeyTime);
    // KeyIndex still names the source here, because the insertion above shifted only the position
    // curve.
    CurveDuplicateKey(EulerTrack, KeyIndex, NewKeyTime);
    PosTrack.AutoSetTangents(LinCurveTension);
    EulerTrack.AutoSetTangents(AngCurveTension);
    return NewIndex;
}

bool UInterpTrackMove::GetClosestSnapPosition(float InPosition, const TArray<int32>& IgnoreKeys,
                                              float& OutPosition)
{
    return CurveSnap(PosTrack, InPosition, IgnoreKeys, OutPosition);
}

float UInterpTrackMove::GetSampleTime(float CurrentTime) const
{
    // A disabled track does not leave the actor alone when it is updated: it holds it at the
    // curve's place for time 0. The time 0 is returned before the look-ahead is added.
    if (bDisableTrack)
        return 0.0f;
    return bLookAhead ? CurrentTime + InterpMoveLookAheadSeconds : CurrentTime;
}

// The two curves are independent here: if only one has points, the other half of the place stays
// as given.
void UInterpTrackMove::GetLocationAtTime(float Time, FVector& InOutLocation, FRotator& InOutRotation) const
{
    if (!PosTrack.Points.empty())
        InOutLocation = PosTrack.Eval(Time, InOutLocation);
    // The curve is evaluated in degrees and converted afterwards, so keys may span more than one
    // turn: a linear yaw from 0 to 720 passes 360 halfway and turns the actor twice. Blending
    // normalized rotations would lose those turns.
    if (!EulerTrack.Points.empty())
        InOutRotation = RotatorFromEuler(EulerTrack.Eval(Time, EulerFromRotator(InOutRotation)));
}

void UInterpTrackMove::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump)
{
    auto* MoveInst = Cast<UInterpTrackInstMove>(TrInst);
    AActor* Actor = TrInst ? TrInst->GetGroupActor() : nullptr;
    if (!MoveInst)
        return;
    if (Actor && !Actor->bDeleteMe)
    {
        // A jump moves without speed.
        const float DeltaTime = bJump ? 0.0f : std::fabs(NewPosition - MoveInst->LastUpdatePosition);
        // The time step is the absolute distance between positions, so playing backwards from 2.0
        // to 1.9 still gives a positive 0.1 s and the velocity points along the real movement.
        Actor->MoveWithInterpMoveTrack(this, MoveInst, NewPosition, DeltaTime);
    }
    // Kept up to date even when there is no actor to move, so that the first move after a gap does
    // not count the whole gap as its time step.
    MoveInst->LastUpdatePosition = NewPosition;
}

void AActor::MoveWithInterpMoveTrack(UInterpTrackMove* MoveTrack, UInterpTrackInstMove*, float CurTime,
                                     float DeltaTime)
{
    if (!MoveTrack)
        return;
    // The starting place is kept because the offset limit, the velocity and the light's change
    // test below all compare against it.
    const FVector OldLocation = Location;
    const FRotator OldRotation = Rotation;
    FVector NewLocation = Location;
    FRotator NewRotation = Rotation;
    MoveTrack->GetLocationAtTime(MoveTrack->GetSampleTime(CurTime), NewLocation, NewRotation);

    // A controlling object's pending offset bounds a short move to its own
    // length, and is used up by it.
    if (FVector* Pending = GetInterpMovePendingOffset())
    {
        const FVector Delta = NewLocation - OldLocation;
        const float Dist = Delta.Size();
        // The lower bound keeps the division by Dist below away from zero. Moves of 200 units or
        // more count as no short move: they go through in full and leave the pending offset as it
        // is.
        if (Dist > 0.0001f && Dist < 200.0f)
        {
            // With a move of 10 units and a pending offset of length 4, the actor goes 4/10 of the
            // way. A zero offset therefore holds the actor in place, and only the length counts,
            // not the direction. The offset is cleared even when it was longer than the move.
            const float Allowed = Pending->Size();
            if (Allowed < Dist)
                NewLocation = OldLocation + Delta * (Allowed / Dist);
            *Pending = FVector();
        }
    }

    // Computed after the offset limit, so it reflects the distance really travelled: 4 units in
    // 0.02 s give a speed of 200. A jump passes a time step of 0 and gets no velocity, which also
    // avoids dividing by zero.
    Velocity = DeltaTime > 0.0001f ? (NewLocation - OldLocation) * (1.0f / DeltaTime) : FVector();
    SetLocation(NewLocation);
    SetRotation(NewRotation);

    if (AQUORDirectionalLightForMatinee* Light = CastToQUORDirectionalLightForMatinee(this);
        Light && NewRotation != OldRotation)
    {
        // Written before the refresh, so that anything reading it during the update finds the new
        // rotation. An unchanged rotation skips this block and its cost.
        Light->MatineeRotation = NewRotation;
        Light->ForceUpdateComponents(false, true);
        if (Light->LightComponent)
            Light->LightComponent->UpdateScene();
        ++Light->RefreshCount;
    }
}

void UInterpTrackInstMove::InitTrackInst(UInterpTrack* Track)
{
    // The first update measures its time step from 0, so starting at position 0.1 counts as 0.1 s
    // of movement unless it is a jump.
    LastUpdatePosition = 0.0f;
    SaveActorState(Track);
}

void UInterpTrackInstMove::SaveActorState(UInterpTrack*)
{
    if (AActor* Actor = GetGroupActor())
    {
        ResetLocation = Actor->Location;
        ResetRotation = Actor->Rotation;
        // Set only when there was an actor to read. Without the flag, a restore would send an
        // actor to the default place at the origin.
        bHasSavedState = true;
    }
}

void UInterpTrackInstMove::RestoreActorState(UInterpTrack*)
{
    AActor* Actor = GetGroupActor();
    if (!Actor || !bHasSavedState)
        return;
    Actor->SetLocation(ResetLocation);
    Actor->SetRotation(ResetRotation);
    // Clears the speed left by the last move, so the actor does not keep it once it is back in
    // place. The saved state stays valid, so the restore can be repeated.
    Actor->Velocity = FVector();
}

AQUORDirectionalLightForMatinee* CastToQUORDirectionalLightForMatinee(AActor* Actor)
{
    // Looked up once and kept for later calls, since this runs on every track move of every actor.
    // The IsChildOf test is what makes the static_cast below valid; a null actor gives nullptr.
    static UClass* const LightClass = AQUORDirectionalLightForMatinee::StaticClass();
    return Actor && Actor->GetClass()->IsChildOf(LightClass)
               ? static_cast<AQUORDirectionalLightForMatinee*>(Actor)
               : nullptr;
}

// ---- Fade ----

FInterpFadeHooks& GetInterpFadeHooks()
{
    // One set of hooks shared by all fade tracks, built on the first call, so it can be filled in
    // at any point of startup. Later tracks see whatever was assigned last.
    static FInterpFadeHooks Hooks;
    return Hooks;
}

UInterpTrackFade::UInterpTrackFade()
{
    TrackInstClass = UInterpTrackInstFade::StaticClass();
}

int32 UInterpTrackFade::AddKeyframe(float Time, UInterpTrackInst*, uint8 InitInterpMode)
{
    // The new key takes the value the curve already has at that time, so the amount there does not
    // change: between 0 at 0 s and 1 at 2 s on a straight line, a key at 1 s gets 0.5. The first
    // key gets 0.
    return AddCurvePoint(Time, EvalCurve(Time, 0.0f), InitInterpMode);
}

float UInterpTrackFade::GetFadeAmountAtTime(float Time) const
{
    // Curved tangents can carry the value past its keys, so the clamp is needed even if every key
    // lies between 0 and 1.
    return Clamp(EvalCurve(Time, 0.0f), 0.0f, 1.0f);
}

void UInterpTrackFade::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool)
{
    // A track without points sends nothing, not an amount of 0, so it does not overwrite a fade
    // already on screen. The jump flag is ignored because the amount depends only on the position.
    if (!Cast<UInterpTrackInstFade>(TrInst) || FloatTrack.Points.empty())
        return;
    // Calling an empty std::function throws, so the hook is tested first.
    if (const FInterpFadeHooks& Hooks = GetInterpFadeHooks(); Hooks.SetFade)
        Hooks.SetFade(GetFadeAmountAtTime(NewPosition), FadeColor);
}

void UInterpTrackInstFade::TermTrackInst(UInterpTrack* Track)
{
    const auto* Fade = Cast<UInterpTrackFade>(Track);
    if (!Fade || Fade->bPersistFade)
        return;
    if (const FInterpFadeHooks& Hooks = GetInterpFadeHooks(); Hooks.ClearFade)
        Hooks.ClearFade();
}

// ---- Sound ----

UInterpTrackSound::UInterpTrackSound()
{
    TrackInstClass = UInterpTrackInstSound::StaticClass();
}

// The key methods come from the shared macro, here over the Sounds array. UpdateTrack and
// GetTrackEndTime rely on that array being in time order.
VDK_INTERP_KEY_ARRAY_SLOTS(UInterpTrackSound, Sounds, FSoundTrackKey)

float UInterpTrackSound::GetTrackEndTime() const
{
    if (Sounds.empty())
        return 0.0f;
    // Only the last key counts, even if an earlier, longer sound would end after it. A key at 4 s
    // with a cue of 2.5 s ends at 6.5; a looping cue has no useful end and counts as 0, giving 4.
    const FSoundTrackKey& Last = Sounds.back();
    float Length = 0.0f;
    if (Last.Sound)
    {
        Length = Last.Sound->GetCueDuration();
        if (Length >= GIndefinitelyLoopingDuration)
            Length = 0.0f;
    }
    return Last.Time + Length;
}

void UInterpTrackSound::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump)
{
    auto* SoundInst = Cast<UInterpTrackInstSound>(TrInst);
    if (!SoundInst)
        return;
    // Read before the next line replaces it; the pair Last and NewPosition forms the span this
    // update covers. The position is stored even for a track without sounds.
    const float Last = SoundInst->LastUpdatePosition;
    SoundInst->LastUpdatePosition = NextLastPosition(NewPosition, bJump);
    if (Sounds.empty())
        return;

    // Going back before the start of the playing sound stops it.
    if (NewPosition < Last && SoundInst->PlayAudioComp && bJump)
    {
        // Finds the last key at or before the old position. With keys at 1 and 3 and the old
        // position at 4, that is the key at 3: a jump back to 2 stops the sound, while a jump to
        // 3.5 lets it go on.
        int32 Playing = INDEX_NONE;
        for (int32 I = 0; I < int32(Sounds.size()) && Sounds[size_t(I)].Time <= Last; ++I)
            Playing = I;
        if (Playing != INDEX_NONE && NewPosition < Sounds[size_t(Playing)].Time)
            SoundInst->PlayAudioComp->Stop();
        return;
    }
    // Jumps start nothing; a skip fades what plays (FadeOutForSkip).
    if (bJump || !(NewPosition > Last))
        return;

    // The latest key passed since the last update plays.
    int32 KeyIndex = INDEX_NONE;
    // The start of the span is excluded and the end included, so a key on the border of two
    // updates plays once. Later matches replace earlier ones: going from 0.9 to 2.1 over keys at 1
    // and 2 plays only the key at 2.
    for (int32 I = 0; I < int32(Sounds.size()); ++I)
        if (Sounds[size_t(I)].Time > Last && Sounds[size_t(I)].Time <= NewPosition)
            KeyIndex = I;
    if (KeyIndex == INDEX_NONE)
        return;
    const FSoundTrackKey& Key = Sounds[size_t(KeyIndex)];
    // A key without a cue is not a stop mark: what plays already goes on.
    if (!Key.Sound)
        return;
    AActor* Actor = TrInst->GetGroupActor();
    // A component is reused when the cue is the same; with another cue it is stopped and dropped
    // so that a new one is made below.
    if (SoundInst->PlayAudioComp && SoundInst->PlayAudioComp->SoundCue != Key.Sound)
    {
        SoundInst->PlayAudioComp->Stop();
        SoundInst->PlayAudioComp = nullptr;
    }
    // The new sound is no longer part of a skip fade, so TermTrackInst must be free to stop it.
    SoundInst->bFadingOutForSkip = false;
    if (!SoundInst->PlayAudioComp)
    {
        // The explicit position is passed only when there is no actor; it is then the origin.
        const FVector Where = Actor ? Actor->Location : FVector();
        SoundInst->PlayAudioComp =
            CreateAudioComponent(Key.Sound, Actor, false, true, Actor ? nullptr : &Where);
    }
    if (UAudioComponent* Comp = SoundInst->PlayAudioComp)
    {
        // Set on each start, before Play, because a reused component still carries the volume and
        // pitch of the previous key.
        Comp->VolumeMultiplier = Key.Volume;
        Comp->PitchMultiplier = Key.Pitch;
        Comp->Play();
    }
}

void UInterpTrackInstSound::InitTrackInst(UInterpTrack*)
{
    // Just before 0 instead of 0, so that a key at time 0 falls within the first update's span.
    LastUpdatePosition = InterpBeforeStart;
    PlayAudioComp = nullptr;
}

void UInterpTrackInstSound::TermTrackInst(UInterpTrack* Track)
{
    const auto* Sound = Cast<UInterpTrackSound>(Track);
    if (PlayAudioComp && !bFadingOutForSkip && !(Sound && Sound->bContinueSoundOnMatineeEnd))
        PlayAudioComp->Stop();
    // The reference is dropped in every case, even when the sound plays on, so FadeOutForSkip
    // works only before this call; afterwards it answers false.
    PlayAudioComp = nullptr;
    bFadingOutForSkip = false;
}

bool UInterpTrackInstSound::FadeOutForSkip(float Duration)
{
    if (!PlayAudioComp || !PlayAudioComp->IsPlaying() || PlayAudioComp->IsFinished())
        return false;
    PlayAudioComp->FadeOut(Duration, 0.0f);
    // Tells TermTrackInst not to stop the component, which would cut the fade short.
    bFadingOutForSkip = true;
    return true;
}

// ---- Event ----

UInterpTrackEvent::UInterpTrackEvent()
{
    TrackInstClass = UInterpTrackInstEvent::StaticClass();
}

VDK_INTERP_KEY_ARRAY_SLOTS(UInterpTrackEvent, EventTrack, FEventTrackKey)

namespace
{
void FireInterpEvent(USeqAct_Interp* Action, FName EventName)
{
    // A key with no name fires nothing, and neither does one whose name matches no link. If
    // several links share the description, only the first is activated.
    if (!Action || EventName.IsNone())
        return;
    const FString Desc = EventName.ToString();
    for (int32 I = 0; I < int32(Action->OutputLinks.size()); ++I)
        if (Action->OutputLinks[size_t(I)].LinkDesc == Desc)
        {
            Action->ActivateOutputLink(I);
            return;
        }
}
} // namespace

void UInterpTrackEvent::UpdateTrack(float NewPosition, UInterpTrackInst* TrInst, bool bJump)
{
    auto* EventInst = Cast<UInterpTrackInstEvent>(TrInst);
    if (!EventInst)
        return;
    const float Last = EventInst->LastUpdatePosition;
    // Moved on before any output fires, so code run by an output already sees the new position on
    // this instance.
    EventInst->LastUpdatePosition = NextLastPosition(NewPosition, bJump);
    USeqAct_Interp* Action = TrInst->GetInterpAction();
    if (NewPosition > Last && bFireEventsWhenForwards && (!bJump || bFireEventsWhenJumpingForwards))
    {
        // Unlike the sound track, every key in the span fires, in time order. From 0 to 2 with
        // keys at 1 and 2, both fire.
        for (const FEventTrackKey& Key : EventTrack)
            if (Key.Time > Last && Key.Time <= NewPosition)
                FireInterpEvent(Action, Key.EventName);
    }
    else if (NewPosition < Last && bFireEventsWhenBackwards && !bJump)
    {
        // Walks from the last key to the first so that events come in the order they are passed.
        // The start is excluded again: going back from 2 to 1 fires the key at 1 but not the one
        // at 2, which fired when play arrived there.
        for (auto It = EventTrack.rbegin(); It != EventTrack.rend(); ++It)
            if (It->Time < Last && It->Time >= NewPosition)
                FireInterpEvent(Action, It->EventName);
    }
}

void UInterpTrackInstEvent::InitTrackInst(UInterpTrack*)
{
    LastUpdatePosition = InterpBeforeStart;
}

void appRegisterInterpTrackClasses()
{
    // The returned classes are ignored; the calls are made for their effect alone, so these
    // classes are set up before anything else asks for them.
    UInterpTrackFloatBase::StaticClass();
    UInterpTrackVectorBase::StaticClass();
    UInterpTrackMove::StaticClass();
    UInterpTrackInstMove::StaticClass();
    UInterpTrackFade::StaticClass();
    UInterpTrackInstFade::StaticClass();
    UInterpTrackSound::StaticClass();
    UInterpTrackInstSound::StaticClass();
    UInterpTrackEvent::StaticClass();
    UInterpTrackInstEvent::StaticClass();
}
