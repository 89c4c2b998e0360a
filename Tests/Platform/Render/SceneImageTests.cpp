#include "Platform/Render/SceneRenderTargets.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

#include <array>

namespace
{
constexpr int32 GSize = 96;

class SceneImageTest : public ::testing::Test
{
protected:
    FSourceShaderDirectory Shaders;

    FSceneViewFamily MakeFamily(FScene& Scene) const
    {
        FSceneViewFamily Family;
        Family.Scene = &Scene;
        Family.TargetSizeX = GSize;
        Family.TargetSizeY = GSize;
        return Family;
    }
};

// A white sphere lit by a blue directional light from the left, a red
// point light in front at the top right and a green spot light from below,
// with a little ambient.
TEST_F(SceneImageTest, SphereUnderDirectionalPointAndSpotLights)
{
    FImageTestContext Context(GSize, GSize);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FTestMeshResources Sphere;
    BuildSphere(Sphere, 24, 32);
    Sphere.Init();
    FTestMaterial Material;
    Material.SpecularColor = FLinearColor(0.4f, 0.4f, 0.4f);
    Material.SpecularPower = 24.0f;
    ASSERT_TRUE(Material.Cache());

    FScene Scene;
    Scene.AmbientColor = FLinearColor(0.08f, 0.08f, 0.08f);
    Scene.AddPrimitive(nullptr, new FTestMeshProxy(Sphere, &Material, FMatrix(), SDPG_World, true));
    auto Directional = std::make_unique<FLightSceneInfo>();
    Directional->LightType = LightType_Directional;
    Directional->Direction = FVector(0.3f, 1.0f, 0.0f).SafeNormal();
    Directional->Color = FLinearColor(0.1f, 0.2f, 0.9f);
    auto Point = std::make_unique<FLightSceneInfo>();
    Point->LightType = LightType_Point;
    Point->Position = FVector(-2.0f, 1.2f, 1.2f);
    Point->Radius = 4.0f;
    Point->Color = FLinearColor(1.0f, 0.2f, 0.1f);
    auto Spot = std::make_unique<FLightSceneInfo>();
    Spot->LightType = LightType_Spot;
    Spot->Position = FVector(-1.5f, 0.0f, -3.0f);
    Spot->Direction = (FVector(0, 0, 0) - Spot->Position).SafeNormal();
    Spot->Radius = 6.0f;
    Spot->InnerConeAngle = 0.15f;
    Spot->OuterConeAngle = 0.35f;
    Spot->Color = FLinearColor(0.1f, 1.0f, 0.2f);
    int32 Key = 0;
    for (auto* Light : {Directional.release(), Point.release(), Spot.release()})
        Scene.AddLight(reinterpret_cast<ULightComponent*>(++Key), Light);

    FSceneViewFamily Family = MakeFamily(Scene);
    AddTestView(Family, FVector(-3.2f, 0, 0), FLinearColor(0.02f, 0.02f, 0.02f));
    RenderViewFamily(Family);
    const FImage Frame = Context.ReadBack();
    EXPECT_EQ(GetLastSceneRenderStats().LightPasses, 3u);
    // The background in a corner; the sphere's centre is lit.
    EXPECT_NEAR(Frame.GetPixel(0, 0)[0], 5, 2);
    EXPECT_GT(Frame.GetPixel(GSize / 2, GSize / 2)[0] + Frame.GetPixel(GSize / 2, GSize / 2)[1], 40);
    EXPECT_TRUE(MatchesImageFixture(Frame, "SceneSphereThreeLights.png"));
}

// Half-transparent quads one behind another in the world, the game's
// non-post-process, 2D and 2D-foreground groups: each later group draws
// over the earlier ones whatever its depth.
TEST_F(SceneImageTest, TranslucentSpritesInGroupsDrawInGroupOrder)
{
    FImageTestContext Context(GSize, GSize);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    struct FSprite
    {
        uint8 Group;
        FColor Color;
        FVector Offset; // nearer groups sit further back, to show the order is the group's
    };
    const FSprite Sprites[] = {{SDPG_World, FColor(255, 0, 0), FVector(0.0f, -0.6f, 0.6f)},
                               {SDPG_VFXNonPostProcess, FColor(0, 255, 0), FVector(0.5f, -0.2f, 0.2f)},
                               {SDPG_VFX2D, FColor(0, 0, 255), FVector(1.0f, 0.2f, -0.2f)},
                               {SDPG_VFX2DForeground, FColor(255, 255, 0), FVector(1.5f, 0.6f, -0.6f)}};
    FTestMaterial Material;
    Material.BlendMode = BLEND_Translucent;
    Material.bUnlit = true;
    Material.Opacity = 0.6f;
    Material.DiffuseColor = FLinearColor::White;
    ASSERT_TRUE(Material.Cache());
    TArray<std::unique_ptr<FTestMeshResources>> Quads;
    FScene Scene;
    int32 Key = 0;
    for (const FSprite& S : Sprites)
    {
        Quads.push_back(std::make_unique<FTestMeshResources>());
        BuildQuad(*Quads.back(), S.Color);
        Quads.back()->Init();
        const FMatrix Placement = FScaleMatrix(0.7f) * FTranslationMatrix(S.Offset);
        Scene.AddPrimitive(reinterpret_cast<UPrimitiveComponent*>(++Key),
                           new FTestMeshProxy(*Quads.back(), &Material, Placement, S.Group, false));
    }
    FSceneViewFamily Family = MakeFamily(Scene);
    AddTestView(Family, FVector(-4.0f, 0, 0), FLinearColor(0.1f, 0.1f, 0.1f));
    RenderViewFamily(Family);
    const FImage Frame = Context.ReadBack();
    EXPECT_EQ(GetLastSceneRenderStats().TranslucentMeshes, 4u);
    EXPECT_EQ(GetLastSceneRenderStats().GroupOrder,
              (TArray<uint8>{SDPG_World, SDPG_VFXNonPostProcess, SDPG_VFX2D, SDPG_VFX2DForeground}));
    EXPECT_TRUE(MatchesImageFixture(Frame, "SceneTranslucentGroups.png"));
}

// A see-through unlit material showing the scene colour at one pixel of
// the scene targets (x right, y down), or behind itself (negative X).
class FSceneSampleMaterial final : public FSelfProxyMaterial
{
public:
    FSceneSampleMaterial(float InX, float InY) : X(InX), Y(InY) {}
    int32 CompileProperty(EMaterialProperty Property, FMaterialCompiler* C) const override
    {
        switch (Property)
        {
            case MP_EmissiveColor:
            {
                const int32 UV = X < 0.0f ? INDEX_NONE : C->ScenePixelToUV(C->Constant2(X, Y));
                // Behind itself: the scene's colour turned round (red to cyan).
                const int32 Scene = C->ComponentMask(C->SceneTextureSample(UV), true, true, true, false);
                return X < 0.0f ? C->Sub(C->Constant3(1, 1, 1), Scene) : Scene;
            }
            case MP_Opacity:
                return C->Constant(1.0f);
            default:
                return CompilePropertyDefault(Property, C);
        }
    }
    bool Cache() { return CacheShaders(); }
    FString GetFriendlyName() const override { return TEXT("SceneSampleMaterial"); }
    EBlendMode GetBlendMode() const override { return BLEND_Translucent; }
    EMaterialLightingModel GetLightingModel() const override { return MLM_Unlit; }
    bool IsTwoSided() const override { return true; }
    uint32 GetUsageFlags() const override { return MATUSAGE_SkeletalMesh; }

private:
    float X, Y;
};

// An opaque red quad at the top left and a see-through one over it; two
// quads that sample the scene colour: one at the top-left pixel (red, drawn
// where only the blue background is), one behind itself over the red quad
// (cyan where it covers red, yellow over the background).
TEST_F(SceneImageTest, TranslucencyThatSamplesTheSceneColourSeesWhatWasDrawnBeforeIt)
{
    FImageTestContext Context(GSize, GSize);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FTestMaterial Opaque;
    Opaque.bUnlit = true;
    ASSERT_TRUE(Opaque.Cache());
    FSceneSampleMaterial AtCorner(2.0f, 2.0f), Behind(-1.0f, -1.0f);
    ASSERT_TRUE(AtCorner.Cache());
    ASSERT_TRUE(Behind.Cache());
    FTestMeshResources Red, White;
    BuildQuad(Red, FColor(255, 0, 0));
    BuildQuad(White, FColor(255, 255, 255));
    Red.Init();
    White.Init();
    FScene Scene;
    // The view sees Y from -4 (left) to 4 and Z from 4 (top) to -4.
    const FMatrix TopLeft =
        FScaleMatrix(FVector(1, 2.5f, 2.5f)) * FTranslationMatrix(FVector(0, -2.0f, 2.0f));
    const FMatrix Right = FScaleMatrix(FVector(1, 1.2f, 1.2f)) * FTranslationMatrix(FVector(-0.5f, 2.2f, 0));
    const FMatrix Straddle =
        FScaleMatrix(FVector(1, 1.2f, 1.0f)) * FTranslationMatrix(FVector(-0.5f, -1.0f, -0.5f));
    int32 Key = 0;
    const auto Add = [&](FTestMeshResources& Mesh, const FMaterialRenderProxy* M, const FMatrix& At)
    {
        Scene.AddPrimitive(reinterpret_cast<UPrimitiveComponent*>(++Key),
                           new FTestMeshProxy(Mesh, M, At, SDPG_World, false, 4.0f));
    };
    Add(Red, Opaque.AsProxy(), TopLeft);
    Add(White, AtCorner.AsProxy(), Right);
    Add(White, Behind.AsProxy(), Straddle);
    // A larger frame first: the scene targets outgrow the view.
    FScene Empty;
    FSceneViewFamily Larger = MakeFamily(Empty);
    Larger.TargetSizeX = Larger.TargetSizeY = GSize + 32;
    AddTestView(Larger, FVector(-4.0f, 0, 0), FLinearColor(0, 0, 0));
    RenderViewFamily(Larger);
    FSceneViewFamily Family = MakeFamily(Scene);
    AddTestView(Family, FVector(-4.0f, 0, 0), FLinearColor(0, 0, 1));
    RenderViewFamily(Family);
    const FImage Frame = Context.ReadBack();
    EXPECT_EQ(GetLastSceneRenderStats().SceneColorResolves, 1u);
    const auto Pixel = [&](int32 X, int32 Y)
    {
        const uint8* P = Frame.GetPixel(X, Y);
        return std::array<int32, 3>{P[0], P[1], P[2]};
    };
    using FRGB = std::array<int32, 3>;
    EXPECT_EQ(Pixel(2, 2), (FRGB{255, 0, 0}));
    EXPECT_EQ(Pixel(78, 48), (FRGB{255, 0, 0})) << "the top-left pixel, sampled by the right quad";
    EXPECT_EQ(Pixel(30, 46), (FRGB{0, 255, 255})) << "red behind, turned round";
    EXPECT_EQ(Pixel(30, 64), (FRGB{255, 255, 0})) << "blue behind, turned round";
    EXPECT_TRUE(MatchesImageFixture(Frame, "SceneColourSampled.png"));

    // Without a material that samples it the scene colour is not copied.
    FScene Plain;
    Plain.AddPrimitive(reinterpret_cast<UPrimitiveComponent*>(++Key),
                       new FTestMeshProxy(Red, Opaque.AsProxy(), TopLeft, SDPG_World, false, 4.0f));
    FSceneViewFamily PlainFamily = MakeFamily(Plain);
    AddTestView(PlainFamily, FVector(-4.0f, 0, 0), FLinearColor(0, 0, 1));
    RenderViewFamily(PlainFamily);
    EXPECT_EQ(GetLastSceneRenderStats().SceneColorResolves, 0u);
}
// A grey plane filling the view under a point light straight in front of
// it: every pixel is the material's diffuse colour x N.L x the radial
// falloff, so the whole plane is lit, brightest at its centre and fading
// gently toward the corners (no small disc, no dark rim).
TEST_F(SceneImageTest, PlaneUnderAPointLightFollowsTheDiffuseLaw)
{
    FImageTestContext Context(GSize, GSize);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FTestMeshResources Plane;
    BuildQuad(Plane, FColor(255, 255, 255));
    Plane.Init();
    FTestMaterial Material;
    Material.DiffuseColor = FLinearColor(0.8f, 0.8f, 0.8f);
    ASSERT_TRUE(Material.Cache());

    FScene Scene;
    Scene.AmbientColor = FLinearColor(0, 0, 0);
    // Four units each way: wider than the view (3.2 at the plane's distance).
    Scene.AddPrimitive(nullptr,
                       new FTestMeshProxy(Plane, &Material, FScaleMatrix(FVector(1, 4, 4)), SDPG_World, true, 6.0f));
    constexpr float LightDistance = 2.0f, Radius = 10.0f;
    auto Point = std::make_unique<FLightSceneInfo>();
    Point->LightType = LightType_Point;
    Point->Position = FVector(-LightDistance, 0, 0);
    Point->Radius = Radius;
    Point->Color = FLinearColor(1, 1, 1);
    Scene.AddLight(reinterpret_cast<ULightComponent*>(1), Point.release());

    FSceneViewFamily Family = MakeFamily(Scene);
    constexpr float EyeDistance = 3.2f;
    AddTestView(Family, FVector(-EyeDistance, 0, 0), FLinearColor(0, 0, 0));
    RenderViewFamily(Family);
    const FImage Frame = Context.ReadBack();
    EXPECT_EQ(GetLastSceneRenderStats().LightPasses, 1u);
    // A pixel's point on the plane, from its centre through the 90-degree view.
    const auto Expected = [&](int32 X, int32 Y)
    {
        const float U = ((float(X) + 0.5f) / (GSize * 0.5f) - 1.0f) * EyeDistance;
        const float V = ((float(Y) + 0.5f) / (GSize * 0.5f) - 1.0f) * EyeDistance;
        const float Distance = std::sqrt(Square(LightDistance) + Square(U) + Square(V));
        const float Falloff = Square(Max(1.0f - Square(Distance / Radius), 0.0f));
        return 0.8f * (LightDistance / Distance) * Falloff * 255.0f;
    };
    const struct
    {
        int32 X, Y;
    } Points[] = {{GSize / 2, GSize / 2}, {GSize / 4, GSize / 2}, {GSize / 2, 3 * GSize / 4}, {4, 4},
                  {GSize - 5, GSize - 5}, {GSize - 5, 4}};
    for (const auto& P : Points)
        for (int32 C = 0; C < 3; ++C)
            EXPECT_NEAR(float(Frame.GetPixel(P.X, P.Y)[C]), Expected(P.X, P.Y), 3.0f) << P.X << "," << P.Y;
    // Even the corners keep more than a quarter of the centre's light.
    EXPECT_GT(float(Frame.GetPixel(4, 4)[0]), float(Frame.GetPixel(GSize / 2, GSize / 2)[0]) / 4.0f);
    EXPECT_TRUE(MatchesImageFixture(Frame, "ScenePlaneUnderPointLight.png"));
}
} // namespace
