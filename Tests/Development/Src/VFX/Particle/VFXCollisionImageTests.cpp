/*
 * Renders the three collision shapes together and compares the picture with a stored image. The
 * fixture switches to editor mode, where the shapes are drawn, and routes mesh records through the
 * VFX hook. PlayAt loads an effect, gives it a small mesh and ticks it to a fixed time. The test
 * then puts the components' proxies into one scene, draws it from above and reads the frame back.
 */
#include "Development/Src/VFX/Particle/VFXCollisionEmitter.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Render/Scene.h"
#include "Platform/Render/SceneView.h"
#include "Tests/Development/Src/VFX/Particle/VFXImageTestKit.h"

namespace
{
// The collision content drawn as the effect editor sees it (outside a
// running game), seen from above.
class VFXCollisionImageTest : public FVFXImageTest
{
protected:
    // The mode flags are globals, so they are saved before they are changed and TearDown puts them
    // back for the tests that follow.
    void SetUp() override
    {
        FVFXImageTest::SetUp();
        bSavedEditor = GIsEditor;
        bSavedGame = GIsGame;
        GIsEditor = true;
        GIsGame = false;
        // The mesh records come through the manager's mesh table.
        GetParticleSystemHooks().CreateMeshEmitterDynamicData =
            [](FParticleEmitterInstance* I, int32 A, int32 S, bool B, const FMaterialRenderProxy* M,
               uint8 Align, float Time, UStaticMesh* Mesh, UStaticMeshComponent* C, int32 Max) {
                return GetVFXHookOrDefaults().CreateMeshEmitterDynamicData(I, A, S, B, M, Align, Time, Mesh,
                                                                           C, Max);
            };
    }
    void TearDown() override
    {
        GIsEditor = bSavedEditor;
        GIsGame = bSavedGame;
        FVFXImageTest::TearDown();
    }
    // The content system File with a one-triangle mesh of sphere radius 1,
    // playing at At for Frames frames.
    UVFXParticleSystemComponent* PlayAt(const char* File, const FVector& At, int32 Frames)
    {
        UVFXParticleSystem* System = LoadSystem(File);
        EXPECT_NE(System, nullptr);
        // A function that returns a value cannot use a fatal assertion, so it reports the failure
        // and returns null; the test asserts on the result before using it.
        if (!System)
            return nullptr;
        auto* TypeData =
            Cast<UVFXParticleModuleTypeDataMesh>(System->Emitters[0]->GetLODLevel(0)->TypeDataModule);
        auto* Mesh = Keep(Make<UStaticMesh>());
        FStaticMeshLODModel LOD;
        for (int32 I = 0; I < 3; ++I)
        {
            FStaticMeshVertex V;
            V.Position = FVector(float(I % 2), float(I / 2), 0);
            LOD.Vertices.push_back(V);
        }
        LOD.Indices = {0, 1, 2};
        LOD.Sections.push_back({0, 1, 0});
        Mesh->LODModels.push_back(LOD);
        // The hit radius is taken from this value and not from the vertices: 0.45 x 1 x 100 = 45
        // for a particle of size 1.
        Mesh->BoundsRadius = 1.0f;
        // The mesh goes into the type data before SetTemplate, which makes the emitter instances
        // from it.
        TypeData->Mesh = Mesh;
        auto* Component = Keep(Make<UVFXParticleSystemComponent>());
        Component->SetTransform(FTranslationMatrix(At));
        Component->SetTemplate(System);
        // Ten frames are a third of a second: the circle moves 50 units, from x -130 to -80, and
        // the cylinder's particle 100, from -100 to 0. Another frame count or step would move the
        // shapes away from the stored image.
        for (int32 F = 0; F < Frames; ++F)
            Component->Tick(1.0f / 30.0f);
        EXPECT_EQ(Component->EmitterInstances[0]->ActiveParticles, 1);
        return Component;
    }
    bool bSavedEditor = false;
    bool bSavedGame = false;
};
} // namespace

TEST_F(VFXCollisionImageTest, TheEditorSeesEachShapeInGreen)
{
    constexpr int32 Size = 128;
    FImageTestContext Context(Size, Size);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);
    // A circle of radius 45 about (-80, -110); the 100 x 200 rectangle about
    // (150, 0); circles of radius 49.5 at x = -50.5, -1 and 48.5 along
    // y = 100 (the cylinder swept from (-100, 100) to (0, 100)).
    UParticleSystemComponent* Components[] = {
        PlayAt("VFX_CollisionCircle.t3d", FVector(-130, -110, 0), 10),
        PlayAt("VFX_CollisionRect.t3d", FVector(150, 0, 0), 10),
        PlayAt("VFX_CollisionCylinder.t3d", FVector(-100, 100, 0), 10),
    };
    FScene Scene;
    for (UParticleSystemComponent* Component : Components)
    {
        ASSERT_NE(Component, nullptr);
        FPrimitiveSceneProxy* Proxy = Component->CreateSceneProxy();
        ASSERT_NE(Proxy, nullptr);
        Scene.AddPrimitive(Component, Proxy);
    }
    FlushPendingParticleUpdates();
    FSceneViewFamily Family;
    Family.Scene = &Scene;
    Family.TargetSizeX = Size;
    Family.TargetSizeY = Size;
    // From 230 above (20, 0), +X up the picture: 460 units across.
    const FMatrix View = MakeLookAtViewMatrix(FVector(20, 0, 230), FVector(20, 0, 0), FVector(1, 0, 0));
    // The angle is half the field of view: at a height of 230, tan(45 degrees) x 230 reaches 230
    // to each side, so a pixel of the 128 covers about 3.6 units.
    Family.Views.emplace_back(&Family, 0.0f, 0.0f, float(Size), float(Size), View,
                              MakePerspectiveProjection(PI / 4.0f, 1.0f, 1.0f), FLinearColor(0, 0, 0, 1));
    RenderViewFamily(Family);
    const FImage Frame = Context.ReadBack();
    // The scene is local while the components are kept beyond it, so they are taken out before it
    // goes.
    for (UParticleSystemComponent* Component : Components)
        Scene.RemovePrimitive(Component);
    EXPECT_TRUE(MatchesImageFixture(Frame, "VFXCollisionShapes.png"));
}
