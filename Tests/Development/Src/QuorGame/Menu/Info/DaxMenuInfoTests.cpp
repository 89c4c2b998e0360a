/*
 * Drives the info menu manager and checks the windows it opens, its quit, sign-out and auto-save
 * flows, and its frame-time benchmark. The fixture fills the manager's link table with scripted
 * slots: a test sets a member such as MapJumpState or AutoSavePoll, makes a call, then reads what
 * the slots recorded in Calls, Scores or CursorPlaces. Benchmark time comes from a fake clock that
 * Frame advances before each sample, while Run lets windows finish opening or closing. The links,
 * counters, frame log and time hooks are global, so TearDown restores or clears them.
 */
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoScreenLinks.h"
#include "Development/Src/QuorGame/Window/PellConfirmDialog.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Platform/Core/PlatformTime.h"
#include "Platform/Engine/BenchmarkLog.h"
#include "Platform/Engine/ForceFeedback.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/Interp.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Tests/Development/Src/QuorGame/Window/PellCommonWindowsTestKit.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

// The kit's controller, defined once per test program.
IMPLEMENT_CLASS(APellTestPauseController)

// A player controller that takes the force-feedback stop event and keeps
// the values it was sent.
class ADaxInfoTestFeedbackController : public APlayerController
{
    DECLARE_CLASS(ADaxInfoTestFeedbackController, APlayerController, CLASS_None, Engine)
public:
    static inline std::vector<int32> StopValues;
};
IMPLEMENT_CLASS(ADaxInfoTestFeedbackController)

namespace
{
double GFakeNow = 100.0;
double FakeSeconds()
{
    return GFakeNow;
}

// The manager over a window manager and a menu manager, with its panel
// slots recording what reaches each panel and the game's slots scripted.
class DaxMenuInfoTest : public FPellCommonWindowTest
{
protected:
    void SetUp() override
    {
        FPellCommonWindowTest::SetUp();
        SavedLinks = DaxMenuInfo_GetLinks();
        DaxMenuInfo_GetLinks() = {};
        // The screen links go in first and the scripted slots after them, so a scripted slot wins
        // where both fill the same one. The lambdas capture this fixture, so the saved table must
        // come back before the fixture is destroyed.
        DaxMenuInfoScreens_InstallLinks();
        FDaxMenuInfoLinks& L = DaxMenuInfo_GetLinks();
        L.IsBenchmarkMap = [this] { return bBenchmarkMap; };
        L.GetMapJumpState = [this] { return MapJumpState; };
        L.SetModalPause = [this](bool bOn) { Calls.push_back(bOn ? "pause on" : "pause off"); };
        L.ClearPauseReasons = [this] { Calls.push_back("pause cleared"); };
        L.StartAutoSave = [this] { return AutoSaveStart; };
        L.PollAutoSave = [this] { return AutoSavePoll; };
        L.StartHarnessBenchmark = [this] { Calls.push_back("harness start"); };
        L.AddHarnessScore = [this](float Score) { Scores.push_back(Score); };
        L.EndHarnessBenchmark = [this] { Calls.push_back("harness end"); };
        L.InfoMessageCount = [this](UPellWindow*) { return InfoCount; };
        L.CursorPlaceAt = [this](UPellWindow* Panel, float X, float Y) {
            CursorPlaces[Panel].push_back({X, Y});
        };
        // These slots hand out addresses of map entries. std::map does not move an entry when
        // others are added, so a pointer stays valid while the test runs; a panel seen for the
        // first time starts at 0.
        L.BenchmarkFlags = [this](UPellWindow* Panel) { return &BenchFlags[Panel]; };
        L.BenchmarkTimer = [this](UPellWindow* Panel) { return &BenchTimer[Panel]; };
        Info = Menu->GetMenuInfo();
        DaxMenuInfo_GetBenchmarkCounters() = {};
        GetBenchmarkFrameLog().Reset();
        GFakeNow = 100.0;
        appSetTimeHooks({&FakeSeconds, nullptr});
    }
    void TearDown() override
    {
        appSetTimeHooks({});
        SetDirectorPlaying(false);
        DaxMenuInfo_GetLinks() = SavedLinks;
        DaxMenuInfo_GetBenchmarkCounters() = {};
        GetBenchmarkFrameLog().Reset();
        FPellCommonWindowTest::TearDown();
    }

    // A Matinee that plays with (or without) a director group.
    void SetDirectorPlaying(bool bPlaying, bool bWithDirector = true)
    {
        // The Matinee is made on first use and kept for the rest of the test, rooted because
        // garbage collection does not see the fixture's plain pointer. A stop before one exists
        // does nothing, which is what TearDown relies on in tests that never played one.
        if (!Matinee && bPlaying)
        {
            Matinee = ConstructObject<USeqAct_Interp>(GetTransientPackage());
            Matinee->AddToRoot();
        }
        if (!Matinee)
            return;
        Matinee->GroupInst.clear();
        Matinee->GroupInst.push_back(ConstructObject<UInterpGroupInst>(Matinee));
        if (bWithDirector)
            Matinee->GroupInst.push_back(ConstructObject<UInterpGroupInstDirector>(Matinee));
        Matinee->bIsPlaying = bPlaying;
    }
    // One main-loop frame that lasts Seconds.
    void Frame(double Seconds)
    {
        // The clock must move before the sample, because a sample measures the time since the
        // previous one; this way the frame is charged Seconds.
        GFakeNow += Seconds;
        Info->SampleBenchmarkFrame();
    }
    int32 CountWindows(const TCHAR* ClassName) const
    {
        // Counts open windows of the class or of one derived from it. Null slots are skipped, and
        // a class name that is not found gives 0.
        int32 N = 0;
        UClass* Class = FindClass(ClassName);
        for (UPellWindow* Window : Windows->Windows)
            if (Window && Class && Window->IsA(Class) && Window->IsOpen())
                ++N;
        return N;
    }

