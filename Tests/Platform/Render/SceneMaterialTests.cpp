/*
 * Checks which shader types the drawing policies pick for a test material, what gets drawn when a
 * material has no shaders, and which passes a blend mode and lighting model lead to. The fixture
 * uploads one quad; a test then either builds policies over the quad's vertex factory and calls
 * DrawShared, or puts the quad in a scene and renders a view family. A test material must be
 * cached before use, because until then it answers with the default material. Results come from
 * policy getters, draw lists and the last frame's statistics.
 */
#include "Tests/Platform/Render/RecordingTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/TestSupport.h"

#include <algorithm>

namespace
{
// The passes over materials of the source tree's shaders, recorded.
class SceneMaterialTest : public FRecordingRenderTest
{
protected:
    void SetUp() override
    {
        // The base setup runs first, since Quad.Init() creates buffers through the RHI. BuildQuad
        // must also precede Init, which sizes the buffers from the vertex and index arrays.
        FRecordingRenderTest::SetUp();
        BuildQuad(Quad, FColor(255, 255, 255));
        Quad.Init();
    }
    FSceneDrawContext MakeContext() const
    {
        FSceneDrawContext Context;
        Context.ViewProjectionMatrix = FMatrix();
        return Context;
    }
    static std::string TypeName(const FShader* Shader)
    {
        return Shader ? Shader->GetType()->GetName().ToUtf8() : std::string("none");
    }
    // Set up as a member so that the shader directory is already in place when a test body calls
    // Cache().
    FSourceShaderDirectory Shaders;
    FTestMeshResources Quad;
};

// Each policy draws with its pass's shader type out of the mesh material's
// map for the mesh's vertex factory.
TEST_F(SceneMaterialTest, EachPolicyDrawsWithItsPassShaderOfTheMaterial)
{
    FTestMaterial Material;
    ASSERT_TRUE(Material.Cache());
    FLightSceneInfo Point, Spot;
    Point.LightType = LightType_Point;
    Spot.LightType = LightType_Spot;
    // A real texture is needed here: a shadow texture policy given a null one falls back to no
    // static shadowing, and the last case would then find another pixel shader.
    FTexture2DRHIRef ShadowTexture = RHICreateTexture2D(1, 1, PF_A8R8G8B8, 1, TexCreate_None);
    const FLinearColor White = FLinearColor::White;
    struct FCase
    {
        const char* Name;
        // Builds the policy inside the loop, so that a failure while making it is reported under
        // the case's name.
        std::function<std::unique_ptr<FMeshDrawingPolicy>()> Make;
        const char* PixelShader;
    };
    const FCase Cases[] = {
        {"depth", [&] { return std::make_unique<FDepthDrawingPolicy>(&Quad.Factory, &Material); },
         "FDepthOnlyPixelShader"},
        {"base, no light map",
         [&]
         {
             return std::make_unique<FBasePassDrawingPolicy>(&Quad.Factory, &Material, FLightMapInteraction(),
                                                             FDP_NoDensity);
         },
         "TBasePassPixelShader<FNoLightMapPolicy>"},
        {"base, light-map texture",
         [&]
         {
             // The light-map policy is kept although its texture is null. The density policy
             // changes from the case above, yet it takes no part in the expected pixel shader
             // name.
             return std::make_unique<FBasePassDrawingPolicy>(
                 &Quad.Factory, &Material, FLightMapInteraction{LMP_LightMapTexture, nullptr, White},
                 FDP_ConeDensity);
         },
         "TBasePassPixelShader<FLightMapTexturePolicy>"},
        {"point light, shadow vertex buffer",
         [&]
         {
             return std::make_unique<FMeshLightingDrawingPolicy>(
                 &Quad.Factory, &Material, &Point, FLightInteraction{SSP_ShadowVertexBuffer, nullptr, false});
         },
         "TLightPixelShaderFPointLightPolicyFShadowVertexBufferPolicy"},
        {"spot light, shadow texture",
         [&]
         {
             return std::make_unique<FMeshLightingDrawingPolicy>(
                 &Quad.Factory, &Material, &Spot, FLightInteraction{SSP_ShadowTexture, ShadowTexture, false});
         },
         "TLightPixelShaderFSpotLightPolicyFShadowTexturePolicy"},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        std::unique_ptr<FMeshDrawingPolicy> Policy = C.Make();
        // Asserted, because the shader getters below are read for the state this draw used and the
        // last one is dereferenced.
        ASSERT_TRUE(Policy->DrawShared(MakeContext()));
        EXPECT_EQ(Policy->GetMaterial(), &Material);
        EXPECT_EQ(TypeName(Policy->GetVertexShader()), "FMeshPassVertexShader");
        EXPECT_EQ(TypeName(Policy->GetPixelShader()), C.PixelShader);
        // The source name joins shader type, vertex factory and the material's friendly name, as
        // in "FDepthOnlyPixelShader/FLocalVertexFactory/TestMaterial". It shows that the shader
        // was built for this material and factory, which the type name alone does not.
        EXPECT_EQ(Policy->GetPixelShader()->GetSource().Name.ToUtf8(),
                  std::string(C.PixelShader) + "/FLocalVertexFactory/TestMaterial");
    }
}

// What a mesh draws with when its material cannot serve it: the default
// material, never nothing and never a crash.
TEST_F(SceneMaterialTest, MeshesWithoutUsableShadersDrawTheDefaultMaterial)
{
    FTestMaterial NotCached; // its shaders were never made
    FTestMaterial Cached;
    ASSERT_TRUE(Cached.Cache());
    struct FCase
    {
        const char* Name;
        const FMaterialRenderProxy* Proxy;
        bool bDefault;
    };
    const FCase Cases[] = {{"no proxy", nullptr, true},
                           {"material without shaders", NotCached.AsProxy(), true},
                           {"material with shaders", Cached.AsProxy(), false}};
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FBasePassDrawingPolicy Policy(&Quad.Factory, C.Proxy, FLightMapInteraction(), FDP_NoDensity);
        ASSERT_TRUE(Policy.DrawShared(MakeContext()));
        EXPECT_EQ(Policy.GetMaterial() == GetDefaultMaterial(), C.bDefault);
        // The proxy has to be replaced along with the material. NotCached already returns the
        // default material from GetMaterial(), but it is not itself the default proxy, so this
        // check fails if only the material is swapped.
        EXPECT_EQ(Policy.GetMaterialRenderProxy() == GetDefaultMaterialRenderProxy(), C.bDefault);
    }
}

