// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/Wx/WxViewportInputRouter.h"

// Turns a view window's mouse events into key and motion input for the client that the derived
// router supplies. Each mouse event first updates InputViewport, then the modifiers, so that the
// input sent after them carries the current position, Ctrl and Alt. A left press captures the
// mouse, and either the button's release or a lost capture ends the drag. Key events go to the
// derived router's OnKey.
WxViewportInputRouter::WxViewportInputRouter(wxWindow* InView) : View(InView)
{
    for (const wxEventTypeTag<wxMouseEvent>& Type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION,
          wxEVT_MOUSEWHEEL})
        Bind(Type, &WxViewportInputRouter::OnMouse, this);
    // OnKey is pure virtual here, but the call is resolved when an event arrives, by which time
    // the derived router is complete.
    Bind(wxEVT_KEY_DOWN, &WxViewportInputRouter::OnKey, this);
    Bind(wxEVT_KEY_UP, &WxViewportInputRouter::OnKey, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST,
         [this](wxMouseCaptureLostEvent&)
         {
             // The capture is already gone, so only the client needs a release, and only if it
             // still holds the button.
             if (GetClient() && IsLeftDragging())
                 Send(TEXT("LeftMouseButton"), EInputEvent::Released);
         });
}

void WxViewportInputRouter::Send(const TCHAR* Key, EInputEvent Event)
{
    if (FEditorLevelViewportClient* C = GetClient())
        C->InputKey(&InputViewport, 0, FName(Key), Event);
}

void WxViewportInputRouter::SendModifierChanges(const wxKeyboardState& State, bool bCtrlHeld, bool bAltHeld)
{
    const struct
    {
        bool bDown, bHeld;
        const TCHAR* Key;
        const TCHAR* Right;
    } Mods[] = {
        {State.ControlDown(), bCtrlHeld, TEXT("LeftControl"), TEXT("RightControl")},
        {State.AltDown(), bAltHeld, TEXT("LeftAlt"), TEXT("RightAlt")},
    };
    // Only differences are sent. If the client holds Ctrl and the event has it up, both
    // LeftControl and RightControl are released, since the state does not tell which side was
    // held.
    for (const auto& M : Mods)
        if (M.bDown != M.bHeld)
        {
            Send(M.Key, M.bDown ? EInputEvent::Pressed : EInputEvent::Released);
            if (!M.bDown)
                Send(M.Right, EInputEvent::Released);
        }
}

void WxViewportInputRouter::OnMouse(wxMouseEvent& Event)
{
    FEditorLevelViewportClient* C = GetClient();
    if (!C)
    {
        Event.Skip();
        return;
    }
    const wxSize Size = View->GetClientSize();
    InputViewport.SetSize(Size.x, Size.y);
    InputViewport.SetMousePosition(Event.GetX(), Event.GetY());
    SyncModifiers(Event);
    const wxEventType Type = Event.GetEventType();
    if (Type == wxEVT_MOTION)
        C->MouseMove(&InputViewport, Event.GetX(), Event.GetY());
    else if (Type == wxEVT_MOUSEWHEEL)
    {
        // Each wheel event is one press and release, however far the wheel turned.
        const TCHAR* Key = Event.GetWheelRotation() > 0 ? TEXT("MouseScrollUp") : TEXT("MouseScrollDown");
        Send(Key, EInputEvent::Pressed);
        Send(Key, EInputEvent::Released);
    }
    else if (Type == wxEVT_LEFT_DOWN || Type == wxEVT_LEFT_DCLICK)
    {
        View->SetFocus();
        // Capturing keeps the motion and the release coming when the drag leaves the window.
        if (!View->HasCapture())
            View->CaptureMouse();
        Send(TEXT("LeftMouseButton"), EInputEvent::Pressed);
    }
    else if (Type == wxEVT_LEFT_UP)
    {
        if (View->HasCapture())
            View->ReleaseMouse();
        Send(TEXT("LeftMouseButton"), EInputEvent::Released);
    }
    else if (Type == wxEVT_RIGHT_DOWN)
    {
        View->SetFocus();
        Send(TEXT("RightMouseButton"), EInputEvent::Pressed);
    }
    else if (Type == wxEVT_RIGHT_UP)
        Send(TEXT("RightMouseButton"), EInputEvent::Released);
    if (AlsoToView(Event))
        Event.Skip();
}