    UDaxMenuInfo* Info = nullptr;
    FDaxMenuInfoLinks SavedLinks;
    USeqAct_Interp* Matinee = nullptr;
    bool bBenchmarkMap = false;
    int32 MapJumpState = 0;
    int32 AutoSaveStart = 1;
    int32 AutoSavePoll = 0;
    int32 InfoCount = 0;
    std::vector<std::string> Calls;
    std::vector<float> Scores;
    std::map<UPellWindow*, std::vector<FVector2D>> CursorPlaces;
    std::map<UPellWindow*, uint32> BenchFlags;
    std::map<UPellWindow*, float> BenchTimer;
};

TEST_F(DaxMenuInfoTest, ANewManagerHoldsNoWindowAndIsTicked)
{
    for (int32 Id : {Info->m_ConfigCtrl, Info->m_SaveLoadCtrl, Info->m_SettingCtrl, Info->m_SkillHelpCtrl,
                     Info->m_InfoPanel, Info->m_CursorPanel, Info->m_NowLoadingPanel, Info->m_MenuBackPanel,
                     Info->m_WhiteScreen, Info->m_BlackScreen, Info->m_SignOutMessage, Info->m_QuitConfirm,
                     Info->m_BenchmarkPanel})
        EXPECT_EQ(Id, -1);
    EXPECT_EQ(Info->m_MenuFlags, 0u);
    EXPECT_EQ(Info->m_MenuBackCount, 0);
    EXPECT_TRUE(Info->IsRegistered()) << "the engine ticks the manager";
    EXPECT_TRUE(Info->HasAnyFlags(RF_RootSet));
    // The class default object is only a template for new instances, so it must stay out of the
    // tick list.
    EXPECT_FALSE(UDaxMenuInfo::StaticClass()->GetDefaultObject<UDaxMenuInfo>()->IsRegistered());
}

// Pairs of true and false keep the panel while any true is unmatched; an
// extra false never takes the count below 0.
TEST_F(DaxMenuInfoTest, TheMenuBackPanelLivesWhileItsCountIsAboveZero)
{
    struct FStep
    {
        bool bVisible;
        int32 Count;
        bool bPanel;
    };
    const FStep Steps[] = {
        {true, 1, true}, {true, 2, true}, {false, 1, true}, {false, 0, false}, {false, 0, false}};
    int32 FirstId = -1;
    for (const FStep& S : Steps)
    {
        Info->SetMenuBackPanelVisible(S.bVisible);
        EXPECT_EQ(Info->m_MenuBackCount, S.Count);
        EXPECT_EQ(Info->m_MenuBackPanel > 0, S.bPanel);
        if (FirstId < 0)
            FirstId = Info->m_MenuBackPanel;
        if (S.bPanel)
        {
            EXPECT_EQ(Info->m_MenuBackPanel, FirstId) << "one panel for the nested calls";
        }
    }
    // A closed window can stay in the manager until its closing has run, so the id may still be
    // found; it is enough that the window is on its way out.
    const UPellWindow* Closed = Windows->FindWindow(FirstId);
    EXPECT_TRUE(!Closed || Closed->GetState() == PELLWINDOW_CLOSING) << "the panel was closed";
    Info->m_MenuBackCount = -3;
    Info->SetMenuBackPanelVisible(true);
    EXPECT_EQ(Info->m_MenuBackCount, 1) << "a count below 0 starts again at 0";
    Info->HideMenuBackPanel();
    EXPECT_EQ(Info->m_MenuBackCount, 0);
    EXPECT_EQ(Info->m_MenuBackPanel, -1);
}

TEST_F(DaxMenuInfoTest, OpeningTheConfigScreenTwiceClearsTheCancelBitButMakesOneController)
{
    Info->SetConfigOpen(true);
    ASSERT_TRUE(Info->IsConfigOpen());
    const int32 First = Info->m_ConfigCtrl;
    ASSERT_NE(Info->GetConfigCtrl(), nullptr);
    // Reopening must not carry an old cancel along. The second flag is set beside it to show that
    // the clear masks one bit instead of zeroing the whole word.
    Info->m_MenuFlags |= DAXMENUINFO_CONFIG_CANCELLED | DAXMENUINFO_SAVELOAD_LEFT;
    Info->SetConfigOpen(true);
    EXPECT_EQ(Info->m_ConfigCtrl, First);
    EXPECT_EQ(CountWindows(TEXT("DaxMenuInfoConfigCtrl")), 1);
    EXPECT_EQ(Info->m_MenuFlags, uint32(DAXMENUINFO_SAVELOAD_LEFT)) << "only bit 0 cleared";
    Info->SetConfigOpen(false);
    EXPECT_EQ(Info->m_ConfigCtrl, -1);
    EXPECT_FALSE(Info->IsConfigOpen());
    EXPECT_EQ(Info->GetConfigCtrl(), nullptr);
}

TEST_F(DaxMenuInfoTest, AControllerTheWindowManagerRemovedIsOpenedAgain)
{
    Info->SetSkillHelpOpen(true);
    const int32 First = Info->m_SkillHelpCtrl;
    ASSERT_GT(First, 0);
    // The reset removes windows without going through the info menu, so an id above 0 does not
    // prove that the controller is alive. An open call that trusted the id alone would leave the
    // screen shut.
    Windows->Reset();
    EXPECT_EQ(Info->GetSkillHelpCtrl(), nullptr) << "a removed controller is not found";
    Info->SetSkillHelpOpen(true);
    EXPECT_GT(Info->m_SkillHelpCtrl, 0);
    EXPECT_NE(Info->GetSkillHelpCtrl(), nullptr);
}

// Mode 2 puts the cursor on the first shown battle option, else row 12, and
// makes the main panel snap; modes 0 and 1 leave the cursor.
TEST_F(DaxMenuInfoTest, BattleConfigModePlacesTheCursorOnTheFirstShownBattleOption)
{
    struct FCase
    {
        uint8 Mode;
        bool bOffence, bDefence, bLockup;
        int32 Row;
    };
    const FCase Cases[] = {
        {2, false, false, false, 12}, {2, true, true, true, 13}, {2, false, true, true, 14},
        {2, false, false, true, 15},  {1, true, true, true, 0},  {0, false, false, false, 0},
    };
    FPellMenuSystemData& Data = PellMenu_GetSystemData();
    for (const FCase& C : Cases)
    {
        Info->SetConfigOpen(true);
        auto* Ctrl = Cast<UDaxMenuInfoConfigCtrl>(Info->GetConfigCtrl());
        ASSERT_NE(Ctrl, nullptr);
        // Row 0 is the mark by which modes 0 and 1 are seen to leave the cursor. The display
        // switches must be set before SetConfigMode, which picks the row during the call: offence
        // is row 13, defence 14 and lockup 15. With offence hidden and the other two shown, mode 2
        // lands on 14.
        Ctrl->CursorRow = 0;
        Data.SetCriticalTriggerOffenceDisp(C.bOffence);
        Data.SetCriticalTriggerDefenceDisp(C.bDefence);
        Data.SetLockupBrakeWarningDisp(C.bLockup);
        Info->SetConfigMode(C.Mode);
        EXPECT_EQ(Ctrl->Mode, C.Mode);
        EXPECT_EQ(Ctrl->CursorRow, C.Row) << int32(C.Mode) << C.bOffence << C.bDefence << C.bLockup;
        if (UDaxMenuInfoConfigPanelMain* Panel = Ctrl->GetMainPanel())
        {
            EXPECT_EQ(Panel->SnapCounter, C.Mode == 2 ? 5 : 0);
        }
        Info->SetConfigOpen(false);
    }
    Info->SetConfigMode(2); // not open: nothing
    Data.SetCriticalTriggerOffenceDisp(false);
    Data.SetCriticalTriggerDefenceDisp(false);
    Data.SetLockupBrakeWarningDisp(false);
}

TEST_F(DaxMenuInfoTest, TheQuitConfirmationPausesWaitsAndKeepsTheAnswer)
{
    // The update returns 1 for finished and 0 for still waiting. The flag set here must survive an
    // update without a dialog, while opening a dialog clears it, so an old answer cannot count for
    // a new question.
    Info->m_QuitFlags = 1;
    EXPECT_EQ(Info->UpdateQuitConfirm(), 1) << "no dialog";
    EXPECT_EQ(Info->m_QuitFlags, 1u) << "left as it was";

    struct FCase
    {
        int32 Answer; // -2: the dialog goes without one
        bool bQuit;
        std::vector<std::string> Calls;
    };
    // Answer 0 is yes and also clears the pause reasons. Answer 1 is no, and a dialog that goes
    // without an answer counts as no; in those two cases no pause call beyond the first is
    // expected.
    const FCase Cases[] = {
        {0, true, {"pause on", "pause cleared"}},
        {1, false, {"pause on"}},
        {-2, false, {"pause on"}},
    };
    for (const FCase& C : Cases)
    {
        Calls.clear();
        Info->m_QuitFlags = 1;
        Info->OpenQuitConfirm();
        EXPECT_EQ(Info->m_QuitFlags, 0u);
        auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Info->m_QuitConfirm);
        ASSERT_NE(Dialog, nullptr);
        EXPECT_EQ(Dialog->GetLayer(), 12);
        // The confirmation pauses the game, so a dialog that stopped ticking while paused could
        // not run its course.
        EXPECT_TRUE(Dialog->HasFlag(PELLWINDOW_TICK_WHEN_PAUSED));
        EXPECT_EQ(Info->UpdateQuitConfirm(), 0) << "no answer yet";
        if (C.Answer == -2)
        {
            Dialog->Close();
            // 60 steps of 1/30 s give the closing two seconds to finish. After that the id finds
            // no window, and the update has to end the wait by itself.
            Run(1.0f / 30.0f, 60);
            ASSERT_EQ(Windows->FindWindow(Info->m_QuitConfirm), nullptr) << "removed when closed";
        }
        else
            Dialog->Result = C.Answer;
        EXPECT_EQ(Info->UpdateQuitConfirm(), 1);
        EXPECT_EQ(Info->m_QuitConfirm, -1);
        EXPECT_EQ(Info->IsQuitRequested(), C.bQuit) << C.Answer;
        EXPECT_EQ(Calls, C.Calls) << C.Answer;
        Run(1.0f / 30.0f, 60); // the closed dialog goes
    }
}

