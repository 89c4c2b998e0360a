#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/RecordingRHI.h"
#include "Platform/Render/TextureResource.h"
#include "Tests/Platform/Render/ShaderTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <functional>

namespace
{
using FCompileFn = std::function<int32(FMaterialCompiler*)>;

// A material whose emissive colour is what the test compiles; every other
// property is the default.
class FTestMaterial final : public FMaterial
{
public:
    explicit FTestMaterial(FCompileFn InEmissive = nullptr, int32 InOwnerKind = -1)
        : Emissive(std::move(InEmissive)), OwnerKind(InOwnerKind)
    {
    }
    int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* C) const override
    {
        if (Property == MP_EmissiveColor && Emissive)
            return Emissive(C);
        return CompilePropertyDefault(Property, C);
    }
    FString GetFriendlyName() const override { return Name; }
    EBlendMode GetBlendMode() const override { return Blend; }
    EMaterialLightingModel GetLightingModel() const override { return MLM_Phong; }
    int32 GetOwnerVFXKind() const override { return OwnerKind; }

    FCompileFn Emissive;
    int32 OwnerKind;
    EBlendMode Blend = BLEND_Opaque;
    FString Name = TEXT("M_Test");
};

// Compiles the emissive colour; its locals and expression as "locals|code".
std::string EmissiveOf(FCompileFn Fn, TArray<FString>* OutErrors = nullptr,
                       FMaterialCompilationOutput* Out = nullptr)
{
    FTestMaterial M(std::move(Fn));
    FMaterialCompilationOutput Local;
    FMaterialCompilationOutput& O = Out ? *Out : Local;
    TArray<FString> Errors;
    if (!CompileMaterialCode(M, O, Errors))
    {
        if (OutErrors)
            *OutErrors = Errors;
        return "failed";
    }
    return O.PropertyLocals[MP_EmissiveColor] + "|" + O.PropertyCode[MP_EmissiveColor];
}

