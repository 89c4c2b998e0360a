/*
 * Builds VFX material expression nodes and compares the shader text, parameters, scene-texture
 * flags and error messages they compile to with fixed expectations. A node becomes the root of
 * FExpressionMaterial, which routes it into the emissive colour; CompileEmissive runs the compiler
 * on that material and flattens the result into strings that Has and HasUniform search. The
 * fixture's SetUp must run before a test makes nodes, since it touches the node classes and then
 * initialises them. Other tests check captions, outputs, reference swaps and class identity,
 * import the sample materials from disk, build real shaders, and reload a saved package under
 * different licensee versions.
 */
#include "Development/Src/VFX/Particle/VFXMaterialExpressions.h"
#include "Platform/Core/ByteOrder.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Core/Object/TextAsset.h"
#include "Platform/Engine/Texture2D.h"
#include "Tests/Platform/Engine/ParticleTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace
{
// A material whose emissive colour is one expression.
class FExpressionMaterial final : public FMaterial
{
public:
    // Root is held as a plain pointer and is not owned, so the node must outlive the material.
    explicit FExpressionMaterial(UMaterialExpression* InRoot) : Root(InRoot) {}
    int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* C) const override
    {
        // Only the emissive colour goes through the node under test. Every other property takes
        // its default, so a material needs nothing but this one expression.
        if (Property == MP_EmissiveColor)
            return Root->CompileCached(C);
        return CompilePropertyDefault(Property, C);
    }
    FString GetFriendlyName() const override { return TEXT("M_VFX"); }
    EBlendMode GetBlendMode() const override { return BLEND_Opaque; }
    EMaterialLightingModel GetLightingModel() const override { return MLM_Unlit; }
    UMaterialExpression* Root;
};

class VFXMaterialExpressionsTest : public FParticleTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the StaticClass calls, and StaticInitClasses last, so
        // that one call comes after all the listed classes have been touched. A new VFX node class
        // used here belongs in the list above that call.
        FParticleTest::SetUp();
        UMaterialExpressionVFXStatus::StaticClass();
        UMaterialExpressionVFXStatusID::StaticClass();
        UMaterialExpressionVFXBGColor::StaticClass();
        UMaterialExpressionVFXBGColorAlpha::StaticClass();
        UMaterialExpressionVFXColor::StaticClass();
        UMaterialExpressionVFXVector::StaticClass();
        UMaterialExpressionVFXConstant::StaticClass();
        UMaterialExpressionVFXPanner::StaticClass();
        UMaterialExpressionVFXParticleSubUV::StaticClass();
        UMaterialExpressionVFXMeshSubUV::StaticClass();
        UMaterialExpressionVFXEffectSubUV::StaticClass();
        UMaterialExpressionVFXSceneTexture::StaticClass();
        UMaterialExpressionVFXTrailBlurTexture::StaticClass();
        UMaterialExpressionVFXBlurMask::StaticClass();
        UMaterialExpressionVFXDepthBiasedAlpha::StaticClass();
        UMaterialExpressionVFXDepthBiasedBlend::StaticClass();
        UMaterialExpressionVFXDepthBiasBlend::StaticClass();
        UObject::StaticInitClasses();
    }
    // Nodes are created unnamed in the transient package, so repeated calls give separate objects
    // and no test has to delete them.
    template <class T> T* Make() { return ConstructObject<T>(GetTransientPackage()); }

    // "locals|code" of the emissive colour, and the parameters it reads.
    struct FCompiled
    {
        bool bOk = false;
        std::string Code;
        // Each entry is the Describe() text of one uniform, kind first and then name, as in
        // "ScalarParameter Glow".
        TArray<std::string> Uniforms;
        // Messages in the order the compiler gave them; the tests look at the first.
        TArray<FString> Errors;
    };
    // The material and the compiler output are locals that end with this call. The result holds
    // only copied text, so it can be kept and compared after later compiles.
    static FCompiled CompileEmissive(UMaterialExpression* Root)
    {
        FExpressionMaterial M(Root);
        FMaterialCompilationOutput Out;
        FCompiled R;
        R.bOk = CompileMaterialCode(M, Out, R.Errors);
        // An intrinsic call may sit in a local that the final expression merely names, so both
        // strings are joined and one search covers them. The bar keeps a match from running across
        // the seam.
        R.Code = Out.PropertyLocals[MP_EmissiveColor] + "|" + Out.PropertyCode[MP_EmissiveColor];
        // Despite its name the list also carries scalar parameters, which is why "ScalarParameter"
        // entries can be looked up in it.
        for (const auto& E : Out.UniformVectorExpressions)
            R.Uniforms.push_back(E->Describe().ToUtf8());
        return R;
    }
    // Case-sensitive substring search: expected parts must match the generated spacing exactly, as
    // in " ? " or " == ".
    static bool Has(const std::string& Text, const std::string& Part)
    {
        return Text.find(Part) != std::string::npos;
    }
    // Compares whole strings, unlike Has: "VectorParameter Tint" is found, "Tint" alone is not.
    static bool HasUniform(const FCompiled& C, const std::string& Name)
    {
        return std::find(C.Uniforms.begin(), C.Uniforms.end(), Name) != C.Uniforms.end();
    }
    // The default a compiled material gives the scalar parameter Name (NaN when it reads none).
    static float ScalarDefault(UMaterialExpression* Root, const TCHAR* Name)
    {
        FExpressionMaterial M(Root);
        FMaterialCompilationOutput Out;
        TArray<FString> Errors;
        // The compile result is not looked at here; the caller has already asserted that the same
        // node compiles.
        CompileMaterialCode(M, Out, Errors);
        // The list mixes several kinds of uniform, so the cast picks out the scalar parameters
        // before names are compared.
        for (const auto& E : Out.UniformVectorExpressions)
            if (auto* Scalar = dynamic_cast<const FMaterialUniformExpressionScalarParameter*>(E.get()))
                if (Scalar->ParameterName == FName(Name))
                    return Scalar->DefaultValue;
        // NaN equals nothing, so a missing parameter fails any equality check. Returning 0 would
        // let a node pass whose expected default is 0.
        return std::numeric_limits<float>::quiet_NaN();
    }
};
} // namespace

