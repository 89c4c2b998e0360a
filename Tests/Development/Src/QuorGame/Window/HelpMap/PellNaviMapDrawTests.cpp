// The navigation map's element drawer: what it sends to the device for the
// index lists it is given (through the recording backend), how the canvas
// carries such elements, and the disc drawn through the real shader.
#include "Development/Src/QuorGame/Window/HelpMap/PellNaviMap.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Render/GlobalShader.h"
#include "Platform/Render/RecordingRHI.h"
#include "Platform/Render/RenderingThread.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
// A target of a size that answers no surface (the back buffer).
class FSizedTarget : public FRenderTarget
{
public:
    FSizedTarget(uint32 InX, uint32 InY) : SizeX(InX), SizeY(InY) {}
    bool IsBackBuffer() const override { return true; }
    uint32 GetRenderTargetSizeX() const override { return SizeX; }
    uint32 GetRenderTargetSizeY() const override { return SizeY; }

private:
    uint32 SizeX, SizeY;
};

// A square of two triangles over (X, Y)-(X + S, Y + S), UV 0..1.
void AddSquare(FCanvasBatchedElements& E, float X, float Y, float S,
               const FLinearColor& C = FLinearColor::White)
{
    const uint32 Base = uint32(E.Vertices.size());
    E.Vertices.push_back({{X, Y, 0.0f, 1.0f}, {0.0f, 0.0f}, C});
    E.Vertices.push_back({{X + S, Y, 0.0f, 1.0f}, {1.0f, 0.0f}, C});
    E.Vertices.push_back({{X, Y + S, 0.0f, 1.0f}, {0.0f, 1.0f}, C});
    E.Vertices.push_back({{X + S, Y + S, 0.0f, 1.0f}, {1.0f, 1.0f}, C});
    (void)Base;
}

FCanvasBatchedElements::FIndexList List(ESimpleElementBlendMode Mode, std::initializer_list<uint32> Indices,
                                        const FTexture* Texture = nullptr)
{
    FCanvasBatchedElements::FIndexList L;
    L.BlendMode = Mode;
    L.Texture = Texture;
    L.Indices.assign(Indices.begin(), Indices.end());
    return L;
}

size_t Count(const TArray<std::string>& Lines, const std::string& Start)
{
    return size_t(std::count_if(Lines.begin(), Lines.end(),
                                [&](const std::string& L) { return L.rfind(Start, 0) == 0; }));
}

class PellNaviMapDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto Owned = std::make_unique<FRecordingRHI>();
        Recorder = Owned.get();
        RHIInit(std::move(Owned));
    }
    void TearDown() override
    {
        ReleaseAllRenderResources();
        RHIExit();
        ResetGlobalShaderMap();
    }
    FSourceShaderDirectory Shaders;
    FRecordingRHI* Recorder = nullptr;
};
} // namespace

TEST(PellNaviMapDrawBiasTest, BlendModeFourAloneGetsABiasFactorOfExactlyOne)
{
    struct FCase
    {
        ESimpleElementBlendMode Mode;
        float Want;
    };
    // The renderer has no scene-colour bias: 2^0 for the others.
    const FCase Cases[] = {{SE_BLEND_Opaque, 1.0f},
                           {SE_BLEND_Masked, 1.0f},
                           {SE_BLEND_Translucent, 1.0f},
                           {SE_BLEND_Additive, 1.0f},
                           {SE_BLEND_Modulate, 1.0f}};
    for (const FCase& C : Cases)
        EXPECT_EQ(PellNaviMap_SceneColorBiasFactor(C.Mode), C.Want) << int32(C.Mode);
    EXPECT_EQ(int32(SE_BLEND_Modulate), 4);
}

// Without an index list nothing reaches the device and the drawer says so.
TEST_F(PellNaviMapDrawTest, NoIndexListDrawsNothingAndAnswersFalse)
{
    FPellNaviMapElements Elements;
    AddSquare(Elements, 0.0f, 0.0f, 10.0f);
    Recorder->TakeLines();
    for (bool bHit : {false, true})
        EXPECT_FALSE(DrawNaviMapElements(Elements, FMatrix::Identity, 64, 64, bHit, 2.2f)) << bHit;
    EXPECT_TRUE(Recorder->TakeLines().empty());
}

