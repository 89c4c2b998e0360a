// The particle time line's draw of a 30-emitter system (each expanded with
// a lifetime module) against a plain loop that issues the same tiles, lines
// and triangles, both flushed to the counting backend.
#include "Bench/Support/CanvasElements.h"
#include "Bench/Support/CanvasFrames.h"
#include "Bench/Support/CanvasTiles.h"
#include "Bench/Support/CountingRHI.h"
#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXParticleSystem.h"
#include "Development/Src/VFXEditor/Outliner/CascadeTimeLine.h"
#include "Development/Src/VFXEditor/Outliner/VFXCascadeOutlinerCore.h"
#include "Platform/Editor/Cascade/CascadeEditor.h"
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/ParticleModule.h"

#include <memory>
#include <string>

namespace
{
constexpr int32 NumEmitters = 30;

struct FTimeLineScene
{
    FCountingRHI* Backend = nullptr;
    FBenchTarget Target;
    FViewport Viewport{1280, 720};
    UParticleSystem* System = nullptr;
    std::unique_ptr<FCascadeEditor> Cascade;
    std::unique_ptr<FCurveEditor> Curve;
    std::unique_ptr<FVFXCascadeOutlinerCore> Outliner;
    std::unique_ptr<FCascadeTimeLineEditor> TimeLine;
    TArray<FCanvasElement> Elements;

    FTimeLineScene()
    {
        auto Owned = std::make_unique<FCountingRHI>();
        Backend = Owned.get();
        RHIInit(std::move(Owned));
        appRegisterEngineClasses();
        appRegisterParticleClasses();
        RegisterVFXClasses();
        UObject::StaticInitClasses();
        System = ConstructObject<UVFXParticleSystem>();
        System->AddToRoot();
        for (int32 I = 0; I < NumEmitters; ++I)
        {
            auto* Emitter = ConstructObject<UVFXParticleSpriteEmitter>(System);
            auto* Level = ConstructObject<UParticleLODLevel>(Emitter);
            Level->RequiredModule = ConstructObject<UParticleModuleRequired>(System);
            Level->RequiredModule->EmitterDelay = 0.05f * float(I);
            Level->RequiredModule->EmitterDuration = 1.0f;
            Level->Modules.push_back(ConstructObject<UParticleModuleLifetime>(System));
            Emitter->LODLevels.push_back(Level);
            System->Emitters.push_back(Emitter);
        }
        Cascade = std::make_unique<FCascadeEditor>(System);
        Curve = std::make_unique<FCurveEditor>(nullptr);
        Curve->StartIn = 0.0f;
        Curve->EndIn = 3.0f;
        Outliner = std::make_unique<FVFXCascadeOutlinerCore>(Cascade.get());
        TimeLine = std::make_unique<FCascadeTimeLineEditor>(Cascade.get(), Outliner.get(), Curve.get());
        TimeLine->ViewportClient->ExpandedEmitters.assign(NumEmitters, 1);
        FCanvas Canvas(&Viewport);
        TimeLine->ViewportClient->Draw(&Viewport, &Canvas);
        Elements = PendingCanvasElements(Canvas);
        Backend->TakeCalls();
    }
    ~FTimeLineScene()
    {
        TimeLine.reset();
        Outliner.reset();
        Curve.reset();
        Cascade.reset();
        System->RemoveFromRoot();
        ReleaseAllRenderResources();
        RHIExit();
    }
};

FTimeLineScene& Scene()
{
    static FTimeLineScene S;
    return S;
}

void BM_TimeLineDraw(benchmark::State& State)
{
    FTimeLineScene& S = Scene();
    RunCanvasFrames(State, S.Viewport, *S.Backend, S.Elements.size(),
                    [&S](FCanvas& Canvas) { S.TimeLine->ViewportClient->Draw(&S.Viewport, &Canvas); });
}
BENCHMARK(BM_TimeLineDraw)->Unit(benchmark::kMicrosecond);

void BM_PlainElementLoop(benchmark::State& State)
{
    FTimeLineScene& S = Scene();
    RunPlainElementFrames(State, S.Viewport, *S.Backend, S.Elements, FLinearColor(FColor(112, 112, 112)));
}
BENCHMARK(BM_PlainElementLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunTimeLineDrawMain(argc, argv, "BM_TimeLineDraw", std::to_string(NumEmitters) + " emitters expanded");
}
