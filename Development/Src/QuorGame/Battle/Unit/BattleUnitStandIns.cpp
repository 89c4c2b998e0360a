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
BATTLE_FUNCTION(BattleSequence_IsLastUnit_In_SameUnion, 1)
BATTLE_FUNCTION(Script_SetUnitRetPosition_Direct, 3)

int32 _VoiceControl_GetAliveUnitNumInUnion(int32 Union)
{
    return BattleUnion_CountLivingSlots(Union);
}
BATTLE_FUNCTION(_VoiceControl_GetAliveUnitNumInUnion, 1)

int32 BattleUnit_AddDamage(int32 Unit, int32 Damage)
{
    FUnitBattleRow* Row = BattleRecord_UnitBattle(Unit);
    Battle_Assert(Row->km_hp_max > 0, "Invalid hp_max detected.(unitIdx = %d)\n", Unit);
    return BattleRecord_TakeHp(*Row, Damage);
}
BATTLE_FUNCTION(BattleUnit_AddDamage, 2)

int32 BattleUnit_AddDamageCorrection(int32 Caster, int32 Target, int32 Damage)
{
    const FUnitBattleRow* Row = BattleRecord_UnitBattle(Target);
    if (Caster >= 0 && Caster / UNION_SLOT_COUNT == Target / UNION_SLOT_COUNT && Row->km_hp_now > 0 &&
        Row->km_hp_now - Damage <= 0)
        return Row->km_hp_now - 1;
    return Damage;
}
BATTLE_FUNCTION(BattleUnit_AddDamageCorrection, 3)

int32 BattleSequence_IsSequence0000MainTarget(int32 Line, int32 Unit)
{
    const auto* Row = static_cast<const FQuorPlanDatat_battle_sequence_listSt*>(
        PlanSheet_GetRow(PLANDTID_t_battle_sequence_list, Line));
    return Row->km_command_type == 0 && Row->km_target_unit == Unit ? 1 : 0;
}
BATTLE_FUNCTION(BattleSequence_IsSequence0000MainTarget, 2)
