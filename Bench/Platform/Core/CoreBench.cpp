#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_PrintfMixed(benchmark::State& State)
{
    for (auto _ : State)
    {
        FString S = FString::Printf(u"%s=%d (%hs) %6.2f", u"Frames", 1234, "ok", 59.94);
        benchmark::DoNotOptimize(S);
    }
}
BENCHMARK(BM_PrintfMixed);

void BM_NameFind(benchmark::State& State)
{
    FName Added(u"BenchmarkActorName");
    for (auto _ : State)
    {
        FName N(u"benchmarkactorname_12", FNAME_Find);
        benchmark::DoNotOptimize(N);
    }
}
BENCHMARK(BM_NameFind);

void BM_Stricmp(benchmark::State& State)
{
    const FString A(u"..\\QuorGame\\Config\\QuorEngine.ini");
    const FString B(u"..\\QUORGAME\\CONFIG\\QUORENGINE.INI");
    for (auto _ : State)
        benchmark::DoNotOptimize(appStricmp(A.Str(), B.Str()));
}
BENCHMARK(BM_Stricmp);

void BM_RotationMatrixTransform(benchmark::State& State)
{
    FRotator R(1000, 2000, 3000);
    for (auto _ : State)
    {
        R.Yaw += 17;
        const FVector V = FRotationMatrix(R).TransformFVector(FVector(1, 2, 3));
        benchmark::DoNotOptimize(V);
    }
}
BENCHMARK(BM_RotationMatrixTransform);
} // namespace
