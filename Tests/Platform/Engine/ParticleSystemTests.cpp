/*
 * Runs the particle code without rendering a frame: spawning, detail levels, the component's life
 * cycle, content files, emitter kinds, render data, extreme values and vertex layouts. Most tests
 * describe an emitter in an FEmitterSpec, build a system and a component from it, tick with fixed
 * steps and compare counts. Many steps are binary fractions such as 0.25, whose sums are exact in
 * a float. The hooks, the random seed and the list of pending updates are shared state, so hooks
 * are set before the action that reads them. Tests that start the rendering thread also flush and
 * stop it.
 */
#include "ParticleTestKit.h"

#include "Platform/Engine/Emitter.h"
#include "Platform/Engine/ParticleEmitterInstanceKinds.h"
#include "Platform/Engine/ParticleRender.h"
#include "Platform/Engine/ParticleRenderKinds.h"
#include "Platform/Engine/World.h"
#include "Platform/Render/RenderingThread.h"
#include "Tests/Support/TestSupport.h"

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>

namespace
{
using ParticleSpawnTest = FParticleTest;

// Active particles after each of a run of frames.
TArray<int32> RunFrames(UParticleSystemComponent* Component, const TArray<float>& Frames)
{
    TArray<int32> Counts;
    for (float Dt : Frames)
    {
        Component->Tick(Dt);
        // Looked up again after each tick, since the component may have dropped its instances in
        // the meantime.
        const FParticleEmitterInstance* Instance =
            Component->EmitterInstances.empty() ? nullptr : Component->EmitterInstances[0];
        // -1 tells a missing instance from one that merely holds no particles.
        Counts.push_back(Instance ? Instance->ActiveParticles : -1);
    }
    return Counts;
}

// The part of a particle that a frame does not spawn is carried to the next frame. In the second
// row each short frame adds 2 * 0.125 = 0.25, so the first particle appears on the fourth frame,
// and the last frame of 0.5 s adds exactly one more. No particle dies in these runs, so the active
// count is the total spawned.
TEST_F(ParticleSpawnTest, SpawnCountsCarryTheLeftoverOverUnevenFrames)
{
    struct FRow
    {
        const char* What;
        float Rate;
        TArray<float> Frames;
        TArray<int32> Expected;
    };
    const FRow Rows[] = {
        // 8/s: 1.0, 2.0, 0.5 (kept), 4.5, 3.5 particles due.
        {"eight a second", 8.0f, {0.125f, 0.25f, 0.0625f, 0.5f, 0.375f}, {1, 3, 3, 7, 10}},
        {"a fraction per frame adds up", 2.0f, {0.125f, 0.125f, 0.125f, 0.125f, 0.5f}, {0, 0, 0, 1, 2}},
        {"no rate spawns nothing", 0.0f, {0.5f, 0.5f}, {0, 0}},
    };
    for (const FRow& R : Rows)
    {
        FEmitterSpec Spec;
        Spec.Rate = R.Rate;
        UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
        EXPECT_EQ(RunFrames(Component, R.Frames), R.Expected) << R.What;
    }
}

TEST_F(ParticleSpawnTest, BurstsFireOncePerLoopWhenTheEmitterTimeCrossesThem)
{
    FEmitterSpec Spec;
    // A burst is given as count, low count and time; a low count of -1 means exactly the count.
    // Each loop therefore adds 5 + 3 = 8 particles, and three loops end at 24.
    Spec.Bursts = {{5, -1, 0.0f}, {3, -1, 0.5f}};
    Spec.Loops = 3;
    UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
    const TArray<float> Frames(12, 0.25f);
    // Loops start at frames 1, 4 and 8; the twelfth frame ends the last loop.
    const TArray<int32> Expected = {5, 8, 8, 13, 13, 16, 16, 21, 21, 24, 24, 24};
    EXPECT_EQ(RunFrames(Component, Frames), Expected);
}

TEST_F(ParticleSpawnTest, ABurstRangeDrawsItsCount)
{
    FEmitterSpec Spec;
    Spec.Bursts = {{10, 2, 0.0f}};
    Spec.Duration = 10.0f;
    UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
    // Seeded after the component is made, so that nothing done while making it can use up the
    // number meant for the burst.
    SeedRandomFraction(0);
    Component->Tick(0.1f);
    // 2 + round(0.198 * 8) = 4.
    EXPECT_EQ(Instance(Component)->ActiveParticles, 4);
}

TEST_F(ParticleSpawnTest, ParticlesDieAboveRelativeTimeOneAndAtTheKillMark)
{
    FEmitterSpec Spec;
    Spec.Bursts = {{1, -1, 0.0f}};
    // Ten seconds outlast the frames run here, so the burst cannot fire again in a later loop and
    // hide a death.
    Spec.Duration = 10.0f;
    Spec.Lifetime = 1.0f;
    UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
    // Relative time 0, 0.25 ... 1.0 (alive), 1.25 (dead).
    EXPECT_EQ(RunFrames(Component, TArray<float>(6, 0.25f)), (TArray<int32>{1, 1, 1, 1, 1, 0}));

    FEmitterSpec Forever = Spec;
    Forever.Lifetime = 0.0f; // no lifetime module: never dies by age
    UParticleSystemComponent* Marked = MakeComponent(MakeSystem(Forever));
    EXPECT_EQ(RunFrames(Marked, TArray<float>(3, 0.25f)), (TArray<int32>{1, 1, 1}));
    // A relative time far above one marks the particle as dead by hand. The next tick removes it,
    // although this emitter gives its particles no lifetime.
    Instance(Marked)->GetParticle(0)->RelativeTime = 1000.0f;
    Marked->Tick(0.25f);
    EXPECT_EQ(Instance(Marked)->ActiveParticles, 0);
}

// Particles are reached through an index table, so a kill swaps two indices and moves no particle
// data. With [a, b, c] active and a dead, the table becomes [c, b, a] with two active.
TEST_F(ParticleSpawnTest, AKillMovesTheLastActiveIndexIntoTheDeadOnesPlace)
{
    FEmitterSpec Spec;
    Spec.Bursts = {{3, -1, 0.0f}};
    Spec.Duration = 10.0f;
    UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
    Component->Tick(0.1f);
    FParticleEmitterInstance* Inst = Instance(Component);
    ASSERT_EQ(Inst->ActiveParticles, 3);
    // Copied before the kill, which rewrites the table.
    const uint16 First = Inst->ParticleIndices[0], Last = Inst->ParticleIndices[2];
    Inst->GetParticle(0)->RelativeTime = 2.0f;
    Inst->KillParticles();
    EXPECT_EQ(Inst->ActiveParticles, 2);
    EXPECT_EQ(Inst->ParticleIndices[0], Last);
    EXPECT_EQ(Inst->ParticleIndices[2], First); // the dead record stays for the next spawn
}

// Growth is checked on one instance whose count adds up from row to row, so the order of the rows
// matters. 100 particles give 100 + 10 + 1 = 111 places. Eleven more fill the block exactly, and
// that alone makes it grow, to 111 + 10 + 1 = 122. The next ten leave one place free and change
// nothing.
TEST_F(ParticleSpawnTest, TheBlockGrowsByTheSquareRootAndStopsAtTheParticleLimit)
{
    FEmitterSpec Spec;
    UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
    FParticleEmitterInstance* Inst = Instance(Component);
    struct FRow
    {
        float Count; // spawned at once (rate over one second)
        int32 Active;
        int32 Capacity;
    };
    // n + floor(sqrt n) + 1 once n reaches the capacity.
    const FRow Rows[] = {{100, 100, 111}, {11, 111, 122}, {10, 121, 122}, {1, 122, 122 + 11 + 1}};
    for (const FRow& R : Rows)
    {
        // With no leftover and a step of one second, the rate is the number of particles spawned.
        Inst->Spawn(0.0f, R.Count, 1.0f);
        EXPECT_EQ(Inst->ActiveParticles, R.Active) << R.Count;
        EXPECT_EQ(Inst->MaxActiveParticles, R.Capacity) << R.Count;
        // Records start at multiples of 16 bytes from the start of the block, whatever the size of
        // the payload.
        EXPECT_EQ(Inst->ParticleStride % 16, 0);
    }

    UParticleSystemComponent* Big = MakeComponent(MakeSystem(Spec));
    FParticleEmitterInstance* BigInst = Instance(Big);
    // The growth rule would ask for 65400 + 255 + 1 = 65656 places, which is more than an instance
    // may hold, so the capacity stops at the maximum.
    BigInst->Spawn(0.0f, 65400.0f, 1.0f);
    EXPECT_EQ(BigInst->ActiveParticles, 65400);
    EXPECT_EQ(BigInst->MaxActiveParticles, MaxParticlesPerInstance);
    FLogCapture Warnings;
    // Past the limit nothing spawns and the leftover stays as it was.
    EXPECT_EQ(BigInst->Spawn(0.25f, 200.0f, 1.0f), 0.25f);
    // The batch is refused as a whole: 135 particles would still have fitted, but none of the 200
    // was spawned.
    EXPECT_EQ(BigInst->ActiveParticles, 65400);
    EXPECT_TRUE(Warnings.Contains("limit")) << "warned";
    // 65400 + 135 = 65535 fills the instance to the last place, which shows that the limit itself
    // can be reached.
    BigInst->Spawn(0.0f, 135.0f, 1.0f);
    EXPECT_EQ(BigInst->ActiveParticles, MaxParticlesPerInstance);
}

// The delay adds to a loop's length instead of using it up. In the first row each loop takes 0.5 +
// 1.0 s, so two loops fill all 12 frames. In the second row the delay counts once, and spawning
// ends after 0.5 + 2 * 1.0 s, at frame 10. A loop count of 0 never ends.
TEST_F(ParticleSpawnTest, DurationLoopsAndDelayGateSpawning)
{
    struct FRow
    {
        const char* What;
        float Duration;
        int32 Loops;
        float Delay;
        bool bFirstOnly;
        TArray<int32> Expected;
    };
    // Four a second: one for each frame of 0.25 s that starts inside a loop.
    const FRow Rows[] = {
        {"delay before each loop", 1.0f, 2, 0.5f, false, {0, 0, 1, 2, 3, 4, 4, 4, 5, 6, 7, 8}},
        {"delay before the first loop only", 1.0f, 2, 0.5f, true, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8}},
        {"one short loop", 0.5f, 1, 0.0f, false, {1, 2, 2, 2}},
        {"endless loops", 0.5f, 0, 0.0f, false, {1, 2, 3, 4, 5, 6}},
    };
    for (const FRow& R : Rows)
    {
        FEmitterSpec Spec;
        Spec.Rate = 4.0f;
        Spec.Duration = R.Duration;
        Spec.Loops = R.Loops;
        Spec.Delay = R.Delay;
        Spec.bDelayFirstLoopOnly = R.bFirstOnly;
        UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
        EXPECT_EQ(RunFrames(Component, TArray<float>(R.Expected.size(), 0.25f)), R.Expected) << R.What;
    }
}

