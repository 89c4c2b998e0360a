// The sprite set time line's draw of 16 layers of 64 UV keys each against a
// plain loop that issues the same tiles, triangles and lines, both flushed
// to the counting backend.
#include "Bench/Support/CanvasElements.h"
#include "Bench/Support/CanvasFrames.h"
#include "Bench/Support/CanvasTiles.h"
#include "Bench/Support/CountingRHI.h"
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Development/Src/VFX/Particle/VFXClasses.h"
#include "Development/Src/VFX/Particle/VFXUtility.h"
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetTimeLine.h"
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Engine/Engine.h"
#include "Platform/Engine/ParticleEmitter.h"
#include "Platform/Engine/ParticleModule.h"

#include <memory>
#include <string>

namespace
{
constexpr int32 NumLayers = 16;
constexpr int32 NumKeys = 64;

class FBenchTimeLine : public FVFXSpriteSetTimeLineEditor
{
public:
    using FVFXSpriteSetTimeLineEditor::FVFXSpriteSetTimeLineEditor;
    UVFXSpriteSet* GetSpriteSet() const override { return Set; }
    UObject* GetSelectedObject() const override { return Selected; }
    void SelectObject(UObject* Object) override { Selected = Object; }
    UVFXSpriteSet* Set = nullptr;
    UObject* Selected = nullptr;
};

struct FTimeLineScene
{
    FCountingRHI* Backend = nullptr;
    FBenchTarget Target;
    FViewport Viewport{1280, 720};
    UVFXSpriteSet* Set = nullptr;
    std::unique_ptr<FCurveEditor> Curve;
    std::unique_ptr<FBenchTimeLine> TimeLine;
    std::vector<FCanvasElement> Elements;

    FTimeLineScene()
    {
        auto Owned = std::make_unique<FCountingRHI>();
        Backend = Owned.get();
        RHIInit(std::move(Owned));
        appRegisterEngineClasses();
        appRegisterParticleClasses();
        RegisterVFXClasses();
        UObject::StaticInitClasses();
        CreateVFXUtility();
        Set = ConstructObject<UVFXSpriteSet>();
        Set->AddToRoot();
        Set->Length = 3.0f;
        for (int32 L = 0; L < NumLayers; ++L)
        {
            auto* Sprite = ConstructObject<UVFXSpriteInfo>(Set);
            Sprite->StartTime = 0.05f * float(L);
            Sprite->EndTime = 3.0f;
            for (int32 K = 0; K < NumKeys; ++K)
            {
                FVFXUVKey Key;
                Key.Frame = K;
                Key.Time = FVFXUtility::FramesToSeconds(float(K));
                Sprite->UVKeys.push_back(Key);
            }
            Set->Layers.push_back(Sprite);
        }
        Curve = std::make_unique<FCurveEditor>(nullptr);
        Curve->StartIn = 0.0f;
        Curve->EndIn = 3.0f;
        TimeLine = std::make_unique<FBenchTimeLine>(Curve.get());
        TimeLine->Set = Set;
        TimeLine->Selected = Set->Layers[0];
        for (int32 K = 0; K < NumKeys; K += 4)
            TimeLine->ViewportClient->AddSelectedKey(Set->Layers[0], K);
        FCanvas Canvas(&Viewport);
        TimeLine->ViewportClient->Draw(&Viewport, &Canvas);
        Elements = PendingCanvasElements(Canvas);
        Backend->TakeCalls();
    }
    ~FTimeLineScene()
    {
        TimeLine.reset();
        Curve.reset();
        Set->RemoveFromRoot();
        DestroyVFXUtility();
        ReleaseAllRenderResources();
        RHIExit();
    }
};

FTimeLineScene& Scene()
{
    static FTimeLineScene S;
    return S;
}

void BM_SpriteSetTimeLineDraw(benchmark::State& State)
{
    FTimeLineScene& S = Scene();
    RunCanvasFrames(State, S.Viewport, *S.Backend, S.Elements.size(),
                    [&S](FCanvas& Canvas) { S.TimeLine->ViewportClient->Draw(&S.Viewport, &Canvas); });
}
BENCHMARK(BM_SpriteSetTimeLineDraw)->Unit(benchmark::kMicrosecond);

void BM_PlainElementLoop(benchmark::State& State)
{
    FTimeLineScene& S = Scene();
    RunPlainElementFrames(State, S.Viewport, *S.Backend, S.Elements, FLinearColor(FColor(60, 60, 60)));
}
BENCHMARK(BM_PlainElementLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunTimeLineDrawMain(argc, argv, "BM_SpriteSetTimeLineDraw", std::to_string(NumLayers) + " layers x " + std::to_string(NumKeys) + " keys");
}
