/*
 * Drives the pause menu and the sub-menu mask through the menu manager and checks window states,
 * results, sounds, controller events and fades as frames pass. A pause test opens a menu with a
 * mode and perhaps an action, runs it until it is open, presses a key through Frame and then reads
 * the outcome. Answers from the rest of the game come through the function table of
 * PellCommonWindow_GetLinks, whose entries a test replaces before it opens the menu. The mask
 * tests work on a single mask that the manager creates on request and keeps.
 */
#include "Development/Src/QuorGame/Window/PellPauseMenu.h"

#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
class PellPauseMenuTest : public FPellCommonWindowTest
{
protected:
    // The window is looked up by the id the manager stored, not by a return value. If a menu is
    // still open the request is refused and this hands back the old menu, so a test that loops has
    // to close the last one first.
    UPellPauseMenu* OpenPause(int32 Mode, UObject* Action = nullptr)
    {
        Menu->OpenPauseMenu(Mode, Action);
        return Windows->FindWindow<UPellPauseMenu>(Menu->GetPauseMenuId());
    }
};

TEST_F(PellPauseMenuTest, TheMenuManagerOpensOnePauseMenuFromSceneThreeAndPausesTheController)
{
    UPellPauseMenu* Pause = OpenPause(PELLPAUSE_MODE_PAUSE);
    ASSERT_NE(Pause, nullptr);
    const int32 Id = Menu->GetPauseMenuId();
    // No frame has run yet: the opening state, scene, layer, input and controller event are all in
    // place when the request returns.
    EXPECT_EQ(Pause->GetState(), PELLWINDOW_OPENING);
    EXPECT_EQ(Pause->UIScene, Menu->GetUIScene(PELLPAUSE_SCENE));
    EXPECT_EQ(Pause->GetLayer(), 7);
    EXPECT_TRUE(Pause->HasFlag(PELLWINDOW_OVERLAY_PASS) && Pause->HasFlag(PELLWINDOW_TOP_PASS));
    EXPECT_TRUE(Pause->HasFlag(PELLWINDOW_TICK_WHEN_PAUSED));
    EXPECT_EQ(Pause->GetInput(), Input);
    EXPECT_EQ(Pause->GetResult(), -1);
    // The whole list is compared, so a second pause event would fail here as well as a missing
    // one.
    EXPECT_EQ(APellTestPauseController::Events, (std::vector<std::string>{"QuorGamePause"}));

    // The second request asks for the other mode on purpose: if it got through, either the id or
    // Mode would change.
    Menu->OpenPauseMenu(PELLPAUSE_MODE_SKIP, nullptr);
    EXPECT_EQ(Menu->GetPauseMenuId(), Id) << "a second request while open does nothing";
    EXPECT_EQ(Pause->Mode, PELLPAUSE_MODE_PAUSE);
}

