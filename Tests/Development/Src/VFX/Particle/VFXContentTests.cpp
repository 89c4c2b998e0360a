/*
 * Imports effects from text, plays them in steps of 1/30 s and compares the result with numbers
 * worked out from their settings. One fixture ticks emitter instances directly, with no world; the
 * other spawns an emitter actor and lets the world's tick drive it. Both record the particles of a
 * run, so that two runs of one system can be compared exactly. The remaining tests read imported
 * settings off the live instances, or evaluate an imported matrix node without playing anything.
 */
#include "Development/Src/VFX/Particle/VFXSubUVEmitterInstance.h"
#include "VFXTestKit.h"

#include <algorithm>

namespace
{
class VFXContentTest : public FVFXTest
{
protected:
    // Gives null when the text doesn't import as a particle system, so callers assert on the
    // result before using it. Keep is called on a real object only.
    UVFXParticleSystem* LoadSystem(const char* File)
    {
        auto* System = Cast<UVFXParticleSystem>(ImportEffect(ReadEffect(File)));
        if (System)
            Keep(System);
        return System;
    }
    // Null stands for two cases, an index past the end and an emitter of another class.
    static UVFXParticleSpriteEmitter* EmitterOf(UParticleSystem* System, size_t Index)
    {
        return Index < System->Emitters.size() ? Cast<UVFXParticleSpriteEmitter>(System->Emitters[Index])
                                               : nullptr;
    }
    // The live particle count and every particle's (relative time, motion offset X)
    // after Frames frames of 1/30 s.
    struct FRun
    {
        int32 Count = 0;
        TArray<std::pair<float, float>> Particles;
    };
    // Each call makes its own component and so its own instance, which lets two calls on one
    // system be compared as independent runs. If the component has no effect instance, the run
    // comes back empty with a count of 0.
    FRun Play(UVFXParticleSystem* System, int32 Frames)
    {
        auto* Component = Keep(Make<UVFXParticleSystemComponent>());
        Component->SetTemplate(System);
        FVFXParticleEmitterInstanceBase* Instance = InstanceOf(Component);
        FRun Run;
        if (!Instance)
            return Run;
        for (int32 Frame = 0; Frame < Frames; ++Frame)
            Instance->Tick(1.0f / 30.0f, false);
        Run.Count = Instance->ActiveParticles;
        for (int32 I = 0; I < Instance->ActiveParticles; ++I)
        {
            FBaseParticle* P = Instance->GetParticle(I);
            // RelativeTime is the share of the lifetime that has passed, so it equals the age in
            // seconds just for particles that live one second.
            Run.Particles.emplace_back(P->RelativeTime, Instance->GetMotion(P)->Offset.X);
        }
        return Run;
    }
};
} // namespace

// The offset tolerance of 2.01 is one frame's travel, 60 / 30 = 2 units, plus a little rounding.
// The last run needs more than 90 frames: 60 of spawning and 30 for the last particle to die, so
// 100 leaves ten to spare.
TEST_F(VFXContentTest, TheMotionSystemPlaysTheSameEveryRun)
{
    UVFXParticleSystem* System = LoadSystem("VFX_Motion.t3d");
    ASSERT_NE(System, nullptr);
    UVFXParticleSpriteEmitter* Emitter = EmitterOf(System, 0);
    ASSERT_NE(Emitter, nullptr);
    EXPECT_EQ(Emitter->DurationFrames, 60);
    EXPECT_EQ(Emitter->GetLODLevel(0)->Modules.size(), 8u);

    const FRun First = Play(System, 60);
    const FRun Second = Play(System, 60);
    // One particle a frame living one second: about thirty alive.
    EXPECT_GE(First.Count, 29);
    EXPECT_LE(First.Count, 31);
    EXPECT_EQ(First.Count, Second.Count);
    // Compared bit for bit and in storage order, so a random draw that differs between runs, or
    // state left over from the first, fails here.
    EXPECT_EQ(First.Particles, Second.Particles);
    // Each has moved 60 units a second of its age (within the frame it was born in).
    for (const auto& [Age, OffsetX] : First.Particles)
        EXPECT_NEAR(OffsetX, 60.0f * Age, 2.01f) << "age " << Age;

    // Past the duration and a lifetime, nothing is left.
    EXPECT_EQ(Play(System, 100).Count, 0);
}

