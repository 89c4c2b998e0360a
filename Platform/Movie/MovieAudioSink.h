// Where a movie's sound goes: 16-bit interleaved PCM queued by the decoder
// thread, and the clock of the samples already played, which the picture
// follows. The sound device gives a streaming sink; without one (no device,
// -nosound, tests) the silent sink plays nothing and its clock runs with time.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <mutex>

class IMovieAudioSink
{
public:
    virtual ~IMovieAudioSink() = default;
    // A new movie's sound begins: the format of what follows; the queue and
    // the clock start from zero.
    virtual void Open(int32 SampleRate, int32 NumChannels) = 0;
    // Decoder thread: NumFrames frames of NumChannels samples each.
    virtual void QueuePCM(const int16* Samples, int32 NumFrames) = 0;
    // Frames played since Open (any thread).
    virtual int64 GetPlayedFrames() const = 0;
    // Frames queued since Open (any thread).
    virtual int64 GetQueuedFrames() const = 0;
    // Game thread, once a frame: the game's time step (a device sink plays
    // on its own and may ignore it).
    virtual void Tick(float DeltaSeconds) = 0;
    // Drops what is queued and stops the sound.
    virtual void Close() = 0;
    virtual int32 GetSampleRate() const = 0;
};

// Plays nothing; its clock advances by the time steps it is given, as a
// device's would while it never runs dry.
class FSilentMovieAudioSink final : public IMovieAudioSink
{
public:
    void Open(int32 SampleRate, int32 NumChannels) override;
    void QueuePCM(const int16* Samples, int32 NumFrames) override;
    int64 GetPlayedFrames() const override;
    int64 GetQueuedFrames() const override;
    void Tick(float DeltaSeconds) override;
    void Close() override;
    int32 GetSampleRate() const override;

private:
    mutable std::mutex Mutex;
    int32 Rate = 0;
    int64 Queued = 0;
    double Played = 0.0; // frames, fractional between ticks
};
