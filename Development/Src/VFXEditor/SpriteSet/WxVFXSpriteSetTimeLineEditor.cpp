// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetEditing.h"
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetPreview.h"
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteTexturePreview.h"
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Engine/Tickable.h"

#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetTimeLineEditor.h"

#include "Development/Src/VFXEditor/Curve/WxVFXCurveEditor.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetEditor.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetPreview.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxViewport.h"

#include <wx/colordlg.h>

using namespace VFXSpriteSetTimeLine;

wxBitmap VFXSpriteSetToolBitmap(const TCHAR* Name)
{
    wxBitmap Bitmap = WxLoadEditorBitmap(Name);
    return Bitmap.IsOk() ? Bitmap : wxBitmap(18, 18);
}

bool PickVFXSpriteSetColour(wxWindow* Parent, FColor& InOutColour)
{
    wxColourData Data;
    // Full-choice mode opens the custom colour part of the dialog at once, where the platform has
    // one. The three-argument wxColour is opaque, so the caller's alpha never reaches the dialog.
    Data.SetChooseFull(true);
    Data.SetColour(wxColour(InOutColour.R, InOutColour.G, InOutColour.B));
    wxColourDialog Dialog(Parent, &Data);
    if (Dialog.ShowModal() != wxID_OK)
        return false;
    const wxColour C = Dialog.GetColourData().GetColour();
    // Alpha is read back from InOutColour itself, so a colour that came in with A = 40 leaves with
    // A = 40 whatever was chosen.
    InOutColour = FColor(C.Red(), C.Green(), C.Blue(), InOutColour.A);
    return true;
}

// ---- WxVFXSpriteSetViewRouter ----

WxVFXSpriteSetViewRouter::WxVFXSpriteSetViewRouter(wxWindow* InView, FEditorLevelViewportClient* InClient,
                                                   FVFXHeldModifiers* InModifiers, const int32* InLeftDown)
    : WxViewportInputRouter(InView), Client(InClient), Modifiers(InModifiers), LeftDown(InLeftDown)
{
}

// Brings the held modifiers in line with the flags a wx event carries. Only differences are sent,
// so a Ctrl pressed or let go while another window had the focus is made up for at the next event
// that gets here.
void WxVFXSpriteSetViewRouter::SyncModifiers(const wxKeyboardState& State)
{
    if (!Modifiers)
        return;
    const struct
    {
        // bDown is the state wx reports and bHeld the state the client holds. Both are read for
        // all three modifiers before the first Send.
        bool bDown, bHeld;
        const TCHAR* Left;
        const TCHAR* Right;
    } Mods[] = {
        {State.ControlDown(), Modifiers->IsCtrlDown(), TEXT("LeftControl"), TEXT("RightControl")},
        {State.ShiftDown(), Modifiers->IsShiftDown(), TEXT("LeftShift"), TEXT("RightShift")},
        {State.AltDown(), Modifiers->IsAltDown(), TEXT("LeftAlt"), TEXT("RightAlt")},
    };
    for (const auto& M : Mods)
        if (M.bDown != M.bHeld)
        {
            // The wx flags do not tell left from right. A press goes out as the left key, but a
            // release goes out for both sides, since otherwise a held right key would keep the
            // modifier on.
            Send(M.Left, M.bDown ? EInputEvent::Pressed : EInputEvent::Released);
            if (!M.bDown)
                Send(M.Right, EInputEvent::Released);
        }
}

// Modifiers are synced before the key is looked at, so Delete arrives with the current Ctrl, Shift
// and Alt state.
void WxVFXSpriteSetViewRouter::OnKey(wxKeyEvent& Event)
{
    SyncModifiers(Event);
    if (Event.GetKeyCode() != WXK_DELETE || !Client)
    {
        // Skip lets wx go on looking for a handler; without it this router would swallow the other
        // keys.
        Event.Skip();
        return;
    }
    // Any event type but wxEVT_KEY_DOWN counts as a release.
    Send(TEXT("Delete"), Event.GetEventType() == wxEVT_KEY_DOWN ? EInputEvent::Pressed : EInputEvent::Released);
}

// ---- WxVFXSpriteSetTimeLineEditor ----

wxBEGIN_EVENT_TABLE(WxVFXSpriteSetTimeLineEditor, wxWindow)
    EVT_SIZE(WxVFXSpriteSetTimeLineEditor::OnSize)
    EVT_SCROLL(WxVFXSpriteSetTimeLineEditor::OnScroll)
    EVT_MOUSEWHEEL(WxVFXSpriteSetTimeLineEditor::OnMouseWheel)
wxEND_EVENT_TABLE()

