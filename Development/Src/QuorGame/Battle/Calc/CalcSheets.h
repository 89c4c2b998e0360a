// Typed rows of the sheets the battle calculation reads, and the few fields
// that the generated layouts keep inside padding (read by their place there).
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "QuorGame/Inc/QuorPlanDataID.h"

#include <cstring>

using FCalcTempRow = FQuorPlanDatat_battle_calc_tempSt;
using FCalcDamageRow = FQuorPlanDatat_battle_calc_damageSt;
using FCalcDamageBlock = FQuorPlanDatat_cast_calc_damageSt;
using FActionRow = FQuorPlanDatabattle_action_dataSt;
using FEquipmentRow = FQuorPlanDataequipment_dataSt;

// The all-zero row that stands for a row outside its sheet.
template <class T> [[gnu::noinline, gnu::cold]] T& CalcSheet_NoRow()
{
    static T None;
    None = T{};
    return None;
}

// A row outside the sheet (or of a sheet without rows) reads as an all-zero
// row; writes to it are dropped.
template <class T> inline T& CalcSheet_Row(int32 Sheet, int32 Row)
{
    if (Row < 0 || Row >= GQuorPlanData->Sheets[SIZE_T(Sheet)].RowCount) [[unlikely]]
        return CalcSheet_NoRow<T>();
    return *static_cast<T*>(PlanSheet_GetRow(Sheet, Row));
}

// Status formulas run with action -1: an action outside the sheet reads as an
// all-zero row (writes to it are dropped) instead of reading before the rows.
inline FActionRow& CalcSheet_Action(int32 Action)
{
    return CalcSheet_Row<FActionRow>(PLANDTID_battle_action_data, Action);
}
inline FEquipmentRow& CalcSheet_Equipment(int32 Row)
{
    return CalcSheet_Row<FEquipmentRow>(PLANDTID_equipment_data, Row);
}

// A value of type T at byte Offset of a padding array (or any member).
template <class T, class M> inline T CalcSheet_ReadAt(const M& Member, int32 Offset)
{
    T Value;
    std::memcpy(&Value, reinterpret_cast<const uint8*>(&Member) + Offset, sizeof(T));
    return Value;
}
template <class T, class M> inline void CalcSheet_WriteAt(M& Member, int32 Offset, T Value)
{
    std::memcpy(reinterpret_cast<uint8*>(&Member) + Offset, &Value, sizeof(T));
}

// Zeroes Bytes (a multiple of 16) at Dest in line, 16 bytes a store: for these
// small fixed sizes cheaper than the library call or a string store.
template <std::size_t Bytes> [[gnu::always_inline]] inline void CalcSheet_ZeroInLine(void* Dest)
{
    static_assert(Bytes % 16 == 0, "whole 16-byte chunks");
    using FChunk = uint64 __attribute__((vector_size(16), may_alias, aligned(1)));
    FChunk* Chunk = static_cast<FChunk*>(Dest);
#pragma GCC unroll 64
    for (std::size_t I = 0; I < Bytes / 16; ++I)
        Chunk[I] = FChunk{};
}
