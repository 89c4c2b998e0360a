/*
 * Checks the material side of the VFX hooks: shader defines picked from usage flags, the override
 * of material time, the background-colour parameters, and the colour-mode kind worked out from a
 * package's file name. The fixture registers one hook object with fixed colours, and tests steer
 * it through Mode and Override. A changed Mode is handed off before the parameter lookups are
 * asked. Much of the state touched here is global, so the fixture or the test itself puts it back.
 */
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "EngineHooks/Render/VFXMaterialHooks.h"
#include "EngineHooks/Render/VFXScreenCopy.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/Material.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/MaterialShader.h"

#include <gtest/gtest.h>

namespace
{
class FScreenHook : public CVFXAbstractClass
{
public:
    int32 GetScreenMode() override { return Mode; }
    // The two colours and the alpha differ from each other, so a parameter wired to the wrong
    // getter fails its comparison.
    FLinearColor GetScreenColor1() override { return FLinearColor(0.1f, 0.2f, 0.3f, 1.0f); }
    FLinearColor GetScreenColor2() override { return FLinearColor(0.4f, 0.5f, 0.6f, 1.0f); }
    float GetScreenValueB() override { return 0.75f; }
    float GetOverrideFloat() override { return Override; }
    int32 Mode = 0;
    float Override = -1.0f;
};

class VFXMaterialHooksTest : public ::testing::Test
{
protected:
    void SetUp() override { SetVFXHook(&Hook); }
    // The registered pointer refers to a member of this fixture, so it must be dropped before the
    // fixture dies. The screen set is reset too, because the last mode handed off (5) would
    // otherwise still be on for a later test; assigning {} removes the predicate lambdas.
    void TearDown() override
    {
        SetVFXHook(nullptr);
        ResetRenderScreenSet();
        GetVFXPackagePredicates() = {};
    }
    FScreenHook Hook;
};

// A material of given usage flags.
class FUsageMaterial final : public FMaterial
{
public:
    explicit FUsageMaterial(uint32 InFlags) : Flags(InFlags) {}
    int32 CompileProperty(EMaterialProperty P, FMaterialCompiler* C) const override
    {
        // Each property takes its default, since the tests look only at the usage flags.
        return CompilePropertyDefault(P, C);
    }
    FString GetFriendlyName() const override { return TEXT("Usage"); }
    EBlendMode GetBlendMode() const override { return BLEND_Translucent; }
    EMaterialLightingModel GetLightingModel() const override { return MLM_Unlit; }
    uint32 GetUsageFlags() const override { return Flags; }
    uint32 Flags;
};
} // namespace

TEST_F(VFXMaterialHooksTest, DefinesFollowTheParticleAndBlurTrailUsage)
{
    struct FCase
    {
        uint32 Flags;
        bool bDepthOffset, bBlurTrail;
    };
    // Sprites and sub-UV particles each bring the depth offset, and the blur trail flag adds its
    // own define independently. Beam trails and mesh particles bring neither.
    const FCase Cases[] = {
        {0, false, false},
        {MATUSAGE_ParticleSprites, true, false},
        {MATUSAGE_ParticleSubUV, true, false},
        {MATUSAGE_VFXBlurTrail, false, true},
        {MATUSAGE_ParticleSprites | MATUSAGE_VFXBlurTrail, true, true},
        {MATUSAGE_BeamTrails | MATUSAGE_MeshParticles, false, false},
    };
    for (const FCase& C : Cases)
    {
        FUsageMaterial Material(C.Flags);
        // A new environment for each case, so a define cannot carry over from the case before.
        FShaderCompilerEnvironment Env;
        VFXMaterial_ModifyEnvironment(&Material, Env);
        EXPECT_EQ(Env.HasDefine("VFX_PARTICLE_DEPTHOFFSET"), C.bDepthOffset) << C.Flags;
        EXPECT_EQ(Env.HasDefine("VFX_BLUR_TRAIL"), C.bBlurTrail) << C.Flags;
        // Walks whatever was defined, so an additional define with a value other than "1" fails as
        // well.
        for (const auto& [Name, Value] : Env.Definitions)
            EXPECT_EQ(Value, "1") << Name;
    }
}

