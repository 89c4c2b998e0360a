/*
 * Reads and changes the statuses of single units and of whole unions, which are kept in their
 * battle records as one bit, one timer and one counter per status. FUnitSpace and FUnionSpace name
 * the sheets, fields and built-ins of the two kinds, and shared templates do the work for both.
 * Around a change, the formula hooks run the calculation named in the status row, the message work
 * collects texts for display, and the bound effect follows the held status of highest priority.
 * Records are accessed directly only while the active built-in table holds the game's own
 * functions; otherwise the built-in is called, so a replacement is still obeyed.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleStatus.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"

namespace
{
// The 64 statuses are split over two words, and over two arrays for timers and counters. Status 40
// is bit 8 of the second word and element 8 of the second arrays.
constexpr int32 StatusWordBits = 32;

// Guards the array and shift arithmetic below, which would reach past the two halves for a status
// out of range.
bool _IsStatus(int32 Status)
{
    return Status >= 0 && Status < STATUS_COUNT;
}

// What differs between the two status spaces.
struct FUnitSpace
{
    using FRow = FStatusUnitRow;
    using FCheck = FStatusUnitCheckRow;
    using FRecord = FUnitBattleRow;
    // The three sheets are indexed differently: the first two by status, the record sheet by unit.
    static constexpr int32 Sheet = PLANDTID_battle_status_unit;
    static constexpr int32 CheckSheet = PLANDTID_battle_status_unit_chk;
    static constexpr int32 RecordSheet = PLANDTID_t_unit_battle;
    static constexpr const char* BadStatus = "Invalid unit status id.(%d)\n";
    static constexpr const char* BadIndex = "Invalid unit id detected.(%d)\n";
    // Returns the start of the half that holds Status, not its cell. The caller still has to index
    // it with Status % StatusWordBits: status 35 is element 3 of km_bad_status_time2.
    static s_short* Timers(FRecord& R, int32 Status)
    {
        return Status < StatusWordBits ? R.km_bad_status_time1 : R.km_bad_status_time2;
    }
    // The counters live in the third and fourth time arrays, although the field names suggest
    // timers.
    static s_short* Counters(FRecord& R, int32 Status)
    {
        return Status < StatusWordBits ? R.km_bad_status_time3 : R.km_bad_status_time4;
    }
    // Half is 0 for statuses 0-31 and otherwise 1 for 32-63. It is a half number, not a status as
    // in the functions around it.
    static uint32 Word(const FRecord& R, int32 Half)
    {
        return uint32(Half == 0 ? R.km_bad_status1 : R.km_bad_status2);
    }
    // Gives a reference so that _SetBit can write the word in place.
    static s_int& WordOf(FRecord& R, int32 Status)
    {
        return Status < StatusWordBits ? R.km_bad_status1 : R.km_bad_status2;
    }
    // Apply and Release are positions in the built-in table, OwnApply and OwnRelease the game's
    // functions expected there. Comparing the two tells whether the record may be changed
    // directly.
    static constexpr EBuiltin Apply = EBuiltin::_Prog_BattleUnit_ApplyBadStatus;
    static constexpr EBuiltin Release = EBuiltin::_Prog_BattleUnit_ReleaseBadStatus;
    static constexpr BuiltinFunction OwnApply = &_Prog_BattleUnit_ApplyBadStatus;
    static constexpr BuiltinFunction OwnRelease = &_Prog_BattleUnit_ReleaseBadStatus;
};

// The same members as FUnitSpace, so the templates below compile for either one. A member added to
// one is needed in the other as soon as a shared template uses it.
struct FUnionSpace
{
    using FRow = FStatusUnionRow;
    using FCheck = FStatusUnionCheckRow;
    using FRecord = FUnionBattleRow;
    static constexpr int32 Sheet = PLANDTID_battle_status_union;
    static constexpr int32 CheckSheet = PLANDTID_battle_status_union_chk;
    static constexpr int32 RecordSheet = PLANDTID_t_union_battle;
    static constexpr const char* BadStatus = "Invalid union status id.(%d)\n";
    static constexpr const char* BadIndex = "Invalid union id detected.(%d)\n";
    static s_short* Timers(FRecord& R, int32 Status)
    {
        // The record spells its second timer array and second status word with km_bat, while the
        // counter arrays use km_bad. The mix is in the field names, not a different meaning.
        return Status < StatusWordBits ? R.km_bad_status_time1 : R.km_bat_status_time2;
    }
    static s_short* Counters(FRecord& R, int32 Status)
    {
        return Status < StatusWordBits ? R.km_bad_status_time3 : R.km_bad_status_time4;
    }
    static uint32 Word(const FRecord& R, int32 Half)
    {
        return uint32(Half == 0 ? R.km_bad_status1 : R.km_bat_status2);
    }
    static s_int& WordOf(FRecord& R, int32 Status)
    {
        return Status < StatusWordBits ? R.km_bad_status1 : R.km_bat_status2;
    }
    static constexpr EBuiltin Apply = EBuiltin::_Prog_BattleUnion_ApplyBadStatus;
    static constexpr EBuiltin Release = EBuiltin::_Prog_BattleUnion_ReleaseBadStatus;
    static constexpr BuiltinFunction OwnApply = &_Prog_BattleUnion_ApplyBadStatus;
    static constexpr BuiltinFunction OwnRelease = &_Prog_BattleUnion_ReleaseBadStatus;
};

// The fixed data of a status, the same for whoever holds it. A status without a row is reported
// and gives nullptr, which the callers turn into a neutral answer.
template <class S> const typename S::FRow* _Row(int32 Status)
{
    return BattleRecord_FindRowReported<const typename S::FRow>(S::Sheet, Status, S::BadStatus);
}

template <class S, bool bReported = true> typename S::FRecord* _Record(int32 Index)
{
    if constexpr (!bReported)
        return BattleRecord_FindRow<typename S::FRecord>(S::RecordSheet, Index);
    return BattleRecord_FindRowReported<typename S::FRecord>(S::RecordSheet, Index, S::BadIndex);
}

// The timer or counter cell of a status, or nullptr (reported) for a bad index;
// nullptr without a report for a status outside 0-63.
template <class S, bool bCounter> s_short* _Cell(int32 Index, int32 Status)
{
    // Tested before the record lookup, so a status out of range returns without a report even when
    // the index is bad as well.
    if (!_IsStatus(Status))
        return nullptr;
    typename S::FRecord* R = _Record<S>(Index);
    if (!R)
        return nullptr;
    s_short* Array = bCounter ? S::Counters(*R, Status) : S::Timers(*R, Status);
    // Both halves are indexed from 0, hence the remainder: status 3 and status 35 both use element
    // 3, but of different arrays.
    return &Array[Status % StatusWordBits];
}

template <class S, bool bCounter> int32 _GetCell(int32 Index, int32 Status)
{
    // A 0 may be the stored value, a status out of range or a missing record. The caller cannot
    // tell these apart.
    const s_short* Cell = _Cell<S, bCounter>(Index, Status);
    return Cell ? *Cell : 0;
}

template <class S, bool bCounter> int32 _SetCell(int32 Index, int32 Status, int32 Value)
{
    // Without a cell nothing is written and the result is 0 as well, so the return value does not
    // tell whether the value was stored. The cast cuts Value to the width of the cell.
    if (s_short* Cell = _Cell<S, bCounter>(Index, Status))
        *Cell = s_short(Value);
    return 0;
}

// The calculation's formula entry, found by name in the battle-function
// table (the calculation is built above the units).
FBattleFunctionRef GCalcMain{"Battle_CalcFuncCallMain", 5};

int32 _RunFormula(int32 Formula, int32 Index, int32 Status)
{
    // Starts at 0 so that the caller gets a defined result even if the call does not write one.
    // The arguments after the formula name no first unit (-1), then the unit or union, no further
    // target (-1), and the status.
    int32 Result = 0;
    GCalcMain.Call(Result, Formula, -1, Index, -1, Status);
    return Result;
}

// Field is a member pointer fixed at compile time, so a formula hook differs from the next just by
// the column it reads. A status without a row runs no formula and gives 0.
template <class S, auto Field> int32 _RunRowFormula(int32 Index, int32 Status)
{
    const typename S::FRow* R = _Row<S>(Status);
    return R ? _RunFormula(int32(R->*Field), Index, Status) : 0;
}

int32 _UnionFormulaEachUnit(const FUnionBattleRow* R, int32 Union, int32 Status, int32 Formula)
{
    // A union status takes effect through its members: the formula gets the unit, not the union,
    // and its results are dropped. The 1 returned does not depend on them.
    BattleUnion_ForEachLivingUnit(R, Union,
                                  [&](int32 Unit, const FUnitBattleRow&) { _RunFormula(Formula, Unit, Status); });
    return 1;
}

FStatusMessageRow* _MessageRow(int32 Slot)
{
    return BattleRecord_FindRowReported<FStatusMessageRow>(PLANDTID_t_battle_status_info, Slot,
                                                           "Invalid status message slot.(%d)\n");
}

// A slot is judged by its text id alone. -1 is what _StatusControl_InitMessageWork writes, so a
// slot can be free although the use count still covers it.
bool _IsFreeMessage(const FStatusMessageRow& R)
{
    return R.km_mes == -1;
}

// The slot a new message goes to: the next unused one, or with all counted
// as used the first a window has freed since; -1 when none is free.
// Reusing a freed slot is kept on purpose: the windows read every counted
// row of their union, so the message is still shown where refusing it would
// lose it while a slot stands empty.
int32 _MessageSlot(int32 Used, int32 Max)
{
    // Normal case: with 8 slots and 3 used, the message goes to slot 3. With 8 used, the scan
    // below looks for a freed one.
    if (Used >= 0 && Used < Max)
        return Used;
    // Max is the row count of the message sheet, so the row of each slot looked at here exists and
    // can be dereferenced.
    for (int32 Slot = 0; Slot < Max; ++Slot)
        if (_IsFreeMessage(*_MessageRow(Slot)))
            return Slot;
    return -1;
}

template <class S>
int32 _AddMessage(int32 Union, int32 Unit, int32 Status, int32 Set, int32 Odr, const char* Full)
{
    const int32 Used = _StatusControl_GetMessageWorkUseNum();
    const int32 Max = _StatusControl_GetMessageWorkUseNumMax();
    // The slot is chosen first but nothing is written until the status row and its text are known,
    // so the early returns below leave the message work unchanged.
    const int32 Slot = _MessageSlot(Used, Max);
    if (Slot < 0)
    {
        Battle_Assert(0, Full);
        return -1;
    }
    const typename S::FRow* R = _Row<S>(Status);
    if (!R)
        return -1;
    // Set picks the pair of text and flag for gaining the status, otherwise the pair for losing
    // it. Both must come from the same side.
    const int32 Mes = Set ? R->km_menu_on_text_id : R->km_menu_off_text_id;
    const int32 Flg = Set ? R->km_menu_on_text_one : R->km_menu_off_text_one;
    // A negative text id means that this change has no message. No slot is used up for it.
    if (Mes < 0)
        return -1;
    _StatusControl_SetMessageWork(Slot, Union, Unit, Odr, Flg, Mes);
    // A reused slot lies within the counted ones already, so the count must not grow: raising it
    // would skip a slot.
    if (Slot < Used)
        return Used;
    // An appended message extends the count to just past its slot: with 3 used it goes to slot 3
    // and the count becomes 4, which is also the result.
    _StatusControl_SetMessageWorkUseNum(Slot + 1);
    return Slot + 1;
}

template <class S> int32 _DebugPrint(int32 Index, int32 Set, const char* Format)
{
    // Leaves before the record lookup, so the printout costs next to nothing while tracing is off.
    // The result is -1 either way.
    if (!Battle_TraceIsOn())
        return -1;
    const typename S::FRecord* R = BattleRecord_FindRow<typename S::FRecord>(S::RecordSheet, Index);
    const uint32 Low = R ? S::Word(*R, 0) : 0;
    const uint32 High = R ? S::Word(*R, 1) : 0;
    // The words go out as 16-bit halves from the highest status to the lowest, so status 0 is the
    // rightmost bit. A holder with status 33 alone prints 00000002-00000000. A missing record
    // prints zeros.
    Battle_TraceLine(3, 0x4000, Format, Index, int32(High >> 16), int32(High & 0xFFFF), int32(Low >> 16),
                     int32(Low & 0xFFFF));
    // Set chooses the closing word only. The bits shown are those in the record now, so call this
    // after the change.
    Battle_TraceLine(3, 0x4000, Set ? "(Set)\n" : "(Reset)\n");
    return -1;
}
} // namespace

const FStatusUnitRow* Status_FindUnitRow(int32 Status)
{
    return _Row<FUnitSpace>(Status);
}
const FStatusUnionRow* Status_FindUnionRow(int32 Status)
{
    return _Row<FUnionSpace>(Status);
}
const FStatusUnitCheckRow* Status_FindUnitCheckRow(int32 Status)
{
    return BattleRecord_FindRowReported<const FStatusUnitCheckRow>(FUnitSpace::CheckSheet, Status,
                                                                   FUnitSpace::BadStatus);
}
const FStatusUnionCheckRow* Status_FindUnionCheckRow(int32 Status)
{
    return BattleRecord_FindRowReported<const FStatusUnionCheckRow>(FUnionSpace::CheckSheet, Status,
                                                                    FUnionSpace::BadStatus);
}

int32 Status_IsUnitHeld(int32 Unit, int32 Status)
{
    // The game's own test answers from the row's bits.
    if (BattleRecord_IsOwnUnitStatusTest())
        if (const FUnitBattleRow* R = BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit))
            return BattleRecord_HasStatusBit(BattleRecord_StatusBits(*R), Status) ? 1 : 0;
    // Also reached with the game's own test when the unit has no row, so the decision on a bad
    // index is left to the built-in.
    return FHeldStatuses::OfUnit(Unit)(Status) ? 1 : 0;
}
int32 Status_IsUnionHeld(int32 Union, int32 Status)
{
    if (BattleRecord_IsOwnUnionStatusTest())
        if (const FUnionBattleRow* R = BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Union))
            return BattleRecord_HasStatusBit(BattleRecord_StatusBits(*R), Status) ? 1 : 0;
    // Same fallback as for units: a replaced test, or a union without a row, is answered through
    // FHeldStatuses.
    return FHeldStatuses::OfUnion(Union)(Status) ? 1 : 0;
}

FHeldStatuses::FHeldStatuses(EBuiltin InTest, int32 InHolder) : Test(InTest), Holder(InHolder)
{
    // Test and Holder are set before the body runs, as the read needs both. bRead keeps whether it
    // succeeded.
    bRead = BattleStatus_ReadHeldBits(Test, Holder, Bits);
}
FHeldStatuses FHeldStatuses::OfUnit(int32 Unit)
{
    // Pairs the unit test with a unit index, as OfUnion does for unions. The holder is a plain
    // number, so a wrong pairing would not be noticed by the compiler.
    return FHeldStatuses(EBuiltin::_Prog_BattleUnit_IsBadStatus, Unit);
}
FHeldStatuses FHeldStatuses::OfUnion(int32 Union)
{
    return FHeldStatuses(EBuiltin::_Prog_BattleUnion_IsBadStatus, Union);
}
bool FHeldStatuses::AskTest(int32 Status) const
{
    // The built-in answers with a number, and any value other than 0 counts as held.
    return Battle_Builtin(Test, 2, Holder, Status) != 0;
}

// ---- Row readers ----

#define VDK_STATUS_ROW_READER_DEFINE(UnitName, UnionName, Field, Neutral)                                    \
    int32 UnitName(int32 Status)                                                                             \
    {                                                                                                        \
        const FStatusUnitRow* R = _Row<FUnitSpace>(Status);                                                  \
        return R ? int32(R->Field) : (Neutral);                                                              \
    }                                                                                                        \
    BATTLE_FUNCTION(UnitName, 1)                                                                             \
    int32 UnionName(int32 Status)                                                                            \
    {                                                                                                        \
        const FStatusUnionRow* R = _Row<FUnionSpace>(Status);                                                \
        return R ? int32(R->Field) : (Neutral);                                                              \
    }                                                                                                        \
    BATTLE_FUNCTION(UnionName, 1)
// Expands to a unit reader and a union reader for each listed column. Neutral is chosen per
// column, since the value for "no such status" depends on what callers do with it: a text id and a
// flag need different ones.
VDK_STATUS_ROW_READERS(VDK_STATUS_ROW_READER_DEFINE)
#undef VDK_STATUS_ROW_READER_DEFINE

int32 _StatusControl_GetStatusUnit_RendModelMotion(int32 Status)
{
    const FStatusUnitRow* R = _Row<FUnitSpace>(Status);
    // Written out instead of coming from the reader table because the column is reduced to 0 or 1.
    // A missing row answers 0, like a status without a motion.
    return R && R->km_rend_model_motion != 0 ? 1 : 0;
}
BATTLE_FUNCTION(_StatusControl_GetStatusUnit_RendModelMotion, 1)

int32 _StatusControl_GetStatusUnion_RendModelMotion(int32 Status)
{
    const FStatusUnionRow* R = _Row<FUnionSpace>(Status);
    return R && R->km_rend_model_motion != 0 ? 1 : 0;
}
BATTLE_FUNCTION(_StatusControl_GetStatusUnion_RendModelMotion, 1)

int32 _StatusControl_GetStatusUnit_MenuStatusInfoTextId(int32 Status, int32 On)
{
    // On is a plain flag: any nonzero value reads the text for gaining the status, 0 the one for
    // losing it. The three selectors below work the same way.
    return On ? _StatusControl_GetStatusUnit_MenuStatusInfoOnTextId(Status)
              : _StatusControl_GetStatusUnit_MenuStatusInfoOffTextId(Status);
}
BATTLE_FUNCTION(_StatusControl_GetStatusUnit_MenuStatusInfoTextId, 2)

int32 _StatusControl_GetStatusUnion_MenuStatusInfoTextId(int32 Status, int32 On)
{
    return On ? _StatusControl_GetStatusUnion_MenuStatusInfoOnTextId(Status)
              : _StatusControl_GetStatusUnion_MenuStatusInfoOffTextId(Status);
}
BATTLE_FUNCTION(_StatusControl_GetStatusUnion_MenuStatusInfoTextId, 2)

int32 _StatusControl_GetStatusUnit_MenuStatusInfoTextIdOne(int32 Status, int32 On)
{
    return On ? _StatusControl_GetStatusUnit_MenuStatusInfoOnTextIdOne(Status)
              : _StatusControl_GetStatusUnit_MenuStatusInfoOffTextIdOne(Status);
}
BATTLE_FUNCTION(_StatusControl_GetStatusUnit_MenuStatusInfoTextIdOne, 2)

int32 _StatusControl_GetStatusUnion_MenuStatusInfoTextIdOne(int32 Status, int32 On)
{
    return On ? _StatusControl_GetStatusUnion_MenuStatusInfoOnTextIdOne(Status)
              : _StatusControl_GetStatusUnion_MenuStatusInfoOffTextIdOne(Status);
}
BATTLE_FUNCTION(_StatusControl_GetStatusUnion_MenuStatusInfoTextIdOne, 2)

int32 _StatusControl_GetUniqueStatus_RendModel(int32 Unique)
{
    // A unique id packs the kind into bits 8 to 11 and the status into the low byte, as
    // FBoundStatus builds it by adding the status to the kind. The masks take it apart again, so
    // one number can name a unit or a union status.
    switch (Unique & 0xF00)
    {
        case STATUS_UNIQUE_UNIT:
            return _StatusControl_GetStatusUnit_RendModel(Unique & 0xFF);
        case STATUS_UNIQUE_UNION:
            return _StatusControl_GetStatusUnion_RendModel(Unique & 0xFF);
        default:
            // The bound effect treats -1 as "no model to show", so an id of neither kind starts no
            // effect.
            return -1;
    }
}
BATTLE_FUNCTION(_StatusControl_GetUniqueStatus_RendModel, 1)

int32 _StatusControl_GetUniqueStatus_RendModelMotion(int32 Unique)
{
    switch (Unique & 0xF00)
    {
        case STATUS_UNIQUE_UNIT:
            return _StatusControl_GetStatusUnit_RendModelMotion(Unique & 0xFF);
        case STATUS_UNIQUE_UNION:
            return _StatusControl_GetStatusUnion_RendModelMotion(Unique & 0xFF);
        default:
            // Here the neutral value is 0, no motion, and not the -1 used for the model.
            return 0;
    }
}
BATTLE_FUNCTION(_StatusControl_GetUniqueStatus_RendModelMotion, 1)

int32 _StatusControl_GetMotionTypeFromEquipStyle(int32 Style)
{
    const auto* R = BattleRecord_FindRowReported<const FQuorPlanDataequipment_eqstyleSt>(
        PLANDTID_equipment_eqstyle, Style, "Invalid equipment style.(%d)\n");
    // An unknown style is reported and handled as motion type 0.
    return R ? int32(R->km_motion_type) : 0;
}
BATTLE_FUNCTION(_StatusControl_GetMotionTypeFromEquipStyle, 1)

// ---- Timers and counters ----

// X(getter, setter, space, counter, trace of the setter)
#define VDK_STATUS_CELLS(X)                                                                                  \
    X(_StatusControl_GetUnitStatusTimer, _StatusControl_SetUnitStatusTimer, FUnitSpace, false,               \
      "\t:_StatusControl_SetUnitStatusTimer: Unit=%02d, Status=%02d, Timer=%02d.\n")                         \
    X(_StatusControl_GetUnionStatusTimer, _StatusControl_SetUnionStatusTimer, FUnionSpace, false,            \
      "\t:_StatusControl_SetUnionStatusTimer: Union=%02d, Status=%02d, Timer=%02d.\n")                       \
    X(_StatusControl_GetUnitStatusCounter, _StatusControl_SetUnitStatusCounter, FUnitSpace, true,            \
      "\t:_StatusControl_SetUnitStatusCounter: Unit=%02d, Status=%02d, Counter=%02d.\n")                     \
    X(_StatusControl_GetUnionStatusCounter, _StatusControl_SetUnionStatusCounter, FUnionSpace, true,         \
      "\t:_StatusControl_SetUnionStatusCounter: Union=%02d, Status=%02d, Counter=%02d.\n")
#define VDK_STATUS_CELL_DEFINE(Get, Set, Space, bCounter, Trace)                                             \
    int32 Get(int32 Index, int32 Status)                                                                     \
    {                                                                                                        \
        return _GetCell<Space, bCounter>(Index, Status);                                                     \
    }                                                                                                        \
    BATTLE_FUNCTION(Get, 2)                                                                                  \
    int32 Set(int32 Index, int32 Status, int32 Value)                                                        \
    {                                                                                                        \
        Battle_Trace(3, 0x4000, Trace, Index, Status, Value);                                                \
        return _SetCell<Space, bCounter>(Index, Status, Value);                                              \
    }                                                                                                        \
    BATTLE_FUNCTION(Set, 3)
VDK_STATUS_CELLS(VDK_STATUS_CELL_DEFINE)
#undef VDK_STATUS_CELL_DEFINE

namespace
{
// Timer, then counter, of a status back to 0 with one record lookup; a trace,
// a bad status or a missing record go through the two setters.
template <class S>
void _ClearCells(int32 Index, int32 Status, int32 (*SetTimer)(int32, int32, int32),
                 int32 (*SetCounter)(int32, int32, int32))
{
    // The silent lookup is enough here, because a missing record falls through to the setters and
    // those report it. With tracing on the setters are needed for their trace lines.
    typename S::FRecord* R = _IsStatus(Status) && !Battle_TraceIsOn()
                                 ? BattleRecord_FindRow<typename S::FRecord>(S::RecordSheet, Index)
                                 : nullptr;
    if (!R) [[unlikely]]
    {
        SetTimer(Index, Status, 0);
        SetCounter(Index, Status, 0);
        return;
    }
    // The status was checked in the condition above, so the remainder is a valid element in both
    // arrays.
    S::Timers(*R, Status)[Status % StatusWordBits] = 0;
    S::Counters(*R, Status)[Status % StatusWordBits] = 0;
}
} // namespace

namespace
{
// The record whose status bit the game's own apply (bOn) or release built-in
// would change, when that built-in is in the active table; else nullptr.
template <class S> typename S::FRecord* _OwnBitRecord(int32 Index, bool bOn)
{
    const BuiltinFunction Own = bOn ? S::OwnApply : S::OwnRelease;
    // The table is asked on each change rather than once, so a function exchanged at run time is
    // noticed. nullptr also comes back for a missing record, and the caller then hands the index
    // to the built-in.
    if (Builtin_GetActiveTable()[int32(bOn ? S::Apply : S::Release)].Function != Own)
        return nullptr;
    return BattleRecord_FindRow<typename S::FRecord>(S::RecordSheet, Index);
}

// The bit as the built-in sets or clears it: a status outside 0-63 changes
// nothing.
template <class S> void _SetBit(typename S::FRecord& R, int32 Status, bool bOn)
{
    if (!_IsStatus(Status))
        return;
    s_int& Word = S::WordOf(R, Status);
    // The shift is done on an unsigned 1 because bit 31 is used too. Status 33 gives 0x2 in the
    // second word.
    const uint32 Bit = 1u << (Status % StatusWordBits);
    // The work is done on uint32 and stored back as the signed field type. The other 31 statuses
    // of the word keep their state.
    Word = s_int(bOn ? uint32(Word) | Bit : uint32(Word) & ~Bit);
}

template <class S> void _ChangeBit(int32 Index, int32 Status, bool bOn)
{
    // Exactly one of the two ways is taken: returning here keeps the built-in from making the same
    // change again.
    if (typename S::FRecord* R = _OwnBitRecord<S>(Index, bOn))
        return _SetBit<S>(*R, Status, bOn);
    Battle_Builtin(bOn ? S::Apply : S::Release, 2, Index, Status);
}

// Release bit, held-bits trace, timer and counter: with the game's own
// release built-in and no trace, one record lookup does all three.
template <class S>
void _ReleaseBitAndCells(typename S::FRecord* Found, int32 Index, int32 Status, int32 (*DebugPrint)(int32, int32),
                         int32 (*SetTimer)(int32, int32, int32), int32 (*SetCounter)(int32, int32, int32))
{
    // Found must be the record of Index, because the short way writes to it without a further
    // check. Passing nullptr is allowed and selects the long way.
    typename S::FRecord* R =
        Found && !Battle_TraceIsOn() && Builtin_GetActiveTable()[int32(S::Release)].Function == S::OwnRelease
            ? Found
            : nullptr;
    if (!R) [[unlikely]]
    {
        // The order matters for the trace: the bit is released first, so that DebugPrint shows the
        // record after the change, and the timer and counter lines follow.
        Battle_Builtin(S::Release, 2, Index, Status);
        DebugPrint(Index, 0);
        _ClearCells<S>(Index, Status, SetTimer, SetCounter);
        return;
    }
    // Matches the long way, where the cells of a status out of range are not touched either. It
    // must precede the array accesses below.
    if (!_IsStatus(Status))
        return;
    _SetBit<S>(*R, Status, false);
    S::Timers(*R, Status)[Status % StatusWordBits] = 0;
    S::Counters(*R, Status)[Status % StatusWordBits] = 0;
}
} // namespace

// Changes the bit and nothing else: timer, counter, formulas, messages and the bound effect are
// left to the caller.
void StatusControl_ChangeUnitStatusBit(int32 Unit, int32 Status, bool bOn)
{
    _ChangeBit<FUnitSpace>(Unit, Status, bOn);
}

void StatusControl_ChangeUnionStatusBit(int32 Union, int32 Status, bool bOn)
{
    _ChangeBit<FUnionSpace>(Union, Status, bOn);
}

// R is the unit's own record if the caller has it at hand, which saves a lookup. With nullptr the
// work goes through the release built-in and the setters.
void StatusControl_ReleaseUnitStatusBitAndCells(int32 Unit, int32 Status, FUnitBattleRow* R)
{
    _ReleaseBitAndCells<FUnitSpace>(R, Unit, Status, _StatusControl_DebugPrintUnitStatus,
                                    _StatusControl_SetUnitStatusTimer, _StatusControl_SetUnitStatusCounter);
}

void StatusControl_ReleaseUnionStatusBitAndCells(int32 Union, int32 Status, FUnionBattleRow* R)
{
    _ReleaseBitAndCells<FUnionSpace>(R, Union, Status, _StatusControl_DebugPrintUnionStatus,
                                     _StatusControl_SetUnionStatusTimer, _StatusControl_SetUnionStatusCounter);
}

// ---- Formula hooks ----

// X(name, space, field)
#define VDK_STATUS_FORMULA_HOOKS(X)                                                                          \
    X(_StatusControl_GetCalcUnitStatusTimer, FUnitSpace, km_timer_calc_func)                                 \
    X(_StatusControl_SetCalcUnitStatusTimer, FUnitSpace, km_timer_calc_func)                                 \
    X(_StatusControl_GetCalcUnionStatusTimer, FUnionSpace, km_timer_calc_func)                               \
    X(_StatusControl_SetCalcUnionStatusTimer, FUnionSpace, km_timer_calc_func)                               \
    X(_StatusControl_GetCalcUnitStatusCounter, FUnitSpace, km_counter_calc_func)                             \
    X(_StatusControl_SetCalcUnitStatusCounter, FUnitSpace, km_counter_calc_func)                             \
    X(_StatusControl_GetCalcUnionStatusCounter, FUnionSpace, km_counter_calc_func)                           \
    X(_StatusControl_SetCalcUnionStatusCounter, FUnionSpace, km_counter_calc_func)                           \
    X(_StatusControl_CallCalcFuncSetUnitStatus, FUnitSpace, km_set_calc_func)                                \
    X(_StatusControl_CallCalcFuncResetUnitStatus, FUnitSpace, km_reset_calc_func)
// Each hook passes a column as a template argument, so a new one needs one line in the list above.
// The Get and Set hooks of a timer or counter name the same column and therefore run the same
// formula.
#define VDK_STATUS_FORMULA_HOOK_DEFINE(Name, Space, Field)                                                   \
    int32 Name(int32 Index, int32 Status)                                                                    \
    {                                                                                                        \
        return _RunRowFormula<Space, &Space::FRow::Field>(Index, Status);                                    \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 2)
// The set and reset formulas of unions are not in this list, because they run once per living unit
// instead of once for the union. They follow below.
VDK_STATUS_FORMULA_HOOKS(VDK_STATUS_FORMULA_HOOK_DEFINE)
#undef VDK_STATUS_FORMULA_HOOK_DEFINE

int32 _StatusControl_CallCalcFuncChangeUnitStatus(int32 Unit, int32 Status, int32 Set)
{
    return Set ? _StatusControl_CallCalcFuncSetUnitStatus(Unit, Status)
               : _StatusControl_CallCalcFuncResetUnitStatus(Unit, Status);
}
BATTLE_FUNCTION(_StatusControl_CallCalcFuncChangeUnitStatus, 3)

int32 _StatusControl_CallCalcFuncChangeUnionStatus(int32 Union, int32 Status, int32 Set)
{
    // Looks up the union's row and hands over to the variant for callers that already hold it.
    return StatusControl_CallCalcFuncChangeUnionStatusOf(BattleUnion_FindRow(Union), Union, Status, Set);
}
BATTLE_FUNCTION(_StatusControl_CallCalcFuncChangeUnionStatus, 3)

int32 StatusControl_CallCalcFuncChangeUnionStatusOf(const FUnionBattleRow* UnionRow, int32 Union, int32 Status,
                                                    int32 Set)
{
    // A status without a row runs no formula but still returns 1, the same result as a completed
    // run.
    const FStatusUnionRow* R = _Row<FUnionSpace>(Status);
    if (!R)
        return 1;
    // The formula is chosen once from the status row and then used for all living units of the
    // union.
    return _UnionFormulaEachUnit(UnionRow, Union, Status, Set ? R->km_set_calc_func : R->km_reset_calc_func);
}

int32 _StatusControl_CallCalcFuncSetUnionStatus(int32 Union, int32 Status)
{
    return _StatusControl_CallCalcFuncChangeUnionStatus(Union, Status, 1);
}
BATTLE_FUNCTION(_StatusControl_CallCalcFuncSetUnionStatus, 2)

int32 _StatusControl_CallCalcFuncResetUnionStatus(int32 Union, int32 Status)
{
    return _StatusControl_CallCalcFuncChangeUnionStatus(Union, Status, 0);
}
BATTLE_FUNCTION(_StatusControl_CallCalcFuncResetUnionStatus, 2)

int32 _StatusControl_CallCalcFuncByUnitOfStatusChangeUnion(int32 Unit, int32 Status, int32 Formula,
                                                           int32 SkipDead, int32 Set)
{
    // -1 stands for no unit. It is sorted out before the death test, which would otherwise be
    // asked about it.
    if (Unit == -1)
        return 0;
    if (SkipDead && BattleUnit_IsBadStatus_Dead(Unit) != 0)
        return 0;
    // A caller that works through several units can pass the formula it has already read. A
    // negative one means that it is to be taken from the union status row, set or reset according
    // to Set.
    if (Formula < 0)
    {
        const FStatusUnionRow* R = _Row<FUnionSpace>(Status);
        if (!R)
            return 0;
        Formula = Set ? R->km_set_calc_func : R->km_reset_calc_func;
    }
    return _RunFormula(Formula, Unit, Status);
}
BATTLE_FUNCTION(_StatusControl_CallCalcFuncByUnitOfStatusChangeUnion, 5)

// ---- Message work ----

int32 _StatusControl_GetMessageWorkUseNumMax()
{
    // The capacity is the row count of the message sheet, so the number of messages follows the
    // data.
    return BattleRecord_SheetRowCount(PLANDTID_t_battle_status_info);
}
BATTLE_FUNCTION(_StatusControl_GetMessageWorkUseNumMax, 0)

int32 _StatusControl_GetMessageWorkUseNum()
{
    // Counts the slots handed out since the last full reset, including those freed in the
    // meantime. It is the next slot to append to, not the number of messages waiting.
    return BattleMain_GetRow().km_status_message_use_count;
}
BATTLE_FUNCTION(_StatusControl_GetMessageWorkUseNum, 0)

int32 _StatusControl_SetMessageWorkUseNum(int32 Count)
{
    BattleMain_GetRow().km_status_message_use_count = s_short(Count);
    return 0;
}
BATTLE_FUNCTION(_StatusControl_SetMessageWorkUseNum, 1)

int32 _StatusControl_SetMessageWork(int32 Slot, int32 Union, int32 Unit, int32 Odr, int32 Flg, int32 Mes)
{
    Battle_Trace(
        3, 0x4000,
        "\t:_StatusControl_SetMessageWork: Idx=%02d, Union=%02d, Unit=%02d, Odr=%02d, Flg=%d, Mes=%02d.\n",
        Slot, Union, Unit, Odr, Flg, Mes);
    if (FStatusMessageRow* R = _MessageRow(Slot))
    {
        // The fields are narrower than the arguments: a union or unit of -1 is stored as 255, so a
        // reader must not compare these two with -1. km_mes takes the text id without a cast and
        // can hold the -1 that marks a free slot.
        R->km_union = u_char(Union);
        R->km_unit = u_char(Unit);
        R->km_odr = s_short(Odr);
        R->km_mes = Mes;
        R->km_flg = u_char(Flg);
    }
    return 0;
}
BATTLE_FUNCTION(_StatusControl_SetMessageWork, 6)

int32 _StatusControl_InitMessageWork(int32 Slot)
{
    // The last argument does the freeing: a text id of -1 is what _IsFreeMessage looks for. The
    // use count is not lowered.
    return _StatusControl_SetMessageWork(Slot, -1, -1, 0, 0, -1);
}
BATTLE_FUNCTION(_StatusControl_InitMessageWork, 1)

int32 StatusControl_InitMessageWorkOne(int32 Slot)
{
    return _StatusControl_InitMessageWork(Slot);
}
BATTLE_FUNCTION(StatusControl_InitMessageWorkOne, 1)

int32 _StatusControl_InitAllMessageWork()
{
    const int32 Max = _StatusControl_GetMessageWorkUseNumMax();
    // Both steps are needed. The count decides where the next message is appended, and the text
    // ids decide which slots may be reused once the count has reached the maximum.
    for (int32 Slot = 0; Slot < Max; ++Slot)
        _StatusControl_InitMessageWork(Slot);
    _StatusControl_SetMessageWorkUseNum(0);
    return 1;
}
BATTLE_FUNCTION(_StatusControl_InitAllMessageWork, 0)

int32 _StatusControl_AddMessageUnitStatus(int32 Unit, int32 Status, int32 Set, int32 Odr)
{
    // A unit of -1 has no union, so the lookup is skipped and -1 is passed on for both.
    const int32 Union = Unit == -1 ? -1 : BattleRecord_UnionOfUnit(Unit);
    return _AddMessage<FUnitSpace>(Union, Unit, Status, Set, Odr,
                                   "\t:_StatusControl_AddMessageUnitStatus: MessageWork is full.\n");
}
BATTLE_FUNCTION(_StatusControl_AddMessageUnitStatus, 4)

int32 _StatusControl_AddMessageUnionStatus(int32 Union, int32 Status, int32 Set, int32 Odr)
{
    // STATUS_MESSAGE_FREE_INDEX takes the place of the unit, as the message concerns the union as
    // a whole.
    return _AddMessage<FUnionSpace>(Union, STATUS_MESSAGE_FREE_INDEX, Status, Set, Odr,
                                    "\t:_StatusControl_AddMessageUnionStatus: MessageWork is full.\n");
}
BATTLE_FUNCTION(_StatusControl_AddMessageUnionStatus, 4)

// ---- Bound effect and pop-ups ----

int32 _StatusControl_GetNowBindedStatus(int32 Unit)
{
    const FUnitBattleRow* R = _Record<FUnitSpace>(Unit);
    // 0 means that nothing is bound, and a missing unit gives the same answer after its report.
    return R ? R->km_BindUniqueStatusId : 0;
}
BATTLE_FUNCTION(_StatusControl_GetNowBindedStatus, 1)

int32 _StatusControl_GetNowBindedVorlHandle(int32 Unit)
{
    const FUnitBattleRow* R = _Record<FUnitSpace>(Unit);
    return R ? R->km_BindVorlHandle : 0;
}
BATTLE_FUNCTION(_StatusControl_GetNowBindedVorlHandle, 1)

int32 _StatusControl_SetNowBindedStatus(int32 Unit, int32 Unique, int32 Handle)
{
    if (FUnitBattleRow* R = _Record<FUnitSpace>(Unit))
    {
        // Status and handle are written together, since the handle is later used to end the effect
        // that belongs to this status.
        R->km_BindUniqueStatusId = Unique;
        R->km_BindVorlHandle = Handle;
    }
    return 0;
}
BATTLE_FUNCTION(_StatusControl_SetNowBindedStatus, 3)

namespace
{
// The bound effect's candidates: the held status of highest bind priority, a
// unit status before a union status of the same.
class FBoundStatus
{
public:
    template <class Space> void Consider(int32 Unique, int32 S)
    {
        const typename Space::FRow* R = _Row<Space>(S);
        // Best starts at 0 and the comparison is strict, so a status needs a priority of at least
        // 1 to be bound, and on a tie the one considered first stays. A unit status and a later
        // union status of priority 3 leave the unit status.
        if (R && R->km_bind_priority > Best)
        {
            Best = R->km_bind_priority;
            Result = Unique + S;
        }
    }
    template <class Space> void ConsiderBits(int32 Unique, uint64 Bits)
    {
        // Bits & (Bits - 1) removes the lowest set bit, so the loop runs once per held status,
        // from low to high. For binary 1010 it considers status 1, then 3. With no bits set it
        // does not run.
        for (; Bits != 0; Bits &= Bits - 1)
            Consider<Space>(Unique, std::countr_zero(Bits));
    }
    template <class Space> void ConsiderHeld(int32 Unique, const FHeldStatuses& Held)
    {
        Held.FindHeld(
            [&](int32 S)
            {
                Consider<Space>(Unique, S);
                // False tells FindHeld to go on: every held status has to be compared, not just
                // the first.
                return false;
            });
    }
    int32 Get() const { return Result; }

private:
    int32 Best = 0;
    // The unique id of the best candidate so far. It stays 0 when no held status has a bind
    // priority, which the callers read as "bind nothing".
    int32 Result = 0;
};

// The union row to read the union's held statuses from: with the union's own
// status test the row of the unit's union (Known, when it is Union's), else
// nullptr (the test is asked).
[[gnu::always_inline]] inline const FUnionBattleRow* _UnionRowOf(bool bOwnTest, int32 Unit, int32 Union = -1,
                                                                  const FUnionBattleRow* Known = nullptr)
{
    if (!bOwnTest)
        return nullptr;
    const int32 Own = BattleRecord_UnionOfUnit(Unit);
    // Known is used only if the unit really belongs to Union. Otherwise the row of its own union
    // is looked up, so the wrong union's statuses are not applied.
    return Known && Own == Union ? Known : BattleRecord_FindRow<FUnionBattleRow>(PLANDTID_t_union_battle, Own);
}

int32 _BoundStatusOfHeld(int32 Unit, uint64 UnitBits, const FUnionBattleRow* UnionRow)
{
    FBoundStatus Bound;
    // Unit statuses go first because ties keep the earlier candidate. Swapping the two steps would
    // let a union status win at equal priority.
    Bound.ConsiderBits<FUnitSpace>(STATUS_UNIQUE_UNIT, UnitBits);
    if (UnionRow)
        Bound.ConsiderBits<FUnionSpace>(STATUS_UNIQUE_UNION, BattleRecord_StatusBits(*UnionRow));
    else
        Bound.ConsiderHeld<FUnionSpace>(STATUS_UNIQUE_UNION, FHeldStatuses::OfUnion(BattleRecord_UnionOfUnit(Unit)));
    return Bound.Get();
}

// The bound status of an enabled, living unit, its held statuses read from
// its row (the game's own unit status test); the union's from UnionRow, or
// asked without it. Holding nothing binds nothing.
[[gnu::always_inline]] inline int32 _BoundStatusOfLivingRow(int32 Unit, const FUnitBattleRow& R,
                                                            const FUnionBattleRow* UnionRow)
{
    const uint64 UnitBits = BattleRecord_StatusBits(R);
    // The shortcut needs the union's row. Without it the union's statuses are still unknown and
    // have to be asked for, even if the unit itself holds none.
    if (UnitBits == 0 && UnionRow && BattleRecord_StatusBits(*UnionRow) == 0)
        return 0;
    return _BoundStatusOfHeld(Unit, UnitBits, UnionRow);
}

// Moves the unit's bound effect from the status bound now to New.
[[gnu::noinline]] int32 _SwitchBoundEffectTraced(int32 Unit, int32 Now, int32 New)
{
    // Traced before the comparison, so that adjusts without a change appear in the trace too.
    Battle_Trace(3, 0x4000,
                 "\t:_StatusControl_BindVorlAdjust: Unit=%02d, NowUnqStatus=%-#04x, NewUnqStatus=%-#04x.\n",
                 Unit, Now, New);
    if (Now == New)
        return 0;
    // The old effect is ended through the handle stored in the unit, so this has to happen before
    // the new handle overwrites it at the end.
    if (Now != 0)
        Battle_Builtin(EBuiltin::_Prog_SetLoopEndVorl, 1, _StatusControl_GetNowBindedVorlHandle(Unit));
    int32 Handle = 0;
    if (New != 0)
    {
        // A status may win by priority and yet have no model. It is recorded as bound with handle
        // 0, so that the next adjust finds Now equal to New and does nothing.
        const int32 Model = _StatusControl_GetUniqueStatus_RendModel(New);
        if (Model != -1)
            Handle = BattleVorl_RunCommonVorlBindCaster(Unit, Model, -1);
    }
    // Also done when New is 0, which clears the stored status and handle after the old effect was
    // ended.
    _StatusControl_SetNowBindedStatus(Unit, New, Handle);
    return 1;
}
// Whether the unit's row may stand in for the reported lookups of the bound
// status: the game's own unit status test, and the game's own assertion (a
// check that holds is not seen).
[[gnu::always_inline]] inline bool _BoundFromRow()
{
    return BattleRecord_IsOwnUnitStatusTest() &&
           Builtin_GetActiveTable()[int32(EBuiltin::_Prog_Assert)].Function == &_Prog_Assert;
}

// Most adjusts change nothing and nobody traces them: that is told here.
[[gnu::always_inline]] inline int32 _SwitchBoundEffect(int32 Unit, int32 Now, int32 New)
{
    if (Now == New && !Battle_TraceIsOn()) [[likely]]
        return 0;
    return _SwitchBoundEffectTraced(Unit, Now, New);
}
} // namespace

int32 _StatusControl_GetBindEffectUniqueStatusId(int32 Unit)
{
    if (BattleRecord_IsOwnUnitStatusTest())
    {
        // The game's own test: the enabled row answers both the death test
        // and the held statuses.
        const FUnitBattleRow* R = BattleUnit_FindEnabledRow(Unit);
        // A unit that is missing, not enabled or dead binds nothing, whatever its bits say.
        if (!R || !BattleUnit_IsLivingRow(Unit, *R))
            return 0;
        return _BoundStatusOfLivingRow(Unit, *R, _UnionRowOf(BattleRecord_IsOwnUnionStatusTest(), Unit));
    }
    // With a replaced status test the row's bits do not decide, so both the death test and the
    // held statuses are asked for.
    if (BattleUnit_IsBadStatus_Dead(Unit) != 0)
        return 0;
    FBoundStatus Bound;
    // The unit again comes before the union, for the same precedence on a tie as in
    // _BoundStatusOfHeld.
    Bound.ConsiderHeld<FUnitSpace>(STATUS_UNIQUE_UNIT, FHeldStatuses::OfUnit(Unit));
    Bound.ConsiderHeld<FUnionSpace>(STATUS_UNIQUE_UNION, FHeldStatuses::OfUnion(BattleRecord_UnionOfUnit(Unit)));
    return Bound.Get();
}
BATTLE_FUNCTION(_StatusControl_GetBindEffectUniqueStatusId, 1)

int32 _StatusControl_BindVorlAdjust(int32 Unit)
{
    return StatusControl_BindVorlAdjustOfRow(Unit, BattleUnit_FindRow(Unit));
}
BATTLE_FUNCTION(_StatusControl_BindVorlAdjust, 1)

int32 StatusControl_BindVorlAdjustOfRow(int32 Unit, const FUnitBattleRow* R)
{
    // The unit's row answers both the status bound now and the one to bind.
    if (_BoundFromRow())
        if (R)
        {
            // The unsigned comparison rejects negative units and those past the end in one test,
            // as -1 becomes 4294967295. It stands first, so the two row tests are reached with a
            // valid index only.
            const bool bLiving = uint32(Unit) < uint32(BATTLE_UNIT_COUNT) && BattleRecord_IsEnabledUnitRow(R) &&
                                 BattleUnit_IsLivingRow(Unit, *R);
            // A unit that is not living gets 0 as the new status, so an effect still bound to it
            // is ended. That is why the row is used here even for the dead.
            return _SwitchBoundEffect(Unit, R->km_BindUniqueStatusId,
                                      bLiving ? _BoundStatusOfLivingRow(Unit, *R, _UnionRowOf(BattleRecord_IsOwnUnionStatusTest(), Unit)) : 0);
        }
    // Taken for a missing row as well, so that the reported lookups can speak up about a bad unit.
    const int32 Now = _StatusControl_GetNowBindedStatus(Unit);
    const int32 New = _StatusControl_GetBindEffectUniqueStatusId(Unit);
    return _SwitchBoundEffect(Unit, Now, New);
}

void StatusControl_BindVorlAdjustLivingUnits(const FUnionBattleRow* R, int32 Union)
{
    // Without the direct way each living unit is adjusted through the ordinary function, which
    // makes its own lookups.
    if (!R || !_BoundFromRow())
    {
        BattleUnion_ForEachLivingUnit(R, Union,
                                      [](int32 Unit, const FUnitBattleRow&) { _StatusControl_BindVorlAdjust(Unit); });
        return;
    }
    // Each unit was just found living from its row: the row answers the rest.
    const bool bUnionRows = BattleRecord_IsOwnUnionStatusTest();
    BattleUnion_VisitLivingUnits(*R,
                                 [&](int32 Unit, const FUnitBattleRow& U)
                                 {
                                     // R serves for the units that belong to Union, which saves a
                                     // lookup per unit.
                                     const FUnionBattleRow* UnionRow = _UnionRowOf(bUnionRows, Unit, Union, R);
                                     _SwitchBoundEffect(Unit, U.km_BindUniqueStatusId,
                                                        _BoundStatusOfLivingRow(Unit, U, UnionRow));
                                     // False lets the visit go on to the next living unit.
                                     return false;
                                 });
}

int32 _StatusControl_DispRegistPopup(int32 Unit)
{
    const auto* Effect = BattleRecord_FindRowReported<const FQuorPlanDatadefine_effect_nameSt>(
        PLANDTID_define_effect_name, STATUS_RESIST_POPUP_EFFECT, "Invalid effect name row.(%d)\n");
    // A missing effect row counts as -1 and so takes the same way as an effect without a pop-up
    // type.
    const int32 Popup = Effect ? Effect->km_popup_type : -1;
    // A negative type plays the effect as a common one. From 0 on it is played as a pop-up, which
    // takes the type as a fourth argument.
    if (Popup < 0)
        Battle_Builtin(EBuiltin::_Prog_RunCommonVorlBindCaster, 3, Unit, STATUS_RESIST_POPUP_EFFECT, Unit);
    else
        Battle_Builtin(EBuiltin::_Prog_RunPopUpVorlBindCaster, 4, Unit, STATUS_RESIST_POPUP_EFFECT, Unit,
                       Popup);
    return 1;
}
BATTLE_FUNCTION(_StatusControl_DispRegistPopup, 1)

int32 _StatusControl_DispRegistPopupToUnion(int32 Union)
{
    // A negative result marks a slot without an enabled unit. It is skipped, so a union with gaps
    // still shows the pop-up on its remaining units.
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
        if (const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot); Unit >= 0)
            _StatusControl_DispRegistPopup(Unit);
    return 1;
}
BATTLE_FUNCTION(_StatusControl_DispRegistPopupToUnion, 1)

int32 _StatusControl_DebugPrintUnitStatus(int32 Unit, int32 Set)
{
    return _DebugPrint<FUnitSpace>(Unit, Set, "\tUnitStatus changed. [%02d]:%04x%04x-%04x%04x");
}
BATTLE_FUNCTION(_StatusControl_DebugPrintUnitStatus, 2)

int32 _StatusControl_DebugPrintUnionStatus(int32 Union, int32 Set)
{
    return _DebugPrint<FUnionSpace>(Union, Set, "\tUnionStatus changed. [%02d]:%04x%04x-%04x%04x");
}
BATTLE_FUNCTION(_StatusControl_DebugPrintUnionStatus, 2)
