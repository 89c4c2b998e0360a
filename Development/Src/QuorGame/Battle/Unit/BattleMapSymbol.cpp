// Destroyed map symbols, battle location counters and unit return positions.
#include "Development/Src/QuorGame/Battle/Unit/BattleMapSymbol.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnionRecord.h"
#include "Development/Src/QuorGame/Battle/Unit/BattleUnitRecord.h"

#include <algorithm>
#include <vector>

namespace
{
using FDestroyInfoRow = FQuorPlanDatat_encount_destroy_infoSt;
using FDestroyDataRow = FQuorPlanDatat_encount_destroy_dataSt;
using FLocationRow = FQuorPlanDatadefine_battle_locationSt;
using FLocationCountRow = FQuorPlanDatat_battle_location_countSt;

// Row count of a plan sheet. The number after the builtin's name tells how many arguments follow
// it, so the two have to be changed together.
int32 _SheetRows(int32 Sheet)
{
    return Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, Sheet);
}

// The list's header lives in row 0 of its own sheet, and its km_count says how many data rows are
// in use. The result can be null, so callers test it.
FDestroyInfoRow* _DestroyInfo()
{
    return BattleRecord_FindRowReported<FDestroyInfoRow>(PLANDTID_t_encount_destroy_info, 0,
                                                         "Invalid destroy info row detected.(%d)\n");
}

// An enemy union that still stands: enabled and neither dead nor escaped.
bool _IsStandingEnemy(int32 Union)
{
    // The side is not tested here; both callers loop from PARTY_UNION_COUNT upwards and so pass
    // enemy unions only.
    return BattleUnion_IsEnable(Union) != 0 && BattleUnion_IsBadStatus_Dead(Union) == 0;
}

// The fallback of -1 lets callers treat a negative value as a union without a map symbol.
int32 _SymbolOf(int32 Union)
{
    return BattleUnion_ReadField<&FUnionBattleRow::km_map_symbol_id>(Union, -1);
}

// The current battle location, or -1 when the map matches none.
int32 _CurrentLocation()
{
    return Battle_Builtin(EBuiltin::_Prog_GetBattleLocationIndex, 0);
}

// The counter row, or the fallback row when Row is not a counter.
FLocationCountRow* _CountRow(int32 Row)
{
    // An invalid row is redirected instead of refused, so a battle with no counter of its own is
    // still counted, on the shared fallback row. The lookup can still give null, and callers check
    // for it.
    if (BattleLocationCount_IsInValidIndex(Row) != 0)
        Row = BATTLE_LOCATION_COUNT_NONE;
    return BattleRecord_FindRowReported<FLocationCountRow>(PLANDTID_t_battle_location_count, Row,
                                                           "Invalid location count index detected.(%d)\n");
}

// Shared body of the retired script entries: it raises the assertion, then gives -1 as the result.
int32 _Retired()
{
    Battle_Assert(0, "Not use!\n");
    return -1;
}
} // namespace

// ---- Destroyed symbols ----

int32 Battle_DestroySymbolInfo_Reset()
{
    // The header and the data rows are cleared independently, so a missing header row does not
    // stop the symbols from being freed. With the count at 0 the next append starts again at row
    // 0.
    if (FDestroyInfoRow* Info = _DestroyInfo())
        Info->km_count = 0;
    const int32 Count = _SheetRows(PLANDTID_t_encount_destroy_data);
    for (int32 I = 0; I < Count; ++I)
        if (FDestroyDataRow* R = BattleRecord_FindRow<FDestroyDataRow>(PLANDTID_t_encount_destroy_data, I))
            R->km_map_symbol_id = u_char(DESTROY_SYMBOL_FREE);
    return -1;
}
// The number given to BATTLE_FUNCTION equals the function's parameter count here and in the
// registrations below; changing a signature means changing both.
BATTLE_FUNCTION(Battle_DestroySymbolInfo_Reset, 0)

int32 Battle_DestrySymbolInfo_AddRaw(int32 Symbol)
{
    // km_count is both the number of used rows and the index of the next free one. With a count of
    // 3, the symbol goes to row 3 and the count becomes 4.
    FDestroyInfoRow* Info = _DestroyInfo();
    if (!Info)
        return -1;
    // A list whose rows are all used keeps them: the symbol is reported and dropped.
    FDestroyDataRow* R = BattleRecord_FindRowReported<FDestroyDataRow>(
        PLANDTID_t_encount_destroy_data, Info->km_count, "Destroy symbol list is full.(%d)\n");
    // Leaving before the increment keeps the count from growing past the rows that exist.
    if (!R)
        return -1;
    // Only the low byte is kept, so 300 would be stored as 44. A symbol has to stay below
    // DESTROY_SYMBOL_FREE to be told apart from a free row.
    R->km_map_symbol_id = u_char(Symbol & 0xFF);
    ++Info->km_count;
    return -1;
}
BATTLE_FUNCTION(Battle_DestrySymbolInfo_AddRaw, 1)

