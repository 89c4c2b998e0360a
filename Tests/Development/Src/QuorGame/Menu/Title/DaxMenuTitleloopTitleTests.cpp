/*
 * Drives the title screen through its state machine, from boot over the menu to new game, load,
 * settings, quit, the attract loop and the benchmark run. The fixture replaces the game's links
 * with lambdas that record calls or return values the tests set, and OpenToMenu brings a test to
 * the open menu. A state change takes two steps: a frame sets RequestedState, and the next frame
 * makes it CurrentState, which is why many checks run one frame more after a key. Values that
 * outlive a title, such as FirstTitle and MenuReached, are reset around each test, since they
 * decide about skipping and resetting.
 */
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopTitleCtrl.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSaveLoadCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloop.h"
#include "Development/Src/QuorGame/Menu/Title/DaxMenuTitleloopBenchtitle.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Platform/Engine/EngineHooks.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/MenuScreenTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The title opened through the title-loop manager over the menu screens'
// kit: scene 73 of the content tree, the music cue "sys_003", the game's
// links answered by the test (loading rate, the harness's request) and the
// console commands recorded.
class DaxMenuTitleloopTitleTest : public FMenuScreenTest
{
protected:
    // The menu table is filled before RestartMenu, the links are saved before they are replaced,
    // and the values of the run are cleared, so each test starts like a newly started program.
    void SetUp() override
    {
        FMenuScreenTest::SetUp();
        for (UClass* Class : {UDaxMenuTitleloopTitleCtrl::StaticClass(),
                              UDaxMenuTitleloopTitlePanelBlackBg::StaticClass(),
                              UDaxMenuTitleloopTitlePanelCopyright::StaticClass(),
                              UDaxMenuTitleloopTitlePanelMenu::StaticClass(),
                              UDaxMenuTitleloopTitlePanelFenqLogo::StaticClass(),
                              UDaxMenuTitleloopTitlePanelTitleBg::StaticClass(),
                              UDaxMenuTitleloopTitlePanelTitleLogo::StaticClass(),
                              UDaxMenuTitleloopTitlePanelUe3Logo::StaticClass(),
                              UDaxMenuInfoConfigCtrl::StaticClass(), UDaxMenuInfoSaveLoadCtrl::StaticClass(),
                              UDaxMenuInfoSettingCtrl::StaticClass(), UDaxMenuInfoPanelCursor::StaticClass()})
            ASSERT_NE(Class, nullptr);
        // The title's idle time of the menu table: 30 s.
        auto* Table = ConstructObject<UPellMenuData>(
            UPellMenuData::StaticClass(), CreatePackage(TEXT("DEFINE_MENU") + Pell_CurrentLanguageSuffix()),
            FName(TEXT("define_menu")));
        Table->SetCell(DAXTITLE_DEFINE_IDLE, 1, TEXT("30"));
        RestartMenu();
        Music = ConstructObject<USoundCue>(USoundCue::StaticClass(), CreatePackage(TEXT("MUSIC_SYS_00")),
                                           FName(TEXT("sys_003")));
        // A cue without a first node has nothing to play, so it gets a wave.
        Music->FirstNode = ConstructObject<USoundNodeWave>(USoundNodeWave::StaticClass(), Music);

        SavedTitle = DaxMenuTitleloopTitle_GetLinks();
        SavedDriver = DaxBenchtitle_GetLinks();
        SavedInfo = DaxMenuInfo_GetLinks();
        RecordCommands();
        DaxMenuTitleloopTitle_GetRunValues() = {};
        FDaxTitleLinks& Links = DaxMenuTitleloopTitle_GetLinks();
        // The title's links are emptied first, so a link that is not set below stays unset. The
        // driver and info links keep their other members and have single ones replaced.
        Links = {};
        // The lambda reads the member at each call, so a test can hold the boot back and release
        // it later by changing LoadingRate.
        Links.NowLoadingRate = [this] { return LoadingRate; };
        Links.ResetGameWork = [this] { Calls.push_back("reset"); };
        Links.StartNewGame = [this] { Calls.push_back("new game"); };
        Links.LoadGame = [this] { Calls.push_back("load game"); };
        DaxBenchtitle_GetLinks().SetDriverEnabled = [this](bool bOn) { Calls.push_back(bOn ? "driver on" : "driver off"); };
        // Tests switch bRunRequested while the title runs, to play the harness that asks for a run
        // and later ends it.
        DaxBenchtitle_GetLinks().IsRunRequested = [this] { return bRunRequested; };
        DaxMenuInfo_GetLinks().CursorPlaceAt = [this](UPellWindow*, float X, float Y) { Cursors.push_back({X, Y}); };
    }
    // The replaced links capture this fixture and must not outlive it, so the saved ones go back
    // before the base class tears down.
    void TearDown() override
    {
        StopMovies();
        // The player ends movies in its own tick, so it gets one of zero length after the stop.
        GetFullScreenMovie().GameThreadTick(0.0f);
        DaxMenuTitleloopTitle_GetLinks() = SavedTitle;
        DaxBenchtitle_GetLinks() = SavedDriver;
        DaxMenuInfo_GetLinks() = SavedInfo;
        DaxMenuTitleloopTitle_GetRunValues() = {};
        FMenuScreenTest::TearDown();
    }

