/*
 * Tests how a base-pass draw picks between the engine's pixel shader and the two VFX ones, kind 1
 * for desaturation and kind 2 for background colour, without producing a picture. Two inputs meet
 * in the drawing policy: the stamp and desaturation carried by the material, and the screen values
 * of the hook, which reach the render side through a hand-off. The tests follow that path from
 * type registration and compile settings through shader maps and loading to the policy's choice,
 * the uploaded values and the draw call. What a draw did is read back from recorded text lines, so
 * tests drain the recorder before the part they measure.
 */
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "EngineHooks/Render/SceneHooks.h"
#include "EngineHooks/Render/VFXBasePass.h"
#include "EngineHooks/Render/VFXScreenCopy.h"
#include "Platform/Core/Archive.h"
#include "Platform/Render/DrawingPolicy.h"
#include "Platform/Render/RendererHooks.h"
#include "Tests/Platform/Render/RecordingTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace
{
// A lit (or unlit) grey material whose owning asset has kind Kind (-1: no asset).
class FKindMaterial final : public FSelfProxyMaterial
{
public:
    // The kind is fixed before CacheShaders because it decides which VFX types the shader map
    // receives. The stamp and desaturation are plain values that the tests change afterwards
    // without compiling again.
    explicit FKindMaterial(int32 InKind, bool bInUnlit = false) : Kind(InKind), bUnlit(bInUnlit) {}
    int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* C) const override
    {
        return CompilePropertyDefault(Property, C);
    }
    FString GetFriendlyName() const override { return TEXT("KindMaterial"); }
    EBlendMode GetBlendMode() const override { return BLEND_Opaque; }
    // The lighting model also affects the shader map: an unlit material gets no sky-light types,
    // whatever its kind.
    EMaterialLightingModel GetLightingModel() const override { return bUnlit ? MLM_Unlit : MLM_Phong; }
    int32 GetOwnerVFXKind() const override { return Kind; }
    int32 Kind;
    bool bUnlit;
};

// Committed screen values of a test.
class FScreenHook : public CVFXAbstractClass
{
public:
    int32 GetScreenMode() override { return Mode; }
    int32 IsScreenEffectFull() override { return bFull; }
    // Colour 0 arrives in the shader values as the background colour, colour 4 as the luminance
    // factors, value A as the desaturation and the percent as the background share.
    FLinearColor GetScreenColor0() override { return BGColor; }
    FLinearColor GetScreenColor4() override { return Luminance; }
    float GetScreenValueA() override { return Desaturation; }
    float GetScreenPercent() override { return BGPercent; }
    int32 Mode = 0;
    int32 bFull = 0;
    FLinearColor BGColor{1, 0, 0, 1};
    // These values differ from the neutral set of desaturation 0, factors of one and background
    // share 0, so a test can tell committed values from the fallback.
    FLinearColor Luminance{0.2f, 0.7f, 0.1f, 0.0f};
    float Desaturation = 0.25f;
    float BGPercent = 0.5f;
};

// Fixture that registers its own hook and installs the base-pass hooks around each test. Both are
// global state, so TearDown has to undo them or the next test would start with them in place.
class VFXBasePassTest : public FRecordingRenderTest
{
protected:
    void SetUp() override
    {
        FRecordingRenderTest::SetUp();
        SetVFXHook(&Hook);
        InstallVFXBasePassHooks();
        BuildQuad(Quad, FColor(200, 200, 200));
        Quad.Init();
    }
    void TearDown() override
    {
        GetBasePassVFXHooks() = {};
        GetRendererHooks() = {};
        // The registered pointer refers to a member of this fixture, so it must be cleared before
        // the fixture is destroyed.
        SetVFXHook(nullptr);
        // Drops the values handed off by this test, which would otherwise still be in force when
        // the next one starts.
        ResetRenderScreenSet();
        FRecordingRenderTest::TearDown();
    }
    // Changes to Hook stay invisible to the render side until this runs, so call it after setting
    // the hook's fields.
    void Commit() { HandOffCommittedScreenSet(); }
    // The policy makes its first shader choice while it is constructed, so stamp and desaturation
    // must be set before this call to count there. It goes on reading the material in
    // UpdateVFXPixelShader, so the material has to outlive it.
    FBasePassDrawingPolicy MakePolicy(const FKindMaterial& Material,
                                      ELightMapPolicy LightMap = LMP_NoLightMap)
    {
        return FBasePassDrawingPolicy(&Quad.Factory, Material.AsProxy(),
                                      {LightMap, nullptr, FLinearColor::White}, FDP_NoDensity);
    }
    FSourceShaderDirectory Shaders;
    FScreenHook Hook;
    FTestMeshResources Quad;
};

