/*
 * Runs the movie subtitle steps against a fake window system and compares the exact order of the
 * calls they make. A play request opens or reuses a subtitle window, each frame may hand it a
 * line, and a stop closes it; FMovieSubtitleState carries the window id, label and last line
 * between those steps. A separate test checks how the saved screen layout is moved to the movie's
 * picture through the GScreen globals. The last test drives the same steps through the player's
 * hooks and the shared state, which it resets before and after.
 */
#include "EngineHooks/Integration/MovieSubtitles.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/FullScreenMovie.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// A window system with windows by id, noting what the steps ask of it.
class FFakeSubtitleWindows : public IMovieSubtitleWindows
{
public:
    bool HasWindowManager() override { return bManager; }
    // A negative NextId plays a failed creation: the attempt is logged, the negative id is
    // returned and no window is recorded.
    int32 CreateSubtitleWindow() override
    {
        Log.push_back("create");
        if (NextId < 0)
            return NextId;
        Windows[NextId] = true;
        return NextId++;
    }
    // Answers false for an unknown id as well as for an id stored as false, which stands for a
    // window of another kind that took the number.
    bool IsSubtitleWindow(int32 Id) override
    {
        auto It = Windows.find(Id);
        return It != Windows.end() && It->second;
    }
    void SetRemoveFlags(int32 Id, bool bSet) override
    {
        Log.push_back((bSet ? "set flags " : "clear flags ") + std::to_string(Id));
    }
    void ShowLine(int32 Id, const FString& Label, const FString& Line) override
    {
        Log.push_back("show " + std::to_string(Id) + " " + Label.ToUtf8() + " " + Line.ToUtf8());
    }
    // Closing is only logged. The entry stays in Windows, so a test that needs the window gone
    // changes the map itself.
    void Close(int32 Id) override { Log.push_back("close " + std::to_string(Id)); }
    bool SetSubtitleSceneRooted(bool bRooted) override
    {
        Log.push_back(bRooted ? "root scene" : "unroot scene");
        return true;
    }
    void DrawMovieWindows(FCanvas*) override { Log.push_back("movie windows"); }

    bool bManager = true;
    int32 NextId = 3;
    std::map<int32, bool> Windows; // id -> is a subtitle window
    // Calls in the order they came, so a test can compare order and count at once.
    std::vector<std::string> Log;
};

