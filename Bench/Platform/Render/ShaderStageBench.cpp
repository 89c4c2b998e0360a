// Assembling a material's shader stage from the shipped shader files:
// from the files (nothing kept), kept from an earlier assembly, and a
// material's batch of stages kept, its files read once.
#include "Platform/Render/GlobalShader.h"
#include "Platform/Render/ShaderCore.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

namespace
{
// Assembled here only: the global shader map never makes it.
bool NeverInGlobalMap(EShaderPlatform)
{
    return false;
}
FGlobalShaderType GBenchBasePass(TEXT("BenchBasePassPixelShader"), TEXT("BasePassPixelShader.glsl"), TEXT("Main"),
                                 SF_Pixel, 0, 0, nullptr, nullptr, nullptr, NeverInGlobalMap, 0);

FShaderStageInputs MakeInputs(int32 Variant)
{
    SetShaderSourceDirectory(FString::FromUtf8(VDK_SOURCE_DIR "/Content/Shaders"));
    std::ifstream In(VDK_SOURCE_DIR "/Content/Shaders/MaterialTemplate.glsl", std::ios::binary);
    FShaderStageInputs Inputs;
    Inputs.MaterialCode.assign(std::istreambuf_iterator<char>(In), {});
    Inputs.VertexFactoryFilename = TEXT("LocalVertexFactory.glsl");
    GBenchBasePass.ModifyCompilationEnvironment(SP_GLSL330, Inputs.Environment);
    Inputs.Environment.SetDefine("BENCH_VARIANT", Variant);
    return Inputs;
}

bool Assemble(const FShaderStageInputs& Inputs, benchmark::State& State)
{
    FShaderStageSource Stage;
    FShaderParameterMap Parameters;
    FString Error;
    if (!AssembleShaderStage(&GBenchBasePass, Inputs, Stage, Error, &Parameters))
    {
        State.SkipWithError(Error.ToUtf8().c_str());
        return false;
    }
    benchmark::DoNotOptimize(Stage.Text.data());
    return true;
}

void BM_AssembleStageFromFiles(benchmark::State& State)
{
    const FShaderStageInputs Inputs = MakeInputs(0);
    for (auto _ : State)
    {
        ClearShaderStageCache();
        if (!Assemble(Inputs, State))
            break;
    }
}
BENCHMARK(BM_AssembleStageFromFiles)->Unit(benchmark::kMicrosecond);

void BM_AssembleStageKept(benchmark::State& State)
{
    const FShaderStageInputs Inputs = MakeInputs(0);
    ClearShaderStageCache();
    for (auto _ : State)
        if (!Assemble(Inputs, State))
            break;
}
BENCHMARK(BM_AssembleStageKept)->Unit(benchmark::kMicrosecond);

// One material's stages (one per variant), all kept, in one read scope.
void BM_AssembleMaterialBatchKept(benchmark::State& State)
{
    TArray<FShaderStageInputs> Batch;
    for (int32 V = 0; V < int32(State.range(0)); ++V)
        Batch.push_back(MakeInputs(V));
    ClearShaderStageCache();
    for (auto _ : State)
    {
        const FShaderFileReadScope ReadOnce;
        for (const FShaderStageInputs& Inputs : Batch)
            if (!Assemble(Inputs, State))
                return;
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_AssembleMaterialBatchKept)->Arg(16)->Unit(benchmark::kMicrosecond);
} // namespace
