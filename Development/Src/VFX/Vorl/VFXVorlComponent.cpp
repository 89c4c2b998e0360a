/*
 * Runs a timeline from its first track instance to its teardown. Play spawns the director and the
 * tracks that need no event, AdvanceTime moves the clock, the nested plays and the instances, and
 * CheckFinished drops finished instances and hands an ended play to the manager. DispatchEvent can
 * start further tracks at almost any point in between, which is why several loops here go by index
 * and look positions up again after a call. TrackCreated runs parallel to Asset->Tracks and keeps
 * a track from being started twice in one play. StopAll undoes all of this and clears Asset, so a
 * stopped component needs SetVorl before it can play again.
 */
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"

#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Actor.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/World.h"

#include <algorithm>

IMPLEMENT_CLASS(UVFXVorlComponent)

namespace
{
// Removes every occurrence and keeps the order of the rest; an item that is not in the list
// changes nothing. The item is only compared by address, never dereferenced.
template <class T> void RemoveAll(TArray<T*>& List, const T* Item)
{
    List.erase(std::remove(List.begin(), List.end(), Item), List.end());
}

// Clock time that counts as never reaching the end.
constexpr float VorlTimeForever = 3.4028235e38f;
} // namespace

void UVFXVorlComponent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UVFXVorlComponent, Asset, CPF_Transient);
    VDK_PROPERTY(UVFXVorlComponent, DirectorInstance, CPF_Transient);
    VDK_PROPERTY(UVFXVorlComponent, Instances, CPF_Transient);
    VDK_PROPERTY(UVFXVorlComponent, Children, CPF_Transient);
    VDK_PROPERTY(UVFXVorlComponent, Parent, CPF_Transient);
    VDK_PROPERTY(UVFXVorlComponent, BlockingChildren, CPF_Transient);
    VDK_PROPERTY(UVFXVorlComponent, SpawnedEffects, CPF_Transient);
    VDK_PROPERTY(UVFXVorlComponent, TrackCreated, CPF_Transient);
    VDK_PROPERTY(UVFXVorlComponent, Elapsed, CPF_Transient);
    VDK_PROPERTY(UVFXVorlComponent, Time, CPF_Transient);
    VDK_PROPERTY(UVFXVorlComponent, AnimSets, CPF_Transient);
    VDK_PROPERTY(UVFXVorlComponent, LoopReleaseDelay, CPF_Transient);
    VDK_PROPERTY(UVFXVorlComponent, ControlFlags, CPF_Transient);
    VDK_PROPERTY(UVFXVorlComponent, StartDelay, CPF_Transient);
    VDK_PROPERTY(UVFXVorlComponent, StateFlags, CPF_Transient);
    VDK_PROPERTY(UVFXVorlComponent, Serial, CPF_Transient);
}

// PlayParam is not a registered property, so the garbage collector learns of its three objects
// here. Without this they could be freed while the play still points at them.
void UVFXVorlComponent::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    // The request's references are native.
    for (UObject* Obj : {static_cast<UObject*>(PlayParam.HitRoot), static_cast<UObject*>(PlayParam.Caster),
                         static_cast<UObject*>(PlayParam.Target)})
        if (Obj)
            Out.push_back(Obj);
}

void UVFXVorlComponent::PreEditChange()
{
    StopAll();
}

void UVFXVorlComponent::OnAttach(FSceneInterface* InScene)
{
    Super::OnAttach(InScene);
    // An asset assigned before the component had a scene starts here. StopAll in OnDetach clears
    // Asset, so detaching and attaching again does not restart the old play.
    if (Asset)
        Play();
}

void UVFXVorlComponent::OnDetach()
{
    StopAll();
    Super::OnDetach();
}

void UVFXVorlComponent::UpdateBounds()
{
    BoundsOrigin = FVector();
    BoundsExtent = FVector(262144.0f, 262144.0f, 262144.0f);
    // The radius is that of the sphere around the box: 262144 times the square root of 3 is about
    // 454046.72. Change the two together.
    BoundsRadius = 454046.72f;
}

