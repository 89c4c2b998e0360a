// The drawing and mouse machinery of the Vorl time line: row backgrounds,
// the time grid, the header (ruler, time texts, markers, current-time line),
// track bars and label rows, and the mouse drags and arrow keys that move
// the current time, move bars and pan. It mirrors the curve editor's visible
// range and reports through CVFXTimeLineInterface. Times are seconds and
// move in frames of 1/30 s.
#pragma once

#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/FName.h"
#include "Platform/Render/Canvas.h"

class FCanvas;
class FCurveEditor;
class FEditorLevelViewportClient;
class FViewport;
class UObject;
class UTexture2D;
class UVFXTrack;
class UVFXVorl;
enum class EInputEvent : uint8;

// What the time-line view reports to its owner; every body does nothing.
class CVFXTimeLineInterface
{
public:
    virtual ~CVFXTimeLineInterface() = default;
    // A left press on a proxy other than the time label and the time bars.
    virtual void OnHitProxyClicked(HHitProxy* /*Proxy*/) {}
    virtual void OnViewRangeChanged() {}
    // Delta in seconds, a whole number of frames; Part 1 start, 2 bar, 3 end.
    virtual void MoveTrackBar(UObject* /*Object*/, int32 /*Part*/, float /*Delta*/) {}
    virtual void SelectObject(UVFXVorl* /*Owner*/, UObject* /*Object*/) {}
    virtual void OnCurrentTimeChanged(float /*Time*/, int32 /*Flag*/) {}
    virtual void OnTick(float /*DeltaSeconds*/) {}
};

// A row of the track tree: Part 0 expander, 1 name label, 2 enable toggle.
struct HVFXTimeLineTrack : HHitProxy
{
    HVFXTimeLineTrack(UVFXVorl* InOwner, UObject* InTarget, int32 InPart)
        : OwnerVorl(InOwner), Target(InTarget), Part(InPart)
    {
    }
    UVFXVorl* OwnerVorl;
    UObject* Target; // the track or the timeline of the row
    int32 Part;
};

// The track-list background.
struct HVFXTimeLineTrackBack : HHitProxy
{
};

// The time-label strip and the current-time marker.
struct HVFXTimeLineTimeLabel : HHitProxy
{
};

// A track's bar: Part 1 start handle, 2 body, 3 end handle.
struct HVFXTimeBar : HHitProxy
{
    HVFXTimeBar(UVFXVorl* InOwner, UVFXTrack* InTarget, int32 InPart)
        : OwnerVorl(InOwner), Target(InTarget), Part(InPart)
    {
    }
    UVFXVorl* OwnerVorl;
    UVFXTrack* Target;
    int32 Part;
};

// The layout and colours of the time line.
namespace VorlTimeLine
{
inline constexpr int32 LabelWidth = 160;
inline constexpr int32 HeaderHeight = 36;
inline constexpr int32 RowHeight = 18;
// A mouse x is read against this column width (not LabelWidth).
inline constexpr int32 MouseLabelWidth = 140;
inline constexpr float FrameStep = 0.033333335f; // 1/30 s
inline constexpr float MinGridSpacing = 35.0f;
// Icons of the on/off atlases (8 x 8 cells of 16 x 16).
inline constexpr int32 IconHandle = 0;
inline constexpr int32 IconBarMain = 1;      // 1, 2, 3: left cap, middle, right cap
inline constexpr int32 IconBarSecondary = 4; // 4, 5, 6
inline constexpr int32 IconCollapsed = 16;
inline constexpr int32 IconExpanded = 17;

inline constexpr FColor RowColour0{56, 56, 56, 255};
inline constexpr FColor RowColour1{62, 62, 62, 255};
inline constexpr FColor LineColour{114, 114, 114, 255};
inline constexpr FColor HeaderColour{52, 70, 90, 255};
inline constexpr FColor TextColour{150, 170, 182, 255};
inline constexpr FColor TimeColour{243, 203, 79, 255};
inline constexpr FColor NameColour{171, 171, 171, 255};
inline constexpr FColor SelectedNameColour{56, 56, 56, 255};
inline constexpr FColor EnabledColour{171, 171, 255, 255};
inline constexpr FColor DisabledColour{255, 171, 171, 255};
inline constexpr FColor InvisibleColour{255, 255, 255, 1};

// T rounded to the nearest whole frame (ties to even).
float SnapToFrame(float T);
// The step of the grid and ruler at P pixels a second: one frame when that
// is M pixels wide, else the first of 5, 10, 50, 100 ... frames that is.
// With bLimited it gives up after 1000 candidates and answers 1/3 s.
float GetGridStep(float P, float M, bool bLimited);
} // namespace VorlTimeLine

