/*
 * Advances, finishes and drops the timeline plays attached to the global effect actor. TickVorl
 * drives the frame: plays advance, are checked for their finish at the changed time scale, and are
 * then detached by SweepComponents and, when listed in RunningVorls, ended by TickRunningList.
 * Post-physics updates run apart from that, from the world's physics steps once PhysicsLink is
 * registered and from DrawHookTick before then. Queued sounds wait for their resident request,
 * play, and are erased when finished. The stop and query methods walk the attached components, and
 * the stopping ones also go down into nested plays.
 */
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"

#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/VFX/Vorl/VFXBattleCamera.h"
#include "Development/Src/VFX/Vorl/VFXEffectSpawn.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/VFX/Vorl/VFXTrackDirector.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlSupport.h"
#include "Development/Src/VFX/Vorl/VFXViewHiding.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/AudioComponent.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"

#include <algorithm>

IMPLEMENT_CLASS(AVFXGlobalActor)

namespace
{
// A queued sound waits for this many requests back from its own.
constexpr int32 SoundRequestSpan = 15;

// The link is optional; while it is unset the map counts as an ordinary one and play time is
// added.
bool _IsBenchmarkMap()
{
    const FQuorFieldLinks& Links = GetFieldLinks();
    return Links.IsBenchmarkMap && Links.IsBenchmarkMap();
}

// Takes the pointer by reference so that the owner's slot ends up null, and accepts a slot that is
// null already. The sound is stopped and detached before the audio device lets go of it.
void _RemoveAudio(UAudioComponent*& Audio)
{
    if (Audio)
    {
        Audio->Stop();
        Audio->DetachFromAny();
        if (Audio->IsAttached())
            Audio->Detach();
        if (FAudioDevice* Device = GetAudioDevice())
            Device->RemoveComponent(Audio);
    }
    Audio = nullptr;
}
} // namespace

// The counter is compared with Max before 1 is added, so the sum cannot overflow even with Max at
// 2147483647. For example 5 gives 6, while 0, -3 and Max itself give 1.
int32 NextVorlSerial(int32 Counter, int32 Max)
{
    // Past Max (or from a bad counter) the serials start at 1 again.
    return Counter >= 1 && Counter < Max ? Counter + 1 : 1;
}

void AVFXGlobalActor::StaticRegisterProperties(UClass*) {}

// Reports objects held through plain pointers, so that the collector sees them as in use. Null
// entries are skipped, since RunningVorls may hold emptied slots and a waiting sound has no audio
// or cue yet.
void AVFXGlobalActor::AddReferencedObjects(TArray<UObject*>& Out)
{
    Super::AddReferencedObjects(Out);
    for (const TArray<UVFXVorlComponent*>* List : {&RunningVorls, &PostPhysicsVorls})
        for (UVFXVorlComponent* Component : *List)
            if (Component)
                Out.push_back(Component);
    for (UObject* Obj : {static_cast<UObject*>(BattleTestAsset), static_cast<UObject*>(BattleTestComponent),
                         static_cast<UObject*>(CameraActor)})
        if (Obj)
            Out.push_back(Obj);
    for (const FVorlQueuedSound& Sound : QueuedSounds)
        for (UObject* Obj : {static_cast<UObject*>(Sound.Audio), static_cast<UObject*>(Sound.Cue)})
            if (Obj)
                Out.push_back(Obj);
    for (const FVorlMenuModel& Model : MenuModels)
        for (UObject* Obj : {static_cast<UObject*>(Model.Actor), static_cast<UObject*>(Model.Mesh),
                             static_cast<UObject*>(Model.Effect)})
            if (Obj)
                Out.push_back(Obj);
}

// SerialCounter holds the serial handed out last, so a fresh actor, whose counter is 0, hands out
// 1 first.
int32 AVFXGlobalActor::TakeNextSerial()
{
    SerialCounter = NextVorlSerial(SerialCounter, VORL_SerialMax);
    return SerialCounter;
}

