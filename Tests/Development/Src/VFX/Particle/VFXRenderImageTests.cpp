/*
 * Plays particle effects for a set number of 1/30 s frames, draws them offscreen and compares the
 * pictures with stored images. The path is the same throughout: get a system from content or build
 * one in code, put a test material (and a mesh where needed) on its first emitter's LOD level 0,
 * hand it to a component, tick, check that particles are alive, then draw and compare. Template
 * edits come before SetTemplate, so the component starts from the edited system. Tests that draw
 * mesh particles must first install the mesh hook, which is state shared beyond the fixture.
 */
#include "Development/Src/VFX/Particle/VFXBlurEmitter.h"
#include "Development/Src/VFX/Particle/VFXMorphEmitter.h"
#include "Development/Src/VFX/Particle/VFXParticleModule.h"
#include "Tests/Development/Src/VFX/Particle/VFXImageTestKit.h"

#include <fstream>
#include <sstream>

namespace
{
// Effect systems of the content drawn headless: their render data comes
// through the manager as in the game.
class VFXRenderImageTest : public FVFXImageTest
{
protected:
    // The content's blur material (the systems name it).
    UMaterial* ImportBlurMaterial()
    {
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Materials/M_VFXBlur.t3d");
        std::stringstream Text;
        Text << In.rdbuf();
        UMaterial* Found = nullptr;
        // Every imported object goes through Keep, not the material alone. If the text holds
        // several materials the last one is returned; if it holds none, Found stays null and the
        // check below fails.
        for (UObject* Object : ImportAllText(Text.str()))
            if (auto* M = Cast<UMaterial>(Keep(Object)))
                Found = M;
        // The null test comes first, so the shaders are asked for only when a material was found.
        // This has to be an EXPECT: a fatal gtest check returns without a value, which a function
        // returning a pointer does not allow. The caller therefore still gets Found after a
        // failure, null or not.
        EXPECT_TRUE(Found && Found->CacheResourceShaders());
        return Found;
    }
    // An unlit material of the vertex colour, for effects of the kind Usage names.
    UMaterial* MakeVertexColourMaterial(uint32 UsedWithSubUV, uint32 UsedWithMeshes)
    {
        UMaterial* M =
            Keep(ConstructObject<UMaterial>(GetTransientPackage(), NAME_None, RF_Public | RF_Standalone));
        auto* Colour = AddMaterialExpression<UMaterialExpressionVertexColor>(M);
        M->EmissiveColor.Expression = Colour;
        // Opacity shares the expression that feeds the colour, and the mask on the next line
        // narrows it to the A channel. One vertex colour thus drives both the tint and the fade.
        M->Opacity.Expression = Colour;
        M->Opacity.Mask = 1, M->Opacity.MaskA = 1;
        M->BlendMode = BLEND_Translucent;
        M->LightingModel = MLM_Unlit;
        M->TwoSided = 1;
        // The usage flags must be set before CacheResourceShaders below, so that the shaders are
        // cached for a material already marked for the kind of particle that will draw with it.
        M->bUsedWithParticleSubUV = UsedWithSubUV;
        M->bUsedWithMeshParticles = UsedWithMeshes;
        EXPECT_TRUE(M->CacheResourceShaders());
        return M;
    }
    // An unlit mesh-particle material of one colour.
    UMaterial* MakeMeshMaterial(float R, float G, float B)
    {
        UMaterial* M =
            Keep(ConstructObject<UMaterial>(GetTransientPackage(), NAME_None, RF_Public | RF_Standalone));
        auto* Colour = AddMaterialExpression<UMaterialExpressionConstant3Vector>(M);
        Colour->R = R, Colour->G = G, Colour->B = B;
        M->EmissiveColor.Expression = Colour;
        M->LightingModel = MLM_Unlit;
        M->TwoSided = 1;
        M->bUsedWithMeshParticles = 1;
        EXPECT_TRUE(M->CacheResourceShaders());
        return M;
    }
    // Mesh render data through the manager's mesh table, as in the game.
    static void MakeMeshDataThroughTheManager()
    {
        // The hook is written into the shared table and stays set after this helper returns. The
        // lambda asks GetVFXHookOrDefaults anew on each call instead of keeping what it returned
        // when the hook was set. Call this before the effect is drawn, as the render data are made
        // through it.
        GetParticleSystemHooks().CreateMeshEmitterDynamicData =
            [](FParticleEmitterInstance* I, int32 A, int32 S, bool B, const FMaterialRenderProxy* M,
               uint8 Align, float Time, UStaticMesh* Mesh, UStaticMeshComponent* C, int32 Max) {
                return GetVFXHookOrDefaults().CreateMeshEmitterDynamicData(I, A, S, B, M, Align, Time, Mesh,
                                                                           C, Max);
            };
    }
    // The system of File ticked for Frames frames of 1/30 s.
    UVFXParticleSystemComponent* PlayFor(UVFXParticleSystem* System, int32 Frames)
    {
        auto* Component = Keep(Make<UVFXParticleSystemComponent>());
        Component->SetTemplate(System);
        // A fixed step makes the age of the effect the same on every run, which the image
        // comparison depends on: 9 frames are 0.3 s, 15 are 0.5 s and 24 are 0.8 s.
        for (int32 F = 0; F < Frames; ++F)
            Component->Tick(1.0f / 30.0f);
        EXPECT_GE(Component->EmitterInstances.at(0)->ActiveParticles, 1);
        return Component;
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
    // The value and the group are set before SetTemplate and the first tick, so the first particle
    // spawned already sees them.
    Component->DisplayValue = 1234;
    Component->GroupID = -1; // alone: no stacking slot
    Component->SetTemplate(System);
    for (int32 Frame = 0; Frame < 15; ++Frame)
        Component->Tick(1.0f / 30.0f);
    // Fatal on purpose: with no live particle the picture would be empty, and the image mismatch
    // would hide the real cause.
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
        // Each time gets a new component, so both runs start from age zero and the second does not
        // carry on from the first.
        auto* Component = Keep(Make<UVFXParticleSystemComponent>());
        Component->SetTemplate(System);
        // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
        // number does not lose one: 0.1 s gives int(3.5) = 3 frames and 0.6 s gives int(18.5) =
        // 18.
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
    MakeMeshDataThroughTheManager();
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
        // Two triangles fanned from corner 0. Both quads use the same vertex count, order and
        // indices, so vertex i of one mesh pairs with vertex i of the other in the blend.
        LOD.Indices = {0, 1, 2, 0, 2, 3};
        LOD.Sections.push_back({0, 2, 0});
        Mesh->LODModels.push_back(LOD);
        return Mesh;
    };
    FEffect E = MakeEffect(30.0f);
    auto* TypeData = Make<UVFXParticleModuleTypeDataMorph>(E.Emitter);
    // With the index at 0.5 each vertex lies midway between its two sources in (Y, Z). Corner 0
    // goes from (-1, -1) and (0, -1.4) to (-0.5, -1.2), and corner 1 from (1, -1) and (1.4, 0) to
    // (1.2, -0.5), so the picture shows a square partly turned towards the diamond.
    TypeData->MorphMeshes = {Quad({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}),
                             Quad({{0, -1.4f}, {1.4f, 0}, {0, 1.4f}, {-1.4f, 0}})};
    // Called once both meshes are in the list, so that whatever it derives from them covers the
    // pair.
    TypeData->PostEditChange(nullptr);
    SetFloat(TypeData->MorphIndex, TypeData, 0.5f);
    E.Level->TypeDataModule = TypeData;
    auto* Size = AddModule<UParticleModuleSize>(E);
    SetVector(Size->StartSize, Size, FVector(15, 15, 15));
    E.Required->Material = MakeMeshMaterial(1.0f, 0.5f, 0.0f);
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
    // Ribbons are drawn as trails, not sprites, so this material carries the beam-trail usage flag
    // in place of the sub-UV and mesh flags set by the fixture's helpers.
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

// The blur kinds over a striped wall, their offsets not faded near the
// camera and strong enough to see in a small picture: the disc shows the
// wall pulled toward its centre (Blur) or pushed out of its rings (Blur2).
TEST_F(VFXRenderImageTest, BlursShowTheSceneBehindThemDisplaced)
{
    struct FCase
    {
        const char* File;
        const char* Fixture;
    } Cases[] = {{"VFX_Blur.t3d", "VFXBlur.png"}, {"VFX_Blur2.t3d", "VFXBlur2.png"}};
    // Only the cast that matches the type data succeeds, so one lambda serves both kinds. The
    // offsets become 128 × 10 = 1280 for Blur and 128 × 6 = 768 for Blur2. It edits the template,
    // so it has to run before PlayFor.
    const auto Strengthen = [](UParticleModuleTypeDataBase* TypeData)
    {
        if (auto* Blur = Cast<UVFXParticleModuleTypeDataBlur>(TypeData))
            Blur->bUseFadeDistance = 0, Blur->ScreenOffset = 128.0f * 10.0f;
        if (auto* Blur2 = Cast<UVFXParticleModuleTypeDataBlur2>(TypeData))
            Blur2->bUseFadeDistance = 0, Blur2->ScreenOffset = 128.0f * 6.0f;
    };
    FImageTestContext Context(64, 64);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    // Imported before the systems that refer to it are loaded, and once for both cases, which then
    // share it.
    UMaterial* Blur = ImportBlurMaterial();
    for (const FCase& C : Cases)
    {
        UVFXParticleSystem* System = LoadSystem(C.File);
        ASSERT_NE(System, nullptr) << C.File;
        System->Emitters[0]->LODLevels[0]->RequiredModule->Material = Blur;
        Strengthen(System->Emitters[0]->LODLevels[0]->TypeDataModule);
        // The blend that keeps the target's alpha: the picture stays opaque.
        Cast<UVFXParticleSpriteEmitter>(System->Emitters[0])->BlendVariant = 2;
        auto* Component = PlayFor(System, 9);
        const FImage Frame = Draw(Context, Component, 64, 64, 3000.0f, true);
        // The blur reads the scene behind it from a resolved copy of scene colour. Exactly one
        // resolve is expected for the picture: none would leave nothing to displace, and more
        // would be repeated work.
        EXPECT_EQ(GetLastSceneRenderStats().SceneColorResolves, 1u) << C.File;
        EXPECT_TRUE(MatchesImageFixture(Frame, C.Fixture)) << C.File;
    }
}

// Both shape tails in both modes: chains of squares shrinking and fading
// from the head's colour to the tail's.
TEST_F(VFXRenderImageTest, ShapeTailsDrawTheirChainsBehindTheHeads)
{
    struct FCase
    {
        const char* File;
        const char* Fixture;
    } Cases[] = {
        {"VFX_ShapeTailTime.t3d", "VFXShapeTailTime.png"},
        {"VFX_ShapeTailDistance.t3d", "VFXShapeTailDistance.png"},
        {"VFX_ShapeTail2Time.t3d", "VFXShapeTail2Time.png"},
        {"VFX_ShapeTail2Distance.t3d", "VFXShapeTail2Distance.png"},
    };
    FImageTestContext Context(64, 64);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    for (const FCase& C : Cases)
    {
        UVFXParticleSystem* System = LoadSystem(C.File);
        ASSERT_NE(System, nullptr) << C.File;
        // Shape tails draw as sub-UV sprites, hence the first flag is set and the mesh flag is
        // not.
        System->Emitters[0]->LODLevels[0]->RequiredModule->Material = MakeVertexColourMaterial(1, 0);
        auto* Component = PlayFor(System, 24);
        const FImage Frame = Draw(Context, Component, 64, 64, 45.0f);
        EXPECT_TRUE(MatchesImageFixture(Frame, C.Fixture)) << C.File;
    }
}

// The content's mesh emitter with a small pointed mesh: shards thrown along
// +X, each turned to its velocity and mirrored at random.
TEST_F(VFXRenderImageTest, MeshShardsFlyTurnedToTheirVelocities)
{
    FImageTestContext Context(64, 64);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    MakeMeshDataThroughTheManager();
    UVFXParticleSystem* System = LoadSystem("VFX_Mesh.t3d");
    ASSERT_NE(System, nullptr);
    // A small pointed solid (four faces) whose tip is at +X.
    auto* Mesh = Keep(Make<UStaticMesh>());
    FStaticMeshLODModel LOD;
    for (const FVector& P :
         {FVector(1.5f, 0, 0), FVector(-1, 1, -0.6f), FVector(-1, -1, -0.6f), FVector(-1, 0, 1)})
    {
        FStaticMeshVertex V;
        V.Position = P;
        // The normals point away from the origin through each vertex, so the tip's is (1, 0, 0).
        // Vertices are shared between faces, which gives smooth rather than flat normals.
        V.TangentZ = P.SafeNormal();
        LOD.Vertices.push_back(V);
    }
    // The first three triangles meet at vertex 0, the tip; the last, 1-3-2, closes the base. That
    // is 12 indices for the 4 triangles named in the section below, and the two numbers must be
    // changed together.
    LOD.Indices = {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2};
    LOD.Sections.push_back({0, 4, 0});
    Mesh->LODModels.push_back(LOD);
    UParticleLODLevel* Level = System->Emitters[0]->LODLevels[0];
    auto* TypeData = Cast<UVFXParticleModuleTypeDataMesh>(Level->TypeDataModule);
    ASSERT_NE(TypeData, nullptr);
    // The mesh is put into the template's type data before PlayFor creates the emitter instance
    // from it.
    TypeData->Mesh = Mesh;
    Level->RequiredModule->Material = MakeMeshMaterial(0.2f, 0.8f, 1.0f);
    auto* Component = PlayFor(System, 15);
    // From the side, across their flight.
    const FMatrix View = MakeLookAtViewMatrix(FVector(35, -60, 0), FVector(35, 0, 0), FVector(0, 0, 1));
    // The eye stands 60 units off the X axis at X = 35 and looks along +Y, so shards flying along
    // +X cross the picture from side to side and their turning can be seen.
    const FImage Frame = Draw(Context, Component, 64, 64, 0.0f, false, &View);
    EXPECT_TRUE(MatchesImageFixture(Frame, "VFXMeshShards.png"));
}
