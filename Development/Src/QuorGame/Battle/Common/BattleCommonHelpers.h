// Small helpers shared by the battle logic: range tests and limits, degrees and
// engine rotation units, single bits of 31-flag words, global keys (a sheet id
// and a row in one int) and the integer rows of t_temp_work.
//
// Every function takes and returns int32; one without a result returns -1.
#pragma once

#include "Platform/Core/CoreTypes.h"

inline constexpr int32 TEMP_WORK_VALUE_COUNT = 16;

// 1 when Low < Value < High, else 0.
int32 Common_IsInRange(int32 Low, int32 Value, int32 High);
// 1 when Low <= Value <= High, else 0.
int32 Common_IsInRangeEQ(int32 Low, int32 Value, int32 High);
// Min when Value < Min, else Max when Value > Max, else Value (Min is tested first).
int32 Common_GetLimitVal(int32 Value, int32 Min, int32 Max);

// Integer degrees to rotation units: ((Degrees % 360) * 65535) / 360.
int32 Common_Rad2Unreal(int32 Degrees);
// Rotation units to integer degrees: ((Rotation & 0xFFFF) * 360) / 65535.
int32 Common_Unreal2Rad(int32 Rotation);

// Bit operations on flag words. A bit outside 0-30 is reported
// ("BIT ctrl overflow detected.\n") and used masked with 31.
int32 Common_BITFLG_PART(int32 Bit);
int32 Common_BITFLG_ON(int32 Word, int32 Bit);
int32 Common_BITFLG_OFF(int32 Word, int32 Bit);
int32 Common_BITFLG_CHK(int32 Word, int32 Bit);

// SheetId << 16 | (Row & 0xFFFF).
int32 Common_MakeGlobalKey(int32 SheetId, int32 Row);
// 1 when Row is not a row of the sheet, else 0.
int32 Common_IsInvalidExcelIndex(int32 SheetId, int32 Row);
// -2 when the key names another sheet than Expected, -1 when its row is not
// a row of that sheet, else the row.
int32 Common_IsInvalidGlobalKey(int32 Key, int32 ExpectedSheetId);

// Integer Index (0-15) of row Row of t_temp_work. A row or index outside the
// sheet is reported; the write is dropped and the read answers 0.
int32 Common_SetTempArray(int32 Row, int32 Index, int32 Value);
int32 Common_GetTempArray(int32 Row, int32 Index);
// All 16 integers of the row := Value.
int32 Common_ClearTempArray(int32 Row, int32 Value);
// Zeroes every row of t_temp_work.
int32 Common_ZeroClearTempArrayAll();

// Prints the word as 32 binary digits in groups of four (bit 31 as 0) on the
// battle debug print.
int32 DebugCommon_BITFLG_OUTPUT(int32 Word);
// The same, then a line break when bLineBreak is non-zero.
int32 DebugCommon_BITFLG_OUTPUT_with_CL(int32 Word, int32 bLineBreak);
// Dumps every row of the sheet; a negative id prints an error.
int32 DebugCommon_DumpSheet(int32 SheetId);
