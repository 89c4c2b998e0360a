// The magic chance: the rolls of a battle and the uniform draw over t_temp_work.
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Party/SkillGrowth.h"

int32 SkillGrowth_MagicChance_GetFlagCheck(int32 Character, int32 OddsRow)
{
    FMagicChanceFlagRow* F = SkillData_MagicChanceFlag(Character);
    const auto* Odds = BattleRecord_FindRow<const FQuorPlanDatadefine_battle_sys_mcoddsSt>(
        PLANDTID_define_battle_sys_mcodds, OddsRow);
    if (!F || !Odds)
        return -1;
    if (Battle_Random(100) < Odds->km_mc_odds)
    {
        F->km_chance_on = 1;
        F->km_chance_me_effect = 1;
    }
    return -1;
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_GetFlagCheck, 2)

int32 SkillGrowthCommon_InitTempWork()
{
    for (int32 R = 0; R < PartyData_RowCount(PLANDTID_t_temp_work); ++R)
        Common_ClearTempArray(R, -1);
    return -1;
}
BATTLE_FUNCTION(SkillGrowthCommon_InitTempWork, 0)

int32 SkillGrowth_MagicChance_SelectGrowth_Raw()
{
    const int32 Rows = PartyData_RowCount(PLANDTID_t_temp_work);
    int32 Filled = 0;
    for (int32 R = 0; R < Rows; ++R)
        for (int32 I = 0; I < 16; ++I)
            Filled += Common_GetTempArray(R, I) != -1 ? 1 : 0;
    if (Filled == 0)
        return -1;
    const int32 Pick = Battle_Random(Filled);
    return Common_GetTempArray(Pick / 16, Pick % 16);
}
BATTLE_FUNCTION(SkillGrowth_MagicChance_SelectGrowth_Raw, 0)
