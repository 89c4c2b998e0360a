// 50,000 particles of one sprite emitter in steady state (25,000 a second
// living two seconds), ticked at 60 frames a second: an effect emitter
// (engine lifetime, size and colour over life; effect velocity,
// acceleration and rotation), the engine's sprite emitter with the engine's
// modules for the same work, and one flat loop over the engine's particle
// layout doing that work. Prints particles updated a second and the two
// ratios to the flat loop.
#include "Bench/Support/DistributionConstant.h"
#include "Bench/Support/RatioReporter.h"
#include "Bench/Support/VFXBenchKit.h"
#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXParticleModuleMotion.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleEmitterInstances.h"
#include "Platform/Engine/ParticleSystemComponent.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
// Compares two particle pipelines with a hand-written loop by giving all three the same constants.
// EffectSystem and EngineSystem each choose their classes and a rotation module, and MakeSystem
// assembles these through MakeLevel and Finish. TickComponent then runs the finished system past
// its start-up phase before timing it. BM_FlatLoop uses no modules and repeats the arithmetic
// directly on an array of particle records, so a change to the modules' work has to be matched
// there by hand. At the end main turns the three times into speed ratios.
constexpr int32 GParticles = 50000;
constexpr float GLifetime = 2.0f;
constexpr float GDelta = 1.0f / 60.0f;
const FVector GVelocity(0, 0, 50), GAcceleration(0, 0, -20);
const FVector GColorStart(1, 1, 1), GColorEnd(1, 0.5f, 0);
constexpr float GStartAngle = 30.0f; // degrees
constexpr float GTurnOverLife = 90.0f;

// The required module, lifetime, size and colour over life every emitter shares.
UParticleLODLevel* MakeLevel(UParticleEmitter* Emitter, UParticleModuleRequired* Required)
{
    auto* Level = ConstructObject<UParticleLODLevel>(Emitter);
    // 50,000 / 2 s gives 25,000 spawns a second. With the constant lifetime below, births and
    // deaths balance at about GParticles.
    Required->SpawnRate.Distribution = Constant<UDistributionFloatConstant>(Required, GParticles / GLifetime);
    Required->EmitterDuration = 1000.0f;
    Level->RequiredModule = Required;
    auto* Lifetime = ConstructObject<UParticleModuleLifetime>(Emitter);
    Lifetime->Lifetime.Distribution = Constant<UDistributionFloatConstant>(Lifetime, GLifetime);
    auto* Size = ConstructObject<UParticleModuleSize>(Emitter);
    Size->StartSize.Distribution = Constant<UDistributionVectorConstant>(Size, FVector(8, 8, 8));
    auto* Color = ConstructObject<UParticleModuleColorOverLife>(Emitter);
    auto* ColorCurve = ConstructObject<UDistributionVectorConstantCurve>(Color);
    ColorCurve->ConstantCurve.AddPoint(0, GColorStart);
    ColorCurve->ConstantCurve.AddPoint(1, GColorEnd);
    Color->ColorOverLife.Distribution = ColorCurve;
    Color->AlphaOverLife.Distribution = Constant<UDistributionFloatConstant>(Color, 1.0f);
    // This assigns the whole list, so modules added by a caller have to be appended after
    // MakeLevel returns, as MakeSystem does.
    Level->Modules = {Lifetime, Size, Color};
    return Level;
}

UParticleSystem* Finish(UParticleSystem* System, UParticleEmitter* Emitter, UParticleLODLevel* Level)
{
    // Expects the module list to be complete: a module added later would miss both its PostLoad
    // and UpdateModuleLists. The system's own PostLoad comes last, once the emitter and its level
    // are attached.
    for (UParticleModule* M : Level->Modules)
        M->PostLoad();
    Level->RequiredModule->PostLoad();
    Level->UpdateModuleLists();
    Emitter->LODLevels.push_back(Level);
    System->Emitters.push_back(Emitter);
    System->AddToRoot();
    System->PostLoad();
    return System;
}

