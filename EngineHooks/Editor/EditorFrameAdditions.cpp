// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "Development/Src/QuorEditor/Field/JumpLineExport.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Object/Package.h"
#include "Platform/Editor/EditorEngine.h"
#include "Platform/Engine/Engine.h"

#include "EngineHooks/Editor/AnimSetViewerAdditions.h"
#include "EngineHooks/Editor/EditorFrameAdditions.h"
#include "EngineHooks/Editor/PackagePairDialog.h"

namespace
{
// Passes a command to the editor's command interpreter; the answer is not
// wanted (an unknown command is logged there).
void Send(const TCHAR* Cmd)
{
    if (GEditor)
        GEditor->Exec(Cmd, nullptr);
}

// The first menu of the bar that holds the item Id.
FEditorMenu* MenuHolding(FEditorMenuBar& Bar, int32 Id)
{
    // A negative position means the menu lacks the item, and menus without an object are passed
    // over. The returned pointer still belongs to Bar, so callers must not keep or delete it.
    for (auto& Entry : Bar.Menus)
        if (Entry.second && Entry.second->FindPosition(Id) >= 0)
            return Entry.second.get();
    GLog->Logf(NAME_Warning, TEXT("The editor's menus have no item %d; the game's items there are left out"),
               Id);
    return nullptr;
}

UWorld* CurrentWorld()
{
    return GEditor ? GEditor->GetEditorWorld() : nullptr;
}
} // namespace

void QuorEditor_AddFrameMenus(FEditorMenuBar& Bar)
{
    const FString NoText;
    // Each block looks for an engine item as its anchor and is skipped alone when that item is
    // missing; the other menus still get their additions.
    if (FEditorMenu* File = MenuHolding(Bar, IDM_OPEN))
        File->InsertAfter(IDM_OPEN, IDM_QUOR_OPEN_SPEC_PACKAGE, LocalizeUnrealEd(TEXT("OpenSpecPackageE")),
                          NoText);

    if (FEditorMenu* Edit = MenuHolding(Bar, IDM_DUPLICATE))
    {
        Edit->InsertAfter(IDM_DUPLICATE, IDM_QUOR_COPY_NAME, LocalizeUnrealEd(TEXT("QuorCopyName")),
                          LocalizeUnrealEd(TEXT("")));
        // Anchored on the item inserted just before, which gives the order Duplicate, copy name,
        // import. Swapping the two calls would leave this one without its anchor.
        Edit->InsertAfter(IDM_QUOR_COPY_NAME, IDM_QUOR_INFOTEXT_IMPORT_LOCROT,
                          LocalizeUnrealEd(TEXT("QuorInfoTextImportLocRot")), LocalizeUnrealEd(TEXT("")));
        // The flips stand between the separator after "Delete" and "SelectNone".
        const int32 SelectNone = Edit->FindPosition(IDM_SELECT_NONE);
        // Without a SelectNone item the block goes to the end of the menu. With SelectNone at 10,
        // the flips take 10, 11 and 12, the separator takes 13 and SelectNone moves to 14.
        const int32 At = SelectNone >= 0 ? SelectNone : Edit->Num();
        Edit->Insert(At, IDM_QUOR_FLIP_X, TEXT("FlipX(quor)"), NoText);
        Edit->Insert(At + 1, IDM_QUOR_FLIP_Y, TEXT("FlipY(quor)"), NoText);
        Edit->Insert(At + 2, IDM_QUOR_FLIP_XY, TEXT("FlipXY(quor)"), NoText);
        Edit->InsertSeparator(At + 3);
    }

    if (FEditorMenu* Tools = MenuHolding(Bar, IDM_ADD_PICKUP_LIGHTS))
    {
        Tools->AppendSeparator();
        Tools->Append(IDM_QUOR_SET_FIELD_DUMMY_MESH, TEXT("Set FieldDummyMesh"), NoText);
        Tools->Append(IDM_QUOR_RESET_FIELD_DUMMY_MESH, TEXT("Reset FieldDummyMesh"), NoText);
        Tools->Append(IDM_QUOR_MAKE_JUMPLINE_DATA, TEXT("Make JumplineData"), NoText);
    }
}

