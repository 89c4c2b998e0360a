// The curve editor: the curves of a curve set-up (tabs of entries) drawn
// against time, with a label column on the left, a grid, keys and tangent
// handles as hit proxies; zoom, pan, key selection, moving, adding and
// deleting keys, and the key, curve and tab menus as data. No window here:
// the wx panel (WxCurveEditor) derives from FCurveEditor and supplies the
// string dialog, the menus and the redraw.
#pragma once

#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Engine/Distribution.h"

#include <memory>

class UTransactor;
class FCurveEditor;

// The curve editor's command ids: key menu, curve (label) menu, tab menu
// and tool bar.
enum ECurveEditorCommand : int32
{
    IDM_CURVE_REMOVECURVE = 12701, // curve menu: take the right-clicked curve out of the tab
    IDM_CURVE_REMOVEALLCURVES = 12702,
    IDM_CURVE_SETKEYIN = 12703,    // key menu: type the key's time
    IDM_CURVE_SETKEYFRAME = 12704, // ... its time in frames (1/30 s)
    IDM_CURVE_SETKEYOUT = 12705,   // ... its value
    IDM_CURVE_DELETEKEYS = 12706,  // delete the selected keys
    IDM_CURVE_MODE_AUTO = 12710,   // interpolation of the selected keys
    IDM_CURVE_MODE_USER = 12711,
    IDM_CURVE_MODE_BREAK = 12712,
    IDM_CURVE_MODE_LINEAR = 12713,
    IDM_CURVE_MODE_CONSTANT = 12714,
    IDM_CURVE_FITHORZ = 12720, // tool bar
    IDM_CURVE_FITVERT = 12721,
    IDM_CURVE_FITVIEW = 12722,
    IDM_CURVE_ZOOMIN = 12723,
    IDM_CURVE_ZOOMOUT = 12724,
    IDM_CURVE_PANMODE = 12725,
    IDM_CURVE_ZOOMMODE = 12726,
    IDM_CURVE_SNAP = 12727,
    IDM_CURVE_TAB_CREATE = 12730, // tab menu
    IDM_CURVE_TAB_DELETE = 12731,
    IDM_CURVE_TAB_MENU = 12732,  // show the tab menu
    IDM_CURVE_TAB_FIRST = 12740, // 12740 + n: make tab n current (up to 50 tabs)
    IDM_CURVE_TAB_LAST = 12789,
};

// What the curve editor tells its owner about edits.
class FCurveEdNotifyInterface
{
public:
    virtual ~FCurveEdNotifyInterface() = default;
    // Before an edit of these curve objects.
    virtual void PreEditCurve(const TArray<UObject*>& /*CurvesAboutToChange*/) {}
    virtual void PostEditCurve() {}
    // Keys were moved (once per move step).
    virtual void MovedKey() {}
    // Ctrl+Z / Ctrl+Y in the curve view.
    virtual void DesireUndo() {}
    virtual void DesireRedo() {}
};

// The editor's default owner: each edit is one transaction of a transactor
// (the editor's when none is given) recording the curve objects; undo and
// redo go through it.
class FCurveEdTransactionNotify : public FCurveEdNotifyInterface
{
public:
    explicit FCurveEdTransactionNotify(UTransactor* InTrans = nullptr) : Trans(InTrans) {}
    void PreEditCurve(const TArray<UObject*>& CurvesAboutToChange) override;
    void PostEditCurve() override;
    void DesireUndo() override;
    void DesireRedo() override;
    UTransactor* GetTransactor() const;

private:
    UTransactor* Trans;
    bool bOpen = false;
};

// Hit proxies of the curve view.
struct HCurveEdLabelBkg : HHitProxy
{
};
struct HCurveEdLabel : HHitProxy
{
    explicit HCurveEdLabel(int32 InCurve) : CurveIndex(InCurve) {}
    int32 CurveIndex;
};
struct HCurveEdHideCurve : HHitProxy
{
    explicit HCurveEdHideCurve(int32 InCurve) : CurveIndex(InCurve) {}
    int32 CurveIndex;
};
struct HCurveEdHideSubCurve : HHitProxy
{
    HCurveEdHideSubCurve(int32 InCurve, int32 InSub) : CurveIndex(InCurve), SubIndex(InSub) {}
    int32 CurveIndex;
    int32 SubIndex;
};
struct HCurveEdKey : HHitProxy
{
    HCurveEdKey(int32 InCurve, int32 InSub, int32 InKey)
        : CurveIndex(InCurve), SubIndex(InSub), KeyIndex(InKey)
    {
    }
    int32 CurveIndex;
    int32 SubIndex;
    int32 KeyIndex;
};
struct HCurveEdKeyHandle : HHitProxy
{
    HCurveEdKeyHandle(int32 InCurve, int32 InSub, int32 InKey, bool bInArrive)
        : CurveIndex(InCurve), SubIndex(InSub), KeyIndex(InKey), bArrive(bInArrive)
    {
    }
    int32 CurveIndex;
    int32 SubIndex;
    int32 KeyIndex;
    bool bArrive; // the arrive (left) handle, else the leave handle
};
struct HCurveEdLine : HHitProxy
{
    HCurveEdLine(int32 InCurve, int32 InSub) : CurveIndex(InCurve), SubIndex(InSub) {}
    int32 CurveIndex;
    int32 SubIndex;
};

