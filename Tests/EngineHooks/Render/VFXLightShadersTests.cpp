/*
 * Checks the light shader types of two VFX modes, desaturation (kind 1) and background colour
 * (kind 2), from registration to a rendered frame. The early tests look at the registered types,
 * their compile defines, the materials they are cached for and the byte layout of their saved
 * parameters. Later ones follow values from a material or the screen hook into a parameter block
 * and on to the upload, then watch a drawing policy swap its pixel shader between batches. The
 * screen hook, the renderer hooks and the handed-off screen set are global, so the fixtures
 * install them in SetUp and clear them in TearDown. Hook values reach the code under test through
 * HandOffCommittedScreenSet, which therefore follows a change to them.
 */
#include "EngineHooks/Render/SceneHooks.h"
#include "EngineHooks/Render/VFXScreenCopy.h"
#include "EngineHooks/Render/VFXLightChoice.h"
#include "EngineHooks/Render/VFXLightShaders.h"
#include "Platform/Core/Archive.h"
#include "Platform/Render/GlobalShader.h"
#include "Platform/Render/RendererHooks.h"
#include "Platform/Render/SceneView.h"
#include "Tests/Platform/Render/RecordingTestKit.h"
#include "Tests/EngineHooks/Render/VFXLightTestKit.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>

namespace
{
// Gives gtest a std::string, which it can compare with literals and print when a check fails.
std::string Narrow(const FString& S)
{
    return S.ToUtf8();
}

// Returns the registered type itself, so tests compare pointers and not names. Mode has the same
// numbers as the VFX kind, which lets the policy test below pass a wanted kind straight in as
// Mode.
const FShaderType* PixelType(uint8 Mode, uint8 LightType, uint8 Shadowing)
{
    return GetVFXLightShaderType(Mode, LightType, Shadowing, SF_Pixel);
}

// ---------------------------------------------------------------------------
// Registrations.

TEST(VFXLightShaderTypes, RegistrationsFollowTheTablesInOrder)
{
    // The path starts at the source directory, so the test doesn't depend on the directory it is
    // run from.
    std::ifstream File(VDK_SOURCE_DIR "/Tests/Fixtures/Shaders/VFXLightShaderTypes.txt");
    ASSERT_TRUE(File.good());
    TArray<std::string> Expected;
    // Blank lines and lines starting with # are dropped, so the fixture can be annotated without
    // shifting the rows that are compared.
    for (std::string Line; std::getline(File, Line);)
        if (!Line.empty() && Line[0] != '#')
            Expected.push_back(Line);
    ASSERT_EQ(Expected.size(), 126u);

    const TArray<const FShaderType*>& Types = GetVFXLightShaderTypes();
    // Has to stop the test when it fails: the loop below uses one index for both arrays and would
    // read past the end of Expected.
    ASSERT_EQ(Types.size(), Expected.size());
    for (size_t I = 0; I < Types.size(); ++I)
    {
        const FShaderType* T = Types[I];
        // One fixture row is name|file|function|frequency|Global or MeshMaterial|VFX kind. The
        // whole string is compared, so a change to one field of a registration needs the same
        // change in the text file.
        const std::string Actual = Narrow(T->GetName()) + "|" + Narrow(T->GetShaderFilename()) + "|" +
                                   Narrow(T->GetFunctionName()) + "|" +
                                   Narrow(GetShaderFrequencyName(T->GetFrequency())) + "|" +
                                   (T->GetKind() == EShaderTypeKind::Global ? "Global" : "MeshMaterial") +
                                   "|" + std::to_string(T->GetVFXKind());
        // The row number counts data rows from 1 and leaves out comments and blank lines, so it
        // can be smaller than the line number in the fixture.
        EXPECT_EQ(Actual, Expected[I]) << "row " << I + 1;
        EXPECT_EQ(T->GetMinPackageVersion(), 502);
        EXPECT_EQ(T->GetMinLicenseePackageVersion(), 0);
        // The registry answers the name with this very type.
        EXPECT_EQ(FShaderType::GetShaderTypeByName(T->GetName()), T);
    }
    // Registered in this order in the engine's list too.
    const TArray<FShaderType*>& All = FShaderType::GetTypeList();
    size_t Last = 0;
    for (const FShaderType* T : Types)
    {
        // std::find gives end() for a type that isn't listed, which makes At equal to the list's
        // size; the check below catches that. Positions may not go backwards, but types from
        // elsewhere may stand in between.
        const size_t At = size_t(std::find(All.begin(), All.end(), T) - All.begin());
        ASSERT_LT(At, All.size());
        EXPECT_GE(At, Last);
        Last = At;
    }
}

// Looks up each type by its registered name and lets it fill an empty environment. A case lists
// just the defines that tell its type apart; others may be present without failing it.
TEST(VFXLightShaderTypes, CompilationEnvironmentsAreTheEngineTwins)
{
    struct FCase
    {
        const char* Name;
        std::map<std::string, std::string> Defines; // each must be there with this value
        // These must not be defined at all, which differs from being defined as 0: the case
        // without static shadowing expects STATIC_SHADOWING to be there with the value 0, yet
        // neither of the two mask defines.
        TArray<std::string> Absent;
    };
    const FCase Cases[] = {
        {"TLightPixelShaderFVFXBGColorPointLightPolicyFShadowTexturePolicy",
         {{"LIGHT_TYPE", "1"}, {"STATIC_SHADOWING", "1"}, {"STATICLIGHTING_TEXTUREMASK", "1"}},
         {"STATICLIGHTING_VERTEXMASK"}},
        {"TLightVertexShaderFVFXDesaturationSpotLightPolicyFShadowVertexBufferPolicy",
         {{"LIGHT_TYPE", "2"}, {"STATICLIGHTING_VERTEXMASK", "1"}},
         {"STATICLIGHTING_TEXTUREMASK"}},
        {"TLightPixelShaderFVFXDesaturationDirectionalLightPolicyFNoStaticShadowingPolicy",
         {{"LIGHT_TYPE", "0"}, {"STATIC_SHADOWING", "0"}},
         {"STATICLIGHTING_TEXTUREMASK", "STATICLIGHTING_VERTEXMASK"}},
        {"TModShadowVolumePixelShaderFVFXBGColorDirectionalLightPolicy",
         {{"MODSHADOW_LIGHTTYPE_DIRECTIONAL", "1"}},
         {"NUM_SAMPLE_CHUNKS"}},
        {"TModShadowProjectionPixelShaderFVFXBGColorPointLightPolicyF16SampleFetch4PCF",
         {{"NUM_SAMPLE_CHUNKS", "4"}, {"MODSHADOW_LIGHTTYPE_POINT", "1"}},
         {}},
        {"TBranchingPCFModProjectionPixelShaderFVFXDesaturationSpotLightPolicyFMediumQualityManualPCF",
         {{"NUM_REFINING_SAMPLE_CHUNKS", "6"},
          {"NUM_EDGE_SAMPLE_CHUNKS", "4"},
          {"MODSHADOW_LIGHTTYPE_SPOT", "1"}},
         {"NUM_SAMPLE_CHUNKS"}},
        {"TBranchingPCFModProjectionPixelShaderFVFXDesaturationPointLightPolicyFHighQualityFetch4PCF",
         {{"NUM_REFINING_SAMPLE_CHUNKS", "3"}, {"NUM_EDGE_SAMPLE_CHUNKS", "4"}},
         {}},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        const FShaderType* Type = FShaderType::GetShaderTypeByName(FString::FromUtf8(C.Name));
        ASSERT_NE(Type, nullptr);
        // A new environment for each case, so a define left by one type can't satisfy or spoil the
        // checks of the next.
        FShaderCompilerEnvironment Env;
        Type->ModifyCompilationEnvironment(SP_GLSL330, Env);
        for (const auto& [Name, Value] : C.Defines)
        {
            // Must come before the at() below, which needs the key to exist.
            ASSERT_TRUE(Env.HasDefine(Name)) << Name;
            EXPECT_EQ(Env.Definitions.at(Name), Value) << Name;
        }
        for (const std::string& Name : C.Absent)
            EXPECT_FALSE(Env.HasDefine(Name)) << Name;
    }
}

// Which materials get the game's light types: kind k only for assets of kind
// k or materials without an asset; the engine's always.
TEST(VFXLightShaderTypes, MaterialKindFiltersTheLightTypes)
{
    struct FCase
    {
        int32 OwnerKind;
        bool bDesaturation, bBGColor;
    };
    const FCase Cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {-1, true, true}};
    // One material serves all the cases. Changing Kind is enough because ShouldCache is asked
    // again after each change and nothing is compiled here.
    FKindMaterial Material;
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.OwnerKind);
        Material.Kind = C.OwnerKind;
        for (uint8 Light = 0; Light < LightType_MAX; ++Light)
            for (uint8 Shadowing = 0; Shadowing < SSP_MAX; ++Shadowing)
                for (uint8 Frequency = 0; Frequency < 2; ++Frequency)
                {
                    const auto Caches = [&](uint8 Mode)
                    {
                        // The cast is unchecked and holds because the light types are registered
                        // as mesh material types, for which ShouldCache also takes the material
                        // and the vertex factory.
                        const FShaderType* T = GetVFXLightShaderType(Mode, Light, Shadowing, Frequency);
                        return static_cast<const FMeshMaterialShaderType*>(T)->ShouldCache(
                            SP_GLSL330, &Material, &FLocalVertexFactory::StaticType);
                    };
                    EXPECT_EQ(Caches(VFXLightMode_Desaturation), C.bDesaturation);
                    EXPECT_EQ(Caches(VFXLightMode_BGColor), C.bBGColor);
                }
        // The control: an engine type has to stay cacheable for the same four kinds, so a filter
        // that turned away everything for kind 0 would fail here.
        const auto* Engine =
            static_cast<const FMeshMaterialShaderType*>(GetEngineLightPixelShaderType(LightType_Spot, 0));
        EXPECT_TRUE(Engine->ShouldCache(SP_GLSL330, &Material, &FLocalVertexFactory::StaticType));
    }
}