TEST(MaterialCompilerTest, EachExpressionCompilesToItsChunk)
{
    const FName Color(TEXT("Color")), Saido(TEXT("saido"));
    struct FCase
    {
        const char* What;
        FCompileFn Fn;
        const char* Code;
    };
    const FCase Cases[] = {
        {"constant widens to the property", [](FMaterialCompiler* C) { return C->Constant(0.5f); },
         "    vec3 Local1 = vec3(0.5);\n|Local1"},
        {"constant3", [](FMaterialCompiler* C) { return C->Constant3(1, 0.25f, -2); },
         "|vec3(1.0, 0.25, -2.0)"},
        {"vector parameter narrowed",
         [&](FMaterialCompiler* C) { return C->VectorParameter(Color, FLinearColor(1, 1, 1, 1)); },
         "    vec3 Local1 = MaterialVector_0.xyz;\n|Local1"},
        {"scalar parameter times vertex colour",
         [&](FMaterialCompiler* C)
         {
             const int32 Rgb = C->ComponentMask(C->VertexColor(), true, true, true, false);
             return C->Mul(Rgb, C->ScalarParameter(Saido, 1));
         },
         "    vec3 Local1 = Parameters.VertexColor.xyz;\n    vec3 Local3 = (Local1 * "
         "MaterialVector_0.x);\n|Local3"},
        {"texture sample of coordinate 1",
         [](FMaterialCompiler* C)
         {
             return C->ComponentMask(C->TextureSample(C->Texture(nullptr), C->TextureCoordinate(1)), true,
                                     true, true, false);
         },
         "    vec4 Local2 = texture(MaterialTexture_0, Parameters.TexCoords[1]);\n    vec3 Local3 = "
         "Local2.xyz;\n|Local3"},
        {"append and mask",
         [](FMaterialCompiler* C)
         {
             const int32 G = C->ComponentMask(C->Constant2(1, 2), false, true, false, false);
             return C->AppendVector(G, C->Constant2(3, 4));
         },
         "    float Local1 = vec2(1.0, 2.0).y;\n    vec3 Local3 = vec3(Local1, vec2(3.0, 4.0));\n|Local3"},
        {"if with an equal branch",
         [](FMaterialCompiler* C) {
             return C->If(C->GameTime(), C->Constant(1), C->Constant3(1, 0, 0), C->Constant(0.5f),
                          C->Constant(0));
         },
         "    vec3 Local5 = ((MaterialVector_0.x > 1.0) ? vec3(1.0, 0.0, 0.0) : ((MaterialVector_0.x == 1.0) "
         "? "
         "vec3(0.5) : vec3(0.0)));\n|Local5"},
        {"lerp by a scalar",
         [](FMaterialCompiler* C)
         { return C->Lerp(C->Constant3(0, 0, 0), C->Constant3(1, 1, 1), C->RealTime()); },
         "    vec3 Local3 = mix(vec3(0.0, 0.0, 0.0), vec3(1.0, 1.0, 1.0), MaterialVector_0.x);\n|Local3"},
        {"scene colour at the pixel",
         [](FMaterialCompiler* C)
         { return C->ComponentMask(C->SceneTextureSample(INDEX_NONE), true, true, true, false); },
         "    vec4 Local1 = texture(SceneColorTexture, GetScreenUV(Parameters));\n    vec3 Local2 = "
         "Local1.xyz;\n|Local2"},
        {"subtract and divide",
         [](FMaterialCompiler* C)
         {
             const int32 One = C->Constant(1);
             const int32 Difference = C->Sub(One, C->Constant(0.25f));
             return C->Div(Difference, C->Constant(2));
         },
         "    float Local2 = (1.0 - 0.25);\n    float Local4 = (Local2 / 2.0);\n    vec3 Local5 = "
         "vec3(Local4);\n|Local5"},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(EmissiveOf(C.Fn), C.Code) << C.What;
}

TEST(MaterialCompilerTest, BadGraphsAreErrorsNamingMaterialAndExpression)
{
    struct FCase
    {
        const char* What;
        FCompileFn Fn;
        const char* Error;
    };
    const FCase Cases[] = {
        {"mismatched vector sizes",
         [](FMaterialCompiler* C) { return C->Add(C->Constant2(1, 1), C->Constant3(1, 1, 1)); },
         "Material M_Test, EmissiveColor: cannot combine vec2 and vec3"},
        {"mask past the vector",
         [](FMaterialCompiler* C) { return C->ComponentMask(C->Constant2(1, 1), false, false, true, false); },
         "mask takes component B of a vec2"},
        {"mask of nothing",
         [](FMaterialCompiler* C)
         { return C->ComponentMask(C->Constant3(1, 1, 1), false, false, false, false); },
         "mask takes no component"},
        {"append past four",
         [](FMaterialCompiler* C) { return C->AppendVector(C->Constant3(1, 1, 1), C->Constant2(1, 1)); },
         "appending vec3 and vec2 makes 5 components"},
        {"if on vectors",
         [](FMaterialCompiler* C)
         { return C->If(C->Constant2(1, 1), C->Constant(1), C->Constant(1), INDEX_NONE, C->Constant(0)); },
         "If compares scalars only"},
        {"lerp alpha of another size",
         [](FMaterialCompiler* C)
         { return C->Lerp(C->Constant3(0, 0, 0), C->Constant3(1, 1, 1), C->Constant2(0.5f, 0.5f)); },
         "lerp alpha of vec2 for values of vec3"},
        {"sampling a number",
         [](FMaterialCompiler* C) { return C->TextureSample(C->Constant(1), C->TextureCoordinate(0)); },
         "sampling something that is not a texture"},
        {"texture coordinate 4", [](FMaterialCompiler* C) { return C->TextureCoordinate(4); },
         "texture coordinate 4 of at most 3"},
        {"arithmetic on a texture",
         [](FMaterialCompiler* C) { return C->Mul(C->Texture(nullptr), C->Constant(2)); },
         "arithmetic on a texture"},
        {"not a number", [](FMaterialCompiler* C) { return C->Constant(std::nanf("")); },
         "a constant that is not a finite number"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        TArray<FString> Errors;
        EXPECT_EQ(EmissiveOf(C.Fn, &Errors), "failed");
        ASSERT_FALSE(Errors.empty());
        EXPECT_NE(Errors[0].InStr(FString::FromUtf8(C.Error)), -1) << Errors[0].ToUtf8();
    }
}

// An expression reached twice compiles once; one that reaches itself is an
// error naming it instead of a stack overflow.
TEST(MaterialCompilerTest, SharedExpressionsCompileOnceAndLoopsAreErrors)
{
    int32 Compiles = 0;
    const int Key = 0;
    std::string Code = EmissiveOf(
        [&](FMaterialCompiler* C)
        {
            auto Shared = [&]
            {
                return C->CallExpression(&Key, TEXT("Multiply_0"),
                                         [&]
                                         {
                                             ++Compiles;
                                             return C->Mul(C->VertexColor(), C->Constant(2));
                                         });
            };
            return C->ComponentMask(C->Add(Shared(), Shared()), true, true, true, false);
        });
    EXPECT_EQ(Compiles, 1);
    EXPECT_NE(Code.find("vec4 Local3 = (Local2 + Local2);"), std::string::npos) << Code;

    TArray<FString> Errors;
    std::function<int32(FMaterialCompiler*)> Self;
    Self = [&](FMaterialCompiler* C)
    { return C->CallExpression(&Key, TEXT("Add_1"), [&] { return C->Add(Self(C), C->Constant(1)); }); };
    EXPECT_EQ(EmissiveOf(Self, &Errors), "failed");
    ASSERT_FALSE(Errors.empty());
    EXPECT_EQ(Errors[0], TEXT("Material M_Test, expression Add_1: the graph loops back to Add_1"));
}

TEST(MaterialCompilerTest, UniformsAreSharedAndDependencyDepthCountsSamples)
{
    FMaterialCompilationOutput Out;
    const FName Color(TEXT("Color"));
    EmissiveOf(
        [&](FMaterialCompiler* C)
        {
            const int32 A = C->VectorParameter(Color, FLinearColor(1, 0, 0, 1));
            const int32 B = C->VectorParameter(Color, FLinearColor(1, 0, 0, 1));
            // A sample whose coordinates come from another sample: depth 2.
            const int32 First = C->TextureSample(C->Texture(nullptr), C->TextureCoordinate(0));
            const int32 Second =
                C->TextureSample(C->Texture(nullptr), C->ComponentMask(First, true, true, false, false));
            return C->ComponentMask(C->Mul(C->Add(A, B), Second), true, true, true, false);
        },
        nullptr, &Out);
    EXPECT_EQ(Out.UniformVectorExpressions.size(), 1u);
    EXPECT_EQ(Out.UniformTextureExpressions.size(), 1u);
    EXPECT_EQ(Out.MaxTextureDependencyLength, 2);
    EXPECT_NE(Out.MaterialCode.find("uniform vec4 MaterialVector_0;\nuniform sampler2D MaterialTexture_0;\n"),
              std::string::npos);
    EXPECT_NE(Out.MaterialCode.find("vec3 GetMaterialEmissiveColor(FMaterialPixelParameters Parameters)"),
              std::string::npos);
    EXPECT_NE(
        Out.MaterialCode.find("float GetMaterialSpecularPower(FMaterialPixelParameters Parameters)\n{\n    "
                              "return 15.0;\n}"),
        std::string::npos);
}

// The depth-biased operations: their chunk types, the scene textures they
// declare, the helper file after those declarations, and one sample of
// their own in the dependency depth.
TEST(MaterialCompilerTest, DepthBiasedOperationsReadTheSceneBehindThePixel)
{
    struct FCase
    {
        const char* What;
        FCompileFn Fn;
        const char* Code;
        bool bSceneColour;
    };
    const FCase Cases[] = {
        {"alpha of a sample's red",
         [](FMaterialCompiler* C)
         {
             const int32 Red = C->ComponentMask(
                 C->TextureSample(C->Texture(nullptr), C->TextureCoordinate(0)), true, false, false, false);
             return C->DepthBiasedAlpha(Red, C->Constant(0.5f), C->Constant(2));
         },
         "    vec4 Local2 = texture(MaterialTexture_0, Parameters.TexCoords[0]);\n    float Local3 = "
         "Local2.x;\n"
         "    float Local6 = DepthBiasedAlpha(Parameters,Local3,0.5,2.0);\n    vec3 Local7 = "
         "vec3(Local6);\n|Local7",
         false},
        {"blend of a colour",
         [](FMaterialCompiler* C)
         { return C->DepthBiasedBlend(C->Constant3(1, 0, 0), C->Constant(0.5f), C->PixelDepth()); },
         "    vec3 Local3 = DepthBiasedBlend(Parameters,vec3(1.0, 0.0, "
         "0.0),0.5,GetPixelDepth(Parameters));\n|Local3",
         true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        FMaterialCompilationOutput Out;
        EXPECT_EQ(EmissiveOf(C.Fn, nullptr, &Out), C.Code);
        EXPECT_TRUE(Out.bUsesSceneDepth);
        EXPECT_EQ(Out.bUsesSceneColor, C.bSceneColour);
        EXPECT_EQ(Out.MaxTextureDependencyLength, C.bSceneColour ? 1 : 2);
        const size_t Depth = Out.MaterialCode.find("uniform sampler2D SceneDepthTexture;");
        const size_t Helpers = Out.MaterialCode.find("#include \"MaterialDepthBias.glsl\"");
        ASSERT_NE(Helpers, std::string::npos);
        EXPECT_LT(Depth, Helpers);
    }
    TArray<FString> Errors;
    EXPECT_EQ(
        EmissiveOf([](FMaterialCompiler* C)
                   { return C->DepthBiasedAlpha(C->Texture(nullptr), C->Constant(0.5f), C->Constant(1)); },
                   &Errors),
        "failed");
    ASSERT_FALSE(Errors.empty());
    EXPECT_NE(Errors[0].ToUtf8().find("DepthBiasedAlpha of a texture"), std::string::npos)
        << Errors[0].ToUtf8();
}

// Time follows the context, or the override hook when it answers anything but -1.
TEST(MaterialCompilerTest, MaterialTimeTakesTheOverrideUnlessItIsMinusOne)
{
    static float Override = -1.0f;
    SetMaterialTimeOverrideHook([] { return Override; });
    FMaterialRenderContext Context;
    Context.CurrentTime = 3.0f;
    Context.CurrentRealTime = 4.0f;
    FLinearColor Time, Real;
    const float Overrides[] = {-1.0f, 0.0f, 7.5f};
    const float WantTime[] = {3.0f, 0.0f, 7.5f};
    const float WantReal[] = {4.0f, 0.0f, 7.5f};
    for (int I = 0; I < 3; ++I)
    {
        Override = Overrides[I];
        FMaterialUniformExpressionTime().GetNumberValue(Context, Time);
        FMaterialUniformExpressionRealTime().GetNumberValue(Context, Real);
        EXPECT_EQ(Time.R, WantTime[I]) << Override;
        EXPECT_EQ(Real.R, WantReal[I]) << Override;
    }
    SetMaterialTimeOverrideHook(nullptr);
}

// ---------------------------------------------------------------------------
// Shader maps.

class FTestVertexFactoryType final : public FShaderVertexFactoryType
{
public:
    const TCHAR* GetName() const override { return TEXT("FTestVertexFactory"); }
    const TCHAR* GetShaderFilename() const override { return TEXT("TestVertexFactory.glsl"); }
    // Only the test's own shader types.
    bool ShouldCache(EShaderPlatform, const FMaterial* Material, const FShaderType* Type) const override
    {
        return Type->GetName().StartsWith(TEXT("TTestMesh")) && (!bOpaqueOnly || !Material->IsTranslucent());
    }
    void ModifyCompilationEnvironment(EShaderPlatform, FShaderCompilerEnvironment& Env) const override
    {
        Env.SetDefine("TEST_FACTORY", Define);
    }
    bool bOpaqueOnly = false;
    int32 Define = 1;
};

template <int32 Kind> class TTestMeshShader : public FMeshMaterialShader
{
    DECLARE_SHADER_TYPE(TTestMeshShader, MeshMaterial);

public:
    TTestMeshShader() = default;
    explicit TTestMeshShader(const FMeshMaterialShaderCompiledInitializer& I) : FMeshMaterialShader(I) {}
    // Only for the test's vertex factory.
    static bool ShouldCache(EShaderPlatform, const FMaterial*, const FShaderVertexFactoryType* VF)
    {
        return FString(VF->GetName()) == TEXT("FTestVertexFactory");
    }
};
IMPLEMENT_SHADER_TYPE_NAMED(template <>, TTestMeshShader<0>, TEXT("TTestMeshShaderEngine"),
                            TEXT("TestMesh.glsl"), TEXT("Main"), SF_Pixel, 502, 0, 0)
IMPLEMENT_SHADER_TYPE_NAMED(template <>, TTestMeshShader<1>, TEXT("TTestMeshShaderVFXDesaturation"),
                            TEXT("TestMesh.glsl"), TEXT("Main"), SF_Pixel, 502, 0, 1)
IMPLEMENT_SHADER_TYPE_NAMED(template <>, TTestMeshShader<2>, TEXT("TTestMeshShaderVFXBGColor"),
                            TEXT("TestMesh.glsl"), TEXT("Main"), SF_Pixel, 502, 0, 2)

class MaterialShaderMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Dir.Write("Common.glsl", "float Common_Marker;\n");
        Dir.Write("MaterialTemplate.glsl", "struct FMaterialPixelParameters { vec4 VertexColor; };\n");
        Dir.Write("TestVertexFactory.glsl", "// factory\n");
        Dir.Write("TestMesh.glsl",
                  "#include \"VertexFactory.glsl\"\n#include \"Material.glsl\"\nvoid Main() {}\n");
        CopyEngineShaders(Dir.Path);
        OldDir = GetShaderSourceDirectory();
        SetShaderSourceDirectory(FString::FromUtf8(Dir.Path.string()));
    }
    void TearDown() override { SetShaderSourceDirectory(OldDir); }
    FTestScratchDir Dir;
    FString OldDir;
    FTestVertexFactoryType Factory;
};

// A type of VFXKind k > 0 is made only for materials of kind k or without an asset.
TEST_F(MaterialShaderMapTest, VFXKindTypesServeOnlyTheirMaterials)
{
    struct FCase
    {
        int32 OwnerKind;
        bool bEngine, bDesaturation, bBGColor;
    };
    const FCase Cases[] = {
        {-1, true, true, true}, {0, true, false, false}, {1, true, true, false}, {2, true, false, true}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.OwnerKind);
        FTestMaterial M(nullptr, C.OwnerKind);
        ASSERT_TRUE(M.CacheShaders());
        const FMeshMaterialShaderMap* Map = M.GetShaderMap()->GetMeshShaderMap(&Factory);
        ASSERT_NE(Map, nullptr);
        EXPECT_EQ(Map->HasShader(&TTestMeshShader<0>::StaticType), C.bEngine);
        EXPECT_EQ(Map->GetShaderByName(TEXT("TTestMeshShaderVFXDesaturation")) != nullptr, C.bDesaturation);
        EXPECT_EQ(Map->GetShader<TTestMeshShader<2>>() != nullptr, C.bBGColor);
        EXPECT_TRUE(M.GetShaderMap()->IsComplete(SP_GLSL330, &M));
    }
}

