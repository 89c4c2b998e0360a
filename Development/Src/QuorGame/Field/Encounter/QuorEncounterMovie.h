// The full-screen movies around encounters and start-up, and a dump of the
// player's and camera's place for debugging.
#pragma once

#include "Platform/Core/FString.h"

// The encounter movie's base name and the folder and extension of movie files.
inline constexpr const TCHAR* ENCOUNTER_MOVIE = TEXT("encount_01");
inline constexpr const TCHAR* MOVIE_FOLDER = TEXT("Movies\\");
inline constexpr const TCHAR* MOVIE_EXTENSION = TEXT(".bik");
// The play mode of both movies.
inline constexpr uint32 ENCOUNTER_MOVIE_MODE = 129;

// Plays "Movies\encount_01.bik" (every variant plays it) unless it is playing.
void Encounter_PlayMovie(int32 Variant);
// Clears the info menu's encounter flag and the loading-screen kind, and
// stops the encounter movie if it plays (0.1 s later); another movie plays on.
void Encounter_EndMovie();
// Once at engine start on the main game map: "Movies\loading_<LANG>.bik".
void Game_PlayStartupLoadingMovie();

// A local date and time.
struct FQuorDumpTime
{
    int32 Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
};
// Writes "QuorInfoText_<yymmdd>_<hhmmss>[_N].txt" in the screenshot folder
// with player controller 0's pawn and camera; the file written (empty when
// none could be).
FString Game_DumpLocation();
FString Game_DumpLocationAt(const FQuorDumpTime& Time);