// ---------------------------------------------------------------------------
// Serialisation of the light pixel shaders by licensee version.

// The parameters a cache of licensee version Version holds, written the
// way that version wrote them.
TArray<uint8> WriteCache(uint8 LightType, int32 Version, const FShaderParameterMap& Map)
{
    // The order of the writes is the format: the light's parameters, the colour pairs the version
    // knows, the material parameters, then the attenuation texture. The version is set on the
    // archive by hand, and a reader has to be given the same number to find the fields where they
    // are.
    TArray<uint8> Bytes;
    FMemoryWriter Ar(Bytes);
    Ar.SetLicenseeVer(Version);
    // Binds a fresh parameter by name and writes it at once, so the order of the calls is the
    // order of the bytes.
    const auto Write = [&](const TCHAR* Name)
    {
        FShaderParameter P;
        P.Bind(Map, Name, true);
        Ar << P;
    };
    for (const TCHAR* Name : FLightPixelParameterBlock::GetLightParameterNames(LightType))
        Write(Name);
    // The two gates add up. Version 6 passes neither, 7 and 8 write the desaturation pair alone,
    // and 9 passes both and writes four colour parameters.
    if (Version >= 7)
        Write(TEXT("VFXDesaturationPercent")), Write(TEXT("VFXLuminanceFactors"));
    if (Version >= 9)
        Write(TEXT("VFXBGColorPercent")), Write(TEXT("VFXBGColor"));
    // Default material parameters, there to fill their place in the layout. Without them the
    // reader would take the texture's bytes for material data.
    FMaterialShaderParameters Material;
    Ar << Material;
    Write(TEXT("LightAttenuationTexture"));
    return Bytes;
}

