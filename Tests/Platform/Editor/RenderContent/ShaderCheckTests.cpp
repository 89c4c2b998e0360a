/*
 * Collects the shader stages of a few test shader types and runs them through the GLSL validator,
 * directly and through the commandlet. The fixture points the global shader folder at a scratch
 * copy of the shipped files plus three of its own, so a test can break or remove a file before
 * collecting. Collection is limited to type names starting with FChecked, a prefix that the test
 * types and the factory's filter share. Stages must be collected after the files are changed.
 */
#include "Platform/Editor/RenderContent/ShaderCheckCommandlet.h"
#include "Platform/Render/GlobalShader.h"
#include "Platform/Render/MaterialShader.h"
#include "Tests/Support/TestSupport.h"

namespace
{
class FCheckedPixelShader : public FGlobalShader
{
    DECLARE_SHADER_TYPE(FCheckedPixelShader, Global);

public:
    FCheckedPixelShader() = default;
    explicit FCheckedPixelShader(const FShaderCompiledInitializer& I) : FGlobalShader(I) {}
};
// The file name must match one written in SetUp, and the entry name the function inside it:
// CheckedMain in GCheckedPixel.
IMPLEMENT_SHADER_TYPE(, FCheckedPixelShader, TEXT("CheckedPixel.glsl"), TEXT("CheckedMain"), SF_Pixel, 502, 0,
                      0)

class FCheckedFactoryType final : public FShaderVertexFactoryType
{
public:
    const TCHAR* GetName() const override { return TEXT("FCheckedFactory"); }
    const TCHAR* GetShaderFilename() const override { return TEXT("CheckedFactory.glsl"); }
    // Opaque materials only: the check must skip what a factory refuses.
    // Only the test's types: the engine's are checked on their own factories.
    bool ShouldCache(EShaderPlatform, const FMaterial* M, const FShaderType* Type) const override
    {
        // Two independent filters: translucent materials are refused, which removes three of the
        // sample materials, and so are shader types without the test's prefix.
        return !M->IsTranslucent() && Type->GetName().StartsWith(TEXT("FChecked"));
    }
    void ModifyCompilationEnvironment(EShaderPlatform, FShaderCompilerEnvironment&) const override {}
};

class FCheckedMeshShader : public FMeshMaterialShader
{
    DECLARE_SHADER_TYPE(FCheckedMeshShader, MeshMaterial);

public:
    FCheckedMeshShader() = default;
    explicit FCheckedMeshShader(const FMeshMaterialShaderCompiledInitializer& I) : FMeshMaterialShader(I) {}
    static bool ShouldCache(EShaderPlatform, const FMaterial*, const FShaderVertexFactoryType* VF)
    {
        // The name is wrapped in FString so that characters are compared; == on two TCHAR pointers
        // would compare addresses.
        return FString(VF->GetName()) == TEXT("FCheckedFactory");
    }
};
IMPLEMENT_SHADER_TYPE(, FCheckedMeshShader, TEXT("CheckedMesh.glsl"), TEXT("MeshMain"), SF_Pixel, 502, 0, 0)

constexpr const char* GCheckedPixel = "#include \"Common.glsl\"\nout vec4 OutColor;\nvoid CheckedMain()\n{\n"
                                      "    OutColor = vec4(Square(0.5));\n}\n";
constexpr const char* GCheckedFactory =
    "in vec2 VTexCoord;\nFMaterialPixelParameters GetMaterialPixelParameters()\n{\n"
    "    FMaterialPixelParameters P = MakeDefaultMaterialPixelParameters();\n"
    "    P.TexCoords[0] = VTexCoord;\n    return P;\n}\n";
constexpr const char* GCheckedMesh =
    "#include \"Material.glsl\"\n#include \"VertexFactory.glsl\"\nout vec4 OutColor;\nvoid MeshMain()\n{\n"
    "    FMaterialPixelParameters P = GetMaterialPixelParameters();\n"
    "    OutColor = vec4(GetMaterialDiffuseColor(P) + GetMaterialEmissiveColor(P), "
    "GetMaterialOpacity(P));\n}\n";

// The shipped shader files plus the test's, as the shader folder.
class ShaderCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The shipped files are copied so that tests can change them freely. copy_file throws on a
        // directory, so the shader folder has to hold plain files.
        for (const auto& E : std::filesystem::directory_iterator(VDK_SOURCE_DIR "/Content/Shaders"))
            std::filesystem::copy_file(E.path(), Dir.Path / E.path().filename());
        Dir.Write("CheckedPixel.glsl", GCheckedPixel);
        Dir.Write("CheckedFactory.glsl", GCheckedFactory);
        Dir.Write("CheckedMesh.glsl", GCheckedMesh);
        // The folder is a global setting: the old value is read before it is replaced, and
        // TearDown puts it back for later tests.
        OldDir = GetShaderSourceDirectory();
        SetShaderSourceDirectory(FString::FromUtf8(Dir.Path.string()));
    }
    void TearDown() override { SetShaderSourceDirectory(OldDir); }

    TArray<FShaderCheckStage> Collect(TArray<FString>& Errors)
    {
        return CollectShaderCheckStages(TEXT("FChecked"), Errors);
    }
    FTestScratchDir Dir;
    FString OldDir;
    // No call here hands the factory over; being alive during the test is enough for collection to
    // find it.
    FCheckedFactoryType Factory;
};

