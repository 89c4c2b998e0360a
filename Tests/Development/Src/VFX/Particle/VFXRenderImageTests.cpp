#include "Development/Src/VFX/Particle/VFXMorphEmitter.h"
#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Platform/Render/Scene.h"
#include "Tests/Development/Src/VFX/Particle/VFXImageTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"

namespace
{
// Effect systems of the content drawn headless: their render data comes
// through the manager as in the game.
class VFXRenderImageTest : public FVFXImageTest
{
protected:
    // The component's frame seen from Distance along -X, in a W x H target.
    FImage Draw(FImageTestContext& Context, UParticleSystemComponent* Component, int32 W, int32 H,
                float Distance = 40.0f)
    {
        FScene Scene;
        FPrimitiveSceneProxy* Proxy = Component->CreateSceneProxy();
        EXPECT_NE(Proxy, nullptr);
        Scene.AddPrimitive(Component, Proxy);
        FlushPendingParticleUpdates();
        FSceneViewFamily Family;
        Family.Scene = &Scene;
        Family.TargetSizeX = uint32(W);
        Family.TargetSizeY = uint32(H);
        AddTestView(Family, FVector(-Distance, 0, 0), FLinearColor(0, 0, 0, 1));
        RenderViewFamily(Family);
        FImage Frame = Context.ReadBack();
        Scene.RemovePrimitive(Component);
        return Frame;
    }
};

TEST_F(VFXRenderImageTest, TheDamageNumberShowsItsDigitsAfterTheLeadingGlyph)
{
    FImageTestContext Context(128, 24);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UVFXParticleSystem* System = LoadSystem("VFX_DamageFont.t3d");
    ASSERT_NE(System, nullptr);
    System->Emitters[0]->LODLevels[0]->RequiredModule->Material = MakeTextureMaterial("DigitAtlas.png");
    auto* Component = Keep(Make<UVFXParticleSystemComponent>());
    Component->DisplayValue = 1234;
    Component->GroupID = -1; // alone: no stacking slot
    Component->SetTemplate(System);
    for (int32 Frame = 0; Frame < 15; ++Frame)
        Component->Tick(1.0f / 30.0f);
    ASSERT_GE(Component->EmitterInstances[0]->ActiveParticles, 1);
    const FImage Frame = Draw(Context, Component, 128, 24, 60.0f);
    EXPECT_TRUE(MatchesImageFixture(Frame, "VFXDamageNumber1234.png"));
}

TEST_F(VFXRenderImageTest, TheFlipbookShowsItsFirstAndThirdFrames)
{
    FImageTestContext Context(24, 24);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UVFXParticleSystem* System = LoadSystem("VFX_Flipbook.t3d");
    ASSERT_NE(System, nullptr);
    System->Emitters[0]->LODLevels[0]->RequiredModule->Material = MakeTextureMaterial("Flipbook2x2.png");
    for (const auto& [Seconds, Fixture] :
         {std::pair{0.1f, "VFXFlipbookFrame1.png"}, std::pair{0.6f, "VFXFlipbookFrame3.png"}})
    {
        auto* Component = Keep(Make<UVFXParticleSystemComponent>());
        Component->SetTemplate(System);
        const int32 Frames = int32(Seconds * 30.0f + 0.5f);
        for (int32 F = 0; F < Frames; ++F)
            Component->Tick(1.0f / 30.0f);
        ASSERT_GE(Component->EmitterInstances[0]->ActiveParticles, 1);
        const FImage Frame = Draw(Context, Component, 24, 24);
        EXPECT_TRUE(MatchesImageFixture(Frame, Fixture));
    }
}
TEST_F(VFXRenderImageTest, AMorphHalfwayDrawsTheBlendOfASquareAndADiamond)
{
    FImageTestContext Context(48, 48);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    // The mesh records come through the manager's mesh table.
    GetParticleSystemHooks().CreateMeshEmitterDynamicData =
        [](FParticleEmitterInstance* I, int32 A, int32 S, bool B, const FMaterialRenderProxy* M, uint8 Align,
           float Time, UStaticMesh* Mesh, UStaticMeshComponent* C, int32 Max)
    { return GetVFXHookOrDefaults().CreateMeshEmitterDynamicData(I, A, S, B, M, Align, Time, Mesh, C, Max); };
    // Quads facing the camera (in the YZ plane): a square and a diamond.
    const auto Quad = [&](std::initializer_list<std::pair<float, float>> Corners)
    {
        auto* Mesh = Keep(Make<UStaticMesh>());
        FStaticMeshLODModel LOD;
        for (const auto& [Y, Z] : Corners)
        {
            FStaticMeshVertex V;
            V.Position = FVector(0, Y, Z);
            V.TangentZ = FVector(-1, 0, 0);
            LOD.Vertices.push_back(V);
        }
        LOD.Indices = {0, 1, 2, 0, 2, 3};
        LOD.Sections.push_back({0, 2, 0});
        Mesh->LODModels.push_back(LOD);
        return Mesh;
    };
    FEffect E = MakeEffect(30.0f);
    auto* TypeData = Make<UVFXParticleModuleTypeDataMorph>(E.Emitter);
    TypeData->MorphMeshes = {Quad({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}),
                             Quad({{0, -1.4f}, {1.4f, 0}, {0, 1.4f}, {-1.4f, 0}})};
    TypeData->PostEditChange(nullptr);
    SetFloat(TypeData->MorphIndex, TypeData, 0.5f);
    E.Level->TypeDataModule = TypeData;
    auto* Size = AddModule<UParticleModuleSize>(E);
    SetVector(Size->StartSize, Size, FVector(15, 15, 15));
    UMaterial* Material =
        Keep(ConstructObject<UMaterial>(GetTransientPackage(), NAME_None, RF_Public | RF_Standalone));
    auto* Colour = AddMaterialExpression<UMaterialExpressionConstant3Vector>(Material);
    Colour->R = 1.0f, Colour->G = 0.5f, Colour->B = 0.0f;
    Material->EmissiveColor.Expression = Colour;
    Material->LightingModel = MLM_Unlit;
    Material->TwoSided = 1;
    Material->bUsedWithMeshParticles = 1;
    ASSERT_TRUE(Material->CacheResourceShaders());
    E.Required->Material = Material;
    auto* Component = Play(E);
    for (int32 Frame = 0; Frame < 3; ++Frame)
        Component->Tick(1.0f / 30.0f);
    ASSERT_GE(Component->EmitterInstances[0]->ActiveParticles, 1);
    const FImage Frame = Draw(Context, Component, 48, 48);
    EXPECT_TRUE(MatchesImageFixture(Frame, "VFXMorphHalfway.png"));
    // The meshes are left as they were.
    for (UStaticMesh* Mesh : TypeData->MorphMeshes)
        EXPECT_EQ(Mesh->LODModels[0].Vertices[0].Position.Y, Mesh == TypeData->MorphMeshes[0] ? -1.0f : 0.0f);
}
} // namespace

