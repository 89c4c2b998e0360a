// Sprite vertices built a second from the same 10,000 sub-UV particles by
// the effect sub-UV render data (preparation from the core block, depth
// sort and fade, sprite texture coordinates and corner placement) and by
// the engine's sub-UV render data (its sorted vertex fill). Prints both
// rates and the ratio.
#include "Bench/Support/RatioReporter.h"
#include "Bench/Support/VFXBenchKit.h"
#include "Development/Src/VFX/Particle/VFXParticleEmitterInstance.h"
#include "Development/Src/VFX/Particle/VFXSubUVRenderData.h"
#include "Platform/Engine/ParticleRenderKinds.h"
#include "Platform/Render/SceneView.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr int32 GParticles = 10000;
constexpr int32 GCoreOffset = int32(sizeof(FBaseParticle));
constexpr int32 GSubUVOffset = GCoreOffset + int32(sizeof(FVFXCoreBlock));
constexpr int32 GStride = GSubUVOffset + int32(sizeof(FSubUVSpritePayload));

// Particles on a 100 x 100 grid in front of the camera, each with its core
// transform and a sub-image of a 2 x 2 sheet.
FDynamicSpriteEmitterReplayDataBase MakeSource()
{
    FDynamicSpriteEmitterReplayDataBase S;
    S.ActiveParticleCount = GParticles;
    S.ParticleStride = GStride;
    S.ParticleData.assign(size_t(GParticles) * GStride, 0);
    S.SubUVDataOffset = GSubUVOffset;
    S.SubImages_Horizontal = S.SubImages_Vertical = 2;
    S.bRequiresSorting = true;
    for (int32 I = 0; I < GParticles; ++I)
    {
        S.ParticleIndices.push_back(uint16(I));
        uint8* Bytes = S.ParticleData.data() + size_t(I) * GStride;
        auto& P = *reinterpret_cast<FBaseParticle*>(Bytes);
        P.Location = FVector(200.0f + float(I % 100) * 10.0f, float(I / 100) * 10.0f - 500.0f, 0.0f);
        P.Size = FVector(8, 8, 8);
        P.Color = FLinearColor(1, 1, 1, 1);
        P.OneOverMaxLifetime = 0.5f;
        P.RelativeTime = float(I % 97) / 97.0f;
        auto* Core = reinterpret_cast<FVFXCoreBlock*>(Bytes + GCoreOffset);
        const FMatrix T = FTranslationMatrix(P.Location);
        std::memcpy(Core->Transform, T.M, sizeof(T.M));
        auto* Payload = reinterpret_cast<FSubUVSpritePayload*>(Bytes + GSubUVOffset);
        Payload->ImageH = float(I % 2), Payload->ImageV = float((I / 2) % 2);
    }
    return S;
}

const FDynamicSpriteEmitterReplayDataBase& Source()
{
    static const FDynamicSpriteEmitterReplayDataBase S = MakeSource();
    return S;
}

void BM_EffectSubUV(benchmark::State& State)
{
    FVFXBenchView View;
    FVFXCountingPDI PDI;
    FDynamicVFXSubUVEmitterData Data(nullptr, 0, 0, nullptr);
    Data.CoreBlockOffset = GCoreOffset;
    Data.DepthFadeNearStart = 10.0f, Data.DepthFadeNearLength = 100.0f;
    Data.DepthFadeFarEnd = 5000.0f, Data.DepthFadeFarLength = 500.0f;
    for (auto _ : State)
    {
        // A new frame's copy: prepared, sorted and faded again.
        Data.Source = Source();
        Data.Flags = VFXRF_Visible | VFXRF_SortByDepth | VFXRF_DepthFade;
        Data.Render(nullptr, &PDI, &View.Family.Views[0], 0);
        benchmark::DoNotOptimize(Data.VertexData.data());
    }
    State.SetItemsProcessed(int64(State.iterations()) * GParticles * 4);
}
BENCHMARK(BM_EffectSubUV)->Unit(benchmark::kMillisecond);

void BM_EngineSubUV(benchmark::State& State)
{
    FVFXBenchView View;
    FDynamicSubUVEmitterData Data;
    for (auto _ : State)
    {
        Data.Source = Source();
        benchmark::DoNotOptimize(Data.FillVertices(&View.Family.Views[0]));
        benchmark::DoNotOptimize(Data.VertexData.data());
    }
    State.SetItemsProcessed(int64(State.iterations()) * GParticles * 4);
}
BENCHMARK(BM_EngineSubUV)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    FRatioReporter Reporter;
    if (!RunRatioBenchmarks(argc, argv, Reporter))
        return 1;
    const double Effect = Reporter.Seconds["BM_EffectSubUV"];
    const double Engine = Reporter.Seconds["BM_EngineSubUV"];
    if (Effect > 0.0 && Engine > 0.0)
        std::printf("%d particles (%d vertices) a frame: effect sub-UV %.2f ms, engine sub-UV %.2f ms; "
                    "effect/engine %.2f (speed ratio)\n",
                    GParticles, GParticles * 4, Effect, Engine, Engine / Effect);
    return 0;
}