FShaderParameterMap MapOf(std::initializer_list<const TCHAR*> Names)
{
    FShaderParameterMap Map;
    // Locations follow the list from 0, so the fourth name gets location 3. Distinct locations
    // keep the bound parameters apart.
    int32 Location = 0;
    for (const TCHAR* Name : Names)
        Map.AddParameter({Name, Location++, 16, false});
    return Map;
}

// For each light type, writes a cache as an older or current version would and loads it into a
// background-colour shader, the type whose block uses all four colour parameters. What the load
// leaves bound then depends on the version alone.
TEST(VFXLightShaderSerialisation, LicenseeVersionGatesTheColourParameters)
{
    const FShaderParameterMap Map =
        MapOf({TEXT("LightColor"), TEXT("LightColorAndFalloffExponent"), TEXT("SpotAngles"),
               TEXT("SpotDirection"), TEXT("VFXDesaturationPercent"), TEXT("VFXLuminanceFactors"),
               TEXT("VFXBGColorPercent"), TEXT("VFXBGColor"), TEXT("LightAttenuationTexture")});
    struct FCase
    {
        int32 Version;
        bool bDesaturation, bBGColor;
    };
    // The versions lie on both sides of each gate: 6 is just below the first, 7 is on it, 8 is
    // just below the second and 9 is on it.
    const FCase Cases[] = {{6, false, false}, {7, true, false}, {8, true, false}, {9, true, true}};
    for (uint8 Light = 0; Light < LightType_MAX; ++Light)
        for (const FCase& C : Cases)
        {
            SCOPED_TRACE(testing::Message() << "light " << int(Light) << ", version " << C.Version);
            const TArray<uint8> Bytes = WriteCache(Light, C.Version, Map);
            // The shader comes without bindings and belongs to the caller. What is bound after
            // Serialize was therefore read from the bytes.
            std::unique_ptr<FShader> Loaded(
                PixelType(VFXLightMode_BGColor, Light, SSP_NoStaticShadowing)->ConstructForDeserialization());
            auto* Shader = dynamic_cast<FLightPixelShader*>(Loaded.get());
            ASSERT_NE(Shader, nullptr);
            FLightPixelParameterBlock& Block = Shader->GetBlock();
            // Values a previous draw left behind are put back to the defaults the cache lacks.
            Block.DesaturationPercent = 0.7f;
            Block.LuminanceFactors = FLinearColor(1, 1, 1, 1);
            Block.BGColorPercent = 0.4f;
            Block.BGColor = FLinearColor(1, 0, 0, 1);
            FMemoryReader Reader(Bytes);
            Reader.SetLicenseeVer(C.Version);
            Shader->Serialize(Reader);
            EXPECT_FALSE(Reader.IsError());
            // The reader must use up exactly what was written. Reading a colour pair the version
            // lacks, or leaving out one it has, would end at another position.
            EXPECT_EQ(Reader.Tell(), Reader.TotalSize());
            for (const FShaderParameter& P : Block.LightParameters)
                EXPECT_TRUE(P.IsBound()) << Narrow(P.GetName());
            EXPECT_EQ(Block.DesaturationPercentParameter.IsBound(), C.bDesaturation);
            EXPECT_EQ(Block.LuminanceFactorsParameter.IsBound(), C.bDesaturation);
            EXPECT_EQ(Block.BGColorPercentParameter.IsBound(), C.bBGColor);
            EXPECT_EQ(Block.BGColorParameter.IsBound(), C.bBGColor);
            // The texture is the last field written, so finding it bound also shows that the
            // fields before it were read at the right places.
            EXPECT_TRUE(Shader->GetLightAttenuationTextureParameter().IsBound());
            // Just version 6 gets here. From 7 on the pair's bindings are in the cache, and the
            // test says nothing about what becomes of the two values.
            if (!C.bDesaturation)
            {
                EXPECT_EQ(Block.DesaturationPercent, 0.0f);
                EXPECT_EQ(Block.LuminanceFactors, FLightPixelParameterBlock::DefaultLuminanceFactors());
            }
            // Versions 7 and 8 put the background-colour pair back (below 7 it is left alone).
            if (C.bDesaturation && !C.bBGColor)
            {
                EXPECT_EQ(Block.BGColorPercent, 0.0f);
                EXPECT_EQ(Block.BGColor, FLinearColor(1, 1, 1, 1));
            }
        }
}