TEST_F(VFXRenderImageTest, TheTimeTrailDrawsFadingRibbonsBehindItsParticles)
{
    FImageTestContext Context(64, 64);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    UVFXParticleSystem* System = LoadSystem("VFX_TrailTime.t3d");
    ASSERT_NE(System, nullptr);
    // Unlit vertex colour: the strip's head-to-tail colour and alpha.
    UMaterial* M =
        Keep(ConstructObject<UMaterial>(GetTransientPackage(), NAME_None, RF_Public | RF_Standalone));
    auto* Colour = AddMaterialExpression<UMaterialExpressionVertexColor>(M);
    M->EmissiveColor.Expression = Colour;
    M->LightingModel = MLM_Unlit;
    M->TwoSided = 1;
    M->bUsedWithBeamTrails = 1;
    ASSERT_TRUE(M->CacheResourceShaders());
    System->Emitters[0]->LODLevels[0]->RequiredModule->Material = M;
    auto* Component = Keep(Make<UVFXParticleSystemComponent>());
    Component->SetTemplate(System);
    for (int32 Frame = 0; Frame < 24; ++Frame)
        Component->Tick(1.0f / 30.0f);
    ASSERT_GE(Component->EmitterInstances[0]->ActiveParticles, 1);
    const FImage Frame = Draw(Context, Component, 64, 64, 80.0f);
    EXPECT_TRUE(MatchesImageFixture(Frame, "VFXTrailTime.png"));
}
