/*
 * Opens the benchmark's result screen through the title-loop manager and checks its score, its key
 * reading and the two ways it reacts: a key closes it, and a harness request gives the command
 * that jumps to the title. The fixture stands in for the surroundings through global links, which
 * read its measuring flag and its request and collect the scores. A test sets the flag and
 * counters first, opens the screen, runs frames until the result state and only then presses keys.
 * The score, digit and key-reading functions are also called directly, and the last test checks
 * the scene's widgets.
 */
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchResult.h"

#include "Development/Src/QuorGame/Field/Player/QuorPlayerInput.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Win32/Display.h"
#include "Tests/Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchTestKit.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/MenuScreenTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The kit's game input, defined once per test program.
IMPLEMENT_CLASS(UBenchResultTestInput)

namespace
{
using Strings = std::vector<std::string>;

// The result screen opened through the title-loop manager over scene 75,
// with a measurement of Frames over Seconds standing, the console commands
// recorded and the harness's request given by the test.
class DaxBenchResultTest : public FMenuScreenTest
{
protected:
    void SetUp() override
    {
        FMenuScreenTest::SetUp();
        UDaxMenuTitleloopBenchResultCtrl::StaticClass();
        UDaxMenuTitleloopBenchResultPanelBg::StaticClass();
        UObject::StaticInitClasses();
        ImportContentScenes(TEXT("MENU_BENCH_0"), "MENU_BENCH_0.t3d", false);
        appForceHeadless(true);
        // The title loop's links are saved and emptied, so the one set next is the only one the
        // screen finds there.
        SavedLinks = DaxBenchtitle_GetLinks();
        DaxBenchtitle_GetLinks() = {};
        DaxBenchtitle_GetLinks().IsRunRequested = [this] { return bRunRequested; };
        SavedInfoLinks = DaxMenuInfo_GetLinks();
        // The measuring bit of the run overlay, whatever panel holds it.
        DaxMenuInfo_GetLinks().BenchmarkFlags = [this](UPellWindow*) { return &MeasureFlags; };
        // Keeps each score in order, so a test can check both its value and that it was sent once.
        DaxMenuInfo_GetLinks().AddHarnessScore = [this](float Score) { Scores.push_back(Score); };
        SavedCounters = DaxMenuInfo_GetBenchmarkCounters();
        RecordCommands();
        Game = ConstructObject<UBenchResultTestInput>(Controller);
        Game->AddToRoot();
        Controller->PlayerInput = Game;
    }
    void TearDown() override
    {
        // The controller lets go of the input before it leaves the root set, after which garbage
        // collection may take it.
        Controller->PlayerInput = nullptr;
        Game->RemoveFromRoot();
        DaxMenuInfo_GetBenchmarkCounters() = SavedCounters;
        // Both sets of links hold lambdas that capture this fixture, so they must be gone before
        // it is destroyed.
        DaxMenuInfo_GetLinks() = SavedInfoLinks;
        DaxBenchtitle_GetLinks() = SavedLinks;
        StopMovies();
        appForceHeadless(false);
        FMenuScreenTest::TearDown();
    }

    UDaxMenuTitleloopBenchResultCtrl* FindCtrl()
    {
        return Cast<UDaxMenuTitleloopBenchResultCtrl>(
            Titleloop()->FindScreen(EDaxTitleloopScreen::BenchResult));
    }
    // A run of Frames over Seconds being measured, then the screen opened
    // and run into its result state, the sounds so far taken.
    UDaxMenuTitleloopBenchResultCtrl* OpenAfterRun(int32 Frames, double Seconds)
    {
        // The flag and counters have to stand before SetBenchResult, because opening the screen
        // ends the measurement and the score comes from these counters.
        MeasureFlags = 1;
        DaxMenuInfo_GetBenchmarkCounters().Frames = Frames;
        DaxMenuInfo_GetBenchmarkCounters().Seconds = Seconds;
        Titleloop()->SetBenchResult(1);
        UDaxMenuTitleloopBenchResultCtrl* Ctrl = FindCtrl();
        EXPECT_NE(Ctrl, nullptr);
        // ASSERT_NE works only in a function returning void, so a missing screen is reported by
        // EXPECT and passed on as null for the caller's own ASSERT to stop on.
        if (!Ctrl)
            return nullptr;
        // The bound of 200 frames lets a screen that never reaches the state fail the check below
        // instead of hanging the test.
        for (int32 I = 0; I < 200 && Ctrl->CurrentState != DAXBENCHRESULT_STATE_RESULT; ++I)
            Frame();
        EXPECT_EQ(Ctrl->CurrentState, DAXBENCHRESULT_STATE_RESULT);
        // Discards the sounds of opening, so a later Played() reports only what the test itself
        // caused.
        Played();
        return Ctrl;
    }

