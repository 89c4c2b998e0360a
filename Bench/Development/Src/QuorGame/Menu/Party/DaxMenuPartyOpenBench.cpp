// The party menu opened and closed as the field map opens it (SetOpen(1, 0)
// then SetOpen(0, 0)): the item lists, the help menu, the three shared
// screens, the skill help, the background and the top screen with their
// panels made, then closed, the windows they left removed and the collection
// the close asks for run. The baseline makes as many bare general windows,
// each over the scene one of the menu's windows took, removes them and runs
// one collection too.
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Window/PellMenuScreen.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyTestKit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
// The scene a window draws from: a screen controller's own, a panel's.
UUIScene* SceneOf(UPellWindow* Window)
{
    if (auto* Ctrl = Cast<UPellMenuScreenCtrl>(Window))
        return Ctrl->Scene;
    auto* General = Cast<UPellGeneralWindow>(Window);
    return General ? General->UIScene : nullptr;
}

class FPartyOpenScene : public FDaxPartyTest
{
public:
    std::string Error;
    // The scene of every window one open makes (null for none).
    std::vector<UUIScene*> Scenes;

    FPartyOpenScene()
    {
        SavedLanguage = appGetLanguage();
        appSetLanguage(TEXT("ja"));
        SetUp();
        if (HasFatalFailure())
        {
            Error = "the party menu's kit could not be set up";
            return;
        }
        ImportContentScenes(TEXT("MENU_0040_00"), "MENU_0040_00_JA.t3d", true);
        if (HasFatalFailure())
        {
            Error = "the party scenes could not be imported";
            return;
        }
        for (int32 Index = 189; Index <= 197; ++Index)
            SetWork(6, Index, 1);
        Measure();
    }
    ~FPartyOpenScene() override
    {
        TearDown();
        appSetLanguage(SavedLanguage);
    }

    // The menu opened and closed, what it left removed, the collection run.
    // The number of windows the open made.
    int32 OpenAndClose()
    {
        const std::set<UPellWindow*> Before = Live();
        Party->SetOpen(1, 0);
        const int32 Made = int32(Live().size()) - int32(Before.size());
        Party->SetOpen(0, 0);
        RemoveAllBut(Before);
        Collect();
        return Made;
    }
    // The baseline: bare windows over the same scenes, removed, a collection.
    void MakeAndRemove()
    {
        Ids.clear();
        for (UUIScene* Scene : Scenes)
        {
            const int32 Id = Windows->CreateWindow<UPellGeneralWindow>();
            if (auto* Window = Windows->FindWindow<UPellGeneralWindow>(Id))
                Window->UIScene = Scene;
            Ids.push_back(Id);
        }
        for (int32 Id : Ids)
            Windows->DestroyWindow(Id);
        World->ForceGarbageCollection();
        Collect();
    }

    size_t LiveCount() const { return Live().size(); }

private:
    void TestBody() override {}

    std::set<UPellWindow*> Live() const
    {
        std::set<UPellWindow*> Out;
        for (UPellWindow* Window : Windows->Windows)
            if (Window)
                Out.insert(Window);
        return Out;
    }
    void RemoveAllBut(const std::set<UPellWindow*>& Keep)
    {
        for (UPellWindow* Window : Live())
            if (!Keep.count(Window))
            {
                int32 Id = Window->WindowId;
                Windows->DestroyWindow(Id);
            }
    }
    void Collect()
    {
        if (World->IsGarbageCollectionRequested())
            World->Tick(0.0f);
    }
    // One open watched: the windows it makes and their scenes.
    void Measure()
    {
        const std::set<UPellWindow*> Before = Live();
        Party->SetOpen(1, 0);
        for (UPellWindow* Window : Live())
            if (!Before.count(Window))
                Scenes.push_back(SceneOf(Window));
        const bool bTop = Party->GetTopCtrl() != nullptr;
        Party->SetOpen(0, 0);
        RemoveAllBut(Before);
        Collect();
        if (!bTop)
            Error = "the party menu opened no top screen";
        else if (Scenes.empty())
            Error = "the party menu made no window";
        else if (Party->IsOpen())
            Error = "the party menu stayed open";
    }

    std::vector<int32> Ids;
    FString SavedLanguage;
};

FPartyOpenScene& Scene()
{
    static FPartyOpenScene S;
    return S;
}

// The scene can run, an open makes the watched windows, and neither loop
// leaves a window behind.
bool IsReady(benchmark::State& State, FPartyOpenScene& S)
{
    if (!S.Error.empty())
    {
        State.SkipWithError(S.Error.c_str());
        return false;
    }
    const size_t Live = S.LiveCount();
    if (S.OpenAndClose() != int32(S.Scenes.size()))
    {
        State.SkipWithError("an open made other windows than the watched one");
        return false;
    }
    S.MakeAndRemove();
    if (S.LiveCount() != Live)
    {
        State.SkipWithError("an open and close or the baseline left windows behind");
        return false;
    }
    return true;
}

void BM_PartyMenuOpenClose(benchmark::State& State)
{
    FPartyOpenScene& S = Scene();
    if (!IsReady(State, S))
        return;
    for (auto _ : State)
        S.OpenAndClose();
    State.counters["windows"] = double(S.Scenes.size());
}
BENCHMARK(BM_PartyMenuOpenClose)->Unit(benchmark::kMicrosecond);

void BM_BareWindowsMakeRemove(benchmark::State& State)
{
    FPartyOpenScene& S = Scene();
    if (!IsReady(State, S))
        return;
    for (auto _ : State)
        S.MakeAndRemove();
    State.counters["windows"] = double(S.Scenes.size());
}
BENCHMARK(BM_BareWindowsMakeRemove)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunRatioMain(
        argc, argv, "BM_PartyMenuOpenClose", "BM_BareWindowsMakeRemove",
        [&](double Menu, double Bare)
        {
            std::printf(
                "party menu open and close, %zu windows: %.2f us; as many bare windows made and removed: "
                "%.2f us; menu / bare = %.2f\n",
                Scene().Scenes.size(), Menu, Bare, Menu / Bare);
        });
}
