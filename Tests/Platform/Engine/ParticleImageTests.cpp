/*
 * Renders a sprite particle system into an off-screen image and compares the result with a stored
 * fixture, once with an unlit vertex-colour material and once with no material set. Both tests
 * load the sample from text, tick a component ten times with a seeded random source, put its proxy
 * into a scene, flush the pending particle updates and read the frame back. The flush has to come
 * before the render, because it hands the particle data to the proxy. The shader directory and the
 * particle hooks are shared state, so the fixture sets them afresh for each test.
 */
#include "EngineTestTree.h"
#include "MaterialTestKit.h"
#include "ParticleTestKit.h"

#include "Platform/Engine/ParticleRender.h"
#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/Scene.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

namespace
{
class ParticleImageTest : public FEngineTreeTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since the shader copy below is placed in its tree under Root.
        FEngineTreeTest::SetUp();
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        // Assigning a fresh hooks object empties slots that an earlier test may have filled with
        // its own lambdas.
        GetParticleSystemHooks() = FParticleSystemHooks();
        CopyEngineShaders(Root / "Shaders");
        // Read before it is replaced, so that TearDown can put the former directory back.
        OldDir = GetShaderSourceDirectory();
        SetShaderSourceDirectory(FString::FromUtf8((Root / "Shaders").string()));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: objects first, then the shader directory, then the tree itself.
        UObject::StaticExit();
        SetShaderSourceDirectory(OldDir);
        FEngineTreeTest::TearDown();
    }
    // The sprite sample, rooted; null (with a failure) when it does not read.
    static UParticleSystem* LoadSpriteSample()
    {
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Particles/PS_Sprite.t3d", std::ios::binary);
        const std::string Text((std::istreambuf_iterator<char>(In)), {});
        TArray<UObject*> Objects;
        FString Error;
        // Not a fatal assertion, because those only compile in functions that return void. The
        // failure is recorded and the caller gets null.
        EXPECT_TRUE(ImportObjectsText(FString::FromUtf8(Text), nullptr, Objects, Error)) << Error.ToUtf8();
        auto* System = Objects.empty() ? nullptr : Cast<UParticleSystem>(Objects[0]);
        // The root flag keeps garbage collection away from the system; each caller removes it
        // again at its end.
        if (System)
            System->AddToRoot();
        return System;
    }
    // The scene seen from 40 units along -X, on black.
    static FImage RenderFromTheSide(FImageTestContext& Context, FScene& Scene, int32 Size)
    {
        FSceneViewFamily Family;
        Family.Scene = &Scene;
        Family.TargetSizeX = Size;
        Family.TargetSizeY = Size;
        AddTestView(Family, FVector(-40, 0, 0), FLinearColor(0, 0, 0, 1));
        RenderViewFamily(Family);
        return Context.ReadBack();
    }

    FString OldDir;
};