// A selected key, with where it would be without snapping and clamping
// while it is dragged.
struct FCurveEdSelKey
{
    int32 CurveIndex = INDEX_NONE;
    int32 SubIndex = INDEX_NONE;
    int32 KeyIndex = INDEX_NONE;
    float UnsnappedIn = 0.0f;
    float UnsnappedOut = 0.0f;
    bool operator==(const FCurveEdSelKey& O) const
    {
        return CurveIndex == O.CurveIndex && SubIndex == O.SubIndex && KeyIndex == O.KeyIndex;
    }
};

// The viewport client of the curve view: draws through its editor and turns
// mouse and keys into its edits.
class FCurveEdViewportClient : public FEditorLevelViewportClient
{
public:
    explicit FCurveEdViewportClient(FCurveEditor* InCurveEd);
    ~FCurveEdViewportClient() override;

    void Draw(FViewport* InViewport, FCanvas* Canvas) override;
    bool InputKey(FViewport* InViewport, int32 ControllerId, FName Key, EInputEvent Event,
                  float AmountDepressed = 1.0f, bool bGamepad = false) override;
    bool InputAxis(FViewport* InViewport, int32 ControllerId, FName Key, float Delta, float DeltaTime,
                   bool bGamepad = false) override;
    void MouseMove(FViewport* InViewport, int32 X, int32 Y) override;
    void Tick(float /*DeltaSeconds*/) override {}

    // Modifier and letter keys held, as the InputKey presses and releases left them.
    bool IsKeyDown(FName Key) const;
    bool IsCtrlDown() const;
    bool IsShiftDown() const;
    bool IsAltDown() const;
    // The mouse position in the viewport (from the last press, release or move).
    int32 GetMouseX() const { return MouseX; }
    int32 GetMouseY() const { return MouseY; }

    FCurveEditor* CurveEd;

    // Gesture state.
    bool bMouseDown = false;
    bool bPanning = false;
    bool bBoxSelecting = false;
    bool bKeyMoved = false; // keys moved in this drag (before-edit sent)
    bool bDraggingHandle = false;
    bool bKeyAdded = false; // the press added a key
    int32 DistanceDragged = 0;
    int32 OldMouseX = 0;
    int32 OldMouseY = 0;
    int32 BoxStartX = 0, BoxStartY = 0, BoxEndX = 0, BoxEndY = 0;

protected:
    // The scale argument of a key move by mouse (the editor's MoveSelectedKeys).
    virtual float GetKeyMoveScale() const { return 1.0f; }
    // Held for the whole of an input: an edit redraws, which replaces the
    // frame's proxies.
    FHitProxyRef HitAt(int32 X, int32 Y) const;
    void SetMouse(FViewport* InViewport);

    TArray<FName> HeldKeys;
    int32 MouseX = 0;
    int32 MouseY = 0;
};

// The curve editor's state and operations over a curve set-up. Screen
// coordinates are the curve view's pixels (origin top left); the label
// column takes the first LabelWidth pixels.
class FCurveEditor
{
public:
    explicit FCurveEditor(UInterpCurveEdSetup* InEdSetup, FCurveEdNotifyInterface* InNotify = nullptr);
    virtual ~FCurveEditor();
    FCurveEditor(const FCurveEditor&) = delete;
    FCurveEditor& operator=(const FCurveEditor&) = delete;

    // The size of the curve view; the scales follow it.
    void SetViewSize(int32 SizeX, int32 SizeY);
    int32 GetViewSizeX() const { return ViewSizeX; }
    int32 GetViewSizeY() const { return ViewSizeY; }
    // Pixels per second and per value unit over the curve area.
    void UpdateScales();

    // Curve space (time, value) to screen pixels, truncated, and back.
    virtual void CurveToScreen(float In, float Out, int32& OutX, int32& OutY) const;
    virtual void ScreenToCurve(int32 X, int32 Y, float& OutIn, float& OutOut) const;

