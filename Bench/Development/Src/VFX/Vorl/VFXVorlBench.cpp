// One timeline component of 64 looping tracks advanced frame by frame at 30
// frames a second (the advance and the finish pass), against one flat loop
// over 64 records doing the same work: the time step, the loop wrap, the
// window test and the kind's update. Prints instance advances a second and
// the ratio to the flat loop.
#include "Bench/Development/Src/VFX/Vorl/VorlBenchTrack.h"
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Engine.h"

#include <array>
#include <cstdio>

namespace
{
constexpr int32 GTracks = 64;
constexpr float GDelta = 1.0f / 30.0f;

// What each window of the 64 tracks is: staggered starts, each looping over
// a part of its window.
float StartOf(int32 I)
{
    return 0.05f * float(I % 8);
}
float LoopEndOf(int32 I)
{
    return StartOf(I) + 0.5f + 0.1f * float(I % 5);
}

UVFXVorl* MakeBenchVorl()
{
    auto* Asset = ConstructObject<UVFXVorl>();
    Asset->AddToRoot();
    Asset->Length = -1.0f; // ends only when its tracks do: never
    for (int32 I = 0; I < GTracks; ++I)
    {
        auto* Track = ConstructObject<UBenchTrack>(Asset);
        Track->m_strName = FName(TEXT("Track"), I, FNAME_Add);
        Track->TrackFlags = VORLTRACK_Enabled | VORLTRACK_Loop;
        Track->StartTime = StartOf(I);
        Track->EndTime = LoopEndOf(I) + 1.0f;
        Track->LoopStart = StartOf(I);
        Track->LoopEnd = LoopEndOf(I);
        Asset->Tracks.push_back(Track);
    }
    return Asset;
}

void BM_VorlComponent(benchmark::State& State)
{
    appRegisterEngineClasses();
    UBenchTrack::StaticClass();
    UObject::StaticInitClasses();
    FVFXVorlManager Manager;
    UVFXVorl* Asset = MakeBenchVorl();
    auto* Component = ConstructObject<UVFXVorlComponent>();
    Component->AddToRoot();
    Component->Attach(nullptr, nullptr, FMatrix());
    Component->SetVorl(Asset, FVorlPlayParam());
    for (auto _ : State)
    {
        Component->AdvanceTime(GDelta);
        Component->CheckFinished(GDelta);
    }
    if (Component->GetInstances().size() != size_t(GTracks))
        State.SkipWithError("the play ended");
    State.SetItemsProcessed(int64(State.iterations()) * GTracks);
    Component->StopAll();
    Component->RemoveFromRoot();
    Asset->RemoveFromRoot();
    UObject::CollectGarbage();
}
BENCHMARK(BM_VorlComponent)->Unit(benchmark::kMicrosecond);

// The same states as plain records.
struct FBareInstance
{
    float LocalTime = 0.0f;
    float Start = 0.0f;
    float End = 0.0f;
    float LoopStart = 0.0f;
    float LoopEnd = 0.0f;
    int32 LoopCount = 0;
    bool bLooping = true;
    bool bStarted = false;
    float X = 0.0f;
};

void BM_BareLoop(benchmark::State& State)
{
    std::array<FBareInstance, GTracks> Instances;
    for (int32 I = 0; I < GTracks; ++I)
    {
        FBareInstance& B = Instances[size_t(I)];
        B.Start = B.LoopStart = StartOf(I);
        B.LoopEnd = LoopEndOf(I);
        B.End = B.LoopEnd + 1.0f;
    }
    for (auto _ : State)
    {
        for (FBareInstance& B : Instances)
        {
            B.LocalTime += GDelta;
            while (B.bLooping && B.LocalTime > B.LoopEnd)
            {
                if (B.LoopCount < VORL_MaxLoopCount)
                    ++B.LoopCount;
                B.LocalTime = B.LocalTime - B.LoopEnd + B.LoopStart;
            }
            if ((B.Start <= B.LocalTime && B.LocalTime <= B.End) || (!B.bStarted && B.LocalTime > B.End))
            {
                B.bStarted = true;
                B.X += GDelta;
            }
        }
        benchmark::DoNotOptimize(Instances.data());
    }
    State.SetItemsProcessed(int64(State.iterations()) * GTracks);
}
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    FRatioReporter Reporter;
    if (!RunRatioBenchmarks(argc, argv, Reporter))
        return 1;
    const double Component = Reporter.Seconds["BM_VorlComponent"];
    const double Bare = Reporter.Seconds["BM_BareLoop"];
    if (Component > 0.0 && Bare > 0.0)
        std::printf(
            "%d track instances a frame: component %.3f us (%.1f million advances a second), bare loop "
            "%.3f us; component/bare %.2f (speed ratio)\n",
            GTracks, Component, GTracks / Component, Bare, Bare / Component);
    return 0;
}
