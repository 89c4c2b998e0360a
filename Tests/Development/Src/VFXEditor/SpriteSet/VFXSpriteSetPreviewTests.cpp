// The sprite set preview without its window: the one-emitter system it
// builds, the particle lifetime it keeps at the set's length, and the
// frozen preview's time mapping.
#include "Development/Src/VFX/Particle/VFXEditorSupport.h"
#include "Development/Src/VFX/Particle/VFXModuleLife.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetPreview.h"
#include "Platform/Engine/Material.h"
#include "Platform/Engine/ParticleEmitterInstances.h"
#include "Platform/Engine/ParticleModule.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/VFXEditor/SpriteSet/VFXSpriteSetViewsTestKit.h"

#include <memory>

namespace
{
// Checks the sprite set preview through its objects' state, without drawing. Open makes a set,
// hands it to a new preview and lets InitPreview build the system, then Frame drives time as the
// editor would. The tests read the results from the built system, from the component's live
// emitter instances and from the preview's own clock. The preview has to go before the editor
// support it was built with, which fixes the order in TearDown.
class SpriteSetPreviewTest : public FSpriteSetViewsTest
{
protected:
    void SetUp() override
    {
        FSpriteSetViewsTest::SetUp();
        CreateVFXEditorSupport();
    }
    void TearDown() override
    {
        Preview.reset();
        DestroyVFXEditorSupport();
        FSpriteSetViewsTest::TearDown();
    }
    void Open(float Length, UMaterialInterface* BrowserMaterial = nullptr)
    {
        MakeSet(Length, {{0.0f, Length}});
        // The set and the material are assigned before InitPreview because the emitter it builds
        // takes both of them. A test may call Open repeatedly; the new preview replaces the one
        // before it.
        Preview = std::make_unique<FTestSpriteSetPreview>();
        Preview->Set = Set;
        Preview->BrowserMaterial = BrowserMaterial;
        Preview->InitPreview(nullptr);
    }
    UVFXParticleSpriteEmitter* Emitter() const
    {
        // Emitters must not be empty here, so the building test asserts its size first. The cast
        // gives null for another emitter class.
        return Cast<UVFXParticleSpriteEmitter>(Preview->PartSys->Emitters[0]);
    }
    // Ticks the preview once a frame (the second of the two calls a frame does nothing).
    void Frame(float DeltaSeconds)
    {
        Preview->Tick(DeltaSeconds);
        Preview->Tick(DeltaSeconds);
    }