TEST_F(MaterialShaderMapTest, StagesCarryMaterialAndFactoryDefinesAndCode)
{
    FTestMaterial M([](FMaterialCompiler* C) { return C->Constant3(1, 0, 0); }, 0);
    M.Blend = BLEND_Translucent;
    ASSERT_TRUE(M.CacheShaders());
    const FShader* S = M.GetShaderMap()->GetMeshShaderMap(&Factory)->GetShader<TTestMeshShader<0>>();
    ASSERT_NE(S, nullptr);
    const std::string& Text = S->GetSource().Text;
    for (const char* Want : {"#define MATERIALBLENDING_TRANSLUCENT 1\n", "#define MATERIALBLENDING_SOLID 0\n",
                             "#define TEST_FACTORY 1\n", "// factory\n", "return vec3(1.0, 0.0, 0.0);",
                             "void main() { Main(); }"})
        EXPECT_NE(Text.find(Want), std::string::npos) << Want;
    EXPECT_EQ(S->GetSource().Name, TEXT("TTestMeshShaderEngine/FTestVertexFactory/M_Test"));

    // A factory that refuses translucent materials gets no map for them.
    Factory.bOpaqueOnly = true;
    ASSERT_TRUE(M.CacheShaders());
    EXPECT_EQ(M.GetShaderMap()->GetMeshShaderMap(&Factory), nullptr);
    EXPECT_TRUE(M.GetShaderMap()->IsComplete(SP_GLSL330, &M));
}

