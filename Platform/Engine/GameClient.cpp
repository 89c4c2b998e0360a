/*
 * Owns the game's window, pads, audio device and data-message endpoint, and starts and shuts down
 * the process-wide drawing device. Init must come first: it settles the view size, tries to open a
 * window and starts the drawing device either way, so a null Window is what marks a headless run.
 * Tick then feeds window events, data messages and rumble to their receivers, and Draw hands a
 * frame to the drawing device. Display gamma and desktop size are free functions that work without
 * a client.
 */
#include "Platform/Engine/GameClient.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Environment.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Parse.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/InputDevice.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Win32/Display.h"
#include "Platform/Win32/NamedMutex.h"
#include "Platform/Win32/Window.h"

#include <cstdio>

namespace
{
bool ParseSize(const char* Text, int32& Width, int32& Height)
{
    int W = 0, H = 0;
    char Rest = 0;
    // The trailing %c catches leftovers: "1280x720" fills two fields and passes, "1280x720p" fills
    // three and "1280" one, and both are refused. The outputs are written only on success.
    if (std::sscanf(Text, "%dx%d%c", &W, &H, &Rest) != 2 || W <= 0 || H <= 0)
        return false;
    Width = W;
    Height = H;
    return true;
}
} // namespace

namespace
{
float GDisplayGamma = 2.2f;
} // namespace

float appGetDisplayGamma()
{
    return GDisplayGamma;
}

void appSetDisplayGamma(float Gamma)
{
    GDisplayGamma = Gamma;
}

void appGetDesktopSize(int32& Width, int32& Height)
{
    if (const char* Given = appGetEnvNonEmpty("VENDRAKE_DESKTOP_SIZE"))
    {
        if (ParseSize(Given, Width, Height))
            return;
        // A malformed value is not fatal; the display's bounds and then the fixed size are still
        // tried.
        GLog->Logf(NAME_Warning, TEXT("VENDRAKE_DESKTOP_SIZE=\"%hs\" is not WxH; ignored"), Given);
    }
    if (appGetDisplayBounds(Width, Height))
        return;
    Width = 1280;
    Height = 720;
}

FGameClient::FGameClient() = default;

FGameClient::~FGameClient()
{
    // The pads go while the window still exists: Window is a member, destroyed only after this
    // body has run.
    InputDevice.reset();
    // The drawing device goes first: the window's context lives on it.
    if (bDeviceStarted)
        appShutdownRenderDevice();
}

void FGameClient::Init()
{
    int32 Width = 1280;
    int32 Height = 720;
    GConfig->GetInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionX"), Width, GEngineIni);
    GConfig->GetInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionY"), Height, GEngineIni);
    // One bad value replaces both, so 0x1080 becomes 1280x720 and not 1280x1080.
    if (Width <= 0 || Height <= 0)
    {
        GLog->Logf(NAME_Warning, TEXT("Startup resolution %dx%d is not usable; 1280x720 instead"), Width,
                   Height);
        Width = 1280;
        Height = 720;
    }
    SizeX = Width;
    SizeY = Height;
    if (appHasDisplay())
    {
        Window = FDisplayWindow::Create(GGameWindowTitle, Width, Height);
        if (!Window)
            GLog->Logf(NAME_Warning, TEXT("Cannot open the game window"));
    }
    if (Window)
    {
        GLog->Logf(NAME_Init, TEXT("Game window %dx%d"), Width, Height);
        // Pads go with the window: without one nothing reads them.
        InputDevice = std::make_unique<FInputDevice>();
        FString Error;
        if (!InputDevice->Init(Error))
        {
            GLog->Logf(NAME_Warning, TEXT("No game controllers: %s"), *Error);
            // A null InputDevice stands for "no pads" from here on; Tick tests it before passing
            // on events or rumble.
            InputDevice.reset();
        }
    }
    FRenderDeviceOptions Options;
    // Null when headless or when the window could not be opened; the device is started all the
    // same.
    Options.Window = Window.get();
    Options.SizeX = Width;
    Options.SizeY = Height;
    Options.bThreaded = !ParseParam(appCmdLine(), TEXT("ONETHREAD"));
    appInitRenderDevice(Options);
    // Draw does nothing until this is set, and the destructor shuts the device down only if it is.
    bDeviceStarted = true;
    AudioDevice.Init(ParseParam(appCmdLine(), TEXT("NOSOUND")));
    // Another copy finds this one through its window.
    FNamedMutex::RegisterWindow(GGameWindowClass, GGameWindowTitle);
    // The endpoint opens only if the hook is already set when Init runs; setting it later does not
    // open one.
    if (GetViewportWindowHooks().CopyData)
    {
        FString Error;
        if (!CopyDataEndpoint.Open(GGameWindowClass, &Error))
            GLog->Logf(NAME_Warning, TEXT("The game window takes no data messages: %s"), *Error);
    }
}

