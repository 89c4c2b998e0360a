/*
 * Plays one full-screen movie at a time, driven from the game thread. A play request resolves the
 * file and creates a playback; after that GameThreadTick does the work, advancing the playback,
 * copying new pictures to the rendering thread and noticing the end. Draw only reads what the
 * ticks left behind. A movie that runs out, is skipped, is stopped or is replaced goes through
 * EndMovie, which drops the playback, texture, subtitles and viewport record together. The
 * start-up sequence sits on top as a list and an index, and GameThreadTick or InputKey moves it
 * on.
 */
#include "Platform/Engine/FullScreenMovie.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/NoDestroy.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Movie/MovieAudioSink.h"
#include "Platform/Movie/MoviePlayback.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/RenderResource.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/TextureResource.h"

#include <memory>

// The picture of the playing movie on the rendering thread.
class FMovieTexture : public FTexture
{
public:
    FMovieTexture(int32 InSizeX, int32 InSizeY) : SizeX(uint32(InSizeX)), SizeY(uint32(InSizeY)) {}
    void InitRHI() override
    {
        // Without a rendering device TextureRHI stays empty, so the picture update command tests
        // it before writing.
        if (!GDynamicRHI)
            return;
        TextureRHI = RHICreateTexture2D(SizeX, SizeY, PF_A8R8G8B8, 1, TexCreate_Dynamic);
        FTextureSamplingDesc Sampling;
        Sampling.AddressX = AM_Clamp;
        Sampling.AddressY = AM_Clamp;
        SamplerStateRHI = Sampling.CreateSamplerState();
    }
    uint32 GetSizeX() const override { return SizeX; }
    uint32 GetSizeY() const override { return SizeY; }
    FString GetFriendlyName() const override { return TEXT("movie picture"); }

private:
    const uint32 SizeX;
    const uint32 SizeY;
};

namespace
{
// A play request's path as a game path: relative ones are under the game's folder.
FString ResolveMoviePath(const FString& MovieFilename)
{
    const std::u16string& S = MovieFilename.Str();
    // "Movies\a.bik" gets the game folder in front, while "C:\a.bik", "\a.bik" and "..\a.bik" are
    // taken as they stand.
    const bool bRooted =
        S.starts_with(u"..") || S.starts_with(u"\\") || S.starts_with(u"/") || (S.size() > 1 && S[1] == u':');
    return bRooted ? MovieFilename : FString(TEXT("..\\QuorGame\\")) + MovieFilename;
}

// BaseName must already be a base name, as LastMovieName is; only Name is reduced here.
bool NamesMovie(const FString& Name, const FString& BaseName)
{
    return GetMovieBaseName(Name) == BaseName; // FString compares without case
}

// Drops the texture once the rendering thread has run every command before.
void ReleaseMovieTexture(FMovieTexture*& Texture)
{
    if (!Texture)
        return;
    // The caller's pointer is cleared at once, so the game thread can queue no further work on the
    // old texture. The delete is queued behind the release because the resource has to let go of
    // its RHI objects first.
    FMovieTexture* Old = Texture;
    Texture = nullptr;
    BeginReleaseResource(Old);
    ENQUEUE_UNIQUE_RENDER_COMMAND(DeleteMovieTextureCommand, [Old] { delete Old; });
}
} // namespace

FFullScreenMovie::FFullScreenMovie() : SilentSink(std::make_unique<FSilentMovieAudioSink>())
{
    AudioSink = SilentSink.get();
}

FFullScreenMovie::~FFullScreenMovie()
{
    // The playback was handed a raw sink pointer, possibly to SilentSink, so it ends here while
    // that sink still exists.
    Playback.reset();
    ReleaseMovieTexture(Texture);
}

void FFullScreenMovie::SetAudioSink(IMovieAudioSink* Sink)
{
    // Takes effect at the next play; a running playback keeps the sink it was started with.
    AudioSink = Sink ? Sink : SilentSink.get();
}

