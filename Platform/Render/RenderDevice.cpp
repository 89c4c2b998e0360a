#include "Platform/Render/RenderDevice.h"

#include "Platform/Core/FileManager.h"
#include "Platform/Core/Log.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/RecordingRHI.h"
#include "Platform/Render/RenderContext.h"
#include "Platform/Render/RenderResource.h"
#include "Platform/Render/RenderingThread.h"

#include <mutex>

namespace
{
std::unique_ptr<FRenderContext> GContext;
ERenderDeviceKind GKind = ERenderDeviceKind::None;

struct FScreenshotRequest
{
    std::mutex Lock;
    FString Pending; // empty: none asked for
};
FScreenshotRequest& GetShotRequest()
{
    static FScreenshotRequest* R = new FScreenshotRequest;
    return *R;
}

FRenderCommandFence& GetFrameFence()
{
    static FRenderCommandFence* Fence = new FRenderCommandFence;
    return *Fence;
}

// The back buffer read back and written as a PNG (rendering thread).
void WriteScreenshot(const FString& Path)
{
    FSurfaceRHIRef BackBuffer = RHIGetBackBuffer();
    FImage Image;
    FString Error;
    if (!BackBuffer || !RHIReadSurfaceData(BackBuffer, 0, 0, BackBuffer->SizeX, BackBuffer->SizeY, Image))
        GLog->Logf(NAME_Warning, TEXT("Screenshot %s: the frame cannot be read back"), *Path);
    else if (!appSavePng(Path, Image, Error))
        GLog->Logf(NAME_Warning, TEXT("Screenshot: %s"), *Error);
    else
        GLog->Logf(TEXT("Wrote screenshot %s (%dx%d)"), *Path, Image.SizeX, Image.SizeY);
}
} // namespace

ERenderDeviceKind appInitRenderDevice(const FRenderDeviceOptions& Options)
{
    if (GKind != ERenderDeviceKind::None)
        return GKind;
    FString Why;
    std::unique_ptr<FDynamicRHI> RHI;
    if (Options.Window)
    {
        GContext = CreateWindowRenderContext(*Options.Window, Why);
        if (GContext)
            GKind = ERenderDeviceKind::Window;
    }
    if (!GContext && Options.bAllowHeadlessGL)
    {
        FString HeadlessWhy;
        GContext = CreateHeadlessRenderContext(Options.SizeX, Options.SizeY, HeadlessWhy);
        if (GContext)
            GKind = ERenderDeviceKind::Headless;
        Why = Why.IsEmpty() ? HeadlessWhy : Why + TEXT("; ") + HeadlessWhy;
    }
    else if (!GContext)
        Why = Why.IsEmpty() ? FString(TEXT("headless OpenGL not allowed")) : Why;
    if (GContext)
    {
        RHI = CreateOpenGLDynamicRHI(*GContext, Why);
        if (!RHI)
        {
            GContext->ReleaseCurrent();
            GContext.reset();
        }
    }
    if (RHI)
    {
        const FString What = RHI->GetDescription();
        if (GKind == ERenderDeviceKind::Window)
            GLog->Logf(NAME_Init, TEXT("Drawing with OpenGL on the game window: %s"), *What);
        else
            GLog->Logf(NAME_Init, TEXT("Drawing headless with OpenGL on EGL surfaceless: %s"), *What);
    }
    else
    {
        GKind = ERenderDeviceKind::Recording;
        GLog->Logf(NAME_Warning, TEXT("No OpenGL context (%s): drawing is recorded, nothing is shown"), *Why);
        RHI = std::make_unique<FRecordingRHI>(uint32(Options.SizeX), uint32(Options.SizeY));
    }
    RHIInit(std::move(RHI));
    if (Options.bThreaded)
        StartRenderingThread(GContext.get());
    return GKind;
}

void appShutdownRenderDevice()
{
    if (GKind == ERenderDeviceKind::None)
        return;
    ENQUEUE_UNIQUE_RENDER_COMMAND(ShutdownRenderDeviceCommand,
                                  []
                                  {
                                      ReleaseAllRenderResources();
                                      RHIExit();
                                  });
    FlushRenderingCommands();
    StopRenderingThread();
    if (GContext)
        GContext->MakeCurrent(); // for the context's own objects as it goes
    GContext.reset();
    GKind = ERenderDeviceKind::None;
    std::lock_guard<std::mutex> Guard(GetShotRequest().Lock);
    GetShotRequest().Pending = FString();
}

ERenderDeviceKind appGetRenderDeviceKind()
{
    return GKind;
}

void appResizeHeadlessBackBuffer(int32 SizeX, int32 SizeY)
{
    if (GKind != ERenderDeviceKind::Headless || !GContext)
        return;
    FRenderContext* Context = GContext.get();
    ENQUEUE_UNIQUE_RENDER_COMMAND(ResizeBackBufferCommand,
                                  [Context, SizeX, SizeY] { Context->ResizeBackBuffer(SizeX, SizeY); });
}

void appDrawFrame(const FLinearColor& ClearColor, std::function<void()> Draw)
{
    if (GKind == ERenderDeviceKind::None)
        return;
    // One frame ahead: the frame before this one must be drawn. Its fence
    // passes after its present, which waits for the drawing.
    FRenderCommandFence& Fence = GetFrameFence();
    Fence.Wait();
    FString Shot;
    {
        FScreenshotRequest& R = GetShotRequest();
        std::lock_guard<std::mutex> Guard(R.Lock);
        std::swap(Shot, R.Pending);
    }
    ENQUEUE_UNIQUE_RENDER_COMMAND(DrawFrameCommand,
                                  [ClearColor, Draw = std::move(Draw), Shot]
                                  {
                                      FSurfaceRHIRef BackBuffer = RHIGetBackBuffer();
                                      if (!BackBuffer)
                                          return;
                                      RHISetRenderTarget(BackBuffer, nullptr);
                                      RHISetViewport(0, 0, 0.0f, BackBuffer->SizeX, BackBuffer->SizeY, 1.0f);
                                      RHIClear(true, ClearColor, true, 1.0f, true, 0);
                                      if (Draw)
                                          Draw();
                                      if (!Shot.IsEmpty())
                                          WriteScreenshot(Shot);
                                      RHIPresent();
                                  });
    Fence.BeginFence();
}

FString appNextScreenshotName(const FString& Dir)
{
    FFileManager& FM = GetFileManager();
    for (int32 N = 0; N < 100000; ++N)
    {
        const FString Name = FString::Printf(TEXT("%s\\Shot%05d.png"), *Dir, N);
        if (!FM.FileExists(Name))
            return Name;
    }
    return FString::Printf(TEXT("%s\\Shot99999.png"), *Dir);
}

FString appRequestScreenshot()
{
    FScreenshotRequest& R = GetShotRequest();
    std::lock_guard<std::mutex> Guard(R.Lock);
    if (R.Pending.IsEmpty())
    {
        GetFileManager().MakeDirectory(GScreenShotDir, true);
        R.Pending = appNextScreenshotName(GScreenShotDir);
    }
    return R.Pending;
}