// Each node reads its fixed parameters and compiles to its intrinsic; an
// unconnected input is a float3 of zeros.
TEST_F(VFXMaterialExpressionsTest, NodesCompileToTheirIntrinsicsOverTheirParameters)
{
    // One row per node. Code lists substrings that must all occur and Uniforms whole descriptions
    // that must all be present; an empty list checks nothing. Make is a function, so each node is
    // built only when the loop reaches its row.
    struct FCase
    {
        const char* What;
        std::function<UMaterialExpression*()> Make;
        TArray<std::string> Code;
        TArray<std::string> Uniforms;
    };
    const FCase Cases[] = {
        {"status",
         [&] { return static_cast<UMaterialExpression*>(Make<UMaterialExpressionVFXStatus>()); },
         {"GetVFXStatus(Parameters.TangentCameraVector,", "vec3(0.0, 0.0, 0.0)"},
         {"ScalarParameter VFXStatusFlag", "VectorParameter VFXStatusFresnelParam",
          "ScalarParameter VFXStatusFresnelExponent", "VectorParameter VFXStatusColorParam",
          "ScalarParameter VFXStatusClampMin", "ScalarParameter VFXStatusPercent"}},
        {"status by id",
         [&]
         {
             // The name given to the node turns into a scalar parameter read beside the fixed
             // VFXIDCheck, and " ? " shows that the generated code selects between two values.
             auto* N = Make<UMaterialExpressionVFXStatusID>();
             N->ParameterName = FName(TEXT("UnitId"));
             return static_cast<UMaterialExpression*>(N);
         },
         {"GetVFXStatus(", " ? "},
         {"ScalarParameter UnitId", "ScalarParameter VFXIDCheck", "ScalarParameter VFXStatusFlag"}},
        {"background colour",
         [&] { return static_cast<UMaterialExpression*>(Make<UMaterialExpressionVFXBGColor>()); },
         {"GetVFXBGColor(", "vec3(0.0, 0.0, 0.0)"},
         {"ScalarParameter VFXBGColorFlag", "VectorParameter VFXBGColorAddParam",
          "VectorParameter VFXBGColorMulParam"}},
        {"background alpha",
         [&] { return static_cast<UMaterialExpression*>(Make<UMaterialExpressionVFXBGColorAlpha>()); },
         {" ? "},
         {"ScalarParameter VFXBGColorFlag", "ScalarParameter VFXBGColorAlphaParam"}},
        {"map colour ignores its own name",
         [&]
         {
             // The name is set on purpose although the row expects VFXMapColor, so a node that
             // used its own name would miss the expected uniform.
             auto* N = Make<UMaterialExpressionVFXColor>();
             N->ParameterName = FName(TEXT("Mine"));
             return static_cast<UMaterialExpression*>(N);
         },
         {},
         {"VectorParameter VFXMapColor"}},
        {"vector",
         [&]
         {
             // In contrast to the map colour, this node's parameter does take the name set on it.
             auto* N = Make<UMaterialExpressionVFXVector>();
             N->ParameterName = FName(TEXT("Tint"));
             return static_cast<UMaterialExpression*>(N);
         },
         {},
         {"VectorParameter Tint"}},
        {"constant",
         [&]
         {
             auto* N = Make<UMaterialExpressionVFXConstant>();
             N->ParameterName = FName(TEXT("Glow"));
             return static_cast<UMaterialExpression*>(N);
         },
         {},
         {"ScalarParameter Glow"}},
    };
    for (const FCase& C : Cases)
    {
        const FCompiled R = CompileEmissive(C.Make());
        // A failed compile ends the whole test, as the text checks below would mean nothing; those
        // use EXPECT and so report every mismatch. The message tests Errors for emptiness before
        // reading its first entry.
        ASSERT_TRUE(R.bOk) << C.What << ": " << (R.Errors.empty() ? "" : R.Errors[0].ToUtf8());
        for (const std::string& Part : C.Code)
            EXPECT_TRUE(Has(R.Code, Part)) << C.What << ": " << Part << " in " << R.Code;
        for (const std::string& Name : C.Uniforms)
            EXPECT_TRUE(HasUniform(R, Name)) << C.What << ": " << Name;
    }
    // The map colour node never reads a parameter of its own name.
    auto* Color = Make<UMaterialExpressionVFXColor>();
    Color->ParameterName = FName(TEXT("Mine"));
    // The table can only require names, not forbid them, so the absence of "Mine" is checked apart
    // from it.
    EXPECT_FALSE(HasUniform(CompileEmissive(Color), "VectorParameter Mine"));
}

