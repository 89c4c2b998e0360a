// The four battle records (unit and union rows of the sheet store), their
// index spaces and a few union lock-up and target counts.
//
// Rows are typed by the generated plan-data structs; the battle logic reads and
// writes their fields in place. Every operation takes and returns int32.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Platform/Core/WrapMath.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"
#include "QuorGame/Inc/QuorPlanDataID.h"

#include <memory>

using FUnitParamRow = FQuorPlanDatat_unit_paramSt;
using FUnitBattleRow = FQuorPlanDatat_unit_battleSt;
using FUnionParamRow = FQuorPlanDatat_union_paramSt;
using FUnionBattleRow = FQuorPlanDatat_union_battleSt;

inline constexpr int32 BATTLE_UNIT_COUNT = 80;
inline constexpr int32 BATTLE_UNION_COUNT = 16;
inline constexpr int32 PARTY_UNION_COUNT = 8;
inline constexpr int32 UNION_SLOT_COUNT = 5;
// Units 0-39 and unions 0-7 are the player's side.
inline constexpr int32 PLAYER_UNIT_COUNT = PARTY_UNION_COUNT * UNION_SLOT_COUNT;

// Row addresses, unchecked: callers keep the row below the sheet's row count.
inline FUnitParamRow* BattleRecord_UnitParam(int32 Character)
{
    return static_cast<FUnitParamRow*>(PlanSheet_GetRow(PLANDTID_t_unit_param, Character));
}
inline FUnitBattleRow* BattleRecord_UnitBattle(int32 Unit)
{
    return static_cast<FUnitBattleRow*>(PlanSheet_GetRow(PLANDTID_t_unit_battle, Unit));
}
inline FUnionParamRow* BattleRecord_UnionParam(int32 PartyUnion)
{
    return static_cast<FUnionParamRow*>(PlanSheet_GetRow(PLANDTID_t_union_param, PartyUnion));
}
inline FUnionBattleRow* BattleRecord_UnionBattle(int32 Union)
{
    return static_cast<FUnionBattleRow*>(PlanSheet_GetRow(PLANDTID_t_union_battle, Union));
}

// Row of a sheet when the loaded set has it and its rows are at least as wide
// as T; nullptr otherwise.
template <class T> [[gnu::always_inline]] inline T* BattleRecord_FindRow(int32 Sheet, int32 Row)
{
    UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set || Sheet < 0)
        return nullptr;
    // The sheet bound in bytes: no division by the descriptor's size.
    const auto* Begin = reinterpret_cast<const uint8*>(std::to_address(Set->Sheets.begin()));
    const auto* End = reinterpret_cast<const uint8*>(std::to_address(Set->Sheets.end()));
    if (SIZE_T(Sheet) * sizeof(FQuorPlanSheet) >= SIZE_T(End - Begin))
        return nullptr;
    FQuorPlanSheet& S = Set->Sheets[SIZE_T(Sheet)];
    if (Row < 0 || Row >= S.RowCount || S.RowSize < int32(sizeof(T)))
        return nullptr;
    return reinterpret_cast<T*>(S.GetRow(Row));
}

// _Prog_GetSheetDataCount(Sheet): the sheet's row count, -1 (reported) for a
// sheet the loaded set does not have. With the game's own built-in installed
// a valid sheet is answered here, without the built-in call.
inline int32 BattleRecord_SheetRowCount(int32 Sheet)
{
    if (Builtin_GetActiveTable()[int32(EBuiltin::_Prog_GetSheetDataCount)].Function ==
        &_Prog_GetSheetDataCount)
        if (const UQuorPlanDataBase* Set = PlanData_GetSheetSet(); Set && Set->IsValidSheet(Sheet))
            return Set->Sheets[SIZE_T(Sheet)].RowCount;
    return Battle_CallBuiltin(EBuiltin::_Prog_GetSheetDataCount, 1, Sheet);
}

// A unit row counts as enabled when it is entered, has a source row and its
// model has been created (bit 0 of is_entry_model).
inline bool BattleRecord_IsEnabledUnitRow(const FUnitBattleRow* R)
{
    return R && R->km_is_entry != 0 && (R->km_id_pc != -1 || R->km_id_mons != -1) &&
           (R->km_is_entry_model & 1) != 0;
}

