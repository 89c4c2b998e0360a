// The curve editor panel: a tool bar (fit, zoom, pan/zoom mode, snap,
// interpolation of the selected keys, the tab menu) over the curve view, a side
// scroll bar for the label column, and the view drawn as the level
// viewports are drawn. The logic is FCurveEditor's; this class gives it the
// window's redraw, menus and string dialog.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/CurveEditor.h"

#include <wx/panel.h>

class wxScrollBar;
class wxToolBar;
class WxLevelViewportWindow;

class WxCurveEditor : public wxPanel, public FCurveEditor
{
public:
    static constexpr int32 ToolBarHeight = 26;

    WxCurveEditor(wxWindow* Parent, wxWindowID Id, UInterpCurveEdSetup* InEdSetup,
                  FCurveEdNotifyInterface* InNotify = nullptr);
    ~WxCurveEditor() override;

    // The window parts.
    wxToolBar* GetToolBar() const { return ToolBar; }
    wxScrollBar* GetScrollBar() const { return ScrollBar; }
    WxLevelViewportWindow* GetCurveViewport() const { return CurveViewport; }

    // Replaces the viewport client (a derived editor's own), the view window
    // made again for it.
    void SetViewportClient(std::unique_ptr<FCurveEdViewportClient> NewClient);
    // Tool bar brought up to the editor's state.
    void UpdateToolBar();
    // The label scroll bar over the current tab's entries.
    void UpdateScrollBar();

    // FCurveEditor
    void RedrawViewport() override;
    void ShowMenu(std::shared_ptr<FEditorMenu> Menu) override;
    bool GetStringFromUser(const FString& Title, const FString& Caption, const FString& Default,
                           FString& OutText) override;
    void SetZoomMode(bool bInZoomMode) override;
    bool OnMenuCommand(int32 Command) override;

protected:
    // Places the tool bar (top, ToolBarHeight), the scroll bar (left) and the view.
    virtual void LayoutChildren();
    void CreateViewportWindow();

    void OnSize(wxSizeEvent& Event);
    void OnCommand(wxCommandEvent& Event);
    void OnScroll(wxScrollEvent& Event);

    wxToolBar* ToolBar = nullptr;
    wxScrollBar* ScrollBar = nullptr;
    WxLevelViewportWindow* CurveViewport = nullptr;
    // Turns the view window's mouse and key events into client input.
    class FInputRouter;
    std::unique_ptr<FInputRouter> Router;
};