// Covers both directions of a connection: a constant must travel into the generated call, and a
// failure below an input must travel up to the material.
TEST_F(VFXMaterialExpressionsTest, ConnectedInputsFeedTheIntrinsicAndTheirErrorsFailTheCompile)
{
    auto* Normal = Make<UMaterialExpressionConstant3Vector>();
    // Only B is set, so the expected text is vec3(0.0, 0.0, 1.0). That differs from the zeros of
    // an unconnected input, which proves that the connection was read.
    Normal->B = 1.0f;
    auto* Status = Make<UMaterialExpressionVFXStatus>();
    Status->Input.Expression = Normal;
    const FCompiled Good = CompileEmissive(Status);
    ASSERT_TRUE(Good.bOk);
    EXPECT_TRUE(Has(Good.Code, "vec3(0.0, 0.0, 1.0)")) << Good.Code;

    // A texture where a colour belongs: the input's error fails the node.
    auto* Bad = Make<UMaterialExpressionVFXBGColor>();
    auto* Sample = Make<UMaterialExpressionTextureSample>();
    auto* Divide = Make<UMaterialExpressionDivide>();
    Divide->A.Expression = Sample;
    // The failure starts two levels below the root: the divide fails, the background-colour node
    // passes that on, and CompileMaterialCode returns false.
    Bad->Input.Expression = Divide; // B unconnected: the divide does not compile
    const FCompiled Failed = CompileEmissive(Bad);
    EXPECT_FALSE(Failed.bOk);
    // A failed compile must also leave a message, not just a false result.
    EXPECT_FALSE(Failed.Errors.empty());
}

