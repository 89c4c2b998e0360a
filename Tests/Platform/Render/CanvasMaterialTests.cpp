#include "Platform/Render/Canvas.h"
#include "Platform/Render/DrawingPolicy.h"
#include "Tests/Platform/Render/RecordingTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <algorithm>
#include <functional>

namespace
{
// A material of a graph given as a function, its own proxy.
class FGraphMaterial final : public FSelfProxyMaterial
{
public:
    using FGraph = std::function<int32(EMaterialProperty, FMaterialCompiler*)>;
    FGraphMaterial(const TCHAR* InName, EBlendMode InBlend, FGraph InGraph)
        : Name(InName), Blend(InBlend), Graph(std::move(InGraph))
    {
    }
    int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* C) const override
    {
        const int32 Code = Graph(Property, C);
        return Code == INDEX_NONE - 1 ? CompilePropertyDefault(Property, C) : Code;
    }
    FString GetFriendlyName() const override { return Name; }
    EBlendMode GetBlendMode() const override { return Blend; }
    EMaterialLightingModel GetLightingModel() const override { return MLM_Unlit; }

    static constexpr int32 Default = INDEX_NONE - 1; // the graph leaves the property unconnected

private:
    FString Name;
    EBlendMode Blend;
    FGraph Graph;
};

// Emission of the texture coordinate (red across, green down).
int32 UVGradient(EMaterialProperty P, FMaterialCompiler* C)
{
    return P == MP_EmissiveColor ? C->AppendVector(C->TextureCoordinate(0), C->Constant(0.0f))
                                 : FGraphMaterial::Default;
}

// Half-transparent blue.
int32 HalfBlue(EMaterialProperty P, FMaterialCompiler* C)
{
    if (P == MP_EmissiveColor)
        return C->Constant3(0, 0, 1);
    return P == MP_Opacity ? C->Constant(0.5f) : FGraphMaterial::Default;
}

// The drawer the material system installs, over the source tree's shaders.
class CanvasMaterialTest : public ::testing::Test
{
protected:
    void SetUp() override { SetCanvasMaterialDrawer(&DrawCanvasMaterialElements); }
    void TearDown() override { SetCanvasMaterialDrawer(nullptr); }
    FSourceShaderDirectory Shaders;
};

class CanvasMaterialRecordingTest : public FRecordingRenderTest
{
protected:
    void SetUp() override
    {
        FRecordingRenderTest::SetUp();
        SetCanvasMaterialDrawer(&DrawCanvasMaterialElements);
    }
    void TearDown() override
    {
        SetCanvasMaterialDrawer(nullptr);
        FRecordingRenderTest::TearDown();
    }
    // The pixel shaders made so far.
    TArray<std::string> PixelShaderNames() const
    {
        TArray<std::string> Out;
        for (const std::string& L : Recorder->GetLines())
            if (L.rfind("CreatePixelShader ", 0) == 0)
                Out.push_back(L);
        return Out;
    }
    FSourceShaderDirectory Shaders;
};

// A material tile draws with the material's base pass made for the
// simple-element factory; a material whose graph fails draws as the default
// material; each still makes one draw.
TEST_F(CanvasMaterialRecordingTest, MaterialTilesDrawWithTheirMaterialsShaders)
{
    struct FCase
    {
        const char* Name;
        FGraphMaterial::FGraph Graph;
        const char* Shader;
    };
    const FCase Cases[] = {
        {"UVGradient", UVGradient,
         "TBasePassPixelShader<FNoLightMapPolicy>/FSimpleElementVertexFactory/UVGradient"},
        {"Broken",
         [](EMaterialProperty P, FMaterialCompiler* C)
         { return P == MP_EmissiveColor ? C->Errorf(TEXT("no input")) : FGraphMaterial::Default; },
         "TBasePassPixelShader<FNoLightMapPolicy>/FSimpleElementVertexFactory/DefaultMaterial"},
    };
    FBackBufferTarget Target(64, 32);
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FGraphMaterial Material(FString::FromUtf8(C.Name).operator*(), BLEND_Opaque, C.Graph);
        {
            FLogCapture Errors(NAME_Error);
            Material.CacheShaders();
        }
        Recorder->TakeLines();
        {
            FCanvas Canvas(&Target);
            Canvas.DrawMaterialTile(0, 0, 32, 32, 0, 0, 1, 1, &Material);
            Canvas.Flush();
        }
        const TArray<std::string> Shaders = PixelShaderNames();
        ASSERT_FALSE(Shaders.empty());
        EXPECT_TRUE(std::any_of(Shaders.begin(), Shaders.end(),
                                [&](const std::string& L) { return L.find(C.Shader) != std::string::npos; }))
            << Shaders[0];
        EXPECT_EQ(CountLines("DrawIndexedPrimitiveUP"), 1u);
    }
}

