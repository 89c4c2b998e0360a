// The game's rows in the editor windows' event tables, filled at editor start-up.
#pragma once

// The Matinee window's rows (its commands and the two check marks) and the
// menu hooks that put the items there.
void QuorEditor_InstallMatineeEventRows();
