/*
 * Keeps the registered editor modes, switches between them and routes viewport ticks, input and
 * drawing to the current one. FEditorModeTools owns the modes and each FEdMode owns its tools; the
 * current mode and current tool are plain pointers into those lists. Input passes from
 * FEditorModeTools to the current mode and from there, unless the mode overrides it, to the
 * current tool, and the answer comes back as whether it was taken. A mode must be added before it
 * can be activated or given a bar.
 */
#include "Platform/Editor/EditorModes.h"

#include "Platform/Core/Log.h"
#include "Platform/Core/NoDestroy.h"
#include "Platform/Editor/EditorEngine.h"

FEdMode::FEdMode(int32 InID, const FString& InDesc) : ID(InID), Desc(InDesc) {}

FEdMode::~FEdMode()
{
    // Tools holds plain pointers, so the delete has to be done by hand; CurrentTool points to one
    // of them and needs none of its own.
    for (FModeTool* Tool : Tools)
        delete Tool;
}

void FEdMode::Enter()
{
    // An override that does not call this base version sends no enter event.
    GCallbackEvent().Send(CALLBACK_EditorModeEnter);
}

void FEdMode::Exit()
{
    GCallbackEvent().Send(CALLBACK_EditorModeExit);
}

void FEdMode::Tick(FEditorLevelViewportClient* /*Client*/, float /*DeltaSeconds*/) {}

bool FEdMode::InputKey(FEditorLevelViewportClient* Client, FViewport* Viewport, FName Key, EInputEvent Event)
{
    // Without a current tool the input counts as not taken, so the caller may go on to its own
    // handling.
    return CurrentTool && CurrentTool->InputKey(Client, Viewport, Key, Event);
}

bool FEdMode::InputDelta(FEditorLevelViewportClient* Client, FViewport* Viewport, FVector& Drag,
                         FRotator& Rotation, FVector& Scale)
{
    return CurrentTool && CurrentTool->InputDelta(Client, Viewport, Drag, Rotation, Scale);
}

bool FEdMode::MouseMove(FEditorLevelViewportClient* Client, FViewport* Viewport, int32 X, int32 Y)
{
    return CurrentTool && CurrentTool->MouseMove(Client, Viewport, X, Y);
}

void FEdMode::Render(const FSceneView* /*View*/, FViewport* /*Viewport*/, FPrimitiveDrawInterface* /*PDI*/) {}

void FEdMode::DrawHUD(FEditorLevelViewportClient* /*Client*/, FViewport* /*Viewport*/,
                      const FSceneView* /*View*/, FCanvas* /*Canvas*/)
{
}

FModeTool* FEdMode::AddTool(FModeTool* Tool)
{
    if (!Tool)
        return nullptr;
    Tools.push_back(Tool);
    if (!CurrentTool)
        CurrentTool = Tool;
    return Tool;
}

FModeTool* FEdMode::FindTool(int32 ToolID) const
{
    // Searches in the order of adding, so the earliest tool with the id is the one found.
    for (FModeTool* Tool : Tools)
        if (Tool->GetID() == ToolID)
            return Tool;
    return nullptr;
}

bool FEdMode::SetCurrentTool(int32 ToolID)
{
    FModeTool* Tool = FindTool(ToolID);
    if (!Tool)
        return false;
    CurrentTool = Tool;
    return true;
}

FEditorModeTools::FEditorModeTools()
{
    // The list is still empty here, so the default mode cannot be refused and CurrentMode starts
    // out non-null.
    CurrentMode = AddMode(new FEdMode(EM_Default, TEXT("Default")));
}

FEditorModeTools::~FEditorModeTools() = default;

FEdMode* FEditorModeTools::AddMode(FEdMode* Mode)
{
    if (!Mode)
        return nullptr;
    // Ownership is taken before the id check, so the refusing return below deletes the mode.
    std::unique_ptr<FEdMode> Owned(Mode);
    if (FindMode(Mode->GetID()))
    {
        warnf(TEXT("Editor mode %d (%s) is already registered"), Mode->GetID(), *Mode->GetDescription());
        return nullptr;
    }
    // Only the owning pointer moves into the list; the mode stays at its address, so the raw
    // pointer answered stays good when the list grows.
    Modes.push_back(std::move(Owned));
    return Mode;
}

FEdMode* FEditorModeTools::FindMode(int32 ID) const
{
    for (const std::unique_ptr<FEdMode>& Mode : Modes)
        if (Mode->GetID() == ID)
            return Mode.get();
    return nullptr;
}

