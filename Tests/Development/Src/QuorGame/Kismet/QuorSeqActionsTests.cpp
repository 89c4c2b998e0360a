/*
 * Drives the game's Kismet sequence actions through a sequence and checks which outputs fire,
 * whether the action stays active, and what reaches the menus, fade layers, movie player and
 * loading links. A typical test makes an op, places it in the sequence, queues an impulse and runs
 * one frame, then changes the awaited state and runs another. Fired results read as one digit per
 * output, output 0 first, so "01" means that the second output alone fired. Link and movie hook
 * calls collect in Calls, while field menu calls go to a journal shared between tests. Because the
 * hooks capture the fixture, set-up installs them and tear-down removes them again. The union
 * tests extend the fixture with sheet rows poked byte by byte.
 */
#include "Tests/Development/Src/QuorGame/Menu/FieldGuild/DaxMenuFieldRecordingTestKit.h"
#include "Development/Src/QuorGame/Kismet/QuorSeqActions.h"
#include "Development/Src/QuorGame/Menu/FieldGuild/DaxMenuGuild.h"
#include "Development/Src/QuorGame/Menu/Party/DaxMenuParty.h"

#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/FullScreenMovie.h"
#include "Platform/Win32/System.h"
#include "Tests/Development/Src/QuorGame/Kismet/KismetTestKit.h"
#include "Tests/Development/Src/QuorGame/PlanData/PlanDataFixture.h"

#include <string>
#include <vector>

namespace
{
using namespace QuorPlanSheet;

// The map's sequence with the menu and window managers up, a sheet set,
// the loading screen's slots recorded and the movie player watched.
class QuorSeqActionTest : public FKismetWorldTest
{
protected:
    // The order matters: the field menu recorder is built on the menu manager, and the builder
    // needs its sheet set before it can add the catalogue.
    void SetUp() override
    {
        // Evaluating StaticClass() is the whole point of this loop, so the class objects are asked
        // for before the base set-up runs; the cast merely silences the unused variable.
        for (UClass* C :
             {UQuorPlanDataBase::StaticClass(), UPellMenuManager::StaticClass(), UGameEngine::StaticClass(),
              UPellWindowManager::StaticClass(), USeqAct_QuorNowLoading::StaticClass(), UDaxMenuGuild::StaticClass(),
              UDaxMenuParty::StaticClass()})
            (void)C;
        FKismetWorldTest::SetUp();
        // The journal outlives a single fixture, so it is emptied here as well as in TearDown;
        // otherwise entries from another test could end up in this one's comparison.
        PellControllerJournal().clear();
        Menu = UPellMenuManager::CreateInstance();
        FieldMenu = std::make_unique<FDaxRecordingFieldMenu>(Menu);
        Windows = UPellWindowManager::CreateInstance();
        Sheets = ConstructObject<UQuorPlanDataBase>(GetTransientPackage());
        // Rooting keeps the garbage collector from taking the sheets while the test holds them by
        // a plain pointer. TearDown must undo it with RemoveFromRoot.
        Sheets->AddToRoot();
        Builder.Set = Sheets;
        Builder.AddCatalogue();
        PlanData_SetSheetSet(Sheets);
        // The loop flag is a global setting. Zero is the starting point the tests rely on, and
        // those that want the loop set it to 1 themselves.
        Benchtitle_GetSettings().LoopFlag = 0;
        FQuorSeqActionLinks& Links = QuorSeqAction_GetLinks();
        Links.NowLoadingStart = [this](int32 Kind)
        { Calls.push_back("NowLoading_Start(" + std::to_string(Kind) + ")"); };
        Links.NowLoadingEnd = [this] { Calls.push_back("NowLoading_End"); };
        // Answers with the fixture's Rate at the time of the call, so a test can move the loading
        // cover along by assigning Rate between frames.
        Links.NowLoadingGetRate = [this] { return Rate; };
        FFullScreenMovieHooks& Hooks = GetFullScreenMovie().GetHooks();
        // The suffixes capture the state at the very moment the movie is requested, which lets one
        // string prove the order of steps. A bare "play loading" means that measuring had already
        // stopped and that the target map was not yet set.
        Hooks.PlayRequested = [this](const FString& Name)
        {
            const UDaxMenuInfo* Info = Menu->FindMenuInfo();
            Calls.push_back("play " + Name.ToUtf8() +
                            (Info && Info->IsMeasuringBenchmarkScore() ? " measuring" : "") +
                            (Field->TargetMapName.IsEmpty() ? "" : " after jump"));
        };
        Hooks.StopRequested = [this] { Calls.push_back("stop"); };
    }
    void TearDown() override
    {
        // Undone roughly in reverse: the recorder goes before the menu manager it was built on,
        // and the movie is stopped while the hooks can still write to a live Calls. After that the
        // hooks and links are reset, since their lambdas hold a pointer to this fixture.
        FieldMenu.reset();
        GetFullScreenMovie().GameThreadStopMovie(0.0f, false, true);
        GetFullScreenMovie().GetHooks() = {};
        QuorSeqAction_GetLinks() = {};
        Benchtitle_GetSettings().LoopFlag = 0;
        PlanData_SetSheetSet(nullptr);
        Sheets->RemoveFromRoot();
        UPellWindowManager::DestroyInstance();
        UPellMenuManager::DestroyInstance();
        PellControllerJournal().clear();
        FKismetWorldTest::TearDown();
    }

