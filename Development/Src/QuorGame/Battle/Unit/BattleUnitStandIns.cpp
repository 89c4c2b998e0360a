// The least bodies of the battle units and flow: record tests, fields kept in
// the records, status tables, and stand-ins answering their default.
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"

#include <array>

namespace
{
struct FStatusTables
{
    std::array<std::array<int32, 64>, BATTLE_UNIT_COUNT> UnitCounter{};
    std::array<std::array<int32, 64>, BATTLE_UNIT_COUNT> UnitTimer{};
    std::array<std::array<int32, 64>, BATTLE_UNION_COUNT> UnionTimer{};
};

FStatusTables& Tables()
{
    static FStatusTables T;
    return T;
}

bool InRange(int32 Value, int32 Count)
{
    return Value >= 0 && Value < Count;
}

// The cell of a per-unit or per-union status table, or null when either index is out of range.
template <std::size_t N>
int32* StatusCell(std::array<std::array<int32, 64>, N>& Table, int32 Index, int32 Status)
{
    return InRange(Index, int32(N)) && InRange(Status, 64) ? &Table[Index][Status] : nullptr;
}
// A cell's value, 0 outside the table.
template <std::size_t N>
int32 ReadCell(std::array<std::array<int32, 64>, N>& Table, int32 Index, int32 Status)
{
    const int32* Cell = StatusCell(Table, Index, Status);
    return Cell ? *Cell : 0;
}
// Stores Value in the cell (nothing outside the table); -1.
template <std::size_t N>
int32 WriteCell(std::array<std::array<int32, 64>, N>& Table, int32 Index, int32 Status, int32 Value)
{
    if (int32* Cell = StatusCell(Table, Index, Status))
        *Cell = Value;
    return -1;
}

} // namespace

VDK_UNIT_STANDINS(VDK_BATTLE_STANDIN_DEFINE)
BATTLE_FUNCTION(Script_BattleBoard_GetFrontRear, 2)
BATTLE_FUNCTION(BattleSequence_IsLastUnit_In_SameUnion, 1)
BATTLE_FUNCTION(_StatusControl_BindVorlAdjust, 1)

void BattleUnitStandIns_Reset()
{
    Tables() = FStatusTables{};
}

int32 _VoiceControl_GetAliveUnitNumInUnion(int32 Union)
{
    return BattleUnion_CountLivingSlots(Union);
}
BATTLE_FUNCTION(_VoiceControl_GetAliveUnitNumInUnion, 1)

int32 _StatusControl_GetUnitStatusCounter(int32 Unit, int32 Status)
{
    return ReadCell(Tables().UnitCounter, Unit, Status);
}
BATTLE_FUNCTION(_StatusControl_GetUnitStatusCounter, 2)

int32 _StatusControl_SetUnitStatusCounter(int32 Unit, int32 Status, int32 Value)
{
    return WriteCell(Tables().UnitCounter, Unit, Status, Value);
}
BATTLE_FUNCTION(_StatusControl_SetUnitStatusCounter, 3)

int32 _StatusControl_GetUnitStatusTimer(int32 Unit, int32 Status)
{
    return ReadCell(Tables().UnitTimer, Unit, Status);
}
BATTLE_FUNCTION(_StatusControl_GetUnitStatusTimer, 2)

int32 _StatusControl_SetUnitStatusTimer(int32 Unit, int32 Status, int32 Turns)
{
    return WriteCell(Tables().UnitTimer, Unit, Status, Turns);
}
BATTLE_FUNCTION(_StatusControl_SetUnitStatusTimer, 3)

int32 _StatusControl_GetUnionStatusTimer(int32 Union, int32 Status)
{
    return ReadCell(Tables().UnionTimer, Union, Status);
}
BATTLE_FUNCTION(_StatusControl_GetUnionStatusTimer, 2)

int32 _StatusControl_SetUnionStatusTimer(int32 Union, int32 Status, int32 Turns)
{
    return WriteCell(Tables().UnionTimer, Union, Status, Turns);
}
BATTLE_FUNCTION(_StatusControl_SetUnionStatusTimer, 3)

int32 _StatusControl_CallCalcFuncByUnitOfStatusChangeUnion(int32 Unit, int32 Status, int32 Formula,
                                                           int32 CheckDead, int32 UseFirst)
{
    if (Unit == -1)
        return 0;
    if (CheckDead && BattleUnit_IsBadStatus_Dead(Unit) != 0)
        return 0;
    return BattleStandIn(__func__, 0, Unit, Status, Formula, CheckDead, UseFirst);
}
BATTLE_FUNCTION(_StatusControl_CallCalcFuncByUnitOfStatusChangeUnion, 5)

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