// A system of the given classes: the shared modules, then velocity and
// acceleration of the given kinds, then the rotation Rotate adds.
template <class TSystem, class TEmitter, class TRequired, class TVelocity, class TAcceleration, class TRotate>
UParticleSystem* MakeSystem(TRotate&& Rotate)
{
    // Has to come before the first ConstructObject below, since a benchmark may be the first thing
    // in the process to need the engine's classes.
    InitVFXBench();
    auto* System = ConstructObject<TSystem>();
    auto* Emitter = ConstructObject<TEmitter>(System);
    UParticleLODLevel* Level = MakeLevel(Emitter, ConstructObject<TRequired>(Emitter));
    auto* Velocity = ConstructObject<TVelocity>(Emitter);
    Velocity->StartVelocity.Distribution = Constant<UDistributionVectorConstant>(Velocity, GVelocity);
    auto* Accel = ConstructObject<TAcceleration>(Emitter);
    Accel->Acceleration.Distribution = Constant<UDistributionVectorConstant>(Accel, GAcceleration);
    // The order becomes lifetime, size, colour, velocity, acceleration, rotation for both systems,
    // so they differ in their classes and not in their arrangement.
    Level->Modules.insert(Level->Modules.end(), {Velocity, Accel, Rotate(Emitter)});
    return Finish(System, Emitter, Level);
}

// A rotation curve over life from First to Last.
UDistributionFloatConstantCurve* Turn(UObject* Outer, float First, float Last)
{
    auto* Curve = ConstructObject<UDistributionFloatConstantCurve>(Outer);
    Curve->ConstantCurve.AddPoint(0, First);
    Curve->ConstantCurve.AddPoint(1, Last);
    return Curve;
}

UParticleSystem* EffectSystem()
{
    return MakeSystem<UVFXParticleSystem, UVFXParticleSpriteEmitter, UVFXParticleModuleRequired,
                      UVFXParticleModuleVelocity, UVFXParticleModuleAcceleration>(
        [](UParticleEmitter* Emitter) -> UParticleModule*
        {
            auto* Rotation = ConstructObject<UVFXParticleModuleRotation>(Emitter);
            // The angle is split here: a constant 30 degrees at the start and a curve that adds 0
            // to 90 over life, ending at 120. EngineSystem puts the same path into a single curve.
            Rotation->StartRotation.Distribution =
                Constant<UDistributionFloatConstant>(Rotation, GStartAngle);
            Rotation->RotationOverLife.Distribution = Turn(Rotation, 0.0f, GTurnOverLife);
            return Rotation;
        });
}

// The engine's rotation module works in turns.
UParticleSystem* EngineSystem()
{
    return MakeSystem<UParticleSystem, UParticleSpriteEmitter, UParticleModuleRequired,
                      UParticleModuleVelocity, UParticleModuleAcceleration>(
        [](UParticleEmitter* Emitter) -> UParticleModule*
        {
            auto* Rotation = ConstructObject<UParticleModuleRotationOverLifetime>(Emitter);
            // In turns the curve runs from 30 / 360 = 0.083 to 120 / 360 = 0.333.
            Rotation->RotationOverLife.Distribution =
                Turn(Rotation, GStartAngle / 360.0f, (GStartAngle + GTurnOverLife) / 360.0f);
            // The curve already holds the complete angle, and no other module here sets a rotation
            // that it could scale.
            Rotation->Scale = false;
            return Rotation;
        });
}

// Ticks a component of System in steady state; particles updated a second.
void TickComponent(benchmark::State& State, UParticleSystem* System)
{
    auto* Component = ConstructObject<UParticleSystemComponent>();
    Component->AddToRoot();
    Component->SetTemplate(System);
    // Runs just past one lifetime, so that the first particles have begun to die and the count has
    // levelled off. In float the division falls slightly below 120 and truncates to 119, so there
    // are 121 ticks, about 2.02 seconds.
    for (int32 Frame = 0; Frame < int32(GLifetime / GDelta) + 2; ++Frame)
        Component->Tick(GDelta);
    int64 Particles = 0;
    for (auto _ : State)
    {
        Component->Tick(GDelta);
        // Adds up the live count after each tick instead of assuming GParticles, so the reported
        // rate follows what the emitter really held.
        Particles += Component->EmitterInstances[0]->ActiveParticles;
    }
    State.SetItemsProcessed(Particles);
    State.counters["particles"] = double(Component->EmitterInstances[0]->ActiveParticles);
    // Pending updates are flushed while the component still has its particles; only then is it
    // reset and given up to garbage collection.
    FlushPendingParticleUpdates();
    Component->ResetParticles(true);
    Component->RemoveFromRoot();
}

