// Row labels and "#DEFINE" names of all sheets, gathered by the prescan of
// every base sheet before any row is compiled.
#pragma once

#include "Development/Src/QuorEditor/PlanCompiler/PlanDataStructure.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataText.h"
#include "Platform/Core/FName.h"

#include <memory>
#include <unordered_map>

class FPlanOutputFile;

// The labels of one "#PREFIX" block of a sheet.
struct FPlanLabelTable
{
    FString EPrefix;
    TArray<FString> ELabels; // one per data row, in row order
    FString SPrefix;
    TArray<FString> SLabels;
    int32 LastValue = 0; // what the latest lookup answered
    int32 SheetId = 0;

    // Resolves a cell against the ELabel labels: a number stands for itself,
    // "@" repeats the last value, a label gives its index (letter case
    // ignored). -1 for an empty cell or an unknown label, reported when bReport.
    int32 Lookup(std::u16string_view Cell, const FPlanTextContext& Context, bool bReport);

private:
    // ELabel index by label, for the first of equal labels; built on first use.
    std::unordered_map<FString, int32, FStringNoCaseHash, FStringNoCaseEqual> Index;
    size_t IndexedCount = 0;
};

// A "#DEFINE" name (compared as an engine name, so without case) and its value text.
struct FPlanDefine
{
    FName Name;
    FString Value;
};

class PlanLabelRegistry
{
public:
    TArray<FPlanLabelTable> Tables; // in the order they were opened
    TArray<FPlanDefine> Defines;
    int32 SheetCounter = -1; // the sheet whose labels were read last

    void Init();

    // First table whose ELabel prefix equals Prefix (without case), or -1.
    int32 FindTable(std::u16string_view Prefix) const;
    // First table whose ELabel prefix occurs in Text (with case; an empty
    // prefix occurs in every text), or -1.
    int32 FindTableInText(std::u16string_view Text) const;
    const FPlanDefine* FindDefine(std::u16string_view Name) const;

    // The "#DEFINE" lines before "#DATA".
    void ReadDefines(std::u16string_view Text, const FString& Name);
    // One table per "#PREFIX" line with both label columns, filled from the data rows.
    void ReadLabels(std::u16string_view Text, const FString& Name, int32 SheetId);
    // The check registry's pass: one table per label column, reporting
    // prefixes used twice, labels starting with a number and repeated labels.
    void ReadCheckedLabels(std::u16string_view Text, const FString& Name, int32 SheetId);
    void ReadLabelColumn(std::u16string_view Text, const FString& Name, uint8 LabelType);

    // One "#define <prefix>_<label>" per Slabel of every table.
    void WriteLabelHeader(FPlanOutputFile& File) const;
};

// The main registry and the check registry, made by the first prescan.
extern std::unique_ptr<PlanLabelRegistry> GPlanLabelRegistry;
extern std::unique_ptr<PlanLabelRegistry> GPlanLabelCheckRegistry;

// Prescan of one base sheet text: its defines, its structure (into Build, or
// a scratch record when null) and, when the structure pass succeeded, its
// labels. SheetId is the sheet's catalogue id, which its label tables keep.
// Answers whether the structure pass succeeded.
bool PlanData_PrescanSheet(std::u16string_view Text, const FString& Name, FPlanSheetBuild* Build,
                           int32 SheetId);
// Frees both registries.
void PlanData_ResetRegistries();
