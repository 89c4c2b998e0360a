/*
 * Finds rows in the loaded sheet set and reads fields out of them. The word and hero lookups both
 * go through PellSheet_FindRow, whose null result they turn into an empty text or a skipped row.
 */
#include "Development/Src/QuorGame/Window/PellSheetRows.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/PlanSheetAccessors.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"

#include <cstring>

const uint8* PellSheet_FindRow(int32 Sheet, int32 Row, int32 Bytes)
{
    const UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set || !Set->IsValidSheet(Sheet) || Row < 0)
        return nullptr;
    const FQuorPlanSheet& S = Set->Sheets[size_t(Sheet)];
    // Bytes is a minimum: wider rows pass, while a sheet of 4-byte rows asked for 8 gives null.
    if (Row >= S.RowCount || S.RowSize < Bytes)
        return nullptr;
    return S.GetRow(Row);
}

int32 PellSheet_RowCount(int32 Sheet)
{
    const UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    return Set && Set->IsValidSheet(Sheet) ? Set->Sheets[size_t(Sheet)].RowCount : 0;
}

int32 PellSheet_ReadShort(const uint8* Row, int32 Offset)
{
    int16 Value;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    // The sign is kept in widening: bytes FF FF give -1 here and 65535 in the unsigned reader.
    return Value;
}

int32 PellSheet_ReadUShort(const uint8* Row, int32 Offset)
{
    uint16 Value;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}

FPellCodes PellBattle_WordText(int32 WordSheet, int32 Row)
{
    const uint8* Word = PellSheet_FindRow(WordSheet, Row, 4);
    if (!Word)
        return {};
    int32 Index = 0;
    std::memcpy(&Index, Word, sizeof(Index));
    return PlanData_GetString(Index);
}

int32 PellShop_FindHeroRow()
{
    constexpr int32 HERO_ID_AT = 6;
    if (!PlanData_GetSheetSet())
        return -1;
    const int32 Hero = PlanSheet_FindRowIndex_unit_battle_pc(FName(TEXT("BtlFriQuor")), 0);
    if (Hero < 0)
        return -1;
    const int32 Count = PlanSheet_GetCount_t_unit_param();
    // Asks for 8 bytes, since the id fills bytes 6 and 7. The first matching row wins.
    for (int32 Row = 0; Row < Count; ++Row)
        if (const uint8* Unit = PellSheet_FindRow(QuorPlanSheet::t_unit_param, Row, HERO_ID_AT + 2);
            Unit && PellSheet_ReadUShort(Unit, HERO_ID_AT) == Hero)
            return Row;
    return -1;
}
