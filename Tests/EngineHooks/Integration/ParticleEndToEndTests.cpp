/*
 * Plays one imported effect in a ticking world, from the spawned emitter actor to the data its
 * render proxy holds. The fixture installs the particle and world hooks over a live effect
 * manager. The test then ticks in 1/30 s frames and compares the living particles with the count
 * that arrived at the proxy.
 */
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"
#include "EngineHooks/Integration/ParticleGameSteps.h"
#include "Platform/Engine/ParticleRender.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"

#include <memory>

namespace
{
class ParticleEndToEndTest : public FVFXWorldTest
{
protected:
    void SetUp() override
    {
        FVFXWorldTest::SetUp();
        Manager = std::make_unique<CVFXManager>(false);
        SetVFXHook(Manager.get());
        Particle_InstallHooks(GetParticleSystemHooks());
        Particle_InstallWorldHooks(GWorldHooks);
    }
    void TearDown() override
    {
        // The world goes first because its teardown still calls into the hooks and the manager.
        // The hook pointer is dropped before the manager it points to is freed.
        TearDownWorld(); // while the hooks still answer
        GWorldHooks = FWorldHooks();
        SetVFXHook(nullptr);
        Manager.reset();
        FVFXWorldTest::TearDown();
    }
    // The particle proxy of Component as the rendering thread holds it.
    const FParticleSystemSceneProxy* ProxyOf(const UParticleSystemComponent* Component)
    {
        // Queued rendering commands must have run before the scene is read. The result is null
        // when the component has no primitive there or its proxy is of another type.
        FlushRenderingCommands();
        for (const auto& Info : Scene.GetPrimitives())
            if (Info->Component == Component)
                return dynamic_cast<const FParticleSystemSceneProxy*>(Info->Proxy.get());
        return nullptr;
    }
    std::unique_ptr<CVFXManager> Manager;
};
} // namespace

TEST_F(ParticleEndToEndTest, AContentEffectTicksInAWorldAndHandsItsRenderDataOver)
{
    auto* System = Cast<UVFXParticleSystem>(ImportEffect(ReadEffect("VFX_Motion.t3d")));
    ASSERT_NE(System, nullptr);
    Keep(System);
    auto* Emitter = World->SpawnActor<AVFXEmitter>();
    ASSERT_NE(Emitter, nullptr);
    Emitter->SetTemplate(System);
    UParticleSystemComponent* Component = Emitter->ParticleSystemComponent;
    ASSERT_NE(Component, nullptr);
    ASSERT_EQ(Component->EmitterInstances.size(), 1u);
    FParticleEmitterInstance* Instance = Component->EmitterInstances[0];
    ASSERT_TRUE(IsVFXInstance(Instance));

    // Each frame of 1/30 s the engine's rate (30 a second) and the effect's
    // interval spawning (one every 1/30 s) each add one particle; a particle
    // lives one second.
    struct FCheck
    {
        int32 Frame;
        int32 Alive;
    };
    // Two particles a frame give 2, 20 and 58. Frame 29 is still within the one-second lifetime,
    // so none has died yet.
    const FCheck Checks[] = {{1, 2}, {10, 20}, {29, 58}};
    int32 Frame = 0;
    for (const FCheck& C : Checks)
    {
        // Frame runs on from one check to the next, so the loop ticks 1, then 9, then 19 times.
        for (; Frame < C.Frame; ++Frame)
            World->Tick(1.0f / 30.0f);
        EXPECT_EQ(Instance->ActiveParticles, C.Alive) << "frame " << C.Frame;
        // The world tick handed this frame's data to the proxy.
        EXPECT_EQ(GetNumPendingParticleUpdates(), 0);
        // The proxy is looked up afresh after each run of ticks instead of being kept across them.
        const FParticleSystemSceneProxy* Proxy = ProxyOf(Component);
        ASSERT_NE(Proxy, nullptr);
        ASSERT_NE(Proxy->GetDynamicData(), nullptr);
        ASSERT_EQ(Proxy->GetDynamicData()->DynamicEmitterDataArray.size(), 1u);
        const auto& Data = *Proxy->GetDynamicData()->DynamicEmitterDataArray[0];
        EXPECT_EQ(Data.EmitterType, VFXDET_SubUV);
        EXPECT_EQ(static_cast<const FDynamicSpriteEmitterDataBase&>(Data).Source.ActiveParticleCount,
                  C.Alive);
    }
}
