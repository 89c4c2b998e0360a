// The battle effect actor over a battle sheet set and a battle host with
// pawns: the sequence list's rows with the logic's callbacks in order, the
// list's edits, the first action's set-up, the resident give-up, the idle
// commands and the approach point. The actor's links record what it asks.
#include "Development/Src/VFX/Vorl/Builtins/VFXBattleActorBuiltins.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleIdle.h"
#include "Development/Src/QuorGame/Field/Host/QuorBattleHost.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleSequenceList.h"
#include "Development/Src/VFX/Vorl/VFXBattleActor.h"
#include "Development/Src/VFX/Vorl/VFXBattleVorlNames.h"
#include "Development/Src/VFX/Vorl/VFXResident.h"
#include "Development/Src/QuorGame/Field/QuorBattleWords.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleLaterWindows.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleSeqMsg.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Tests/Development/Src/VFX/Vorl/Builtins/VorlBuiltinsTestKit.h"
#include "Tests/Development/Src/VFX/Vorl/VorlRecordingTrigger.h"
#include "Tests/Development/Src/VFX/Vorl/VorlTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <array>
#include <cmath>
#include <deque>

// The battle menu of a menu manager (over a window manager) made for the
// test when none exists.
static UPellBattleMenu* TestBtlMenu()
{
    UPellBattleMenu::StaticClass();
    UObject::StaticInitClasses();
    UPellWindowManager::CreateInstance();
    UPellMenuManager* Menus = UPellMenuManager::CreateInstance();
    Menus->CreateBtlMenu();
    return Menus->GetBtlMenu();
}


namespace
{
using FRow = std::array<int32, FQuorSceneRecord::Words>;
using FIdleRow = FQuorPlanDatat_battle_idle_listSt;
// Units come in fives per union, so unit 0 is in union 0 and units 5 and 6 share union 1. The
// fixture's fourth pawn, unit 10, falls in union 2 and serves as the bystander in the tests of who
// is acting.
constexpr int32 Caster = 0, Target = 5, Other = 6;
constexpr float Frame30 = 1.0f / 30.0f;

// A scene row with everything zero but words 25 to 30. Those name the stage timelines and their
// messages, and -1 means none there: a stage word left at 0 would name row 0 of the effect names,
// which is VT_Move here.
FRow Row(int32 Kind)
{
    FRow R;
    R.fill(0);
    R[0] = Kind;
    for (int32 W = 25; W <= 30; ++W)
        R[W] = -1;
    return R;
}
// A row for one unit's action: word 3 the caster, word 4 the action, word 5 the target and word 31
// the hit mask. The default action 4 is what appears as "multi 4" in the expected logs.
FRow UnitAction(int32 Action = 4)
{
    FRow R = Row(BTLSEQ_CMDTYPE_SINGLE);
    R[3] = Caster;
    R[4] = Action;
    R[5] = Target;
    R[31] = 0xFF;
    return R;
}
// A row that only waits with a message. Word 5 holds the message here, not a target as in a unit
// action. With frames of 0.1 s the 200 ms wait is two frames long.
FRow Waiting(int32 Message)
{
    FRow R = Row(BTLSEQ_CMDTYPE_MESSAGE);
    R[3] = Caster;
    R[5] = Message;
    R[6] = 200; // ms
    R[7] = R[8] = R[9] = -1;
    return R;
}
// A row for a scene that the host runs. Word 3 is the union, asked about as "ready 1" for
// reinforcements, and word 15 the message; with -1 no message opens, so no "open" line is
// expected.
FRow EventRow(int32 Kind, int32 Message)
{
    FRow R = Row(Kind);
    R[3] = 1;
    R[15] = Message;
    return R;
}
} // namespace

// Fixture that swaps the actor's global links for ones that write a line to Log, so a test
// compares the order of calls as text. A test fills the sheet rows with SetList, hands them over
// with Start, then drives Frame or RunList. The members from StopFrames on steer what the links
// answer or count how often they were asked.
class FBattleActorTest : public FVorlBuiltinsTest
{
protected:
    void SetUp() override
    {
        FVorlBuiltinsTest::SetUp();
        // Must come before InstallRecordingLinks, which overwrites the global links; TearDown puts
        // this copy back.
        SavedLinks = GetBattleActorLinks();
        Sheets->Rows<FSequenceRow>(PLANDTID_t_battle_sequence_list, 8);
        // All eight rows start as end markers, so a list shorter than the sheet ends by itself
        // after its last row.
        for (int32 I = 0; I < 8; ++I)
            SetRow(I, Row(BTLSEQ_CMDTYPE_EMPTY));
        Sheets->Rows<FIdleRow>(PLANDTID_t_battle_idle_list, 4);
        MakeVorl(VorlText("VT_Main", 0.5f, {{"VorlTestTrack", "A", VORLTRACK_Enabled, 0.0f, 0.5f}}));
        MakeVorl(VorlText("VT_Move", 5.0f, {{"VorlTestTrack", "A", VORLTRACK_Enabled, 0.0f, 5.0f}}));
        // The order gives the row numbers that other rows refer to: VT_Move is row 0, which the
        // idle moves name in km_param, and VT_Main is row 1.
        EffectNames({"VT_Move", "VT_Main"});
        Battle = MakeHost({Caster, Target, Other, 10});
        for (int32 Slot : {Caster, Target, Other, 10})
        {
            AQuorPawnBase* P = Battle->GetUnitPawn(Slot);
            P->UnitIndex = Slot;
            P->StatusByte |= PAWNSTATUS_Placed;
            // Spreads the pawns far from the origin, unit 6 at X 6800 and unit 10 at X 8000.
            // Caster and target are then moved to 1000 apart, so the other two do not stand around
            // the target unless a test places them there.
            P->SetLocation(FVector(5000.0f + 300.0f * float(Slot), 5000.0f, 0.0f));
        }
        Place(Caster, 1000.0f, 0.0f);
        Place(Target, 0.0f, 0.0f);
        Actor = FVFXVorlManager::ResetBattleActor();
        ASSERT_NE(Actor, nullptr);
        InstallRecordingLinks();
    }
    void TearDown() override
    {
        // The recording links hold a pointer to this fixture, so they have to be replaced before
        // it is destroyed. The editor flags are global as well and would carry over into the next
        // test.
        GetBattleActorLinks() = SavedLinks;
        GIsEditor = false;
        GIsGame = false;
        FVorlBuiltinsTest::TearDown();
    }

