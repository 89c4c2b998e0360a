#include "Platform/Engine/FullScreenMovie.h"

#include "Platform/Core/NoDestroy.h"

void FFullScreenMovie::GameThreadPlayMovie(const FString& MovieName)
{
    LastMovieName = MovieName;
    bPlaying = true;
}

void FFullScreenMovie::GameThreadStopMovie(float, bool, bool)
{
    bPlaying = false;
}

bool FFullScreenMovie::GameThreadIsMoviePlaying(const FString& MovieName) const
{
    return bPlaying && (MovieName.IsEmpty() || MovieName == LastMovieName);
}

FFullScreenMovie& GetFullScreenMovie()
{
    static TNoDestroy<FFullScreenMovie> Movie;
    return Movie.Get();
}
