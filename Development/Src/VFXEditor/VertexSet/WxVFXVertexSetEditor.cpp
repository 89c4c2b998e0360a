// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFX/Particle/VFXAssets.h"
#include "Platform/Core/Object/Property.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMessage.h"

#include "Development/Src/VFXEditor/VertexSet/WxVFXVertexSetEditor.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxViewport.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include <algorithm>

namespace
{
wxString Text(const TCHAR* Value)
{
    return ToWx(FString(Value));
}

// The selected entries of a list, in ascending order.
TArray<int32> Selections(wxListBox* List)
{
    // Positions shift once an entry is deleted or inserted, so this is a snapshot: a caller that
    // changes the list must pick its order of work to suit, or ask again.
    wxArrayInt Selected;
    List->GetSelections(Selected);
    TArray<int32> Out(Selected.begin(), Selected.end());
    std::sort(Out.begin(), Out.end());
    return Out;
}

// Moves the entry at From to At (text and record kept).
void MoveEntry(wxListBox* List, int32 From, int32 At)
{
    // Label and record are read first because the delete drops both. At counts positions after the
    // delete: moving 1 to 2 in A B C leaves A C, then gives A C B. The moved entry comes back
    // unselected, so callers move only entries that are not selected.
    const wxString Label = List->GetString(unsigned(From));
    void* Record = List->GetClientData(unsigned(From));
    List->Delete(unsigned(From));
    List->Insert(Label, unsigned(At), Record);
}
} // namespace

// ---- The preview pane ----

wxBEGIN_EVENT_TABLE(WxVFXVertexSetEditorPreview, wxWindow) EVT_SIZE(WxVFXVertexSetEditorPreview::OnSize)
    wxEND_EVENT_TABLE()

        WxVFXVertexSetEditorPreview::WxVFXVertexSetEditorPreview(wxWindow* Parent, wxWindowID Id,
                                                                 WxVFXVertexSetEditor* InEditor)
    : wxWindow(Parent, Id), ViewportClient(std::make_unique<FVFXVertexSetEditorPreviewViewportClient>(
                                InEditor ? InEditor->GetVertexSet() : nullptr, InEditor, InEditor))
{
    // The window is a child of this pane but draws through a plain pointer to the client, which
    // the unique_ptr owns, so it must not outlive that client.
    ViewportWindow = new WxLevelViewportWindow(this, wxID_ANY, ViewportClient.get());
    ViewportWindow->SetName(wxT("VFXVertexSetPreview"));
    const wxSize Size = GetClientSize();
    ViewportWindow->SetSize(0, 0, Size.GetWidth(), Size.GetHeight());
}

WxVFXVertexSetEditorPreview::~WxVFXVertexSetEditorPreview()
{
    // The viewport window goes before the client it draws.
    if (ViewportWindow)
        ViewportWindow->Destroy();
    ViewportWindow = nullptr;
}

void WxVFXVertexSetEditorPreview::OnSize(wxSizeEvent& Event)
{
    const wxSize Size = GetClientSize();
    if (ViewportWindow)
        ViewportWindow->SetSize(0, 0, Size.GetWidth(), Size.GetHeight());
    Event.Skip();
}

// ---- The frame ----

