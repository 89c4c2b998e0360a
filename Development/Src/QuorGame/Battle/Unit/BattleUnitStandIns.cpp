// The least bodies of the battle units and flow: record tests, fields kept in
// the records, and stand-ins answering their default.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Platform/Core/WrapMath.h"

#include <algorithm>

namespace
{
bool InRange(int32 Value, int32 Count)
{
    return Value >= 0 && Value < Count;
}

int32 SlotUnit(const FUnionBattleRow* Row, int32 Slot)
{
    const s_short Ids[UNION_SLOT_COUNT] = {Row->km_unit_id0, Row->km_unit_id1, Row->km_unit_id2,
                                           Row->km_unit_id3, Row->km_unit_id4};
    return Ids[Slot];
}

// Takes Damage off a unit or union row, the HP wrapping as 32-bit and kept
// within 0..max; 1 when the HP reaches 0.
template <class Row> int32 ApplyDamage(Row& R, int32 Damage)
{
    const int32 Left = appWrapSub(R.km_hp_now, Damage);
    if (Left <= 0)
    {
        R.km_hp_now = 0;
        return 1;
    }
    R.km_hp_now = std::min(Left, R.km_hp_max);
    return 0;
}
} // namespace

VDK_UNIT_STANDINS(VDK_BATTLE_STANDIN_DEFINE)
BATTLE_FUNCTION(BattleUnion_GetUnionLocalUnitID, 2)
BATTLE_FUNCTION(Script_BattleBoard_GetFrontRear, 2)
BATTLE_FUNCTION(BattleSequence_IsLastUnit_In_SameUnion, 1)

int32 BattleUnion_IsUnitEnableDirect(int32 Union, int32 Slot)
{
    if (!InRange(Slot, UNION_SLOT_COUNT))
    {
        Battle_Assert(0, "Invalid unit id detected.(%d)", Slot);
        return -1;
    }
    if (!InRange(Union, BATTLE_UNION_COUNT))
        return -1;
    const int32 Unit = SlotUnit(BattleRecord_UnionBattle(Union), Slot);
    return BattleUnit_IsEnable(Unit) ? Unit : -1;
}
BATTLE_FUNCTION(BattleUnion_IsUnitEnableDirect, 2)

int32 _VoiceControl_GetAliveUnitNumInUnion(int32 Union)
{
    if (!InRange(Union, BATTLE_UNION_COUNT))
        return 0;
    int32 Count = 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        if (Unit >= 0 && BattleUnit_IsBadStatus_Dead(Unit) == 0)
            ++Count;
    }
    return Count;
}
BATTLE_FUNCTION(_VoiceControl_GetAliveUnitNumInUnion, 1)

int32 BattleUnion_CheckUnitExist(int32 Union)
{
    if (!InRange(Union, BATTLE_UNION_COUNT) || BattleRecord_UnionBattle(Union)->km_is_enable == 0)
        return 0;
    return _VoiceControl_GetAliveUnitNumInUnion(Union) > 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnion_CheckUnitExist, 1)

int32 BattleUnion_GetEnableUnitCount(int32 Union)
{
    return BattleUnion_CheckUnitExist(Union) ? _VoiceControl_GetAliveUnitNumInUnion(Union) : 0;
}
BATTLE_FUNCTION(BattleUnion_GetEnableUnitCount, 1)

int32 BattleUnion_SetTensionHendo(int32 Union, int32 Value)
{
    BattleRecord_UnionBattle(Union)->km_tension_hendo = int16(Value);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetTensionHendo, 2)

int32 BattleUnion_GetTensionHendo(int32 Union)
{
    return BattleRecord_UnionBattle(Union)->km_tension_hendo;
}
BATTLE_FUNCTION(BattleUnion_GetTensionHendo, 1)

int32 BattleUnion_AddDamage(int32 Union, int32 Damage)
{
    FUnionBattleRow* Row = BattleRecord_UnionBattle(Union);
    Battle_Assert(Row->km_hp_max > 0, "Invalid UnionHP Max detected.(UnionIdx = %d)\n", Union);
    return ApplyDamage(*Row, Damage);
}
BATTLE_FUNCTION(BattleUnion_AddDamage, 2)

int32 BattleUnion_AddDamageCorrection(int32 Caster, int32 Target, int32 Damage)
{
    const FUnionBattleRow* Row = BattleRecord_UnionBattle(Target / UNION_SLOT_COUNT);
    if (Caster >= 0 && Caster / UNION_SLOT_COUNT == Target / UNION_SLOT_COUNT && Row->km_hp_now - Damage <= 0)
        return Row->km_hp_now - 1;
    return Damage;
}
BATTLE_FUNCTION(BattleUnion_AddDamageCorrection, 3)

int32 BattleUnion_AddDamage_AP(int32 Union, int32 Damage)
{
    FUnionBattleRow* Row = BattleRecord_UnionBattle(Union);
    Row->km_ap_now = std::max(std::min(int32(uint32(Row->km_ap_now) - uint32(Damage)), Row->km_ap_max), 0);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_AddDamage_AP, 2)

int32 BattleSequence_IsSequence0000MainTarget(int32 Line, int32 Unit)
{
    const auto* Row = static_cast<const FQuorPlanDatat_battle_sequence_listSt*>(
        PlanSheet_GetRow(PLANDTID_t_battle_sequence_list, Line));
    return Row->km_command_type == 0 && Row->km_target_unit == Unit ? 1 : 0;
}
BATTLE_FUNCTION(BattleSequence_IsSequence0000MainTarget, 2)