void FFullScreenMovie::GameThreadPlayMovie(EMovieMode Mode, const FString& MovieFilename, int32 StartFrame)
{
    // Ending the old movie runs its stop hook and clears its viewport record, so the new movie
    // records the layout afresh below.
    if (bPlaying)
        EndMovie();
    const FString GamePath = ResolveMoviePath(MovieFilename);
    LastMovieName = GetMovieBaseName(MovieFilename);
    // The option is copied, not used up: it holds for later plays too until it is set again.
    bCurrentSkippable = bNextSkippable;
    StopDelay = -1.0f;
    bPlaying = true;
    ++NumMoviesStarted;
    bOpenedHookRun = false;
    MissingFile.Empty();
    if (Hooks.PlayRequested)
        Hooks.PlayRequested(LastMovieName);
    if (!ViewportRecord)
    {
        ViewportRecord = std::make_unique<FMovieViewportRecord>();
        ViewportRecord->ScreenOffsetX = GScreenOffsetX;
        ViewportRecord->ScreenOffsetY = GScreenOffsetY;
        ViewportRecord->ScreenScaleX = GScreenScaleX;
        ViewportRecord->ScreenScaleY = GScreenScaleY;
        if (GEngine && GEngine->GameViewport && GEngine->GameViewport->Viewport)
        {
            ViewportRecord->SizeX = GEngine->GameViewport->Viewport->GetSizeX();
            ViewportRecord->SizeY = GEngine->GameViewport->Viewport->GetSizeY();
        }
    }

    const FString File = FindMovieFile(GamePath);
    if (File.IsEmpty())
    {
        // bPlaying stays true with no Playback, so callers see a playing movie until the next tick
        // logs the name and ends it.
        MissingFile = GamePath;
        return;
    }
    Subtitles.LoadForMovie(File);
    FMoviePlaybackDesc Desc;
    Desc.Name = File;
    Desc.NativePath = GetFileManager().ToNativePath(File);
    // MM_LoopFromMemory, 0x81, keeps 0x80 under the mask and loops; MM_PlayOnceFromMemory, 1,
    // gives 0 and plays once.
    Desc.bLoop = (uint32(Mode) & MM_LoopBit) != 0;
    Desc.StartFrame = StartFrame;
    Desc.AudioSink = AudioSink;
    Playback = std::make_unique<FMoviePlayback>(std::move(Desc));
}

// A positive delay is only stored in StopDelay, and GameThreadTick counts it down. With 2 seconds
// left, a request for 5 leaves 2 and a request for 1 makes it 1.
void FFullScreenMovie::GameThreadStopMovie(float DelayInSeconds, bool bWaitForMovie, bool bForceStop)
{
    if (!bPlaying)
        return;
    // A stop from the game ends the start-up movies too; a skip goes on with the next.
    NextStartupMovie = int32(StartupMovies.size());
    if (bForceStop || DelayInSeconds <= 0.0f)
    {
        EndMovie();
        return;
    }
    // A later stop request never puts off one that is due sooner.
    StopDelay = StopDelay < 0.0f ? DelayInSeconds : Min(StopDelay, DelayInSeconds);
    if (!bWaitForMovie)
        return;
    // The movie runs on for the delay, by the wall clock.
    const int32 Stopping = NumMoviesStarted;
    double Last = appSeconds();
    // The caller's frame loop stands still here, so this loop ticks the player itself. The count
    // is compared as well because a hook may start another movie during a tick; bPlaying would
    // then be true again and the wait would go on for the wrong movie.
    while (bPlaying && NumMoviesStarted == Stopping)
    {
        appSleep(0.005f);
        const double Now = appSeconds();
        GameThreadTick(float(Now - Last));
        Last = Now;
    }
}

bool FFullScreenMovie::GameThreadIsMoviePlaying(const FString& MovieName) const
{
    return bPlaying && (MovieName.IsEmpty() || NamesMovie(MovieName, LastMovieName));
}

bool FFullScreenMovie::GameThreadIsMovieFinished(const FString& MovieName) const
{
    return !GameThreadIsMoviePlaying(MovieName);
}

