// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/CurveEditor.h"
#include "Platform/Engine/GameViewportClient.h"

#include "Platform/Editor/Wx/WxCurveEditor.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxMenus.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Platform/Editor/Wx/WxViewportInputRouter.h"
#include <wx/dcmemory.h>
#include <wx/scrolbar.h>
#include <wx/toolbar.h>

namespace
{
// The tool bar's pictures: small glyphs drawn here, one per command.
wxBitmap MakeToolBitmap(int32 Command)
{
    // A command without a case below gets the plain background square.
    wxBitmap Bitmap(16, 16, 24);
    wxMemoryDC DC(Bitmap);
    DC.SetBackground(wxBrush(wxColour(236, 236, 236)));
    DC.Clear();
    DC.SetPen(wxPen(wxColour(40, 40, 40), 1));
    DC.SetBrush(*wxTRANSPARENT_BRUSH);
    // Draws from the first point to a tip at the second, for horizontal or vertical lines only.
    // The head's two strokes run three pixels back from the tip: Arrow(8, 8, 2, 8) points left, so
    // D is 3 and they end at (5, 5) and (5, 11).
    const auto Arrow = [&DC](int X0, int Y0, int X1, int Y1)
    {
        DC.DrawLine(X0, Y0, X1, Y1);
        if (Y0 == Y1)
        {
            const int D = X1 > X0 ? -3 : 3;
            DC.DrawLine(X1, Y1, X1 + D, Y1 - 3);
            DC.DrawLine(X1, Y1, X1 + D, Y1 + 3);
        }
        else
        {
            const int D = Y1 > Y0 ? -3 : 3;
            DC.DrawLine(X1, Y1, X1 - 3, Y1 + D);
            DC.DrawLine(X1, Y1, X1 + 3, Y1 + D);
        }
    };
    const auto Curve = [&DC](uint8 Mode)
    {
        DC.SetPen(wxPen(wxColour(200, 80, 0), 2));
        switch (Mode)
        {
            case CIM_Linear:
                DC.DrawLine(2, 13, 13, 2);
                break;
            case CIM_Constant:
                DC.DrawLine(2, 12, 8, 12);
                DC.DrawLine(8, 12, 8, 4);
                DC.DrawLine(8, 4, 14, 4);
                break;
            // The auto, user and break modes share this arch and are told apart by the marks added
            // below: none for auto, a level bar for user, a peaked corner for break.
            default:
                DC.DrawSpline(2, 13, 8, 2, 14, 13);
                break;
        }
        // The thin dark pen is put back for the marks, and for whatever is drawn after Curve
        // returns.
        DC.SetPen(wxPen(wxColour(40, 40, 40), 1));
        if (Mode == CIM_CurveUser)
            DC.DrawLine(4, 3, 12, 3);
        if (Mode == CIM_CurveBreak)
        {
            DC.DrawLine(4, 6, 8, 2);
            DC.DrawLine(8, 2, 12, 6);
        }
    };
    switch (Command)
    {
        case IDM_CURVE_FITHORZ:
            Arrow(8, 8, 2, 8);
            Arrow(8, 8, 14, 8);
            break;
        case IDM_CURVE_FITVERT:
            Arrow(8, 8, 8, 2);
            Arrow(8, 8, 8, 14);
            break;
        case IDM_CURVE_FITVIEW:
            DC.DrawRectangle(2, 2, 12, 12);
            DC.DrawRectangle(5, 5, 6, 6);
            break;
        case IDM_CURVE_ZOOMIN:
        case IDM_CURVE_ZOOMOUT:
            DC.DrawCircle(7, 7, 5);
            DC.DrawLine(11, 11, 15, 15);
            DC.DrawLine(5, 7, 10, 7);
            // Both zoom glyphs have the horizontal stroke, a minus; this vertical one turns it
            // into a plus.
            if (Command == IDM_CURVE_ZOOMIN)
                DC.DrawLine(7, 5, 7, 10);
            break;
        case IDM_CURVE_PANMODE:
            Arrow(8, 8, 2, 8);
            Arrow(8, 8, 14, 8);
            Arrow(8, 8, 8, 2);
            Arrow(8, 8, 8, 14);
            break;
        case IDM_CURVE_ZOOMMODE:
            DC.DrawCircle(7, 7, 5);
            DC.DrawLine(11, 11, 15, 15);
            break;
        case IDM_CURVE_SNAP:
            for (int X = 2; X <= 14; X += 4)
                DC.DrawLine(X, 10, X, 14);
            DC.DrawLine(2, 14, 14, 14);
            DC.DrawRectangle(5, 3, 4, 4);
            break;
        case IDM_CURVE_MODE_AUTO:
            Curve(CIM_CurveAuto);
            break;
        case IDM_CURVE_MODE_USER:
            Curve(CIM_CurveUser);
            break;
        case IDM_CURVE_MODE_BREAK:
            Curve(CIM_CurveBreak);
            break;
        case IDM_CURVE_MODE_LINEAR:
            Curve(CIM_Linear);
            break;
        case IDM_CURVE_MODE_CONSTANT:
            Curve(CIM_Constant);
            break;
        case IDM_CURVE_TAB_CREATE:
            DC.DrawLine(8, 3, 8, 13);
            DC.DrawLine(3, 8, 13, 8);
            break;
        case IDM_CURVE_TAB_DELETE:
            DC.DrawLine(3, 8, 13, 8);
            break;
        case IDM_CURVE_TAB_MENU:
            DC.DrawRectangle(2, 5, 12, 9);
            DC.DrawRectangle(2, 2, 6, 4);
            break;
        default:
            break;
    }
    // The bitmap must be released from the DC before it is handed on, since a bitmap still
    // selected into a memory DC can't be relied on elsewhere.
    DC.SelectObject(wxNullBitmap);
    return Bitmap;
}

// The engine's names of the keys the curve view reads; empty for others.
FName KeyName(int Code)
{
    // wx reports the same code for the left and right key of a pair, so both are passed on under
    // the left key's name.
    switch (Code)
    {
        case WXK_CONTROL:
            return FName(TEXT("LeftControl"));
        case WXK_SHIFT:
            return FName(TEXT("LeftShift"));
        case WXK_ALT:
            return FName(TEXT("LeftAlt"));
        case WXK_DELETE:
            return FName(TEXT("Delete"));
        default:
            break;
    }
    // For these ranges the key code is the character itself, so code 75 becomes the name "K".
    if ((Code >= 'A' && Code <= 'Z') || (Code >= '0' && Code <= '9'))
    {
        const TCHAR Name[2] = {TCHAR(Code), 0};
        return FName(Name);
    }
    return FName();
}
} // namespace

