// The vertex set editor: a frame with the set's mesh in a preview where
// vertices are picked, the set's weighted list and the picked vertices side
// by side, the buttons that copy, delete, order and weight list entries,
// and the set's property window.
#pragma once

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/VFXEditor/VertexSet/VFXVertexSetPreview.h"
#include "Platform/Editor/NotifyHook.h"

#include <wx/frame.h>

#include <memory>

class UVFXVertexSet;
class WxLevelViewportWindow;
class WxPropertyWindow;
class wxListBox;
class wxSplitterWindow;
class wxButton;

enum EVFXVertexSetEditorId : int32
{
    IDM_VFXVERTEXSET_SPLITTER = 8140,
    IDM_VFXVERTEXSET_SELECTIONLIST = 12731,
    IDM_VFXVERTEXSET_ADD = 20500,
    IDM_VFXVERTEXSET_DELETE = 20501,
    IDM_VFXVERTEXSET_UP = 20502,
    IDM_VFXVERTEXSET_DOWN = 20503,
    IDM_VFXVERTEXSET_SETWEIGHT = 20504,
    IDM_VFXVERTEXSET_DATALIST = 20505,
};

class WxVFXVertexSetEditor;

// The right pane: the preview client and its viewport window filling it.
class WxVFXVertexSetEditorPreview : public wxWindow
{
public:
    WxVFXVertexSetEditorPreview(wxWindow* Parent, wxWindowID Id, WxVFXVertexSetEditor* InEditor);
    ~WxVFXVertexSetEditorPreview() override;

    FVFXVertexSetEditorPreviewViewportClient* GetClient() const { return ViewportClient.get(); }
    WxLevelViewportWindow* GetViewportWindow() const { return ViewportWindow; }

private:
    void OnSize(wxSizeEvent& Event);

    std::unique_ptr<FVFXVertexSetEditorPreviewViewportClient> ViewportClient;
    WxLevelViewportWindow* ViewportWindow = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class WxVFXVertexSetEditor : public wxFrame, public FNotifyHook, public FVFXVertexSetListHost
{
public:
    WxVFXVertexSetEditor(wxWindow* Parent, wxWindowID Id, UVFXVertexSet* InVertexSet);
    ~WxVFXVertexSetEditor() override;

    // FNotifyHook: edits in the property window.
    void NotifyPostChange(void* Src, FProperty* PropertyThatChanged) override;
    void NotifyExec(void* Src, const TCHAR* Cmd) override;

    // FVFXVertexSetListHost: the selection list made again from the picks.
    void RefreshSelectionList() override;

    // Vertices and TotalWeight made again from DataList, in list order.
    void SyncVertexSet();
    static FString MakeEntryLabel(const FVFXVertexPick& Record);

    // The button handlers (also driven by tests and scripts).
    void OnAddSelection(wxCommandEvent& Event);
    void OnDeleteData(wxCommandEvent& Event);
    void OnMoveUp(wxCommandEvent& Event);
    void OnMoveDown(wxCommandEvent& Event);
    void OnSetWeight(wxCommandEvent& Event);
    void OnDataListSelect(wxCommandEvent& Event);

    // The weight SetWeightButton gives, kept at 1 or more.
    int32 GetWeightProperty() const { return WeightProperty; }
    void SetWeightProperty(int32 Weight) { WeightProperty = Weight > 0 ? Weight : 1; }

    UVFXVertexSet* GetVertexSet() const { return VertexSet; }
    FVFXVertexSetEditorPreviewViewportClient* GetPreviewClient() const { return PreviewWindow->GetClient(); }
    WxVFXVertexSetEditorPreview* GetPreviewWindow() const { return PreviewWindow; }
    wxListBox* GetDataList() const { return DataList; }
    wxListBox* GetSelectionList() const { return SelectionList; }
    wxSplitterWindow* GetSplitter() const { return Splitter; }
    WxPropertyWindow* GetPropertyWindow() const { return PropertyWindow; }

    // The vertex record of a list entry (null when out of range).
    static FVFXVertexPick* GetEntryRecord(wxListBox* List, int32 Index);

private:
    // Appends an entry for Record to List.
    static void AppendEntry(wxListBox* List, FVFXVertexPick* Record);
    // The mesh changed: the preview shows the new one, and the lists and
    // Vertices are emptied.
    void MeshChanged();

    UVFXVertexSet* VertexSet = nullptr;
    wxSplitterWindow* Splitter = nullptr;
    WxVFXVertexSetEditorPreview* PreviewWindow = nullptr;
    wxListBox* DataList = nullptr;
    wxListBox* SelectionList = nullptr;
    wxButton* AddButton = nullptr;
    wxButton* DeleteButton = nullptr;
    wxButton* UpButton = nullptr;
    wxButton* DownButton = nullptr;
    wxButton* SetWeightButton = nullptr;
    WxPropertyWindow* PropertyWindow = nullptr;
    int32 WeightProperty = 1;

    wxDECLARE_EVENT_TABLE();
};

// Opens a new vertex set editor on VertexSet over the editor frame and
// shows it; null for no set. Every call makes a new editor.
WxVFXVertexSetEditor* WxOpenVFXVertexSetEditor(UVFXVertexSet* VertexSet);