// Saving writes all four colour bindings whatever the archive's version,
// the engine's shaders (which never bind them) included.
TEST(VFXLightShaderSerialisation, SavingWritesEveryBinding)
{
    // All four colour names are in the map, so a parameter that is unbound after loading was left
    // out by the block and not for want of a name.
    const FShaderParameterMap Map =
        MapOf({TEXT("LightColorAndFalloffExponent"), TEXT("SpotAngles"), TEXT("SpotDirection"),
               TEXT("VFXDesaturationPercent"), TEXT("VFXLuminanceFactors"), TEXT("VFXBGColorPercent"),
               TEXT("VFXBGColor")});
    FMeshMaterialShaderCompiledInitializer Init;
    Init.ParameterMap = Map;
    for (const FShaderType* Type : {PixelType(VFXLightMode_Desaturation, LightType_Spot, 0),
                                    GetEngineLightPixelShaderType(LightType_Spot, 0)})
    {
        SCOPED_TRACE(Narrow(Type->GetName()));
        // The initializer is shared by both rounds and wants a non-const type; the type must be
        // set before the shader is built from it.
        Init.Type = const_cast<FShaderType*>(Type);
        // The block has to fit the type: the desaturation block for a VFX kind, the plain one for
        // the engine's kind 0. The shader takes over the block.
        std::unique_ptr<FShader> Compiled(
            static_cast<const FMeshMaterialShaderType*>(Type)->GetVFXKind()
                ? new FLightPixelShader(Init, std::make_unique<FVFXDesaturationLightBlock>(LightType_Spot), 0)
                : new FLightPixelShader(Init, std::make_unique<FLightPixelParameterBlock>(LightType_Spot),
                                        0));
        TArray<uint8> Bytes;
        FMemoryWriter Writer(Bytes);
        // Written as version 7 but read as 9 on purpose. If saving obeyed the gate, the
        // background-colour pair would be missing from the bytes and the version 9 reader would
        // run out of step.
        Writer.SetLicenseeVer(7);
        Compiled->Serialize(Writer);
        std::unique_ptr<FShader> Loaded(Type->ConstructForDeserialization());
        FMemoryReader Reader(Bytes);
        Reader.SetLicenseeVer(9);
        Loaded->Serialize(Reader);
        EXPECT_EQ(Reader.Tell(), Reader.TotalSize());
        const FLightPixelParameterBlock& Block = static_cast<FLightPixelShader*>(Loaded.get())->GetBlock();
        // Stops the test before the index below if the spot light's parameters aren't the expected
        // three.
        ASSERT_EQ(Block.LightParameters.size(), 3u);
        // SpotAngles comes first although the map above starts with LightColorAndFalloffExponent:
        // the order is the block's own and not the map's.
        EXPECT_EQ(Narrow(Block.LightParameters[0].GetName()), "SpotAngles");
        const bool bVFX = Type->GetVFXKind() != 0;
        // For the engine's shader the pair is in the file but unbound. That is what keeps the
        // layout the same for both shaders.
        EXPECT_EQ(Block.DesaturationPercentParameter.IsBound(), bVFX);
        EXPECT_EQ(Block.LuminanceFactorsParameter.IsBound(), bVFX);
        // The desaturation block never binds the background-colour pair.
        EXPECT_FALSE(Block.BGColorPercentParameter.IsBound());
        EXPECT_FALSE(Block.BGColorParameter.IsBound());
    }
}

// ---------------------------------------------------------------------------
// The blocks' values.

class VFXLightBlockTest : public FRecordingRenderTest
{
protected:
    void SetUp() override
    {
        FRecordingRenderTest::SetUp();
        SetVFXHook(&Hook);
        // The screen's values differ from the material's below, 0.25 against 0.8 for desaturation,
        // so a result shows which source it came from.
        Hook.Mode = 1;
        Hook.BGColor = FLinearColor(1, 0, 0, 1);
        Hook.BGPercent = 0.5f;
        Hook.Luminance = FLinearColor(0.2f, 0.7f, 0.1f, 0);
        Hook.Desaturation = 0.25f;
        // Hands over the hook values set above, so it has to come after them.
        HandOffCommittedScreenSet();
        Material.DesaturationPercent = 0.8f;
        Material.LuminanceFactors = FLinearColor(0.5f, 0.25f, 0.25f, 0);
    }
    void TearDown() override
    {
        // The hook is a member of this fixture, so the global pointer must be cleared before the
        // fixture is destroyed.
        SetVFXHook(nullptr);
        ResetRenderScreenSet();
        FRecordingRenderTest::TearDown();
    }
    FVFXScreenHook Hook;
    FKindMaterial Material;
    // Declared after Material because it is built from it, and members are initialised in the
    // order of their declaration.
    FPlainProxy Proxy{Material};
};

TEST_F(VFXLightBlockTest, UpdatesTakeTheMaterialOrTheScreen)
{
    struct FCase
    {
        const char* What;
        uint8 Mode;
        // Goes into the material's VFXScreenMode. Zero means the screen's values don't apply to
        // this material.
        int32 Stamp;
        float Desaturation;
        FLinearColor Luminance;
        float BGPercent;
        FLinearColor BGColor;
    };
    const FLinearColor White(1, 1, 1, 1);
    const FCase Cases[] = {
        // Desaturation ignores the screen: only the material's values reach it.
        {"desaturation, stamped", 1, 1, 0.8f, {0.5f, 0.25f, 0.25f, 0}, 0.0f, White},
        {"desaturation, no stamp", 1, 0, 0.8f, {0.5f, 0.25f, 0.25f, 0}, 0.0f, White},
        // Background colour: the committed screen set, or the neutral set without a stamp.
        {"background colour, stamped", 2, 1, 0.25f, {0.2f, 0.7f, 0.1f, 0}, 0.5f, {1, 0, 0, 1}},
        {"background colour, no stamp", 2, 0, 0.0f, White, 0.0f, White},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        Material.VFXScreenMode = C.Stamp;
        // A new shader for each case, so the expected neutral values can't be upset by what an
        // earlier case wrote.
        std::unique_ptr<FShader> Shader(
            PixelType(C.Mode, LightType_Point, SSP_NoStaticShadowing)->ConstructForDeserialization());
        FLightPixelParameterBlock& Block = static_cast<FLightPixelShader*>(Shader.get())->GetBlock();
        // Both updates run on each block, the material's first. With 0.8 in the material and 0.25
        // on the screen, the desaturation block must end at 0.8 and the stamped background-colour
        // block at 0.25.
        Block.UpdateVFXValuesFromMaterial(&Proxy);
        Block.UpdateVFXValuesFromScreen(&Proxy);
        EXPECT_EQ(Block.DesaturationPercent, C.Desaturation);
        EXPECT_EQ(Block.LuminanceFactors, C.Luminance);
        EXPECT_EQ(Block.BGColorPercent, C.BGPercent);
        EXPECT_EQ(Block.BGColor, C.BGColor);
    }
}

