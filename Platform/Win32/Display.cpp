/*
 * Decides once whether SDL's video can be used and builds the display queries, the input-method
 * calls and the OpenGL window on that answer. The decision and the headless override are
 * process-wide and share one lock. A window goes from Create to CreateGLContext, then
 * MakeGLCurrent and SwapGL for drawing, while PumpEvents sorts the queued events into window state
 * changes and the rest. Destroy windows before appShutdownDisplay, because their destructor still
 * calls SDL.
 */
#include "Platform/Win32/Display.h"

#include "Platform/Core/Environment.h"

#include <SDL.h>
#include <mutex>

// SDL leaves one allocation of the system's D-Bus library behind at exit;
// leak checking in sanitizer builds is told it is not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

namespace
{
// Headless is a remembered outcome, not the lack of one: only Unknown makes appHasDisplay try SDL.
enum class EDisplayState
{
    Unknown,
    Open,
    Headless,
};

std::mutex GDisplayLock;
EDisplayState GDisplay = EDisplayState::Unknown;
// Kept apart from GDisplay so that lifting the override brings back the earlier decision without
// starting SDL again.
bool GForceHeadless = false;

bool HasDisplayVariable()
{
    return appGetEnvNonEmpty("DISPLAY") || appGetEnvNonEmpty("WAYLAND_DISPLAY");
}
} // namespace

bool appHasDisplay()
{
    std::lock_guard<std::mutex> Guard(GDisplayLock);
    if (GForceHeadless)
        return false;
    if (GDisplay == EDisplayState::Unknown)
    {
        // Stored first, so that a missing variable and a failed SDL start both end here and
        // neither is tried again on the next call.
        GDisplay = EDisplayState::Headless;
        if (HasDisplayVariable() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            GDisplay = EDisplayState::Open;
    }
    return GDisplay == EDisplayState::Open;
}

void appForceHeadless(bool bHeadless)
{
    std::lock_guard<std::mutex> Guard(GDisplayLock);
    GForceHeadless = bHeadless;
}

// Width and Height are written only on success, so a caller's defaults survive a false.
bool appGetDisplayBounds(int32& Width, int32& Height)
{
    if (!appHasDisplay())
        return false;
    SDL_Rect Bounds;
    if (SDL_GetDisplayBounds(0, &Bounds) != 0)
        return false;
    Width = Bounds.w;
    Height = Bounds.h;
    return true;
}

// ---- Settings screen: the display modes of the primary display ----
bool appGetDisplayModes(std::vector<FDisplayModeSize>& Out)
{
    Out.clear();
    if (!appHasDisplay())
    {
        Out = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}};
        return true;
    }
    const int32 Count = SDL_GetNumDisplayModes(0);
    // SDL reports failure as a negative count; the loop then does not run and the empty list
    // answers false. A single mode that cannot be read is skipped.
    for (int32 I = 0; I < Count; ++I)
    {
        SDL_DisplayMode Mode;
        if (SDL_GetDisplayMode(0, I, &Mode) == 0)
            Out.push_back({Mode.w, Mode.h});
    }
    return !Out.empty();
}
// ---- end of the settings screen block ----

void appShutdownDisplay()
{
    std::lock_guard<std::mutex> Guard(GDisplayLock);
    // Reads the state directly: appHasDisplay would lock the same non-recursive mutex again, and
    // could start the video that is to be stopped. A forced-headless process still closes video it
    // opened earlier.
    if (GDisplay == EDisplayState::Open)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last subsystem out also shuts SDL's own helpers (its D-Bus link).
        if (SDL_WasInit(0) == 0)
            SDL_Quit();
    }
    // Lets a later appHasDisplay look at the environment afresh and start video again.
    GDisplay = EDisplayState::Unknown;
}

std::unique_ptr<FDisplayWindow> FDisplayWindow::Create(const FString& Title, int32 Width, int32 Height)
{
    if (!appHasDisplay() || Width <= 0 || Height <= 0)
        return nullptr;
    // The constructor is private, which rules out make_unique. If the window cannot be made, the
    // destructor copes with both members still null.
    std::unique_ptr<FDisplayWindow> W(new FDisplayWindow);
    // These must be set before SDL_CreateWindow, because the window's pixel format is chosen from
    // them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Closing the window is a request the program answers, not a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    W->Window = SDL_CreateWindow(Title.ToUtf8().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 Width, Height, SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
    if (!W->Window)
        return nullptr;
    return W;
}

FDisplayWindow::~FDisplayWindow()
{
    // The context goes before the window it was made for.
    if (GLContext)
        SDL_GL_DeleteContext(GLContext);
    if (Window)
        SDL_DestroyWindow(Window);
}

