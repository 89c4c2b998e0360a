// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Engine/World.h"
#include "Platform/Editor/Wx/Matinee/WxMatinee.h"

#include "Platform/Editor/EditorMessage.h"

#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxMenus.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Platform/Editor/Wx/WxViewportInputRouter.h"
#include "Platform/Editor/Wx/WxWindowPlace.h"

#include <wx/sizer.h>

namespace
{
// Set by the constructor and cleared by the destructor. It does not own the window; wx deletes the
// frame after Destroy.
WxMatinee* GOpenMatinee = nullptr;

// The string entry whose labels are shown as given when asked.
class WxDlgMatineeStringEntry : public WxDlgGenericStringEntry
{
public:
    explicit WxDlgMatineeStringEntry(wxWindow* Parent) : WxDlgGenericStringEntry(Parent) {}
    int ShowWith(const FString& Title, const FString& Caption, const FString& Default, bool bLocalize)
    {
        return ShowEntry(Title, Caption, Default, bLocalize);
    }
};
} // namespace

// The track view's input: the mouse as every view's, Ctrl, Delete and Enter.
class WxMatinee::FTrackInputRouter : public WxViewportInputRouter
{
public:
    FTrackInputRouter(WxMatinee* InOwner, wxWindow* InView) : WxViewportInputRouter(InView), Owner(InOwner) {}

private:
    FMatineeTrackViewClient* Client() const { return Owner->TrackView.get(); }
    FEditorLevelViewportClient* GetClient() const override { return Client(); }
    bool IsLeftDragging() const override { return Client() && Client()->IsLeftDown(); }
    // Ctrl as the event has it (pressed while another window had the focus too).
    void SyncModifiers(const wxKeyboardState& State) override
    {
        // Sends a key event only when the two states differ, so repeats do not press twice. If
        // Ctrl went down in another window, the client still has it up at the first event here,
        // and one press is sent.
        if (Client() && State.ControlDown() != Client()->IsCtrlDown())
            Send(TEXT("LeftControl"), State.ControlDown() ? EInputEvent::Pressed : EInputEvent::Released);
    }
    void OnKey(wxKeyEvent& Event) override
    {
        const int Code = Event.GetKeyCode();
        const TCHAR* Key = Code == WXK_DELETE                               ? TEXT("Delete")
                           : Code == WXK_RETURN || Code == WXK_NUMPAD_ENTER ? TEXT("Enter")
                                                                            : nullptr;
        // Ctrl passes this test with a null Key: SyncModifiers below does all the work for it.
        // Keys the view does not use go on to wx.
        if (!Client() || (!Key && Code != WXK_CONTROL))
        {
            Event.Skip();
            return;
        }
        // Ctrl is brought up to date first, so the client handles Delete or Enter with the right
        // modifier state.
        SyncModifiers(Event);
        if (Key)
            Send(Key, Event.GetEventType() == wxEVT_KEY_DOWN ? EInputEvent::Pressed : EInputEvent::Released);
    }

    WxMatinee* Owner;
};

FWxGameEventTable& WxMatinee::GameEventRows()
{
    static FWxGameEventTable Table;
    return Table;
}

WxMatinee::WxMatinee(wxWindow* Parent, wxWindowID Id, USeqAct_Interp* InInterp)
    : wxFrame(Parent, Id, ToWx(LocalizeUnrealEd(TEXT("Matinee"))), wxDefaultPosition, wxSize(900, 500)),
      FMatineeEditor(InInterp)
{
    LoadWindowPlace(this, TEXT("Matinee"));
    // The client comes before the window that takes its raw pointer. Its menu callback captures
    // this, which holds because the frame owns the client.
    TrackView = std::make_unique<FMatineeTrackViewClient>(this);
    TrackView->ShowMenu = [this](EMatineeViewMenu Kind) { ShowViewMenu(Kind); };
    TrackWindow = new WxLevelViewportWindow(this, wxID_ANY, TrackView.get());
    TrackWindow->SetName(wxT("MatineeTrackView"));
    TrackRouter = std::make_unique<FTrackInputRouter>(this, TrackWindow);
    TrackWindow->PushEventHandler(TrackRouter.get());
    auto* Sizer = new wxBoxSizer(wxVERTICAL);
    Sizer->Add(TrackWindow, 1, wxEXPAND);
    SetSizer(Sizer);
    RebuildMenuBar();

    Bind(wxEVT_MENU, &WxMatinee::OnCommand, this);
    Bind(wxEVT_UPDATE_UI, &WxMatinee::OnUpdateUI, this);
    Bind(wxEVT_CLOSE_WINDOW, &WxMatinee::OnClose, this);
    GameRows.Install(this, GameEventRows());
    // Set last, so GetOpen does not return a window that is still being built.
    GOpenMatinee = this;
}

