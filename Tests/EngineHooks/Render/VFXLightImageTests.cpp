// The game's light passes on screen: a sphere under a directional, a point
// and a spot light, drawn headless and compared with pictures.
#include "EngineHooks/Render/SceneHooks.h"
#include "EngineHooks/Render/VFXBasePass.h"
#include "EngineHooks/Render/VFXLightChoice.h"
#include "EngineHooks/Render/VFXScreenCopy.h"
#include "Platform/Render/BasePassPixelShader.h"
#include "Platform/Render/RendererHooks.h"
#include "Tests/EngineHooks/Render/VFXLightTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <cstdlib>
#include <cstring>

namespace
{
constexpr int32 GSize = 64;

class VFXLightImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Hook.BGColor = FLinearColor(1, 0, 0, 1);
        Hook.BGPercent = 0.5f;
        Hook.Luminance = FLinearColor(0.3f, 0.59f, 0.11f, 0.0f);
        SetVFXHook(&Hook);
        HandOffCommittedScreenSet();
        InstallSceneHooks();
        InstallVFXLightHooks();
    }
    void TearDown() override
    {
        GetBasePassVFXHooks() = {};
        GetRendererHooks() = {};
        SetPrimitiveShownHook(nullptr);
        SetVFXHook(nullptr);
        ResetRenderScreenSet();
    }

    // The sphere under the first NumLights of a white directional, point and
    // spot light; no ambient light unless given (only the light passes show).
    FImage Render(const FKindMaterial& Material, int32 NumLights,
                  const FLinearColor& Ambient = FLinearColor(0, 0, 0, 0))
    {
        FTestMeshResources Sphere;
        BuildSphere(Sphere, 24, 32);
        Sphere.Init();
        FScene Scene;
        Scene.AmbientColor = Ambient;
        Scene.AddPrimitive(nullptr,
                           new FTestMeshProxy(Sphere, Material.AsProxy(), FMatrix(), SDPG_World, true));
        auto Directional = std::make_unique<FLightSceneInfo>();
        Directional->Direction = FVector(1.0f, 0.6f, -0.3f).SafeNormal();
        Directional->Color = FLinearColor(0.8f, 0.8f, 0.8f);
        auto Point = std::make_unique<FLightSceneInfo>();
        Point->LightType = LightType_Point;
        Point->Position = FVector(-2.0f, 1.2f, 1.2f);
        Point->Radius = 4.0f;
        Point->Color = FLinearColor(0.6f, 0.6f, 0.6f);
        auto Spot = std::make_unique<FLightSceneInfo>();
        Spot->LightType = LightType_Spot;
        Spot->Position = FVector(-1.5f, 0.0f, -3.0f);
        Spot->Direction = (FVector(0, 0, 0) - Spot->Position).SafeNormal();
        Spot->Radius = 6.0f;
        Spot->InnerConeAngle = 0.15f;
        Spot->OuterConeAngle = 0.35f;
        Spot->Color = FLinearColor(0.7f, 0.7f, 0.7f);
        FLightSceneInfo* Lights[] = {Directional.release(), Point.release(), Spot.release()};
        for (int32 I = 0; I < 3; ++I)
        {
            if (I < NumLights)
                Scene.AddLight(reinterpret_cast<ULightComponent*>(intptr_t(I + 1)), Lights[I]);
            else
                delete Lights[I];
        }
        FSceneViewFamily Family;
        Family.Scene = &Scene;
        Family.TargetSizeX = Family.TargetSizeY = GSize;
        AddTestView(Family, FVector(-3.2f, 0, 0), FLinearColor(0, 0, 0, 1));
        RenderViewFamily(Family);
        return Context.ReadBack();
    }

    FImageTestContext Context{GSize, GSize};
    FSourceShaderDirectory Shaders;
    FVFXScreenHook Hook;
};

int32 MaxChannelSpread(const FImage& Image)
{
    int32 Spread = 0;
    for (int32 Y = 0; Y < GSize; ++Y)
        for (int32 X = 0; X < GSize; ++X)
        {
            const uint8* P = Image.GetPixel(X, Y);
            Spread = std::max({Spread, std::abs(P[0] - P[1]), std::abs(P[1] - P[2]), std::abs(P[0] - P[2])});
        }
    return Spread;
}