// ---------------------------------------------------------------------------
// Playing

void UVFXVorlComponent::SetVorl(UVFXVorl* InAsset, const FVorlPlayParam& Request)
{
    PlayParam = Request;
    if (AActor* OwnerActor = GetOwner())
    {
        if (IsAttached())
            SetTransformAndUpdate(OwnerActor->LocalToWorld());
        else
            Attach(OwnerActor, OwnerActor->GetWorld() ? OwnerActor->GetWorld()->Scene : nullptr,
                   OwnerActor->LocalToWorld());
    }
    StopAll();
    // Must follow StopAll, which sets Asset to null and would otherwise wipe the new one.
    Asset = InAsset;
    if (IsAttached())
        Play();
}

void UVFXVorlComponent::PlayIfAttached()
{
    if (IsAttached())
        Play();
}

void UVFXVorlComponent::Play()
{
    Elapsed = 0.0f;
    if (!Asset)
        return;
    StateFlags &= ~VORLSTATE_Stopped;
    // A second call during a play only sets Elapsed back to zero; the running instances stay as
    // they are.
    if (!Instances.empty())
        return;
    TrackCreated.assign(Asset->Tracks.size(), 0);
    if (UVFXTrack* DirectorTrack = Asset->DirectorTrack)
    {
        DirectorInstance = Cast<UVFXTrackInstanceDirector>(DirectorTrack->SpawnInstance(this));
        if (!DirectorInstance)
            return; // without its director nothing of the timeline plays
    }
    for (size_t I = 0; I < Asset->Tracks.size(); ++I)
    {
        UVFXTrack* Track = Asset->Tracks[I];
        TrackCreated[I] = 0;
        // A track whose event stops it has to run already when the event comes, so it starts now
        // even if it is marked as waiting. Only a waiting track without bEventStops is left for
        // DispatchEvent.
        if (Track && (!Track->bWaitsForEvent || Track->bEventStops))
        {
            // Marked before the spawn and whatever its result, so a track that yields no instance
            // is not tried again by a later event.
            TrackCreated[I] = 1;
            if (UVFXTrackInstance* Instance = Track->SpawnInstance(this))
                Instances.push_back(Instance);
        }
    }
    // Resetting is a pass of its own: by now every starting instance is in Instances, so a Reset
    // that looks up another track by name can find it. Owner is set first so that Reset can use
    // it.
    if (DirectorInstance)
    {
        DirectorInstance->Owner = this;
        DirectorInstance->Reset();
    }
    for (UVFXTrackInstance* Instance : Instances)
    {
        Instance->Owner = this;
        Instance->Reset();
    }
}

void UVFXVorlComponent::AdvanceChildren(TArray<UVFXVorlComponent*>& List, float DeltaSeconds)
{
    for (size_t I = 0; I < List.size(); ++I)
    {
        UVFXVorlComponent* Child = List[I];
        if (!Child)
            continue;
        Child->AdvanceTime(DeltaSeconds);
        if (Child->IsFinished(nullptr))
        {
            // The child may have removed itself meanwhile; find where it stands now.
            const auto It = std::find(List.begin(), List.end(), Child);
            const size_t At = size_t(It - List.begin());
            RemoveAll(List, Child);
            I = std::min(I, At);
            --I; // wraps for I == 0; the loop's ++I brings it back
        }
    }
}