// The player controller's quit request goes through the game's links to the
// dialog: it waits for the answer and quits only on yes.
TEST_F(DaxMenuInfoTest, ThePlayersQuitWaitsForTheConfirmation)
{
    const FQuorPlayerLinks SavedPlayer = GetPlayerLinks();
    Game_InstallFieldLinks();
    FQuorPlayerLinks& Player = GetPlayerLinks();
    for (const auto& [Answer, Expected] :
         {std::pair{0, EQuorQuitAnswer::Quit}, std::pair{1, EQuorQuitAnswer::Cancel}})
    {
        Player.OpenQuitConfirm();
        EXPECT_TRUE(Game_GetPauseReason(EGamePauseReason::QuitConfirm)) << "the modal menu pauses";
        EXPECT_EQ(Player.PollQuitConfirm(), EQuorQuitAnswer::Pending);
        auto* Dialog = Windows->FindWindow<UPellConfirmDialogWindow>(Info->m_QuitConfirm);
        ASSERT_NE(Dialog, nullptr);
        Dialog->Result = Answer;
        EXPECT_EQ(Player.PollQuitConfirm(), Expected) << Answer;
        Run(1.0f / 30.0f, 60);
        EXPECT_FALSE(Game_GetPauseReason(EGamePauseReason::QuitConfirm)) << "the modal menu ended";
    }
    // This test worked on the game's real pause state and not on the recorded slots, so it is
    // cleared here by hand.
    Game_ClearPauseReasons();
    Game_ResetPauseState();
    GetPlayerLinks() = SavedPlayer;
}

