// The plan-data import: the ".btx" sources of every sheet into the package
// "PLAN_BTL_DT_<LANG>" of each language, holding the sheet store "QUOR_PLAN_DATA".
#pragma once

#include "Development/Src/QuorEditor/PlanCompiler/PlanDataStructure.h"
#include "Platform/Editor/Commandlet.h"

// The structure record of each sheet, in sheet-table order, made by the
// prescan of the first language of a run and read by the plan-data factory.
extern TArray<FPlanSheetBuild> GPlanSheetBuilds;
// Position of the language being imported in the run (0 for the first).
extern int32 GPlanDataLanguageIndex;

// The six languages in run order; the first is the language of the base files.
inline constexpr const TCHAR* PlanDataLanguages[] = {TEXT("JA"), TEXT("US"), TEXT("FR"),
                                                     TEXT("DE"), TEXT("IT"), TEXT("ES")};

// The languages a parameter string asks for: all six when it ends in "all"
// (without case), else the one its last two characters name (without case,
// answered in upper case). False when it names none.
bool PlanData_ParseLanguages(const FString& Params, TArray<FString>& OutLanguages);

// The whole import: 0 when every sheet of every language compiled without a
// message and every package was written; 1 otherwise; -1 for a parameter
// string that names no language (nothing is done then).
int32 PlanData_Import(bool bSave, const FString& Params);

// Takes the settings switches "-source=<dir>" and "-out=<dir>" off a
// parameter string and applies them for the run; answers the rest.
FString PlanData_ApplySettingSwitches(const FString& Params);

class UOrvoPlanDataImportCommandlet : public UCommandlet
{
    DECLARE_CLASS(UOrvoPlanDataImportCommandlet, UCommandlet, CLASS_None, OrvoQuorEditor)

public:
    // "<language>|all [-source=<dir>]": runs PlanData_Import with saving on
    // and answers its result.
    int32 Main(const FString& Params) override;
};