// Hooks that give the engine's own answers change nothing.
TEST_F(ParticleSpawnTest, EmptyHooksSpawnExactlyAsTheEngine)
{
    FEmitterSpec Spec;
    Spec.Rate = 6.0f;
    Spec.Bursts = {{3, -1, 0.3f}};
    const TArray<float> Frames = {0.1f, 0.2f, 0.05f, 0.4f, 0.3f, 0.7f};
    // The run with empty slots is taken first, as the measure for the run with hooks.
    const TArray<int32> Engine = RunFrames(MakeComponent(MakeSystem(Spec)), Frames);

    TArray<bool> Marks;
    FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    // Each answer is the neutral one: no extra rate, an untouched count, a time scale of 1 and the
    // same warm-up.
    Hooks.GetExtraSpawnRate = [](FParticleEmitterInstance*, float*, int32*) { return 0.0f; };
    Hooks.ClampSpawnCount = [](FParticleEmitterInstance*, int32*, int32) {};
    Hooks.SetEmitterInstanceMark = [&](FParticleEmitterInstance*, bool bFirst) { Marks.push_back(bFirst); };
    Hooks.GetTimeScale = [] { return 1.0f; };
    Hooks.AdjustWarmupTime = [](UParticleSystem*, float W) { return W; };
    const TArray<int32> Hooked = RunFrames(MakeComponent(MakeSystem(Spec)), Frames);
    EXPECT_EQ(Hooked, Engine);
    // The first particle of each batch carries the mark, no other.
    int32 Batches = 0;
    // No particle dies here, so a rise over the frame before (over 0 for the first frame) means
    // that this frame spawned a batch.
    for (size_t I = 0; I < Engine.size(); ++I)
        Batches += Engine[I] > (I ? Engine[I - 1] : 0) ? 1 : 0;
    EXPECT_EQ(int32(std::count(Marks.begin(), Marks.end(), true)), Batches);
    // The mark hook runs once for each particle, so the calls add up to the final count.
    EXPECT_EQ(int32(Marks.size()), Engine.back());
    ASSERT_FALSE(Marks.empty());
    EXPECT_TRUE(Marks[0]);
}

TEST_F(ParticleSpawnTest, TheSpawnSlotsRaiseAndClampTheCount)
{
    FEmitterSpec Spec;
    Spec.Rate = 1.0f;
    FParticleSystemHooks& Hooks = GetParticleSystemHooks();
    // A raised burst count spawns at least that many.
    Hooks.GetExtraSpawnRate = [](FParticleEmitterInstance*, float*, int32* Burst)
    {
        *Burst = 7;
        return 0.0f;
    };
    // By its rate the emitter owes 0.1 of a particle after this frame, which is none. The seven
    // come from the hook alone.
    UParticleSystemComponent* Raised = MakeComponent(MakeSystem(Spec));
    Raised->Tick(0.1f);
    EXPECT_EQ(Instance(Raised)->ActiveParticles, 7);

    // The burst hook above stays in force, so each frame asks for seven. The clamp allows Min(7,
    // 10 - 0) = 7, then Min(7, 10 - 7) = 3, then none, which gives 7, 10 and 10.
    Hooks.ClampSpawnCount = [](FParticleEmitterInstance*, int32* Count, int32 Active)
    { *Count = Min(*Count, 10 - Active); };
    UParticleSystemComponent* Clamped = MakeComponent(MakeSystem(Spec));
    EXPECT_EQ(RunFrames(Clamped, {0.1f, 0.1f, 0.1f}), (TArray<int32>{7, 10, 10}));
}

