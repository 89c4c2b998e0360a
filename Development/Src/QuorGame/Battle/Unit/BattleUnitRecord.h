// The battle unit record: the unit index space, identity and kind tests, the
// enabled state, clearing, the unit's source rows, the status classes and the
// debug read-outs of t_unit_battle.
//
// Unit = union x 5 + slot; units 0-39 are the player's side, 40-79 the
// monsters'. A unit is enabled when its row is entered, has a source row and
// its model has been created (bit 0 of is_entry_model).
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"

#include <bit>
#include <span>
#include <type_traits>

// Index and kind tests (no sheet access).
int32 BattleUnit_IsPCUnit(int32 Unit);
int32 BattleUnit_IsMONSUnit(int32 Unit);
int32 BattleUnit_IsLeaderUnit(int32 Unit);
int32 BattleUnit_GetBattleUnionId(int32 Unit);
// Unit of slot 0-4 of side-local union 0-7: the player's side for a non-zero
// flag, the monsters' (40 on) otherwise. -1 and a report for a union above 7
// or a slot above 4.
int32 BattleUnit_GetDirectIndex(int32 bPlayer, int32 Union, int32 Slot);

// Union-type tests: is_ally of the union's define_union_type row, type 1
// (guest) and type 2 (summon). 0 for a unit or type outside the sheets.
int32 BattleUnit_IsAllyUnit(int32 Unit);
int32 BattleUnit_IsGuestUnit(int32 Unit);
int32 BattleUnit_IsSummonUnit(int32 Unit);
// 1 when Key is the global key of the unit's unit_battle_monster (40 on) or
// unit_battle_pc row, else 0.
int32 BattleUnit_IsBTL_XX_GLOBAL(int32 Unit, int32 Key);

// Enabled state and clearing (below, with the row access).
int32 BattleUnit_SetEnable_Direct(int32 Unit);
// Monster units only: is_entry and is_entry_model become 0. Returns -1.
int32 BattleUnit_SetDisable_Direct(int32 Unit);
// Zeroes the unit's row and sets its none fields to -1. Returns -1.
int32 BattleUnit_ClearUnitParam_Direct(int32 Unit);
// Clears every row of t_unit_battle. Returns -1.
int32 BattleUnit_InitAll();
// Clear the unit of a side-local (union, slot) pair; a bad pair is reported
// and nothing is cleared. Return -1.
int32 BattleUnitPlayer_ClearUnitParam(int32 Union, int32 Slot);
int32 BattleUnitMons_ClearUnitParam(int32 Union, int32 Slot);

// Source rows. Each check reports; a result that would be read through a
// missing row is -1 instead.
// The unit_battle_monster row of a monster unit (id_mons).
int32 BattleUnit_Get_sBTL_MONS(int32 Unit);
// The unit_battle_pc row of a player unit (btl_pc_id of its t_unit_param row).
int32 BattleUnit_Get_sBTL_PC(int32 Unit);
// The unit_characters row of a monster unit.
int32 BattleUnitMons_GetUnitCharactersLabel(int32 Unit);
// The unit_characters row of any unit: the monster's or the character's.
int32 BattleUnit_Get_UnitCharactersLabel(int32 Unit);
// The same for a unit whose row is at hand.
int32 BattleUnit_CharactersLabelOfRow(int32 Unit, const FQuorPlanDatat_unit_battleSt& R);
int32 BattleUnit_GetUnitParamId_Direct(int32 Unit);
int32 BattleUnit_SetUnitParamId_Direct(int32 Unit, int32 Row);
int32 BattleUnit_SetBtlMonsId_Direct(int32 Unit, int32 Row);

