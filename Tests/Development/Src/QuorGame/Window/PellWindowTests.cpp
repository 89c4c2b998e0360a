/*
 * Builds windows directly with ConstructObject, puts their state, flags or cursor in place by
 * hand, calls one operation and compares the public fields afterwards. Two test subclasses
 * override the virtual hooks OnStateChanged, OnRemove and SetResult, so a test can tell whether a
 * base method went through the hook or wrote a field by itself. No window manager runs here: where
 * a state has to advance, the test calls Tick. The last test also uses the message manager
 * singleton and calls its Init before and after its own work.
 */
#include "Development/Src/QuorGame/Window/PellWindow.h"

#include "Development/Src/QuorGame/Window/PellMessageManager.h"
#include "Platform/Core/Object/Class.h"

#include <gtest/gtest.h>

namespace
{
// A plain window that counts its state notifications.
class UTestPlainWindow : public UPellWindow
{
    DECLARE_CLASS(UTestPlainWindow, UPellWindow, CLASS_Transient, QuorGame)
public:
    // Does not call the base version: the count is the one effect, so a state change that skips
    // the hook shows up as a count of 0.
    void OnStateChanged() override { ++Notified; }
    void OnRemove() override { ++Removed; }
    int32 Notified = 0;
    int32 Removed = 0;
};
IMPLEMENT_CLASS(UTestPlainWindow)

// A message window whose SetResult is seen through the virtual table.
class UTestMessageWindow : public UPellMessageWindow
{
    DECLARE_CLASS(UTestMessageWindow, UPellMessageWindow, CLASS_Transient, QuorGame)
public:
    void SetResult(int32 Value) override
    {
        // Recorded before the base call, so that answers which the base then ignores are in the
        // list too.
        Asked.push_back(Value);
        UPellMessageWindow::SetResult(Value);
    }
    // The values in call order, including the -1 that Finish and Cancel pass by themselves.
    std::vector<int32> Asked;
};
IMPLEMENT_CLASS(UTestMessageWindow)

class PellWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { UObject::StaticInitClasses(); }
    // The tests construct windows and never delete them; they are left to the collector.
    void TearDown() override { UObject::CollectGarbage(); }
};

// Each row puts a new window into the From state, asks for To and compares four results. The row
// from 6 to 3, for example, starts with timer 0.3 and the hold flag set, and must end in state 3
// with the timer still at 0.3, the flag cleared and one notification.
TEST_F(PellWindowTest, SetStateFollowsTheRulesForEveryNamedPair)
{
    struct FCase
    {
        // To is the state asked for and State below is the one that results. They differ when the
        // request is refused (2 asked for 1 stays 2) or is cut short (0 asked for 3 ends in 4).
        int32 From, To;
        float Timer;
        bool bHold; // flag 0x40 before
        int32 State;
        // The rows all start from 0.3, so 0.3 here means the timer was left alone and 0 that it
        // was restarted.
        float TimerAfter;
        bool bHoldAfter;
        // False for refused requests and also for the direct closes to 4: those change the state
        // without calling the hook.
        bool bNotified;
    };
    const FCase Cases[] = {
        {2, 2, 0.3f, true, 2, 0.3f, true, false},      // the same state: nothing
        {2, 1, 0.3f, true, 2, 0.3f, false, false},     // open ignores open
        {2, 5, 0.3f, true, 2, 0.3f, false, false},     // open ignores show
        {7, 6, 0.3f, true, 7, 0.3f, false, false},     // hidden ignores hide
        {0, 3, 0.3f, false, 4, 0.3f, false, false},    // unopened closes at once
        {7, 3, 0.3f, true, 4, 0.3f, true, false},      // hidden closes at once
        {0, 6, 0.3f, false, 6, 100000.0f, false, true}, // a plain window hides the long way
        {1, 6, 0.3f, false, 6, 0.3f, false, true},     // a plain window is no general window
        {6, 3, 0.3f, true, 3, 0.3f, false, true},      // timer kept, hold cleared
        {6, 5, 0.3f, true, 5, 0.3f, false, true},
        {1, 5, 0.3f, true, 5, 0.3f, true, true},       // timer kept
        {5, 6, 0.3f, false, 6, 0.3f, false, true},
        {1, 2, 0.3f, false, 2, 0.3f, false, true},     // state 2 leaves the timer
        {2, 15, 0.3f, false, 15, 0.3f, false, true},   // 15 and above leave it
        {3, 200, 0.3f, false, 200, 0.3f, false, true},
        {2, 3, 0.3f, false, 3, 0.0f, false, true},     // every other change resets it
        {0, 1, 0.3f, false, 1, 0.0f, false, true},
        {7, 5, 0.3f, true, 5, 0.0f, true, true},
        {2, 8, 0.3f, false, 8, 0.0f, false, true},
        {12, 13, 0.3f, false, 13, 0.0f, false, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.From << " -> " << C.To);
        // A new window for each row, so that Notified starts at 0 and the final count belongs to
        // this one call.
        UTestPlainWindow* Window = ConstructObject<UTestPlainWindow>();
        // Written directly because SetState would apply the rules under test and could notify. It
        // also lets a row start from any number without a path that leads there.
        Window->State = uint8(C.From);
        Window->StateTimer = C.Timer;
        Window->SetFlag(PELLWINDOW_HIDE_HOLD, C.bHold);
        Window->SetState(C.To);
        EXPECT_EQ(Window->GetState(), C.State);
        EXPECT_FLOAT_EQ(Window->StateTimer, C.TimerAfter);
        EXPECT_EQ(Window->HasFlag(PELLWINDOW_HIDE_HOLD), C.bHoldAfter);
        EXPECT_EQ(Window->Notified, C.bNotified ? 1 : 0);
    }
}

