/*
 * Drives the full-screen movie player through play, tick, query, draw and stop on clips in a
 * scratch game tree. Movies are asked for by .bik paths, while most of the files on disk are .mkv.
 * Apart from a stop that waits, a movie's time moves only by the ticks a test gives it, so
 * lengths, delays and subtitles are checked at chosen moments. Most tests loop over a table of
 * cases with one player, ending each case with a forced stop so that nothing plays on into the
 * next.
 */
#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Movie/MovieDecoder.h"
#include "Platform/Render/Canvas.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

// A game tree with the sample clips (and their subtitles) in QuorGame\Movies
// and the file manager based in its Binaries.
class FullScreenMovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const fs::path Movies = Dir.Path / "QuorGame" / "Movies";
        fs::create_directories(Dir.Path / "Binaries");
        fs::create_directories(Movies);
        // Only EV0010_MV_00 comes with a subtitle file; the subtitle test relies on loading having
        // none.
        for (const char* Name : {"encount_01.mkv", "loading.mkv", "EV0010_MV_00.mkv", "EV0010_MV_00.txt"})
            fs::copy_file(fs::path(VDK_GAME_DIR) / "QuorGame" / "Movies" / Name, Movies / Name);
        fs::copy_file(fs::path(VDK_BINARY_DIR) / "Fixtures" / "Movies" / "MovieFixture_Short.mkv",
                      Movies / "short.mkv");
        // The base directory belongs to the global file manager, so the old one is kept for
        // TearDown to put back.
        OldBase = GetFileManager().GetBaseDir();
        GetFileManager().SetBaseDir(FString::FromUtf8((Dir.Path / "Binaries").string()));
    }
    void TearDown() override
    {
        // The player goes first, while the base directory still points at this tree and its clips
        // still exist; Dir is a member and lasts as long as the fixture.
        Movie.reset();
        GetFileManager().SetBaseDir(OldBase);
    }
    void Run(double Seconds, double Step = 0.05)
    {
        // The small slack absorbs rounding in the summed steps. Ten additions of 0.1 give slightly
        // less than 1.0, so without it Run(1.0, 0.1) would make an eleventh tick.
        for (double T = 0.0; T + 1e-9 < Seconds; T += Step)
            Movie->GameThreadTick(float(Step));
    }

    FTestScratchDir Dir;
    FString OldBase;
    std::unique_ptr<FFullScreenMovie> Movie = std::make_unique<FFullScreenMovie>();
};

TEST_F(FullScreenMovieTest, PlayingIsAnsweredByNameInAnyFormUntilTheClipEnds)
{
    Movie->GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\encount_01.bik"));
    EXPECT_EQ(Movie->GameThreadGetLastMovieName(), FString(TEXT("encount_01")));
    // The empty name asks about whatever plays. Other names match without regard to case, folder
    // or extension.
    for (const TCHAR* Name :
         {TEXT(""), TEXT("encount_01"), TEXT("ENCOUNT_01"), TEXT("Movies\\encount_01.bik")})
    {
        EXPECT_TRUE(Movie->GameThreadIsMoviePlaying(Name));
        EXPECT_FALSE(Movie->GameThreadIsMovieFinished(Name));
    }
    EXPECT_FALSE(Movie->GameThreadIsMoviePlaying(TEXT("loading")));
    // Finished means no more than "not playing": it is also true of a movie that was never
    // started.
    EXPECT_TRUE(Movie->GameThreadIsMovieFinished(TEXT("loading")));
    Run(0.9);
    EXPECT_TRUE(Movie->GameThreadIsMoviePlaying(TEXT("encount_01")));
    Run(0.2); // the clip is 1 s long
    EXPECT_TRUE(Movie->GameThreadIsMovieFinished(TEXT("encount_01")));
    EXPECT_FALSE(Movie->GameThreadIsMoviePlaying(TEXT("")));
    // The last movie's name outlives the movie itself.
    EXPECT_EQ(Movie->GameThreadGetLastMovieName(), FString(TEXT("encount_01")));
}

