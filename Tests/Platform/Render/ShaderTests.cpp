/*
 * Tests how shader types register, turn their GLSL files into one stage text with a line map, and
 * end up as shaders in the global map. Three global shader types are registered at namespace
 * scope: a pixel shader, a vertex shader and one that refuses caching. The fixture points the
 * global source directory at a scratch folder, so a test can rewrite a file on disk and assemble
 * again through the same StaticType. The registered types, the source directory, the shader map
 * and the cache of assembled stages are shared by the whole process. Tests therefore clear the
 * cache before counting its entries, and TearDown resets the map and the directory.
 */
#include "Platform/Render/GlobalShader.h"
#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/RecordingRHI.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Platform/Render/ShaderTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <map>

namespace
{
// A global pixel shader of the test with one required and one optional parameter.
class FTestTintPixelShader : public FGlobalShader
{
    DECLARE_SHADER_TYPE(FTestTintPixelShader, Global);

public:
    FTestTintPixelShader() = default;
    explicit FTestTintPixelShader(const FShaderCompiledInitializer& I) : FGlobalShader(I)
    {
        // Binding happens once, when the shader is made from its compiled parameter map.
        // GTestTintSource declares Tint but no Glow, so Tint ends up bound and Glow unbound; the
        // last argument marks Glow optional, which keeps its absence out of the error log.
        Tint.Bind(I.ParameterMap, TEXT("Tint"));
        Glow.Bind(I.ParameterMap, TEXT("Glow"), true);
    }
    static void ModifyCompilationEnvironment(EShaderPlatform, FShaderCompilerEnvironment& Env)
    {
        // The stage header gets the line "#define TINT_SCALE 2" from this. The GLSL multiplies by
        // TINT_SCALE and then by 0.5, and several tests match this define line exactly, so
        // changing the value means changing them too.
        Env.SetDefine("TINT_SCALE", 2);
    }
    FShaderParameter Tint;
    FShaderParameter Glow;
};
// The registration test reads these arguments back: 502 is the least package version, the first 0
// the least licensee version and the last 0 the VFX kind.
IMPLEMENT_SHADER_TYPE(, FTestTintPixelShader, TEXT("TestTintPixel.glsl"), TEXT("TintMain"), SF_Pixel, 502, 0,
                      0)

class FTestVertexShader : public FGlobalShader
{
    DECLARE_SHADER_TYPE(FTestVertexShader, Global);

public:
    FTestVertexShader() = default;
    explicit FTestVertexShader(const FShaderCompiledInitializer& I) : FGlobalShader(I) {}
};
IMPLEMENT_SHADER_TYPE(, FTestVertexShader, TEXT("TestVertex.glsl"), TEXT("VertexMain"), SF_Vertex, 502, 0, 0)

// A type that never caches: the map must not hold it.
class FTestUncachedShader : public FGlobalShader
{
    DECLARE_SHADER_TYPE(FTestUncachedShader, Global);

public:
    FTestUncachedShader() = default;
    explicit FTestUncachedShader(const FShaderCompiledInitializer& I) : FGlobalShader(I) {}
    // The fixture writes no Missing.glsl, yet the global map still counts as complete: a type that
    // answers false here is left out of the map and is not held against its completeness.
    static bool ShouldCache(EShaderPlatform) { return false; }
};
IMPLEMENT_SHADER_TYPE(, FTestUncachedShader, TEXT("Missing.glsl"), TEXT("Main"), SF_Pixel, 0, 0, 0)

constexpr const char* GTestVertexSource = R"(#include "Common.glsl"
layout(location = 0) in vec2 Position;
void VertexMain()
{
    gl_Position = vec4(Position, 0.0, 1.0);
}
)";
constexpr const char* GTestTintSource = R"(#include "Common.glsl"
uniform vec4 Tint;
out vec4 OutColor;
void TintMain()
{
    OutColor = Tint * float(TINT_SCALE) * 0.5;
}
)";

// A scratch shader folder holding the shipped files and the test's own.
class ShaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Written before CopyEngineShaders, which skips names that are already in the folder;
        // whatever the test puts down first is what the stages read.
        for (const char* F : {"Common.glsl", "MaterialTemplate.glsl"})
            Dir.Write(F, ReadContent(F));
        Dir.Write("TestVertex.glsl", GTestVertexSource);
        Dir.Write("TestTintPixel.glsl", GTestTintSource);
        CopyEngineShaders(Dir.Path);
        // The old directory has to be read before the next call replaces it, or TearDown would
        // have nothing to go back to.
        OldDir = GetShaderSourceDirectory();
        SetShaderSourceDirectory(FString::FromUtf8(Dir.Path.string()));
    }
    void TearDown() override
    {
        // The map is global and holds shaders made from this test's folder. Without the reset a
        // later test would get those shaders instead of ones built from its own files.
        ResetGlobalShaderMap();
        SetShaderSourceDirectory(OldDir);
    }
    static std::string ReadContent(const std::string& Name)
    {
        // Binary mode keeps the line ends as they are on disk. A file that does not open gives an
        // empty string and no error here.
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Shaders/" + Name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }
    // GoogleTest makes a new fixture object for each test, so files rewritten by one test are not
    // seen by the next.
    FTestScratchDir Dir;
    FString OldDir;
};

