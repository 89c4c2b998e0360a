/*
 * Plays the fixture clips on a hand-fed clock and checks which picture is current, the clip time,
 * the end, looping, the start frame, the queued sound and the handling of faults. FPlaying joins a
 * playback to a silent sink; tests advance it with Tick or Run and then read its state, so results
 * follow the step sizes and not the machine's speed. The last test checks the sink's own clock and
 * counters.
 */
#include "Platform/Movie/MoviePlayback.h"
#include "Tests/Platform/Movie/MovieTestClips.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace
{
struct FPlaying
{
    // Declared before Playback so that it is destroyed after it: the playback is given a raw
    // pointer to this sink.
    FSilentMovieAudioSink Sink;
    std::unique_ptr<FMoviePlayback> Playback;

    FPlaying(const std::string& Path, bool bLoop = false, int32 StartFrame = 0)
    {
        FMoviePlaybackDesc Desc;
        Desc.Name = FString::FromUtf8(Path);
        Desc.NativePath = Path;
        Desc.bLoop = bLoop;
        Desc.StartFrame = StartFrame;
        // Points into this object, so an FPlaying has to stay where it was built.
        Desc.AudioSink = &Sink;
        Playback = std::make_unique<FMoviePlayback>(std::move(Desc));
    }
    FMoviePlayback* operator->() const { return Playback.get(); }
    // Ticks Seconds in steps of Step.
    void Run(double Seconds, double Step = 1.0 / 30.0)
    {
        // The small margin absorbs rounding in T. Ten additions of 0.1 come to just under 1.0,
        // which would otherwise buy an eleventh step.
        for (double T = 0.0; T + 1e-9 < Seconds; T += Step)
            Playback->Tick(float(Step));
    }
};

TEST(MoviePlaybackTest, CurrentFrameFollowsTheClockWithAndWithoutSound)
{
    for (const FMovieTestClip& Clip : {MovieFixtureTone, MovieFixtureSilent, MovieFixtureShort})
    {
        SCOPED_TRACE(Clip.Name);
        FPlaying Movie(MovieFixturePath(Clip));
        // Off the frame boundaries: picture N is due at N / rate.
        Movie->Tick(0.01f);
        ASSERT_NE(Movie->GetPicture(), nullptr);
        EXPECT_EQ(Movie->GetCurrentFrame(), 0);
        for (int N = 1; N < Clip.Frames; ++N)
        {
            Movie->Tick(float(1.0 / Clip.FrameRate));
            ASSERT_EQ(Movie->GetCurrentFrame(), N);
            EXPECT_FALSE(Movie->IsFinished());
        }
        EXPECT_EQ(Movie->GetSizeX(), 160);
        // For the short clip, 10 pictures at 10 a second, this is 0.01 + 9 / 10 = 0.91 s.
        EXPECT_NEAR(Movie->GetClipTime(), 0.01 + (Clip.Frames - 1) / Clip.FrameRate, 1e-3);
        // One more picture's time passes the end, 1.01 s for the short clip. The movie finishes
        // but its last picture stays current.
        Movie->Tick(float(1.0 / Clip.FrameRate));
        EXPECT_TRUE(Movie->IsFinished());
        EXPECT_EQ(Movie->GetCurrentFrame(), Clip.Frames - 1);
    }
}

TEST(MoviePlaybackTest, ALargeStepSkipsToThePictureDue)
{
    FPlaying Movie(MovieFixturePath(MovieFixtureTone));
    Movie->Tick(0.01f);
    // True means a new picture is showing. The clock is at 1.01 s, and at 15 pictures a second
    // number 15 is due; those in between are skipped.
    EXPECT_TRUE(Movie->Tick(1.0f));
    EXPECT_EQ(Movie->GetCurrentFrame(), 15);
    EXPECT_FALSE(Movie->Tick(0.0f)); // nothing new without time
}

TEST(MoviePlaybackTest, LoopingStartsAgainAndNeverFinishes)
{
    FPlaying Movie(MovieFixturePath(MovieFixtureShort), true);
    Movie->Tick(0.01f);
    Movie.Run(2.5, 0.1); // two passes and a half of a 1 s clip
    EXPECT_FALSE(Movie->IsFinished());
    // The clock has run 0.01 + 2.5 = 2.51 s. Two passes of 1 s leave 0.51 s, where picture 5 is
    // due, so the clip time starts over with each pass.
    EXPECT_EQ(Movie->GetCurrentFrame(), 5);
    EXPECT_NEAR(Movie->GetClipTime(), 0.51, 1e-3);
}

TEST(MoviePlaybackTest, StartFrameShowsFirstAndShortensThePlay)
{
    FPlaying Movie(MovieFixturePath(MovieFixtureShort), false, 6);
    Movie->Tick(0.01f);
    EXPECT_EQ(Movie->GetCurrentFrame(), 6);
    // Clip time counts from the start of the clip, not of the play: picture 6 is at 0.6 s, plus
    // the 0.01 s step.
    EXPECT_NEAR(Movie->GetClipTime(), 0.61, 1e-3);
    // Three steps reach 0.91 s, still within picture 9; the single step after that reaches 1.01 s,
    // past the end.
    Movie.Run(0.3, 0.1);
    EXPECT_EQ(Movie->GetCurrentFrame(), 9);
    EXPECT_FALSE(Movie->IsFinished());
    Movie.Run(0.1, 0.1);
    EXPECT_TRUE(Movie->IsFinished());
}

TEST(MoviePlaybackTest, TheSoundGoesToTheSinkFromTheStartFrame)
{
    FPlaying Whole(MovieFixturePath(MovieFixtureTone));
    // A little longer than the 2 s clip, so that the end is surely reached. The late start gets
    // 1.2 s for its remaining 1 s.
    Whole.Run(2.2);
    ASSERT_TRUE(Whole->IsFinished());
    FPlaying Late(MovieFixturePath(MovieFixtureTone), false, 15);
    Late.Run(1.2);
    ASSERT_TRUE(Late->IsFinished());
    const double WholeQueued = double(Whole.Sink.GetQueuedFrames());
    EXPECT_NEAR(WholeQueued, 2.0 * MovieSampleRate, 0.05 * MovieSampleRate);
    // Starting at picture 15 leaves out 15 / 15 = 1 s, and the sound for that second must not be
    // queued.
    EXPECT_NEAR(double(Late.Sink.GetQueuedFrames()), WholeQueued - 1.0 * MovieSampleRate,
                0.05 * MovieSampleRate);
}

TEST(MoviePlaybackTest, FaultsWarnNamingTheFileAndEndTheMovie)
{
    struct FCase
    {
        const char* Label;
        std::string Bytes;
        bool bLoop;
        int32 StartFrame;
    };
    const FCase Cases[] = {
        {"zero-length", "", false, 0},
        {"not a movie", "plain text, no movie", false, 0},
        {"zero-length, looping", "", true, 0},
        {"start past the end", "", false, 100},
    };
    FTestScratchDir Dir;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Label);
        std::string Path = (Dir.Path / "clip.mkv").string();
        // A start frame needs a sound clip to run past, so this case plays the short fixture and
        // its Bytes go unused.
        if (Case.StartFrame > 0)
            Path = MovieFixturePath(MovieFixtureShort);
        else
            Dir.Write("clip.mkv", Case.Bytes);
        // Set up before the playback is built, so a warning given during construction is caught
        // too.
        FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
        FPlaying Movie(Path, Case.bLoop, Case.StartFrame);
        const auto Start = std::chrono::steady_clock::now();
        // At most 200 steps, 10 s of movie time, so a fault that never ends the movie fails the
        // test instead of hanging it.
        for (int N = 0; N < 200 && !Movie->IsFinished(); ++N)
            Movie->Tick(0.05f);
        EXPECT_TRUE(Movie->IsFinished());
        EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(3));
        // Exactly one, also when looping: an empty clip must not start over and warn on each pass.
        // Asserted because the next lines read Lines[0].
        ASSERT_EQ(Warnings.Lines.size(), 1u);
        EXPECT_NE(Warnings.Lines[0].find(Path), std::string::npos) << Warnings.Lines[0];
        EXPECT_NE(Warnings.Lines[0].find("the movie ends"), std::string::npos) << Warnings.Lines[0];
    }
}

