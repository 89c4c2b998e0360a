// The static mesh editor: a frame with the preview of one LOD of the mesh,
// the mesh's properties beside it and a LOD menu (import a LOD from an ASE
// file, the LOD shown).
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/StaticMeshEditor.h"
#include "Platform/Editor/Wx/WxGameEventRows.h"

#include <wx/frame.h>

#include <memory>

class WxLevelViewportWindow;
class WxPropertyWindow;

enum EStaticMeshEditorId : int32
{
    IDM_SME_IMPORTMESHLOD = 13498,
    // "LOD 0" to "LOD 3": the LOD shown (those the mesh has are enabled).
    IDM_SME_SHOWLOD_FIRST = 13500,
    IDM_SME_SHOWLOD_LAST = 13503,
};

class WxStaticMeshEditor : public wxFrame
{
public:
    // An editor over the editor frame (or the application's top window) on
    // Mesh; its title is "StaticMeshEditor" and the mesh's path name, its
    // window name "StaticMeshEditor".
    WxStaticMeshEditor(wxWindow* Parent, wxWindowID Id, UStaticMesh* Mesh);
    ~WxStaticMeshEditor() override;

    UStaticMesh* GetMesh() const { return PreviewClient->GetMesh(); }
    FStaticMeshEditorViewportClient* GetPreviewClient() const { return PreviewClient.get(); }
    WxLevelViewportWindow* GetPreviewWindow() const { return PreviewWindow; }
    WxPropertyWindow* GetProperties() const { return Properties; }

    // Shows LOD LODIndex (clamped) and checks its menu item.
    void ShowLOD(int32 LODIndex);
    // The LOD items made again from the mesh's LODs, and the preview redrawn.
    void RefreshLODs();
    // LOD > Import: a LOD from a mesh file, then shown (a new one is the last).
    void ImportMeshLOD();

    // The editor open on Mesh, null when none is.
    static WxStaticMeshEditor* FindOpen(const UStaticMesh* Mesh);

    // The game's rows of every static mesh editor.
    static FWxGameEventTable& GameEventRows();

private:
    void OnMenu(wxCommandEvent& Event);

    std::unique_ptr<FStaticMeshEditorViewportClient> PreviewClient;
    WxLevelViewportWindow* PreviewWindow = nullptr;
    WxPropertyWindow* Properties = nullptr;
    int32 RefreshHandle = 0;
    FWxGameEventRowsHook GameRows;
};

// Opens the static mesh editor on Mesh over the editor frame, or brings up
// the one open on it; null for no mesh.
WxStaticMeshEditor* WxOpenStaticMeshEditor(UStaticMesh* Mesh);
