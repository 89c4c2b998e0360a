// The least bodies of the battle AI.
#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"

VDK_AI_STANDINS(VDK_BATTLE_STANDIN_DEFINE)
BATTLE_FUNCTION(LogicCommon_ThinkStatus_SetDecoy, 1)
BATTLE_FUNCTION(LogicCommon_ThinkStatus_SetStealth, 1)
BATTLE_FUNCTION(LogicCommon_Think_PreMoveCheck, 1)
BATTLE_FUNCTION(LogicCommon_ThinkSPSEQ_CheckBeforeMake, 2)
BATTLE_FUNCTION(LogicCommon_Setup_Reinforced, 2)