    void InstallRecordingLinks()
    {
        FVorlBattleActorLinks& A = GetBattleActorLinks();
        // Starts from empty links, so a link not set below stays unset and none of the installed
        // ones is called by accident.
        A = FVorlBattleActorLinks();
        auto Say = [this](std::string Line) { Log.push_back(std::move(Line)); };
        auto N = [](int32 V) { return std::to_string(V); };
        // Counts down by one for each ask and does not log. With StopFrames at 3 the first three
        // asks answer 1 and the fourth 0.
        A.IsStopRequesting = [this] { return StopFrames > 0 ? (--StopFrames, 1) : 0; };
        // The logged numbers are the row's index and the list's row count: "next 1 2" is the
        // second row of two. The answer 1 tells the actor that the list was rewritten during the
        // call, and 0 lets the row go on.
        A.NextCallback = [=, this](int32 I, int32 C)
        {
            Say("next " + N(I) + " " + N(C));
            if (!Rewrite)
                return 0;
            // The member is emptied before the stored function is called, so one rewrite happens
            // once and later asks answer 0.
            std::exchange(Rewrite, nullptr)();
            return 1;
        };
        A.PlayVorlCallback = [=](int32 I, int32 C) { Say("play " + N(I) + " " + N(C)); };
        // The fixed answer of 2 is the action count that the main timeline is expected to carry,
        // and a part of its last attack index.
        A.GetSequenceActionCount = [=](int32 I)
        {
            Say("count " + N(I));
            return 2;
        };
        A.EndCallback = [=](int32 I, int32 C) { Say("end " + N(I) + " " + N(C)); };
        A.IsMultiAttackAction = [=, this](int32 Action)
        {
            Say("multi " + N(Action));
            return bMulti;
        };
        // Takes the next answer from the queue, and answers ready once the queue is empty. With
        // {false, true} the actor has to ask twice before the reinforcement starts.
        A.IsReinforceReady = [=, this](int32 Union)
        {
            Say("ready " + N(Union));
            if (Ready.empty())
                return true;
            const bool B = Ready.front();
            Ready.pop_front();
            return B;
        };
        A.MoraleReinforce = [=](int32 I) { Say("morale " + N(I)); };
        A.WaitingSequenceDone = [=](int32 U) { Say("waiting " + N(U)); };
        A.IdleActionEnd = [=](int32 S, int32 C)
        {
            Say("idle end " + N(S) + " " + N(C));
            return 0;
        };
        // The default range of 1 leaves the caster, 1000 away, out of reach of its target, so it
        // approaches. Tests that must not move the caster set Range to 20.
        A.GetBattleActionRange = [this](int32) { return Range; };
        A.FindSceneActor = [this](int32 Unit) -> AActor* { return Battle->GetUnitPawn(Unit); };
        // Stands in for a scene that runs for a while. When this is called from the actor's tick,
        // SceneFrames goes from 2 to 1 at the end of that frame and to 0 at the end of the next,
        // where Frame moves the list on.
        A.StartEventRow = [=, this](const int32*)
        {
            Say("event");
            SceneFrames = 2;
        };
        A.StartReinforcementRow = [=, this](const int32*)
        {
            Say("reinforce");
            SceneFrames = 2;
        };
        A.ResetUnitPawnsAfterTurn = [=] { Say("after turn"); };
        A.CommitUnionMoves = [=] { Say("commit"); };
        A.MarkSequenceListFinished = [=] { Say("finished"); };
        // Really clears the bit besides logging, so a mark found on a pawn after a frame was set
        // by the actor after this call.
        A.ClearUnitCloseUpMarks = [=, this]
        {
            Say("clear marks");
            for (AQuorPawnBase* P : Battle->UnitPawns)
                if (P)
                    P->BattleStateBits &= ~BATTLESTATE_Highlighted;
        };
        A.RelayoutUnits = [=, this]
        {
            ++Relayouts;
            Say("relayout");
        };
        A.OpenSeqMessage = [=](int32 M) { Say("open " + N(M)); };
        A.CloseSeqMessage = [=](int32 M) { Say("close " + N(M)); };
        // Counts the asks without logging them and gives the same answer for every place, so with
        // bMapBlocked set no turn of the approach point can find a free one.
        A.IsAreaBlocked = [this](const FVector&, const FVector&)
        {
            ++AreaTests;
            return bMapBlocked;
        };
    }

    // Copies the words over the typed row, so the indices used in Row and UnitAction are word
    // offsets in the sheet's row. The row type must be at least as large as FRow.
    void SetRow(int32 Index, const FRow& R)
    {
        std::memcpy(&Sheets->Row<FSequenceRow>(PLANDTID_t_battle_sequence_list, Index), R.data(),
                    sizeof(FRow));
    }
    int32 Word(int32 Index, int32 W)
    {
        return reinterpret_cast<const int32*>(
            &Sheets->Row<FSequenceRow>(PLANDTID_t_battle_sequence_list, Index))[W];
    }
    // Overwrites just as many rows as are given; what lies behind them stays from before. A test
    // that runs several lists therefore ends them with an empty row or clears the sheet first, and
    // an empty vector changes nothing.
    void SetList(const std::vector<FRow>& Rows)
    {
        for (size_t I = 0; I < Rows.size(); ++I)
            SetRow(int32(I), Rows[I]);
    }
    void Place(int32 Unit, float X, float Y)
    {
        AQuorPawnBase* P = Battle->GetUnitPawn(Unit);
        P->SetLocation(FVector(X, Y, 0.0f));
        P->SaveTransform();
    }
    AQuorPawnBase* PawnOf(int32 Unit) const { return Battle->GetUnitPawn(Unit); }
    // Reads a unit's sheet row by word. The tests compare words 102 and 107 with the pawn's X and
    // Y, and words 105 and 109 with its yaw.
    int32 UnitWord(int32 Unit, int32 W) { return reinterpret_cast<const int32*>(&Sheets->Unit(Unit))[W]; }

    // The list handed over as _Prog_RunBtlCmdSeq does.
    void Start()
    {
        // This call builds the play requests from the sheet rows, so the rows must be set before
        // it and NameEntries can only work after it.
        Actor->StartCommandSequence();
        FVFXVorlManager::GetBattleCamera()->ResetBattleCamera(0);
        NameEntries();
    }
    // Unit actions play VT_Main and need no resident data.
    void NameEntries()
    {
        // Renames the entries that have not started their main timeline, and leaves a playing one
        // alone. Unless bKeepResident is set it also drops the need for resident data, since the
        // row would otherwise wait for a package the test does not load.
        for (FVorlPlayParam& E : Actor->PlayRequests)
            if (E.SequenceCommand && E.SequenceCommand[0] == BTLSEQ_CMDTYPE_SINGLE &&
                !(E.PlayFlags & VORLPLAY_MainStarted))
            {
                E.VorlName = EntryName;
                if (!bKeepResident)
                    E.PlayFlags &= ~VORLPLAY_NeedsResident;
            }
    }
    // One frame: the global effect actor, the battle effect actor, then the
    // host's scene end (which moves the list on, as the host does).
    void Frame(float Delta = 0.1f)
    {
        // Repeated each frame because a rewrite of the list rebuilds the entries, which then lack
        // the test's timeline name.
        NameEntries();
        Global->TickVorl(Delta);
        Actor->Tick(Delta);
        // Checked after the actor's tick, so a delay armed in that tick already loses this frame's
        // Delta.
        if (Battle->BattleFlags & QBATTLE_DelayedEnd)
        {
            Battle->DelayedEndTimer -= Delta;
            if (Battle->DelayedEndTimer <= 0.0f)
            {
                // The flag goes down before the list moves on, so a delay armed by the advance
                // itself would not be wiped out.
                Battle->BattleFlags &= ~QBATTLE_DelayedEnd;
                Actor->AdvanceSequence();
            }
        }
        if (SceneFrames > 0 && --SceneFrames == 0)
            Actor->AdvanceSequence();
    }
    // Frames until the list ended (at most Limit).
    int32 RunList(int32 Limit = 100)
    {
        // Returns the number of frames run. A result equal to Limit means that the list may still
        // be running, which is why callers check that it is below 100.
        int32 Frames = 0;
        while (Actor->IsCommandSeqRunning() && Frames < Limit)
        {
            Frame();
            ++Frames;
        }
        return Frames;
    }

