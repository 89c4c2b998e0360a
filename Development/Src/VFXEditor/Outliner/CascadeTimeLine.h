// The particle time line without its window: one row per emitter of the
// edited system (its active range as a bar), and for an expanded emitter a
// row for its type-data module and one per module (lifetime and life-loop
// modules show their ranges); a 160-pixel title column, a navigator and a
// ruler. The visible seconds are the curve editor's. WxCascadeTimeLineEditor
// (the wx window) derives from FCascadeTimeLineEditor and supplies the
// redraws, the scroll bar, the mouse capture and the pop-up menu.
#pragma once

#include "Development/Src/VFXEditor/Module/VFXEditorDrawing.h"
#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Render/Canvas.h"

#include <memory>

class FCascadeEditor;
class FCurveEditor;
class FVFXCascadeOutlinerCore;
class UFont;
class UParticleEmitter;
class UParticleLODLevel;
class UParticleModule;

// An emitter's bar and handles, and the bars of its lifetime and life-loop rows.
struct HCascadeTimeLineEdTimeline : HHitProxy
{
    HCascadeTimeLineEdTimeline(UParticleEmitter* InEmitter, UParticleLODLevel* InLevel, int32 InDragMode)
        : Emitter(InEmitter), LODLevel(InLevel), DragMode(InDragMode)
    {
    }
    UParticleEmitter* Emitter;
    UParticleLODLevel* LODLevel;
    int32 DragMode; // 1 start handle, 2 body, 3 end handle
};

// A name in the title column (Module null on the emitter's own row).
struct HCascadeTimeLineEdTimelineTitle : HHitProxy
{
    HCascadeTimeLineEdTimelineTitle(UParticleEmitter* InEmitter, UParticleLODLevel* InLevel,
                                    UParticleModule* InModule, int32 InEmitterIndex)
        : Emitter(InEmitter), LODLevel(InLevel), Module(InModule), EmitterIndex(InEmitterIndex)
    {
    }
    UParticleEmitter* Emitter;
    UParticleLODLevel* LODLevel;
    UParticleModule* Module;
    int32 EmitterIndex;
};

// An "O"/"X" enable button (Module null on the emitter's own row).
struct HCascadeTimeLineEnableButtonProxy : HHitProxy
{
    HCascadeTimeLineEnableButtonProxy(UParticleEmitter* InEmitter, UParticleLODLevel* InLevel,
                                      UParticleModule* InModule)
        : Emitter(InEmitter), LODLevel(InLevel), Module(InModule)
    {
    }
    UParticleEmitter* Emitter;
    UParticleLODLevel* LODLevel;
    UParticleModule* Module;
};

// The ruler band, its ticks and the current-time block.
struct HCascadeTimeLineEdTimelineBkg : HHitProxy
{
};

struct HCascadeTimeLineEdNavigator : HHitProxy
{
};

// A sequence marker: 2 the start, 3 the end.
struct HCascadeTimeLineEdMarker : HHitProxy
{
    explicit HCascadeTimeLineEdMarker(int32 InMarkerIndex) : MarkerIndex(InMarkerIndex) {}
    int32 MarkerIndex;
};

// The "ParSys" label.
struct HCascadeTimeLineEdTimelineParSys : HHitProxy
{
};

// The layout in pixels.
namespace CascadeTimeLine
{
inline constexpr int32 LabelWidth = 160;
inline constexpr int32 NavigatorHeight = 24;
inline constexpr int32 HeaderHeight = 64;
inline constexpr int32 RowHeight = 20;
inline constexpr int32 BarHeight = 19;
inline constexpr int32 HandleWidth = 8;
inline constexpr int32 ScrollBarId = 12720;
// The pixel spacing a tick step must reach.
inline constexpr float MinTickSpacing = 35.0f;
} // namespace CascadeTimeLine

class FCascadeTimeLineEdViewportClient;

class FCascadeTimeLineEditor
{
public:
    FCascadeTimeLineEditor(FCascadeEditor* InCascade, FVFXCascadeOutlinerCore* InOutliner,
                           FCurveEditor* InCurveEditor);
    virtual ~FCascadeTimeLineEditor();
    FCascadeTimeLineEditor(const FCascadeTimeLineEditor&) = delete;
    FCascadeTimeLineEditor& operator=(const FCascadeTimeLineEditor&) = delete;

    static constexpr float FrameTime = 0.033333335f; // 1/30 as a float
    // T rounded to the nearest whole frame (ties to even).
    static float SnapToFrame(float T);