// Takes a single window through its life. The steps depend on each other: every block starts from
// the state the block before it left.
TEST_F(PellWindowTest, OpenCloseShowAndHideOfAPlainWindow)
{
    UTestPlainWindow* Window = ConstructObject<UTestPlainWindow>();
    EXPECT_FALSE(Window->IsOpen());
    EXPECT_EQ(Window->Open(10, 20, 300, 40), 1);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPENING);
    EXPECT_EQ(Window->Notified, 0) << "Open writes the state directly";
    EXPECT_EQ(Window->GetPosition().X, 10);
    EXPECT_EQ(Window->GetPosition().Y, 20);
    EXPECT_EQ(Window->GetWidth(), 300);
    EXPECT_EQ(Window->GetHeight(), 40);

    Window->Tick(0.016f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPEN) << "open from the first tick";

    // A Show on an open window is refused but still clears the hold flag, the same rule as the row
    // from 2 to 5 in the table above.
    Window->SetFlag(PELLWINDOW_HIDE_HOLD, true);
    Window->Show();
    EXPECT_EQ(Window->GetState(), PELLWINDOW_OPEN);
    EXPECT_FALSE(Window->HasFlag(PELLWINDOW_HIDE_HOLD));

    Window->Hide();
    EXPECT_EQ(Window->GetState(), PELLWINDOW_HIDING);
    Window->Tick(0.016f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_HIDDEN);
    Window->Tick(0.016f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_HIDDEN) << "stays hidden";
    // A hidden window still counts as open, while IsActive and IsShown are both false. Code that
    // wants to know whether a window can be seen must not ask IsOpen.
    EXPECT_TRUE(Window->IsOpen());
    EXPECT_FALSE(Window->IsActive());
    EXPECT_FALSE(Window->IsShown());

    // The state is written by hand, since closing a hidden window goes straight to closed and the
    // closing state would not be seen.
    Window->State = PELLWINDOW_CLOSING;
    Window->Hide();
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSING) << "no hide while closing";
    Window->Tick(0.016f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSED);
    // From here on Close, Tick and Hide are each tried on the closed window, and none of them may
    // move it to another state.
    Window->Close();
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSED);
    Window->Tick(0.016f);
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSED) << "a closed window does not open again";
    Window->Hide();
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSED);
    EXPECT_FALSE(Window->IsOpen());
    EXPECT_FALSE(Window->IsActive());
}

