// AI logic arrays and status reservations.
#include "Development/Src/QuorGame/Battle/AI/LogicArray.h"

#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleActionStatus.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleMainWork.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionCommand.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitCommand.h"

namespace
{
// Marks, as bits inside the logic arrays of unions and units, the statuses that planned actions
// will give or release. Four FReservation tables say where each pair of words lies and which
// status query fills it, and one set of helpers clears, tests, reserves and cancels for all four
// through a macro. LogicArray_STReservationAll and LogicArray_STCancelAll apply one action to the
// target unit and its union together. A cancel flips bits, so it has to follow one reservation of
// the same action on the same target.
constexpr int32 LogicArrayCount = 16;
// Lies just past the unit's reservation words (entries 2 to 5), so the Clear functions leave it
// alone.
constexpr int32 UnitResetEntry = 6;
constexpr int32 ReviveAttrRow = 17;

// Where a kind of record keeps one pair of reservation words, and which of the
// action's statuses go into it.
struct FReservation
{
    // Get and Set must address the same kind of record; Index is then a union or a unit
    // accordingly.
    int32 (*Get)(int32 Index, int32 Entry);
    int32 (*Set)(int32 Index, int32 Entry, int32 Value);
    // First of two neighbouring entries: statuses 0-30 go into FirstEntry, 32-62 into FirstEntry +
    // 1.
    int32 FirstEntry;
    // A status is taken only when this answers exactly 1.
    int32 (*Names)(int32 Action, int32 Status);
};

// The union pairs take entries 0-1 and 2-3. Pairs of one record must not overlap, and entry 6 of
// the union's array is a counter in LogicBookkeeping.
constexpr FReservation UnionSet{BattleUnion_GetLogicArray, BattleUnion_SetLogicArray, 0,
                                L_BattleStatus_GetStatusSet2Union};
constexpr FReservation UnionReset{BattleUnion_GetLogicArray, BattleUnion_SetLogicArray, 2,
                                  L_BattleStatus_GetStatusReset2Union};
// The unit pairs take entries 2-3 and 4-5; LogicBookkeeping keeps action attribute masks in
// entries 0 and 1 of the unit's array.
constexpr FReservation UnitSet{BattleUnit_GetLogicArray, BattleUnit_SetLogicArray, 2,
                               L_BattleStatus_GetStatusSet2Unit};
constexpr FReservation UnitReset{BattleUnit_GetLogicArray, BattleUnit_SetLogicArray, 4,
                                 L_BattleStatus_GetStatusReset2Unit};

// Leaves out bit 31 of each word, the sign bit, so a word built up from zero does not turn
// negative. The lower bound also keeps the division and shift in _IsReserved valid: status -1 is
// simply answered as not reserved.
bool _Reservable(int32 Status)
{
    return Status >= 0 && Status < 64 && Status % 32 != 31;
}

// Touches just its own two entries, whereas the AllReset functions wipe all 16.
int32 _Clear(const FReservation& R, int32 Index)
{
    R.Set(Index, R.FirstEntry, 0);
    R.Set(Index, R.FirstEntry + 1, 0);
    return -1;
}

int32 _IsReserved(const FReservation& R, int32 Index, int32 Status)
{
    if (!_Reservable(Status))
        return 0;
    // Status 37 in UnitReset is bit 5 (37 % 32) of entry 5 (4 + 37 / 32). The unsigned cast makes
    // the right shift bring in zeros.
    const uint32 Word = uint32(R.Get(Index, R.FirstEntry + Status / 32));
    return int32((Word >> (Status % 32)) & 1u);
}

// Combine is OR for a reservation, XOR for a cancel.
template <class FCombine> int32 _Apply(const FReservation& R, int32 Index, int32 Action, FCombine Combine)
{
    if (Action < 0)
        return -1;
    // Both masks are collected before a word is written: an action that names statuses 3 and 40
    // gives Bits {8, 256}. A zero mask leaves its word as it was under OR and XOR alike.
    uint32 Bits[2] = {0, 0};
    for (int32 Status = 0; Status < 64; ++Status)
        if (_Reservable(Status) && R.Names(Action, Status) == 1)
            Bits[Status / 32] |= 1u << (Status % 32);
    for (int32 Word = 0; Word < 2; ++Word)
    {
        const uint32 Old = uint32(R.Get(Index, R.FirstEntry + Word));
        R.Set(Index, R.FirstEntry + Word, int32(Combine(Old, Bits[Word])));
    }
    return -1;
}

int32 _Reserve(const FReservation& R, int32 Index, int32 Action)
{
    return _Apply(R, Index, Action, [](uint32 A, uint32 B) { return A | B; });
}

// XOR does not count reservations. If two actions both name status 3, the bit is set once, the
// first cancel clears it and the second sets it again.
int32 _Cancel(const FReservation& R, int32 Index, int32 Action)
{
    return _Apply(R, Index, Action, [](uint32 A, uint32 B) { return A ^ B; });
}
// Apply to the set and release words of the target's union and of the target.
void _ForTargetAndUnion(int32 (*Apply)(const FReservation&, int32, int32), int32 TargetUnit, int32 Action)
{
    // Units are numbered union by union, so the division gives the target's union. The target is
    // not checked here; LogicCommon_UnitSequenceEnd2 rules out a negative one before it cancels.
    const int32 Union = TargetUnit / UNION_SLOT_COUNT;
    Apply(UnionSet, Union, Action);
    Apply(UnionReset, Union, Action);
    Apply(UnitSet, TargetUnit, Action);
    Apply(UnitReset, TargetUnit, Action);
}
} // namespace

