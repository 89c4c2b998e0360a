// Track resource templates resolved against the objects they name: a
// template with a motion and a character token that finds its resource at
// the third attempt, a token-free template, and the direct lookup of the
// name the resolution ends with. Prints resolutions a second and the
// ratio to the direct lookup.
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Field/QuorPawnBase.h"
#include "Development/Src/VFX/Vorl/VFXTemplate.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFX/Vorl/VorlPlayParam.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Engine/AnimSet.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include <cstdio>

namespace
{
// Builds a public object under the given package and roots it, so no garbage collection can take
// it while the benchmarks run. Package and object name together form the path a lookup uses:
// "EF_BENCH" and "000000_CA0123" give EF_BENCH.000000_CA0123.
template <class T> T* Make(const TCHAR* Package, const TCHAR* Name)
{
    T* Obj = ConstructObject<T>(CreatePackage(Package), FName(Name), RF_Public);
    Obj->AddToRoot();
    return Obj;
}

struct FScene
{
    FScene()
    {
        // Classes are registered and initialised before the first ConstructObject below.
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        Pawn = ConstructObject<AQuorPawnBase>();
        Pawn->AddToRoot();
        auto* Body = ConstructObject<USkeletalMeshComponent>(Pawn);
        Body->SkeletalMesh = Make<USkeletalMesh>(TEXT("CA0100_00_00"), TEXT("CA0123_SK_00"));
        Body->AnimSets.push_back(Make<UAnimSet>(TEXT("CA0000_MOT_0"), TEXT("MA0100_AS_00")));
        Pawn->Mesh = Body;
        // Many timelines loaded, the family one of the unit among them.
        for (int32 I = 0; I < 200; ++I)
            Make<UVFXVorl>(TEXT("EF_BENCH"), *FString::Printf(TEXT("T%03d"), I));
        // The only timeline here whose name has the two-part form of the template @mot@_@chr@; the
        // fillers T000 to T199 have no underscore. Its second part, CA0123, is also the start of
        // the mesh name above.
        Make<UVFXVorl>(TEXT("EF_BENCH"), TEXT("000000_CA0123"));
    }
    AQuorPawnBase* Pawn = nullptr;
    FVorlPlayParam Request;
};

// The static is built on the first call and shared by the three benchmarks, so whichever runs
// first pays for the setup, before its timed loop.
FScene& Scene()
{
    static FScene S;
    return S;
}

void Resolve(benchmark::State& State, const TCHAR* Template)
{
    FScene& S = Scene();
    // Converted once, ahead of the loop, so that building the string from the literal is not
    // timed.
    const FString T = Template;
    FString Name;
    for (auto _ : State)
    {
        UObject* Found = ResolveTrackResource(Name, EVorlResourceKind::Vorl, S.Pawn, S.Request, T, FVector());
        benchmark::DoNotOptimize(Found);
    }
    State.SetItemsProcessed(int64(State.iterations()));
}

void BM_TemplateFallback(benchmark::State& State)
{
    Resolve(State, TEXT("EF_BENCH.@mot@_@chr@"));
}
BENCHMARK(BM_TemplateFallback)->Unit(benchmark::kMicrosecond);

void BM_TemplateFixed(benchmark::State& State)
{
    Resolve(State, TEXT("EF_BENCH.000000_CA0123"));
}
BENCHMARK(BM_TemplateFixed)->Unit(benchmark::kMicrosecond);

void BM_DirectLookup(benchmark::State& State)
{
    // Called only for its effect: the timelines must exist even when this benchmark runs alone.
    Scene();
    const FString Name = TEXT("EF_BENCH.000000_CA0123");
    for (auto _ : State)
    {
        // No outer is given because Name already carries the package, as in the fixed template.
        UObject* Found = StaticFindObject(UVFXVorl::StaticClass(), nullptr, Name);
        benchmark::DoNotOptimize(Found);
    }
    State.SetItemsProcessed(int64(State.iterations()));
}
BENCHMARK(BM_DirectLookup)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    FRatioReporter Reporter;
    if (!RunRatioBenchmarks(argc, argv, Reporter))
        return 1;
    const double Fallback = Reporter.Seconds["BM_TemplateFallback"];
    const double Fixed = Reporter.Seconds["BM_TemplateFixed"];
    const double Direct = Reporter.Seconds["BM_DirectLookup"];
    // The values are read as microseconds, the unit the benchmarks are registered with, whatever
    // the map is called. 1000 / 2.5 us therefore gives 400 thousand a second. All three must be
    // positive, which also keeps the divisions away from zero.
    if (Fallback > 0.0 && Fixed > 0.0 && Direct > 0.0)
        std::printf("template found at the third attempt %.3f us (%.1f thousand a second), fixed template "
                    "%.3f us, direct "
                    "lookup %.3f us; fallback/direct %.2f, fixed/direct %.2f (time ratios)\n",
                    Fallback, 1000.0 / Fallback, Fixed, Direct, Fallback / Direct, Fixed / Direct);
    return 0;
}
