// The animation-tree editor window: the graph of the tree's nodes (drawn as
// the level viewports are drawn) beside a property window of the selected
// node. The logic is FAnimTreeEditor's; this frame gives it the redraw,
// the right-click menus and the property window. Its place and the
// splitter's are kept in the editor ini's section "AnimTreeEditor".
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/AnimTreeEditor.h"
#include "Platform/Editor/NotifyHook.h"

#include <wx/frame.h>

class wxSplitterWindow;
class WxLevelViewportWindow;
class WxPropertyWindow;

class WxAnimTreeEditor : public wxFrame, public FAnimTreeEditor, public FNotifyHook
{
public:
    // The window names the event scripts find: the frame and its graph view.
    static constexpr const char* FrameName = "AnimTreeEditor";
    static constexpr const char* GraphName = "AnimTreeGraph";

    WxAnimTreeEditor(wxWindow* Parent, wxWindowID Id, UAnimTree* InTree);
    ~WxAnimTreeEditor() override;

    WxLevelViewportWindow* GetGraphViewport() const { return GraphViewport; }
    WxPropertyWindow* GetPropertyWindow() const { return PropertyWindow; }
    wxSplitterWindow* GetSplitter() const { return Splitter; }

    // FAnimTreeEditor
    void RedrawViewport() override;
    void RefreshPropertyWindow() override;
    // While an event script plays the menu is only recorded (the script
    // sends its command as a menu event of this frame).
    void ShowMenu(std::shared_ptr<FEditorMenu> Menu) override;
    void SelectionChanged() override;

    // FNotifyHook: an edit in the property window redraws the graph.
    void NotifyPostChange(void* Src, FProperty* PropertyThatChanged) override;

private:
    void OnCommand(wxCommandEvent& Event);
    void OnClose(wxCloseEvent& Event);
    void SaveConfig();

    wxSplitterWindow* Splitter = nullptr;
    WxLevelViewportWindow* GraphViewport = nullptr;
    WxPropertyWindow* PropertyWindow = nullptr;
    class FInputRouter;
    std::unique_ptr<FInputRouter> Router;
};

// Opens an editor window on Tree over the editor frame and shows it.
WxAnimTreeEditor* WxOpenAnimTreeEditor(UAnimTree* Tree);