// The curve view's input: the mouse as every view's, the modifiers, Delete,
// letters and digits.
class WxCurveEditor::FInputRouter : public WxViewportInputRouter
{
public:
    FInputRouter(WxCurveEditor* InOwner, wxWindow* InView) : WxViewportInputRouter(InView), Owner(InOwner) {}

private:
    FCurveEdViewportClient* Client() const { return Owner->ViewportClient.get(); }
    FEditorLevelViewportClient* GetClient() const override { return Client(); }
    // The drag state is the client's own bMouseDown, so the router keeps no second copy that could
    // disagree with it.
    bool IsLeftDragging() const override { return Client() && Client()->bMouseDown; }

    // The client's modifiers as the event has them (a modifier pressed
    // while another window had the focus still counts).
    void SyncModifiers(const wxKeyboardState& State) override
    {
        FCurveEdViewportClient* C = Client();
        if (!C)
            return;
        // Each row pairs what the event says with what the client believes; only rows that differ
        // send anything.
        const struct
        {
            bool bDown, bHeld;
            const TCHAR* Key;
        } Mods[] = {
            {State.ControlDown(), C->IsCtrlDown(), TEXT("LeftControl")},
            {State.ShiftDown(), C->IsShiftDown(), TEXT("LeftShift")},
            {State.AltDown(), C->IsAltDown(), TEXT("LeftAlt")},
        };
        for (const auto& M : Mods)
            if (M.bDown != M.bHeld)
            {
                if (M.bDown)
                    Send(M.Key, EInputEvent::Pressed);
                else
                {
                    // Either key of the pair counts: let go of both.
                    Send(M.Key, EInputEvent::Released);
                    // Mid(4) drops "Left", so "LeftControl" becomes "RightControl". All three
                    // names in the table must keep that prefix for this to work.
                    const FString Right = FString(TEXT("Right")) + FString(M.Key).Mid(4);
                    Send(*Right, EInputEvent::Released);
                }
            }
    }
    void OnKey(wxKeyEvent& Event) override
    {
        const int Code = Event.GetKeyCode();
        const FName Key = KeyName(Code);
        // Keys without a name here are skipped, so other handlers still get them.
        if (!Client() || Key == FName())
        {
            Event.Skip();
            return;
        }
        // The modifiers are brought up to date before an ordinary key, so that the client judges a
        // shortcut by the right state. A modifier's own event is itself the change and needs no
        // sync.
        if (Code != WXK_CONTROL && Code != WXK_SHIFT && Code != WXK_ALT)
            SyncModifiers(Event);
        const bool bDown = Event.GetEventType() == wxEVT_KEY_DOWN;
        // A held key repeats its key-down event; the client already has it down, so the repeats
        // are swallowed. Releases always go through.
        if (bDown && Client()->IsKeyDown(Key))
            return; // auto-repeat
        Client()->InputKey(&InputViewport, 0, Key, bDown ? EInputEvent::Pressed : EInputEvent::Released);
    }