TEST_F(PellPauseMenuTest, TheSkipInputCountsOnlyInSkipModeAndThePauseInputResumes)
{
    const struct
    {
        const char* Name;
        int32 Mode;
        uint8 Key;
        int32 Result; // -1: stays open
        std::vector<int32> Sounds;
    } Cases[] = {
        {"skip in pause mode", PELLPAUSE_MODE_PAUSE, PELLKEY_SKIP, -1, {}},
        {"resume in pause mode", PELLPAUSE_MODE_PAUSE, PELLKEY_PAUSE, 0, {}},
        {"skip in skip mode", PELLPAUSE_MODE_SKIP, PELLKEY_SKIP, 1, {PELLPAUSE_SKIP_SOUND}},
        {"resume in skip mode", PELLPAUSE_MODE_SKIP, PELLKEY_PAUSE, 0, {}},
        {"decide does nothing", PELLPAUSE_MODE_SKIP, PELLKEY_DECIDE, -1, {}},
    };
    for (const auto& C : Cases)
    {
        // The event list is static and outlives a menu. Without the clear, the comparison with
        // exactly one pause and one clear would fail from the second case on.
        APellTestPauseController::Events.clear();
        UPellPauseMenu* Pause = OpenPause(C.Mode);
        ASSERT_NE(Pause, nullptr) << C.Name;
        UntilOpen(Pause);
        // Reads and drops the sounds so far, so that the next Played holds just what the key
        // caused.
        Played();
        Frame({C.Key});
        EXPECT_EQ(Pause->GetResult(), C.Result) << C.Name;
        EXPECT_EQ(Played(), C.Sounds) << C.Name;
        // A result other than -1 closes the menu for the manager in the same frame, while the
        // window itself still has to run through its closing state.
        EXPECT_EQ(Menu->IsPauseMenuOpen(), C.Result == -1) << C.Name;
        // Cases whose key was ignored are ended with the pause key. This gives them the ClearPause
        // event checked below and frees the manager to open a new menu for the next case.
        if (C.Result == -1)
        {
            Frame({PELLKEY_PAUSE});
            ASSERT_FALSE(Menu->IsPauseMenuOpen()) << C.Name;
        }
        EXPECT_EQ(Pause->GetState(), PELLWINDOW_CLOSING) << C.Name;
        EXPECT_EQ(APellTestPauseController::Events, (std::vector<std::string>{"QuorGamePause", "ClearPause"}))
            << C.Name;
        // The id is copied before the window closes, because the check afterwards asks for a
        // window that should be gone and must not read it from there.
        const int32 Id = Pause->WindowId;
        UntilState(Pause, PELLWINDOW_CLOSED);
        EXPECT_EQ(Windows->FindWindow(Id), nullptr) << C.Name << ": removed once closed";
    }
}

TEST_F(PellPauseMenuTest, APurgeRunsHalfASecondIntoThePauseAndTheIntervalComesBack)
{
    // Zero is the value the pause has to save and put back. It differs from the 60 seconds used
    // during the pause, so a missing restore is visible.
    Engine->TimeBetweenPurgingPendingKillObjects = 0.0f;
    UPellPauseMenu* Pause = OpenPause(PELLPAUSE_MODE_PAUSE);
    EXPECT_EQ(Engine->TimeBetweenPurgingPendingKillObjects, 60.0f);
    // The count is set to 60 - 0.5 = 59.5, so the purge falls due half a second into the pause and
    // not in the frame that opens the menu.
    EXPECT_EQ(World->TimeSinceLastPendingKillPurge, 59.5f);
    World->Tick(0.4f);
    EXPECT_FLOAT_EQ(World->TimeSinceLastPendingKillPurge, 59.9f) << "no purge yet";
    // 59.5 + 0.4 stays below 60, and another 0.2 makes 60.1, which passes the interval, so this
    // tick purges and sets the count to 0.
    World->Tick(0.2f);
    EXPECT_EQ(World->TimeSinceLastPendingKillPurge, 0.0f) << "the purge ran and the count restarted";
    UntilOpen(Pause);
    Frame({PELLKEY_PAUSE});
    EXPECT_EQ(Engine->TimeBetweenPurgingPendingKillObjects, 0.0f) << "the engine's own interval again";
    // With the interval back at 0 the count just grows. Any purge in this tick would leave it
    // below 100.
    World->Tick(100.0f);
    EXPECT_EQ(World->TimeSinceLastPendingKillPurge, 100.0f) << "no purge by time outside the pause";
}

