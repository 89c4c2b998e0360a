// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "EngineHooks/Editor/EditorEventRows.h"
#include "Development/Src/QuorEditor/Commandlets/GenericBrowserFileCommands.h"
#include "Platform/Editor/Wx/WxAnimSetViewer.h"
#include "Platform/Editor/Wx/WxGenericBrowser.h"
#include "Platform/Editor/Wx/WxStaticMeshEditor.h"

#include "EngineHooks/Editor/AnimSetViewerAdditions.h"
#include "EngineHooks/Editor/EditorFrameAdditions.h"

namespace
{
// One handler serves all the ids and reads the id back from the event. An id added to
// QuorEditorFrameCommandIds therefore also needs a case in QuorEditorFrame_RunCommand, or its menu
// item does nothing.
void _FillEditorFrameRows(FWxGameEventTable& Table)
{
    Table.Clear();
    for (int32 Id : QuorEditorFrameCommandIds)
        Table.Add(wxEVT_MENU, Id, [](wxWindow& Window, wxEvent& Event)
                  { QuorEditorFrame_RunCommand(static_cast<WxEditorFrame&>(Window), Event.GetId()); });
}

void _FillGenericBrowserRows(FWxGameEventTable& Table)
{
    Table.Clear();
    // The handler is copied into the row, so the lambda does not depend on the loop variable.
    // These commands need neither the window nor the event.
    for (const FQuorGenericBrowserFileCommand& Command : QuorGenericBrowserFileCommands)
        Table.Add(wxEVT_MENU, Command.Id, [Handler = Command.Handler](wxWindow&, wxEvent&) { Handler(); });
}

void _FillStaticMeshEditorRows(FWxGameEventTable& Table)
{
    Table.Clear();
    // The cast relies on the table belonging to WxStaticMeshEditor; the same row in another
    // window's table would cast to the wrong class.
    Table.Add(wxEVT_MENU, IDM_SME_IMPORTMESHLOD,
              [](wxWindow& Window, wxEvent&) { static_cast<WxStaticMeshEditor&>(Window).ImportMeshLOD(); });
}
} // namespace

void QuorEditor_InstallAnimSetViewerEventRows()
{
    FWxGameEventTable& Table = WxAnimSetViewer::GameEventRows();
    // Clearing first makes repeated installs harmless: this runs both on its own and from
    // QuorEditor_InstallEditorEventRows, and without it each tool would get a second row.
    Table.Clear();
    Table.Add(wxEVT_MENU, IDM_QUOR_EXPORT_SOCKET, [](wxWindow& Window, wxEvent&)
              { QuorAnimSetViewer_ExportSockets(static_cast<WxAnimSetViewer&>(Window)); });
    Table.Add(wxEVT_MENU, IDM_QUOR_IMPORT_SOCKET, [](wxWindow& Window, wxEvent&)
              { QuorAnimSetViewer_ImportSockets(static_cast<WxAnimSetViewer&>(Window)); });
}

void QuorEditor_InstallEditorEventRows()
{
    _FillEditorFrameRows(WxEditorFrame::GameEventRows());
    _FillGenericBrowserRows(WxGenericBrowser::GameEventRows());
    QuorEditor_InstallAnimSetViewerEventRows();
    _FillStaticMeshEditorRows(WxStaticMeshEditor::GameEventRows());
}