bool FEditorModeTools::ActivateMode(int32 ID)
{
    FEdMode* NewMode = FindMode(ID);
    if (!NewMode)
    {
        warnf(TEXT("No editor mode %d"), ID);
        return false;
    }
    // Comes before the switching test, so asking again for the mode that is current is refused
    // without a log line.
    if (NewMode == CurrentMode)
        return false;
    // A mode's exit or entry that asks for another switch would leave the
    // two half done.
    if (bSwitching)
    {
        warnf(TEXT("Editor mode %d asked for while the mode changes"), ID);
        return false;
    }
    bSwitching = true;
    if (FEdMode* OldMode = CurrentMode)
    {
        // The order matters to listeners: the old bar is hidden first, and CurrentMode still names
        // the old mode while Exit broadcasts.
        if (OldMode->ModeBar)
            OldMode->ModeBar->Show(false);
        OldMode->Exit();
    }
    // Set before Enter, so whatever Enter calls or notifies already sees the new mode as current.
    CurrentMode = NewMode;
    NewMode->Enter();
    // Read only after Enter, so a bar that Enter itself sets is the one shown.
    if (NewMode->ModeBar)
        NewMode->ModeBar->Show(true);
    bSwitching = false;
    return true;
}

void FEditorModeTools::SetModeBar(int32 ID, FEditorModeBar* Bar)
{
    FEdMode* Mode = FindMode(ID);
    if (!Mode)
    {
        warnf(TEXT("No editor mode %d for a mode bar"), ID);
        return;
    }
    // Only the current mode's bar can be on view, so a replaced bar of another mode needs no
    // hiding. Setting the same bar again does not hide it first.
    if (Mode->ModeBar && Mode->ModeBar != Bar && Mode == CurrentMode)
        Mode->ModeBar->Show(false);
    // A null bar detaches the old one.
    Mode->ModeBar = Bar;
    if (Bar)
        Bar->Show(Mode == CurrentMode);
}

void FEditorModeTools::SetWidgetMode(int32 InWidgetMode)
{
    // WM_None passes the test, so the accepted values run from -1 to WM_Max - 1, which is 3.
    if (InWidgetMode < WM_None || InWidgetMode >= WM_Max)
    {
        warnf(TEXT("No widget mode %d"), InWidgetMode);
        return;
    }
    WidgetMode = InWidgetMode;
}

void FEditorModeTools::SetWidgetModeOverride(int32 InWidgetMode)
{
    if (InWidgetMode < WM_None || InWidgetMode >= WM_Max)
    {
        warnf(TEXT("No widget mode %d"), InWidgetMode);
        return;
    }
    // Setting WM_None ends the override; WidgetMode was never touched, so the earlier choice comes
    // back.
    WidgetModeOverride = InWidgetMode;
}

void FEditorModeTools::Tick(FEditorLevelViewportClient* Client, float DeltaSeconds)
{
    if (CurrentMode)
        CurrentMode->Tick(Client, DeltaSeconds);
}

bool FEditorModeTools::InputKey(FEditorLevelViewportClient* Client, FViewport* Viewport, FName Key,
                                EInputEvent Event)
{
    return CurrentMode && CurrentMode->InputKey(Client, Viewport, Key, Event);
}

bool FEditorModeTools::InputDelta(FEditorLevelViewportClient* Client, FViewport* Viewport, FVector& Drag,
                                  FRotator& Rotation, FVector& Scale)
{
    return CurrentMode && CurrentMode->InputDelta(Client, Viewport, Drag, Rotation, Scale);
}

bool FEditorModeTools::MouseMove(FEditorLevelViewportClient* Client, FViewport* Viewport, int32 X, int32 Y)
{
    return CurrentMode && CurrentMode->MouseMove(Client, Viewport, X, Y);
}

void FEditorModeTools::Render(const FSceneView* View, FViewport* Viewport, FPrimitiveDrawInterface* PDI)
{
    if (CurrentMode)
        CurrentMode->Render(View, Viewport, PDI);
}

void FEditorModeTools::DrawHUD(FEditorLevelViewportClient* Client, FViewport* Viewport,
                               const FSceneView* View, FCanvas* Canvas)
{
    if (CurrentMode)
        CurrentMode->DrawHUD(Client, Viewport, View, Canvas);
}

FEditorModeTools& GEditorModeTools()
{
    // Built on the first call, with the default mode already current.
    static TNoDestroy<FEditorModeTools> Tools;
    return Tools.Get();
}
