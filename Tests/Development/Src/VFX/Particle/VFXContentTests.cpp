#include "Development/Src/VFX/Particle/VFXSubUVEmitterInstance.h"
#include "VFXTestKit.h"

namespace
{
class VFXContentTest : public FVFXTest
{
protected:
    UVFXParticleSystem* LoadSystem(const char* File)
    {
        auto* System = Cast<UVFXParticleSystem>(ImportEffect(ReadEffect(File)));
        if (System)
            Keep(System);
        return System;
    }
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
            Run.Particles.emplace_back(P->RelativeTime, Instance->GetMotion(P)->Offset.X);
        }
        return Run;
    }
};
} // namespace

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
    for (int32 Frame = 0; Frame < 6; ++Frame)
        Instance->Tick(1.0f / 30.0f, false);
    ASSERT_GT(Instance->ActiveParticles, 0);
    EXPECT_EQ(Instance->OrientationMode, 1);
    EXPECT_EQ(Instance->ProjectionMode, 1);
    EXPECT_EQ(Instance->ProjectionValue, 30.0f);
    EXPECT_EQ(Instance->DepthBias, 8.0f);
    EXPECT_EQ(Instance->RotationOverride, FVector(0, 0, 1));
    FBaseParticle* P = Instance->GetParticle(0);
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
    Count = 0;
    OneShot->ComputeSpawnRate(Dt, Count);
    EXPECT_EQ(Count, 0);
}

TEST_F(VFXContentTest, TheMatrixEvaluatesAllFourCurvesInFrames)
{
    auto* Node = Cast<UVFXMatrix>(ImportEffect(ReadEffect("VFXMatrices.t3d")));
    ASSERT_NE(Node, nullptr);
    EXPECT_TRUE(Node->GetTranslationAt(0.5f, false).Equals(FVector(15, 0, 0)));
    EXPECT_TRUE(Node->GetRotationAt(1.0f, false).Equals(FVector(0, 0, 90)));
    EXPECT_TRUE(Node->GetScaleAt(1.0f, false).Equals(FVector(2, 2, 2)));
    FVector Velocity;
    Node->IntegrateVelocity(0.0f, 1.0f / 30.0f, Velocity, false);
    EXPECT_TRUE(Node->AccumulatedOffset.Equals(FVector(0, 0, 1)));

    // At one second: translate, scale, then the quarter turn (orders 5 and 4).
    Node->DefaultTime = 1.0f;
    FMatrix M;
    Node->GetNodeMatrix(M, nullptr, 1);
    EXPECT_TRUE(FVector(M.TransformFVector(FVector(0, 0, 0))).Equals(FVector(0, 60, 0), 1e-3f));
}
