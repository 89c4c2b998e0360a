/*
 * Gives the browser two asset types, animation expressions and FBX camera data, that are filled by
 * importing a file. A properties request is turned into the import command, which
 * InvokeCustomCommand hands to _ImportCommand with the asset class, file filter and import
 * function. That import function shows its own message box on failure, so its callers need not
 * report anything.
 */
#include "Development/Src/QuorEditor/Browser/AnimAssetBrowserTypes.h"

#include "Development/Src/QuorEditor/AnimExpression/ExprFileReader.h"
#include "Development/Src/QuorEditor/CameraFile/CameraFileImport.h"
#include "Development/Src/QuorGame/Anim/AnimExpression.h"
#include "Development/Src/QuorGame/Anim/QvFBXCameraData.h"
#include "Platform/Editor/EditorMessage.h"

IMPLEMENT_CLASS(UGenericBrowserType_AnimExpressionAsset)
IMPLEMENT_CLASS(UGenericBrowserType_QvFBXCameraData)

namespace
{
// "Import" first, in the place of the common items' property item (the same id).
void _AppendImportAndCommonItems(WxMBGenericBrowserContext& Menu)
{
    // The common items must come first, as Remove looks for one of them. It also has to run before
    // Insert: the new item has the same id and could be the one taken out.
    Menu.AppendCommonObjectItems();
    Menu.Remove(IDM_ANIMASSET_IMPORT);
    Menu.Insert(0, IDM_ANIMASSET_IMPORT, TEXT("Import")); // plain text, not a localisation key
}

// Asks for the file and runs Import on it; a cancelled dialog does nothing.
template <class TAsset>
void _ImportCommand(int32 Command, UObject* Object, const TCHAR* Filter,
                    bool (*Import)(TAsset*, const FString&))
{
    TAsset* Asset = Cast<TAsset>(Object);
    // Cast gives null for a null object or another class, so a command sent to the wrong asset
    // ends here, before a dialog opens.
    if (Command != IDM_ANIMASSET_IMPORT || !Asset)
        return;
    FString Path;
    if (!appEditorFileDialog(false, LocalizeUnrealEd(TEXT("Import")), Filter, FString(), Path))
        return;
    // The result can be dropped, because the import function has already told the user of a
    // failure.
    Import(Asset, Path);
}
} // namespace

WxMBGenericBrowserContext_AnimExpressionAsset::WxMBGenericBrowserContext_AnimExpressionAsset()
{
    _AppendImportAndCommonItems(*this);
}

WxMBGenericBrowserContext_QvFBXCameraData::WxMBGenericBrowserContext_QvFBXCameraData()
{
    _AppendImportAndCommonItems(*this);
}

bool ImportAnimExpressionAssetFile(UAnimExpressionAsset* Asset, const FString& Path)
{
    FExprFileReader Reader;
    if (Reader.Import(Path, Asset))
        return true;
    // The error text is held by the reader, so it must be fetched from the same Reader that ran
    // the import.
    appMessageBox(AMT_OK, FString(), Reader.GetError());
    return false;
}

bool ImportQvFBXCameraDataFile(UQvFBXCameraData* Data, const FString& Path)
{
    FString Error;
    // Missing data and a failed import both fall through to the one message box below; only a
    // successful import returns early.
    if (!Data)
        Error = TEXT("No camera data to import into");
    else if (ImportQvFBXCameraFile(Path, Data, Error))
        return true;
    appMessageBox(AMT_OK, FString(), Error);
    return false;
}

// ---- Animation expressions ----

void UGenericBrowserType_AnimExpressionAsset::Init()
{
    SupportInfo.emplace_back(UAnimExpressionAsset::StaticClass(), GAnimAssetBorderColor,
                             MakeContextMenu<WxMBGenericBrowserContext_AnimExpressionAsset>());
}

bool UGenericBrowserType_AnimExpressionAsset::ShowObjectEditor(UObject*)
{
    // Reports the request as handled although no editor opens.
    return true;
}

void UGenericBrowserType_AnimExpressionAsset::DoubleClick(UObject*) {}

bool UGenericBrowserType_AnimExpressionAsset::ShowObjectProperties(UObject* Object)
{
    // Properties open the import dialog instead of a property window. The result is true even when
    // the dialog is cancelled or the import fails.
    InvokeCustomCommand(IDM_ANIMASSET_IMPORT, Object);
    return true;
}

void UGenericBrowserType_AnimExpressionAsset::InvokeCustomCommand(int32 Command, UObject* Object)
{
    _ImportCommand<UAnimExpressionAsset>(Command, Object, FileFilter, &ImportAnimExpressionAssetFile);
}

// ---- FBX camera data ----

void UGenericBrowserType_QvFBXCameraData::Init()
{
    SupportInfo.emplace_back(UQvFBXCameraData::StaticClass(), GAnimAssetBorderColor,
                             MakeContextMenu<WxMBGenericBrowserContext_QvFBXCameraData>());
}

// The base class is named because this class overrides ShowObjectProperties to run the import; an
// unqualified call would open the file dialog.
bool UGenericBrowserType_QvFBXCameraData::ShowObjectEditor(UObject* Object)
{
    // The property window, as every asset without an editor of its own.
    return UGenericBrowserType::ShowObjectProperties(Object);
}

bool UGenericBrowserType_QvFBXCameraData::ShowObjectProperties(UObject* Object)
{
    InvokeCustomCommand(IDM_ANIMASSET_IMPORT, Object);
    return true;
}

void UGenericBrowserType_QvFBXCameraData::InvokeCustomCommand(int32 Command, UObject* Object)
{
    // The template argument must match the import function's asset type, as it decides which
    // objects the cast accepts.
    _ImportCommand<UQvFBXCameraData>(Command, Object, FileFilter, &ImportQvFBXCameraDataFile);
}