// Material time follows the hook's override: 0 freezes it, -1 lets it run.
TEST_F(VFXMaterialHooksTest, TheHooksOverrideReplacesBothMaterialTimes)
{
    InstallVFXMaterialHooks();
    FMaterialRenderContext Context;
    Context.CurrentTime = 3.0f;
    Context.CurrentRealTime = 4.0f;
    // Only the first row names its type; the braced rows after it take the same one. Clock values
    // 3 and 4 differ so that swapped times show, and the override 2.5 must replace both.
    for (const auto& [Override, Time, Real] :
         {std::tuple{-1.0f, 3.0f, 4.0f}, {0.0f, 0.0f, 0.0f}, {2.5f, 2.5f, 2.5f}})
    {
        Hook.Override = Override;
        FLinearColor T, R;
        FMaterialUniformExpressionTime().GetNumberValue(Context, T);
        FMaterialUniformExpressionRealTime().GetNumberValue(Context, R);
        EXPECT_EQ(T.R, Time) << Override;
        EXPECT_EQ(R.R, Real) << Override;
    }
    // TearDown does not undo these hooks, so the test clears them itself; otherwise they would
    // stay installed for the tests that follow.
    SetMaterialTimeOverrideHook(nullptr);
    SetMaterialEnvironmentHook(nullptr);
    UMaterial::SetRenderProxyParameterHooks(nullptr, nullptr);
    UMaterial::SetPostLoadHook(nullptr);
}

// The four background-colour names answer only while the committed mode is
// on, and only with instance number 0.
TEST_F(VFXMaterialHooksTest, BackgroundColourParametersAnswerWhileTheModeIsOn)
{
    // Mode 5 shows that the parameters test for non-zero and not for one particular mode.
    for (int32 Mode : {0, 1, 5})
    {
        Hook.Mode = Mode;
        HandOffCommittedScreenSet();
        const bool bOn = Mode != 0;
        // The 9s appear in no expected answer, so a lookup that returns true without writing its
        // output fails.
        FLinearColor V(9, 9, 9, 9);
        float S = 9;
        EXPECT_EQ(VFXMaterial_GetVectorParameter(FName(TEXT("VFXBGColorAddParam")), V), bOn) << Mode;
        if (bOn)
        {
            EXPECT_EQ(V, FLinearColor(0.1f, 0.2f, 0.3f, 1.0f));
        }
        EXPECT_EQ(VFXMaterial_GetVectorParameter(FName(TEXT("VFXBGColorMulParam")), V), bOn) << Mode;
        if (bOn)
        {
            EXPECT_EQ(V, FLinearColor(0.4f, 0.5f, 0.6f, 1.0f));
        }
        EXPECT_EQ(VFXMaterial_GetScalarParameter(FName(TEXT("VFXBGColorFlag")), S), bOn) << Mode;
        if (bOn)
        {
            // The flag is 1 for mode 5 as well: it says on or off and does not pass the mode
            // number.
            EXPECT_EQ(S, 1.0f);
        }
        EXPECT_EQ(VFXMaterial_GetScalarParameter(FName(TEXT("VFXBGColorAlphaParam")), S), bOn) << Mode;
        if (bOn)
        {
            EXPECT_EQ(S, 0.75f);
        }
        EXPECT_FALSE(VFXMaterial_GetScalarParameter(FName(TEXT("VFXBGColorFlag"), 1, FNAME_Add), S)) << Mode;
        EXPECT_FALSE(VFXMaterial_GetScalarParameter(FName(TEXT("VFXStatusFlag")), S)) << Mode;
        // VFXBGColorFlag is a scalar name, so asking for it as a vector finds nothing.
        EXPECT_FALSE(VFXMaterial_GetVectorParameter(FName(TEXT("VFXBGColorFlag")), V)) << Mode;
    }
}

