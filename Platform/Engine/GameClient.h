// The game's client: its window on the display, or none when headless.
#pragma once

#include <functional>

#include "Platform/Core/FString.h"
#include "Platform/Engine/AudioDevice.h"
#include "Platform/Win32/CopyData.h"

#include <memory>

class FDisplayWindow;
class FInputDevice;
class FViewport;
class UGameViewportClient;

// The window's identity, as another copy of the program looks for it.
inline constexpr const TCHAR* GGameWindowClass = TEXT("LaunchUnrealUWindowsClient");
inline constexpr const TCHAR* GGameWindowTitle = TEXT("Vendrake");

// The size of the desktop: VENDRAKE_DESKTOP_SIZE="WxH" when set, else the
// primary display's bounds, else (headless) 1280x720.
void appGetDesktopSize(int32& Width, int32& Height);

// The display gamma the client's picture is meant for (2.2 until set). It is
// the player's brightness setting; the drawing does not apply it yet.
// Process-wide, so that it is there with or without a client.
float appGetDisplayGamma();
void appSetDisplayGamma(float Gamma);

class FGameClient
{
public:
    FGameClient();
    ~FGameClient();

    // Opens the window ([WinDrv.WindowsClient] StartupResolutionX/Y of the
    // engine ini, default 1280x720) or, without a display, runs headless;
    // then the drawing device (its log line names the context) and, unless
    // -onethread, the rendering thread.
    void Init();
    // Events (a quit asks the loop to end; the window's state changes go to
    // the window hooks, input to ViewportClient), the data messages that
    // reached the window's endpoint, the first pad's rumble from the viewport client's force-feedback
    // manager, and show-window requests from another copy of the program.
    void Tick(float DeltaSeconds = 0.0f, UGameViewportClient* ViewportClient = nullptr,
              FViewport* Viewport = nullptr);
    // The frame, through the rendering thread: cleared, drawn (DrawCanvas,
    // a rendering-thread call, may be empty) and shown.
    void Draw(std::function<void()> DrawCanvas = {});

    // Resizes the game window at once and sets its full-screen state; when
    // headless, records the size and state and logs it. Sizes below 1 are
    // refused with a warning and change nothing.
    void ResizeWindow(int32 Width, int32 Height, bool bFullscreen);

    bool IsHeadless() const { return !Window; }
    // The size of the game's view (the window's, also when headless), set by Init.
    int32 GetSizeX() const { return SizeX; }
    int32 GetSizeY() const { return SizeY; }
    bool IsFullscreen() const { return bFullscreen; }
    FAudioDevice* GetAudioDevice() { return &AudioDevice; }

private:
    std::unique_ptr<FDisplayWindow> Window;
    std::unique_ptr<FInputDevice> InputDevice; // with the window only
    FAudioDevice AudioDevice;
    FCopyDataEndpoint CopyDataEndpoint; // open while the game takes data messages
    int32 SizeX = 1280;
    int32 SizeY = 720;
    bool bFullscreen = false;
    bool bDeviceStarted = false;
};