    WxCurveEditor* Owner;
};

// The FCurveEditor base is built before the body, so ViewportClient is there for
// CreateViewportWindow. The children get their final places from LayoutChildren on the first size
// event.
WxCurveEditor::WxCurveEditor(wxWindow* Parent, wxWindowID Id, UInterpCurveEdSetup* InEdSetup,
                             FCurveEdNotifyInterface* InNotify)
    : wxPanel(Parent, Id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      FCurveEditor(InEdSetup, InNotify)
{
    ToolBar = new wxToolBar(this, wxID_ANY, wxPoint(0, 0), wxSize(-1, ToolBarHeight),
                            wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    ToolBar->SetToolBitmapSize(wxSize(16, 16));
    // The localized text serves as both label and tooltip, and the command id also picks the
    // picture, so a new tool needs a case in MakeToolBitmap as well.
    const auto Tool = [this](int32 Command, const TCHAR* Help, wxItemKind Kind = wxITEM_NORMAL)
    {
        const wxString Text = ToWx(LocalizeUnrealEd(Help));
        ToolBar->AddTool(Command, Text, MakeToolBitmap(Command), Text, Kind);
    };
    Tool(IDM_CURVE_FITHORZ, TEXT("FitHorizontally"));
    Tool(IDM_CURVE_FITVERT, TEXT("FitVertically"));
    Tool(IDM_CURVE_FITVIEW, TEXT("FitViewToAll"));
    Tool(IDM_CURVE_ZOOMIN, TEXT("ZoomIn"));
    Tool(IDM_CURVE_ZOOMOUT, TEXT("ZoomOut"));
    ToolBar->AddSeparator();
    // Neighbouring radio tools form one group, so pressing one releases the other. The separators
    // on both sides keep the group to these two.
    Tool(IDM_CURVE_PANMODE, TEXT("PanMode"), wxITEM_RADIO);
    Tool(IDM_CURVE_ZOOMMODE, TEXT("ZoomMode"), wxITEM_RADIO);
    ToolBar->AddSeparator();
    Tool(IDM_CURVE_SNAP, TEXT("SnapToFrames"), wxITEM_CHECK);
    ToolBar->AddSeparator();
    Tool(IDM_CURVE_MODE_AUTO, TEXT("CurveAuto"));
    Tool(IDM_CURVE_MODE_USER, TEXT("CurveUser"));
    Tool(IDM_CURVE_MODE_BREAK, TEXT("CurveBreak"));
    Tool(IDM_CURVE_MODE_LINEAR, TEXT("Linear"));
    Tool(IDM_CURVE_MODE_CONSTANT, TEXT("Constant"));
    ToolBar->AddSeparator();
    Tool(IDM_CURVE_TAB_MENU, TEXT("Tabs"));
    Tool(IDM_CURVE_TAB_CREATE, TEXT("CreateTab"));
    Tool(IDM_CURVE_TAB_DELETE, TEXT("DeleteTab"));
    // Realize must follow the last AddTool, or the added tools don't appear.
    ToolBar->Realize();

    ScrollBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    CreateViewportWindow();

    Bind(wxEVT_SIZE, &WxCurveEditor::OnSize, this);
    // Tool clicks and popup menu choices are the same event type, so this one binding serves both.
    // A command id outside the range never reaches OnCommand.
    Bind(wxEVT_MENU, &WxCurveEditor::OnCommand, this, IDM_CURVE_REMOVECURVE, IDM_CURVE_TAB_LAST);
    // The scroll events are bound one by one to the same handler. Thumb tracking makes the labels
    // move during a drag, not just at its end.
    ScrollBar->Bind(wxEVT_SCROLL_CHANGED, &WxCurveEditor::OnScroll, this);
    ScrollBar->Bind(wxEVT_SCROLL_THUMBTRACK, &WxCurveEditor::OnScroll, this);
    ScrollBar->Bind(wxEVT_SCROLL_LINEUP, &WxCurveEditor::OnScroll, this);
    ScrollBar->Bind(wxEVT_SCROLL_LINEDOWN, &WxCurveEditor::OnScroll, this);
    ScrollBar->Bind(wxEVT_SCROLL_PAGEUP, &WxCurveEditor::OnScroll, this);
    ScrollBar->Bind(wxEVT_SCROLL_PAGEDOWN, &WxCurveEditor::OnScroll, this);
    // Sets the buttons from the editor's flags, as the tools were added without any state.
    UpdateToolBar();
}

WxCurveEditor::~WxCurveEditor()
{
    // The handler comes off before Router frees it. The window is destroyed here and not left to
    // the wxPanel base, which is torn down only after FCurveEditor and its client.
    if (CurveViewport && Router)
        CurveViewport->RemoveEventHandler(Router.get());
    // The view window draws the client: it goes before the client does.
    if (CurveViewport)
        CurveViewport->Destroy();
    CurveViewport = nullptr;
}

void WxCurveEditor::CreateViewportWindow()
{
    CurveViewport = new WxLevelViewportWindow(this, wxID_ANY, ViewportClient.get());
    // Assigning frees any earlier router, so that one must already be off its window.
    // SetViewportClient takes care of this before it calls here.
    Router = std::make_unique<FInputRouter>(this, CurveViewport);
    CurveViewport->PushEventHandler(Router.get());
}

void WxCurveEditor::SetViewportClient(std::unique_ptr<FCurveEdViewportClient> NewClient)
{
    // The old window holds a plain pointer to the old client, so it must go before the client is
    // replaced. Its handler is taken off first, because a window must not be destroyed with a
    // pushed handler still on it.
    if (CurveViewport)
    {
        CurveViewport->RemoveEventHandler(Router.get());
        CurveViewport->Destroy();
        CurveViewport = nullptr;
    }
    Router.reset();
    ViewportClient = std::move(NewClient);
    CreateViewportWindow();
    // The new window has no proper place yet; without this it would wait for the next resize of
    // the panel.
    LayoutChildren();
    Redraw();
}

void WxCurveEditor::LayoutChildren()
{
    // The tool bar spans the top, the scroll bar takes the left edge and the view gets the rest.
    // In an 800 by 400 panel with, say, a bar height of 30 and a scroll bar 16 wide, the view sits
    // at (16, 30) and measures 784 by 370. The Max calls stop a very small panel from giving
    // negative sizes.
    const wxSize Size = GetClientSize();
    const int Top = ToolBar ? ToolBarHeight : 0;
    if (ToolBar)
        ToolBar->SetSize(0, 0, Size.x, ToolBarHeight);
    const int Left = ScrollBar ? ScrollBar->GetBestSize().x : 0;
    if (ScrollBar)
        ScrollBar->SetSize(0, Top, Left, Max(Size.y - Top, 0));
    if (CurveViewport)
        CurveViewport->SetSize(Left, Top, Max(Size.x - Left, 0), Max(Size.y - Top, 0));
    // Comes last because the scroll range depends on the height the view has just been given.
    UpdateScrollBar();
}

void WxCurveEditor::OnSize(wxSizeEvent& Event)
{
    LayoutChildren();
    // Skipping lets wx do its own size handling as well.
    Event.Skip();
}

void WxCurveEditor::UpdateToolBar()
{
    if (!ToolBar)
        return;
    // Both radio tools are set from the one flag. ToggleTool sends no command event, so this can't
    // loop back into OnCommand.
    ToolBar->ToggleTool(IDM_CURVE_ZOOMMODE, bZoomMode);
    ToolBar->ToggleTool(IDM_CURVE_PANMODE, !bZoomMode);
    ToolBar->ToggleTool(IDM_CURVE_SNAP, bSnapEnabled);
    // The last remaining tab can't be deleted, and without a setup the tool is off too.
    ToolBar->EnableTool(IDM_CURVE_TAB_DELETE, EdSetup && EdSetup->Tabs.size() > 1);
}

void WxCurveEditor::UpdateScrollBar()
{
    if (!ScrollBar || !CurveViewport)
        return;
    // Positions are in pixels. With a view 300 high and 20 curves of, say, 36 pixels each, Total
    // is 720 and the offset may run from 0 to 420. With 5 curves the labels need only 180, so
    // Total is raised to Page and the offset falls back to 0.
    const int32 Page = Max(CurveViewport->GetClientSize().y, 1);
    const int32 Total = Max(NumCurves() * LabelEntryHeight, Page);
    // Removing curves or enlarging the view can leave the old offset past the end; the clamp pulls
    // it back before the bar shows it.
    LabelScrollOffset = Clamp(LabelScrollOffset, 0, Total - Page);
    ScrollBar->SetScrollbar(LabelScrollOffset, Page, Total, Page);
}

void WxCurveEditor::OnScroll(wxScrollEvent& Event)
{
    // The bar already holds the new position, so only the offset is stored and the view redrawn.
    LabelScrollOffset = Max(Event.GetPosition(), 0);
    Redraw();
}

void WxCurveEditor::OnCommand(wxCommandEvent& Event)
{
    // A command that OnMenuCommand doesn't take is passed on to the parent windows.
    if (!OnMenuCommand(Event.GetId()))
        Event.Skip();
}

void WxCurveEditor::RedrawViewport()
{
    FCurveEditor::RedrawViewport();
    // The window is null while SetViewportClient swaps it.
    if (CurveViewport)
        CurveViewport->Draw();
}

void WxCurveEditor::ShowMenu(std::shared_ptr<FEditorMenu> Menu)
{
    FCurveEditor::ShowMenu(Menu);
    if (!Menu)
        return;
    // PopupMenu returns only once the menu is closed, so the local pointer can own the menu.
    std::unique_ptr<wxMenu> Popup(WxMakeMenu(*Menu));
    // The choice arrives as a menu event of this panel (OnCommand).
    PopupMenu(Popup.get());
}

bool WxCurveEditor::GetStringFromUser(const FString& Title, const FString& Caption, const FString& Default,
                                      FString& OutText)
{
    WxDlgGenericStringEntry Dialog(this);
    // On cancel OutText is left untouched, so callers must check the result before using it.
    if (Dialog.Show(Title, Caption, Default) != wxID_OK)
        return false;
    OutText = Dialog.GetEnteredString();
    return true;
}

void WxCurveEditor::SetZoomMode(bool bInZoomMode)
{
    FCurveEditor::SetZoomMode(bInZoomMode);
    // As an override, this keeps the two radio buttons right however the mode was changed, not
    // just after a click on them.
    UpdateToolBar();
}

bool WxCurveEditor::OnMenuCommand(int32 Command)
{
    // A command that was taken may have changed the tabs, the snapping or the number of curves, so
    // the buttons and the scroll range are worked out again. One that wasn't taken leaves both
    // alone.
    const bool bTaken = FCurveEditor::OnMenuCommand(Command);
    if (bTaken)
    {
        UpdateToolBar();
        UpdateScrollBar();
    }
    return bTaken;
}
