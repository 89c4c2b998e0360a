// The game's steps in the viewport window's procedure: the window's focus
// and activation feed the game's pause, a close request outside the editor
// becomes the game's quit request, and data messages of the sheet tool go
// to the work-sheet exchange.
#pragma once

#include "Platform/Core/CoreTypes.h"

struct COPYDATASTRUCT;
enum class EViewportWindowEvent : uint8;

// One state change of the window: sets or clears its pause flag (focus lost
// is GViewportLostFocus, deactivated GViewportDeactivated; the window menu
// and move-or-size flags never change, SDL reports neither) and recomputes
// the pause state. A close request outside the editor raises GQuitRequest
// (the player controller's tick takes it) and is taken (the window stays);
// in the editor it is left to the engine.
bool Game_OnViewportWindowEvent(EViewportWindowEvent Event);

// A data message of the game window: handed to the work-sheet exchange.
void Game_OnViewportCopyData(const COPYDATASTRUCT& Data);

// Fills the window procedure's insertion points with the steps above.
void InstallViewportWindowHooks();
