// Access to the loaded sheet set: raw rows, cast records, label search and
// the string table.
#pragma once

#include "Development/Src/QuorGame/PlanData/QuorPlanDataBase.h"

// The loaded sheet set. The game global object sets it after loading; the
// set clears it when it is destroyed.
extern UQuorPlanDataBase* GQuorPlanData;

void PlanData_SetSheetSet(UQuorPlanDataBase* SheetSet);
inline UQuorPlanDataBase* PlanData_GetSheetSet()
{
    return GQuorPlanData;
}

// Row word: row index in bits 0-15, signed byte offset of a cast record in
// bits 16-31.
inline constexpr int32 PlanData_MakeRowWord(int32 Row, int32 Offset)
{
    return int32((uint32(Row) & 0xFFFFu) | (uint32(Offset) << 16));
}
inline constexpr int32 PlanData_RowWordRow(int32 RowWord)
{
    return RowWord & 0xFFFF;
}
inline constexpr int32 PlanData_RowWordOffset(int32 RowWord)
{
    return RowWord >> 16;
}

// Address of a row of the loaded set. Nothing is checked.
inline void* PlanSheet_GetRow(int32 Sheet, int32 Row)
{
    FQuorPlanSheet& S = GQuorPlanData->Sheets[SIZE_T(Sheet)];
    return S.Rows.data() + PTRINT(Row) * S.RowSize;
}

// Address of cast record Cast of a row. A bad cast index (or a sheet without
// rows) is reported; the row is not checked; the address is returned anyway.
void* PlanSheet_GetCastRecord(int32 Sheet, int32 Row, int32 Cast);

// Row whose label is Label, or the Nth "@" continuation row after it; with
// bSuffix a row matches when its label ends Label. Stores the row index in
// OutIndex when one is given. nullptr when no row matches.
void* PlanSheet_FindRowByLabel(FQuorPlanSheet& Sheet, FName Label, int32 Nth, int32* OutIndex = nullptr,
                               bool bSuffix = false);

// The string table of the loaded set. An index outside the table gives an
// empty result (and a report) instead of reading outside it.
TArray<uint8> PlanData_GetString(int32 Index);
// Each byte becomes one character of the same code; ends at a zero byte.
FString PlanData_GetStringBytewise(int32 Index);
// The text before the first "." (empty without one) and the text after it
// (the whole text without one).
FString PlanData_GetStringPackage(int32 Index);
FString PlanData_GetStringObject(int32 Index);
// The string that row Row of word_character starts with.
TArray<uint8> PlanData_GetCharacterWord(int32 Row);
FString PlanData_GetCharacterWordText(int32 Row);