    std::unique_ptr<FTestSpriteSetPreview> Preview;
};

TEST_F(SpriteSetPreviewTest, BuildsOneSpriteSetEmitterThatBurstsOneParticleAtZero)
{
    auto* Material = Keep(Make<UMaterial>());
    Open(1.0f, Material);
    ASSERT_NE(Preview->PartSys, nullptr);
    ASSERT_EQ(Preview->PartSys->Emitters.size(), 1u);
    UVFXParticleSpriteEmitter* E = Emitter();
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(Preview->PartSys->EffectKind, 5);
    EXPECT_EQ(E->EmitterFlags & 0x100000u, 0x100000u);
    EXPECT_EQ(E->EmitterMode, 0);
    EXPECT_EQ(E->SpriteSetMode, 1);
    EXPECT_EQ(E->SpriteSet, Set);
    EXPECT_EQ(E->Material, Material) << "the browser's material";
    EXPECT_EQ(Preview->PartSysComp->Template, Preview->PartSys);
    EXPECT_TRUE(Preview->PartSys->HasAnyFlags(RF_Transactional));
    EXPECT_EQ(Preview->PartSys->GetOuter(), Set);
    UParticleLODLevel* Level = E->GetLODLevel(0);
    ASSERT_NE(Level, nullptr);
    ASSERT_EQ(Level->RequiredModule->BurstList.size(), 1u);
    // Count and CountLow are the ends of the burst's range; with both at 1 the burst is exactly
    // one particle.
    EXPECT_EQ(Level->RequiredModule->BurstList[0].Count, 1);
    EXPECT_EQ(Level->RequiredModule->BurstList[0].CountLow, 1);
    EXPECT_EQ(Level->RequiredModule->BurstList[0].Time, 0.0f);
    EXPECT_EQ(Level->RequiredModule->bUpdateModule, 0u);
    EXPECT_EQ(Level->RequiredModule->bCurvesAsColor, 0u);
    EXPECT_TRUE(std::any_of(Level->Modules.begin(), Level->Modules.end(),
                            [](UParticleModule* M) { return Cast<UVFXParticleModuleLifeLoop>(M) != nullptr; }));
    // The distances run parallel to the emitter's LOD levels, so the two counts must agree.
    EXPECT_EQ(Preview->PartSys->LODDistances.size(), E->LODLevels.size());
}

TEST_F(SpriteSetPreviewTest, ParticlesLiveExactlyAsLongAsTheSet)
{
    Open(1.5f);
    auto* Lifetime = ConstructObject<UParticleModuleLifetime>(Preview->PartSys);
    auto* Uniform = ConstructObject<UDistributionFloatUniform>(Lifetime);
    // The range starts as 0.2 to 0.4 s, so lifetimes would be random. Both ends must become the
    // set's length, which leaves a uniform distribution a single possible value.
    Uniform->Min = 0.2f;
    Uniform->Max = 0.4f;
    Lifetime->Lifetime.Distribution = Uniform;
    // The module is added to the level the running instance uses, so it is reached through the
    // live instances and not through the emitter's template.
    for (FParticleEmitterInstance* Instance : Preview->PartSysComp->EmitterInstances)
        if (Instance && Instance->CurrentLODLevel)
            Instance->CurrentLODLevel->Modules.push_back(Lifetime);
    // Changing the length after Open, from 1.5 to 2.0, shows that UpdatePreviewLength itself
    // carries the new length over.
    Set->Length = 2.0f;
    Preview->UpdatePreviewLength();
    EXPECT_FLOAT_EQ(Emitter()->GetLODLevel(0)->RequiredModule->EmitterDuration, 2.0f);
    // Without an instance the lifetime module was attached nowhere, so its range says nothing
    // then.
    if (!Preview->PartSysComp->EmitterInstances.empty())
    {
        EXPECT_FLOAT_EQ(Uniform->Min, 2.0f);
        EXPECT_FLOAT_EQ(Uniform->Max, 2.0f);
    }
}

TEST_F(SpriteSetPreviewTest, AFrozenPreviewShowsTheTimeLinesTime)
{
    struct FCase
    {
        float Length, Time;
        float ExpectTime, ExpectRelative;
    };
    // Relative time is the time divided by the length: 0.5 s in a 2 s set is 0.25. For length 0
    // that division would be infinite, so both expected values are 0.
    const FCase Cases[] = {
        {2.0f, 0.5f, 0.5f, 0.25f},
        {2.0f, 2.0f, 2.0f, 1.0f},
        {1.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, 0.5f, 0.0f, 0.0f}, // a set of length 0 shows time 0
    };
    for (const FCase& C : Cases)
    {
        Open(C.Length);
        // Open made a new preview, so the freeze and the time are set anew for each case, before
        // the frame that applies them.
        Preview->bRealtime = 0;
        Preview->Time = C.Time;
        Frame(1.0f / 30.0f);
        ASSERT_FALSE(Preview->PartSysComp->EmitterInstances.empty());
        for (FParticleEmitterInstance* Instance : Preview->PartSysComp->EmitterInstances)
        {
            EXPECT_FLOAT_EQ(Instance->EmitterTime, C.ExpectTime) << C.Length << " " << C.Time;
            EXPECT_FLOAT_EQ(Instance->SecondsSinceCreation, C.ExpectTime);
            for (int32 I = 0; I < Instance->ActiveParticles; ++I)
            {
                EXPECT_FLOAT_EQ(Instance->GetParticle(I)->RelativeTime, C.ExpectRelative);
                EXPECT_TRUE(std::isfinite(Instance->GetParticle(I)->RelativeTime));
            }
        }
    }
}

TEST_F(SpriteSetPreviewTest, TheWorkHappensOnceAFrameAndRealTimeRuns)
{
    Open(1.0f);
    Preview->Tick(0.1f);
    EXPECT_FLOAT_EQ(Preview->TotalTime, 0.1f);
    Preview->Tick(0.1f);
    EXPECT_FLOAT_EQ(Preview->TotalTime, 0.1f) << "the second call of a frame";
    Frame(0.1f);
    EXPECT_FLOAT_EQ(Preview->TotalTime, 0.2f);
    ASSERT_FALSE(Preview->PartSysComp->EmitterInstances.empty());
    EXPECT_GT(Preview->PartSysComp->EmitterInstances[0]->EmitterTime, 0.0f);
}

TEST_F(SpriteSetPreviewTest, AFinishedSystemRestartsAMomentLater)
{
    Open(1.0f);
    // Completion is set by hand instead of playing the system to its end. The first frame brings
    // TotalTime to 0.1 and plans the reset for 0.2; the second brings it to 0.3, past that moment,
    // and the reset happens.
    Preview->PartSysComp->bWasCompleted = true;
    Frame(0.1f);
    EXPECT_EQ(Preview->bPendingReset, 1);
    EXPECT_FLOAT_EQ(Preview->ResetTime, Preview->TotalTime + 0.1f);
    Frame(0.2f);
    EXPECT_EQ(Preview->bPendingReset, 0);
    EXPECT_FALSE(Preview->PartSysComp->bWasCompleted);
}
} // namespace
