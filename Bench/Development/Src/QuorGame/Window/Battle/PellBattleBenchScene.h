// What the battle window benchmarks share: the window tests' scene (content
// scenes, sheets, menu manager, world) set up outside a test run in the
// game's language, with the counting backend in place of the recording one;
// the tiles of one frame captured for the baseline; and the two timed loops,
// the windows' frame against those tiles submitted directly.
//
// Every timed frame ticks by no time, so that each iteration does the same
// frame's work and draws the same tiles.
#pragma once

#include "Bench/Support/CanvasTiles.h"
#include "Bench/Support/CountingRHI.h"
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Window/Battle/PellBattleMenu.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Engine/EngineGlobals.h"
#include "Tests/Development/Src/QuorGame/Window/Battle/PellBattleOrderChainTestKit.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

class FPellBattleBenchScene : public FPellBattleOrderChainTest
{
public:
    FCountingRHI* Backend = nullptr;
    FBenchTarget BenchTarget;
    TArray<FCanvasTile> Tiles;
    UPellBattleMenu* Battle = nullptr;
    std::string Error;

    ~FPellBattleBenchScene() override
    {
        if (Battle)
            Menu->ReleaseBtlMenu();
        GIsGame = SavedIsGame;
        TearDown();
        GFileManager->SetBaseDir(FString());
        appSetLanguage(SavedLanguage);
    }

    // One frame of the windows measured, and their draw.
    virtual void Tick(float Seconds) = 0;
    virtual void Draw(FCanvas& Canvas) = 0;

protected:
    // The kit set up, the counting backend in place; then Make builds the
    // frame (setting Error when it cannot) and its tiles are kept.
    template <class TMake> void Start(TMake&& Make)
    {
        // The game's language: the content's packages are the Japanese ones.
        SavedLanguage = appGetLanguage();
        appSetLanguage(TEXT("ja"));
        SetUp();
        if (HasFatalFailure())
        {
            Error = "the window kit could not be set up";
            return;
        }
        auto Owned = std::make_unique<FCountingRHI>();
        Backend = Owned.get();
        RHIInit(std::move(Owned));
        SavedIsGame = GIsGame;
        GIsGame = true;
        Make();
        if (Error.empty())
        {
            FCanvas Canvas(&BenchTarget);
            Draw(Canvas);
            Tiles = PendingCanvasTiles(Canvas);
        }
        Backend->TakeCalls();
    }
    // The battle menu's tables and effects from the game tree's packages.
    static void UseGameTree()
    {
        GFileManager->SetBaseDir(FString::FromUtf8(std::string(VDK_GAME_DIR) + "/Binaries"));
        ResetPackageSearchPaths();
    }

private:
    void TestBody() override {}

    bool SavedIsGame = false;
    FString SavedLanguage;
};

// The frame drew tiles, and a frame ticked by no time draws the very same number.
inline bool PellBattleBench_IsReady(benchmark::State& State, FPellBattleBenchScene& S)
{
    if (!S.Error.empty())
    {
        State.SkipWithError(S.Error.c_str());
        return false;
    }
    if (S.Tiles.empty())
    {
        State.SkipWithError("the windows drew no tile");
        return false;
    }
    S.Tick(0.0f);
    size_t Drawn = 0;
    {
        FCanvas Canvas(&S.BenchTarget);
        S.Draw(Canvas);
        Drawn = PendingCanvasTiles(Canvas).size();
    }
    // The check's own draws (flushed with its canvas) are not the timed ones.
    S.Backend->TakeCalls();
    if (Drawn != S.Tiles.size())
    {
        State.SkipWithError("a frame ticked by no time drew other tiles than the captured one");
        return false;
    }
    return true;
}

inline void PellBattleBench_SetCounters(benchmark::State& State, FPellBattleBenchScene& S)
{
    const uint64 Draws = S.Backend->TakeCalls().Draws;
    State.counters["tiles"] = double(S.Tiles.size());
    State.counters["draws/frame"] = double(Draws) / double(State.iterations());
    State.SetItemsProcessed(int64_t(State.iterations()) * int64_t(S.Tiles.size()));
}

// The windows tick and draw, flushed to the counting backend.
inline void PellBattleBench_Frame(benchmark::State& State, FPellBattleBenchScene& S)
{
    if (!PellBattleBench_IsReady(State, S))
        return;
    for (auto _ : State)
    {
        S.Tick(0.0f);
        FCanvas Canvas(&S.BenchTarget);
        S.Draw(Canvas);
        Canvas.Flush();
    }
    PellBattleBench_SetCounters(State, S);
}

// The captured tiles submitted one call each, flushed the same way.
inline void PellBattleBench_PlainTiles(benchmark::State& State, FPellBattleBenchScene& S)
{
    if (!PellBattleBench_IsReady(State, S))
        return;
    for (auto _ : State)
    {
        FCanvas Canvas(&S.BenchTarget);
        DrawCanvasTiles(Canvas, S.Tiles);
        Canvas.Flush();
    }
    PellBattleBench_SetCounters(State, S);
}

// A program's run: the benchmarks the command line selects, then the frame
// benchmark named Frame against the plain tile loop, as one line about What
// (Scene answers the scene, made on first use); 1 on a bad command line.
template <class TScene> int PellBattleBench_Main(int Argc, char** Argv, const char* Frame, const char* What,
                                                 TScene&& Scene)
{
    return RunRatioMain(Argc, Argv, Frame, "BM_PlainTileLoop",
                        [&](double Windows, double Plain)
                        {
                            std::printf("%s, %zu tiles: windows tick and draw %.2f us, plain tile loop %.2f us; "
                                        "windows / plain = %.2f\n",
                                        What, size_t(Scene().Tiles.size()), Windows, Plain, Windows / Plain);
                        });
}
