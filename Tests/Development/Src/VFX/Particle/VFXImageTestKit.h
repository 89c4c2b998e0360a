// Effects drawn headless: the manager installed as the effect hook with the
// particle hooks that reach it, the source tree's shaders, the content's
// systems and textures.
#pragma once

#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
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

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>

// Fixture for tests that compare rendered frames. It replaces three process-wide settings, namely
// the shader directory, the effect hook and the particle hook table, and puts them back in
// TearDown so that later tests see the engine's own state.
class FVFXImageTest : public FVFXTest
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
        // Hooks refers to the live table, so this copy has to be taken before the first entry
        // below is overwritten.
        SavedHooks = Hooks;
        // The lambdas capture nothing and look the hook up on each call, so they follow whichever
        // hook is installed at that moment.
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
        // The effect hook is a raw pointer to the manager, so it is cleared before the manager is
        // destroyed.
        SetVFXHook(nullptr);
        Manager.reset();
        SetShaderSourceDirectory(OldDir);
        FVFXTest::TearDown();
    }
    // Imports the whole effect file and returns the first effect system in import order, or null
    // if the file has none.
    UVFXParticleSystem* LoadSystem(const char* File)
    {
        for (UObject* Object : ImportAllText(ReadEffect(File)))
            if (auto* System = Cast<UVFXParticleSystem>(Object))
                return Keep(System);
        return nullptr;
    }
    // A texture of the content's effect textures, sampled by point.
    UTexture2D* LoadEffectTexture(const char* Png)
    {
        // Binary mode keeps the PNG bytes from being altered by line-end translation.
        std::ifstream In(std::string(VDK_SOURCE_DIR) + "/Content/Effects/Textures/" + Png, std::ios::binary);
        const std::string Bytes((std::istreambuf_iterator<char>(In)), {});
        FImage Image;
        FString Error;
        EXPECT_TRUE(appDecodePng(reinterpret_cast<const uint8*>(Bytes.data()), Bytes.size(), Image, Error))
            << Error.ToUtf8();
        auto* Texture =
            ConstructObject<UTexture2D>(GetTransientPackage(), NAME_None, RF_Public | RF_Standalone);
        EXPECT_TRUE(Texture->Init(uint32(Image.SizeX), uint32(Image.SizeY), Image.Pixels, false));
        // Set before UpdateResource so that the render resource is built with it; point sampling
        // keeps neighbouring texels from mixing.
        Texture->Filter = SF_Point;
        Texture->UpdateResource();
        return Keep(Texture);
    }
    // An unlit material showing the texture (its colour) times the vertex colour.
    UMaterial* MakeTextureMaterial(const char* Png)
    {
        UMaterial* M =
            Keep(ConstructObject<UMaterial>(GetTransientPackage(), NAME_None, RF_Public | RF_Standalone));
        auto* Sample = AddMaterialExpression<UMaterialExpressionTextureSample>(M);
        Sample->Texture = LoadEffectTexture(Png);
        auto* Colour = AddMaterialExpression<UMaterialExpressionVertexColor>(M);
        auto* Mul = AddMaterialExpression<UMaterialExpressionMultiply>(M);
        Mul->A.Expression = Sample;
        Mul->B.Expression = Colour;
        // An unlit material gets its colour from the emissive input, so the product is connected
        // there.
        M->EmissiveColor.Expression = Mul;
        M->LightingModel = MLM_Unlit;
        M->TwoSided = 1;
        M->bUsedWithParticleSubUV = 1;
        // Comes last because the compiled shaders depend on the expressions, the lighting model
        // and the usage flag set above. A failure is recorded and the material still returned, as
        // googletest's fatal asserts cannot be used in a function that returns a value.
        EXPECT_TRUE(M->CacheResourceShaders());
        return M;
    }
    // The component's frame seen from Distance along -X (or through View),
    // in a W x H target; with bStripes over a wall of coloured stripes
    // behind the effect.
    FImage Draw(FImageTestContext& Context, UParticleSystemComponent* Component, int32 W, int32 H,
                float Distance = 40.0f, bool bStripes = false, const FMatrix* View = nullptr)
    {
        FScene Scene;
        FPrimitiveSceneProxy* Proxy = Component->CreateSceneProxy();
        EXPECT_NE(Proxy, nullptr);
        Scene.AddPrimitive(Component, Proxy);
        // Vertical stripes, Distance / 4 wide, a little behind the origin.
        const FColor StripeColours[] = {FColor(200, 40, 40), FColor(40, 200, 40), FColor(40, 40, 200),
                                        FColor(220, 220, 40)};
        // The mesh proxies are given references to these resources, so each sits behind a
        // unique_ptr and keeps its address when the array grows.
        TArray<std::unique_ptr<FTestMeshResources>> Stripes;
        FTestMaterial Wall;
        Wall.bUnlit = true;
        if (bStripes)
        {
            EXPECT_TRUE(Wall.Cache());
            // With Distance 40 a stripe is 10 wide, and the ten centres run from Y = -45 to 45 at
            // X = 10, which is 50 in front of the default camera.
            const float Width = Distance / 4.0f;
            for (int32 I = 0; I < 10; ++I)
            {
                Stripes.push_back(std::make_unique<FTestMeshResources>());
                BuildQuad(*Stripes.back(), StripeColours[I % 4]);
                Stripes.back()->Init();
                // Scale comes first; in the other order the offset of the stripe would be scaled
                // too.
                const FMatrix At =
                    FScaleMatrix(FVector(1, Width * 0.5f, Distance * 1.5f)) *
                    FTranslationMatrix(FVector(Distance * 0.25f, (float(I) - 4.5f) * Width, 0));
                // The stripes have no component, so the numbers 1 to 10 cast to pointers serve as
                // their keys in the scene. They start at 1 to avoid null, must not be
                // dereferenced, and are used again for the removal below.
                Scene.AddPrimitive(reinterpret_cast<UPrimitiveComponent*>(uintptr_t(I + 1)),
                                   new FTestMeshProxy(*Stripes.back(), Wall.AsProxy(), At, SDPG_World, false,
                                                      Distance * 2.0f));
            }
        }
        // Hands the frames queued by ticking to the proxies; it must run after the proxy exists
        // and before rendering.
        FlushPendingParticleUpdates();
        FSceneViewFamily Family;
        Family.Scene = &Scene;
        Family.TargetSizeX = uint32(W);
        Family.TargetSizeY = uint32(H);
        // With a given View, Distance no longer places the camera and affects the stripes alone.
        if (View)
            Family.Views.emplace_back(&Family, 0.0f, 0.0f, float(W), float(H), *View,
                                      MakePerspectiveProjection(PI / 4.0f, float(W) / float(H), 1.0f),
                                      FLinearColor(0, 0, 0, 1));
        else
            AddTestView(Family, FVector(-Distance, 0, 0), FLinearColor(0, 0, 0, 1));
        RenderViewFamily(Family);
        FImage Frame = Context.ReadBack();
        // Scene is declared before the stripes and the wall material and so is destroyed after
        // them; the primitives have to leave it while those still exist.
        Scene.RemovePrimitive(Component);
        for (size_t I = 0; I < Stripes.size(); ++I)
            Scene.RemovePrimitive(reinterpret_cast<UPrimitiveComponent*>(uintptr_t(I + 1)));
        return Frame;
    }
    FString OldDir;
    std::unique_ptr<CVFXManager> Manager;
    FParticleSystemHooks SavedHooks;
};
