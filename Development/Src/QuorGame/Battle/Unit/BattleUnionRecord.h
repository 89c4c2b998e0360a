// The battle union record: the union index space, the cleared row, entry
// flags, unit membership, side and type tests, union statuses, the per-turn
// and sequence flags, the side counts that decide a beaten side, and the
// termination of a defeated union, over t_union_battle.
//
// Unions 0-7 are the player's side, 8-15 the enemies'. Unit = union x 5 +
// slot; a union's own list is unit_id0-unit_id4 (-1 an empty slot). Every
// operation takes and returns int32; one without a result returns -1. A union
// outside the record is reported where the operation checks it; its reads give
// the neutral value listed and its writes store nothing.
#pragma once

#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"

#include <type_traits>

// Union types the battle code tests by value (rows of define_union_type).
inline constexpr int32 UNION_TYPE_PARTY = 0;
inline constexpr int32 UNION_TYPE_GUEST = 1;
inline constexpr int32 UNION_TYPE_SUMMON = 2;
inline constexpr int32 UNION_TYPE_MONSTER_SUMMON = 4;

// Union statuses with a fixed meaning.
inline constexpr int32 UNION_STATUS_LOW_HP = 0;
inline constexpr int32 UNION_STATUS_DEAD = 1;
inline constexpr int32 UNION_STATUS_ESCAPED = 2;
inline constexpr int32 UNION_STATUS_ACT_OFF = 13;

// The union's row, or nullptr for a union outside the loaded t_union_battle.
inline FUnionBattleRow* BattleUnion_FindRow(int32 Union)
{
    return BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union);
}
// A field of the union's row, or Otherwise for a union outside the record.
template <auto Field> int32 BattleUnion_ReadField(int32 Union, int32 Otherwise = -1)
{
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    return R ? int32(R->*Field) : Otherwise;
}
// Stores Value, cut to the field's width (nothing for a union outside the
// record). Returns -1.
template <auto Field> int32 BattleUnion_WriteField(int32 Union, int32 Value)
{
    if (FUnionBattleRow* R = BattleUnion_FindRow(Union))
        R->*Field = std::remove_reference_t<decltype(R->*Field)>(Value);
    return -1;
}

// Reports a union outside the record.
void BattleUnion_ReportMissingRow(int32 Union);
// The union's row; a union outside the record is reported.
inline FUnionBattleRow* BattleUnion_FindRowReported(int32 Union)
{
    FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R)
        BattleUnion_ReportMissingRow(Union);
    return R;
}

// A field of the union's row (reported outside the record: Otherwise).
template <auto Field> int32 BattleUnion_ReadFieldReported(int32 Union, int32 Otherwise = 0)
{
    const FUnionBattleRow* R = BattleUnion_FindRowReported(Union);
    return R ? int32(R->*Field) : Otherwise;
}
// Stores Value, cut to the field's width (reported outside the record).
template <auto Field> void BattleUnion_WriteFieldReported(int32 Union, int32 Value)
{
    if (FUnionBattleRow* R = BattleUnion_FindRowReported(Union))
        R->*Field = std::remove_reference_t<decltype(R->*Field)>(Value);
}

// Do(row) for every union row of the record.
template <class FDo> void BattleUnion_ForEachRow(FDo Do)
{
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
        if (FUnionBattleRow* R = BattleUnion_FindRow(Union))
            Do(*R);
}

// ---- Life cycle and entry flags ----

// Zeroes the union's row and sets its none fields, default target and radius.
int32 BattleUnion_ClearParamDirect(int32 Union);
// Clears every row of t_union_battle.
int32 BattleUnion_InitAll();
// Clear union Slot (player) or Slot + 8 (monster).
int32 BattleUnionPlayer_ClearParam(int32 Slot);
int32 BattleUnionMonster_ClearParam(int32 Slot);
// is_enable / is_enable_menu; 0 for a union outside 0-15.
int32 BattleUnion_IsEnable(int32 Union);
int32 BattleUnion_IsEnableMenu(int32 Union);
int32 BattleUnion_IsEnableDirect(int32 Union);
int32 BattleUnion_IsEnableMenuDirect(int32 Union);
int32 BattleUnion_SetEnableDirect(int32 Union, int32 bEnable, int32 bMenu);
// Rows 0-7 / 8-15 that are not enabled.
int32 BattleUnionPlayer_GetEmptySlotCount();
int32 BattleUnionMonster_GetEmptySlotCount();
// The first such row 0-7, or monster slot 0-7 (row - 8); -1 when none.
int32 BattleUnionPlayer_GetEmptySlot();
int32 BattleUnionMonster_GetEmptySlot();
// 1 + the largest sort_id of the enabled rows 0-7; 0 when none.
int32 BattleUnionPlayer_GetSortIdMaxPlusOne();
// Writes entry_turn_no and returns 0.
int32 BattleUnion_SetEntryTurnNo(int32 Union, int32 Turn);
int32 BattleUnion_GetEntryTurnNo(int32 Union);

