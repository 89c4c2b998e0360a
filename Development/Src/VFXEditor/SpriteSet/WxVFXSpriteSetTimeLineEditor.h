// The sprite set time line's window: the upper pane of the sprite set
// editor's curve window, a viewport for FVFXSpriteSetTimeLineEdViewportClient
// with a vertical scroll bar of a fixed 2700-pixel range. It answers the
// client's questions from the sprite set editor.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetTimeLine.h"
#include "Platform/Editor/Wx/WxViewportInputRouter.h"

#include <wx/bitmap.h>
#include <wx/scrolbar.h>
#include <wx/window.h>

#include <memory>

class WxLevelViewportWindow;
class WxVFXCurveEditor;
class WxVFXSpriteSetEditor;

// A tool bitmap of the editor's (an empty 18 x 18 one when it is missing).
wxBitmap VFXSpriteSetToolBitmap(const TCHAR* Name);
// The colour dialog in full-choice mode from InOutColour (alpha kept);
// false when cancelled.
bool PickVFXSpriteSetColour(wxWindow* Parent, FColor& InOutColour);

// Mouse, Delete and the Ctrl, Shift and Alt state of a view sent to a client
// that keeps FVFXHeldModifiers.
class WxVFXSpriteSetViewRouter : public WxViewportInputRouter
{
public:
    WxVFXSpriteSetViewRouter(wxWindow* InView, FEditorLevelViewportClient* InClient, FVFXHeldModifiers* InModifiers,
                             const int32* InLeftDown);

private:
    FEditorLevelViewportClient* GetClient() const override { return Client; }
    bool IsLeftDragging() const override { return LeftDown && *LeftDown; }
    void SyncModifiers(const wxKeyboardState& State) override;
    void OnKey(wxKeyEvent& Event) override;

    FEditorLevelViewportClient* Client;
    FVFXHeldModifiers* Modifiers;
    const int32* LeftDown;
};

class WxVFXSpriteSetTimeLineEditor : public wxWindow, public FVFXSpriteSetTimeLineEditor
{
public:
    WxVFXSpriteSetTimeLineEditor(wxWindow* Parent, wxWindowID Id, WxVFXSpriteSetEditor* InEditor,
                                 WxVFXCurveEditor* InCurveEditor);
    ~WxVFXSpriteSetTimeLineEditor() override;

    UVFXSpriteSet* GetSpriteSet() const override;
    UObject* GetSelectedObject() const override;
    void SelectObject(UObject* Object) override;
    void RefreshPropertyWindow() override;
    void UpdatePreviewLength() override;
    void RefreshViewport() override;
    void CaptureMouse(bool bCapture) override;

    WxLevelViewportWindow* GetViewportWindow() const { return ViewportWindow; }

    WxVFXSpriteSetEditor* SpriteSetEditor;
    wxScrollBar* ScrollBar = nullptr;

private:
    void OnSize(wxSizeEvent& Event);
    void OnScroll(wxScrollEvent& Event);
    void OnMouseWheel(wxMouseEvent& Event);

    WxLevelViewportWindow* ViewportWindow = nullptr;
    std::unique_ptr<WxVFXSpriteSetViewRouter> Router;

    wxDECLARE_EVENT_TABLE();
};
