#include "Platform/Render/Canvas.h"
#include "Platform/Render/RecordingRHI.h"
#include "Tests/Platform/Render/RecordingTestKit.h"
#include "Platform/Render/RenderingThread.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
class FTestTarget : public FRenderTarget
{
public:
    FTestTarget(uint32 InX, uint32 InY) : SizeX(InX), SizeY(InY) {}
    uint32 GetRenderTargetSizeX() const override { return SizeX; }
    uint32 GetRenderTargetSizeY() const override { return SizeY; }
    FSurfaceRHIRef GetRenderTargetSurface() const override { return Surface; }
    uint32 SizeX, SizeY;
    FSurfaceRHIRef Surface;
};

// A texture of the given format made on the current backend.
class FTestTexture : public FTexture
{
public:
    FTestTexture(uint32 InSize, EPixelFormat InFormat, std::vector<uint8> InPixels = {})
        : Size(InSize), Format(InFormat), Pixels(std::move(InPixels))
    {
    }
    void InitRHI() override
    {
        TextureRHI = RHICreateTexture2D(Size, Size, Format, 1, TexCreate_None);
        if (!Pixels.empty())
            RHIUpdateTexture2D(TextureRHI, 0, Pixels.data(), uint32(Pixels.size()));
        SamplerStateRHI = TStaticSamplerState<SF_Point>::GetRHI();
    }
    uint32 Size;
    EPixelFormat Format;
    std::vector<uint8> Pixels;
};

class FTestHitProxy : public HHitProxy
{
public:
    explicit FTestHitProxy(int32 InId) : Id(InId) {}
    int32 Id;
};

// A recording backend, commands inline, a 64 x 32 target.
class CanvasTest : public FRecordingRenderTest
{
protected:
    void SetUp() override
    {
        FRecordingRenderTest::SetUp();
        TextureA.InitResource();
        TextureB.InitResource();
        Recorder->TakeLines();
    }
    void TearDown() override
    {
        Canvas.reset();
        FRecordingRenderTest::TearDown();
    }
    // The recorded lines that start with one of the prefixes.
    std::vector<std::string> Lines(std::initializer_list<const char*> Prefixes)
    {
        std::vector<std::string> Out;
        for (const std::string& L : Recorder->TakeLines())
            for (const char* P : Prefixes)
                if (L.rfind(P, 0) == 0)
                {
                    Out.push_back(L);
                    break;
                }
        return Out;
    }

public:
    void Tile(float X, const FTexture* Texture = nullptr, ESimpleElementBlendMode Mode = SE_BLEND_Translucent)
    {
        Canvas->DrawTile(X, 0, 4, 4, 0, 0, 1, 1, FLinearColor::White, Texture, Mode);
    }

    FTestTarget Target{64, 32};
    FTestTexture TextureA{2, PF_A8R8G8B8};
    FTestTexture TextureB{2, PF_G8};
    std::unique_ptr<FCanvas> Canvas = std::make_unique<FCanvas>(&Target);
};

struct FBatchCase
{
    const char* Label;
    std::function<void(CanvasTest&)> Draw;
    std::vector<uint32> IndicesPerBatch;
};

TEST_F(CanvasTest, BatchesRunsOfOneTextureBlendAndKindInDrawingOrder)
{
    const FMaterialRenderProxy* Material = reinterpret_cast<const FMaterialRenderProxy*>(&Target);
    const std::vector<FBatchCase> Cases = {
        {"same texture and blend",
         [](CanvasTest& T) { T.Tile(0, &T.TextureA), T.Tile(8, &T.TextureA); },
         {12}},
        {"texture change", [](CanvasTest& T) { T.Tile(0, &T.TextureA), T.Tile(8, &T.TextureB); }, {6, 6}},
        {"back to the first texture keeps order",
         [](CanvasTest& T) { T.Tile(0, &T.TextureA), T.Tile(8, &T.TextureB), T.Tile(16, &T.TextureA); },
         {6, 6, 6}},
        {"blend change", [](CanvasTest& T) { T.Tile(0), T.Tile(8, nullptr, SE_BLEND_Opaque); }, {6, 6}},
        {"lines apart from tiles",
         [](CanvasTest& T)
         {
             T.Tile(0);
             T.Canvas->DrawLine({0, 0}, {8, 8}, FLinearColor::White);
             T.Canvas->DrawLine({0, 8}, {8, 0}, FLinearColor::White);
         },
         {6, 4}},
        {"material tiles by material",
         [Material](CanvasTest& T)
         {
             T.Canvas->DrawMaterialTile(0, 0, 4, 4, 0, 0, 1, 1, Material);
             T.Canvas->DrawMaterialTile(8, 0, 4, 4, 0, 0, 1, 1, Material);
             T.Tile(16);
         },
         {12, 6}},
        {"triangle joins a tile",
         [](CanvasTest& T) {
             T.Tile(0), T.Canvas->DrawTriangle({0, 0}, {}, {4, 0}, {}, {0, 4}, {}, FLinearColor::White);
         },
         {9}},
        {"box is four lines",
         [](CanvasTest& T) {
             T.Canvas->DrawBox({2, 2}, {8, 8}, FLinearColor::White);
         },
         {8}},
    };
    for (const FBatchCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        C.Draw(*this);
        std::vector<uint32> Got;
        for (const FCanvas::FBatch& B : Canvas->GetPendingBatches())
            Got.push_back(uint32(B.Indices.size()));
        EXPECT_EQ(Got, C.IndicesPerBatch);
        Canvas->Flush();
        EXPECT_TRUE(Canvas->GetPendingBatches().empty());
    }
}

