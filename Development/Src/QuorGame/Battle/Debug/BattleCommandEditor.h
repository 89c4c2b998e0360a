// The battle command editor page of the debug menu: ten unit models in two
// facing rows, a grid that edits the battle sequence list, eight save slots
// of the list in the sheet debug ini, and playback of the list on the battle
// host. Its "Exit" finishes the battle; the page never returns to the menu.
//
// Every routine takes no argument and returns int32; one without a result
// returns -1. Control routines answer 1 to leave their sub-page, 0 to stay.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Page start: clears the editor, empties the sequence list (every command
// -1), loads slot 0 when it exists and arranges the units.
int32 tvarnik_debug_btlcmd_editor_init();
// Page frame: the main list or the running sub-page; always 0.
int32 tvarnik_debug_btlcmd_editor_main();
int32 tvarnik_debug_btlcmd_ctrl_mainmenu();
int32 tvarnik_debug_btlcmd_draw_mainmenu();
int32 tvarnik_debug_btlcmd_arrange_unit();
int32 tvarnik_debug_btlcmd_editor_submenu_init();
int32 tvarnik_debug_btlcmd_editor_submenu_main();

// Unit position editor.
int32 tvarnik_debug_pos_editor_init();
int32 tvarnik_debug_pos_editor_main();
int32 tvarnik_debug_pos_editor_ctrl_pos_window();
int32 tvarnik_debug_pos_editor_draw_pos_window();

// Command grid and its unit-id entry.
int32 tvarnik_debug_unit_command_editor_init();
int32 tvarnik_debug_unit_command_editor_main();
int32 tvarnik_debug_unit_command_editor_ctrl_menu();
int32 tvarnik_debug_unit_command_editor_draw_menu();
int32 tvarnik_debug_unit_command_editor_ctrl_make_unitid_menu();
int32 tvarnik_debug_unit_command_editor_draw_make_unitid_menu();
int32 tvarnik_debug_unit_command_editor_unitid_edit_init();

// Save slots: which exist, and the load and save pages.
int32 tvarnik_debug_unit_command_loadsave_renew();
int32 tvarnik_debug_unit_command_load_init();
int32 tvarnik_debug_unit_command_load_main();
int32 tvarnik_debug_unit_command_load_ctrl_menu();
int32 tvarnik_debug_unit_command_load_draw_menu();
int32 tvarnik_debug_unit_command_save_init();
int32 tvarnik_debug_unit_command_save_main();
int32 tvarnik_debug_unit_command_save_ctrl_menu();
int32 tvarnik_debug_unit_command_save_draw_menu();

// Playback of the sequence list with music.
int32 tvarnik_debug_unit_command_run_sequence_init();
int32 tvarnik_debug_unit_command_run_sequence_main();
int32 tvarnik_debug_unit_command_run_sequence_draw_menu();