TEST_F(MaterialShaderMapTest, AMaterialWhoseGraphOrFilesFailHasNoShaderMap)
{
    FLogCapture Errors(NAME_Error);
    FTestMaterial Bad([](FMaterialCompiler* C) { return C->Add(C->Constant2(1, 1), C->Constant3(1, 1, 1)); });
    EXPECT_FALSE(Bad.CacheShaders());
    EXPECT_FALSE(Bad.HasValidShaderMap());
    ASSERT_EQ(Bad.GetCompileErrors().size(), 1u);
    EXPECT_EQ(Errors.Lines.size(), 1u);

    std::filesystem::remove(Dir.Path / "TestVertexFactory.glsl");
    FTestMaterial Good(nullptr, 0);
    EXPECT_FALSE(Good.CacheShaders());
    ASSERT_FALSE(Good.GetCompileErrors().empty());
    EXPECT_NE(Good.GetCompileErrors()[0].InStr(
                  TEXT("Material M_Test, shader TTestMeshShaderEngine for "
                       "FTestVertexFactory: TestMesh.glsl(1): TestVertexFactory.glsl")),
              -1)
        << Good.GetCompileErrors()[0].ToUtf8();
}

// What a material's map made for the test factory: each shader's name,
// text, line map and parameters.
std::string ShaderMapDump(const FMaterial& M, const FShaderVertexFactoryType& Factory)
{
    std::string Out;
    const FMeshMaterialShaderMap* Map = M.GetShaderMap()->GetMeshShaderMap(&Factory);
    if (!Map)
        return "none";
    TArray<FShader*> Shaders;
    Map->GetShaderList(Shaders);
    for (const FShader* S : Shaders)
    {
        Out += S->GetSource().Name.ToUtf8() + "\n" + S->GetSource().Text;
        for (size_t I = 0; I < S->GetSource().Lines.size(); ++I)
            Out += S->GetSource().Lines[I].File.ToUtf8() + ":" + std::to_string(S->GetSource().Lines[I].Line) + " ";
        for (const FShaderParameterInfo& P : S->GetParameterMap().GetParameters())
            Out += "|" + P.Name.ToUtf8() + "," + std::to_string(P.Location) + "," + std::to_string(P.NumBytes) +
                   (P.bSampler ? "s" : "");
        Out += "\n";
    }
    return Out;
}

