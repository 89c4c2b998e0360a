// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "EngineHooks/Editor/AnimSetViewerAdditions.h"
#include "EngineHooks/Editor/EditorEventRows.h"
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/AnimSetViewer.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Editor/Transactor.h"

#include "EngineHooks/Editor/QuorEditorDialogs.h"
#include "Platform/Editor/Wx/WxAnimSetViewer.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxMessageBox.h"

#include <algorithm>

namespace
{
void _Warn(const FString& Message)
{
    // ShowModal returns once the box is closed, so whatever the import does next, such as the bone
    // combo, waits for the user.
    WxDlgQuorWarning Box(SocketListWarningTitle, Message, WxGetEditorParent());
    Box.ShowModal();
}

bool _ChooseBone(const FString& Title, const FString& Caption, const TArray<FString>& Options,
                 int32& InOutChoice)
{
    WxDlgGenericComboEntryNonLocalize Dialog(WxGetEditorParent());
    if (Dialog.Show(Title, Caption, Options, InOutChoice) != wxID_OK)
        return false;
    // The dialog gives back the chosen text, not its position, so the index is searched for. With
    // equal entries the first wins: choosing the second B of A, B, B yields 1. Text that is no
    // option counts as a cancel, and InOutChoice keeps its value.
    const auto Found = std::find(Options.begin(), Options.end(), Dialog.GetSelectedString());
    if (Found == Options.end())
        return false;
    InOutChoice = int32(Found - Options.begin());
    return true;
}

bool _ChooseFiles(bool bSave, const FString& DefaultDir, const FString& DefaultFile, const FString& Filter,
                  TArray<FString>& OutPaths)
{
    return WxChooseFiles(bSave, LocalizeUnrealEd(TEXT("Open")), Filter, DefaultDir, DefaultFile, false,
                         OutPaths);
}

// The three callbacks are plain functions without state, so a fresh UI per command is enough and
// it need not outlive the call.
FSocketToolUI _WindowUI()
{
    FSocketToolUI UI;
    UI.ShowMessage = _Warn;
    UI.ChooseBone = _ChooseBone;
    UI.ChooseFiles = _ChooseFiles;
    return UI;
}

// Appends to the tool bar data, so items already in Tools keep their places. The table's order is
// the button order.
void _AddTools(FEditorToolBarData& Tools)
{
    FEditorToolItem Separator;
    Separator.Kind = EEditorMenuItemKind::Separator;
    Tools.push_back(Separator);
    for (const FQuorSocketTool& Tool : QuorSocketTools)
    {
        FEditorToolItem Item;
        Item.Id = Tool.Id;
        Item.Label = LocalizeUnrealEd(Tool.LocalizeKey);
        Item.ToolTip = Item.Label;
        Item.BitmapName = Tool.BitmapName;
        Tools.push_back(Item);
    }
}
} // namespace

bool QuorAnimSetViewer_ExportSockets(WxAnimSetViewer& Viewer)
{
    // The selected mesh may be null; the command check inside the tool turns that into a message.
    return QuorSocketTools_Export(Viewer.IsSocketManagerOpen(), Viewer.GetSelectedSkelMesh(), _WindowUI());
}

bool QuorAnimSetViewer_ImportSockets(WxAnimSetViewer& Viewer)
{
    // After a refusal, cancel or failure the mesh still has its old sockets, so the viewer's list
    // is left alone.
    if (!QuorSocketTools_Import(Viewer.IsSocketManagerOpen(), Viewer.GetSelectedSkelMesh(), _WindowUI()))
        return false;
    // The list from the mesh again, no socket current, the property window empty.
    Viewer.UpdateSocketList();
    return true;
}

void QuorEditor_InstallAnimSetViewerHooks()
{
    FAnimSetViewerHooks& Hooks = GAnimSetViewerHooks();
    Hooks.AddSocketManagerTools = _AddTools;
    // The two tools' rows in the viewer's table.
    QuorEditor_InstallAnimSetViewerEventRows();
}
