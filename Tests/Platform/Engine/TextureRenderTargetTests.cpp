/*
 * Drives UTextureRenderTarget2D through a recording RHI, which keeps the commands it gets as text
 * lines that the tests then search. Init leaves work to the rendering side, so the tests flush
 * before they read recorded lines. They check creation with its clear and resolve, refusal of bad
 * sizes and formats, and drawing by a canvas, where a surface is drawn to and then copied to the
 * texture that is sampled. The fixture's Recorder points into the RHI, so it can be used only
 * while that RHI is installed.
 */
#include "EngineTestTree.h"

#include "Platform/Engine/TextureRenderTarget2D.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/RecordingRHI.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/SceneRenderTargets.h"
#include "Tests/Support/TestSupport.h"

#include <algorithm>

namespace
{
class TextureRenderTargetTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        auto Rhi = std::make_unique<FRecordingRHI>();
        // Taken before the move: ownership passes to RHIInit, and this pointer stays usable only
        // until RHIExit.
        Recorder = Rhi.get();
        RHIInit(std::move(Rhi));
    }
    void TearDown() override
    {
        // The order matters: the objects go first, then the render resources, and the RHI last,
        // because releasing a resource still needs the RHI that made it.
        UObject::StaticExit();
        ReleaseAllRenderResources();
        RHIExit();
        FEngineTreeTest::TearDown();
    }
    TArray<std::string> LinesStartingWith(const char* Prefix) const
    {
        TArray<std::string> Out;
        // Searching backwards from position 0 can match only at the start of a line, so the prefix
        // found further in does not count.
        for (const std::string& L : Recorder->GetLines())
            if (L.rfind(Prefix, 0) == 0)
                Out.push_back(L);
        return Out;
    }
    UTextureRenderTarget2D* MakeTarget(const TCHAR* Name)
    {
        return ConstructObject<UTextureRenderTarget2D>(GetTransientPackage(), FName(Name));
    }
    FRecordingRHI* Recorder = nullptr;
};

// A new target is a colour surface and its resolve texture, cleared to the
// clear colour and resolved, so sampling it before any draw reads that colour.
TEST_F(TextureRenderTargetTest, InitMakesASurfaceClearedToItsColour)
{
    UTextureRenderTarget2D* RT = MakeTarget(TEXT("RT_Mirror"));
    RT->ClearColor = FLinearColor(0.25f, 0.5f, 0.75f, 1.0f);
    ASSERT_TRUE(RT->Init(64, 32));
    // Creation, clear and resolve are carried out as render commands; without the flush the lines
    // below might not be recorded yet.
    FlushRenderingCommands();
    FTextureRenderTargetResource* Res = RT->GetRenderTargetResource();
    ASSERT_NE(Res, nullptr);
    EXPECT_EQ(Res->GetRenderTargetSizeX(), 64u);
    EXPECT_EQ(Res->GetRenderTargetSizeY(), 32u);
    ASSERT_TRUE(Res->GetRenderTargetSurface());
    EXPECT_EQ(Res->GetRenderTargetSurface()->SizeX, 64u);
    ASSERT_TRUE(Res->TextureRHI);
    EXPECT_TRUE(Res->SamplerStateRHI);
    EXPECT_EQ(LinesStartingWith("CreateTargetableSurface").size(), 1u);
    const TArray<std::string> Clears = LinesStartingWith("Clear");
    ASSERT_EQ(Clears.size(), 1u);
    EXPECT_NE(Clears[0].find("Color=0.25,0.5,0.75,1"), std::string::npos) << Clears[0];
    EXPECT_EQ(LinesStartingWith("CopyToResolveTarget").size(), 1u);
    // The back buffer is current again afterwards.
    EXPECT_EQ(LinesStartingWith("SetRenderTarget").back(), "SetRenderTarget BB null");
}

