// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetEditing.h"
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetPreview.h"
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteTexturePreview.h"
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Editor/Wx/WxWindowPlace.h"
#include "Platform/Engine/Tickable.h"

#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetPreview.h"

#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetEditor.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetTimeLineEditor.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxViewport.h"


namespace
{
// Ids of the tool bar's own buttons. Its event table and the two tests in OnToolClicked must agree
// with them.
enum : int32
{
    ID_REALTIME = 200,
    ID_BACKGROUND_COLOUR = 201,
};
// The constructor restores the window's place under this key and the destructor saves it, so both
// must use the same text.
const TCHAR* const WindowKey = TEXT("WxVFXSpriteSetPreview");


} // namespace

// ---- Tool bar ----

wxBEGIN_EVENT_TABLE(WxVFXSpriteSetPreviewToolBar, wxToolBar)
    EVT_MENU(ID_REALTIME, WxVFXSpriteSetPreviewToolBar::OnToolClicked)
    EVT_MENU(ID_BACKGROUND_COLOUR, WxVFXSpriteSetPreviewToolBar::OnToolClicked)
wxEND_EVENT_TABLE()

WxVFXSpriteSetPreviewToolBar::WxVFXSpriteSetPreviewToolBar(WxVFXSpriteSetPreview* InPreview, wxWindowID Id)
    : wxToolBar(InPreview, Id, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL), Preview(InPreview)
{
    SetToolBitmapSize(wxSize(18, 18));
    const wxBitmap BackColour = VFXSpriteSetToolBitmap(TEXT("CASC_BackColor"));
    const wxBitmap Realtime = VFXSpriteSetToolBitmap(TEXT("CASC_Realtime"));
    VFXSpriteSetToolBitmap(TEXT("CASC_ResetSystem")); // loaded, not placed
    AddSeparator();
    AddTool(ID_BACKGROUND_COLOUR, wxEmptyString, BackColour, ToWx(TEXT("バックグラウンドカラー")));
    AddCheckTool(ID_REALTIME, wxEmptyString, Realtime, wxNullBitmap, ToWx(TEXT("リアルタイム")));
    // Shows the button pressed from the start. ToggleTool sends no event, so the preview's
    // bRealtime is not touched here.
    ToggleTool(ID_REALTIME, true);
    AddSeparator();
    // Tools added to a wx tool bar take effect with Realize, so it comes after the last of them.
    Realize();
}

// Virtual, so a derived tool bar can supply the colour without opening the dialog.
bool WxVFXSpriteSetPreviewToolBar::PickBackgroundColour(FColor& InOutColour)
{
    return PickVFXSpriteSetColour(Preview, InOutColour);
}

// The real-time case flips the flag and does not read the button's state, so button and flag agree
// as long as they start out equal.
void WxVFXSpriteSetPreviewToolBar::OnToolClicked(wxCommandEvent& Event)
{
    if (!Preview)
        return;
    if (Event.GetId() == ID_REALTIME)
        Preview->bRealtime = !Preview->bRealtime;
    else if (Event.GetId() == ID_BACKGROUND_COLOUR)
    {
        // The dialog edits a copy; a cancel leaves the preview's background as it was.
        FColor Colour = Preview->BackgroundColour;
        if (PickBackgroundColour(Colour))
            Preview->SetPreviewBackground(Colour);
    }
}

// ---- Preview ----

wxBEGIN_EVENT_TABLE(WxVFXSpriteSetPreview, wxMDIChildFrame)
    EVT_SIZE(WxVFXSpriteSetPreview::OnSize)
wxEND_EVENT_TABLE()

WxVFXSpriteSetPreview::WxVFXSpriteSetPreview(wxMDIParentFrame* Parent, wxWindowID Id, WxVFXSpriteSetEditor* InEditor)
    : wxMDIChildFrame(Parent, Id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                      wxCAPTION | wxCLIP_CHILDREN | wxSYSTEM_MENU | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT |
                          wxFRAME_NO_TASKBAR),
      SpriteSetEditor(InEditor)
{
    // The tool bar and viewport get this window as their parent, and the viewport also gets it as
    // its client. InitPreview comes last, when both exist.
    ToolBar = new WxVFXSpriteSetPreviewToolBar(this, wxID_ANY);
    SetToolBar(ToolBar);
    RestoreWindowPlace(this, WindowKey, 0, 0, 400, 400);
    ViewportWindow = new WxLevelViewportWindow(this, wxID_ANY, this);
    ViewportWindow->SetSize(400, 400);
    SetTitle(ToWx(TEXT("VFXスプライトセットプレビュー")));
    InitPreview(InEditor);
}

WxVFXSpriteSetPreview::~WxVFXSpriteSetPreview()
{
    SaveWindowPlace(this, WindowKey);
    // The children go while this object is still whole. Left to the base class, the viewport would
    // outlive the client part of the preview it points to.
    DestroyChildren();
    ViewportWindow = nullptr;
    if (SpriteSetEditor && SpriteSetEditor->Preview == this)
        SpriteSetEditor->Preview = nullptr;
}

UVFXSpriteSet* WxVFXSpriteSetPreview::GetSpriteSet() const
{
    return SpriteSetEditor ? SpriteSetEditor->SpriteSet : nullptr;
}

// Reads the time line's current time afresh on each call, and gives 0 when there is no editor or
// no time line.
float WxVFXSpriteSetPreview::GetTimeLineTime() const
{
    WxVFXSpriteSetTimeLineEditor* TimeLine = SpriteSetEditor ? SpriteSetEditor->GetTimeLine() : nullptr;
    return TimeLine ? TimeLine->ViewportClient->CurrentTime : 0.0f;
}

void WxVFXSpriteSetPreview::OnSize(wxSizeEvent& Event)
{
    // Size events can arrive while the constructor is still running, before the viewport is made.
    if (ViewportWindow)
    {
        const wxSize Client = GetClientSize();
        ViewportWindow->SetSize(0, ToolBar ? ToolBar->GetSize().y : 0, Client.x, Client.y);
    }
    Event.Skip();
}