int32 LogicArrayMain_AllReset()
{
    for (int32 I = 0; I < LogicArrayCount; ++I)
        BattleMain_SetLogicArray(I, 0);
    return -1;
}
BATTLE_FUNCTION(LogicArrayMain_AllReset, 0)

int32 LogicArrayUnion_AllReset(int32 Union)
{
    // Besides the reservations in entries 0-3 this wipes the hell gate count that LogicBookkeeping
    // keeps in entry 6.
    for (int32 I = 0; I < LogicArrayCount; ++I)
        BattleUnion_SetLogicArray(Union, I, 0);
    return -1;
}
BATTLE_FUNCTION(LogicArrayUnion_AllReset, 1)

int32 LogicArrayUnit_AllReset(int32 Unit)
{
    for (int32 I = 0; I < LogicArrayCount; ++I)
        BattleUnit_SetLogicArray(Unit, I, 0);
    // Has to follow the loop, which covers this entry too and would put it back to 0.
    BattleUnit_SetLogicArray(Unit, UnitResetEntry, -1);
    return -1;
}
BATTLE_FUNCTION(LogicArrayUnit_AllReset, 1)

#define VDK_LOGIC_RESERVATIONS(X)                                                                            \
    X(LogicArrayUnion_STSet, UnionSet)                                                                       \
    X(LogicArrayUnion_STReset, UnionReset)                                                                   \
    X(LogicArrayUnit_STSet, UnitSet)                                                                         \
    X(LogicArrayUnit_STReset, UnitReset)

#define VDK_LOGIC_RESERVATION_DEFINE(Prefix, Words)                                                          \
    int32 Prefix##_Clear(int32 Index)                                                                        \
    {                                                                                                        \
        return _Clear(Words, Index);                                                                         \
    }                                                                                                        \
    BATTLE_FUNCTION(Prefix##_Clear, 1)                                                                       \
    int32 Prefix##_IsReserved(int32 Index, int32 Status)                                                     \
    {                                                                                                        \
        return _IsReserved(Words, Index, Status);                                                            \
    }                                                                                                        \
    BATTLE_FUNCTION(Prefix##_IsReserved, 2)                                                                  \
    int32 Prefix##_Reservation(int32 Index, int32 Action)                                                    \
    {                                                                                                        \
        return _Reserve(Words, Index, Action);                                                               \
    }                                                                                                        \
    BATTLE_FUNCTION(Prefix##_Reservation, 2)                                                                 \
    int32 Prefix##_Cancel(int32 Index, int32 Action)                                                         \
    {                                                                                                        \
        return _Cancel(Words, Index, Action);                                                                \
    }                                                                                                        \
    BATTLE_FUNCTION(Prefix##_Cancel, 2)

VDK_LOGIC_RESERVATIONS(VDK_LOGIC_RESERVATION_DEFINE)

int32 LogicArray_STReservationAll(int32 TargetUnit, int32 Action)
{
    if (Action < 0)
        return -1;
    _ForTargetAndUnion(_Reserve, TargetUnit, Action);
    // For the other units just the release words are marked: the union's words were done above,
    // and the statuses the action gives stay with the target.
    if (L_BattleActionData_IsAttrXX(Action, ReviveAttrRow) != 1)
        return -1;
    const int32 Union = TargetUnit / UNION_SLOT_COUNT;
    for (int32 Slot = 0; Slot < UNION_SLOT_COUNT; ++Slot)
    {
        // The answer is used as a unit id, and a negative one means a slot to pass over. The
        // target is skipped because its release words already hold these bits.
        const int32 Other = BattleUnion_IsUnitEnableDirect(Union, Slot);
        if (Other >= 0 && Other != TargetUnit)
            LogicArrayUnit_STReset_Reservation(Other, Action);
    }
    return -1;
}
BATTLE_FUNCTION(LogicArray_STReservationAll, 2)

int32 LogicArray_STCancelAll(int32 TargetUnit, int32 Action)
{
    // The same four word pairs as in the reservation, with XOR. Marks that a revive left on other
    // units stay until a Clear or an AllReset removes them.
    if (Action >= 0)
        _ForTargetAndUnion(_Cancel, TargetUnit, Action);
    return -1;
}
BATTLE_FUNCTION(LogicArray_STCancelAll, 2)

int32 LogicArray_STReserve_AllClear()
{
    // Goes pair by pair instead of through AllReset, which would also lose the other entries, such
    // as the union's counter in entry 6.
    for (int32 Union = 0; Union < BATTLE_UNION_COUNT; ++Union)
    {
        LogicArrayUnion_STSet_Clear(Union);
        LogicArrayUnion_STReset_Clear(Union);
    }
    for (int32 Unit = 0; Unit < BATTLE_UNIT_COUNT; ++Unit)
    {
        LogicArrayUnit_STSet_Clear(Unit);
        LogicArrayUnit_STReset_Clear(Unit);
    }
    return -1;
}
BATTLE_FUNCTION(LogicArray_STReserve_AllClear, 0)
