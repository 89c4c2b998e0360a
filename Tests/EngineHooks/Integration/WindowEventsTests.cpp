/*
 * Feeds hand-made SDL events through the window's event translation and dispatch, and sends one
 * data message to a game client's window endpoint. The event tests build an event, pass it on with
 * or without the game's hooks, and read the result from process-wide state: the pause reasons,
 * GQuitRequest and the dispatcher's return value. Because that state outlives a test, the fixture
 * clears it both before and after each one. The data message test instead needs a live client that
 * is ticked while a second thread sends.
 */
#include "Tests/Platform/Engine/EngineTestTree.h"

#include "Development/Src/QuorGame/Core/GameState.h"
#include "Development/Src/QuorGame/Field/Player/QuorPlayerController.h"
#include "EngineHooks/Integration/WindowEvents.h"
#include "Platform/Engine/GameClient.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Win32/CopyData.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <thread>

namespace
{
constexpr uint32 OurWindow = 7;

SDL_Event WindowEvent(uint8 Kind, uint32 WindowId = OurWindow)
{
    SDL_Event Event{};
    Event.type = SDL_WINDOWEVENT;
    Event.window.windowID = WindowId;
    Event.window.event = Kind;
    return Event;
}

class WindowEventsTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        Game_ClearPauseReasons();
        Game_ResetPauseState();
        GQuitRequest = 0;
        GIsEditor = false;
        GIsRequestingExit = false;
        InstallViewportWindowHooks();
    }
    void TearDown() override
    {
        GetViewportWindowHooks() = {};
        Game_ClearPauseReasons();
        Game_ResetPauseState();
        GQuitRequest = 0;
        GIsEditor = false;
        GIsRequestingExit = false;
        FEngineTreeTest::TearDown();
    }
    // What the window's pump does with one event under the installed hooks.
    bool Dispatch(const SDL_Event& Event)
    {
        // The hook is read anew at each call, so a test that empties the hooks after SetUp
        // dispatches with an empty one. A true result means the program should end; events handed
        // to the callback are only counted.
        return appDispatchWindowEvent(
            Event, OurWindow, [this](const SDL_Event&) { ++OtherEvents; },
            GetViewportWindowHooks().WindowEvent);
    }
    int32 OtherEvents = 0;
};

TEST_F(WindowEventsTest, SDLWindowEventsBecomeTheWindowProceduresEvents)
{
    using E = EViewportWindowEvent;
    struct FCase
    {
        const char* What;
        SDL_Event Event;
        std::optional<E> Expected;
    };
    SDL_Event Key{};
    Key.type = SDL_KEYDOWN;
    // An event counts only when both its type and its window match: a close for window 8
    // (OurWindow + 1) gives nothing, though the same close for window 7 asks to quit. A move is a
    // window event of ours and still has no counterpart.
    const FCase Cases[] = {
        {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), E::FocusGained},
        {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), E::FocusLost},
        {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), E::Deactivated},
        {"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), E::Deactivated},
        {"restored", WindowEvent(SDL_WINDOWEVENT_RESTORED), E::Activated},
        {"shown", WindowEvent(SDL_WINDOWEVENT_SHOWN), E::Activated},
        {"close", WindowEvent(SDL_WINDOWEVENT_CLOSE), E::CloseRequested},
        {"moved", WindowEvent(SDL_WINDOWEVENT_MOVED), std::nullopt},
        {"another window's close", WindowEvent(SDL_WINDOWEVENT_CLOSE, OurWindow + 1), std::nullopt},
        {"a key", Key, std::nullopt},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        E Out{};
        const bool bTranslated = appTranslateWindowEvent(C.Event, OurWindow, Out);
        ASSERT_EQ(bTranslated, C.Expected.has_value());
        if (bTranslated)
        {
            EXPECT_EQ(Out, *C.Expected);
        }
    }
}

TEST_F(WindowEventsTest, FocusAndActivationEdgesSetAndClearTheirPauseFlags)
{
    using R = EGamePauseReason;
    struct FStep
    {
        uint8 Kind;
        bool bLostFocus, bDeactivated;
    };
    // Alt-tab away and back, then a minimise and restore.
    const FStep Steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true, false}, {SDL_WINDOWEVENT_HIDDEN, true, true},
        {SDL_WINDOWEVENT_SHOWN, true, false},      {SDL_WINDOWEVENT_FOCUS_GAINED, false, false},
        {SDL_WINDOWEVENT_MINIMIZED, false, true},  {SDL_WINDOWEVENT_RESTORED, false, false},
    };
    for (const FStep& Step : Steps)
    {
        SCOPED_TRACE(int(Step.Kind));
        // No focus or activation change may end the program, hence false at each step.
        EXPECT_FALSE(Dispatch(WindowEvent(Step.Kind)));
        EXPECT_EQ(Game_GetPauseReason(R::FocusLost), Step.bLostFocus);
        EXPECT_EQ(Game_GetPauseReason(R::Deactivated), Step.bDeactivated);
        // SDL has no window menu and no move or size drag: those stay clear.
        EXPECT_FALSE(Game_GetPauseReason(R::MenuLoop));
        EXPECT_FALSE(Game_GetPauseReason(R::SizeMove));
    }
    EXPECT_EQ(OtherEvents, 0);
}