// A material of the code and defines of one made before takes the kept
// stages; what it gets is what a fresh compile gives, whatever changed.
TEST_F(MaterialShaderMapTest, AKeptShaderMapIsAsAFreshCompileOfTheFilesAsTheyAre)
{
    const auto Fresh = [&](const FTestMaterial& Like)
    {
        ClearShaderStageCache();
        EXPECT_EQ(GetMaterialShaderMapCacheNum(), 0);
        FTestMaterial M(Like.Emissive, Like.OwnerKind);
        M.Blend = Like.Blend;
        M.Name = Like.Name;
        EXPECT_TRUE(M.CacheShaders());
        return ShaderMapDump(M, Factory);
    };
    const FCompileFn Red = [](FMaterialCompiler* C) { return C->Constant3(1, 0, 0); };
    const FCompileFn Green = [](FMaterialCompiler* C) { return C->Constant3(0, 1, 0); };
    FTestScratchDir Other("other");
    struct FCase
    {
        const char* What;
        std::function<void(FTestMaterial&)> Change;
        int32 KeptAfter; // maps kept after the second material
        const char* Shows;
    };
    const FCase Cases[] = {
        {"another material of the same code", [](FTestMaterial& M) { M.Name = TEXT("M_Other"); }, 1,
         "TTestMeshShaderEngine/FTestVertexFactory/M_Other"},
        {"other code", [&](FTestMaterial& M) { M.Emissive = Green; }, 2, "vec3(0.0, 1.0, 0.0)"},
        {"other defines", [](FTestMaterial& M) { M.Blend = BLEND_Translucent; }, 2,
         "#define MATERIALBLENDING_TRANSLUCENT 1\n"},
        {"the factory's defines", [&](FTestMaterial&) { Factory.Define = 2; }, 2, "#define TEST_FACTORY 2\n"},
        {"other stages", [](FTestMaterial& M) { M.OwnerKind = 1; }, 2, "TTestMeshShaderVFXDesaturation/"},
        {"a file it read changed", [&](FTestMaterial&)
         { Dir.Write("TestMesh.glsl", "#include \"VertexFactory.glsl\"\n#include \"Material.glsl\"\n"
                                      "uniform vec4 Glow;\nvoid Main() {}\n"); },
         1, "|Glow,"},
        {"the same files in another directory", [&](FTestMaterial&)
         {
             for (const auto& E : std::filesystem::directory_iterator(Dir.Path))
                 std::filesystem::copy_file(E.path(), Other.Path / E.path().filename());
             SetShaderSourceDirectory(FString::FromUtf8(Other.Path.string()));
         },
         1, "void main() { Main(); }"},
        {"another directory, a file different", [&](FTestMaterial&)
         {
             for (const auto& E : std::filesystem::directory_iterator(Dir.Path))
                 std::filesystem::copy_file(E.path(), Other.Path / E.path().filename());
             Other.Write("TestVertexFactory.glsl", "// other factory\n");
             SetShaderSourceDirectory(FString::FromUtf8(Other.Path.string()));
         },
         1, "// other factory\n"},
    };
    const std::string Original = "#include \"VertexFactory.glsl\"\n#include \"Material.glsl\"\nvoid Main() {}\n";
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Dir.Write("TestMesh.glsl", Original);
        Factory.Define = 1;
        std::filesystem::remove_all(Other.Path);
        std::filesystem::create_directories(Other.Path);
        SetShaderSourceDirectory(FString::FromUtf8(Dir.Path.string()));
        ClearShaderStageCache();
        FTestMaterial First(Red, 0);
        ASSERT_TRUE(First.CacheShaders());
        EXPECT_EQ(GetMaterialShaderMapCacheNum(), 1);

        FTestMaterial Second(Red, 0);
        C.Change(Second);
        ASSERT_TRUE(Second.CacheShaders());
        EXPECT_EQ(GetMaterialShaderMapCacheNum(), C.KeptAfter);
        const std::string Kept = ShaderMapDump(Second, Factory);
        EXPECT_NE(Kept.find(C.Shows), std::string::npos) << Kept;
        EXPECT_EQ(Kept, Fresh(Second));
    }
    SetShaderSourceDirectory(FString::FromUtf8(Dir.Path.string()));
}

