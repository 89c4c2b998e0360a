/*
 * Drives viewport draw hooks and draw modes through the free functions that the game viewport
 * calls, and compares the exact order of callbacks with an expected trace. The fixture makes a
 * mode table with one current mode; hooks added to that mode write a line to a shared trace
 * whenever a callback runs. A frame is four passes over the current mode's hooks: update, tick,
 * pre-draw and draw. The draw pass also controls lifetime, ending hooks that have no frame
 * callbacks left and removing ended ones a draw later. The later tests switch, replace and destroy
 * modes and parse the console command for switching.
 */
#include "Development/Src/QuorGame/Core/ViewportDrawMode.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

namespace
{
// "%g" drops trailing zeros, so 7.0f becomes "7" and 0.5f becomes "0.5", and the traces can be
// compared as plain text.
std::string Format(float Value)
{
    char Buffer[32];
    std::snprintf(Buffer, sizeof(Buffer), "%g", double(Value));
    return Buffer;
}

// A table with the mode "DEFAULT" current, and a trace of every callback.
class ViewportDrawHookTest : public ::testing::Test
{
protected:
    // A failed assertion here makes GoogleTest skip the test body, which would otherwise
    // dereference a null mode.
    void SetUp() override
    {
        FViewportDrawModeTable::Create();
        RegisterViewportDrawMode(FViewportDrawMode(TEXT("DEFAULT"), 1));
        SetViewportDrawMode(TEXT("DEFAULT"));
        ASSERT_NE(Mode(), nullptr);
    }
    // Destroying the table runs the End callbacks of hooks still listed. They write to Trace, so
    // this has to happen while the fixture is alive. One test has already destroyed the table by
    // then, so a second call must be harmless.
    void TearDown() override { FViewportDrawModeTable::Destroy(); }

    static FViewportDrawMode* Mode() { return GetCurrentViewportDrawMode(); }

    // A hook whose four per-frame callbacks and end callback write to the trace.
    FViewportDrawHook* AddTracedHook(const std::string& Name, int32 Priority, bool bSuspended = false)
    {
        // The mode owns the hook. The returned pointer is good only until the draw that removes
        // the hook, or until the mode is replaced or destroyed.
        FViewportDrawHook* Hook = Mode()->AddDrawHook(Priority, bSuspended);
        // Name is captured by copy because the callbacks run long after the caller's string may be
        // gone. Only the first argument, the hook's time value, goes into the trace.
        Hook->Update = [this, Name](float Value, FViewportDrawHook&, float)
        { Trace.push_back("update " + Name + " " + Format(Value)); };
        Hook->Tick = [this, Name](FViewportDrawHook&, float) { Trace.push_back("tick " + Name); };
        Hook->PreDraw = [this, Name](FViewportDrawHook&, FViewport*, FCanvas*)
        { Trace.push_back("predraw " + Name); };
        Hook->Draw = [this, Name](FViewportDrawHook&, FViewport*, FCanvas*)
        { Trace.push_back("draw " + Name); };
        Hook->End = [this, Name](FViewportDrawHook&) { Trace.push_back("end " + Name); };
        return Hook;
    }

    // One frame as the game viewport runs it.
    static void Frame(float DeltaSeconds)
    {
        // Each pass goes over all hooks before the next pass starts, so the trace shows every
        // update before the first tick.
        UpdateViewportDrawHooks(DeltaSeconds);
        TickViewportDrawHooks(DeltaSeconds);
        PreDrawViewportDrawHooks(nullptr, nullptr);
        RunViewportDrawHooks(nullptr, nullptr);
    }

    // Swapping empties Trace, so each check sees only the calls made since the one before.
    std::vector<std::string> TakeTrace()
    {
        std::vector<std::string> Out;
        Out.swap(Trace);
        return Out;
    }
    std::vector<std::string> Trace;
};

TEST_F(ViewportDrawHookTest, HooksRunByPriorityAndEqualPrioritiesInInsertionOrder)
{
    // Added out of order on purpose: 1 and 3 must move ahead of first5, while second5 must stay
    // behind it.
    for (const auto& [Name, Priority] :
         std::vector<std::pair<std::string, int32>>{{"first5", 5}, {"1", 1}, {"second5", 5}, {"3", 3}})
    {
        AddTracedHook(Name, Priority);
    }
    Frame(0.5f);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"update 1 0.5", "update 3 0.5", "update first5 0.5",
                                                     "update second5 0.5", "tick 1", "tick 3", "tick first5",
                                                     "tick second5", "predraw 1", "predraw 3",
                                                     "predraw first5", "predraw second5", "draw 1", "draw 3",
                                                     "draw first5", "draw second5"}));
    const TArray<FViewportDrawHook*> Hooks = Mode()->GetDrawHooks();
    ASSERT_EQ(Hooks.size(), 4u);
    // The frame's time is added once per frame, not once per pass.
    for (FViewportDrawHook* Hook : Hooks)
        EXPECT_FLOAT_EQ(Hook->ElapsedTime, 0.5f);
}

