/*
 * Stores impression ids in a unit's battle row and answers sums and matches over the rows those
 * ids name. The sums and keyed tests share one walk, which finds the unit's row on each call,
 * skips empty slots and asks BtlImpress_GetParam for a field by its code. The plain id test
 * compares the held ids directly and reads no field. Nothing is cached here, so a slot just
 * written counts in the next query. The keyed functions at the end come from macro lists that pair
 * a function name with the codes it uses.
 */
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitImpress.h"

#include "Development/Src/QuorGame/Battle/Unit/BattleImpressParam.h"
#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Platform/Core/WrapMath.h"

#include <array>
#include <cstring>
#include <iterator>

namespace
{
// Parameter codes of the fields the tests compare, and of their values.
constexpr int32 CodeSpBreedCategory = 3000;
// A row's value code belongs to the key code before it: 3001 is summed only where 3000 matched,
// and 3101 only where 3100 matched.
constexpr int32 CodeSpBreedCategoryNum = 3001;
constexpr int32 CodeSpBreed = 3100;
constexpr int32 CodeSpBreedNum = 3101;
constexpr int32 CodeRepealUnitStatus = 9001;
constexpr int32 CodeRepealUnionStatus = 9101;

// Ties the slot count to the array in the record. The loops below index up to the count minus one,
// so a record with another length has to stop the build.
static_assert(std::size(decltype(FUnitBattleRow::km_add_impress){}) == UNIT_IMPRESS_SLOT_COUNT);

// Null when the unit has no row. Each caller here checks for it and answers its neutral value: 0
// for sums and tests, -1 for slot access.
FUnitBattleRow* _Row(int32 Unit)
{
    return BattleRecord_FindRow<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit);
}

// Has to pass before km_add_impress is indexed with a caller's slot: 0 and 10 pass, -1 and 11 do
// not.
bool _SlotInRange(int32 Slot)
{
    return Slot >= 0 && Slot < UNIT_IMPRESS_SLOT_COUNT;
}

// Most units carry no impression: every slot -1 (all bits set), told by
// comparing the slots as a whole.
bool _AllSlotsEmpty(const FUnitBattleRow& R)
{
    static constexpr auto Empty = []
    {
        std::array<s_short, UNIT_IMPRESS_SLOT_COUNT> Slots{};
        Slots.fill(-1);
        return Slots;
    }();
    // memcmp reads sizeof(Empty) bytes from the record, so both arrays must have the same size, or
    // it would compare too little or read past the field.
    static_assert(sizeof(Empty) == sizeof(R.km_add_impress));
    return std::memcmp(R.km_add_impress, Empty.data(), sizeof(Empty)) == 0;
}

// Calls Visit(impression) for each filled slot of First..Last in order until
// it answers true; true when it did.
template <class F> bool _ForEachImpress(int32 Unit, int32 First, int32 Last, F Visit)
{
    const FUnitBattleRow* R = _Row(Unit);
    // A missing row and a unit without impressions both end here, before any parameter lookup.
    if (!R || _AllSlotsEmpty(*R))
        return false;
    // Last is included and neither bound is checked, so callers must pass slots within 0-10.
    for (int32 Slot = First; Slot <= Last; ++Slot)
    {
        // Widening keeps the sign, so an empty slot is still -1 in the comparison below.
        const int32 Impress = R->km_add_impress[Slot];
        if (Impress != -1 && Visit(Impress))
            return true;
    }
    return false;
}

int32 _SumOver(int32 Unit, int32 First, int32 Last, int32 Code)
{
    int32 Sum = 0;
    _ForEachImpress(Unit, First, Last,
                    [&](int32 Impress)
                    {
                        // The visitor answers false each time so that the walk reaches every
                        // filled slot. An id held in two slots is added twice.
                        Sum = appWrapAdd(Sum, BtlImpress_GetParam(Impress, Code));
                        return false;
                    });
    return Sum;
}

// 1 when a filled slot's field KeyCode equals Key.
int32 _AnyMatch(int32 Unit, int32 KeyCode, int32 Key)
{
    // The walk stops at the first match, so later slots are not looked up.
    return _ForEachImpress(Unit, 0, UNIT_IMPRESS_SLOT_COUNT - 1,
                           [&](int32 Impress) { return BtlImpress_GetParam(Impress, KeyCode) == Key; })
               ? 1
               : 0;
}

// Sum of field ValueCode over the filled slots whose field KeyCode equals Key.
int32 _SumOfMatches(int32 Unit, int32 KeyCode, int32 Key, int32 ValueCode)
{
    // With key 2, slots whose key fields are 2, 4 and 2 and whose values are 20, 50 and 30 give 20
    // + 30 = 50.
    int32 Sum = 0;
    _ForEachImpress(Unit, 0, UNIT_IMPRESS_SLOT_COUNT - 1,
                    [&](int32 Impress)
                    {
                        if (BtlImpress_GetParam(Impress, KeyCode) == Key)
                            Sum = appWrapAdd(Sum, BtlImpress_GetParam(Impress, ValueCode));
                        return false;
                    });
    return Sum;
}
} // namespace