// A map with a stage that failed is not kept: each load reports the failure
// as the first did, and one after the file is back succeeds.
TEST_F(MaterialShaderMapTest, AFailedShaderMapIsNotKept)
{
    ClearShaderStageCache();
    std::filesystem::rename(Dir.Path / "TestVertexFactory.glsl", Dir.Path / "Away.glsl");
    TArray<FString> First;
    for (int32 Load = 0; Load < 2; ++Load)
    {
        SCOPED_TRACE(Load);
        FTestMaterial M(nullptr, 0);
        EXPECT_FALSE(M.CacheShaders());
        ASSERT_FALSE(M.GetCompileErrors().empty());
        if (Load == 0)
            First = M.GetCompileErrors();
        EXPECT_EQ(M.GetCompileErrors(), First);
        EXPECT_EQ(GetMaterialShaderMapCacheNum(), 0);
    }
    std::filesystem::rename(Dir.Path / "Away.glsl", Dir.Path / "TestVertexFactory.glsl");
    FTestMaterial M(nullptr, 0);
    EXPECT_TRUE(M.CacheShaders());
    EXPECT_EQ(GetMaterialShaderMapCacheNum(), 1);
    EXPECT_NE(ShaderMapDump(M, Factory).find("// factory\n"), std::string::npos);
}