int32 AVFXGlobalActor::TickVorl(float Delta)
{
    TimelineClock += Delta;
    // Play time, in whole minutes.
    PlayTime += Delta;
    // At most one step is handed over per tick and the rest is kept: 59.98 plus a delta of 0.03
    // makes 60.01, which adds 60 seconds and leaves 0.01. On a benchmark map the step is still
    // subtracted, but not added to the game's play time.
    if (PlayTime >= VORL_PlayTimeStep)
    {
        PlayTime -= VORL_PlayTimeStep;
        if (!_IsBenchmarkMap())
            if (const auto& AddPlayTime = FVFXVorlManager::Links().AddPlayTime)
                AddPlayTime(int32(VORL_PlayTimeStep));
    }
    UWorld* World = GetWorld();
    // The clocks above have already moved when a stop condition ends the tick; no play advances
    // and nothing is swept.
    if (World && World->CheckStopConditions())
        return 1;
    // An editor scrubbing playback puts the scene back every frame.
    if (!FVFXVorlManager::IsInGame() && World)
        for (AActor* Actor : World->GetActors())
            if (Actor)
            {
                Actor->Location = Actor->SavedLocation;
                Actor->Rotation = Actor->SavedRotation;
            }
    UpdateBattleCentres();
    if (FVFXVorlManager::IsInGame())
        ClearHideRequests(World);

    // The time-scale chain: tracks may change the scale while they advance;
    // the finish pass and the view step run at the changed rate.
    const float SavedScale = FVFXVorlManager::GetTimeScale();
    // The scale starts each game frame at 1, so a changed scale lasts only while something sets it
    // again during the advance.
    if (FVFXVorlManager::IsInGame())
        FVFXVorlManager::SetTimeScale(1.0f);
    // The plays are copied out first because advancing one may attach or detach components, which
    // would upset a walk over the live list. A play attached during the advance is first advanced
    // on the next tick.
    TArray<UVFXVorlComponent*> Plays;
    for (UActorComponent* Component : GetComponents())
        if (auto* Play = Cast<UVFXVorlComponent>(Component))
            Plays.push_back(Play);
    for (UVFXVorlComponent* Play : Plays)
        Play->AdvanceTime(Delta);
    const float NowScale = FVFXVorlManager::GetTimeScale();
    // Dividing by the old scale takes it out of Delta before the new one is applied. With Delta
    // 0.02, an old scale of 0.5 and a new one of 1, the result is 0.04. An old scale of 0 gives 0
    // instead of a division by zero.
    const float ScaledDelta = SavedScale != 0.0f ? Delta * (NowScale / SavedScale) : 0.0f;
    // A second loop, so that every play has advanced and the scale is settled before the first
    // finish check.
    for (UVFXVorlComponent* Play : Plays)
        Play->CheckFinished(ScaledDelta);
    if (FVFXVorlManager* Manager = FVFXVorlManager::Get())
        Manager->UpdateBattleView(ScaledDelta);

    TickQueuedSounds();
    SweepComponents();
    TickRunningList();
    if (FVFXVorlManager::IsInGame())
        RunActorPass();
    // Editing ends the frame here.
    if (!FVFXVorlManager::IsInGame())
        return 1;
    RetargetLeadUnit();
    return 1;
}

// Moves waiting sounds on to playing and erases those that are done. A sound started in this pass
// is not tested for its end until the next tick.
void AVFXGlobalActor::TickQueuedSounds()
{
    for (size_t I = 0; I < QueuedSounds.size();)
    {
        FVorlQueuedSound& Sound = QueuedSounds[I];
        if (Sound.State == EVorlSoundState::Waiting)
        {
            if (IsResidentRequestDone(Sound.RequestSerial, SoundRequestSpan))
            {
                Sound.Cue = LoadTimelineSoundCue(Sound.CueName.ToString(), false);
                if (Sound.Cue)
                {
                    const FVector Where = Sound.Actor ? Sound.Actor->Location : FVector();
                    Sound.Audio = CreateSoundComponent(Sound.Cue, Where);
                    // The resident mark is lifted only after the sound component exists; from here
                    // on the entry's own Cue pointer, reported by AddReferencedObjects, keeps the
                    // cue referenced.
                    UnmarkResidentObject(Sound.Cue);
                }
                Sound.RequestSerial = -1;
                // The state changes even when the cue failed to load. Audio is then still null, so
                // the next tick takes the entry for finished and erases it.
                Sound.State = EVorlSoundState::Playing;
            }
            ++I;
            continue;
        }
        if (!Sound.Audio || Sound.Audio->IsFinished())
        {
            _RemoveAudio(Sound.Audio);
            QueuedSounds.erase(QueuedSounds.begin() + std::ptrdiff_t(I));
            continue;
        }
        ++I;
    }
}

