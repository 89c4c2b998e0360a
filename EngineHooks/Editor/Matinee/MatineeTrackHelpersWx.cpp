/*
 * Backs the track helpers' dialog callbacks with modal wx dialogs over the editor's parent window.
 * MakeEditorTrackHelperUI bundles the three functions for the helpers to call. The two that ask
 * for input write their out parameter only after wxID_OK, so a cancel returns false and leaves the
 * caller's string as it was.
 */
#include "EngineHooks/Editor/Matinee/MatineeTrackHelpers.h"

// Engine headers come before wx: wx defines a DECLARE_CLASS of its own.
#include "EngineHooks/Editor/QuorEditorDialogs.h"
#include "Platform/Editor/Wx/WxDialogs.h"

namespace
{
void _WxShowWarning(const FString& Title, const FString& Message)
{
    WxDlgQuorWarning Box(Title, Message, WxGetEditorParent());
    Box.ShowModal();
}

bool _WxChoose(const FString& Title, const FString& Caption, const TArray<FString>& Options, bool bLocalize,
               FString& OutChoice)
{
    // The localizing and plain combo entries are separate classes, so the same steps appear twice;
    // text that is not a key must take the second path.
    if (bLocalize)
    {
        WxDlgGenericComboEntry Dialog(WxGetEditorParent());
        if (Dialog.Show(Title, Caption, Options, 0) != wxID_OK)
            return false;
        OutChoice = Dialog.GetSelectedString();
        return true;
    }
    WxDlgGenericComboEntryNonLocalize Dialog(WxGetEditorParent());
    if (Dialog.Show(Title, Caption, Options, 0) != wxID_OK)
        return false;
    OutChoice = Dialog.GetSelectedString();
    return true;
}

bool _WxEnterText(const FString& Title, const FString& Caption, const FString& DefaultText, FString& OutText)
{
    WxDlgGenericStringEntry Dialog(WxGetEditorParent());
    if (Dialog.Show(Title, Caption, DefaultText) != wxID_OK)
        return false;
    OutText = Dialog.GetEnteredString();
    return true;
}
} // namespace

FMatineeTrackHelperUI MakeEditorTrackHelperUI()
{
    FMatineeTrackHelperUI UI;
    UI.ShowWarning = _WxShowWarning;
    UI.Choose = _WxChoose;
    UI.EnterText = _WxEnterText;
    return UI;
}
