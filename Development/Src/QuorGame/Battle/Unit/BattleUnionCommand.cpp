/*
 * Keeps a battle union's command and target state, reading and writing it straight in the union's
 * FUnionBattleRow. Plain accessors are generated from the X-macro lists in the header, while
 * handwritten ones add a check or a side effect, such as deriving the lock-up flag or raising a
 * targeted count. The _FromTemp functions move the temp fields on to the current, pre or post
 * fields. Selection runs through two lists in the main work row: a WriteOut call fills one, and
 * the count and id getters read what the latest call left there.
 * BattleUnion_ReSearchTargetUnionAll joins search, AI check and lock-up release in one pass over
 * all unions.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"

#include "Development/Src/QuorGame/Battle/AI/BattleAIServices.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionLockup.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitServices.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"

#include <algorithm>
#include <iterator>

namespace
{
using FBattleCommandRow = FQuorPlanDatabattle_commandSt;

// Ceiling of km_targeted_count. A count that has reached 16 stays there without a report.
constexpr int32 TargetedCountLimit = 16;
// Union statuses: dead, escaped, and the two that keep a union out of lock-ups.
constexpr int32 StatusDead = 1;
constexpr int32 StatusEscaped = 2;
// Either of these two statuses forces km_lockup_enable to 0 when a command is set, whatever the
// command's own row allows.
constexpr int32 StatusNoLockupA = 12;
constexpr int32 StatusNoLockupB = 13;
// Union statuses under which the leader's special sequences are not offered.
constexpr int32 NoSpecialStatuses[] = {1, 2, 3, 9, 10};
// The default logic target rule.
constexpr int32 DefaultLogicTargetUnion = 1;
// logic_array and target_unit_array; the last target unit entry is not searched.
constexpr int32 SearchedTargetUnits = 31;

bool _Holds(int32 Union, int32 Status)
{
    return BattleUnion_IsBadStatus(Union, Status) != 0;
}

bool _IsEnabled(int32 Union)
{
    // A union outside the record finds no row and counts as not enabled, so callers can pass a
    // target id of -1 without a check of their own.
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    return R && R->km_is_enable == 1;
}

// The command's battle_command row; nullptr without a command and, reported,
// for a command naming no row.
const FBattleCommandRow* _CommandRow(int32 Command)
{
    if (Command < 0)
        return nullptr;
    return BattleRecord_FindRowReported<FBattleCommandRow>(PLANDTID_battle_command, Command,
                                                           "Invalid command detected.(%d)\n");
}

// Entry Index of an array field, or nullptr (reported with Text) outside it.
template <class T, size_t N> T* _Entry(T (&Array)[N], int32 Union, int32 Index, const char* Text)
{
    // N is taken from the array's own type, so the limit follows the declared size of the field:
    // with 32 target units, index 31 passes and index 32 is reported.
    if (Index < 0 || Index >= int32(N))
    {
        // Text needs two %d, for the union and then the index.
        Battle_Assert(0, Text, Union, Index);
        return nullptr;
    }
    return &Array[Index];
}

// Fills a selectable list of the main work with the ids Pick gives for the
// candidates 0 to Candidates - 1 (-1: left out), in order.
template <size_t N, class F> void _WriteOut(u_char (&Ids)[N], u_char& Count, int32 Candidates, F Pick)
{
    // Every entry is reset first, so no id of an earlier fill stays behind and an entry past the
    // count reads 255.
    std::fill(std::begin(Ids), std::end(Ids), u_char(0xFF));
    int32 Written = 0;
    // Written moves on only for a kept id, so the list has no gaps: of candidates 0 to 3 with 1
    // left out, the entries become 0, 2, 3 and the count 3. The loop also ends once the array is
    // full, and later candidates are dropped.
    for (int32 I = 0; I < Candidates && Written < int32(N); ++I)
        if (const int32 Id = Pick(I); Id >= 0)
            Ids[Written++] = u_char(Id);
    Count = u_char(Written);
}

// Sources of the copies.
template <auto Field> struct FMember
{
    // Field is a member pointer given as a template argument, so one struct serves row fields of
    // different types and converts each to int32.
    int32 operator()(const FUnionBattleRow& R) const { return R.*Field; }
};
// Ignores the row and gives a constant, which lets a clear go through the same macro as a real
// copy.
template <int32 V> struct FValue
{
    int32 operator()(const FUnionBattleRow&) const { return V; }
};
} // namespace

// Otherwise is the answer for a union without a row. The 1 handed to BATTLE_FUNCTION matches the
// number of parameters of the generated function, as it does for the other functions here.
#define VDK_UNION_COMMAND_DEFINE_GETTER(Name, Field, Otherwise)                                              \
    int32 Name(int32 Union)                                                                                  \
    {                                                                                                        \
        return BattleUnion_ReadField<&FUnionBattleRow::Field>(Union, Otherwise);                             \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
#define VDK_UNION_COMMAND_DEFINE_SETTER(Name, Field)                                                         \
    int32 Name(int32 Union, int32 Value)                                                                     \
    {                                                                                                        \
        return BattleUnion_WriteField<&FUnionBattleRow::Field>(Union, Value);                                \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 2)
#define Member(Field) FMember<&FUnionBattleRow::Field>
// The setters below are expanded while Value is a macro. Their Value parameter is left alone,
// because a function-like macro is replaced only where an opening parenthesis follows its name.
#define Value(V) FValue<V>
// Source is a type, FMember or FValue, that is built on the spot and applied to the row. The row
// is looked up first because the source reads from it; without one nothing is written, and the
// result is -1 either way.
#define VDK_UNION_COMMAND_DEFINE_COPY(Name, Field, Source)                                                   \
    int32 Name(int32 Union)                                                                                  \
    {                                                                                                        \
        if (const FUnionBattleRow* R = BattleUnion_FindRow(Union))                                           \
            BattleUnion_WriteField<&FUnionBattleRow::Field>(Union, Source{}(*R));                            \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
// These expansions define what the header declares from the same lists, so a new plain field needs
// just one entry there.
VDK_UNION_COMMAND_GETTERS(VDK_UNION_COMMAND_DEFINE_GETTER)
VDK_UNION_COMMAND_SETTERS(VDK_UNION_COMMAND_DEFINE_SETTER)
VDK_UNION_COMMAND_COPIES(VDK_UNION_COMMAND_DEFINE_COPY)
#undef Member
#undef Value

int32 BattleUnion_SetCommandDirect(int32 Union, int32 Command)
{
    FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R)
        return -1;
    // Stored before the command's row is looked up, so a command naming no row is still kept, with
    // its lock-up flag set to 0 below.
    R->km_command = s_short(Command);
    // A negative command leaves km_lockup_enable as the former command set it.
    if (Command >= 0)
    {
        const FBattleCommandRow* Row = _CommandRow(Command);
        const bool bFree = !_Holds(Union, StatusNoLockupA) && !_Holds(Union, StatusNoLockupB);
        // The union must be free of both statuses and the row must allow lock-ups. With status 12
        // held and km_can_lockup at 1, bFree is false and the flag becomes 0.
        R->km_lockup_enable = s_char(bFree && Row && Row->km_can_lockup == 1 ? 1 : 0);
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetCommandDirect, 2)

int32 BattleUnion_SetCommand_FromTemp(int32 Union)
{
    // Goes through BattleUnion_SetCommandDirect instead of a plain copy, so that the lock-up flag
    // is derived for the new command too. The pre and post command copies leave that flag alone.
    if (const FUnionBattleRow* R = BattleUnion_FindRow(Union))
        BattleUnion_SetCommandDirect(Union, R->km_temp_command);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetCommand_FromTemp, 1)

int32 BattleUnion_IsBattleCommandBackOrder(int32 Union)
{
    // The getter gives -1 for a union outside the record, which _CommandRow takes as no command,
    // so that case ends in 0 as well.
    const FBattleCommandRow* Row = _CommandRow(BattleUnion_GetCommandDirect(Union));
    return Row ? int32(Row->km_is_backmost_order) : 0;
}
BATTLE_FUNCTION(BattleUnion_IsBattleCommandBackOrder, 1)

int32 BattleUnion_GetIsLockUpWithTarget_Direct(int32 Union, int32 Target)
{
    // Looks at this union's main target only, so the answer can change when Union and Target are
    // swapped. A union whose target field is -1 matches a Target of -1.
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    return R && R->km_target_union_id == Target ? 1 : 0;
}
BATTLE_FUNCTION(BattleUnion_GetIsLockUpWithTarget_Direct, 2)

int32 BattleUnion_SetDefaultTargetUnionDirect(int32 Union, int32 Target)
{
    Battle_Assert(
        _IsEnabled(Union),
        "BattleUnion_SetDefaultTargetUnionDirect : DAMEPO SLabel_sUNION_BATTLE_WORK[%d] is not enable",
        Union);
    Battle_Assert(_IsEnabled(Target),
                  "BattleUnion_SetDefaultTargetUnionDirect : DAMEPO "
                  "SLabel_sUNION_BATTLE_WORK_default_target[%d] is not enable",
                  Target);
    return BattleUnion_WriteField<&FUnionBattleRow::km_target_union_id_default>(Union, Target);
}
BATTLE_FUNCTION(BattleUnion_SetDefaultTargetUnionDirect, 2)

int32 BattleUnion_GetDefaultTargetUnionDirect(int32 Union)
{
    Battle_Assert(
        _IsEnabled(Union),
        "BattleUnion_SetDefaultTargetUnionDirect : DAMEPO SLabel_sUNION_BATTLE_WORK[%d] is not enable",
        Union);
    return BattleUnion_ReadField<&FUnionBattleRow::km_target_union_id_default>(Union);
}
BATTLE_FUNCTION(BattleUnion_GetDefaultTargetUnionDirect, 1)

int32 BattleUnion_SetSubTarget(int32 Union, int32 Sub)
{
    FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R)
        return -1;
    R->km_sub_target_union_id = s_short(Sub);
    // The main target must be in place before this call, as setting it later raises nothing. The
    // count belongs to the target: for union 2 with main target 9, a Sub of 9 raises union 9's
    // count by one and a Sub of 10 raises none. The former sub target is not compared, so
    // repeating the call with the same Sub raises the count again.
    if (R->km_is_enable == 1 && _IsEnabled(Sub) && Sub == R->km_target_union_id)
        BattleUnion_IncreaseTargetedCount(Sub);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetSubTarget, 2)

int32 BattleUnion_SetSubTargetUnion_FromTemp(int32 Union)
{
    // BattleUnion_SetSubTarget compares with the main target as it stands now. When both targets
    // come from the temp fields, BattleUnion_SetTargetUnion_FromTemp therefore has to run first.
    if (const FUnionBattleRow* R = BattleUnion_FindRow(Union))
        BattleUnion_SetSubTarget(Union, R->km_temp_sub_target_union_id);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetSubTargetUnion_FromTemp, 1)

int32 BattleUnion_IncreaseTargetedCount(int32 Union)
{
    FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R)
        return -1;
    // 15 becomes 16, 16 stays without a report, and a value above 16 is reported and left as it
    // is.
    if (R->km_targeted_count < TargetedCountLimit)
        ++R->km_targeted_count;
    else if (R->km_targeted_count > TargetedCountLimit)
        Battle_Assert(0, "BattleUnion_IncreaseTargetedCount overflow!");
    return -1;
}
BATTLE_FUNCTION(BattleUnion_IncreaseTargetedCount, 1)

int32 BattleUnion_DecreaseTargetedCount(int32 Union)
{
    FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R)
        return -1;
    // A count of 0 is reported and kept, so this function does not take it below zero.
    if (R->km_targeted_count > 0)
        --R->km_targeted_count;
    else
        Battle_Assert(0, "BattleUnion_DecreaseTargetedCount underflow!");
    return -1;
}
BATTLE_FUNCTION(BattleUnion_DecreaseTargetedCount, 1)

int32 BattleUnion_ClearTargetedCount_All()
{
    // Rows of unions that are not enabled keep the count they had.
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
        if (_IsEnabled(Union))
            BattleUnion_ClearTargetedCount(Union);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_ClearTargetedCount_All, 0)

namespace
{
// Shared by the getter and the setter of each array, so both report a bad index in the same words.
constexpr const char* TargetUnitIndexText =
    "Invalid target_unit_array index detected.(unionIdx = %d, index = %d)\n";
constexpr const char* LogicArrayIndexText =
    "Invalid logic_array index detected.(unionIdx = %d, index = %d)\n";
} // namespace

int32 BattleUnion_GetTargetUnitArrayDirect(int32 Union, int32 Index)
{
    // A union outside the record gives -1 without a report; only a bad index on an existing row is
    // reported by _Entry.
    FUnionBattleRow* R = BattleUnion_FindRow(Union);
    const s_short* Entry = R ? _Entry(R->km_target_unit_array, Union, Index, TargetUnitIndexText) : nullptr;
    return Entry ? int32(*Entry) : -1;
}
BATTLE_FUNCTION(BattleUnion_GetTargetUnitArrayDirect, 2)

int32 BattleUnion_SetTargetUnitArrayDirect(int32 Union, int32 Index, int32 Unit)
{
    FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (s_short* Entry = R ? _Entry(R->km_target_unit_array, Union, Index, TargetUnitIndexText) : nullptr)
        *Entry = s_short(Unit);
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetTargetUnitArrayDirect, 3)

int32 BattleUnion_GetLogicArray(int32 Union, int32 Index)
{
    FUnionBattleRow* R = BattleUnion_FindRow(Union);
    const s_int* Entry = R ? _Entry(R->km_logic_array, Union, Index, LogicArrayIndexText) : nullptr;
    // A stored 0 and a failed read look the same to the caller.
    return Entry ? int32(*Entry) : 0;
}
BATTLE_FUNCTION(BattleUnion_GetLogicArray, 2)

int32 BattleUnion_SetLogicArray(int32 Union, int32 Index, int32 Value)
{
    FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (s_int* Entry = R ? _Entry(R->km_logic_array, Union, Index, LogicArrayIndexText) : nullptr)
        *Entry = Value;
    return -1;
}
BATTLE_FUNCTION(BattleUnion_SetLogicArray, 3)

int32 BattleUnion_GetTargetUnitArrayIndex(int32 Union, int32 Unit)
{
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R)
        return -1;
    const s_short* Begin = std::begin(R->km_target_unit_array);
    const s_short* End = Begin + SearchedTargetUnits;
    // Unit is narrowed to the array's type before the compare, just as
    // BattleUnion_SetTargetUnitArrayDirect narrows it when storing. Searching for -1 gives the
    // first entry that holds -1.
    const s_short* Found = std::find(Begin, End, s_short(Unit));
    return Found != End ? int32(Found - Begin) : -1;
}
BATTLE_FUNCTION(BattleUnion_GetTargetUnitArrayIndex, 2)

int32 BattleUnion_LogicFlag_bCheck(int32 Union, int32 Bit)
{
    // A union outside the record is checked as a flag word of 0.
    return Common_BITFLG_CHK(BattleUnion_ReadField<&FUnionBattleRow::km_logic_flag>(Union, 0), Bit);
}
BATTLE_FUNCTION(BattleUnion_LogicFlag_bCheck, 2)

int32 BattleUnion_LogicFlag_bOn(int32 Union, int32 Bit)
{
    // Reads the whole word, changes one bit and writes it back. For a union outside the record the
    // word starts at 0 and the write is dropped.
    const int32 Word =
        Common_BITFLG_ON(BattleUnion_ReadField<&FUnionBattleRow::km_logic_flag>(Union, 0), Bit);
    return BattleUnion_WriteField<&FUnionBattleRow::km_logic_flag>(Union, Word);
}
BATTLE_FUNCTION(BattleUnion_LogicFlag_bOn, 2)

int32 BattleUnion_LogicFlag_bOff(int32 Union, int32 Bit)
{
    const int32 Word =
        Common_BITFLG_OFF(BattleUnion_ReadField<&FUnionBattleRow::km_logic_flag>(Union, 0), Bit);
    return BattleUnion_WriteField<&FUnionBattleRow::km_logic_flag>(Union, Word);
}
BATTLE_FUNCTION(BattleUnion_LogicFlag_bOff, 2)

int32 BattleUnion_WriteOutEnableUnion(int32 SideMask)
{
    // There is one union list for all callers, and BattleUnion_ReSearchTargetUnion refills it too.
    // Read the ids out before anything else can start a new search.
    FBattleMainWorkRow& Main = BattleMain_GetRow();
    _WriteOut(Main.km_write_out_union_id, Main.km_write_out_union_count, BATTLE_UNION_COUNT,
              [SideMask](int32 Union)
              {
                  // Unions below PARTY_UNION_COUNT answer to bit 0 and the rest to bit 1, so a
                  // SideMask of 3 takes both sides and 0 empties the list.
                  const int32 SideBit = Union < PARTY_UNION_COUNT ? 1 : 2;
                  return (SideMask & SideBit) && _IsEnabled(Union) && !_Holds(Union, StatusDead) ? Union : -1;
              });
    return -1;
}
BATTLE_FUNCTION(BattleUnion_WriteOutEnableUnion, 1)

int32 BattleUnion_GetWriteOutEnableUnionCount()
{
    return BattleMain_GetRow().km_write_out_union_count;
}
BATTLE_FUNCTION(BattleUnion_GetWriteOutEnableUnionCount, 0)

int32 BattleUnion_GetWriteOutEnableUnionId(int32 Index)
{
    const FBattleMainWorkRow& Main = BattleMain_GetRow();
    const int32 Size = int32(std::size(Main.km_write_out_union_id));
    // The limit is the size of the array, not the number of ids written. An index at or past the
    // count but inside the array reads the fill value 255, so callers have to stay below the count
    // themselves.
    if (Index < 0 || Index >= Size)
    {
        Battle_Assert(0, "Invalid ListIdx(%d / %d)", Index, Size);
        return -1;
    }
    return Main.km_write_out_union_id[Index];
}
BATTLE_FUNCTION(BattleUnion_GetWriteOutEnableUnionId, 1)

int32 BattleUnion_WriteOutEnableUnit(int32 Union)
{
    FBattleMainWorkRow& Main = BattleMain_GetRow();
    // A union that is not enabled offers no candidates, yet the call is still made, so the list is
    // emptied and its count set to 0 instead of keeping the units of an earlier union.
    _WriteOut(Main.km_write_out_unit_id, Main.km_write_out_unit_count,
              _IsEnabled(Union) ? UNION_SLOT_COUNT : 0,
              [Union](int32 Slot)
              {
                  // The answer is used as the unit's id, not as a yes or no; a negative one leaves
                  // the slot out.
                  const int32 Unit = BattleUnion_IsUnitEnableDirect(Union, Slot);
                  return Unit >= 0 && BattleUnit_IsBadStatus_Dead(Unit) == 0 ? Unit : -1;
              });
    return -1;
}
BATTLE_FUNCTION(BattleUnion_WriteOutEnableUnit, 1)

int32 BattleUnion_GetWriteOutEnableUnitCount()
{
    return BattleMain_GetRow().km_write_out_unit_count;
}
BATTLE_FUNCTION(BattleUnion_GetWriteOutEnableUnitCount, 0)

int32 BattleUnion_GetWriteOutEnableUnitId(int32 Index)
{
    FBattleMainWorkRow& Main = BattleMain_GetRow();
    const int32 Count = Main.km_write_out_unit_count;
    // The report goes by the count and the returned value by the array size. With three ids
    // written, index 3 is reported and reads 255, while index 5 is reported and gives -1.
    Battle_Assert(Index >= 0 && Index < Count, "Invalid ListIdx(%d / %d)", Index, Count);
    const bool bInside = Index >= 0 && Index < int32(std::size(Main.km_write_out_unit_id));
    return bInside ? int32(Main.km_write_out_unit_id[Index]) : -1;
}
BATTLE_FUNCTION(BattleUnion_GetWriteOutEnableUnitId, 1)

int32 BattleUnion_ReSearchTargetUnion(int32 Union)
{
    // The mask names the opposite side: a player union searches the enemies with 2, an enemy union
    // the players with 1.
    BattleUnion_WriteOutEnableUnion(Union < PARTY_UNION_COUNT ? 2 : 1);
    const int32 Count = BattleUnion_GetWriteOutEnableUnionCount();
    // Leaving on an empty list keeps Battle_Random from being called with 0.
    if (Count == 0)
        return -1;
    // The pick is only returned. No target field changes, and storing it is up to the caller.
    return BattleUnion_GetWriteOutEnableUnionId(Battle_Random(Count));
}
BATTLE_FUNCTION(BattleUnion_ReSearchTargetUnion, 1)

int32 BattleUnion_ReSearchTargetUnionAll()
{
    // Read once before the loop, so every union is judged by the same result.
    const int32 Dead = BattleUnion_GetDeadTeam();
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        FUnionBattleRow* R = BattleUnion_FindRow(Union);
        if (!R || R->km_is_enable != 1 || R->km_is_turn_end != 0)
            continue;
        // The search serves only to learn whether an opponent is left; the id it picks is not
        // stored. Standing to the left of the ||, it runs even when a side is beaten, refilling
        // the union list and drawing a random number whenever that list is not empty. Swapping the
        // two tests would skip those draws.
        if (BattleUnion_ReSearchTargetUnion(Union) == -1 || Dead > 0)
        {
            R->km_is_turn_end = 1;
            continue;
        }
        // On 0 the lock-up check below is skipped and the union keeps its turn.
        if (LogicCommon_Think_PreMoveCheck(Union) == 0)
            continue;
        // Read only after the AI check, which may have planned a new command; a copy taken before
        // that call could be out of date.
        const int32 Command = R->km_command;
        Battle_Assert(Command >= 0, "Invalid Command Detected.(Premove -> UnionIdx = %d)\n", Union);
        // For a negative command, reported just above, this gives nullptr and the lock-ups stay.
        const FBattleCommandRow* Row = _CommandRow(Command);
        if (Row && Row->km_lost_lockup != 0)
            BattleUnion_ReleaseLockup2(Union);
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnion_ReSearchTargetUnionAll, 0)

int32 BattleUnion_IsLostTarget(int32 Union)
{
    const FUnionBattleRow* R = BattleUnion_FindRow(Union);
    if (!R || R->km_is_enable == 0)
        return 0;
    // The main target is checked first, then the sub target, and one lost target is enough for a
    // 1. A negative main target ends the loop, so a sub target without a main one is not looked at
    // and the answer is 0.
    for (const int32 Checked : {int32(R->km_target_union_id), int32(R->km_sub_target_union_id)})
    {
        if (Checked < 0)
            break;
        if (!_IsEnabled(Checked) || BattleUnion_IsBadStatus_Dead(Checked) != 0 ||
            BattleUnion_CheckUnitExist(Checked) == 0)
            return 1;
    }
    return 0;
}
BATTLE_FUNCTION(BattleUnion_IsLostTarget, 1)

int32 BattleUnion_GetLogicTargetUnion(int32 Union)
{
    const int32 Leader = BattleUnion_ReadField<&FUnionBattleRow::km_unit_id0>(Union);
    if (!BattleUnit_IsEnable(Leader))
    {
        Battle_Trace(0, 0,
                     "     BattleUnion_GetLogicTargetUnion : leader unit is not enable,  set anmoku LTU.\n");
        return DefaultLogicTargetUnion;
    }
    // The leader's id alone decides which source is asked: ids from PLAYER_UNIT_COUNT up are
    // monsters.
    const int32 Rule = Leader >= PLAYER_UNIT_COUNT ? BattleUnit_GetLogicTargetUnionMONS(Leader)
                                                   : BattleUnit_GetLogicTargetUnionPC(Leader);
    // -1 stands for no rule at this step and passes the choice on. A source value of -1 with a
    // class value of 4 gives 4; if both are -1, the default rule 1 is used.
    if (Rule != -1)
        return Rule;
    const FUnitClassRow* Class = BattleUnitSource_ClassRow(Leader);
    if (Class && Class->km_ltuo != -1)
        return Class->km_ltuo;
    Battle_Trace(0, 0, "     BattleUnion_GetLogicTargetUnion : can not find LTUo, set anmoku LTU.\n");
    return DefaultLogicTargetUnion;
}
BATTLE_FUNCTION(BattleUnion_GetLogicTargetUnion, 1)

namespace
{
// The leader's special logic target from its monster or party source row, or
// -1 when the union may not offer one.
int32 _SpecialLogicTarget(int32 Union, int32 (*Monster)(int32), int32 (*Pc)(int32))
{
    const int32 Leader = BattleUnion_ReadField<&FUnionBattleRow::km_unit_id0>(Union);
    if (!BattleUnit_IsEnable(Leader))
        return -1;
    // Tested before the leader's source row is asked, so a blocked union gives -1 whatever that
    // row holds.
    for (int32 Status : NoSpecialStatuses)
        if (_Holds(Union, Status))
            return -1;
    if (BattleUnit_IsBadStatus_NoThink(Leader) != 0)
        return -1;
    // The caller hands in the matching pair of readers, so the tests above are shared by the pre
    // and post sequences.
    return Leader >= PLAYER_UNIT_COUNT ? Monster(Leader) : Pc(Leader);
}
} // namespace

int32 BattleUnion_GetPreSPLogicTargetUnion(int32 Union)
{
    return _SpecialLogicTarget(Union, BattleUnit_GetPreSPLogicTargetUnionMONS,
                               BattleUnit_GetPreSPLogicTargetUnionPC);
}
BATTLE_FUNCTION(BattleUnion_GetPreSPLogicTargetUnion, 1)

int32 BattleUnion_GetPostSPLogicTargetUnion(int32 Union)
{
    return _SpecialLogicTarget(Union, BattleUnit_GetPostSPLogicTargetUnionMONS,
                               BattleUnit_GetPostSPLogicTargetUnionPC);
}
BATTLE_FUNCTION(BattleUnion_GetPostSPLogicTargetUnion, 1)

int32 BattleUnion_CheckPrePostSequence(int32 bPre)
{
    const int32 SequenceType = bPre ? 1 : 2;
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        const FUnionBattleRow* R = BattleUnion_FindRow(Union);
        if (!R || R->km_is_enable != 1 || _Holds(Union, StatusDead) || _Holds(Union, StatusEscaped))
            continue;
        const int32 Done = bPre ? R->km_is_pre_turn_end : R->km_is_post_turn_end;
        const int32 Command = bPre ? R->km_pre_command : R->km_post_command;
        // The AI check stands last and is called only for a union with a command still to run; its
        // -1 passes the union over and the search goes on. Nothing is marked here, so the same
        // union comes back on the next call until its done flag is set, its command is cleared or
        // the AI check drops it.
        if (Done == 0 && Command != -1 && LogicCommon_ThinkSPSEQ_CheckBeforeMake(Union, SequenceType) != -1)
            return Union;
    }
    return -1;
}
BATTLE_FUNCTION(BattleUnion_CheckPrePostSequence, 1)