// Unit statuses (rows of battle_status_unit), through the status built-ins.
int32 BattleUnit_ApplyBadStatus(int32 Unit, int32 Status);
int32 BattleUnit_ReleaseBadStatus(int32 Unit, int32 Status);
// 1 when the unit holds the status, else 0.
int32 BattleUnit_IsBadStatus(int32 Unit, int32 Status);
int32 BattleUnit_SetStatusDead(int32 Unit);
int32 BattleUnit_GetStatusDead(int32 Unit);
// -1 for a unit that is not enabled; 1 when it holds status 1 (dead) or 2
// (escaped); else 0.
int32 BattleUnit_IsBadStatus_Dead(int32 Unit);
// The same for a unit whose row is at hand: the unit's enabled row, or
// nullptr for a unit that is not enabled.
int32 BattleUnit_IsDeadOfRow(int32 Unit, const FUnitBattleRow* EnabledRow);
// 1 when the unit holds a status of the class: good, bad, stops thinking, no
// target of AI actions, cannot act.
int32 BattleUnit_IsBadStatus_Good(int32 Unit);
int32 BattleUnit_IsBadStatus_Bad(int32 Unit);
int32 BattleUnit_IsBadStatus_NoThink(int32 Unit);
int32 BattleUnit_IsBadStatus_LogicActNoTarget(int32 Unit);
int32 BattleUnit_IsBadStatus_unit_act_off(int32 Unit);

// Debug read-outs.
int32 BattleUnitDebug_Dump_t_unit_battle();
// Bit 0 is_entry set, bit 1 id_pc >= 0, bit 2 id_mons >= 0, bit 3 bit 0 of
// is_entry_model.
int32 BattleUnitDebug_GetUnitError_GetStatInfo(int32 Unit);
// preload_id, or -255 for a unit outside 0-79.
int32 BattleUnitDebug_GetPreLoadId(int32 Unit);
// 1 for preload id -2 (nothing to wait for), else whether the load finished.
int32 BattleUnitDebug_IsLoadEndCheck(int32 PreloadId);
int32 BattleUnitDebug_IsAliveUnit(int32 Unit);

// The unit's row, or nullptr for a unit outside the loaded t_unit_battle.
inline FUnitBattleRow* BattleUnit_FindRow(int32 Unit)
{
    return BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
}

// Enabled state: 1 when the unit's row is enabled, else 0; BattleUnit_IsEnable
// also answers 0 for a unit outside 0-79.
inline int32 BattleUnit_IsEnableDirect(int32 Unit)
{
    return BattleRecord_IsEnabledUnitRow(BattleUnit_FindRow(Unit)) ? 1 : 0;
}
// The row of an enabled unit 0-79, else nullptr.
inline const FUnitBattleRow* BattleUnit_FindEnabledRow(int32 Unit)
{
    if (uint32(Unit) >= uint32(BATTLE_UNIT_COUNT))
        return nullptr;
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    return BattleRecord_IsEnabledUnitRow(R) ? R : nullptr;
}
inline int32 BattleUnit_IsEnable(int32 Unit)
{
    return BattleUnit_FindEnabledRow(Unit) ? 1 : 0;
}

// The loaded t_unit_battle for a run of lookups (rows stay where they are
// once the sheets are loaded): the rows BattleUnit_FindRow and
// BattleUnit_FindEnabledRow answer, the sheet found once.
class FUnitRows
{
public:
    FUnitRows()
    {
        const UQuorPlanDataBase* Set = PlanData_GetSheetSet();
        if (!Set || !Set->IsValidSheet(PLANDTID_t_unit_battle))
            return;
        const FQuorPlanSheet& S = Set->Sheets[SIZE_T(PLANDTID_t_unit_battle)];
        if (S.RowSize < int32(sizeof(FUnitBattleRow)))
            return;
        Rows = const_cast<uint8*>(S.Rows.data());
        Count = S.RowCount;
        RowSize = SIZE_T(S.RowSize);
    }
    FUnitBattleRow* Find(int32 Unit) const
    {
        return Unit >= 0 && Unit < Count ? reinterpret_cast<FUnitBattleRow*>(Rows + SIZE_T(Unit) * RowSize)
                                         : nullptr;
    }
    FUnitBattleRow* FindEnabled(int32 Unit) const
    {
        FUnitBattleRow* R = uint32(Unit) < uint32(BATTLE_UNIT_COUNT) ? Find(Unit) : nullptr;
        return BattleRecord_IsEnabledUnitRow(R) ? R : nullptr;
    }

private:
    uint8* Rows = nullptr;
    int32 Count = 0;
    SIZE_T RowSize = 0;
};