// Desaturation 0 is the engine's picture, 1 is grey, 0.5 between.
TEST_F(VFXLightImageTest, DesaturationOfThreeLights)
{
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FKindMaterial Material;
    Material.Kind = 1;
    Material.Diffuse = FLinearColor(0.9f, 0.45f, 0.1f);
    ASSERT_TRUE(Material.CacheShaders());
    struct FCase
    {
        float Desaturation;
        const char* Fixture;
    };
    const FCase Cases[] = {{0.0f, "VFXLightDesaturation0.png"},
                           {0.5f, "VFXLightDesaturationHalf.png"},
                           {1.0f, "VFXLightDesaturation1.png"}};
    int32 Spreads[3] = {};
    for (int32 I = 0; I < 3; ++I)
    {
        SCOPED_TRACE(Cases[I].Fixture);
        Material.DesaturationPercent = Cases[I].Desaturation;
        const FImage Frame = Render(Material, 3);
        EXPECT_EQ(GetLastSceneRenderStats().LightPasses, 3u);
        Spreads[I] = MaxChannelSpread(Frame);
        EXPECT_TRUE(MatchesImageFixture(Frame, Cases[I].Fixture));
    }
    EXPECT_GT(Spreads[0], 60);
    EXPECT_LT(Spreads[1], Spreads[0]);
    EXPECT_GT(Spreads[1], Spreads[2]);
    EXPECT_LE(Spreads[2], 2); // grey
}

// Background colour at 50 %: every light's share is halved and none adds
// the colour (the base pass adds it once), with one light as with three.
TEST_F(VFXLightImageTest, BackgroundColourHalvesEachLight)
{
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    FKindMaterial Material;
    Material.Kind = 2;
    Material.Diffuse = FLinearColor(0.9f, 0.45f, 0.1f);
    ASSERT_TRUE(Material.CacheShaders());
    for (int32 NumLights : {1, 3})
    {
        SCOPED_TRACE(NumLights);
        Hook.Mode = 0;
        HandOffCommittedScreenSet();
        const FImage Plain = Render(Material, NumLights);
        Hook.Mode = 1;
        HandOffCommittedScreenSet();
        const FImage Colour = Render(Material, NumLights);
        EXPECT_TRUE(MatchesImageFixture(Colour, NumLights == 1 ? "VFXLightBGColorOneLight.png"
                                                               : "VFXLightBGColorThreeLights.png"));
        int32 Worst = 0, Lit = 0;
        for (int32 Y = 0; Y < GSize; ++Y)
            for (int32 X = 0; X < GSize; ++X)
                for (int32 Channel = 0; Channel < 3; ++Channel)
                {
                    const int32 A = Plain.GetPixel(X, Y)[Channel], B = Colour.GetPixel(X, Y)[Channel];
                    Worst = std::max(Worst, std::abs(B - A / 2));
                    Lit += A > 40;
                }
        EXPECT_GT(Lit, 100);
        EXPECT_LE(Worst, 2 * NumLights);
    }
}

// End to end with lights: the committed set turns the background colour on
// for one frame; the hand-off carries it to the render-side copy, the base
// pass and every light pass take the game's shaders, and the frame is the
// plain one half way to red, the colour added once however many lights.
// The frame after, with the mode off, is the plain one again.
TEST_F(VFXLightImageTest, ACommittedModeReachesBaseAndLightPassesForItsFrameOnly)
{
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    InstallVFXBasePassHooks();
    FKindMaterial Material;
    Material.Kind = 2;
    Material.Diffuse = FLinearColor(0.2f, 0.6f, 0.9f);
    ASSERT_TRUE(Material.CacheShaders());
    const FLinearColor Ambient(0.15f, 0.15f, 0.15f);
    for (int32 NumLights : {1, 3})
    {
        SCOPED_TRACE(NumLights);
        Hook.Mode = 0;
        HandOffCommittedScreenSet();
        const FImage Before = Render(Material, NumLights, Ambient);
        Hook.Mode = 1;
        HandOffCommittedScreenSet();
        const FImage On = Render(Material, NumLights, Ambient);
        EXPECT_EQ(GetLastSceneRenderStats().LightPasses, uint32(NumLights));
        Hook.Mode = 0;
        HandOffCommittedScreenSet();
        const FImage After = Render(Material, NumLights, Ambient);

        EXPECT_TRUE(MatchesImageFixture(On, NumLights == 1 ? "VFXEndToEndBGColorOneLight.png"
                                                           : "VFXEndToEndBGColorThreeLights.png"));
        int32 Worst = 0, Covered = 0, Changed = 0;
        for (int32 Y = 0; Y < GSize; ++Y)
            for (int32 X = 0; X < GSize; ++X)
            {
                const uint8* P = Before.GetPixel(X, Y);
                const uint8* Q = On.GetPixel(X, Y);
                if (P[0] == 0 && P[1] == 0 && P[2] == 0)
                    continue; // the clear colour around the sphere
                ++Covered;
                const int32 Want[3] = {(P[0] + 255) / 2, P[1] / 2, P[2] / 2};
                for (int32 Channel = 0; Channel < 3; ++Channel)
                    Worst = std::max(Worst, std::abs(Q[Channel] - Want[Channel]));
                Changed += std::memcmp(P, After.GetPixel(X, Y), 3) != 0;
            }
        EXPECT_GT(Covered, 250);
        EXPECT_LE(Worst, 1 + NumLights);
        EXPECT_EQ(Changed, 0);
    }
}
} // namespace
