// The game's two tools on the AnimSet viewer's socket manager tool bar:
// export the selected mesh's socket list to a "vkt" file and import one in
// its place. The windows (file dialog, warning box, bone combo) are the
// caller's, reached through FSocketToolUI.
#pragma once

#include "EngineHooks/Editor/AnimSet/SocketListFile.h"

enum EQuorSocketToolId : int32
{
    IDM_QUOR_EXPORT_SOCKET = 12791,
    IDM_QUOR_IMPORT_SOCKET = 12792,
};

// The tools after a separator: id, "UnrealEd" text key (label and tooltip)
// and bitmap name.
struct FQuorSocketTool
{
    int32 Id;
    const TCHAR* LocalizeKey;
    const TCHAR* BitmapName;
};
inline constexpr FQuorSocketTool QuorSocketTools[] = {
    {IDM_QUOR_EXPORT_SOCKET, TEXT("QuorExportSocket"), TEXT("Save")},
    {IDM_QUOR_IMPORT_SOCKET, TEXT("QuorImportSocket"), TEXT("Btn_FolderOpen")},
};

struct FSocketToolUI : FSocketListUI
{
    // The file dialog over the editor frame, titled with the editor's text
    // "Open": for saving (with the overwrite question) or for opening an
    // existing file; DefaultFile is empty for the open. False when it did
    // not end with OK; else the chosen paths.
    std::function<bool(bool bSave, const FString& DefaultDir, const FString& DefaultFile,
                       const FString& Filter, TArray<FString>& OutPaths)>
        ChooseFiles;
};

// Where both dialogs start: the editor's last map folder, the "UNR" entry
// of section "Directories" in the editor ini (empty when none).
FString SocketList_DefaultDirectory();

// Tool 12791: the checks, the save dialog, then the file written. False
// when the command ended early (after its message, or cancelled).
bool QuorSocketTools_Export(bool bSocketManagerOpen, const USkeletalMesh* Mesh, const FSocketToolUI& UI);

// Tool 12792: the checks, the open dialog (one file), then the import of
// SocketList_Import. True when the mesh's socket list was replaced; the
// caller then rebuilds its socket list with nothing chosen.
bool QuorSocketTools_Import(bool bSocketManagerOpen, USkeletalMesh* Mesh, const FSocketToolUI& UI);
