// The settings screen's system page, the table-driven page draw it shares
// with the graphics page, and the page scroll bar and auto-scroll that end
// every page.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPageRows.h"

#include "Development/Src/QuorGame/Window/PellMenuManager.h"
#include "Development/Src/QuorGame/Window/PellUIWidgets.h"
#include "Platform/Engine/Canvas.h"
#include "Platform/Engine/MaterialInstance.h"
#include "Platform/Engine/UIScene.h"

#include <cmath>

namespace
{
using FPanel = UDaxMenuInfoSettingPanelMain;
using EKind = EDaxSettingRowKind;
using EStep = EDaxSettingStepKind;

// The widget every page measures its visible rows by.
constexpr int32 VisibleArea = 626;
// Measures of missing widgets.
constexpr float DefaultContentTop = 0.0f;
// Together with the default top of 0, this makes a page without its measuring widgets count as 400
// high.
constexpr float DefaultContentBottom = 400.0f;
// Only the auto-scroll falls back to this. The scroll bar is not drawn at all without the visible
// area.
constexpr float DefaultVisibleHeight = 496.0f;

// Scroll-bar materials of the menu manager.
constexpr int32 BarTrack = 0;
constexpr int32 BarThumb = 1;
constexpr int32 BarUp = 2;
constexpr int32 BarDown = 3;
// Takes the place of either arrow once the thumb has reached that end.
constexpr int32 BarEnd = 4;
constexpr float BarArrow = 16.0f;
// The thumb's two caps keep this height however long the thumb is.
constexpr float BarCap = 3.0f;

// A measuring widget: an animation panel of the scene, null otherwise.
const UPellUIAnimPanel* FindMeasure(FPanel& Panel, int32 Id)
{
    return Cast<UPellUIAnimPanel>(Panel.FindChildWidget(Id));
}

// The top and bottom values of a widget's authored position.
float AuthoredTop(const UUIObject& Widget)
{
    return Widget.Position.Y;
}

float AuthoredBottom(const UUIObject& Widget)
{
    return Widget.Position.Y + Widget.Size.Y;
}

float VisibleHeight(const UUIObject& Area)
{
    // The absolute value keeps the height positive even if a widget is authored with its bottom
    // above its top.
    return std::fabs(AuthoredBottom(Area) - AuthoredTop(Area));
}

// One piece of the page scroll bar: material N with "Color" the window
// colour. Nothing when the material is missing.
void DrawBarPiece(FPanel& Panel, FCanvas* Canvas, int32 N, float X, float Y, float W, float H, float U, float V,
                  float UL, float VL)
{
    UPellMenuManager* Menu = UPellMenuManager::GetInstance();
    UMaterialInstanceConstant* Material = Menu ? Menu->GetScrollBarMaterial(N) : nullptr;
    if (!Material)
        return;
    // The colour is written anew for each piece, so a change of the panel's colour shows on the
    // next draw.
    Material->SetVectorParameterValue(FName(TEXT("Color")), Panel.Color);
    DrawCanvasTriangleScaled(Canvas, X, Y, W, H, U, V, UL, VL, Material->GetRenderProxy());
}

void DrawRow(FPanel& Panel, const FDaxSettingPageRow& Row, FCanvas* Canvas, int32 Active, int32 Selected,
             int32& SlotCounter, int32& CursorWidget, int32& ScrollWidgetOut, FVector2D& CursorOffset,
             const FVector2D& PageOffset, const FVector2D& ExtraOffset)
{
    // What the arguments mean depends on the row kind: pull-downs and switches read the first
    // four, sliders all ten.
    const auto& A = Row.Args;
    switch (Row.Kind)
    {
        case EKind::Pulldown:
            Panel.DrawPulldownRow(Canvas, Active, Selected, Row.ScrollWidget, Row.Label, Row.Anchor,
                                  Row.SelectionText, A[0], A[1], A[2], A[3], SlotCounter, CursorWidget,
                                  ScrollWidgetOut, CursorOffset, PageOffset, ExtraOffset);
            break;
        case EKind::Switch:
            // A switch is one bit of the field Value points to. With a field value of 5 (binary
            // 101), bits 0 and 2 are passed as 1 and bit 1 as 0.
            Panel.DrawSwitchRow(Canvas, Active, Selected, Row.ScrollWidget, Row.Label, Row.Anchor,
                                Row.SelectionText, A[0], A[1], A[2], A[3], ((Panel.*Row.Value) >> Row.Bit) & 1,
                                SlotCounter, CursorWidget, ScrollWidgetOut, CursorOffset, PageOffset,
                                ExtraOffset);
            break;
        // The slider gets a fraction of its range instead of a bit, so here the Value field holds
        // a step number and Bit is not read.
        case EKind::Slider:
            Panel.DrawSliderRow(Canvas, Active, Selected, Row.ScrollWidget, Row.Label, Row.Anchor,
                                Row.SelectionText, A[0], A[1], A[2], A[3], A[4], A[5], A[6], A[7], A[8], A[9],
                                DaxSettingPage_Fraction(Panel.*Row.Value, Row.Steps), SlotCounter, CursorWidget,
                                ScrollWidgetOut, CursorOffset, PageOffset, ExtraOffset);
            break;
    }
}

// ---- The system page (rows 1 to 7) ----

constexpr int32 FPanel::*Switches = &FPanel::m_SystemSwitches;

// Rows are numbered from 1, and that number is compared with the panel's selected row. The five
// switches share one field, so each needs a bit of its own (0 to 4). Rows 5 to 7 name the same
// scroll group, so selecting any of them brings the same widget into view.
constexpr FDaxSettingPageRow SystemRows[] = {
    {1, EKind::Pulldown, 509, 4, 541, 5, {6, 677, 678, 679}},
    {2, EKind::Switch, 509, 7, 525, 8, {523, 9, 521, 10}, Switches, 0},
    {3, EKind::Pulldown, 12, 13, 429, 14, {15, 685, 686, 687}},
    {4, EKind::Switch, 12, 17, 444, 18, {680, 19, 682, 20}, Switches, 1},
    {5, EKind::Switch, 5206, 23, 5204, 24, {5200, 25, 5198, 26}, Switches, 2},
    {6, EKind::Switch, 5206, 28, 5241, 29, {5238, 30, 5236, 31}, Switches, 3},
    {7, EKind::Switch, 5206, 33, 5427, 34, {5424, 35, 5422, 36}, Switches, 4},
};

using namespace DaxSettingSteps;

// The page is drawn in exactly this order. R counts from 0 into SystemRows, so R(0) draws the row
// numbered 1, and moving a row in that table means changing its R here. The slot counter is handed
// from row to row in this order too.
constexpr FDaxSettingPageStep SystemSteps[] = {
    T(3),
    I(543), R(0),
    I(527), R(1),
    T(11), I(554), T(12), I(97), R(2),
    T(16), I(98), R(3),
    T(21), I(5231), T(22), I(5229), R(4),
    T(27), I(5243), R(5),
    T(32), I(5418), R(6),
};

// The selected row is a member pointer, so the constant table can be shared while each draw reads
// the current selection from the panel.
const FDaxSettingPage SystemPage{SystemSteps, SystemRows, &FPanel::m_SystemRow, 509, 5206};
} // namespace