TEST_F(PellWindowTest, ColourSkinFlagsAndStatusBits)
{
    UPellWindow* Window = ConstructObject<UPellWindow>();
    // Each component is clamped to 0..1 by itself: 1.5 and 2.0 become 1, -0.2 becomes 0 and 0.5
    // passes unchanged.
    Window->SetColor(1.5f, -0.2f, 0.5f, 2.0f);
    const FLinearColor Color = Window->GetColor();
    EXPECT_EQ(Color.R, 1.0f);
    EXPECT_EQ(Color.G, 0.0f);
    EXPECT_EQ(Color.B, 0.5f);
    EXPECT_EQ(Color.A, 1.0f);

    Window->SetSkin(nullptr);
    EXPECT_EQ(Window->GetSkin(), nullptr);

    struct FPass
    {
        // A pointer to the setter, so that one loop can run the three setters that share a
        // signature.
        void (UPellWindow::*Set)(bool);
        uint32 Flag;
    };
    for (const FPass& P : {FPass{&UPellWindow::SetRemoveOnCloseAll, PELLWINDOW_REMOVE_ON_CLOSE_ALL},
                           FPass{&UPellWindow::SetOverlayPass, PELLWINDOW_OVERLAY_PASS},
                           FPass{&UPellWindow::SetTopPass, PELLWINDOW_TOP_PASS}})
    {
        (Window->*P.Set)(true);
        // Compares the whole word, not just the one bit: a setter that touched a neighbouring flag
        // would fail here.
        EXPECT_EQ(Window->Flags, P.Flag);
        (Window->*P.Set)(false);
        EXPECT_EQ(Window->Flags, 0u);
    }
    // These two setters work on the same bits as SetOverlayPass and SetTopPass above, and the
    // second call keeps the bit of the first.
    Window->SetPreFadePass(true);
    Window->SetPostFadePass(true);
    EXPECT_EQ(Window->Flags, PELLWINDOW_OVERLAY_PASS | PELLWINDOW_TOP_PASS);
    // SetDrawOverMovie and SetLateDraw write one and the same field: what the first sets, the
    // second clears.
    Window->SetDrawOverMovie(true);
    EXPECT_TRUE(Window->bLateDraw);
    Window->SetLateDraw(false);
    EXPECT_FALSE(Window->bLateDraw);

    // Drawn by default, running only when its owner says so.
    EXPECT_TRUE(Window->IsVisible());
    EXPECT_FALSE(Window->IsRunning());
    // The bit is set by hand here in place of the owner.
    Window->StatusBits |= PELLWINDOW_STATUS_RUNNING;
    EXPECT_TRUE(Window->IsRunning());
    EXPECT_TRUE(Window->IsInputEnabled());
    EXPECT_FALSE(Window->IsTickable()) << "only the window manager ticks windows";
}

TEST_F(PellWindowTest, InitRunsOnce)
{
    UPellWindow* Window = ConstructObject<UPellWindow>();
    Window->Init();
    EXPECT_TRUE(Window->HasFlag(PELLWINDOW_INITIALISED));
    EXPECT_EQ(Window->GetSkin(), nullptr) << "no menu manager, no skin";
    // The second flag serves as a marker. If Init ran its body again and set up the flags afresh,
    // the marker would be lost.
    Window->Flags = PELLWINDOW_INITIALISED | PELLWINDOW_TICK_WHEN_PAUSED;
    Window->Init();
    EXPECT_EQ(Window->Flags, PELLWINDOW_INITIALISED | PELLWINDOW_TICK_WHEN_PAUSED);
}

TEST_F(PellWindowTest, DestructionCallsOnRemoveOnce)
{
    UTestPlainWindow* Window = ConstructObject<UTestPlainWindow>();
    Window->ConditionalFinishDestroy();
    EXPECT_EQ(Window->Removed, 1);
    // The second call must find the object already finished and not reach OnRemove again, or
    // clean-up done in that hook would run twice.
    Window->ConditionalFinishDestroy();
    EXPECT_EQ(Window->Removed, 1);
}

// Down past the end goes to 0 whatever the overshoot: 3 + 3 = 6 of 5 items gives 0. Up past the
// start adds the count: 1 - 2 = -1, plus 5 gives 4. With no items the same sum leaves -1, so code
// that reads the cursor must allow for that value.
TEST_F(PellWindowTest, CursorWrapsByTheCountAfterTheMove)
{
    struct FCase
    {
        // A 0 in Down or Up means that this move is not called at all; each row uses one of the
        // two.
        int32 Count, Cursor, Down, Up, Expected;
    };
    const FCase Cases[] = {
        {5, 3, 1, 0, 4}, {5, 4, 1, 0, 0}, {5, 3, 3, 0, 0}, // an overshoot lands on 0, not 1
        {5, 1, 0, 2, 4}, {5, 0, 0, 1, 4}, {5, 2, 0, 1, 1},
        {0, 0, 1, 0, 0}, {0, 0, 0, 1, -1}, // no items
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(testing::Message() << C.Count << " items, cursor " << C.Cursor);
        UPellSelectWindow* Window = ConstructObject<UPellSelectWindow>();
        Window->ItemCount = C.Count;
        Window->Cursor = C.Cursor;
        if (C.Down)
            Window->CursorDown(C.Down);
        if (C.Up)
            Window->CursorUp(C.Up);
        EXPECT_EQ(Window->Cursor, C.Expected);
    }
}

