// The game's sound device: OpenAL Soft output (Platform/Audio) under the
// engine's terms. It holds the playing audio components and the sound
// classes, takes the listener from the first local player's view and, once a
// frame, works out every wave's gain (fades, class volumes and levels,
// multipliers, distance), pauses and resumes, and gives the pooled sources
// to the loudest waves (the quietest are dropped when the budget is full).
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Core/Math.h"
#include "Platform/Engine/Tickable.h"

#include <functional>
#include <memory>
#include <unordered_map>

class AActor;
class FAudioBackend;
class FWaveStreamer;
class UAudioComponent;
class USoundNodeWave;
struct FWaveInstance;

// The device plays more than two output channels (the movie player reads it).
inline constexpr uint32 AUDIOCAPS_Surround = 0x10;

// Waves longer than this stream from a decode thread; shorter ones play from one buffer.
inline constexpr float GStreamWaveSeconds = 5.0f;

// A sound class: its volume (the player's settings) and level (the game's
// dips), both multiplied down the chain of parents. A fixed class keeps its
// level when the game sets every class's level.
struct FSoundClassEntry
{
    FName Name;
    FName Parent;
    float Volume = 1.0f;
    float Level = 1.0f;
    bool bFixed = false;
};

class FAudioDevice : public FTickableObject
{
public:
    FAudioDevice();
    ~FAudioDevice() override;

    // Opens the output: nothing with bNoSound (every call then answers as
    // silent), else OpenAL Soft at 44100 Hz ([ALAudio.ALAudioDevice]
    // MaxChannels, default 32, and bSurroundMode of the engine ini); its
    // null output when there is no hardware. False when nothing opened.
    bool Init(bool bNoSound);
    // Stops every component and closes the output.
    void Teardown();
    // Sound output is open; components can be made.
    bool IsInitialized() const;

    // Game sound plays only while active: inactive, every component paused
    // with the game (AC_PausedWithGame) is held.
    void SetActive(bool bInActive) { bActive = bInActive; }
    bool IsActive() const { return bActive; }
    uint32 GetCapabilities() const;
    int32 GetMaxChannels() const { return MaxChannels; }

    void AddComponent(UAudioComponent* Component);
    // Stops the component's waves and forgets it.
    void RemoveComponent(UAudioComponent* Component);
    const TArray<UAudioComponent*>& GetComponents() const { return Components; }

    TArray<FSoundClassEntry>& GetSoundClasses() { return SoundClasses; }
    FSoundClassEntry* FindSoundClass(FName Name);
    // The class's own volume, 1 when there is no such class.
    float GetSoundClassVolume(FName Name);
    // False when there is no such class.
    bool SetSoundClassVolume(FName Name, float Volume);
    bool SetSoundClassLevel(FName Name, float Level);
    // Volume x level of the class and every parent above it.
    float GetSoundClassGain(FName Name);

    // The listener: the first local player's view (engine axes).
    void SetListener(const FVector& Location, const FRotator& Orientation);
    const FVector& GetListenerLocation() const { return ListenerLocation; }

    // How an owner's location is read; until it is set, owned components
    // play at their own location.
    void SetOwnerLocationSource(std::function<bool(const AActor*, FVector&)> Source);
    bool GetOwnerLocation(const AActor* Owner, FVector& Out) const;

    // Once a frame (after the actors): fades, pause, gains, the budget.
    void Update(float DeltaSeconds);
    void Tick(float DeltaSeconds) override { Update(DeltaSeconds); }
    bool IsTickableWhenPaused() const override { return true; }

    // Gives back the source (or stream) a wave holds.
    void ReleaseWaveSource(FWaveInstance& Wave);

    // The sources given to waves last update.
    int32 GetPlayingSourceCount() const;
    // The output and decode thread, for a streaming source of the movie
    // player; null when no output is open.
    FAudioBackend* GetBackend() const;
    FWaveStreamer* GetStreamer() const { return Streamer.get(); }

    // The one-buffer resource of a short wave (0 when it does not decode).
    uint32 GetWaveBuffer(USoundNodeWave* Wave);
    void FreeWaveResource(const USoundNodeWave* Wave);

private:
    void ResetSoundClasses();

    std::unique_ptr<FAudioBackend> Backend;
    std::unique_ptr<FWaveStreamer> Streamer;
    TArray<UAudioComponent*> Components;
    TArray<FSoundClassEntry> SoundClasses;
    std::unordered_map<const USoundNodeWave*, uint32> WaveBuffers;
    std::function<bool(const AActor*, FVector&)> OwnerLocationSource;
    FVector ListenerLocation;
    int32 MaxChannels = 32;
    bool bActive = true;
    bool bInitialized = false;
};

// The device that is open now (the game client's), null without sound.
FAudioDevice* GetAudioDevice();