TEST_F(ShaderTest, RegisteredTypesAreFoundByNameAndKeepTheirRegistration)
{
    FShaderType* Tint = FShaderType::GetShaderTypeByName(TEXT("FTestTintPixelShader"));
    ASSERT_EQ(Tint, &FTestTintPixelShader::StaticType);
    EXPECT_EQ(Tint->GetShaderFilename(), TEXT("TestTintPixel.glsl"));
    EXPECT_EQ(Tint->GetFunctionName(), TEXT("TintMain"));
    EXPECT_EQ(Tint->GetFrequency(), SF_Pixel);
    EXPECT_EQ(Tint->GetMinPackageVersion(), 502);
    EXPECT_EQ(Tint->GetMinLicenseePackageVersion(), 0);
    EXPECT_EQ(Tint->GetVFXKind(), 0);
    EXPECT_EQ(Tint->GetGlobalShaderType(), &FTestTintPixelShader::StaticType);
    EXPECT_EQ(Tint->GetMeshMaterialShaderType(), nullptr);
    EXPECT_EQ(FShaderType::GetShaderTypeByName(TEXT("ftesttintpixelshader")), nullptr); // exact case
    // The returned object belongs to the caller, hence the unique_ptr. The cast shows that the
    // type builds its own class and not just an FShader.
    std::unique_ptr<FShader> Loaded(Tint->ConstructForDeserialization());
    EXPECT_NE(dynamic_cast<FTestTintPixelShader*>(Loaded.get()), nullptr);

    // A type enters the global list in its constructor and leaves it in its destructor. Local
    // therefore sits at the end of the list inside the block, and after it both the count and the
    // lookup by name are as before. The trailing 2 is the VFX kind.
    const size_t Before = FShaderType::GetTypeList().size();
    {
        FGlobalShaderType Local(TEXT("LocalVFXType"), TEXT("X.glsl"), TEXT("Main"), SF_Pixel, 502, 0, nullptr,
                                nullptr, nullptr, FGlobalShader::ShouldCache, 2);
        EXPECT_EQ(FShaderType::GetTypeList().back(), &Local);
        EXPECT_EQ(FShaderType::GetShaderTypeByName(TEXT("LocalVFXType"))->GetVFXKind(), 2);
    }
    EXPECT_EQ(FShaderType::GetTypeList().size(), Before);
    EXPECT_EQ(FShaderType::GetShaderTypeByName(TEXT("LocalVFXType")), nullptr);
}

TEST_F(ShaderTest, StageJoinsSortedDefinesExpandedIncludesAndAGeneratedMain)
{
    FShaderStageSource Stage;
    FString Error;
    ASSERT_TRUE(FTestTintPixelShader::StaticType.AssembleStage(SP_GLSL330, Stage, Error)) << Error.ToUtf8();
    // rfind with start position 0 can match only at the front, so this is a "starts with" check.
    // The version line comes first, then the defines in sorted order: PIXELSHADER before
    // TINT_SCALE.
    EXPECT_EQ(Stage.Text.rfind("#version 330 core\n#define PIXELSHADER 1\n#define TINT_SCALE 2\n", 0), 0u);
    EXPECT_NE(Stage.Text.find("float Square(float X)"), std::string::npos); // Common.glsl came in
    EXPECT_EQ(Stage.Text.find("#include"), std::string::npos);
    EXPECT_TRUE(Stage.Text.ends_with("void main() { TintMain(); }\n"));
    ASSERT_EQ(Stage.Lines.size(), size_t(std::count(Stage.Text.begin(), Stage.Text.end(), '\n')));
    // "uniform vec4 Tint;" is line 2 of the type's own file.
    size_t Line = 0;
    // Pos steps from one line start to the next while N counts lines from 1; 18 is the length of
    // the text looked for. The walk needs the text to end in LF, as checked above: after the last
    // line Pos equals the size and the loop stops, whereas a failed find would give npos + 1,
    // which is 0, and start over.
    for (size_t Pos = 0, N = 1; Pos < Stage.Text.size(); Pos = Stage.Text.find('\n', Pos) + 1, ++N)
        if (Stage.Text.compare(Pos, 18, "uniform vec4 Tint;") == 0)
            Line = N;
    ASSERT_NE(Line, 0u);
    EXPECT_EQ(Stage.Lines[Line - 1].File, TEXT("TestTintPixel.glsl"));
    EXPECT_EQ(Stage.Lines[Line - 1].Line, 2);
}

TEST(ShaderEnvironmentTest, DefinesComeSortedThenTheCompileFlags)
{
    FShaderCompilerEnvironment Env;
    Env.SetDefine("ZED", 1);
    Env.SetDefine("ALPHA", "vec3(1.0)");
    Env.SetDefine("ZED", 2); // set again: the last value holds
    Env.CompilerFlags = CFLAG_Debug | CFLAG_AvoidFlowControl;
    // The defines come in name order and not in the order they were set, ALPHA before ZED. The
    // flag lines follow after them instead of being sorted in, so COMPILER_DEBUG stands after ZED.
    EXPECT_EQ(Env.GetDefineLines(), "#define ALPHA vec3(1.0)\n#define ZED 2\n#define COMPILER_DEBUG 1\n"
                                    "#define COMPILER_AVOID_FLOW_CONTROL 1\n");
    EXPECT_TRUE(Env.HasDefine("ALPHA"));
    EXPECT_FALSE(Env.HasDefine("BETA"));
}

