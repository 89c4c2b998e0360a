// Editor modes: what the level viewports do with input and what they draw
// over the world. One mode is current at a time; each holds its tools (one
// of them current) and may have a mode bar, shown while the mode is current.
#pragma once

#include "Platform/Core/FName.h"
#include "Platform/Core/FString.h"
#include "Platform/Core/Math.h"

#include <memory>

class FCanvas;
class FEditorLevelViewportClient;
class FPrimitiveDrawInterface;
class FSceneView;
class FViewport;
enum class EInputEvent : uint8;

// The default mode is always present; the other ids belong to the modes
// that register themselves.
enum EEditorModeID : int32
{
    EM_Default = 0,
};

// What the transform widget does to the selection.
enum EWidgetMode : int32
{
    WM_None = -1,
    WM_Translate,
    WM_Rotate,
    WM_Scale,
    WM_ScaleNonUniform,
    WM_Max,
};

class FModeTool
{
public:
    virtual ~FModeTool() = default;

    virtual FString GetName() const { return TEXT("Default"); }
    int32 GetID() const { return ID; }

    // Each answers whether the tool took the input.
    virtual bool MouseMove(FEditorLevelViewportClient* /*Client*/, FViewport* /*Viewport*/, int32 /*X*/,
                           int32 /*Y*/)
    {
        return false;
    }
    virtual bool InputDelta(FEditorLevelViewportClient* /*Client*/, FViewport* /*Viewport*/,
                            FVector& /*Drag*/, FRotator& /*Rotation*/, FVector& /*Scale*/)
    {
        return false;
    }
    virtual bool InputKey(FEditorLevelViewportClient* /*Client*/, FViewport* /*Viewport*/, FName /*Key*/,
                          EInputEvent /*Event*/)
    {
        return false;
    }
    virtual void SelectNone() {}

    int32 ID = 0;
};

// The bar of a mode's own controls (the wx bar derives from it).
class FEditorModeBar
{
public:
    virtual ~FEditorModeBar() = default;
    virtual void Show(bool bShow) = 0;
    virtual void Refresh() {}
};

class FEdMode
{
public:
    FEdMode(int32 InID, const FString& InDesc);
    // Deletes the tools; the mode bar belongs to its window.
    virtual ~FEdMode();
    FEdMode(const FEdMode&) = delete;
    FEdMode& operator=(const FEdMode&) = delete;

    int32 GetID() const { return ID; }
    const FString& GetDescription() const { return Desc; }

    // Notifications from the editor.
    virtual void ActorMoveNotify() {}
    virtual void CamMoveNotify(FEditorLevelViewportClient* /*Client*/) {}
    virtual void ActorSelectionChangeNotify() {}
    virtual void ActorPropChangeNotify() {}
    // Whether the transform widget may move the selection.
    virtual bool AllowWidgetMove() { return true; }

    // The mode becomes current / stops being current: broadcasts
    // CALLBACK_EditorModeEnter / CALLBACK_EditorModeExit.
    virtual void Enter();
    virtual void Exit();

    virtual void Tick(FEditorLevelViewportClient* Client, float DeltaSeconds);
    // Input goes to the current tool; true when it was taken.
    virtual bool InputKey(FEditorLevelViewportClient* Client, FViewport* Viewport, FName Key,
                          EInputEvent Event);
    virtual bool InputDelta(FEditorLevelViewportClient* Client, FViewport* Viewport, FVector& Drag,
                            FRotator& Rotation, FVector& Scale);
    virtual bool MouseMove(FEditorLevelViewportClient* Client, FViewport* Viewport, int32 X, int32 Y);
    // Drawing into the 3D view and over it (the canvas, in pixels).
    virtual void Render(const FSceneView* View, FViewport* Viewport, FPrimitiveDrawInterface* PDI);
    virtual void DrawHUD(FEditorLevelViewportClient* Client, FViewport* Viewport, const FSceneView* View,
                         FCanvas* Canvas);

    // Takes ownership of the tool; the first one added becomes current.
    FModeTool* AddTool(FModeTool* Tool);
    FModeTool* FindTool(int32 ToolID) const;
    // False (nothing changes) when no tool has the id.
    bool SetCurrentTool(int32 ToolID);
    FModeTool* GetCurrentTool() const { return CurrentTool; }

    TArray<FModeTool*> Tools;
    FModeTool* CurrentTool = nullptr;
    FEditorModeBar* ModeBar = nullptr;

protected:
    int32 ID;
    FString Desc;
};

class FEditorModeTools
{
public:
    // The default mode is made here and is current.
    FEditorModeTools();
    ~FEditorModeTools();
    FEditorModeTools(const FEditorModeTools&) = delete;
    FEditorModeTools& operator=(const FEditorModeTools&) = delete;

    // Takes ownership of the mode. A mode whose id is already registered is
    // refused (logged, deleted): null.
    FEdMode* AddMode(FEdMode* Mode);
    FEdMode* RegisterMode(std::unique_ptr<FEdMode> Mode) { return AddMode(Mode.release()); }
    FEdMode* FindMode(int32 ID) const;
    const TArray<std::unique_ptr<FEdMode>>& GetModes() const { return Modes; }

    // The current mode exits (its bar hidden), then the new one becomes
    // current and enters (its bar shown). The current mode's id, or an id
    // no mode has (logged), changes nothing; so does a switch asked for
    // while another one runs. True when the mode changed.
    bool ActivateMode(int32 ID);
    FEdMode* GetCurrentMode() const { return CurrentMode; }
    int32 GetCurrentModeID() const { return CurrentMode ? CurrentMode->GetID() : EM_Default; }
    bool IsModeActive(int32 ID) const { return GetCurrentModeID() == ID; }

    // Sets the bar of a mode (shown at once when the mode is current,
    // hidden otherwise); an unknown id is logged.
    void SetModeBar(int32 ID, FEditorModeBar* Bar);

    // The transform widget's mode (EWidgetMode); the override, while set
    // (not WM_None), wins. Values outside the modes are refused.
    int32 GetWidgetMode() const { return WidgetModeOverride != WM_None ? WidgetModeOverride : WidgetMode; }
    void SetWidgetMode(int32 InWidgetMode);
    void SetWidgetModeOverride(int32 InWidgetMode);
    int32 GetWidgetModeOverride() const { return WidgetModeOverride; }

    // Routed to the current mode.
    void Tick(FEditorLevelViewportClient* Client, float DeltaSeconds);
    bool InputKey(FEditorLevelViewportClient* Client, FViewport* Viewport, FName Key, EInputEvent Event);
    bool InputDelta(FEditorLevelViewportClient* Client, FViewport* Viewport, FVector& Drag,
                    FRotator& Rotation, FVector& Scale);
    bool MouseMove(FEditorLevelViewportClient* Client, FViewport* Viewport, int32 X, int32 Y);
    void Render(const FSceneView* View, FViewport* Viewport, FPrimitiveDrawInterface* PDI);
    void DrawHUD(FEditorLevelViewportClient* Client, FViewport* Viewport, const FSceneView* View,
                 FCanvas* Canvas);
    bool AllowWidgetMove() const { return !CurrentMode || CurrentMode->AllowWidgetMove(); }

private:
    TArray<std::unique_ptr<FEdMode>> Modes;
    FEdMode* CurrentMode = nullptr;
    bool bSwitching = false;
    int32 WidgetMode = WM_Translate;
    int32 WidgetModeOverride = WM_None;
};

FEditorModeTools& GEditorModeTools();