    // Opens the title without running a frame; the controller is looked up by the handle the
    // manager keeps. The result may be null, so callers assert on it.
    UDaxMenuTitleloopTitleCtrl* Open()
    {
        Titleloop()->SetTitle(1);
        auto* Ctrl = Windows->FindWindow<UDaxMenuTitleloopTitleCtrl>(Titleloop()->TitleHandle);
        EXPECT_NE(Ctrl, nullptr);
        return Ctrl;
    }
    // Frames until the controller is in state S (at most about 20 s).
    bool Until(UDaxMenuTitleloopTitleCtrl* Ctrl, uint8 S, int32 MaxFrames = 600)
    {
        // The state is tested before each frame, so a controller that is already in S runs none.
        for (int32 I = 0; I < MaxFrames && Ctrl->CurrentState != S; ++I)
            Frame();
        // The loop also ends when its frames run out, so the state is compared once more.
        return Ctrl->CurrentState == S;
    }
    // The title on its menu with the menu panel open and the sounds taken.
    UDaxMenuTitleloopTitleCtrl* OpenToMenu()
    {
        // Reaching the menu also sets MenuReached, so every test that starts here has the skip
        // keys active.
        UDaxMenuTitleloopTitleCtrl* Ctrl = Open();
        if (!Ctrl)
            return nullptr;
        EXPECT_TRUE(Until(Ctrl, DAXTITLE_STATE_MENU));
        // The state can become the menu while its panel is still opening; up to two seconds are
        // given for the animation.
        for (int32 I = 0; I < 60 && !Ctrl->IsPanelOpen(DAXTITLE_SLOT_MENU); ++I)
            Frame();
        EXPECT_TRUE(Ctrl->IsPanelOpen(DAXTITLE_SLOT_MENU));
        // Drops the sounds recorded so far, so that a test sees those of its own keys.
        Played();
        return Ctrl;
    }
    int32 Count(const std::vector<std::string>& List, const std::string& Item) const
    {
        return int32(std::count(List.begin(), List.end(), Item));
    }
    // The visible panels of the controller's slots, as a bit set.
    uint32 ShownSlots(const UDaxMenuTitleloopTitleCtrl* Ctrl, uint8 S) const
    {
        // Bit N stands for slot N. The state is passed in and need not be the current one, so the
        // whole table can be asked without running the state machine.
        uint32 Bits = 0;
        for (int32 Slot = 0; Slot < 7; ++Slot)
            if (Ctrl->IsPanelShown(Slot, S))
                Bits |= 1u << Slot;
        return Bits;
    }

    USoundCue* Music = nullptr;
    // A rate of 1 means the loading screen is done, so by default the boot goes straight on.
    float LoadingRate = 1.0f;
    bool bRunRequested = false;
    // The link calls in the order they came, as short words that Count looks up.
    std::vector<std::string> Calls;
    std::vector<FVector2D> Cursors;
    FDaxTitleLinks SavedTitle;
    FDaxBenchtitleLinks SavedDriver;
    FDaxMenuInfoLinks SavedInfo;
};

// One bit per slot in the layout of ShownSlots, so the expected panels of a state can be written
// as a sum of names.
constexpr uint32 Black = 1u << DAXTITLE_SLOT_BLACK_BG;
constexpr uint32 Copyright = 1u << DAXTITLE_SLOT_COPYRIGHT;
constexpr uint32 MenuPanel = 1u << DAXTITLE_SLOT_MENU;
constexpr uint32 Maker = 1u << DAXTITLE_SLOT_MAKER_LOGO;
constexpr uint32 TitleBg = 1u << DAXTITLE_SLOT_TITLE_BG;
constexpr uint32 Logo = 1u << DAXTITLE_SLOT_TITLE_LOGO;
constexpr uint32 EngineLogo = 1u << DAXTITLE_SLOT_ENGINE_LOGO;

