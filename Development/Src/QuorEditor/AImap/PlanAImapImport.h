// The designers' AI-map import: every "<name>.aim" of the AI-map source
// folder, with its bitmap, into the package of the battle's AI maps.
#pragma once

#include "Platform/Editor/Commandlet.h"

// Lists the ".aim" files of the source folder (AImap_GetSourceDir), prints
// each name on a line of stdout, and imports them all into
// "PLAN_BTL_AIMAP" (saved with bSave) while "AImapErrorLog.txt" is the open
// plan-data log. 0 when every file imported (and the package was saved) and
// nothing was reported; 1 when the folder is missing or holds no ".aim", a
// file did not import, errors were reported or the log cannot be made.
int32 PlanAImap_Import(bool bSave);

// "OrvoPlanAImapImport [-source=<dir>]": PlanAImap_Import with save on; -1
// (with the usage) for any other argument.
class UOrvoPlanAImapImportCommandlet : public UCommandlet
{
    DECLARE_CLASS(UOrvoPlanAImapImportCommandlet, UCommandlet, CLASS_None, OrvoQuorEditor)

public:
    int32 Main(const FString& Params) override;
};