// The material's uniforms are set from the proxy chain at each draw: a new
// value is uploaded without compiling anything again.
TEST_F(MaterialShaderMapTest, MaterialParametersComeFromTheProxyChainEachDraw)
{
    auto Owned = std::make_unique<FRecordingRHI>();
    FRecordingRHI* Recorder = Owned.get();
    RHIInit(std::move(Owned));
    {
        const FName Color(TEXT("Color"));
        FTestMaterial M(
            [&](FMaterialCompiler* C) {
                return C->ComponentMask(C->VectorParameter(Color, FLinearColor(0, 0, 1, 1)), true, true, true,
                                        false);
            });
        Dir.Write("TestMesh.glsl",
                  "#include \"VertexFactory.glsl\"\n#include \"Material.glsl\"\nout vec4 OutColor;\n"
                  "void Main() { OutColor = vec4(1.0); }\n");
        ASSERT_TRUE(M.CacheShaders());
        const auto* PS = static_cast<const FMeshMaterialShader*>(
            M.GetShaderMap()->GetMeshShaderMap(&Factory)->GetShader<TTestMeshShader<0>>());
        FString Error;
        FVertexShaderRHIRef VS = RHICreateVertexShader(TEXT("VS"), "void main() {}", Error);
        FVertexDeclarationRHIRef Decl = RHICreateVertexDeclaration({{0, 0, VET_Float2, VEU_Position, 0}});
        FBoundShaderStateRHIRef State = RHICreateBoundShaderState(Decl, VS, PS->GetPixelShader(), Error);
        ASSERT_TRUE(State);
        RHISetBoundShaderState(State);

        struct FProxy final : FMaterialRenderProxy
        {
            const FMaterial* Material = nullptr;
            const FMaterial* GetMaterial() const override { return Material; }
            bool GetVectorValue(FName, FLinearColor*, const FMaterialRenderContext&) const override
            {
                return false;
            }
            bool GetScalarValue(FName, float*, const FMaterialRenderContext&) const override { return false; }
            bool GetTextureValue(FName, const FTexture**, const FMaterialRenderContext&) const override
            {
                return false;
            }
        } Base;
        Base.Material = &M;
        FColoredMaterialRenderProxy Red(&Base, FLinearColor(1, 0, 0, 1));
        FColoredMaterialRenderProxy Green(&Base, FLinearColor(0, 1, 0, 1));
        Recorder->TakeLines();
        PS->SetMaterialParameters(State, &Base, FMaterialRenderContext());
        PS->SetMaterialParameters(State, &Red, FMaterialRenderContext());
        PS->SetMaterialParameters(State, &Green, FMaterialRenderContext());
        const TArray<std::string> Lines = Recorder->TakeLines();
        TArray<std::string> Sets;
        for (const std::string& L : Lines)
            if (L.find("MaterialVector_0") != std::string::npos)
                Sets.push_back(L.substr(L.find("MaterialVector_0")));
        const TArray<std::string> Expected = {"MaterialVector_0 0,0,1,1", "MaterialVector_0 1,0,0,1",
                                              "MaterialVector_0 0,1,0,1"};
        EXPECT_EQ(Sets, Expected);
        for (const std::string& L : Lines)
            EXPECT_FALSE(L.rfind("Create", 0) == 0 && L.find("Shader") != std::string::npos)
                << L; // no recompile
    }
    RHIExit();
}

