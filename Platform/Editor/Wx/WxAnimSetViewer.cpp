// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/AnimSetViewer.h"
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Engine/SkeletalMeshComponent.h"

#include "Platform/Editor/Wx/WxAnimSetViewer.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxMenus.h"
#include "Platform/Editor/Wx/WxMeshLODImport.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxViewport.h"

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>

#include <algorithm>

namespace
{
// The viewer built last. A second viewer takes the place of the first, which is why the destructor
// clears this only when it still points to itself.
WxAnimSetViewer* GOpenViewer = nullptr;

FEditorToolItem MakeTool(int32 Id, const TCHAR* Key, const TCHAR* Bitmap, EEditorMenuItemKind Kind)
{
    FEditorToolItem Tool;
    Tool.Id = Id;
    Tool.Label = LocalizeUnrealEd(Key);
    Tool.ToolTip = Tool.Label;
    Tool.BitmapName = Bitmap;
    Tool.Kind = Kind;
    return Tool;
}
} // namespace

// A function-local static, so the hooks can be set before a viewer exists. The socket manager
// reads its hook as it is built; a change shows in the next manager opened.
FAnimSetViewerHooks& GAnimSetViewerHooks()
{
    static FAnimSetViewerHooks Hooks;
    return Hooks;
}

// ---------------------------------------------------------------------------
// The socket manager

WxSocketManager::WxSocketManager(WxAnimSetViewer* InViewer, const FAnimSetViewerSettings& Settings)
    : wxFrame(InViewer, wxID_ANY, ToWx(LocalizeUnrealEd(TEXT("SocketManager"))),
              wxPoint(Settings.SocketMgrPosX, Settings.SocketMgrPosY),
              wxSize(Settings.SocketMgrSizeX, Settings.SocketMgrSizeY),
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW, wxT("SocketManager")),
      Viewer(InViewer)
{
    // The editor's own tools go in first. The game's hook then gets the whole list by reference
    // and can add to it before the bar is made from it.
    ToolData.push_back(MakeTool(IDM_SOCKETMANAGER_TRANSLATE, TEXT("TranslateSocket"), TEXT("WidgetTranslate"),
                                EEditorMenuItemKind::Radio));
    ToolData.push_back(MakeTool(IDM_SOCKETMANAGER_ROTATE, TEXT("RotateSocket"), TEXT("WidgetRotate"),
                                EEditorMenuItemKind::Radio));
    ToolData.push_back(MakeTool(IDM_SOCKETMANAGER_CLEARPREVIEWS, TEXT("ClearPreviews"), TEXT("ClearPreviews"),
                                EEditorMenuItemKind::Normal));
    if (GAnimSetViewerHooks().AddSocketManagerTools)
        GAnimSetViewerHooks().AddSocketManagerTools(ToolData);
    ToolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT);
    WxAddTools(ToolBar, ToolData);
    // The mode is kept by the viewer, so a manager opened again shows the mode last used. The tool
    // has to exist before it can be toggled, hence after WxAddTools.
    ToolBar->ToggleTool(Viewer->GetSocketMoveMode() == ESocketManagerMoveMode::Rotate
                            ? IDM_SOCKETMANAGER_ROTATE
                            : IDM_SOCKETMANAGER_TRANSLATE,
                        true);

    wxPanel* Panel = new wxPanel(this);
    wxBoxSizer* Sizer = new wxBoxSizer(wxVERTICAL);
    SocketList = new wxListBox(Panel, IDM_SOCKETMANAGER_LIST, wxDefaultPosition, wxSize(-1, 140), 0, nullptr,
                               wxLB_SINGLE, wxDefaultValidator, wxT("SocketList"));
    SocketProperties = new WxPropertyWindow(Panel, wxID_ANY);
    SocketProperties->SetName(wxT("SocketProperties"));
    // With proportion 0 the list keeps its height of 140, and the property window with proportion
    // 1 takes the rest.
    Sizer->Add(SocketList, 0, wxEXPAND | wxALL, 2);
    Sizer->Add(SocketProperties, 1, wxEXPAND | wxALL, 2);
    Panel->SetSizer(Sizer);

    Bind(wxEVT_TOOL, &WxSocketManager::OnTool, this);
    SocketList->Bind(wxEVT_LISTBOX, &WxSocketManager::OnListSelect, this);
    Bind(wxEVT_CLOSE_WINDOW, &WxSocketManager::OnClose, this);
}

// Viewer is still set here only when the window goes without passing through OnClose or the
// viewer's destructor. Both of those clear it, so the viewer is told once.
WxSocketManager::~WxSocketManager()
{
    if (Viewer)
        Viewer->SocketManagerClosed();
}

