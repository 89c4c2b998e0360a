/*
 * Keeps the rows of t_union_battle: it clears them, answers whether a union is entered, maps its
 * five slots to units, tests side, type and statuses, holds the turn flags and ends a defeated
 * union. The row is the shared state: each call looks it up by union index, and a unit's own data
 * is reached through the unit id in a slot. The player's side is rows 0-7 and the enemy's side
 * starts at row 8, so a side's slot number and a union index differ for enemies. Many functions
 * answer an id or slot number with -1 for none, which makes 0 a valid hit. Enabled, living and
 * able to act are separate conditions, and the functions differ in which of them they ask for.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

#include <algorithm>
#include <array>

namespace
{
constexpr int32 ClearedRadius = 350;
// Default target of a union whose type row is an ally's.
constexpr int32 AllyDefaultTarget = 8;
constexpr int32 TempWorkRow = 0;

using FStatusRow = FQuorPlanDatabattle_status_unionSt;
using FTypeRow = FQuorPlanDatadefine_union_typeSt;

// T is deduced from both the array and the value, so the caller has to cast the value to the
// element type exactly, as in s_short(-1) for a short array.
template <class T, size_t N> void _Fill(T (&Array)[N], T Value)
{
    std::fill(std::begin(Array), std::end(Array), Value);
}

// The unsigned cast lets one comparison refuse both ends of the range: -1 becomes 4294967295,
// which is above any valid count.
bool _IsUnionIndex(int32 Union)
{
    return uint32(Union) < uint32(BATTLE_UNION_COUNT);
}

// The five unit id fields of a row.
std::array<s_short*, UNION_SLOT_COUNT> _SlotFields(FUnionBattleRow& R)
{
    // The pointers lead into the row itself, so a store through them changes the union. They must
    // not outlive the row reference.
    return {&R.km_unit_id0, &R.km_unit_id1, &R.km_unit_id2, &R.km_unit_id3, &R.km_unit_id4};
}
// A copy widened to int32; later changes to the row do not show in it.
std::array<int32, UNION_SLOT_COUNT> _SlotUnits(const FUnionBattleRow& R)
{
    return {R.km_unit_id0, R.km_unit_id1, R.km_unit_id2, R.km_unit_id3, R.km_unit_id4};
}

// The row of an enabled union, else nullptr.
const FUnionBattleRow* _EnabledRow(int32 Union)
{
    // Uses the lookup that does not report, so loops over a whole side can pass missing rows
    // quietly.
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    return R && R->km_is_enable ? R : nullptr;
}

// Only the answer 0 counts as living; any other answer, a negative one included, counts as not
// living.
bool _IsLiving(int32 Unit)
{
    return BattleUnit_IsBadStatus_Dead(Unit) == 0;
}

bool _HasStatus(int32 Union, int32 Status)
{
    return Status_IsUnionHeld(Union, Status) != 0;
}
// Status 1 or 2 of the union whose row (nullptr when missing) is at hand.
bool _IsDeadOrEscaped(int32 Union, const FUnionBattleRow* R)
{
    // The game's own status test answers from the row's bits.
    if (R && BattleRecord_IsOwnUnionStatusTest())
        return (BattleRecord_StatusBits(*R) & (1u << UNION_STATUS_DEAD | 1u << UNION_STATUS_ESCAPED)) != 0;
    // Reached without a row, or when another status test is in force. The statuses are then asked
    // through the union index and not read from the row's bits.
    const FHeldStatuses Held = FHeldStatuses::OfUnion(Union);
    return Held(UNION_STATUS_DEAD) || Held(UNION_STATUS_ESCAPED);
}

// The unit in a slot of the row when it is enabled (its row in EnabledRow),
// else -1.
int32 _EnabledUnitOfSlot(const FUnionBattleRow& R, int32 Slot, const FUnitBattleRow*& EnabledRow)
{
    const int32 Unit = BattleRecord_SlotUnit(R, Slot);
    // EnabledRow is written in both cases, nullptr for a unit that is not enabled, so the caller
    // never sees a row left from an earlier slot.
    EnabledRow = BattleUnit_FindEnabledRow(Unit);
    return EnabledRow ? Unit : -1;
}

// Slots of the row whose unit is enabled and not dead.
int32 _CountLivingSlots(const FUnionBattleRow& R)
{
    int32 Count = 0;
    // The visitor returns false to go on to the next slot. _HasLivingSlot returns true instead,
    // which ends the visit at the first living unit.
    BattleUnion_VisitLivingUnits(R,
                                 [&Count](int32, const FUnitBattleRow&)
                                 {
                                     ++Count;
                                     return false;
                                 });
    return Count;
}

// Whether a slot of the row has an enabled unit that is not dead. With the
// game's own status test the slots are only read, and the first living one
// answers; another test is asked for every slot, as the count does.
bool _HasLivingSlot(const FUnionBattleRow& R)
{
    if (!BattleRecord_IsOwnUnitStatusTest())
        return _CountLivingSlots(R) > 0;
    return BattleUnion_VisitLivingUnits(R, [](int32, const FUnitBattleRow&) { return true; });
}

// 1 when the union holds a status whose battle_status_union row has the mark.
template <class FMark> int32 _HoldsStatusOfClass(int32 Union, FMark Mark)
{
    return BattleStatus_HoldsOfClass<FStatusRow>(PLANDTID_battle_status_union,
                                                 EBuiltin::_Prog_BattleUnion_IsBadStatus, Union, true, Mark);
}

// The first slot of the union whose unit passes Test, scanning a copy of the
// five ids in row 0 of t_temp_work; empty slots are skipped.
template <class FTest> int32 _FindSlotInTempCopy(int32 Union, FTest Test)
{
    // A missing row ends the search before the clear, so t_temp_work keeps its contents in that
    // case.
    const FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    if (!R)
        return -1;
    // The clear names the whole sheet, not just row 0. A caller that keeps values of its own in
    // t_temp_work loses them here, and the five ids stay in row 0 after the search.
    Battle_Builtin(EBuiltin::_Prog_ClearSheetData, 1, int32(PLANDTID_t_temp_work));
    const std::array<int32, UNION_SLOT_COUNT> Units = _SlotUnits(*R);
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        Common_SetTempArray(TempWorkRow, Slot, Units[size_t(Slot)]);
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = Common_GetTempArray(TempWorkRow, Slot);
        if (Unit == -1)
            continue;
        // The unit only needs a row. It is not asked whether it is enabled or living, so a dead
        // member can still be found.
        const FUnitBattleRow* U = BattleUnit_FindRow(Unit);
        if (U && Test(*U))
            return Slot;
    }
    return -1;
}

// Rows First..First + 7 that are not enabled; with bFirst, the first of them
// (as 0-7), else their count.
int32 _EmptySlots(int32 First, bool bFirst)
{
    // With First = 8, rows 8 and 9 enabled and row 10 not, bFirst gives 2 and the caller has to
    // add 8 to get the union index. Without bFirst, the same rows with 11-15 enabled give the
    // count 1.
    int32 Count = 0;
    for (int32 Slot = 0; Slot < PARTY_UNION_COUNT; ++Slot)
    {
        const FUnionBattleRow* R = BattleUnion_FindRow(First + Slot);
        // A missing row is neither counted nor returned: an empty slot is an existing row that is
        // free to fill.
        if (!R || R->km_is_enable)
            continue;
        if (bFirst)
            return Slot;
        ++Count;
    }
    return bFirst ? -1 : Count;
}
} // namespace

void BattleUnion_ReportMissingRow(int32 Union)
{
    // The condition is a constant 0, so each call reports. Callers carry on afterwards with their
    // own fallback value.
    Battle_Assert(0, "Invalid union index detected.(unionIdx = %d)\n", Union);
}

// ---- Life cycle and entry flags ----

int32 BattleUnion_ClearParamDirect(int32 Union)
{
    // The clear comes first because it sets fields to 0, and 0 is a real unit id and union index.
    // The stores below then put -1 for none where 0 would be read as a choice.
    Battle_Builtin(EBuiltin::_Prog_ClearSheetIndex, 2, int32(PLANDTID_t_union_battle), Union);
    FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R)
        return -1;
    for (s_short* Id : _SlotFields(*R))
        *Id = -1;
    for (s_short* Id : {&R->km_command,
                        &R->km_logic_target_union_id,
                        &R->km_last_command,
                        &R->km_target_union_id,
                        &R->km_sub_target_union_id,
                        &R->km_last_target_union_id,
                        &R->km_logic_target_unit,
                        &R->km_pre_command,
                        &R->km_pre_logic_target_union_id,
                        &R->km_pre_target_union_id,
                        &R->km_pre_sub_target_union_id,
                        &R->km_post_command,
                        &R->km_post_logic_target_union_id,
                        &R->km_post_target_union_id,
                        &R->km_post_sub_target_union_id,
                        &R->km_temp_command,
                        &R->km_temp_target_union_id,
                        &R->km_temp_sub_target_union_id,
                        &R->km_lockup_pos_x,
                        &R->km_lockup_pos_y})
        *Id = -1;
    _Fill(R->km_target_unit_array, s_short(-1));
    _Fill(R->km_lockup, s_char(-1));
    _Fill(R->km_lockup_release, s_char(-1));
    R->km_map_symbol_id = -1;
    R->km_entry_monster_union_id = -1;
    // The radius and the default target below are the two fields that get a starting value other
    // than 0 or -1 by design, so they too have to follow the clear.
    R->km_radius = ClearedRadius;
    // The type row is union_type's, which the clear made 0.
    const FTypeRow* Type = BattleRecord_FindRow<FTypeRow>(PLANDTID_define_union_type, R->km_union_type);
    // An ally's default target is union 8, the first of the enemy side; any other type, or a
    // missing type row, gets union 0, the first of the player's side. The choice rests on the
    // cleared type, so a type stored afterwards does not change it here.
    R->km_target_union_id_default = s_short(Type && Type->km_is_ally ? AllyDefaultTarget : 0);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_ClearParamDirect, 1)

int32 BattleUnion_InitAll()
{
    // The count comes from the sheet and not from BATTLE_UNION_COUNT, so every row the sheet holds
    // is cleared.
    const int32 Count = Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, int32(PLANDTID_t_union_battle));
    for (int32 Union = 0; Union < Count; ++Union)
        BattleUnion_ClearParamDirect(Union);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_InitAll, 0)

int32 BattleUnionPlayer_ClearParam(int32 Slot)
{
    return BattleUnion_ClearParamDirect(Slot);
}
BATTLE_FUNCTION(BattleUnionPlayer_ClearParam, 1)

int32 BattleUnionMonster_ClearParam(int32 Slot)
{
    // Slot counts within the enemy side: slot 0 is union 8 and slot 7 is union 15.
    // BattleUnionMonster_GetEmptySlot returns numbers of the same kind.
    return BattleUnion_ClearParamDirect(Slot + PARTY_UNION_COUNT);
}
BATTLE_FUNCTION(BattleUnionMonster_ClearParam, 1)

int32 BattleUnion_IsEnable(int32 Union)
{
    // An index out of range or a missing row quietly reads as not enabled, so this form suits
    // callers that may hold no union. BattleUnion_IsEnableDirect reports such an index instead.
    const FUnionBattleRow* R = _IsUnionIndex(Union) ? BattleUnion_FindRow(Union) : nullptr;
    return R ? R->km_is_enable : 0;
}
BATTLE_FUNCTION(BattleUnion_IsEnable, 1)

int32 BattleUnion_IsEnableMenu(int32 Union)
{
    // The menu flag is separate from km_is_enable: BattleUnion_Terminate leaves a defeated enemy
    // with km_is_enable 0 and this flag 1.
    const FUnionBattleRow* R = _IsUnionIndex(Union) ? BattleUnion_FindRow(Union) : nullptr;
    return R ? R->km_is_enable_menu : 0;
}
BATTLE_FUNCTION(BattleUnion_IsEnableMenu, 1)

int32 BattleUnion_IsEnableDirect(int32 Union)
{
    return BattleUnion_ReadFieldReported<&FUnionBattleRow::km_is_enable>(Union);
}
BATTLE_FUNCTION(BattleUnion_IsEnableDirect, 1)

int32 BattleUnion_IsEnableMenuDirect(int32 Union)
{
    return BattleUnion_ReadFieldReported<&FUnionBattleRow::km_is_enable_menu>(Union);
}
BATTLE_FUNCTION(BattleUnion_IsEnableMenuDirect, 1)

int32 BattleUnion_SetEnableDirect(int32 Union, int32 bEnable, int32 bMenu)
{
    if (FUnionBattleRow* R = BattleUnion_FindRowReported(Union))
    {
        // Both flags are stored together, so a caller that wants to change one has to pass the
        // current value of the other. Only the low 8 bits of each are kept.
        R->km_is_enable = u_char(bEnable);
        R->km_is_enable_menu = u_char(bMenu);
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetEnableDirect, 3)

int32 BattleUnionPlayer_GetEmptySlotCount()
{
    return _EmptySlots(0, false);
}
BATTLE_FUNCTION(BattleUnionPlayer_GetEmptySlotCount, 0)

int32 BattleUnionMonster_GetEmptySlotCount()
{
    return _EmptySlots(PARTY_UNION_COUNT, false);
}
BATTLE_FUNCTION(BattleUnionMonster_GetEmptySlotCount, 0)

int32 BattleUnionPlayer_GetEmptySlot()
{
    return _EmptySlots(0, true);
}
BATTLE_FUNCTION(BattleUnionPlayer_GetEmptySlot, 0)

int32 BattleUnionMonster_GetEmptySlot()
{
    // Returns 0-7 within the enemy side, not a union index, or -1 when no row is free. Result 2
    // means union 10.
    return _EmptySlots(PARTY_UNION_COUNT, true);
}
BATTLE_FUNCTION(BattleUnionMonster_GetEmptySlot, 0)

int32 BattleUnionPlayer_GetSortIdMaxPlusOne()
{
    // Starting at -1 makes the result 0 when no union of the side is enabled. Sort ids 0, 1 and 4
    // give 5: gaps are not filled, so the new id sorts behind all enabled unions.
    int32 Max = -1;
    for (int32 Union = 0; Union < PARTY_UNION_COUNT; ++Union)
        if (const FUnionBattleRow* R = _EnabledRow(Union))
            Max = std::max(Max, int32(R->km_sort_id));
    return Max + 1;
}
BATTLE_FUNCTION(BattleUnionPlayer_GetSortIdMaxPlusOne, 0)

int32 BattleUnion_SetEntryTurnNo(int32 Union, int32 Turn)
{
    // Returns 0 whether or not the row exists, unlike the setters around it, which return -1.
    BattleUnion_WriteFieldReported<&FUnionBattleRow::km_entry_turn_no>(Union, Turn);
    return 0;
}
BATTLE_FUNCTION(BattleUnion_SetEntryTurnNo, 2)

int32 BattleUnion_GetEntryTurnNo(int32 Union)
{
    return BattleUnion_ReadFieldReported<&FUnionBattleRow::km_entry_turn_no>(Union);
}
BATTLE_FUNCTION(BattleUnion_GetEntryTurnNo, 1)

// ---- Identity ----

#define VDK_UNION_DEFINE_GETTER(Name, Field, Otherwise)                                                      \
    int32 Name(int32 Union)                                                                                  \
    {                                                                                                        \
        return BattleUnion_ReadFieldReported<&FUnionBattleRow::Field>(Union, Otherwise);                     \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
#define VDK_UNION_DEFINE_SETTER(Name, Field)                                                                 \
    int32 Name(int32 Union, int32 Value)                                                                     \
    {                                                                                                        \
        BattleUnion_WriteFieldReported<&FUnionBattleRow::Field>(Union, Value);                               \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 2)
#define VDK_UNION_DEFINE_TEST(Name, Field)                                                                   \
    int32 Name(int32 Union, int32 Value)                                                                     \
    {                                                                                                        \
        const FUnionBattleRow* R = BattleUnion_FindRowReported(Union);                                       \
        return R && R->Field == Value ? 1 : 0;                                                               \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 2)

VDK_UNION_IDENTITY_GETTERS(VDK_UNION_DEFINE_GETTER)
VDK_UNION_IDENTITY_SETTERS(VDK_UNION_DEFINE_SETTER)
VDK_UNION_IDENTITY_TESTS(VDK_UNION_DEFINE_TEST)

int32 BattleUnion_GetMapSymbolId(int32 Union)
{
    // A union of the player's side is only reported here; the read below still takes place. A
    // missing row gives -1, the same value a cleared row holds.
    Battle_Assert(Union > PARTY_UNION_COUNT - 1, "Invalid union to get map symbol id (param = %d)", Union);
    return BattleUnion_ReadFieldReported<&FUnionBattleRow::km_map_symbol_id>(Union, -1);
}
BATTLE_FUNCTION(BattleUnion_GetMapSymbolId, 1)

// ---- Unit membership ----

int32 BattleUnion_GetUnitId(int32 Union, int32 Slot)
{
    // A slot out of range gives -1 without a report, where BattleUnion_IsUnitEnableDirect reports
    // it. The id is returned as stored, so the unit may be dead or not enabled.
    if (uint32(Slot) >= uint32(UNION_SLOT_COUNT))
        return -1;
    const FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    return R ? _SlotUnits(*R)[size_t(Slot)] : -1;
}
BATTLE_FUNCTION(BattleUnion_GetUnitId, 2)

int32 BattleUnion_SetUnitId(int32 Union, int32 Slot, int32 Unit)
{
    if (uint32(Slot) >= uint32(UNION_SLOT_COUNT))
        return -1;
    // Passing -1 empties the slot. The return value is -1 in every case and does not tell whether
    // the id was stored.
    if (FUnionBattleRow* R = BattleUnion_FindRowReported(Union))
        *_SlotFields(*R)[size_t(Slot)] = s_short(Unit);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetUnitId, 3)

namespace
{
// BattleUnion_IsUnitEnableDirect, with the unit's enabled row in EnabledRow.
int32 _EnabledUnitOfSlot(int32 Union, int32 Slot, const FUnitBattleRow*& EnabledRow)
{
    // Cleared before the checks, so each early return leaves the caller with nullptr and not with
    // a row from an earlier call.
    EnabledRow = nullptr;
    if (uint32(Slot) >= uint32(UNION_SLOT_COUNT))
    {
        Battle_Assert(0, "Invalid unit id detected.(%d)", Slot);
        return -1;
    }
    const FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    return R ? _EnabledUnitOfSlot(*R, Slot, EnabledRow) : -1;
}
} // namespace

// Answers with the unit id, not with 1 or 0. Unit 0 is a valid answer, so callers compare with -1
// or test for a negative value.
int32 BattleUnion_IsUnitEnableDirect(int32 Union, int32 Slot)
{
    const FUnitBattleRow* U = nullptr;
    return _EnabledUnitOfSlot(Union, Slot, U);
}
BATTLE_FUNCTION(BattleUnion_IsUnitEnableDirect, 2)

int32 BattleUnion_LivingUnitOfSlot(int32 Union, int32 Slot)
{
    const FUnitBattleRow* U = nullptr;
    // The unit's row found here is handed on to the dead test, so the unit is not looked up a
    // second time.
    const int32 Unit = _EnabledUnitOfSlot(Union, Slot, U);
    return Unit >= 0 && BattleUnit_IsDeadOfRow(Unit, U) == 0 ? Unit : -1;
}

int32 BattleUnion_LivingUnitOfSlotOf(const FUnionBattleRow* R, int32 Union, int32 Slot)
{
    // Without a row or with a bad slot, the work goes to the form that looks the union up itself
    // and makes the reports. With a row at hand, R has to be the row of Union; this is not
    // checked.
    if (!R || uint32(Slot) >= uint32(UNION_SLOT_COUNT)) [[unlikely]]
        return BattleUnion_LivingUnitOfSlot(Union, Slot);
    const FUnitBattleRow* U = nullptr;
    const int32 Unit = _EnabledUnitOfSlot(*R, Slot, U);
    return Unit >= 0 && BattleUnit_IsDeadOfRow(Unit, U) == 0 ? Unit : -1;
}

int32 BatteUnion_GetLeaderBattlePC_Direct(int32 Union)
{
    const FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    if (!R)
        return -1;
    // A union that is not enabled is reported, but its leader is still returned.
    Battle_Assert(R->km_is_enable != 0, "Invalid union indicated.(%d)", Union);
    // The leader is the unit in slot 0 by position, living or not. An empty slot holds -1, which
    // is kept from the lookup.
    const FUnitBattleRow* Leader = R->km_unit_id0 >= 0 ? BattleUnit_FindRow(R->km_unit_id0) : nullptr;
    if (!Leader)
    {
        Battle_Assert(0, "Invalid union leader detected.(%d)", Union);
        return -1;
    }
    // The result is the leader's km_id_pc, which is a row of t_unit_param and not a unit id.
    return Leader->km_id_pc;
}
BATTLE_FUNCTION(BatteUnion_GetLeaderBattlePC_Direct, 1)

int32 BattleUnion_IsUnitInUnion(int32 Union, int32 BattleRow)
{
    Battle_Assert(BattleUnion_IsEnable(Union) == 1,
                  "BattleUnion_IsUnitInUnion : DAMEPO union_id(%d) is not enable.\n", Union);
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        if (Unit < 0)
            continue;
        // The unit's kind decides which number is compared with BattleRow, so the caller passes a
        // row of the sheet that fits the union's units.
        const int32 Row =
            BattleUnit_IsPCUnit(Unit) ? BattleUnit_Get_sBTL_PC(Unit) : BattleUnit_Get_sBTL_MONS(Unit);
        // A match returns the slot, 0-4. A hit in slot 0 is therefore 0, and only -1 means not
        // found.
        if (Row == BattleRow)
            return Slot;
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnion_IsUnitInUnion, 2)

int32 BattleUnion_GetUnionLocalUnitID(int32 Union, int32 Unit)
{
    // The id has to match before the unit is asked whether it is enabled. If an id stood in two
    // slots, the lower slot would be returned.
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        if (BattleUnion_GetUnitId(Union, Slot) == Unit && BattleUnit_IsEnable(Unit))
            return Slot;
    return -1;
}
BATTLE_FUNCTION(BattleUnion_GetUnionLocalUnitID, 2)

int32 BattleUnion_Get_YoungestUnitId(int32 Union)
{
    // Takes the union's units as five consecutive ids from that of slot 0, without reading the
    // row's slot fields: if First is 10, units 10 to 14 are tried in that order.
    const int32 First = BattleRecord_UnitOfSlot(Union, 0);
    for (int32 Unit = First; Unit < First + UNION_SLOT_COUNT; ++Unit)
        if (_IsLiving(Unit))
            return Unit;
    // Runs only when none of the five is living; the lowest enabled unit then answers, even though
    // it is dead. A caller that needs a living unit has to check the result.
    for (int32 Unit = First; Unit < First + UNION_SLOT_COUNT; ++Unit)
        if (BattleUnit_IsEnable(Unit))
            return Unit;
    Battle_Assert(0, "Not reached! No unit exist in unionIdx : %d\n", Union);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_Get_YoungestUnitId, 1)

int32 BattleUnion_CountLivingSlots(int32 Union)
{
    if (!_IsUnionIndex(Union))
        return 0;
    // The union's own enable flag is not asked, so a union that is not entered can still have a
    // count above 0. BattleUnion_CheckUnitExist does ask for it.
    if (const FUnionBattleRow* R = BattleUnion_FindRow(Union))
        return _CountLivingSlots(*R);
    // Each slot reports the missing row.
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        BattleUnion_IsUnitEnableDirect(Union, Slot);
    return 0;
}

int32 BattleUnion_CheckUnitExist(int32 Union)
{
    if (!_IsUnionIndex(Union))
        return 0;
    // Both conditions have to hold: the union is enabled and at least one slot has a living unit.
    // A missing row gives 0 without a report.
    const FUnionBattleRow* R = _EnabledRow(Union);
    return R && _HasLivingSlot(*R) ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnion_CheckUnitExist, 1)

int32 BattleUnion_GetEnableUnitCount(int32 Union)
{
    // The test answers 1 for dead or escaped and -1 for not enabled. Comparing with 0 catches
    // both, so such a union counts no units.
    if (BattleUnion_IsBadStatus_Dead(Union) != 0)
        return 0;
    const int32 First = BattleRecord_UnitOfSlot(Union, 0);
    int32 Count = 0;
    for (int32 Unit = First; Unit < First + UNION_SLOT_COUNT; ++Unit)
        Count += _IsLiving(Unit) ? 1 : 0;
    return Count;
}
BATTLE_FUNCTION(BattleUnion_GetEnableUnitCount, 1)

int32 BattleUnion_GetEnableSPTargetUnitCount(int32 Union)
{
    if (BattleUnion_IsBadStatus_Dead(Union) != 0)
        return 0;
    const int32 First = BattleRecord_UnitOfSlot(Union, 0);
    int32 Count = 0;
    // A unit has to be a monster, living and a special target to be counted. Three living monsters
    // with one special target among them give 1.
    for (int32 Unit = First; Unit < First + UNION_SLOT_COUNT; ++Unit)
        if (BattleUnit_IsMONSUnit(Unit) && _IsLiving(Unit) && BattleUnit_IsSpecialTargetUnit(Unit) != 0)
            ++Count;
    return Count;
}
BATTLE_FUNCTION(BattleUnion_GetEnableSPTargetUnitCount, 1)

int32 BattleUnion_IsContainSpecialTargetUnit(int32 Union)
{
    // The player's side is answered at once, without looking at its slots.
    if (BattleUnion_IsPCUnion(Union))
        return 0;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        // The unit only has to be enabled: unlike BattleUnion_GetEnableSPTargetUnitCount, this
        // also finds a special target that is dead.
        if (Unit >= 0 && BattleUnit_IsSpecialTargetUnit(Unit) != 0)
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(BattleUnion_IsContainSpecialTargetUnit, 1)

int32 BattleUnion_SearchBTLPC(int32 BattlePc)
{
    for (int32 Union = 0; Union < PARTY_UNION_COUNT; ++Union)
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        {
            // Dead units are found as well, since only the enable flag is asked. The search covers
            // the player's side alone, lowest union first.
            const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
            if (Unit < 0)
                continue;
            const FUnitBattleRow* U = BattleUnit_FindRow(Unit);
            // BattlePc is compared through two steps: the unit's km_id_pc gives a row of
            // t_unit_param, and that row's km_btl_pc_id is the value compared.
            const FUnitParamRow* P = BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, U->km_id_pc);
            if (P && P->km_btl_pc_id == BattlePc)
                return Union;
        }
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SearchBTLPC, 1)

int32 BattleUnion_IsBelongBattlePC_Direct(int32 Union, int32 Character)
{
    // Returns the slot, so 0 means found in the leader's slot and -1 means not found. Character is
    // compared with km_id_pc itself, not with the km_btl_pc_id that BattleUnion_SearchBTLPC uses.
    return _FindSlotInTempCopy(Union,
                               [Character](const FUnitBattleRow& U) { return U.km_id_pc == Character; });
}
BATTLE_FUNCTION(BattleUnion_IsBelongBattlePC_Direct, 2)

int32 BattleUnion_IsBelongUnitHaveClass_Direct(int32 Union, int32 Class)
{
    // Returns a slot or -1 as well. The class stands in the unit's t_unit_param row, and a unit
    // without such a row never matches.
    return _FindSlotInTempCopy(Union,
                               [Class](const FUnitBattleRow& U)
                               {
                                   const FUnitParamRow* P =
                                       BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, U.km_id_pc);
                                   return P && P->km_class_id == Class;
                               });
}
BATTLE_FUNCTION(BattleUnion_IsBelongUnitHaveClass_Direct, 2)

// ---- Side and type ----

int32 BattleUnion_IsPCUnion(int32 Union)
{
    return uint32(Union) < uint32(PARTY_UNION_COUNT) ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnion_IsPCUnion, 1)

int32 BattleUnion_IsMonsUnion(int32 Union)
{
    // The exact opposite of BattleUnion_IsPCUnion for any number: -1 turns into 4294967295 and
    // gives 1 here. A caller that may hold -1 for no union has to test for that first.
    return uint32(Union) > uint32(PARTY_UNION_COUNT - 1) ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnion_IsMonsUnion, 1)

int32 BattleUnion_IsAllyUnion(int32 Union)
{
    const FUnionBattleRow* R = BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union);
    if (!R) [[unlikely]]
    {
        BattleUnion_ReportMissingRow(Union);
        return 0;
    }
    const int32 TypeRow = R->km_union_type;
    const FTypeRow* Type = BattleRecord_FindRow<FTypeRow>(PLANDTID_define_union_type, TypeRow);
    // A type number without a row in define_union_type is reported and counts as not an ally.
    Battle_Assert(Type != nullptr, "Invalid union type detected.(%d)\n", TypeRow);
    return Type ? Type->km_is_ally : 0;
}
BATTLE_FUNCTION(BattleUnion_IsAllyUnion, 1)

int32 BattleUnion_IsSummonUnion(int32 Union)
{
    // The fallback is -1 and not 0, because 0 is a type of its own, that of a party union.
    return BattleUnion_ReadFieldReported<&FUnionBattleRow::km_union_type>(Union, -1) == UNION_TYPE_SUMMON ? 1
                                                                                                          : 0;
}
BATTLE_FUNCTION(BattleUnion_IsSummonUnion, 1)

int32 BattleUnion_IsPCGuestUnionContain()
{
    for (int32 Union = 0; Union < PARTY_UNION_COUNT; ++Union)
    {
        // A guest union that is not enabled does not count.
        const FUnionBattleRow* R = _EnabledRow(Union);
        if (R && R->km_union_type == UNION_TYPE_GUEST)
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(BattleUnion_IsPCGuestUnionContain, 0)

// ---- Statuses ----

int32 BattleUnion_ApplyBadStatus(int32 Union, int32 Status)
{
    // The builtin's own result is dropped; the caller gets -1 in any case.
    Battle_Builtin(EBuiltin::_Prog_BattleUnion_ApplyBadStatus, 2, Union, Status);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_ApplyBadStatus, 2)

int32 BattleUnion_ReleaseBadStatus(int32 Union, int32 Status)
{
    Battle_Builtin(EBuiltin::_Prog_BattleUnion_ReleaseBadStatus, 2, Union, Status);
    return 0;
}
BATTLE_FUNCTION(BattleUnion_ReleaseBadStatus, 2)

int32 BattleUnion_IsBadStatus(int32 Union, int32 Status)
{
    return Battle_Builtin(EBuiltin::_Prog_BattleUnion_IsBadStatus, 2, Union, Status);
}
BATTLE_FUNCTION(BattleUnion_IsBadStatus, 2)

int32 BattleUnion_IsBadStatus_Dead(int32 Union)
{
    // Three answers: -1 for a union that is not enabled or out of range, 0 for one still in the
    // fight, 1 for dead or escaped. A plain truth test would take -1 for dead, so callers choose
    // between comparing with 0 and with 1.
    const FUnionBattleRow* R = _IsUnionIndex(Union) ? _EnabledRow(Union) : nullptr;
    if (!R)
        return -1;
    return _IsDeadOrEscaped(Union, R) ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnion_IsBadStatus_Dead, 1)

int32 BattleUnion_IsBadStatus_unit_act_off(int32 Union)
{
    return _HasStatus(Union, UNION_STATUS_ACT_OFF) ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnion_IsBadStatus_unit_act_off, 1)

int32 BattleUnion_IsBadStatus_Bad(int32 Union)
{
    return _HoldsStatusOfClass(Union, BattleStatus_MarkBad);
}
BATTLE_FUNCTION(BattleUnion_IsBadStatus_Bad, 1)

int32 BattleUnion_IsBadStatus_Good(int32 Union)
{
    return _HoldsStatusOfClass(Union, BattleStatus_MarkGood);
}
BATTLE_FUNCTION(BattleUnion_IsBadStatus_Good, 1)

int32 BattleUnion_IsBadStatus_LogicActNoTarget(int32 Union)
{
    return _HoldsStatusOfClass(Union, BattleStatus_MarkNoTarget);
}
BATTLE_FUNCTION(BattleUnion_IsBadStatus_LogicActNoTarget, 1)

// ---- Side counts ----

int32 BattleUnion_GetAliveUnionCount(int32 bPlayerSide)
{
    const int32 First = bPlayerSide ? 0 : PARTY_UNION_COUNT;
    int32 Count = 0;
    // Only the dead status takes a union out of this count; an escaped union that is still enabled
    // is counted.
    for (int32 Union = First; Union < First + PARTY_UNION_COUNT; ++Union)
        if (_EnabledRow(Union) && !_HasStatus(Union, UNION_STATUS_DEAD))
            ++Count;
    return Count;
}
BATTLE_FUNCTION(BattleUnion_GetAliveUnionCount, 1)

int32 BattleUnion_GetEnablePartyUnionCount()
{
    int32 Count = 0;
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        const FUnionBattleRow* R = _EnabledRow(Union);
        // A union counts when it is neither dead nor escaped, can act and is of the party type.
        // Guests and summoned unions are left out even though the loop passes them.
        if (R && !_IsDeadOrEscaped(Union, R) && !_HasStatus(Union, UNION_STATUS_ACT_OFF) &&
            R->km_union_type == UNION_TYPE_PARTY)
            ++Count;
    }
    return Count;
}
BATTLE_FUNCTION(BattleUnion_GetEnablePartyUnionCount, 0)

int32 BattleUnion_GetDeadTeam()
{
    // A side fights on while one of its unions (for the player, a party
    // union) has a living unit and can act.
    auto Fights = [](int32 First, bool bPartyOnly)
    {
        for (int32 Union = First; Union < First + PARTY_UNION_COUNT; ++Union)
        {
            const FUnionBattleRow* R = BattleUnion_FindRow(Union);
            // For the player's side, guests and summoned unions are skipped, so they cannot keep
            // the side in the fight once the party unions are down.
            if (!R || (bPartyOnly && R->km_union_type != UNION_TYPE_PARTY))
                continue;
            // The first call already asks for an enabled union, so a row that is not entered never
            // counts as fighting.
            if (BattleUnion_CheckUnitExist(Union) && !_HasStatus(Union, UNION_STATUS_ACT_OFF))
                return true;
        }
        return false;
    };
    // Bit 1 stands for the player's side and bit 2 for the enemy's: 0 means both fight on, 1 or 2
    // that one side is down, 3 that both are. If only a guest union is left against living
    // enemies, the result is 1.
    int32 Bits = 0;
    if (!Fights(0, true))
        Bits |= 1;
    if (!Fights(PARTY_UNION_COUNT, false))
        Bits |= 2;
    return Bits;
}
BATTLE_FUNCTION(BattleUnion_GetDeadTeam, 0)

int32 BattleUnion_IsExistUnitInNoEntryUnionAll()
{
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        const FUnionBattleRow* R = BattleUnion_FindRow(Union);
        // Looks for a row that is not enabled although the builtin says it is not void; the first
        // such row settles the answer.
        if (R && R->km_is_enable == 0 && Battle_Builtin(EBuiltin::_Prog_IsVoidUnion, 1, Union) == 0)
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(BattleUnion_IsExistUnitInNoEntryUnionAll, 0)

// ---- Turn and sequence flags ----

// Fixed stores of the per-turn flags: X(name, member, value).
#define VDK_UNION_FLAG_STORES(X)                                                                             \
    X(BattleUnion_SetTurnEnd, km_is_turn_end, 1)                                                             \
    X(BattleUnion_ResetTurnEnd, km_is_turn_end, 0)                                                           \
    X(BattleUnion_SetPreSequenceDoneFlag, km_is_pre_turn_end, 1)                                             \
    X(BattleUnion_SetPostSequenceDoneFlag, km_is_post_turn_end, 1)
#define VDK_UNION_FLAG_READS(X)                                                                              \
    X(BattleUnion_GetPreSequenceDoneFlag, km_is_pre_turn_end, 0)                                             \
    X(BattleUnion_GetPostSequenceDoneFlag, km_is_post_turn_end, 0)
#define VDK_UNION_DEFINE_STORE(Name, Field, Value)                                                           \
    int32 Name(int32 Union)                                                                                  \
    {                                                                                                        \
        BattleUnion_WriteFieldReported<&FUnionBattleRow::Field>(Union, Value);                               \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
VDK_UNION_FLAG_STORES(VDK_UNION_DEFINE_STORE)
VDK_UNION_FLAG_READS(VDK_UNION_DEFINE_GETTER)

int32 BattleUnion_ResetTurnEnd_All()
{
    // Clears the flag in every row, enabled or not.
    BattleUnion_ForEachRow([](FUnionBattleRow& R) { R.km_is_turn_end = 0; });
    return -1;
}
BATTLE_FUNCTION(BattleUnion_ResetTurnEnd_All, 0)

int32 BattleUnion_Get_IsTurnEnd(int32 Union)
{
    const FUnionBattleRow* R = _EnabledRow(Union);
    // A union that is not enabled counts as having ended its turn, so that empty rows do not hold
    // up BattleUnion_Get_IsTurnEnd_All.
    return R ? R->km_is_turn_end : 1;
}
BATTLE_FUNCTION(BattleUnion_Get_IsTurnEnd, 1)

int32 BattleUnion_Get_IsTurnEnd_All()
{
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
        if (BattleUnion_Get_IsTurnEnd(Union) != 1)
            return 0;
    return 1;
}
BATTLE_FUNCTION(BattleUnion_Get_IsTurnEnd_All, 0)

int32 BattleUnion_Get_IsTurnEnd_All_except_BackOrder()
{
    // Stays 1 only while each union still to act has a back-order command. With nobody left to act
    // it is 1 too, so this covers the case of BattleUnion_Get_IsTurnEnd_All.
    int32 Result = 1;
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        const FUnionBattleRow* R = _EnabledRow(Union);
        if (!R || R->km_is_turn_end)
            continue;
        // A union still to act without a command has no back-order command.
        const auto* Command =
            R->km_command == -1
                ? nullptr
                : BattleRecord_FindRowReported<FQuorPlanDatabattle_commandSt>(
                      PLANDTID_battle_command, R->km_command, "Invalid command detected.(%d)\n");
        // One 0 settles the result, but the loop goes on, so an invalid command of a later union
        // is still reported. Union 2 with flag 1 and union 9 without a command give 1 & 0 = 0.
        Result &= Command ? Command->km_is_backmost_order : 0;
    }
    return Result;
}
BATTLE_FUNCTION(BattleUnion_Get_IsTurnEnd_All_except_BackOrder, 0)

int32 BattleUnion_SetPCUnionTurnEnd()
{
    // Dead and escaped unions keep the flag they have. _EnabledRow gives a const row, hence the
    // second lookup for the store, which finds the same row.
    for (int32 Union = 0; Union < PARTY_UNION_COUNT; ++Union)
        if (const FUnionBattleRow* R = _EnabledRow(Union); R && !_IsDeadOrEscaped(Union, R))
            BattleUnion_FindRow(Union)->km_is_turn_end = 1;
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetPCUnionTurnEnd, 0)

int32 BattleUnion_ClearPrePostSequenceDoneFlag()
{
    BattleUnion_ForEachRow([](FUnionBattleRow& R) { R.km_is_pre_turn_end = R.km_is_post_turn_end = 0; });
    return -1;
}
BATTLE_FUNCTION(BattleUnion_ClearPrePostSequenceDoneFlag, 0)

// ---- Termination ----

int32 BattleUnion_Terminate(int32 Killer, int32 A2, int32 A3, int32 A4, int32 A5, int32 Union, int32 HitUnit,
                            int32 bQuiet)
{
    // Kills the union's living units first, then marks the union itself as dead, and returns a
    // unit chosen during the kills. Without a row nothing is done and HitUnit comes back
    // unchanged.
    FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    if (!R)
        return HitUnit;
    int32 Result = HitUnit;
    // Set once the result is settled by HitUnit or by a special target. Until then each kill's
    // answer replaces the one before.
    bool bFound = false;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
        if (Unit == -1 || !_IsLiving(Unit))
            continue;
        if (BattleUnit_IsMONSUnit(Unit) && BattleUnit_IsSpecialTargetUnit(Unit) != 0)
        {
            // A special target's answer always becomes the result, even after HitUnit has settled
            // it, and the last of several wins. Its final two arguments are fixed at 0 and 1,
            // whatever bQuiet says.
            Result = Battle_CallByName("UnitDamge_KillUnit", Unit, Killer, Unit, A2, A3, A4, A5, 0, 1);
            bFound = true;
            continue;
        }
        // The last argument is 0 for the unit that was hit and 1 for the others that fall with it.
        const int32 Bound = Battle_CallByName("UnitDamge_KillUnit", Unit, Killer, Unit, A2, A3, A4, A5,
                                              bQuiet, Unit != HitUnit ? 1 : 0);
        // With ordinary units in slots 0-2 and HitUnit in slot 1, slot 0's answer is stored, slot
        // 1's replaces it and slot 2's is ignored. If HitUnit is no longer living, the last kill's
        // answer stays.
        if (!bFound)
            Result = Bound;
        if (Unit == HitUnit)
            bFound = true;
    }
    // A quiet end skips only the morale change; the steps below still run. The last argument is 1
    // when the killer belongs to the union that fell.
    if (bQuiet == 0)
        BattleMoralCtrl_DefeatUnion(Killer, BattleRecord_UnitOfSlot(Union, 0),
                                    BattleRecord_UnionOfUnit(Killer) == Union ? 1 : 0);
    if (BattleUnion_IsMonsUnion(Union))
        Battle_CallByName("BtlRankCalc_DefeatUnion", -1, Union);

    _StatusControl_SetUnionStatus(Union, UNION_STATUS_DEAD, 1, -1);
    LogicCommon_UnionDead2(Union, Killer);
    Battle_CallByName("UnitDamage_SendEventMessageUnionDead", 0, Union);

    // A player's union stays enabled after its defeat, so without this flag
    // BattleUnion_Get_IsTurnEnd_All would keep waiting for it.
    R->km_is_turn_end = 1;
    Battle_DestrySymbolInfo_Add(Union);
    // The union's HP is set to 0 outright, so it also matches the dead status when the union is
    // ended with HP left.
    R->km_hp_now = 0;
    BattleMain_UpdateMenu();
    BattleMain_GetRow().km_vs_dir = 0;

    if (BattleUnion_IsMonsUnion(Union))
    {
        // A defeated enemy leaves play: its row counts as an empty slot again and
        // BattleUnion_IsBadStatus_Dead answers -1 for it. A player's union keeps km_is_enable and
        // answers 1 through its dead status. The flag is cleared last, after the calls above that
        // are given the union.
        R->km_is_enable = 0;
        R->km_is_enable_menu = 1;
    }
    else
        BattleMain_SetLastDeadPCUnitIdx(HitUnit);
    return Result;
}
BATTLE_FUNCTION(BattleUnion_Terminate, 8)

int32 BattleUnion_MoveStart(int32 Union)
{
    // Any call is reported and changes nothing.
    Battle_Assert(0, "Not use!\n");
    (void)Union;
    return -1;
}
BATTLE_FUNCTION(BattleUnion_MoveStart, 1)

int32 BattleUnion_DebugGetEnableUnit(int32 Union)
{
    (void)Union;
    return -1;
}
BATTLE_FUNCTION(BattleUnion_DebugGetEnableUnit, 1)