std::string TypeName(const FShaderType* Type)
{
    return Type ? Type->GetName().ToUtf8() : "none";
}

// Whether a recorded line holds Text.
bool HasLine(const TArray<std::string>& Lines, const std::string& Text)
{
    // This is a substring match: "VFXBGColor" also finds lines for "VFXBGColorPercent", while
    // "VFXBGColor 1,0,0,1" with its space finds the colour alone.
    return std::any_of(Lines.begin(), Lines.end(),
                       [&](const std::string& L) { return L.find(Text) != std::string::npos; });
}

// The kind of shader a draw of the policy binds, by the type of its pixel shader.
std::string BoundPixelType(FBasePassDrawingPolicy& Policy)
{
    FSceneDrawContext Context;
    // The shared state is set first, so the type reported is the one present after a real bind. A
    // failed bind and a missing pixel shader both give "none", which matches no expected type
    // name.
    if (!Policy.DrawShared(Context) || !Policy.GetPixelShader())
        return "none";
    return TypeName(Policy.GetPixelShader()->GetType());
}
} // namespace

// The twenty types, their files, entries, frequencies, versions and kinds, in
// the order they register (a fixture of the table).
TEST(VFXBasePassRegistrationTest, TypesMatchTheTableInOrder)
{
    std::ifstream In(VDK_FIXTURE_DIR "/Render/VFXBasePassTypes.txt");
    ASSERT_TRUE(In.good());
    TArray<std::string> Expected;
    // Blank lines and lines starting with # are skipped, so the fixture can carry notes.
    for (std::string Line; std::getline(In, Line);)
        if (!Line.empty() && Line[0] != '#')
            Expected.push_back(Line);
    ASSERT_EQ(Expected.size(), 20u);
    TArray<std::string> Registered;
    // The list is filtered but not sorted, so the comparison below also fails when the types are
    // the same but register in another order.
    for (const FShaderType* T : FShaderType::GetTypeList())
        if (T->GetName().ToUtf8().rfind("TVFX", 0) == 0 &&
            T->GetName().ToUtf8().find("BasePass") != std::string::npos)
            Registered.push_back(T->GetName().ToUtf8() + " " + T->GetShaderFilename().ToUtf8() + " " +
                                 T->GetFunctionName().ToUtf8() + " " +
                                 FString(GetShaderFrequencyName(T->GetFrequency())).ToUtf8() + " " +
                                 std::to_string(T->GetMinPackageVersion()) + " " +
                                 std::to_string(T->GetMinLicenseePackageVersion()) + " " +
                                 std::to_string(T->GetVFXKind()));
    EXPECT_EQ(Registered, Expected);
    // The lookup by platform policy, sky flag and kind finds the same types.
    for (int32 I = 0; I < NumVFXBasePassLightMapPolicies; ++I)
        for (bool bSky : {false, true})
            for (uint8 Kind : {uint8(1), uint8(2)})
            {
                // Rebuilds the type name from its parts. Kind 2 without sky light and without a
                // light map gives TVFXBGColorBasePassPixelShaderFNoLightMapPolicyNoSkyLight.
                const std::string Name = std::string(Kind == 1 ? "TVFXDesaturation" : "TVFXBGColor") +
                                         "BasePassPixelShader" +
                                         FString(GetVFXBasePassLightMapPolicyName(I)).ToUtf8() +
                                         (bSky ? "SkyLight" : "NoSkyLight");
                EXPECT_EQ(
                    TypeName(GetVFXBasePassPixelShaderType(GetVFXBasePassLightMapPolicy(I), bSky, Kind)),
                    Name);
            }
    // Kinds 0 and 3 lie just outside the valid range of 1 to 2 and must give null instead of a
    // neighbouring type.
    EXPECT_EQ(GetVFXBasePassPixelShaderType(LMP_NoLightMap, false, 0), nullptr);
    EXPECT_EQ(GetVFXBasePassPixelShaderType(LMP_NoLightMap, false, 3), nullptr);
}