// One indexed draw a list, in order, over the whole vertex list, each with
// its blend state set first; a list that names a vertex past the end, or
// holds no whole triangle, is left out rather than read past the vertices.
TEST_F(PellNaviMapDrawTest, EachWholeListIsOneIndexedDrawOverTheSharedVertices)
{
    FPellNaviMapElements Elements;
    AddSquare(Elements, 0.0f, 0.0f, 10.0f);
    AddSquare(Elements, 20.0f, 0.0f, 10.0f);
    Elements.IndexLists.push_back(List(SE_BLEND_Translucent, {0, 1, 2, 1, 3, 2}));
    Elements.IndexLists.push_back(List(SE_BLEND_Additive, {4, 5, 6}));
    Elements.IndexLists.push_back(List(SE_BLEND_Translucent, {4, 5, 8})); // past the eight vertices
    Elements.IndexLists.push_back(List(SE_BLEND_Translucent, {4, 5}));    // no triangle
    Elements.IndexLists.push_back(List(SE_BLEND_Modulate, {5, 7, 6}));
    Elements.CenterX = Elements.CenterY = 16.0f;
    Elements.TexWidth = Elements.TexHeight = 32.0f;
    Elements.Radius = 12.0f;
    Recorder->TakeLines();
    ASSERT_TRUE(DrawNaviMapElements(Elements, FMatrix::Identity, 64, 64, false, 2.2f));
    const TArray<std::string> Lines = Recorder->TakeLines();
    TArray<std::string> Draws;
    for (const std::string& L : Lines)
        if (L.rfind("DrawIndexedPrimitiveUP", 0) == 0)
            Draws.push_back(L);
    ASSERT_EQ(Draws.size(), 3u) << Recorder->GetText();
    EXPECT_NE(Draws[0].find("Verts=8 Prims=2"), std::string::npos) << Draws[0];
    EXPECT_NE(Draws[1].find("Verts=8 Prims=1"), std::string::npos) << Draws[1];
    EXPECT_NE(Draws[2].find("Verts=8 Prims=1"), std::string::npos) << Draws[2];
    EXPECT_NE(Draws[0].find("Stride=" + std::to_string(sizeof(FSimpleElementVertex))), std::string::npos);
    EXPECT_EQ(Count(Lines, "SetBoundShaderState"), 1u) << "one state for every list";
    // The default state first, then one blend state before each draw.
    EXPECT_EQ(Count(Lines, "SetBlendState"), 4u);
    EXPECT_EQ(Count(Lines, "SetRasterizerState"), 1u);
    // A second run keeps the state it built.
    ASSERT_TRUE(DrawNaviMapElements(Elements, FMatrix::Identity, 64, 64, false, 2.2f));
    EXPECT_EQ(Count(Recorder->TakeLines(), "CreateBoundShaderState"), 0u);
}

// Hit testing draws with a state of its own, built once beside the map's.
TEST_F(PellNaviMapDrawTest, HitTestingDrawsWithItsOwnState)
{
    FPellNaviMapElements Elements;
    AddSquare(Elements, 0.0f, 0.0f, 10.0f);
    Elements.IndexLists.push_back(List(SE_BLEND_Translucent, {0, 1, 2}));
    ASSERT_TRUE(DrawNaviMapElements(Elements, FMatrix::Identity, 64, 64, false, 2.2f));
    Recorder->TakeLines();
    ASSERT_TRUE(DrawNaviMapElements(Elements, FMatrix::Identity, 64, 64, true, 2.2f));
    const TArray<std::string> Lines = Recorder->TakeLines();
    EXPECT_EQ(Count(Lines, "CreateBoundShaderState"), 1u) << Recorder->GetText();
    EXPECT_EQ(Count(Lines, "DrawIndexedPrimitiveUP"), 1u);
    ASSERT_TRUE(DrawNaviMapElements(Elements, FMatrix::Identity, 64, 64, true, 2.2f));
    EXPECT_EQ(Count(Recorder->TakeLines(), "CreateBoundShaderState"), 0u);
}

