// The movie player's sound through the sound device: a streaming source fed
// from the decoder's PCM. The decoder thread only queues; the game thread's
// tick hands what is queued to the source as its buffers free up.
#pragma once

#include "Platform/Audio/AudioBackend.h"
#include "Platform/Movie/MovieAudioSink.h"

#include <deque>
#include <mutex>
#include <vector>

class FDeviceMovieAudioSink final : public IMovieAudioSink
{
public:
    explicit FDeviceMovieAudioSink(FAudioBackend& Backend);

    // False when the device had no source to spare: the silent sink serves.
    bool IsValid() const { return Source.IsValid(); }

    void Open(int32 SampleRate, int32 NumChannels) override;
    void QueuePCM(const int16* Samples, int32 NumFrames) override;
    int64 GetPlayedFrames() const override;
    int64 GetQueuedFrames() const override;
    void Tick(float DeltaSeconds) override;
    void Close() override;
    int32 GetSampleRate() const override;

private:
    mutable FAudioStreamingSource Source;
    mutable std::mutex Lock;
    std::deque<std::vector<int16>> Pending; // interleaved, not yet given to the source
    int32 Rate = 0;
    int32 Channels = 0;
    int64 Queued = 0;
    bool bStarted = false; // game thread only
};
