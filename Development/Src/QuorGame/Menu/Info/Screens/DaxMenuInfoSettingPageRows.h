// The system and graphics pages of the settings main panel as data: each
// page is a sequence of steps (a fixed text, a fixed image or one setting
// row), and each row names its drawer, its widgets and texts and where its
// shown value comes from.
#pragma once

#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMain.h"

#include <array>
#include <span>

enum class EDaxSettingRowKind : uint8
{
    Pulldown,
    Switch,
    Slider,
};

// One setting row. Args by kind, in the drawer's order:
//   pull-down: value text, box pieces 1, 2, 3;
//   switch:    lamp B, caption B, lamp A, caption A;
//   slider:    knob, effect slots B and A, gauge g5 .. g1, captions B and A.
struct FDaxSettingPageRow
{
    int32 Row = 0;
    EDaxSettingRowKind Kind = EDaxSettingRowKind::Pulldown;
    int32 ScrollWidget = -1;
    int32 Label = -1;
    int32 Anchor = -1;
    int32 SelectionText = -1;
    std::array<int32, 11> Args{};
    // Switch: the value word and its bit. Slider: the step and the number of
    // steps that makes the fraction 1.
    int32 UDaxMenuInfoSettingPanelMain::*Value = nullptr;
    int32 Bit = 0;
    int32 Steps = 1;
};

enum class EDaxSettingStepKind : uint8
{
    Text,
    Image,
    Row,
};

// A fixed text (text number), a fixed image (widget id) or a row (index into
// the page's row table).
struct FDaxSettingPageStep
{
    EDaxSettingStepKind Kind;
    int32 Id;
};

// The steps as a page's table writes them: T(text), I(image), R(row index).
namespace DaxSettingSteps
{
constexpr FDaxSettingPageStep T(int32 N)
{
    return {EDaxSettingStepKind::Text, N};
}
constexpr FDaxSettingPageStep I(int32 Id)
{
    return {EDaxSettingStepKind::Image, Id};
}
constexpr FDaxSettingPageStep R(int32 Index)
{
    return {EDaxSettingStepKind::Row, Index};
}
} // namespace DaxSettingSteps

// One page as data: its steps in drawing order, its rows, the cursor copy
// that selects a row, and the measuring widgets of its scroll bar.
struct FDaxSettingPage
{
    std::span<const FDaxSettingPageStep> Steps;
    std::span<const FDaxSettingPageRow> Rows;
    int32 UDaxMenuInfoSettingPanelMain::*SelectedRow = nullptr;
    int32 ContentTop = -1;
    int32 ContentBottom = -1;
};

// A slider's fraction: the step times the single-precision 1 / Steps (0
// for no steps).
float DaxSettingPage_Fraction(int32 Step, int32 Steps);

// Draws one page of the table: its steps in order (fixed texts and images in
// the row form through their own instances, rows through their drawers),
// then the page scroll bar and the auto-scroll from its content widgets.
void DaxSettingPage_Draw(UDaxMenuInfoSettingPanelMain& Panel, const FDaxSettingPage& Page, FCanvas* Canvas,
                         int32 Active, int32& SlotCounter, const FVector2D& PageOffset,
                         const FVector2D& ExtraOffset, FVector2D& CursorOffset, int32& CursorWidget);
