// The benchmark's per-frame sample while a run is measured: the counted
// frame of a director cinematic found behind 2000 other live objects,
// against a bare walk of the object table that finds the same cinematic.
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Menu/Info/DaxMenuInfo.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoPanels.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoScreenLinks.h"
#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellWindowManager.h"
#include "Platform/Engine/BenchmarkLog.h"
#include "Platform/Engine/Interp.h"

#include <cstdio>

namespace
{
constexpr int32 NumOtherObjects = 2000;

struct FMeasuredScene
{
    UDaxMenuInfo* Info = nullptr;
    USeqAct_Interp* Matinee = nullptr;
    bool bReady = false;

    FMeasuredScene()
    {
        // The manager makes its benchmark panel by class name and reaches it
        // through its links (a static program has the class when it names it).
        (void)UDaxMenuInfoPanelBenchmark::StaticClass();
        UObject::StaticInitClasses();
        DaxMenuInfoScreens_InstallLinks();
        UPellWindowManager::CreateInstance();
        Info = UPellMenuManager::CreateInstance()->GetMenuInfo();
        DaxMenuInfo_GetLinks().GetMapJumpState = [] { return 0; };
        for (int32 I = 0; I < NumOtherObjects; ++I)
            ConstructObject<UInterpGroupInst>(GetTransientPackage())->AddToRoot();
        Matinee = ConstructObject<USeqAct_Interp>(GetTransientPackage());
        Matinee->AddToRoot();
        Matinee->GroupInst.push_back(ConstructObject<UInterpGroupInst>(Matinee));
        Matinee->GroupInst.push_back(ConstructObject<UInterpGroupInstDirector>(Matinee));
        Matinee->bIsPlaying = true;
        Info->StartBenchmarkMeasure();
        const int32 Before = DaxMenuInfo_GetBenchmarkCounters().Frames;
        Info->SampleBenchmarkFrame();
        bReady = Info->IsMeasuringBenchmarkScore() && DaxMenuInfo_GetBenchmarkCounters().Frames == Before + 1;
    }
};

FMeasuredScene& Scene()
{
    static FMeasuredScene S;
    return S;
}

bool IsReady(benchmark::State& State)
{
    if (Scene().bReady)
        return true;
    State.SkipWithError("the sample did not count the director cinematic's frame");
    return false;
}

// The log grows by one duration a counted frame; it is emptied outside the timing.
void TrimLog(benchmark::State& State)
{
    if (GetBenchmarkFrameLog().Num() < (1 << 20))
        return;
    State.PauseTiming();
    GetBenchmarkFrameLog().Reset();
    State.ResumeTiming();
}

void BM_SampleBenchmarkFrame(benchmark::State& State)
{
    FMeasuredScene& S = Scene();
    if (!IsReady(State))
        return;
    for (auto _ : State)
    {
        S.Info->SampleBenchmarkFrame();
        TrimLog(State);
    }
    State.counters["objects"] = double(UObject::GetObjectArrayNum());
}
BENCHMARK(BM_SampleBenchmarkFrame);

// The same search without the measurement: every table slot, class test,
// the playing flag and the director group.
void BM_BareObjectWalk(benchmark::State& State)
{
    if (!IsReady(State))
        return;
    UClass* InterpClass = USeqAct_Interp::StaticClass();
    UClass* DirectorClass = UInterpGroupInstDirector::StaticClass();
    for (auto _ : State)
    {
        const USeqAct_Interp* Found = nullptr;
        const int32 Num = UObject::GetObjectArrayNum();
        for (int32 I = 0; I < Num && !Found; ++I)
        {
            UObject* Obj = UObject::GetIndexedObject(I);
            if (!Obj || Obj->IsTemplate() || !Obj->IsA(InterpClass))
                continue;
            const auto* Interp = static_cast<const USeqAct_Interp*>(Obj);
            if (!Interp->bIsPlaying)
                continue;
            for (const UInterpGroupInst* Inst : Interp->GroupInst)
                if (Inst && Inst->IsA(DirectorClass))
                    Found = Interp;
        }
        benchmark::DoNotOptimize(Found);
    }
    State.counters["objects"] = double(UObject::GetObjectArrayNum());
}
BENCHMARK(BM_BareObjectWalk);
} // namespace

int main(int argc, char** argv)
{
    return RunRatioMain(
        argc, argv, "BM_SampleBenchmarkFrame", "BM_BareObjectWalk",
        [&](double Sample, double Walk)
        {
            std::printf("benchmark sample over %d objects: sample step %.0f ns, bare object walk %.0f ns; "
                        "sample / walk = %.2f\n",
                        NumOtherObjects, Sample, Walk, Sample / Walk);
        });
}
