// The Vorl time line's draw of a 40-track timeline (every fourth track
// expanded with its secondary bar) against a plain loop that issues the
// same tiles, lines and triangles, both flushed to the counting backend.
#include "Bench/Support/CanvasElements.h"
#include "Bench/Support/CanvasFrames.h"
#include "Bench/Support/CountingRHI.h"
#include "Development/Src/VFX/Vorl/VFXTrackAnim.h"
#include "Development/Src/VFX/Vorl/VFXTrackEfx.h"
#include "Development/Src/VFX/Vorl/VFXTrackPoint.h"
#include "Development/Src/VFX/Vorl/VFXTrackSound.h"
#include "Development/Src/VFX/Vorl/VFXVorl.h"
#include "Development/Src/VFXEditor/VorlTimeLine/VFXVorlTimeLineViewportClient.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Engine/Engine.h"

#include <memory>
#include <string>

namespace
{
constexpr int32 NumTracks = 40;

// The client on the bench's curve range, without windows.
class FBenchClient : public FVFXVorlTimeLineViewportClient
{
public:
    FBenchClient(UVFXVorl* Vorl, FCurveEditor* InCurves) : FVFXVorlTimeLineViewportClient(nullptr, Vorl), Curves(InCurves)
    {
    }
    FCurveEditor* GetCurveEditor() const override { return Curves; }
    FCurveEditor* Curves;
};

struct FTimeLineScene
{
    FCountingRHI* Backend = nullptr;
    FViewport Viewport{1280, 900};
    UVFXVorl* Vorl = nullptr;
    std::unique_ptr<FCurveEditor> Curves;
    std::unique_ptr<FBenchClient> Client;
    TArray<FCanvasElement> Elements;

    FTimeLineScene()
    {
        auto Owned = std::make_unique<FCountingRHI>();
        Backend = Owned.get();
        RHIInit(std::move(Owned));
        appRegisterEngineClasses();
        UObject::StaticInitClasses();
        Vorl = ConstructObject<UVFXVorl>(CreatePackage(TEXT("VorlTimeLineBench")), FName(TEXT("TL_Bench")));
        Vorl->AddToRoot();
        for (int32 I = 0; I < NumTracks; ++I)
        {
            UVFXTrack* Track = nullptr;
            switch (I % 4)
            {
            case 0: Track = ConstructObject<UVFXTrackPoint>(Vorl); break;
            case 1: Track = ConstructObject<UVFXTrackAnim>(Vorl); break;
            case 2: Track = ConstructObject<UVFXTrackEfx>(Vorl); break;
            default: Track = ConstructObject<UVFXTrackSound>(Vorl); break;
            }
            Track->m_strName = FName(*FString::Printf(TEXT("Track_%02d"), I));
            Track->TrackFlags = I % 5 ? VORLTRACK_Enabled : 0;
            Track->StartTime = 0.05f * float(I);
            Track->EndTime = Track->StartTime + 0.5f + 0.01f * float(I);
            Vorl->Tracks.push_back(Track);
        }
        Curves = std::make_unique<FCurveEditor>(nullptr);
        Curves->SetViewSize(1280, 300);
        Curves->StartIn = 0.0f;
        Curves->EndIn = 3.0f;
        Client = std::make_unique<FBenchClient>(Vorl, Curves.get());
        for (int32 I = 0; I < NumTracks; I += 4)
            Client->SetExpanded(Vorl->Tracks[size_t(I)], true);
        Client->SelectedObject = Vorl->Tracks[3];
        FCanvas Canvas(&Viewport);
        Client->Draw(&Viewport, &Canvas);
        Elements = PendingCanvasElements(Canvas);
        Backend->TakeCalls();
    }
    ~FTimeLineScene()
    {
        Client.reset();
        Curves.reset();
        Vorl->RemoveFromRoot();
        ReleaseAllRenderResources();
        RHIExit();
    }
};

FTimeLineScene& Scene()
{
    static FTimeLineScene S;
    return S;
}

void BM_VorlTimeLineDraw(benchmark::State& State)
{
    FTimeLineScene& S = Scene();
    RunCanvasFrames(State, S.Viewport, *S.Backend, S.Elements.size(),
                    [&S](FCanvas& Canvas) { S.Client->Draw(&S.Viewport, &Canvas); });
}
BENCHMARK(BM_VorlTimeLineDraw)->Unit(benchmark::kMicrosecond);

void BM_PlainElementLoop(benchmark::State& State)
{
    FTimeLineScene& S = Scene();
    RunPlainElementFrames(State, S.Viewport, *S.Backend, S.Elements, std::nullopt);
}
BENCHMARK(BM_PlainElementLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunTimeLineDrawMain(argc, argv, "BM_VorlTimeLineDraw", std::to_string(NumTracks) + " tracks");
}