TEST_F(CanvasTest, FlushDrawsEachBatchWithItsTextureAndState)
{
    Tile(0, &TextureA);
    Tile(8, &TextureA);
    Tile(16, &TextureB, SE_BLEND_Opaque);
    Canvas->DrawLine({0, 0}, {10, 10}, FLinearColor::White);
    EXPECT_TRUE(Lines({"Draw"}).empty()) << "nothing is drawn before the flush";
    Canvas->Flush();
    const std::vector<std::string> Expected = {
        "SetRenderTarget BB null",
        "SetShaderTexture 1 TX1 SS1",
        "DrawIndexedPrimitiveUP PT_TriangleList Min=0 Verts=8 Prims=4 IndexStride=4 Stride=40",
        "SetShaderTexture 1 TX2 SS1",
        "DrawIndexedPrimitiveUP PT_TriangleList Min=0 Verts=4 Prims=2 IndexStride=4 Stride=40",
        "DrawIndexedPrimitiveUP PT_LineList Min=0 Verts=2 Prims=1 IndexStride=4 Stride=40",
    };
    EXPECT_EQ(Lines({"SetRenderTarget", "SetShaderTexture", "Draw"}), Expected);
}

TEST_F(CanvasTest, ChangingTheTargetFlushesIntoTheOldOne)
{
    FTestTarget Other(16, 16);
    Other.Surface = RHICreateTargetableSurface(16, 16, PF_A8R8G8B8);
    Recorder->TakeLines();
    Tile(0);
    Canvas->SetRenderTarget(&Other);
    EXPECT_EQ(Lines({"SetRenderTarget", "SetViewport", "Draw"}),
              (std::vector<std::string>{
                  "SetRenderTarget BB null", "SetViewport 0,0-64,32 Z=0-1",
                  "DrawIndexedPrimitiveUP PT_TriangleList Min=0 Verts=4 Prims=2 IndexStride=4 Stride=40"}));
    Tile(0);
    Canvas.reset(); // the last frame's batches go when the canvas does
    EXPECT_EQ(Lines({"SetRenderTarget", "SetViewport"}),
              (std::vector<std::string>{"SetRenderTarget SF1 null", "SetViewport 0,0-16,16 Z=0-1"}));
}

struct FClipCase
{
    const char* Label;
    bool bClip;
    FCanvasRect Clip;
    float X, Y, Size;
    std::vector<std::string> Expected; // scissor and draw lines
};

