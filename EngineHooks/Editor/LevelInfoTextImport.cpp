/*
 * Lets the user pick one info-text file and one of its entries, then writes that entry into the
 * caller's values. The location/rotation and float imports run the same steps: choose files, read
 * the single record, list its choices, ask for one and apply it. Each step returns false to stop
 * the chain, so the caller's values are reached only by the last one. The FromFiles functions hold
 * everything after the file dialog and can be called with paths already known.
 */
#include "EngineHooks/Editor/LevelInfoTextImport.h"

#include "Development/Src/QuorEditor/InfoText/QuorInfoText.h"
#include "Platform/Core/FileManager.h"
#include "Platform/Editor/EditorMenu.h"
#include "Platform/Editor/EditorMessage.h"
#include "Platform/Render/RenderDevice.h"

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "EngineHooks/Editor/QuorEditorDialogs.h"
#include "Platform/Editor/Wx/WxDialogs.h"
#include "Platform/Editor/Wx/WxEditorApp.h"
#include "Platform/Editor/Wx/WxMessageBox.h"

namespace
{
void _Warn(const FString& Message)
{
    WxDlgQuorWarning Box(TEXT("Quor Warning!"), Message, WxGetEditorParent());
    Box.ShowModal();
}

// The record of the one file picked; false (warned) for any other number.
bool _ReadPickedRecord(const TArray<FString>& Paths, FQuorInfoText& Out)
{
    // The file dialog permits several files, so the limit of one is enforced here. An empty list
    // gets the same warning.
    if (Paths.size() != 1)
    {
        _Warn(TEXT("Importは、１ファイルを選んでください"));
        return false;
    }
    // A file that does not read holds no data: the caller warns of that.
    InfoText_ReadFile(Paths[0], Out);
    return true;
}

// The entry picked from Choices, the first offered; false when cancelled.
bool _Pick(const TArray<FString>& Choices, FString& OutChoice)
{
    WxDlgGenericComboEntry Dialog(WxGetEditorParent());
    // The last argument preselects the first choice, so confirming at once takes it. Callers make
    // sure Choices is not empty before coming here.
    if (Dialog.Show(TEXT("Select"), TEXT("Data"), Choices, 0) != wxID_OK)
        return false;
    OutChoice = Dialog.GetSelectedString();
    return true;
}
} // namespace

bool ChooseInfoTextFiles(TArray<FString>& OutPaths)
{
    // The dialog needs a path in the platform's own form, which the file manager returns as UTF-8
    // bytes, hence the conversion.
    const FString StartDir = FString::FromUtf8(GFileManager->ToNativePath(GScreenShotDir));
    return WxChooseFiles(false, LocalizeUnrealEd(TEXT("Open")), GInfoTextWildcard, StartDir, FString(), true,
                         OutPaths);
}

bool ImportInfoTextLocRotFromFiles(const TArray<FString>& Paths, FVector& Location, FRotator& Rotation)
{
    FQuorInfoText Info;
    if (!_ReadPickedRecord(Paths, Info))
        return false;
    const TArray<FString> Choices = InfoText_LocRotChoices(Info);
    if (Choices.empty())
    {
        _Warn(TEXT("このファイルには読み込めるMovementデータがありません"));
        return false;
    }
    FString Choice;
    // The && keeps the order: a cancelled pick returns before the apply step, so Location and
    // Rotation stay untouched.
    return _Pick(Choices, Choice) && InfoText_ApplyLocRotChoice(Info, Choice, Location, Rotation);
}

bool ImportInfoTextFloatFromFiles(const TArray<FString>& Paths, float& Value)
{
    FQuorInfoText Info;
    if (!_ReadPickedRecord(Paths, Info))
        return false;
    const TArray<FString> Choices = InfoText_FloatChoices(Info);
    if (Choices.empty())
    {
        _Warn(TEXT("このファイルには読み込めるFloatデータがありません"));
        return false;
    }
    FString Choice;
    return _Pick(Choices, Choice) && InfoText_ApplyFloatChoice(Info, Choice, Value);
}

bool ImportInfoTextLocRot(FVector& Location, FRotator& Rotation)
{
    TArray<FString> Paths;
    // Cancelling the file dialog ends the import here without a message; the one-file warning is
    // reached only after files were confirmed.
    return ChooseInfoTextFiles(Paths) && ImportInfoTextLocRotFromFiles(Paths, Location, Rotation);
}

bool ImportInfoTextFloat(float& Value)
{
    TArray<FString> Paths;
    return ChooseInfoTextFiles(Paths) && ImportInfoTextFloatFromFiles(Paths, Value);
}
