/*
 * Checks the game's steps in the particle system: ticking, warm-up, LOD, spawning, timers, script
 * natives and the status tint of skeletal meshes. The fixture sets a logging manager as the effect
 * hook and installs the hook table; some tests swap in FLoggingDefaults to get the engine's own
 * answers for comparison. Both objects are reached through a global pointer, so they must stay
 * alive while a component can still tick. Most tests build a small system, tick it by hand in
 * fixed frames and compare particle counts with rate x time.
 */
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"
#include "Development/Src/VFX/Particle/VFXSubUVEmitterInstance.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "EngineHooks/Integration/ParticleComponentNatives.h"
#include "EngineHooks/Integration/ParticleGameSteps.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/ParticleRender.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"
#include "Platform/Render/RenderingThread.h"
#include "Platform/Render/Scene.h"
#include "Tests/Development/Src/VFX/Particle/VFXTestKit.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The manager with a log of the calls the tests look at.
class FLoggingManager : public CVFXManager
{
public:
    FLoggingManager() : CVFXManager(false) {}
    // Counts the call and passes it on, so logging leaves the manager's behaviour as it is.
    int32 TickComponentTimers(UParticleSystemComponent* Component, float DeltaSeconds) override
    {
        ++TimerTicks;
        return CVFXManager::TickComponentTimers(Component, DeltaSeconds);
    }
    // Records the on and off calls in order, which lets a test see that a warm-up is bracketed.
    void SetWarmupActive(int32 bActive) override
    {
        WarmupBrackets.push_back(bActive);
        CVFXManager::SetWarmupActive(bActive);
    }
    void SetEmitterInstanceMark(FParticleEmitterInstance* Instance, int32 Mark) override
    {
        Marks.push_back(Mark);
        CVFXManager::SetEmitterInstanceMark(Instance, Mark);
    }
    // While RaisedBurst is above 0, the burst count is lifted to at least that number before the
    // manager sees it. At 0 the count passes through unchanged.
    float GetExtraSpawnCount(FParticleEmitterInstance* Instance, float* Rate, int32* Burst) override
    {
        if (RaisedBurst > 0)
            *Burst = Max(*Burst, RaisedBurst);
        return CVFXManager::GetExtraSpawnCount(Instance, Rate, Burst);
    }
    int32 TimerTicks = 0;
    std::vector<int32> WarmupBrackets;
    std::vector<int32> Marks;
    int32 RaisedBurst = 0;
};

// The bare hook object: every operation gives the engine's answer.
class FLoggingDefaults : public CVFXAbstractClass
{
public:
    // The answer 1 lets the component's tick go on; the manager answers 0 for a held component.
    int32 TickComponentTimers(UParticleSystemComponent*, float) override
    {
        ++TimerTicks;
        return 1;
    }
    int32 TimerTicks = 0;
};

class ParticleGameStepsTest : public FVFXTest
{
protected:
    // The manager becomes the current hook before the hook table is filled, so no step can run
    // without one.
    void SetUp() override
    {
        FVFXTest::SetUp();
        Manager = std::make_unique<FLoggingManager>();
        SetVFXHook(Manager.get());
        Particle_InstallHooks(GetParticleSystemHooks());
    }
    void TearDown() override
    {
        // The global pointer and the hook table are cleared before the manager is destroyed, so
        // nothing can call into a freed object.
        SetVFXHook(nullptr);
        GetParticleSystemHooks() = FParticleSystemHooks();
        Manager.reset();
        FVFXTest::TearDown();
    }
    std::unique_ptr<FLoggingManager> Manager;
};

FParticleBurst Burst(int32 Count, float Time)
{
    FParticleBurst B;
    B.Count = Count;
    B.Time = Time;
    return B;
}

// What an engine particle system does over a run, frame by frame: counts,
// positions, bounds, LOD and the render data handed over.
std::string RecordRun(UParticleSystemComponent* Component, int32 Frames, float Delta)
{
    std::ostringstream Out;
    // Nine significant digits tell any two different float values apart, so equal texts mean equal
    // positions and times.
    Out.precision(9);
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        Component->Tick(Delta);
        Out << "f" << Frame << " lod" << Component->LODLevel << " t" << Component->AccumTickTime;
        for (FParticleEmitterInstance* Instance : Component->EmitterInstances)
        {
            // An emitter slot can be null and then adds nothing to the record.
            if (!Instance)
                continue;
            Out << " n" << Instance->ActiveParticles << " left" << Instance->SpawnFraction;
            for (int32 I = 0; I < Instance->ActiveParticles; ++I)
            {
                const FBaseParticle* P = Instance->GetParticle(I);
                Out << " (" << P->Location.X << "," << P->Location.Y << "," << P->Location.Z << ","
                    << P->RelativeTime << ")";
            }
        }
        // The caller owns the data made here; the unique_ptr frees it each frame. A null result is
        // written as 0 emitters.
        std::unique_ptr<FParticleDynamicData> Data(Component->CreateDynamicData());
        Out << " data" << (Data ? Data->DynamicEmitterDataArray.size() : 0);
        if (Data)
            for (const auto& E : Data->DynamicEmitterDataArray)
                Out << " type" << int32(E->EmitterType);
        Out << "\n";
    }
    return Out.str();
}
} // namespace

// ---- Engine defaults ----