// Out is written only when the answer is true. Window events without a counterpart here, such as a
// resize, answer false and so reach OnEvent in appDispatchWindowEvent.
bool appTranslateWindowEvent(const SDL_Event& Event, uint32 WindowId, EViewportWindowEvent& Out)
{
    if (Event.type != SDL_WINDOWEVENT || Event.window.windowID != WindowId)
        return false;
    switch (Event.window.event)
    {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Out = EViewportWindowEvent::FocusGained;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Out = EViewportWindowEvent::FocusLost;
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            Out = EViewportWindowEvent::Activated;
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            Out = EViewportWindowEvent::Deactivated;
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            Out = EViewportWindowEvent::CloseRequested;
            return true;
        default:
            return false;
    }
}

bool appIsImeOpen()
{
    // The display test comes first, so a headless process never asks SDL about text input.
    return appHasDisplay() && SDL_IsTextInputActive();
}

void appCloseIme()
{
    if (appHasDisplay())
        SDL_StopTextInput();
}

bool appDispatchWindowEvent(const SDL_Event& Event, uint32 WindowId,
                            const std::function<void(const SDL_Event&)>& OnEvent,
                            const std::function<bool(EViewportWindowEvent)>& OnWindowEvent)
{
    EViewportWindowEvent WindowEvent;
    if (Event.type == SDL_QUIT)
        return true;
    if (appTranslateWindowEvent(Event, WindowId, WindowEvent))
    {
        const bool bTaken = OnWindowEvent && OnWindowEvent(WindowEvent);
        // Only an untaken close request ends the program: without a handler, or with one answering
        // false, the result is true; a handler answering true keeps it running. For a lost focus
        // the handler's answer makes no difference.
        return WindowEvent == EViewportWindowEvent::CloseRequested && !bTaken;
    }
    if (OnEvent)
        OnEvent(Event);
    return false;
}

bool FDisplayWindow::PumpEvents(const std::function<void(const SDL_Event&)>& OnEvent,
                                const std::function<bool(EViewportWindowEvent)>& OnWindowEvent)
{
    bool bQuit = false;
    SDL_Event Event;
    // Drains the queue even after a quit was seen, and the |= keeps that quit when later events
    // answer false.
    while (SDL_PollEvent(&Event))
        bQuit |= appDispatchWindowEvent(Event, SDL_GetWindowID(Window), OnEvent, OnWindowEvent);
    return bQuit;
}

bool FDisplayWindow::CreateGLContext(FString& Error)
{
    if (GLContext)
        return true;
    // SDL also makes the new context current on the calling thread, which the swap interval below
    // relies on.
    GLContext = SDL_GL_CreateContext(Window);
    if (!GLContext)
    {
        Error = FString::FromUtf8(SDL_GetError());
        return false;
    }
    // Frames are paced by the engine loop, never by the display.
    SDL_GL_SetSwapInterval(0);
    return true;
}

bool FDisplayWindow::MakeGLCurrent()
{
    return GLContext && SDL_GL_MakeCurrent(Window, GLContext) == 0;
}

// A context can be current on one thread at a time, so the drawing thread must let go before
// another calls MakeGLCurrent.
void FDisplayWindow::ReleaseGLCurrent()
{
    SDL_GL_MakeCurrent(Window, nullptr);
}

void FDisplayWindow::SwapGL()
{
    if (GLContext)
        SDL_GL_SwapWindow(Window);
}

void FDisplayWindow::Raise()
{
    SDL_ShowWindow(Window);
    SDL_RaiseWindow(Window);
}

void FDisplayWindow::GetSize(int32& Width, int32& Height) const
{
    int W = 0, H = 0;
    SDL_GetWindowSize(Window, &W, &H);
    Width = W;
    Height = H;
}

bool FDisplayWindow::SetSize(int32 Width, int32 Height, bool bFullscreen, FString& Error)
{
    if (Width <= 0 || Height <= 0)
    {
        Error = FString::Printf(TEXT("%dx%d is not a window size"), Width, Height);
        return false;
    }
    // Full screen takes the window's size as its mode: size first when going
    // full screen, leave full screen first when going back to a window.
    int Result = 0;
    if (bFullscreen)
    {
        SDL_SetWindowSize(Window, Width, Height);
        Result = SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN);
    }
    else
    {
        // Only the switch has a result to test, as SDL_SetWindowSize returns nothing. The size is
        // applied even if leaving full screen was refused.
        Result = SDL_SetWindowFullscreen(Window, 0);
        SDL_SetWindowSize(Window, Width, Height);
    }
    if (Result != 0)
    {
        Error = FString::FromUtf8(SDL_GetError());
        return false;
    }
    return true;
}

bool FDisplayWindow::IsFullscreen() const
{
    // SDL's desktop full-screen flag contains this bit too, so either kind of full screen answers
    // true.
    return (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN) != 0;
}
