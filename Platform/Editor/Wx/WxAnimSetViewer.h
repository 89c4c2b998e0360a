// The AnimSet viewer: a frame with the preview of the selected skeletal mesh,
// the choice of that mesh, a Mesh menu (the LOD import of WxMeshLODImport.h,
// the socket manager)
// and the socket manager, a frame of its own with a tool bar, the list of
// the mesh's sockets and a property window of the socket chosen there.
// Window places are kept in the editor ini section "AnimSetViewer".
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/AnimSetViewer.h"
#include "Platform/Editor/Transactor.h"

#include "Platform/Editor/Wx/WxEditorFrame.h"
#include "Platform/Editor/Wx/WxGameEventRows.h"

#include <wx/frame.h>

#include <functional>
#include <memory>

class wxComboBox;
class wxListBox;
class wxSplitterWindow;
class wxToolBar;
class WxLevelViewportWindow;
class WxPropertyWindow;
class WxAnimSetViewer;

enum EAnimSetViewerId : int32
{
    IDM_ANIMSET_IMPORTMESHLOD = 12760,
    IDM_ANIMSET_OPENSOCKETMGR = 12761,
    IDM_ANIMSET_SKELMESHCOMBO = 12762,
    IDM_SOCKETMANAGER_TRANSLATE = 12770,
    IDM_SOCKETMANAGER_ROTATE = 12771,
    IDM_SOCKETMANAGER_CLEARPREVIEWS = 12772,
    IDM_SOCKETMANAGER_LIST = 12773,
};

// How the socket manager's tools move the chosen socket.
enum class ESocketManagerMoveMode : uint8
{
    Translate,
    Rotate,
};

// What the game adds to the viewer.
struct FAnimSetViewerHooks
{
    // Adds tools after the socket manager's own (translate, rotate, ClearPreviews).
    std::function<void(FEditorToolBarData& Tools)> AddSocketManagerTools;
};
FAnimSetViewerHooks& GAnimSetViewerHooks();

// The socket manager: made by the viewer, a child frame of it.
class WxSocketManager : public wxFrame
{
public:
    WxSocketManager(WxAnimSetViewer* InViewer, const FAnimSetViewerSettings& Settings);
    ~WxSocketManager() override;

    wxToolBar* GetToolBar() const { return ToolBar; }
    const FEditorToolBarData& GetToolBarData() const { return ToolData; }
    wxListBox* GetSocketList() const { return SocketList; }
    WxPropertyWindow* GetSocketProperties() const { return SocketProperties; }

private:
    friend class WxAnimSetViewer;
    void OnTool(wxCommandEvent& Event);
    void OnListSelect(wxCommandEvent& Event);
    void OnClose(wxCloseEvent& Event);

    WxAnimSetViewer* Viewer;
    FEditorToolBarData ToolData;
    wxToolBar* ToolBar = nullptr;
    wxListBox* SocketList = nullptr;
    WxPropertyWindow* SocketProperties = nullptr;
};

class WxAnimSetViewer : public wxFrame
{
public:
    // A viewer over the editor frame (or the application's top window) on
    // Mesh (null: no mesh selected).
    WxAnimSetViewer(wxWindow* Parent, wxWindowID Id, USkeletalMesh* Mesh);
    ~WxAnimSetViewer() override;

    // The mesh selected in the viewer; null when none (or freed).
    USkeletalMesh* GetSelectedSkelMesh() const;
    // Selects Mesh: the preview, the mesh choice and the socket list follow.
    void SetSelectedSkelMesh(USkeletalMesh* Mesh);

    // Opens the socket manager (brings it up when open already).
    WxSocketManager* OpenSocketManager();
    bool IsSocketManagerOpen() const { return SocketManager != nullptr; }
    WxSocketManager* GetSocketManager() const { return SocketManager; }
    // The socket list made again from the mesh's sockets, nothing chosen.
    void UpdateSocketList();
    // The socket chosen in the list and shown in the property window
    // (INDEX_NONE: none, the property window empty).
    void SetSelectedSocket(int32 Index);
    int32 GetSelectedSocket() const;

    ESocketManagerMoveMode GetSocketMoveMode() const { return MoveMode; }
    void SetSocketMoveMode(ESocketManagerMoveMode Mode) { MoveMode = Mode; }

    FAnimSetViewerPreviewClient* GetPreviewClient() const { return PreviewClient.get(); }
    WxLevelViewportWindow* GetPreviewWindow() const { return PreviewWindow; }
    wxComboBox* GetSkelMeshCombo() const { return SkelMeshCombo; }
    // Redraws the preview now.
    void RedrawPreview();

    // The viewer open while one is (the last made).
    static WxAnimSetViewer* GetOpen();

    // The game's rows of every viewer; its socket manager's tools reach them too.
    static FWxGameEventTable& GameEventRows();

private:
    friend class WxSocketManager;

    void FillSkelMeshCombo();
    void OnMenu(wxCommandEvent& Event);
    void OnSkelMeshCombo(wxCommandEvent& Event);
    void OnClose(wxCloseEvent& Event);
    void SocketManagerClosed();

    FAnimSetViewerSettings Settings;
    std::unique_ptr<FAnimSetViewerPreviewClient> PreviewClient;
    FEditorObjectRef SelectedMesh;
    TArray<FEditorObjectRef> ComboMeshes;
    wxSplitterWindow* Splitter = nullptr;
    WxLevelViewportWindow* PreviewWindow = nullptr;
    wxComboBox* SkelMeshCombo = nullptr;
    WxSocketManager* SocketManager = nullptr;
    ESocketManagerMoveMode MoveMode = ESocketManagerMoveMode::Translate;
    FWxGameEventRowsHook GameRows;
};
