// The display SDL draws on, opened on first use.
#pragma once

#include "Platform/Core/FString.h"

#include <functional>
#include <memory>

// True when a display can be used: DISPLAY or WAYLAND_DISPLAY is set and
// SDL's video starts. Decided once per process (until appShutdownDisplay).
bool appHasDisplay();

// Keeps the process headless whatever the environment says (tests, tools).
void appForceHeadless(bool bHeadless);

// Bounds of the primary display; false when there is none.
bool appGetDisplayBounds(int32& Width, int32& Height);

// Stops SDL's video when it was started.
void appShutdownDisplay();

// A top-level window on the display that OpenGL draws on.
class FDisplayWindow
{
public:
    // nullptr when there is no display or the window cannot be made.
    static std::unique_ptr<FDisplayWindow> Create(const FString& Title, int32 Width, int32 Height);
    ~FDisplayWindow();
    FDisplayWindow(const FDisplayWindow&) = delete;
    FDisplayWindow& operator=(const FDisplayWindow&) = delete;

    // Handles the pending events, handing every other event than the
    // window's own to OnEvent when given; true when the window was asked to
    // close (or the user quit).
    bool PumpEvents(const std::function<void(const union SDL_Event&)>& OnEvent = {});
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
