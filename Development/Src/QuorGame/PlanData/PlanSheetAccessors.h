// Four accessors for each catalogue sheet (except the three reached by id
// only), named after the sheet:
//   int32 PlanSheet_GetCount_<sheet>()                      row count
//   void* PlanSheet_GetRow_<sheet>(int32 Row)               row address, unchecked
//   void* PlanSheet_FindRow_<sheet>(FName, int32 Nth, bool) label search, or nullptr
//   int32 PlanSheet_FindRowIndex_<sheet>(FName, int32 Nth)  label search, or -1
#pragma once

#include "Development/Src/QuorGame/PlanData/PlanSheetAccess.h"
#include "Development/Src/QuorGame/PlanData/QuorPlanCatalogue.h"

// clang-format off
#define QUOR_PLAN_SHEET_ACCESSORS(Id, Name)                                                                   \
    inline int32 PlanSheet_GetCount_##Name() { return GQuorPlanData->Sheets[Id].RowCount; }                  \
    inline void* PlanSheet_GetRow_##Name(int32 Row) { return GQuorPlanData->Sheets[Id].GetRow(Row); }         \
    inline void* PlanSheet_FindRow_##Name(FName Label, int32 Nth, bool bSuffix = false)                      \
    {                                                                                                         \
        return PlanSheet_FindRowByLabel(GQuorPlanData->Sheets[Id], Label, Nth, nullptr, bSuffix);             \
    }                                                                                                         \
    inline int32 PlanSheet_FindRowIndex_##Name(FName Label, int32 Nth)                                         \
    {                                                                                                         \
        int32 Index = -1;                                                                                     \
        return PlanSheet_FindRowByLabel(GQuorPlanData->Sheets[Id], Label, Nth, &Index) ? Index : -1;          \
    }
#define QUOR_PLAN_SHEET_NO_ACCESSORS(Id, Name)
// clang-format on

QUOR_PLAN_SHEET_LIST(QUOR_PLAN_SHEET_ACCESSORS, QUOR_PLAN_SHEET_NO_ACCESSORS)

#undef QUOR_PLAN_SHEET_ACCESSORS
#undef QUOR_PLAN_SHEET_NO_ACCESSORS
