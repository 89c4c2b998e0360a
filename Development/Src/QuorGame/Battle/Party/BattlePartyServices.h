// Services of the party, equipment, growth and reward code that the battle
// calculation, the damage application and the battle rank call. Least bodies
// until that code is built, all in BattlePartyStandIns.cpp: the rank
// experience lives in t_system_work; the rest are stand-ins (BattleStandIn.h)
// that answer their default.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"

// X(Name, default answer, (parameters), arguments...). ActionIsNewSkill_ForCalc
// is 1 when using the action would teach the unit a new skill. The Weapon_
// readers answer of an equipment_data row or an equipment key: the weapon
// category (0-5, -1 none) of a raw category code, the equipment category (0
// weapon, 1 shield), the shield type (0 none), the evasions at a level -9 to
// 9. CalcEquipmentWeight is the total weight of a character's equipment.
#define VDK_PARTY_STANDINS(X)                                                                                \
    X(SkillGrowth_ActionIsNewSkill_ForCalc, 0, (int32 Unit, int32 Action), Unit, Action)                     \
    X(BattleReward_Lot, 0, (int32 Unit), Unit)                                                               \
    X(MonsKillCount, -1, (int32 Unit), Unit)                                                                 \
    X(UnitGrowthParam_HpDec, -1, (int32 Unit, int32 Damage), Unit, Damage)                                   \
    X(UnitGrowthCommon_SetHitLog, -1, (int32 Unit, int32 Kind, int32 Log), Unit, Kind, Log)                  \
    X(Weapon_GetWeaponCategory_Raw2nd, -1, (int32 RawCategory), RawCategory)                                 \
    X(Weapon_GetEqCategory_from_Globalkey, -1, (int32 Key), Key)                                             \
    X(Weapon_GetShieldType, 0, (int32 Key, int32 Character), Key, Character)                                 \
    X(Weapon_GetShieldType_Raw, 0, (int32 Equipment, int32 Breed), Equipment, Breed)                         \
    X(Weapon_GetPhyEva, 0, (int32 Equipment, int32 Level), Equipment, Level)                                 \
    X(Weapon_GetMgcEva, 0, (int32 Equipment, int32 Level), Equipment, Level)                                 \
    X(PlayerUnit_CalcEquipmentWeight, 0, (int32 Character), Character)

VDK_PARTY_STANDINS(VDK_BATTLE_STANDIN_DECLARE)

// The party's battle rank (the battle level of party units) and its
// experience, in t_system_work row 0.
int32 SystemWork_GetBattleRank();
int32 SystemWork_GetBtlRankExp();
int32 SystemWork_SetBtlRankExp(int32 Exp);