// Checks the parts of the nodes an editor user meets: caption text, output pins, and inputs that
// follow a replaced node.
TEST_F(VFXMaterialExpressionsTest, CaptionsOutputsAndReferenceSwaps)
{
    auto* Id = Make<UMaterialExpressionVFXStatusID>();
    Id->ParameterName = FName(TEXT("UnitId"));
    auto* Color = Make<UMaterialExpressionVFXColor>();
    Color->ParameterName = FName(TEXT("Map"));
    // Only R and A are set, so the caption must read (0.5,0,0,1), which shows the component order
    // and that whole numbers are printed without decimals.
    Color->DefaultR = 0.5f;
    Color->DefaultA = 1.0f;
    auto* Vector = Make<UMaterialExpressionVFXVector>();
    Vector->ParameterName = FName(TEXT("Tint"));
    Vector->DefaultG = 0.25f;
    // This node gets no name, so its caption goes from the label straight to the value with no
    // quoted part.
    auto* Constant = Make<UMaterialExpressionVFXConstant>();
    Constant->DefaultValue = 1.5f;
    const std::pair<UMaterialExpression*, std::string> Captions[] = {
        {Make<UMaterialExpressionVFXStatus>(), "VFXStatus"},
        {Id, "VFXStatusID 'UnitId'"},
        {Make<UMaterialExpressionVFXBGColor>(), "VFXBGColor"},
        {Make<UMaterialExpressionVFXBGColorAlpha>(), "VFXBGColorAlpha"},
        {Color, "VFXColor 'Map' (0.5,0,0,1)"},
        {Vector, "VFXVector 'Tint' (0,0.25,0,0)"},
        {Constant, "VFXConstant (1.5)"},
    };
    for (const auto& [Node, Caption] : Captions)
        EXPECT_EQ(Node->GetCaption().ToUtf8(), Caption);

    const auto Status = Make<UMaterialExpressionVFXStatus>()->GetOutputs();
    ASSERT_EQ(Status.size(), 1u);
    // The status node offers one output that masks red, green and blue together and leaves alpha
    // out.
    EXPECT_TRUE(Status[0].bMask && Status[0].R && Status[0].G && Status[0].B && !Status[0].A);
    const auto Five = Color->GetOutputs();
    // The size is asserted first because the next check reads index 4.
    ASSERT_EQ(Five.size(), 5u);
    EXPECT_TRUE(Five[4].A && !Five[4].R); // the last is alpha alone
    EXPECT_EQ(Vector->GetOutputs().size(), 5u);

    auto* From = Make<UMaterialExpressionConstant>();
    auto* To = Make<UMaterialExpressionConstant>();
    auto* Other = Make<UMaterialExpressionConstant>();
    auto* Node = Make<UMaterialExpressionVFXBGColor>();
    Node->Input.Expression = From;
    // A swap whose source is not connected must leave the input alone. It runs before the real
    // swap, while From is still in place to show it.
    Node->SwapReferenceTo(Other, To);
    EXPECT_EQ(Node->Input.Expression, From);
    Node->SwapReferenceTo(From, To);
    EXPECT_EQ(Node->Input.Expression, To);
}

// The sample materials: a character of kind 1, a ground of kind 2 and an
// effect of kind 0 whose status and background-colour nodes compile.
TEST_F(VFXMaterialExpressionsTest, SampleMaterialsCarryTheirKindsAndCompile)
{
    // The second value is the VFXKind expected on the imported material; only the row with kind 0
    // also has its generated code searched.
    const std::pair<const char*, uint8> Rows[] = {
        {"M_VFXCharacter.t3d", 1}, {"M_VFXGround.t3d", 2}, {"M_VFXEffect.t3d", 0}};
    for (const auto& [File, Kind] : Rows)
    {
        // Opened in binary so that line ends reach the importer as stored. A file that cannot be
        // opened leaves Text empty.
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Materials/" + File, std::ios::binary);
        std::stringstream Text;
        Text << In.rdbuf();
        FString Error;
        auto* Material = Cast<UMaterial>(ImportText(Text.str(), &Error));
        // Stops the test on a null material, since the checks below read through the pointer.
        ASSERT_NE(Material, nullptr) << File << ": " << Error.ToUtf8();
        EXPECT_EQ(Material->VFXKind, Kind) << File;
        FMaterialCompilationOutput Out;
        TArray<FString> Errors;
        ASSERT_TRUE(CompileMaterialCode(*Material->GetMaterialResource(), Out, Errors))
            << File << ": " << (Errors.empty() ? "" : Errors[0].ToUtf8());
        if (Kind == 0)
        {
            // Locals and code are joined because the call may stand in either one.
            EXPECT_TRUE(Has(Out.PropertyLocals[MP_EmissiveColor] + Out.PropertyCode[MP_EmissiveColor],
                            "GetVFXBGColor("));
            EXPECT_TRUE(Has(Out.PropertyLocals[MP_EmissiveColor] + Out.PropertyCode[MP_EmissiveColor],
                            "GetVFXStatus("));
        }
    }
}