TEST_F(ShaderTest, StagesThatCannotBeAssembledNameTheFileAndLine)
{
    struct FCase
    {
        const char* What;
        const char* Source;
        const char* Error;
    };
    // Each Error is a part of the message, not the whole of it. The number in brackets is the line
    // of the include: the missing include stands after "void A() {}", and the vertex factory case
    // begins with a blank line, so both report (2). A file that includes itself is stopped by the
    // depth limit of 16.
    const FCase Cases[] = {
        {"missing include", "void A() {}\n#include \"Nowhere.glsl\"\n",
         "TestTintPixel.glsl(2): Nowhere.glsl: cannot read"},
        {"include loop", "#include \"TestTintPixel.glsl\"\n", "includes nest deeper than 16"},
        {"material code outside a material", "#include \"Material.glsl\"\n",
         "TestTintPixel.glsl(1): Material.glsl is only for material shaders"},
        {"vertex factory outside a mesh shader", "\n#include \"VertexFactory.glsl\"\n",
         "TestTintPixel.glsl(2): VertexFactory.glsl is only for mesh shaders"},
        {"include of a parent folder", "#include \"../secret.glsl\"\n", "not a shader file name"},
        {"empty file", "", "TestTintPixel.glsl: empty file"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Dir.Write("TestTintPixel.glsl", C.Source);
        FShaderStageSource Stage;
        FString Error;
        // The same type is assembled again after each rewrite of its file, so every case also
        // needs the assembly to notice the new content.
        EXPECT_FALSE(FTestTintPixelShader::StaticType.AssembleStage(SP_GLSL330, Stage, Error));
        EXPECT_NE(Error.InStr(FString::FromUtf8(C.Error)), -1) << Error.ToUtf8();
    }
}

// Only a whole `#include "Name"` line includes; anything else stays text.
TEST_F(ShaderTest, IncludeLinesAreRecognisedByTheirWholeForm)
{
    struct FCase
    {
        const char* Line;
        bool bInclude;
    };
    // Nowhere.glsl does not exist, which makes it a probe: a line taken as an include fails with
    // "cannot read", and a line taken as text assembles and shows up in the stage. Blanks around
    // the # and the name and a CR at the end are accepted, but at least one blank must part the
    // word include from the quote.
    const FCase Cases[] = {
        {"#include \"Nowhere.glsl\"", true},
        {"  #  include \t \"Nowhere.glsl\"  \r", true},
        {"#include\"Nowhere.glsl\"", false},
        {"#included \"Nowhere.glsl\"", false},
        {"#include \"Nowhere.glsl\" // note", false},
        {"#include \"\"", false},
        {"#include \"Nowhere.glsl", false},
        {"// #include \"Nowhere.glsl\"", false},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Line);
        Dir.Write("TestTintPixel.glsl", std::string(C.Line) + "\nvoid TintMain() {}\n");
        FShaderStageSource Stage;
        FString Error;
        const bool bOk = FTestTintPixelShader::StaticType.AssembleStage(SP_GLSL330, Stage, Error);
        if (C.bInclude)
        {
            EXPECT_FALSE(bOk);
            EXPECT_NE(Error.InStr(TEXT("Nowhere.glsl: cannot read")), -1) << Error.ToUtf8();
        }
        else
        {
            ASSERT_TRUE(bOk) << Error.ToUtf8();
            std::string Line = C.Line;
            if (Line.back() == '\r')
                Line.pop_back();
            EXPECT_NE(Stage.Text.find(Line + "\n"), std::string::npos);
        }
    }
}

TEST_F(ShaderTest, CompilerMessagesAreMappedToTheShaderFileAndLine)
{
    FShaderStageSource Stage;
    FString Error;
    ASSERT_TRUE(FTestTintPixelShader::StaticType.AssembleStage(SP_GLSL330, Stage, Error));
    const int32 N = int32(Stage.Lines.size()) - 2; // "OutColor = ..." line of the type's file
    ASSERT_EQ(Stage.Lines[size_t(N - 1)].File, TEXT("TestTintPixel.glsl"));
    const int32 FileLine = Stage.Lines[size_t(N - 1)].Line;
    const std::string Want = "TestTintPixel.glsl(" + std::to_string(FileLine) + "): bad thing";
    struct FCase
    {
        std::string Log;
        std::string Mapped;
    };
    const FCase Cases[] = {
        {"FTestTintPixelShader(" + std::to_string(N) + "): bad thing", Want},
        {"ERROR: 0:" + std::to_string(N) + ": bad thing", Want},
        {"ERROR: 0:1: 'x' : oops", "<defines>(1): 'x' : oops"},
        {"FTestTintPixelShader(9999): far away", "FTestTintPixelShader: far away"},
        {"no line at all", "FTestTintPixelShader: no line at all"},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Stage.MapErrors(FString::FromUtf8(C.Log)).ToUtf8(), C.Mapped) << C.Log;
}