TEST_F(CanvasTest, ClipsToTheClipRectAndTheTargetAndDropsWhatFallsOutside)
{
    const std::string Draw =
        "DrawIndexedPrimitiveUP PT_TriangleList Min=0 Verts=4 Prims=2 IndexStride=4 Stride=40";
    const std::vector<FClipCase> Cases = {
        {"inside the target: no scissor", false, {}, 4, 4, 8, {Draw}},
        {"past the target's edge",
         false,
         {},
         60,
         0,
         100,
         {"SetScissorRect 0,0-64,32", Draw, "SetScissorRect off"}},
        {"wholly outside the target", false, {}, 64, 0, 8, {}},
        {"across the clip",
         true,
         {2.5f, 2, 10, 10},
         0,
         0,
         8,
         {"SetScissorRect 2,2-10,10", Draw, "SetScissorRect off"}},
        {"inside the clip", true, {0, 0, 20, 20}, 1, 1, 8, {Draw}},
        {"outside the clip", true, {0, 0, 20, 20}, 30, 0, 8, {}},
        {"clip beyond the target",
         true,
         {-10, -10, 100, 100},
         60,
         28,
         8,
         {"SetScissorRect 0,0-64,32", Draw, "SetScissorRect off"}},
    };
    for (const FClipCase& C : Cases)
    {
        SCOPED_TRACE(C.Label);
        if (C.bClip)
            Canvas->SetClip(C.Clip.MinX, C.Clip.MinY, C.Clip.MaxX, C.Clip.MaxY);
        else
            Canvas->ClearClip();
        Canvas->DrawTile(C.X, C.Y, C.Size, C.Size, 0, 0, 1, 1, FLinearColor::White);
        Canvas->Flush();
        EXPECT_EQ(Lines({"SetScissorRect", "Draw"}), C.Expected);
    }
}

TEST_F(CanvasTest, ElementsUnderDifferentClipsDrawApart)
{
    Canvas->SetClip(0, 0, 10, 10);
    Tile(8); // cut at 10
    Canvas->SetClip(0, 0, 20, 20);
    Tile(8);  // whole here: the first batch's scissor would cut it
    Tile(30); // outside: dropped
    Canvas->ClearClip();
    Tile(1); // inside the last clip: joins its batch
    ASSERT_EQ(Canvas->GetPendingBatches().size(), 2u);
    EXPECT_EQ(Canvas->GetPendingBatches()[1].Indices.size(), 12u);
}

TEST_F(CanvasTest, PushedTransformsMoveElementsAndPopBackToTheLast)
{
    Canvas->PushRelativeTransform(FTranslationMatrix(FVector(10, 0, 0)));
    Canvas->PushRelativeTransform(FScaleMatrix(FVector(2, 2, 1)));
    Canvas->DrawTile(1, 1, 2, 2, 0, 0, 1, 1, FLinearColor::White);
    Canvas->PopTransform();
    Canvas->DrawTile(1, 1, 2, 2, 0, 0, 1, 1, FLinearColor::White);
    Canvas->PopTransform();
    Canvas->PopTransform(); // the identity stays
    Canvas->DrawTile(1, 1, 2, 2, 0, 0, 1, 1, FLinearColor::White);
    EXPECT_EQ(Canvas->GetTransform(), FMatrix::Identity);
    const TArray<FSimpleElementVertex>& V = Canvas->GetPendingBatches()[0].Vertices;
    ASSERT_EQ(V.size(), 12u);
    // Scaled first, then moved: (1,1)*2 + (10,0).
    EXPECT_EQ(V[0].Position, FVector4(12, 2, 0, 1));
    EXPECT_EQ(V[3].Position, FVector4(16, 6, 0, 1));
    EXPECT_EQ(V[4].Position, FVector4(11, 1, 0, 1));
    EXPECT_EQ(V[8].Position, FVector4(1, 1, 0, 1));
}

TEST_F(CanvasTest, AlphaMultipliesTheAlphaOfLaterElements)
{
    Canvas->SetAlpha(0.5f);
    Canvas->DrawTile(0, 0, 2, 2, 0, 0, 1, 1, FLinearColor(1, 0.5f, 0, 0.8f));
    const FLinearColor C = Canvas->GetPendingBatches()[0].Vertices[0].Color;
    EXPECT_EQ(C, FLinearColor(1, 0.5f, 0, 0.4f));
}

TEST_F(CanvasTest, HitProxyQueryFindsTheTopmostVisibleElement)
{
    FHitProxyRef Below = new FTestHitProxy(1), Above = new FTestHitProxy(2);
    Canvas->SetHitProxy(Below);
    Canvas->DrawTile(0, 0, 20, 20, 0, 0, 1, 1, FLinearColor::White);
    Canvas->SetHitProxy(Above);
    Canvas->SetClip(0, 0, 12, 12);
    Canvas->DrawTile(8, 8, 10, 10, 0, 0, 1, 1, FLinearColor::White);
    Canvas->ClearClip();
    Canvas->SetHitProxy(nullptr);
    Canvas->DrawTile(0, 0, 2, 2, 0, 0, 1, 1, FLinearColor::White); // no proxy: hides nothing
    const auto IdAt = [&](float X, float Y)
    {
        const HHitProxy* P = Canvas->GetHitProxyAt(X, Y);
        return P ? static_cast<const FTestHitProxy*>(P)->Id : 0;
    };
    EXPECT_EQ(IdAt(1, 1), 1);
    EXPECT_EQ(IdAt(10, 10), 2);
    EXPECT_EQ(IdAt(14, 14), 1) << "the clipped part of the upper tile is not hit";
    EXPECT_EQ(IdAt(30, 5), 0);
    Canvas->BeginFrame();
    EXPECT_EQ(IdAt(1, 1), 0);
}

