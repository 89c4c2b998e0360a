#include "Development/Src/QuorGame/Battle/Common/BattleCommonHelpers.h"

#include "Development/Src/QuorGame/Battle/Common/BattleBuiltin.h"
#include "Development/Src/QuorGame/Battle/Common/BattleFunction.h"
#include "Development/Src/QuorGame/Battle/Common/BattleRecords.h"
#include "Platform/Core/WrapMath.h"

#include <algorithm>

namespace
{
constexpr int32 FlagBitMax = 30;
constexpr int32 FullTurnUnits = 65535;
constexpr int32 FullTurnDegrees = 360;

using FTempRow = FQuorPlanDatat_temp_workSt;

// The bit number masked to 0-31, reporting one outside 0-30.
int32 _FlagBit(int32 Bit)
{
    Battle_Assert(Bit >= 0 && Bit <= FlagBitMax, "BIT ctrl overflow detected.\n");
    return Bit & 31;
}

// The int of the temp work, or nullptr with a report.
s_int* _TempValue(int32 Row, int32 Index)
{
    FTempRow* R = BattleRecord_FindRow<FTempRow>(PLANDTID_t_temp_work, Row);
    const bool bValid = R && Index >= 0 && Index < TEMP_WORK_VALUE_COUNT;
    Battle_Assert(bValid, "Invalid temp array index detected.(row = %d, index = %d)\n", Row, Index);
    return bValid ? &R->km_value[Index] : nullptr;
}
} // namespace

int32 Common_IsInRange(int32 Low, int32 Value, int32 High)
{
    return Low < Value && Value < High ? 1 : 0;
}
BATTLE_FUNCTION(Common_IsInRange, 3)

int32 Common_IsInRangeEQ(int32 Low, int32 Value, int32 High)
{
    return Low <= Value && Value <= High ? 1 : 0;
}
BATTLE_FUNCTION(Common_IsInRangeEQ, 3)

int32 Common_GetLimitVal(int32 Value, int32 Min, int32 Max)
{
    if (Value < Min)
        return Min;
    return Value > Max ? Max : Value;
}
BATTLE_FUNCTION(Common_GetLimitVal, 3)

int32 Common_Rad2Unreal(int32 Degrees)
{
    return appWrapMul(Degrees % FullTurnDegrees, FullTurnUnits) / FullTurnDegrees;
}
BATTLE_FUNCTION(Common_Rad2Unreal, 1)

int32 Common_Unreal2Rad(int32 Rotation)
{
    return (Rotation & 0xFFFF) * FullTurnDegrees / FullTurnUnits;
}
BATTLE_FUNCTION(Common_Unreal2Rad, 1)

int32 Common_BITFLG_PART(int32 Bit)
{
    return int32(1u << _FlagBit(Bit));
}
BATTLE_FUNCTION(Common_BITFLG_PART, 1)

int32 Common_BITFLG_ON(int32 Word, int32 Bit)
{
    return int32(uint32(Word) | (1u << _FlagBit(Bit)));
}
BATTLE_FUNCTION(Common_BITFLG_ON, 2)

int32 Common_BITFLG_OFF(int32 Word, int32 Bit)
{
    return int32(uint32(Word) & ~(1u << _FlagBit(Bit)));
}
BATTLE_FUNCTION(Common_BITFLG_OFF, 2)

int32 Common_BITFLG_CHK(int32 Word, int32 Bit)
{
    return (Word >> _FlagBit(Bit)) & 1;
}
BATTLE_FUNCTION(Common_BITFLG_CHK, 2)

int32 Common_MakeGlobalKey(int32 SheetId, int32 Row)
{
    return int32((uint32(SheetId) << 16) | (uint32(Row) & 0xFFFFu));
}
BATTLE_FUNCTION(Common_MakeGlobalKey, 2)

int32 Common_IsInvalidExcelIndex(int32 SheetId, int32 Row)
{
    const int32 Count = Battle_Builtin(EBuiltin::_Prog_GetSheetDataCount, 1, SheetId);
    return Row < 0 || Row > Count - 1 ? 1 : 0;
}
BATTLE_FUNCTION(Common_IsInvalidExcelIndex, 2)

int32 Common_IsInvalidGlobalKey(int32 Key, int32 ExpectedSheetId)
{
    const int32 Sheet = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtID, 1, Key);
    const int32 Row = Battle_Builtin(EBuiltin::_Prog_GetGlobalPlanDtN, 1, Key);
    if (Sheet != ExpectedSheetId)
        return -2;
    return Common_IsInvalidExcelIndex(Sheet, Row) ? -1 : Row;
}
BATTLE_FUNCTION(Common_IsInvalidGlobalKey, 2)

int32 Common_SetTempArray(int32 Row, int32 Index, int32 Value)
{
    if (s_int* V = _TempValue(Row, Index))
        *V = Value;
    return -1;
}
BATTLE_FUNCTION(Common_SetTempArray, 3)

int32 Common_GetTempArray(int32 Row, int32 Index)
{
    const s_int* V = _TempValue(Row, Index);
    return V ? *V : 0;
}
BATTLE_FUNCTION(Common_GetTempArray, 2)

int32 Common_ClearTempArray(int32 Row, int32 Value)
{
    FTempRow* R = BattleRecord_FindRow<FTempRow>(PLANDTID_t_temp_work, Row);
    Battle_Assert(R != nullptr, "Invalid temp array index detected.(row = %d, index = %d)\n", Row, 0);
    if (R)
        std::fill(std::begin(R->km_value), std::end(R->km_value), Value);
    return -1;
}
BATTLE_FUNCTION(Common_ClearTempArray, 2)

int32 Common_ZeroClearTempArrayAll()
{
    Battle_Builtin(EBuiltin::_Prog_ClearSheetData, 1, PLANDTID_t_temp_work);
    return -1;
}
BATTLE_FUNCTION(Common_ZeroClearTempArrayAll, 0)

int32 DebugCommon_BITFLG_OUTPUT(int32 Word)
{
    Battle_DebugPrintf("0");
    for (int32 Bit = 30; Bit >= 0; --Bit)
    {
        Battle_DebugPrintf("%d", (Word >> Bit) & 1);
        if (Bit != 0 && Bit % 4 == 0)
            Battle_DebugPrintf("_");
    }
    return -1;
}
BATTLE_FUNCTION(DebugCommon_BITFLG_OUTPUT, 1)

int32 DebugCommon_BITFLG_OUTPUT_with_CL(int32 Word, int32 bLineBreak)
{
    DebugCommon_BITFLG_OUTPUT(Word);
    if (bLineBreak != 0)
        Battle_DebugPrintf("\n");
    return -1;
}
BATTLE_FUNCTION(DebugCommon_BITFLG_OUTPUT_with_CL, 2)

int32 DebugCommon_DumpSheet(int32 SheetId)
{
    if (SheetId < 0)
        Battle_DebugPrintf("[Error] : sheet name is not found!\n");
    else
        Battle_Builtin(EBuiltin::_Prog_DumpBattleWork, 1, SheetId);
    return -1;
}
BATTLE_FUNCTION(DebugCommon_DumpSheet, 1)