void QuorEditor_AddViewportContextItems(FEditorMenu& Menu)
{
    const int32 PasteHere = Menu.FindPosition(IDM_PASTE_HERE);
    // At advances with each insertion, which keeps the items in the order written. With Paste Here
    // at 4, the two name and import items take 5 and 6, a separator 7, the flips 8 to 10 and the
    // closing separator 11. Without Paste Here the block goes to the end.
    int32 At = PasteHere >= 0 ? PasteHere + 1 : Menu.Num();
    const FString NoText;
    Menu.Insert(At++, IDM_QUOR_COPY_NAME, LocalizeUnrealEd(TEXT("QuorCopyName")), NoText);
    Menu.Insert(At++, IDM_QUOR_INFOTEXT_IMPORT_LOCROT, LocalizeUnrealEd(TEXT("QuorInfoTextImportLocRot")),
                NoText);
    Menu.InsertSeparator(At++);
    Menu.Insert(At++, IDM_QUOR_FLIP_X, TEXT("FlipX(quor)"), NoText);
    Menu.Insert(At++, IDM_QUOR_FLIP_Y, TEXT("FlipY(quor)"), NoText);
    Menu.Insert(At++, IDM_QUOR_FLIP_XY, TEXT("FlipXY(quor)"), NoText);
    Menu.InsertSeparator(At);
}

void QuorEditor_AddMainTools(FEditorToolBarData& Tools)
{
    // After the widget-mode tools and the separator that follows them.
    int32 At = int32(Tools.size());
    // With the non-uniform scale tool at 5 and a separator at 6, At becomes 7, so the new tool
    // starts its own group. If the tool is not found, At keeps its initial value and the additions
    // go to the end of the bar.
    for (int32 I = 0; I < int32(Tools.size()); ++I)
        if (Tools[size_t(I)].Id == IDM_WIDGET_SCALE_NONUNIFORM)
        {
            At = I + 1;
            if (At < int32(Tools.size()) && Tools[size_t(At)].Kind == EEditorMenuItemKind::Separator)
                ++At;
            break;
        }
    FEditorToolItem Srt;
    Srt.Id = IDM_QUOR_SET_SRT;
    Srt.BitmapName = TEXT("axis");
    Srt.ToolTip = LocalizeUnrealEd(TEXT("ToolTip_SRT"));
    FEditorToolItem Separator;
    Separator.Kind = EEditorMenuItemKind::Separator;
    Tools.insert(Tools.begin() + At, {Srt, Separator});
}

void SetFieldDummyMeshes(UWorld* World)
{
    Editor_PreviewDummyModels(World);
}

void ResetFieldDummyMeshes(UWorld* World)
{
    Editor_PreviewDummies(World);
}

void ExportJumpLineCsv(UWorld* World)
{
    Editor_ExportJumpLines(World);
}

void QuorEditor_InstallSpecPackageRedirection()
{
    SetPackageNameRedirector(
        [](const FString& Name, FString& OutName)
        {
            // The state is read at each package load, not when the redirector is installed, so one
            // installation serves every later open. Returning false leaves the requested name as
            // it is.
            if (!GEngine || !GEngine->SpecPackageActive)
                return false;
            // The count is held to the shorter of the two name lists, so an index is valid in
            // both. A count of 3 with three source names and two destination names checks only the
            // first two pairs.
            const int32 Count =
                Min(GEngine->SpecPackageCount,
                    int32(Min(GEngine->SpecPackageSrcNames.size(), GEngine->SpecPackageDstNames.size())));
            // Pairs are tried in order and the first match wins, so a source name entered twice
            // uses its earlier row.
            for (int32 I = 0; I < Count; ++I)
                if (Name.Equals(GEngine->SpecPackageSrcNames[size_t(I)]))
                {
                    OutName = GEngine->SpecPackageDstNames[size_t(I)];
                    GLog->Logf(TEXT("Package %s loads as %s"), *Name, *OutName);
                    return true;
                }
            return false;
        });
}

WxQuorEditorFrame::WxQuorEditorFrame()
{
    // Installed with the frame, so the redirector is already in place when the open command fills
    // in its pairs.
    QuorEditor_InstallSpecPackageRedirection();
    QuorEditor_InstallAnimSetViewerHooks();
}

