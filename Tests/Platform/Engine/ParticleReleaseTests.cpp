/*
 * Takes an attached, playing component through ReleaseVFX and checks what that undoes: attachment,
 * active state, emitter instances and the queued render update. The steps build on each other, as
 * the same component is then released again and finally restarted.
 */
#include "ParticleTestKit.h"

#include "Platform/Engine/Actor.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Tests/Support/TestSupport.h"

namespace
{
using ParticleReleaseTest = FParticleTest;

// Brings a component to the state a release has to undo: active, with particles, and with render
// data queued by the last call. At 20 a second the tick of 0.25 s gives five particles.
UParticleSystemComponent* Playing(UParticleSystemComponent* Component)
{
    Component->ActivateSystem();
    Component->Tick(0.25f);
    Component->UpdateDynamicData();
    return Component;
}

TEST_F(ParticleReleaseTest, ReleaseTakesTheEffectOffItsActorStopsItAndIsSafeTwice)
{
    FEmitterSpec Spec;
    Spec.Rate = 20.0f;
    UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
    AActor* Holder = Keep(ConstructObject<AActor>());
    Holder->AttachComponent(Component);
    Playing(Component);
    ASSERT_TRUE(Component->IsAttached());
    ASSERT_TRUE(Component->bIsActive);
    ASSERT_GT(Instance(Component)->ActiveParticles, 0);
    // The pending list is shared by all components, so the test compares with this count instead
    // of expecting zero.
    const int32 PendingBefore = GetNumPendingParticleUpdates();
    ASSERT_GT(PendingBefore, 0);

    TArray<UParticleSystemComponent*> Told;
    GetParticleSystemHooks().ReleaseComponentVFX = [&](UParticleSystemComponent* C) { Told.push_back(C); };
    Component->ReleaseVFX();
    EXPECT_FALSE(Component->IsAttached());
    const TArray<UActorComponent*>& Left = Holder->GetComponents();
    EXPECT_TRUE(std::find(Left.begin(), Left.end(), Component) == Left.end());
    EXPECT_FALSE(Component->bIsActive);
    EXPECT_TRUE(Component->EmitterInstances.empty());
    // Just this component's entry is withdrawn. Left in the list, it would be handed over for an
    // effect that has ended.
    EXPECT_EQ(GetNumPendingParticleUpdates(), PendingBefore - 1);
    EXPECT_EQ(Told, TArray<UParticleSystemComponent*>{Component});

    // Again, and on a component that never played: nothing breaks.
    Component->ReleaseVFX();
    Component->Tick(0.25f);
    EXPECT_TRUE(Component->EmitterInstances.empty());
    UParticleSystemComponent* Idle = MakeComponent(MakeSystem(Spec));
    Idle->ReleaseVFX();
    // Two releases of the first component and one of the idle one: the hook is told on each call,
    // even if there was nothing to stop.
    EXPECT_EQ(Told.size(), 3u);

    // A released effect starts afresh when activated.
    Component->ActivateSystem();
    Component->Tick(0.25f);
    ASSERT_NE(Instance(Component), nullptr);
    EXPECT_GT(Instance(Component)->ActiveParticles, 0);
}
} // namespace