int32 FFullScreenMovie::GameThreadGetCurrentFrame() const
{
    return Playback ? Playback->GetCurrentFrame() : 0;
}

int32 FFullScreenMovie::GameThreadGetMovieTimeMs() const
{
    // The fraction is cut off, not rounded: 1.2345 seconds gives 1234.
    return Playback ? int32(Playback->GetClipTime() * 1000.0) : 0;
}

const FString& FFullScreenMovie::GetActiveSubtitle() const
{
    return Subtitles.GetActiveLine(GameThreadGetMovieTimeMs());
}

bool FFullScreenMovie::InputKey(FName, EInputEvent Event)
{
    // The key itself doesn't matter, only that it is a press. False means the key was not used and
    // is left to the caller.
    if (!bPlaying || !bInputProcessing || !bCurrentSkippable || Event != EInputEvent::Pressed)
        return false;
    EndMovie();
    // Skipping a start-up movie goes on with the next one.
    if (IsStartupSequencePlaying())
        StartNextStartupMovie();
    return true;
}

void FFullScreenMovie::GameThreadInitiateStartupSequence()
{
    StartupMovies.clear();
    GConfig->GetArray(TEXT("FullScreenMovie"), TEXT("StartupMovies"), StartupMovies, GEngineIni);
    NextStartupMovie = 0;
    StartNextStartupMovie();
}

void FFullScreenMovie::StartNextStartupMovie()
{
    if (!IsStartupSequencePlaying())
        return;
    // The index moves on before the play, so it names the next movie to start. With two names it
    // is 2 during the second movie: IsStartupSequencePlaying is already false then, and that
    // movie's end starts nothing more.
    const FString Name = StartupMovies[NextStartupMovie++];
    bNextSkippable = true;
    bInputProcessing = true;
    GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\") + Name + TEXT(".bik"));
}

void FFullScreenMovie::EndMovie()
{
    if (!bPlaying)
        return;
    // The hook runs before anything is torn down, so it still finds the movie playing, with its
    // subtitles and viewport record.
    if (Hooks.StopRequested)
        Hooks.StopRequested();
    bPlaying = false;
    StopDelay = -1.0f;
    Playback.reset();
    // The next movie never shows this one's last picture.
    ReleaseMovieTexture(Texture);
    Subtitles.Clear();
    ViewportRecord.reset();
}

void FFullScreenMovie::GameThreadTick(float DeltaSeconds)
{
    if (!bPlaying)
        return;
    if (!MissingFile.IsEmpty())
    {
        GLog->Logf(NAME_Warning, TEXT("Movie %s: no such file (nor .mkv); the movie ends"), *MissingFile);
        MissingFile.Empty();
        EndMovie();
    }
    else if (Playback)
    {
        const bool bNewPicture = Playback->Tick(DeltaSeconds);
        // The opened hook waits for the first tick that has a picture and runs once per play, so a
        // file that yields no picture never triggers it.
        if (!bOpenedHookRun && Playback->GetPicture())
        {
            bOpenedHookRun = true;
            if (Hooks.MovieOpened)
                Hooks.MovieOpened(LastMovieName);
        }
        if (bNewPicture)
        {
            const FMovieVideoFrame& Picture = *Playback->GetPicture();
            // The texture is reused while the picture size stays the same; its size is fixed when
            // it is made, so a change needs a new one.
            if (!Texture || int32(Texture->GetSizeX()) != Picture.SizeX ||
                int32(Texture->GetSizeY()) != Picture.SizeY)
            {
                ReleaseMovieTexture(Texture);
                Texture = new FMovieTexture(Picture.SizeX, Picture.SizeY);
                BeginInitResource(Texture);
            }
            // The rendering thread may run the command after the playback has moved on, so it gets
            // its own copy of the pixels, kept alive by the shared pointer until the command is
            // gone.
            auto Pixels = std::make_shared<const TArray<uint8>>(Picture.Pixels);
            // The command captures this pointer rather than the member, which the game thread may
            // clear or replace before the command runs. The texture outlives the command because
            // its delete is queued later.
            FMovieTexture* Target = Texture;
            ENQUEUE_UNIQUE_RENDER_COMMAND(UpdateMoviePictureCommand,
                                          [Target, Pixels]
                                          {
                                              if (Target->TextureRHI)
                                                  RHIUpdateTexture2D(Target->TextureRHI, 0, Pixels->data(),
                                                                     uint32(Pixels->size()));
                                          });
            ++NumPicturesSent;
        }
        if (Playback->IsFinished())
            EndMovie();
    }
    // A delay of 0.05 with ticks of 0.02 leaves 0.03, 0.01, then -0.01, and the movie ends on the
    // third tick. A negative step counts as 0 and cannot lengthen the delay.
    if (bPlaying && StopDelay >= 0.0f)
    {
        StopDelay -= Max(DeltaSeconds, 0.0f);
        if (StopDelay <= 0.0f)
            EndMovie();
    }
    // Reached in the same tick that ended the movie, because the next tick would return at the top
    // with bPlaying false.
    if (!bPlaying && IsStartupSequencePlaying())
        StartNextStartupMovie();
}