// ---------------------------------------------------------------------------

using ParticleLODTest = FParticleTest;

TEST_F(ParticleLODTest, TheComponentLevelIsClampedAndEmittersWithFewerLevelsUseLevelZero)
{
    UParticleSystem* System = LoadContentSystem("PS_TwoLevelLOD.t3d");
    ASSERT_NE(System, nullptr);
    // A second emitter with one level only.
    auto* Single = ConstructObject<UParticleSpriteEmitter>(System);
    FEmitterSpec Spec;
    Spec.Rate = 4.0f;
    Single->LODLevels.push_back(MakeLevel(Single, Spec));
    // Added before a component is made, so that each component gets an instance for both emitters.
    System->Emitters.push_back(Single);
    // The system has two levels, so a request for 5 is cut to 1 and one for -2 is raised to 0. The
    // last column is the first emitter's count after one second.
    struct FRow
    {
        int32 Requested;
        int32 Level;
        int32 After;
    };
    // 40 a second at level 0, 10 at level 1, for one second.
    const FRow Rows[] = {{0, 0, 40}, {1, 1, 10}, {5, 1, 10}, {-2, 0, 40}};
    for (const FRow& R : Rows)
    {
        UParticleSystemComponent* Component = MakeComponent(System);
        // Set before the first tick, so that all the particles counted come from the one level.
        Component->SetLODLevel(R.Requested);
        EXPECT_EQ(Component->GetLODLevel(), R.Level) << R.Requested;
        EXPECT_EQ(Instance(Component, 0)->CurrentLODLevelIndex, R.Level);
        // The component's level is the same for all emitters, but this emitter has a single level
        // and stays on it.
        EXPECT_EQ(Instance(Component, 1)->CurrentLODLevelIndex, 0);
        RunFrames(Component, TArray<float>(4, 0.25f));
        EXPECT_EQ(Instance(Component, 0)->ActiveParticles, R.After) << R.Requested;
        EXPECT_EQ(Instance(Component, 1)->ActiveParticles, 4);
    }
}

TEST_F(ParticleLODTest, TheLevelForAViewerIsTheLastDistanceReached)
{
    UParticleSystem* System = LoadContentSystem("PS_TwoLevelLOD.t3d");
    ASSERT_NE(System, nullptr);
    UParticleSystemComponent* Component = MakeComponent(System);
    struct FRow
    {
        FVector Viewer;
        int32 Level;
    };
    // The second level begins at a distance of 1000 from the component, which is at the origin:
    // 999 still gives level 0, and exactly 1000 gives level 1. The viewers lie on different axes
    // because the distance counts, not one coordinate.
    const FRow Rows[] = {{{0, 0, 0}, 0}, {{999, 0, 0}, 0}, {{0, 1000, 0}, 1}, {{0, 0, 5000}, 1}};
    for (const FRow& R : Rows)
        EXPECT_EQ(Component->DetermineLODLevel(&R.Viewer), R.Level);
    // Without a viewer there is no distance to measure, and the most detailed level is used.
    EXPECT_EQ(Component->DetermineLODLevel(nullptr), 0);
}

TEST_F(ParticleLODTest, ANewLevelNextToAnotherScalesItsSpawnRate)
{
    FEmitterSpec Spec;
    Spec.Rate = 40.0f;
    UParticleSystem* System = MakeSystem(Spec);
    UParticleEmitter* Emitter = System->Emitters[0];
    // Fixes the setting of the existing level, next to which the new one is placed.
    Emitter->LODLevels[0]->LevelSetting = 0;
    // The result is the index of the new level, or -1 when no level was made, as for a setting
    // already in use or one above 100.
    EXPECT_EQ(Emitter->CreateLODLevel(75), 1);
    EXPECT_EQ(Emitter->CreateLODLevel(75), -1); // taken
    EXPECT_EQ(Emitter->CreateLODLevel(101), -1);
    // The new level spawns a quarter of the particles, 10 against 40. Level 0 keeps its rate, so
    // the scaling must work on a curve of the new level's own.
    EXPECT_FLOAT_EQ(Emitter->LODLevels[1]->RequiredModule->SpawnRate.Evaluate(0.0f), 10.0f);
    EXPECT_FLOAT_EQ(Emitter->LODLevels[0]->RequiredModule->SpawnRate.Evaluate(0.0f), 40.0f);
}

// ---------------------------------------------------------------------------

using ParticleComponentTest = FParticleTest;

// The step is not shortened at the end, so a warm-up may run a little over: 0.1 s takes four
// steps, or 0.128 s, and 3 s takes 94, since 3 / 0.032 = 93.75. A warm-up of exactly one step
// takes one.
TEST_F(ParticleComponentTest, WarmUpTicksInSteps)
{
    struct FRow
    {
        float Warmup;
        int32 Ticks;
    };
    // Elapsed 0, 0.032, 0.064 ... while below the warm-up.
    const FRow Rows[] = {{0.0f, 0}, {0.1f, 4}, {3.0f, 94}, {0.032f, 1}};
    for (const FRow& R : Rows)
    {
        int32 Ticks = 0;
        TArray<bool> Warming;
        // The hooks are in place before MakeComponent, because the warm-up runs while the
        // component is being made.
        FParticleSystemHooks& Hooks = GetParticleSystemHooks();
        Hooks.TickComponentTimers = [&](UParticleSystemComponent* C, float Dt)
        {
            EXPECT_TRUE(C->bWarmingUp);
            EXPECT_FLOAT_EQ(Dt, 0.032f);
            ++Ticks;
            return true;
        };
        Hooks.SetWarmupActive = [&](bool B) { Warming.push_back(B); };
        FEmitterSpec Spec;
        Spec.Rate = 10.0f;
        Spec.WarmupTime = R.Warmup;
        UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
        EXPECT_EQ(Ticks, R.Ticks) << R.Warmup;
        // The start and the end are both reported, even for a warm-up of 0 that takes no step.
        EXPECT_EQ(Warming, (TArray<bool>{true, false}));
        EXPECT_FALSE(Component->bWarmingUp);
        // Warm-up steps leave the component's own clock at zero.
        EXPECT_EQ(Component->AccumTickTime, 0.0f);
        EXPECT_EQ(GetNumPendingParticleUpdates(), 0); // no render data during warm-up
    }
}

TEST_F(ParticleComponentTest, AWarmedUpSystemStartsWithItsParticles)
{
    FEmitterSpec Spec;
    Spec.Rate = 10.0f;
    Spec.WarmupTime = 1.0f;
    UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
    // 32 steps of 0.032 s at 10 a second.
    EXPECT_EQ(Instance(Component)->ActiveParticles, 10);
}

TEST_F(ParticleComponentTest, AllEmittersCompleteAfterTheLastLoopAndTheEventFiresOnce)
{
    UParticleSystem* System = LoadContentSystem("PS_Burst.t3d");
    ASSERT_NE(System, nullptr);
    UParticleSystemComponent* Component = MakeComponent(System);
    int32 Finished = 0;
    int32 FirstComplete = 0;
    Component->OnSystemFinished = [&](UParticleSystemComponent*) { ++Finished; };
    // Runs far past the end, so that an event fired again on a later frame would be counted.
    // Frames are numbered from 1 because a FirstComplete of 0 means "not yet".
    for (int32 Frame = 1; Frame <= 30; ++Frame)
    {
        Component->Tick(0.25f);
        if (!FirstComplete && Component->AllEmittersComplete())
            FirstComplete = Frame;
    }
    // Three loops end at frame 12; the last burst's half-second lives end at frame 13.
    EXPECT_EQ(FirstComplete, 13);
    EXPECT_EQ(Finished, 1);
    EXPECT_FALSE(Component->bIsActive);
    EXPECT_TRUE(Component->bWasCompleted);
}