// Whether the unit of an enabled row is not dead (BattleUnit_IsDeadOfRow 0);
// the game's own status test is answered from the row here.
inline bool BattleUnit_IsLivingRow(int32 Unit, const FUnitBattleRow& EnabledRow)
{
    if (BattleRecord_IsOwnUnitStatusTest())
        return (uint32(EnabledRow.km_bad_status1) & (1u << 1 | 1u << 2)) == 0;
    return BattleUnit_IsDeadOfRow(Unit, &EnabledRow) == 0;
}

// A field of the unit's row, or Otherwise for a unit outside the record.
template <auto Field> int32 BattleUnit_ReadField(int32 Unit, int32 Otherwise = 0)
{
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    return R ? int32(R->*Field) : Otherwise;
}
// Stores Value, cut to the field's width, in the unit's row (nothing for a
// unit outside the record). Returns -1.
template <auto Field> int32 BattleUnit_WriteField(int32 Unit, int32 Value)
{
    if (FUnitBattleRow* R = BattleUnit_FindRow(Unit))
        R->*Field = std::remove_reference_t<decltype(R->*Field)>(Value);
    return -1;
}

// Status classes of unit and union status rows: good (element 0 of
// st_type), bad (element 1), no target of AI actions.
inline constexpr auto BattleStatus_MarkGood = [](const auto& Row)
{ return Status_BitArrayElement(Row.km_st_type, STATUS_TYPE_GOOD); };
inline constexpr auto BattleStatus_MarkBad = [](const auto& Row)
{ return Status_BitArrayElement(Row.km_st_type, STATUS_TYPE_BAD); };
inline constexpr auto BattleStatus_MarkNoTarget = [](const auto& Row)
{ return Row.km_logic_act_no_target == 1; };

// 1 when Holder (a unit or a union) holds a status of Sheet whose row has the
// mark; Holds is the status test built-in. Rows are walked in order up to the
// first found; with bMarkFirst the mark is looked at before the status is
// asked for.
template <class FRow, class FMark>
int32 BattleStatus_HoldsOfClass(int32 Sheet, EBuiltin Holds, int32 Holder, bool bMarkFirst, FMark Mark)
{
    const int32 Count = BattleRecord_SheetRowCount(Sheet);
    uint64 Held = 0;
    if (BattleStatus_ReadHeldBits(Holds, Holder, Held))
    {
        // Only held statuses can answer: walk the set bits.
        for (; Held != 0; Held &= Held - 1)
        {
            const int32 S = std::countr_zero(Held);
            if (S >= Count)
                break;
            const FRow* Row = BattleRecord_FindRow<FRow>(Sheet, S);
            if (Row && Mark(*Row))
                return 1;
        }
        return 0;
    }
    for (int32 S = 0; S < Count; ++S)
    {
        const FRow* Row = BattleRecord_FindRow<FRow>(Sheet, S);
        const bool bMarked = Row && Mark(*Row);
        if (bMarkFirst && !bMarked)
            continue;
        if (Battle_Builtin(Holds, 2, Holder, S) != 0 && bMarked)
            return 1;
    }
    return 0;
}

// Entry Code - First of a table of codes, or nullptr for a code outside it.
template <class T> const T* BattleUnit_CodeEntry(std::span<const T> Table, int32 First, int32 Code)
{
    const int32 I = Code - First;
    return I >= 0 && I < int32(Table.size()) ? &Table[size_t(I)] : nullptr;
}