int32 BattleUnit_SetBtlImpress(int32 Unit, int32 Slot, int32 Impress)
{
    if (!_SlotInRange(Slot))
    {
        Battle_Assert(0, "id error(id = %d, value = %d)\n", Slot, Impress);
        return -1;
    }
    // The id is narrowed to a signed short, so it must fit one; -1 empties the slot. The result is
    // -1 whether or not a row was found.
    if (FUnitBattleRow* R = _Row(Unit))
        R->km_add_impress[Slot] = s_short(Impress);
    return -1;
}
BATTLE_FUNCTION(BattleUnit_SetBtlImpress, 3)

int32 BattleUnit_GetBtlImpress(int32 Unit, int32 Slot)
{
    if (!_SlotInRange(Slot))
    {
        Battle_Assert(0, "id error(id = %d)\n", Slot);
        return -1;
    }
    const FUnitBattleRow* R = _Row(Unit);
    // -1 can mean an empty slot, a missing row or a bad slot; only the bad slot is reported here.
    return R ? int32(R->km_add_impress[Slot]) : -1;
}
BATTLE_FUNCTION(BattleUnit_GetBtlImpress, 2)

int32 BattleUnit_IsImpressXX(int32 Unit, int32 Impress)
{
    const FUnitBattleRow* R = _Row(Unit);
    if (!R)
        return 0;
    // Empty slots are compared too, so asking for -1 answers 1 when at least one slot is empty.
    for (const s_short Held : R->km_add_impress)
        if (Held == Impress)
            return 1;
    return 0;
}
BATTLE_FUNCTION(BattleUnit_IsImpressXX, 2)

int32 BattleUnit_MakeParam_GetImpressHosei(int32 Unit, int32 Code)
{
    return _SumOver(Unit, 0, UNIT_IMPRESS_SLOT_COUNT - 1, Code);
}
BATTLE_FUNCTION(BattleUnit_MakeParam_GetImpressHosei, 2)

int32 BattleUnit_MakeParam_GetCommandActHosei(int32 Unit, int32 Code)
{
    // The two slots are neighbours, 9 and 10, which lets one inclusive range cover both.
    return _SumOver(Unit, UNIT_IMPRESS_SLOT_COMMAND, UNIT_IMPRESS_SLOT_ACTION, Code);
}
BATTLE_FUNCTION(BattleUnit_MakeParam_GetCommandActHosei, 2)

// Tests and sums keyed by a field of the rows: X(test, sum, key code, value code);
// a test without a sum names none.
#define VDK_UNIT_IMPRESS_KEYED(X)                                                                            \
    X(BattleUnit_MakeParam_CheckSpBreed, BattleUnit_MakeParam_GetSpBreedNum, CodeSpBreed, CodeSpBreedNum)    \
    X(BattleUnit_MakeParam_CheckSpBreedCategory, BattleUnit_MakeParam_GetSpBreedCategoryNum,                 \
      CodeSpBreedCategory, CodeSpBreedCategoryNum)
#define VDK_UNIT_IMPRESS_REPEALS(X)                                                                          \
    X(BattleUnit_MakeParam_GetRepealUnitStatus, CodeRepealUnitStatus)                                        \
    X(BattleUnit_MakeParam_GetRepealUnionStatus, CodeRepealUnionStatus)
#define VDK_UNIT_IMPRESS_KEYED_DEFINE(Test, Sum, KeyCode, ValueCode)                                         \
    int32 Test(int32 Unit, int32 Key)                                                                        \
    {                                                                                                        \
        return _AnyMatch(Unit, KeyCode, Key);                                                                \
    }                                                                                                        \
    BATTLE_FUNCTION(Test, 2)                                                                                 \
    int32 Sum(int32 Unit, int32 Key)                                                                         \
    {                                                                                                        \
        return _SumOfMatches(Unit, KeyCode, Key, ValueCode);                                                 \
    }                                                                                                        \
    BATTLE_FUNCTION(Sum, 2)
#define VDK_UNIT_IMPRESS_REPEAL_DEFINE(Test, KeyCode)                                                        \
    int32 Test(int32 Unit, int32 Status)                                                                     \
    {                                                                                                        \
        return _AnyMatch(Unit, KeyCode, Status);                                                             \
    }                                                                                                        \
    BATTLE_FUNCTION(Test, 2)
VDK_UNIT_IMPRESS_KEYED(VDK_UNIT_IMPRESS_KEYED_DEFINE)
VDK_UNIT_IMPRESS_REPEALS(VDK_UNIT_IMPRESS_REPEAL_DEFINE)