    FVorlBattleActorLinks SavedLinks;
    AQuorBattle* Battle = nullptr;
    AVFXBattleActor* Actor = nullptr;
    std::vector<std::string> Log;
    int32 StopFrames = 0;
    std::function<void()> Rewrite;
    bool bMulti = false;
    bool bKeepResident = false;
    FString EntryName = TEXT("VT_Main");
    bool bMapBlocked = false;
    std::deque<bool> Ready;
    int32 SceneFrames = 0;
    int32 Range = 1;
    int32 Relayouts = 0;
    int32 AreaTests = 0;
};

using Lines = std::vector<std::string>;

// Runs one list per case and compares the whole log, so a missing, extra or misplaced call fails.
// A foreign kind is passed without "next" but with its "end", and a removed row with neither. The
// numbers shift with the list: an action behind one passed row logs "play 1 2" where a lone one
// logs "play 0 1".
TEST_F(FBattleActorTest, EachRowKindMakesItsCallbacksInOrder)
{
    // The calls that close a list in every case, even when its first row is already the end
    // marker; they are appended to each case's own lines.
    const Lines ListEnd = {"commit", "finished", "relayout", "clear marks"};
    const Lines Action = {"clear marks", "multi 4", "play 0 1", "count 0", "end 0 1", "after turn"};
    struct FCase
    {
        const char* Name;
        std::vector<FRow> Rows;
        std::deque<bool> Ready;
        Lines Expected;
    } Cases[] = {
        {"end of list first", {Row(BTLSEQ_CMDTYPE_EMPTY)}, {}, {}},
        {"unit action", {UnitAction()}, {}, {"next 0 1"}},
        {"waiting action",
         {Waiting(7)},
         {},
         {"next 0 1", "waiting 0", "open 7", "after turn", "end 0 1", "after turn"}},
        {"event row",
         {EventRow(BTLSEQ_CMDTYPE_LOCKUP, 9)},
         {},
         {"next 0 1", "open 9", "event", "end 0 1", "after turn"}},
        {"reinforcement, ready on the second ask",
         {EventRow(BTLSEQ_CMDTYPE_REINFORCE, -1)},
         {false, true},
         {"next 0 1", "ready 1", "ready 1", "morale 0", "reinforce", "end 0 1", "after turn"}},
        {"foreign kind passed, then an action",
         {Row(3000), UnitAction()},
         {},
         {"end 0 2", "next 1 2", "clear marks", "multi 4", "play 1 2", "count 1", "end 1 2", "after turn"}},
        {"removed row passed without its end",
         {Row(BTLSEQ_CMDTYPE_CUT), UnitAction()},
         {},
         {"next 1 2", "clear marks", "multi 4", "play 1 2", "count 1", "end 1 2", "after turn"}},
    };
    for (FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // The case before may have filled more rows than this one, and its leftover second row
        // would play after this case's first.
        for (int32 I = 0; I < 8; ++I)
            SetRow(I, Row(BTLSEQ_CMDTYPE_EMPTY));
        SetList(C.Rows);
        Ready = C.Ready;
        Log.clear();
        Start();
        EXPECT_LT(RunList(), 100) << "the list ends";
        Lines Expected = C.Expected;
        if (std::string(C.Name) == "unit action")
            Expected.insert(Expected.end(), Action.begin(), Action.end());
        Expected.insert(Expected.end(), ListEnd.begin(), ListEnd.end());
        EXPECT_EQ(Log, Expected);
    }
}

// Arms the trigger once while a list is running and once with none, since the actor's tick has to
// advance it in both states. The actor is ticked directly, so no host step moves the list on
// meanwhile.
TEST_F(FBattleActorTest, AnArmedTriggerRunsToItsEndInTheTickWithOrWithoutASequence)
{
    for (const bool bSequence : {true, false})
    {
        SCOPED_TRACE(bSequence ? "in a sequence" : "between sequences");
        SetList({});
        if (bSequence)
        {
            SetList({UnitAction()});
            Start();
        }
        ASSERT_EQ(Actor->IsCommandSeqRunning(), bSequence ? 1 : 0);
        // The recorder is shared by both passes, so the calls of the first would still be in it
        // for the second.
        VorlTest_RecordingTrigger(*TestBtlMenu()).Calls.clear();
        // Owner, button 1, window frames 10-20, length 30, no chance, no option.
        EXPECT_EQ(Battle_Builtin(EBuiltin::_Prog_StartCriticalTriggerInput, 7, Caster, 1, 10, 20, 30, 0, 0),
                  -1);
        ASSERT_TRUE(Actor->BattleState.Flags & VBATTLE_TriggerRunning);
        int32 Frames = 0;
        while ((Actor->BattleState.Flags & VBATTLE_TriggerRunning) && Frames < 60)
        {
            Actor->Tick(Frame30);
            ++Frames;
        }
        // A frame past its 1 s length ends it; unpressed, it is a miss.
        EXPECT_GE(Frames, 31);
        // At 30 frames a second the length of 30 frames is 1 s, so the end shows from the 31st
        // tick on. The loop's limit of 60 makes a trigger that never ends fail here instead of
        // hanging.
        EXPECT_LE(Frames, 32);
        EXPECT_EQ(Actor->CriticalTrigger.Result, VTRIGGER_Miss);
        EXPECT_TRUE(Actor->BattleState.Flags & VBATTLE_TriggerReported);
        const auto& Calls = VorlTest_RecordingTrigger(*TestBtlMenu()).Calls;
        ASSERT_FALSE(Calls.empty());
        EXPECT_EQ(Calls.back(), (FPellCallLog::FCall{"SetResult", {0, VTRIGGER_Miss, 0}}));
        // Ends the running list, or the second pass would not be without a sequence. The flags are
        // reset so that the next arming starts clean of the running and reported bits.
        Actor->ClearLists();
        Actor->BattleState.Flags = 0;
    }
}

TEST_F(FBattleActorTest, SequenceMessagesReachTheBattleMenu)
{
    // Puts the real links over the recording ones, so the calls below go to the battle menu and
    // not to Log.
    VFXVorl_InstallBattleActorLinks();
    UPellBattleMenu* Menu = TestBtlMenu();
    ASSERT_EQ(Menu->PollingSeqMsg(), 1);
    GetBattleActorLinks().OpenSeqMessage(12);
    UPellBattleSeqMsg* Message = Menu->GetSeqMsg();
    ASSERT_NE(Message, nullptr);
    // The message on show (the test has no message rows).
    Message->SetState(PELLWINDOW_OPEN);
    Message->m_SeqMsgFlags = 0;
    // Polling answers 1 while no message is in the way and 0 while one is on show, so 0 here tells
    // the caller to wait.
    EXPECT_EQ(Menu->PollingSeqMsg(), 0);
    GetBattleActorLinks().CloseSeqMessage(12);
    EXPECT_EQ(Message->GetState(), PELLWINDOW_CLOSING);
}

