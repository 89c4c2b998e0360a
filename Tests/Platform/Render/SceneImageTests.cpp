#include "Platform/Render/SceneRenderTargets.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"
#include "Tests/Support/TestSupport.h"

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
} // namespace
