// The settings screen's pad page: the key-signal and preset pull-downs, the
// forty-five one-box button rows, the two analog-stick rows the page draws
// itself and the four-box reset row, then the page scroll bar and the
// auto-scroll.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPanelMain.h"

#include "Development/Src/QuorGame/Window/PellUIWidgets.h"

#include <array>

namespace
{
using FPanel = UDaxMenuInfoSettingPanelMain;

constexpr int32 PadPage = 3;
// The scroll widgets of rows 69 and 118: where the page's content starts
// and ends.
constexpr int32 ContentTop = 2630;
constexpr int32 ContentBottom = 4373;
// The key-signal style that shows every signal as a keyboard key.
constexpr int32 KeyboardSignals = 2;

struct FPadPulldownRow
{
    int32 Row;
    int32 ScrollWidget;
    int32 Label;
    int32 Anchor;
    int32 SelectionText;
    int32 ValueText;
    int32 Box1, Box2, Box3;
};

constexpr FPadPulldownRow PulldownRows[] = {
    {69, 2630, 376, 2640, 377, 378, 2635, 2634, 2633},
    {70, 2644, 381, 2653, -1, 382, 2648, 2647, 2646},
};

// A run of one-box rows: from row to row every widget id moves by
// WidgetStep and every text by 4 (label, first note, key text, second
// note). The ids are those of the run's first row.
struct FPadAssignRun
{
    int32 FirstRow, LastRow;
    int32 WidgetStep;
    int32 ScrollWidget, Anchor, Box1, Closing;
    int32 Label;
    bool bFirstNotes;
};

constexpr FPadAssignRun AssignRuns[] = {
    {71, 86, -19, 3832, 3848, 3843, 3831, 384, true},
    {89, 96, 18, 5274, 5289, 5285, 5291, 455, false},
    {97, 109, -19, 4082, 4098, 4093, 4081, 487, true},
    {110, 115, -19, 4351, 4367, 4362, 4350, 540, true},
    {116, 117, -19, 4423, 4439, 4434, 4422, 565, true},
};

// Rows of a run with first notes that never show one: their keys may stay
// unassigned.
constexpr bool IsOptionalRow(int32 Row)
{
    return Row == 78 || Row == 79;
}

// One one-box row. FirstNote is -1 for a row that never shows one.
struct FPadAssignRow
{
    int32 Row = 0;
    int32 ScrollWidget = -1;
    int32 Label = -1;
    int32 Anchor = -1;
    int32 FirstNote = -1;
    FDaxSettingKeyBox Box;
    int32 SecondNote = -1;
    int32 Closing = -1;
};

constexpr int32 AssignRowCount = 45;

constexpr std::array<FPadAssignRow, AssignRowCount> MakeAssignRows()
{
    std::array<FPadAssignRow, AssignRowCount> Rows{};
    size_t At = 0;
    for (const FPadAssignRun& Run : AssignRuns)
        for (int32 Row = Run.FirstRow; Row <= Run.LastRow; ++Row)
        {
            const int32 I = Row - Run.FirstRow;
            const int32 W = Run.WidgetStep * I;
            const int32 T = Run.Label + 4 * I;
            FPadAssignRow& Out = Rows[At++];
            Out.Row = Row;
            Out.ScrollWidget = Run.ScrollWidget + W;
            Out.Label = T;
            Out.Anchor = Run.Anchor + W;
            Out.FirstNote = Run.bFirstNotes && !IsOptionalRow(Row) ? T + 1 : -1;
            Out.Box = {T + 2, Run.Box1 + W, Run.Box1 + W - 1, Run.Box1 + W - 2};
            Out.SecondNote = T + 3;
            Out.Closing = Run.Closing + W;
        }
    return Rows;
}

constexpr std::array<FPadAssignRow, AssignRowCount> AssignRows = MakeAssignRows();

static_assert(AssignRows[0].Row == 71 && AssignRows[0].Closing == 3831);
static_assert(AssignRows[AssignRowCount - 1].Row == 117 && AssignRows[AssignRowCount - 1].Box.Piece3 == 4413 &&
              AssignRows[AssignRowCount - 1].Closing == 4403);

// An analog-stick row, drawn by the page itself.
struct FPadAnalogRow
{
    int32 Row;
    int32 ScrollWidget;
    int32 Highlight;
    int32 Label;
    int32 ValueText;
    int32 Note;
    int32 Closing;
};

constexpr FPadAnalogRow AnalogRows[] = {
    {87, 2655, 2658, 449, 450, 451, 2666},
    {88, 2660, 2663, 452, 453, 454, 2667},
};

// The reset row's four boxes.
struct FPadQuadRow
{
    int32 Row;
    int32 ScrollWidget;
    int32 Label;
    int32 Anchor;
    FDaxSettingKeyBox Boxes[4];
    int32 SelectionText;
};

constexpr FPadQuadRow QuadRow = {118,
                                 ContentBottom,
                                 573,
                                 4401,
                                 {{575, 4396, 4395, 4394},
                                  {576, 4391, 4390, 4389},
                                  {577, 4386, 4385, 4384},
                                  {578, 4381, 4380, 4379}},
                                 579};

enum class EPadStep : uint8
{
    Text,     // a fixed text (text number)
    Image,    // a fixed image (widget id)
    Pulldown, // a pull-down row (index into PulldownRows)
    Run,      // every row of a run, each with its closing image (index into AssignRuns)
    Analog,   // an analog row (index into AnalogRows)
    Quad,     // the reset row
};

struct FPadStep
{
    EPadStep Kind;
    int32 Id;
};

// The page in drawing order.
constexpr FPadStep PadSteps[] = {
    {EPadStep::Text, 375},   {EPadStep::Image, 2642}, {EPadStep::Pulldown, 0}, {EPadStep::Image, 2629},
    {EPadStep::Text, 379},   {EPadStep::Text, 380},   {EPadStep::Image, 2626}, {EPadStep::Pulldown, 1},
    {EPadStep::Image, 2665}, {EPadStep::Text, 383},   {EPadStep::Run, 0},      {EPadStep::Text, 448},
    {EPadStep::Analog, 0},   {EPadStep::Analog, 1},   {EPadStep::Run, 1},      {EPadStep::Run, 2},
    {EPadStep::Text, 539},   {EPadStep::Run, 3},      {EPadStep::Text, 564},   {EPadStep::Run, 4},
    {EPadStep::Quad, 0},
};

// What one frame of the page shares with its rows.
struct FPadFrame
{
    FPanel& Panel;
    FCanvas* Canvas;
    int32 Active;
    int32& SlotCounter;
    const FVector2D& PageOffset;
    const FVector2D& ExtraOffset;
    FVector2D& CursorOffset;
    int32& CursorWidget;
    int32 ScrollWidgetOut = -1;