wxBEGIN_EVENT_TABLE(WxVFXVertexSetEditor, wxFrame)
    EVT_BUTTON(IDM_VFXVERTEXSET_ADD, WxVFXVertexSetEditor::OnAddSelection)
        EVT_BUTTON(IDM_VFXVERTEXSET_DELETE, WxVFXVertexSetEditor::OnDeleteData)
            EVT_BUTTON(IDM_VFXVERTEXSET_UP, WxVFXVertexSetEditor::OnMoveUp)
                EVT_BUTTON(IDM_VFXVERTEXSET_DOWN, WxVFXVertexSetEditor::OnMoveDown)
                    EVT_BUTTON(IDM_VFXVERTEXSET_SETWEIGHT, WxVFXVertexSetEditor::OnSetWeight)
                        EVT_LISTBOX(IDM_VFXVERTEXSET_DATALIST, WxVFXVertexSetEditor::OnDataListSelect)
                            wxEND_EVENT_TABLE()

                                WxVFXVertexSetEditor::WxVFXVertexSetEditor(wxWindow* Parent, wxWindowID Id,
                                                                           UVFXVertexSet* InVertexSet)
    : wxFrame(Parent ? Parent : WxGetEditorParent(), Id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR),
      VertexSet(InVertexSet)
{
    // Event scripts find it by this name.
    SetName(wxT("VFXVertexSetEditor"));
    FVFXVertexSetEditorPlacement Placement;
    Placement.Load();

    Splitter =
        new wxSplitterWindow(this, IDM_VFXVERTEXSET_SPLITTER, wxDefaultPosition, wxSize(600, 400), wxSP_3D);
    Splitter->SetMinimumPaneSize(20);
    // VertexSet must be set by now, as the preview's constructor reads it through GetVertexSet();
    // the initializer list does that. GetPreviewClient() cannot be used before this assignment,
    // and both list boxes are still null, so nothing run from that constructor may call
    // RefreshSelectionList.
    PreviewWindow = new WxVFXVertexSetEditorPreview(Splitter, wxID_ANY, this);

    wxPanel* Panel = new wxPanel(Splitter, wxID_ANY);
    wxBoxSizer* PanelSizer = new wxBoxSizer(wxVERTICAL);
    wxNotebook* Notebook = new wxNotebook(Panel, wxID_ANY, wxDefaultPosition, wxSize(350, -1));
    PanelSizer->Add(Notebook, 1, wxEXPAND);
    Panel->SetSizer(PanelSizer);

    wxPanel* Page = new wxPanel(Notebook, wxID_ANY);
    wxBoxSizer* PageSizer = new wxBoxSizer(wxVERTICAL);
    PageSizer->Add(new wxStaticText(Page, wxID_ANY, Text(TEXT("データリスト - 選択リスト"))), 0, wxALL, 2);

    wxBoxSizer* ListSizer = new wxBoxSizer(wxHORIZONTAL);
    DataList = new wxListBox(Page, IDM_VFXVERTEXSET_DATALIST, wxDefaultPosition, wxSize(250, 250), 0, nullptr,
                             wxLB_EXTENDED);
    DataList->SetName(wxT("DataList"));
    SelectionList = new wxListBox(Page, IDM_VFXVERTEXSET_SELECTIONLIST, wxDefaultPosition, wxSize(250, -1), 0,
                                  nullptr, wxLB_SINGLE);
    SelectionList->SetName(wxT("SelectionList"));
    ListSizer->Add(DataList, 0, wxEXPAND | wxALL, 2);
    ListSizer->Add(SelectionList, 0, wxEXPAND | wxALL, 2);
    PageSizer->Add(ListSizer, 0, wxEXPAND);

    if (VertexSet)
        for (const FVFXVertexSetEntry& Entry : VertexSet->Entries)
        {
            // An entry naming no vertex of this mesh has no record to carry
            // it; it is left out, and goes at the next sync.
            FVFXVertexPick* Record = GetPreviewClient()->GetVertexRecord(Entry.VertexIndex);
            if (!Record)
                continue;
            // From here on the record holds the working weight: labels, OnSetWeight and
            // SyncVertexSet use it, and Entries is only written back from it.
            Record->Weight = Entry.Weight;
            AppendEntry(DataList, Record);
        }

    wxBoxSizer* ButtonSizer = new wxBoxSizer(wxHORIZONTAL);
    DeleteButton = new wxButton(Page, IDM_VFXVERTEXSET_DELETE, Text(TEXT("選択しているデータを削除")));
    AddButton = new wxButton(Page, IDM_VFXVERTEXSET_ADD, Text(TEXT("選択リストをデータに追加")));
    ButtonSizer->Add(DeleteButton, 0, wxALL, 2);
    ButtonSizer->Add(AddButton, 0, wxALL, 2);
    PageSizer->Add(ButtonSizer, 0, wxEXPAND);
    UpButton = new wxButton(Page, IDM_VFXVERTEXSET_UP, Text(TEXT("選択しているデータを上へ")));
    DownButton = new wxButton(Page, IDM_VFXVERTEXSET_DOWN, Text(TEXT("選択しているデータを下へ")));
    SetWeightButton =
        new wxButton(Page, IDM_VFXVERTEXSET_SETWEIGHT, Text(TEXT("選択しているデータのウエイトをセット")));
    PageSizer->Add(UpButton, 0, wxALL, 2);
    PageSizer->Add(DownButton, 0, wxALL, 2);
    PageSizer->Add(SetWeightButton, 0, wxALL, 2);
    PageSizer->Add(new wxStaticText(Page, wxID_ANY, Text(TEXT("プロパティ"))), 0, wxALL, 2);
    PropertyWindow = new WxPropertyWindow(Page, wxID_ANY, this);
    PropertyWindow->SetName(wxT("VFXVertexSetProperties"));
    PropertyWindow->SetObject(VertexSet, true, false, true);
    PageSizer->Add(PropertyWindow, 1, wxEXPAND | wxALL, 2);
    Page->SetSizer(PageSizer);
    Notebook->AddPage(Page, Text(TEXT("メッシュ")));

    Splitter->SplitVertically(Panel, PreviewWindow, Placement.SashPosition);
    SetTitle(ToWx(
        FString::Printf(TEXT("VFXVertexSetEditor:%s"), VertexSet ? *VertexSet->GetName() : TEXT("None"))));
    SetSize(Placement.X, Placement.Y, Placement.Width, Placement.Height);
}

