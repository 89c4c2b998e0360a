/*
 * Fixes the answers that CVFXAbstractClass gives when nothing overrides it, so a change to an
 * engine default shows up here. The fixture tests call the bare hook directly, often with null
 * arguments, and look at the returned values, the objects it makes and its public fields. Settings
 * and the group registry live in the hook itself, which is new for each fixture test. The last
 * test uses no fixture and goes through the global create and destroy functions instead.
 */
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "VFXTestKit.h"

#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/ParticleRender.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <memory>

namespace
{
// The bare interface, as an engine without the game would have it.
class FBareHook : public CVFXAbstractClass
{
};

class VFXHookTest : public FVFXTest
{
protected:
    // googletest builds a new fixture object for each test, so a test may change the hook's state
    // without putting it back.
    FBareHook Hook;
};
} // namespace

TEST_F(VFXHookTest, TheBareHookKeepsTheEngineAnswers)
{
    EXPECT_EQ(Hook.GetTimeScale(), 1.0f);
    EXPECT_EQ(Hook.GetOverrideFloat(), -1.0f);
    EXPECT_EQ(Hook.GetViewportX(), 0);
    EXPECT_EQ(Hook.GetViewportY(), 0);
    EXPECT_EQ(Hook.GetViewportWidth(), 1280);
    EXPECT_EQ(Hook.GetViewportHeight(), 720);
    EXPECT_EQ(Hook.TickComponentTimers(nullptr, 0.1f), 1);
    EXPECT_EQ(Hook.Reserved5(0, 0), 1);
    // The time comes back unchanged here, 2.5 for 2.5, whereas CVFXManager turns 30 into 1.
    EXPECT_EQ(Hook.AdjustWarmupTime(nullptr, 2.5f), 2.5f);
    // -1 means no order was given; a new registry entry starts with the same value.
    EXPECT_EQ(Hook.AssignRegistryOrder(nullptr, 3), -1);
    EXPECT_EQ(Hook.GetExtraSpawnCount(nullptr, nullptr, nullptr), 0.0f);
    EXPECT_EQ(Hook.GetCanvasScene(), nullptr);
    EXPECT_EQ(Hook.IsFrameAdvanceAllowed(), 1);
    EXPECT_EQ(Hook.IsVFXTrailVertexFormat(), 0);
    // Colour 4 is white here, while a CVFXManager starts it with the luminance weights.
    for (const FLinearColor& C :
         {Hook.GetScreenColor0(), Hook.GetScreenColor4(), Hook.GetStagedScreenColor2()})
        EXPECT_EQ(C, FLinearColor(1, 1, 1, 1));
    int32 Count = 5;
    Hook.ClampSpawnCount(nullptr, &Count, 0);
    EXPECT_EQ(Count, 5);
    int32 Level = 2;
    Hook.AdjustLODLevel(nullptr, &Level);
    EXPECT_EQ(Level, 2);

    // Public fields as constructed.
    EXPECT_EQ(Hook.MapColour, FLinearColor(1, 1, 1, 1));
    // The comparison is exact: 16.0f / 9.0f is a different float and would fail.
    EXPECT_EQ(Hook.AspectRatio, 1.777777f);
    EXPECT_EQ(Hook.EffectLevel, 2);
    EXPECT_EQ(Hook.bParticleLightsInGame, 1);
    EXPECT_EQ(Hook.bDesaturationEnabled, 1);
    EXPECT_EQ(Hook.bExactRenderTargetResize, 0);
    EXPECT_TRUE(Hook.Registry.empty());
}

