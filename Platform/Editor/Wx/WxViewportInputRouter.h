// Mouse events of a view window turned into its client's input before the
// window's own handlers see them; the keys are the derived router's.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/EditorViewportClient.h"
#include "Platform/Engine/GameViewportClient.h"

#include <wx/event.h>
#include <wx/window.h>

class WxViewportInputRouter : public wxEvtHandler
{
public:
    // Routes View's mouse and key events (push it as View's event handler).
    explicit WxViewportInputRouter(wxWindow* InView);

protected:
    // The client now; while there is none the events pass on.
    virtual FEditorLevelViewportClient* GetClient() const = 0;
    // Whether the left button is held in the client (a lost capture ends the
    // drag as a release would: no edit left open).
    virtual bool IsLeftDragging() const = 0;
    // The client's modifier keys as the event has them.
    virtual void SyncModifiers(const wxKeyboardState& State) = 0;
    virtual void OnKey(wxKeyEvent& Event) = 0;
    // Whether the view's own handlers see the mouse event too, after the
    // client (none do unless the derived router says so).
    virtual bool AlsoToView(const wxMouseEvent& /*Event*/) const { return false; }

    // Key pressed or released in the client, at the last mouse position.
    void Send(const TCHAR* Key, EInputEvent Event);
    // Ctrl and Alt brought to the event's state: a press of the left key
    // for one now down, a release of both keys for one now up (bCtrlHeld
    // and bAltHeld: what the client holds).
    void SendModifierChanges(const wxKeyboardState& State, bool bCtrlHeld, bool bAltHeld);

    wxWindow* View;
    FViewport InputViewport;

private:
    // The position and size first, then the modifiers, then motion, the
    // wheel (a press and release) or a button; a left press takes the
    // focus and captures the mouse, a right press takes the focus.
    void OnMouse(wxMouseEvent& Event);
};
