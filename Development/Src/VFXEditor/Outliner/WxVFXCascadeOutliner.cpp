// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Core/Config.h"
#include "Platform/Editor/PropertyEdit.h"
#include "Platform/Editor/Transactor.h"
#include "Platform/Editor/Wx/WxWindowPlace.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Development/Src/VFXEditor/Outliner/WxVFXCascadeOutliner.h"
#include "Development/Src/VFXEditor/Cascade/WxVFXCascade.h"
#include "Platform/Editor/Wx/WxCurveEditor.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxMenus.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Platform/Editor/Wx/WxViewportInputRouter.h"

#include <wx/combobox.h>
#include <wx/propgrid/propgrid.h>
#include <wx/scrolbar.h>
#include <wx/slider.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

namespace
{
// Section shared by ReadSash and the frame's destructor; both must use the same name, or the saved
// pane positions are not found at the next start.
const TCHAR* const OutlinerSection = TEXT("WxVFXCascadeOutliner");

struct FSashKey
{
    const TCHAR* Key;
    int32 Default;
};
// Despite its name, SashTop is the position of MainSplitter's vertical split between the left and
// right halves. SashLeft and SashRight are the horizontal splits inside those halves.
constexpr FSashKey SashTop{TEXT("SashPosTOP"), 200};
constexpr FSashKey SashLeft{TEXT("SashPosL"), 100};
constexpr FSashKey SashRight{TEXT("SashPosR"), 200};

// Gives the stored position, or the default when there is no config or the key cannot be read. The
// default is assigned again after a failed read so that the result does not depend on what GetInt
// left in Value.
int32 ReadSash(const FSashKey& Sash)
{
    int32 Value = Sash.Default;
    if (GConfig && !GConfig->GetInt(OutlinerSection, Sash.Key, Value, GEditorIni))
        Value = Sash.Default;
    return Value;
}
} // namespace

// ---- The time line window ----

// The time line view's input: the mouse as every view's (with the middle
// button), the modifiers, Delete, C and V.
class WxCascadeTimeLineEditor::FInputRouter : public WxViewportInputRouter
{
public:
    FInputRouter(WxCascadeTimeLineEditor* InOwner, wxWindow* InView) : WxViewportInputRouter(InView), Owner(InOwner)
    {
        // Press and release share one handler, which tells them apart by the event type.
        Bind(wxEVT_MIDDLE_DOWN, &FInputRouter::OnMiddle, this);
        Bind(wxEVT_MIDDLE_UP, &FInputRouter::OnMiddle, this);
    }

private:
    FCascadeTimeLineEdViewportClient* Client() const { return Owner->ViewportClient.get(); }
    FEditorLevelViewportClient* GetClient() const override { return Client(); }
    bool IsLeftDragging() const override { return Client() && Client()->bMouseDown; }
    void SyncModifiers(const wxKeyboardState& State) override
    {
        if (FCascadeTimeLineEdViewportClient* C = Client())
            SendModifierChanges(State, C->IsCtrlDown(), C->IsAltDown());
    }
    void OnKey(wxKeyEvent& Event) override
    {
        // Key down and key up events carry the upper-case letter whatever the state of Shift, so
        // testing 'C' and 'V' covers both cases.
        const int Code = Event.GetKeyCode();
        const TCHAR* Key = Code == WXK_DELETE ? TEXT("Delete")
                           : Code == 'C'      ? TEXT("C")
                           : Code == 'V'      ? TEXT("V")
                                              : nullptr;
        // Runs before the key is looked up, so that Ctrl or Alt pressed alone, which has no entry
        // in the table above, still updates the client's modifiers.
        SyncModifiers(Event);
        if (!Key || !Client())
        {
            // Skipping hands an unused key back to wx for its normal processing. The three handled
            // keys are not skipped and stop here.
            Event.Skip();
            return;
        }
        Send(Key, Event.GetEventType() == wxEVT_KEY_DOWN ? EInputEvent::Pressed : EInputEvent::Released);
    }
    void OnMiddle(wxMouseEvent& Event)
    {
        const wxSize Size = View->GetClientSize();
        // Size and position are stored before the button is sent, so a client that asks the
        // viewport for the mouse while handling the press gets this event's coordinates.
        InputViewport.SetSize(Size.x, Size.y);
        InputViewport.SetMousePosition(Event.GetX(), Event.GetY());
        Send(TEXT("MiddleMouseButton"),
             Event.GetEventType() == wxEVT_MIDDLE_DOWN ? EInputEvent::Pressed : EInputEvent::Released);
    }