void BM_EffectEmitter(benchmark::State& State)
{
    TickComponent(State, EffectSystem());
}
BENCHMARK(BM_EffectEmitter)->Unit(benchmark::kMillisecond);

void BM_EngineEmitter(benchmark::State& State)
{
    TickComponent(State, EngineSystem());
}
BENCHMARK(BM_EngineEmitter)->Unit(benchmark::kMillisecond);

// The work both emitters do, on the engine's particle record: reset, age and
// respawn in place, colour over life, acceleration, integration and the
// rotation over life.
void BM_FlatLoop(benchmark::State& State)
{
    // Rounds the record size up to a multiple of 16: a size of 100 would give 115 & ~15 = 112. All
    // indexing into Block must use this stride and not sizeof.
    constexpr int32 Stride = (int32(sizeof(FBaseParticle)) + 15) & ~15;
    std::unique_ptr<uint8[]> Block(new uint8[size_t(GParticles) * Stride]());
    auto Respawn = [](FBaseParticle& P)
    {
        // Clears the whole stride, so it has to precede the assignments. It also puts age and
        // location back to zero.
        std::memset(static_cast<void*>(&P), 0, Stride);
        P.OneOverMaxLifetime = 1.0f / GLifetime;
        P.BaseVelocity = P.Velocity = GVelocity;
        P.BaseSize = P.Size = FVector(8, 8, 8);
    };
    for (int32 I = 0; I < GParticles; ++I)
    {
        auto& P = *reinterpret_cast<FBaseParticle*>(Block.get() + size_t(I) * Stride);
        Respawn(P);
        // Spreads the ages evenly over one lifetime: particle 25,000 starts at 0.5. Respawns are
        // then spread too, at roughly 50,000 / 120 = 417 a frame, instead of all falling in one
        // frame.
        P.RelativeTime = float(I) / float(GParticles);
    }
    const float Radians = 0.017453292f;
    for (auto _ : State)
    {
        for (int32 I = 0; I < GParticles; ++I)
        {
            auto& P = *reinterpret_cast<FBaseParticle*>(Block.get() + size_t(I) * Stride);
            P.OldLocation = P.Location;
            // Velocity restarts from the base each frame, and the acceleration is then added to
            // both, so the change carries over. A new particle's Z speed goes from 50 to 49.67 in
            // its first frame.
            P.Velocity = P.BaseVelocity;
            P.Size = P.BaseSize;
            // One frame advances the age by 1/60 x 0.5, or 1/120 of a life. A particle past 1
            // restarts at exactly 0 and still goes through the rest of this frame's update.
            P.RelativeTime += GDelta * P.OneOverMaxLifetime;
            if (P.RelativeTime > 1.0f)
                Respawn(P);
            const float T = P.RelativeTime;
            const FVector C = Lerp(GColorStart, GColorEnd, T);
            P.Color = FLinearColor(C.X, C.Y, C.Z, 1.0f);
            P.BaseVelocity += GAcceleration * GDelta;
            P.Velocity += GAcceleration * GDelta;
            // Halfway through life this is 30 + 45 = 75 degrees, or about 1.309 radians.
            P.Rotation = (GStartAngle + GTurnOverLife * T) * Radians;
            P.Location += P.Velocity * GDelta;
        }
        // Makes the block count as used, so that the compiler cannot drop the updates as dead
        // work.
        benchmark::DoNotOptimize(Block.get());
    }
    State.SetItemsProcessed(int64(State.iterations()) * GParticles);
}
BENCHMARK(BM_FlatLoop)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FRatioReporter Reporter;
    if (!RunRatioBenchmarks(argc, argv, Reporter))
        return 1;
    const double Effect = Reporter.Seconds["BM_EffectEmitter"];
    const double Engine = Reporter.Seconds["BM_EngineEmitter"];
    const double Flat = Reporter.Seconds["BM_FlatLoop"];
    // Prints only when all three times are present and positive, which also keeps zero out of the
    // divisors. The ratios are speeds: a flat loop of 2 ms against an emitter of 5 ms gives 0.40.
    if (Effect > 0.0 && Engine > 0.0 && Flat > 0.0)
        std::printf(
            "%d particles a frame: effect emitter %.2f ms, engine emitter %.2f ms, flat loop %.2f ms; "
            "effect/flat %.2f, engine/flat %.2f (speed ratios)\n",
            GParticles, Effect, Engine, Flat, Flat / Effect, Flat / Engine);
    return 0;
}