TEST_F(CanvasTest, DrawsTheSameThroughTheRenderingThread)
{
    Tile(0, &TextureA);
    Canvas->Flush(); // makes the shaders and states
    Recorder->TakeLines();
    Tile(0, &TextureA);
    Canvas->Flush();
    const TArray<std::string> Inline = Recorder->TakeLines();
    StartRenderingThread(nullptr);
    Tile(0, &TextureA);
    Canvas->Flush();
    FlushRenderingCommands();
    StopRenderingThread();
    EXPECT_EQ(Recorder->TakeLines(), Inline);
}

TEST(CanvasPixelToClipTest, MapsTheTargetCornersToClipCorners)
{
    const FMatrix M = GetCanvasPixelToClip(200, 100);
    EXPECT_EQ(M.TransformFVector4({0, 0, 0, 1}), FVector4(-1, 1, 0, 1));
    EXPECT_EQ(M.TransformFVector4({200, 100, 0, 1}), FVector4(1, -1, 0, 1));
}

// Headless OpenGL: tiles of each blend mode, a textured tile, a font-atlas
// tile, lines and a clipped tile into a 64 x 64 back buffer.
TEST(CanvasImageTest, TilesLinesAndClipsMatchTheFixture)
{
    FImageTestContext Context(64, 64);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FTestTarget BackBuffer(64, 64);
    // 2 x 2 checker, red and blue; a one-channel ramp.
    FTestTexture Checker(2, PF_A8R8G8B8, {255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 0, 255});
    FTestTexture Ramp(2, PF_G8, {0, 255, 128, 64});
    Checker.InitResource();
    Ramp.InitResource();
    {
        FCanvas Canvas(&BackBuffer);
        Canvas.Clear(FLinearColor(0.1f, 0.1f, 0.1f, 1.0f));
        Canvas.DrawTile(2, 2, 28, 28, 0, 0, 1, 1, FLinearColor(0, 1, 0, 1), nullptr, SE_BLEND_Opaque);
        Canvas.DrawTile(16, 16, 28, 28, 0, 0, 1, 1, FLinearColor(1, 1, 1, 0.5f), nullptr,
                        SE_BLEND_Translucent);
        Canvas.DrawTile(34, 2, 28, 28, 0, 0, 1, 1, FLinearColor::White, &Checker, SE_BLEND_Opaque);
        Canvas.DrawTile(2, 34, 28, 28, 0, 0, 1, 1, FLinearColor(1, 1, 0, 1), &Ramp, SE_BLEND_Translucent);
        Canvas.SetClip(36, 36, 50, 50);
        Canvas.DrawTile(34, 34, 28, 28, 0, 0, 1, 1, FLinearColor(0, 0, 1, 1), nullptr, SE_BLEND_Additive);
        Canvas.ClearClip();
        Canvas.DrawLine({34.5f, 62.5f}, {62.5f, 34.5f}, FLinearColor(1, 0, 1, 1));
        Canvas.Flush();
    }
    const FImage Frame = Context.ReadBack();
    // Opaque green, its half-white cover, the checker's top-left red, the clip.
    EXPECT_EQ(Frame.GetPixel(5, 5)[1], 255);
    EXPECT_NEAR(Frame.GetPixel(20, 20)[0], 128, 2);
    EXPECT_EQ(Frame.GetPixel(36, 4)[0], 255);
    EXPECT_EQ(Frame.GetPixel(52, 40)[2], 26) << "right of the clip stays clear";
    EXPECT_EQ(Frame.GetPixel(40, 40)[2], 255);
    EXPECT_TRUE(MatchesImageFixture(Frame, "CanvasTilesLinesClips.png"));
    Checker.ReleaseResource();
    Ramp.ReleaseResource();
}
} // namespace
