/*
 * Plays sound through the audio backend and checks it from outside. The first test sends a decoded
 * fixture tone to OpenAL Soft's wave file output, then reads that file back and measures how
 * strongly single frequencies are present in it. The other tests cover the bookkeeping of the
 * source pool and of the streaming queue, and skip themselves where no output opens. Playback runs
 * in real time, so the tests poll with an upper limit on the wait.
 */
#include "Platform/Audio/AudioBackend.h"
#include "Platform/Audio/VorbisDecoder.h"
#include "Tests/Platform/Audio/AudioToneFixture.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace
{
// The 16-bit stereo samples of a RIFF wave file OpenAL Soft's wave output wrote.
TArray<int16> ReadWaveFileSamples(const std::string& Path, int32& OutChannels, int32& OutRate)
{
    std::ifstream In(Path, std::ios::binary);
    const TArray<uint8> Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    TArray<int16> Samples;
    // The RIFF tag, the file size and the WAVE tag take the first 12 bytes; the chunks follow.
    size_t At = 12;
    while (At + 8 <= Bytes.size())
    {
        const std::string Id(Bytes.begin() + At, Bytes.begin() + At + 4);
        // The size is little-endian. The top byte is widened to uint32 before the shift, because
        // shifting it by 24 as a signed int could overflow.
        uint32 Size = Bytes[At + 4] | Bytes[At + 5] << 8 | Bytes[At + 6] << 16 | uint32(Bytes[At + 7]) << 24;
        At += 8;
        if (Id == "fmt " && At + 16 <= Bytes.size())
        {
            OutChannels = Bytes[At + 2] | Bytes[At + 3] << 8;
            OutRate = int32(Bytes[At + 4] | Bytes[At + 5] << 8 | Bytes[At + 6] << 16);
        }
        if (Id == "data")
        {
            // The writer fills the size in at close; a stream still open reads to the end.
            Size = uint32(Min<size_t>(Size ? Size : Bytes.size(), Bytes.size() - At));
            // The bound I + 1 < Size drops a lone last byte, so half a sample is never read.
            for (size_t I = 0; I + 1 < Size; I += 2)
                Samples.push_back(int16(Bytes[At + I] | Bytes[At + I + 1] << 8));
            break;
        }
        // RIFF chunks are padded to an even length: a chunk of 5 bytes is followed by the next one
        // after 6.
        At += Size + (Size & 1);
    }
    // Without a data chunk, or when the file did not open, the result is empty.
    return Samples;
}

// Correlates the first channel with a cosine and a sine of Hz and takes the length of the two
// sums, so the phase of the tone does not matter. A steady sine of amplitude A at exactly Hz gives
// about A / 2. The caller keeps First + Frames within the recording.
double ToneMagnitude(const TArray<int16>& Samples, size_t First, size_t Frames, int32 Channels, double Rate,
                     double Hz)
{
    double Re = 0.0, Im = 0.0;
    for (size_t I = 0; I < Frames; ++I)
    {
        const double Phase = 2.0 * M_PI * Hz * double(I) / Rate;
        Re += Samples[(First + I) * Channels] * std::cos(Phase);
        Im += Samples[(First + I) * Channels] * std::sin(Phase);
    }
    return std::sqrt(Re * Re + Im * Im) / double(Frames);
}
} // namespace

