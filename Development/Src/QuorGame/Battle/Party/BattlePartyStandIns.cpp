// The least bodies of the party, equipment, growth and reward code.
#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "QuorGame/Inc/QuorPlanDataID.h"

VDK_PARTY_STANDINS(VDK_BATTLE_STANDIN_DEFINE)
BATTLE_FUNCTION(SkillGrowth_ActionIsNewSkill_ForCalc, 2)
BATTLE_FUNCTION(ItemCheck_CountPartyItemNum, 1)
BATTLE_FUNCTION(CustomiseBreak_GetBreakCost, 1)
BATTLE_FUNCTION(CustomiseImpro_GetParam, 2)
BATTLE_FUNCTION(Customise_GetParam, 2)
BATTLE_FUNCTION(ShopMakeList_GetParam, 2)
BATTLE_FUNCTION(PlayerUnion_SetJinBtlImpress, 1)
BATTLE_FUNCTION(PlayerUnion_UpdateUnitJinParam, 1)
BATTLE_FUNCTION(PlayerUnion_CalcBaseParam, 1)
BATTLE_FUNCTION(PlayerUnion_CalcNowParam, 1)
BATTLE_FUNCTION(PlayerUnit_UpdateParam_Raw, 1)
BATTLE_FUNCTION(PlayerUnit_UpdateParam_JinParam, 1)
BATTLE_FUNCTION(PlayerUnion_SearchUnit, 2)
BATTLE_FUNCTION(PlayerUnit_CalcEquipmentWeight, 1)
BATTLE_FUNCTION(PlayerUnit_SetEquipBtlImpress, 1)
BATTLE_FUNCTION(PlayerUnit_UpdateEqWeight, 1)
BATTLE_FUNCTION(PlayerUnit_UpdateParam, 1)
BATTLE_FUNCTION(ItemCtrlMSI_ListTopMarkCtrl_Weapon, 2)
BATTLE_FUNCTION(ItemCtrlMSI_ListTopMarkCtrl_Accessory, 2)
BATTLE_FUNCTION(ItemCtrlMSI_ListTopMarkCtrl_Item, 2)
BATTLE_FUNCTION(EntryPlayerUnion_GetEntryNo_from_SortId, 0)
BATTLE_FUNCTION(EntryPlayerUnion_EntryUnion, 5)
BATTLE_FUNCTION(PlayerUnion_IsContainGuestUnion, 0)
BATTLE_FUNCTION(Script_PlayerUnion_Discharge, 1)
BATTLE_FUNCTION(PartySet_Add_Body, 2)
BATTLE_FUNCTION(SkillGrowth_QuorGetMultiCast, 0)
BATTLE_FUNCTION(SkillGrowth_QuorGetCyclops, 0)
BATTLE_FUNCTION(SkillGrowth_QuorGetTalismanGuard, 0)
BATTLE_FUNCTION(SkillGrowth_LisseGetSennadrift, 0)

namespace
{
FQuorPlanDatat_system_workSt& SystemWork()
{
    return *static_cast<FQuorPlanDatat_system_workSt*>(PlanSheet_GetRow(PLANDTID_t_system_work, 0));
}
} // namespace

int32 SystemWork_GetBattleRank()
{
    return SystemWork().km_battle_rank;
}
BATTLE_FUNCTION(SystemWork_GetBattleRank, 0)

int32 SystemWork_GetBtlRankExp()
{
    return SystemWork().km_battle_rank_exp;
}

int32 SystemWork_SetBtlRankExp(int32 Exp)
{
    SystemWork().km_battle_rank_exp = Exp;
    return -1;
}
BATTLE_FUNCTION(PlayerUnit_GetEquipmentModel, 3)
