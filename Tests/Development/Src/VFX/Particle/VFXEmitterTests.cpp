/*
 * Follows an emitter instance from the layout of its particle memory through spawning, ticking and
 * drawing to completion and release. A particle is a 128-byte base record with optional blocks
 * behind it, each found by a byte offset that the layout step computes. Many tests play an effect
 * and then reach into the live instance to set its clocks and flags; others build an instance by
 * hand with InitParameters, Init and Resize, in that order. Effects are made with a spawn rate and
 * a duration, and the usual step of 1/30 s gives one particle a tick at 30 per second. The manager
 * and the camera query are global, so they are cleared after each test.
 */
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Particle/VFXSubUVEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXTrailPayload.h"
#include "VFXTestKit.h"

#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/EngineGlobals.h"

#include <cstring>
#include <functional>

namespace
{
class VFXEmitterTest : public FVFXTest
{
protected:
    // The camera query and the manager outlive an instance; left in place, a quality level or
    // camera distance from one test would change the spawn counts of the next.
    void TearDown() override
    {
        SetVFXCameraQuery(nullptr);
        DestroyVFXManager();
        FVFXTest::TearDown();
    }
};

// An instance of the base over an effect's template, laid out but not playing.
struct FLaidOut
{
    FVFXParticleEmitterInstanceBase Instance;
    int32 Total = 0;
};
} // namespace

TEST_F(VFXEmitterTest, BlocksAreLaidOutFromTheModuleList)
{
    using FAdd = std::function<void(FVFXTest::FEffect&)>;
    // Offsets count from the start of the particle and so include the 128-byte base record, while
    // Total counts the game blocks alone. An offset of 0 means that the block is absent, since
    // that place belongs to the base record.
    struct FCase
    {
        const char* What;
        FAdd Add;
        float FollowFactor;
        std::function<void(const FVFXParticleEmitterInstanceBase&)> Check;
        int32 Total;
    };
    const FCase Cases[] = {
        {"core and motion only", [](FEffect&) {}, 1.0f,
         [](const FVFXParticleEmitterInstanceBase& I)
         {
             // The core block takes 336 - 128 = 208 bytes and the motion block the remaining 48 of
             // the 256.
             EXPECT_EQ(I.CoreBlockOffset, 128);
             EXPECT_EQ(I.MotionBlockOffset, 336);
             EXPECT_EQ(I.SpawnTransformBlockOffset, 0);
         },
         256},
        {"a follow factor below 1 adds the spawn transform", [](FEffect&) {}, 0.5f,
         [](const FVFXParticleEmitterInstanceBase& I)
         {
             // The 36-byte spawn transform goes in ahead of the motion block, which moves from 336
             // to 372. Code must therefore read offsets from the instance and not assume fixed
             // places.
             EXPECT_EQ(I.SpawnTransformBlockOffset, 336);
             EXPECT_EQ(I.MotionBlockOffset, 372);
         },
         292},
        {"status colour ID takes its own block only",
         [this](FEffect& E) { AddModule<UVFXParticleModuleStatusColorID>(E); }, 1.0f,
         [](const FVFXParticleEmitterInstanceBase& I)
         {
             EXPECT_EQ(I.StatusColorIDBlockOffset, 336);
             EXPECT_EQ(I.StatusColorBlockOffset, 0);
         },
         256 + 832},
        {"a second constant, vector and sprite rate share the first block",
         [this](FEffect& E)
         {
             AddModule<UVFXParticleModuleConstant>(E);
             AddModule<UVFXParticleModuleConstantMul>(E);
             AddModule<UVFXParticleModuleVectorInit>(E);
             AddModule<UVFXParticleModuleVector>(E);
             AddModule<UVFXParticleModuleSpriteRate>(E);
             AddModule<UVFXParticleModuleSpriteRateInit>(E);
         },
         1.0f,
         [](const FVFXParticleEmitterInstanceBase& I)
         {
             // Six modules yield three blocks: 256 bytes for constants, 640 for vectors and 4 for
             // the sprite rate. The second module of each pair adds nothing to the total.
             EXPECT_EQ(I.ConstantBlockOffset, 336);
             EXPECT_EQ(I.VectorBlockOffset, 336 + 256);
             EXPECT_EQ(I.SpriteRateBlockOffset, 336 + 256 + 640);
         },
         256 + 256 + 640 + 4},
        {"texture matrices: the ID block once, the plain block per module",
         [this](FEffect& E)
         {
             AddModule<UVFXParticleModuleTextureMatrixID>(E);
             AddModule<UVFXParticleModuleTextureMatrix>(E);
             AddModule<UVFXParticleModuleTextureMatrixID>(E);
             AddModule<UVFXParticleModuleTextureMatrix>(E);
         },
         1.0f,
         [](const FVFXParticleEmitterInstanceBase& I)
         {
             // The two ID modules share one 404-byte block, while each plain module gets 36 bytes
             // of its own. The first plain block is at 336 + 404 = 740 and the second at 776, and
             // the instance remembers the latter.
             EXPECT_EQ(I.TextureMatrixIDBlockOffset, 336);
             EXPECT_EQ(I.TextureMatrixBlockOffset, 336 + 404 + 36); // the last one's
         },
         256 + 404 + 72},
        {"light 2 forces the rotation block mode and marks the instance",
         [this](FEffect& E)
         {
             AddModule<UVFXParticleModuleLight2>(E);
             AddModule<UVFXParticleModuleAccelerationMul>(E);
             AddModule<UVFXParticleModulePivotOffset>(E);
             AddModule<UVFXParticleModuleBound2>(E);
         },
         1.0f,
         [](const FVFXParticleEmitterInstanceBase& I)
         {
             // Sizes of 4, 36, 8 and 132 bytes follow one another in the order the modules were
             // added: 336, 340, 376, 384.
             EXPECT_EQ(I.LightBlockOffset, 336);
             EXPECT_EQ(I.AccelerationMulBlockOffset, 340);
             EXPECT_EQ(I.PivotBlockOffset, 376);
             EXPECT_EQ(I.BoundBlockOffset, 384);
             EXPECT_EQ(I.OrientationMode, 1);
             EXPECT_TRUE(I.HasLight2());
         },
         256 + 4 + 36 + 8 + 132},
    };
    for (const FCase& C : Cases)
    {
        // A new effect for each case keeps modules from piling up across cases.
        FEffect E = MakeEffect();
        E.Emitter->FollowFactor = C.FollowFactor;
        C.Add(E);
        FVFXParticleEmitterInstanceBase Instance;
        // The layout needs just the template here: there is no component, and neither Init nor
        // Resize has run.
        Instance.SpriteTemplate = E.Emitter;
        EXPECT_EQ(Instance.LayoutParticleBlocks(0), C.Total) << C.What;
        C.Check(Instance);
    }
}