// Compares definitions as whole maps, so a definition that is added to, missing from or changed in
// the VFX types fails as well. The sky variant is taken from kind 2 and the other from kind 1,
// which brings both kinds into the comparison.
TEST_F(VFXBasePassTest, CompileEnvironmentIsTheEngineBasePassPlusTheSkyFlag)
{
    for (int32 I = 0; I < NumVFXBasePassLightMapPolicies; ++I)
    {
        const ELightMapPolicy Policy = GetVFXBasePassLightMapPolicy(I);
        FShaderCompilerEnvironment Engine, Sky, NoSky;
        GetEngineBasePassPixelShaderType(Policy)->ModifyCompilationEnvironment(SP_GLSL330, Engine);
        GetVFXBasePassPixelShaderType(Policy, true, 2)->ModifyCompilationEnvironment(SP_GLSL330, Sky);
        GetVFXBasePassPixelShaderType(Policy, false, 1)->ModifyCompilationEnvironment(SP_GLSL330, NoSky);
        EXPECT_EQ(Sky.Definitions.at("ENABLE_SKY_LIGHT"), "1");
        EXPECT_EQ(NoSky.Definitions.at("ENABLE_SKY_LIGHT"), "0");
        // The flag is the one permitted difference. It is checked above and then removed, so that
        // the rest can be compared for equality.
        Sky.Definitions.erase("ENABLE_SKY_LIGHT");
        NoSky.Definitions.erase("ENABLE_SKY_LIGHT");
        EXPECT_EQ(Sky.Definitions, Engine.Definitions) << I;
        EXPECT_EQ(NoSky.Definitions, Engine.Definitions) << I;
    }
}

// A material's shader map has the base-pass types of its asset's kind only;
// sky-light types are not made for unlit materials.
TEST_F(VFXBasePassTest, ShaderMapsCarryTheTypesOfTheirMaterialsKind)
{
    struct FCase
    {
        int32 Kind;
        bool bUnlit;
        bool bDesaturation, bBGColor, bSky;
    };
    // Kind -1 has no asset to narrow the choice, so it gets both shader kinds, while kind 0 gets
    // neither. The last row shows that being unlit removes the sky types and leaves the others.
    const FCase Cases[] = {
        {-1, false, true, true, true}, {0, false, false, false, false}, {1, false, true, false, true},
        {2, false, false, true, true}, {-1, true, true, true, false},
    };
    for (const FCase& C : Cases)
    {
        FKindMaterial Material(C.Kind, C.bUnlit);
        ASSERT_TRUE(Material.CacheShaders());
        const FMeshMaterialShaderMap* Map = Material.GetShaderMap()->GetMeshShaderMap(Quad.Factory.GetType());
        ASSERT_NE(Map, nullptr);
        EXPECT_EQ(Map->HasShader(GetVFXBasePassPixelShaderType(LMP_NoLightMap, false, 1)), C.bDesaturation)
            << C.Kind;
        EXPECT_EQ(Map->HasShader(GetVFXBasePassPixelShaderType(LMP_NoLightMap, false, 2)), C.bBGColor)
            << C.Kind;
        // Only the background-colour sky type is looked up, so both conditions must hold. Kind 1
        // is lit but expects false here, since its map has no background-colour types at all.
        EXPECT_EQ(Map->HasShader(GetVFXBasePassPixelShaderType(LMP_NoLightMap, true, 2)),
                  C.bSky && C.bBGColor)
            << C.Kind;
    }
}