class FVFXTimeLineView
{
public:
    // Owner answers the hit tests and takes the redraws (null: neither).
    explicit FVFXTimeLineView(FEditorLevelViewportClient* InOwner = nullptr);
    FVFXTimeLineView(const FVFXTimeLineView&) = delete;
    FVFXTimeLineView& operator=(const FVFXTimeLineView&) = delete;

    // The curve editor's visible range and scale; EndTime 1.0 and the
    // view's own scale from the viewport's width.
    void SyncWithCurveEditor(FViewport* Viewport, const FCurveEditor* CurveEditor);

    // Drawing, each under a translation of the canvas.
    void DrawRows(FViewport* Viewport, FCanvas* Canvas, int32 Y0);
    void DrawGrid(FViewport* Viewport, FCanvas* Canvas);
    void DrawTrackListBackground(FViewport* Viewport, FCanvas* Canvas, int32 Y0);
    void DrawHeader(FViewport* Viewport, FCanvas* Canvas);
    void DrawTimeMarkers(FViewport* Viewport, FCanvas* Canvas);
    void DrawRuler(FViewport* Viewport, FCanvas* Canvas, bool bLabels);
    void DrawIcon(FCanvas* Canvas, int32 Icon, float X, float Y, bool bOn, const FColor& Colour);
    // FirstIcon: VorlTimeLine::IconBarMain or IconBarSecondary.
    void DrawBar(FCanvas* Canvas, float Start, float End, int32 Y, bool bOn, const FColor& Colour,
                 int32 FirstIcon);
    void DrawBarRow(FCanvas* Canvas, float Start, float End, int32 Y, bool bSelected, UVFXVorl* Owner,
                    UVFXTrack* Track, const FColor& Colour);
    // Object is a track or a timeline; Name its shown name.
    void DrawLabelRow(FCanvas* Canvas, int32 X, int32 Y, bool bSelected, UVFXVorl* Owner, UObject* Object,
                      const FString& Name);

    // x of time T (truncated toward zero), and the time of a mouse x.
    int32 TimeToX(float T) const;
    float MouseXToTime(int32 X) const;

    void SetCurrentTime(float Time, int32 Flag);
    // Always handled.
    bool InputKey(FViewport* Viewport, int32 ControllerId, FName Key, EInputEvent Event);
    void MouseMove(FViewport* Viewport, int32 X, int32 Y, FCurveEditor* CurveEditor);
    void FollowCurveEditor(FViewport* Viewport, const FCurveEditor* CurveEditor, float DeltaSeconds);

    // Whether a key is held, as the presses and releases seen left it.
    bool IsKeyDown(FName Key) const;
    bool IsCtrlDown() const;
    bool IsAltDown() const;

    UTexture2D* OnTexture = nullptr;
    UTexture2D* OffTexture = nullptr;

    float ViewStart = 0.0f;
    float ViewEnd = 1.0f;
    float ViewOutStart = 0.0f;
    float PixelsPerSecond = 1.0f;
    float FrameStep = VorlTimeLine::FrameStep;
    int32 LastMouseX = 0;
    int32 LastMouseY = 0;
    int32 BoxStartX = 0;
    int32 BoxStartY = 0;
    int32 BoxEndX = 0;
    int32 BoxEndY = 0;
    int32 DragDistance = 0;
    float CurrentTime = 0.0f;
    float EndTime = 1.0f;
    float OwnPixelsPerSecond = 1.0f;
    float OwnWidth = 1.0f;
    int32 bPanning = 0;
    int32 bMouseDown = 0;
    int32 bDraggingTime = 0;
    int32 bBoxSelecting = 0;
    int32 bDraggingBar = 0;
    float DragRemainder = 0.0f;
    CVFXTimeLineInterface* Callback = nullptr;
    int32 DragPart = 0;
    UVFXTrack* DragTarget = nullptr;

    FEditorLevelViewportClient* Owner;

private:
    void Redraw();
    void DrawText(FCanvas* Canvas, float X, float Y, const FString& Text, const FColor& Colour) const;
    float TextHeight() const;
    TArray<FName> HeldKeys;
};