TEST_F(VFXEmitterTest, ThePlayingInstanceIsTheSubUVEffectKindWithItsRotationBlock)
{
    FEffect E = MakeEffect(10.0f);
    auto* Component = Play(E);
    FParticleEmitterInstance* Raw = Component->EmitterInstances.at(0);
    // The static_cast below checks nothing at run time, so the type has to be confirmed first.
    ASSERT_TRUE(Raw->IsA(&FVFXParticleSpriteSubUVEmitterInstance::StaticType));
    ASSERT_TRUE(IsVFXInstance(Raw));
    auto* Instance = static_cast<FVFXParticleSpriteSubUVEmitterInstance*>(Raw);
    // Base record, the game blocks, the 20-byte sub-UV payload, then the 48-byte block.
    EXPECT_EQ(Instance->SubUVDataOffset, 128 + 256);
    // The rotation block comes last: 128 + 256 + 20 = 404, and its 48 bytes bring the particle to
    // 452.
    EXPECT_EQ(Instance->GetRotationBlockOffset(), 128 + 256 + 20);
    EXPECT_EQ(Instance->ParticleSize, 128 + 256 + 20 + 48);
    EXPECT_EQ(E.Required->InterpolationMethod, PSUVIM_Linear_Blend);
}

TEST_F(VFXEmitterTest, SpawnRateFollowsIntervalsCountsQualityAndDistance)
{
    struct FCase
    {
        const char* What;
        float Interval, Count;
        uint32 Flags;
        int32 Quality; // -1: no manager
        float SinceSpawn;
        float CameraDistance; // 0: no camera
        float Distance, Travelled;
        int32 ExpectCount;
        float ExpectRate; // per second at dt 0.1
        float ExpectSince;
    };
    // Counts are rounded, so 2.5 gives 3 and 10 at quality 0.65 gives 7. With 1.0 s waited at an
    // interval of 0.5, two intervals of 3 give 6, and the clock keeps just this frame's 0.1.
    // Inside an interval it adds up instead, 0.2 + 0.1 = 0.3. By distance, 35 units at a step of
    // 10 make three whole steps of 2 particles. Rows that end with a clock of 0.0 are turned away
    // before the frame time is added.
    const FCase Cases[] = {
        {"one-shot", 0.1f, 5, VFXEMIT_OneShot, -1, 0, 0, 0, 0, 5, 50, 0.1f},
        {"one-shot under a frame", 0.01f, 5, VFXEMIT_OneShot, -1, 0, 0, 0, 0, 16, 160, 0.1f},
        {"first interval spawns at once", 0.5f, 2.5f, 0, -1, 0, 0, 0, 0, 3, 30, 0.1f},
        {"inside an interval", 0.5f, 2.5f, 0, -1, 0.2f, 0, 0, 0, 0, 0, 0.3f},
        {"two intervals passed", 0.5f, 3, 0, -1, 1.0f, 0, 0, 0, 6, 60, 0.1f},
        {"quality 0.3", 0.3f, 10, 0, 0, 0, 0, 0, 0, 3, 30, 0.1f},
        {"quality 0.65", 0.3f, 10, 0, 1, 0, 0, 0, 0, 7, 70, 0.1f},
        {"quality leaves small counts", 0.3f, 2, 0, 0, 0, 0, 0, 0, 2, 20, 0.1f},
        {"full quality", 0.3f, 10, 0, 2, 0, 0, 0, 0, 10, 100, 0.1f},
        {"3000 units away halves", 0.5f, 4, 0, 2, 0, 3000, 0, 0, 2, 20, 0.1f},
        {"faded below 0.3 spawns nothing", 0.5f, 2, 0, 2, 0, 3800, 0, 0, 0, 0, 0.0f},
        {"distance spawning", 0.0f, 2, 0, -1, 0, 0, 10, 35, 6, 60, 0.1f},
        {"distance not yet travelled", 0.0f, 2, 0, -1, 0, 0, 10, 5, 0, 0, 0.1f},
        {"spawning disabled", 0.1f, 5, VFXEMIT_SpawnDisabled, -1, 0, 0, 0, 0, 0, 0, 0.0f},
        {"no count", 0.1f, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0.0f},
    };
    for (const FCase& C : Cases)
    {
        // The manager goes first so that rows with quality -1 really run without one, whatever the
        // previous row created.
        DestroyVFXManager();
        if (C.Quality >= 0)
        {
            CreateVFXManager(false);
            GetVFXManager()->SetEffectLevel(C.Quality);
        }
        // Being static, the value can be read by the query without a capture. It is assigned on a
        // separate line because the initialiser of a static local runs just once, not on each pass
        // of the loop.
        static float CameraDistance;
        CameraDistance = C.CameraDistance;
        SetVFXCameraQuery(
            [](const UParticleSystemComponent*, FVector& Out)
            {
                Out = FVector(CameraDistance, 0, 0);
                // Returning false tells the emitter that there is no camera, which leaves the
                // distance fade out of the count.
                return CameraDistance > 0.0f;
            });
        FEffect E = MakeEffect();
        E.Emitter->EmitterFlags = C.Flags;
        SetFloat(E.Emitter->SpawnInterval, E.Emitter, C.Interval);
        SetFloat(E.Emitter->ParticleCount, E.Emitter, C.Count);
        if (C.Distance > 0.0f)
            SetFloat(E.Emitter->SpawnDistance, E.Emitter, C.Distance);
        auto* Component = Play(E);
        Component->VFXLODLevel = 1; // the distance fade is on
        FVFXParticleEmitterInstanceBase* Instance = InstanceOf(Component);
        ASSERT_NE(Instance, nullptr);
        // Playing may already have spawned or advanced the clocks, so the state is set by hand and
        // each row starts from its own numbers.
        Instance->VFXFlags &= ~VFXIF_IntervalSpawned;
        Instance->TimeSinceSpawn = C.SinceSpawn;
        Instance->DistanceTravelled = C.Travelled;
        Instance->EmitterTime = 0.0f;
        // ComputeSpawnRate takes both by reference: it may widen the frame time, and it adds to
        // the count that it finds. The returned rate is that count over the frame time, so 5
        // particles in 0.1 s read as 50.
        float Dt = 0.1f;
        int32 Count = 0;
        const float Rate = Instance->ComputeSpawnRate(Dt, Count);
        EXPECT_EQ(Count, C.ExpectCount) << C.What;
        EXPECT_NEAR(Rate, C.ExpectRate, 1e-3f) << C.What;
        EXPECT_NEAR(Instance->TimeSinceSpawn, C.ExpectSince, 1e-6f) << C.What;
    }
}

