// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/Cascade/CascadeEmitterCanvas.h"
#include "Platform/Editor/Cascade/CascadePreviewViewportClient.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/Wx/WxWindowPlace.h"
#include "Platform/Engine/ParticleSystemComponent.h"
#include "Platform/Editor/Wx/Cascade/WxCascade.h"
#include "Platform/Editor/Wx/WxCurveEditor.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxEventScript.h"
#include "Platform/Editor/Wx/WxMenus.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxViewport.h"
#include "Platform/Editor/Wx/WxViewportInputRouter.h"

#include <wx/combobox.h>
#include <wx/propgrid/propgrid.h>
#include <wx/slider.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The hooks live in a function-local static, built on the first call, so they can be filled before
// any window exists. The preview hook is read once, in the window's constructor; the two menu
// hooks are read each time a menu is made.
FCascadeWindowHooks& GetCascadeWindowHooks()
{
    static FCascadeWindowHooks Hooks;
    return Hooks;
}

// The tool bar.

WxCascadeToolBar::WxCascadeToolBar(WxCascade* InCascade, wxWindowID Id, wxWindow* Parent)
    : WxCascadeToolBar(InCascade, Id, Parent, GetCascadeToolItems())
{
}

WxCascadeToolBar::WxCascadeToolBar(WxCascade* InCascade, wxWindowID Id, wxWindow* Parent,
                                   std::span<const FCascadeToolItem> Items)
    : wxToolBar(Parent ? Parent : static_cast<wxWindow*>(InCascade), Id, wxDefaultPosition, wxDefaultSize,
                wxTB_HORIZONTAL),
      Cascade(InCascade)
{
    // Cascade is already set by the initialiser list, which AddItems needs for the state of the
    // grid tool.
    AddItems(Items);
}

// Builds the bar in two passes, first the tools, then their check states. LODSlider, LODText and
// LODCombo stay null when Items has no entry of that kind, so code that uses them tests each one.
void WxCascadeToolBar::AddItems(std::span<const FCascadeToolItem> Items)
{
    SetToolBitmapSize(wxSize(18, 18));
    for (const FCascadeToolItem& Item : Items)
    {
        const FString Text = Item.Key ? LocalizeCascade(Item.Key) : FString();
        auto Bitmap = [&Item]()
        {
            wxBitmap B = Item.Picture ? WxLoadEditorBitmap(Item.Picture) : wxBitmap();
            // A tool with no picture, or one that fails to load, still gets a valid 18 x 18 bitmap
            // and keeps its place in the bar.
            return B.IsOk() ? B : wxBitmap(18, 18);
        };
        switch (Item.Kind)
        {
            case ECascadeToolKind::Separator: AddSeparator(); break;
            // A plain tool has an empty label and carries its text as the tooltip; check and radio
            // tools carry it as both.
            case ECascadeToolKind::Tool: AddTool(Item.Id, wxString(), Bitmap(), ToWx(Text)); break;
            case ECascadeToolKind::Check:
            case ECascadeToolKind::Radio:
                AddTool(Item.Id, ToWx(Text), Bitmap(), ToWx(Text),
                        Item.Kind == ECascadeToolKind::Check ? wxITEM_CHECK : wxITEM_RADIO);
                break;
            case ECascadeToolKind::StaticText:
                AddControl(new wxStaticText(this, Item.Id, ToWx(Text)));
                break;
            case ECascadeToolKind::Slider:
                // The range 0 to 100 is a placeholder until UpdateLODControls sets it from the
                // system's level count.
                LODSlider = new wxSlider(this, Item.Id, 0, 0, 100, wxDefaultPosition, wxSize(80, -1),
                                         wxSL_HORIZONTAL);
                AddControl(LODSlider);
                break;
            case ECascadeToolKind::TextField:
                LODText = new wxTextCtrl(this, Item.Id, wxT("0"), wxDefaultPosition, wxSize(40, -1));
                AddControl(LODText);
                break;
            case ECascadeToolKind::ComboBox:
                LODCombo = new wxComboBox(this, Item.Id, wxString(), wxDefaultPosition, wxSize(80, -1), 0,
                                          nullptr, wxCB_READONLY);
                AddControl(LODCombo);
                break;
        }
    }
    Realize();
    // Check tools take their state after Realize (radio groups start on their first).
    for (const FCascadeToolItem& Item : Items)
        if ((Item.Kind == ECascadeToolKind::Check || Item.Kind == ECascadeToolKind::Radio) &&
            Item.State != ECascadeToolState::None)
            ToggleTool(Item.Id, Item.State == ECascadeToolState::On);
    // The grid tool follows the stored option flag. This comes after the loop above, so it
    // overrides the state given in Items.
    if (Cascade && Cascade->EditorOptions)
        ToggleTool(IDM_CASCADE_TOGGLE_GRID, (Cascade->EditorOptions->Flags & CASCADE_OPTION_GRID) != 0);
}