TEST_F(VFXHookTest, TheBareHookMakesTheEngineClasses)
{
    EXPECT_EQ(Hook.GetParticleSystemClass(), UParticleSystem::StaticClass());
    EXPECT_EQ(Hook.GetParticleSystemComponentClass(), UParticleSystemComponent::StaticClass());
    EXPECT_EQ(Hook.GetSpriteEmitterClass(), UParticleSpriteEmitter::StaticClass());

    // With a null outer the module lands in the transient package.
    UParticleModuleRequired* Required = Hook.CreateRequiredModule(nullptr, FName(TEXT("Req")));
    ASSERT_NE(Required, nullptr);
    EXPECT_EQ(Required->GetOuter(), GetTransientPackage());
    EXPECT_EQ(Required->GetClass(), UParticleModuleRequired::StaticClass());

    // A null class selects the default component class, while the unsuitable class below yields
    // null.
    UParticleSystemComponent* Component = Hook.CreateParticleSystemComponent(nullptr, nullptr, NAME_None);
    ASSERT_NE(Component, nullptr);
    EXPECT_EQ(Component->GetClass(), UParticleSystemComponent::StaticClass());
    EXPECT_EQ(Hook.CreateParticleSystemComponent(UParticleSystem::StaticClass(), nullptr, NAME_None), nullptr)
        << "a class that is no component makes nothing";

    // The hook returns a raw pointer that the caller must delete, so each record goes straight
    // into a unique_ptr.
    const std::unique_ptr<FDynamicEmitterDataBase> Sprite(
        Hook.CreateSpriteEmitterDynamicData(nullptr, 0, 0, false, nullptr));
    const std::unique_ptr<FDynamicEmitterDataBase> SubUV(
        Hook.CreateSubUVEmitterDynamicData(nullptr, 0, 0, false, nullptr));
    const std::unique_ptr<FDynamicEmitterDataBase> Mesh(
        Hook.CreateMeshEmitterDynamicData(nullptr, 0, 0, false, nullptr, 0, 0.0f, nullptr, nullptr, -1));
    // Fatal on purpose, since the lines below dereference all three records.
    ASSERT_TRUE(Sprite && SubUV && Mesh);
    EXPECT_EQ(Sprite->EmitterType, DET_Sprite);
    EXPECT_EQ(SubUV->EmitterType, DET_SubUV);
    EXPECT_EQ(Mesh->EmitterType, DET_Mesh);
}

TEST_F(VFXHookTest, EffectLevelIsClampedAndTogglesAreStored)
{
    struct FCase
    {
        int32 Given, Stored;
    };
    // Levels are held to 0..2: 5 is stored as 2 and -1 as 0, while 0 and 1 pass through.
    for (const FCase& C : {FCase{5, 2}, FCase{-1, 0}, FCase{1, 1}, FCase{0, 0}})
    {
        Hook.SetEffectLevel(C.Given);
        EXPECT_EQ(Hook.GetEffectLevel(), C.Stored) << C.Given;
    }
    // The result -1 has every bit set, so the toggle must have been 0 before the inversion.
    Hook.SetVFXToggle(~Hook.GetVFXToggle());
    // Three different values, so that setters sharing one field would be noticed.
    Hook.SetVFXTickToggle(3);
    Hook.SetVFXDrawToggle(4);
    Hook.SetVFXStatusToggle(5);
    EXPECT_EQ(Hook.GetVFXToggle(), -1);
    EXPECT_EQ(Hook.GetVFXTickToggle(), 3);
    EXPECT_EQ(Hook.GetVFXDrawToggle(), 4);
    EXPECT_EQ(Hook.GetVFXStatusToggle(), 5);
    Hook.SetMapColour(0.5f, 0.25f, 1.0f, 0.75f);
    EXPECT_EQ(Hook.MapColour, FLinearColor(0.5f, 0.25f, 1.0f, 0.75f));
}

TEST_F(VFXHookTest, JoiningAGroupQueuesOnlyNonNegativeIds)
{
    auto* A = Make<UParticleSystemComponent>();
    auto* B = Make<UParticleSystemComponent>();
    // The id is written to the component even when it is negative; just the registry entry is left
    // out.
    JoinComponentGroup(Hook, A, -1);
    EXPECT_EQ(A->GroupID, -1);
    EXPECT_TRUE(Hook.Registry.empty());
    JoinComponentGroup(Hook, B, 4);
    EXPECT_EQ(B->GroupID, 4);
    ASSERT_EQ(Hook.Registry.size(), 1u);
    EXPECT_EQ(Hook.Registry[0].Component, B);
    EXPECT_EQ(Hook.Registry[0].GroupId, 4);
    // Joining only queues the component; AssignRegistryOrder hands out the number later.
    EXPECT_EQ(Hook.Registry[0].Order, -1);
}

TEST(VFXManagerLifetime, TheManagerOwnsTheUtility)
{
    // Clears a global manager that may be left in the process, so that the creation below starts
    // from nothing.
    DestroyVFXManager();
    CreateVFXManager(false);
    ASSERT_NE(GetVFXUtility(), nullptr);
    // A fixed word is expected, so the generator has to start from a fixed state.
    EXPECT_EQ(GetVFXUtility()->RandomWord(), 467899469u);
    CVFXAbstractClass* Hook = GetVFXManager();
    EXPECT_EQ(Hook->GetEffectLevel(), 2);
    // One call clears both globals; the local Hook must not be used after it.
    DestroyVFXManager();
    EXPECT_EQ(GetVFXUtility(), nullptr);
    EXPECT_EQ(GetVFXManager(), nullptr);
}
