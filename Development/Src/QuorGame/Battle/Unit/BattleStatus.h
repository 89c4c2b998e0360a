// The status model of units and unions: the status rows (battle_status_unit,
// battle_status_union) and their check rows, the held-status bits, the turn
// timers and use counters kept in the battle records, the status message work
// (t_battle_status_info) that the battle windows read, the status effect bound
// to a unit, and the formula hooks a status row names.
//
// Two spaces of 64 statuses: unit statuses held by the 80 units, union
// statuses held by the 16 unions. A unique status id names either: 256 + id
// for a unit status, 512 + id for a union status (kind in bits 8-11), 0 none.
//
// A status, unit or union outside its range is reported and reads as the
// neutral value (-1 for a text or effect, 0 otherwise); writes to it are
// dropped.
#pragma once

#include <bit>

#include "Platform/Core/CoreTypes.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Script/BuiltinTable.h"
#include "QuorGame/Inc/QuorPlanDataHead.h"

using FStatusUnitRow = FQuorPlanDatabattle_status_unitSt;
using FStatusUnionRow = FQuorPlanDatabattle_status_unionSt;
using FStatusUnitCheckRow = FQuorPlanDatabattle_status_unit_chkSt;
using FStatusUnionCheckRow = FQuorPlanDatabattle_status_union_chkSt;
using FStatusMessageRow = FQuorPlanDatat_battle_status_infoSt;

inline constexpr int32 STATUS_COUNT = 64;
inline constexpr int32 STATUS_UNIQUE_UNIT = 0x100;
inline constexpr int32 STATUS_UNIQUE_UNION = 0x200;
// Rows of define_effect_name: the resist pop-up.
inline constexpr int32 STATUS_RESIST_POPUP_EFFECT = 93;
inline constexpr int32 STATUS_MESSAGE_FREE_INDEX = 255;

// Elements of the 16-bit bit arrays st_type and st_seigyo of a status row:
// element k is bit 15 - k.
inline constexpr int32 STATUS_TYPE_GOOD = 0;
inline constexpr int32 STATUS_TYPE_BAD = 1;
inline constexpr int32 STATUS_SEIGYO_NO_IDLE = 6;
inline constexpr int32 STATUS_SEIGYO_NO_THINK = 12;
inline constexpr bool Status_BitArrayElement(uint32 Bits, int32 Element)
{
    return Element >= 0 && Element < 16 && (Bits >> (15 - Element) & 1u) != 0;
}

// The status row / check row of a status, or nullptr (reported) outside the sheet.
const FStatusUnitRow* Status_FindUnitRow(int32 Status);
const FStatusUnionRow* Status_FindUnionRow(int32 Status);
const FStatusUnitCheckRow* Status_FindUnitCheckRow(int32 Status);
const FStatusUnionCheckRow* Status_FindUnionCheckRow(int32 Status);

// Held bits, through the status built-ins: 1 when held, else 0.
int32 Status_IsUnitHeld(int32 Unit, int32 Status);
int32 Status_IsUnionHeld(int32 Union, int32 Status);

// The statuses a unit or union holds, as its status test built-in answers.
// With the game's own built-in in the active table the record's two words are
// read once; with another in its place (a test's), each status is asked of it
// when tested. Read it again after a status changes.
class FHeldStatuses
{
public:
    static FHeldStatuses OfUnit(int32 Unit);
    static FHeldStatuses OfUnion(int32 Union);
    bool operator()(int32 Status) const
    {
        if (bRead) [[likely]]
            return BattleRecord_HasStatusBit(Bits, Status);
        return AskTest(Status);
    }
    // The first held status, in ascending order, for which Pred answers true;
    // -1 when none does.
    template <class FPred> int32 FindHeld(FPred Pred) const
    {
        if (bRead)
        {
            for (uint64 B = Bits; B != 0; B &= B - 1)
                if (const int32 S = std::countr_zero(B); Pred(S))
                    return S;
            return -1;
        }
        for (int32 S = 0; S < 64; ++S)
            if ((*this)(S) && Pred(S))
                return S;
        return -1;
    }

private:
    FHeldStatuses(EBuiltin InTest, int32 InHolder);
    // The status test asked through the built-in table.
    bool AskTest(int32 Status) const;
    EBuiltin Test;
    int32 Holder;
    uint64 Bits = 0;
    bool bRead = false;
};

// The 64 held bits of a holder's record (bit N: status N), when Test is the
// game's own unit or union status test and the record exists; else false.
bool BattleStatus_ReadHeldBits(EBuiltin Test, int32 Holder, uint64& OutBits);

