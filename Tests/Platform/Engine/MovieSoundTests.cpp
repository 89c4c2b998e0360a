// The movie player's sound through the sound device: everything the decoder
// queues reaches the source, beyond what the source holds at once, and plays.
#include "Platform/Engine/MovieSound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
TEST(MovieSound, QueuedSoundPlaysThroughEvenPastTheSourcesBuffers)
{
    FAudioBackend Backend;
    FString Error;
    if (!Backend.Open(2, false, Error))
        GTEST_SKIP() << "no output: " << Error.ToUtf8();
    FDeviceMovieAudioSink Sink(Backend);
    ASSERT_TRUE(Sink.IsValid());

    const std::vector<int16> Ignored(64, 0);
    Sink.QueuePCM(Ignored.data(), 32);
    EXPECT_EQ(Sink.GetQueuedFrames(), 0) << "nothing before a movie's sound opens";

    Sink.Open(44100, 2);
    EXPECT_EQ(Sink.GetSampleRate(), 44100);
    // Three times what the source can hold at once.
    const int32 Chunks = 3 * FAudioStreamingSource::MaxQueuedBuffers;
    const std::vector<int16> Chunk(size_t(441) * 2, 0);
    for (int32 I = 0; I < Chunks; ++I)
        Sink.QueuePCM(Chunk.data(), 441);
    EXPECT_EQ(Sink.GetQueuedFrames(), 441 * Chunks);

    for (int32 Wait = 0; Wait < 300 && Sink.GetPlayedFrames() < 441 * Chunks; ++Wait)
    {
        Sink.Tick(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(Sink.GetPlayedFrames(), 441 * Chunks) << "no chunk was lost";

    Sink.Close();
    EXPECT_EQ(Sink.GetQueuedFrames(), 0);
    EXPECT_EQ(Sink.GetPlayedFrames(), 0);
}
} // namespace