TEST_F(PellPauseMenuTest, TheSkipActionGetsTheAnswerAndTheScreenTurnsBlackEitherWay)
{
    std::vector<std::pair<UObject*, int32>> Answers;
    // The link keeps references to the local list, and each answer is stored with its action, so a
    // wrong object is noticed as well as a wrong number or a double call.
    PellCommonWindow_GetLinks().SetEventSkipResult = [&](UObject* Action, int32 Result) {
        Answers.push_back({Action, Result});
    };
    // Any object stands for the action: the links read and answer it.
    UObject* Action = ConstructObject<UTexture2D>(GetTransientPackage());
    // The two ways out of skip mode: the skip key answers 1 and the pause key answers 0.
    for (const auto& [Key, Result] : {std::pair<uint8, int32>{PELLKEY_SKIP, 1}, {PELLKEY_PAUSE, 0}})
    {
        Answers.clear();
        // The round before left layer 0 black. Without stopping that fade, the check for alpha 0
        // before the key press would fail in the second round.
        Windows->StopFade(0);
        UPellPauseMenu* Pause = OpenPause(PELLPAUSE_MODE_SKIP, Action);
        UntilOpen(Pause);
        EXPECT_EQ(Windows->GetFadeAlpha(0), 0.0f);
        Frame({Key});
        EXPECT_EQ(Answers, (std::vector<std::pair<UObject*, int32>>{{Action, Result}})) << int(Key);
        // One frame after the alpha was 0 it is already 1, so there is no ramp to wait for.
        EXPECT_EQ(Windows->GetFadeAlpha(0), 1.0f) << "layer 0 black at once";
        UntilState(Pause, PELLWINDOW_CLOSED);
    }
    // Without an action nothing is answered and nothing fades.
    Answers.clear();
    // Clears the black of the last round, so that an alpha of 0 at the end really means the plain
    // skip started no fade.
    Windows->StopFade(0);
    UPellPauseMenu* Plain = OpenPause(PELLPAUSE_MODE_SKIP);
    UntilOpen(Plain);
    Frame({PELLKEY_SKIP});
    EXPECT_TRUE(Answers.empty());
    EXPECT_EQ(Windows->GetFadeAlpha(0), 0.0f);
}

TEST_F(PellPauseMenuTest, SkippingStopsAPlayingMovieAndResumingLetsItPlay)
{
    FFullScreenMovie& Movie = GetFullScreenMovie();
    for (const auto& [Key, bStops] : {std::pair<uint8, bool>{PELLKEY_PAUSE, false}, {PELLKEY_SKIP, true}})
    {
        // A missing clip counts as playing until the movie's next tick.
        Movie.GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\h17_pause_clip.bik"));
        // Checked up front, because the resume round expects the movie to be still playing and
        // would prove nothing if it had never started.
        ASSERT_TRUE(Movie.GameThreadIsMoviePlaying(FString()));
        UPellPauseMenu* Pause = OpenPause(PELLPAUSE_MODE_SKIP);
        UntilOpen(Pause);
        Frame({Key});
        EXPECT_EQ(Movie.GameThreadIsMoviePlaying(FString()), !bStops) << int(Key);
        // Ends the movie that the resume round left running, so the next round starts from a
        // stopped player. After the skip round there is nothing left to stop.
        Movie.GameThreadStopMovie(0.0f, false, true);
        UntilState(Pause, PELLWINDOW_CLOSED);
    }
}

TEST_F(PellPauseMenuTest, AResetRequestOrAPauseBlockClosesWithResume)
{
    bool bReset = false, bBlocked = false;
    // The link says yes for the controller alone, so the menu has to ask about its controller; a
    // question about another object gets false and the menu would stay open.
    PellCommonWindow_GetLinks().IsResetRequested = [&](UObject* Of) { return Of == Controller && bReset; };
    PellCommonWindow_GetLinks().IsPauseBlocked = [&] { return bBlocked; };
    // Goes through the two flags by address, so one body tests either reason alone while the other
    // flag is false.
    for (bool* Flag : {&bReset, &bBlocked})
    {
        bReset = bBlocked = false;
        UPellPauseMenu* Pause = OpenPause(PELLPAUSE_MODE_SKIP);
        UntilOpen(Pause);
        *Flag = true;
        // The skip key is down in the very frame the flag is seen. In skip mode that key alone
        // would give 1, so a result of 0 shows that the request is handled before the key.
        Frame({PELLKEY_SKIP});
        EXPECT_EQ(Pause->GetResult(), 0);
        EXPECT_FALSE(Menu->IsPauseMenuOpen());
        EXPECT_TRUE(Played().empty()) << "not the skip";
        *Flag = false;
        UntilState(Pause, PELLWINDOW_CLOSED);
    }
}