TEST_F(ParticleComponentTest, ResetParticlesEmptiesTheInstancesOrRemovesThem)
{
    FEmitterSpec Spec;
    Spec.Rate = 20.0f;
    UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
    RunFrames(Component, {0.5f});
    ASSERT_EQ(Instance(Component)->ActiveParticles, 10);
    // By default the instance stays and only its particles go; with true the instance itself is
    // removed as well.
    Component->ResetParticles();
    EXPECT_EQ(Instance(Component)->ActiveParticles, 0);
    EXPECT_EQ(Component->EmitterInstances.size(), 1u);
    Component->ResetParticles(true);
    EXPECT_TRUE(Component->EmitterInstances.empty());
    // Activating again makes them anew.
    Component->ActivateSystem();
    EXPECT_EQ(Component->EmitterInstances.size(), 1u);
    // The same ten as in the first run: the new instance takes nothing over from the old one.
    EXPECT_EQ(RunFrames(Component, {0.5f}), (TArray<int32>{10}));
}

TEST_F(ParticleComponentTest, DeactivatingStopsSpawningAndKillsWhenAsked)
{
    FEmitterSpec Spec;
    Spec.Rate = 20.0f;
    // Longer than the test runs, so that no particle dies of age and a steady count of ten can
    // only mean that spawning has stopped.
    Spec.Lifetime = 10.0f;
    UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
    RunFrames(Component, {0.5f});
    Component->DeactivateSystem();
    EXPECT_EQ(RunFrames(Component, {0.5f}), (TArray<int32>{10}));

    UParticleSystemComponent* Killing = MakeComponent(MakeSystem(Spec));
    RunFrames(Killing, {0.5f});
    // Set on the instance, which exists only once the component has been activated. The particles
    // then go within DeactivateSystem, without a further tick.
    Instance(Killing)->SetKillOnDeactivate(true);
    Killing->DeactivateSystem();
    EXPECT_EQ(Instance(Killing)->ActiveParticles, 0);
}

TEST_F(ParticleComponentTest, SetActiveSwitchesOnlyWhenTheStateChanges)
{
    FEmitterSpec Spec;
    Spec.Rate = 20.0f;
    Spec.Lifetime = 10.0f;
    Spec.WarmupTime = 0.5f; // each activation warms up: a second one would add particles
    auto* Component = Keep(ConstructObject<UParticleSystemComponent>());
    // Switched off before the template is set, so that the component is still inactive when the
    // test begins.
    Component->bAutoActivate = false;
    Component->SetTemplate(MakeSystem(Spec));
    ASSERT_FALSE(Component->bIsActive);
    Component->SetActive(false); // already off
    // A call that changes nothing must not leave the mark of a real deactivation.
    EXPECT_FALSE(Component->bWasDeactivated);
    Component->SetActive(true);
    ASSERT_TRUE(Component->bIsActive);
    ASSERT_NE(Instance(Component), nullptr);
    // The warm-up takes 16 steps of 0.032 s at 20 a second: 10.24 particles are due, so ten are
    // spawned.
    const int32 Warmed = Instance(Component)->ActiveParticles;
    EXPECT_GT(Warmed, 0);
    Component->SetActive(true); // already on
    EXPECT_EQ(Instance(Component)->ActiveParticles, Warmed);
    Component->SetActive(false);
    EXPECT_FALSE(Component->bIsActive);
    EXPECT_TRUE(Component->bWasDeactivated);
}

TEST_F(ParticleComponentTest, SetDisp2SetsDisplayThenHiddenPauseAndAFadeRequestGoesToItsSlot)
{
    UParticleSystemComponent* Component = MakeComponent(MakeSystem(FEmitterSpec()));
    // The last row has both values false, which shows that the pause flag is kept as given and is
    // not simply the opposite of the display flag.
    const struct
    {
        bool bDisplay;
        bool bPause;
    } Cases[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& C : Cases)
    {
        Component->SetDisp2(C.bDisplay, C.bPause);
        EXPECT_EQ(Component->IsDisp(), C.bDisplay) << C.bDisplay << C.bPause;
        EXPECT_EQ(Component->bHiddenPause, C.bPause) << C.bDisplay << C.bPause;
    }

    // The request does its work through the hook alone, so it has to cope with a slot that nobody
    // filled.
    Component->RequestFade(); // an empty slot: nothing
    TArray<UParticleSystemComponent*> Asked;
    GetParticleSystemHooks().FadeEmitters = [&](UParticleSystemComponent* C) { Asked.push_back(C); };
    Component->RequestFade();
    EXPECT_EQ(Asked, (TArray<UParticleSystemComponent*>{Component}));
    EXPECT_TRUE(Component->bIsActive); // a fade neither stops nor hides
    EXPECT_FALSE(Component->bWasDeactivated);
}

TEST_F(ParticleComponentTest, AnEmitterWithoutLevelsMakesNoInstanceAndCompletesAtOnce)
{
    auto* System = Keep(ConstructObject<UParticleSystem>());
    auto* Bare = ConstructObject<UParticleSpriteEmitter>(System);
    // The second way to be unusable: this emitter has a level, but the level was given no required
    // module.
    auto* NoRequired = ConstructObject<UParticleSpriteEmitter>(System);
    NoRequired->LODLevels.push_back(ConstructObject<UParticleLODLevel>(NoRequired));
    System->Emitters = {Bare, NoRequired};
    FLogCapture Warnings;
    UParticleSystemComponent* First = MakeComponent(System);
    UParticleSystemComponent* Second = MakeComponent(System);
    // An emitter without an instance keeps a null entry, so that the indices still match the
    // system's emitters. Code that walks the array has to check for null, as the tick below must.
    EXPECT_EQ(First->EmitterInstances, (TArray<FParticleEmitterInstance*>{nullptr, nullptr}));
    EXPECT_TRUE(First->AllEmittersComplete());
    Second->Tick(0.1f);
    // Two components each meet both emitters, which makes four attempts but two warnings.
    EXPECT_EQ(int32(Warnings.Lines.size()), 2) << "warned once per emitter";
}

// The world ticks the particle components attached to its actors once a
// frame, an emitter actor's as any other's.
TEST_F(ParticleComponentTest, TheWorldTicksEveryActorsAttachedParticleComponentOnce)
{
    UParticleSystem* System = LoadContentSystem("PS_Burst.t3d");
    ASSERT_NE(System, nullptr);
    UWorld* World = Keep(ConstructObject<UWorld>());
    AActor* Plain = World->SpawnActor<AActor>();
    ASSERT_NE(Plain, nullptr);
    UParticleSystemComponent* Attached = MakeComponent(System);
    UParticleSystemComponent* Loose = MakeComponent(System);
    Plain->AttachComponent(Attached);
    AEmitter* Emitter = World->SpawnActor<AEmitter>();
    Emitter->SetTemplate(System, false);
    // The loose component is activated too, so that its clock can stay at zero only because nobody
    // ticked it.
    for (UParticleSystemComponent* C : {Attached, Loose, Emitter->ParticleSystemComponent})
        C->ActivateSystem();
    World->Tick(0.25f);
    // A component ticked twice in the frame would show 0.5 here.
    EXPECT_FLOAT_EQ(Attached->AccumTickTime, 0.25f);
    EXPECT_FLOAT_EQ(Emitter->ParticleSystemComponent->AccumTickTime, 0.25f);
    EXPECT_EQ(Loose->AccumTickTime, 0.0f) << "a component of no actor is its user's to tick";
    World->CleanupWorld();
}

