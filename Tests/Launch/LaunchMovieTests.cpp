/*
 * Runs the movie step of start-up for each combination of the main-map and benchmark-map flags and
 * checks that the configured movie plays when at least one is set. The cases share one movie
 * player, so each pass stops playback before the next begins.
 */
#include "Development/Src/QuorGame/Core/GameState.h"
#include "Launch/LaunchHooks.h"
#include "Platform/Core/Config.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
TEST(LaunchMovieTest, StartupMoviesStartOnlyOnTheMainOrBenchmarkMap)
{
    const struct
    {
        bool bMainMap;
        bool bBenchmarkMap;
        bool bPlays;
    } Cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    GConfig->SetArray(TEXT("FullScreenMovie"), TEXT("StartupMovies"), {TEXT("FENQ_UTECK_0")}, GEngineIni);
    FFullScreenMovie& Movie = GetFullScreenMovie();
    for (const auto& C : Cases)
    {
        Game_SetMainGameMap(C.bMainMap);
        Game_SetBenchmarkMap(C.bBenchmarkMap);
        Launch_InitMovieSteps();
        EXPECT_EQ(Movie.GameThreadIsMoviePlaying(TEXT("FENQ_UTECK_0")), C.bPlays);
        // Expected in all four cases, including the one where no movie plays.
        EXPECT_EQ(Movie.IsCurrentMovieSkippable(), true);
        Movie.GameThreadStopMovie(0.0f, false, true);
        EXPECT_FALSE(Movie.IsStartupSequencePlaying());
    }
    // The flags are global and would otherwise stay true for later tests.
    Game_SetMainGameMap(false);
    Game_SetBenchmarkMap(false);
}
} // namespace