TEST_F(PellPauseMenuTest, AControllerThatCannotPauseGetsNoPauseEventAndTheInputIsUpdatedWhileOpen)
{
    PellCommonWindow_GetLinks().CanPause = [](UObject*) { return false; };
    int32 Updates = 0;
    // The comparison adds 1 for the menu's input and 0 for another object, so updates of something
    // else are not counted.
    PellCommonWindow_GetLinks().UpdateInput = [&](UObject* Of, float) { Updates += Of == Input; };
    UPellPauseMenu* Pause = OpenPause(PELLPAUSE_MODE_PAUSE);
    EXPECT_TRUE(APellTestPauseController::Events.empty());
    UntilOpen(Pause);
    // Frames spent opening may have updated the input too. Counting from 0 here makes two frames
    // equal two updates.
    Updates = 0;
    Frame();
    Frame();
    EXPECT_EQ(Updates, 2);
}

TEST_F(PellPauseMenuTest, TheSkipTestAnswersNotActiveWhileTheActionClassIsMissing)
{
    int32 Asked = 0;
    // The link would answer true. A false result with Asked still at 0 shows that the test stops
    // at the missing class before it reaches the link.
    PellCommonWindow_GetLinks().IsEventSkipActive = [&](UObject*)
    {
        ++Asked;
        return true;
    };
    EXPECT_FALSE(UPellPauseMenu::IsEventSkipActive());
    EXPECT_EQ(Asked, 0);
}

TEST_F(PellPauseMenuTest, TheGlowPulsesBetweenHalfAndFullStrengthAndTheSkipLineShowsInSkipModeOnly)
{
    UPellPauseMenu* Pause = OpenPause(PELLPAUSE_MODE_PAUSE);
    UntilOpen(Pause);
    // The window has to be fully opaque first, so that the tile alpha read below is the pulse and
    // not the opening fade.
    ASSERT_FLOAT_EQ(Pause->Color.A, 1.0f);
    auto* Glow = Cast<UUIImage>(Pause->FindChildWidget(3));
    ASSERT_NE(Glow, nullptr);
    Glow->SetImage(ConstructObject<UTexture2D>(GetTransientPackage()));
    // The glow is image 3, drawn after the background: its tile's alpha.
    auto GlowAlpha = [&](float Timer)
    {
        // The timer is written directly and no frame is run, so the strength is read at an exact
        // phase.
        Pause->PulseTimer = Timer;
        Canvas = std::make_unique<FCanvas>(&Target);
        Pause->Draw(Canvas.get());
        const std::vector<FDrawnGlyph> Tiles = Glyphs();
        // The glow is recognised by its size, 160 by 60 within half a unit. If no tile fits, -1 is
        // returned, which lies outside the alpha range and fails either check.
        for (const FDrawnGlyph& Tile : Tiles)
            if (std::fabs(Tile.W - 160.0f) < 0.5f && std::fabs(Tile.H - 60.0f) < 0.5f)
                return Tile.Color.A;
        return -1.0f;
    };
    EXPECT_NEAR(GlowAlpha(0.0f), 0.5f, 0.01f);
    // The value is half of pi, where a sine reaches its peak; timer 0 gives the low end of 0.5.
    EXPECT_NEAR(GlowAlpha(1.5707963f), 1.0f, 0.01f) << "clamped at full strength";
}

// ---- Sub-menu mask ----

class PellSubMenuMaskTest : public FPellCommonWindowTest
{
};

