/*
 * Drives the Kismet party, message, talk, subtitle, price, reward and log actions and checks what
 * they call, which windows they open and when they end. A typical test builds an action, places it
 * in the sequence, impulses it and then steps frames while it changes an answer, a window or a
 * talk result. Calls to the game's logic are recorded as text and answered from the Answers map,
 * so a test controls both sides of the exchange. The links and the window manager are shared
 * state, so tests that replace or destroy them put them back or set them anew for each case.
 */
#include "Development/Src/QuorGame/Kismet/ZevPartyActions.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Window/Battle/PellRewardWindow.h"
#include "Development/Src/QuorGame/Window/PellSubtitleWindow.h"
#include "Development/Src/QuorGame/Window/PellSystemMessageWindow.h"
#include "Tests/Development/Src/QuorGame/Kismet/ZevActionTestKit.h"

namespace
{
using namespace QuorPlanSheet;

// The shared talk window as the window manager makes it: the test sets its
// result and state.
class UTestTalkWindow : public UPellMessageWindow, public IPellTalkWindow
{
    DECLARE_CLASS(UTestTalkWindow, UPellMessageWindow, CLASS_Transient, QuorGame)
public:
    int32 StartTalk(const FString& A, const FString& B, int32 C) override
    {
        // The arguments are joined in call order, so a talk of label TALK_01 with a third argument
        // of -1 is kept as "KSM_0000_MSG/TALK_01/-1".
        Started = A.ToUtf8() + "/" + B.ToUtf8() + "/" + std::to_string(C);
        // The answer tells the caller whether the talk was taken: with 0 the action ends at once
        // instead of waiting for a result.
        return bAccept;
    }
    int32 StartPartyTalk(const FString& A, const FString& B) override
    {
        // The "party " prefix, like "noname " below, lets a test tell which of the three start
        // methods was called, since their arguments look alike.
        Started = "party " + A.ToUtf8() + "/" + B.ToUtf8();
        return bAccept;
    }
    int32 StartNoNameTalk(const FString& A, const FString& B) override
    {
        Started = "noname " + A.ToUtf8() + "/" + B.ToUtf8();
        return bAccept;
    }
    void ClearTalkMarks() override {}

