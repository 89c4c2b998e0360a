#include "Development/Src/QuorEditor/Browser/QuorEditorClasses.h"

#include "Development/Src/QuorEditor/AImap/AImapImport.h"
#include "Development/Src/QuorEditor/Browser/QuorPlanDataFactory.h"
#include "Development/Src/QuorEditor/FBXCamera/FBXCameraImport.h"
#include "Development/Src/QuorEditor/Field/FieldTableImport.h"
#include "Development/Src/QuorEditor/Field/JumpLineExport.h"
#include "Development/Src/QuorEditor/Message/MessageImport.h"
#include "Development/Src/QuorEditor/MenuData/MenuDataFactory.h"
#include "Development/Src/QuorEditor/PlanCompiler/PlanDataImport.h"

void QuorEditor_RegisterClasses()
{
    UQuorPlanDataFactory::StaticClass();
    OrvoQuorEditor_RegisterCommandlets();
    UAImapImportCommandlet::StaticClass();
    UFBXCameraImportCommandlet::StaticClass();
    UFieldTableImportCommandlet::StaticClass();
    UExportJumpLinesCommandlet::StaticClass();
    UMessageImportCommandlet::StaticClass();
    UPellMenuDataFactory::StaticClass();
    UPellMsgDataFactory::StaticClass();
    UMenuDataImportCommandlet::StaticClass();
}
