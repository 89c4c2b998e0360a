/*
 * Draws materials through instances and compares the frames with stored images and chosen pixels.
 * The first test issues the draw calls itself with a small vertex factory and shader pair, whose
 * sources the fixture writes into a scratch shader folder; the second hands a sphere to the scene
 * renderer. In both, parameter values travel from the instance through its render proxy to the
 * draw. The shader folder has to be in place before CacheResourceShaders runs, so the fixture sets
 * it up.
 */
#include "EngineTestTree.h"
#include "MaterialTestKit.h"

#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Render/GlobalShader.h"
#include "Platform/Render/MaterialShader.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

namespace
{
class FQuadVertexShader : public FMeshMaterialShader
{
    DECLARE_SHADER_TYPE(FQuadVertexShader, MeshMaterial);

public:
    FQuadVertexShader() = default;
    explicit FQuadVertexShader(const FMeshMaterialShaderCompiledInitializer& I) : FMeshMaterialShader(I) {}
    // Only for the test's vertex factory.
    static bool ShouldCache(EShaderPlatform, const FMaterial*, const FShaderVertexFactoryType* VF)
    {
        // The string must stay equal to FQuadVertexFactoryType::GetName, or the shader is left out
        // of the map and the first test finds no VS.
        return FString(VF->GetName()) == TEXT("FQuadVertexFactory");
    }
};
IMPLEMENT_SHADER_TYPE(, FQuadVertexShader, TEXT("QuadVertexShader.glsl"), TEXT("QuadVS"), SF_Vertex, 502, 0,
                      0)

class FQuadPixelShader : public FMeshMaterialShader
{
    DECLARE_SHADER_TYPE(FQuadPixelShader, MeshMaterial);

public:
    FQuadPixelShader() = default;
    explicit FQuadPixelShader(const FMeshMaterialShaderCompiledInitializer& I) : FMeshMaterialShader(I) {}
    // Only for the test's vertex factory.
    static bool ShouldCache(EShaderPlatform, const FMaterial*, const FShaderVertexFactoryType* VF)
    {
        return FString(VF->GetName()) == TEXT("FQuadVertexFactory");
    }
};
IMPLEMENT_SHADER_TYPE(, FQuadPixelShader, TEXT("QuadPixelShader.glsl"), TEXT("QuadPS"), SF_Pixel, 502, 0, 0)

// A vertex factory of the test: a position and one texture coordinate.
class FQuadVertexFactoryType final : public FShaderVertexFactoryType
{
public:
    const TCHAR* GetName() const override { return TEXT("FQuadVertexFactory"); }
    const TCHAR* GetShaderFilename() const override { return TEXT("QuadVertexFactory.glsl"); }
    // Only the test's own shader types.
    bool ShouldCache(EShaderPlatform, const FMaterial*, const FShaderType* Type) const override
    {
        // The same filter from the factory's side: the addresses of the two static types are
        // compared, so a shader type added to this test has to be listed here too.
        return Type == &FQuadVertexShader::StaticType || Type == &FQuadPixelShader::StaticType;
    }
    void ModifyCompilationEnvironment(EShaderPlatform, FShaderCompilerEnvironment&) const override {}
};

// Both stages come from this one source, split by VERTEXSHADER. Positions go out unchanged as clip
// space, so a quad from -1 to 1 fills the target. The pixel half starts from default parameters
// and fills just TexCoords[0], the set that the Face sample reads.
constexpr const char* GQuadFactory = R"(#ifdef VERTEXSHADER
layout(location = 0) in vec2 Position;
layout(location = 7) in vec2 TexCoord;
out vec2 VTexCoord;
void VertexFactoryMain()
{
    VTexCoord = TexCoord;
    gl_Position = vec4(Position, 0.0, 1.0);
}
#else
in vec2 VTexCoord;
FMaterialPixelParameters GetMaterialPixelParameters()
{
    FMaterialPixelParameters P = MakeDefaultMaterialPixelParameters();
    P.TexCoords[0] = VTexCoord;
    return P;
}
#endif
)";
constexpr const char* GQuadVS =
    "#include \"VertexFactory.glsl\"\nvoid QuadVS()\n{\n    VertexFactoryMain();\n}\n";
// Opacity is multiplied into the colour and alpha is fixed at 1, so the opacity parameter shows as
// darkening without any blending: white at 0.5 comes out as mid grey.
constexpr const char* GQuadPS = R"(#include "Material.glsl"
#include "VertexFactory.glsl"
out vec4 OutColor;
void QuadPS()
{
    FMaterialPixelParameters P = GetMaterialPixelParameters();
    OutColor = vec4(GetMaterialEmissiveColor(P) * GetMaterialOpacity(P), 1.0);
}
)";