TEST_F(DaxMenuInfoTest, TheSignOutMessageShowsOnceAndIsGoneWhenClosed)
{
    DaxMenuInfo_GetLinks().StopForSignOut = [this] { Calls.push_back("stopped"); };
    // With no message up the answer is 1, so a caller that waits for the message to go is not held
    // up.
    EXPECT_EQ(Info->IsSignOutMessageGone(), 1) << "none shown";
    Info->ShowSignOutMessage();
    auto* Message = Windows->FindWindow<UPellSystemMessageWindow>(Info->m_SignOutMessage);
    ASSERT_NE(Message, nullptr);
    EXPECT_EQ(Message->GetLayer(), 10);
    // No frame has run since the call, so an alpha of 1.0 means the black was set outright and not
    // faded in.
    EXPECT_EQ(Windows->GetFadeAlpha(1), 1.0f) << "the screen went black at once";
    Info->ShowSignOutMessage();
    EXPECT_EQ(Calls, std::vector<std::string>{"stopped"}) << "shown once";
    EXPECT_EQ(Info->IsSignOutMessageGone(), 0);
    Message->Close();
    Run(1.0f / 30.0f, 60);
    EXPECT_EQ(Info->IsSignOutMessageGone(), 1);
    EXPECT_EQ(Info->m_SignOutMessage, -1);
}

// The sign-out stops the pad in a world of its own whose first player
// controller either takes the stop event (sent with 0) or has none, when
// its pad's waveform is stopped at once; the timelines' rumble goes in both.
TEST_F(DaxMenuInfoTest, TheSignOutStopsThePadsForceFeedback)
{
    // Adding the function by name to the test class alone is what makes its controller take the
    // stop event. The stub records the first int32 of the parameter block and leaves the pad
    // running, which is how the two paths are told apart below.
    ADaxInfoTestFeedbackController::StaticClass()->AddNativeFunction(
        FName(TEXT("CallStopForceFeedbackWaveform")), [](UObject*, void* Params)
        { ADaxInfoTestFeedbackController::StopValues.push_back(static_cast<int32*>(Params)[0]); });
    // GWorld is swapped in each pass and put back at its end. A fatal ASSERT inside the loop would
    // return before that and leave later tests in the wrong world, so checks in there have to be
    // EXPECT.
    UWorld* const KitWorld = GWorld;
    for (bool bTakesEvent : {false, true})
    {
        ADaxInfoTestFeedbackController::StopValues.clear();
        UWorld* Own = ConstructObject<UWorld>();
        Own->AddToRoot();
        GWorld = Own;
        APlayerController* Player = bTakesEvent ? Own->SpawnActor<ADaxInfoTestFeedbackController>()
                                                : Own->SpawnActor<APlayerController>();
        ULocalPlayer* Local = ConstructObject<ULocalPlayer>(Own);
        Local->ViewportClient = ConstructObject<UGameViewportClient>(Local);
        Player->Player = Local;
        UForceFeedbackManager* Pad = Local->ViewportClient->GetForceFeedbackManager();
        Pad->PlayForceFeedbackWaveform(ConstructObject<UForceFeedbackWaveform>(Pad));
        GRumbleActive = 1;
        GRumbleStrength = 40000;

        Info->ShowSignOutMessage();
        EXPECT_EQ(GRumbleActive, 0) << bTakesEvent;
        EXPECT_EQ(GRumbleStrength, 0) << bTakesEvent;
        if (bTakesEvent)
        {
            EXPECT_EQ(ADaxInfoTestFeedbackController::StopValues, std::vector<int32>{0});
            EXPECT_TRUE(Pad->IsPlaying()) << "the controller's event stops its pad";
        }
        else
            EXPECT_FALSE(Pad->IsPlaying()) << "no event taken: the pad stopped here";

        // The message must be closed and polled as gone in each pass. While one is up a further
        // show does nothing, so the second pass would stop no pad.
        if (UPellWindow* Message = Windows->FindWindow(Info->m_SignOutMessage))
            Message->Close();
        Run(1.0f / 30.0f, 60);
        EXPECT_EQ(Info->IsSignOutMessageGone(), 1);
        GWorld = KitWorld;
        Own->RemoveFromRoot();
    }
    GRumbleActive = 0;
    GRumbleStrength = 0;
}

