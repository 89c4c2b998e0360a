// The curve pane of the Vorl time-line editor: the editor's curve editor on
// the time line's axis. Its curve area starts at the time line's 160-pixel
// column; the selected track's curves are shown shifted by the track's
// start (they are keyed in track time); the grid is labelled in frames.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/CurveEditor.h"

#include "Platform/Editor/Wx/WxCurveEditor.h"

class WxCurveVorlEditor;
class WxVFXVorlTimeLineEditor;

class FCurveEdVorlViewportClient : public FCurveEdViewportClient
{
public:
    explicit FCurveEdVorlViewportClient(WxCurveVorlEditor* InCurveEd);
    ~FCurveEdVorlViewportClient() override;
};

class WxCurveVorlEditor : public WxCurveEditor
{
public:
    WxCurveVorlEditor(wxWindow* Parent, wxWindowID Id, UInterpCurveEdSetup* InEdSetup,
                      WxVFXVorlTimeLineEditor* InTimeLineEditor);

    // FCurveEditor
    void CurveToScreen(float In, float Out, int32& OutX, int32& OutY) const override;
    void ScreenToCurve(int32 X, int32 Y, float& OutIn, float& OutOut) const override;
    void DrawEntry(FViewport* Viewport, FCanvas* Canvas, const FCurveEdEntry& Entry, int32 CurveIndex) override;
    void DrawGrid(FViewport* Viewport, FCanvas* Canvas) override;

    // The curve area starts at x 160 but is scaled over the view's width
    // less 200, so the visible end lies 40 pixels short of the right edge.
    static constexpr int32 CurveLeft = 160;
    static constexpr int32 ScaleLabelWidth = 200;
    // Pixels per second of the pane's curve area.
    float GetCurvePixelsPerSecond() const;
    // The scales of the pane's curve area (set before every draw).
    void UpdateVorlScales();

    WxVFXVorlTimeLineEditor* TimeLineEditor = nullptr;
    uint8 bShowFrames = 1;
    // Seconds added to screen times and, while entries draw, to the range.
    float TimeOffset = 0.0f;

private:
    bool bDrawingEntry = false;
};
