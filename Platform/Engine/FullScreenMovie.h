// The full-screen movie player, as far as the game uses it so far. No movie
// is shown yet: a movie plays from its start until it is stopped.
#pragma once

#include "Platform/Core/FString.h"

class FFullScreenMovie
{
public:
    // Starts a movie of QuorGame\Movies by name.
    void GameThreadPlayMovie(const FString& MovieName);
    // Stops the movie; with nothing shown, every stop takes effect at once.
    void GameThreadStopMovie(float DelayInSeconds = 0.0f, bool bWaitForMovie = true, bool bForceStop = false);
    // Whether MovieName plays (any movie for an empty name).
    bool GameThreadIsMoviePlaying(const FString& MovieName) const;
    // The movie started last, also after it ended.
    const FString& GameThreadGetLastMovieName() const { return LastMovieName; }

private:
    FString LastMovieName;
    bool bPlaying = false;
};

// The one player; exists for the whole run.
FFullScreenMovie& GetFullScreenMovie();
