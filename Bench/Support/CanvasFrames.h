// A drawing benchmark's frame loop on a canvas, counted by the counting
// backend.
#pragma once

#include "Bench/Support/CountingRHI.h"
#include "Platform/Render/Canvas.h"
#include "Platform/Engine/GameViewportClient.h"

#include <benchmark/benchmark.h>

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