// Two things must leave a block untouched: a null proxy, and a call from this thread while a
// separate rendering thread is running. A last call made on that thread shows that the thread
// alone made the difference.
TEST_F(VFXLightBlockTest, NothingIsWrittenFromAnotherThreadOrWithoutAMaterial)
{
    Material.VFXScreenMode = 1;
    std::unique_ptr<FShader> Shader(PixelType(VFXLightMode_BGColor, LightType_Spot, SSP_NoStaticShadowing)
                                        ->ConstructForDeserialization());
    FLightPixelParameterBlock& Block = static_cast<FLightPixelShader*>(Shader.get())->GetBlock();
    // Captures by reference, so each call looks at the block as it is then and the same check
    // serves after both groups of calls.
    const auto ExpectDefaults = [&]
    {
        EXPECT_EQ(Block.DesaturationPercent, 0.0f);
        EXPECT_EQ(Block.LuminanceFactors, FLightPixelParameterBlock::DefaultLuminanceFactors());
        EXPECT_EQ(Block.BGColorPercent, 0.0f);
        EXPECT_EQ(Block.BGColor, FLinearColor(1, 1, 1, 1));
    };
    Block.UpdateVFXValuesFromMaterial(nullptr);
    Block.UpdateVFXValuesFromScreen(nullptr);
    ExpectDefaults();

    // Until now this thread could write to blocks, as the test above does. Once a rendering thread
    // exists the same calls from here must do nothing.
    StartRenderingThread(nullptr);
    Block.UpdateVFXValuesFromMaterial(&Proxy);
    Block.UpdateVFXValuesFromScreen(&Proxy);
    ExpectDefaults();
    // On the rendering thread the same calls write.
    FLightPixelParameterBlock* Target = &Block;
    const FMaterialRenderProxy* From = &Proxy;
    ENQUEUE_UNIQUE_RENDER_COMMAND(UpdateBlock, [Target, From] { Target->UpdateVFXValuesFromScreen(From); });
    // The command holds bare pointers to objects of this test. It has to finish before they go out
    // of scope and before the check below reads the block.
    FlushRenderingCommands();
    StopRenderingThread();
    // 0.5 is the hook's BGPercent, handed over in SetUp and allowed through by the stamp of 1.
    EXPECT_EQ(Block.BGColorPercent, 0.5f);
}

// What each block uploads, with every parameter declared by the stage: the
// light's own always, the colour values only where the block binds them.
TEST_F(VFXLightBlockTest, UploadsFollowTheBindings)
{
    // The order matters twice. An index here is the parameter's location, which turns a recorded
    // location back into a name, and the list is also the expected order of the uploads.
    const TArray<const TCHAR*> Names = {TEXT("SpotAngles"),
                                        TEXT("SpotDirection"),
                                        TEXT("LightColorAndFalloffExponent"),
                                        TEXT("VFXDesaturationPercent"),
                                        TEXT("VFXLuminanceFactors"),
                                        TEXT("VFXBGColorPercent"),
                                        TEXT("VFXBGColor")};
    TRefCountPtr<FRHIBoundShaderState> State(new FRHIBoundShaderState);
    for (size_t I = 0; I < Names.size(); ++I)
        State->ParameterMap.AddParameter({Names[I], int32(I), 16, false});
    struct FCase
    {
        const char* What;
        std::unique_ptr<FLightPixelParameterBlock> Block;
        size_t NumUploaded; // the first N names
    };
    // The three blocks build on each other: the light's 3 parameters, then 3 + 2 with the
    // desaturation pair, then 5 + 2 with the background-colour pair.
    FCase Cases[] = {
        {"engine", std::make_unique<FLightPixelParameterBlock>(LightType_Spot), 3},
        {"desaturation", std::make_unique<FVFXDesaturationLightBlock>(LightType_Spot), 5},
        {"background colour", std::make_unique<FVFXBGColorLightBlock>(LightType_Spot), 7},
    };
    FLightSceneInfo Light;
    Light.LightType = LightType_Spot;
    for (FCase& C : Cases)
    {
        SCOPED_TRACE(C.What);
        // Binding has to come first, because the upload leaves out parameters that aren't bound.
        C.Block->BindParameters(State->ParameterMap);
        // The recorder keeps the lines of earlier rounds, so only those after this mark belong to
        // the block being tested.
        const size_t Before = Recorder->GetLines().size();
        C.Block->UploadLightParameters(State, Light);
        const TArray<std::string> Lines = Recorder->GetLines();
        TArray<std::string> Uploaded;
        // sscanf returns 1 only for a SetShaderParameter line with a number, so other recorded
        // calls are skipped. A line with location 3, for example, becomes Names[3],
        // VFXDesaturationPercent.
        for (size_t L = Before; L < Lines.size(); ++L)
            if (int32 Location = -1; std::sscanf(Lines[L].c_str(), "SetShaderParameter %d", &Location) == 1)
                Uploaded.push_back(Narrow(FString(Names[size_t(Location)])));
        TArray<std::string> Expected;
        for (size_t I = 0; I < C.NumUploaded; ++I)
            Expected.push_back(Narrow(FString(Names[I])));
        EXPECT_EQ(Uploaded, Expected);
    }
}

// ---------------------------------------------------------------------------
// The per-link choice of the light pixel shader.

