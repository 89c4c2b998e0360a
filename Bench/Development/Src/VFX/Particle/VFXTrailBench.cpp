// A hundred trails of 32 points each, their heads moving, at 60 frames a
// second: every frame the effect trail instance records one point a trail
// (its whole tick) and the trail render data builds the ribbons' strip
// vertices (its copy of the histories and the strip fill). Beside it a plain
// loop keeps the same histories in flat arrays and writes the same vertices.
// Prints points recorded and vertices built a second, and the ratio.
#include "Bench/Support/DistributionConstant.h"
#include "Bench/Support/RatioReporter.h"
#include "Bench/Support/VFXBenchKit.h"
#include "Development/Src/VFX/Particle/VFXAbstractClass.h"
#include "Development/Src/VFX/Particle/VFXManager.h"
#include "Development/Src/VFX/Particle/VFXParticleModuleMotion.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFX/Particle/VFXTrailEmitter.h"
#include "Development/Src/VFX/Particle/VFXTrailRenderData.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleHooks.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Render/Material.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Measures what a ribbon trail costs when it passes through the effect classes, against the least
// code that does comparable work. FTrailEffect installs the hooks, builds a one-emitter system and
// fills the histories; BM_EffectTrails then ticks its instance, asks it for render data and
// renders that into a counting interface. BM_PlainTrails shifts arrays and writes vertices itself.
// Both handle 100 x 32 x 2 = 6,400 vertices a frame, and the effect run is rejected if its count
// differs. The hooks are global state, so they are in place only while an FTrailEffect lives.
constexpr int32 GTrails = 100;
constexpr int32 GPoints = 32;
constexpr float GDelta = 1.0f / 60.0f;
const FVector GVelocity(120, 40, 20);