// Sizes and formats a surface cannot have are refused with an error naming
// the target; a target that had a surface keeps it.
TEST_F(TextureRenderTargetTest, BadSizesAndFormatsAreRefusedAndKeepTheOldSurface)
{
    struct FCase
    {
        const char* Name;
        uint32 SizeX, SizeY;
        EPixelFormat Format;
        const char* Error;
    };
    const FCase Cases[] = {
        {"zero width", 0, 16, PF_A8R8G8B8, "size 0x16 is outside"},
        {"zero height", 16, 0, PF_A8R8G8B8, "size 16x0 is outside"},
        {"too large", 9000, 16, PF_A8R8G8B8, "size 9000x16 is outside"},
        {"depth format", 16, 16, PF_DepthStencil, "cannot be a render target"},
        {"unknown format", 16, 16, PF_Unknown, "cannot be a render target"},
    };
    UTextureRenderTarget2D* RT = MakeTarget(TEXT("RT_Kept"));
    ASSERT_TRUE(RT->Init(8, 8));
    // Compared by address below: a refused Init must leave the very same resource, not make an
    // equal one.
    FTextureRenderTargetResource* Before = RT->GetRenderTargetResource();
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        // A new capture for each case, so the count of one line covers this refusal alone.
        FLogCapture Errors(NAME_Error);
        EXPECT_FALSE(RT->Init(C.SizeX, C.SizeY, C.Format));
        ASSERT_EQ(Errors.Lines.size(), 1u);
        EXPECT_NE(Errors.Lines[0].find("RT_Kept"), std::string::npos) << Errors.Lines[0];
        EXPECT_NE(Errors.Lines[0].find(C.Error), std::string::npos) << Errors.Lines[0];
        EXPECT_EQ(RT->GetRenderTargetResource(), Before);
        EXPECT_EQ(RT->GetSurfaceWidth(), 8u);
    }
}

// A canvas draws into the target's surface, and after the resolve the
// texture holds the drawing; the scene colour's proxy is such a target too.
TEST_F(TextureRenderTargetTest, ACanvasDrawsIntoTheTargetAndTheSceneColour)
{
    UTextureRenderTarget2D* RT = MakeTarget(TEXT("RT_Canvas"));
    ASSERT_TRUE(RT->Init(16, 16));
    FlushRenderingCommands();
    FTextureRenderTargetResource* Res = RT->GetRenderTargetResource();
    const std::string Surface = RecordingHandleOf(Res->GetRenderTargetSurface());
    const std::string Texture = RecordingHandleOf(Res->TextureRHI);
    // Takes away the lines recorded by Init, which also set, cleared and resolved a target, so the
    // first SetRenderTarget found later is the canvas's.
    Recorder->TakeLines();
    {
        FCanvas Canvas(Res);
        Canvas.DrawTile(0, 0, 8, 8, 0, 0, 1, 1, FLinearColor::White);
        Canvas.Flush();
    }
    // Queued after the canvas's drawing, so the copy to the texture includes the tile; the flush
    // then runs both before the lines are read.
    ENQUEUE_UNIQUE_RENDER_COMMAND(ResolveTarget, [Res] { Res->UpdateResolve(); });
    FlushRenderingCommands();
    const TArray<std::string> Targets = LinesStartingWith("SetRenderTarget");
    ASSERT_FALSE(Targets.empty());
    EXPECT_EQ(Targets[0].rfind("SetRenderTarget " + Surface, 0), 0u) << Targets[0];
    EXPECT_EQ(LinesStartingWith("CopyToResolveTarget").back(),
              "CopyToResolveTarget " + Surface + " " + Texture);

    GetSceneRenderTargets().Allocate(32, 16);
    FSceneColorTextureProxy SceneColor;
    // The size and surface are read through the base type, so the proxy must answer as any render
    // target would.
    FRenderTarget* AsTarget = &SceneColor;
    EXPECT_EQ(AsTarget->GetRenderTargetSurface(), GetSceneRenderTargets().GetSceneColorSurface());
    // The targets only grow, so an earlier test may have made them larger.
    EXPECT_EQ(AsTarget->GetRenderTargetSizeX(), GetSceneRenderTargets().GetBufferSizeX());
    EXPECT_GE(AsTarget->GetRenderTargetSizeX(), 32u);
    EXPECT_EQ(SceneColor.GetResolveTexture(), GetSceneRenderTargets().GetSceneColorTexture());
}
} // namespace