TEST_F(VFXEmitterTest, OneShotSpawnsOncePerPlayAndGuardsHold)
{
    FEffect E = MakeEffect();
    E.Emitter->EmitterFlags = VFXEMIT_OneShot | VFXEMIT_LimitCount;
    E.Emitter->MaxParticles = 3;
    SetFloat(E.Emitter->SpawnInterval, E.Emitter, 0.1f);
    SetFloat(E.Emitter->ParticleCount, E.Emitter, 4.0f);
    FVFXParticleEmitterInstanceBase* Instance = InstanceOf(Play(E));
    Instance->EmitterTime = 0.0f;
    float Dt = 0.0f;
    int32 Count = 7; // a burst the engine counted
    EXPECT_GT(Instance->ComputeSpawnRate(Dt, Count), 0.0f);
    // The one-shot's 4 particles are added to the 7 already counted; the burst is not replaced.
    EXPECT_EQ(Count, 11);
    EXPECT_EQ(Dt, 1e-5f) << "a zero frame is widened";
    Count = 7;
    // The one-shot is spent, so the second call gives no rate and also discards the 7 already in
    // the count.
    EXPECT_EQ(Instance->ComputeSpawnRate(Dt, Count), 0.0f);
    EXPECT_EQ(Count, 0);

    // Clearing the flag re-arms the one-shot, so the zero that follows comes from the particle
    // limit: 4 alive against a maximum of 3.
    Instance->VFXFlags &= ~VFXIF_IntervalSpawned;
    Instance->ActiveParticles = 4; // above MaxParticles
    Count = 0;
    EXPECT_EQ(Instance->ComputeSpawnRate(Dt, Count), 0.0f);
    // With the limit out of the way again, the negative emitter time alone has to hold spawning
    // back.
    Instance->ActiveParticles = 0;
    Instance->EmitterTime = -0.5f; // still in the delay
    EXPECT_EQ(Instance->ComputeSpawnRate(Dt, Count), 0.0f);
}