// Licensee 9 (and saving) keeps all four parameters, 7 and 8 the
// desaturation pair, older caches none.
TEST_F(VFXBasePassTest, ParameterBlocksLoadByLicenseeVersion)
{
    FKindMaterial Material(-1);
    ASSERT_TRUE(Material.CacheShaders());
    // The background-colour shader is used because it binds the desaturation pair as well as its
    // own, so one saved block can show all four parameters.
    const FShaderType* Type = GetVFXBasePassPixelShaderType(LMP_NoLightMap, true, 2);
    auto* Compiled = static_cast<FBasePassPixelShaderBase*>(
        Material.GetShaderMap()->GetMeshShaderMap(Quad.Factory.GetType())->GetShader(Type));
    ASSERT_NE(Compiled, nullptr);
    // Without a bound parameter in the saved shader, the checks for version 9 would have nothing
    // to restore.
    ASSERT_TRUE(Compiled->BGColorParameter.IsBound());
    TArray<uint8> Bytes;
    {
        FMemoryWriter Writer(Bytes);
        Writer.SetLicenseeVer(6); // saving writes all four whatever the version
        Compiled->Serialize(Writer);
    }
    struct FCase
    {
        int32 Version;
        bool bDesaturation, bBGColor;
    };
    for (const FCase& C :
         {FCase{6, false, false}, FCase{7, true, false}, FCase{8, true, false}, FCase{9, true, true}})
    {
        // Each version loads into a fresh shader, so no binding from an earlier case can be
        // mistaken for a loaded one.
        std::unique_ptr<FShader> Loaded(Type->ConstructForDeserialization());
        auto* Shader = static_cast<FBasePassPixelShaderBase*>(Loaded.get());
        // Both values start at 0.7 so that a reset to 0 shows. Version 6 ends with desaturation 0
        // and background 0.7, version 7 with 0.7 and 0, and version 9 leaves both at 0.7.
        Shader->DesaturationPercent = 0.7f;
        Shader->BGColorPercent = 0.7f;
        FMemoryReader Reader(Bytes);
        Reader.SetLicenseeVer(C.Version);
        Shader->Serialize(Reader);
        EXPECT_EQ(Shader->DesaturationPercentParameter.IsBound(), C.bDesaturation) << C.Version;
        EXPECT_EQ(Shader->LuminanceFactorsParameter.IsBound(), C.bDesaturation) << C.Version;
        EXPECT_EQ(Shader->BGColorPercentParameter.IsBound(), C.bBGColor) << C.Version;
        EXPECT_EQ(Shader->BGColorParameter.IsBound(), C.bBGColor) << C.Version;
        // The values a version does not carry go back to their defaults.
        EXPECT_EQ(Shader->DesaturationPercent, C.Version < 7 ? 0.0f : 0.7f) << C.Version;
        // Below 7 only the desaturation pair is reset.
        EXPECT_EQ(Shader->BGColorPercent, C.Version == 7 || C.Version == 8 ? 0.0f : 0.7f) << C.Version;
        // The bytes hold all four parameters, but older versions read fewer of them; stopping
        // early must not put the reader into an error state.
        if (C.Version < 9)
        {
            EXPECT_FALSE(Reader.IsError()) << C.Version;
        }
    }
}

// Construction: the stamp wins over desaturation; a missing type falls back
// to the engine's shader, never to the other VFX shader.
TEST_F(VFXBasePassTest, ConstructionChoosesByStampThenDesaturation)
{
    struct FCase
    {
        const char* What;
        int32 Owner;
        int32 Stamp;
        float Desaturation;
        uint8 Kind;
        const char* PixelType;
    };
    const float NaN = std::nanf("");
    // Kind is the shader finally used, not the one wanted. With owner 1 and a stamp, the policy
    // wants kind 2, finds no such type in the map and ends at 0, even though desaturation is 0.5
    // and the kind-1 type is there. Any nonzero stamp counts, as the row with 3 shows.
    const FCase Cases[] = {
        {"nothing set", -1, 0, 0.0f, 0, "TBasePassPixelShader<FNoLightMapPolicy>"},
        {"desaturation", -1, 0, 0.5f, 1, "TVFXDesaturationBasePassPixelShaderFNoLightMapPolicySkyLight"},
        {"NaN counts as set", -1, 0, NaN, 1, "TVFXDesaturationBasePassPixelShaderFNoLightMapPolicySkyLight"},
        {"stamp", -1, 3, 0.0f, 2, "TVFXBGColorBasePassPixelShaderFNoLightMapPolicySkyLight"},
        {"stamp and desaturation", -1, 1, 0.5f, 2, "TVFXBGColorBasePassPixelShaderFNoLightMapPolicySkyLight"},
        {"stamp, asset of kind 1", 1, 1, 0.5f, 0, "TBasePassPixelShader<FNoLightMapPolicy>"},
        {"the asset kind is not asked", 2, 0, 0.5f, 0, "TBasePassPixelShader<FNoLightMapPolicy>"},
    };
    for (const FCase& C : Cases)
    {
        FKindMaterial Material(C.Owner);
        ASSERT_TRUE(Material.CacheShaders());
        Material.VFXScreenMode = C.Stamp;
        Material.DesaturationPercent = C.Desaturation;
        FBasePassDrawingPolicy Policy = MakePolicy(Material);
        EXPECT_EQ(Policy.GetVFXKind(), C.Kind) << C.What;
        EXPECT_EQ(BoundPixelType(Policy), C.PixelType) << C.What;
    }
}