// The order matters: length, stop and delays come first, then the director, the nested plays and
// last the track instances. A blocking child holds back the instances but not the director or the
// other children.
void UVFXVorlComponent::AdvanceTime(float DeltaSeconds)
{
    // The clock runs before the stop and delay tests, so a start delay counts against the length:
    // with a length of 5 and a delay of 2, the tracks get about 3 seconds.
    Time += DeltaSeconds;
    const float Length = Asset ? Asset->Length : VORL_DefaultLength;
    // A negative length means no end by time. With -1 the clock is pinned at -1000 each frame, and
    // the test -1 <= -1000 below fails.
    if (Length < 0.0f)
        Time = VORL_PinnedTime;
    if (Length <= Time)
    {
        Time = Length;
        FVFXVorlManager::EndVorl(this);
        return;
    }
    if (IsStopped())
        return;
    if (ControlFlags & VORLCTRL_StartDelayArmed)
    {
        // The frame that uses up the delay still returns. With a delay of 0.05 and steps of 0.03
        // it goes to 0.02, then to -0.01, and the tracks start on the third call; the overshoot is
        // dropped.
        if (StartDelay > 0.0f)
        {
            StartDelay -= DeltaSeconds;
            return;
        }
        ControlFlags &= ~VORLCTRL_StartDelayArmed;
        StartDelay = 0.0f;
    }
    if (ControlFlags & VORLCTRL_LoopReleaseArmed)
    {
        // Stays armed: loops set again later are released again.
        if (LoopReleaseDelay > 0.0f)
            LoopReleaseDelay -= DeltaSeconds;
        else
            ReleaseLoops();
    }
    if (DirectorInstance)
    {
        DirectorInstance->RunFlags |= VORLINST_AdvanceThisFrame;
        DirectorInstance->Advance(DeltaSeconds);
    }
    AdvanceChildren(Children, DeltaSeconds);
    AdvanceChildren(BlockingChildren, DeltaSeconds);
    if (!BlockingChildren.empty())
        return;
    // All flags are set before the first Advance. An instance appended during the loop below is
    // still reached by it, but does not get the flag here.
    for (UVFXTrackInstance* Instance : Instances)
        Instance->RunFlags |= VORLINST_AdvanceThisFrame;
    // By index: a track may start events that append instances.
    for (size_t I = 0; I < Instances.size(); ++I)
    {
        UVFXTrackInstance* Instance = Instances[I];
        Instance->Advance(DeltaSeconds);
        // Instances after a blocking track do not advance this frame, so the order of
        // Asset->Tracks decides what is held back. An instance that has just started a blocking
        // child has the same effect.
        if (!BlockingChildren.empty() || (Instance->Track && Instance->Track->HasFlag(VORLTRACK_Blocking)))
            return;
    }
}

void UVFXVorlComponent::CheckFinished(float DeltaSeconds)
{
    for (size_t I = 0; I < Children.size(); ++I)
        Children[I]->CheckFinished(DeltaSeconds);
    for (size_t I = 0; I < BlockingChildren.size(); ++I)
        BlockingChildren[I]->CheckFinished(DeltaSeconds);
    if (!BlockingChildren.empty())
        return;
    // Unlike Time, Elapsed stands still while a blocking child runs.
    Elapsed += DeltaSeconds;
    for (size_t I = 0; I < Instances.size(); ++I)
    {
        UVFXTrackInstance* Instance = Instances[I];
        UVFXTrack* Track = Instance->Track;
        const bool bFinished = Instance->IsFinished();
        if (bFinished && Track && Track->HasFlag(VORLTRACK_RemoveWhenFinished))
        {
            // The event goes out before Terminate, so listeners still find the instance in the
            // list and alive.
            if (Track->HasFlag(VORLTRACK_FireEventOnFinish))
                DispatchEvent(this, Track->m_strName, 0.0f, Track->TriggerCode);
            Instance->Terminate();
            // The event may have stopped the play or added instances.
            const auto It = std::find(Instances.begin(), Instances.end(), Instance);
            if (It != Instances.end())
            {
                const size_t At = size_t(It - Instances.begin());
                RemoveAll(Instances, Instance);
                I = std::min(I, At);
                --I;
            }
            else
                I = std::min(I, Instances.size()) - 1;
        }
        else if (Track && Track->HasFlag(VORLTRACK_Blocking) && !bFinished)
            return;
    }
    if (IsFinished(nullptr))
        FVFXVorlManager::EndVorl(this);
}

