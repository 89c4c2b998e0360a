// The game's additions to the AnimSet viewer: the socket list export and
// import tools on the socket manager's tool bar, with their warning box,
// file dialogs and bone choice.
#pragma once

#include "EngineHooks/Editor/AnimSet/SocketListTools.h"

class WxAnimSetViewer;

// Installs the tools into every socket manager opened from now on.
void QuorEditor_InstallAnimSetViewerHooks();

// The commands of the two tools on the viewer; false when the command
// ended early (the import: when the socket list was not replaced).
bool QuorAnimSetViewer_ExportSockets(WxAnimSetViewer& Viewer);
bool QuorAnimSetViewer_ImportSockets(WxAnimSetViewer& Viewer);
