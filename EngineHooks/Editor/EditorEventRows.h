// The game's rows in the editor windows' event tables, filled at editor
// start-up: the main frame, the generic browser, the AnimSet viewer and the
// static mesh editor (the Matinee window's are in Matinee/MatineeEventRows.h).
#pragma once

// Every table above filled anew.
void QuorEditor_InstallEditorEventRows();

// The AnimSet viewer's two socket-list tools alone (its hooks install them).
void QuorEditor_InstallAnimSetViewerEventRows();