FMovieFrameContext FFullScreenMovie::MakeContext(FViewport* Viewport, FCanvas* Canvas) const
{
    FMovieFrameContext Context;
    Context.Viewport = Viewport;
    Context.Canvas = Canvas;
    Context.TimeMs = GameThreadGetMovieTimeMs();
    Context.ActiveSubtitle = &GetActiveSubtitle();
    if (Playback)
    {
        Context.MovieSizeX = Playback->GetSizeX();
        Context.MovieSizeY = Playback->GetSizeY();
    }
    // The context only borrows the record, which EndMovie frees; a hook that needs its values
    // later has to copy them.
    Context.Record = ViewportRecord.get();
    return Context;
}

void FFullScreenMovie::Draw(FViewport* Viewport, FCanvas* Canvas)
{
    if (!bPlaying || !Canvas)
        return;
    const FMovieFrameContext Context = MakeContext(Viewport, Canvas);
    // Runs before any tile is drawn, and also while there is no picture yet.
    if (Hooks.MovieFrame)
        Hooks.MovieFrame(Context);
    const float W = float(Canvas->GetRenderTarget() ? Canvas->GetRenderTarget()->GetRenderTargetSizeX() : 0);
    const float H = float(Canvas->GetRenderTarget() ? Canvas->GetRenderTarget()->GetRenderTargetSizeY() : 0);
    // Black over the game, the picture letterboxed on it.
    Canvas->DrawTile(0.0f, 0.0f, W, H, 0.0f, 0.0f, 1.0f, 1.0f, FLinearColor(0.0f, 0.0f, 0.0f, 1.0f), nullptr,
                     SE_BLEND_Opaque);
    // The size tests also keep the two divisions below from dividing by zero.
    if (Texture && Context.MovieSizeX > 0 && Context.MovieSizeY > 0 && W > 0.0f && H > 0.0f)
    {
        // A 1280x720 movie on a 1024x768 target is wider than the target: the width stays 1024,
        // the height becomes 576 and 96 rows stay black above and below. A 640x480 movie on
        // 1280x720 becomes 960 wide, with 160 black columns on each side.
        const float Aspect = float(Context.MovieSizeX) / float(Context.MovieSizeY);
        float PicW = W, PicH = H;
        if (Aspect > W / H)
            PicH = W / Aspect;
        else
            PicW = H * Aspect;
        Canvas->DrawTile((W - PicW) * 0.5f, (H - PicH) * 0.5f, PicW, PicH, 0.0f, 0.0f, 1.0f, 1.0f,
                         FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), Texture, SE_BLEND_Opaque);
    }
    if (Hooks.DrawOverMovie)
        Hooks.DrawOverMovie(Context);
}

FFullScreenMovie& GetFullScreenMovie()
{
    static TNoDestroy<FFullScreenMovie> Movie;
    return Movie.Get();
}