// Row readers: X(unit reader, union reader, field, neutral). 16-bit signed
// fields sign-extend, bytes zero-extend.
#define VDK_STATUS_ROW_READERS(X)                                                                            \
    X(_StatusControl_GetStatusUnit_RendModel, _StatusControl_GetStatusUnion_RendModel, km_rend_model, -1)    \
    X(_StatusControl_GetStatusUnit_MenuStatusInfoOnTextId,                                                   \
      _StatusControl_GetStatusUnion_MenuStatusInfoOnTextId, km_menu_on_text_id, -1)                          \
    X(_StatusControl_GetStatusUnit_MenuStatusInfoOffTextId,                                                  \
      _StatusControl_GetStatusUnion_MenuStatusInfoOffTextId, km_menu_off_text_id, -1)                        \
    X(_StatusControl_GetStatusUnit_MenuStatusInfoOnTextIdOne,                                                \
      _StatusControl_GetStatusUnion_MenuStatusInfoOnTextIdOne, km_menu_on_text_one, 0)                       \
    X(_StatusControl_GetStatusUnit_MenuStatusInfoOffTextIdOne,                                               \
      _StatusControl_GetStatusUnion_MenuStatusInfoOffTextIdOne, km_menu_off_text_one, 0)                     \
    X(_StatusControl_GetUnitStatusTimerCalcFuncId, _StatusControl_GetUnionStatusTimerCalcFuncId,             \
      km_timer_calc_func, 0)                                                                                 \
    X(_StatusControl_GetUnitStatusCounterCalcFuncId, _StatusControl_GetUnionStatusCounterCalcFuncId,         \
      km_counter_calc_func, 0)

#define VDK_STATUS_ROW_READER_DECLARE(UnitName, UnionName, Field, Neutral)                                   \
    int32 UnitName(int32 Status);                                                                            \
    int32 UnionName(int32 Status);
VDK_STATUS_ROW_READERS(VDK_STATUS_ROW_READER_DECLARE)
#undef VDK_STATUS_ROW_READER_DECLARE

// 1 when rend_model_motion is non-zero, else 0.
int32 _StatusControl_GetStatusUnit_RendModelMotion(int32 Status);
int32 _StatusControl_GetStatusUnion_RendModelMotion(int32 Status);
// The on text / flag when On is non-zero, else the off one.
int32 _StatusControl_GetStatusUnit_MenuStatusInfoTextId(int32 Status, int32 On);
int32 _StatusControl_GetStatusUnion_MenuStatusInfoTextId(int32 Status, int32 On);
int32 _StatusControl_GetStatusUnit_MenuStatusInfoTextIdOne(int32 Status, int32 On);
int32 _StatusControl_GetStatusUnion_MenuStatusInfoTextIdOne(int32 Status, int32 On);
// rend_model of the status a unique id names; -1 for a kind other than 1 or 2.
int32 _StatusControl_GetUniqueStatus_RendModel(int32 Unique);
// 1 when its rend_model_motion is non-zero; 0 for a kind other than 1 or 2.
int32 _StatusControl_GetUniqueStatus_RendModelMotion(int32 Unique);
// The motion type of an equipment style (byte 2 of equipment_eqstyle).
int32 _StatusControl_GetMotionTypeFromEquipStyle(int32 Style);

// Turn timers and use counters, 16-bit signed in the records. A status outside
// 0-63 reads 0 and is not stored; the setters return 0.
int32 _StatusControl_GetUnitStatusTimer(int32 Unit, int32 Status);
int32 _StatusControl_SetUnitStatusTimer(int32 Unit, int32 Status, int32 Value);
int32 _StatusControl_GetUnionStatusTimer(int32 Union, int32 Status);
int32 _StatusControl_SetUnionStatusTimer(int32 Union, int32 Status, int32 Value);
int32 _StatusControl_GetUnitStatusCounter(int32 Unit, int32 Status);
int32 _StatusControl_SetUnitStatusCounter(int32 Unit, int32 Status, int32 Value);
int32 _StatusControl_GetUnionStatusCounter(int32 Union, int32 Status);
int32 _StatusControl_SetUnionStatusCounter(int32 Union, int32 Status, int32 Value);
// The status bit set (bOn) or cleared through the apply or release built-in.
void StatusControl_ChangeUnitStatusBit(int32 Unit, int32 Status, bool bOn);
void StatusControl_ChangeUnionStatusBit(int32 Union, int32 Status, bool bOn);
// The bit cleared, the held bits traced, then both cell setters with 0
// (timer first).
// R: the holder's row (nullptr outside the record).
void StatusControl_ReleaseUnitStatusBitAndCells(int32 Unit, int32 Status, FQuorPlanDatat_unit_battleSt* R);
void StatusControl_ReleaseUnionStatusBitAndCells(int32 Union, int32 Status, FQuorPlanDatat_union_battleSt* R);