    int32 Selected(int32 Row) const { return Panel.m_PadRow == Row ? 1 : 0; }
    void Image(int32 Id) { Panel.DrawRowImage(Canvas, Id, nullptr, PageOffset, ExtraOffset); }
    void Text(int32 N) { Panel.DrawRowText(Canvas, N, PageOffset, ExtraOffset); }
};

void DrawPulldown(FPadFrame& F, const FPadPulldownRow& R)
{
    F.Panel.DrawPulldownRow(F.Canvas, F.Active, F.Selected(R.Row), R.ScrollWidget, R.Label, R.Anchor,
                            R.SelectionText, R.ValueText, R.Box1, R.Box2, R.Box3, F.SlotCounter, F.CursorWidget,
                            F.ScrollWidgetOut, F.CursorOffset, F.PageOffset, F.ExtraOffset);
}

// A row with a first note shows it always, unless every signal is a
// keyboard key; then, like a row without one, it shows its second note
// while selected.
void DrawAssign(FPadFrame& F, const FPadAssignRow& R)
{
    const bool bFirst = R.FirstNote != -1 && F.Panel.m_InputDeviceType != KeyboardSignals;
    F.Panel.DrawAssignRowSingle(F.Canvas, F.Active, F.Selected(R.Row), R.ScrollWidget, R.Label, R.Anchor,
                                bFirst ? R.FirstNote : -1, R.Box, bFirst ? -1 : R.SecondNote, F.SlotCounter,
                                F.CursorWidget, F.ScrollWidgetOut, F.CursorOffset, F.PageOffset, F.ExtraOffset);
    F.Image(R.Closing);
}

// The highlight shows while a sub-window is open too; only the note hides.
void DrawAnalog(FPadFrame& F, const FPadAnalogRow& R)
{
    const bool bSelected = F.Active && F.Selected(R.Row);
    if (bSelected)
    {
        F.CursorWidget = R.Highlight;
        F.CursorOffset = FVector2D(F.PageOffset.X + F.ExtraOffset.X, F.PageOffset.Y + F.ExtraOffset.Y);
        F.Panel.m_SelectedRowOffset[PadPage] = F.ExtraOffset.Y;
        F.ScrollWidgetOut = R.ScrollWidget;
        F.Image(R.Highlight);
    }
    F.Text(R.Label);
    F.Text(R.ValueText);
    if (bSelected && !(F.Panel.m_PanelFlags & DAXSETTINGMAIN_FLAG_BUSY))
        F.Text(R.Note);
    F.Image(R.Closing);
}

void DrawQuad(FPadFrame& F, const FPadQuadRow& R)
{
    F.Panel.DrawAssignRowQuad(F.Canvas, F.Active, F.Selected(R.Row), R.ScrollWidget, R.Label, R.Anchor, -1,
                              R.Boxes[0], R.Boxes[1], R.Boxes[2], R.Boxes[3], R.SelectionText, F.Panel.m_PadColumn,
                              F.SlotCounter, F.CursorWidget, F.ScrollWidgetOut, F.CursorOffset, F.PageOffset,
                              F.ExtraOffset);
}

void DrawRun(FPadFrame& F, const FPadAssignRun& Run)
{
    for (const FPadAssignRow& R : AssignRows)
        if (R.Row >= Run.FirstRow && R.Row <= Run.LastRow)
            DrawAssign(F, R);
}
} // namespace

