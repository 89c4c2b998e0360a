/*
 * Decodes Ogg Vorbis fixture tones from memory, both in one call and through a streaming decoder,
 * and checks format, length and content. Content is judged by comparing the strength of the
 * expected frequency with that of a neighbour, since a lossy codec does not give back exact
 * samples. Damaged input is covered at both ends: a stream cut off in its headers is an error, one
 * cut off in its audio is a shorter sound.
 */
#include "Platform/Audio/VorbisDecoder.h"
#include "Tests/Platform/Audio/AudioToneFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The strongest frequency bin of Samples (one channel of Channels) among Candidates.
double ToneMagnitude(const TArray<int16>& Samples, int32 Channels, double Rate, double Hz)
{
    // Measures the one frequency Hz over the whole buffer, on the first channel only. Samples must
    // hold at least one frame, as the sum is divided by the frame count.
    double Re = 0.0, Im = 0.0;
    const size_t Frames = Samples.size() / size_t(Channels);
    for (size_t I = 0; I < Frames; ++I)
    {
        const double Phase = 2.0 * M_PI * Hz * double(I) / Rate;
        Re += Samples[I * Channels] * std::cos(Phase);
        Im += Samples[I * Channels] * std::sin(Phase);
    }
    return std::sqrt(Re * Re + Im * Im) / double(Frames);
}
} // namespace

TEST(VorbisDecoder, DecodesTheFixtureToneWithItsFormatAndLength)
{
    const TArray<uint8> Bytes = ReadTone("tone440_mono");
    ASSERT_FALSE(Bytes.empty());
    FDecodedWave Wave;
    FString Error;
    ASSERT_TRUE(DecodeVorbis(Bytes.data(), Bytes.size(), Wave, Error)) << Error.ToUtf8();
    EXPECT_EQ(Wave.Channels, 1);
    EXPECT_EQ(Wave.SampleRate, 44100);
    // Half a second at 44100 Hz, in which 440 Hz and 600 Hz both complete whole cycles (220 and
    // 300), so the tone hardly leaks into the neighbour's measurement.
    EXPECT_EQ(Wave.GetFrames(), 22050);
    // The 440 Hz tone stands far above a neighbouring frequency.
    EXPECT_GT(ToneMagnitude(Wave.Samples, 1, 44100.0, 440.0),
              20.0 * ToneMagnitude(Wave.Samples, 1, 44100.0, 600.0));
}

TEST(VorbisDecoder, StreamedReadRewindsToTheSameSamples)
{
    const TArray<uint8> Bytes = ReadTone("tone1000_long");
    FVorbisDecoder Decoder;
    FString Error;
    ASSERT_TRUE(Decoder.Open(Bytes.data(), Bytes.size(), Error)) << Error.ToUtf8();
    EXPECT_EQ(Decoder.GetChannels(), 2);
    EXPECT_EQ(Decoder.GetTotalFrames(), 7 * 44100);
    // Read counts frames, not samples: 1024 stereo frames need room for 2048 values.
    TArray<int16> First(2048), Again(2048);
    ASSERT_EQ(Decoder.Read(First.data(), 1024, Error), 1024);
    ASSERT_TRUE(Decoder.Rewind());
    ASSERT_EQ(Decoder.Read(Again.data(), 1024, Error), 1024);
    EXPECT_EQ(First, Again);
}

// Bad input is refused with a reason and leaves nothing decoded.
TEST(VorbisDecoder, RefusesDataThatDoesNotDecode)
{
    const TArray<uint8> Tone = ReadTone("tone440_mono");
    struct FCase
    {
        const char* Name;
        TArray<uint8> Bytes;
    };
    // The last two cases are the first 40 and 200 bytes of a valid file, so they begin correctly
    // and fail only for what is absent.
    const FCase Cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"header only", TArray<uint8>(Tone.begin(), Tone.begin() + 40)},
        {"first page only", TArray<uint8>(Tone.begin(), Tone.begin() + 200)},
    };
    for (const FCase& Case : Cases)
    {
        // Wave and Error are new for each case, so a message left by one case cannot satisfy the
        // check of the next.
        FDecodedWave Wave;
        FString Error;
        EXPECT_FALSE(DecodeVorbis(Case.Bytes.data(), Case.Bytes.size(), Wave, Error)) << Case.Name;
        EXPECT_FALSE(Error.IsEmpty()) << Case.Name;
        EXPECT_TRUE(Wave.Samples.empty()) << Case.Name;
    }
}

TEST(VorbisDecoder, TruncatedStreamDecodesWhatIsThere)
{
    const TArray<uint8> Tone = ReadTone("tone1000_long");
    const TArray<uint8> Half(Tone.begin(), Tone.begin() + Tone.size() / 2);
    FDecodedWave Wave;
    FString Error;
    ASSERT_TRUE(DecodeVorbis(Half.data(), Half.size(), Wave, Error)) << Error.ToUtf8();
    // Half of the file's bytes has to give more than 1 second but less than the full 7 seconds,
    // which is 308700 frames. The bounds are wide because compressed size does not map exactly to
    // time.
    EXPECT_GT(Wave.GetFrames(), 44100);
    EXPECT_LT(Wave.GetFrames(), 7 * 44100);
}