TEST_F(WindowEventsTest, CloseAsksTheGameToQuitButAQuitStillEnds)
{
    struct FCase
    {
        const char* What;
        bool bEditor;
        bool bHooks;
        uint32 Type; // SDL_QUIT or a close of the window
        bool bEnds;
        int32 QuitRequest;
    };
    // Only the first case, with hooks installed and no editor, turns a close into a request:
    // dispatch returns false and GQuitRequest becomes 1. In the others dispatch returns true and
    // the request stays 0.
    const FCase Cases[] = {
        {"game: close", false, true, SDL_WINDOWEVENT, false, 1},
        {"game: signal", false, true, SDL_QUIT, true, 0},
        {"editor: close", true, true, SDL_WINDOWEVENT, true, 0},
        {"engine alone: close", false, false, SDL_WINDOWEVENT, true, 0},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        GQuitRequest = 0;
        GIsEditor = C.bEditor;
        // SetUp has already installed the hooks, so they are emptied first and put back only for
        // the cases that want them.
        GetViewportWindowHooks() = {};
        if (C.bHooks)
            InstallViewportWindowHooks();
        SDL_Event Event = WindowEvent(SDL_WINDOWEVENT_CLOSE);
        // The type is a shared member of the SDL_Event union, so the SDL_QUIT case merely relabels
        // the close event.
        Event.type = C.Type;
        EXPECT_EQ(Dispatch(Event), C.bEnds);
        EXPECT_EQ(GQuitRequest, C.QuitRequest);
    }
}

TEST_F(WindowEventsTest, TheGameWindowTakesDataMessagesUnderItsClassName)
{
    // A private runtime directory of this test for the endpoint.
    char Template[] = "/tmp/vdk-window-XXXXXX"; // short: socket paths are limited
    const std::string Dir = mkdtemp(Template);
    const char* Old = std::getenv("XDG_RUNTIME_DIR");
    // Copied before setenv() below, which may invalidate the pointer that getenv() returned.
    const std::string Previous = Old ? Old : "";
    setenv("XDG_RUNTIME_DIR", Dir.c_str(), 1);

    TArray<std::vector<uint8>> Received;
    // The lambda refers to the local Received, so the hook must not be called once this test has
    // returned. It is set before Init(), since a client started without it opens no endpoint.
    GetViewportWindowHooks().CopyData = [&](const COPYDATASTRUCT& Data)
    {
        const auto* Bytes = static_cast<const uint8*>(Data.lpData);
        Received.emplace_back(Bytes, Bytes + Data.cbData);
    };
    {
        FGameClient Client;
        Client.Init();
        ASSERT_TRUE(CopyData_IsEndpointAlive(GGameWindowClass));
        const uint8 Payload[] = {18, 0, 0, 0, 1, 2, 3};
        ECopyDataResult Result = ECopyDataResult::Failed;
        // The send runs on its own thread so that this one can keep ticking the client that has to
        // take the message.
        std::thread Sender([&]
                           { Result = CopyData_Send(GGameWindowClass, 0, Payload, sizeof(Payload), 5.0); });
        // The frame limit ends the wait if nothing arrives: 500 frames of 2 ms are about one
        // second.
        for (int32 Frame = 0; Frame < 500 && Received.empty(); ++Frame)
        {
            Client.Tick(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Result is written by the sender thread and may be read only after the join.
        Sender.join();
        EXPECT_EQ(Result, ECopyDataResult::Delivered);
        ASSERT_EQ(Received.size(), 1u);
        EXPECT_EQ(Received[0], std::vector<uint8>(std::begin(Payload), std::end(Payload)));
    }
    // Without the game's hook the window listens for nothing.
    GetViewportWindowHooks().CopyData = nullptr;
    {
        FGameClient Client;
        Client.Init();
        EXPECT_FALSE(CopyData_IsEndpointAlive(GGameWindowClass));
    }
    if (Previous.empty())
        unsetenv("XDG_RUNTIME_DIR");
    else
        setenv("XDG_RUNTIME_DIR", Previous.c_str(), 1);
    std::filesystem::remove_all(Dir);
}
} // namespace