TEST_F(PellSubMenuMaskTest, TheManagerMakesOneMaskFromSceneSixAndKeepsIt)
{
    auto* Mask = Cast<UPellSubMenuMask>(Menu->GetSubMenuMask());
    ASSERT_NE(Mask, nullptr);
    // Asking again has to give the same pointer: the mask is made once and then reused.
    EXPECT_EQ(Menu->GetSubMenuMask(), Mask);
    EXPECT_EQ(Mask->UIScene, Menu->GetUIScene(PELLMASK_SCENE));
    EXPECT_EQ(Mask->GetLayer(), 8);
    // Without this flag, closing all windows does not remove the mask the manager holds on to.
    EXPECT_FALSE(Mask->HasFlag(PELLWINDOW_REMOVE_ON_CLOSE_ALL));
    EXPECT_TRUE(Mask->AreLayersBound());
    EXPECT_EQ(Mask->FrameStyle, 0);
}

TEST_F(PellSubMenuMaskTest, AppearOpensThirtyHigherThanInPlaceAndAnOpenMaskIsOnlyShownAgain)
{
    auto* Mask = Cast<UPellSubMenuMask>(Menu->GetSubMenuMask());
    Mask->Appear();
    EXPECT_EQ(Mask->GetState(), PELLWINDOW_OPENING);
    EXPECT_EQ(Mask->OffsetY, -30.0f);
    UntilOpen(Mask);
    Mask->Hide();
    UntilState(Mask, PELLWINDOW_HIDDEN);
    // From hidden, the mask goes to the showing state and not through opening, so AppearInPlace
    // leaves the -30 set by Appear alone.
    Mask->AppearInPlace();
    EXPECT_EQ(Mask->GetState(), PELLWINDOW_SHOWING);
    EXPECT_EQ(Mask->OffsetY, -30.0f) << "an open mask keeps its offset";

    Mask->Close();
    UntilState(Mask, PELLWINDOW_CLOSED);
    EXPECT_EQ(Mask->UIScene, nullptr) << "the scene closed on reaching the closed state";
    // Coming from closed, the mask opens anew and the offset is set again, here to 0 where Appear
    // would give -30.
    Mask->AppearInPlace();
    EXPECT_EQ(Mask->GetState(), PELLWINDOW_OPENING);
    EXPECT_EQ(Mask->OffsetY, 0.0f);
    Mask->SetOffset(4.0f, 5.0f);
    EXPECT_EQ(Mask->OffsetX, 4.0f);
    Mask->ClearOffset();
    EXPECT_EQ(Mask->OffsetX, 0.0f);
    EXPECT_EQ(Mask->OffsetY, 0.0f);
}

TEST_F(PellSubMenuMaskTest, TheMaskImageTakesTheWindowColourAndTheOffset)
{
    auto* Mask = Cast<UPellSubMenuMask>(Menu->GetSubMenuMask());
    auto* Image = Cast<UUIImage>(Mask->FindChildWidget(104));
    ASSERT_NE(Image, nullptr);
    // A material instance is used as the image because the colour handed to it can be read back by
    // parameter name after the draw.
    auto* Material = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage());
    Image->SetImage(Material);
    Mask->Appear();
    UntilOpen(Mask);
    Mask->SetColor(1.0f, 0.5f, 0.25f, 0.75f);
    Mask->SetOffset(10.0f, -30.0f);
    Canvas = std::make_unique<FCanvas>(&Target);
    Mask->Draw(Canvas.get());
    FLinearColor Colour;
    ASSERT_TRUE(Material->GetVectorParameterValue(FName(TEXT("Color")), Colour));
    EXPECT_EQ(Colour, FLinearColor(1.0f, 0.5f, 0.25f, 0.75f));
    const std::vector<FDrawnGlyph> Tiles = Glyphs();
    ASSERT_FALSE(Tiles.empty());
    // The mask image is the last tile drawn. It sits at the window's corner moved by the offset,
    // 10 to the right and 30 up.
    EXPECT_FLOAT_EQ(Tiles.back().X, Mask->X + 10.0f);
    EXPECT_FLOAT_EQ(Tiles.back().Y, Mask->Y - 30.0f);
}
} // namespace