// Finished components are gathered first and detached afterwards, because detaching changes the
// list being walked. Components that are neither plays nor particle effects are left alone.
void AVFXGlobalActor::SweepComponents()
{
    TArray<UActorComponent*> Finished;
    for (UActorComponent* Component : GetComponents())
    {
        if (auto* Play = Cast<UVFXVorlComponent>(Component))
        {
            if (Play->IsFinished(nullptr))
                Finished.push_back(Play);
        }
        else if (auto* Effect = Cast<UParticleSystemComponent>(Component))
        {
            if (Effect->bWasCompleted)
                Finished.push_back(Effect);
        }
    }
    for (UActorComponent* Component : Finished)
    {
        DetachComponent(Component);
        // A finished play leaves the post-physics list too, or each ragdoll
        // play would stay with the world for good.
        std::erase(PostPhysicsVorls, Component);
    }
}

// Ends the listed plays that have finished. J advances only past a play that is still running;
// after an end or an erase the same index is looked at again.
void AVFXGlobalActor::TickRunningList()
{
    for (size_t J = 0; J < RunningVorls.size();)
    {
        UVFXVorlComponent* Play = RunningVorls[J];
        if (!Play)
        {
            RunningVorls.erase(RunningVorls.begin() + std::ptrdiff_t(J));
            continue;
        }
        if (!Play->IsFinished(nullptr))
        {
            ++J;
            continue;
        }
        // EndVorl shows the units the play hid. Ending may change the list,
        // so the emptied slot goes by the null-slot rule above.
        RunningVorls[J] = nullptr;
        FVFXVorlManager::EndVorl(Play);
    }
}

void AVFXGlobalActor::DrawHookTick(float Delta)
{
    // Once the world's steps run the pass, a frame without a step moves nothing.
    if (PhysicsLink.IsRegistered())
        return;
    RunPostPhysicsPass(Delta);
}

// The list size is read again on each turn, so a timeline registered by an update is still reached
// in the same pass.
void AVFXGlobalActor::RunPostPhysicsPass(float Delta)
{
    UWorld* World = GetWorld();
    if (World && World->CheckStopConditions())
        return;
    // By index: an update may register another timeline.
    for (size_t P = 0; P < PostPhysicsVorls.size(); ++P)
        if (UVFXVorlComponent* Play = PostPhysicsVorls[P])
        {
            // A copy, so that an update which adds or removes instances of its own play does not
            // disturb this loop.
            const TArray<UVFXTrackInstance*> Instances = Play->GetInstances();
            for (UVFXTrackInstance* Instance : Instances)
                if (Instance)
                    Instance->CallPostPhysicsUpdate(Delta);
        }
}

// A null component changes nothing and is answered as null. The link is registered with the first
// real one, and if there was no world then, the next call tries again.
UVFXVorlComponent* AVFXGlobalActor::AddPostPhysicsVorl(UVFXVorlComponent* Component)
{
    if (Component &&
        std::find(PostPhysicsVorls.begin(), PostPhysicsVorls.end(), Component) == PostPhysicsVorls.end())
        PostPhysicsVorls.push_back(Component);
    if (Component && !PhysicsLink.IsRegistered())
        PhysicsLink.Register(GetWorld());
    return Component;
}

// The world's collision may have gone before this link. The lock then fails and there is no list
// left to leave.
FVorlPostPhysicsLink::~FVorlPostPhysicsLink()
{
    if (std::shared_ptr<FWorldCollision> Shared = Collision.lock())
        Shared->RemovePostPhysics(this);
}

// Only a weak pointer is kept, so the link never prolongs the collision's life. When the collision
// goes, IsRegistered turns false and the link can register with another world.
void FVorlPostPhysicsLink::Register(UWorld* World)
{
    if (!World || IsRegistered())
        return;
    std::shared_ptr<FWorldCollision> Shared = World->GetCollision().shared_from_this();
    Shared->AddPostPhysics(this);
    Collision = Shared;
}

void FVorlPostPhysicsLink::PostPhysicsUpdate(float DeltaSeconds)
{
    // The link stays in the world's list until it is destroyed, so an actor already marked for
    // deletion has to be passed over here.
    if (!Actor.bDeleteMe)
        Actor.RunPostPhysicsPass(DeltaSeconds);
}