// The canvas keeps such elements as a batch of their own between the others,
// under the transform of the moment, and drops them when there is nothing to
// draw; a hit proxy answers over their vertices.
TEST(PellNaviMapCanvasTest, QueuedElementsStayInOrderAndAreNotMergedWithTiles)
{
    FSizedTarget Target(64, 64);
    FCanvas Canvas(&Target);
    auto Empty = std::make_shared<FPellNaviMapElements>();
    AddSquare(*Empty, 0.0f, 0.0f, 8.0f);
    PellNaviMap_QueueElements(&Canvas, Empty);
    EXPECT_TRUE(Canvas.GetPendingBatches().empty()) << "no index list: nothing queued";
    PellNaviMap_QueueElements(&Canvas, nullptr);
    EXPECT_TRUE(Canvas.GetPendingBatches().empty());

    auto Elements = std::make_shared<FPellNaviMapElements>();
    AddSquare(*Elements, 4.0f, 4.0f, 8.0f);
    Elements->IndexLists.push_back(List(SE_BLEND_Translucent, {0, 1, 2, 1, 3, 2}));
    struct FProxy : HHitProxy
    {
    };
    FHitProxyRef Proxy = new FProxy;
    Canvas.DrawTile(0, 0, 2, 2, 0, 0, 1, 1, FLinearColor::White);
    FMatrix Move = FMatrix::Identity;
    Move.M[3][0] = 10.0f;
    Canvas.PushRelativeTransform(Move);
    Canvas.SetHitProxy(Proxy);
    PellNaviMap_QueueElements(&Canvas, Elements);
    Canvas.SetHitProxy(nullptr);
    Canvas.PopTransform();
    Canvas.DrawTile(2, 2, 2, 2, 0, 0, 1, 1, FLinearColor::White);
    const TArray<FCanvas::FBatch>& Batches = Canvas.GetPendingBatches();
    ASSERT_EQ(Batches.size(), 3u) << "tile, elements, tile: the second tile does not join the first";
    EXPECT_FALSE(Batches[0].CustomDrawer);
    ASSERT_TRUE(Batches[1].CustomDrawer);
    EXPECT_EQ(Batches[1].CustomElements.get(), Elements.get());
    EXPECT_EQ(Batches[1].CustomTransform.M[3][0], 10.0f);
    EXPECT_GT(Batches[1].CustomGamma, 0.0f);
    EXPECT_FALSE(Batches[2].CustomDrawer);
    EXPECT_EQ(Canvas.GetHitProxyAt(16.0f, 8.0f), Proxy.GetReference()) << "moved by the transform";
    EXPECT_EQ(Canvas.GetHitProxyAt(6.0f, 8.0f), nullptr);
    Canvas.TakeDrawCommand(); // nothing drawn without a device
}

// Through the canvas and the real shader: a flat white texture drawn over
// the whole target keeps only the disc of Radius texels around the centre,
// tinted by the vertex colour.
TEST(PellNaviMapDrawImageTest, TheCanvasDrawsTheMapCutToItsDisc)
{
    constexpr int32 Size = 48;
    FImageTestContext Context(Size, Size);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FSourceShaderDirectory Shaders;
    TArray<uint8> Texels(16 * 16 * 4, 255);
    struct FFlatTexture : FTexture
    {
    } Texture;
    Texture.TextureRHI = RHICreateTexture2D(16, 16, PF_A8R8G8B8, 1, TexCreate_None);
    ASSERT_TRUE(RHIUpdateTexture2D(Texture.TextureRHI, 0, Texels.data(), uint32(Texels.size())));
    Texture.SamplerStateRHI = TStaticSamplerState<SF_Point, AM_Clamp, AM_Clamp, AM_Clamp>::GetRHI();

    auto Elements = std::make_shared<FPellNaviMapElements>();
    AddSquare(*Elements, 0.0f, 0.0f, float(Size), FLinearColor(1.0f, 0.5f, 0.25f, 1.0f));
    Elements->IndexLists.push_back(List(SE_BLEND_Translucent, {0, 1, 2, 1, 3, 2}, &Texture));
    // A disc of 10 texels of a 32-texel map around (16, 16): 15 pixels here.
    Elements->CenterX = Elements->CenterY = 16.0f;
    Elements->TexWidth = Elements->TexHeight = 32.0f;
    Elements->Radius = 10.0f;
    FSizedTarget Target(Size, Size);
    {
        FCanvas Canvas(&Target);
        Canvas.Clear(FLinearColor(0.0f, 0.0f, 0.0f, 1.0f));
        PellNaviMap_QueueElements(&Canvas, Elements);
        Canvas.Flush();
    }
    FlushRenderingCommands();
    const FImage Frame = Context.ReadBack();
    const uint8* Centre = Frame.GetPixel(24, 24);
    EXPECT_EQ(Centre[0], 255);
    EXPECT_NEAR(Centre[1], 128, 2);
    EXPECT_NEAR(Centre[2], 64, 2);
    for (auto [X, Y] : {std::pair{1, 1}, std::pair{46, 46}, std::pair{2, 24}})
        EXPECT_EQ(Frame.GetPixel(X, Y)[0], 0) << X << "," << Y << ": outside the disc";
    EXPECT_TRUE(MatchesImageFixture(Frame, "NaviMapElementsDisc.png"));
}
