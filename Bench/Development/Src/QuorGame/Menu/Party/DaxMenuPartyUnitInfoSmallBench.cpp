// The small unit-info card during an equipment forecast: each frame its
// update (the unit's parameters and slot values, the forecast through the
// party function, the rise and fall flags) and its draw (background, four
// blocks, arrows), on the recording backend of the party screens' test kit;
// against the forecast call alone plus a plain loop that issues the tiles
// one such frame left, one call each. The texts draw with the kit's small
// fake font.
#include "Bench/Development/Src/QuorGame/Menu/Info/Screens/ScreenDrawBenchKit.h"
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Battle/Party/EquipCheck.h"
#include "Tests/Development/Src/QuorGame/Menu/Party/DaxMenuPartyUnitInfoSmallTestKit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
// The forecast the card makes: accessory slot 1 taken off (kind 2), which
// the parameters follow, and a sword for the main slot.
constexpr int32 GForecastSlot = 2;
constexpr int32 GForecastKey = -1;

class FSmallScene : public TScreenDrawScene<FDaxPartySmallPanelTest, FSmallScene>
{
public:
    FSmallScene()
    {
        if (Error.empty())
            Make();
    }

    // One frame of the card: its update and draw.
    void Draw(FCanvas& Canvas) { Main->Draw(&Canvas); }
    // The baseline: the forecast call alone, then the captured tiles.
    void ForecastAndTiles(FCanvas& Canvas)
    {
        benchmark::DoNotOptimize(Script_EquipWeaponCheck_MakeForecastParam(0, GForecastSlot, GForecastKey));
        Plain(Canvas);
    }

    template <bool bPlain> void Run(benchmark::State& State)
    {
        if (!IsReady(State, "the small unit-info card", "the card's"))
            return;
        for (auto _ : State)
        {
            FCanvas Canvas(&BenchTarget);
            if constexpr (bPlain)
                ForecastAndTiles(Canvas);
            else
                Draw(Canvas);
            Canvas.Flush();
        }
        State.counters["tiles"] = double(Tiles.size());
    }

private:
    void Make()
    {
        using namespace SmallKit;
        FUnitParamRow* C = PartyData_Character(0);
        C->km_hp_now = 1234;
        C->km_spd_now = 43;
        C->km_hp_base = 150000;
        C->km_spd_base = 2000;
        C->km_eq_accessory1 = Key(SWORD);
        Record(0, SWORD, {40, 30, 20, 10, 0, 0});
        Record(1, SHIELD, {0, 0, 0, 0, 25, 26});
        Wear(0, 0, 1);
        Stock(0, SWORD, {55, 30, 12, 0, 0, 0});
        UseKitFont();
        ShowUnit(0);
        if (HasFatalFailure() || Main->GetState() != PELLWINDOW_OPEN)
        {
            Error = "the small unit-info card did not open";
            return;
        }
        Party->SetUnitInfoSmallPreview(GForecastSlot, 1, GForecastKey);
        Party->SetUnitInfoSmallPreview(0, 1, StockKey(0));
        CaptureTiles();
        if ((Main->m_ShowFlags & DaxSmallA_ParamRise(0)) == 0 ||
            (Main->m_ShowFlags & DaxSmallA_ParamFall(5)) == 0)
            Error = "the forecast marked no rise and fall";
    }
};

FSmallScene& Scene()
{
    static FSmallScene S;
    return S;
}

void BM_SmallCardFrame(benchmark::State& State)
{
    Scene().Run<false>(State);
}
BENCHMARK(BM_SmallCardFrame)->Unit(benchmark::kMicrosecond);

void BM_ForecastAndPlainTiles(benchmark::State& State)
{
    Scene().Run<true>(State);
}
BENCHMARK(BM_ForecastAndPlainTiles)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunRatioMain(
        argc, argv, "BM_SmallCardFrame", "BM_ForecastAndPlainTiles",
        [&](double Card, double Plain)
        {
            std::printf(
                "small unit-info card, %zu tiles: card update and draw %.2f us, forecast and plain tiles "
                "%.2f us; card / plain = %.2f\n",
                size_t(Scene().Tiles.size()), Card, Plain, Card / Plain);
        });
}