// The effect with its hundred trails spawned at once and living on, and
// the manager that makes the trail render data, as in the game.
struct FTrailEffect
{
    FTrailEffect()
    {
        InitVFXBench();
        // The hook keeps a pointer to the Manager member, so the destructor has to clear it before
        // that member goes away.
        SetVFXHook(&Manager);
        // Captures nothing and looks the hook up on each call, so it follows whatever SetVFXHook
        // last installed.
        GetParticleSystemHooks().CreateSubUVEmitterDynamicData =
            [](FParticleEmitterInstance* I, int32 A, int32 S, bool B, const FMaterialRenderProxy* M)
        { return GetVFXHookOrDefaults().CreateSubUVEmitterDynamicData(I, A, S, B, M); };

        System = ConstructObject<UVFXParticleSystem>();
        System->AddToRoot();
        auto* Emitter = ConstructObject<UVFXParticleSpriteEmitter>(System);
        auto* Level = ConstructObject<UParticleLODLevel>(Emitter);
        auto* Required = ConstructObject<UVFXParticleModuleRequired>(Emitter);
        // No continuous spawning: the burst below supplies all the trails. The emitter duration
        // and the lifetime of 1e6 seconds keep them from expiring during a run, so the count can
        // stay at GTrails.
        Required->SpawnRate.Distribution = Constant<UDistributionFloatConstant>(Required, 0.0f);
        FParticleBurst Burst;
        Burst.Count = GTrails;
        Required->BurstList.push_back(Burst);
        Required->EmitterDuration = 1e6f;
        Level->RequiredModule = Required;
        auto* Lifetime = ConstructObject<UParticleModuleLifetime>(Emitter);
        Lifetime->Lifetime.Distribution = Constant<UDistributionFloatConstant>(Lifetime, 1e6f);
        auto* Size = ConstructObject<UParticleModuleSize>(Emitter);
        Size->StartSize.Distribution = Constant<UDistributionVectorConstant>(Size, FVector(0.1f, 0.1f, 0.1f));
        auto* Velocity = ConstructObject<UVFXParticleModuleVelocity>(Emitter);
        Velocity->StartVelocity.Distribution = Constant<UDistributionVectorConstant>(Velocity, GVelocity);
        auto* Trail = ConstructObject<UVFXParticleModuleTypeDataTrail>(Emitter);
        Trail->m_iNumPolygon = GPoints;
        // Counted in frames of 1/30 second: 1/60 x 30 = 0.5, which is the length of one tick here.
        // Each tick is therefore due to record a point.
        Trail->m_fRecordInterval = GDelta * 30.0f; // frames
        Trail->m_distHeadColor.Distribution = Constant<UDistributionVectorConstant>(Trail, FVector(1, 1, 1));
        Trail->m_distTailColor.Distribution =
            Constant<UDistributionVectorConstant>(Trail, FVector(1, 0.5f, 0));
        Trail->m_distHeadAlpha.Distribution = Constant<UDistributionFloatConstant>(Trail, 1.0f);
        Trail->m_distTailAlpha.Distribution = Constant<UDistributionFloatConstant>(Trail, 0.0f);
        // The two edges lie 4 units above and below the recorded point, which makes a ribbon 8
        // units wide. BM_PlainTrails uses the same offsets.
        Trail->m_distEdgeOffsetA.Distribution =
            Constant<UDistributionVectorConstant>(Trail, FVector(0, 0, 4));
        Trail->m_distEdgeOffsetB.Distribution =
            Constant<UDistributionVectorConstant>(Trail, FVector(0, 0, -4));
        // The trail module sits in its own slot and not in Modules, so the loop below does not
        // reach it. It needs its own PostLoad call, as the required module does.
        Level->TypeDataModule = Trail;
        Level->Modules = {Lifetime, Size, Velocity};
        for (UParticleModule* M : Level->Modules)
            M->PostLoad();
        Trail->PostLoad();
        Required->PostLoad();
        Level->UpdateModuleLists();
        Emitter->LODLevels.push_back(Level);
        System->Emitters.push_back(Emitter);
        System->PostLoad();

        Component = ConstructObject<UVFXParticleSystemComponent>();
        Component->AddToRoot();
        Component->SetTemplate(System);
        // Borrowed from the component, and null if the template produced no instance; IsReady then
        // reports false. The warm-up below runs 64 ticks, twice the history length, because the
        // vertex check in BM_EffectTrails counts on all 32 points from the first timed frame.
        Instance = Component->EmitterInstances.empty() ? nullptr : Component->EmitterInstances[0];
        // Warm up: every history full.
        for (int32 F = 0; Instance && F < 2 * GPoints; ++F)
            Instance->Tick(GDelta, false);
    }
    ~FTrailEffect()
    {
        // The particles are killed while the hooks and the manager are still installed. Afterwards
        // the objects are unrooted and the global hooks put back to their defaults, so that
        // nothing global points at this effect.
        if (Instance)
            Instance->KillParticlesForced();
        Component->RemoveFromRoot();
        System->RemoveFromRoot();
        GetParticleSystemHooks() = FParticleSystemHooks();
        SetVFXHook(nullptr);
    }
    bool IsReady() const { return Instance && Instance->ActiveParticles == GTrails; }

    // Being a member, it is destroyed only after the destructor's body has run, by which time the
    // hook no longer refers to it.
    CVFXManager Manager{false};
    UVFXParticleSystem* System = nullptr;
    UVFXParticleSystemComponent* Component = nullptr;
    FParticleEmitterInstance* Instance = nullptr;
};

void BM_EffectTrails(benchmark::State& State)
{
    FTrailEffect Effect;
    if (!Effect.IsReady())
    {
        State.SkipWithError("the trail effect did not start its hundred trails");
        return;
    }
    FVFXBenchView View(FVector(-500, 0, 0));
    FVFXCountingPDI PDI;
    for (auto _ : State)
    {
        Effect.Instance->Tick(GDelta, false);
        // Each frame's render data is new and owned here, so its deletion at the end of the
        // iteration is part of the measured time.
        std::unique_ptr<FDynamicEmitterDataBase> Data(Effect.Instance->GetDynamicData(false));
        // The cast is unchecked. It relies on the emitter's trail module and the manager's hook
        // leading to trail data.
        auto* Trail = static_cast<FDynamicVFXTrailEmitterData*>(Data.get());
        Trail->Source.MaterialProxy = GetDefaultMaterialRenderProxy();
        Trail->MaterialPasses.clear();
        Trail->Flags |= VFXRF_Visible;
        Trail->Render(nullptr, &PDI, &View.Family.Views[0], 0);
    }
    State.counters["points"] =
        benchmark::Counter(double(State.iterations()) * GTrails, benchmark::Counter::kIsRate);
    State.counters["vertices"] = benchmark::Counter(double(PDI.Vertices), benchmark::Counter::kIsRate);
    // Ten iterations must give 10 x 6,400 = 64,000 vertices. A trail with a short history or a
    // missing ribbon makes the run an error instead of a flattering time.
    if (PDI.Vertices != uint64(State.iterations()) * GTrails * GPoints * 2)
        State.SkipWithError("the ribbons did not draw every point");
}
BENCHMARK(BM_EffectTrails)->Unit(benchmark::kMicrosecond);