// OpenAL Soft's wave output writes what was mixed; the fixture tone is in it.
TEST(AudioBackend, WaveOutputHoldsThePlayedTone)
{
    FTestScratchDir Scratch;
    const std::string WavePath = (Scratch.Path / "heard.wav").string();
    const std::string ConfPath = (Scratch.Path / "alsoft.conf").string();
    {
        // The inner block closes the stream, so the configuration is on disk before OpenAL Soft
        // looks for it.
        std::ofstream Conf(ConfPath);
        Conf << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\n[wave]\nfile=" << WavePath
             << "\n";
    }
    // Both variables have to be set before the backend opens its device, since OpenAL Soft reads
    // them when it starts up.
    setenv("ALSOFT_CONF", ConfPath.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);

    const TArray<uint8> Bytes = ReadTone("tone440_mono");
    FDecodedWave Tone;
    FString Error;
    ASSERT_TRUE(DecodeVorbis(Bytes.data(), Bytes.size(), Tone, Error)) << Error.ToUtf8();
    {
        FAudioBackend Backend;
        ASSERT_TRUE(Backend.Open(4, false, Error)) << Error.ToUtf8();
        ASSERT_FALSE(Backend.IsNullOutput());
        const uint32 Buffer = Backend.CreateBuffer(Tone.Samples.data(), Tone.GetFrames(), 1, Tone.SampleRate);
        ASSERT_NE(Buffer, 0u);
        const int32 Source = Backend.AcquireSource();
        ASSERT_NE(Source, INDEX_NONE);
        Backend.SetSourceParams(Source, 1.0f, 1.0f, nullptr);
        Backend.PlayBuffer(Source, Buffer, 0, 0.0f);
        // Waits at most 300 times 10 ms, that is 3 seconds, so a source that never ends cannot
        // hang the test.
        for (int32 Wait = 0; Wait < 300 && Backend.IsSourcePlaying(Source); ++Wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Gives the output time to write what was already mixed when the source stopped.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The source goes before the buffer, because OpenAL refuses to delete a buffer that a
        // source still uses.
        Backend.ReleaseSource(Source);
        Backend.DeleteBuffer(Buffer);
        // Closing comes before the file is read, since the writer completes the chunk sizes only
        // then.
        Backend.Close();
    }
    int32 Channels = 0, Rate = 0;
    const TArray<int16> Heard = ReadWaveFileSamples(WavePath, Channels, Rate);
    ASSERT_EQ(Rate, GAudioOutputRate);
    ASSERT_GE(Channels, 1);
    const size_t Frames = Heard.size() / size_t(Channels);
    ASSERT_GT(Frames, 22050u);
    // The loudest tenth of a second carries 440 Hz well above a neighbour.
    size_t Loudest = 0;
    double LoudestMagnitude = 0.0;
    // The windows of 4410 frames start every 2205 frames, so they overlap by half and one of them
    // falls well inside the tone wherever playback began.
    for (size_t First = 0; First + 4410 <= Frames; First += 2205)
    {
        const double M = ToneMagnitude(Heard, First, 4410, Channels, Rate, 440.0);
        if (M > LoudestMagnitude)
        {
            LoudestMagnitude = M;
            Loudest = First;
        }
    }
    EXPECT_GT(LoudestMagnitude, 1000.0);
    // At 44100 Hz a window holds 44 whole cycles of 440 Hz and 70 of 700 Hz, so a clean 440 Hz
    // tone adds almost nothing to the second measurement.
    EXPECT_GT(LoudestMagnitude, 10.0 * ToneMagnitude(Heard, Loudest, 4410, Channels, Rate, 700.0));
}

TEST(AudioBackend, PoolHandsOutEachSourceOnceUntilReleased)
{
    FAudioBackend Backend;
    FString Error;
    // A machine without an audio output skips the test instead of failing it.
    if (!Backend.Open(3, false, Error))
        GTEST_SKIP() << "no output: " << Error.ToUtf8();
    const int32 A = Backend.AcquireSource(), B = Backend.AcquireSource(), C = Backend.AcquireSource();
    EXPECT_EQ(Backend.AcquireSource(), INDEX_NONE);
    EXPECT_NE(A, B);
    EXPECT_NE(B, C);
    Backend.ReleaseSource(B);
    Backend.ReleaseSource(B); // twice is harmless
    // The second release of B must not enter it in the pool again; a count of 2 would let two
    // callers get the same source.
    EXPECT_EQ(Backend.GetFreeSourceCount(), 1);
    // B is the only free source, so it has to be the one handed out.
    EXPECT_EQ(Backend.AcquireSource(), B);
}

// The movie player's entry: queued PCM plays and the played count grows with it.
TEST(AudioBackend, StreamingSourceCountsPlayedFramesAndRefusesAFullQueue)
{
    FAudioBackend Backend;
    FString Error;
    if (!Backend.Open(2, false, Error))
        GTEST_SKIP() << "no output: " << Error.ToUtf8();
    FAudioStreamingSource Stream(Backend);
    ASSERT_TRUE(Stream.IsValid());
    // 441 stereo frames, which is 10 ms at 44100 Hz.
    const TArray<int16> Silence(size_t(441) * 2);
    // Three channels are refused, and the refusal takes no place in the queue: the loop below
    // still fits all MaxQueuedBuffers.
    EXPECT_FALSE(Stream.QueuePcm(Silence.data(), 441, 3, 44100));
    for (int32 I = 0; I < FAudioStreamingSource::MaxQueuedBuffers; ++I)
        ASSERT_TRUE(Stream.QueuePcm(Silence.data(), 441, 2, 44100));
    EXPECT_FALSE(Stream.QueuePcm(Silence.data(), 441, 2, 44100));
    Stream.Play();
    for (int32 Wait = 0; Wait < 200 && Stream.GetQueuedBufferCount() > 0; ++Wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Stream.GetQueuedBufferCount(), 0);
    // The count has to include the buffers that have already left the queue, which is empty by
    // now.
    EXPECT_EQ(Stream.GetPlayedFrames(), 441 * FAudioStreamingSource::MaxQueuedBuffers);
    Stream.Stop();
    EXPECT_EQ(Stream.GetPlayedFrames(), 0);
}
