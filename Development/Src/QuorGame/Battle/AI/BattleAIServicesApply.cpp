#include "Development/Src/QuorGame/Battle/AI/BattleAIServicesApply.h"

VDK_AI_APPLY_STANDINS(VDK_BATTLE_STANDIN_DEFINE)