float DaxSettingPage_Fraction(int32 Step, int32 Steps)
{
    // Zero steps give a fraction of 0 instead of a division by zero. Step 3 of 4 gives 3 * 0.25 =
    // 0.75.
    const float Unit = Steps != 0 ? 1.0f / float(Steps) : 0.0f;
    return float(Step) * Unit;
}

void DaxSettingPage_Draw(UDaxMenuInfoSettingPanelMain& Panel, const FDaxSettingPage& Page, FCanvas* Canvas,
                         int32 Active, int32& SlotCounter, const FVector2D& PageOffset,
                         const FVector2D& ExtraOffset, FVector2D& CursorOffset, int32& CursorWidget)
{
    // Stays -1 unless a row writes its scroll widget here, and -1 makes AutoScrollPage leave the
    // target alone.
    int32 ScrollWidgetOut = -1;
    const int32 SelectedRow = Panel.*Page.SelectedRow;
    for (const FDaxSettingPageStep& Step : Page.Steps)
        switch (Step.Kind)
        {
            case EStep::Text:
                Panel.DrawRowText(Canvas, Step.Id, PageOffset, ExtraOffset);
                break;
            case EStep::Image:
                Panel.DrawRowImage(Canvas, Step.Id, nullptr, PageOffset, ExtraOffset);
                break;
            case EStep::Row:
            {
                // The index is not checked, so each R step of a page must stay below the number of
                // its rows.
                const FDaxSettingPageRow& Row = Page.Rows[size_t(Step.Id)];
                // Selection goes by row number, not by table index: a selected row of 3 marks the
                // entry whose Row is 3.
                DrawRow(Panel, Row, Canvas, Active, SelectedRow == Row.Row ? 1 : 0, SlotCounter, CursorWidget,
                        ScrollWidgetOut, CursorOffset, PageOffset, ExtraOffset);
                break;
            }
        }
    // Both calls come after the loop: the auto-scroll needs the scroll widget the rows report. It
    // changes only the scroll target, while the bar shows the current scroll, so their order does
    // not affect this frame's bar.
    Panel.DrawPageScrollBar(Canvas, Page.ContentTop, Page.ContentBottom, ExtraOffset);
    Panel.AutoScrollPage(Page.ContentTop, ScrollWidgetOut);
}