// The actor's component refresh moves its components with it, except one
// that its user places in the world.
TEST_F(ParticleComponentTest, AComponentKeepingItsOwnPlacementStaysWhereItsUserPutIt)
{
    UWorld* World = Keep(ConstructObject<UWorld>());
    AActor* Owner = World->SpawnActor(AActor::StaticClass(), NAME_None, FVector(10.0f, 0.0f, 0.0f), FRotator());
    ASSERT_NE(Owner, nullptr);
    // No template is needed, as the test looks only at the transforms.
    UParticleSystemComponent* Follows = MakeComponent(nullptr);
    UParticleSystemComponent* Placed = MakeComponent(nullptr);
    Placed->bKeepsOwnPlacement = true;
    Owner->AttachComponent(Follows);
    Owner->AttachComponent(Placed);
    Placed->SetTransformAndUpdate(FTranslationMatrix(FVector(0.0f, 500.0f, 0.0f)));
    // Written straight into the field; the components follow when ForceUpdateComponents runs
    // below.
    Owner->Location = FVector(20.0f, 0.0f, 0.0f);
    // Covers the refresh of transforms alone and the full one, since either could overwrite the
    // component's own placement.
    for (const bool bTransformOnly : {true, false})
    {
        Owner->ForceUpdateComponents(false, bTransformOnly);
        EXPECT_EQ(Follows->LocalToWorld.GetOrigin(), FVector(20.0f, 0.0f, 0.0f));
        EXPECT_EQ(Placed->LocalToWorld.GetOrigin(), FVector(0.0f, 500.0f, 0.0f));
    }
    World->CleanupWorld();
}

TEST_F(ParticleComponentTest, AnEmitterActorIsDestroyedWhenItsSystemFinishes)
{
    UParticleSystem* System = LoadContentSystem("PS_Burst.t3d");
    ASSERT_NE(System, nullptr);
    UWorld* World = Keep(ConstructObject<UWorld>());
    AEmitter* Kept = World->SpawnActor<AEmitter>();
    AEmitter* Gone = World->SpawnActor<AEmitter>();
    Kept->SetTemplate(System, false);
    // The second argument asks for the actor to be destroyed once its system finishes; the other
    // actor keeps false.
    Gone->SetTemplate(System, true);
    // This system completes on its 13th frame of 0.25 s, so after 12 frames the actor must still
    // be there. The loop also stops early if the actor is marked, and the next check then fails.
    for (int32 Frame = 0; Frame < 12 && !Gone->bDeleteMe; ++Frame)
        World->Tick(0.25f);
    EXPECT_FALSE(Gone->bDeleteMe);
    World->Tick(0.25f);
    EXPECT_TRUE(Gone->bDeleteMe);
    EXPECT_FALSE(Kept->bDeleteMe);
    EXPECT_FALSE(Kept->bCurrentlyActive);
}

TEST_F(ParticleComponentTest, ARetiredTemplateStaysUntilTheRenderingThreadPassedItsFence)
{
    UParticleSystem* System = MakeSystem(FEmitterSpec());
    // Taken off the root set and out of the fixture's list, so that nothing but the retirement can
    // keep the template alive.
    System->RemoveFromRoot();
    Rooted.erase(std::remove(Rooted.begin(), Rooted.end(), System), Rooted.end());
    // After a collection the pointer may no longer be followed. Looking up the old index and
    // comparing addresses works without touching the object.
    const int32 Index = System->GetIndex();

    StartRenderingThread(nullptr);
    std::atomic<bool> bRelease{false};
    // Holds the rendering thread in a loop, so that it cannot reach the fence set by the
    // retirement. The command reads bRelease by reference and must have ended before the variable
    // goes out of scope.
    ENQUEUE_UNIQUE_RENDER_COMMAND(HoldRendering,
                                  [&]
                                  {
                                      while (!bRelease)
                                          std::this_thread::yield();
                                  });
    RetireParticleTemplate(System);
    EXPECT_TRUE(IsParticleTemplateFenced(System));
    UObject::CollectGarbage();
    EXPECT_EQ(UObject::GetIndexedObject(Index), System) << "kept while render data may be read";
    // Has to come before the flush, which waits for the commands queued so far and would otherwise
    // never return.
    bRelease = true;
    FlushRenderingCommands();
    StopRenderingThread();
    // The result is the number of templates still waiting. This update also takes the root flag
    // off the template, which lets the collection below free it.
    EXPECT_EQ(UpdateParticleTemplateFence(), 0);
    EXPECT_FALSE(System->HasAnyFlags(RF_RootSet));
    UObject::CollectGarbage();
    EXPECT_NE(UObject::GetIndexedObject(Index), System);
}