// Per batch: the wanted kind needs the asset's kind; an unchanged kind keeps
// the bound state; a change rebinds.
TEST_F(VFXBasePassTest, PerBatchChoiceFollowsTheStampAndTheAssetKind)
{
    struct FCase
    {
        const char* What;
        int32 Owner;
        int32 Stamp;
        float Desaturation;
        uint8 Kind;
    };
    // Here the asset's kind takes part in the choice, unlike at construction. A stamped kind-1
    // asset with desaturation 0.3 gets kind 1, where the constructor would have fallen back to 0.
    // Without an asset the result is 0, although the map holds both types.
    const FCase Cases[] = {
        {"stamp, asset 2", 2, 1, 0.0f, 2},        {"stamp, asset 1", 1, 1, 0.0f, 0},
        {"desaturation, asset 1", 1, 0, 0.3f, 1}, {"desaturation, asset 2", 2, 0, 0.3f, 0},
        {"both, asset 1", 1, 1, 0.3f, 1},         {"no asset", -1, 1, 0.3f, 0},
    };
    for (const FCase& C : Cases)
    {
        FKindMaterial Material(C.Owner);
        ASSERT_TRUE(Material.CacheShaders());
        FBasePassDrawingPolicy Policy = MakePolicy(Material);
        // The policy is built before the stamp and desaturation are set, so it starts on the
        // engine's shader and any other kind must come from the update.
        ASSERT_EQ(Policy.GetVFXKind(), 0);
        Material.VFXScreenMode = C.Stamp;
        Material.DesaturationPercent = C.Desaturation;
        Policy.UpdateVFXPixelShader(Policy.GetBoundShaderState());
        EXPECT_EQ(Policy.GetVFXKind(), C.Kind) << C.What;
    }

    FKindMaterial Material(2);
    ASSERT_TRUE(Material.CacheShaders());
    FBasePassDrawingPolicy Policy = MakePolicy(Material);
    EXPECT_EQ(BoundPixelType(Policy), "TBasePassPixelShader<FNoLightMapPolicy>");
    // Kept as the reference for the steps below: an update without change must leave this state,
    // the stamp must replace it, and removing the stamp must bring it back.
    const FBoundShaderStateRHIParamRef Engine = Policy.GetBoundShaderState();
    Policy.UpdateVFXPixelShader(Policy.GetBoundShaderState());
    EXPECT_EQ(Policy.GetBoundShaderState(), Engine); // unchanged kind: untouched
    Material.VFXScreenMode = 1;
    Policy.UpdateVFXPixelShader(Policy.GetBoundShaderState());
    EXPECT_EQ(Policy.GetVFXKind(), 2);
    EXPECT_NE(Policy.GetBoundShaderState(), Engine);
    EXPECT_EQ(TypeName(Policy.GetPixelShader()->GetType()),
              "TVFXBGColorBasePassPixelShaderFNoLightMapPolicySkyLight");
    Material.VFXScreenMode = 0; // back on the first batch without the stamp
    Policy.UpdateVFXPixelShader(Policy.GetBoundShaderState());
    EXPECT_EQ(Policy.GetVFXKind(), 0);
    EXPECT_EQ(Policy.GetBoundShaderState(), Engine);
}

// The outputs start at -1, a value that neither the neutral nor the committed set contains, so
// untouched outputs can be told from written ones.
TEST_F(VFXBasePassTest, BackgroundValuesComeFromTheCommittedSetOnlyForStampedMaterials)
{
    Hook.Mode = 1;
    Commit();
    FKindMaterial Material(2);
    ASSERT_TRUE(Material.CacheShaders());
    float D = -1, P = -1;
    FLinearColor L(-1, -1, -1, -1), C(-1, -1, -1, -1);
    GetVFXBGColorShaderValues(Material.AsProxy(), D, L, P, C);
    EXPECT_EQ(D, 0.0f); // no stamp: the neutral set
    EXPECT_EQ(L, FLinearColor(1, 1, 1, 1));
    EXPECT_EQ(P, 0.0f);
    EXPECT_EQ(C, FLinearColor(1, 1, 1, 1));

    Material.VFXScreenMode = 1;
    GetVFXBGColorShaderValues(Material.AsProxy(), D, L, P, C);
    EXPECT_EQ(D, 0.25f);
    EXPECT_EQ(L, Hook.Luminance);
    EXPECT_EQ(P, 0.5f);
    EXPECT_EQ(C, Hook.BGColor);

    // The hook's later values reach the renderer only with the next hand-off.
    Hook.BGPercent = 0.9f;
    // The hook already says 0.9 but the result stays 0.5, because the values are read from the
    // handed-off copy and not from the hook.
    GetVFXBGColorShaderValues(Material.AsProxy(), D, L, P, C);
    EXPECT_EQ(P, 0.5f);
    Commit();
    GetVFXBGColorShaderValues(Material.AsProxy(), D, L, P, C);
    EXPECT_EQ(P, 0.9f);

    // No material, or a caller off the running rendering thread: nothing written.
    P = -1;
    GetVFXBGColorShaderValues(nullptr, D, L, P, C);
    EXPECT_EQ(P, -1.0f);
    // With this flag set, the test's own thread no longer counts as the rendering thread. The flag
    // is global, so it is put back before the result is checked.
    GIsThreadedRendering = true;
    GetVFXBGColorShaderValues(Material.AsProxy(), D, L, P, C);
    GIsThreadedRendering = false;
    EXPECT_EQ(P, -1.0f);
}