void UDaxMenuInfoSettingPanelMain::DrawSystemPage(FCanvas* Canvas, int32 Active, int32& SlotCounter,
                                                  const FVector2D& PageOffset, const FVector2D& ExtraOffset,
                                                  FVector2D& CursorOffset, int32& CursorWidget)
{
    DaxSettingPage_Draw(*this, SystemPage, Canvas, Active, SlotCounter, PageOffset, ExtraOffset, CursorOffset,
                        CursorWidget);
}

// ---- The end of every page ----

void UDaxMenuInfoSettingPanelMain::DrawPageScrollBar(FCanvas* Canvas, int32 ContentTop, int32 ContentBottom,
                                                     const FVector2D& ExtraOffset)
{
    // The bar stands beside the visible area: without it there is no place.
    const UPellUIAnimPanel* Area = FindMeasure(*this, VisibleArea);
    // The page check protects the index into m_PageScroll below.
    if (!Canvas || !Area || m_Page < 0 || m_Page >= DAXSETTINGMAIN_PAGES)
        return;
    const UPellUIAnimPanel* Top = FindMeasure(*this, ContentTop);
    const UPellUIAnimPanel* Bottom = FindMeasure(*this, ContentBottom);
    const float TopValue = Top ? AuthoredTop(*Top) : DefaultContentTop;
    const float BottomValue = Bottom ? AuthoredBottom(*Bottom) : DefaultContentBottom;
    const float H = VisibleHeight(*Area);
    float C = std::fabs(BottomValue - TopValue + ExtraOffset.Y);
    // Content shorter than the area counts as the area's height, so the thumb fills the track and
    // never outgrows it.
    if (H > C)
        C = H;
    // An area and content of no height have no thumb to place.
    if (C <= 0.0f)
        return;

    // Authored positions serve only to measure heights; drawing needs the area's place resolved up
    // to the root.
    const FVector2D Origin = GetWidgetPlace(Area, DAXSETTINGMAIN_ROOT);
    const float X0 = Origin.X, Y0 = Origin.Y;
    const float Right = X0 + Area->GetWidth();
    // Scrolling down makes the offset negative, hence the absolute value. With H 500, content 1000
    // and scroll -250, the thumb starts 0.25 * 500 = 125 below the area's top and is 0.5 * 500 =
    // 250 long.
    const float ThumbTop = Y0 + std::fabs(m_PageScroll[m_Page] / C) * H;
    const float Thumb = std::trunc(std::fabs(H / C) * H);

    DrawBarPiece(*this, Canvas, BarTrack, Right + 9.0f, Y0, 2.0f, std::trunc(H), 0.0f, 0.0f, 1.0f, 1.0f);
    const float ThumbX = Right + 8.0f;
    DrawBarPiece(*this, Canvas, BarThumb, ThumbX, ThumbTop, 4.0f, BarCap, 0.0f, 0.0f, 1.0f, 0.375f);
    // The texture is cut at 0.375 and 0.625, and only the middle quarter is stretched so the caps
    // keep their shape. A thumb of 250 is drawn as 3 + 244 + 3.
    DrawBarPiece(*this, Canvas, BarThumb, ThumbX, ThumbTop + BarCap, 4.0f, Thumb - 2.0f * BarCap, 0.0f, 0.375f,
                 1.0f, 0.25f);
    DrawBarPiece(*this, Canvas, BarThumb, ThumbX, ThumbTop + Thumb - BarCap, 4.0f, BarCap, 0.0f, 0.625f, 1.0f,
                 0.375f);
    const float ArrowX = Right + 2.0f;
    // The thumb's length is truncated, so at the very bottom it can end a fraction short of the
    // track. The tolerance of 1 here and in the lower arrow's test still counts that as the end.
    DrawBarPiece(*this, Canvas, ThumbTop <= Y0 + 1.0f ? BarEnd : BarUp, ArrowX, Y0 - 18.0f, BarArrow, BarArrow,
                 0.0f, 0.0f, 1.0f, 1.0f);
    DrawBarPiece(*this, Canvas, ThumbTop + Thumb >= Y0 + H - 1.0f ? BarEnd : BarDown, ArrowX, Y0 + H + 2.0f,
                 BarArrow, BarArrow, 0.0f, 0.0f, 1.0f, 1.0f);
}

