// The game's editor frame: the engine's frame with the game's menu items,
// viewport context-menu block and SRT tool; their handlers are the frame
// table's game rows (EditorEventRows.h).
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

// The game's ids of the main frame, in table order.
inline constexpr int32 QuorEditorFrameCommandIds[] = {
    IDM_QUOR_OPEN_SPEC_PACKAGE, IDM_QUOR_COPY_NAME,          IDM_QUOR_INFOTEXT_IMPORT_LOCROT,
    IDM_QUOR_FLIP_X,            IDM_QUOR_FLIP_Y,             IDM_QUOR_FLIP_XY,
    IDM_QUOR_SET_SRT,           IDM_QUOR_SET_FIELD_DUMMY_MESH, IDM_QUOR_RESET_FIELD_DUMMY_MESH,
    IDM_QUOR_MAKE_JUMPLINE_DATA,
};
// Runs the game's command Id on Frame; false when Id is none of them.
bool QuorEditorFrame_RunCommand(WxEditorFrame& Frame, int32 Id);
// File > "OpenSpecPackageE": the package pairs asked, then the open.
void QuorEditorFrame_OpenSpecPackage(WxEditorFrame& Frame);

class WxQuorEditorFrame : public WxEditorFrame
{
public:
    WxQuorEditorFrame();

    void BuildMenuBar(FEditorMenuBar& Bar) override;
    void BuildMainToolBar(FEditorToolBarData& Tools) override;
    void BuildViewportContextMenu(FEditorMenu& Menu) override;
};