TEST_F(ParticleGameStepsTest, EngineDefaultHookRecordsTheSameAsNoGameSteps)
{
    struct FCase
    {
        const char* Name;
        FEmitterSpec Spec;
        int32 LODRequest;
    };
    FEmitterSpec Bursts{.Rate = 7.0f, .Lifetime = 0.4f, .Duration = 0.5f, .Loops = 2};
    Bursts.Bursts = {Burst(5, 0.0f), Burst(3, 0.25f)};
    // The cases cover steady spawning, bursts over two loops, a delay with warm-up, sub-UV
    // interpolation and a request for LOD 3.
    const FCase Cases[] = {
        {"steady", {.Rate = 25.0f, .Lifetime = 0.3f, .Duration = 1.0f}, 0},
        {"bursts and loops", Bursts, 0},
        {"delay and warm-up", {.Rate = 40.0f, .Lifetime = 0.2f, .Delay = 0.1f, .WarmupTime = 0.2f}, 0},
        {"sub-UV", {.Rate = 12.0f, .Lifetime = 0.5f, .InterpolationMethod = PSUVIM_Linear}, 0},
        {"LOD request", {.Rate = 10.0f, .Lifetime = 0.5f}, 3},
    };
    FLoggingDefaults Defaults;
    for (const FCase& C : Cases)
    {
        const auto Run = [&](bool bGameSteps)
        {
            // SetUp has already installed the game's steps, so the table is emptied first. The
            // engine run then has none, and the game run gets them with the bare hook.
            GetParticleSystemHooks() = FParticleSystemHooks();
            if (bGameSteps)
            {
                SetVFXHook(&Defaults);
                Particle_InstallHooks(GetParticleSystemHooks());
            }
            // Both runs start from the same random seed; otherwise random draws could make the two
            // records differ.
            SeedRandomFraction(7);
            UParticleSystemComponent* Component = MakeComponent(MakeSystem(C.Spec));
            // With the game's steps the engine's kinds stand on the effect base.
            EXPECT_EQ(IsVFXInstance(Instance(Component)), bGameSteps) << C.Name;
            Component->SetLODLevel(C.LODRequest);
            // 40 frames are about 1.33 s, long enough to go through both 0.5 s loops of the burst
            // case.
            return RecordRun(Component, 40, 1.0f / 30.0f);
        };
        const std::string Engine = Run(false);
        const std::string Game = Run(true);
        EXPECT_EQ(Engine, Game) << C.Name;
        // Each live instance writes \" n\", so this rules out a match between two records without
        // any emitter.
        EXPECT_NE(Engine.find(" n"), std::string::npos) << C.Name;
    }
    EXPECT_GT(Defaults.TimerTicks, 0); // the game's steps did run
}

// ---- Component ----

TEST_F(ParticleGameStepsTest, WarmupTicksInFramesWithTheManagerAndInSecondsOtherwise)
{
    struct FCase
    {
        bool bManager;
        int32 Ticks; // 0.032 s steps at elapsed 0, 0.032 ... below the warm-up
    };
    // Read as frames of 1/30 s, a warm-up of 3 is 0.1 s, and the steps at 0, 0.032, 0.064 and
    // 0.096 make 4. Read as seconds, 3 / 0.032 = 93.75 makes 94 steps.
    const FCase Cases[] = {{true, 4}, {false, 94}};
    for (const FCase& C : Cases)
    {
        FLoggingDefaults Defaults;
        SetVFXHook(C.bManager ? static_cast<CVFXAbstractClass*>(Manager.get()) : &Defaults);
        // MakeComponent already runs the warm-up, so the log must be cleared before it and not
        // after.
        Manager->WarmupBrackets.clear();
        Manager->TimerTicks = 0;
        UParticleSystem* System = MakeSystem({.Rate = 10.0f, .Lifetime = 1.0f, .WarmupTime = 3.0f});
        MakeComponent(System); // activates, warming up
        EXPECT_EQ(C.bManager ? Manager->TimerTicks : Defaults.TimerTicks, C.Ticks) << C.bManager;
        if (C.bManager)
        {
            // The warm-up state is switched on once and off once, not around each of the 4 steps.
            EXPECT_EQ(Manager->WarmupBrackets, (std::vector<int32>{1, 0}));
        }
    }
    // The last case's Defaults has gone out of scope, so the hook is pointed back at the live
    // manager.
    SetVFXHook(Manager.get());
}

TEST_F(ParticleGameStepsTest, SetLODLevelKeepsLevelZeroUnderTheManager)
{
    UParticleSystem* System = LoadContentSystem("PS_TwoLevelLOD.t3d");
    ASSERT_NE(System, nullptr);
    struct FCase
    {
        bool bManager;
        int32 Requested;
        int32 Expected;
    };
    // Under the manager, whatever level is requested ends as 0. With the bare hook the request
    // counts but is held to the last level of this two-level system, so 3 becomes 1.
    const FCase Cases[] = {{true, 3, 0}, {true, 1, 0}, {false, 1, 1}, {false, 3, 1}};
    FLoggingDefaults Defaults;
    for (const FCase& C : Cases)
    {
        SetVFXHook(C.bManager ? static_cast<CVFXAbstractClass*>(Manager.get()) : &Defaults);
        UParticleSystemComponent* Component = MakeComponent(System);
        Component->SetLODLevel(C.Requested);
        EXPECT_EQ(Component->LODLevel, C.Expected) << C.bManager << " " << C.Requested;
        // The emitter instances must follow the level the component settled on, not the one
        // requested.
        for (FParticleEmitterInstance* Instance : Component->EmitterInstances)
            EXPECT_EQ(Instance->CurrentLODLevelIndex, C.Expected) << C.bManager << " " << C.Requested;
    }
}

