// The program's drawing device: picks the context (window, headless EGL or,
// when neither gives OpenGL, recording), installs the backend and the
// rendering thread, draws the frame through it and takes screenshots.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"
#include "Platform/Render/RHI.h"

#include <functional>

class FDisplayWindow;

enum class ERenderDeviceKind : uint8
{
    None,
    Window,    // OpenGL on the game window
    Headless,  // OpenGL on EGL surfaceless
    Recording, // no OpenGL: calls are recorded
};

struct FRenderDeviceOptions
{
    FDisplayWindow* Window = nullptr; // null: headless
    int32 SizeX = 1280;               // the headless back buffer
    int32 SizeY = 720;
    bool bThreaded = true;        // false: commands run inline (-onethread)
    bool bAllowHeadlessGL = true; // false: straight to recording (tests)
};

// Makes the context and backend, logs which one draws ("Drawing with
// OpenGL on the game window: <GL version and renderer>", "Drawing headless
// with OpenGL on EGL surfaceless: <...>", or one warning "No OpenGL context
// (<why>): drawing is recorded, nothing is shown"), and starts the
// rendering thread. Answers the kind.
ERenderDeviceKind appInitRenderDevice(const FRenderDeviceOptions& Options);
// Flushes the commands, releases every render resource, stops the thread,
// drops the backend and the context. Nothing when not initialised.
void appShutdownRenderDevice();
ERenderDeviceKind appGetRenderDeviceKind();
// Headless: the back buffer takes the new size from the next command on
// (the window's follows the window). Nothing on other devices.
void appResizeHeadlessBackBuffer(int32 SizeX, int32 SizeY);

// One frame of the program: waits until the frame before this one is drawn
// (its present returns only then, headless too: the game runs at most one
// frame ahead of the drawing, one fence a frame), then enqueues Draw (on the
// rendering thread, back buffer bound and viewport set; may be empty), any
// screenshot asked for, and the present.
void appDrawFrame(const FLinearColor& ClearColor, std::function<void()> Draw = {});

// The next frame drawn is written as a PNG through read-back on the
// rendering thread, to the next free "..\QuorGame\ScreenShots\ShotNNNNN.png"
// (the folder is made). Answers the file it will write.
FString appRequestScreenshot();
// The next free screenshot name in Dir ("..\QuorGame\ScreenShots").
FString appNextScreenshotName(const FString& Dir);
inline constexpr const TCHAR* GScreenShotDir = TEXT("..\\QuorGame\\ScreenShots");