TEST_F(FullScreenMovieTest, TheLoopBitKeepsTheMoviePlaying)
{
    const struct
    {
        EMovieMode Mode;
        bool bPlayingAfterTwoLengths;
    } Cases[] = {
        {MM_PlayOnceFromStream, false},
        {MM_PlayOnceFromMemory, false},
        {MM_LoopFromStream, true},
        {MM_LoopFromMemory, true},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(int(C.Mode));
        Movie->GameThreadPlayMovie(C.Mode, TEXT("Movies\\encount_01.bik"));
        // Two lengths of the 1 s clip: a movie played once is over by now, a looping one is in a
        // later round. Streaming or loading from memory makes no difference to this.
        Run(2.0);
        EXPECT_EQ(Movie->GameThreadIsMoviePlaying(TEXT("encount_01")), C.bPlayingAfterTwoLengths);
        Movie->GameThreadStopMovie(0.0f, false, true);
    }
}

TEST_F(FullScreenMovieTest, CurrentFrameAdvancesWithTimeFromTheStartFrame)
{
    Movie->GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\short.bik"));
    // The first 0.01 s keeps later times off the frame boundaries. The clip shows ten frames a
    // second, so 0.01 + 3 * 0.1 = 0.31 s lies safely within frame 3.
    Movie->GameThreadTick(0.01f);
    EXPECT_EQ(Movie->GameThreadGetCurrentFrame(), 0);
    Run(0.3, 0.1);
    EXPECT_EQ(Movie->GameThreadGetCurrentFrame(), 3);
    EXPECT_EQ(Movie->GameThreadGetMovieTimeMs(), 310);
    // Playing again replaces the running movie, and frames now count from 4: after 0.51 s, five
    // frames further on, the number is 9.
    Movie->GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\short.bik"), 4);
    Movie->GameThreadTick(0.01f);
    EXPECT_EQ(Movie->GameThreadGetCurrentFrame(), 4);
    Run(0.5, 0.1);
    EXPECT_EQ(Movie->GameThreadGetCurrentFrame(), 9);
}

TEST_F(FullScreenMovieTest, StopHonoursItsDelayUnlessForced)
{
    const struct
    {
        const char* Label;
        float Delay;
        bool bForce;
        bool bPlayingAfterStop;
        bool bPlayingAfterQuarterSecond;
    } Cases[] = {
        {"at once", 0.0f, false, false, false},
        {"delayed", 0.5f, false, true, true},
        {"short delay", 0.2f, false, true, false},
        {"forced ignores the delay", 0.5f, true, false, false},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        // A looping movie never ends by itself within a case, so only the stop can end it.
        Movie->GameThreadPlayMovie(MM_LoopFromStream, TEXT("Movies\\loading.bik"));
        Movie->GameThreadTick(0.05f);
        Movie->GameThreadStopMovie(C.Delay, false, C.bForce);
        EXPECT_EQ(Movie->GameThreadIsMoviePlaying(TEXT("loading")), C.bPlayingAfterStop);
        // Five ticks of 0.05 s, which outlast the 0.2 s delay but not the 0.5 s one.
        Run(0.25);
        EXPECT_EQ(Movie->GameThreadIsMoviePlaying(TEXT("loading")), C.bPlayingAfterQuarterSecond);
        // In the "delayed" case the movie is still playing here with its stop pending; the forced
        // stop ends it before the next play.
        Movie->GameThreadStopMovie(0.0f, false, true);
    }
}

TEST_F(FullScreenMovieTest, AStopThatWaitsReturnsOnceTheMovieHasStopped)
{
    Movie->GameThreadPlayMovie(MM_LoopFromStream, TEXT("Movies\\loading.bik"));
    Movie->GameThreadTick(0.05f);
    // No tick follows, so the call itself has to see the 0.1 s delay through before it returns.
    Movie->GameThreadStopMovie(0.1f, true, false);
    EXPECT_TRUE(Movie->GameThreadIsMovieFinished(TEXT("loading")));
}

