// The sound output over OpenAL Soft: one device and context at 44100 Hz, a
// fixed pool of sources, buffers of 16-bit samples, the listener, and
// streaming sources fed with queued buffers. Positions are in the engine's
// axes (X forward, Y right, Z up); distance gains are the caller's, so
// OpenAL only pans. Every call on a closed backend does nothing.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

#include <atomic>
#include <mutex>
#include <thread>

inline constexpr int32 GAudioOutputRate = 44100;

class FAudioBackend
{
public:
    FAudioBackend() = default;
    ~FAudioBackend();
    FAudioBackend(const FAudioBackend&) = delete;
    FAudioBackend& operator=(const FAudioBackend&) = delete;

    // Opens the default output (ALSOFT_DRIVERS and ALSOFT_CONF choose);
    // when none opens, a null output that mixes in real time and drops
    // the samples with MaxSources pooled
    // sources; bSurround asks for 5.1 output. False with OutError when no
    // device or context opens; the backend stays closed.
    bool Open(int32 MaxSources, bool bSurround, FString& OutError);
    void Close();
    bool IsOpen() const { return Context != nullptr; }
    bool IsNullOutput() const { return NullOutputThread.joinable(); }
    const FString& GetDeviceName() const { return DeviceName; }
    // The output plays more than two channels.
    bool HasSurround() const { return bSurroundOutput; }
    // The output's channels: 6 for surround, 2 for stereo, 0 while closed.
    int32 GetOutputChannels() const { return IsOpen() ? (bSurroundOutput ? 6 : 2) : 0; }

    // A buffer of Frames interleaved frames (1 or 2 channels); 0 when closed or refused.
    uint32 CreateBuffer(const int16* Samples, int64 Frames, int32 Channels, int32 Rate);
    void DeleteBuffer(uint32 Buffer);

    // A free source of the pool (0..MaxSources-1), INDEX_NONE when all are taken.
    int32 AcquireSource();
    // Stops the source, drops its buffers and gives it back to the pool.
    void ReleaseSource(int32 Source);
    int32 GetPoolSize() const { return int32(Sources.size()); }
    int32 GetFreeSourceCount() const;

    // Plays Buffer on Source from StartSeconds: once and LoopCount more
    // times, or for ever when LoopCount is negative.
    void PlayBuffer(int32 Source, uint32 Buffer, int32 LoopCount, float StartSeconds);
    // Gain and pitch; a null Position plays at the listener (not spatialised).
    void SetSourceParams(int32 Source, float Gain, float Pitch, const FVector* Position);
    void PauseSource(int32 Source);
    void ResumeSource(int32 Source);
    bool IsSourcePlaying(int32 Source) const;

    void SetListener(const FVector& Location, const FVector& Front, const FVector& Up);

    // The OpenAL name of a pool source (streaming sources queue on it).
    uint32 GetSourceName(int32 Source) const;

private:
    struct FSource
    {
        uint32 Name = 0;
        bool bInUse = false;
    };
    mutable std::mutex PoolLock;
    TArray<FSource> Sources;
    void* Device = nullptr;
    void* Context = nullptr;
    // Without hardware: a loopback device mixed by this thread at the output
    // rate, its samples dropped.
    std::thread NullOutputThread;
    std::atomic<bool> bStopNullOutput{false};
    FString DeviceName;
    bool bSurroundOutput = false;
};

// A source that plays queued buffers of PCM one after another: the long
// waves' decode thread and the movie player feed it. It takes one source
// of the pool for its life; without one (closed backend, pool full) it is
// not valid and every call answers as silent.
class FAudioStreamingSource
{
public:
    // Buffers queued at most at a time.
    static constexpr int32 MaxQueuedBuffers = 8;

    explicit FAudioStreamingSource(FAudioBackend& InBackend);
    ~FAudioStreamingSource();
    FAudioStreamingSource(const FAudioStreamingSource&) = delete;
    FAudioStreamingSource& operator=(const FAudioStreamingSource&) = delete;

    bool IsValid() const { return Source != INDEX_NONE; }

    // Queues Frames interleaved frames (1 or 2 channels, Rate Hz) after
    // those queued. False when invalid, the arguments are bad or
    // MaxQueuedBuffers are still waiting to play.
    bool QueuePcm(const int16* Samples, int32 Frames, int32 Channels, int32 Rate);
    // Buffers queued and not yet played through.
    int32 GetQueuedBufferCount();
    // Frames played since the first queue (or the last Stop).
    int64 GetPlayedFrames();

    // Starts, or resumes after Pause or a starved queue.
    void Play();
    void Pause();
    // Stops and drops the queue; the played count starts again at 0.
    void Stop();
    bool IsPaused() const { return bPaused; }
    void SetGain(float Gain);
    void SetPitch(float Pitch);

private:
    // Takes the played buffers off the queue into the free list.
    void Recycle();

    FAudioBackend& Backend;
    int32 Source = INDEX_NONE;
    std::mutex Lock;
    TArray<uint32> FreeBuffers;
    TArray<std::pair<uint32, int32>> Queued; // buffer, frames, in play order
    int64 PlayedFrames = 0;
    bool bPaused = false;
    bool bPlaying = false;
};
