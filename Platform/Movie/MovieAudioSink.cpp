/*
 * Keeps the counters of a sound output that plays nothing, under a mutex, as the decoder thread
 * queues while other threads read the clock.
 */
#include "Platform/Movie/MovieAudioSink.h"

#include "Platform/Core/Math.h"

void FSilentMovieAudioSink::Open(int32 SampleRate, int32)
{
    std::lock_guard Lock(Mutex);
    Rate = SampleRate;
    Queued = 0;
    Played = 0.0;
}

void FSilentMovieAudioSink::QueuePCM(const int16*, int32 NumFrames)
{
    std::lock_guard Lock(Mutex);
    Queued += Max(NumFrames, 0);
}

int64 FSilentMovieAudioSink::GetPlayedFrames() const
{
    std::lock_guard Lock(Mutex);
    return int64(Played);
}

int64 FSilentMovieAudioSink::GetQueuedFrames() const
{
    std::lock_guard Lock(Mutex);
    return Queued;
}

void FSilentMovieAudioSink::Tick(float DeltaSeconds)
{
    std::lock_guard Lock(Mutex);
    // Half a second at 48000 Hz adds 24000 frames, whatever was queued; a negative step adds none.
    Played += double(Max(DeltaSeconds, 0.0f)) * Rate;
}

void FSilentMovieAudioSink::Close()
{
    std::lock_guard Lock(Mutex);
    Queued = 0;
    Played = 0.0;
}

int32 FSilentMovieAudioSink::GetSampleRate() const
{
    std::lock_guard Lock(Mutex);
    return Rate;
}
