// One action's calculation through the pipeline: vacant-row search, formula
// dispatch over a full chain (steps not built yet go on), copy and clamp.
#include "Development/Src/QuorGame/Battle/Calc/CalcResultWork.h"
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleSheetFixture.h"

#include <benchmark/benchmark.h>

static void BM_CalcMain(benchmark::State& State)
{
    FBattleFixture Sheets(32);
    FRecordingBuiltins Builtins;
    Builtins.Fixed(EBuiltin::_Prog_Printff, -1);
    Sheets.Action(1).km_Func = int32(State.range(0));
    Sheets.EnterUnit(0, 0);
    Sheets.EnterUnit(40, -1, 0);
    for (auto _ : State)
    {
        const int32 Id = _CalcFunc_CalcMain(0, 40, 1);
        benchmark::DoNotOptimize(Id);
        CalcFunc_ResetResultWork(Id);
        Builtins.Clear();
    }
}
BENCHMARK(BM_CalcMain)->Arg(3)->Arg(20)->Arg(105);