// A material tile between two textured ones keeps its own batch and its
// shaders; the canvas's own shader comes back for the tile after it.
TEST_F(CanvasMaterialRecordingTest, TheCanvasRebindsItsShaderAfterAMaterialTile)
{
    FGraphMaterial Material(TEXT("UVGradient"), BLEND_Opaque, UVGradient);
    ASSERT_TRUE(Material.CacheShaders());
    FBackBufferTarget Target(64, 32);
    Recorder->TakeLines();
    {
        FCanvas Canvas(&Target);
        Canvas.DrawTile(0, 0, 8, 8, 0, 0, 1, 1, FLinearColor::White);
        Canvas.DrawMaterialTile(8, 0, 8, 8, 0, 0, 1, 1, &Material);
        Canvas.DrawTile(16, 0, 8, 8, 0, 0, 1, 1, FLinearColor::White);
        Canvas.Flush();
    }
    EXPECT_EQ(CountLines("DrawIndexedPrimitiveUP"), 3u);
    EXPECT_EQ(CountLines("SetBoundShaderState"), 3u);
}

// A UV-gradient material tile, and a half-transparent blue material tile
// over a red one.
TEST_F(CanvasMaterialTest, MaterialTilesMatchTheFixture)
{
    FImageTestContext Context(32, 32);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FGraphMaterial Gradient(TEXT("UVGradient"), BLEND_Opaque, UVGradient);
    FGraphMaterial Blue(TEXT("HalfBlue"), BLEND_Translucent, HalfBlue);
    ASSERT_TRUE(Gradient.CacheShaders());
    ASSERT_TRUE(Blue.CacheShaders());
    FBackBufferTarget Target(32, 32);
    {
        FCanvas Canvas(&Target);
        Canvas.Clear(FLinearColor(0.1f, 0.1f, 0.1f, 1.0f));
        Canvas.DrawMaterialTile(0, 0, 16, 32, 0, 0, 1, 1, &Gradient);
        Canvas.DrawTile(16, 0, 16, 32, 0, 0, 1, 1, FLinearColor(1, 0, 0, 1), nullptr, SE_BLEND_Opaque);
        Canvas.DrawMaterialTile(16, 8, 16, 16, 0, 0, 1, 1, &Blue);
        Canvas.Flush();
    }
    const FImage Frame = Context.ReadBack();
    // The gradient: red grows to the right, green downwards.
    EXPECT_LT(Frame.GetPixel(1, 1)[0], 32);
    EXPECT_GT(Frame.GetPixel(14, 1)[0], 200);
    EXPECT_GT(Frame.GetPixel(1, 30)[1], 200);
    EXPECT_EQ(Frame.GetPixel(8, 8)[2], 0);
    // Blue half over red; red alone above it.
    EXPECT_NEAR(Frame.GetPixel(24, 16)[0], 128, 2);
    EXPECT_NEAR(Frame.GetPixel(24, 16)[2], 128, 2);
    EXPECT_EQ(Frame.GetPixel(24, 2)[0], 255);
    EXPECT_TRUE(MatchesImageFixture(Frame, "CanvasMaterialTiles.png"));
}
} // namespace
