// A frame drawn as the game's viewport draws it while the effects' canvas
// scene has content: the world, then the canvas into the scene colour (the
// windows under the UI), the canvas scene over them, a later window, and the
// canvas scene again onto the back buffer, which brings the frame there.
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/Scene.h"
#include "Platform/Render/SceneRenderTargets.h"
#include "Tests/Development/Src/VFX/Particle/VFXImageTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"

#include <cstdlib>

namespace
{
constexpr int32 GWidth = 64, GHeight = 48;

const FLinearColor WorldColour(0.1f, 0.1f, 0.3f, 1.0f);
const FLinearColor WindowColour(0.5f, 0.5f, 0.5f, 1.0f);
const FLinearColor LateWindowColour(0.9f, 0.5f, 0.1f, 1.0f);

class VFXCanvasFrameImageTest : public FVFXImageTest
{
protected:
    void SetUp() override
    {
        FVFXImageTest::SetUp();
        SavedWorld = GWorld;
        GWorld = Keep(ConstructObject<UWorld>());
        Manager->CreateCanvasScene();
    }
    void TearDown() override
    {
        Manager->DestroyCanvasScene();
        GWorld = SavedWorld;
        GetSceneRenderTargets().SetExactSize(false);
        FVFXImageTest::TearDown();
    }
    // The screen point (X, Y) at the depth where the canvas view shows one
    // unit a pixel.
    static FVector CanvasPoint(float X, float Y) { return FVector(X + 0.5f, 0.5f - Y, float(GWidth)); }

    void DrawCanvasScene(FCanvas& Canvas, EShowFlags Flags)
    {
        Manager->DrawCanvasScene(nullptr, nullptr, &Canvas, nullptr, uint32(Flags), uint32(Flags >> 32));
    }

    // The frame: the world (an empty scene cleared to its colour), a window
    // across the middle and the canvas scene under the UI, a later window
    // on the right, the canvas scene over the UI.
    FImage DrawFrame(FImageTestContext& Context)
    {
        // The scene colour of the viewport's size, as the draw sizes it.
        GetSceneRenderTargets().SetExactSize(true);
        GetSceneRenderTargets().Allocate(uint32(GWidth), uint32(GHeight));
        FBackBufferTarget Screen(GWidth, GHeight);
        FCanvas Canvas(&Screen);
        FScene WorldScene;
        FSceneViewFamily Family;
        Family.Scene = &WorldScene;
        Family.TargetSizeX = uint32(GWidth);
        Family.TargetSizeY = uint32(GHeight);
        AddTestView(Family, FVector(-40, 0, 0), WorldColour);
        RenderViewFamilyIntoCanvas(Canvas, Family);

        FSceneColorTextureProxy SceneColour;
        Canvas.SetRenderTarget(&SceneColour);
        DrawCanvasTile(&Canvas, 8, 8, 48, 32, 0, 0, 1, 1, WindowColour);
        DrawCanvasScene(Canvas, SHOW_DefaultGame);
        DrawCanvasTile(&Canvas, 44, 14, 16, 20, 0, 0, 1, 1, LateWindowColour);
        Canvas.SetRenderTarget(&Screen);
        DrawCanvasScene(Canvas, SHOW_DefaultGame | SHOW_SkipCanvasSceneRefresh);
        Canvas.Flush();
        return Context.ReadBack();
    }

    static FColor PixelAt(const FImage& Image, int32 X, int32 Y)
    {
        const size_t At = (size_t(Y) * size_t(Image.SizeX) + size_t(X)) * 4;
        return FColor(Image.Pixels[At], Image.Pixels[At + 1], Image.Pixels[At + 2], Image.Pixels[At + 3]);
    }
    static bool Same(const FColor& A, const FColor& B)
    {
        return std::abs(int32(A.R) - int32(B.R)) <= 3 && std::abs(int32(A.G) - int32(B.G)) <= 3 &&
               std::abs(int32(A.B) - int32(B.B)) <= 3;
    }

    UWorld* SavedWorld = nullptr;
};

// A window effect shown as the windows show theirs (shown, paused while
// hidden) draws over the window under it, and the window drawn after the
// canvas scene covers it; the world and both windows stay in the frame.
TEST_F(VFXCanvasFrameImageTest, AShownWindowEffectDrawsOverItsWindowAndUnderTheLaterOne)
{
    FImageTestContext Context(GWidth, GHeight);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);

    UVFXParticleSystem* System = LoadSystem("VFX_Canvas2D.t3d");
    ASSERT_NE(System, nullptr);
    System->Emitters[0]->LODLevels[0]->RequiredModule->Material = MakeTextureMaterial("Flipbook2x2.png");
    auto* Effect = Keep(Make<UVFXParticleSystemComponent>());
    Effect->SetTemplate(System);
    Effect->SetTransform(FTranslationMatrix(CanvasPoint(40, 24)));
    Effect->SetDisp2(true, true);
    ASSERT_EQ(Manager->AttachToCanvasScene(Effect), 1);
    for (int32 Frame = 0; Frame < 3; ++Frame)
        Effect->Tick(1.0f / 30.0f);
    ASSERT_GE(Effect->EmitterInstances[0]->ActiveParticles, 1);

    const FImage Frame = DrawFrame(Context);
    const FColor World = PixelAt(Frame, 2, 2), Window = PixelAt(Frame, 12, 12);
    const FColor Late = PixelAt(Frame, 56, 30), Over = PixelAt(Frame, 40, 24);
    EXPECT_FALSE(Same(Window, World)) << "the window drawn under the UI is in the frame";
    EXPECT_FALSE(Same(Late, World) || Same(Late, Window)) << "so is the later window";
    EXPECT_FALSE(Same(Over, Window)) << "the effect covers the window";
    EXPECT_TRUE(Same(PixelAt(Frame, 46, 24), Late)) << "the later window covers the effect";
    EXPECT_TRUE(MatchesImageFixture(Frame, "VFXCanvasFrameEffectOverWindow.png"));
    Manager->DetachFromCanvasScene(Effect);
}
} // namespace
