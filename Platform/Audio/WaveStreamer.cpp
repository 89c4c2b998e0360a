/*
 * Keeps long waves playing by decoding them in small chunks into a streaming source's queue. Start
 * fills the queue once on the caller's thread and begins playback; after that the streamer's
 * thread calls Fill on its streams in rounds. Each stream's lock guards its decoding, while the
 * streamer's lock guards the list and the stop flag.
 */
#include "Platform/Audio/WaveStreamer.h"

#include <chrono>

namespace
{
// At 44100 Hz a chunk lasts about 93 ms, so four queued chunks cover about 0.37 s.
constexpr int32 StreamChunkFrames = 4096;
// Buffers kept waiting ahead of the one that plays.
constexpr int32 StreamAheadBuffers = 4;
} // namespace

FWaveStream::FWaveStream(FAudioBackend& Backend, std::shared_ptr<const TArray<uint8>> InData, int32 LoopCount)
    : Data(std::move(InData)), Source(Backend), LoopsLeft(LoopCount)
{
}

bool FWaveStream::Start(FString& OutError)
{
    if (!Source.IsValid())
    {
        OutError = TEXT("no sound source free");
        return false;
    }
    if (!Data || !Decoder.Open(Data->data(), Data->size(), OutError))
        return false;
    Fill();
    if (!Error.IsEmpty())
    {
        OutError = Error;
        return false;
    }
    Source.Play();
    return true;
}

void FWaveStream::Fill()
{
    std::lock_guard<std::mutex> Guard(Lock);
    if (bDecoded)
        return;
    const int32 Channels = Decoder.GetChannels();
    Scratch.resize(size_t(StreamChunkFrames) * Channels);
    while (Source.GetQueuedBufferCount() < StreamAheadBuffers)
    {
        int32 Got = Decoder.Read(Scratch.data(), StreamChunkFrames, Error);
        // A LoopCount of 2 gives three passes, and a negative count is never lowered. If the read
        // after the rewind yields nothing either, the stream ends, so an empty wave cannot loop
        // here for ever.
        if (Got == 0 && LoopsLeft != 0 && Decoder.Rewind())
        {
            if (LoopsLeft > 0)
                --LoopsLeft;
            Got = Decoder.Read(Scratch.data(), StreamChunkFrames, Error);
        }
        if (Got <= 0)
        {
            bDecoded = true;
            return;
        }
        if (!Source.QueuePcm(Scratch.data(), Got, Channels, Decoder.GetSampleRate()))
            return;
    }
}

bool FWaveStream::IsDone()
{
    return bDecoded && Source.GetQueuedBufferCount() == 0;
}

void FWaveStreamer::StartThread()
{
    std::lock_guard<std::mutex> Guard(Lock);
    if (Thread.joinable())
        return;
    bStop = false;
    Thread = std::thread([this] { Run(); });
}

void FWaveStreamer::StopThread()
{
    {
        std::lock_guard<std::mutex> Guard(Lock);
        bStop = true;
        Streams.clear();
    }
    // Lock is released before the join because Run must take it again to see bStop.
    Wake.notify_all();
    if (Thread.joinable())
        Thread.join();
}

void FWaveStreamer::Add(std::shared_ptr<FWaveStream> Stream)
{
    {
        std::lock_guard<std::mutex> Guard(Lock);
        Streams.push_back(std::move(Stream));
    }
    Wake.notify_all();
}

void FWaveStreamer::Remove(const std::shared_ptr<FWaveStream>& Stream)
{
    std::lock_guard<std::mutex> Guard(Lock);
    std::erase(Streams, Stream);
}

int32 FWaveStreamer::GetStreamCount()
{
    std::lock_guard<std::mutex> Guard(Lock);
    return int32(Streams.size());
}

void FWaveStreamer::Run()
{
    std::unique_lock<std::mutex> Guard(Lock);
    while (!bStop)
    {
        // Working on a copy lets Add and Remove proceed during decoding. The copied pointers keep
        // a removed stream alive until the round's wait is over, so it may get one more Fill.
        const TArray<std::shared_ptr<FWaveStream>> Now = Streams;
        Guard.unlock();
        for (const std::shared_ptr<FWaveStream>& Stream : Now)
            Stream->Fill();
        Guard.lock();
        Wake.wait_for(Guard, std::chrono::milliseconds(10), [this] { return bStop; });
    }
}