// The host's window slots: the battle menu made (once) when the logic is
// ready, and its sequence message closed when the host's timed one ends.
TEST_F(FBattleActorTest, TheHostsWindowSlotsReachTheBattleMenu)
{
    VFXVorl_InstallBattleActorLinks();
    TestBtlMenu();
    UPellMenuManager* Menus = UPellMenuManager::GetInstance();
    // The managers stay and just the menu is released, so the menu found after the next call was
    // made by the host's slot. The second call must find it there and keep the same object.
    Menus->ReleaseBtlMenu();
    ASSERT_EQ(Menus->GetBtlMenu(), nullptr);
    GetBattleHostLinks().WindowLogicReady();
    UPellBattleMenu* Menu = Menus->GetBtlMenu();
    ASSERT_NE(Menu, nullptr);
    GetBattleHostLinks().WindowLogicReady();
    EXPECT_EQ(Menus->GetBtlMenu(), Menu);
    Menu->OpenSeqMsg(3);
    UPellBattleSeqMsg* Message = Menu->GetSeqMsg();
    ASSERT_NE(Message, nullptr);
    Message->SetState(PELLWINDOW_OPEN); // the test has no message rows
    GetBattleHostLinks().CloseSequenceMessage();
    EXPECT_EQ(Message->GetState(), PELLWINDOW_CLOSING);
}

TEST_F(FBattleActorTest, TheListEndsOnlyAfterTheOneSecondHold)
{
    SetList({UnitAction()});
    Start();
    int32 Frames = 0;
    // Runs up to and including the frame in which the action's end is logged, from which the hold
    // is counted. The limit of 50 keeps a missing end from looping forever.
    while (std::find(Log.begin(), Log.end(), "after turn") == Log.end() && Frames++ < 50)
        Frame();
    // Nine more frames of 0.1 s keep the list; the tenth ends it.
    for (int32 I = 0; I < 9; ++I)
        Frame();
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "finished"), 0);
    EXPECT_EQ(Actor->IsCommandSeqRunning(), 1);
    // The second of these two frames also shows that a finished list is not finished twice: the
    // count must be exactly 1.
    Frame();
    Frame();
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "finished"), 1);
    EXPECT_EQ(Actor->IsCommandSeqRunning(), 0);
}

// The first ask swaps action 4 for action 6 and answers 1. The frame stops there with "next 0 1"
// as its sole line, and the following frames play row 0 from the rebuilt entry, so "multi 6"
// appears while "next 0 1" is not logged again.
TEST_F(FBattleActorTest, ARewrittenListRestartsItsRowWithoutAskingAgain)
{
    SetList({UnitAction(4)});
    Rewrite = [this]
    {
        FRow R = UnitAction(6);
        SetRow(0, R);
    };
    Start();
    Frame();
    EXPECT_EQ(Log, (Lines{"next 0 1"})) << "the rewrite ends the frame";
    EXPECT_EQ(Actor->PlayRequests[0].ActionIdx, 6) << "the entries are rebuilt";
    EXPECT_EQ(Actor->RestartMarker, 0);
    RunList();
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "next 0 1"), 1);
    EXPECT_NE(std::find(Log.begin(), Log.end(), "multi 6"), Log.end());
    EXPECT_NE(std::find(Log.begin(), Log.end(), "end 0 1"), Log.end());
}

TEST_F(FBattleActorTest, AStopRequestHoldsTheNextRow)
{
    SetList({UnitAction()});
    Start();
    StopFrames = 3;
    for (int32 I = 0; I < 3; ++I)
        Frame();
    // The stop request is asked for before the row's callback, so three held frames leave the log
    // empty. The fourth frame both asks for the row and creates its timeline.
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(Actor->Current, nullptr);
    Frame();
    ASSERT_FALSE(Log.empty());
    EXPECT_EQ(Log.front(), "next 0 1");
    EXPECT_NE(Actor->Current, nullptr);
}

TEST_F(FBattleActorTest, TheMainTimelinePlaysWithCasterTargetAndCounts)
{
    FRow R = UnitAction();
    // 0x103 has a bit above the low byte, so the expected reaction of 3 shows that the upper bits
    // are dropped.
    R[14] = 0x103; // low byte: the reaction
    R[15] = 1;     // bit 0: the counter succeeded
    R[19] = 3;     // hit level
    R[31] = 0x55;
    SetList({R});
    Start();
    Frame();
    ASSERT_NE(Actor->Current, nullptr);
    const FVorlPlayParam& P = Actor->Current->GetPlayParam();
    EXPECT_EQ(P.Caster, PawnOf(Caster));
    EXPECT_EQ(P.Target, PawnOf(Target));
    // The main timeline is its own hit root.
    EXPECT_EQ(P.HitRoot, Actor->Current);
    EXPECT_EQ(P.SeqIdx, 0);
    EXPECT_EQ(P.vfxReaction, 3);
    EXPECT_TRUE(P.PlayFlags & VORLPLAY_CounterSucceeded);
    EXPECT_EQ(P.HitLevel, 3);
    EXPECT_EQ(P.HitMask, 0x55u);
    EXPECT_EQ(P.ActionCount, 2);
    // The link answers 2 actions and word 19 gives hit level 3, hence 2 + 3 = 5.
    EXPECT_EQ(P.LastAttackIdx, 5) << "action count + hit level";
    EXPECT_EQ(Actor->CurrentVorls.size(), 1u);
}

TEST_F(FBattleActorTest, TheFirstActionMarksTheActingUnionsAndSetsViewBits)
{
    struct FCase
    {
        bool bMulti;
        uint32 CasterBits, OtherBits;
    } Cases[] = {
        {false, BATTLESTATE_Important, BATTLESTATE_MayCover | BATTLESTATE_DistanceHide},
        {true, 0, BATTLESTATE_DistanceHide},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.bMulti ? "multi-attack" : "single");
        // Every pawn starts with the Important bit, so the case can tell bits that the actor
        // clears from bits it never touched. In the multi-attack case caster and target lose it,
        // while unit 10 keeps it in both cases.
        for (AQuorPawnBase* P : Battle->UnitPawns)
            if (P)
                P->BattleStateBits = BATTLESTATE_Important;
        Range = 20; // in reach: no approach move
        bMulti = C.bMulti;
        SetList({UnitAction(), Row(BTLSEQ_CMDTYPE_EMPTY)});
        Host.Log.clear();
        Start();
        Frame();
        // Compares these three bits alone; the close-up mark lies in the same word and is checked
        // separately below.
        const uint32 View = BATTLESTATE_MayCover | BATTLESTATE_Important | BATTLESTATE_DistanceHide;
        for (int32 Unit : {Caster, Target})
            EXPECT_EQ(PawnOf(Unit)->BattleStateBits & View, C.CasterBits) << Unit;
        EXPECT_EQ(PawnOf(10)->BattleStateBits & View, C.OtherBits | BATTLESTATE_Important);
        // Unions 0 (units 0-4) and 1 (5-9) act: their pawns get the close-up mark.
        for (int32 Unit : {Caster, Target, Other})
            EXPECT_TRUE(PawnOf(Unit)->BattleStateBits & BATTLESTATE_Highlighted) << Unit;
        EXPECT_FALSE(PawnOf(10)->BattleStateBits & BATTLESTATE_Highlighted);
        EXPECT_EQ(bool(Actor->PlayRequests[0].PlayFlags & VORLPLAY_RangeDamage), C.bMulti);
        EXPECT_NE(std::find(Host.Log.begin(), Host.Log.end(), "lod 1"), Host.Log.end());
        // Plays the list to its end, so the next case starts with no timeline still running.
        RunList();
    }
}

