// Whole battles per second of the scenario battle (the party's union of three
// against two monster unions on the sample content), from the entry to its
// end, and the turns they play per second. The game's own built-in table runs
// every battle function, the monsters deciding through the battle logic over
// their rules; only the world side (timelines, windows, sound, pads, models)
// is answered by the sequence player, and the party's menu by the scenario.
#include "Tests/Development/Src/QuorGame/Battle/BattleTestKit/BattleScenario.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_ScenarioBattle(benchmark::State& State)
{
    FString Error;
    UQuorPlanDataBase* Loaded = BattleContent_Load(&Error);
    if (!Loaded)
    {
        State.SkipWithError(Error.ToUtf8().c_str());
        return;
    }
    BattleScenario_Setup();
    const FBattleScenarioSnapshot Start;
    int64 Turns = 0;
    int64 Unfinished = 0;
    for (auto _ : State)
    {
        Start.Restore();
        FSequencePlayer Player;
        FSequencePlayerBuiltins World(Player);
        const FBattleScenarioResult R = BattleScenario_Run(Player, 1);
        Turns += R.Turn;
        Unfinished += R.bFinished ? 0 : 1;
        benchmark::DoNotOptimize(R.Hp.data());
    }
    if (Unfinished > 0)
        State.SkipWithError("a battle did not finish");
    State.counters["battles/s"] = benchmark::Counter(double(State.iterations()), benchmark::Counter::kIsRate);
    State.counters["turns/s"] = benchmark::Counter(double(Turns), benchmark::Counter::kIsRate);
    BattleContent_Unload(Loaded);
}
} // namespace

BENCHMARK(BM_ScenarioBattle)->Unit(benchmark::kMillisecond);
