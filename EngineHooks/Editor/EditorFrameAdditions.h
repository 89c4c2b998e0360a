// The game's editor frame: the engine's frame with the game's menu items,
// viewport context-menu block, SRT tool and their handlers.
#pragma once

#include "Platform/Editor/Wx/WxEditorFrame.h"

class UWorld;

enum EQuorEditorFrameId : int32
{
    IDM_QUOR_OPEN_SPEC_PACKAGE = 6013,
    IDM_QUOR_COPY_NAME = 6052,
    IDM_QUOR_INFOTEXT_IMPORT_LOCROT = 6053,
    IDM_QUOR_FLIP_X = 6061,
    IDM_QUOR_FLIP_Y = 6062,
    IDM_QUOR_FLIP_XY = 6063,
    IDM_QUOR_SET_SRT = 13026,
    IDM_QUOR_SET_FIELD_DUMMY_MESH = 13037,
    IDM_QUOR_RESET_FIELD_DUMMY_MESH = 13038,
    IDM_QUOR_MAKE_JUMPLINE_DATA = 13039,
};

// The game's additions to the engine's menus and tool bar, at their places.
void QuorEditor_AddFrameMenus(FEditorMenuBar& Bar);
void QuorEditor_AddViewportContextItems(FEditorMenu& Menu);
void QuorEditor_AddMainTools(FEditorToolBarData& Tools);

// The field tools on a world.
void SetFieldDummyMeshes(UWorld* World);
void ResetFieldDummyMeshes(UWorld* World);
void ExportJumpLineCsv(UWorld* World);

// While UEngine's SpecPackageActive is set, a package load of a left name
// (no case) loads the right one. Installed once; harmless while clear.
void QuorEditor_InstallSpecPackageRedirection();

class WxQuorEditorFrame : public WxEditorFrame
{
public:
    WxQuorEditorFrame();

    void BuildMenuBar(FEditorMenuBar& Bar) override;
    void BuildMainToolBar(FEditorToolBarData& Tools) override;
    void BuildViewportContextMenu(FEditorMenu& Menu) override;

    void MenuOpenSpecPackage(wxCommandEvent& Event);

private:
    void OnQuorCopyName(wxCommandEvent& Event);
    void OnQuorInfoTextImportLocRot(wxCommandEvent& Event);
    void OnQuorFlipX(wxCommandEvent& Event);
    void OnQuorFlipY(wxCommandEvent& Event);
    void OnQuorFlipXY(wxCommandEvent& Event);
    void OnQuorSetSRT(wxCommandEvent& Event);
    void OnSetFieldDummyMesh(wxCommandEvent& Event);
    void OnResetFieldDummyMesh(wxCommandEvent& Event);
    void OnMakeJumplineData(wxCommandEvent& Event);

    wxDECLARE_EVENT_TABLE();
};