// The player controller's deferred step (the game global asked for an
// auto-save) starts the auto-save through the info menu: its start message
// shows, and a step while the save is written starts no second one.
TEST_F(DaxMenuInfoTest, ThePlayersDeferredStepStartsTheAutoSave)
{
    SheetRows(QuorPlanSheet::msg_active_help, {{TEXT("auto_save_start"), FCodes().Text(u"Saving").Close()}});
    const FQuorPlayerLinks SavedPlayer = GetPlayerLinks();
    Game_InstallFieldLinks();
    // The slots below are set after the install, so they are in force whatever it filled in.
    // Starts is a local captured by reference, so nothing may start an auto-save between the end
    // of the body and TearDown, which drops the slot.
    FDaxMenuInfoLinks& L = DaxMenuInfo_GetLinks();
    int32 Starts = 0;
    L.GetMapJumpState = [] { return 0; }; // an idle field manager
    L.StartAutoSave = [&Starts]
    {
        ++Starts;
        return 1;
    };
    const FQuorPlayerLinks& Player = GetPlayerLinks();
    ASSERT_TRUE(Player.RunInfoDeferredStep);
    Player.RunInfoDeferredStep();
    EXPECT_TRUE(Info->IsAutoSaving());
    EXPECT_EQ(Info->InfoMessages[0].Text.ToUtf8(), "Saving");
    EXPECT_EQ(Info->InfoMessages[0].Seconds, 0.0f) << "kept until the end replaces it";
    // No tick has polled the first save, so it still counts as running and this call must leave
    // Starts at 1.
    Player.RunInfoDeferredStep();
    EXPECT_EQ(Starts, 1);
    GetPlayerLinks() = SavedPlayer;
}

// Off the benchmark map the first tick opens the information panel, which
// shows while it has messages; on the benchmark map the tick does nothing.
TEST_F(DaxMenuInfoTest, TheTickOpensTheInformationPanelExceptOnTheBenchmarkMap)
{
    bBenchmarkMap = true;
    // A running save whose poll reports success: an ordinary tick would show the end message and
    // move the state on. On the benchmark map the message must stay away and the state must stay
    // 1.
    Info->m_AutoSaveState = 1;
    AutoSavePoll = 1;
    Info->Tick(0.1f);
    EXPECT_EQ(Info->m_InfoPanel, -1);
    EXPECT_FALSE(Info->InfoMessages[0].bShown) << "no auto-save end message";
    EXPECT_EQ(Info->m_AutoSaveState, 1);

    bBenchmarkMap = false;
    AutoSavePoll = 0;
    Info->Tick(0.1f);
    ASSERT_GT(Info->m_InfoPanel, 0);
    UPellWindow* Panel = Windows->FindWindow(Info->m_InfoPanel);
    ASSERT_NE(Panel, nullptr);

    // Shown with messages while menu entries 1 and 13 are on (or bit 5 says
    // always), unless a soft reset or a map jump runs.
    struct FCase
    {
        int32 Enable1, Enable13;
        bool bAlways, bSoftReset;
        int32 Jump, Count;
        bool bShown;
    };
    // The second row has both entries on but no message, so the panel stays hidden. The fourth
    // shows it with entry 13 off, because the always bit stands in for the entries. The last has
    // that bit and a message, yet jump state 3 hides the panel, so a map jump outranks the bit.
    const FCase Cases[] = {
        {1, 1, false, false, 0, 1, true},  {1, 1, false, false, 0, 0, false},
        {0, 1, false, false, 0, 1, false}, {1, 0, true, false, 0, 1, true},
        {1, 1, false, true, 0, 1, false},  {1, 1, true, false, 3, 1, false},
    };
    for (const FCase& C : Cases)
    {
        Menu->SetMenuEnable(1, C.Enable1);
        Menu->SetMenuEnable(13, C.Enable13);
        Info->m_MenuFlags = C.bAlways ? uint32(DAXMENUINFO_INFO_ALWAYS) : 0u;
        // The slot holds the case by reference; Cases lives to the end of the test, so the
        // reference stays valid after this pass.
        DaxMenuInfo_GetLinks().IsSoftResetting = [&C] { return C.bSoftReset; };
        MapJumpState = C.Jump;
        InfoCount = C.Count;
        Info->Tick(0.1f);
        Run(1.0f, 2); // the show or hide runs its course
        EXPECT_EQ(Panel->IsActive(), C.bShown)
            << C.Enable1 << C.Enable13 << C.bAlways << C.bSoftReset << C.Jump << C.Count;
    }
    EXPECT_EQ(Info->m_InfoPanel, Panel->WindowId) << "one panel";
    Windows->Reset(); // a map arrival drops the panel
    Info->Tick(0.1f);
    EXPECT_NE(Windows->FindWindow<UPellWindow>(Info->m_InfoPanel), nullptr) << "opened again";
}