    // An impulse on input In of Op, then one frame.
    void Impulse(USequenceOp* Op, int32 In)
    {
        // A failed assertion leaves this helper but not the calling test, which carries on with
        // its own checks.
        ASSERT_TRUE(Sequence->QueueImpulse(Op, In));
        // This one frame runs both the activation and the first update. An action with nothing to
        // wait for can therefore show both outputs, "11", after a single call, and a test that
        // wants to see the wait must set the busy state before calling.
        Sequence->UpdateOp(0.1f);
    }
    void Frame() { Sequence->UpdateOp(0.1f); }
    // Reading also empties the journal, so each call returns just the entries added since the one
    // before. Call it once per step and compare the whole result.
    static std::vector<std::string> Journal()
    {
        std::vector<std::string> Out;
        for (const FString& S : PellControllerJournal())
            Out.push_back(S.ToUtf8());
        PellControllerJournal().clear();
        return Out;
    }

    UPellMenuManager* Menu = nullptr;
    std::unique_ptr<FDaxRecordingFieldMenu> FieldMenu;
    UPellWindowManager* Windows = nullptr;
    UQuorPlanDataBase* Sheets = nullptr;
    // Starts without a sheet set; SetUp assigns one before the builder is first used.
    FPlanDataBuilder Builder{nullptr};
    std::vector<std::string> Calls;
    // What the loading link reports: the tests use 1 for a cover fully up and 0 for none left.
    float Rate = 0.0f;
};

using Strings = std::vector<std::string>;

// ---- Benchmark loop ----

TEST_F(QuorSeqActionTest, BenchmarkLoopOffFiresTheEndOutputAndTouchesNothingElse)
{
    auto* Loop = Make<USeqAct_QuorBenchmarkIsLoop>();
    Place(Loop);
    // A measurement is already running, so a stop by the action would be visible in the check
    // below.
    Menu->GetMenuInfo()->StartBenchmarkMeasure();
    Impulse(Loop, 0);
    EXPECT_EQ(Fired(Loop), "01");
    EXPECT_TRUE(Menu->GetMenuInfo()->IsMeasuringBenchmarkScore());
    EXPECT_TRUE(Calls.empty());
    EXPECT_TRUE(Field->TargetMapName.IsEmpty());
    EXPECT_FALSE(Loop->bActive) << "the action never waits";
}

TEST_F(QuorSeqActionTest, BenchmarkLoopOnStopsMeasuresPlaysTheLoadingMovieJumpsAndMeasuresAgain)
{
    Benchtitle_GetSettings().LoopFlag = 1;
    auto* Loop = Make<USeqAct_QuorBenchmarkIsLoop>();
    Place(Loop);
    UDaxMenuInfo* Info = Menu->GetMenuInfo();
    // The counters are global; clearing them first makes the values at the end come from this
    // test's measurement.
    DaxMenuInfo_GetBenchmarkCounters() = {};
    Info->StartBenchmarkMeasure();
    // Five frames are written by hand. When the action ends this run and starts the next, the 5
    // must move to PrevFrames and Frames must be back at 0, which tells a restart from a
    // measurement that simply went on.
    DaxMenuInfo_GetBenchmarkCounters().Frames = 5; // the frames of the run the loop ends
    // Switched off beforehand, so that finding the movie skippable afterwards can be put down to
    // the action.
    GetFullScreenMovie().GameThreadSetMovieSkippable(false);

    Impulse(Loop, 0);
    EXPECT_EQ(Fired(Loop), "10");
    // No movie before: no stop; at the movie the measurement has stopped and the jump is still to come.
    EXPECT_EQ(Calls, Strings{"play loading"});
    EXPECT_TRUE(GetFullScreenMovie().GameThreadIsMoviePlaying(TEXT("loading")));
    EXPECT_TRUE(GetFullScreenMovie().IsCurrentMovieSkippable()) << "the play option is switched on";
    EXPECT_EQ(U8(Field->TargetMapName), "BNC_0101");
    EXPECT_EQ(Field->EntryNumber, -1);
    EXPECT_TRUE(Info->IsMeasuringBenchmarkScore());
    EXPECT_EQ(DaxMenuInfo_GetBenchmarkCounters().Frames, 0) << "a new measurement";
    EXPECT_EQ(DaxMenuInfo_GetBenchmarkCounters().PrevFrames, 5);
}

TEST_F(QuorSeqActionTest, BenchmarkLoopStopsAMovieStillPlayingFirst)
{
    Benchtitle_GetSettings().LoopFlag = 1;
    auto* Loop = Make<USeqAct_QuorBenchmarkIsLoop>();
    Place(Loop);
    GetFullScreenMovie().GameThreadPlayMovie(MM_PlayOnceFromStream, TEXT("Movies\\result.bik"));
    // Starting the movie by hand goes through the same recording hook, so its entry is dropped and
    // the comparison covers the action's own calls.
    Calls.clear();
    Impulse(Loop, 0);
    EXPECT_EQ(Calls, (Strings{"stop", "play loading"}));
}

TEST_F(QuorSeqActionTest, BenchmarkLoopIgnoresItsSecondInput)
{
    Benchtitle_GetSettings().LoopFlag = 1;
    auto* Loop = Make<USeqAct_QuorBenchmarkIsLoop>();
    // An extra input is appended so that there is an index 1 to send the impulse to. With the loop
    // flag on, any reaction to it would show as a movie or a jump.
    Loop->InputLinks.push_back(FSeqOpInputLink{FString(TEXT("Other"))});
    Place(Loop);
    Impulse(Loop, 1);
    EXPECT_EQ(Fired(Loop), "00");
    EXPECT_TRUE(Calls.empty());
    EXPECT_TRUE(Field->TargetMapName.IsEmpty());
}

TEST_F(QuorSeqActionTest, OutputsAreSetEvenWhenDisabledAndReachTheirLinkedOps)
{
    auto* Loop = Make<USeqAct_QuorBenchmarkIsLoop>();
    auto* Next = Make<USeqAct_QuorDiskSwap>();
    // The loop flag is 0 here, so output 1 is the one that fires. Although it is marked disabled,
    // the linked op must still be activated, and within the same frame as the impulse.
    Loop->OutputLinks[1].bDisabled = true;
    Loop->OutputLinks[1].Links.push_back(FSeqOpOutputInputLink{Next, 0});
    Place(Loop, Next);
    Impulse(Loop, 0);
    EXPECT_EQ(Next->ActivateCount, 1);
}

// ---- Menu control ----

TEST_F(QuorSeqActionTest, MenuCtrlCommandsOpenTheirMenuAndWaitUntilItCloses)
{
    struct FCase
    {
        uint8 Command;
        Strings Journal;
        uint32 PartyFlags; // the party menu's open flags after the impulse
    };
    auto* Party = Menu->GetMenuParty();
    ASSERT_NE(Party, nullptr);
    UDaxMenuGuild* Guild = Menu->GetMenuGuild();
    UDaxMenuTitleloop* Title = Menu->GetMenuTitleloop();
    constexpr uint32 Shared = DAXPARTY_OPEN_SHARED, Paused = DAXPARTY_OPEN_PAUSED;
    // The party menu opens itself; the player closes it the way its top does.
    const auto ClosedBy = [&](void (IDaxMenuParty::*Close)(int32, int32))
    {
        return [&, Close](bool b)
        {
            if (!b)
                (Party->*Close)(0, 1);
        };
    };
    // Each command: the journal of its impulse, the party menu's flags and
    // the state that keeps it waiting.
    const std::vector<std::pair<FCase, std::function<void(bool)>>> Cases = {
        {{0, {}, Shared | Paused}, ClosedBy(&IDaxMenuParty::SetOpen)},
        {{1, {}, Shared | Paused | DAXPARTY_OPEN_UNITINFO}, ClosedBy(&IDaxMenuParty::SetOpenForUnitInfo)},
        {{2, {}, Shared | Paused | DAXPARTY_OPEN_UNIONBOARD | DAXPARTY_OPEN_UNIONBOARD_OUTSIDE},
         ClosedBy(&IDaxMenuParty::SetOpenForUnionBoard)},
        {{3, {}, 0}, [&](bool b) { Guild->m_StateFlags = b ? DAXGUILD_OPEN : 0; }},
        {{4, {"MenuField.SetLocationMapOpen(1)"}, 0}, [&](bool b) { FieldMenu->bLocationMapBusy = b; }},
        // The title loop's screens: the handle that a screen's opening sets.
        {{5, {}, 0}, [&](bool b) { Title->TitleHandle = b ? 0 : -1; }},
        {{6, {}, 0}, [&](bool b) { Title->StaffrollHandle = b ? 0 : -1; }},
        {{7, {}, 0}, [&](bool b) { Guild->m_StateFlags = b ? DAXGUILD_OPEN : 0; }},
        {{8, {}, 0}, [&](bool b) { Title->BenchtitleHandle = b ? 0 : -1; }},
        {{9, {}, 0}, [&](bool b) { Title->BenchResultHandle = b ? 0 : -1; }},
        {{10, {}, Shared | DAXPARTY_OPEN_SAVE}, ClosedBy(&IDaxMenuParty::SetOpenForSave)},
    };
    // Each command gets a fresh action but shares the menus, so every case has to leave its menu
    // closed before the next one starts.
    for (const auto& [Case, SetOpen] : Cases)
    {
        SCOPED_TRACE(int(Case.Command));
        auto* Ctrl = Make<USeqAct_QuorMenuCtrl>();
        Ctrl->MenuCommand = Case.Command;
        Ctrl->GuildLabel = TEXT("GLD_A");
        Place(Ctrl);
        ASSERT_TRUE(Sequence->QueueImpulse(Ctrl, 0));
        // Set after queuing but before the frame, because that frame already runs the first
        // update. With the menu still closed at that point, the action would finish at once and
        // the wait would not be seen.
        SetOpen(true);
        Frame();
        EXPECT_EQ(Journal(), Case.Journal);
        EXPECT_EQ(Party->GetOpenFlags(), Case.PartyFlags);
        // The three readings trace one command: "10" when the impulse lands, "00" while the menu
        // is up and "01" in the frame after it closes.
        EXPECT_EQ(Fired(Ctrl), "10");
        Frame();
        EXPECT_EQ(Fired(Ctrl), "00") << "waits while the menu is up";
        EXPECT_TRUE(Ctrl->bActive);
        SetOpen(false);
        EXPECT_EQ(Party->GetOpenFlags(), 0u);
        Frame();
        EXPECT_EQ(Fired(Ctrl), "01");
        EXPECT_FALSE(Ctrl->bActive);
    }
    EXPECT_EQ(U8(Guild->m_GuildLabel), "GLD_A") << "commands 3 and 7 choose the guild by the action's label";
}

TEST_F(QuorSeqActionTest, MenuCtrlCommand11ClearsTheInfoMessagesAndHoldsTheInfoBitWhileThePartyIsOpen)
{
    UDaxMenuInfo* Info = Menu->GetMenuInfo();
    // Fills slots 0 to 4 so that the check below has shown messages to find cleared.
    for (int32 Slot = 0; Slot < 5; ++Slot)
        Info->AddInfoMessage(Slot, TEXT("msg"), 1.0f);
    auto* Ctrl = Make<USeqAct_QuorMenuCtrl>();
    Ctrl->MenuCommand = 11;
    Place(Ctrl);
    ASSERT_TRUE(Sequence->QueueImpulse(Ctrl, 0));
    auto* Party = Menu->GetMenuParty();
    ASSERT_NE(Party, nullptr);
    Frame();
    EXPECT_EQ(Party->GetOpenFlags(), DAXPARTY_OPEN_SHARED | DAXPARTY_OPEN_SAVE) << "saving alone, no pause";
    for (const UDaxMenuInfo::FInfoMessage& M : Info->InfoMessages)
        EXPECT_FALSE(M.bShown);
    // Bit 0x20 has to stay set while the party menu is open and drop in the first frame after it
    // closes, so it is tested by mask and the other bits of the word are left out of the
    // comparison.
    EXPECT_EQ(Info->StateWord & 0x20u, 0x20u);
    Party->SetOpenForSave(0, 1);
    Frame();
    EXPECT_EQ(Info->StateWord & 0x20u, 0u);
    // The outputs are read here for the first time, two frames after the impulse was queued, so
    // the digits add up: output 0 from the impulse and output 1 from the frame that saw the menu
    // closed.
    EXPECT_EQ(Fired(Ctrl), "11");
}

TEST_F(QuorSeqActionTest, MenuCtrlUnknownCommandFiresBothOutputsWithoutOpeningAnything)
{
    auto* Ctrl = Make<USeqAct_QuorMenuCtrl>();
    // One past the highest command covered by the tests above, 11.
    Ctrl->MenuCommand = 12;
    Place(Ctrl);
    auto* Party = Menu->GetMenuParty();
    ASSERT_NE(Party, nullptr);
    Party->SetOpenFlags(DAXPARTY_OPEN_SHARED); // an open party menu: no command waits on it
    Impulse(Ctrl, 0);
    EXPECT_EQ(Fired(Ctrl), "11") << "output 0 on the impulse, output 1 on the first update";
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Party->GetOpenFlags(), DAXPARTY_OPEN_SHARED) << "nothing opened";
    Party->SetOpenFlags(0);
}