// Four floats, 16 bytes: X, Y at offset 0 and U, V at offset 8. The vertex declaration in the
// first test spells out these offsets and the draw uses the size as stride, so a layout change
// touches both.
struct FQuadVertex
{
    float X, Y, U, V;
};

class MaterialImageTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        for (const char* F : {"Common.glsl", "MaterialTemplate.glsl"})
        {
            std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Shaders/" + F, std::ios::binary);
            Write(std::string("Shaders/") + F, std::string(std::istreambuf_iterator<char>(In), {}));
        }
        Write("Shaders/QuadVertexFactory.glsl", GQuadFactory);
        Write("Shaders/QuadVertexShader.glsl", GQuadVS);
        Write("Shaders/QuadPixelShader.glsl", GQuadPS);
        CopyEngineShaders(Root / "Shaders");
        // Saved before the switch so that TearDown can put it back; otherwise later tests would
        // still be pointed at this scratch folder.
        OldDir = GetShaderSourceDirectory();
        SetShaderSourceDirectory(FString::FromUtf8((Root / "Shaders").string()));
    }
    void TearDown() override
    {
        UObject::StaticExit();
        SetShaderSourceDirectory(OldDir);
        FEngineTreeTest::TearDown();
    }
    FString OldDir;
    FQuadVertexFactoryType Factory;
};

// Emissive "Color" * "Face" drawn times the opacity "saido". The instance's three values change
// between frames; the frames differ, the shaders stay the same objects.
TEST_F(MaterialImageTest, InstanceParametersChangeBetweenFramesWithoutARecompile)
{
    FImageTestContext Context(16, 16);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UObject* Outer = GetTransientPackage();
    // Red, green, blue, white from the top left. Point filtering keeps the texels flat: on the
    // 16x16 target one covers 8x8 pixels, so (2, 2) and (13, 13) lie well inside the first and the
    // last.
    UTexture2D* Quadrants =
        MakeTestTexture(Outer, TEXT("Quadrants"),
                        {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}, SF_Point);
    UTexture2D* Stripes =
        MakeTestTexture(Outer, TEXT("Stripes"),
                        {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255}, SF_Point);
    UMaterial* M = MakeParameterMaterial(Outer, TEXT("M_Quad"), Quadrants, 1.0f);
    ASSERT_TRUE(M->CacheResourceShaders());
    auto* MI = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage(), FName(TEXT("MI_Quad")));
    MI->SetParent(M);

    const FMeshMaterialShaderMap* Map = M->GetMaterialResource()->GetShaderMap()->GetMeshShaderMap(&Factory);
    ASSERT_NE(Map, nullptr);
    const auto* VS = Map->GetShader<FQuadVertexShader>();
    const auto* PS = Map->GetShader<FQuadPixelShader>();
    ASSERT_TRUE(VS && PS);
    FVertexDeclarationRHIRef Decl = RHICreateVertexDeclaration(
        {{0, 0, VET_Float2, VEU_Position, 0}, {0, 8, VET_Float2, VEU_TextureCoordinate, 0}});
    FBoundShaderStateRHIRef State = CreateBoundShaderStateOf(Decl, VS, PS);
    ASSERT_TRUE(State);
    FRHIPixelShader* const CompiledPS = PS->GetPixelShader();

    // Strip order: top left, top right, bottom left, bottom right, giving two triangles from four
    // vertices. V is 0 at the top, which puts the texture's first row at the top of the image.
    const FQuadVertex Quad[] = {{-1, 1, 0, 0}, {1, 1, 1, 0}, {-1, -1, 0, 1}, {1, -1, 1, 1}};
    // State, shaders and parameters are bound anew on every call, and the values are taken from
    // the instance's proxy at that moment. A value set between two calls therefore shows in the
    // next frame with the same VS and PS.
    auto DrawFrame = [&]
    {
        RHIClear(true, FLinearColor(0, 0, 0, 1), true, 1.0f, false, 0);
        RHISetDepthState(TStaticDepthState<false, CF_Always>::GetRHI());
        RHISetBlendState(TStaticBlendState<>::GetRHI());
        RHISetBoundShaderState(State);
        const FMaterialRenderProxy* Proxy = MI->GetRenderProxy();
        VS->SetMaterialParameters(State, Proxy, FMaterialRenderContext());
        PS->SetMaterialParameters(State, Proxy, FMaterialRenderContext());
        RHIDrawPrimitiveUP(PT_TriangleStrip, 2, Quad, sizeof(FQuadVertex));
        return Context.ReadBack();
    };
    auto Pixel = [](const FImage& I, int32 X, int32 Y)
    {
        const uint8* P = I.GetPixel(X, Y);
        return FColor(P[0], P[1], P[2], P[3]);
    };

    const FImage First = DrawFrame();
    EXPECT_TRUE(MatchesImageFixture(First, "MaterialInstanceDefaults.png"));
    EXPECT_EQ(Pixel(First, 2, 2), FColor(255, 0, 0, 255));       // top left: red
    EXPECT_EQ(Pixel(First, 13, 13), FColor(255, 255, 255, 255)); // bottom right: white

    MI->SetVectorParameterValue(FName(TEXT("Color")), FLinearColor(0, 1, 1, 1));
    MI->SetScalarParameterValue(FName(TEXT("saido")), 0.5f);
    MI->SetTextureParameterValue(FName(TEXT("Face")), Stripes);
    const FImage Second = DrawFrame();
    EXPECT_TRUE(MatchesImageFixture(Second, "MaterialInstanceChanged.png"));
    EXPECT_EQ(Pixel(Second, 2, 2), FColor(0, 128, 128, 255)); // white * cyan * 0.5
    EXPECT_EQ(Pixel(Second, 13, 2), FColor(0, 0, 0, 255));

    // Without values of its own the instance answers with the material's defaults again: white,
    // Quadrants and opacity 1, so the third frame must equal the first.
    MI->ClearParameterValues();
    const FImage Third = DrawFrame();
    EXPECT_EQ(CountImageMismatches(Third, First), 0);
    EXPECT_EQ(PS->GetPixelShader(), CompiledPS); // the same program all along
    EXPECT_EQ(Map, M->GetMaterialResource()->GetShaderMap()->GetMeshShaderMap(&Factory));
}