TEST_F(FullScreenMovieTest, TheSubtitleLineActiveAtTheClipsTime)
{
    Movie->GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\EV0010_MV_00.bik"));
    ASSERT_EQ(Movie->GetSubtitles().GetLines().size(), 2u);
    // Until counts from the start of the movie. The gaps before, between and after the two lines
    // are probed by time, and an empty Line means that no subtitle is due.
    const struct
    {
        double Until;
        const char* Line;
    } Cases[] = {{0.2, ""}, {1.0, "旅の始まり"}, {2.0, "The journey begins"}, {2.8, ""}};
    double Now = 0.0;
    for (const auto& C : Cases)
    {
        // Run takes a length, not a point in time, so only the difference from the last check is
        // played: 0.2, 0.8, 1.0 and 0.8 s.
        Run(C.Until - Now);
        Now = C.Until;
        EXPECT_EQ(Movie->GetActiveSubtitle(), FString::FromUtf8(C.Line)) << C.Until;
    }
    // A movie without a subtitle file must not keep the lines of the one before it.
    Movie->GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\loading.bik"));
    EXPECT_TRUE(Movie->GetSubtitles().GetLines().empty());
}

TEST_F(FullScreenMovieTest, TheViewportRecordLivesFromPlayToStop)
{
    // These globals are shared with all drawing, so the test saves them and puts them back at its
    // end.
    const float Saved[4] = {GScreenOffsetX, GScreenOffsetY, GScreenScaleX, GScreenScaleY};
    GScreenOffsetX = 10.0f;
    GScreenOffsetY = 20.0f;
    GScreenScaleX = 1.5f;
    GScreenScaleY = 2.0f;
    EXPECT_EQ(Movie->GetViewportRecord(), nullptr);
    Movie->GameThreadPlayMovie(MM_LoopFromStream, TEXT("Movies\\loading.bik"));
    // Playing a movie records the screen offset and scale in force at that moment.
    const FMovieViewportRecord* Record = Movie->GetViewportRecord();
    ASSERT_NE(Record, nullptr);
    EXPECT_EQ(Record->ScreenOffsetX, 10.0f);
    EXPECT_EQ(Record->ScreenOffsetY, 20.0f);
    EXPECT_EQ(Record->ScreenScaleX, 1.5f);
    EXPECT_EQ(Record->ScreenScaleY, 2.0f);
    GScreenOffsetX = 99.0f;
    // This play comes without a stop in between. The record is fetched anew afterwards, since the
    // earlier pointer belonged to the replaced movie.
    Movie->GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\encount_01.bik"));
    ASSERT_NE(Movie->GetViewportRecord(), nullptr);
    EXPECT_EQ(Movie->GetViewportRecord()->ScreenOffsetX, 99.0f); // the record of the new movie
    Movie->GameThreadStopMovie(0.0f, false, true);
    EXPECT_EQ(Movie->GetViewportRecord(), nullptr);
    Movie->GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\encount_01.bik"));
    // The clip lasts 1 s, so it runs out without a stop, and that drops the record as well.
    Run(1.2);
    EXPECT_EQ(Movie->GetViewportRecord(), nullptr); // ended by itself
    GScreenOffsetX = Saved[0];
    GScreenOffsetY = Saved[1];
    GScreenScaleX = Saved[2];
    GScreenScaleY = Saved[3];
}