TEST_F(ViewportDrawHookTest, FirstUpdateTakesTheStartValueThenTheElapsedTime)
{
    FViewportDrawHook* Hook = AddTracedHook("h", 0);
    int Starts = 0;
    // Start runs once, just before the first update, and its result replaces the elapsed time for
    // that update only. The second update gets 0.25 + 0.25 = 0.5, not 7.5.
    Hook->Start = [&Starts](FViewportDrawHook&)
    {
        ++Starts;
        return 7.0f;
    };
    UpdateViewportDrawHooks(0.25f);
    UpdateViewportDrawHooks(0.25f);
    EXPECT_EQ(Starts, 1);
    EXPECT_TRUE(Hook->HasAnyFlags(DRAWHOOK_Started));
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"update h 7", "update h 0.5"}));
}

TEST_F(ViewportDrawHookTest, SuspendedHookGetsNoCallsUntilResumedWhileItsTimeGrows)
{
    FViewportDrawHook* Hook = AddTracedHook("s", 0, true);
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_TRUE(TakeTrace().empty());
    EXPECT_FLOAT_EQ(Hook->ElapsedTime, 0.5f);

    Hook->ResumeHook();
    Frame(0.25f);
    // The two suspended frames count towards the time, so the first update after resuming gets 3 x
    // 0.25 = 0.75.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"update s 0.75", "tick s", "predraw s", "draw s"}));
}

TEST_F(ViewportDrawHookTest, DelayedHookWaitsOutItsDelayThenUpdatesFromZero)
{
    FViewportDrawHook* Hook = AddTracedHook("d", 0);
    Hook->DelayHook(0.5f);
    struct FFrameCase
    {
        std::vector<std::string> Calls;
        bool bDelayed;
    };
    // Frames of 0.25 s: the delay drops below zero in the third.
    const std::vector<FFrameCase> Frames = {
        {{}, true},
        {{}, true},
        {{"update d 0", "tick d", "predraw d", "draw d"}, false},
        {{"update d 1", "tick d", "predraw d", "draw d"}, false},
    };
    for (size_t I = 0; I < Frames.size(); ++I)
    {
        SCOPED_TRACE("frame " + std::to_string(I + 1));
        Frame(0.25f);
        EXPECT_EQ(TakeTrace(), Frames[I].Calls);
        EXPECT_EQ(Hook->HasAnyFlags(DRAWHOOK_Delayed), Frames[I].bDelayed);
    }
}

TEST_F(ViewportDrawHookTest, HookWithoutFrameCallbacksEndsAtTheNextDrawAndGoesAtTheDrawAfter)
{
    FViewportDrawHook* Bare = AddTracedHook("bare", 0);
    // End stays set, so the trace shows when the hook is ended even though it has no frame
    // callback.
    Bare->Update = nullptr;
    Bare->Tick = nullptr;
    Bare->PreDraw = nullptr;
    Bare->Draw = nullptr;
    FViewportDrawHook* Kept = AddTracedHook("kept", 1);

    RunViewportDrawHooks(nullptr, nullptr);
    // Bare comes first by priority, yet its End runs after Kept has drawn: hooks are ended after
    // the drawing, not in the middle of it.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"draw kept", "end bare"}));
    // Ended and marked for removal, but still listed, so a pointer taken earlier can be read until
    // the next draw.
    EXPECT_EQ(Bare->Flags & (DRAWHOOK_Ended | DRAWHOOK_Remove), uint32(DRAWHOOK_Ended | DRAWHOOK_Remove));
    EXPECT_EQ(Mode()->GetDrawHooks(), (TArray<FViewportDrawHook*>{Bare, Kept}));

    RunViewportDrawHooks(nullptr, nullptr);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"draw kept"}));
    EXPECT_EQ(Mode()->GetDrawHooks(), (TArray<FViewportDrawHook*>{Kept}));
}