TEST_F(PellWindowTest, DecisionAndCloseOfASelectWindow)
{
    UPellSelectWindow* Window = ConstructObject<UPellSelectWindow>();
    // The count is a field of its own beside the two arrays. That matters at the end of this test,
    // where Close empties the arrays and the count is still 3.
    Window->ItemCount = 3;
    Window->Items = {TEXT("A"), TEXT("B"), TEXT("C")};
    Window->Values = {10, 20, 30};
    Window->Cursor = 2;
    EXPECT_EQ(Window->GetDecidedIndex(), -1);
    EXPECT_EQ(Window->GetDecidedValue(), -1) << "no value before a decision";
    Window->SetDecided();
    EXPECT_TRUE(Window->IsDecided());
    EXPECT_EQ(Window->GetDecidedIndex(), 2);
    EXPECT_EQ(Window->GetDecidedValue(), 30);
    // The value is looked up through the cursor at the time of the call and not stored with the
    // decision, so moving the cursor afterwards changes the answer. Index 7 of three values gives
    // -1.
    Window->Cursor = 7;
    EXPECT_EQ(Window->GetDecidedValue(), -1) << "a cursor past the values";
    Window->ClearDecided();
    EXPECT_FALSE(Window->IsDecided());

    // Closing a window that was never opened ends in the closed state at once; starting from open
    // makes the closing state visible.
    Window->State = PELLWINDOW_OPEN;
    Window->Close();
    EXPECT_EQ(Window->GetState(), PELLWINDOW_CLOSING);
    EXPECT_TRUE(Window->Items.empty());
    EXPECT_TRUE(Window->Values.empty());
    EXPECT_EQ(Window->ItemCount, 3) << "the count stays";
}

// A result below 0 counts as unanswered and can still be replaced; from 0 upwards it is final. In
// the first row 3 replaces -2, then Finish passes -1, which is ignored, so 3 stays. Without an
// answer the same -1 replaces the -2.
TEST_F(PellWindowTest, MessageResultsFirstAnswerWins)
{
    struct FCase
    {
        const char* Name;
        // Both -2 and -1 are used as starting values, and both must accept a first answer.
        int32 Start;
        std::vector<int32> Answers;
        bool bFinish, bCancel;
        int32 Result;
        uint32 Status;
    };
    const FCase Cases[] = {
        {"answer then finish", -2, {3}, true, false, 3, PELLMESSAGE_TEXT_DONE},
        {"finish unanswered", -2, {}, true, false, -1, PELLMESSAGE_TEXT_DONE},
        {"cancel unanswered", -2, {}, false, true, -1, PELLMESSAGE_CANCELLED},
        {"answer then cancel", -2, {0}, false, true, 0, PELLMESSAGE_CANCELLED},
        {"second answer ignored", -1, {4, 5}, false, false, 4, 0},
        {"a negative answer is no answer", -2, {-3, 6}, false, false, 6, 0},
        {"finish and cancel", -2, {}, true, true, -1, PELLMESSAGE_TEXT_DONE | PELLMESSAGE_CANCELLED},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        UTestMessageWindow* Window = ConstructObject<UTestMessageWindow>();
        Window->Result = C.Start;
        for (int32 Answer : C.Answers)
            Window->SetResult(Answer);
        if (C.bFinish)
            Window->Finish();
        if (C.bCancel)
            Window->Cancel();
        EXPECT_EQ(Window->GetResult(), C.Result);
        EXPECT_EQ(Window->MessageStatus, C.Status);
        EXPECT_EQ(Window->IsTextDone(), (C.Status & PELLMESSAGE_TEXT_DONE) != 0);
        EXPECT_EQ(Window->IsFinished(), Window->IsTextDone());
        EXPECT_EQ(Window->IsCancelled(), (C.Status & PELLMESSAGE_CANCELLED) != 0);
        if (C.bFinish || C.bCancel)
        {
            // Finish and Cancel hand in their -1 through the virtual SetResult, so it is recorded
            // last even in the rows where an earlier answer is kept.
            EXPECT_EQ(Window->Asked.back(), -1) << "through the virtual table";
        }
    }
}

TEST_F(PellWindowTest, FinishReleasesTheText)
{
    PellMessageManager& Messages = PellMessageManager::Get();
    Messages.Init();
    FPellTextEntry Entry;
    const int32 Handle = Messages.AddText(Entry);
    ASSERT_GT(Handle, 0);
    UPellMessageWindow* Window = ConstructObject<UPellMessageWindow>();
    // Set by hand, as is the result below, so that the test needs nothing of the usual opening of
    // a message window.
    Window->SetTextHandle(Handle);
    Window->Result = -2;
    Window->SetResultValue(9);
    Window->Finish();
    EXPECT_EQ(Window->TextHandle, -1);
    EXPECT_EQ(Window->GetResultValue(), 9);
    // A copy, because ReleaseText can change the handle it is given. That it stays as it was shows
    // that Finish had already released the entry.
    int32 Again = Handle;
    Messages.ReleaseText(Again);
    EXPECT_EQ(Again, Handle) << "the text is gone: an unknown handle is left as it is";
    Messages.Init();
}
} // namespace