// No frame runs here, so the panels, the black fade and the cursor on the load item all have to
// come from opening alone.
TEST_F(DaxMenuTitleloopTitleTest, OpeningMakesSevenPanelsOnSceneSeventyThreeBlackAtOnce)
{
    UDaxMenuTitleloopTitleCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    // A second request to open must leave the controller that is already there in place.
    Titleloop()->SetTitle(1);
    EXPECT_EQ(Windows->FindWindow<UDaxMenuTitleloopTitleCtrl>(Titleloop()->TitleHandle), Ctrl) << "one controller";
    ASSERT_NE(Ctrl->GetUIScene(), nullptr);
    EXPECT_EQ(Ctrl->GetUIScene(), Menu->GetUIScene(DAXTITLE_SCENE));
    EXPECT_EQ(Ctrl->Cursor, DAXTITLE_ITEM_LOAD);
    EXPECT_EQ(Windows->GetFadeAlpha(1), 1.0f) << "black at once";
    EXPECT_EQ(Ctrl->MusicCue, Music);
    const struct
    {
        int32 Slot;
        uint8 Layer;
    } Cases[] = {{DAXTITLE_SLOT_BLACK_BG, 6},   {DAXTITLE_SLOT_COPYRIGHT, 5},  {DAXTITLE_SLOT_MENU, 5},
                 {DAXTITLE_SLOT_MAKER_LOGO, 7}, {DAXTITLE_SLOT_TITLE_BG, 4},   {DAXTITLE_SLOT_TITLE_LOGO, 5},
                 {DAXTITLE_SLOT_ENGINE_LOGO, 7}};
    for (const auto& Case : Cases)
    {
        UPellMenuScreenPanel* Panel = Ctrl->FindPanel(Case.Slot);
        ASSERT_NE(Panel, nullptr) << Case.Slot;
        EXPECT_EQ(Panel->GetLayer(), Case.Layer) << Case.Slot;
        EXPECT_TRUE(Panel->AreLayersBound()) << "scene 73 holds the animations of slot " << Case.Slot;
        EXPECT_EQ(Panel->UIScene, Ctrl->GetUIScene());
    }
    // The seven panels fill slots 0 to 6; the handle after them stays at -1, which means no panel.
    EXPECT_EQ(Ctrl->PanelHandles[7], -1);
}

TEST_F(DaxMenuTitleloopTitleTest, VisibilityFollowsTheStateTableAndTheRebootMessage)
{
    UDaxMenuTitleloopTitleCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    const struct
    {
        uint8 State;
        uint32 Shown;
        uint32 WhileReboot;
    } Cases[] = {
        {0, Black, Black | TitleBg},
        {1, Black, Black | TitleBg},
        {2, Black | TitleBg, Black | TitleBg},
        {3, Copyright | MenuPanel | TitleBg | Logo, TitleBg},
        {4, Copyright | MenuPanel | TitleBg | Logo, TitleBg},
        {5, TitleBg, TitleBg},
        {14, TitleBg, TitleBg},
        {15, Black | TitleBg, Black | TitleBg},
        {16, Black | TitleBg, Black | TitleBg},
        {17, Black | Maker | TitleBg, Black | Maker | TitleBg},
        {18, Black | TitleBg, Black | TitleBg},
        {19, Black | TitleBg | EngineLogo, Black | TitleBg | EngineLogo},
        {20, Black | TitleBg, Black | TitleBg},
        {21, TitleBg, TitleBg},
        {22, TitleBg, TitleBg},
        {25, 0, TitleBg},
    };
    for (const auto& Case : Cases)
    {
        Ctrl->RebootMessage = -1;
        EXPECT_EQ(ShownSlots(Ctrl, Case.State), Case.Shown) << "state " << int32(Case.State);
        // Any number other than -1 counts as a message here; 7 belongs to no real window.
        Ctrl->RebootMessage = 7;
        EXPECT_EQ(ShownSlots(Ctrl, Case.State), Case.WhileReboot) << "reboot, state " << int32(Case.State);
    }
    // The made-up handle is taken back, so that closing the title does not meet it.
    Ctrl->RebootMessage = -1;
}

// The first title of a run waits in its boot state while the loading rate is below 1, runs fast
// and skips the reset. FirstTitle then turns 0, so the second title resets the game's work and
// runs at normal speed.
TEST_F(DaxMenuTitleloopTitleTest, BootWaitsForTheLoadingScreenAndTheFirstTitleKeepsTheGame)
{
    LoadingRate = 0.5f;
    UDaxMenuTitleloopTitleCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    for (int32 I = 0; I < 20; ++I)
        Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_BOOT) << "the loading screen is not done";
    EXPECT_TRUE(Ctrl->Flags & DAXTITLE_FAST) << "the first boot runs its panels fast";
    LoadingRate = 1.0f;
    ASSERT_TRUE(Until(Ctrl, DAXTITLE_STATE_MENU));
    EXPECT_EQ(Count(Calls, "reset"), 0) << "the program has just started: nothing to reset";
    EXPECT_EQ(Count(Calls, "driver on"), 1) << "the OpenAutomate driver hears of the title once";
    EXPECT_EQ(DaxMenuTitleloopTitle_GetRunValues().FirstTitle, 0);
    EXPECT_EQ(DaxMenuTitleloopTitle_GetRunValues().MenuReached, 1);
    EXPECT_TRUE(Ctrl->bMusicPlaying);
    EXPECT_FALSE(FindAudioComponents(Controller, Music).empty()) << "sys_003 plays on the player controller";

    // A second title in the same run resets the game (config included).
    Titleloop()->SetTitle(0);
    // One second lets the first title finish closing before another is opened.
    for (int32 I = 0; I < 30; ++I)
        Frame();
    UDaxMenuTitleloopTitleCtrl* Again = Open();
    ASSERT_NE(Again, nullptr);
    ASSERT_TRUE(Until(Again, DAXTITLE_STATE_FADE_IN));
    EXPECT_EQ(Count(Calls, "reset"), 1);
    EXPECT_FALSE(Again->Flags & DAXTITLE_FAST);
}