// A path in engine content but outside its Effect folder gives 2 whatever byte is stored; other
// paths keep the stored byte. EngineMaterials.upk with 0 becomes 2, while Sparks.upk under Effect
// keeps 0 or 1.
TEST_F(VFXMaterialHooksTest, EngineContentOutsideEffectsBecomesBackgroundColour)
{
    struct FCase
    {
        const char16_t* File;
        uint8 Stored;
        uint8 Expected;
    };
    const FCase Cases[] = {
        {u"..\\Engine\\Content\\EngineMaterials.upk", 0, 2},
        {u"..\\Engine\\Content\\EngineMaterials.upk", 2, 2},
        {u"..\\Engine\\Content\\Effect\\Sparks.upk", 0, 0},
        {u"..\\Engine\\Content\\Effect\\Sparks.upk", 1, 1},
        {u"..\\engine\\content\\M.upk", 0, 0}, // the match keeps case
        {u"..\\QuorGame\\CookedPC\\CC0010_00_00.upk", 1, 1},
        {u"", 0, 0},
    };
    // Runs before the predicates are set below, so these rows show the path rule alone.
    for (const FCase& C : Cases)
        EXPECT_EQ(VFXMaterial_ColourModeKind(FString(C.File), C.Stored), C.Expected)
            << FString(C.File).ToUtf8();
    // The package predicates come first: desaturation over everything.
    GetVFXPackagePredicates().IsDesaturationPackage = [](const FString& F)
    { return F.ToUtf8().find("Chara") != std::string::npos; };
    GetVFXPackagePredicates().IsBGColorPackage = [](const FString& F)
    { return F.ToUtf8().find("Ground") != std::string::npos; };
    // Engine content alone would give 2, but the desaturation predicate matches "Chara" and gives
    // 1.
    EXPECT_EQ(VFXMaterial_ColourModeKind(FString(u"..\\Engine\\Content\\Chara.upk"), 0), 1);
    EXPECT_EQ(VFXMaterial_ColourModeKind(FString(u"Maps\\Ground.upk"), 0), 2);
    // The name matches the "Ground" predicate, yet the Effect folder still keeps the stored 0.
    EXPECT_EQ(VFXMaterial_ColourModeKind(FString(u"Maps\\Effect\\Ground.upk"), 0), 0);
}

// Only the editor applies the rule, and only to materials loaded from a file.
TEST_F(VFXMaterialHooksTest, PostLoadRuleRunsInTheEditorOnFileMaterials)
{
    UPackage* Loaded = CreatePackage(TEXT("VFXKindRuleFile"));
    Loaded->SetFileName(FString(u"..\\Engine\\Content\\VFXKindRuleFile.upk"));
    UMaterial* FromFile = ConstructObject<UMaterial>(Loaded, FName(TEXT("M_File")));
    UMaterial* InMemory =
        ConstructObject<UMaterial>(CreatePackage(TEXT("VFXKindRuleMemory")), FName(TEXT("M_Mem")));
    const bool bWasEditor = GIsEditor;
    GIsEditor = false;
    // The game pass comes first: after the editor pass VFXKind is already 2, and an untouched byte
    // could no longer be told apart.
    VFXMaterial_PostLoad(FromFile);
    EXPECT_EQ(FromFile->VFXKind, 0); // the game keeps the cooked byte
    GIsEditor = true;
    VFXMaterial_PostLoad(FromFile);
    VFXMaterial_PostLoad(InMemory);
    // Restored before the last checks, as GIsEditor is global and other tests read the same flag.
    GIsEditor = bWasEditor;
    EXPECT_EQ(FromFile->VFXKind, 2);
    EXPECT_EQ(InMemory->VFXKind, 0);
}