void FGameClient::ResizeWindow(int32 Width, int32 Height, bool bInFullscreen)
{
    if (Width <= 0 || Height <= 0)
    {
        GLog->Logf(NAME_Warning, TEXT("Window size %dx%d is not usable; the window is left as it is"), Width,
                   Height);
        return;
    }
    const TCHAR* Mode = bInFullscreen ? TEXT("full screen") : TEXT("windowed");
    if (!Window)
    {
        GLog->Logf(TEXT("Window resized to %dx%d %s (headless)"), Width, Height, Mode);
        // No window holds the size here, so the back buffer is resized directly.
        appResizeHeadlessBackBuffer(Width, Height);
    }
    else
    {
        FString Error;
        // On failure SizeX, SizeY and bFullscreen are read back from the window, since the
        // requested values may not be what it has now.
        if (!Window->SetSize(Width, Height, bInFullscreen, Error))
        {
            GLog->Logf(NAME_Warning, TEXT("Cannot resize the game window to %dx%d %s: %s"), Width, Height,
                       Mode, *Error);
            // The window keeps what it could take; the view follows the window.
            Window->GetSize(SizeX, SizeY);
            bFullscreen = Window->IsFullscreen();
            return;
        }
        GLog->Logf(TEXT("Game window %dx%d %s"), Width, Height, Mode);
    }
    SizeX = Width;
    SizeY = Height;
    bFullscreen = bInFullscreen;
}

void FGameClient::Tick(float DeltaSeconds, UGameViewportClient* ViewportClient, FViewport* Viewport)
{
    if (Window)
    {
        const bool bQuit = Window->PumpEvents(
            [&](const SDL_Event& Event)
            {
                if (InputDevice)
                    InputDevice->HandleEvent(Event, ViewportClient, Viewport);
            },
            GetViewportWindowHooks().WindowEvent);
        // This only asks for the exit; the rest of the tick still runs.
        if (bQuit)
            appRequestExit(false);
    }
    if (CopyDataEndpoint.IsOpen())
        if (const auto& OnCopyData = GetViewportWindowHooks().CopyData)
            CopyDataEndpoint.Poll(OnCopyData);
    // ApplyForceFeedback also advances the waveform's time, so it should run once per frame.
    // Without pads or a viewport client it is not called here and the waveform stands still.
    if (InputDevice && ViewportClient)
        InputDevice->SetRumble(0,
                               ViewportClient->GetForceFeedbackManager()->ApplyForceFeedback(DeltaSeconds));
    if (appConsumeShowWindowRequest())
    {
        if (Window)
            Window->Raise();
        else
            GLog->Logf(TEXT("Show window requested"));
    }
}

void FGameClient::Draw(std::function<void()> DrawCanvas)
{
    if (bDeviceStarted)
        appDrawFrame(FLinearColor(0.0f, 0.0f, 0.0f, 1.0f), std::move(DrawCanvas));
}