// ---- Guild menu, field message, navigation group ----

TEST_F(QuorSeqActionTest, GuildMenuWaitsWhileTheGuildIsOpenAndFinishesWhenClosed)
{
    auto* Guild = Make<USeqAct_QuorGuildMenu>();
    Guild->GuildLabel = TEXT("GLD_B");
    Guild->bGuildOption = true;
    Place(Guild);
    ASSERT_TRUE(Sequence->QueueImpulse(Guild, 0));
    // The open bit stands for a guild the label opened.
    Menu->GetMenuGuild()->m_StateFlags = DAXGUILD_OPEN;
    Frame();
    EXPECT_EQ(U8(Menu->GetMenuGuild()->m_GuildLabel), "GLD_B");
    // This action has a single output, which serves as its finish signal; "0" therefore means it
    // is still waiting.
    EXPECT_EQ(Fired(Guild), "0");
    Menu->GetMenuGuild()->m_StateFlags = 0;
    Frame();
    EXPECT_EQ(Fired(Guild), "1");

    // A label no guild row carries leaves the guild closed: done on the first update.
    auto* Unknown = Make<USeqAct_QuorGuildMenu>();
    Unknown->GuildLabel = TEXT("GLD_NONE");
    Place(Unknown);
    ASSERT_TRUE(Sequence->QueueImpulse(Unknown, 0));
    Frame();
    EXPECT_FALSE(Menu->GetMenuGuild()->IsOpen());
    EXPECT_EQ(Fired(Unknown), "1");
}