TEST(VFXEmitterDrawOrder, CombSortPutsTheLargestKeyFirst)
{
    struct FCase
    {
        TArray<int32> Keys;
    };
    // A frame's list: last frame's order (newest first) with this frame's
    // spawns behind it, and a list in reverse order.
    TArray<int32> Frame, Reversed;
    // The keys run from 999 down to 0, then 1000 to 1039 follow. The largest keys thus start at
    // the very end and have to travel the whole length to the front.
    for (int32 K = 999; K >= 0; --K)
        Frame.push_back(K);
    for (int32 K = 1000; K < 1040; ++K)
        Frame.push_back(K);
    for (int32 K = 0; K < 1000; ++K)
        Reversed.push_back(K);
    // Keys spread far apart, with and without a repeated one.
    const TArray<int32> Sparse{7, 1000000, -5, 300000, 2000000000, -2000000000};
    const TArray<int32> SparseTwice{7, 1000000, 7, 300000, 2000000000, -2000000000};
    const FCase Cases[] = {{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                           {{5, 3, 9, 1, 1, 7}},
                           {{2}},
                           {{}},
                           {{4, 4, 4}},
                           {Frame},
                           {Reversed},
                           {Sparse},
                           {SparseTwice}};
    for (const FCase& C : Cases)
    {
        TArray<std::pair<int32, int32>> Entries;
        // Each entry pairs the key's original position with the key, so that the order can later
        // be checked against the input.
        for (size_t I = 0; I < C.Keys.size(); ++I)
            Entries.emplace_back(int32(I), C.Keys[I]);
        CombSortDescending(Entries);
        // Starting at 1 keeps the loop from running on the empty and one-entry lists. Equal
        // neighbours are allowed, since a comb sort makes no promise about their order.
        for (size_t I = 1; I < Entries.size(); ++I)
            EXPECT_GE(Entries[I - 1].second, Entries[I].second);
        EXPECT_EQ(Entries.size(), C.Keys.size());
        for (const auto& [Index, Key] : Entries)
            EXPECT_EQ(C.Keys[size_t(Index)], Key) << "each index keeps its key";
    }
}

TEST_F(VFXEmitterTest, NewestParticleDrawsFirstUnlessTheTemplateKeepsSpawnOrder)
{
    for (const bool bKeepOrder : {false, true})
    {
        FEffect E = MakeEffect(30.0f, 10.0f);
        E.Emitter->EmitterFlags = bKeepOrder ? VFXEMIT_NoDrawOrder : 0u;
        auto* Component = Play(E);
        FVFXParticleEmitterInstanceBase* Instance = InstanceOf(Component);
        for (int32 Frame = 0; Frame < 4; ++Frame)
            Instance->Tick(1.0f / 30.0f, false);
        // Fewer particles would say little about the order; four ticks at one particle a tick
        // leave some slack.
        ASSERT_GE(Instance->ActiveParticles, 3);
        TArray<int32> Serials;
        for (int32 I = 0; I < Instance->ActiveParticles; ++I)
            Serials.push_back(Instance->GetCore(Instance->GetParticle(I))->SpawnSerial);
        for (size_t I = 1; I < Serials.size(); ++I)
        {
            if (bKeepOrder)
                EXPECT_LT(Serials[I - 1], Serials[I]);
            else
                EXPECT_GT(Serials[I - 1], Serials[I]);
        }
    }
}

namespace
{
// A kind with a start-delay block behind the game blocks.
class FDelayedInstance : public FVFXParticleEmitterInstanceBase
{
public:
    // Adding to the base result, not replacing it, reserves room for the game blocks and then for
    // the delay block behind them.
    uint32 RequiredBytes() const override
    {
        return FVFXParticleEmitterInstanceBase::RequiredBytes() + sizeof(FVFXStartDelayBlock);
    }
    // The 128 is the base record. The result depends on GameBlockBytes, so it is right only once
    // the game blocks have been laid out.
    int32 GetStartDelayBlockOffset() const override { return 128 + GameBlockBytes; }
};
} // namespace

TEST_F(VFXEmitterTest, AWaitingParticleHasNoSizeColourOrAge)
{
    FEffect E = MakeEffect();
    FDelayedInstance Instance;
    Instance.InitParameters(E.Emitter, nullptr);
    Instance.Init();
    ASSERT_TRUE(Instance.Resize(2));
    // The count is set by hand and the fields below are filled directly, so no spawn code takes
    // part in this test.
    Instance.ActiveParticles = 2;
    for (int32 I = 0; I < 2; ++I)
    {
        FBaseParticle& P = *Instance.GetParticle(I);
        P.BaseSize = FVector(4, 4, 4);
        P.BaseColor = FLinearColor(1, 1, 1, 1);
        P.BaseVelocity = FVector(10, 0, 0);
        P.OneOverMaxLifetime = 1.0f;
        P.Flags = VFXPF_SpawnedThisFrame;
        auto* Wait = Instance.GetBlock<FVFXStartDelayBlock>(&P, Instance.GetStartDelayBlockOffset());
        // Particle 0 gets 0 and does not wait, which gives a free particle to compare with under
        // the same calls.
        Wait->Enabled = I; // particle 1 waits 0.15 s
        Wait->Delay = 0.15f;
    }
    FBaseParticle& Free = *Instance.GetParticle(0);
    FBaseParticle& Waiting = *Instance.GetParticle(1);
    // The free particle gets its size back from BaseSize and ages by 0.1 * OneOverMaxLifetime =
    // 0.1. The waiting one is held at zero size, alpha, velocity and age.
    Instance.ResetPerFrameValues(0.1f);
    EXPECT_EQ(Free.Size, FVector(4, 4, 4));
    EXPECT_FLOAT_EQ(Free.RelativeTime, 0.1f);
    EXPECT_EQ(Waiting.Size, FVector());
    EXPECT_EQ(Waiting.Color.A, 0.0f);
    EXPECT_EQ(Waiting.Velocity, FVector());
    EXPECT_EQ(Waiting.RelativeTime, 0.0f);
    Instance.ResetPerFrameValues(0.1f); // elapsed 0.1 < 0.15: still waiting
    EXPECT_EQ(Waiting.RelativeTime, 0.0f);
    Instance.ResetPerFrameValues(0.1f); // 0.2: starts
    // The age starts from this call's 0.1, so the time spent waiting does not shorten the
    // particle's life.
    EXPECT_FLOAT_EQ(Waiting.RelativeTime, 0.1f);
    const auto* Wait = Instance.GetBlock<FVFXStartDelayBlock>(&Waiting, Instance.GetStartDelayBlockOffset());
    EXPECT_EQ(Wait->Started, 1);
    // The counter holds the two calls spent waiting; the call that starts the particle does not
    // add to it.
    EXPECT_EQ(Wait->WaitCounter, 2);
}

TEST_F(VFXEmitterTest, AnEndlessLoopWindowKeepsSpawningPastTheDuration)
{
    auto Run = [this](bool bWindow, int32 Frames)
    {
        FEffect E = MakeEffect(30.0f, 0.5f);
        E.Emitter->EmitterFlags = bWindow ? VFXEMIT_LoopWindow : 0u;
        E.Emitter->LoopCount = 0;
        // Frames 3 to 9 are 0.1 s to 0.3 s, inside the half-second duration. The clock goes round
        // in that span and does not reach the end, so spawning continues.
        E.Emitter->LoopStartFrame = 3;
        E.Emitter->LoopEndFrame = 9;
        FVFXParticleEmitterInstanceBase* Instance = InstanceOf(Play(E));
        for (int32 Frame = 0; Frame < Frames; ++Frame)
            Instance->Tick(1.0f / 30.0f, false);
        return std::make_pair(Instance->SpawnSerial, Instance->EmitterTime);
    };
    const auto [OnceSerial, OnceTime] = Run(false, 60);
    const auto [LoopSerial, LoopTime] = Run(true, 60);
    // 15 particles are expected from 0.5 s, and the bound leaves room for two more at the edges.
    // With the window, 60 ticks at one particle each should come close to 60.
    EXPECT_LE(OnceSerial, 17) << "half a second at 30 a second";
    EXPECT_GE(LoopSerial, 55);
    EXPECT_LT(LoopTime, 0.31f) << "the emitter time stays in the window";
    // Without a window the clock runs on past the duration, to about 2 s after 60 ticks, even
    // though spawning has ended.
    EXPECT_GT(OnceTime, 1.9f);
}

TEST_F(VFXEmitterTest, LoopingStopsPastAThousandParticles)
{
    FEffect E = MakeEffect(3000.0f, 10.0f);
    E.Emitter->EmitterFlags = VFXEMIT_LoopWindow;
    E.Emitter->LoopStartFrame = 0;
    E.Emitter->LoopEndFrame = 3;
    FVFXParticleEmitterInstanceBase* Instance = InstanceOf(Play(E));
    // The flag has to be set at the start, or finding it clear at the end would prove nothing.
    ASSERT_TRUE(Instance->VFXFlags & VFXIF_LoopWindow);
    // 3000 a second adds about 100 particles a tick, so the limit of 1000 is passed after roughly
    // eleven ticks. The bound of 20 ends the loop if the flag is never dropped.
    for (int32 Frame = 0; Frame < 20 && (Instance->VFXFlags & VFXIF_LoopWindow); ++Frame)
        Instance->Tick(1.0f / 30.0f, false);
    EXPECT_GT(Instance->ActiveParticles, 1000);
    EXPECT_FALSE(Instance->VFXFlags & VFXIF_LoopWindow);
}

TEST_F(VFXEmitterTest, CompletionCountsTheLoopAndEndsParticles)
{
    FEffect E = MakeEffect(30.0f, 0.2f);
    FVFXParticleEmitterInstanceBase* Instance = InstanceOf(Play(E));
    Instance->Tick(1.0f / 30.0f, false);
    Instance->Tick(1.0f / 30.0f, false);
    ASSERT_GT(Instance->ActiveParticles, 0);
    EXPECT_FALSE(Instance->HasCompleted()) << "inside the duration";
    // Moves the clock past the 0.2 s duration directly instead of ticking there.
    Instance->EmitterTime = 0.5f;
    // Read beforehand because HasCompleted is more than a query: when it answers true, it has also
    // counted a loop and ended the live particles.
    const int32 Loops = Instance->LoopCount;
    EXPECT_TRUE(Instance->HasCompleted());
    EXPECT_EQ(Instance->LoopCount, Loops + 1);
    EXPECT_EQ(Instance->ActiveParticles, 0);
    Instance->VFXFlags |= VFXIF_NeverComplete;
    EXPECT_FALSE(Instance->HasCompleted());
}

TEST_F(VFXEmitterTest, ShowingParticlesResumesOnlyATemplateLoopWindow)
{
    for (const bool bTemplateLoops : {false, true})
    {
        FEffect E = MakeEffect(30.0f, 1.0f);
        // Hiding clears the instance's loop flag in both passes, so showing has to consult the
        // template to know whether to set it again. Setting it without that check would make a
        // plain effect loop after being hidden once.
        E.Emitter->EmitterFlags = bTemplateLoops ? VFXEMIT_LoopWindow : 0u;
        FVFXParticleEmitterInstanceBase* Instance = InstanceOf(Play(E));
        Instance->Tick(1.0f / 30.0f, false);
        ASSERT_GT(Instance->ActiveParticles, 0);
        Instance->SetParticlesVisible(false);
        EXPECT_TRUE(Instance->VFXFlags & VFXIF_Hidden);
        EXPECT_FALSE(Instance->VFXFlags & VFXIF_LoopWindow);
        EXPECT_TRUE(Instance->GetParticle(0)->Flags & VFXPF_Hidden);
        Instance->Tick(1.0f / 30.0f, false);
        EXPECT_TRUE(Instance->GetParticle(Instance->ActiveParticles - 1)->Flags & VFXPF_Hidden)
            << "particles spawned while hidden are hidden";
        Instance->SetParticlesVisible(true);
        EXPECT_FALSE(Instance->VFXFlags & VFXIF_Hidden);
        EXPECT_EQ((Instance->VFXFlags & VFXIF_LoopWindow) != 0, bTemplateLoops);
        EXPECT_FALSE(Instance->HasParticleFlags() && (Instance->GetParticle(0)->Flags & VFXPF_Hidden));
    }
}

TEST_F(VFXEmitterTest, HidingAComponentHidesEveryEffectInstance)
{
    FEffect E = MakeEffect(30.0f, 1.0f);
    auto* Component = Play(E);
    FVFXParticleEmitterInstanceBase* Instance = InstanceOf(Component);
    Instance->Tick(1.0f / 30.0f, false);
    ASSERT_GT(Instance->ActiveParticles, 0);
    FVFXUtility::HideComponentParticles(*Component);
    EXPECT_TRUE(Instance->VFXFlags & VFXIF_Hidden);
    EXPECT_TRUE(Instance->GetParticle(0)->Flags & VFXPF_Hidden);
    // The estimate uses the live particles, not the allocated capacity, plus a fixed 232 bytes.
    EXPECT_EQ(FVFXUtility::EstimateComponentMemory(*Component),
              Instance->ParticleStride * Instance->ActiveParticles + 232);
}

TEST_F(VFXEmitterTest, TheSubUVKindRemovesMarkedAndExpiredParticles)
{
    // A spawn rate of 0 keeps the effect from adding particles, so the three set up by hand are
    // the whole population.
    FEffect E = MakeEffect(0.0f, 1.0f);
    auto* Instance = static_cast<FVFXParticleSpriteSubUVEmitterInstance*>(Play(E)->EmitterInstances.at(0));
    ASSERT_TRUE(Instance->Resize(3));
    Instance->ActiveParticles = 3;
    // Removal needs a relative time above 1.0: the first particle sits exactly on the limit and
    // stays, the second is far past it and goes, and the third is mid-life.
    const float Times[3] = {1.0f, 1000.5f, 0.5f};
    for (int32 I = 0; I < 3; ++I)
    {
        FBaseParticle* P = Instance->GetParticle(I);
        P->RelativeTime = Times[I];
        // A non-zero rate lets the later check tell a cleared block from one that was never
        // touched.
        Instance->GetBlock<FVFXRotationBlock>(P, Instance->GetRotationBlockOffset())->Rate = FVector(1, 1, 1);
    }
    // Taken before the removal, because afterwards index 1 refers to another particle. The pointer
    // can still be read, as the particle memory is not resized in between.
    FBaseParticle* Marked = Instance->GetParticle(1);
    Instance->KillParticles();
    ASSERT_EQ(Instance->ActiveParticles, 2);
    EXPECT_EQ(Instance->GetParticle(0)->RelativeTime, 1.0f) << "relative time 1.0 stays";
    EXPECT_EQ(Instance->GetBlock<FVFXRotationBlock>(Marked, Instance->GetRotationBlockOffset())->Rate,
              FVector())
        << "the removed particle's block is cleared";
    // The particle that survived at exactly 1.0 is now past the limit, which leaves one.
    Instance->GetParticle(0)->RelativeTime = 1.5f;
    Instance->KillParticles();
    EXPECT_EQ(Instance->ActiveParticles, 1);
}

TEST_F(VFXEmitterTest, ParticlesMoveByTheirMotionBlockAndAge)
{
    FEffect E = MakeEffect(30.0f, 10.0f);
    auto* Lifetime = AddModule<UParticleModuleLifetime>(E);
    // A life of 1 s outlasts the ten ticks, a third of a second, so the first particle is still
    // there to be found.
    SetFloat(Lifetime->Lifetime, Lifetime, 1.0f);
    auto* Velocity = AddModule<UVFXParticleModuleVelocity>(E);
    SetVector(Velocity->StartVelocity, Velocity, FVector(30, 0, 0));
    auto* Component = Play(E);
    FVFXParticleEmitterInstanceBase* Instance = InstanceOf(Component);
    for (int32 Frame = 0; Frame < 10; ++Frame)
        Instance->Tick(1.0f / 30.0f, false);
    ASSERT_GT(Instance->ActiveParticles, 5);
    // The oldest particle: its offset grows 1 unit a frame while the engine velocity stays 0.
    FBaseParticle* Oldest = nullptr;
    // Spawn order cannot be read from the index, since drawing order puts the newest first. The
    // first pass takes a particle so that the pointer is not null, and serial 0 then replaces it.
    for (int32 I = 0; I < Instance->ActiveParticles; ++I)
        if (!Oldest || Instance->GetCore(Instance->GetParticle(I))->SpawnSerial == 0)
            Oldest = Instance->GetParticle(I);
    const FVFXMotionBlock* Motion = Instance->GetMotion(Oldest);
    EXPECT_EQ(Motion->BaseVelocity, FVector(30, 0, 0));
    // 30 units a second is 1 unit a tick. The tolerance accepts 8 to 10, as the first tick's share
    // depends on when in the frame the particle was spawned.
    EXPECT_NEAR(Motion->Offset.X, 9.0f, 1.01f);
    // Drawn at its offset this frame; the simulated place stays for the next.
    EXPECT_TRUE(Oldest->Location.Equals(Motion->Offset));
    EXPECT_EQ(Instance->GetCore(Oldest)->SavedLocation, FVector());
    EXPECT_TRUE(Instance->GetCore(Oldest)->RenderOffset.Equals(Motion->Offset));
    EXPECT_TRUE(Instance->GetBoundingBox().IsValid);
}

namespace
{
// A trail-like kind: its payload right behind the game blocks.
class FTrailKind : public FVFXParticleEmitterInstanceBase
{
public:
    // The payload's size is added here so that the particle stride makes room for it; without
    // that, Write would run into the next particle.
    uint32 RequiredBytes() const override
    {
        return FVFXParticleEmitterInstanceBase::RequiredBytes() + uint32(sizeof(FVFXTrailPayload));
    }
    // The base version is called by name on purpose. An unqualified call would reach the override
    // above, which already counts the payload, and the offset would land behind the block.
    int32 GetTrailBlockOffset() const override
    {
        return int32(sizeof(FBaseParticle)) + int32(FVFXParticleEmitterInstanceBase::RequiredBytes());
    }
    // Copies the bytes instead of casting the address, because the game blocks can end on a
    // multiple of 4 that does not suit pointers, such as 128 + 292 = 420. The result is a copy, so
    // changes to it reach the particle only through Write.
    FVFXTrailPayload Read(FBaseParticle* P) const
    {
        FVFXTrailPayload Payload;
        std::memcpy(static_cast<void*>(&Payload), reinterpret_cast<uint8*>(P) + GetTrailBlockOffset(),
                    sizeof(Payload));
        return Payload;
    }
    void Write(FBaseParticle* P, const FVFXTrailPayload& Payload)
    {
        std::memcpy(reinterpret_cast<uint8*>(P) + GetTrailBlockOffset(), static_cast<const void*>(&Payload),
                    sizeof(Payload));
    }
};
} // namespace

TEST_F(VFXEmitterTest, ReleasingATrailParticleFreesItsHistory)
{
    FEffect E = MakeEffect();
    auto* Component = Play(E);
    FTrailKind Trail;
    Trail.InitParameters(E.Emitter, Component);
    Trail.Init();
    ASSERT_TRUE(Trail.Resize(2));
    // The slot is not counted as active yet. Its whole stride is zeroed before the count goes up,
    // so the payload starts with null pointers and no leftover bytes are taken for blocks to free.
    FBaseParticle* P = Trail.GetSpawningParticle();
    std::memset(static_cast<void*>(P), 0, size_t(Trail.ParticleStride));
    ++Trail.ActiveParticles;

    // The first pass has no control points and the second has three, so release is tried with
    // those pointers null and with them set.
    for (const int32 Control : {0, 3})
    {
        FVFXTrailPayload Payload;
        ASSERT_TRUE(AllocateTrailBlocks(Payload, 8, Control, true));
        // The old points begin 8 elements into the block of the points, and the edges are paired
        // in the same way. A pair is one allocation and has to be freed through its first pointer
        // alone.
        EXPECT_EQ(Payload.OldPoints, Payload.Points + 8);
        EXPECT_EQ(Payload.EdgesB, Payload.EdgesA + 8);
        EXPECT_EQ(Payload.ControlPoints != nullptr, Control > 0);
        Payload.Points[7] = FVector(1, 2, 3); // the blocks are usable
        Payload.TimeSinceRecord = 0.5f;
        Payload.ValidCount = 8;
        Payload.Initialised = 1;
        // From here the particle owns the blocks, and the local payload holds mere copies of the
        // pointers, which are no longer valid after the release.
        Trail.Write(P, Payload);

        Trail.ReleaseParticle(P);
        const FVFXTrailPayload After = Trail.Read(P);
        EXPECT_EQ(After.Points, nullptr);
        EXPECT_EQ(After.OldPoints, nullptr);
        EXPECT_EQ(After.EdgesA, nullptr);
        EXPECT_EQ(After.EdgesB, nullptr);
        EXPECT_EQ(After.ControlPoints, nullptr);
        EXPECT_EQ(After.ControlEdgesA, nullptr);
        EXPECT_EQ(After.ControlEdgesB, nullptr);
        EXPECT_EQ(After.TimeSinceRecord, 0.0f);
        // A released payload goes back to a count of 2, not 0, so zeroing its bytes would not give
        // the same state.
        EXPECT_EQ(After.ValidCount, 2);
        // A second release finds nothing to free.
        Trail.ReleaseParticle(P);
        EXPECT_EQ(Trail.Read(P).Points, nullptr);
    }
    // A request for zero points has to be refused with false, and the caller must check that
    // before using the pointers.
    EXPECT_FALSE(
        []
        {
            FVFXTrailPayload None;
            return AllocateTrailBlocks(None, 0, 0, false);
        }());
}
