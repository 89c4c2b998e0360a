// The effect editors' curve editor: the engine's curve editor with a grid in
// seconds or frames, scaled entries (key input in thousandths of a time
// scale), sub-curve copy and paste, a colour picker for colour curves, a
// key dialog that knows frames and scaled entries, hooks around adding a
// key and a companion view redrawn with this one.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/CurveEditor.h"

#include "Platform/Editor/Wx/WxCurveEditor.h"

class WxVFXCurveEditor;

// Whether an entry stores its key input in thousandths of the time scale.
inline bool IsScaledCurveEntry(const FCurveEdEntry& Entry)
{
    return (Entry.EntryFlags & CURVEED_ScaledInput) != 0;
}

// The grid step of the effect curve editors: the smallest of 0.005, 0.01,
// 0.05, 0.1, 0.5, 1, 5 ... seconds (with bFrames the same series in frames
// of 1/30 s: 1/60 and 1/30 in place of 0.5 and 1) that is at least
// MinPixels wide; 0.001 when that is already wide enough.
float GetVFXCurveGridStep(float PixelsPerUnit, float MinPixels, bool bFrames);

// Where a curve grid's value lines and labels go; -1 for the defaults.
struct FVFXCurveGridLayout
{
    int32 AreaLeft = -1;    // value lines and the value axis from here (the label column's edge)
    int32 AreaRight = -1;   // ... to here (the view's right edge)
    int32 ValueLabelX = -1; // the value labels' x (two pixels right of the label column)
    // Value lines from floor(start / step) while below the end, else from
    // ceil(start / step) up to the end.
    bool bValuesBelowEnd = false;
};

// The grid of an effect curve editor, its input labels in frames (value x
// 30) with bFrames, else in seconds.
void DrawVFXCurveGrid(FCurveEditor& Ed, FCanvas* Canvas, bool bFrames, const FVFXCurveGridLayout& Layout = {});

class FVFXCurveEdViewportClient : public FCurveEdViewportClient
{
public:
    explicit FVFXCurveEdViewportClient(WxVFXCurveEditor* InCurveEd);

    bool InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;

    // The companion client redrawn with this one (null: none).
    void RedrawLinked();

    int32 CopySourceCurve = INDEX_NONE;
    int32 CopySourceSubCurve = INDEX_NONE;
    int32 CopySourceTab = INDEX_NONE;
    FEditorLevelViewportClient* LinkedViewportClient = nullptr;

protected:
    WxVFXCurveEditor& VFXEd() const;
    // Ctrl+V on a key of (CurveIndex, SubIndex) of the current tab.
    void PasteSubCurve(int32 CurveIndex, int32 SubIndex);

    // The source entry's curve when it was copied: a tab rebuilt since
    // holds other curves at the same place.
    UObject* CopySourceObject = nullptr;
};

class WxVFXCurveEditor : public WxCurveEditor
{
public:
    WxVFXCurveEditor(wxWindow* Parent, wxWindowID Id, UInterpCurveEdSetup* InEdSetup,
                     FCurveEdNotifyInterface* InNotify = nullptr);

    void SetLinkedViewportClient(FEditorLevelViewportClient* Client);
    FVFXCurveEdViewportClient* GetVFXViewportClient() const;

    // The view input of a stored key input of the entry, and back.
    float ToViewInput(const FCurveEdEntry& Entry, float StoredIn) const;

    // FCurveEditor
    void FitViewHorizontally() override;
    void RemoveCurve(int32 CurveIndex) override;
    void CurveChanged() override;
    int32 AddNewKeypoint(int32 CurveIndex, int32 SubIndex, int32 ScreenX, int32 ScreenY,
                         float Scale = 1.0f) override;
    void MoveTangentHandle(float HandleIn, float HandleOut) override;
    void DrawGrid(FViewport* Viewport, FCanvas* Canvas) override;

    // Around a key added by Ctrl+click; empty here.
    virtual void BeginAddKey() {}
    virtual void EndAddKey() {}

    // The colour of a colour curve key (C + click): the system colour
    // dialog; false when cancelled.
    virtual bool PickColour(FColor& InOutColour);
    // C + click on a key of a curve with 3 or 6 sub-curves.
    void EditKeyColour(int32 CurveIndex, int32 KeyIndex);

    float TimeScale = 1.0f;
    bool bShowFrames = true;
    float KeyInOffset = 0.0f;

protected:
    float KeyInToTime(const FCurveEdEntry& Entry, float In) const override;
    float TimeToKeyIn(const FCurveEdEntry& Entry, float Time) const override;
    FString GetCurveLabelText(const FCurveEdEntry& Entry) const override;
    bool ShowsSubCurveButtons(int32 NumSubs) const override { return NumSubs > 0; }
    float GetKeyMoveDeltaIn(int32 CurveIndex, float DeltaIn, float Scale) override;
};
