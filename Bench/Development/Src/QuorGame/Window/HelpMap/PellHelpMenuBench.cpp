// The help menu's life as every battle start and end has it: the menu
// manager creates the help menu (its four controllers and thirteen page
// windows on the content's help scenes) and releases it again; against
// thirteen bare general windows created and destroyed through the same
// window manager, each given the same layer, skin, frame style and scene.
// Garbage is collected outside the timed part, every so many iterations,
// alike in both loops.
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Tests/Development/Src/QuorGame/Window/HelpMap/PellHelpMenuTestKit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
constexpr int32 CollectEvery = 64;

class FHelpLifeScene : public FPellHelpMenuTest
{
public:
    std::string Error;

    FHelpLifeScene()
    {
        bMakeHelp = false;
        SavedLanguage = appGetLanguage();
        appSetLanguage(TEXT("ja"));
        SetUp();
        if (HasFatalFailure())
            Error = "the help menu kit could not be set up";
        else if (Skin)
            Skin->AddToRoot(); // the page skin outlives the collections between iterations
    }
    ~FHelpLifeScene() override
    {
        if (Skin)
            Skin->RemoveFromRoot();
        TearDown();
        appSetLanguage(SavedLanguage);
    }

    // The help menu made and released; false when it was not made.
    bool HelpLife()
    {
        Menu->CreateHelpMenu();
        const bool bMade = Menu->GetHelpMenu() != nullptr && !Menu->GetHelpMenu()->IsFailed();
        Menu->ReleaseHelpMenu();
        return bMade;
    }
    // Thirteen bare windows dressed as the pages are at their set-up.
    void BareWindows()
    {
        int32 Ids[size_t(EPellHelpPage::Count)];
        for (size_t N = 0; N < size_t(EPellHelpPage::Count); ++N)
        {
            Ids[N] = Windows->CreateWindow<UPellGeneralWindow>();
            UPellGeneralWindow* Window = Windows->FindWindow<UPellGeneralWindow>(Ids[N]);
            Window->SetLayer(PELLHELP_PAGE_LAYER);
            FString Why;
            if (UTexture2D* Texture = LoadObject<UTexture2D>(PELLHELP_SKIN_PACKAGE, PELLHELP_SKIN_NAME, &Why))
                Window->SetSkin(Texture);
            Window->FrameStyle = PELLHELP_FRAME_STYLE;
            const int32 Scene = PELLHELP_PAGE_LOOKS[N].SceneNumber;
            Window->UIScene = Scene >= 0 ? Menu->GetUIScene(Scene) : nullptr;
        }
        for (int32& Id : Ids)
            Windows->DestroyWindow(Id);
    }
    int32 Pages() const { return HelpPageCount(); }

private:
    void TestBody() override {}
    FString SavedLanguage;
};

FHelpLifeScene& Scene()
{
    static FHelpLifeScene S;
    return S;
}

template <class TWork> void Loop(benchmark::State& State, TWork&& Work)
{
    int64_t Count = 0;
    for (auto _ : State)
    {
        Work();
        if (++Count % CollectEvery == 0)
        {
            State.PauseTiming();
            UObject::CollectGarbage();
            State.ResumeTiming();
        }
    }
}

void BM_HelpMenuCreateAndShutdown(benchmark::State& State)
{
    FHelpLifeScene& S = Scene();
    if (!S.Error.empty())
        return State.SkipWithError(S.Error.c_str());
    if (!S.HelpLife() || S.Pages() != 0)
        return State.SkipWithError("the help menu was not made, or left page windows behind");
    Loop(State, [&] { benchmark::DoNotOptimize(S.HelpLife()); });
}
BENCHMARK(BM_HelpMenuCreateAndShutdown)->Unit(benchmark::kMicrosecond);

void BM_ThirteenBareWindows(benchmark::State& State)
{
    FHelpLifeScene& S = Scene();
    if (!S.Error.empty())
        return State.SkipWithError(S.Error.c_str());
    Loop(State, [&] { S.BareWindows(); });
}
BENCHMARK(BM_ThirteenBareWindows)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunRatioMain(
        argc, argv, "BM_HelpMenuCreateAndShutdown", "BM_ThirteenBareWindows",
        [&](double Help, double Bare)
        {
            std::printf(
                "help menu create and shutdown %.2f us, thirteen bare windows %.2f us; help / bare = %.2f\n",
                Help, Bare, Help / Bare);
        });
}