TEST_F(QuorSeqActionTest, FieldMessageLinesAreSwappedAndTheActionWaitsForTheBusyLine)
{
    struct FCase
    {
        uint8 MessageLine;
        int32 PanelLine;
    };
    for (const FCase& Case : {FCase{0, 1}, FCase{1, 0}, FCase{7, 0}})
    {
        SCOPED_TRACE(int(Case.MessageLine));
        auto* Message = Make<USeqAct_QuorFieldMessage>();
        Message->MessageLine = Case.MessageLine;
        Message->MessageLabel = TEXT("msg_field_01");
        Message->bMessageOption = true;
        Place(Message);
        // Busy before the impulse, or the third output would fire in the same frame and the first
        // reading would not be "100".
        FieldMenu->bMessageLineBusy[Case.PanelLine] = true;
        Impulse(Message, 0);
        const std::string Line = std::to_string(Case.PanelLine);
        EXPECT_EQ(Journal(), Strings{"MenuField.SetMessageLabel(" + Line + ",msg_field_01,1)"});
        EXPECT_EQ(Fired(Message), "100");
        // Clearing the message does not end the action by itself. The second output reports the
        // clear, and the third waits until the panel line is no longer busy.
        Impulse(Message, 1);
        EXPECT_EQ(Journal(), Strings{"MenuField.ClearMessage(" + Line + ")"});
        EXPECT_EQ(Fired(Message), "010");
        FieldMenu->bMessageLineBusy[Case.PanelLine] = false;
        Frame();
        EXPECT_EQ(Fired(Message), "001");
        EXPECT_FALSE(Message->bActive);
    }
}

TEST_F(QuorSeqActionTest, NaviDispGroupIsStoredInTheMenuManager)
{
    auto* Navi = Make<USeqAct_QuorNaviDispGroup>();
    Navi->NaviDispGroup = 7;
    Place(Navi);
    Impulse(Navi, 0);
    EXPECT_EQ(Menu->NaviDispGroup, 7);
    EXPECT_EQ(Fired(Navi), "1");
}

