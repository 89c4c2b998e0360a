// Source text generated from the plan data: one struct per sheet whose
// fields mirror the sheet's row layout, and one "#define" per row label.
#pragma once

#include "Development/Src/QuorEditor/PlanCompiler/PlanDataStructure.h"

#include <memory>

// A generated text file. The text is gathered in memory and written at Close,
// in UTF-8 without a byte-order mark, through a temporary file renamed into
// place, and only when the file does not hold that text already (so that an
// unchanged header keeps its time stamp).
class FPlanOutputFile
{
public:
    explicit FPlanOutputFile(FString InPath) : Path(std::move(InPath)) {}

    void Write(const FString& Text) { Contents += Text; }
    void Printf(const TCHAR* Fmt, ...);
    // False, after the message "cannot open %s\n", when the file cannot be written.
    bool Close();

    const FString& GetPath() const { return Path; }
    const FString& GetText() const { return Contents; }
    bool WasWritten() const { return bWritten; }

private:
    FString Path;
    FString Contents;
    bool bWritten = false;
};

// The root of the generated game sources (the tree that holds
// "QuorGame\Inc" and "QuorGame\Classes"): the switch value given to the
// current run, else [QuorEditor.PlanData] GeneratedSourceDir of the editor
// ini, else "..\Development\Src".
FString PlanData_GetGeneratedSourceDir();
void PlanData_SetGeneratedSourceDir(const FString& Dir);

// A new output file for Path (nothing is opened before Close).
std::unique_ptr<FPlanOutputFile> PlanData_OpenOutputFile(const FString& Path);

// The type text of a member in the native header or an UnrealScript include.
const TCHAR* PlanData_GetTypeName(uint8 Type, bool bUnrealScript);

// Writes the struct of one sheet: into Head, or for a sheet flagged
// "#EXPORTUCI" into its own include "<ClassesDir>\QuorPlanData<sheet>.uci",
// named in Uc. False (nothing written) when the text has no layout. The text's
// structure messages are not reported again (its prescan reported them); its
// refused lines are.
bool PlanData_WriteSheetStruct(FPlanOutputFile& Head, FPlanOutputFile& Uc, const FString& ClassesDir,
                               const FString& SheetName, std::u16string_view Text);

// The struct text of a compiled sheet. The native struct has filler bytes
// wherever the C layout would place a member before its row offset and up to
// the row size, and a static_assert of that size.
FString PlanData_MakeNativeStruct(const FPlanSheetBuild& Build, const FString& SheetName);
FString PlanData_MakeUnrealScriptStruct(const FPlanSheetBuild& Build, const FString& SheetName);
