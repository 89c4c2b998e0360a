// The settings keyboard page's draw: the screen opened through the info menu
// over the content's scene 45, the keyboard page edited with the cursor on
// the second box of a key row halfway down and the list scrolled there; the
// page (48 rows: the row table walked, the box tints, the fade band, the
// texts, the scroll bar and the auto-scroll) drawn against a plain loop that
// issues the tiles that draw left, one call each. Both flush to the
// recording backend of the screens' test kit; the texts draw with its small
// fake font.
#include "Bench/Development/Src/QuorGame/Menu/Info/Screens/ScreenDrawBenchKit.h"
#include "Bench/Support/RatioReporter.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingCtrl.h"
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMain.h"
#include "Tests/Development/Src/QuorGame/Menu/Info/Screens/SettingTestKit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

IMPLEMENT_CLASS(APellTestPauseController)

namespace
{
constexpr int32 CursorRow = 44;
constexpr int32 PageRows = 48;

class FKeyboardPageScene : public TScreenDrawScene<FSettingScreenTest, FKeyboardPageScene>
{
public:
    UDaxMenuInfoSettingPanelMain* Panel = nullptr;

    FKeyboardPageScene()
    {
        if (Error.empty())
            Make();
    }

    // One draw of the page as the main draw calls it.
    void Draw(FCanvas& Canvas)
    {
        int32 SlotCounter = 3000;
        FVector2D CursorOffset(0.0f, 0.0f);
        int32 CursorWidget = -1;
        Panel->DrawKeyboardPage(&Canvas, 1, SlotCounter, FVector2D(0.0f, Panel->m_PageScroll[2]),
                                FVector2D(0.0f, 0.0f), CursorOffset, CursorWidget);
    }

private:
    void Make()
    {
        // The kit's fake font in every slot, so that the texts draw glyphs;
        // the labels their own names in its letters.
        UseKitFont();
        static const std::vector<FString> Labels = {
            TEXT("sys_setting_key_heading"),      TEXT("sys_setting_key_type"),
            TEXT("sys_setting_key_first"),        TEXT("sys_setting_key_second"),
            TEXT("sys_setting_key_group_menu"),   TEXT("sys_setting_key_group_field"),
            TEXT("sys_setting_key_group_battle"), TEXT("sys_setting_key_group_system"),
            TEXT("sys_setting_key_required"),     TEXT("sys_setting_key_clear"),
            TEXT("sys_setting_key_reset"),        TEXT("sys_setting_assign_field_move_f"),
            TEXT("sys_setting_assign_field_map"), TEXT("sys_setting_assign_field_city")};
        Sheets.SetRows(QuorPlanSheet::word_menu_command, 4, int32(Labels.size()));
        for (size_t R = 0; R < Labels.size(); ++R)
        {
            const FPellCodes Codes = FCodes().Text(Labels[R].Str().substr(12)).Close();
            Sheets.Poke<int32>(QuorPlanSheet::word_menu_command, int32(R), 0,
                               Sheets.AddString(std::string_view(reinterpret_cast<const char*>(Codes.data()),
                                                                 Codes.size())));
            Set->Sheets[size_t(QuorPlanSheet::word_menu_command)].Labels[R] = FName(*Labels[R]);
        }
        MakeScrollBarMaterials();

        UDaxMenuInfoSettingCtrl* Ctrl = OpenScreen();
        Panel = Ctrl ? Ctrl->GetMainPanel() : nullptr;
        if (!Panel)
        {
            Error = "the info menu opened no settings panel";
            return;
        }
        Ctrl->Category = DAXSETTING_CATEGORY_KEYBOARD;
        Ctrl->RequestState(DAXSETTING_STATE_KEYBOARD);
        Frame();
        if (Ctrl->CurrentState != DAXSETTING_STATE_KEYBOARD)
        {
            Error = "the settings screen did not edit the keyboard page";
            return;
        }
        Ctrl->KeyCursor = CursorRow;
        Ctrl->KeySlot = 1;
        for (int32 I = 0; I < 120; ++I)
            Frame();
        if (Panel->m_PageScroll[2] == 0.0f || Panel->m_PageScroll[2] != Panel->m_PageScrollTarget[2])
        {
            Error = "the keyboard page did not scroll to its cursor";
            return;
        }
        CaptureTiles();
    }
};

FKeyboardPageScene& Scene()
{
    static FKeyboardPageScene S;
    return S;
}

void BM_KeyboardPageDraw(benchmark::State& State)
{
    Scene().Time<false>(State, "the keyboard page", "the page's");
}
BENCHMARK(BM_KeyboardPageDraw)->Unit(benchmark::kMicrosecond);

void BM_PlainKeyboardPageTiles(benchmark::State& State)
{
    Scene().Time<true>(State, "the keyboard page", "the page's");
}
BENCHMARK(BM_PlainKeyboardPageTiles)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunRatioMain(
        argc, argv, "BM_KeyboardPageDraw", "BM_PlainKeyboardPageTiles",
        [&](double Page, double Plain)
        {
            std::printf("settings keyboard page, %d rows, %zu tiles: page draw %.2f us, plain tiles %.2f us; "
                        "page / plain = %.2f\n",
                        PageRows, size_t(Scene().Tiles.size()), Page, Plain, Page / Plain);
        });
}
