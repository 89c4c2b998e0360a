/*
 * Gives a full-screen movie its subtitle window and keeps the game's screen layout aligned with
 * the picture. The player's hooks drive it: a play request makes or reuses the window, opening the
 * movie sets the label, each frame hands over the active line and moves the layout, and the stop
 * closes the window. These hooks share one state object, and reach the window system through an
 * interface. The label acts as the switch, since no line is handed over while it is empty.
 */
#include "EngineHooks/Integration/MovieSubtitles.h"

#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/UIScene.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Movie/MovieDecoder.h"

#include <cmath>

namespace
{
// One movie with subtitles: its base name, as GetMovieBaseName gives it, and the label sent along
// with each line. A movie without a row gets no window at its play request.
struct FSubtitleLabelRow
{
    const TCHAR* Movie;
    const TCHAR* Label;
};
constexpr FSubtitleLabelRow SubtitleLabels[] = {
    {TEXT("EV0010_MV_00"), TEXT("EV0010_0_EV0_MSG")},
};

// The window system's side: the movie's subtitle window and UI scene 2 of
// the menu manager, and the window manager's movie overlay pass.
class FGameSubtitleWindows final : public IMovieSubtitleWindows
{
public:
    bool HasWindowManager() override { return UPellWindowManager::GetInstance() != nullptr; }
    int32 CreateSubtitleWindow() override
    {
        UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        return Windows ? Windows->CreateWindow<UPellSubtitleWindow>() : -1;
    }
    bool IsSubtitleWindow(int32 Id) override { return Find(Id) != nullptr; }
    void SetRemoveFlags(int32 Id, bool bSet) override
    {
        if (UPellSubtitleWindow* Window = Find(Id))
            Window->SetFlag(PELLWINDOW_REMOVE_WHEN_CLOSED | PELLWINDOW_REMOVE_ON_CLOSE_ALL, bSet);
    }
    void ShowLine(int32 Id, const FString& Label, const FString& Line) override
    {
        if (UPellSubtitleWindow* Window = Find(Id))
            Window->ShowLine(Label, Line);
    }
    void Close(int32 Id) override
    {
        if (UPellSubtitleWindow* Window = Find(Id))
            Window->Close();
    }
    bool SetSubtitleSceneRooted(bool bRooted) override
    {
        UPellMenuManager* Menus = UPellMenuManager::GetInstance();
        UUIScene* Scene = Menus ? Menus->GetUIScene(PELLSUBTITLE_SCENE) : nullptr;
        if (!Scene)
            return false;
        // A rooted object is not garbage collected, so the scene outlasts collections while the
        // movie plays.
        if (bRooted)
            Scene->AddToRoot();
        else
            Scene->RemoveFromRoot();
        return true;
    }
    void DrawMovieWindows(FCanvas* Canvas) override
    {
        if (UPellWindowManager* Windows = UPellWindowManager::GetInstance())
            Windows->DrawMovieOverlay(Canvas);
    }

private:
    // Looks the id up again on each use, because the window may be gone or its id may belong to
    // another kind of window by now. Null also stands for a missing window manager.
    static UPellSubtitleWindow* Find(int32 Id)
    {
        const UPellWindowManager* Windows = UPellWindowManager::GetInstance();
        return Windows ? Windows->FindWindow<UPellSubtitleWindow>(Id) : nullptr;
    }
};

// The picture of a movie of aspect A fitted into W x H: its left, top,
// width and height.
struct FPicture
{
    int32 X, Y, W, H;
};
// Fits the full width when the movie is wider than the viewport, else the full height, and centres
// the other direction. Aspect 2 in 1024 x 768 gives 1024 x 512 at Y = (768 - 512) / 2 = 128;
// aspect 1 in 1280 x 720 gives 720 x 720 at X = 280.
FPicture FitPicture(float A, int32 W, int32 H)
{
    if (A > float(W) / float(H))
    {
        const int32 PicH = int32(float(W) / A);
        return {0, int32(uint32(H - PicH) >> 1), W, PicH};
    }
    const int32 PicW = int32(A * float(H));
    return {int32(uint32(W - PicW) >> 1), 0, PicW, H};
}
} // namespace

FString GetMovieSubtitleLabel(const FString& MovieName)
{
    const FString Base = GetMovieBaseName(MovieName);
    for (const FSubtitleLabelRow& Row : SubtitleLabels)
        if (Base == FString(Row.Movie)) // FString compares without case
            return Row.Label;
    return FString();
}

void ShowMovieSubtitleWindow(FMovieSubtitleState& State, IMovieSubtitleWindows& Windows)
{
    if (Windows.HasWindowManager())
    {
        if (State.WindowId >= 0 && !Windows.IsSubtitleWindow(State.WindowId))
            State.WindowId = -1; // removed, or replaced by another window
        if (State.WindowId < 0)
            State.WindowId = Windows.CreateSubtitleWindow();
        // HandMovieSubtitleLine closes the window whenever a line ends. With the remove flags
        // still set, that would remove the window and leave the next line without one.
        if (State.WindowId >= 0 && Windows.IsSubtitleWindow(State.WindowId))
            Windows.SetRemoveFlags(State.WindowId, false);
    }
    Windows.SetSubtitleSceneRooted(true);
}

void HideMovieSubtitleWindow(FMovieSubtitleState& State, IMovieSubtitleWindows& Windows)
{
    if (State.WindowId >= 0)
    {
        if (Windows.HasWindowManager() && Windows.IsSubtitleWindow(State.WindowId))
        {
            // The flags go back before the close, so that this close, unlike those between lines,
            // lets the window be removed.
            Windows.SetRemoveFlags(State.WindowId, true);
            Windows.Close(State.WindowId);
        }
        Windows.SetSubtitleSceneRooted(false);
    }
    State.WindowId = -1;
    State.Label = FString();
}

