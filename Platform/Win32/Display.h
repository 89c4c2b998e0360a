// The display SDL draws on, opened on first use.
#pragma once

#include "Platform/Core/FString.h"

#include <functional>
#include <memory>
#include <vector>

// True when a display can be used: DISPLAY or WAYLAND_DISPLAY is set and
// SDL's video starts. Decided once per process (until appShutdownDisplay).
bool appHasDisplay();

// Keeps the process headless whatever the environment says (tests, tools).
void appForceHeadless(bool bHeadless);

// Bounds of the primary display; false when there is none.
bool appGetDisplayBounds(int32& Width, int32& Height);

// ---- Settings screen: the display modes of the primary display ----
struct FDisplayModeSize
{
    int32 Width = 0;
    int32 Height = 0;
};
// The primary display's modes, in SDL's order (a size may repeat at other
// refresh rates); headless, a fixed list: 640x480, 800x600, 1024x768,
// 1280x720, 1920x1080. False (Out empty) when a display cannot list them.
bool appGetDisplayModes(std::vector<FDisplayModeSize>& Out);
// ---- end of the settings screen block ----

// The viewport window's input-method context: open while SDL's text input
// is active (never headless); the close stops text input.
bool appIsImeOpen();
void appCloseIme();

// Stops SDL's video when it was started.
void appShutdownDisplay();

// What the viewport's window reports of its own state, in the window
// procedure's terms. SDL reports no window menu and no start or end of a
// move or size drag, so those never arrive here.
enum class EViewportWindowEvent : uint8
{
    FocusGained,
    FocusLost,
    Activated,   // restored or shown
    Deactivated, // minimised or hidden
    CloseRequested,
};

// The viewport event of an SDL event of the window WindowId; false for
// every other event.
bool appTranslateWindowEvent(const union SDL_Event& Event, uint32 WindowId, EViewportWindowEvent& Out);

// One event of the window WindowId as the window's pump handles it: its own
// state changes to OnWindowEvent, other events to OnEvent. True when the
// program is to end: a quit (a signal), or a close request that
// OnWindowEvent did not take.
bool appDispatchWindowEvent(const union SDL_Event& Event, uint32 WindowId,
                            const std::function<void(const union SDL_Event&)>& OnEvent,
                            const std::function<bool(EViewportWindowEvent)>& OnWindowEvent);

// A top-level window on the display that OpenGL draws on.
class FDisplayWindow
{
public:
    // nullptr when there is no display or the window cannot be made.
    static std::unique_ptr<FDisplayWindow> Create(const FString& Title, int32 Width, int32 Height);
    ~FDisplayWindow();
    FDisplayWindow(const FDisplayWindow&) = delete;
    FDisplayWindow& operator=(const FDisplayWindow&) = delete;

    // Handles the pending events through appDispatchWindowEvent; true when
    // the program is to end.
    bool PumpEvents(const std::function<void(const union SDL_Event&)>& OnEvent = {},
                    const std::function<bool(EViewportWindowEvent)>& OnWindowEvent = {});
    // The window's OpenGL 3.3 core context (swap interval 0), made once;
    // false, with SDL's reason, when refused.
    bool CreateGLContext(FString& Error);
    bool HasGLContext() const { return GLContext != nullptr; }
    // Makes the context current on the calling thread, or none.
    bool MakeGLCurrent();
    void ReleaseGLCurrent();
    // Shows what was drawn.
    void SwapGL();
    // Shows the window and brings it forward.
    void Raise();
    void GetSize(int32& Width, int32& Height) const;
    // Resizes the window and switches full screen on or off (the position is
    // left to the system); false, with SDL's reason in Error, when refused.
    bool SetSize(int32 Width, int32 Height, bool bFullscreen, FString& Error);
    bool IsFullscreen() const;

private:
    FDisplayWindow() = default;
    struct SDL_Window* Window = nullptr;
    void* GLContext = nullptr; // SDL_GLContext
};
