// Services of the battle AI that the battle calculation calls. Least bodies
// until the AI is built: they tell the hooks of FBattleAIStandIns, if set.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <functional>

// Switch the union's thinking to its decoy or stealth behaviour. Return -1.
int32 LogicCommon_ThinkStatus_SetDecoy(int32 Union);
int32 LogicCommon_ThinkStatus_SetStealth(int32 Union);

struct FBattleAIStandIns
{
    std::function<void(int32 Union)> OnSetDecoy;
    std::function<void(int32 Union)> OnSetStealth;
};

FBattleAIStandIns& BattleAIStandIns();
void BattleAIStandIns_Reset();