TEST_F(FBattleActorTest, TheCasterFacesItsTargetWhenTheRowHasNoFacingStage)
{
    Range = 20;
    // Straight above the target, so the expected facing differs from the yaw of 0. From (0, 1000)
    // to the origin is three quarters of a turn, 270 degrees or 0xC000 of 0x10000; the mask makes
    // a yaw stored as -0x4000 compare equal.
    Place(Caster, 0.0f, 1000.0f);
    SetList({UnitAction()});
    Start();
    Frame();
    // Target below the caster: facing -Y, 0xC000.
    EXPECT_EQ(PawnOf(Caster)->Rotation.Yaw & 0xFFFF, 0xC000);
    EXPECT_EQ(UnitWord(Caster, 105), 0xC000);
    EXPECT_FLOAT_EQ(PawnOf(Caster)->Location.Y, 1000.0f) << "within reach: not moved";
}

TEST_F(FBattleActorTest, SetBackMovesARowBeforeTheEndAndRestartsAtTheNextLiveRow)
{
    FRow A = UnitAction(1), B = UnitAction(2), C = UnitAction(3);
    SetList({A, B, C, Row(BTLSEQ_CMDTYPE_EMPTY)});
    Start();
    // The count is kept in the main work row beside the list, so the test sets it by hand to see
    // the set-back raise it from 3 to 4.
    Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0).km_sequence_count = 3;
    Actor->SetBackCommand(1);
    EXPECT_EQ(Word(0, 4), 1);
    EXPECT_EQ(Word(1, 0), BTLSEQ_CMDTYPE_CUT);
    EXPECT_EQ(Word(2, 4), 2) << "row 1 copied over the row before the end";
    EXPECT_EQ(Word(3, 0), BTLSEQ_CMDTYPE_EMPTY);
    EXPECT_EQ(Actor->CurrentIndex, 0);
    EXPECT_EQ(Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0).km_sequence_count,
              4);

    // No end marker: nothing changes.
    SetList({A, B, C, A, B, C, A, B});
    // All eight rows are live here. Without an end marker there is no place to move the row to, so
    // row 1 keeps its kind and is not marked as cut.
    Actor->SetBackCommand(1);
    EXPECT_EQ(Word(1, 0), BTLSEQ_CMDTYPE_SINGLE);
}

TEST_F(FBattleActorTest, CutShiftsTheListDownAndMovesThePlayingRowBack)
{
    SetList({UnitAction(1), UnitAction(2), UnitAction(3), Row(BTLSEQ_CMDTYPE_EMPTY)});
    Start();
    Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0).km_sequence_count = 3;
    Frame();
    ASSERT_NE(Actor->Current, nullptr);
    // Makes the playing timeline claim row 2 without playing the first two rows. Cutting two rows
    // then has to bring its index to 2 - 2 = 0, the same row the list's third entry moves to.
    Actor->Current->GetPlayParam().SeqIdx = 2;
    Actor->CutSequenceList(2);
    EXPECT_EQ(Word(0, 4), 3);
    for (int32 I = 1; I < 8; ++I)
        EXPECT_EQ(Word(I, 0), BTLSEQ_CMDTYPE_EMPTY) << I;
    EXPECT_EQ(Actor->PlayRequests.size(), 1u);
    EXPECT_EQ(Actor->CurrentIndex, 0);
    EXPECT_EQ(Actor->Current->GetPlayParam().SeqIdx, 0);
    // Three rows less the two that were cut.
    EXPECT_EQ(Sheets->Row<FQuorPlanDatat_battle_mainworkSt>(PLANDTID_t_battle_mainwork, 0).km_sequence_count,
              1);
}

TEST_F(FBattleActorTest, EditorPreviewPlaysAtOnceAndOnlyReportsTheEnd)
{
    // With the editor flag on and the game flag off the actor asks none of the logic's questions:
    // the action count is 1 and the last attack 127, where the game path would use the link's
    // answer of 2. Only the end callback is left in the log.
    GIsEditor = true;
    GIsGame = false;
    SetList({UnitAction()});
    Start();
    Frame();
    ASSERT_NE(Actor->Current, nullptr);
    EXPECT_EQ(Actor->Current->GetPlayParam().ActionCount, 1);
    EXPECT_EQ(Actor->Current->GetPlayParam().LastAttackIdx, 127);
    RunList();
    EXPECT_EQ(Log, (Lines{"end 0 1"}));
}

TEST_F(FBattleActorTest, ResidentDataMissingAfterThirtySecondsNoLongerHoldTheRow)
{
    // A request whose package file exists but which never completes here.
    SetList({UnitAction()});
    // Frame calls NameEntries every time, which would otherwise clear the need for resident data
    // and let the row start at once.
    bKeepResident = true;
    Start();
    FVorlPlayParam& Entry = Actor->PlayRequests[0];
    // Marked as already requested and tied to the hand-made request 77, so the actor waits on that
    // one, and nothing in the test completes it.
    Entry.PlayFlags |= VORLPLAY_NeedsResident | VORLPLAY_ResidentRequested;
    FResidentRequest& Request = GetVFXResidentState().Requests.emplace_back();
    Request.Serial = 77;
    Entry.ResidentRequestSerial = 77;
    ASSERT_FALSE(IsResidentRequestDone(77, 15));

    FLogCapture Warnings;
    // 895 frames at 30 a second are about 29.8 s, just short of the limit. The ten frames after
    // them reach about 30.2 s, so the row must start in between, with a warning.
    for (int32 I = 0; I < 895; ++I)
        Frame(Frame30);
    EXPECT_EQ(Actor->Current, nullptr) << "still waiting";
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "play 0 1"), 0);
    for (int32 I = 0; I < 10; ++I)
        Frame(Frame30);
    EXPECT_NE(Actor->Current, nullptr) << "the row went on";
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "play 0 1"), 1);
    EXPECT_TRUE(Warnings.Contains("resident data"));
    EXPECT_LT(RunList(), 100);
}

// ---------------------------------------------------------------------------
// Idle commands

class FBattleIdleTest : public FBattleActorTest
{
protected:
    void SetUp() override
    {
        FBattleActorTest::SetUp();
        // Comes after the base set-up, which makes the actor. Four slots match the four rows that
        // the base gives the idle list, since a slot's number is also its row's.
        Actor->PrepareIdleSlots(4);
    }
    FIdleRow& Idle(int32 Slot) { return Sheets->Row<FIdleRow>(PLANDTID_t_battle_idle_list, Slot); }
    void Step(float Delta, int32 Slot = 0) { Actor->UpdateIdleSlot(Delta, Slot); }
    // A slot is taken as long as its request points at an idle row; the actor drops that pointer
    // when the command ends, fails or is stopped.
    bool Busy(int32 Slot = 0) const
    {
        return Actor->IdleSlots[size_t(Slot)].Request.SequenceCommand != nullptr;
    }
};