TEST_F(ParticleGameStepsTest, ReplayResetsReactivatesAndTicksInTheSameFrame)
{
    UParticleSystemComponent* Component = MakeComponent(MakeSystem({.Rate = 30.0f, .Lifetime = 5.0f}));
    for (int32 Frame = 0; Frame < 10; ++Frame)
        Component->Tick(1.0f / 30.0f);
    // Ten frames at one particle each leave enough old particles for the replay to clear away.
    ASSERT_GT(Instance(Component)->ActiveParticles, 5);
    // An armed loop-end timer left over from the old run must not cut the replayed one short.
    Component->bLoopEndTimerArmed = true;
    Component->LoopEndTimer = 2.0f;

    // A second component that has ticked exactly once gives the count expected after the replay.
    UParticleSystemComponent* Fresh = MakeComponent(MakeSystem({.Rate = 30.0f, .Lifetime = 5.0f}));
    Fresh->Tick(1.0f / 30.0f);

    // PlayState 2 is the replay request; the next tick carries it out and sets the state back to
    // 0.
    Component->PlayState = 2;
    Component->Tick(1.0f / 30.0f);
    EXPECT_EQ(Component->PlayState, 0);
    EXPECT_FALSE(Component->bLoopEndTimerArmed);
    EXPECT_EQ(Component->LoopEndTimer, 0.0f);
    EXPECT_TRUE(Component->bIsActive);
    // Equal counts show two things: the old particles are gone, and the replaying tick also
    // spawned like a first tick.
    EXPECT_EQ(Instance(Component)->ActiveParticles, Instance(Fresh)->ActiveParticles);
}

TEST_F(ParticleGameStepsTest, HiddenPauseFreezesOnlyAHiddenComponent)
{
    struct FCase
    {
        bool bDisp;
        bool bHiddenPause;
        bool bTicks;
    };
    // The component freezes only when it is not displayed and hidden pause is set. Either one
    // alone lets it tick.
    const FCase Cases[] = {{false, true, false}, {false, false, true}, {true, true, true}};
    for (const FCase& C : Cases)
    {
        UParticleSystemComponent* Component = MakeComponent(MakeSystem({.Rate = 30.0f, .Lifetime = 5.0f}));
        Component->Tick(0.1f);
        // Each tick of 0.1 s at 30 a second adds 3 particles and none dies within 5 s, so an
        // unchanged count means that the tick was held back.
        const int32 Before = Instance(Component)->ActiveParticles;
        Component->bDisp = C.bDisp;
        Component->bHiddenPause = C.bHiddenPause;
        Component->Tick(0.1f);
        EXPECT_EQ(Instance(Component)->ActiveParticles != Before, C.bTicks) << C.bDisp << C.bHiddenPause;
    }
}

TEST_F(ParticleGameStepsTest, InPlayAnUndrawnSystemKeepsTicking)
{
    FVFXVorlManager Vorl;
    UParticleSystemComponent* Component = MakeComponent(MakeSystem({.Rate = 30.0f, .Lifetime = 5.0f}));
    // The last render time lies far more than 0.01 s back, so the component counts as long
    // undrawn, and only skipping the inactivity test keeps it ticking.
    Component->SecondsBeforeInactive = 0.01f;
    Component->LastRenderTime = -100.0f; // never drawn
    EXPECT_TRUE(Particle_SkipInactivityTest(Component));
    Component->Tick(0.1f);
    EXPECT_FALSE(Component->bForcedInActive);
    // 30 a second x 0.1 s = 3, so the whole frame was ticked.
    EXPECT_EQ(Instance(Component)->ActiveParticles, 3);
}

TEST_F(ParticleGameStepsTest, FixedStepUndoesTheTimelineScales)
{
    struct FCase
    {
        uint8 Mode;
        uint8 Override;
        float TimeScale, ExtraScale, EffectRate;
        float Step; // for a frame of 1/30 s
    };
    // The frame is divided by the timeline's scale: 1/30 at scale 0.5 gives 2/30, and at extra
    // scale 0.25 gives 4/30. The effect rate multiplies the step in the scaled mode only, so the
    // 3.0 in the second row has no effect. A scale of 0 gives a step of 0 instead of a division by
    // zero.
    const FCase Cases[] = {
        {EPSUM_FixedTime, 0, 0.5f, 1.0f, 1.0f, 2.0f / 30.0f},  // twice the scaled delta
        {EPSUM_FixedTime, 0, 1.0f, 0.25f, 3.0f, 4.0f / 30.0f}, // the rate counts only when scaled
        {EPSUM_FixedTimeScaled, 0, 1.0f, 1.0f, 2.0f, 2.0f / 30.0f},
        {EPSUM_RealTime, 1, 0.5f, 1.0f, 1.0f, 2.0f / 30.0f}, // the override ticks in fixed steps
        {EPSUM_FixedTime, 0, 0.0f, 1.0f, 1.0f, 0.0f},        // a stopped timeline advances nothing
    };
    for (const FCase& C : Cases)
    {
        // Vorl is not passed to anything, yet its scales reach the component's tick, so it has to
        // be alive while the component ticks.
        FVFXVorlManager Vorl;
        Vorl.SetTimeScale(C.TimeScale);
        Vorl.SetExtraTimeScale(C.ExtraScale);
        UParticleSystem* System = MakeSystem({.Rate = 30.0f, .Lifetime = 5.0f});
        System->SystemUpdateMode = C.Mode;
        UParticleSystemComponent* Component = MakeComponent(System);
        Component->UpdateModeOverride = C.Override;
        Component->EffectRate = C.EffectRate;
        Component->Tick(1.0f / 30.0f);
        // The step is written back to the system as its update delta. After a single tick, the
        // component's accumulated time is that same step.
        EXPECT_NEAR(System->UpdateTime_Delta, C.Step, 1e-6f) << int32(C.Mode) << " " << C.TimeScale;
        EXPECT_NEAR(Component->AccumTickTime, C.Step, 1e-6f);
    }
}