// Position, size and sash are read while the child windows still exist; wx destroys them in the
// base class destructor, after this body. The property window therefore outlives the FNotifyHook
// part of this object, and its hook has to be cleared here.
WxVFXVertexSetEditor::~WxVFXVertexSetEditor()
{
    if (GEditor && GEditor->Trans)
        GEditor->Trans->Reset(TEXT("Quit_VFXVertexSetEditor"));
    FVFXVertexSetEditorPlacement Placement;
    GetPosition(&Placement.X, &Placement.Y);
    GetSize(&Placement.Width, &Placement.Height);
    Placement.SashPosition = Splitter->GetSashPosition();
    Placement.Save();
    // The property window hears nothing more from here.
    PropertyWindow->SetNotifyHook(nullptr);
}

// Vertex 12 with weight 3 gives "Index [12] Weight [3]". The list box keeps this text as it was
// made, so a weight change has to set the label again, as OnSetWeight does.
FString WxVFXVertexSetEditor::MakeEntryLabel(const FVFXVertexPick& Record)
{
    return FString::Printf(TEXT("Index [%d] Weight [%d]"), Record.VertexIndex, Record.Weight);
}

// Entries carry their record as plain client data, which wx does not free. The records belong to
// the preview client's vertex table, so a pointer is good only until that table is replaced.
FVFXVertexPick* WxVFXVertexSetEditor::GetEntryRecord(wxListBox* List, int32 Index)
{
    if (!List || Index < 0 || unsigned(Index) >= List->GetCount())
        return nullptr;
    return static_cast<FVFXVertexPick*>(List->GetClientData(unsigned(Index)));
}

// Record must not be null: its label is made at once, and the handlers later use the stored
// pointer without a test.
void WxVFXVertexSetEditor::AppendEntry(wxListBox* List, FVFXVertexPick* Record)
{
    List->Append(ToWx(MakeEntryLabel(*Record)), Record);
}

// Lists the picked vertices in table order, whatever order they were picked in. The entries hold
// addresses inside the client's table, which must not be reallocated while they are listed.
void WxVFXVertexSetEditor::RefreshSelectionList()
{
    SelectionList->Clear();
    for (FVFXVertexPick& Record : GetPreviewClient()->GetVertexTable())
        if (Record.bSelected)
            AppendEntry(SelectionList, &Record);
}

// Rebuilds the set from scratch, so DataList alone decides its contents and order, and a handler
// that changes the list or a weight has to end with this call. Weights 1 and 3 give a TotalWeight
// of 4; an empty list gives no entries and 0.
void WxVFXVertexSetEditor::SyncVertexSet()
{
    if (!VertexSet)
        return;
    VertexSet->Entries.clear();
    VertexSet->TotalWeight = 0;
    for (unsigned I = 0; I < DataList->GetCount(); ++I)
    {
        const FVFXVertexPick* Record = GetEntryRecord(DataList, int32(I));
        FVFXVertexSetEntry Entry;
        Entry.VertexIndex = Record->VertexIndex;
        Entry.Weight = Record->Weight;
        VertexSet->Entries.push_back(Entry);
        VertexSet->TotalWeight += Record->Weight;
    }
    PropertyWindow->Refresh();
}

void WxVFXVertexSetEditor::OnAddSelection(wxCommandEvent&)
{
    for (unsigned I = 0; I < SelectionList->GetCount(); ++I)
    {
        FVFXVertexPick* Record = GetEntryRecord(SelectionList, int32(I));
        bool bListed = false;
        // Vertices are matched by index, and one already in DataList keeps its place. With 4 and 7
        // listed and 7 and 9 picked, only 9 is appended.
        for (unsigned J = 0; J < DataList->GetCount() && !bListed; ++J)
            bListed = GetEntryRecord(DataList, int32(J))->VertexIndex == Record->VertexIndex;
        if (!bListed)
            AppendEntry(DataList, Record);
    }
    SyncVertexSet();
}

