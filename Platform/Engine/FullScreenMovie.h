// The full-screen movie player. A play request starts a decoder thread for
// the clip; the game thread's frame tick advances it, sends each new picture
// to the rendering thread by render command into a texture, and the
// viewport's draw lays that texture over the screen, letterboxed, with a
// canvas on the same target for windows drawn over the movie. Movies play
// with or without a display; with no sound device their clock runs with the
// game's time steps.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Movie/MovieSubtitles.h"

#include <functional>
#include <memory>

class FCanvas;
class FMoviePlayback;
class FMovieTexture;
class FViewport;
class FName;
class IMovieAudioSink;
enum class EInputEvent : uint8;

// Play modes: bit 0 reads the file into memory first (the same here), bit
// 0x80 loops.
enum EMovieMode : uint32
{
    MM_PlayOnceFromStream = 0,
    MM_PlayOnceFromMemory = 1,
    MM_LoopFromStream = 0x80,
    MM_LoopFromMemory = 0x81,
};
inline constexpr uint32 MM_LoopBit = 0x80;

// Made when a movie starts and dropped when it stops: the screen layout
// transform and the viewport's size at the start.
struct FMovieViewportRecord
{
    float ScreenOffsetX = 0.0f;
    float ScreenOffsetY = 0.0f;
    float ScreenScaleX = 1.0f;
    float ScreenScaleY = 1.0f;
    int32 SizeX = 0;
    int32 SizeY = 0;
};

// What a movie frame's hooks see.
struct FMovieFrameContext
{
    FViewport* Viewport = nullptr; // null in a tick without a viewport
    FCanvas* Canvas = nullptr;     // on the movie's render target; null outside the draw
    int32 TimeMs = 0;              // the clip's time
    const FString* ActiveSubtitle = nullptr;
    int32 MovieSizeX = 0;
    int32 MovieSizeY = 0;
    const FMovieViewportRecord* Record = nullptr;
};

// Where the game adds its steps to the player. Empty slots keep the plain
// behaviour.
struct FFullScreenMovieHooks
{
    // Game thread, after the play request stored the movie's base name and
    // before the viewport record is made.
    std::function<void(const FString& BaseName)> PlayRequested;
    // When the movie's file is opened (after its subtitles are read).
    std::function<void(const FString& BaseName)> MovieOpened;
    // Each frame of a playing movie, before the picture and windows are
    // drawn (subtitle hand-over, layout remapping).
    std::function<void(const FMovieFrameContext&)> MovieFrame;
    // Draws over the picture, with the canvas on the movie's render target.
    std::function<void(const FMovieFrameContext&)> DrawOverMovie;
    // First in a stop request, and when a movie ends by itself.
    std::function<void()> StopRequested;
};

class FFullScreenMovie
{
public:
    FFullScreenMovie();
    ~FFullScreenMovie();

    // Starts MovieFilename ("Movies\NAME.bik"; a relative path is under the
    // game's folder "..\QuorGame\"; "NAME.mkv" when the ".bik" is absent)
    // from StartFrame, replacing a movie that plays. A file that is missing
    // or does not decode is reported (a warning naming it) at the next tick
    // and the movie ends there.
    void GameThreadPlayMovie(EMovieMode Mode, const FString& MovieFilename, int32 StartFrame = 0);
    // Stops the movie after DelayInSeconds of game time, at once when
    // forced. With bWaitForMovie the call returns once it has stopped.
    void GameThreadStopMovie(float DelayInSeconds = 0.0f, bool bWaitForMovie = true, bool bForceStop = false);
    // Whether MovieName (base name or path, any letter case; empty: any
    // movie) is the movie playing.
    bool GameThreadIsMoviePlaying(const FString& MovieName) const;
    // Whether MovieName is not playing (ended, stopped or never started).
    bool GameThreadIsMovieFinished(const FString& MovieName) const;
    // The base name of the movie started last ("encount_01"), also after it ended.
    const FString& GameThreadGetLastMovieName() const { return LastMovieName; }
    // The frame of the clip shown now (0 with none).
    int32 GameThreadGetCurrentFrame() const;
    // The clip's time in milliseconds (0 with none).
    int32 GameThreadGetMovieTimeMs() const;

    // The per-movie option, taken by the next play: whether the player's own
    // input handling may skip that movie.
    void GameThreadSetMovieSkippable(bool bSkippable) { bNextSkippable = bSkippable; }
    bool IsCurrentMovieSkippable() const { return bCurrentSkippable; }
    // The player's own input handling: while on, a key press skips a
    // skippable movie.
    void GameThreadToggleInputProcessing(bool bEnable) { bInputProcessing = bEnable; }
    bool IsProcessingInput() const { return bInputProcessing; }
    // A key from the viewport; true when the player used it.
    bool InputKey(FName Key, EInputEvent Event);

    // The start-up movies ([FullScreenMovie] StartupMovies of the engine
    // ini), each in turn, skippable.
    void GameThreadInitiateStartupSequence();
    bool IsStartupSequencePlaying() const { return NextStartupMovie < int32(StartupMovies.size()); }

    // Once a frame on the game thread: advances the movie, ends a delayed
    // stop, sends a new picture to the rendering thread.
    void GameThreadTick(float DeltaSeconds);
    // The movie over the viewport (nothing while none plays): the picture,
    // then the frame hook, then what is drawn over the movie.
    void Draw(FViewport* Viewport, FCanvas* Canvas);

    // Null while no movie plays.
    const FMovieViewportRecord* GetViewportRecord() const { return ViewportRecord.get(); }
    const FMovieSubtitles& GetSubtitles() const { return Subtitles; }
    // The subtitle line at the clip's time, empty when none.
    const FString& GetActiveSubtitle() const;
    // Pictures sent to the rendering thread since start (tests, statistics).
    int32 GetNumPicturesSent() const { return NumPicturesSent; }

    // Where the movie's sound goes; null: the silent sink, whose clock runs
    // with the game's time steps. The sink outlives every movie it plays.
    void SetAudioSink(IMovieAudioSink* Sink);

    FFullScreenMovieHooks& GetHooks() { return Hooks; }

private:
    // Ends the current movie: stop hooks, record, playback.
    void EndMovie();
    void StartNextStartupMovie();
    FMovieFrameContext MakeContext(FViewport* Viewport, FCanvas* Canvas) const;

    FFullScreenMovieHooks Hooks;
    std::unique_ptr<IMovieAudioSink> SilentSink;
    IMovieAudioSink* AudioSink = nullptr;
    std::unique_ptr<FMoviePlayback> Playback;
    std::unique_ptr<FMovieViewportRecord> ViewportRecord;
    FMovieTexture* Texture = nullptr; // released through the rendering thread
    FMovieSubtitles Subtitles;
    FString LastMovieName;
    FString MissingFile; // a play request whose file was not found
    bool bPlaying = false;
    bool bOpenedHookRun = false;
    float StopDelay = -1.0f; // seconds left of a delayed stop; below 0: none
    bool bNextSkippable = true;
    bool bCurrentSkippable = true;
    bool bInputProcessing = true;
    TArray<FString> StartupMovies;
    int32 NextStartupMovie = 0;
    int32 NumPicturesSent = 0;
    int32 NumMoviesStarted = 0;
};

// The one player; exists for the whole run.
FFullScreenMovie& GetFullScreenMovie();