TEST(MoviePlaybackTest, DroppingAPlayingMovieStopsItsThread)
{
    for (int N = 0; N < 5; ++N)
    {
        // Looping, so the movie would not end by itself. Each pass destroys it in mid-play, and
        // the test passes simply by getting through all five without a hang or a crash.
        FPlaying Movie(MovieFixturePath(MovieFixtureTone), true);
        Movie->Tick(0.05f);
    }
    SUCCEED();
}

TEST(SilentMovieAudioSinkTest, ClockRunsWithTheStepsFromOpen)
{
    FSilentMovieAudioSink Sink;
    Sink.Open(44100, 2);
    Sink.Tick(0.5f);
    // 0.5 s at 44100 a second is 22050 frames, although nothing has been queued: the clock goes by
    // the steps alone.
    EXPECT_EQ(Sink.GetPlayedFrames(), 22050);
    const int16 Samples[4] = {};
    // Two frames of two channels use up the four samples.
    Sink.QueuePCM(Samples, 2);
    EXPECT_EQ(Sink.GetQueuedFrames(), 2);
    Sink.Tick(-1.0f); // time never runs back
    EXPECT_EQ(Sink.GetPlayedFrames(), 22050);
    // Opening again sets both counts back to zero and takes the new rate.
    Sink.Open(22050, 1);
    EXPECT_EQ(Sink.GetPlayedFrames(), 0);
    EXPECT_EQ(Sink.GetQueuedFrames(), 0);
    EXPECT_EQ(Sink.GetSampleRate(), 22050);
}
} // namespace
