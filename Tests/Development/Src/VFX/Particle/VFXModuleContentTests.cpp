// The module family systems of the content play headless.
#include "Development/Src/VFX/Particle/VFXModuleLight.h"
#include "Platform/Engine/LightComponent.h"
#include "Platform/Engine/World.h"
#include "VFXTestKit.h"

namespace
{
// Gives each test its own world in GWorld, then leaves it to PlayFile to import an effect, attach
// it to a component and tick it, so the tests look at the emitter instances that result.
class VFXModuleContentTest : public FVFXTest
{
protected:
    void SetUp() override
    {
        FVFXTest::SetUp();
        GWorld = Keep(Make<UWorld>());
        GWorld->SpawnActor<AWorldInfo>();
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so the global no longer points at this test's world
        // while the base runs.
        GWorld = nullptr;
        FVFXTest::TearDown();
    }
    // The system of File playing on a component for Frames frames of 1/30 s.
    UVFXParticleSystemComponent* PlayFile(const char* File, int32 Frames)
    {
        auto* System = Cast<UVFXParticleSystem>(ImportEffect(ReadEffect(File)));
        // EXPECT and not ASSERT: a gtest ASSERT needs a function that returns void. The explicit
        // null return below does the stopping, and callers assert on it.
        EXPECT_NE(System, nullptr) << File;
        if (!System)
            return nullptr;
        Keep(System);
        auto* Component = Keep(Make<UVFXParticleSystemComponent>());
        Component->SetTemplate(System);
        Component->ActivateSystem();
        for (int32 Frame = 0; Frame < Frames; ++Frame)
            Component->Tick(1.0f / 30.0f);
        return Component;
    }
    // Gives -1 for an emitter index past the end, so a missing instance fails both the "> 0" and
    // the "== 0" checks instead of passing as an empty one.
    static int32 LiveParticles(const UParticleSystemComponent* Component, size_t Emitter)
    {
        return Emitter < Component->EmitterInstances.size()
                   ? Component->EmitterInstances[Emitter]->ActiveParticles
                   : -1;
    }
};
} // namespace

TEST_F(VFXModuleContentTest, EveryFamilySystemLoadsAndSpawns)
{
    const char* Files[] = {"VFX_Location.t3d",  "VFX_Bound.t3d",       "VFX_Light.t3d",
                           "VFX_Burst.t3d",     "VFX_TextureRate.t3d", "VFX_Status.t3d",
                           "VFX_LifeSound.t3d", "VFX_ColourSize.t3d"};
    for (const char* File : Files)
    {
        // 20 frames of 1/30 s are about 0.67 s of play.
        UVFXParticleSystemComponent* Component = PlayFile(File, 20);
        ASSERT_NE(Component, nullptr) << File;
        EXPECT_GT(LiveParticles(Component, 0), 0) << File;
    }
}

TEST_F(VFXModuleContentTest, BurstShellsCarryListedSparkChildren)
{
    UVFXParticleSystemComponent* Component = PlayFile("VFX_Burst.t3d", 20);
    ASSERT_NE(Component, nullptr);
    const TArray<FParticleEmitterInstance*>& List = Component->EmitterInstances;
    auto* Shell = AsVFXInstance(List[0]);
    ASSERT_NE(Shell, nullptr);
    int32 Children = 0;
    for (size_t I = 1; I < List.size(); ++I)
        if (auto* Child = AsVFXInstance(List[I]); Child && Child->ParentInstance == Shell)
        {
            // With the shell at 0 and children at 1, 2, 3, Children is 0, 1, 2 when each is met.
            // An instance of another parent in between would push the next child's index one too
            // high.
            EXPECT_EQ(I, size_t(Children + 1)) << "children stand right behind their parent";
            ++Children;
        }
    EXPECT_EQ(Children, Shell->ActiveParticles) << "one child per live shell";
    EXPECT_GT(Children, 0);
    EXPECT_EQ(LiveParticles(Component, List.size() - 1), 0) << "the spark template spawns only as a child";
}

TEST_F(VFXModuleContentTest, LightParticlesHoldLightsWhileTheyLive)
{
    UVFXParticleSystemComponent* Component = PlayFile("VFX_Light.t3d", 20);
    ASSERT_NE(Component, nullptr);
    auto* Glow = AsVFXInstance(Component->EmitterInstances[0]);
    // Without a live particle the loop below would check nothing and still pass.
    ASSERT_GT(Glow->ActiveParticles, 0);
    for (int32 I = 0; I < Glow->ActiveParticles; ++I)
        EXPECT_NE(UVFXParticleModuleLight::LightOf(*Glow->GetParticle(I), Glow->LightBlockOffset), nullptr);
    Component->ResetParticles(true);
    int32 Live = 0;
    // The iterator walks the ALight objects that exist, and a destroyed actor can stay among them
    // until it is collected. Those marked bDeleteMe therefore count as gone.
    for (TObjectIterator<ALight> It; It; ++It)
        Live += It->bDeleteMe ? 0 : 1;
    EXPECT_EQ(Live, 0) << "no light outlives its particle";
}
