#include "Development/Src/QuorGame/Battle/Party/BattlePartyServices.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"

FBattlePartyStandIns& BattlePartyStandIns()
{
    static FBattlePartyStandIns S;
    return S;
}

void BattlePartyStandIns_Reset()
{
    BattlePartyStandIns() = FBattlePartyStandIns{};
}

int32 SkillGrowth_ActionIsNewSkill_ForCalc(int32 Unit, int32 Action)
{
    const auto& Hook = BattlePartyStandIns().ActionIsNewSkill;
    return Hook && Hook(Unit, Action) ? 1 : 0;
}
BATTLE_FUNCTION(SkillGrowth_ActionIsNewSkill_ForCalc, 2)