    // The view: the input range fitted to the visible curves of the current
    // tab (10 % margin each side), the output range likewise; both.
    virtual void FitViewHorizontally();
    virtual void FitViewVertically();
    void FitView();
    // Zoom by Factor (< 1 narrows) keeping the curve point under (X, Y) in place.
    void ZoomAround(float Factor, int32 X, int32 Y);
    // Zoom about the view's centre.
    void ZoomView(float Factor);
    // Moves the view with a mouse drag of (DX, DY) pixels.
    void PanView(int32 DX, int32 DY);

    // Snapping of key times to multiples of InSnapAmount (rounded to nearest).
    float SnapIn(float In) const;

    // The current tab (made when there is none) and its entries.
    FCurveEdTab& GetCurrentTab();
    int32 NumCurves();
    FCurveEdEntry* GetEntry(int32 CurveIndex);
    // The curve objects of (curve, key) pairs, each once, in order.
    TArray<UObject*> CurvesOfKeys(const TArray<std::pair<int32, int32>>& Keys);
    // The curve interface of an entry; null without one.
    FCurveEdInterface* GetCurve(int32 CurveIndex);
    void SetCurrentTab(int32 TabIndex);
    // A new empty tab, made current; answers its index.
    int32 CreateTab(const FString& Name);
    // Deletes a tab; the last tab is never deleted. False when refused.
    bool DeleteTab(int32 TabIndex);

    // Entries and sub-curves shown or hidden.
    bool IsCurveHidden(int32 CurveIndex);
    bool IsSubCurveHidden(int32 CurveIndex, int32 SubIndex);
    void ToggleCurveHidden(int32 CurveIndex);
    void ToggleSubCurveHidden(int32 CurveIndex, int32 SubIndex);
    // Takes an entry out of the current tab (its keys leave the selection).
    virtual void RemoveCurve(int32 CurveIndex);

    // The key selection.
    void AddKeyToSelection(int32 CurveIndex, int32 SubIndex, int32 KeyIndex);
    void RemoveKeyFromSelection(int32 CurveIndex, int32 SubIndex, int32 KeyIndex);
    void ClearKeySelection();
    bool KeyIsInSelection(int32 CurveIndex, int32 SubIndex, int32 KeyIndex) const;
    const TArray<FCurveEdSelKey>& GetSelectedKeys() const { return SelectedKeys; }

    // Adds a key at the screen point on the curve (its time snapped when
    // snapping is on, its value the curve's there); answers the new key or
    // INDEX_NONE when the entry has no curve.
    virtual int32 AddNewKeypoint(int32 CurveIndex, int32 SubIndex, int32 ScreenX, int32 ScreenY,
                                 float Scale = 1.0f);
    // Moves every selected key by (DeltaIn, DeltaOut) in curve units.
    virtual void MoveSelectedKeys(float DeltaIn, float DeltaOut, float Scale = 1.0f);
    // Moves the dragged tangent handle to the curve point.
    virtual void MoveTangentHandle(float HandleIn, float HandleOut);
    void DeleteSelectedKeys();
    // Interpolation mode of every selected key (tangents refreshed).
    void SetInterpModeOfSelected(uint8 Mode);

    // The key's time, frame or value typed into the string dialog (the key
    // menu's 12703-12705; needs exactly one key selected).
    virtual void DoKeyEntryDialog(int32 Command);

    // Menus: of a key, of a curve label, of the tabs.
    std::shared_ptr<FEditorMenu> BuildKeyMenu() const;
    std::shared_ptr<FEditorMenu> BuildCurveMenu() const;
    std::shared_ptr<FEditorMenu> BuildTabMenu();
    // Runs a command of those menus or the tool bar; false when not one.
    virtual bool OnMenuCommand(int32 Command);

    // Drawing.
    virtual void DrawCurveEditor(FViewport* Viewport, FCanvas* Canvas);
    virtual void DrawEntry(FViewport* Viewport, FCanvas* Canvas, const FCurveEdEntry& Entry,
                           int32 CurveIndex);
    virtual void DrawGrid(FViewport* Viewport, FCanvas* Canvas);

    // What a window supplies: a redraw, a menu shown at the mouse, one line
    // of text asked for (false when cancelled), the zoom/pan tool state.
    virtual void RedrawViewport() { ++RedrawCount; }
    virtual void ShowMenu(std::shared_ptr<FEditorMenu> Menu) { LastMenu = std::move(Menu); }
    virtual bool GetStringFromUser(const FString& /*Title*/, const FString& /*Caption*/,
                                   const FString& /*Default*/, FString& /*OutText*/)
    {
        return false;
    }
    virtual void SetZoomMode(bool bInZoomMode) { bZoomMode = bInZoomMode; }
    // Called with every redraw; empty here (an owner redraws a companion view).
    virtual void CurveChanged() {}
    // Redraw, then CurveChanged.
    void Redraw();