void UDaxMenuInfoSettingPanelMain::DrawPadPage(FCanvas* Canvas, int32 Active, int32& SlotCounter,
                                               const FVector2D& PageOffset, const FVector2D& ExtraOffset,
                                               FVector2D& CursorOffset, int32& CursorWidget)
{
    FPadFrame F{*this, Canvas, Active, SlotCounter, PageOffset, ExtraOffset, CursorOffset, CursorWidget};
    for (const FPadStep& Step : PadSteps)
        switch (Step.Kind)
        {
            case EPadStep::Text:
                F.Text(Step.Id);
                break;
            case EPadStep::Image:
                F.Image(Step.Id);
                break;
            case EPadStep::Pulldown:
                DrawPulldown(F, PulldownRows[Step.Id]);
                break;
            case EPadStep::Run:
                DrawRun(F, AssignRuns[Step.Id]);
                break;
            case EPadStep::Analog:
                DrawAnalog(F, AnalogRows[Step.Id]);
                break;
            case EPadStep::Quad:
                DrawQuad(F, QuadRow);
                break;
        }
    DrawPageScrollBar(Canvas, ContentTop, ContentBottom, ExtraOffset);
    // Without the content top there is nothing to measure the row from.
    if (!Cast<UPellUIAnimPanel>(FindChildWidget(ContentTop)))
        F.ScrollWidgetOut = -1;
    AutoScrollPage(ContentTop, F.ScrollWidgetOut);
}