// A component and its template that one collection frees together: the
// component's retirement of the template cannot keep it, so none is left
// behind pointing at freed memory, and the next fence update runs clean.
TEST_F(ParticleComponentTest, ATemplateFreedWithItsComponentLeavesNoRetirementBehind)
{
    UParticleSystem* System = MakeSystem(FEmitterSpec());
    UParticleSystemComponent* Component = MakeComponent(System);
    // Both leave the root set together, so that a single collection finds the two of them
    // unreachable.
    for (UObject* Obj : {static_cast<UObject*>(System), static_cast<UObject*>(Component)})
    {
        Obj->RemoveFromRoot();
        Rooted.erase(std::remove(Rooted.begin(), Rooted.end(), Obj), Rooted.end());
    }
    const int32 Index = System->GetIndex();
    // The rendering thread is still busy when the collection runs.
    StartRenderingThread(nullptr);
    // A sleep ends by itself, unlike a wait for a flag, so the collection cannot hang here even if
    // it waits for the rendering thread.
    ENQUEUE_UNIQUE_RENDER_COMMAND(BusyRendering,
                                  [] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
    UObject::CollectGarbage();
    EXPECT_NE(UObject::GetIndexedObject(Index), System) << "freed with its component";
    FlushRenderingCommands();
    StopRenderingThread();
    // An entry left behind for the freed template would still be counted here.
    EXPECT_EQ(UpdateParticleTemplateFence(), 0);
}

// ---------------------------------------------------------------------------

using ParticleContentTest = FParticleTest;

TEST_F(ParticleContentTest, TheContentSystemsLoadAndMakeTheirKinds)
{
    struct FRow
    {
        const char* File;
        int32 LODLevels;
        // Kinds are told apart by the address of their static type record, so the check needs no
        // names.
        const FParticleEmitterInstanceType* Kind;
    };
    const FRow Rows[] = {
        {"PS_Sprite.t3d", 1, &FParticleSpriteEmitterInstance::StaticType},
        {"PS_Burst.t3d", 1, &FParticleSpriteEmitterInstance::StaticType},
        {"PS_TwoLevelLOD.t3d", 2, &FParticleSpriteEmitterInstance::StaticType},
        {"PS_SubUV.t3d", 1, &FParticleSpriteSubUVEmitterInstance::StaticType},
        {"PS_Mesh.t3d", 1, &FParticleMeshEmitterInstance::StaticType},
    };
    for (const FRow& R : Rows)
    {
        UParticleSystem* System = LoadContentSystem(R.File);
        ASSERT_NE(System, nullptr) << R.File;
        ASSERT_EQ(System->Emitters.size(), 1u);
        EXPECT_EQ(System->GetLODLevelCount(), R.LODLevels) << R.File;
        UParticleSystemComponent* Component = MakeComponent(System);
        ASSERT_NE(Instance(Component), nullptr) << R.File;
        EXPECT_EQ(Instance(Component)->Type(), R.Kind) << R.File;
        // IsA also accepts the types further up the chain, which ends in the engine's root kind.
        EXPECT_TRUE(Instance(Component)->IsA(&FParticleEmitterInstance::StaticType));
    }
}

TEST_F(ParticleContentTest, TheSpriteSystemRisesFadesAndGrowsOverLife)
{
    UParticleSystem* System = LoadContentSystem("PS_Sprite.t3d");
    ASSERT_NE(System, nullptr);
    UParticleSystemComponent* Component = MakeComponent(System);
    // Ten steps of 0.1 s at 20 a second give 20 particles, and none of them has reached the end of
    // its life yet.
    RunFrames(Component, TArray<float>(10, 0.1f));
    FParticleEmitterInstance* Inst = Instance(Component);
    EXPECT_EQ(Inst->ActiveParticles, 20);
    for (int32 I = 0; I < Inst->ActiveParticles; ++I)
    {
        const FBaseParticle& P = *Inst->GetParticle(I);
        // The curves can be followed from the relative time alone. Halfway through its life a
        // particle has alpha 0.5, green 0.75 and size 12; at the end alpha is 0, green 0.5 and
        // size 16.
        const float Life = P.RelativeTime;
        EXPECT_NEAR(P.Color.A, 1.0f - Life, 1e-4f);
        EXPECT_NEAR(P.Color.G, 1.0f - 0.5f * Life, 1e-4f);
        EXPECT_NEAR(P.Size.X, 8.0f * (1.0f + Life), 1e-3f);
        // The start velocity is drawn from a range, so only its bounds can be checked.
        EXPECT_GE(P.Velocity.Z, 40.0f);
        EXPECT_LE(P.Velocity.Z, 60.0f);
    }
}

TEST_F(ParticleContentTest, AnUnknownModuleClassIsALoadErrorNamingIt)
{
    std::string Text = ReadContent("PS_Burst.t3d");
    // The space at the end keeps the search from matching a longer class name that starts the same
    // way. If the text were missing, replace would throw, so the test cannot go on with an
    // unchanged file.
    const std::string From = "Class=ParticleModuleSize ";
    Text.replace(Text.find(From), From.size(), "Class=ParticleModuleSparkle ");
    FString Error;
    EXPECT_EQ(ImportText(Text, &Error), nullptr);
    EXPECT_NE(Error.ToUtf8().find("ParticleModuleSparkle"), std::string::npos) << Error.ToUtf8();
}

// ---------------------------------------------------------------------------

// A base of our own under the engine's sub-UV kind: its overrides must run.
class FLoggingInstanceBase : public FParticleEmitterInstance
{
    // Names this type and its parent, which gives IsA an unbroken chain from the kinds built on
    // top of this class.
    DECLARE_PARTICLEEMITTERINSTANCE_TYPE("FLoggingInstanceBase", &FParticleEmitterInstance::StaticType)
public:
    void Tick(float DeltaTime, bool bSuppressSpawning) override
    {
        Log.push_back("tick");
        FParticleEmitterInstance::Tick(DeltaTime, bSuppressSpawning);
    }
    void PostSpawn(FBaseParticle* Particle, float Interp, float SpawnTime) override
    {
        Log.push_back("post-spawn");
        FParticleEmitterInstance::PostSpawn(Particle, Interp, SpawnTime);
    }
    // Asks for 12 bytes in each particle. A kind built on this class has to put its own payload
    // behind them.
    uint32 RequiredBytes() const override { return 12; }
    // Holds the calls in the order they came, each noted before the engine's version runs.
    TArray<std::string> Log;
};
using FLoggingSubUVInstance = TParticleSpriteSubUVEmitterInstance<FLoggingInstanceBase>;

using ParticleKindTest = FParticleTest;

TEST_F(ParticleKindTest, TheSubUVKindOverAnotherBaseRunsThatBasesOverrides)
{
    // Set before the component is made, since that is when its emitter instances are created.
    GetParticleSystemHooks().CreateSpriteInstance = [](UParticleEmitter*, UParticleSystemComponent*)
    { return new FLoggingSubUVInstance(); };
    FEmitterSpec Spec;
    Spec.Bursts = {{2, -1, 0.0f}};
    Spec.InterpolationMethod = PSUVIM_Linear;
    UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
    // The cast holds because the hook above creates exactly this class.
    auto* Inst = static_cast<FLoggingSubUVInstance*>(Instance(Component));
    Component->Tick(0.1f);
    // One tick, then one call for each of the burst's two particles.
    EXPECT_EQ(Inst->Log, (TArray<std::string>{"tick", "post-spawn", "post-spawn"}));
    // The base's bytes come first, then the 20-byte sub-UV payload.
    EXPECT_EQ(Inst->SubUVDataOffset, int32(sizeof(FBaseParticle)) + 12);
    EXPECT_EQ(Inst->ParticleSize, int32(sizeof(FBaseParticle)) + 12 + 20 + 0);
    // The type chain: this kind, its base, the engine root.
    const FParticleEmitterInstanceType* Type = Inst->Type();
    EXPECT_EQ(std::u16string(Type->Name), u"FParticleSpriteSubUVEmitterInstance");
    EXPECT_EQ(Type->Super, &FLoggingInstanceBase::StaticType);
    EXPECT_TRUE(Inst->IsA(&FParticleEmitterInstance::StaticType));
    // The engine's sprite kind is another branch of the tree: this instance has the logging class
    // between itself and the root.
    EXPECT_FALSE(Inst->IsA(&FParticleSpriteEmitterInstance::StaticType));
    // The record returned belongs to the caller, so it goes straight into a unique_ptr.
    std::unique_ptr<FDynamicEmitterDataBase> Data(Inst->GetDynamicData(false));
    ASSERT_NE(Data, nullptr);
    EXPECT_EQ(Data->EmitterType, DET_SubUV);
}

TEST_F(ParticleKindTest, SubUVParticlesStepThroughTheSheetOverTheirLife)
{
    UParticleSystem* System = LoadContentSystem("PS_SubUV.t3d");
    ASSERT_NE(System, nullptr);
    UParticleSystemComponent* Component = MakeComponent(System);
    auto* Inst = static_cast<FParticleSpriteSubUVEmitterInstance*>(Instance(Component));
    RunFrames(Component, TArray<float>(5, 0.125f));
    ASSERT_GT(Inst->ActiveParticles, 0);
    for (int32 I = 0; I < Inst->ActiveParticles; ++I)
    {
        FBaseParticle* P = Inst->GetParticle(I);
        const FSubUVSpritePayload& Sub = *Inst->GetSubUVPayload(P);
        // The sheet has 2 x 2 images, taken row by row. A relative time of 0.6 gives int(2.4) = 2,
        // which is column 0 of row 1. Min keeps a particle at exactly 1.0 on the last image, 3.
        const int32 Image = Min(int32(P->RelativeTime * 4.0f), 3);
        EXPECT_EQ(Sub.ImageH, float(Image % 2)) << P->RelativeTime;
        EXPECT_EQ(Sub.ImageV, float(Image / 2)) << P->RelativeTime;
    }
    std::unique_ptr<FDynamicEmitterDataBase> Data(Inst->GetDynamicData(false));
    auto* SubUV = static_cast<FDynamicSubUVEmitterData*>(Data.get());
    // Fills the draw order and the vertex data that the checks below read, so it has to run first.
    // It returns the number of particles written.
    ASSERT_EQ(SubUV->FillVertices(nullptr), Inst->ActiveParticles);
    EXPECT_EQ(SubUV->DrawOrder.size(), size_t(Inst->ActiveParticles));
    // Four corners for each particle, at 88 bytes a vertex.
    EXPECT_EQ(SubUV->VertexData.size(), size_t(Inst->ActiveParticles) * 4 * 88);
    // The first particle's corners lie inside its sub-image's quarter of the sheet.
    const auto* V = reinterpret_cast<const FParticleSpriteSubUVVertex*>(SubUV->VertexData.data());
    // The first quad belongs to the particle named first in the draw order, which need not be
    // particle 0.
    const FSubUVSpritePayload& Sub = *Inst->GetSubUVPayload(Inst->GetParticle(SubUV->DrawOrder[0]));
    // One image spans half the sheet. In column 1 the left edge is at 0.5, and in row 1 the lower
    // edge is at 1 * 0.5 + 0.5 = 1.
    EXPECT_EQ(V[0].Tex_U, Sub.ImageH * 0.5f);
    EXPECT_EQ(V[2].Tex_V, Sub.ImageV * 0.5f + 0.5f);
    EXPECT_EQ(V[1].SizeU, 0.5f);
}

TEST_F(ParticleKindTest, SpriteRenderDataCopiesTheLiveParticles)
{
    FEmitterSpec Spec;
    Spec.Bursts = {{3, -1, 0.0f}};
    Spec.Duration = 10.0f;
    UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
    Component->Tick(0.1f);
    FParticleEmitterInstance* Inst = Instance(Component);
    std::unique_ptr<FDynamicEmitterDataBase> Data(Inst->GetDynamicData(false));
    ASSERT_NE(Data, nullptr);
    ASSERT_EQ(Data->EmitterType, DET_Sprite);
    auto* Sprite = static_cast<FDynamicSpriteEmitterData*>(Data.get());
    EXPECT_EQ(Sprite->Source.ActiveParticleCount, 3);
    EXPECT_EQ(Sprite->Source.ParticleStride, Inst->ParticleStride);
    // A copy: changing the instance leaves the record as it was.
    Inst->GetParticle(0)->Size = FVector(99, 99, 99);
    // Still the size the particles were spawned with. The render side can read this record while
    // the instance goes on changing.
    EXPECT_EQ(Sprite->Source.GetParticle(0).Size, FVector(4, 4, 4));
    ASSERT_EQ(Sprite->FillVertices(nullptr), 3);
    const auto* V = reinterpret_cast<const FParticleSpriteVertex*>(Sprite->VertexData.data());
    EXPECT_EQ(V[1].Tex_U, 1.0f);
    EXPECT_EQ(V[3].Tex_V, 1.0f);
    // Each sprite is a quad of two triangles, so three sprites take 3 * 6 indices.
    EXPECT_EQ(Sprite->IndexData.size(), 18u);

    // Nothing is handed over without particles or with the level disabled.
    Inst->KillParticlesForced();
    EXPECT_EQ(Inst->GetDynamicData(false), nullptr);
}

TEST_F(ParticleKindTest, AxisLockModesFaceTheirAxis)
{
    const FVector CameraRight(0, 1, 0), CameraUp(0, 0, 1);
    struct FRow
    {
        uint8 Mode;
        FVector Facing;
    };
    const FRow Rows[] = {
        {EPAL_X, {1, 0, 0}},           {EPAL_Y, {0, 1, 0}},           {EPAL_Z, {0, 0, 1}},
        {EPAL_NEGATIVE_X, {-1, 0, 0}}, {EPAL_NEGATIVE_Y, {0, -1, 0}}, {EPAL_NEGATIVE_Z, {0, 0, -1}},
    };
    for (const FRow& R : Rows)
    {
        FVector Right, Up;
        GetParticleAxisLockValues(R.Mode, CameraRight, CameraUp, Right, Up);
        // ^ is the cross product and | the dot product. Right and up must be perpendicular, and
        // their cross product must point along the locked axis with the right sign; swapping the
        // two would turn the sprite round.
        EXPECT_EQ(Right ^ Up, R.Facing) << int(R.Mode);
        EXPECT_EQ(Right | Up, 0.0f);
    }
    FVector Right, Up;
    // Without a lock the camera's own axes come back unchanged, so the sprite faces the viewer.
    GetParticleAxisLockValues(EPAL_NONE, CameraRight, CameraUp, Right, Up);
    EXPECT_EQ(Right, CameraRight);
    EXPECT_EQ(Up, CameraUp);
}

TEST_F(ParticleKindTest, MeshParticlesArePlacedByLocationRotationAndSize)
{
    UParticleSystem* System = LoadContentSystem("PS_Mesh.t3d");
    ASSERT_NE(System, nullptr);
    auto* Mesh = Keep(ConstructObject<UStaticMesh>());
    // The smallest mesh that can be drawn: one triangle in one section.
    FStaticMeshLODModel LOD;
    LOD.Vertices.resize(3);
    LOD.Vertices[1].Position = FVector(1, 0, 0);
    LOD.Vertices[2].Position = FVector(0, 1, 0);
    LOD.Indices = {0, 1, 2};
    LOD.Sections.push_back({0, 1, 0});
    Mesh->LODModels.push_back(LOD);
    auto* TypeData = Cast<UParticleModuleTypeDataMesh>(System->Emitters[0]->LODLevels[0]->TypeDataModule);
    ASSERT_NE(TypeData, nullptr);
    // Set before the component is made, so that its instance starts out with this mesh.
    TypeData->Mesh = Mesh;
    UParticleSystemComponent* Component = MakeComponent(System);
    RunFrames(Component, {0.5f});
    auto* Inst = Instance(Component);
    ASSERT_GT(Inst->ActiveParticles, 0);
    std::unique_ptr<FDynamicEmitterDataBase> Data(Inst->GetDynamicData(false));
    ASSERT_NE(Data, nullptr);
    ASSERT_EQ(Data->EmitterType, DET_Mesh);
    auto* MeshData = static_cast<FDynamicMeshEmitterData*>(Data.get());
    ASSERT_NE(MeshData->Mesh, nullptr);
    EXPECT_EQ(MeshData->Mesh->NumVertices, 3u);
    // Rotation data is stored in the particle's payload, behind the base record, so its offset
    // cannot be 0.
    EXPECT_GT(MeshData->MeshRotationOffset, 0);
    const FMatrix M = MeshData->GetParticleTransform(0);
    EXPECT_EQ(M.GetOrigin(), Inst->GetParticle(0)->Location);
    EXPECT_NEAR(M.GetAxis(0).Size(), 1.0f, 1e-4f); // unit size
    // Without a mesh there is nothing to draw.
    TypeData->Mesh = nullptr;
    // The mesh is looked up again on each call, so clearing it takes effect at once, even with
    // particles alive.
    EXPECT_EQ(Inst->GetDynamicData(false), nullptr);
}
} // namespace

