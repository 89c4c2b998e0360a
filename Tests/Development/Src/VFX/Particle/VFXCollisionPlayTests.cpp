/*
 * Plays the collision, trail and sound effects from their content files frame by frame and checks
 * what they report over time. The fixture loads a system, gives a collision emitter its mesh,
 * starts a component and ticks it, while a counter stamps each reported hit with its frame. Single
 * tests check the rectangle, the cylinder and a system with a sound emitter. The last one runs a
 * thrown circle beside a trail twice and expects the same hits and trail positions both times.
 */
#include "Development/Src/VFX/Particle/VFXCollisionEmitter.h"
#include "Development/Src/VFX/Particle/VFXTrailEmitter.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Tests/Development/Src/VFX/Particle/VFXCollisionTestKit.h"

#include <utility>
#include <vector>

namespace
{
constexpr float Frame = 1.0f / 30.0f;

// The collision and sound content played in a battle-like world.
class VFXCollisionPlayTest : public FVFXCollisionTest
{
protected:
    void SetUp() override
    {
        FVFXCollisionTest::SetUp();
        // Installed after the base SetUp, so hits in these tests land in FrameHits with their
        // frame number. The callback holds this fixture's pointer and is valid only as long as the
        // fixture lives.
        FVFXVorlManager::CollisionLinks().OnUnitTouched = [this](UObject* Owner, AQuorPawnBase* Unit)
        {
            EXPECT_EQ(Owner, Director);
            FrameHits.push_back({FrameNumber, Unit});
        };
    }
    UVFXParticleSystem* Load(const char* File)
    {
        auto* System = Cast<UVFXParticleSystem>(ImportEffect(ReadEffect(File)));
        return System ? Keep(System) : nullptr;
    }
    // The system's first emitter drawing a mesh of sphere radius 1.
    UVFXParticleSystem* LoadCollision(const char* File)
    {
        UVFXParticleSystem* System = Load(File);
        if (!System)
            return nullptr;
        auto* TypeData =
            Cast<UVFXParticleModuleTypeDataMesh>(System->Emitters[0]->GetLODLevel(0)->TypeDataModule);
        // Type data of another class casts to null, which the check also reports as a failure.
        EXPECT_TRUE(IsVFXCollisionTypeData(TypeData));
        if (TypeData)
            TypeData->Mesh = MakeHitMesh(1.0f);
        return System;
    }
    UVFXParticleSystemComponent* PlaySystem(UVFXParticleSystem* System)
    {
        auto* Component = Keep(Make<UVFXParticleSystemComponent>());
        // Setting the template makes the instances but advances no time, so the first Tick is the
        // effect's first frame.
        Component->SetTemplate(System);
        return Component;
    }
    void Tick(UParticleSystemComponent* Component, int32 Frames)
    {
        for (int32 F = 0; F < Frames; ++F)
        {
            // Counted before the tick, so hits reported during it carry frame numbers that start
            // at 1. Each component ticked through here advances the same counter.
            ++FrameNumber;
            Component->Tick(Frame);
        }
    }
    static FVFXParticleCollisionEmitterInstanceBase* CollisionOf(UParticleSystemComponent* Component)
    {
        // The cast is unchecked: the tests compare the instance's type before or right after they
        // read shapes through it.
        return static_cast<FVFXParticleCollisionEmitterInstanceBase*>(InstanceOf(Component));
    }

    int32 FrameNumber = 0;
    std::vector<std::pair<int32, AQuorPawnBase*>> FrameHits;
};
} // namespace

