// Scenario battles per second through the battle host, with the world, the
// timeline manager and a pawn per unit in the loop, against the battle logic
// alone on the same recording of the world's built-ins; one run of each, the
// ratio printed.
#include "Tests/Development/Src/QuorGame/Field/Host/HostedScenario.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/PlatformTime.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
constexpr int32 Battles = 20;

void BM_HostedAgainstLogicAlone(benchmark::State& State)
{
    GLog->SetEcho(false);
    BattleHost_RegisterClasses();
    FString Error;
    UQuorPlanDataBase* Loaded = BattleContent_Load(&Error);
    if (!Loaded)
    {
        State.SkipWithError(Error.ToUtf8().c_str());
        return;
    }
    BattleScenario_Setup();
    const FBattleScenarioSnapshot Start;
    double LogicSeconds = 0.0, HostedSeconds = 0.0;
    int32 Unfinished = 0;
    for (auto _ : State)
    {
        FRecordingBuiltins Builtins;
        FBattleHostWorld Up;
        // One hosted battle first, so that neither side pays for first use.
        Start.Restore();
        HostedScenario_Run(Up, Builtins, 1, false);
        double T0 = appSeconds();
        for (int32 I = 0; I < Battles; ++I)
        {
            Start.Restore();
            Builtins.Clear();
            FSequencePlayer Player;
            Player.AnswerOn(Builtins);
            Unfinished += BattleScenario_Run(Player, 1).bFinished ? 0 : 1;
        }
        LogicSeconds += appSeconds() - T0;
        T0 = appSeconds();
        for (int32 I = 0; I < Battles; ++I)
        {
            Start.Restore();
            Unfinished += HostedScenario_Run(Up, Builtins, 1, false).Result.bFinished ? 0 : 1;
        }
        HostedSeconds += appSeconds() - T0;
    }
    if (Unfinished > 0)
        State.SkipWithError("a battle did not finish");
    const double Logic = Battles / LogicSeconds, Hosted = Battles / HostedSeconds;
    State.counters["logic battles/s"] = Logic;
    State.counters["hosted battles/s"] = Hosted;
    State.counters["hosted/logic"] = Hosted / Logic;
    std::printf("battles per second: logic alone %.1f, hosted %.1f, ratio hosted/logic %.3f\n", Logic, Hosted,
                Hosted / Logic);
    BattleContent_Unload(Loaded);
}
} // namespace

BENCHMARK(BM_HostedAgainstLogicAlone)->Iterations(1)->Unit(benchmark::kMillisecond);