class VFXLightChoiceTest : public FRecordingRenderTest
{
protected:
    void SetUp() override
    {
        FRecordingRenderTest::SetUp();
        SetVFXHook(&Hook);
        InstallVFXLightHooks();
        // One triangle in the plane x = 0 is enough, since the policies are built on its vertex
        // factory. The data must be filled in before Init.
        Quad.Vertices = {{{0, 0, 0}, {-1, 0, 0}, FColor(255, 255, 255)},
                         {{0, 1, 0}, {-1, 0, 0}, FColor(255, 255, 255)},
                         {{0, 0, 1}, {-1, 0, 0}, FColor(255, 255, 255)}};
        Quad.Indices = {0, 1, 2};
        Quad.Init();
    }
    void TearDown() override
    {
        // Empties the whole table and not just the light entries, which also removes the scene
        // hooks that the last test installs.
        GetRendererHooks() = {};
        SetPrimitiveShownHook(nullptr);
        SetVFXHook(nullptr);
        ResetRenderScreenSet();
        FRecordingRenderTest::TearDown();
    }
    // A material of that asset kind, compiled (its shader map follows the kind then).
    std::unique_ptr<FKindMaterial> MakeMaterial(int32 Kind)
    {
        auto M = std::make_unique<FKindMaterial>();
        M->Kind = Kind;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and can't be
        // used in a function that returns one.
        EXPECT_TRUE(M->CacheShaders());
        return M;
    }
    // Set 0 picks the engine's light shaders, 1 and 2 the VFX ones. The policy is given the
    // light's address, so the light has to outlive it.
    FMeshLightingDrawingPolicy MakePolicy(const FKindMaterial& M, const FLightSceneInfo& Light, uint8 Set,
                                          EStaticShadowingPolicy Shadowing = SSP_NoStaticShadowing)
    {
        return FMeshLightingDrawingPolicy(&Quad.Factory, M.AsProxy(), &Light, {Shadowing, nullptr, false},
                                          Set);
    }
    FSourceShaderDirectory Shaders;
    FVFXScreenHook Hook;
    FTestMeshResources Quad;
};

// The compiled maps themselves: a material of kind k holds the 18 light
// types of that mode for its vertex factory and none of the other's.
TEST_F(VFXLightChoiceTest, ShaderMapsHoldTheLightTypesOfTheMaterialKind)
{
    struct FCase
    {
        int32 Kind;
        int32 NumDesaturation, NumBGColor;
    };
    // 18 is three light types times three shadowing policies, each with a vertex and a pixel
    // shader. Kind -1, a material without an asset, holds both modes.
    for (const FCase& C : {FCase{0, 0, 0}, FCase{1, 18, 0}, FCase{2, 0, 18}, FCase{-1, 18, 18}})
    {
        SCOPED_TRACE(C.Kind);
        auto Material = MakeMaterial(C.Kind);
        const FMeshMaterialShaderMap* Map =
            Material->GetShaderMap()->GetMeshShaderMap(&FLocalVertexFactory::StaticType);
        ASSERT_NE(Map, nullptr);
        // Indexed by VFX kind. HasShader adds 1 for a type the map holds and 0 for one it lacks.
        int32 Counts[3] = {};
        for (const FShaderType* T : GetVFXLightShaderTypes())
            Counts[T->GetVFXKind()] += Map->HasShader(T);
        EXPECT_EQ(Counts[1], C.NumDesaturation);
        EXPECT_EQ(Counts[2], C.NumBGColor);
        EXPECT_TRUE(Map->HasShader(GetEngineLightPixelShaderType(LightType_Point, SSP_ShadowTexture)));
    }
}

// The mode word goes in straight after the leading TLightPixelShaderF, and the rest of the name
// follows unchanged. Kind 0 returns the name as it came.
TEST(VFXLightChoice, ComposedNames)
{
    struct FCase
    {
        const char* Default;
        int32 Kind;
        const char* Composed;
    };
    const FCase Cases[] = {
        {"TLightPixelShaderFPointLightPolicyFShadowTexturePolicy", 0,
         "TLightPixelShaderFPointLightPolicyFShadowTexturePolicy"},
        {"TLightPixelShaderFPointLightPolicyFShadowTexturePolicy", 1,
         "TLightPixelShaderFVFXDesaturationPointLightPolicyFShadowTexturePolicy"},
        {"TLightPixelShaderFDirectionalLightPolicyFNoStaticShadowingPolicy", 2,
         "TLightPixelShaderFVFXBGColorDirectionalLightPolicyFNoStaticShadowingPolicy"},
        // A VFX policy's own type gets its mode word twice: no type has that name.
        {"TLightPixelShaderFVFXBGColorSpotLightPolicyFShadowVertexBufferPolicy", 1,
         "TLightPixelShaderFVFXDesaturationVFXBGColorSpotLightPolicyFShadowVertexBufferPolicy"},
        {"TLightPixelShaderF", 2, "TLightPixelShaderFVFXBGColor"},
    };
    for (const FCase& C : Cases)
        EXPECT_EQ(Narrow(ComposeVFXLightPixelShaderName(FString::FromUtf8(C.Default), C.Kind)), C.Composed)
            << C.Default << " " << C.Kind;
    // The buffer holds 255 characters.
    const std::string Long = "TLightPixelShaderF" + std::string(300, 'x');
    // The full name would have 18 + 15 + 300 = 333 characters with the word VFXDesaturation in it,
    // so it must come back cut to 255.
    EXPECT_EQ(ComposeVFXLightPixelShaderName(FString::FromUtf8(Long.c_str()), 1).Len(), 255);
}

// The asset kind decides which value counts. Kind 1 wants its shader unless the desaturation is 0,
// even without a stamp; kind 2 needs a stamp and ignores the desaturation; kinds 0 and -1 want the
// engine's shader even with both set.
TEST_F(VFXLightChoiceTest, WantedKindFollowsStampDesaturationAndAsset)
{
    struct FCase
    {
        int32 Asset, Stamp;
        float Desaturation;
        uint8 Wanted;
    };
    // NaN is not equal to 0, so it counts as desaturation and wants kind 1. A test for greater
    // than 0 would give the other answer.
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    const FCase Cases[] = {
        {0, 1, 0.5f, 0}, {1, 1, 0.0f, 0}, {1, 1, 0.5f, 1},  {1, 0, NaN, 1},
        {2, 1, 0.0f, 2}, {2, 0, 0.5f, 0}, {-1, 1, 0.5f, 0},
    };
    FKindMaterial M;
    for (const FCase& C : Cases)
    {
        M.Kind = C.Asset;
        M.VFXScreenMode = C.Stamp;
        M.DesaturationPercent = C.Desaturation;
        EXPECT_EQ(GetWantedVFXKind(M), C.Wanted) << C.Asset << " " << C.Stamp << " " << C.Desaturation;
    }
}