TEST_F(ParticleGameStepsTest, EditorPreviewReleasesOneFixedStepAtATime)
{
    struct FCase
    {
        uint8 Mode;
        float TimeScale;
        float Delta;
        std::vector<float> Released;
    };
    const float Fixed = 1.0f / 60.0f;
    // Real time passes the delta straight through. In fixed time, calls of 1/120 s are gathered
    // until 1/60 s is reached, so every second call releases a step. At half speed one call
    // already counts as 1/60 s and releases at once.
    const FCase Cases[] = {
        {EPSUM_RealTime, 1.0f, 0.01f, {0.01f, 0.01f}},
        {EPSUM_FixedTime, 1.0f, 1.0f / 120.0f, {0.0f, Fixed, 0.0f, Fixed}},
        {EPSUM_FixedTime, 0.5f, 1.0f / 120.0f, {Fixed, Fixed}}, // slowed: a step each call
    };
    for (const FCase& C : Cases)
    {
        FVFXVorlManager Vorl;
        Vorl.SetTimeScale(C.TimeScale);
        UParticleSystem* System = MakeSystem({.Rate = 30.0f});
        System->SystemUpdateMode = C.Mode;
        System->UpdateTime_Delta = Fixed;
        // One component serves all calls of a case, because what a call releases depends on the
        // time gathered by the calls before it.
        UParticleSystemComponent* Component = MakeComponent(System);
        for (size_t I = 0; I < C.Released.size(); ++I)
            EXPECT_NEAR(Particle_GetEditorPreviewDelta(Component, C.Delta), C.Released[I], 1e-7f)
                << int32(C.Mode) << " call " << I;
    }
}

TEST_F(ParticleGameStepsTest, InTheEditorWithoutAGameThePreviewTicksInFixedSteps)
{
    // These flags are global, so their values are kept and put back at the end for the tests that
    // follow.
    const bool bWasEditor = GIsEditor, bWasGame = GIsGame;
    GIsEditor = true;
    GIsGame = false;
    // At twice the rate the step is 1/60 s for a frame of 1/120 s: the
    // preview gathers two frames before it releases a step (the game's tick
    // would spawn every frame).
    UParticleSystem* System = MakeSystem({.Rate = 120.0f, .Lifetime = 5.0f});
    System->SystemUpdateMode = EPSUM_FixedTimeScaled;
    UParticleSystemComponent* Component = MakeComponent(System);
    Component->EffectRate = 2.0f;
    // Each released step of 1/60 s at 120 a second spawns 2 particles, on the second and fourth
    // frames. The timers run on every frame, even when no step is released.
    const struct
    {
        int32 Alive;
        int32 TimerTicks;
    } Expected[] = {{0, 1}, {2, 2}, {2, 3}, {4, 4}};
    // Counting starts here, so timer calls made while the component was being created are left
    // out.
    Manager->TimerTicks = 0;
    for (const auto& E : Expected)
    {
        Component->Tick(1.0f / 120.0f);
        EXPECT_EQ(Instance(Component)->ActiveParticles, E.Alive) << E.TimerTicks;
        EXPECT_EQ(Manager->TimerTicks, E.TimerTicks);
    }
    GIsEditor = bWasEditor;
    GIsGame = bWasGame;
}

// ---- Spawning ----

TEST_F(ParticleGameStepsTest, ParticleLimitHoldsThroughBursts)
{
    FEffect E = MakeEffect(200.0f, 2.0f);
    E.Emitter->EmitterFlags |= VFXEMIT_LimitCount;
    E.Emitter->MaxParticles = 5;
    // The burst alone asks for four times the limit, on top of the 200 a second that the effect
    // spawns steadily.
    E.Required->BurstList = {Burst(20, 0.0f)};
    UParticleSystemComponent* Component = Play(E);
    int32 Most = 0;
    for (int32 Frame = 0; Frame < 20; ++Frame)
    {
        Component->Tick(1.0f / 30.0f);
        // The highest count over the run is kept, since a brief overshoot could be gone by the
        // last frame. Comparing it with exactly 5 also shows that the limit is reached.
        Most = Max(Most, Component->EmitterInstances[0]->ActiveParticles);
    }
    EXPECT_EQ(Most, 5);
}

TEST_F(ParticleGameStepsTest, OnlyTheFirstParticleOfABatchIsMarked)
{
    UParticleSystemComponent* Component = MakeComponent(MakeSystem({.Rate = 90.0f, .Lifetime = 5.0f}));
    // Marks set while the component was being created are dropped, leaving those of the two ticks.
    Manager->Marks.clear();
    Component->Tick(1.0f / 30.0f); // three a frame
    Component->Tick(1.0f / 30.0f);
    // 90 a second over 1/30 s is a batch of three: the first gets mark 1, the other two get 0, and
    // the next frame starts again with 1.
    EXPECT_EQ(Manager->Marks, (std::vector<int32>{1, 0, 0, 1, 0, 0}));

    // The effect instance keeps the mark of the particle it spawned last.
    FEffect E = MakeEffect(90.0f);
    UParticleSystemComponent* Effect = Play(E);
    FParticleEmitterInstance* VFX = Effect->EmitterInstances[0];
    Manager->SetEmitterInstanceMark(VFX, 1);
    EXPECT_EQ(Manager->GetEmitterInstanceMark(VFX), 1);
    // Only the lowest bit of the mark is kept: 2 is binary 10, so it reads back as 0 and also
    // clears the 1 set before.
    Manager->SetEmitterInstanceMark(VFX, 2); // the low bit
    EXPECT_EQ(Manager->GetEmitterInstanceMark(VFX), 0);
}

TEST_F(ParticleGameStepsTest, ARaisedBurstCountSpawnsAtLeastThatMany)
{
    Manager->RaisedBurst = 7;
    // At a rate of 1 a second, a frame of 1/30 s has no whole particle due, so all seven come from
    // the raised burst.
    UParticleSystemComponent* Component = MakeComponent(MakeSystem({.Rate = 1.0f, .Lifetime = 5.0f}));
    Component->Tick(1.0f / 30.0f);
    EXPECT_EQ(Instance(Component)->ActiveParticles, 7);
}