// The texture nodes: their samples and blends, and their errors without a texture.
TEST_F(VFXMaterialExpressionsTest, TextureAndSceneNodesCompileOrNameTheMissingTexture)
{
    // The texture is only constructed and never given image data: compiling a node needs the
    // reference, not the pixels.
    UTexture2D* Texture = ConstructObject<UTexture2D>(GetTransientPackage(), FName(TEXT("T_SubUV")));
    // The generic parameter lets one helper set ParameterName and Texture on different node
    // classes, and the cast gives the table a common pointer type. Every node it returns shares
    // the same texture and the name "Sheet".
    auto Named = [&](auto* Node)
    {
        Node->ParameterName = FName(TEXT("Sheet"));
        Node->Texture = Texture;
        return static_cast<UMaterialExpression*>(Node);
    };
    // Here the nodes are built along with the table, before the first compile, and each row also
    // carries the expected caption.
    struct FCase
    {
        const char* What;
        UMaterialExpression* Node;
        const char* Caption;
        TArray<std::string> Code;
        TArray<std::string> Uniforms;
    };
    auto* Panner = Make<UMaterialExpressionVFXPanner>();
    // A nonzero speed gives the panner an offset that moves with time, looked for as an added term
    // and the "Time" uniform.
    Panner->SpeedX = 0.5f;
    // In GLSL mix( is a linear blend and texture( a sample. The particle and effect nodes must
    // show a blend, while the mesh node is checked for a sample and for its scale and offset
    // parameters.
    const FCase Cases[] = {
        {"panner", Panner, "VFXPanner", {"+"}, {"Time"}},
        {"particle sub-UV",
         Named(Make<UMaterialExpressionVFXParticleSubUV>()),
         "VFXParticleSubUV 'Sheet'",
         {"mix("},
         {}},
        {"mesh sub-UV",
         Named(Make<UMaterialExpressionVFXMeshSubUV>()),
         "VFXMeshSubUV 'Sheet'",
         {"texture("},
         {"VectorParameter TextureScaleParameter", "VectorParameter TextureOffsetParameter"}},
        {"effect sub-UV",
         Named(Make<UMaterialExpressionVFXEffectSubUV>()),
         "VFXEffectSubUV 'Sheet'",
         {"mix("},
         {"VectorParameter TextureScaleParameter"}},
        {"scene texture",
         Make<UMaterialExpressionVFXSceneTexture>(),
         "VFX Scene Texture",
         {"SceneColorTexture"},
         {}},
        {"trail blur",
         Make<UMaterialExpressionVFXTrailBlurTexture>(),
         "VFXTrailBlurTex",
         {"SceneColorTexture"},
         {"VectorParameter VFXTrailBlurParam"}},
    };
    for (const FCase& C : Cases)
    {
        // Captions are checked before the compile, so they are still reported for a node that then
        // fails to compile.
        EXPECT_EQ(C.Node->GetCaption().ToUtf8(), C.Caption);
        const FCompiled R = CompileEmissive(C.Node);
        ASSERT_TRUE(R.bOk) << C.What << ": " << (R.Errors.empty() ? "" : R.Errors[0].ToUtf8());
        for (const std::string& Part : C.Code)
            EXPECT_TRUE(Has(R.Code, Part)) << C.What << ": " << Part << " in " << R.Code;
        for (const std::string& Name : C.Uniforms)
            EXPECT_TRUE(HasUniform(R, Name)) << C.What << ": " << Name;
    }

    // Left with neither name nor texture, whereas the mesh node below gets a name but no texture:
    // its message must quote 'Sheet', the particle node's has no name to quote.
    auto* Particle = Make<UMaterialExpressionVFXParticleSubUV>();
    auto* Mesh = Make<UMaterialExpressionVFXMeshSubUV>();
    Mesh->ParameterName = FName(TEXT("Sheet"));
    // The blur mask reports its missing texture under the label TextureSample, not under its own
    // name.
    const std::pair<UMaterialExpression*, std::string> Missing[] = {
        {Particle, "Missing VFXParticleSubUV input texture"},
        {Mesh, "VFXMeshSubUV 'Sheet' missing texture"},
        {Make<UMaterialExpressionVFXBlurMask>(), "TextureSample> Missing input texture"},
    };
    for (const auto& [Node, Message] : Missing)
    {
        const FCompiled R = CompileEmissive(Node);
        EXPECT_FALSE(R.bOk) << Message;
        // Guards the read of the first error on the next line.
        ASSERT_FALSE(R.Errors.empty());
        // Matched as a substring, so the compiler may put more text around the message.
        EXPECT_TRUE(Has(R.Errors[0].ToUtf8(), Message)) << R.Errors[0].ToUtf8();
    }
}