// ---- Loading covers ----

TEST_F(QuorSeqActionTest, NowLoadingKindsStartEndAndWaitForTheirValue)
{
    struct FCase
    {
        uint8 Kind;
        int32 PanelParam;
        Strings StartCalls;
        Strings EndCalls;
    };
    // The action's kind is not the number passed to the loading link: kind 0 starts cover 3, kind
    // 1 starts cover 2 and kind 4 starts cover 4. The first two rows differ in the panel parameter
    // alone, 5 against -1, to show that the tip is independent of the cover.
    const FCase Cases[] = {
        {0, 5, {"NowLoading_Start(3)"}, {"NowLoading_End"}},
        {0, -1, {"NowLoading_Start(3)"}, {"NowLoading_End"}},
        {1, -1, {"NowLoading_Start(2)"}, {"NowLoading_End"}},
        {4, -1, {"NowLoading_Start(4)"}, {"NowLoading_End"}},
    };
    // The tip the now-loading panel is asked to show, -1 when none.
    const FDaxMenuInfoLinks SavedInfoLinks = DaxMenuInfo_GetLinks();
    int32 ShownTip = -1;
    DaxMenuInfo_GetLinks().NowLoadingShow = [&](UPellWindow*, int32 Tip, int32) { ShownTip = Tip; };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(int(Case.Kind));
        // Reset for each case; otherwise the 5 shown in the first case would still be there when
        // the second expects -1.
        ShownTip = -1;
        auto* Loading = Make<USeqAct_QuorNowLoading>();
        Loading->LoadingKind = Case.Kind;
        Loading->PanelParam = Case.PanelParam;
        Place(Loading);
        // Halfway is not enough to finish a start, so the second output stays quiet until Rate
        // reaches 1.
        Rate = 0.5f;
        Impulse(Loading, 0);
        EXPECT_EQ(Calls, Case.StartCalls);
        EXPECT_EQ(ShownTip, Case.PanelParam) << "the panel only for a parameter";
        EXPECT_TRUE(Loading->bLoadingStarted);
        EXPECT_EQ(Fired(Loading), "10");
        Rate = 1.0f;
        Frame();
        EXPECT_EQ(Fired(Loading), "01");
        Calls.clear();
        // Rate is still 1 at this point, which counts as finished for a start but as unfinished
        // for an end. The reading is therefore "10" again, until Rate falls to 0.
        Impulse(Loading, 1);
        EXPECT_EQ(Calls, Case.EndCalls);
        EXPECT_FALSE(Loading->bLoadingStarted);
        EXPECT_EQ(Fired(Loading), "10");
        Rate = 0.0f; // no panel left: the rate reads 0
        Frame();
        EXPECT_EQ(Fired(Loading), "01");
        Calls.clear();
    }
    DaxMenuInfo_GetLinks() = SavedInfoLinks;
}

TEST_F(QuorSeqActionTest, NowLoadingFadesWaitForFadeLayerOne)
{
    struct FCase
    {
        uint8 Kind;
        float Colour;
    };
    // The two fade kinds differ in colour, which is checked by the red channel of the layer's
    // target: 0 for kind 2 and 1 for kind 3.
    for (const FCase& Case : {FCase{2, 0.0f}, FCase{3, 1.0f}})
    {
        SCOPED_TRACE(int(Case.Kind));
        auto* Loading = Make<USeqAct_QuorNowLoading>();
        Loading->LoadingKind = Case.Kind;
        Loading->FadeTime = 0.2f;
        Place(Loading);
        Impulse(Loading, 0);
        EXPECT_TRUE(Calls.empty());
        EXPECT_EQ(Fired(Loading), "10");
        EXPECT_NEAR(Windows->GetFadeLayers()[1].Target.R, Case.Colour, 1e-6f);
        EXPECT_TRUE(Loading->bActive) << "the fade is under way";
        // The window manager ticks first so that the action's update sees the new alpha. A fade of
        // 0.2 at 0.1 a tick takes about two turns; the limit of three leaves one to spare and
        // keeps a fade that does not finish from looping for ever.
        for (int32 I = 0; I < 3 && Loading->bActive; ++I)
        {
            Windows->Tick(0.1f);
            Frame();
        }
        EXPECT_GE(Windows->GetFadeAlpha(1), 1.0f);
        EXPECT_EQ(Fired(Loading), "01");
        // The second input fades the layer back out. Ending at alpha 0 also gives the next kind a
        // clear layer to start from.
        Impulse(Loading, 1);
        EXPECT_EQ(Fired(Loading), "10");
        for (int32 I = 0; I < 3 && Loading->bActive; ++I)
        {
            Windows->Tick(0.1f);
            Frame();
        }
        EXPECT_LE(Windows->GetFadeAlpha(1), 0.0f);
        EXPECT_EQ(Fired(Loading), "01");
        EXPECT_FALSE(Loading->bActive);
    }
}

TEST_F(QuorSeqActionTest, NowLoadingUnknownKindOnlyFiresItsFirstOutputAndStaysActive)
{
    auto* Loading = Make<USeqAct_QuorNowLoading>();
    Loading->LoadingKind = 5;
    Place(Loading);
    // The value that completes a start for kinds 0, 1 and 4, so the missing second output is due
    // to the kind and not to an unfinished cover.
    Rate = 1.0f;
    Impulse(Loading, 0);
    Frame();
    EXPECT_TRUE(Calls.empty());
    EXPECT_EQ(Fired(Loading), "10");
    EXPECT_TRUE(Loading->bActive);
}