namespace
{
using ParticleBadInputTest = FParticleTest;

// Values no effect means (from a damaged or hand-written asset) stay bounded.
TEST_F(ParticleBadInputTest, ExtremeValuesNeitherHangNorOverflow)
{
    FLogCapture Warnings;
    {
        // Loops far shorter than a frame: the whole ones pass at once.
        FEmitterSpec Spec;
        Spec.Rate = 1.0f;
        Spec.Duration = 1e-6f;
        Spec.Loops = 0;
        UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
        // Three seconds hold about three million loops of a microsecond. Passing them one by one
        // would stall the frame, and the time left afterwards must still lie within a loop.
        Component->Tick(3.0f);
        EXPECT_GE(Instance(Component)->EmitterTime, 0.0f);
        EXPECT_LT(Instance(Component)->EmitterTime, 1e-5f);
        Spec.Loops = 5;
        UParticleSystemComponent* Finite = MakeComponent(MakeSystem(Spec));
        Finite->Tick(3.0f);
        // Far more loops fit into the step than the emitter has, so the count must stop at its
        // limit.
        EXPECT_EQ(Instance(Finite)->LoopCount, 5);
    }
    {
        // A rate past what an instance holds spawns nothing.
        FEmitterSpec Spec;
        Spec.Rate = 3e38f;
        // The rate alone asks for 3e38 particles, far more than an int32 can hold, so the amount
        // has to be checked before it is converted.
        Spec.Bursts = {{2000000000, -1, 0.0f}};
        UParticleSystemComponent* Component = MakeComponent(MakeSystem(Spec));
        Component->Tick(1.0f);
        EXPECT_EQ(Instance(Component)->ActiveParticles, 0);
    }
    {
        // A warm-up of hours is cut to a minute (1875 steps).
        int32 Ticks = 0;
        GetParticleSystemHooks().TickComponentTimers = [&](UParticleSystemComponent*, float)
        {
            ++Ticks;
            return true;
        };
        FEmitterSpec Spec;
        Spec.WarmupTime = 1e30f;
        // The component itself is not needed: the warm-up has already run when MakeComponent
        // returns. 60 / 0.032 gives the 1875 steps.
        MakeComponent(MakeSystem(Spec));
        EXPECT_EQ(Ticks, 1875);
        EXPECT_TRUE(Warnings.Contains("warms up"));
        // The hook refers to the local Ticks, so it has to go before this block ends and the next
        // one ticks a component.
        GetParticleSystemHooks() = FParticleSystemHooks();
    }
    {
        // Sheets of absurd size are cut to 1024 x 1024 images; a NaN life stays on the sheet.
        FEmitterSpec Spec;
        Spec.Bursts = {{2, -1, 0.0f}};
        Spec.InterpolationMethod = PSUVIM_Linear;
        UParticleSystem* System = MakeSystem(Spec);
        UParticleModuleRequired* Required = System->Emitters[0]->LODLevels[0]->RequiredModule;
        // The product of the two counts would be 2^60, which overflows an int32 unless each is cut
        // first.
        Required->SubImages_Horizontal = 1 << 30;
        Required->SubImages_Vertical = 1 << 30;
        UParticleSystemComponent* Component = MakeComponent(System);
        Component->Tick(0.1f);
        auto* Inst = static_cast<FParticleSpriteSubUVEmitterInstance*>(Instance(Component));
        Inst->GetParticle(0)->RelativeTime = std::numeric_limits<float>::quiet_NaN();
        // A step of zero length works out the image again without ageing the particle. NaN is not
        // greater than one, so the particle is not taken for dead.
        Component->Tick(0.0f);
        const FSubUVSpritePayload& Sub = *Inst->GetSubUVPayload(Inst->GetParticle(0));
        // Any comparison with NaN is false, so these bounds also fail if the NaN reaches the image
        // position.
        EXPECT_GE(Sub.ImageH, 0.0f);
        EXPECT_LE(Sub.ImageH, float(MaxSubImages - 1));
        EXPECT_LE(Sub.ImageV, float(MaxSubImages - 1));
        int32 Across, Down;
        GetSubImageCounts(*Required, Across, Down);
        EXPECT_EQ(Across * Down, MaxSubImages * MaxSubImages);
    }
}
} // namespace