// Uses Open and not OpenToMenu, because reaching the menu would set MenuReached and with it allow
// skipping.
TEST_F(DaxMenuTitleloopTitleTest, SkipKeysCountOnlyOnceTheMenuWasReached)
{
    UDaxMenuTitleloopTitleCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    ASSERT_TRUE(Until(Ctrl, DAXTITLE_STATE_INTRO));
    Press(DAXTITLE_KEY_DECIDE);
    EXPECT_FALSE(Ctrl->IsSkipKey());
    EXPECT_FALSE(Ctrl->Flags & DAXTITLE_FAST) << "before the menu, decide does not skip";
    // Set by hand, so the same controller can be asked again with nothing else changed.
    DaxMenuTitleloopTitle_GetRunValues().MenuReached = 1;
    for (uint8 Key : {DAXTITLE_KEY_DECIDE, DAXTITLE_KEY_CANCEL, DAXTITLE_KEY_PAUSE})
    {
        // The keys are written straight into the pressed set and no frame runs, so IsSkipKey is
        // asked alone and the state cannot change meanwhile.
        Pressed = {Key};
        EXPECT_TRUE(Ctrl->IsSkipKey()) << int32(Key);
    }
    Pressed = {DAXTITLE_KEY_UP};
    EXPECT_FALSE(Ctrl->IsSkipKey());
    Pressed.clear();
}

// A held key moves the cursor but stops at row 0 or 3; a fresh press goes on to the other end.
// From 3, down stays at 3 when held and gives 0 when pressed anew.
TEST_F(DaxMenuTitleloopTitleTest, TheCursorStopsAtAnEndWhileHeldAndWrapsOnAFreshPress)
{
    UDaxMenuTitleloopTitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    const FCursorMove Cases[] = {
        {1, DAXTITLE_KEY_DOWN, false, 2}, {2, DAXTITLE_KEY_UP, false, 1},   {3, DAXTITLE_KEY_DOWN, false, 3},
        {3, DAXTITLE_KEY_DOWN, true, 0},  {0, DAXTITLE_KEY_UP, false, 0},   {0, DAXTITLE_KEY_UP, true, 3},
        {1, DAXTITLE_KEY_UP, true, 0},    {2, DAXTITLE_KEY_DOWN, true, 3},
    };
    for (const auto& Case : Cases)
    {
        Ctrl->Cursor = Case.From;
        // Starting from 0 keeps the five idle seconds well below the limit of 30, whatever the
        // case before left behind.
        Ctrl->StateTime = 0.0f;
        Frame({}, 5.0f); // idle time passes
        const float Idle = Ctrl->StateTime;
        Case.bFresh ? Press(Case.Key) : Hold(Case.Key);
        EXPECT_EQ(Ctrl->Cursor, Case.To) << Case.From << " key " << int32(Case.Key) << " fresh " << Case.bFresh;
        // A wrap counts as a move, with sound and idle restart; a stop at the end gives neither,
        // so a key held there does not keep the attract loop away.
        const bool bMoved = Case.From != Case.To;
        EXPECT_EQ(Played(), bMoved ? std::vector<int32>{DAXTITLE_SOUND_CURSOR} : std::vector<int32>{});
        EXPECT_EQ(Ctrl->StateTime < Idle, bMoved) << "the idle time restarts only on a move";
    }
    EXPECT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_MENU);
}

// With an idle limit of 30, a step of 29 seconds leaves the menu alone and a further 2 pass the
// limit. The loop then has to visit each state once, in the given order, before the menu returns.
TEST_F(DaxMenuTitleloopTitleTest, LeftAloneTheMenuRunsTheAttractLoopBackToTheMenu)
{
    UDaxMenuTitleloopTitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    const float Idle = Menu->Resources.GetConstants().GetDefineMenuFloat(DAXTITLE_DEFINE_IDLE);
    ASSERT_GT(Idle, 0.0f);
    Frame({}, Idle - 1.0f);
    EXPECT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_MENU);
    Frame({}, 2.0f);
    EXPECT_EQ(Ctrl->RequestedState, DAXTITLE_STATE_DEMO_FADE);
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_DEMO_FADE);
    EXPECT_FALSE(Ctrl->bMusicPlaying);
    // The demo movie has no file here: it ends at the player's next tick,
    // and the logos follow.
    std::vector<uint8> Seen;
    for (int32 I = 0; I < 900 && Ctrl->CurrentState != DAXTITLE_STATE_MENU; ++I)
    {
        Frame();
        // The movie player is not moved on by Frame, so it is ticked here by the same 1/30 s;
        // without it the demo state would wait for its movie.
        GetFullScreenMovie().GameThreadTick(1.0f / 30.0f);
        // A state lasts many frames, so it is noted just when it differs from the last one noted.
        if (Seen.empty() || Seen.back() != Ctrl->CurrentState)
            Seen.push_back(Ctrl->CurrentState);
    }
    EXPECT_EQ(Seen, (std::vector<uint8>{DAXTITLE_STATE_DEMO_FADE, DAXTITLE_STATE_DEMO_MOVIE, DAXTITLE_STATE_MAKER_LOGO,
                                       DAXTITLE_STATE_MAKER_LOGO_GAP, DAXTITLE_STATE_ENGINE_LOGO,
                                       DAXTITLE_STATE_ENGINE_LOGO_GAP, DAXTITLE_STATE_INTRO,
                                       DAXTITLE_STATE_MENU_REVEAL, DAXTITLE_STATE_MENU}));
    EXPECT_TRUE(Ctrl->bMusicPlaying) << "back on the menu the music starts again";
}