void HandMovieSubtitleLine(FMovieSubtitleState& State, IMovieSubtitleWindows& Windows,
                           const FString& ActiveLine)
{
    // Acts only when the line changes. Starting from an empty LastLine, the frames "A", "A", "B",
    // "" give ShowLine A, nothing, ShowLine B and Close.
    if (!State.Label.IsEmpty() && ActiveLine != State.LastLine && Windows.HasWindowManager() &&
        Windows.IsSubtitleWindow(State.WindowId))
    {
        if (!ActiveLine.IsEmpty())
            Windows.ShowLine(State.WindowId, State.Label, ActiveLine);
        else
            Windows.Close(State.WindowId);
    }
    State.LastLine = ActiveLine;
}

void RemapScreenLayoutToMovie(const FMovieViewportRecord& Record, int32 MovieSizeX, int32 MovieSizeY,
                              int32 ViewportSizeX, int32 ViewportSizeY)
{
    if (MovieSizeX <= 0 || MovieSizeY <= 0 || ViewportSizeX <= 0 || ViewportSizeY <= 0 || Record.SizeX <= 0 ||
        Record.SizeY <= 0)
        return; // nothing to fit: the saved transform stays as it is
    const float A = float(MovieSizeX) / float(MovieSizeY);
    const FPicture Now = FitPicture(A, ViewportSizeX, ViewportSizeY);
    // Fits the picture into the saved viewport, with T x O as its size and U, V as its corner. A
    // movie of aspect 2 in a saved 800 x 600 gives 800 x 400 at (0, 100).
    const int32 W0 = Record.SizeX;
    const int32 H0 = Record.SizeY;
    int32 T, O, U, V;
    if (A > float(W0) / float(H0))
    {
        T = W0;
        O = int32(float(W0) / A);
        U = 0;
        V = int32(float(H0 - O) * 0.5f);
    }
    else
    {
        T = int32(float(H0) * A);
        O = H0;
        U = int32(float(W0 - T) * 0.5f);
        V = 0;
    }
    if (T <= 0 || O <= 0)
        return; // a picture with no size has no ratio
    // Whole ratios, as the layout keeps whole-pixel steps; a picture smaller
    // than the saved one has no whole step (the quotient would be 0 and every
    // window would vanish), so it scales by the picture's own ratio.
    const bool bShrunk = Now.W < T || Now.H < O;
    // Unsigned division drops the fraction, so 1900 over 800 gives 2. If either direction shrank,
    // both use the exact ratio.
    const float SX = bShrunk ? float(Now.W) / float(T) : float(uint32(Now.W) / uint32(T));
    const float SY = bShrunk ? float(Now.H) / float(O) : float(uint32(Now.H) / uint32(O));
    // The saved offset is measured from the old picture's corner, scaled and placed at the new
    // one. Going from 800 x 600 to 1600 x 1200 with aspect 2, a saved Y of 150 becomes 200 + 2 *
    // (150 - 100) = 300. The input is the record and not the current globals, so repeating this
    // every frame does not add up.
    GScreenOffsetX = float(Now.X) + SX * (Record.ScreenOffsetX - float(U));
    GScreenOffsetY = float(Now.Y) + SY * (Record.ScreenOffsetY - float(V));
    GScreenScaleX = SX * Record.ScreenScaleX;
    GScreenScaleY = SY * Record.ScreenScaleY;
}

IMovieSubtitleWindows& GetGameSubtitleWindows()
{
    static FGameSubtitleWindows Windows;
    return Windows;
}

FMovieSubtitleState& GetMovieSubtitleState()
{
    static FMovieSubtitleState State;
    return State;
}

void InstallMovieSubtitleHooks(FFullScreenMovie& Movie, IMovieSubtitleWindows& Windows)
{
    FFullScreenMovieHooks& Hooks = Movie.GetHooks();
    // The hooks capture this pointer, so Windows must live as long as they are installed. The
    // object from GetGameSubtitleWindows is a function static and does.
    IMovieSubtitleWindows* W = &Windows;
    Hooks.PlayRequested = [W](const FString& BaseName)
    {
        if (!GetMovieSubtitleLabel(BaseName).IsEmpty())
            ShowMovieSubtitleWindow(GetMovieSubtitleState(), *W);
    };
    // Assigned even when the result is empty, so a movie without subtitles does not inherit the
    // label of an earlier one.
    Hooks.MovieOpened = [](const FString& BaseName)
    { GetMovieSubtitleState().Label = GetMovieSubtitleLabel(BaseName); };
    Hooks.MovieFrame = [W](const FMovieFrameContext& Context)
    {
        // A missing subtitle counts as an empty line, which closes the window if a line was
        // showing.
        HandMovieSubtitleLine(GetMovieSubtitleState(), *W,
                              Context.ActiveSubtitle ? *Context.ActiveSubtitle : FString());
        if (Context.Record && Context.Viewport)
            RemapScreenLayoutToMovie(*Context.Record, Context.MovieSizeX, Context.MovieSizeY,
                                     Context.Viewport->GetSizeX(), Context.Viewport->GetSizeY());
    };
    Hooks.DrawOverMovie = [W](const FMovieFrameContext& Context)
    {
        if (Context.Canvas)
            W->DrawMovieWindows(Context.Canvas);
    };
    Hooks.StopRequested = [W] { HideMovieSubtitleWindow(GetMovieSubtitleState(), *W); };
}
