// The level viewport window: draws an editor viewport client inline on the
// UI thread through the drawing platform's headless target and shows the
// read-back pixels.
#pragma once

#include "Platform/Core/FString.h"

#include <wx/window.h>

#include <memory>

class FEditorLevelViewportClient;
class wxScrollBar;
class FRenderContext;

class WxLevelViewportWindow : public wxWindow
{
public:
    WxLevelViewportWindow(wxWindow* Parent, wxWindowID Id, FEditorLevelViewportClient* InClient);
    ~WxLevelViewportWindow() override;

    FEditorLevelViewportClient* GetClient() const { return Client; }
    // Draws the client now (the idle tick calls it for realtime viewports).
    void Draw();
    // Takes the mouse (bCapture) or gives it back, unless it already is so.
    void SetMouseCapture(bool bCapture);
    // The last frame drawn, RGB, top row first; empty before the first draw.
    const TArray<uint8>& GetLastFrame(int32& OutSizeX, int32& OutSizeY) const;

private:
    void OnPaint(wxPaintEvent& Event);
    void OnSize(wxSizeEvent& Event);
    void OnMouse(wxMouseEvent& Event);
    void OnKey(wxKeyEvent& Event);

    FEditorLevelViewportClient* Client = nullptr;
    TArray<uint8> LastFrame;
    int32 LastSizeX = 0;
    int32 LastSizeY = 0;
};

// Lays out Parent's client area: the scroll bar at the left at its own
// width, the viewport in the rest (at least a pixel each way). Either may be
// null.
void PlaceScrollBarAndViewport(wxWindow* Parent, wxScrollBar* ScrollBar, wxWindow* Viewport);
