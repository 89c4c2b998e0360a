/*
 * Holds the shared play logic of timeline tracks, with the kinds plugging in through the track's
 * virtual methods. SpawnInstance picks the tracks that take part in a play, and the instance a
 * kind creates is bound by Init and given its timers and sources by Reset. From then on Advance
 * moves the clock, wraps loops and decides whether the track's UpdateInstance runs, calling Start
 * before the first such update. Terminate ends looping and hands over to OnInstanceStop. Since a
 * track serves many plays, the instance is passed to its methods and carries the state between
 * them.
 */
#include "Development/Src/VFX/Vorl/VFXVorl.h"

#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFX/Vorl/VFXBattleResourceNames.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/Distribution.h"

#include <algorithm>

IMPLEMENT_CLASS(UVFXVorl)
IMPLEMENT_CLASS(UVFXTrackKeyFrame)
IMPLEMENT_CLASS(UVFXTrack)
IMPLEMENT_CLASS(UVFXTrackInstance)

UVFXVorlComponent* AsVorlComponent(UObject* Outer)
{
    return Cast<UVFXVorlComponent>(Outer);
}

// ---------------------------------------------------------------------------
// The asset

void UVFXVorl::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXVorl, Length, CPF_Edit);
    VDK_PROPERTY(UVFXVorl, VorlFlags, CPF_Edit);
    VDK_PROPERTY(UVFXVorl, Tracks, CPF_Edit);
    VDK_PROPERTY(UVFXVorl, PreviewLink, CPF_None);
    VDK_PROPERTY(UVFXVorl, DirectorTrack, CPF_Edit);
    VDK_PROPERTY(UVFXVorl, LoadName, CPF_Transient);
}

// Null entries are skipped, but a disabled track with the loop flag still counts. DirectorTrack is
// looked at only if it is also in Tracks.
bool UVFXVorl::IsLoop() const
{
    return std::any_of(Tracks.begin(), Tracks.end(),
                       [](const UVFXTrack* Track) { return Track && Track->HasFlag(VORLTRACK_Loop); });
}

void UVFXTrackKeyFrame::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackKeyFrame, KeyTime, CPF_Edit);
}

// ---------------------------------------------------------------------------
// Tracks

void UVFXTrack::StaticRegisterProperties(UClass*)
{
    // PostEditChange compares against this property's name as text, so renaming the field means
    // changing that string too.
    VDK_PROPERTY(UVFXTrack, m_strName, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, TrackFlags, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, LocationPoint, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, RotationPoint, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, HitLevel, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, bWaitsForEvent, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, bEventStops, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, StartTime, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, EndTime, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, LoopStart, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, LoopEnd, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, LoopDuration, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, LocationFollowTime, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, RotationFollowTime, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, Keys, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, TriggerEventName, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, TriggerCode, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, TriggerValue, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, TypeId, CPF_Edit);
    VDK_PROPERTY(UVFXTrack, TrackReserved, CPF_None);
}

void UVFXTrack::PostEditChange(FProperty* PropertyThatChanged)
{
    Super::PostEditChange(PropertyThatChanged);
    if (PropertyThatChanged && PropertyThatChanged->Name == FName(TEXT("m_strName")))
        m_strName = MakeUniqueTrackName(Cast<UVFXVorl>(GetOuter()), this, m_strName);
}

// Point names and the trigger event name are matched alike, and None is replaced too when OldName
// is None. A kind that stores further names has to override this and still call the base.
void UVFXTrack::RenameReferences(const FName& OldName, const FName& NewName)
{
    for (FName* Ref : {&TriggerEventName, &LocationPoint, &RotationPoint})
        if (*Ref == OldName)
            *Ref = NewName;
}

FString& UVFXTrack::GetEdHelperClassName(FString& Out) const
{
    Out = TEXT("VFXEditor.VFXTrackHelper");
    return Out;
}

void UVFXTrack::AddCurvesToEditor(TArray<UObject*>& OutCurves)
{
    GetRawDistributionObjects(this, OutCurves);
}

void UVFXTrack::ShiftCurveKeys(float Offset)
{
    FVFXUtility::ShiftObjectCurveKeys(this, Offset);
}

// Null is a normal result: besides the two filters, a kind without per-play state returns none
// from CreateInstance. Without a component the default play parameters supply the hit level. A
// track of level 2 is left out of a play of level 1 and kept in one of level 2 or 3.
UVFXTrackInstance* UVFXTrack::SpawnInstance(UVFXVorlComponent* Component)
{
    if (!HasFlag(VORLTRACK_Enabled))
        return nullptr;
    const uint8 PlayLevel = Component ? Component->GetPlayParam().HitLevel : FVorlPlayParam().HitLevel;
    if (HitLevel > PlayLevel)
        return nullptr;
    return CreateInstance(Component);
}