TEST_F(ParticleGameStepsTest, ThePlainSpriteHandsNothingAndTheSubUVItsData)
{
    UParticleSystemComponent* Plain = MakeComponent(MakeSystem({.Rate = 30.0f, .Lifetime = 5.0f}));
    UParticleSystemComponent* SubUV =
        MakeComponent(MakeSystem({.Rate = 30.0f, .Lifetime = 5.0f, .InterpolationMethod = PSUVIM_Linear}));
    Plain->Tick(0.1f);
    SubUV->Tick(0.1f);
    std::unique_ptr<FParticleDynamicData> PlainData(Plain->CreateDynamicData());
    std::unique_ptr<FParticleDynamicData> SubUVData(SubUV->CreateDynamicData());
    // The plain sprite system still returns a data object; it is the list of emitters inside that
    // is empty.
    EXPECT_TRUE(PlainData->DynamicEmitterDataArray.empty());
    ASSERT_EQ(SubUVData->DynamicEmitterDataArray.size(), 1u);
    EXPECT_EQ(SubUVData->DynamicEmitterDataArray[0]->EmitterType, VFXDET_SubUV);
}

TEST_F(ParticleGameStepsTest, NewLevelsAndSystemsTakeTheEffectClasses)
{
    auto* MeshData = Keep(Make<UParticleModuleTypeDataMesh>());
    // The instance is created without an emitter or component, since only its class is of
    // interest. The unique_ptr owns it.
    std::unique_ptr<FParticleEmitterInstance> MeshInstance(MeshData->CreateInstance(nullptr, nullptr));
    EXPECT_TRUE(IsVFXInstance(MeshInstance.get()));
    EXPECT_TRUE(MeshInstance->IsA(&FParticleMeshEmitterInstance::StaticType) ||
                MeshInstance->IsA(&FVFXEngineMeshEmitterInstance::StaticType));

    auto* Emitter = Keep(Make<UParticleSpriteEmitter>());
    // CreateLODLevel returns the index of the new level, here 0 because the emitter had none.
    ASSERT_EQ(Emitter->CreateLODLevel(100), 0);
    EXPECT_TRUE(Emitter->LODLevels[0]->RequiredModule->IsA(UVFXParticleModuleRequired::StaticClass()));
    EXPECT_EQ(GetParticleSystemHooks().GetSpriteEmitterClass(), UVFXParticleSpriteEmitter::StaticClass());

    // Under the bare hook the engine's required module.
    FLoggingDefaults Defaults;
    // The hook table from SetUp stays installed; only the hook object changes. The class of the
    // required module therefore depends on the current hook object.
    SetVFXHook(&Defaults);
    auto* Plain = Keep(Make<UParticleSpriteEmitter>());
    ASSERT_EQ(Plain->CreateLODLevel(100), 0);
    EXPECT_EQ(Plain->LODLevels[0]->RequiredModule->GetClass(), UParticleModuleRequired::StaticClass());
}

// ---- Timers ----

TEST_F(ParticleGameStepsTest, TimersHoldDelayAndEndTheLoop)
{
    FEffect E = MakeEffect(30.0f, 5.0f);
    UParticleSystemComponent* Component = Play(E);
    struct FCase
    {
        const char* What;
        uint8 PlayState;
        float Delay;
        float LoopEnd;
        int32 Result;
        bool bDelayArmedAfter;
        bool bLoopEndArmedAfter;
    };
    // A tick of 1/30 s takes a delay of 0.05 down to about 0.017, still armed, while 0.02 runs out
    // and is disarmed. The held component answers 0 and its delay stays armed; the other cases
    // answer 1.
    const FCase Cases[] = {
        {"held", 1, 0.05f, 0.0f, 0, true, false},
        {"delay running", 0, 0.05f, 0.0f, 1, true, false},
        {"delay run out", 0, 0.02f, 0.0f, 1, false, false},
        {"loop end running", 0, 0.0f, 0.05f, 1, false, true},
    };
    for (const FCase& C : Cases)
    {
        // The component is shared by all cases, so each one sets the play state, both timers and
        // both armed flags itself.
        Component->PlayState = C.PlayState;
        Component->DelayTime = C.Delay;
        Component->bDelayTimeArmed = C.Delay > 0.0f;
        Component->LoopEndTimer = C.LoopEnd;
        Component->bLoopEndTimerArmed = C.LoopEnd > 0.0f;
        // The qualified name calls the manager's own version directly, past the override in
        // FLoggingManager, so the call is not counted in TimerTicks.
        EXPECT_EQ(Manager->CVFXManager::TickComponentTimers(Component, 1.0f / 30.0f), C.Result) << C.What;
        EXPECT_EQ(Component->bDelayTimeArmed, C.bDelayArmedAfter) << C.What;
        EXPECT_EQ(Component->bLoopEndTimerArmed, C.bLoopEndArmedAfter) << C.What;
    }
    // Once the loop-end timer has run down, the loop ends: the instance hides.
    auto* VFX = AsVFXInstance(Component->EmitterInstances[0]);
    // An armed timer that already stands at 0 is the state after it has run down. The next call
    // disarms it and ends the loop.
    Component->LoopEndTimer = 0.0f;
    Component->bLoopEndTimerArmed = true;
    Manager->CVFXManager::TickComponentTimers(Component, 1.0f / 30.0f);
    EXPECT_FALSE(Component->bLoopEndTimerArmed);
    EXPECT_NE(VFX->VFXFlags & VFXIF_Hidden, 0u);
}

// ---- Natives ----