TEST_F(VFXCollisionPlayTest, TheRectangleContentSpansItsSizeAndHitsWhatItCovers)
{
    UVFXParticleSystem* System = LoadCollision("VFX_CollisionRect.t3d");
    ASSERT_NE(System, nullptr);
    AQuorPawnBase* Inside = AddUnit(5, FVector(40, 90, 0), 10.0f);
    // This unit stands 30 units beyond the rectangle's edge at x 50, more than its size of 10 can
    // bridge.
    AddUnit(6, FVector(80, 0, 0), 10.0f);
    auto* Component = PlaySystem(System);
    Tick(Component, 3);
    FVFXParticleCollisionEmitterInstanceBase* Instance = CollisionOf(Component);
    ASSERT_NE(Instance, nullptr);
    ASSERT_EQ(Instance->Type(), &FVFXParticleCollisionRectEmitterInstance::StaticType);
    ASSERT_EQ(Instance->ActiveParticles, 1);
    const FVFXCollisionRect& Rect = *Instance->GetShape<FVFXCollisionRect>(Instance->GetParticle(0));
    // Corners 0 and 2 are opposite each other, so their difference gives the full width and depth
    // wherever the rectangle lies.
    EXPECT_FLOAT_EQ(Rect.Corners[2].X - Rect.Corners[0].X, 100.0f);
    EXPECT_FLOAT_EQ(Rect.Corners[2].Y - Rect.Corners[0].Y, 200.0f);
    // Hit once a frame, and only the unit it covers.
    ASSERT_EQ(FrameHits.size(), 3u);
    for (const auto& [F, Unit] : FrameHits)
        EXPECT_EQ(Unit, Inside);
}

TEST_F(VFXCollisionPlayTest, TheCylinderContentSweepsFromTheEffectToItsParticle)
{
    UVFXParticleSystem* System = LoadCollision("VFX_CollisionCylinder.t3d");
    ASSERT_NE(System, nullptr);
    auto* Component = PlaySystem(System);
    Tick(Component, 10);
    FVFXParticleCollisionEmitterInstanceBase* Instance = CollisionOf(Component);
    ASSERT_NE(Instance, nullptr);
    ASSERT_EQ(Instance->Type(), &FVFXParticleCollisionCylinderEmitterInstance::StaticType);
    ASSERT_EQ(Instance->ActiveParticles, 1);
    FBaseParticle* P = Instance->GetParticle(0);
    const FVFXCollisionCylinder& Cylinder = *Instance->GetShape<FVFXCollisionCylinder>(P);
    EXPECT_EQ(Cylinder.Start, FVector());
    // An exact match: the shape is built after the particle has moved in the same tick, not from
    // its place in the frame before.
    EXPECT_EQ(Cylinder.End, P->Location);
    EXPECT_FLOAT_EQ(Cylinder.Radius.X, 49.5f);
    // About a third of a second at 300 a second: 100 units, three samples.
    EXPECT_NEAR(P->Location.X, 100.0f, 10.0f);
    // The count is worked out from the actual position, because the tolerance above spans a step:
    // 98 units would need two samples and 100 need three.
    EXPECT_EQ(GetCylinderSamples(Cylinder).size(), size_t(std::ceil(P->Location.X / 49.5f)));
}

TEST_F(VFXCollisionPlayTest, ASoundEmitterMakesNoInstanceAndTheSpritesBesideItRun)
{
    UVFXParticleSystem* System = Load("VFX_SoundSprite.t3d");
    ASSERT_NE(System, nullptr);
    ASSERT_EQ(System->Emitters.size(), 2u);
    EXPECT_NE(Cast<UVFXParticleModuleTypeDataSound>(System->Emitters[0]->GetLODLevel(0)->TypeDataModule),
              nullptr);
    auto* Component = PlaySystem(System);
    ASSERT_EQ(Component->EmitterInstances.size(), 2u);
    // The sound emitter keeps its slot with a null in it, so instance indices still match emitter
    // indices, and code that walks the instances has to skip nulls.
    EXPECT_EQ(Component->EmitterInstances[0], nullptr);
    ASSERT_NE(Component->EmitterInstances[1], nullptr);
    Tick(Component, 12);
    EXPECT_GE(Component->EmitterInstances[1]->ActiveParticles, 3);
    EXPECT_EQ(Component->EmitterInstances[0], nullptr);
}

// ---- End to end ----