TEST_F(ViewportDrawHookTest, EndedHookRunsItsEndOnceAndLeavesTheList)
{
    FViewportDrawHook* Hook = AddTracedHook("e", 0);
    // A hook may end itself from its own update.
    Hook->Update = [](float, FViewportDrawHook& Self, float) { Self.EndHook(); };
    Frame(0.1f);
    // Tick, PreDraw and Draw are still set, but an ended hook gets none of them, not even in the
    // frame in which it ends itself.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"end e"}));
    // The hook is still listed here, so the pointer is valid. Ending it a second time must not run
    // End again.
    Hook->EndHook();
    Frame(0.1f);
    EXPECT_TRUE(TakeTrace().empty());
    EXPECT_TRUE(Mode()->GetDrawHooks().empty());
}

TEST_F(ViewportDrawHookTest, HookCanTakeItsOwnCallbackOffWhileItRuns)
{
    FViewportDrawHook* Hook = AddTracedHook("once", 0);
    Hook->Tick = nullptr;
    Hook->PreDraw = nullptr;
    Hook->Draw = nullptr;
    // Long enough not to fit a string's internal buffer, so the captured copy owns heap memory. If
    // clearing Update destroyed the running callable, the use after it would read freed memory.
    const std::string Label = "stepped with a label long enough to live outside the callback";
    Hook->Update = [this, Label](float, FViewportDrawHook& Self, float)
    {
        Self.Update = nullptr; // the routine takes itself off, then still uses what it holds
        Trace.push_back(Label);
    };
    Frame(0.1f);
    Frame(0.1f);
    // With Update gone the hook has no frame callbacks, so the draw of the same frame ends it; the
    // second frame only removes it.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{Label, "end once"}));
}

TEST_F(ViewportDrawHookTest, ModesSwitchWithLeaveAndEnterCallbacks)
{
    std::vector<std::string> Calls;
    auto MakeMode = [&Calls](const TCHAR* Name, int32 Id)
    {
        FViewportDrawMode M(Name, Id);
        const std::string Label = FString(Name).ToUtf8();
        M.Enter = [&Calls, Label](FViewportDrawMode&) { Calls.push_back("enter " + Label); };
        M.Leave = [&Calls, Label](FViewportDrawMode&) { Calls.push_back("leave " + Label); };
        return M;
    };
    // The result is the mode's index in the table. "DEFAULT" holds 0 from the set-up, so the new
    // modes get 1 and 2.
    EXPECT_EQ(RegisterViewportDrawMode(MakeMode(TEXT("FIELD"), 2)), 1);
    EXPECT_EQ(RegisterViewportDrawMode(MakeMode(TEXT("SAVE"), 3)), 2);

    struct FSwitchCase
    {
        const TCHAR* Name;
        std::vector<std::string> Calls;
        int32 CurrentId;
    };
    // The cases run in order, and each starts from the mode the one before left current. Names
    // match without regard to case. "DEFAULT" has no Leave callback, so the first switch records
    // only the enter, and an unknown name changes nothing.
    const std::vector<FSwitchCase> Cases = {
        {TEXT("field"), {"enter FIELD"}, 2},
        {TEXT("SAVE"), {"leave FIELD", "enter SAVE"}, 3},
        {TEXT("SAVE"), {"enter SAVE"}, 3}, // the current mode again: no leave
        {TEXT("NOSUCH"), {}, 3},
    };
    for (const FSwitchCase& C : Cases)
    {
        SCOPED_TRACE(FString(C.Name).ToUtf8());
        Calls.clear();
        SetViewportDrawMode(C.Name);
        EXPECT_EQ(Calls, C.Calls);
        EXPECT_EQ(GetCurrentViewportDrawModeId(), C.CurrentId);
    }
}

