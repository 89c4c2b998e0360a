// The battle script's built-ins over the menus, the windows and the pad: the
// battle menu's operations, the menu settings, the system message and talk
// windows, player 0's pad through the script's button table, achievements,
// and the menu-model built-ins that do nothing. Each is a battle function of
// int32 arguments that the built-in table reaches through its R entry.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <functional>

class IPellBattleMenu;

// The script's pad buttons 0..29: the player input's key code of each.
inline constexpr int32 QUORPAD_BUTTON_COUNT = 30;
inline constexpr int32 QUORPAD_BUTTON_MAX = QUORPAD_BUTTON_COUNT - 1;
inline constexpr uint8 QUORPAD_BUTTON_KEYS[QUORPAD_BUTTON_COUNT] = {
    14, 10, 13, 9, 1, 2, 3, 4, 16, 12, 15, 11, 17, 19, 18, 20, 19, 24, 7, 5, 8, 6, 21, 22, 66, 68, 67, 65, 69, 69};
// The player input's menu-confirm key code.
inline constexpr uint8 QUORPAD_MENU_OK_KEY = 32;

// The key code of a script button; 0 (no key) outside 0..29.
inline uint8 QuorPad_ButtonKey(int32 Button)
{
    return Button >= 0 && Button < QUORPAD_BUTTON_COUNT ? QUORPAD_BUTTON_KEYS[Button] : 0;
}

// What the menu built-ins ask of the game around them; an empty slot gives
// the default.
struct FQuorMenuBuiltinLinks
{
    // The battle menu the forwards reach (the menu manager's when empty).
    std::function<IPellBattleMenu*()> FindBattleMenu;
};
FQuorMenuBuiltinLinks& GetQuorMenuBuiltinLinks();

// The battle menu the built-ins forward to, null when none.
IPellBattleMenu* QuorMenu_FindBattleMenu();

// Set while the battle main menu is open (_PellMenu_OpenMainMenu up to
// _PellMenu_MainMenuCloseCallBack).
bool QuorMenu_IsMainMenuOpen();

// The window id of the last system message, -1 when none.
int32 QuorMenu_GetSystemMessageId();
// The battle's end: the last system message window destroyed while the
// window manager still holds it, and its id forgotten.
void QuorMenu_CloseSystemMessage();

// Installs the answers the layers below ask for (the particle runtime's
// battle-menu query, the timeline manager's system-message close); done at
// start-up.
void QuorMenu_InstallBuiltins();
