// The battle-script import: the compiled script ".jxx" into the package
// "PLAN_BTL_SC", where the battle-script factory fills "QUOR_PLAN_SCRIPT".
#pragma once

#include "Platform/Editor/Commandlet.h"

inline constexpr const TCHAR* PlanScriptPackageName = TEXT("PLAN_BTL_SC");

// Imports every battle-script source (PlanScript_GetSourcePath) into
// "PLAN_BTL_SC" through the file importers; with bSave the package is
// written (through the batch import, which keeps the old file when a source
// does not import). True when every source imported and, with bSave, the
// package was written; the faults are reported.
bool PlanScript_Import(bool bSave);

class UOrvoPlanScriptImportCommandlet : public UCommandlet
{
    DECLARE_CLASS(UOrvoPlanScriptImportCommandlet, UCommandlet, CLASS_None, OrvoQuorEditor)

public:
    // "[-source=<dir>]" (other words are not read): PlanScript_Import with
    // saving on, from <dir> for this run. 0 on success; 1 when the file is
    // missing, does not import or the package is not written; -1 when
    // -source= names no folder.
    int32 Main(const FString& Params) override;
};
