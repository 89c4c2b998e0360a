/*
 * Brings the render device up and down inside a scratch game tree and checks what reaches the RHI,
 * the log and the disk. With headless OpenGL switched off, drawing ends in a list of text lines
 * that can be compared exactly; with it on, real pixels are read back from the saved PNG. The
 * device, the RHI pointer and the file manager's base folder are global, so the fixture redirects
 * the folder before each test and undoes both afterwards. Frames are drawn on the rendering
 * thread, so results are read only after a flush or a shutdown.
 */
#include "Platform/Core/FileManager.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/RecordingRHI.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/RenderResource.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/TextureResource.h"
#include "Tests/Support/TestSupport.h"

namespace
{
// A game tree in a scratch folder, the program's folder its Binaries.
class RenderDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(Dir.Path / "Binaries");
        OldBase = GetFileManager().GetBaseDir();
        // Shot names start with "..\", so with Binaries as the base they land in its sibling
        // QuorGame, inside the scratch folder.
        GetFileManager().SetBaseDir(FString::FromUtf8((Dir.Path / "Binaries").string()));
    }
    void TearDown() override
    {
        // Runs before the base folder is restored, so a shot still pending is written to the
        // scratch tree. It is also reached when a test has already shut the device down or never
        // started one.
        appShutdownRenderDevice();
        GetFileManager().SetBaseDir(OldBase);
    }
    std::filesystem::path ShotPath(const char* Name) const
    {
        return Dir.Path / "QuorGame" / "ScreenShots" / Name;
    }

    FTestScratchDir Dir;
    FString OldBase;
};

TEST_F(RenderDeviceTest, WithoutOpenGLOneWarningThenFramesAreRecordedThroughTheThread)
{
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    FRenderDeviceOptions Options;
    Options.SizeX = 8;
    Options.SizeY = 4;
    // Keeps a machine that has EGL from choosing the headless device, so the result is the same
    // everywhere.
    Options.bAllowHeadlessGL = false;
    EXPECT_EQ(appInitRenderDevice(Options), ERenderDeviceKind::Recording);
    EXPECT_TRUE(GIsThreadedRendering);
    ASSERT_EQ(Warnings.Lines.size(), 1u);
    EXPECT_NE(Warnings.Lines[0].find("drawing is recorded, nothing is shown"), std::string::npos);

    auto* Recorder = static_cast<FRecordingRHI*>(GDynamicRHI);
    Recorder->SetReadBackColor(FColor(10, 20, 30, 255));
    // Atomic because the rendering thread writes it while the game thread owns it.
    std::atomic<bool> bDrawnOnThread{false};
    appDrawFrame(FLinearColor(0, 0, 0, 1),
                 [&] { bDrawnOnThread = IsInRenderingThread() && !IsInGameThread(); });
    // Asked for between the two frames, so only the second one is read back.
    EXPECT_EQ(appRequestScreenshot(), TEXT("..\\QuorGame\\ScreenShots\\Shot00000.png"));
    appDrawFrame(FLinearColor(0, 0, 0, 1));
    // Waits for the rendering thread; before this neither the flag, the recorded lines nor the PNG
    // can be relied on.
    FlushRenderingCommands();
    EXPECT_TRUE(bDrawnOnThread);
    const TArray<std::string> Frame = {
        "SetRenderTarget BB null",
        "SetViewport 0,0-8,4 Z=0-1",
        "Clear Color=0,0,0,1 Depth=1 Stencil=0",
        "Present",
    };
    TArray<std::string> Expected = Frame;
    // The second frame without its Present: the back buffer has to be read before it is presented.
    // That makes 4 + 3 + 2 = 9 lines.
    Expected.insert(Expected.end(), Frame.begin(), Frame.end() - 1);
    Expected.push_back("ReadSurfaceData BB 0,0-8,4");
    Expected.push_back("Present");
    EXPECT_EQ(Recorder->TakeLines(), Expected);

    FImage Shot;
    FString Error;
    ASSERT_TRUE(appLoadPng(FString::FromUtf8(ShotPath("Shot00000.png").string()), Shot, Error))
        << Error.ToUtf8();
    EXPECT_EQ(Shot.SizeX, 8);
    // The last pixel of the 8x4 shot, holding the read-back colour set above in R, G, B, A order.
    EXPECT_EQ(std::vector<uint8>(Shot.GetPixel(7, 3), Shot.GetPixel(7, 3) + 4),
              (std::vector<uint8>{10, 20, 30, 255}));
}