// Global types once; mesh types per sample material the factory takes (five
// blend modes and four more lighting models, the three translucent ones refused).
TEST_F(ShaderCheckTest, StagesCoverEveryAdmittedDefineSet)
{
    TArray<FString> Errors;
    const TArray<FShaderCheckStage> Stages = Collect(Errors);
    EXPECT_TRUE(Errors.empty()) << (Errors.empty() ? "" : Errors[0].ToUtf8());
    int32 Global = 0, Mesh = 0;
    for (const FShaderCheckStage& S : Stages)
    {
        // The comparison adds 1 for a match and 0 otherwise, so both totals are plain counts.
        Global += S.Source.Name == TEXT("FCheckedPixelShader");
        Mesh += S.Source.Name.StartsWith(TEXT("FCheckedMeshShader/FCheckedFactory/"));
        EXPECT_EQ(S.Frequency, SF_Pixel);
    }
    EXPECT_EQ(Global, 1);
    // Five blend modes less the three translucent ones leave 2, and the four further lighting
    // models add 4, making 6 mesh stages.
    EXPECT_EQ(Mesh, 2 + 4);
}

TEST_F(ShaderCheckTest, GoodStagesPassTheValidator)
{
    TArray<FString> Errors;
    for (const FShaderCheckStage& S : Collect(Errors))
    {
        FString StageErrors;
        EXPECT_TRUE(ValidateShaderStage(FString::FromUtf8(VDK_GLSLANG_VALIDATOR), S, StageErrors))
            << S.Source.Name.ToUtf8() << ": " << StageErrors.ToUtf8();
    }
}

TEST_F(ShaderCheckTest, AFailureNamesTheShaderFileAndLineAndFailsTheCheck)
{
    // The function returns a vec3 as a vec4, which is a type error in GLSL. It sits in the
    // factory's file and not in the shader's, so the message must name the included file and its
    // own line.
    Dir.Write("CheckedFactory.glsl",
              std::string(GCheckedFactory) + "\nvec4 Broken() { return vec3(1.0); }\n");
    TArray<FString> Errors;
    const TArray<FShaderCheckStage> Stages = Collect(Errors);
    int32 Failed = 0;
    for (const FShaderCheckStage& S : Stages)
    {
        FString StageErrors;
        if (ValidateShaderStage(FString::FromUtf8(VDK_GLSLANG_VALIDATOR), S, StageErrors))
            continue;
        ++Failed;
        EXPECT_NE(StageErrors.InStr(TEXT("CheckedFactory.glsl(9): ")), -1) << StageErrors.ToUtf8();
    }
    // The six mesh stages fail and the global one still passes, since its source does not use the
    // factory.
    EXPECT_EQ(Failed, 6); // every mesh stage includes the factory

    UShaderCheckCommandlet* Check = ConstructObject<UShaderCheckCommandlet>();
    FLogCapture Log(NAME_Error);
    // The exit value is 1 although six stages fail: it says that the check failed, not how often.
    EXPECT_EQ(
        Check->Main(FString(TEXT("-types=FChecked -validator=")) + FString::FromUtf8(VDK_GLSLANG_VALIDATOR)),
        1);
    ASSERT_FALSE(Log.Lines.empty());
    EXPECT_NE(Log.Lines[0].find("CheckedFactory.glsl(9)"), std::string::npos) << Log.Lines[0];
}

TEST_F(ShaderCheckTest, MissingFilesAndAMissingValidatorAreErrors)
{
    std::filesystem::remove(Dir.Path / "CheckedMesh.glsl");
    TArray<FString> Errors;
    const TArray<FShaderCheckStage> Stages = Collect(Errors);
    // One error for each of the six mesh stages that needed the removed file. The one stage left
    // is the global shader's, which the validator call below uses.
    EXPECT_EQ(Errors.size(), 6u);
    ASSERT_FALSE(Errors.empty());
    EXPECT_NE(Errors[0].InStr(TEXT("CheckedMesh.glsl: cannot read")), -1) << Errors[0].ToUtf8();
    ASSERT_EQ(Stages.size(), 1u);

    FString StageErrors;
    // A validator that cannot be started counts as a failure with its own message, so a wrong path
    // is not mistaken for shaders that pass.
    EXPECT_FALSE(ValidateShaderStage(TEXT("no-such-glslang-validator"), Stages[0], StageErrors));
    EXPECT_NE(StageErrors.InStr(TEXT("cannot run no-such-glslang-validator")), -1) << StageErrors.ToUtf8();
}
} // namespace