    // The shared current time := SnapToFrame(T).
    void SetCurrentTime(float T);
    // A drag of the selected emitter's bar or handle by DeltaTime seconds,
    // applied in whole frames; what is left over waits for the next call.
    void DragBar(float DeltaTime);
    // Scales the curve editor's visible range about its centre.
    void Zoom(float Factor);
    // Emitters plus, for each expanded one, its type-data and module rows.
    int32 CountRows() const;

    // The window's part (no-ops without a window).
    virtual void RefreshViewport() {}
    virtual void SetScrollbar(int32 /*Position*/, int32 /*ThumbSize*/, int32 /*Range*/, int32 /*PageSize*/) {}
    virtual void CaptureMouse(bool /*bCapture*/) {}
    // Shows the outliner's menu for the current selection at the mouse.
    virtual void ShowTreeMenu();

    FCascadeEditor* Cascade;
    FVFXCascadeOutlinerCore* Outliner;
    FCurveEditor* CurveEditor;
    std::unique_ptr<FCascadeTimeLineEdViewportClient> ViewportClient;

    int32 ScrollPos = 0;
    UParticleEmitter* SelectedEmitter = nullptr;
    UParticleLODLevel* SelectedLODLevel = nullptr;
    UParticleModule* SelectedModule = nullptr;
    int32 BarDragMode = 0; // 0 none, 1 start handle, 2 whole bar, 3 end handle
    float BarDragRemainder = 0.0f;
    // Menus shown without a window (tests).
    int32 TreeMenuCount = 0;
};

class FCascadeTimeLineEdViewportClient : public FEditorLevelViewportClient, public FVFXTimeLineText
{
public:
    FCascadeTimeLineEdViewportClient(FCascadeEditor* InCascade, FCascadeTimeLineEditor* InTimeLineEditor,
                                     FVFXCascadeOutlinerCore* InOutliner);
    ~FCascadeTimeLineEdViewportClient() override;

    void Draw(FViewport* InViewport, FCanvas* Canvas) override;
    // Always answers that the input was handled.
    bool InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;
    void MouseMove(FViewport* InViewport, int32 X, int32 Y) override;
    void Tick(float /*DeltaSeconds*/) override {}

    void RefreshCurveEditor();
    void UpdateSequenceLength();
    void DrawGrid(FViewport* InViewport, FCanvas* Canvas);
    void DrawRulerTicks(FViewport* InViewport, FCanvas* Canvas, bool bLabels);
    void DrawCursorAndMarkers(FViewport* InViewport, FCanvas* Canvas);
    void DrawHeader(FViewport* InViewport, FCanvas* Canvas);

    // x of time T (truncated to a pixel).
    int32 TimeToX(float T) const;
    // The tick step for the current scale; 0 when none is found below MaxStep.
    float FindTickStep(float MaxStep) const;
    // The emitter's level at the previewed LOD index, null without one.
    UParticleLODLevel* GetPreviewedLevel(UParticleEmitter* Emitter) const;
    // Where the emitter's bar starts and ends: its delay, and delay + duration.
    static float GetEmitterStart(const UParticleLODLevel* Level);
    static float GetEmitterEnd(const UParticleLODLevel* Level);

    bool IsKeyDown(FName Key) const;
    bool IsCtrlDown() const;
    bool IsAltDown() const;

    FCascadeEditor* Cascade;
    FCascadeTimeLineEditor* TimeLineEditor;
    FVFXCascadeOutlinerCore* Outliner;

    float ViewStartTime = 0.0f;
    float ViewEndTime = 2.0f;
    float SequenceLength = 2.0f;
    int32 TimeAreaWidth = 0;
    float PixelsPerSecond = 1.0f;
    float NavigatorScale = 1.0f;
    TArray<int32> ExpandedEmitters;

    int32 OldMouseX = 0;
    int32 OldMouseY = 0;
    int32 DragDistance = 0;
    int32 bMouseDown = 0;
    int32 bPanning = 0;
    int32 bScrubbing = 0;
    int32 bDraggingNavigator = 0;
    int32 bBoxSelecting = 0;
    int32 bDraggingMarker = 0;
    int32 bDraggingBar = 0;
    int32 bTitleMiddleDrag = 0;
    int32 BoxStartX = 0;
    int32 BoxStartY = 0;
    int32 BoxEndX = 0;
    int32 BoxEndY = 0;

    // The measuring cursor every particle time line shares.
    static float CurrentTime;

private:
    // Expand test of a left click on no proxy at (X, Y).
    void ToggleExpansionAt(int32 X, int32 Y);
    void BeginDrag(int32 X, int32 Y);
    void EndDrag();
    void SelectInCascade(UParticleEmitter* Emitter, UParticleModule* Module);
    void DrawTimeArea(FCanvas* Canvas, int32 W);
    int32 DrawTitleColumn(FCanvas* Canvas, int32 W);

    TArray<FName> HeldKeys;
};