// The desaturation shader uploads what its material carries and never the
// background colour; the background shader uploads the committed set.
TEST_F(VFXBasePassTest, DrawsUploadTheValuesOfTheirShaderKind)
{
    // Kind -1 puts both VFX shaders into one map, so the same material can serve for the
    // desaturation draw and then for the background one.
    FKindMaterial Material(-1);
    ASSERT_TRUE(Material.CacheShaders());
    Material.DesaturationPercent = 0.75f;
    Material.LuminanceFactors = FLinearColor(0.5f, 0.25f, 0.25f, 0.0f);
    Hook.Mode = 1;
    Commit();
    FSceneDrawContext Context;
    {
        FBasePassDrawingPolicy Policy = MakePolicy(Material);
        ASSERT_EQ(Policy.GetVFXKind(), 1);
        // Discards what setup and policy construction recorded, leaving only the lines of the
        // draw.
        Recorder->TakeLines();
        ASSERT_TRUE(Policy.DrawShared(Context));
        const auto Lines = Recorder->TakeLines();
        // The 0.75 is the material's own value; the committed set holds 0.25, so a mix-up of the
        // two sources would show.
        EXPECT_TRUE(HasLine(Lines, "VFXDesaturationPercent 0.75"));
        EXPECT_TRUE(HasLine(Lines, "VFXLuminanceFactors 0.5,0.25,0.25,0"));
        EXPECT_FALSE(HasLine(Lines, "VFXBGColor"));
    }
    Material.VFXScreenMode = 1;
    FBasePassDrawingPolicy Policy = MakePolicy(Material);
    ASSERT_EQ(Policy.GetVFXKind(), 2);
    ASSERT_TRUE(Policy.DrawShared(Context));
    const auto Lines = Recorder->TakeLines();
    // Now the 0.25 of the committed set is uploaded, although the material still carries 0.75.
    EXPECT_TRUE(HasLine(Lines, "VFXDesaturationPercent 0.25"));
    EXPECT_TRUE(HasLine(Lines, "VFXBGColorPercent 0.5"));
    EXPECT_TRUE(HasLine(Lines, "VFXBGColor 1,0,0,1"));
}

// While the effect covers the picture a background-colour dynamic mesh sets
// its states but issues no draw call; other kinds still draw.
TEST_F(VFXBasePassTest, FullEffectSkipsOnlyBackgroundColourDynamicDraws)
{
    Hook.bFull = 1;
    Commit();
    struct FCase
    {
        int32 Stamp;
        float Desaturation;
        size_t Draws;
    };
    // The three rows reach kinds 2, 1 and 0. The effect is full for all of them, so the missing
    // draw call in the first row comes from its kind alone.
    for (const FCase& C : {FCase{1, 0.0f, 0u}, FCase{0, 0.5f, 1u}, FCase{0, 0.0f, 1u}})
    {
        FKindMaterial Material(-1);
        ASSERT_TRUE(Material.CacheShaders());
        // The stamp is set by hand because the mesh is drawn directly, without a scene render to
        // stamp it. The hook's mode stays 0 throughout.
        Material.VFXScreenMode = C.Stamp;
        Material.DesaturationPercent = C.Desaturation;
        Recorder->TakeLines();
        FSceneDrawContext Context;
        DrawBasePassDynamicMesh(Context, Quad.MakeElement(Material.AsProxy(), FMatrix()), nullptr);
        EXPECT_EQ(CountLines("DrawIndexedPrimitive"), C.Draws) << C.Stamp;
        // The skipped draw still binds its shaders once, so the skip happens after the state is
        // set and not by leaving the mesh out.
        EXPECT_EQ(CountLines("SetBoundShaderState"), 1u) << C.Stamp;
    }
}