TEST_F(DaxMenuTitleloopTitleTest, ASkipDuringALogoGoesBackToTheIntro)
{
    UDaxMenuTitleloopTitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    // The state is requested directly, which saves waiting through the idle time and the demo
    // movie. The skip works because OpenToMenu has already set MenuReached.
    Ctrl->RequestState(DAXTITLE_STATE_ENGINE_LOGO);
    Frame();
    ASSERT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_ENGINE_LOGO);
    Press(DAXTITLE_KEY_CANCEL);
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_INTRO);
    EXPECT_TRUE(Ctrl->Flags & DAXTITLE_FAST);
    // The panels finish their animations at once while fast.
    UPellMenuScreenPanel* Panel = Ctrl->FindPanel(DAXTITLE_SLOT_TITLE_BG);
    ASSERT_NE(Panel, nullptr);
    // One frame has to be enough for the background to be fully open, which at normal speed its
    // animation would not guarantee.
    Frame();
    EXPECT_EQ(Panel->GetState(), PELLWINDOW_OPEN);
}

TEST_F(DaxMenuTitleloopTitleTest, DecideStartsEachItemsPathWithItsSound)
{
    const struct
    {
        int32 Item;
        uint8 Next;
        bool bFast;
    } Cases[] = {
        {DAXTITLE_ITEM_NEWGAME, DAXTITLE_STATE_NEWGAME_HIDE, false},
        {DAXTITLE_ITEM_LOAD, DAXTITLE_STATE_LOAD, false},
        {DAXTITLE_ITEM_SYSTEM, DAXTITLE_STATE_SYSTEM, false},
        {DAXTITLE_ITEM_QUIT, DAXTITLE_STATE_QUIT, true},
    };
    for (const auto& Case : Cases)
    {
        UDaxMenuTitleloopTitleCtrl* Ctrl = OpenToMenu();
        ASSERT_NE(Ctrl, nullptr);
        Ctrl->Cursor = Case.Item;
        // The flag is set beforehand to show which choices clear it: new game, load and settings
        // do, quit leaves it standing.
        Ctrl->Flags |= DAXTITLE_FAST;
        // The press makes the request, and the frame after it enters the new state.
        Press(DAXTITLE_KEY_DECIDE);
        Frame();
        EXPECT_EQ(Ctrl->CurrentState, Case.Next) << Case.Item;
        EXPECT_EQ(bool(Ctrl->Flags & DAXTITLE_FAST), Case.bFast) << Case.Item;
        EXPECT_EQ(Played(), std::vector<int32>{DAXTITLE_SOUND_DECIDE}) << Case.Item;
        // Whichever screen the item opened is closed here, since the next case needs the menu to
        // itself.
        Info()->SetConfigOpen(false);
        Info()->SetSaveLoadOpen(false);
        Info()->SetSettingOpen(false);
        Titleloop()->SetTitle(0);
        for (int32 I = 0; I < 30; ++I)
            Frame();
    }
}

// The menu panels have to be hidden first, and then the config screen opens. The controller learns
// of its closing by asking, and tells a cancel from an OK by the cancelled flag.
TEST_F(DaxMenuTitleloopTitleTest, NewGameOpensTheConfigScreenAndACancelReturnsToTheMenu)
{
    UDaxMenuTitleloopTitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    Ctrl->Cursor = DAXTITLE_ITEM_NEWGAME;
    Press(DAXTITLE_KEY_DECIDE);
    ASSERT_TRUE(Until(Ctrl, DAXTITLE_STATE_NEWGAME_CONFIG, 120));
    for (int32 I = 0; I < 60 && !Info()->IsConfigOpen(); ++I)
        Frame();
    ASSERT_TRUE(Info()->IsConfigOpen()) << "opened once the menu panels are hidden";
    EXPECT_TRUE(Ctrl->AreHidden({DAXTITLE_SLOT_COPYRIGHT, DAXTITLE_SLOT_MENU, DAXTITLE_SLOT_TITLE_LOGO}));
    EXPECT_TRUE(Info()->m_MenuFlags & DAXMENUINFO_INFO_ALWAYS) << "the modal-screen flag";
    // The player leaves the config screen by cancel.
    Info()->SetConfigOpen(false);
    // The flag is set by hand because SetConfigOpen does not say how the screen was left; without
    // it the close would count as OK and start the game.
    Info()->m_MenuFlags |= DAXMENUINFO_CONFIG_CANCELLED;
    // The first frame notices the closed screen and requests the menu, and the second enters it.
    Frame();
    Frame();
    EXPECT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_MENU);
    EXPECT_TRUE(Ctrl->Flags & DAXTITLE_FAST);
    EXPECT_FALSE(Info()->m_MenuFlags & DAXMENUINFO_INFO_ALWAYS);
    EXPECT_EQ(Count(Calls, "new game"), 0);
}

