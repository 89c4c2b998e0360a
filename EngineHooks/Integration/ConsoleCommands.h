// The game's console command "TOGGLEUI_QUORMENU", asked by the game viewport
// client before its "TOGGLEUI". ("CHGMODE", asked after the engine's own
// commands, is the draw modes' ExecViewportDrawModeCommand.)
#pragma once

#include "Platform/Core/FString.h"

// Whether the viewport draw draws the game's windows, menus, maps and cursors.
extern bool GShowQuorMenuUI;

// "TOGGLEUI_QUORMENU": inverts GShowQuorMenuUI; false for any other command.
bool Exec_ToggleQuorMenuUI(const TCHAR* Cmd);
