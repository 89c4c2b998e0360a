// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Core/Config.h"
#include "Platform/Editor/AnimTreeEditor.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Engine/AnimTree.h"
#include "Platform/Engine/GameViewportClient.h"

#include "Platform/Editor/Wx/WxAnimTreeEditor.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxEventScript.h"
#include "Platform/Editor/Wx/WxMenus.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Platform/Editor/Wx/WxViewportInputRouter.h"
#include <wx/splitter.h>

namespace
{
// The section and its keys are shared by the constructor, which reads them, and SaveConfig, which
// writes them, so a key renamed in one place must be renamed in the other.
const TCHAR* const ConfigSection = TEXT("AnimTreeEditor");
constexpr int32 DefaultSizeX = 900;
constexpr int32 DefaultSizeY = 560;
// Of the default 900 pixels of width, 620 go to the graph, which leaves roughly 280 for the
// property window.
constexpr int32 DefaultSplitterPos = 620;
} // namespace

// The graph view's input: the mouse as every view's, Ctrl, Delete, Z and Y.
class WxAnimTreeEditor::FInputRouter : public WxViewportInputRouter
{
public:
    FInputRouter(WxAnimTreeEditor* InOwner, wxWindow* InView) : WxViewportInputRouter(InView), Owner(InOwner)
    {
    }

private:
    FAnimTreeEdViewportClient* Client() const { return Owner->ViewportClient.get(); }
    FEditorLevelViewportClient* GetClient() const override { return Client(); }
    bool IsLeftDragging() const override { return Client() && Client()->bMouseDown; }

    // The client's Ctrl as the event has it.
    void SyncModifiers(const wxKeyboardState& State) override
    {
        // Sends only on a difference. If Ctrl went down while another window had the focus, the
        // client hears of it here, just before the next key, so Ctrl+Z still arrives as Ctrl and
        // then Z.
        if (Client() && State.ControlDown() != Client()->IsCtrlDown())
            Send(TEXT("LeftControl"), State.ControlDown() ? EInputEvent::Pressed : EInputEvent::Released);
    }
    void OnKey(wxKeyEvent& Event) override
    {
        const int Code = Event.GetKeyCode();
        const bool bDown = Event.GetEventType() == wxEVT_KEY_DOWN;
        if (!Client())
        {
            Event.Skip();
            return;
        }
        // Ctrl's own events are sent straight from the key and return before SyncModifiers, so one
        // key event gives one Send.
        if (Code == WXK_CONTROL)
        {
            Send(TEXT("LeftControl"), bDown ? EInputEvent::Pressed : EInputEvent::Released);
            return;
        }
        SyncModifiers(Event);
        // Key events carry letters as their upper-case codes whether or not Shift is held, so one
        // test per letter is enough.
        const TCHAR* Key = Code == WXK_DELETE ? TEXT("Delete")
                           : Code == 'Z'      ? TEXT("Z")
                           : Code == 'Y'      ? TEXT("Y")
                                              : nullptr;
        // A key the graph has no use for is skipped, which leaves it to the handlers further down
        // the chain.
        if (!Key)
        {
            Event.Skip();
            return;
        }
        Send(Key, bDown ? EInputEvent::Pressed : EInputEvent::Released);
    }

    WxAnimTreeEditor* Owner;
};

// FAnimTreeEditor is constructed before the body runs, so ViewportClient already exists when the
// graph window is made on it.
WxAnimTreeEditor::WxAnimTreeEditor(wxWindow* Parent, wxWindowID Id, UAnimTree* InTree)
    : wxFrame(Parent, Id, wxT("AnimTree Editor"), wxDefaultPosition, wxSize(DefaultSizeX, DefaultSizeY),
              wxDEFAULT_FRAME_STYLE | (Parent ? wxFRAME_FLOAT_ON_PARENT : 0), wxString::FromAscii(FrameName)),
      FAnimTreeEditor(InTree)
{
    if (InTree)
        SetTitle(ToWx(FString(TEXT("AnimTree Editor: ")) + InTree->GetName()));
    int32 X = -1, Y = -1, W = DefaultSizeX, H = DefaultSizeY, SplitterPos = DefaultSplitterPos;
    const FString Ini = GEditorIni;
    // The saved place is used only when all four values are present and the size is positive.
    // Otherwise the default size stays, even if some of the values were read.
    if (GConfig->GetInt(ConfigSection, TEXT("PosX"), X, Ini) &&
        GConfig->GetInt(ConfigSection, TEXT("PosY"), Y, Ini) &&
        GConfig->GetInt(ConfigSection, TEXT("SizeX"), W, Ini) &&
        GConfig->GetInt(ConfigSection, TEXT("SizeY"), H, Ini) && W > 0 && H > 0)
        SetSize(X, Y, W, H);
    GConfig->GetInt(ConfigSection, TEXT("SplitterPos"), SplitterPos, Ini);

    Splitter =
        new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
    GraphViewport = new WxLevelViewportWindow(Splitter, wxID_ANY, ViewportClient.get());
    GraphViewport->SetName(wxString::FromAscii(GraphName));
    // The last argument makes this frame the window's notify hook, so edits come back through
    // NotifyPostChange.
    PropertyWindow = new WxPropertyWindow(Splitter, wxID_ANY, this);
    Splitter->SplitVertically(GraphViewport, PropertyWindow, SplitterPos);
    // A minimum above zero keeps either pane from being dragged shut.
    Splitter->SetMinimumPaneSize(40);
    Router = std::make_unique<FInputRouter>(this, GraphViewport);
    GraphViewport->PushEventHandler(Router.get());

    PropertyWindow->SetObject(InTree, true, false, true);
    Bind(wxEVT_MENU, &WxAnimTreeEditor::OnCommand, this, IDM_ANIMTREE_BREAKALLLINKS,
         IDM_ANIMTREE_NEWNODE_END);
    Bind(wxEVT_CLOSE_WINDOW, &WxAnimTreeEditor::OnClose, this);
}