// Closing the config screen without the cancelled flag means OK. The title then stops its music,
// fades out, starts the game and closes itself.
TEST_F(DaxMenuTitleloopTitleTest, NewGameFadesToWhiteStartsTheGameAndClosesTheTitle)
{
    UDaxMenuTitleloopTitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    // The manager sets its own handle to -1 at the end, so a copy is needed to find the window
    // that is still closing.
    const int32 Handle = Titleloop()->TitleHandle;
    Ctrl->Cursor = DAXTITLE_ITEM_NEWGAME;
    Press(DAXTITLE_KEY_DECIDE);
    for (int32 I = 0; I < 120 && !Info()->IsConfigOpen(); ++I)
        Frame();
    ASSERT_TRUE(Info()->IsConfigOpen());
    Info()->SetConfigOpen(false); // left by OK
    ASSERT_TRUE(Until(Ctrl, DAXTITLE_STATE_NEWGAME_FADE, 10));
    EXPECT_FALSE(Ctrl->bMusicPlaying);
    EXPECT_EQ(Windows->GetFadeOutKind(), 0) << "to white";
    // The last step asks for the end state and has the manager close the
    // title, which stops its state machine there.
    for (int32 I = 0; I < 200 && Ctrl->RequestedState != DAXTITLE_STATE_DONE; ++I)
        Frame();
    ASSERT_EQ(Ctrl->RequestedState, DAXTITLE_STATE_DONE);
    EXPECT_EQ(Count(Calls, "new game"), 1);
    EXPECT_EQ(Count(Calls, "reset"), 1) << "past the first menu a new game resets the game's work";
    EXPECT_EQ(Titleloop()->TitleHandle, -1) << "the title closed itself";
    EXPECT_EQ(Titleloop()->IsTitleOpen(), 0);
    EXPECT_NE(Windows->FindWindow(Handle), nullptr) << "it closes through its animation";
}

// The left case comes first, as it returns to a menu that can be closed and opened again; the
// other one ends the title.
TEST_F(DaxMenuTitleloopTitleTest, LoadReturnsToTheMenuWhenLeftAndStartsTheSaveOtherwise)
{
    for (bool bLeft : {true, false})
    {
        UDaxMenuTitleloopTitleCtrl* Ctrl = OpenToMenu();
        ASSERT_NE(Ctrl, nullptr);
        Ctrl->Cursor = DAXTITLE_ITEM_LOAD;
        Press(DAXTITLE_KEY_DECIDE);
        for (int32 I = 0; I < 120 && !Info()->IsSaveLoadOpen(); ++I)
            Frame();
        ASSERT_TRUE(Info()->IsSaveLoadOpen()) << bLeft;
        Info()->SetSaveLoadOpen(false);
        // The left flag alone separates the two ways: with it the menu returns, and without it the
        // closed screen means that a save was chosen. The second pass relies on the flag no longer
        // standing.
        if (bLeft)
            Info()->m_MenuFlags |= DAXMENUINFO_SAVELOAD_LEFT;
        Frame();
        Frame();
        if (bLeft)
        {
            EXPECT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_MENU);
            EXPECT_TRUE(Ctrl->Flags & DAXTITLE_FAST);
            Titleloop()->SetTitle(0);
            for (int32 I = 0; I < 30; ++I)
                Frame();
            continue;
        }
        ASSERT_TRUE(Until(Ctrl, DAXTITLE_STATE_LOAD_FADE, 2));
        EXPECT_EQ(Windows->GetFadeOutKind(), 1) << "to black";
        for (int32 I = 0; I < 200 && Ctrl->RequestedState != DAXTITLE_STATE_DONE; ++I)
            Frame();
        ASSERT_EQ(Ctrl->RequestedState, DAXTITLE_STATE_DONE);
        EXPECT_EQ(Count(Calls, "load game"), 1);
        EXPECT_EQ(Titleloop()->TitleHandle, -1);
    }
}