TEST_F(ViewportDrawHookTest, RegisteringTheCurrentModeAgainEndsItsHooksAndKeepsItCurrent)
{
    AddTracedHook("old1", 0);
    AddTracedHook("old2", 1);
    bool bEntered = false;
    // The name differs from "DEFAULT" only in case, so it replaces that entry and gets its index 0
    // again.
    FViewportDrawMode Replacement(TEXT("Default"), 9);
    Replacement.Enter = [&bEntered](FViewportDrawMode&) { bEntered = true; };
    EXPECT_EQ(RegisterViewportDrawMode(std::move(Replacement)), 0);
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"end old1", "end old2"}));
    EXPECT_EQ(GetCurrentViewportDrawModeId(), 9);
    // Replacing the current mode is not a switch, so the new mode's Enter is not run.
    EXPECT_FALSE(bEntered);
    EXPECT_TRUE(Mode()->GetDrawHooks().empty());
    Frame(0.1f);
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(ViewportDrawHookTest, HookMayReplaceItsOwnModeWhileItDraws)
{
    FViewportDrawHook* Hook = AddTracedHook("self", 0);
    AddTracedHook("later", 1);
    Hook->Draw = [this](FViewportDrawHook&, FViewport*, FCanvas*)
    {
        Trace.push_back("replacing");
        RegisterViewportDrawMode(FViewportDrawMode(TEXT("DEFAULT"), 2));
    };
    RunViewportDrawHooks(nullptr, nullptr);
    // The old mode's hooks ended at once; the pass ran over the ended list safely.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"replacing", "end self", "end later"}));
    EXPECT_EQ(GetCurrentViewportDrawModeId(), 2);
    Frame(0.1f);
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(ViewportDrawHookTest, DestroyingTheTableEndsEveryHookOfEveryMode)
{
    AddTracedHook("default", 0);
    RegisterViewportDrawMode(FViewportDrawMode(TEXT("OTHER"), 2));
    SetViewportDrawMode(TEXT("OTHER"));
    AddTracedHook("other", 0);
    FViewportDrawModeTable::Destroy();
    // Hooks of modes that are not current are ended too, in the order the modes were registered.
    EXPECT_EQ(TakeTrace(), (std::vector<std::string>{"end default", "end other"}));
    Frame(0.1f); // no table: nothing runs
    EXPECT_EQ(GetCurrentViewportDrawMode(), nullptr);
}

// One command and the state expected after it. bHandled tells whether the command word was
// recognized, not whether the mode changed.
struct FCommandCase
{
    const char* Label;
    const TCHAR* Command;
    bool bHandled;
    int32 CurrentId;
    std::vector<std::string> Calls;
};

TEST_F(ViewportDrawHookTest, ChangeModeCommandSwitchesByTheRestOfTheText)
{
    std::vector<std::string> Calls;
    auto Track = [&Calls](FViewportDrawMode& M, const char* What)
    { Calls.push_back(std::string(What) + " " + M.Name.ToUtf8()); };
    RegisterViewportDrawMode(FViewportDrawMode(TEXT("DEFAULT"), 1));
    // Set on the registered mode itself, after registration, so Mode() must already return the
    // replacement. Track is copied into each callback, but all copies write to the same Calls.
    Mode()->Enter = [Track](FViewportDrawMode& M) { Track(M, "enter"); };
    Mode()->Leave = [Track](FViewportDrawMode& M) { Track(M, "leave"); };
    FViewportDrawMode Save(TEXT("SAVE"), 2);
    Save.Enter = [Track](FViewportDrawMode& M) { Track(M, "enter"); };
    RegisterViewportDrawMode(std::move(Save));

    // The cases share state: after the second one mode 2 stays current, so the others show that
    // nothing changed. The command word must not run on into a letter or digit, blanks before the
    // name are skipped, and a blank after it makes "DEFAULT " a name that matches no mode.
    const std::vector<FCommandCase> Cases = {
        {"current mode again", TEXT("CHGMODE DEFAULT"), true, 1, {"enter DEFAULT"}},
        {"lower case, blanks and tabs before",
         TEXT(" \tchgmode \t save"),
         true,
         2,
         {"leave DEFAULT", "enter SAVE"}},
        {"a blank after the name is part of it", TEXT("CHGMODE DEFAULT "), true, 2, {}},
        {"unknown mode", TEXT("CHGMODE NOSUCH"), true, 2, {}},
        {"no mode name", TEXT("CHGMODE"), true, 2, {}},
        {"longer word", TEXT("CHGMODEX DEFAULT"), false, 2, {}},
        {"digit after the word", TEXT("CHGMODE2 DEFAULT"), false, 2, {}},
        {"other command", TEXT("QUIT"), false, 2, {}},
        {"empty", TEXT(""), false, 2, {}},
    };
    for (const FCommandCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        Calls.clear();
        EXPECT_EQ(ExecViewportDrawModeCommand(C.Command), C.bHandled);
        EXPECT_EQ(GetCurrentViewportDrawModeId(), C.CurrentId);
        EXPECT_EQ(Calls, C.Calls);
    }
    // A null command is accepted and reported as not handled, like an empty one.
    EXPECT_FALSE(ExecViewportDrawModeCommand(nullptr));
}
} // namespace