// Every row of the light kinds and policies, for the kind each material wants.
TEST_F(VFXLightChoiceTest, PoliciesTakeTheTypeOfTheComposedName)
{
    auto Desaturated = MakeMaterial(1);
    Desaturated->DesaturationPercent = 0.5f;
    auto Background = MakeMaterial(2);
    Background->VFXScreenMode = 1;
    // Carries both the stamp and the desaturation that move the other two materials, yet wants
    // nothing, because its asset kind is 0.
    auto Plain = MakeMaterial(0);
    Plain->VFXScreenMode = 1;
    Plain->DesaturationPercent = 0.5f;
    struct FMaterialCase
    {
        const FKindMaterial* Material;
        uint8 Wanted;
    };
    const FMaterialCase Materials[] = {{Plain.get(), 0}, {Desaturated.get(), 1}, {Background.get(), 2}};
    for (uint8 LightType = 0; LightType < LightType_MAX; ++LightType)
    {
        FLightSceneInfo Light;
        Light.LightType = ELightType(LightType);
        for (uint8 Set = 0; Set < 3; ++Set)
            for (uint8 Shadowing : {SSP_NoStaticShadowing, SSP_ShadowVertexBuffer})
                for (const FMaterialCase& C : Materials)
                {
                    SCOPED_TRACE(testing::Message()
                                 << "light " << int(LightType) << ", set " << int(Set) << ", shadowing "
                                 << int(Shadowing) << ", wants " << int(C.Wanted));
                    FMeshLightingDrawingPolicy Policy =
                        MakePolicy(*C.Material, Light, Set, EStaticShadowingPolicy(Shadowing));
                    // The type the policy was built with, which it must still report as current
                    // when no switch takes place.
                    const FShaderType* Default = Policy.GetDefaultPixelShaderType();
                    ASSERT_NE(Default, nullptr);
                    Policy.UpdateVFXPixelShader(Policy.GetBoundShaderState());
                    // Only the engine's rows switch; the VFX rows keep their own type.
                    const bool bSwitch = Set == 0 && C.Wanted != 0;
                    // A VFX row stays put even when the material wants a kind: putting the mode
                    // word into its own type's name gives a name that no type has. The reported
                    // kind is then 0, as the policy hasn't switched.
                    EXPECT_EQ(Policy.GetVFXKind(), bSwitch ? C.Wanted : 0);
                    EXPECT_EQ(Policy.GetCurrentPixelShaderType(),
                              bSwitch ? PixelType(C.Wanted, LightType, Shadowing) : Default);
                }
    }
}

TEST_F(VFXLightChoiceTest, BoundStateIsKeptOrReplaced)
{
    // Left at its default light type, which the type check further down expects to be directional.
    FLightSceneInfo Light;
    auto Material = MakeMaterial(2);
    FMeshLightingDrawingPolicy Policy = MakePolicy(*Material, Light, 0);
    FSceneDrawContext Context;
    Policy.UpdateVFXPixelShader(Policy.GetBoundShaderState());
    ASSERT_TRUE(Policy.DrawShared(Context));
    // The state exists once the policy has been drawn. It is kept to be compared by identity in
    // the steps below.
    const FBoundShaderStateRHIParamRef EngineState = Policy.GetBoundShaderState();
    ASSERT_NE(EngineState, nullptr);

    // Same kind: nothing touched.
    Policy.UpdateVFXPixelShader(Policy.GetBoundShaderState());
    EXPECT_EQ(Policy.GetBoundShaderState(), EngineState);

    // Stamped: the background-colour shader with a new state, built at once.
    Material->VFXScreenMode = 3;
    // The material was changed after the policy was built. The update reads the stamp again for
    // each batch, and 3 serves as well as 1 because it isn't zero.
    Policy.UpdateVFXPixelShader(Policy.GetBoundShaderState());
    EXPECT_EQ(Policy.GetVFXKind(), 2);
    const FBoundShaderStateRHIParamRef ColorState = Policy.GetBoundShaderState();
    EXPECT_NE(ColorState, EngineState);
    ASSERT_TRUE(Policy.DrawShared(Context));
    // Drawing must use the state the update has made and not build another one.
    EXPECT_EQ(Policy.GetBoundShaderState(), ColorState);
    EXPECT_EQ(Policy.GetPixelShader()->GetType(), PixelType(2, LightType_Directional, 0));

    // Mode off again: back to the engine type on the next batch.
    Material->VFXScreenMode = 0;
    Policy.UpdateVFXPixelShader(Policy.GetBoundShaderState());
    EXPECT_EQ(Policy.GetVFXKind(), 0);
    // The very state from the first draw has to come back, not an equal one made anew.
    EXPECT_EQ(Policy.GetBoundShaderState(), EngineState);
}

// When the wanted type isn't in the material's shader map, the policy must go on with its engine
// shader and state and not remember the failure as a switch.
TEST_F(VFXLightChoiceTest, MissingTypeKeepsTheShaderAndIsTriedAgain)
{
    FLightSceneInfo Light;
    Light.LightType = LightType_Point;
    auto Material = MakeMaterial(0); // compiled as kind 0: no game types in its map
    // Set after compiling, so the material now wants kind 2 while its map was filled for kind 0.
    Material->Kind = 2;
    Material->VFXScreenMode = 1;
    FMeshLightingDrawingPolicy Policy = MakePolicy(*Material, Light, 0);
    FSceneDrawContext Context;
    ASSERT_TRUE(Policy.DrawShared(Context));
    const FBoundShaderStateRHIParamRef State = Policy.GetBoundShaderState();
    // Two rounds, because the second must search again and end the same way, with kind 0 and the
    // state untouched.
    for (int32 Batch = 0; Batch < 2; ++Batch)
    {
        Policy.UpdateVFXPixelShader(Policy.GetBoundShaderState());
        EXPECT_EQ(Policy.GetVFXKind(), 0);
        EXPECT_EQ(Policy.GetCurrentPixelShaderType(), Policy.GetDefaultPixelShaderType());
        EXPECT_EQ(Policy.GetBoundShaderState(), State);
    }
    // Once the map holds the type, the next batch finds it.
    ASSERT_TRUE(Material->CacheShaders());
    // A fresh policy, built after the second compile, which ran with Kind at 2 and so put the
    // background-colour types in the map.
    FMeshLightingDrawingPolicy Again = MakePolicy(*Material, Light, 0);
    Again.UpdateVFXPixelShader(Again.GetBoundShaderState());
    EXPECT_EQ(Again.GetVFXKind(), 2);
}

