// The particle editor's window: the preview (top left) over the property
// window, the emitter canvas (top right) over the curve editor, and the
// tool bar with the LOD controls. The logic is FCascadeEditor's; the window
// gives it redraws, menus and the name dialog.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/Cascade/CascadeEditor.h"
#include "Platform/Editor/Cascade/CascadeToolBarItems.h"
#include "Platform/Editor/CurveEditor.h"

#include <wx/frame.h>
#include <wx/toolbar.h>

#include <functional>
#include <span>

class wxComboBox;
class wxSlider;
class wxSplitterWindow;
class wxTextCtrl;
class WxCascade;
class WxCurveEditor;
class WxLevelViewportWindow;
class WxPropertyWindow;
class FCascadeEmitterCanvasClient;

class WxCascadeToolBar : public wxToolBar
{
public:
    // The engine's tools, wx parent Parent (the frame when null).
    WxCascadeToolBar(WxCascade* InCascade, wxWindowID Id, wxWindow* Parent = nullptr);
    // The tools of Items, in order; bitmaps of 18 x 18.
    WxCascadeToolBar(WxCascade* InCascade, wxWindowID Id, wxWindow* Parent, std::span<const FCascadeToolItem> Items);

    WxCascade* Cascade = nullptr;
    wxSlider* LODSlider = nullptr;
    wxTextCtrl* LODText = nullptr;
    wxComboBox* LODCombo = nullptr;

protected:
    void AddItems(std::span<const FCascadeToolItem> Items);
};

// Made where the window makes a preview client, a canvas menu (the game
// makes its own; empty: the engine's).
struct FCascadeWindowHooks
{
    std::function<std::unique_ptr<class FCascadePreviewViewportClient>(FCascadeEditor*)> MakePreviewClient;
    std::function<std::unique_ptr<FEditorMenu>(FCascadeEditor*)> MakeEmitterMenu;
    std::function<std::unique_ptr<FEditorMenu>(FCascadeEditor*)> MakeBackgroundMenu;
};
FCascadeWindowHooks& GetCascadeWindowHooks();

class WxCascade : public wxFrame, public FCascadeEditor, public FCurveEdNotifyInterface
{
public:
    // Titled with the system's path name, placed at the stored position of "WxCascade".
    WxCascade(wxWindow* Parent, wxWindowID Id, UParticleSystem* InPartSys);
    ~WxCascade() override;

    // FCascadeEditor
    void RefreshEmitterCanvas() override;
    void RefreshPreview() override;
    void RefreshCurveEditor() override;
    void RefreshProperties() override;
    bool PromptEmitterName(const FString& Current, FString& OutName) override;
    int32 GetCurrentLODIndex() const override;
    void SetCurrentLODIndex(int32 Index) override;
    std::unique_ptr<FEditorMenu> MakeEmitterMenu() override;
    std::unique_ptr<FEditorMenu> MakeBackgroundMenu() override;
    void ShowContextMenu(FEditorMenu& Menu) override;
    void SetSelection(UParticleEmitter* Emitter, UParticleModule* Module) override;
    void SelectCurvesOfSelection() override;

    // The frame's tick (the editor's tickables): the simulation, the
    // preview's clock and a redraw of a realtime preview.
    virtual void Tick(float DeltaSeconds);

    // Makes a tool bar the frame's own (the old one is destroyed).
    void SetCascadeToolBar(WxCascadeToolBar* NewToolBar);
    // Shows the property window's rows read-only (or not).
    void SetPropertiesReadOnly(bool bReadOnly);
    // The LOD controls brought to the system's levels and the current one.
    void UpdateLODControls();

    // FCurveEdNotifyInterface
    void PreEditCurve(const TArray<UObject*>& CurvesAboutToChange) override;
    void PostEditCurve() override;
    void DesireUndo() override { Undo(); }
    void DesireRedo() override { Redo(); }

    // The windows.
    WxCascadeToolBar* ToolBar = nullptr;
    WxLevelViewportWindow* PreviewWindow = nullptr;
    WxLevelViewportWindow* EmitterEdWindow = nullptr;
    WxPropertyWindow* PropertyWindow = nullptr;
    WxCurveEditor* CurveEd = nullptr;
    std::unique_ptr<FCascadePreviewViewportClient> PreviewClient;
    std::unique_ptr<FCascadeEmitterCanvasClient> EmitterEdVC;

protected:
    void OnCommand(wxCommandEvent& Event);
    void OnLODSlider(wxScrollEvent& Event);
    void OnLODCombo(wxCommandEvent& Event);
    void OnClose(wxCloseEvent& Event);

    wxSplitterWindow* MainSplitter = nullptr;
    // The emitter canvas's mouse and Delete key to its client.
    class FCanvasInputRouter;
    std::unique_ptr<FCanvasInputRouter> CanvasRouter;
    int32 TickHandle = 0;
    bool bCurveTransaction = false;
};