// A refused start shows nothing; a started one shows its message until the
// write ends, then the end message, or "save_failed" when it failed.
TEST_F(DaxMenuInfoTest, AnAutoSaveShowsItsStartAndHowItEnded)
{
    SheetRows(QuorPlanSheet::msg_active_help, {{TEXT("auto_save_start"), FCodes().Text(u"Saving").Close()},
                                               {TEXT("auto_save_end"), FCodes().Text(u"Saved").Close()}});
    // The failure's text is the save screen's system message.
    SheetRows(QuorPlanSheet::msg_system_message, {{TEXT("save_failed"), FCodes().Text(u"Failed").Close()}});
    struct FCase
    {
        int32 Start, Poll;
        int32 StateAfterStart;
        const char* AfterStart;
        const char* AfterTick;
        float Seconds;
    };
    // Start 2 is a refusal: the state stays 0, so the poll result of 1 is not acted on. After a
    // start of 1, poll 0 means still writing, 1 done and 2 failed. An ending replaces the text in
    // slot 0 and gives it 1.0 second, where the start message has 0.0.
    const FCase Cases[] = {
        {2, 1, 0, "", "", 0.0f},
        {1, 0, 1, "Saving", "Saving", 0.0f},
        {1, 1, 1, "Saving", "Saved", 1.0f},
        {1, 2, 1, "Saving", "Failed", 1.0f},
    };
    for (const FCase& C : Cases)
    {
        Info->InfoMessages = {};
        Info->m_AutoSaveState = 0;
        AutoSaveStart = C.Start;
        AutoSavePoll = C.Poll;
        Info->StartAutoSave();
        EXPECT_EQ(Info->m_AutoSaveState, C.StateAfterStart);
        EXPECT_EQ(Info->InfoMessages[0].Text.ToUtf8(), C.AfterStart);
        Info->Tick(0.1f);
        EXPECT_EQ(Info->InfoMessages[0].Text.ToUtf8(), C.AfterTick) << C.Start << " " << C.Poll;
        EXPECT_EQ(Info->InfoMessages[0].Seconds, C.Seconds);
        EXPECT_EQ(Info->IsAutoSaving(), C.Start == 1 && C.Poll == 0);
    }
    // The scripted start would accept, so it is the jump state of -1 alone that keeps the save
    // from starting.
    MapJumpState = -1; // no field manager
    Info->m_AutoSaveState = 0;
    AutoSaveStart = 1;
    Info->StartAutoSave();
    EXPECT_EQ(Info->m_AutoSaveState, 0);
}

TEST_F(DaxMenuInfoTest, TheFirstCursorRequestCreatesThePanelAndMovesIt)
{
    Info->ShowCursorAt(300.0f, 200.0f);
    ASSERT_GT(Info->m_CursorPanel, 0);
    UPellWindow* Panel = Windows->FindWindow(Info->m_CursorPanel);
    // One entry shows that the first request was passed on to the new panel and not used up by
    // creating it. The count of two under the same key later shows that the panel was reused.
    ASSERT_EQ(CursorPlaces[Panel].size(), 1u);
    EXPECT_EQ(CursorPlaces[Panel][0].X, 300.0f);
    EXPECT_EQ(CursorPlaces[Panel][0].Y, 200.0f);
    Info->ShowCursorAt(310.0f, 210.0f);
    EXPECT_EQ(CountWindows(TEXT("DaxMenuInfoPanelCursor")), 1);
    EXPECT_EQ(CursorPlaces[Panel].size(), 2u);
}

TEST_F(DaxMenuInfoTest, CloseAllClosesEveryWindowButKeepsTheCountAndFlags)
{
    Info->SetMenuBackPanelVisible(true);
    Info->ShowCursorAt(1.0f, 2.0f);
    Info->SetBlackScreenVisible(true);
    Info->EnsureBenchmarkPanel();
    Info->SetSkillHelpOpen(true);
    Info->m_MenuFlags = 0x41;
    UPellWindow* Black = Windows->FindWindow(Info->m_BlackScreen);
    ASSERT_NE(Black, nullptr);
    EXPECT_EQ(Black->GetLayer(), 9);
    // The count and the flags belong to the manager, not to a window. Closing sets the ids to -1
    // but leaves the count at 1, although the panel it stands for is gone.
    Info->CloseAllWindows();
    for (int32 Id : {Info->m_MenuBackPanel, Info->m_CursorPanel, Info->m_BlackScreen, Info->m_BenchmarkPanel,
                     Info->m_SkillHelpCtrl})
        EXPECT_EQ(Id, -1);
    EXPECT_EQ(Info->m_MenuBackCount, 1);
    EXPECT_EQ(Info->m_MenuFlags, 0x41u);
}

