// A drawing benchmark's frame loop on a canvas, counted by the counting
// backend.
#pragma once

#include "Bench/Support/CanvasElements.h"
#include "Bench/Support/CountingRHI.h"
#include "Bench/Support/RatioReporter.h"
#include "Platform/Engine/GameViewportClient.h"
#include "Platform/Render/Canvas.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

// A benchmark's frames on Viewport: Draw(Canvas) each iteration, flushed;
// counters "elements" (Elements) and "draws/frame" from the backend's calls.
template <class TDraw>
void RunCanvasFrames(benchmark::State& State, FViewport& Viewport, FCountingRHI& Backend, size_t Elements,
                     TDraw&& Draw)
{
    Backend.TakeCalls();
    for (auto _ : State)
    {
        FCanvas Canvas(&Viewport);
        Draw(Canvas);
        Canvas.Flush();
    }
    State.counters["elements"] = double(Elements);
    State.counters["draws/frame"] = double(Backend.TakeCalls().Draws) / double(State.iterations());
}

// The baseline of a time line's draw: the elements its draw left, issued one
// call each, after a clear to Clear when one is given.
inline void RunPlainElementFrames(benchmark::State& State, FViewport& Viewport, FCountingRHI& Backend,
                                  const TArray<FCanvasElement>& Elements, std::optional<FLinearColor> Clear)
{
    RunCanvasFrames(State, Viewport, Backend, Elements.size(),
                    [&](FCanvas& Canvas)
                    {
                        if (Clear)
                            Canvas.Clear(*Clear);
                        DrawCanvasElements(Canvas, Elements);
                    });
}

// A time line benchmark's main: runs the benchmarks, then prints "<Scene>:
// time line draw .. us, plain element loop .. us; draw / plain = .." from
// DrawBenchmark and BM_PlainElementLoop.
inline int RunTimeLineDrawMain(int Argc, char** Argv, const char* DrawBenchmark, const std::string& Scene)
{
    return RunRatioMain(Argc, Argv, DrawBenchmark, "BM_PlainElementLoop",
                        [&Scene](double Draw, double Plain)
                        {
                            std::printf("%s: time line draw %.2f us, plain element loop %.2f us; draw / plain = %.2f\n",
                                        Scene.c_str(), Draw, Plain, Draw / Plain);
                        });
}
