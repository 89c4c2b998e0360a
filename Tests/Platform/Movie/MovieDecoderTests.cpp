/*
 * Decodes the fixture clips and checks the count, order, timing and pixel layout of their
 * pictures, the amount of sound, rewinding, and how damaged files end. A decoder is opened first
 * and then asked for one picture at a time, with sound delivered through a callback along the way;
 * DecodeAll does this to the end for the tests that need totals. The last test covers the path
 * helpers, which need no decoder.
 */
#include "Platform/Movie/MovieDecoder.h"
#include "Tests/Platform/Movie/MovieTestClips.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace
{
struct FDecoded
{
    int Frames = 0;
    int64 SoundFrames = 0;
    bool bOrdered = true;
    FString Error;
};

// Pulls pictures until the decoder returns false, which can mean the end or a fault; Error stays
// empty for a clean end.
FDecoded DecodeAll(FMovieDecoder& Decoder)
{
    FDecoded Out;
    FMovieVideoFrame Frame;
    // Below zero so that a first picture at time 0.0 passes the strictly-later check.
    double LastTime = -1.0;
    // N counts sample frames, one per instant whatever the number of channels, which is why the
    // total can be compared with seconds times MovieSampleRate.
    const FMovieAudioCallback OnAudio = [&](const int16*, int32 N) { Out.SoundFrames += N; };
    while (Decoder.DecodeVideoFrame(Frame, OnAudio, Out.Error))
    {
        // Compared before the count goes up, so numbers must run 0, 1, 2 without a gap. One miss
        // keeps bOrdered false for the rest of the clip.
        Out.bOrdered = Out.bOrdered && Frame.FrameNumber == Out.Frames && Frame.Time > LastTime;
        LastTime = Frame.Time;
        ++Out.Frames;
        // Keeps a decoder that never reports an end from hanging the test.
        if (Out.Frames > 10000)
            break;
    }
    return Out;
}

TEST(MovieDecoderTest, FixtureClipsDecodeEveryPictureAndTheirSound)
{
    for (const FMovieTestClip& Clip : {MovieFixtureTone, MovieFixtureSilent, MovieFixtureShort})
    {
        SCOPED_TRACE(Clip.Name);
        FMovieDecoder Decoder;
        FString Error;
        ASSERT_TRUE(Decoder.Open(MovieFixturePath(Clip), Error)) << Error.ToUtf8();
        EXPECT_EQ(Decoder.GetSizeX(), 160);
        EXPECT_EQ(Decoder.GetSizeY(), 90);
        EXPECT_DOUBLE_EQ(Decoder.GetFrameRate(), Clip.FrameRate);
        EXPECT_EQ(Decoder.HasAudio(), Clip.bSound);
        const FDecoded All = DecodeAll(Decoder);
        EXPECT_EQ(All.Frames, Clip.Frames);
        EXPECT_TRUE(All.bOrdered);
        EXPECT_TRUE(All.Error.IsEmpty()) << All.Error.ToUtf8();
        // Sound need not match the pictures exactly: 5 percent either way is allowed, so a 2 s
        // clip passes with 1.9 to 2.1 s of it.
        const double Seconds = Clip.Frames / Clip.FrameRate;
        if (Clip.bSound)
            EXPECT_NEAR(double(All.SoundFrames), Seconds * MovieSampleRate, 0.05 * Seconds * MovieSampleRate);
        else
            EXPECT_EQ(All.SoundFrames, 0);
    }
}

TEST(MovieDecoderTest, PicturesAreOpaqueRgbaRowsAndFrameTimesFollowTheRate)
{
    FMovieDecoder Decoder;
    FString Error;
    ASSERT_TRUE(Decoder.Open(MovieFixturePath(MovieFixtureShort), Error));
    FMovieVideoFrame Frame;
    for (int N = 0; N < 3; ++N)
    {
        // An empty callback is accepted when the caller has no use for the sound.
        ASSERT_TRUE(Decoder.DecodeVideoFrame(Frame, {}, Error));
        EXPECT_EQ(Frame.FrameNumber, N);
        EXPECT_NEAR(Frame.Time, N / 10.0, 1e-6);
        // 57600 bytes, so rows follow one another without padding. Asserted because the alpha loop
        // relies on the layout.
        ASSERT_EQ(Frame.Pixels.size(), size_t(160 * 90 * 4));
        bool bOpaque = true;
        // Alpha is the fourth byte of each pixel: 3, 7, 11 and so on.
        for (size_t I = 3; I < Frame.Pixels.size(); I += 4)
            bOpaque = bOpaque && Frame.Pixels[I] == 255;
        EXPECT_TRUE(bOpaque);
    }
}

TEST(MovieDecoderTest, RewindStartsTheClipAgainWithTheSamePicture)
{
    FMovieDecoder Decoder;
    FString Error;
    ASSERT_TRUE(Decoder.Open(MovieFixturePath(MovieFixtureTone), Error));
    FMovieVideoFrame First, Frame;
    ASSERT_TRUE(Decoder.DecodeVideoFrame(First, {}, Error));
    // Seven more pictures move the decoder well past the start, so the rewind has something to
    // undo.
    for (int N = 0; N < 7; ++N)
        ASSERT_TRUE(Decoder.DecodeVideoFrame(Frame, {}, Error));
    ASSERT_TRUE(Decoder.Rewind());
    ASSERT_TRUE(Decoder.DecodeVideoFrame(Frame, {}, Error));
    EXPECT_EQ(Frame.FrameNumber, 0);
    // Compared byte for byte, so anything carried over from the later pictures would show.
    EXPECT_EQ(Frame.Pixels, First.Pixels);
}

// Bytes of a file that is not a whole movie.
struct FBadMovie
{
    const char* Label;
    // A function, so a fixture is read only when its case runs.
    std::function<std::string()> Bytes;
};

// Binary mode keeps line-end translation from altering the bytes. A file that cannot be opened
// gives an empty string.
std::string ReadFixture(const FMovieTestClip& Clip)
{
    std::ifstream In(MovieFixturePath(Clip), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
}

TEST(MovieDecoderTest, BadFilesAreRefusedOrEndWithoutAPictureOrAFault)
{
    const FBadMovie Cases[] = {
        {"zero-length", [] { return std::string(); }},
        {"text", [] { return std::string("this is not a movie\n"); }},
        {"truncated header", [] { return ReadFixture(MovieFixtureTone).substr(0, 64); }},
        {"truncated body", [] { return ReadFixture(MovieFixtureTone).substr(0, 20000); }},
        {"garbled",
         []
         {
             std::string S = ReadFixture(MovieFixtureShort);
             // The first 400 bytes stay intact, then every seventh byte is changed; XOR with a
             // non-zero mask alters each byte it touches.
             for (size_t I = 400; I < S.size(); I += 7)
                 S[I] = char(S[I] ^ 0x5A);
             return S;
         }},
    };
    FTestScratchDir Dir;
    for (const FBadMovie& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        Dir.Write("bad.mkv", Case.Bytes());
        FMovieDecoder Decoder;
        FString Error;
        // Either outcome is accepted. A refusal must give a reason and leave the decoder closed; a
        // file that does open must come to an end in DecodeAll with fewer pictures than the whole
        // tone clip.
        if (!Decoder.Open((Dir.Path / "bad.mkv").string(), Error))
        {
            EXPECT_FALSE(Error.IsEmpty());
            EXPECT_FALSE(Decoder.IsOpen());
            continue;
        }
        const FDecoded All = DecodeAll(Decoder);
        EXPECT_LT(All.Frames, MovieFixtureTone.Frames);
    }
    FMovieDecoder Missing;
    FString Error;
    EXPECT_FALSE(Missing.Open((Dir.Path / "none.mkv").string(), Error));
    EXPECT_FALSE(Error.IsEmpty());
}

TEST(MoviePathTest, StemBaseNameAndMkvFallback)
{
    struct FCase
    {
        const TCHAR* Path;
        const TCHAR* Stem;
        const TCHAR* Base;
    };
    // The last case has a dot in its folder and none in its file name, so nothing may be cut from
    // it.
    const FCase Cases[] = {
        {TEXT("Movies\\encount_01.bik"), TEXT("Movies\\encount_01"), TEXT("encount_01")},
        {TEXT("..\\QuorGame\\Movies\\EV0010_MV_00.BIK"), TEXT("..\\QuorGame\\Movies\\EV0010_MV_00"),
         TEXT("EV0010_MV_00")},
        {TEXT("loading"), TEXT("loading"), TEXT("loading")},
        {TEXT("a.b/clip"), TEXT("a.b/clip"), TEXT("clip")},
    };
    for (const FCase& C : Cases)
    {
        EXPECT_EQ(GetMoviePathStem(C.Path), FString(C.Stem));
        EXPECT_EQ(GetMovieBaseName(C.Path), FString(C.Base));
    }
    FTestScratchDir Dir;
    // Only a.bik is absent, so its lookup falls back to a.mkv. Both b files exist and the path
    // asked for wins; c has neither and gives an empty path. The one-letter contents suffice
    // because the lookup does not need a playable file.
    Dir.Write("Movies/a.mkv", "x");
    Dir.Write("Movies/b.bik", "x");
    Dir.Write("Movies/b.mkv", "x");
    const FString Root = FString::FromUtf8(Dir.Path.string());
    EXPECT_EQ(FindMovieFile(Root + TEXT("/Movies/a.bik")), Root + TEXT("/Movies/a.mkv"));
    EXPECT_EQ(FindMovieFile(Root + TEXT("/Movies/b.bik")), Root + TEXT("/Movies/b.bik"));
    EXPECT_TRUE(FindMovieFile(Root + TEXT("/Movies/c.bik")).IsEmpty());
}
} // namespace