void WxSocketManager::OnTool(wxCommandEvent& Event)
{
    // Closed already, waiting to go.
    if (!Viewer)
        return;
    switch (Event.GetId())
    {
        case IDM_SOCKETMANAGER_TRANSLATE:
            Viewer->SetSocketMoveMode(ESocketManagerMoveMode::Translate);
            return;
        case IDM_SOCKETMANAGER_ROTATE:
            Viewer->SetSocketMoveMode(ESocketManagerMoveMode::Rotate);
            return;
        case IDM_SOCKETMANAGER_CLEARPREVIEWS:
            // Our sockets carry no preview meshes: the preview is drawn again.
            Viewer->RedrawPreview();
            return;
        default:
            break;
    }
    // The game's tools: its rows in the viewer's table.
    if (WxAnimSetViewer::GameEventRows().Dispatch(*Viewer, Event))
        return;
    // Neither an editor tool nor one of the game's: wx goes on looking for a handler.
    Event.Skip();
}

void WxSocketManager::OnListSelect(wxCommandEvent& Event)
{
    // The row number is passed on as the socket's index. UpdateSocketList adds a row for every
    // socket, null ones too, so the two agree.
    if (Viewer)
        Viewer->SetSelectedSocket(Event.GetSelection());
}

void WxSocketManager::OnClose(wxCloseEvent& /*Event*/)
{
    // Destroy on a frame is carried out later, so events can still come in after this. With Viewer
    // null a second close does not save or report again, and the other handlers do nothing.
    if (Viewer)
    {
        const wxPoint Pos = GetPosition();
        const wxSize Size = GetSize();
        // The placement goes into the viewer's settings, from which the next manager's constructor
        // takes its position and size.
        Viewer->Settings.SocketMgrPosX = Pos.x;
        Viewer->Settings.SocketMgrPosY = Pos.y;
        Viewer->Settings.SocketMgrSizeX = Size.x;
        Viewer->Settings.SocketMgrSizeY = Size.y;
        Viewer->Settings.Save();
        // Gone from now on for the viewer's commands, before the window itself goes.
        Viewer->SocketManagerClosed();
        Viewer = nullptr;
    }
    Destroy();
}

// ---------------------------------------------------------------------------
// The viewer

