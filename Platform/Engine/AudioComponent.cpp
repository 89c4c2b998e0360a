/*
 * Runs the playback clock of one cue and what is timed by it: fades, loops and the end. Play turns
 * the cue into wave instances and enters the component in the audio device, which calls Advance on
 * each update and hands sources to the waves. A fade is only a window on PlaybackTime, worked out
 * when GetFadeVolume is asked, so holding the clock holds the fade too. Endings found by Play,
 * FadeOut and Advance go through Stop, which may mark the component for destruction.
 */
#include "Platform/Engine/AudioComponent.h"

#include "Platform/Core/Log.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Engine/SoundCue.h"
#include "Platform/Engine/World.h"

#include <algorithm>

IMPLEMENT_CLASS(UAudioComponent)

void UAudioComponent::StaticRegisterProperties(UClass*)
{
    VDK_PROPERTY(UAudioComponent, SoundCue, CPF_Edit);
    VDK_PROPERTY(UAudioComponent, Owner, CPF_Transient);
    VDK_PROPERTY(UAudioComponent, AudioFlags, CPF_Edit);
    VDK_PROPERTY(UAudioComponent, VolumeMultiplier, CPF_Edit);
    VDK_PROPERTY(UAudioComponent, PitchMultiplier, CPF_Edit);
}

void UAudioComponent::BeginDestroy()
{
    if (FAudioDevice* Device = GetAudioDevice())
        Device->RemoveComponent(this);
    WaveInstances.clear();
    Super::BeginDestroy();
}

void UAudioComponent::ReleaseWaves()
{
    FAudioDevice* Device = GetAudioDevice();
    // Each source or stream has to go back through the device before the list is cleared, or the
    // pool would not learn that it is free.
    for (FWaveInstance& W : WaveInstances)
        if (Device)
            Device->ReleaseWaveSource(W);
    WaveInstances.clear();
}

void UAudioComponent::Play()
{
    ReleaseWaves();
    PlaybackTime = 0.0f;
    FadeStartTime = FadeEndTime = 0.0f;
    FadeStartLevel = FadeTargetLevel = 1.0f;
    bStopWhenFaded = false;
    // Every start sets AC_PausedWithGame again, so a caller whose sound should go on under the
    // pause has to clear it after Play.
    AudioFlags = (AudioFlags & ~AC_Finished) | AC_PausedWithGame;
    bWasPlaying = true;
    TArray<FSoundWaveChoice> Waves;
    if (SoundCue)
        SoundCue->ParseWaves(Waves);
    for (const FSoundWaveChoice& Choice : Waves)
    {
        FWaveInstance W;
        W.Wave = Choice.Wave;
        W.Volume = Choice.Params.Volume;
        W.Pitch = Choice.Params.Pitch;
        W.LoopCount = Choice.Params.LoopCount;
        W.bAttenuate = Choice.Params.bAttenuate;
        W.RadiusMin = Choice.Params.RadiusMin;
        W.RadiusMax = Choice.Params.RadiusMax;
        WaveInstances.push_back(std::move(W));
    }
    // Entered before the empty test below, so that Stop can take an auto-destroy component out
    // again. The device ignores one it already lists, which makes a replay harmless.
    if (FAudioDevice* Device = GetAudioDevice())
        Device->AddComponent(this);
    // Nothing to hear (no cue, a cue that loops onto itself): over at once.
    if (WaveInstances.empty())
        Stop();
}

void UAudioComponent::PlayWithFadeIn(float FadeInDuration, float FadeVolumeLevel)
{
    Play();
    // Play has already stopped a cue without waves; no fade is laid over it.
    if (!bWasPlaying)
        return;
    FadeStartLevel = 0.0f;
    StartFade(FadeInDuration, FadeVolumeLevel, false);
    if (FadeInDuration <= 0.0f)
        FadeStartLevel = FadeTargetLevel;
}

void UAudioComponent::StartFade(float Duration, float Target, bool bStop)
{
    FadeStartTime = PlaybackTime;
    FadeEndTime = PlaybackTime + Max(Duration, 0.0f);
    FadeTargetLevel = Max(Target, 0.0f);
    bStopWhenFaded = bStop;
}

void UAudioComponent::FadeOut(float FadeOutDuration, float FadeVolumeLevel)
{
    if (!bWasPlaying)
        return;
    // Read before StartFade moves the window, so a fade begun in the middle of another goes on
    // from the present level without a jump.
    FadeStartLevel = GetFadeVolume();
    const bool bToSilence = FadeVolumeLevel <= 0.0f;
    StartFade(FadeOutDuration, FadeVolumeLevel, bToSilence);
    if (bToSilence && FadeOutDuration <= 0.0f)
        Stop();
}

