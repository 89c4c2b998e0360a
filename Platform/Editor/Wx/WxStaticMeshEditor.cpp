// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Engine/StaticMesh.h"

#include "Platform/Editor/Wx/WxStaticMeshEditor.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxMenus.h"
#include "Platform/Editor/Wx/WxMeshLODImport.h"
#include "Platform/Editor/Wx/WxPropertyWindow.h"
#include "Platform/Editor/Wx/WxViewport.h"

#include <wx/menu.h>
#include <wx/sizer.h>

#include <algorithm>
#include <vector>

namespace
{
// The editors now alive, shared by every instance. The constructor adds an entry and the
// destructor removes it, so FindOpen can follow the pointers without checking them.
std::vector<WxStaticMeshEditor*>& OpenEditors()
{
    static std::vector<WxStaticMeshEditor*> Editors;
    return Editors;
}

int32 _NumLODs(const UStaticMesh* Mesh)
{
    // A null mesh counts as zero LODs, so RefreshLODs then disables every LOD item.
    return Mesh ? int32(Mesh->LODModels.size()) : 0;
}
} // namespace

WxStaticMeshEditor::WxStaticMeshEditor(wxWindow* Parent, wxWindowID Id, UStaticMesh* Mesh)
    : wxFrame(Parent ? Parent : WxGetEditorParent(), Id,
              ToWx(LocalizeUnrealEd(TEXT("StaticMeshEditor")) + TEXT(": ") +
                   (Mesh ? Mesh->GetPathName() : FString(TEXT("None")))),
              wxDefaultPosition, wxSize(640, 480)),
      PreviewClient(std::make_unique<FStaticMeshEditorViewportClient>())
{
    OpenEditors().push_back(this);
    // Event scripts find it by this name.
    SetName(wxT("StaticMeshEditor"));
    // The client holds the mesh that GetMesh returns, so it is set before the menu, the panes and
    // RefreshLODs ask for it.
    PreviewClient->SetMesh(Mesh);

    FEditorMenuBar Bar;
    FEditorMenu& LODMenu = Bar.Append(LocalizeUnrealEd(TEXT("LOD")));
    LODMenu.Append(IDM_SME_IMPORTMESHLOD, LocalizeUnrealEd(TEXT("ImportMeshLOD")));
    LODMenu.AppendSeparator();
    // Both ends are included: ids 13500 to 13503 give "LOD 0" to "LOD 3". As radio items, checking
    // one unchecks the others.
    for (int32 Item = IDM_SME_SHOWLOD_FIRST; Item <= IDM_SME_SHOWLOD_LAST; ++Item)
        LODMenu.Append(Item, FString::Printf(TEXT("LOD %d"), Item - IDM_SME_SHOWLOD_FIRST), FString(),
                       EEditorMenuItemKind::Radio);
    SetMenuBar(WxMakeMenuBar(Bar));

    // The preview window gets a bare pointer; this frame keeps ownership of the client.
    PreviewWindow = new WxLevelViewportWindow(this, wxID_ANY, PreviewClient.get());
    PreviewWindow->SetName(wxT("StaticMeshPreview"));
    Properties = new WxPropertyWindow(this, wxID_ANY);
    Properties->SetName(wxT("StaticMeshProperties"));
    Properties->SetMinSize(wxSize(220, -1));
    Properties->SetObject(Mesh, true, false, true);
    wxBoxSizer* Sizer = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 gives the preview the spare width, while the properties keep their own.
    Sizer->Add(PreviewWindow, 1, wxEXPAND);
    Sizer->Add(Properties, 0, wxEXPAND);
    SetSizer(Sizer);

    // Bound without an id, so every menu command of the frame arrives here and OnMenu must skip
    // those it does not know.
    Bind(wxEVT_MENU, &WxStaticMeshEditor::OnMenu, this);
    GameRows.Install(this, GameEventRows());
    // A mesh changed elsewhere (a LOD imported) shows its LODs again.
    RefreshHandle = GCallbackEvent().Register(CALLBACK_RefreshEditor,
                                              [this](UObject* Object)
                                              {
                                                  // A null object stands for a change to anything, so
                                                  // it refreshes too.
                                                  if (!Object || Object == GetMesh())
                                                      RefreshLODs();
                                              });
    // Comes last because it uses the menu bar, the property window and the preview window made
    // above.
    RefreshLODs();
}

