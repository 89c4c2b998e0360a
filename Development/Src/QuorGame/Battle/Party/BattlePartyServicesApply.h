// Services of the party, growth and reward code that the damage application
// and the battle rank call. Least bodies until that code is built: the rank
// experience lives in t_system_work; the rest log their call and answer
// through BattleStandInCalls().
#pragma once

#include "Development/Src/QuorGame/Battle/Unit/BattleStandInCalls.h"

#define VDK_PARTY_APPLY_STANDINS(X)                                                                          \
    X(BattleReward_Lot, 0, (int32 Unit), Unit)                                                               \
    X(MonsKillCount, -1, (int32 Unit), Unit)                                                                 \
    X(UnitGrowthParam_HpDec, -1, (int32 Unit, int32 Damage), Unit, Damage)                                   \
    X(UnitGrowthCommon_SetHitLog, -1, (int32 Unit, int32 Kind, int32 Log), Unit, Kind, Log)

VDK_PARTY_APPLY_STANDINS(VDK_BATTLE_STANDIN_DECLARE)

// The battle rank experience of t_system_work row 0.
int32 SystemWork_GetBtlRankExp();
int32 SystemWork_SetBtlRankExp(int32 Exp);
