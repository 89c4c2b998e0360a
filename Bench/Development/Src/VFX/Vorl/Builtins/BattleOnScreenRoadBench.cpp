// The benchmark's own battle in the program: the event battle on BNC_0101
// under its looping director cinematic, played by the built game through the
// OpenAutomate harness at 1280x720 headless (OpenGL on EGL, as the program
// draws without a display), on the game's content and built-in table.
//  - with windows: the battle as the benchmark plays it, its HUD, menus and
//    windows ticked and drawn;
//  - without windows, the baseline: the same battle (same seed, same
//    content) in the same program, while it lasts no window ticked (the
//    window manager is off the tick list) and no window, menu, map or fade
//    layer drawn; the menu manager still ticks its controllers, as the
//    battle's turns wait for its battle-menu operations.
// Each is one harness run of a scratch copy of the built game whose program
// is this one (the game's own entry, with a timer around its frames). The
// frames counted are those the battle lasts: frames a second (wall time) and
// the game thread's time a frame (its CPU time, which leaves out its waits
// for the rendering thread and the frame limit), and the share of frames
// whose views had the world's scene to draw.
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "EngineHooks/Integration/ConsoleCommands.h"
#include "Launch/GameGlobals.h"
#include "Launch/LaunchMain.h"
#include "Platform/Core/Log.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Platform/Engine/EngineHooks.h"
#include "Platform/Engine/EngineLoop.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Engine/Tickable.h"
#include "Tests/Launch/HarnessRun.h"
#include "Tests/Support/TestSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <strings.h>
#include <time.h>

namespace fs = std::filesystem;