TEST_F(FBattleIdleTest, AMoveCoversItsDistanceInStepsOfSpeedTimesDelta)
{
    struct FCase
    {
        int32 Command;
        FVector Direction; // of the move from the caster at (1000, 0) towards the target at the origin
    } Cases[] = {
        {IDLE_COMMAND_MOVE_FORWARD, FVector(-1.0f, 0.0f, 0.0f)},
        {IDLE_COMMAND_MOVE_BACK, FVector(1.0f, 0.0f, 0.0f)},
        {IDLE_COMMAND_MOVE_SIDE_90, FVector(0.0f, 1.0f, 0.0f)},
        {IDLE_COMMAND_MOVE_SIDE_270, FVector(0.0f, -1.0f, 0.0f)},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Command);
        Place(Caster, 1000.0f, 0.0f);
        Log.clear();
        FIdleRow& R = Idle(0);
        R.km_command = C.Command;
        R.km_unit_id = Caster;
        R.km_param = 0; // define_effect_name row 0: VT_Move
        // The distance is 100 and km_param3 the speed of 60 a second. A step of 0.5 s covers 60 *
        // 0.5 = 30, so three steps leave 10 and the fourth covers just that, not another 30.
        // km_param4 names the unit that the direction is measured from.
        R.km_param2 = 100;
        R.km_param3 = 60;
        R.km_param4 = Target;
        Actor->RunIdleCommand(0);
        ASSERT_TRUE(Busy());
        // Steps of 30, 30, 30 and the 10 left; the first along the command's direction.
        for (float Expected : {30.0f, 30.0f, 30.0f, 10.0f})
        {
            const FVector Before = PawnOf(Caster)->Location;
            EXPECT_TRUE(Busy());
            Step(0.5f);
            const FVector Moved = PawnOf(Caster)->Location - Before;
            EXPECT_NEAR(Moved.Size(), Expected, 0.01f);
            // The table's directions hold from the starting place, so they are compared on the
            // first step alone; later steps check length and facing.
            if (Before.X == 1000.0f && Before.Y == 0.0f)
            {
                EXPECT_NEAR(Moved.X, C.Direction.X * Expected, 0.01f);
                EXPECT_NEAR(Moved.Y, C.Direction.Y * Expected, 0.01f);
            }
            // It faces the destination.
            const FVector Pos = PawnOf(Caster)->Location;
            // Taking the step off the new place gives the place before it. The expected yaw runs
            // from there to the target at the origin, for the first step from (1000, 0) half a
            // turn, 0x8000.
            EXPECT_EQ(PawnOf(Caster)->Rotation.Yaw & 0xFFFF,
                      VorlBattle_YawOf(-(Pos.X - Moved.X), -(Pos.Y - Moved.Y)) & 0xFFFF);
        }
        EXPECT_FALSE(Busy());
        // The first number is the slot; the second is 1 for a command that ran to its end, and 0
        // for one that was stopped or could not start.
        EXPECT_EQ(Log, (Lines{"idle end 0 1"}));
        // The sheet keeps whole numbers, so the pawn's place is cut to integers before it is
        // compared.
        EXPECT_EQ(UnitWord(Caster, 102), int32(PawnOf(Caster)->Location.X));
        EXPECT_EQ(UnitWord(Caster, 107), int32(PawnOf(Caster)->Location.Y));
        EXPECT_EQ(Actor->IdleSlots[0].Main, nullptr) << "its timeline ended";
    }
}

