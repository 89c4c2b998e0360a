#include "Development/Src/QuorGame/Window/HelpMap/PellNaviMapShader.h"
#include "Platform/Core/Archive.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <gtest/gtest.h>

namespace
{
const FShaderType& NaviType()
{
    return FPellNaviMap_SimpleElementPixelShader::StaticType;
}

std::unique_ptr<FShader> CompileNaviShader()
{
    FString Error;
    std::unique_ptr<FShader> Shader =
        FPellNaviMap_SimpleElementPixelShader::StaticType.CompileShader(SP_GLSL330, Error);
    EXPECT_TRUE(Shader) << Error.ToUtf8();
    return Shader;
}

// The canvas's vertex layout: clip-space position, UV and colour.
constexpr const char* GNaviTestVS = R"(#version 330
layout(location = 0) in vec4 Position;
layout(location = 7) in vec2 TexCoord;
layout(location = 4) in vec4 Color;
out vec2 VTexCoord;
out vec4 VColor;
void main()
{
    VTexCoord = TexCoord;
    VColor = Color;
    gl_Position = Position;
}
)";

struct FNaviVertex
{
    float X, Y, Z, W, U, V, R, G, B, A;
};
} // namespace

TEST(PellNaviMapShaderTest, RegistersAsAGlobalPixelShaderOfTheEngineKind)
{
    const FShaderType* Type = FShaderType::GetShaderTypeByName(TEXT("FPellNaviMap_SimpleElementPixelShader"));
    ASSERT_EQ(Type, &NaviType());
    EXPECT_EQ(Type->GetKind(), EShaderTypeKind::Global);
    EXPECT_EQ(Type->GetShaderFilename(), FString(TEXT("QuorNaviMap_SimpleElementPixelShader.glsl")));
    EXPECT_EQ(Type->GetFunctionName(), FString(TEXT("Main")));
    EXPECT_EQ(Type->GetFrequency(), SF_Pixel);
    EXPECT_EQ(Type->GetMinPackageVersion(), 502);
    EXPECT_EQ(Type->GetMinLicenseePackageVersion(), 0);
    EXPECT_EQ(Type->GetVFXKind(), 0);
    EXPECT_TRUE(FPellNaviMap_SimpleElementPixelShader::StaticType.ShouldCache(SP_GLSL330));
    FShaderCompilerEnvironment Env, Plain;
    Type->ModifyCompilationEnvironment(SP_GLSL330, Env);
    Plain.SetDefine("PIXELSHADER", 1);
    EXPECT_EQ(Env.Definitions.size(), Plain.Definitions.size()); // no define of its own
}

// The source binds five parameters and leaves SceneColorBiasFactor unbound;
// the block round-trips in its order, and a default shader has none bound.
TEST(PellNaviMapShaderTest, BindsWhatTheSourceDeclaresAndSerialisesInOrder)
{
    FSourceShaderDirectory Shaders;
    std::unique_ptr<FShader> Compiled = CompileNaviShader();
    ASSERT_TRUE(Compiled);
    auto& Navi = static_cast<FPellNaviMap_SimpleElementPixelShader&>(*Compiled);
    EXPECT_TRUE(Navi.TextureParameter.IsBound());
    EXPECT_TRUE(Navi.GammaParameter.IsBound());
    EXPECT_FALSE(Navi.SceneColorBiasFactorParameter.IsBound());
    EXPECT_TRUE(Navi.CenterPosParameter.IsBound());
    EXPECT_TRUE(Navi.TexSizeParameter.IsBound());
    EXPECT_TRUE(Navi.RadiusParameter.IsBound());

    TArray<uint8> Bytes;
    {
        FMemoryWriter Writer(Bytes);
        Navi.Serialize(Writer);
    }
    std::unique_ptr<FShader> Loaded(NaviType().ConstructForDeserialization());
    auto& Copy = static_cast<FPellNaviMap_SimpleElementPixelShader&>(*Loaded);
    EXPECT_FALSE(Copy.GammaParameter.IsBound());
    FMemoryReader Reader(Bytes);
    Copy.Serialize(Reader);
    EXPECT_FALSE(Reader.IsError());
    const FShaderParameter* Order[] = {
        &Copy.TextureParameter,   &Copy.GammaParameter,   &Copy.SceneColorBiasFactorParameter,
        &Copy.CenterPosParameter, &Copy.TexSizeParameter, &Copy.RadiusParameter};
    const char* Names[] = {"Texture", "Gamma", "SceneColorBiasFactor", "CenterPos", "TexSize", "Radius"};
    for (int32 I = 0; I < 6; ++I)
        EXPECT_EQ(Order[I]->GetName().ToUtf8(), Names[I]) << I;
    EXPECT_FALSE(Copy.SceneColorBiasFactorParameter.IsBound());
    EXPECT_TRUE(Copy.RadiusParameter.IsBound());
}