int32 Battle_DestrySymbolInfo_Add(int32 Union)
{
    // Party unions and indices outside the battle have no symbol to destroy and are turned away
    // before any record is read.
    if (Union < PARTY_UNION_COUNT || Union >= BATTLE_UNION_COUNT)
        return -1;
    const int32 Symbol = _SymbolOf(Union);
    if (Symbol < 0)
        return -1;
    // The beaten union is left out of the search, so the result does not depend on whether its own
    // dead status is already set. If two enemy unions share symbol 12, beating the first returns 0
    // because the second still stands; beating the second records 12 and returns 1.
    for (int32 Other = PARTY_UNION_COUNT; Other < BATTLE_UNION_COUNT; ++Other)
        if (Other != Union && _IsStandingEnemy(Other) && _SymbolOf(Other) == Symbol)
            return 0;
    // The list is not searched for the symbol first, so a second call for the same union would
    // append it again.
    Battle_DestrySymbolInfo_AddRaw(Symbol);
    return 1;
}
BATTLE_FUNCTION(Battle_DestrySymbolInfo_Add, 1)

int32 Battle_DestrySymbolInfo_Add_By_Animate()
{
    // Remembers the symbols appended by this call only; rows already in the list from earlier
    // calls are not compared.
    std::vector<int32> Symbols;
    for (int32 Union = PARTY_UNION_COUNT; Union < BATTLE_UNION_COUNT; ++Union)
    {
        const int32 Symbol = _SymbolOf(Union);
        // Unlike Battle_DestrySymbolInfo_Add, this takes the unions that still stand. Standing
        // enemies with symbols 5, 5 and 9 append 5 and 9, in union order.
        if (Symbol < 0 || !_IsStandingEnemy(Union) ||
            std::find(Symbols.begin(), Symbols.end(), Symbol) != Symbols.end())
            continue;
        Symbols.push_back(Symbol);
        Battle_DestrySymbolInfo_AddRaw(Symbol);
    }
    return -1;
}
BATTLE_FUNCTION(Battle_DestrySymbolInfo_Add_By_Animate, 0)

// ---- Battle locations ----

int32 BattleLocation_GetBattleLocationCountIndex(int32 Location)
{
    // Maps a location to its counter row through the location sheet, so several locations can
    // point to one counter.
    const FLocationRow* R = BattleRecord_FindRowReported<FLocationRow>(
        PLANDTID_define_battle_location, Location, "Invalid location index detected.(%d)\n");
    return R ? int32(R->km_location_count_index) : -1;
}
BATTLE_FUNCTION(BattleLocation_GetBattleLocationCountIndex, 1)

int32 BattleLocation_GetType()
{
    const int32 Location = _CurrentLocation();
    // A negative location is replaced before the lookup, so a map without a location takes its
    // type from the BATTLE_LOCATION_NONE row and is not reported as an invalid index.
    const FLocationRow* R = BattleRecord_FindRowReported<FLocationRow>(
        PLANDTID_define_battle_location, Location < 0 ? BATTLE_LOCATION_NONE : Location,
        "Invalid location index detected.(%d)\n");
    return R ? int32(R->km_location_type) : -1;
}
BATTLE_FUNCTION(BattleLocation_GetType, 0)

int32 BattleLocation_IsBattleField()
{
    const int32 Type = BattleLocation_GetType();
    // Types 2 and 3 count as a battle field. The -1 of a failed type lookup falls through to 0.
    return Type == 2 || Type == 3 ? 1 : 0;
}
BATTLE_FUNCTION(BattleLocation_IsBattleField, 0)

int32 BattleLocation_AddCount()
{
    const int32 Location = _CurrentLocation();
    // A map without a location skips the location sheet and goes straight to the fallback counter.
    BattleLocationCount_AddCount(Location < 0 ? BATTLE_LOCATION_COUNT_NONE
                                              : BattleLocation_GetBattleLocationCountIndex(Location));
    return -1;
}
BATTLE_FUNCTION(BattleLocation_AddCount, 0)