TEST_F(FBattleIdleTest, ATurnPlaysItsTimelineBySignAndSnapsWhenClose)
{
    struct FCase
    {
        const char* Name;
        float TargetX, TargetY; // the caster stands at (1000, 0), facing +X
        const char* Timeline;
        int32 StepsToEnd;
    } Cases[] = {
        {"half a degree", 1000.0f + 1000.0f * std::cos(0.0087f), 1000.0f * std::sin(0.0087f),
         "EF_QJ_BTL_01.ActMove026", 1},
        // A quarter turn at 6553 a step: 6553, 13106, there; the end test
        // reads the difference before the step, so one more frame ends it.
        {"left: positive", 1000.0f, 1000.0f, "EF_QJ_BTL_01.ActMove026", 4},
        {"right: negative", 1000.0f, -1000.0f, "EF_QJ_BTL_01.ActMove027", 4},
        {"no difference", 2000.0f, 0.0f, "EF_QJ_BTL_01.ActMove027", 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Place(Caster, 1000.0f, 0.0f);
        PawnOf(Caster)->SetRotation(FRotator());
        Place(Target, C.TargetX, C.TargetY);
        Log.clear();
        FIdleRow& R = Idle(0);
        R.km_command = IDLE_COMMAND_TURN;
        R.km_unit_id = Caster;
        // In steps of 0.4 s this makes 36 degrees a step, 6553 of the 65536 units in a full turn.
        // The half-degree case is about 91 units off, so it snaps in its first step.
        R.km_param2 = 90; // degrees a second: a quarter turn in 1 s
        R.km_param3 = Target;
        Actor->RunIdleCommand(0);
        const int32 Want = VorlBattle_YawOf(C.TargetX - 1000.0f, C.TargetY);
        int32 Steps = 0;
        while (Busy() && Steps < 10)
        {
            Step(0.4f);
            ++Steps;
            if (Steps == 1)
            {
                // The first step picks the timeline: 026 for a positive difference, 027 for a
                // negative one and for none at all. The name can still be read in the cases that
                // end with this step, because freeing the slot leaves it in the request.
                EXPECT_EQ(Actor->IdleSlots[0].Request.VorlName.ToUtf8(), C.Timeline);
            }
        }
        EXPECT_EQ(Steps, C.StepsToEnd);
        EXPECT_EQ(PawnOf(Caster)->Rotation.Yaw & 0xFFFF, Want & 0xFFFF);
        EXPECT_EQ(UnitWord(Caster, 109), PawnOf(Caster)->Rotation.Yaw);
        EXPECT_EQ(Log, (Lines{"idle end 0 1"}));
    }
}

TEST_F(FBattleIdleTest, WaitAndSwitchAndBusySlots)
{
    FIdleRow& R = Idle(1);
    R.km_command = IDLE_COMMAND_WAIT;
    R.km_unit_id = Caster;
    // For a wait this is the time in milliseconds, so two steps of 0.5 s use it up.
    R.km_param = 1000;
    // Switched off: neither run nor step.
    Actor->bIdleEnabled = false;
    Actor->RunIdleCommand(1);
    EXPECT_FALSE(Busy(1));
    Actor->bIdleEnabled = true;
    Actor->RunIdleCommand(1);
    ASSERT_TRUE(Busy(1));
    Actor->bIdleEnabled = false;
    // Five seconds would end the 1 s wait at once if they counted. The slot has to stay busy, both
    // now with idling switched off and further down with the pawn not placed.
    Step(5.0f, 1);
    EXPECT_TRUE(Busy(1));
    Actor->bIdleEnabled = true;
    // A pawn not yet placed this frame waits.
    PawnOf(Caster)->StatusByte &= ~PAWNSTATUS_Placed;
    Step(5.0f, 1);
    EXPECT_TRUE(Busy(1));
    PawnOf(Caster)->StatusByte |= PAWNSTATUS_Placed;
    Step(0.5f, 1);
    EXPECT_TRUE(Busy(1));
    Step(0.5f, 1);
    EXPECT_FALSE(Busy(1));
    EXPECT_EQ(Log, (Lines{"idle end 1 1"}));

    // A second run of a busy slot frees it without the logic hearing of it.
    Log.clear();
    Actor->RunIdleCommand(1);
    // The second run finds the slot busy, frees it and starts nothing new, so a caller that wants
    // the command again must run it once more.
    Actor->RunIdleCommand(1);
    EXPECT_FALSE(Busy(1));
    EXPECT_TRUE(Log.empty());
    // A unit without a pawn: the bind fails and the logic hears of the end.
    R.km_unit_id = 30;
    Actor->RunIdleCommand(1);
    EXPECT_FALSE(Busy(1));
    EXPECT_EQ(Log, (Lines{"idle end 1 0"}));
}

TEST_F(FBattleIdleTest, StoppingAPawnsIdleTimelinesEndsItsSlotsButNotInTheEditor)
{
    FIdleRow& R = Idle(2);
    R.km_command = IDLE_COMMAND_MOVE_FORWARD;
    R.km_unit_id = Other;
    R.km_param = 0;
    R.km_param2 = 100;
    R.km_param3 = 10;
    // The slot moves unit 6 with the target as its reference. Stopping the target's timelines ends
    // this slot too, so a slot is not matched by its moving pawn alone; the caster has no part in
    // it and leaves it untouched.
    R.km_param4 = Target;
    Actor->RunIdleCommand(2);
    Step(0.1f, 2);
    ASSERT_NE(Actor->IdleSlots[2].Main, nullptr);
    GIsEditor = true;
    Actor->StopIdleTimelinesOf(PawnOf(Target));
    EXPECT_TRUE(Busy(2));
    GIsEditor = false;
    Actor->StopIdleTimelinesOf(PawnOf(Caster));
    EXPECT_TRUE(Busy(2)) << "another pawn's slot stays";
    Actor->StopIdleTimelinesOf(PawnOf(Target));
    EXPECT_FALSE(Busy(2));
    EXPECT_EQ(Actor->IdleSlots[2].Main, nullptr);
    // The editor call and the caster's call log nothing; the single line comes from the last stop
    // and ends in 0 because the move was broken off.
    EXPECT_EQ(Log, (Lines{"idle end 2 0"}));
}

// ---------------------------------------------------------------------------
// Approach points: the caster at (1000, 0) approaches the target at the
// origin to reach 100 + 22 + 22.

TEST_F(FBattleActorTest, TheApproachPointAvoidsBlockersAroundTheTarget)
{
    constexpr float Reach = 144.0f;
    auto At = [](int32 Yaw) { return FVector(GMath.CosTab(Yaw) * Reach, GMath.SinTab(Yaw) * Reach, 0.0f); };
    struct FCase
    {
        const char* Name;
        std::vector<int32> BlockerAngles; // around the target, 16-bit
        int32 ExpectedYaw;                // of the point around the target
    } Cases[] = {
        {"no blocker", {}, 0},
        {"one blocker at a quarter turn", {0x4000}, 0x4000 - 0x6000},
        {"one blocker behind: ignored", {-0x6000}, 0},
        {"several: the middle of the largest gap", {-0x1000, -0x3000}, 0x6000},
    };
    // The caster comes from yaw 0 around the target. A blocker at 0x4000 puts the point 0x6000
    // away from it, at -0x2000 or -45 degrees. With blockers at -0x1000 and -0x3000 the larger gap
    // is 0xE000 wide, and half of it, 0x7000, added to -0x1000 gives 0x6000.
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Place(Caster, 1000.0f, 0.0f);
        Place(Target, 0.0f, 0.0f);
        // Both spare units are placed in each case: those without an angle go far away, or a
        // blocker of the case before would still stand by the target.
        for (size_t I = 0; I < 2; ++I)
        {
            const int32 Unit = I == 0 ? Other : 10;
            if (I < C.BlockerAngles.size())
            {
                const int32 A = C.BlockerAngles[I];
                Place(Unit, GMath.CosTab(A) * 100.0f, GMath.SinTab(A) * 100.0f);
            }
            else
                Place(Unit, 5000.0f, 5000.0f + float(I) * 500.0f);
        }
        FVorlPlayParam Entry;
        Entry.Caster = PawnOf(Caster);
        Entry.Target = PawnOf(Target);
        const uint8 Placements = PawnOf(Caster)->PlacementCounter;
        const FVector Point = Actor->ComputeApproachPoint(Entry);
        // The counter is a byte and the sum an int, so the cast makes 255 + 1 compare as 0, as the
        // counter itself wraps.
        EXPECT_EQ(PawnOf(Caster)->PlacementCounter, uint8(Placements + 1)) << "a timeline move lets go";
        const FVector Expected = At(C.ExpectedYaw);
        EXPECT_NEAR(Point.X, Expected.X, 0.1f);
        EXPECT_NEAR(Point.Y, Expected.Y, 0.1f);
        EXPECT_NEAR(PawnOf(Caster)->Location.X, Expected.X, 0.1f);
        EXPECT_NEAR(PawnOf(Caster)->Location.Y, Expected.Y, 0.1f);
        // It faces the target.
        const int32 Face = (VorlBattle_YawOf(Expected.X, Expected.Y) + 0x8000) & 0xFFFF;
        // Face is the yaw from the target to the point plus half a turn. For the point at yaw 0
        // that is 0x8000, looking back at the origin.
        EXPECT_EQ(PawnOf(Caster)->Rotation.Yaw & 0xFFFF, Face);
        EXPECT_EQ(UnitWord(Caster, 105), Face);
        // Word 102 still holds the X from before the approach although the pawn itself has moved,
        // while word 105 already has the new yaw.
        EXPECT_EQ(UnitWord(Caster, 102), 1000) << "the place it came from";
    }
}