// The depth-biased nodes: each compiles to its soft-edge code under
// "VFXDepthBiasScale" (default 0 only for the biased blend), reads the scene
// textures it needs and is switched off by the parameter.
TEST_F(VFXMaterialExpressionsTest, DepthBiasNodesCompileUnderTheirScaleParameter)
{
    UTexture2D* Texture = ConstructObject<UTexture2D>(GetTransientPackage(), FName(TEXT("T_Soft")));
    auto* Blend = Make<UMaterialExpressionVFXDepthBiasBlend>();
    // Without a texture this node does not compile, so it is set before the table is built.
    Blend->Texture = Texture;
    // Code is the text that marks the soft-edge calculation, ScaleDefault the value expected for
    // VFXDepthBiasScale, and bSceneColour whether the node must also read the scene colour. Scene
    // depth has no field because all three rows need it.
    struct FCase
    {
        UMaterialExpression* Node;
        const char* Caption;
        const char* Code;
        float ScaleDefault;
        bool bSceneColour;
    };
    // The alpha node needs depth alone; both blends need the scene colour as well.
    const FCase Cases[] = {
        {Make<UMaterialExpressionVFXDepthBiasedAlpha>(), "VFXDepthBiasedAlpha",
         "DepthBiasedAlpha(Parameters,", 1.0f, false},
        {Make<UMaterialExpressionVFXDepthBiasedBlend>(), "VFXDepthBiasedBlend",
         "DepthBiasedBlend(Parameters,", 0.0f, true},
        {Blend, "VFXDepthBiasBlend", "GetPixelDepth(Parameters)", 1.0f, true},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Caption);
        EXPECT_EQ(C.Node->GetCaption().ToUtf8(), C.Caption);
        // Compiled by hand instead of through CompileEmissive, because FCompiled does not carry
        // the scene depth and scene colour flags.
        FExpressionMaterial M(C.Node);
        FMaterialCompilationOutput Out;
        TArray<FString> Errors;
        ASSERT_TRUE(CompileMaterialCode(M, Out, Errors)) << Errors[0].ToUtf8();
        const std::string Code = Out.PropertyLocals[MP_EmissiveColor] + Out.PropertyCode[MP_EmissiveColor];
        EXPECT_TRUE(Has(Code, C.Code)) << Code;
        EXPECT_TRUE(Has(Code, " == ")) << "switched off at scale 0: " << Code;
        EXPECT_TRUE(Out.bUsesSceneDepth);
        // Checked in both directions: the alpha node must leave the flag off, since a wrongly set
        // one would claim a texture it does not read.
        EXPECT_EQ(Out.bUsesSceneColor, C.bSceneColour);
        // Compiles the node a second time to read the parameter. Exact comparison is fine because
        // 0 and 1 are exact as floats.
        EXPECT_EQ(ScalarDefault(C.Node, TEXT("VFXDepthBiasScale")), C.ScaleDefault);
    }
}

