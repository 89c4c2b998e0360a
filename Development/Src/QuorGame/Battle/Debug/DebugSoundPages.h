// The sound test and effect-timeline test pages of the debug menu.
//
// Every routine takes no argument and returns int32; one without a result
// returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Sound test: play, stop and fade the battle music, edit t_battle_bgm_config.
int32 tvarnik_debug_sound_init();
int32 tvarnik_debug_sound_draw_menu();
// 1 when "Exit" is chosen (the held music is stopped), else 0.
int32 tvarnik_debug_sound_ctrl();
// draw_menu, then ctrl's result.
int32 tvarnik_debug_sound_main();
// One frame of the BGM configuration page; 1 when B leaves it.
int32 tvarnik_debug_sound_virtual_config();

// Effect-timeline test: the common timelines one by one on a test unit.
int32 tvarnik_debug_vorlplay_init();
// 1 when X leaves the page.
int32 tvarnik_debug_vorlplay_step();
int32 tvarnik_debug_vorlplay_drawstatus();
// Ends the loop of the last started timeline, when it loops.
int32 tvarnik_debug_vorlplay_delete_vorl();