namespace
{
// What the harness run tells the game copy (the only variables it reads).
const char* const GWindowsVariable = "VDK_ROAD_BATTLE_WINDOWS";
const char* const GFiguresVariable = "VDK_ROAD_BATTLE_FIGURES";
const char* const GWithWindows = "BM_RoadBattle";
const char* const GWithoutWindows = "BM_RoadBattleWithoutWindows";
// A battle of the road lasts about 9 s; one still going after this has stalled.
constexpr double GBattleLimitSeconds = 60.0;

// ---- The game side: the program's entry with a timer around its frames ----

double ThreadSeconds()
{
    timespec T{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return double(T.tv_sec) + 1e-9 * double(T.tv_nsec);
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct FBattleFrames
{
    bool bWindows = true;
    bool bInBattle = false;
    bool bFrameInBattle = false; // the frame now running began during the battle
    int32 Battles = 0;
    int64 Frames = 0;
    double GameSeconds = 0.0;
    double WallSeconds = 0.0;
    int64 WorldFrames = 0; // battle frames whose view family had the world's scene to draw
    double FrameGame = 0.0;
    double FrameWall = 0.0;
    double BattleStart = 0.0;
    bool bStalled = false; // the battle did not end in time; the game was told to exit
    // The window manager and its tick place while the battle holds it.
    UPellWindowManager* HeldWindows = nullptr;
    int32 HeldAt = 0;
};

FBattleFrames& Frames()
{
    static FBattleFrames State;
    return State;
}

// The window manager leaves the tick list for the battle (no window ticks)
// and comes back to its place after it. The menu manager keeps ticking: the
// battle's turns wait for its battle-menu operations.
void HoldWindowTicks()
{
    FBattleFrames& S = Frames();
    UPellWindowManager* Windows = UPellWindowManager::GetInstance();
    if (!Windows)
        return;
    const TArray<FTickableObject*>& List = FTickableObject::GetTickableObjects();
    const auto It = std::find(List.begin(), List.end(), &Windows->GetTickPart());
    if (It == List.end())
        return;
    S.HeldWindows = Windows;
    S.HeldAt = int32(It - List.begin());
    Windows->GetTickPart().Unregister();
}

void ReleaseWindowTicks()
{
    FBattleFrames& S = Frames();
    // A window manager made since is not the one held.
    if (S.HeldWindows && S.HeldWindows == UPellWindowManager::GetInstance())
        S.HeldWindows->GetTickPart().Register(
            std::min(S.HeldAt, int32(FTickableObject::GetTickableObjects().size())));
    S.HeldWindows = nullptr;
}

// Once a loop pass, before the frame: the frame that ends here counts when
// it began during the battle.
void TimeFrame()
{
    FBattleFrames& S = Frames();
    const double Game = ThreadSeconds();
    const double Wall = WallSeconds();
    if (S.bFrameInBattle)
    {
        ++S.Frames;
        S.GameSeconds += Game - S.FrameGame;
        S.WallSeconds += Wall - S.FrameWall;
    }
    S.FrameGame = Game;
    S.FrameWall = Wall;
    S.bFrameInBattle = S.bInBattle;
    if (S.bInBattle && !S.bStalled && Wall - S.BattleStart > GBattleLimitSeconds)
    {
        S.bStalled = true;
        GLog->Logf(NAME_Warning, TEXT("Battle: no end after %.0f s; exiting"), GBattleLimitSeconds);
        appRequestExit(false);
    }
}

// Wraps the hooks the entry has installed, then runs the engine.
int32 TimedGuardedMain(const TCHAR* CmdLine)
{
    FEngineHooks& Hooks = GEngineHooks;
    Hooks.FrameStart = [Game = Hooks.FrameStart]
    {
        TimeFrame();
        if (Game)
            Game();
    };
    FVorlManagerLinks& Links = FVFXVorlManager::Links();
    Links.OnBattleStart = [Game = Links.OnBattleStart]
    {
        if (Game)
            Game();
        FBattleFrames& S = Frames();
        S.bInBattle = true;
        S.BattleStart = WallSeconds();
        ++S.Battles;
        if (!S.bWindows)
            HoldWindowTicks();
    };
    Links.OnBattleEnd = [Game = Links.OnBattleEnd]
    {
        FBattleFrames& S = Frames();
        if (!S.bWindows)
            ReleaseWindowTicks();
        S.bInBattle = false;
        if (Game)
            Game();
    };
    // Without windows the game's layers draw no window, menu or map while
    // the battle lasts (the fades are the window manager's too).
    FViewportDrawHooks& Draw = GetViewportDrawHooks();
    Draw.AfterUI = [Game = Draw.AfterUI](UGameViewportClient* Client, FViewport* Viewport, FCanvas* Canvas,
                                         const FSceneViewFamily& Family)
    {
        if (!Game)
            return;
        const FBattleFrames& S = Frames();
        if (S.bWindows || !S.bInBattle)
        {
            Game(Client, Viewport, Canvas, Family);
            return;
        }
        const bool bShowUI = GShowQuorMenuUI;
        UPellWindowManager* Windows = GPellWindowManager;
        GShowQuorMenuUI = false;
        GPellWindowManager = nullptr;
        Game(Client, Viewport, Canvas, Family);
        GPellWindowManager = Windows;
        GShowQuorMenuUI = bShowUI;
    };
    // Whether a battle frame draws the world at all.
    Draw.ViewsBuilt = [Game = Draw.ViewsBuilt](UGameViewportClient* Client, FViewport* Viewport,
                                               FSceneViewFamily& Family)
    {
        if (Game)
            Game(Client, Viewport, Family);
        if (FBattleFrames& S = Frames(); S.bFrameInBattle && Family.Scene && !Family.Views.empty())
            ++S.WorldFrames;
    };
    return GuardedMain(CmdLine);
}

int RunAsGame(int argc, char** argv)
{
    const char* Windows = std::getenv(GWindowsVariable);
    Frames().bWindows = !Windows || std::strcmp(Windows, "0") != 0;
    int32 Exit = 0;
    {
        FGameGlobals Globals;
        GetLaunchServices().GuardedMain = &TimedGuardedMain;
        Exit = LaunchMain(argc, argv);
    }
    if (const char* Path = std::getenv(GFiguresVariable))
    {
        const FBattleFrames& S = Frames();
        std::ofstream Out(Path, std::ios::trunc);
        Out << "battles " << S.Battles << "\nstalled " << int32(S.bStalled) << "\nframes " << S.Frames << "\nworld " << S.WorldFrames << "\ngame "
            << S.GameSeconds << "\nwall " << S.WallSeconds << "\n";
    }
    return Exit;
}

bool IsGameCommandLine(int argc, char** argv)
{
    for (int I = 1; I < argc; ++I)
        if (argv[I] && strcasecmp(argv[I], "-openautomate") == 0)
            return true;
    return false;
}

// ---- The benchmark side ----

struct FRoadRun
{
    std::string Error;
    std::string Outcome; // "won by … after N turns"
    int64 Frames = 0;
    int64 WorldFrames = 0;
    double GameSeconds = 0.0;
    double WallSeconds = 0.0;
    double Score = 0.0; // the program's own, 0 when it gave none
    bool bStalled = false;
};

// The line of Text that holds position At; empty for npos.
std::string LineAt(const std::string& Text, size_t At)
{
    if (At >= Text.size())
        return {};
    const size_t Before = At == 0 ? std::string::npos : Text.rfind('\n', At - 1);
    const size_t From = Before == std::string::npos ? 0 : Before + 1;
    const size_t End = Text.find('\n', At);
    return Text.substr(From, End == std::string::npos ? std::string::npos : End - From);
}

// The battle's figures of a run: the file the game copy wrote; Run.Error
// says what is wrong with them.
void ReadFigures(const fs::path& File, FRoadRun& Run)
{
    std::istringstream In(VdkHarness::ReadFile(File));
    int32 Battles = -1;
    std::string Word;
    while (In >> Word)
    {
        if (Word == "battles")
            In >> Battles;
        else if (Word == "stalled")
            In >> Run.bStalled;
        else if (Word == "frames")
            In >> Run.Frames;
        else if (Word == "world")
            In >> Run.WorldFrames;
        else if (Word == "game")
            In >> Run.GameSeconds;
        else if (Word == "wall")
            In >> Run.WallSeconds;
    }
    if (Run.bStalled)
        Run.Error = "the battle did not end within " + std::to_string(int32(GBattleLimitSeconds)) + " s";
    else if (Battles != 1)
        Run.Error = Battles < 0 ? "the game wrote no battle figures" : std::to_string(Battles) + " battles in one run";
    else if (Run.Frames <= 0 || Run.WallSeconds <= 0.0)
        Run.Error = "the battle took no frame";
}

// One harness run of the benchmark on a scratch copy of the built game
// whose program is this one.
FRoadRun PlayRoadBattle(bool bWindows)
{
    FRoadRun Run;
    FTestScratchDir Scratch(bWindows ? "road_battle" : "road_battle_without_windows");
    const fs::path& Root = Scratch.Path;
    if (!VdkHarness::CopyGame(Root, Run.Error))
        return Run;
    std::error_code Failed;
    fs::copy_file("/proc/self/exe", Root / "Binaries" / "Vendrake", fs::copy_options::overwrite_existing, Failed);
    if (Failed)
    {
        Run.Error = "cannot copy the benchmark program into the game: " + Failed.message();
        return Run;
    }
    const fs::path Figures = Root / "battle_figures.txt";
    int Exit = -1;
    const std::string Out = VdkHarness::Run(
        Root, "120", {"options", "set:ScreenSize=W1280x720", "benchmarks", "run:bnc", "exit"}, Exit,
        {{"ALSOFT_DRIVERS", "null"}, {GWindowsVariable, bWindows ? "1" : "0"}, {GFiguresVariable, Figures.string()}});
    if (Exit != 0)
    {
        // A stalled battle ends the game before the harness is done.
        ReadFigures(Figures, Run);
        if (!Run.bStalled)
            Run.Error =
            "the harness run ended with " + std::to_string(Exit) + ": " + LineAt(Out, Out.find_last_not_of('\n'));
        return Run;
    }
    if (Out.find("Drawing headless with OpenGL") == std::string::npos)
    {
        Run.Error = "the game did not draw with OpenGL";
        return Run;
    }
    if (const size_t At = Out.find("not found"); At != std::string::npos)
    {
        Run.Error = LineAt(Out, At);
        return Run;
    }
    std::smatch M;
    if (!std::regex_search(Out, M, std::regex(R"(Battle: ended, (won by [^\n]*))")))
    {
        Run.Error = "the battle did not end with a winner";
        return Run;
    }
    Run.Outcome = M[1].str();
    if (std::regex_search(Out, M, std::regex(R"(result Score=([0-9.]+))")))
        Run.Score = std::stod(M[1].str());
    ReadFigures(Figures, Run);
    return Run;
}

// The outcome of the battle with windows, which the baseline must match.
std::optional<std::string>& WindowedOutcome()
{
    static std::optional<std::string> Outcome;
    return Outcome;
}

void RunRoadBattle(benchmark::State& State, bool bWindows)
{
    int64 Frames = 0;
    int64 WorldFrames = 0;
    double Game = 0.0;
    double Wall = 0.0;
    double Score = 0.0;
    for (auto _ : State)
    {
        const FRoadRun R = PlayRoadBattle(bWindows);
        std::string Why = R.Error;
        if (Why.empty() && !bWindows && WindowedOutcome() && *WindowedOutcome() != R.Outcome)
            Why = "not the same battle: " + R.Outcome + " without windows, " + *WindowedOutcome() + " with them";
        if (!Why.empty())
        {
            State.SkipWithError(Why.c_str());
            return;
        }
        if (bWindows)
            WindowedOutcome() = R.Outcome;
        State.SetIterationTime(R.WallSeconds);
        Frames += R.Frames;
        WorldFrames += R.WorldFrames;
        Game += R.GameSeconds;
        Wall += R.WallSeconds;
        Score += R.Score;
    }
    if (Frames == 0)
        return;
    State.counters["frames/s"] = double(Frames) / Wall;
    State.counters["game ms/frame"] = 1.0e3 * Game / double(Frames);
    State.counters["frames"] = double(Frames) / double(State.iterations());
    // The share of the frames that drew the world's scene under the layers.
    State.counters["world/frame"] = double(WorldFrames) / double(Frames);
    if (bWindows)
        State.counters["score"] = Score / double(State.iterations());
}

void BM_RoadBattle(benchmark::State& State)
{
    RunRoadBattle(State, true);
}

// The baseline: the same battle in the same program with its windows
// neither ticked nor drawn.
void BM_RoadBattleWithoutWindows(benchmark::State& State)
{
    RunRoadBattle(State, false);
}

// Keeps each run's counters by benchmark name besides the times.
class FRoadReporter : public FRatioReporter
{
public:
    void ReportRuns(const std::vector<Run>& Runs) override
    {
        for (const Run& R : Runs)
            if (R.run_type == Run::RT_Iteration && !R.error_occurred)
                for (const char* Name : {"frames/s", "game ms/frame", "world/frame"})
                    if (const auto It = R.counters.find(Name); It != R.counters.end())
                        Counters[R.benchmark_name()][Name] = It->second.value;
        FRatioReporter::ReportRuns(Runs);
    }
    double CounterOf(const std::string& Bench, const std::string& Counter) const
    {
        for (const auto& [Run, Values] : Counters)
            if (Run == Bench || Run.rfind(Bench + "/", 0) == 0)
                if (const auto It = Values.find(Counter); It != Values.end())
                    return It->second;
        return 0.0;
    }
    std::map<std::string, std::map<std::string, double>> Counters;
};
} // namespace

int main(int argc, char** argv)
{
    // Started by the harness as the game of a scratch copy.
    if (IsGameCommandLine(argc, argv))
        return RunAsGame(argc, argv);

    benchmark::RegisterBenchmark(GWithWindows, BM_RoadBattle)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark(GWithoutWindows, BM_RoadBattleWithoutWindows)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    FRoadReporter Reporter;
    if (!RunRatioBenchmarks(argc, argv, Reporter))
        return 1;
    const double Fps = Reporter.CounterOf(GWithWindows, "frames/s");
    const double BareFps = Reporter.CounterOf(GWithoutWindows, "frames/s");
    const double Game = Reporter.CounterOf(GWithWindows, "game ms/frame");
    const double BareGame = Reporter.CounterOf(GWithoutWindows, "game ms/frame");
    if (Fps > 0.0 && BareFps > 0.0 && BareGame > 0.0)
        std::printf("the benchmark's battle at 1280x720: with windows %.0f frames/s, game thread %.3f ms a frame; "
                    "without windows %.0f frames/s, %.3f ms; with / without: frame time %.2f, game thread %.2f\n",
                    Fps, Game, BareFps, BareGame, BareFps / Fps, Game / BareGame);
    if (Fps > 0.0 && Reporter.CounterOf(GWithWindows, "world/frame") == 0.0)
        std::printf("no frame of the battle drew the world (its view family had no scene): the figures are the "
                    "windows' and effects' over an empty view\n");
    return 0;
}