void UAudioComponent::AdjustVolume(float AdjustVolumeDuration, float AdjustVolumeLevel)
{
    if (!bWasPlaying)
        return;
    FadeStartLevel = GetFadeVolume();
    StartFade(AdjustVolumeDuration, AdjustVolumeLevel, false);
}

float UAudioComponent::GetFadeVolume() const
{
    // The second test also keeps a zero-length window out of the division below. A fade from 0 to
    // 0.8 over 2 seconds has Alpha 0.25 after half a second and answers 0.2.
    if (PlaybackTime >= FadeEndTime || FadeEndTime <= FadeStartTime)
        return FadeTargetLevel;
    const float Alpha = (PlaybackTime - FadeStartTime) / (FadeEndTime - FadeStartTime);
    return FadeStartLevel + (FadeTargetLevel - FadeStartLevel) * Alpha;
}

void UAudioComponent::Stop()
{
    ReleaseWaves();
    bWasPlaying = false;
    AudioFlags |= AC_Finished;
    // Past this point an auto-destroy component is off the device's list, has no owner and is
    // pending kill.
    if (AudioFlags & AC_AutoDestroy)
    {
        if (FAudioDevice* Device = GetAudioDevice())
            Device->RemoveComponent(this);
        Owner = nullptr;
        MarkPendingKill();
    }
}

void UAudioComponent::DetachFromAny()
{
    if (!Owner)
        return;
    // Taken while Owner is still set, since GetSoundLocation needs it to find the place to stay
    // at.
    Location = GetSoundLocation();
    Owner = nullptr;
}

FVector UAudioComponent::GetSoundLocation() const
{
    FVector Where = Location;
    if (Owner && (AudioFlags & AC_UseOwnerLocation))
    {
        if (const FAudioDevice* Device = GetAudioDevice())
            Device->GetOwnerLocation(Owner, Where);
    }
    return Where;
}

bool UAudioComponent::Advance(float DeltaSeconds, bool bHeldByPause)
{
    if (!bWasPlaying)
        return false;
    if (!bHeldByPause)
        PlaybackTime += Max(DeltaSeconds, 0.0f);
    if (bStopWhenFaded && PlaybackTime >= FadeEndTime)
    {
        Stop();
        return false;
    }
    bool bAnyLeft = false;
    FAudioDevice* Device = GetAudioDevice();
    for (FWaveInstance& W : WaveInstances)
    {
        // LoopCount counts the repeats after the first pass: a 2 second wave with LoopCount 1
        // finishes at 4 seconds. A negative count loops without end, so only a stop or a fade to
        // silence ends it.
        if (!W.bFinished && W.Wave && W.LoopCount >= 0 &&
            PlaybackTime >= W.Wave->Duration * float(W.LoopCount + 1))
            W.bFinished = true;
        if (!W.Wave)
            W.bFinished = true;
        if (W.bFinished && Device)
            Device->ReleaseWaveSource(W);
        bAnyLeft = bAnyLeft || !W.bFinished;
    }
    if (!bAnyLeft)
    {
        Stop();
        return false;
    }
    return true;
}

UAudioComponent* CreateAudioComponent(USoundCue* Cue, AActor* Owner, bool bPlay, bool bStopWhenOwnerDestroyed,
                                      const FVector* Location)
{
    FAudioDevice* Device = GetAudioDevice();
    if (!Cue || !Device)
        return nullptr;
    UAudioComponent* Component = ConstructObject<UAudioComponent>();
    if (!Component)
        return nullptr;
    Component->SoundCue = Cue;
    Component->Owner = Owner;
    if (Location)
    {
        Component->Location = *Location;
        // A given location wins over the owner's place, but Owner is kept: the device still reads
        // its pause and destruction.
        Component->AudioFlags &= ~AC_UseOwnerLocation;
    }
    if (bStopWhenOwnerDestroyed)
        Component->AudioFlags |= AC_StopWhenOwnerDestroyed;
    // Entered even when it does not play yet, so that FindAudioComponents can find it and the
    // device keeps it rooted.
    Device->AddComponent(Component);
    if (bPlay)
        Component->Play();
    return Component;
}

TArray<UAudioComponent*> FindAudioComponents(const AActor* Owner, const USoundCue* Cue)
{
    TArray<UAudioComponent*> Found;
    if (const FAudioDevice* Device = GetAudioDevice())
        for (UAudioComponent* C : Device->GetComponents())
            if (C->Owner == Owner && (!Cue || C->SoundCue == Cue))
                Found.push_back(C);
    return Found;
}