UVFXVorlComponent* AVFXGlobalActor::GetTopParentVorl(UVFXVorlComponent* Component)
{
    return Component ? Component->GetTopParent() : nullptr;
}

// Out is emptied first. An actor that is a unit of two plays appears twice, and the 90 is only
// reserved room, not a limit.
void AVFXGlobalActor::CollectRunningUnits(TArray<AActor*>& Out) const
{
    Out.clear();
    Out.reserve(90);
    for (UActorComponent* Component : GetComponents())
    {
        const auto* Play = Cast<UVFXVorlComponent>(Component);
        if (!Play || Play->GetPlayParam().WasStopped())
            continue;
        if (AActor* A = Play->GetUnit(0))
            Out.push_back(A);
        if (AActor* B = Play->GetUnit(1))
            Out.push_back(B);
    }
}

namespace
{
// The instances of Play and its nested plays whose track Matches, terminated
// and removed (a nested play only when bEnter accepts it).
template <class TMatch, class TEnter>
void _StopTracks(UVFXVorlComponent* Play, const TMatch& Matches, const TEnter& bEnter)
{
    // A refusal ends the whole branch: the nested plays below are not looked at, whatever they
    // would answer themselves.
    if (!bEnter(Play))
        return;
    TArray<UVFXTrackInstance*>& Instances = Play->Instances;
    for (size_t I = 0; I < Instances.size();)
    {
        UVFXTrackInstance* Instance = Instances[I];
        if (Instance && Instance->Track && Matches(*Instance->Track))
        {
            Instance->Terminate();
            Instances.erase(Instances.begin() + std::ptrdiff_t(I));
            continue;
        }
        ++I;
    }
    for (TArray<UVFXVorlComponent*>* List : {&Play->Children, &Play->BlockingChildren})
        for (UVFXVorlComponent* Child : *List)
            if (Child)
                _StopTracks(Child, Matches, bEnter);
}

void _StopTracksOfClass(UVFXVorlComponent* Play, UClass* TrackClass)
{
    _StopTracks(
        Play, [TrackClass](const UVFXTrack& Track) { return Track.IsA(TrackClass); },
        [](const UVFXVorlComponent*) { return true; });
}

} // namespace

// The caster is compared on attached plays only; the descent into their nested plays does not look
// at casters. A null TrackClass stops nothing.
void AVFXGlobalActor::StopVorlTracksOfOwner(AActor* Owner, UClass* TrackClass)
{
    if (!TrackClass)
        return;
    for (UActorComponent* Component : GetComponents())
        if (auto* Play = Cast<UVFXVorlComponent>(Component); Play && Play->GetPlayParam().Caster == Owner)
            _StopTracksOfClass(Play, TrackClass);
}

void AVFXGlobalActor::DetachAllComponents()
{
    while (!Components.empty())
    {
        UActorComponent* Component = Components.front();
        // The entry leaves the list before Detach is called, so the loop shrinks the list on each
        // turn whatever Detach does, and reading the front again tolerates further changes.
        Components.erase(Components.begin());
        if (Component && Component->IsAttached())
            Component->Detach();
    }
}

int32 AVFXGlobalActor::TakeNextSoundSerial()
{
    SoundSerial = NextVorlSerial(SoundSerial, VORL_SoundSerialMax);
    return SoundSerial;
}

// The answer points into the QueuedSounds array. Queuing another sound or erasing a finished one
// can invalidate it, so keep the serial between frames and look the sound up again.
FVorlQueuedSound* AVFXGlobalActor::FindQueuedSound(int32 Serial)
{
    for (FVorlQueuedSound& Sound : QueuedSounds)
        if (Sound.Serial == Serial)
            return &Sound;
    return nullptr;
}

// The new entry keeps its default Waiting state, so TickQueuedSounds starts checking its request
// on the next pass.
int32 AVFXGlobalActor::QueueSound(FName CueName, AActor* Actor, int32 RequestSerial)
{
    FVorlQueuedSound Sound;
    Sound.Serial = TakeNextSoundSerial();
    Sound.RequestSerial = RequestSerial;
    Sound.Actor = Actor;
    Sound.CueName = CueName;
    QueuedSounds.push_back(Sound);
    return Sound.Serial;
}