int32 BattleLocationCount_IsInValidIndex(int32 Row)
{
    // Nonzero means the row is invalid, the reverse of a validity test.
    return Common_IsInvalidExcelIndex(PLANDTID_t_battle_location_count, Row);
}
BATTLE_FUNCTION(BattleLocationCount_IsInValidIndex, 1)

// The three reads are one: the count of the counter row.
#define VDK_LOCATION_COUNT_READS(X)                                                                          \
    X(BattleLocationCount_GetCount)                                                                          \
    X(BattleLocationCount_GetCount_Raw)                                                                      \
    X(BattleLocationCount_GetSpecialMargeCount)
#define VDK_LOCATION_COUNT_DEFINE_READ(Name)                                                                 \
    int32 Name(int32 Row)                                                                                    \
    {                                                                                                        \
        const FLocationCountRow* R = _CountRow(Row);                                                         \
        return R ? int32(R->km_count) : 0;                                                                   \
    }                                                                                                        \
    BATTLE_FUNCTION(Name, 1)
VDK_LOCATION_COUNT_READS(VDK_LOCATION_COUNT_DEFINE_READ)
#undef VDK_LOCATION_COUNT_DEFINE_READ

int32 BattleLocationCount_AddCount(int32 Row)
{
    // The count saturates at 32000: 31998 becomes 31999, 31999 becomes 32000, and 32000 stays. It
    // therefore never overflows the 16-bit field.
    if (FLocationCountRow* R = _CountRow(Row))
        R->km_count = s_short(R->km_count <= BATTLE_LOCATION_COUNT_MAX - 2 ? R->km_count + 1
                                                                           : BATTLE_LOCATION_COUNT_MAX);
    return -1;
}
BATTLE_FUNCTION(BattleLocationCount_AddCount, 1)

int32 DebugBattleLoactionCount_CheckDataValidation()
{
    // Compares only the number of rows in the two sheets, not whether the counter indices inside
    // the location rows are valid.
    Battle_Assert(_SheetRows(PLANDTID_define_battle_location) == _SheetRows(PLANDTID_t_battle_location_count),
                  "Invalid data and work detected.\n");
    return 0;
}
BATTLE_FUNCTION(DebugBattleLoactionCount_CheckDataValidation, 0)

// ---- Return positions ----

int32 Script_GetUnitRetPosition_Direct(int32 Unit)
{
    const FUnitBattleRow* R =
        BattleRecord_FindRowReported<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit, "Invalid Index(%d)\n");
    if (!R)
        return -1;
    // The shift is done on an unsigned value, and y is masked so that the sign bits of a negative
    // y cannot overwrite x. For x = 3 and y = -1 the result is 0x0003FFFF. A reader has to
    // sign-extend each half to get the coordinates back.
    return int32((uint32(int32(R->km_ret_pos_x)) << 16) | (uint32(int32(R->km_ret_pos_y)) & 0xFFFFu));
}
BATTLE_FUNCTION(Script_GetUnitRetPosition_Direct, 1)

int32 Script_SetUnitRetPosition_Direct(int32 Unit, int32 X, int32 Y)
{
    FUnitBattleRow* R =
        BattleRecord_FindRowReported<FUnitBattleRow>(PLANDTID_t_unit_battle, Unit, "Invalid Index(%d)\n");
    // Failure is 1 and success 0 here, while the getter above reports failure as -1.
    if (!R)
        return 1;
    // Each coordinate is cut to 16 bits, the same width as the half it takes in the packed result
    // of the getter.
    R->km_ret_pos_x = s_short(X);
    R->km_ret_pos_y = s_short(Y);
    return 0;
}
BATTLE_FUNCTION(Script_SetUnitRetPosition_Direct, 3)

// ---- Retired entries ----

int32 Script_DetectUnionCollision(int32, int32)
{
    // The arguments are ignored here and in the entries below, which keep their registered names
    // and parameter counts.
    return _Retired();
}
BATTLE_FUNCTION(Script_DetectUnionCollision, 2)

int32 Script_LockUpUnion(int32, int32)
{
    return _Retired();
}
BATTLE_FUNCTION(Script_LockUpUnion, 2)

int32 Script_FarAtackUnion(int32, int32)
{
    return _Retired();
}
BATTLE_FUNCTION(Script_FarAtackUnion, 2)

int32 Script_UnionMoveLostTarget(int32)
{
    return _Retired();
}
BATTLE_FUNCTION(Script_UnionMoveLostTarget, 1)
