// The scenario battle on screen: played by the battle host, the battle effect
// actor, the content's timelines and effects in a world of TST_0000 on the
// game's own built-in table (only windows and pads are answered).
//  - drawn: every frame drawn at 1280x720 headless (OpenGL on EGL); frames a
//    second and the time per frame of the game step and world tick (the game
//    thread's work) and of the drawing (the rendering thread's work, here run
//    inline and read back so each frame is finished);
//  - not drawn: whole battles a second;
//  - the logic-only scenario battle in the same run: the battle flow's own
//    benchmark program, started from here (in this program the world's
//    battle functions would answer the calls its player leaves to the
//    table), and how many times faster it is than the battle on screen
//    ("ratio" on the battle-on-screen row and the closing line).
#include "Bench/Support/RatioReporter.h"
#include "Tests/Development/Src/VFX/Vorl/Builtins/BattleOnScreenKit.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace
{
// Frames drawn in one iteration: the entry and the first actions (about 13 s
// of game time), a few seconds on llvmpipe.
constexpr int32 GDrawnFrames = 400;
constexpr int32 GSeed = 1;
const char* const GLogicOnly = "BM_ScenarioBattle";
const char* const GLogicOnlyProgram = VDK_LOGIC_ONLY_BENCH;
const char* const GOnScreen = "BM_BattleOnScreen";

// The kit over a scratch folder of its compiled timelines, gone with it.
class FBenchBattle
{
public:
    FBenchBattle()
        : Scratch(std::filesystem::temp_directory_path() /
                  ("vdk_battle_on_screen_bench_" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(Scratch);
        std::filesystem::create_directories(Scratch);
        Kit.emplace(Scratch);
    }
    ~FBenchBattle()
    {
        Kit.reset();
        std::error_code Ignored;
        std::filesystem::remove_all(Scratch, Ignored);
    }
    FBenchBattle(const FBenchBattle&) = delete;
    FBenchBattle& operator=(const FBenchBattle&) = delete;

    FBattleOnScreen& operator*() { return *Kit; }
    FBattleOnScreen* operator->() { return &*Kit; }

private:
    std::filesystem::path Scratch;
    std::optional<FBattleOnScreen> Kit;
};

// Why a battle is not the scenario's battle as the game plays it; empty when
// it is. Drawn runs stop at their frame count.
std::string Fault(const FBattleOnScreenResult& R, bool bWhole)
{
    if (!R.NotFound.empty())
        return "not found: " + R.NotFound.front();
    if (bWhole && !R.bOver)
        return "the battle did not end within " + std::to_string(R.Frames) + " frames";
    if (R.Lists == 0)
        return "no sequence list was played";
    return {};
}

// The value of "Key": in the first object of Json after "Name", or 0.
double JsonNumberAfter(const std::string& Json, const std::string& Name, const std::string& Key)
{
    const size_t At = Json.find("\"name\": \"" + Name + "\"");
    if (At == std::string::npos)
        return 0.0;
    const size_t Value = Json.find("\"" + Key + "\": ", At);
    if (Value == std::string::npos || Json.find('}', At) < Value)
        return 0.0;
    return std::strtod(Json.c_str() + Value + Key.size() + 4, nullptr);
}

// The logic-only battle's rate as its own program measures it; the row's
// time is its time per battle.
void BM_ScenarioBattle(benchmark::State& State)
{
    const std::string Command = std::string("'") + GLogicOnlyProgram + "' --benchmark_filter='^" + GLogicOnly +
                                "$' --benchmark_format=json 2>/dev/null";
    for (auto _ : State)
    {
        std::string Json;
        if (FILE* Pipe = popen(Command.c_str(), "r"))
        {
            char Buffer[4096];
            for (size_t N; (N = std::fread(Buffer, 1, sizeof(Buffer), Pipe)) > 0;)
                Json.append(Buffer, N);
            if (pclose(Pipe) != 0)
                Json.clear();
        }
        const double Rate = JsonNumberAfter(Json, GLogicOnly, "battles/s");
        if (Rate <= 0.0)
        {
            State.SkipWithError((std::string("no battles/s from ") + GLogicOnlyProgram).c_str());
            return;
        }
        State.SetIterationTime(1.0 / Rate);
        State.counters["battles/s"] = Rate;
        State.counters["turns/s"] = JsonNumberAfter(Json, GLogicOnly, "turns/s");
    }
}

void BM_BattleOnScreenDrawn(benchmark::State& State)
{
    FBenchBattle Kit;
    if (!Kit->Error().empty())
    {
        State.SkipWithError(Kit->Error().c_str());
        return;
    }
    FBattleOnScreenOptions Options;
    Options.Seed = GSeed;
    Options.MaxFrames = GDrawnFrames;
    Options.bDraw = true;
    Options.bDrawEvery = true;
    int64 Frames = 0;
    int64 Drawn = 0;
    double Game = 0.0;
    double Draw = 0.0;
    for (auto _ : State)
    {
        const FBattleOnScreenResult R = Kit->Run(Options);
        if (!R.DrawError.empty())
        {
            State.SkipWithError(("no headless drawing: " + R.DrawError).c_str());
            return;
        }
        if (const std::string Why = Fault(R, false); !Why.empty())
        {
            State.SkipWithError(Why.c_str());
            return;
        }
        Frames += R.Frames;
        Drawn += R.FramesDrawn;
        Game += R.GameSeconds;
        Draw += R.DrawSeconds;
    }
    if (Frames == 0 || Drawn == 0)
        return;
    State.counters["frames/s"] = double(Frames) / (Game + Draw);
    State.counters["game ms/frame"] = 1.0e3 * Game / double(Frames);
    State.counters["render ms/frame"] = 1.0e3 * Draw / double(Drawn);
}

void BM_BattleOnScreen(benchmark::State& State)
{
    FBenchBattle Kit;
    if (!Kit->Error().empty())
    {
        State.SkipWithError(Kit->Error().c_str());
        return;
    }
    FBattleOnScreenOptions Options;
    Options.Seed = GSeed;
    int64 Frames = 0;
    double Game = 0.0;
    for (auto _ : State)
    {
        const FBattleOnScreenResult R = Kit->Run(Options);
        if (const std::string Why = Fault(R, true); !Why.empty())
        {
            State.SkipWithError(Why.c_str());
            return;
        }
        Frames += R.Frames;
        Game += R.GameSeconds;
    }
    State.counters["battles/s"] = benchmark::Counter(double(State.iterations()), benchmark::Counter::kIsRate);
    State.counters["frames/battle"] = double(Frames) / double(State.iterations());
    State.counters["game ms/frame"] = 1.0e3 * Game / double(Frames);
}

// The console report, with the logic-only battle's rate over the battle on
// screen's as "ratio" on the latter's row.
class FBattleOnScreenReporter : public FRatioReporter
{
public:
    void ReportRuns(const std::vector<Run>& Runs) override
    {
        std::vector<Run> Out = Runs;
        for (Run& R : Out)
        {
            if (R.run_type != Run::RT_Iteration || R.error_occurred)
                continue;
            const auto Rate = R.counters.find("battles/s");
            if (Rate == R.counters.end())
                continue;
            if (R.run_name.function_name == GLogicOnly)
                LogicOnly = Rate->second.value;
            else if (R.run_name.function_name == GOnScreen)
            {
                OnScreen = Rate->second.value;
                if (LogicOnly > 0.0 && OnScreen > 0.0)
                    R.counters["ratio"] = LogicOnly / OnScreen;
            }
        }
        FRatioReporter::ReportRuns(Out);
    }
    double LogicOnly = 0.0;
    double OnScreen = 0.0;
};
} // namespace

int main(int argc, char** argv)
{
    // The logic-only battle first, so that its rate is known when the battle
    // on screen's row is printed.
    benchmark::RegisterBenchmark(GLogicOnly, BM_ScenarioBattle)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark(GOnScreen, BM_BattleOnScreen)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("BM_BattleOnScreenDrawn", BM_BattleOnScreenDrawn)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    FBattleOnScreenReporter Reporter;
    if (!RunRatioBenchmarks(argc, argv, Reporter))
        return 1;
    if (Reporter.LogicOnly > 0.0 && Reporter.OnScreen > 0.0)
        std::printf("whole battles a second: on screen with drawing off %.2f, logic only %.1f; the host, effect "
                    "actor, timelines and effects make it %.1f times slower\n",
                    Reporter.OnScreen, Reporter.LogicOnly, Reporter.LogicOnly / Reporter.OnScreen);
    return 0;
}
