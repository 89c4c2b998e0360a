#include "Development/Src/QuorGame/Window/PellSheetRows.h"

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"

#include <cstring>

const uint8* PellSheet_FindRow(int32 Sheet, int32 Row, int32 Bytes)
{
    const UQuorPlanDataBase* Set = PlanData_GetSheetSet();
    if (!Set || !Set->IsValidSheet(Sheet) || Row < 0)
        return nullptr;
    const FQuorPlanSheet& S = Set->Sheets[size_t(Sheet)];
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
    return Value;
}

int32 PellSheet_ReadUShort(const uint8* Row, int32 Offset)
{
    uint16 Value;
    std::memcpy(&Value, Row + Offset, sizeof(Value));
    return Value;
}
