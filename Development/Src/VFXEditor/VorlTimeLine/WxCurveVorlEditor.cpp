// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Core/Math.h"

#include "Development/Src/VFXEditor/Curve/WxVFXCurveEditor.h"
#include "Development/Src/VFXEditor/VorlTimeLine/WxCurveVorlEditor.h"

#include <cmath>

namespace
{
// Maps curve times and values to pixels on the time line's axis and draws the grid and curve
// entries with that mapping. DrawGrid refreshes the scales; DrawEntry shifts the visible range by
// TimeOffset for the length of the base call, and ScreenToCurve adds the same offset outside it,
// so drawing and picking agree.
constexpr float MinViewSpan = 1e-4f;

int32 TruncToPixel(float V)
{
    // Converting a float beyond the int32 range is undefined, so far-off points are pinned at a
    // billion pixels first.
    return int32(Clamp(V, -1e9f, 1e9f));
}
} // namespace

FCurveEdVorlViewportClient::FCurveEdVorlViewportClient(WxCurveVorlEditor* InCurveEd) : FCurveEdViewportClient(InCurveEd)
{
}

FCurveEdVorlViewportClient::~FCurveEdVorlViewportClient() = default;

WxCurveVorlEditor::WxCurveVorlEditor(wxWindow* Parent, wxWindowID Id, UInterpCurveEdSetup* InEdSetup,
                                     WxVFXVorlTimeLineEditor* InTimeLineEditor)
    : WxCurveEditor(Parent, Id, InEdSetup), TimeLineEditor(InTimeLineEditor)
{
    bShowFrames = 1;
    LabelWidth = CurveLeft;
    SetViewportClient(std::make_unique<FCurveEdVorlViewportClient>(this));
    TimeOffset = 0.0f;
}

float WxCurveVorlEditor::GetCurvePixelsPerSecond() const
{
    // A view 1000 wide showing 0 to 4 s gives (1000 - 200) / 4 = 200, so second 2 lands at x 560.
    // The two floors keep a narrow view or an empty range from giving a zero, negative or infinite
    // scale.
    return float(Max(GetViewSizeX() - ScaleLabelWidth, 1)) / Max(EndIn - StartIn, MinViewSpan);
}

void WxCurveVorlEditor::UpdateVorlScales()
{
    UpdateScales();
    PixelsPerIn = GetCurvePixelsPerSecond();
}

void WxCurveVorlEditor::CurveToScreen(float In, float Out, int32& OutX, int32& OutY) const
{
    OutX = TruncToPixel((In - StartIn) * GetCurvePixelsPerSecond() + float(CurveLeft));
    OutY = TruncToPixel(float(GetViewSizeY()) - (Out - StartOut) * PixelsPerOut);
}

void WxCurveVorlEditor::ScreenToCurve(int32 X, int32 Y, float& OutIn, float& OutOut) const
{
    // While entries draw the range already carries the offset.
    const float Offset = bDrawingEntry ? 0.0f : TimeOffset;
    OutIn = float(X - CurveLeft) / GetCurvePixelsPerSecond() + Offset + StartIn;
    OutOut = float(GetViewSizeY() - Y) / PixelsPerOut + StartOut;
}

void WxCurveVorlEditor::DrawEntry(FViewport* Viewport, FCanvas* Canvas, const FCurveEdEntry& Entry, int32 CurveIndex)
{
    const float SavedStart = StartIn;
    const float SavedEnd = EndIn;
    // With an offset of -3 a range of 0 to 10 s becomes -3 to 7, so a key at 0 s draws where the
    // pane shows 3 s. Both ends move alike, which leaves the scale unchanged.
    StartIn += TimeOffset;
    EndIn += TimeOffset;
    bDrawingEntry = true;
    WxCurveEditor::DrawEntry(Viewport, Canvas, Entry, CurveIndex);
    bDrawingEntry = false;
    StartIn = SavedStart;
    EndIn = SavedEnd;
}

void WxCurveVorlEditor::DrawGrid(FViewport* /*Viewport*/, FCanvas* Canvas)
{
    if (!Canvas)
        return;
    // The first step of every draw: the key drags and the grid use the pane's scale.
    UpdateVorlScales();
    FVFXCurveGridLayout Layout;
    Layout.AreaLeft = CurveLeft;
    Layout.AreaRight = CurveLeft + Max(GetViewSizeX() - ScaleLabelWidth, 0);
    Layout.ValueLabelX = ScaleLabelWidth + 2;
    Layout.bValuesBelowEnd = true;
    DrawVFXCurveGrid(*this, Canvas, bShowFrames != 0, Layout);
}
