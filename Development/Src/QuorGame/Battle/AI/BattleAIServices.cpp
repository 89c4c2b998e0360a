/*
 * Keeps one shared record of optional callbacks; each of the two battle functions passes its Union
 * to the matching callback if one is set, and answers -1 either way.
 */
#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"

FBattleAIStandIns& BattleAIStandIns()
{
    static FBattleAIStandIns S;
    return S;
}

// Assigns default values in place, so references already handed out stay valid.
void BattleAIStandIns_Reset()
{
    BattleAIStandIns() = FBattleAIStandIns{};
}

int32 LogicCommon_ThinkStatus_SetDecoy(int32 Union)
{
    if (BattleAIStandIns().OnSetDecoy)
        BattleAIStandIns().OnSetDecoy(Union);
    return -1;
}
BATTLE_FUNCTION(LogicCommon_ThinkStatus_SetDecoy, 1)

int32 LogicCommon_ThinkStatus_SetStealth(int32 Union)
{
    if (BattleAIStandIns().OnSetStealth)
        BattleAIStandIns().OnSetStealth(Union);
    return -1;
}
BATTLE_FUNCTION(LogicCommon_ThinkStatus_SetStealth, 1)
