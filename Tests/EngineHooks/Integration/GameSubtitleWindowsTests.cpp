/*
 * Plays the movie player's subtitle steps against the game's own subtitle windows: show, hand over
 * lines, stop. State carries the window's id from step to step, and Run lets time pass so that a
 * window can finish closing. An empty line closes the window but keeps it, and only the stop lets
 * it be removed.
 */
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "EngineHooks/Integration/MovieSubtitles.h"
#include "Tests/Development/Src/QuorGame/Window/PellTextWindowsTestKit.h"

#include <gtest/gtest.h>

namespace
{
// The movie player's steps over the game's own subtitle windows.
class GameSubtitleWindowsTest : public FPellTextWindowsTest
{
protected:
    void SetUp() override
    {
        FPellTextWindowsTest::SetUp();
        ImportSubtitleScene();
        State = {};
    }
    // Follows the window to its text handle and the handle to the message entry. A missing window
    // or entry gives "(none)", so a failed comparison shows that nothing was there.
    FString Shown(int32 Id) const
    {
        const auto* Window = Windows->FindWindow<UPellSubtitleWindow>(Id);
        const FPellTextEntry* Entry = Window ? Messages().FindText(Window->TextHandle) : nullptr;
        return Entry ? PellMessageManager::ToPlainText(Entry->Codes) : FString(TEXT("(none)"));
    }
    IMovieSubtitleWindows& Game = GetGameSubtitleWindows();
    FMovieSubtitleState State;
};

TEST_F(GameSubtitleWindowsTest, AMovieShowsEachLineInItsOneWindowAndItGoesWithTheStop)
{
    ShowMovieSubtitleWindow(State, Game);
    ASSERT_TRUE(Game.IsSubtitleWindow(State.WindowId));
    auto* Window = Windows->FindWindow<UPellSubtitleWindow>(State.WindowId);
    EXPECT_FALSE(Window->HasFlag(PELLWINDOW_REMOVE_WHEN_CLOSED)) << "kept while the movie plays";
    UUIScene* Scene = Menu->GetUIScene(PELLSUBTITLE_SCENE);
    ASSERT_NE(Scene, nullptr);
    // The root flag keeps the garbage collector from taking the scene while the movie plays; the
    // stop has to clear it again.
    EXPECT_TRUE(Scene->HasAnyFlags(RF_RootSet));

    State.Label = GetMovieSubtitleLabel(TEXT("Movies\\EV0010_MV_00.bik"));
    HandMovieSubtitleLine(State, Game, TEXT("The journey begins"));
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPENING);
    EXPECT_EQ(Shown(State.WindowId), TEXT("The journey begins"));
    Run(0.2f, 2);
    HandMovieSubtitleLine(State, Game, TEXT("Across the sea"));
    EXPECT_EQ(Shown(State.WindowId), TEXT("Across the sea")) << "replaced in place";
    HandMovieSubtitleLine(State, Game, FString());
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSING);
    Run(0.2f, 2);
    EXPECT_TRUE(Game.IsSubtitleWindow(State.WindowId)) << "closed between lines, still there";

    // Copied before the stop, so that the last check asks for the same window whatever the stop
    // does to State.
    const int32 Id = State.WindowId;
    HideMovieSubtitleWindow(State, Game);
    EXPECT_FALSE(Scene->HasAnyFlags(RF_RootSet));
    Run(0.2f, 2);
    EXPECT_FALSE(Game.IsSubtitleWindow(Id)) << "removed once closed after the stop";
}
} // namespace
