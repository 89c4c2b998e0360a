// The model, motion and load test pages of the in-battle debug menu: the
// model and motion test (which also spawns units for the battle test
// routines), the preload test, the menu-model test and the collision setting.
// Their state is ints of row 0 of t_debug_work. Start routines return -1;
// per-frame routines return non-zero to go back to the menu's top list.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Model and motion test.
int32 tvarnik_debug_motion_weapon_init();
int32 tvarnik_debug_motion_weapon_main();
int32 tvarnik_debug_motion_create_model_main();
int32 tvarnik_debug_motion_create_model_draw_menu();
int32 tvarnik_debug_motion_check_preload_finished();
int32 tvarnik_debug_motion_create_model_ctrl();
int32 tvarnik_debug_motion_weapon_attach_main();
int32 tvarnik_debug_motion_weapon_attach_init();
int32 tvarnik_debug_motion_weapon_attach_draw_menu();
int32 tvarnik_debug_motion_weapon_attach_ctrl();
// Unit id of the N-th created unit: side N / 40, union (N / 5) mod 8, unit N mod 5.
int32 tvarnik_debug_motion_calc_uid(int32 N);
// Creates the next test unit; its unit id.
int32 tvarnik_debug_motion_createmodel();
// Creates the next unit at (X, Y) from a character row, gives it the motion
// type of an equipment_eqstyle row (when >= 0) and attaches two equipment_data
// weapons (negative for none).
int32 tvarnik_debug_motion_setauto_param(int32 Character, int32 X, int32 Y, int32 Style, int32 Weapon1,
                                         int32 Weapon2, int32 bEffects);
int32 tvarnik_debug_motion_setauto_equip_orlens(int32 Unit, int32 Weapon1, int32 Weapon2, int32 bEffects);
int32 tvarnik_debug_motion_setauto_equip_tharrans(int32 Unit, int32 Weapon1, int32 Weapon2, int32 bEffects);

// Preload test.
int32 tvarnik_debug_preload_test_init();
int32 tvarnik_debug_preload_test_main();
int32 tvarnik_debug_preload_setup();
int32 tvarnik_debug_preload_get_done_count();

// Menu-model test.
int32 tvarnik_debug_menutest_init();
int32 tvarnik_debug_menutest_main();
// Steps the eight weapon slots; the number of slots not idle.
int32 tvarnik_menutest_weapon_step();

// Collision setting.
int32 tvarnik_debug_collision_setting_init();
int32 tvarnik_debug_collision_setting_step();