// The material's blend mode and lighting model route its meshes: opaque
// lit ones go through depth, base and light passes; unlit ones skip the
// lights; translucent ones draw only in the translucency pass, blended.
TEST_F(SceneMaterialTest, BlendModeAndLightingModelRouteTheMeshThroughThePasses)
{
    struct FCase
    {
        const char* Name;
        EBlendMode Blend;
        bool bUnlit;
        size_t DepthLinks;
        uint32 LightPasses, Translucent;
    };
    // Masked meshes take the same route as opaque ones. The additive case is lit and still expects
    // no light pass, so translucency decides before the lighting model does.
    const FCase Cases[] = {
        {"opaque lit", BLEND_Opaque, false, 1, 1, 0},  {"masked lit", BLEND_Masked, false, 1, 1, 0},
        {"opaque unlit", BLEND_Opaque, true, 1, 0, 0}, {"translucent", BLEND_Translucent, true, 0, 0, 1},
        {"additive", BLEND_Additive, false, 0, 0, 1},  {"modulate", BLEND_Modulate, true, 0, 0, 1},
    };
    for (const FCase& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        FTestMaterial Material;
        Material.BlendMode = C.Blend;
        Material.bUnlit = C.bUnlit;
        ASSERT_TRUE(Material.Cache());
        // Declared after Material, so it is destroyed first; the proxy inside it keeps a plain
        // pointer to the material.
        FScene Scene;
        Scene.AddPrimitive(reinterpret_cast<UPrimitiveComponent*>(1),
                           new FTestMeshProxy(Quad, &Material, FMatrix(), SDPG_World, true));
        auto* Light = new FLightSceneInfo;
        Light->LightType = LightType_Directional;
        Scene.AddLight(reinterpret_cast<ULightComponent*>(1), Light);
        // Read before any rendering: a static mesh enters the depth list when its primitive is
        // added, not when a frame is drawn.
        EXPECT_EQ(Scene.DepthDrawList[SDPG_World].NumLinks(), C.DepthLinks);
        FSceneViewFamily Family;
        Family.Scene = &Scene;
        Family.TargetSizeX = 64;
        Family.TargetSizeY = 32;
        // From 3 units away the view reaches 3 units to each side and, at an aspect of 64/32 = 2,
        // 1.5 units up and down. The quad reaches 1 unit each way, so it is wholly in view and
        // cannot be culled.
        AddTestView(Family, FVector(-3, 0, 0), FLinearColor::Black);
        RenderViewFamily(Family);
        EXPECT_EQ(GetLastSceneRenderStats().LightPasses, C.LightPasses);
        EXPECT_EQ(GetLastSceneRenderStats().TranslucentMeshes, C.Translucent);
    }
}
} // namespace