void WxQuorEditorFrame::BuildMenuBar(FEditorMenuBar& Bar)
{
    // The engine's menus must be built first, because the additions find their places by searching
    // for engine items. The tool bar and context menu follow the same order.
    WxEditorFrame::BuildMenuBar(Bar);
    QuorEditor_AddFrameMenus(Bar);
}

void WxQuorEditorFrame::BuildMainToolBar(FEditorToolBarData& Tools)
{
    WxEditorFrame::BuildMainToolBar(Tools);
    QuorEditor_AddMainTools(Tools);
}

void WxQuorEditorFrame::BuildViewportContextMenu(FEditorMenu& Menu)
{
    WxEditorFrame::BuildViewportContextMenu(Menu);
    QuorEditor_AddViewportContextItems(Menu);
}

void QuorEditorFrame_OpenSpecPackage(WxEditorFrame& Frame)
{
    WxDlgOpenSpecPackage Dialog(&Frame);
    // OK and Cancel both go on to the open.
    Dialog.ShowModal();
    if (GEngine)
    {
        // The previous pairs are dropped before the dialog's rows are read, so names from an
        // earlier open cannot take part in this one.
        GEngine->SpecPackageActive = 0;
        GEngine->SpecPackageCount = 0;
        GEngine->SpecPackageSrcNames = TArray<FString>();
        GEngine->SpecPackageDstNames = TArray<FString>();
        for (int32 R = 0; R < WxDlgOpenSpecPackage::NumRows; ++R)
        {
            const FString Left = Dialog.GetLeftText(R);
            const FString Right = Dialog.GetRightText(R);
            // A row counts only when both sides are filled in. Rows A/B, C/empty and D/E give the
            // sources A, D, the destinations B, E and a count of 2, so the lists stay in step.
            if (Left.IsEmpty() || Right.IsEmpty())
                continue;
            GEngine->SpecPackageSrcNames.push_back(Left);
            GEngine->SpecPackageDstNames.push_back(Right);
            ++GEngine->SpecPackageCount;
        }
        if (GEngine->SpecPackageCount > 0)
            GEngine->SpecPackageActive = 1;
    }
    // The map opens while the pairs are active, so package loads made during this call are
    // redirected. With no complete pair it is an ordinary open.
    Frame.MenuFileOpenMap();
    if (GEngine)
    {
        // Switched off once the open returns, so later loads use their own names. The name lists
        // remain, but the redirector ignores them while the flag is clear.
        GEngine->SpecPackageActive = 0;
        GEngine->SpecPackageCount = 0;
    }
}

bool QuorEditorFrame_RunCommand(WxEditorFrame& Frame, int32 Id)
{
    // The level edits travel as command text, so the menu and a typed command run the same code,
    // while the field tools are called directly with the current world, which is null without an
    // editor. True means the id was recognised, not that the command changed anything.
    switch (Id)
    {
        case IDM_QUOR_OPEN_SPEC_PACKAGE:
            QuorEditorFrame_OpenSpecPackage(Frame);
            return true;
        case IDM_QUOR_COPY_NAME:
            Send(TEXT("EDIT QUOR COPY NAME"));
            return true;
        case IDM_QUOR_INFOTEXT_IMPORT_LOCROT:
            Send(TEXT("EDIT QUORINFOTEXT IMPORT LOCROT"));
            return true;
        case IDM_QUOR_FLIP_X:
            Send(TEXT("EDIT FLIP AXIS=X"));
            return true;
        case IDM_QUOR_FLIP_Y:
            Send(TEXT("EDIT FLIP AXIS=Y"));
            return true;
        case IDM_QUOR_FLIP_XY:
            Send(TEXT("EDIT FLIP AXIS=XY"));
            return true;
        case IDM_QUOR_SET_SRT:
            Send(TEXT("EDIT SetSRT"));
            return true;
        case IDM_QUOR_SET_FIELD_DUMMY_MESH:
            SetFieldDummyMeshes(CurrentWorld());
            return true;
        case IDM_QUOR_RESET_FIELD_DUMMY_MESH:
            ResetFieldDummyMeshes(CurrentWorld());
            return true;
        case IDM_QUOR_MAKE_JUMPLINE_DATA:
            ExportJumpLineCsv(CurrentWorld());
            return true;
        default:
            return false;
    }
}