// The unit id in slot 0-4 of a union row (unchecked slot).
inline int32 BattleRecord_SlotUnit(const FUnionBattleRow& R, int32 Slot)
{
    static constexpr s_short FUnionBattleRow::*Slots[UNION_SLOT_COUNT] = {
        &FUnionBattleRow::km_unit_id0, &FUnionBattleRow::km_unit_id1, &FUnionBattleRow::km_unit_id2,
        &FUnionBattleRow::km_unit_id3, &FUnionBattleRow::km_unit_id4};
    return R.*Slots[Slot];
}

// The 64 status bits of a unit or union row (bit N: status N; word 1 low).
inline uint64 BattleRecord_StatusBits(const FUnitBattleRow& R)
{
    return uint64(uint32(R.km_bad_status1)) | uint64(uint32(R.km_bad_status2)) << 32;
}
inline uint64 BattleRecord_StatusBits(const FUnionBattleRow& R)
{
    return uint64(uint32(R.km_bad_status1)) | uint64(uint32(R.km_bat_status2)) << 32;
}

// Status N (0-63) in a set of status bits; false for any other number.
inline bool BattleRecord_HasStatusBit(uint64 Bits, int32 Status)
{
    return uint32(Status) < 64u && (Bits >> Status & 1u) != 0;
}

// Whether the active built-in table tests unit (union) statuses with the
// game's own built-in, which answers from the row's status bits.
inline bool BattleRecord_IsOwnUnitStatusTest()
{
    return Builtin_GetActiveTable()[int32(EBuiltin::_Prog_BattleUnit_IsBadStatus)].Function ==
           &_Prog_BattleUnit_IsBadStatus;
}
inline bool BattleRecord_IsOwnUnionStatusTest()
{
    return Builtin_GetActiveTable()[int32(EBuiltin::_Prog_BattleUnion_IsBadStatus)].Function ==
           &_Prog_BattleUnion_IsBadStatus;
}

// The game's own status test answered from the holder's row, without a call:
// 1 when the unit (union) holds Status, 0 when not, -1 when another test is
// installed or the holder has no row (the caller asks the test then).
inline int32 BattleRecord_OwnTestUnitHolds(int32 Unit, int32 Status)
{
    if (!BattleRecord_IsOwnUnitStatusTest())
        return -1;
    const FUnitBattleRow* R = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
    return R ? (BattleRecord_HasStatusBit(BattleRecord_StatusBits(*R), Status) ? 1 : 0) : -1;
}
inline int32 BattleRecord_OwnTestUnionHolds(int32 Union, int32 Status)
{
    if (!BattleRecord_IsOwnUnionStatusTest())
        return -1;
    const FUnionBattleRow* R = BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union);
    return R ? (BattleRecord_HasStatusBit(BattleRecord_StatusBits(*R), Status) ? 1 : 0) : -1;
}

// BattleRecord_FindRow for a row that design data or a record refers to: a
// missing row is reported with Format (which takes the row number).
template <class T> T* BattleRecord_FindRowReported(int32 Sheet, int32 Row, const char* Format)
{
    T* R = BattleRecord_FindRow<T>(Sheet, Row);
    Battle_Assert(R != nullptr, Format, Row);
    return R;
}

// Union of a battle unit, and the unit in a slot of a union.
inline constexpr int32 BattleRecord_UnionOfUnit(int32 Unit)
{
    return Unit / UNION_SLOT_COUNT;
}
inline constexpr int32 BattleRecord_UnitOfSlot(int32 Union, int32 Slot)
{
    return Union * UNION_SLOT_COUNT + Slot;
}

// Takes Damage (a negative value heals) off a unit's or union's hp_now,
// wrapping as 32-bit: 1 with hp_now 0 when nothing is left, else 0 with
// hp_now at most hp_max.
template <class Row> int32 BattleRecord_TakeHp(Row& R, int32 Damage)
{
    const int32 Left = appWrapSub(R.km_hp_now, Damage);
    if (Left <= 0)
    {
        R.km_hp_now = 0;
        return 1;
    }
    R.km_hp_now = Left < R.km_hp_max ? Left : R.km_hp_max;
    return 0;
}