TEST(MovieSubtitles, OnlyTheOpeningMovieHasALabel)
{
    // The name is matched without regard to case, directory or extension. A movie that differs
    // only in its last digit already has no label.
    const struct
    {
        const TCHAR* Movie;
        const TCHAR* Label;
    } Cases[] = {
        {TEXT("EV0010_MV_00"), TEXT("EV0010_0_EV0_MSG")},
        {TEXT("ev0010_mv_00"), TEXT("EV0010_0_EV0_MSG")},
        {TEXT("..\\QuorGame\\Movies\\Ev0010_Mv_00.bik"), TEXT("EV0010_0_EV0_MSG")},
        {TEXT("EV0010_MV_01"), TEXT("")},
        {TEXT("loading"), TEXT("")},
        {TEXT(""), TEXT("")},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(GetMovieSubtitleLabel(C.Movie), FString(C.Label)) << FString(C.Movie).ToUtf8();
}

TEST(MovieSubtitles, PlayOpensAWindowThatTwoMoviesShareAndStopClosesIt)
{
    FFakeSubtitleWindows Windows;
    FMovieSubtitleState State;
    ShowMovieSubtitleWindow(State, Windows);
    EXPECT_EQ(State.WindowId, 3);
    State.Label = TEXT("EV0010_0_EV0_MSG");
    // A second movie while the window lives takes it again.
    ShowMovieSubtitleWindow(State, Windows);
    EXPECT_EQ(State.WindowId, 3);
    // The second show creates nothing but clears the flags and roots the scene again.
    EXPECT_EQ(Windows.Log, (std::vector<std::string>{"create", "clear flags 3", "root scene", "clear flags 3",
                                                     "root scene"}));
    Windows.Log.clear();
    HideMovieSubtitleWindow(State, Windows);
    // -1 is the id that means no window.
    EXPECT_EQ(State.WindowId, -1);
    EXPECT_TRUE(State.Label.IsEmpty());
    EXPECT_EQ(Windows.Log, (std::vector<std::string>{"set flags 3", "close 3", "unroot scene"}));
}

TEST(MovieSubtitles, AGoneOrReplacedWindowIsMadeAnewAtPlayAndOnlyForgottenAtStop)
{
    FFakeSubtitleWindows Windows;
    FMovieSubtitleState State;
    ShowMovieSubtitleWindow(State, Windows);
    Windows.Windows[3] = false; // another window took id 3
    ShowMovieSubtitleWindow(State, Windows);
    // The id is still in use but no longer names a subtitle window, so a new one is created and
    // the fake hands out the next number, 4.
    EXPECT_EQ(State.WindowId, 4);

    Windows.Windows.erase(4);
    Windows.Log.clear();
    HideMovieSubtitleWindow(State, Windows);
    EXPECT_EQ(State.WindowId, -1);
    // With the window gone there are no flags to set and nothing to close, but the scene still has
    // to be unrooted.
    EXPECT_EQ(Windows.Log, (std::vector<std::string>{"unroot scene"}));

    // A failed creation or no window manager: no window, the movie plays on.
    for (const bool bManager : {true, false})
    {
        SCOPED_TRACE(bManager ? "creation fails" : "no window manager");
        Windows.bManager = bManager;
        Windows.NextId = -1;
        FMovieSubtitleState Fresh;
        ShowMovieSubtitleWindow(Fresh, Windows);
        EXPECT_EQ(Fresh.WindowId, -1);
        // The label is set so that the missing window, and not a missing label, is what keeps the
        // line from being handed on.
        Fresh.Label = TEXT("EV0010_0_EV0_MSG");
        Windows.Log.clear();
        HandMovieSubtitleLine(Fresh, Windows, TEXT("hello"));
        EXPECT_TRUE(Windows.Log.empty());
    }
}

TEST(MovieSubtitles, ALineIsHandedOnceAndTheWindowClosesWhenNoneIsActive)
{
    FFakeSubtitleWindows Windows;
    FMovieSubtitleState State;
    ShowMovieSubtitleWindow(State, Windows);
    State.Label = TEXT("EV0010_0_EV0_MSG");
    Windows.Log.clear();
    // The first empty line equals the initial last line and does nothing. The repeated Hello is
    // dropped, and so is HELLO, because lines are compared without case. The final empty line
    // differs from There and closes the window.
    for (const TCHAR* Line : {TEXT(""), TEXT("Hello"), TEXT("Hello"), TEXT("HELLO"), TEXT("There"), TEXT("")})
        HandMovieSubtitleLine(State, Windows, Line);
    EXPECT_EQ(Windows.Log, (std::vector<std::string>{"show 3 EV0010_0_EV0_MSG Hello",
                                                     "show 3 EV0010_0_EV0_MSG There", "close 3"}));

    // Without a label the window is never touched, but the last line follows.
    FMovieSubtitleState Unlabelled;
    // Id 3 is a live window in the fake, so the absent label alone accounts for the empty log.
    Unlabelled.WindowId = 3;
    Windows.Log.clear();
    HandMovieSubtitleLine(Unlabelled, Windows, TEXT("Hello"));
    EXPECT_TRUE(Windows.Log.empty());
    EXPECT_EQ(Unlabelled.LastLine, FString(TEXT("Hello")));
}

TEST(MovieSubtitles, TheLayoutFollowsTheMoviePictureInWholeStepsOrShrinksWithIt)
{
    struct FCase
    {
        const char* What;
        FMovieViewportRecord Saved;
        int32 MovieX, MovieY, ViewX, ViewY;
        float OffsetX, OffsetY, ScaleX, ScaleY;
    };
    // The movie is fitted into both viewports and the saved offset is kept relative to the
    // picture's corner. In the 4:3 doubled case the picture starts at x 160 in 1280x720 and at 320
    // in 2560x1440; the saved offset 10 lies 150 left of it, so the result is 320 - 2 x 150 = 20.
    // Growth counts in whole steps, so 1.5 times becomes 1, while a ratio below 1 is used as it
    // is.
    const FCase Cases[] = {
        {"same size", {0.0f, 96.0f, 0.8f, 0.8f, 1024, 768}, 1280, 720, 1024, 768, 0.0f, 96.0f, 0.8f, 0.8f},
        {"16:9 grows to 1920x1080: ratio 1", {0, 0, 1, 1, 1280, 720}, 1280, 720, 1920, 1080, 0, 0, 1, 1},
        {"doubled", {0, 0, 1, 1, 1280, 720}, 1280, 720, 2560, 1440, 0, 0, 2, 2},
        // A 4:3 movie on 16:9: pillarboxed at 160 now and when saved.
        {"4:3 doubled", {10, 0, 1, 1, 1280, 720}, 640, 480, 2560, 1440, 320.0f - 300.0f, 0, 2, 2},
        // Below one whole step the layout shrinks with the picture instead of
        // collapsing to scale 0.
        {"16:9 shrinks to 1024x576", {0, 0, 1, 1, 1280, 720}, 1280, 720, 1024, 576, 0, 0, 0.8f, 0.8f},
        // Pillarboxed at 160 when saved, at 128 now.
        {"4:3 shrinks", {10, 0, 1, 1, 1280, 720}, 640, 480, 1024, 576, 128.0f - 120.0f, 0, 0.8f, 0.8f},
        // Letterboxed at 60 in a 4:3 viewport.
        {"16:9 into 640x480", {0, 24, 1, 1, 1280, 720}, 1280, 720, 640, 480, 0, 60.0f + 12.0f, 0.5f, 0.5f},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // No case expects -1, so an offset that was not written cannot pass by holding the
        // previous case's value.
        GScreenOffsetX = GScreenOffsetY = -1.0f;
        RemapScreenLayoutToMovie(C.Saved, C.MovieX, C.MovieY, C.ViewX, C.ViewY);
        EXPECT_FLOAT_EQ(GScreenOffsetX, C.OffsetX);
        EXPECT_FLOAT_EQ(GScreenOffsetY, C.OffsetY);
        EXPECT_FLOAT_EQ(GScreenScaleX, C.ScaleX);
        EXPECT_FLOAT_EQ(GScreenScaleY, C.ScaleY);
    }
    // A movie or record without a size leaves the transform alone.
    ResetScreenLayout();
    // The records carry offset 5 and scale 2, which would show in the checks below if either call
    // were applied.
    RemapScreenLayoutToMovie({5, 5, 2, 2, 0, 0}, 1280, 720, 1280, 720);
    RemapScreenLayoutToMovie({5, 5, 2, 2, 1280, 720}, 0, 0, 1280, 720);
    EXPECT_EQ(GScreenScaleX, 1.0f);
    EXPECT_EQ(GScreenOffsetX, 0.0f);
}

TEST(MovieSubtitles, ThePlayersHooksRunTheSteps)
{
    FFullScreenMovie Movie;
    FFakeSubtitleWindows Windows;
    InstallMovieSubtitleHooks(Movie, Windows);
    FFullScreenMovieHooks& Hooks = Movie.GetHooks();
    FMovieSubtitleState& State = GetMovieSubtitleState();
    // The state is shared by the whole process, so the test starts from an empty one.
    State = {};

    // A movie without a label asks nothing of the window system.
    Hooks.PlayRequested(TEXT("loading"));
    EXPECT_TRUE(Windows.Log.empty());
    Hooks.PlayRequested(TEXT("EV0010_MV_00"));
    Hooks.MovieOpened(TEXT("EV0010_MV_00"));
    EXPECT_EQ(State.Label, FString(TEXT("EV0010_0_EV0_MSG")));
    // The frame context holds only a pointer to the line, so the string must outlive the hook
    // calls below.
    const FString Line = TEXT("Line");
    FMovieFrameContext Frame;
    Frame.ActiveSubtitle = &Line;
    FCanvas Canvas;
    Frame.Canvas = &Canvas;
    Hooks.MovieFrame(Frame);
    Hooks.DrawOverMovie(Frame);
    Hooks.StopRequested();
    EXPECT_EQ(Windows.Log, (std::vector<std::string>{"create", "clear flags 3", "root scene",
                                                     "show 3 EV0010_0_EV0_MSG Line", "movie windows",
                                                     "set flags 3", "close 3", "unroot scene"}));
    // Emptied again so that the window id and label do not reach a later test.
    State = {};
}
} // namespace