// Any nested play, even a finished one not yet dropped from its list, keeps this one going. A play
// with an asset but no instances counts as finished once its director is done. IgnoredDirector
// lets a caller ask whether everything except that director has ended.
bool UVFXVorlComponent::IsFinished(const UVFXTrackInstance* IgnoredDirector) const
{
    if (!Asset || Time >= VorlTimeForever)
        return true;
    if (!Children.empty() || !BlockingChildren.empty())
        return false;
    if (DirectorInstance && DirectorInstance != IgnoredDirector && !DirectorInstance->IsFinished())
        return false;
    return std::all_of(Instances.begin(), Instances.end(),
                       [](const UVFXTrackInstance* Instance) { return Instance->IsFinished(); });
}

void UVFXVorlComponent::StopAll()
{
    // Asset doubles as the mark of a live play, so a second call does nothing.
    if (!Asset)
        return;
    StateFlags |= VORLSTATE_Stopped;
    Time = 0.0f;
    for (TArray<UVFXVorlComponent*>* List : {&Children, &BlockingChildren})
    {
        TArray<UVFXVorlComponent*> Stopping;
        // Each list is emptied before it is walked, here and for the effects and instances below.
        // A callback that changes the member list then cannot disturb the loop, and nested calls
        // find nothing left to stop twice.
        Stopping.swap(*List);
        for (UVFXVorlComponent* Child : Stopping)
            if (Child)
                Child->StopAll();
    }
    TArray<UObject*> Effects;
    Effects.swap(SpawnedEffects);
    for (UObject* Effect : Effects)
    {
        if (PlayParam.PlayFlags & VORLPLAY_NotSequenceStep)
            FVFXVorlManager::StopAndReleaseEffect(Effect);
        else
            FVFXVorlManager::ReleaseEffectDeferred(Effect);
    }
    TArray<UAnimSet*>().swap(AnimSets);
    TArray<UVFXTrackInstance*> Stopping;
    Stopping.swap(Instances);
    for (UVFXTrackInstance* Instance : Stopping)
        Instance->Terminate();
    if (DirectorInstance)
        DirectorInstance->Terminate();
    DirectorInstance = nullptr;
    // Cleared only after every Terminate, so instances can still read the asset while they shut
    // down.
    Asset = nullptr;
    PlayParam.Caster = nullptr;
    PlayParam.Target = nullptr;
    TArray<int32>().swap(TrackCreated);
    Parent = nullptr;
}

// The index and the track must be valid; DispatchEvent checks both. Setting the mark before the
// spawn keeps an event raised during Reset from starting the same track again.
void UVFXVorlComponent::SpawnAndReset(int32 TrackIndex)
{
    UVFXTrack* Track = Asset->Tracks[size_t(TrackIndex)];
    TrackCreated[size_t(TrackIndex)] = 1;
    if (UVFXTrackInstance* Instance = Track->SpawnInstance(this))
    {
        Instance->Owner = this;
        Instance->Reset();
        Instances.push_back(Instance);
    }
}

void UVFXVorlComponent::DispatchEvent(UObject* Sender, const FName& Name, float Value, int32 Code)
{
    if (Parent)
        Parent->DispatchEvent(Sender, Name, Value, Code);
    if (!Asset)
        return;
    // Bounded by both arrays, since the asset's track list and the marks made in Play are separate
    // and need not have the same length.
    const int32 TrackCount = int32(std::min(Asset->Tracks.size(), TrackCreated.size()));
    for (int32 I = 0; I < TrackCount; ++I)
    {
        const UVFXTrack* Track = Asset->Tracks[size_t(I)];
        if (TrackCreated[size_t(I)] == 0 && Track && Track->MatchesTrigger(Name, Value, Code) &&
            !Track->bEventStops)
            SpawnAndReset(I);
    }
    // By index: a track's hook may start further events.
    for (size_t I = 0; I < Instances.size(); ++I)
    {
        UVFXTrackInstance* Instance = Instances[I];
        UVFXTrack* Track = Instance->Track;
        if (!Track)
            continue;
        Track->OnTimelineEvent(Sender, Instance, Name, Value, Code);
        if (Track->bEventStops && Track->MatchesTrigger(Name, Value, Code))
            Instance->SetLooping(false);
    }
}