TEST_F(VFXMaterialExpressionsTest, DepthBiasNodesDefaultTheirInputsAndNameTheirErrors)
{
    // Unconnected: alpha 1 and bias 0.5; a wide alpha is masked to its first component.
    auto* Wide = Make<UMaterialExpressionConstant3Vector>();
    // A three-component constant used as an alpha: the alpha node narrows it, while the biased
    // blend further down rejects it.
    Wide->R = 0.25f;
    auto* Alpha = Make<UMaterialExpressionVFXDepthBiasedAlpha>();
    const FCompiled Defaults = CompileEmissive(Alpha);
    ASSERT_TRUE(Defaults.bOk);
    // The expected text ends at the comma after the bias, so the arguments that follow are left
    // open.
    EXPECT_TRUE(Has(Defaults.Code, "DepthBiasedAlpha(Parameters,1.0,0.5,")) << Defaults.Code;
    Alpha->Alpha.Expression = Wide;
    // The same node is compiled again after its input changed, so the result must reflect the new
    // connection and not the earlier compile.
    const FCompiled Masked = CompileEmissive(Alpha);
    ASSERT_TRUE(Masked.bOk) << Masked.Errors[0].ToUtf8();
    EXPECT_TRUE(Has(Masked.Code, ".x")) << Masked.Code;

    auto* Blend = Make<UMaterialExpressionVFXDepthBiasedBlend>();
    // The wide constant goes straight into this node's alpha, which must be a single float; the
    // compile has to fail with the message in the table.
    Blend->Alpha.Expression = Wide;
    const std::pair<UMaterialExpression*, std::string> Errors[] = {
        {Blend, "Alpha input must be float1"},
        {Make<UMaterialExpressionVFXDepthBiasBlend>(), "VFXDepthBiasBlend> Missing input texture"},
    };
    for (const auto& [Node, Message] : Errors)
    {
        const FCompiled R = CompileEmissive(Node);
        EXPECT_FALSE(R.bOk) << Message;
        ASSERT_FALSE(R.Errors.empty());
        EXPECT_TRUE(Has(R.Errors[0].ToUtf8(), Message)) << R.Errors[0].ToUtf8();
    }

    auto* From = Make<UMaterialExpressionConstant>();
    auto* To = Make<UMaterialExpressionConstant>();
    // Two inputs share one source, so the swap has to replace every match and not stop at the
    // first. Alpha still holds the wide constant and must come through unchanged.
    Blend->RGB.Expression = From;
    Blend->Bias.Expression = From;
    Blend->SwapReferenceTo(From, To);
    EXPECT_EQ(Blend->RGB.Expression, To);
    EXPECT_EQ(Blend->Bias.Expression, To);
    EXPECT_EQ(Blend->Alpha.Expression, Wide);
}

// The generated code of every depth-bias node builds into real shaders.
TEST_F(VFXMaterialExpressionsTest, DepthBiasNodesBuildIntoShaders)
{
    FImageTestContext Context(16, 16);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    // A named local, so it lives until the end of the test and covers every CacheShaders call in
    // the loop.
    FSourceShaderDirectory Shaders;
    UTexture2D* Texture = ConstructObject<UTexture2D>(GetTransientPackage(), FName(TEXT("T_Soft")));
    auto* Blend = Make<UMaterialExpressionVFXDepthBiasBlend>();
    Blend->Texture = Texture;
    UMaterialExpression* Nodes[] = {Make<UMaterialExpressionVFXDepthBiasedAlpha>(),
                                    Make<UMaterialExpressionVFXDepthBiasedBlend>(), Blend};
    for (UMaterialExpression* Node : Nodes)
    {
        FExpressionMaterial M(Node);
        // Goes further than the text checks above: CacheShaders has to turn the generated code
        // into working shaders, so a misspelt call or a wrong type would show up here.
        EXPECT_TRUE(M.CacheShaders())
            << Node->GetCaption().ToUtf8() << ": "
            << (M.GetCompileErrors().empty() ? "" : M.GetCompileErrors()[0].ToUtf8());
    }
}

