// Services of the party, equipment, growth and reward code that the battle
// calculation, the damage application and the battle rank call. Least bodies
// until that code is built, all in BattlePartyStandIns.cpp: the rank
// experience lives in t_system_work; the rest are stand-ins (BattleStandIn.h)
// that answer their default.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"

// X(Name, default answer, (parameters), arguments...). ActionIsNewSkill_ForCalc
// is 1 when using the action would teach the unit a new skill.
#define VDK_PARTY_STANDINS(X)                                                                                \
    X(SkillGrowth_ActionIsNewSkill_ForCalc, 0, (int32 Unit, int32 Action), Unit, Action)                     \
    X(BattleReward_Lot, 0, (int32 Unit), Unit)                                                               \
    X(MonsKillCount, -1, (int32 Unit), Unit)                                                                 \
    X(UnitGrowthParam_HpDec, -1, (int32 Unit, int32 Damage), Unit, Damage)                                   \
    X(UnitGrowthCommon_SetHitLog, -1, (int32 Unit, int32 Kind, int32 Log), Unit, Kind, Log)                  \
    X(UnitGrowth_AfterBattle, -1, (int32 Unit, int32 MeanLevel), Unit, MeanLevel)                            \
    X(UnitGrowthParam_AfterBattle_ReserveMember_All, -1, (int32 Unit), Unit)                                 \
    X(Weapon_CheckIsShield, 0, (int32 Key), Key)                                                             \
    X(EquipmentCommon_GetDeadVorlId, -1, (int32 EquipmentRow), EquipmentRow)

VDK_PARTY_STANDINS(VDK_BATTLE_STANDIN_DECLARE)

// The battle rank experience of t_system_work row 0.
int32 SystemWork_GetBtlRankExp();
int32 SystemWork_SetBtlRankExp(int32 Exp);