// ---- The frame measurement ----

TEST_F(DaxMenuInfoTest, ASampleBeforeThePanelExistsDoesNothing)
{
    // The director plays, so the frame is not turned away for want of a cinematic. The sample must
    // not create the panel by itself either.
    SetDirectorPlaying(true);
    Frame(0.1);
    EXPECT_EQ(Info->m_BenchmarkPanel, -1);
    EXPECT_EQ(DaxMenuInfo_GetBenchmarkCounters().Frames, 0);
    EXPECT_FALSE(Info->IsMeasuringBenchmarkScore());
}

TEST_F(DaxMenuInfoTest, SixHundredFramesInTwentySecondsScoreThirty)
{
    SetDirectorPlaying(true);
    Info->StartBenchmarkMeasure();
    ASSERT_TRUE(Info->IsMeasuringBenchmarkScore());
    UPellWindow* Panel = Windows->FindWindow(Info->m_BenchmarkPanel);
    EXPECT_EQ(BenchTimer[Panel], 3.0f);
    // 600 frames of 1/30 s make 20 s, and the score is frames over seconds: 600 / 20 = 30.
    for (int32 I = 0; I < 600; ++I)
        Frame(1.0 / 30.0);
    Info->StopBenchmarkMeasure();
    EXPECT_FALSE(Info->IsMeasuringBenchmarkScore());
    ASSERT_EQ(Scores.size(), 1u);
    EXPECT_NEAR(Scores[0], 30.0f, 1e-3f);
    EXPECT_EQ(Calls, (std::vector<std::string>{"harness start", "harness end"}));
    double Seconds = 0.0;
    int32 Frames = 0;
    Info->GetBenchmarkResult(Seconds, Frames);
    EXPECT_NEAR(Seconds, 20.0, 1e-6);
    EXPECT_EQ(Frames, 600);
    // The log holds exactly the durations the score was made of.
    const TArray<double>& Logged = GetBenchmarkFrameLog().GetFrameTimes();
    ASSERT_EQ(Logged.size(), 600u);
    double Sum = 0.0;
    for (double D : Logged)
        Sum += D;
    // Both sums add the same durations, so they may differ by no more than the few rounding steps
    // this comparison allows.
    EXPECT_DOUBLE_EQ(Sum, DaxMenuInfo_GetBenchmarkCounters().Seconds);
}

// Frames without a playing director cinematic, or while a map jump is
// pending, add nothing; the first counted frame after them adds only its own time.
TEST_F(DaxMenuInfoTest, OnlyFramesOfADirectorCinematicWithNoJumpPendingCount)
{
    struct FStep
    {
        bool bPlaying, bDirector;
        int32 Jump;
        double Seconds;
    };
    // The first three frames are refused for no playback, no director and a pending jump. A
    // refused frame must still move the time of the last sample: otherwise the fourth would be
    // charged 1.6 s instead of 0.1, and the last 1.2 s instead of 0.2.
    const FStep Steps[] = {
        {false, true, 0, 0.5}, {true, false, 0, 0.5}, {true, true, 2, 0.5},
        {true, true, 0, 0.1},  {true, true, 5, 1.0},  {true, true, 0, 0.2},
    };
    Info->StartBenchmarkMeasure();
    for (const FStep& S : Steps)
    {
        SetDirectorPlaying(S.bPlaying, S.bDirector);
        MapJumpState = S.Jump;
        Frame(S.Seconds);
    }
    const FDaxBenchmarkCounters& C = DaxMenuInfo_GetBenchmarkCounters();
    EXPECT_EQ(C.Frames, 2);
    EXPECT_NEAR(C.Seconds, 0.3, 1e-6);
    // Refused frames take no ring entry, so the two counted ones sit side by side in entries 1 and
    // 2.
    EXPECT_NEAR(C.FrameTimes[1], 0.1, 1e-6);
    EXPECT_NEAR(C.FrameTimes[2], 0.2, 1e-6);
}

// The jump between runs resets the window manager: the benchmark panel, and
// so the run, stay.
TEST_F(DaxMenuInfoTest, AMeasuredRunOutlastsTheMapArrivalsWindowReset)
{
    SetDirectorPlaying(true);
    Info->StartBenchmarkMeasure();
    Info->SetMenuBackPanelVisible(true);
    Frame(0.5);
    // The fixture keeps the measuring flags per panel, so losing the benchmark panel here would
    // lose the run with it. Two frames of 0.5 s, one on each side of the reset, score 2 / 1.0 = 2.
    Windows->Reset();
    EXPECT_TRUE(Info->IsMeasuringBenchmarkScore());
    EXPECT_EQ(Windows->FindWindow(Info->m_MenuBackPanel), nullptr) << "other panels go";
    Frame(0.5);
    Info->StopBenchmarkMeasure();
    ASSERT_EQ(Scores.size(), 1u);
    EXPECT_NEAR(Scores[0], 2.0f, 1e-4f);
}