TEST_F(VFXContentTest, TheRotationSystemCopiesItsSettings)
{
    UVFXParticleSystem* System = LoadSystem("VFX_RotationSettings.t3d");
    ASSERT_NE(System, nullptr);
    auto* Component = Keep(Make<UVFXParticleSystemComponent>());
    Component->SetTemplate(System);
    FVFXParticleEmitterInstanceBase* Instance = InstanceOf(Component);
    ASSERT_NE(Instance, nullptr);
    // The settings are read after a few ticks because the flags, pivot and rotation blocks belong
    // to a particle, and one has to be alive.
    for (int32 Frame = 0; Frame < 6; ++Frame)
        Instance->Tick(1.0f / 30.0f, false);
    ASSERT_GT(Instance->ActiveParticles, 0);
    EXPECT_EQ(Instance->OrientationMode, 1);
    EXPECT_EQ(Instance->ProjectionMode, 1);
    EXPECT_EQ(Instance->ProjectionValue, 30.0f);
    EXPECT_EQ(Instance->DepthBias, 8.0f);
    EXPECT_EQ(Instance->RotationOverride, FVector(0, 0, 1));
    FBaseParticle* P = Instance->GetParticle(0);
    // The mask keeps bits 16 to 22 and ignores the particle's other flags. The order numbers sit
    // above the explicit-order flag, 4 in bits 17 to 19 and 5 in bits 20 to 22.
    EXPECT_EQ(P->Flags & 0x7F0000u, VFXPF_ExplicitOrder | (4u << 17) | (5u << 20));
    EXPECT_EQ(*Instance->GetBlock<FVector2D>(P, Instance->PivotBlockOffset), FVector2D(0.5f, -0.25f));
    // 90 degrees at the start plus up to half a turn over life.
    EXPECT_GE(P->Rotation, PI / 2.0f - 1e-4f);
    EXPECT_LE(P->Rotation, 1.5f * PI + 1e-4f);
    EXPECT_EQ(Instance->GetBlock<FVFXRotationBlock>(P, Instance->GetRotationBlockOffset())->Rotation,
              FVector(0, 45, 0));
}

TEST_F(VFXContentTest, LoopDelayAndSpawnModesLoad)
{
    UVFXParticleSystem* System = LoadSystem("VFX_LoopDelaySpawn.t3d");
    ASSERT_NE(System, nullptr);
    // The sizes are asserted before the instances are indexed below, since a short list would be
    // read past its end.
    ASSERT_EQ(System->Emitters.size(), 4u);
    auto* Component = Keep(Make<UVFXParticleSystemComponent>());
    Component->SetTemplate(System);
    ASSERT_EQ(Component->EmitterInstances.size(), 4u);
    auto* Loop = AsVFXInstance(Component->EmitterInstances[0]);
    auto* Delay = AsVFXInstance(Component->EmitterInstances[1]);
    auto* OneShot = AsVFXInstance(Component->EmitterInstances[2]);
    ASSERT_TRUE(Loop && Delay && OneShot);
    EXPECT_TRUE(Loop->IsLoopWindowRunning());
    EXPECT_FLOAT_EQ(Loop->LoopWindow.StartTime, 0.2f);
    EXPECT_FLOAT_EQ(Loop->LoopWindow.EndTime, 0.5f);

    // Six frames are 0.2 s, short of the 0.25 s delay; the next six bring the time to 0.4 s, so
    // the delay is over and particles have spawned. Only this instance is ticked, so the others
    // stay at their start.
    for (int32 Frame = 0; Frame < 6; ++Frame)
        Delay->Tick(1.0f / 30.0f, false);
    EXPECT_EQ(Delay->ActiveParticles, 0) << "still in its quarter-second delay";
    EXPECT_EQ(Delay->InDelay, 1);
    for (int32 Frame = 0; Frame < 6; ++Frame)
        Delay->Tick(1.0f / 30.0f, false);
    EXPECT_GT(Delay->ActiveParticles, 0);
    EXPECT_EQ(Delay->InDelay, 0);

    float Dt = 1.0f / 30.0f;
    int32 Count = 0;
    OneShot->ComputeSpawnRate(Dt, Count);
    EXPECT_EQ(Count, 5);
    // Count is cleared so that the second call's result stands alone. The burst of 5 is given out
    // once, and asking again adds nothing.
    Count = 0;
    OneShot->ComputeSpawnRate(Dt, Count);
    EXPECT_EQ(Count, 0);
}