void WxVFXVertexSetEditor::OnDeleteData(wxCommandEvent&)
{
    if (appMsgf(AMT_YesNo, TEXT("選択している頂点データを本当に削除しますか？")) != AMA_Yes)
        return;
    // Each delete moves the later entries up by one, so the selection is read again every time.
    // With 1 and 3 selected, deleting 1 turns 3 into 2, which the next read finds.
    for (TArray<int32> Selected = Selections(DataList); !Selected.empty(); Selected = Selections(DataList))
        DataList->Delete(unsigned(Selected.front()));
    SyncVertexSet();
}

void WxVFXVertexSetEditor::OnMoveUp(wxCommandEvent&)
{
    const TArray<int32> Selected = Selections(DataList);
    // A selection that includes the top entry moves nothing at all: with 0 and 3 selected, 3 stays
    // put too.
    if (Selected.empty() || Selected.front() == 0)
        return;
    // The entry above each selected one is put below it, so the selected entries are never deleted
    // and keep their selection. Ascending order is needed for neighbours: with 2 and 3 selected in
    // A B C D, B goes below C, then below D, giving A C D B.
    for (const int32 S : Selected)
        MoveEntry(DataList, S - 1, S);
    SyncVertexSet();
}

void WxVFXVertexSetEditor::OnMoveDown(wxCommandEvent&)
{
    const TArray<int32> Selected = Selections(DataList);
    if (Selected.empty() || Selected.back() + 1 >= int32(DataList->GetCount()))
        return;
    // Works from the last selected entry back, putting the entry below each one above it. With 0
    // and 1 selected in A B C, C goes above B, then above A, giving C A B; in ascending order the
    // first step would move B, which is selected.
    for (auto It = Selected.rbegin(); It != Selected.rend(); ++It)
        MoveEntry(DataList, *It + 1, *It);
    SyncVertexSet();
}

void WxVFXVertexSetEditor::OnSetWeight(wxCommandEvent&)
{
    for (const int32 S : Selections(DataList))
    {
        FVFXVertexPick* Record = GetEntryRecord(DataList, S);
        Record->Weight = WeightProperty;
        DataList->SetString(unsigned(S), ToWx(MakeEntryLabel(*Record)));
    }
    SyncVertexSet();
}

void WxVFXVertexSetEditor::OnDataListSelect(wxCommandEvent&)
{
    FVFXVertexSetEditorPreviewViewportClient* Client = GetPreviewClient();
    // The pick flags are replaced, not added to, so only vertices of the selected entries stay
    // flagged. A later RefreshSelectionList reads these same flags.
    for (FVFXVertexPick& Record : Client->GetVertexTable())
        Record.bSelected = 0;
    for (const int32 S : Selections(DataList))
        GetEntryRecord(DataList, S)->bSelected = 1;
    Client->Invalidate();
}

void WxVFXVertexSetEditor::MeshChanged()
{
    // The entries point into the vertex table about to be replaced.
    DataList->Clear();
    SelectionList->Clear();
    GetPreviewClient()->MeshChanged();
    SyncVertexSet();
    appMsgf(AMT_OK, TEXT("メッシュが変更されたので頂点データを削除しました。"));
}

void WxVFXVertexSetEditor::NotifyPostChange(void*, FProperty* PropertyThatChanged)
{
    if (!PropertyThatChanged)
        return;
    // Only a change of Mesh costs the vertex data; X, Y, Z and Scale just update the preview's
    // transform and keep the lists. Edits to other properties do nothing here.
    const FName Name = PropertyThatChanged->Name;
    if (Name == FName(TEXT("Mesh")))
        MeshChanged();
    else if (Name == FName(TEXT("X")) || Name == FName(TEXT("Y")) || Name == FName(TEXT("Z")) ||
             Name == FName(TEXT("Scale")))
        GetPreviewClient()->UpdateMeshTransform();
}

void WxVFXVertexSetEditor::NotifyExec(void*, const TCHAR* Cmd)
{
    if (GEditor && Cmd)
        GEditor->Exec(Cmd);
}

WxVFXVertexSetEditor* WxOpenVFXVertexSetEditor(UVFXVertexSet* VertexSet)
{
    if (!VertexSet)
        return nullptr;
    // Nothing here keeps the frame: wx destroys it once it is closed, so the returned pointer must
    // not be used after that.
    WxVFXVertexSetEditor* Editor = new WxVFXVertexSetEditor(WxGetEditorParent(), wxID_ANY, VertexSet);
    Editor->Show();
    return Editor;
}