WxAnimSetViewer::WxAnimSetViewer(wxWindow* Parent, wxWindowID Id, USkeletalMesh* Mesh)
{
    // The frame is created in two steps, because Create needs the position and size that Load
    // brings in.
    Settings.Load();
    wxFrame::Create(Parent ? Parent : WxGetEditorParent(), Id, ToWx(LocalizeUnrealEd(TEXT("AnimSetViewer"))),
                    wxPoint(Settings.PosX, Settings.PosY), wxSize(Settings.SizeX, Settings.SizeY),
                    wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, wxT("AnimSetViewer"));
    GOpenViewer = this;

    FEditorMenuBar Bar;
    FEditorMenu& MeshMenu = Bar.Append(LocalizeUnrealEd(TEXT("Mesh")));
    MeshMenu.Append(IDM_ANIMSET_IMPORTMESHLOD, LocalizeUnrealEd(TEXT("ImportMeshLOD")));
    MeshMenu.AppendSeparator();
    MeshMenu.Append(IDM_ANIMSET_OPENSOCKETMGR, LocalizeUnrealEd(TEXT("SocketManager")));
    SetMenuBar(WxMakeMenuBar(Bar));

    Splitter =
        new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
    // The client has to exist before the window that is given its raw pointer.
    PreviewClient = std::make_unique<FAnimSetViewerPreviewClient>();
    PreviewWindow = new WxLevelViewportWindow(Splitter, wxID_ANY, PreviewClient.get());
    PreviewWindow->SetName(wxT("AnimSetPreview"));
    wxPanel* Side = new wxPanel(Splitter);
    wxBoxSizer* SideSizer = new wxBoxSizer(wxVERTICAL);
    SideSizer->Add(new wxStaticText(Side, wxID_ANY, ToWx(LocalizeUnrealEd(TEXT("SkeletalMesh")))), 0, wxALL,
                   4);
    SkelMeshCombo =
        new wxComboBox(Side, IDM_ANIMSET_SKELMESHCOMBO, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                       nullptr, wxCB_READONLY, wxDefaultValidator, wxT("SkelMeshCombo"));
    SideSizer->Add(SkelMeshCombo, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    Side->SetSizer(SideSizer);
    Splitter->SplitVertically(PreviewWindow, Side, Settings.SplitterPos);
    // With a minimum above zero, dragging the sash to an edge does not close a pane.
    Splitter->SetMinimumPaneSize(60);

    Bind(wxEVT_MENU, &WxAnimSetViewer::OnMenu, this);
    // A script picks the entry as a choice.
    SkelMeshCombo->Bind(wxEVT_COMBOBOX, &WxAnimSetViewer::OnSkelMeshCombo, this);
    SkelMeshCombo->Bind(wxEVT_CHOICE, &WxAnimSetViewer::OnSkelMeshCombo, this);
    Bind(wxEVT_CLOSE_WINDOW, &WxAnimSetViewer::OnClose, this);
    GameRows.Install(this, GameEventRows());

    // Comes last because it uses the preview client, the combo box and the preview window made
    // above.
    SetSelectedSkelMesh(Mesh);
}

FWxGameEventTable& WxAnimSetViewer::GameEventRows()
{
    static FWxGameEventTable Table;
    return Table;
}

WxAnimSetViewer::~WxAnimSetViewer()
{
    if (SocketManager)
    {
        // Its destruction comes with the viewer's children; it must not call back.
        SocketManager->Viewer = nullptr;
        SocketManager = nullptr;
    }
    if (GOpenViewer == this)
        GOpenViewer = nullptr;
    // The preview window goes before its client.
    if (Splitter)
    {
        // Destroy on a child window deletes it at once, together with its own children, the
        // preview window among them. PreviewClient is a member and is released after this body, so
        // the window does not outlive its client's memory.
        Splitter->Destroy();
        Splitter = nullptr;
        PreviewWindow = nullptr;
    }
}

WxAnimSetViewer* WxAnimSetViewer::GetOpen()
{
    return GOpenViewer;
}

USkeletalMesh* WxAnimSetViewer::GetSelectedSkelMesh() const
{
    // The cast holds because SetSelectedSkelMesh, which fills SelectedMesh, stores nothing but
    // skeletal meshes in it.
    return static_cast<USkeletalMesh*>(SelectedMesh.Get());
}

// Fills the combo box and ComboMeshes side by side: row N of the box is ComboMeshes[N], which
// OnSkelMeshCombo relies on. A change to the order or the filter has to keep both in step.
void WxAnimSetViewer::FillSkelMeshCombo()
{
    SkelMeshCombo->Clear();
    ComboMeshes.clear();
    const USkeletalMesh* Selected = GetSelectedSkelMesh();
    int32 SelectedRow = wxNOT_FOUND;
    TArray<USkeletalMesh*> Found;
    for (TObjectIterator<USkeletalMesh> It; It; ++It)
        Found.push_back(*It);
    // By name, as the designer looks for them.
    std::stable_sort(Found.begin(), Found.end(),
                     [](const USkeletalMesh* A, const USkeletalMesh* B)
                     { return A->GetName().ToUtf8() < B->GetName().ToUtf8(); });
    for (USkeletalMesh* Mesh : Found)
    {
        // The size before the push is the row this mesh will get: with two meshes already added it
        // is 2, the third row.
        if (Mesh == Selected)
            SelectedRow = int32(ComboMeshes.size());
        ComboMeshes.push_back(FEditorObjectRef(Mesh));
        SkelMeshCombo->Append(ToWx(Mesh->GetName()));
    }
    // If the selected mesh was not found, or there is none, this is wxNOT_FOUND and the box shows
    // no entry. The call sends no event, so it does not lead back into OnSkelMeshCombo.
    SkelMeshCombo->SetSelection(SelectedRow);
}

void WxAnimSetViewer::SetSelectedSkelMesh(USkeletalMesh* Mesh)
{
    // Stored first, because FillSkelMeshCombo and UpdateSocketList read the mesh back through
    // GetSelectedSkelMesh. A null mesh is allowed: it empties the selection and leaves the title
    // without a name.
    SelectedMesh = Mesh ? FEditorObjectRef(Mesh) : FEditorObjectRef();
    PreviewClient->SetPreviewMesh(Mesh);
    FillSkelMeshCombo();
    SetTitle(ToWx(LocalizeUnrealEd(TEXT("AnimSetViewer")) +
                  (Mesh ? FString(TEXT(": ")) + Mesh->GetName() : FString())));
    UpdateSocketList();
    RedrawPreview();
}

WxSocketManager* WxAnimSetViewer::OpenSocketManager()
{
    // A viewer has one manager at most. While it is open, a further call shows and raises it and
    // leaves its selected socket alone, since the refill below is for a new one.
    const bool bNew = !SocketManager;
    if (bNew)
        SocketManager = new WxSocketManager(this, Settings);
    SocketManager->Show();
    SocketManager->Raise();
    // Filled once shown: the list chooses its first row as it is shown.
    if (bNew)
        UpdateSocketList();
    return SocketManager;
}

// Called by the manager as it closes or is destroyed. It forgets the pointer without destroying
// the window, and drops the selected socket so that the preview does not keep it without a
// manager.
void WxAnimSetViewer::SocketManagerClosed()
{
    SocketManager = nullptr;
    PreviewClient->SetSelectedSocket(INDEX_NONE);
    RedrawPreview();
}

void WxAnimSetViewer::UpdateSocketList()
{
    // The client is told even when no manager is open, as it works with the mesh's sockets on its
    // own account. The selection is dropped because an old index could now mean another socket.
    PreviewClient->SocketsChanged();
    PreviewClient->SetSelectedSocket(INDEX_NONE);
    if (SocketManager)
    {
        wxListBox* List = SocketManager->GetSocketList();
        List->Clear();
        if (const USkeletalMesh* Mesh = GetSelectedSkelMesh())
            for (const USkeletalMeshSocket* Socket : Mesh->Sockets)
                List->Append(Socket ? ToWx(Socket->SocketName.ToString()) : wxString());
        List->SetSelection(wxNOT_FOUND);
        // Empties the properties, so they do not go on showing a socket of the mesh selected
        // before.
        SocketManager->GetSocketProperties()->SetObject(nullptr, true, false, true);
    }
    RedrawPreview();
}

void WxAnimSetViewer::SetSelectedSocket(int32 Index)
{
    PreviewClient->SetSelectedSocket(Index);
    // The index is read back from the client, so the list and the properties show what the client
    // holds and not what was asked for. It is used to index Sockets below, so it must be
    // INDEX_NONE or a valid index of the selected mesh.
    const int32 Selected = PreviewClient->GetSelectedSocket();
    if (SocketManager)
    {
        // Setting the row from code sends no list event, so OnListSelect does not call back into
        // this function.
        SocketManager->GetSocketList()->SetSelection(Selected == INDEX_NONE ? wxNOT_FOUND : Selected);
        const USkeletalMesh* Mesh = GetSelectedSkelMesh();
        SocketManager->GetSocketProperties()->SetObject(
            Mesh && Selected != INDEX_NONE ? Mesh->Sockets[size_t(Selected)] : nullptr, true, false, true);
    }
    RedrawPreview();
}

int32 WxAnimSetViewer::GetSelectedSocket() const
{
    return PreviewClient->GetSelectedSocket();
}

void WxAnimSetViewer::RedrawPreview()
{
    if (PreviewWindow)
        PreviewWindow->Draw();
}

void WxAnimSetViewer::OnMenu(wxCommandEvent& Event)
{
    switch (Event.GetId())
    {
        case IDM_ANIMSET_IMPORTMESHLOD:
            // With no mesh selected, or when the import returns false, the preview is left as it
            // is. The command counts as handled either way and is not skipped.
            if (USkeletalMesh* Mesh = GetSelectedSkelMesh(); Mesh && WxImportSkeletalMeshLOD(Mesh, this))
            {
                // The component draws the mesh's new LODs.
                PreviewClient->GetPreviewComponent()->Reattach();
                RedrawPreview();
            }
            return;
        case IDM_ANIMSET_OPENSOCKETMGR:
            OpenSocketManager();
            return;
        default:
            Event.Skip();
            return;
    }
}

void WxAnimSetViewer::OnSkelMeshCombo(wxCommandEvent& Event)
{
    const int32 Row = Event.GetSelection();
    // The mesh is resolved before the call below, which clears and refills ComboMeshes. A row
    // outside the list, such as -1 for no entry, gives null and so deselects the mesh.
    USkeletalMesh* Mesh = Row >= 0 && Row < int32(ComboMeshes.size())
                              ? static_cast<USkeletalMesh*>(ComboMeshes[size_t(Row)].Get())
                              : nullptr;
    SetSelectedSkelMesh(Mesh);
}

void WxAnimSetViewer::OnClose(wxCloseEvent& /*Event*/)
{
    const wxPoint Pos = GetPosition();
    const wxSize Size = GetSize();
    Settings.PosX = Pos.x;
    Settings.PosY = Pos.y;
    Settings.SizeX = Size.x;
    Settings.SizeY = Size.y;
    // The sash position means something only while the window is split; otherwise the earlier
    // value is kept.
    if (Splitter && Splitter->IsSplit())
        Settings.SplitterPos = Splitter->GetSashPosition();
    // An open manager's placement has to be taken here: the viewer's destructor detaches the
    // manager, and its own OnClose does not run when it goes as a child of this frame.
    if (SocketManager)
    {
        const wxPoint MgrPos = SocketManager->GetPosition();
        const wxSize MgrSize = SocketManager->GetSize();
        Settings.SocketMgrPosX = MgrPos.x;
        Settings.SocketMgrPosY = MgrPos.y;
        Settings.SocketMgrSizeX = MgrSize.x;
        Settings.SocketMgrSizeY = MgrSize.y;
    }
    Settings.Save();
    Destroy();
}