TEST_F(VFXContentTest, TheMatrixEvaluatesAllFourCurvesInFrames)
{
    auto* Node = Cast<UVFXMatrix>(ImportEffect(ReadEffect("VFXMatrices.t3d")));
    ASSERT_NE(Node, nullptr);
    // Times are passed in seconds while the curves run in frames, so 0.5 s reads the curve at
    // frame 15 and 1 s at frame 30.
    EXPECT_TRUE(Node->GetTranslationAt(0.5f, false).Equals(FVector(15, 0, 0)));
    EXPECT_TRUE(Node->GetRotationAt(1.0f, false).Equals(FVector(0, 0, 90)));
    EXPECT_TRUE(Node->GetScaleAt(1.0f, false).Equals(FVector(2, 2, 2)));
    FVector Velocity;
    // The velocity is per frame as well: a step of 1/30 s is one frame and adds the velocity once
    // to AccumulatedOffset.
    Node->IntegrateVelocity(0.0f, 1.0f / 30.0f, Velocity, false);
    EXPECT_TRUE(Node->AccumulatedOffset.Equals(FVector(0, 0, 1)));

    // At one second: translate, scale, then the quarter turn (orders 5 and 4).
    Node->DefaultTime = 1.0f;
    FMatrix M;
    Node->GetNodeMatrix(M, nullptr, 1);
    // The origin shows the order of the steps: it moves to (30, 0, 0), doubles to (60, 0, 0), then
    // turns 90 degrees about Z to (0, 60, 0). Scaling before the move would end at 30 instead of
    // 60.
    EXPECT_TRUE(FVector(M.TransformFVector(FVector(0, 0, 0))).Equals(FVector(0, 60, 0), 1e-3f));
}

