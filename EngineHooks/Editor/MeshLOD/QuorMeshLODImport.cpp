// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Editor/MeshLODImport.h"

#include "EngineHooks/Editor/MeshLOD/QuorMeshLODImport.h"
#include "Development/Src/QuorEditor/Dialogs/ImportLODModelDialog.h"

bool QuorEditor_ChooseLODImportOptions(bool bStaticMesh, FMeshLODImportOptions& Options)
{
    WxDlgImportLODModel Dialog(bStaticMesh ? 1 : 0);
    if (Dialog.ShowModal() != wxID_OK)
        return false;
    // Reached only after OK, so a cancel leaves Options unchanged. The values are read here
    // because the dialog is destroyed on return.
    Options.bDiscardVertexColor = Dialog.bDiscardVertexColor != 0;
    Options.bDiscardVertexNormal = Dialog.bDiscardVertexNormal != 0;
    Options.ReferenceUVChannel = Dialog.ReferenceUVChannel;
    Options.bDiscardUVChannel = Dialog.bDiscardUVChannel != 0;
    Options.CalculationMethod = Dialog.CalculationMethod;
    return true;
}

void InstallQuorMeshLODImportHooks()
{
    // A plain assignment: it replaces whatever step was set before, and calling it again just
    // stores the same pointer.
    GetMeshLODImportHooks().ChooseOptions = &QuorEditor_ChooseLODImportOptions;
}
