#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

namespace
{
constexpr const char* GColorVS = R"(#version 330
layout(location = 0) in vec2 Position;
layout(location = 4) in vec4 Color;
out vec4 VColor;
void main()
{
    VColor = Color;
    gl_Position = vec4(Position, 0.0, 1.0);
}
)";

constexpr const char* GColorPS = R"(#version 330
in vec4 VColor;
uniform vec4 Tint;
out vec4 OutColor;
void main()
{
    OutColor = VColor * Tint;
}
)";

struct FColorVertex
{
    float X, Y;
    FColor Color;
};

// A clear, an opaque red triangle, then a half-transparent green one over it.
TEST(ImageTest, ClearAndTwoBlendedTrianglesMatchTheFixture)
{
    FImageTestContext Context(64, 64);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FString Error;
    FVertexDeclarationRHIRef Decl =
        RHICreateVertexDeclaration({{0, 0, VET_Float2, VEU_Position, 0}, {0, 8, VET_Color, VEU_Color, 0}});
    FVertexShaderRHIRef VS = RHICreateVertexShader(TEXT("ColorVS"), GColorVS, Error);
    FPixelShaderRHIRef PS = RHICreatePixelShader(TEXT("ColorPS"), GColorPS, Error);
    FBoundShaderStateRHIRef State = RHICreateBoundShaderState(Decl, VS, PS, Error);
    ASSERT_TRUE(State) << Error.ToUtf8();
    int32 TintLocation = -1;
    uint32 TintSize = 0;
    ASSERT_TRUE(State->ParameterMap.FindParameterAllocation(TEXT("Tint"), TintLocation, TintSize));

    RHIClear(true, FLinearColor(0.0f, 0.0f, 0.25f, 1.0f), true, 1.0f, false, 0);
    RHISetDepthState(TStaticDepthState<false, CF_Always>::GetRHI());
    RHISetBoundShaderState(State);
    const float White[4] = {1, 1, 1, 1};
    RHISetShaderParameter(TintLocation, White, sizeof(White));

    const FColorVertex Red[] = {{-0.8f, -0.8f, FColor(255, 0, 0)},
                                {0.8f, -0.8f, FColor(255, 0, 0)},
                                {-0.8f, 0.8f, FColor(255, 0, 0)}};
    RHISetBlendState(TStaticBlendState<>::GetRHI());
    RHIDrawPrimitiveUP(PT_TriangleList, 1, Red, sizeof(FColorVertex));

    // Indexed, so both draw paths from memory are seen.
    const FColorVertex Green[] = {{-0.6f, 0.8f, FColor(0, 255, 0, 128)},
                                  {0.8f, 0.8f, FColor(0, 255, 0, 128)},
                                  {0.0f, -0.7f, FColor(0, 255, 0, 128)}};
    const uint16 Indices[] = {0, 2, 1};
    RHISetBlendState(TStaticBlendState<BO_Add, BF_SourceAlpha, BF_InverseSourceAlpha>::GetRHI());
    RHIDrawIndexedPrimitiveUP(PT_TriangleList, 0, 3, 1, Indices, 2, Green, sizeof(FColorVertex));

    const FImage Frame = Context.ReadBack();
    ASSERT_EQ(Frame.SizeX, 64);
    // Spot checks that hold whatever the fixture: the clear in a corner, red
    // at the lower left (rows run top down), the blend where they overlap.
    EXPECT_EQ(Frame.GetPixel(63, 0)[2], 64);
    EXPECT_EQ(Frame.GetPixel(8, 56)[0], 255);
    const uint8* Both = Frame.GetPixel(32, 41);
    EXPECT_NEAR(Both[0], 127, 2);
    EXPECT_NEAR(Both[1], 128, 2);
    EXPECT_TRUE(MatchesImageFixture(Frame, "ClearAndBlendedTriangles.png"));
}

TEST(ImageTest, ShaderErrorsNameTheShaderAndLine)
{
    FImageTestContext Context(8, 8);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FString Error;
    FPixelShaderRHIRef PS = RHICreatePixelShader(
        TEXT("BrokenPS"), "#version 330\nout vec4 OutColor;\nvoid main() { OutColor = nope; }\n", Error);
    EXPECT_FALSE(PS);
    EXPECT_EQ(Error.ToUtf8().rfind("BrokenPS(3): ", 0), 0u) << Error.ToUtf8();
}

TEST(ImageTest, RenderTargetReadsBackAndCopiesToItsTexture)
{
    FImageTestContext Context(16, 16);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FSurfaceRHIRef Target = RHICreateTargetableSurface(4, 2, PF_A8R8G8B8);
    FSurfaceRHIRef Depth = RHICreateTargetableSurface(4, 2, PF_DepthStencil);
    RHISetRenderTarget(Target, Depth);
    RHISetViewport(0, 0, 0.0f, 4, 2, 1.0f);
    RHIClear(true, FLinearColor(1.0f, 0.0f, 1.0f, 1.0f), true, 1.0f, false, 0);
    FImage Out;
    ASSERT_TRUE(RHIReadSurfaceData(Target, 1, 0, 3, 2, Out));
    EXPECT_EQ(Out.SizeX, 2);
    EXPECT_EQ(Out.SizeY, 2);
    EXPECT_EQ(std::vector<uint8>(Out.GetPixel(1, 1), Out.GetPixel(1, 1) + 4),
              (std::vector<uint8>{255, 0, 255, 255}));
    // The back buffer was not touched.
    RHISetRenderTarget(nullptr, nullptr);
    EXPECT_EQ(Context.ReadBack().GetPixel(0, 0)[0], 0);
}
} // namespace
