// Services of the battle AI that the damage application calls. Least bodies
// until the AI is built: they log their call and answer through
// BattleStandInCalls().
#pragma once

#include "Development/Src/QuorGame/Battle/Unit/BattleStandInCalls.h"

#define VDK_AI_APPLY_STANDINS(X)                                                                             \
    X(LogicCommon_SetLogicUnit_AffectAction, -1, (int32 Caster, int32 Target, int32 Action), Caster, Target, \
      Action)                                                                                                \
    X(LogicCommon_Think_StatusCheck, 1, (int32 Union, int32 Unit), Union, Unit)                              \
    X(LogicCommon_UnitDead, -1, (int32 Unit), Unit)                                                          \
    X(LogicCommon_UnitSequenceEnd2, -1, (int32 Unit, int32 Zero), Unit, Zero)

VDK_AI_APPLY_STANDINS(VDK_BATTLE_STANDIN_DECLARE)
