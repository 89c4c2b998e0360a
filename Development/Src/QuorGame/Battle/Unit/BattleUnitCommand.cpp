/*
 * Keeps a unit's command, target, AI work and targeted-count members in its battle row, and reads
 * default rules and usable actions from source tables. Each call looks the row up again by unit
 * number, so no row pointer outlives a call and the rows are the only state shared between
 * functions. Most functions are stamped out of X-macro lists, here and in the header, over a few
 * small helpers that take a pointer to member. Writers return -1 whether or not they wrote, so a
 * caller can't learn of a missing row from them. Order matters for the copies: they take what the
 * source member holds at the moment of the call.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitSource.h"

#include <iterator>

namespace
{
// Ceiling of the targeted count: a count of 79 still rises to 80, and a further increase leaves it
// at 80.
constexpr int32 TargetedCountLimit = 80;
// Bits 0-30 are open to the bit operations, which leaves the sign bit of the 32-bit word out of
// their reach.
constexpr int32 WorkBitCount = 31;
// Bounds the index into km_action. It is written by hand rather than taken from the array, so it
// must never exceed that array's length.
constexpr int32 UsableActionCount = 200;

// The unit's row, or nullptr for an index outside the record.
FUnitBattleRow* _Row(int32 Unit)
{
    // Takes the unit number as the row index. Callers have to test the result, since nullptr is
    // the normal answer for a number outside the record.
    return BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
}

// The row of a unit of 0-79 after the enabled check of a checked field,
// which reports Text unless the unit is enabled.
FUnitBattleRow* _CheckedRow(int32 Unit, const char* Text)
{
    // The report does not end the call: a disabled unit such as 12 is reported and its row is
    // still returned, so reads and writes on it go through. The range test that follows is what
    // yields nullptr, for example for unit 80.
    if (!BattleUnit_IsEnable(Unit))
        Battle_Assert(0, Text, Unit);
    return Unit >= 0 && Unit < BATTLE_UNIT_COUNT ? _Row(Unit) : nullptr;
}

// Takes the row as found, null included, so that lookups can be nested straight into the call. A
// result of -1 can mean a missing row or a stored -1; the two look alike to the caller.
int32 _Get(const FUnitBattleRow* R, s_short FUnitBattleRow::*Member)
{
    return R ? int32(R->*Member) : -1;
}
void _Set(FUnitBattleRow* R, s_short FUnitBattleRow::*Member, int32 Value)
{
    // A null row makes this a silent no-op. The value is narrowed to s_short without a check, so a
    // number beyond that type's range is not kept as given.
    if (R)
        R->*Member = s_short(Value);
}

// Work bit operations on a 32-bit word of the row.
bool _BitInRange(int32 Bit)
{
    if (Bit >= 0 && Bit < WorkBitCount)
        return true;
    // Reported without a unit number because only the bit is known here. Callers still have to act
    // on the false result, since this function does not stop them.
    Battle_Assert(0, "BIT ctrl overflow detected.\n");
    return false;
}
int32 _BitCheck(int32 Unit, int32 Bit, s_int FUnitBattleRow::*Word)
{
    const FUnitBattleRow* R = _Row(Unit);
    // The bit is tested before the row, so a bad bit is reported even when the unit has no row. A
    // missing row alone gives 0 with no report.
    if (!_BitInRange(Bit) || !R)
        return 0;
    // Shifting as unsigned keeps the sign out of the result. With a word of 5 (binary 101), bit 2
    // gives 5 >> 2 = 1 and so 1, while bit 1 gives 2, whose lowest bit is 0.
    return int32((uint32(R->*Word) >> Bit) & 1u);
}
int32 _BitSet(int32 Unit, int32 Bit, s_int FUnitBattleRow::*Word, bool bOn)
{
    FUnitBattleRow* R = _Row(Unit);
    // This range check must precede the shift below, which is undefined in C++ for a negative
    // count or one of 32 and more. As in the check, a bad bit is reported even without a row.
    if (_BitInRange(Bit) && R)
    {
        const uint32 Mask = 1u << Bit;
        // The other bits survive either way: setting bit 1 in a word of 5 gives 5 | 2 = 7, and
        // clearing it again gives 7 & ~2 = 5.
        R->*Word = s_int(bOn ? uint32(R->*Word) | Mask : uint32(R->*Word) & ~Mask);
    }
    return -1;
}
// Zeroes the whole word, so bit 31, which the single-bit operations refuse, is cleared here too.
int32 _BitClear(int32 Unit, s_int FUnitBattleRow::*Word)
{
    if (FUnitBattleRow* R = _Row(Unit))
        R->*Word = 0;
    return -1;
}

// Sources of the copies.
struct FMember
{
    // Copy source that reads one member of the same row. Widening to int32 gives the three sources
    // a common result type, which _Copy narrows again on storing.
    s_short FUnitBattleRow::*Field;
    int32 operator()(const FUnitBattleRow& R) const { return R.*Field; }
};
// Ignores the row and yields -1, which turns a clear into an ordinary copy of "none".
struct FNone
{
    int32 operator()(const FUnitBattleRow&) const { return -1; }
};
// The union of the unit the field holds; none stays none rather than
// becoming union 0.
struct FUnionOf
{
    s_short FUnitBattleRow::*Field;
    int32 operator()(const FUnitBattleRow& R) const
    {
        // Read into a local so that the sign is tested before the unit-to-union conversion, which
        // then sees only numbers of 0 and above.
        const int32 Held = R.*Field;
        return Held < 0 ? -1 : BattleRecord_UnionOfUnit(Held);
    }
};
// Source is any callable that takes the row and gives an int32. It and the destination belong to
// the same row, and it is evaluated before the store. Callers must therefore copy before the
// source member is overwritten: the last command has to be saved before a new one is set, and the
// temp members filled before a FromTemp copy.
template <class Source> int32 _Copy(int32 Unit, s_short FUnitBattleRow::*Destination, Source From)
{
    if (FUnitBattleRow* R = _Row(Unit))
        R->*Destination = s_short(From(*R));
    return -1;
}
} // namespace

// Checked fields, X(name, member); each reports with its own name.
#define VDK_UNIT_CHECKED_GETTERS(X)                                                                          \
    X(BattleUnit_GetCommand_Direct, km_command)                                                              \
    X(BattleUnit_GetTargetUnion_Direct, km_target_union)                                                     \
    X(BattleUnit_GetTargetUnit_Direct, km_target_unit)
// The unit target is absent from this list because its setter also raises a count on another row;
// it is written out by hand further down.
#define VDK_UNIT_CHECKED_SETTERS(X)                                                                          \
    X(BattleUnit_SetCommand_Direct, km_command)                                                              \
    X(BattleUnit_SetTargetUnion_Direct, km_target_union)
// Joins the function's name to the message at compile time, giving one literal format string. Its
// %d is filled with the unit number in _CheckedRow, so the text must keep exactly one integer
// placeholder.
#define VDK_UNIT_CHECKED_TEXT(Name) #Name " : DAMEPO SLabel_sUNIT_BATTLE_WORK = %d\n"
// The generated body chains the checked lookup into _Get, so a unit outside 0-79 is reported by
// the check and then read as -1. The number given to BATTLE_FUNCTION has to match the parameter
// count, here 1.
#define VDK_UNIT_CHECKED_GETTER_DEFINE(Name, Field)                                                          \
    int32 Name(int32 Unit)                                                                                   \
    {                                                                                                        \
        return _Get(_CheckedRow(Unit, VDK_UNIT_CHECKED_TEXT(Name)), &FUnitBattleRow::Field);                 \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
// Same chain with _Set. The returned -1 is fixed and says nothing about whether the value was
// stored.
#define VDK_UNIT_CHECKED_SETTER_DEFINE(Name, Field)                                                          \
    int32 Name(int32 Unit, int32 Value)                                                                      \
    {                                                                                                        \
        _Set(_CheckedRow(Unit, VDK_UNIT_CHECKED_TEXT(Name)), &FUnitBattleRow::Field, Value);                 \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 2)
// Adding a checked field takes a line in one of the lists above plus a declaration in the header,
// which does not generate these.
VDK_UNIT_CHECKED_GETTERS(VDK_UNIT_CHECKED_GETTER_DEFINE)
VDK_UNIT_CHECKED_SETTERS(VDK_UNIT_CHECKED_SETTER_DEFINE)

int32 BattleUnit_SetTargetUnit_Direct(int32 Unit, int32 Target)
{
    // The name is spelled out for the report because this function doesn't come from the setter
    // macro. A disabled unit passes on to the write; only a number outside 0-79 leaves early.
    FUnitBattleRow* R = _CheckedRow(Unit, VDK_UNIT_CHECKED_TEXT(BattleUnit_SetTargetUnit_Direct));
    if (!R)
        return -1;
    // Target is stored as given, before it is examined, so -1 or a disabled unit can be written as
    // the target. The check that follows governs the count, not this store.
    R->km_target_unit = s_short(Target);
    // A unit aiming at itself is not counted. The count follows calls, not distinct attackers:
    // setting unit 5 as the target twice adds 2 to its count, and the count of the target held
    // before is left as it was.
    if (Target != Unit && BattleUnit_IsEnable(Target))
        BattleUnit_IncreaseTargetedCount(Target);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_SetTargetUnit_Direct, 2)

#define VDK_UNIT_COMMAND_DEFINE_GETTER(Name, Field)                                                          \
    int32 Name(int32 Unit)                                                                                   \
    {                                                                                                        \
        const FUnitBattleRow* R = _Row(Unit);                                                                \
        return R ? int32(R->Field) : -1;                                                                     \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
#define VDK_UNIT_COMMAND_DEFINE_SETTER(Name, Field)                                                          \
    int32 Name(int32 Unit, int32 Value)                                                                      \
    {                                                                                                        \
        _Set(_Row(Unit), &FUnitBattleRow::Field, Value);                                                     \
        return -1;                                                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 2)
#define VDK_UNIT_COMMAND_DEFINE_COPY(Name, Destination, Source)                                              \
    int32 Name(int32 Unit)                                                                                   \
    {                                                                                                        \
        return _Copy(Unit, &FUnitBattleRow::Destination, Source);                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
#define Member(Field)                                                                                        \
    FMember                                                                                                  \
    {                                                                                                        \
        &FUnitBattleRow::Field                                                                               \
    }
#define None()                                                                                               \
    FNone {}
#define UnionOf(Field)                                                                                       \
    FUnionOf                                                                                                 \
    {                                                                                                        \
        &FUnitBattleRow::Field                                                                               \
    }
VDK_UNIT_COMMAND_GETTERS(VDK_UNIT_COMMAND_DEFINE_GETTER)
VDK_UNIT_COMMAND_SETTERS(VDK_UNIT_COMMAND_DEFINE_SETTER)
VDK_UNIT_COMMAND_COPIES(VDK_UNIT_COMMAND_DEFINE_COPY)
#undef Member
#undef None
#undef UnionOf

// The work bit operations of a word: X(prefix, member) defines prefix_bCheck,
// prefix_bOn, prefix_bOff and prefix_Clear.
#define VDK_UNIT_WORK_WORDS(X)                                                                               \
    X(BattleUnit_CommandInfo, km_command_info)                                                               \
    X(BattleUnit_LogicFlag, km_logic_flag)
#define VDK_UNIT_WORK_WORD_DEFINE(Prefix, Field)                                                             \
    int32 Prefix##_bCheck(int32 Unit, int32 Bit)                                                             \
    {                                                                                                        \
        return _BitCheck(Unit, Bit, &FUnitBattleRow::Field);                                                 \
    }                                                                                                        \
    BATTLE_FUNCTION(Prefix##_bCheck, 2)                                                                      \
    int32 Prefix##_bOn(int32 Unit, int32 Bit)                                                                \
    {                                                                                                        \
        return _BitSet(Unit, Bit, &FUnitBattleRow::Field, true);                                             \
    }                                                                                                        \
    BATTLE_FUNCTION(Prefix##_bOn, 2)                                                                         \
    int32 Prefix##_bOff(int32 Unit, int32 Bit)                                                               \
    {                                                                                                        \
        return _BitSet(Unit, Bit, &FUnitBattleRow::Field, false);                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(Prefix##_bOff, 2)                                                                        \
    int32 Prefix##_Clear(int32 Unit)                                                                         \
    {                                                                                                        \
        return _BitClear(Unit, &FUnitBattleRow::Field);                                                      \
    }                                                                                                        \
    BATTLE_FUNCTION(Prefix##_Clear, 1)
VDK_UNIT_WORK_WORDS(VDK_UNIT_WORK_WORD_DEFINE)

namespace
{
// The logic_array entry, or nullptr (reported) for an index outside 0-15.
s_int* _LogicArrayEntry(int32 Unit, int32 Index)
{
    // A missing row gives nullptr silently; the report below is kept for a bad index on a row that
    // exists.
    FUnitBattleRow* R = _Row(Unit);
    if (!R)
        return nullptr;
    // The bound comes from the array itself, so it follows a change of the array's length. The
    // cast keeps the comparison signed.
    if (Index < 0 || Index >= int32(std::size(R->km_logic_array)))
    {
        Battle_Assert(0, "Invalid logic_array index detected.(unitIdx = %d, index = %d)\n", Unit, Index);
        return nullptr;
    }
    // Points into the live row, so a write through it changes the record directly.
    return &R->km_logic_array[Index];
}
} // namespace

int32 BattleUnit_GetLogicArray(int32 Unit, int32 Index)
{
    // The fallback here is 0, not the -1 of the plain getters, so a missing row or bad index reads
    // like an entry that holds 0.
    const s_int* Entry = _LogicArrayEntry(Unit, Index);
    return Entry ? *Entry : 0;
}
BATTLE_FUNCTION(BattleUnit_GetLogicArray, 2)

int32 BattleUnit_SetLogicArray(int32 Unit, int32 Index, int32 Value)
{
    // Value goes in at full s_int width, unlike the command and target setters, which narrow to
    // s_short.
    if (s_int* Entry = _LogicArrayEntry(Unit, Index))
        *Entry = Value;
    return -1;
}
BATTLE_FUNCTION(BattleUnit_SetLogicArray, 3)

int32 BattleUnit_IncreaseTargetedCount(int32 Unit)
{
    FUnitBattleRow* R = _Row(Unit);
    // Saturates quietly at the limit. An increase dropped at 80 is not remembered, so later
    // decreases count down from 80.
    if (R && R->km_targeted_count < TargetedCountLimit)
        ++R->km_targeted_count;
    return -1;
}
BATTLE_FUNCTION(BattleUnit_IncreaseTargetedCount, 1)

int32 BattleUnit_DecreaseTargetedCount(int32 Unit)
{
    FUnitBattleRow* R = _Row(Unit);
    // The test keeps the count from going below 0, so a decrease without a matching increase does
    // no harm to later counting: 0 stays 0 and the next increase gives 1.
    if (R && R->km_targeted_count > 0)
        --R->km_targeted_count;
    return -1;
}
BATTLE_FUNCTION(BattleUnit_DecreaseTargetedCount, 1)

int32 BattleUnit_ClearTargetedCount(int32 Unit)
{
    // Needs just a row, not an enabled unit, so a disabled unit's count can be cleared by naming
    // it.
    if (FUnitBattleRow* R = _Row(Unit))
        R->km_targeted_count = 0;
    return -1;
}
BATTLE_FUNCTION(BattleUnit_ClearTargetedCount, 1)

int32 BattleUnit_ClearTargetedCount_All()
{
    // Disabled units are passed over and keep whatever count they had, which is still there if
    // they are enabled later.
    for (int32 Unit = 0; Unit < BATTLE_UNIT_COUNT; ++Unit)
        if (BattleUnit_IsEnable(Unit))
            BattleUnit_ClearTargetedCount(Unit);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_ClearTargetedCount_All, 0)

// Default AI rules of the source rows: X(name, row kind, member).
#define VDK_UNIT_SOURCE_RULES(X)                                                                             \
    X(BattleUnit_GetLogicTargetUnionMONS, Monster, km_logic_target_union)                                    \
    X(BattleUnit_GetLogicTargetUnitMONS, Monster, km_logic_target_unit)                                      \
    X(BattleUnit_GetPreSPLogicTargetUnionMONS, Monster, km_pre_sp_logic_target_union)                        \
    X(BattleUnit_GetPostSPLogicTargetUnionMONS, Monster, km_post_sp_logic_target_union)                      \
    X(BattleUnit_GetActionPackIdMONS, Monster, km_action_pack[0])                                            \
    X(BattleUnit_GetLogicTargetUnionPC, Pc, km_logic_target_union)                                           \
    X(BattleUnit_GetLogicTargetUnitPC, Pc, km_logic_target_unit)                                             \
    X(BattleUnit_GetPreSPLogicTargetUnionPC, Pc, km_pre_sp_logic_target_union)                               \
    X(BattleUnit_GetPostSPLogicTargetUnionPC, Pc, km_post_sp_logic_target_union)
#define VDK_UNIT_SOURCE_RULE_DEFINE(Name, Kind, Field)                                                       \
    int32 Name(int32 Unit)                                                                                   \
    {                                                                                                        \
        const auto* Source = BattleUnitSource_##Kind##Row(Unit);                                             \
        return Source ? int32(Source->Field) : -1;                                                           \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
VDK_UNIT_SOURCE_RULES(VDK_UNIT_SOURCE_RULE_DEFINE)

int32 BattleUnit_GetLogicTargetUnit(int32 Unit)
{
    // The unit number alone picks the table: with 40 party units, unit 45 reads its monster row
    // and unit 3 its party row.
    const int32 Rule = Unit >= PLAYER_UNIT_COUNT ? BattleUnit_GetLogicTargetUnitMONS(Unit)
                                                 : BattleUnit_GetLogicTargetUnitPC(Unit);
    // The source getters give -1 both for a stored -1 and for a source row that was not found, so
    // either case goes on to the class rule. Any other value, 0 included, wins over the class.
    if (Rule != -1)
        return Rule;
    const FUnitClassRow* Class = BattleUnitSource_ClassRow(Unit);
    return Class ? int32(Class->km_ltu) : -1;
}
BATTLE_FUNCTION(BattleUnit_GetLogicTargetUnit, 1)

int32 BattleUnit_GetUsableActionPC(int32 Unit, int32 Index)
{
    // Follows a chain of lookups: battle row, party record by km_id_pc, usable list by
    // km_skill_usable, then the entry. Each step needs the id found by the one before, so the
    // order can't change.
    const FUnitBattleRow* R = _Row(Unit);
    if (!R)
        return -1;
    const FUnitParamRow* Param = BattleRecord_FindRow<FUnitParamRow>(PLANDTID_t_unit_param, R->km_id_pc);
    if (!Param)
    {
        // The id is reported next to the unit because it is the key that failed; the unit's own
        // row was found.
        Battle_Assert(0, "Invalid id_pc detected.(unitIdx = %d, id_pc = %d)\n", Unit, int32(R->km_id_pc));
        return -1;
    }
    // A negative list number means the record has no usable actions. That is an ordinary answer
    // and gives -1 with no report, whereas a number that names no row is reported below.
    const int32 List = Param->km_skill_usable;
    if (List < 0)
        return -1;
    const auto* Usable =
        BattleRecord_FindRow<FQuorPlanDatat_unit_skill_usableSt>(PLANDTID_t_unit_skill_usable, List);
    if (!Usable)
    {
        Battle_Assert(0, "Invalid skill_usable detected.(unitIdx = %d, skill_usable = %d)\n", Unit, List);
        return -1;
    }
    // Tested last, so a bad id or list is reported ahead of a bad index, and a record without a
    // list gives -1 for any index without a report. It must stay before the array access below.
    if (Index < 0 || Index >= UsableActionCount)
    {
        Battle_Assert(0, "Invalid usable action index detected.(unitIdx = %d, index = %d)\n", Unit, Index);
        return -1;
    }
    // The entry is returned as stored, with no test of whether it names an action.
    return Usable->km_action[Index];
}
BATTLE_FUNCTION(BattleUnit_GetUsableActionPC, 2)
