/*
 * Runs each tool as a straight sequence that stops at the first refusal: command check, file
 * dialog, then the export or import itself. The check and the export hand back their failure as
 * text, shown here through the UI, while a cancelled dialog ends the command without a message. No
 * state is kept between calls.
 */
#include "EngineHooks/Editor/AnimSet/SocketListTools.h"

#include "Platform/Core/Config.h"

FString SocketList_DefaultDirectory()
{
    FString Directory;
    GConfig->GetString(TEXT("Directories"), TEXT("UNR"), Directory, GEditorIni);
    return Directory;
}

bool QuorSocketTools_Export(bool bSocketManagerOpen, const USkeletalMesh* Mesh, const FSocketToolUI& UI)
{
    // An empty string means the checks passed. Mesh may be null until then, so it is dereferenced
    // only below this point.
    if (const FString Refused = SocketList_CheckCommand(bSocketManagerOpen, Mesh); !Refused.IsEmpty())
    {
        UI.ShowMessage(Refused);
        return false;
    }
    TArray<FString> Paths;
    if (!UI.ChooseFiles(true, SocketList_DefaultDirectory(), SocketList_DefaultFileName(*Mesh),
                        SocketList_FileFilter(), Paths) ||
        Paths.empty())
        return false;
    if (const FString Failed = SocketList_Export(*Mesh, Paths[0]); !Failed.IsEmpty())
    {
        UI.ShowMessage(Failed);
        return false;
    }
    return true;
}

bool QuorSocketTools_Import(bool bSocketManagerOpen, USkeletalMesh* Mesh, const FSocketToolUI& UI)
{
    if (const FString Refused = SocketList_CheckCommand(bSocketManagerOpen, Mesh); !Refused.IsEmpty())
    {
        UI.ShowMessage(Refused);
        return false;
    }
    TArray<FString> Paths;
    if (!UI.ChooseFiles(false, SocketList_DefaultDirectory(), FString(), SocketList_FileFilter(), Paths))
        return false;
    // Unlike the export, which takes an empty list as a cancel, an OK with no path gets the
    // message here.
    if (Paths.size() != 1)
    {
        UI.ShowMessage(SocketListChooseOneFile);
        return false;
    }
    return SocketList_Import(*Mesh, Paths[0], UI);
}
