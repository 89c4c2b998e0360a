// The effect outliner: a floating frame beside the particle editor with a
// copy of its tool bar, the outliner tool bar over a property window (left),
// and the particle time line over a curve editor (right). The logic is
// FVFXCascadeOutlinerCore's and FCascadeTimeLineEditor's.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/Outliner/CascadeTimeLine.h"
#include "Development/Src/VFXEditor/Outliner/VFXCascadeOutlinerCore.h"
#include "Platform/Editor/NotifyHook.h"
#include "Platform/Editor/Cascade/CascadeEditor.h"
#include "Platform/Editor/CurveEditor.h"
#include "Development/Src/VFXEditor/Cascade/VFXCascadePreviewViewportClient.h"
#include "Development/Src/VFXEditor/Curve/WxCurveCascadeEditor.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

class wxScrollBar;
class wxSplitterWindow;
class WxCurveEditor;
class WxLevelViewportWindow;
class WxPropertyWindow;
class WxVFXCascade;
class WxVFXCascadeOutliner;
class WxVFXCascadeToolBar;

class WxCascadeTimeLineEditor : public wxWindow, public FCascadeTimeLineEditor
{
public:
    WxCascadeTimeLineEditor(wxWindow* Parent, wxWindowID Id, WxVFXCascade* InCascade,
                            WxVFXCascadeOutliner* InOutliner, WxCurveEditor* InCurveEditor);
    ~WxCascadeTimeLineEditor() override;

    void RefreshViewport() override;
    void SetScrollbar(int32 Position, int32 ThumbSize, int32 Range, int32 PageSize) override;
    void CaptureMouse(bool bCapture) override;
    void ShowTreeMenu() override;

    WxLevelViewportWindow* GetViewportWindow() const { return ViewportWindow; }
    wxScrollBar* ScrollBar = nullptr;

private:
    void OnSize(wxSizeEvent& Event);
    void OnScroll(wxScrollEvent& Event);
    void OnMouseWheel(wxMouseEvent& Event);

    WxVFXCascadeOutliner* OutlinerFrame;
    WxLevelViewportWindow* ViewportWindow = nullptr;
    class FInputRouter;
    std::unique_ptr<FInputRouter> Router;
};

class WxVFXCascadeOutlinerMenuBar : public wxMenuBar
{
public:
    explicit WxVFXCascadeOutlinerMenuBar(WxVFXCascadeOutliner* InOutliner);
    WxVFXCascadeOutliner* Outliner;
};

class WxVFXCascadeOutlinerToolBar : public wxToolBar
{
public:
    WxVFXCascadeOutlinerToolBar(wxWindow* Parent, wxWindowID Id, WxVFXCascadeOutliner* InOutliner);
    void OnToolClicked(wxCommandEvent& Event);
    WxVFXCascadeOutliner* Outliner;
};

// The time line's right-click menu for one outliner's edit target.
class wxVFXCascadeOutlinerTreeMenu : public wxMenu
{
public:
    explicit wxVFXCascadeOutlinerTreeMenu(WxVFXCascadeOutliner* InOutliner);
};

class WxVFXCascadeOutliner : public wxFrame,
                             public FNotifyHook,
                             public FVFXCascadeOutlinerCore,
                             public FCurveCascadeEditorOwner
{
public:
    WxVFXCascadeOutliner(WxVFXCascade* InCascade, wxWindowID Id);
    ~WxVFXCascadeOutliner() override;

    void OnClose(wxCloseEvent& Event);
    void OnTreeMenuCommand(wxCommandEvent& Event);

    // Property edits reach the particle editor as if made in its own window.
    void NotifyDestroy(void* Src) override;
    void NotifyPreChange(void* Src, FProperty* PropertyAboutToChange) override;
    void NotifyPostChange(void* Src, FProperty* PropertyThatChanged) override;
    void NotifyExec(void* Src, const TCHAR* Cmd) override;

    void FillLODCombo();
    void SyncLODCombo();
    // The particle editor's selection shown in the property window.
    void ShowSelection(UObject* Object, bool bReadOnly);

    void RefreshProperties() override;
    void RefreshTimeLine() override;

    // The curve pane's owner: the time line's emitter and the particle editor.
    UParticleEmitter* GetTimeLineSelectedEmitter() const override;
    FCascadeEditor* GetCascade() const override { return Cascade; }

    WxVFXCascade* CascadeFrame;
    WxPropertyWindow* PropertyWindow = nullptr;
    WxVFXCascadeOutlinerMenuBar* MenuBar = nullptr;
    WxVFXCascadeToolBar* CascadeToolBar = nullptr;
    WxVFXCascadeOutlinerToolBar* OutlinerToolBar = nullptr;
    wxSplitterWindow* MainSplitter = nullptr;
    wxSplitterWindow* LeftSplitter = nullptr;
    wxSplitterWindow* RightSplitter = nullptr;
    wxWindow* ToolPanel = nullptr;
    WxCurveCascadeEditor* CurveEditorWindow = nullptr;
    WxCascadeTimeLineEditor* TimeLineWindow = nullptr;

private:
    // The particle editor's commands from the copy of its tool bar.
    void OnCascadeCommand(wxCommandEvent& Event);
    void OnLODSlider(wxScrollEvent& Event);
};