// ---------------------------------------------------------------------------
// Lookups

UVFXTrackInstance* UVFXVorlComponent::FindInstanceByTrackName(const FName& Name) const
{
    for (UVFXTrackInstance* Instance : Instances)
        if (Instance->Track && Instance->Track->m_strName == Name)
            return Instance;
    return nullptr;
}

UVFXTrackInstance* UVFXVorlComponent::FindInstanceInTree(const FName& Name) const
{
    if (UVFXTrackInstance* Found = FindInstanceByTrackName(Name))
        return Found;
    for (const UVFXVorlComponent* Child : Children)
        if (Child)
            if (UVFXTrackInstance* Found = Child->FindInstanceInTree(Name))
                return Found;
    return nullptr;
}

UVFXVorlComponent* UVFXVorlComponent::GetTopParent() const
{
    const UVFXVorlComponent* Top = this;
    while (Top->Parent)
        Top = Top->Parent;
    return const_cast<UVFXVorlComponent*>(Top);
}

// A name found in this tree wins over the same name higher up. The second search starts at the top
// and so passes through this tree again where it hangs on Children.
UVFXTrackInstance* UVFXVorlComponent::FindPointInstance(const FName& Name) const
{
    if (!Asset || Name.IsNone())
        return nullptr;
    if (UVFXTrackInstance* Found = FindInstanceInTree(Name))
        return Found;
    const UVFXVorlComponent* Top = GetTopParent();
    return Top != this ? Top->FindInstanceInTree(Name) : nullptr;
}

namespace
{
// The director instance is kept apart from Instances, so it is not found here, and neither is
// anything below a blocking child.
bool TreeHasInstance(const UVFXVorlComponent* Component, const UVFXTrackInstance* Instance)
{
    const TArray<UVFXTrackInstance*>& Own = Component->GetInstances();
    if (std::find(Own.begin(), Own.end(), Instance) != Own.end())
        return true;
    return std::any_of(Component->Children.begin(), Component->Children.end(),
                       [Instance](const UVFXVorlComponent* Child)
                       { return Child && TreeHasInstance(Child, Instance); });
}
} // namespace

bool UVFXVorlComponent::HasInstance(const UVFXTrackInstance* Instance) const
{
    if (TreeHasInstance(this, Instance))
        return true;
    const UVFXVorlComponent* Top = GetTopParent();
    return Top != this && TreeHasInstance(Top, Instance);
}

void UVFXVorlComponent::SetAllInstanceTimes(float NewTime)
{
    for (UVFXTrackInstance* Instance : Instances)
        Instance->LocalTime = NewTime;
}

AActor* UVFXVorlComponent::GetUnit(int32 Which) const
{
    return Which == 0 ? PlayParam.Caster : Which == 1 ? PlayParam.Target : nullptr;
}

float UVFXVorlComponent::GetUnitAlpha() const
{
    if (!Asset || !(Asset->VorlFlags & VORL_FadeWithUnits))
        return 1.0f;
    const auto AlphaOf = [](AActor* Unit)
    {
        const AQuorPawnBase* Pawn = Cast<AQuorPawnBase>(Unit);
        // A unit that is no such pawn, or has no mesh, counts as opaque. With a caster at 0.4 and
        // such a target the result is min(0.4, 1) = 0.4.
        return Pawn && Pawn->Mesh ? Pawn->MeshAlpha : 1.0f;
    };
    return std::min(AlphaOf(PlayParam.Caster), AlphaOf(PlayParam.Target));
}