// Both passes close the settings screen; the restart flag decides what follows. Without it the
// menu is revealed again, and with it a message opens and the program quits once that message is
// closed.
TEST_F(DaxMenuTitleloopTitleTest, SettingsReturnToTheRevealOrShowTheRebootMessageThenQuit)
{
    for (bool bRestart : {false, true})
    {
        UDaxMenuTitleloopTitleCtrl* Ctrl = OpenToMenu();
        ASSERT_NE(Ctrl, nullptr);
        Ctrl->Cursor = DAXTITLE_ITEM_SYSTEM;
        Press(DAXTITLE_KEY_DECIDE);
        Frame();
        ASSERT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_SYSTEM);
        ASSERT_TRUE(Info()->IsSettingOpen());
        Info()->SetSettingOpen(false);
        if (bRestart)
            Info()->m_MenuFlags |= DAXMENUINFO_RESTART_NEEDED;
        // A single frame has to notice the closed screen, take the restart flag and open the
        // message.
        Frame();
        if (!bRestart)
        {
            Frame();
            EXPECT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_MENU_REVEAL);
            EXPECT_TRUE(Commands.empty());
            Titleloop()->SetTitle(0);
            for (int32 I = 0; I < 30; ++I)
                Frame();
            continue;
        }
        EXPECT_FALSE(Info()->IsRestartNeeded()) << "the report is taken";
        // The handle is kept because the controller sets its own to -1 when the message is gone.
        const int32 Message = Ctrl->RebootMessage;
        ASSERT_GT(Message, 0);
        EXPECT_NE(Windows->FindWindow<UPellSystemMessageWindow>(Message), nullptr);
        // Ten frames show that the program does not quit by itself while the message stands.
        for (int32 I = 0; I < 10; ++I)
            Frame();
        EXPECT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_MENU_REVEAL);
        // The state is the one that normally reveals the menu; the set RebootMessage is what keeps
        // the panel hidden.
        EXPECT_TRUE(Ctrl->IsPanelHidden(DAXTITLE_SLOT_MENU)) << "the menu stays hidden under the message";
        EXPECT_TRUE(Commands.empty());
        Windows->FindWindow(Message)->Close();
        for (int32 I = 0; I < 60 && Commands.empty(); ++I)
            Frame();
        EXPECT_EQ(Commands, std::vector<std::string>{"QUIT"});
        EXPECT_EQ(Ctrl->RebootMessage, -1);
    }
}

// Reply 1 goes back to the menu and reply 0 quits. The quitting pass comes last because it ends in
// the done state.
TEST_F(DaxMenuTitleloopTitleTest, QuitAsksAndEitherReturnsFastOrEndsTheProgram)
{
    for (int32 Reply : {1, 0})
    {
        UDaxMenuTitleloopTitleCtrl* Ctrl = OpenToMenu();
        ASSERT_NE(Ctrl, nullptr);
        Ctrl->Cursor = DAXTITLE_ITEM_QUIT;
        Press(DAXTITLE_KEY_DECIDE);
        // The dialog comes some frames after the key, so its handle is polled; a value above 0
        // means it is open.
        for (int32 I = 0; I < 60 && Ctrl->QuitDialog <= 0; ++I)
            Frame();
        ASSERT_GT(Ctrl->QuitDialog, 0) << "asked once the menu panels are hidden";
        auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Ctrl->QuitDialog);
        ASSERT_NE(Dialog, nullptr);
        Answer(Ctrl->QuitDialog, Reply);
        // One frame takes the answer, drops the dialog's handle and enters the next state.
        Frame();
        EXPECT_EQ(Ctrl->QuitDialog, -1);
        if (Reply == 1)
        {
            EXPECT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_MENU_REVEAL);
            EXPECT_TRUE(Ctrl->Flags & DAXTITLE_FAST);
            EXPECT_TRUE(Commands.empty());
            Titleloop()->SetTitle(0);
            for (int32 I = 0; I < 30; ++I)
                Frame();
            continue;
        }
        EXPECT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_DONE);
        EXPECT_EQ(Commands, std::vector<std::string>{"QUIT"});
    }
}

// The start is tied to the request's beginning: ten frames with the request standing give one
// command. A frame without it arms the start again, so the later request gives a second one.
TEST_F(DaxMenuTitleloopTitleTest, AHarnessRequestStartsTheBenchmarkOnceAndBlocksTheMenu)
{
    UDaxMenuTitleloopTitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    bRunRequested = true;
    // The down key also shows that input is ignored meanwhile; otherwise the cursor would leave
    // the load item.
    for (int32 I = 0; I < 10; ++I)
        Press(DAXTITLE_KEY_DOWN);
    EXPECT_EQ(Commands, std::vector<std::string>{"MJ BNC_0101"}) << "once for the request, not every frame";
    EXPECT_EQ(Ctrl->Cursor, DAXTITLE_ITEM_LOAD) << "nothing else while the run is requested";
    EXPECT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_MENU);
    EXPECT_GT(Info()->m_BenchmarkPanel, 0) << "the measurement started";
    // The run ends (the measurement stop clears the request); a new one starts again.
    bRunRequested = false;
    Press(DAXTITLE_KEY_DOWN);
    EXPECT_EQ(Ctrl->Cursor, 2);
    bRunRequested = true;
    // Two frames with the new request must again add a single command.
    Frame();
    Frame();
    EXPECT_EQ(Commands, (std::vector<std::string>{"MJ BNC_0101", "MJ BNC_0101"}));
}