TEST_F(FBattleActorTest, ABlockedMapTurnsThePointFifteenTimesAtMost)
{
    struct FCase
    {
        const char* Name;
        bool bBlocker;
        int32 Tests;
    } Cases[] = {
        {"blocker: 15 more tries", true, 16},
        {"no blocker: no turn", false, 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Place(Caster, 1000.0f, 0.0f);
        Place(Target, 0.0f, 0.0f);
        Place(Other, C.bBlocker ? 0.0f : 5000.0f, C.bBlocker ? 100.0f : 5000.0f);
        Place(10, 6000.0f, 6000.0f);
        // No place is ever free, so the search runs to its limit: the first test and 15 turns of
        // 4096, which together cover all sixteen directions of a full turn. Without a blocker the
        // point is tested once and kept, blocked or not.
        bMapBlocked = true;
        AreaTests = Relayouts = 0;
        FVorlPlayParam Entry;
        Entry.Caster = PawnOf(Caster);
        Entry.Target = PawnOf(Target);
        const FVector Point = Actor->ComputeApproachPoint(Entry);
        EXPECT_EQ(AreaTests, C.Tests);
        EXPECT_EQ(Relayouts, C.Tests);
        // With the blocker at 0x4000 the search starts at -0x2000, and 15 * 4096 = 0xF000 brings
        // it to 0xD000. The last point tried is the one returned, though it was blocked as well.
        const int32 Yaw = C.bBlocker ? 0x4000 - 0x6000 + 15 * 4096 : 0;
        EXPECT_NEAR(Point.X, C.bBlocker ? GMath.CosTab(Yaw) * 144.0f : 144.0f, 0.1f);
        EXPECT_NEAR(Point.Y, C.bBlocker ? GMath.SinTab(Yaw) * 144.0f : 0.0f, 0.1f);
    }
}

// ---------------------------------------------------------------------------
// The install: the host's steps reach the actor, the actor's links are filled.

TEST_F(FBattleActorTest, TheHostsLinksReachTheActorAndTheActorsLinksAreFilled)
{
    // SetUp saved these before recording began, so they are the links as the install left them.
    GetBattleActorLinks() = SavedLinks;
    const FVorlBattleActorLinks& A = GetBattleActorLinks();
    for (bool bFilled : {bool(A.IsStopRequesting), bool(A.NextCallback), bool(A.EndCallback),
                         bool(A.IdleActionEnd), bool(A.HideUnitsAroundPoint), bool(A.IsAreaBlocked)})
        EXPECT_TRUE(bFilled);

    FQuorBattleHostLinks& H = GetBattleHostLinks();
    ASSERT_TRUE(H.PrepareIdleSlots && H.IdleStep && H.SequenceNext && H.CurrentSequenceEntry);
    H.PrepareIdleSlots(3);
    EXPECT_EQ(Actor->IdleSlots.size(), 3u);

    SetList({UnitAction(4), EventRow(BTLSEQ_CMDTYPE_LOCKUP, -1)});
    Actor->StartCommandSequence();
    const FQuorSceneRecord* Entry = H.CurrentSequenceEntry();
    ASSERT_NE(Entry, nullptr);
    // For a unit action this word is the action, so the name used here reads word 4 of the row,
    // which UnitAction(4) set to 4.
    EXPECT_EQ((*Entry)[FQuorSceneRecord::UnionAPlacementRow], 4);
    AActor *C = nullptr, *T = nullptr;
    H.CurrentSequencePawns(C, T);
    EXPECT_EQ(C, PawnOf(Caster));
    EXPECT_EQ(T, PawnOf(Target));
    TArray<std::pair<int32, int32>> Pairs;
    H.PairEntries(Pairs);
    // Two rows are in the list but just one pair comes back: the event row has no caster and
    // target to offer.
    EXPECT_EQ(Pairs, (TArray<std::pair<int32, int32>>{{Caster, Target}}));
    H.SequenceNext();
    EXPECT_EQ(H.CurrentSequenceIndex(), 1);
    EXPECT_EQ(Word(0, 0), BTLSEQ_CMDTYPE_CUT) << "the played row is marked";

    // A removed pawn leaves the entries.
    H.RemovePawnFromLists(PawnOf(Caster));
    // The entry itself stays in the list with its caster set to null, so the indices of the other
    // entries do not shift and readers must check the pointer.
    EXPECT_EQ(Actor->PlayRequests[0].Caster, nullptr);
}

// Stage timelines of a unit action: the pre-stage with its message, then the
// words 28, 27 and 29 stages, the facing stage's message, then the main
// timeline; an abort during the pre-stage passes the row; a busy caster holds it.
TEST_F(FBattleActorTest, StagesPlayInOrderBeforeTheMainTimeline)
{
    MakeVorl(VorlText("VT_Stage", 0.2f, {{"VorlTestTrack", "S", VORLTRACK_Enabled, 0.0f, 0.2f}}));
    EffectNames({"VT_Move", "VT_Main", "VT_Stage"});
    // The row that VT_Stage has as the third name given to EffectNames.
    constexpr int32 Stage = 2;
    struct FCase
    {
        const char* Name;
        bool bAbort;
        bool bBusy;
        Lines Expected;
    } Cases[] = {
        {"stages",
         false,
         false,
         {"next 0 1", "open 26", "close 26", "clear marks", "multi 4", "open 30", "play 0 1", "count 0"}},
        // The abort is seen once the pre-stage has ended: no further stage, no main timeline.
        {"abort in the pre-stage", true, false, {"next 0 1", "open 26", "close 26", "end 0 1", "after turn"}},
        {"busy caster", false, true, {"next 0 1", "open 26", "close 26"}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FRow R = UnitAction();
        // All four stages use the same timeline. Word 26 is the pre-stage's message, opened and
        // closed with it, and word 30 the facing stage's, which opens after the marks and the
        // multi-attack question.
        R[25] = R[27] = R[28] = R[29] = Stage;
        R[26] = 26;
        R[30] = 30;
        SetList({R, Row(BTLSEQ_CMDTYPE_EMPTY)});
        Log.clear();
        // The busy bit does not stop the pre-stage, but the row goes no further after it: the log
        // ends at "close 26".
        PawnOf(Caster)->StatusByte = PAWNSTATUS_Placed | (C.bBusy ? PAWNSTATUS_Busy : 0);
        Start();
        Frame();
        ASSERT_GT(Actor->PreStageHandle, 0) << "the pre-stage plays";
        if (C.bAbort)
            Actor->BattleState.Flags |= VBATTLE_AbortRow;
        int32 Frames = 0;
        // Stops when the main timeline exists, when an abort has passed the row and moved the
        // index on, or after 20 frames, which is how the busy case gets out.
        while (!Actor->Current && Frames < 20 && Actor->CurrentIndex == 0)
        {
            Frame();
            ++Frames;
        }
        EXPECT_EQ(Log, C.Expected);
        if (C.Name == std::string("stages"))
        {
            // Four stages of 0.2 s take two frames of 0.1 s each, so eight frames show that they
            // run one after another and not together.
            EXPECT_GE(Frames, 8) << "four stages of 0.2 s";
        }
        // Lets a held caster go, or the busy case's list would never end and would run into the
        // next one.
        PawnOf(Caster)->StatusByte = PAWNSTATUS_Placed;
        RunList();
    }
}

// The caster's arts-skill sets are wanted with the timeline's resident data,
// except for the "EX" timelines whose digits name one of the listed kinds.
TEST_F(FBattleActorTest, ExTimelinesOfTheListedDigitsNeedNoArtsSkillSets)
{
    struct FCase
    {
        const char* Name;
        bool bSets;
    } Cases[] = {
        {"EX24_Sword.Attack", false}, {"EX45_Bow.Attack", false},  {"EX26_Sword.Attack", true},
        {"EX2_Short.Attack", true},   {"EXAB_Sword.Attack", true}, {"BT01_Sword.Attack", true},
    };
    bKeepResident = true;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        EntryName = FString::FromUtf8(C.Name);
        SetList({UnitAction(), Row(BTLSEQ_CMDTYPE_EMPTY)});
        Start();
        // Set by hand after Start, so the resident step runs whatever the new entry's flags were;
        // NameEntries leaves it alone because of bKeepResident.
        Actor->PlayRequests[0].PlayFlags |= VORLPLAY_NeedsResident;
        Frame();
        // The listed digits include 24 and 45 but not 26. A single digit, letters in place of
        // digits or another prefix do not count as a match, so those timelines still want the
        // sets.
        EXPECT_EQ(bool(Actor->PlayRequests[0].PlayFlags & VORLPLAY_UsesArtsSkillAnims), C.bSets);
        EXPECT_TRUE(Actor->PlayRequests[0].PlayFlags & VORLPLAY_ResidentRequested);
        // Nothing here loads the data, so the need and the preparing state are taken back to let
        // the row finish before the next case.
        Actor->PlayRequests[0].PlayFlags &= ~VORLPLAY_NeedsResident;
        Actor->BattleState.Flags &= ~VBATTLE_Preparing;
        RunList();
    }
}

// A battle started from the field has no battle effect actor yet: the host's
// start makes it, or no sequence list would ever play.
TEST_F(FBattleActorTest, TheHostsStartMakesTheBattleEffectActorWhenThereIsNone)
{
    // The fixture's Actor points at the destroyed object from here on, so the new one is read from
    // the manager instead.
    FVFXVorlManager::DestroyBattleActor();
    ASSERT_EQ(FVFXVorlManager::GetBattleActor(), nullptr);
    FQuorBattleHostLinks& H = GetBattleHostLinks();
    ASSERT_TRUE(H.PrepareIdleSlots);
    H.PrepareIdleSlots(2);
    AVFXBattleActor* Made = FVFXVorlManager::GetBattleActor();
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->IdleSlots.size(), 2u);
}
