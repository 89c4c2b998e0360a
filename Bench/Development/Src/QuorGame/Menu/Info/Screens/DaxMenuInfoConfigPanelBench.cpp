// The configuration list's draw: the panel opened through the info menu over
// the content's scene 43 with all nineteen rows available, scrolled to the
// middle of the list with the cursor on a slider, drawn (the record copied,
// the row table walked, the band fade, the knob and switch copies, the
// texts, the scroll bar, the cursor and the scroll target), against a plain
// loop that issues the tiles that draw left, one call each. Both flush to
// the recording backend of the screens' test kit; the texts draw with its
// small fake font.
#include "Bench/Development/Src/QuorGame/Menu/Info/Screens/ScreenDrawBenchKit.h"
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoConfigPanelMain.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"
#include "Development/Src/QuorGame/Window/PellMenuSaveData.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/MenuScreenTestKit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
constexpr float MidScroll = -300.0f;
constexpr int32 CursorRow = 4;

class FConfigScene : public TScreenDrawScene<FMenuScreenTest, FConfigScene>
{
public:
    UDaxMenuInfoConfigPanelMain* Panel = nullptr;

    FConfigScene()
    {
        if (Error.empty())
            Make();
    }

    void Draw(FCanvas& Canvas)
    {
        Panel->Scroll = MidScroll;
        Panel->Draw(&Canvas);
    }

private:
    void Make()
    {
        AddSystemSounds(300);
        KeepConfigValues();
        // The scene's labels, each its own name less "conf_", in the fake font's letters.
        auto W = [](const TCHAR* Label) {
            return std::pair<const TCHAR*, FPellCodes>(Label,
                                                       FCodes().Text(std::u16string(Label + 5)).Close());
        };
        SheetRows(QuorPlanSheet::word_menu_caption,
                  {W(TEXT("conf_cap_view")),         W(TEXT("conf_cap_sound")),
                   W(TEXT("conf_cap_camera")),       W(TEXT("conf_cap_system")),
                   W(TEXT("conf_cap_other")),        W(TEXT("conf_name_brightness")),
                   W(TEXT("conf_name_jimaku")),      W(TEXT("conf_name_navi_mode")),
                   W(TEXT("conf_name_main_volume")), W(TEXT("conf_name_bgm_volume")),
                   W(TEXT("conf_name_se_volume")),   W(TEXT("conf_name_voice_volume")),
                   W(TEXT("conf_name_x_reverse")),   W(TEXT("conf_name_y_reverse")),
                   W(TEXT("conf_name_sensitivity")), W(TEXT("conf_name_auto_follow")),
                   W(TEXT("conf_name_vibration")),   W(TEXT("conf_name_auto_save")),
                   W(TEXT("conf_name_ct_offence")),  W(TEXT("conf_name_ct_defence")),
                   W(TEXT("conf_name_lockup")),      W(TEXT("conf_name_barasi")),
                   W(TEXT("conf_name_default"))});
        SheetRows(QuorPlanSheet::word_menu_misc,
                  {W(TEXT("conf_hint_change")), W(TEXT("conf_small")), W(TEXT("conf_large")),
                   W(TEXT("conf_bright_min")), W(TEXT("conf_bright_max")), W(TEXT("conf_slow")),
                   W(TEXT("conf_fast")), W(TEXT("conf_switch_on")), W(TEXT("conf_switch_off")),
                   W(TEXT("conf_default_hint"))});
        UseKitFont();
        MakeScrollBarMaterials();
        DaxConfigScreen_GetLinks() = {};
        FPellMenuSystemData& Data = PellMenu_GetSystemData();
        Data.SetCriticalTriggerOffenceDisp(true);
        Data.SetCriticalTriggerDefenceDisp(true);
        Data.SetLockupBrakeWarningDisp(true);
        Data.SetSpareSwitch(true);
        DaxMenuInfo_SetConfigOpen(1);
        auto* Ctrl = Windows->FindWindow<UDaxMenuInfoConfigCtrl>(Info()->ConfigHandle);
        Panel = Ctrl ? Ctrl->GetMainPanel() : nullptr;
        if (!Panel)
        {
            Error = "the info menu opened no config panel";
            return;
        }
        for (int32 I = 0; I < 200 && Panel->GetState() != PELLWINDOW_OPEN; ++I)
            Frame();
        if (Panel->GetState() != PELLWINDOW_OPEN)
        {
            Error = "the config panel did not open";
            return;
        }
        Ctrl->CursorRow = CursorRow;
        CaptureTiles();
    }
};

FConfigScene& Scene()
{
    static FConfigScene S;
    return S;
}

void BM_ConfigPanelDraw(benchmark::State& State)
{
    Scene().Time<false>(State, "the config panel", "the panel's");
}
BENCHMARK(BM_ConfigPanelDraw)->Unit(benchmark::kMicrosecond);

void BM_PlainConfigTiles(benchmark::State& State)
{
    Scene().Time<true>(State, "the config panel", "the panel's");
}
BENCHMARK(BM_PlainConfigTiles)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunRatioMain(
        argc, argv, "BM_ConfigPanelDraw", "BM_PlainConfigTiles",
        [&](double Panel, double Plain)
        {
            std::printf(
                "config list, %d rows, %zu tiles: panel draw %.2f us, plain tiles %.2f us; panel / plain = "
                "%.2f\n",
                DAXCONFIG_ROWS, size_t(Scene().Tiles.size()), Panel, Plain, Panel / Plain);
        });
}
