// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Platform/Core/Log.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/MeshLODImport.h"
#include "Platform/Engine/SkeletalMesh.h"
#include "Platform/Engine/StaticMesh.h"

#include "Platform/Editor/Wx/WxMeshLODImport.h"
#include "Platform/Editor/Wx/WxDialogs.h"

namespace
{
// The static mesh editor's levels.
constexpr int32 StaticMeshLODLevels = 3;

// The game's step; the defaults when it is not installed.
bool _ChooseOptions(bool bStaticMesh, FMeshLODImportOptions& Options)
{
    // The options stay as the caller made them when no hook is set, and the answer is then true.
    // False from the hook ends the import before anything has touched the mesh.
    const FMeshLODImportHooks& Hooks = GetMeshLODImportHooks();
    return !Hooks.ChooseOptions || Hooks.ChooseOptions(bStaticMesh, Options);
}

// The engine's check of the chosen path; false (with its message) when it
// names no file. The dialog chooses one file, so there is never a list.
bool _CheckPath(const FString& Path)
{
    if (Path.IsEmpty())
    {
        appMsgf(AMT_OK, TEXT("%s"), *LocalizeUnrealEd(TEXT("NoFileSelectedForLOD")));
        return false;
    }
    return true;
}

void _Imported(UObject* Mesh)
{
    // Without an editor there is no package to mark and no window to refresh, so just the success
    // message remains. Runs after the undo step has closed.
    if (GEditor)
    {
        GEditor->MarkPackageDirty(Mesh);
        GCallbackEvent().Send(CALLBACK_RefreshEditor, Mesh);
    }
    appMsgf(AMT_OK, TEXT("%s"), *LocalizeUnrealEd(TEXT("LODImportSuccessful")));
}

// One undo step "ImportMeshLOD" around Import; dropped when it fails.
template <class TImport> bool _Transacted(TImport&& Import)
{
    // The index is kept because CancelTransaction needs it to name the step to drop. Without an
    // editor, Import still runs, with no undo step around it.
    const int32 Transaction = GEditor ? GEditor->BeginTransaction(TEXT("ImportMeshLOD")) : INDEX_NONE;
    const bool bDone = Import();
    if (GEditor && bDone)
        GEditor->EndTransaction();
    else if (GEditor)
        GEditor->CancelTransaction(Transaction);
    return bDone;
}

void _Failed(const FString& Error)
{
    // Called once _Transacted has returned, so the undo step is already cancelled when the modal
    // message opens.
    GLog->Logf(NAME_Warning, TEXT("LOD import: %s"), *Error);
    appMsgf(AMT_OK, TEXT("%s"), *Error);
}
} // namespace

int32 WxChooseLODLevel(const TArray<FString>& Levels, wxWindow* Parent)
{
    WxDlgGenericComboEntry Dialog(Parent);
    if (Dialog.Show(LocalizeUnrealEd(TEXT("ChooseLODLevel")), LocalizeUnrealEd(TEXT("LODLevel:")), Levels) !=
        wxID_OK)
        return INDEX_NONE;
    // The dialog gives back text, so the index is found by comparing. With "1", "2", "3" and the
    // choice "2" the result is 1; of two equal entries the first would win.
    for (size_t I = 0; I < Levels.size(); ++I)
        if (Levels[I] == Dialog.GetSelectedString())
            return int32(I);
    return INDEX_NONE;
}

bool WxImportStaticMeshLOD(UStaticMesh* Mesh, wxWindow* Parent)
{
    if (!Mesh)
        return false;
    FString Path;
    if (!appEditorFileDialog(false, LocalizeUnrealEd(TEXT("ImportMeshLOD")), TEXT("ASE files|*.ase"),
                             FString(), Path))
        return false;
    FMeshLODImportOptions Options;
    // The game's step comes before the path check here, while the skeletal command checks the path
    // first and asks for the options last.
    if (!_ChooseOptions(true, Options))
        return false;
    if (!_CheckPath(Path))
        return false;
    TArray<FString> Levels;
    for (int32 Level = 1; Level <= StaticMeshLODLevels; ++Level)
        Levels.push_back(FString::FromInt(Level));
    const int32 Chosen = WxChooseLODLevel(Levels, Parent);
    if (Chosen == INDEX_NONE)
        return false;
    FString Error;
    // Chosen counts from 0 and the labels from 1, so picking "1" gives Chosen 0 and imports level
    // 1. Level 0 cannot be reached from this command.
    if (!_Transacted([&] { return ImportStaticMeshLOD(Mesh, Path, Chosen + 1, Options, Error); }))
    {
        _Failed(Error);
        return false;
    }
    _Imported(Mesh);
    return true;
}

bool WxImportSkeletalMeshLOD(USkeletalMesh* Mesh, wxWindow* Parent)
{
    if (!Mesh)
        return false;
    FString Path;
    if (!appEditorFileDialog(false, LocalizeUnrealEd(TEXT("ImportMeshLOD")), TEXT("glTF files|*.gltf;*.glb"),
                             FString(), Path))
        return false;
    if (!_CheckPath(Path))
        return false;
    TArray<FString> Levels;
    // The choices follow the mesh: two LODModels offer "1" and "2", so the highest level passed on
    // equals the array's size, one past its last index. An empty array offers nothing, and the
    // command ends as if cancelled.
    for (int32 Level = 1; Level <= int32(Mesh->LODModels.size()); ++Level)
        Levels.push_back(FString::FromInt(Level));
    const int32 Chosen = WxChooseLODLevel(Levels, Parent);
    if (Chosen == INDEX_NONE)
        return false;
    FMeshLODImportOptions Options;
    if (!_ChooseOptions(false, Options))
        return false;
    // Only the two discards reach the skeletal mesh factory.
    FMeshLODImportOptions Skeletal;
    // Skeletal starts from the defaults, so whatever else the game's step set in Options is
    // dropped here.
    Skeletal.bDiscardVertexColor = Options.bDiscardVertexColor;
    Skeletal.bDiscardVertexNormal = Options.bDiscardVertexNormal;
    FString Error;
    if (!_Transacted([&] { return ImportSkeletalMeshLOD(Mesh, Path, Chosen + 1, Skeletal, Error); }))
    {
        _Failed(Error);
        return false;
    }
    _Imported(Mesh);
    return true;
}