// The router is owned by the frame and not by the track window, so it is taken off before the
// children are destroyed. Router and client are released once the window that used them is gone.
WxMatinee::~WxMatinee()
{
    if (GOpenMatinee == this)
        GOpenMatinee = nullptr;
    SaveWindowPlace(this, TEXT("Matinee"));
    if (TrackWindow && TrackRouter)
        TrackWindow->RemoveEventHandler(TrackRouter.get());
    // The view's window goes before its client.
    DestroyChildren();
    TrackWindow = nullptr;
    TrackRouter.reset();
    TrackView.reset();
}

void WxMatinee::RebuildMenuBar()
{
    MenuData = FEditorMenuBar();
    BuildMenuBar(MenuData);
    // SetMenuBar detaches the old bar without deleting it, so it is deleted here. On the first
    // call Old is null and the delete does nothing.
    wxMenuBar* Old = GetMenuBar();
    SetMenuBar(WxMakeMenuBar(MenuData));
    delete Old;
}

bool WxMatinee::PromptString(const FString& Title, const FString& Caption, const FString& Default, bool bLocalize,
                             FString& Out)
{
    WxDlgMatineeStringEntry Dialog(this);
    // On cancel Out is left unchanged.
    if (Dialog.ShowWith(Title, Caption, Default, bLocalize) != wxID_OK)
        return false;
    Out = Dialog.GetEnteredString();
    return true;
}

bool WxMatinee::PromptOpenFile(const FString& Title, const FString& Wildcard, FString& OutPath)
{
    return appEditorFileDialog(false, Title, Wildcard, FString(), OutPath);
}

void WxMatinee::RefreshViews()
{
    if (TrackView)
        TrackView->Invalidate();
    // The window shows its last frame: draw it anew first.
    if (TrackWindow)
    {
        TrackWindow->Draw();
        TrackWindow->Refresh();
    }
}

void WxMatinee::ShowViewMenu(EMatineeViewMenu Kind)
{
    std::unique_ptr<FEditorMenu> Menu = Kind == EMatineeViewMenu::Keys ? MakeKeyMenu() : MakeEmptyAreaMenu();
    if (!Menu || Menu->IsEmpty())
        return;
    std::unique_ptr<wxMenu> Popup(WxMakeMenu(*Menu));
    // The choice arrives as a menu event of this frame and is handled by OnCommand, so nothing is
    // returned here.
    PopupMenu(Popup.get());
}

void WxMatinee::OnCommand(wxCommandEvent& Event)
{
    // A command the editor does not know is skipped, for other handlers to take. After a known one
    // the menu bar and the view are both made anew, since the command may have changed what they
    // show.
    if (!FMatineeEditor::ProcessCommand(Event.GetId()))
    {
        Event.Skip();
        return;
    }
    RebuildMenuBar();
    RefreshViews();
}

void WxMatinee::OnUpdateUI(wxUpdateUIEvent& Event)
{
    bool bChecked = false;
    // Check may be called just for items that can carry a check mark, so both conditions are
    // needed. Other items are left to wx.
    if (GetCommandCheck(Event.GetId(), bChecked) && Event.IsCheckable())
        Event.Check(bChecked);
    else
        Event.Skip();
}

void WxMatinee::OnClose(wxCloseEvent& /*Event*/)
{
    // Closing in the middle of a key drag ends the move first, while the editor and its view still
    // exist.
    if (IsMovingKeys())
        EndMoveSelectedKeys();
    Destroy();
}

WxMatinee* WxMatinee::GetOpen()
{
    return GOpenMatinee;
}

WxMatinee* WxMatinee::OpenForInterp(USeqAct_Interp* Interp)
{
    // The data is tested before the open window, so an action without data is refused even if its
    // window is open. Both refusals show a message, so a caller that gets null has no need to
    // report it again.
    if (!Interp || !Interp->FindInterpDataFromVariable())
    {
        appMsgf(AMT_OK, TEXT("%s"), *LocalizeUnrealEd(TEXT("Error_MatineeActionMustHaveData")));
        return nullptr;
    }
    // One Matinee at a time, as the edit mode is one.
    if (GOpenMatinee)
    {
        if (GOpenMatinee->GetInterp() == Interp)
        {
            GOpenMatinee->Raise();
            return GOpenMatinee;
        }
        appMsgf(AMT_OK, TEXT("%s"), *LocalizeUnrealEd(TEXT("Error_MatineeAlreadyOpen")));
        return nullptr;
    }
    // The caller does not own the frame: it deletes itself after it is closed, so the returned
    // pointer is good only until then.
    auto* Frame = new WxMatinee(WxGetEditorParent(), wxID_ANY, Interp);
    Frame->Show();
    return Frame;
}

bool WxOpenMatinee(USeqAct_Interp* Interp)
{
    return WxMatinee::OpenForInterp(Interp) != nullptr;
}