TEST_F(ShaderTest, GlobalMapHoldsEveryCachedTypeAndLogsTypesWhoseFilesDoNotRead)
{
    FGlobalShaderMap* Map = GetGlobalShaderMap();
    EXPECT_TRUE(Map->HasShader(&FTestTintPixelShader::StaticType));
    EXPECT_TRUE(Map->HasShader(&FTestVertexShader::StaticType));
    EXPECT_FALSE(Map->HasShader(&FTestUncachedShader::StaticType));
    EXPECT_TRUE(Map->IsComplete(SP_GLSL330));
    TShaderMapRef<FTestTintPixelShader> Tint(Map);
    ASSERT_TRUE(Tint);
    EXPECT_TRUE(Tint->Tint.IsBound());
    EXPECT_FALSE(Tint->Glow.IsBound());
    EXPECT_EQ(Map->GetShaderByName(TEXT("FTestVertexShader")),
              Map->GetShader(&FTestVertexShader::StaticType));
    TArray<FShader*> List;
    Map->GetShaderList(List);
    // Three types are declared above, but the uncached one is not in the map. Another global type
    // that caches would raise this count.
    EXPECT_EQ(List.size(), 2u);

    // The reset makes the next GetGlobalShaderMap build anew from the files as they are then; the
    // vertex shader's file is removed before that happens.
    ResetGlobalShaderMap();
    std::filesystem::remove(Dir.Path / "TestVertex.glsl");
    // The capture has to exist before the map is built, because the error is logged during the
    // build. One unreadable file costs only its own type: the pixel shader is still there, while
    // IsComplete turns false.
    FLogCapture Errors(NAME_Error);
    Map = GetGlobalShaderMap();
    EXPECT_FALSE(Map->IsComplete(SP_GLSL330));
    EXPECT_TRUE(Map->HasShader(&FTestTintPixelShader::StaticType));
    ASSERT_EQ(Errors.Lines.size(), 1u);
    EXPECT_NE(Errors.Lines[0].find("Global shader FTestVertexShader: TestVertex.glsl: cannot read"),
              std::string::npos);
}

// Parameters resolve their location in each bound shader state; a required
// one that the shader lacks is reported, an optional one is not.
TEST_F(ShaderTest, ParametersSetTheirLocationInEachBoundState)
{
    // The RHI takes over the recorder, and the raw pointer is kept to read its lines, so it may be
    // used only until RHIExit. The block below ends before that call, which lets the shader and
    // state references go while the RHI still exists.
    auto Owned = std::make_unique<FRecordingRHI>();
    FRecordingRHI* Recorder = Owned.get();
    RHIInit(std::move(Owned));
    {
        FShaderParameterMap Map;
        Map.AddParameter({TEXT("Tint"), 0, 16, false});
        FShaderParameter Tint, Glow, Lost;
        FLogCapture Errors(NAME_Error);
        EXPECT_TRUE(Tint.Bind(Map, TEXT("Tint")));
        EXPECT_FALSE(Glow.Bind(Map, TEXT("Glow"), true));
        EXPECT_TRUE(Errors.Lines.empty());
        EXPECT_FALSE(Lost.Bind(Map, TEXT("Lost")));
        ASSERT_EQ(Errors.Lines.size(), 1u);
        EXPECT_NE(Errors.Lines[0].find("Lost"), std::string::npos);

        FString Error;
        FVertexDeclarationRHIRef Decl = RHICreateVertexDeclaration({{0, 0, VET_Float2, VEU_Position, 0}});
        FVertexShaderRHIRef VS =
            RHICreateVertexShader(TEXT("VS"), "uniform float Scale;\nvoid main() {}", Error);
        FPixelShaderRHIRef PS1 =
            RHICreatePixelShader(TEXT("PS1"), "uniform vec4 Tint;\nvoid main() {}", Error);
        // Tint is the first uniform of PS1 but the second of PS2. One FShaderParameter thus cannot
        // keep a single location for both states and has to find it in the state it is given.
        FPixelShaderRHIRef PS2 = RHICreatePixelShader(
            TEXT("PS2"), "uniform vec4 Other;\nuniform vec4 Tint;\nvoid main() {}", Error);
        FBoundShaderStateRHIRef A = RHICreateBoundShaderState(Decl, VS, PS1, Error);
        FBoundShaderStateRHIRef B = RHICreateBoundShaderState(Decl, VS, PS2, Error);
        // Drops what the creation calls recorded, so that the lines compared below hold only the
        // set calls.
        Recorder->TakeLines();
        const FLinearColor Red(1, 0, 0, 1);
        RHISetBoundShaderState(A);
        SetShaderValue(A, Tint, Red);
        SetShaderValue(A, Glow, Red); // unbound: nothing
        RHISetBoundShaderState(B);
        SetShaderValue(B, Tint, Red);
        // Glow was never bound, so its SetShaderValue leaves no line between the two states.
        const TArray<std::string> Expected = {
            "SetBoundShaderState BSS1",
            "SetShaderParameter 1 Tint 1,0,0,1",
            "SetBoundShaderState BSS2",
            "SetShaderParameter 2 Tint 1,0,0,1",
        };
        EXPECT_EQ(Recorder->TakeLines(), Expected);
    }
    RHIExit();
}

TEST_F(ShaderTest, ParametersRoundTripThroughAnArchiveAndRefuseDamagedData)
{
    FShaderParameterMap Map;
    Map.AddParameter({TEXT("Tint"), 0, 16, false});
    FShaderParameter Tint, Glow;
    Tint.Bind(Map, TEXT("Tint"));
    Glow.Bind(Map, TEXT("Glow"), true);
    TArray<uint8> Bytes;
    FMemoryWriter W(Bytes);
    W << Tint << Glow;
    FShaderParameter A, B;
    FMemoryReader R(Bytes);
    // The values must be read in the order they were written. The name comes back even for the
    // unbound Glow, and so does the size of the bound Tint: 16 bytes, a vec4.
    R << A << B;
    ASSERT_FALSE(R.IsError());
    EXPECT_EQ(A.GetName(), TEXT("Tint"));
    EXPECT_TRUE(A.IsBound());
    EXPECT_EQ(A.GetNumBytes(), 16u);
    EXPECT_EQ(B.GetName(), TEXT("Glow"));
    EXPECT_FALSE(B.IsBound());

    // With half of the bytes gone the reader runs out before both parameters are read. It must
    // report the error, and the second parameter must stay unbound.
    Bytes.resize(Bytes.size() / 2);
    FMemoryReader Short(Bytes);
    FShaderParameter C, D;
    Short << C << D;
    EXPECT_TRUE(Short.IsError());
    EXPECT_FALSE(D.IsBound());
}