TEST(TextureResourceTest, MipChainsThatDoNotFitAreRefused)
{
    auto Mip = [](uint32 X, uint32 Y) { return FTexture2DMipData{X, Y, TArray<uint8>(size_t(X) * Y * 4)}; };
    struct FCase
    {
        const char* What;
        TArray<FTexture2DMipData> Mips;
        const char* Error;
    };
    FTexture2DMipData Short = Mip(4, 4);
    Short.Data.pop_back();
    const FCase Cases[] = {
        {"no mips", {}, "no mips"},
        {"zero size", {Mip(0, 4)}, "mip 0 is 0x4"},
        {"second mip not half", {Mip(8, 8), Mip(3, 4)}, "mip 1 is 3x4, expected 4x4"},
        {"data too short", {Short}, "mip 0 has 63 bytes, expected 64"},
        {"too large", {Mip(16384, 1)}, "mip 0 is 16384x1"},
    };
    for (const FCase& C : Cases)
    {
        FString Error;
        EXPECT_FALSE(ValidateTextureMips(PF_A8R8G8B8, C.Mips, Error)) << C.What;
        EXPECT_NE(Error.InStr(FString::FromUtf8(C.Error)), -1) << C.What << ": " << Error.ToUtf8();
    }
    FString Error;
    EXPECT_TRUE(ValidateTextureMips(PF_A8R8G8B8, {Mip(4, 2), Mip(2, 1), Mip(1, 1)}, Error)) << Error.ToUtf8();
}
} // namespace
