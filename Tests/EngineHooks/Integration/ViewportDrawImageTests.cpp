/*
 * Runs whole engine frames on a headless device and checks the black layout bars in the saved
 * screenshot. The fixture sets a 1024x768 start size and installs the viewport hooks; the test
 * then starts the engine, adds a player and a white drawable, ticks twice and reads the PNG back.
 * Engine, world, hooks and command line are global state, which teardown puts back for the next
 * test.
 */
#include "Tests/Platform/Engine/EngineTestTree.h"

#include "Development/Src/QuorGame/Window/PellWorldDrawable.h"
#include "EngineHooks/Integration/ViewportDraw.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/LocalPlayer.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/RenderDevice.h"
#include "Platform/Render/RenderingThread.h"
#include "Tests/Support/ImageTestSupport.h"

#include <string>
#include <vector>

namespace
{
// Paints the whole viewport white: what the layout bars then mask shows.
class FWhiteDrawable : public FPellWorldDrawable
{
public:
    void Draw(FCanvas* Canvas) override
    {
        const FRenderTarget* Target = Canvas->GetRenderTarget();
        DrawCanvasTile(Canvas, 0, 0, float(Target->GetRenderTargetSizeX()),
                       float(Target->GetRenderTargetSizeY()), 0, 0, 1, 1, FLinearColor(1, 1, 1, 1), nullptr,
                       false);
    }
};

class ViewportDrawFrameTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        ASSERT_TRUE(appInitIniFiles(false));
        GConfig->SetInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionX"), 1024, GEngineIni);
        GConfig->SetInt(TEXT("WinDrv.WindowsClient"), TEXT("StartupResolutionY"), 768, GEngineIni);
        appSetCommandLine(TEXT("Vendrake -onethread -nosound"));
        InstallViewportDrawHooks();
    }
    void TearDown() override
    {
        // Engine is null when set-up fails before the test body runs. The drawable was a local of
        // that body and no longer exists here, so the world lets go of it before the engine shuts
        // down.
        if (Engine)
        {
            GWorld->SetDrawable(0, nullptr);
            Engine->PreExit();
            Engine->RemoveFromRoot();
        }
        GEngine = nullptr;
        GetViewportDrawHooks() = {};
        GWorldHooks.GameTick = nullptr;
        ResetScreenLayout();
        appSetCommandLine(TEXT("Vendrake"));
        UObject::StaticExit();
        FEngineTreeTest::TearDown();
    }
    UGameEngine* Engine = nullptr;
};

TEST_F(ViewportDrawFrameTest, AHeadlessFrameShowsTheLayoutBars)
{
    Write("QuorGame/Maps/FRAME_MAP.umap", "");
    Engine = ConstructObject<UGameEngine>();
    Engine->AddToRoot();
    GEngine = Engine;
    Engine->StartMap = TEXT("FRAME_MAP");
    Engine->Init();
    ASSERT_NE(GWorld, nullptr);
    if (appGetRenderDeviceKind() != ERenderDeviceKind::Headless)
        GTEST_SKIP() << "no headless OpenGL context (install Mesa's EGL)";

    auto* Player = ConstructObject<ULocalPlayer>();
    Player->AddToRoot();
    ASSERT_TRUE(Player->SpawnPlayActor(GWorld));
    FWhiteDrawable White;
    GWorld->SetDrawable(0, &White);
    std::vector<std::string> Steps;
    GWorldHooks.GameTick = [&](float) { Steps.push_back("game step"); };

    Engine->Tick(1.0f / 30.0f);
    // The width sets the scale, 1024 / 1280 = 0.8. The layout is then 720 * 0.8 = 576 rows high,
    // which leaves (768 - 576) / 2 = 96 rows above and below.
    EXPECT_FLOAT_EQ(GScreenOffsetY, 96.0f);
    EXPECT_FLOAT_EQ(GScreenScaleX, 0.8f);
    // The name is asked for before the shot uses it up. The second tick serves the request, and
    // the flush finishes the rendering before the file is read.
    const FString Shot = appNextScreenshotName(GScreenShotDir);
    ASSERT_TRUE(Engine->Exec(TEXT("SHOT")));
    Engine->Tick(1.0f / 30.0f);
    FlushRenderingCommands();
    EXPECT_EQ(Steps, (std::vector<std::string>{"game step", "game step"}));
    EXPECT_EQ(Player->LastViewSizeX, 1024.0f);
    EXPECT_EQ(Player->LastViewSizeY, 768.0f);

    FImage Image;
    FString Error;
    ASSERT_TRUE(appLoadPng(Shot, Image, Error)) << Error.ToUtf8();
    ASSERT_EQ(Image.SizeX, 1024);
    ASSERT_EQ(Image.SizeY, 768);
    // Black above row 96 and from row 672, white between.
    const auto Pixel = [&](int32 X, int32 Y) { return Image.Pixels[size_t(Y * Image.SizeX + X) * 4]; };
    // Pixels have four bytes, of which the first is compared. The rows sit on either side of each
    // edge: 95 and 96 at the top, 671 and 672 at the bottom.
    EXPECT_EQ(Pixel(512, 95), 0);
    EXPECT_EQ(Pixel(512, 96), 255);
    EXPECT_EQ(Pixel(0, 671), 255);
    EXPECT_EQ(Pixel(1023, 672), 0);
    EXPECT_TRUE(MatchesImageFixture(Image, "ViewportLayoutBars1024x768.png"));
}
} // namespace