// The sprite system half a second after it started, seen from the side:
// rising sprites, white turning orange, unlit vertex colours.
TEST_F(ParticleImageTest, TheSpriteSystemDrawsItsRisingSprites)
{
    constexpr int32 Size = 64;
    FImageTestContext Context(Size, Size);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);

    UParticleSystem* System = LoadSpriteSample();
    ASSERT_NE(System, nullptr);

    UMaterial* M = ConstructObject<UMaterial>(GetTransientPackage(), FName(TEXT("M_Particle")),
                                              RF_Public | RF_Standalone);
    // The particle's own colour becomes the emitted colour, so the picture shows the colour over
    // life without any light.
    M->EmissiveColor.Expression = AddMaterialExpression<UMaterialExpressionVertexColor>(M);
    M->LightingModel = MLM_Unlit;
    M->TwoSided = 1;
    M->bUsedWithParticleSprites = 1;
    // Comes after the settings above, so that the shaders are made for an unlit, two-sided sprite
    // material.
    ASSERT_TRUE(M->CacheResourceShaders());
    System->Emitters[0]->LODLevels[0]->RequiredModule->Material = M;

    // A fixed seed makes the random draws repeat, without which the image could not match a
    // fixture.
    SeedRandomFraction(0);
    auto* Component = ConstructObject<UParticleSystemComponent>();
    Component->AddToRoot();
    Component->SetTemplate(System);
    // Ten steps of 0.05 s make half a second; the ten particles expected below mean 20 a second.
    for (int32 Frame = 0; Frame < 10; ++Frame)
        Component->Tick(0.05f);
    ASSERT_EQ(Component->EmitterInstances[0]->ActiveParticles, 10);

    FScene Scene;
    FPrimitiveSceneProxy* Proxy = Component->CreateSceneProxy();
    ASSERT_NE(Proxy, nullptr);
    Scene.AddPrimitive(Component, Proxy);
    // Until this call the particle data waits in the pending list. Afterwards the list is empty
    // and the proxy holds the data.
    FlushPendingParticleUpdates();
    EXPECT_EQ(GetNumPendingParticleUpdates(), 0);
    ASSERT_NE(static_cast<FParticleSystemSceneProxy*>(Proxy)->GetDynamicData(), nullptr);

    const FImage Frame = RenderFromTheSide(Context, Scene, Size);
    // Sprites above the emitter (the upper half, and the newest around it), none far below.
    int32 Upper = 0, Lower = 0;
    // The split lies at row 64 * 5 / 8 = 40, eight rows below the centre, which leaves room for
    // the lower halves of the newest sprites. White and orange are both strong in red, so that
    // channel alone tells a sprite from the black background.
    for (int32 Y = 0; Y < Size; ++Y)
        for (int32 X = 0; X < Size; ++X)
            if (Frame.GetPixel(X, Y)[0] > 64)
                (Y < Size * 5 / 8 ? Upper : Lower) += 1;
    EXPECT_GT(Upper, 40);
    EXPECT_EQ(Lower, 0);
    EXPECT_TRUE(MatchesImageFixture(Frame, "ParticleSpriteSystem.png"));

    // The scene lets go of the component before it loses its root flag and may be collected.
    Scene.RemovePrimitive(Component);
    Component->RemoveFromRoot();
    System->RemoveFromRoot();
}

// The same system with no material of its own: the default material is lit
// and one-sided, so the sprites show only when they face the camera, lit by
// a point light beside it.
TEST_F(ParticleImageTest, SpritesOfTheLitDefaultMaterialFaceTheCamera)
{
    constexpr int32 Size = 64;
    FImageTestContext Context(Size, Size);
    VDK_REQUIRE_IMAGE_CONTEXT(Context);

    UParticleSystem* System = LoadSpriteSample();
    ASSERT_NE(System, nullptr);
    System->Emitters[0]->LODLevels[0]->RequiredModule->Material = nullptr;

    SeedRandomFraction(0);
    auto* Component = ConstructObject<UParticleSystemComponent>();
    Component->AddToRoot();
    Component->SetTemplate(System);
    for (int32 Frame = 0; Frame < 10; ++Frame)
        Component->Tick(0.05f);

    FScene Scene;
    FPrimitiveSceneProxy* Proxy = Component->CreateSceneProxy();
    ASSERT_NE(Proxy, nullptr);
    Scene.AddPrimitive(Component, Proxy);
    auto Light = std::make_unique<FLightSceneInfo>();
    Light->LightType = LightType_Point;
    // Between the camera at X = -40 and the emitter, about 32 units from the origin and so well
    // within the radius of 200. It lights the side that the camera sees.
    Light->Position = FVector(-30.0f, 0.0f, 10.0f);
    Light->Radius = 200.0f;
    Light->Color = FLinearColor(1.0f, 1.0f, 1.0f);
    // The component pointer serves purely as a key and must not be followed; RemoveLight below
    // passes the same value. release() ends the test's ownership of the light.
    Scene.AddLight(reinterpret_cast<ULightComponent*>(1), Light.release());
    FlushPendingParticleUpdates();

    const FImage Frame = RenderFromTheSide(Context, Scene, Size);
    // Counts over the whole frame: a sprite turned away or left unlit would stay black and add
    // nothing.
    int32 Lit = 0;
    for (int32 Y = 0; Y < Size; ++Y)
        for (int32 X = 0; X < Size; ++X)
            if (Frame.GetPixel(X, Y)[0] > 64)
                ++Lit;
    EXPECT_GT(Lit, 40);
    EXPECT_TRUE(MatchesImageFixture(Frame, "ParticleSpriteLitDefault.png"));

    Scene.RemoveLight(reinterpret_cast<ULightComponent*>(1));
    Scene.RemovePrimitive(Component);
    Component->RemoveFromRoot();
    System->RemoveFromRoot();
}
} // namespace
