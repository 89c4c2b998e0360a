#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "EngineHooks/Render/SceneHooks.h"
#include "EngineHooks/Render/VFXBasePass.h"
#include "EngineHooks/Render/VFXScreenCopy.h"
#include "Platform/Render/RendererHooks.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <algorithm>

namespace
{
constexpr int32 GSize = 64;

// A lit material of one diffuse colour whose asset has kind Kind.
class FColourKindMaterial final : public FSelfProxyMaterial
{
public:
    FColourKindMaterial(int32 InKind, const FLinearColor& InDiffuse) : Kind(InKind), Diffuse(InDiffuse) {}
    int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* C) const override
    {
        if (Property == MP_DiffuseColor)
            return C->Constant3(Diffuse.R, Diffuse.G, Diffuse.B);
        return CompilePropertyDefault(Property, C);
    }
    FString GetFriendlyName() const override { return TEXT("ColourKindMaterial"); }
    EBlendMode GetBlendMode() const override { return BLEND_Opaque; }
    EMaterialLightingModel GetLightingModel() const override { return MLM_Phong; }
    int32 GetOwnerVFXKind() const override { return Kind; }
    int32 Kind;
    FLinearColor Diffuse;
};

// An unlit material whose emission is the status rim of fixed inputs.
class FStatusRimMaterial final : public FSelfProxyMaterial
{
public:
    int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* C) const override
    {
        if (Property == MP_EmissiveColor)
            return C->GetVFXStatus(C->Constant(1.0f), C->Constant3(1.0f, 1.0f, 0.0f), C->Constant(2.0f),
                                   C->Constant3(0.0f, 0.0f, 0.0f), C->Constant3(0.0f, 0.0f, 0.2f),
                                   C->Constant(0.0f), C->Constant(1.0f));
        return CompilePropertyDefault(Property, C);
    }
    FString GetFriendlyName() const override { return TEXT("StatusRimMaterial"); }
    EBlendMode GetBlendMode() const override { return BLEND_Opaque; }
    EMaterialLightingModel GetLightingModel() const override { return MLM_Unlit; }
};

class FScreenHook : public CVFXAbstractClass
{
public:
    int32 GetScreenMode() override { return Mode; }
    FLinearColor GetScreenColor0() override { return FLinearColor(1, 0, 0, 1); }
    float GetScreenPercent() override { return 0.5f; }
    int32 Mode = 0;
};

class VFXBasePassImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetVFXHook(&Hook);
        InstallSceneHooks();
        InstallVFXBasePassHooks();
        BuildSphere(Sphere, 24, 32);
    }
    void TearDown() override
    {
        GetBasePassVFXHooks() = {};
        GetRendererHooks() = {};
        ResetRenderScreenSet();
        SetVFXHook(nullptr);
    }
    FImage Render(FScene& Scene, FImageTestContext& Context)
    {
        FSceneViewFamily Family;
        Family.Scene = &Scene;
        Family.TargetSizeX = GSize;
        Family.TargetSizeY = GSize;
        AddTestView(Family, FVector(-3.2f, 0, 0), FLinearColor(0, 0, 0));
        RenderViewFamily(Family);
        return Context.ReadBack();
    }
    static FColor Centre(const FImage& Frame)
    {
        const uint8* P = Frame.GetPixel(GSize / 2, GSize / 2);
        return FColor(P[0], P[1], P[2], P[3]);
    }
    FSourceShaderDirectory Shaders;
    FScreenHook Hook;
    FTestMeshResources Sphere;
};
} // namespace

