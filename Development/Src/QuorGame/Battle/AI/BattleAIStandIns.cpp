// The least bodies of what the battle AI needs from code not built yet.
#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"

VDK_AI_STANDINS(VDK_BATTLE_STANDIN_DEFINE)
