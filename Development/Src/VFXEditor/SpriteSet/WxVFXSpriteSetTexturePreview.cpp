// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetEditing.h"
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteSetPreview.h"
#include "Development/Src/VFXEditor/SpriteSet/VFXSpriteTexturePreview.h"
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Editor/Wx/WxWindowPlace.h"
#include "Platform/Engine/Tickable.h"

#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetTexturePreview.h"

#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetEditor.h"
#include "Development/Src/VFXEditor/SpriteSet/WxVFXSpriteSetTimeLineEditor.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxViewport.h"

#include <wx/stattext.h>

namespace
{
// ID_GRID_COLOUR has the same number as the layer viewer's IDM_VFXSPRITESET_ADDRECTKEY. They are
// bound to different event types in different tables, a menu event here and a button event there.
enum : int32
{
    ID_GRID_COLOUR = 100,
    ID_TOGGLE_GRID = 101,
    ID_IMAGE_SCALE = 102,
    ID_GRID_SIZE = 103,
    ID_SNAP_SIZE = 104,
};
const TCHAR* const WindowKey = TEXT("WxVFXSpriteSetTexturePreview");


} // namespace

// ---- Tool bar ----

wxBEGIN_EVENT_TABLE(WxVFXSpriteSetTexturePreviewToolBar, wxToolBar)
    EVT_MENU(ID_GRID_COLOUR, WxVFXSpriteSetTexturePreviewToolBar::OnToolBarCommand)
    EVT_MENU(ID_TOGGLE_GRID, WxVFXSpriteSetTexturePreviewToolBar::OnToolBarCommand)
    EVT_COMBOBOX(ID_IMAGE_SCALE, WxVFXSpriteSetTexturePreviewToolBar::OnToolBarCommand)
    EVT_TEXT(ID_GRID_SIZE, WxVFXSpriteSetTexturePreviewToolBar::OnToolBarCommand)
    EVT_TEXT(ID_SNAP_SIZE, WxVFXSpriteSetTexturePreviewToolBar::OnToolBarCommand)
wxEND_EVENT_TABLE()

WxVFXSpriteSetTexturePreviewToolBar::WxVFXSpriteSetTexturePreviewToolBar(WxVFXSpriteSetTexturePreview* InPreview,
                                                                         wxWindowID Id)
    : wxToolBar(InPreview, Id, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL), TexturePreview(InPreview)
{
    SetToolBitmapSize(wxSize(18, 18));
    AddTool(ID_GRID_COLOUR, wxEmptyString, VFXSpriteSetToolBitmap(TEXT("CASC_BackColor")), ToWx(TEXT("グリッドカラー")));
    AddCheckTool(ID_TOGGLE_GRID, ToWx(TEXT("グリッドの表示")), VFXSpriteSetToolBitmap(TEXT("CASC_ToggleGrid")), wxNullBitmap,
                 ToWx(TEXT("グリッドの表示")));
    // Draws the button pressed without sending an event; bShowGrid is left alone.
    ToggleTool(ID_TOGGLE_GRID, true);
    AddSeparator();
    AddControl(new wxStaticText(this, wxID_ANY, ToWx(TEXT("イメージスケール"))));
    const wxString Scales[] = {wxT("x1"), wxT("x2"), wxT("x3")};
    // Read-only, so the scale can be picked but not typed. The order of the entries matters:
    // OnToolBarCommand takes the index plus one as the scale.
    ScaleCombo = new wxComboBox(this, ID_IMAGE_SCALE, wxEmptyString, wxDefaultPosition, wxDefaultSize, 3, Scales,
                                wxCB_READONLY);
    ScaleCombo->SetSelection(0);
    AddControl(ScaleCombo);
    AddControl(new wxStaticText(this, wxID_ANY, ToWx(TEXT("グリッドサイズ"))));
    // Making a text control with a starting value can already send a text event, at a time when
    // GridSizeText is not yet assigned.
    GridSizeText = new wxTextCtrl(this, ID_GRID_SIZE, wxT("16"));
    AddControl(GridSizeText);
    AddControl(new wxStaticText(this, wxID_ANY, ToWx(TEXT("スナップサイズ"))));
    SnapSizeText = new wxTextCtrl(this, ID_SNAP_SIZE, wxT("16"));
    AddControl(SnapSizeText);
    Realize();
}