// Formula hooks: the status row's formula run as (formula, -1, index, -1,
// status) through the calculation's formula entry; its result (0 when the
// calculation is not linked in or the formula does not exist).
int32 _StatusControl_GetCalcUnitStatusTimer(int32 Unit, int32 Status);
int32 _StatusControl_SetCalcUnitStatusTimer(int32 Unit, int32 Status);
int32 _StatusControl_GetCalcUnionStatusTimer(int32 Union, int32 Status);
int32 _StatusControl_SetCalcUnionStatusTimer(int32 Union, int32 Status);
int32 _StatusControl_GetCalcUnitStatusCounter(int32 Unit, int32 Status);
int32 _StatusControl_SetCalcUnitStatusCounter(int32 Unit, int32 Status);
int32 _StatusControl_GetCalcUnionStatusCounter(int32 Union, int32 Status);
int32 _StatusControl_SetCalcUnionStatusCounter(int32 Union, int32 Status);
int32 _StatusControl_CallCalcFuncSetUnitStatus(int32 Unit, int32 Status);
int32 _StatusControl_CallCalcFuncResetUnitStatus(int32 Unit, int32 Status);
// set_calc_func when Set is non-zero, else reset_calc_func.
int32 _StatusControl_CallCalcFuncChangeUnitStatus(int32 Unit, int32 Status, int32 Set);
// The union row's formula once for each enabled living unit of the union,
// with the unit as index; 1.
int32 _StatusControl_CallCalcFuncChangeUnionStatus(int32 Union, int32 Status, int32 Set);
// The same with the union's row at hand (nullptr: outside the record).
int32 StatusControl_CallCalcFuncChangeUnionStatusOf(const FQuorPlanDatat_union_battleSt* UnionRow, int32 Union,
                                                    int32 Status, int32 Set);
int32 _StatusControl_CallCalcFuncSetUnionStatus(int32 Union, int32 Status);
int32 _StatusControl_CallCalcFuncResetUnionStatus(int32 Union, int32 Status);
// 0 for unit -1 and (with SkipDead) a dead unit; a negative Formula is the
// union row's set or reset formula; then that formula's result for the unit.
int32 _StatusControl_CallCalcFuncByUnitOfStatusChangeUnion(int32 Unit, int32 Status, int32 Formula,
                                                           int32 SkipDead, int32 Set);

// Status message work.
int32 _StatusControl_GetMessageWorkUseNumMax();
int32 _StatusControl_GetMessageWorkUseNum();
int32 _StatusControl_SetMessageWorkUseNum(int32 Count);
int32 _StatusControl_SetMessageWork(int32 Slot, int32 Union, int32 Unit, int32 Odr, int32 Flg, int32 Mes);
// Frees one slot; 0.
int32 _StatusControl_InitMessageWork(int32 Slot);
int32 StatusControl_InitMessageWorkOne(int32 Slot);
// Frees every slot and zeroes the use count; 1.
int32 _StatusControl_InitAllMessageWork();
// Adds the on (Set non-zero) or off message of the status: the new use count,
// or -1 when the status has no such text or no slot is free. With every slot
// counted as used, a slot a window has freed since is taken again.
int32 _StatusControl_AddMessageUnitStatus(int32 Unit, int32 Status, int32 Set, int32 Odr);
int32 _StatusControl_AddMessageUnionStatus(int32 Union, int32 Status, int32 Set, int32 Odr);

// Bound status effect of a unit.
int32 _StatusControl_GetNowBindedStatus(int32 Unit);
int32 _StatusControl_GetNowBindedVorlHandle(int32 Unit);
int32 _StatusControl_SetNowBindedStatus(int32 Unit, int32 Unique, int32 Handle);
// The unique id of the held status with the highest bind priority (unit
// statuses before the union's, lower ids first on a tie); 0 for none, a dead
// unit or one not in use.
int32 _StatusControl_GetBindEffectUniqueStatusId(int32 Unit);
// Switches the bound effect to the one that should show; 1 changed, 0 not.
int32 _StatusControl_BindVorlAdjust(int32 Unit);
// The same with the unit's row at hand (nullptr outside the record).
int32 StatusControl_BindVorlAdjustOfRow(int32 Unit, const FQuorPlanDatat_unit_battleSt* R);
// The adjust of each living unit of the union whose row R is at hand (nullptr:
// each slot reports the union).
void StatusControl_BindVorlAdjustLivingUnits(const FQuorPlanDatat_union_battleSt* R, int32 Union);
// The resist pop-up on the unit / on each enabled unit of the union; 1.
int32 _StatusControl_DispRegistPopup(int32 Unit);
int32 _StatusControl_DispRegistPopupToUnion(int32 Union);
// Trace of the 64 held bits; -1.
int32 _StatusControl_DebugPrintUnitStatus(int32 Unit, int32 Set);
int32 _StatusControl_DebugPrintUnionStatus(int32 Union, int32 Set);