    // Each start overwrites this, so it describes the latest talk only.
    std::string Started;
    int32 bAccept = 1;
};
IMPLEMENT_CLASS(UTestTalkWindow)

class ZevPartyActionTest : public FZevActionTest
{
protected:
    void SetUp() override
    {
        FZevActionTest::SetUp();
        // A label's place in its list is the row number the actions pass on: PS_A is 0 and PS_B is
        // 1, which is why a reset of PS_B is expected as "Script_PartySet_Reset(1)".
        Label(entry_party_set, {TEXT("PS_A"), TEXT("PS_B")});
        Label(t_unit_param, {TEXT("CH_A"), TEXT("CH_B"), TEXT("CH_C")});
        Label(unit_battle_pc, {TEXT("PC_A"), TEXT("PC_B")});
        Label(event_price, {TEXT("PRICE_A")});
        Label(event_reward, {TEXT("REWARD_A"), TEXT("REWARD_B")});
        // The game's talk window class is in a library above; this one stands in.
        PellWindowManager_GetLinks().TalkWindowClass = [] { return UTestTalkWindow::StaticClass(); };
    }
    void TearDown() override
    {
        // The link outlives the fixture, so it is cleared here; otherwise a later test would still
        // be given the test window class.
        PellWindowManager_GetLinks().TalkWindowClass = {};
        FZevActionTest::TearDown();
    }
    // The window of the id as T, or null.
    template <class T> T* WindowOf(int32 Id) const { return Windows->FindWindow<T>(Id); }
    // The shared talk window, made now, with no result yet.
    UTestTalkWindow* MakeTalkWindow()
    {
        // Starting a talk is what brings the shared window into being. The cast gives null if the
        // manager made some other class, so callers assert on the returned pointer before they use
        // it.
        Windows->Talk(TEXT("T"), TEXT("L"), -1);
        auto* Window = Cast<UTestTalkWindow>(Windows->GetTalkWindow());
        if (Window)
            Window->Result = -2;
        return Window;
    }
};

// ---- The battle logic's table ----

TEST_F(ZevPartyActionTest, BattleCallsGoThroughTheBattleFunctionTableAndAnswerZeroWhenTheyCannot)
{
    // The last three cases are different failures with the same answer of 0, so a caller cannot
    // tell a failed call from a function that really returned 0.
    struct FCase
    {
        const char* What;
        bool bTable;
        const char* Name;
        std::initializer_list<int32> Args;
        int32 Result;
    } const Cases[] = {
        {"the party logic's load test", true, "Script_PartySet_IsLoadFinish", {}, 1},
        {"no such function", true, "Script_NoSuchFunction", {}, 0},
        {"the wrong argument count", true, "Script_PartySet_IsLoadFinish", {1}, 0},
        {"no table to call", false, "Script_PartySet_IsLoadFinish", {}, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // Set anew in each round, so that no case depends on the link left by the one before.
        ZevAction_GetLinks().CallBattleFunction = C.bTable ? &BattleFunction_Call : nullptr;
        EXPECT_EQ(ZevCallBattleFunction(C.Name, C.Args), C.Result);
    }
}

// ---- Party sets ----

TEST_F(ZevPartyActionTest, PartyActionsHandTheirRowToThePartyLogicAndEndOnTheNextUpdate)
{
    // Calls is the complete expected record in order. The load test comes last where it appears,
    // because the action asks for it after it has handed over its row. The party max and talk
    // bonus actions do not ask at all.
    struct FCase
    {
        const char* What;
        std::function<USequenceOp*()> Make;
        Strings Calls;
    };
    // The two cases without a usable label still expect the load test: an unresolved row skips the
    // call to the party logic but not the wait, and the action then ends in the normal way.
    const FCase Cases[] = {
        {"reset",
         [this]
         {
             auto* A = Make<UZevSeqAct_PartyReset>();
             A->PartySetLabel = TEXT("PS_B");
             return A;
         },
         {"Script_PartySet_Reset(1)", "Script_PartySet_IsLoadFinish()"}},
        {"reset of the opening event queues the models",
         [this]
         {
             auto* A = Make<UZevSeqAct_PartyResetEV0010>();
             A->PartySetLabel = TEXT("PS_A");
             return A;
         },
         {"Script_PartySet_Reset_EV0010(0)", "PlayerUnitResident_Refresh_At_MapJump(0,1)",
          "Script_PartySet_IsLoadFinish()"}},
        {"push",
         [this]
         {
             auto* A = Make<UZevSeqAct_PartyPush>();
             A->PartySetLabel = TEXT("PS_B");
             return A;
         },
         {"Script_PartySet_Push(1)", "Script_PartySet_IsLoadFinish()"}},
        {"pop",
         [this] { return Make<UZevSeqAct_PartyPop>(); },
         {"Script_PartySet_Pop()", "Script_PartySet_IsLoadFinish()"}},
        {"party max", [this] { return Make<UZevSeqAct_SetPartyMax>(); }, {"Script_SetPartyMax()"}},
        {"talk bonus",
         [this]
         {
             auto* A = Make<UZevSeqAct_PartyTalkMaxCheck>();
             A->CharacterLabel = TEXT("CH_C");
             return A;
         },
         {"Script_PlayerUnit_NakamaTalkBonus(2)"}},
        {"a label that names no row calls nothing",
         [this]
         {
             auto* A = Make<UZevSeqAct_PartyReset>();
             A->PartySetLabel = TEXT("PS_MISSING");
             return A;
         },
         {"Script_PartySet_IsLoadFinish()"}},
        {"an empty label calls nothing",
         [this]
         {
             auto* A = Make<UZevSeqAct_PartyPush>();
             return A;
         },
         {"Script_PartySet_IsLoadFinish()"}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // The factory runs here, not when the table is built, so a case's action does not exist
        // until its own round.
        USequenceOp* Op = C.Make();
        Place(Op);
        Impulse(Op);
        // The whole record is compared, so a second load test would fail too: one finished answer
        // has to be enough. Taking the calls also empties the record for the next case.
        EXPECT_EQ(TakeCalls(), C.Calls);
        EXPECT_FALSE(Op->bActive);
        EXPECT_EQ(Fired(Op), "1") << "the engine's output when done";
    }
}

// The action stays active across an extra frame while the answer is 0, then ends on the first
// frame after the answer turns to 1. This shows that the load state is asked again on later
// updates and not remembered from the start.
TEST_F(ZevPartyActionTest, PartyActionsWaitWhileThePartysLoadIsNotFinished)
{
    Answers["Script_PartySet_IsLoadFinish"] = 0;
    auto* Push = Make<UZevSeqAct_PartyPush>();
    Push->PartySetLabel = TEXT("PS_A");
    Place(Push);
    Impulse(Push);
    Frame();
    EXPECT_TRUE(Push->bActive);
    Answers["Script_PartySet_IsLoadFinish"] = 1;
    Frame();
    EXPECT_FALSE(Push->bActive);
}

// The load is held unfinished for all cases, so nothing but the add's own success can end the
// action here.
TEST_F(ZevPartyActionTest, PartyAddThatSucceededEndsWhateverTheLoadState)
{
    Answers["Script_PartySet_IsLoadFinish"] = 0;
    // The "no row" case keeps an add answer of 1 to show that the answer does not matter when the
    // label finds no row: the action is not done and waits for the load, just as after a refused
    // add.
    struct FCase
    {
        const char* What;
        const TCHAR* Label;
        int32 AddAnswer;
        bool bDone;
    } const Cases[] = {
        {"added", TEXT("PS_B"), 1, true},
        {"not added", TEXT("PS_B"), 0, false},
        {"no row", TEXT("PS_X"), 1, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Answers["Script_PartySet_Add"] = C.AddAnswer;
        auto* Add = Make<UZevSeqAct_PartyAdd>();
        Add->PartySetLabel = C.Label;
        Place(Add);
        Impulse(Add);
        EXPECT_EQ(Add->bDone, C.bDone);
        EXPECT_EQ(Add->bActive, !C.bDone) << "a failed add waits for the load";
        // Drops the calls, which this test does not compare, so they do not pile up from case to
        // case.
        TakeCalls();
    }
}

// ---- System messages ----

TEST_F(ZevPartyActionTest, SystemMessageLastsUntilItsWindowIsGone)
{
    auto* Message = Make<UZevSeqAct_SystemMessage>();
    Message->MessageLabel = TEXT("SYS_MSG_01");
    Message->bMessageFlag = true;
    Message->MessageParam = 7;
    Place(Message);
    Impulse(Message);
    // An id above 0 means a window was made. The lookup after it also checks the window's class,
    // as FindWindow is asked for that type.
    ASSERT_GT(Message->WindowId, 0);
    ASSERT_NE(WindowOf<UPellSystemMessageWindow>(Message->WindowId), nullptr);
    Frame();
    EXPECT_TRUE(Message->bActive);
    // The id is copied so that the destroy call works on a local. The action's own field is left
    // alone, and the action has to find out by itself on the next frame that its window is gone.
    int32 Id = Message->WindowId;
    Windows->DestroyWindow(Id); // the player closed it
    Frame();
    EXPECT_FALSE(Message->bActive);
    EXPECT_EQ(Fired(Message), "1");
}

// There are two ways to end up without a window: nothing was asked for, or nobody could make it.
// Both leave an id of 0 or less, and the action must not stay active on such an id.
TEST_F(ZevPartyActionTest, SystemMessageWithoutAWindowEndsOnItsFirstUpdate)
{
    struct FCase
    {
        const char* What;
        const TCHAR* Label;
        bool bManager;
    } const Cases[] = {
        {"an empty label opens nothing", TEXT(""), true},
        {"no window manager: no window id", TEXT("SYS_MSG_01"), false},
    };
    // The case without a manager has to stay last, because the manager it destroys is not made
    // again until the loop is over.
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        if (!C.bManager)
            UPellWindowManager::DestroyInstance();
        // The window list is read only while the manager exists; after the destroy, Windows must
        // not be followed, and the same condition guards the second count below.
        const size_t WindowsBefore = C.bManager ? Windows->Windows.size() : 0;
        auto* Message = Make<UZevSeqAct_SystemMessage>();
        Message->MessageLabel = C.Label;
        Place(Message);
        Impulse(Message);
        EXPECT_LE(Message->WindowId, 0);
        EXPECT_FALSE(Message->bActive);
        if (C.bManager)
        {
            EXPECT_EQ(Windows->Windows.size(), WindowsBefore);
        }
    }
    // Gives the fixture a manager again, so that its pointer is valid for whatever runs after this
    // body.
    Windows = UPellWindowManager::CreateInstance();
}

TEST_F(ZevPartyActionTest, GuestAndUnitRemovalShowTheirMessageOnlyWhenTheyRemoved)
{
    // PC_B is row 1, hence the argument 1. In the last case the removal would answer 1, but the
    // label finds no row, so no call is made and no message appears.
    struct FCase
    {
        const char* What;
        bool bGuest;
        const TCHAR* Unit;
        int32 RemoveAnswer;
        Strings Calls;
        bool bWindow;
    } const Cases[] = {
        {"guest", true, TEXT(""), 0, {"Script_PartySet_Remove_GuestUnion()"}, true},
        {"unit removed", false, TEXT("PC_B"), 1, {"Script_PartySet_Remove_Unit(1)"}, true},
        {"unit not removed", false, TEXT("PC_B"), 0, {"Script_PartySet_Remove_Unit(1)"}, false},
        {"unit label names no row", false, TEXT("PC_X"), 1, {}, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // This answer belongs to the unit removal alone. The guest case has 0 here and still shows
        // its message, because guest removal goes through a different function.
        Answers["Script_PartySet_Remove_Unit"] = C.RemoveAnswer;
        // Both removal actions derive from the system message action, so the label, the window id
        // and the active state can be checked through this one base pointer.
        UZevSeqAct_SystemMessage* Action = nullptr;
        if (C.bGuest)
            Action = Make<UZevSeqAct_GuestRemove>();
        else
        {
            auto* Unit = Make<UZevSeqAct_UnitRemove>();
            Unit->UnitLabel = C.Unit;
            Action = Unit;
        }
        Action->MessageLabel = TEXT("SYS_MSG_REMOVED");
        Place(Action);
        Impulse(Action);
        EXPECT_EQ(TakeCalls(), C.Calls);
        EXPECT_EQ(WindowOf<UPellSystemMessageWindow>(Action->WindowId) != nullptr, C.bWindow);
        // The message window is what keeps the action alive, so one flag gives the expected value
        // for both checks.
        EXPECT_EQ(Action->bActive, C.bWindow) << "no message: the action ends at once";
        // An action that opened nothing has no id to destroy. For one that did, this closes the
        // message so that the frame below can end it.
        if (int32 Id = Action->WindowId; Id > 0)
            Windows->DestroyWindow(Id);
        Frame();
        EXPECT_FALSE(Action->bActive);
    }
}

// ---- Talks ----

TEST_F(ZevPartyActionTest, TalksStartTheirKindOfTalkWithTheMapsMessageTable)
{
    // The actions are given a message label but no table name, so the KSM_0000_MSG in the expected
    // text is supplied by the action itself.
    struct FCase
    {
        const char* What;
        std::function<USeqAct_Latent*()> Make;
        std::string Started;
    };
    const FCase Cases[] = {
        {"talk",
         [this]
         {
             auto* A = Make<UZevSeqAct_Talk>();
             A->MessageLabel = TEXT("TALK_01");
             return A;
         },
         "KSM_0000_MSG/TALK_01/-1"},
        {"no-name talk",
         [this]
         {
             auto* A = Make<UZevSeqAct_NoNameTalk>();
             A->MessageLabel = TEXT("TALK_02");
             return A;
         },
         "noname KSM_0000_MSG/TALK_02"},
        {"party talk",
         [this]
         {
             auto* A = Make<UZevSeqAct_PartyTalk>();
             A->MessageLabel = TEXT("TALK_03");
             return A;
         },
         "party KSM_0000_MSG/TALK_03"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        USeqAct_Latent* Action = C.Make();
        Place(Action);
        // The impulse is queued and run by hand with a single update of zero seconds, which is
        // enough to start the talk. The window can then be inspected straight after the start, and
        // the talk need not end.
        ASSERT_TRUE(Sequence->QueueImpulse(Action, 0));
        Sequence->UpdateOp(0.0f);
        auto* Talk = Cast<UTestTalkWindow>(Windows->GetTalkWindow());
        ASSERT_NE(Talk, nullptr);
        EXPECT_EQ(Talk->Started, C.Started);
    }
}

// Walks one talk through its states. A result of -2 means there is none yet and outweighs
// everything else; with a real result the talk still goes on while the window is open and its
// status shows no end.
TEST_F(ZevPartyActionTest, ATalkRunsWhileItsResultIsMinusTwoOrItIsOpenShortOfItsEnd)
{
    auto* Talk = Make<UZevSeqAct_Talk>();
    Talk->MessageLabel = TEXT("TALK_01");
    auto* Result = Make<USeqVar_Int>();
    Link(Talk, TEXT("Result"), Result);
    Place(Talk, Result);
    // The window is made before the impulse, so it already holds -2 when the talk starts and the
    // action stays active.
    UTestTalkWindow* Window = MakeTalkWindow();
    ASSERT_NE(Window, nullptr);
    Impulse(Talk);
    EXPECT_TRUE(Talk->bActive);
    // The steps share one action and run in order, one frame each. The last one is the only one
    // that ends the talk, so any new step that expects it active has to go before it.
    struct FStep
    {
        const char* What;
        int32 Result;
        bool bRunning;
        uint32 Status;
        bool bStillActive;
    } const Steps[] = {
        {"no result yet", -2, false, 0, true},
        {"no result yet, though done", -2, true, PELLMESSAGE_TEXT_DONE, true},
        {"a result while open and short of its end", 4, true, 0, true},
        {"the result once the window is no longer open", 4, false, 0, false},
    };
    for (const FStep& S : Steps)
    {
        SCOPED_TRACE(S.What);
        Window->Result = S.Result;
        // The window's state and its message status are set apart from each other, since the
        // action looks at both: done text alone does not end the talk in the second step, and a
        // closed window with a result does in the last.
        Window->State = S.bRunning ? PELLWINDOW_OPEN : PELLWINDOW_UNOPENED;
        Window->MessageStatus = S.Status;
        Frame();
        EXPECT_EQ(Talk->bActive, S.bStillActive);
    }
    EXPECT_EQ(Talk->TalkResult, 4);
    EXPECT_EQ(Result->IntValue, 4) << "the result reaches the linked variable";
}

// The counterpart of the third step above: the window stays open, but a status of done or
// cancelled together with a result ends the talk.
TEST_F(ZevPartyActionTest, AnOpenTalkThatReachedAnEndStateIsDone)
{
    UTestTalkWindow* Window = MakeTalkWindow();
    ASSERT_NE(Window, nullptr);
    for (uint32 End : {PELLMESSAGE_TEXT_DONE, PELLMESSAGE_CANCELLED})
    {
        SCOPED_TRACE(End);
        auto* Talk = Make<UZevSeqAct_PartyTalk>();
        Talk->MessageLabel = TEXT("TALK_01");
        Place(Talk);
        // The same window serves both rounds, so the result and status of the first are wiped
        // before the next talk starts. Otherwise the second talk would find a result of 1 and an
        // end status already there, and would not be active after its impulse.
        Window->Result = -2;
        Window->MessageStatus = 0;
        Impulse(Talk);
        EXPECT_TRUE(Talk->bActive);
        Window->Result = 1;
        Window->State = PELLWINDOW_OPEN;
        Window->MessageStatus = End;
        Frame();
        EXPECT_FALSE(Talk->bActive);
        EXPECT_EQ(Talk->TalkResult, 1);
    }
}

TEST_F(ZevPartyActionTest, ATalkTheWindowRefusedEndsAtOnceAndWritesNoResult)
{
    auto* Talk = Make<UZevSeqAct_NoNameTalk>();
    Talk->MessageLabel = TEXT("TALK_01");
    // A value the window never gives, so finding 9 again at the end proves that the result was
    // left untouched.
    Talk->TalkResult = 9;
    Place(Talk);
    UTestTalkWindow* Window = MakeTalkWindow();
    ASSERT_NE(Window, nullptr);
    // The window has to exist before it can be told to refuse. Its result is still -2, which would
    // keep an accepted talk waiting, so the early end can come only from the refusal.
    Window->bAccept = 0;
    Impulse(Talk);
    EXPECT_FALSE(Talk->bActive);
    EXPECT_EQ(Talk->TalkResult, 9);
}

// ---- Subtitles ----

TEST_F(ZevPartyActionTest, SubtitleLastsWhileItsWindowIsUp)
{
    // The subtitle takes a list of labels, yet keeps a single window id: one window stands for all
    // the entries, and the action lasts as long as that window.
    auto* Subtitle = Make<UZevSeqAct_Subtitle>();
    Subtitle->SubtitleEntries = {TEXT("SUB_01"), TEXT("SUB_02")};
    Place(Subtitle);
    Impulse(Subtitle);
    ASSERT_NE(WindowOf<UPellSubtitleWindow>(Subtitle->WindowId), nullptr);
    Frame();
    EXPECT_TRUE(Subtitle->bActive);
    int32 Id = Subtitle->WindowId;
    Windows->DestroyWindow(Id);
    Frame();
    EXPECT_FALSE(Subtitle->bActive);
}

// A window action whose window was never made (CreateWindow gave an id of 0
// or less) must end on its next update, not wait for a window that cannot close.
TEST_F(ZevPartyActionTest, WindowActionsWhoseWindowWasNotMadeEndOnTheirNextUpdate)
{
    UPellWindowManager::DestroyInstance(); // CreateWindow has no manager: id -1
    struct FCase
    {
        const char* What;
        std::function<USeqAct_Latent*()> Make;
    };
    // Each action gets a label that would normally open its window, so the missing manager is what
    // stops it and not an empty or unknown label.
    const FCase Cases[] = {
        {"subtitle",
         [this]
         {
             auto* A = Make<UZevSeqAct_Subtitle>();
             A->SubtitleEntries = {TEXT("SUB_01")};
             return A;
         }},
        {"system message",
         [this]
         {
             auto* A = Make<UZevSeqAct_SystemMessage>();
             A->MessageLabel = TEXT("SYS_MSG_01");
             return A;
         }},
        {"event reward",
         [this]
         {
             auto* A = Make<UZevSeqAct_EventReward>();
             A->RewardLabel = TEXT("REWARD_A");
             return A;
         }},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        USeqAct_Latent* Action = C.Make();
        Place(Action);
        Impulse(Action);
        EXPECT_FALSE(Action->bActive);
        // Ending without a window still counts as finishing: the output fires, so the sequence
        // after the action carries on.
        EXPECT_EQ(Fired(Action), "1");
    }
    Windows = UPellWindowManager::CreateInstance();
}

// Live + 1 stands for a positive id that names no window, so being above 0 is needed but not
// enough.
TEST_F(ZevPartyActionTest, NoWindowIdOfZeroOrLessIsAlive)
{
    const int32 Live = Windows->CreateWindow<UPellSubtitleWindow>();
    ASSERT_GT(Live, 0);
    struct FCase
    {
        int32 Id;
        bool bAlive;
    } const Cases[] = {{-1, false}, {0, false}, {Live, true}, {Live + 1, false}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Id);
        EXPECT_EQ(ZevIsWindowAlive(C.Id, UPellSubtitleWindow::StaticClass()), C.bAlive);
    }
    // The id is live but belongs to a subtitle window, so the class is part of the test.
    EXPECT_FALSE(ZevIsWindowAlive(Live, UPellSystemMessageWindow::StaticClass()))
        << "a window of another class";
}

// ---- Price and reward ----

TEST_F(ZevPartyActionTest, EventPriceFiresPaidOrShort)
{
    // Fired has one digit for each output, in output order: "01" is the second output, taken when
    // the price was paid, and "10" the first, taken when it was short. With no row, neither fires,
    // even though the answer is set to 1.
    struct FCase
    {
        const char* What;
        const TCHAR* Label;
        int32 Answer;
        const char* Fired;
        Strings Calls;
    } const Cases[] = {
        {"paid", TEXT("PRICE_A"), 1, "01", {"FieldReward_EventPrice(0)"}},
        {"short", TEXT("PRICE_A"), 0, "10", {"FieldReward_EventPrice(0)"}},
        {"no row fires nothing", TEXT("PRICE_X"), 1, "00", {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Answers["FieldReward_EventPrice"] = C.Answer;
        auto* Price = Make<UZevSeqAct_EventPrice>();
        Price->PriceLabel = C.Label;
        Place(Price);
        Impulse(Price);
        EXPECT_EQ(Fired(Price), C.Fired);
        EXPECT_EQ(TakeCalls(), C.Calls);
    }
}

TEST_F(ZevPartyActionTest, EventRewardOpensItsWindowInModeThreeAndLastsWhileItIsUp)
{
    std::vector<std::string> Opened;
    // Stands in for the game's opener and notes the window's class name, mode and value. The name
    // comes without its U prefix, so the expected entry is "PellRewardWindow 3 0".
    ZevAction_GetLinks().OpenRewardWindow = [&](UPellWindow* Window, int32 Mode, int32 Value)
    {
        Opened.push_back(Window->GetClass()->GetName().ToUtf8() + " " + std::to_string(Mode) + " " +
                         std::to_string(Value));
    };
    auto* Reward = Make<UZevSeqAct_EventReward>();
    Reward->RewardLabel = TEXT("REWARD_B");
    Place(Reward);
    Impulse(Reward);
    // REWARD_B is row 1. The reward work is made from that row, and the window is opened with mode
    // 3 and value 0, so the row does not travel through the opener.
    EXPECT_EQ(TakeCalls(), Strings{"FieldReward_MakeRewardWork_EventReward(1)"});
    EXPECT_EQ(Opened, Strings{"PellRewardWindow 3 0"});
    ASSERT_NE(WindowOf<UPellRewardWindow>(Reward->WindowId), nullptr);
    Frame();
    EXPECT_TRUE(Reward->bActive);
    int32 Id = Reward->WindowId;
    Windows->DestroyWindow(Id);
    Frame();
    EXPECT_FALSE(Reward->bActive);
}

// Without an opener the reward work is still made, but the window has to be taken away again and
// the id must not stay positive, or the action would wait on a window the player never sees. An
// unknown row stops before the reward work.
TEST_F(ZevPartyActionTest, EventRewardThatCannotOpenItsWindowRemovesItAndEnds)
{
    struct FCase
    {
        const char* What;
        const TCHAR* Label;
        Strings Calls;
    } const Cases[] = {
        {"no opener", TEXT("REWARD_A"), {"FieldReward_MakeRewardWork_EventReward(0)"}},
        {"no row", TEXT("REWARD_X"), {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        auto* Reward = Make<UZevSeqAct_EventReward>();
        Reward->RewardLabel = C.Label;
        Place(Reward);
        Impulse(Reward);
        EXPECT_EQ(TakeCalls(), C.Calls);
        EXPECT_LE(Reward->WindowId, 0);
        EXPECT_FALSE(Reward->bActive);
        // The manager's list may hold null entries, so the pointer is tested before its class.
        for (UPellWindow* W : Windows->Windows)
            EXPECT_FALSE(W && W->IsA(UPellRewardWindow::StaticClass())) << "the unopened window is gone";
    }
}

// ---- Log ----

TEST_F(ZevPartyActionTest, LogLineListsTheVariablesThenTheComment)
{
    auto* Log = Make<UZevSeqAct_Log>();
    auto* Int = Make<USeqVar_Int>();
    Int->IntValue = 12;
    auto* Bool = Make<USeqVar_Bool>();
    Bool->bValue = true;
    auto* Random = Make<USeqVar_RandomInt>();
    // Equal bounds leave a single possible value, so the random variable's text can be predicted.
    Random->Min = Random->Max = 5;
    Link(Log, TEXT("Int"), Int);
    Link(Log, TEXT("Int"), Random);
    Link(Log, TEXT("Bool"), Bool);
    Log->ObjComment = TEXT("note");
    // The bool comes first although it was linked last: the order goes by kind of variable, and
    // within one kind by order of linking, which puts 12 before 5.
    EXPECT_EQ(Log->BuildZevLogText().ToUtf8(), "Kismet: True 12 5 note");
    Log->bIncludeObjComment = false;
    // Without the comment the line ends right after the last value, with no trailing space.
    EXPECT_EQ(Log->BuildZevLogText().ToUtf8(), "Kismet: True 12 5");
}
} // namespace
