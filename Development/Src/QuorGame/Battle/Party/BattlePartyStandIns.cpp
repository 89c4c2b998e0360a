// The least bodies of the party, equipment, growth and reward code.
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "QuorGame/Inc/QuorPlanDataID.h"

VDK_PARTY_STANDINS(VDK_BATTLE_STANDIN_DEFINE)
BATTLE_FUNCTION(ItemCheck_CountPartyItemNum, 1)
BATTLE_FUNCTION(Weapon_GetEqCategory_from_Globalkey, 1)
BATTLE_FUNCTION(Weapon_GetPhyAtk, 2)
BATTLE_FUNCTION(Weapon_GetMgcAtk, 2)
BATTLE_FUNCTION(Weapon_GetPhyDef, 2)
BATTLE_FUNCTION(Weapon_GetMgcDef, 2)
BATTLE_FUNCTION(Weapon_GetPhyEva, 2)
BATTLE_FUNCTION(Weapon_GetMgcEva, 2)
BATTLE_FUNCTION(Weapon_GetWeaponCategory_Raw2nd, 1)
BATTLE_FUNCTION(Weapon_GetShieldType, 2)
BATTLE_FUNCTION(Weapon_GetShieldType_Raw, 2)
BATTLE_FUNCTION(PlayerUnit_CalcEquipmentWeight, 1)
BATTLE_FUNCTION(Weapon_UpdateParam, 1)
BATTLE_FUNCTION(EqStyle_EnableCheck, 1)
BATTLE_FUNCTION(EqStyle_EnableCheck2, 2)
BATTLE_FUNCTION(PlayerUnit_UpdateEqWeight, 1)
BATTLE_FUNCTION(ItemCtrlMSI_ListTopMarkCtrl_Weapon, 2)
BATTLE_FUNCTION(ItemCtrlMSI_ListTopMarkCtrl_Accessory, 2)
BATTLE_FUNCTION(ItemCtrlMSI_ListTopMarkCtrl_Item, 2)
BATTLE_FUNCTION(PartySet_Add_Body, 2)
BATTLE_FUNCTION(Weapon_GetBtlImpress, 1)
BATTLE_FUNCTION(PlayerUnitPresetParam_Raw, 1)
BATTLE_FUNCTION(PlayerUnit_Init_Equipment, 2)
BATTLE_FUNCTION(PlayerUnit_Init_Item, 2)
BATTLE_FUNCTION(UnitGrowthParam_RefreshUnitParam, 1)

BATTLE_FUNCTION(UnitEquipmentWeapon_SetupBattle, 1)
BATTLE_FUNCTION(PlayerUnit_GetEquipmentModel, 3)
BATTLE_FUNCTION(Equipment_Setup, 4)
BATTLE_FUNCTION(MonsterEquipment_Setup, 3)
BATTLE_FUNCTION(Weapon_GetWeaponCategory, 1)
BATTLE_FUNCTION(Weapon_GetSkillGrowthHosei, 2)
BATTLE_FUNCTION(UnitGrowthCommon_CheckNoGrowthBattleUnit, 1)
BATTLE_FUNCTION(UnitGrowthCommon_GetSlabel_define_battle_sys_lvdif_offset_Raw, 1)
BATTLE_FUNCTION(UntiGrowthCommon_FindVoidSlot_BattleGrowthLogWork, 0)
BATTLE_FUNCTION(ComponentHelp_SetUseUnit_GetNewSkill, 2)
