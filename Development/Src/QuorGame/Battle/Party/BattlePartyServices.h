// Services of the party, equipment, growth and reward code that the battle
// calculation, the damage application and the battle rank call. Least bodies
// until that code is built, all in BattlePartyStandIns.cpp: the rank
// experience lives in t_system_work; the rest are stand-ins (BattleStandIn.h)
// that answer their default.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleStandIn.h"
#include "Development/Src/QuorGame/Battle/Party/MonsterKillCount.h"
#include "Development/Src/QuorGame/Battle/Party/PartyModels.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnion.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnionEntry.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitParam.h"
#include "Development/Src/QuorGame/Battle/Party/SystemWork.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentData.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentLevel.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentModel.h"
#include "Development/Src/QuorGame/Battle/Party/EquipmentStyle.h"
#include "Development/Src/QuorGame/Battle/Party/ItemKey.h"
#include "Development/Src/QuorGame/Battle/Party/EquipCheck.h"
#include "Development/Src/QuorGame/Battle/Party/PartyItems.h"
#include "Development/Src/QuorGame/Battle/Party/PlayerUnitEquip.h"
#include "Development/Src/QuorGame/Battle/Party/PartySet.h"
#include "Development/Src/QuorGame/Battle/Party/UnitPreset.h"

// X(Name, default answer, (parameters), arguments...). ActionIsNewSkill_ForCalc
// is 1 when using the action would teach the unit a new skill.
#define VDK_PARTY_STANDINS(X)                                                                                \
    X(SkillGrowth_ActionIsNewSkill_ForCalc, 0, (int32 Unit, int32 Action), Unit, Action)                     \
    X(BattleReward_Lot, 0, (int32 Unit), Unit)                                                               \
    X(UnitGrowthParam_HpDec, -1, (int32 Unit, int32 Damage), Unit, Damage)                                   \
    X(UnitGrowthCommon_SetHitLog, -1, (int32 Unit, int32 Kind, int32 Log), Unit, Kind, Log)                  \
    X(UnitGrowth_AfterBattle, -1, (int32 Unit, int32 MeanLevel), Unit, MeanLevel)                            \
    X(UnitGrowthParam_AfterBattle_ReserveMember_All, -1, (int32 Unit), Unit)                                 \
    VDK_PARTY_ITEM_STANDINS(X)                                                                               \
    VDK_PARTY_UNION_STANDINS(X)                                                                              \
    VDK_PARTY_UNIT_STANDINS(X)

// Read-outs of the customise and shop code that the item and equipment
// queries forward to: the break cost of an equipment_data row (-1 not
// breakable) and a parameter by kind of a customise-improve target, customise
// list or shop goods row.
#define VDK_PARTY_ITEM_STANDINS(X)                                                                           \
    X(CustomiseBreak_GetBreakCost, -1, (int32 Row), Row)                                                     \
    X(CustomiseImpro_GetParam, -1, (int32 Row, int32 Kind), Row, Kind)                                       \
    X(Customise_GetParam, -1, (int32 Row, int32 Kind), Row, Kind)                                            \
    X(ShopMakeList_GetParam, -1, (int32 Row, int32 Kind), Row, Kind)

// The SkillGrowth calls teach the arts won by particular special battles.
#define VDK_PARTY_UNION_STANDINS(X)                                                                          \
    X(SkillGrowth_QuorGetMultiCast, -1, ())                                                                  \
    X(SkillGrowth_QuorGetCyclops, -1, ())                                                                    \
    X(SkillGrowth_QuorGetTalismanGuard, -1, ())                                                              \
    X(SkillGrowth_LisseGetSennadrift, -1, ())

// What a character's parameters ask of the growth code: the refresh of the
// grown parameters.
#define VDK_PARTY_UNIT_STANDINS(X) X(UnitGrowthParam_RefreshUnitParam, -1, (int32 Character), Character)

VDK_PARTY_STANDINS(VDK_BATTLE_STANDIN_DECLARE)