bool WxVFXSpriteSetTexturePreviewToolBar::PickGridColour(FColor& InOutColour)
{
    return PickVFXSpriteSetColour(TexturePreview, InOutColour);
}

// One handler serves the buttons, the combo box and both text fields, and tells them apart by id.
// The text fields report each change, so a size is applied while it is being typed.
void WxVFXSpriteSetTexturePreviewToolBar::OnToolBarCommand(wxCommandEvent& Event)
{
    WxVFXSpriteSetTexturePreview* P = TexturePreview;
    if (!P)
        return;
    // Text events while the controls are made come before they exist.
    const auto ReadSize = [&Event](wxTextCtrl* Control, int32 Minimum, int32& Out)
    {
        // False tells the caller that Out was not written, so the preview keeps its size.
        if (!Control)
            return false;
        bool bReplaced = false;
        Out = FVFXSpriteTexturePreviewClient::ParseSizeText(FString::FromUtf8(Event.GetString().utf8_string()),
                                                            Minimum, bReplaced);
        // ChangeValue sends no text event, where SetValue would call this handler again from
        // inside itself.
        if (bReplaced)
            Control->ChangeValue(wxString::Format(wxT("%d"), Minimum));
        return true;
    };
    switch (Event.GetId())
    {
        // The colour is passed by reference, so the dialog works on the preview's own GridColor.
        case ID_GRID_COLOUR: PickGridColour(P->GridColor); break;
        case ID_TOGGLE_GRID:
            P->bShowGrid = !P->bShowGrid;
            P->RefreshViewport();
            break;
        case ID_IMAGE_SCALE:
            // Entry 0 gives scale 1 and entry 2 gives scale 3. With nothing selected GetSelection
            // returns -1, which makes 0 and is raised to 1.
            P->ImageScale = std::clamp(ScaleCombo ? ScaleCombo->GetSelection() + 1 : 1, 1, 3);
            // The same texture is set again so that SetTexture runs with the new scale.
            P->SetTexture(P->Texture);
            break;
        case ID_GRID_SIZE:
            // The grid size has a minimum of 2 and the snap size one of 1. A new grid size redraws
            // the view; a new snap size does not.
            if (ReadSize(GridSizeText, 2, P->GridSize))
                P->RefreshViewport();
            break;
        case ID_SNAP_SIZE: ReadSize(SnapSizeText, 1, P->SnapSize); break;
        default: break;
    }
}

// ---- Preview ----

wxBEGIN_EVENT_TABLE(WxVFXSpriteSetTexturePreview, wxMDIChildFrame)
    EVT_SIZE(WxVFXSpriteSetTexturePreview::OnSize)
wxEND_EVENT_TABLE()

WxVFXSpriteSetTexturePreview::WxVFXSpriteSetTexturePreview(wxMDIParentFrame* Parent, wxWindowID Id,
                                                           WxVFXSpriteSetEditor* InEditor)
    : wxMDIChildFrame(Parent, Id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                      wxCAPTION | wxCLIP_CHILDREN | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR),
      SpriteSetEditor(InEditor)
{
    // Starts with the current sprite's texture, or with none when there is no editor or no current
    // sprite.
    Texture = InEditor && InEditor->CurrentSprite ? InEditor->GetSpriteTexture(InEditor->CurrentSprite) : nullptr;
    ToolBar = new WxVFXSpriteSetTexturePreviewToolBar(this, wxID_ANY);
    SetToolBar(ToolBar);
    ViewportWindow = new WxLevelViewportWindow(this, wxID_ANY, this);
    ViewportWindow->SetSize(400, 400);
    // The router keeps company with this window: it is given the addresses of Modifiers and
    // bMouseDown, and is pushed onto the viewport to see its events first. The viewport does not
    // own it; the unique_ptr does.
    Router = std::make_unique<WxVFXSpriteSetViewRouter>(ViewportWindow, this, &Modifiers, &bMouseDown);
    ViewportWindow->PushEventHandler(Router.get());
    RestoreWindowPlace(this, WindowKey, 400, 0, 400, 400);
    SetTitle(ToWx(TEXT("テクスチャプレビュー")));
    // Done after the viewport and tool bar exist and the window's place is restored, since
    // FitToTexture resizes this same frame.
    if (Texture)
        SetTexture(Texture);
    OldMouseX = OldMouseY = DragDistance = bMouseDown = 0;
}

