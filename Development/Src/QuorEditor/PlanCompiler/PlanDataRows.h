// The row pass: the data lines of a sheet text into row bytes, on the layout
// that the structure pass made.
#pragma once

#include "Development/Src/QuorEditor/PlanCompiler/PlanDataStructure.h"

#include <array>

// The previous value of each column, for "@" cells.
using FPlanPreviousValues = std::array<int32, 1024>;

// Compiles every data row of Text into Build.Rows (Build.RowCount rows of
// Build.RowSize bytes, zero where no cell writes). String cells are appended
// to StringTable. Messages carry Name.
void PlanData_CompileRows(const FString& Name, FPlanSheetBuild& Build, TArray<TArray<uint8>>& StringTable,
                          std::u16string_view Text);

// The value of one numeric or label cell of Member (its column's previous
// value for "@"); becomes the column's previous value.
int32 PlanData_ParseCellValue(std::u16string_view Cell, const FPlanSheetMember& Member,
                              FPlanPreviousValues& Previous, const FPlanTextContext& Context);
