// The sprite set time line without its window: a row for the set (its
// length) and one per sprite (its active range, with a marker per UV key)
// on the curve editor's seconds, a 160-pixel label column, a navigator and
// a ruler. Bars and keys are dragged in whole frames, keys are selected,
// moved and deleted, and the view pans and zooms. FVFXSpriteSetTimeLineEditor
// is the window's part that the viewport client reaches; the wx window
// (WxVFXSpriteSetTimeLineEditor) and the tests derive from it and supply the
// sprite set editor's selection, the redraws and the mouse capture.
#pragma once

#include "Development/Src/VFXEditor/Module/VFXEditorDrawing.h"
#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Render/Canvas.h"

#include <memory>

class FCurveEditor;
class UFont;
class UVFXSpriteInfo;
class UVFXSpriteSet;

// A row's bar (2) or one of its edge handles (1 start, 3 end).
struct HVFXTimeLineEd : HHitProxy
{
    HVFXTimeLineEd(UObject* InObject, int32 InDragMode) : Object(InObject), DragMode(InDragMode) {}
    UObject* Object;
    int32 DragMode;
};

// The ruler band and the current-time block in it.
struct HVFXSpriteSetEdTimelineBkg : HHitProxy
{
};

struct HVFXSpriteSetEdNavigator : HHitProxy
{
};

// One UV key marker.
struct HVFXSpriteSetEdUvKey : HHitProxy
{
    HVFXSpriteSetEdUvKey(UVFXSpriteInfo* InSpriteInfo, int32 InKeyIndex) : SpriteInfo(InSpriteInfo), KeyIndex(InKeyIndex)
    {
    }
    UVFXSpriteInfo* SpriteInfo;
    int32 KeyIndex;
};

struct FSelectedUvKey
{
    UVFXSpriteInfo* Owner = nullptr;
    int32 KeyIndex = 0;
    float Remainder = 0.0f; // sub-frame movement not applied yet
};

namespace VFXSpriteSetTimeLine
{
inline constexpr int32 LabelWidth = 160;
inline constexpr int32 NavigatorHeight = 24;
inline constexpr int32 HeaderHeight = 64;
inline constexpr int32 RowHeight = 24;
inline constexpr int32 BarHeight = 23;
inline constexpr int32 HandleWidth = 8;
inline constexpr int32 ScrollBarId = 20499;
inline constexpr int32 ScrollRange = 2700;
inline constexpr int32 ScrollThumb = 36;
inline constexpr float MinTickSpacing = 35.0f;
} // namespace VFXSpriteSetTimeLine

// The Ctrl, Shift and Alt keys a viewport client has seen pressed and not
// yet released.
class FVFXHeldModifiers
{
public:
    void Update(FName Key, EInputEvent Event);
    bool IsDown(FName Key) const;
    bool IsCtrlDown() const;
    bool IsShiftDown() const;
    bool IsAltDown() const;

private:
    TArray<FName> Held;
};

class FVFXSpriteSetTimeLineEdViewportClient;

class FVFXSpriteSetTimeLineEditor
{
public:
    explicit FVFXSpriteSetTimeLineEditor(FCurveEditor* InCurveEditor);
    virtual ~FVFXSpriteSetTimeLineEditor();
    FVFXSpriteSetTimeLineEditor(const FVFXSpriteSetTimeLineEditor&) = delete;
    FVFXSpriteSetTimeLineEditor& operator=(const FVFXSpriteSetTimeLineEditor&) = delete;

    // The sprite set editor's part.
    virtual UVFXSpriteSet* GetSpriteSet() const = 0;
    virtual UObject* GetSelectedObject() const = 0;
    // The editor's SelectObject: shows the object everywhere, clears this
    // time line's key selection when the selected object changes.
    virtual void SelectObject(UObject* Object) = 0;
    virtual void RefreshPropertyWindow() {}
    // The preview's particle lifetime after the set's length changed.
    virtual void UpdatePreviewLength() {}

    // The window's part (no-ops without a window).
    virtual void RefreshViewport() {}
    virtual void CaptureMouse(bool /*bCapture*/) {}