// ---- Disc swap ----

TEST_F(QuorSeqActionTest, DiskSwapFiresTheSecondOutputOnTheImpulseOnlyWhenSkipping)
{
    struct FCase
    {
        uint8 bSkip;
        int32 Input;
        const char* OnImpulse;
    };
    // The second output joins the first on the impulse in two cases: when bSkipSwap is set, or
    // when the impulse comes in on input 1. A plain impulse on input 0 gives "10", and output 1
    // follows with the update.
    for (const FCase& Case : {FCase{0, 0, "10"}, FCase{1, 0, "11"}, FCase{0, 1, "11"}})
    {
        SCOPED_TRACE(std::to_string(Case.bSkip) + " " + std::to_string(Case.Input));
        auto* Swap = Make<USeqAct_QuorDiskSwap>();
        Swap->bSkipSwap = Case.bSkip;
        Place(Swap);
        // The impulse and the first update apart (one frame runs both).
        Swap->ActiveInputIdx = Case.Input;
        Swap->Activated();
        EXPECT_EQ(Fired(Swap), Case.OnImpulse);
        // True from UpdateOp means the action is done after a single update. The run through the
        // sequence below confirms that it is then no longer active.
        EXPECT_TRUE(Swap->UpdateOp(0.1f));
        EXPECT_EQ(Fired(Swap), "01");
        Impulse(Swap, Case.Input);
        EXPECT_FALSE(Swap->bActive);
    }
}

// ---- Union check ----

class QuorUnionCheckTest : public QuorSeqActionTest
{
protected:
    // The base set-up has to come first, since it gives the builder its sheet set and catalogue.
    // The two numbers after each sheet are the row size in bytes and the row count.
    void SetUp() override
    {
        QuorSeqActionTest::SetUp();
        Builder.SetRows(t_union_param, 24, 2);
        Builder.SetRows(t_unit_param, 12, 2);
        Builder.SetRows(unit_battle_pc, 8, 4);
    }

public:
    // Public, unlike the rest of the fixture, because the case table's lambdas reach it through a
    // reference to this class from inside a test class derived from it, and C++ does not allow
    // protected access that way. A FirstMember of -1 makes the union empty.
    void Union(int32 Row, uint8 Enabled, uint8 Guest, int16 FirstMember)
    {
        Builder.Poke<uint8>(t_union_param, Row, 0, Enabled);
        Builder.Poke<uint8>(t_union_param, Row, 1, Guest);
        Builder.Poke<int16>(t_union_param, Row, 14, FirstMember);
    }
    // Pc is the row in unit_battle_pc that the unit points to, and PcNeed is written into that row
    // rather than into the unit's own.
    void Unit(int32 Row, uint8 On, uint8 InParty, int8 Need, uint16 Pc, uint8 PcNeed)
    {
        Builder.Poke<uint8>(t_unit_param, Row, 0, On);
        Builder.Poke<uint8>(t_unit_param, Row, 1, InParty);
        Builder.Poke<uint16>(t_unit_param, Row, 6, Pc);
        Builder.Poke<int8>(t_unit_param, Row, 8, Need);
        // The character sheet has four rows, 0 to 3. A larger Pc is stored in the unit but pokes
        // no character, which is how a unit without a character row is made.
        if (Pc < 4)
            Builder.Poke<uint8>(unit_battle_pc, Pc, 6, PcNeed);
    }
};

