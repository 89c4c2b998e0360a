// Pages of the debug menu whose own code is not here yet: the model, motion,
// preload, menu-model and collision test pages (the battle test
// routines the menu runs are in DebugTestSets.h).
// Their least bodies (DebugPagesPending.cpp) are stand-ins answering their
// default; the code that builds a page replaces its declaration and body.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"
#include "Development/Src/QuorGame/Battle/Debug/DebugTestSets.h"

// X(Name, default answer, (parameters)): start routines answer -1, frames 0
// (the page goes on).
#define VDK_DEBUG_PAGE_STANDINS(X)                                                                           \
    X(tvarnik_debug_motion_weapon_init, -1, ())                                                              \
    X(tvarnik_debug_motion_weapon_main, 0, ())                                                               \
    X(tvarnik_debug_preload_test_init, -1, ())                                                               \
    X(tvarnik_debug_preload_test_main, 0, ())                                                                \
    X(tvarnik_debug_menutest_init, -1, ())                                                                   \
    X(tvarnik_debug_menutest_main, 0, ())                                                                    \
    X(tvarnik_debug_collision_setting_init, -1, ())                                                          \
    X(tvarnik_debug_collision_setting_step, 0, ())

VDK_DEBUG_PAGE_STANDINS(VDK_BATTLE_STANDIN_DECLARE)