int32 UVFXTrack::FindKeyIndexForTime(float Time) const
{
    // With keys at 0, 1 and 2, time 1 gives index 1, time 1.5 gives 2, and time 3 gives 3, the key
    // count, for which GetKey answers null. Null keys are stepped over but still count in the
    // index.
    const auto It =
        std::find_if(Keys.begin(), Keys.end(),
                     [Time](const UVFXTrackKeyFrame* Key) { return Key && !(Key->KeyTime < Time); });
    return int32(It - Keys.begin());
}

bool UVFXTrack::RemoveKeyAtTime(float Time)
{
    // The comparison is exact, so pass a time read from the key itself rather than one computed
    // again.
    const auto It =
        std::find_if(Keys.begin(), Keys.end(),
                     [Time](const UVFXTrackKeyFrame* Key) { return Key && Key->KeyTime == Time; });
    // The first key stays; answering true for it would report a removal
    // that did not happen.
    if (It == Keys.end() || It == Keys.begin())
        return false;
    Keys.erase(It);
    return true;
}

UVFXTrackKeyFrame* UVFXTrack::GetKey(int32 Index) const
{
    return Index >= 0 && Index < GetKeyCount() ? Keys[size_t(Index)] : nullptr;
}

// ---------------------------------------------------------------------------
// Instances

void UVFXTrackInstance::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXTrackInstance, Owner, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstance, Track, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstance, LocalTime, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstance, RunFlags, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstance, LoopFlags, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstance, KeyFiredFlags, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstance, LoopCount, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstance, LoopTimer, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstance, LocationFollowTimer, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstance, RotationFollowTimer, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstance, Location, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstance, SecondaryVector, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstance, LocationSource, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstance, RotationSource, CPF_Transient);
    VDK_PROPERTY(UVFXTrackInstance, Rotation, CPF_Transient);
}

// The end time itself still belongs to the play, as in IsInRange, so a track is finished only
// strictly after it. A looping instance, or one without a track, does not finish here.
bool UVFXTrackInstance::IsFinished() const
{
    return !IsLooping() && Track && LocalTime > Track->EndTime;
}

void UVFXTrackInstance::Init(UVFXVorlComponent* InOwner, UVFXTrack* InTrack)
{
    Owner = InOwner;
    Track = InTrack;
    LoopCount = 0;
    // The flag is copied into the instance so that looping can end for this play while the track
    // keeps its setting.
    SetLooping(InTrack && InTrack->HasFlag(VORLTRACK_Loop));
}

// Looping is not restored here, as it is set up in Init, and KeyFiredFlags keeps its old content
// until Start sizes it anew.
void UVFXTrackInstance::Reset()
{
    if (!Track)
        return;
    Track->InitTrackTypeId();
    RunFlags = 0;
    LoopCount = 0;
    LoopTimer = Track->LoopDuration;
    LocationFollowTimer = Track->LocationFollowTime;
    RotationFollowTimer = Track->RotationFollowTime;
    LocationSource = Owner ? Owner->FindPointInstance(Track->LocationPoint) : nullptr;
    RotationSource =
        Owner && !Track->RotationPoint.IsNone() ? Owner->FindPointInstance(Track->RotationPoint) : nullptr;
    // Comes last so that the kind can replace the timers and sources set above.
    Track->ResetInstance(this);
}

// Needs a track; Advance has checked for one. During OnInstanceStart the instance does not yet
// count as started, and anything the kind writes to KeyFiredFlags there is overwritten by the
// zeros that follow.
void UVFXTrackInstance::Start()
{
    Track->OnInstanceStart(this);
    KeyFiredFlags.assign(size_t(Track->GetKeyCount()), 0);
    RunFlags |= VORLINST_Started;
}

