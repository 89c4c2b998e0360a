// The settings screen's mouse page: the camera type, the sensitivity, three
// groups of five button assignments and the two command rows (reverse and
// reset the assignment), then the page's scroll bar and auto-scroll.
#include "Development/Src/QuorGame/Menu/Info/Screens/DaxMenuInfoSettingPageRows.h"

namespace
{
using FPanel = UDaxMenuInfoSettingPanelMain;
using EKind = EDaxSettingRowKind;

// The page's measuring widgets: the content top (rows 119 and 120 share it)
// and bottom (also row 137's scroll widget).
constexpr int32 ContentTop = 4999;
constexpr int32 ContentBottom = 5183;
// Sensitivity steps: step 20 fills the gauge.
constexpr int32 SensitivitySteps = 20;

// Rows 119 to 135 in page order. The assignment rows have no selection text;
// the slider's effect slots 10 and 11 lie outside the effect table.
constexpr FDaxSettingPageRow DrawerRows[] = {
    {119, EKind::Pulldown, 4999, 581, 5009, 582, {583, 5004, 5003, 5002}},
    {120, EKind::Slider, 4999, 584, 5608, 585, {5605, 10, 11, 5602, 5601, 5600, 5599, 5598, 586, 587},
     &FPanel::m_MouseSensitivity, 0, SensitivitySteps},
    {121, EKind::Pulldown, 4954, 590, 4964, -1, {591, 5016, 5015, 5014}},
    {122, EKind::Pulldown, 5023, 592, 5031, -1, {593, 5027, 5026, 5025}},
    {123, EKind::Pulldown, 5033, 594, 5041, -1, {595, 5037, 5036, 5035}},
    {124, EKind::Pulldown, 5044, 596, 5052, -1, {597, 5048, 5047, 5046}},
    {125, EKind::Pulldown, 5056, 598, 5064, -1, {599, 5060, 5059, 5058}},
    {126, EKind::Pulldown, 5066, 601, 5074, -1, {602, 5070, 5069, 5068}},
    {127, EKind::Pulldown, 5077, 603, 5085, -1, {604, 5081, 5080, 5079}},
    {128, EKind::Pulldown, 5088, 605, 5096, -1, {606, 5092, 5091, 5090}},
    {129, EKind::Pulldown, 5099, 607, 5107, -1, {608, 5103, 5102, 5101}},
    {130, EKind::Pulldown, 5110, 609, 5118, -1, {610, 5114, 5113, 5112}},
    {131, EKind::Pulldown, 5121, 612, 5129, -1, {613, 5125, 5124, 5123}},
    {132, EKind::Pulldown, 5132, 614, 5140, -1, {615, 5136, 5135, 5134}},
    {133, EKind::Pulldown, 5143, 616, 5151, -1, {617, 5147, 5146, 5145}},
    {134, EKind::Pulldown, 5154, 618, 5162, -1, {619, 5158, 5157, 5156}},
    {135, EKind::Pulldown, 5165, 620, 5173, -1, {621, 5169, 5168, 5167}},
};
constexpr int32 FirstDrawerRow = 119;
static_assert(DrawerRows[16].Row == 135 && DrawerRows[1].Kind == EKind::Slider);

// A command row the page draws itself: its highlight and scroll widget (its
// label follows it as a step of its own).
struct FCommandRow
{
    int32 Row;
    int32 Highlight;
    int32 ScrollWidget;
};
constexpr FCommandRow CommandRows[] = {{136, 5181, 5178}, {137, 5186, ContentBottom}};

enum class EStep : uint8
{
    Text,
    Image,
    Row,
    Command,
};
struct FStep
{
    EStep Kind;
    int32 Id;
};
constexpr FStep T(int32 N)
{
    return {EStep::Text, N};
}
constexpr FStep I(int32 Id)
{
    return {EStep::Image, Id};
}
constexpr FStep R(int32 Row)
{
    return {EStep::Row, Row};
}
constexpr FStep C(int32 Index)
{
    return {EStep::Command, Index};
}

constexpr FStep Steps[] = {
    T(580), I(5011), R(119),
    I(5593), R(120),
    I(4998), T(588), I(4995), T(589),
    R(121), I(4953), R(122), I(4940), R(123), I(5043), R(124), I(5054), R(125), I(5055),
    T(600), R(126), I(5076), R(127), I(5087), R(128), I(5098), R(129), I(5109), R(130), I(5120),
    T(611), R(131), I(5131), R(132), I(5142), R(133), I(5153), R(134), I(5164), R(135), I(5177),
    C(0), T(622),
    C(1), T(623),
};
} // namespace

void UDaxMenuInfoSettingPanelMain::DrawMousePage(FCanvas* Canvas, int32 Active, int32& SlotCounter,
                                                 const FVector2D& PageOffset, const FVector2D& ExtraOffset,
                                                 FVector2D& CursorOffset, int32& CursorWidget)
{
    int32 ScrollWidgetOut = -1;
    for (const FStep& Step : Steps)
        switch (Step.Kind)
        {
            case EStep::Text:
                DrawRowText(Canvas, Step.Id, PageOffset, ExtraOffset);
                break;
            case EStep::Image:
                // The page's own images draw through their own instances: no copy, no slot.
                DrawRowImage(Canvas, Step.Id, nullptr, PageOffset, ExtraOffset);
                break;
            case EStep::Row:
            {
                const FDaxSettingPageRow& Row = DrawerRows[size_t(Step.Id - FirstDrawerRow)];
                const int32 Selected = m_MouseRow == Row.Row ? 1 : 0;
                const auto& A = Row.Args;
                if (Row.Kind == EKind::Slider)
                    DrawSliderRow(Canvas, Active, Selected, Row.ScrollWidget, Row.Label, Row.Anchor,
                                  Row.SelectionText, A[0], A[1], A[2], A[3], A[4], A[5], A[6], A[7], A[8], A[9],
                                  DaxSettingPage_Fraction(this->*Row.Value, Row.Steps), SlotCounter, CursorWidget,
                                  ScrollWidgetOut, CursorOffset, PageOffset, ExtraOffset);
                else
                    DrawPulldownRow(Canvas, Active, Selected, Row.ScrollWidget, Row.Label, Row.Anchor,
                                    Row.SelectionText, A[0], A[1], A[2], A[3], SlotCounter, CursorWidget,
                                    ScrollWidgetOut, CursorOffset, PageOffset, ExtraOffset);
                break;
            }
            case EStep::Command:
            {
                // The highlight shows also while a sub-window is open (the
                // main draw withholds the cursor then); its slot is taken in
                // any case.
                const FCommandRow& Row = CommandRows[size_t(Step.Id)];
                if (Active && m_MouseRow == Row.Row)
                {
                    CursorWidget = Row.Highlight;
                    CursorOffset = FVector2D(PageOffset.X + ExtraOffset.X, PageOffset.Y + ExtraOffset.Y);
                    if (m_Page >= 0 && m_Page < DAXSETTINGMAIN_PAGES)
                        m_SelectedRowOffset[m_Page] = ExtraOffset.Y;
                    ScrollWidgetOut = Row.ScrollWidget;
                    DrawRowImage(Canvas, Row.Highlight, &SlotCounter, PageOffset, ExtraOffset);
                }
                else
                    ++SlotCounter;
                break;
            }
        }

    DrawPageScrollBar(Canvas, ContentTop, ContentBottom, ExtraOffset);
    AutoScrollPage(ContentTop, ScrollWidgetOut);
}