TEST_F(ParticleGameStepsTest, NativesResolveByTheirExactNameOnly)
{
    // The count and the first and last names pin the table down, so an added, removed or moved
    // entry at either end shows up here.
    ASSERT_EQ(GetParticleComponentNatives().size(), 22u);
    EXPECT_STREQ(GetParticleComponentNatives().front().Text,
                 "intUParticleSystemComponentexecSetNotPositionScale");
    EXPECT_STREQ(GetParticleComponentNatives().back().Text, "intUParticleSystemComponentexecPlay");
    for (const FParticleComponentNative& Native : GetParticleComponentNatives())
    {
        EXPECT_EQ(EngineNativeLookup_UParticleSystemComponent(Native.Text), Native.Thunk) << Native.Text;
        // The lower-cased copy differs from the real name only in case, and finding nothing for it
        // shows that the lookup is case-sensitive.
        std::string Lower = Native.Text;
        // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char before the call.
        for (char& Ch : Lower)
            Ch = char(std::tolower(static_cast<unsigned char>(Ch)));
        EXPECT_EQ(EngineNativeLookup_UParticleSystemComponent(Lower.c_str()), nullptr) << Lower;
    }
    // A well-formed name that is not in the table gives null, and so does a null name.
    EXPECT_EQ(EngineNativeLookup_UParticleSystemComponent("intUParticleSystemComponentexecSetTemplate"),
              nullptr);
    EXPECT_EQ(EngineNativeLookup_UParticleSystemComponent(nullptr), nullptr);
}

TEST_F(ParticleGameStepsTest, NativesSetTheComponentsGameState)
{
    RegisterParticleComponentNatives();
    UParticleSystemComponent* Component = Play(*std::make_unique<FEffect>(MakeEffect(30.0f)));
    // Parms is taken by value, and its address is the parameter block that the native reads and
    // writes. Returning the block lets the caller read the result field.
    const auto Call = [&](const TCHAR* Function, auto Parms)
    {
        EXPECT_TRUE(Component->CallFunctionByName(FName(Function), &Parms)) << FString(Function).ToUtf8();
        return Parms;
    };
    Call(TEXT("SetVFXLODLevel"), FPSCIntParms{3});
    EXPECT_EQ(Component->VFXLODLevel, 3);
    // The first value sets the display flag and the second the hidden pause, so this hides the
    // component and lets it freeze.
    Call(TEXT("SetDisp2"), FPSCTwoBoolParms{0, 1});
    EXPECT_FALSE(Component->bDisp);
    EXPECT_TRUE(Component->bHiddenPause);
    // The result starts as 1, so reading 0 proves that the native wrote it.
    EXPECT_EQ(Call(TEXT("IsDisp"), FPSCBoolResult{1}).ReturnValue, 0u);
    Call(TEXT("SetDisp"), FPSCBoolParms{1});
    EXPECT_TRUE(Component->IsDisp());
    Call(TEXT("ForceVFX2D"), FPSCBoolParms{1});
    EXPECT_TRUE(Component->bForceVFX2D);
    // The integer version takes a percentage, so 50 becomes a rate of 0.5; the float version below
    // takes the rate itself.
    Call(TEXT("SetEffectRate"), FPSCIntParms{50});
    EXPECT_FLOAT_EQ(Component->EffectRate, 0.5f);
    Call(TEXT("SetEffectRateF"), FPSCFloatParms{2.0f});
    EXPECT_FLOAT_EQ(Component->EffectRate, 2.0f);
    Call(TEXT("setDelay"), FPSCFloatParms{0.5f});
    EXPECT_TRUE(Component->bDelayTimeArmed);
    // A delay of 0 disarms the timer instead of arming one that has already run out.
    Call(TEXT("setDelay"), FPSCFloatParms{0.0f});
    EXPECT_FALSE(Component->bDelayTimeArmed);
    Call(TEXT("setLoopEndTimer"), FPSCFloatParms{1.5f});
    EXPECT_TRUE(Component->bLoopEndTimerArmed);
    EXPECT_FLOAT_EQ(Component->LoopEndTimer, 1.5f);
    Call(TEXT("setMasterColor"), FPSCColorParms{FLinearColor(0.5f, 0.25f, 1.0f, 0.75f)});
    EXPECT_EQ(Component->ComponentColour, FLinearColor(0.5f, 0.25f, 1.0f, 0.75f));
    Call(TEXT("SetMenuRot"), FPSCRotatorParms{FRotator(1, 2, 3)});
    EXPECT_EQ(Component->MenuRotation, FRotator(1, 2, 3));
    EXPECT_EQ(Call(TEXT("IsPlay"), FPSCBoolResult{}).ReturnValue, 1u);
    // Stop, Play and Replay take no parameters; the 0 only gives the helper something to point at.
    Call(TEXT("Stop"), 0);
    EXPECT_EQ(Component->PlayState, 1);
    EXPECT_FALSE(Component->bIsActive);
    Call(TEXT("Play"), 0);
    EXPECT_EQ(Component->PlayState, 0);
    EXPECT_TRUE(Component->bIsActive);
    // Replay only leaves the request in PlayState. The reset and restart happen in the component's
    // next tick.
    Call(TEXT("Replay"), 0);
    EXPECT_EQ(Component->PlayState, 2);

    // Groups: a negative id is stored but joins no group.
    Manager->Registry.clear();
    // The registry was emptied just before, so an entry found from here on comes from SetGroupID.
    Call(TEXT("SetGroupID"), FPSCIntParms{-1});
    EXPECT_TRUE(Manager->Registry.empty());
    Call(TEXT("SetGroupID"), FPSCIntParms{4});
    ASSERT_EQ(Manager->Registry.size(), 1u);
    EXPECT_EQ(Manager->Registry[0].Component, Component);
    EXPECT_EQ(Manager->Registry[0].GroupId, 4);
    // A component that joins through the native gets order -1.
    EXPECT_EQ(Manager->Registry[0].Order, -1);
    EXPECT_EQ(Call(TEXT("GetGroupID"), FPSCIntResult{}).ReturnValue, 4);
}

