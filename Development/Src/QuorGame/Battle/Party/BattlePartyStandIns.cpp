// The least bodies of the party, equipment, growth and reward code.
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"

VDK_PARTY_STANDINS(VDK_BATTLE_STANDIN_DEFINE)
BATTLE_FUNCTION(SkillGrowth_ActionIsNewSkill_ForCalc, 2)
BATTLE_FUNCTION(BattleReward_Lot, 1)
BATTLE_FUNCTION(UnitGrowthParam_HpDec, 2)
BATTLE_FUNCTION(UnitGrowthCommon_SetHitLog, 3)
BATTLE_FUNCTION(UnitGrowth_AfterBattle, 2)
BATTLE_FUNCTION(UnitGrowthParam_AfterBattle_ReserveMember_All, 1)
BATTLE_FUNCTION(CustomiseBreak_GetBreakCost, 1)
BATTLE_FUNCTION(CustomiseImpro_GetParam, 2)
BATTLE_FUNCTION(Customise_GetParam, 2)
BATTLE_FUNCTION(ShopMakeList_GetParam, 2)
BATTLE_FUNCTION(SkillGrowth_QuorGetMultiCast, 0)
BATTLE_FUNCTION(SkillGrowth_QuorGetCyclops, 0)
BATTLE_FUNCTION(SkillGrowth_QuorGetTalismanGuard, 0)
BATTLE_FUNCTION(SkillGrowth_LisseGetSennadrift, 0)
BATTLE_FUNCTION(UnitGrowthParam_RefreshUnitParam, 1)
