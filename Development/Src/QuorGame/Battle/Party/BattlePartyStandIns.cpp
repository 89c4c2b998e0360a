// The least bodies of the party, equipment, growth and reward code.
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"

VDK_PARTY_STANDINS(VDK_BATTLE_STANDIN_DEFINE)
BATTLE_FUNCTION(BattleReward_Lot, 1)
BATTLE_FUNCTION(BattleReward_InitRewardWork, 0)
BATTLE_FUNCTION(GuildEmploy_AddEncountNum, 0)
BATTLE_FUNCTION(Script_AimEquipment_SetAim_CountAttack, 2)
BATTLE_FUNCTION(BattleReward_GetBonus, 0)
BATTLE_FUNCTION(BattleReward_SetReserve, 0)
BATTLE_FUNCTION(BattleReward_MonsLot, 0)
BATTLE_FUNCTION(PartyTalk_Count_All, 0)
BATTLE_FUNCTION(CustomiseBreak_GetBreakCost, 1)
BATTLE_FUNCTION(CustomiseImpro_GetParam, 2)
BATTLE_FUNCTION(Customise_GetParam, 2)
BATTLE_FUNCTION(ShopMakeList_GetParam, 2)
BATTLE_FUNCTION(ComponentHelp_SetUseUnit_GetNewSkill, 2)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillEqStyle, 3)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillEqCategory, 3)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillMgcCategory, 3)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillItemCategory, 3)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillArts, 3)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillArtsDir, 3)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillMagic, 3)
BATTLE_FUNCTION(PlayerUnit_GetReEmergenceExp_SkillItem, 3)
