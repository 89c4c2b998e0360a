// An audio component: one playing cue, owned by an actor (following it) or
// at a location. The audio device updates every playing component once a
// frame: fades, pause, gains and the source budget.
#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Engine/PrimitiveComponent.h"

#include <memory>

class AActor;
class USoundCue;
class USoundNodeWave;
class FWaveStream;

// The component's flag word.
inline constexpr uint32 AC_UseOwnerLocation = 0x1;       // plays where its owner is
inline constexpr uint32 AC_AutoPlay = 0x2;               // plays as soon as it is made
inline constexpr uint32 AC_AutoDestroy = 0x4;            // destroyed when it has finished
inline constexpr uint32 AC_StopWhenOwnerDestroyed = 0x8; // else it is left behind where the owner was
inline constexpr uint32 AC_AllowSpatialization = 0x40;   // placed in 3D; clear: at the listener
inline constexpr uint32 AC_Music = 0x80;                 // the game's music (BGM)
inline constexpr uint32 AC_PausedWithGame = 0x400; // Play sets it; cleared, it sounds on under the pause
inline constexpr uint32 AC_Finished = 0x4000;      // set when playback has ended or was stopped
inline constexpr uint32 AC_AlwaysPlay = 0x10000;   // never dropped by the source budget (voices)

// One wave of a playing cue.
struct FWaveInstance
{
    USoundNodeWave* Wave = nullptr;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    int32 LoopCount = 0;
    bool bAttenuate = false;
    float RadiusMin = 0.0f;
    float RadiusMax = 0.0f;
    // Set by the device each frame.
    float Gain = 0.0f; // the volume heard, before the budget
    int32 Source = INDEX_NONE;
    std::shared_ptr<FWaveStream> Stream;
    bool bFinished = false;
    bool bSourcePaused = false;
};

class UAudioComponent : public UActorComponent
{
    DECLARE_CLASS(UAudioComponent, UActorComponent, CLASS_None, Engine)
public:
    static void StaticRegisterProperties(UClass* Class);
    void BeginDestroy() override;

    // Plays the cue from its start (a playing one starts again).
    void Play();
    // Plays rising from silence to FadeVolumeLevel over FadeInDuration seconds.
    void PlayWithFadeIn(float FadeInDuration, float FadeVolumeLevel = 1.0f);
    // Fades to FadeVolumeLevel over FadeOutDuration seconds; at level 0 it
    // stops when the fade ends (at once for a zero duration).
    void FadeOut(float FadeOutDuration, float FadeVolumeLevel);
    // Fades to the level over the time and keeps playing.
    void AdjustVolume(float AdjustVolumeDuration, float AdjustVolumeLevel);
    // Stops at once: finished; an auto-destroy component leaves the device and is destroyed.
    void Stop();
    void SetPaused(bool bPause) { bPaused = bPause; }
    // Leaves its owner: it stays where it was.
    void DetachFromAny();

    bool IsPlaying() const { return bWasPlaying; }
    bool IsFinished() const { return (AudioFlags & AC_Finished) != 0; }
    bool IsPaused() const { return bPaused; }
    // The fade and adjust level now (0..1).
    float GetFadeVolume() const;
    // The level the last fade or adjust heads for, and whether it is there.
    float GetFadeTargetLevel() const { return FadeTargetLevel; }
    bool IsFadeDone() const { return PlaybackTime >= FadeEndTime; }
    // Seconds played (not counting paused time).
    float GetPlaybackTime() const { return PlaybackTime; }
    // Where it sounds now: its owner's place when it follows one.
    FVector GetSoundLocation() const;

    // The device's step: advances the clock by DeltaSeconds unless paused,
    // ends fades, marks waves finished. False when the component has ended.
    bool Advance(float DeltaSeconds, bool bHeldByPause);

    USoundCue* SoundCue = nullptr;
    AActor* Owner = nullptr;
    FVector Location; // where it plays without an owner
    uint32 AudioFlags = AC_UseOwnerLocation | AC_AllowSpatialization | AC_Finished;
    float VolumeMultiplier = 1.0f;
    float PitchMultiplier = 1.0f;

    TArray<FWaveInstance> WaveInstances;

private:
    void StartFade(float Duration, float Target, bool bStop);
    void ReleaseWaves();

    float PlaybackTime = 0.0f;
    float FadeStartTime = 0.0f;
    float FadeEndTime = 0.0f;
    float FadeStartLevel = 1.0f;
    float FadeTargetLevel = 1.0f;
    bool bStopWhenFaded = false;
    bool bWasPlaying = false;
    bool bPaused = false;
};

// A component for Cue owned by Owner (none: at Location, or at the listener
// without one), entered in the audio device. Null with no device (no
// sound, -nosound) or no cue. Playing starts at once when bPlay.
UAudioComponent* CreateAudioComponent(USoundCue* Cue, AActor* Owner, bool bPlay, bool bStopWhenOwnerDestroyed,
                                      const FVector* Location = nullptr);
// The components of the device owned by Owner, of Cue only when given.
TArray<UAudioComponent*> FindAudioComponents(const AActor* Owner, const USoundCue* Cue = nullptr);
