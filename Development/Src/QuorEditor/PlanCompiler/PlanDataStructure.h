// The structure pass: the binary layout of a sheet's rows from its directive lines.
#pragma once

#include "Development/Src/QuorGame/PlanData/QuorPlanSheet.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataText.h"
#include "Platform/Core/FName.h"

#include <array>

// The largest row the compiler lays out. A member that would take the row
// past it is reported and keeps one element.
inline constexpr int32 PLAN_MAX_ROW_BYTES = 1 << 20;

// One member of a sheet row, as the compiler makes it.
struct FPlanSheetMember
{
    int32 Column = 0; // cell number of the member's value in a data row
    int32 Offset = 0; // byte offset in the row; bit members: of their 32-bit word; labels: 0
    int32 Count = 1;  // element count
    int32 Min = 0;
    int32 Max = 0;
    uint8 Bit = 0;          // bit members: bit number 0-31 in the word; bit arrays: 1
    uint8 Type = QPMT_None; // EQuorPlanMemberType
    uint8 Flags = 0;        // EQuorPlanMemberFlags
    FString Comment;
    FString Name;
    TArray<int32> LabelTables; // label-table indices from "#SPECIAL"
};

// One compiled row.
struct FPlanRowBuild
{
    FName Label;
    TArray<uint8> Bytes; // exactly the row size
};

// The compiled structure of one sheet.
struct FPlanSheetBuild
{
    FName Name;
    int32 RowSize = 0;
    int32 RowCount = 0;
    int32 AliasSheet = -1;
    int32 CastCount = 0;
    int32 CastBase = -1;
    int32 CastStride = -1;
    uint32 Flags = 0; // EQuorPlanSheetFlags
    TArray<FPlanSheetMember> Members;
    TArray<FPlanRowBuild> Rows;
};

// Per-column options of the structure pass ("##", "#DIM", "#CAST", "#SAVE",
// "#MIN", "#MAX"). A sheet has at most FPlanTextReader::MaxColumns columns.
struct FPlanColumnOptions
{
    static constexpr int32 Size = FPlanTextReader::MaxColumns + 1;
    std::array<bool, Size> Excluded{};
    std::array<int32, Size> Count;
    std::array<bool, Size> HasCast{};
    std::array<int32, Size> Cast{};
    std::array<int32, Size> Saved{};
    std::array<bool, Size> HasMin{};
    std::array<int32, Size> Min{};
    std::array<bool, Size> HasMax{};
    std::array<int32, Size> Max{};

    FPlanColumnOptions() { Count.fill(1); }
};

// The type code of a "#TYPE" cell (case-insensitive), 0 for any other word.
// In a sheet exported to UnrealScript the 16-bit and signed words fold into
// the 32-bit codes.
uint8 PlanData_ParseTypeWord(std::u16string_view Cell, bool bUnrealScript);

// Sets the member's range from the type's defaults and the column's
// "#MIN"/"#MAX", and reports ranges the type cannot hold.
void PlanData_SetMemberRange(FPlanSheetMember& Member, const FPlanColumnOptions& Options, int32 OptionColumn,
                             const FPlanTextContext& Context);

// Fills Build with the layout of Text (named Name in messages). False when the
// text has no "#TYPE" line; row size and row count then stay 0.
bool PlanData_ParseStructure(std::u16string_view Text, const FString& Name, FPlanSheetBuild& Build);

// The bytes a member takes in the row: its elements, the word of a group bit,
// 0 for label members.
int32 PlanData_GetMemberStorage(const FPlanSheetMember& Member);