    WxCascadeTimeLineEditor* Owner;
};

WxCascadeTimeLineEditor::WxCascadeTimeLineEditor(wxWindow* Parent, wxWindowID Id, WxVFXCascade* InCascade,
                                                 WxVFXCascadeOutliner* InOutliner, WxCurveEditor* InCurveEditor)
    : wxWindow(Parent, Id),
      FCascadeTimeLineEditor(InCascade, InOutliner, InCurveEditor),
      OutlinerFrame(InOutliner)
{
    ViewportWindow = new WxLevelViewportWindow(this, wxID_ANY, ViewportClient.get());
    Router = std::make_unique<FInputRouter>(this, ViewportWindow);
    // From here on the router sees the view's events before the view does. The unique_ptr keeps
    // ownership, so the handler has to be popped, not deleted, by the destructor.
    ViewportWindow->PushEventHandler(Router.get());
    ScrollPos = 0;
    ScrollBar = new wxScrollBar(this, CascadeTimeLine::ScrollBarId, wxPoint(0, 0),
                                wxSize(-1, GetClientSize().y), wxSB_VERTICAL);
    ScrollBar->SetThumbPosition(0);
    // Starting values until the first scroll or SetScrollbar call: a thumb of 36 in a range of 72
    // shows half of the range.
    ScrollBar->SetScrollbar(ScrollPos, 36, 72, 36, true);
    Bind(wxEVT_SIZE, &WxCascadeTimeLineEditor::OnSize, this);
    // Scroll events are command events and travel from the scroll bar up to this parent, so they
    // can be bound here.
    for (const wxEventTypeTag<wxScrollEvent>& Type :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        Bind(Type, &WxCascadeTimeLineEditor::OnScroll, this);
    Bind(wxEVT_MOUSEWHEEL, &WxCascadeTimeLineEditor::OnMouseWheel, this);
    // Places the scroll bar and the view at once instead of waiting for the first size event from
    // wx.
    wxSizeEvent Size(GetSize());
    OnSize(Size);
    SelectedEmitter = nullptr;
    SelectedLODLevel = nullptr;
    SelectedModule = nullptr;
    BarDragMode = 0;
}

WxCascadeTimeLineEditor::~WxCascadeTimeLineEditor()
{
    // wx requires pushed handlers to be gone before their window is destroyed. The false argument
    // keeps wx from deleting the router, which the unique_ptr will delete.
    if (ViewportWindow)
        ViewportWindow->PopEventHandler(false);
    // The view holds a raw pointer to ViewportClient, which belongs to the FCascadeTimeLineEditor
    // base. That base is destroyed before wxWindow, so leaving the children to wxWindow's
    // destructor would let the view outlive its client.
    DestroyChildren();
    ViewportWindow = nullptr;
}

void WxCascadeTimeLineEditor::OnSize(wxSizeEvent& /*Event*/)
{
    PlaceScrollBarAndViewport(this, ScrollBar, ViewportWindow);
    if (ViewportWindow)
        ViewportWindow->Draw();
}

void WxCascadeTimeLineEditor::OnScroll(wxScrollEvent& Event)
{
    // The position is taken over just from a real scroll bar; for another sender the bar is merely
    // set up again from the old ScrollPos.
    if (dynamic_cast<wxScrollBar*>(Event.GetEventObject()))
    {
        ScrollPos = Event.GetPosition();
        RefreshViewport();
    }
    // Each row takes 20 units and the thumb is one row high. With 5 rows the range is 100, so the
    // position runs from 0 to 80.
    if (ScrollBar)
        ScrollBar->SetScrollbar(ScrollPos, 20, 20 * CountRows(), 20, true);
}

void WxCascadeTimeLineEditor::OnMouseWheel(wxMouseEvent& Event)
{
    // The two factors are reciprocals (1.2 * 0.8333333 is about 1), so a notch up and a notch down
    // cancel out.
    Zoom(Event.GetWheelRotation() > 0 ? 1.2f : 0.8333333f);
}

void WxCascadeTimeLineEditor::RefreshViewport()
{
    if (ViewportClient)
        ViewportClient->Invalidate();
    if (ViewportWindow)
        ViewportWindow->Draw();
}

void WxCascadeTimeLineEditor::SetScrollbar(int32 Position, int32 ThumbSize, int32 Range, int32 PageSize)
{
    if (ScrollBar)
        ScrollBar->SetScrollbar(Position, ThumbSize, Range, PageSize, true);
}

void WxCascadeTimeLineEditor::CaptureMouse(bool bCapture)
{
    if (ViewportWindow)
        ViewportWindow->SetMouseCapture(bCapture);
}

void WxCascadeTimeLineEditor::ShowTreeMenu()
{
    // The base class runs first, and the menu is built after it from the edit target as it then
    // stands. PopupMenu returns once the menu is closed, so the menu can live on the stack, and
    // its commands go to the handlers bound on the frame.
    FCascadeTimeLineEditor::ShowTreeMenu();
    if (!OutlinerFrame)
        return;
    wxVFXCascadeOutlinerTreeMenu Menu(OutlinerFrame);
    OutlinerFrame->PopupMenu(&Menu);
}

// ---- Menu bar, tool bar, tree menu ----

WxVFXCascadeOutlinerMenuBar::WxVFXCascadeOutlinerMenuBar(WxVFXCascadeOutliner* InOutliner) : Outliner(InOutliner)
{
    Append(new wxMenu(), ToWx(LocalizeCascade(TEXT("Edit"))));
}

WxVFXCascadeOutlinerToolBar::WxVFXCascadeOutlinerToolBar(wxWindow* Parent, wxWindowID Id,
                                                         WxVFXCascadeOutliner* InOutliner)
    : wxToolBar(Parent, Id, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL),
      Outliner(InOutliner)
{
    for (const FVFXOutlinerToolItem& Item : GetVFXOutlinerToolItems())
    {
        if (Item.Id < 0)
        {
            AddSeparator();
            continue;
        }
        wxBitmap Bitmap = WxLoadEditorBitmap(FString::FromUtf8(Item.Bitmap));
        // A bitmap that fails to load is replaced by a blank one of 16 by 16, so the tool keeps
        // its place and stays clickable.
        if (!Bitmap.IsOk())
            Bitmap = wxBitmap(16, 16);
        AddTool(Item.Id, wxString(), Bitmap, ToWx(FString(Item.ToolTip)));
    }
    // wx lays out the added tools in Realize, so it has to follow the last AddTool.
    Realize();
    // Tool clicks arrive as menu events. They are bound on the tool bar itself because its ids
    // overlap those of the tree menu: 2 is both IDM_OUTLINER_TOOL_SPRITE and
    // IDM_OUTLINER_TREE_VFX. Handled here, a click does not travel up to the frame and run the
    // tree command.
    for (const FVFXOutlinerToolItem& Item : GetVFXOutlinerToolItems())
        if (Item.Id >= 0)
            Bind(wxEVT_MENU, &WxVFXCascadeOutlinerToolBar::OnToolClicked, this, Item.Id);
}

void WxVFXCascadeOutlinerToolBar::OnToolClicked(wxCommandEvent& Event)
{
    if (Outliner)
        Outliner->OnToolClicked(Event.GetId());
}

wxVFXCascadeOutlinerTreeMenu::wxVFXCascadeOutlinerTreeMenu(WxVFXCascadeOutliner* InOutliner)
{
    if (!InOutliner)
        return;
    // The local pointer keeps the menu description alive while its items are walked. Without an
    // outliner the menu stays empty.
    const std::shared_ptr<FEditorMenu> Items = InOutliner->BuildTreeMenu();
    for (const FEditorMenuItem& Item : Items->GetItems())
    {
        // A SubMenu item that has no menu behind it falls through to the last branch and becomes a
        // plain item.
        if (Item.Kind == EEditorMenuItemKind::SubMenu && Item.SubMenu)
            Append(Item.Id, ToWx(Item.Label), WxMakeMenu(*Item.SubMenu));
        else if (Item.Kind == EEditorMenuItemKind::Check)
            AppendCheckItem(Item.Id, ToWx(Item.Label))->Check(Item.bChecked);
        else
            Append(Item.Id, ToWx(Item.Label));
    }
}

// ---- The frame ----

WxVFXCascadeOutliner::WxVFXCascadeOutliner(WxVFXCascade* InCascade, wxWindowID Id)
    : wxFrame(InCascade, Id, wxT("VFX Outliner"), wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxCLIP_CHILDREN | wxFRAME_FLOAT_ON_PARENT |
                  wxFRAME_NO_TASKBAR),
      FVFXCascadeOutlinerCore(InCascade),
      CascadeFrame(InCascade)
{
    // Points at the particle editor's own flag, so the outliner core shares its value and holds no
    // copy.
    LoopReleased = InCascade ? &InCascade->bLoopReleased : nullptr;
    MenuBar = new WxVFXCascadeOutlinerMenuBar(this);
    SetMenuBar(MenuBar);

    MainSplitter = new wxSplitterWindow(this, wxID_ANY, wxPoint(0, 32), wxSize(500, 600), wxSP_3D, wxT("splitter"));
    MainSplitter->SetMinimumPaneSize(20);
    LeftSplitter = new wxSplitterWindow(MainSplitter, wxID_ANY, wxPoint(0, 0), wxSize(250, 600), wxSP_3D, wxT("splitter"));
    RightSplitter = new wxSplitterWindow(MainSplitter, wxID_ANY, wxPoint(0, 0), wxSize(250, 600), wxSP_3D, wxT("splitter"));

    PropertyWindow = new WxPropertyWindow(LeftSplitter, wxID_ANY, this);
    if (InCascade && InCascade->PartSysComp)
        PropertyWindow->SetObject(InCascade->PartSysComp, true, false, true);
    ToolPanel = new wxWindow(LeftSplitter, wxID_ANY);
    OutlinerToolBar = new WxVFXCascadeOutlinerToolBar(ToolPanel, wxID_ANY, this);

    UParticleSystem* System = InCascade ? InCascade->PartSys : nullptr;
    // The curve pane has to exist before the time line, whose constructor takes it. The link back
    // to the time line's client can be made only after both exist.
    CurveEditorWindow =
        new WxCurveCascadeEditor(RightSplitter, wxID_ANY, System ? System->CurveEdSetup : nullptr, this, InCascade);
    TimeLineWindow = new WxCascadeTimeLineEditor(RightSplitter, wxID_ANY, InCascade, this, CurveEditorWindow);
    // The curve pane follows the time line's range.
    CurveEditorWindow->SetLinkedViewportClient(TimeLineWindow->ViewportClient.get());
    // The core and the curve pane's owner interface reach the panes through these base pointers,
    // which are null until now.
    TimeLine = TimeLineWindow;
    CurveEditor = CurveEditorWindow;

    RestoreWindowPlace(this, TEXT("WxVFXCascadeOutliner"), 128, 128, 500, 600);
    CascadeToolBar = new WxVFXCascadeToolBar(InCascade, wxID_ANY, this);
    SetToolBar(CascadeToolBar);
    // The splits follow the frame's final layout, and the panes' own best
    // sizes (the tool bar's width) do not push the stored positions aside.
    Layout();
    for (wxWindow* Pane : {static_cast<wxWindow*>(ToolPanel), static_cast<wxWindow*>(PropertyWindow),
                           static_cast<wxWindow*>(LeftSplitter), static_cast<wxWindow*>(RightSplitter),
                           static_cast<wxWindow*>(TimeLineWindow), static_cast<wxWindow*>(CurveEditorWindow)})
        Pane->SetMinSize(wxSize(20, 20));
    // With nothing stored, the tool panel gets a height of 100, the time line a height of 200 and
    // the left half a width of 200.
    LeftSplitter->SplitHorizontally(ToolPanel, PropertyWindow, ReadSash(SashLeft));
    RightSplitter->SplitHorizontally(TimeLineWindow, CurveEditorWindow, ReadSash(SashRight));
    MainSplitter->SplitVertically(LeftSplitter, RightSplitter, ReadSash(SashTop));
    if (InCascade)
        InCascade->UpdateLODControls();
    FillLODCombo();

    Bind(wxEVT_CLOSE_WINDOW, &WxVFXCascadeOutliner::OnClose, this);
    // These are the values of EVFXOutlinerTreeCommand. A command added to that enum must be added
    // here too, or its menu item does nothing in this frame.
    for (int32 CommandId : {1, 3, 4, 5, 6, 7, 2, 8, 9, 10})
        Bind(wxEVT_MENU, &WxVFXCascadeOutliner::OnTreeMenuCommand, this, CommandId);
    // Binds a whole id range with both ends included, so module items up to offset 64 reach
    // OnCascadeCommand.
    Bind(wxEVT_MENU, &WxVFXCascadeOutliner::OnCascadeCommand, this, IDM_CASCADE_RENAME_EMITTER,
         IDM_CASCADE_MODULE_SUBMENU_START + 64);
    // The first event comes when a slider move ends, the second repeatedly during a drag, so the
    // LOD level follows the thumb.
    Bind(wxEVT_SCROLL_CHANGED, &WxVFXCascadeOutliner::OnLODSlider, this, IDM_CASCADE_LOD_SLIDER);
    Bind(wxEVT_SCROLL_THUMBTRACK, &WxVFXCascadeOutliner::OnLODSlider, this, IDM_CASCADE_LOD_SLIDER);
}

WxVFXCascadeOutliner::~WxVFXCascadeOutliner()
{
    if (GConfig)
    {
        // The sash positions must be read while the splitters exist, so before DestroyChildren
        // below.
        GConfig->SetInt(OutlinerSection, SashTop.Key, MainSplitter->GetSashPosition(), GEditorIni);
        GConfig->SetInt(OutlinerSection, SashLeft.Key, LeftSplitter->GetSashPosition(), GEditorIni);
        GConfig->SetInt(OutlinerSection, SashRight.Key, RightSplitter->GetSashPosition(), GEditorIni);
        GConfig->Flush(false, GEditorIni);
    }
    SaveWindowPlace(this, TEXT("WxVFXCascadeOutliner"));
    // The property window was given this frame as its notify hook. Clearing it keeps the window
    // from calling into a frame that is being torn down.
    if (PropertyWindow)
        PropertyWindow->SetNotifyHook(nullptr);
    TimeLine = nullptr;
    CurveEditor = nullptr;
    // The pane outlives this part of the outliner.
    if (CurveEditorWindow)
        CurveEditorWindow->Outliner = nullptr;
    // Destroys the panes while the members and the other bases are intact. wxFrame is the first
    // base and so the last destroyed; its destructor would remove the panes after the core and the
    // owner interface they point to.
    DestroyChildren();
}

void WxVFXCascadeOutliner::OnClose(wxCloseEvent& /*Event*/)
{
    // The particle editor owns the outliner: closing asks it to close.
    if (WxVFXCascade* Frame = CascadeFrame)
    {
        // Cleared before the call, so a close event that arrives while the particle editor is
        // closing finds null and does nothing.
        CascadeFrame = nullptr;
        Frame->Close(false);
    }
}

void WxVFXCascadeOutliner::OnTreeMenuCommand(wxCommandEvent& Event)
{
    // This method hides the core's method of the same name, hence the qualified call.
    FVFXCascadeOutlinerCore::OnTreeMenuCommand(Event.GetId(), Event.IsChecked());
}

void WxVFXCascadeOutliner::OnCascadeCommand(wxCommandEvent& Event)
{
    if (Cascade)
        Cascade->ProcessCascadeCommand(Event.GetId(), Event.IsChecked());
    RefreshTimeLine();
}

void WxVFXCascadeOutliner::OnLODSlider(wxScrollEvent& Event)
{
    if (!Cascade)
        return;
    Cascade->SetCurrentLODIndex(Event.GetPosition());
    // Selects the same emitter and module again, so that the particle editor's selection handling
    // runs with the new LOD level in force.
    Cascade->SetSelection(Cascade->SelectedEmitter, Cascade->SelectedModule);
    SyncLODCombo();
    RefreshTimeLine();
}

void WxVFXCascadeOutliner::NotifyDestroy(void* /*Src*/) {}

void WxVFXCascadeOutliner::NotifyPreChange(void* Src, FProperty* PropertyAboutToChange)
{
    if (Cascade)
        Cascade->NotifyPreChange(Src, PropertyAboutToChange);
}

void WxVFXCascadeOutliner::NotifyPostChange(void* Src, FProperty* PropertyThatChanged)
{
    if (Cascade)
        Cascade->NotifyPostChange(Src, PropertyThatChanged);
    // Redrawn after the particle editor has handled the edit, so the time line shows the outcome.
    RefreshTimeLine();
}

void WxVFXCascadeOutliner::NotifyExec(void* Src, const TCHAR* Cmd)
{
    if (Cascade)
        Cascade->NotifyExec(Src, Cmd);
}

void WxVFXCascadeOutliner::FillLODCombo()
{
    wxComboBox* Combo = CascadeToolBar ? CascadeToolBar->LODCombo : nullptr;
    if (!Combo)
        return;
    Combo->Clear();
    for (const FString& Entry : BuildLODComboEntries())
        Combo->Append(ToWx(Entry));
    // Clear dropped the selection and Append does not set one, so it is restored from the current
    // LOD level.
    SyncLODCombo();
}

void WxVFXCascadeOutliner::SyncLODCombo()
{
    wxComboBox* Combo = CascadeToolBar ? CascadeToolBar->LODCombo : nullptr;
    if (!Combo || !Cascade)
        return;
    const int32 V = Cascade->GetCurrentLODIndex();
    // The texts are read back from the combo box, so the index found fits what it shows even if
    // the LOD levels have changed since it was filled.
    TArray<FString> Entries;
    for (unsigned int I = 0; I < Combo->GetCount(); ++I)
        Entries.push_back(FromWx(Combo->GetString(I)));
    // FindLODComboEntry answers 0 when nothing matches, and 0 is a valid index only in a combo box
    // with entries.
    if (!Entries.empty())
        Combo->SetSelection(FindLODComboEntry(Entries, V));
    // Neither SetSelection nor SetValue sends an event, so syncing does not lead back into
    // OnLODSlider.
    if (CascadeToolBar->LODSlider)
        CascadeToolBar->LODSlider->SetValue(V);
}

void WxVFXCascadeOutliner::ShowSelection(UObject* Object, bool bReadOnly)
{
    if (!PropertyWindow)
        return;
    PropertyWindow->SetObject(Object, true, false, true);
    wxPropertyGrid* Grid = PropertyWindow->GetGrid();
    // Done after SetObject so that it applies to the properties of the new object. Walking the top
    // level is enough because wxPG_RECURSE covers the children, and false makes the properties
    // editable again.
    if (Grid && Grid->GetRoot())
        for (unsigned int I = 0; I < Grid->GetRoot()->GetChildCount(); ++I)
            Grid->SetPropertyReadOnly(Grid->GetRoot()->Item(I), bReadOnly, wxPG_RECURSE);
    RefreshTimeLine();
}

UParticleEmitter* WxVFXCascadeOutliner::GetTimeLineSelectedEmitter() const
{
    return TimeLine ? TimeLine->SelectedEmitter : nullptr;
}

void WxVFXCascadeOutliner::RefreshProperties()
{
    if (PropertyWindow)
        PropertyWindow->Refresh();
}

void WxVFXCascadeOutliner::RefreshTimeLine()
{
    if (TimeLineWindow)
        TimeLineWindow->RefreshViewport();
}