// Opens the title without OpenToMenu, so that the frames in which the menu is revealed can be
// watched one by one.
TEST_F(DaxMenuTitleloopTitleTest, TheMenuPanelPlacesTheSharedCursorOnlyInTheMenuState)
{
    UDaxMenuTitleloopTitleCtrl* Ctrl = Open();
    ASSERT_NE(Ctrl, nullptr);
    ASSERT_TRUE(Until(Ctrl, DAXTITLE_STATE_MENU_REVEAL));
    while (Ctrl->CurrentState == DAXTITLE_STATE_MENU_REVEAL)
    {
        Frame();
        // The frame may just have entered the menu state, where the cursor may already be placed,
        // so the state is asked again before the check.
        if (Ctrl->CurrentState == DAXTITLE_STATE_MENU_REVEAL)
        {
            EXPECT_TRUE(Cursors.empty()) << "the cursor does not follow the menu's own opening";
        }
    }
    ASSERT_EQ(Ctrl->CurrentState, DAXTITLE_STATE_MENU);
    Frame();
    ASSERT_FALSE(Cursors.empty());
    // The last recorded place counts, as the cursor may be placed again in each frame.
    const FVector2D Load = Cursors.back();
    Press(DAXTITLE_KEY_DOWN);
    ASSERT_EQ(Ctrl->Cursor, DAXTITLE_ITEM_SYSTEM);
    const FVector2D System = Cursors.back();
    EXPECT_EQ(System.X, Load.X);
    EXPECT_EQ(System.Y - Load.Y, 44.0f) << "one row of the list further down";
}

// The rows lie 44 apart, 40 high with a gap of 4, starting at 420. With the cursor on row 2 the
// bar is at 420 + 2 * 44 = 508, and on row 0 it is at 420.
TEST_F(DaxMenuTitleloopTitleTest, TheMenuDrawsFourRowsAndTheCursorBarOnlyOnTheCursorsRow)
{
    UDaxMenuTitleloopTitleCtrl* Ctrl = OpenToMenu();
    ASSERT_NE(Ctrl, nullptr);
    for (int32 Row : {2, 0})
    {
        Ctrl->Cursor = Row;
        // Takes away what earlier frames drew, so the lists below hold the tiles of one frame.
        Glyphs();
        Frame();
        std::vector<float> Plates, Bars;
        for (const FDrawnGlyph& Tile : Glyphs())
        {
            // The plates and the bar share their x, width and height, which sorts out every other
            // tile; their alpha then tells the two apart.
            if (Tile.X != 480.0f || Tile.W != 320.0f || Tile.H != 40.0f)
                continue;
            // The plate is dark blue, the bar light blue and half clear (scene 73).
            (Tile.Color.A < 0.6f ? Bars : Plates).push_back(Tile.Y);
        }
        EXPECT_EQ(Plates, (std::vector<float>{420.0f, 464.0f, 508.0f, 552.0f})) << Row;
        EXPECT_EQ(Bars, std::vector<float>{420.0f + 44.0f * float(Row)}) << Row;
    }
}

// Two of the four label textures exist, so the test covers both a texture that is found and one
// that is missing.
TEST_F(DaxMenuTitleloopTitleTest, TheMenuLoadsItsLabelTexturesFromTheLanguagePackage)
{
    const FString Kept = appGetLanguage();
    appSetLanguage(TEXT("us"));
    EXPECT_EQ(DaxMenuTitleloopTitle_ItemPackage(), FString(TEXT("MENU_1080_00_US")));
    // The package and its textures are made before Open(), because the menu panel looks them up
    // while it is created.
    UPackage* Package = CreatePackage(TEXT("MENU_1080_00_US"));
    auto* NewGame = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Package, FName(TEXT("me1v_title_newgame01a")));
    auto* Quit = ConstructObject<UTexture2D>(UTexture2D::StaticClass(), Package, FName(TEXT("me1v_title_quitgame01a")));
    UDaxMenuTitleloopTitleCtrl* Ctrl = Open();
    // Put back before the first assertion that can leave the test, so a failure does not pass the
    // changed language on to later tests.
    appSetLanguage(Kept);
    ASSERT_NE(Ctrl, nullptr);
    auto* Panel = Cast<UDaxMenuTitleloopTitlePanelMenu>(Ctrl->FindPanel(DAXTITLE_SLOT_MENU));
    ASSERT_NE(Panel, nullptr);
    ASSERT_EQ(Panel->ItemTextures.size(), 4u);
    EXPECT_EQ(Panel->ItemTextures[0], NewGame);
    EXPECT_EQ(Panel->ItemTextures[1], nullptr) << "a missing texture leaves the widget's own";
    EXPECT_EQ(Panel->ItemTextures[2], nullptr);
    EXPECT_EQ(Panel->ItemTextures[3], Quit);
}
} // namespace
