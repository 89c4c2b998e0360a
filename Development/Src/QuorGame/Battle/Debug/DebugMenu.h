// The in-battle debug menu: a top list of ten test pages over the battle
// screen, driven by pad 0, and its IO test page. It runs while a debug battle
// (debug_battle_on of t_debug_work) keeps the battle's main step on the menu.
//
// Every routine takes and returns int32; one without a result returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

// One frame: LB held + RB pressed opens or closes the menu, then the top list
// or the running page. 1 while the menu is shown, 0 while it is closed.
int32 tvarnik_debug_menu_main();
// debug_battle_on: the battle host skips its opening camera when non-zero.
int32 tvarnik_debug_menu_is_enable();
// Top list, cursor on the first entry, menu closed state kept; loads battle AI map 32.
int32 tvarnik_debug_menu_init();
// The open/close toggle alone; answers menu_open.
int32 tvarnik_debug_menu_switch();
// Moves the top-list cursor (wrapping over the ten entries); 1 when A was pressed.
int32 tvarnik_debug_menu_select();
int32 tvarnik_debug_menu_draw();
// The filled rectangle, then four border bars of the given thickness.
int32 tvarnik_debug_menu_draw_waku(int32 X, int32 Y, int32 Width, int32 Height, int32 Fill, int32 Thickness,
                                   int32 Border);
// Start routine of the page under the cursor.
int32 tvarnik_debug_menu_init_item();
// One frame of the page under the cursor; non-zero when the page has finished.
int32 tvarnik_debug_menu_item_step();

// The IO test page: every button's held and pressed state.
int32 tvarnik_debug_iocheck_init();
// 1 when X, Y, B and A are all held (the page is left), else 0.
int32 tvarnik_debug_iocheck_main();
int32 tvarnik_debug_iocheck_draw_menu();
int32 tvarnik_debug_iocheck_debug_double();