void UDaxMenuInfoSettingPanelMain::AutoScrollPage(int32 ContentTop, int32 ScrollWidget)
{
    // Without a reported widget the target stays where it was; the page check guards the per-page
    // arrays.
    if (ScrollWidget == -1 || m_Page < 0 || m_Page >= DAXSETTINGMAIN_PAGES)
        return;
    const UPellUIAnimPanel* Group = FindMeasure(*this, ScrollWidget);
    if (!Group)
        return;
    const UPellUIAnimPanel* Top = FindMeasure(*this, ContentTop);
    const UPellUIAnimPanel* Area = FindMeasure(*this, VisibleArea);
    const float TopValue = Top ? AuthoredTop(*Top) : DefaultContentTop;
    const float H = Area ? VisibleHeight(*Area) : DefaultVisibleHeight;
    const float RowOffset = m_SelectedRowOffset[m_Page];
    // Both edges are measured from the content's top, the same origin the scroll target uses. The
    // selected row's offset shifts them equally.
    const float GroupTop = AuthoredTop(*Group) + RowOffset - TopValue;
    const float GroupBottom = AuthoredBottom(*Group) + RowOffset - TopValue;

    float& Target = m_PageScrollTarget[m_Page];
    // The target moves only as far as needed. With H 500 and target 0, a group at 600 to 700 gives
    // 500 - 700 = -200; going back to a group at 100 to 150 then gives -100. A group already
    // wholly in view changes nothing.
    if (Target + GroupTop < 0.0f)
        Target = -GroupTop;
    else if (Target + GroupBottom > H)
        Target = H - GroupBottom;
}
