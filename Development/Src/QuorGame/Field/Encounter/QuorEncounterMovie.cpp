/*
 * Starts and stops full-screen movies around encounters and at startup, and writes a text file of
 * where the player and camera stand. The movie functions share one player and decide by its last
 * movie's name and whether that movie has finished. The dump is independent of them: it builds a
 * free file name from a time, gathers the positions and returns the path it wrote.
 */
#include "Development/Src/QuorGame/Field/Encounter/QuorEncounterMovie.h"
#include "Development/Src/QuorGame/Field/Manager/QuorFieldLinks.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Engine/Camera.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/Pawn.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/RenderDevice.h"

namespace
{
// The movie file of a base name.
FString _MovieFile(const FString& Base)
{
    return FString(MOVIE_FOLDER) + Base + MOVIE_EXTENSION;
}

// Input processing on, then the play from frame 0.
void _Play(FFullScreenMovie& Movie, const FString& File)
{
    Movie.GameThreadToggleInputProcessing(true);
    Movie.GameThreadPlayMovie(EMovieMode(ENCOUNTER_MOVIE_MODE), File, 0);
}
} // namespace

void Encounter_PlayMovie(int32 /*Variant*/)
{
    FFullScreenMovie& Movie = GetFullScreenMovie();
    const FString File = _MovieFile(ENCOUNTER_MOVIE);
    const FString Last = Movie.GameThreadGetLastMovieName();
    if (!Last.IsEmpty() && Last.Equals(ENCOUNTER_MOVIE) && !Movie.GameThreadIsMovieFinished(Last))
        return; // it plays already
    // Another movie still running is stopped before ours starts; a finished one needs no stop.
    if (!Last.IsEmpty() && !Last.Equals(ENCOUNTER_MOVIE) && !Movie.GameThreadIsMovieFinished(Last))
        Movie.GameThreadStopMovie(0.0f, false, true);
    _Play(Movie, File);
}

// Both links are called whatever is playing, but only the encounter movie is stopped; any other
// movie runs on.
void Encounter_EndMovie()
{
    CallFieldLink(GetPlayerLinks().ClearInfoMenuBit6);
    CallFieldLink(GetFieldLinks().EndLoadingScreen);
    FFullScreenMovie& Movie = GetFullScreenMovie();
    const FString& Last = Movie.GameThreadGetLastMovieName();
    if (Last.Equals(ENCOUNTER_MOVIE) && !Movie.GameThreadIsMovieFinished(Last))
        Movie.GameThreadStopMovie(0.1f, false, false);
}

void Game_PlayStartupLoadingMovie()
{
    const UGameEngine* Engine = Cast<UGameEngine>(GEngine);
    if (!AskFieldLink(GetPlayerLinks().IsMainGameMap, false) || !Engine || !Engine->GetClient() ||
        !Engine->GetViewport())
        return;
    FFullScreenMovie& Movie = GetFullScreenMovie();
    const FString Last = Movie.GameThreadGetLastMovieName();
    // Unlike Encounter_PlayMovie, this gives way to any unfinished movie instead of replacing it.
    if (!Last.IsEmpty() && !Movie.GameThreadIsMovieFinished(Last))
        return;
    // The upper-case language picks the file: "int" gives the base name "loading_INT".
    _Play(Movie, _MovieFile(TEXT("loading_") + appGetLanguage().ToUpper()));
}

// Only takes the current time; a caller with a time of its own can use Game_DumpLocationAt
// directly. The weekday and milliseconds are read because appSystemTime fills them, and then
// dropped.
FString Game_DumpLocation()
{
    FQuorDumpTime T;
    int32 DayOfWeek = 0, MSec = 0;
    appSystemTime(T.Year, T.Month, DayOfWeek, T.Day, T.Hour, T.Minute, T.Second, MSec);
    return Game_DumpLocationAt(T);
}

FString Game_DumpLocationAt(const FQuorDumpTime& T)
{
    const FString Dir = GScreenShotDir;
    GFileManager->MakeDirectory(Dir, true);
    // Each part is padded to two digits and the year keeps its last two, so 2005 is written as 05.
    const FString Stem = FString::Printf(TEXT("%s\\QuorInfoText_%02d%02d%02d_%02d%02d%02d"), *Dir,
                                         T.Year % 100, T.Month, T.Day, T.Hour, T.Minute, T.Second);
    FString Path = Stem + TEXT(".txt");
    // Counts up until a name is free, so a second dump within the same second goes to "_1.txt"
    // instead of overwriting the first.
    for (int32 Counter = 1; GFileManager->FileExists(Path); ++Counter)
        Path = FString::Printf(TEXT("%s_%d.txt"), *Stem, Counter);

    // A missing world, controller, pawn or camera does not stop the dump: every line is still
    // written, from default values.
    APlayerController* Controller = GWorld ? GWorld->GetPlayerController(0) : nullptr;
    const APawn* Pawn = Controller ? Controller->Pawn : nullptr;
    const FVector PawnLocation = Pawn ? Pawn->Location : FVector();
    const FRotator PawnRotation = Pawn ? Pawn->Rotation : FRotator();
    FTPOV View;
    // Set here so that the last line shows 0 when there is no camera.
    View.FOV = 0.0f;
    if (const ACamera* Camera = Controller ? Controller->PlayerCamera : nullptr)
        View = Camera->GetCameraCache();
    const TCHAR* const End = TEXT("\r\n");
    FString Text;
    Text += FString::Printf(TEXT("PlayerLocation: X(%f) Y(%f) Z(%f)"), PawnLocation.X, PawnLocation.Y,
                            PawnLocation.Z) +
            End;
    Text += FString::Printf(TEXT("PlayerRotation: Pitch(%d) Yaw(%d) Roll(%d)"), PawnRotation.Pitch,
                            PawnRotation.Yaw, PawnRotation.Roll) +
            End;
    Text += End;
    Text += FString::Printf(TEXT("CameraLocation: X(%f) Y(%f) Z(%f)"), View.Location.X, View.Location.Y,
                            View.Location.Z) +
            End;
    Text += FString::Printf(TEXT("CameraRotation: Pitch(%d) Yaw(%d) Roll(%d)"), View.Rotation.Pitch,
                            View.Rotation.Yaw, View.Rotation.Roll) +
            End;
    Text += FString::Printf(TEXT("CameraFovy:     Fovy(%f)"), View.FOV) + End;
    // An empty path tells the caller that saving failed.
    return GFileManager->SaveStringToFile(Text, Path) ? Path : FString();
}