// A quadrant texture through the shader: gamma 1 keeps the texels, the
// vertex colour tints them, and outside the circle alpha is 0.
TEST(PellNaviMapShaderImageTest, TheMapIsCutToACircleAroundTheCentre)
{
    constexpr int32 Size = 32;
    FImageTestContext Context(Size, Size);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FSourceShaderDirectory Shaders;
    std::unique_ptr<FShader> Compiled = CompileNaviShader();
    ASSERT_TRUE(Compiled);
    auto& Navi = static_cast<FPellNaviMap_SimpleElementPixelShader&>(*Compiled);
    FString Error;
    FVertexShaderRHIRef VS = RHICreateVertexShader(TEXT("NaviTestVS"), GNaviTestVS, Error);
    ASSERT_TRUE(VS) << Error.ToUtf8();
    ASSERT_TRUE(Navi.GetPixelShader()) << Navi.GetCompileError().ToUtf8();
    FVertexDeclarationRHIRef Decl = RHICreateVertexDeclaration({{0, 0, VET_Float4, VEU_Position, 0},
                                                                {0, 16, VET_Float2, VEU_TextureCoordinate, 0},
                                                                {0, 24, VET_Float4, VEU_Color, 0}});
    FBoundShaderStateRHIRef State = RHICreateBoundShaderState(Decl, VS, Navi.GetPixelShader(), Error);
    ASSERT_TRUE(State) << Error.ToUtf8();
    // Red, green / blue, white quadrants.
    const uint8 Texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    FTexture2DRHIRef Texture = RHICreateTexture2D(2, 2, PF_A8R8G8B8, 1, TexCreate_None);
    ASSERT_TRUE(RHIUpdateTexture2D(Texture, 0, Texels, sizeof(Texels)));

    RHIClear(true, FLinearColor(0, 0, 0, 0), false, 1.0f, false, 0);
    RHISetDepthState(TStaticDepthState<false, CF_Always>::GetRHI());
    RHISetBlendState(TStaticBlendState<>::GetRHI());
    RHISetBoundShaderState(State);
    Navi.SetParameters(State, Texture, TStaticSamplerState<SF_Point, AM_Clamp, AM_Clamp, AM_Clamp>::GetRHI(),
                       1.0f, FVector2D(16.0f, 16.0f), FVector2D(32.0f, 32.0f), 12.0f);
    const FNaviVertex Quad[] = {{-1, 1, 0, 1, 0, 0, 1, 1, 1, 1},
                                {1, 1, 0, 1, 1, 0, 1, 1, 1, 1},
                                {-1, -1, 0, 1, 0, 1, 1, 1, 1, 1},
                                {1, -1, 0, 1, 1, 1, 1, 1, 1, 1}};
    RHIDrawPrimitiveUP(PT_TriangleStrip, 2, Quad, sizeof(FNaviVertex));
    const FImage Frame = Context.ReadBack();
    EXPECT_EQ(Frame.GetPixel(0, 0)[3], 0); // a corner: outside the circle
    EXPECT_EQ(Frame.GetPixel(31, 31)[3], 0);
    EXPECT_EQ(Frame.GetPixel(16, 16)[3], 255);
    EXPECT_TRUE(MatchesImageFixture(Frame, "NaviMapCircle.png"));
}