// Asking whether a primitive is shown may clear its hidden flag but doesn't set it. Full with the
// flag hides it and keeps the flag; full without the flag still shows it; not full shows it and
// drops a flag left from before.
TEST_F(VFXLightChoiceTest, HiddenFlagFollowsTheFullEffect)
{
    struct FCase
    {
        int32 bFull;
        bool bFlagBefore;
        bool bShown, bFlagAfter;
    };
    const FCase Cases[] = {
        {0, true, true, false}, {0, false, true, false}, {1, true, false, true}, {1, false, true, false}};
    FSceneViewFamily Family;
    FSceneView View(&Family, 0, 0, 8, 8, FMatrix(), MakePerspectiveProjection(PI / 4, 1, 0.1f));
    for (const FCase& C : Cases)
    {
        Hook.bFull = C.bFull;
        HandOffCommittedScreenSet();
        // A new proxy for each case, because the question itself can change the flag.
        FPrimitiveSceneProxy Proxy;
        Proxy.SetProxyFlag(FPrimitiveSceneProxy::VFXHiddenFlag, C.bFlagBefore);
        EXPECT_EQ(Proxy.IsShown(&View), C.bShown) << C.bFull << C.bFlagBefore;
        EXPECT_EQ((Proxy.GetProxyFlags() & FPrimitiveSceneProxy::VFXHiddenFlag) != 0, C.bFlagAfter);
    }
    // The last case above left the effect full, so a dynamic mesh of kind 2 is skipped and one of
    // kind 1 is not. With the effect off below, kind 2 is drawn again.
    EXPECT_TRUE(SkipVFXLightDynamicMesh(2));
    EXPECT_FALSE(SkipVFXLightDynamicMesh(1));
    Hook.bFull = 0;
    HandOffCommittedScreenSet();
    EXPECT_FALSE(SkipVFXLightDynamicMesh(2));
}
// Through the scene: a static and a dynamic sphere of a background-colour
// material under one light while the effect is full. The static one is
// drawn with the colour shader this frame and hidden from the next; the
// dynamic one is left out of the light pass; once the effect is no longer
// full both are back.
TEST_F(VFXLightChoiceTest, FullBackgroundColourHidesItsDrawsFromTheNextFrames)
{
    InstallSceneHooks();
    InstallVFXLightHooks();
    // The test's primitives have no components for the canvas scene to look at.
    GetRendererHooks().AddPrimitive = nullptr;
    FTestMeshResources Sphere;
    BuildSphere(Sphere, 6, 8);
    Sphere.Init();
    auto Material = MakeMaterial(2);
    // Declared after the sphere and the material, so it is destroyed before them and its proxies
    // don't outlive what they were built from.
    FScene Scene;
    auto* Static = new FTestMeshProxy(Sphere, Material->AsProxy(), FMatrix(), SDPG_World, true);
    // The numbers 1 and 2 cast to pointers are mere keys that tell the primitives apart. They
    // point at nothing and must not be followed, which is why the AddPrimitive hook was taken out
    // above.
    Scene.AddPrimitive(reinterpret_cast<UPrimitiveComponent*>(intptr_t(1)), Static);
    Scene.AddPrimitive(reinterpret_cast<UPrimitiveComponent*>(intptr_t(2)),
                       new FTestMeshProxy(Sphere, Material->AsProxy(), FTranslationMatrix(FVector(0, 2, 0)),
                                          SDPG_World, false));
    auto Light = std::make_unique<FLightSceneInfo>();
    Light->Direction = FVector(1, 0, 0);
    Scene.AddLight(reinterpret_cast<ULightComponent*>(intptr_t(1)), Light.release());
    // Renders one complete view and returns how many light passes that frame drew, the figure the
    // steps below compare.
    const auto Frame = [&]
    {
        FSceneViewFamily Family;
        Family.Scene = &Scene;
        Family.TargetSizeX = 64;
        Family.TargetSizeY = 32;
        AddTestView(Family, FVector(-6, 1, 0), FLinearColor::Black);
        RenderViewFamily(Family);
        return GetLastSceneRenderStats().LightPasses;
    };
    const auto Hidden = [&] { return (Static->GetProxyFlags() & FPrimitiveSceneProxy::VFXHiddenFlag) != 0; };

    Hook.Mode = 1;
    HandOffCommittedScreenSet();
    // Two passes: one light on each of the two spheres.
    EXPECT_EQ(Frame(), 2u);
    EXPECT_FALSE(Hidden());
    Hook.bFull = 1;
    HandOffCommittedScreenSet();
    EXPECT_EQ(Frame(), 1u); // the static one only: the dynamic one is skipped
    // The flag was set while this frame drew the static sphere, so it takes effect from the next
    // frame.
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(Frame(), 0u); // hidden from the views now
    Hook.bFull = 0;
    HandOffCommittedScreenSet();
    // Both spheres return in the first frame after the effect ends: the stale flag is dropped when
    // visibility is asked, before the light pass draws.
    EXPECT_EQ(Frame(), 2u);
    EXPECT_FALSE(Hidden());
}
} // namespace