    UBenchResultTestInput* Game = nullptr;
    FDaxBenchtitleLinks SavedLinks;
    FDaxMenuInfoLinks SavedInfoLinks;
    FDaxBenchmarkCounters SavedCounters;
    // The BenchmarkFlags link gives out this member's address, so the screen clears the measuring
    // bit right here.
    uint32 MeasureFlags = 0;
    std::vector<float> Scores;
    // The IsRunRequested link reads this at each call, so a test raises or drops the request by
    // setting it between frames.
    bool bRunRequested = false;
};

// ---- Score and digits ----

TEST(DaxBenchResultDigits, TheScoreIsFramesOverSecondsAndItsDigitsAreTruncated)
{
    struct FCase
    {
        double Seconds;
        int32 Frames;
        float Score;
    };
    // The score is frames over seconds: 600 / 20 = 30 and 1 / 2 = 0.5. A time of exactly 0.01 s
    // already counts as none, which also keeps a time of 0 from being divided by.
    const FCase Scores[] = {
        {20.0, 600, 30.0f},                  // 600 frames in 20 s
        {2.0, 1, 0.5f},     {0.01, 5, 0.0f}, // no time above 0.01 s
        {0.0, 5, 0.0f},     {5.0, 0, 0.0f},  // no frame counted
    };
    for (const FCase& C : Scores)
        EXPECT_FLOAT_EQ(DaxBenchResult_Score(C.Seconds, C.Frames), C.Score)
            << C.Seconds << " s, " << C.Frames;

    struct FDigits
    {
        float Score;
        int32 Whole, Tenths, Hundredths;
    };
    // Each digit is cut off, not rounded: 12.345 gives 12, then 3, then 4, and the 5 is lost. The
    // whole part is not split or capped, so 1234.5 keeps 1234.
    const FDigits Digits[] = {
        {59.996f, 59, 9, 9}, // truncated, not rounded to 60.00
        {30.0f, 30, 0, 0},   {0.0f, 0, 0, 0}, {0.999f, 0, 9, 9}, {12.345f, 12, 3, 4}, {1234.5f, 1234, 5, 0},
    };
    for (const FDigits& D : Digits)
    {
        const FDaxScoreDigits Got = DaxBenchResult_Digits(D.Score);
        EXPECT_EQ(Got.Whole, D.Whole) << D.Score;
        EXPECT_EQ(Got.Tenths, D.Tenths) << D.Score;
        EXPECT_EQ(Got.Hundredths, D.Hundredths) << D.Score;
    }
}

TEST_F(DaxBenchResultTest, TheKeyReadTakesTheFirstListInOrderAndEmptiesThemAll)
{
    struct FCase
    {
        const char* Name;
        std::vector<const TCHAR*> Keys;
        const char* Key;
        bool bEscape;
    };
    // The keys are pressed in reverse of the expected priority, so the result cannot come from
    // press order: keyboard, mouse, Xbox pad, game pad. Within the keyboard's list the first key
    // wins, while Escape is reported separately even when it comes second.
    const FCase Cases[] = {
        {"nothing", {}, "None", false},
        {"keyboard first",
         {TEXT("Gamepad_Button_A"), TEXT("LeftMouseButton"), TEXT("Space")},
         "Space",
         false},
        {"escape among the keyboard's", {TEXT("Space"), TEXT("Escape")}, "Space", true},
        {"mouse before the pads",
         {TEXT("Gamepad_Button_A"), TEXT("XboxTypeS_A"), TEXT("LeftMouseButton")},
         "LeftMouseButton",
         false},
        {"Xbox pad before the game pad",
         {TEXT("Gamepad_Button_A"), TEXT("XboxTypeS_A")},
         "XboxTypeS_A",
         false},
    };
    for (const FCase& C : Cases)
    {
        Game->StartHistKey();
        for (const TCHAR* Key : C.Keys)
            Game->Press(Key);
        bool bEscape = false;
        EXPECT_EQ(DaxBenchResult_TakeCapturedKey(Game, &bEscape).ToString().ToUtf8(), C.Key) << C.Name;
        EXPECT_EQ(bEscape, C.bEscape) << C.Name;
        // The lists that were not chosen must be emptied too; a click made together with a key
        // would otherwise act in a later frame.
        EXPECT_TRUE(Game->Pad.empty() && Game->X360.empty() && Game->Mouse.empty() && Game->Other.empty())
            << C.Name;
    }
    // Without an input the read gives None, and the escape result may be left out of the call.
    EXPECT_EQ(DaxBenchResult_TakeCapturedKey(nullptr).ToString().ToUtf8(), "None") << "no game input";
}

// ---- The screen ----

TEST_F(DaxBenchResultTest, OpeningEndsTheMeasurementAndShowsItsScoreInTheResultState)
{
    UDaxMenuTitleloopBenchResultCtrl* Ctrl = OpenAfterRun(600, 20.0);
    ASSERT_NE(Ctrl, nullptr);
    EXPECT_EQ(MeasureFlags & 1u, 0u) << "the measurement ended as the screen opened";
    // One entry means the score was sent once by the time the result state was reached: 600 / 20 =
    // 30.
    EXPECT_EQ(Scores, (std::vector<float>{30.0f})) << "the harness got the run's score";
    UDaxMenuTitleloopBenchResultPanelBg* Background = Ctrl->GetBackground();
    ASSERT_NE(Background, nullptr);
    EXPECT_FLOAT_EQ(Background->Score, 30.0f);
    EXPECT_EQ(Background->Frames, 600);
    EXPECT_FLOAT_EQ(Background->Seconds, 20.0f);
    EXPECT_TRUE(Background->IsActive());
    EXPECT_TRUE(Background->AreLayersBound()) << "bench_and_result";
    EXPECT_EQ(Background->UIScene, Menu->GetUIScene(DAXBENCHRESULT_SCENE));
    EXPECT_TRUE(Ctrl->bMusicPlaying);
    EXPECT_TRUE(Game->bRecording) << "the result state records keys";
    // Thirty frames give the fade time to finish; the screen must still be open after them, since
    // no key was pressed.
    for (int32 I = 0; I < 30; ++I)
        Frame();
    EXPECT_FLOAT_EQ(Windows->GetFadeAlpha(PELLFADE_BLACK), 0.0f) << "faded in from black";
    EXPECT_EQ(Titleloop()->IsBenchResultOpen(), 1) << "waiting for a key";
}

TEST_F(DaxBenchResultTest, KeysBeforeTheResultStateDoNotActAndOneFrameOfKeysActsOnce)
{
    MeasureFlags = 1;
    Titleloop()->SetBenchResult(1);
    UDaxMenuTitleloopBenchResultCtrl* Ctrl = FindCtrl();
    ASSERT_NE(Ctrl, nullptr);
    // A key during the fade-in is not recorded and a list left over from
    // before is emptied on entering the result state.
    Game->bRecording = true;
    // Pressed while recording is on, so the key really sits in a list before the result state
    // begins.
    Game->Press(TEXT("Space"));
    Game->bRecording = false;
    for (int32 I = 0; I < 200 && Ctrl->CurrentState != DAXBENCHRESULT_STATE_RESULT; ++I)
    {
        // Recording is off until the result state turns it on, so these presses must leave nothing
        // behind, however many frames the fade takes.
        Game->Press(TEXT("Enter"));
        Frame();
    }
    ASSERT_EQ(Ctrl->CurrentState, DAXBENCHRESULT_STATE_RESULT);
    Played();
    // A leftover Space or Enter would close the screen and play a sound in one of these frames.
    for (int32 I = 0; I < 5; ++I)
        Frame();
    EXPECT_EQ(Titleloop()->IsBenchResultOpen(), 1) << "no key yet";
    EXPECT_TRUE(Played().empty());

    // One read takes Space from the keyboard list and empties the mouse list with it, so the click
    // causes no second sound.
    Game->Press(TEXT("Space"));
    Game->Press(TEXT("LeftMouseButton"));
    Frame();
    EXPECT_EQ(Played(), (std::vector<int32>{2})) << "two keys of one frame act once";
    EXPECT_EQ(Titleloop()->IsBenchResultOpen(), 0) << "the key closed the screen";
    EXPECT_FLOAT_EQ(Windows->GetFadeAlpha(PELLFADE_BLACK), 1.0f) << "black at once";
    EXPECT_FALSE(Game->bRecording) << "the capture ended with the screen";
    // Closing by key gives no jump command; that belongs to the harness request.
    EXPECT_TRUE(Commands.empty());
}

TEST_F(DaxBenchResultTest, AHarnessRequestJumpsToTheTitleOncePerRequestAndWaitsForNoKey)
{
    UDaxMenuTitleloopBenchResultCtrl* Ctrl = OpenAfterRun(300, 10.0);
    ASSERT_NE(Ctrl, nullptr);
    struct FStep
    {
        const char* Name;
        bool bRequested;
        const TCHAR* Key; // pressed before the frame
        int32 Frames;
        size_t Jumps; // "MJ TTL_0000" given so far
        bool bOpen;
    };
    // A request acts when it is raised, not while it stands: the count goes to 1, stays 1 over ten
    // more frames, and after one frame without a request goes to 2, once in three frames. The last
    // step keeps that request up, so Space neither closes the screen nor adds a jump.
    const FStep Steps[] = {
        {"a request jumps", true, nullptr, 1, 1, true},
        {"the standing request jumps no more", true, nullptr, 10, 1, true},
        {"the request met", false, nullptr, 1, 1, true},
        {"a new request jumps again", true, nullptr, 3, 2, true},
        {"a key under the request is not taken", true, TEXT("Space"), 2, 2, true},
    };
    for (const FStep& S : Steps)
    {
        bRunRequested = S.bRequested;
        if (S.Key)
            Game->Press(S.Key);
        for (int32 I = 0; I < S.Frames; ++I)
            Frame();
        EXPECT_EQ(Commands.size(), S.Jumps) << S.Name;
        EXPECT_EQ(Titleloop()->IsBenchResultOpen() == 1, S.bOpen) << S.Name;
    }
    for (const std::string& Command : Commands)
        EXPECT_EQ(Command, "MJ TTL_0000");
    // Taking a key plays a sound, so silence shows that the Space of the last step was left alone.
    EXPECT_TRUE(Played().empty()) << "no key was taken";
}

TEST_F(DaxBenchResultTest, WithoutAMeasurementTheScoreIsZero)
{
    // With 0 frames in 0 s the score must be a plain 0, not the result of dividing by zero.
    UDaxMenuTitleloopBenchResultCtrl* Ctrl = OpenAfterRun(0, 0.0);
    ASSERT_NE(Ctrl, nullptr);
    ASSERT_NE(Ctrl->GetBackground(), nullptr);
    EXPECT_FLOAT_EQ(Ctrl->GetBackground()->Score, 0.0f);
    const FDaxScoreDigits Digits = DaxBenchResult_Digits(Ctrl->GetBackground()->Score);
    EXPECT_EQ(Digits.Whole + Digits.Tenths + Digits.Hundredths, 0);
}
} // namespace

namespace
{
// The result screen and the run overlay draw from the same scene, so changing an id or a widget's
// class there can break either one.
TEST_F(DaxBenchResultTest, SceneSeventyFiveHoldsTheWidgetsTheResultAndTheOverlayDraw)
{
    UUIScene* Scene = Menu->GetUIScene(DAXBENCHRESULT_SCENE);
    ASSERT_NE(Scene, nullptr);
    EXPECT_NE(Cast<UPellUIAnimPanel>(Scene->FindChildByName(FName(TEXT("bench_and_result")))), nullptr);
    // The result's and the overlay's images and numbers.
    for (int32 Id : {0, 1, 6, 2, 14, 24, 28, 17, 15, 18, 27, 86, 85, 82})
        EXPECT_NE(Cast<UUIImage>(Scene->FindChildById(Id)), nullptr) << "image " << Id;
    // Cast gives null for a widget of another class, so an id that exists but is no number fails
    // as well.
    for (int32 Id : {30, 29, 79, 25, 26, 78, 81, 83, 84})
        EXPECT_NE(Cast<UPellUIBitmapFont>(Scene->FindChildById(Id)), nullptr) << "number " << Id;
}
} // namespace