TEST_F(QuorUnionCheckTest, OpensThePartyMenuForNoUsableUnionOrAUnitThatNeedsIt)
{
    struct FCase
    {
        const char* What;
        std::function<void(QuorUnionCheckTest&)> Fill;
        bool bOpens;
    };
    // The menu opens when no union is enabled, non-guest and non-empty at once. If there is such a
    // union, it takes a unit that meets every condition; the later rows each start from the unit
    // in need and spoil one of them.
    const FCase Cases[] = {
        {"no union", [](QuorUnionCheckTest&) {}, true},
        {"only a guest union", [](QuorUnionCheckTest& T) { T.Union(0, 1, 1, 0); }, true},
        {"only an empty union", [](QuorUnionCheckTest& T) { T.Union(1, 1, 0, -1); }, true},
        {"a usable union, no unit", [](QuorUnionCheckTest& T) { T.Union(1, 1, 0, 0); }, false},
        {"a unit in need",
         [](QuorUnionCheckTest& T)
         {
             T.Union(0, 1, 0, 0);
             // The unit in need: switched on, in the party, with the negative value -1 and
             // pointing to character row 2, whose own byte is 1.
             T.Unit(1, 1, 1, -1, 2, 1);
         },
         true},
        {"a unit out of the party",
         [](QuorUnionCheckTest& T)
         {
             T.Union(0, 1, 0, 0);
             T.Unit(1, 1, 0, -1, 2, 1);
         },
         false},
        {"a unit whose value is not negative",
         [](QuorUnionCheckTest& T)
         {
             T.Union(0, 1, 0, 0);
             T.Unit(1, 1, 1, 5, 2, 1);
         },
         false},
        {"a unit whose character does not ask",
         [](QuorUnionCheckTest& T)
         {
             T.Union(0, 1, 0, 0);
             T.Unit(1, 1, 1, -1, 2, 0);
         },
         false},
        {"a unit without a character row",
         [](QuorUnionCheckTest& T)
         {
             T.Union(0, 1, 0, 0);
             // Row 9 lies beyond the four character rows, so the unit has no character that could
             // ask for the menu and must not open it.
             T.Unit(1, 1, 1, -1, 9, 0);
         },
         false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        // The rows are set up again for each case so that values poked by an earlier one do not
        // decide a later one. "no union" pokes nothing and depends on the rows being blank.
        Builder.SetRows(t_union_param, 24, 2);
        Builder.SetRows(t_unit_param, 12, 2);
        Builder.SetRows(unit_battle_pc, 8, 4);
        Case.Fill(*this);
        auto* Check = Make<USeqAct_QuorIllegalUnionCheck>();
        Place(Check);
        Impulse(Check, 0);
        auto* Party = Menu->GetMenuParty();
        ASSERT_NE(Party, nullptr);
        // The union board alone, over the paused field, with the board open.
        const uint32 Board = DAXPARTY_OPEN_SHARED | DAXPARTY_OPEN_PAUSED | DAXPARTY_OPEN_UNIONBOARD |
                             DAXPARTY_OPEN_UNIONBOARD_OUTSIDE;
        EXPECT_EQ(Party->GetOpenFlags(), Case.bOpens ? Board : 0u);
        EXPECT_EQ(Fired(Check), Case.bOpens ? "0" : "1") << "it waits while the menu is up";
        if (Case.bOpens)
        {
            // Closed through the union board's own method, as a player's exit would do; the
            // waiting action then fires its output in the next frame.
            Party->SetOpenForUnionBoard(0, 1);
            Frame();
            EXPECT_EQ(Fired(Check), "1");
        }
    }
}

TEST_F(QuorUnionCheckTest, WaitsWhileThePartyMenuIsOpen)
{
    auto* Check = Make<USeqAct_QuorIllegalUnionCheck>();
    Place(Check);
    ASSERT_TRUE(Sequence->QueueImpulse(Check, 0));
    auto* Party = Menu->GetMenuParty();
    ASSERT_NE(Party, nullptr);
    Party->SetOpenFlags(DAXPARTY_OPEN_SHARED);
    Frame();
    EXPECT_EQ(Fired(Check), "0");
    // Clearing the flags directly is enough to end the wait, so the action depends on the party
    // menu's open state and not on how it was closed.
    Party->SetOpenFlags(0);
    Frame();
    EXPECT_EQ(Fired(Check), "1");
}

TEST_F(QuorUnionCheckTest, ShortRowsAreSkipped)
{
    Builder.SetRows(t_union_param, 8, 1); // too short for its member slot
    Union(0, 1, 0, 0);
    // The first member sits at offset 14, beyond the end of an 8-byte row, so the only union does
    // not count. That leaves no usable union, which gives the same answer as an empty sheet.
    EXPECT_TRUE(USeqAct_QuorIllegalUnionCheck::NeedsPartyMenu());
}

// ---- Menu starting, field menu entries, screen saver, hidden toggle ----

TEST_F(QuorSeqActionTest, MenuStartingOpensTheTitleTheLocationMapOrThePartyMenuButNotInTheEditor)
{
    struct FCase
    {
        uint8 Kind;
        bool bEditor;
        Strings Journal;
        uint32 PartyFlags; // the party menu's open flags after the impulse
    };
    // Kind 2 appears with and without the editor flag, so the difference in the party flags comes
    // from that flag alone. Kind 3 stands for a value that opens nothing.
    const FCase Cases[] = {
        {0, false, {}, 0}, // the title screen is not built: nothing opens
        {1, false, {"MenuField.SetLocationMapOpen(1)"}, 0},
        {2, false, {}, DAXPARTY_OPEN_SHARED | DAXPARTY_OPEN_PAUSED},
        {2, true, {}, 0},
        {3, false, {}, 0},
        {0, true, {}, 0},
    };
    auto* Party = Menu->GetMenuParty();
    ASSERT_NE(Party, nullptr);
    for (const FCase& Case : Cases)
    {
        auto* Starting = Make<USeqAct_QuorMenuStarting>();
        Starting->MenuKind = Case.Kind;
        Place(Starting);
        // GIsEditor is a global, so it is changed just for the impulse and put back before the
        // checks.
        const bool bSaved = GIsEditor;
        GIsEditor = Case.bEditor;
        Impulse(Starting, 0);
        GIsEditor = bSaved;
        EXPECT_EQ(Journal(), Case.Journal) << int(Case.Kind);
        EXPECT_EQ(Party->GetOpenFlags(), Case.PartyFlags) << int(Case.Kind);
        // Closes what kind 2 opened; the following case expects the flags to be 0.
        Party->SetOpen(0, 1);
    }
}

TEST_F(QuorSeqActionTest, ToggleFieldMenuSetsClearsOrTurnsOverTheScenarioEntries)
{
    auto* Toggle = Make<USeqAct_QuorToggleFieldMenu>();
    Place(Toggle);
    // Lists entries 12 to 23 as twelve digits, entry 12 first, which covers one entry on either
    // side of the ten that the action changes.
    auto Entries = [&]
    {
        std::string S;
        for (int32 E = 12; E <= 23; ++E)
            S += Menu->GetMenuEnable(E) ? '1' : '0';
        return S;
    };
    // Entries 12 and 23 are the neighbours. They are set to 0 and must read 0 in all three
    // strings, even after the action has switched the rest on.
    Menu->SetMenuEnable(12, 0);
    Menu->SetMenuEnable(23, 0);
    Impulse(Toggle, 1);
    EXPECT_EQ(Entries(), "000000000000");
    // Entry 15 is made to differ before the turnover. It is the fourth digit, so it goes from 1 to
    // 0 while 13, 14 and 16 to 22 go from 0 to 1, giving 011011111110.
    Menu->SetMenuEnable(15, 1);
    Impulse(Toggle, 2);
    EXPECT_EQ(Entries(), "011011111110");
    Impulse(Toggle, 0);
    EXPECT_EQ(Entries(), "011111111110");
}

TEST_F(QuorSeqActionTest, ScreenSaverDisableAsksForTheDisplay)
{
    auto* Saver = Make<USeqAct_SetScreenSaverEnable>();
    Place(Saver);
    // The count is compared with its value at the start, as it need not be 0 when the test begins.
    // Input 1 raises it by one and input 0 leaves it there.
    const uint32 Before = appGetDisplayRequestCount();
    Impulse(Saver, 1);
    EXPECT_EQ(appGetDisplayRequestCount(), Before + 1);
    Impulse(Saver, 0);
    EXPECT_EQ(appGetDisplayRequestCount(), Before + 1);
}

TEST_F(QuorSeqActionTest, ToggleHiddenHidesShowsAndTurnsOverItsTargets)
{
    AActor* Actor = World->SpawnActor<AActor>();
    auto* Hide = Make<USeqAct_ToggleHidden>();
    auto* Var = Make<USeqVar_Object>();
    Var->ObjValue = Actor;
    // The actor reaches the action through an object variable linked under the name "Target", and
    // the variable is placed in the sequence along with the op.
    Link(Hide, TEXT("Target"), Var);
    Place(Hide, Var);
    Impulse(Hide, 0);
    EXPECT_TRUE(Actor->bHidden);
    // Input 2 is tried from both states, hidden to shown and back again, which sets it apart from
    // input 1, which shows the actor.
    Impulse(Hide, 2);
    EXPECT_FALSE(Actor->bHidden);
    Impulse(Hide, 2);
    EXPECT_TRUE(Actor->bHidden);
    Impulse(Hide, 1);
    EXPECT_FALSE(Actor->bHidden);
}
// ---- System actions ----

TEST_F(QuorSeqActionTest, SleepCoreTaskSetsAndClearsTheFlag)
{
    auto* Sleep = Make<USeqAct_QuorSleepCoreTaskOnEvent>();
    Place(Sleep);
    Impulse(Sleep, 0);
    EXPECT_EQ(GQuorSleepCoreTask, 1);
    // The second input also leaves the global at 0 for whatever runs next.
    Impulse(Sleep, 1);
    EXPECT_EQ(GQuorSleepCoreTask, 0);
}

TEST_F(QuorSeqActionTest, StaticDataLoadStartsTheResidentsAndCheckAnswersReadyOrNot)
{
    bool bReady = false;
    int32 Starts = 0;
    // Both links refer to locals of this test. They stay valid for its impulses, and TearDown
    // resets the links before another test can use them.
    QuorSeqAction_GetLinks().StartResidentLoading = [&] { ++Starts; };
    QuorSeqAction_GetLinks().PollResidentLoading = [&] { return bReady; };
    auto* Load = Make<USeqAct_QuorStaticDataLoad>();
    auto* Check = Make<USeqAct_QuorStaticDataCheck>();
    Place(Load, Check);
    Impulse(Load, 0);
    EXPECT_EQ(Starts, 1);
    Impulse(Check, 0);
    // Output 0 means ready and output 1 not ready. The check answers straight away instead of
    // waiting, so it has to be triggered again after bReady changes.
    EXPECT_EQ(Fired(Check), "01");
    bReady = true;
    Impulse(Check, 0);
    EXPECT_EQ(Fired(Check), "10");
    QuorSeqAction_GetLinks().PollResidentLoading = nullptr;
    Impulse(Check, 0);
    EXPECT_EQ(Fired(Check), "01") << "without the core the residents are not ready";
}

TEST_F(QuorSeqActionTest, AutoGcTimeSetsTheEnginePurgeInterval)
{
    // The action works on the global engine, so a fresh one is put in its place for the impulse
    // and the saved pointer is restored at the end.
    UEngine* Saved = GEngine;
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    GEngine = Engine;
    auto* Gc = Make<USeqAct_QuorAutoGcTimeSet>();
    Gc->GcTime = 30.0f;
    Place(Gc);
    Impulse(Gc, 0);
    EXPECT_EQ(Engine->TimeBetweenPurgingPendingKillObjects, 30.0f);
    GEngine = Saved;
}

TEST_F(QuorSeqActionTest, AchievementCtrlSetsOrAddsAndReportsAFullGroup)
{
    FPellMenuSystemData& Data = Menu->SystemData;
    Data.SetAchievementRule(4, 2, 3);
    auto* Achieve = Make<USeqAct_QuorAchievementCtrl>();
    Achieve->AchievementIndex = 4;
    Achieve->Value = 2;
    Place(Achieve);
    // Input 0 sets the counter to Value, giving 2, and input 1 adds Value to it, giving 2 + 1 = 3.
    // Output 1 reports a group that is not yet full and output 0 a full one, which is reached here
    // at 3.
    Impulse(Achieve, 0);
    EXPECT_EQ(Data.GetAchievementCounter(4), 2);
    EXPECT_EQ(Fired(Achieve), "01");
    Achieve->Value = 1;
    Impulse(Achieve, 1);
    EXPECT_EQ(Data.GetAchievementCounter(4), 3);
    EXPECT_EQ(Fired(Achieve), "10") << "the group is full";
    Achieve->AchievementIndex = 200;
    Impulse(Achieve, 0);
    EXPECT_EQ(Fired(Achieve), "01") << "a counter out of range changes nothing";
}

} // namespace
