// Whole plays through the timeline manager: started by name, ticked by the
// global effect actor's frame step until they end, ended and released;
// against the same plays advanced by their component alone. Prints plays a
// second and the ratio of the two.
#include "Bench/Development/Src/VFX/Vorl/VorlBenchTrack.h"
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/VFX/Vorl/VFXGlobalActor.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VFXVorlComponent.h"
#include "Development/Src/VFX/Vorl/VFXVorlManager.h"
#include "Platform/Core/Object/Class.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/World.h"

#include <cstdio>

namespace
{
constexpr int32 GTracks = 8;
constexpr float GDelta = 1.0f / 30.0f;
constexpr float GLength = 0.5f; // 15 frames a play
// Finished plays leave objects behind, so both benchmarks collect at this same interval, inside
// the timed loop. The cost is spread over 256 plays and weighs on both sides alike.
constexpr int32 GPlaysPerCollect = 256;

// The timeline "BenchPlay": GTracks tracks over its length.
UVFXVorl* MakeBenchVorl()
{
    // BM_ManagerPlay starts the play by this name, so the two strings must stay equal.
    auto* Asset = ConstructObject<UVFXVorl>(nullptr, FName(TEXT("BenchPlay")));
    Asset->AddToRoot();
    Asset->Length = GLength;
    for (int32 I = 0; I < GTracks; ++I)
    {
        auto* Track = ConstructObject<UBenchTrack>(Asset);
        Track->m_strName = FName(TEXT("Track"), I, FNAME_Add);
        Track->TrackFlags = VORLTRACK_Enabled;
        // Starts are staggered from 0 to 0.14 s, so the last track begins within the first five
        // frames; all end together at GLength.
        Track->StartTime = 0.02f * float(I);
        Track->EndTime = GLength;
        Asset->Tracks.push_back(Track);
    }
    return Asset;
}

// Each benchmark call builds its own scene outside the timed loop and puts the previous GWorld
// back at the end.
struct FBenchScene
{
    FBenchScene()
    {
        appRegisterEngineClasses();
        UBenchTrack::StaticClass();
        UObject::StaticInitClasses();
        Saved = GWorld;
        World = ConstructObject<UWorld>();
        World->AddToRoot();
        GWorld = World;
        Asset = MakeBenchVorl();
    }
    ~FBenchScene()
    {
        // Asset and world leave the root set before the collection, otherwise it could not reclaim
        // them. The Manager member is destroyed only after this body has finished.
        Asset->RemoveFromRoot();
        World->CleanupWorld();
        World->RemoveFromRoot();
        GWorld = Saved;
        UObject::CollectGarbage();
    }
    FVFXVorlManager Manager;
    UWorld* World = nullptr;
    UWorld* Saved = nullptr;
    UVFXVorl* Asset = nullptr;
};

void BM_ManagerPlay(benchmark::State& State)
{
    FBenchScene Scene;
    int32 Plays = 0;
    for (auto _ : State)
    {
        FVorlPlayParam Request;
        // A result of zero or less means nothing was started. The loop is left at once, since a
        // skipped benchmark must not go on iterating.
        if (FVFXVorlManager::StartVorl(Request, TEXT("BenchPlay")) <= 0)
        {
            State.SkipWithError("no play started");
            break;
        }
        // One play is alive at a time, so an empty running list means that this play has ended and
        // been released.
        while (!FVFXVorlManager::GetRunningVorls().empty())
            Scene.Manager.GameStep(GDelta);
        if (++Plays % GPlaysPerCollect == 0)
            UObject::CollectGarbage();
    }
    State.SetItemsProcessed(int64(State.iterations()));
}
BENCHMARK(BM_ManagerPlay)->Unit(benchmark::kMicrosecond);

void BM_ComponentPlay(benchmark::State& State)
{
    FBenchScene Scene;
    int32 Plays = 0;
    for (auto _ : State)
    {
        // Not rooted: the only collection in this loop comes after StopAll and Detach, when the
        // component is no longer needed.
        auto* Component = ConstructObject<UVFXVorlComponent>();
        Component->Attach(nullptr, nullptr, FMatrix());
        Component->SetVorl(Scene.Asset, FVorlPlayParam());
        // Either condition ends the play. Each frame advances the time first and then runs the
        // finish pass on the new state.
        while (!Component->IsStopped() && !Component->IsFinished(nullptr))
        {
            Component->AdvanceTime(GDelta);
            Component->CheckFinished(GDelta);
        }
        Component->StopAll();
        Component->Detach();
        if (++Plays % GPlaysPerCollect == 0)
            UObject::CollectGarbage();
    }
    State.SetItemsProcessed(int64(State.iterations()));
}
BENCHMARK(BM_ComponentPlay)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    FRatioReporter Reporter;
    if (!RunRatioBenchmarks(argc, argv, Reporter))
        return 1;
    const double Manager = Reporter.Seconds["BM_ManagerPlay"];
    const double Component = Reporter.Seconds["BM_ComponentPlay"];
    // The frame count is rounded by adding 0.5 before the cast, since 0.5 / (1/30) may land just
    // under 15. With 20 us for the manager and 15 us for the component, the line shows 50,000
    // plays a second and a ratio of 0.75.
    if (Manager > 0.0 && Component > 0.0)
        std::printf("plays of %d tracks, %d frames: manager %.3f us (%.0f plays a second), component alone "
                    "%.3f us; manager/component %.2f (speed ratio)\n",
                    GTracks, int32(GLength / GDelta + 0.5f), Manager, 1.0e6 / Manager, Component,
                    Component / Manager);
    return 0;
}