    FCurveEditor* CurveEditor;
    std::unique_ptr<FVFXSpriteSetTimeLineEdViewportClient> ViewportClient;
    int32 ScrollPos = 0;
};

class FVFXSpriteSetTimeLineEdViewportClient : public FEditorLevelViewportClient, public FVFXTimeLineText
{
public:
    explicit FVFXSpriteSetTimeLineEdViewportClient(FVFXSpriteSetTimeLineEditor* InTimeLineEditor);
    ~FVFXSpriteSetTimeLineEdViewportClient() override;

    static constexpr float FrameTime = 0.033333335f; // 1/30 as a float
    // T rounded to the nearest whole frame.
    static float SnapToFrame(float T);

    void Draw(FViewport* InViewport, FCanvas* Canvas) override;
    // Always answers that the input was handled.
    bool InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;
    void MouseMove(FViewport* InViewport, int32 X, int32 Y) override;
    void Tick(float /*DeltaSeconds*/) override {}

    void ClearKeySelection() { SelectedKeys.clear(); }
    // Appends {Sprite, Index} when Sprite is the selected object and the
    // pair is not selected yet.
    void AddSelectedKey(UVFXSpriteInfo* Sprite, int32 Index);
    bool IsKeySelected(const UVFXSpriteInfo* Sprite, int32 Index) const;
    void SetCurrentTime(float T) { CurrentTime = SnapToFrame(T); }
    void RefreshCurveEditor();

    // The selected sprite's keys sorted by time.
    void SortUvKeys();
    void ShiftUvKeys(UVFXSpriteInfo* Sprite, float DeltaTime);
    void ShiftSpriteCurves(UVFXSpriteInfo* Sprite, float DeltaTime);
    // The selected keys moved by DeltaTime in whole frames, never past a
    // neighbour or below 0.
    void MoveSelectedKeys(float DeltaTime);
    // The selected object's bar or edge moved by DeltaTime in whole frames.
    void DragBar(float DeltaTime);
    // Scales the curve editor's visible range about its centre.
    void Zoom(float Factor);

    bool IsSelectedObject(const UObject* Object) const;
    UObject* GetSelectedObject() const;

    // x of time T (truncated to a pixel).
    int32 TimeToX(float T) const;
    // The tick step for the current scale; 0 when none spans 35 pixels.
    float FindTickStep() const;

    FVFXSpriteSetTimeLineEditor* TimeLineEditor;

    float ViewStartTime = 0.0f;
    float ViewEndTime = 1.0f;
    float PixelsPerSecond = 1.0f;
    float NavigatorScale = 0.0f;
    uint8 bShowFrames = 1;
    float CurrentTime = 0.0f;
    float SetLength = 0.0f;
    int32 ViewWidth = 0; // the viewport's width at the last draw

    int32 OldMouseX = 0;
    int32 OldMouseY = 0;
    int32 DragDistance = 0;
    int32 bMouseDown = 0;
    int32 bPanning = 0;
    int32 bScrubbing = 0;
    int32 bDraggingNavigator = 0;
    int32 bBoxSelecting = 0;
    int32 bDraggingBar = 0;
    int32 bKeysMoved = 0;
    int32 BoxStartX = 0;
    int32 BoxStartY = 0;
    int32 BoxEndX = 0;
    int32 BoxEndY = 0;
    int32 BarDragMode = 0;
    float BarDragRemainder = 0.0f;

    TArray<FSelectedUvKey> SelectedKeys;
    FVFXHeldModifiers Modifiers;

private:
    void DrawGrid(FCanvas* Canvas, int32 H);
    void DrawRows(FCanvas* Canvas);
    void DrawLabels(FCanvas* Canvas, int32 W, int32 H);
    void DrawHeader(FCanvas* Canvas, int32 W);
    void DrawRulerTicks(FCanvas* Canvas);
    void DrawCursorAndMarkers(FCanvas* Canvas, int32 W);
    // The time under pixel X.
    float XToTime(int32 X) const;
    void DeleteSelectedKeys();
    void EndDrag();
};