    // Before/after an edit of the curve of CurveIndex (the notify object's).
    void BeginEdit(const TArray<UObject*>& Curves);
    void EndEdit();

    UInterpCurveEdSetup* EdSetup;
    FCurveEdNotifyInterface* NotifyObject;
    std::unique_ptr<FCurveEdViewportClient> ViewportClient;

    // The visible range.
    float StartIn = -0.1f;
    float EndIn = 1.1f;
    float StartOut = -0.1f;
    float EndOut = 1.1f;
    int32 LabelWidth = 160;
    int32 LabelEntryHeight = 36;
    int32 LabelScrollOffset = 0; // label rows scrolled up by this many pixels
    float PixelsPerIn = 1.0f;
    float PixelsPerOut = 1.0f;

    bool bSnapEnabled = false;
    float InSnapAmount = 1.0f / 30.0f;
    bool bZoomMode = false;

    // The dragged tangent handle.
    int32 HandleCurveIndex = INDEX_NONE;
    int32 HandleSubIndex = INDEX_NONE;
    int32 HandleKeyIndex = INDEX_NONE;
    bool bHandleArrive = false;
    // The entry whose label was right-clicked.
    int32 RightClickCurveIndex = INDEX_NONE;
    // The key under the mouse (INDEX_NONE: none), kept by mouse moves.
    int32 HoverCurveIndex = INDEX_NONE;
    int32 HoverSubIndex = INDEX_NONE;
    int32 HoverKeyIndex = INDEX_NONE;

    // Markers: a time position, an end time and a shaded region.
    bool bShowPositionMarker = false;
    float MarkerPosition = 0.0f;
    FColor MarkerColor{255, 255, 255, 255};
    bool bShowEndMarker = false;
    float EndMarkerPosition = 0.0f;
    bool bShowRegionMarker = false;
    float RegionStart = 0.0f;
    float RegionEnd = 0.0f;
    FColor RegionFillColor{200, 200, 200, 60};

    FColor BackgroundColor{23, 23, 23, 255};
    FColor LabelColor{200, 200, 200, 255};
    FColor LabelColor2{230, 230, 170, 255};
    FColor LabelBackgroundColor{150, 150, 150, 255};
    FColor GridColor{35, 35, 35, 255};
    FColor GridTextColor{200, 200, 200, 255};
    FColor SelectedKeyColor{255, 255, 0, 255};
    FColor LabelTextColor{0, 0, 0, 255};

    // Headless record of what the window would do.
    int32 RedrawCount = 0;
    std::shared_ptr<FEditorMenu> LastMenu;

protected:
    // The time a key's stored input shows in the key dialog, and the stored
    // input of a typed time (non-finite: none); the input itself here.
    virtual float KeyInToTime(const FCurveEdEntry& /*Entry*/, float In) const { return In; }
    virtual float TimeToKeyIn(const FCurveEdEntry& /*Entry*/, float Time) const { return Time; }
    // The text of an entry's label; the entry's name here.
    virtual FString GetCurveLabelText(const FCurveEdEntry& Entry) const { return Entry.CurveName; }
    // Whether a label shows hide buttons for NumSubs sub-curves (not for one here).
    virtual bool ShowsSubCurveButtons(int32 NumSubs) const { return NumSubs > 1; }
    // The input change a key of CurveIndex takes when the selection moves by
    // DeltaIn with the move's scale argument; DeltaIn here.
    virtual float GetKeyMoveDeltaIn(int32 /*CurveIndex*/, float DeltaIn, float /*Scale*/) { return DeltaIn; }
    // The sub-curve colours of the label's hide buttons.
    static FColor GetSubCurveButtonColor(int32 NumSubs, int32 SubIndex, bool bHidden);
    // Keeps a moved key's value within the entry's limits.
    float ClampKeyOut(const FCurveEdEntry& Entry, float Out) const;

    TArray<FCurveEdSelKey> SelectedKeys;
    int32 ViewSizeX = 0;
    int32 ViewSizeY = 0;
    FCurveEdTransactionNotify DefaultNotify;
};

// The grid step: the smallest of 1, 2, 5 times a power of ten whose
// spacing on screen reaches MinPixels.
float GetCurveEdGridStep(float PixelsPerUnit, float MinPixels);
