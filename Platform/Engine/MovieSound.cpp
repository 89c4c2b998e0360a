/*
 * Buffers decoded PCM between the decoder and a streaming source. QueuePCM appends chunks under
 * Lock, Tick moves them to the source in order and starts playback once one is accepted, and Open
 * and Close both stop the source and empty the queue. Open has to come first, since QueuePCM drops
 * samples while Channels is zero.
 */
#include "Platform/Engine/MovieSound.h"

FDeviceMovieAudioSink::FDeviceMovieAudioSink(FAudioBackend& Backend) : Source(Backend) {}

void FDeviceMovieAudioSink::Open(int32 SampleRate, int32 NumChannels)
{
    Source.Stop();
    std::lock_guard<std::mutex> Guard(Lock);
    Pending.clear();
    Rate = SampleRate;
    Channels = NumChannels;
    Queued = 0;
    bStarted = false;
}

void FDeviceMovieAudioSink::QueuePCM(const int16* Samples, int32 NumFrames)
{
    if (!Samples || NumFrames <= 0)
        return;
    std::lock_guard<std::mutex> Guard(Lock);
    if (Channels <= 0)
        return;
    // The samples are copied, so the caller may reuse its buffer at once; 1024 stereo frames
    // become 2048 values.
    Pending.emplace_back(Samples, Samples + size_t(NumFrames) * size_t(Channels));
    // Counts frames queued since Open; Tick does not lower it when it hands chunks over.
    Queued += NumFrames;
}

int64 FDeviceMovieAudioSink::GetPlayedFrames() const
{
    return Source.GetPlayedFrames();
}

int64 FDeviceMovieAudioSink::GetQueuedFrames() const
{
    std::lock_guard<std::mutex> Guard(Lock);
    return Queued;
}

void FDeviceMovieAudioSink::Tick(float /*DeltaSeconds*/)
{
    bool bGave = false;
    {
        std::lock_guard<std::mutex> Guard(Lock);
        while (!Pending.empty())
        {
            const std::vector<int16>& Chunk = Pending.front();
            const int32 Frames = int32(Chunk.size() / size_t(Channels));
            if (!Source.QueuePcm(Chunk.data(), Frames, Channels, Rate))
                break; // the source's buffers are full: the rest waits for the next tick
            // Removed only after the source accepted it, so a refused chunk is offered again
            // whole.
            Pending.pop_front();
            bGave = true;
        }
    }
    // Once started, the source goes on by itself after running dry.
    if (bGave && !bStarted)
    {
        Source.Play();
        bStarted = true;
    }
}

void FDeviceMovieAudioSink::Close()
{
    Source.Stop();
    std::lock_guard<std::mutex> Guard(Lock);
    Pending.clear();
    Queued = 0;
    bStarted = false;
}

int32 FDeviceMovieAudioSink::GetSampleRate() const
{
    std::lock_guard<std::mutex> Guard(Lock);
    return Rate;
}