namespace
{
// Plays a system the way a level does, through a spawned actor, so the actor's position and the
// world's tick take part in the result.
class VFXWorldPlayTest : public FVFXWorldTest
{
protected:
    // (count, every particle's location) frame by frame, Frames frames.
    TArray<std::pair<int32, TArray<FVector>>> PlayAt(UVFXParticleSystem* System, const FVector& Where,
                                                     int32 Frames)
    {
        auto* Emitter = Cast<AVFXEmitter>(World->SpawnActor(AVFXEmitter::StaticClass(), NAME_None, Where));
        EXPECT_NE(Emitter, nullptr);
        TArray<std::pair<int32, TArray<FVector>>> Frame;
        if (!Emitter)
            return Frame;
        Emitter->SetTemplate(System);
        // Taken after SetTemplate, which is what fills EmitterInstances. The pointer belongs to
        // the component and must not be used once the actor is destroyed below.
        FParticleEmitterInstance* Instance = Emitter->ParticleSystemComponent->EmitterInstances[0];
        for (int32 F = 0; F < Frames; ++F)
        {
            World->Tick(1.0f / 30.0f);
            TArray<FVector> Where;
            for (int32 I = 0; I < Instance->ActiveParticles; ++I)
                Where.push_back(Instance->GetParticle(I)->Location);
            Frame.emplace_back(Instance->ActiveParticles, std::move(Where));
        }
        // Removes the actor so that a second run in the same world doesn't tick this one along
        // with its own.
        World->DestroyActor(Emitter);
        return Frame;
    }
};

// One particle a frame (the engine's rate of 30 a second) for two seconds,
// each living one second and pushed along +X at 60 units a second.
constexpr const char* GSteadyStream = R"(
Begin Object Class=VFXParticleSystem Name=VFX_SteadyStream
    Begin Object Class=VFXParticleSpriteEmitter Name=StreamEmitter
        DurationFrames=60
        Begin Object Class=ParticleLODLevel Name=StreamLOD0
            Begin Object Class=VFXParticleModuleRequired Name=StreamRequired
                Begin Object Class=DistributionFloatConstant Name=StreamRate
                    Constant=30.000000
                End Object
                SpawnRate=(Distribution=DistributionFloatConstant'StreamRate')
                EmitterDuration=2.000000
            End Object
            Begin Object Class=ParticleModuleLifetime Name=StreamLifetime
                Begin Object Class=DistributionFloatConstant Name=StreamLifetimeValue
                    Constant=1.000000
                End Object
                Lifetime=(Distribution=DistributionFloatConstant'StreamLifetimeValue')
            End Object
            Begin Object Class=VFXParticleModuleVelocity Name=StreamVelocity
                Begin Object Class=DistributionVectorConstant Name=StreamVelocityValue
                    Constant=(X=60.000000,Y=0.000000,Z=0.000000)
                End Object
                StartVelocity=(Distribution=DistributionVectorConstant'StreamVelocityValue')
            End Object
            RequiredModule=VFXParticleModuleRequired'StreamRequired'
            Modules=(ParticleModuleLifetime'StreamLifetime',VFXParticleModuleVelocity'StreamVelocity')
        End Object
        LODLevels=(ParticleLODLevel'StreamLOD0')
    End Object
    Emitters=(VFXParticleSpriteEmitter'StreamEmitter')
End Object
)";
} // namespace

TEST_F(VFXWorldPlayTest, AStreamOffTheOriginPlaysInAWorldTheSameEveryRun)
{
    auto* System = Cast<UVFXParticleSystem>(ImportEffect(GSteadyStream));
    ASSERT_NE(System, nullptr);
    Keep(System);
    // Away from the origin on all three axes, so a location that left out the emitter's position
    // would show up at once.
    const FVector Where(300, -40, 25);
    const auto First = PlayAt(System, Where, 60);
    const auto Second = PlayAt(System, Where, 60);
    ASSERT_EQ(First.size(), 60u);
    EXPECT_EQ(First, Second) << "run after run";

    for (int32 F = 1; F <= 60; ++F)
    {
        const auto& [Count, Locations] = First[size_t(F - 1)];
        // One new particle a frame; the oldest goes once it has lived 30 frames.
        const int32 Expected = Min(F, 30);
        EXPECT_EQ(Count, Expected) << "frame " << F;
        // The particle born n frames ago has moved n + 1 steps of 2 units
        // from the emitter (the frame it was born in included).
        TArray<float> Steps;
        for (const FVector& L : Locations)
        {
            EXPECT_NEAR(L.Y, Where.Y, 1e-3f);
            EXPECT_NEAR(L.Z, Where.Z, 1e-3f);
            Steps.push_back((L.X - Where.X) / 2.0f);
        }
        // Storage order needn't follow age, so the steps are sorted before being matched to 1, 2,
        // 3 and so on. After frame 3 the X values are 302, 304 and 306, which give steps 1, 2 and
        // 3.
        std::sort(Steps.begin(), Steps.end());
        for (size_t N = 0; N < Steps.size(); ++N)
            EXPECT_NEAR(Steps[N], float(N + 1), 1e-3f) << "frame " << F << " particle " << N;
    }
}
