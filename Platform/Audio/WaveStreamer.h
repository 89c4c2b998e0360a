// Long waves (music) decode on a thread of their own: each stream keeps
// its streaming source a few buffers ahead of what plays.
#pragma once

#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/VorbisDecoder.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <thread>

class FWaveStream
{
public:
    // Data: the Ogg Vorbis bytes, shared with the wave that holds them.
    // LoopCount: passes after the first, negative for ever.
    FWaveStream(FAudioBackend& Backend, std::shared_ptr<const TArray<uint8>> Data, int32 LoopCount);

    // Opens the decoder, decodes the first buffers and starts playing. False
    // with OutError when the data does not decode or no source is free.
    bool Start(FString& OutError);
    // Decodes until the queue is full or the wave has ended (the thread's step).
    void Fill();
    // Everything decoded and played through (or a decode fault).
    bool IsDone();
    const FString& GetError() const { return Error; }

    FAudioStreamingSource& GetSource() { return Source; }

private:
    std::mutex Lock;
    std::shared_ptr<const TArray<uint8>> Data;
    FVorbisDecoder Decoder;
    FAudioStreamingSource Source;
    TArray<int16> Scratch;
    int32 LoopsLeft;
    std::atomic<bool> bDecoded{false};
    FString Error;
};

class FWaveStreamer
{
public:
    FWaveStreamer() = default;
    ~FWaveStreamer() { StopThread(); }
    FWaveStreamer(const FWaveStreamer&) = delete;
    FWaveStreamer& operator=(const FWaveStreamer&) = delete;

    void StartThread();
    void StopThread();
    void Add(std::shared_ptr<FWaveStream> Stream);
    void Remove(const std::shared_ptr<FWaveStream>& Stream);
    int32 GetStreamCount();

private:
    void Run();

    std::mutex Lock;
    std::condition_variable Wake;
    TArray<std::shared_ptr<FWaveStream>> Streams;
    std::thread Thread;
    bool bStop = false;
};
