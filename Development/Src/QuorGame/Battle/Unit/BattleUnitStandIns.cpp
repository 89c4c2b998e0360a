// The least bodies of the battle units and flow: record tests, fields kept in
// the records, and stand-ins answering their default.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

#include <algorithm>

int32 BattleUnitStandIn_MassiveStrikeReady(int32 bPlayer, int32 Union)
{
    return BattleUnion_GetSideSituationCount(Union, bPlayer) > 3 ? 1 : 0;
}

VDK_UNIT_STANDINS(VDK_BATTLE_STANDIN_DEFINE)
BATTLE_FUNCTION(BattleLockup_IsSpecialMassiveStrikeReady, 2)
BATTLE_FUNCTION(BattleSound_PlayDirect, 2)

int32 _VoiceControl_GetAliveUnitNumInUnion(int32 Union)
{
    return BattleUnion_CountLivingSlots(Union);
}
BATTLE_FUNCTION(_VoiceControl_GetAliveUnitNumInUnion, 1)