WxAnimTreeEditor::~WxAnimTreeEditor()
{
    // The order matters. The handler must be off the window before the window goes and before
    // Router frees it. The property window is a child that lives until the wxFrame base is
    // destroyed, after the FNotifyHook part of this object is gone, so its hook is cleared here.
    if (GraphViewport && Router)
        GraphViewport->RemoveEventHandler(Router.get());
    if (PropertyWindow)
        PropertyWindow->SetNotifyHook(nullptr);
    // The view draws the client: it goes before the client does.
    if (GraphViewport)
        GraphViewport->Destroy();
    GraphViewport = nullptr;
}

void WxAnimTreeEditor::RedrawViewport()
{
    FAnimTreeEditor::RedrawViewport();
    if (GraphViewport)
        GraphViewport->Draw();
}

void WxAnimTreeEditor::RefreshPropertyWindow()
{
    FAnimTreeEditor::RefreshPropertyWindow();
    if (PropertyWindow)
        PropertyWindow->Refresh();
}

void WxAnimTreeEditor::ShowMenu(std::shared_ptr<FEditorMenu> Menu)
{
    FAnimTreeEditor::ShowMenu(Menu);
    // The base class sees the menu in every case; a popup would wait for a user while a script is
    // playing.
    if (!Menu || FEditorEventScript::IsAnyRunning())
        return;
    std::unique_ptr<wxMenu> Popup(WxMakeMenu(*Menu));
    // The choice arrives as a menu event of this frame (OnCommand).
    PopupMenu(Popup.get());
}

void WxAnimTreeEditor::SelectionChanged()
{
    if (!PropertyWindow)
        return;
    // With nothing selected the tree itself is shown; with several nodes, the first. Adding B to a
    // selection of A therefore leaves A in the window, without another SetObject.
    UObject* Shown = GetSelectedNodes().empty() ? static_cast<UObject*>(GetAnimTree())
                                                : static_cast<UObject*>(GetSelectedNodes()[0]);
    if (PropertyWindow->GetObject() != Shown)
        PropertyWindow->SetObject(Shown, true, false, true);
}

void WxAnimTreeEditor::NotifyPostChange(void* /*Src*/, FProperty* /*PropertyThatChanged*/)
{
    // The tree is initialised again before drawing, so the graph shows the edited values.
    ReInitAnimTree();
    RedrawViewport();
}

void WxAnimTreeEditor::OnCommand(wxCommandEvent& Event)
{
    if (!OnMenuCommand(Event.GetId()))
        Event.Skip();
}

void WxAnimTreeEditor::SaveConfig()
{
    const wxRect Rect = GetRect();
    const FString Ini = GEditorIni;
    GConfig->SetInt(ConfigSection, TEXT("PosX"), Rect.x, Ini);
    GConfig->SetInt(ConfigSection, TEXT("PosY"), Rect.y, Ini);
    GConfig->SetInt(ConfigSection, TEXT("SizeX"), Rect.width, Ini);
    GConfig->SetInt(ConfigSection, TEXT("SizeY"), Rect.height, Ini);
    GConfig->SetInt(ConfigSection, TEXT("SplitterPos"), Splitter->GetSashPosition(), Ini);
}

void WxAnimTreeEditor::OnClose(wxCloseEvent& /*Event*/)
{
    // The place is read while the frame and splitter still exist. The destructor doesn't save, so
    // a frame destroyed without a close event keeps the earlier values.
    SaveConfig();
    Destroy();
}

WxAnimTreeEditor* WxOpenAnimTreeEditor(UAnimTree* Tree)
{
    // The caller must not delete the frame: closing it destroys it, and the returned pointer is
    // dead from then on.
    auto* Frame = new WxAnimTreeEditor(GetEditorFrame(), wxID_ANY, Tree);
    Frame->Show();
    Frame->RedrawViewport();
    return Frame;
}