// ---- Identity ----

// Single fields: X(name, member, value outside the record).
#define VDK_UNION_IDENTITY_GETTERS(X)                                                                        \
    X(BattleUnion_GetTypeDirect, km_union_type, -1)                                                          \
    X(BattleUnion_GetUnionTypeDirect, km_union_type, -1)                                                     \
    X(BattleUnion_GetJin_Direct, km_jin_type, -1)                                                            \
    X(BattleUnion_GetEntryMonsterUnionId, km_entry_monster_union_id, -1)                                     \
    X(BattleUnion_GetMenuSortId, km_sort_id, -1)                                                             \
    X(BattleUnion_GetCenterPosX, km_navi_pos_x, 0)                                                           \
    X(BattleUnion_GetCenterPosY, km_navi_pos_y, 0)                                                           \
    X(BattleUnion_GetUnionRadiusDirect, km_radius, 0)                                                        \
    X(BattleUnion_GetUnionLeaderUnitIdx, km_unit_id0, -1)
#define VDK_UNION_IDENTITY_SETTERS(X)                                                                        \
    X(BattleUnion_SetJinId, km_jin_type)                                                                     \
    X(BattleUnion_SetUnionRadiusDirect, km_radius)
// 1 when the field equals the value: X(name, member).
#define VDK_UNION_IDENTITY_TESTS(X)                                                                          \
    X(BattleUnion_IsUnionTypeEqXX, km_union_type)                                                            \
    X(BattleUnion_IsJinEqXX, km_jin_type)

#define VDK_UNION_DECLARE_GETTER(Name, Field, Otherwise) int32 Name(int32 Union);
#define VDK_UNION_DECLARE_SETTER(Name, Field) int32 Name(int32 Union, int32 Value);
VDK_UNION_IDENTITY_GETTERS(VDK_UNION_DECLARE_GETTER)
VDK_UNION_IDENTITY_SETTERS(VDK_UNION_DECLARE_SETTER)
VDK_UNION_IDENTITY_TESTS(VDK_UNION_DECLARE_SETTER)

// map_symbol_id; reports a union of the player's side.
int32 BattleUnion_GetMapSymbolId(int32 Union);

// ---- Unit membership ----

// The unit id of slot 0-4; -1 for another slot.
int32 BattleUnion_GetUnitId(int32 Union, int32 Slot);
int32 BattleUnion_SetUnitId(int32 Union, int32 Slot, int32 Unit);
// The unit in slot 0-4 when it is entered, else -1 (a bad slot is reported).
int32 BattleUnion_IsUnitEnableDirect(int32 Union, int32 Slot);
// The same unit when it is also not dead (BattleUnit_IsBadStatus_Dead 0), else -1.
int32 BattleUnion_LivingUnitOfSlot(int32 Union, int32 Slot);
// The same with the union's row at hand (nullptr: looked up, reported, per slot).
int32 BattleUnion_LivingUnitOfSlotOf(const FUnionBattleRow* R, int32 Union, int32 Slot);
// Visit(unit, unit row) for each slot of the union's row whose unit is
// enabled and not dead, in slot order, until Visit answers true; true when it
// did. Each slot is read, and its unit tested, when its turn comes.
template <class FVisit> bool BattleUnion_VisitLivingUnits(const FUnionBattleRow& R, FVisit Visit)
{
    const FUnitRows Units;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        const int32 Unit = BattleRecord_SlotUnit(R, Slot);
        FUnitBattleRow* U = Units.FindEnabled(Unit);
        if (U && BattleUnit_IsLivingRow(Unit, *U) && Visit(Unit, *U))
            return true;
    }
    return false;
}
// Do(unit, unit row) for each living unit of the union whose row is at hand;
// without the row (nullptr) each slot reports the union, as
// BattleUnion_LivingUnitOfSlot does.
template <class FDo> void BattleUnion_ForEachLivingUnit(const FUnionBattleRow* R, int32 Union, FDo Do)
{
    if (!R) [[unlikely]]
    {
        for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
            if (const int32 Unit = BattleUnion_LivingUnitOfSlot(Union, Slot); Unit >= 0)
                Do(Unit, *BattleUnit_FindRow(Unit));
        return;
    }
    BattleUnion_VisitLivingUnits(*R,
                                 [&Do](int32 Unit, FUnitBattleRow& U)
                                 {
                                     Do(Unit, U);
                                     return false;
                                 });
}
// id_pc of the unit that leads an enabled union.
int32 BatteUnion_GetLeaderBattlePC_Direct(int32 Union);
// The first slot whose entered unit has the battle row: id_mons for a
// monster, btl_pc_id of its character otherwise. -1 when none.
int32 BattleUnion_IsUnitInUnion(int32 Union, int32 BattleRow);
// The slot holding Unit as an entered unit, else -1.
int32 BattleUnion_GetUnionLocalUnitID(int32 Union, int32 Unit);
// The first of the union's five units that is not dead, else the first that
// is entered; -1 (reported) when none is.
int32 BattleUnion_Get_YoungestUnitId(int32 Union);
// 1 when the enabled union holds an entered unit that is not dead.
int32 BattleUnion_CheckUnitExist(int32 Union);
// Entered slots of the union whose unit is not dead (0 for a union outside).
int32 BattleUnion_CountLivingSlots(int32 Union);
// Living units of a union that is not dead, else 0.
int32 BattleUnion_GetEnableUnitCount(int32 Union);
// Living monsters of a union that is not dead that are special-condition
// targets, else 0.
int32 BattleUnion_GetEnableSPTargetUnitCount(int32 Union);
// 1 when an enemy union holds an entered special-condition target.
int32 BattleUnion_IsContainSpecialTargetUnit(int32 Union);
// The first union 0-7 with an entered unit whose character has btl_pc_id.
int32 BattleUnion_SearchBTLPC(int32 BattlePc);
// The slot whose unit's id_pc is the character row, else -1.
int32 BattleUnion_IsBelongBattlePC_Direct(int32 Union, int32 Character);
// The slot whose unit's character has the class, else -1.
int32 BattleUnion_IsBelongUnitHaveClass_Direct(int32 Union, int32 Class);