// On OpenGL a shader that does not compile names the file and line it came
// from, once, and the bound state helper gives none.
TEST_F(ShaderTest, AShaderThatDoesNotCompileNamesItsFileAndLine)
{
    FImageTestContext Context(16, 16);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    Dir.Write("TestTintPixel.glsl",
              "#include \"Common.glsl\"\nuniform vec4 Tint;\nout vec4 OutColor;\nvoid TintMain()\n{\n"
              "    OutColor = Tint * Undeclared;\n}\n");
    FLogCapture Errors(NAME_Error);
    FGlobalShaderMap* Map = GetGlobalShaderMap();
    const FShader* PS = Map->GetShader(&FTestTintPixelShader::StaticType);
    const FShader* VS = Map->GetShader(&FTestVertexShader::StaticType);
    // Both shaders are in the map: a source that can be assembled gets its shader even when the
    // GLSL in it does not compile.
    ASSERT_TRUE(PS && VS);
    FVertexDeclarationRHIRef Decl = RHICreateVertexDeclaration({{0, 0, VET_Float2, VEU_Position, 0}});
    EXPECT_FALSE(CreateBoundShaderStateOf(Decl, VS, PS));
    // Asked a second time on purpose: it must fail again, while the error stays with the shader
    // and the log keeps one line.
    EXPECT_FALSE(CreateBoundShaderStateOf(Decl, VS, PS));
    EXPECT_TRUE(PS->HasCompileError());
    EXPECT_NE(PS->GetCompileError().InStr(TEXT("TestTintPixel.glsl(6):")), -1)
        << PS->GetCompileError().ToUtf8();
    EXPECT_EQ(Errors.Lines.size(), 1u); // logged once, however often it is asked for
    // Done here and not left to TearDown, because Context is a local and is destroyed before
    // TearDown runs; the map's shaders should go while it still exists.
    ResetGlobalShaderMap();
}
// Stages are kept between assemblies; what comes back must be what a fresh
// assembly of the files as they are now gives, whichever file changed.
TEST_F(ShaderTest, AKeptStageIsAssembledAgainWhenAnyFileItReadChanges)
{
    const auto Assemble = [](FShaderStageSource& Stage)
    {
        FString Error;
        EXPECT_TRUE(FTestTintPixelShader::StaticType.AssembleStage(SP_GLSL330, Stage, Error)) << Error.ToUtf8();
    };
    const auto ExpectLikeFresh = [&](const FShaderStageSource& Kept)
    {
        // Emptying the cache forces Fresh to be read from the files. Fresh is then kept in its
        // turn, so the next case starts from an entry that matches the disk. A failing ASSERT in
        // this lambda leaves only the lambda, not the test.
        ClearShaderStageCache();
        FShaderStageSource Fresh;
        Assemble(Fresh);
        EXPECT_EQ(Kept.Text, Fresh.Text);
        ASSERT_EQ(Kept.Lines.size(), Fresh.Lines.size());
        for (size_t I = 0; I < Fresh.Lines.size(); ++I)
        {
            EXPECT_EQ(Kept.Lines[I].File, Fresh.Lines[I].File) << I;
            EXPECT_EQ(Kept.Lines[I].Line, Fresh.Lines[I].Line) << I;
        }
    };
    Dir.Write("Extra.glsl", "float Extra() { return 1.0; }\n");
    struct FCase
    {
        const char* What;
        const char* File;
        std::string Text;
        const char* Shows; // in the stage afterwards
    };
    // The cases build on each other's files, so their order matters. The first swaps 0.5 for 0.7,
    // a change that the file's size would not reveal. The third makes the type's file include
    // Extra.glsl, and only then can the fourth, which rewrites Extra.glsl alone, change the stage.
    const FCase Cases[] = {
        {"the type's own file, same length", "TestTintPixel.glsl",
         std::string(GTestTintSource).replace(std::string(GTestTintSource).find("0.5"), 3, "0.7"), "* 0.7;"},
        {"a file it includes", "Common.glsl", ReadContent("Common.glsl") + "float Added() { return 2.0; }\n",
         "float Added()"},
        {"a new include, then its file", "TestTintPixel.glsl",
         std::string("#include \"Extra.glsl\"\n") + GTestTintSource, "float Extra() { return 1.0; }"},
        {"the newly included file", "Extra.glsl", "float Extra() { return 3.0; }\r\n", "return 3.0;"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        FShaderStageSource Before;
        Assemble(Before); // kept (or already kept)
        Dir.Write(C.File, C.Text);
        FShaderStageSource After;
        Assemble(After);
        EXPECT_NE(After.Text.find(C.Shows), std::string::npos);
        ExpectLikeFresh(After);
    }

    // The same files in another folder, one of them different.
    FShaderStageSource Here;
    // Puts the stage of the first folder into the cache. The second folder has the same file
    // names, and only Extra.glsl differs, returning 4.0 instead of 3.0; a stage looked up by file
    // names alone would come back with the old text.
    Assemble(Here);
    FTestScratchDir Other("other");
    for (const auto& E : std::filesystem::directory_iterator(Dir.Path))
        std::filesystem::copy_file(E.path(), Other.Path / E.path().filename());
    Other.Write("Extra.glsl", "float Extra() { return 4.0; }\n");
    SetShaderSourceDirectory(FString::FromUtf8(Other.Path.string()));
    FShaderStageSource There;
    Assemble(There);
    EXPECT_NE(There.Text.find("return 4.0;"), std::string::npos);
    // A file that went away fails as it would have without keeping.
    std::filesystem::remove(Other.Path / "Extra.glsl");
    FString Error;
    EXPECT_FALSE(FTestTintPixelShader::StaticType.AssembleStage(SP_GLSL330, There, Error));
    EXPECT_NE(Error.InStr(TEXT("TestTintPixel.glsl(1): Extra.glsl: cannot read")), -1) << Error.ToUtf8();
    // Other is a local and ends before TearDown, so the global directory is turned back to the
    // fixture's folder here.
    SetShaderSourceDirectory(FString::FromUtf8(Dir.Path.string()));
}

TEST_F(ShaderTest, StagesAreKeptByTheirDefinesAndMaterialCode)
{
    ClearShaderStageCache();
    FShaderStageInputs Inputs;
    // AssembleShaderStage takes its defines from Inputs, so the type's own ones have to be added
    // by hand; without this TINT_SCALE would not be defined.
    FTestTintPixelShader::StaticType.ModifyCompilationEnvironment(SP_GLSL330, Inputs.Environment);
    const auto Assemble = [&](const FShaderStageInputs& In)
    {
        FShaderStageSource Stage;
        FString Error;
        EXPECT_TRUE(AssembleShaderStage(&FTestTintPixelShader::StaticType, In, Stage, Error)) << Error.ToUtf8();
        return Stage.Text;
    };
    const std::string Plain = Assemble(Inputs);
    EXPECT_EQ(Assemble(Inputs), Plain);
    // The second call with equal inputs was answered from the first one's entry. Changing
    // TINT_SCALE adds a second entry and the debug flag a third, which gives the 3 below.
    EXPECT_EQ(GetShaderStageCacheNum(), 1);
    FShaderStageInputs Defined = Inputs;
    Defined.Environment.SetDefine("TINT_SCALE", 3);
    EXPECT_NE(Assemble(Defined).find("#define TINT_SCALE 3\n"), std::string::npos);
    FShaderStageInputs Flagged = Inputs;
    Flagged.Environment.CompilerFlags = CFLAG_Debug;
    EXPECT_NE(Assemble(Flagged).find("#define COMPILER_DEBUG 1\n"), std::string::npos);
    EXPECT_EQ(GetShaderStageCacheNum(), 3);

    // The parameter map comes with a kept stage, and follows its file.
    FShaderParameterMap Params;
    FShaderStageSource Stage;
    FString Error;
    ASSERT_TRUE(AssembleShaderStage(&FTestTintPixelShader::StaticType, Inputs, Stage, Error, &Params));
    EXPECT_NE(Params.FindParameter(TEXT("Tint")), nullptr);
    EXPECT_EQ(Params.GetParameters().size(), MakeStageParameterMap(Stage).GetParameters().size());
    Dir.Write("TestTintPixel.glsl", std::string("uniform vec4 Glow;\n") + GTestTintSource);
    ASSERT_TRUE(AssembleShaderStage(&FTestTintPixelShader::StaticType, Inputs, Stage, Error, &Params));
    EXPECT_NE(Params.FindParameter(TEXT("Glow")), nullptr);
    // The call before this one had to assemble again because the file had changed; this one can
    // use the kept stage. Both ways must fill Params from the new file, where Glow is declared.
    ASSERT_TRUE(AssembleShaderStage(&FTestTintPixelShader::StaticType, Inputs, Stage, Error, &Params));
    EXPECT_NE(Params.FindParameter(TEXT("Glow")), nullptr);

    Dir.Write("TestTintPixel.glsl", std::string("#include \"Material.glsl\"\n") + GTestTintSource);
    FShaderStageInputs WithMaterial = Inputs;
    // The material code takes the place of the Material.glsl include. File and defines are the
    // same in both rounds, so the second finds its own text only if the code is part of what tells
    // kept stages apart.
    for (const char* Code : {"vec4 MaterialA() { return vec4(1.0); }", "vec4 MaterialB() { return vec4(0.0); }"})
    {
        WithMaterial.MaterialCode = Code;
        EXPECT_NE(Assemble(WithMaterial).find(std::string(Code) + "\n"), std::string::npos) << Code;
    }
    ClearShaderStageCache();
    EXPECT_EQ(GetShaderStageCacheNum(), 0);
}

// A stage whose files were assembled for other defines is as a fresh
// assembly, and each of its lines is the line of the file its map names
// (more defines move every line after them).
TEST_F(ShaderTest, AStageOnFilesAssembledUnderOtherDefinesMapsEveryLine)
{
    // GTestTintSource already starts with this include, so the file now asks for Common.glsl
    // twice.
    const std::string Tint = std::string("#include \"Common.glsl\"\n") + GTestTintSource;
    Dir.Write("TestTintPixel.glsl", Tint);
    const std::map<std::string, std::string> Files = {{"TestTintPixel.glsl", Tint},
                                                      {"Common.glsl", ReadContent("Common.glsl")}};
    FShaderStageInputs Plain;
    FTestTintPixelShader::StaticType.ModifyCompilationEnvironment(SP_GLSL330, Plain.Environment);
    FShaderStageInputs Defined = Plain;
    Defined.Environment.SetDefine("TINT_SCALE", 3);
    // The new TINT_SCALE changes a header line in place, but TINT_BIAS adds one, so the text of
    // the files sits one line lower than in the plain stage. Line entries carried over from that
    // stage without a shift would all be off by one.
    Defined.Environment.SetDefine("TINT_BIAS", 1);
    const auto Assemble = [](const FShaderStageInputs& In)
    {
        FShaderStageSource Stage;
        FString Error;
        EXPECT_TRUE(AssembleShaderStage(&FTestTintPixelShader::StaticType, In, Stage, Error)) << Error.ToUtf8();
        return Stage;
    };
    const auto LinesOf = [](const std::string& Text)
    {
        std::vector<std::string> Out;
        ForEachTextLine(Text, [&](std::string_view L) { Out.emplace_back(L); });
        return Out;
    };
    ClearShaderStageCache();
    // The plain stage goes first, so that the second one meets files already assembled under other
    // defines. After the clear the same inputs are assembled from nothing and must give the same
    // text.
    const FShaderStageSource First = Assemble(Plain);
    const FShaderStageSource Shared = Assemble(Defined);
    ClearShaderStageCache();
    EXPECT_EQ(Shared.Text, Assemble(Defined).Text);
    for (const FShaderStageSource* Stage : {&First, &Shared})
    {
        const std::vector<std::string> Text = LinesOf(Stage->Text);
        ASSERT_EQ(Stage->Lines.size(), Text.size());
        int32 FromFiles = 0;
        for (size_t I = 0; I < Text.size(); ++I)
        {
            const auto File = Files.find(Stage->Lines[I].File.ToUtf8());
            // Header lines, the generated main and files not listed in Files have no source text
            // to compare with here. The count below makes sure that this skip did not pass over
            // nearly everything.
            if (File == Files.end())
                continue;
            const std::vector<std::string> Lines = LinesOf(File->second);
            // Both bounds are asserted before Line - 1 is used as an index.
            ASSERT_GE(Stage->Lines[I].Line, 1);
            ASSERT_LE(size_t(Stage->Lines[I].Line), Lines.size());
            EXPECT_EQ(Text[I], Lines[size_t(Stage->Lines[I].Line - 1)]) << "line " << I + 1;
            ++FromFiles;
        }
        EXPECT_GT(FromFiles, 2);
        EXPECT_EQ(Stage->Lines[Text.size() - 1].File, FString(TEXT("<main>")));
    }

    // Their parameters are those of their whole text, a define that reads
    // as a uniform's start included.
    FShaderStageInputs Odd = Plain;
    // Puts "#define uniform 1" into the header, so the word uniform now stands in front of the
    // files' text. Parameters worked out from the files alone could then differ from those of the
    // whole text, which is what the loop compares by name and location.
    Odd.Environment.SetDefine("uniform", 1);
    for (const FShaderStageInputs* In : {&Plain, &Defined, &Odd})
    {
        FShaderStageSource Stage;
        FShaderParameterMap Params;
        FString Error;
        ASSERT_TRUE(AssembleShaderStage(&FTestTintPixelShader::StaticType, *In, Stage, Error, &Params));
        const FShaderParameterMap Whole = MakeStageParameterMap(Stage);
        ASSERT_EQ(Params.GetParameters().size(), Whole.GetParameters().size());
        for (size_t I = 0; I < Whole.GetParameters().size(); ++I)
        {
            EXPECT_EQ(Params.GetParameters()[I].Name, Whole.GetParameters()[I].Name);
            EXPECT_EQ(Params.GetParameters()[I].Location, Whole.GetParameters()[I].Location);
        }
    }
}

// Inside a scope a file is read once: the stages of one batch see one text.
TEST_F(ShaderTest, AReadScopeReadsEachFileOnce)
{
    std::string Text;
    FString Error;
    {
        const FShaderFileReadScope Outer;
        // Scopes may be nested; here both end together at the end of the block.
        const FShaderFileReadScope Inner;
        ASSERT_TRUE(LoadShaderSourceFile(TEXT("TestTintPixel.glsl"), Text, Error));
        EXPECT_FALSE(LoadShaderSourceFile(TEXT("Later.glsl"), Text, Error));
        Dir.Write("TestTintPixel.glsl", "void TintMain() {}\n");
        Dir.Write("Later.glsl", "void Later() {}\n");
        ASSERT_TRUE(LoadShaderSourceFile(TEXT("TestTintPixel.glsl"), Text, Error));
        EXPECT_EQ(Text, GTestTintSource);
        // A failed read is remembered as well: Later.glsl exists by now, but within the scope it
        // stays unreadable, just as TestTintPixel.glsl keeps its old text. Once the scopes have
        // ended, both are read from disk again.
        EXPECT_FALSE(LoadShaderSourceFile(TEXT("Later.glsl"), Text, Error));
        EXPECT_NE(Error.InStr(TEXT("Later.glsl: cannot read")), -1) << Error.ToUtf8();
    }
    ASSERT_TRUE(LoadShaderSourceFile(TEXT("TestTintPixel.glsl"), Text, Error));
    EXPECT_EQ(Text, "void TintMain() {}\n");
    EXPECT_TRUE(LoadShaderSourceFile(TEXT("Later.glsl"), Text, Error));
}

// A file's lines come out each ended by one LF, whatever ended them, and
// map to their own numbers around an include.
TEST_F(ShaderTest, FileLinesComeOutLfEndedAndNumberedAroundIncludes)
{
    struct FCase
    {
        const char* What;
        const char* Source;
        const char* Text; // of the type's file and Extra.glsl, between defines and main
    };
    // An ending CR is dropped even when no LF follows it, as in the last "b\r", but a CR in the
    // middle of a line is neither a line end nor removed. Blank lines are kept, since the numbers
    // of the lines after them depend on it.
    const FCase Cases[] = {
        {"LF", "a\n#include \"Extra.glsl\"\nb\n", "a\nx\nb\n"},
        {"CR LF", "a\r\n#include \"Extra.glsl\"\r\nb\r\n", "a\nx\nb\n"},
        {"no last LF", "a\n#include \"Extra.glsl\"\nb", "a\nx\nb\n"},
        {"CR inside a line stays", "a\rz\n#include \"Extra.glsl\"\nb\r", "a\rz\nx\nb\n"},
        {"blank lines", "\n\n#include \"Extra.glsl\"\n\nb\n", "\n\nx\n\nb\n"},
        {"include last, no LF", "a\n#include \"Extra.glsl\"", "a\nx\n"},
    };
    // Has no LF of its own, so the LF after x in the expected texts comes from the assembly;
    // without it the next line would run on from x.
    Dir.Write("Extra.glsl", "x");
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Dir.Write("TestTintPixel.glsl", C.Source);
        FShaderStageSource Stage;
        FString Error;
        ASSERT_TRUE(FTestTintPixelShader::StaticType.AssembleStage(SP_GLSL330, Stage, Error)) << Error.ToUtf8();
        const std::string Head = "#version 330 core\n#define PIXELSHADER 1\n#define TINT_SCALE 2\n";
        const std::string Tail = "void main() { TintMain(); }\n";
        EXPECT_EQ(Stage.Text, Head + C.Text + Tail);
        ASSERT_EQ(Stage.Lines.size(), size_t(std::count(Stage.Text.begin(), Stage.Text.end(), '\n')));
        // Each body line is line N of its file: "x" is Extra.glsl(1), the
        // others count the type's file lines, the include line skipped.
        const std::string Body = C.Text;
        int32 Own = 0;
        size_t Index = 3;
        for (size_t Pos = 0; Pos < Body.size(); Pos = Body.find('\n', Pos) + 1, ++Index)
        {
            // Counted for the x line too, because x stands where the include line was; that is how
            // b gets 3 and not 2.
            ++Own;
            const FShaderSourceLine L = Stage.Lines[Index];
            if (Body.compare(Pos, 2, "x\n") == 0)
            {
                EXPECT_EQ(L.File, TEXT("Extra.glsl")) << Index;
                EXPECT_EQ(L.Line, 1);
            }
            else
            {
                EXPECT_EQ(L.File, TEXT("TestTintPixel.glsl")) << Index;
                EXPECT_EQ(L.Line, Own) << Index;
            }
        }
        EXPECT_EQ(Stage.Lines[Stage.Lines.size() - 1].File, TEXT("<main>"));
    }
}

