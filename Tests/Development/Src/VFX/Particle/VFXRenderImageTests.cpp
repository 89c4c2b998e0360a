#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXFontEmitter.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Platform/Engine/Texture2D.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/MaterialShader.h"
#include "Platform/Render/Scene.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"
#include "Tests/Platform/Engine/MaterialTestKit.h"
#include "Tests/Platform/Render/SceneTestKit.h"
#include "Tests/Support/ImageTestSupport.h"

#include <memory>

namespace
{
// Effect systems of the content drawn headless: their render data comes
// through the manager as in the game.
class VFXRenderImageTest : public FVFXTest
{
protected:
    void SetUp() override
    {
        FVFXTest::SetUp();
        OldDir = GetShaderSourceDirectory();
        SetShaderSourceDirectory(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Shaders"));
        Manager = std::make_unique<CVFXManager>(false);
        SetVFXHook(Manager.get());
        FParticleSystemHooks& Hooks = GetParticleSystemHooks();
        SavedHooks = Hooks;
        Hooks.CreateSubUVEmitterDynamicData =
            [](FParticleEmitterInstance* I, int32 A, int32 S, bool B, const FMaterialRenderProxy* M)
        { return GetVFXHookOrDefaults().CreateSubUVEmitterDynamicData(I, A, S, B, M); };
        Hooks.GetExtraSpawnRate = [](FParticleEmitterInstance* I, float* Delta, int32* Burst)
        { return GetVFXHookOrDefaults().GetExtraSpawnCount(I, Delta, Burst); };
        Hooks.CreateParticleSceneProxy = [](UParticleSystemComponent* C)
        { return GetVFXHookOrDefaults().CreateParticleSceneProxy(C); };
    }
    void TearDown() override
    {
        GetParticleSystemHooks() = SavedHooks;
        SetVFXHook(nullptr);
        Manager.reset();
        SetShaderSourceDirectory(OldDir);
        FVFXTest::TearDown();
    }
    UVFXParticleSystem* LoadSystem(const char* File)
    {
        for (UObject* Object : ImportAllText(ReadEffect(File)))
            if (auto* System = Cast<UVFXParticleSystem>(Object))
                return Keep(System);
        return nullptr;
    }
    // An unlit material showing Texture (its colour) times the vertex colour.
    UMaterial* MakeTextureMaterial(const char* Png)
    {
        FImage Image;
        FString Error;
        EXPECT_TRUE(appDecodePngFile(Png, Image, Error)) << Error.ToUtf8();
        auto* Texture =
            ConstructObject<UTexture2D>(GetTransientPackage(), NAME_None, RF_Public | RF_Standalone);
        EXPECT_TRUE(Texture->Init(uint32(Image.SizeX), uint32(Image.SizeY), Image.Pixels, false));
        Texture->Filter = SF_Point;
        Texture->UpdateResource();
        Keep(Texture);
        UMaterial* M =
            Keep(ConstructObject<UMaterial>(GetTransientPackage(), NAME_None, RF_Public | RF_Standalone));
        auto* Sample = AddMaterialExpression<UMaterialExpressionTextureSample>(M);
        Sample->Texture = Texture;
        auto* Colour = AddMaterialExpression<UMaterialExpressionVertexColor>(M);
        auto* Mul = AddMaterialExpression<UMaterialExpressionMultiply>(M);
        Mul->A.Expression = Sample;
        Mul->B.Expression = Colour;
        M->EmissiveColor.Expression = Mul;
        M->LightingModel = MLM_Unlit;
        M->TwoSided = 1;
        M->bUsedWithParticleSubUV = 1;
        EXPECT_TRUE(M->CacheResourceShaders());
        return M;
    }
    static bool appDecodePngFile(const char* Png, FImage& Out, FString& Error)
    {
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Effects/Textures/" + Png, std::ios::binary);
        const std::string Bytes((std::istreambuf_iterator<char>(In)), {});
        return appDecodePng(reinterpret_cast<const uint8*>(Bytes.data()), Bytes.size(), Out, Error);
    }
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
    FString OldDir;
    std::unique_ptr<CVFXManager> Manager;
    FParticleSystemHooks SavedHooks;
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
} // namespace