// A kind-1 material's desaturation from the mesh: 0 keeps the colour, 1 is grey.
TEST_F(VFXBasePassImageTest, DesaturationMovesTheBasePassTowardGrey)
{
    FImageTestContext Context(GSize, GSize);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    Sphere.Init();
    FColourKindMaterial Material(1, FLinearColor(1.0f, 0.5f, 0.0f));
    ASSERT_TRUE(Material.CacheShaders());
    FScene Scene;
    Scene.AmbientColor = FLinearColor(0.8f, 0.8f, 0.8f);
    Scene.AddPrimitive(nullptr, new FTestMeshProxy(Sphere, &Material, FMatrix(), SDPG_World, true));
    Material.LuminanceFactors = FLinearColor(0.3f, 0.59f, 0.11f, 0.0f);
    FColor Seen[3];
    const float Percents[] = {0.0f, 0.5f, 1.0f};
    for (int32 I = 0; I < 3; ++I)
    {
        Material.DesaturationPercent = Percents[I];
        const FImage Frame = Render(Scene, Context);
        Seen[I] = Centre(Frame);
        if (I == 1)
        {
            EXPECT_TRUE(MatchesImageFixture(Frame, "VFXBasePassDesaturationHalf.png"));
        }
    }
    EXPECT_GT(Seen[0].R, Seen[0].G + 40);
    EXPECT_GT(Seen[1].R, Seen[1].G);
    EXPECT_LT(Seen[1].R, Seen[0].R);
    EXPECT_NEAR(Seen[2].R, Seen[2].G, 2); // grey
    EXPECT_NEAR(Seen[2].G, Seen[2].B, 2);
}

// End to end: the committed set turns the mode on for one frame; the hand-off
// carries it to the copy, the draw list stamps the material, the policy
// takes the background-colour shader and the picture turns toward red. The
// frame after, with the mode off, is as before.
TEST_F(VFXBasePassImageTest, ACommittedModeShowsForItsFrameOnly)
{
    FImageTestContext Context(GSize, GSize);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    Sphere.Init();
    FColourKindMaterial Material(2, FLinearColor(0.2f, 0.6f, 1.0f));
    ASSERT_TRUE(Material.CacheShaders());
    FScene Scene;
    Scene.AmbientColor = FLinearColor(0.8f, 0.8f, 0.8f);
    Scene.AddPrimitive(nullptr, new FTestMeshProxy(Sphere, &Material, FMatrix(), SDPG_World, true));

    HandOffCommittedScreenSet();
    const FColor Before = Centre(Render(Scene, Context));
    Hook.Mode = 1;
    HandOffCommittedScreenSet();
    const FImage OnFrame = Render(Scene, Context);
    const FColor On = Centre(OnFrame);
    Hook.Mode = 0;
    HandOffCommittedScreenSet();
    const FColor After = Centre(Render(Scene, Context));

    // Half way to red: R = mix(r, 1, 0.5), G and B halved.
    EXPECT_NEAR(On.R, (Before.R + 255) / 2, 3);
    EXPECT_NEAR(On.G, Before.G / 2, 3);
    EXPECT_NEAR(On.B, Before.B / 2, 3);
    EXPECT_EQ(After, Before);
    EXPECT_TRUE(MatchesImageFixture(OnFrame, "VFXBasePassBGColorHalfRed.png"));
}

// The status intrinsic: the rim lights up toward the silhouette, the
// status colour alone at the centre facing the camera.
TEST_F(VFXBasePassImageTest, StatusRimBrightensTowardTheSilhouette)
{
    FImageTestContext Context(GSize, GSize);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    Sphere.Init();
    FStatusRimMaterial Material;
    ASSERT_TRUE(Material.CacheShaders())
        << (Material.GetCompileErrors().empty() ? std::string() : Material.GetCompileErrors()[0].ToUtf8());
    FScene Scene;
    Scene.AddPrimitive(nullptr, new FTestMeshProxy(Sphere, &Material, FMatrix(), SDPG_World, true));
    const FImage Frame = Render(Scene, Context);
    const FColor Middle = Centre(Frame);
    uint8 Brightest = 0; // up the centre column to the silhouette
    for (int32 Y = 0; Y < GSize / 2; ++Y)
        Brightest = std::max(Brightest, Frame.GetPixel(GSize / 2, Y)[0]);
    EXPECT_LT(Middle.R, 30);
    EXPECT_NEAR(Middle.B, 51, 3); // the status colour
    EXPECT_GT(Brightest, Middle.R + 60);
    EXPECT_TRUE(MatchesImageFixture(Frame, "VFXStatusRim.png"));
}
