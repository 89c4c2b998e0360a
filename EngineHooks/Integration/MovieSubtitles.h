// The game's steps in the full-screen movie player: a movie with subtitles
// gets the game's subtitle window from its play request to its stop, each
// new subtitle line is handed to that window once, the game's windows are
// drawn over the picture, and the screen layout follows the picture.
//
// All of it runs in the player's per-frame step on the game thread; the
// rendering thread only draws the picture, so the subtitle window's text is
// never touched from two threads.
#pragma once

#include "Platform/Core/FString.h"

class FCanvas;
class FFullScreenMovie;
struct FMovieFrameContext;
struct FMovieViewportRecord;

// The subtitle label of a movie ("EV0010_MV_00" in any letter case, with
// or without directory and extension); empty for every other movie.
FString GetMovieSubtitleLabel(const FString& MovieName);

// What the subtitle steps ask of the window system.
class IMovieSubtitleWindows
{
public:
    virtual ~IMovieSubtitleWindows() = default;
    virtual bool HasWindowManager() = 0;
    // A new subtitle window's id; below 0 when none was made.
    virtual int32 CreateSubtitleWindow() = 0;
    // The window exists and is a subtitle window.
    virtual bool IsSubtitleWindow(int32 Id) = 0;
    // Window flags 0x1 (removed once closed) and 0x4, cleared or set.
    virtual void SetRemoveFlags(int32 Id, bool bSet) = 0;
    virtual void ShowLine(int32 Id, const FString& Label, const FString& Line) = 0;
    virtual void Close(int32 Id) = 0;
    // Roots or unroots UI scene 2 of the menu manager; false without it.
    virtual bool SetSubtitleSceneRooted(bool bRooted) = 0;
    virtual void DrawMovieWindows(FCanvas* Canvas) = 0;
};

// The movie player's subtitle members.
struct FMovieSubtitleState
{
    int32 WindowId = -1;
    FString Label;
    FString LastLine;
};

void ShowMovieSubtitleWindow(FMovieSubtitleState& State, IMovieSubtitleWindows& Windows);
void HideMovieSubtitleWindow(FMovieSubtitleState& State, IMovieSubtitleWindows& Windows);
// One frame's hand-off of the active line (empty: none).
void HandMovieSubtitleLine(FMovieSubtitleState& State, IMovieSubtitleWindows& Windows,
                           const FString& ActiveLine);

// The layout transform moved onto the movie picture: the picture of a
// MovieSizeX x MovieSizeY movie fitted into the viewport now and into the
// viewport the record saved, the saved transform scaled by their whole
// ratio (by their exact ratio when the picture shrank below the saved one).
// Writes GScreenOffsetX/Y and GScreenScaleX/Y.
void RemapScreenLayoutToMovie(const FMovieViewportRecord& Record, int32 MovieSizeX, int32 MovieSizeY,
                              int32 ViewportSizeX, int32 ViewportSizeY);

// The window system's side of the steps.
IMovieSubtitleWindows& GetGameSubtitleWindows();
// Fills the player's hooks with the steps over Windows.
void InstallMovieSubtitleHooks(FFullScreenMovie& Movie, IMovieSubtitleWindows& Windows);
// The state the installed hooks keep.
FMovieSubtitleState& GetMovieSubtitleState();
