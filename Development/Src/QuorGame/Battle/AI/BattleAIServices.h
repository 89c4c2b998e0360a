// Services of the battle AI that the battle calculation, the damage
// application and the battle flow call, and the least bodies of what the AI
// itself still needs from code not built yet, all in BattleAIStandIns.cpp:
// stand-ins (BattleStandIn.h) that answer their default.
#pragma once

#include "Development/Src/QuorGame/Battle/AI/LogicAction.h"
#include "Development/Src/QuorGame/Battle/AI/LogicArray.h"
#include "Development/Src/QuorGame/Battle/AI/LogicBookkeeping.h"
#include "Development/Src/QuorGame/Battle/AI/LogicCommand.h"
#include "Development/Src/QuorGame/Battle/AI/LogicCommon.h"
#include "Development/Src/QuorGame/Battle/AI/LogicForecast.h"
#include "Development/Src/QuorGame/Battle/AI/LogicRethink.h"
#include "Development/Src/QuorGame/Battle/AI/LogicThink.h"
#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleIdle.h"
#include "Development/Src/QuorGame/Battle/Flow/BattleLockup.h"

// X(Name, default answer, (parameters), arguments...).

// None left: the AI's services are all built.
#define VDK_AI_STANDINS(X)

VDK_AI_STANDINS(VDK_BATTLE_STANDIN_DECLARE)
