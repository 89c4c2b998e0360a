// Services of the party, equipment and growth code that the battle
// calculation calls. Least bodies until that code is built.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <functional>

// 1 when using the action would teach the unit a new skill; the hook's answer,
// 0 without one.
int32 SkillGrowth_ActionIsNewSkill_ForCalc(int32 Unit, int32 Action);

struct FBattlePartyStandIns
{
    std::function<int32(int32 Unit, int32 Action)> ActionIsNewSkill;
};

FBattlePartyStandIns& BattlePartyStandIns();
void BattlePartyStandIns_Reset();