// The renderer's sphere through a material asset: its diffuse colour is the
// "Color" parameter, which an instance sets; a directional light from the
// camera's upper left and a little ambient.
TEST_F(MaterialImageTest, SphereDrawsThroughAMaterialInstance)
{
    constexpr int32 Size = 64;
    FImageTestContext Context(Size, Size);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UMaterial* M = ConstructObject<UMaterial>(GetTransientPackage(), FName(TEXT("M_Sphere")));
    auto* Color = AddMaterialExpression<UMaterialExpressionVectorParameter>(M);
    Color->ParameterName = FName(TEXT("Color"));
    // White by default, so a tint in the frame has to come from the instance.
    Color->DefaultR = Color->DefaultG = Color->DefaultB = Color->DefaultA = 1.0f;
    M->DiffuseColor.Expression = Color;
    ASSERT_TRUE(M->CacheResourceShaders());
    auto* MI = ConstructObject<UMaterialInstanceConstant>(GetTransientPackage(), FName(TEXT("MI_Sphere")));
    MI->SetParent(M);
    MI->SetVectorParameterValue(FName(TEXT("Color")), FLinearColor(0.2f, 0.9f, 0.3f, 1.0f));

    // Declared before the scene and thus destroyed after it, since the proxy in the scene is built
    // on these resources.
    FTestMeshResources Sphere;
    BuildSphere(Sphere, 16, 24);
    Sphere.Init();
    FScene Scene;
    Scene.AmbientColor = FLinearColor(0.1f, 0.1f, 0.1f);
    Scene.AddPrimitive(nullptr,
                       new FTestMeshProxy(Sphere, MI->GetRenderProxy(), FMatrix(), SDPG_World, true));
    auto* Light = new FLightSceneInfo;
    Light->LightType = LightType_Directional;
    Light->Direction = FVector(1.0f, 0.5f, -0.5f).SafeNormal();
    Light->Color = FLinearColor::White;
    Scene.AddLight(reinterpret_cast<ULightComponent*>(1), Light);
    FSceneViewFamily Family;
    Family.Scene = &Scene;
    Family.TargetSizeX = Size;
    Family.TargetSizeY = Size;
    AddTestView(Family, FVector(-3.2f, 0, 0), FLinearColor(0, 0, 0, 1));
    RenderViewFamily(Family);
    const FImage Frame = Context.ReadBack();
    EXPECT_EQ(GetLastSceneRenderStats().LightPasses, 1u);
    // The lit side is the instance's green, not the material's white.
    const uint8* Lit = Frame.GetPixel(Size / 2, Size / 2);
    // The instance's green is 4.5 times its red and 3 times its blue, so a factor of 2 leaves room
    // for shading and rounding, while the white default would give three equal channels and fail.
    EXPECT_GT(Lit[1], 2 * Lit[0]);
    EXPECT_GT(Lit[1], 2 * Lit[2]);
    EXPECT_EQ(Frame.GetPixel(0, 0)[1], 0);
    EXPECT_TRUE(MatchesImageFixture(Frame, "SceneSphereMaterialInstance.png"));
}
} // namespace