WxVFXSpriteSetTimeLineEditor::WxVFXSpriteSetTimeLineEditor(wxWindow* Parent, wxWindowID Id,
                                                           WxVFXSpriteSetEditor* InEditor,
                                                           WxVFXCurveEditor* InCurveEditor)
    : wxWindow(Parent, Id), FVFXSpriteSetTimeLineEditor(InCurveEditor), SpriteSetEditor(InEditor)
{
    // ViewportClient belongs to the FVFXSpriteSetTimeLineEditor base, which is constructed before
    // this body runs. The window and the router keep plain pointers to it and into it.
    ViewportWindow = new WxLevelViewportWindow(this, wxID_ANY, ViewportClient.get());
    Router = std::make_unique<WxVFXSpriteSetViewRouter>(ViewportWindow, ViewportClient.get(),
                                                        &ViewportClient->Modifiers, &ViewportClient->bMouseDown);
    ViewportWindow->PushEventHandler(Router.get());
    ScrollBar = new wxScrollBar(this, ScrollBarId, wxPoint(0, 0), wxSize(-1, GetClientSize().y), wxSB_VERTICAL);
    // The thumb size is passed a second time as the page size, so a click beside the thumb moves
    // by one thumb length.
    ScrollBar->SetScrollbar(ScrollPos, ScrollThumb, ScrollRange, ScrollThumb, true);
    // Lays the children out once by hand instead of waiting for the first size event from wx.
    wxSizeEvent Size(GetSize());
    OnSize(Size);
}

// The order matters: the router comes off the window first, then the children go while
// ViewportClient still exists. Left to the wxWindow destructor, the children would outlive the
// client, because the FVFXSpriteSetTimeLineEditor base is destroyed before wxWindow.
WxVFXSpriteSetTimeLineEditor::~WxVFXSpriteSetTimeLineEditor()
{
    // False keeps wx from deleting the handler, which the unique_ptr owns.
    if (ViewportWindow)
        ViewportWindow->PopEventHandler(false);
    DestroyChildren();
    ViewportWindow = nullptr;
}

UVFXSpriteSet* WxVFXSpriteSetTimeLineEditor::GetSpriteSet() const
{
    return SpriteSetEditor ? SpriteSetEditor->SpriteSet : nullptr;
}

UObject* WxVFXSpriteSetTimeLineEditor::GetSelectedObject() const
{
    return SpriteSetEditor ? SpriteSetEditor->SelectedObject : nullptr;
}

void WxVFXSpriteSetTimeLineEditor::SelectObject(UObject* Object)
{
    if (SpriteSetEditor)
        SpriteSetEditor->SelectObject(Object);
}

void WxVFXSpriteSetTimeLineEditor::RefreshPropertyWindow()
{
    // Each link may be null: no editor, no property window, or a window without its view. The call
    // then does nothing.
    WxVFXSpriteSetPropertyWindow* Window = SpriteSetEditor ? SpriteSetEditor->PropertyWindow : nullptr;
    if (Window && Window->PropertyView)
        Window->PropertyView->Refresh();
}

void WxVFXSpriteSetTimeLineEditor::UpdatePreviewLength()
{
    if (SpriteSetEditor && SpriteSetEditor->Preview)
        SpriteSetEditor->Preview->UpdatePreviewLength();
}

// The client is invalidated before the window draws, and either may be missing.
void WxVFXSpriteSetTimeLineEditor::RefreshViewport()
{
    if (ViewportClient)
        ViewportClient->Invalidate();
    if (ViewportWindow)
        ViewportWindow->Draw();
}

void WxVFXSpriteSetTimeLineEditor::CaptureMouse(bool bCapture)
{
    if (ViewportWindow)
        ViewportWindow->SetMouseCapture(bCapture);
}

// The event is not read, as the placement is given the window itself. That is why the constructor
// can pass an event of its own making.
void WxVFXSpriteSetTimeLineEditor::OnSize(wxSizeEvent& /*Event*/)
{
    PlaceScrollBarAndViewport(this, ScrollBar, ViewportWindow);
}

void WxVFXSpriteSetTimeLineEditor::OnScroll(wxScrollEvent& Event)
{
    // The event table entry has no id and takes scroll events of other controls too; only those
    // from a wxScrollBar move the time line.
    if (!dynamic_cast<wxScrollBar*>(Event.GetEventObject()))
        return;
    // Stored before the refresh so that the redraw already has the new position.
    ScrollPos = Event.GetPosition();
    RefreshViewport();
}

// The wheel never scrolls the window: the viewport sees it as scroll keys.
void WxVFXSpriteSetTimeLineEditor::OnMouseWheel(wxMouseEvent& /*Event*/) {}