WxVFXSpriteSetTexturePreview::~WxVFXSpriteSetTexturePreview()
{
    SaveWindowPlace(this, WindowKey);
    // The router must come off before the viewport is destroyed, as wx expects a window to have no
    // pushed handlers left by then. False keeps wx from deleting it, which the unique_ptr will do.
    if (ViewportWindow)
        ViewportWindow->PopEventHandler(false);
    // Destroys the viewport while the client it points to still exists. The pointer is cleared
    // next, so that RefreshViewport, CaptureMouse and OnSize do nothing from then on.
    DestroyChildren();
    ViewportWindow = nullptr;
    SelectedVertices.clear();
    // Another texture preview may have been registered with the editor by now; its pointer is then
    // kept.
    if (SpriteSetEditor && SpriteSetEditor->TexturePreview == this)
        SpriteSetEditor->TexturePreview = nullptr;
}

UVFXSpriteSet* WxVFXSpriteSetTexturePreview::GetSpriteSet() const
{
    return SpriteSetEditor ? SpriteSetEditor->SpriteSet : nullptr;
}

UObject* WxVFXSpriteSetTexturePreview::GetSelectedObject() const
{
    return SpriteSetEditor ? SpriteSetEditor->SelectedObject : nullptr;
}

bool WxVFXSpriteSetTexturePreview::IsNewKeyRectMode() const
{
    return SpriteSetEditor && SpriteSetEditor->IsNewKeyRectMode();
}

// Points into the time line's own array and is not a copy, so it must not be held beyond the time
// line's life. Null means there is no time line, which differs from an empty selection.
const TArray<FSelectedUvKey>* WxVFXSpriteSetTexturePreview::GetSelectedKeys() const
{
    WxVFXSpriteSetTimeLineEditor* TimeLine = SpriteSetEditor ? SpriteSetEditor->GetTimeLine() : nullptr;
    return TimeLine ? &TimeLine->ViewportClient->SelectedKeys : nullptr;
}

// Sets the outer size of the frame, so the tool bar's height and fixed allowances are added to the
// image. With a tool bar 28 high, a 256 by 128 texture gives 264 by 190. The frame has no resize
// border, so the user cannot drag it to another size.
void WxVFXSpriteSetTexturePreview::FitToTexture(int32 W, int32 H)
{
    const int32 ToolBarHeight = ToolBar ? ToolBar->GetClientSize().y : 0;
    SetSize(W + 8, ToolBarHeight + H + 34);
}

void WxVFXSpriteSetTexturePreview::SetPreviewTitle(const FString& Title)
{
    // Goes through UTF-8 so that Japanese titles survive the change of string type.
    SetTitle(wxString::FromUTF8(Title.ToUtf8()));
}

// Asks the viewport to draw right after Invalidate, rather than waiting for a later paint.
void WxVFXSpriteSetTexturePreview::RefreshViewport()
{
    Invalidate();
    if (ViewportWindow)
        ViewportWindow->Draw();
}

void WxVFXSpriteSetTexturePreview::CaptureMouse(bool bCapture)
{
    if (ViewportWindow)
        ViewportWindow->SetMouseCapture(bCapture);
}

void WxVFXSpriteSetTexturePreview::OnSize(wxSizeEvent& Event)
{
    // Null while the constructor has not yet made the viewport, and again during destruction.
    if (ViewportWindow)
    {
        const wxSize Client = GetClientSize();
        const int32 ToolBarHeight = ToolBar ? ToolBar->GetClientSize().y : 0;
        ViewportWindow->SetSize(0, ToolBarHeight + 2, Client.x, Client.y);
    }
    // Leaves the event to the base class too, which has its own work to do on a resize.
    Event.Skip();
}