// The frame.

class WxCascade::FCanvasInputRouter : public WxViewportInputRouter
{
public:
    FCanvasInputRouter(WxCascade* InOwner, wxWindow* InView) : WxViewportInputRouter(InView), Owner(InOwner) {}

private:
    // The client is looked up anew for each request, so the router holds no pointer of its own
    // that could outlive EmitterEdVC.
    FEditorLevelViewportClient* GetClient() const override { return Owner->EmitterEdVC.get(); }
    bool IsLeftDragging() const override { return false; }
    void SyncModifiers(const wxKeyboardState& /*State*/) override {}
    void OnKey(wxKeyEvent& Event) override
    {
        // Delete is consumed here, both down and up. Other keys are skipped, so wx goes on to its
        // other handlers.
        if (Event.GetKeyCode() != WXK_DELETE || !GetClient())
        {
            Event.Skip();
            return;
        }
        Send(TEXT("Delete"), Event.GetEventType() == wxEVT_KEY_DOWN ? EInputEvent::Pressed : EInputEvent::Released);
    }

    WxCascade* Owner;
};

// Each viewport client is made before the window that gets its raw pointer, and the tool bar is
// made before the LOD controls are filled. The destructor takes the pieces down the other way
// round: windows first, clients after.
WxCascade::WxCascade(wxWindow* Parent, wxWindowID Id, UParticleSystem* InPartSys)
    : wxFrame(Parent, Id, InPartSys ? ToWx(InPartSys->GetPathName()) : wxString(), wxDefaultPosition,
              wxSize(1000, 700)),
      FCascadeEditor(InPartSys)
{
    LoadWindowPlace(this, TEXT("WxCascade"));

    MainSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
    auto* Left = new wxSplitterWindow(MainSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
    auto* Right = new wxSplitterWindow(MainSplitter, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);

    FCascadeWindowHooks& Hooks = GetCascadeWindowHooks();
    PreviewClient = Hooks.MakePreviewClient ? Hooks.MakePreviewClient(this) : nullptr;
    // Also reached when the hook is set but returns null, so PreviewClient is valid from here on.
    if (!PreviewClient)
        PreviewClient = std::make_unique<FCascadePreviewViewportClient>(this);
    PreviewWindow = new WxLevelViewportWindow(Left, wxID_ANY, PreviewClient.get());
    PropertyWindow = new WxPropertyWindow(Left, wxID_ANY, this);
    Left->SplitHorizontally(PreviewWindow, PropertyWindow, 300);

    EmitterEdVC = std::make_unique<FCascadeEmitterCanvasClient>(this);
    EmitterEdWindow = new WxLevelViewportWindow(Right, wxID_ANY, EmitterEdVC.get());
    CanvasRouter = std::make_unique<FCanvasInputRouter>(this, EmitterEdWindow);
    // The window does not own a pushed handler. CanvasRouter does, and the destructor has to take
    // it off before the window is destroyed.
    EmitterEdWindow->PushEventHandler(CanvasRouter.get());
    if (PartSys && !PartSys->CurveEdSetup)
    {
        // A system without a curve setup gets one here, with the system as its outer, so the curve
        // editor below has a setup to show. RF_Transactional lets undo record changes to it.
        PartSys->CurveEdSetup = ConstructObject<UInterpCurveEdSetup>(PartSys, NAME_None, RF_Transactional);
    }
    CurveEd = new WxCurveEditor(Right, wxID_ANY, PartSys ? PartSys->CurveEdSetup : nullptr, this);
    Right->SplitHorizontally(EmitterEdWindow, CurveEd, 400);
    MainSplitter->SplitVertically(Left, Right, 350);

    ToolBar = new WxCascadeToolBar(this, wxID_ANY);
    SetToolBar(ToolBar);
    UpdateLODControls();

    // The range is inclusive: menu events up to 64 past IDM_CASCADE_MODULE_SUBMENU_START reach
    // OnCommand. Choices from the popup in ShowContextMenu do not depend on it, as they go
    // straight to ProcessCascadeCommand.
    Bind(wxEVT_MENU, &WxCascade::OnCommand, this, IDM_CASCADE_RENAME_EMITTER, IDM_CASCADE_MODULE_SUBMENU_START + 64);
    // Thumb tracking makes the level follow the slider during a drag; the changed event reports
    // where it comes to rest.
    Bind(wxEVT_SCROLL_CHANGED, &WxCascade::OnLODSlider, this, IDM_CASCADE_LOD_SLIDER);
    Bind(wxEVT_SCROLL_THUMBTRACK, &WxCascade::OnLODSlider, this, IDM_CASCADE_LOD_SLIDER);
    Bind(wxEVT_COMBOBOX, &WxCascade::OnLODCombo, this, IDM_CASCADE_LOD_COMBO);
    Bind(wxEVT_CLOSE_WINDOW, &WxCascade::OnClose, this);

    // The callback captures this, so the handle is kept for the destructor to unregister. It stays
    // 0 when there is no GEditor.
    if (GEditor)
        TickHandle = GEditor->RegisterEditorTickable([this](float Delta) { Tick(Delta); });
    // Names the base version, so the read-only reset in WxCascade::SetSelection is not run here.
    FCascadeEditor::SetSelection(nullptr, nullptr);
}

// The order matters. Ticks stop first, so none reaches a half-destroyed window, and the placement
// is saved while the frame is still whole. Left to wxFrame's own destructor, the children would go
// after the unique_ptr members, with their clients already freed.
WxCascade::~WxCascade()
{
    if (GEditor && TickHandle)
        GEditor->UnregisterEditorTickable(TickHandle);
    SaveWindowPlace(this, TEXT("WxCascade"));
    // The windows go before their clients.
    if (PropertyWindow)
        PropertyWindow->SetNotifyHook(nullptr);
    // wx expects a pushed handler to be removed before its window is destroyed.
    if (EmitterEdWindow && CanvasRouter)
        EmitterEdWindow->RemoveEventHandler(CanvasRouter.get());
    DestroyChildren();
    // The Refresh functions test these pointers, so a late call during the rest of the teardown
    // finds null and not a destroyed window.
    PreviewWindow = nullptr;
    EmitterEdWindow = nullptr;
    PropertyWindow = nullptr;
    CurveEd = nullptr;
    ToolBar = nullptr;
    EmitterEdVC.reset();
    PreviewClient.reset();
}

// Closes a transaction still open, under its own name, so it does not outlast the window. Skipping
// the event leaves the closing itself to wx's default handler, which destroys the frame.
void WxCascade::OnClose(wxCloseEvent& Event)
{
    if (IsTransactionOpen())
        EndTransaction(*GetTransactionName());
    Event.Skip();
}

void WxCascade::Tick(float DeltaSeconds)
{
    // The simulation moves on before the preview's clock and the draw, so a realtime preview shows
    // the state of this tick.
    TickEditor(DeltaSeconds);
    if (PreviewClient)
        PreviewClient->Tick(DeltaSeconds);
    // A hidden frame or a preview that is not realtime is not drawn here; the latter is redrawn
    // through RefreshPreview.
    if (PreviewWindow && PreviewClient && PreviewClient->bRealtime && IsShown())
        PreviewWindow->Draw();
}

void WxCascade::SetCascadeToolBar(WxCascadeToolBar* NewToolBar)
{
    // Setting the current bar again must do nothing, because the code below would destroy the bar
    // it had just installed.
    if (NewToolBar == ToolBar)
        return;
    wxToolBar* Old = ToolBar;
    ToolBar = NewToolBar;
    // A bar may have been built with another wx parent. It then becomes ToolBar without taking the
    // frame's tool bar slot, and the slot is emptied if the old bar was in it.
    if (NewToolBar && NewToolBar->GetParent() == this)
        SetToolBar(NewToolBar);
    else if (GetToolBar() == Old)
        SetToolBar(nullptr);
    // Destroyed after the frame has let go of it, so GetToolBar does not return a bar that is
    // gone.
    if (Old)
        Old->Destroy();
    UpdateLODControls();
}

void WxCascade::UpdateLODControls()
{
    if (!ToolBar)
        return;
    // Without a system, or with a system that reports no levels, the controls still show one
    // level, LOD 0.
    const int32 Count = PartSys ? Max(PartSys->GetLODLevelCount(), 1) : 1;
    if (ToolBar->LODCombo)
    {
        ToolBar->LODCombo->Clear();
        for (int32 I = 0; I < Count; ++I)
            ToolBar->LODCombo->Append(wxString::Format(wxT("LOD %d"), I));
        // Neither this nor the slider's SetValue sends an event, so filling the controls does not
        // come back through OnLODCombo or OnLODSlider.
        ToolBar->LODCombo->SetSelection(CurrentLODIndex);
    }
    if (ToolBar->LODSlider)
    {
        // Three levels give the range 0 to 2. One level gives 0 to 1, so the two ends never
        // coincide.
        ToolBar->LODSlider->SetRange(0, Max(Count - 1, 1));
        ToolBar->LODSlider->SetValue(CurrentLODIndex);
    }
    if (ToolBar->LODText)
        ToolBar->LODText->ChangeValue(wxString::Format(wxT("%d"), CurrentLODIndex));
}

// The slider's position wins over CurrentLODIndex while the bar has a slider; without a bar or
// slider the stored index is the answer.
int32 WxCascade::GetCurrentLODIndex() const
{
    return ToolBar && ToolBar->LODSlider ? ToolBar->LODSlider->GetValue() : CurrentLODIndex;
}

void WxCascade::SetCurrentLODIndex(int32 Index)
{
    // UpdateLODControls reads CurrentLODIndex, so the base call has to come first.
    FCascadeEditor::SetCurrentLODIndex(Index);
    UpdateLODControls();
}

void WxCascade::OnCommand(wxCommandEvent& Event)
{
    ProcessCascadeCommand(Event.GetId(), Event.IsChecked());
}

void WxCascade::OnLODSlider(wxScrollEvent& Event)
{
    SetCurrentLODIndex(Event.GetPosition());
    // The same emitter and module are selected again, so the selection is handled anew under the
    // new level.
    SetSelection(SelectedEmitter, SelectedModule);
}

void WxCascade::OnLODCombo(wxCommandEvent& Event)
{
    // The rows were added in order from LOD 0, so a row's number is the LOD index.
    SetCurrentLODIndex(Event.GetSelection());
    SetSelection(SelectedEmitter, SelectedModule);
}

void WxCascade::RefreshEmitterCanvas()
{
    if (EmitterEdVC)
        EmitterEdVC->Invalidate();
    if (EmitterEdWindow)
        EmitterEdWindow->Draw();
}

void WxCascade::RefreshPreview()
{
    if (PreviewWindow)
        PreviewWindow->Draw();
}

void WxCascade::RefreshCurveEditor()
{
    if (CurveEd)
    {
        CurveEd->CurveChanged();
        CurveEd->RedrawViewport();
    }
}

void WxCascade::RefreshProperties()
{
    if (!PropertyWindow)
        return;
    // The most specific object is shown: the module, else the emitter, else the system. With a
    // module and its emitter both selected, the module's properties appear.
    UObject* Shown = SelectedModule ? static_cast<UObject*>(SelectedModule)
                     : SelectedEmitter ? static_cast<UObject*>(SelectedEmitter)
                                       : static_cast<UObject*>(PartSys);
    // The object is set only when it changes; for the same object a refresh of its values is
    // enough.
    if (PropertyWindow->GetObject() != Shown)
        PropertyWindow->SetObject(Shown, true, false, true);
    else
        PropertyWindow->Refresh();
}

void WxCascade::SetPropertiesReadOnly(bool bReadOnly)
{
    wxPropertyGrid* Grid = PropertyWindow ? PropertyWindow->GetGrid() : nullptr;
    if (!Grid)
        return;
    // The root itself is not a row, so the flag is set on its children, and wxPG_RECURSE carries
    // it down. It acts on the rows present at this moment.
    wxPGProperty* Root = Grid->GetRoot();
    for (unsigned int I = 0; Root && I < Root->GetChildCount(); ++I)
        Grid->SetPropertyReadOnly(Root->Item(I), bReadOnly, wxPG_RECURSE);
}

void WxCascade::SetSelection(UParticleEmitter* Emitter, UParticleModule* Module)
{
    FCascadeEditor::SetSelection(Emitter, Module);
    // A read-only state does not survive a selection. Code that wants the rows read-only has to
    // set it after this call.
    SetPropertiesReadOnly(false);
}

void WxCascade::SelectCurvesOfSelection()
{
    RefreshCurveEditor();
}

bool WxCascade::PromptEmitterName(const FString& Current, FString& OutName)
{
    WxDlgGenericStringEntry Dialog(this);
    // On cancel OutName is left as the caller had it.
    if (Dialog.Show(TEXT("RenameEmitter"), TEXT("Name"), Current) != wxID_OK)
        return false;
    OutName = Dialog.GetEnteredString();
    return true;
}

std::unique_ptr<FEditorMenu> WxCascade::MakeEmitterMenu()
{
    // The hook is read at each call, so one set while the window is open takes effect at the next
    // menu.
    FCascadeWindowHooks& Hooks = GetCascadeWindowHooks();
    return Hooks.MakeEmitterMenu ? Hooks.MakeEmitterMenu(this) : FCascadeEditor::MakeEmitterMenu();
}

std::unique_ptr<FEditorMenu> WxCascade::MakeBackgroundMenu()
{
    FCascadeWindowHooks& Hooks = GetCascadeWindowHooks();
    return Hooks.MakeBackgroundMenu ? Hooks.MakeBackgroundMenu(this) : FCascadeEditor::MakeBackgroundMenu();
}

void WxCascade::ShowContextMenu(FEditorMenu& Menu)
{
    // While a script plays, its choice comes as a menu event of this frame (OnCommand).
    if (Menu.IsEmpty() || FEditorEventScript::IsAnyRunning())
        return;
    std::unique_ptr<wxMenu> Popup(WxMakeMenu(Menu));
    wxWindow* Owner = EmitterEdWindow ? static_cast<wxWindow*>(EmitterEdWindow) : this;
    // This call returns the chosen id and sends no menu event, so the command is run directly
    // below. It gives wxID_NONE when the menu is dismissed.
    const int Chosen = Owner->GetPopupMenuSelectionFromUser(*Popup, wxDefaultPosition);
    if (Chosen != wxID_NONE)
        ProcessCascadeCommand(Chosen, Popup->FindItem(Chosen) && Popup->FindItem(Chosen)->IsCheckable() && Popup->IsChecked(Chosen));
}

void WxCascade::PreEditCurve(const TArray<UObject*>& CurvesAboutToChange)
{
    // The transaction is opened before Modify, so the curves' old state is recorded in it. The
    // flag keeps whether this call opened one, so PostEditCurve does not end a transaction it does
    // not own.
    bCurveTransaction = BeginTransaction(TEXT("CurveEdit"));
    for (UObject* Curve : CurvesAboutToChange)
        if (Curve)
            Curve->Modify();
}

void WxCascade::PostEditCurve()
{
    if (bCurveTransaction)
        EndTransaction(TEXT("CurveEdit"));
    bCurveTransaction = false;
    // The system is told of the change before the simulation restarts, so the restart runs on the
    // edited curves.
    if (PartSys)
        PartSys->PostEditChange(nullptr);
    RestartSimulation();
}