TEST(ShaderSourceLinesTest, RunsAnswerEachLineWithItsFileAndNumber)
{
    FShaderSourceLines Lines;
    EXPECT_TRUE(Lines.empty());
    Lines.AddRun(TEXT("<defines>"), 1, 3);
    Lines.AddRun(TEXT("A.glsl"), 1, 2);
    Lines.AddRun(TEXT("B.glsl"), 1, 0); // nothing
    Lines.AddRun(TEXT("B.glsl"), 1, 1);
    Lines.push_back({TEXT("A.glsl"), 4}); // after B's line 1: a run of its own
    Lines.push_back({TEXT("A.glsl"), 5}); // goes on from 4
    Lines.push_back({TEXT("a.glsl"), 6}); // names are exact
    const FShaderSourceLine Expected[] = {{TEXT("<defines>"), 1}, {TEXT("<defines>"), 2}, {TEXT("<defines>"), 3},
                                          {TEXT("A.glsl"), 1},    {TEXT("A.glsl"), 2},    {TEXT("B.glsl"), 1},
                                          {TEXT("A.glsl"), 4},    {TEXT("A.glsl"), 5},    {TEXT("a.glsl"), 6}};
    ASSERT_EQ(Lines.size(), std::size(Expected));
    for (size_t I = 0; I < std::size(Expected); ++I)
    {
        // Compared with case, or A.glsl and a.glsl would pass for the same file and a wrongly
        // joined run would go unnoticed.
        EXPECT_TRUE(Lines[I].File.Equals(Expected[I].File, ESearchCase::CaseSensitive)) << I;
        EXPECT_EQ(Lines[I].Line, Expected[I].Line) << I;
    }
    EXPECT_TRUE(Lines[std::size(Expected)].File.IsEmpty()); // past the end: nothing
    Lines.clear();
    EXPECT_EQ(Lines.size(), 0u);
}
} // namespace