TEST_F(DaxMenuInfoTest, ARunWithoutCountedFramesScoresZero)
{
    // No director plays, so the ten frames add nothing and the seconds stay at 0. The score must
    // come out as 0 without dividing by them.
    Info->StartBenchmarkMeasure();
    for (int32 I = 0; I < 10; ++I)
        Frame(0.1);
    Info->StopBenchmarkMeasure();
    EXPECT_EQ(Scores, (std::vector<float>{0.0f}));
    double Seconds = -1.0;
    int32 Frames = -1;
    Info->GetBenchmarkResult(Seconds, Frames);
    EXPECT_EQ(Seconds, 0.0);
    EXPECT_EQ(Frames, 0);
}

// The title's stop at its fade-in comes with nothing measured: no score,
// no end of the harness's run.
TEST_F(DaxMenuInfoTest, AStopWithoutAMeasuredRunReportsNothing)
{
    Info->StopBenchmarkMeasure();
    EXPECT_GT(Info->m_BenchmarkPanel, 0) << "the stop creates the panel";
    EXPECT_TRUE(Scores.empty());
    EXPECT_TRUE(Calls.empty());
}

TEST_F(DaxMenuInfoTest, TheRingKeepsTheLastTwentyFramesFromEntryOne)
{
    SetDirectorPlaying(true);
    Info->StartBenchmarkMeasure();
    const FDaxBenchmarkCounters& C = DaxMenuInfo_GetBenchmarkCounters();
    auto Duration = [](int32 N) { return 0.001 * N; }; // frame N (from 1) lasts N ms
    // Each frame has its own length, so a duration tells which frame an entry holds. Frame 1 lands
    // in entry 1, and entry 0 is the last to be filled, by frame 20.
    for (int32 N = 1; N <= 25; ++N)
    {
        Frame(Duration(N));
        // The newest entry: 1 for the first frame, 0 for the 20th, 1 again for the 21st.
        const int32 Newest = N % FDaxBenchmarkCounters::RingSize;
        EXPECT_EQ(C.RingIndex, Newest);
        EXPECT_NEAR(C.FrameTimes[Newest], Duration(N), 1e-6) << N;
    }
    EXPECT_EQ(C.RingIndex, 5);
    for (int32 Entry = 0; Entry < 20; ++Entry)
    {
        // After 25 frames the index stands at 25 % 20 = 5. Entry 0 still holds frame 20, and
        // entries 6 to 19 hold the frames of their own number.
        const int32 N = Entry <= 5 ? 20 + Entry : Entry; // entries 1..5 hold frames 21..25
        EXPECT_NEAR(C.FrameTimes[Entry], Duration(N), 1e-6) << Entry;
    }
}

TEST_F(DaxMenuInfoTest, AClockThatStandsCountsTheFrameWithNoTime)
{
    SetDirectorPlaying(true);
    Info->StartBenchmarkMeasure();
    // The frame of 0 s after this one raises the frame count to 2 but takes no ring entry and no
    // log entry, so the index stays at 1 and the log holds the single 0.25.
    Frame(0.25);
    Frame(0.0);
    const FDaxBenchmarkCounters& C = DaxMenuInfo_GetBenchmarkCounters();
    EXPECT_EQ(C.Frames, 2);
    EXPECT_NEAR(C.Seconds, 0.25, 1e-6);
    EXPECT_EQ(C.RingIndex, 1);
    EXPECT_EQ(GetBenchmarkFrameLog().Num(), 1);
}

// A second start makes the unfinished run the previous one and adds it to
// the run totals; a stop clears the totals but keeps the finished run.
TEST_F(DaxMenuInfoTest, TwoStartsInARowKeepTheInterruptedRun)
{
    SetDirectorPlaying(true);
    Info->StartBenchmarkMeasure();
    // 24 frames of 0.125 s, and later 12 of 0.25 s, make 3.0 s each. Both steps are exact in
    // binary, so no rounding error reaches the comparison of the total with 6.
    for (int32 I = 0; I < 24; ++I)
        Frame(0.125); // 3.0 s
    Info->StartBenchmarkMeasure();
    for (int32 I = 0; I < 12; ++I)
        Frame(0.25); // 3.0 s
    // C refers to the live counters, so the checks below see the effect of each later call. The
    // third start makes the 12-frame run the previous one and brings the totals to 24 + 12 = 36
    // frames and 3 + 3 = 6 s.
    const FDaxBenchmarkCounters& C = DaxMenuInfo_GetBenchmarkCounters();
    Info->StartBenchmarkMeasure();
    EXPECT_EQ(C.PrevFrames, 12);
    EXPECT_NEAR(C.PrevSeconds, 3.0, 1e-6);
    EXPECT_EQ(C.RunFrames, 36);
    EXPECT_EQ(C.RunSeconds, 6);
    double Seconds = 0.0;
    int32 Frames = 0;
    Info->GetLastBenchmarkResult(Seconds, Frames);
    EXPECT_EQ(Frames, 12);
    Info->StopBenchmarkMeasure();
    EXPECT_EQ(C.RunFrames, 0);
    EXPECT_EQ(C.RunSeconds, 0);
}
} // namespace