// The same histories as flat arrays: each frame every head moves, its
// history shifts by one, and each point becomes two vertices across the
// ribbon, coloured from head to tail.
void BM_PlainTrails(benchmark::State& State)
{
    // No warm-up is needed here: the loop shifts and writes all 32 points whatever they hold, so
    // its work is the same from the first frame.
    std::vector<FVector> Points(size_t(GTrails) * GPoints);
    std::vector<FVector> Heads(GTrails);
    for (int32 T = 0; T < GTrails; ++T)
        Heads[size_t(T)] = FVector(float(T), 0, 0);
    std::vector<FVFXStripVertex> Vertices(size_t(GTrails) * GPoints * 2);
    const FVector Edge(0, 0, 4);
    uint64 Written = 0;
    for (auto _ : State)
    {
        for (int32 T = 0; T < GTrails; ++T)
        {
            FVector* History = Points.data() + size_t(T) * GPoints;
            Heads[size_t(T)] += GVelocity * GDelta;
            // The ranges overlap, hence memmove. The oldest point drops off the end, and the shift
            // must precede the write to History[0], or the previous head would be lost.
            std::memmove(History + 1, History, sizeof(FVector) * (GPoints - 1));
            History[0] = Heads[size_t(T)];
            // Each trail owns 64 consecutive vertices, so trail 3 starts at 192. The inner loop
            // advances V after each side.
            FVFXStripVertex* V = Vertices.data() + size_t(T) * GPoints * 2;
            for (int32 K = 0; K < GPoints; ++K)
            {
                // Runs from 0 at the head to 31 / 31 = 1 at the tail, so GPoints must be at least
                // 2. The colour ends at (1, 0.5, 0) with alpha 0, matching the tail values set in
                // FTrailEffect.
                const float A = float(K) / float(GPoints - 1);
                const FLinearColor Colour(1.0f, 1.0f - 0.5f * A, 1.0f - A, 1.0f - A);
                for (int32 Side = 0; Side < 2; ++Side, ++V)
                {
                    V->Position = History[K] + (Side ? -Edge : Edge);
                    V->OldPosition = V->Position;
                    V->Size = FVector(10, 10, 10);
                    V->U = float(Side);
                    V->V = A;
                    V->Rotation = 0.0f;
                    V->Colour = Colour;
                }
            }
        }
        Written += Vertices.size();
        benchmark::DoNotOptimize(Vertices.data());
        // Together with DoNotOptimize this forces the vertex writes to really reach memory in each
        // iteration.
        benchmark::ClobberMemory();
    }
    State.counters["points"] =
        benchmark::Counter(double(State.iterations()) * GTrails, benchmark::Counter::kIsRate);
    State.counters["vertices"] = benchmark::Counter(double(Written), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainTrails)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    FRatioReporter Reporter;
    if (!RunRatioBenchmarks(argc, argv, Reporter))
        return 1;
    const double Effect = Reporter.Seconds["BM_EffectTrails"];
    const double Plain = Reporter.Seconds["BM_PlainTrails"];
    // Times are in microseconds, hence the factor 1e6: 50 us a frame gives 100 / 50 x 1e6 =
    // 2,000,000 points a second. The final ratio is plain over effect, so a value below 1 means
    // the effect is slower.
    if (Effect > 0.0 && Plain > 0.0)
        std::printf("%d trails of %d points a frame (%d points recorded, %d vertices built): effect %.1f us "
                    "(%.0f points/s, %.0f vertices/s), plain loop %.1f us; effect/plain %.2f (speed ratio)\n",
                    GTrails, GPoints, GTrails, GTrails * GPoints * 2, Effect, GTrails / Effect * 1e6,
                    GTrails * GPoints * 2 / Effect * 1e6, Plain, Plain / Effect);
    return 0;
}