namespace
{
// One battle frame series: a hit circle thrown along +X past three units
// beside a time trail, both played frame by frame.
struct FBattleRun
{
    std::vector<std::pair<int32, AQuorPawnBase*>> Hits;
    std::vector<FVector> TrailHeads; // the first trail particle, every frame
};
} // namespace

TEST_F(VFXCollisionPlayTest, ABattleFrameSeriesReportsItsHitsInTheExpectedFramesEveryRun)
{
    UVFXParticleSystem* Circle = LoadCollision("VFX_CollisionCircle.t3d");
    UVFXParticleSystem* Trail = Load("VFX_TrailTime.t3d");
    ASSERT_NE(Circle, nullptr);
    ASSERT_NE(Trail, nullptr);
    // Reach 20, circle radius 0.45 x 1 x 100 = 45: a unit is hit while the
    // particle is less than 65 from it in x and y.
    AQuorPawnBase* Near = AddUnit(0, FVector(202, 0, 0), 20.0f);
    AQuorPawnBase* Far = AddUnit(41, FVector(300, 40, 250), 20.0f);
    AddUnit(80, FVector(-300, 0, 0), 20.0f); // behind the throw: never
    const auto RunOnce = [&]
    {
        FrameHits.clear();
        FrameNumber = 0;
        // Two separate random sources feed the effects, and both are reset before the components
        // are made; otherwise the second run would go on from where the first stopped.
        SeedRandomFraction(0);
        GetVFXUtility()->SeedByWord(5489u);
        FBattleRun Run;
        auto* HitArea = PlaySystem(Circle);
        auto* Ribbon = PlaySystem(Trail);
        for (int32 F = 0; F < 55; ++F)
        {
            Tick(HitArea, 1);
            // The trail is ticked directly and not through the fixture's Tick, which would count
            // the frame a second time.
            Ribbon->Tick(Frame);
            FParticleEmitterInstance* Head = Ribbon->EmitterInstances[0];
            // A frame without a trail particle stores a zero vector, so the list has one entry a
            // frame and the two runs compare frame by frame.
            Run.TrailHeads.push_back(Head && Head->ActiveParticles > 0 ? Head->GetParticle(0)->Location
                                                                       : FVector());
        }
        FVFXParticleCollisionEmitterInstanceBase* Instance = CollisionOf(HitArea);
        EXPECT_EQ(Instance->Type(), &FVFXParticleCollisionEmitterInstance::StaticType);
        EXPECT_FLOAT_EQ(Instance->GetShape<FVFXCollisionCircle>(Instance->GetParticle(0))->Radius, 45.0f);
        // Copied out, because the next run clears FrameHits.
        Run.Hits = FrameHits;
        return Run;
    };
    const FBattleRun First = RunOnce();
    // 150 a second is 5 a frame (x = 5 in frame 1): Near is hit while x is
    // in 137..267, frames 28..53; Far, 40 off in y, while x is in
    // 248.8..351.2, from frame 50 on.
    std::vector<std::pair<int32, AQuorPawnBase*>> Expected;
    // Near, 65 to each side of 202: frame 27 (x 135) is 67 away and misses, frame 28 (x 140) is 62
    // away and hits; frame 53 (x 265) is the last. For Far, sqrt(65 x 65 - 40 x 40) = 51.2 remains
    // along x, so frame 50 (x 250) is the first. In frames 50 to 53 both are hit, with Near first
    // because its slot is lower.
    for (int32 F = 1; F <= 55; ++F)
    {
        if (F >= 28 && F <= 53)
            Expected.push_back({F, Near});
        if (F >= 50)
            Expected.push_back({F, Far});
    }
    EXPECT_EQ(First.Hits, Expected);
    // Makes sure that a trail was really there at the end, since two runs without one would also
    // compare equal.
    EXPECT_NE(First.TrailHeads.back(), FVector());

    const FBattleRun Second = RunOnce();
    EXPECT_EQ(Second.Hits, First.Hits);
    EXPECT_EQ(Second.TrailHeads, First.TrailHeads);
}