TEST_F(FullScreenMovieTest, BadFilesWarnNamingTheFileAndEndTheMovieAtTheNextTick)
{
    // A null File means that nothing is written. The bytes of the truncated clip are not in the
    // table, because they are cut from a real clip while the test runs.
    const struct
    {
        const char* Label;
        const char* File;
        std::string Bytes;
        const char* Path;
    } Cases[] = {
        {"missing", nullptr, "", "Movies\\absent.bik"},
        {"zero-length", "QuorGame/Movies/empty.mkv", "", "Movies\\empty.bik"},
        {"not a movie", "QuorGame/Movies/text.bik", "just text", "Movies\\text.bik"},
        {"truncated", "QuorGame/Movies/cut.mkv", "", "Movies\\cut.bik"},
    };
    for (const auto& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        if (C.File)
        {
            std::string Bytes = C.Bytes;
            if (std::string(C.Label) == "truncated")
                Bytes = Dir.Read("QuorGame/Movies/loading.mkv").substr(0, 300);
            Dir.Write(C.File, Bytes);
        }
        // The capture has to begin before the play, so that a warning counts whether it comes from
        // opening the file or from a later tick. Exactly one is expected over both.
        FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
        Movie->GameThreadPlayMovie(MM_LoopFromStream, FString::FromUtf8(C.Path));
        // The limit of 100 ticks turns a movie that never ends into a failed check instead of a
        // hang. Loop mode makes sure that the end comes from the bad file and not from the clip's
        // length.
        for (int N = 0; N < 100 && Movie->GameThreadIsMoviePlaying(TEXT("")); ++N)
            Movie->GameThreadTick(0.05f);
        EXPECT_FALSE(Movie->GameThreadIsMoviePlaying(TEXT("")));
        ASSERT_EQ(Warnings.Lines.size(), 1u);
        // Mid(7) skips the seven characters of the folder part "Movies\", so for the truncated
        // clip the warning is searched for "cut".
        const std::string Stem = GetMoviePathStem(FString::FromUtf8(C.Path)).Mid(7).ToUtf8();
        EXPECT_NE(Warnings.Lines[0].find(Stem), std::string::npos) << Warnings.Lines[0];
        EXPECT_NE(Warnings.Lines[0].find("the movie ends"), std::string::npos) << Warnings.Lines[0];
        EXPECT_EQ(Movie->GetViewportRecord(), nullptr);
    }
}

TEST_F(FullScreenMovieTest, AKeySkipsOnlyASkippableMovieWhileInputIsProcessed)
{
    // A skip needs all three at once: a skippable movie, input processing switched on, and a
    // press. Each of the other rows takes away one of them.
    const struct
    {
        bool bSkippable;
        bool bInput;
        EInputEvent Event;
        bool bSkipped;
    } Cases[] = {
        {true, true, EInputEvent::Pressed, true},
        {true, true, EInputEvent::Released, false},
        {false, true, EInputEvent::Pressed, false},
        {true, false, EInputEvent::Pressed, false},
    };
    for (const auto& C : Cases)
    {
        Movie->GameThreadSetMovieSkippable(C.bSkippable);
        Movie->GameThreadToggleInputProcessing(C.bInput);
        Movie->GameThreadPlayMovie(MM_LoopFromStream, TEXT("Movies\\loading.bik"));
        EXPECT_EQ(Movie->IsCurrentMovieSkippable(), C.bSkippable);
        // InputKey answers true exactly when the key ended the movie; a key that skips nothing is
        // left for others to handle.
        EXPECT_EQ(Movie->InputKey(FName(TEXT("Escape")), C.Event), C.bSkipped);
        EXPECT_EQ(Movie->GameThreadIsMoviePlaying(TEXT("loading")), !C.bSkipped);
        Movie->GameThreadStopMovie(0.0f, false, true);
    }
}