void UVFXTrackInstance::Advance(float DeltaSeconds)
{
    if (!Track)
        return;
    if (Track->HasFlag(VORLTRACK_IgnoreTimeScale))
    {
        // At a time scale of 0 the scaled delta says nothing of real time.
        const float Scale = FVFXVorlManager::GetTimeScale();
        // The incoming delta is already scaled, so dividing restores real time: 0.01 at a scale of
        // 0.5 becomes 0.02. The timers below and UpdateInstance get this value too.
        DeltaSeconds = Scale != 0.0f ? DeltaSeconds / Scale : FVFXVorlManager::GetUnscaledDelta();
    }
    // The clock runs even when the owner did not ask for an advance; loop wrapping, timers and
    // updates then wait for a frame that has the flag.
    LocalTime += DeltaSeconds;
    if (!(RunFlags & VORLINST_AdvanceThisFrame))
        return;

    // Checked before the wrap, so in the frame the duration runs out the time is no longer taken
    // back and runs on past LoopEnd. A duration of 0 ends looping at the first advance.
    if (Track->HasFlag(VORLTRACK_LoopDurationLimited))
    {
        LoopTimer -= DeltaSeconds;
        if (LoopTimer <= 0.0f)
        {
            SetLooping(false);
            LoopTimer = 0.0f;
        }
    }
    // A follow time of 0 never enters here, so the source is followed for the whole play. When a
    // positive time runs out, the instance becomes its own source, and FollowSources keeps
    // returning the last location it took.
    if (LocationFollowTimer > 0.0f)
    {
        LocationFollowTimer -= DeltaSeconds;
        if (LocationFollowTimer <= 0.0f)
        {
            LocationSource = this;
            LocationFollowTimer = 0.0f;
        }
    }
    if (RotationFollowTimer > 0.0f)
    {
        RotationFollowTimer -= DeltaSeconds;
        if (RotationFollowTimer <= 0.0f)
        {
            RotationSource = this;
            RotationFollowTimer = 0.0f;
        }
    }

    const float LoopStart = Track->LoopStart;
    const float LoopEnd = Track->LoopEnd;
    while (IsLooping() && LocalTime > LoopEnd)
    {
        // Stops at the limit instead of overflowing in a very long play.
        if (LoopCount < VORL_MaxLoopCount)
            ++LoopCount;
        const float Before = LocalTime;
        // Keeps the overshoot: with a loop from 1 to 3, time 3.5 becomes 1.5. After a long frame
        // the loop repeats, so 7.5 goes through 5.5 and 3.5 to 1.5 and counts three rounds.
        LocalTime = LocalTime - LoopEnd + LoopStart;
        // A window too thin for the time's precision would never let the
        // wrap reach it: go to the loop start at once.
        if (LocalTime >= Before)
            LocalTime = LoopStart;
        // An empty window holds the time at that point and counts one round per advance. A
        // reversed window cannot be wrapped, so the time stops at LoopEnd and looping ends.
        if (LoopStart == LoopEnd)
            LocalTime = LoopStart;
        else if (LoopStart > LoopEnd)
        {
            LocalTime = LoopEnd;
            SetLooping(false);
        }
    }

    const float S = Track->StartTime;
    const float E = Track->EndTime;
    const float T = LocalTime;
    // Both ends of the window are included. For a window from 1 to 1.1, a step from 0.9 to 1.2
    // still gives one update, because the instance has not started; later frames past the end give
    // none unless the kind updates past its end. A director updates, and so starts, even before
    // its start time.
    bool bUpdate;
    if (T >= S && Track->UpdatesPastEnd())
        bUpdate = true;
    else if (S <= T && T <= E)
        bUpdate = true;
    else if (!IsStarted() && T > E)
        bUpdate = true; // the whole window went by in one frame
    else
        bUpdate = Track->IsA<UVFXTrackDirector>();
    if (bUpdate)
    {
        if (!IsStarted())
            Start();
        Track->UpdateInstance(this, DeltaSeconds);
    }
    RunFlags &= ~VORLINST_AdvanceThisFrame;
}

// OnInstanceStop is called even if Start never ran, so a kind must check what there is to undo.
void UVFXTrackInstance::Terminate()
{
    SetLooping(false);
    if (Track)
        Track->OnInstanceStop(this);
}

bool UVFXTrackInstance::IsInRange() const
{
    return Track && Track->StartTime <= LocalTime && LocalTime <= Track->EndTime;
}

void UVFXTrackInstance::Draw(const FSceneView* View, FPrimitiveDrawInterface* PDI)
{
    // IsInRange also ensures that Track is set before it is used.
    if (IsStarted() && IsInRange())
        Track->DrawInstance(this, View, PDI);
}

void UVFXTrackInstance::FollowSources()
{
    // The source may be this instance itself (a frozen follower).
    FVector NewLocation;
    if (LocationSource)
        LocationSource->GetLocation(NewLocation);
    FRotator NewRotation;
    if (RotationSource)
        RotationSource->GetRotation(NewRotation);
    Location = NewLocation;
    Rotation = NewRotation;
}

void UVFXTrackInstance::ApplyToActor(AActor* Actor, bool bClampHeight)
{
    if (!Actor)
        return;
    FollowSources();
    // The clamp works on a copy: Location keeps the followed height, so instances that use this
    // one as their source do not see the limit.
    FVector ActorLocation = Location;
    if (bClampHeight && ActorLocation.Z < 10.0f)
        ActorLocation.Z = 10.0f;
    Actor->Location = ActorLocation;
    Actor->Rotation = Rotation;
    Actor->ForceUpdateComponents(false, true);
}

// This and the three hooks below only forward to the kind, and do nothing without a track.
void UVFXTrackInstance::CallPostPhysicsUpdate(float DeltaSeconds)
{
    if (Track)
        Track->PostPhysicsUpdate(this, DeltaSeconds);
}

void UVFXTrackInstance::CallReservedHookA(int32 Value)
{
    if (Track)
        Track->ReservedHookA(this, Value);
}

void UVFXTrackInstance::CallReservedHookB(int32 A, int32 B, int32 C)
{
    if (Track)
        Track->ReservedHookB(this, A, B, C);
}

void UVFXTrackInstance::CallReservedHookC(int32 A, int32 B, int32 C)
{
    if (Track)
        Track->ReservedHookC(this, A, B, C);
}