// Entries still waiting usually have neither cue nor audio and are simply dropped; _RemoveAudio
// copes with the null.
void AVFXGlobalActor::ReleaseQueuedSounds()
{
    for (FVorlQueuedSound& Sound : QueuedSounds)
    {
        if (Sound.Cue)
            UnmarkResidentObject(Sound.Cue);
        _RemoveAudio(Sound.Audio);
        Sound.Actor = nullptr;
        Sound.Cue = nullptr;
        Sound.RequestSerial = -1;
    }
    QueuedSounds.clear();
}

// The flag is tested on each play from the top down, so a play without it keeps its camera tracks
// and also shields those of its nested plays.
void AVFXGlobalActor::StopVorlCameraInstances(UVFXVorlComponent* Component)
{
    if (!Component)
        return;
    _StopTracks(
        Component, [](const UVFXTrack& Track) { return Track.TypeId == VORLTYPE_Camera; },
        [](const UVFXVorlComponent* Play)
        { return (Play->GetPlayParam().PlayFlags & VORLPLAY_CameraHandover) != 0; });
}

void AVFXGlobalActor::StopAllVorl()
{
    // Walks a copy of the component list, since terminating a track may change the actor's
    // components.
    for (UActorComponent* Component : TArray<UActorComponent*>(GetComponents()))
        if (auto* Play = Cast<UVFXVorlComponent>(Component))
            StopVorlCameraInstances(Play);
    if (FVorlBattleCamera* Camera = FVFXVorlManager::GetBattleCamera())
        Camera->State.ResetCameraCut();
}

// The flag bIncludeFinished lifts only the test of the director's finished bit; a stopped play is
// passed over either way, as is a play without a director.
bool AVFXGlobalActor::IsPawnInOtherVorl(const UVFXTrackInstanceDirector* Director, const AActor* Pawn,
                                        bool bIncludeFinished) const
{
    for (UActorComponent* Component : GetComponents())
    {
        const auto* Play = Cast<UVFXVorlComponent>(Component);
        const UVFXTrackInstanceDirector* Other = Play ? Play->GetDirectorInstance() : nullptr;
        if (!Other || Other == Director || Play->GetPlayParam().WasStopped())
            continue;
        if (!bIncludeFinished && (Other->DirectorFlags & VORLDIR_Finished) != 0)
            continue;
        if (Play->GetUnit(0) == Pawn || Play->GetUnit(1) == Pawn)
            return true;
    }
    return false;
}

bool AVFXGlobalActor::IsMeshInOtherVorl(const UVFXVorlComponent* Component, const UPrimitiveComponent* Mesh,
                                        const UObject* AnimSet) const
{
    for (UActorComponent* Other : GetComponents())
    {
        const auto* Play = Cast<UVFXVorlComponent>(Other);
        if (!Play || Play == Component || Play->GetPlayParam().WasStopped())
            continue;
        const auto* Caster = Cast<APawn>(Play->GetUnit(0));
        // The caster's mesh must be set before it is compared, so a null Mesh never matches a
        // caster that has none.
        if (!Caster || !Caster->Mesh || Caster->Mesh != Mesh)
            continue;
        if (std::any_of(Play->AnimSets.begin(), Play->AnimSets.end(),
                        [AnimSet](const UAnimSet* Set)
                        { return static_cast<const UObject*>(Set) == AnimSet; }))
            return true;
    }
    return false;
}

// Tiles are drawn before texts so that the texts lie on top. Both queues are emptied even without
// a canvas, or entries would pile up over frames that draw nothing.
void AVFXGlobalActor::DrawDebugQueue(FCanvas* Canvas)
{
    if (Canvas)
    {
        for (const FVorlDebugTile& Tile : DebugTiles)
            DrawCanvasTile(Canvas, Tile.X, Tile.Y, Tile.SizeX, Tile.SizeY, 0.0f, 0.0f, 1.0f, 1.0f, Tile.Color,
                           nullptr, Tile.Color.A < 1.0f);
        const UFont* Font = GEngine ? GEngine->SmallFont : nullptr;
        for (const FVorlDebugText& Text : DebugTexts)
            DrawCanvasString(Canvas, float(Text.X), float(Text.Y), Text.Text, Font, FLinearColor(1, 1, 1, 1));
    }
    DebugTiles.clear();
    DebugTexts.clear();
}