// A texture initialised before the device exists (as the game's fonts are)
// waits without a warning, gets its RHI parts when the device comes up and
// is released with the device.
TEST_F(RenderDeviceTest, TextureInitialisedBeforeTheDeviceIsMadeWhenItComesUp)
{
    FTexture2DResourceDesc Desc;
    Desc.Name = TEXT("EarlyTexture");
    Desc.Format = PF_G8;
    // One 2x2 mip at a byte per texel, hence the upload of Size=4 expected below.
    Desc.Mips = {{2, 2, {1, 2, 3, 4}}};
    FTexture2DResource Texture(std::move(Desc));
    FLogCapture Warnings(NAME_Warning, ELogEcho::Mute);
    BeginInitResource(&Texture);
    EXPECT_TRUE(Texture.IsInitialized());
    EXPECT_FALSE(Texture.TextureRHI);
    EXPECT_EQ(Warnings.Lines, TArray<std::string>{});

    FRenderDeviceOptions Options;
    Options.SizeX = 8;
    Options.SizeY = 4;
    Options.bAllowHeadlessGL = false;
    ASSERT_EQ(appInitRenderDevice(Options), ERenderDeviceKind::Recording);
    // Checked without a flush: the waiting texture must have its RHI parts by the time the init
    // call returns.
    ASSERT_TRUE(Texture.TextureRHI);
    EXPECT_EQ(Texture.TextureRHI->SizeX, 2u);
    EXPECT_TRUE(Texture.SamplerStateRHI);
    const TArray<std::string> Lines = static_cast<FRecordingRHI*>(GDynamicRHI)->GetLines();
    ASSERT_GE(Lines.size(), 2u);
    EXPECT_EQ(Lines[0], "CreateTexture2D TX1 2x2 PF_G8 Mips=1 Flags=0");
    EXPECT_EQ(Lines[1], "UpdateTexture2D TX1 Mip=0 Size=4");
    // Only the notice that drawing is recorded.
    ASSERT_EQ(Warnings.Lines.size(), 1u);
    EXPECT_NE(Warnings.Lines[0].find("drawing is recorded"), std::string::npos);

    appShutdownRenderDevice();
    EXPECT_FALSE(Texture.IsInitialized());
    EXPECT_FALSE(Texture.TextureRHI);
}

TEST_F(RenderDeviceTest, HeadlessOpenGLShotHoldsTheClearedFrame)
{
    FLogCapture Init(NAME_Init, ELogEcho::Mute);
    FRenderDeviceOptions Options;
    Options.SizeX = 16;
    Options.SizeY = 8;
    if (appInitRenderDevice(Options) != ERenderDeviceKind::Headless)
        GTEST_SKIP() << "no headless OpenGL context (install Mesa's EGL)";
    EXPECT_TRUE(Init.Contains("Drawing headless with OpenGL on EGL surfaceless: OpenGL"));
    appRequestScreenshot();
    appDrawFrame(FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
    appShutdownRenderDevice(); // flushes the frame and its shot
    FImage Shot;
    FString Error;
    ASSERT_TRUE(appLoadPng(FString::FromUtf8(ShotPath("Shot00000.png").string()), Shot, Error))
        << Error.ToUtf8();
    EXPECT_EQ(Shot.SizeX, 16);
    EXPECT_EQ(Shot.SizeY, 8);
    // Channels of 0 and 1 become exactly 0 and 255, so no tolerance is needed.
    EXPECT_EQ(std::vector<uint8>(Shot.GetPixel(3, 5), Shot.GetPixel(3, 5) + 4),
              (std::vector<uint8>{0, 255, 0, 255}));
}

TEST_F(RenderDeviceTest, NextScreenshotNameTakesTheFirstFreeNumber)
{
    const FString ShotDir = GScreenShotDir;
    // The ScreenShots folder does not exist yet, which must give number 0 and not a failure.
    EXPECT_EQ(appNextScreenshotName(ShotDir), TEXT("..\\QuorGame\\ScreenShots\\Shot00000.png"));
    Dir.Write("QuorGame/ScreenShots/Shot00000.png", "x");
    Dir.Write("QuorGame/ScreenShots/shot00001.PNG", "x"); // names match without case
    Dir.Write("QuorGame/ScreenShots/Shot00003.png", "x");
    // 0, 1 and 3 are taken, so the gap at 2 is used, not the highest number plus one.
    EXPECT_EQ(appNextScreenshotName(ShotDir), TEXT("..\\QuorGame\\ScreenShots\\Shot00002.png"));
}
} // namespace
