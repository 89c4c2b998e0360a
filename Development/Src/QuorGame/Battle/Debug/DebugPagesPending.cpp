// Least bodies of the debug menu's pages not built yet (DebugPagesPending.h).
#include "Development/Src/QuorGame/Battle/Debug/DebugPagesPending.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"

VDK_DEBUG_PAGE_STANDINS(VDK_BATTLE_STANDIN_DEFINE)

#define VDK_DEBUG_PAGE_REGISTER(Name, Default, Params) BATTLE_FUNCTION(Name, 0)
VDK_DEBUG_PAGE_STANDINS(VDK_DEBUG_PAGE_REGISTER)
#undef VDK_DEBUG_PAGE_REGISTER