TEST_F(FullScreenMovieTest, HooksRunAtPlayFrameDrawAndStopAndWindowsDrawOverThePicture)
{
    std::vector<std::string> Calls;
    // A reference to the player's own hooks, so the assignments below take effect at once.
    FFullScreenMovieHooks& Hooks = Movie->GetHooks();
    Hooks.PlayRequested = [&](const FString& Name) { Calls.push_back("play " + Name.ToUtf8()); };
    Hooks.MovieOpened = [&](const FString& Name) { Calls.push_back("open " + Name.ToUtf8()); };
    Hooks.MovieFrame = [&](const FMovieFrameContext& C)
    {
        Calls.push_back("frame " + std::to_string(C.MovieSizeX) + "x" + std::to_string(C.MovieSizeY) +
                        (C.Record ? " record" : ""));
    };
    size_t BatchesBeforeOverlay = 0;
    Hooks.DrawOverMovie = [&](const FMovieFrameContext& C)
    {
        Calls.push_back("over");
        // Counting before the tile is added marks where the picture's batches end and the window's
        // begin.
        BatchesBeforeOverlay = C.Canvas->GetPendingBatches().size();
        // A tile without a texture, which tells it apart from the movie picture in the checks at
        // the end.
        C.Canvas->DrawTile(0, 0, 10, 10, 0, 0, 1, 1, FLinearColor(1, 0, 0, 1));
    };
    Hooks.StopRequested = [&] { Calls.push_back("stop"); };

    FViewport Viewport(1280, 720);
    FCanvas Canvas(&Viewport);
    // Calls has to stay empty here too, since the expected list begins with the play.
    Movie->Draw(&Viewport, &Canvas); // nothing plays: nothing drawn
    EXPECT_TRUE(Canvas.GetPendingBatches().empty());
    Movie->GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\EV0010_MV_00.bik"));
    Movie->GameThreadTick(0.05f);
    EXPECT_EQ(Movie->GetNumPicturesSent(), 1);
    Movie->Draw(&Viewport, &Canvas);
    Movie->GameThreadStopMovie();
    // The play request is reported before the file is opened. In a draw, the frame hook runs
    // before the overlay hook, which is why windows land on top of the picture.
    const std::vector<std::string> Expected = {"play EV0010_MV_00", "open EV0010_MV_00",
                                               "frame 160x90 record", "over", "stop"};
    EXPECT_EQ(Calls, Expected);
    ASSERT_GE(BatchesBeforeOverlay, 1u);
    // The picture (16:9 on 16:9) fills the target; the window comes after it.
    const TArray<FCanvas::FBatch>& Batches = Canvas.GetPendingBatches();
    ASSERT_GT(Batches.size(), BatchesBeforeOverlay);
    EXPECT_NE(Batches[BatchesBeforeOverlay - 1].Texture, nullptr);
    EXPECT_EQ(Batches.back().Texture, nullptr);
}
} // namespace

namespace
{
TEST_F(FullScreenMovieTest, StartupMoviesPlayInTurnSkippableAndAStopEndsThem)
{
    GConfig->SetArray(TEXT("FullScreenMovie"), TEXT("StartupMovies"), {TEXT("encount_01"), TEXT("short")},
                      GEngineIni);
    // Both switches are off, yet the key below still skips: the startup sequence turns on skipping
    // and input for itself.
    Movie->GameThreadSetMovieSkippable(false);
    Movie->GameThreadToggleInputProcessing(false);
    Movie->GameThreadInitiateStartupSequence();
    EXPECT_TRUE(Movie->GameThreadIsMoviePlaying(TEXT("encount_01")));
    EXPECT_TRUE(Movie->IsStartupSequencePlaying());
    EXPECT_TRUE(Movie->InputKey(FName(TEXT("Enter")), EInputEvent::Pressed)); // skipped: the next one
    EXPECT_TRUE(Movie->GameThreadIsMoviePlaying(TEXT("short")));
    Run(1.1); // the clip's length, then nothing
    EXPECT_FALSE(Movie->GameThreadIsMoviePlaying(TEXT("")));
    EXPECT_FALSE(Movie->IsStartupSequencePlaying());

    Movie->GameThreadInitiateStartupSequence();
    Movie->GameThreadStopMovie(0.0f, false, true);
    // The tick gives a sequence that was still alive the chance to start its second movie; a stop
    // has to end all of it, not just the current clip.
    Run(0.1);
    EXPECT_FALSE(Movie->GameThreadIsMoviePlaying(TEXT("")));
    // The config is global, so the list is emptied again for later tests.
    GConfig->SetArray(TEXT("FullScreenMovie"), TEXT("StartupMovies"), {}, GEngineIni);
}
} // namespace