// ---- Side and type ----

// Union < 8 and Union > 7, the index taken as unsigned.
int32 BattleUnion_IsPCUnion(int32 Union);
int32 BattleUnion_IsMonsUnion(int32 Union);
// is_ally of the union's type row (0 when the row is missing).
int32 BattleUnion_IsAllyUnion(int32 Union);
int32 BattleUnion_IsSummonUnion(int32 Union);
// 1 when an enabled union 0-7 is a guest union.
int32 BattleUnion_IsPCGuestUnionContain();

// ---- Statuses ----

int32 BattleUnion_ApplyBadStatus(int32 Union, int32 Status);
// Returns 0.
int32 BattleUnion_ReleaseBadStatus(int32 Union, int32 Status);
int32 BattleUnion_IsBadStatus(int32 Union, int32 Status);
// -1 for a union outside 0-15 or not enabled; 1 with status 1 or 2; else 0.
int32 BattleUnion_IsBadStatus_Dead(int32 Union);
int32 BattleUnion_IsBadStatus_unit_act_off(int32 Union);
// 1 when the union holds a status of the class: bad (element 1 of st_type),
// good (element 0), or one under which AI actions find no target.
int32 BattleUnion_IsBadStatus_Bad(int32 Union);
int32 BattleUnion_IsBadStatus_Good(int32 Union);
int32 BattleUnion_IsBadStatus_LogicActNoTarget(int32 Union);

// ---- Side counts ----

// Enabled unions of the side (non-zero: the player's) without status 1.
int32 BattleUnion_GetAliveUnionCount(int32 bPlayerSide);
// Enabled party unions (type 0) without status 1, 2 or 13.
int32 BattleUnion_GetEnablePartyUnionCount();
// Bit 0: no party union 0-7 with a living unit can act; bit 1: no enemy
// union can. 0 while both sides fight.
int32 BattleUnion_GetDeadTeam();
// 1 when a row that is not enabled still has units in the battle host.
int32 BattleUnion_IsExistUnitInNoEntryUnionAll();

// ---- Turn and sequence flags ----

int32 BattleUnion_SetTurnEnd(int32 Union);
int32 BattleUnion_ResetTurnEnd(int32 Union);
int32 BattleUnion_ResetTurnEnd_All();
// is_turn_end of an enabled union; 1 for one that is not enabled.
int32 BattleUnion_Get_IsTurnEnd(int32 Union);
int32 BattleUnion_Get_IsTurnEnd_All();
// 1 when every enabled union still to act has a back-order command.
int32 BattleUnion_Get_IsTurnEnd_All_except_BackOrder();
// Ends the turn of every enabled union 0-7 that is not dead.
int32 BattleUnion_SetPCUnionTurnEnd();
int32 BattleUnion_ClearPrePostSequenceDoneFlag();
int32 BattleUnion_SetPreSequenceDoneFlag(int32 Union);
int32 BattleUnion_GetPreSequenceDoneFlag(int32 Union);
int32 BattleUnion_SetPostSequenceDoneFlag(int32 Union);
int32 BattleUnion_GetPostSequenceDoneFlag(int32 Union);

// ---- Termination ----

// Kills the union's living units (A2-A5 pass to the unit kill), tells morale,
// the rank work, the status, the AI and the event system, and frees an enemy
// row. Returns the unit the dead timeline binds to.
int32 BattleUnion_Terminate(int32 Killer, int32 A2, int32 A3, int32 A4, int32 A5, int32 Union, int32 HitUnit,
                            int32 bQuiet);

// Retired entries of the function table.
int32 BattleUnion_MoveStart(int32 Union);
int32 BattleUnion_DebugGetEnableUnit(int32 Union);