TEST_F(ParticleGameStepsTest, LoopNativesAskTheHookAndDestroyEndsTheEffect)
{
    FEffect E = MakeEffect(30.0f, 5.0f);
    // The loop window of frames 0 to 30 makes this a looping effect, which both queries below
    // depend on.
    E.Emitter->EmitterFlags |= VFXEMIT_LoopWindow;
    E.Emitter->LoopStartFrame = 0;
    E.Emitter->LoopEndFrame = 30;
    E.Emitter->LoopCount = 0;
    UParticleSystemComponent* Component = Play(E);
    // One tick brings the instance into its loop before it is asked.
    Component->Tick(1.0f / 30.0f);
    RegisterParticleComponentNatives();
    FPSCBoolResult Looping, LoopEffect;
    Component->CallFunctionByName(FName(TEXT("isLooping")), &Looping);
    Component->CallFunctionByName(FName(TEXT("isLoopEffect")), &LoopEffect);
    EXPECT_EQ(Looping.ReturnValue, 1u);
    EXPECT_EQ(LoopEffect.ReturnValue, 1u);

    // Ending the loop changes the answer of isLoopEffect from 1 to 0. LoopEffect still holds the
    // earlier 1, so the 0 must have been written by the second call.
    Component->CallFunctionByName(FName(TEXT("setLoopEnd")));
    Component->CallFunctionByName(FName(TEXT("isLoopEffect")), &LoopEffect);
    EXPECT_EQ(LoopEffect.ReturnValue, 0u);

    Component->CallFunctionByName(FName(TEXT("Destroy")));
    // Destroy removes the emitter instances at once, without waiting for a tick.
    EXPECT_TRUE(Component->EmitterInstances.empty());
}

TEST_F(ParticleGameStepsTest, AFadeRequestEndsTheLoopOfEveryEffectEmitterAndKeepsThemPlaying)
{
    FEffect E = MakeEffect(30.0f, 5.0f);
    E.Emitter->EmitterFlags |= VFXEMIT_LoopWindow;
    E.Emitter->LoopStartFrame = 0;
    E.Emitter->LoopEndFrame = 30;
    E.Emitter->LoopCount = 0;
    UParticleSystemComponent* Component = Play(E);
    Component->Tick(1.0f / 30.0f);
    auto* VFX = AsVFXInstance(Component->EmitterInstances[0]);
    ASSERT_NE(VFX, nullptr);
    // At least one particle must be alive, or the loop over the particle flags below would pass
    // without checking anything.
    ASSERT_GT(VFX->ActiveParticles, 0);
    EXPECT_NE(VFX->VFXFlags & VFXIF_LoopWindow, 0u);

    Component->RequestFade();
    // The fade request takes the loop window away and hides the instance and its living particles.
    // The component itself stays active and displayed.
    EXPECT_EQ(VFX->VFXFlags & VFXIF_LoopWindow, 0u);
    EXPECT_NE(VFX->VFXFlags & VFXIF_Hidden, 0u);
    for (int32 I = 0; I < VFX->ActiveParticles; ++I)
        EXPECT_NE(VFX->GetParticle(I)->Flags & VFXPF_Hidden, 0u) << I;
    EXPECT_TRUE(Component->bIsActive);
    EXPECT_TRUE(Component->IsDisp());
}

// ---- Skeletal mesh status ----

namespace
{
// The arguments of one call to AccumulateComponentScreenParams, kept together so that a case can
// list several calls.
struct FContribution
{
    int32 Switch;
    float Colours[9]; // luminance, status colour, fresnel colour (RGB each)
    float Exponent, Percent, Desaturation;
};
} // namespace

TEST_F(ParticleGameStepsTest, StatusBlockAddsColoursAndAveragesScalars)
{
    struct FCase
    {
        const char* What;
        std::vector<FContribution> Contributions;
        FVFXStatusBlock Expected;
    };
    // Without contributions the status colour is black, so it adds nothing. The other values stay
    // as a new block has them.
    FVFXStatusBlock Neutral;
    Neutral.StatusColour[0] = Neutral.StatusColour[1] = Neutral.StatusColour[2] = 0.0f;
    // The status red is 0.5 + 0.5 = 1 and the fresnel red 0.25 + 0.25 = 0.5, both sums. The
    // exponent (1 + 3) / 2 = 2, the percent (0.2 + 0.6) / 2 = 0.4 and the luminance red (0.2 +
    // 0.4) / 2 = 0.3 are averages.
    FVFXStatusBlock Two;
    Two.StatusColour[0] = 1.0f, Two.StatusColour[1] = Two.StatusColour[2] = 0.0f;
    Two.FresnelColour[0] = 0.5f, Two.FresnelColour[1] = Two.FresnelColour[2] = 0.25f;
    Two.FresnelExponent = 2.0f;
    Two.Percent = 0.4f;
    Two.DesaturationPercent = 0.5f;
    Two.LuminanceFactors[0] = 0.3f, Two.LuminanceFactors[1] = 0.5f, Two.LuminanceFactors[2] = 0.2f;
    Two.LuminanceFactors[3] = 0.0f;
    Two.StatusSwitch = 3; // the first contribution's
    const FCase Cases[] = {
        {"none", {}, Neutral},
        {"two",
         {{3, {0.2f, 0.4f, 0.1f, 0.5f, 0, 0, 0.25f, 0.125f, 0.125f}, 1.0f, 0.2f, 0.25f},
          {0, {0.4f, 0.6f, 0.3f, 0.5f, 0, 0, 0.25f, 0.125f, 0.125f}, 3.0f, 0.6f, 0.75f}},
         Two},
    };
    auto* Mesh = Keep(Make<USkeletalMeshComponent>());
    // With the switch off the manager clears the desaturation sum, and the average of 0.5 could
    // not be reached.
    Manager->bDesaturationEnabled = 1;
    for (const FCase& C : Cases)
    {
        for (size_t I = 0; I < C.Contributions.size(); ++I)
        {
            const FContribution& K = C.Contributions[I];
            const float Values[3] = {K.Exponent, K.Percent, 0.0f};
            // The last argument is true for the first contribution only, the one whose status
            // switch the block keeps.
            Manager->AccumulateComponentScreenParams(Mesh, K.Switch, K.Colours, Values, K.Desaturation,
                                                     I == 0);
        }
        const FVFXStatusBlock Block = Mesh->VFXStatus.MakeBlock();
        // The block is read as 16 floats in a row, so each value is compared at its place in the
        // layout and not only by its field name.
        const float* Got = reinterpret_cast<const float*>(&Block);
        const float* Want = reinterpret_cast<const float*>(&C.Expected);
        for (int32 W = 0; W < 16; ++W)
            EXPECT_NEAR(Got[W], Want[W], 1e-6f) << C.What << " word " << W;
        EXPECT_EQ(Block.StatusSwitch, C.Expected.StatusSwitch) << C.What;
        EXPECT_EQ(Block.ClampMin, 0.0f) << C.What;
        // The mesh is shared by the cases, so neither sums nor count may carry over; a leftover
        // count would shift the next averages.
        Mesh->VFXStatus.Reset();
        Mesh->VFXStatus.ContributionCount = 0;
    }
}

