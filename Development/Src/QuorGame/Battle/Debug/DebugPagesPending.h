// Routines the debug menu opens whose own code is not here yet: two battle
// test routines.
// Their least bodies (DebugPagesPending.cpp) are stand-ins answering their
// default; the code that builds a page replaces its declaration and body.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"

// X(Name, default answer, (parameters)): start routines answer -1, frames 0
// (the page goes on).
#define VDK_DEBUG_PAGE_STANDINS(X)                                                                           \
    X(TestBattleManyPeopleLoadTestInit, -1, ())                                                              \
    X(GerlundDebug_Init, -1, ())                                                                             \
    X(GerlundDebug_Step, 0, ())

VDK_DEBUG_PAGE_STANDINS(VDK_BATTLE_STANDIN_DECLARE)
