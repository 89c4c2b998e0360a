/*
 * Answers questions about battle units and changes their records, one row of t_unit_battle per
 * unit, through free functions that BATTLE_FUNCTION lists along with their argument counts. The
 * unit index carries side, union and slot, so the side tests are plain arithmetic, while kind and
 * identity go from the unit's row or union to further sheets. Setting a unit up depends on order:
 * clearing a row wipes it, so source ids and the entry flag have to be written afterwards. Status
 * tests go through the status built-ins or through bits already in the row. Setters and clears
 * return -1 whether or not anything was written, so that result says nothing about success.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"

#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"

#include <algorithm>

namespace
{
constexpr int32 UnionTypeGuest = 1;
constexpr int32 UnionTypeSummon = 2;
// Status numbers serve both as arguments of the status built-ins and as bit positions in the row's
// status bits, so status 1 is mask 2 and status 2 is mask 4.
constexpr int32 StatusDead = 1;
constexpr int32 StatusEscaped = 2;
constexpr int32 PreloadNoWait = -2;
constexpr int32 PreloadIdOutOfRange = -255;
constexpr const char* ArgErrorText = "BattleUnitPlayer_GetDirectIndex() : ArgError(%d, %d)\n";
constexpr const char* BadUnitLabelText = "Invalid SLabel_sUNIT_BATTLE_WORK detected (v = %d)\n";

using FStatusRow = FStatusUnitRow;

// union_type of the unit's union, or -1 outside the records.
int32 _UnionType(int32 Unit)
{
    // Tested before the union is worked out, because a division that truncates toward zero would
    // put units -4 to -1 into union 0.
    if (Unit < 0)
        return -1;
    const auto* Union =
        BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, BattleRecord_UnionOfUnit(Unit));
    return Union ? Union->km_union_type : -1;
}

// 1 when the unit holds a status whose battle_status_unit row has the mark.
template <class FMark> int32 _HoldsStatusOfClass(int32 Unit, bool bMarkFirst, FMark Mark)
{
    // When the held statuses can be read as bits, just those rows are looked at and bMarkFirst has
    // no effect. Otherwise the whole sheet is walked, and the flag decides whether the built-in is
    // also asked about rows without the mark.
    return BattleStatus_HoldsOfClass<FStatusRow>(
        PLANDTID_battle_status_unit, EBuiltin::_Prog_BattleUnit_IsBadStatus, Unit, bMarkFirst, Mark);
}

// The class tests of the AI: report a unit that is not enabled and go on.
template <class FMark> int32 _CheckedStatusClass(int32 Unit, FMark Mark)
{
    if (!BattleUnit_IsEnable(Unit))
        Battle_Assert(0, "BattleUnit_IsBadStatus_LogicActNoTarget : DAMEPO SLabel_sUNIT_BATTLE_WORK = %d\n",
                      Unit);
    return _HoldsStatusOfClass(Unit, true, Mark);
}

// Clears the unit of a side-local pair; Side 0 is the player's, 1 the monsters'.
int32 _ClearLocalUnit(int32 Side, int32 Union, int32 Slot)
{
    // The pair is checked before it is combined, since slot 5 of union 0 would otherwise name slot
    // 0 of union 1.
    if (uint32(Union) >= uint32(PARTY_UNION_COUNT) || uint32(Slot) >= uint32(UNION_SLOT_COUNT))
    {
        Battle_Assert(0, ArgErrorText, Union, Slot);
        return -1;
    }
    // Side 1 shifts the index past the player's 40 units: union 2, slot 3 is 2 x 5 + 3 = 13 for
    // the player and 53 for the monsters.
    return BattleUnit_ClearUnitParam_Direct(Side * PLAYER_UNIT_COUNT + BattleRecord_UnitOfSlot(Union, Slot));
}
} // namespace

int32 BattleUnit_IsPCUnit(int32 Unit)
{
    // There is no lower bound, so a negative unit also counts as the player's; callers that may
    // hold -1 must test for it first.
    return Unit < PLAYER_UNIT_COUNT ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsPCUnit, 1)

int32 BattleUnit_IsMONSUnit(int32 Unit)
{
    // There is no upper bound either: 80 and above answer 1 although no such unit exists.
    return Unit >= PLAYER_UNIT_COUNT ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsMONSUnit, 1)

int32 BattleUnit_IsLeaderUnit(int32 Unit)
{
    // The leader is slot 0 of a union. Unit 45 is slot 0 of union 9 and answers 1; unit 43 is slot
    // 3 of union 8 and answers 0.
    return Unit % UNION_SLOT_COUNT == 0 ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsLeaderUnit, 1)

int32 BattleUnit_GetBattleUnionId(int32 Unit)
{
    return BattleRecord_UnionOfUnit(Unit);
}
BATTLE_FUNCTION(BattleUnit_GetBattleUnionId, 1)

int32 BattleUnit_GetDirectIndex(int32 bPlayer, int32 Union, int32 Slot)
{
    // Unsigned compares: a negative union or slot is out of range as well.
    if (uint32(Union) >= uint32(PARTY_UNION_COUNT) || uint32(Slot) >= uint32(UNION_SLOT_COUNT))
    {
        Battle_Assert(0, ArgErrorText, Union, Slot);
        return -1;
    }
    // Union is side-local, 0-7, so the monsters' first union is passed as 0 and not as 8; the side
    // is added in the next step.
    const int32 Unit = BattleRecord_UnitOfSlot(Union, Slot);
    return bPlayer ? Unit : PLAYER_UNIT_COUNT + Unit;
}
BATTLE_FUNCTION(BattleUnit_GetDirectIndex, 3)

int32 BattleUnit_IsAllyUnit(int32 Unit)
{
    // Two lookups in a row: the unit's union gives the type, and the type is the row number in
    // define_union_type. A missing union yields type -1, which finds no row and ends as 0.
    const auto* Type =
        BattleRecord_FindRow<FQuorPlanDatadefine_union_typeSt>(PLANDTID_define_union_type, _UnionType(Unit));
    return Type ? Type->km_is_ally : 0;
}
BATTLE_FUNCTION(BattleUnit_IsAllyUnit, 1)

int32 BattleUnit_IsGuestUnit(int32 Unit)
{
    // The -1 of a unit without a union row matches neither type constant, so such a unit is
    // neither guest nor summon.
    return _UnionType(Unit) == UnionTypeGuest ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsGuestUnit, 1)

int32 BattleUnit_IsSummonUnit(int32 Unit)
{
    return _UnionType(Unit) == UnionTypeSummon ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsSummonUnit, 1)

int32 BattleUnit_IsBTL_XX_GLOBAL(int32 Unit, int32 Key)
{
    const bool bMonster = Unit >= PLAYER_UNIT_COUNT;
    // The getter and the sheet below must be picked by the same side test, because equal row
    // numbers occur in both sheets and only the pair identifies the source row.
    const int32 Row = bMonster ? BattleUnit_Get_sBTL_MONS(Unit) : BattleUnit_Get_sBTL_PC(Unit);
    // Leaves before a key is made from a row number that names nothing; the getter has its own
    // reports for bad ids.
    if (Row < 0)
        return 0;
    const int32 Sheet = bMonster ? PLANDTID_unit_battle_monster : PLANDTID_unit_battle_pc;
    return Key == Common_MakeGlobalKey(Sheet, Row) ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnit_IsBTL_XX_GLOBAL, 2)

BATTLE_FUNCTION(BattleUnit_IsEnableDirect, 1)
BATTLE_FUNCTION(BattleUnit_IsEnable, 1)

int32 BattleUnit_SetEnable_Direct(int32 Unit)
{
    // Sets is_entry alone. The unit counts as enabled only once it also has a source row and bit 0
    // of is_entry_model.
    return BattleUnit_WriteField<&FUnitBattleRow::km_is_entry>(Unit, 1);
}
BATTLE_FUNCTION(BattleUnit_SetEnable_Direct, 1)

int32 BattleUnit_SetDisable_Direct(int32 Unit)
{
    // Player-side rows stay as they are until the next battle's clear.
    if (Unit < PLAYER_UNIT_COUNT)
        return -1;
    if (FUnitBattleRow* R = BattleUnit_FindRow(Unit))
    {
        // Both flags go together. SetEnable_Direct brings back just is_entry, so the model flag
        // has to be set again before the unit is enabled once more.
        R->km_is_entry = 0;
        R->km_is_entry_model = 0;
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnit_SetDisable_Direct, 1)

int32 BattleUnit_ClearUnitParam_Direct(int32 Unit)
{
    // Must come before the writes below: it zeroes the row, and would turn every -1 back into 0.
    Battle_Builtin(EBuiltin::_Prog_ClearSheetIndex, 2, int32(PLANDTID_t_unit_battle), Unit);
    FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (!R)
        return -1;
    // Zero is a valid row number, so "none" has to be -1 in the id fields; left at 0, a cleared
    // unit would seem to own row 0 of its source sheets.
    R->km_preload_id = -1;
    for (s_short* Id : {&R->km_id_pc, &R->km_id_mons, &R->km_unit_class, &R->km_command, &R->km_target_union,
                        &R->km_target_unit, &R->km_last_command, &R->km_last_target_unit})
        *Id = -1;
    std::fill(std::begin(R->km_add_impress), std::end(R->km_add_impress), s_short(-1));
    return -1;
}
BATTLE_FUNCTION(BattleUnit_ClearUnitParam_Direct, 1)

int32 BattleUnit_InitAll()
{
    // The bound is the sheet's own row count, so the loop covers both sides and whatever size is
    // loaded.
    const int32 Count = Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, int32(PLANDTID_t_unit_battle));
    for (int32 Unit = 0; Unit < Count; ++Unit)
        BattleUnit_ClearUnitParam_Direct(Unit);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_InitAll, 0)

int32 BattleUnitPlayer_ClearUnitParam(int32 Union, int32 Slot)
{
    // The helper's result is dropped: a rejected pair and a cleared unit both return -1, and only
    // the report tells them apart.
    _ClearLocalUnit(0, Union, Slot);
    return -1;
}
BATTLE_FUNCTION(BattleUnitPlayer_ClearUnitParam, 2)

int32 BattleUnitMons_ClearUnitParam(int32 Union, int32 Slot)
{
    _ClearLocalUnit(1, Union, Slot);
    return -1;
}
BATTLE_FUNCTION(BattleUnitMons_ClearUnitParam, 2)

int32 BattleUnit_Get_sBTL_MONS(int32 Unit)
{
    // Reports a player unit but does not return, so if the assert comes back the row is still
    // read.
    if (Unit <= PLAYER_UNIT_COUNT - 1)
        Battle_Builtin(EBuiltin::_Prog_Assert, 1, 0);
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (!R)
        return -1;
    // For monsters the id is itself the unit_battle_monster row number. A negative one is reported
    // and then returned unchanged, so callers should test for below 0.
    const int32 Monster = R->km_id_mons;
    if (Monster < 0)
        Battle_Assert(0, "Invalid id_mons detected (unitIdx = %d, v = %d)", Unit, Monster);
    return Monster;
}
BATTLE_FUNCTION(BattleUnit_Get_sBTL_MONS, 1)

int32 BattleUnit_Get_sBTL_PC(int32 Unit)
{
    if (Unit < 0)
        Battle_Assert(0, BadUnitLabelText, Unit);
    if (Unit >= PLAYER_UNIT_COUNT)
        Battle_Assert(0, BadUnitLabelText, Unit);
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (!R)
        return -1;
    // Characters need one step more than monsters: id_pc names a t_unit_param row, and that row's
    // btl_pc_id is the unit_battle_pc row.
    const int32 Character = R->km_id_pc;
    // A negative id, or one past the roster (save data), names no character.
    const FUnitParamRow* P = BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, Character);
    if (!P)
    {
        Battle_Assert(0, "Invalid id_pc detected (unitIdx = %d, v = %d)", Unit, Character);
        return -1;
    }
    return P->km_btl_pc_id;
}
BATTLE_FUNCTION(BattleUnit_Get_sBTL_PC, 1)

namespace
{
// The unit_characters row of a monster unit whose row is at hand.
int32 _MonsterCharactersLabelOfRow(int32 Unit, const FUnitBattleRow& R)
{
    const int32 Monster = R.km_id_mons;
    const auto* M =
        BattleRecord_FindRow<FQuorPlanDataunit_battle_monsterSt>(PLANDTID_unit_battle_monster, Monster);
    if (!M)
    {
        // A negative id (or one past the sheet) names no row; nothing is read.
        Battle_Assert(0, "Invalid mons id detected.(Label = %d, id_mons = %d)\n", Unit, Monster);
        return -1;
    }
    return M->km_chara_id;
}
} // namespace

int32 BattleUnitMons_GetUnitCharactersLabel(int32 Unit)
{
    if (Unit <= PLAYER_UNIT_COUNT - 1)
        Battle_Assert(0, "Invalid SLabel_sUNIT_BATTLE_WORK detected(Label = %d)", Unit);
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    // A missing unit row gives -1 without a report from the helper, which needs the row to read
    // id_mons.
    return R ? _MonsterCharactersLabelOfRow(Unit, *R) : -1;
}
BATTLE_FUNCTION(BattleUnitMons_GetUnitCharactersLabel, 1)

int32 BattleUnit_Get_UnitCharactersLabel(int32 Unit)
{
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    return R ? BattleUnit_CharactersLabelOfRow(Unit, *R) : -1;
}
BATTLE_FUNCTION(BattleUnit_Get_UnitCharactersLabel, 1)

int32 BattleUnit_CharactersLabelOfRow(int32 Unit, const FUnitBattleRow& R)
{
    int32 Label = -1;
    if (Unit >= PLAYER_UNIT_COUNT)
    {
        // Catches a negative id before the helper, which would report it under its own message. An
        // id past the end of the sheet is still left for the helper to report.
        if (R.km_id_mons < 0)
        {
            Battle_Assert(0, "Invalid mons id detecetd.");
            return -1;
        }
        // A -1 from the helper is not returned at once; it reaches the label check at the end and
        // is reported there a second time.
        Label = _MonsterCharactersLabelOfRow(Unit, R);
    }
    else
    {
        // A negative id (or one past the sheet) names no character; nothing is read.
        const FUnitParamRow* P = BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, R.km_id_pc);
        if (!P)
        {
            Battle_Assert(0, "Invalid pc id deteceted.");
            return -1;
        }
        Label = P->km_chara_pc_id;
    }
    // Only reports: a negative label from the sheet is still returned, so the caller has to check
    // it.
    if (Label < 0)
        Battle_Assert(0, "Invalid ucid detected.(ucid = %d\n)", Label);
    return Label;
}

int32 BattleUnit_GetUnitParamId_Direct(int32 Unit)
{
    // -1 stands both for a unit outside the record and for a row that has no character.
    return BattleUnit_ReadField<&FUnitBattleRow::km_id_pc>(Unit, -1);
}
BATTLE_FUNCTION(BattleUnit_GetUnitParamId_Direct, 1)

int32 BattleUnit_SetUnitParamId_Direct(int32 Unit, int32 Row)
{
    // The row number is stored unchecked and cut to the field's s_short width; whether it names a
    // real row is tested when the getters follow it.
    return BattleUnit_WriteField<&FUnitBattleRow::km_id_pc>(Unit, Row);
}
BATTLE_FUNCTION(BattleUnit_SetUnitParamId_Direct, 2)

int32 BattleUnit_SetBtlMonsId_Direct(int32 Unit, int32 Row)
{
    return BattleUnit_WriteField<&FUnitBattleRow::km_id_mons>(Unit, Row);
}
BATTLE_FUNCTION(BattleUnit_SetBtlMonsId_Direct, 2)

int32 BattleUnit_ApplyBadStatus(int32 Unit, int32 Status)
{
    Battle_Builtin(EBuiltin::_Prog_BattleUnit_ApplyBadStatus, 2, Unit, Status);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_ApplyBadStatus, 2)

int32 BattleUnit_ReleaseBadStatus(int32 Unit, int32 Status)
{
    // Returns 0 where ApplyBadStatus returns -1; neither passes on what the built-in answered.
    Battle_Builtin(EBuiltin::_Prog_BattleUnit_ReleaseBadStatus, 2, Unit, Status);
    return 0;
}
BATTLE_FUNCTION(BattleUnit_ReleaseBadStatus, 2)

int32 BattleUnit_IsBadStatus(int32 Unit, int32 Status)
{
    return Status_IsUnitHeld(Unit, Status);
}
BATTLE_FUNCTION(BattleUnit_IsBadStatus, 2)

int32 BattleUnit_SetStatusDead(int32 Unit)
{
    return BattleUnit_ApplyBadStatus(Unit, StatusDead);
}
BATTLE_FUNCTION(BattleUnit_SetStatusDead, 1)

int32 BattleUnit_GetStatusDead(int32 Unit)
{
    // Asks about status 1 alone and does not look at the enabled state.
    // BattleUnit_IsBadStatus_Dead differs on both points: it counts escaped as well and gives -1
    // for a unit that is not enabled.
    return Battle_Builtin(EBuiltin::_Prog_BattleUnit_IsBadStatus, 2, Unit, StatusDead);
}
BATTLE_FUNCTION(BattleUnit_GetStatusDead, 1)

int32 BattleUnit_IsBadStatus_Dead(int32 Unit)
{
    // The result has three values, and -1 is true in a plain condition, so compare it with 0 or 1.
    return BattleUnit_IsDeadOfRow(Unit, BattleUnit_FindEnabledRow(Unit));
}
BATTLE_FUNCTION(BattleUnit_IsBadStatus_Dead, 1)

int32 BattleUnit_IsDeadOfRow(int32 Unit, const FUnitBattleRow* R)
{
    if (!R)
        return -1;
    // The game's own status test answers from the row that is already at hand.
    if (BattleRecord_IsOwnUnitStatusTest())
        return (BattleRecord_StatusBits(*R) & (1u << StatusDead | 1u << StatusEscaped)) != 0 ? 1 : 0;
    // Taken when the status test is not the game's own, so the row's bits cannot stand in for it.
    // The statuses named here must match the mask above, and the one in BattleUnit_IsLivingRow, or
    // the answer would depend on which test is in use.
    const FHeldStatuses Held = FHeldStatuses::OfUnit(Unit);
    return Held(StatusDead) || Held(StatusEscaped) ? 1 : 0;
}

int32 BattleUnit_IsBadStatus_Good(int32 Unit)
{
    return _CheckedStatusClass(Unit, BattleStatus_MarkGood);
}
BATTLE_FUNCTION(BattleUnit_IsBadStatus_Good, 1)

int32 BattleUnit_IsBadStatus_Bad(int32 Unit)
{
    return _CheckedStatusClass(Unit, BattleStatus_MarkBad);
}
BATTLE_FUNCTION(BattleUnit_IsBadStatus_Bad, 1)

int32 BattleUnit_IsBadStatus_NoThink(int32 Unit)
{
    return _CheckedStatusClass(Unit, [](const FStatusRow& R)
                               { return Status_BitArrayElement(R.km_st_seigyo, STATUS_SEIGYO_NO_THINK); });
}
BATTLE_FUNCTION(BattleUnit_IsBadStatus_NoThink, 1)

int32 BattleUnit_IsBadStatus_LogicActNoTarget(int32 Unit)
{
    return _CheckedStatusClass(Unit, BattleStatus_MarkNoTarget);
}
BATTLE_FUNCTION(BattleUnit_IsBadStatus_LogicActNoTarget, 1)

int32 BattleUnit_IsBadStatus_unit_act_off(int32 Unit)
{
    // Unlike the other class tests, this one does not report a unit that is not enabled. With
    // false for bMarkFirst, a row-by-row walk asks the built-in about each status it reaches,
    // marked or not.
    return _HoldsStatusOfClass(Unit, false, [](const FStatusRow& R) { return R.km_unit_act_off != 0; });
}
BATTLE_FUNCTION(BattleUnit_IsBadStatus_unit_act_off, 1)

int32 BattleUnitDebug_Dump_t_unit_battle()
{
    Battle_Builtin(EBuiltin::_Prog_DumpBattleWork, 1, int32(PLANDTID_t_unit_battle));
    return -1;
}
BATTLE_FUNCTION(BattleUnitDebug_Dump_t_unit_battle, 0)

int32 BattleUnitDebug_GetUnitError_GetStatInfo(int32 Unit)
{
    const FUnitBattleRow* R = BattleUnit_FindRow(Unit);
    if (!R)
        return 0;
    // An entered monster with its model created, id_pc -1 and id_mons 12 gives 1 + 4 + 8 = 13. A
    // cleared row gives 0 because its ids are -1; ids of 0 would set bits 1 and 2.
    return (R->km_is_entry != 0 ? 1 : 0) | (R->km_id_pc >= 0 ? 2 : 0) | (R->km_id_mons >= 0 ? 4 : 0) |
           ((R->km_is_entry_model & 1) != 0 ? 8 : 0);
}
BATTLE_FUNCTION(BattleUnitDebug_GetUnitError_GetStatInfo, 1)

int32 BattleUnitDebug_GetPreLoadId(int32 Unit)
{
    // The range test is separate from the row lookup, which accepts any row the sheet has loaded,
    // even one beyond unit 79.
    const FUnitBattleRow* R = uint32(Unit) < uint32(BATTLE_UNIT_COUNT) ? BattleUnit_FindRow(Unit) : nullptr;
    if (!R)
        return PreloadIdOutOfRange;
    Battle_DebugPrintf("BattleUnit %d -> preLoadIdx = %d\n", Unit, R->km_preload_id);
    return R->km_preload_id;
}
BATTLE_FUNCTION(BattleUnitDebug_GetPreLoadId, 1)

int32 BattleUnitDebug_IsLoadEndCheck(int32 PreloadId)
{
    // Answered here so that the built-in is never asked about -2. The -1 of a cleared unit is not
    // caught and does go to the built-in.
    if (PreloadId == PreloadNoWait)
    {
        Battle_DebugPrintf("Nothing to be check.\n");
        return 1;
    }
    const int32 bDone = Battle_Builtin(EBuiltin::_Prog_PreLoad_IsFinished, 1, PreloadId);
    Battle_DebugPrintf("LoadStatus is done : %d\n", bDone);
    return bDone;
}
BATTLE_FUNCTION(BattleUnitDebug_IsLoadEndCheck, 1)

int32 BattleUnitDebug_IsAliveUnit(int32 Unit)
{
    // The answer goes to the debug output only; the return value is -1 for living and dead units
    // alike.
    const int32 bLive = Battle_Builtin(EBuiltin::_Prog_IsLiveUnit, 1, Unit);
    Battle_DebugPrintf("IsLiveUnit : %d = %d\n", Unit, bLive);
    return -1;
}
BATTLE_FUNCTION(BattleUnitDebug_IsAliveUnit, 1)