UAnimSequence* UVFXVorlComponent::FindAnimSequence(const FName& Name) const
{
    if (Name.IsNone())
        return nullptr;
    for (const UVFXVorlComponent* Search = this; Search;)
    {
        for (const UAnimSet* Set : Search->AnimSets)
            if (Set)
                if (UAnimSequence* Found = Set->FindSequenceByName(Name))
                    return Found;
        const UVFXVorlComponent* Next = Search->PlayParam.HitRoot;
        // Ends the search at a component that is its own hit root, or when the chain comes back to
        // where it began.
        if (Next == Search || Next == this)
            break;
        Search = Next;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Loops, delays and drawing

void UVFXVorlComponent::ReleaseLoops()
{
    for (UVFXTrackInstance* Instance : Instances)
        Instance->SetLooping(false);
    ForEachNested([](UVFXVorlComponent* Child) { Child->ReleaseLoops(); });
}

void UVFXVorlComponent::SetLoopReleaseDelay(float Seconds)
{
    LoopReleaseDelay = Seconds;
    ControlFlags |= VORLCTRL_LoopReleaseArmed;
}

void UVFXVorlComponent::SetStartDelay(float Seconds)
{
    StartDelay = Seconds;
    ControlFlags |= VORLCTRL_StartDelayArmed;
}

// True only when something loops and every looping instance with a track has reached its
// LoopStart. One at 1.5 with a LoopStart of 2 makes the whole answer false; instances that do not
// loop are ignored.
bool UVFXVorlComponent::IsInLoopSection() const
{
    bool bAnyLooping = false;
    for (const UVFXTrackInstance* Instance : Instances)
    {
        if (!Instance->IsLooping())
            continue;
        bAnyLooping = true;
        if (Instance->Track && Instance->LocalTime < Instance->Track->LoopStart)
            return false;
    }
    return bAnyLooping;
}

int32 UVFXVorlComponent::GetMinLoopCount() const
{
    int32 Least = 2147483647;
    for (const UVFXTrackInstance* Instance : Instances)
        if (Instance->IsLooping())
            Least = std::min(Least, Instance->LoopCount);
    return Least;
}

bool UVFXVorlComponent::TraceWorld(FCheckResult& Hit, AActor* SourceActor, const FVector& End,
                                   const FVector& Start, uint32 TraceFlags, const FVector& Extent)
{
    // Without a world the result is true and Hit stays as the caller passed it, so it should hold
    // sensible values beforehand.
    return GWorld ? GWorld->SingleLineCheck(Hit, SourceActor, End, Start, TraceFlags, Extent, nullptr) : true;
}

void UVFXVorlComponent::DrawGizmos(const FSceneView* View, FPrimitiveDrawInterface* PDI)
{
    ForEachNested([&](UVFXVorlComponent* Child) { Child->DrawGizmos(View, PDI); });
    for (UVFXTrackInstance* Instance : Instances)
        Instance->DrawGizmo(View, PDI);
}

void UVFXVorlComponent::DrawLabels(const FSceneView* View, FCanvas* Canvas)
{
    ForEachNested([&](UVFXVorlComponent* Child) { Child->DrawLabels(View, Canvas); });
    for (UVFXTrackInstance* Instance : Instances)
        Instance->DrawLabel(View, Canvas);
}

void UVFXVorlComponent::DrawInstances(const FSceneView* View, FPrimitiveDrawInterface* PDI)
{
    for (UVFXTrackInstance* Instance : Instances)
        Instance->Draw(View, PDI);
}

void UVFXVorlComponent::AddChild(UVFXVorlComponent* Child, bool bBlocking)
{
    // A component that was its own parent would keep GetTopParent looping forever. Longer circles
    // are not tested for, so callers must keep the parent chain open-ended and add each child
    // once.
    if (!Child || Child == this)
        return;
    Child->Parent = this;
    (bBlocking ? BlockingChildren : Children).push_back(Child);
}