WxStaticMeshEditor::~WxStaticMeshEditor()
{
    // The callback captured this, so it must not outlive the editor.
    GCallbackEvent().Unregister(RefreshHandle);
    std::vector<WxStaticMeshEditor*>& Editors = OpenEditors();
    Editors.erase(std::remove(Editors.begin(), Editors.end(), this), Editors.end());
}

WxStaticMeshEditor* WxStaticMeshEditor::FindOpen(const UStaticMesh* Mesh)
{
    // The null test keeps a null Mesh from matching an editor that was opened without one.
    for (WxStaticMeshEditor* Editor : OpenEditors())
        if (Mesh && Editor->GetMesh() == Mesh)
            return Editor;
    return nullptr;
}

void WxStaticMeshEditor::ShowLOD(int32 LODIndex)
{
    PreviewClient->SetLODIndex(LODIndex);
    // Read back because the client may settle on another index than the one asked for; the menu
    // must mark the LOD really shown.
    const int32 Shown = PreviewClient->GetLODIndex();
    if (wxMenuBar* Bar = GetMenuBar())
        if (wxMenuItem* Item = Bar->FindItem(IDM_SME_SHOWLOD_FIRST + Shown); Item && Item->IsEnabled())
            Item->Check(true);
    PreviewWindow->Draw();
}

void WxStaticMeshEditor::RefreshLODs()
{
    const int32 Count = _NumLODs(GetMesh());
    if (wxMenuBar* Bar = GetMenuBar())
    {
        Bar->Enable(IDM_SME_IMPORTMESHLOD, GetMesh() != nullptr);
        // With two LODs, 13501 gives 1 < 2 and stays enabled, while 13502 gives 2 < 2 and is
        // disabled.
        for (int32 Item = IDM_SME_SHOWLOD_FIRST; Item <= IDM_SME_SHOWLOD_LAST; ++Item)
            Bar->Enable(Item, Item - IDM_SME_SHOWLOD_FIRST < Count);
    }
    if (Properties->GetObject())
        Properties->Refresh();
    // Setting the current index again lets the client fit it to the new LOD count, and also
    // redraws the preview.
    ShowLOD(PreviewClient->GetLODIndex());
}

void WxStaticMeshEditor::ImportMeshLOD()
{
    UStaticMesh* Mesh = GetMesh();
    // The count before the import tells an added LOD from a replaced one. Going from 2 to 3 shows
    // LOD 2; an unchanged count keeps the LOD already shown.
    const int32 Before = _NumLODs(Mesh);
    if (Mesh && WxImportStaticMeshLOD(Mesh, this))
    {
        // Must run before ShowLOD, which checks only an enabled item: a new LOD's item is still
        // disabled until this call.
        RefreshLODs();
        // The LOD just imported: a new one is the last.
        ShowLOD(_NumLODs(Mesh) > Before ? _NumLODs(Mesh) - 1 : PreviewClient->GetLODIndex());
    }
}

FWxGameEventTable& WxStaticMeshEditor::GameEventRows()
{
    // One table for all editors, so rows added to it are not tied to a single frame.
    static FWxGameEventTable Table;
    return Table;
}

void WxStaticMeshEditor::OnMenu(wxCommandEvent& Event)
{
    const int Id = Event.GetId();
    if (Id == IDM_SME_IMPORTMESHLOD)
    {
        ImportMeshLOD();
        return;
    }
    if (Id >= IDM_SME_SHOWLOD_FIRST && Id <= IDM_SME_SHOWLOD_LAST)
    {
        ShowLOD(Id - IDM_SME_SHOWLOD_FIRST);
        return;
    }
    // Lets other handlers have the commands that are not this editor's.
    Event.Skip();
}

WxStaticMeshEditor* WxOpenStaticMeshEditor(UStaticMesh* Mesh)
{
    if (!Mesh)
        return nullptr;
    // Keeps one editor per mesh when opened this way: a second request raises the first frame
    // instead.
    if (WxStaticMeshEditor* Open = WxStaticMeshEditor::FindOpen(Mesh))
    {
        Open->Raise();
        return Open;
    }
    // Nothing here deletes the frame; wxWidgets destroys a top-level window when it closes.
    WxStaticMeshEditor* Editor = new WxStaticMeshEditor(nullptr, wxID_ANY, Mesh);
    Editor->Show();
    return Editor;
}