// The second identity query: whether a node class sits on another base than
// the engine's. Ours stand on the platform's nearest expression where the
// platform has no such engine base.
TEST_F(VFXMaterialExpressionsTest, ClassIdentityNamesTheEngineBase)
{
    // Base is the expected engine base name, null for a class that has none recorded, and bOffBase
    // tells whether the class stands on something else.
    struct FCase
    {
        UClass* Class;
        const TCHAR* Base;
        bool bOffBase;
    };
    // The flag concerns a class's own base only. VFXStatus is off its base, yet VFXStatusID and
    // VFXBGColor, which name VFXStatus as theirs, are not. The plain constant shows the answer for
    // a class outside the VFX set: no name and false.
    const FCase Cases[] = {
        {UMaterialExpressionVFXStatusID::StaticClass(), TEXT("MaterialExpressionVFXStatus"), false},
        {UMaterialExpressionVFXBGColor::StaticClass(), TEXT("MaterialExpressionVFXStatus"), false},
        {UMaterialExpressionVFXColor::StaticClass(), TEXT("MaterialExpressionVectorParameter"), false},
        {UMaterialExpressionVFXConstant::StaticClass(), TEXT("MaterialExpression"), false},
        {UMaterialExpressionVFXBlurMask::StaticClass(), TEXT("MaterialExpression"), false},
        {UMaterialExpressionVFXStatus::StaticClass(), TEXT("MaterialExpressionParameter"), true},
        {UMaterialExpressionVFXDepthBiasedBlend::StaticClass(), TEXT("MaterialExpressionDepthBiasedBlend"),
         true},
        {UMaterialExpressionVFXMeshSubUV::StaticClass(), TEXT("MaterialExpressionTextureSampleParameter"),
         true},
        {UMaterialExpressionConstant::StaticClass(), nullptr, false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Class->GetName().ToUtf8());
        const TCHAR* Base = GetVFXExpressionEngineBase(C.Class);
        // Null on either side becomes an empty string, so two nulls compare equal and names are
        // compared as text, not as pointers.
        EXPECT_EQ(Base ? FString(Base) : FString(), C.Base ? FString(C.Base) : FString());
        EXPECT_EQ(IsVFXExpressionOffEngineBase(C.Class), C.bOffBase);
    }
}

// A status node of content saved below licensee version 8 compiles its
// material again after load; our content, saved at 9, never does.
TEST_F(VFXMaterialExpressionsTest, OldLicenseeContentRecompilesItsMaterialOnLoad)
{
    std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Materials/M_VFXEffect.t3d", std::ios::binary);
    std::stringstream Text;
    Text << In.rdbuf();
    FSourceShaderDirectory Shaders;
    FTestScratchDir Scratch;
    const std::string File = (Scratch.Path / "VFXLicensee.upk").string();
    {
        // The package is built, saved and destroyed inside this block, so the loop below has to
        // load it from the file.
        UPackage* Package = CreatePackage(TEXT("VFXLicensee"));
        TArray<UObject*> Made;
        FString Error;
        ASSERT_TRUE(ImportObjectsText(FString::FromUtf8(Text.str()), Package, Made, Error)) << Error.ToUtf8();
        // Flags go on every imported object before the save. In Unreal, RF_Public lets other
        // packages refer to an object and RF_Standalone keeps it even when nothing does.
        for (UObject* Obj : Made)
            Obj->SetFlags(RF_Public | RF_Standalone);
        ASSERT_TRUE(SavePackage(Package, FString::FromUtf8(File), SAVE_None, &Error)) << Error.ToUtf8();
        UObject::StaticDestroyObject(Package);
    }
    const std::string Saved = Scratch.Read("VFXLicensee.upk");
    // The loop overwrites four bytes from offset 8, so the file must hold at least 8 + 4 = 12.
    ASSERT_GE(Saved.size(), 12u);
    // Version 9 is the one saved, 8 sits on the limit and must not recompile, and 7 is the first
    // below it.
    for (int32 Licensee : {9, 8, 7})
    {
        SCOPED_TRACE(Licensee);
        std::string Bytes = Saved;
        // Only bytes 8 to 11 change, written little-endian on any host: 7 becomes 07 00 00 00.
        // Each pass starts from a fresh copy of the saved bytes.
        appStoreLittle32(reinterpret_cast<uint8*>(Bytes.data()) + 8, uint32(Licensee));
        Scratch.Write("VFXLicensee.upk", Bytes);
        // Starts before the load so that it hears the messages, and is new in each pass so that
        // none carry over from an earlier one.
        TLogCapture<std::string> Log{FAnyLogCategory{}};
        FString Error;
        UPackage* Package = LoadPackage(FString::FromUtf8(File), &Error);
        ASSERT_NE(Package, nullptr) << Error.ToUtf8();
        // Shows that the patched bytes really are the field the loader reads as the licensee
        // version; without this the log check could pass for the wrong reason.
        EXPECT_EQ(Package->LinkerLicenseeVersion, Licensee);
        // Comparing the two booleans demands the message at 7 and its absence at 9 and 8.
        EXPECT_EQ(Log.Contains("M_VFXEffect: saved at licensee version 7, its shaders are compiled again"),
                  Licensee == 7);
        // Removes the loaded package so that the next pass reads the newly patched file instead of
        // meeting the old objects in memory.
        UObject::StaticDestroyObject(Package);
    }
}