TEST_F(ParticleGameStepsTest, InPlayTheDesaturationSwitchClearsTheSum)
{
    auto* Mesh = Keep(Make<USkeletalMeshComponent>());
    const float Colours[9] = {};
    const float Values[3] = {3.0f, 0.5f, 0.0f};
    Manager->bDesaturationEnabled = 0;
    // The 0.8 passed here is dropped while the switch is off, but the call still counts as a
    // contribution.
    Manager->AccumulateComponentScreenParams(Mesh, 1, Colours, Values, 0.8f, 1);
    EXPECT_EQ(Mesh->VFXStatus.DesaturationPercent, 0.0f);
    Manager->bDesaturationEnabled = 1;
    Manager->AccumulateComponentScreenParams(Mesh, 1, Colours, Values, 0.8f, 0);
    // The field holds the plain sum, 0 + 0.8. Dividing by the count of 2 is left to the step that
    // makes the block.
    EXPECT_FLOAT_EQ(Mesh->VFXStatus.DesaturationPercent, 0.8f);
    EXPECT_EQ(Mesh->VFXStatus.ContributionCount, 2);
}

TEST_F(ParticleGameStepsTest, SendingHandsTheBlockToTheRenderObjectAndStartsAfresh)
{
    auto* SkeletalMesh = Keep(Make<USkeletalMesh>());
    SkeletalMesh->LODModels.resize(1);
    auto* Mesh = Keep(Make<USkeletalMeshComponent>());
    // The mesh is set before attaching, so that the component has something to create its render
    // object from.
    Mesh->SetSkeletalMesh(SkeletalMesh);
    FScene Scene;
    Mesh->Attach(nullptr, &Scene, FMatrix());
    const FSkeletalMeshSceneProxy* Proxy = Mesh->GetSceneProxy();
    ASSERT_NE(Proxy, nullptr);
    // The render object starts white, exponent 3, no status.
    EXPECT_EQ(Proxy->GetVFXStatus().StatusColour[0], 1.0f);
    EXPECT_EQ(Proxy->GetVFXStatus().StatusSwitch, 0);

    const float Colours[9] = {0.3f, 0.3f, 0.3f, 0.5f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    const float Values[3] = {2.0f, 0.2f, 0.0f};
    // Two equal contributions make the sums and averages easy to tell apart: the status red
    // doubles from 0.5 to 1, while the exponent stays 2 and the luminance red 0.3. The switch
    // comes from the first call, 5 and not 9.
    Manager->AccumulateComponentScreenParams(Mesh, 5, Colours, Values, 0.0f, 1);
    Manager->AccumulateComponentScreenParams(Mesh, 9, Colours, Values, 0.0f, 0);
    // The flag tells SendVFXStatus that this frame has contributions. It is set by hand here and
    // cleared by the sending.
    Mesh->VFXStatus.bAccumulatedThisFrame = 1;
    Mesh->SendVFXStatus();
    // The block reaches the proxy by way of the rendering commands, so they are flushed before the
    // proxy is read.
    FlushRenderingCommands();
    EXPECT_EQ(Proxy->GetVFXStatus().StatusSwitch, 5);
    EXPECT_FLOAT_EQ(Proxy->GetVFXStatus().StatusColour[0], 1.0f);
    EXPECT_FLOAT_EQ(Proxy->GetVFXStatus().FresnelExponent, 2.0f);
    EXPECT_FLOAT_EQ(Proxy->GetVFXStatus().LuminanceFactors[0], 0.3f);
    EXPECT_EQ(Mesh->VFXStatus.bAccumulatedThisFrame, 0);

    // The next frame has no contribution: the tint ends.
    Mesh->SendVFXStatus();
    FlushRenderingCommands();
    EXPECT_EQ(Proxy->GetVFXStatus().StatusSwitch, 0);
    // The colour is now 0, not the 1 the render object started with, because the block comes from
    // an empty accumulation. The exponent and luminance return to their defaults.
    EXPECT_EQ(Proxy->GetVFXStatus().StatusColour[0], 0.0f);
    EXPECT_EQ(Proxy->GetVFXStatus().FresnelExponent, 3.0f);
    EXPECT_FLOAT_EQ(Proxy->GetVFXStatus().LuminanceFactors[1], 0.59f);

    // Attaching again starts the accumulation afresh.
    Manager->AccumulateComponentScreenParams(Mesh, 5, Colours, Values, 0.0f, 1);
    // Proxy is not read after this, since attaching again may replace the render object it points
    // to.
    Mesh->Attach(nullptr, &Scene, FMatrix());
    EXPECT_EQ(Mesh->VFXStatus.ContributionCount, 0);
    EXPECT_EQ(Mesh->VFXStatus.StatusSwitch, 0);
    // Detached while Scene still exists; Scene is a local and is destroyed when the test returns.
    Mesh->Detach();
}
