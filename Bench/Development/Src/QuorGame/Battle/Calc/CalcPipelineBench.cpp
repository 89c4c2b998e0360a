// One action's calculation through the pipeline on the game's own built-in
// table: vacant-row search, formula dispatch over a full chain (steps not
// built yet go on), copy and clamp.
#include "Development/Src/QuorGame/Battle/Calc/CalcResultWork.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <benchmark/benchmark.h>

static void BM_CalcMain(benchmark::State& State)
{
    FBattleFixture Sheets(32);
    Sheets.Action(1).km_Func = uint16(State.range(0));
    Sheets.EnterUnit(0, 0);
    Sheets.EnterUnit(40, -1, 0);
    for (auto _ : State)
    {
        const int32 Id = _CalcFunc_CalcMain(0, 40, 1);
        benchmark::DoNotOptimize(Id);
        CalcFunc_ResetResultWork(Id);
    }
    State.counters["calcs/s"] = benchmark::Counter(double(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CalcMain)->ArgName("formula")->Arg(3)->Arg(20)->Arg(105);