namespace
{
using ParticleFactoryTest = FParticleTest;

TEST_F(ParticleFactoryTest, TheTrailFactoryTakesTheLayoutItsSlotChooses)
{
    struct FRow
    {
        bool bExtended;
        size_t Elements;
        uint32 Stride;
    };
    // The extended layout has one element more, a coordinate pair of two floats, which takes the
    // stride from 64 to 72.
    const FRow Rows[] = {{false, 6, 64}, {true, 7, 72}};
    for (const FRow& R : Rows)
    {
        // Set before InitRHI, so that the factory finds the answer when it builds its layout.
        GetParticleSystemHooks().UsesExtendedTrailVertex = [&] { return R.bExtended; };
        FParticleBeamTrailVertexFactory Factory;
        Factory.InitRHI();
        EXPECT_EQ(Factory.UsesExtendedLayout(), R.bExtended);
        EXPECT_EQ(Factory.GetElements().size(), R.Elements);
        EXPECT_EQ(Factory.GetStride(), R.Stride);
        // The third texture coordinate pair sits at 64 in the extended layout only.
        EXPECT_EQ(Factory.HasElement(VEU_TextureCoordinate, 2), R.bExtended);
        // Released within the loop, while the factory still exists; the next row builds a new one.
        Factory.ReleaseRHI();
    }
    // An empty slot must give the standard layout. Clearing it also drops the lambda that refers
    // to the loop's row.
    GetParticleSystemHooks().UsesExtendedTrailVertex = nullptr;
    FParticleBeamTrailVertexFactory Engine;
    Engine.InitRHI();
    EXPECT_FALSE(Engine.UsesExtendedLayout());
    Engine.ReleaseRHI();
}

// Neither factory is initialised here: stride and elements are known from construction. The sub-UV
// vertex has three elements more, and its 88 bytes agree with the vertex data checked for the
// sub-UV system.
TEST_F(ParticleFactoryTest, SpriteVerticesAreTheEngineSizes)
{
    FParticleVertexFactory Sprite;
    FParticleSubUVVertexFactory SubUV;
    EXPECT_EQ(Sprite.GetStride(), 64u);
    EXPECT_EQ(SubUV.GetStride(), 88u);
    EXPECT_EQ(Sprite.GetElements().size(), 6u);
    EXPECT_EQ(SubUV.GetElements().size(), 9u);
}
} // namespace
